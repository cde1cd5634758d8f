/*
 * Checks how the application creates its forms, picks the main one, runs until that form closes
 * and reports exceptions that escape a message handler. The form's events are connected by name:
 * the class registers its methods, and the registered form text refers to them. Each test gets a
 * new application object, while the window system and the registrations are set up once for the
 * suite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"

namespace {

// Declared early so that the global reference exists before the class body, where FormCreate
// compares it with this.
class TMainWindow;
TMainWindow* MainWindow = nullptr;

// The program's way: a form class with a text whose OnCreate handler uses the global reference.
class TMainWindow : public TForm {
  PUBLISHED_CLASS(TMainWindow)
public:
  explicit TMainWindow(TComponent* AOwner) : TForm(AOwner) {}
  void FormCreate(TObject*) {
    referenceSetInCreate = MainWindow == this;
    mainFormInCreate = Application->MainForm();
  }
  // Runs while the form is still a TMainWindow: its own members are there to be read.
  void FormDestroy(TObject*) {
    if (destroyLog) *destroyLog += "destroyed with " + std::to_string(readings.size()) + " readings";
  }
  bool referenceSetInCreate = false;
  // Starts as a value that is not null, so a null found later proves that FormCreate ran and saw
  // no main form.
  TForm* mainFormInCreate = this;
  std::vector<double> readings{1.5, 2.5};
  // Null means nothing is recorded. A string set here has to outlive the form, which writes to it
  // while being destroyed.
  std::string* destroyLog = nullptr;
};

// The method names must match those in the registered form text, which looks the handlers up by
// them.
const TClassInfo& TMainWindow::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TMainWindow, TForm>(u"TMainWindow")
          .Method(u"FormCreate", &TMainWindow::FormCreate)
          .Method(u"FormDestroy", &TMainWindow::FormDestroy)
          .Build();
  return info;
}

// Counts the WM_CANCELMODE messages and passes them on, so the normal handling still takes place.
class TCapturer : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  int cancels = 0;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_CANCELMODE) ++cancels;
    TCustomControl::Dispatch(Message);
  }
};

class ApplicationFormsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    SetWindowSystem(CreateHeadlessWindowSystem());
    RegisterClasses<TMainWindow>();
    RegisterFormText(u"TMainWindow", u"object MainWindow: TMainWindow\n  Caption = 'Main'\n  OnCreate = FormCreate\n  OnDestroy = FormDestroy\nend\n");
  }
  void SetUp() override {
    app = std::make_unique<TApplication>(nullptr);
    ResetMessageBoxScript();
  }
  void TearDown() override {
    SetExceptionReport(nullptr);
    app.reset();
    // The forms belong to the application and went with it, so the global reference would dangle
    // into the next test.
    MainWindow = nullptr;
    ResetMessageBoxScript();
  }
  std::unique_ptr<TApplication> app;
};

TEST_F(ApplicationFormsTest, TheFirstFormCreatedIsTheMainForm) {
  ASSERT_EQ(app.get(), Application);
  app->CreateForm(MainWindow);
  ASSERT_NE(nullptr, MainWindow);
  EXPECT_TRUE(MainWindow->referenceSetInCreate);  // the reference is there for OnCreate
  EXPECT_EQ(nullptr, MainWindow->mainFormInCreate);  // MainForm is set once creation is done
  EXPECT_EQ(MainWindow, app->MainForm());
  EXPECT_EQ(u"Main", MainWindow->Caption());
  TForm* second = nullptr;
  app->CreateForm(second);
  EXPECT_EQ(MainWindow, app->MainForm());
  EXPECT_EQ(app.get(), second->Owner());
}

TEST_F(ApplicationFormsTest, FormsHearOnDestroyWhileStillWhole) {
  std::string log;
  app->CreateForm(MainWindow);
  MainWindow->destroyLog = &log;
  // Destroys the form through its owner while the log is still in scope.
  app.reset();
  EXPECT_EQ("destroyed with 2 readings", log);
}

TEST_F(ApplicationFormsTest, RunShowsTheMainFormAndClosingItEndsTheProgram) {
  app->CreateForm(MainWindow);
  bool shownInRun = false;
  HWND helper = AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_USER) return;
    shownInRun = MainWindow->Visible();
    MainWindow->Close();
  });
  // Posted before Run, so it is handled inside the loop, when the form must already be visible.
  // Closing the form there is also what lets Run return.
  PostMessage(helper, WM_USER, 0, 0);
  app->Run();
  DeallocateHWnd(helper);
  EXPECT_TRUE(shownInRun);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(ApplicationFormsTest, ExceptionsInTheLoopAreShownInABox) {
  app->Initialize();
  app->SetTitle(u"Gauge");
  TForm form(nullptr);
  auto* capturer = new TCapturer(&form);
  capturer->SetParent(&form);
  form.Show();
  // Gives the mouse to the control, so that the message box has a capture to cancel.
  SetCapture(capturer->Handle());
  HWND thrower = AllocateHWnd([](TMessage& m) {
    if (m.Msg == WM_USER) throw EConvertError(u"'x' is not a valid integer value");
    if (m.Msg == WM_USER + 1) Abort();
  });
  // The silent one goes first: the single box that follows shows that the loop also carried on
  // after it.
  PostMessage(thrower, WM_USER + 1, 0, 0);  // EAbort: silent
  PostMessage(thrower, WM_USER, 0, 0);
  app->ProcessMessages();
  DeallocateHWnd(thrower);
  ASSERT_EQ(1u, ShownMessageBoxes().size());
  // The report adds the closing full stop, which the thrown message lacks.
  EXPECT_EQ(u"'x' is not a valid integer value.", ShownMessageBoxes()[0].Text);
  EXPECT_EQ(u"Gauge", ShownMessageBoxes()[0].Caption);
  EXPECT_EQ(UINT(MB_OK | MB_ICONERROR), ShownMessageBoxes()[0].Flags);
  // The mouse was let go before the box came up.
  EXPECT_EQ(1, capturer->cancels);
}

}  // namespace
