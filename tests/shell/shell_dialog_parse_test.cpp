// The open/save form's OK in a temporary folder: typed names turned into full paths (default
// extension by the file type and the type database, quoted names, links, folders, a wildcard),
// refused or asked about as the options say, and the current directory moved on close. The form
// is a stand-in that records what the rules do to it and answers their message boxes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/system/FileUtils.h"
#include "shell/RzShellDialogParse.h"
#include "shell/RzShellUtils.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/shellns/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

struct TShownBox {
  String Text;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
};

// The form as the rules see it: a list over a real folder, refilled from disk on each move.
class TFormStandIn : public IRzOpenSaveFormSide {
public:
  struct TItem {
    String Caption;
    String Path;
  };

  const TRzPathSyntax* Syntax = &PosixPathSyntax();
  String Edit;
  bool EditSelected = false;
  TRzShellOpenSaveForm_LIS LastInput = lisEdit;
  String Folder;
  std::vector<TItem> Items;
  Integer SelectedItem = -1;
  Integer FocusedItem = -1;
  String UserFilter;
  std::vector<String> Browsed;
  String TypeMask;
  String DefExt;
  TRzOpenSaveOptions Opts;
  TStringList Accepted;
  std::vector<TShownBox> Boxes;
  std::deque<Integer> Answers;  // for Yes/No questions, in order

  void Fill() {
    Items.clear();
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(UTF8Encode(Folder))) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries)
      Items.push_back({UTF8ToString(entry.filename().string()), UTF8ToString(entry.string())});
  }

  const TRzPathSyntax& PathSyntax() const override { return *Syntax; }
  String EditText() override { return Edit; }
  void SetEditText(const String& Text) override {
    Edit = Text;
    EditSelected = false;
  }
  void SelectAllEditText() override { EditSelected = true; }
  TRzShellOpenSaveForm_LIS LastInputState() override { return LastInput; }
  String ListFolderPath() override { return Folder; }
  bool SelectedListItemPath(String& Path) override {
    if (SelectedItem < 0) return false;
    Path = Items[SelectedItem].Path;
    return true;
  }
  Integer ListItemCount() override { return static_cast<Integer>(Items.size()); }
  String ListItemCaption(Integer Index) override { return Items[Index].Caption; }
  String ListItemPath(Integer Index) override { return Items[Index].Path; }
  void FocusListItem(Integer Index) override { FocusedItem = SelectedItem = Index; }
  void SetUserFilter(const String& Mask) override { UserFilter = Mask; }
  void BrowseTo(PCItemIDList IdList) override {
    Folder = PidlToPath(IdList);
    Browsed.push_back(Folder);
    Fill();
  }
  String SelectedTypeMask() override { return TypeMask; }
  String DefaultExt() override { return DefExt; }
  TRzOpenSaveOptions Options() override { return Opts; }
  void SetOptions(TRzOpenSaveOptions Value) override { Opts = Value; }
  TStrings* Selections() override { return &Accepted; }
  HWND OwnerWindow() override { return nullptr; }
  Integer ShowMessageBox(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) override {
    Boxes.push_back({Text, DlgType, Buttons});
    if (Buttons.Contains(mbYes)) {
      if (Answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << UTF8Encode(Text);
        return mrNo;
      }
      const Integer answer = Answers.front();
      Answers.pop_front();
      return answer;
    }
    return mrOk;
  }

  std::vector<String> Names() {
    std::vector<String> names;
    for (Integer i = 0; i < Accepted.Count(); ++i) names.push_back(Accepted.Strings(i));
    return names;
  }
};

class OpenSaveRules : public TShellLeakCheck {
protected:
  void SetUp() override {
    TShellLeakCheck::SetUp();
    fs::create_directories(FDir.Path() / "sub");
    for (const char* file : {"a.txt", "chart.jpg", "real.jpg", "sub/inner.txt"}) FDir.Write(file, "x");
    fs::create_symlink(FDir.Path() / "real.jpg", FDir.Path() / "link.jpg");
    Side.Folder = UTF8ToString(FDir.Path().string());
    Side.Fill();
  }

  String In(const std::string& Name) const { return FDir.Name(Name); }
  // Parses as OK would, with the options given.
  bool Parse(const String& Text, TRzOpenSaveOptions Options = {}) {
    Side.Opts = Options;
    return ParseInputstring(Side, Text);
  }

  TTempFolder FDir{"opensave"};
  TFormStandIn Side;
};

TEST_F(OpenSaveRules, DefaultExtensionFollowsTheFileType) {
  struct TCase {
    const char16_t* DefaultExt;
    const char16_t* Mask;
    const char16_t* Typed;
    const char* Expected;
    bool ExtensionDifferent;
  };
  const TCase cases[] = {
      {u"jpg", u"*.jpg", u"chart", "chart.jpg", false},
      {u"jpg", u"*.jpg", u"new", "new.jpg", false},
      {u"jpg", u"*.jpg", u"new.png", "new.png", true},       // a known type keeps its extension
      {u"jpg", u"*.jpg", u"my.file", "my.file.jpg", false},  // an unknown one does not count
      {u"jpg", u"*.jpg", u"new.", "new.jpg", false},
      {u"jpg", u"*.jpg;*.jpeg", u"new", "new.jpeg", true},
      {u"jpg", u"*.png", u"new", "new.png", true},
      {u"jpg", u"*.*", u"chart", "chart.jpg", false},  // a wildcard type names no extension
      {u"jpg", u"*.jp?", u"new", "new.jpg", false},
      {u"jpg", u"", u"new", "new.jpg", false},  // no type selected
      {u"", u"*.jpg", u"new", "new", true},     // no default: the name and the flag stay
  };
  for (const TCase& c : cases) {
    Side.DefExt = c.DefaultExt;
    Side.TypeMask = c.Mask;
    // Start from the opposite flag, so that each case shows it set or cleared.
    TRzOpenSaveOptions options;
    if (!c.ExtensionDifferent) options.Include(osoExtensionDifferent);
    if (std::u16string_view(c.DefaultExt).empty()) options.Include(osoExtensionDifferent);
    ASSERT_TRUE(Parse(c.Typed, options)) << UTF8Encode(c.Typed);
    EXPECT_EQ(Side.Names(), std::vector<String>{In(c.Expected)}) << UTF8Encode(c.Typed) << " " << UTF8Encode(c.Mask);
    EXPECT_EQ(Side.Opts.Contains(osoExtensionDifferent), c.ExtensionDifferent) << UTF8Encode(c.Typed) << " "
                                                                               << UTF8Encode(c.Mask);
  }
  EXPECT_TRUE(Side.Boxes.empty());
}

TEST_F(OpenSaveRules, QuotedNamesAreAllCheckedAndAllOrNoneReturned) {
  Side.DefExt = u"jpg";  // a default extension is for one typed name only
  Side.TypeMask = u"*.jpg";
  ASSERT_TRUE(Parse(u"\"a b.txt\" c.txt"));
  EXPECT_EQ(Side.Names(), (std::vector<String>{In("a b.txt"), In("c.txt")}));
  ASSERT_TRUE(Parse(u"x.txt \"sub/inner.txt\"\t\"  \""));
  EXPECT_EQ(Side.Names(), (std::vector<String>{In("x.txt"), In("sub/inner.txt")}));

  // The second name is refused: the first is not returned either.
  EXPECT_FALSE(Parse(u"\"a.txt\" \"missing.txt\"", {osoFileMustExist}));
  EXPECT_TRUE(Side.Names().empty());
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, In("missing.txt") + u"\nFile not found.\nPlease verify the correct file name was given.");

  // The second names a folder: the form moves there and stays open, returning neither.
  EXPECT_FALSE(Parse(u"\"a.txt\" \"sub\""));
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_EQ(Side.Browsed, std::vector<String>{In("sub")});
  Side.Folder = In("");

  // Refused at the first: nothing either.
  Side.Answers = {mrNo};
  EXPECT_FALSE(Parse(u"\"a.txt\" \"chart.jpg\"", {osoOverwritePrompt}));
  Side.Answers = {mrYes, mrNo};
  EXPECT_FALSE(Parse(u"\"a.txt\" \"chart.jpg\"", {osoOverwritePrompt}));
  EXPECT_TRUE(Side.Names().empty());
  Side.Answers = {mrYes, mrYes};
  EXPECT_TRUE(Parse(u"\"a.txt\" \"chart.jpg\"", {osoOverwritePrompt}));
  EXPECT_EQ(Side.Names(), (std::vector<String>{In("a.txt"), In("chart.jpg")}));
}

TEST_F(OpenSaveRules, ExistingReadOnlyAndMissingFilesUnderTheOptions) {
  FDir.Write("locked.txt", "x");
  ASSERT_EQ(chmod((FDir.Path() / "locked.txt").c_str(), 0444), 0);
  const String replace = u" already exists.\nDo you want to replace it?";
  const String readOnly = u"\nThis file exists with Read Only attributes.\nPlease use a different file name.";
  struct TCase {
    const char* File;
    TRzOpenSaveOptions Options;
    std::deque<Integer> Answers;
    bool Accepted;
    String Message;  // "" for none; else the text after the inserted name
    TMsgDlgType Type;
  };
  const TCase cases[] = {
      {"a.txt", {}, {}, true, u"", mtWarning},
      {"a.txt", {osoOverwritePrompt}, {mrYes}, true, replace, mtWarning},
      {"a.txt", {osoOverwritePrompt}, {mrNo}, false, replace, mtWarning},
      {"a.txt", {osoNoReadOnlyReturn}, {}, true, u"", mtWarning},
      {"locked.txt", {}, {}, true, u"", mtWarning},
      {"locked.txt", {osoNoReadOnlyReturn}, {}, false, readOnly, mtWarning},
      {"locked.txt", {osoNoReadOnlyReturn, osoOverwritePrompt}, {}, false, readOnly, mtWarning},
      {"locked.txt", {osoOverwritePrompt}, {mrYes}, true, replace, mtWarning},
      {"missing.txt", {}, {}, true, u"", mtWarning},
      {"missing.txt", {osoOverwritePrompt, osoNoReadOnlyReturn}, {}, true, u"", mtWarning},
      {"missing.txt", {osoFileMustExist}, {}, false,
       u"\nFile not found.\nPlease verify the correct file name was given.", mtWarning},
      {"missing.txt", {osoFileMustExist, osoCreatePrompt}, {}, false,
       u"\nFile not found.\nPlease verify the correct file name was given.", mtWarning},
      {"missing.txt", {osoCreatePrompt}, {mrYes}, true, u"\nThis file does not exist.\n\nCreate the file?", mtConfirmation},
      {"missing.txt", {osoCreatePrompt}, {mrNo}, false, u"\nThis file does not exist.\n\nCreate the file?", mtConfirmation},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " options " + std::to_string(c.Options.Bits()));
    Side.Boxes.clear();
    Side.Answers = c.Answers;
    EXPECT_EQ(Parse(UTF8ToString(c.File), c.Options), c.Accepted);
    EXPECT_EQ(Side.Names(), c.Accepted ? std::vector<String>{In(c.File)} : std::vector<String>{});
    if (c.Message.empty()) {
      EXPECT_TRUE(Side.Boxes.empty());
      continue;
    }
    ASSERT_EQ(Side.Boxes.size(), 1u);
    // The create question names the file alone; the others its full path.
    const String inserted = c.Type == mtConfirmation ? UTF8ToString(c.File) : In(c.File);
    EXPECT_EQ(Side.Boxes[0].Text, inserted + c.Message);
    EXPECT_EQ(Side.Boxes[0].Type, c.Type);
    const TMsgDlgButtons buttons = c.Answers.empty() ? TMsgDlgButtons{mbOK} : TMsgDlgButtons{mbYes, mbNo};
    EXPECT_EQ(Side.Boxes[0].Buttons, buttons);
    EXPECT_TRUE(Side.Answers.empty()) << "a question was not asked";
  }
}

TEST_F(OpenSaveRules, TypedFolderOpensInsteadOfClosing) {
  for (const char16_t* typed : {u"sub", u"sub/", u"./sub/../sub"}) {
    Side.Folder = In("");
    Side.Browsed.clear();
    Side.EditSelected = false;
    EXPECT_FALSE(Parse(typed, {osoCreatePrompt})) << UTF8Encode(typed);
    EXPECT_EQ(Side.Browsed, std::vector<String>{In("sub")}) << UTF8Encode(typed);
    EXPECT_TRUE(Side.EditSelected);
  }
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_TRUE(Side.Boxes.empty());
}

TEST_F(OpenSaveRules, NameInAnotherFolderMovesTheLookInFolderThere) {
  Side.DefExt = u"txt";
  EXPECT_TRUE(Parse(u"sub/inner"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("sub/inner.txt")});
  EXPECT_EQ(Side.Browsed, std::vector<String>{In("sub")});
  // A folder that does not exist: nothing to move to, and no item of the current folder stands in.
  Side.Browsed.clear();
  Side.Folder = In("");
  Side.Fill();
  EXPECT_TRUE(Parse(u"nosuch/a"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("nosuch/a.txt")});
  EXPECT_TRUE(Side.Browsed.empty());
}

TEST_F(OpenSaveRules, WildcardOnlyFiltersAndNavigates) {
  Side.Opts = {osoCreatePrompt, osoFileMustExist, osoOverwritePrompt, osoNoChangeDir};
  Side.DefExt = u"jpg";
  Side.Accepted.Add(u"left over");
  Side.Edit = u"sub/*.txt";
  bool canClose = true;
  FormCloseQuery(Side, true, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(Side.Browsed, std::vector<String>{In("sub")});
  EXPECT_EQ(Side.UserFilter, u"*.txt");
  EXPECT_EQ(Side.Edit, u"*.txt");
  EXPECT_TRUE(Side.EditSelected);
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_TRUE(Side.Boxes.empty());

  // No folder to go to: the list is filtered where it is, still without a word.
  Side.Browsed.clear();
  Side.Edit = u"nosuch/ch?rt.*";
  canClose = true;
  FormCloseQuery(Side, true, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_TRUE(Side.Browsed.empty());
  EXPECT_EQ(Side.UserFilter, u"ch?rt.*");
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_TRUE(Side.Boxes.empty());
}

TEST_F(OpenSaveRules, TwoListItemsOfTheTypedNameAskTheUserToChoose) {
  Side.Items.push_back({u"a.txt", In("sub/inner.txt")});
  EXPECT_FALSE(Parse(u"a.txt"));
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, u"More than one file has the name 'a.txt'.\n\nChoose one from the list of files.");
  EXPECT_EQ(Side.FocusedItem, 0);
  EXPECT_TRUE(Side.Names().empty());
}

TEST_F(OpenSaveRules, ListItemOfTheTypedNameGivesItsPath) {
  // What the list shows may differ from the file's path: the item's path is returned.
  Side.Items.push_back({u"shown.txt", In("sub/inner.txt")});
  EXPECT_TRUE(Parse(u"shown.txt"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("sub/inner.txt")});
}

TEST_F(OpenSaveRules, ListSelectionWinsWhenChosenLast) {
  Side.DefExt = u"jpg";
  Side.TypeMask = u"*.jpg";
  Side.SelectedItem = 0;  // a.txt
  Side.LastInput = lisList;
  EXPECT_TRUE(Parse(u"a"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("a.txt")});
  Side.LastInput = lisEdit;
  EXPECT_TRUE(Parse(u"a"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("a.jpg")});
}

TEST_F(OpenSaveRules, AFolderIsNeverReturnedAsTheFile) {
  // Chosen in the list last, with a name left in the edit: the folder opens.
  Side.Edit = u"report.csv";
  Side.LastInput = lisList;
  for (std::size_t i = 0; i < Side.Items.size(); ++i)
    if (Side.Items[i].Caption == u"sub") Side.SelectedItem = static_cast<Integer>(i);
  ASSERT_GE(Side.SelectedItem, 0);
  EXPECT_FALSE(Parse(u"report.csv", {osoOverwritePrompt}));
  EXPECT_EQ(Side.Browsed, std::vector<String>{In("sub")});
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_TRUE(Side.Boxes.empty());

  // A link to a folder, typed and kept as the link: refused with the reason.
  Side.Folder = In("");
  Side.Fill();
  Side.SelectedItem = -1;
  Side.LastInput = lisEdit;
  Side.Browsed.clear();
  fs::create_directory_symlink(FDir.Path() / "sub", FDir.Path() / "folderlink");
  const bool accepted = Parse(u"folderlink", {osoNoDereferenceLinks});
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(Side.Names().empty());
  EXPECT_EQ(Side.Browsed.size(), 1u) << (Side.Boxes.empty() ? std::string() : UTF8Encode(Side.Boxes[0].Text));
}

TEST_F(OpenSaveRules, AFolderTheDefaultExtensionNamesOpensInsteadOfClosing) {
  fs::create_directory(FDir.Path() / "pics.jpg");
  Side.Fill();
  Side.DefExt = u"jpg";
  Side.TypeMask = u"*.jpg";
  const TRzOpenSaveOptions plain{}, asking{osoOverwritePrompt, osoCreatePrompt};
  for (const TRzOpenSaveOptions options : {plain, asking}) {
    SCOPED_TRACE(options.Bits());
    Side.Folder = In("");
    Side.Fill();
    Side.Browsed.clear();
    EXPECT_FALSE(Parse(u"pics", options));
    EXPECT_EQ(Side.Browsed, std::vector<String>{In("pics.jpg")});
    EXPECT_TRUE(Side.Names().empty());
    EXPECT_TRUE(Side.Boxes.empty());
  }
}

TEST_F(OpenSaveRules, LinksGiveTheirTargetUnlessTold) {
  EXPECT_TRUE(Parse(u"link.jpg"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("real.jpg")});
  EXPECT_TRUE(Parse(u"link.jpg", {osoNoDereferenceLinks}));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("link.jpg")});
  // A link to nothing stays itself.
  fs::create_symlink(FDir.Path() / "gone.jpg", FDir.Path() / "dangling.jpg");
  EXPECT_TRUE(Parse(u"dangling.jpg"));
  EXPECT_EQ(Side.Names(), std::vector<String>{In("dangling.jpg")});
}

TEST_F(OpenSaveRules, TooLongOrInvalidInputIsRefusedWhole) {
  const String invalid = u"\nThe above file name is invalid.";
  const String tooLongWhy =
      u"\nThe above file name is too long for the system.\nPlease use a shorter name or a folder nearer the top.";
  // Longer than the system takes: refused even unchecked, never cut to name another file, and
  // the user is told why.
  const String tooLong(PATH_MAX, u'n');
  EXPECT_FALSE(Parse(tooLong, {osoNoValidate}));
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, tooLong + tooLongWhy);
  // Short enough typed, too long once in its folder.
  String deep;
  while (deep.size() + Side.Folder.size() < PATH_MAX) deep += u"d/";
  deep += u"x";
  Side.Boxes.clear();
  EXPECT_FALSE(Parse(deep, {osoNoValidate}));
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, CombinePath(PosixPathSyntax(), Side.Folder, deep) + tooLongWhy);

  const String withZero = String(u"a") + u'\0' + u"b";
  Side.Boxes.clear();
  EXPECT_FALSE(Parse(withZero));
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, u"a\\x00b" + invalid) << "the name as a box shows it, on one line";
  EXPECT_TRUE(Side.Names().empty());

  // An empty edit keeps the form open without a word.
  Side.Boxes.clear();
  EXPECT_FALSE(Parse(u""));
  EXPECT_TRUE(Side.Boxes.empty());
}

// The name returned is the one the system takes: the extension added to it may take it past the
// longest name a folder holds, and a name ending in "/" asks for a folder that is not there. Each
// is refused with the name as typed or made, on one line.
TEST_F(OpenSaveRules, TheNameReturnedIsOneTheSystemTakes) {
  const String tooLong =
      u"\nThe above file name is too long for the system.\nPlease use a shorter name or a folder nearer the top.";
  const String notFound = u"\nFile not found.\nPlease verify the correct file name was given.";
  const std::string fits(251, 'n'), over(252, 'n');
  const struct {
    const char* Name;
    String Typed;
    String TypeMask;
    std::vector<String> Returned;
    String Box;
  } cases[] = {
      {"255 bytes with the default extension", UTF8ToString(fits), u"", {In(fits + ".jpg")}, u""},
      {"256 bytes with the default extension", UTF8ToString(over), u"", {}, In(over + ".jpg") + tooLong},
      {"256 bytes with the file type's extension", UTF8ToString(fits), u"*.jpeg", {}, In(fits + ".jpeg") + tooLong},
      {"a folder that is not there", u"nodir/", u"", {}, u"nodir/" + notFound},
      {"a file taken for a folder", u"a.txt/", u"", {}, u"a.txt/" + notFound},
      {"among quoted names", u"\"real.jpg\" \"nodir/\"", u"", {}, u"nodir/" + notFound},
      {"a line break in it", u"two\nlines/", u"", {}, u"two\\nlines/" + notFound},
  };
  Side.DefExt = u"jpg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Side.TypeMask = c.TypeMask;
    Side.Boxes.clear();
    EXPECT_EQ(Parse(c.Typed), !c.Returned.empty());
    EXPECT_EQ(Side.Names(), c.Returned);
    if (c.Box.empty()) {
      EXPECT_TRUE(Side.Boxes.empty());
    } else {
      ASSERT_EQ(Side.Boxes.size(), 1u);
      EXPECT_EQ(Side.Boxes[0].Text, c.Box);
    }
    EXPECT_EQ(Side.Folder, UTF8ToString(FDir.Path().string())) << "the look-in folder moved";
  }
}

TEST_F(OpenSaveRules, WindowsNamesAreCombinedAndCheckedTheWindowsWay) {
  Side.Syntax = &WindowsPathSyntax();
  Side.Folder = u"C:\\a\\b";
  Side.Items.clear();
  Side.DefExt = u"jpg";
  Side.TypeMask = u"*.jpg";
  EXPECT_TRUE(Parse(u"..\\x"));
  EXPECT_EQ(Side.Names(), std::vector<String>{u"C:\\a\\x.jpg"});
  EXPECT_TRUE(Parse(u"\\x.JPG"));
  EXPECT_EQ(Side.Names(), std::vector<String>{u"C:\\x.JPG"});
  EXPECT_TRUE(Parse(u"\"D:\\p.txt\" \"..\\q.txt\""));
  EXPECT_EQ(Side.Names(), (std::vector<String>{u"D:\\p.txt", u"C:\\a\\q.txt"}));
  EXPECT_TRUE(Parse(u"\\\\srv\\share\\p"));
  EXPECT_EQ(Side.Names(), std::vector<String>{u"\\\\srv\\share\\p.jpg"});
  EXPECT_FALSE(Parse(u"a<b"));
  ASSERT_EQ(Side.Boxes.size(), 1u);
  EXPECT_EQ(Side.Boxes[0].Text, u"a<b\nThe above file name is invalid.");
  EXPECT_TRUE(Parse(u"a<b", {osoNoValidate}));
  // Item captions match in either letter case there.
  Side.Items.push_back({u"CHART.JPG", u"C:\\a\\b\\CHART.JPG"});
  EXPECT_TRUE(Parse(u"chart"));
  EXPECT_EQ(Side.Names(), std::vector<String>{u"C:\\a\\b\\CHART.JPG"});
}

// The process's current directory, put back after each test.
class OpenSaveClose : public OpenSaveRules {
protected:
  void TearDown() override {
    ASSERT_TRUE(SetCurrentDir(FStart));
    OpenSaveRules::TearDown();
  }
  String FStart = GetCurrentDir();
};

TEST_F(OpenSaveClose, ClosingMovesTheCurrentDirectoryToTheListsFolder) {
  Side.Folder = In("sub");
  bool canClose = true;
  FormCloseQuery(Side, false, canClose);  // Cancel
  EXPECT_TRUE(canClose);
  EXPECT_EQ(GetCurrentDir(), In("sub"));

  ASSERT_TRUE(SetCurrentDir(FStart));
  Side.Opts = {osoNoChangeDir};
  FormCloseQuery(Side, false, canClose);
  EXPECT_EQ(GetCurrentDir(), FStart);

  // OK with an accepted name closes and moves; a refused one does neither.
  Side.Opts = {osoFileMustExist};
  Side.Edit = u"nothere.txt";
  canClose = true;
  FormCloseQuery(Side, true, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(GetCurrentDir(), FStart);
  Side.Edit = u"inner.txt";
  canClose = true;
  FormCloseQuery(Side, true, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(Side.Names(), std::vector<String>{In("sub/inner.txt")});
  EXPECT_EQ(GetCurrentDir(), In("sub"));
}

TEST(OpenSaveMessage, BoxIsTitledWithTheFormsCaption) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  std::unique_ptr<TForm> form(new TForm(nullptr));
  form->SetCaption(u"Save As");
  ResetMessageBoxScript();
  QueueMessageBoxAnswer(mrNo);
  EXPECT_EQ(ShowOpenSaveMessage(form.get(), u"x.jpg already exists.", mtWarning, {mbYes, mbNo}), mrNo);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"Save As");
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"x.jpg already exists.");
  EXPECT_EQ(ShownMessageBoxes()[0].Buttons, (std::vector<String>{u"&Yes", u"&No"}));
}

}  // namespace
