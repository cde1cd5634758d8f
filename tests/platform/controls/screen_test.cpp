/*
 * Checks the global Screen object against a headless window system: its geometry, fonts, cursors
 * and list of forms. The tests set a state on one side, through HeadlessWindowSystem or through
 * Screen and forms, and read the result on the other. The window system is installed once for the
 * whole suite and shared by its tests, so a screen size set in one test stays in place.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  // The cursor override is global, so it is cleared here even when a test stops early.
  void TearDown() override { Screen->SetCursor(crDefault); }
};

TEST_F(ScreenTest, GeometryComesFromTheWindowSystem) {
  HeadlessWindowSystem()->SetScreenSize(1024, 768);
  EXPECT_EQ(1024, Screen->Width());
  EXPECT_EQ(768, Screen->Height());
  EXPECT_EQ(TRect(0, 0, 1024, 768), Screen->DesktopRect());
  EXPECT_EQ(TRect(0, 0, 1024, 768), Screen->WorkAreaRect());
  EXPECT_EQ(96, Screen->PixelsPerInch());
  ASSERT_EQ(1, Screen->MonitorCount());
  EXPECT_TRUE(Screen->Monitors(0)->Primary());
  EXPECT_EQ(1024, Screen->Monitors(0)->Width());
  // With one monitor the only valid index is 0.
  EXPECT_THROW(Screen->Monitors(1), EListError);
}

TEST_F(ScreenTest, FontsAreTheInstalledFamiliesSorted) {
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 0);
  EXPECT_GE(fonts->IndexOf(u"Liberation Sans"), 0);
  for (Integer i = 1; i < fonts->Count(); ++i) EXPECT_LE(fonts->Strings(i - 1), fonts->Strings(i));
}

TEST_F(ScreenTest, ACursorOverrideWinsOverEveryControl) {
  TForm form(nullptr);
  form.SetCursor(crIBeam);
  form.Show();
  ASSERT_TRUE(ControlHooks().ScreenCursor);
  WindowSystem().SetCursorPos(TPoint(form.Left() + 20, form.Top() + 20));
  // Shown at once (a busy cursor must not wait for the mouse to move), and given back after.
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(crHourGlass, ControlHooks().ScreenCursor());
  EXPECT_EQ(crHourGlass, HeadlessWindowSystem()->CurrentCursor());
  Screen->SetCursor(crDefault);
  EXPECT_EQ(crDefault, ControlHooks().ScreenCursor());
  EXPECT_EQ(crIBeam, HeadlessWindowSystem()->CurrentCursor());
}

TEST_F(ScreenTest, CustomCursorsAreRegisteredWithTheWindowSystem) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  Screen->SetCursors(5, image, TPoint(3, 4));
  // Drops the test's own reference before the registration is checked.
  cairo_surface_destroy(image);
  const auto& cursors = HeadlessWindowSystem()->RegisteredCursors();
  ASSERT_EQ(1u, cursors.count(5));
  EXPECT_EQ(TPoint(3, 4), cursors.at(5).Hotspot);
}

TEST_F(ScreenTest, FormsAreListedMostRecentlyActiveFirst) {
  // Counts are compared with this baseline, so forms that already exist do not matter.
  const Integer before = Screen->FormCount();
  {
    TForm a(nullptr), b(nullptr);
    EXPECT_EQ(before + 2, Screen->FormCount());
    a.Show();
    b.Show();
    EXPECT_EQ(&b, Screen->ActiveForm());
    EXPECT_EQ(&b, Screen->Forms(0));
    EXPECT_EQ(&a, Screen->Forms(1));
    // Focusing a moves it back to the front of the list, ahead of b, which was shown later.
    a.SetFocus();
    EXPECT_EQ(&a, Screen->ActiveForm());
    EXPECT_EQ(&a, Screen->Forms(0));
  }
  // Both forms were destroyed at the end of the block, which took them off the list and left no
  // active form.
  EXPECT_EQ(before, Screen->FormCount());
  EXPECT_EQ(nullptr, Screen->ActiveForm());
}

}  // namespace
