// The up-down control: stepping by its buttons with wrap and the ends, OnChanging's veto and
// OnClick's button, the associate's text both ways and its arrow keys, and auto-repeat.

#include "platform/controls/Edit.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/UpDown.h"
#include "platform/system/Clock.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// Drives a real up-down control and an edit through simulated mouse and keyboard input, then
// checks position, text, events and pixels. SetUp leaves the two controls unconnected, so a test
// that needs the pairing calls SetAssociate itself. Both event handlers append to one Events list,
// which makes the order of OnChanging and OnClick checkable as well as their presence.
// FormatSettings is shared beyond the fixture, so it is saved in SetUp and put back in TearDown.
class UpDownTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    SavedSettings = FormatSettings;
    // Fixes the separator so that expected texts such as "1,234" do not depend on the machine's
    // locale.
    FormatSettings.ThousandSeparator = u',';
    Edit = new TEdit(Form);
    Edit->SetParent(Host);
    Edit->SetBounds(10, 10, 80, 24);
    Up = new TUpDown(Form);
    Up->SetParent(Host);
    Up->OnClick = [this](TObject*, TUDBtnType b) {
      Events.push_back(String(b == btNext ? u"next " : u"prev ") + IntToStr(Up->Position()));
    };
    Up->OnChanging = [this](TObject*, bool& allow) {
      // Records the position before the step, while OnClick records it after: a step from 5 logs
      // "changing 5", then "next 6".
      Events.push_back(u"changing " + IntToStr(Up->Position()));
      allow = Allow;
    };
  }
  void TearDown() override {
    FormatSettings = SavedSettings;
    SimpleControlsTest::TearDown();
  }
  // The buttons are stacked, next above prev, so the y coordinate alone picks one: 2 pixels from
  // the top edge or 3 up from the bottom.
  void ClickButton(TUDBtnType b) { TTestDriver::Click(Up, Up->Width() / 2, b == btNext ? 2 : Up->Height() - 3); }

  TEdit* Edit = nullptr;
  TUpDown* Up = nullptr;
  bool Allow = true;
  TFormatSettings SavedSettings;
};

TEST_F(UpDownTest, ButtonsStepStopAtTheEndsOrWrap) {
  struct Case {
    const char* what;
    SmallInt min, max, position;
    Integer increment;
    bool wrap;
    TUDBtnType button;
    SmallInt expected;
  };
  const Case cases[] = {
      {"up", 0, 10, 5, 1, false, btNext, 6},
      {"down", 0, 10, 5, 1, false, btPrev, 4},
      {"up by increment", 0, 10, 5, 3, false, btNext, 8},
      {"up stops at max", 0, 10, 9, 3, false, btNext, 10},
      {"down stops at min", 0, 10, 1, 3, false, btPrev, 0},
      {"up wraps to min", 0, 10, 10, 1, true, btNext, 0},
      {"down wraps to max", 0, 10, 0, 1, true, btPrev, 10},
      {"negative range", -20, -10, -15, 1, false, btPrev, -16},
      {"reversed range: next goes towards max", 10, 0, 5, 1, false, btNext, 4},
  };
  // One control serves all rows, so each row sets every property. The range must precede the
  // position, because SetPosition clamps: -15 would end up at 0 under the previous row's 0 to 10.
  for (const Case& c : cases) {
    Up->SetMin(c.min);
    Up->SetMax(c.max);
    Up->SetPosition(c.position);
    Up->SetIncrement(c.increment);
    Up->SetWrap(c.wrap);
    ClickButton(c.button);
    EXPECT_EQ(Up->Position(), c.expected) << c.what;
  }
}

TEST_F(UpDownTest, ChangingComesFirstAndCanVetoTheStep) {
  Up->SetPosition(5);
  ClickButton(btNext);
  EXPECT_EQ(Events, (std::vector<String>{u"changing 5", u"next 6"}));
  Events.clear();
  Allow = false;
  // The handler still runs and logs "changing 6", but its refusal keeps the position at 6 and
  // suppresses OnClick.
  ClickButton(btNext);
  EXPECT_EQ(Up->Position(), 6);
  EXPECT_EQ(Events, (std::vector<String>{u"changing 6"})) << "a vetoed step reports no click";
}

TEST_F(UpDownTest, PositionInCodeIsClampedAndFiresNothing) {
  Up->SetMax(50);
  Up->SetPosition(70);
  EXPECT_EQ(Up->Position(), 50);
  Up->SetPosition(10);
  // The position is 10 here, below the new minimum, so raising the minimum has to move it to 20.
  Up->SetMin(20);
  EXPECT_EQ(Up->Position(), 20) << "a raised minimum pulls the position along";
  EXPECT_TRUE(Events.empty());
}

TEST_F(UpDownTest, AssociateSitsBesideTheEditAndShowsThePosition) {
  Up->SetMax(5000);
  Up->SetPosition(1234);
  // The position was set before the pairing, so the text checked below must be written by
  // SetAssociate itself.
  Up->SetAssociate(Edit);
  EXPECT_EQ(Edit->Width() + Up->Width(), 80) << "the pair keeps the edit's old width";
  EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width());
  EXPECT_EQ(Up->Height(), Edit->Height());
  EXPECT_EQ(Edit->Text(), u"1,234");
  Up->SetThousands(false);
  EXPECT_EQ(Edit->Text(), u"1234");
  Up->SetMin(-100);
  Up->SetPosition(-7);
  EXPECT_EQ(Edit->Text(), u"-7");
}

TEST_F(UpDownTest, TypedTextIsReadBeforeTheStep) {
  Up->SetMax(5000);
  Up->SetAssociate(Edit);
  struct Case {
    String typed;
    String after;
  };
  const Case cases[] = {
      {u"41", u"42"},          // the user's number is the starting point
      {u"1,999", u"2,000"},    // separators the control wrote itself read back
      {u"abc", u"2,001"},      // no number: the old position steps on
      {u"9000", u"5,000"},     // beyond the range: clamped, then already at the end
  };
  // Rows build on each other: "abc" gives 2,001 only because the row before left the position at
  // 2000.
  for (const Case& c : cases) {
    Edit->SetText(c.typed);
    ClickButton(btNext);
    EXPECT_EQ(Edit->Text(), c.after) << std::string(c.typed.begin(), c.typed.end());
  }
}

TEST_F(UpDownTest, ArrowKeysInTheAssociateStep) {
  Up->SetAssociate(Edit);
  Up->SetPosition(3);
  Edit->SetFocus();
  TTestDriver::Key(VK_UP);
  TTestDriver::Key(VK_UP);
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(Up->Position(), 4);
  EXPECT_EQ(Edit->Text(), u"4");
  // The presses go 3, 4, 5, 4, and the last one reports through OnClick just as a button would.
  EXPECT_EQ(Events.back(), u"prev 4");
  Up->SetArrowKeys(false);
  TTestDriver::Key(VK_UP);
  EXPECT_EQ(Up->Position(), 4);
}

TEST_F(UpDownTest, FreeingEitherSideLeavesTheOtherWorking) {
  Up->SetAssociate(Edit);
  delete Edit;
  EXPECT_EQ(Up->Associate(), nullptr);
  ClickButton(btNext);
  EXPECT_EQ(Up->Position(), 1);

  // Edit is dangling by now, so the second half needs a new edit. Pairing writes the current
  // position, 1, into it.
  auto* other = new TEdit(Form);
  other->SetParent(Host);
  Up->SetAssociate(other);
  delete Up;
  other->SetFocus();
  TTestDriver::Key(VK_UP);  // the edit's own key handling is back
  // Were the deleted control still handling the key, the text would have stepped to "2".
  EXPECT_EQ(other->Text(), u"1");
}

TEST_F(UpDownTest, HeldButtonRepeatsAfterTheDelayThenFaster) {
  TTestClock clock;
  TTestDriver::ProcessMessages();
  TTestDriver::MouseDown(Up, 8, 2);
  struct Step {
    Int64 advance;
    SmallInt position;
  };
  // The press itself steps to 1. Each pair of rows stops one millisecond short of a deadline and
  // then reaches it, pinning both the first delay and the shorter interval exactly.
  const Step steps[] = {{ScrollBarRepeatDelay - 1, 1}, {1, 2}, {ScrollBarRepeatInterval - 1, 2}, {1, 3}};
  for (const Step& s : steps) {
    clock.Advance(s.advance);
    // Advancing the clock is not enough; the repeat is delivered when messages are processed.
    TTestDriver::ProcessMessages();
    EXPECT_EQ(Up->Position(), s.position) << "after " << s.advance << " ms more";
  }
  // Off the button the repeat pauses; released it stops.
  TTestDriver::MouseMove(Up, 8, Up->Height() - 2);
  clock.Advance(ScrollBarRepeatInterval);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Up->Position(), 3);
  TTestDriver::MouseUp(Up, 8, Up->Height() - 2);
  clock.Advance(1000);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Up->Position(), 3);
}

TEST_F(UpDownTest, PressedButtonDrawsSunken) {
  // With a height of 40 the lower button starts at y 120, so (101, 101) and (101, 121) are the
  // same spot on each button, one pixel in from its corner.
  Up->SetBounds(100, 100, 17, 40);
  TTestDriver::MouseDown(Up, 8, 2);
  // The picture must be taken while the button is held, before MouseUp.
  Snap();
  // A pushed classic arrow loses its white highlight on the top-left edge.
  EXPECT_FALSE(Is(101, 101, clWhite));
  EXPECT_EQ(At(101, 121), ColorToRGB(clBtnHighlight)) << "the other button stays raised";
  TTestDriver::MouseUp(Up, 8, 2);
}

}  // namespace
