#pragma once
// Shared by the demonstration's tests: the data module over the demonstration database, a
// catalogue entry recorded into a page stream, and its pages as plain text.
#include <string>
#include <vector>

#include "CatalogueRecorder.h"
#include "MainDataMod.h"
#include "platform/AnsiCodePage.h"
#include "platform/ScriptedDialogService.h"
#include "platform/Stream.h"
#include "render/RenderTestSupport.h"
#include "stream/VXStreamReader.h"
#include "writers/LxRender_Text.h"

// One recorded catalogue entry.
struct TRecordedEntry {
  pagepress::TMemoryStream Stream;

  TRecordedEntry(int Index, pagepress::TdmMain& Data) {
    pagepress::RecordCatalogueEntry(Index, Data, Stream);
  }

  int PageCount() {
    Stream.SetPosition(0);
    pagepress::TPageStreamReader reader(&Stream);
    return reader.ReadHeader().PageCount;
  }

  // Every page as text (Windows-1252), through the plain-text render.
  std::vector<std::string> PageTexts() {
    TTempFolder folder;
    pagepress::TScriptedDialogService dialogs;
    pagepress::TLxRenderText render;
    render.SetShowSetupDialog(false);
    render.SetShowProgress(false);
    render.SetPageEndLines(false);
    Stream.SetPosition(0);
    render.PrintRender(&Stream, folder.File("report.txt"));
    const std::string text = ReadFileBytes(folder.File("report.txt"));
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
      pages.push_back(text.substr(start, end - start));
    if (text.find_first_not_of("\r\n", start) != std::string::npos) pages.push_back(text.substr(start));
    return pages;
  }

  std::string AllText() {
    std::string all;
    for (const std::string& page : PageTexts()) all += page;
    return all;
  }
};

// Report text as the text render writes it.
inline std::string Engine(const std::string& Utf8) {
  return pagepress::ReportText(Utf8);
}

inline size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t count = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + Part.size())) ++count;
  return count;
}
