#pragma once
// RTF drawing objects anchored to the page (lines, rectangles, ellipses) and embedded
// pictures (JPEG, or a Windows metafile wrapping the bitmap). Positions and sizes are twips
// from the page's top-left corner.
#include <memory>
#include <string>

#include "platform/Brush.h"
#include "platform/Color.h"
#include "platform/Pen.h"
#include "render/LxRender_Document.h"

namespace pagepress {

class TBitmap;

// How the current pen and brush draw an object.
struct TLxRtfStroke {
  TPenStyle PenStyle = psSolid;
  int PenTwips = 15;  // line width
  TColor PenColor = clBlack;
  bool WithLine = true;  // IncludeLines: the line width and colour are written
  TBrushStyle BrushStyle = bsClear;
  TColor BrushColor = clWhite;
};

// "\dplinedash", ... by pen style.
std::string RtfLineStyle(TPenStyle Style);
// "\dplinew<width>\dplinecor<r>\dplinecog<g>\dplinecob<b>", or empty without lines.
std::string RtfLine(const TLxRtfStroke& Stroke);
// The fill colours and pattern of the brush.
std::string RtfFill(const TLxRtfStroke& Stroke);

// A rectangle object ("\dprect", "\dprect\dproundr") between two corners in twips, in any
// order.
std::string RtfRectObject(const std::string& Shape, int X1, int Y1, int X2, int Y2,
                          const TLxRtfStroke& Stroke);
// An ellipse object in the box of two corners in twips, in any order.
std::string RtfEllipseObject(int X1, int Y1, int X2, int Y2, const TLxRtfStroke& Stroke);
// A line object from (X0, Y0) to (X1, Y1) twips.
std::string RtfLineObject(int X0, int Y0, int X1, int Y1, const TLxRtfStroke& Stroke);

// How pictures are embedded.
struct TLxRtfPictureFormat {
  TLxImageFormat Format = ifJPG;  // ifJPG or ifBMP
  int Quality = 100;
  bool Binary = true;  // JPEG bytes as \bin data, else hexadecimal text
};
// A picture at (X, Y) twips: on a page, a positioned paragraph holding it and the paragraph
// after; as the page background, the positioned picture for the header group.
std::string RtfPicture(TBitmap* Bitmap, int X, int Y, bool Background, const TLxRtfPictureFormat& Format);
// The same shown Shown pixels (96 per inch) large, whatever the size of its raster.
std::string RtfPicture(TBitmap* Bitmap, int X, int Y, bool Background, const TLxRtfPictureFormat& Format,
                       const TSize& Shown);

}  // namespace pagepress
