// The desktop's virtual root, Computer's mounts and the special folders of a fixture HOME.

#include <gtest/gtest.h>

#include "platform/shellns/MountTable.h"
#include "platform/shellns/NamespaceHelpers.h"

namespace {

// Compares what the desktop folder, Computer and the special-folder calls report with a home
// folder that each fixture test fills first. User folders are set by writing the user-dirs text,
// and a list is then reached by parsing, by enumerating or by CSIDL, and checked through its path,
// display name or bytes. Where two routes lead to one item, the tests require them to agree. The
// mount table test needs no fixture, because it hands the parser its text and its answer about
// removable disks.
class NamespaceDesktop : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
};

TEST_F(NamespaceDesktop, RootListsHomeComputerNetworkTrashThenTheDesktopFolder) {
  // The desktop folder is called Bureau, so entries from it in the listing show that the user-dirs
  // line was followed and not a fixed name.
  FHome.WriteUserDirs("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  FHome.MakeFolder("Bureau/projects");
  std::ofstream(FHome.Path() + "/Bureau/notes.txt") << "x";
  std::ofstream(FHome.Path() + "/Bureau/.hidden") << "x";
  TFolderRef desktop = Desktop();
  using V = std::vector<std::string>;
  // The four virtual items keep their own order ahead of the folder's entries. The file .hidden
  // stays out because SHCONTF_INCLUDEHIDDEN was not asked for.
  EXPECT_EQ(ListNames(desktop.Folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
            (V{"Home", "Computer", "Network", "Trash", "notes.txt", "projects"}));
  // Virtual items count as folders, as does projects, so asking for non-folders alone leaves just
  // notes.txt.
  EXPECT_EQ(ListNames(desktop.Folder, SHCONTF_NONFOLDERS), (V{"notes.txt"}));

  // The desktop's entries live in the desktop folder; the desktop itself names that folder.
  TOwnedList empty(nullptr);
  SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &empty.List);
  EXPECT_EQ(PathOf(empty), FHome.Path() + "/Bureau");
  EXPECT_EQ(DisplayName(desktop.Folder, empty, SHGDN_NORMAL), "Desktop");
}

TEST_F(NamespaceDesktop, VirtualItemsAndTheirNames) {
  TFolderRef desktop = Desktop();
  struct Case {
    std::string Parsing, Name;
    int Csidl;
    DWORD Attributes;
  } cases[] = {
      {"::Computer", "Computer", CSIDL_DRIVES, SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER},
      {"::Network", "Network", CSIDL_NETWORK, SFGAO_FOLDER},
      {"::Trash", "Trash", CSIDL_BITBUCKET, SFGAO_FOLDER | SFGAO_DROPTARGET},
  };
  for (const Case& c : cases) {
    TOwnedList parsed, special;
    ASSERT_EQ(Parse(desktop.Folder, c.Parsing, parsed), S_OK);
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.Csidl, &special.List), S_OK);
    // Parsing the name and asking by CSIDL must build the same bytes, so that either list can
    // stand for the item.
    EXPECT_EQ(BytesOfList(parsed, 30), BytesOfList(special, 30)) << c.Parsing;
    EXPECT_EQ(DisplayName(desktop.Folder, parsed, SHGDN_NORMAL), c.Name);
    EXPECT_EQ(DisplayName(desktop.Folder, parsed, SHGDN_FORPARSING), c.Parsing);
    EXPECT_EQ(PathOf(parsed), "<no path>");
    PCItemIDList items[] = {parsed};
    // Asking for every bit but SFGAO_VALIDATE makes the comparison exact: an attribute too many
    // fails the test just as a missing one does.
    DWORD attributes = 0xFFFFFFFF & ~SFGAO_VALIDATE;
    ASSERT_EQ(desktop->GetAttributesOf(1, items, &attributes), S_OK);
    EXPECT_EQ(attributes, c.Attributes) << c.Parsing;
  }
}

TEST_F(NamespaceDesktop, HomeIsTheHomeFolderAndTheSameItemAsItsPath) {
  FHome.MakeFolder("docs");
  TFolderRef desktop = Desktop();
  IEnumIDList* items = nullptr;
  ASSERT_EQ(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS, &items), S_OK);
  TOwnedList home;
  // Home heads the root's listing, so the first item fetched is the one wanted. It belongs to the
  // caller and is still used after the enumerator is released.
  ASSERT_EQ(items->Next(1, &home.List, nullptr), S_OK);
  items->_Release();
  EXPECT_EQ(PathOf(home), FHome.Path());
  EXPECT_EQ(DisplayName(desktop.Folder, home, SHGDN_FORPARSING), FHome.Path());
  TOwnedList byPath;
  ASSERT_EQ(Parse(desktop.Folder, FHome.Path(), byPath), S_OK);
  // The order sits in the low 16 bits of the result, and zero there means equal. The mask drops
  // the rest of the HRESULT.
  EXPECT_EQ(desktop->CompareIDs(0, home, byPath) & 0xFFFF, 0) << "two routes to one folder are one item";
  void* bound = nullptr;
  ASSERT_EQ(desktop->BindToObject(home, nullptr, IShellFolder::IID, &bound), S_OK);
  auto* homeFolder = static_cast<IShellFolder*>(bound);
  EXPECT_EQ(ListNames(homeFolder, SHCONTF_FOLDERS), (std::vector<std::string>{"docs"}));
  homeFolder->_Release();
}

TEST_F(NamespaceDesktop, SpecialFoldersFromUserDirs) {
  // The entries cover the accepted spellings: spaces in the name, spaces before the key, an
  // absolute path and $HOME alone. The unquoted relative videos entry is not used, so
  // CSIDL_MYVIDEO gives the home folder.
  FHome.WriteUserDirs(
      "# written by a test\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"\n"
      "  XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
      "XDG_PICTURES_DIR=\"" + FHome.Path() + "/abs pictures\"\n"
      "XDG_VIDEOS_DIR=relative/not/quoted\n"
      "XDG_TEMPLATES_DIR=\"$HOME\"\n");
  // The folders must exist before they are asked for, because a missing one makes the call fail
  // instead of giving a list.
  for (const char* folder : {"Desktop", "My Documents", "Musik", "abs pictures", ".config", ".local/share/fonts"})
    FHome.MakeFolder(folder);
  // Expected is added to the home path, so an empty string stands for the home folder itself.
  struct Case {
    int Csidl;
    std::string Expected;
  } cases[] = {
      {CSIDL_DESKTOPDIRECTORY, "/Desktop"}, {CSIDL_PERSONAL, "/My Documents"}, {CSIDL_MYMUSIC, "/Musik"},
      {CSIDL_MYPICTURES, "/abs pictures"}, {CSIDL_MYVIDEO, ""}, {CSIDL_TEMPLATES, ""}, {CSIDL_PROFILE, ""},
      {CSIDL_APPDATA, "/.config"}, {CSIDL_LOCAL_APPDATA, "/.local/share"}, {CSIDL_FONTS, "/.local/share/fonts"},
  };
  for (const Case& c : cases) {
    TOwnedList list;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.Csidl, &list.List), S_OK) << c.Csidl;
    EXPECT_EQ(PathOf(list), FHome.Path() + c.Expected) << c.Csidl;
  }
  // A number that names no supported folder is refused, and the caller's pointer stays null,
  // leaving nothing to free.
  for (int unknown : {2, 12, 36, 62, 200}) {
    TOwnedList list;
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, unknown, &list.List), E_INVALIDARG) << unknown;
    EXPECT_EQ(list.List, nullptr);
  }
}

TEST_F(NamespaceDesktop, SpecialFolderThatDoesNotExistFails) {
  FHome.WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n");
  TOwnedList list;
  // A well-formed entry whose folder is missing is an error. It does not fall back to the home
  // folder as the malformed videos entry does.
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &list.List), HResultFromWin32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(list.List, nullptr);
}

TEST_F(NamespaceDesktop, ComputerListsTheRootFirst) {
  TFolderRef desktop = Desktop();
  TOwnedList drives;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives.List), S_OK);
  void* bound = nullptr;
  ASSERT_EQ(desktop->BindToObject(drives, nullptr, IShellFolder::IID, &bound), S_OK);
  auto* folder = static_cast<IShellFolder*>(bound);
  std::vector<std::string> mounts = ListNames(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  // This has to stop the test, since front() on an empty vector is undefined.
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts.front(), "/");
  // Which mounts appear depends on the machine, so beyond the root only the kinds that must stay
  // out are checked.
  for (const std::string& mount : mounts) {
    EXPECT_FALSE(mount.starts_with("/proc") || mount.starts_with("/sys") || mount.starts_with("/dev")) << mount;
  }
  folder->_Release();
}

TEST(MountTable, KeepsRealMountsAndMarksTheirKinds) {
  // Six of the twelve lines survive. Dropped are proc, sysfs, tmpfs and binfmt_misc, the bind
  // mount of the single file /etc/hosts, and /dev/shm, which goes although its type is ext4. The
  // fields before the lone hyphen vary from none to two, so the file system type has no fixed
  // column, and \040 in a mount point must come back as a space.
  const std::string table =
      "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
      "23 1 0:22 / /sys rw - sysfs sysfs rw\n"
      "24 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "25 24 8:2 / /boot rw - ext4 /dev/sda2 rw\n"
      "26 24 0:23 / /tmp rw - tmpfs tmpfs rw\n"
      "27 24 0:50 / /mnt/nfs rw - nfs4 server:/export rw\n"
      "28 24 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
      "29 24 8:16 / /mnt/my\\040disk rw shared:5 master:1 - vfat /dev/sdb1 rw\n"
      "30 24 8:1 /etc/hosts /etc/hosts rw - ext4 /dev/sda1 rw\n"
      "31 22 0:40 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw\n"
      "32 24 8:3 / /dev/shm rw - ext4 /dev/sda3 rw\n"
      "33 24 8:18 / /run/media/u/stick rw - vfat /dev/sdb2 rw\n";
  // The USB disk behind /mnt/my disk says it is removable.
  auto removable = [](const std::string& device) { return device == "8:16"; };
  // The callback says yes to 8:16 alone, so the removable flag on /media/cd and /run/media/u/stick
  // has to come from the entries themselves.
  std::vector<shellns::TMountEntry> mounts = shellns::ParseMountInfo(table, removable);
  struct Expected {
    std::string MountPoint;
    Byte Flags;
  } expected[] = {
      {"/", 0}, {"/boot", 0}, {"/mnt/nfs", shellns::mfRemote},
      {"/media/cd", shellns::mfOptical | shellns::mfRemovable}, {"/mnt/my disk", shellns::mfRemovable},
      {"/run/media/u/stick", shellns::mfRemovable},
  };
  // The loop indexes expected by the size of mounts, so a different count must stop the test here.
  ASSERT_EQ(mounts.size(), std::size(expected));
  for (std::size_t i = 0; i < mounts.size(); ++i) {
    EXPECT_EQ(mounts[i].MountPoint, expected[i].MountPoint);
    EXPECT_EQ(mounts[i].Flags, expected[i].Flags) << mounts[i].MountPoint;
  }
  EXPECT_EQ(mounts.front().FileSystem, "ext4");
}

}  // namespace
