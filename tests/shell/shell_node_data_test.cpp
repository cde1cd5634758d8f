// The data the shell tree, list and combo keep per item, without the controls: lists relative to
// a parent and absolute, folders bound on demand, attributes and names, cached column texts, what
// a rename and a flush change, and that every list and folder reference goes back (the fixture
// fails a test that leaves one behind).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/classes/ComObj.h"
#include "platform/shellns/ShellTestSupport.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellItemData.h"

namespace {

namespace fs = std::filesystem;

// Lists and folders the tests make, freed when the test ends (before the leak check).
class TShellBag {
public:
  // Runs when the test function returns, ahead of the fixture's TearDown, so these references are
  // already gone when the leak check counts.
  ~TShellBag() {
    for (PItemIDList list : FLists) ShellMemFree(list);
    for (IShellFolder_NRC* folder : FFolders) folder->_Release();
  }
  // Gives an absolute list the bag frees. The checks in these helpers are EXPECT because ASSERT
  // needs a function returning void; on failure the test goes on with whatever the call left in
  // the variable.
  PItemIDList Path(const String& PathName) {
    PItemIDList list = nullptr;
    EXPECT_EQ(PathToPidl(PathName, list), S_OK) << UTF8Encode(PathName);
    return Keep(list);
  }
  // The result is relative to Folder: a single name such as docs, not a path from the desktop. It
  // has to be joined to the folder's own list before it can stand alone.
  PItemIDList Child(IShellFolder_NRC* Folder, const String& Name) {
    PItemIDList list = nullptr;
    EXPECT_EQ(Folder->ParseDisplayName(nullptr, nullptr, Name.c_str(), nullptr, &list, nullptr), S_OK) << UTF8Encode(Name);
    return Keep(list);
  }
  // The caller borrows the returned folder. Its one reference belongs to the bag, so a test must
  // not release it as well.
  IShellFolder_NRC* Folder(PCItemIDList Absolute) {
    IShellFolder_NRC* folder = nullptr;
    EXPECT_EQ(GetShellFolderOfPidl(Absolute, folder), S_OK);
    FFolders.push_back(folder);
    return folder;
  }
  // Takes ownership. Hand over a given list once, since each entry is freed separately and a
  // second entry would free the same memory twice.
  PItemIDList Keep(PItemIDList List) {
    FLists.push_back(List);
    return List;
  }

private:
  std::vector<PItemIDList> FLists;
  std::vector<IShellFolder_NRC*> FFolders;
};

class ShellNodeData : public TShellLeakCheck {
protected:
  // Builds docs with a subfolder, a file and a link. The link's target is relative, so it resolves
  // inside docs.
  void SetUp() override {
    TShellLeakCheck::SetUp();
    fs::create_directories(FFolder.Path() / "docs/inner");
    // One byte over 1024, so a size text that rounds up reads 2KB, not 1KB. The unnamed stream
    // closes at the end of the statement, which puts the full size on disk before a test looks at
    // it.
    std::ofstream(FFolder.Path() / "docs/a.txt") << std::string(1025, 'x');
    fs::create_symlink("a.txt", FFolder.Path() / "docs/link");
  }
  // A test takes write permission off the folder. Giving the owner full access again lets the
  // contents be deleted even if that test stopped before restoring it.
  void TearDown() override {
    fs::permissions(FFolder.Path(), fs::perms::owner_all, fs::perm_options::add);
    TShellLeakCheck::TearDown();
  }
  String Path(const std::string& Relative) const {
    return Relative.empty() ? UTF8ToString(FFolder.Path().string()) : FFolder.Name(Relative);
  }
  TTempFolder FFolder{"shell-node-data"};
};

TEST_F(ShellNodeData, TreeNodesWorkOutTheirListsAndFoldersFromTheRoot) {
  TShellBag bag;
  {
    // Children point at their parent node, so the order matters: locals are destroyed in reverse,
    // which takes file and inner before docs, and docs before root.
    TRzShellTreeData root(nullptr), docs(nullptr), inner(nullptr), file(nullptr);
    PItemIDList rootList = bag.Path(Path(""));
    // With no parent node the list is taken as absolute, and the relative list is derived from it.
    root.InitIdLists(nullptr, rootList);
    TRzIdListArray items(rootList);
    EXPECT_EQ(ComparePidlBytes(root.RelativeIdList(), items.Item(items.ItemCount() - 1)), 0)
        << "a root's relative list is its last item";
    EXPECT_EQ(ComparePidlBytes(root.AbsoluteIdList(), rootList), 0);
    EXPECT_EQ(root.PathName(), Path(""));
    ASSERT_NE(root.ThisIShf(), nullptr);

    // From here down each node gets a one-name list and its parent; the absolute list and path
    // follow from the chain, as in root + docs + inner.
    docs.InitIdLists(&root, bag.Child(root.ThisIShf(), u"docs"));
    EXPECT_EQ(docs.Parent(), &root);
    EXPECT_EQ(docs.PathName(), Path("docs"));
    ASSERT_NE(docs.ThisIShf(), nullptr);
    EXPECT_EQ(docs.ParentIShf(), root.ThisIShf()) << "a child asks its parent node";
    inner.InitIdLists(&docs, bag.Child(docs.ThisIShf(), u"inner"));
    file.InitIdLists(&docs, bag.Child(docs.ThisIShf(), u"a.txt"));
    EXPECT_EQ(inner.PathName(), Path("docs/inner"));
    EXPECT_NE(inner.Attributes() & SFGAO_FOLDER, 0u);
    EXPECT_EQ(file.Attributes() & SFGAO_FOLDER, 0u);
    EXPECT_NE(file.Attributes() & SFGAO_FILESYSTEM, 0u);
    EXPECT_EQ(file.ThisIShf(), nullptr) << "a file binds to no folder";

    EXPECT_FALSE(root.Editable()) << "a root is never renamed";
    EXPECT_TRUE(docs.Editable());
    // Renaming an entry changes the directory that holds it, so the write bits come off the parent
    // and docs itself stays untouched.
    fs::permissions(FFolder.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(docs.Editable()) << "the parent folder no longer lets it be renamed";
    // Needed again before the rename further down, which would fail in a read-only folder.
    fs::permissions(FFolder.Path(), fs::perms::owner_write, fs::perm_options::add);

    // Flushing drops what was worked out, except a root's own list.
    root.Flush();
    docs.Flush();
    inner.Flush();
    EXPECT_EQ(root.PathName(), Path(""));
    EXPECT_EQ(inner.PathName(), Path("docs/inner"));

    // A rename in place: the node takes the new relative list, its subtree is flushed.
    fs::rename(FFolder.Path() / "docs", FFolder.Path() / "papers");
    // Only the last name is replaced. The inner node keeps its own relative list, but its cached
    // absolute list still runs through docs, hence the flush on the next line.
    docs.SetRelativeIdList(bag.Child(root.ThisIShf(), u"papers"));
    inner.Flush();
    EXPECT_EQ(docs.PathName(), Path("papers"));
    EXPECT_EQ(inner.PathName(), Path("papers/inner"));
    ASSERT_NE(inner.ThisIShf(), nullptr) << "bound again below the new name";

    IDropTarget_NRC* target = nullptr;
    // The caller receives a reference of its own and must release it. The variable is free for
    // reuse by the root's call after that.
    EXPECT_EQ(docs.GetIDropTarget(nullptr, target), S_OK);
    ASSERT_NE(target, nullptr);
    target->_Release();
    EXPECT_EQ(root.GetIDropTarget(nullptr, target), S_OK);
    ASSERT_NE(target, nullptr);
    target->_Release();
  }
}

TEST_F(ShellNodeData, TheDesktopAndTheDriveRoots) {
  TShellBag bag;
  TRzShellTreeData desktop(nullptr), slash(nullptr), folder(nullptr);
  // No parent and no list together stand for the desktop.
  desktop.InitIdLists(nullptr, nullptr);
  ASSERT_NE(desktop.ThisIShf(), nullptr) << "the desktop's own folder";
  EXPECT_FALSE(desktop.Editable());
  EXPECT_FALSE(desktop.IsRootDir());
  slash.InitIdLists(nullptr, bag.Path(u"/"));
  EXPECT_TRUE(slash.IsRootDir());
  // This node has no parent either, yet it is no root directory: the answer depends on the place
  // the list names, not on the node's position in the tree.
  folder.InitIdLists(nullptr, bag.Path(Path("docs")));
  EXPECT_FALSE(folder.IsRootDir());
}

// A list on show: a folder, its absolute list and, when asked for, a detail source.
class TListOwner : public IRzShellListDataOwner {
public:
  // Both pointers are borrowed, so the folder and list must outlive the owner, and the owner must
  // outlive the items made with it.
  TListOwner(IShellFolder_NRC* Folder, PCItemIDList List) : FFolder(Folder), FList(List) {}
  IShellFolder_NRC* ListFolder() override { return FFolder; }
  PCItemIDList ListFolderIdList() override { return FList; }
  IShellDetails_NRC* ListShellDetails() override { return Details; }
  bool ListFilesCanBeFolders() override { return false; }
  // Null means the items supply their own column texts. Public so that a test can switch the
  // source while items exist.
  IShellDetails_NRC* Details = nullptr;

private:
  IShellFolder_NRC* FFolder;
  PCItemIDList FList;
};

// Answers "column N" for columns below 3 and fails beyond, in task-allocator strings as a folder does.
class TColumnDetails : public IShellDetails {
public:
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  // Fixed counts, because the object lives on the stack and must not be deleted by a release.
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  HRESULT GetDetailsOf(PCItemIDList, Cardinal Column, SHELLDETAILS* Details) override {
    if (Column >= 3) return E_INVALIDARG;
    const String text = u"column " + UTF8ToString(std::to_string(Column));
    // One extra unit for the terminator: "column 2" has 8 characters and takes 9. Whoever receives
    // the text frees it with the task allocator.
    auto* copy = static_cast<WideChar*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WideChar)));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
    Details->str.uType = STRRET_WSTR;
    Details->str.pOleStr = copy;
    return S_OK;
  }
  HRESULT ColumnClick(Cardinal) override { return E_NOTIMPL; }
};

TEST_F(ShellNodeData, ListItemsKeepTheirNamesAndColumnTextsUntilFlushed) {
  TShellBag bag;
  PItemIDList docsList = bag.Path(Path("docs"));
  IShellFolder_NRC* docs = bag.Folder(docsList);
  TListOwner owner(docs, docsList);
  // Bypasses the bag on purpose: the item frees its list, and a bag entry would free it a second
  // time.
  auto item = [&](const char16_t* Name) {
    PItemIDList relative = nullptr;
    EXPECT_EQ(docs->ParseDisplayName(nullptr, nullptr, Name, nullptr, &relative, nullptr), S_OK);
    auto data = std::make_unique<TRzShellListData>(&owner);
    data->SetRelativeIdList(relative);  // the item owns it now
    return data;
  };
  auto file = item(u"a.txt");
  auto inner = item(u"inner");
  auto link = item(u"link");

  EXPECT_EQ(file->DisplayName(), u"a.txt");
  EXPECT_EQ(file->PathName(), Path("docs/a.txt"));
  EXPECT_EQ(file->FileName(), u"a.txt");
  EXPECT_TRUE(file->IsFileSystem());
  EXPECT_TRUE(file->Editable());
  EXPECT_FALSE(file->IsFolder());
  EXPECT_TRUE(inner->IsFolder());
  EXPECT_FALSE(file->IsLnkShortcut());
  EXPECT_TRUE(link->IsLnkShortcut()) << "a symbolic link is a shortcut";

  String size, modified, type;
  // The expected texts come from the same file, so the modified time needs no fixed value. Note
  // the order: modified comes before type here, but type is column 2 and modified column 3.
  GetItemTexts(file->AbsoluteIdList(), file->Attributes(), size, modified, type);
  struct Column {
    Integer Index;
    String Expected;
  } columns[] = {{0, u""}, {1, size}, {2, type}, {3, modified}, {4, u""}};
  ASSERT_EQ(size, u"2KB");
  for (const Column& c : columns) EXPECT_EQ(file->GetColText(c.Index), c.Expected) << c.Index;

  // The texts are kept: a changed file shows its new size only after a flush.
  std::ofstream(FFolder.Path() / "docs/a.txt") << std::string(5000, 'y');
  // The file now has 5000 bytes, yet the text worked out earlier is still given. After the flush,
  // 5000 / 1024 is about 4.9, which rounds up to 5KB.
  EXPECT_EQ(file->Size(), u"2KB");
  file->Flush();
  EXPECT_EQ(file->Size(), u"5KB");

  // A list showing the folder's detail columns asks the detail source instead.
  TColumnDetails details;
  owner.Details = &details;
  // The source would answer "column 0", but the first column stays empty here too, as it did
  // without a source. No flush is needed for the switch to take effect.
  EXPECT_EQ(file->GetColText(0), u"");
  EXPECT_EQ(file->GetColText(2), u"column 2");
  // Index 3 is the first one the source refuses; the failure becomes an empty text, not an
  // exception.
  EXPECT_EQ(file->GetColText(3), u"") << "a column the source does not answer for";

  EXPECT_TRUE(file->IsValid());
  fs::remove(FFolder.Path() / "docs/a.txt");
  // The item still holds its list, and the earlier call returned true, so the answer is checked
  // afresh and not remembered.
  EXPECT_FALSE(file->IsValid()) << "the folder no longer knows it";
}

TEST_F(ShellNodeData, ComboEntriesBindTheirFolderThroughTheParentTheyHold) {
  TShellBag bag;
  PItemIDList rootList = bag.Path(Path(""));
  IShellFolder_NRC* root = bag.Folder(rootList);
  PItemIDList docs = bag.Child(root, u"docs");
  {
    TRzShellComboData entry(nullptr), desktop(nullptr), file(nullptr);
    // Takes the parent's folder, the parent's absolute list and the entry's relative list; the
    // first two must name the same place.
    entry.InitIdLists(root, rootList, docs);
    EXPECT_EQ(PidlToPath(entry.AbsoluteIdList()), Path("docs"));
    EXPECT_EQ(ComparePidlBytes(entry.ParentIdList(), rootList), 0);
    EXPECT_EQ(entry.ParentIShf(), root);
    IShellFolder_NRC* folder = entry.ThisIShf();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(entry.ThisIShf(), folder) << "bound once";
    PItemIDList a = bag.Child(folder, u"a.txt");
    EXPECT_NE(a, nullptr);

    desktop.InitIdLists(nullptr, nullptr, nullptr);
    EXPECT_NE(desktop.ThisIShf(), nullptr) << "the desktop";

    // An entry that names no folder cannot bind: the COM error is raised.
    PItemIDList docsList = bag.Keep(ConcatPidls(nullptr, rootList, docs));
    // The parent is now docs, so its absolute list is joined from root and docs to match the
    // folder passed. That folder is borrowed from entry, which outlives file.
    file.InitIdLists(folder, docsList, a);
    // Unlike a tree node, which answers null for a file, a combo entry throws, so callers must
    // expect an exception here.
    EXPECT_THROW(file.ThisIShf(), EOleSysError);
  }
}

}  // namespace
