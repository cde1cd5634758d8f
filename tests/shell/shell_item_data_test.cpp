// The shell item data's shared pieces: shortcut texts and the default keys, the folder test, the
// attribute query, and the folder locator with its stored block.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/classes/Filer.h"
#include "platform/shellns/ShellTestSupport.h"
#include "platform/system/MemoryStream.h"
#include "shell/RzShellItemData.h"
#include "shell/RzShellKeys.h"
#include "shell/RzShellLocator.h"

namespace {

namespace fs = std::filesystem;

// A shortcut is one word: the key code in the low byte, with 0x2000 for Shift, 0x4000 for Ctrl and
// 0x8000 for Alt added. So "Shift+Ctrl+Del" is 0x2000 + 0x4000 + 0x2E = 0x602E. Case and the order
// of the modifiers do not matter, "#" introduces a decimal key code, and a text with an unknown
// modifier, an unknown key or no key gives 0.
TEST(ShellKeys, TextsAndShortcuts) {
  struct ToShortCut {
    const char16_t* Text;
    Word Expected;
  } toShortCut[] = {
      {u"Ctrl+A", 0x4041}, {u"ctrl+a", 0x4041}, {u"CTRL+A", 0x4041}, {u"^C", 0x4043},
      {u"Shift+Ctrl+Del", 0x602E}, {u"alt+shift+F12", 0xA07B}, {u"Space", 0x20}, {u"#186", 186},
      {u"Hyper+X", 0}, {u"Ctrl+", 0}, {u"", 0}, {u"Ctrl+Nothing", 0},
  };
  for (const auto& c : toShortCut) EXPECT_EQ(TextToShortCutRz(c.Text), c.Expected) << UTF8Encode(c.Text);
  // The way back is not an exact inverse: the numeric keypad's 0x61 reads just "1". Modifiers come
  // out as Shift, Ctrl, Alt whatever way they were typed, and a key without a name becomes "#" and
  // its decimal code.
  struct ToText {
    Word ShortCut;
    const char16_t* Expected;
  } toText[] = {
      {0x4071, u"Ctrl+F2"}, {0x0020, u"Space"}, {0x0061, u"1"}, {0xE041, u"Shift+Ctrl+Alt+A"},
      {0x00BA, u"#186"}, {0x402E, u"Ctrl+Del"},
  };
  for (const auto& c : toText) EXPECT_EQ(ShortCutToTextRz(c.ShortCut), c.Expected) << c.ShortCut;

  const auto& keys = InitDefKeys();
  // The position in the table matters as much as the value, since each default key is checked by
  // its index: Ctrl+A, Del, Ctrl+C, Ctrl+X, Ctrl+V, F5, F2.
  const Word expected[kShellDefKeyCount] = {0x4041, 0x002E, 0x4043, 0x4058, 0x4056, 0x0074, 0x0071};
  for (Integer i = 0; i < kShellDefKeyCount; ++i) EXPECT_EQ(keys[i].shortcut, expected[i]) << UTF8Encode(keys[i].str);
  EXPECT_EQ(keys[0].str, u"Ctrl+A");
}

TEST(ShellItemData, FolderTest) {
  struct Case {
    DWORD Attributes;
    bool FilesCanBeFolders, Expected;
  } cases[] = {
      {SFGAO_FOLDER, false, true},
      {SFGAO_FOLDER | SFGAO_STREAM, false, false},  // an archive shown as a folder
      {SFGAO_FOLDER | SFGAO_STREAM, true, true},
      {SFGAO_STREAM | SFGAO_FILESYSTEM, true, false},
  };
  // SFGAO_FOLDER is required in either mode. SFGAO_STREAM beside it rules the item out unless
  // files can be folders, and that permission alone does not turn a plain file into a folder.
  for (const Case& c : cases) EXPECT_EQ(IsFolderItem(c.Attributes, c.FilesCanBeFolders), c.Expected) << c.Attributes;
}

class ShellItemAttributesTest : public TShellLeakCheck {
protected:
  TTempFolder FFolder{"shell-attrs"};
};

TEST_F(ShellItemAttributesTest, AnswersForRealItemsAndTheRequestWhenTheFolderCannotAnswer) {
  FFolder.Write("ro.txt", "x");
  // Removing every permission and then adding the owner's read leaves mode 0400, whatever the
  // umask gave the new file, so the read-only bit is expected below.
  fs::permissions(FFolder.Path() / "ro.txt", fs::perms::all, fs::perm_options::remove);
  fs::permissions(FFolder.Path() / "ro.txt", fs::perms::owner_read, fs::perm_options::add);
  PItemIDList parentList = nullptr;
  ASSERT_EQ(PathToPidl(FFolder.Name(""), parentList), S_OK);
  IShellFolder_NRC* folder = nullptr;
  ASSERT_EQ(GetShellFolderOfPidl(parentList, folder), S_OK);
  PItemIDList file = nullptr;
  ASSERT_EQ(folder->ParseDisplayName(nullptr, nullptr, u"ro.txt", nullptr, &file, nullptr), S_OK);

  const DWORD attributes = ShellItemAttributes(folder, file, FFolder.Name("ro.txt"), kListItemAttributeRequest);
  // SFGAO_FOLDER is in the mask so that its absence is checked too: a plain file must not carry
  // it.
  EXPECT_EQ(attributes & (SFGAO_FILESYSTEM | SFGAO_READONLY | SFGAO_FOLDER), DWORD{SFGAO_FILESYSTEM | SFGAO_READONLY});
  EXPECT_EQ(attributes & ~kListItemAttributeRequest, 0u);

  // Bytes that are no item of this folder: the folder fails, every requested bit comes back.
  const Byte foreign[] = {6, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0, 0};
  const auto* list = reinterpret_cast<PCItemIDList>(foreign);
  // Asked with the list's request and the tree's, so the answer is shown to follow the request and
  // not to be one fixed set of bits.
  EXPECT_EQ(ShellItemAttributes(folder, list, u"", kListItemAttributeRequest), kListItemAttributeRequest);
  EXPECT_EQ(ShellItemAttributes(folder, list, u"", kTreeItemAttributeRequest), kTreeItemAttributeRequest);

  ShellMemFree(file);
  folder->_Release();
  ShellMemFree(parentList);
}

// Takes the block a locator stores, and hands one back to it.
class TBlockFiler : public TFiler {
public:
  void DefineProperty(const String&, const TReaderProc&, const TWriterProc&, bool) override {}
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override {
    // The locator may define other binary properties; the stored block is the one named "Pidl".
    if (Name != u"Pidl") return;
    Defined = true;
    Stored = HasData;
    // The callbacks are kept and not run here, so the caller can first look at Stored and then
    // supply a stream of its own.
    Read = ReadData;
    Write = WriteData;
  }
  bool Defined = false, Stored = false;
  TStreamProc Read, Write;
};

class TStoredLocator : public TRzShellLocator {
public:
  // Returns the bytes the locator would write. When the locator reports no data, its writer is not
  // run and the result is empty.
  std::string Stored(bool& HasData) {
    TBlockFiler filer;
    DefineProperties(&filer);
    HasData = filer.Stored;
    if (!filer.Stored) return {};
    TMemoryStream stream;
    filer.Write(&stream);
    // The length is passed explicitly because the block holds zero bytes; its first byte may
    // already be one.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  }
  // Runs the locator's reader on Bytes whatever HasData said, as an empty locator must be loadable
  // too.
  void Load(const std::string& Bytes) {
    TBlockFiler filer;
    DefineProperties(&filer);
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    // Writing left the position at the end, where the reader would find nothing.
    stream.SetPosition(0);
    filer.Read(&stream);
  }
};

class ShellLocator : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
};

// A change is judged by content: setting an equal path or assigning an equal locator is silent,
// while each real difference fires OnChange once.
TEST_F(ShellLocator, ChangesFireOnlyWhenSomethingChanged) {
  FHome.MakeFolder("data");
  TStoredLocator locator, other;
  int changes = 0;
  locator.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  const String path = UTF8ToString(FHome.Path() + "/data");
  locator.SetPathName(path);
  locator.SetPathName(path);
  EXPECT_EQ(changes, 1) << "the same path twice";
  EXPECT_EQ(locator.PathName(), path);

  other.SetPathName(path);
  locator.Assign(&other);
  EXPECT_EQ(changes, 1) << "an equal locator";
  // This alters only the other locator, so the count moves when Assign brings the difference over.
  other.SetCSIDL(csidlPersonal);
  locator.Assign(&other);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(locator.CSIDL(), csidlPersonal);
  EXPECT_EQ(locator.PathName(), UTF8ToString(FHome.Path())) << "no user-dirs file: personal is home";

  // Assigning null resets to an empty id list. The locator held a folder number until now, so this
  // counts as the third change.
  locator.Assign(nullptr);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(locator.Which(), usePidl);
  EXPECT_EQ(locator.IdList(), nullptr);
}

TEST_F(ShellLocator, StoredBlock) {
  TStoredLocator locator;
  // Starts as true so that the false expected below must come from the locator.
  bool stored = true;
  // The desktop's empty list is kept as no list, and nothing is stored.
  const Word emptyList = 0;
  locator.SetIdList(reinterpret_cast<PCItemIDList>(&emptyList));
  EXPECT_EQ(locator.IdList(), nullptr);
  EXPECT_EQ(locator.Stored(stored), "");
  EXPECT_FALSE(stored);

  FHome.MakeFolder("data");
  locator.SetPathName(UTF8ToString(FHome.Path() + "/data"));
  const std::string block = locator.Stored(stored);
  ASSERT_TRUE(stored);
  const Integer size = PidlSize(locator.IdList());
  // The block is one mode byte, a four-byte size with the low byte first, and then the list
  // itself, hence 5 + size.
  ASSERT_EQ(block.size(), 5u + static_cast<std::size_t>(size));
  // The size fits in one char because this list is shorter than 256 bytes; the other three size
  // bytes are then zero. The leading zero needs its explicit length, or the string would be empty.
  EXPECT_EQ(block.substr(0, 5), std::string("\0", 1) + std::string(1, char(size)) + std::string(3, '\0'));
  EXPECT_EQ(std::memcmp(block.data() + 5, locator.IdList(), static_cast<std::size_t>(size)), 0);

  TStoredLocator copy;
  copy.Load(block);
  EXPECT_EQ(copy.PathName(), UTF8ToString(FHome.Path() + "/data"));

  locator.SetCSIDL(csidlPersonal);
  // A folder kept by number takes two bytes, mode 1 and the number, here 5, with no size or list.
  EXPECT_EQ(locator.Stored(stored), std::string("\1\5", 2));
  copy.Load(std::string("\1\5", 2));
  EXPECT_EQ(copy.CSIDL(), csidlPersonal);

  // Mode 0 with size 0: the desktop by its number.
  copy.Load(std::string(5, '\0'));
  // The copy held csidlPersonal before, so the desktop's number can only come from this load.
  EXPECT_EQ(copy.Which(), useCSIDL);
  EXPECT_EQ(copy.CSIDL(), csidlDesktop);
}

TEST_F(ShellLocator, DamagedStoredBlocksAreRefusedAndLeaveTheLocatorAsItWas) {
  // Builds a mode 0 block from the size bytes, low byte first, and the list bytes. The two are
  // given apart so that a case can make them disagree.
  auto block = [](std::initializer_list<int> Size, std::initializer_list<int> List) {
    std::string bytes(1, '\0');
    for (int b : Size) bytes += char(b);
    for (int b : List) bytes += char(b);
    return bytes;
  };
  // Each case breaks one rule of the list. For example, a size of 7 is followed by 6 bytes, and an
  // item claims 9 bytes in a list of 6. An item's length counts its own two bytes, so 1 is too
  // short.
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"a size far past the block", block({0xFF, 0xFF, 0xFF, 0x7F}, {4, 0, 'a', 'b', 0, 0})},
      {"a size past the block", block({7, 0, 0, 0}, {4, 0, 'a', 'b', 0, 0})},
      {"no end marker", block({4, 0, 0, 0}, {4, 0, 'a', 'b'})},
      {"an item running past the end", block({6, 0, 0, 0}, {9, 0, 'a', 'b', 0, 0})},
      {"an item shorter than its length field", block({4, 0, 0, 0}, {1, 0, 0, 0})},
      {"bytes after the end marker", block({6, 0, 0, 0}, {2, 0, 0, 0, 'x', 'y'})},
  };
  for (const auto& c : cases) {
    TStoredLocator locator;
    // A known value other than the default makes a half-done load visible: the reader must check
    // the whole block before it changes the locator.
    locator.SetCSIDL(csidlPersonal);
    EXPECT_THROW(locator.Load(c.Bytes), EReadError) << c.What;
    EXPECT_EQ(locator.CSIDL(), csidlPersonal) << c.What;
  }
  // A sound one-item list still loads.
  TStoredLocator locator;
  // The item takes 4 bytes, two of length and two of data, and the end marker 2 more, which makes
  // the size of 6 that PidlSize also counts.
  locator.Load(block({6, 0, 0, 0}, {4, 0, 'a', 'b', 0, 0}));
  EXPECT_EQ(locator.Which(), usePidl);
  EXPECT_EQ(PidlSize(locator.IdList()), 6);
}

}  // namespace
