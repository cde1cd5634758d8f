// The toolkit's combo box through the user-action driver: completion while typing (with the
// typed case kept or not), text that is no item (AllowEdit, OnNotInList), the list styles'
// prefix search and its reset, read-only, Tab on Enter, paste, program text (and text set while
// the user chooses or right after Enter), focus, the dropped list's width, values, item
// deletion, form files, owner-drawn item colours, and the frame and flat button painted over
// the platform's combo box.

#include <gtest/gtest.h>

#include <map>

#include "platform/classes/Filer.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/StyleServices.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Clock.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzComboBox.h"

using namespace Rz;

namespace {

// Combos made by Combo() report into Events under short names, so a test proves both which events
// fired and their order by comparing the whole list. Tests clear Events after their set-up steps,
// since focusing or filling a combo could add entries of its own.
class RzComboBoxTest : public SimpleControlsTest {
protected:
  // The four items are chosen for their prefixes: "a" and "ap" fit both Apple and Apricot and go
  // to the earlier one, "apr" fits Apricot alone, "b" and "c" one item each. The form is the
  // owner, so a combo that a test does not delete goes with it. A second combo is put at Top 60 to
  // stay clear of the first.
  TRzComboBox* Combo(TComboBoxStyle Style = csDropDown, Integer Top = 10) {
    auto* c = new TRzComboBox(Form);
    c->SetParent(Host);
    c->SetStyle(Style);
    c->SetBounds(10, Top, 150, c->Height());
    for (const char16_t* s : {u"Apple", u"Apricot", u"Banana", u"Cherry"}) c->Items()->Add(s);
    c->OnMatch = [this](TObject*) { Events.push_back(u"match"); };
    c->OnNotInList = [this](TObject*) { Events.push_back(u"notinlist"); };
    return c;
  }
  // A running total for the headless window system, not for one combo: tests take a reading first
  // and compare with before + 1 or before + 2.
  static int Beeps() { return HeadlessWindowSystem()->BeepCount(); }
  static void Type(const String& Text) { TTestDriver::TypeText(Text); }
  // After a completion this is the part that was added, not typed: "ap" completed to "Apple" has
  // SelStart 2 and SelLength 3, which gives "ple".
  static String Selected(TRzComboBox* c) { return c->Text().substr(c->SelStart(), c->SelLength()); }
};

TEST_F(RzComboBoxTest, TypingCompletesTheFirstItemThatStartsWithTheTypedText) {
  struct Case {
    const char16_t* Typed;
    bool KeepSearchCase;
    const char16_t* Text;
    const char16_t* Selected;
    Integer Index;
    size_t Matches;
  };
  // Matches counts changes of the matched item, not keys: in "apr" the a finds Apple, the p keeps
  // it and the r moves on to Apricot, so two events for three keys. "APRICOT" also gives two and
  // ends in the item's own case with nothing left to select. With the typed case kept, "aPricot"
  // differs from the item, so no item is selected and no match is reported.
  const Case cases[] = {
      {u"a", false, u"Apple", u"pple", 0, 1},
      {u"ap", false, u"Apple", u"ple", 0, 1},
      {u"apr", false, u"Apricot", u"icot", 1, 2},
      {u"APRICOT", false, u"Apricot", u"", 1, 2},
      {u"b", false, u"Banana", u"anana", 2, 1},
      {u"aPr", true, u"aPricot", u"icot", -1, 0},
  };
  for (const Case& c : cases) {
    auto* combo = Combo();
    combo->SetKeepSearchCase(c.KeepSearchCase);
    combo->SetFocus();
    // Cleared after the focus change, so that the size compared below counts what typing alone
    // caused.
    Events.clear();
    Type(c.Typed);
    const std::string what = UTF8Encode(c.Typed);
    EXPECT_EQ(combo->Text(), c.Text) << what;
    EXPECT_EQ(Selected(combo), c.Selected) << what;
    EXPECT_EQ(combo->ItemIndex(), c.Index) << what;
    EXPECT_EQ(Events.size(), c.Matches) << what;
    EXPECT_EQ(combo->SearchString(), String(c.Typed)) << what;
    delete combo;
  }
}

TEST_F(RzComboBoxTest, BackspaceShortensTheSearchAndCompletesAgain) {
  auto* combo = Combo();
  String pressed;
  // The handler records the key without changing it, so the combo still acts on it.
  combo->OnKeyPress = [&](TObject*, Char& Key) { pressed += Key; };
  combo->SetFocus();
  Type(u"apr");
  // Backspace works on the typed text, not on the visible selection: "apr" becomes "ap", and the
  // new search completes to Apple with "ple" selected. Merely deleting the selected "icot" would
  // leave "Apr".
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(combo->Text(), u"Apple");
  EXPECT_EQ(Selected(combo), u"ple");
  // These two take the search from "ap" over "a" to nothing. An empty search must not complete
  // again, or the user could never empty the field.
  TTestDriver::Key(VK_BACK);
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(combo->Text(), u"");
  EXPECT_EQ(combo->ItemIndex(), -1);
  const int before = Beeps();
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(Beeps(), before + 1) << "nothing left to take back";
  combo->SetBeepOnInvalidKey(false);
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(Beeps(), before + 1);
  Type(u"z");
  EXPECT_EQ(combo->Text(), u"z");
  // Five backspaces were pressed: one after "apr", two down to the empty text, one that beeped and
  // one with the beep turned off. The refused ones are recorded too.
  EXPECT_EQ(pressed, u"apr\b\b\b\b\bz") << "every key reaches OnKeyPress once, whoever takes it";
  // A selection goes once, not with another character after it.
  Type(u"yzw");
  // The text is now "zyzw", and two characters from position 1 are "yz". One Backspace must leave
  // "zw"; if the character before the selection went as well, "w" would remain.
  combo->SetSelStart(1);
  combo->SetSelLength(2);
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(combo->Text(), u"zw");
  // Without AllowEdit nothing typed means nothing to take back: the item stays whole.
  combo->SetAllowEdit(false);
  // Choosing the item and then clearing the search string gives a full text with nothing typed.
  // Even with everything selected, Backspace must not empty the field, because the typed text is
  // what it shortens.
  combo->SetItemIndex(3);
  combo->ClearSearchString();
  combo->SelectAll();
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(combo->Text(), u"Cherry");
}

TEST_F(RzComboBoxTest, TextThatIsNoItemNeedsAllowEditAndFiresNotInListOnLeaving) {
  auto* combo = Combo();
  auto* other = Combo(csDropDown, 60);
  combo->SetAllowEdit(false);
  combo->SetFocus();
  const int before = Beeps();
  Type(u"x");
  EXPECT_EQ(combo->Text(), u"");
  EXPECT_EQ(Beeps(), before + 1);
  // The b completes to Banana and the z is turned down, since nothing starts with "bz". Together
  // with the earlier x that makes two beeps since the reading.
  Type(u"bz");
  EXPECT_EQ(combo->Text(), u"Banana") << "the z is refused";
  EXPECT_EQ(Beeps(), before + 2);
  // With AllowEdit the letter goes in and no item stays selected.
  combo->SetAllowEdit(true);
  // The refused z did not become part of the search, which is still "b" with "anana" selected. The
  // accepted z therefore replaces the selection and gives "bz", not "bzz".
  Type(u"z");
  EXPECT_EQ(combo->Text(), u"bz");
  EXPECT_EQ(combo->ItemIndex(), -1);
  Events.clear();
  // Leaving the combo is what triggers the check of its text against the items. The exact list
  // comparison also shows that the event comes once.
  other->SetFocus();
  EXPECT_EQ(Events, (std::vector<String>{u"notinlist"}));
  // An item's text (in any case) and an empty text are in order.
  for (const char16_t* text : {u"cherry", u""}) {
    combo->SetFocus();
    // ForceText puts the text in without completing it, so lower-case "cherry" is still what the
    // field holds on leaving and the comparison without regard to case is really tested.
    combo->ForceText(text);
    Events.clear();
    other->SetFocus();
    EXPECT_TRUE(Events.empty()) << UTF8Encode(text);
  }
  // Typing over a picked item replaces it.
  combo->SetFocus();
  for (const char16_t* typed : {u"q", u"b"}) {
    TTestDriver::SelectItem(combo, 3);
    combo->SelectAll();
    Type(typed);
  }
  EXPECT_EQ(combo->Text(), u"Banana");
  // No SelectAll comes first here: after the pick alone, the next letter must replace the whole
  // item text and start a new search.
  TTestDriver::SelectItem(combo, 3);
  Type(u"q");
  EXPECT_EQ(combo->Text(), u"q");
}

TEST_F(RzComboBoxTest, PastedTextCompletesAndNeedsAllowEdit) {
  auto* combo = Combo();
  combo->SetFocus();
  // Pasted text goes through the same completion as typed text: "cher" finds Cherry, and the added
  // "ry" is selected.
  Clipboard()->SetAsText(u"cher");
  TTestDriver::Key('V', {ssCtrl});
  EXPECT_EQ(combo->Text(), u"Cherry");
  EXPECT_EQ(Selected(combo), u"ry");
  combo->SetText(String());
  combo->SetAllowEdit(false);
  Clipboard()->SetAsText(u"nothing of it");
  // The shortcut and the paste message are two ways in, and both must refuse text that starts no
  // item while AllowEdit is off. The last paste uses the same clipboard text, so AllowEdit alone
  // makes the difference.
  TTestDriver::Key('V', {ssCtrl});
  combo->Perform(WM_PASTE);
  EXPECT_EQ(combo->Text(), u"");
  combo->SetAllowEdit(true);
  combo->Perform(WM_PASTE);
  EXPECT_EQ(combo->Text(), u"nothing of it");
}

TEST_F(RzComboBoxTest, TextSetByTheProgramIsCompletedUnlessEmpty) {
  auto* combo = Combo();
  // Assigned text is treated as a search: "ban" selects item 2, the added "ana" is selected, and
  // the search string stays what was assigned, not the completed text.
  combo->SetText(u"ban");
  EXPECT_EQ(combo->Text(), u"Banana");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(Selected(combo), u"ana");
  EXPECT_EQ(combo->SearchString(), u"ban");
  combo->SetText(String());
  EXPECT_EQ(combo->Text(), u"") << "clearing the text leaves it clear";
  combo->ForceText(u"ban");
  EXPECT_EQ(combo->Text(), u"ban") << "forced text is not completed";
  EXPECT_TRUE(combo->AutoComplete());
  // ForceText has to work without completion, yet leave the property as it found it. Checking it
  // once on and once off catches an implementation that simply turns it on again afterwards.
  combo->SetAutoComplete(false);
  combo->ForceText(u"ch");
  EXPECT_FALSE(combo->AutoComplete()) << "forcing keeps the user's choice";
}

TEST_F(RzComboBoxTest, TextClearedByTheProgramStartsTheTypedSearchAfresh) {
  auto* combo = Combo();
  combo->SetFocus();
  Type(u"ap");
  EXPECT_EQ(combo->Text(), u"Apple");
  combo->SetText(String());
  EXPECT_EQ(combo->Text(), u"");
  EXPECT_EQ(combo->SearchString(), u"");
  // If "ap" had survived the clearing, this key would make the search "apb", which starts no item.
  // A fresh "b" finds Banana.
  Type(u"b");
  EXPECT_EQ(combo->Text(), u"Banana");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->SearchString(), u"b");
}

// A text the program sets while the user's key or pick changes the item is not completed (it
// belongs to the user's choice); the next one, after the key or pick, is.
TEST_F(RzComboBoxTest, TextSetWhileTheUserChoosesIsNotCompleted) {
  // Choose is a plain function pointer, so the lambdas capture nothing and receive the combo as an
  // argument. The key cases rely on the combo already having the focus.
  struct TCase {
    const char* Name;
    void (*Choose)(TRzComboBox* Combo);
  } cases[] = {
      {"Down key", [](TRzComboBox*) { TTestDriver::Key(VK_DOWN); }},
      {"Page Down key", [](TRzComboBox*) { TTestDriver::Key(VK_NEXT); }},
      {"pick with the mouse", [](TRzComboBox* Combo) { TTestDriver::SelectItem(Combo, 1); }},
      {"pick with Enter",
       [](TRzComboBox* Combo) {
         Combo->SetDroppedDown(true);
         TTestDriver::Key(VK_DOWN);
         TTestDriver::Key(VK_RETURN);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* combo = Combo();
    combo->SetFocus();
    // OnSelect runs in the middle of the user's choice, which is the moment under test: "ban" must
    // stay as it is here, although the same assignment completes to Banana at other times.
    combo->OnSelect = [combo](TObject*) { combo->SetText(u"ban"); };
    c.Choose(combo);
    EXPECT_EQ(combo->Text(), u"ban");
    // Removed so that a later selection cannot put "ban" back over the text set next.
    combo->OnSelect = nullptr;
    combo->SetText(u"ch");
    EXPECT_EQ(combo->Text(), u"Cherry") << "the program's own text completes again";
    EXPECT_EQ(combo->ItemIndex(), 3);
    delete combo;
  }
}

// After an Enter that closed the list, the next text the program sets keeps what the user's
// search was; the one after that starts it anew.
TEST_F(RzComboBoxTest, AfterEnterClosesTheListTheSearchIsKept) {
  auto* combo = Combo();
  combo->SetFocus();
  Type(u"a");
  combo->SetDroppedDown(true);
  TTestDriver::Key(VK_DOWN);
  TTestDriver::Key(VK_RETURN);
  ASSERT_FALSE(combo->DroppedDown());
  // By now the search string is no longer the typed "a": picking with Enter made it the text of
  // the picked item. This copy is what the first assignment must leave alone.
  const String picked = combo->SearchString();
  EXPECT_EQ(picked, combo->Text());
  combo->SetText(u"ban");
  EXPECT_EQ(combo->Text(), u"Banana");
  EXPECT_EQ(combo->SearchString(), picked);
  // The second assignment behaves normally again: the search is "ch" and "erry" is the selected
  // rest. Keeping the old search applies to one assignment, not to all that follow.
  combo->SetText(u"ch");
  EXPECT_EQ(combo->SearchString(), u"ch");
  EXPECT_EQ(Selected(combo), u"erry");
}

// Focused is the control's: true while the combo (its edit part, its dropped list) has the focus
// and false once another window has it, even one on another form, whose taking it sends the
// combo no exit.
TEST_F(RzComboBoxTest, FocusedIsAskedOfTheControl) {
  auto* combo = Combo();
  auto* next = Combo(csDropDown, 60);
  std::unique_ptr<TForm> elsewhere(new TForm(nullptr));
  // Built by hand because Combo() would put it into Host on the first form, and this case needs
  // the focus to go to a different form.
  auto* other = new TRzComboBox(elsewhere.get());
  other->SetParent(elsewhere.get());
  elsewhere->Show();
  combo->SetFocus();
  EXPECT_TRUE(combo->Focused());
  combo->SetDroppedDown(true);
  EXPECT_TRUE(combo->Focused()) << "with its list dropped";
  combo->SetDroppedDown(false);
  other->SetFocus();
  EXPECT_FALSE(combo->Focused()) << "another form has the focus";
  combo->SetFocus();
  EXPECT_TRUE(combo->Focused());
  next->SetFocus();
  EXPECT_FALSE(combo->Focused());
}

TEST_F(RzComboBoxTest, AListStyleComboSelectsByTheTypedPrefixUntilAPause) {
  // The test moves this clock itself, so the typing above the pause counts as quick however slow
  // the machine is, and the pause needs no real waiting.
  TTestClock clock;
  auto* combo = Combo(csDropDownList);
  String pressed;
  combo->OnKeyPress = [&](TObject*, Char& Key) { pressed += Key; };
  combo->SetFocus();
  Type(u"apr");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->SearchString(), u"apr");
  EXPECT_EQ(pressed, u"apr") << "each key reaches OnKeyPress once";
  const int before = Beeps();
  Type(u"x");
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_EQ(combo->SearchString(), u"apr") << "a key that matches nothing is not kept";
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(combo->ItemIndex(), 0) << "back to \"ap\"";
  // Ten past the delay puts the reset clearly behind us; the messages must then be processed
  // before the search string is seen to be empty.
  clock.Advance(SearchResetDelay + 10);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(combo->SearchString(), u"");
  Type(u"c");
  EXPECT_EQ(combo->ItemIndex(), 3);
  // Cherry is the last item, so Down has nowhere to go. The search is dropped because of the key,
  // not because the selection moved.
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(combo->SearchString(), u"") << "navigation starts a new search";
}

TEST_F(RzComboBoxTest, AReadOnlyComboRefusesChangesButLetsCopyAndAltF4Through) {
  auto* combo = Combo();
  combo->SetItemIndex(2);
  combo->SetReadOnly(true);
  combo->SetFocus();
  // With key preview the form's handler shows which keys the combo passes on. Plain F4 is pressed
  // as well as Alt+F4, yet one VK_F4 is expected in the list, so the plain one has to be
  // swallowed.
  Form->SetKeyPreview(true);
  std::vector<Word> seen;
  Form->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { seen.push_back(Key); };
  Type(u"ch");
  TTestDriver::Key(VK_DOWN);
  TTestDriver::Key(VK_DOWN, {ssAlt});
  TTestDriver::Key(VK_F4);
  TTestDriver::Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), u"Banana");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_FALSE(combo->DroppedDown());
  // Five pixels in from the right edge is on the drop-down button, where a click would normally
  // open the list.
  TTestDriver::Click(combo, combo->ClientWidth() - 5, combo->ClientHeight() / 2);
  EXPECT_FALSE(combo->DroppedDown()) << "the button ignores clicks";
  combo->SelectAll();
  TTestDriver::Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), u"Banana");
  TTestDriver::Key(VK_F4, {ssAlt});
  EXPECT_EQ(seen, (std::vector<Word>{'C', VK_F4})) << "only Ctrl+C and Alt+F4 get past the combo";
  EXPECT_EQ(combo->Color(), combo->FocusColor()) << "read-only and focused: the focus colour";
  // A list-style combo swallows every key and click.
  auto* list = Combo(csDropDownList, 60);
  list->SetItemIndex(0);
  list->SetReadOnly(true);
  list->SetFocus();
  seen.clear();
  for (Word key : {Word(VK_DOWN), Word(VK_END), Word('C')}) TTestDriver::Key(key);
  TTestDriver::Key(VK_DOWN, {ssAlt});
  TTestDriver::Click(list, 10, 5);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_FALSE(list->DroppedDown());
  EXPECT_TRUE(seen.empty());
}

TEST_F(RzComboBoxTest, TabOnEnterMovesTheFocusWhileTheListIsClosed) {
  for (TComboBoxStyle style : {csDropDown, csDropDownList}) {
    for (bool readOnly : {false, true}) {
      auto* combo = Combo(style);
      auto* next = Combo(csDropDown, 60);
      combo->SetTabOnEnter(true);
      combo->SetReadOnly(readOnly);
      combo->SetFocus();
      // Enter has to move on in both styles and also when read-only, where most keys are
      // swallowed. Both combos are deleted after each round so that the tab order holds just the
      // current pair.
      TTestDriver::Key(VK_RETURN);
      EXPECT_TRUE(next->Focused()) << style << readOnly;
      delete combo;
      delete next;
    }
  }
  // With the list dropped, Enter picks the item and stays.
  auto* combo = Combo();
  // Gives the focus somewhere to go; with a single combo, keeping the focus would prove nothing.
  Combo(csDropDown, 60);
  combo->SetTabOnEnter(true);
  combo->SetFocus();
  combo->SetDroppedDown(true);
  TTestDriver::Key(VK_DOWN);
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(combo->Focused());
  EXPECT_EQ(combo->Text(), u"Apple");
}

TEST_F(RzComboBoxTest, TheEndOfAPickIsReported) {
  auto* combo = Combo(csDropDownList);
  combo->OnSelEndOk = [this](TObject*) { Events.push_back(u"ok"); };
  combo->OnSelEndCancel = [this](TObject*) { Events.push_back(u"cancel"); };
  combo->OnChange = [this](TObject*) { Events.push_back(u"change"); };
  combo->SetFocus();
  // A completed pick reports OnSelEndOk before OnChange. The list is then opened with Alt+Down and
  // left with Escape, which adds the cancel and no further change.
  TTestDriver::SelectItem(combo, 2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  TTestDriver::Key(VK_DOWN, {ssAlt});
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(Events, (std::vector<String>{u"ok", u"change", u"cancel"}));
}

TEST_F(RzComboBoxTest, TheDroppedListIsAsWideAsItsWidestItem) {
  auto* combo = Combo();
  // One pixel is enough: the bitmap lends its canvas for measuring the text in the combo's font
  // and is never shown.
  TBitmap measure(1, 1);
  measure.Canvas()->Font()->Assign(combo->Font());
  const String longest = u"A rather long item that is wider than the combo";
  combo->Items()->Add(longest);
  const Integer text = measure.Canvas()->TextWidth(longest);
  struct Case {
    Integer DropDownCount, DropDownWidth, Want;
  };
  // There are five items now. Eight rows show them without a scroll bar, three rows need one and
  // its width is added. The fixed width of 90 is below the combo's 150, so the expected result
  // there is 150.
  const Case cases[] = {
      {8, 0, text + 8},
      {3, 0, text + 8 + GetSystemMetrics(SM_CXVSCROLL)},
      {8, 90, 90},
  };
  for (const Case& c : cases) {
    combo->SetDropDownCount(c.DropDownCount);
    combo->SetDropDownWidth(c.DropDownWidth);
    combo->SetDroppedDown(true);
    EXPECT_EQ(combo->DroppedWidth(), std::max(c.Want, combo->Width())) << c.DropDownCount << " " << c.DropDownWidth;
    EXPECT_EQ(combo->ActualDropDownWidth(), combo->DroppedWidth());
    combo->SetDroppedDown(false);
  }
  // What the list was given stays known after it closed and the combo changed.
  const Integer given = combo->ActualDropDownWidth();
  // The last drop was 150 wide. Growing the combo to 450 while the list is closed must not change
  // the remembered width; the next drop works it out again.
  combo->SetWidth(combo->Width() + 300);
  EXPECT_EQ(combo->ActualDropDownWidth(), given);
  // With the long item gone and the width automatic again, the short items need far less than the
  // combo's new width, so the combo sets the lower limit.
  combo->Items()->Delete(combo->Items()->Count() - 1);
  combo->SetDropDownWidth(0);
  combo->SetDroppedDown(true);
  EXPECT_EQ(combo->DroppedWidth(), combo->Width()) << "never narrower than the combo";
}

TEST_F(RzComboBoxTest, ValuesStandForTheirItems) {
  auto* combo = new TRzComboBox(Form);
  combo->SetParent(Host);
  combo->AddItemValue(u"One", u"1");
  combo->AddItemValue(u"Two", u"");
  combo->SetValue(u"1");
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Value(), u"1");
  combo->SetValue(u"Two");
  EXPECT_EQ(combo->ItemIndex(), 1) << "an empty value falls back to the item's text";
  EXPECT_EQ(combo->Value(), u"Two");
  combo->SetValue(u"3");
  EXPECT_EQ(combo->ItemIndex(), -1);
  // A sorted list puts an item in the middle; its value goes with it.
  combo->ClearItemsValues();
  combo->SetSorted(true);
  combo->Items()->Add(u"Beta");  // added without a value
  // Gamma goes in after Beta and Alpha before both, so Gamma's value ends up at index 2. Beta has
  // none of its own and answers with its text; values kept merely in the order of adding would be
  // paired with the wrong items.
  combo->AddItemValue(u"Gamma", u"g");
  combo->AddItemValue(u"Alpha", u"a");
  EXPECT_EQ(combo->ItemValue(0), u"a");
  EXPECT_EQ(combo->ItemValue(1), u"Beta");
  EXPECT_EQ(combo->ItemValue(2), u"g");
  combo->SetValue(u"g");
  EXPECT_EQ(combo->Text(), u"Gamma");
  // Changing the values applies the value anew.
  combo->Values()->SetStrings(2, u"G");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Value(), u"G");
  // Takes out the item and its value together, so the remaining pairs move down by one and still
  // belong together.
  combo->DeleteItemValue(0);
  EXPECT_EQ(combo->ItemValue(0), u"Beta");
  EXPECT_EQ(combo->ItemValue(1), u"G");
}

TEST_F(RzComboBoxTest, DeletingAnItemWithDataTellsTheOwner) {
  auto* combo = Combo();
  // Their addresses are all that matters: the handler stores the pointers it is given, and the
  // test compares them.
  TObject first, second;
  combo->AddObject(u"With data", &first);
  combo->AddObject(u"More data", &second);
  std::vector<void*> deleted;
  combo->OnDeleteItem = [&](TObject*, void* Item) { deleted.push_back(Item); };
  // Six items, so Count() - 2 is index 4, "With data". "More data" stays until ClearItems, which
  // must report it too, while the four plain items cause no call.
  combo->Delete(combo->Count() - 2);
  combo->Delete(0);  // no data
  combo->ClearItems();
  EXPECT_EQ(deleted, (std::vector<void*>{&first, &second}));
}

TEST_F(RzComboBoxTest, FormsWriteOnlyWhatDiffersAndReadOlderFrameProperties) {
  auto* combo = Combo();
  // FrameFlat is an older property name: reading it turns on FrameHotTrack and with it the visible
  // frame. It must not appear when the combo is written again.
  ReadComponentText(combo,
                    u"object C: TRzComboBox\n  Style = csDropDownList\n  FlatButtons = True\n"
                    u"  FrameFlat = True\n  Values.Strings = (\n    'a'\n    'b')\n  AllowEdit = False\n"
                    u"  TextHint = 'Choose one'\n  OnNotInList = nil\nend\n");
  EXPECT_EQ(combo->Style(), csDropDownList);
  EXPECT_EQ(combo->TextHint(), u"Choose one");
  EXPECT_TRUE(combo->FlatButtons());
  EXPECT_TRUE(combo->FrameHotTrack());
  EXPECT_TRUE(combo->FrameVisible());
  EXPECT_FALSE(combo->Ctl3D()) << "the toolkit's frame replaces the 3-D look";
  EXPECT_EQ(combo->Values()->Count(), 2);
  const String text = ComponentToText(combo);
  for (const char16_t* kept : {u"Style = csDropDownList", u"FlatButtons = True", u"AllowEdit = False", u"'b'",
                                 u"TextHint = 'Choose one'"})
    EXPECT_NE(text.find(kept), String::npos) << UTF8Encode(kept);
  for (const char16_t* gone : {u"FrameFlat", u"AutoComplete", u"DropDownWidth", u"FlatButtonColor", u"ReadOnly"})
    EXPECT_EQ(text.find(gone), String::npos) << UTF8Encode(gone);
  // A frame controller reaches the flat button through the published names.
  TRzFrameController controller(nullptr);
  controller.SetFlatButtonColor(clLime);
  auto* plain = Combo(csDropDown, 60);
  plain->SetFrameController(&controller);
  EXPECT_TRUE(plain->FlatButtons());
  EXPECT_EQ(plain->FlatButtonColor(), clLime);
  // The controller is local to the test while the combo belongs to the form, so the two are
  // separated while both still exist.
  plain->SetFrameController(nullptr);
}

// ---- painting ---------------------------------------------------------------------------------

class RzComboBoxPaintTest : public RzComboBoxTest {
protected:
  // X and Y count from the control's own corner. Snap() runs on every call, so a property or mouse
  // position changed between two calls shows in the second.
  TColor Pixel(TControl* Control, Integer X, Integer Y) {
    Snap();
    return At(Control->Left() + X, Control->Top() + Y);
  }
  // The button in window coordinates: inside the two-pixel edge at the right (at the left under
  // right-to-left alignment); Inset 1 under themes.
  TRect Button(TControl* Control, Integer Inset = 2) {
    // Right and Bottom lie just outside the button, which is why the tests read its last pixel at
    // Right - 1 and Bottom - 1. The two-pixel inset in a combo 150 wide puts Right at 148.
    const Integer width = GetSystemMetrics(SM_CXVSCROLL);
    if (Control->UseRightToLeftAlignment()) return TRect(Inset, Inset, Inset + width, Control->Height() - Inset);
    return TRect(Control->Width() - Inset - width, Inset, Control->Width() - Inset, Control->Height() - Inset);
  }
};

TEST_F(RzComboBoxPaintTest, TheFrameIsPaintedOverTheEdgeAndTurnsHot) {
  auto* combo = Combo();
  auto* other = Combo(csDropDown, 60);
  combo->SetFrameVisible(true);
  combo->SetFrameColor(clRed);
  combo->SetFrameHotColor(clBlue);
  combo->SetFrameHotTrack(true);
  const Integer y = combo->Height() / 2;
  EXPECT_EQ(Pixel(combo, 0, y), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(combo, 1, y), ColorToRGB(clWindow));
  EXPECT_EQ(Pixel(combo, combo->Width() - 1, y), ColorToRGB(clRed));
  // The frame turns hot with the mouse anywhere over the combo, here over the field. At rest it
  // colours column 0 alone; when hot it takes column 1 as well.
  TTestDriver::MouseMove(combo, 10, 5);
  EXPECT_EQ(Pixel(combo, 0, y), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(combo, 1, y), ColorToRGB(clBlue)) << "the hot style is bold";
  TTestDriver::MouseMove(other, 10, 5);
  EXPECT_EQ(Pixel(combo, 1, y), ColorToRGB(clWindow));
  combo->SetFocusColor(clYellow);
  combo->SetFocus();
  EXPECT_EQ(Pixel(combo, 5, combo->Height() - 4), ColorToRGB(clYellow)) << "the field in the focus colour";
  // The focus goes first, so that the focus colour cannot be what is seen once the combo is
  // disabled.
  other->SetFocus();
  combo->SetDisabledColor(clSilver);
  combo->SetEnabled(false);
  EXPECT_EQ(Pixel(combo, 5, combo->Height() - 4), ColorToRGB(clSilver)) << "and in the disabled colour";
}

TEST_F(RzComboBoxPaintTest, TheFlatButtonRestsInTheFieldColourAndRisesWhenHot) {
  auto* combo = Combo();
  auto* other = Combo(csDropDown, 60);
  combo->SetColor(clAqua);
  const TRect b = Button(combo);
  const Integer midX = (b.Left + b.Right) / 2;
  EXPECT_EQ(Pixel(combo, b.Left + 3, b.Top + 3), ColorToRGB(clBtnFace)) << "the platform's button";
  combo->SetFlatButtons(true);
  EXPECT_EQ(Pixel(combo, midX, b.Top + 1), ColorToRGB(clAqua));
  EXPECT_EQ(Pixel(combo, b.Left, b.Top), ColorToRGB(clAqua));
  TTestDriver::MouseMove(combo, 10, 5);
  // A light top left corner and a dark bottom right one make the raised look; at rest the same
  // corner had the field's colour.
  EXPECT_EQ(Pixel(combo, b.Left, b.Top), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(combo, b.Right - 1, b.Bottom - 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(combo, midX, b.Top + 1), ColorToRGB(clBtnFace));
  combo->SetFlatButtonColor(clLime);
  EXPECT_EQ(Pixel(combo, midX, b.Top + 2), ColorToRGB(clLime));
  // Read-only: no button at all, just the field colour.
  TTestDriver::MouseMove(other, 10, 5);
  combo->SetReadOnly(true);
  combo->SetReadOnlyColor(clAqua);
  Snap();
  // The count must equal the whole area of the button, so not even a pixel of the arrow may
  // remain.
  EXPECT_EQ(Count(TRect(combo->Left() + b.Left, combo->Top() + b.Top, combo->Left() + b.Right,
                        combo->Top() + b.Bottom), clAqua),
            b.Width() * b.Height());
  // Themed: the hot flat button is the theme's element.
  auto* themes = new TRecordingStyleServices;
  // Ownership passes on here, but the plain pointer is kept for reading the records. The result of
  // the later reset is held in recorded for the same reason.
  SetStyleServices(std::unique_ptr<TCustomStyleServices>(themes));
  combo->SetReadOnly(false);
  TTestDriver::MouseMove(combo, 10, 5);
  Snap();
  // Over the platform's edge and the left column of its button.
  const TColor ring = At(combo->Left() + 1, combo->Top() + combo->Height() / 2);
  // Under themes the button is inset by 1 instead of 2, so it starts one column further right.
  // This is the column it no longer covers, where the platform's button would show through unless
  // filled.
  const TColor besideButton = At(combo->Left() + combo->Width() - 2 - GetSystemMetrics(SM_CXVSCROLL),
                                 combo->Top() + combo->Height() / 2);
  const auto recorded = SetStyleServices(nullptr);
  EXPECT_EQ(ring, ColorToRGB(clAqua)) << "themed: a ring in the field colour inside the edge";
  EXPECT_EQ(besideButton, ColorToRGB(clAqua));
  bool hotElement = false;
  for (const auto& r : themes->Records)
    hotElement |= r.Call == TRecordingStyleServices::rcDrawElement &&
                  r.Details == themes->GetElementDetails(tcDropDownButtonHot);
  EXPECT_TRUE(hotElement);
}

TEST_F(RzComboBoxPaintTest, RightToLeftAlignmentPaintsTheButtonAtTheLeft) {
  auto* other = Combo(csDropDown, 60);
  struct TCase {
    TBiDiMode Mode;
    bool AtTheLeft;
  } cases[] = {{bdRightToLeft, true}, {bdRightToLeftNoAlign, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    auto* combo = Combo();
    combo->SetBiDiMode(c.Mode);
    combo->SetColor(clAqua);
    combo->SetFlatButtons(true);
    const TRect b = Button(combo);
    // Checks the helper itself: bdRightToLeftNoAlign must leave the button at the right, or the
    // pixels below would be read in the wrong place.
    EXPECT_EQ(b.Left < combo->Width() / 2, c.AtTheLeft);
    // Flat at rest: the field's colour with the arrow; hot: the raised face.
    EXPECT_EQ(Pixel(combo, b.Left, b.Top), ColorToRGB(clAqua));
    EXPECT_GT(Count(TRect(combo->Left() + b.Left, combo->Top() + b.Top, combo->Left() + b.Right,
                          combo->Top() + b.Bottom), clBlack), 0) << "the arrow";
    TTestDriver::MouseMove(combo, 10, 5);
    EXPECT_EQ(Pixel(combo, b.Left, b.Top), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Pixel(combo, b.Right - 1, b.Bottom - 1), ColorToRGB(clBtnShadow));
    // Themed: the hot element on the button, the two columns between it and the field filled.
    auto* themes = new TRecordingStyleServices;
    SetStyleServices(std::unique_ptr<TCustomStyleServices>(themes));
    Snap();
    // As Right is exclusive, the column beside a button at the left is Right itself, while beside
    // one at the right it is Left - 1.
    const TRect themedButton = Button(combo, 1);
    // The column next to the element is the platform button's edge: it is filled over.
    const Integer besideX = c.AtTheLeft ? themedButton.Right : themedButton.Left - 1;
    const TColor beside = At(combo->Left() + besideX, combo->Top() + combo->Height() / 2);
    const auto recorded = SetStyleServices(nullptr);
    EXPECT_EQ(beside, ColorToRGB(clAqua));
    // Stays empty if the hot element was never drawn, and the comparison then fails. If it was
    // drawn several times, the last place counts.
    TRect hotAt;
    for (const auto& r : themes->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement &&
          r.Details == themes->GetElementDetails(tcDropDownButtonHot))
        hotAt = r.Rect;
    EXPECT_EQ(hotAt, themedButton);
    // Takes the mouse off the combo before it is deleted, as the next one appears in the same
    // place and must start at rest.
    TTestDriver::MouseMove(other, 10, 5);
    delete combo;
  }
}

// A framework visual style with list colours of its own.
class TListStyle : public TCustomStyleServices {
public:
  // Being no system style is what makes the combo take the list colours from here instead of its
  // own.
  bool IsSystemStyle() const override { return false; }
  // Any other colour asked for comes back as clNone, so clLime in the result can have come from
  // the list box colour alone.
  TColor GetStyleColor(TStyleColor Color) override { return Color == scListBox ? clLime : clNone; }
  TColor GetStyleFontColor(TStyleFont Font) override { return Font == sfListItemTextNormal ? clMaroon : clNone; }
};

// Owner-drawn items start from the combo's colours, under a framework style from the style's
// list colours; a selected item is highlighted either way.
TEST_F(RzComboBoxTest, OwnerDrawnItemsStartFromTheListColoursOfTheStyle) {
  struct TCase {
    const char* Name;
    bool Styled;
    TColor Back, Text;
  } cases[] = {{"system style", false, clCream, clNavy}, {"framework style", true, clLime, clMaroon}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Styled) SetStyleServices(std::make_unique<TListStyle>());
    auto* combo = Combo(csOwnerDrawFixed);
    combo->SetColor(clCream);
    combo->Font()->SetColor(clNavy);
    // Gives the dropped list one selected row, Apricot, to compare with the unselected row 0.
    combo->SetItemIndex(1);
    std::map<Integer, std::pair<TColor, TColor>> seen;
    combo->OnDrawItem = [&](TObject*, Integer Index, TRect, TOwnerDrawState State) {
      // The closed field is drawn through the same event with this state. Without the return its
      // colours could overwrite those recorded for the list row with the same index.
      if (State.Contains(odComboBoxEdit)) return;
      seen[Index] = {combo->Canvas()->Brush()->Color(), combo->Canvas()->Font()->Color()};
    };
    combo->SetFocus();
    combo->SetDroppedDown(true);
    TWinControl* list = FindControl(combo->ListHandle());
    TBitmap dropped(list->Width(), list->Height());
    // Painting into a bitmap of the list's size makes the rows draw at once, while the style is
    // still installed; it is removed before the checks, which use the recorded colours.
    list->PaintTo(dropped.Canvas(), 0, 0);
    SetStyleServices(nullptr);
    EXPECT_EQ(seen[0], std::make_pair(c.Back, c.Text));
    EXPECT_EQ(seen[1], std::make_pair(TColor(clHighlight), TColor(clHighlightText)));
    delete combo;
  }
}

}  // namespace
