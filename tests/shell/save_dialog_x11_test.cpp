// The save dialog on a private Xvfb server with a window manager (openbox): the user maximises the
// open/save form by a double click on its title bar and closes it with Esc; the dialog keeps the
// state and the rectangle the form goes back to, and the next run opens the form maximised, from
// where the title bar restores it to that rectangle's size. A name the default extension makes a
// folder's, typed with Enter, opens that folder rather than closing the form with it. A name ending
// in "/" that names no folder is refused in a box, and the folder shown, removed meanwhile, gives
// way to its parent, where the name typed next is saved. Screenshots are kept next to the test
// program (save-dialog-*.png).

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/TestDriver.h"
#include "shell/RzShellDialog.h"
#include "shell/RzShellList.h"
#include "shell/ShellClasses.h"
#include "tests/platform/controls/X11Peer.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/shellns/ShellTestSupport.h"

using namespace Rz;

namespace {

constexpr auto kPatience = std::chrono::seconds(30);

class SaveDialogX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    if (!TXvfb::WindowManagerInstalled()) GTEST_SKIP() << "openbox is not installed";
    for (const char* tool : {"xdotool", "import", "identify"})
      if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
    FHome = std::make_unique<TFixtureHome>();
    ASSERT_EQ(StartX11WindowSystem(FServer, true), "");
    FPeer = std::make_unique<TX11Peer>();
    ASSERT_TRUE(FPeer->Connected());
    FApplication = std::make_unique<TApplication>(nullptr);
    RegisterShellClasses();
    ResetDialogScript();
  }
  void TearDown() override {
    ResetDialogScript();
    FApplication.reset();
    SetWindowSystem(CreateHeadlessWindowSystem());
    FPeer.reset();
    FServer.Stop();
    FHome.reset();
  }

  // The form on the server inside the window manager's frame, and the form knowing where: only then
  // does a click aimed from the form's own coordinates land where the user sees its controls.
  bool Placed(TForm* Form) {
    const TX11Peer::TWindowId id = Form->NativeWindow()->NativeId();
    return FPeer->Viewable(id) && FPeer->Frame(id) != id && FPeer->Longs(id, "_NET_FRAME_EXTENTS").size() == 4 &&
           Form->ClientToScreen(TPoint(0, 0)) == FPeer->ScreenRect(id).TopLeft();
  }
  bool Framed(TForm* Form) {
    return ServeUntil([&] { return Placed(Form); }, kPatience);
  }
  bool StatedMaximised(TForm* Form) {
    const std::vector<std::string> states = FPeer->AtomNames(Form->NativeWindow()->NativeId(), "_NET_WM_STATE");
    return std::count_if(states.begin(), states.end(), [](const std::string& state) {
             return state == "_NET_WM_STATE_MAXIMIZED_VERT" || state == "_NET_WM_STATE_MAXIMIZED_HORZ";
           }) == 2;
  }
  // A double click on the middle of the form's title bar, as the user toggles the maximised state.
  void DoubleClickTitleBar(TForm* Form) {
    const TX11Peer::TWindowId id = Form->NativeWindow()->NativeId();
    const TRect frame = FPeer->ScreenRect(FPeer->Frame(id)), own = FPeer->ScreenRect(id);
    const int x = frame.Left + frame.Width() / 2, y = (frame.Top + own.Top) / 2;
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat 2 --delay 80 1");
  }
  static std::string Describe(TForm* Form) {
    std::ostringstream text;
    text << Form->Left() << "," << Form->Top() << " " << Form->Width() << "x" << Form->Height() << " state "
         << int(Form->WindowState());
    return text.str();
  }

  std::unique_ptr<TFixtureHome> FHome;
  TXvfb FServer;
  std::unique_ptr<TX11Peer> FPeer;
  std::unique_ptr<TApplication> FApplication;
};

TEST_F(SaveDialogX11, MaximisedThroughTheWindowManagerTheFormOpensMaximisedTheNextTime) {
  TRzSaveDialog dialog(nullptr);
  dialog.SetName(u"RzSaveDialog1");
  dialog.SetDefaultExt(u"jpg");
  dialog.SetFilter(u"jpg(*.jpg)|*.jpg");
  dialog.SetInitialDir(UTF8ToString(FHome->Path()));
  // Should a run not end, the test fails rather than hangs.
  TTimer watchdog(nullptr);
  watchdog.SetInterval(120'000);
  watchdog.OnTimer = [&](TObject*) {
    ADD_FAILURE() << "the dialog did not close";
    if (dialog.Form() != nullptr) dialog.Form()->SetModalResult(mrAbort);
  };

  TRect shownAt;
  QueueDialogStep([&](TForm* Form) {
    if (!Framed(Form)) {
      ADD_FAILURE() << "the form was not shown";
      Form->SetModalResult(mrAbort);
      return;
    }
    shownAt = Form->BoundsRect();
    DoubleClickTitleBar(Form);
    EXPECT_TRUE(ServeUntil([&] { return Form->WindowState() == wsMaximized && StatedMaximised(Form); }, kPatience))
        << Describe(Form);
    EXPECT_TRUE(ServeUntil([&] { return Form->Width() > shownAt.Width(); }, kPatience)) << Describe(Form);
    KeepScreenshot("-window root", "save-dialog-maximised.png");
    Shell("xdotool key Escape");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FormWindowState(), wsMaximized);
  EXPECT_EQ(Bounds(dialog.FormLeft(), dialog.FormTop(), dialog.FormWidth(), dialog.FormHeight()), shownAt)
      << "the rectangle the form goes back to, not the screen it filled";

  TRect maximised, kept, restored;
  QueueDialogStep([&](TForm* Form) {
    if (!Framed(Form)) {
      ADD_FAILURE() << "the form was not shown again";
      Form->SetModalResult(mrAbort);
      return;
    }
    EXPECT_TRUE(ServeUntil([&] { return StatedMaximised(Form) && Form->Width() > shownAt.Width(); }, kPatience))
        << Describe(Form);
    maximised = FPeer->ScreenRect(FPeer->Frame(Form->NativeWindow()->NativeId()));
    kept = Form->RestoredBounds();
    KeepScreenshot("-window root", "save-dialog-reopened.png");
    DoubleClickTitleBar(Form);
    EXPECT_TRUE(ServeUntil([&] { return Form->WindowState() == wsNormal && Form->BoundsRect() == kept; }, kPatience))
        << "restored: " << Describe(Form);
    restored = Form->BoundsRect();
    KeepScreenshot("-window root", "save-dialog-restored.png");
    Shell("xdotool key Escape");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(maximised, Screen->WorkAreaRect()) << "the frame covers the work area";
  // The stored size; placed by the form's Position (the screen's centre) as it was the first time.
  EXPECT_EQ(restored.Width(), shownAt.Width());
  EXPECT_EQ(restored.Height(), shownAt.Height());
  EXPECT_EQ(restored, kept);
  EXPECT_EQ(dialog.FormWindowState(), wsNormal);
}

TEST_F(SaveDialogX11, ANameTheExtensionMakesAFoldersOpensThatFolder) {
  FHome->MakeFolder("chart.jpg");
  TRzSaveDialog dialog(nullptr);
  dialog.SetDefaultExt(u"jpg");  // as "save as" has it
  dialog.SetFilter(u"jpg(*.jpg)|*.jpg");
  dialog.SetInitialDir(UTF8ToString(FHome->Path()));
  const String folder = UTF8ToString(FHome->Path() + "/chart.jpg");
  // The name typed into the edit, and Enter; what OK does with it is seen once the form's loop has
  // run its close query, by the timer below.
  QueueDialogStep([&](TForm* Form) {
    if (!Framed(Form)) {
      ADD_FAILURE() << "the form was not shown";
      Form->SetModalResult(mrAbort);
      return;
    }
    TControl* edit = TTestDriver::Find<TControl>(Form, u"edtFileName");
    const TPoint at = edit->ClientToScreen(TPoint(edit->Width() / 2, edit->Height() / 2));
    Shell("xdotool mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1");
    EXPECT_TRUE(ServeUntil([&] { return Form->ActiveControl() == edit; }, kPatience));
    Shell("xdotool type chart");
    Shell("xdotool key Return");
  });
  bool opened = false;
  TTimer watch(nullptr);
  watch.SetInterval(100);
  watch.OnTimer = [&](TObject*) {
    TForm* form = dialog.Form();
    if (form == nullptr || TTestDriver::Find<TRzShellList>(form, u"ShellList")->Folder()->PathName() != folder) return;
    watch.SetEnabled(false);
    opened = true;
    KeepScreenshot("-window root", "save-dialog-folder-opened.png");
    Shell("xdotool key Escape");
  };
  TTimer watchdog(nullptr);
  watchdog.SetInterval(120'000);
  watchdog.OnTimer = [&](TObject*) {
    ADD_FAILURE() << "the folder did not open";
    if (dialog.Form() != nullptr) dialog.Form()->SetModalResult(mrAbort);
  };
  EXPECT_FALSE(dialog.Execute()) << "closed with " << UTF8Encode(dialog.FileName());
  EXPECT_TRUE(opened);
  EXPECT_EQ(dialog.Files()->Count(), 0);
}

// The user types "nodir/" where no such folder is: a box says so and the form stays. Then another
// program removes the folder the form shows: the form moves to its parent, and "chart" typed there
// is saved there.
TEST_F(SaveDialogX11, ANameNoFolderTakesIsRefusedAndARemovedFolderGivesWayToItsParent) {
  ResetMessageBoxScript();
  FHome->MakeFolder("pics");
  TRzSaveDialog dialog(nullptr);
  dialog.SetDefaultExt(u"jpg");
  dialog.SetFilter(u"jpg(*.jpg)|*.jpg");
  dialog.SetInitialDir(UTF8ToString(FHome->Path() + "/pics"));
  const String home = UTF8ToString(FHome->Path());
  const auto typeIntoEdit = [](TForm* Form, const std::string& Keys) {
    TControl* edit = TTestDriver::Find<TControl>(Form, u"edtFileName");
    const TPoint at = edit->ClientToScreen(TPoint(edit->Width() / 2, edit->Height() / 2));
    Shell("xdotool mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1 key ctrl+a");
    Shell("xdotool type '" + Keys + "'");
    Shell("xdotool key Return");
  };
  QueueDialogStep([&](TForm* Form) {
    if (!Framed(Form)) {
      ADD_FAILURE() << "the form was not shown";
      Form->SetModalResult(mrAbort);
      return;
    }
    typeIntoEdit(Form, "nodir/");
  });
  // What follows the Enter is watched from a timer, since the box runs a loop of its own.
  enum { awaitingBox, awaitingParent, done } stage = awaitingBox;
  TTimer watch(nullptr);
  watch.SetInterval(100);
  watch.OnTimer = [&](TObject*) {
    TForm* form = dialog.Form();
    if (form == nullptr) return;
    TForm* box = nullptr;
    for (Integer i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Name() == u"MessageBox" && Screen->Forms(i)->Visible()) box = Screen->Forms(i);
    if (stage == awaitingBox) {
      if (box == nullptr || !Placed(box)) return;
      KeepScreenshot("-window root", "save-dialog-no-folder.png");
      TControl* ok = TTestDriver::Find<TControl>(box, u"Button1");
      const TPoint at = ok->ClientToScreen(TPoint(ok->Width() / 2, ok->Height() / 2));
      Shell("xdotool mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1");
      stage = awaitingParent;
      std::filesystem::remove_all(FHome->Path() + "/pics");
      return;
    }
    if (stage == awaitingParent && box == nullptr &&
        TTestDriver::Find<TRzShellList>(form, u"ShellList")->Folder()->PathName() == home) {
      stage = done;
      watch.SetEnabled(false);
      KeepScreenshot("-window root", "save-dialog-folder-removed.png");
      typeIntoEdit(form, "chart");
    }
  };
  TTimer watchdog(nullptr);
  watchdog.SetInterval(120'000);
  watchdog.OnTimer = [&](TObject*) {
    watchdog.SetEnabled(false);
    // A box still up runs its own loop inside the form's: it goes first, or the form cannot close.
    bool boxUp = false;
    for (Integer i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Name() == u"MessageBox" && Screen->Forms(i)->Visible()) {
        boxUp = true;
        Screen->Forms(i)->SetModalResult(mrAbort);
      }
    ADD_FAILURE() << "the walk stopped at stage " << int(stage) << (boxUp ? " with the box still up" : "");
    if (dialog.Form() != nullptr) dialog.Form()->SetModalResult(mrAbort);
  };
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(stage, done);
  EXPECT_EQ(dialog.FileName(), home + u"/chart.jpg");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].Text.find(u"nodir/"), String::npos) << UTF8Encode(ShownMessageBoxes()[0].Text);
}

}  // namespace
