// The shell list's columns: a folder that describes its columns gives those it shows by default
// (up to the first it hides), with their headings, alignment and widths; the widths the user
// gave a file-system folder's columns carry over, but not to a folder outside the file system;
// a folder that describes none gets Name, Size, Type and Modified at the Explorer's widths, and
// the user's widths again only while those stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/controls/ItemNotify.h"
#include "platform/system/Registry.h"
#include "shell/RzShellList.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A folder that lists what a real one lists but describes its columns as a test wants: through
// the column states given (on by default or not), or not at all.
class TDescribedFolder final : public IShellFolder2 {
public:
  // Takes its own reference on Real, so the caller may release its own afterwards. The new object
  // itself starts with a count of 0, and the creator must call _AddRef before handing it on.
  TDescribedFolder(IShellFolder* Real, std::vector<SHCOLSTATEF> States, bool Describes)
      : FReal(Real), FStates(std::move(States)), FDescribes(Describes) {
    FReal->_AddRef();
  }
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override {
    // A folder that describes nothing denies IShellFolder2, which is how the list learns that it
    // has to use its own columns.
    if (Iid == IUnknown::IID || Iid == IShellFolder::IID || (FDescribes && Iid == IShellFolder2::IID)) {
      *Object = static_cast<IShellFolder2*>(this);
      _AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++FRefs; }
  Integer _Release() override {
    // The count is copied first because the member is gone once the object has deleted itself.
    const Integer refs = --FRefs;
    if (refs == 0) delete this;
    return refs;
  }
  // This and the other plain forwards keep the listing real: items, names and attributes come from
  // the wrapped folder, and only the column answers differ.
  HRESULT ParseDisplayName(HWND Owner, void* Context, const WideChar* Name, Cardinal* Eaten, PItemIDList* List,
                           DWORD* Attributes) override {
    return FReal->ParseDisplayName(Owner, Context, Name, Eaten, List, Attributes);
  }
  HRESULT EnumObjects(HWND Owner, DWORD Flags, IEnumIDList** Enum) override { return FReal->EnumObjects(Owner, Flags, Enum); }
  HRESULT BindToObject(PCItemIDList List, void* Context, const TGUID& Iid, void** Object) override {
    return FReal->BindToObject(List, Context, Iid, Object);
  }
  HRESULT BindToStorage(PCItemIDList List, void* Context, const TGUID& Iid, void** Object) override {
    return FReal->BindToStorage(List, Context, Iid, Object);
  }
  HRESULT CompareIDs(NativeInt Param, PCItemIDList A, PCItemIDList B) override { return FReal->CompareIDs(Param, A, B); }
  HRESULT CreateViewObject(HWND Owner, const TGUID& Iid, void** Object) override {
    // IShellDetails is another way to ask a folder for its columns. It is refused here and not
    // forwarded, or the real folder could describe columns for a folder meant to have none.
    if (Iid == IShellDetails::IID) {
      *Object = nullptr;
      return E_NOINTERFACE;
    }
    return FReal->CreateViewObject(Owner, Iid, Object);
  }
  HRESULT GetAttributesOf(Cardinal Count, PCItemIDList* Items, DWORD* InOut) override {
    return FReal->GetAttributesOf(Count, Items, InOut);
  }
  HRESULT GetUIObjectOf(HWND Owner, Cardinal Count, PCItemIDList* Items, const TGUID& Iid, Cardinal* Reserved,
                        void** Object) override {
    return FReal->GetUIObjectOf(Owner, Count, Items, Iid, Reserved, Object);
  }
  HRESULT GetDisplayNameOf(PCItemIDList List, DWORD Flags, STRRET* Name) override {
    return FReal->GetDisplayNameOf(List, Flags, Name);
  }
  HRESULT SetNameOf(HWND Owner, PCItemIDList List, const WideChar* Name, DWORD Flags, PItemIDList* NewList) override {
    return FReal->SetNameOf(Owner, List, Name, Flags, NewList);
  }
  HRESULT GetDefaultSearchGUID(TGUID*) override { return E_NOTIMPL; }
  HRESULT EnumSearches(IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetDefaultColumn(DWORD, Cardinal*, Cardinal*) override { return E_NOTIMPL; }
  HRESULT GetDefaultColumnState(Cardinal Column, SHCOLSTATEF* State) override {
    // The failure past the last state is what marks the end of the columns: with four states,
    // columns 0 to 3 answer and 4 does not.
    if (Column >= FStates.size()) return E_INVALIDARG;
    *State = FStates[Column];
    return S_OK;
  }
  HRESULT GetDetailsEx(PCItemIDList, const void*, void*) override { return E_NOTIMPL; }
  // Headings, widths and cell texts are the real folder's, under the same column number. States
  // therefore decides how many columns exist and which show, not what they contain.
  HRESULT GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) override {
    if (Column >= FStates.size()) return E_INVALIDARG;
    void* real = nullptr;
    // FReal is held as a plain IShellFolder, so the richer interface is asked for on each call,
    // and its reference is given back once the details are filled.
    if (Failed(FReal->QueryInterface(IShellFolder2::IID, &real))) return E_FAIL;
    const HRESULT result = static_cast<IShellFolder2*>(real)->GetDetailsOf(List, Column, Details);
    static_cast<IShellFolder2*>(real)->_Release();
    return result;
  }
  HRESULT MapColumnToSCID(Cardinal, void*) override { return E_NOTIMPL; }

private:
  // Private, so the object can only go through _Release, which also gives back the real folder.
  ~TDescribedFolder() { FReal->_Release(); }
  IShellFolder* FReal;
  std::vector<SHCOLSTATEF> FStates;
  bool FDescribes;
  Integer FRefs = 0;
};

// Opens the protected filling step to the tests, so a folder object of their own can be shown in
// place of the one the path would give.
class TColumnsList : public TRzCustomShellList {
public:
  using TRzCustomShellList::TRzCustomShellList;
  // Shows the folder at Path as a folder describing its columns by States, or describing none.
  void ShowDescribed(const String& Path, std::vector<SHCOLSTATEF> States, bool Describes = true) {
    PItemIDList pidl = nullptr;
    IShellFolder_NRC* real = nullptr;
    ASSERT_TRUE(Succeeded(PathToPidl(Path, pidl)));
    ASSERT_TRUE(Succeeded(GetShellFolderOfPidl(pidl, real)));
    auto* folder = new TDescribedFolder(real, std::move(States), Describes);
    // Raises the count from 0 to 1 for the length of this method. Without it, the first matching
    // _AddRef and _Release inside FillFolder would delete the folder while it is in use.
    folder->_AddRef();
    // The described folder took its own reference in its constructor, so the real one stays alive.
    real->_Release();
    // FillFolder is called directly here, outside the usual change of folder, so the old items are
    // cleared by hand.
    Items()->Clear();
    FillFolder(folder, pidl);
    folder->_Release();
    ShellMemFree(pidl);
  }
};

// The two differ only in SHCOLSTATE_ONBYDEFAULT, the bit these tests are about.
constexpr SHCOLSTATEF kShown = SHCOLSTATE_TYPE_STR | SHCOLSTATE_ONBYDEFAULT, kHidden = SHCOLSTATE_TYPE_STR;

class ShellListColumns : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
    fs::create_directories(FFolder.Path() / "base/sub");
    std::ofstream(FFolder.Path() / "base/a.txt") << "aaaa";
  }
  // Shows base by its path first, so a test starts from a file-system folder's columns before it
  // switches to a described folder.
  TColumnsList* Make() {
    auto* list = new TColumnsList(Form);
    list->SetViewStyle(vsReport);
    list->SetParent(Host);
    list->SetBounds(10, 10, 360, 250);
    list->Folder()->SetPathName(Path("base"));
    return list;
  }
  String Path(const std::string& Relative) const { return FFolder.Name(Relative); }
  // Joins the captions with commas, so one comparison covers the number, the order and the text of
  // the columns.
  static String Headings(TCustomListView* List) {
    String text;
    for (Integer i = 0; i < List->Columns()->Count(); ++i)
      text += (i > 0 ? u"," : u"") + List->Columns()->Items(i)->Caption();
    return text;
  }
  static std::vector<Integer> Widths(TCustomListView* List) {
    std::vector<Integer> widths;
    for (Integer i = 0; i < List->Columns()->Count(); ++i) widths.push_back(List->Columns()->Items(i)->Width());
    return widths;
  }
  // Stores the Explorer's column widths as 16-bit words. The size goes in bytes, so five words
  // make a value of 10 bytes.
  static void WriteDirectoryCols(const std::vector<Word>& Words) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", true));
    registry.WriteBinaryData(u"DirectoryCols", Words.data(), static_cast<Integer>(Words.size() * sizeof(Word)));
  }

  TTempFolder FFolder{"shell-list-columns"};
};

TEST_F(ShellListColumns, AFolderGivesTheColumnsItShowsByDefaultUpToTheFirstItHides) {
  TColumnsList* list = Make();
  EXPECT_EQ(Headings(list), u"Name,Size,Type,Modified") << "the namespace's own folders describe all four";
  // The fourth column is on by default yet must not appear: the list stops at the hidden third
  // one. Merely skipping hidden columns would give "Name,Size,Modified".
  list->ShowDescribed(Path("base"), {kShown, kShown, kHidden, kShown});
  EXPECT_EQ(Headings(list), u"Name,Size");
  EXPECT_EQ(list->Columns()->Items(0)->Alignment(), taLeftJustify);
  EXPECT_EQ(list->Columns()->Items(1)->Alignment(), taRightJustify);
  TListItem* a = nullptr;
  for (Integer i = 0; i < list->Items()->Count(); ++i)
    if (list->GetDataFromItem(list->Items()->Item(i))->DisplayName() == u"a.txt") a = list->Items()->Item(i);
  ASSERT_NE(a, nullptr);
  // The name is the item's own caption and not a sub-item, so two columns leave one cell.
  EXPECT_EQ(a->SubItems()->Count(), 1) << "one cell beside the name";
  EXPECT_EQ(list->GetDataFromItem(a)->GetColText(1), list->GetDataFromItem(a)->Size()) << "the folder's text";
}

TEST_F(ShellListColumns, WidthsCarryOverBetweenFileSystemFoldersButNotToOthers) {
  TColumnsList* list = Make();
  PItemIDList computer = nullptr;
  ASSERT_TRUE(Succeeded(GetSpecialFolderPidl(nullptr, csidlDrives, computer)));
  list->Folder()->SetIdList(computer);
  ShellMemFree(computer);
  // The folder asks for 25, 10, 20 and 20 characters; at nine pixels each that is 225, 90, 180 and
  // 180.
  EXPECT_EQ(Widths(list), (std::vector<Integer>{225, 90, 180, 180})) << "nine pixels a character the folder asks for";
  // Set while a folder outside the file system is shown, so this width must not be remembered. The
  // value is one no folder gives by itself, which would make a leak plain.
  list->Columns()->Items(0)->SetWidth(999);
  list->Folder()->SetPathName(Path("base/sub"));
  // Only the first and last columns are changed, so the middle two show that untouched widths come
  // through the switch as well.
  list->Columns()->Items(0)->SetWidth(301);
  list->Columns()->Items(3)->SetWidth(42);
  list->Folder()->SetPathName(Path("base"));
  EXPECT_EQ(Widths(list), (std::vector<Integer>{301, 90, 180, 42})) << "not the virtual folder's 999";
}

TEST_F(ShellListColumns, WithoutDescribedColumnsTheExplorerWidthsApplyAndTheUsersWhileTheyStay) {
  TFixtureHome home;
  // Five words are stored but the list has four columns, so the last, 50, appears in no expected
  // width.
  WriteDirectoryCols({250, 70, 110, 130, 50});
  TColumnsList* list = Make();
  list->Columns()->Items(0)->SetWidth(444);  // a file-system folder's width, remembered
  list->ShowDescribed(Path("base"), {}, false);
  EXPECT_EQ(Headings(list), u"Name,Size,Type,Modified");
  EXPECT_EQ(list->Columns()->Items(1)->Alignment(), taRightJustify);
  // The 444 set above does not appear: widths remembered from described file-system folders are
  // kept apart from those of folders that describe no columns.
  EXPECT_EQ(Widths(list), (std::vector<Integer>{250, 70, 110, 130})) << "the first time, the Explorer's";
  list->Columns()->Items(0)->SetWidth(333);
  list->ShowDescribed(Path("base/sub"), {}, false);
  // The stored words are the same as at the last fill, so the user's 333 wins over the Explorer's
  // 250, even though another folder is shown.
  EXPECT_EQ(Widths(list), (std::vector<Integer>{333, 70, 110, 130})) << "the user's while the Explorer's stay";
  WriteDirectoryCols({260, 70, 110, 130, 50});
  list->ShowDescribed(Path("base"), {}, false);
  // One changed word is enough to drop the user's widths: 333 gives way to the new 260, not to the
  // old 250.
  EXPECT_EQ(Widths(list), (std::vector<Integer>{260, 70, 110, 130})) << "the Explorer's changed";
  // The parentheses matter: they make twelve words of 500, which is 24 bytes and over the limit,
  // whereas braces would make just the two words 12 and 500.
  WriteDirectoryCols(std::vector<Word>(12, 500));
  list->ShowDescribed(Path("base"), {}, false);
  // With the stored value passed over, the list falls back to its built-in widths, and neither 500
  // nor the earlier 260 is used.
  EXPECT_EQ(Widths(list), (std::vector<Integer>{200, 60, 100, 120})) << "a value of more than 22 bytes is not read";
}

}  // namespace
