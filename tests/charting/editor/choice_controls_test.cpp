// The kit's check box, radio group, combo box and object list: silent loads, user changes told to
// the form, and the list's delete and reorder rules.

#include <string>
#include <vector>

#include "charting/editor/iEditorChoiceControls.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/StdCtrls.h"
#include "tests/charting/editor/EditorKitFixture.h"

namespace {

// An object that reports its own destruction.
class TTracked : public TObject {
public:
  explicit TTracked(std::vector<std::string>& Freed, std::string Name) : FFreed(Freed), FName(std::move(Name)) {}
  ~TTracked() override { FFreed.push_back(FName); }

private:
  // Held by reference and written to by the destructor, so the vector must outlive each tracked
  // object.
  std::vector<std::string>& FFreed;
  std::string FName;
};

TEST_F(EditorKitTest, CheckBoxLoadsSilentlyAndReportsAClickOnce) {
  auto* box = Place<TiComponentEditorCheckBox>(10, 10, 100, 20);
  Integer clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  // Both calls change the state, so a load that raised OnClick would show up in the count.
  box->SetAsBoolean(true);
  box->SetAsBoolean(false);
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(0, Form->UserChanges);
  EXPECT_TRUE(box->OnClick.Assigned());

  TTestDriver::Click(box, 5, 5);
  EXPECT_TRUE(box->AsBoolean());
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(1, Form->UserChanges);

  // The click left the box checked, so Disable has a value to drop: the box reads false
  // afterwards, and clearing it counts neither as a click nor as a user change.
  box->Disable();
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(box->AsBoolean());
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(1, Form->UserChanges);
}

TEST_F(EditorKitTest, RadioGroupLoadsSilentlyAndTellsTheFormOfAClick) {
  auto* group = Place<TiComponentEditorRadioGroup>(10, 10, 150, 100);
  group->Items()->Add(u"one");
  group->Items()->Add(u"two");
  Integer clicks = 0, changes = 0;
  group->OnClick = [&](TObject*) { ++clicks; };
  group->OnChange = [&](TObject*) { ++changes; };
  group->SetAsInteger(1);
  EXPECT_EQ(1, group->AsInteger());
  // The counters only go up, so a sum of zero means that none of the three was raised.
  EXPECT_EQ(0, clicks + changes + Form->UserChanges);

  TBitmap picture(150, 100);
  group->iPaintTo(picture.Canvas());
  // Walks down the column at x = 30 to the first y that hits an item, which spares the test any
  // assumption about the caption's height. The loop ends only because an item covers that column.
  Integer firstItemY = 0;
  while (group->ItemAtPos(30, firstItemY) < 0) ++firstItemY;
  // Item 1 was loaded, so a click in item 0's row is a real change; two pixels further down keeps
  // the click off the row's very edge.
  TTestDriver::Click(group, 30, firstItemY + 2);
  EXPECT_EQ(0, group->AsInteger());
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, Form->UserChanges);

  // Disable drops the selection to -1 without raising OnChange, so the count stays at the one
  // click.
  group->Disable();
  EXPECT_EQ(-1, group->AsInteger());
  EXPECT_EQ(1, changes);
}

TEST_F(EditorKitTest, ComboBoxReportsAPickThroughOnChangeAndTheFormOnly) {
  auto* combo = Place<TiComponentEditorComboBox>(10, 10, 120, 21);
  combo->SetStyle(csDropDownList);
  for (const char16_t* item : {u"Letter", u"Legal", u"A4"}) combo->Items()->Add(item);
  Integer changes = 0, clicks = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->OnClick = [&](TObject*) { ++clicks; };
  combo->SetAsInteger(1);
  EXPECT_EQ(u"Legal", combo->AsString());
  EXPECT_EQ(0, changes + Form->UserChanges);

  TTestDriver::SelectItem(combo, 2);
  EXPECT_EQ(2, combo->AsInteger());
  EXPECT_EQ(u"A4", combo->AsString());
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, Form->UserChanges);
  // OnClick is assigned only to show that a pick does not raise it; the radio group, in contrast,
  // raises both events for one click.
  EXPECT_EQ(0, clicks);

  // A disabled combo box shows no value: index -1, empty text and the button face colour. The item
  // picked before is dropped without an OnChange.
  combo->Disable();
  EXPECT_EQ(-1, combo->AsInteger());
  EXPECT_EQ(u"", combo->AsString());
  EXPECT_EQ(clBtnFace, combo->Color());
  EXPECT_EQ(1, changes);
  combo->Enable();
  EXPECT_EQ(clWindow, combo->Color());
}

// Picking from the open list by keyboard works in the kit's combo box as in a plain one: the
// list keeps the arrows and Return while it is open, so Return picks the item instead of
// pressing the form's default button.
TEST_F(EditorKitTest, ComboBoxPicksFromItsOpenListByKeyboard) {
  // Stands by to catch a Return that escapes the open list: its click count must stay 0 through
  // both rounds of the loop.
  auto* defaultButton = Place<TButton>(10, 200, 75, 25);
  defaultButton->SetDefault(true);
  Integer defaultClicks = 0;
  defaultButton->OnClick = [&](TObject*) { ++defaultClicks; };
  // The plain combo box goes first as the reference; the kit's one must then pass the same steps.
  TComboBox* const combos[] = {Place<TComboBox>(10, 10, 120, 21), Place<TiComponentEditorComboBox>(10, 50, 120, 21)};
  for (TComboBox* combo : combos) {
    SCOPED_TRACE(UTF8Encode(combo->ClassName()));
    combo->SetStyle(csDropDownList);
    for (const char16_t* item : {u"Letter", u"Legal", u"A4"}) combo->Items()->Add(item);
    combo->SetFocus();
    TTestDriver::ProcessMessages();
    TTestDriver::Key(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    // The answer to this message tells the form's key handling which keys the control keeps for
    // itself; without the "all keys" flag, Return would go to the default button.
    const LRESULT dropped = combo->Perform(WM_GETDLGCODE);
    EXPECT_TRUE((dropped & DLGC_WANTALLKEYS) && (dropped & DLGC_WANTARROWS)) << "answer while open: " << dropped;
    // Home goes to item 0, Down to item 1, and Return closes the list with that pick, hence the
    // index 1 below.
    for (Word key : {VK_HOME, VK_DOWN, VK_RETURN}) TTestDriver::Key(key);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(1, combo->ItemIndex());
    EXPECT_EQ(0, defaultClicks);
  }
  // The kit's combo box keeps Tab for its own focus moves, open or closed.
  EXPECT_TRUE(combos[1]->Perform(WM_GETDLGCODE) & DLGC_WANTTAB);
}

// Items have empty texts and are told apart by their objects: Fill gives item i an object named
// 'a' + i, and Name turns a pointer back into that letter by its position in Objects. A test that
// calls Names must therefore copy the pointers into Objects right after Fill, before the list
// changes; a pointer not found there reads "?". Name only compares the pointers, so Objects may
// keep entries whose object has been deleted.
class ListBoxTest : public EditorKitTest {
protected:
  void Fill(Integer Count) {
    List = Place<TiComponentEditorListBox>(10, 10, 150, 120);
    for (Integer i = 0; i < Count; ++i) {
      const std::string name(1, static_cast<char>('a' + i));
      List->Items()->AddObject(String(), new TTracked(Freed, name));
    }
  }
  // The names of the remaining objects, in list order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (Integer i = 0; i < List->Items()->Count(); ++i) names.push_back(Name(List->Items()->Objects(i)));
    return names;
  }
  std::string Name(TObject* Object) {
    for (Integer i = 0; i < static_cast<Integer>(Objects.size()); ++i)
      if (Objects[i] == Object) return std::string(1, static_cast<char>('a' + i));
    return "?";
  }
  void TearDown() override {
    // The objects still in the list are deleted while the list exists, before the base class
    // deletes the form. An object whose item was taken out earlier is not reached here. List stays
    // null in a test that never calls Fill.
    if (List != nullptr)
      for (Integer i = 0; i < List->Items()->Count(); ++i) delete List->Items()->Objects(i);
    EditorKitTest::TearDown();
  }

  TiComponentEditorListBox* List = nullptr;
  std::vector<std::string> Freed;
  std::vector<TObject*> Objects;
};

TEST_F(ListBoxTest, DeletingTheSelectedObjectFreesItAndKeepsASelection) {
  Fill(3);
  for (Integer i = 0; i < 3; ++i) Objects.push_back(List->Items()->Objects(i));
  List->SelectLast();
  EXPECT_EQ(2, List->ItemIndex());
  // The selection keeps its index while that is in range and otherwise moves to the new last item:
  // deleting 2 of 0-2 gives 1, deleting 0 of 0-1 leaves 0, and deleting the only item gives -1.
  List->DeleteSelectedObject();
  EXPECT_EQ((std::vector<std::string>{"c"}), Freed);
  EXPECT_EQ(1, List->ItemIndex());  // the new last
  List->SetItemIndex(0);
  List->DeleteSelectedObject();
  EXPECT_EQ(0, List->ItemIndex());  // the same place
  EXPECT_EQ((std::vector<std::string>{"b"}), Names());
  List->DeleteSelectedObject();
  EXPECT_EQ(-1, List->ItemIndex());
  EXPECT_EQ(0, List->Items()->Count());
  List->DeleteSelectedObject();  // empty: nothing
  // The three are c, a and b; the call on the empty list added none.
  EXPECT_EQ(3u, Freed.size());
  List->SelectLast();
  EXPECT_EQ(-1, List->ItemIndex());
}

TEST_F(ListBoxTest, DeletingWithNothingSelectedFailsBeforeDeletingAnything) {
  Fill(2);
  List->SetItemIndex(-1);
  // Only a list that has items throws here; an empty one takes the same call silently. The
  // unchanged count and the empty Freed show that the exception comes before any item or object is
  // touched.
  EXPECT_THROW(List->DeleteSelectedObject(), Exception);
  EXPECT_EQ(2, List->Items()->Count());
  EXPECT_TRUE(Freed.empty());
}

TEST_F(ListBoxTest, DeletingAnObjectsItemLeavesTheObjectAndTheSelectionInRange) {
  Fill(3);
  for (Integer i = 0; i < 3; ++i) Objects.push_back(List->Items()->Objects(i));
  TTracked stranger(Freed, "stranger");
  List->SetItemIndex(2);
  List->DeleteObjectIndex(&stranger);  // not in the list: nothing
  EXPECT_EQ(3, List->Items()->Count());
  EXPECT_EQ(2, List->ItemIndex());

  // Item 2 was selected and two items remain, so index 2 no longer exists and the selection
  // becomes 1.
  List->DeleteObjectIndex(Objects[0]);
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), Names());
  EXPECT_EQ(1, List->ItemIndex());  // the remembered index is past the end: the last
  EXPECT_TRUE(Freed.empty());
  // DeleteObjectIndex removes the item but leaves its object to the caller, and TearDown frees
  // only what is still listed, so the test deletes this one itself.
  delete Objects[0];
  Freed.clear();
}

TEST_F(ListBoxTest, ADropMovesTheSelectedItemToTheRowUnderThePointer) {
  Fill(4);
  for (Integer i = 0; i < 4; ++i) Objects.push_back(List->Items()->Objects(i));
  Integer moves = 0;
  List->OnItemMove = [&](TObject*) { ++moves; };
  const Integer row = List->ItemHeight();
  List->SetItemIndex(0);
  // The y is the middle of row 2, so "a" moves from 0 to 2 and the items between close up: a b c d
  // becomes b c a d. The selection follows the moved item, which makes "a" the one the next drop
  // moves too.
  List->DragDrop(List, 5, 2 * row + row / 2);
  EXPECT_EQ((std::vector<std::string>{"b", "c", "a", "d"}), Names());
  EXPECT_EQ(2, List->ItemIndex());
  EXPECT_EQ(1, moves);
  List->DragDrop(List, 5, 50 * row);  // below the last row: the last
  EXPECT_EQ((std::vector<std::string>{"b", "c", "d", "a"}), Names());
  // "a" is now in row 3, where this drop lands, so nothing moves and OnItemMove is not raised a
  // third time.
  List->DragDrop(List, 5, 3 * row + 1);  // onto itself
  EXPECT_EQ(2, moves);
}

TEST_F(ListBoxTest, ItemsShowTheHandlersColourBoxAndTheSelectionInTeal) {
  Fill(2);
  // Only item 0 asks for a colour box, while the selection is on item 1, so each row shows one of
  // the two effects by itself.
  List->OnGetData = [](TObject*, Integer Index, bool& DrawColorBox, TColor& AColor, String&) {
    DrawColorBox = Index == 0;
    AColor = clBlue;
  };
  List->SetItemIndex(1);
  TTestDriver::ProcessMessages();
  List->Repaint();
  TBitmap shot(List->Width(), List->Height());
  List->PaintTo(shot.Canvas(), 0, 0);
  const Integer row = List->ItemHeight();
  // The shot includes the control's frame, so client positions are shifted by its thickness: half
  // of what the full width has over the client width.
  const Integer border = (List->Width() - List->ClientWidth()) / 2;
  EXPECT_EQ(clBlue, shot.Canvas()->Pixels(border + 10, border + row / 2));                  // the box
  // TColor holds blue, green and red from the high byte down, so 0x808000 is half blue and half
  // green without red.
  EXPECT_EQ(static_cast<TColor>(0x808000), shot.Canvas()->Pixels(border + 10, border + row + row / 2));  // teal
}

}  // namespace
