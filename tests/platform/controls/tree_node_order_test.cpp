// Stepping through a tree after its sibling lists were reordered: every way nodes are put in,
// moved by sorting or renaming, or taken out leaves each node's place, its neighbours, the depth
// first walk both ways and the rows in view in the order the lists themselves hold. The tree is
// walked in full before each change, so that every node has a place and a row to be stale.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/system/StringUtils.h"
#include "tests/platform/controls/TreeViewFixture.h"

namespace {

using Strings = std::vector<String>;

class TreeNodeOrder : public TreeViewFixture {
protected:
  // a, m (m0, m1, m2 (m2x), m3, m4), z
  void Build() {
    TTreeNodes* n = tree->Items();
    n->Add(nullptr, u"a");
    TTreeNode* m = n->Add(nullptr, u"m");
    for (const char16_t* s : {u"m0", u"m1", u"m2", u"m3", u"m4"}) n->AddChild(m, s);
    n->AddChild(Node(u"m2"), u"m2x");
    n->Add(nullptr, u"z");
  }

  TTreeNode* Node(const String& Text) {
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
      if (n->Text() == Text) return n;
    ADD_FAILURE() << "no node " << UTF8Encode(Text);
    return nullptr;
  }

  static Strings Texts(const std::vector<TTreeNode*>& Nodes) {
    Strings out;
    for (TTreeNode* n : Nodes) out.push_back(n->Text());
    return out;
  }

  // Every way of stepping through the tree against the depth-first order Expected and against
  // the children each parent holds by position.
  void ExpectWalksAgree(const Strings& Expected) {
    TTreeNodes* items = tree->Items();
    std::vector<TTreeNode*> walk;
    for (TTreeNode* n = items->GetFirstNode(); n != nullptr; n = n->GetNext()) walk.push_back(n);
    ASSERT_EQ(Texts(walk), Expected);

    // Each sibling list, by position: the parent's children, and the roots in the walk's order.
    std::vector<std::vector<TTreeNode*>> lists(1);
    for (TTreeNode* n : walk) {
      if (n->Parent() == nullptr) lists[0].push_back(n);
      if (n->Count() == 0) continue;
      std::vector<TTreeNode*> children;
      for (Integer i = 0; i < n->Count(); ++i) children.push_back(n->Item(i));
      EXPECT_EQ(n->GetFirstChild(), children.front()) << UTF8Encode(n->Text());
      EXPECT_EQ(n->GetLastChild(), children.back()) << UTF8Encode(n->Text());
      lists.push_back(children);
    }
    for (const auto& list : lists)
      for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(UTF8Encode(list[i]->Text()));
        EXPECT_EQ(list[i]->Index(), static_cast<Integer>(i));
        EXPECT_EQ(list[i]->GetNextSibling(), i + 1 < list.size() ? list[i + 1] : nullptr);
        EXPECT_EQ(list[i]->GetPrevSibling(), i > 0 ? list[i - 1] : nullptr);
      }

    // The walk backwards, each node's place in the whole tree, and the tree's own count and items.
    std::vector<TTreeNode*> back;
    for (TTreeNode* n = walk.back(); n != nullptr; n = n->GetPrev()) back.insert(back.begin(), n);
    EXPECT_EQ(back, walk);
    EXPECT_EQ(items->Count(), static_cast<Integer>(walk.size()));
    for (std::size_t i = 0; i < walk.size(); ++i) {
      EXPECT_EQ(walk[i]->AbsoluteIndex(), static_cast<Integer>(i)) << UTF8Encode(walk[i]->Text());
      EXPECT_EQ(items->Item(static_cast<Integer>(i)), walk[i]);
    }

    // The rows in view: the roots alone when all is closed, every node in the walk's order when
    // all is open, forwards and backwards.
    tree->FullCollapse();
    ExpectRows(lists[0], walk);
    tree->FullExpand();
    ExpectRows(walk, walk);
  }

  // Shown top to bottom, one row each; the other nodes of All have no row.
  void ExpectRows(const std::vector<TTreeNode*>& Shown, const std::vector<TTreeNode*>& All) {
    std::vector<TTreeNode*> down, up;
    for (TTreeNode* n = Shown.front(); n != nullptr; n = n->GetNextVisible()) down.push_back(n);
    for (TTreeNode* n = Shown.back(); n != nullptr; n = n->GetPrevVisible()) up.insert(up.begin(), n);
    EXPECT_EQ(Texts(down), Texts(Shown));
    EXPECT_EQ(Texts(up), Texts(Shown));
    const Integer top = Shown.front()->DisplayRect(false).Top;
    for (std::size_t i = 0; i < Shown.size(); ++i)
      EXPECT_EQ(Shown[i]->DisplayRect(false).Top - top, static_cast<Integer>(i) * kRow) << UTF8Encode(Shown[i]->Text());
    for (TTreeNode* n : All)
      if (std::find(Shown.begin(), Shown.end(), n) == Shown.end()) {
        EXPECT_TRUE(IsRectEmpty(n->DisplayRect(false))) << UTF8Encode(n->Text()) << " has a row while hidden";
      }
  }
};

// Negative: Node1 first. The reverse of the text order.
Integer Reversed(TTreeNode* Node1, TTreeNode* Node2, NativeInt) {
  return AnsiCompareText(Node2->Text(), Node1->Text());
}

TEST_F(TreeNodeOrder, EveryReorderingLeavesTheWalksInTheListsOrder) {
  struct Case {
    const char* name;
    std::function<void()> change;
    Strings expected;
  };
  const Case cases[] = {
      {"add", [this] { tree->Items()->Add(Node(u"m2"), u"m5"); },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"m5", u"z"}},
      {"add first", [this] { tree->Items()->AddFirst(Node(u"m3"), u"mf"); },
       {u"a", u"m", u"mf", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"add a first root", [this] { tree->Items()->AddFirst(Node(u"z"), u"first"); },
       {u"first", u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"add a first child", [this] { tree->Items()->AddChildFirst(Node(u"m"), u"mf"); },
       {u"a", u"m", u"mf", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"insert before a middle node", [this] { tree->Items()->Insert(Node(u"m2"), u"i"); },
       {u"a", u"m", u"m0", u"m1", u"i", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"insert before the first root", [this] { tree->Items()->Insert(Node(u"a"), u"i"); },
       {u"i", u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"sorted add",
       [this] {
         tree->SetSortType(stText);
         tree->Items()->AddChild(Node(u"m"), u"m25");
       },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m25", u"m3", u"m4", u"z"}},
      {"add first under a sort type goes to its sorted place",
       [this] {
         tree->SetSortType(stText);
         tree->Items()->AddFirst(Node(u"m2"), u"m35");
       },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m35", u"m4", u"z"}},
      {"renaming under a sort type moves a node later",
       [this] {
         tree->SetSortType(stText);
         Node(u"m1")->SetText(u"m9");
       },
       {u"a", u"m", u"m0", u"m2", u"m2x", u"m3", u"m4", u"m9", u"z"}},
      {"renaming under a sort type moves a node earlier",
       [this] {
         tree->SetSortType(stBoth);
         Node(u"m4")->SetText(u"L");
       },
       {u"a", u"m", u"L", u"m0", u"m1", u"m2", u"m2x", u"m3", u"z"}},
      {"custom sort of the whole tree", [this] { tree->CustomSort(Reversed, 0, true); },
       {u"z", u"m", u"m4", u"m3", u"m2", u"m2x", u"m1", u"m0", u"a"}},
      {"custom sort of one node's children", [this] { Node(u"m")->CustomSort(Reversed, 0); },
       {u"a", u"m", u"m4", u"m3", u"m2", u"m2x", u"m1", u"m0", u"z"}},
      {"alpha sort after adding out of order",
       [this] {
         tree->Items()->AddChildFirst(Node(u"m"), u"mz");
         Node(u"m")->AlphaSort();
       },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"mz", u"z"}},
      {"delete a middle node", [this] { Node(u"m2")->Delete(); },
       {u"a", u"m", u"m0", u"m1", u"m3", u"m4", u"z"}},
      {"delete the first child", [this] { Node(u"m0")->Delete(); },
       {u"a", u"m", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"delete the last child", [this] { Node(u"m4")->Delete(); },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"z"}},
      {"delete the first root", [this] { Node(u"a")->Delete(); },
       {u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"}},
      {"delete the last root", [this] { Node(u"z")->Delete(); },
       {u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4"}},
      {"delete the children", [this] { Node(u"m")->DeleteChildren(); }, {u"a", u"m", u"z"}},
      {"clear and refill",
       [this] {
         tree->Items()->Clear();
         TTreeNode* p = tree->Items()->Add(nullptr, u"p");
         tree->Items()->Add(nullptr, u"q");
         tree->Items()->AddChild(p, u"p1");
         tree->Items()->AddChildFirst(p, u"p0");
       },
       {u"p", u"p0", u"p1", u"q"}},
  };
  const Strings built{u"a", u"m", u"m0", u"m1", u"m2", u"m2x", u"m3", u"m4", u"z"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->SetSortType(stNone);
    tree->Items()->Clear();
    Build();
    ExpectWalksAgree(built);
    c.change();
    ExpectWalksAgree(c.expected);
  }
}

}  // namespace
