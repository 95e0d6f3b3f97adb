#pragma once
// TFilePrinter: replays a recorded page stream. It reads the stream with the shared page
// stream reader, applies the recorded printer settings, and performs every record of each
// selected page through the canvas engine's operations, onto the printer or onto whatever
// device is attached (the preview engine derives from it and draws on a screen bitmap).
// Records carry inches, so the engine always works in inches; recorded lines are already
// merged, so they are drawn as they come.
//
// A damaged stream ends the job with "Unexpected code found in report file." (or the
// stream's read error): the report is marked aborted and the printer document is dropped,
// so nothing of it is printed. A job the user aborts still prints the pages drawn so far.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "stream/VXCanvas.h"

namespace pagepress {

class TPageStreamReader;
class TStream;
struct TStreamRecord;

class TFilePrinter : public TCanvasReport {
public:
  explicit TFilePrinter(TComponent* AOwner = nullptr);
  ~TFilePrinter() override;
  std::string ClassName() const override { return "TFilePrinter"; }

  // ===== Properties =====
  // The file holding the stream (smMemory, smFile, smTempFile).
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value);
  TStreamMode StreamMode() const { return FStreamMode; }
  // Fails while a job runs; a change drops an own stream and forgets a caller's one.
  void SetStreamMode(TStreamMode Value);
  // A stream the caller owns and keeps alive while the engine uses it (never freed here).
  TStream* Stream() const { return FStream; }
  // Fails while a job runs; the stream is read from its start.
  void SetStream(TStream* Value);
  // The number of pages of the stream (its header is read when needed).
  int PageCount();
  // Set: the bin, collation, duplex and copies the header holds are not applied.
  bool IgnoreStreamSettings() const { return FIgnoreStreamSettings; }
  void SetIgnoreStreamSettings(bool Value) { FIgnoreStreamSettings = Value; }
  int Version() const;
  bool HeaderRead() const { return FHeaderRead; }
  // The size of the page read last (inches).
  double StreamPageWidth() const { return FPageWidth; }
  double StreamPageHeight() const { return FPageHeight; }

  // ===== The job =====
  // Each prints the whole stream: ExecuteCustom(0, 0, 0).
  void Execute() override;
  void BeginJob() override;
  // Nothing: the job ends inside ExecuteCustom.
  void EndJob() override;
  // Prints pages First..Last (0 for First means 1; 0, below 1 or not below the page count
  // for Last means the last page), in reverse order when PageSelection holds "R". Copies
  // above 0 replaces the copy count.
  void ExecuteCustom(int First, int Last, int Copies);
  // Starts a device page for page N when it is output, draws it, makes N the current page.
  void PrintPage(int N);
  // Goes to page N and performs its records up to the page's end.
  void DrawPage(int N);
  void GotoPage(int N);

  // ===== Report variables (names in any letter case) =====
  void SetVariable(const std::string& Name, const std::string& Value) override;
  std::string VariableValue(const std::string& Name) override;

protected:
  // Performs one record of a page (not the page end).
  virtual void PerformRecord(const TStreamRecord& Record);
  TPageStreamReader* Reader() const { return FReader.get(); }
  // Opens the stream the settings name (false, after an error message, when it cannot be
  // opened), frees a stream the engine opened, and reads and applies the header.
  bool OpenInput();
  void CloseInput();
  void ReadHeader();

private:
  void ApplyStreamSettings();
  void FinishJob(bool Failed);
  void PerformText(const TStreamRecord& Record);
  void PerformShape(const TStreamRecord& Record);
  void PerformPicture(const TStreamRecord& Record);
  void PerformBrush(const TStreamRecord& Record);
  void PerformPen(const TStreamRecord& Record);
  void PerformFont(const TStreamRecord& Record);
  void FitFontHeight(double Height, double ReferenceWidth);
  void EndOfPage();
  std::string Expanded(const std::string& Text);

  std::string FFileName;
  TStreamMode FStreamMode = smMemory;
  TStream* FStream = nullptr;
  std::unique_ptr<TStream> FOwnStream;
  std::unique_ptr<TPageStreamReader> FReader;
  bool FHeaderRead = false;
  bool FIgnoreStreamSettings = false;
  int FStreamPageCount = 0;
  double FPageWidth = 0;
  double FPageHeight = 0;
  uint8_t FPendingOrientation = 2;
  // Upper-cased name to the name as given and its value.
  std::map<std::string, std::pair<std::string, std::string>> FVariables;
};

}  // namespace pagepress
