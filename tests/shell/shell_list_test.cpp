// The shell list over a fixture folder: filling with texts produced on demand, the folder's own
// order per column, the mask filter, a refresh that keeps unchanged items and their selection,
// watched changes refreshing once after they settle, renaming in place, opening folders and
// going up, the folder's menu on empty space with its new folder named in place, the context menu
// after a drag, and column widths shared by all lists. Every list and
// folder reference must go back when the list goes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/classes/Filer.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ItemNotify.h"
#include "platform/controls/MenuWindow.h"
#include "platform/controls/Menus.h"
#include "platform/controls/TestDriver.h"
#include "platform/shellns/FileUris.h"
#include "platform/system/Clock.h"
#include "shell/RzShellList.h"
#include "tests/platform/Unprivileged.h"
#include "tests/platform/Waiting.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"
#include "tests/shell/SendToRecorder.h"
#include "tests/shell/WhileABoxIsUp.h"

namespace {

namespace fs = std::filesystem;

// The list with its protected steps reachable and its change messages counted.
class TTestShellList : public TRzCustomShellList {
public:
  using TRzCustomShellList::TRzCustomShellList;
  using TRzCustomShellList::ColClick;
  Integer ChangeMessages = 0;
  Integer Drags = 0;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_USER + 101) ++ChangeMessages;
    if (Message.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(Message.LParam)->code == LVN_BEGINDRAG) ++Drags;
    TRzCustomShellList::Dispatch(Message);
  }
};

class ShellList : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
    FBlocks = ShellAllocatedBlocks();
    FObjects = ShellObjectsAlive();
    for (const char* dir : {"base/sub/deeper", "base/.hid"}) fs::create_directories(FFolder.Path() / dir);
    Write("base/a.txt", "aaaa");
    Write("base/B.TXT", "b");
    Write("base/c.log", "cc");
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    EXPECT_EQ(ShellAllocatedBlocks(), FBlocks) << "a list from the task allocator was not freed";
    EXPECT_EQ(ShellObjectsAlive(), FObjects) << "a folder or enumerator reference was not released";
  }
  void Write(const std::string& Relative, const std::string& Text) { std::ofstream(FFolder.Path() / Relative) << Text; }
  TTestShellList* Make(TRzShellListOptions Options = kDefaultShellListOptions) {
    auto* list = new TTestShellList(Form);
    list->SetOptions(Options);
    list->SetViewStyle(vsReport);
    list->SetParent(Host);
    list->SetBounds(10, 10, 360, 250);
    list->Folder()->SetPathName(Path("base"));
    return list;
  }
  String Path(const std::string& Relative) const { return FFolder.Name(Relative); }
  // A tree beside List and linked to it, as the program's image-saving dialog and the demo have them.
  TRzCustomShellTree* LinkTree(TTestShellList* List) {
    auto* tree = new TRzCustomShellTree(Form);
    tree->BaseFolder()->SetPathName(Path("base"));
    tree->SetParent(Host);
    tree->SetBounds(0, 0, 150, 250);
    List->SetBounds(160, 0, 220, 250);
    tree->SetShellList(List);
    return tree;
  }
  static TTreeNode* ChildNode(TTreeNode* Node, const String& Name) {
    for (TTreeNode* c = Node->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
      if (c->Text() == Name) return c;
    return nullptr;
  }
  // What the view shows in a cell, asked the way painting asks.
  static String Text(TCustomListView* List, TListItem* Item, Integer Column) {
    Char buffer[300] = {};
    NMLVDISPINFO info;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = Item->Index();
    info.item.iSubItem = Column;
    info.item.pszText = buffer;
    info.item.cchTextMax = 300;
    info.item.lParam = reinterpret_cast<LPARAM>(Item);
    NotifySelf(List, LVN_GETDISPINFO, info.hdr);
    return buffer;
  }
  static String Names(TCustomListView* List) {
    String names;
    for (Integer i = 0; i < List->Items()->Count(); ++i)
      names += (i > 0 ? u"," : u"") + Text(List, List->Items()->Item(i), 0);
    return names;
  }
  static TListItem* Item(TCustomListView* List, const String& Name) {
    for (Integer i = 0; i < List->Items()->Count(); ++i)
      if (Text(List, List->Items()->Item(i), 0) == Name) return List->Items()->Item(i);
    return nullptr;
  }

  TTempFolder FFolder{"shell-list"};

private:
  Integer FBlocks = 0, FObjects = 0;
};

TEST_F(ShellList, FillsTheFolderWithDefaultColumnsAndTextsAskedForOnDemand) {
  std::vector<String> events;
  auto* list = new TTestShellList(Form);
  list->OnFillStart = [&](TObject*) { events.push_back(u"start"); };
  list->OnFillComplete = [&](TObject*) { events.push_back(u"complete"); };
  list->OnFolderChanged = [&](TObject*) { events.push_back(u"folder"); };
  list->SetViewStyle(vsReport);
  list->SetParent(Host);
  list->Folder()->SetPathName(Path("base"));
  EXPECT_EQ((std::vector<String>{u"start", u"complete", u"folder"}), events);
  EXPECT_EQ(Names(list), u".hid,sub,a.txt,B.TXT,c.log") << "hidden ones too, folders first, in the folder's order";
  ASSERT_EQ(list->Columns()->Count(), 4);
  EXPECT_EQ(list->Columns()->Items(0)->Caption(), u"Name");
  EXPECT_EQ(list->Columns()->Items(1)->Alignment(), taRightJustify);
  TListItem* a = Item(list, u"a.txt");
  EXPECT_EQ(a->Caption(), u"a.txt") << "the caption is kept once asked for";
  EXPECT_EQ(a->SubItems()->Strings(0), u"") << "column texts come from the item's data each time";
  EXPECT_EQ(Text(list, a, 1), list->GetDataFromItem(a)->Size());
  EXPECT_FALSE(Text(list, a, 3).empty()) << "the modification time";
  EXPECT_EQ(Text(list, a, 7), u"") << "no such column";
  EXPECT_EQ(list->ItemFocused(), list->Items()->Item(0));
  EXPECT_EQ(list->Selected(), nullptr);
  // An item an application adds is no shell item.
  TListItem* own = list->Items()->Add();
  own->SetCaption(u"mine");
  EXPECT_EQ(list->GetDataFromItem(own), nullptr);
  EXPECT_EQ(list->GetShellListData(own->Index()), nullptr);
  int tag = 1;
  own->SetData(&tag);
  EXPECT_THROW(list->GetShellListData(own->Index()), EInvalidCast);
  own->SetData(nullptr);
}

TEST_F(ShellList, HeaderClicksSortByTheFolderOrderOfTheColumnAndTurnRound) {
  TTestShellList* list = Make();
  const String ascending = Names(list);
  list->ColClick(list->Columns()->Items(0));
  EXPECT_EQ(list->SortColumn(), -1);
  EXPECT_EQ(list->HeaderSortDirection(), sdDescending);
  EXPECT_EQ(Names(list), u"c.log,B.TXT,a.txt,sub,.hid");
  list->ColClick(list->Columns()->Items(0));
  EXPECT_EQ(list->SortColumn(), 1);
  EXPECT_EQ(Names(list), ascending);
  list->ColClick(list->Columns()->Items(1));
  EXPECT_EQ(list->SortColumn(), 2);
  EXPECT_EQ(list->HeaderSortColumn(), 1);
  EXPECT_EQ(Names(list), u".hid,sub,B.TXT,c.log,a.txt") << "by size, folders first";
  // A handler that sorts for itself takes over.
  list->OnColumnClick = [&](TObject*, TListColumn*) { list->SetSortColumn(4); };
  list->ColClick(list->Columns()->Items(0));
  EXPECT_EQ(list->SortColumn(), 4);
}

TEST_F(ShellList, MasksFilterFilesInAnyLetterCaseAndFoldersAlwaysShow) {
  TTestShellList* list = Make();
  struct Case {
    const char16_t* Filter;
    const char16_t* Shown;
  };
  for (const Case& c : {Case{u"*.TXT", u".hid,sub,a.txt,B.TXT"}, Case{u"*.txt;*.LOG", u".hid,sub,a.txt,B.TXT,c.log"},
                        Case{u";;c*;", u".hid,sub,c.log"}, Case{u"*.none", u".hid,sub"},
                        Case{u"*", u".hid,sub,a.txt,B.TXT,c.log"}, Case{u"*.*", u".hid,sub,a.txt,B.TXT,c.log"},
                        Case{u"", u".hid,sub,a.txt,B.TXT,c.log"}}) {
    list->SetFileFilter(c.Filter);
    EXPECT_EQ(Names(list), c.Shown) << "filter " << UTF8Encode(c.Filter);
  }
  // The filter holds through a refresh too.
  list->SetFileFilter(u"*.log");
  Write("base/new.log", "n");
  Write("base/new.txt", "n");
  list->RefreshItems();
  EXPECT_EQ(Names(list), u".hid,sub,c.log,new.log");
}

TEST_F(ShellList, ARefreshKeepsUnchangedItemsAndTheirSelectionAndAppendsNewOnes) {
  TTestShellList* list = Make();
  list->SetMultiSelect(true);
  TListItem* b = Item(list, u"B.TXT");
  TListItem* c = Item(list, u"c.log");
  b->SetSelected(true);
  c->SetSelected(true);
  std::vector<String> deleted;
  list->OnDeleteItem = [&](TObject*, TListItem* Node, TRzShellListData* Data) {
    deleted.push_back(Data->FileName());
    EXPECT_EQ(list->GetDataFromItem(Node), Data);
  };
  fs::remove(FFolder.Path() / "base/c.log");
  Write("base/a.txt", "a changed size");
  Write("base/0-new.txt", "n");
  list->RefreshItems();
  list->OnDeleteItem = nullptr;
  EXPECT_EQ(Names(list), u".hid,sub,B.TXT,0-new.txt,a.txt") << "survivors in place, new and changed items at the end";
  EXPECT_EQ(Item(list, u"B.TXT"), b);
  EXPECT_TRUE(b->Selected());
  EXPECT_EQ(list->ShellSelCount(), 1);
  EXPECT_FALSE(Item(list, u"a.txt")->Selected());
  // A changed file is a fresh item: its old one is deleted (a freed item's address may come back).
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<String>{u"a.txt", u"c.log"}));
  EXPECT_EQ(Text(list, Item(list, u"a.txt"), 1), list->GetDataFromItem(Item(list, u"a.txt"))->Size());
  // The next fill sorts them in.
  list->FillItems();
  EXPECT_EQ(Names(list), u".hid,sub,0-new.txt,a.txt,B.TXT");
}

TEST_F(ShellList, WatchedChangesRefreshOnceAfterTheySettle) {
  TTestClock clock;
  TTestShellList* list = Make();
  Integer fills = 0;
  list->OnFillStart = [&](TObject*) { ++fills; };
  // Each change lands in the list once, one debounce after its notifications.
  auto settle = [&](const std::function<void()>& Change) {
    list->ChangeMessages = 0;
    fills = 0;
    Change();
    EXPECT_TRUE(ServeUntil([&] { return list->ChangeMessages > 0; })) << "the watcher told of the change";
    TTestDriver::ProcessMessages();
    clock.Advance(1999);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(fills, 0) << "not before the list's unfocused delay";
    clock.Advance(1);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(fills, 1);
  };
  TListItem* b = Item(list, u"B.TXT");
  b->SetSelected(true);
  settle([&] { Write("base/made.txt", "m"); });
  EXPECT_NE(Item(list, u"made.txt"), nullptr);
  settle([&] { fs::rename(FFolder.Path() / "base/made.txt", FFolder.Path() / "base/renamed.txt"); });
  EXPECT_EQ(Item(list, u"made.txt"), nullptr);
  EXPECT_NE(Item(list, u"renamed.txt"), nullptr);
  settle([&] { fs::remove(FFolder.Path() / "base/renamed.txt"); });
  EXPECT_EQ(Item(list, u"renamed.txt"), nullptr);
  // A save through a temporary file renamed over the original. Each step is one change of its
  // own: the watcher may tell of two steps in one notification or in two, and a second one
  // restarts the delay at a moment the test cannot know.
  settle([&] { Write("base/c.log.tmp", "written again"); });
  EXPECT_NE(Item(list, u"c.log.tmp"), nullptr);
  std::vector<String> deleted;
  list->OnDeleteItem = [&](TObject*, TListItem*, TRzShellListData* Data) { deleted.push_back(Data->FileName()); };
  settle([&] { fs::rename(FFolder.Path() / "base/c.log.tmp", FFolder.Path() / "base/c.log"); });
  list->OnDeleteItem = nullptr;
  EXPECT_EQ(Item(list, u"c.log.tmp"), nullptr);
  ASSERT_NE(Item(list, u"c.log"), nullptr);
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<String>{u"c.log", u"c.log.tmp"})) << "the file written anew is a fresh item";
  EXPECT_EQ(Item(list, u"B.TXT"), b);
  EXPECT_TRUE(b->Selected()) << "survivors keep their selection";
}

TEST_F(ShellList, F2RenamesTheFileOnDiskInPlaceAndTheOwnChangeIsSwallowed) {
  TTestShellList* list = Make();
  bool opened = false;
  list->OnDblClickOpen = [&](TObject*, bool& Handled) { opened = Handled = true; };
  TListItem* a = Item(list, u"a.txt");
  list->SetFocus();
  list->SetSelected(a);
  list->SetItemFocused(a);
  TTestDriver::Key(VK_F2);
  auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
  ASSERT_NE(editor, nullptr) << "F2 edits the focused item's caption";
  EXPECT_EQ(editor->Text(), u"a.txt");
  editor->SetText(u"  renamed.txt ");
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/renamed.txt"));
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/a.txt"));
  EXPECT_EQ(Item(list, u"renamed.txt"), a) << "the same item, renamed";
  EXPECT_EQ(list->GetDataFromItem(a)->PathName(), Path("base/renamed.txt"));
  EXPECT_FALSE(opened) << "the Enter that ended the edit opened nothing";
  // The rename's own notification does not refresh.
  Integer fills = 0;
  list->OnFillStart = [&](TObject*) { ++fills; };
  EXPECT_TRUE(ServeUntil([&] { return list->ChangeMessages > 0; })) << "the watcher told of the rename";
  list->Synchronize(false);
  EXPECT_EQ(fills, 0);
  // Folders refuse names they cannot take; the caption stays.
  list->SetSelected(a);
  TTestDriver::Key(VK_F2);
  editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
  ASSERT_NE(editor, nullptr);
  editor->SetText(u"sub");
  TTestDriver::Key(VK_RETURN);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Text(list, a, 0), u"renamed.txt");
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/renamed.txt"));
  EXPECT_FALSE(opened);
}

TEST_F(ShellList, RefusedRenamesOpensAndListingsSayWhatAndWhy) {
  TTestShellList* list = Make();
  ResetMessageBoxScript();
  auto lastBox = [] { return ShownMessageBoxes().empty() ? String() : ShownMessageBoxes().back().Text; };
  const struct {
    String Name;
    const char16_t* Why;
  } names[] = {
      {u"a/b", u"cannot contain \"/\""},
      {u"   ", u"cannot be empty"},
      {u"..", u"stand for the folder and its parent"},
      {u"B.TXT", u"already in the folder"},
      {String(300, u'n'), u"255 bytes long at most"},
  };
  for (const auto& c : names) {
    TListItem* a = Item(list, u"a.txt");
    ASSERT_NE(a, nullptr);
    list->SetFocus();
    list->SetSelected(a);
    list->SetItemFocused(a);
    const std::size_t before = ShownMessageBoxes().size();
    TTestDriver::Key(VK_F2);
    auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
    ASSERT_NE(editor, nullptr);
    editor->SetText(c.Name);
    TTestDriver::Key(VK_RETURN);
    TTestDriver::ProcessMessages();
    ASSERT_EQ(ShownMessageBoxes().size(), before + 1) << UTF8Encode(c.Name);
    EXPECT_NE(lastBox().find(u"Cannot rename \"a.txt\""), String::npos) << UTF8Encode(lastBox());
    EXPECT_NE(lastBox().find(c.Why), String::npos) << UTF8Encode(lastBox());
    EXPECT_EQ(Text(list, a, 0), u"a.txt");
  }
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a.txt"));
  EXPECT_EQ(fs::file_size(FFolder.Path() / "base/B.TXT"), 1u);

  // Items no program can open: each is refused with its reason, nothing is started.
  fs::create_symlink(FFolder.Path() / "base/gone", FFolder.Path() / "base/dangling");
  fs::create_symlink(FFolder.Path() / "base/loop2", FFolder.Path() / "base/loop1");
  fs::create_symlink(FFolder.Path() / "base/loop1", FFolder.Path() / "base/loop2");
  ASSERT_EQ(mkfifo((FFolder.Path() / "base/pipe").c_str(), 0600), 0);
  list->FillItems();
  const struct {
    const char16_t* Name;
    const char16_t* Why;
  } unopenable[] = {
      {u"dangling", u"link to an item that does not exist"},
      {u"loop1", u"round in a loop"},
      {u"pipe", u"neither a file nor a folder"},
  };
  for (const auto& c : unopenable) {
    TListItem* item = Item(list, c.Name);
    ASSERT_NE(item, nullptr) << UTF8Encode(c.Name);
    const std::size_t before = ShownMessageBoxes().size();
    list->OpenItem(item);
    ASSERT_EQ(ShownMessageBoxes().size(), before + 1) << UTF8Encode(c.Name);
    EXPECT_NE(lastBox().find(String(u"Cannot open \"") + c.Name + u"\""), String::npos) << UTF8Encode(lastBox());
    EXPECT_NE(lastBox().find(c.Why), String::npos) << UTF8Encode(lastBox());
  }

  // Permissions bind root only while it acts as an ordinary user, who owns the folders (and a
  // trash in a home of its own, so a refused move is the folder's doing).
  TFixtureHome home;
  TUnprivileged user({FFolder.Path(), home.Path()});
  if (!user.WhyNot().empty()) GTEST_SKIP() << "permissions do not bind root, and " << user.WhyNot();
  // A folder that cannot be read says so instead of showing empty; one that cannot be written
  // refuses to give up its items.
  fs::create_directories(FFolder.Path() / "base/locked");
  fs::permissions(FFolder.Path() / "base/locked", fs::perms::none);
  std::size_t before = ShownMessageBoxes().size();
  list->Folder()->SetPathName(Path("base/locked"));
  TTestDriver::ProcessMessages();
  ASSERT_EQ(ShownMessageBoxes().size(), before + 1);
  EXPECT_NE(lastBox().find(u"Cannot show what is in \"locked\""), String::npos) << UTF8Encode(lastBox());
  fs::permissions(FFolder.Path() / "base/locked", fs::perms::owner_all);
  fs::permissions(FFolder.Path() / "base/sub", fs::perms::owner_read | fs::perms::owner_exec);
  list->Folder()->SetPathName(Path("base/sub"));
  TTestDriver::ProcessMessages();
  auto trashDeeper = [&] {
    list->SetFocus();
    list->SetSelected(Item(list, u"deeper"));
    list->SetItemFocused(Item(list, u"deeper"));
    TTestDriver::Key(VK_DELETE);
    TTestDriver::ProcessMessages();
  };
  before = ShownMessageBoxes().size();
  trashDeeper();
  EXPECT_EQ(ShownMessageBoxes().size(), before + 1);
  EXPECT_NE(lastBox().find(u"Cannot move to the trash \"deeper\""), String::npos) << UTF8Encode(lastBox());
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/sub/deeper"));
  // Once the folder may be written, the same move goes through.
  fs::permissions(FFolder.Path() / "base/sub", fs::perms::owner_all);
  before = ShownMessageBoxes().size();
  trashDeeper();
  EXPECT_EQ(ShownMessageBoxes().size(), before) << UTF8Encode(lastBox());
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/sub/deeper"));
}

TEST_F(ShellList, OpeningAFolderEntersItAndBackspaceGoesUp) {
  TTestShellList* list = Make();
  list->SetFocus();
  TListItem* sub = Item(list, u"sub");
  const TRect r = sub->DisplayRect(drLabel);
  TTestDriver::DoubleClick(list, r.Left + 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));
  EXPECT_EQ(Names(list), u"deeper");
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  // Enter opens the selection; with sloDontChangeFolder nothing navigates.
  list->SetSelected(Item(list, u"sub"));
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));
  TRzShellListOptions options = kDefaultShellListOptions;
  options.Include(sloDontChangeFolder);
  list->SetOptions(options);
  list->GoUp(1);
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));
  // A file runs its default command unless OnDblClickOpen handles it.
  list->SetOptions(kDefaultShellListOptions);
  list->GoUp(1);
  bool asked = false;
  list->OnDblClickOpen = [&](TObject*, bool& Handled) {
    asked = true;
    Handled = true;
  };
  list->OpenItem(Item(list, u"a.txt"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
}

// Without a popup menu of the list's own, empty space offers the folder's menu: New Folder in an
// empty folder makes one, selected with its name open in the editor, where Enter takes the typed
// name and Escape keeps the one given; Paste brings what was copied.
TEST_F(ShellList, EmptySpaceOffersTheFolderMenuWhoseNewFolderIsNamedInPlace) {
  fs::create_directories(FFolder.Path() / "base/empty");
  auto rightClickAndPick = [](TTestShellList* List, Char Hotkey) {
    const TPoint at(List->ClientWidth() / 2, List->ClientHeight() - 8);
    TTestDriver::MouseDown(List, at.X, at.Y, mbRight);
    // The menu comes with the release.
    TTestDriver::Schedule([Hotkey] { TTestDriver::TypeText(String(1, Hotkey)); });
    TTestDriver::MouseUp(List, at.X, at.Y, mbRight);
    TTestDriver::ProcessMessages();
  };
  const struct {
    const char* Name;
    Word EndKey;
    const char* Made;
  } cases[] = {{"Enter takes the typed name", VK_RETURN, "Reports"}, {"Escape keeps the name given", VK_ESCAPE, "New Folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestShellList* list = Make();
    list->Folder()->SetPathName(Path("base/empty"));
    ASSERT_EQ(list->Items()->Count(), 0);
    rightClickAndPick(list, u'f');
    ASSERT_EQ(list->Items()->Count(), 1) << "New Folder made nothing";
    TListItem* made = list->Items()->Item(0);
    EXPECT_TRUE(made->Selected());
    EXPECT_EQ(list->SelCount(), 1);
    auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
    ASSERT_NE(editor, nullptr) << "the new folder's name is not open for editing";
    EXPECT_EQ(editor->Text(), u"New Folder");
    TTestDriver::TypeText(u"Reports");
    TTestDriver::Key(c.EndKey);
    TTestDriver::ProcessMessages();
    EXPECT_FALSE(list->IsEditing());
    EXPECT_TRUE(fs::is_directory(FFolder.Path() / "base/empty" / c.Made));
    EXPECT_EQ(std::distance(fs::directory_iterator(FFolder.Path() / "base/empty"), fs::directory_iterator()), 1);
    EXPECT_EQ(Text(list, made, 0), UTF8ToString(c.Made));
    delete list;
    fs::remove_all(FFolder.Path() / "base/empty" / c.Made);
  }

  // A right click on an item shows the item's menu alone.
  TTestShellList* from = Make();
  const TRect a = Item(from, u"a.txt")->DisplayRect(drLabel);
  Integer menus = 0;
  auto escape = [&menus] {
    ++menus;
    TTestDriver::Key(VK_ESCAPE);
  };
  TTestDriver::MouseDown(from, a.Left + 3, a.Top + 3, mbRight);
  TTestDriver::Schedule([&] {
    escape();
    TTestDriver::Schedule([&] {
      if (MenuTracking()) escape();
    });
  });
  TTestDriver::MouseUp(from, a.Left + 3, a.Top + 3, mbRight);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(menus, 1) << "another menu followed the item's";

  // Copied in one list, pasted from the empty space of another.
  TTestDriver::Click(from, a.Left + 3, a.Top + 3);
  TTestDriver::Key('C', {ssCtrl});
  TTestShellList* to = Make();
  to->Folder()->SetPathName(Path("base/empty"));
  rightClickAndPick(to, u'p');
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/empty/a.txt"));
  EXPECT_NE(Item(to, u"a.txt"), nullptr) << "the list shows what was pasted";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a.txt")) << "copied, not moved";
}

// Send To from an item's menu, by keys: the selected files go to the program picked, all in one
// run for a program file, one run a file for a desktop entry that takes one URI.
TEST_F(ShellList, SendToHandsTheSelectedFilesToTheProgramPicked) {
  const TSendToRecorder programs;
  TTestShellList* list = Make();
  list->SetMultiSelect(true);
  const TRect a = Item(list, u"a.txt")->DisplayRect(drLabel), c = Item(list, u"c.log")->DisplayRect(drLabel);
  TTestDriver::Click(list, a.Left + 3, a.Top + 3);
  TTestDriver::Click(list, c.Left + 3, c.Top + 3, mbLeft, {ssCtrl});
  ASSERT_EQ(list->SelCount(), 2);
  auto sendTo = [&](Char Hotkey) {
    TTestDriver::MouseDown(list, a.Left + 3, a.Top + 3, mbRight);
    TTestDriver::Schedule([Hotkey] {
      TTestDriver::TypeText(u"n");
      TTestDriver::Schedule([Hotkey] { TTestDriver::TypeText(String(1, Hotkey)); });
    });
    TTestDriver::MouseUp(list, a.Left + 3, a.Top + 3, mbRight);
    TTestDriver::ProcessMessages();
  };
  const std::string aPath = (FFolder.Path() / "base/a.txt").string(), cPath = (FFolder.Path() / "base/c.log").string();
  sendTo(u'r');
  EXPECT_EQ(programs.RunsOnceThere(1), aPath + "|" + cPath + "|\n");
  programs.Forget();
  sendTo(u'e');
  EXPECT_EQ(programs.RunsOnceThere(2), "two words|" + shellns::FileUri(aPath) + "|\ntwo words|" + shellns::FileUri(cPath) + "|\n");
  EXPECT_TRUE(fs::exists(aPath) && fs::exists(cPath)) << "the files stay where they are";
}

TEST_F(ShellList, ARightClickShowsTheMenuAgainAfterADrag) {
  TTestShellList* list = Make();
  auto* menu = new TPopupMenu(Form);
  Integer popups = 0;
  menu->OnPopup = [&](TObject*) {
    ++popups;
    TTestDriver::Schedule([] { TTestDriver::Key(VK_ESCAPE); });
  };
  list->SetPopupMenu(menu);
  Integer ups = 0;
  list->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, Integer, Integer) { ups += Button == mbRight; };
  const TRect r = Item(list, u"a.txt")->DisplayRect(drLabel);
  const TPoint from(r.Left + 2, (r.Top + r.Bottom) / 2);
  list->SetSelected(Item(list, u"a.txt"));
  // A drag, given up with Esc.
  TTestDriver::MouseDown(list, from.X, from.Y);
  TTestDriver::Schedule([] { TTestDriver::Key(VK_ESCAPE); });
  TTestDriver::MouseMove(list, from.X + 20, from.Y + 30, {ssLeft});
  TTestDriver::MouseUp(list, from.X + 20, from.Y + 30);
  ASSERT_EQ(list->Drags, 1);
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a.txt"));
  // Right clicks on empty space afterwards, each with the list's own menu.
  list->ClearSelection();
  const Integer belowItems = list->ClientHeight() - 5;
  for (int i = 0; i < 2; ++i) {
    const Integer before = popups, upsBefore = ups;
    TTestDriver::Click(list, 300, belowItems, mbRight);
    TTestDriver::ProcessMessages();
    EXPECT_EQ(popups, before + 1) << "right click " << i + 1 << " after the drag";
    EXPECT_EQ(ups, upsBefore + 1);
  }
}

// The one-item forms act on the item they are given, whatever is selected.
TEST_F(ShellList, OneItemsCommandsMenuAndDropEffectsLeaveTheSelectionAlone) {
  TFixtureHome home;  // the trash of what is deleted
  TTestShellList* list = Make();
  TListItem* a = Item(list, u"a.txt");
  TListItem* plain = list->Items()->Add();  // an application's own item, no shell item
  plain->SetCaption(u"plain");
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(list->GetUIObjectOfSelected(IContextMenu_NRC::IID, object), E_FAIL) << "nothing selected";
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(list->GetUIObjectOfItem(plain, IContextMenu_NRC::IID, object), E_INVALIDARG);
  EXPECT_EQ(list->DoCommandForItem(plain, "delete"), E_INVALIDARG);
  EXPECT_EQ(list->GetDragDropAttributesForItem(plain), 0u);
  ASSERT_EQ(list->GetUIObjectOfItem(a, IContextMenu_NRC::IID, object), S_OK);
  static_cast<IContextMenu_NRC*>(object)->_Release();

  list->SetSelected(a);
  list->SetItemFocused(a);
  EXPECT_EQ(list->DoCommandForItem(Item(list, u"B.TXT"), "delete"), S_OK);
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/B.TXT"));
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a.txt"));

  // The item's menu, shown at a point of the list: Delete (its "D") deletes that item, and the
  // list follows at once.
  TListItem* c = Item(list, u"c.log");
  TTestDriver::Schedule([] { TTestDriver::Key('D'); });
  list->ProcessMenu(c, TPoint(20, 20));
  EXPECT_FALSE(fs::exists(FFolder.Path() / "base/c.log"));
  EXPECT_TRUE(fs::exists(FFolder.Path() / "base/a.txt"));
  EXPECT_EQ(Item(list, u"c.log"), nullptr);
  EXPECT_EQ(list->Selected(), a);

  // Rename edits the item's caption, unless the list is read-only, where the menu has no Rename.
  list->SetReadOnly(true);
  TTestDriver::Schedule([] {
    TTestDriver::Key('M');
    TTestDriver::Key(VK_ESCAPE);
  });
  list->ProcessMenu(Item(list, u"sub"), TPoint(20, 20));
  EXPECT_FALSE(list->IsEditing());
  list->SetReadOnly(false);
  TTestDriver::Schedule([] { TTestDriver::Key('M'); });
  list->ProcessMenu(Item(list, u"sub"), TPoint(20, 20));
  auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
  ASSERT_NE(editor, nullptr) << "Rename opened no editor";
  EXPECT_EQ(editor->Text(), u"sub");
  TTestDriver::Key(VK_ESCAPE);

  // A folder that may not be written to lets its files be copied and linked, not moved.
  EXPECT_EQ(list->GetDragDropAttributesForItem(a), DWORD(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK));
  fs::permissions(FFolder.Path() / "base", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(list->GetDragDropAttributesForItem(a), DWORD(DROPEFFECT_COPY | DROPEFFECT_LINK));
  fs::permissions(FFolder.Path() / "base", fs::perms::owner_all);
}

TEST_F(ShellList, ColumnWidthsOfAFileSystemFolderCarryOverToTheNextListAndFolder) {
  TTestShellList* first = Make();
  first->Columns()->Items(0)->SetWidth(321);
  first->Columns()->Items(2)->SetWidth(77);
  first->Folder()->SetPathName(Path("base/sub"));
  EXPECT_EQ(first->Columns()->Items(0)->Width(), 321);
  TTestShellList* second = Make();
  EXPECT_EQ(second->Columns()->Items(0)->Width(), 321) << "one memory for every list";
  EXPECT_EQ(second->Columns()->Items(2)->Width(), 77);
}

}  // namespace

namespace {

TEST_F(ShellList, RenamingTheTreesSelectedFolderMovesTheLinkedListWithIt) {
  auto* tree = new TRzCustomShellTree(Form);
  tree->BaseFolder()->SetPathName(Path("base"));
  tree->SetParent(Host);
  tree->SetBounds(0, 0, 150, 250);
  TTestShellList* list = Make();
  tree->SetShellList(list);
  tree->SetSelectedPathName(Path("base/sub"));
  ASSERT_EQ(Names(list), u"deeper");
  tree->SetFocus();
  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(tree->IsEditing());
  auto* editor = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
  ASSERT_NE(editor, nullptr);
  editor->SetText(u"moved");
  TTestDriver::Key(VK_RETURN);
  ASSERT_TRUE(fs::is_directory(FFolder.Path() / "base/moved"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base/moved"));
  list->FillItems();
  EXPECT_EQ(Names(list), u"deeper") << "a refresh lists the renamed folder";
}

TEST_F(ShellList, ALinkedTreeAndListFollowEachOtherAndArrowKeysSettleFirst) {
  TTestClock clock;
  auto* tree = new TRzCustomShellTree(Form);
  tree->BaseFolder()->SetPathName(Path("base"));
  tree->SetParent(Host);
  tree->SetBounds(0, 0, 150, 250);
  TTestShellList* list = Make();
  Integer fills = 0;
  list->OnFillStart = [&](TObject*) { ++fills; };
  tree->SetShellList(list);
  EXPECT_EQ(list->ShellTree(), tree);
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  // Opening a folder in the list moves the tree there; going up moves it back.
  list->OpenItem(Item(list, u"sub"));
  EXPECT_EQ(tree->SelectedPathName(), Path("base/sub"));
  EXPECT_EQ(Names(list), u"deeper");
  list->GoUp(1);
  EXPECT_EQ(tree->SelectedPathName(), Path("base"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  // Selecting in the tree by program shows the folder at once.
  tree->SetSelectedPathName(Path("base/sub"));
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));
  tree->SetSelectedPathName(Path("base"));
  // Arrow keys through the tree: the list lists once, after the keys rest.
  tree->SetFocus();
  fills = 0;
  TTestDriver::Key(VK_DOWN);
  TTestDriver::Key(VK_DOWN);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(fills, 0);
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  clock.Advance(500);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(list->Folder()->PathName(), tree->SelectedPathName());
  EXPECT_NE(list->Folder()->PathName(), Path("base"));
  // Either may go first; the other forgets the link.
  delete tree;
  EXPECT_EQ(list->ShellTree(), nullptr);
  list->GoUp(1);
  EXPECT_EQ(list->Folder()->PathName(), Path("base"));
  // A tree without its window yet has no selection: the list starts at the tree's folder.
  auto* early = new TRzCustomShellTree(Form);
  early->BaseFolder()->SetPathName(Path("base/sub"));
  early->SetShellList(list);
  EXPECT_EQ(list->Folder()->PathName(), Path("base/sub"));
  delete early;
}

}  // namespace

// A linked tree decides the list's folder, so only a list on its own keeps one in its form file.
// The list's refresh shows a box when its folder cannot be read, and the box's modal loop runs the
// list's watch, the linked tree's refresh and the mount notices. No other refresh starts inside
// it, and the rows are read after it: the list ends showing what is on the disk, whether the
// folder became readable again with a file fewer or went altogether.
TEST_F(ShellList, ARefreshDueWhileItsOwnBoxIsUpWaitsAndTheListEndsShowingTheDisk) {
  TTestClock clock;
  const TUnprivileged nobody({FFolder.Path()});  // root reads any folder
  ASSERT_EQ(nobody.WhyNot(), "");
  const fs::path x = FFolder.Path() / "base/X";
  const struct {
    const char* Name;
    bool FolderGoes;  // else one of its files goes
    bool MountGone;   // the refresh comes with a mount gone, else with the watches' notices
  } cases[] = {{"the folder goes, the watch", true, false},
               {"the folder goes, a mount gone", true, true},
               {"a file goes, the watch", false, false},
               {"a file goes, a mount gone", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::create_directories(x);
    for (int i = 0; i < 40; ++i) Write("base/X/f" + std::to_string(i) + ".txt", "x");
    TTestShellList* list = Make();
    TRzCustomShellTree* tree = LinkTree(list);
    TTreeNode* folder = ChildNode(tree->Items()->GetFirstNode(), u"X");
    ASSERT_NE(folder, nullptr);
    const TRect r = folder->DisplayRect(true);
    TTestDriver::Click(tree, r.Left + 2, r.Top + 2);
    ASSERT_EQ(list->Items()->Count(), 40);
    TInsideNextBox inside([&] {
      chmod(x.c_str(), 0777);
      if (c.FolderGoes) fs::remove_all(x);
      else fs::remove(x / "f0.txt");
      if (c.MountGone) {
        SendMessage(DeviceChangeHandler()->Window(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
      } else {
        EXPECT_TRUE(ServeUntil([&] { return TimerOf(list)->Enabled() && (!c.FolderGoes || TimerOf(tree)->Enabled()); }))
            << "the watches saw nothing";
        clock.Advance(5000);
        TTestDriver::ProcessMessages();
      }
    });
    // Another program adds a file and takes the folder's permissions away: the list's refresh
    // cannot read it.
    Write("base/X/new1", "");
    ASSERT_EQ(chmod(x.c_str(), 0), 0);
    ASSERT_TRUE(ServeUntil([&] {
      clock.Advance(500);
      return inside.Ran();
    })) << "no box came up";
    EXPECT_NE(ShownMessageBoxes().back().Text.find(u"Cannot show what is in \"X\""), String::npos)
        << UTF8Encode(ShownMessageBoxes().back().Text);
    if (c.FolderGoes) {
      EXPECT_TRUE(ServeUntil([&] {
        clock.Advance(500);
        return list->Folder()->PathName() == Path("base") && Item(list, u"a.txt") != nullptr && Item(list, u"X") == nullptr;
      })) << UTF8Encode(list->Folder()->PathName() + u": " + Names(list));
      EXPECT_EQ(tree->SelectedPathName(), Path("base"));
    } else {
      EXPECT_TRUE(ServeUntil([&] {
        clock.Advance(500);
        return list->Items()->Count() == 40 && Item(list, u"new1") != nullptr && Item(list, u"f0.txt") == nullptr;
      })) << UTF8Encode(Names(list));
      EXPECT_EQ(list->Folder()->PathName(), Path("base/X"));
    }
    delete tree;
    delete list;
    fs::remove_all(x);
  }
}

// A change made while a shell menu is up, the tree's or the list's, shows once the menu goes,
// even dismissed: its notice is held back, not dropped.
TEST_F(ShellList, AChangeMadeWhileAMenuIsUpShowsOnceTheMenuIsDismissed) {
  TTestClock clock;
  TTestShellList* list = Make();
  TRzCustomShellTree* tree = LinkTree(list);
  TTreeNode* root = tree->Items()->GetFirstNode();
  auto shownInTree = [&] { return ChildNode(root, u"doomed") != nullptr; };
  auto settles = [&](const std::function<bool()>& Done) {
    return ServeUntil([&] {
      clock.Advance(500);
      return Done();
    });
  };
  for (const bool inTree : {true, false}) {
    SCOPED_TRACE(inTree ? "the tree's menu" : "the list's menu");
    TControl* control = inTree ? static_cast<TControl*>(tree) : list;
    fs::create_directory(FFolder.Path() / "base/doomed");
    ASSERT_TRUE(settles([&] { return inTree ? shownInTree() : Item(list, u"doomed") != nullptr; }));
    const TRect r = inTree ? root->GetFirstChild()->DisplayRect(true) : Item(list, u"a.txt")->DisplayRect(drLabel);
    TTestDriver::MouseDown(control, r.Left + 3, r.Top + 3, mbRight);
    TTestDriver::Schedule([&] {  // in the menu's loop
      fs::remove_all(FFolder.Path() / "base/doomed");
      EXPECT_TRUE(ServeUntil([&] { return TimerOf(control)->Enabled(); })) << "the notice was dropped";
      TTestDriver::Key(VK_ESCAPE);
    });
    TTestDriver::MouseUp(control, r.Left + 3, r.Top + 3, mbRight);
    EXPECT_TRUE(settles([&] { return inTree ? !shownInTree() : Item(list, u"doomed") == nullptr; }));
  }
  delete tree;
}

TEST_F(ShellList, OnlyAListOnItsOwnStoresItsFolder) {
  auto* list = new TRzShellList(Form);
  list->SetParent(Host);
  list->Folder()->SetPathName(Path("base"));
  EXPECT_NE(ComponentToText(list).find(u"Folder"), String::npos);
  auto* tree = new TRzCustomShellTree(Form);
  tree->SetParent(Host);
  tree->SetShellList(list);
  EXPECT_EQ(ComponentToText(list).find(u"Folder"), String::npos);
}
