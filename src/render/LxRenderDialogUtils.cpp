/*
 * Helpers the render setup dialogs call on their Qt widgets. DialogText and EditText carry text
 * between the system's translated strings and Qt. The Accept functions attach regular-expression
 * validators that filter what an edit box takes. The combo-box helpers store each enumeration
 * value as an item's data and look items up by that value, so lookups never depend on translated
 * captions.
 */
#include "render/LxRenderDialogUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "engine/VXDefine.h"
#include "platform/AnsiCodePage.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/FormatSettings.h"
#include "platform/QtBridge.h"
#include "writers/LxRender_Text.h"

namespace pagepress {

namespace {

void AcceptOnly(QLineEdit* Edit, const char* Pattern) {
  // The validator is given Edit as its parent, so it is destroyed together with the edit box.
  Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(Pattern)), Edit));
}

}  // namespace

QString DialogText(const std::string& Text) {
  return AnsiToQString(Trans(Text));
}

std::string EditText(const QLineEdit* Edit) {
  return QStringToAnsi(Edit->text());
}

void AcceptDigitKeys(QLineEdit* Edit) {
  AcceptOnly(Edit, "[0-9]*");
}

void AcceptPageRangeKeys(QLineEdit* Edit) {
  AcceptOnly(Edit, "[0-9,\\-]*");
}

void AcceptNumberKeys(QLineEdit* Edit) {
  AcceptOnly(Edit, "[0-9.]*");
}

void AcceptDecimalKeys(QLineEdit* Edit) {
  // The separator is escaped inside the character class, so a separator such as "," gives the
  // pattern [0-9.\,]*.
  const std::string pattern = "[0-9.\\" + std::string(1, FormatSettings.DecimalSeparator) + "]*";
  AcceptOnly(Edit, pattern.c_str());
}

void FitNumberEdit(QLineEdit* Edit) {
  Edit->setMaximumWidth(Edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
}

void EnableControls(QWidget* Container, bool Flag) {
  for (QWidget* control : Container->findChildren<QWidget*>()) control->setEnabled(Flag);
}

void AddItem(QComboBox* List, const char* Caption, int Value) {
  List->addItem(DialogText(Caption), Value);
}

void SelectItem(QComboBox* List, int Value) {
  // findData gives -1 for an unknown value, and that index clears the selection.
  List->setCurrentIndex(List->findData(Value));
}

int SelectedValue(const QComboBox* List, int Default) {
  const QVariant value = List->currentData();
  return value.isValid() ? value.toInt() : Default;
}

void RemoveItem(QComboBox* List, int Value) {
  const int index = List->findData(Value);
  if (index >= 0) List->removeItem(index);
}

void FillLineSpacingList(QComboBox* List) {
  AddItem(List, "Actual", lsActual);
  AddItem(List, "No Blank", lsNoBlank);
  AddItem(List, "One Blank", lsOneBlank);
  AddItem(List, "Two Blank", lsTwoBlank);
  AddItem(List, "Three Blank", lsThreeBlank);
  AddItem(List, "Four Blank", lsFourBlank);
  AddItem(List, "Five Blank", lsFiveBlank);
}

bool ReadJPEGQuality(const QLineEdit* Edit, int& Quality, bool Report) {
  try {
    // Example: "150" converts but fails the range test, so the range message is shown when Report
    // is set and Quality keeps its old value.
    const int value = StrToInt(EditText(Edit));
    if (value >= 1 && value <= 100) {
      Quality = value;
      return true;
    }
    if (Report) DialogService()->ShowError(Trans("JPEG quality must be a whole number from 1 to 100."));
  } catch (const EConvertError& e) {
    if (Report) DialogService()->ShowError(e.Message());
  }
  return false;
}

std::string AuthorUserName() {
  return Utf8ToAnsi(GetUserName()).substr(0, 256);
}

}  // namespace pagepress
