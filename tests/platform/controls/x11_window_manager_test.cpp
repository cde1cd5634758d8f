// Forms on a private Xvfb server, with a window manager (openbox) and without one: a form's Left
// and Top place its frame, with the title bar on the screen; a modal form is kept above the form
// it belongs to, which ignores the user's close requests while the modal form runs, and the
// modal form has the keyboard, also after a click on the form it disabled.

#include <algorithm>
#include <memory>
#include <sstream>

#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/ControlDump.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Edit.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/WindowSystem.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/controls/X11Peer.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

class X11WindowManagerTest : public ::testing::TestWithParam<bool> {
protected:
  bool WindowManager() const { return GetParam(); }

  void SetUp() override {
    if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    if (WindowManager() && !TXvfb::WindowManagerInstalled()) GTEST_SKIP() << "openbox is not installed";
    ASSERT_EQ(StartX11WindowSystem(FServer, WindowManager()), "");
    FPeer = std::make_unique<TX11Peer>();
    ASSERT_TRUE(FPeer->Connected());
    FApplication = std::make_unique<TApplication>(nullptr);
  }
  void TearDown() override {
    FApplication.reset();  // its forms go while their windows' system is still there
    SetWindowSystem(CreateHeadlessWindowSystem());
    FPeer.reset();
    FServer.Stop();
  }

  static TX11Peer::TWindowId IdOf(TCustomForm& form) { return form.NativeWindow()->NativeId(); }

  // Shown on the server, inside the window manager's frame when one runs.
  bool Mapped(TCustomForm& form) {
    return ServeUntil([&] {
      const TX11Peer::TWindowId id = IdOf(form);
      return FPeer->Viewable(id) && (!WindowManager() || FPeer->Frame(id) != id);
    }, kPatience);
  }

  // The left and top widths of the frame around the window, as the window manager states them.
  TPoint FrameWidths(TX11Peer::TWindowId id) {
    const std::vector<long> extents = FPeer->Longs(id, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    return extents.size() == 4 ? TPoint(Integer(extents[0]), Integer(extents[2])) : TPoint(0, 0);
  }

  TXvfb FServer;
  std::unique_ptr<TX11Peer> FPeer;
  std::unique_ptr<TApplication> FApplication;
};

TEST_P(X11WindowManagerTest, LeftAndTopPlaceTheFormsFrame) {
  TForm form(nullptr);
  form.SetName(u"PlacedForm");
  form.SetCaption(u"Placed");
  form.SetBounds(10, 10, 300, 200);
  form.Show();
  ASSERT_TRUE(Mapped(form));
  const TX11Peer::TWindowId id = IdOf(form);
  std::ostringstream seen;
  // The frame's top-left at the place, the window inside the frame, and the form reading the
  // frame's place as its Left and Top, its client area where the window shows it.
  const auto placedAt = [&](TPoint place) {
    const TRect frame = FPeer->ScreenRect(FPeer->Frame(id)), own = FPeer->ScreenRect(id);
    const TPoint widths = FrameWidths(id);
    seen.str("");
    seen << "frame at " << frame.Left << "," << frame.Top << ", window at " << own.Left << "," << own.Top
         << ", Left/Top " << form.Left() << "," << form.Top();
    return frame.TopLeft() == place && own.TopLeft() == TPoint(place.X + widths.X, place.Y + widths.Y) &&
           TPoint(form.Left(), form.Top()) == place && form.ClientToScreen(TPoint(0, 0)) == own.TopLeft();
  };
  EXPECT_TRUE(ServeUntil([&] { return placedAt(TPoint(10, 10)); }, kPatience)) << seen.str();
  if (WindowManager()) {
    EXPECT_GT(FrameWidths(id).Y, 0) << "the window manager put no title bar above the window";
  }

  // The user moves it (a drag of the title bar): Left and Top follow the frame.
  FPeer->MoveFrame(id, TPoint(200, 150));
  EXPECT_TRUE(ServeUntil([&] { return placedAt(TPoint(200, 150)); }, kPatience)) << seen.str();

  // The program moves it: the frame goes where Left and Top say.
  form.SetBounds(60, 70, 300, 200);
  EXPECT_TRUE(ServeUntil([&] { return placedAt(TPoint(60, 70)); }, kPatience)) << seen.str();
}

// The control dump that end-to-end tests aim their clicks by lists a form only once it is on the
// screen, framed and placed: a click aimed by a form the window manager has not placed yet lands
// beside it.
TEST_P(X11WindowManagerTest, TheControlDumpListsAFormOnceItIsOnTheScreenWhereItIs) {
  TForm form(nullptr);
  form.SetName(u"DumpedForm");
  form.SetBounds(40, 30, 300, 200);
  form.Show();
  EXPECT_EQ(ControlDumpText().find("DumpedForm"), std::string::npos) << "listed before it was mapped";
  // The server maps and frames the window before the program hears of it: the dump that first
  // lists the form, whenever the program gets to it, is the one that must have its place right.
  std::string dumped;
  ASSERT_TRUE(ServeUntil([&] {
    dumped = ControlDumpText();
    return dumped.find("\"name\":\"DumpedForm\"") != std::string::npos;
  }, kPatience)) << "the form was never listed";
  ASSERT_TRUE(Mapped(form));
  const TX11Peer::TWindowId id = IdOf(form);
  const TRect frame = FPeer->ScreenRect(FPeer->Frame(id));
  EXPECT_NE(dumped.find("\"name\":\"DumpedForm\",\"class\":\"TForm\",\"parent\":\"\",\"text\":\"\",\"left\":" +
                        std::to_string(frame.Left) + ",\"top\":" + std::to_string(frame.Top)),
            std::string::npos)
      << "the frame is at " << frame.Left << "," << frame.Top << "; the dump says\n" << dumped;
}

TEST_P(X11WindowManagerTest, AModalFormStaysAboveItsOwnerWhichIgnoresTheUsersCloseRequests) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetName(u"MainForm");
  main->SetBounds(100, 100, 400, 300);
  main->Show();
  ASSERT_TRUE(Mapped(*main));
  int mainCloses = 0;
  main->OnClose = [&](TObject*, TCloseAction&) { ++mainCloses; };
  const TX11Peer::TWindowId owner = IdOf(*main);

  TForm dialog(nullptr);
  dialog.SetName(u"ModalForm");
  dialog.SetBorderStyle(bsDialog);
  dialog.SetBounds(150, 150, 200, 100);
  // Should the modal form not end, the test fails rather than hangs.
  TTimer watchdog(nullptr);
  watchdog.SetInterval(60'000);
  watchdog.OnTimer = [&](TObject*) {
    ADD_FAILURE() << "the modal form did not end";
    dialog.SetModalResult(mrAbort);
  };
  TTestDriver::Schedule([&] {
    if (!Mapped(dialog)) {
      ADD_FAILURE() << "the modal form was not shown";
      dialog.SetModalResult(mrAbort);
      return;
    }
    const TX11Peer::TWindowId modal = IdOf(dialog);
    EXPECT_EQ(FPeer->Long(modal, "WM_TRANSIENT_FOR"), long(owner));
    EXPECT_TRUE(FPeer->StackedAbove(modal, owner));
    // The owner brought forward: by the window manager at a user's request, else by the program.
    // The modal form takes the activation back.
    if (WindowManager()) {
      FPeer->Activate(owner);
      EXPECT_TRUE(ServeUntil([&] { return FPeer->Long(FPeer->Root(), "_NET_ACTIVE_WINDOW") == long(modal); }, kPatience));
    } else {
      main->NativeWindow()->Activate();
    }
    EXPECT_TRUE(ServeUntil([&] { return FPeer->StackedAbove(modal, owner); }, kPatience))
        << "the owner covers its modal form";

    // The owner's close request comes first and is ignored; the modal form's ends the loop.
    FPeer->RequestClose(owner);
    FPeer->RequestClose(modal);
  });
  EXPECT_EQ(mrCancel, dialog.ShowModal());
  EXPECT_EQ(0, mainCloses);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(main->Visible());

  // Enabled again, the owner takes the same request: closing the main form ends the program.
  FPeer->RequestClose(owner);
  EXPECT_TRUE(ServeUntil([&] { return Application->Terminated(); }, kPatience));
  EXPECT_EQ(1, mainCloses);
}

// Typed text reaches the modal form's edit when it shows and after a click on the form it
// disabled (the second click of the double click that opened it lands there too), whichever
// window the window manager focuses for the click.
TEST_P(X11WindowManagerTest, AModalFormHasTheKeyboardAndAClickOnTheFormItDisabledGivesItBack) {
  if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetName(u"MainForm");
  main->SetBounds(100, 100, 400, 300);
  main->Show();
  ASSERT_TRUE(Mapped(*main));

  TForm dialog(nullptr);
  dialog.SetName(u"ModalForm");
  dialog.SetBorderStyle(bsDialog);
  dialog.SetBounds(300, 150, 200, 100);
  auto* edit = new TEdit(&dialog);
  edit->SetParent(&dialog);
  TTimer watchdog(nullptr);
  watchdog.SetInterval(60'000);
  watchdog.OnTimer = [&](TObject*) {
    ADD_FAILURE() << "the modal form did not end";
    dialog.SetModalResult(mrAbort);
  };
  auto typed = [&](const String& text) { return ServeUntil([&] { return edit->Text() == text; }, kPatience); };
  TTestDriver::Schedule([&] {
    if (!Mapped(dialog)) {
      ADD_FAILURE() << "the modal form was not shown";
      dialog.SetModalResult(mrAbort);
      return;
    }
    Shell("xdotool type --delay 40 ab");
    EXPECT_TRUE(typed(u"ab")) << "typed into the shown modal form: " << UTF8Encode(edit->Text());
    Shell("xdotool mousemove 150 250 click 1 sleep 0.3 type --delay 40 cd");
    EXPECT_TRUE(typed(u"abcd")) << "typed after a click on the disabled form: " << UTF8Encode(edit->Text());
    Shell("xdotool type --delay 40 ef");
    EXPECT_TRUE(typed(u"abcdef")) << "typed later: " << UTF8Encode(edit->Text());
    dialog.SetModalResult(mrOk);
  });
  EXPECT_EQ(mrOk, dialog.ShowModal());
}

// A form asked to show maximised covers the work area (its frame does, when a window manager
// frames it) and goes back to its own rectangle; the user's maximise through the window manager is
// read back; minimised, the form leaves the screen until it is restored.
TEST_P(X11WindowManagerTest, MaximisedAndMinimisedFormsAndTheUsersMaximise) {
  TForm form(nullptr);
  form.SetName(u"StateForm");
  form.SetBounds(60, 50, 300, 200);
  form.SetWindowState(wsMaximized);
  form.Show();
  ASSERT_TRUE(Mapped(form));
  const TX11Peer::TWindowId id = IdOf(form);
  const TRect restored(60, 50, 360, 250), workArea = Screen->WorkAreaRect();
  std::ostringstream seen;
  const auto maximised = [&] {
    const TRect frame = FPeer->ScreenRect(FPeer->Frame(id)), own = FPeer->ScreenRect(id);
    const std::vector<std::string> states = FPeer->AtomNames(id, "_NET_WM_STATE");
    const auto stated = [&](const char* name) { return std::find(states.begin(), states.end(), name) != states.end(); };
    seen.str("");
    seen << "frame " << frame.Left << "," << frame.Top << " " << frame.Width() << "x" << frame.Height() << ", form "
         << form.Left() << "," << form.Top() << " " << form.Width() << "x" << form.Height() << ", state "
         << int(form.WindowState());
    return form.WindowState() == wsMaximized && frame == workArea && form.Width() == own.Width() &&
           form.Height() == own.Height() && form.ClientToScreen(TPoint(0, 0)) == own.TopLeft() &&
           (!WindowManager() || (stated("_NET_WM_STATE_MAXIMIZED_VERT") && stated("_NET_WM_STATE_MAXIMIZED_HORZ")));
  };
  const auto normal = [&] {
    const TRect frame = FPeer->ScreenRect(FPeer->Frame(id));
    seen.str("");
    seen << "frame at " << frame.Left << "," << frame.Top << ", form " << form.Left() << "," << form.Top() << " "
         << form.Width() << "x" << form.Height() << ", state " << int(form.WindowState());
    return form.WindowState() == wsNormal && FPeer->Viewable(id) && form.BoundsRect() == restored &&
           frame.TopLeft() == restored.TopLeft() && FPeer->ScreenRect(id).Width() == restored.Width();
  };
  EXPECT_TRUE(ServeUntil(maximised, kPatience)) << seen.str();
  EXPECT_EQ(form.RestoredBounds(), restored);

  form.SetWindowState(wsNormal);
  EXPECT_TRUE(ServeUntil(normal, kPatience)) << seen.str();

  if (WindowManager()) {
    FPeer->SetMaximized(id, true);
    EXPECT_TRUE(ServeUntil(maximised, kPatience)) << "the user's maximise: " << seen.str();
    EXPECT_EQ(form.RestoredBounds(), restored);
  }

  // Minimised, the form leaves the screen; restored, it comes back. The program may ask before it
  // has heard the window manager's answer to its last request (it waits for the screen alone): a
  // restore before it has heard of the minimise, from the user's maximise and from normal; and a
  // minimise before it has heard of the focus the restore brought, which, heard late, must not
  // bring the form back.
  const auto minimise = [&](bool heard) {
    form.SetWindowState(wsMinimized);
    const auto offScreen = [&] { return !FPeer->Viewable(id); };
    EXPECT_TRUE(heard ? ServeUntil(offScreen, kPatience) : WaitUntil(offScreen, kPatience)) << "still on the screen";
    if (WindowManager()) {
      EXPECT_TRUE(WaitUntil([&] { return FPeer->Long(id, "WM_STATE") == 3; }, kPatience)) << "not iconic";
    }
    EXPECT_EQ(form.WindowState(), wsMinimized);
  };
  const auto restore = [&](bool heard) {
    form.SetWindowState(wsNormal);
    if (heard) {
      EXPECT_TRUE(ServeUntil(normal, kPatience)) << "restored: " << seen.str();
      return;
    }
    EXPECT_TRUE(WaitUntil([&] {
      return FPeer->Viewable(id) &&
             (!WindowManager() || FPeer->Long(FPeer->Root(), "_NET_ACTIVE_WINDOW") == long(id));
    }, kPatience)) << "not restored, or not given the focus";
  };
  minimise(false);
  restore(true);
  minimise(false);
  restore(false);
  minimise(true);
  if (WindowManager()) {
    // Once the window manager has answered a later request, it has handled all the program asked.
    // The request neither moves nor resizes the window (kept above others, then not), so the
    // restore that follows still finds the form's own rectangle.
    const auto keptAbove = [&](bool above) {
      FPeer->SetState(id, "_NET_WM_STATE_ABOVE", above);
      return WaitUntil([&] {
        const std::vector<std::string> states = FPeer->AtomNames(id, "_NET_WM_STATE");
        return (std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE") != states.end()) == above;
      }, kPatience);
    };
    EXPECT_TRUE(keptAbove(true)) << "the window manager did not answer";
    EXPECT_FALSE(FPeer->Viewable(id)) << "the focus heard late brought the minimised form back";
    EXPECT_TRUE(keptAbove(false)) << "the window manager did not answer";
  }
  restore(true);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, X11WindowManagerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

}  // namespace
