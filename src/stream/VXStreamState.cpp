// TPageStreamReader: the drawing state and the report variables that records imply.
#include "platform/StringUtils.h"
#include "stream/VXStreamReader.h"

namespace pagepress {

namespace {

// Index must lie within Record.Integers, which operator[] does not check; any nonzero operand
// counts as true.
bool Flag(const TStreamRecord& Record, size_t Index = 0) {
  return Record.Integers[Index] != 0;
}

// Only the low eight bits are kept: an operand of 260 gives 4.
uint8_t Byte(const TStreamRecord& Record, size_t Index = 0) {
  return static_cast<uint8_t>(Record.Integers[Index]);
}

}  // namespace

// The lookup key is the upper-cased name, the same key ApplyRecord stores under, so "Total" and
// "TOTAL" find one entry. The result is the value, not the name as recorded.
std::string TPageStreamReader::VariableValue(const std::string& Name) const {
  const auto hit = FVariables.find(AnsiUpperCase(Name));
  return hit == FVariables.end() ? std::string() : hit->second.second;
}

// Updates FState, or FVariables for opcode 37, from one decoded record. The operands are read by
// fixed index, so each record must hold as many as its code implies. Codes this switch does not
// handle go to the font handler when they fall in the pcFont..pcFontCharset range, and to the pen
// and brush handler otherwise; that handler ignores any code it does not know.
void TPageStreamReader::ApplyRecord(const TStreamRecord& Record) {
  TStreamState& s = FState;
  switch (Record.Code) {
    case pcLineTo:
    case pcMoveTo:
      // LineTo and MoveTo both leave the pen at the record's point.
      s.PenX = Record.Singles[0];
      s.PenY = Record.Singles[1];
      return;
    case pcTextBKMode:
      s.TextBKMode = Byte(Record);
      return;
    case pcBKColor:
      s.BKColor = Record.Integers[0];
      return;
    case pcScaleX:
      s.ScaleX = Record.Singles[0];
      return;
    case pcScaleY:
      s.ScaleY = Record.Singles[0];
      return;
    case pcBitmapMode:
      s.BitmapMode = Byte(Record);
      return;
    case pcFrameMode:
      s.FrameMode = Byte(Record);
      return;
    case pcVariable:
      // Later records for the same name replace earlier ones.
      FVariables[AnsiUpperCase(Record.Text)] = {Record.Text, Record.Value.Value};
      return;
    case pcLineMetrics:
      s.Ascent = Record.Singles[0];
      s.Descent = Record.Singles[1];
      s.LineHeight = Record.Singles[2];
      return;
    case pcPreviewOnly:
    case pcPrinterOnly:
    case pcAllDestinations:
      // The destination is the opcode itself, so each of these records replaces the one before it.
      s.Destination = Record.Code;
      return;
    case pcOrientation:
      // Takes effect when the page ends: the page itself keeps its orientation.
      s.PendingOrientation = Byte(Record);
      return;
    case pcPageEnd:
      // For example, opcode 87 with 1 on a portrait page keeps Orientation at 0 for that page. At
      // its pcPageEnd, Orientation becomes 1 and the pending value goes back to 2, so a later page
      // end without opcode 87 keeps landscape.
      if (s.PendingOrientation != 2) s.Orientation = s.PendingOrientation;
      s.PendingOrientation = 2;
      return;
    case pcSelectBin:
      s.BinName = Record.Text;
      return;
    default:
      break;
  }
  // This relies on the font opcodes being numbered without gaps from pcFont to pcFontCharset.
  if (Record.Code >= pcFont && Record.Code <= pcFontCharset) {
    ApplyFontRecord(Record);
  } else {
    ApplyPenAndBrush(Record);
  }
}

void TPageStreamReader::ApplyFontRecord(const TStreamRecord& Record) {
  TStreamFontState& f = FState.Font;
  switch (Record.Code) {
    case pcFont:
      // Name, Color, Pitch, Charset, Height, Bold, Italic, Underline, StrikeOut, Rotation.
      f.Name = Record.Text;
      // Integer operands: colour 0, pitch 1, charset 2, the four flags 3 to 6, rotation 7. The
      // height is Singles[0]. Superscript, Subscript, Align and RefWidth keep their earlier
      // values.
      f.Color = Record.Integers[0];
      f.Pitch = Byte(Record, 1);
      f.Charset = Byte(Record, 2);
      f.Height = Record.Singles[0];
      f.Bold = Flag(Record, 3);
      f.Italic = Flag(Record, 4);
      f.Underline = Flag(Record, 5);
      f.StrikeOut = Flag(Record, 6);
      f.Rotation = Record.Integers[7];
      return;
    case pcFontName:
      f.Name = Record.Text;
      return;
    case pcFontColor:
      f.Color = Record.Integers[0];
      return;
    case pcFontPitch:
      f.Pitch = Byte(Record);
      return;
    case pcFontHeight:
      f.Height = Record.Singles[0];
      f.RefWidth = Record.Singles[1];
      return;
    case pcFontBold:
      f.Bold = Flag(Record);
      return;
    case pcFontUnderline:
      f.Underline = Flag(Record);
      return;
    case pcFontItalic:
      f.Italic = Flag(Record);
      return;
    case pcFontStrikeOut:
      f.StrikeOut = Flag(Record);
      return;
    case pcFontSuperscript:
      f.Superscript = Flag(Record);
      return;
    case pcFontSubscript:
      f.Subscript = Flag(Record);
      return;
    case pcFontRotation:
      f.Rotation = Record.Integers[0];
      return;
    case pcFontAlign:
      f.Align = Byte(Record);
      return;
    case pcFontCharset:
      f.Charset = Byte(Record);
      return;
    default:
      return;
  }
}

void TPageStreamReader::ApplyPenAndBrush(const TStreamRecord& Record) {
  TStreamState& s = FState;
  switch (Record.Code) {
    case pcBrush:
      s.BrushColor = Record.Integers[0];
      s.BrushStyle = Byte(Record, 1);
      s.BrushHasBitmap = Flag(Record, 2);
      // Copying a TStreamGraphic shares its data pointer, so the brush holds the same picture
      // bytes as the record.
      s.BrushBitmap = Record.Graphic;
      return;
    case pcBrushColor:
      // A colour ends any pattern bitmap.
      s.BrushColor = Record.Integers[0];
      s.BrushHasBitmap = false;
      // An empty graphic also drops the state's share of the earlier pattern's bytes.
      s.BrushBitmap = TStreamGraphic();
      return;
    case pcBrushStyle:
      s.BrushStyle = Byte(Record);
      return;
    case pcBrushBitmap:
      s.BrushHasBitmap = Flag(Record);
      s.BrushBitmap = Record.Graphic;
      return;
    case pcPen:
      s.PenColor = Record.Integers[0];
      s.PenMode = Byte(Record, 1);
      s.PenStyle = Byte(Record, 2);
      s.PenWidth = Record.Singles[0];
      return;
    case pcPenColor:
      s.PenColor = Record.Integers[0];
      return;
    case pcPenMode:
      s.PenMode = Byte(Record);
      return;
    case pcPenStyle:
      s.PenStyle = Byte(Record);
      return;
    case pcPenWidth:
      s.PenWidth = Record.Singles[0];
      return;
    default:
      return;
  }
}

}  // namespace pagepress
