/*
 * Records catalogue entries into page streams without windows and renders them to PDF files. Each
 * entry runs on file engines in user-stream mode that write into the caller's stream, set up with
 * ApplyDemoReportSettings. The chart uses its own report object, and the other entries use
 * TCatalogueReports with ItemIndex set. WriteCatalogueAsPdf records each entry into a fresh memory
 * stream, rewinds it and renders it. It stops with an error naming the entry or file at the first
 * failure.
 */
#include "CatalogueRecorder.h"

#include <memory>

#include "CatalogueReports.h"
#include "MainDataMod.h"
#include "ReportCatalogue.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "reports/ChartReport.h"
#include "stream/VXFiler.h"
#include "writers/LxRender_PDF.h"

namespace pagepress {

namespace {

// A file engine writing into Stream, set up like the demonstration's report systems.
std::unique_ptr<TReportFiler> NewEngine(TStream& Stream, double Margin) {
  auto filer = std::make_unique<TReportFiler>();
  // smUser makes the filer write into the given stream instead of a file it opens itself.
  filer->SetStreamMode(smUser);
  filer->SetStream(&Stream);
  filer->SetAccuracyMethod(amAppearance);
  ApplyDemoReportSettings(*filer, Margin);
  return filer;
}

void RecordChart(TStream& Stream) {
  TChartReport chart;
  const std::unique_ptr<TReportFiler> engine = NewEngine(Stream, 1.0);
  chart.InstallHandlers(*engine);
  engine->Execute();
}

void RecordCatalogueReport(int Index, TdmMain& Data, TStream& Stream) {
  TCatalogueReports reports(Data);
  reports.ItemIndex = Index;
  const std::unique_ptr<TReportFiler> reportSystem = NewEngine(Stream, 0.5);
  // Both engines write into the same stream. Only the second gets handlers from InstallHandlers1,
  // and PrintSelected receives both.
  const std::unique_ptr<TReportFiler> reportSystem1 = NewEngine(Stream, 0.5);
  reports.InstallHandlers1(*reportSystem1);
  reports.PrintSelected(*reportSystem, *reportSystem1);
}

std::string FileNamePart(const std::string& Name) {
  std::string part;
  // Spaces and slashes become hyphens, so "Text Columns/Tables" gives "Text-Columns-Tables".
  for (char c : Name) part += (c == ' ' || c == '/') ? '-' : c;
  return part;
}

}  // namespace

bool CanRecordCatalogueEntry(int Index) {
  // Accepts 0 through ceChart; negative indexes and anything past the chart are rejected.
  return Index >= 0 && Index <= ceChart;
}

void RecordCatalogueEntry(int Index, TdmMain& Data, TStream& Stream) {
  if (!CanRecordCatalogueEntry(Index))
    throw EPagePress("The catalogue entry cannot be recorded without its window.");
  if (Index == ceChart) {
    RecordChart(Stream);
  } else {
    RecordCatalogueReport(Index, Data, Stream);
  }
}

std::string CataloguePdfName(int Index) {
  // Single digits get a leading zero, so index 8 gives "08-" and 12 gives "12-".
  const std::string number = (Index < 10 ? "0" : "") + std::to_string(Index);
  return number + "-" + FileNamePart(CatalogueNames().at(static_cast<size_t>(Index))) + ".pdf";
}

std::vector<std::string> WriteCatalogueAsPdf(TdmMain& Data, const std::string& Folder) {
  if (!ForceDirectories(Folder)) throw EFCreateError("Cannot create the folder \"" + Folder + "\".");
  std::vector<std::string> files;
  for (int index = 0; index < CatalogueCount; ++index) {
    if (!CanRecordCatalogueEntry(index)) continue;
    const std::string& name = CatalogueNames()[static_cast<size_t>(index)];
    TMemoryStream stream;
    try {
      RecordCatalogueEntry(index, Data, stream);
    } catch (const Exception& e) {
      // Rethrown with the entry's name so the caller learns which entry failed.
      throw EPagePress("\"" + name + "\" could not be recorded: " + e.Message());
    }
    const std::string file = IncludeTrailingPathDelimiter(Folder) + CataloguePdfName(index);
    // Headless: an error the render would show in a box is collected here instead.
    TScriptedDialogService dialogs;
    TLxRenderPDF render;
    render.SetShowSetupDialog(false);
    render.SetShowProgress(false);
    // Recording leaves the position at the end of the stream; the render must read from the start.
    stream.SetPosition(0);
    render.PrintRender(&stream, file);
    if (dialogs.Count(dkShowError) > 0)
      throw EFCreateError("\"" + file + "\" could not be written: " + dialogs.Last(dkShowError).Text);
    if (render.Cancelled())
      throw EFCreateError("\"" + file + "\" could not be written: the render was cancelled.");
    files.push_back(file);
  }
  return files;
}

}  // namespace pagepress
