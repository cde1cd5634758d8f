// The complex-controls form of the controls demo on a private Xvfb server, driven like a user
// would: real clicks, drags and typing with xdotool, what the demo shows read back from the
// control dump (list items and tree nodes included). A screenshot of the form is kept next to the
// test program (controls-demo-complex.png).

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/controls/X11Peer.h"

namespace {

class ComplexControlsX11Test : public DemoOnXvfbTest {
protected:
  // A folder for the file dialogs: a sub-folder with two text files and a file of another type,
  // and a text file of its own.
  void SetUp() override {
    std::string pattern = testing::TempDir() + "complex-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    std::filesystem::create_directory(FFolder + "/data");
    for (const char* file : {"/top.txt", "/data/readings.txt", "/data/notes.txt", "/data/other.csv"})
      std::ofstream(FFolder + file) << "force\n";
    setenv("FG_DEMO_FOLDER", FFolder.c_str(), 1);
    StartDemo("controls-demo", {"complex"});
    unsetenv("FG_DEMO_FOLDER");
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("DialogResult")) << "the demo wrote no dump";
  }
  void TearDown() override {
    DemoOnXvfbTest::TearDown();
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder);
  }

  // Clicks the control (or list item, or tree node) at its centre, or dx/dy from its top left.
  void Click(const std::string& name, int dx = -1, int dy = -1, const std::string& how = "click 1") {
    const TDumpedControl c = Control(name);
    ASSERT_TRUE(c.Found) << name << " is not in the dump";
    Shell("xdotool mousemove " + Center(c, dx, dy) + " " + how);
  }
  void DoubleClick(const std::string& name) { Click(name, -1, -1, "click --repeat 2 --delay 80 1"); }
  bool Shows(const std::string& name, const std::string& text) {
    return WaitUntil([&] { return Control(name).Text == text; });
  }
  bool Appears(const std::string& name) { return WaitUntil([&] { return Control(name).Found; }); }
  bool Goes(const std::string& name) { return WaitUntil([&] { return !Control(name).Found; }); }

  std::string FFolder;
};

TEST_F(ComplexControlsX11Test, EveryControlIsShownOnTheForm) {
  for (const char* name :
       {"ToolBar1", "SaveTool", "AutoTool", "StatusBar1", "PageControl1", "TreeView1", "ListView1", "HeaderControl1",
        "TabControl1", "StringGrid1", "DBGrid1", "AlignCentreButton", "LockButton", "SamplesEdit", "UpDown1",
        "TrackBar1", "ProgressBar1", "SerialEdit", "DatePicker", "TimePicker", "FruitList", "BasketList",
        "OpenButton", "SaveButton", "PictureButton", "ColorButton", "FontButton", "PrintButton",
        "PrinterSetupButton", "InputButton"}) {
    const TDumpedControl c = Control(name);
    EXPECT_TRUE(c.Found && c.Width > 0 && c.Height > 0) << name;
  }
  EXPECT_EQ(Control("SerialEdit").Text, "FG-0815");
  EXPECT_EQ(Control("DatePicker").Text, "03/15/2024");
  EXPECT_EQ(Control("TimePicker").Text, "02:30:00 PM");
  EXPECT_EQ(Control("SamplesEdit").Text, "25");
  if (ProgramInstalled("import")) {
    EXPECT_EQ(KeepScreenshot("-window root", "controls-demo-complex.png"), "1280 1024");
  }
}

TEST_F(ComplexControlsX11Test, RealClicksSelectAndCheckListViewItems) {
  ASSERT_EQ(Control("ListSelection").Text, "Selected: none");
  ASSERT_EQ(Control("ListChecked").Text, "Checked: FG-100, FG-1K");
  const struct {
    const char* item;
    const char* how;  // xdotool's click, with the keys held
    int dx;           // from the row's left edge; -1: its middle
    const char* selected;
    const char* checked;
  } steps[] = {
      {"ListView1/FG-250", "click 1", -1, "Selected: FG-250", "Checked: FG-100, FG-1K"},
      {"ListView1/FG-1K", "keydown ctrl click 1 keyup ctrl", -1, "Selected: FG-250, FG-1K", "Checked: FG-100, FG-1K"},
      {"ListView1/FG-500", "click 1", -1, "Selected: FG-500", "Checked: FG-100, FG-1K"},
      {"ListView1/FG-2K", "keydown shift click 1 keyup shift", -1, "Selected: FG-500, FG-1K, FG-2K",
       "Checked: FG-100, FG-1K"},
      // The check box at the row's left end toggles the item's check.
      {"ListView1/FG-250", "click 1", 8, "Selected: FG-500, FG-1K, FG-2K", "Checked: FG-100, FG-250, FG-1K"},
      {"ListView1/FG-100", "click 1", 8, "Selected: FG-500, FG-1K, FG-2K", "Checked: FG-250, FG-1K"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.item) + " " + step.how);
    Click(step.item, step.dx, step.dx < 0 ? -1 : 8, step.how);
    EXPECT_TRUE(Shows("ListSelection", step.selected)) << Control("ListSelection").Text;
    EXPECT_TRUE(Shows("ListChecked", step.checked)) << Control("ListChecked").Text;
  }
}

TEST_F(ComplexControlsX11Test, TreeNodesExpandByAClickOnTheirButtonAndByADoubleClick) {
  ASSERT_TRUE(Control("TreeView1/Gauges/FG-100/Channel 1").Found);
  ASSERT_FALSE(Control("TreeView1/Tests/Tensile").Found);
  ASSERT_FALSE(Control("TreeView1/Reports/January").Found);
  // A node's button lies left of its picture (16 pixels), in the middle of the indent (19).
  auto clickButtonOf = [&](const std::string& node) {
    const TDumpedControl c = Control(node);
    ASSERT_TRUE(c.Found) << node;
    Shell("xdotool mousemove " + std::to_string(c.Left - 16 - 19 / 2) + " " + std::to_string(c.Top + c.Height / 2) +
          " click 1");
  };
  clickButtonOf("TreeView1/Tests");
  // Both children shown, and the nodes below moved down to make room.
  TControlDump dump = Dump();
  EXPECT_TRUE(DumpShows(
      [](const TControlDump& d) {
        return d.Find("TreeView1/Tests/Tensile").Found && d.Find("TreeView1/Tests/Peel").Found &&
               d.Find("TreeView1/Reports").Top > d.Find("TreeView1/Tests/Peel").Top;
      },
      &dump));
  EXPECT_TRUE(dump.Find("TreeView1/Tests/Tensile").Found);
  EXPECT_TRUE(dump.Find("TreeView1/Tests/Peel").Found);
  EXPECT_GT(dump.Find("TreeView1/Reports").Top, dump.Find("TreeView1/Tests/Peel").Top);

  DoubleClick("TreeView1/Reports");
  EXPECT_TRUE(Appears("TreeView1/Reports/January"));

  clickButtonOf("TreeView1/Gauges/FG-100");
  EXPECT_TRUE(Goes("TreeView1/Gauges/FG-100/Channel 1")) << "a click on an open node's button collapses it";
}

TEST_F(ComplexControlsX11Test, TheOpenDialogBrowsesAFolderAndReturnsTheFilePickedWithClicksAndTyping) {
  Click("OpenButton");
  ASSERT_TRUE(Appears("FileList/data")) << "the open dialog did not show the demo's folder";
  // The folder's name and its whole list, as one dump shows them.
  TControlDump dump = Dump();
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        return d.Find("FolderCombo").Text == FFolder && d.Find("FileList/top.txt").Found;
      },
      &dump));
  EXPECT_EQ(dump.Find("FolderCombo").Text, FFolder);
  EXPECT_TRUE(dump.Find("FileList/top.txt").Found);

  DoubleClick("FileList/data");
  ASSERT_TRUE(Appears("FileList/readings.txt")) << "the double click did not open the sub-folder";
  EXPECT_TRUE(DumpShows(
      [&](const TControlDump& d) {
        return d.Find("FolderCombo").Text == FFolder + "/data" && d.Find("FileList/notes.txt").Found;
      },
      &dump));
  EXPECT_EQ(dump.Find("FolderCombo").Text, FFolder + "/data");
  EXPECT_TRUE(dump.Find("FileList/notes.txt").Found);
  EXPECT_FALSE(dump.Find("FileList/other.csv").Found) << "the text filter shows no other files";
  Click("FileList/readings.txt");
  EXPECT_TRUE(Shows("FileNameEdit", "readings.txt"));
  Shell("xdotool key Return");
  EXPECT_TRUE(Shows("DialogResult", "Open " + FFolder + "/data/readings.txt")) << Control("DialogResult").Text;
  EXPECT_TRUE(Goes("FileDialog"));

  // Again, by typing: a folder name goes into that folder, a file name returns the file.
  Click("OpenButton");
  ASSERT_TRUE(Appears("FileList/data"));
  Click("FileNameEdit");
  Shell("xdotool key ctrl+a type --delay 40 data");
  Shell("xdotool key Return");
  ASSERT_TRUE(Shows("FolderCombo", FFolder + "/data")) << Control("FolderCombo").Text;
  Shell("xdotool key ctrl+a type --delay 40 notes.txt");
  Shell("xdotool key Return");
  EXPECT_TRUE(Shows("DialogResult", "Open " + FFolder + "/data/notes.txt")) << Control("DialogResult").Text;
}

TEST_F(ComplexControlsX11Test, EveryCommonDialogOpensOnAClickAndEscCancelsIt) {
  const struct {
    const char* button;
    const char* dialog;
  } dialogs[] = {{"OpenButton", "FileDialog"},     {"SaveButton", "FileDialog"},
                 {"PictureButton", "FileDialog"},  {"ColorButton", "ColorDialog"},
                 {"FontButton", "FontDialog"},     {"PrintButton", "PrintDialog"},
                 {"PrinterSetupButton", "PrinterSetupDialog"}, {"InputButton", "InputQuery"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.button);
    Click(d.button);
    ASSERT_TRUE(Appears(d.dialog)) << d.dialog << " did not show";
    Shell("xdotool key Escape");
    EXPECT_TRUE(Goes(d.dialog));
  }
  EXPECT_EQ(Control("DialogResult").Text, "No dialog shown yet") << "a cancelled dialog returned something";
}

TEST_F(ComplexControlsX11Test, DraggingTheStatusBarsSizeGripSizesTheWindow) {
  const TDumpedControl bar = Control("StatusBar1");
  ASSERT_TRUE(bar.Found);
  const int x = bar.Left + bar.Width - 5, y = bar.Top + bar.Height - 5;
  auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  Shell("xdotool mousemove " + at(x, y) + " mousedown 1");
  Shell("xdotool sleep 0.1 mousemove " + at(x + 40, y + 20));
  Shell("xdotool sleep 0.1 mousemove " + at(x + 80, y + 40));
  Shell("xdotool sleep 0.1 mouseup 1");
  // The bar spans the form's width at its bottom: it shows the form's new size.
  EXPECT_TRUE(WaitUntil([&] {
    const TDumpedControl now = Control("StatusBar1");
    return now.Width == bar.Width + 80 && now.Top == bar.Top + 40;
  })) << Control("StatusBar1").Width << " x " << Control("StatusBar1").Top;
}

TEST_F(ComplexControlsX11Test, TheFormIgnoresCloseRequestsUnderADialogAndClosedAfterItEndsTheDemoCleanly) {
  Click("ColorButton");
  ASSERT_TRUE(Appears("ColorDialog"));
  TX11Peer peer;
  ASSERT_TRUE(peer.Connected());
  const TX11Peer::TWindowId form = peer.FindByName("ComplexForm"), dialog = peer.FindByName("ColorDialog");
  ASSERT_TRUE(form && dialog);
  EXPECT_EQ(peer.Long(dialog, "WM_TRANSIENT_FOR"), long(form));
  EXPECT_TRUE(peer.StackedAbove(dialog, form));

  // The form's close request comes first and is ignored; the dialog's closes the dialog, and the
  // demo goes on: the dialog opens again.
  peer.RequestClose(form);
  peer.RequestClose(dialog);
  EXPECT_TRUE(Goes("ColorDialog"));
  Click("ColorButton");
  EXPECT_TRUE(Appears("ColorDialog")) << "the demo did not go on after the form was asked to close";
  Shell("xdotool key Escape");
  ASSERT_TRUE(Goes("ColorDialog"));
  EXPECT_FALSE(DemoEnded());

  // Closed now, the form ends the demo, which (sanitized) finds nothing wrong on the way out.
  peer.RequestClose(form);
  ASSERT_TRUE(WaitUntil([&] { return DemoEnded(); }, std::chrono::seconds(60))) << "the demo did not end";
  EXPECT_EQ(FExitStatus, 0);
}

TEST_F(ComplexControlsX11Test, AnItemDraggedFromOneListToTheOtherMovesAcross) {
  const TDumpedControl fruit = Control("FruitList"), basket = Control("BasketList");
  // The first item, Apples, lies at the top of the fruit list; the pointer moves in steps, past
  // the drag threshold, to the basket and lets go there.
  const int x = fruit.Left + 20, y = fruit.Top + 8;
  Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
  for (const std::string& to : {std::to_string(x + 10) + " " + std::to_string(y + 5),
                                std::to_string(x + 60) + " " + std::to_string(y + 20), Center(basket)})
    Shell("xdotool sleep 0.1 mousemove " + to);
  Shell("xdotool sleep 0.1 mouseup 1");
  EXPECT_TRUE(Shows("DragGroup", "Moved Apples to the basket")) << Control("DragGroup").Text;
}

}  // namespace
