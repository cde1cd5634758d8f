// Editing a list item's caption in place (F2, the slow second click, EditCaption) and the info
// tips of the item under the resting mouse.

#include <vector>

#include "platform/controls/Edit.h"
#include "platform/controls/HintWindow.h"
#include "platform/system/Clock.h"
#include "tests/platform/controls/ListViewFixture.h"

namespace {

// Fixture with a three-item report view whose editing events are logged as text, and with a clock
// that moves only when a test says so. The delayed edit after a second click and the info tips
// wait for time to pass, so tests use Wait for them.
class ListViewEditTest : public ListViewFixture {
protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    View->SetViewStyle(vsReport);
    AddColumn(u"Name", 120);
    Add({u"alpha", u"beta", u"gamma"});
    View->OnEditing = [this](TObject*, TListItem* item, bool& allow) {
      events.push_back(u"editing " + item->Caption());
      // The log entry is made before the answer, so a refused edit also shows up in events.
      allow = allowEdit;
    };
    View->OnEdited = [this](TObject*, TListItem* item, String& s) {
      // Logged before the text is replaced and while the item still has its old caption, so an
      // entry shows the old caption and the text as typed.
      events.push_back(u"edited " + item->Caption() + u" -> " + s);
      if (s == u"upper") s = u"UPPER";
    };
    View->OnDblClick = [this](TObject*) { events.push_back(u"double click"); };
  }
  // Moves the test clock on and then lets the pending messages run. Both are needed: the first
  // makes a timer due and the second delivers it.
  void Wait(Int64 ms) {
    clock.Advance(ms);
    TTestDriver::ProcessMessages();
  }
  TPoint LabelOf(Integer i) { return Centre(Item(i)->DisplayRect(drLabel)); }
  TPoint IconOf(Integer i) {
    const TRect r = Item(i)->DisplayRect(drIcon);
    // Near the left edge of the icon area and halfway down, well away from the label.
    return TPoint(r.Left + 2, Centre(r).Y);
  }
  void ClickLabel(Integer i) { TTestDriver::Click(View, LabelOf(i).X, LabelOf(i).Y); }
  bool EditorShowing() { return View->IsEditing() && View->EditControl()->Visible(); }

  TTestClock clock;
  std::vector<String> events;
  bool allowEdit = true;
};

TEST_F(ListViewEditTest, F2EditsTheFocusedItemAndEnterKeepsWhatOnEditedLeaves) {
  ClickLabel(1);
  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(EditorShowing());
  EXPECT_EQ(View->EditControl()->Text(), u"beta");
  EXPECT_TRUE(View->EditControl()->Focused());
  TTestDriver::TypeText(u"upper");  // the whole text was selected: typing replaces it
  TTestDriver::Key(VK_RETURN);
  EXPECT_FALSE(View->IsEditing());
  // The caption is what the handler left in its parameter, not what was typed.
  EXPECT_EQ(Item(1)->Caption(), u"UPPER");
  EXPECT_TRUE(View->Focused());
  EXPECT_EQ(events, (std::vector<String>{u"editing beta", u"edited beta -> upper"}));
}

TEST_F(ListViewEditTest, EscDropsTheTextAndLeavingTheEditorKeepsIt) {
  ClickLabel(0);
  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"dropped");
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(View->IsEditing());
  EXPECT_EQ(Item(0)->Caption(), u"alpha");
  EXPECT_TRUE(View->Focused());
  // F2 goes to the focused control, so this also depends on Esc having given the focus back to the
  // list.
  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"kept");
  ClickLabel(2);  // a click elsewhere in the list ends the edit, keeping the text
  EXPECT_FALSE(View->IsEditing());
  EXPECT_EQ(Item(0)->Caption(), u"kept");
  // The click that ends the edit also does its normal work and selects the item.
  EXPECT_EQ(View->Selected(), Item(2));
  // Two edits were started, but only the one that was kept has an "edited" entry; Esc ends an edit
  // without OnEdited.
  EXPECT_EQ(events, (std::vector<String>{u"editing alpha", u"editing alpha", u"edited alpha -> kept"}));
}

TEST_F(ListViewEditTest, ReadOnlyAndOnEditingRefuseEditing) {
  View->SetReadOnly(true);
  ClickLabel(0);
  TTestDriver::Key(VK_F2);
  EXPECT_FALSE(View->IsEditing());
  EXPECT_FALSE(Item(0)->EditCaption());
  EXPECT_TRUE(events.empty()) << "a read-only list does not even ask";
  View->SetReadOnly(false);
  allowEdit = false;
  EXPECT_FALSE(Item(0)->EditCaption());
  EXPECT_FALSE(View->IsEditing());
  // Two calls to EditCaption failed, but only the second got as far as OnEditing.
  EXPECT_EQ(events, (std::vector<String>{u"editing alpha"}));
}

TEST_F(ListViewEditTest, OnEditingMaySetTheEditorsTextAndDeletingTheItemDropsTheEdit) {
  // Replaces the logging handler, so from here on events holds only OnEdited entries. The text set
  // here is not overwritten by the caption afterwards, and the answer is left as it came in, which
  // lets the edit go ahead.
  View->OnEditing = [this](TObject*, TListItem*, bool&) { View->EditControl()->SetText(u"name to edit"); };
  ASSERT_TRUE(Item(2)->EditCaption());
  EXPECT_EQ(View->EditControl()->Text(), u"name to edit");
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(Item(2)->Caption(), u"name to edit");
  ASSERT_TRUE(Item(1)->EditCaption());
  Item(1)->Delete();
  EXPECT_FALSE(View->IsEditing());
  EXPECT_FALSE(View->EditControl()->Visible());
  EXPECT_EQ(events.size(), 1u) << "no OnEdited for the deleted item";
  // Freeing the form during an edit leaves no focus behind for the next form.
  ASSERT_TRUE(Item(0)->EditCaption());
  // The edit is still open when the form goes. The view and its items go with it, so after this
  // only events and the new form may be looked at.
  delete Form;
  Form = new TForm(nullptr);
  Form->Show();
  Form->SetFocus();
  EXPECT_EQ(events.size(), 1u) << "no OnEdited while the list goes";
}

TEST_F(ListViewEditTest, ASlowSecondClickOnTheLabelEditsButADoubleClickDoesNot) {
  const Integer pause = static_cast<Integer>(GetDoubleClickTime());
  // Each case is the action that follows a first click on item 1, and whether an editor is open
  // once the double-click time has passed again.
  struct Case {
    const char* what;
    std::function<void()> second;
    bool edits;
  };
  const Case cases[] = {
      {"slow second click on the label", [&] { ClickLabel(1); }, true},
      {"double click", [&] { TTestDriver::DoubleClick(View, LabelOf(1).X, LabelOf(1).Y); }, false},
      {"second click on another item", [&] { ClickLabel(2); }, false},
      {"second click with Ctrl", [&] { TTestDriver::Click(View, LabelOf(1).X, LabelOf(1).Y, mbLeft, {ssCtrl}); }, false},
      {"a key after the second click", [&] { ClickLabel(1); TTestDriver::Key(VK_DOWN); }, false},
  };
  View->SetMultiSelect(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clicking item 0 first puts every case in the same state: item 1 is not selected, so the next
    // click only selects it.
    ClickLabel(0);
    ClickLabel(1);
    // Long enough that the following click does not pair up with this one as a double click, and
    // that an edit wrongly started by it would show.
    Wait(pause + 1);
    ASSERT_FALSE(View->IsEditing()) << "the first click only selects";
    events.clear();
    c.second();
    // A second click could still become a double click, so the editor may open only after the
    // pause.
    EXPECT_FALSE(View->IsEditing()) << "not before the pause";
    Wait(pause + 1);
    EXPECT_EQ(View->IsEditing(), c.edits);
    // Closes the editor so that the next case starts without one.
    if (c.edits) TTestDriver::Key(VK_ESCAPE);
  }
  // The double click was told, and a first click on an unfocused list never edits.
  ClickLabel(1);
  Wait(pause + 1);
  events.clear();
  TTestDriver::DoubleClick(View, LabelOf(0).X, LabelOf(0).Y);
  EXPECT_EQ(events, std::vector<String>{u"double click"});
  EXPECT_EQ(View->Selected(), Item(0));
}

TEST_F(ListViewEditTest, AClickOnThePictureDoesNotEdit) {
  // The item needs a picture so that there is an icon area to click.
  View->SetSmallImages(Pictures({clRed}));
  Item(1)->SetImageIndex(0);
  ClickLabel(1);
  TTestDriver::Click(View, IconOf(1).X, IconOf(1).Y);
  Wait(static_cast<Integer>(GetDoubleClickTime()) + 1);
  EXPECT_FALSE(View->IsEditing());
}

TEST_F(ListViewEditTest, InARowSelectReportASlowSecondClickAnywhereOnTheRowEdits) {
  AddColumn(u"Size", 80);
  Item(1)->SubItems()->Add(u"3 KB");
  const TRect row = Item(1)->DisplayRect(drBounds);
  // Twenty pixels from the right end of the row lies inside the 80-pixel Size column, away from
  // the caption.
  const TPoint sizeCell(row.Right - 20, Centre(row).Y);
  for (bool rowSelect : {false, true}) {
    SCOPED_TRACE(rowSelect);
    View->SetRowSelect(rowSelect);
    ClickLabel(1);
    Wait(static_cast<Integer>(GetDoubleClickTime()) + 1);
    TTestDriver::Click(View, sizeCell.X, sizeCell.Y);
    Wait(static_cast<Integer>(GetDoubleClickTime()) + 1);
    // Without row select the caption alone counts for the second click; with it the whole row
    // does.
    EXPECT_EQ(View->IsEditing(), rowSelect);
    if (View->IsEditing()) TTestDriver::Key(VK_ESCAPE);
  }
}

// Can answer the info tip notification with nothing, whatever OnInfoTip says.
class TQuietListView : public TListView {
public:
  using TListView::TListView;
  bool Quiet = false;
  void Dispatch(TMessage& Message) override {
    // The list's own notification comes back from the parent as CN_NOTIFY. Answering it here,
    // before the inherited Dispatch, means OnInfoTip is not called.
    if (Quiet && Message.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(Message.LParam)->code == LVN_GETINFOTIP) {
      reinterpret_cast<NMLVGETINFOTIP*>(Message.LParam)->pszText[0] = 0;
      return;
    }
    TListView::Dispatch(Message);
  }
};

TEST_F(ListViewEditTest, InfoTipsShowForTheItemUnderTheRestingMouse) {
  // Replace puts a new view in the fixture's place, so the style, column and items from SetUp have
  // to be made again.
  auto* view = Replace<TQuietListView>();
  View->SetViewStyle(vsReport);
  AddColumn(u"Name", 120);
  Add({u"alpha", u"beta", u"gamma"});
  bool blank = false;
  View->OnInfoTip = [&](TObject*, TListItem* item, String& text) {
    // The text arrives preset to the caption, and the handler may change or empty it.
    EXPECT_EQ(text, item->Caption());
    text = blank ? String() : text + u" (3 KB)";
  };
  // Looks for a hint window a little below and to the right of the mouse. A tip that is hidden or
  // shown elsewhere counts as "(none)".
  auto shownTip = [&]() -> String {
    TPoint cursor;
    GetCursorPos(&cursor);
    auto* window = dynamic_cast<THintWindow*>(FindControl(WindowFromPoint(TPoint(cursor.X + 5, cursor.Y + 25))));
    return window != nullptr && window->Visible() ? window->Caption() : String(u"(none)");
  };
  const Integer pause = static_cast<Integer>(GetDoubleClickTime());
  TTestDriver::MouseMove(View, LabelOf(1).X, LabelOf(1).Y);
  // One millisecond short of the pause there is no tip, and the next millisecond brings it, which
  // pins the delay to the double-click time.
  Wait(pause - 1);
  EXPECT_EQ(shownTip(), u"(none)");
  Wait(1);
  EXPECT_EQ(shownTip(), u"beta (3 KB)");
  TTestDriver::MouseMove(View, LabelOf(1).X + 5, 120);  // below the items
  EXPECT_EQ(shownTip(), u"(none)");
  // No text, no tip: from OnInfoTip, or from a descendant that answers the notification itself.
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    // In the first pass OnInfoTip empties the text. In the second it would supply one, but the
    // view answers before it is asked.
    blank = !quiet;
    view->Quiet = quiet;
    TTestDriver::MouseMove(View, LabelOf(2).X, LabelOf(2).Y);
    Wait(pause);
    EXPECT_EQ(shownTip(), u"(none)");
    // Leaves the item, so that the next pass enters it again and starts a new wait.
    TTestDriver::MouseMove(View, LabelOf(2).X + 5, 120);
  }
}

}  // namespace
