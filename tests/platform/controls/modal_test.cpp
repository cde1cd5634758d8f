#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/Edit.h"

namespace {

// A window that runs a queued step when its message arrives: how the tests act while a modal
// loop is running (as a user or a worker thread would).
class TPoster {
public:
  TPoster() : FWindow(AllocateHWnd([this](TMessage& m) { Run(m); })) {}
  ~TPoster() { DeallocateHWnd(FWindow); }
  void Post(std::function<void()> step) {
    FSteps.push_back(std::move(step));
    PostMessage(FWindow, WM_USER, FSteps.size() - 1, 0);
  }

private:
  void Run(TMessage& m) {
    if (m.Msg == WM_USER) FSteps.at(m.WParam)();
  }
  HWND FWindow;
  std::vector<std::function<void()>> FSteps;
};

class ModalTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
  }
  static TButton* AddButton(TForm* form, TModalResult result) {
    auto* b = new TButton(form);
    b->SetParent(form);
    b->SetModalResult(result);
    return b;
  }
  std::unique_ptr<TApplication> ownApplication;
  TPoster poster;
};

TEST_F(ModalTest, AButtonsModalResultEndsTheLoop) {
  TForm form(nullptr);
  TButton* ok = AddButton(&form, mrOk);
  poster.Post([&] {
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.FormState().Contains(fsModal));
    ok->Perform(BM_CLICK);
  });
  EXPECT_EQ(mrOk, form.ShowModal());
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.FormState().Contains(fsModal));
  // A second showing starts from mrNone again.
  TButton* no = AddButton(&form, mrNo);
  poster.Post([&] { no->Perform(BM_CLICK); });
  EXPECT_EQ(mrNo, form.ShowModal());
}

TEST_F(ModalTest, TimersAndPostedMessagesKeepRunningUnderAModalForm) {
  TForm form(nullptr);
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) form.SetModalResult(mrAbort);
  };
  bool posted = false;
  poster.Post([&] { posted = true; });
  EXPECT_EQ(mrAbort, form.ShowModal());
  EXPECT_TRUE(posted);
  EXPECT_EQ(3, ticks);
}

TEST_F(ModalTest, NestedModalFormsReturnInnermostFirst) {
  TForm outer(nullptr), inner(nullptr);
  std::vector<std::string> log;
  poster.Post([&] {
    poster.Post([&] {
      EXPECT_FALSE(outer.Enabled());  // the outer form waits while the inner one runs
      inner.SetModalResult(mrYes);
    });
    log.push_back("inner " + std::to_string(inner.ShowModal()));
    EXPECT_TRUE(outer.Enabled());
    outer.SetModalResult(mrRetry);
  });
  log.push_back("outer " + std::to_string(outer.ShowModal()));
  EXPECT_EQ((std::vector<std::string>{"inner 6", "outer 4"}), log);
}

TEST_F(ModalTest, OtherFormsAreDisabledWhileAModalFormRuns) {
  TForm main(nullptr), hiddenForm(nullptr), alreadyDisabled(nullptr), dialog(nullptr);
  main.Show();
  alreadyDisabled.Show();
  alreadyDisabled.SetEnabled(false);
  poster.Post([&] {
    EXPECT_FALSE(main.Enabled());
    EXPECT_TRUE(dialog.Enabled());
    dialog.SetModalResult(mrOk);
  });
  dialog.ShowModal();
  EXPECT_TRUE(main.Enabled());
  EXPECT_TRUE(hiddenForm.Enabled());
  EXPECT_FALSE(alreadyDisabled.Enabled());  // it was disabled before and stays so
}

TEST_F(ModalTest, TheUsersCloseRequestToAFormDisabledUnderAModalFormIsIgnored) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->Show();
  int mainCloses = 0;
  main->OnClose = [&](TObject*, TCloseAction&) { ++mainCloses; };
  auto closeButton = [](TForm* form) { static_cast<THeadlessNativeWindow*>(form->NativeWindow())->Deliver(WM_CLOSE, 0, 0); };
  TForm dialog(nullptr);
  poster.Post([&] {
    closeButton(main);
    EXPECT_EQ(0, mainCloses);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(dialog.Visible());
    closeButton(&dialog);
  });
  EXPECT_EQ(mrCancel, dialog.ShowModal());
  EXPECT_FALSE(Application->Terminated());
  // Enabled again, the main form takes the request, and closing it ends the program.
  closeButton(main);
  EXPECT_EQ(1, mainCloses);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ModalTest, AModalFormIsOwnedByTheFormActiveWhenItIsShownAndKeptAboveIt) {
  TForm main(nullptr), dialog(nullptr);
  main.Show();
  dialog.Show();  // its window is made unowned, then shown modally
  dialog.Hide();
  auto windows = [] { return HeadlessWindowSystem()->Windows(); };
  poster.Post([&] {
    EXPECT_EQ(main.NativeWindow(), dialog.NativeWindow()->Owner());
    main.NativeWindow()->Activate();  // the owner brought forward stays below its dialog
    EXPECT_EQ(dialog.NativeWindow(), windows().back());
    dialog.SetModalResult(mrOk);
  });
  dialog.ShowModal();
  dialog.Show();  // shown plainly, it belongs to nobody
  EXPECT_EQ(nullptr, dialog.NativeWindow()->Owner());
  dialog.Hide();

  // A form shown modally from a form it owns: neither is kept above itself through the other.
  TForm tool(&main);
  tool.Show();
  main.Hide();
  poster.Post([&] {
    EXPECT_EQ(main.NativeWindow(), tool.NativeWindow()->Owner());
    EXPECT_EQ(nullptr, main.NativeWindow()->Owner());
    main.NativeWindow()->Activate();
    main.SetModalResult(mrOk);
  });
  main.ShowModal();
}

TEST_F(ModalTest, AModalFormKeepsTheKeyboardWhenAFormItDisabledIsActivated) {
  TForm main(nullptr), dialog(nullptr);
  main.Show();
  auto* edit = new TEdit(&dialog);
  edit->SetParent(&dialog);
  poster.Post([&] {
    EXPECT_TRUE(edit->Focused()) << "the modal form did not take the focus when shown";
    // A click on the main form, and the window system activates it: the modal form takes the
    // activation back, with the focus where it was.
    main.NativeWindow()->Activate();
    EXPECT_EQ(dialog.Handle(), GetActiveWindow());
    EXPECT_TRUE(edit->Focused());
    // Keys the window system sent the main form meanwhile are the modal form's.
    static_cast<THeadlessNativeWindow*>(main.NativeWindow())->Deliver(WM_CHAR, 'x', 0);
    EXPECT_EQ(u"x", edit->Text());
    dialog.SetModalResult(mrOk);
  });
  dialog.ShowModal();
  // The modal form gone, the main form takes activation and keys again.
  main.NativeWindow()->Activate();
  EXPECT_EQ(main.Handle(), GetActiveWindow());
}

TEST_F(ModalTest, AWindowOutlivingItsOwnerBelongsToNobody) {
  TForm dialog(nullptr);
  auto* owner = new TForm(nullptr);
  owner->Show();
  poster.Post([&] { dialog.SetModalResult(mrOk); });
  dialog.ShowModal();
  ASSERT_EQ(owner->NativeWindow(), dialog.NativeWindow()->Owner());
  delete owner;
  EXPECT_EQ(nullptr, dialog.NativeWindow()->Owner());
}

TEST_F(ModalTest, CloseQueryCanRefuseAndTheLoopGoesOn) {
  TForm form(nullptr);
  int queries = 0;
  form.OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++queries > 1; };
  poster.Post([&] {
    form.SetModalResult(mrOk);  // refused: the form stays up with mrNone
    poster.Post([&] {
      EXPECT_EQ(mrNone, form.ModalResult());
      EXPECT_TRUE(form.Visible());
      form.Close();  // a modal form's Close asks for mrCancel
    });
  });
  EXPECT_EQ(mrCancel, form.ShowModal());
  EXPECT_EQ(2, queries);
}

TEST_F(ModalTest, CaFreeReleasesTheFormAfterTheLoop) {
  auto* form = new TForm(nullptr);
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  form->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  poster.Post([&] { form->SetModalResult(mrIgnore); });
  EXPECT_EQ(mrIgnore, form->ShowModal());
  EXPECT_FALSE(destroyed);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
}

TEST_F(ModalTest, AShowingFormCannotBecomeModal) {
  TForm form(nullptr);
  form.Show();
  try {
    form.ShowModal();
    FAIL() << "a visible form ran modally";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(u"Cannot make a visible window modal", e.Message());
  }
}

TEST_F(ModalTest, TerminatingTheApplicationCancelsTheModalForm) {
  TForm form(nullptr);
  poster.Post([&] { Application->Terminate(); });
  EXPECT_EQ(mrCancel, form.ShowModal());
}

}  // namespace
