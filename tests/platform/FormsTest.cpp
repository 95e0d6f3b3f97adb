/*
 * Tests the Screen and Application globals and a local TApplication. Screen keeps a cursor stack
 * whose changes are reported through a replaceable cursor hook, a fixed resolution and a font list
 * built once. TApplication::ProcessMessages fires its hook on every call but runs Qt's event loop
 * only on the toolkit thread, only while a window is shown and at most once per interval.
 * HandleException shows the current exception through the dialog service, unless OnException takes
 * it. GUI tests call EnsureGuiApplication first, and one test must run before anything creates the
 * Qt application.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/Forms.h"
#include "platform/QtBridge.h"
#include "platform/ScriptedDialogService.h"
#include "platform/StringList.h"

using namespace pagepress;

namespace fs = std::filesystem;

// --- Screen ---

class ScreenCursorTest : public testing::Test {
protected:
  void SetUp() override {
    // Every shown cursor is recorded in FShown, and the hook in place before is kept so that
    // TearDown can put it back.
    FPreviousHook = SetCursorHook([this](TCursor c) { FShown.push_back(c); });
  }
  // Screen is global, so leftover pushes and the current cursor are reset so that they do not
  // carry over into later tests.
  void TearDown() override {
    while (Screen->CursorDepth() > 0) Screen->PopCursor();
    Screen->SetCursor(crDefault);
    SetCursorHook(FPreviousHook);
  }
  std::vector<TCursor> FShown;
  TCursorHook FPreviousHook;
};

TEST_F(ScreenCursorTest, PushAndPopRestoreTheCursorsInOrder) {
  ASSERT_EQ(Screen->Cursor(), crDefault);
  Screen->PushCursor(crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  Screen->PushCursor(crHandPoint);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
  EXPECT_EQ(Screen->CursorDepth(), 2);
  Screen->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  Screen->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(Screen->CursorDepth(), 0);
  // Popping an empty stack changes nothing and shows nothing.
  Screen->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crDefault);
  // Only shown changes reach the hook, and the pop on the empty stack adds nothing, so there are
  // four entries.
  EXPECT_EQ(FShown, (std::vector<TCursor>{crHourGlass, crHandPoint, crHourGlass, crDefault}));
}

// A pop restores the cursor that was current at the matching push, not the last one set while
// pushed.
TEST_F(ScreenCursorTest, PopRestoresACursorSetDirectlyBeforeThePush) {
  Screen->SetCursor(crArrow);
  Screen->PushCursor(crHourGlass);
  Screen->SetCursor(crSQLWait);  // a change inside the pushed section is undone by the pop
  Screen->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crArrow);
  EXPECT_EQ(FShown, (std::vector<TCursor>{crArrow, crHourGlass, crSQLWait, crArrow}));
}

TEST(ScreenTest, ResolutionIsFixedAndSizeIsThatOfAHeadlessScreen) {
  EnsureGuiApplication();
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  QString platform = QGuiApplication::platformName();
  // The expected size of 1024 by 768 is checked only on the offscreen and minimal platforms.
  if (platform != "offscreen" && platform != "minimal") GTEST_SKIP() << "a real display is attached";
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
}

TEST(ScreenTest, FontsAreSortedUniqueAndHoldTheInstalledFamilies) {
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 0);
  EXPECT_EQ(Screen->Fonts(), fonts);  // read once, the same list afterwards
  // A strict case-insensitive less-than between neighbours proves that the list is sorted and
  // holds no duplicates, even those that differ only in case.
  for (int i = 1; i < fonts->Count(); ++i) {
    EXPECT_LT(strcasecmp((*fonts)[i - 1].c_str(), (*fonts)[i].c_str()), 0) << (*fonts)[i];
  }
  EXPECT_GE(fonts->IndexOf("Liberation Sans"), 0);
  EXPECT_GE(fonts->IndexOf("arial"), 0);  // the classic name that Liberation Sans stands in for
}

// --- Application ---

TEST(ApplicationTest, ProcessMessagesWithoutAnApplicationObjectOnlyFiresTheEvent) {
  // The check that no Qt application exists at the end is meaningful only if none existed before,
  // so the test is skipped when an earlier test made one.
  if (QCoreApplication::instance()) GTEST_SKIP() << "an earlier test in this process created the application";
  TApplication app;
  int fired = 0;
  app.OnProcessMessages = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &app);
    ++fired;
  };
  app.ProcessMessages();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// Posts a call that notes when the toolkit's event loop ran it.
void PostFlag(bool& Handled) {
  // The flag is captured by reference, so the caller's bool must outlive the event loop run that
  // sets it.
  Handled = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&Handled] { Handled = true; }, Qt::QueuedConnection);
}

TEST(ApplicationTest, ProcessMessagesRunsTheEventLoopOnlyOnTheToolkitThreadWhileAWindowIsShown) {
  EnsureGuiApplication();
  TApplication app;
  app.SetEventLoopInterval(0);
  int fired = 0;
  app.OnProcessMessages = [&](TObject*) { ++fired; };
  // The flag is posted before any window exists, so this first call must leave it pending.
  bool handled = false;
  PostFlag(handled);
  app.ProcessMessages();
  EXPECT_FALSE(handled) << "no window is shown: nobody waits for the events";

  QWindow window;
  window.resize(40, 30);
  window.show();
  // The call made on another thread still fires the hook, so fired counts four calls in all.
  std::thread other([&app] { app.ProcessMessages(); });
  other.join();
  EXPECT_FALSE(handled) << "another thread must not run the toolkit's events";
  app.ProcessMessages();
  EXPECT_TRUE(handled);
  // With nothing pending it returns at once.
  app.ProcessMessages();
  // The count covers the first call, the call on the other thread, the call that ran the queued
  // flag and the call with nothing pending.
  EXPECT_EQ(fired, 4) << "the hook fires on every call";
  window.hide();
  QCoreApplication::processEvents();
}

TEST(ApplicationTest, ProcessMessagesRunsTheEventLoopAtMostOncePerInterval) {
  EnsureGuiApplication();
  QWindow window;
  window.resize(40, 30);
  window.show();
  TApplication app;
  int fired = 0;
  app.OnProcessMessages = [&](TObject*) { ++fired; };
  // The first call after the interval is set runs the loop at once, and calls within the interval
  // skip it. The 101 calls made here therefore fire the hook 101 times but run the loop once.
  app.SetEventLoopInterval(60 * 60 * 1000);  // an hour: no second run within this test
  bool first = false;
  PostFlag(first);
  app.ProcessMessages();
  EXPECT_TRUE(first) << "the first call after setting the interval runs the loop";
  bool second = false;
  PostFlag(second);
  for (int i = 0; i < 100; ++i) app.ProcessMessages();
  EXPECT_FALSE(second) << "within the interval the loop does not run again";
  EXPECT_EQ(fired, 101);
  app.SetEventLoopInterval(0);
  app.ProcessMessages();
  EXPECT_TRUE(second) << "without an interval every call runs the loop";
  EXPECT_EQ(app.EventLoopInterval(), 0);
  window.hide();
  QCoreApplication::processEvents();
}

TEST(ApplicationTest, TheEventLoopIntervalIsFifteenMillisecondsAndNeverNegative) {
  TApplication app;
  EXPECT_EQ(app.EventLoopInterval(), 15);
  // A negative interval is clamped to 0.
  app.SetEventLoopInterval(-5);
  EXPECT_EQ(app.EventLoopInterval(), 0);
}

TEST(ApplicationTest, ExeNameIsTheRunningTestProgram) {
  std::string exe = Application->ExeName();
  EXPECT_TRUE(fs::path(exe).is_absolute()) << exe;
  // This depends on the test binary being named test_platform.
  EXPECT_EQ(fs::path(exe).filename(), "test_platform");
  EXPECT_TRUE(fs::exists(exe));
}

TEST(ApplicationTest, TitleDefaultsToTheProgramNameUntilSet) {
  TApplication app;
  // Until set, the title is the program file name, the same name that ExeName ends in.
  EXPECT_EQ(app.Title(), "test_platform");
  app.SetTitle("Vellum Demo \xA9");
  EXPECT_EQ(app.Title(), "Vellum Demo \xA9");
}

TEST(ApplicationTest, TerminateIsRemembered) {
  TApplication app;
  EXPECT_FALSE(app.Terminated());
  app.Terminate();
  EXPECT_TRUE(app.Terminated());
  app.Run();  // returns at once once terminated
}

// HandleException looks at the exception currently being handled. A full stop is added to a
// message that lacks one, while "Not a number!" is kept as it is. EAbort shows nothing and a
// non-exception throw shows "Unknown exception.", so five throws give four dialogs.
TEST(ApplicationTest, HandleExceptionShowsErrorsButNotTheSilentAbort) {
  TScriptedDialogService dialogs;
  TApplication app;
  auto handle = [&](auto&& raise) {
    try {
      raise();
    } catch (...) {
      app.HandleException(&app);
    }
  };
  handle([] { throw Exception("Disk full"); });
  handle([] { throw EAbort(); });
  handle([] { throw std::runtime_error("bad value"); });
  handle([] { throw EConvertError("Not a number!"); });
  handle([] { throw 42; });
  // Called outside any catch block there is no current exception, and nothing is shown.
  app.HandleException(&app);  // outside a handler: nothing to show
  ASSERT_EQ(dialogs.Count(dkShowError), 4);
  EXPECT_EQ(dialogs.Calls()[0].Text, "Disk full.");
  EXPECT_EQ(dialogs.Calls()[1].Text, "bad value.");
  EXPECT_EQ(dialogs.Calls()[2].Text, "Not a number!");
  EXPECT_EQ(dialogs.Calls()[3].Text, "Unknown exception.");
}

TEST(ApplicationTest, OnExceptionReplacesTheDisplay) {
  TScriptedDialogService dialogs;
  TApplication app;
  std::string seen;
  TObject* sender = nullptr;
  // With OnException set, the handler receives the sender and the exception, and no dialog is
  // recorded.
  app.OnException = [&](TObject* Sender, Exception& E) {
    sender = Sender;
    seen = E.Message();
  };
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) {
    app.HandleException(Screen);
  }
  EXPECT_EQ(seen, "'x' is not a valid integer value");
  EXPECT_EQ(sender, Screen);
  EXPECT_TRUE(dialogs.Calls().empty());
}
