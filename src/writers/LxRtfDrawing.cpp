/*
 * Builds the RTF text for page-anchored shapes and embedded pictures. A stroke's pen and brush
 * become line-style, line and fill control words, which the rectangle, ellipse and line objects
 * share. Each object's box starts at its smaller corner and measures the absolute difference plus
 * one. RtfPicture saves the bitmap either as JPEG bytes (raw or hexadecimal) or as a BMP whose DIB
 * is wrapped in a metafile prefix. It places the result in a positioned paragraph.
 */
#include "writers/LxRtfDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "render/LxRender_Utils.h"
#include "writers/LxRtfSyntax.h"

namespace pagepress {

namespace {

const std::string CRLF = "\r\n";

std::string Number(int Value) {
  return CeilingText(Value);
}

// Colour components as three control words: Prefix + "r", "g", "b".
std::string Components(const std::string& Prefix, TColor Color) {
  // The components come from the colour after ColorToRGB, not from Color itself.
  const TColor rgb = ColorToRGB(Color);
  return Prefix + "r" + Number(GetRValue(rgb)) + Prefix + "g" + Number(GetGValue(rgb)) + Prefix + "b" +
         Number(GetBValue(rgb));
}

// Gives the number written after "\dpfillpat". bsClear and any style not listed give 0.
int Pattern(TBrushStyle Style) {
  switch (Style) {
    case bsSolid:
      return 1;
    case bsHorizontal:
      return 20;
    case bsVertical:
      return 21;
    case bsFDiagonal:
      return 22;
    case bsBDiagonal:
      return 23;
    case bsCross:
      return 24;
    case bsDiagCross:
      return 25;
    default:
      return 0;
  }
}

// Two upper-case hexadecimal digits per byte.
std::string Hex(const uint8_t* Data, size_t Size) {
  // High nibble first, then low; the byte 0x3C gives "3C".
  static const char Digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(Size * 2);
  for (size_t i = 0; i < Size; ++i) {
    text += Digits[Data[i] >> 4];
    text += Digits[Data[i] & 15];
  }
  return text;
}

// Little-endian values as hexadecimal text, lowest byte first.
std::string Hex16(uint32_t Value) {
  // Hex16(0x1234) writes the bytes 0x34 and 0x12 as "3412".
  const uint8_t bytes[2] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8)};
  return Hex(bytes, 2);
}

std::string Hex32(uint32_t Value) {
  // The low half comes first: 0x00012345 gives "4523" followed by "0100".
  return Hex16(Value & 0xFFFF) + Hex16(Value >> 16);
}

// A Windows metafile (version 3) that sets up the window and stretches the DIB that follows
// over it: header, window origin and extent, text and background colours, stretch mode,
// and the stretch-DIB record's head. Words is the record's size in 16-bit words.
std::string MetafilePrefix(uint32_t Words, int Width, int Height) {
  // The height comes before the width here, and this text is used three times in the prefix.
  const std::string size = Hex16(static_cast<uint32_t>(Height)) + Hex16(static_cast<uint32_t>(Width));
  return "010009000003" + Hex32(Words + 36) + "0000" + Hex32(Words) + "0000" + "050000000b0200000000" +
         "050000000c02" + size + "05000000090200000000" + "050000000102ffffff00" + "0400000007010300" +
         Hex32(Words) + "430f2000cc000000" + size + "00000000" + size + "00000000" + CRLF;
}

}  // namespace

std::string RtfLineStyle(TPenStyle Style) {
  switch (Style) {
    case psDash:
      return "\\dplinedash";
    case psDot:
      return "\\dplinedot";
    case psDashDot:
      return "\\dplinedado";
    case psDashDotDot:
      return "\\dplinedadodo";
    case psClear:
      return "\\dplinehollow";
    default:
      return "\\dplinesolid";
  }
}

std::string RtfLine(const TLxRtfStroke& Stroke) {
  if (!Stroke.WithLine) return std::string();
  return "\\dplinew" + Number(Stroke.PenTwips) + Components("\\dplineco", Stroke.PenColor);
}

std::string RtfFill(const TLxRtfStroke& Stroke) {
  // A solid brush uses its colour for both foreground and background. Any other style writes a
  // white foreground and keeps the brush colour only as background.
  const std::string foreground = Stroke.BrushStyle == bsSolid
                                     ? Components("\\dpfillfgc", Stroke.BrushColor)
                                     : "\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255";
  return foreground + Components("\\dpfillbgc", Stroke.BrushColor) + "\\dpfillpat" +
         Number(Pattern(Stroke.BrushStyle));
}

std::string RtfRectObject(const std::string& Shape, int X1, int Y1, int X2, int Y2,
                          const TLxRtfStroke& Stroke) {
  // Corners may come in any order. X1=100 and X2=40 give a dpx of 40 and a dpxsize of 61.
  const int x = std::min(X1, X2);
  const int y = std::min(Y1, Y2);
  return "{\\lang1024 {\\*\\do\\dobxpage\\dobypage" + Shape + "\\dpx" + Number(x) + "\\dpy" + Number(y) +
         "\\dpxsize" + Number(std::abs(X2 - X1) + 1) + "\\dpysize" + Number(std::abs(Y2 - Y1) + 1) +
         RtfLineStyle(Stroke.PenStyle) + RtfFill(Stroke) + RtfLine(Stroke) + CRLF + "}}";
}

std::string RtfEllipseObject(int X1, int Y1, int X2, int Y2, const TLxRtfStroke& Stroke) {
  const int x = std::min(X1, X2);
  const int y = std::min(Y1, Y2);
  return "{\\lang1024 " + CRLF + "{\\*\\do\\dobxpage\\dobypage\\dpellipse\\dpx" + Number(x) + "\\dpy" +
         Number(y) + "\\dpxsize" + Number(std::abs(X2 - X1) + 1) + "\\dpysize" +
         Number(std::abs(Y2 - Y1) + 1) + RtfLineStyle(Stroke.PenStyle) + RtfLine(Stroke) + RtfFill(Stroke) +
         CRLF + "}}";
}

std::string RtfLineObject(int X0, int Y0, int X1, int Y1, const TLxRtfStroke& Stroke) {
  const std::string dx = Number(std::abs(X1 - X0));
  const std::string dy = Number(std::abs(Y1 - Y0));
  // Points relative to the object's box: from its top-left corner when both coordinates
  // change the same way (or one does not change), else from its top-right corner.
  const bool sameDirection = (X1 - X0) * static_cast<int64_t>(Y1 - Y0) >= 0;
  const std::string points = sameDirection ? "\\dpptx0\\dppty0\\dpptx" + dx + "\\dppty" + dy
                                           : "\\dpptx" + dx + "\\dppty0\\dpptx0\\dppty" + dy;
  return "{\\*\\do\\dobxpage\\dobypage\\dpline" + points + "\\dpx" + Number(std::min(X0, X1)) + "\\dpy" +
         Number(std::min(Y0, Y1)) + "\\dpxsize" + Number(std::abs(X1 - X0) + 1) + "\\dpysize" +
         Number(std::abs(Y1 - Y0) + 1) + RtfLineStyle(Stroke.PenStyle) + RtfLine(Stroke) + "}" + CRLF;
}

std::string RtfPicture(TBitmap* Bitmap, int X, int Y, bool Background, const TLxRtfPictureFormat& Format) {
  // Shown defaults to the raster's own size.
  return RtfPicture(Bitmap, X, Y, Background, Format, TSize{Bitmap->Width(), Bitmap->Height()});
}

std::string RtfPicture(TBitmap* Bitmap, int X, int Y, bool Background, const TLxRtfPictureFormat& Format,
                       const TSize& Shown) {
  const int width = Bitmap->Width();
  const int height = Bitmap->Height();
  const bool bmp = Format.Format == ifBMP;
  TMemoryStream data;
  // BMP keeps the bitmap's own saved bytes, and any other format is re-encoded as JPEG at
  // Format.Quality.
  if (bmp) {
    Bitmap->SaveToStream(&data);
  } else {
    TLxRenderDocument::EncodeJPEGStream(Bitmap, Format.Quality)->SaveToStream(&data);
  }
  const uint8_t* bytes = data.Memory();
  const size_t size = static_cast<size_t>(data.Size());

  // On a page the paragraph is positioned relative to the page (pvpg, phpg). The background form
  // leaves those two words out.
  std::string text = Background ? "\\par\\pard\\widctlpar\\posx" : "\\par\\pard\\pvpg\\phpg\\posx";
  // picw and pich follow the raster's pixels, while the goal sizes follow Shown. A 200-pixel
  // raster shown at 100 pixels gets a picwgoal of 1500 (100/96·1440).
  text += Number(X) + "\\posy" + Number(Y) + "{\\pict" + (bmp ? "\\wmetafile8" : "\\jpegblip") + "\\picw" +
          CeilingText(width * 26.46875) + "\\pich" + CeilingText(height * 26.46875);
  // The size it is shown at, in pixels at 96 per inch.
  text += "\\picwgoal" + Number(RtfTwipsFromPixels(Shown.cx)) + "\\pichgoal" +
          Number(RtfTwipsFromPixels(Shown.cy));
  text += "\\picbmp\\picbpp4" + CRLF;
  // The Binary switch affects only JPEG; BMP data is always written as hexadecimal inside the
  // metafile.
  if (!bmp && Format.Binary) {
    // The count is in bytes and is followed by one space, so a reader takes exactly that many raw
    // bytes after it.
    text += "\\bin" + std::to_string(size) + " ";
    text.append(reinterpret_cast<const char*>(bytes), size);
  } else if (bmp) {
    // The file's total size, from its header; the record holds the DIB after the 14-byte
    // file header.
    const uint32_t fileSize =
        bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
    // Everything after the 14-byte file header is written in hexadecimal, followed by the fixed
    // trailer.
    text += MetafilePrefix(fileSize / 2 + 7, width, height) + Hex(bytes + 14, size - 14) + "030000000000";
  } else {
    text += Hex(bytes, size);
  }
  text += "}";
  // Only a picture on a page closes its paragraph and adds an empty one after it. The background
  // text is left open for the header group.
  if (!Background) text += "\\par\\pard\\widctlpar\\par" + CRLF;
  return text;
}

}  // namespace pagepress
