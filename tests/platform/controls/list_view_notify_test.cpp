// What the list view tells itself (item changing and changed with their state bits, display
// info for call-back texts and pictures) and how it paints pictures, states and the selection.

#include <functional>
#include <vector>

#include "platform/controls/StdCtrlsText.h"
#include "tests/platform/controls/ListViewFixture.h"

namespace {

// Records the notifications; refuses check-box changes when asked to; names items that have
// no caption of their own.
class TRecordingListView : public TListView {
public:
  using TListView::TListView;
  // These are copies, since the structure belongs to the sender and need not outlive the
  // notification.
  std::vector<NMLISTVIEW> Changes;  // LVN_ITEMCHANGED
  std::vector<Integer> TextAsked;   // the items whose text display info asked for
  std::vector<String> Drags;
  std::vector<String> Told;  // clicks and selections, in order
  // Covers state-image changes only: selection and focus carry none of those bits, so they still
  // pass while this is set.
  bool RefuseChecks = false;
  bool TakeMenu = false;  // answers NM_RCLICK non-zero

  // The notifications reach the control itself as CN_NOTIFY. Clicks are answered here without the
  // base class; a refused check change also stops here. The rest go to the base class first and
  // are recorded afterwards, so an OnChange handler has already run when Changes grows.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_NOTIFY) {
      auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
      // The cast is made before the code is known. nm is read only under the item and drag codes,
      // which send this structure; clicks and display info cast the header to their own.
      auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
      if (header->code == NM_CLICK || header->code == NM_RCLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
        EXPECT_EQ(header->hwndFrom, Handle());
        Told.push_back((header->code == NM_CLICK ? u"click " : u"rclick ") + IntToStr(click->iItem) + u" at " +
                       IntToStr(click->ptAction.Y));
        // A non-zero answer to the right click tells the control that the menu has been dealt
        // with, so OnContextPopup stays silent. A left click is answered 0 even when TakeMenu is
        // set.
        Message.Result = header->code == NM_RCLICK && TakeMenu ? 1 : 0;
        return;
      }
      // LVIS_STATEIMAGEMASK covers bits 12 to 15, where a check box keeps its picture number:
      // 0x1000 is clear and 0x2000 is checked. Both are non-zero under the mask, so checking and
      // unchecking are refused alike.
      if (header->code == LVN_ITEMCHANGING && RefuseChecks && (nm->uNewState & LVIS_STATEIMAGEMASK) != 0) {
        Message.Result = 1;
        return;
      }
      TListView::Dispatch(Message);
      if (header->code == LVN_ITEMCHANGED) Changes.push_back(*nm);
      // Only a gain of the selection is written down. An item losing it has no LVIS_SELECTED in
      // uNewState, which is why a click on empty space later shows up as a click alone.
      if (header->code == LVN_ITEMCHANGED && (nm->uNewState & LVIS_SELECTED) != 0)
        Told.push_back(u"select " + IntToStr(nm->iItem));
      if (header->code == LVN_BEGINDRAG || header->code == LVN_BEGINRDRAG)
        Drags.push_back((header->code == LVN_BEGINDRAG ? u"left " : u"right ") + IntToStr(nm->iItem) + u" at " +
                        IntToStr(nm->ptAction.X));
      if (header->code == LVN_GETDISPINFO) {
        LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
        // The base class has run by now and filled in the caption of an item that has one. An
        // empty buffer therefore marks an item without a caption, and only those are counted and
        // named.
        if ((item.mask & LVIF_TEXT) != 0 && item.iSubItem == 0 && item.pszText[0] == 0) {
          TextAsked.push_back(item.iItem);
          const String text = u"File number " + IntToStr(item.iItem);
          // The extra character is the terminating null: "File number 502" is 15 characters, so 16
          // are copied.
          std::copy_n(text.c_str(), text.size() + 1, item.pszText);
        }
      }
      return;
    }
    TListView::Dispatch(Message);
  }
};

// Puts the recording control in the place of the fixture's plain view. Tests act through View and
// read what was collected through Recorder, so both must stand for the same control.
class ListViewNotifyTest : public ListViewFixture {
protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    // The replacement comes before the style, columns and items are set, because those belong to
    // the control that the tests will use.
    Recorder = Replace<TRecordingListView>();
    View->SetViewStyle(vsReport);
    AddColumn(u"Name", 120);
    AddColumn(u"Size", 60);
    // Three items, at indexes 0 to 2; the 500 added in a later test therefore end at 502.
    Add({u"a", u"b", u"c"});
  }
  TRecordingListView* Recorder = nullptr;
};

// The cases run in order on one control, and "uncheck" relies on "check" before it. The old and
// new states hold just the bits that changed: "focus" acts on item 1, already selected, yet
// reports 0 to LVIS_FOCUSED without the selected bit.
TEST_F(ListViewNotifyTest, ItemChangesCarryTheStateBitsThatChanged) {
  std::vector<TItemChange> kinds;
  View->OnChange = [&](TObject*, TListItem*, TItemChange change) { kinds.push_back(change); };
  struct Case {
    const char* what;
    std::function<void()> act;
    UINT changed, oldState, newState;
    TItemChange kind;
  };
  // Picture numbers are stored one higher than the index, so that 0 can mean none. Overlay index 1
  // gives (1 + 1) << 8 = 0x0200, and state index 0 gives (0 + 1) << 12 = 0x1000. Captions and
  // pictures are not states, so both of their state fields are 0.
  const Case cases[] = {
      {"check", [&] { Item(0)->SetChecked(true); }, LVIF_STATE, 0x1000, 0x2000, ctState},
      {"uncheck", [&] { Item(0)->SetChecked(false); }, LVIF_STATE, 0x2000, 0x1000, ctState},
      {"select", [&] { Item(1)->SetSelected(true); }, LVIF_STATE, 0, LVIS_SELECTED, ctState},
      {"focus", [&] { Item(1)->SetFocused(true); }, LVIF_STATE, 0, LVIS_FOCUSED, ctState},
      {"cut", [&] { Item(2)->SetCut(true); }, LVIF_STATE, 0, LVIS_CUT, ctState},
      {"drop target", [&] { View->SetDropTarget(Item(2)); }, LVIF_STATE, 0, LVIS_DROPHILITED, ctState},
      {"overlay", [&] { Item(2)->SetOverlayIndex(1); }, LVIF_STATE, 0, 0x0200, ctState},
      {"state picture", [&] { Item(2)->SetStateIndex(0); }, LVIF_STATE, 0, 0x1000, ctState},
      {"caption", [&] { Item(2)->SetCaption(u"C"); }, LVIF_TEXT, 0, 0, ctText},
      {"picture", [&] { Item(2)->SetImageIndex(4); }, LVIF_IMAGE, 0, 0, ctImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder->Changes.clear();
    kinds.clear();
    c.act();
    // Stops the test unless there is exactly one change, since the next line reads the first
    // entry.
    ASSERT_EQ(Recorder->Changes.size(), 1u);
    const NMLISTVIEW& nm = Recorder->Changes[0];
    EXPECT_EQ(nm.uChanged, c.changed);
    EXPECT_EQ(nm.uOldState, c.oldState);
    EXPECT_EQ(nm.uNewState, c.newState);
    EXPECT_EQ(kinds, std::vector<TItemChange>{c.kind});
  }
  // A user's click on the check box tells the same.
  View->SetCheckboxes(true);
  // Cleared after the boxes are switched on, so that only the click's own change is counted.
  Recorder->Changes.clear();
  // Four pixels in from the row's left edge falls on the check box, at the middle of the row's
  // height.
  TTestDriver::Click(View, Item(1)->DisplayRect(drBounds).Left + 4, Centre(Item(1)->DisplayRect(drBounds)).Y);
  ASSERT_EQ(Recorder->Changes.size(), 1u);
  EXPECT_EQ(Recorder->Changes[0].uNewState, 0x2000u);
  EXPECT_TRUE(Item(1)->Checked());
}

// The refusal has to hold on both routes to a check change: the property set in code and the space
// bar.
TEST_F(ListViewNotifyTest, ARefusedCheckChangeKeepsTheBoxWhileOtherChangesGoThrough) {
  View->SetCheckboxes(true);
  // The box is ticked before refusing starts; afterwards this call would be turned down as well.
  Item(0)->SetChecked(true);
  Recorder->RefuseChecks = true;
  Item(0)->SetChecked(false);
  EXPECT_TRUE(Item(0)->Checked());
  View->SetFocus();
  // The space bar acts on the focused item, so item 0 needs the focus within the control as well
  // as the control having the keyboard.
  Item(0)->SetFocused(true);
  TTestDriver::Key(VK_SPACE);
  EXPECT_TRUE(Item(0)->Checked());
  // Selecting changes no state-image bit, so the refusal lets it through.
  Item(1)->SetSelected(true);
  EXPECT_TRUE(Item(1)->Selected());
}

// Four drags are made and two are told: the first stays within the drag distance and the last
// starts on no item. The three-step drags also show that further movement does not repeat the
// notification.
TEST_F(ListViewNotifyTest, DraggingAnItemPastTheDragDistanceIsToldOnce) {
  const TRect label = Item(1)->DisplayRect(drLabel);
  const TPoint from(label.Left + 5, Centre(label).Y);
  TTestDriver::Drag(View, from, TPoint(from.X + 1, from.Y + 1), mbLeft, 1);  // within the distance
  TTestDriver::Drag(View, from, TPoint(from.X + 30, from.Y), mbLeft, 3);
  TTestDriver::Drag(View, from, TPoint(from.X, from.Y + 30), mbRight, 3);
  TTestDriver::Drag(View, TPoint(from.X, 120), TPoint(from.X + 30, 120), mbLeft, 3);  // from empty space
  const String at = IntToStr(from.X);
  // The point told is where the button went down, not where the pointer has got to. The left drag
  // ends 30 pixels further right, yet it reports from.X.
  EXPECT_EQ(Recorder->Drags, (std::vector<String>{u"left 1 at " + at, u"right 1 at " + at}));
}

// A press is told as a click once it has selected; the context menu comes with the release of a
// right click unless the click's answer took it.
TEST_F(ListViewNotifyTest, ClicksAreToldAfterTheSelectionAndARightClickBeforeTheContextMenu) {
  // The menu writes into the same list as the clicks and selections, so a single comparison checks
  // their order.
  View->OnContextPopup = [&](TObject*, TPoint, bool&) { Recorder->Told.push_back(u"menu"); };
  const auto y = [&](Integer Index) { return Centre(Item(Index)->DisplayRect(drLabel)).Y; };
  const Integer x = Item(0)->DisplayRect(drLabel).Left + 5;
  // Three rows below the middle of the last item, where no item lies.
  const Integer below = y(2) + 3 * View->RowHeight();
  const String at1 = u" at " + IntToStr(y(1)), at2 = u" at " + IntToStr(y(2));
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<String> told;
  };
  // Each case starts from the selection the one before it left. The second click on item 1 brings
  // no "select" because nothing changes, and empty space is told as item -1. A double click is
  // told as one click, not two.
  const Case cases[] = {
      {"left on an item", [&] { TTestDriver::Click(View, x, y(1)); }, {u"select 1", u"click 1" + at1}},
      {"left on the selected item", [&] { TTestDriver::Click(View, x, y(1)); }, {u"click 1" + at1}},
      {"left on empty space", [&] { TTestDriver::Click(View, x, below); }, {u"click -1 at " + IntToStr(below)}},
      {"double", [&] { TTestDriver::DoubleClick(View, x, y(2)); }, {u"select 2", u"click 2" + at2}},
      {"right on an item", [&] { TTestDriver::Click(View, x, y(1), mbRight); },
       {u"select 1", u"rclick 1" + at1, u"menu"}},
      {"right, the menu taken",
       [&] {
         // Stays set after this case; the next one turns it off before it clicks.
         Recorder->TakeMenu = true;
         TTestDriver::Click(View, x, y(2), mbRight);
       },
       {u"select 2", u"rclick 2" + at2}},
      {"right again, the menu not taken",
       [&] {
         // Item 2 is still selected from the case before, so only the click and the menu are told
         // this time.
         Recorder->TakeMenu = false;
         TTestDriver::Click(View, x, y(2), mbRight);
       },
       {u"rclick 2" + at2, u"menu"}},
  };
  for (const Case& c : cases) {
    // Cleared before the action, so each case compares only what it caused itself.
    Recorder->Told.clear();
    c.act();
    EXPECT_EQ(Recorder->Told, c.told) << c.what;
  }
}

// A right press is watched until it goes up: released without a drag it is a right click, told
// before the context menu and the mouse-up event; dragged, it begins a right drag and brings no
// click and no menu, even when the pointer left the control. A left press is its click at once.
TEST_F(ListViewNotifyTest, ARightPressIsAClickOnlyWhenItGoesUpWithoutHavingDragged) {
  View->OnContextPopup = [&](TObject*, TPoint, bool&) { Recorder->Told.push_back(u"menu"); };
  // Puts the mouse-up event in the same list, which shows that it comes after the click and the
  // menu.
  View->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
    Recorder->Told.push_back(Button == mbRight ? u"right up" : u"left up");
  };
  const TRect label = Item(1)->DisplayRect(drLabel);
  const TPoint from(label.Left + 5, Centre(label).Y);
  const Integer below = Centre(Item(2)->DisplayRect(drLabel)).Y + 3 * View->RowHeight();
  // The two texts use different coordinates because the recorder writes Y for clicks and X for
  // drags.
  const String at = u" at " + IntToStr(from.Y), drag = u"right 1 at " + IntToStr(from.X);
  struct Case {
    const char* what;
    std::function<void()> act;
    // The drags are kept apart from the rest: a case that drags must show an entry here and no
    // "rclick" or "menu" in told.
    std::vector<String> told, drags;
  };
  // The order matters: "pressed" leaves the right button down and "released" lets it go. Item 1
  // stays selected through the moves and drags, so no further "select" appears until empty space
  // has dropped the selection.
  const Case cases[] = {
      {"pressed", [&] { TTestDriver::MouseDown(View, from.X, from.Y, mbRight); }, {u"select 1"}, {}},
      {"released", [&] { TTestDriver::MouseUp(View, from.X, from.Y, mbRight); },
       {u"rclick 1" + at, u"menu", u"right up"}, {}},
      {"moved within the drag distance",
       [&] { TTestDriver::Drag(View, from, TPoint(from.X + 2, from.Y + 1), mbRight, 2); },
       {u"rclick 1" + at, u"menu", u"right up"}, {}},
      {"dragged", [&] { TTestDriver::Drag(View, from, TPoint(from.X, from.Y + 30), mbRight, 3); }, {u"right up"},
       {drag}},
      {"dragged off the control",
       [&] { TTestDriver::Drag(View, from, TPoint(View->Width() + 40, from.Y), mbRight, 1); }, {u"right up"}, {drag}},
      {"on empty space", [&] { TTestDriver::Click(View, from.X, below, mbRight); },
       {u"rclick -1 at " + IntToStr(below), u"menu", u"right up"}, {}},
      // The right click on empty space dropped the selection: the press selects again.
      {"left", [&] { TTestDriver::MouseDown(View, from.X, from.Y); }, {u"select 1", u"click 1" + at}, {}},
  };
  for (const Case& c : cases) {
    Recorder->Told.clear();
    Recorder->Drags.clear();
    c.act();
    EXPECT_EQ(Recorder->Told, c.told) << c.what;
    EXPECT_EQ(Recorder->Drags, c.drags) << c.what;
  }
  // The last case only presses the left button. The release comes after the comparisons, so its
  // "left up" disturbs none of them.
  TTestDriver::MouseUp(View, from.X, from.Y);
}

// The added items have no captions, so their texts have to be asked for. The first three have
// their own and never enter TextAsked.
TEST_F(ListViewNotifyTest, CallBackTextsAreAskedForTheItemsInViewOnly) {
  // The bracket holds the layout back until all 500 items are in.
  View->Items()->BeginUpdate();
  for (Integer i = 0; i < 500; ++i) View->Items()->Add();
  View->Items()->EndUpdate();
  // Drops whatever was asked while the items were added, leaving only what the repaint needs.
  Recorder->TextAsked.clear();
  View->Repaint();
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(Recorder->TextAsked.empty());
  // Whole rows run from index 0 to VisibleRowCount() - 1. The bound goes two further, which leaves
  // room for a row that shows only in part at the bottom.
  const Integer last = View->VisibleRowCount() + 1;
  for (Integer i : Recorder->TextAsked) EXPECT_LE(i, last);
  // The list's columns are as wide as the longest text the call-backs give.
  View->SetViewStyle(vsList);
  // Item 502 is the last one, 3 + 500 - 1, and its three-digit number gives one of the longest
  // texts.
  const Integer text = MeasureText(View->Font(), u"File number 502", TRect(), DT_SINGLELINE).Width();
  EXPECT_GE(Item(502)->DisplayRect(drLabel).Width(), text);
  // Walks down the first column until the left edge changes; the item it stops at is the first of
  // the second column.
  Integer next = 1;
  while (Item(next)->DisplayRect(drBounds).Left == Item(0)->DisplayRect(drBounds).Left) ++next;
  EXPECT_GE(Item(next)->DisplayRect(drBounds).Left, Item(0)->DisplayRect(drLabel).Left + text) << "the next column";
}

TEST_F(ListViewNotifyTest, PicturesComeFromTheListForTheStyleAndOnGetImageIndexAsPainted) {
  const TColor red = clRed, green = clLime, blue = clBlue;
  // The small and large lists hold the same colours in a different order, so one index tells which
  // list was used: index 1 is green in the small list and red in the large one.
  TImageList* small = Pictures({red, green, blue});
  TImageList* large = Pictures({blue, red, green}, 32);
  TImageList* states = Pictures({green, blue});
  View->SetSmallImages(small);
  View->SetLargeImages(large);
  View->SetStateImages(states);
  // Index 2 is blue in the small list, the colour counted in the header further down.
  View->Columns()->Items(1)->SetImageIndex(2);
  Item(0)->SetImageIndex(1);
  Item(0)->SetStateIndex(1);
  Item(1)->SetImageIndex(0);
  // Only item 2 gets its picture here, while it is being painted; items 0 and 1 keep the index
  // they were given.
  View->OnGetImageIndex = [&](TObject*, TListItem* item) {
    if (item == Item(2)) item->SetImageIndex(2);
  };
  Snap();
  EXPECT_EQ(At(Centre(Item(0)->DisplayRect(drIcon))), ColorToRGB(green));
  EXPECT_EQ(At(Centre(Item(1)->DisplayRect(drIcon))), ColorToRGB(red));
  EXPECT_EQ(At(Centre(Item(2)->DisplayRect(drIcon))), ColorToRGB(blue));
  const TRect icon0 = Item(0)->DisplayRect(drIcon);
  // State index 1 is blue in the states list, while the item's own picture is green, so the two
  // cannot be mistaken for each other.
  EXPECT_EQ(At(icon0.Left - 8, Centre(icon0).Y), ColorToRGB(blue)) << "the state picture, left of the picture";
  // The second column's header shows its picture.
  const TRect section = View->Header()->SectionRect(1);
  // Counts blue pixels over the whole section, so the test does not depend on where in the header
  // the picture lies.
  EXPECT_GT(Count(TRect(section.Left, 0, section.Right, View->HeaderHeight()), blue), 100);

  View->SetViewStyle(vsIcon);
  Snap();
  // The same index 1 now comes from the large list, where it is red.
  EXPECT_EQ(At(Centre(Item(0)->DisplayRect(drIcon))), ColorToRGB(red));
  EXPECT_EQ(Item(0)->DisplayRect(drIcon).Width(), 32);
}

TEST_F(ListViewNotifyTest, OverlaysCoverCutItemsFadeAndTheSelectionTints) {
  TImageList* small = Pictures({clRed, clLime, clBlue});
  small->Overlay(2, 0);  // blue is overlay 0
  View->SetSmallImages(small);
  // All three start out red, so any other colour at a centre comes from the overlay, the fading or
  // the tint.
  for (Integer i = 0; i < 3; ++i) Item(i)->SetImageIndex(0);
  Item(0)->SetOverlayIndex(0);
  Item(1)->SetCut(true);
  // An unfocused view would show the selection differently, so the focus is set before the picture
  // is taken.
  View->SetFocus();
  Item(2)->SetSelected(true);
  Snap();
  EXPECT_EQ(At(Centre(Item(0)->DisplayRect(drIcon))), ColorToRGB(clBlue));
  // Item 1 is cut and item 2 selected. Both must differ from plain red yet keep much of it: a
  // blend half way to a colour with no red would leave 127, still above 100.
  for (Integer i : {1, 2}) {
    SCOPED_TRACE(i);
    const TColor c = At(Centre(Item(i)->DisplayRect(drIcon)));
    EXPECT_NE(c, ColorToRGB(clRed));
    EXPECT_GT(GetRValue(static_cast<COLORREF>(c)), 100) << "still reddish";
  }
  // Plain red has no green at all, so a high green value can only come from mixing in the light
  // window colour.
  EXPECT_GT(GetGValue(static_cast<COLORREF>(At(Centre(Item(1)->DisplayRect(drIcon))))), 100) << "faded toward the window";
}

TEST_F(ListViewNotifyTest, TheSelectionShowsAsTheFocusAndHideSelectionSay) {
  Item(1)->SetSelected(true);
  View->SetDropTarget(Item(2));
  // One pixel inside the label's left edge, so that the sample takes the background and not a
  // letter.
  const TPoint label = TPoint(Item(1)->DisplayRect(drLabel).Left + 1, Centre(Item(1)->DisplayRect(drLabel)).Y);
  const TPoint target = TPoint(Item(2)->DisplayRect(drLabel).Left + 1, Centre(Item(2)->DisplayRect(drLabel)).Y);
  // A second control on the same form, since the view loses the focus only when another one takes
  // it. The form owns it and frees it.
  auto* elsewhere = new TListView(Form);  // somewhere for the focus to go
  elsewhere->SetParent(Form);
  elsewhere->SetBounds(270, 10, 50, 50);
  struct Case { bool focused, hide; TColor expected; };
  // Focused, the selection is highlighted whatever HideSelection says. Unfocused, it vanishes into
  // the window colour when hiding is on and turns to the button face when it is off.
  for (const Case& c : {Case{true, true, clHighlight}, Case{false, true, clWindow}, Case{false, false, clBtnFace}}) {
    SCOPED_TRACE(testing::Message() << c.focused << c.hide);
    View->SetHideSelection(c.hide);
    if (c.focused) View->SetFocus();
    else elsewhere->SetFocus();
    // Makes sure the focus really moved before any colour is judged by it.
    ASSERT_EQ(View->Focused(), c.focused);
    Snap();
    EXPECT_EQ(At(label), ColorToRGB(c.expected));
    EXPECT_EQ(At(target), ColorToRGB(clHighlight)) << "a drop target is always lit";
  }
}

}  // namespace
