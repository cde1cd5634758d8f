// The built-in icons: one list per size shared by every caller, the link and share overlays in
// place, and the icon each kind of item gets.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/shellns/IconSet.h"
#include "platform/shellns/NamespaceHelpers.h"
#include "platform/shellns/ShellFileInfo.h"

namespace {

using namespace shellns;

// Asks SHGetFileInfoW for icons by path and by item list, and checks the image list and index that
// come back. Both routes pass through one helper that turns the answer into a pair, with list 0
// and index -1 for a failure. The tests cover the two shared lists, the overlays drawn from them,
// and the icon chosen for files, folders and virtual items.
struct TIconAnswer {
  NativeUInt List = 0;
  Integer Index = -1;
};

// The pointer is read as a path, or as an item list when Flags has SHGFI_PIDL, so the flag must
// match what is passed. A zero return means failure, and info.iIcon is then not used.
TIconAnswer IconOf(const void* PathOrList, Cardinal Flags) {
  SHFILEINFOW info;
  NativeUInt list = SHGetFileInfoW(static_cast<const WideChar*>(PathOrList), 0, &info, sizeof info,
                                   Flags | SHGFI_SYSICONINDEX);
  return {list, list != 0 ? info.iIcon : -1};
}

TIconAnswer IconOfPath(const std::string& Path, Cardinal Flags = SHGFI_SMALLICON) {
  // The converted text needs a variable of its own, because IconOf gets a bare pointer into it.
  String path = UTF8ToString(Path);
  return IconOf(path.c_str(), Flags);
}

class NamespaceIcons : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
};

TEST_F(NamespaceIcons, OneListPerSizeForEveryCaller) {
  HIMAGELIST small = SystemImageList(true), large = SystemImageList(false);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_NE(small, large);
  EXPECT_EQ(SystemImageList(true), small);
  for (auto [list, size] : {std::pair{small, 16}, std::pair{large, 32}}) {
    Integer cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, size);
    EXPECT_EQ(cy, size);
    // Both sizes hold exactly iiCount images, so a TIconIndex fits either list.
    EXPECT_EQ(ImageList_GetImageCount(list), static_cast<Integer>(iiCount));
  }
  // Every answer, by path or by list, points into the same two lists.
  EXPECT_EQ(IconOfPath(FHome.Path()).List, reinterpret_cast<NativeUInt>(small));
  EXPECT_EQ(IconOfPath(FHome.Path(), SHGFI_LARGEICON).List, reinterpret_cast<NativeUInt>(large));
  // Two zero bytes are a list with nothing before its terminator, which names the desktop itself.
  static const Byte kDesktop[2] = {0, 0};
  EXPECT_EQ(IconOf(kDesktop, SHGFI_PIDL | SHGFI_SMALLICON).List, reinterpret_cast<NativeUInt>(small));
}

TEST_F(NamespaceIcons, TheLinkAndShareOverlaysAreDrawnOnTop) {
  for (bool small : {true, false}) {
    HIMAGELIST list = SystemImageList(small);
    // The same file icon is drawn bare, with overlay 1 and with overlay 2. Comparing pixels
    // catches an overlay that was never registered, which would draw like the bare icon, and also
    // two slots holding the same picture.
    TPixelBuffer plain = ImageList_Compose(list, iiFile, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT);
    TPixelBuffer link = ImageList_Compose(list, iiFile, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    TPixelBuffer share = ImageList_Compose(list, iiFile, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(2));
    EXPECT_NE(link.Pixels, plain.Pixels) << "no link overlay, small " << small;
    EXPECT_NE(share.Pixels, plain.Pixels) << "no share overlay, small " << small;
    EXPECT_NE(link.Pixels, share.Pixels) << "the two overlays look alike, small " << small;
  }
}

TEST_F(NamespaceIcons, EachKindOfItemHasItsIcon) {
  FHome.MakeFolder("photos");
  for (const char* name : {"notes.txt", "song.mp3", "bundle.zip", "picture.png", "clip.mp4", "blob.zzq"})
    std::ofstream(FHome.Path() + "/" + name) << "x";
  std::filesystem::create_symlink(FHome.Path() + "/photos", FHome.Path() + "/photos link");
  // SHGFI_OPENICON changes the folder's icon, a link to a folder gets the folder's icon, and the
  // unknown ending .zzq falls back to the plain file icon.
  struct Case {
    const char* Name;
    Cardinal Flags;
    TIconIndex Expected;
  } cases[] = {
      {"photos", 0, iiFolder}, {"photos", SHGFI_OPENICON, iiOpenFolder}, {"photos link", 0, iiFolder},
      {"notes.txt", 0, iiText}, {"song.mp3", 0, iiAudio}, {"bundle.zip", 0, iiArchive},
      {"picture.png", 0, iiImage}, {"clip.mp4", 0, iiVideo}, {"blob.zzq", 0, iiFile},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IconOfPath(FHome.Path() + "/" + c.Name, SHGFI_SMALLICON | c.Flags).Index, c.Expected) << c.Name;
  EXPECT_EQ(IconOfPath(FHome.Path() + "/gone.txt").List, 0u) << "a missing file has no icon";

  // The desktop and its virtual children, by their lists.
  static const Byte kDesktop[2] = {0, 0};
  EXPECT_EQ(IconOf(kDesktop, SHGFI_PIDL).Index, iiDesktop);
  TFolderRef desktop = Desktop();
  IEnumIDList* items = nullptr;
  ASSERT_EQ(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS, &items), S_OK);
  std::map<std::string, Integer> icons;
  PItemIDList item = nullptr;
  Cardinal fetched = 0;
  // Each item belongs to the loop and is freed only after both its name and its icon have been
  // read. Any result but S_OK ends the loop.
  while (items->Next(1, &item, &fetched) == S_OK) {
    icons[DisplayName(desktop.Folder, item, SHGDN_INFOLDER)] = IconOf(item, SHGFI_PIDL).Index;
    CoTaskMemFree(item);
  }
  items->_Release();
  EXPECT_EQ(icons["Home"], iiHome);
  EXPECT_EQ(icons["Computer"], iiComputer);
  EXPECT_EQ(icons["Network"], iiNetwork);
  EXPECT_EQ(icons["Trash"], iiTrash);
  // The root directory gets a drive's icon, although by path it is a folder like photos.
  EXPECT_EQ(IconOfPath("/").Index, iiFixedDrive);
}

}  // namespace
