// Item-ID lists and paths, names and special folders, through the shell utilities.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/classes/ComObj.h"
#include "platform/shellns/ShellTestSupport.h"
#include "shell/RzShellUtils.h"

namespace {

namespace fs = std::filesystem;

class PidlPaths : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
};

TEST_F(PidlPaths, PathRoundTrips) {
  FHome.MakeFolder("dir with spaces/数据");
  std::ofstream(FHome.Path() + "/dir with spaces/数据/ファイル 1.txt") << "x";
  fs::create_symlink(FHome.Path() + "/dir with spaces", FHome.Path() + "/shortcut");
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
  PItemIDList missing = reinterpret_cast<PItemIDList>(1);
  EXPECT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/nothing"), missing), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(missing, nullptr);
}

TEST_F(PidlPaths, ALongPathIsCutBeforeASurrogatePairNeverInsideIt) {
  // 260 units whose last two are one character: the 259 units that fit would end in half of it.
  std::string folder = FHome.Path() + "/";
  std::size_t stem = 258 - UTF8ToString(folder).size();
  std::string cut = folder + std::string(stem, 'x');
  std::ofstream(cut) << "x";
  std::ofstream(cut + "😀") << "x";
  String full = UTF8ToString(cut + "😀");
  ASSERT_EQ(full.size(), 260u);
  PItemIDList pidl = nullptr;
  ASSERT_EQ(PathToPidl(full, pidl), S_OK);
  EXPECT_EQ(PidlToPath(pidl), UTF8ToString(cut));
  ShellMemFree(pidl);
}

TEST_F(PidlPaths, DisplayNamesOfAbsoluteLists) {
  FHome.MakeFolder("a/b");
  PItemIDList pidl = nullptr;
  ASSERT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/a/b"), pidl), S_OK);
  String name;
  GetAbsPidlDisplayName(pidl, name);
  EXPECT_EQ(name, u"b");
  GetPidlDisplayName(nullptr, pidl, nkForParsing, name);
  EXPECT_EQ(name, UTF8ToString(FHome.Path() + "/a/b"));
  GetPidlDisplayName(nullptr, pidl, nkNormal, name);
  EXPECT_EQ(name, u"b");

  IShellFolder_NRC* parent = nullptr;
  TRzIdListArray items(pidl);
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
  EXPECT_EQ(PidlSize(desktop), 2);
  ASSERT_EQ(GetShellFolderOfPidl(desktop, folder), S_OK);
  folder->_Release();
  ShellMemFree(desktop);
}

TEST_F(PidlPaths, SpecialFoldersAndBack) {
  FHome.WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  FHome.MakeFolder("Docs");
  FHome.MakeFolder("Desktop");
  FHome.MakeFolder("elsewhere");
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlPersonal), UTF8ToString(FHome.Path() + "/Docs"));
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlStartup), u"");
  EXPECT_EQ(GetCSIDLPath(nullptr, csidlNone), u"");

  PItemIDList empty = ConcatPidls(nullptr, nullptr, nullptr);
  EXPECT_EQ(PidlToCSIDL(empty), csidlDesktop);
  ShellMemFree(empty);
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
