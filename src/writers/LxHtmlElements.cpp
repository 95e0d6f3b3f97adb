/*
 * Writes the absolutely positioned DIVs of an HTML page body, one string per element, each ending
 * in CR LF. Each element's STYLE begins with the page's Prefix, and Position adds the page Offset
 * to every top, so pages stacked in one file do not overlap. All numbers pass through CeilingText
 * and are rounded up. Style tails are appended as given: they either continue the inline style or
 * close it and add a class.
 */
#include "writers/LxHtmlElements.h"

#include "render/LxRender_Utils.h"
#include "writers/LxHtmlSyntax.h"

namespace pagepress {

namespace {

const std::string Q = "\"";
const std::string CRLF = "\r\n";
// Browsers lay text out at the exact point size, a little wider than the screen measures
// it: a run must not break at its hyphens when it does not fit its width.
const std::string NoWrap = "; white-space: nowrap";

// Rounds up: 12.2 is written as "13".
std::string N(double Value) {
  return CeilingText(Value);
}

std::string Position(const TLxHtmlPlacement& Page, double Top, double Left) {
  return "top: " + N(Page.Offset + Top) + "px; left: " + N(Left) + "px; ";
}

}  // namespace

// The leading quote ends the open STYLE attribute, and the element's own closing quote then ends
// the CLASS value. For example, Index 3 gives the quote, CLASS=, a quote and S3.
std::string HtmlClassAttribute(int Index) {
  return Q + " CLASS=" + Q + "S" + std::to_string(Index);
}

std::string HtmlTextElement(const TLxHtmlPlacement& Page, double X, double Y, double Width, double Height,
                            const std::string& Alignment, bool Clip, const THtmlStyleTail& Font,
                            const std::string& Text) {
  // The top is Y - Height, and the width gets 2 extra pixels: a run 100 px wide is given 102.
  std::string element = "<DIV STYLE=" + Q + Page.Prefix + Position(Page, Y - Height, X) +
                        "width: " + N(Width + 2) + "px" + Alignment + NoWrap;
  // rect(top right bottom left) is 0, Width+2, Height+1, 0, so the clip is just larger than the
  // run.
  if (Clip) element += "; clip: rect(0 " + N(Width + 2) + " " + N(Height + 1) + " 0)";
  return element + Font + Q + ">" + Text + "</DIV>" + CRLF;
}

std::string HtmlRectElement(const TLxHtmlPlacement& Page, double Left, double Top, double Width,
                            double Height, const std::string& Background, const THtmlStyleTail& Border) {
  // A rectangle drawn right to left is turned around: Left 50 with Width -20 becomes Left 30 with
  // Width 20.
  if (Width < 0) {
    Left += Width;
    Width = -Width;
  }
  if (Height < 0) {
    Top += Height;
    Height = -Height;
  }
  // font: 0pt keeps the empty DIV from taking a text line's height. The top moves up one pixel and
  // the width grows by one.
  return "<DIV STYLE=" + Q + Page.Prefix + "font: 0pt; " + Position(Page, Top - 1, Left) +
         "width: " + N(Width + 1) + "px; height: " + N(Height) + "px; " + Background + Border + Q +
         "></DIV>" + CRLF;
}

std::string HtmlLineElement(const TLxHtmlPlacement& Page, double Left, double Top, double Dx, double Dy,
                            double PenWidth, const std::string& PenColor) {
  // The box model draws the border inside the element: the border is the line.
  const bool horizontal = Dx != 0;
  const double width = horizontal ? Dx : PenWidth;
  const double height = horizontal ? PenWidth : Dy;
  // Example: Dx 40 with PenWidth 2 gives width 40px, height 2px and border-left 40px solid.
  const std::string border = horizontal ? "; border-left: " + N(Dx) : "; border-top: " + N(Dy);
  return "<DIV STYLE=" + Q + "font: 0pt; " + Page.Prefix + Position(Page, Top - 1, Left) +
         "width: " + N(width) + "px; height: " + N(height) + "px" + border + "px solid #" + PenColor + Q +
         "></DIV>" + CRLF;
}

std::string HtmlImageElement(const TLxHtmlPlacement& Page, double Left, double Top, double Width,
                             double Height, const std::string& Source, const std::string& Alt) {
  // The picture's size is written twice, on the DIV and as IMG attributes, both rounded up.
  return "<DIV STYLE=" + Q + Page.Prefix + Position(Page, Top, Left) + "width: " + N(Width) +
         "px; height: " + N(Height) + "px;" + Q + "><IMG SRC=" + Q + Source + Q + " ALT=" + Q +
         HtmlEscape(Alt) + Q + " Width=" + N(Width) + " Height=" + N(Height) + "></DIV>" + CRLF;
}

std::string HtmlPageEndRule(const TLxHtmlPlacement& Page, double Top, double PageWidth) {
  // Unlike the other elements, this one has no left position and does not add Offset. The HR is 10
  // pixels narrower than the page.
  return "<DIV STYLE=" + Q + Page.Prefix + "top: " + N(Top) + "px" + Q +
         "><HR SIZE= 2 WIDTH= " + N(PageWidth - 10) + " NOSHADE></DIV>" + CRLF;
}

std::string HtmlNavigatorElement(const TLxHtmlPlacement& Page, double Top, const std::string& LinkFont,
                                 const TLxHtmlLink (&Links)[4], bool TextLinks) {
  std::string links;
  for (const TLxHtmlLink& link : Links) {
    // Separators go only between links, so four links get three of them.
    if (!links.empty()) links += "&nbsp;";
    // An empty Target leaves out HREF, giving an anchor that links nowhere.
    const std::string target = link.Target.empty() ? std::string() : "HREF=" + Q + link.Target + Q + " ";
    links += "<A " + target + "TITLE=" + Q + link.Title + Q + ">";
    // Title goes into TITLE and ALT as given; only the image URL is escaped here.
    links += TextLinks ? link.Caption
                       : "<IMG SRC=" + Q + HtmlEscape(link.Image) + Q + " ALT=" + Q + link.Title + Q + ">";
    links += "</A>";
  }
  return "<DIV STYLE=" + Q + Page.Prefix + "top: " + N(Top) + "px; left: 0px; font: " + LinkFont + Q + ">" +
         links + "</DIV>" + CRLF;
}

}  // namespace pagepress
