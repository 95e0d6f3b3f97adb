#pragma once
// What the singles of a page stream may hold. Snapshots come from anywhere: a reader treats a
// value outside these bounds, or one that is not a number at all (NaN, infinity), as a
// damaged stream. The writer never records such a value (it brings it within the bounds), so
// every snapshot the engine records reads back.
//
// The bounds are far beyond any real report and small enough that every consumer can turn
// the values into pixels, points or character cells without overflowing and without
// building output of absurd size.
#include <algorithm>
#include <cmath>

namespace pagepress {

// Inches. No page is larger than PDF's own limit of 14,400 units of 1/72 inch.
constexpr double MaxStreamPageSize = 200;
// Positions: twice the largest page in either direction from the page's top-left corner.
constexpr double MaxStreamCoordinate = 2 * MaxStreamPageSize;
// Sizes (pen widths, font heights, rounded corners, line metrics): at most a page.
constexpr double MaxStreamLength = MaxStreamPageSize;
// The width of the font reference text (about seventy characters) at 100 % scale: the largest
// font at a very small scale percentage.
constexpr double MaxStreamReferenceWidth = 100000;
// The report's scale percentages (opcodes 28 and 29).
constexpr double MaxStreamScalePercent = 10000;
// The factors of a bitmap drawn at a scale (opcode 16): one pixel across the largest page at
// a printer's resolution.
constexpr double MaxStreamPictureScale = 100000;

// Which bound a single falls under.
enum TStreamRange {
  srCoordinate,      // a position, or a difference of positions (a block's width)
  srPageSize,        // a page's width or height, or a device margin: 0 to MaxStreamPageSize
  srLength,          // a size
  srReferenceWidth,  // the reference width of opcode 54
  srScalePercent,    // opcodes 28 and 29
  srPictureScale     // the factors of opcode 16
};

constexpr double StreamRangeLimit(TStreamRange Range) {
  switch (Range) {
    case srPageSize:
      return MaxStreamPageSize;
    case srLength:
      return MaxStreamLength;
    case srReferenceWidth:
      return MaxStreamReferenceWidth;
    case srScalePercent:
      return MaxStreamScalePercent;
    case srPictureScale:
      return MaxStreamPictureScale;
    case srCoordinate:
    default:
      return MaxStreamCoordinate;
  }
}

// Whether a reader accepts Value for a single of the range.
inline bool InStreamRange(double Value, TStreamRange Range) {
  if (!std::isfinite(Value)) return false;
  const double limit = StreamRangeLimit(Range);
  const double lowest = Range == srPageSize ? 0.0 : -limit;
  return Value >= lowest && Value <= limit;
}

// Value brought within the range for writing: the nearest value a reader accepts, 0 for NaN.
inline float ToStreamRange(double Value, TStreamRange Range) {
  if (std::isnan(Value)) return 0.0f;
  const double limit = StreamRangeLimit(Range);
  const double lowest = Range == srPageSize ? 0.0 : -limit;
  return static_cast<float>(std::clamp(Value, lowest, limit));
}

}  // namespace pagepress
