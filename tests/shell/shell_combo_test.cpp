// The shell combo over fixture folders: the entries for a nested folder (desktop, its folders,
// Computer's drives, then the chain down to the folder), captions made when drawn, going up, and
// the links with a tree and a list, each following the others without echoes. Every list and
// folder reference must go back when the controls go.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/classes/Filer.h"
#include "platform/controls/TestDriver.h"
#include "platform/shellns/ShellFileInfo.h"
#include "platform/system/Exceptions.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "shell/ShellClasses.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

class TTestShellCombo : public TRzCustomShellCombo {
public:
  using TRzCustomShellCombo::GetItemData;
  using TRzCustomShellCombo::TRzCustomShellCombo;
  Integer Fills = 0;  // how often the entries were made afresh

protected:
  void AddFolderItems(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, TRzIdListArray& PathArray,
                      Integer Level) override {
    if (Level < 0) ++Fills;
    TRzCustomShellCombo::AddFolderItems(Folder, ParentAbsIdList, PathArray, Level);
  }
};

class ShellCombo : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
    FBlocks = ShellAllocatedBlocks();
    FObjects = ShellObjectsAlive();
    fs::create_directories(FFolder.Path() / "base/sub/deeper");
    fs::create_directories(FFolder.Path() / "base/other");
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    EXPECT_EQ(ShellAllocatedBlocks(), FBlocks) << "a list from the task allocator was not freed";
    EXPECT_EQ(ShellObjectsAlive(), FObjects) << "a folder or enumerator reference was not released";
  }
  TTestShellCombo* Make() {
    auto* combo = new TTestShellCombo(Form);
    combo->SetParent(Host);
    combo->SetBounds(10, 10, 300, 22);
    return combo;
  }
  String Path(const std::string& Relative) const { return FFolder.Name(Relative); }
  // A shell tree rooted at Base with its linked list beside it, both on the form.
  TRzCustomShellTree* LinkedTree(const std::string& Base, TRzCustomShellList*& List) {
    auto* tree = new TRzCustomShellTree(Form);
    tree->BaseFolder()->SetPathName(Path(Base));
    tree->SetParent(Host);
    tree->SetBounds(0, 40, 150, 200);
    List = new TRzCustomShellList(Form);
    List->SetParent(Host);
    List->SetBounds(160, 40, 200, 200);
    tree->SetShellList(List);
    return tree;
  }
  static String EntryPath(TRzCustomShellCombo* Combo, Integer Index) {
    return PidlToPath(Combo->GetShellComboData(Index)->AbsoluteIdList());
  }
  static Integer Indent(TRzCustomShellCombo* Combo, Integer Index) { return Combo->ImageComboItem(Index)->IndentLevel(); }
  // The index of the entry for the drive "/" under Computer.
  static Integer RootDrive(TRzCustomShellCombo* Combo) {
    for (Integer i = 0; i < Combo->Count(); ++i)
      if (Indent(Combo, i) == 2 && EntryPath(Combo, i) == u"/") return i;
    return -1;
  }
  // The folders from the drive "/" down to Path, one per level.
  static std::vector<String> Chain(const String& Path) {
    std::vector<String> chain;
    for (fs::path p = fs::path(UTF8Encode(Path)); p != p.root_path(); p = p.parent_path())
      chain.insert(chain.begin(), UTF8ToString(p.string()));
    return chain;
  }

  TTempFolder FFolder{"shell-combo"};

private:
  Integer FBlocks = 0, FObjects = 0;
};

TEST_F(ShellCombo, WithoutAFolderTheDesktopIsSelectedOverItsFoldersAndTheDrives) {
  TTestShellCombo* combo = Make();
  ASSERT_GT(combo->Count(), 2);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(Indent(combo, 0), 0);
  EXPECT_EQ(PidlSize(combo->GetShellComboData(0)->AbsoluteIdList()), 2) << "the desktop's list is the empty one";
  EXPECT_FALSE(combo->ImageComboItem(0)->Caption().empty());
  Integer computer = -1;
  for (Integer i = 1; i < combo->Count(); ++i) {
    EXPECT_TRUE(Indent(combo, i) == 1 || Indent(combo, i) == 2) << "entry " << i << " at " << Indent(combo, i);
    if (Indent(combo, i) == 2 && computer < 0) computer = i - 1;
  }
  ASSERT_GT(computer, 0) << "no drives listed";
  EXPECT_GE(RootDrive(combo), 0);
  // An entry off the path gets its caption and icon when first drawn.
  Rz::TRzImageComboBoxItem* entry = combo->ImageComboItem(computer);
  EXPECT_EQ(entry->Caption(), u"");
  EXPECT_EQ(entry->ImageIndex(), -1);
  combo->GetItemData(entry);
  String name;
  GetAbsPidlDisplayName(combo->GetShellComboData(computer)->AbsoluteIdList(), name);
  EXPECT_EQ(entry->Caption(), name);
  EXPECT_GE(entry->ImageIndex(), 0);

  // An application's entry with data of its own: refused as a folder's, and left to its owner.
  static int own = 7;
  combo->AddItem(u"mine", -1, 0)->SetData(&own);
  EXPECT_THROW(combo->GetShellComboData(combo->Count() - 1), EInvalidCast);
  combo->GetItemData(combo->ImageComboItem(combo->Count() - 1));
  EXPECT_EQ(combo->ImageComboItem(combo->Count() - 1)->Caption(), u"mine");
}

TEST_F(ShellCombo, ANestedFolderFollowsItsDriveAsAChainAndGoingUpWalksBackAlongIt) {
  TTestShellCombo* combo = Make();
  const Integer plain = combo->Count();
  const String deeper = Path("base/sub/deeper");
  combo->SelectedFolder()->SetPathName(deeper);
  const std::vector<String> chain = Chain(deeper);
  ASSERT_EQ(combo->Count(), plain + Integer(chain.size()));
  const Integer drive = RootDrive(combo);
  ASSERT_GE(drive, 0);
  for (std::size_t k = 0; k < chain.size(); ++k) {
    SCOPED_TRACE(UTF8Encode(chain[k]));
    EXPECT_EQ(EntryPath(combo, drive + 1 + Integer(k)), chain[k]);
    EXPECT_EQ(Indent(combo, drive + 1 + Integer(k)), 3 + Integer(k));
  }
  const Integer last = drive + Integer(chain.size());
  EXPECT_EQ(combo->ItemIndex(), last);
  EXPECT_EQ(combo->ImageComboItem(last)->Caption(), u"deeper");
  EXPECT_EQ(combo->ImageComboItem(last)->ImageIndex(),
            GetPidlIconIndex(combo->GetShellComboData(last)->AbsoluteIdList(), SHGFI_SMALLICON | SHGFI_OPENICON));
  EXPECT_EQ(combo->ImageComboItem(last - 1)->Caption(), u"") << "the rest of the chain is named when drawn";
  EXPECT_LT(Indent(combo, last + 1 < combo->Count() ? last + 1 : 0), Indent(combo, last))
      << "the drives after \"/\" come after the chain";

  combo->GoUp(1);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base/sub"));
  EXPECT_EQ(combo->Count(), plain + Integer(chain.size()) - 1);
  EXPECT_EQ(combo->ImageComboItem(combo->ItemIndex())->Caption(), u"sub");
  combo->GoUp(2);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), UTF8ToString(FFolder.Path().string()));
  // From the top of the namespace there is nowhere to go.
  combo->SelectedFolder()->Clear();
  const Integer fills = combo->Fills;
  combo->GoUp(1);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Fills, fills);
}

TEST_F(ShellCombo, APickInTheListGoesThereAndMovesTheLinkedTreeAndListWithoutEchoes) {
  TRzCustomShellList* list = nullptr;
  TRzCustomShellTree* tree = LinkedTree("base", list);
  TTestShellCombo* combo = Make();
  combo->SetShellTree(tree);
  TTestDriver::ProcessMessages();  // the tree fills once its window is there
  EXPECT_EQ(tree->ShellCombo(), combo);
  Integer listFills = 0;
  list->OnFillStart = [&](TObject*) { ++listFills; };

  // The tree moves the others: a node selected by program.
  const Integer fills = combo->Fills;
  tree->SetSelectedPathName(Path("base/sub"));
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base/sub"));
  EXPECT_EQ(combo->ImageComboItem(combo->ItemIndex())->Caption(), u"sub");
  EXPECT_EQ(combo->Fills, fills + 1);
  EXPECT_EQ(listFills, 1);

  // The list moves the others: a folder opened in it, then Backspace's "up".
  list->OpenItem(list->Items()->Item(0));
  EXPECT_EQ(tree->SelectedPathName(), Path("base/sub/deeper"));
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base/sub/deeper"));
  EXPECT_EQ(combo->Fills, fills + 2);
  list->GoUp(1);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base/sub"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));

  // The combo moves the others: its chain's entry for base picked from the dropped list.
  listFills = 0;
  const Integer base = combo->ItemIndex() - 1;
  ASSERT_EQ(EntryPath(combo, base), Path("base"));
  combo->SetFocus();
  TTestDriver::SelectItem(combo, base);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base"));
  EXPECT_EQ(tree->SelectedPathName(), Path("base"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  EXPECT_EQ(listFills, 1);
  EXPECT_EQ(combo->ImageComboItem(combo->ItemIndex())->Caption(), u"base");
  // "Up" from the list with only the combo linked goes through the combo.
  tree->SetShellList(nullptr);
  combo->SetShellTree(nullptr);
  combo->SetShellList(list);
  EXPECT_EQ(list->ShellCombo(), combo);
  EXPECT_EQ(tree->ShellCombo(), nullptr);
  list->GoUp(1);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), UTF8ToString(FFolder.Path().string()));
  EXPECT_EQ(list->Folder()->PathName(), UTF8ToString(FFolder.Path().string()));
}

TEST_F(ShellCombo, TheComboNamesWhatTheListShowsAndAPickAboveTheTreesBaseMovesTreeAndList) {
  TFixtureHome home;
  TRzCustomShellList* list = nullptr;
  TRzCustomShellTree* tree = LinkedTree("base/sub", list);
  TTestShellCombo* combo = Make();
  combo->SetShellTree(tree);
  TTestDriver::ProcessMessages();
  ASSERT_EQ(list->Folder()->PathName(), Path("base/sub"));
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base/sub")) << "at start";
  ASSERT_GE(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->ImageComboItem(combo->ItemIndex())->Caption(), u"sub");

  // An ancestor of the tree's base folder: the three go there.
  const Integer base = combo->ItemIndex() - 1;
  ASSERT_EQ(EntryPath(combo, base), Path("base"));
  combo->SetFocus();
  TTestDriver::SelectItem(combo, base);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), Path("base"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  EXPECT_EQ(tree->SelectedPathName(), Path("base"));

  // Home, the desktop's entry: home, not where the tree started.
  Integer homeEntry = -1;
  for (Integer i = 0; i < combo->Count(); ++i)
    if (Indent(combo, i) == 1 && EntryPath(combo, i) == UTF8ToString(home.Path())) homeEntry = i;
  ASSERT_GE(homeEntry, 0);
  TTestDriver::SelectItem(combo, homeEntry);
  EXPECT_EQ(combo->SelectedFolder()->PathName(), UTF8ToString(home.Path()));
  EXPECT_EQ(list->Folder()->PathName(), UTF8ToString(home.Path()));
  EXPECT_EQ(tree->SelectedPathName(), UTF8ToString(home.Path()));
}

TEST_F(ShellCombo, OneLinkAtATimeAndAControlGoingFirstIsForgotten) {
  auto* tree = new TRzCustomShellTree(Form);
  auto* list = new TRzCustomShellList(Form);
  auto* other = new TRzCustomShellList(Form);
  TTestShellCombo* combo = Make();
  combo->SetShellTree(tree);
  combo->SetShellList(list);
  EXPECT_EQ(combo->ShellList(), nullptr) << "a list while a tree is linked";
  EXPECT_EQ(list->ShellCombo(), nullptr);
  combo->SetShellTree(nullptr);
  combo->SetShellList(list);
  combo->SetShellTree(tree);
  EXPECT_EQ(combo->ShellTree(), nullptr) << "a tree while a list is linked";
  combo->SetShellList(other);
  EXPECT_EQ(list->ShellCombo(), nullptr) << "the list replaced is unlinked";
  EXPECT_EQ(other->ShellCombo(), combo);
  delete other;
  EXPECT_EQ(combo->ShellList(), nullptr);
  combo->SetShellTree(tree);
  delete combo;
  EXPECT_EQ(tree->ShellCombo(), nullptr);
}

// A form file names the combo's tree; reading links the two both ways, and the combo writes the
// link back with only what differs from its defaults.
TEST_F(ShellCombo, AFormFileLinksTheComboToItsTree) {
  RegisterShellClasses();
  auto* form = new TForm(nullptr);
  ReadComponentText(form, u"object LookInForm: TForm\n"
                          "  object Tree: TRzShellTree\n  end\n"
                          "  object LookIn: TRzShellCombo\n    ShellTree = Tree\n    ItemIndent = 10\n  end\n"
                          "end\n");
  auto* combo = TTestDriver::Find<TRzShellCombo>(form, u"LookIn");
  auto* tree = TTestDriver::Find<TRzShellTree>(form, u"Tree");
  ASSERT_TRUE(combo != nullptr && tree != nullptr);
  EXPECT_EQ(combo->ShellTree(), tree);
  EXPECT_EQ(tree->ShellCombo(), combo);
  const String text = ComponentToText(combo);
  EXPECT_NE(text.find(u"ShellTree = LookInForm.Tree"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(u"ItemIndent = 10"), String::npos);
  for (const char16_t* name : {u"Options", u"AutoDropDownCount", u"DropDownCount", u"ShellList"})
    EXPECT_EQ(text.find(name), String::npos) << UTF8Encode(name);
  delete form;
}

}  // namespace
