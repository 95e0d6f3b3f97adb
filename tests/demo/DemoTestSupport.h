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
#include "stream/VXStreamFormat.h"
#include "stream/VXStreamReader.h"
#include "writers/LxRender_Text.h"

// The pages of a page stream as text (Windows-1252), through the plain-text render.
inline std::vector<std::string> StreamPageTexts(pagepress::TMemoryStream& Stream) {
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

// The first stretched picture on the first page: its rectangle in Singles (inches: left, top,
// right, bottom) and its picture; a record with no singles when there is none.
inline pagepress::TStreamRecord FirstStretchDraw(pagepress::TMemoryStream& Stream) {
  Stream.SetPosition(0);
  pagepress::TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  reader.ReadPageHeader();
  pagepress::TStreamRecord record;
  for (bool more = true; more;) {
    more = reader.ReadRecord(record);
    if (record.Code == pagepress::pcStretchDraw) return record;
  }
  return {};
}

// The texts a page stream prints, one per line in stream order (engine text), read from the
// records themselves: for tables whose rows lie closer than a text render's character grid.
inline std::string StreamTexts(pagepress::TMemoryStream& Stream) {
  using namespace pagepress;
  Stream.SetPosition(0);
  TPageStreamReader reader(&Stream);
  reader.ReadHeader();
  std::string texts;
  while (!reader.AtEnd()) {
    reader.ReadPageHeader();
    TStreamRecord record;
    for (bool more = true; more;) {
      more = reader.ReadRecord(record);
      switch (record.Code) {
        case pcTextRect:
        case pcPrintCenter:
        case pcPrintLeft:
        case pcPrintRight:
        case pcPrintBlock:
          texts += record.Text + "\n";
          break;
        default:
          break;
      }
    }
  }
  return texts;
}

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
  std::vector<std::string> PageTexts() { return StreamPageTexts(Stream); }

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
