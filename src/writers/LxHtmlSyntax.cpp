/*
 * Turns texts into the forms an HTML page and its CSS need: escaped text, URL-encoded file names,
 * charset names for code pages, CSS font families and font texts, and navigator link captions.
 * HtmlEncodeText is the path for element text. It escapes the text and then turns every space into
 * a non-breaking one, except for a text that carries the raw prefix.
 */
#include "writers/LxHtmlSyntax.h"

#include <cstdio>

#include "platform/StringUtils.h"
#include "render/LxRender_Utils.h"

namespace pagepress {

namespace {

const std::string RawHtmlPrefix = "\x01\x01\x01";

bool IsAsciiLetterOrDigit(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
}

// The 8-character buffer holds the longest result: a backslash, "FF" and a blank, plus the
// terminator.
std::string HexEscape(const char* Format, unsigned char C) {
  char text[8];
  std::snprintf(text, sizeof text, Format, C);
  return text;
}

}  // namespace

std::string HtmlEscape(const std::string& Text) {
  std::string result;
  result.reserve(Text.size());
  // Only these four characters are replaced; apostrophes pass unchanged, so attribute values must
  // use double quotes.
  for (char c : Text) {
    switch (c) {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::string HtmlEncodeText(const std::string& Text) {
  // A text beginning with RawHtmlPrefix is already HTML: the prefix is dropped and nothing is
  // escaped.
  if (Text.compare(0, RawHtmlPrefix.size(), RawHtmlPrefix) == 0) return Text.substr(RawHtmlPrefix.size());
  // Escaping first: the references it makes hold no spaces, and "&nbsp;" must stay one.
  return StringReplace(HtmlEscape(Text), " ", "&nbsp;", {rfReplaceAll});
}

std::string UrlEncodeFileName(const std::string& FileName) {
  std::string result;
  for (char c : FileName) {
    // Any byte outside this set, each byte of a multibyte character included, becomes %XX: "a
    // b.txt" becomes "a%20b.txt". Slashes are kept, so paths keep their folders.
    if (IsAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      result += c;
    } else {
      result += HexEscape("%%%02X", static_cast<unsigned char>(c));
    }
  }
  return result;
}

std::string HtmlCharset(uint32_t CodePage) {
  switch (CodePage) {
    case 874:
      return "windows-874";
    case 932:
      return "shift_jis";
    case 936:
      return "gbk";
    case 949:
      return "euc-kr";
    case 950:
      return "big5";
    default:
      // Code pages 1250 to 1258 map to their windows- names, e.g. 1252 to "windows-1252"; any
      // other unlisted page gives an empty name.
      if (CodePage >= 1250 && CodePage <= 1258) return "windows-" + std::to_string(CodePage);
      return std::string();
  }
}

std::string CssFontFamily(const std::string& FaceName) {
  // A name may stay unquoted only if it is not empty, does not start with a digit, and holds only
  // ASCII letters, digits, blanks, hyphens and underscores. "Times New Roman" stays as is, while
  // "3of9" is quoted.
  bool plain = !FaceName.empty() && !(FaceName[0] >= '0' && FaceName[0] <= '9');
  for (char c : FaceName) {
    if (!IsAsciiLetterOrDigit(c) && c != ' ' && c != '-' && c != '_') plain = false;
  }
  if (plain) return FaceName;
  std::string quoted = "\"";
  // A character that could end the string or the rule, or break out of the style, is escaped:
  // "A&B" becomes "A\26 B" inside quotes.
  for (char c : FaceName) {
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || c == '{' || c == '}' ||
        static_cast<unsigned char>(c) < 32) {
      // A CSS escape: the hexadecimal code point ended by a blank.
      quoted += HexEscape("\\%X ", static_cast<unsigned char>(c));
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string HtmlFontText(const TLxFontAttrib& Font) {
  std::string words;
  if (Font.Style.Contains(fsItalic)) words += " italic";
  if (Font.Style.Contains(fsBold)) words += " bold";
  if (!words.empty()) words += " ";
  // A negative size is used by its magnitude. Bold italic 10.5 pt Arial gives "italic bold 11pt
  // Arial".
  std::string text =
      words + CeilingText(Font.Size < 0 ? -Font.Size : Font.Size) + "pt " + CssFontFamily(Font.Name);
  const bool underline = Font.Style.Contains(fsUnderline);
  const bool strikeOut = Font.Style.Contains(fsStrikeOut);
  if (underline || strikeOut) {
    text += "; text-decoration:";
    if (underline) text += " underline";
    if (strikeOut) text += " line-through";
  }
  // Trim drops the blank that the style words begin with.
  return Trim(text) + "; color: #" + ColorToHex(Font.Color);
}

std::string HtmlLinkText(const std::string& Text, const std::string& LinkFontName) {
  // Only a one-character caption in the Wingdings link font is replaced; any other text is only
  // escaped.
  if (SameText(LinkFontName, "Wingdings") && Text.size() == 1) {
    // The three-dimensional arrowheads of Wingdings, as the arrows every Linux font has.
    switch (static_cast<unsigned char>(Text[0])) {
      case 215:
        return "&#x25C4;";  // left: previous
      case 216:
        return "&#x25BA;";  // right: next
      case 217:
        return "&#x25B2;";  // up: first
      case 218:
        return "&#x25BC;";  // down: last
      default:
        break;
    }
  }
  return HtmlEscape(Text);
}

}  // namespace pagepress
