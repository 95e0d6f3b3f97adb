/*
 * Builds what comes before an HTML page's body: the CSS rules for the navigator links, the page
 * background and the style classes, and the file header. The header either links an external style
 * sheet or embeds the rules in a STYLE block. TLxHtmlStyles numbers each distinct style text once,
 * and ClassRules turns the list into .S rules. Element class numbers and the written rules agree
 * only when both come from the same TLxHtmlStyles object.
 */
#include "writers/LxHtmlHead.h"

#include "writers/LxHtmlSyntax.h"

namespace pagepress {

namespace {

const std::string Q = "\"";
const std::string CRLF = "\r\n";

std::string Meta(const std::string& Name, const std::string& Content) {
  // Only the content is escaped; every Name passed here is a fixed string.
  return "<META NAME=" + Q + Name + Q + " CONTENT=" + Q + HtmlEscape(Content) + Q + ">";
}

std::string LinkRule(const std::string& Selector, const TLxHtmlLinkStyle& Links, const std::string& Color,
                     const std::string& BackColor) {
  return Selector + " {font: " + Links.Font + "; text-decoration: none; color: #" + Color +
         "; background-color: #" + BackColor + "}";
}

// Any type not listed, including dtTile, falls to the default.
const char* BackgroundPosition(TLxBackgroundDisplayType Type) {
  switch (Type) {
    case dtTopLeft:
      return "top left";
    case dtTopCenter:
      return "top center";
    case dtTopRight:
      return "top right";
    case dtCenterLeft:
      return "center left";
    case dtCenterRight:
      return "center right";
    case dtBottomLeft:
      return "bottom left";
    case dtBottomCenter:
      return "bottom center";
    case dtBottomRight:
      return "bottom right";
    default:  // dtCenter, and tiles
      return "center";
  }
}

}  // namespace

int TLxHtmlStyles::Find(const std::string& Style) const {
  // A linear scan. Add never stores a duplicate, so the first match is the only one.
  for (size_t i = 0; i < FStyles.size(); ++i) {
    if (FStyles[i] == Style) return static_cast<int>(i);
  }
  return -1;
}

// Adding a style again returns its first number: adding "a", "b", "a" gives 0, 1, 0, and the list
// stays two long.
int TLxHtmlStyles::Add(const std::string& Style) {
  const int known = Find(Style);
  if (known >= 0) return known;
  FStyles.push_back(Style);
  return Count() - 1;
}

std::string TLxHtmlStyles::ClassRules() const {
  std::string rules;
  for (size_t i = 0; i < FStyles.size(); ++i)
    rules += CRLF + ".S" + std::to_string(i) + " {" + FStyles[i] + "}";
  return rules;
}

std::string HtmlLinkRules(const TLxHtmlLinkStyle& Links) {
  // The link and visited rules share their colours; only the hover rule takes the hover colours.
  return LinkRule("A:link", Links, Links.Color, Links.BackColor) + CRLF +
         LinkRule("A:visited", Links, Links.Color, Links.BackColor) + CRLF +
         LinkRule("A:hover", Links, Links.HoverColor, Links.HoverBackColor);
}

std::string HtmlBodyRule(const std::string& Url, const std::string& Color, TLxBackgroundDisplayType Type) {
  const std::string picture = Url.empty() ? std::string() : "url(" + Url + ") ";
  // Only dtTile repeats the picture; every other type places it once at its position. fixed keeps
  // the background still while the page scrolls.
  return "  BODY {background: " + picture + "#" + Color + " " + (Type == dtTile ? "repeat" : "no-repeat") +
         " " + BackgroundPosition(Type) + " fixed}";
}

std::string HtmlStyleSheet(const TLxHtmlRules& Rules) {
  // The CSS file always gets the DIV rule, with text-align left. The embedded STYLE block in
  // HtmlFileHeader writes its DIV rule only when Styles is set.
  return Rules.Links + CRLF + Rules.Body + CRLF + "  DIV {position:absolute; font: " + Rules.DefaultFont +
         "; text-align: left}" + (Rules.Styles ? Rules.Styles->ClassRules() : std::string());
}

std::string HtmlFileHeader(const TLxHtmlHead& Head) {
  std::string header = "<!DOCTYPE HTML PUBLIC " + Q + "-//W3C//DTD HTML 4.0 transitional//EN" + Q + ">" +
                       CRLF + "<HTML> <HEAD>" + CRLF + "<TITLE>" + HtmlEscape(Head.Title) + "</TITLE>" + CRLF;
  // The code page of the bytes, declared the way HTML 4 readers look for it.
  if (!Head.Charset.empty())
    header += "<META HTTP-EQUIV=" + Q + "Content-Type" + Q + " CONTENT=" + Q +
              "text/html; charset=" + Head.Charset + Q + ">" + CRLF;
  header +=
      "<META HTTP-EQUIV=" + Q + "Content-Style-Type" + Q + " CONTENT=" + Q + "text/css" + Q + ">" + CRLF;
  header += Meta("Keywords", Head.Keywords) + CRLF + Meta("Author", Head.Author) + CRLF +
            Meta("Creator", Head.Creator) + CRLF + Meta("Producer", LxRenderProducer());
  if (!Head.StyleSheet.empty()) {
    header += CRLF + "<LINK rel=" + Q + "stylesheet" + Q + " href=" + Q + Head.StyleSheet + Q + " type=" + Q +
              "text/css" + Q + ">";
  } else {
    header += CRLF + "<STYLE>" + CRLF + "<!--";
    // Empty link rules are skipped, but the body rule is always written.
    if (!Head.Rules.Links.empty()) header += CRLF + Head.Rules.Links;
    header += CRLF + Head.Rules.Body;
    if (Head.Rules.Styles) {
      header += CRLF + "  DIV {position:absolute; font:" + Head.Rules.DefaultFont + "}" +
                Head.Rules.Styles->ClassRules();
    }
    header += CRLF + "-->" + CRLF + "</STYLE>";
  }
  // The BODY tag's colour is fixed at white; a colour from the BODY rule takes precedence over
  // this attribute.
  return header + CRLF + "</HEAD>" + CRLF + "<BODY BGCOLOR = " + Q + "#FFFFFF" + Q + ">" + CRLF;
}

}  // namespace pagepress
