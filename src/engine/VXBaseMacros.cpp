// TBaseReport: macros, report variables and the status line.
#include "engine/VXBase.h"
#include "engine/VXDevice.h"
#include "platform/Conversions.h"
#include "platform/FloatFormat.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StringList.h"

namespace pagepress {

// Every macro and variable placeholder starts with this marker; it has external linkage, so code
// outside this file can see it.
const std::string MacroMarker = std::string(1, '\xFD') + "$VXC";

namespace {

const std::string MacroPlaceholder = MacroMarker + "M";     // then two digits
const std::string VariablePlaceholder = MacroMarker + "V";  // then 252, name, 251
constexpr char VariableNameStart = '\xFC';
constexpr char VariableNameEnd = '\xFB';
// A placeholder that keeps producing placeholders would never end; no real report
// nests anywhere near this deep.
constexpr int MaxExpandPasses = 10000;

}  // namespace

// ===== Macros =====

std::string TBaseReport::Macro(int Code) {
  // The file engine defers the value to replay time; code 12 never waits.
  if (OutputKind() == 2 && Code != 12) return MacroPlaceholder + Format("%.2d", {Code});
  return MacroValue(Code);
}

// Codes 0–7 format FReportDateTime, 8–12 give page numbers, and 13–15 give device names. Codes
// 16–35 give entries 0–19 of FMacroStrings; for example, code 18 gives entry 2.
std::string TBaseReport::MacroValue(int Code) {
  switch (Code) {
    case 0:
      return FormatDateTime("ddddd", FReportDateTime);
    case 1:
      return FormatDateTime("dddddd", FReportDateTime);
    case 2:
      return FormatDateTime("mm/dd/yy", FReportDateTime);
    case 3:
      return FormatDateTime("dd/mm/yy", FReportDateTime);
    case 4:
      return FormatDateTime("t", FReportDateTime);
    case 5:
      return FormatDateTime("tt", FReportDateTime);
    case 6:
      return FormatDateTime("hh:nn ampm", FReportDateTime);
    case 7:
      return FormatDateTime("hh:nn", FReportDateTime);
    case 8:
      return IntToStr(FFirstPage);
    case 9:
      return IntToStr(FLastPage);
    case 10:
      return IntToStr(FPageCount);
    case 11:
      return IntToStr(FCurrentPage);
    case 12:
      return IntToStr(FCurrentPage + 0);  // the page offset is always 0
    case 13:
      return DeviceName();
    case 14:
      return DriverName();
    case 15:
      return PortName();
    default:
      break;
  }
  const int entry = Code - 16;
  // A negative or unknown code, or an entry beyond the list's count, yields an empty string.
  if (Code >= 16 && Code <= 35 && entry < FMacroStrings->Count()) return FMacroStrings->Strings(entry);
  return std::string();
}

void TBaseReport::ExpandMacros(std::string& Text) {
  // Each pass replaces at most the first macro placeholder and the first variable placeholder.
  // Values that themselves contain placeholders are therefore expanded in later passes, and the
  // loop returns once a pass finds neither.
  for (int pass = 0; pass < MaxExpandPasses; ++pass) {
    bool found = false;
    size_t insertedStart = std::string::npos;
    size_t insertedEnd = std::string::npos;
    size_t at = Text.find(MacroPlaceholder);
    if (at != std::string::npos) {
      found = true;
      int code = -1;
      // For example, a placeholder ending in "07" gives code 7. Missing or non-numeric digits give
      // -1 and an empty value, but the marker and up to two characters are still removed.
      if (!TryStrToInt(Text.substr(at + MacroPlaceholder.size(), 2), code)) code = -1;
      const std::string value = MacroValue(code);
      Text.replace(at, MacroPlaceholder.size() + 2, value);
      insertedStart = at;
      insertedEnd = at + value.size();
    }
    at = Text.find(VariablePlaceholder);
    // A value inserted in this pass is not searched again until the next pass.
    if (at != std::string::npos && insertedStart != std::string::npos && at >= insertedStart &&
        at < insertedEnd) {
      // The search resumes after the inserted value.
      at = Text.find(VariablePlaceholder, insertedEnd);
    }
    if (at != std::string::npos) {
      found = true;
      const size_t afterMarker = at + VariablePlaceholder.size();
      std::string name;
      size_t length;
      // Without a closing VariableNameEnd, the name runs to the end of the text and everything
      // from the marker onward is replaced. Without VariableNameStart, the name stays empty.
      if (afterMarker < Text.size() && Text[afterMarker] == VariableNameStart) {
        const size_t end = Text.find(VariableNameEnd, afterMarker + 1);
        if (end == std::string::npos) {
          name = Text.substr(afterMarker + 1);
          length = Text.size() - at;
        } else {
          name = Text.substr(afterMarker + 1, end - afterMarker - 1);
          length = end + 1 - at;
        }
      } else {
        length = VariablePlaceholder.size() + 1;  // the marker and the character after it
      }
      // In this class VariableValue returns the name itself, so the placeholder turns into its
      // bare name.
      Text.replace(at, length, VariableValue(name));
    }
    if (!found) return;
  }
}

TStrings* TBaseReport::MacroStrings() const {
  return FMacroStrings.get();
}

void TBaseReport::SetMacroStrings(TStrings* List) {
  // The list is copied, not adopted; nullptr clears the engine's own list.
  if (List == FMacroStrings.get()) return;
  if (List == nullptr) {
    FMacroStrings->Clear();
    return;
  }
  FMacroStrings->Assign(List);
}

// ===== Report variables (engines that record or replay them override these) =====

std::string TBaseReport::VariableCode(const std::string& /*Name*/) {
  // In this class variables have no code and are not stored.
  return std::string();
}

void TBaseReport::SetVariable(const std::string& /*Name*/, const std::string& /*Value*/) {}

std::string TBaseReport::VariableValue(const std::string& Name) {
  return Name;
}

// ===== Device names =====

std::string TBaseReport::DeviceName() {
  // Preview output and machines without printers get fixed, translated names instead of asking the
  // device.
  if (OutputKind() == 1) return Trans("Preview");
  if (NoPrinters()) return Trans("Render");
  return Device()->DeviceName();
}

std::string TBaseReport::DriverName() {
  if (OutputKind() == 1) return Trans("Preview");
  if (NoPrinters()) return Trans("Render");
  return Device()->DriverName();
}

std::string TBaseReport::PortName() {
  if (OutputKind() == 1) return Trans("Screen");
  if (NoPrinters()) return Trans("Render");
  return Device()->PortName();
}

// ===== Status line =====

void TBaseReport::SetStatusLabel(TVXStatusLabel* Value) {
  if (Value == FStatusLabel) return;
  // The registration lets Notification clear FStatusLabel when the label goes away, so no dangling
  // pointer remains.
  if (FStatusLabel != nullptr) FStatusLabel->RemoveFreeNotification(this);
  FStatusLabel = Value;
  if (FStatusLabel != nullptr) FStatusLabel->FreeNotification(this);
}

void TBaseReport::Notification(TComponent* AComponent, TOperation Operation) {
  TVXBaseComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FStatusLabel) FStatusLabel = nullptr;
}

TStrings* TBaseReport::StatusText() const {
  return FStatusText.get();
}

void TBaseReport::SetStatusText(TStrings* Value) {
  // Like SetMacroStrings, this copies the list, and nullptr clears it.
  if (Value == FStatusText.get()) return;
  if (Value == nullptr) {
    FStatusText->Clear();
    return;
  }
  FStatusText->Assign(Value);
}

std::string TBaseReport::StatusCode(char Code) {
  if (Code >= '0' && Code <= '9') {
    const int line = Code - '0';
    return line < FStatusText->Count() ? FStatusText->Strings(line) : std::string();
  }
  switch (Code) {
    case '%':
      return "%";
    case 'C':
      return IntToStr(FCurrentCopy);
    case 'D':
      return DeviceName();
    case 'F':
      return IntToStr(FFirstPage);
    case 'L':
      return IntToStr(FLastPage);
    case 'N':
      return "\r";
    case 'P':
      return IntToStr(FCurrentPage);
    case 'R':
      return DriverName();
    case 'S':
      return IntToStr(FTotalCopies);
    case 'T':
      return PortName();
    default:
      // An unknown code is shown inline so that a bad format stays visible in the label.
      return "<ERROR-%" + std::string(1, Code) + ">";
  }
}

std::string TBaseReport::FormatStatus(const std::string& Format) {
  std::string text = Format;
  size_t i = text.find('%');
  // A '%' in the last position has no code and stays as it is.
  while (i != std::string::npos && i + 1 < text.size()) {
    if (text[i] != '%') {
      ++i;
      continue;
    }
    char code = text[i + 1];
    // Lower-case codes work like upper-case ones; for example, "%p" becomes the current page.
    if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 'a' + 'A');
    const std::string value = StatusCode(code);
    text.replace(i, 2, value);
    // Because of this, "%%" yields a single "%" that is never joined with the following character.
    i += value.size();  // the inserted text is never read as codes
  }
  return text;
}

void TBaseReport::UpdateStatus() {
  // Without a label, nothing happens, and no messages are processed either.
  if (FStatusLabel == nullptr) return;
  FStatusLabel->SetCaption(FormatStatus(FStatusFormat));
  // Lets the label repaint and a cancel button be pressed during long jobs.
  Application->ProcessMessages();
}

}  // namespace pagepress
