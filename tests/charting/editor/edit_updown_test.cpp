// The kit's edit and spinner: commit on Enter and on leaving, Esc to revert, silent loads, the
// Tab key, and the spinner's limits and press-and-repeat on a test clock.

#include <string>
#include <vector>

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iUpDown.h"
#include "platform/system/Clock.h"
#include "platform/system/FormatSettings.h"
#include "tests/charting/editor/EditorKitFixture.h"

namespace {

// Drives the edit and the spinner on the fixture's form with scripted keys, mouse presses and a
// test clock, then compares the text and value with three tallies. OnUpdate counts commits,
// OnChange counts text changes, and Form->UserChanges counts what the form was told about user
// edits. The tallies run on through a test, so each expected number includes the steps before it.
// In the spinner tests SetAssociate ties the spinner to an edit, which holds the value the spinner
// reads and writes.
class EditTest : public EditorKitTest {
protected:
  void SetUp() override {
    EditorKitTest::SetUp();
    Edit = Place<TiComponentEditorEdit>(10, 10, 100, 21);
    Other = Place<TiComponentEditorEdit>(10, 40, 100, 21);
    Edit->OnUpdate = [this](TObject* Sender) {
      EXPECT_EQ(Edit, Sender);
      ++Updates;
    };
    Edit->OnChange = [this](TObject*) { ++Changes; };
    Edit->SetFocus();
    TTestDriver::ProcessMessages();
  }
  // Selecting everything first makes the typed text replace the old content instead of being
  // inserted into it.
  void Type(const String& Text) {
    Edit->SelectAll();
    TTestDriver::TypeText(Text);
  }

  TiComponentEditorEdit* Edit = nullptr;
  // Gives the focus somewhere to go, since leaving Edit is one of the two ways to commit.
  TiComponentEditorEdit* Other = nullptr;
  Integer Updates = 0;
  Integer Changes = 0;
};

TEST_F(EditTest, EnterCommitsOnceAndOnlyAChangedText) {
  Edit->SetAsInteger(7);
  Type(u"12a");
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(1, Updates);
  EXPECT_EQ(1, Form->UserChanges);
  EXPECT_EQ(u"12a", Edit->AsString());
  EXPECT_EQ(0, Edit->AsInteger());  // unreadable reads as 0
  EXPECT_EQ(0.0, Edit->AsFloat());
  EXPECT_EQ(Edit->Text().size(), static_cast<std::size_t>(Edit->SelLength()));  // all selected

  // The whole text is still selected, so a character typed by Enter would replace "12a" and show
  // in the check below.
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(1, Updates);
  EXPECT_EQ(u"12a", Edit->AsString());  // Enter typed no character

  // Tabbing away from an unchanged edit commits nothing; from a changed one it commits.
  TTestDriver::FocusNext();
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(1, Updates);
  Edit->SetFocus();
  Type(u"13");
  TTestDriver::FocusNext();
  EXPECT_EQ(2, Updates);
  EXPECT_EQ(13, Edit->AsInteger());
}

TEST_F(EditTest, AsIntegerReadsDecimalTextOnly) {
  struct TCase {
    const char16_t* Text;
    Integer Value;
  } cases[] = {{u" 42 ", 42}, {u"-7", -7}, {u"+5", 5},      {u"$10", 0}, {u"0x10", 0},
               {u"1e3", 0},   {u"", 0},    {u"-", 0},       {u"99999999999", 0}};
  // Spaces around the number and a sign are accepted. Hex and exponent forms, a lone sign and a
  // number too large for the type all read as 0, not as a partial or wrapped value.
  for (const TCase& c : cases) {
    Edit->SetAsString(c.Text);
    EXPECT_EQ(Edit->AsInteger(), c.Value) << UTF8Encode(c.Text);
  }
}

TEST_F(EditTest, EscRestoresTheCommittedTextSilently) {
  Edit->SetAsString(u"kept");
  Type(u"typed");
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(u"kept", Edit->Text());
  // After Esc the text equals the committed one again, so Enter finds nothing to commit.
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(0, Updates);
  EXPECT_EQ(0, Form->UserChanges);
}

TEST_F(EditTest, LoadsAreSilentAndFollowTheUsersNumberFormat) {
  // FormatSettings is shared by the whole program, so the old settings must be put back before the
  // test ends. The checks in between are EXPECTs, which do not leave the test early on failure.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  Edit->SetAsFloat(1.5);
  EXPECT_EQ(u"1,5", Edit->Text());
  EXPECT_EQ(1.5, Edit->AsFloat());
  Edit->SetAsInteger(-42);
  EXPECT_EQ(-42, Edit->AsInteger());
  Edit->SetAsString(u" 17 ");
  EXPECT_EQ(17, Edit->AsInteger());
  FormatSettings = saved;
  EXPECT_EQ(0, Changes);
  EXPECT_EQ(0, Updates);
  EXPECT_EQ(0, Form->UserChanges);
  // A loaded value is the committed one: leaving the edit commits nothing.
  TTestDriver::FocusNext();
  EXPECT_EQ(0, Updates);
  // The OnChange detached for the load is back.
  Edit->SetFocus();
  TTestDriver::TypeText(u"1");
  EXPECT_EQ(1, Changes);

  Edit->SetAsString(u"no date");
  // Unlike AsInteger, which turns unreadable text into 0, AsDateTime throws.
  EXPECT_THROW(Edit->AsDateTime(), EConvertError);
}

TEST_F(EditTest, SetWithEventTellsTheFormAndCommits) {
  Edit->SetAsInteger(5);
  Edit->SetIntegerWithEvent(6);
  EXPECT_EQ(1, Changes);
  EXPECT_EQ(1, Updates);
  EXPECT_EQ(2, Form->UserChanges);  // once for the value, once for the commit
  // The form is still told about the value, taking UserChanges from 2 to 3, but the commit and its
  // second notice are skipped.
  Edit->SetIntegerWithEvent(6);      // the same text: no commit
  EXPECT_EQ(1, Updates);
  EXPECT_EQ(3, Form->UserChanges);
}

TEST_F(EditTest, DisableEmptiesAndGreysEnableRestoresTheColour) {
  Edit->SetAsString(u"x");
  Edit->Disable();
  EXPECT_FALSE(Edit->Enabled());
  EXPECT_EQ(u"", Edit->Text());
  EXPECT_EQ(clBtnFace, Edit->Color());
  Edit->Enable();
  EXPECT_EQ(clWindow, Edit->Color());
  Edit->SetAsString(u"y");
  Edit->DisableNoClear();
  EXPECT_EQ(u"y", Edit->Text());
  // Covers the emptying done by Disable as well as the loads: neither raises OnChange.
  EXPECT_EQ(0, Changes);
}

TEST_F(EditorKitTest, TabMovesThroughTheKitControlsInTabOrder) {
  auto* first = Place<TiComponentEditorEdit>(10, 10, 100, 21);
  auto* box = Place<TiComponentEditorCheckBox>(10, 40, 100, 21);
  auto* combo = Place<TiComponentEditorComboBox>(10, 70, 100, 21);
  auto* list = Place<TiComponentEditorListBox>(10, 100, 100, 60);
  auto* last = Place<TiComponentEditorEdit>(10, 170, 100, 21);
  first->SetFocus();
  // Starts after the focused control and ends with it, so the fifth Tab must wrap round.
  const std::vector<TWinControl*> order = {box, combo, list, last, first};
  for (TWinControl* expected : order) {
    TTestDriver::Key(VK_TAB);
    EXPECT_TRUE(expected->Focused()) << UTF8Encode(expected->ClassName());
  }
  // Focus is back on first, so the first Shift+Tab wraps backwards to last and the second goes on
  // to list.
  SetKeyboardModifiers(true, false, false);
  TTestDriver::Key(VK_TAB, {ssShift});
  EXPECT_TRUE(last->Focused());
  TTestDriver::Key(VK_TAB, {ssShift});
  EXPECT_TRUE(list->Focused());
  EXPECT_EQ(u"", first->Text());  // no Tab character was typed anywhere
}

class UpDownTest : public EditorKitTest {
protected:
  void SetUp() override {
    EditorKitTest::SetUp();
    Edit = Place<TiComponentEditorEdit>(10, 10, 60, 21);
    Spinner = Place<TiUpDown>(0, 0, 15, 21);
    Spinner->SetAssociate(Edit);
    Edit->OnUpdate = [this](TObject*) { ++Updates; };
  }
  void PressUp() { TTestDriver::MouseDown(Spinner, 7, 2); }
  // Near the bottom edge, in the down half; PressUp uses the top. Height is read at each press
  // because association can resize the spinner.
  void PressDown() { TTestDriver::MouseDown(Spinner, 7, Spinner->Height() - 2); }
  void Release() { TTestDriver::MouseUp(Spinner, 7, 2); }

  TiComponentEditorEdit* Edit = nullptr;
  TiUpDown* Spinner = nullptr;
  Integer Updates = 0;
};

TEST_F(UpDownTest, SitsAtTheEditsRightEdge) {
  // The edit's left 10 plus its width 60; the spinner was placed at 0, so association moved it.
  EXPECT_EQ(70, Spinner->Left());
  EXPECT_EQ(10, Spinner->Top());
  EXPECT_EQ(Edit->Height(), Spinner->Height());
}

TEST_F(UpDownTest, LimitsApplyUnlessBothAreZero) {
  struct Case {
    SmallInt min, max;
    Integer written, shown;
  };
  // The limits are SmallInt but the value is an Integer: with both limits zero, 40000 passes
  // unchanged although it exceeds 32767.
  const Case cases[] = {{1, 50, 0, 1},    {1, 50, 51, 50},   {1, 50, 25, 25},
                        {0, 0, -7, -7},   {0, 0, 40000, 40000}, {0, 20000, 30000, 20000}};
  for (const Case& c : cases) {
    Spinner->SetMin(c.min);
    Spinner->SetMax(c.max);
    Spinner->SetAsInteger(c.written);
    EXPECT_EQ(c.shown, Spinner->AsInteger()) << c.min << ".." << c.max << " " << c.written;
  }
  EXPECT_EQ(0, Updates);  // written by code: silent

  Spinner->SetMin(1);
  Spinner->SetMax(50);
  Spinner->SetAsInteger(1);
  // Already at the minimum of 1, so a step down changes nothing. With both limits zero, the same
  // press below goes from 0 to -1.
  PressDown();
  Release();
  EXPECT_EQ(1, Spinner->AsInteger());

  Spinner->SetMin(0);
  Spinner->SetMax(0);
  Spinner->SetAsInteger(0);
  PressDown();
  Release();
  EXPECT_EQ(-1, Spinner->AsInteger());
}

TEST_F(UpDownTest, AHeldButtonStepsAtOnceAfterHalfASecondAndThenEveryFiftyMilliseconds) {
  TTestClock clock;
  Spinner->SetMax(20000);
  Spinner->SetIncrement(100);
  Spinner->SetAsInteger(0);
  PressUp();
  EXPECT_EQ(100, Spinner->AsInteger());
  EXPECT_EQ(1, Updates);  // a user's step commits
  // One notice for the value and one for the commit, as with SetIntegerWithEvent.
  EXPECT_EQ(2, Form->UserChanges);
  // Time moves only through Advance, and ProcessMessages then lets a due repeat run. 499 ms is one
  // short of the first repeat.
  clock.Advance(499);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(100, Spinner->AsInteger());
  clock.Advance(1);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(200, Spinner->AsInteger());
  // Checks both sides of each 50 ms interval: for i = 2 the value is still 400 after 49 ms and 500
  // one millisecond later.
  for (Integer i = 0; i < 3; ++i) {
    clock.Advance(49);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(200 + 100 * i, Spinner->AsInteger());
    clock.Advance(1);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(300 + 100 * i, Spinner->AsInteger());
  }
  // Moving off the up button while holding turns the repeat downwards.
  TTestDriver::MouseMove(Spinner, 7, Spinner->Height() - 2);
  clock.Advance(50);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(400, Spinner->AsInteger());
  Release();
  // Long enough for twenty repeats, had the release not ended them.
  clock.Advance(1000);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(400, Spinner->AsInteger());
}

TEST_F(UpDownTest, ForgetsAnEditThatIsGone) {
  // The spinner must drop its pointer when the edit is destroyed; the write and the press below
  // must then do no harm without an edit.
  delete Edit;
  Edit = nullptr;
  EXPECT_EQ(nullptr, Spinner->Associate());
  EXPECT_EQ(0, Spinner->AsInteger());
  Spinner->SetAsInteger(5);
  PressUp();
  Release();
}

TEST_F(UpDownTest, DisableEmptiesTheEdit) {
  Spinner->SetAsInteger(9);
  Spinner->Disable();
  EXPECT_FALSE(Spinner->Enabled());
  EXPECT_FALSE(Edit->Enabled());
  EXPECT_EQ(u"", Edit->Text());
  Spinner->Enable();
  EXPECT_TRUE(Edit->Enabled());
}

}  // namespace
