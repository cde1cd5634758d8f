// A form's window state on the headless window system, which changes a window's state at once as
// a window manager would: a form asked to show maximised fills the work area inside its frame and
// keeps the rectangle it goes back to; a state the window manager gives the form is read back; a
// minimised form keeps its rectangle and is off the screen.

#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/classes/Filer.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"

namespace {

// A frame with a 4-pixel edge and a 24-pixel title bar, a panel taking the screen's last 34 rows.
constexpr TPoint kFrame(4, 24);
const TRect kWorkArea(0, 0, 1280, 990);
// The maximised frame covers the work area; the form's rectangle is its frame's.
const TRect kMaximisedWindow(4, 24, 1276, 986);
const TRect kMaximisedForm(0, 0, 1272, 962);

class FormWindowState : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) FApplication = std::make_unique<TApplication>(nullptr);
    HeadlessWindowSystem()->SetScreenSize(1280, 1024);
    HeadlessWindowSystem()->SetWorkArea(kWorkArea);
    HeadlessWindowSystem()->SetFrameOffset(kFrame);
    Form = std::make_unique<TForm>(nullptr);
    Form->SetName(u"StateForm");
    Form->SetBounds(100, 80, 400, 300);
  }
  void TearDown() override {
    Form.reset();
    HeadlessWindowSystem()->SetFrameOffset(TPoint(0, 0));
  }
  THeadlessNativeWindow* Window() const { return static_cast<THeadlessNativeWindow*>(Form->NativeWindow()); }

  std::unique_ptr<TApplication> FApplication;
  std::unique_ptr<TForm> Form;
};

TEST_F(FormWindowState, AFormAskedToShowMaximisedFillsTheWorkAreaAndGoesBackToItsOwnRectangle) {
  Form->SetWindowState(wsMaximized);
  EXPECT_EQ(Form->BoundsRect(), TRect(100, 80, 500, 380)) << "nothing changes before it shows";
  Form->Show();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->State(), nwsMaximized);
  EXPECT_EQ(Window()->Bounds(), kMaximisedWindow);
  EXPECT_EQ(Form->BoundsRect(), kMaximisedForm);
  EXPECT_EQ(Form->ClientWidth(), kMaximisedWindow.Width()) << "the back buffer and the client area follow";
  EXPECT_EQ(Form->RestoredBounds(), TRect(100, 80, 500, 380));

  Form->SetWindowState(wsNormal);
  EXPECT_EQ(Window()->State(), nwsNormal);
  EXPECT_EQ(Form->BoundsRect(), TRect(100, 80, 500, 380));
  EXPECT_EQ(Window()->Bounds(), Bounds(104, 104, 400, 300));
  EXPECT_EQ(Form->RestoredBounds(), Form->BoundsRect());
}

TEST_F(FormWindowState, TheStatesTheWindowManagerGivesAreReadBackAndTheRestoredRectangleKept) {
  Form->Show();
  ASSERT_EQ(Window()->State(), nwsNormal);
  const TRect restored(100, 80, 500, 380);

  // The user's maximise button.
  Window()->SetState(nwsMaximized);
  EXPECT_EQ(Form->WindowState(), wsMaximized);
  EXPECT_EQ(Form->BoundsRect(), kMaximisedForm);
  EXPECT_EQ(Form->RestoredBounds(), restored);

  // Minimised from there: the form keeps its rectangle, the screen no longer shows it.
  const TPoint inside(300, 250);  // in the restored window and the maximised one
  ASSERT_EQ(HeadlessWindowSystem()->WindowAt(inside), Window());
  Window()->SetState(nwsMinimized);
  EXPECT_EQ(Form->WindowState(), wsMinimized);
  EXPECT_EQ(Form->BoundsRect(), kMaximisedForm);
  EXPECT_EQ(Form->RestoredBounds(), restored);
  EXPECT_EQ(HeadlessWindowSystem()->WindowAt(inside), nullptr);
  EXPECT_TRUE(Form->Visible()) << "minimised is not hidden";

  // Restored: back where it was before the maximise.
  Window()->SetState(nwsNormal);
  EXPECT_EQ(Form->WindowState(), wsNormal);
  EXPECT_EQ(Form->BoundsRect(), restored);
  EXPECT_EQ(HeadlessWindowSystem()->WindowAt(inside), Window());
}

TEST_F(FormWindowState, AFormFileAsksForTheStateAndAHiddenFormMovedWhileMaximisedReturnsThere) {
  TForm loaded(nullptr);
  ReadComponentText(&loaded, u"object LoadedForm: TForm\n  Left = 30\n  Top = 40\n  Width = 320\n"
                             u"  Height = 200\n  WindowState = wsMaximized\nend\n");
  EXPECT_EQ(loaded.WindowState(), wsMaximized);
  // Placed again before it shows (a dialog centred on the screen): that is where it goes back to.
  loaded.SetBounds(480, 412, 320, 200);
  loaded.Show();
  EXPECT_EQ(loaded.BoundsRect(), kMaximisedForm);
  loaded.SetWindowState(wsNormal);
  EXPECT_EQ(loaded.BoundsRect(), Bounds(480, 412, 320, 200));
}

}  // namespace
