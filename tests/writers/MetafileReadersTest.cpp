// Metafiles read by programs someone else wrote: the EMF and WMF files of the metafile
// renders and of TMetafileCanvas, opened by LibreOffice (converted to PNG and looked at),
// libwmf's wmf2svg and libemf2svg's converter. And a report that draws a metafile: recorded
// as a picture of kind 2, dumped, and rendered to PDF and to a bitmap with the picture there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfficeReaders.h"
#include "platform/Metafile.h"
#include "platform/MetafileScene.h"
#include "platform/PictureTestTools.h"
#include "render/RenderTestSupport.h"
#include "stream/StreamBytes.h"
#include "stream/VXStreamFormat.h"
#include "stream/VXStreamReader.h"
#include "writers/LxRender_BMP.h"
#include "writers/LxRender_Metafile.h"
#include "writers/LxRender_PDF.h"

using namespace pagepress;
using namespace officereaders;

namespace {

void Render(TLxRender& Render, TMemoryStream& Stream, const std::string& FileName) {
  Render.SetShowSetupDialog(false);
  Render.SetShowProgress(false);
  Stream.SetPosition(0);
  Render.PrintRender(&Stream, FileName);
}

// The scene as a metafile of its own size.
void SaveScene(bool Enhanced, const std::string& FileName) {
  TMetafile metafile;
  metafile.SetEnhanced(Enhanced);
  metafile.SetWidth(metafiletest::SceneWidth);
  metafile.SetHeight(metafiletest::SceneHeight);
  {
    TMetafileCanvas canvas(&metafile, "PagePress", "scene");
    metafiletest::DrawScene(&canvas);
  }
  metafile.SaveToFile(FileName);
}

// A page with a red square at (1, 1) inch, 1 inch wide, and a text under it.
void RecordMarkedPage(TMemoryStream& Stream) {
  RecordReport(Stream, [](TReportFiler& R) {
    R.SetBrush(clRed, bsSolid, nullptr);
    R.Rectangle(1, 1, 2, 2);
    R.SetFont("Arial", 24);
    R.PrintXY(1, 3, "Metafile page");
  });
}

// Whether a picture holds red where the scene's red rectangle or the page's square is:
// some pixel clearly red.
bool HasRed(const picturetest::TRgbRaster& Raster) {
  for (int y = 0; y < Raster.Height; ++y)
    for (int x = 0; x < Raster.Width; ++x) {
      const TColor c = Raster.At(x, y);
      if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) return true;
    }
  return false;
}

}  // namespace

TEST(MetafileReaders, LibreOfficeOpensTheRendersAndTheRecordingCanvasFiles) {
  if (!Have("soffice") || !Have("convert")) GTEST_SKIP() << "LibreOffice and ImageMagick are needed";
  TTempFolder folder;
  TMemoryStream stream;
  RecordMarkedPage(stream);
  TLxRenderEMF emf;
  Render(emf, stream, folder.File("render.emf"));
  TLxRenderWMF wmf;
  Render(wmf, stream, folder.File("render.wmf"));
  SaveScene(true, folder.File("scene.emf"));
  SaveScene(false, folder.File("canvas.wmf"));
  const std::vector<std::string> files = {folder.File("render.emf"), folder.File("render.wmf"),
                                          folder.File("scene.emf"), folder.File("canvas.wmf")};
  const TRun run = LibreOfficeConvert(files, "png", folder.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  for (const char* name : {"render", "scene", "canvas"}) {
    const picturetest::TRgbRaster png =
        picturetest::ReadWithImageMagick(folder.File(std::string(name) + ".png"));
    ASSERT_GT(png.Width, 0) << name;
    EXPECT_TRUE(HasRed(png)) << name;
  }
}

TEST(MetafileReaders, LibwmfAndLibemf2svgReadTheFiles) {
  if (!Have("wmf2svg") || !Have("emf2svg-conv")) GTEST_SKIP() << "libwmf-bin and emf2svg are needed";
  TTempFolder folder;
  SaveScene(true, folder.File("scene.emf"));
  SaveScene(false, folder.File("scene.wmf"));
  TMemoryStream stream;
  RecordMarkedPage(stream);
  TLxRenderWMF wmf;
  Render(wmf, stream, folder.File("page.wmf"));

  TRun run = officereaders::Run("wmf2svg -o " + Quoted(folder.File("scene.svg")) + " " +
                                Quoted(folder.File("scene.wmf")));
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string wmfSvg = ReadFileBytes(folder.File("scene.svg"));
  EXPECT_NE(wmfSvg.find("fill:red"), std::string::npos);
  // libwmf places the characters one by one, at the advances the record gives.
  EXPECT_NE(wmfSvg.find(">M</text>"), std::string::npos);
  EXPECT_NE(wmfSvg.find("fill:maroon"), std::string::npos);
  EXPECT_NE(wmfSvg.find("<ellipse"), std::string::npos);

  run = officereaders::Run("wmf2svg -o " + Quoted(folder.File("page.svg")) + " " +
                           Quoted(folder.File("page.wmf")));
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(ReadFileBytes(folder.File("page.svg")).find("<image"), std::string::npos);

  run = officereaders::Run("emf2svg-conv -i " + Quoted(folder.File("scene.emf")) + " -o " +
                           Quoted(folder.File("emf.svg")));
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string emfSvg = ReadFileBytes(folder.File("emf.svg"));
  EXPECT_NE(emfSvg.find("#FF0000"), std::string::npos);
  EXPECT_NE(emfSvg.find("Metafile Text"), std::string::npos);
  EXPECT_NE(emfSvg.find("<ellipse"), std::string::npos);
}

TEST(MetafileReaders, AReportThatDrawsAMetafileRecordsItAsKindTwoAndRendersIt) {
  TMetafile chart;
  chart.SetWidth(200);
  chart.SetHeight(100);
  {
    TMetafileCanvas canvas(&chart);
    canvas.Brush()->SetColor(clRed);
    canvas.Rectangle(10, 10, 190, 90);
  }
  TMemoryStream stream;
  RecordReport(stream, [&](TReportFiler& R) { R.Draw(1, 1, &chart); });

  // Recorded as a metafile picture.
  stream.SetPosition(0);
  const auto pages = ReadAllPages(&stream);
  ASSERT_EQ(pages.size(), 1u);
  bool kindTwo = false;
  for (const TStreamRecord& record : pages[0])
    if (record.Code == pcDraw) kindTwo = record.Graphic.Kind == gkMetafile;
  EXPECT_TRUE(kindTwo);

  TTempFolder folder;
  const std::string snapshot = folder.File("chart.vsn");
  WriteFileBytes(snapshot, std::string(reinterpret_cast<const char*>(stream.Memory()), stream.Size()));
  const TRun dump = officereaders::Run(Quoted(PAGEPRESS_TOOL) + " dump " + Quoted(snapshot));
  ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
  EXPECT_NE(dump.Output.find("metafile"), std::string::npos) << dump.Output;

  // Through the render bridge onto a page bitmap, and into a PDF rasterised by poppler: at
  // its own size (200 x 100 pixels) from 1 inch, the red box covers (106, 106)..(286, 186).
  TLxRenderBMP bmp;
  Render(bmp, stream, folder.File("chart.bmp"));
  TBitmap page;
  page.LoadFromFile(folder.File("chart.bmp"));
  EXPECT_EQ(page.Pixel(192, 144), clRed);
  EXPECT_EQ(page.Pixel(60, 60), clWhite);
  if (!Have("pdftoppm")) GTEST_SKIP() << "poppler-utils is needed for the PDF check";
  TLxRenderPDF pdf;
  Render(pdf, stream, folder.File("chart.pdf"));
  ASSERT_EQ(officereaders::Run("pdftoppm -r 96 -png -singlefile " + Quoted(folder.File("chart.pdf")) + " " +
                               Quoted(folder.File("chart-pdf")))
                .ExitCode,
            0);
  const picturetest::TRgbRaster raster = picturetest::ReadWithImageMagick(folder.File("chart-pdf.png"));
  ASSERT_EQ(raster.Width, 816);
  const TColor middle = raster.At(192, 144);
  EXPECT_GT(GetRValue(middle), 200);
  EXPECT_LT(GetGValue(middle), 60);
}
