// The cursor stack: nested operations show the busy cursor and give back the one they found,
// on the screen's application-wide cursor.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "reportsystem/VXCursor.h"
#include "widgets/WidgetApplication.h"

using namespace pagepress;

namespace {

// The cursor Qt shows over every window, or ArrowCursor when none is set.
Qt::CursorShape ShownCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

class CursorTest : public testing::Test {
protected:
  static void SetUpTestSuite() { MakeWidgetApplication(); }
  void TearDown() override {
    while (VXCursor->Depth() > 0) VXCursor->PopCursor();
    Screen->SetCursor(crDefault);
  }
};

TEST_F(CursorTest, NestedBusyCursorsGiveBackWhatTheyFound) {
  Screen->SetCursor(crCross);
  VXCursor->Busy();
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
  VXCursor->PushCursor(crHandPoint);
  EXPECT_EQ(ShownCursor(), Qt::PointingHandCursor);

  VXCursor->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
  VXCursor->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crCross);
  EXPECT_EQ(ShownCursor(), Qt::CrossCursor);
}

TEST_F(CursorTest, PopWithAnEmptyStackLeavesTheCursor) {
  Screen->SetCursor(crIBeam);
  ASSERT_EQ(VXCursor->Depth(), 0);
  VXCursor->PopCursor();
  EXPECT_EQ(Screen->Cursor(), crIBeam);
  EXPECT_EQ(ShownCursor(), Qt::IBeamCursor);
}

}  // namespace
