// The routines the shell tree and list share, on a fixture HOME: item texts, new folders, and
// context-menu commands with the trash read back by trash-cli.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/Dialogs.h"
#include "platform/shellns/ShellTestSupport.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FormatSettings.h"
#include "shell/RzShellCtrls.h"

namespace {

namespace fs = std::filesystem;

// Exercises item texts, folder creation and context menu commands on real files, then reads the
// outcome back from the file system, the clipboard and the recorded message boxes. A test usually
// makes a file, turns its path into an item list with Pidl, and either asks for texts directly or
// lets Invoke build a menu and run one command. Item lists belong to whoever received them and go
// back through ShellMemFree, interfaces through _Release. The base class is set up first and torn
// down last, so a new test must release what it obtains before it returns.
class ShellCtrls : public TShellLeakCheck {
protected:
  void SetUp() override {
    TShellLeakCheck::SetUp();
    // Tests here expect exactly one box or none, so boxes left from an earlier test would spoil
    // their counts.
    ResetMessageBoxScript();
  }
  void TearDown() override {
    ResetMessageBoxScript();
    TShellLeakCheck::TearDown();
  }
  std::string Make(const std::string& Name, std::size_t Bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file has its full
    // size on disk before the path is returned.
    std::ofstream(FHome.Path() + "/" + Name) << std::string(Bytes, 'x');
    return FHome.Path() + "/" + Name;
  }
  // The caller frees the result. A path that cannot be converted records a failure but does not
  // stop the test.
  PItemIDList Pidl(const std::string& Path) {
    PItemIDList pidl = nullptr;
    EXPECT_EQ(PathToPidl(UTF8ToString(Path), pidl), S_OK) << Path;
    return pidl;
  }
  // The context menu of one item of the fixture HOME and the invocation of a command on it.
  HRESULT Invoke(const std::string& Path, const char* Command) {
    IShellFolder_NRC* folder = nullptr;
    PItemIDList parent = nullptr, last = nullptr;
    PItemIDList pidl = Pidl(Path);
    // Splits the absolute list into the folder that holds the item and the item's own last part,
    // which is what the folder's menu is asked about.
    EXPECT_EQ(GetParentFolderOfPidl(pidl, folder, parent, last), S_OK);
    IContextMenu_NRC* menu = nullptr;
    HMENU popup = nullptr;
    PCItemIDList items[] = {last};
    EXPECT_GE(BuildItemContextMenu(nullptr, folder, 1, items, 0x14, 1000, menu, popup), 0);
    // Command is either a verb or a small number cast to a pointer, which stands for a command
    // offset. The result is kept until everything is released, so a refused command leaks nothing
    // either.
    HRESULT result = InvokeContextCommand(nullptr, menu, Command);
    DestroyMenu(popup);
    menu->_Release();
    folder->_Release();
    ShellMemFree(parent);
    ShellMemFree(last);
    ShellMemFree(pidl);
    return result;
  }
  // The Size detail column the item's folder gives.
  String SizeColumn(PCItemIDList Pidl) {
    IShellFolder_NRC* folder = nullptr;
    PItemIDList parent = nullptr, last = nullptr;
    EXPECT_EQ(GetParentFolderOfPidl(Pidl, folder, parent, last), S_OK);
    void* details = nullptr;
    // Stays as the answer when the folder offers no details or the column fails, so the comparison
    // in the test shows the reason instead of an empty text.
    String text = u"<no details>";
    if (Succeeded(folder->QueryInterface(IShellDetails::IID, &details))) {
      SHELLDETAILS column;
      if (Succeeded(static_cast<IShellDetails*>(details)->GetDetailsOf(last, 1, &column))) {
        // The text is taken before the STRRET is freed and while the item list is alive, since a
        // STRRET may own its string or point into the list.
        text = StrRetToString(last, column.str);
        FreeStrRet(column.str);
      }
      static_cast<IShellDetails*>(details)->_Release();
    }
    folder->_Release();
    ShellMemFree(parent);
    ShellMemFree(last);
    return text;
  }
  TFixtureHome FHome;
};

TEST_F(ShellCtrls, ItemTextsRoundSizesUpToKilobytesWithTheLocalDate) {
  String sep(1, FormatSettings.ThousandSeparator);
  // Sizes are divided by 1024 and rounded up: 1025 bytes is just over 1 and gives 2KB, 5000000 is
  // 4882.8 and gives 4883 with the separator after the 4. Zero stays 0KB.
  struct Case {
    std::size_t Bytes;
    String Size;
  } cases[] = {{0, u"0KB"}, {1, u"1KB"}, {1025, u"2KB"}, {5000000, u"4" + sep + u"883KB"}};
  for (const Case& c : cases) {
    std::string path = Make("f" + std::to_string(c.Bytes) + ".txt", c.Bytes);
    // 5 March 2024, 14:07 local time.
    tm when {};
    // Years count from 1900 and months from 0, so 124 and 2 mean March 2024. A tm_isdst of -1 lets
    // mktime work out whether summer time applies.
    when.tm_year = 124, when.tm_mon = 2, when.tm_mday = 5, when.tm_hour = 14, when.tm_min = 7, when.tm_isdst = -1;
    timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    // Set after the file is written, since writing would move the modification time on again. The
    // second entry of times is the modification time.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    PItemIDList pidl = Pidl(path);
    String size, modified, type;
    GetItemTexts(pidl, SFGAO_FILESYSTEM, size, modified, type);
    EXPECT_EQ(size, c.Size) << c.Bytes;
    EXPECT_EQ(SizeColumn(pidl), c.Size) << "the folder's own size column disagrees at " << c.Bytes;
    // The expected text is built with the same format settings, so the check holds under any
    // locale.
    EXPECT_EQ(modified, FormatDateTime(u"ddddd t", EncodeDateTime(2024, 3, 5, 14, 7, 0, 0)));
    EXPECT_EQ(type, u"Plain text document");
    ShellMemFree(pidl);
  }
}

TEST_F(ShellCtrls, ItemTextsOfFoldersDriveRootsAndVirtualItems) {
  FHome.MakeFolder("sub");
  PItemIDList folder = Pidl(FHome.Path() + "/sub"), root = Pidl("/"), computer = nullptr;
  ASSERT_EQ(GetSpecialFolderPidl(nullptr, csidlDrives, computer), S_OK);
  String size, modified, type;
  GetItemTexts(folder, SFGAO_FILESYSTEM | SFGAO_FOLDER, size, modified, type);
  EXPECT_EQ(size, u"");
  EXPECT_NE(modified, u"");
  EXPECT_EQ(type, u"File Folder");
  GetItemTexts(root, SFGAO_FILESYSTEM | SFGAO_FOLDER, size, modified, type);
  // The joined text is empty only if both parts are, so a drive root shows neither size nor date.
  EXPECT_EQ(size + modified, u"");
  GetItemTexts(computer, SFGAO_FOLDER, size, modified, type);
  EXPECT_EQ(type, u"System Folder");
  for (PItemIDList p : {folder, root, computer}) ShellMemFree(p);
}

TEST_F(ShellCtrls, NewFolderNamesMoveOnUntilOneIsFree) {
  String name;
  String home = UTF8ToString(FHome.Path());
  ASSERT_TRUE(CreateNewFolderIn(nullptr, home, name));
  EXPECT_EQ(name, u"New Folder");
  // The trailing slash must lead to the same folder, where the first name is now taken.
  ASSERT_TRUE(CreateNewFolderIn(nullptr, home + u"/", name));
  EXPECT_EQ(name, u"New Folder (2)");
  // With the two folders already created this takes all fifty numbered names, so the next call has
  // to change to the short name.
  for (int i = 3; i <= 50; ++i) FHome.MakeFolder("New Folder (" + std::to_string(i) + ")");
  ASSERT_TRUE(CreateNewFolderIn(nullptr, home, name));
  EXPECT_EQ(name, u"fldr");
  ASSERT_TRUE(CreateNewFolderIn(nullptr, home, name));
  EXPECT_EQ(name, u"fldr2");
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // Now fifty short names are taken as well, and the call gives up with a box about the first name
  // it tried.
  for (int i = 3; i <= 50; ++i) FHome.MakeFolder("fldr" + std::to_string(i));
  EXPECT_FALSE(CreateNewFolderIn(nullptr, home, name));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].Text.find(u"'New Folder'"), String::npos);
}

TEST_F(ShellCtrls, ARealErrorIsReportedOnceAboutTheNameTried) {
  String name;
  // The parent itself does not exist, so creation fails for a reason that no other name would
  // cure.
  EXPECT_FALSE(CreateNewFolderIn(nullptr, UTF8ToString(FHome.Path() + "/missing/deeper"), name));
  // The plain names would fail alike: they are not tried, and no box speaks of a name the user
  // never saw, nor claims the names ran out.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const String text = ShownMessageBoxes()[0].Text;
  EXPECT_NE(text.find(u"'New Folder'"), String::npos) << UTF8Encode(text);
  EXPECT_EQ(text.find(u"exists"), String::npos) << UTF8Encode(text);
}

TEST_F(ShellCtrls, DeleteMovesTheItemToTheTrashThatTrashCliLists) {
  std::string doomed = Make("doomed file.txt", 3);
  ASSERT_EQ(Invoke(doomed, "delete"), S_OK);
  EXPECT_FALSE(fs::exists(doomed));
  std::string listing;
  // Error output is joined to the listing, so a tool that cannot run explains itself in the
  // failure message.
  FILE* pipe = popen("trash-list 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 512> chunk {};
  while (fgets(chunk.data(), chunk.size(), pipe) != nullptr) listing += chunk.data();
  pclose(pipe);
  EXPECT_NE(listing.find(doomed), std::string::npos) << listing;
}

TEST_F(ShellCtrls, VerbsAndOffsetsOfTheContextMenu) {
  std::string file = Make("a.txt", 1);
  FHome.MakeFolder("target");
  // An unknown verb used to run the menu's first command (open); now it runs nothing.
  EXPECT_EQ(Invoke(file, "frobnicate"), E_INVALIDARG);
  // Upper case on purpose: verbs are matched without regard to case.
  EXPECT_EQ(Invoke(file, "COPY"), S_OK);
  EXPECT_EQ(Invoke(FHome.Path() + "/target", "paste"), S_OK);
  EXPECT_TRUE(fs::exists(FHome.Path() + "/target/a.txt"));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Invoke(file, reinterpret_cast<const char*>(NativeUInt{24})), S_OK);  // cut
  // Clears the earlier copy, so the file found after the next paste can only have come from the
  // cut.
  EXPECT_EQ(fs::remove(FHome.Path() + "/target/a.txt"), true);
  EXPECT_EQ(Invoke(FHome.Path() + "/target", "paste"), S_OK);
  EXPECT_TRUE(fs::exists(FHome.Path() + "/target/a.txt"));
  EXPECT_FALSE(fs::exists(file));
}

// The desktop's clipboard as other programs see it, by format name.
std::string OnClipboard(const char* Mime) { return Clipboard()->GetBuffer(RegisterClipboardFormat(UTF8ToString(Mime))); }

void PutOnClipboard(const char* Mime, const std::string& Bytes) {
  Clipboard()->SetBuffer(RegisterClipboardFormat(UTF8ToString(Mime)), Bytes.data(), static_cast<Integer>(Bytes.size()));
}

TEST_F(ShellCtrls, CutAndCopyGoToTheDesktopClipboardAndOtherProgramsFilesPasteHere) {
  // Ours, as a file manager reads them: which it was, and the file's URI.
  const std::string file = Make("two words \xE6\xB5\x8B.txt", 1);
  // The home path goes in unescaped, so the comparison holds only while that path needs no percent
  // encoding.
  const std::string uri = "file://" + FHome.Path() + "/two%20words%20%E6%B5%8B.txt";
  ASSERT_EQ(Invoke(file, "copy"), S_OK);
  EXPECT_EQ(OnClipboard("x-special/gnome-copied-files"), "copy\n" + uri);
  EXPECT_EQ(OnClipboard("text/uri-list"), uri + "\r\n");
  ASSERT_EQ(Invoke(file, "cut"), S_OK);
  EXPECT_EQ(OnClipboard("x-special/gnome-copied-files"), "cut\n" + uri);

  // Another program's: its cut moves the files (a name that is not UTF-8 kept byte for byte) and
  // leaves nothing to paste again; a bare URI list copies.
  FHome.MakeFolder("target");
  // The bytes FF and FE never occur in UTF-8, so a detour through Unicode text would lose this
  // name.
  const std::string odd = Make("bad\xFF\xFE.txt", 2);
  // Held open so that both formats stand together as one clipboard content.
  Clipboard()->Open();
  PutOnClipboard("x-special/gnome-copied-files", "cut\nfile://" + FHome.Path() + "/bad%FF%FE.txt");
  PutOnClipboard("text/uri-list", "file://" + FHome.Path() + "/bad%FF%FE.txt\r\n");
  Clipboard()->Close();
  ASSERT_EQ(Invoke(FHome.Path() + "/target", "paste"), S_OK);
  EXPECT_TRUE(fs::exists(FHome.Path() + "/target/bad\xFF\xFE.txt"));
  EXPECT_FALSE(fs::exists(odd));
  EXPECT_EQ(OnClipboard("text/uri-list"), "");
  EXPECT_EQ(OnClipboard("x-special/gnome-copied-files"), "");

  // Only the URI list is offered, with no word on cut or copy. Its line starting with # is a
  // comment and must not be taken for a file.
  PutOnClipboard("text/uri-list", "# a comment\r\nfile://" + FHome.Path() + "/two%20words%20%E6%B5%8B.txt\r\n");
  FHome.MakeFolder("second");
  ASSERT_EQ(Invoke(FHome.Path() + "/second", "paste"), S_OK);
  EXPECT_TRUE(fs::exists(FHome.Path() + "/second/two words \xE6\xB5\x8B.txt"));
  EXPECT_TRUE(fs::exists(file)) << "a URI list copies";
}

TEST_F(ShellCtrls, RenameIsCommandOffsetEighteen) {
  std::string file = Make("b.txt", 1);
  IShellFolder_NRC* folder = nullptr;
  PItemIDList parent = nullptr, last = nullptr, pidl = Pidl(file);
  ASSERT_EQ(GetParentFolderOfPidl(pidl, folder, parent, last), S_OK);
  IContextMenu_NRC* menu = nullptr;
  HMENU popup = nullptr;
  PCItemIDList items[] = {last};
  ASSERT_GE(BuildItemContextMenu(nullptr, folder, 1, items, 0x14, 1000, menu, popup), 0);
  // Menu ids start at 1000, so offset 18 is id 1018. GetMenuState answers with all bits set for an
  // absent item, so this fails for a missing entry as well as a greyed one.
  EXPECT_EQ(GetMenuState(popup, 1018, MF_BYCOMMAND) & MF_GRAYED, 0u);
  char verb[260] = {};
  // Takes the offset from the first id, not the menu id itself.
  EXPECT_EQ(menu->GetCommandString(18, 0, nullptr, verb, sizeof verb), S_OK);
  EXPECT_STREQ(verb, "rename");
  DestroyMenu(popup);
  menu->_Release();
  folder->_Release();
  for (PItemIDList p : {parent, last, pidl}) ShellMemFree(p);
}

TEST_F(ShellCtrls, ParentFolderOfAOneItemListIsTheDesktop) {
  PItemIDList computer = nullptr;
  ASSERT_EQ(GetSpecialFolderPidl(nullptr, csidlDrives, computer), S_OK);
  IShellFolder_NRC* folder = nullptr;
  // A non-null marker, so the check below proves that the call itself wrote nullptr. It must never
  // reach ShellMemFree.
  PItemIDList parent = reinterpret_cast<PItemIDList>(1), last = nullptr;
  ASSERT_EQ(GetParentFolderOfPidl(computer, folder, parent, last), S_OK);
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(ComparePidlBytes(last, computer), 0);
  STRRET name;
  ASSERT_EQ(folder->GetDisplayNameOf(last, SHGDN_INFOLDER, &name), S_OK);
  EXPECT_EQ(StrRetToString(last, name), u"Computer");
  FreeStrRet(name);
  folder->_Release();
  // The last part is an allocation of its own even though it equals the whole list, so both are
  // freed.
  ShellMemFree(last);
  ShellMemFree(computer);
}

}  // namespace
