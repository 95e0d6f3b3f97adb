#pragma once
// What an HTML page says before its body: the style classes collected over a generation,
// the style rules (navigator links, page background, the DIV default rule, the classes),
// written into the page's STYLE block or an external CSS file, and the file header.
#include <string>
#include <vector>

#include "render/LxRender_Main.h"

namespace pagepress {

// The distinct style texts of a generation, in the order first used; an entry's position
// is its class number ("S0", "S1", ...).
class TLxHtmlStyles {
public:
  // The class number of Style; -1 when it has none.
  int Find(const std::string& Style) const;
  // The class number of Style, which becomes a class when it is new.
  int Add(const std::string& Style);
  int Count() const { return static_cast<int>(FStyles.size()); }
  void Clear() { FStyles.clear(); }
  // CR LF ".S<n> {<style>}" for every class.
  std::string ClassRules() const;

private:
  std::vector<std::string> FStyles;
};

// The colours and font of the navigator's links (colours as RRGGBB, the font as
// "<size>pt <family>").
struct TLxHtmlLinkStyle {
  std::string Font;
  std::string Color;
  std::string BackColor;
  std::string HoverColor;
  std::string HoverBackColor;
};
// The three link rules (link, visited, hover), separated by CR LF.
std::string HtmlLinkRules(const TLxHtmlLinkStyle& Links);
// "  BODY {background: <url>#RRGGBB <repeat> <position> fixed}"; Url is the picture's URL,
// or empty without one.
std::string HtmlBodyRule(const std::string& Url, const std::string& Color, TLxBackgroundDisplayType Type);

// The rules a page needs, in its STYLE block or the CSS file.
struct TLxHtmlRules {
  std::string Links;        // link rules; empty without a navigator
  std::string Body;         // the BODY rule
  std::string DefaultFont;  // font text of the DIV rule; empty without style classes
  const TLxHtmlStyles* Styles = nullptr;
};
// The CSS file: [link rules] CR LF body rule CR LF DIV rule and the classes.
std::string HtmlStyleSheet(const TLxHtmlRules& Rules);

// What the file header names.
struct TLxHtmlHead {
  std::string Title;  // report text, escaped here
  std::string Charset;
  std::string Keywords;
  std::string Author;
  std::string Creator;
  // The style sheet's URL, or empty when the rules go into the page.
  std::string StyleSheet;
  TLxHtmlRules Rules;
};
// The header up to and including the BODY start tag.
std::string HtmlFileHeader(const TLxHtmlHead& Head);

}  // namespace pagepress
