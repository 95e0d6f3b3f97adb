/*
 * Implements a dialog service that records every call as a TDialogCall and answers each dialog
 * from first-in, first-out queues filled before the code under test runs. The constructor installs
 * the instance through SetDialogService and keeps what that call returns; the destructor hands
 * that back, so nested instances must be destroyed in reverse order of creation. Dialogs returning
 * a Boolean first ask Accept, which uses a queued Boolean if there is one and otherwise confirms
 * only when a value of that dialog's kind is queued. MessageDlg instead takes a queued modal
 * result, or falls back to DefaultModalResult of its buttons.
 */
#include "platform/ScriptedDialogService.h"

#include <algorithm>

#include "platform/Exceptions.h"

namespace pagepress {

TScriptedDialogService::TScriptedDialogService() {
  // The returned service is kept so the destructor can reinstall it.
  FPrevious = SetDialogService(this);
}

TScriptedDialogService::~TScriptedDialogService() {
  SetDialogService(FPrevious);
}

// --- Answers ---

void TScriptedDialogService::QueueModalResult(TModalResult Result) {
  FModalResults.push_back(Result);
}

void TScriptedDialogService::QueueInput(const std::string& Value) {
  FInputs.push_back(Value);
}

void TScriptedDialogService::QueueFileName(const std::string& FileName, int FilterIndex) {
  FFileNames.push_back(TFileAnswer{FileName, FilterIndex});
}

void TScriptedDialogService::QueueDirectory(const std::string& Directory) {
  FDirectories.push_back(Directory);
}

void TScriptedDialogService::QueueColor(TColor Color) {
  FColors.push_back(Color);
}

void TScriptedDialogService::QueueFont(const std::string& Name, int Size, TFontStyles Style, TColor Color) {
  FFonts.push_back(TFontAnswer{Name, Size, Style, Color});
}

void TScriptedDialogService::QueueBool(bool Accept) {
  FBools.push_back(Accept);
}

// Sums all seven queues: for example two modal results and one input queued, then one MessageDlg
// shown, gives 2.
int TScriptedDialogService::PendingAnswers() const {
  size_t count = FModalResults.size() + FInputs.size() + FFileNames.size() + FDirectories.size() +
                 FColors.size() + FFonts.size() + FBools.size();
  return static_cast<int>(count);
}

bool TScriptedDialogService::Accept(bool HasValue) {
  // With no Boolean queued, the answer follows HasValue, so an empty value queue means the dialog
  // is cancelled.
  if (FBools.empty()) return HasValue;
  bool accept = FBools.front();
  FBools.pop_front();
  return accept;
}

// --- Record ---

int TScriptedDialogService::Count(TDialogKind Kind) const {
  // Counts over the whole record since construction or the last ClearCalls.
  return static_cast<int>(
      std::count_if(FCalls.begin(), FCalls.end(), [Kind](const TDialogCall& c) { return c.Kind == Kind; }));
}

const TDialogCall& TScriptedDialogService::Last() const {
  if (FCalls.empty()) throw EListError("No dialog has been shown");
  return FCalls.back();
}

const TDialogCall& TScriptedDialogService::Last(TDialogKind Kind) const {
  // Searching from the back finds the most recent call of the kind.
  auto it =
      std::find_if(FCalls.rbegin(), FCalls.rend(), [Kind](const TDialogCall& c) { return c.Kind == Kind; });
  if (it == FCalls.rend()) throw EListError("No dialog of that kind has been shown");
  return *it;
}

// The returned reference is only good until the next push_back, which may reallocate FCalls, so
// each caller fills its fields before anything else is recorded.
TDialogCall& TScriptedDialogService::Record(TDialogKind Kind) {
  FCalls.push_back(TDialogCall{});
  FCalls.back().Kind = Kind;
  return FCalls.back();
}

// --- TDialogService ---

void TScriptedDialogService::ShowError(const std::string& Msg) {
  // No queue is consulted: errors and messages are always recorded as closed with OK.
  TDialogCall& call = Record(dkShowError);
  call.Text = Msg;
  call.DlgType = mtError;
  call.Buttons = TMsgDlgButtons{mbOK};
  call.Result = mrOk;
}

void TScriptedDialogService::ShowMessage(const std::string& Msg) {
  TDialogCall& call = Record(dkShowMessage);
  call.Text = Msg;
  call.Buttons = TMsgDlgButtons{mbOK};
  call.Result = mrOk;
}

TModalResult TScriptedDialogService::MessageDlg(const std::string& Msg, TMsgDlgType DlgType,
                                                TMsgDlgButtons Buttons, int HelpCtx) {
  TModalResult result = DefaultModalResult(Buttons);
  // A queued result is returned as given, whether or not Buttons contains its button.
  if (!FModalResults.empty()) {
    result = FModalResults.front();
    FModalResults.pop_front();
  }
  TDialogCall& call = Record(dkMessageDlg);
  call.Text = Msg;
  call.DlgType = DlgType;
  call.Buttons = Buttons;
  call.HelpCtx = HelpCtx;
  call.Result = result;
  // Every result except mrCancel and mrNone counts as accepted, so a queued mrNo is recorded as
  // Accepted.
  call.Accepted = result != mrCancel && result != mrNone;
  return result;
}

bool TScriptedDialogService::InputQuery(const std::string& ACaption, const std::string& APrompt,
                                        std::string& Value) {
  TDialogCall& call = Record(dkInputQuery);
  call.Caption = ACaption;
  call.Text = APrompt;
  // The preset is recorded before Value may be overwritten below.
  call.Value = Value;
  // A queued false cancels here and leaves any queued input for the next query.
  call.Accepted = Accept(!FInputs.empty());
  // Confirmed by a queued true with no input queued, Value keeps its preset.
  if (call.Accepted && !FInputs.empty()) {
    Value = FInputs.front();
    FInputs.pop_front();
  }
  return call.Accepted;
}

bool TScriptedDialogService::FileDialog(TDialogKind Kind, TFileDialogOptions& Options) {
  TDialogCall& call = Record(Kind);
  call.Caption = Options.Title;
  call.Filter = Options.Filter;
  call.Value = Options.FileName;
  // Copied before any change below, so the record holds the options as the caller passed them.
  call.FileDialog = Options;
  call.Accepted = Accept(!FFileNames.empty());
  // On cancel Options is left untouched, Files included.
  if (!call.Accepted) return false;
  if (!FFileNames.empty()) {
    TFileAnswer answer = FFileNames.front();
    FFileNames.pop_front();
    Options.FileName = answer.FileName;
    // A FilterIndex of 0 or below keeps the caller's index.
    if (answer.FilterIndex > 0) Options.FilterIndex = answer.FilterIndex;
  }
  // Files is replaced by one entry, the final FileName, which is the preset when no file name was
  // queued.
  Options.Files = {Options.FileName};
  return true;
}

bool TScriptedDialogService::OpenFileDialog(TFileDialogOptions& Options) {
  return FileDialog(dkOpenFile, Options);
}

bool TScriptedDialogService::SaveFileDialog(TFileDialogOptions& Options) {
  return FileDialog(dkSaveFile, Options);
}

bool TScriptedDialogService::ColorDialog(TColor& Color) {
  TDialogCall& call = Record(dkColor);
  call.Color = Color;
  call.Accepted = Accept(!FColors.empty());
  if (call.Accepted && !FColors.empty()) {
    Color = FColors.front();
    FColors.pop_front();
  }
  return call.Accepted;
}

bool TScriptedDialogService::FontDialog(TFont* Font) {
  TDialogCall& call = Record(dkFont);
  // A null Font is still recorded, with Accepted false, and consumes no queued answer.
  if (!Font) return false;
  call.Value = Font->Name();
  call.Color = Font->Color();
  call.Accepted = Accept(!FFonts.empty());
  if (call.Accepted && !FFonts.empty()) {
    TFontAnswer answer = FFonts.front();
    FFonts.pop_front();
    Font->SetName(answer.Name);
    Font->SetSize(answer.Size);
    Font->SetStyle(answer.Style);
    Font->SetColor(answer.Color);
  }
  return call.Accepted;
}

bool TScriptedDialogService::PictureDialog(std::string& FileName, const std::string& Filter) {
  TDialogCall& call = Record(dkPicture);
  // An empty Filter is recorded as PictureDialogFilter.
  call.Filter = Filter.empty() ? std::string(PictureDialogFilter) : Filter;
  call.Value = FileName;
  // Shares the file name queue with the open and save dialogs; a queued FilterIndex is ignored
  // here.
  call.Accepted = Accept(!FFileNames.empty());
  if (call.Accepted && !FFileNames.empty()) {
    FileName = FFileNames.front().FileName;
    FFileNames.pop_front();
  }
  return call.Accepted;
}

bool TScriptedDialogService::SelectDirectory(const std::string& Caption, const std::string& Root,
                                             std::string& Directory) {
  TDialogCall& call = Record(dkSelectDirectory);
  call.Caption = Caption;
  call.Root = Root;
  call.Value = Directory;
  call.Accepted = Accept(!FDirectories.empty());
  if (call.Accepted && !FDirectories.empty()) {
    Directory = FDirectories.front();
    FDirectories.pop_front();
  }
  return call.Accepted;
}

bool TScriptedDialogService::ShellOpen(const std::string& FileOrUrl) {
  TDialogCall& call = Record(dkShellOpen);
  call.Text = FileOrUrl;
  // No queued Boolean is used; the answer is always FShellOpenResult.
  call.Accepted = FShellOpenResult;
  return FShellOpenResult;
}

}  // namespace pagepress
