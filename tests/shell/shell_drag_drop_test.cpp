// Drag and drop of shell items: the data object's blocks as another program reads them, its
// formats and enumerator, the drop source's answers, the effects a dragged set allows, and drops
// on a folder of the namespace that copy, move and link.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/TempFolder.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ControlMessages.h"
#include "platform/shellns/FileUris.h"
#include "platform/shellns/ShellTestSupport.h"
#include "shell/RzShellDragDrop.h"

namespace {

namespace fs = std::filesystem;

// Lists of one folder's children, freed with the fixture.
class TItems {
public:
  // The checks here are EXPECT because Google Test's ASSERT macros return from the function, which
  // a constructor does not allow. A failure is therefore only reported, and FFolder may stay null.
  explicit TItems(const fs::path& Folder) {
    EXPECT_EQ(PathToPidl(UTF8ToString(Folder.string()), FParent), S_OK);
    EXPECT_EQ(GetShellFolderOfPidl(FParent, FFolder), S_OK);
  }
  // Add, Lists, Parent and Folder hand out borrowed pointers that end here, so a TItems has to
  // outlive the use of everything taken from it.
  ~TItems() {
    for (PItemIDList item : FItems) ShellMemFree(item);
    ShellMemFree(FParent);
    if (FFolder != nullptr) FFolder->_Release();
  }
  // The name is parsed by the bound folder, so the result is a list relative to Parent(), not an
  // absolute one. The fixture keeps ownership and the caller must not free it. Adding the same
  // name twice gives two separate lists, both freed at the end.
  PCItemIDList Add(const std::string& Name) {
    PItemIDList item = nullptr;
    const String name = UTF8ToString(Name);
    EXPECT_EQ(FFolder->ParseDisplayName(nullptr, nullptr, name.c_str(), nullptr, &item, nullptr), S_OK) << Name;
    FItems.push_back(item);
    return item;
  }
  // Copies the pointers, not the lists behind them, in the order of the Add calls. That order is
  // the one the tests later expect in the blocks.
  std::vector<PCItemIDList> Lists() const { return {FItems.begin(), FItems.end()}; }
  PCItemIDList Parent() const { return FParent; }
  // No reference is added for the caller, so the result is not to be released.
  IShellFolder_NRC* Folder() const { return FFolder; }

private:
  PItemIDList FParent = nullptr;
  IShellFolder_NRC* FFolder = nullptr;
  std::vector<PItemIDList> FItems;
};

// A data object held for one test.
struct TDataRef {
  // Takes the reference that the destructor gives back, which lets a test pass in a newly made
  // object and do no counting of its own.
  explicit TDataRef(IDataObject* Object) : Data(Object) { Data->_AddRef(); }
  ~TDataRef() { Data->_Release(); }
  IDataObject* Data;
};

// Fetches one format as a global memory block and returns its bytes. A refused format gives an
// empty string, so a caller that needs content has to check the size or compare the result.
std::string BlockBytes(IDataObject* Data, CLIPFORMAT Format) {
  FORMATETC request;
  request.cfFormat = Format;
  request.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium;
  if (Data->GetData(&request, &medium) != S_OK) return {};
  // The length is passed explicitly because the blocks are full of zero bytes; building the string
  // from the pointer alone would stop at the first one.
  std::string bytes(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal));
  GlobalUnlock(medium.hGlobal);
  // This gives up the block, so the bytes must have been copied and the lock dropped before.
  ReleaseStgMedium(&medium);
  return bytes;
}

// Python's struct reads both blocks as the layout describes them and prints what it found.
const char* const kLayoutReader = R"(
import struct, sys
ids = open(sys.argv[1], 'rb').read()
n, parent = struct.unpack_from('<II', ids, 0)
assert parent == 8 + 4 * n, 'parent offset'
def list_size(at):
    size = 0
    while True:
        cb, = struct.unpack_from('<H', ids, at + size)
        size += 2 if cb == 0 else cb
        if cb == 0: return size
offsets = struct.unpack_from('<%dI' % n, ids, 8)
at = parent + list_size(parent)
for offset in offsets:
    assert offset == at, 'items follow one another'
    at += list_size(offset)
assert at == len(ids), 'block size %d, lists end at %d' % (len(ids), at)
# an item's name follows its 2-byte length and 26 bytes of kind, flags, mode, size and time
names = [ids[o + 28:ids.index(b'\0', o + 28)].decode() for o in offsets]
drop = open(sys.argv[2], 'rb').read()
assert struct.unpack_from('<5I', drop, 0) == (20, 0, 0, 0, 0), 'header'
paths = drop[20:].split(b'\0')
assert paths[-2:] == [b'', b''], 'two zeros end the list'
print(n, parent, ' '.join(names), ' '.join(p.decode('cp1252') for p in paths[:-2]))
)";

class ShellDragDrop : public TShellLeakCheck {
protected:
  // Google Test makes a new fixture object for each test, so no files carry over between them. The
  // member also outlives the locals of the test body: item lists and data objects are gone before
  // the folder object is destroyed.
  TTempFolder FRoot{"shell-dnd"};
};

// Checks the layout through a reader that shares no code with the builder, so an error in a shared
// struct definition cannot cancel itself out. One of the names has a space, to show that names and
// paths end at their zero byte and not at a blank.
TEST_F(ShellDragDrop, BlocksReadBackByPythonStructFollowTheLayout) {
  FRoot.Write("one.txt", "1");
  FRoot.Write("two words.txt", "22");
  TItems items(FRoot.Path());
  items.Add("one.txt");
  items.Add("two words.txt");
  TDataRef data(new TDataObject_shtv(items.Parent(), items.Lists()));
  FRoot.Write("ids.bin", BlockBytes(data.Data, CF_IDLIST()));
  FRoot.Write("drop.bin", BlockBytes(data.Data, CF_HDROP));
  FRoot.Write("reader.py", kLayoutReader);

  // Python's error output is joined to the pipe, so that a failed assertion leaves a line to show
  // in the message. The paths are not quoted for the shell, which means the temporary folder's own
  // path must hold no spaces.
  const std::string command = "/usr/bin/python3 " + (FRoot.Path() / "reader.py").string() + " " +
                              (FRoot.Path() / "ids.bin").string() + " " + (FRoot.Path() / "drop.bin").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[4096] = {};
  // One line is enough, since the reader prints a single line on success. With no output at all
  // the string is empty and the comparison below fails.
  const std::string read = fgets(line, sizeof line, pipe) ? line : "";
  // A failed Python assertion ends the interpreter with a nonzero status, so this catches a layout
  // error even before the text is compared.
  EXPECT_EQ(pclose(pipe), 0) << read;
  const std::string root = FRoot.Path().string();
  // The parent list starts after the count, its own offset and two item offsets: 4 + 4 + 2 * 4 =
  // 16. The names come from the item list block and the full paths from the drop block, so both
  // have to agree with the files on disk.
  EXPECT_EQ(read, "2 16 one.txt two words.txt " + root + "/one.txt " + root + "/two words.txt\n");
}

TEST_F(ShellDragDrop, BlockEdgeCases) {
  // One item two levels down: n 1, parent at 12, the item right after the parent.
  fs::create_directories(FRoot.Path() / "a/b");
  TItems items(FRoot.Path() / "a");
  PCItemIDList b = items.Add("b");
  // Used for three blocks in turn. Each successful build hands over a new block, which the test
  // unlocks and frees before the variable is filled again.
  HGLOBAL block = nullptr;
  ASSERT_EQ(BuildIdListArray(items.Parent(), {b}, block), S_OK);
  // Indexed in 4-byte steps: element 0 is the count, 1 the parent's offset and 2 the first item's
  // offset.
  const auto* bytes = static_cast<const DWORD*>(GlobalLock(block));
  EXPECT_EQ(bytes[0], 1u);
  EXPECT_EQ(bytes[1], 12u);
  EXPECT_EQ(bytes[2], 12u + static_cast<DWORD>(PidlSize(items.Parent())));
  // The size must be exact, with no padding after the last list: 12 bytes of header, then the
  // parent, then the item, each size including its terminator.
  EXPECT_EQ(GlobalSize(block), 12u + PidlSize(items.Parent()) + PidlSize(b));
  GlobalUnlock(block);
  GlobalFree(block);

  // No parent list: the empty list stands in for it.
  ASSERT_EQ(BuildIdListArray(nullptr, {}, block), S_OK);
  // Count and parent offset take 4 bytes each, and the empty list is just its 2-byte terminator: 4
  // + 4 + 2 = 10.
  EXPECT_EQ(GlobalSize(block), 10u);
  GlobalFree(block);

  // A path of 10 characters: header, the bytes, its zero at 30 and the list's at 31.
  ASSERT_EQ(BuildHDrop({u"C:\\abc.txt"}, block), S_OK);
  const auto* drop = static_cast<const char*>(GlobalLock(block));
  // 20 bytes of header, 10 of path, one zero ending the path and one ending the list make 32. Each
  // character takes one byte.
  EXPECT_EQ(GlobalSize(block), 32u);
  EXPECT_EQ(std::string(drop + 20, 10), "C:\\abc.txt");
  EXPECT_EQ(drop[30], '\0');
  EXPECT_EQ(drop[31], '\0');
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_F(ShellDragDrop, FormatsAndTheirEnumerator) {
  FRoot.Write("f.txt", "x");
  TItems items(FRoot.Path());
  items.Add("f.txt");
  TDataRef data(new TDataObject_shtv(items.Parent(), items.Lists()));
  FORMATETC request;
  request.cfFormat = CF_HDROP;
  request.tymed = TYMED_HGLOBAL;
  EXPECT_EQ(data.Data->QueryGetData(&request), S_OK);
  // The format is right and only the medium is wrong, which has an error code of its own. The
  // medium is then put back before the aspect is changed, so each refusal has a single cause.
  request.tymed = TYMED_ISTREAM;
  EXPECT_EQ(data.Data->QueryGetData(&request), DV_E_TYMED);
  request.tymed = TYMED_HGLOBAL;
  request.dwAspect = DVASPECT_THUMBNAIL;
  EXPECT_EQ(data.Data->QueryGetData(&request), DV_E_FORMATETC);
  request.dwAspect = DVASPECT_CONTENT;
  request.cfFormat = 1;  // CF_TEXT is not offered
  EXPECT_EQ(data.Data->QueryGetData(&request), DV_E_FORMATETC);

  IEnumFORMATETC* formats = nullptr;
  EXPECT_EQ(data.Data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
  ASSERT_EQ(data.Data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC got[5];
  // Starts at a value no call would give, so a count left unwritten shows up.
  Cardinal fetched = 99;
  // Asking for more entries than remain still delivers those there are: S_FALSE with 3 of 5
  // filled.
  EXPECT_EQ(formats->Next(5, got, &fetched), S_FALSE);
  // Fatal, because the lines below read three entries of the array.
  ASSERT_EQ(fetched, 3u);
  EXPECT_EQ(got[0].cfFormat, CF_IDLIST());
  EXPECT_EQ(got[1].cfFormat, CF_HDROP);
  EXPECT_EQ(got[2].cfFormat, CF_URILIST());
  // The enumerator keeps its position, so a second call at the end gives S_FALSE and sets the
  // count to 0.
  EXPECT_EQ(formats->Next(5, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  formats->Reset();
  EXPECT_EQ(formats->Next(1, got, &fetched), S_OK);
  IEnumFORMATETC* clone = nullptr;
  ASSERT_EQ(formats->Clone(&clone), S_OK);
  // The clone takes over the position after one entry, so 2 of 3 are left and skipping 3 falls
  // short. A clone that started from the beginning would have had 3 to skip and answered S_OK.
  EXPECT_EQ(clone->Skip(3), S_FALSE) << "two entries were left after the first";
  // A result of 0 shows that this was the last reference and that the clone does not depend on the
  // enumerator it came from, which is released after it.
  EXPECT_EQ(clone->_Release(), 0);
  EXPECT_EQ(formats->_Release(), 0);

  // Nothing dragged: nothing offered.
  TDataRef empty(new TDataObject_shtv(items.Parent(), {}));
  // Medium and aspect still hold the accepted values from above, so the refusal can only come from
  // the empty set of items.
  request.cfFormat = CF_IDLIST();
  STGMEDIUM medium;
  EXPECT_EQ(empty.Data->GetData(&request, &medium), DV_E_FORMATETC);
}

TEST(ShellDropSource, AnswersByButtonsAndEscape) {
  // Button is the one that began the drag. Escape cancels even while it is held, and so does any
  // other mouse button; shift and control do not matter. With the starting button up and no other
  // down the answer is a drop. The last case has the starting button up but another one down, and
  // there the cancel wins.
  struct Case {
    DWORD Button;
    bool Escape;
    DWORD Keys;
    HRESULT Expected;
  } cases[] = {
      {MK_LBUTTON, false, MK_LBUTTON, S_OK},
      {MK_LBUTTON, false, MK_LBUTTON | MK_SHIFT | MK_CONTROL, S_OK},
      {MK_LBUTTON, false, 0, DRAGDROP_S_DROP},
      {MK_LBUTTON, false, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
      {MK_LBUTTON, true, MK_LBUTTON, DRAGDROP_S_CANCEL},
      {MK_RBUTTON, false, MK_RBUTTON, S_OK},
      {MK_RBUTTON, false, MK_RBUTTON | MK_MBUTTON, DRAGDROP_S_CANCEL},
      {MK_MBUTTON, false, MK_LBUTTON, DRAGDROP_S_CANCEL},
  };
  for (const Case& c : cases) {
    TDropSource_shlvtv source(c.Button);
    EXPECT_EQ(source.QueryContinueDrag(c.Escape, c.Keys), c.Expected) << c.Button << " " << c.Keys;
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
  }
}

TEST_F(ShellDragDrop, EffectsDropMoveForAReadOnlyFolder) {
  fs::create_directory(FRoot.Path() / "locked");
  FRoot.Write("locked/a.txt", "a");
  FRoot.Write("locked/b.txt", "b");
  TItems items(FRoot.Path() / "locked");
  items.Add("a.txt");
  items.Add("b.txt");
  TDataRef data(new TDataObject_shtv(items.Parent(), items.Lists()));
  // Measured first while the folder is writable, so that the missing move below can be put down to
  // the permissions alone.
  EXPECT_EQ(GetDataObjectEffects(data.Data), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  // Moving a file away removes its entry from the folder, which needs write permission on the
  // folder and not on the file. Copying and linking only read the source, so they stay allowed.
  fs::permissions(FRoot.Path() / "locked", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(GetDataObjectEffects(data.Data), DROPEFFECT_COPY | DROPEFFECT_LINK);
  // The files inside could not be deleted at clean-up while their folder denies writing.
  fs::permissions(FRoot.Path() / "locked", fs::perms::owner_write, fs::perm_options::add);

  TDataRef empty(new TDataObject_shtv(items.Parent(), {}));
  // An object with no items still reports all three effects, unlike a damaged block, which reports
  // none.
  EXPECT_EQ(GetDataObjectEffects(empty.Data), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

// A data object from another program: its block (an item list unless said otherwise) holds
// whatever that program wrote.
class TForeignData final : public IDataObject {
public:
  // The block is served exactly as given, without any check, which is what lets the tests feed in
  // broken ones.
  explicit TForeignData(std::string Block, CLIPFORMAT Format = CF_IDLIST()) : FBlock(std::move(Block)), FFormat(Format) {}
  HRESULT QueryInterface(const TGUID&, void** Object) override {
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are kept but nothing is deleted at zero, because the tests create these objects on
  // the stack. FRefs starts at 1 for that owner.
  Integer _AddRef() override { return ++FRefs; }
  Integer _Release() override { return --FRefs; }
  // Each call allocates a new copy of the block. With pUnkForRelease null, the receiver owns the
  // memory and frees it through ReleaseStgMedium.
  HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override {
    if (QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    Medium->tymed = TYMED_HGLOBAL;
    Medium->pUnkForRelease = nullptr;
    Medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, FBlock.size());
    std::memcpy(GlobalLock(Medium->hGlobal), FBlock.data(), FBlock.size());
    GlobalUnlock(Medium->hGlobal);
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(const FORMATETC* Format) override {
    // Only the clipboard format is compared; medium and aspect are ignored.
    return Format->cfFormat == FFormat ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(const FORMATETC*, STGMEDIUM*, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
  std::string FBlock;
  CLIPFORMAT FFormat;
  Integer FRefs = 1;
};

TEST_F(ShellDragDrop, ADamagedItemListBlockFromAnotherProgramAllowsNothing) {
  FRoot.Write("a.txt", "a");
  TItems items(FRoot.Path());
  items.Add("a.txt");
  TDataRef sound(new TDataObject_shtv(items.Parent(), items.Lists()));
  const std::string block = BlockBytes(sound.Data, CF_IDLIST());
  // A block with one item has a 12-byte header, so a size above 16 ensures that the dwords
  // overwritten at 0, 4 and 8 lie inside it. It is fatal because the damage below writes at those
  // places.
  ASSERT_GT(block.size(), 16u);
  // Works on a copy, so each case differs from the sound block in one place only.
  auto withDword = [&](std::size_t At, DWORD Value) {
    std::string damaged = block;
    std::memcpy(damaged.data() + At, &Value, 4);
    return damaged;
  };
  TForeignData same(block);
  // The control case: the same bytes undamaged give every effect, so a refusal below is due to the
  // damage and not to the foreign object.
  EXPECT_EQ(GetDataObjectEffects(&same), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) << "the sound block";
  // The values are chosen to defeat careless 32-bit arithmetic. A count of 0x40000000 times 4
  // bytes wraps to 0, which would make the offset table seem to fit, and adding 16 or more to
  // 0xFFFFFFF0 wraps to a small offset. Cutting 2 bytes removes the last list's terminator, so a
  // walk along it would run off the end. Six bytes are too few for the count and the parent
  // offset, which need 8.
  const struct {
    const char* What;
    std::string Block;
  } cases[] = {
      {"a count far past the block", withDword(0, 0x40000000)},
      {"the parent past the end", withDword(4, DWORD(block.size()) + 100)},
      {"an item past the end", withDword(8, 0xFFFFFFF0u)},
      {"lists without their terminator", block.substr(0, block.size() - 2)},
      {"no header", block.substr(0, 6)},
  };
  for (const auto& c : cases) {
    TForeignData foreign(c.Block);
    EXPECT_EQ(GetDataObjectEffects(&foreign), DWORD{DROPEFFECT_NONE}) << c.What;
  }
}

// The drop target of a folder, got from its parent folder as the shell controls get it.
IDropTarget* DropTargetOf(const TItems& Parent, PCItemIDList Folder) {
  // Folder must be a list relative to Parent. The caller owns the returned reference and releases
  // it; after a failed call the pointer may be null, which callers can check.
  IDropTarget* target = nullptr;
  EXPECT_EQ(Parent.Folder()->GetUIObjectOf(nullptr, 1, &Folder, IDropTarget::IID, nullptr,
                                           reinterpret_cast<void**>(&target)),
            S_OK);
  return target;
}

TEST_F(ShellDragDrop, DropsCopyMoveAndLinkTwoFilesByTheKeys) {
  struct Case {
    const char* Folder;
    DWORD Keys;
    DWORD Effect;
  } cases[] = {
      {"plain", 0, DROPEFFECT_MOVE},  // one mount: a move
      {"ctrl", MK_CONTROL, DROPEFFECT_COPY},
      {"shift", MK_SHIFT, DROPEFFECT_MOVE},
      {"ctrl-shift", MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Folder);
    // Every case gets its own source and target folder, since a move empties the source and
    // leftover names in a shared target would collide.
    const fs::path source = FRoot.Path() / (std::string("from-") + c.Folder);
    fs::create_directories(source);
    fs::create_directories(FRoot.Path() / c.Folder);
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the drag begins.
    std::ofstream(source / "a.txt") << "alpha";
    std::ofstream(source / "b.txt") << "beta";
    TItems dragged(source);
    dragged.Add("a.txt");
    dragged.Add("b.txt");
    TDataRef data(new TDataObject_shtv(dragged.Parent(), dragged.Lists()));
    TItems root(FRoot.Path());
    IDropTarget* target = DropTargetOf(root, root.Add(c.Folder));
    ASSERT_NE(target, nullptr);

    // The effect goes in as the set the source allows and comes out as the single one chosen. It
    // has to be widened again before Drop, which would otherwise see only what DragEnter left.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    EXPECT_EQ(target->DragEnter(data.Data, MK_LBUTTON | c.Keys, TPoint(), &effect), S_OK);
    EXPECT_EQ(effect, c.Effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // The mouse button is no longer among the keys, because a drop happens once it is released.
    // Only the modifiers decide the effect here.
    EXPECT_EQ(target->Drop(data.Data, c.Keys, TPoint(), &effect), S_OK);
    EXPECT_EQ(effect, c.Effect);
    target->_Release();

    const fs::path dest = FRoot.Path() / c.Folder;
    for (const char* name : {"a.txt", "b.txt"}) {
      // The source file is gone after a move and stays after a copy or a link.
      EXPECT_EQ(fs::exists(source / name), c.Effect != DROPEFFECT_MOVE) << name;
      EXPECT_EQ(fs::is_symlink(dest / name), c.Effect == DROPEFFECT_LINK) << name;
    }
    // Reading goes through a symbolic link as well, so one check on the content covers all four
    // cases.
    EXPECT_EQ(FRoot.Bytes(std::string(c.Folder) + "/b.txt"), "beta");
    if (c.Effect == DROPEFFECT_LINK) {
      EXPECT_EQ(fs::read_symlink(dest / "a.txt"), source / "a.txt");
    }
  }
}

TEST_F(ShellDragDrop, DropRefusesAFolderIntoItselfAndRespectsAllowedEffects) {
  fs::create_directories(FRoot.Path() / "box/inner");
  FRoot.Write("file.txt", "x");
  TItems root(FRoot.Path());
  PCItemIDList box = root.Add("box");
  TItems inBox(FRoot.Path() / "box");
  IDropTarget* inner = DropTargetOf(inBox, inBox.Add("inner"));
  {
    // A folder dragged below itself is taken, so that the drop can say why nothing is copied.
    TDataRef data(new TDataObject_shtv(root.Parent(), {box}));
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The call itself succeeds; that nothing was done is told only by the effect, which comes back
    // as none.
    EXPECT_EQ(inner->Drop(data.Data, MK_CONTROL, TPoint(), &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_NONE) << "a folder dropped below itself";
    EXPECT_EQ(std::distance(fs::directory_iterator(FRoot.Path() / "box/inner"), fs::directory_iterator()), 0);
  }
  {
    // A read-only source allows no move: the plain drag copies instead.
    TDataRef data(new TDataObject_shtv(root.Parent(), {root.Add("file.txt")}));
    // The source folder is in fact writable here. Leaving the move out of the allowed set stands
    // for the read-only case, and the drop, which would move within one mount, falls back to a
    // copy.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    EXPECT_EQ(inner->Drop(data.Data, 0, TPoint(), &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_TRUE(fs::exists(FRoot.Path() / "box/inner/file.txt"));
    // Copied again: the name is taken, the copy gets a free one.
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(inner->Drop(data.Data, 0, TPoint(), &effect), S_OK);
    EXPECT_TRUE(fs::exists(FRoot.Path() / "box/inner/file (2).txt"));
  }
  inner->_Release();

  // A file is no drop target.
  PCItemIDList file = root.Add("file.txt");
  // Starts as a non-null value, so the check below proves that the refused call cleared it.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(root.Folder()->GetUIObjectOf(nullptr, 1, &file, IDropTarget::IID, nullptr, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ShellDragDrop, OtherProgramsGetTheItemsByUriAndTheirUriListsDropIntoAFolder) {
  // Our items as other programs read them: each URI names the file it was made from.
  const std::vector<std::string> names = {"two words.txt", "\xE6\x95\xB0\xE6\x8D\xAE 50%.csv", "#hash?.txt"};
  // The names cover what a URI has to escape: a space, bytes outside ASCII, a percent sign that
  // would start an escape, and # and ?, which would end the path. Each file holds its own name as
  // content.
  for (const std::string& name : names) FRoot.Write(name, name);
  TItems items(FRoot.Path());
  for (const std::string& name : names) items.Add(name);
  TDataRef data(new TDataObject_shtv(items.Parent(), items.Lists()));
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back((FRoot.Path() / name).string());
  // The comparison is ordered, so the list must keep the order in which the items were added.
  EXPECT_EQ(shellns::PathsOfUriList(BlockBytes(data.Data, CF_URILIST())), paths);

  // Another program's list (a name that is not UTF-8 among them) moves into a folder on a plain
  // drop, as our own items would; a web link in it is passed over.
  fs::create_directories(FRoot.Path() / "from" / "sub");
  fs::create_directories(FRoot.Path() / "into");
  const std::vector<std::string> dropped = {"from/bad\xFF\xFE.txt", "from/sub"};
  FRoot.Write(dropped[0], "bytes");
  std::string list = "https://example.com/page\r\n";
  // Each entry ends with CR LF, as the text/uri-list format asks.
  for (const std::string& name : dropped) list += shellns::FileUri((FRoot.Path() / name).string()) + "\r\n";
  TForeignData foreign(list, CF_URILIST());
  TItems root(FRoot.Path());
  IDropTarget* target = DropTargetOf(root, root.Add("into"));
  ASSERT_NE(target, nullptr);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  EXPECT_EQ(target->DragEnter(&foreign, MK_LBUTTON, TPoint(), &effect), S_OK);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  EXPECT_EQ(target->Drop(&foreign, 0, TPoint(), &effect), S_OK);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
  target->_Release();
  // The two bytes that are not valid UTF-8 must arrive unchanged in the target name, so the path
  // may not be lost in a conversion to String on the way.
  EXPECT_EQ(FRoot.Bytes("into/bad\xFF\xFE.txt"), "bytes");
  EXPECT_TRUE(fs::is_directory(FRoot.Path() / "into/sub"));
  EXPECT_FALSE(fs::exists(FRoot.Path() / dropped[0]));

  // A list naming nothing local is no drop.
  TForeignData web("https://example.com/page\r\n", CF_URILIST());
  target = DropTargetOf(root, root.Add("into"));
  // A copy is allowed, so a result of none can only come from the list's content.
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragEnter(&web, MK_LBUTTON, TPoint(), &effect), S_OK);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  // No Drop follows this DragEnter, so the drag has to be ended by leaving before the target is
  // released.
  target->DragLeave();
  target->_Release();
}

TEST_F(ShellDragDrop, PlainDropAcrossMountsCopies) {
  struct stat shm {}, tmp {};
  // A rename cannot cross file systems, so the test needs two different device numbers. It is
  // skipped where /dev/shm is missing or shares the device of the temporary folder.
  if (stat("/dev/shm", &shm) != 0 || stat(FRoot.Path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
    GTEST_SKIP() << "no second mount to drag from";
  TTempFolder other("/dev/shm/shell-dnd");
  fs::create_directory(FRoot.Path() / "in");
  other.Write("far.txt", "far");
  TItems dragged(other.Path());
  TDataRef data(new TDataObject_shtv(dragged.Parent(), {dragged.Add("far.txt")}));
  TItems root(FRoot.Path());
  IDropTarget* target = DropTargetOf(root, root.Add("in"));
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // Drop is called without a DragEnter before it, so the target has to work out the effect from
  // the data it is given here.
  EXPECT_EQ(target->Drop(data.Data, 0, TPoint(), &effect), S_OK);
  target->_Release();
  // The same keys and allowed effects give a move within one mount; here the differing devices
  // turn it into a copy, and the source file stays.
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(FRoot.Bytes("in/far.txt"), "far");
  EXPECT_TRUE(fs::exists(other.Path() / "far.txt"));
}

}  // namespace
