// The framed tree view: node paths, tab-indented load and save, AutoSelect against AutoExpand,
// the item height, the frame's hot look, the unfocused selection rectangle under a custom style,
// the node context menu and the wheel.

#include <gtest/gtest.h>

#include "platform/controls/TestDriver.h"
#include "shell/RzTreeVw.h"
#include "platform/system/NumberText.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/shell/FramedViewFixture.h"

using namespace Rz;

namespace {

// Holds a tree that the tests fill from indented lines and read back as lines or by path. Node
// uses the tree's own NodeFromPath, so many checks in these tests rest on the path lookup; if that
// breaks, they fail with it.
class RzTreeViewTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    tree = new TRzCustomTreeView(Form);
    tree->SetParent(Host);
    tree->SetBounds(20, 20, 200, 150);
  }
  // Goes through the tree's own loader, which replaces what was there: a second call does not add
  // to the first.
  void Load(std::initializer_list<const char16_t*> Lines) {
    TStringList lines;
    for (const char16_t* line : Lines) lines.Add(line);
    tree->LoadFromStrings(&lines);
  }
  std::vector<String> Saved() {
    TStringList lines;
    tree->SaveToStrings(&lines);
    std::vector<String> result;
    for (Integer i = 0; i < lines.Count(); ++i) result.push_back(lines.Strings(i));
    return result;
  }
  TTreeNode* Node(const char16_t* Path) { return tree->NodeFromPath(Path); }
  // A pixel of the tree's window (its frame included) in the host's picture.
  TColor WindowPixel(Integer X, Integer Y) {
    Snap();
    return At(tree->Left() + X, tree->Top() + Y);
  }

  TRzCustomTreeView* tree = nullptr;
};

TEST_F(RzTreeViewTest, PathsEndInTheDelimiterAndAreFoundLevelByLevelWithoutRegardToCase) {
  // Windows and Winter share their first three letters, and System lies two levels below C:. The
  // cases about prefixes and skipped levels need both.
  Load({u"C:", u"\tWindows", u"\t\tSystem", u"\tWinter", u"D:"});
  TTreeNode* c = tree->Items()->GetFirstNode();
  TTreeNode* system = c->GetFirstChild()->GetFirstChild();
  EXPECT_EQ(tree->PathFromNode(c), u"C:\\");
  EXPECT_EQ(tree->PathFromNode(system), u"C:\\Windows\\System\\");
  EXPECT_EQ(tree->PathFromNode(nullptr), u"");
  struct Case {
    const char16_t* Path;
    TTreeNode* Want;
  };
  const Case cases[] = {
      {u"C:\\Windows\\System\\", system},
      {u"c:\\windows\\system", system},
      {u"C:\\WINTER", c->GetLastChild()},
      {u"d:", c->GetNextSibling()},
      {u"C:\\Windows\\Sys", nullptr},  // a prefix of a caption is no match
      {u"C:\\System", nullptr},         // a deeper node skipping its level is none
      {u"E:\\", nullptr},
      {u"", nullptr},
  };
  // The path is printed on failure, in UTF-8 because the test's messages are narrow text.
  for (const Case& k : cases) EXPECT_EQ(Node(k.Path), k.Want) << UTF8Encode(k.Path);
  tree->SelectByPath(u"c:\\windows");
  EXPECT_EQ(tree->Selected(), c->GetFirstChild());
  tree->SelectByPath(u"nowhere");
  EXPECT_EQ(tree->Selected(), c->GetFirstChild()) << "no node, no change";
  // Another delimiter.
  tree->SetPathDelimiter(u'/');
  // The nodes are the same as before: the delimiter is applied when a path is built or read, so a
  // change takes effect at once.
  EXPECT_EQ(tree->PathFromNode(system), u"C:/Windows/System/");
  EXPECT_EQ(Node(u"C:/Windows/System"), system);
}

TEST_F(RzTreeViewTest, LinesLoadByTheirIndentAndSaveBackWithTabs) {
  // The one space before E counts as one level, just like the tab before F, so both are children
  // of D.
  Load({u"A", u"\tB", u"\t\tC", u"D", u" E", u"\tF", u"\t\tG", u"H"});
  TTreeNode* a = Node(u"A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(Node(u"A\\B\\C"), nullptr);
  EXPECT_NE(Node(u"D\\E"), nullptr) << "spaces count as levels";
  EXPECT_NE(Node(u"D\\F\\G"), nullptr) << "F is E's sibling";
  EXPECT_EQ(Node(u"H")->Parent(), nullptr) << "back up two levels to a root";
  // The space before E comes back as a tab; the other lines return as they were loaded.
  EXPECT_EQ(Saved(), (std::vector<String>{u"A", u"\tB", u"\t\tC", u"D", u"\tE", u"\tF", u"\t\tG", u"H"}));

  // A line two levels below the one before it names itself; what was read stays.
  try {
    // B is at level 1, so the next line may be at level 2 at most; X has three tabs. C would be a
    // valid root, but loading stops at X and never reaches it.
    Load({u"A", u"\tB", u"\t\t\tX", u"C"});
    FAIL() << "no error";
  } catch (const ETreeViewError& e) {
    EXPECT_EQ(e.Message(), u"Invalid level (3) for item \"X\"");
  }
  EXPECT_EQ(Saved(), (std::vector<String>{u"A", u"\tB"}));
}

TEST_F(RzTreeViewTest, TextFilesRoundTripInTheirEncoding) {
  Load({u"Ordner", u"\t文件夹", u"\t\tß"});
  TTempFolder folder("rztree");
  tree->SaveToFile(folder.Name("tree.txt"), CP_UTF8);
  // With CP_UTF8 the file starts with a byte order mark, and each line ends in CR LF, the last one
  // too.
  EXPECT_EQ(folder.Bytes("tree.txt"), "\xEF\xBB\xBFOrdner\r\n\t文件夹\r\n\t\tß\r\n");
  // Cleared first, so the node found below can only have come from the file.
  tree->Items()->Clear();
  tree->LoadFromFile(folder.Name("tree.txt"), CP_UTF8);
  EXPECT_NE(Node(u"ordner\\文件夹\\ß"), nullptr);
}

TEST_F(RzTreeViewTest, AutoSelectAndAutoExpandExcludeEachOther) {
  tree->SetAutoExpand(true);
  tree->SetAutoSelect(true);
  EXPECT_FALSE(tree->AutoExpand());
  tree->SetAutoExpand(true);
  EXPECT_FALSE(tree->AutoSelect());

  Load({u"A", u"\tA1", u"B", u"\tB1", u"C", u"\tC1"});
  // AutoExpand is still on here; this call switches it off, so the steps below see AutoSelect at
  // work alone.
  tree->SetAutoSelect(true);
  Node(u"B")->Expand(false);
  EXPECT_EQ(tree->Selected(), Node(u"B")) << "expanding selects";
  // Moves the selection off B again, since otherwise the check after collapsing would hold without
  // anything having happened.
  tree->SetSelected(Node(u"A"));
  Node(u"B")->Collapse(false);
  EXPECT_EQ(tree->Selected(), Node(u"B")) << "collapsing selects";
  tree->SetSelected(Node(u"A"));
  // Expands all the nodes, each of which would take the selection if it were expanded on its own.
  // The whole run has to leave A selected.
  tree->FullExpand();
  EXPECT_EQ(tree->Selected(), Node(u"A")) << "full expansion leaves the selection";
  EXPECT_TRUE(Node(u"C")->Expanded());
  tree->FullCollapse();
  EXPECT_EQ(tree->Selected(), Node(u"A"));
  // Keeping the selection through the full expand and collapse must not cost the setting itself.
  EXPECT_TRUE(tree->AutoSelect());
}

TEST_F(RzTreeViewTest, TheItemHeightIsFixedOrTheFontsWithAMargin) {
  // An ordinary tree view supplies the default height, so the test does not fix a number that
  // depends on the platform.
  auto* plain = new TTreeView(Form);
  plain->SetParent(Host);
  const Integer platformHeight = plain->Perform(TVM_GETITEMHEIGHT, 0, 0);
  const Integer font = MeasureFont(tree->Font()).tmHeight + 2;
  struct Case {
    Integer Height, Margin, Want;
  };
  // With no height set, the margin counts above and below the text: 3 adds 6 to the font's height
  // plus 2. A set height wins over the margin, and a negative one counts as none.
  const Case cases[] = {{0, 0, platformHeight}, {0, 3, font + 6}, {22, 3, 22}, {-5, 0, platformHeight}};
  for (const Case& c : cases) {
    // All the cases run on one tree, so each also shows that nothing is left over from the one
    // before.
    tree->SetItemHeight(c.Height);
    tree->SetItemHeightMargin(c.Margin);
    EXPECT_EQ(tree->Perform(TVM_GETITEMHEIGHT, 0, 0), c.Want) << c.Height << " " << c.Margin;
  }
  EXPECT_EQ(tree->ItemHeight(), 0) << "a negative height reads back as 0";
}

TEST_F(RzTreeViewTest, TheFrameTurnsHotUnderTheMouseAndBackWhenItLeaves) {
  auto* other = new TPanel(Form);
  other->SetParent(Host);
  other->SetBounds(250, 20, 50, 50);
  tree->SetFrameColor(clRed);
  tree->SetFrameHotColor(clBlue);
  tree->SetFrameHotTrack(true);
  EXPECT_TRUE(tree->FrameVisible());
  const Integer y = tree->Height() / 2;
  EXPECT_EQ(WindowPixel(0, y), ColorToRGB(clRed));
  EXPECT_EQ(WindowPixel(1, y), ColorToRGB(clWindow)) << "flat: one line, then the tree's colour";
  TTestDriver::MouseMove(tree, 10, 10);
  EXPECT_EQ(WindowPixel(0, y), ColorToRGB(clBlue));
  EXPECT_EQ(WindowPixel(1, y), ColorToRGB(clBlue)) << "hot: bold";
  TTestDriver::MouseMove(other, 10, 10);
  EXPECT_EQ(WindowPixel(0, y), ColorToRGB(clRed));
  EXPECT_EQ(WindowPixel(1, y), ColorToRGB(clWindow));
}

TEST_F(RzTreeViewTest, UnderACustomStyleTheUnfocusedSelectionIsFramedWithTheSelectionPen) {
  Load({u"alpha", u"beta"});
  // With HideSelection on, a tree without the focus would show no selection at all, and there
  // would be nothing to frame.
  tree->SetHideSelection(false);
  tree->SelectionPen()->SetColor(clLime);
  tree->SetSelected(Node(u"beta"));
  const TRect text = Node(u"beta")->DisplayRect(true);
  // DisplayRect(true) covers the text only, in client coordinates. Adding the tree's position and
  // 2 pixels of frame turns it into a part of the host's picture.
  const TRect area(tree->Left() + 2 + text.Left, tree->Top() + 2 + text.Top, tree->Left() + 2 + text.Right,
                   tree->Top() + 2 + text.Bottom);
  auto limeAround = [&] {
    Snap();
    return Count(area, clLime);
  };
  EXPECT_EQ(limeAround(), 0) << "the system style shows the grey selection alone";
  // Set so that the check on the tree's colour means something: the tree is focused under the
  // custom style and still must not turn yellow.
  tree->SetFocusColor(clYellow);
  SetStyleServices(std::make_unique<TCustomStyle>());
  tree->Invalidate();
  const int custom = limeAround();
  tree->SetFocus();
  const int focused = limeAround();
  const TColor focusedColor = tree->Color();
  // The style holds for the whole program. The results are already in locals, so it is put back
  // before the checks and later tests are not drawn with it.
  SetStyleServices(nullptr);
  EXPECT_EQ(focusedColor, clWindow) << "the style's colours stay: no focus colour";
  // A one-pixel outline of W by H has 2 * (W + H) - 4 pixels, as each corner belongs to two sides:
  // 10 by 5 gives 26.
  EXPECT_GE(custom, 2 * (text.Width() + text.Height()) - 4) << "the whole outline";
  EXPECT_EQ(focused, 0) << "nothing while focused";
}

// Adds three root nodes, a recording menu and a handler that the fields below steer. It notes the
// node, then may replace the menu, clear it and shift the point. Clearing comes after replacing,
// so it wins when both are set.
class RzTreeViewMenuTest : public RzTreeViewTest {
protected:
  void SetUp() override {
    RzTreeViewTest::SetUp();
    Load({u"alpha", u"beta", u"gamma"});
    // Fixes where the rows lie: alpha from y = 0, beta from 16, gamma from 32 up to 47. A click at
    // y = 4 is on alpha, at 20 on beta, and at 120 below all nodes.
    tree->SetItemHeight(16);
    menu = new TRecordingPopupMenu(Form);
    tree->SetPopupMenu(menu);
    tree->OnNodeContextMenu = [this](TObject*, TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu) {
      asked.push_back(Node);
      if (replacement != nullptr) Menu = replacement;
      if (clear) Menu = nullptr;
      Pos.X += shiftX;
    };
  }
  void RightClick(Integer X, Integer Y) {
    TTestDriver::MouseMove(tree, X, Y);
    TTestDriver::Click(tree, X, Y, mbRight);
  }
  TPoint Screen(Integer X, Integer Y) { return tree->ClientToScreen(TPoint(X, Y)); }

  TRecordingPopupMenu* menu = nullptr;
  TPopupMenu* replacement = nullptr;
  bool clear = false;
  Integer shiftX = 0;
  std::vector<TTreeNode*> asked;
};

TEST_F(RzTreeViewMenuTest, ARightClickShowsTheMenuOnceForTheNodeUnderTheCursor) {
  RightClick(10, 20);
  EXPECT_EQ(asked, std::vector<TTreeNode*>{Node(u"beta")});
  EXPECT_EQ(menu->Shown, std::vector<TPoint>{Screen(10, 20)}) << "once: the release shows no second menu";
  EXPECT_EQ(menu->PopupComponent(), tree);

  // Empty space with a selection: the selected node's menu.
  tree->SetSelected(Node(u"gamma"));
  // Only asked is emptied. The menu's Shown goes on growing, so the sizes below are totals for the
  // whole test.
  asked.clear();
  RightClick(10, 120);
  EXPECT_EQ(asked, std::vector<TTreeNode*>{Node(u"gamma")});
  EXPECT_EQ(menu->Shown.size(), 2u);

  // The handler moves the point, then replaces the menu, then clears it.
  shiftX = 5;
  // Gamma is still selected, but the click is on alpha. The handler's shift moves x from 10 to 15
  // and leaves y as it was.
  RightClick(10, 4);
  EXPECT_EQ(menu->Shown.back(), Screen(15, 4));
  auto* other = new TRecordingPopupMenu(Form);
  replacement = other;
  RightClick(10, 4);
  EXPECT_EQ(other->Shown.size(), 1u);
  EXPECT_EQ(menu->Shown.size(), 3u);
  replacement = nullptr;
  clear = true;
  // The handler sets the menu to null, so neither menu comes up and both counts stay where they
  // were.
  RightClick(10, 4);
  EXPECT_EQ(menu->Shown.size(), 3u);
  EXPECT_EQ(other->Shown.size(), 1u);
  EXPECT_TRUE(menu->AutoPopup()) << "the automatic popup is back on after the release";
}

TEST_F(RzTreeViewMenuTest, AParentsMenuNeverShowsAfterTheTrees) {
  auto* parentMenu = new TRecordingPopupMenu(Form);
  // A context-menu request that a control does not handle goes on to its parent. This menu would
  // record it if the tree let the request through.
  Host->SetPopupMenu(parentMenu);
  RightClick(10, 20);
  EXPECT_EQ(menu->Shown.size(), 1u);
  // The second click is made with a selection and on another node, so both the case with none and
  // this one are covered.
  tree->SetSelected(Node(u"gamma"));
  RightClick(10, 4);
  EXPECT_EQ(menu->Shown.size(), 2u);
  EXPECT_TRUE(parentMenu->Shown.empty()) << "two menus for one click";
}

TEST_F(RzTreeViewMenuTest, TheMenuKeysShowTheMenuAtTheSelectedNodesText) {
  tree->SetFocus();
  tree->SetSelected(Node(u"beta"));
  const TRect r = Node(u"beta")->DisplayRect(true);
  const TPoint centre = Screen((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  TTestDriver::Key(VK_F10, {ssShift});
  TTestDriver::Key(VK_APPS);
  EXPECT_EQ(menu->Shown, (std::vector<TPoint>{centre, centre}));
  EXPECT_EQ(asked, (std::vector<TTreeNode*>{Node(u"beta"), Node(u"beta")}));
  // Without a selection the control's menu shows at its client origin.
  tree->SetSelected(nullptr);
  // With nothing selected there is no node to ask about, so asked stays at two entries while the
  // menu still comes up.
  TTestDriver::Key(VK_APPS);
  EXPECT_EQ(menu->Shown.back(), Screen(0, 0));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(RzTreeViewTest, TheWheelScrollsByTheSystemsLineCount) {
  // Each root's text is its own index, so the top item's text tells directly how many rows were
  // scrolled.
  for (int i = 0; i < 40; ++i) tree->Items()->Add(nullptr, IntToStr(i));
  tree->SetItemHeight(16);
  tree->SetFocus();
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  TTestDriver::Wheel(tree, -WHEEL_DELTA);
  EXPECT_EQ(tree->TopItem()->Text(), IntToStr(static_cast<Integer>(lines)));
  TTestDriver::Wheel(tree, WHEEL_DELTA);
  EXPECT_EQ(tree->TopItem()->Text(), u"0");
}

}  // namespace
