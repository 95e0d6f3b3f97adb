// The options table. Text values arrive in UTF-8 from the command line and are kept as the
// renders keep text (ReportText); file names are never converted.
#include "RenderOptions.h"

#include "platform/AnsiCodePage.h"
#include "platform/Conversions.h"
#include "platform/FormatSettings.h"
#include "platform/StringUtils.h"
#include "render/LxRender_Document.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_Excel.h"
#include "writers/LxRender_GIF.h"
#include "writers/LxRender_Graphic.h"
#include "writers/LxRender_HTML.h"
#include "writers/LxRender_JPEG.h"
#include "writers/LxRender_PDF.h"
#include "writers/LxRender_RTF.h"
#include "writers/LxRender_Text.h"

using namespace pagepress;

namespace {

// A row that applies to renders of class R only.
struct TOptionRow {
  // The test that RenderOptions runs on each render. The builders below fill it with IsA of the
  // class whose setter Option calls. As a result, an Apply reached through RenderOptions only
  // meets renders its dynamic_cast can convert.
  std::function<bool(TLxRender*)> AppliesTo;
  // The option exactly as RenderOptions hands it out: name, value description, help and Apply. It
  // is copied out of the static table into each result vector.
  TRenderOption Option;
};

// True for a render of class R or of any class derived from R, so a row written for a base class
// also matches every render derived from it.
template <class R>
bool IsA(TLxRender* Render) {
  return dynamic_cast<R*>(Render) != nullptr;
}

// Accepts yes/true/1 and no/false/0, with the words in any letter case through SameText, so "YES"
// gives true. Returns an error text, or an empty text on success, and leaves Result untouched on
// failure: "2" gives "'2' is not yes or no".
std::string ReadFlag(const std::string& Value, bool& Result) {
  if (SameText(Value, "yes") || SameText(Value, "true") || Value == "1") {
    Result = true;
  } else if (SameText(Value, "no") || SameText(Value, "false") || Value == "0") {
    Result = false;
  } else {
    return "'" + Value + "' is not yes or no";
  }
  return std::string();
}

template <class R>
TOptionRow FlagOption(const std::string& Name, const std::string& Help, void (R::*Setter)(bool)) {
  // The lambda captures the member-function pointer. It calls the setter only when ReadFlag
  // succeeded, so a bad value leaves the render's setting as it was.
  return {IsA<R>, {Name, "yes|no", Help, [Setter](TLxRender* Render, const std::string& Value) {
                     bool flag = false;
                     std::string error = ReadFlag(Value, flag);
                     if (error.empty()) (dynamic_cast<R*>(Render)->*Setter)(flag);
                     return error;
                   }}};
}

template <class R>
TOptionRow TextOption(const std::string& Name, const std::string& Help,
                      void (R::*Setter)(const std::string&)) {
  // Any text is accepted, so this Apply always returns an empty text. Unlike FileOption, the value
  // passes through ReportText before it reaches the setter.
  return {IsA<R>, {Name, "text", Help, [Setter](TLxRender* Render, const std::string& Value) {
                     (dynamic_cast<R*>(Render)->*Setter)(ReportText(Value));
                     return std::string();
                   }}};
}

// A file or folder name: kept as the file system spells it (UTF-8), not converted.
template <class R>
TOptionRow FileOption(const std::string& Name, const std::string& Help,
                      void (R::*Setter)(const std::string&)) {
  // The value reaches the setter as ApplyRenderOption passes it, trimmed but otherwise unchanged,
  // and no error is ever returned.
  return {IsA<R>, {Name, "name", Help, [Setter](TLxRender* Render, const std::string& Value) {
                     (dynamic_cast<R*>(Render)->*Setter)(Value);
                     return std::string();
                   }}};
}

// A choice among named values; Names[i] selects the enumeration member i. Both the full name
// ("lsOneBlank") and the name without its prefix ("OneBlank") are understood.
template <class R, class E>
TOptionRow ChoiceOption(const std::string& Name, const std::string& Help, void (R::*Setter)(E),
                        std::vector<std::string> Names, size_t PrefixLength) {
  std::string values;
  // Builds the Values text from each name with its first PrefixLength characters dropped:
  // {"cmFastest", "cmNormal", "cmMaxCompress"} with 2 gives "Fastest|Normal|MaxCompress". The same
  // text appears in the error message.
  for (const std::string& n : Names) values += (values.empty() ? "" : "|") + n.substr(PrefixLength);
  // The capture [=] copies Names, values, PrefixLength and Setter into the lambda, so they outlive
  // this builder call.
  return {IsA<R>, {Name, values, Help, [=](TLxRender* Render, const std::string& Value) {
                     for (size_t i = 0; i < Names.size(); ++i) {
                       // The position i is cast to E, so Names must follow the enumeration's order
                       // from zero. "normal" and "cmNormal" both select the value 1.
                       if (SameText(Value, Names[i]) || SameText(Value, Names[i].substr(PrefixLength))) {
                         (dynamic_cast<R*>(Render)->*Setter)(static_cast<E>(i));
                         return std::string();
                       }
                     }
                     return "'" + Value + "' is not one of " + values;
                   }}};
}

// A JPEG quality: a whole number from 1 to 100.
std::string ReadQuality(const std::string& Value, int& Result) {
  // Both a text that is not an integer and a number outside the range fail here: "0" and "101" are
  // refused, while "1" and "100" pass. Callers use Result only when the returned text is empty.
  if (!TryStrToInt(Value, Result) || Result < 1 || Result > 100)
    return "'" + Value + "' is not a whole number from 1 to 100";
  return std::string();
}

// Applies to every document render and stores the value through SetJPEGQuality. The JPEG picture
// render's own "Quality" option is a separate row, PictureQualityOption.
TOptionRow JpegQualityOption() {
  return {IsA<TLxRenderDocument>,
          {"JPEGQuality", "1..100", "quality of exported JPEG images",
           [](TLxRender* Render, const std::string& Value) {
             int quality = 0;
             std::string error = ReadQuality(Value, quality);
             if (error.empty()) dynamic_cast<TLxRenderDocument*>(Render)->SetJPEGQuality(quality);
             return error;
           }}};
}

// Writers that accept fewer image formats refuse the others in the setter (and keep the value).
TOptionRow ImageFormatOption() {
  return {IsA<TLxRenderDocument>,
          {"ExportImageFormat", "JPG|BMP|GIF", "format of exported images (each render accepts its own)",
           [](TLxRender* Render, const std::string& Value) {
             // Names[i] is cast to TLxImageFormat i, so this order must match the enumeration's
             // order up to ifBMP. Both "JPG" and "ifJPG" are accepted, in any letter case.
             static const char* const Names[] = {"GIF", "JPG", "BMP"};
             auto* document = dynamic_cast<TLxRenderDocument*>(Render);
             for (int i = 0; i <= ifBMP; ++i) {
               if (!SameText(Value, Names[i]) && !SameText(Value, std::string("if") + Names[i])) continue;
               document->SetExportImageFormat(static_cast<TLxImageFormat>(i));
               // Reads the value back after setting it. A render that refuses a format keeps its
               // previous value, so a mismatch means a refusal and is reported instead of being
               // ignored.
               if (document->ExportImageFormat() != static_cast<TLxImageFormat>(i))
                 return "the " + Render->DisplayName() + " render does not export " + Names[i] + " images";
               return std::string();
             }
             // The Values text lists JPG|BMP|GIF in a different order from Names. That order only
             // affects what formats shows, not the matching.
             return "'" + Value + "' is not JPG, BMP or GIF";
           }}};
}

// A picture's scale factor, in the range the render accepts.
TOptionRow ScaleOption(const std::string& Name, const std::string& Help,
                       void (TLxRenderGraphic::*Setter)(double)) {
  auto apply = [Setter](TLxRender* Render, const std::string& Value) {
    double factor = 0;
    // TryStrToFloat uses default format settings, and TLxRenderGraphic::ValidScale decides the
    // accepted range. The setter runs only after both checks pass, so a refused value leaves the
    // scale unchanged.
    if (!TryStrToFloat(Value, factor, TFormatSettings::Create()) || !TLxRenderGraphic::ValidScale(factor))
      return "'" + Value + "' is not a number greater than 0 and at most 16";
    (dynamic_cast<TLxRenderGraphic*>(Render)->*Setter)(factor);
    return std::string();
  };
  // Unlike the other builders, this one is not a template. The row always targets
  // TLxRenderGraphic, so a single row serves every picture render derived from it.
  return {IsA<TLxRenderGraphic>, {Name, "0..16", Help, apply}};
}

TOptionRow PictureQualityOption() {
  // Named "Quality" and limited to TLxRenderJPEG. Its range check is shared with JPEGQuality
  // through ReadQuality.
  return {IsA<TLxRenderJPEG>,
          {"Quality", "1..100", "JPEG quality of the page pictures",
           [](TLxRender* Render, const std::string& Value) {
             int quality = 0;
             std::string error = ReadQuality(Value, quality);
             if (error.empty()) dynamic_cast<TLxRenderJPEG*>(Render)->SetQuality(quality);
             return error;
           }}};
}

TOptionRow TextEncodingOption() {
  return {
      IsA<TLxRenderText>,
      {"Encoding", "Windows-1252|UTF-8",
       "bytes of the file: Windows-1252 with CR LF line ends, or UTF-8 with LF",
       [](TLxRender* Render, const std::string& Value) {
         auto* text = dynamic_cast<TLxRenderText*>(Render);
         // "UTF-8" and "UTF8" select teUtf8, and "Windows-1252", "cp1252" and "ANSI" select
         // teAnsi, all in any letter case. Any other text leaves the encoding unchanged and
         // returns an error.
         if (SameText(Value, "UTF-8") || SameText(Value, "UTF8")) {
           text->SetEncoding(teUtf8);
         } else if (SameText(Value, "Windows-1252") || SameText(Value, "cp1252") || SameText(Value, "ANSI")) {
           text->SetEncoding(teAnsi);
         } else {
           return "'" + Value + "' is not Windows-1252 or UTF-8";
         }
         return std::string();
       }}};
}

const std::vector<TOptionRow>& OptionTable() {
  // Built once, on the first call, as a function-local static. RenderOptions keeps this row order.
  // Names such as SeparateFilePerPage, LineSpacing and Monochrome repeat across rows for different
  // classes. If two rows with one name both apply to a render, ApplyRenderOption uses the earlier
  // row.
  static const std::vector<TOptionRow> table = {
      FlagOption<TLxRender>("OpenAfterGenerate", "open the file with the desktop's program afterwards",
                            &TLxRender::SetOpenAfterGenerate),
      TextOption<TLxRenderDocument>("Author", "author in the document's information",
                                    &TLxRenderDocument::SetAuthor),
      TextOption<TLxRenderDocument>("Creator", "creator in the document's information",
                                    &TLxRenderDocument::SetCreator),
      TextOption<TLxRenderDocument>("Keywords", "keywords in the document's information",
                                    &TLxRenderDocument::SetKeywords),
      FlagOption<TLxRenderDocument>("IncludeLines", "write lines, rectangles and clipping",
                                    &TLxRenderDocument::SetIncludeLines),
      FlagOption<TLxRenderDocument>("IncludeNonRectShapes", "write ellipses, arcs, chords and pies",
                                    &TLxRenderDocument::SetIncludeNonRectShapes),
      FlagOption<TLxRenderDocument>("IncludeImages", "write pictures", &TLxRenderDocument::SetIncludeImages),
      ImageFormatOption(),
      JpegQualityOption(),
      FlagOption<TLxRenderPDF>("UseCompression", "compress page contents", &TLxRenderPDF::SetUseCompression),
      ChoiceOption<TLxRenderPDF, TPDFCompressionMethod>("CompressionMethod", "compression level",
                                                        &TLxRenderPDF::SetCompressionMethod,
                                                        {"cmFastest", "cmNormal", "cmMaxCompress"}, 2),
      ChoiceOption<TLxRenderText, TTextLineSpacing>(
          "LineSpacing", "blank lines between text rows (Actual: as on the page)",
          &TLxRenderText::SetLineSpacing,
          {"lsActual", "lsNoBlank", "lsOneBlank", "lsTwoBlank", "lsThreeBlank", "lsFourBlank", "lsFiveBlank"},
          2),
      FlagOption<TLxRenderText>("PageBreaks", "end every page with a form feed",
                                &TLxRenderText::SetPageBreaks),
      FlagOption<TLxRenderText>("PageEndLines", "end every page with a dashed line",
                                &TLxRenderText::SetPageEndLines),
      FlagOption<TLxRenderText>("SeparateFilePerPage", "one file per page (report0002.txt...)",
                                &TLxRenderText::SetSeparateFilePerPage),
      TextEncodingOption(),
      FlagOption<TLxRenderHTML>("SeparateFilePerPage", "one file per page with a navigator (else one file)",
                                &TLxRenderHTML::SetSeparateFilePerPage),
      FlagOption<TLxRenderHTML>("ShowNavigator", "links to the first, previous, next and last page",
                                &TLxRenderHTML::SetShowNavigator),
      FlagOption<TLxRenderHTML>("UseTextLinks", "navigator links as words instead of arrows",
                                &TLxRenderHTML::SetUseTextLinks),
      FlagOption<TLxRenderHTML>("PageEndLines", "a rule after every page", &TLxRenderHTML::SetPageEndLines),
      FlagOption<TLxRenderHTML>("OptimizeForIE", "the older browsers' variant of the markup",
                                &TLxRenderHTML::SetOptimizeForIE),
      FlagOption<TLxRenderHTML>("OutputStylesToCSSFile", "style classes in a separate style sheet",
                                &TLxRenderHTML::SetOutputStylesToCSSFile),
      FileOption<TLxRenderHTML>("CSSFileName", "the style sheet's file name", &TLxRenderHTML::SetCSSFileName),
      FileOption<TLxRenderHTML>("ImageFolder", "folder for image files, relative to the page",
                                &TLxRenderHTML::SetImageFolder),
      FlagOption<TLxRenderRTF>("GraphicDataInBinary", "pictures as binary data instead of hexadecimal",
                               &TLxRenderRTF::SetGraphicDataInBinary),
      ChoiceOption<TLxRenderExcel, TTextLineSpacing>(
          "LineSpacing", "blank rows between text rows (Actual: as on the page)",
          &TLxRenderExcel::SetLineSpacing,
          {"lsActual", "lsNoBlank", "lsOneBlank", "lsTwoBlank", "lsThreeBlank", "lsFourBlank", "lsFiveBlank"},
          2),
      FlagOption<TLxRenderExcel>("SetCellAttributes", "fonts and alignment of the cells as on the page",
                                 &TLxRenderExcel::SetSetCellAttributes),
      ScaleOption("ScaleX", "horizontal scale of the page pictures", &TLxRenderGraphic::SetScaleX),
      ScaleOption("ScaleY", "vertical scale of the page pictures", &TLxRenderGraphic::SetScaleY),
      FlagOption<TLxRenderBMP>("Monochrome", "black and white pictures", &TLxRenderBMP::SetMonochrome),
      FlagOption<TLxRenderGIF>("Monochrome", "black and white pictures", &TLxRenderGIF::SetMonochrome),
      FlagOption<TLxRenderJPEG>("Grayscale", "grey pictures", &TLxRenderJPEG::SetGrayscale),
      FlagOption<TLxRenderJPEG>("ProgressiveEncoding", "progressive JPEG files",
                                &TLxRenderJPEG::SetProgressiveEncoding),
      PictureQualityOption(),
  };
  return table;
}

}  // namespace

std::vector<TRenderOption> RenderOptions(TLxRender* Render) {
  // Each call builds a new vector of copies, so callers can keep or change it without touching the
  // table.
  std::vector<TRenderOption> options;
  for (const TOptionRow& row : OptionTable())
    if (row.AppliesTo(Render)) options.push_back(row.Option);
  return options;
}

std::string ApplyRenderOption(TLxRender* Render, const std::string& Assignment) {
  // Splits at the first '=', so the value may itself contain '='. For example, " Author = A=B "
  // gives the name "Author" and the value "A=B" after trimming. An empty value still reaches
  // Apply, which then decides whether it is valid.
  const size_t equals = Assignment.find('=');
  if (equals == std::string::npos) return "'" + Assignment + "' is not NAME=VALUE";
  const std::string name = Trim(Assignment.substr(0, equals));
  const std::string value = Trim(Assignment.substr(equals + 1));
  // Matching only runs over the rows that apply to this render. A valid name belonging to another
  // render's class is therefore reported as unknown.
  const std::vector<TRenderOption> options = RenderOptions(Render);
  std::string names;
  for (const TRenderOption& option : options) {
    // The first option whose name matches, in any letter case, handles the value. An error from
    // Apply is prefixed with the name as the user typed it, for example "usecompression: 'x' is
    // not yes or no".
    if (SameText(option.Name, name)) {
      const std::string error = option.Apply(Render, value);
      return error.empty() ? error : name + ": " + error;
    }
    // Collects the names of the options passed over. The list is complete only when no name
    // matched, which is the only case that uses it: the message then lists every option the render
    // has.
    names += (names.empty() ? "" : ", ") + option.Name;
  }
  return "the " + Render->DisplayName() + " render has no option '" + name + "' (it has " + names + ")";
}
