// The shell demo on a private Xvfb server, browsing a fixture folder with real xdotool input: the
// combo naming the start folder, a folder made outside showing up, a double click into a folder
// of the list, Backspace up again, a folder of the look-in combo's chain picked by the mouse, a
// rename in place by F2 and drags of files from the list onto a folder of the tree with the left
// and the right button, whose drop menu's "Copy here" is picked (all checked on disk), a right
// click that still opens the list's menu after the drags, then the list's view style switched to
// List, a refused rename that says why, and a folder made in an empty folder from the menu of the
// list's empty space and named as it is made, and the first sub-folder made outside in a folder the
// tree shows. Refusals say why in one box each (a paste into the folder itself or over a taken name,
// a name longer than the system takes, wrapped within the screen) and leave the list following the
// folder; in a read-only folder Rename and New Folder say why they cannot be done; a click outside
// the program closes its menu doing nothing; a box naming a file of 200 line breaks stays on the
// screen, the name on one line; the wheel over the list scrolls it while the tree has the focus.
// Started on a folder without sub-folders under a window manager, the tree shows the first ones
// made outside. Screenshots are kept next to the test program (shell-demo-*.png).

#include <filesystem>
#include <fstream>

#include "tests/platform/TempFolder.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/shellns/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

class ShellDemoX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    for (const char* folder : {"alpha/inner", "beta", "empty"}) fs::create_directories(FFolder.Path() / folder);
    for (const char* file : {"alpha/note.txt", "rename-me.txt", "moved.txt", "right-copied.txt"})
      std::ofstream(FFolder.Path() / file) << "x";
    StartDemo("shell-demo", {FFolder.Path().string()}, {"xdotool", "import", "identify"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("ShellList/alpha")) << "the demo did not list the fixture folder";
  }
  // The tree node of a folder of the fixture, by its path below the fixture folder's node.
  std::string Node(const std::string& Below) const {
    return "ShellTree/" + FFolder.Path().filename().string() + (Below.empty() ? "" : "/" + Below);
  }
  bool Listed(const std::string& Name) const { return Control("ShellList/" + Name).Found; }
  void Shot(const std::string& Name) {
    const TDumpedControl form = Control("ShellDemoForm");
    KeepScreenshot("-window root -crop " + std::to_string(form.Width) + "x" + std::to_string(form.Height) + "+" +
                       std::to_string(form.Left) + "+" + std::to_string(form.Top) + " +repage",
                   Name);
  }
  // Whether a tree node's label is drawn on a fill of its own rather than on the tree's white:
  // its top left pixel, inside the label's padding, is read off the screen.
  bool Highlighted(const std::string& Name) const {
    const TDumpedControl label = Control(Name);
    if (!label.Found) return false;
    const std::string pixel = Shell("import -window root -crop 1x1+" + std::to_string(label.Left + 1) + "+" +
                                    std::to_string(label.Top + 1) + " +repage txt:- | tail -1");
    return pixel.find("#FFFFFF") == std::string::npos;
  }
  // A control of the message box, which shows over the demo's window.
  TDumpedControl InMessageBox(const std::string& Name) const {
    return TControlDump(FDump).FindWhere([&](const std::string& Line) {
      return JsonField(Line, "form") == "MessageBox" && JsonField(Line, "name") == Name;
    });
  }
  void DoubleClick(const TDumpedControl& Target) {
    Shell("xdotool mousemove " + Center(Target, 12) + " click --repeat 2 --delay 80 1");
  }
  void ClickItem(const std::string& Name) {
    Shell("xdotool mousemove " + Center(Control("ShellList/" + Name), 12) + " click 1");
  }
  // The box that is up, its text once it says something; closed by a click on its button, after
  // which the list takes a key again (Backspace, up one folder, then back by Enter on the folder
  // left), so that a second box, had one followed, would be up by now.
  std::string BoxText() {
    if (!WaitUntil([&] { return InMessageBox("Message").Visible; })) return "";
    return InMessageBox("Message").Text;
  }
  void CloseBoxAndComeBack(const std::string& Folder, const std::string& Shown) {
    Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
    ASSERT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";
    ClickItem(Shown);
    Shell("xdotool key BackSpace");
    ASSERT_TRUE(WaitUntil([&] { return Listed(Folder); })) << "the list took no key after the box";
    ClickItem(Folder);
    Shell("xdotool key Return");
    ASSERT_TRUE(WaitUntil([&] { return Listed(Shown); })) << "the list took no key after the box";
    EXPECT_FALSE(InMessageBox("Message").Visible) << "a second box: " << InMessageBox("Message").Text;
  }
  // The box's window lies on the screen whole, and says it belongs to another window.
  void ExpectBoxOnScreenAndOwned() {
    const TDumpedControl message = InMessageBox("Message"), button = InMessageBox("Button1");
    const std::string size = Shell("xdpyinfo | awk '/dimensions:/ {print $2}'");
    const int width = std::atoi(size.c_str()), height = std::atoi(size.substr(size.find('x') + 1).c_str());
    EXPECT_GE(message.Left, 0);
    EXPECT_LE(message.Left + message.Width, width) << "the text runs off the screen";
    EXPECT_GE(button.Left, 0);
    EXPECT_LE(button.Left + button.Width, width) << "the button is off the screen";
    EXPECT_LE(button.Top + button.Height, height) << "the button is off the screen";
    const std::string owner = Shell("for w in $(xdotool search --onlyvisible --name '^(Error|Warning)$'); do "
                                    "xprop -id $w WM_TRANSIENT_FOR; done");
    EXPECT_NE(owner.find("window id #"), std::string::npos) << "the box belongs to no window: " << owner;
  }

  TFixtureHome FHome;  // the demo's Send To folder and trash
  TTempFolder FFolder{"shell-demo"};
};

TEST_F(ShellDemoX11Test, BrowsingRenamingDraggingAndTheMenuAfterADrag) {
  // From the start the combo names the folder the tree and list show.
  EXPECT_TRUE(DumpShows([&](const TControlDump& d) {
    return d.Find("ShellCombo").Text == FFolder.Path().filename().string();
  })) << "the combo shows " << Control("ShellCombo").Text;
  // A folder made by another program appears in the tree and the list.
  fs::create_directories(FFolder.Path() / "gamma");
  EXPECT_TRUE(WaitUntil([&] { return Control(Node("gamma")).Found && Listed("gamma"); }))
      << "the tree or the list missed a folder made outside";

  // Into a folder by a double click: the list, the tree and the combo go there.
  DoubleClick(Control("ShellList/alpha"));
  ASSERT_TRUE(WaitUntil([&] { return Listed("inner") && Listed("note.txt"); })) << "the double click opened nothing";
  EXPECT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "alpha"; }))
      << "the combo shows " << Control("ShellCombo").Text;
  // The tree follows, its node of the folder drawn selected though the list has the focus.
  Shot("shell-demo-opened.png");
  EXPECT_TRUE(WaitUntil([&] { return Highlighted(Node("alpha")) && !Highlighted(Node("beta")); }))
      << "the tree does not show the folder selected";

  // Up by Backspace in the list.
  Shell("xdotool mousemove " + Center(Control("ShellList/note.txt"), 12) + " click 1 key BackSpace");
  ASSERT_TRUE(WaitUntil([&] { return Listed("alpha") && Listed("beta"); })) << "Backspace did not go up";

  // Into the folder again, then back through the combo's chain: the entry above the selected one
  // is its parent folder.
  DoubleClick(Control("ShellList/alpha"));
  ASSERT_TRUE(WaitUntil([&] { return Listed("inner"); }));
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "alpha"; }));
  const TDumpedControl combo = Control("ShellCombo");
  Shell("xdotool mousemove " + Center(combo, combo.Width - 8) + " click 1");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the combo's list did not drop down";
  int current = -1;
  std::string unnamed;
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) {
    current = -1;
    unnamed.clear();
    for (int i = 0; d.Find("ShellCombo/" + std::to_string(i)).Found; ++i) {
      const std::string text = d.Find("ShellCombo/" + std::to_string(i)).Text;
      if (text == "alpha") current = i;
      if (text.empty()) unnamed += " " + std::to_string(i);
    }
    return current > 0 && unnamed.empty();
  })) << "no entry for the folder in the dropped list, or rows without names:" << unnamed;
  Shot("shell-demo-combo.png");
  Shell("xdotool mousemove " + Center(Control("ShellCombo/" + std::to_string(current - 1)), 40) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Listed("alpha") && Listed("beta"); })) << "the combo's pick did not go up";
  EXPECT_TRUE(DumpShows([&](const TControlDump& d) {
    return d.Find("ShellCombo").Text == FFolder.Path().filename().string();
  }));

  // A rename in place: F2 on the selected file, a new name, Enter.
  Shell("xdotool mousemove " + Center(Control("ShellList/rename-me.txt"), 12) + " click 1");
  Shell("xdotool key F2");
  EXPECT_TRUE(WaitUntil([&] { return !Control("ShellList").Focused; })) << "F2 opened no editor";
  Shell("xdotool key ctrl+a type renamed.txt");
  Shell("xdotool key Return");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FFolder.Path() / "renamed.txt"); })) << "the file was not renamed";
  EXPECT_FALSE(fs::exists(FFolder.Path() / "rename-me.txt"));
  ASSERT_TRUE(WaitUntil([&] { return Listed("renamed.txt"); }));

  // A drag of a file from the list onto a folder of the tree moves the file there.
  const TDumpedControl file = Control("ShellList/moved.txt");
  const TDumpedControl target = Control(Node("beta"));
  ASSERT_TRUE(file.Found && target.Found);
  Shell("xdotool mousemove " + Center(file, 12) + " mousedown 1 mousemove_relative 10 10 sleep 0.2 mousemove " +
        Center(target) + " sleep 0.5 mousemove " + Center(target, target.Width / 2 + 2) + " sleep 0.5 mouseup 1");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FFolder.Path() / "beta/moved.txt"); })) << "the drag moved nothing";
  EXPECT_FALSE(fs::exists(FFolder.Path() / "moved.txt"));
  ASSERT_TRUE(WaitUntil([&] { return !Listed("moved.txt"); }));
  Shot("shell-demo-dragged.png");

  // The same with the right button: no item menu comes between the press and the drag, and the
  // drop asks what to do; "Copy here" copies the file into the folder.
  const TDumpedControl second = Control("ShellList/right-copied.txt"), folder = Control(Node("beta"));
  ASSERT_TRUE(second.Found && folder.Found);
  Shell("xdotool mousemove " + Center(second, 12) + " mousedown 3 mousemove_relative 10 10 sleep 0.2 mousemove " +
        Center(folder) + " sleep 0.5 mousemove " + Center(folder, folder.Width / 2 + 2) + " sleep 0.5 mouseup 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the right-button drop asked nothing";
  Shot("shell-demo-drop-menu.png");
  EXPECT_FALSE(fs::exists(FFolder.Path() / "beta/right-copied.txt")) << "the drop did not wait for the pick";
  Shell("xdotool key c");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FFolder.Path() / "beta/right-copied.txt"); }))
      << "Copy here copied nothing";
  EXPECT_TRUE(WaitUntil([&] { return !PopupShown(); })) << "the drop menu stayed";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "right-copied.txt")) << "a copy, not a move";
  EXPECT_TRUE(Listed("right-copied.txt"));

  // A right click on the list after the drag opens its context menu: the file's, where it was
  // clicked, though the pointer has gone on to empty space before the demo reads the click.
  const TDumpedControl emptySpace = Control("ShellList");
  kill(FDemoPid, SIGSTOP);
  Shell("xdotool mousemove " + Center(Control("ShellList/renamed.txt"), 12) + " click 3 mousemove " +
        Center(emptySpace, emptySpace.Width - 20, emptySpace.Height - 20));
  kill(FDemoPid, SIGCONT);
  EXPECT_TRUE(WaitUntil(PopupShown)) << "no context menu after the drag";
  Shot("shell-demo-menu.png");
  Shell("xdotool key m");  // Rename: the file's own menu
  EXPECT_TRUE(WaitUntil([&] { return !Control("ShellList").Focused; })) << "the menu was not the file's";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !PopupShown() && Control("ShellList").Focused; }));

  // The list's view style from the combo below: one up from Details is List, its items still there.
  const TDumpedControl view = Control("ViewStyle");
  ASSERT_TRUE(view.Found);
  Shell("xdotool mousemove " + Center(view, view.Width - 8) + " click 1");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the view style's list did not drop down";
  Shell("xdotool key Up Return");
  EXPECT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ViewStyle").Text == "List"; }))
      << "the view style shows " << Control("ViewStyle").Text;
  EXPECT_TRUE(WaitUntil([&] { return Listed("renamed.txt") && Listed("alpha"); }));
  Shot("shell-demo-list-view.png");

  // A name the folder refuses: a box says what was refused and why, and the file keeps its name.
  Shell("xdotool mousemove " + Center(Control("ShellList/renamed.txt"), 12) + " click 1");
  Shell("xdotool key F2");
  ASSERT_TRUE(WaitUntil([&] { return !Control("ShellList").Focused; })) << "F2 opened no editor";
  Shell("xdotool key ctrl+a type a/b");
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return InMessageBox("Message").Visible; })) << "the refusal was silent";
  const std::string said = InMessageBox("Message").Text;
  EXPECT_NE(said.find("Cannot rename \"renamed.txt\""), std::string::npos) << said;
  EXPECT_NE(said.find("cannot contain \"/\""), std::string::npos) << said;
  Shot("shell-demo-refused.png");
  Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
  EXPECT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "renamed.txt"));

  // Into an empty folder, where a right click shows the folder's menu: New Folder makes one with
  // its name open for editing, and the name typed there is the folder's.
  DoubleClick(Control("ShellList/empty"));
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "empty"; }))
      << "the double click did not open the empty folder";
  ASSERT_TRUE(WaitUntil([&] { return !Listed("renamed.txt"); }));
  const TDumpedControl list = Control("ShellList");
  Shell("xdotool mousemove " + Center(list) + " click 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "a right click on empty space showed no menu";
  Shot("shell-demo-folder-menu.png");
  Shell("xdotool key f");
  ASSERT_TRUE(WaitUntil([&] { return fs::is_directory(FFolder.Path() / "empty/New Folder"); }))
      << "New Folder made nothing";
  ASSERT_TRUE(WaitUntil([&] { return !Control("ShellList").Focused; })) << "the new folder's name is not being edited";
  Shell("xdotool key ctrl+a type Reports");
  Shot("shell-demo-new-folder.png");
  Shell("xdotool key Return");
  EXPECT_TRUE(WaitUntil([&] { return fs::is_directory(FFolder.Path() / "empty/Reports"); }))
      << "the typed name was not given";
  EXPECT_FALSE(fs::exists(FFolder.Path() / "empty/New Folder"));
  EXPECT_TRUE(WaitUntil([&] { return Listed("Reports"); }));

  // A folder without sub-folders picked in the tree gets an expander for the first one made in it
  // outside: "+" on the keypad opens it once the tree has it.
  Shell("xdotool mousemove " + Center(Control(Node("beta")), 12) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Listed("moved.txt") && Control("ShellTree").Focused; }))
      << "the click in the tree did not show the folder";
  fs::create_directories(FFolder.Path() / "beta/s1");
  EXPECT_TRUE(WaitUntil([&] {
    Shell("xdotool key KP_Add");
    return Control(Node("beta/s1")).Found;
  })) << "the tree missed the first sub-folder of the folder it shows";
  Shot("shell-demo-first-sub-folder.png");

  // A right click on a folder in the tree, read by the demo only after the pointer went on to
  // another folder: the menu is the clicked folder's, and its Rename renames that one.
  kill(FDemoPid, SIGSTOP);
  Shell("xdotool mousemove " + Center(Control(Node("gamma")), 12) + " click 3 mousemove " +
        Center(Control(Node("beta")), 12));
  kill(FDemoPid, SIGCONT);
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the tree's right click showed no menu";
  Shell("xdotool key m");
  ASSERT_TRUE(WaitUntil([&] { return !Control("ShellTree").Focused; })) << "Rename opened no editor";
  Shell("xdotool key ctrl+a type delta");
  Shell("xdotool key Return");
  EXPECT_TRUE(WaitUntil([&] { return fs::is_directory(FFolder.Path() / "delta"); })) << "nothing was renamed";
  EXPECT_TRUE(fs::is_directory(FFolder.Path() / "beta")) << "the folder under the pointer was renamed";
}

// A paste that fails says so once, whether the folder is pasted into itself or a name is taken,
// and the list still follows the folder: a refused rename, even of a name too long for the
// system (its box wrapped within the screen), leaves it showing a folder made outside.
TEST_F(ShellDemoX11Test, RefusedPastesAndRenamesSayWhyOnceAndTheListKeepsFollowing) {
  // The folder alpha copied, then pasted into its own sub-folder.
  ClickItem("alpha");
  Shell("xdotool key ctrl+c");
  DoubleClick(Control("ShellList/alpha"));
  ASSERT_TRUE(WaitUntil([&] { return Listed("inner"); })) << "the double click opened nothing";
  DoubleClick(Control("ShellList/inner"));
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "inner"; }));
  ASSERT_TRUE(WaitUntil([&] { return !Listed("note.txt"); }));
  Shell("xdotool mousemove " + Center(Control("ShellList")) + " click 1 key ctrl+v");
  std::string said = BoxText();
  EXPECT_NE(said.find("cannot be pasted into itself"), std::string::npos) << said;
  KeepScreenshot("-window root", "shell-demo-paste-into-itself.png");
  EXPECT_FALSE(fs::exists(FFolder.Path() / "alpha/inner/alpha"));
  // Back in alpha, where a note.txt is already: the copied file is not pasted over it.
  Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";
  Shell("xdotool mousemove " + Center(Control("ShellList")) + " click 1 key BackSpace");
  ASSERT_TRUE(WaitUntil([&] { return Listed("note.txt") && Listed("inner"); })) << "a second box, or no key taken";
  EXPECT_FALSE(InMessageBox("Message").Visible) << "a second box: " << InMessageBox("Message").Text;
  ClickItem("note.txt");
  Shell("xdotool key ctrl+c ctrl+v");
  said = BoxText();
  EXPECT_NE(said.find("already in the folder"), std::string::npos) << said;
  EXPECT_EQ(said.find("OLE error"), std::string::npos) << said;
  CloseBoxAndComeBack("alpha", "note.txt");

  // A rename to a name the system does not take: the box, wrapped, fits the screen.
  ClickItem("note.txt");
  Shell("xdotool key F2");
  ASSERT_TRUE(WaitUntil([&] { return !Control("ShellList").Focused; })) << "F2 opened no editor";
  Shell("xdotool key ctrl+a type --delay 2 " + std::string(300, 'n'));
  Shell("xdotool key Return");
  said = BoxText();
  EXPECT_NE(said.find("255 bytes"), std::string::npos) << said;
  ExpectBoxOnScreenAndOwned();
  KeepScreenshot("-window root", "shell-demo-long-name.png");
  Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";
  EXPECT_TRUE(fs::exists(FFolder.Path() / "alpha/note.txt"));

  // Then a folder made by another program shows up.
  fs::create_directory(FFolder.Path() / "alpha/made-outside");
  EXPECT_TRUE(WaitUntil([&] { return Listed("made-outside"); })) << "the list missed a change after the refusal";
}

// A folder copied into a link to its own sub-folder is refused with why, once, whichever way:
// pasted in the link opened in the list, dropped on the link by the list's right drag and "Copy
// here", or dragged onto the link's node in the tree. Nothing is copied.
TEST_F(ShellDemoX11Test, AFolderIsNeverCopiedIntoItselfThroughALink) {
  fs::create_directory_symlink(FFolder.Path() / "alpha/inner", FFolder.Path() / "splink");
  ASSERT_TRUE(WaitUntil([&] { return Listed("splink"); })) << "the list missed the link made outside";
  // The tree is refreshed by F5 on its root: a link, unlike a folder, makes no folder's change.
  Shell("xdotool mousemove " + Center(Control(Node("")), 12) + " click 1 key F5");
  ASSERT_TRUE(WaitUntil([&] { return Control(Node("splink")).Found; })) << "the tree does not show the link";
  auto refused = [&](const std::string& Way) {
    const std::string said = BoxText();
    EXPECT_NE(said.find("The folder \"alpha\" cannot be pasted into itself"), std::string::npos) << Way << ": " << said;
    Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
    EXPECT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << Way << ": the box stayed";
    EXPECT_TRUE(fs::is_empty(FFolder.Path() / "alpha/inner")) << Way << ": something was copied";
  };

  ClickItem("alpha");
  Shell("xdotool key ctrl+c");
  DoubleClick(Control("ShellList/splink"));
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "splink"; }))
      << "the double click did not open the link";
  Shell("xdotool mousemove " + Center(Control("ShellList")) + " click 1 key ctrl+v");
  refused("a paste");
  KeepScreenshot("-window root", "shell-demo-paste-through-link.png");
  Shell("xdotool mousemove " + Center(Control("ShellList")) + " click 1 key BackSpace");
  ASSERT_TRUE(WaitUntil([&] { return Listed("alpha") && Listed("splink"); })) << "Backspace did not go up";

  const TDumpedControl alpha = Control("ShellList/alpha"), link = Control("ShellList/splink");
  Shell("xdotool mousemove " + Center(alpha, 12) + " mousedown 3 mousemove_relative 10 10 sleep 0.2 mousemove " +
        Center(link, 12) + " sleep 0.5 mousemove " + Center(link, 14) + " sleep 0.5 mouseup 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the right-button drop asked nothing";
  Shell("xdotool key c");
  refused("the list's right drag");

  const TDumpedControl node = Control(Node("alpha")), target = Control(Node("splink"));
  Shell("xdotool mousemove " + Center(node, 12) + " mousedown 1 mousemove_relative 10 10 sleep 0.2 mousemove " +
        Center(target) + " sleep 0.5 mousemove " + Center(target, target.Width / 2 + 2) + " sleep 0.5 mouseup 1");
  refused("the tree's drag");
  EXPECT_TRUE(fs::exists(FFolder.Path() / "alpha/note.txt")) << "the folder moved";
}

// Keypad "*" on a folder that holds two links to itself opens what lies below and ends: the links
// have no expander.
TEST_F(ShellDemoX11Test, ExpandAllEndsOnAFolderThatLinksToItself) {
  fs::create_directories(FFolder.Path() / "loop/real");
  fs::create_directory_symlink(".", FFolder.Path() / "loop/l1");
  fs::create_directory_symlink(".", FFolder.Path() / "loop/l2");
  ASSERT_TRUE(WaitUntil([&] { return Control(Node("loop")).Found; })) << "the tree missed the folder made outside";
  Shell("xdotool mousemove " + Center(Control(Node("loop")), 12) + " click 1 key KP_Multiply");
  EXPECT_TRUE(WaitUntil([&] {
    return Control(Node("loop/l1")).Found && Control(Node("loop/l2")).Found && Control(Node("loop/real")).Found;
  })) << "the demo did not come back from opening everything";
  Shot("shell-demo-expand-all-links.png");
  EXPECT_FALSE(Control(Node("loop/l1/l1")).Found) << "a link to the folder itself was opened";
  // The demo still answers: the list shows the folder picked.
  EXPECT_TRUE(WaitUntil([&] { return Listed("real") && Listed("l1"); }));
}

// Keypad "*" on seven folders each holding links to the six others opens each folder once, as it
// would seven folders without links, and the demo answers again: the links show, unopened.
TEST_F(ShellDemoX11Test, ExpandAllOpensFoldersThatLinkToEachOtherOnce) {
  constexpr int kFolders = 7;
  auto folder = [](int N) { return "f" + std::to_string(N); };
  for (int i = 1; i <= kFolders; ++i) fs::create_directories(FFolder.Path() / "links" / folder(i));
  for (int i = 1; i <= kFolders; ++i)
    for (int j = 1; j <= kFolders; ++j)
      if (j != i) fs::create_directory_symlink("../" + folder(j), FFolder.Path() / "links" / folder(i) / ("to-" + folder(j)));
  ASSERT_TRUE(WaitUntil([&] { return Control(Node("links")).Found; })) << "the tree missed the folder made outside";
  Shell("xdotool mousemove " + Center(Control(Node("links")), 12) + " click 1 key KP_Multiply");
  EXPECT_TRUE(WaitUntil([&] { return Control(Node("links/f1/to-f7")).Found && Control(Node("links/f2/to-f1")).Found; }))
      << "the demo did not come back from opening everything";
  Shot("shell-demo-expand-all-linked-folders.png");
  EXPECT_FALSE(Control(Node("links/f1/to-f2/to-f3")).Found) << "a link to a folder opened already was opened";
  EXPECT_TRUE(WaitUntil([&] { return Listed("f1") && Listed("f7"); })) << "the list does not follow the folder picked";
}

// Send To refuses an entry whose Exec line joins the file's name to shell text, and says so
// without a raw code; the entry that hands the name over as an argument of its own runs. The file
// "x;touch pwned" never becomes a command.
TEST_F(ShellDemoX11Test, SendToHandsAFileNameOverOnlyAsAWholeArgument) {
  const fs::path sendTo = fs::path(FHome.Path()) / ".local/share/SendTo";
  fs::create_directories(sendTo);
  std::ofstream(sendTo / "glued.desktop") << "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \"%f\n";
  std::ofstream(sendTo / "safe.desktop")
      << "[Desktop Entry]\nType=Application\nExec=sh -c \"cp \\\\\"$1\\\\\" \\\\\"$1.sent\\\\\"\" sh %f\n";
  const std::string name = "x;touch pwned";
  std::ofstream(FFolder.Path() / name) << "x";
  ASSERT_TRUE(WaitUntil([&] { return Listed(name); })) << "the list missed the file made outside";
  auto sendWith = [&](const std::string& Letter) {
    Shell("xdotool mousemove " + Center(Control("ShellList/" + name), 12) + " click 3");
    ASSERT_TRUE(WaitUntil(PopupShown)) << "no context menu";
    Shell("xdotool key n sleep 0.3 key " + Letter);
  };
  sendWith("g");
  const std::string said = BoxText();
  EXPECT_NE(said.find("Cannot send to \"glued.desktop\": it takes no files."), std::string::npos) << said;
  EXPECT_EQ(said.find("OLE error"), std::string::npos) << said;
  EXPECT_EQ(said.find("80004002"), std::string::npos) << said;
  KeepScreenshot("-window root", "shell-demo-send-to-refused.png");
  Shell("xdotool mousemove " + Center(InMessageBox("Button1")) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";

  sendWith("s");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FFolder.Path() / (name + ".sent")); })) << "the safe entry did not run";
  EXPECT_FALSE(fs::exists("pwned")) << "the name ran as a command in the demo's working folder";
  EXPECT_FALSE(fs::exists(FFolder.Path() / "pwned"));
}

// In a folder this user may not change: F2 and the menu's Rename say why nothing can be renamed,
// and New Folder says once why no folder can be made, in a box that belongs to the demo's window.
TEST_F(ShellDemoX11Test, AReadOnlyFolderSaysWhyRenameAndNewFolderCannotBeDone) {
  const fs::path locked = FFolder.Path() / "locked";
  fs::create_directory(locked);
  std::ofstream(locked / "keep.txt") << "x";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Immutable, so that even root may make nothing in it; undone for the folder's removal.
  struct TImmutable {
    explicit TImmutable(const fs::path& Folder) : Path(Folder) {
      Made = std::system(("chattr +i '" + Path.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~TImmutable() {
      if (Made && std::system(("chattr -i '" + Path.string() + "'").c_str()) != 0) ADD_FAILURE() << "chattr -i";
      fs::permissions(Path, fs::perms::owner_all);
    }
    fs::path Path;
    bool Made = false;
  } immutable(locked);
  if (!immutable.Made) GTEST_SKIP() << "chattr +i is not allowed here";
  ASSERT_TRUE(WaitUntil([&] { return Listed("locked"); }));
  DoubleClick(Control("ShellList/locked"));
  ASSERT_TRUE(WaitUntil([&] { return Listed("keep.txt"); })) << "the double click opened nothing";

  ClickItem("keep.txt");
  Shell("xdotool key F2");
  std::string said = BoxText();
  EXPECT_NE(said.find("Cannot rename \"keep.txt\""), std::string::npos) << "F2 was silent: " << said;
  EXPECT_NE(said.find("\"locked\" is read-only"), std::string::npos) << said;
  KeepScreenshot("-window root", "shell-demo-rename-read-only.png");
  CloseBoxAndComeBack("locked", "keep.txt");

  Shell("xdotool mousemove " + Center(Control("ShellList/keep.txt"), 12) + " click 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "no context menu";
  Shell("xdotool key m");
  said = BoxText();
  EXPECT_NE(said.find("Cannot rename \"keep.txt\""), std::string::npos) << "the menu's Rename was silent: " << said;
  CloseBoxAndComeBack("locked", "keep.txt");

  // New Folder from the menu of the list's empty space.
  const TDumpedControl list = Control("ShellList");
  Shell("xdotool mousemove " + Center(list, list.Width - 20, list.Height - 20) + " click 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "a right click on empty space showed no menu";
  Shell("xdotool key f");
  said = BoxText();
  EXPECT_NE(said.find("Unable to create the folder 'New Folder'"), std::string::npos) << said;
  ExpectBoxOnScreenAndOwned();
  KeepScreenshot("-window root", "shell-demo-new-folder-read-only.png");
  CloseBoxAndComeBack("locked", "keep.txt");
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

// A menu of the program's own closes at a click outside the program's windows, doing nothing:
// its letters typed afterwards pick nothing, and the program's windows take the mouse again.
TEST_F(ShellDemoX11Test, AClickOutsideTheProgramClosesItsMenuAndItsLettersPickNothing) {
  DoubleClick(Control("ShellList/empty"));
  ASSERT_TRUE(DumpShows([](const TControlDump& d) { return d.Find("ShellCombo").Text == "empty"; }))
      << "the double click did not open the empty folder";
  const TDumpedControl list = Control("ShellList");
  Shell("xdotool mousemove " + Center(list) + " click 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "a right click on empty space showed no menu";
  // Right of and below the demo's window lies the root window.
  Shell("xdotool mousemove 1200 900 click 1");
  EXPECT_TRUE(WaitUntil([] { return !PopupShown(); })) << "the menu outlived a click outside the program";
  Shell("xdotool key f");  // New Folder's letter
  Shell("xdotool mousemove " + Center(list) + " click 3");
  EXPECT_TRUE(WaitUntil(PopupShown)) << "the list took no right click after the menu closed";
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([] { return !PopupShown(); }));
  EXPECT_TRUE(fs::is_empty(FFolder.Path() / "empty")) << "a letter typed after the menu closed picked from it";
}

// A name of 200 line breaks, made by another program: its Properties box stays within the screen
// with OK in sight, the name on one line with its breaks escaped.
TEST_F(ShellDemoX11Test, ABoxNamingAFileOfManyLineBreaksStaysOnTheScreen) {
  std::string name = "many";
  for (int i = 0; i < 200; ++i) name += "\n";
  name += "breaks.txt";
  std::ofstream(FFolder.Path() / name) << "x";
  ASSERT_TRUE(WaitUntil([&] { return Listed(name); })) << "the list missed the file";
  Shell("xdotool mousemove " + Center(Control("ShellList/" + name), 12) + " click 3");
  ASSERT_TRUE(WaitUntil(PopupShown)) << "no menu for the file";
  Shell("xdotool key r");  // Properties
  const std::string said = BoxText();
  std::string shown = "many";
  for (int i = 0; i < 200; ++i) shown += "\\n";
  shown += "breaks.txt";
  EXPECT_NE(said.find("Name: " + shown + "\n"), std::string::npos) << said;
  const TDumpedControl message = InMessageBox("Message"), button = InMessageBox("Button1");
  const std::string size = Shell("xdpyinfo | awk '/dimensions:/ {print $2}'");
  const int width = std::atoi(size.c_str()), height = std::atoi(size.substr(size.find('x') + 1).c_str());
  EXPECT_GE(message.Top, 0);
  EXPECT_LE(message.Left + message.Width, width);
  EXPECT_LE(button.Top + button.Height, height) << "OK is off the screen";
  // Photographed once the box has painted its button.
  EXPECT_TRUE(WaitUntil([&] {
    return Shell("import -window root -crop 1x1+" + Center(button).replace(Center(button).find(' '), 1, "+") +
                 " +repage txt:- | tail -1")
               .find("#000000") == std::string::npos;
  }));
  KeepScreenshot("-window root", "shell-demo-many-line-breaks.png");
  Shell("xdotool mousemove " + Center(button) + " click 1");
  EXPECT_TRUE(WaitUntil([&] { return !InMessageBox("Message").Visible; })) << "the box stayed";
}

// The wheel scrolls the list under the pointer while the tree has the focus, and leaves the tree
// where it was.
TEST_F(ShellDemoX11Test, TheWheelScrollsTheListUnderThePointerNotTheFocusedTree) {
  for (int i = 0; i < 60; ++i) std::ofstream(FFolder.Path() / ("file-" + std::to_string(100 + i) + ".txt")) << "x";
  ASSERT_TRUE(WaitUntil([&] { return Listed("file-100.txt"); })) << "the list missed the files made outside";
  // The tree takes the focus from a click on the folder it shows.
  Shell("xdotool mousemove " + Center(Control(Node("")), 12) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("ShellTree").Focused; })) << "the tree did not take the focus";
  const TDumpedControl list = Control("ShellList");
  Shell("xdotool mousemove " + Center(list) + " click 5 click 5 click 5");
  EXPECT_TRUE(WaitUntil([&] { return !Listed("alpha") && !Listed("beta"); })) << "the list did not scroll down";
  Shot("shell-demo-wheel.png");
  EXPECT_TRUE(Control("ShellTree").Focused) << "the wheel took the focus";
  EXPECT_TRUE(Control(Node("")).Found) << "the tree scrolled";
  Shell("xdotool click 4 click 4 click 4");
  EXPECT_TRUE(WaitUntil([&] { return Listed("alpha"); })) << "the list did not scroll back up";
}

// The demo under a window manager, started on a folder without sub-folders: what the watch finds
// shows on screen. The first sub-folder made outside opens the root, which has no expander; one
// made in a folder the tree shows but the user did not pick brings that folder its expander,
// whose click shows it.
class ShellDemoFirstSubFoldersX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    fs::create_directories(FLone);
    std::ofstream(FLone / "note.txt") << "x";
    StartDemo("shell-demo", {FLone.string()}, {"xdotool", "import"}, true);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("ShellList/note.txt")) << "the demo did not list the folder";
  }
  static std::string Node(const std::string& Below) { return "ShellTree/lone/" + Below; }
  // Where the expander of a node is drawn, in the level's column (19 pixels wide) left of its
  // 16-pixel icon: a pixel of the "+" or "-" (the window's text colour, where the lines and the
  // box are grey); "" when there is none.
  std::string Expander(const std::string& Name) const {
    const TDumpedControl label = Control(Name);
    if (!label.Found) return "";
    const int left = label.Left - 16 - 19, top = label.Top + label.Height / 2 - 2;
    const std::string pixels = Shell("import -window root -crop 19x5+" + std::to_string(left) + "+" +
                                     std::to_string(top) + " +repage txt:- | grep -m1 '#000000'");
    const std::size_t comma = pixels.find(','), colon = pixels.find(':');
    if (comma == std::string::npos || colon == std::string::npos) return "";
    return std::to_string(left + std::atoi(pixels.c_str())) + " " +
           std::to_string(top + std::atoi(pixels.c_str() + comma + 1));
  }

  TTempFolder FFolder{"shell-demo-first"};
  fs::path FLone = FFolder.Path() / "lone";
};

TEST_F(ShellDemoFirstSubFoldersX11Test, TheRootOpensAndAShownFolderGetsItsExpanderForTheirFirstSubFolders) {
  fs::create_directory(FLone / "first");
  EXPECT_TRUE(WaitUntil([&] { return Control(Node("first")).Found; }))
      << "the root's first sub-folder is not shown";
  KeepScreenshot("-window root", "shell-demo-root-first.png");

  // The root stays selected; the folder shown below it gains a sub-folder.
  ASSERT_EQ(Expander(Node("first")), "") << "an expander before there is a sub-folder";
  fs::create_directory(FLone / "first/deeper");
  std::string expander;
  EXPECT_TRUE(WaitUntil([&] { return !(expander = Expander(Node("first"))).empty(); }))
      << "the shown folder has no expander for its first sub-folder";
  KeepScreenshot("-window root", "shell-demo-shown-first.png");
  ASSERT_FALSE(expander.empty());
  Shell("xdotool mousemove " + expander + " click 1");
  EXPECT_TRUE(WaitUntil([&] { return Control(Node("first/deeper")).Found; })) << "the expander's click showed nothing";
}

}  // namespace
