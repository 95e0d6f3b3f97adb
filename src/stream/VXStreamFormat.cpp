// The page stream's opcode table: names and operand layouts, shared by the reader (which
// decodes every record by it) and the dump (which prints records by it).
#include "stream/VXStreamFormat.h"

#include <array>

namespace pagepress {

namespace {

using TOps = std::vector<TStreamOperand>;

// Operand lists shared by several opcodes. add takes its list by value, so each table entry gets
// its own copy.
const TOps FourPoints = {{okPoint, "P1"}, {okPoint, "P2"}, {okPoint, "P3"}, {okPoint, "P4"}};
const TOps TwoPoints = {{okPoint, "P1"}, {okPoint, "P2"}};
const TOps OneRect = {{okRect, "Rect"}};
const TOps OnePoint = {{okPoint, "P"}};
const TOps OneByte = {{okByte, "Value"}};
const TOps OneColor = {{okColor, "Color"}};
// Only the singles listed with a range are checked against that range; the rest keep the default
// srCoordinate from TStreamOperand.
const TOps ScalePercent = {{okSingle, "Value", srScalePercent}};
const TOps OneLength = {{okSingle, "Value", srLength}};
const TOps OneString = {{okString, "Text"}};
const TOps TextAt = {{okSingle, "Y"}, {okString, "Text"}, {okSingle, "X"}};
const TOps BlockAt = {{okSingle, "Y"}, {okString, "Text"}, {okSingle, "X"}, {okSingle, "Width"}};
const TOps PolyPoints = {{okPoints, "Points"}};

// Builds the 256-entry table indexed by the opcode byte. An entry that add never touches keeps
// Name nullptr and no operands, and StreamOpcode's callers, IsPageRecordCode and StreamOpcodeName
// treat that as an invalid code.
std::array<TStreamOpcode, 256> BuildTable() {
  std::array<TStreamOpcode, 256> table;
  // Every entry carries its own code, named or not, so StreamOpcode(99).Code is 99 even for a code
  // with no name.
  for (size_t i = 0; i < table.size(); ++i) table[i].Code = static_cast<uint8_t>(i);
  // Name only points at a string literal, so an entry owns nothing but its operand vector, which
  // is moved in.
  auto add = [&table](uint8_t Code, const char* Name, TOps Operands) {
    table[Code].Name = Name;
    table[Code].Operands = std::move(Operands);
  };
  add(pcArc, "pcArc", FourPoints);
  add(pcBrushCopy, "pcBrushCopy",
      {{okGraphic, "Bitmap"}, {okRect, "Dest"}, {okRect, "Source"}, {okColor, "Color"}});
  add(pcChord, "pcChord", FourPoints);
  add(pcCopyRect, "pcCopyRect", {{okRect, "Dest"}, {okInt32, "Canvas"}, {okRect, "Source"}});
  add(pcDraw, "pcDraw", {{okGraphic, "Graphic"}, {okPoint, "P"}});
  add(pcDrawFocusRect, "pcDrawFocusRect", OneRect);
  add(pcEllipse, "pcEllipse", TwoPoints);
  add(pcFillRect, "pcFillRect", OneRect);
  add(pcFloodFill, "pcFloodFill", {{okPoint, "P"}, {okColor, "Color"}, {okInt32, "FillStyle"}});
  add(pcFrameRect, "pcFrameRect", OneRect);
  add(pcLineTo, "pcLineTo", OnePoint);
  add(pcMoveTo, "pcMoveTo", OnePoint);
  add(pcPie, "pcPie", FourPoints);
  add(pcPolygon, "pcPolygon", PolyPoints);
  add(pcPolyline, "pcPolyline", PolyPoints);
  // The two scale factors are bounded by srPictureScale instead of the coordinate bound the point
  // uses.
  add(pcPrintBitmap, "pcPrintBitmap",
      {{okGraphic, "Bitmap"},
       {okPoint, "P"},
       {okSingle, "ScaleX", srPictureScale},
       {okSingle, "ScaleY", srPictureScale}});
  add(pcPrintBitmapRect, "pcPrintBitmapRect", {{okGraphic, "Bitmap"}, {okPoint, "P1"}, {okPoint, "P2"}});
  add(pcRectangle, "pcRectangle", TwoPoints);
  add(pcTabRectangle, "pcTabRectangle", TwoPoints);
  add(pcRoundRect, "pcRoundRect",
      {{okPoint, "P1"},
       {okPoint, "P2"},
       {okSingle, "CornerWidth", srLength},
       {okSingle, "CornerHeight", srLength}});
  add(pcStretchDraw, "pcStretchDraw", {{okGraphic, "Graphic"}, {okRect, "Rect"}});
  add(pcTextRect, "pcTextRect", {{okRect, "Rect"}, {okPoint, "P"}, {okString, "Text"}});
  add(pcPrintCenter, "pcPrintCenter", TextAt);
  add(pcPrintLeft, "pcPrintLeft", TextAt);
  add(pcPrintRight, "pcPrintRight", TextAt);
  add(pcTextBKMode, "pcTextBKMode", OneByte);
  add(pcBKColor, "pcBKColor", OneColor);
  add(pcScaleX, "pcScaleX", ScalePercent);
  add(pcScaleY, "pcScaleY", ScalePercent);
  add(pcPrintData, "pcPrintData", OneString);
  add(pcPrintDataStream, "pcPrintDataStream", {{okData, "Data"}});
  add(pcPrintBlockOld, "pcPrintBlockOld", BlockAt);
  add(pcPrintBlock, "pcPrintBlock", BlockAt);
  add(pcBitmapMode, "pcBitmapMode", OneByte);
  add(pcFrameMode, "pcFrameMode", OneByte);
  add(pcPrintImageRect, "pcPrintImageRect",
      {{okData, "Image"}, {okString, "ImageType"}, {okPoint, "P1"}, {okPoint, "P2"}});
  add(pcVariable, "pcVariable", {{okString, "Name"}, {okValue, "Value"}});
  // The flag byte always lands in Integers; the graphic follows only when the flag is non-zero, so
  // HasGraphic tells a reader whether Graphic holds anything.
  add(pcBrush, "pcBrush", {{okColor, "Color"}, {okByte, "Style"}, {okFlagGraphic, "Bitmap"}});
  add(pcBrushColor, "pcBrushColor", OneColor);
  add(pcBrushStyle, "pcBrushStyle", OneByte);
  add(pcBrushBitmap, "pcBrushBitmap", {{okFlagGraphic, "Bitmap"}});
  // Charset and Rotation depend on the version, and the reader supplies 1 and 0 for older streams.
  // Every decoded pcFont therefore has eight integers and one single, whatever the version.
  add(pcFont, "pcFont",
      {{okString, "Name"},
       {okColor, "Color"},
       {okByte, "Pitch"},
       {okCharset, "Charset"},
       {okSingle, "Height", srLength},
       {okByte, "Bold"},
       {okByte, "Italic"},
       {okByte, "Underline"},
       {okByte, "StrikeOut"},
       {okRotation, "Rotation"}});
  add(pcFontName, "pcFontName", OneString);
  add(pcFontColor, "pcFontColor", OneColor);
  add(pcFontPitch, "pcFontPitch", OneByte);
  // RefWidth reads as 0 before version 2000, so a reader comparing widths must treat 0 as unknown.
  add(pcFontHeight, "pcFontHeight",
      {{okSingle, "Height", srLength}, {okRefWidth, "RefWidth", srReferenceWidth}});
  add(pcFontBold, "pcFontBold", OneByte);
  add(pcFontUnderline, "pcFontUnderline", OneByte);
  add(pcFontItalic, "pcFontItalic", OneByte);
  add(pcFontStrikeOut, "pcFontStrikeOut", OneByte);
  add(pcFontSuperscript, "pcFontSuperscript", OneByte);
  add(pcFontSubscript, "pcFontSubscript", OneByte);
  // Unlike pcFont's Rotation operand, this int16 is read in every version.
  add(pcFontRotation, "pcFontRotation", {{okInt16, "Value"}});
  add(pcFontAlign, "pcFontAlign", OneByte);
  add(pcFontCharset, "pcFontCharset", OneByte);
  add(pcPen, "pcPen",
      {{okColor, "Color"}, {okByte, "Mode"}, {okByte, "Style"}, {okSingle, "Width", srLength}});
  add(pcPenColor, "pcPenColor", OneColor);
  add(pcPenMode, "pcPenMode", OneByte);
  add(pcPenStyle, "pcPenStyle", OneByte);
  add(pcPenWidth, "pcPenWidth", OneLength);
  // The page header after opcode 80 is read by ReadPageHeader, not through this table.
  // IsPageRecordCode rejects 80, so ReadRecord never decodes it.
  add(pcPageBegin, "pcPageBegin", {});
  add(pcPageEnd, "pcPageEnd", {});
  add(pcLineMetrics, "pcLineMetrics",
      {{okSingle, "Ascent", srLength}, {okSingle, "Descent", srLength}, {okSingle, "LineHeight", srLength}});
  add(pcPreviewOnly, "pcPreviewOnly", {});
  add(pcPrinterOnly, "pcPrinterOnly", {});
  add(pcAllDestinations, "pcAllDestinations", {});
  add(pcOrientation, "pcOrientation", OneByte);
  add(pcSelectBin, "pcSelectBin", OneString);
  return table;
}

// A function-local static is built on first use and initialized only once, so a call from another
// file's static initialization still finds a complete table.
const std::array<TStreamOpcode, 256>& Table() {
  static const std::array<TStreamOpcode, 256> table = BuildTable();
  return table;
}

}  // namespace

// Any byte is a valid index, so no range check is needed; callers test Name to spot invalid codes.
const TStreamOpcode& StreamOpcode(uint8_t Code) {
  return Table()[Code];
}

// 82 passes so that ReadRecord can decode the page end. 80 fails because a new page header inside
// a page is unexpected.
bool IsPageRecordCode(uint8_t Code) {
  return Code != pcPageBegin && Table()[Code].Name != nullptr;
}

std::string StreamOpcodeName(uint8_t Code) {
  const char* name = Table()[Code].Name;
  // For example, code 99 gives "code 99".
  return name != nullptr ? std::string(name) : "code " + std::to_string(Code);
}

}  // namespace pagepress
