// TLxRender: the generation sequence, output names, page filter, progress, abort and the
// after-generate actions.
#include "render/LxRender_Main.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/FileUtils.h"
#include "platform/Font.h"
#include "platform/Forms.h"
#include "platform/MathUtils.h"
#include "platform/Picture.h"
#include "platform/RasterCanvas.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "render/LxRender_Document.h"
#include "render/LxRender_Utils.h"

namespace pagepress {

namespace {

// The hook sits in a function-local static, so it exists on first use whatever the order of static
// initialisation; SetRenderProgressHook swaps it and DocBegin calls it.
TLxRenderProgressHook& ProgressHook() {
  static TLxRenderProgressHook hook;
  return hook;
}

// Keyed by exact ClassName, so a derived render that reports its own class name does not inherit a
// dialog installed for its base class.
std::map<std::string, TLxSetupDialogHook>& SetupDialogHooks() {
  static std::map<std::string, TLxSetupDialogHook> hooks;
  return hooks;
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// The syntax of Pages: digits, "," and "-" only; not a lone "-"; no "," first or after
// anything but a digit.
bool ValidPages(const std::string& Value) {
  // An empty value passes and means all pages; only the lone "-" is refused here, since it would
  // name no page.
  if (Value == "-") return false;
  for (size_t i = 0; i < Value.size(); ++i) {
    const char c = Value[i];
    if (!IsDigit(c) && c != ',' && c != '-') return false;
    // A comma must follow a digit, so ",1", "1,,2" and "-,3" are refused, while "1," passes.
    if (c == ',' && (i == 0 || !IsDigit(Value[i - 1]))) return false;
  }
  return true;
}

// One entry of Pages while it is scanned.
struct TPageEntry {
  // The digits before a '-' (or of a single page); Second holds those after it.
  std::string First;
  std::string Second;
  bool Range = false;

  // Numbers too long for an int select pages beyond any report.
  static int Number(const std::string& Digits, int Empty) {
    // A missing bound takes its default: for "-3" the start is 1 and for "7-" the end is
    // PageCount.
    if (Digits.empty()) return Empty;
    // Ten or more digits become INT_MAX, so stoi never overflows: nine digits reach at most
    // 999999999, which fits an int.
    if (Digits.size() > 9) return std::numeric_limits<int>::max();
    return std::stoi(Digits);
  }

  bool Matches(int PageNo, int PageCount) const {
    if (!Range) return !First.empty() && Number(First, 0) == PageNo;
    // Example: "5-12" with PageNo 7 gives 5 <= 7 <= 12, a match; "12-5" matches no page.
    return Number(First, 1) <= PageNo && PageNo <= Number(Second, PageCount);
  }
};

}  // namespace

std::string LxRenderProducer() {
  return std::string("LxVellumRenders V1.0 for Vellum Reports (") + LxRenderMakerAddress + ")";
}

// Each case gives {horizontal, vertical}; dtTile and any other value fall to the default,
// top-left.
TLxBackgroundPlacement BackgroundPlacement(TLxBackgroundDisplayType Type) {
  switch (Type) {
    case dtTopLeft:
      return {plStart, plStart};
    case dtTopCenter:
      return {plCentre, plStart};
    case dtTopRight:
      return {plEnd, plStart};
    case dtCenterLeft:
      return {plStart, plCentre};
    case dtCenter:
      return {plCentre, plCentre};
    case dtCenterRight:
      return {plEnd, plCentre};
    case dtBottomLeft:
      return {plStart, plEnd};
    case dtBottomCenter:
      return {plCentre, plEnd};
    case dtBottomRight:
      return {plEnd, plEnd};
    default:
      return {plStart, plStart};
  }
}

TLxRenderProgressHook SetRenderProgressHook(TLxRenderProgressHook Hook) {
  // The old hook is moved out before the new one is stored, so the caller gets it back; an empty
  // Hook makes DocBegin show no progress.
  TLxRenderProgressHook previous = std::move(ProgressHook());
  ProgressHook() = std::move(Hook);
  return previous;
}

TLxSetupDialogHook SetRenderSetupDialogHook(const std::string& RenderClass, TLxSetupDialogHook Hook) {
  auto& hooks = SetupDialogHooks();
  TLxSetupDialogHook previous;
  const auto hit = hooks.find(RenderClass);
  // The entry is erased rather than overwritten, so an empty Hook leaves no entry and
  // ExecuteSetupDialog then answers mrOk.
  if (hit != hooks.end()) {
    previous = std::move(hit->second);
    hooks.erase(hit);
  }
  if (Hook) hooks[RenderClass] = std::move(Hook);
  return previous;
}

TLxRender::TLxRender(TComponent* AOwner)
    : TVXRenderStream(AOwner),
      FLibraryVersion(std::string("1.0 [") + PagePressVersion + "]"),
      FBackgroundImage(std::make_unique<TPicture>()),
      FOutputFiles(std::make_unique<TStringList>()) {}

TLxRender::~TLxRender() = default;

void TLxRender::SetVersion(const std::string& /*Value*/) {
  // The library's version is its own; stored forms cannot change it.
}

void TLxRender::SetPages(const std::string& Value) {
  // Surrounding blanks are dropped before checking, so " 1,3 " is stored as "1,3".
  const std::string pages = Trim(Value);
  if (!ValidPages(pages)) {
    ShowError(
        Trans("Pages should contain page numbers and/or page ranges\r\n"
              "separated by commas. For example, 1,3,5-12"));
    // A refused value leaves FPages as it was.
    return;
  }
  FPages = pages;
}

void TLxRender::SetBackgroundImage(TPicture* Value) {
  FBackgroundImage->Assign(Value);
}

// ===== Page filter =====

bool TLxRender::IsPageInRange(int PageNo) const {
  // A cancelled, aborted or failed render rejects every page, which is how writers stop emitting
  // pages.
  if (FCancelled) return false;
  if (FPages.empty()) return true;
  // Without a converter the report's page count is unknown: an open range has no end.
  const int pageCount = Converter() ? Converter()->PageCount() : std::numeric_limits<int>::max();
  TPageEntry entry;
  // The loop runs one step past the end and treats that step as a comma, so the last entry is also
  // tested. For "1,3,5-12" and page 7: "1" fails, "3" fails, "5-12" matches.
  for (size_t i = 0; i <= FPages.size(); ++i) {
    const char c = i < FPages.size() ? FPages[i] : ',';
    if (IsDigit(c)) {
      (entry.Range ? entry.Second : entry.First) += c;
    } else if (c == '-') {
      // Digits after the '-' go into Second; a leading "-3" leaves First empty, so the range
      // starts at 1.
      entry.Range = true;
    } else {
      if (entry.Matches(PageNo, pageCount)) return true;
      // Each comma starts a fresh entry.
      entry = TPageEntry();
    }
  }
  return false;
}

bool TLxRender::CurrentPageInRange() const {
  // Without a converter no page is current, so nothing is in range.
  return Converter() != nullptr && IsPageInRange(Converter()->CurrentPage());
}

// ===== Names =====

std::string TLxRender::DefaultExtension() const {
  const std::string own = ExtractFileExt(FOutputFileName);
  // A name ending in a bare dot has no usable extension and falls back to the format's pattern.
  if (!own.empty() && own != ".") return own;
  const std::string& pattern = FileExtension();
  const size_t dot = pattern.find('.');
  if (dot == std::string::npos) return std::string();
  const size_t end = pattern.find(';', dot);
  // Takes from the first dot up to the next ';': "*.html;*.htm" gives ".html"; with no ';' the
  // rest is taken; with no dot the extension is empty.
  return pattern.substr(dot, end == std::string::npos ? std::string::npos : end - dot);
}

std::string TLxRender::AddPageFileName() {
  // FRenderedPageNo is the ordinal PageBegin advances for filtered pages; PageNo is 0 without a
  // converter.
  return AddPageFileName(FRenderedPageNo, Converter() ? Converter()->CurrentPage() : 0);
}

std::string TLxRender::AddPageFileName(int Ordinal, int PageNo) {
  std::string name =
      ExtractFilePath(FOutputFileName) + MakePageFileName(FOutputFileName, DefaultExtension(), Ordinal);
  // The handler may replace the name; the replaced name is the one recorded and returned.
  if (OnMakeReportFileName) OnMakeReportFileName(this, name, PageNo);
  FOutputFiles->Add(name);
  return name;
}

std::string TLxRender::FileCreateErrorMessage(const std::string& Reason) {
  std::string message = Trans(
      "File could not be created!\r\n\r\n"
      "Possible cause: It could be in use by some other application.\r\n\r\n"
      "Solution: Re-try the failed operation after closing the other application or specify another file "
      "name.");
  // The system's own reason (a missing or read-only folder, a full disk) says more than the
  // guess above, so it comes with it.
  if (!Reason.empty()) message += "\r\n\r\n" + Reason;
  return message;
}

std::string TLxRender::FileWriteErrorMessage(const std::string& Reason) {
  // Reason is appended even when empty.
  return Trans("File could not be written!") + "\r\n\r\n" + Reason;
}

// ===== Files =====

std::vector<std::string> TLxRender::CreatedFiles() const {
  std::vector<std::string> names;
  // Target is the final name, so callers see names they passed in, in creation order.
  for (const TPendingFile& file : FPendingFiles) names.push_back(file.Target());
  return names;
}

std::unique_ptr<TStream> TLxRender::NewPendingFile(const std::string& FileName) {
  // A name given twice is created again: the later file replaces the earlier one.
  std::erase_if(FPendingFiles, [&FileName](const TPendingFile& File) { return File.Target() == FileName; });
  TPendingFile pending(FileName);
  // The stream is created before the entry is stored, so a throwing CreateStream adds nothing to
  // FPendingFiles.
  std::unique_ptr<TStream> stream = pending.CreateStream();
  FPendingFiles.push_back(std::move(pending));
  return stream;
}

bool TLxRender::OpenOutputFile(const std::string& FileName) {
  try {
    // The output stream is closed before FOutputFile, which owns the file it writes to, is
    // replaced.
    CloseOutput();
    FOutputFile = NewPendingFile(FileName);
    OutputToStream(FOutputFile.get());
  } catch (const Exception& e) {
    // The render is cancelled before the message, so no page is written after the failed open.
    AbortRender();
    ShowError(FileCreateErrorMessage(e.Message()));
    return false;
  }
  return true;
}

std::unique_ptr<TStream> TLxRender::TryCreateOutputFile(const std::string& FileName, std::string* Reason) {
  std::unique_ptr<TStream> file;
  try {
    file = NewPendingFile(FileName);
  } catch (const Exception& e) {
    // Reason is written only on failure; on success it keeps whatever the caller put there.
    if (Reason != nullptr) *Reason = e.Message();
    return nullptr;
  }
  return file;
}

std::unique_ptr<TStream> TLxRender::CreateOutputFile(const std::string& FileName) {
  std::string reason;
  std::unique_ptr<TStream> file = TryCreateOutputFile(FileName, &reason);
  if (!file) {
    AbortRender();
    ShowError(FileCreateErrorMessage(reason));
  }
  return file;
}

bool TLxRender::CommitOutputFiles() {
  try {
    // Files are renamed in creation order, so a failure partway leaves the earlier ones already
    // under their final names.
    for (TPendingFile& file : FPendingFiles) file.Commit();
  } catch (const Exception& e) {
    // The files not yet in place are removed with the list.
    FPendingFiles.clear();
    // Cancelled makes DocEnd skip the picture warning, OnDocEnd, e-mail and open.
    FCancelled = true;
    ShowError(FileWriteErrorMessage(e.Message()));
    return false;
  }
  FPendingFiles.clear();
  return true;
}

void TLxRender::PictureLeftOut(const std::string& Reason) {
  // Only the first reason is kept; each page is listed once however many pictures it lost, and 0
  // stands for no converter.
  if (FPictureLeftOutReason.empty()) FPictureLeftOutReason = Reason;
  const int page = Converter() ? Converter()->CurrentPage() : 0;
  if (std::find(FPicturePagesLeftOut.begin(), FPicturePagesLeftOut.end(), page) == FPicturePagesLeftOut.end())
    FPicturePagesLeftOut.push_back(page);
}

void TLxRender::DrawPictureOrLeaveOut(const std::function<void()>& Draw) {
  try {
    Draw();
  } catch (const EAbort&) {
    // An abort is passed on rather than counted as a bad picture.
    throw;
  } catch (const Exception& e) {
    PictureLeftOut(e.Message());
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is handled on its own branch, apart from the library's Exception.
    PictureLeftOut(Trans("Not enough memory."));
  }
}

void TLxRender::ReportPicturesLeftOut() {
  if (FPicturePagesLeftOut.empty()) return;
  std::string pages;
  // Joins the pages with ", ": pages 2 and 5 give "2, 5".
  for (int page : FPicturePagesLeftOut) pages += (pages.empty() ? "" : ", ") + std::to_string(page);
  ShowError(Trans("Some pictures could not be drawn and were left out.") + "\r\n\r\n" + Trans("Pages: ") +
            pages + "\r\n\r\n" + FPictureLeftOutReason);
  // Cleared so the next generation starts without this warning's pages.
  FPicturePagesLeftOut.clear();
  FPictureLeftOutReason.clear();
}

void TLxRender::WriteString(const std::string& S) {
  Print(S);
}

void TLxRender::CloseFiles() {
  CloseOutput();
  FOutputFile.reset();
}

void TLxRender::ReleaseAbortedOutput() {
  // Cleared first, so a later BetweenOperations or DocEnd does not release the same output again.
  FAbortPending = false;
  CloseFiles();
  // Only the temporary files go: files of the final names are left as they were.
  FPendingFiles.clear();
  FPicturePagesLeftOut.clear();
  FPictureLeftOutReason.clear();
}

// ===== Generation =====

void TLxRender::PrintRender(TStream* /*Stream*/, const std::string& OutputFileName) {
  // A render object can be reused, so every per-run list and flag is reset before the new run.
  FOutputFiles->Clear();
  FPendingFiles.clear();
  FPicturePagesLeftOut.clear();
  FPictureLeftOutReason.clear();
  FAbortPending = false;
  SetFailed(false);
  // The dialog runs only when ShowSetupDialog is set; its Cancel becomes Cancelled, which callers
  // must check before opening output.
  FCancelled = FShowSetupDialog && ExecuteSetupDialog() == mrCancel;
  if (FCancelled) return;
  // Must be set before DefaultExtension, which reads it below.
  FOutputFileName = OutputFileName;
  // Folder, base name without extension, then DefaultExtension: "out/report" with the pattern
  // "*.html;*.htm" gives "out/report.html".
  std::string name = ExtractFilePath(OutputFileName) + ChangeFileExt(ExtractFileName(OutputFileName), "") +
                     DefaultExtension();
  if (OnMakeReportFileName) OnMakeReportFileName(this, name, 1);
  FOutputFiles->Add(name);
}

void TLxRender::RunConverter(TStream* Stream) {
  // While set, AbortRender defers removing files until the current operation returns.
  FGenerating = true;
  try {
    TVXConverter converter(Stream, this);
    converter.Generate(0, 0);
  } catch (const EWriteError& e) {
    // The output, not the stream, failed: the user learns which file and why.
    const std::string message = FileWriteErrorMessage(e.Message());
    EndFailedRun();
    ShowError(message);
    return;
  } catch (const std::bad_alloc&) {
    EndFailedRun();
    ShowError(FileWriteErrorMessage(Trans("Not enough memory.")));
    return;
  } catch (...) {
    EndFailedRun();
    // Any other error is passed on after the run's files are removed.
    throw;
  }
  FGenerating = false;
  // An abort requested during the walk is carried out now that no operation runs.
  if (FAbortPending) ReleaseAbortedOutput();
  // The files now belong to the user: aborting later must not touch them.
  FPendingFiles.clear();
}

void TLxRender::EndFailedRun() {
  // Also when the walk failed before the document began (a damaged header).
  FGenerating = false;
  // GenerationFailed runs only when the base does not already report failure, so it runs once; it
  // sets FAbortPending for the release below.
  if (!Failed()) GenerationFailed();
  FProgress.reset();
  ReleaseAbortedOutput();
}

void TLxRender::GenerationFailed() {
  // The base is told first; the flags then stop further pages and ask for the files to be
  // released.
  TVXRenderStream::GenerationFailed();
  FCancelled = true;
  FAbortPending = true;
}

void TLxRender::AbortRender() {
  FCancelled = true;
  FAbortPending = true;
  // While the converter runs, a writer may be in the middle of writing: the files are
  // released when the operation has returned.
  if (!FGenerating) ReleaseAbortedOutput();
}

void TLxRender::BetweenOperations() {
  // The converter calls this between operations, which is where a deferred abort takes effect.
  if (FAbortPending) ReleaseAbortedOutput();
}

void TLxRender::ProcessMessages() {
  Application->ProcessMessages();
}

void TLxRender::DocBegin() {
  // A cancelled run fires no OnDocBegin and shows no progress.
  if (FCancelled) return;
  if (OnDocBegin) OnDocBegin(this);
  FTextPending = false;
  FRenderedPageNo = 0;
  FPagesInRange = 0;
  const int pageCount = Converter() ? Converter()->PageCount() : 0;
  // Each page is tested so the progress total counts only filtered pages; messages are processed
  // each step, so a Cancel here sets Cancelled and the remaining pages count as zero.
  for (int page = 1; page <= pageCount; ++page) {
    ProcessMessages();
    if (IsPageInRange(page)) ++FPagesInRange;
  }
  if (FShowProgress && ProgressHook()) {
    FProgress = ProgressHook()(this);
    // The hook may return nullptr, in which case there is no window.
    if (FProgress) {
      FProgress->SetTotal(FPagesInRange);
      FProgress->SetCurrent(0);
      FProgress->Show();
    }
  }
}

void TLxRender::PageBegin() {
  // Filtered-out pages do not advance the ordinal: with Pages "2,4", pages 2 and 4 get ordinals 1
  // and 2.
  if (!CurrentPageInRange()) return;
  ++FRenderedPageNo;
  if (OnPageBegin) OnPageBegin(this);
  if (FShowProgress && FProgress) {
    FProgress->SetTotal(FPagesInRange);
    FProgress->SetCurrent(FRenderedPageNo);
  }
  ProcessMessages();
}

void TLxRender::PageEnd() {
  ProcessMessages();
  // Messages are processed first, so a Cancel clicked there makes the page fail the filter and
  // skips OnPageEnd.
  if (CurrentPageInRange() && OnPageEnd) OnPageEnd(this);
}

void TLxRender::DocEnd() {
  ProcessMessages();
  FProgress.reset();
  // A cancelled or failed run leaves none of its files behind and is not presented as done.
  if (FAbortPending) ReleaseAbortedOutput();
  if (FCancelled) return;
  // Files are closed before they are committed, so each is complete when it takes its final name.
  CloseFiles();
  if (!CommitOutputFiles()) return;
  ReportPicturesLeftOut();
  if (OnDocEnd) OnDocEnd(this);
  if (FEMailAfterGenerate) FireEMail();
  // Only the first output file is opened.
  if (FOpenAfterGenerate && FOutputFiles->Count() > 0) ShellOpen(FOutputFiles->Strings(0));
}

void TLxRender::FireEMail() {
  CreateEMailInfo();
  if (!OnEMail) return;
  bool again = false;
  do {
    // Reset before each call, so the handler must set it again to be called again.
    again = false;
    OnEMail(this, FEMailInfo.get(), again);
  } while (again);
}

TModalResult TLxRender::ExecuteSetupDialog() {
  const auto hit = SetupDialogHooks().find(ClassName());
  if (hit == SetupDialogHooks().end()) return mrOk;
  // Pending events are handled before the modal dialog is shown.
  ProcessMessages();
  return hit->second(this);
}

void TLxRender::CreateEMailInfo() {
  FEMailInfo = std::make_unique<TLxEMailInfo>();
  // The attachments are the names as OnMakeReportFileName left them.
  FEMailInfo->Attachments->Assign(FOutputFiles.get());
  FEMailInfo->SentDate = Now();
}

void TLxRender::ShowError(const std::string& Msg) {
  pagepress::ShowError(Msg);
}

// ===== Drawing operations every writer shares =====

void TLxRender::MoveTo(double X, double Y) {
  FLastX = X;
  FLastY = Y;
}

void TLxRender::PrintImageRect(TStream* ImageStream, const std::string& ImageType, double X1, double Y1,
                               double X2, double Y2) {
  // Without a decoder the image is skipped without a message.
  if (!OnDecodeImage) return;
  TBitmap bitmap;
  OnDecodeImage(this, ImageStream, ImageType, &bitmap);
  PrintBitmapRect(&bitmap, X1, Y1, X2, Y2);
}

std::unique_ptr<TBitmap> TLxRender::MakeRotatedTextBitmap(const std::string& Text, int Angle,
                                                          const TLxFontAttrib& Font, int Alignment,
                                                          double Height, double Width, int& X, int& Y) {
  auto bitmap = std::make_unique<TBitmap>();
  // The font is set before drawing, so the text is measured in that font.
  AssignFontAttrib(bitmap->Canvas()->Font(), Font);
  DrawRotatedText(Text, Angle, bitmap.get(), X, Y);
  const double angle = Angle * std::numbers::pi / 180.0;
  const double cosA = std::cos(angle);
  const double sinA = std::sin(angle);
  // Alignment 1 (right) shifts by Width, 2 (centre) by Width / 2, any other value by 0.
  const double shift = Alignment == 1 ? Width : Alignment == 2 ? Width / 2 : 0;
  // Example: at Angle 0 (cos 1, sin 0) Y becomes Y - Height and X is unchanged; at 90 (cos 0, sin
  // 1) Y becomes Y + shift and X becomes X + shift - Height.
  Y = static_cast<int>(Round(Y - Height + shift * sinA + Height * (1 - cosA)));
  X = static_cast<int>(Round((1 - cosA) * shift + X - sinA * Height));
  return bitmap;
}

}  // namespace pagepress
