// The file-system folders of the namespace: parsing paths and back, listing with the folder,
// non-folder and hidden flags, attributes, names, detail columns, order and renaming.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/system/FormatSettings.h"
#include "platform/shellns/NamespaceHelpers.h"
#include "platform/shellns/ShellItem.h"

namespace {

namespace fs = std::filesystem;

// Builds real files, folders and links in a temporary folder and checks what the shell folder over
// them reports. The fixture's helpers take names relative to that folder, and the tests bind to it
// or parse absolute paths from the desktop. Item lists obtained this way are then fed to the
// naming, attribute, comparison, detail and renaming calls. Lists are snapshots: several tests
// change the disk after taking one and check which calls notice.
class NamespaceFolders : public TShellLeakCheck {
protected:
  NamespaceFolders() : FTemp("shellns") {}
  std::string Root() const { return FTemp.Path().string(); }
  std::string At(const std::string& Relative) const { return (FTemp.Path() / Relative).string(); }
  // Makes missing parent folders first, so a test can name a deep file directly. Calling it again
  // for the same name replaces the content, which the ordering test uses to change a file's size.
  void File(const std::string& Relative, std::size_t Bytes = 0) const {
    fs::create_directories(fs::path(At(Relative)).parent_path());
    std::ofstream(At(Relative), std::ios::binary) << std::string(Bytes, 'x');
  }
  void Folder(const std::string& Relative) const { fs::create_directories(At(Relative)); }
  TTempFolder FTemp;
};

TEST_F(NamespaceFolders, ParsedPathsComeBackAsTheyWereWritten) {
  File("with spaces/file 1.txt");
  File("图像/数据 表.csv");
  File("a/b/f");
  Folder("target/inner");
  fs::create_symlink(At("target"), At("link"));
  File("target/inner/deep.txt");
  // Dots, doubled slashes and a trailing slash are tidied away: a/./b/../b/f comes back as a/b/f.
  // Links are not resolved, so link/inner/deep.txt does not turn into target/inner/deep.txt.
  struct Case {
    std::string Written, Expected;
  } cases[] = {
      {"with spaces/file 1.txt", "with spaces/file 1.txt"},
      {"图像/数据 表.csv", "图像/数据 表.csv"},
      {"a/./b/../b/f", "a/b/f"},
      {"a//b/", "a/b"},
      {"link/inner/deep.txt", "link/inner/deep.txt"},  // a link stays a link in the list
      {"link", "link"},
  };
  TFolderRef desktop = Desktop();
  for (const Case& c : cases) {
    TOwnedList list;
    ASSERT_EQ(Parse(desktop.Folder, At(c.Written), list), S_OK) << c.Written;
    EXPECT_EQ(PathOf(list), At(c.Expected)) << c.Written;
  }
  TOwnedList root;
  // The root has no name after its slash, so it gets a check apart from the table.
  ASSERT_EQ(Parse(desktop.Folder, "/", root), S_OK);
  EXPECT_EQ(PathOf(root), "/");
}

TEST_F(NamespaceFolders, ParseFailures) {
  File("here.txt");
  TFolderRef desktop = Desktop();
  // The code tells which part is missing: the last name gives ERROR_FILE_NOT_FOUND, a folder on
  // the way ERROR_PATH_NOT_FOUND. Relative and empty names are refused as arguments.
  struct Case {
    std::string Name;
    HRESULT Expected;
  } cases[] = {
      {At("missing.txt"), HResultFromWin32(ERROR_FILE_NOT_FOUND)},
      {At("missing/here.txt"), HResultFromWin32(ERROR_PATH_NOT_FOUND)},
      {"relative/path", E_INVALIDARG},
      {"", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    TOwnedList list;
    EXPECT_EQ(Parse(desktop.Folder, c.Name, list), c.Expected) << c.Name;
    EXPECT_EQ(list.List, nullptr) << c.Name;
  }
  // A folder parses names relative to itself, never absolute ones.
  TFolderRef folder = BindPath(Root());
  // A failed bind leaves a null folder, and the calls below would go through it, so the test stops
  // here.
  ASSERT_NE(folder.Folder, nullptr);
  TOwnedList relative, absolute;
  EXPECT_EQ(Parse(folder.Folder, "here.txt", relative), S_OK);
  EXPECT_EQ(DisplayName(folder.Folder, relative, SHGDN_FORPARSING), At("here.txt"));
  EXPECT_EQ(Parse(folder.Folder, At("here.txt"), absolute), E_INVALIDARG);
}

TEST_F(NamespaceFolders, EnumerationFlags) {
  Folder("sub");
  Folder(".hiddensub");
  File("file.txt");
  File(".hidden");
  fs::create_symlink(At("sub"), At("linktosub"));
  TFolderRef folder = BindPath(Root());
  ASSERT_NE(folder.Folder, nullptr);
  using V = std::vector<std::string>;
  // A link to a folder is listed as a folder, while the hidden folder needs its own flag.
  EXPECT_EQ(ListNames(folder.Folder, SHCONTF_FOLDERS), (V{"linktosub", "sub"}));
  EXPECT_EQ(ListNames(folder.Folder, SHCONTF_NONFOLDERS), (V{"file.txt"}));
  EXPECT_EQ(ListNames(folder.Folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN),
            (V{".hidden", ".hiddensub", "file.txt", "linktosub", "sub"}));
  EXPECT_EQ(ListNames(folder.Folder, SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN), (V{".hidden", "file.txt"}));
}

TEST_F(NamespaceFolders, EnumeratorSkipResetClone) {
  for (const char* name : {"a", "b", "c"}) File(name);
  TFolderRef folder = BindPath(Root());
  IEnumIDList* items = nullptr;
  ASSERT_EQ(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &items), S_OK);
  PItemIDList got[3] = {};
  Cardinal fetched = 0;
  // With a, b and c in the folder, this leaves the position at b, and the clone made next copies
  // that position.
  EXPECT_EQ(items->Skip(1), S_OK);
  IEnumIDList* clone = nullptr;
  ASSERT_EQ(items->Clone(&clone), S_OK);
  // Three are asked for and two remain, so the call gives b and c, reports 2 and returns S_FALSE.
  // A short answer still hands over items that must be freed.
  EXPECT_EQ(items->Next(3, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(DisplayName(folder.Folder, got[0], SHGDN_INFOLDER), "b");
  // Only the first fetched slots hold items, and the caller owns each of them.
  for (Cardinal i = 0; i < fetched; ++i) CoTaskMemFree(got[i]);
  // The original is at its end by now, so getting b here shows that the two positions move
  // independently. The count pointer may be null when one item is asked for.
  EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(DisplayName(folder.Folder, got[0], SHGDN_INFOLDER), "b") << "a clone goes on from where it was made";
  CoTaskMemFree(got[0]);
  EXPECT_EQ(items->Skip(1), S_FALSE);
  items->Reset();
  EXPECT_EQ(items->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(DisplayName(folder.Folder, got[0], SHGDN_INFOLDER), "a");
  CoTaskMemFree(got[0]);
  clone->_Release();
  items->_Release();
}

TEST_F(NamespaceFolders, AttributeTable) {
  File("plain.txt");
  File("readonly.txt");
  // Losing write permission on the file adds SFGAO_READONLY but keeps the rename, move and delete
  // bits, because those depend on the folder that holds it.
  fs::permissions(At("readonly.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  File(".dotfile");
  Folder("empty");
  Folder("parent/child");
  fs::create_symlink(At("plain.txt"), At("filelink"));
  fs::create_symlink(At("parent"), At("folderlink"));
  // A link whose target is missing is still an item, reported as a file with the link bit and not
  // as an error.
  fs::create_symlink(At("nowhere"), At("dangling"));
  Folder("locked");
  File("locked/inside.txt");
  // Comes after inside.txt is made, since no file can be created once the folder has lost its
  // write permission. Read and execute stay, so the item can still be looked up.
  fs::permissions(At("locked"), fs::perms::owner_read | fs::perms::owner_exec);

  constexpr DWORD kRequest = 0xF04FC077u;  // everything the tree and the list ask, with the stream bit
  // These three bits are kept apart because they go together when the parent folder cannot be
  // written to, as for locked/inside.txt.
  constexpr DWORD kRename = SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
  constexpr DWORD kFile = SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM | SFGAO_STREAM | kRename;
  constexpr DWORD kFolder = SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM | SFGAO_FOLDER |
                            SFGAO_FILESYSANCESTOR | kRename;
  struct Case {
    std::string Name;
    DWORD Expected;
  } cases[] = {
      {"plain.txt", kFile},
      {"readonly.txt", kFile | SFGAO_READONLY},
      {".dotfile", kFile | SFGAO_HIDDEN},
      {"empty", kFolder},
      {"parent", kFolder | SFGAO_HASSUBFOLDER},
      {"filelink", kFile | SFGAO_LINK},
      {"folderlink", kFolder | SFGAO_LINK | SFGAO_HASSUBFOLDER},
      {"dangling", kFile | SFGAO_LINK},
      {"locked/inside.txt", kFile & ~kRename},  // its folder may not change
  };
  TFolderRef folder = BindPath(Root());
  ASSERT_NE(folder.Folder, nullptr);
  for (const Case& c : cases)
    EXPECT_EQ(AttributesOf(folder.Folder, c.Name, kRequest), c.Expected) << c.Name << std::hex;
  // Only what was asked comes back, and the subfolder look runs only when asked.
  EXPECT_EQ(AttributesOf(folder.Folder, "parent", SFGAO_FOLDER | SFGAO_READONLY), DWORD{SFGAO_FOLDER});
  // Gives write permission back so that the file inside can be deleted again.
  fs::permissions(At("locked"), fs::perms::owner_all);
}

TEST_F(NamespaceFolders, ValidateFailsForAnItemThatIsGone) {
  File("there.txt");
  File("a.txt");
  TFolderRef folder = BindPath(Root());
  TOwnedList there, other;
  ASSERT_EQ(Parse(folder.Folder, "there.txt", there), S_OK);
  ASSERT_EQ(Parse(folder.Folder, "a.txt", other), S_OK);
  PCItemIDList both[] = {there, other};
  // For several items the answer holds only what they share: both are files, so the stream bit
  // stays and the folder bit goes. SFGAO_VALIDATE asks for a check and does not come back in the
  // result.
  DWORD shared = SFGAO_VALIDATE | SFGAO_STREAM | SFGAO_FOLDER;
  EXPECT_EQ(folder->GetAttributesOf(2, both, &shared), S_OK);
  EXPECT_EQ(shared, DWORD{SFGAO_STREAM});
  // The list was made while the file existed, so the failure below shows that validation looks at
  // the disk and not just at the list.
  fs::remove(At("there.txt"));
  DWORD request = SFGAO_VALIDATE;
  EXPECT_TRUE(Failed(folder->GetAttributesOf(1, both, &request)));
  DWORD none = SFGAO_VALIDATE;
  // No items is a valid request, even with a null array.
  EXPECT_EQ(folder->GetAttributesOf(0, nullptr, &none), S_OK);
}

TEST_F(NamespaceFolders, NamesInFolderAndForParsing) {
  File("sub/名前 1.txt");
  TFolderRef desktop = Desktop();
  TOwnedList list;
  ASSERT_EQ(Parse(desktop.Folder, At("sub/名前 1.txt"), list), S_OK);
  EXPECT_EQ(DisplayName(desktop.Folder, list, SHGDN_NORMAL), "名前 1.txt");
  EXPECT_EQ(DisplayName(desktop.Folder, list, SHGDN_INFOLDER | SHGDN_FOREDITING), "名前 1.txt");
  // SHGDN_FORPARSING alone gives the whole path. Adding SHGDN_INFOLDER cuts it back to the name
  // within its folder.
  EXPECT_EQ(DisplayName(desktop.Folder, list, SHGDN_FORPARSING), At("sub/名前 1.txt"));
  EXPECT_EQ(DisplayName(desktop.Folder, list, SHGDN_FORPARSING | SHGDN_INFOLDER), "名前 1.txt");
}

TEST_F(NamespaceFolders, DetailColumns) {
  File("zero.txt", 0);
  File("one.zzq", 1);
  File("k.tar.GZ", 1025);
  File("big", 5000000);
  Folder("sub");
  TFolderRef folder = BindPath(Root());
  // Gives one column's text for a named item, or <failed>, so a column out of range can be
  // compared like any other answer.
  auto detail = [&](const std::string& name, Cardinal column) {
    TOwnedList item;
    Parse(folder.Folder, name, item);
    SHELLDETAILS details;
    if (Failed(folder->GetDetailsOf(item, column, &details))) return std::string("<failed>");
    return TakeStrRet(details.str);
  };
  // Sizes round up to whole kilobytes: 0 stays 0KB, 1 byte gives 1KB, 1025 give 2KB, and 5000000 /
  // 1024 = 4882.8 gives 4883KB. The thousands separator is read from FormatSettings because it
  // varies with the locale. A folder shows no size.
  struct Case {
    std::string Name, Size, Type;
  } cases[] = {
      {"zero.txt", "0KB", "Plain text document"}, {"one.zzq", "1KB", "ZZQ File"},
      {"k.tar.GZ", "2KB", "Tar archive (gzip-compressed)"},
      {"big", "4" + UTF8Encode(String(1, FormatSettings.ThousandSeparator)) + "883KB", "File"},
      {"sub", "", "File Folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail(c.Name, 0), c.Name);
    EXPECT_EQ(detail(c.Name, 1), c.Size) << c.Name;
    EXPECT_EQ(detail(c.Name, 2), c.Type) << c.Name;
    // The modified time depends on when the test runs, so it only has to be present.
    EXPECT_FALSE(detail(c.Name, 3).empty()) << c.Name;
  }
  EXPECT_EQ(detail("big", 4), "<failed>");
  const char* headings[] = {"Name", "Size", "Type", "Modified"};
  for (Cardinal column = 0; column < 4; ++column) {
    SHELLDETAILS heading;
    // A null item asks for the column's heading instead of a value.
    ASSERT_EQ(folder->GetDetailsOf(nullptr, column, &heading), S_OK);
    EXPECT_EQ(TakeStrRet(heading.str), headings[column]);
    SHCOLSTATEF state = 0;
    ASSERT_EQ(folder->GetDefaultColumnState(column, &state), S_OK);
    EXPECT_TRUE(state & SHCOLSTATE_ONBYDEFAULT);
  }
  SHCOLSTATEF state = 0;
  EXPECT_EQ(folder->GetDefaultColumnState(4, &state), E_INVALIDARG);
  IShellDetails* details = nullptr;
  ASSERT_EQ(folder->CreateViewObject(nullptr, IShellDetails::IID, reinterpret_cast<void**>(&details)), S_OK);
  details->_Release();
}

TEST_F(NamespaceFolders, NameOrderPutsFoldersFirstAndIgnoresChanges) {
  File("b.txt");
  File("A.txt");
  Folder("z folder");
  TFolderRef folder = BindPath(Root());
  // Enumeration goes by name alone and puts z folder last. Putting folders first is the work of
  // CompareIDs, checked below.
  EXPECT_EQ(ListNames(folder.Folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS), (std::vector<std::string>{"A.txt", "b.txt", "z folder"}));
  // The order is a signed 16-bit number in the low half of the result. Without the cast, 0xFFFF
  // would read as 65535 and not as -1, and every "less than" check would fail.
  auto compare = [&](PCItemIDList a, PCItemIDList b, NativeInt column = 0) {
    return static_cast<SmallInt>(folder->CompareIDs(column, a, b) & 0xFFFF);
  };
  TOwnedList a, b, z;
  Parse(folder.Folder, "A.txt", a);
  Parse(folder.Folder, "b.txt", b);
  Parse(folder.Folder, "z folder", z);
  EXPECT_LT(compare(z, a), 0) << "folders first";
  EXPECT_LT(compare(a, b), 0) << "names without regard to case";
  EXPECT_GT(compare(b, a), 0);
  // The list b was taken while the file was empty and keeps size 0, while the one parsed next
  // carries 100. By name they are equal, their bytes differ, and by column 1 the older sorts
  // first.
  File("b.txt", 100);
  TOwnedList changed;
  Parse(folder.Folder, "b.txt", changed);
  EXPECT_EQ(compare(b, changed), 0) << "the same file by name";
  EXPECT_NE(BytesOfList(b, shellns::ListSize(b)), BytesOfList(changed, shellns::ListSize(changed)))
      << "the bytes show the change";
  EXPECT_LT(compare(b, changed, 1), 0) << "by size";
}

TEST_F(NamespaceFolders, ItemBytesCarryNameModeSizeAndTime) {
  File("five", 5);
  struct stat info {};
  ASSERT_EQ(stat(At("five").c_str(), &info), 0);
  TFolderRef folder = BindPath(Root());
  TOwnedList item;
  ASSERT_EQ(Parse(folder.Folder, "five", item), S_OK);
  std::vector<Byte> bytes = BytesOfList(item, shellns::ListSize(item));
  // Puts a number together from its lowest byte up, so the test checks the stored byte order
  // whatever the machine's own order is.
  auto little = [&](std::size_t at, std::size_t width) {
    UInt64 value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= UInt64{bytes[at + i]} << (8 * i);
    return value;
  };
  // This makes 33 bytes, with the name starting at 28 and its zero at 32. The length field counts
  // itself but not the two-byte terminator, so the whole list is 35 bytes.
  const std::size_t cb = 2 + 26 + 5;  // length, fixed fields, "five" and its zero
  ASSERT_EQ(bytes.size(), cb + 2);
  EXPECT_EQ(little(0, 2), cb);
  EXPECT_EQ(bytes[2], shellns::ikFile);
  EXPECT_EQ(little(4, 4), info.st_mode);
  EXPECT_EQ(little(8, 8), 5u);
  EXPECT_EQ(static_cast<Int64>(little(16, 8)), info.st_mtim.tv_sec);
  EXPECT_EQ(little(24, 4), static_cast<UInt64>(info.st_mtim.tv_nsec));
  // The explicit length of 5 takes in the closing zero, which a plain literal would leave out of
  // the comparison.
  EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 33), std::string("five", 5));
  EXPECT_EQ(little(cb, 2), 0u) << "the terminator";
}

TEST_F(NamespaceFolders, RenameInPlace) {
  File("old.txt", 3);
  File("taken.txt", 5);
  TFolderRef folder = BindPath(Root());
  TOwnedList old, renamed, taken;
  Parse(folder.Folder, "old.txt", old);
  Parse(folder.Folder, "taken.txt", taken);
  // The two files differ in size, so a length of 3 afterwards proves that old.txt was not replaced
  // by the five bytes of taken.txt.
  EXPECT_EQ(folder->SetNameOf(nullptr, taken, u"old.txt", SHGDN_INFOLDER, nullptr), HResultFromWin32(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(fs::file_size(At("old.txt")), 3u) << "a taken name is never overwritten";
  for (const char16_t* bad : {u"", u"a/b", u"..", u"."})
    EXPECT_EQ(folder->SetNameOf(nullptr, old, bad, SHGDN_INFOLDER, nullptr), HResultFromWin32(ERROR_INVALID_NAME));
  // The renamed item comes back as a new list, which the caller owns. The old list still carries
  // the old name.
  ASSERT_EQ(folder->SetNameOf(nullptr, old, u"new 名.txt", SHGDN_INFOLDER, &renamed.List), S_OK);
  EXPECT_TRUE(fs::exists(At("new 名.txt")));
  EXPECT_FALSE(fs::exists(At("old.txt")));
  EXPECT_EQ(DisplayName(folder.Folder, renamed, SHGDN_INFOLDER), "new 名.txt");
}

}  // namespace
