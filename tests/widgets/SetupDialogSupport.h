#pragma once
// Driving the render setup dialogs from tests: the widget application on the offscreen
// platform, a scripted dialog service for the boxes and common dialogs a setup dialog opens
// (error boxes, colour, picture, font, file and folder dialogs), and finding controls by
// the captions the user sees.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "platform/QtBridge.h"
#include "platform/ScriptedDialogService.h"
#include "render/LxRenderMainDlg.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

class SetupDialogTest : public testing::Test {
protected:
  static void SetUpTestSuite() { MakeWidgetApplication(); }

  // Shows Dialog without a modal loop (the dialog loads its controls from the render).
  static void Show(TLxRenderMainDlg& Dialog) {
    Dialog.show();
    QApplication::processEvents();
  }
  static void ClickOk(TLxRenderMainDlg& Dialog) { QTest::mouseClick(Dialog.OkButton(), Qt::LeftButton); }
  static void ClickCancel(TLxRenderMainDlg& Dialog) {
    QTest::mouseClick(Dialog.CancelButton(), Qt::LeftButton);
  }
  // Closed with OK.
  static bool Accepted(const TLxRenderMainDlg& Dialog) {
    return !Dialog.isVisible() && Dialog.result() == QDialog::Accepted;
  }
  // Clicks a check box or radio button the way a user does: on its box, at the left (a
  // button stretched by its layout does not answer to clicks past its caption).
  static void Click(QAbstractButton* Button) {
    const int middle = Button->height() / 2;
    QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(middle, middle));
  }
  // Brings Tab to the front, as clicking on it does.
  static void ShowTab(TLxRenderMainDlg& Dialog, QWidget* Tab) {
    Dialog.PageControl()->setCurrentWidget(Tab);
    QApplication::processEvents();
  }

  // The captions of the tabs the dialog shows, in order.
  static std::vector<std::string> VisibleTabs(const TLxRenderMainDlg& Dialog) {
    std::vector<std::string> tabs;
    QTabWidget* control = Dialog.PageControl();
    for (int i = 0; i < control->count(); ++i)
      if (control->isTabVisible(i)) tabs.push_back(QStringToAnsi(control->tabText(i)));
    return tabs;
  }
  // The captions of the buttons (check boxes, radio buttons, push buttons) inside Container.
  template <typename T = QAbstractButton>
  static std::vector<std::string> Captions(const QWidget* Container) {
    std::vector<std::string> captions;
    for (const T* button : Container->findChildren<T*>()) captions.push_back(QStringToAnsi(button->text()));
    return captions;
  }
  static std::vector<std::string> GroupTitles(const QWidget* Container) {
    std::vector<std::string> titles;
    for (const QGroupBox* group : Container->findChildren<QGroupBox*>())
      titles.push_back(QStringToAnsi(group->title()));
    return titles;
  }
  static std::vector<std::string> LabelTexts(const QWidget* Container) {
    std::vector<std::string> texts;
    for (const QLabel* label : Container->findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts.push_back(QStringToAnsi(label->text()));
    return texts;
  }
  // The items of a list, in order.
  static std::vector<std::string> Items(const QComboBox* List) {
    std::vector<std::string> items;
    for (int i = 0; i < List->count(); ++i) items.push_back(QStringToAnsi(List->itemText(i)));
    return items;
  }
  static std::string Text(const QLineEdit* Edit) { return QStringToAnsi(Edit->text()); }
  // Replaces the text of Edit by typing Keys (the edit box's key filter applies).
  static void Type(QLineEdit* Edit, const char* Keys) {
    Edit->clear();
    QTest::keyClicks(Edit, QString::fromLatin1(Keys));
  }

  TScriptedDialogService FDialogs;
};

// Test names of the table-driven tests: the case's name.
template <typename T>
std::string CaseName(const testing::TestParamInfo<T>& Info) {
  return Info.param.Name;
}
