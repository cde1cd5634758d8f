// The Send To folder and submenu as the menu messages serve it, the hint of the highlighted
// command, the drop on a Send To target, and the controls' small utilities.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/classes/Application.h"
#include "platform/classes/ComObj.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/WindowSystem.h"
#include "platform/shellns/ShellTestSupport.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"
#include "platform/system/StringList.h"
#include "shell/RzShellCtrls.h"
#include "tests/platform/Waiting.h"

namespace {

namespace fs = std::filesystem;

class ShellSendTo : public TShellLeakCheck {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    TShellLeakCheck::SetUp();
    std::ofstream(FHome.Path() + "/item.txt") << "x";
  }
  void TearDown() override {
    if (FMenuObject != nullptr) FMenuObject->_Release();
    if (FMenu != nullptr) DestroyMenu(FMenu);
    delete FSendTo;
    TShellLeakCheck::TearDown();
  }
  std::string SendToFolder() const { return FHome.Path() + "/.local/share/SendTo"; }
  // Sends the file Name of the home to the Send To entry Target, as the item menus do.
  void Send(const String& Target, const std::string& Name) {
    IShellFolder_NRC* folder = nullptr;
    PItemIDList pidl = nullptr, parent = nullptr, last = nullptr;
    const bool found = PathToPidl(UTF8ToString(FHome.Path() + "/" + Name), pidl) == S_OK &&
                       GetParentFolderOfPidl(pidl, folder, parent, last) == S_OK;
    auto release = [&] {
      if (folder != nullptr) folder->_Release();
      ShellMemFree(pidl);
      ShellMemFree(parent);
      ShellMemFree(last);
    };
    try {
      if (found) SendToTarget(Target, parent, {last});
      else ADD_FAILURE() << "no item " << Name;
    } catch (...) {
      release();
      throw;
    }
    release();
  }
  void AddTargets(std::initializer_list<const char*> Names) {
    fs::create_directories(SendToFolder());
    for (const char* name : Names) std::ofstream(SendToFolder() + "/" + name) << "#!/bin/sh\n";
  }
  // The item's context menu with its Send To placeholder submenu.
  HMENU OpenSendToSubmenu() {
    IShellFolder_NRC* folder = nullptr;
    PItemIDList pidl = nullptr, parent = nullptr, last = nullptr;
    EXPECT_EQ(PathToPidl(UTF8ToString(FHome.Path() + "/item.txt"), pidl), S_OK);
    EXPECT_EQ(GetParentFolderOfPidl(pidl, folder, parent, last), S_OK);
    PCItemIDList items[] = {last};
    EXPECT_GE(BuildItemContextMenu(nullptr, folder, 1, items, 0, 1000, FMenuObject, FMenu), 0);
    folder->_Release();
    ShellMemFree(pidl);
    ShellMemFree(parent);
    ShellMemFree(last);
    for (Integer i = 0; i < GetMenuItemCount(FMenu); ++i)
      if (HMENU sub = GetSubMenu(FMenu, i); sub != nullptr) {
        TMessage init{WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 0, 0};
        HandleMenuInitPopup(init, FMenuObject, FSendTo);
        return sub;
      }
    ADD_FAILURE() << "the context menu has no Send To submenu";
    return nullptr;
  }
  TFixtureHome FHome;
  IContextMenu_NRC* FMenuObject = nullptr;
  HMENU FMenu = nullptr;
  TStringList* FSendTo = nullptr;
};

TEST_F(ShellSendTo, TheFolderIsMadeUnderTheUsersDataFolderOnFirstUse) {
  EXPECT_FALSE(fs::exists(SendToFolder()));
  EXPECT_EQ(UTF8Encode(GetCSIDLPath(nullptr, csidlSendTo)), SendToFolder());
  EXPECT_TRUE(fs::is_directory(SendToFolder()));
  TTempFolder data("shell-data");
  setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
  EXPECT_EQ(UTF8Encode(GetCSIDLPath(nullptr, csidlSendTo)), data.Path().string() + "/SendTo");
}

TEST_F(ShellSendTo, ThePlaceholderGivesWayToOneOwnerDrawnItemPerFile) {
  AddTargets({"mail.desktop", "Backup.sh", ".hidden"});
  fs::create_directories(SendToFolder() + "/a folder");
  HMENU sub = OpenSendToSubmenu();
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(FSendTo, nullptr);
  ASSERT_EQ(FSendTo->Count(), 2);
  EXPECT_EQ(FSendTo->Strings(0), u"Backup.sh");
  EXPECT_EQ(FSendTo->Strings(1), u"mail.desktop");
  ASSERT_EQ(GetMenuItemCount(sub), 2);
  for (Integer i = 0; i < 2; ++i) {
    MENUITEMINFO item;
    item.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfo(sub, static_cast<UINT>(i), true, &item));
    EXPECT_EQ(item.wID, static_cast<UINT>(i + 1));
    EXPECT_EQ(item.dwItemData, static_cast<UINT_PTR>(i));
    EXPECT_TRUE(item.fType & MFT_OWNERDRAW);
    EXPECT_GE(reinterpret_cast<NativeInt>(FSendTo->Objects(i)), 0) << "no icon for entry " << i;
  }
  // A popup that is no placeholder is left alone.
  TMessage again{WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), 0, 0};
  HandleMenuInitPopup(again, FMenuObject, FSendTo);
  EXPECT_EQ(GetMenuItemCount(sub), 2);

  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_MENU;
  measure.itemData = 1;
  TMessage message{WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), 0};
  HandleMenuMeasureItem(message, FMenuObject, FSendTo);
  EXPECT_EQ(measure.itemHeight, static_cast<UINT>(GetSystemMetrics(SM_CYMENU) + 2));
  EXPECT_GT(measure.itemWidth, 32u + 10u) << "the width leaves no room for \"mail\"";
}

TEST_F(ShellSendTo, TypedLettersSelectOrExecuteTheNextMatchingEntry) {
  AddTargets({"Backup.sh", "bin.sh", "Copy.sh"});
  HMENU sub = OpenSendToSubmenu();
  ASSERT_EQ(FSendTo->Count(), 3);  // Backup.sh, bin.sh, Copy.sh
  auto menuChar = [&](Char typed) {
    TMessage message{WM_MENUCHAR, static_cast<WPARAM>(MF_POPUP << 16 | typed), reinterpret_cast<LPARAM>(sub), 0};
    HandleMenuChar(message, FMenuObject, FSendTo);
    return std::make_pair(LoWord(static_cast<UINT_PTR>(message.Result)), HiWord(static_cast<UINT_PTR>(message.Result)));
  };
  // Nothing highlighted counts as the first entry, so "b" goes on to the second one. Two entries
  // start with a b only when compared upper-cased: as stored they differ, so it executes.
  EXPECT_EQ(menuChar(u'b'), std::make_pair(Word(1), Word(MNC_EXECUTE)));
  EXPECT_EQ(menuChar(u'c'), std::make_pair(Word(2), Word(MNC_EXECUTE)));
  EXPECT_EQ(menuChar(u'z').second, MNC_CLOSE);

  // Letters beyond A to Z find their entries in either case.
  AddTargets({"\xC3\x89" "diteur.sh"});  // Éditeur
  delete FSendTo;
  FSendTo = nullptr;
  FMenuObject->_Release();
  FMenuObject = nullptr;
  DestroyMenu(FMenu);
  FMenu = nullptr;
  sub = OpenSendToSubmenu();
  ASSERT_EQ(FSendTo->Count(), 4);
  const Integer editor = FSendTo->IndexOf(u"\u00C9diteur.sh");
  ASSERT_GE(editor, 0) << UTF8Encode(FSendTo->Text());
  EXPECT_EQ(menuChar(u'\u00E9'), std::make_pair(Word(editor), Word(MNC_EXECUTE)));
  EXPECT_EQ(menuChar(u'\u00C9'), std::make_pair(Word(editor), Word(MNC_EXECUTE)));
}

TEST_F(ShellSendTo, TwoEntriesWithTheSameLetterAreSelectedInTurnWithoutExecuting) {
  AddTargets({"Backup.sh", "Bin.sh", "Copy.sh"});
  HMENU sub = OpenSendToSubmenu();
  auto menuChar = [&](Char typed) {
    TMessage message{WM_MENUCHAR, static_cast<WPARAM>(MF_POPUP << 16 | typed), reinterpret_cast<LPARAM>(sub), 0};
    HandleMenuChar(message, FMenuObject, FSendTo);
    return std::make_pair(LoWord(static_cast<UINT_PTR>(message.Result)), HiWord(static_cast<UINT_PTR>(message.Result)));
  };
  EXPECT_EQ(menuChar(u'b'), std::make_pair(Word(1), Word(MNC_SELECT)));
  // With the second entry highlighted the search wraps round to the first.
  MENUITEMINFO state;
  state.fMask = MIIM_STATE;
  state.fState = MFS_HILITE;
  ASSERT_TRUE(SetMenuItemInfo(sub, 1, true, &state));
  EXPECT_EQ(menuChar(u'B'), std::make_pair(Word(0), Word(MNC_SELECT)));
  // Not a popup: nothing answered.
  TMessage bar{WM_MENUCHAR, static_cast<WPARAM>(u'b'), reinterpret_cast<LPARAM>(sub), 0};
  HandleMenuChar(bar, FMenuObject, FSendTo);
  EXPECT_EQ(bar.Result, 0);
}

TEST_F(ShellSendTo, TheHintIsTheHighlightedCommandsHelp) {
  OpenSendToSubmenu();
  std::vector<String> hints;
  TRzShPopupHintEvent event = [&](TObject*, const String& Hint) { hints.push_back(Hint); };
  auto select = [&](UINT id, UINT flags) {
    TMessage message{WM_MENUSELECT, static_cast<WPARAM>(flags << 16 | id), reinterpret_cast<LPARAM>(FMenu), 0};
    HandleMenuSelect(message, FMenuObject, nullptr, event);
  };
  select(1000, 0);
  select(1, 0);                // a Send To entry
  select(1000, MF_POPUP);      // the Send To submenu itself
  select(0x7FFF, 0);           // no such command
  ASSERT_EQ(hints.size(), 4u);
  EXPECT_FALSE(hints[0].empty());
  EXPECT_EQ(hints[1], u"");
  EXPECT_EQ(hints[2], u"");
  EXPECT_EQ(hints[3], u"");
  TMessage message{WM_MENUSELECT, 1000, 0, 0};
  HandleMenuSelect(message, FMenuObject, nullptr, nullptr);  // no event: nothing to call
}

// A target that is missing, takes no files or cannot start is never a silent no-op.
TEST_F(ShellSendTo, ATargetThatCannotTakeTheItemRaises) {
  AddTargets({"notes.sh"});  // not executable
  std::ofstream(SendToFolder() + "/plain.desktop") << "[Desktop Entry]\nType=Application\nExec=view\n";
  std::ofstream(SendToFolder() + "/gone.desktop") << "[Desktop Entry]\nType=Application\nExec=/nonexistent/tool %F\n";
  const struct {
    const char16_t* Target;
    const char16_t* Says;
  } cases[] = {{u"no such target", u"Cannot send to \"no such target\": it is no longer in the Send To folder."},
               {u"notes.sh", u"Cannot send to \"notes.sh\": it takes no files."},
               {u"plain.desktop", u"Cannot send to \"plain.desktop\": it takes no files."},
               {u"gone.desktop", u"Cannot send to \"gone.desktop\": it could not be started."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Target));
    try {
      Send(c.Target, "item.txt");
      ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& e) {
      EXPECT_TRUE(e.Message().starts_with(c.Says)) << UTF8Encode(e.Message());
      EXPECT_EQ(e.Message().find(u"OLE error"), String::npos) << "a raw code: " << UTF8Encode(e.Message());
    }
  }
}

// The working folder for a while: where a file name run as shell code would "touch" its file.
class TWorkingFolder {
public:
  explicit TWorkingFolder(const fs::path& Folder) : FSaved(fs::current_path()) { fs::current_path(Folder); }
  ~TWorkingFolder() { fs::current_path(FSaved); }

private:
  fs::path FSaved;
};

// However an entry's Exec line joins a field code to other text, Send To refuses the entry and
// says how the line must name the files: the name "x;touch pwned" never reaches a shell as code.
// Standing alone as the shell's own argument, the name goes through.
TEST_F(ShellSendTo, AFileNameReachesAProgramOnlyAsAWholeArgument) {
  const std::string name = "x;touch pwned";
  std::ofstream(FHome.Path() + "/" + name) << "x";
  TWorkingFolder working(FHome.Path());
  const char* const refused[] = {
      "sh -c \"cat \"%f",  // a quote that ends inside the argument, then the field code
      "sh -c \"cat %f\"",  // the field code inside quotes
      "sh -c 'cat %f'",    // inside single quotes
      "sh -c 'cat '%f",    // glued to a single-quoted stretch
      "sh -c cat;%f",      // a reserved character outside quotes
      "sh -c cat\\n%f",    // a line break, as its escape
      "sh -c $(cat%f)",
      "sh -c `cat%u`",
      "echo --file=%f",    // joined to text
      "echo x%F",
      "echo %U\"\"",       // joined to an empty quoted part
      "echo %f%f",
  };
  fs::create_directories(SendToFolder());
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(refused[i]);
    const std::string entry = "refused" + std::to_string(i) + ".desktop";
    std::ofstream(SendToFolder() + "/" + entry) << "[Desktop Entry]\nType=Application\nExec=" << refused[i] << "\n";
    try {
      Send(UTF8ToString(entry), name);
      ADD_FAILURE() << "the entry was run";
    } catch (const EOleSysError& e) {
      EXPECT_NE(e.Message().find(u"\": it takes no files. Only programs do, and desktop entries whose Exec line "
                                 u"names the files by %f, %F, %u or %U, each an argument of its own"),
                String::npos)
          << UTF8Encode(e.Message());
    }
  }
  // The correct form, with "%%f" as the text "%f": the copy's name is the file's own and "%f".
  std::ofstream(SendToFolder() + "/copy.desktop")
      << "[Desktop Entry]\nType=Application\nExec=sh -c \"cp \\\\\"$1\\\\\" \\\\\"$1.%%f\\\\\"\" sh %f\n";
  Send(u"copy.desktop", name);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FHome.Path() + "/" + name + ".%f"); }));
  // The form written for a shell, its script in single quotes.
  std::ofstream(SendToFolder() + "/single.desktop")
      << "[Desktop Entry]\nType=Application\nExec=sh -c 'cp \"$1\" \"$1.single\"' sh %f\n";
  Send(u"single.desktop", name);
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FHome.Path() + "/" + name + ".single"); }));
  EXPECT_FALSE(fs::exists(FHome.Path() + "/pwned"));
}

TEST(ShellControlUtils, OwnerFormStyleBitsAndErrors) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto app = std::make_unique<TApplication>(nullptr);
  auto* form = new TForm(nullptr);
  auto* outer = new TPanel(form);
  outer->SetParent(form);
  auto* inner = new TPanel(form);
  inner->SetParent(outer);
  EXPECT_EQ(GetOwnerFormHandle(inner), form->Handle());
  EXPECT_EQ(GetOwnerFormHandle(nullptr), nullptr);
  auto* loose = new TPanel(form);  // no parent: its top is itself, no form
  EXPECT_EQ(GetOwnerFormHandle(loose), nullptr);

  constexpr DWORD kBit = 0x00200000;  // WS_VSCROLL
  SetWindowStyleBits(inner, kBit, true);
  EXPECT_TRUE(GetWindowLong(inner->Handle(), GWL_STYLE) & kBit);
  SetWindowStyleBits(inner, kBit, false);
  EXPECT_FALSE(GetWindowLong(inner->Handle(), GWL_STYLE) & kBit);
  SetWindowStyleBits(nullptr, kBit, true);

  try {
    RaiseSysError(ERROR_FILE_NOT_FOUND);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), SysErrorMessage(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(e.Message().empty());
  }
  SleepWithHourglass(1);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  delete form;
}

// Counts the scroll commands a control receives.
class TScrollCounter : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  std::vector<std::pair<UINT, WPARAM>> Commands;

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_VSCROLL || Message.Msg == WM_HSCROLL) Commands.emplace_back(Message.Msg, Message.WParam);
    TCustomControl::WndProc(Message);
  }
};

TEST(ShellControlUtils, AWheelNotchScrollsByTheSystemsLineCount) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto app = std::make_unique<TApplication>(nullptr);
  auto* form = new TForm(nullptr);
  auto* control = new TScrollCounter(form);
  control->SetParent(form);
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  ASSERT_GT(lines, 0u);
  ASSERT_NE(lines, static_cast<UINT>(-1)) << "this test expects line scrolling";

  // No range yet: nothing to scroll, yet the wheel counts as handled.
  EXPECT_TRUE(ScrollControl(control, SB_VERT, SB_LINEDOWN, SB_PAGEDOWN));
  EXPECT_TRUE(control->Commands.empty());

  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = 100;
  info.nPage = 10;
  SetScrollInfo(control->Handle(), SB_VERT, &info, false);
  SetScrollInfo(control->Handle(), SB_HORZ, &info, false);
  EXPECT_TRUE(ScrollControl(control, SB_VERT, SB_LINEDOWN, SB_PAGEDOWN));
  EXPECT_EQ(control->Commands, (std::vector<std::pair<UINT, WPARAM>>(lines, {WM_VSCROLL, SB_LINEDOWN})));
  control->Commands.clear();
  EXPECT_TRUE(ScrollControl(control, SB_HORZ, SB_LINELEFT, SB_PAGELEFT));
  EXPECT_EQ(control->Commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_HSCROLL, SB_LINELEFT}}));
  delete form;
}

}  // namespace
