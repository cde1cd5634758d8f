// The shell tree over a fixture folder: the root and its sorted folders, children listed only when
// a node opens, the options and OnAddItem filtering, selection by path through unopened levels,
// going up, and a refresh that keeps unchanged nodes, their expansion and the selection. Every
// list and folder reference must go back when the tree goes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Menus.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "shell/ShellClasses.h"
#include "tests/platform/Unprivileged.h"
#include "tests/platform/Waiting.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"
#include "tests/shell/SendToRecorder.h"
#include "tests/shell/WhileABoxIsUp.h"

namespace {

namespace fs = std::filesystem;

class ShellTree : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    FBlocks = ShellAllocatedBlocks();
    FObjects = ShellObjectsAlive();
    for (const char* dir : {"base/a/a1/deep", "base/b", "base/.hidden"}) fs::create_directories(FFolder.Path() / dir);
    std::ofstream(FFolder.Path() / "base/f.txt") << "x";
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    EXPECT_EQ(ShellAllocatedBlocks(), FBlocks) << "a list from the task allocator was not freed";
    EXPECT_EQ(ShellObjectsAlive(), FObjects) << "a folder or enumerator reference was not released";
  }
  TRzCustomShellTree* Make(TRzShellTreeOptions Options = kDefaultShellTreeOptions) {
    auto* tree = new TRzCustomShellTree(Form);
    tree->SetOptions(Options);
    tree->BaseFolder()->SetPathName(Path("base"));
    tree->SetParent(Host);
    tree->SetBounds(10, 10, 200, 250);
    return tree;
  }
  String Path(const std::string& Relative) const { return FFolder.Name(Relative); }
  // The label editor, which has the focus while a label is edited.
  static TCustomEdit* Editor() {
    auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
    EXPECT_NE(editor, nullptr);
    return editor;
  }
  static String Children(TTreeNode* Node) {
    String names;
    for (TTreeNode* c = Node->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
      names += (names.empty() ? u"" : u",") + c->Text();
    return names;
  }
  static TTreeNode* Child(TTreeNode* Node, const char16_t* Name) {
    for (TTreeNode* c = Node->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
      if (c->Text() == Name) return c;
    return nullptr;
  }

  TTempFolder FFolder{"shell-tree"};

private:
  Integer FBlocks = 0, FObjects = 0;
};

TEST_F(ShellTree, TheBaseFolderIsTheExpandedRootAndChildrenAreListedWhenANodeOpens) {
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), u"base");
  EXPECT_TRUE(root->Expanded());
  EXPECT_EQ(Children(root), u".hidden,a,b") << "folders only, hidden ones too, in name order";
  EXPECT_EQ(tree->Selected(), root);
  EXPECT_EQ(tree->SelectedPathName(), Path("base"));
  TTreeNode* a = Child(root, u"a");
  EXPECT_TRUE(a->HasChildren()) << "it has a sub-folder";
  EXPECT_EQ(a->Count(), 0) << "not listed before it opens";
  EXPECT_FALSE(Child(root, u"b")->HasChildren());
  a->Expand(false);
  EXPECT_EQ(Children(a), u"a1");
  EXPECT_EQ(Children(Child(a, u"a1")), u"") << "one level at a time";
  EXPECT_EQ(tree->GetDataFromNode(a)->PathName(), Path("base/a"));
  // A node an application adds is no shell node.
  TTreeNode* own = tree->Items()->AddChild(root, u"mine");
  EXPECT_EQ(tree->GetDataFromNode(own), nullptr);
}

TEST_F(ShellTree, OptionsAndOnAddItemDecideWhatIsShown) {
  TRzShellTreeOptions options = kDefaultShellTreeOptions;
  options.Exclude(stoShowHidden);
  options.Include(stoIncludeNonFolders);
  auto* tree = new TRzCustomShellTree(Form);
  tree->SetOptions(options);
  tree->OnAddItem = [](TObject*, IShellFolder_NRC* Folder, PCItemIDList, PCItemIDList Item, Integer, bool& Allow) {
    String name;
    GetPidlDisplayName(Folder, Item, nkInFolder, name);
    Allow = name != u"b";
  };
  tree->BaseFolder()->SetPathName(Path("base"));
  tree->SetParent(Host);
  EXPECT_EQ(Children(tree->Items()->GetFirstNode()), u"a,f.txt");
  EXPECT_FALSE(Child(tree->Items()->GetFirstNode(), u"f.txt")->HasChildren());
}

TEST_F(ShellTree, SelectingAPathOpensEachLevelOnTheWayAndGoUpClimbsBack) {
  TRzShellTreeOptions options = kDefaultShellTreeOptions;
  options.Exclude(stoShowHidden);
  TRzCustomShellTree* tree = Make(options);
  std::vector<String> changes;
  tree->OnChange = [&](TObject*, TTreeNode* Node) { changes.push_back(Node->Text()); };
  tree->SetSelectedPathName(Path("base/a/a1/deep"));
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(tree->Selected()->Text(), u"deep");
  EXPECT_EQ(tree->SelectedPathName(), Path("base/a/a1/deep"));
  EXPECT_TRUE(tree->Selected()->Parent()->Expanded());
  EXPECT_EQ(changes, std::vector<String>{u"deep"});
  tree->OnChange = nullptr;

  // A level the tree does not list (hidden here) is added when it is asked for.
  tree->SetSelectedPathName(Path("base/.hidden"));
  EXPECT_EQ(tree->Selected()->Text(), u".hidden");

  tree->SetSelectedPathName(Path("base/a/a1/deep"));
  tree->GoUp(1);
  EXPECT_EQ(tree->SelectedPathName(), Path("base/a/a1"));
  EXPECT_EQ(tree->SelectedFolder()->PathName(), Path("base/a/a1")) << "the selected folder follows";
  tree->GoUp(10);
  EXPECT_EQ(tree->Selected(), tree->Items()->GetFirstNode()) << "no further than the root";
  tree->GoUp(1);
  EXPECT_EQ(tree->Selected(), tree->Items()->GetFirstNode());
  // Selecting a node points SelectedFolder at it.
  tree->SetSelected(Child(tree->Items()->GetFirstNode(), u"b"));
  EXPECT_EQ(tree->SelectedFolder()->PathName(), Path("base/b"));
}

// An item carries its folder's size and time: a base folder written to after the tree was rooted
// there is still the same folder, so what lies below it is selected in place, and renamed.
TEST_F(ShellTree, AFolderBelowTheBaseStaysBelowItAfterTheBaseChanges) {
  TRzCustomShellTree* tree = Make();
  TTestDriver::ProcessMessages();
  const fs::path base = FFolder.Path() / "base";
  std::ofstream(base / "new.txt") << "y";
  fs::last_write_time(base, fs::last_write_time(base) + std::chrono::hours(1));
  tree->SetSelectedPathName(Path("base/b"));
  TTreeNode* root = tree->Items()->GetFirstNode();
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(root->Text(), u"base") << "the tree stays rooted at its base folder";
  EXPECT_EQ(tree->Selected()->Parent(), root);
  tree->SetFocus();
  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  Editor()->SetText(u"renamed");
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(fs::is_directory(base / "renamed"));
}

TEST_F(ShellTree, ARefreshKeepsUnchangedNodesAndMovesALostSelectionToItsParent) {
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  TTreeNode* a = Child(root, u"a");
  a->Expand(false);
  TTreeNode* a1 = Child(a, u"a1");
  tree->SetSelected(Child(root, u"b"));
  fs::create_directories(FFolder.Path() / "base/c");
  fs::create_directories(FFolder.Path() / "base/a/a0");
  fs::create_directories(FFolder.Path() / "base/a/a1/unseen");
  fs::remove(FFolder.Path() / "base/b");
  std::vector<String> deleted;
  tree->OnDeleteItem = [&](TObject*, TTreeNode* Node, TRzShellTreeData*) { deleted.push_back(Node->Text()); };

  tree->RefreshNodes();
  EXPECT_EQ(Children(root), u".hidden,a,c");
  EXPECT_EQ(Child(root, u"a"), a) << "the same node";
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(Children(a), u"a0,a1");
  EXPECT_EQ(Child(a, u"a1"), a1);
  EXPECT_EQ(a1->Count(), 0) << "a node never opened stays unlisted";
  EXPECT_EQ(tree->Selected(), root) << "the selection moved up from the deleted folder";
  EXPECT_EQ(deleted, std::vector<String>{u"b"});

  // A selection that survives stays.
  tree->SetSelected(a1);
  fs::create_directories(FFolder.Path() / "base/d");
  tree->RefreshNodes();
  EXPECT_EQ(tree->Selected(), a1);
  EXPECT_EQ(Children(root), u".hidden,a,c,d");
}

TEST_F(ShellTree, F2RenamesTheFolderOnDiskAndTheNodeKeepsItsPlace) {
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  TTreeNode* a = Child(root, u"a");
  a->Expand(false);
  tree->SetFocus();
  tree->SetSelected(a);
  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  EXPECT_EQ(Editor()->Text(), u"a");
  TTestDriver::TypeText(u"z renamed  ");
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(fs::is_directory(FFolder.Path() / "base/z renamed")) << "trimmed";
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/a"));
  EXPECT_EQ(a->Text(), u"z renamed");
  EXPECT_EQ(Children(root), u".hidden,b,z renamed") << "sorted again";
  EXPECT_EQ(tree->GetDataFromNode(Child(a, u"a1"))->PathName(), Path("base/z renamed/a1")) << "the subtree follows";
  EXPECT_EQ(tree->SelectedPathName(), Path("base/z renamed"));
  // The root cannot be renamed.
  tree->SetSelected(root);
  TTestDriver::Key(VK_F2);
  EXPECT_FALSE(tree->IsEditing());
}

TEST_F(ShellTree, DelDeletesShiftDelToAndCtrlADoesNothing) {
  TFixtureHome home;  // deleted folders go to this trash
  fs::create_directories(FFolder.Path() / "base/c");
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  tree->SetFocus();
  tree->SetSelected(Child(root, u"b"));
  TTestDriver::Key('A', {ssCtrl});
  EXPECT_EQ(Children(root), u".hidden,a,b,c");
  TTestDriver::Key(VK_DELETE);
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/b"));
  EXPECT_EQ(Children(root), u".hidden,a,c") << "refreshed";
  tree->SetSelected(Child(root, u"c"));
  TTestDriver::Key(VK_DELETE, {ssShift});
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/c"));
  EXPECT_EQ(tree->DoCommandForNode(root, "delete"), 1) << "never the root";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base"));
}

// A link to a folder above it (itself, its parent, the root) has no expander and never opens, so
// the keypad's "*" opens everything else and ends; a link to a folder elsewhere opens by hand.
TEST_F(ShellTree, ExpandAllEndsOnLinksToTheFoldersAbove) {
  fs::create_directories(FFolder.Path() / "base/loop/real");
  for (const auto& [name, target] : {std::pair{"l1", "."}, {"l2", "."}, {"up", ".."}, {"root", "../.."}, {"side", "../a"}})
    fs::create_symlink(target, FFolder.Path() / "base/loop" / name);
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  tree->SetFocus();
  TTestDriver::Key(VK_MULTIPLY);
  TTreeNode* loop = Child(root, u"loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->Expanded());
  EXPECT_EQ(Children(loop), u"l1,l2,real,root,side,up");
  for (const char16_t* above : {u"l1", u"l2", u"up"}) {
    SCOPED_TRACE(UTF8Encode(above));
    EXPECT_FALSE(Child(loop, above)->HasChildren()) << "an expander on a link to a folder above";
    EXPECT_EQ(Child(loop, above)->Count(), 0);
  }
  // base's parent is no node: the link to it opens, and the base it holds is the root above.
  TTreeNode* baseAgain = Child(Child(loop, u"root"), u"base");
  ASSERT_NE(baseAgain, nullptr);
  EXPECT_FALSE(baseAgain->HasChildren());
  // The folder a sibling's link leads to opened at its own place; the link waits for the user.
  EXPECT_EQ(Children(Child(Child(root, u"a"), u"a1")), u"deep");
  TTreeNode* side = Child(loop, u"side");
  EXPECT_TRUE(side->HasChildren());
  EXPECT_EQ(side->Count(), 0);
  side->Expand(false);
  EXPECT_EQ(Children(side), u"a1");
}

// Keypad "*" opens each folder once, however many links among the folders lead to it, and so does
// as much work as on a plain tree of as many folders: a link to a folder opened already keeps its
// expander, and opens when the user asks. Expansions past a bound are refused, so that a run that
// follows every chain of links ends too.
TEST_F(ShellTree, ExpandAllOpensEachFolderOnceHoweverManyLinksLeadToIt) {
  constexpr int kFolders = 7;
  auto folder = [](int N) { return "f" + std::to_string(N); };
  struct Case {
    const char* Name;
    bool Linked;
  };
  for (const Case& c : {Case{"a plain tree", false}, Case{"each folder links to the others", true}}) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(FFolder.Path() / "base");
    for (int i = 1; i <= kFolders; ++i) {
      fs::create_directories(FFolder.Path() / "base" / folder(i) / "inner/leaf");
      for (int j = 1; c.Linked && j <= kFolders; ++j)
        if (j != i) fs::create_directory_symlink("../" + folder(j), FFolder.Path() / "base" / folder(i) / ("to-" + folder(j)));
    }
    TRzCustomShellTree* tree = Make();
    Integer opened = 0;
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool& Allow) { Allow = ++opened <= 100; };
    tree->SetFocus();
    TTestDriver::Key(VK_MULTIPLY);
    // Each folder and its inner folder; the root was open already.
    EXPECT_EQ(opened, 2 * kFolders);
    TTreeNode* root = tree->Items()->GetFirstNode();
    for (int i = 1; i <= kFolders; ++i) {
      TTreeNode* real = Child(root, UTF8ToString(folder(i)).c_str());
      ASSERT_NE(real, nullptr);
      EXPECT_TRUE(real->Expanded()) << folder(i);
      EXPECT_EQ(real->Count(), c.Linked ? kFolders : 1) << folder(i);
      for (TTreeNode* link = real->GetFirstChild(); link != nullptr; link = link->GetNextSibling()) {
        if (link->Text() == u"inner") continue;
        EXPECT_FALSE(link->Expanded()) << UTF8Encode(link->Text());
        EXPECT_TRUE(link->HasChildren()) << UTF8Encode(link->Text());
      }
    }
    if (c.Linked) {
      TTreeNode* link = Child(Child(root, u"f1"), u"to-f2");
      tree->SetSelected(link);
      TTestDriver::Key(VK_ADD);
      EXPECT_TRUE(link->Expanded()) << "a link not opened by expand-all opens by hand";
      EXPECT_EQ(Children(link), u"inner,to-f1,to-f3,to-f4,to-f5,to-f6,to-f7");
    }
    delete tree;
  }
}

// Opening a folder that cannot be read shows a box, whose modal loop runs the tree's watch and
// mount notices. The refresh they bring waits until the box is answered: no node that the opening
// holds (the folder itself, the folders expand-all has yet to open) goes under it. The folder
// removed while its box is up, and the others, leave the tree once the box is gone.
TEST_F(ShellTree, ARefreshDueWhileABoxIsUpWaitsForTheBoxAndTheTreeEndsShowingTheDisk) {
  TTestClock clock;
  for (const char* dir : {"base/locked/inner", "base/g1/inner", "base/g2/inner"}) fs::create_directories(FFolder.Path() / dir);
  const TUnprivileged nobody({FFolder.Path()});  // root reads any folder
  ASSERT_EQ(nobody.WhyNot(), "");
  const struct {
    const char* Name;
    Word Key;         // on the locked folder ("+") or the root (keypad "*")
    bool MountGone;   // the refresh comes with a mount gone, else with the watch's notice
  } cases[] = {{"+, the watch", VK_ADD, false},
               {"+, a mount gone", VK_ADD, true},
               {"*, the watch", VK_MULTIPLY, false},
               {"*, a mount gone", VK_MULTIPLY, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const char* dir : {"base/locked/inner", "base/g1/inner", "base/g2/inner"}) fs::create_directories(FFolder.Path() / dir);
    fs::remove_all(FFolder.Path() / "base/made");
    TRzCustomShellTree* tree = Make();
    TTreeNode* root = tree->Items()->GetFirstNode();
    ASSERT_EQ(Children(root), u".hidden,a,b,g1,g2,locked");
    ASSERT_EQ(chmod((FFolder.Path() / "base/locked").c_str(), 0), 0);
    tree->SetFocus();
    const TRect r = (c.Key == VK_ADD ? Child(root, u"locked") : root)->DisplayRect(true);
    TTestDriver::Click(tree, r.Left + 2, r.Top + 2);
    const std::size_t boxes = ShownMessageBoxes().size();
    TInsideNextBox inside([&] {
      chmod((FFolder.Path() / "base/locked").c_str(), 0700);
      for (const char* gone : {"base/locked", "base/g1", "base/g2"}) fs::remove_all(FFolder.Path() / gone);
      fs::create_directory(FFolder.Path() / "base/made");
      if (c.MountGone) {
        SendMessage(DeviceChangeHandler()->Window(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
      } else {
        EXPECT_TRUE(ServeUntil([&] { return TimerOf(tree)->Enabled(); })) << "the watch saw nothing";
        clock.Advance(5000);
        TTestDriver::ProcessMessages();
      }
    });
    TTestDriver::Key(c.Key);
    ASSERT_TRUE(inside.Ran()) << "no box came up";
    ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1);
    const String said = ShownMessageBoxes().back().Text;
    EXPECT_NE(said.find(u"Cannot show what is in \"locked\""), String::npos) << UTF8Encode(said);
    EXPECT_TRUE(ServeUntil([&] {
      clock.Advance(500);
      return Children(root) == u".hidden,a,b,made";
    })) << UTF8Encode(Children(root));
    if (c.Key == VK_MULTIPLY) {
      EXPECT_EQ(Children(Child(Child(root, u"a"), u"a1")), u"deep") << "the branch opened";
    }
    delete tree;
  }
}

// A folder gone since it was listed cannot be opened: "+" says so once, and the folder leaves the
// tree, watched or not.
TEST_F(ShellTree, PlusOnAFolderGoneSinceItWasListedSaysSoAndTheFolderLeaves) {
  TRzShellTreeOptions options = kDefaultShellTreeOptions;
  options.Exclude(stoDynamicRefresh);
  TRzCustomShellTree* tree = Make(options);
  TTreeNode* root = tree->Items()->GetFirstNode();
  fs::remove_all(FFolder.Path() / "base/a");
  tree->SetFocus();
  const TRect r = Child(root, u"a")->DisplayRect(true);
  TTestDriver::Click(tree, r.Left + 2, r.Top + 2);
  const std::size_t boxes = ShownMessageBoxes().size();
  TTestDriver::Key(VK_ADD);
  ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1);
  EXPECT_NE(ShownMessageBoxes().back().Text.find(u"Cannot show what is in \"a\""), String::npos)
      << UTF8Encode(ShownMessageBoxes().back().Text);
  EXPECT_EQ(Children(root), u".hidden,b");
  EXPECT_EQ(tree->Selected(), root);
}

// Expand-all asks nothing on the way. A folder gone between its listing and its opening simply
// leaves the tree; those that cannot be read stay closed, with their "+", and one box names them
// when the walk ends.
TEST_F(ShellTree, ExpandAllPassesOverVanishedFoldersAndNamesTheUnreadableOnceAtTheEnd) {
  for (const char* dir : {"base/v1/inner", "base/v2/inner", "base/l1/inner", "base/l2/inner"})
    fs::create_directories(FFolder.Path() / dir);
  const TUnprivileged nobody({FFolder.Path()});
  ASSERT_EQ(nobody.WhyNot(), "");
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  for (const char* locked : {"base/l1", "base/l2"}) ASSERT_EQ(chmod((FFolder.Path() / locked).c_str(), 0), 0);
  // Another program removes folders as the walk goes: a sibling still to be opened, and a folder
  // a level down whose parent was opened already.
  tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool&) {
    if (Node->Text() == u"a") fs::remove_all(FFolder.Path() / "base/v1");
    if (Node->Text() == u"v2") fs::remove_all(FFolder.Path() / "base/a/a1");
  };
  tree->SetFocus();
  const std::size_t boxes = ShownMessageBoxes().size();
  TTestDriver::Key(VK_MULTIPLY);
  ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1) << "one box for the folders that could not be read";
  const String said = ShownMessageBoxes().back().Text;
  for (const char16_t* named : {u"\"l1\"", u"\"l2\""}) EXPECT_NE(said.find(named), String::npos) << UTF8Encode(said);
  for (const char16_t* gone : {u"v1", u"a1"}) EXPECT_EQ(said.find(gone), String::npos) << UTF8Encode(said);
  EXPECT_EQ(Children(root), u".hidden,a,b,l1,l2,v2");
  EXPECT_EQ(Children(Child(root, u"a")), u"");
  EXPECT_EQ(Children(Child(root, u"v2")), u"inner");
  for (const char16_t* locked : {u"l1", u"l2"}) {
    EXPECT_FALSE(Child(root, locked)->Expanded()) << UTF8Encode(locked);
    EXPECT_TRUE(Child(root, locked)->HasChildren()) << "its \"+\" stays for another try";
  }
  tree->OnExpanding = nullptr;
  for (const char* locked : {"base/l1", "base/l2"}) chmod((FFolder.Path() / locked).c_str(), 0700);
}

TEST_F(ShellTree, ANewFolderIsMadeAndShownWithoutAnEditUnlessAsked) {
  TRzCustomShellTree* tree = Make();
  tree->SetSelectedPathName(Path("base/b"));
  ASSERT_TRUE(tree->CreateNewFolder(false));
  EXPECT_TRUE(fs::is_directory(FFolder.Path() / "base/b/New Folder"));
  TTreeNode* b = tree->Selected();
  EXPECT_TRUE(b->Expanded());
  EXPECT_EQ(Children(b), u"New Folder");
  EXPECT_FALSE(tree->IsEditing());
  tree->SetFocus();
  ASSERT_TRUE(tree->CreateNewFolder(true));
  EXPECT_EQ(Children(b), u"New Folder,New Folder (2)");
  EXPECT_TRUE(tree->IsEditing());
  EXPECT_EQ(Editor()->Text(), u"New Folder (2)");
}

TEST_F(ShellTree, ThePublishedTreeWritesWhatDiffersFromItsDefaults) {
  RegisterShellClasses();
  auto* tree = new TRzShellTree(Form);
  tree->SetName(u"Tree");
  const String plain = ComponentToText(tree);
  for (const char16_t* name : {u"ShowRoot", u"ItemHeightMargin", u"Options", u"Height", u"Width"})
    EXPECT_EQ(plain.find(name), String::npos) << UTF8Encode(name);
  TRzShellTreeOptions options = kDefaultShellTreeOptions;
  options.Include(stoIncludeNonFolders);
  tree->SetOptions(options);
  tree->SetItemHeightMargin(0);
  const String text = ComponentToText(tree);
  EXPECT_NE(text.find(u"stoIncludeNonFolders"), String::npos);
  EXPECT_NE(text.find(u"ItemHeightMargin = 0"), String::npos);

  // A form file links the tree to its list.
  auto* form = new TForm(nullptr);
  ReadComponentText(form, u"object LinkForm: TForm\n"
                          "  object Tree: TRzShellTree\n    ShellList = List\n  end\n"
                          "  object List: TRzShellList\n  end\n"
                          "end\n");
  auto* read = TTestDriver::Find<TRzShellTree>(form, u"Tree");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ShellList(), TTestDriver::Find<TRzShellList>(form, u"List"));
  delete form;
}

TEST_F(ShellTree, AMountComingOrGoingRefreshesTheTree) {
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  fs::create_directories(FFolder.Path() / "base/c");
  SendMessage(DeviceChangeHandler()->Window(), WM_DEVICECHANGE, 7, 0);  // another kind of change
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Children(root), u".hidden,a,b");
  SendMessage(DeviceChangeHandler()->Window(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Children(root), u".hidden,a,b,c");
  fs::remove(FFolder.Path() / "base/c");
  SendMessage(DeviceChangeHandler()->Window(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Children(root), u".hidden,a,b");
}

TEST_F(ShellTree, TheContextMenuRunsTheItemsCommandsAndTakesRenameAsEditingInPlace) {
  TFixtureHome home;  // deleted folders go to this trash
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  auto* popup = new TPopupMenu(Form);
  tree->SetPopupMenu(popup);
  bool popupShown = false;
  popup->OnPopup = [&](TObject*) { popupShown = true; };
  std::vector<String> hints;
  tree->OnPopupHint = [&](TObject*, const String& Hint) { hints.push_back(Hint); };
  auto rightClick = [&](const char16_t* Name, std::initializer_list<WPARAM> Keys, bool Char) {
    const TRect r = Child(root, Name)->DisplayRect(true);
    TTestDriver::MouseMove(tree, r.Left + 2, r.Top + 2);
    TTestDriver::MouseDown(tree, r.Left + 2, r.Top + 2, mbRight);
    // The menu comes with the release; its loop takes them.
    for (WPARAM key : Keys) PostMessage(tree->Handle(), Char ? WM_CHAR : WM_KEYDOWN, key, 0);
    TTestDriver::MouseUp(tree, r.Left + 2, r.Top + 2, mbRight);
  };

  rightClick(u"a", {VK_DOWN, VK_ESCAPE}, false);
  EXPECT_FALSE(hints.empty());
  EXPECT_NE(std::find(hints.begin(), hints.end(), u"Opens the item with its program."), hints.end());
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_FALSE(popupShown) << "the shell's menu takes the control's place";

  rightClick(u"a", {u'm'}, true);
  EXPECT_TRUE(tree->IsEditing()) << "rename edits the label";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a"));
  TTestDriver::Key(VK_ESCAPE);

  rightClick(u"b", {u'd'}, true);
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/b"));
  EXPECT_EQ(Children(root), u".hidden,a") << "refreshed after the command";
  tree->OnPopupHint = nullptr;
}

// Send To from a node's menu, by keys: the node's folder goes to the program picked.
TEST_F(ShellTree, SendToHandsTheFolderToTheProgramPicked) {
  const TSendToRecorder programs;
  TRzCustomShellTree* tree = Make();
  const TRect r = Child(tree->Items()->GetFirstNode(), u"b")->DisplayRect(true);
  TTestDriver::MouseDown(tree, r.Left + 2, r.Top + 2, mbRight);
  TTestDriver::Schedule([] {
    TTestDriver::TypeText(u"n");
    TTestDriver::Schedule([] { TTestDriver::TypeText(u"r"); });
  });
  TTestDriver::MouseUp(tree, r.Left + 2, r.Top + 2, mbRight);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(programs.RunsOnceThere(1), (FFolder.Path() / "base/b").string() + "|\n");
}

TEST_F(ShellTree, ChangeNotificationsRefreshOnceAfterTheyStopAndTheTreesOwnChangeIsSwallowed) {
  TTestClock clock;
  // The notifications are posted here, one by one; the file system's own would come in between.
  TRzShellTreeOptions options = kDefaultShellTreeOptions;
  options.Exclude(stoDynamicRefresh);
  TRzCustomShellTree* tree = Make(options);
  TTreeNode* root = tree->Items()->GetFirstNode();
  auto notify = [&] {
    PostMessage(tree->Handle(), WM_USER + 101, 0, 0);
    TTestDriver::ProcessMessages();
  };
  auto wait = [&](Int64 Ms) {
    clock.Advance(Ms);
    TTestDriver::ProcessMessages();
  };
  int refreshes = 0;
  tree->OnFillComplete = [&](TObject*) { ++refreshes; };
  struct Case {
    bool Focused;
    Int64 Delay;
  };
  for (const Case& c : {Case{true, 400}, Case{false, 2000}}) {
    SCOPED_TRACE(c.Focused);
    if (c.Focused) tree->SetFocus();
    else Host->SetFocus();
    refreshes = 0;
    const std::string made = c.Focused ? "base/c" : "base/d";
    fs::create_directories(FFolder.Path() / made);
    for (int i = 0; i < 3; ++i) {  // a burst: each notification restarts the delay
      notify();
      wait(c.Delay - 100);
    }
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(Child(root, c.Focused ? u"c" : u"d"), nullptr);
    wait(100);
    EXPECT_EQ(refreshes, 1);
    EXPECT_NE(Child(root, c.Focused ? u"c" : u"d"), nullptr);
    wait(5 * c.Delay);
    EXPECT_EQ(refreshes, 1) << "once";
  }
  // A rename of the tree's own makes one notification that is not followed.
  tree->SetFocus();
  tree->SetSelected(Child(root, u"b"));
  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"b2");
  TTestDriver::Key(VK_RETURN);
  refreshes = 0;
  notify();
  wait(5000);
  EXPECT_EQ(refreshes, 0);
  notify();
  wait(400);
  EXPECT_EQ(refreshes, 1) << "the next one is";
  tree->OnFillComplete = nullptr;
}

TEST_F(ShellTree, ShownFoldersAreWatchedAndADeletedSelectionGivesWayToItsParent) {
  TTestClock clock;
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  TTreeNode* a = Child(root, u"a");
  a->Expand(false);
  tree->SetSelected(Child(a, u"a1"));
  // Made and deleted by someone else: the tree follows after its delay.
  auto settles = [&](const std::function<bool()>& Done) {
    return ServeUntil([&] {
      clock.Advance(500);
      return Done();
    });
  };
  fs::create_directories(FFolder.Path() / "base/made");
  fs::create_directories(FFolder.Path() / "base/a/made below");
  EXPECT_TRUE(settles([&] { return Child(root, u"made") != nullptr && Child(a, u"made below") != nullptr; }))
      << UTF8Encode(Children(root) + u" / " + Children(a));
  fs::remove_all(FFolder.Path() / "base/a/a1");
  EXPECT_TRUE(settles([&] { return Child(a, u"a1") == nullptr; })) << UTF8Encode(Children(a));
  EXPECT_EQ(tree->Selected(), a) << "the deleted folder's parent is shown instead";
  EXPECT_EQ(tree->SelectedPathName(), Path("base/a"));
  // Without the option nothing is watched.
  TRzShellTreeOptions options = tree->Options();
  options.Exclude(stoDynamicRefresh);
  tree->SetOptions(options);
  // The watch has stopped, but a notice it sent before (a1's removal can come in pieces) may still
  // be queued and refresh once: let it, then make the folder nobody watches.
  auto runsOut = [&] {
    for (int i = 0; i < 10; ++i) {
      clock.Advance(500);
      TTestDriver::ProcessMessages();
    }
  };
  runsOut();
  fs::create_directories(FFolder.Path() / "base/unwatched");
  runsOut();
  EXPECT_EQ(Child(root, u"unwatched"), nullptr);
}

// A name the folder refuses changes nothing on disk: the change someone makes next still shows.
TEST_F(ShellTree, ARefusedRenameLeavesTheTreeFollowingTheNextChange) {
  TTestClock clock;
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  tree->SetFocus();
  tree->SetSelected(Child(root, u"b"));
  const std::size_t boxes = ShownMessageBoxes().size();
  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  TTestDriver::TypeText(u"x/y");
  TTestDriver::Key(VK_RETURN);
  ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1) << "the refusal says why";
  EXPECT_TRUE(fs::is_directory(FFolder.Path() / "base/b"));
  fs::create_directories(FFolder.Path() / "base/made after");
  EXPECT_TRUE(ServeUntil([&] {
    clock.Advance(500);
    return Child(root, u"made after") != nullptr;
  })) << UTF8Encode(Children(root));
}

// A folder without sub-folders has no loaded children to compare, yet one the user sees must learn
// of its first and show it: the selected node and any other on screen get their expander, and the
// root, which has none, opens, whether the watch or F5 finds it.
TEST_F(ShellTree, AShownFolderWithoutSubFoldersShowsTheFirstOneMadeOutside) {
  TTestClock clock;
  auto settles = [&](const std::function<bool()>& Done) {
    return ServeUntil([&] {
      clock.Advance(500);
      return Done();
    });
  };
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  TTreeNode* b = Child(root, u"b");
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(b->HasChildren());
  tree->SetFocus();
  TTestDriver::Key(VK_END);  // the last folder: b
  ASSERT_EQ(tree->Selected(), b);
  fs::create_directories(FFolder.Path() / "base/b/s1");
  EXPECT_TRUE(settles([&] { return Child(b, u"s1") != nullptr; })) << "the selected folder missed its first sub-folder";
  EXPECT_TRUE(b->HasChildren()) << "no expander";
  // Another folder on screen, not selected.
  TTreeNode* hidden = Child(root, u".hidden");
  ASSERT_FALSE(hidden->HasChildren());
  fs::create_directories(FFolder.Path() / "base/.hidden/s2");
  EXPECT_TRUE(settles([&] { return Child(hidden, u"s2") != nullptr; })) << "a folder on screen missed its first sub-folder";
  EXPECT_TRUE(hidden->HasChildren()) << "no expander";

  // Started on a folder without sub-folders, the root opens on its first one.
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "the watch" : "F5");
    TRzShellTreeOptions options = kDefaultShellTreeOptions;
    if (!watched) options.Exclude(stoDynamicRefresh);
    tree->SetOptions(options);
    const std::string lone = watched ? "lone" : "lone-f5";
    fs::create_directories(FFolder.Path() / lone);
    tree->BaseFolder()->SetPathName(Path(lone));
    root = tree->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Count(), 0);
    fs::create_directories(FFolder.Path() / lone / "first");
    if (!watched) TTestDriver::Key(VK_F5);
    EXPECT_TRUE(settles([&] { return Child(root, u"first") != nullptr; })) << "the root missed its first sub-folder";
    EXPECT_TRUE(root->Expanded()) << "the root's first sub-folder is not shown";
  }
}

// The watch has 63 slots, fewer than the folders a tree may have open: the selected folder and
// the folders on screen take them first, also once the user scrolls.
TEST_F(ShellTree, TheSelectedFolderAndTheFoldersOnScreenAreWatchedBeforeTheOthers) {
  TTestClock clock;
  for (int i = 0; i < 80; ++i) fs::create_directories(FFolder.Path() / "base" / ("f" + std::to_string(100 + i)) / "c");
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  tree->SetFocus();
  TTestDriver::Key(VK_MULTIPLY);  // every folder opened: more of them than slots
  TTestDriver::Key(VK_END);       // the last row: f179/c
  auto node = [&](const char16_t* Folder, const char16_t* Sub = nullptr) {
    TTreeNode* n = Child(root, Folder);
    return n != nullptr && Sub != nullptr ? Child(n, Sub) : n;
  };
  auto onScreen = [&](TTreeNode* Node) {
    TRect row = Node->DisplayRect(false);
    return row.Bottom > row.Top && row.Top >= 0 && row.Bottom <= tree->ClientHeight();
  };
  ASSERT_EQ(tree->Selected(), node(u"f179", u"c"));
  struct Case {
    const char* What;
    TTreeNode* Folder;
    std::string Path;  // below the base
  };
  // A folder made in the case's folder shows in the tree.
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.What);
    ASSERT_NE(c.Folder, nullptr);
    ASSERT_TRUE(onScreen(c.Folder));
    fs::create_directories(FFolder.Path() / "base" / c.Path / "new");
    EXPECT_TRUE(ServeUntil([&] {
      clock.Advance(500);
      return Child(c.Folder, u"new") != nullptr;
    })) << "the tree missed the folder made in " << c.Path;
  };
  for (const Case& c : {Case{"the selected folder", node(u"f179", u"c"), "f179/c"},
                        Case{"an open folder on screen", node(u"f176"), "f176"},
                        Case{"a folder on screen without sub-folders", node(u"f177", u"c"), "f177/c"}})
    check(c);
  // Up by the wheel, the selection left where it was.
  TTreeNode* top = node(u"f100", u"c");
  for (int notch = 0; notch < 200 && !onScreen(top); ++notch) TTestDriver::Wheel(tree, WHEEL_DELTA);
  check(Case{"a folder scrolled into view", top, "f100/c"});
}

TEST_F(ShellTree, AFolderDraggedOntoAnotherMovesIntoIt) {
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  auto labelOf = [&](const char16_t* Name) {
    const TRect r = Child(root, Name)->DisplayRect(true);
    return TPoint(r.Left + 3, (r.Top + r.Bottom) / 2);
  };
  TTreeNode* highlighted = nullptr;
  struct Case {
    const char16_t* Name;
    TMouseButton Button;
    const char16_t* Left;  // the root's children afterwards
  };
  // The right button's press brings no node menu (the context menus are on) before its drag; its
  // drop asks, and Move here is picked.
  for (const Case& c : {Case{u"b", mbLeft, u".hidden,a"}, Case{u".hidden", mbRight, u"a"}}) {
    SCOPED_TRACE(UTF8Encode(c.Name));
    const TPoint from = labelOf(c.Name), to = labelOf(u"a");
    const TShiftState held{c.Button == mbLeft ? ssLeft : ssRight};
    TTreeNode* dragged = Child(root, c.Name);
    highlighted = nullptr;
    TTestDriver::MouseDown(tree, from.X, from.Y, c.Button);
    TTestDriver::Schedule([&] {
      highlighted = tree->DropTarget();
      TTestDriver::MouseMove(tree, to.X, to.Y, held);
      TTestDriver::MouseMove(tree, to.X + 1, to.Y, held);
      if (c.Button == mbRight) TTestDriver::Schedule([] { TTestDriver::TypeText(u"m"); });
      TTestDriver::MouseUp(tree, to.X + 1, to.Y, c.Button);
    });
    TTestDriver::MouseMove(tree, from.X + 12, from.Y + 6, held);
    ASSERT_EQ(highlighted, dragged) << "the drag began with the dragged node highlighted";
    EXPECT_TRUE(fs::is_directory(FFolder.Path() / "base/a" / UTF8Encode(c.Name)));
    EXPECT_FALSE(fs::exists(FFolder.Path() / "base" / UTF8Encode(c.Name)));
    EXPECT_EQ(Children(root), c.Left) << "refreshed after the drop";
    EXPECT_EQ(tree->DropTarget(), nullptr) << "no highlight left";
  }
  // The root never drags.
  const TRect r = root->DisplayRect(true);
  TTestDriver::MouseDown(tree, r.Left + 3, r.Top + 3);
  TTestDriver::Schedule([&] { highlighted = tree->DropTarget(); });
  TTestDriver::MouseMove(tree, r.Left + 15, r.Top + 9, {ssLeft});
  TTestDriver::MouseUp(tree, r.Left + 15, r.Top + 9);
  EXPECT_EQ(highlighted, nullptr);
}

TEST_F(ShellTree, ADragRestingOnAClosedFolderOpensItAfterTheHoverTime) {
  TTestClock clock;
  TRzCustomShellTree* tree = Make();
  TTreeNode* root = tree->Items()->GetFirstNode();
  TTreeNode* a = Child(root, u"a");
  UINT hover = 400;
  SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &hover, 0);
  const TRect fromRect = Child(root, u"b")->DisplayRect(true), toRect = a->DisplayRect(true);
  const TPoint from(fromRect.Left + 3, fromRect.Top + 3), to(toRect.Left + 3, toRect.Top + 3);
  bool early = true;
  TTestDriver::MouseDown(tree, from.X, from.Y);
  TTestDriver::Schedule([&] {
    TTestDriver::MouseMove(tree, to.X, to.Y, {ssLeft});
    clock.Advance(hover / 2);
    TTestDriver::ProcessMessages();
    early = a->Expanded();
    clock.Advance(hover);
    TTestDriver::ProcessMessages();
    TTestDriver::Key(VK_ESCAPE);
  });
  TTestDriver::MouseMove(tree, from.X + 12, from.Y + 6, {ssLeft});
  TTestDriver::MouseUp(tree, to.X, to.Y);
  EXPECT_FALSE(early) << "not before the hover time";
  EXPECT_TRUE(a->Expanded());
  EXPECT_EQ(Children(a), u"a1");
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/b")) << "cancelled: nothing moved";
}

TEST_F(ShellTree, WithoutABaseFolderTheDesktopFillsOnceTheWindowExists) {
  TFixtureHome home;
  fs::create_directories(fs::path(home.Path()) / "Desktop/on the desktop");
  home.WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  auto* tree = new TRzCustomShellTree(Form);
  tree->SetParent(Host);
  EXPECT_EQ(tree->Items()->Count(), 0) << "the fill waits for the messages queued before it";
  TTestDriver::ProcessMessages();
  TTreeNode* root = tree->Items()->GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(tree->GetDataFromNode(root)->PathName(), UTF8ToString(home.Path() + "/Desktop"));
  EXPECT_NE(Child(root, u"on the desktop"), nullptr);
}

}  // namespace
