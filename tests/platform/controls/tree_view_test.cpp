/*
 * Checks the tree view from its node model up to its painting: walking, sorting, deleting,
 * selecting, expanding, scrolling, label editing, drag and click notifications, images and loading
 * from form text. Many tests build the same small tree, call Record to log the tree's events as
 * short strings, act through code or simulated input, and compare the log, so the order of events
 * is checked along with the result. Record comes after any set-up whose events should stay out of
 * the log. Small TTreeView descendants catch notifications or override the steps behind the
 * events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Clock.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "tests/platform/controls/TreeViewFixture.h"

namespace {

// The node pointers are borrowed from the tree. Clearing or replacing the tree leaves them
// dangling until Build fills them again.
class TreeViewTest : public TreeViewFixture {
protected:
  // a (a1 (a1x), a2), b, c
  void Build() {
    TTreeNodes* n = tree->Items();
    a = n->Add(nullptr, u"a");
    a1 = n->AddChild(a, u"a1");
    a1x = n->AddChild(a1, u"a1x");
    a2 = n->AddChild(a, u"a2");
    b = n->Add(nullptr, u"b");
    // Add takes a sibling, unlike AddChild, which takes a parent: c becomes a root after b and not
    // a child of it.
    c = n->Add(b, u"c");
  }
  // Each handler logs before a test looks at the outcome, so a refused step still leaves its first
  // event in the log and lacks the second.
  void Record() {
    tree->OnChanging = [this](TObject*, TTreeNode* Node, bool& Allow) {
      events.push_back(u"changing " + Name(Node));
      // The flag is read when the event fires, so a test can start refusing changes long after
      // Record.
      Allow = allowChange;
    };
    tree->OnChange = [this](TObject*, TTreeNode* Node) { events.push_back(u"change " + Name(Node)); };
    tree->OnExpanding = [this](TObject*, TTreeNode* Node, bool& Allow) {
      events.push_back(u"expanding " + Name(Node));
      Allow = allowExpand;
    };
    tree->OnExpanded = [this](TObject*, TTreeNode* Node) { events.push_back(u"expanded " + Name(Node)); };
    tree->OnCollapsing = [this](TObject*, TTreeNode* Node, bool& Allow) {
      events.push_back(u"collapsing " + Name(Node));
      // Collapsing shares its answer with expanding; one flag refuses both.
      Allow = allowExpand;
    };
    tree->OnCollapsed = [this](TObject*, TTreeNode* Node) { events.push_back(u"collapsed " + Name(Node)); };
    tree->OnDeletion = [this](TObject*, TTreeNode* Node) { events.push_back(u"deletion " + Name(Node)); };
  }
  // The selection events pass a null node when the selection is cleared, which is logged as nil.
  static String Name(TTreeNode* Node) { return Node != nullptr ? Node->Text() : String(u"nil"); }
  // The walk covers nodes under collapsed parents as well, so the result does not depend on what
  // is expanded.
  std::vector<String> Order() {
    std::vector<String> out;
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext()) out.push_back(n->Text());
    return out;
  }
  // Rows are counted from the top of the view, so after scrolling row 0 is the top item. The half
  // row added puts the point in the middle.
  Integer RowY(Integer Row) { return Row * kRow + kRow / 2; }
  // X inside the text of a node at Level (ShowRoot on, no images).
  Integer TextX(Integer Level) { return (Level + 1) * tree->Indent() + 4; }
  // The middle of the indent column that holds the level's button: with an indent of 20, level 0
  // gives 10 and level 1 gives 30.
  Integer ButtonX(Integer Level) { return Level * tree->Indent() + tree->Indent() / 2; }

  TTreeNode *a = nullptr, *a1 = nullptr, *a1x = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr;
  std::vector<String> events;
  bool allowChange = true;
  bool allowExpand = true;
};

using Strings = std::vector<String>;

// A picture of one colour, the list's size, added to List (through Mask when one is given).
void AddPicture(TImageList& List, TColor Colour, TBitmap* Mask = nullptr) {
  TBitmap picture;
  picture.SetSize(List.Width(), List.Height());
  // The bitmap has its size by now; the fill then covers the whole of it, so a pixel read anywhere
  // inside the picture identifies it.
  picture.Canvas()->Brush()->SetColor(Colour);
  picture.Canvas()->FillRect(TRect(0, 0, List.Width(), List.Height()));
  List.Add(&picture, Mask);
}

// ---- the node model ---------------------------------------------------------------------------

TEST_F(TreeViewTest, NodesKnowTheirPlaceAndWalkDepthFirst) {
  Build();
  TTreeNodes* n = tree->Items();
  // The node passed to AddFirst just picks the sibling list: b is a root, so the new node goes
  // before a.
  TTreeNode* first = n->AddFirst(b, u"first");
  TTreeNode* before = n->Insert(c, u"beforeC");
  TTreeNode* a0 = n->AddChildFirst(a, u"a0");
  EXPECT_EQ(Order(), (Strings{u"first", u"a", u"a0", u"a1", u"a1x", u"a2", u"b", u"beforeC", u"c"}));
  EXPECT_EQ(n->Count(), 9);
  EXPECT_EQ(a->Count(), 3);
  EXPECT_EQ(first->Index(), 0);
  // Index counts among siblings, here the roots first, a, b, beforeC. AbsoluteIndex below counts
  // the whole walk, where a1x follows first, a, a0 and a1 and so gets 4.
  EXPECT_EQ(before->Index(), 3);
  EXPECT_EQ(a1x->Level(), 2);
  EXPECT_EQ(a1x->Parent(), a1);
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(a1x->AbsoluteIndex(), 4);
  EXPECT_EQ(n->Item(4), a1x);
  EXPECT_EQ(a->Item(0), a0);
  EXPECT_EQ(a->GetFirstChild(), a0);
  EXPECT_EQ(a->GetLastChild(), a2);
  EXPECT_EQ(a2->GetNextSibling(), nullptr);
  EXPECT_EQ(a1->GetPrevSibling(), a0);
  EXPECT_EQ(a2->GetPrev(), a1x);
  EXPECT_EQ(first->GetPrev(), nullptr);
  EXPECT_TRUE(a1x->HasAsParent(a));
  EXPECT_FALSE(a->HasAsParent(a1x));
  // Nine nodes have the places 0 to 8, so 9 and -1 are the nearest values outside at either end.
  EXPECT_THROW(n->Item(9), ETreeViewError);
  EXPECT_THROW(n->Item(-1), ETreeViewError);
  EXPECT_THROW(a->Item(3), ETreeViewError);
  // The throw itself is proved above; this second call is there to read the message.
  try {
    a->Item(3);
  } catch (const ETreeViewError& e) {
    EXPECT_EQ(e.Message(), u"Tree node 'a' has no child 3");
  }
}

TEST_F(TreeViewTest, NodesOfAnotherTreeAreRefused) {
  Build();
  TTreeView other(nullptr);
  TTreeNode* stranger = other.Items()->Add(nullptr, u"x");
  EXPECT_THROW(tree->Items()->AddChild(stranger, u"y"), ETreeViewError);
  EXPECT_THROW(tree->Items()->Delete(stranger), ETreeViewError);
  EXPECT_THROW(tree->SetSelected(stranger), ETreeViewError);
  // The refused Delete must leave the other tree as it was.
  EXPECT_EQ(other.Items()->Count(), 1);
}

TEST_F(TreeViewTest, DeletionAnnouncesChildrenBeforeTheirParentWithDataStillThere) {
  Build();
  int payload = 7;
  a1x->SetData(&payload);
  std::vector<int> seen;
  Record();
  // Replaces the handler that Record installed, so it has to come after it. Reading the payload
  // through Data shows that the node is still whole when its deletion is announced.
  tree->OnDeletion = [&](TObject*, TTreeNode* Node) {
    events.push_back(u"deletion " + Node->Text());
    if (Node->Data() != nullptr) seen.push_back(*static_cast<int*>(Node->Data()));
  };
  a1->Delete();
  EXPECT_EQ(events, (Strings{u"deletion a1x", u"deletion a1"}));
  EXPECT_EQ(seen, (std::vector<int>{7}));
  EXPECT_EQ(Order(), (Strings{u"a", u"a2", u"b", u"c"}));
  // The last child gone, the parent shows no button and is no longer expanded.
  a->Expand(false);
  events.clear();
  // The log starts just before this, and a closes without collapsing or collapsed events when its
  // last child goes. Clear then takes the roots from the last to the first: c, b, a.
  a2->Delete();
  EXPECT_FALSE(a->HasChildren());
  EXPECT_FALSE(a->Expanded());
  tree->Items()->Clear();
  EXPECT_EQ(events, (Strings{u"deletion a2", u"deletion c", u"deletion b", u"deletion a"}));
  EXPECT_EQ(tree->Items()->Count(), 0);
}

TEST_F(TreeViewTest, DeletingTheSelectedBranchSelectsTheNearestNodeThatStays) {
  struct Case { const char16_t* select; const char16_t* remove; const char16_t* after; };
  const Case cases[] = {
      {u"a1x", u"a1", u"a2"},  // a descendant selected: the next sibling of the deleted node
      {u"c", u"c", u"b"},      // no next sibling: the previous one
      {u"a2", u"a2", u"a"},    // an only child: its parent
  };
  for (const Case& k : cases) {
    // The trace shows the code of the first letter of the removed node's name, 97 for a1 and a2
    // and 99 for c.
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.remove[0]));
    tree->Items()->Clear();
    Build();
    tree->FullExpand();
    auto find = [&](const String& text) {
      for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Text() == text) return n;
      // The cast gives both returns the same type, which the lambda needs to deduce its result.
      return static_cast<TTreeNode*>(nullptr);
    };
    // With a1 gone a2 has no sibling left, so the selection has to go to the parent.
    if (String(k.remove) == u"a2") a1->Delete();
    tree->SetSelected(find(k.select));
    // Drops what expanding logged through handlers left from the round before.
    events.clear();
    Record();
    tree->OnDeletion = nullptr;
    find(k.remove)->Delete();
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Selected()->Text(), String(k.after));
    // There is a change without a changing: the selected node is going, so OnChanging is not asked
    // whether the selection may move.
    EXPECT_EQ(events, (Strings{u"change " + String(k.after)}));
    tree->OnChange = nullptr;
    tree->OnChanging = nullptr;
  }
}

TEST_F(TreeViewTest, SelectingInCodeAsksOnChangingAndExpandsTheWayToTheNode) {
  Build();
  Record();
  tree->SetSelected(a1x);
  // The question comes first, then the ancestors open from the outside in, and the change is told
  // last. A refusal therefore leaves the branches closed.
  EXPECT_EQ(events, (Strings{u"changing a1x", u"expanding a", u"expanded a", u"expanding a1", u"expanded a1",
                             u"change a1x"}));
  EXPECT_TRUE(a1x->Selected());
  EXPECT_TRUE(a1x->Focused());
  events.clear();
  tree->SetSelected(a1x);  // no change, no events
  EXPECT_TRUE(events.empty());
  allowChange = false;
  // The refused change ends after its question, and a1x stays selected.
  b->SetSelected(true);
  EXPECT_EQ(events, (Strings{u"changing b"}));
  EXPECT_EQ(tree->Selected(), a1x);
  allowChange = true;
  events.clear();
  // Deselecting the selected node clears the selection, and it asks first just as a move to
  // another node does.
  a1x->SetSelected(false);
  EXPECT_EQ(events, (Strings{u"changing nil", u"change nil"}));
  EXPECT_EQ(tree->Selected(), nullptr);
}

TEST_F(TreeViewTest, ExpandingAndCollapsingFireTheirEventsAndCanBeRefused) {
  Build();
  Record();
  a->Expand(true);
  // Going down, a parent opens before its children; on the way back below, the children close
  // before their parent.
  EXPECT_EQ(events, (Strings{u"expanding a", u"expanded a", u"expanding a1", u"expanded a1"}));
  EXPECT_FALSE(a2->Expanded());  // nothing to expand
  events.clear();
  a->Collapse(true);
  EXPECT_EQ(events, (Strings{u"collapsing a1", u"collapsed a1", u"collapsing a", u"collapsed a"}));
  events.clear();
  allowExpand = false;
  a->SetExpanded(true);
  EXPECT_EQ(events, (Strings{u"expanding a"}));
  EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeViewTest, AButtonWithoutChildrenLetsOnExpandingFillTheNode) {
  TTreeNode* lazy = tree->Items()->Add(nullptr, u"lazy");
  // The node shows a button although it has no children yet, which is what makes expanding it
  // possible.
  lazy->SetHasChildren(true);
  EXPECT_TRUE(lazy->HasChildren());
  // The child is added while the expansion is being asked about. The tree looks at the children
  // after the event, so the node does open.
  tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool&) {
    if (Node->Count() == 0) tree->Items()->AddChild(Node, u"loaded");
  };
  lazy->Expand(false);
  EXPECT_TRUE(lazy->Expanded());
  EXPECT_EQ(Order(), (Strings{u"lazy", u"loaded"}));
  // The loaded child is the last row, so there is nothing visible after it.
  EXPECT_EQ(lazy->GetFirstChild()->GetNextVisible(), nullptr);
}

TEST_F(TreeViewTest, CollapsingOverTheSelectionMovesItToTheCollapsedNode) {
  Build();
  // Selecting a1x opens a and a1. This happens before Record, so those events stay out of the
  // list.
  tree->SetSelected(a1x);
  Record();
  a->Collapse(false);
  // The selection moves between collapsing and collapsed, so by the time collapsed fires the
  // selected node is in view again.
  EXPECT_EQ(events, (Strings{u"collapsing a", u"changing a", u"change a", u"collapsed a"}));
  EXPECT_EQ(tree->Selected(), a);
}

// ---- sorting ------------------------------------------------------------------------------------

Integer ByLengthThenReverse(TTreeNode* Node1, TTreeNode* Node2, NativeInt Data) {
  // The sizes are unsigned, so they are cast before the subtraction: 1 minus 3 must give -2 and
  // not wrap round.
  Integer d = static_cast<Integer>(Node1->Text().size()) - static_cast<Integer>(Node2->Text().size());
  // Data acts as a sign: "a" against "ccc" gives -2 with 1 and 2 with -1. Equal lengths give 0,
  // which leaves their order to the sort.
  return d != 0 ? d * static_cast<Integer>(Data) : 0;
}

TEST_F(TreeViewTest, SortedTreesKeepSiblingsInTextOrderWithoutRegardToCase) {
  TTreeNodes* n = tree->Items();
  TTreeNode* p = n->Add(nullptr, u"pear");
  n->Add(nullptr, u"Apple");
  n->AddChild(p, u"zeta");
  n->AddChild(p, u"Eta");
  // Sorting reaches into the children too: Eta moves before zeta under pear.
  tree->SetSortType(stText);  // sorts what is there
  EXPECT_EQ(Order(), (Strings{u"Apple", u"pear", u"Eta", u"zeta"}));
  n->Add(nullptr, u"banana");
  // APPLE compares equal to Apple, so it is placed after the one already there.
  TTreeNode* apple2 = n->Add(nullptr, u"APPLE");
  EXPECT_EQ(Order(), (Strings{u"Apple", u"APPLE", u"banana", u"pear", u"Eta", u"zeta"}));
  apple2->SetText(u"quince");  // renaming moves it
  EXPECT_EQ(Order(), (Strings{u"Apple", u"banana", u"pear", u"Eta", u"zeta", u"quince"}));
}

TEST_F(TreeViewTest, CustomSortAndOnCompareDecideTheOrderAndKeepEqualNodesInPlace) {
  TTreeNodes* n = tree->Items();
  for (const char16_t* s : {u"ccc", u"a", u"bb", u"d", u"eee"}) n->Add(nullptr, s);
  tree->CustomSort(ByLengthThenReverse, 1);
  // Texts of equal length keep the order they had: a before d, and ccc before eee.
  EXPECT_EQ(Order(), (Strings{u"a", u"d", u"bb", u"ccc", u"eee"}));
  tree->CustomSort(ByLengthThenReverse, -1);
  // The reversed comparison turns the lengths round but not the ties, so a still comes before d.
  EXPECT_EQ(Order(), (Strings{u"ccc", u"eee", u"bb", u"a", u"d"}));
  // Negating the text comparison gives descending order. AlphaSort goes by this handler, both for
  // the roots and for the children of one node below.
  tree->OnCompare = [](TObject*, TTreeNode* Node1, TTreeNode* Node2, Integer, Integer& Compare) {
    Compare = -AnsiCompareText(Node1->Text(), Node2->Text());
  };
  tree->AlphaSort();
  EXPECT_EQ(Order(), (Strings{u"eee", u"d", u"ccc", u"bb", u"a"}));
  TTreeNode* top = n->GetFirstNode();
  n->AddChild(top, u"x");
  n->AddChild(top, u"y");
  top->AlphaSort();
  EXPECT_EQ(top->GetFirstChild()->Text(), u"y");
}

// ---- the view -----------------------------------------------------------------------------------

TEST_F(TreeViewTest, HitTestsNameThePartOfTheRowUnderThePoint) {
  Build();
  a->Expand(false);  // rows: a, a1, a2, b, c
  struct Case { Integer x, y; THitTests hit; TTreeNode** node; };
  // Read after a was expanded, because a hidden node has an empty rectangle.
  const Integer textRight = a1->DisplayRect(true).Right;
  // A null node entry means that no node is expected at the point. Row 5 lies past the five rows
  // the view holds, so it counts as below the control and not as empty space in it.
  const Case cases[] = {
      {ButtonX(0), RowY(0), {htOnButton}, &a},
      {2, RowY(1), {htOnIndent}, &a1},
      {ButtonX(1), RowY(1), {htOnButton}, &a1},
      {ButtonX(1), RowY(2), {htOnIndent}, &a2},  // a2 has no children: no button
      {TextX(1), RowY(1), {htOnItem, htOnLabel}, &a1},
      {textRight + 5, RowY(1), {htOnRight}, &a1},
      {TextX(0), RowY(5), {htBelow}, nullptr},
      {TextX(0), -3, {htAbove}, nullptr},
      {-3, RowY(0), {htToLeft}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    EXPECT_TRUE(tree->GetHitTestInfoAt(k.x, k.y) == k.hit);
    EXPECT_EQ(tree->GetNodeAt(k.x, k.y), k.node != nullptr ? *k.node : nullptr);
  }
  a->Collapse(false);
  // With a closed three rows remain. Row 4 is then inside the view but under the last node, which
  // is a different answer from htBelow.
  EXPECT_TRUE(tree->GetHitTestInfoAt(TextX(0), RowY(4)) == THitTests{htNowhere});
  EXPECT_EQ(tree->GetNodeAt(TextX(0), RowY(4)), nullptr);
  a->Expand(false);
  // Without the text-only flag the rectangle spans the whole client width, whatever the node's
  // level.
  EXPECT_EQ(a1->DisplayRect(false), TRect(0, kRow, tree->ClientWidth(), 2 * kRow));
  EXPECT_EQ(a1x->DisplayRect(false), TRect());  // hidden under a collapsed node
}

TEST_F(TreeViewTest, TheScrollBarAndTopItemFollowTheRowsInView) {
  for (Integer i = 0; i < 20; ++i) tree->Items()->Add(nullptr, u"n" + IntToStr(i));
  TTreeNode* n12 = tree->Items()->Item(12);
  SCROLLINFO si;
  // The mask tells GetScrollInfo which fields to fill, so it is set before the call.
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_VERT, &si));
  // Twenty rows are numbered 0 to 19, and a page is the five rows in view.
  EXPECT_EQ(si.nMax, 19);
  EXPECT_EQ(si.nPage, 5u);
  EXPECT_EQ(si.nPos, 0);
  tree->SetSelected(n12);  // scrolled so it is the last row in view
  // The tree scrolls no further than needed: rows 8 to 12 are in view, with n12 at the bottom,
  // four rows down.
  EXPECT_EQ(tree->TopItem(), tree->Items()->Item(8));
  EXPECT_EQ(n12->DisplayRect(false).Top, 4 * kRow);
  tree->Perform(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(tree->TopItem()->Text(), u"n9");
  tree->Perform(WM_VSCROLL, SB_BOTTOM);
  // The last full page of twenty rows starts at 20 - 5 = 15.
  EXPECT_EQ(tree->TopItem()->Text(), u"n15");
  TTestDriver::Wheel(tree, WHEEL_DELTA);
  // One wheel notch forwards moves the view up by three rows, from 15 to 12.
  EXPECT_EQ(tree->TopItem()->Text(), u"n12");
  tree->SetTopItem(tree->Items()->Item(1));
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nPos, 1);
  EXPECT_EQ(tree->GetNodeAt(TextX(0), RowY(0))->Text(), u"n1");
  // Deleting rows pulls the top back so the view stays full.
  tree->Items()->BeginUpdate();
  // Deleting place 6 again and again removes n6 to n19 as the later nodes move up. That leaves n0
  // to n5, and the five rows from n1 just fill the view.
  for (Integer i = 0; i < 14; ++i) tree->Items()->Delete(tree->Items()->Item(6));
  tree->Items()->EndUpdate();
  EXPECT_EQ(tree->TopItem()->Text(), u"n1");
  tree->Items()->Delete(tree->Items()->GetFirstNode());
  // With n0 gone n1 is still the top item, although its place changed from 1 to 0.
  EXPECT_EQ(tree->TopItem()->Text(), u"n1");
  tree->Items()->Delete(tree->Items()->GetFirstNode());
  EXPECT_EQ(tree->TopItem()->Text(), u"n2");  // four rows left: all in view
}

TEST_F(TreeViewTest, KeysWalkExpandAndCollapse) {
  Build();
  tree->SetSelected(a);
  struct Step { Word key; TTreeNode** selected; bool aExpanded; };
  // Each key acts on the state the last one left. Left has two meanings here: on the childless a2
  // it goes to the parent, and on the open a it closes it.
  const Step steps[] = {
      {VK_RIGHT, &a, true},     // expands
      {VK_RIGHT, &a1, true},    // to the first child
      {VK_DOWN, &a2, true},
      {VK_LEFT, &a, true},      // to the parent
      {VK_LEFT, &a, false},     // collapses
      {VK_DOWN, &b, false},
      {VK_END, &c, false},
      {VK_HOME, &a, false},
      {VK_ADD, &a, true},
      {VK_SUBTRACT, &a, false},
      {VK_UP, &a, false},       // already at the top
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    TTestDriver::Key(s.key);
    EXPECT_EQ(tree->Selected(), *s.selected);
    EXPECT_EQ(a->Expanded(), s.aExpanded);
  }
}

TEST_F(TreeViewTest, ClicksOnButtonsToggleAndClicksOnItemsSelect) {
  Build();
  Record();
  TTestDriver::Click(tree, ButtonX(0), RowY(0));
  EXPECT_EQ(events, (Strings{u"expanding a", u"expanded a"}));
  // A click on the button folds the node and leaves the selection alone.
  EXPECT_EQ(tree->Selected(), nullptr);
  events.clear();
  TTestDriver::Click(tree, TextX(1), RowY(2));  // a2
  EXPECT_EQ(events, (Strings{u"changing a2", u"change a2"}));
  events.clear();
  TTestDriver::Click(tree, TextX(1) + 150, RowY(1));  // right of a1's text: nothing
  EXPECT_EQ(tree->Selected(), a2);
  TTestDriver::DoubleClick(tree, TextX(1), RowY(1));  // a1: selected and expanded
  EXPECT_EQ(tree->Selected(), a1);
  EXPECT_TRUE(a1->Expanded());
  // A right click selects only with RightClickSelect.
  TTestDriver::Click(tree, TextX(0), RowY(4), mbRight);  // b
  EXPECT_EQ(tree->Selected(), a1);
  tree->SetRightClickSelect(true);
  TTestDriver::Click(tree, TextX(0), RowY(4), mbRight);
  EXPECT_EQ(tree->Selected(), b);
}

// Records the begin-drag notifications the tree sends itself, as a descendant starting its own
// drag answers them.
class TDragNoticeTree : public TTreeView {
public:
  using TTreeView::TTreeView;
  // Looks at the notification and then passes the message on, so the tree's own handling still
  // takes place.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_NOTIFY) {
      const auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
      if (nm->hdr.code == TVN_BEGINDRAG || nm->hdr.code == TVN_BEGINRDRAG) {
        EXPECT_EQ(nm->hdr.hwndFrom, Handle());
        // The node travels twice in the notification, as the item handle and as its lParam, and
        // both must agree.
        EXPECT_EQ(nm->itemNew.lParam, reinterpret_cast<LPARAM>(nm->itemNew.hItem));
        Drags.push_back((nm->hdr.code == TVN_BEGINDRAG ? u"left " : u"right ") + nm->itemNew.hItem->Text() + u" at " +
                        IntToStr(nm->ptDrag.X) + u"," + IntToStr(nm->ptDrag.Y));
      }
    }
    TTreeView::Dispatch(Message);
  }
  std::vector<String> Drags;
};

TEST_F(TreeViewTest, DraggingANodePastTheDragDistanceIsToldOnceWithTheNode) {
  // The form owns the view, so it goes with the form and is not deleted here.
  auto* view = new TDragNoticeTree(form);
  view->SetParent(form);
  view->SetBounds(10, 10, 200, 5 * kRow + 4);
  view->SetItemHeight(kRow);
  TTreeNodes* n = view->Items();
  TTreeNode* top = n->Add(nullptr, u"top");
  n->AddChild(top, u"inner");
  TTreeNode* gone = n->Add(nullptr, u"gone");
  // TextX and RowY measure with the fixture's tree, so the points fit this view just as long as
  // both trees have the same indent and row height.
  const TPoint inner(TextX(1), RowY(1));
  // The expected place is where the button went down, not where the pointer crossed the drag
  // distance.
  const String at = u" at " + IntToStr(inner.X) + u"," + IntToStr(inner.Y);
  struct Case {
    const char* what;
    TPoint from, to;
    TMouseButton button;
    Strings told;
  };
  const Case cases[] = {
      {"within the distance", inner, TPoint(inner.X + 1, inner.Y + 1), mbLeft, {}},
      {"left, across", inner, TPoint(inner.X + 30, inner.Y), mbLeft, {u"left inner" + at}},
      {"right, down", inner, TPoint(inner.X, inner.Y + 30), mbRight, {u"right inner" + at}},
      {"from the expand button", TPoint(ButtonX(0), RowY(0)), TPoint(ButtonX(0) + 30, RowY(0)), mbLeft, {}},
      {"from right of the text", TPoint(TextX(0) + 150, RowY(0)), TPoint(TextX(0) + 120, RowY(0)), mbLeft, {}},
      {"from below the rows", TPoint(TextX(0), RowY(4)), TPoint(TextX(0) + 30, RowY(4)), mbLeft, {}},
  };
  for (const Case& c : cases) {
    top->Expand(false);  // a press on its button folds it
    view->Drags.clear();
    // The one expected entry per drag also proves that later moves of the same drag tell nothing
    // more.
    TTestDriver::Drag(view, c.from, c.to, c.button, 3);
    EXPECT_EQ(view->Drags, c.told) << c.what;
  }
  // A move after the button went up drags nothing.
  view->Drags.clear();
  TTestDriver::Click(view, inner.X, inner.Y);
  // The shift state claims that the left button is held, but the press ended with the click, so
  // there is nothing to drag.
  TTestDriver::MouseMove(view, inner.X + 60, inner.Y, TShiftState{ssLeft});
  // A node deleted while pressed is not dragged.
  TTestDriver::MouseDown(view, TextX(0), RowY(2));
  gone->Delete();
  TTestDriver::MouseMove(view, TextX(0) + 30, RowY(2), TShiftState{ssLeft});
  TTestDriver::MouseUp(view, TextX(0) + 30, RowY(2));
  EXPECT_EQ(view->Drags, Strings{});
}

// Records the click and right-drag notifications the tree sends itself among the fixture's
// events; takes the context menu of a right click when asked to.
class TClickNoticeTree : public TTreeView {
public:
  using TTreeView::TTreeView;
  // Clicks are answered here and do not reach the base class, while a right drag is logged and
  // passed on.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
      if (header->code == NM_CLICK || header->code == NM_RCLICK) {
        EXPECT_EQ(header->hwndFrom, Handle());
        Told->push_back(header->code == NM_CLICK ? u"click" : u"rclick");
        // A result of 1 tells the tree that the right click was handled, which keeps the context
        // menu from opening.
        Message.Result = header->code == NM_RCLICK && TakeMenu ? 1 : 0;
        return;
      }
      if (header->code == TVN_BEGINRDRAG)
        Told->push_back(u"right drag " + reinterpret_cast<const NMTREEVIEW*>(header)->itemNew.hItem->Text());
    }
    TTreeView::Dispatch(Message);
  }
  // Borrowed from the test, and it has to be set before the first click or right drag.
  std::vector<String>* Told = nullptr;
  bool TakeMenu = false;
};

// The fixture's tree replaced by one that tells its clicks and context menus into the events.
class TreeViewClicksTest : public TreeViewTest {
protected:
  TClickNoticeTree* UseClickNoticeTree() {
    // Deleting the fixture's tree invalidates the node pointers; Build below fills them again from
    // the new tree.
    delete tree;
    auto* view = new TClickNoticeTree(form);
    // Tells into the same list as Record, so notifications and events appear in one sequence.
    view->Told = &events;
    tree = view;
    tree->SetParent(form);
    tree->SetBounds(10, 10, 200, 5 * kRow + 4);
    tree->SetItemHeight(kRow);
    tree->SetRightClickSelect(true);
    Build();
    Record();
    // Logs the menu and leaves the handled flag as it came.
    tree->OnContextPopup = [this](TObject*, TPoint, bool&) { events.push_back(u"menu"); };
    return view;
  }
};

// A press is told as a click before it selects; the context menu comes with the release of a
// right click unless the click's answer took it.
TEST_F(TreeViewClicksTest, ClicksAreToldBeforeTheSelectionAndARightClickBeforeTheContextMenu) {
  TClickNoticeTree* view = UseClickNoticeTree();
  struct Case {
    const char* what;
    std::function<void()> act;
    Strings told;
  };
  // The cases share one tree with the rows a, b, c, and the selection carries over. That is why a
  // second click on b tells just the click, and why the last right click on b brings no change. A
  // double click is told as a single click.
  const Case cases[] = {
      {"left on a node", [&] { TTestDriver::Click(tree, TextX(0), RowY(1)); }, {u"click", u"changing b", u"change b"}},
      {"left on the selected node", [&] { TTestDriver::Click(tree, TextX(0), RowY(1)); }, {u"click"}},
      {"left below the rows", [&] { TTestDriver::Click(tree, TextX(0), RowY(4)); }, {u"click"}},
      {"double", [&] { TTestDriver::DoubleClick(tree, TextX(0), RowY(2)); }, {u"click", u"changing c", u"change c"}},
      {"right on a node", [&] { TTestDriver::Click(tree, TextX(0), RowY(0), mbRight); },
       {u"changing a", u"change a", u"rclick", u"menu"}},
      {"right, the menu taken",
       [&] {
         view->TakeMenu = true;
         TTestDriver::Click(tree, TextX(0), RowY(1), mbRight);
       },
       {u"changing b", u"change b", u"rclick"}},
      {"right again, the menu not taken",
       [&] {
         view->TakeMenu = false;
         TTestDriver::Click(tree, TextX(0), RowY(1), mbRight);
       },
       {u"rclick", u"menu"}},
  };
  for (const Case& c : cases) {
    events.clear();
    c.act();
    EXPECT_EQ(events, c.told) << c.what;
  }
}

// A right press is watched until it goes up: released without a drag it is a right click, told
// before the context menu and the mouse-up event; dragged, it begins a right drag and brings no
// click and no menu, even when the pointer left the control. A left press is its click at once.
TEST_F(TreeViewClicksTest, ARightPressIsAClickOnlyWhenItGoesUpWithoutHavingDragged) {
  UseClickNoticeTree();
  // Logs the release, so that its place after the right click and the menu can be checked.
  tree->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
    events.push_back(Button == mbRight ? u"right up" : u"left up");
  };
  const TPoint from(TextX(0), RowY(1));  // b
  struct Case {
    const char* what;
    std::function<void()> act;
    Strings told;
  };
  // The first two cases are the halves of one right click: the press selects, the release brings
  // the click. From then on b is selected, so the later right presses log no selection events.
  const Case cases[] = {
      {"pressed", [&] { TTestDriver::MouseDown(tree, from.X, from.Y, mbRight); }, {u"changing b", u"change b"}},
      {"released", [&] { TTestDriver::MouseUp(tree, from.X, from.Y, mbRight); }, {u"rclick", u"menu", u"right up"}},
      {"moved within the drag distance",
       [&] { TTestDriver::Drag(tree, from, TPoint(from.X + 2, from.Y + 1), mbRight, 2); },
       {u"rclick", u"menu", u"right up"}},
      {"dragged", [&] { TTestDriver::Drag(tree, from, TPoint(from.X, from.Y + 30), mbRight, 3); },
       {u"right drag b", u"right up"}},
      {"dragged off the control",
       [&] { TTestDriver::Drag(tree, from, TPoint(tree->Width() + 40, from.Y), mbRight, 1); },
       {u"right drag b", u"right up"}},
      {"below the rows", [&] { TTestDriver::Click(tree, from.X, RowY(4), mbRight); }, {u"rclick", u"menu", u"right up"}},
      {"left", [&] { TTestDriver::MouseDown(tree, TextX(0), RowY(0)); }, {u"click", u"changing a", u"change a"}},
  };
  for (const Case& c : cases) {
    events.clear();
    c.act();
    EXPECT_EQ(events, c.told) << c.what;
  }
  // The last case left the left button down; it goes up here so that no press is pending when the
  // tree is torn down.
  TTestDriver::MouseUp(tree, TextX(0), RowY(0));
}

TEST_F(TreeViewTest, TheSelectionIsHighlightedWhileFocusedAndGreyOrHiddenWithout) {
  Build();
  tree->SetSelected(b);
  TRect text = b->DisplayRect(true);
  // Paints the tree anew at each call. The bitmap includes the frame while DisplayRect counts from
  // inside it, hence the 2 added to both coordinates.
  auto probe = [&] {
    TBitmap bitmap;
    bitmap.SetSize(tree->Width(), tree->Height());
    tree->PaintTo(bitmap.Canvas(), 0, 0);
    // Inside the text's box, right of the letters (the frame is two pixels).
    return bitmap.Canvas()->Pixels(2 + text.Right - 2, 2 + text.Top + 3);
  };
  EXPECT_EQ(probe(), ColorToRGB(clHighlight));
  TButton* other = new TButton(form);
  other->SetParent(form);
  other->SetBounds(220, 10, 60, 24);
  // Another control has to take the focus, since the colours below are those of a tree without it.
  other->SetFocus();
  EXPECT_EQ(probe(), ColorToRGB(clWindow));  // HideSelection
  tree->SetHideSelection(false);
  EXPECT_EQ(probe(), ColorToRGB(clBtnFace));
  b->SetDropTarget(true);
  // A drop target is highlighted even though the tree has no focus.
  EXPECT_EQ(probe(), ColorToRGB(clHighlight));
  EXPECT_TRUE(b->DropTarget());
}

TEST_F(TreeViewTest, F2EditsTheLabelEnterKeepsItEscapeDropsIt) {
  Build();
  tree->SetSelected(b);
  Record();
  // Set after Record, which does not handle the editing events.
  tree->OnEditing = [this](TObject*, TTreeNode* Node, bool& Allow) {
    events.push_back(u"editing " + Name(Node));
    Allow = allowChange;
  };
  tree->OnEdited = [this](TObject*, TTreeNode* Node, String& S) {
    events.push_back(u"edited " + Name(Node) + u" " + S);
    // The text comes by reference, so what the handler leaves in it is what the node gets: "bee"
    // is logged and "bee!" is stored.
    S = S + u"!";
  };
  TTestDriver::Key(VK_F2);
  // Typing makes sense only with the editor open, so the test stops here if it is not.
  ASSERT_TRUE(tree->IsEditing());
  TTestDriver::TypeText(u"bee");  // replaces the selected old text
  TTestDriver::Key(VK_RETURN);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(b->Text(), u"bee!");
  EXPECT_TRUE(tree->Focused());
  EXPECT_EQ(events, (Strings{u"editing b", u"edited b bee"}));
  events.clear();
  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"zzz");
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(b->Text(), u"bee!");
  // Escape ends the edit without an edited event, so the log holds just the question.
  EXPECT_EQ(events, (Strings{u"editing bee!"}));
  // Refused by OnEditing or by ReadOnly: no editor.
  allowChange = false;
  EXPECT_FALSE(b->EditText());
  allowChange = true;
  tree->SetReadOnly(true);
  EXPECT_FALSE(b->EditText());
  tree->SetReadOnly(false);
  // Deleting the node under edit drops the edit.
  ASSERT_TRUE(c->EditText());
  tree->OnDeletion = nullptr;
  c->Delete();
  EXPECT_FALSE(tree->IsEditing());
}

TEST_F(TreeViewTest, AFormFreedDuringAnEditLeavesNoFocusBehind) {
  Build();
  bool edited = false;
  tree->OnEdited = [&](TObject*, TTreeNode*, String&) { edited = true; };
  ASSERT_TRUE(b->EditText());
  // The editor has the focus at this moment and goes together with the form that holds it.
  delete form;
  form = new TForm(nullptr);
  form->Show();
  // Moving the focus would touch the freed editor if it were still recorded as the focused
  // control.
  form->SetFocus();
  // An edit cut short this way is dropped, not stored.
  EXPECT_FALSE(edited);
}

TEST_F(TreeViewTest, ImagesShowTheSelectedIndexOnTheSelectedNodeAndStateImagesBeforeThem) {
  TImageList images(nullptr), states(nullptr);
  for (TImageList* list : {&images, &states}) {
    list->SetWidth(12);
    list->SetHeight(12);
  }
  // The order sets the indexes: red is 0 and blue is 1, and among the states yellow is 0 and lime
  // is 1.
  for (TColor colour : {clRed, clBlue}) AddPicture(images, colour);
  // State pictures count from 1: the first one is never shown.
  for (TColor colour : {clYellow, clLime}) AddPicture(states, colour);
  tree->SetImages(&images);
  tree->SetStateImages(&states);
  TTreeNode* one = tree->Items()->Add(nullptr, u"one");
  TTreeNode* two = tree->Items()->Add(nullptr, u"two");
  // Both nodes get the same selected index, so a difference between their pictures can come from
  // the selection alone.
  one->SetSelectedIndex(1);
  two->SetSelectedIndex(1);
  one->SetStateIndex(0);  // no state picture
  two->SetStateIndex(1);
  std::vector<String> asked;
  // The handler sets the picture index during painting, so both nodes have red as their normal
  // picture. The list of names shows that one paint asks once per node, in row order.
  tree->OnGetImageIndex = [&](TObject*, TTreeNode* Node) {
    asked.push_back(Node->Text());
    Node->SetImageIndex(0);
  };
  tree->SetSelected(one);
  TBitmap shot;
  shot.SetSize(tree->Width(), tree->Height());
  tree->PaintTo(shot.Canvas(), 0, 0);
  // The 2 skips the frame, and y is the middle of the row. The 6 added to x below is the middle of
  // a picture 12 wide.
  auto at = [&](Integer x, Integer row) { return shot.Canvas()->Pixels(2 + x, 2 + row * kRow + kRow / 2); };
  const Integer left = tree->Indent();  // ShowRoot: one indent before the roots' pictures
  EXPECT_EQ(at(left + 6, 0), ColorToRGB(clBlue));  // selected: SelectedIndex, and no state picture before it
  EXPECT_EQ(at(left + 6, 1), ColorToRGB(clLime));  // the state image comes first
  // The state picture takes the first 12 pixels after the indent, so the normal one starts 12
  // further on and the text 24 further on.
  EXPECT_EQ(at(left + 12 + 6, 1), ColorToRGB(clRed));
  EXPECT_EQ(two->DisplayRect(true).Left, left + 24);
  EXPECT_EQ(tree->GetHitTestInfoAt(left + 3, 1 * kRow + 4), THitTests{htOnStateIcon});
  EXPECT_TRUE(tree->GetHitTestInfoAt(left + 15, 1 * kRow + 4) == (THitTests{htOnItem, htOnIcon}));
  EXPECT_EQ(asked, (Strings{u"one", u"two"}));
  // The lists are locals that go at the end of this test while the tree lives on, so they are
  // taken off it first.
  tree->SetImages(nullptr);
  tree->SetStateImages(nullptr);
}

TEST_F(TreeViewTest, UpdatesHoldTheScrollBarBackUntilTheLastEndUpdate) {
  tree->Items()->BeginUpdate();
  tree->Items()->BeginUpdate();
  for (Integer i = 0; i < 10; ++i) tree->Items()->Add(nullptr, u"n" + IntToStr(i));
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  tree->Items()->EndUpdate();
  // Either there is no scroll information yet or it does not cover the ten rows. The range is
  // looked at just when the call succeeded and filled it in.
  EXPECT_FALSE(GetScrollInfo(tree->Handle(), SB_VERT, &si) && si.nMax == 9);
  tree->Items()->EndUpdate();
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nMax, 9);
}

TEST_F(TreeViewTest, TheItemHeightMessagesSetAndResetTheRowHeight) {
  for (Integer i = 0; i < 10; ++i) tree->Items()->Add(nullptr, u"n" + IntToStr(i));
  // The message answers with the height that was in force before.
  EXPECT_EQ(tree->Perform(TVM_SETITEMHEIGHT, 40), kRow);
  EXPECT_EQ(tree->Perform(TVM_GETITEMHEIGHT), 40);
  // Rows are 40 high now, so y 45 falls in the second one.
  EXPECT_EQ(tree->GetNodeAt(TextX(0), 45)->Text(), u"n1");
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nPage, 2u);  // 80 pixels of client height
  // A height of -1 brings back the tree's own default. Its value is not fixed here, just that it
  // is positive and no longer 40.
  EXPECT_EQ(tree->Perform(TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1)), 40);
  EXPECT_GT(tree->ItemHeight(), 0);
  EXPECT_NE(tree->ItemHeight(), 40);
}

TEST_F(TreeViewTest, TypedCharactersSearchTheNodesInViewAndPagesJump) {
  // Time is moved by hand, so the pause between searches costs no waiting.
  TTestClock clock;
  Build();
  TTreeNodes* n = tree->Items();
  n->Add(nullptr, u"Alpha");
  a->Expand(false);  // rows: a, a1, a2, b, c, Alpha; a1x stays out of view
  tree->SetSelected(a);
  // Just longer than the pause, so that the letters typed before are forgotten.
  const Int64 pause = IncrementalSearchPause() + 1;
  struct Step { Int64 wait; const char16_t* typed; const char16_t* selected; };
  // Each search starts from the node selected by the one before. For "a1x" the a goes from a2 to
  // Alpha, a1 wraps round to a1, and the x finds nothing in view, so the selection stays.
  const Step steps[] = {
      {0, u"a", u"a1"}, {0, u"A", u"a2"}, {0, u"a", u"Alpha"}, {0, u"a", u"a"},  // one letter steps on
      {pause, u"a2", u"a2"},   // a new search, then "a2" from the node it found
      {pause, u"a1x", u"a1"},  // a1x is folded away: the search stops at a1
      {pause, u"C", u"c"},
      {pause, u"al", u"Alpha"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(UTF8Encode(s.typed));
    clock.Advance(s.wait);
    TTestDriver::TypeText(s.typed);
    EXPECT_EQ(tree->Selected()->Text(), String(s.selected));
  }
  tree->SetSelected(c);
  TTestDriver::Key(VK_PRIOR);  // four rows up from c (row 4): a
  EXPECT_EQ(tree->Selected(), a);
  TTestDriver::Key(VK_NEXT);
  EXPECT_EQ(tree->Selected(), c);
  TTestDriver::Key(VK_NEXT);  // past the end: the last row
  EXPECT_EQ(tree->Selected()->Text(), u"Alpha");
}

TEST_F(TreeViewTest, ARowWiderThanTheViewBringsAHorizontalBarThatScrollsSideways) {
  // The bar's height comes from the system, so the sizes below hold whatever it is.
  const Integer bar = GetSystemMetrics(SM_CYHSCROLL);
  tree->SetHeight(4 * kRow + bar + 4);  // four rows over a horizontal bar, five without it
  Build();
  TTreeNode* wide = tree->Items()->AddChild(c, String(60, u'w'));
  c->Expand(false);  // rows: a, b, c, wide
  auto shown = [&](DWORD style) { return (tree->Style() & style) != 0; };
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(shown(WS_HSCROLL));
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_HORZ, &si));
  const Integer right = wide->DisplayRect(true).Right;
  // The range starts at 0 and includes its end, so a width of right pixels ends at right - 1.
  EXPECT_EQ(si.nMax, right - 1);
  EXPECT_EQ(static_cast<Integer>(si.nPage), tree->ClientWidth());
  EXPECT_FALSE(shown(WS_VSCROLL));  // four rows fit above the bar
  // A fifth row fits only without the horizontal bar: both bars show.
  tree->Items()->Add(nullptr, u"d");
  EXPECT_TRUE(shown(WS_VSCROLL));
  ASSERT_TRUE(GetScrollInfo(tree->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nPage, 4u);

  // Kept as the reference for the scroll step and for the return to the left edge at the end.
  const TRect before = c->DisplayRect(true);
  // SB_LINEDOWN has the same value as SB_LINERIGHT, and SB_BOTTOM the same as SB_RIGHT, so they
  // serve for the horizontal bar as well. One step is one indent.
  tree->Perform(WM_HSCROLL, SB_LINEDOWN);
  EXPECT_EQ(c->DisplayRect(true).Left, before.Left - tree->Indent());
  EXPECT_EQ(GetScrollPos(tree->Handle(), SB_HORZ), tree->Indent());
  // Hit tests and clicks follow the scrolled rows: c's button has moved out of view and its text
  // starts where the button was.
  const TRect label = c->DisplayRect(true);
  EXPECT_LT(label.Left, ButtonX(0));
  const Integer labelX = (label.Left + label.Right) / 2;
  EXPECT_TRUE(tree->GetHitTestInfoAt(labelX, RowY(2)) == (THitTests{htOnItem, htOnLabel}));
  TTestDriver::Click(tree, labelX, RowY(2));
  EXPECT_EQ(tree->Selected(), c);
  // The point is in the text now, so the click selects c and does not fold it.
  EXPECT_TRUE(c->Expanded());
  tree->Perform(WM_HSCROLL, SB_BOTTOM);
  // At the far end the widest row's text touches the right edge of the view, and a further step
  // changes nothing.
  EXPECT_EQ(wide->DisplayRect(true).Right, tree->ClientWidth());
  tree->Perform(WM_HSCROLL, SB_LINEDOWN);  // already at the end
  EXPECT_EQ(wide->DisplayRect(true).Right, tree->ClientWidth());
  // The wide row gone, the bar goes and the rows come back to the left edge.
  wide->Delete();
  EXPECT_FALSE(shown(WS_HSCROLL));
  EXPECT_EQ(c->DisplayRect(true).Left, before.Left);
}

// Five rows, then a path ten folders deep ending in a folder called Name, as a file dialog's tree
// holds the folder it shows; the deepest node.
TTreeNode* AddDeepPath(TTreeView* Tree, const String& Name) {
  TTreeNodes* nodes = Tree->Items();
  // The whole path is added as one update, so the scroll bars are worked out once at the end.
  nodes->BeginUpdate();
  for (Integer i = 0; i < 5; ++i) nodes->Add(nullptr, u"top");
  TTreeNode* node = nodes->Add(nullptr, u"root");
  // Depths 1 to 9 are called "folder" and depth 10 gets Name. With the root at level 0 the
  // returned node is at level 10, so eleven indents come before its text.
  for (Integer depth = 1; depth <= 10; ++depth) node = nodes->AddChild(node, depth < 10 ? u"folder" : Name);
  nodes->EndUpdate();
  return node;
}

// The deep path's folder selected in a tree narrower than its indent: the row comes into view
// above the horizontal bar, and the text from its start, whole where it fits.
TEST_F(TreeViewTest, ASelectedDeepNodeShowsItsRowAboveTheBarAndItsTextFromItsStart) {
  tree->SetBounds(10, 10, 160, 6 * kRow + 4);
  struct TCase {
    String Name;
    bool Fits;
  };
  // One letter fits in the 160 pixel view, forty do not. The two cases need different checks on
  // where the text ends up.
  for (const TCase& c : {TCase{u"f", true}, TCase{String(40, u'w'), false}}) {
    SCOPED_TRACE(UTF8Encode(c.Name));
    tree->Items()->Clear();
    TTreeNode* node = AddDeepPath(tree, c.Name);
    tree->SetSelected(node);
    ASSERT_TRUE(tree->Style() & WS_HSCROLL);
    // The client rectangle leaves out the scroll bars, so its bottom is the upper edge of the
    // horizontal bar.
    const TRect text = node->DisplayRect(true), client = tree->ClientRect();
    EXPECT_GE(text.Top, 0);
    EXPECT_LE(text.Bottom, client.Bottom) << "the row lies under the bar";
    EXPECT_GE(text.Left, 0) << "the text starts left of the view";
    // Text that fits must be whole, so its right end is checked. Text that does not fit must begin
    // exactly at the left edge, showing as much of its start as there is room for.
    if (c.Fits) EXPECT_LE(text.Right, client.Right) << "the short text is cut";
    else EXPECT_EQ(text.Left, 0) << "the long text does not start at the view's edge";
  }
}

// Selected before the tree had its window, and so before it knew its bars, as a dialog fills its
// tree before it shows: in view once it shows.
TEST_F(TreeViewTest, ANodeSelectedBeforeTheTreeShowsIsInViewOnceItDoes) {
  TForm later(nullptr);
  later.SetBounds(0, 0, 320, 240);
  auto* early = new TTreeView(&later);
  early->SetParent(&later);
  early->SetBounds(10, 10, 160, 6 * kRow + 4);
  early->SetItemHeight(kRow);
  TTreeNode* node = AddDeepPath(early, u"f");
  // Nothing is shown yet, so the scroll position has to be settled again when the form appears.
  early->SetSelected(node);
  later.Show();
  // Measured after Show, when the size of the client area with its bars is known.
  const TRect text = node->DisplayRect(true), client = early->ClientRect();
  EXPECT_LE(text.Bottom, client.Bottom) << "the row lies under the bar";
  EXPECT_GE(text.Left, 0) << "the text starts left of the view";
  EXPECT_LE(text.Right, client.Right) << "the text is cut";
}

TEST_F(TreeViewTest, AutoExpandOpensTheNodeTheUserPicksAndClosesTheOneLeft) {
  Build();
  tree->SetAutoExpand(true);
  a->Expand(false);  // rows: a, a1, a2, b, c
  // Selected in code and before Record, so the first click starts from a with an empty log.
  tree->SetSelected(a);
  Record();
  TTestDriver::Click(tree, TextX(1), RowY(1));  // a1, inside the selected a: a stays open
  EXPECT_TRUE(a->Expanded());
  EXPECT_TRUE(a1->Expanded());
  // The selection changes first and the expansion follows it.
  EXPECT_EQ(events, (Strings{u"changing a1", u"change a1", u"expanding a1", u"expanded a1"}));
  TTestDriver::Key(VK_DOWN);  // a1x; a1 holds it and stays open
  EXPECT_EQ(tree->Selected(), a1x);
  EXPECT_TRUE(a1->Expanded());
  tree->SetSelected(a1);  // code: no expanding or collapsing
  EXPECT_TRUE(a1->Expanded());
  events.clear();
  // The rows are a, a1, a1x, a2, so a2 is row 3 while a1 is open.
  TTestDriver::Click(tree, TextX(1), RowY(3));  // from a1 to a2: a1 closes
  EXPECT_EQ(tree->Selected(), a2);
  EXPECT_FALSE(a1->Expanded());
  EXPECT_EQ(events, (Strings{u"changing a2", u"change a2", u"collapsing a1", u"collapsed a1"}));
  tree->SetSelected(a1);
  // Selecting in code does not open the node, so a1 is opened by hand for the click with Ctrl.
  a1->Expand(false);
  TTestDriver::Click(tree, TextX(1), RowY(3), mbLeft, TShiftState{ssCtrl});  // a2 with Ctrl: a1 stays
  EXPECT_EQ(tree->Selected(), a2);
  EXPECT_TRUE(a1->Expanded());
}

// A descendant of the kind a shell tree is: children filled on first expansion, an edit offered
// with another text, the finished text trimmed, and its own data freed on deletion.
class TLazyTree : public TTreeView {
public:
  using TTreeView::TTreeView;
  std::vector<String> log;

protected:
  // The base class goes first, so a refusal ends the step before anything is loaded. The count
  // check keeps a second expansion from adding the child again.
  bool CanExpand(TTreeNode* Node) override {
    if (!TTreeView::CanExpand(Node)) return false;
    if (Node->Count() == 0) Items()->AddChild(Node, Node->Text() + u".child");
    return true;
  }
  void Expand(TTreeNode* Node) override {
    TTreeView::Expand(Node);
    // Comes after the base call, so OnExpanded has fired by the time the selection moves.
    SetSelected(Node);
  }
  bool CanEdit(TTreeNode* Node) override {
    if (!TTreeView::CanEdit(Node)) return false;
    // The base class has allowed the edit by now and its edit control exists, so the text offered
    // can be replaced. The spaces round it are there for Edit to trim.
    EditControl()->SetText(u"  " + Node->Text() + u".ext  ");
    return true;
  }
  // Trims before the base class stores the text, so OnEdited also sees it without the spaces.
  void Edit(TTreeNode* Node, String Text) override { TTreeView::Edit(Node, Trim(Text)); }
  // The node owns its number, which must come from new or be null. It is freed and cleared before
  // the base call, so OnDeletion finds no data, and deleting a null pointer does nothing for the
  // loaded child.
  void Delete(TTreeNode* Node) override {
    log.push_back(u"free " + Node->Text());
    delete static_cast<int*>(Node->Data());
    Node->SetData(nullptr);
    TTreeView::Delete(Node);
  }
};

TEST_F(TreeViewTest, DescendantsExtendTheStepsBehindTheEvents) {
  auto* lazy = new TLazyTree(form);
  lazy->SetParent(form);
  lazy->SetBounds(10, 10, 200, 100);
  lazy->SetItemHeight(kRow);
  std::vector<String> seen;
  lazy->OnExpanded = [&](TObject*, TTreeNode* Node) { seen.push_back(u"expanded " + Node->Text()); };
  lazy->OnEdited = [&](TObject*, TTreeNode* Node, String& S) { seen.push_back(u"edited " + Node->Text() + u"=" + S); };
  lazy->OnDeletion = [&](TObject*, TTreeNode* Node) {
    seen.push_back(u"deletion " + Node->Text() + (Node->Data() == nullptr ? u" freed" : u""));
  };
  TTreeNode* folder = lazy->Items()->AddObject(nullptr, u"folder", new int(1));
  folder->SetHasChildren(true);
  lazy->SetFocus();
  TTestDriver::Click(lazy, ButtonX(0), RowY(0));
  ASSERT_EQ(folder->Count(), 1);
  // Clicking the button does not select by itself; the selection comes from the overridden Expand.
  EXPECT_EQ(lazy->Selected(), folder);
  EXPECT_EQ(seen, (Strings{u"expanded folder"}));
  ASSERT_TRUE(folder->EditText());
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(folder->Text(), u"folder.ext");
  // OnEdited fires before the text is stored, so the node still has its old name there.
  EXPECT_EQ(seen.back(), u"edited folder=folder.ext");
  seen.clear();
  lazy->Items()->Clear();
  // The child was named when the folder was first opened, so it keeps the name from before the
  // edit.
  EXPECT_EQ(lazy->log, (Strings{u"free folder.child", u"free folder.ext"}));
  EXPECT_EQ(seen, (Strings{u"deletion folder.child freed", u"deletion folder.ext freed"}));
}

TEST_F(TreeViewTest, OverlaysDrawOnThePictureAndCutNodesFade) {
  TImageList images(nullptr);
  images.SetWidth(12);
  images.SetHeight(12);
  AddPicture(images, clRed);
  // The overlay covers only its top-left quarter: white mask pixels are transparent.
  TBitmap mask;
  mask.SetSize(12, 12);
  mask.Canvas()->Brush()->SetColor(clWhite);
  // The mask is filled with white first and the quarter is then painted black, which makes just
  // that quarter visible.
  mask.Canvas()->FillRect(TRect(0, 0, 12, 12));
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(TRect(0, 0, 6, 6));
  AddPicture(images, clBlue, &mask);
  // Registers picture 1 as overlay 0, the number the node refers to below.
  ASSERT_TRUE(images.Overlay(1, 0));
  tree->SetImages(&images);
  TTreeNode* shared = tree->Items()->Add(nullptr, u"shared");
  TTreeNode* cut = tree->Items()->Add(nullptr, u"cut");
  for (TTreeNode* n : {shared, cut}) n->SetImageIndex(0);
  shared->SetOverlayIndex(0);
  cut->SetCut(true);
  TBitmap shot;
  shot.SetSize(tree->Width(), tree->Height());
  tree->PaintTo(shot.Canvas(), 0, 0);
  const Integer left = 2 + tree->Indent();
  auto at = [&](Integer row, Integer x, Integer y) {
    // The picture is 12 high and centred in its row, so half of the remaining height is added
    // above it.
    return shot.Canvas()->Pixels(left + x, 2 + row * kRow + (kRow - 12) / 2 + y);
  };
  EXPECT_EQ(at(0, 2, 2), ColorToRGB(clBlue));  // the overlay's visible part
  EXPECT_EQ(at(0, 9, 9), ColorToRGB(clRed));   // the picture under its transparent part
  const TColor faded = at(1, 6, 6);
  // The cut picture is neither plain red nor plain background but a mix; the check for more red
  // than green shows that the picture still comes through.
  EXPECT_NE(faded, ColorToRGB(clRed));
  EXPECT_NE(faded, ColorToRGB(clWindow));
  EXPECT_GT(GetRValue(static_cast<COLORREF>(faded)), GetGValue(static_cast<COLORREF>(faded)));  // still reddish
  tree->SetImages(nullptr);
}

TEST_F(TreeViewTest, AFormFileSetsUpTheTreeWithItsImageLists) {
  std::unique_ptr<TForm> explorer(new TForm(nullptr));
  // The tree names its image list by the component's name, and both image properties must come out
  // as the same object.
  ReadComponentText(explorer.get(), u"object Explorer: TForm\n"
                                    u"  object ImageList: TImageList\n"
                                    u"    Width = 12\n"
                                    u"  end\n"
                                    u"  object TreeView: TTreeView\n"
                                    u"    Align = alClient\n"
                                    u"    AutoExpand = True\n"
                                    u"    Images = ImageList\n"
                                    u"    ReadOnly = True\n"
                                    u"    SortType = stText\n"
                                    u"    StateImages = ImageList\n"
                                    u"  end\n"
                                    u"end\n");
  auto* view = TTestDriver::Find<TTreeView>(explorer.get(), u"TreeView");
  auto* list = TTestDriver::Find<TImageList>(explorer.get(), u"ImageList");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(view->Images(), list);
  EXPECT_EQ(view->StateImages(), list);
  EXPECT_TRUE(view->ReadOnly());
  EXPECT_TRUE(view->AutoExpand());
  EXPECT_EQ(view->SortType(), stText);
  view->Items()->Add(nullptr, u"Servers Connections");
  view->Items()->Add(nullptr, u"Groups");
  // Groups was added second but comes first, so the sort type read from the text is in force for
  // nodes added later.
  EXPECT_EQ(view->Items()->GetFirstNode()->Text(), u"Groups");
  EXPECT_FALSE(view->Items()->GetFirstNode()->EditText());
  delete list;  // the tree forgets a list that goes
  EXPECT_EQ(view->Images(), nullptr);
  EXPECT_EQ(view->StateImages(), nullptr);
}

}  // namespace
