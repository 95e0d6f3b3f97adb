#pragma once
// The body elements of an HTML page: every text run, rectangle, line and picture is an
// absolutely positioned DIV. Coordinates are 96-dpi pixels from the page's top-left corner;
// numbers are written as the smallest integer not less than the value. Each element ends
// with CR LF.
#include <string>

namespace pagepress {

// What every element of a page shares.
struct TLxHtmlPlacement {
  // "position:absolute; " when the page has no DIV rule that says so, else empty.
  std::string Prefix;
  // Pixels added to every top: pages stacked in one file sit one below the other.
  double Offset = 0;
};

// Style attributes that follow an element's own: either "; " and inline declarations, or a
// closed STYLE attribute followed by a CLASS attribute (see HtmlClassAttribute).
using THtmlStyleTail = std::string;
// Q " CLASS=" Q "S<Index>": closes the STYLE attribute and names the class.
std::string HtmlClassAttribute(int Index);

// A text run. Top = Y - Height; Alignment is the "; text-align: ..." piece (may be empty);
// Clip asks for a clip rectangle as wide and high as the run; Text is already encoded.
std::string HtmlTextElement(const TLxHtmlPlacement& Page, double X, double Y, double Width, double Height,
                            const std::string& Alignment, bool Clip, const THtmlStyleTail& Font,
                            const std::string& Text);
// A rectangle; a negative width or height is turned around first. Background is
// "background-color: #RRGGBB" or empty; Border the border tail or empty.
std::string HtmlRectElement(const TLxHtmlPlacement& Page, double Left, double Top, double Width,
                            double Height, const std::string& Background, const THtmlStyleTail& Border);
// A horizontal (Dx > 0), vertical or point line from (Left, Top), Dx and Dy long, as a DIV
// whose one border is the line; PenWidth in pixels, PenColor as RRGGBB.
std::string HtmlLineElement(const TLxHtmlPlacement& Page, double Left, double Top, double Dx, double Dy,
                            double PenWidth, const std::string& PenColor);
// A picture file at (Left, Top), Width by Height pixels. Source is already a URL; Alt is
// escaped here.
std::string HtmlImageElement(const TLxHtmlPlacement& Page, double Left, double Top, double Width,
                             double Height, const std::string& Source, const std::string& Alt);
// The rule under a page of a single-file document, Top pixels down, PageWidth pixels wide.
std::string HtmlPageEndRule(const TLxHtmlPlacement& Page, double Top, double PageWidth);

// One link of the navigator. Target is a URL (empty: a link without target); Caption is
// the link's HTML (text links) and Image a URL (graphic links, when Caption is empty).
struct TLxHtmlLink {
  std::string Target;
  std::string Title;
  std::string Caption;
  std::string Image;
};
// The four links joined by "&nbsp;", in a DIV Top pixels down in the link font.
std::string HtmlNavigatorElement(const TLxHtmlPlacement& Page, double Top, const std::string& LinkFont,
                                 const TLxHtmlLink (&Links)[4], bool TextLinks);

}  // namespace pagepress
