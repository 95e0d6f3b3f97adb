// A program outside the source tree, built against the installed package: it has names of
// its own that the library must not collide with, draws on a bitmap, and records a first
// report and renders it to PDF.
#include <pagepress/PagePress.h>
#include <pagepress/PagePressWidgets.h>

#include <cstdio>
#include <string>

// The program's own names, as common as the library's.
struct Exception {
  std::string What;
};
std::string Format(const std::string& Text) {
  return "[" + Text + "]";
}

namespace pp = pagepress;

namespace {

bool DrawOnABitmap() {
  pp::TBitmap page(200, 100);
  pp::TCanvas* canvas = page.Canvas();
  canvas->Brush()->SetColor(pp::clWhite);
  canvas->FillRect(pp::Rect(0, 0, 200, 100));
  canvas->Pen()->SetColor(pp::clBlack);
  canvas->Rectangle(10, 10, 20, 20);
  return page.Pixel(10, 10) == pp::clBlack && page.Pixel(19, 19) == pp::clBlack && page.Pixel(20, 20) == pp::clWhite;
}

// Records a one-page report into memory and renders it as OutputFile.
bool FirstReport(const std::string& OutputFile) {
  pp::TMemoryStream stream;
  pp::TReportFiler report;
  report.SetStreamMode(pp::smUser);
  report.SetStream(&stream);
  report.SetUnits(pp::unMM);
  report.OnPrint = [&report](pp::TObject*) {
    report.SetFont("Arial", 14);
    report.PrintXY(25, 30, "Hello from Müller & Söhne");
    report.PrintRight("Page " + report.Macro(pp::mcCurrentPage) + " of " + report.Macro(pp::mcPageCount), 185);
  };
  report.Execute();
  stream.SetPosition(0);
  pp::TLxRenderPDF pdf;
  pdf.SetShowSetupDialog(false);
  pdf.PrintRender(&stream, OutputFile);
  return pp::FileExists(OutputFile) && !pdf.Cancelled();
}

}  // namespace

int main(int argc, char** argv) {
  if (Format("x") != "[x]" || Exception{"own"}.What != "own") return 1;
  if (!DrawOnABitmap()) {
    std::printf("unexpected rectangle pixels\n");
    return 1;
  }
  const std::string output = argc > 1 ? argv[1] : "consumer.pdf";
  if (!FirstReport(output)) {
    std::printf("the first report was not written\n");
    return 1;
  }
  pp::TStringList lines;
  lines.SetText("one\r\ntwo\nthree");
  std::printf("consumer ok: %d lines, wrote %s\n", lines.Count(), output.c_str());
  return lines.Count() == 3 ? 0 : 1;
}
