// Check boxes and radio buttons: which changes click, the user's toggle cycle by mouse, Space and
// accelerator, the check messages, radio exclusivity and arrow keys, and the painted glyphs.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// A form whose check box's OnClick is bound to one of its published methods.
class TBoxForm : public TForm {
  PUBLISHED_CLASS(TBoxForm)
public:
  explicit TBoxForm(TComponent* AOwner) : TForm(AOwner) {}
  void BoxClick(TObject*) { ++Clicks; }
  // Kept per form object, so clicks on the form that was read are not mixed with those on the form
  // that was written.
  int Clicks = 0;
};

// Publishes BoxClick under its name, so that the line OnClick = BoxClick in a form text can be
// bound to the method on reading. The info is built on the first call and shared afterwards.
const TClassInfo& TBoxForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TBoxForm, TForm>(u"TBoxForm").Method(u"BoxClick", &TBoxForm::BoxClick).Build();
  return info;
}

class CheckRadioTest : public SimpleControlsTest {
protected:
  // Makes a box owned by the form and placed in Host. The glyph tests derive their pixel positions
  // from these bounds, so moving or resizing the box means changing their figures too. The default
  // caption gives it the accelerator C.
  TCheckBox* NewCheckBox(const String& caption = u"&Check") {
    auto* box = new TCheckBox(Form);
    box->SetParent(Host);
    box->SetBounds(10, 10, 120, 20);
    box->SetCaption(caption);
    box->OnClick = [this](TObject*) { ++Clicks; };
    return box;
  }
  // The parent passed in decides which group the button belongs to. The handler keeps its own copy
  // of the caption, so Events tells which buttons clicked and in what order.
  TRadioButton* NewRadio(TWinControl* parent, Integer top, const String& caption) {
    auto* radio = new TRadioButton(Form);
    radio->SetParent(parent);
    radio->SetBounds(10, top, 100, 20);
    radio->SetCaption(caption);
    radio->OnClick = [this, caption](TObject*) { Events.push_back(caption); };
    return radio;
  }
  int Clicks = 0;
};

TEST_F(CheckRadioTest, CheckBoxClicksOnRealProgrammaticChangesOnly) {
  TCheckBox* box = NewCheckBox();
  struct Step {
    const char* what;
    std::function<void()> change;
    TCheckBoxState state;
    int clicks;
  };
  // The steps run in order on one box, each starting from the state the last one left, and clicks
  // is a running total. It goes 1, 1, 2, 3, 3: setting a state the box already has adds nothing.
  // The two messages then change the state twice more and still leave it at 3.
  const Step steps[] = {
      {"Checked true", [&] { box->SetChecked(true); }, cbChecked, 1},
      {"Checked true again", [&] { box->SetChecked(true); }, cbChecked, 1},
      {"State grayed without AllowGrayed", [&] { box->SetState(cbGrayed); }, cbGrayed, 2},
      {"Checked false", [&] { box->SetChecked(false); }, cbUnchecked, 3},
      {"State unchecked again", [&] { box->SetState(cbUnchecked); }, cbUnchecked, 3},
      {"BM_SETCHECK checked", [&] { box->Perform(BM_SETCHECK, BST_CHECKED); }, cbChecked, 3},
      {"BM_SETCHECK indeterminate", [&] { box->Perform(BM_SETCHECK, BST_INDETERMINATE); }, cbGrayed, 3},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(box->State(), s.state) << s.what;
    EXPECT_EQ(Clicks, s.clicks) << s.what;
  }
  EXPECT_FALSE(box->Checked()) << "grayed is not checked";
  EXPECT_EQ(box->Perform(BM_GETCHECK), static_cast<LRESULT>(BST_INDETERMINATE));
  box->SetChecked(true);
  EXPECT_EQ(box->Perform(BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
}

// A form file lists a control's events after its values: read back, a checked box's State is set
// before its OnClick is bound, so loading clicks nothing; the user's click reaches the handler.
TEST_F(CheckRadioTest, AFormFileReadBackDoesNotClickItsCheckedBox) {
  // The reader makes the box from the class name in the text, so the class must be registered
  // before the text is read back.
  RegisterClasses<TCheckBox>();
  TBoxForm written(nullptr);
  written.SetName(u"BoxForm");
  auto* box = new TCheckBox(&written);
  box->SetName(u"Box");
  box->SetParent(&written);
  box->SetState(cbChecked);
  box->OnClick = TNotifyEvent(&written, &TBoxForm::BoxClick, u"BoxClick");
  const String text = ComponentToText(&written);
  const std::size_t state = text.find(u"State = cbChecked"), onClick = text.find(u"OnClick = BoxClick");
  ASSERT_NE(state, String::npos) << UTF8Encode(text);
  ASSERT_NE(onClick, String::npos) << UTF8Encode(text);
  EXPECT_LT(state, onClick) << UTF8Encode(text);

  TBoxForm read(nullptr);
  read.SetBounds(0, 0, 200, 100);
  ReadComponentText(&read, text);
  auto* readBox = dynamic_cast<TCheckBox*>(read.FindComponent(u"Box"));
  ASSERT_NE(readBox, nullptr);
  EXPECT_EQ(readBox->State(), cbChecked);
  EXPECT_EQ(read.Clicks, 0) << "loading clicked the box";
  // This click also proves that the handler was bound, so the zero above cannot come from a
  // missing handler.
  readBox->SetChecked(false);
  EXPECT_EQ(read.Clicks, 1);
}

TEST_F(CheckRadioTest, UserTogglesCycleThroughGrayedOnlyWithAllowGrayed) {
  TCheckBox* box = NewCheckBox();
  struct Case {
    bool allowGrayed;
    std::vector<TCheckBoxState> cycle;
  };
  // From unchecked, the round is grayed, checked, unchecked with AllowGrayed, and checked,
  // unchecked without it. Each list goes one toggle past the full round to show that it starts
  // again.
  const Case cases[] = {
      {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
      {false, {cbChecked, cbUnchecked, cbChecked}},
  };
  for (const Case& c : cases) {
    box->SetState(cbUnchecked);
    box->SetAllowGrayed(c.allowGrayed);
    // Mouse clicks, Space presses, the accelerator and BM_CLICK are all user toggles.
    const std::function<void()> toggles[] = {
        [&] { ClickAt(box, 5, 5); },
        [&] { Key(box, VK_SPACE); },
        [&] { box->Perform(CM_DIALOGCHAR, u'c'); },
        [&] { box->Perform(BM_CLICK); },
    };
    for (const auto& toggle : toggles) {
      // The state is set back before the counter, because a programmatic change clicks too. With
      // AllowGrayed the previous toggle leaves the box grayed, so the other order would start the
      // count at 1.
      box->SetState(cbUnchecked);
      Clicks = 0;
      for (std::size_t i = 0; i < c.cycle.size(); ++i) {
        toggle();
        EXPECT_EQ(box->State(), c.cycle[i]) << "allow grayed " << c.allowGrayed << ", toggle " << i;
      }
      EXPECT_EQ(Clicks, static_cast<int>(c.cycle.size())) << "one click per toggle";
    }
  }
}

TEST_F(CheckRadioTest, PressesThatDoNotToggle) {
  TCheckBox* box = NewCheckBox();
  // Released outside the box: no toggle.
  box->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  // x = 300 lies beyond the 120-pixel box, so the release ends the press without a toggle.
  box->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(300, 5));
  box->Perform(WM_LBUTTONUP, 0, MakeLParam(300, 5));
  EXPECT_EQ(box->State(), cbUnchecked);
  // Another accelerator, or a disabled box's own one.
  EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'x'), 0);
  box->SetEnabled(false);
  EXPECT_EQ(box->Perform(CM_DIALOGCHAR, u'c'), 0);
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_EQ(Clicks, 0);
}

TEST_F(CheckRadioTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
  auto* other = new TPanel(Form);
  other->SetParent(Host);
  other->SetBounds(200, 0, 150, 100);
  TRadioButton* a = NewRadio(Host, 10, u"a");
  TRadioButton* b = NewRadio(Host, 40, u"b");
  TRadioButton* c = NewRadio(other, 10, u"c");
  // The button in the other panel is checked first. If groups reached across parents, checking a
  // or b afterwards would clear it.
  c->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked()) << "another parent is another group";
  EXPECT_EQ(Events, (std::vector<String>{u"c", u"a", u"b"})) << "only becoming checked clicks";
  Events.clear();
  b->SetChecked(false);
  b->SetChecked(false);
  EXPECT_TRUE(Events.empty()) << "unchecking does not click";
  // Tab stops at the checked one.
  a->SetChecked(true);
  EXPECT_TRUE(a->TabStop());
  EXPECT_FALSE(b->TabStop());
  // BM_SETCHECK changes the button alone, without a click.
  Events.clear();
  // Two siblings are checked at once after this: the message bypasses the exclusivity that
  // SetChecked keeps.
  b->Perform(BM_SETCHECK, BST_CHECKED);
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(b->Perform(BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(CheckRadioTest, UserClickChecksAndClickingTheCheckedOneDoesNothing) {
  TRadioButton* a = NewRadio(Host, 10, u"a");
  TRadioButton* b = NewRadio(Host, 40, u"b");
  ClickAt(b, 5, 5);
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(b->Focused());
  // The second click finds b already checked, so Events keeps its single entry.
  ClickAt(b, 5, 5);
  EXPECT_EQ(Events, (std::vector<String>{u"b"}));
  EXPECT_FALSE(a->Checked());
}

TEST_F(CheckRadioTest, ArrowKeysMoveRoundTheGroupCheckingAsTheyGo) {
  TRadioButton* a = NewRadio(Host, 10, u"a");
  TRadioButton* b = NewRadio(Host, 40, u"b");
  TRadioButton* c = NewRadio(Host, 70, u"c");
  TRadioButton* d = NewRadio(Host, 100, u"d");
  auto* box = NewCheckBox();  // not part of the group
  box->SetTop(130);
  c->SetEnabled(false);
  a->SetChecked(true);
  a->SetFocus();
  // Checking a above has already logged a click; from here on the log must hold the arrow moves
  // alone.
  Events.clear();
  struct Step {
    Word key;
    TRadioButton* expected;
  };
  // c is disabled and skipped; the ends wrap round.
  const Step steps[] = {{VK_DOWN, b}, {VK_RIGHT, d}, {VK_DOWN, a}, {VK_UP, d}, {VK_LEFT, b}};
  // Down and Right go forward, Up and Left go back. From a: Down gives b, Right passes over c to
  // d, Down wraps to a, Up wraps back to d, and Left passes over c to b.
  for (const Step& s : steps) {
    // The key goes to whichever control has the focus now, so each step relies on the one before
    // having moved it.
    Key(FindControl(GetFocus()), s.key);
    EXPECT_TRUE(s.expected->Focused());
    EXPECT_TRUE(s.expected->Checked());
  }
  EXPECT_EQ(Events, (std::vector<String>{u"b", u"d", u"a", u"d", u"b"}));
  EXPECT_FALSE(box->Focused());
  EXPECT_EQ(b->Perform(WM_GETDLGCODE) & DLGC_RADIOBUTTON, static_cast<LRESULT>(DLGC_RADIOBUTTON));
}

TEST_F(CheckRadioTest, GlyphsShowTheState) {
  // Empty captions keep text out of the areas where glyph pixels are counted.
  TCheckBox* box = NewCheckBox(u"");
  TRadioButton* radio = NewRadio(Host, 40, u"");
  box->SetColor(clWhite);
  radio->SetColor(clWhite);
  // The 13-pixel glyph sits at the left, centred vertically in the 20-pixel controls.
  const TRect checkGlyph = Bounds(10 + 2, 10 + 5, 9, 9);   // inside the box's 2-pixel edge
  // The glyph starts (20 - 13) / 2 = 3 pixels down, so the circle's corner is at (10, 43). Three
  // pixels further in is (13, 46), the corner of this 6 by 6 square. The tick's area follows the
  // same sum with a 2-pixel edge: 3 + 2 = 5 down and 13 - 4 = 9 wide.
  const TRect radioGlyph = Bounds(10 + 3, 40 + 6, 6, 6);   // the middle of the circle
  // The counts refer to the picture taken here, so each change of state needs another Snap before
  // it is checked.
  Snap();
  EXPECT_EQ(Count(checkGlyph, clBtnText), 0) << "unchecked: an empty well";
  EXPECT_EQ(Count(radioGlyph, clWindowText), 0);
  EXPECT_EQ(Count(TRect(130, 10, 200, 30), clBtnShadow), 0) << "nothing beside an empty caption";

  box->SetChecked(true);
  radio->SetChecked(true);
  Snap();
  EXPECT_GT(Count(checkGlyph, clBtnText), 5) << "the tick";
  EXPECT_GT(Count(radioGlyph, clWindowText), 5) << "the dot";

  box->SetState(cbGrayed);
  Snap();
  EXPECT_EQ(Count(checkGlyph, clBtnText), 0);
  EXPECT_GT(Count(checkGlyph, clGrayText), 5) << "a greyed tick";

  // The caption on the other side with taLeftJustify.
  box->SetCaption(u"Caption");
  box->SetAlignment(taLeftJustify);
  Snap();
  // The box spans x = 10 to 130, so the glyph now starts at 117 and its inside at 119. The state
  // is still grayed from above, hence the grey tick.
  EXPECT_GT(Count(Bounds(130 - 13 + 2, 15, 9, 9), clGrayText), 5) << "glyph at the right";
  EXPECT_LE(InkBounds(box->BoundsRect()).Left, 12) << "the caption starts at the left";
}

TEST_F(CheckRadioTest, FocusRectangleSurroundsTheCaptionOnceTheKeyboardIsUsed) {
  TCheckBox* box = NewCheckBox(u"Caption");
  box->SetColor(clWhite);
  auto* other = NewCheckBox(u"Other");
  other->SetTop(60);
  // The focus is parked on another box, so that the first picture shows this one unfocused.
  other->SetFocus();
  // The area starts at x = 24, one pixel past the 13-pixel glyph, so that glyph ink cannot hide a
  // change in the caption's extent.
  const TRect caption(10 + 14, 10, 130, 30);  // right of the glyph
  Snap();
  TRect before = InkBounds(caption);
  box->SetFocus();
  Snap();
  EXPECT_EQ(InkBounds(caption), before) << "focus cues start hidden";
  // Clearing the hide-focus flag on the form is what lets the frame appear; the focus alone has
  // just been shown to change nothing.
  Form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEFOCUS));
  Snap();
  TRect after = InkBounds(caption);
  // The dotted frame lies one pixel outside the caption's extent.
  EXPECT_GT(after.Right, before.Right);
  EXPECT_LT(after.Left, before.Left);
  EXPECT_LT(after.Top, before.Top);
  EXPECT_GT(after.Bottom, before.Bottom);
}

}  // namespace
