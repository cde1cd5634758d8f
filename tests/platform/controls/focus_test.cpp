/*
 * Exercises keyboard focus on a form in a headless window system: tab order, which controls can
 * take the focus, the order of enter and exit events, and where the focus goes when its control is
 * hidden, disabled, moved or freed. The fixture makes a new form for each test and fills it with
 * probes, which write their events to a shared log. A control on a hidden form cannot take the
 * focus, so tests show the form before they move it. The last two tests follow the flags that hide
 * focus and accelerator cues.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"

namespace {

// A focusable windowed control that records its focus messages in a shared log.
class TProbe : public TCustomControl {
public:
  // Parent is both owner and parent, so freeing a container also frees the probes made inside it.
  // The tab stop is switched on because the tests rely on Tab finding a probe.
  TProbe(TWinControl* Parent, const String& Name, std::vector<std::string>* Log) : TCustomControl(Parent), FLog(Log) {
    SetName(Name);
    SetParent(Parent);
    SetTabStop(true);
    SetBounds(0, 0, 40, 20);
    OnEnter = [this](TObject*) { Record("enter "); };
    OnExit = [this](TObject*) { Record("exit "); };
  }
  // WParam holds the window on the other side of the change: the one losing the focus for
  // WM_SETFOCUS, the one gaining it for WM_KILLFOCUS. If it belongs to no control, "none" is
  // logged. The message must still go on to the base class, which does the real work.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) {
      TWinControl* other = FindControl(reinterpret_cast<HWND>(Message.WParam));
      Record(std::string(Message.Msg == WM_SETFOCUS ? "setfocus " : "killfocus ") + "(" +
             (other ? UTF8Encode(other->Name()) : std::string("none")) + ") ");
    }
    TCustomControl::Dispatch(Message);
  }

private:
  void Record(const std::string& What) {
    // Probes on a second form are made without a log.
    if (FLog) FLog->push_back(What + UTF8Encode(Name()));
  }
  // Not owned. It must outlive the probe, which may still record while it is being destroyed.
  std::vector<std::string>* FLog;
};

class FocusTest : public ::testing::Test {
protected:
  // Runs once, before the first form is made, because forms need a window system to create their
  // windows.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetName(u"Form");
    form->SetBounds(0, 0, 400, 300);
  }
  // Frees the form and its probes while the log member still exists, as it is destroyed only after
  // TearDown.
  void TearDown() override { delete form; }
  // The probe belongs to its parent, or to the form if none is given, so tests do not have to
  // delete it.
  TProbe* Probe(const String& name, TWinControl* parent = nullptr) { return new TProbe(parent ? parent : form, name, &log); }
  TForm* form = nullptr;
  std::vector<std::string> log;
};

std::vector<String> Names(const std::vector<TWinControl*>& controls) {
  std::vector<String> names;
  for (TWinControl* c : controls) names.push_back(c->Name());
  return names;
}

TEST_F(FocusTest, TabOrderRenumbersWithinTheParent) {
  TProbe* a = Probe(u"A");
  TProbe* b = Probe(u"B");
  TProbe* c = Probe(u"C");
  EXPECT_EQ(std::vector<Integer>({0, 1, 2}), std::vector<Integer>({a->TabOrder(), b->TabOrder(), c->TabOrder()}));
  // C takes place 0 and pushes A to 1 and B to 2.
  c->SetTabOrder(0);
  EXPECT_EQ(std::vector<Integer>({1, 2, 0}), std::vector<Integer>({a->TabOrder(), b->TabOrder(), c->TabOrder()}));
  a->SetTabOrder(-7);  // clamped to the first place
  EXPECT_EQ(0, a->TabOrder());
  a->SetTabOrder(99);  // clamped to the last place
  EXPECT_EQ(2, a->TabOrder());
  delete c;  // the gap closes
  // The order before the deletion was C, B, A, so B drops to 0 and A to 1.
  EXPECT_EQ(std::vector<Integer>({1, 0}), std::vector<Integer>({a->TabOrder(), b->TabOrder()}));
  TProbe* d = Probe(u"D");  // a new control goes last
  EXPECT_EQ(2, d->TabOrder());
}

// Moving A to 2 leaves Box, C, A on the form, and moving Inner1 to 1 leaves Inner2, Inner1 in the
// box. A container comes just before its own children, which gives the list below.
TEST_F(FocusTest, TabOrderListIsDepthFirstInTabOrder) {
  TProbe* a = Probe(u"A");
  TProbe* box = Probe(u"Box");
  TProbe* inner1 = Probe(u"Inner1", box);
  Probe(u"Inner2", box);
  Probe(u"C");
  inner1->SetTabOrder(1);
  a->SetTabOrder(2);
  std::vector<TWinControl*> list;
  form->GetTabOrderList(list);
  EXPECT_EQ(std::vector<String>({u"Box", u"Inner2", u"Inner1", u"C", u"A"}), Names(list));
}

// Of all these probes just A and B qualify. InBlockedBox is enabled and a tab stop itself, but its
// parent is disabled. With no starting control the search begins at the first candidate going
// forward and at the last going backward.
TEST_F(FocusTest, SelectNextWrapsAndSkipsWhatCannotTakeTheFocus) {
  TProbe* a = Probe(u"A");
  TProbe* hidden = Probe(u"Hidden");
  TProbe* disabled = Probe(u"Disabled");
  TProbe* noStop = Probe(u"NoStop");
  TProbe* b = Probe(u"B");
  TProbe* box = Probe(u"Box");
  TProbe* inBlockedBox = Probe(u"InBlockedBox", box);
  hidden->SetVisible(false);
  disabled->SetEnabled(false);
  noStop->SetTabStop(false);
  box->SetTabStop(false);
  box->SetEnabled(false);
  form->Show();
  struct Case { TWinControl* from; bool forward; TWinControl* expected; };
  const Case cases[] = {
      {a, true, b}, {b, true, a},     // wraps past the end
      {a, false, b}, {b, false, a},   // and backwards past the start
      {nullptr, true, a}, {nullptr, false, b},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, form->FindNextControl(c.from, c.forward, true, false))
        << (c.from ? UTF8Encode(c.from->Name()) : "none") << (c.forward ? " forward" : " backward");
  }
  EXPECT_FALSE(inBlockedBox->CanFocus());  // a disabled parent blocks its children
  form->SelectNext(a, true, true);
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(b, form->ActiveControl());
}

TEST_F(FocusTest, FocusMovesExitUpTheOldChainThenEnterDownTheNewOne) {
  TProbe* left = Probe(u"Left");
  TProbe* leftInner = Probe(u"LeftInner", left);
  TProbe* right = Probe(u"Right");
  TProbe* rightInner = Probe(u"RightInner", right);
  form->Show();
  leftInner->SetFocus();
  // Drops the entries of the first focus change, so that the log holds the move from left to right
  // alone.
  log.clear();
  rightInner->SetFocus();
  const std::vector<std::string> expected = {
      "killfocus (RightInner) LeftInner", "exit LeftInner", "exit Left", "enter Right", "enter RightInner",
      "setfocus (LeftInner) RightInner"};
  // The focus messages name the other window; OnExit of the whole old chain before any OnEnter.
  std::vector<std::string> got;
  // Keeps the enter and exit entries, whose order is checked exactly. The two focus messages are
  // checked for presence only, so their place among the events is left open.
  for (const std::string& entry : log)
    if (entry.find("focus") == std::string::npos) got.push_back(entry);
  EXPECT_EQ(std::vector<std::string>(expected.begin() + 1, expected.end() - 1), got);
  EXPECT_NE(std::find(log.begin(), log.end(), expected.front()), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), expected.back()), log.end());
  EXPECT_TRUE(rightInner->Focused());
  EXPECT_EQ(rightInner, form->ActiveControl());
  EXPECT_EQ(rightInner, Screen->ActiveControl());
  EXPECT_EQ(form, Screen->ActiveForm());
}

TEST_F(FocusTest, AFocusChangeInsideOnExitWins) {
  TProbe* a = Probe(u"A");
  TProbe* b = Probe(u"B");
  TProbe* c = Probe(u"C");
  form->Show();
  a->SetFocus();
  // A validating exit handler that keeps the focus on its own control.
  a->OnExit = [&](TObject*) { a->SetFocus(); };
  // This runs A's exit handler, which sets the focus again from inside the change. The outer
  // change must notice that and not carry on to B.
  b->SetFocus();
  EXPECT_TRUE(a->Focused());
  EXPECT_EQ(a, form->ActiveControl());
  // Without this the handler would pull the focus back from C as well.
  a->OnExit = nullptr;
  c->SetFocus();
  EXPECT_TRUE(c->Focused());
}

TEST_F(FocusTest, CanFocusNeedsAShownFormAndAnEnabledVisibleChain) {
  // Takes the focus when the form is shown, so A is not the focused control when it is hidden
  // below.
  Probe(u"First");
  TProbe* a = Probe(u"A");
  EXPECT_FALSE(a->CanFocus());  // the form is hidden
  form->Show();
  EXPECT_TRUE(a->CanFocus());
  a->SetVisible(false);
  EXPECT_FALSE(a->CanFocus());
  try {
    form->SetActiveControl(a);
    FAIL() << "a hidden control became the active one";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(u"Cannot focus a disabled or invisible window", e.Message());
  }
  TForm other(nullptr);
  TProbe* foreign = new TProbe(&other, u"Foreign", nullptr);
  // A control on another form is refused as well, because an active control has to belong to the
  // form.
  EXPECT_THROW(form->SetActiveControl(foreign), EInvalidOperation);
}

TEST_F(FocusTest, AShownFormFocusesItsActiveControlElseTheFirstTabStop) {
  Probe(u"A");
  TProbe* b = Probe(u"B");
  form->SetActiveControl(b);  // allowed before showing: the form is being set up
  form->Show();
  EXPECT_TRUE(b->Focused());

  TForm second(nullptr);
  TProbe* first = new TProbe(&second, u"First", nullptr);
  TProbe* later = new TProbe(&second, u"Later", nullptr);
  // Later was created second but now comes first in tab order, which decides where the initial
  // focus goes.
  later->SetTabOrder(0);
  second.Show();
  EXPECT_TRUE(later->Focused());
  EXPECT_FALSE(first->Focused());
  EXPECT_EQ(&second, Screen->ActiveForm());
}

TEST_F(FocusTest, HidingTheFocusedControlsParentMovesTheActiveControlOff) {
  TProbe* box = Probe(u"Box");
  TProbe* inner = Probe(u"Inner", box);
  form->Show();
  inner->SetFocus();
  // The box is not the active control itself, but it contains it, and that is enough to clear it.
  form->DefocusControl(box, false);
  EXPECT_EQ(nullptr, form->ActiveControl());
}

TEST_F(FocusTest, FreeingTheFocusedContainerLeavesTheFormUsable) {
  TProbe* box = Probe(u"Box");
  TProbe* inner = Probe(u"Inner", box);
  TProbe* other = Probe(u"Other");
  form->Show();
  inner->SetFocus();
  delete box;  // takes the focused control with it
  // A pointer left here would refer to a freed control, and the next focus change would use it.
  EXPECT_EQ(nullptr, form->ActiveControl());
  other->SetFocus();
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(other, form->ActiveControl());
}

TEST_F(FocusTest, HidingDisablingOrTakingAwayTheFocusedControlOrItsParentStopsKeysReachingIt) {
  TForm elsewhere(nullptr);
  const struct {
    const char* Name;
    std::function<void(TProbe* Box, TProbe* Inner)> Act;
  } cases[] = {
      {"hide the control", [](TProbe*, TProbe* Inner) { Inner->Hide(); }},
      {"hide its parent", [](TProbe* Box, TProbe*) { Box->Hide(); }},
      {"disable the control", [](TProbe*, TProbe* Inner) { Inner->SetEnabled(false); }},
      {"disable its parent", [](TProbe* Box, TProbe*) { Box->SetEnabled(false); }},
      {"move it to another form", [&](TProbe*, TProbe* Inner) { Inner->SetParent(&elsewhere); }},
      {"move its parent to another form", [&](TProbe* Box, TProbe*) { Box->SetParent(&elsewhere); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TProbe* box = Probe(u"Box");
    box->SetTabStop(false);
    TProbe* inner = Probe(u"Inner", box);
    Probe(u"Other");
    form->Show();
    inner->SetFocus();
    ASSERT_TRUE(inner->Focused());
    // Taken before the action, which may destroy or recreate the window. Asking for the handle
    // afterwards could give a different one.
    HWND innerHandle = inner->Handle();
    c.Act(box, inner);
    EXPECT_NE(inner, form->ActiveControl());
    EXPECT_NE(innerHandle, GetFocus());
    // The form goes on: Tab finds a control that can take the focus.
    DeliverKeyMessage(FindControl(GetFocus()), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(u"Other", form->ActiveControl() ? form->ActiveControl()->Name() : String(u"none"));
    delete box;  // with Inner, which it owns
    // The form is shared by all the cases, so both probes have to go before the next case adds its
    // own under the same names.
    delete form->FindComponent(u"Other");
  }
}

// The cue flags belong to the form. A child passes a change request up, and the form then sends
// WM_UPDATEUISTATE down, which the box should see once.
TEST_F(FocusTest, UiStateRequestsFromAChildGoToTheFormWhichTellsEveryControl) {
  TProbe* box = Probe(u"Box");
  TProbe* inner = Probe(u"Inner", box);
  form->Show();
  EXPECT_EQ(LRESULT(UISF_HIDEFOCUS | UISF_HIDEACCEL), inner->Perform(WM_QUERYUISTATE));
  std::vector<UINT> updates;
  TWndMethod previous = box->WindowProc;
  // Counts the updates and hands each message to the former procedure, so the box goes on working
  // as before.
  box->WindowProc = [&](TMessage& M) {
    if (M.Msg == WM_UPDATEUISTATE) updates.push_back(M.Msg);
    previous(M);
  };
  // Clearing UISF_HIDEFOCUS leaves UISF_HIDEACCEL as the one flag still set.
  inner->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(UISF_HIDEACCEL, form->UIState());
  EXPECT_EQ(LRESULT(UISF_HIDEACCEL), inner->Perform(WM_QUERYUISTATE));
  EXPECT_EQ(1u, updates.size());
  // The replacement refers to the local vector, while the box lives until TearDown, so it must be
  // taken out before the vector goes.
  box->WindowProc = previous;
}

TEST_F(FocusTest, CuesAreHiddenUntilTheKeyboardIsUsed) {
  TProbe* a = Probe(u"A");
  Probe(u"B");
  form->Show();
  a->SetFocus();
  EXPECT_EQ(UISF_HIDEFOCUS | UISF_HIDEACCEL, ControlUIState(a));
  EXPECT_EQ(LRESULT(UISF_HIDEFOCUS | UISF_HIDEACCEL), form->Perform(WM_QUERYUISTATE));
  // Tab brings back the focus cue but not the accelerator cue.
  DeliverKeyMessage(a, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(UISF_HIDEACCEL, ControlUIState(a));
  // Tab has moved the focus on, so the Alt key goes to the control that is active now. A still
  // reports the change, because the state is shared through the form.
  DeliverKeyMessage(form->ActiveControl(), WM_SYSKEYDOWN, VK_MENU, KF_ALTDOWN_BIT);
  EXPECT_EQ(0, ControlUIState(a));
}

}  // namespace
