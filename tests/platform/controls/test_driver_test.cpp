// The user-action driver: keys with the characters they type, typed text as an input method sends
// it, finding controls by name, and picking list and combo items the way a user does.

#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

using DriverTest = ControlTreeTest;

struct TKeyCase {
  Word Key;
  TShiftState Shift;
  std::u16string Typed;  // the characters KeyPress sees
};
// GoogleTest finds this overload through the parameter's namespace and prints the key and shift
// bits, rather than raw bytes, when a case fails.
void PrintTo(const TKeyCase& Case, std::ostream* Out) { *Out << "key " << Case.Key << " shift bits " << Case.Shift.Bits(); }


// Joins the control tree with GoogleTest's parameter interface, so one test body has both the Top
// window and the current key case.
class DriverKeyTest : public ControlTreeTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(DriverKeyTest, AKeyTypesTheCharacterAKeyboardWould) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed, u"Box");
  ShowTop();
  // The driver's Key call names no control; the key goes to whichever window has the focus, so the
  // focus is set first.
  SetFocus(box->Handle());
  std::u16string typed;
  std::vector<Word> downs;
  box->OnKeyPress = [&](TObject*, Char& C) { typed.push_back(C); };
  box->OnKeyDown = [&](TObject*, Word& K, TShiftState) { downs.push_back(K); };
  TTestDriver::Key(GetParam().Key, GetParam().Shift);
  EXPECT_EQ(typed, GetParam().Typed);
  // Exactly one key down is expected, even with Shift or Ctrl: the modifier travels as shift state
  // and does not arrive as a key of its own.
  EXPECT_EQ(downs, std::vector<Word>{GetParam().Key});
}

// Ctrl with C types character 3, as C is the third letter, and the left arrow types nothing
// although it still raises a key down.
INSTANTIATE_TEST_SUITE_P(Cases, DriverKeyTest,
                         ::testing::Values(TKeyCase{'A', {}, u"a"}, TKeyCase{'A', {ssShift}, u"A"},
                                           TKeyCase{'C', {ssCtrl}, u"\x03"}, TKeyCase{'1', {ssShift}, u"!"},
                                           TKeyCase{VK_BACK, {}, u"\b"}, TKeyCase{VK_LEFT, {}, u""}));

TEST_F(DriverTest, TypedTextArrivesAsCharactersWithSurrogatePairsKeptInOrder) {
  auto* box = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed, u"Box");
  ShowTop();
  SetFocus(box->Handle());
  std::u16string typed;
  box->OnKeyPress = [&](TObject*, Char& C) { typed.push_back(C); };
  // This is four UTF-16 units: one for the letter, one for the Chinese character and two for the
  // emoji. KeyPress sees one unit at a time, so a swapped or dropped half would make the strings
  // differ.
  const std::u16string text = u"a\u4E2D\U0001F600";
  TTestDriver::TypeText(text);
  EXPECT_EQ(typed, text);
}

TEST_F(DriverTest, FindLooksThroughOwnersAndChildrenWithoutRegardToCase) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed, u"Panel");
  // Without an owner it can be found only through its parent, the panel, and nothing but the
  // test's own delete is relied on to free it.
  auto* loose = new TProbeGraphic(nullptr);  // owned by nobody, only parented
  loose->SetName(u"Loose");
  loose->SetParent(panel);
  EXPECT_EQ(TTestDriver::Find(Top, u"panel"), panel);
  EXPECT_EQ(TTestDriver::Find<TProbeGraphic>(Top, u"LOOSE"), loose);
  EXPECT_EQ(TTestDriver::Find(Top, u"Missing"), nullptr);
  delete loose;
}

TEST_F(DriverTest, SelectingItemsPicksThemAsAUserWouldWithTheirNotifications) {
  auto* list = Add<TListBox>(Top, Bounds(0, 0, 100, 60), clWindow, u"List");
  auto* combo = Add<TComboBox>(Top, Bounds(120, 0, 100, 21), clWindow, u"Combo");
  // The letters wrap after 26, so items 26 to 29 repeat the texts of 0 to 3. Text alone does not
  // identify an item.
  for (int i = 0; i < 30; ++i) {
    list->Items()->Add(u"item " + String(1, static_cast<Char>(u'A' + i % 26)));
    combo->Items()->Add(u"choice " + String(1, static_cast<Char>(u'A' + i % 26)));
  }
  ShowTop();
  int listClicks = 0, comboChanges = 0;
  list->OnClick = [&](TObject*) { ++listClicks; };
  combo->OnChange = [&](TObject*) { ++comboChanges; };
  TTestDriver::SelectItem(list, 25);
  EXPECT_EQ(list->ItemIndex(), 25);
  EXPECT_EQ(listClicks, 1);
  TTestDriver::SelectItem(combo, 3);
  EXPECT_EQ(combo->ItemIndex(), 3);
  // Only a lower bound is checked, which leaves open how many changes the driver's route to the
  // item causes.
  EXPECT_GE(comboChanges, 1);
  EXPECT_FALSE(combo->DroppedDown());
  // The items are numbered 0 to 29, so 30 is the first index past the end; the message names the
  // control and the refused index.
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { TTestDriver::SelectItem(combo, 30); }), u"Control 'Combo' has no item 30");
}


TEST_F(DriverTest, AComboItemIsClickedInTheDroppedListWhenItShowsElseReachedByKeys) {
  struct TCase {
    const char* what;
    TComboBoxStyle style;
    Integer index;
    bool clicked;  // no key reaches the combo
    int selects;   // each arrow selects in a simple combo; a dropped list selects once
  };
  // The simple combo starts with nothing selected, so four down arrows pass through items 0, 1, 2
  // and 3 and each one selects. In a dropped list the arrows only move the highlight, and the
  // choice counts once, even for item 29.
  const TCase cases[] = {
      {"drop-down, an item in view", csDropDown, 3, true, 1},
      {"drop-down, an item below the rows in view", csDropDown, 25, false, 1},
      {"drop-down list, an item in view", csDropDownList, 0, true, 1},
      {"drop-down list, the last item", csDropDownList, 29, false, 1},
      {"simple, whose list never drops", csSimple, 3, false, 4},
  };
  ShowTop();
  for (const TCase& c : cases) {
    // A simple combo shows its list inside its own bounds and therefore gets 120 pixels of height;
    // the others need only the edit line.
    auto* combo = Add<TComboBox>(Top, Bounds(10, 10, 120, c.style == csSimple ? 120 : 21), clWindow, u"Combo");
    combo->SetStyle(c.style);
    for (int i = 0; i < 30; ++i) combo->Items()->Add(u"choice " + String(1, static_cast<Char>(u'A' + i % 26)));
    TTestDriver::ProcessMessages();
    int selects = 0, keys = 0;
    combo->OnSelect = [&](TObject*) { ++selects; };
    combo->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keys; };
    TTestDriver::SelectItem(combo, c.index);
    // Items 3 and 29 both read "choice D", so the index has to be checked as well as the text.
    EXPECT_EQ(combo->ItemIndex(), c.index) << c.what;
    EXPECT_EQ(combo->Text(), combo->Items()->Strings(c.index)) << c.what;
    EXPECT_EQ(selects, c.selects) << c.what;
    // The key counter tells the two routes apart: a visible item has to be clicked without a
    // single key, while a hidden one or a list that never drops has to be reached by keys.
    EXPECT_EQ(keys == 0, c.clicked) << c.what;
    EXPECT_FALSE(combo->DroppedDown()) << c.what;
    // A dropped list takes the mouse capture while it is open; none may remain once the choice is
    // made.
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
    TTestDriver::SelectItem(combo, 1);  // back up the list from a selection
    EXPECT_EQ(combo->ItemIndex(), 1) << c.what;
    // Frees the name and the place on the window for the next row, which creates its own combo
    // there.
    delete combo;
  }
}

}  // namespace
