// Item-ID lists and paths, names and special folders, through the shell utilities.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/classes/ComObj.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileUtils.h"
#include "platform/shellns/ShellTestSupport.h"
#include "shell/RzShellUtils.h"

namespace {

namespace fs = std::filesystem;

// The tests create real files below FHome and turn their paths into item-ID lists and back. Lists
// returned by PathToPidl, ConcatPidls, GetSpecialFolderPidl and the enumerator belong to the test
// and go back through ShellMemFree, and folders and enumerators are released; the base class looks
// for what was left behind.
class PidlPaths : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
};

TEST_F(PidlPaths, PathRoundTrips) {
  FHome.MakeFolder("dir with spaces/数据");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // its path is looked up.
  std::ofstream(FHome.Path() + "/dir with spaces/数据/ファイル 1.txt") << "x";
  fs::create_symlink(FHome.Path() + "/dir with spaces", FHome.Path() + "/shortcut");
  // "." and ".." are resolved and a closing separator is dropped, but a symbolic link stays in the
  // path as written and is not replaced by its target. The empty row stands for the home folder
  // itself.
  struct Case {
    std::string Written, Expected;
  } cases[] = {
      {"/dir with spaces/数据/ファイル 1.txt", "/dir with spaces/数据/ファイル 1.txt"},
      {"/dir with spaces/./数据/../数据/", "/dir with spaces/数据"},
      {"/shortcut/数据", "/shortcut/数据"},
      {"", ""},
  };
  for (const Case& c : cases) {
    PItemIDList pidl = nullptr;
    ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path() + c.Written), pidl), S_OK) << c.Written;
    EXPECT_EQ(PidlToPath(pidl), UTF8ToString(FHome.Path() + c.Expected));
    ShellMemFree(pidl);
  }
  // Starts as a non-null dummy, so that finding null afterwards proves the failing call cleared
  // it. The dummy is not dereferenced or freed.
  PItemIDList missing = reinterpret_cast<PItemIDList>(1);
  EXPECT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/nothing"), missing), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(missing, nullptr);
}

TEST_F(PidlPaths, LongPathsAreCarriedWholeOrRefused) {
  // Folders of 299 and about 4,040 bytes (components of 200), a file in each: every path comes
  // back whole, never cut to name the folder beside it.
  const std::string component(200, 'd');
  // The last component is shortened to land on 299 exactly, with 1 taken off for the separator.
  // From a home of 20 bytes: 20 + 201 = 221, then a separator and 77 letters make 299.
  std::string shortOne = FHome.Path();
  while (shortOne.size() < 299) shortOne += "/" + component.substr(0, std::min<std::size_t>(200, 299 - shortOne.size() - 1));
  // Whole components of 201 bytes with their separator are added while the length stays below
  // 4042, so it ends between 3841 and 4041. That leaves room for "/report.csv" under a PATH_MAX of
  // 4096.
  std::string deep = FHome.Path();
  while (deep.size() + 201 < 4042) deep += "/" + component;
  for (const std::string& folder : {shortOne, deep}) {
    fs::create_directories(folder);
    std::ofstream(folder + "/report.csv") << "x";
    for (const std::string& path : {folder, folder + "/report.csv"}) {
      PItemIDList pidl = nullptr;
      ASSERT_EQ(PathToPidl(UTF8ToString(path), pidl), S_OK) << path.size();
      EXPECT_EQ(PidlToPath(pidl), UTF8ToString(path)) << path.size();
      ShellMemFree(pidl);
    }
  }
  // Past the system's limit: refused, nothing made.
  PItemIDList pidl = reinterpret_cast<PItemIDList>(1);
  // Two more components add 402 bytes, which makes at least 4243 and so passes a limit of 4096.
  EXPECT_EQ(PathToPidl(UTF8ToString(deep + "/" + component + "/" + component), pidl),
            HResultFromWin32(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_EQ(pidl, nullptr);
}

TEST_F(PidlPaths, NamesThatAreNotUtf8KeepTheirBytes) {
  // The bytes FF and FE do not occur in valid UTF-8, so this name cannot be converted to text and
  // back in the usual way.
  const std::string bad = "bad\xFF\xFE.txt";
  std::ofstream(FHome.Path() + "/" + bad) << "original";
  // A decoy: its name holds the UTF-8 bytes of two U+FFFD characters, so both files look alike
  // when listed. A path rebuilt from the shown name would open this one and find other content.
  std::ofstream(FHome.Path() + "/bad\xEF\xBF\xBD\xEF\xBF\xBD.txt") << "the one U+FFFD would name";
  PItemIDList folder = nullptr;
  ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path()), folder), S_OK);
  IShellFolder_NRC* shellFolder = nullptr;
  ASSERT_EQ(GetShellFolderOfPidl(folder, shellFolder), S_OK);
  // Listed, the item is shown with U+FFFD; its path gives back the name's own bytes.
  IEnumIDList_NRC* items = nullptr;
  ASSERT_EQ(shellFolder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &items), S_OK);
  PItemIDList item = nullptr;
  Cardinal fetched = 0;
  bool seen = false;
  // Asks for one item at a time. The caller owns the item, so it is freed at the end of each
  // round.
  while (items->Next(1, &item, &fetched) == S_OK) {
    String shown;
    GetPidlDisplayName(shellFolder, item, nkInFolder, shown);
    // The enumerated item is relative to its folder, and the folder's list has to go in front
    // before a path can be made from it.
    PItemIDList absolute = ConcatPidls(nullptr, folder, item);
    const String path = PidlToPath(absolute);
    // Compared as bytes, since the shown names of the two files are equal.
    if (FileNameToBytes(path) == FHome.Path() + "/" + bad) {
      seen = true;
      EXPECT_EQ(shown, u"bad\uFFFD\uFFFD.txt");
      TFileStream stream(path, fmOpenRead);
      std::string content(8, '\0');
      stream.ReadBuffer(content.data(), 8);
      EXPECT_EQ(content, "original");
      EXPECT_TRUE(FileExists(path));
      // The path parses back to the same item.
      PItemIDList again = nullptr;
      ASSERT_EQ(PathToPidl(path, again), S_OK);
      EXPECT_EQ(PidlToPath(again), path);
      ShellMemFree(again);
    }
    ShellMemFree(absolute);
    ShellMemFree(item);
  }
  // The checks in the loop run only for the matching item, so without this an enumeration that
  // missed it would pass.
  EXPECT_TRUE(seen);
  items->_Release();
  shellFolder->_Release();
  ShellMemFree(folder);
}

TEST_F(PidlPaths, DisplayNamesOfAbsoluteLists) {
  FHome.MakeFolder("a/b");
  PItemIDList pidl = nullptr;
  ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/a/b"), pidl), S_OK);
  String name;
  GetAbsPidlDisplayName(pidl, name);
  EXPECT_EQ(name, u"b");
  // With no folder given, the list is taken as absolute: nkForParsing gives the whole path,
  // nkNormal just the last name.
  GetPidlDisplayName(nullptr, pidl, nkForParsing, name);
  EXPECT_EQ(name, UTF8ToString(FHome.Path() + "/a/b"));
  GetPidlDisplayName(nullptr, pidl, nkNormal, name);
  EXPECT_EQ(name, u"b");

  IShellFolder_NRC* parent = nullptr;
  TRzIdListArray items(pidl);
  // GoUp(1) leaves out the last item and so names the parent. The array owns what GoUp and Item
  // return and frees it on the next such call, so the parent must be bound before Item is called
  // below.
  ASSERT_EQ(GetShellFolderOfPidl(items.GoUp(1), parent), S_OK);
  GetPidlDisplayName(parent, items.Item(items.ItemCount() - 1), nkInFolder, name);
  EXPECT_EQ(name, u"b");
  parent->_Release();
  ShellMemFree(pidl);

  PItemIDList drives = nullptr;
  ASSERT_EQ(GetSpecialFolderPidl(nullptr, csidlDrives, drives), S_OK);
  GetAbsPidlDisplayName(drives, name);
  EXPECT_EQ(name, u"Computer");
  ShellMemFree(drives);
}

TEST_F(PidlPaths, AbsoluteNameOfAnUnbindableParentRaises) {
  // A list that goes on below a file: its parent is no folder.
  std::ofstream(FHome.Path() + "/file.txt") << "x";
  PItemIDList file = nullptr;
  ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/file.txt"), file), S_OK);
  TRzIdListArray items(file);
  // Appends the file's own last item once more, giving a well-formed list for "file.txt" inside
  // "file.txt".
  PItemIDList below = ConcatPidls(nullptr, file, items.Item(items.ItemCount() - 1));
  String name = u"left";
  EXPECT_THROW(GetAbsPidlDisplayName(below, name), EOleSysError);
  ShellMemFree(below);
  ShellMemFree(file);
}

TEST_F(PidlPaths, FolderOfNullAndEmptyIsTheDesktop) {
  IShellFolder_NRC* folder = nullptr;
  ASSERT_EQ(GetShellFolderOfPidl(nullptr, folder), S_OK);
  ASSERT_NE(folder, nullptr);
  folder->_Release();
  PItemIDList desktop = nullptr;
  ASSERT_EQ(GetSpecialFolderPidl(nullptr, csidlDesktop, desktop), S_OK);
  // Two bytes are the terminator alone: the desktop is the root, and its list has no items.
  EXPECT_EQ(PidlSize(desktop), 2);
  ASSERT_EQ(GetShellFolderOfPidl(desktop, folder), S_OK);
  folder->_Release();
  ShellMemFree(desktop);
}

TEST_F(PidlPaths, SpecialFoldersAndBack) {
  // Points Documents to "Docs", so a correct answer below must come from this setting and not from
  // a fixed folder name.
  FHome.WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  FHome.MakeFolder("Docs");
  FHome.MakeFolder("Desktop");
  FHome.MakeFolder("elsewhere");
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlPersonal), UTF8ToString(FHome.Path() + "/Docs"));
  // A number without a folder gives an empty path and no exception.
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlStartup), u"");
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlNone), u"");

  // Joining nothing still returns an allocated empty list, which has to be freed.
  PItemIDList empty = ConcatPidls(nullptr, nullptr, nullptr);
  EXPECT_EQ(PidlToCSIDL(empty), csidlDesktop);
  ShellMemFree(empty);
  // The way back from a path to its number: /Docs, the answer for csidlPersonal above, must give
  // csidlPersonal again, and a folder with no special role gives csidlNone.
  struct Case {
    std::string Path;
    TCSIDL Expected;
  } cases[] = {
      {"/Docs", csidlPersonal},
      {"/Desktop", csidlDesktopDirectory},  // the desktop itself is the virtual root
      {"/elsewhere", csidlNone},
      {"", csidlMyMusic},  // the first number whose folder falls back to home
  };
  for (const Case& c : cases) {
    PItemIDList pidl = nullptr;
    ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path() + c.Path), pidl), S_OK);
    EXPECT_EQ(PidlToCSIDL(pidl), c.Expected) << c.Path;
    ShellMemFree(pidl);
  }
}

}  // namespace
