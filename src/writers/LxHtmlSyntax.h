#pragma once
// The text forms the HTML writer puts into a page: escaped report text, attribute values,
// file names in SRC and HREF, the declared character set, font texts and the navigator's
// arrows. Texts are Windows-1252 byte strings; file names are UTF-8.
#include <cstdint>
#include <string>

#include "render/LxRender_Document.h"

namespace pagepress {

// &, <, > and " as character references; every other byte unchanged (the page declares the
// code page its bytes are in).
std::string HtmlEscape(const std::string& Text);
// A run's text for a page: a text that starts with three characters of code 1 is raw HTML
// and passes without them and unchanged; any other text is escaped, then each space becomes
// "&nbsp;".
std::string HtmlEncodeText(const std::string& Text);
// A file name (or a relative path with "/" separators) as a URL: every byte other than the
// letters, digits, "-", "_", ".", "~" and "/" becomes %XX.
std::string UrlEncodeFileName(const std::string& FileName);
// The name under which browsers know an 8-bit code page ("windows-1252", "shift_jis", ...);
// empty for a code page they do not read.
std::string HtmlCharset(uint32_t CodePage);
// A face name as a CSS font family: unchanged when it is a plain sequence of words,
// otherwise a quoted CSS string whose quote, backslash and markup characters are escaped,
// so that it can end neither the rule, the style block nor an attribute.
std::string CssFontFamily(const std::string& FaceName);
// The font text of a style: " italic" and " bold" as set, the size ("12pt"), the face name,
// then "; text-decoration:" with " underline" and " line-through" as set, trimmed, then
// "; color: #RRGGBB". Bold italic 12-point Arial in red: "italic bold 12pt Arial; color: #FF0000".
std::string HtmlFontText(const TLxFontAttrib& Font);
// The navigator's link text as a page shows it: in the Wingdings font, whose arrows Linux
// browsers do not have, the four default arrow characters become the matching Unicode
// arrows as character references; everything else is escaped as given.
std::string HtmlLinkText(const std::string& Text, const std::string& LinkFontName);

}  // namespace pagepress
