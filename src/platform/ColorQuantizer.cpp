/*
 * Builds a palette and a palette index for each pixel. A histogram of the 24-bit colours becomes a
 * list sorted by colour, which is either used directly or cut into boxes by repeated median
 * splits. Each box is averaged into one palette entry, and each distinct colour is mapped to its
 * nearest entry by squared RGB distance. Boxes are index ranges into the one colour vector, which
 * Split reorders only within the box's own range, so every box stays a contiguous slice.
 */
#include "platform/ColorQuantizer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace pagepress {

namespace {

struct TColorCount {
  uint32_t Color = 0;
  uint64_t Count = 0;
};

int Channel(uint32_t Color, int Index) {
  // Index 0 is red (bits 16 to 23), 1 is green and 2 is blue.
  return static_cast<int>((Color >> (16 - 8 * Index)) & 0xFF);
}

// A box of the colour space: a range of the distinct colours, with what splitting needs.
struct TBox {
  size_t Begin = 0;
  size_t End = 0;
  int WidestChannel = 0;
  int Range = 0;
  uint64_t Pixels = 0;
};

TBox MakeBox(const std::vector<TColorCount>& Colors, size_t Begin, size_t End) {
  TBox box{Begin, End, 0, 0, 0};
  // The bounds start at opposite ends so the first colour sets both; an empty range leaves Range 0
  // on channel 0.
  std::array<int, 3> low{255, 255, 255};
  std::array<int, 3> high{0, 0, 0};
  for (size_t i = Begin; i < End; ++i) {
    box.Pixels += Colors[i].Count;
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], Channel(Colors[i].Color, c));
      high[c] = std::max(high[c], Channel(Colors[i].Color, c));
    }
  }
  for (int c = 0; c < 3; ++c) {
    // The strict comparison keeps the earlier channel on ties, in the order red, green, blue.
    if (high[c] - low[c] > box.Range) {
      box.Range = high[c] - low[c];
      box.WidestChannel = c;
    }
  }
  return box;
}

// Splits the box at the pixel-weighted median of its widest channel; both halves keep at
// least one colour.
std::pair<TBox, TBox> Split(std::vector<TColorCount>& Colors, const TBox& Box) {
  const auto begin = Colors.begin() + static_cast<std::ptrdiff_t>(Box.Begin);
  const auto end = Colors.begin() + static_cast<std::ptrdiff_t>(Box.End);
  const int channel = Box.WidestChannel;
  std::sort(begin, end, [channel](const TColorCount& A, const TColorCount& B) {
    return Channel(A.Color, channel) < Channel(B.Color, channel);
  });
  uint64_t seen = 0;
  // Middle always falls between Begin + 1 and End - 1, so neither half is empty. For example,
  // counts 1, 1 and 10 (12 pixels) reach the end of the loop with middle 2, giving the halves
  // [0,2) and [2,3).
  size_t middle = Box.Begin + 1;
  for (size_t i = Box.Begin; i + 1 < Box.End; ++i) {
    seen += Colors[i].Count;
    middle = i + 1;
    if (seen * 2 >= Box.Pixels) break;
  }
  return {MakeBox(Colors, Box.Begin, middle), MakeBox(Colors, middle, Box.End)};
}

uint32_t MeanColor(const std::vector<TColorCount>& Colors, const TBox& Box) {
  std::array<uint64_t, 3> sum{0, 0, 0};
  for (size_t i = Box.Begin; i < Box.End; ++i)
    for (int c = 0; c < 3; ++c)
      sum[c] += static_cast<uint64_t>(Channel(Colors[i].Color, c)) * Colors[i].Count;
  uint32_t color = 0;
  for (int c = 0; c < 3; ++c) {
    // Half the divisor is added so the mean rounds to nearest: a sum of 5 over 2 pixels gives 3.
    const uint64_t mean = Box.Pixels > 0 ? (sum[c] + Box.Pixels / 2) / Box.Pixels : 0;
    color |= static_cast<uint32_t>(std::min<uint64_t>(mean, 255)) << (16 - 8 * c);
  }
  return color;
}

int Distance(uint32_t A, uint32_t B) {
  int d = 0;
  for (int c = 0; c < 3; ++c) {
    const int delta = Channel(A, c) - Channel(B, c);
    d += delta * delta;
  }
  return d;
}

}  // namespace

TQuantizedColors QuantizeColors(const std::vector<uint32_t>& Pixels, int MaxColors) {
  // The clamp keeps every palette index within uint8_t.
  MaxColors = std::clamp(MaxColors, 2, 256);
  std::unordered_map<uint32_t, uint64_t> histogram;
  // The top byte is masked off, so pixels that differ only there share one entry.
  for (uint32_t pixel : Pixels) ++histogram[pixel & 0xFFFFFF];
  std::vector<TColorCount> colors;
  colors.reserve(histogram.size());
  for (const auto& [color, count] : histogram) colors.push_back(TColorCount{color, count});
  // A stable order, so the same picture always gives the same file.
  std::sort(colors.begin(), colors.end(),
            [](const TColorCount& A, const TColorCount& B) { return A.Color < B.Color; });

  TQuantizedColors result;
  std::unordered_map<uint32_t, uint8_t> index;
  // The exact palette lists the colours in ascending order.
  if (colors.size() <= static_cast<size_t>(MaxColors)) {
    for (const TColorCount& c : colors) {
      index[c.Color] = static_cast<uint8_t>(result.Palette.size());
      result.Palette.push_back(c.Color);
    }
  } else {
    std::vector<TBox> boxes{MakeBox(colors, 0, colors.size())};
    while (boxes.size() < static_cast<size_t>(MaxColors)) {
      // The box with the widest channel (then the most pixels) that still holds two colours.
      auto widest = boxes.end();
      for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        if (it->End - it->Begin < 2) continue;
        if (widest == boxes.end() || it->Range > widest->Range ||
            (it->Range == widest->Range && it->Pixels > widest->Pixels))
          widest = it;
      }
      if (widest == boxes.end()) break;
      const auto [first, second] = Split(colors, *widest);
      *widest = first;
      boxes.push_back(second);
    }
    for (const TBox& box : boxes) result.Palette.push_back(MeanColor(colors, box));
    for (const TColorCount& c : colors) {
      int best = std::numeric_limits<int>::max();
      uint8_t bestIndex = 0;
      for (size_t i = 0; i < result.Palette.size(); ++i) {
        const int d = Distance(c.Color, result.Palette[i]);
        // The strict comparison keeps the lowest index when two entries are equally near.
        if (d < best) {
          best = d;
          bestIndex = static_cast<uint8_t>(i);
        }
      }
      index[c.Color] = bestIndex;
    }
  }
  result.Indices.reserve(Pixels.size());
  // Every masked pixel colour was entered into index above, so each lookup finds an existing
  // entry.
  for (uint32_t pixel : Pixels) result.Indices.push_back(index[pixel & 0xFFFFFF]);
  return result;
}

}  // namespace pagepress
