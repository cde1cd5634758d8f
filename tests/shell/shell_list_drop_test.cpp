// The shell list as a drop target, driven by real mouse drags over fixture folders and checked on
// disk: a file dropped on a folder item goes into it by the keys held, a right-button drop asks by
// a menu whether to move, copy or link, own files dropped on empty space may be copied or linked
// with the right button and are refused with the left, files from another list land
// in the folder shown, the item that takes a drop is highlighted, and a drag near an edge scrolls.
// No drop, paste, trash or rename replaces an item that holds its target's name.

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/controls/DialogScript.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/MenuWindow.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellList.h"
#include "shell/RzShellUtils.h"
#include "tests/platform/Unprivileged.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"

// The race between looking at a target name and moving onto it, made certain: the first rename
// (of either call) aimed at TakenAt writes Taker there just before the move runs.
namespace {

struct TNameTaker {
  std::string TakenAt, Taker;
};
TNameTaker gTaker;

void TakeIfAimedAt(const char* To) {
  if (gTaker.TakenAt.empty() || To == nullptr || gTaker.TakenAt != To) return;
  std::ofstream(std::exchange(gTaker.TakenAt, {})) << gTaker.Taker;
}

template <typename TCall>
TCall Real(const char* Name) {
  return reinterpret_cast<TCall>(dlsym(RTLD_NEXT, Name));
}

}  // namespace

extern "C" int rename(const char* From, const char* To) noexcept {
  TakeIfAimedAt(To);
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  return real(From, To);
}

extern "C" int renameat2(int FromFolder, const char* From, int ToFolder, const char* To, unsigned Flags) noexcept {
  TakeIfAimedAt(To);
  static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return real(FromFolder, From, ToFolder, To, Flags);
}

namespace {

namespace fs = std::filesystem;

class ShellListDrop : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
    FBlocks = ShellAllocatedBlocks();
    FObjects = ShellObjectsAlive();
    fs::create_directories(FFolder.Path() / "base/sub");
    Write("base/a.txt", "aaaa");
    Write("base/b.txt", "b");
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    EXPECT_EQ(ShellAllocatedBlocks(), FBlocks) << "a list from the task allocator was not freed";
    EXPECT_EQ(ShellObjectsAlive(), FObjects) << "a folder or enumerator reference was not released";
  }
  void Write(const std::string& Relative, const std::string& Text) { std::ofstream(FFolder.Path() / Relative) << Text; }
  bool Exists(const std::string& Relative) const { return fs::exists(FFolder.Path() / Relative); }
  TRzCustomShellList* Make(const std::string& Folder, TRect Bounds) {
    auto* list = new TRzCustomShellList(Form);
    list->SetViewStyle(vsReport);
    list->SetParent(Host);
    list->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    list->Folder()->SetPathName(FFolder.Name(Folder));
    return list;
  }
  static TListItem* Item(TCustomListView* List, const String& Name) {
    for (Integer i = 0; i < List->Items()->Count(); ++i)
      if (auto* data = static_cast<TRzCustomShellList*>(List)->GetDataFromItem(List->Items()->Item(i));
          data != nullptr && data->DisplayName() == Name)
        return List->Items()->Item(i);
    return nullptr;
  }
  static TPoint LabelOf(TListItem* Item) {
    const TRect r = Item->DisplayRect(drLabel);
    return TPoint(r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  static TPoint EmptySpace(TControl* List) { return TPoint(List->ClientWidth() / 2, List->ClientHeight() - 8); }

  // Drags the item named From in Source to To on Target with Button and Shift held, and drops it
  // there; InMenu runs in the menu a right-button drop brings. The item Target highlights just
  // before the drop is reported.
  TListItem* DragAndDrop(TRzCustomShellList* Source, const String& From, TControl* Target, TPoint To,
                         TMouseButton Button = mbLeft, TShiftState Shift = {}, std::function<void()> InMenu = {}) {
    TListItem* item = Item(Source, From);
    EXPECT_NE(item, nullptr) << UTF8Encode(From);
    if (item == nullptr) return nullptr;
    Source->SetSelected(item);
    const TPoint start = LabelOf(item);
    const TShiftState held = Shift + TShiftState{Button == mbLeft ? ssLeft : ssRight};
    TListItem* highlighted = nullptr;
    auto* list = dynamic_cast<TCustomListView*>(Target);
    TTestDriver::MouseDown(Source, start.X, start.Y, Button);
    TTestDriver::Schedule([&] {
      TTestDriver::MouseMove(Target, To.X, To.Y, held);
      TTestDriver::MouseMove(Target, To.X + 1, To.Y, held);
      if (list != nullptr) highlighted = list->DropTarget();
      if (InMenu) TTestDriver::Schedule(InMenu);
      TTestDriver::MouseUp(Target, To.X + 1, To.Y, Button, Shift);
    });
    TTestDriver::MouseMove(Source, start.X + 12, start.Y + 6, held);
    TTestDriver::ProcessMessages();
    return highlighted;
  }

  // The entries of the menu on the screen, separators included.
  static Integer MenuEntries() {
    Integer count = 0;
    while (TrackedMenuItemRect(0, count) != TRect()) ++count;
    return count;
  }
  // Picks the entry of the open menu that a letter marks.
  static std::function<void()> Pick(Char Hotkey) {
    return [Hotkey] { TTestDriver::TypeText(String(1, Hotkey)); };
  }

  TTempFolder FFolder{"shell-list-drop"};

private:
  Integer FBlocks = 0, FObjects = 0;
};

TEST_F(ShellListDrop, AFileDroppedOnAFolderItemGoesIntoItByTheKeysHeld) {
  struct Case {
    const char* Name;
    TShiftState Shift;
    bool Moved;
    TMouseButton Button;
  };
  // The right button's press brings no item menu (the context menus are on) before its drag, and
  // its drop asks (here for a move).
  for (const Case& c : {Case{"no key moves", {}, true, mbLeft}, Case{"Ctrl copies", {ssCtrl}, false, mbLeft},
                        Case{"the right button, Move here", {}, true, mbRight}}) {
    SCOPED_TRACE(c.Name);
    Write("base/a.txt", "aaaa");
    fs::remove(FFolder.Path() / "base/sub/a.txt");
    TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
    TListItem* sub = Item(list, u"sub");
    TListItem* highlighted = DragAndDrop(list, u"a.txt", list, LabelOf(sub), c.Button, c.Shift,
                                         c.Button == mbRight ? Pick(u'm') : std::function<void()>());
    EXPECT_EQ(highlighted, sub) << "the folder that takes the drop shows it";
    EXPECT_EQ(list->DropTarget(), nullptr) << "no highlight left";
    EXPECT_TRUE(Exists("base/sub/a.txt"));
    EXPECT_EQ(Exists("base/a.txt"), !c.Moved);
    EXPECT_EQ(Item(list, u"a.txt") != nullptr, !c.Moved) << "the list follows the drop";
    delete list;
  }
}

TEST_F(ShellListDrop, OwnFilesOnEmptySpaceAreCopiedWithTheRightButtonAndRefusedWithTheLeft) {
  TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
  EXPECT_EQ(DragAndDrop(list, u"a.txt", list, EmptySpace(list)), nullptr);
  EXPECT_TRUE(Exists("base/a.txt"));
  EXPECT_EQ(list->Items()->Count(), 3) << "nothing happened";
  // The right button never moves a file onto itself: its menu offers a copy beside it or a link,
  // not a move (copy, link, a separator and Cancel).
  Integer entries = 0;
  EXPECT_EQ(DragAndDrop(list, u"a.txt", list, EmptySpace(list), mbRight, {}, [&] {
              entries = MenuEntries();
              Pick(u'c')();
            }),
            nullptr);
  EXPECT_EQ(entries, 4);
  EXPECT_TRUE(Exists("base/a.txt"));
  EXPECT_TRUE(Exists("base/a (2).txt"));
  EXPECT_NE(Item(list, u"a (2).txt"), nullptr);
  // A file dropped on itself is no drop.
  EXPECT_EQ(DragAndDrop(list, u"b.txt", list, LabelOf(Item(list, u"b.txt"))), nullptr);
  EXPECT_TRUE(Exists("base/b.txt"));
}

TEST_F(ShellListDrop, ARightButtonDropOnAFolderDoesWhatItsMenuPicks) {
  struct Case {
    const char* Name;
    std::function<void()> InMenu;
    bool Moved, Copied, Linked;
  };
  auto clickCancel = [] {
    // Move, copy, link, a separator, then Cancel.
    const TRect cancel = TrackedMenuItemRect(0, 4);
    TTestDriver::Click(TrackedMenuWindow(0), (cancel.Left + cancel.Right) / 2, (cancel.Top + cancel.Bottom) / 2);
  };
  for (const Case& c : {Case{"Move here", Pick(u'm'), true, false, false}, Case{"Copy here", Pick(u'c'), false, true, false},
                        Case{"Create link here", Pick(u'l'), false, false, true},
                        Case{"Cancel", clickCancel, false, false, false},
                        Case{"Escape", [] { TTestDriver::Key(VK_ESCAPE); }, false, false, false}}) {
    SCOPED_TRACE(c.Name);
    Write("base/a.txt", "aaaa");
    fs::remove(FFolder.Path() / "base/sub/a.txt");
    TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
    Integer entries = 0;
    DragAndDrop(list, u"a.txt", list, LabelOf(Item(list, u"sub")), mbRight, {}, [&] {
      entries = MenuEntries();
      c.InMenu();
    });
    EXPECT_EQ(entries, 5) << "move, copy, link, a separator and Cancel";
    const fs::path dropped = FFolder.Path() / "base/sub/a.txt";
    EXPECT_EQ(Exists("base/a.txt"), !c.Moved);
    EXPECT_EQ(fs::exists(fs::symlink_status(dropped)), c.Moved || c.Copied || c.Linked);
    EXPECT_EQ(fs::is_symlink(dropped), c.Linked);
    if (c.Linked) {
      EXPECT_EQ(fs::read_symlink(dropped), FFolder.Path() / "base/a.txt");
    }
    if (c.Moved || c.Copied) {
      EXPECT_EQ(fs::file_size(dropped), 4u);
    }
    EXPECT_EQ(Item(list, u"a.txt") != nullptr, !c.Moved) << "the list follows the drop";
    EXPECT_FALSE(MenuTracking());
    delete list;
  }
}

TEST_F(ShellListDrop, FilesFromAnotherListOnEmptySpaceMoveIntoTheFolderShown) {
  Write("base/sub/s.txt", "s");
  TRzCustomShellList* from = Make("base/sub", TRect(0, 0, 185, 270));
  TRzCustomShellList* to = Make("base", TRect(190, 0, 380, 270));
  EXPECT_EQ(DragAndDrop(from, u"s.txt", to, EmptySpace(to)), nullptr) << "the folder shown takes it, no item";
  EXPECT_TRUE(Exists("base/s.txt"));
  EXPECT_FALSE(Exists("base/sub/s.txt"));
  EXPECT_NE(Item(to, u"s.txt"), nullptr);
  EXPECT_EQ(Item(from, u"s.txt"), nullptr) << "the source refreshed after the drop";
  // Without drops allowed the same drag changes nothing.
  TRzShellListOptions options = kDefaultShellListOptions;
  options.Exclude(sloOleDrop);
  from->SetOptions(options);
  DragAndDrop(to, u"s.txt", from, EmptySpace(from));
  EXPECT_TRUE(Exists("base/s.txt"));
}

TEST_F(ShellListDrop, ADragNearAnEdgeScrollsALineAtMostEveryTenthOfASecond) {
  for (int i = 0; i < 40; ++i) Write("base/f" + std::to_string(100 + i) + ".txt", "f");
  TTestClock clock;
  TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
  auto top = [&] { return list->TopItem() != nullptr ? list->TopItem()->Index() : -1; };
  ASSERT_EQ(top(), 0);
  const TPoint start = LabelOf(Item(list, u"a.txt"));
  const TPoint middle(list->ClientWidth() / 2, list->ClientHeight() / 2);
  const TPoint bottom(list->ClientWidth() / 2, list->ClientHeight() - 5);
  std::vector<Integer> tops;
  list->SetSelected(Item(list, u"a.txt"));
  TTestDriver::MouseDown(list, start.X, start.Y);
  TTestDriver::Schedule([&] {
    auto restAt = [&](TPoint At, Integer Milliseconds) {
      TTestDriver::MouseMove(list, At.X, At.Y, {ssLeft});
      clock.Advance(Milliseconds);
      TTestDriver::ProcessMessages();
      tops.push_back(top());
    };
    restAt(middle, 300);
    restAt(bottom, 60);
    restAt(bottom, 60);
    restAt(bottom, 60);
    restAt(middle, 300);
    TTestDriver::Key(VK_ESCAPE);
  });
  TTestDriver::MouseMove(list, start.X + 12, start.Y + 6, {ssLeft});
  TTestDriver::MouseUp(list, start.X + 12, start.Y + 6);
  EXPECT_EQ(tops, (std::vector<Integer>{0, 0, 1, 1, 1})) << "a line once 100 ms passed, none in the middle";
  EXPECT_TRUE(Exists("base/a.txt")) << "cancelled";
}

// An action on several items that fails for some does the rest and names each failed item once,
// with why, in one box: a paste onto taken names and into the folder itself, a delete of a folder
// that may not leave its place and of a name as long as the system allows, a drop the folder may
// not take.
TEST_F(ShellListDrop, AFailureNamesEachItemNotDoneOnceAndTheRestAreDone) {
  TFixtureHome home;  // deleted items go to this trash
  Write("base/sub/a.txt", "taken");
  const std::string longName = std::string(251, 'n') + ".txt";
  Write("base/sub/" + longName, "long");
  TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
  list->SetMultiSelect(true);
  auto boxAfter = [&](const std::function<void()>& Action) {
    const std::size_t before = ShownMessageBoxes().size();
    Action();
    TTestDriver::ProcessMessages();
    EXPECT_EQ(ShownMessageBoxes().size(), before + 1) << "not one box";
    return ShownMessageBoxes().size() > before ? UTF8Encode(ShownMessageBoxes().back().Text) : std::string();
  };
  auto count = [](const std::string& Text, const std::string& Part) {
    std::size_t n = 0;
    for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
    return n;
  };

  // All three copied, then pasted into sub: a.txt is there already, sub is the folder itself.
  std::string said = boxAfter([&] {
    list->SetFocus();
    TTestDriver::Key('A', {ssCtrl});
    TTestDriver::Key('C', {ssCtrl});
    list->Folder()->SetPathName(FFolder.Name("base/sub"));
    TTestDriver::Key('V', {ssCtrl});
  });
  EXPECT_NE(said.find("Cannot paste 2 of the 3 items into \"sub\""), std::string::npos) << said;
  EXPECT_EQ(count(said, "\"a.txt\": An item named \"a.txt\" is already in the folder."), 1u) << said;
  EXPECT_EQ(count(said, "\"sub\": The folder \"sub\" cannot be pasted into itself"), 1u) << said;
  EXPECT_EQ(said.find("b.txt"), std::string::npos) << said;
  EXPECT_EQ(FFolder.Bytes("base/sub/b.txt"), "b") << "the rest was pasted";
  EXPECT_EQ(FFolder.Bytes("base/sub/a.txt"), "taken");

  // A name of 255 bytes goes to the trash under a shorter one; its record keeps where it was.
  list->SetFocus();
  TTestDriver::Key('A', {ssCtrl});
  TTestDriver::Key(VK_DELETE);
  EXPECT_EQ(list->Items()->Count(), 0) << "everything went to the trash";
  const fs::path trash = fs::path(home.Path()) / ".local/share/Trash";
  auto read = [](const fs::path& File) {
    std::ostringstream text;
    text << std::ifstream(File).rdbuf();
    return text.str();
  };
  std::string record;
  for (const auto& entry : fs::directory_iterator(trash / "info"))
    if (read(entry.path()).find("/base/sub/" + longName + "\n") != std::string::npos) record = entry.path().filename().string();
  ASSERT_FALSE(record.empty()) << "no record of the long name";
  EXPECT_EQ(read(trash / "files" / record.substr(0, record.size() - std::string(".trashinfo").size())), "long");

  // Permissions bind root only while it acts as an ordinary user, who owns the folders and the
  // trash: a folder without write permission may not leave its place, nor take a file in.
  fs::create_directories(FFolder.Path() / "base/locked");
  fs::create_directories(FFolder.Path() / "base/ro");
  TUnprivileged user({FFolder.Path(), home.Path()});
  if (!user.WhyNot().empty()) GTEST_SKIP() << "permissions do not bind root, and " << user.WhyNot();
  fs::permissions(FFolder.Path() / "base/locked", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(FFolder.Path() / "base/ro", fs::perms::owner_read | fs::perms::owner_exec);
  list->Folder()->SetPathName(FFolder.Name("base"));
  said = boxAfter([&] { DragAndDrop(list, u"a.txt", list, LabelOf(Item(list, u"ro"))); });
  EXPECT_NE(said.find("Cannot move \"a.txt\" into \"ro\".\n\nPermission denied"), std::string::npos) << said;
  EXPECT_TRUE(Exists("base/a.txt"));

  said = boxAfter([&] {
    list->SetFocus();
    TTestDriver::Key('A', {ssCtrl});
    TTestDriver::Key(VK_DELETE);
  });
  EXPECT_NE(said.find("Cannot move to the trash 2 of the 5 items."), std::string::npos) << said;
  EXPECT_EQ(count(said, "\"locked\": Permission denied"), 1u) << said;
  EXPECT_EQ(count(said, "\"ro\": Permission denied"), 1u) << said;
  EXPECT_EQ(said.find("a.txt"), std::string::npos) << said;
  for (const char* gone : {"base/a.txt", "base/b.txt", "base/sub"}) EXPECT_FALSE(Exists(gone)) << gone;
  fs::permissions(FFolder.Path() / "base/locked", fs::perms::owner_all);
  fs::permissions(FFolder.Path() / "base/ro", fs::perms::owner_all);
}

// No move or rename the user did not ask to overwrite replaces an item that holds the target's
// name, even one that appears while it runs: the trash passes over a name an orphan file holds in
// it, a paste is refused naming the name, a drop takes the next free name, and the menu's Rename
// refuses a name in use. The item that held the name keeps its bytes.
TEST_F(ShellListDrop, NoMoveReplacesAnItemThatHoldsItsName) {
  TFixtureHome home;
  const fs::path trash = fs::path(home.Path()) / ".local/share/Trash";
  fs::create_directories(trash / "files");
  TRzCustomShellList* list = Make("base", TRect(10, 10, 370, 260));
  auto renameByMenu = [&](const std::string& Name, const String& NewName) {
    PItemIDList pidl = nullptr, parent = nullptr, last = nullptr;
    ASSERT_EQ(PathToPidl(FFolder.Name("base/" + Name), pidl), S_OK);
    IShellFolder_NRC* folder = nullptr;
    ASSERT_EQ(GetParentFolderOfPidl(pidl, folder, parent, last), S_OK);
    IContextMenu_NRC* menu = nullptr;
    HMENU popup = nullptr;
    PCItemIDList items[] = {last};
    ASSERT_GE(BuildItemContextMenu(Form->Handle(), folder, 1, items, 0x14, 1000, menu, popup), 0);
    QueueDialogStep([&](TForm*) {
      TTestDriver::TypeText(NewName);
      TTestDriver::Key(VK_RETURN);
    });
    InvokeContextCommand(Form->Handle(), menu, reinterpret_cast<const char*>(NativeUInt{18}));  // Rename
    DestroyMenu(popup);
    menu->_Release();
    folder->_Release();
    for (PItemIDList p : {pidl, parent, last}) ShellMemFree(p);
  };
  // Cuts a.txt of From with the keys and pastes it into base/sub.
  auto cutAndPaste = [&](const String& From) {
    list->Folder()->SetPathName(From);
    list->SetSelected(Item(list, u"a.txt"));
    list->SetFocus();
    TTestDriver::Key('X', {ssCtrl});
    list->Folder()->SetPathName(FFolder.Name("base/sub"));
    TTestDriver::Key('V', {ssCtrl});
  };
  struct Case {
    const char* Name;
    std::string TakenAt;  // made to appear just before the move onto it, when not empty
    std::function<void()> Act;
    const char* Said;     // in the box, or nullptr for none
    std::vector<std::pair<std::string, std::string>> Files;  // path below the fixture (or whole), bytes
  };
  std::vector<Case> cases = {
      {"the trash passes over a name an orphan holds", "",
       [&] {
         std::ofstream(trash / "files/a.txt") << "orphan";
         list->SetSelected(Item(list, u"a.txt"));
         list->SetFocus();
         TTestDriver::Key(VK_DELETE);
       },
       nullptr, {{"trash/a.txt", "orphan"}, {"trash/a.2.txt", "aaaa"}}},
      {"a paste onto a name that appears is refused", "base/sub/a.txt",
       [&] { cutAndPaste(FFolder.Name("base")); },
       "Cannot paste \"a.txt\" into \"sub\".\n\nAn item named \"a.txt\" is already in the folder.",
       {{"base/sub/a.txt", "taker"}, {"base/a.txt", "aaaa"}}},
      {"a drop onto a name that appears takes the next", "base/sub/a.txt",
       [&] { DragAndDrop(list, u"a.txt", list, LabelOf(Item(list, u"sub"))); }, nullptr,
       {{"base/sub/a.txt", "taker"}, {"base/sub/a (2).txt", "aaaa"}}},
      {"the menu's Rename onto a name in use is refused", "", [&] { renameByMenu("b.txt", u"a.txt"); },
       "Cannot rename \"b.txt\" to \"a.txt\".\n\nAn item of that name is already in the folder.",
       {{"base/a.txt", "aaaa"}, {"base/b.txt", "b"}}},
  };
  // A cut item on another file system is copied beside its target, then placed: that placing
  // refuses a name taken meanwhile too, and leaves the item where it was.
  std::string otherFileSystem = "/dev/shm/shell-list-drop-XXXXXX";
  struct stat shm {}, fixture {};
  if (mkdtemp(otherFileSystem.data()) != nullptr && stat(otherFileSystem.c_str(), &shm) == 0 &&
      stat(FFolder.Path().c_str(), &fixture) == 0 && shm.st_dev != fixture.st_dev) {
    std::ofstream(otherFileSystem + "/a.txt") << "far";
    cases.push_back({"a paste from another file system onto a name that appears is refused", "base/sub/a.txt",
                     [&] { cutAndPaste(UTF8ToString(otherFileSystem)); },
                     "An item named \"a.txt\" is already in the folder.",
                     {{"base/sub/a.txt", "taker"}, {otherFileSystem + "/a.txt", "far"}}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(FFolder.Path() / "base");
    fs::create_directories(FFolder.Path() / "base/sub");
    Write("base/a.txt", "aaaa");
    Write("base/b.txt", "b");
    list->Folder()->SetPathName(FFolder.Name("base"));
    list->RefreshItems();
    gTaker = {c.TakenAt.empty() ? "" : (FFolder.Path() / c.TakenAt).string(), "taker"};
    const std::size_t boxes = ShownMessageBoxes().size();
    c.Act();
    TTestDriver::ProcessMessages();
    EXPECT_TRUE(gTaker.TakenAt.empty()) << "the move never aimed at the name taken";
    const std::string said = ShownMessageBoxes().size() > boxes ? UTF8Encode(ShownMessageBoxes().back().Text) : "";
    EXPECT_EQ(ShownMessageBoxes().size(), boxes + (c.Said != nullptr ? 1 : 0)) << said;
    if (c.Said != nullptr) {
      EXPECT_NE(said.find(c.Said), std::string::npos) << said;
    }
    for (const auto& [file, bytes] : c.Files) {
      const fs::path path = file.starts_with("trash/") ? trash / "files" / file.substr(6) : FFolder.Path() / file;
      EXPECT_EQ(FFolder.Bytes(path.string()), bytes) << file;
    }
    for (const auto& entry : fs::directory_iterator(FFolder.Path() / "base/sub"))
      EXPECT_NE(entry.path().filename().string().substr(0, 1), ".") << "left behind: " << entry.path();
  }
  fs::remove_all(otherFileSystem);
  // The item trashed under a free name says in its record where it came from.
  std::ostringstream record;
  record << std::ifstream(trash / "info/a.2.txt.trashinfo").rdbuf();
  EXPECT_NE(record.str().find("\nPath=" + (FFolder.Path() / "base/a.txt").string() + "\n"), std::string::npos)
      << record.str();
}

}  // namespace
