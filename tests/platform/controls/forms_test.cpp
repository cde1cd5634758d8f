/*
 * Checks how forms behave on the headless window system: reading from form text, placement, the
 * native window behind a form, event order, closing, sizing by an edge and the search for a parent
 * form. Tests act through the form's own methods, through messages or through TTestDriver, then
 * compare the form with its native window or with a log its handlers wrote. The window system,
 * Application, Screen and the registered form texts are shared, so the fixture sets the screen and
 * frame before a test and unregisters the text after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/Menus.h"
#include "platform/controls/TestDriver.h"

namespace {

// A form class with a form text, as the program's forms are made.
class TSettingsForm : public TForm {
  PUBLISHED_CLASS(TSettingsForm)
public:
  explicit TSettingsForm(TComponent* AOwner) : TForm(AOwner) {}
  void FormCreate(TObject*) {
    // The whole text has been read when OnCreate runs.
    createdWithButton = FindComponent(u"OkButton") != nullptr;
    createdCaption = Caption();
    ++creates;
  }
  // Stays 0 for a form made without a text, since it is the text that connects OnCreate to
  // FormCreate.
  int creates = 0;
  bool createdWithButton = false;
  String createdCaption;
};

// Publishing FormCreate under its name is what lets the line OnCreate = FormCreate in the text
// find the method. The static local is built at the first call and shared by later ones.
const TClassInfo& TSettingsForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TSettingsForm, TForm>(u"TSettingsForm")
                                     .Method(u"FormCreate", &TSettingsForm::FormCreate)
                                     .Build();
  return info;
}

// The order is deliberate: CancelButton comes before OkButton although its TabOrder is higher, and
// Menu names a component that is defined further down. Reading must therefore apply tab orders and
// references independently of where they stand.
constexpr std::u16string_view SettingsText = uR"(object SettingsForm: TSettingsForm
  Left = 10
  Top = 20
  BorderStyle = bsDialog
  Caption = 'Settings'
  ClientHeight = 150
  ClientWidth = 300
  KeyPreview = True
  Menu = MainMenu
  Position = poDesigned
  OnCreate = FormCreate
  object CancelButton: TButton
    Left = 200
    Top = 110
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 1
  end
  object MainMenu: TMainMenu
  end
  object OkButton: TButton
    Left = 110
    Top = 110
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
)";

class FormsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    SetWindowSystem(CreateHeadlessWindowSystem());
    RegisterClasses<TButton, TMainMenu, TSettingsForm>();
  }
  void SetUp() override {
    // An Application that already exists is used as it is. Otherwise the fixture owns one, and as
    // googletest builds a new fixture object for each test, it goes when the test ends.
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    // The window system is installed once for the whole suite, so these values are set again
    // before a test. One test changes the frame offset and could stop at an ASSERT halfway.
    HeadlessWindowSystem()->SetScreenSize(1280, 1024);
    HeadlessWindowSystem()->SetFrameOffset(TPoint(0, 0));
  }
  void TearDown() override { UnregisterFormText(u"TSettingsForm"); }

  // Finds the window by name among those showing, and gives null for a hidden form. Forms looked
  // up this way need distinct names, or the first window that matches is returned.
  static THeadlessNativeWindow* NativeOf(const TCustomForm* form) {
    for (THeadlessNativeWindow* w : HeadlessWindowSystem()->Windows())
      if (w->Name() == form->Name() && w->Showing()) return w;
    return nullptr;
  }
  std::unique_ptr<TApplication> ownApplication;
};

TEST_F(FormsTest, AFormIsReadFromItsTextThenCreated) {
  RegisterFormText(u"TSettingsForm", SettingsText);
  std::unique_ptr<TSettingsForm> form(TCustomForm::Create<TSettingsForm>(nullptr));
  EXPECT_EQ(1, form->creates);
  EXPECT_TRUE(form->createdWithButton);
  EXPECT_EQ(u"Settings", form->createdCaption);
  EXPECT_EQ(TFormBorderStyle(bsDialog), form->BorderStyle());
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(300, form->ClientWidth());
  EXPECT_EQ(150, form->ClientHeight());
  auto* ok = dynamic_cast<TButton*>(form->FindComponent(u"OkButton"));
  auto* cancel = dynamic_cast<TButton*>(form->FindComponent(u"CancelButton"));
  ASSERT_TRUE(ok && cancel);
  // Tab order from the text, whatever order the controls were listed in.
  EXPECT_EQ(0, ok->TabOrder());
  EXPECT_EQ(1, cancel->TabOrder());
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(mrCancel, cancel->ModalResult());
  EXPECT_FALSE(form->Visible());
  EXPECT_NE(nullptr, form->Menu());
  EXPECT_EQ(form->FindComponent(u"MainMenu"), form->Menu());

  // Without a registered text the form starts empty.
  UnregisterFormText(u"TSettingsForm");
  // With no text there is nothing to connect OnCreate, add controls or change the border, so the
  // class's own defaults show.
  std::unique_ptr<TSettingsForm> bare(TCustomForm::Create<TSettingsForm>(nullptr));
  EXPECT_EQ(0, bare->creates);
  EXPECT_EQ(0, bare->ControlCount());
  EXPECT_EQ(TFormBorderStyle(bsSizeable), bare->BorderStyle());
}

// A control's action and popup menu are references to components of the form, set wherever the
// control and the components stand in the text and written back by name.
TEST_F(FormsTest, ControlsTakeTheirActionAndPopupMenuFromTheFormText) {
  RegisterClasses<TActionList, TAction, TPopupMenu, TMenuItem, TPanel>();
  std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadComponentText(form.get(), uR"(object MainForm: TForm
  object Panel: TPanel
    PopupMenu = PanelMenu
    object SaveButton: TButton
      Action = SaveAction
      PopupMenu = PanelMenu
    end
  end
  object PanelMenu: TPopupMenu
    object ClearItem: TMenuItem
      Caption = 'Clear'
    end
  end
  object Actions: TActionList
    object SaveAction: TAction
      Caption = '&Save'
      Hint = 'Save the test'
    end
  end
end
)");
  // Takes any root so that the form first read and the one read back from written text meet the
  // same checks. An ASSERT that fails in here leaves the lambda, not the test.
  const auto check = [](TComponent* root) {
    auto* panel = dynamic_cast<TPanel*>(root->FindComponent(u"Panel"));
    auto* button = dynamic_cast<TButton*>(root->FindComponent(u"SaveButton"));
    TComponent* menu = root->FindComponent(u"PanelMenu");
    ASSERT_TRUE(panel && button && menu);
    EXPECT_EQ(panel->PopupMenu(), menu);
    EXPECT_EQ(button->PopupMenu(), menu);
    EXPECT_EQ(button->Action(), root->FindComponent(u"SaveAction"));
    EXPECT_EQ(button->Caption(), u"&Save");  // taken from the action
    EXPECT_EQ(button->Hint(), u"Save the test");
  };
  check(form.get());
  const String text = ComponentToText(form.get());
  EXPECT_NE(text.find(u"Action = SaveAction"), String::npos);
  EXPECT_NE(text.find(u"PopupMenu = PanelMenu"), String::npos);
  std::unique_ptr<TForm> again(new TForm(nullptr));
  ReadComponentText(again.get(), text);
  check(again.get());
  // A freed menu leaves no reference behind.
  delete again->FindComponent(u"PanelMenu");
  EXPECT_EQ(dynamic_cast<TControl*>(again->FindComponent(u"Panel"))->PopupMenu(), nullptr);
}

TEST_F(FormsTest, PositionPlacesTheFormWhenFirstShown) {
  TForm main(nullptr);
  main.SetBounds(100, 100, 400, 300);
  main.Show();
  struct Case {
    TPosition position;
    TComponent* owner;
    TPoint expected;
  };
  // The expected points come from a 200 by 100 form: centred on the screen it is at (540, 462),
  // and centred on main, which is 400 by 300 at (100, 100), it is at (200, 200). Its designed
  // place, (7, 9), differs from both.
  const Case cases[] = {
      {poDesigned, nullptr, {7, 9}},
      {poScreenCenter, nullptr, {(1280 - 200) / 2, (1024 - 100) / 2}},
      {poDesktopCenter, nullptr, {(1280 - 200) / 2, (1024 - 100) / 2}},
      {poOwnerFormCenter, &main, {100 + (400 - 200) / 2, 100 + (300 - 100) / 2}},
  };
  for (const Case& c : cases) {
    TForm form(c.owner);
    form.SetBounds(7, 9, 200, 100);
    form.SetPosition(c.position);
    form.Show();
    EXPECT_EQ(c.expected, TPoint(form.Left(), form.Top())) << c.position;
    // Only the first showing places it: a form the user moved stays where it is.
    form.Hide();
    form.SetBounds(1, 2, 200, 100);
    form.Show();
    EXPECT_EQ(TPoint(1, 2), TPoint(form.Left(), form.Top())) << c.position;
  }
}

TEST_F(FormsTest, NativeWindowFollowsBorderStyleFormStyleCaptionAndOwner) {
  TForm owner(nullptr);
  owner.SetName(u"OwnerForm");
  owner.SetCaption(u"Owner");
  owner.Show();
  THeadlessNativeWindow* ownerWindow = NativeOf(&owner);
  ASSERT_NE(nullptr, ownerWindow);
  EXPECT_EQ(nwkTopLevel, ownerWindow->Kind());
  EXPECT_EQ(nbSizeable, ownerWindow->Border());
  EXPECT_EQ(u"Owner", ownerWindow->Title());
  owner.SetCaption(u"Renamed");
  EXPECT_EQ(u"Renamed", ownerWindow->Title());

  // Owned by a form that is already showing, so there is a native window for Owner() to return.
  // Border and form style are set before Show and must be there when the window first appears.
  TForm tool(&owner);
  tool.SetName(u"ToolForm");
  tool.SetBorderStyle(bsToolWindow);
  tool.SetFormStyle(fsStayOnTop);
  tool.Show();
  THeadlessNativeWindow* toolWindow = NativeOf(&tool);
  ASSERT_NE(nullptr, toolWindow);
  EXPECT_EQ(nwkDialog, toolWindow->Kind());
  EXPECT_EQ(ownerWindow, toolWindow->Owner());
  EXPECT_EQ(nbToolWindow, toolWindow->Border());
  EXPECT_TRUE(toolWindow->StayOnTop());

  TForm plain(nullptr);
  plain.SetName(u"PlainForm");
  plain.SetBorderStyle(bsNone);
  plain.Show();
  ASSERT_NE(nullptr, NativeOf(&plain));
  EXPECT_EQ(nbNone, NativeOf(&plain)->Border());
}

TEST_F(FormsTest, LeftAndTopPlaceTheWindowManagersFrameAroundTheWindow) {
  // A frame with a 4-pixel left edge and a 24-pixel title bar, and none at all.
  for (const TPoint frame : {TPoint(4, 24), TPoint(0, 0)}) {
    SCOPED_TRACE(frame.Y);
    HeadlessWindowSystem()->SetFrameOffset(frame);
    TForm form(nullptr);
    form.SetName(u"FramedForm");
    form.SetBounds(10, 10, 300, 200);
    TPoint pressed(-1, -1);
    form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) { pressed = TPoint(X, Y); };
    form.Show();
    THeadlessNativeWindow* window = NativeOf(&form);
    ASSERT_NE(nullptr, window);
    // Left and Top are the frame's corner while the native bounds start inside it: with a frame of
    // (4, 24), a form at (10, 10) has its window at (14, 34).
    EXPECT_EQ(Bounds(10 + frame.X, 10 + frame.Y, 300, 200), window->Bounds());
    EXPECT_EQ(TPoint(10, 10), TPoint(form.Left(), form.Top()));
    EXPECT_EQ(TPoint(10 + frame.X, 10 + frame.Y), form.ClientToScreen(TPoint(0, 0)));
    // A click lands where the window shows the point.
    TTestDriver::Click(&form, 5, 7);
    EXPECT_EQ(TPoint(5, 7), pressed);

    // The window manager moved the window: Left and Top follow its frame.
    window->Deliver(WM_MOVE, 0, MakeLParam(100 + frame.X, 120 + frame.Y));
    EXPECT_EQ(TPoint(100, 120), TPoint(form.Left(), form.Top()));
    EXPECT_EQ(Bounds(100 + frame.X, 120 + frame.Y, 300, 200), window->Bounds());
    form.SetBounds(50, 60, 320, 240);
    EXPECT_EQ(Bounds(50 + frame.X, 60 + frame.Y, 320, 240), window->Bounds());
  }
}

TEST_F(FormsTest, ShowHideAndActivationEvents) {
  // Declared before the forms and so destroyed after them: their handlers hold a reference to it
  // and may still run while the forms go.
  std::vector<std::string> log;
  TForm a(nullptr), b(nullptr);
  auto track = [&log](TForm& f, const std::string& name) {
    // The name is captured by value because the handler outlives the call to track, and the
    // parameter does not.
    f.OnShow = [&log, name](TObject*) { log.push_back(name + " show"); };
    f.OnHide = [&log, name](TObject*) { log.push_back(name + " hide"); };
    f.OnActivate = [&log, name](TObject*) { log.push_back(name + " activate"); };
    f.OnDeactivate = [&log, name](TObject*) { log.push_back(name + " deactivate"); };
  };
  track(a, "a");
  track(b, "b");
  a.Show();
  b.Show();
  b.Hide();
  // Hiding b deactivates it before its hide event. Just the first seven entries are compared, so
  // what follows the hide is left open here; min keeps the end iterator inside a log that came out
  // shorter.
  EXPECT_EQ((std::vector<std::string>{"a show", "a activate", "b show", "a deactivate", "b activate", "b deactivate",
                                      "b hide"}),
            std::vector<std::string>(log.begin(), log.begin() + std::min<std::size_t>(log.size(), 7)));
  EXPECT_EQ(&a, Screen->CustomForms(0) == &b ? Screen->CustomForms(1) : Screen->CustomForms(0));
  // Visible set directly shows and activates the form just the same.
  log.clear();
  b.SetVisible(true);
  // That a is deactivated again shows it had become the active form once b was hidden.
  EXPECT_EQ((std::vector<std::string>{"b show", "a deactivate", "b activate"}), log);
  EXPECT_EQ(&b, Screen->ActiveForm());
}

TEST_F(FormsTest, CloseAsksThenActsOnTheAction) {
  struct Case {
    bool canClose;
    TCloseAction action;
    bool visibleAfter;
    bool freed;
  };
  // A refused query keeps the form open whatever the action says. Minimising leaves Visible true
  // and changes the window state instead.
  const Case cases[] = {
      {false, caHide, true, false},
      {true, caNone, true, false},
      {true, caHide, false, false},
      {true, caMinimize, true, false},
      {true, caFree, false, true},
  };
  for (const Case& c : cases) {
    // Allocated with new because caFree makes the form delete itself, which an object on the stack
    // could not survive. In the other cases the test deletes it below.
    auto* form = new TForm(nullptr);
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    std::vector<std::string> log;
    form->OnCloseQuery = [&](TObject*, bool& CanClose) {
      log.push_back("query");
      CanClose = c.canClose;
    };
    form->OnClose = [&](TObject*, TCloseAction& Action) {
      // Logs the action as it arrives, before it is replaced, which pins caHide as the default.
      log.push_back(Action == caHide ? "close(caHide)" : "close");
      Action = c.action;
    };
    form->Show();
    form->Close();
    EXPECT_EQ(c.canClose ? std::vector<std::string>({"query", "close(caHide)"}) : std::vector<std::string>({"query"}), log);
    // Freeing waits for the messages already queued.
    EXPECT_FALSE(destroyed);
    Application->ProcessMessages();
    EXPECT_EQ(c.freed, destroyed) << int(c.action);
    // After caFree the pointer is dangling, so the form is looked at and deleted in the other
    // cases alone.
    if (!c.freed) {
      EXPECT_EQ(c.visibleAfter, form->Visible()) << int(c.action);
      if (c.action == caMinimize) {
        EXPECT_EQ(wsMinimized, form->WindowState());
      }
      delete form;
    }
  }
}

TEST_F(FormsTest, ReleaseFromTheFormsOwnButtonIsSafe) {
  auto* form = new TForm(nullptr);
  auto* button = new TButton(form);
  button->SetParent(form);
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  button->OnClick = [form](TObject*) { form->Release(); };
  form->Show();
  // The click handler runs inside a method of the button, which the form owns. Destroying the form
  // there would free the button while its code is still running, so Release has to wait for
  // ProcessMessages.
  button->Perform(BM_CLICK);
  EXPECT_FALSE(destroyed);
  Application->ProcessMessages();
  EXPECT_TRUE(destroyed);
  // Posting to a form that is gone is harmless.
  Application->ProcessMessages();
}

TEST_F(FormsTest, WindowCloseRequestClosesTheForm) {
  TForm form(nullptr);
  form.Show();
  bool closed = false;
  // Leaves the action at its default, caHide, so the form ends up hidden and not freed, as a form
  // on the stack requires.
  form.OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  form.Perform(WM_CLOSE);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(form.Visible());
}

TEST_F(FormsTest, APressOnASizingBorderSizesTheFormFromThatEdge) {
  // Rectangles are left, top, right, bottom, starting from (100, 100, 500, 400). An edge takes
  // just the part of the movement along its own axis: HTLEFT moves left to 120 and ignores the 10
  // downwards, while a corner takes both.
  const struct {
    LRESULT hit;
    TRect after;  // the form's bounds once the pointer moved by (20, 10)
  } cases[] = {
      {HTLEFT, {120, 100, 500, 400}},       {HTRIGHT, {100, 100, 520, 400}},
      {HTTOP, {100, 110, 500, 400}},        {HTBOTTOM, {100, 100, 500, 410}},
      {HTTOPLEFT, {120, 110, 500, 400}},    {HTTOPRIGHT, {100, 110, 520, 400}},
      {HTBOTTOMLEFT, {120, 100, 500, 410}}, {HTBOTTOMRIGHT, {100, 100, 520, 410}},
      {HTCAPTION, {100, 100, 500, 400}},  // not a sizing border
  };
  for (const auto& c : cases) {
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    form.Show();
    const TPoint from(200, 200), to(220, 210);
    // This message carries screen coordinates, while MouseMove and MouseUp take client ones. For
    // HTLEFT the target (220, 210) is (120, 110) in the client area before the move and (100, 110)
    // after it, because the form's origin has shifted.
    form.Perform(WM_NCLBUTTONDOWN, static_cast<WPARAM>(c.hit), MakeLParam(from.X, from.Y));
    const TPoint move = form.ScreenToClient(to);
    TTestDriver::MouseMove(&form, move.X, move.Y, {ssLeft});
    const TPoint release = form.ScreenToClient(to);  // the form may have moved with an edge
    TTestDriver::MouseUp(&form, release.X, release.Y);
    EXPECT_EQ(form.BoundsRect(), c.after) << c.hit;
  }
}

TEST_F(FormsTest, GetParentFormFindsTheTopOrTheNearestForm) {
  TForm outer(nullptr);
  auto* inner = new TForm(&outer);
  inner->SetParent(&outer);
  // Owner and parent differ on purpose: the button is owned by outer but sits in inner. Finding
  // inner shows that the search follows parents, and loose, which has no parent, gives null.
  auto* button = new TButton(&outer);
  button->SetParent(inner);
  EXPECT_EQ(&outer, GetParentForm(button));
  EXPECT_EQ(inner, GetParentForm(button, false));
  TButton loose(nullptr);
  EXPECT_EQ(nullptr, GetParentForm(&loose));
}

}  // namespace
