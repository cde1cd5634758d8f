// The export dialog on a private Xvfb server, driven as a user drives it: real clicks and keys
// (xdotool) open it over the demo's table, pick the type, type the file name and press Start; the
// progress window shows the rows counted and closes on its button; the file is read back by an
// independent reader. Screenshots of every page (each type's own page on each of its inner tabs,
// the Excel page's extension editors too), of the Excel colour editor, of the progress window and
// of the Tools menu are kept next to the test program (export-dialog-<page>[-<tab>].png).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/controls/X11TestSupport.h"

namespace {

// The rows the demo makes in a new file (see tools/export-demo/DemoTable.h).
constexpr int kRows = 12;

class ExportDemoX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    FFolder = testing::TempDir() + "export-demo." + std::to_string(getpid());
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    StartDemo("export-demo", {FFolder + "/demo.db"}, {"xdotool", "import", "identify", "convert", "cmp", "xprop"},
              FWindowManager);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("ExportButton")) << "the demo wrote no dump";
    // A window manager may still be placing the window when the button is first seen: a click at
    // its old place misses, and the button is clicked again where the dump now shows it.
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
      Shell("xdotool mousemove " + Center(Control("ExportButton")) + " click 1");
      shown = WaitUntil([&] { return Control("rgExportType").Visible; }, std::chrono::seconds(40));
    }
    ASSERT_TRUE(shown) << "the export dialog did not show";
  }
  void TearDown() override {
    DemoOnXvfbTest::TearDown();
    std::filesystem::remove_all(FFolder);
  }

  void Click(const TDumpedControl& Control) { Shell("xdotool mousemove " + Center(Control) + " click 1"); }

  void PickType(const std::string& Name) {
    const TDumpedControl item = TControlDump(FDump).RadioItem("rgExportType", Name);
    ASSERT_TRUE(item.Found && item.Visible) << Name << " is not in the type list";
    Click(item);
  }

  // The sheet a page control shows now: the one of its children that is visible.
  std::string ActiveSheet(const std::string& PageControl) const {
    std::ifstream file(FDump);
    for (std::string line; std::getline(file, line);)
      if (JsonField(line, "parent") == PageControl && JsonField(line, "visible") == "true")
        return JsonField(line, "name");
    return {};
  }

  // Shows a sheet of a page control the way the keyboard walks the tabs: a click on the first tab
  // (the sheet First), then Right until the sheet comes up; false when the walk ends without it.
  bool ShowSheet(const std::string& PageControl, const std::string& First, const std::string& Sheet) {
    const TDumpedControl pages = Control(PageControl);
    Shell("xdotool mousemove " + std::to_string(pages.Left + 20) + " " + std::to_string(pages.Top + 10) + " click 1");
    if (!DumpShows([&](const TControlDump& d) { return d.Find(PageControl).Focused && d.Find(First).Visible; }))
      return false;
    for (std::string shown = First; shown != Sheet;) {
      Shell("xdotool key Right");
      const std::string before = shown;
      // Past the last tab nothing moves: the walk is over.
      if (!WaitUntil([&] { return (shown = ActiveSheet(PageControl)) != before && !shown.empty(); })) return false;
    }
    return true;
  }

  // Keeps a screenshot of the dialog once two in a row agree (it has finished painting).
  void KeepDialogShot(const std::string& Name) {
    const TDumpedControl form = Control("QExport4DialogF");
    const std::string crop = "-window root -crop " + std::to_string(form.Width) + "x" + std::to_string(form.Height) +
                             "+" + std::to_string(form.Left) + "+" + std::to_string(form.Top) + " +repage";
    KeepSettledShot(crop, "export-dialog-" + Name + ".png");
  }
  void KeepSettledShot(const std::string& Crop, const std::string& Shot) {
    const std::string folder = ProgramFolder() + "/";
    EXPECT_TRUE(WaitUntil([&] {
      KeepScreenshot(Crop, Shot + ".before.png");
      KeepScreenshot(Crop, Shot);
      return Shell("cmp -s " + folder + Shot + ".before.png " + folder + Shot + " && echo same") == "same\n";
    })) << Shot << " never settled";
    std::remove((folder + Shot + ".before.png").c_str());
  }

  // Shows the Excel page's tab Sheet (of pcXLS) for the type MS Excel.
  void ShowExcelTab(const std::string& Sheet) {
    PickType("MS Excel");
    ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshXLS")) << "the Excel page did not come up";
    ASSERT_TRUE(ShowSheet("pcXLS", "tshXLSDataFormat", Sheet)) << Sheet << " did not come up";
  }

  // The colour of one pixel of the screen, as ImageMagick writes it ("FF0000").
  static std::string PixelAt(int X, int Y) {
    std::string hex = Shell("import -window root -crop 1x1+" + std::to_string(X) + "+" + std::to_string(Y) +
                            " +repage png:- | convert png:- -format '%[hex:u.p{0,0}]' info:");
    return hex.substr(0, 6);
  }

  // Types the file name, presses Start, waits for the progress window to count every row, keeps
  // its picture, presses its button and waits for it to close.
  void ExportTo(const std::string& File, const std::string& Shot) {
    TypeFileName(File);
    if (HasFatalFailure()) return;
    StartAndAnswer(Shot, [&](const TControlDump& d) { Click(d.Find("bButton")); });
  }
  void TypeFileName(const std::string& File) {
    Click(Control("edFileName"));
    Shell("xdotool key ctrl+a BackSpace type --delay 20 '" + File + "'");
    ASSERT_TRUE(WaitUntil([&] { return Control("edFileName").Text == File; })) << Control("edFileName").Text;
  }
  // Presses Start, waits for the progress window to say the export finished with every row
  // counted, keeps its picture (unless Shot is empty), answers it by Answer and waits for it to
  // close and the dialog to take input again.
  void StartAndAnswer(const std::string& Shot, const std::function<void(const TControlDump&)>& Answer) {
    ASSERT_TRUE(WaitUntil([&] { return Control("bStart").Enabled; })) << "Start stays disabled";
    Click(Control("bStart"));
    TControlDump dump = Dump();
    ASSERT_TRUE(DumpShows(
        [&](const TControlDump& d) {
          return d.Find("laExportedValue").Visible && d.Find("laExportedValue").Text == std::to_string(kRows) &&
                 d.Find("bButton").Text == "OK";
        },
        &dump, std::chrono::minutes(1)))
        << "the progress window counted " << dump.Find("laExportedValue").Text;
    const TDumpedControl progress = dump.Find("fmQExport4Progress");
    if (!Shot.empty())
      KeepSettledShot("-window root -crop " + std::to_string(progress.Width) + "x" + std::to_string(progress.Height) +
                          "+" + std::to_string(progress.Left) + "+" + std::to_string(progress.Top) + " +repage",
                      Shot);
    Answer(dump);
    ASSERT_TRUE(WaitUntil([&] { return !Control("fmQExport4Progress").Found; })) << "the progress window stays";
    ASSERT_TRUE(WaitUntil([&] { return Control("bStart").Enabled; })) << "the dialog stays disabled";
  }

  // The file's rows as the reader prints them, cells joined by "|".
  static std::vector<std::string> ReadBack(const std::string& Kind, const std::string& File) {
    std::istringstream lines(Shell("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' " +
                                   Kind + " '" + File + "'"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
  }

  // The captions row, then every row of the table in order, the Chinese and the last one whole.
  static void ExpectEveryRow(const std::vector<std::string>& Rows) {
    ASSERT_EQ(Rows.size(), std::size_t(kRows + 1));
    EXPECT_EQ(Rows[0], "ID|Product|Quantity|Price|Ordered|Note");
    for (int row = 1; row <= kRows; ++row)
      EXPECT_EQ(Rows[row].substr(0, Rows[row].find('|') + 1), std::to_string(row) + "|") << Rows[row];
    EXPECT_EQ(Rows[2].substr(0, Rows[2].find('|', 2) + 1), "2|弹簧夹|") << Rows[2];
    EXPECT_NE(Rows[kRows].find("|最后一批"), std::string::npos) << Rows[kRows];
  }

  std::string FFolder;
  bool FWindowManager = false;
};

// The same, with a window manager in charge of stacking and focus, as on a desktop.
class ExportDemoManagedX11Test : public ExportDemoX11Test {
protected:
  ExportDemoManagedX11Test() { FWindowManager = true; }

  // The class name (the form's name) of a top-level window, as the window manager sees it.
  static std::string WindowClass(const std::string& Id) {
    const std::string line = Shell("xprop -id " + Id + " WM_CLASS");
    const std::size_t open = line.find('"');
    return open == std::string::npos ? std::string() : line.substr(open + 1, line.find('"', open + 1) - open - 1);
  }
  // The managed windows from the bottom of the stack to the top.
  static std::vector<std::string> StackedWindows() {
    std::string ids = Shell("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<std::string> windows;
    for (std::size_t at = ids.find("0x"); at != std::string::npos; at = ids.find("0x", at + 2))
      windows.push_back(ids.substr(at, ids.find_first_of(", \n", at) - at));
    return windows;
  }
  // The top-level window of the form named Form, once the window manager lists it.
  static std::string ManagedWindow(const std::string& Form) {
    std::string found;
    WaitUntil([&] {
      for (const std::string& id : StackedWindows())
        if (WindowClass(id) == Form) return !(found = id).empty();
      return false;
    });
    return found;
  }
  // The middle of the close button at the right end of the title bar the window manager draws
  // above the window: the window's place and the frame's extents (left, right, top, bottom).
  static std::string FrameCloseButton(const std::string& Id) {
    const std::string info = Shell("xwininfo -id " + Id);
    const auto number = [&](const std::string& Label) {
      const std::size_t at = info.find(Label);
      return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + Label.size());
    };
    const std::string extents = Shell("xprop -id " + Id + " _NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::size_t at = extents.find('=');
    if (at != std::string::npos) std::sscanf(extents.c_str() + at + 1, "%d, %d, %d, %d", &left, &right, &top, &bottom);
    const int x = number("Absolute upper-left X:") + number("Width:") + right - 12;
    const int y = number("Absolute upper-left Y:") - top / 2;
    return std::to_string(x) + " " + std::to_string(y);
  }
  static std::string TransientFor(const std::string& Id) {
    const std::string line = Shell("xprop -id " + Id + " WM_TRANSIENT_FOR");
    const std::size_t at = line.find("0x");
    return at == std::string::npos ? std::string() : line.substr(at, line.find_first_of(" \n", at) - at);
  }
};

TEST_F(ExportDemoX11Test, CSVAndXlsxMadeThroughTheDialogHoldEveryRow) {
  // The run leaves the progress window open for its button: the demo does not open the file.
  PickType("CSV File");
  const std::string csv = FFolder + "/orders.csv";
  ExportTo(csv, "export-dialog-progress.png");
  const std::vector<std::string> rows = ReadBack("csv", csv);
  ExpectEveryRow(rows);
  ASSERT_EQ(rows.size(), std::size_t(kRows + 1));
  // The quoting survives commas (plain and ideographic) and quotes in the text.
  EXPECT_NE(rows[2].find("|样品，待检"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("|says \"urgent\""), std::string::npos) << rows[3];
  EXPECT_NE(rows[5].find("|a, b and c"), std::string::npos) << rows[5];

  PickType("MS Excel 2007");
  const std::string xlsx = FFolder + "/orders.xlsx";
  ExportTo(xlsx, "export-dialog-progress-xlsx.png");
  ExpectEveryRow(ReadBack("xlsx", xlsx));
}

// One picture per page, each shown for a type that has it, and one of the Tools menu; each page
// must come up by the keyboard's tab walk. A type's own page is also photographed on each of its
// inner tabs (the Excel page's format tabs, its Extensions and Advanced tabs included).
TEST_F(ExportDemoX11Test, EveryPageAndTheToolsMenuArePhotographed) {
  PickType("CSV File");
  ASSERT_TRUE(ShowSheet("pcExportType", "tshExportFormats", "tshExportFormats"));
  KeepDialogShot("type");
  ASSERT_TRUE(ShowSheet("pcExportType", "tshExportFormats", "tshExportOptions"));
  KeepDialogShot("type-options");
  for (const char* sheet : {"tshFields", "tshFormats", "tshHeaderFooter", "tshCaptions", "tshASCII"}) {
    ASSERT_TRUE(ShowSheet("Pages", "tshExportType", sheet)) << sheet << " did not come up";
    KeepDialogShot(std::string(sheet).substr(3));
  }
  struct TInnerTab {
    const char* PageControl;
    const char* First;
    const char* Sheet;
    const char* Shot;
  };
  const struct {
    const char* Type;
    const char* Sheet;
    std::vector<TInnerTab> Inner;
  } own[] = {
      {"XML", "tshXML", {}},
      {"SQL", "tshSQL", {}},
      {"MS Access", "tshAccess", {}},
      {"MS Excel",
       "tshXLS",
       {{"pcXLSFormats", "tshXLSFields", "tshXLSOptions", "options"},
        {"pcXLSFormats", "tshXLSFields", "tshXLSStyles", "styles"},
        {"pcXLSFormats", "tshXLSFields", "tshXLSFields", ""},
        {"pcXLSDataFormat", "tshXLSFont", "tshXLSBorders", "borders"},
        {"pcXLSDataFormat", "tshXLSFont", "tshXLSFill", "fill"},
        {"pcXLSDataFormat", "tshXLSFont", "tshXLSAggregate", "aggregate"},
        {"pcXLS", "tshXLSDataFormat", "tshXLSExtensions", "extensions"},
        {"pcXLS", "tshXLSDataFormat", "tshXLSAdvanced", "advanced"}}},
      {"RTF",
       "tshRTF",
       {{"pcRTFStyles", "tsRTFBaseStyles", "tsRTFStripStyles", "strip-styles"},
        {"pcRTF", "tsRTFDataStyles", "tsRTFAdvanced", "advanced"}}},
      {"HTML",
       "tshHTML",
       {{"pcHTML", "tshHTMLPreview", "tshHTMLBasic", "basic"},
        {"pcHTML", "tshHTMLPreview", "tshHTMLMultifile", "multifile"},
        {"pcHTML", "tshHTMLPreview", "tshHTMLAdvanced", "advanced"}}},
      {"PDF", "tshPDF", {{"pcPDFOptions", "tshPDFGridOptions", "tshPDFPageOptions", "page-options"}}},
      {"ODS File",
       "tshODS",
       {{"pcODSDataFormat", "tsODSFont", "tsODSBorder", "border"},
        {"pcODSMainOptions", "tsODSOptions", "tsODSStripStyles", "strip-styles"}}},
      {"ODT File",
       "tshODT",
       {{"pcODTMainOptions", "tsODTOptions", "tsODTStripStyles", "strip-styles"},
        {"pcODTMainOptions", "tsODTOptions", "tsODTBorder", "border"}}},
      {"MS Excel 2007",
       "tshXlsx",
       {{"pcXlsxDataFormat", "tsXlsxFont", "tsXlsxBorder", "border"},
        {"pcXlsxMainOptions", "tsXlsxOptions", "tsXlsxStripStyles", "strip-styles"}}},
      {"MS Word 2007",
       "tshDocx",
       {{"pcDocxMainOptions", "tsDocxOptions", "tsDocxStripStyles", "strip-styles"},
        {"pcDocxMainOptions", "tsDocxOptions", "tsDocxBorder", "border"}}}};
  for (const auto& page : own) {
    ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshExportType"));
    ASSERT_TRUE(ShowSheet("pcExportType", "tshExportFormats", "tshExportFormats"));
    PickType(page.Type);
    ASSERT_TRUE(ShowSheet("Pages", "tshExportType", page.Sheet)) << page.Sheet << " did not come up for " << page.Type;
    const std::string name = std::string(page.Sheet).substr(3);
    KeepDialogShot(name);
    for (const TInnerTab& tab : page.Inner) {
      ASSERT_TRUE(ShowSheet(tab.PageControl, tab.First, tab.Sheet)) << tab.Sheet << " did not come up";
      if (*tab.Shot) KeepDialogShot(name + "-" + tab.Shot);
    }
  }

  Click(Control("bTools"));
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the Tools menu did not open";
  KeepDialogShot("tools-menu");
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([] { return !PopupShown(); })) << "the Tools menu stays open";
}

// The editor of each kind of object on the Excel page's Extensions tab, shown as a user brings it
// up (a click on the kind's group in the tree, then on the add button), on each of its own tabs;
// a custom cell's editor on the format tabs it borrows, with the sample cell below them.
TEST_F(ExportDemoX11Test, TheExcelExtensionEditorsArePhotographed) {
  ShowExcelTab("tshXLSExtensions");
  if (HasFatalFailure()) return;
  struct TTab {
    const char* PageControl;
    const char* First;
    const char* Sheet;
    const char* Shot;
  };
  const struct {
    const char* Parent;  // the node the new object goes under, as the tree's path names it
    const char* Added;
    const char* Editor;
    const char* Shot;
    std::vector<TTab> Tabs;
  } kinds[] = {
      {"Hyperlinks", "Hyperlink_1", "tshXLSHyperlinks", "hyperlink", {}},
      {"Notes",
       "Note_1",
       "tshXLSNotes",
       "note",
       {{"pcXLSNotes", "tshXLSNoteBase", "tshXLSNoteFont", "note-font"},
        {"pcXLSNotes", "tshXLSNoteBase", "tshXLSNoteFill", "note-fill"}}},
      {"Charts",
       "Chart_1",
       "tshXLSCharts",
       "chart",
       {{"pcXLSCharts", "tshXLSChartBase", "tshXLSChartPosition", "chart-position"},
        {"pcXLSCharts", "tshXLSChartBase", "tshXLSChartCategoryLabels", "chart-category-labels"}}},
      {"Charts/Chart_1/Series", "Series_1", "tshXLSSeries", "series", {}},
      {"Cells",
       "Cell(Col: 0 Row: 0)",
       "tshXLSCells",
       "cell",
       {{"pcXLSCells", "tshXLSCellBase", "tshXLSFont", "cell-font"},
        {"pcXLSCells", "tshXLSCellBase", "tshXLSBorders", "cell-borders"},
        {"pcXLSCells", "tshXLSCellBase", "tshXLSFill", "cell-fill"}}},
      {"Merged Cells", "Merged Cells 1", "tshXLSMergedCells", "merged-cells", {}}};
  for (const auto& kind : kinds) {
    const std::string parent = std::string("tvXLSExtensions/") + kind.Parent;
    const TDumpedControl node = Control(parent);
    ASSERT_TRUE(node.Found && node.Visible) << kind.Parent << " is not in the tree";
    Click(node);
    Click(Control("tbtAddXLSExtension"));
    ASSERT_TRUE(DumpShows([&](const TControlDump& d) {
      return d.Find(parent + "/" + kind.Added).Found && d.Find(kind.Editor).Visible;
    })) << kind.Added << " was not added or its editor did not show";
    KeepDialogShot(std::string("XLS-extensions-") + kind.Shot);
    for (const TTab& tab : kind.Tabs) {
      ASSERT_TRUE(ShowSheet(tab.PageControl, tab.First, tab.Sheet)) << tab.Sheet << " did not come up";
      KeepDialogShot(std::string("XLS-extensions-") + tab.Shot);
    }
  }
}

// The colour editor opened where a user opens it (the font colour button of the Excel page's Data
// format tab, which comes up on its first field) takes the swatch clicked in it; a click right of
// the grid, on the paint box's spare pixel column, picks nothing. The field's cells come out in
// that colour in the file that xlrd reads.
TEST_F(ExportDemoX11Test, TheExcelColourEditorTakesTheClickedSwatch) {
  ShowExcelTab("tshXLSDataFormat");
  if (HasFatalFailure()) return;
  Click(Control("btnFontColor"));
  TDumpedControl colors;
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return (colors = d.Find("pbColors")).Visible; }))
      << "the colour editor did not open";
  const TDumpedControl editor = Control("fmQExport4XLSColorEditor");
  const auto cell = [&](int Column, int Row) {
    return std::to_string(colors.Left + Column * 22 + 11) + " " + std::to_string(colors.Top + Row * 22 + 11);
  };
  // Red, then the spare column beside the first row, where the next row's first swatch (dark red)
  // would be read from the pointer's column.
  Shell("xdotool mousemove " + cell(0, 2) + " click 1");
  Shell("xdotool mousemove " + std::to_string(colors.Left + 176) + " " + std::to_string(colors.Top + 11) + " click 1");
  KeepSettledShot("-window root -crop " + std::to_string(editor.Width) + "x" + std::to_string(editor.Height) + "+" +
                      std::to_string(editor.Left) + "+" + std::to_string(editor.Top) + " +repage",
                  "export-dialog-XLS-colour-editor.png");
  Click(Control("bOk"));
  ASSERT_TRUE(WaitUntil([&] { return !Control("pbColors").Visible; })) << "the colour editor stays open";

  // The button's swatch shows the colour taken.
  const TDumpedControl swatch = Control("pbFontColor");
  std::string shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = PixelAt(swatch.Left + swatch.Width / 2, swatch.Top + swatch.Height / 2);
    return shown == "FF0000";
  })) << "the font colour swatch shows " << shown;

  const std::string xls = FFolder + "/orders.xls";
  ExportTo(xls, "export-dialog-progress-xls.png");
  const std::vector<std::string> colours = ReadBack("xls-font-colours", xls);
  ASSERT_EQ(colours.size(), std::size_t(kRows + 1));
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(colours[row].substr(0, colours[row].find('|')), "FF0000") << "row " << row << ": " << colours[row];
    EXPECT_NE(colours[row].substr(colours[row].find('|') + 1, 6), "FF0000") << "row " << row << ": " << colours[row];
  }
}

// Under a window manager the colour editor is a dialog whose frame offers only the close button,
// and it is wide enough that the whole title shows beside the buttons a window manager adds all
// the same (openbox keeps minimise and maximise): the picture of its frame is kept.
TEST_F(ExportDemoManagedX11Test, TheColourEditorIsADialogWideEnoughForItsTitle) {
  if (Shell("command -v pango-view").empty()) GTEST_SKIP() << "pango-view is not installed";
  ShowExcelTab("tshXLSDataFormat");
  if (HasFatalFailure()) return;
  Click(Control("btnFontColor"));
  ASSERT_TRUE(WaitUntil([&] { return Control("pbColors").Visible; })) << "the colour editor did not open";
  std::string editor;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<std::string> stack = StackedWindows();
    return !stack.empty() && WindowClass(editor = stack.back()) == "fmQExport4XLSColorEditor";
  })) << "the top window is " << WindowClass(editor);
  EXPECT_NE(Shell("xprop -id " + editor + " _NET_WM_NAME").find("\"Choose a color\""), std::string::npos);
  EXPECT_NE(Shell("xprop -id " + editor + " _NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
  // Functions: move and close; decorations: border, title and the menu that holds close.
  EXPECT_NE(Shell("xprop -id " + editor + " _MOTIF_WM_HINTS").find("0x3, 0x24, 0x1a, 0x0, 0x0"), std::string::npos);
  EXPECT_EQ(WindowClass(TransientFor(editor)), "QExport4DialogF");

  // Openbox's title font (rc.xml: sans 8 bold) measures the title; the frame's icon and three
  // buttons take 107 pixels of the title bar under its Clearlooks theme.
  const std::string measured = Shell("pango-view --font='Sans Bold 8' --dpi=96 -q --margin=0 -o " + ProgramFolder() +
                                     "/colour-editor-title.png --text='Choose a color' && identify -format %w " +
                                     ProgramFolder() + "/colour-editor-title.png");
  const TDumpedControl form = Control("fmQExport4XLSColorEditor");
  EXPECT_GE(form.Width + 2 - 107, std::atoi(measured.c_str())) << "the title is cut; it is " << measured << " wide";
  // The frame: the dump places the form where its frame begins; openbox adds a 20-pixel title bar
  // and one-pixel edges.
  KeepSettledShot("-window root -crop " + std::to_string(form.Width + 2) + "x" + std::to_string(form.Height + 22) +
                      "+" + std::to_string(form.Left - 1) + "+" + std::to_string(form.Top - 1) + " +repage",
                  "export-dialog-XLS-colour-editor-frame.png");
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !Control("pbColors").Visible; })) << "the colour editor stays open";
}

// A dozen exports in a row from one dialog, each type of its own file, each progress window
// answered by Return on its OK: every file is written whole (its first and last rows read back)
// and the dialog takes the next one.
TEST_F(ExportDemoManagedX11Test, ADozenExportsInARowEachAnsweredByReturn) {
  const struct {
    const char* Type;
    const char* Kind;  // of the reader (the SQL script as text: it fills a table it does not make)
    const char* Extension;
  } runs[] = {{"CSV File", "csv", "csv"},    {"MS Excel", "xls", "xls"},     {"MS Excel 2007", "xlsx", "xlsx"},
              {"ODS File", "ods", "ods"},    {"ODT File", "odt", "odt"},     {"MS Word 2007", "docx", "docx"},
              {"HTML", "html", "html"},      {"XML", "xml", "xml"},          {"MS Access", "access", "mdb"},
              {"SQL", "txt", "sql"},         {"PDF", "pdf", "pdf"},          {"Text File", "txt", "txt"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Type);
    PickType(run.Type);
    const std::string file = FFolder + "/run." + run.Extension;
    TypeFileName(file);
    ASSERT_FALSE(HasFatalFailure());
    StartAndAnswer(std::string(run.Kind) == "csv" ? "export-dialog-progress-return.png" : "",
                   [](const TControlDump&) { Shell("xdotool key Return"); });
    ASSERT_FALSE(HasFatalFailure());
    // The first row's product and the last row's price.
    const std::vector<std::string> rows = ReadBack(run.Kind, file);
    std::string all;
    for (const std::string& row : rows) all += row + "\n";
    EXPECT_NE(all.find("spring clip"), std::string::npos) << all;
    EXPECT_NE(all.find("39.75"), std::string::npos) << all;
  }
  KeepDialogShot("after-twelve-runs");
  Shell("xdotool key Escape");
  EXPECT_TRUE(WaitUntil([&] { return !Control("rgExportType").Visible; })) << "Escape left the dialog open";
}

// The window manager draws a close button on the progress window's frame: closing the window
// there is its OK, and the dialog takes input again (its Close button closes it).
TEST_F(ExportDemoManagedX11Test, ClosingTheProgressWindowByItsFrameEndsTheRun) {
  PickType("CSV File");
  const std::string csv = FFolder + "/closed.csv";
  TypeFileName(csv);
  ASSERT_FALSE(HasFatalFailure());
  StartAndAnswer("", [&](const TControlDump& d) {
    const std::string window = ManagedWindow("fmQExport4Progress");
    ASSERT_FALSE(window.empty()) << "the window manager does not list the progress window";
    const TDumpedControl form = d.Find("fmQExport4Progress");
    KeepSettledShot("-window root -crop " + std::to_string(form.Width + 40) + "x" + std::to_string(form.Height + 60) +
                        "+" + std::to_string(form.Left - 20) + "+" + std::to_string(form.Top - 40) + " +repage",
                    "export-dialog-progress-frame.png");
    Shell("xdotool mousemove " + FrameCloseButton(window) + " click 1");
  });
  ASSERT_FALSE(HasFatalFailure());
  ExpectEveryRow(ReadBack("csv", csv));
  Click(Control("bCancel"));
  EXPECT_TRUE(WaitUntil([&] { return !Control("rgExportType").Visible; })) << "Close left the dialog open";
}

// Escape on the progress window is its one button, as on every other dialog: once the export has
// ended it is the OK that closes the window, and the dialog takes input again.
TEST_F(ExportDemoManagedX11Test, EscapeOnTheProgressWindowIsItsOK) {
  PickType("CSV File");
  const std::string csv = FFolder + "/escaped.csv";
  TypeFileName(csv);
  ASSERT_FALSE(HasFatalFailure());
  StartAndAnswer("", [](const TControlDump&) { Shell("xdotool key Escape"); });
  ASSERT_FALSE(HasFatalFailure());
  ExpectEveryRow(ReadBack("csv", csv));
}

// ";;" typed into the CSV page's comma edit and left with Tab is refused with a message, which
// Return closes; the edit shows its comma again, and the file Start writes has commas, no NUL.
TEST_F(ExportDemoX11Test, ACommaOfTwoCharactersIsRefusedAndTheFileKeepsItsComma) {
  const std::string csv = FFolder + "/comma.csv";
  PickType("CSV File");
  TypeFileName(csv);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshASCII")) << "the CSV page did not come up";
  Click(Control("edCSVComma"));
  Shell("xdotool key ctrl+a BackSpace type --delay 20 ';;'");
  ASSERT_TRUE(WaitUntil([&] { return Control("edCSVComma").Text == ";;"; })) << Control("edCSVComma").Text;
  Shell("xdotool key Tab");
  ASSERT_TRUE(WaitUntil([&] { return Control("MessageBox").Visible; })) << "\";;\" was taken without a word";
  KeepSettledShot("-window root", "export-dialog-comma-refused.png");
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return !Control("MessageBox").Found; })) << "Return left the message up";
  EXPECT_EQ(Control("edCSVComma").Text, ",");
  StartAndAnswer("", [&](const TControlDump& d) { Click(d.Find("bButton")); });
  ASSERT_FALSE(HasFatalFailure());
  ExpectEveryRow(ReadBack("csv", csv));
  EXPECT_EQ(Shell("tr -dc '\\000' < '" + csv + "' | wc -c"), "0\n") << "the file holds NUL bytes";
}

// Captions are typed into the Captions page's grid: Enter there closes the cell's editor, not the
// dialog (no export starts); Escape closes the Align drop-down's list, then its editor, never the
// dialog. The caption typed heads its column in the file.
TEST_F(ExportDemoX11Test, CaptionsAreTypedInTheGridAndItsEditorsKeepEnterAndEscape) {
  const std::string csv = FFolder + "/captions.csv";
  PickType("HTML");
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshCaptions"));
  const TDumpedControl grid = Control("sgrCaptions");
  // The grid's columns for HTML: 181, 181 and 78 pixels, rows of 19, one-pixel lines.
  Shell("xdotool mousemove " + Center(grid, 2 + 181 + 1 + 181 + 1 + 39, 2 + 20 + 10) + " click 1");
  TDumpedControl align;
  ASSERT_TRUE(DumpShows([&](const TControlDump& d) { return (align = d.Find("cbxColumnAlign")).Visible; }))
      << "the Align editor did not open";
  Click(align);
  ASSERT_TRUE(WaitUntil(PopupShown)) << "the Align list did not drop down";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([] { return !PopupShown(); })) << "Escape left the Align list open";
  EXPECT_TRUE(Control("cbxColumnAlign").Visible) << "the first Escape closed more than the list";
  Shell("xdotool key Escape");
  ASSERT_TRUE(WaitUntil([&] { return !Control("cbxColumnAlign").Visible; })) << "Escape left the Align editor open";
  EXPECT_TRUE(Control("QExport4DialogF").Visible) << "Escape closed the dialog";

  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshExportType"));
  ASSERT_TRUE(ShowSheet("pcExportType", "tshExportFormats", "tshExportFormats"));
  PickType("CSV File");
  Click(Control("edFileName"));
  Shell("xdotool key ctrl+a BackSpace type --delay 20 '" + csv + "'");
  ASSERT_TRUE(WaitUntil([&] { return Control("edFileName").Text == csv; })) << Control("edFileName").Text;
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshCaptions"));
  // For CSV: two columns of 220 pixels; the caption of the second field (Product).
  Shell("xdotool mousemove " + Center(Control("sgrCaptions"), 2 + 220 + 1 + 110, 2 + 2 * 20 + 10) + " click 1");
  Shell("xdotool type --delay 20 'Item name' && xdotool key Return");
  KeepDialogShot("captions-typed");
  EXPECT_FALSE(Control("fmQExport4Progress").Found) << "Enter in the caption cell started the export";
  EXPECT_FALSE(std::filesystem::exists(csv)) << "Enter in the caption cell started the export";

  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshExportType"));
  ExportTo(csv, "export-dialog-progress-captions.png");
  const std::vector<std::string> rows = ReadBack("csv", csv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "ID|Item name|Quantity|Price|Ordered|Note");
}

// A caption typed without Return, and Start clicked at once: the file's caption row has it.
TEST_F(ExportDemoX11Test, ACaptionTypedAndStartClickedAtOnceHeadsItsColumn) {
  const std::string csv = FFolder + "/typed.csv";
  PickType("CSV File");
  TypeFileName(csv);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshCaptions"));
  // For CSV: two columns of 220 pixels; the caption of the second field (Product).
  Shell("xdotool mousemove " + Center(Control("sgrCaptions"), 2 + 220 + 1 + 110, 2 + 2 * 20 + 10) + " click 1");
  Shell("xdotool type --delay 20 'Item name'");
  StartAndAnswer("", [&](const TControlDump& d) { Click(d.Find("bButton")); });
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::string> rows = ReadBack("csv", csv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "ID|Item name|Quantity|Price|Ordered|Note");
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshCaptions"));
  KeepDialogShot("captions-typed-unconfirmed");
}

// Letter with a 7-inch left margin, then A5 (5.82 inches wide): the paper is refused with a
// message that says what the margins need, and Letter stays. With a margin that fits, A5 is
// taken and the PDF made shows its rows.
TEST_F(ExportDemoX11Test, ASmallerPaperIsRefusedWhileTheMarginsDoNotFitIt) {
  const std::string pdf = FFolder + "/a5.pdf";
  PickType("PDF");
  TypeFileName(pdf);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ShowSheet("Pages", "tshExportType", "tshPDF"));
  ASSERT_TRUE(ShowSheet("pcPDFOptions", "tshPDFGridOptions", "tshPDFPageOptions"));
  // The paper list holds Letter, Legal, A3, A4, A5...; the page opens on A4, in inches.
  const auto choosePaper = [&](const std::string& Keys) {
    Click(Control("cbPDFPageFormat"));
    ASSERT_TRUE(WaitUntil(PopupShown)) << "the paper list did not drop down";
    Shell("xdotool key " + Keys + " Return");
    ASSERT_TRUE(WaitUntil([] { return !PopupShown(); })) << "the paper list stays open";
  };
  const auto typeMargin = [&](const std::string& Inches, const std::string& Shown) {
    Click(Control("edPDFPageMarginLeft"));
    Shell("xdotool key ctrl+a BackSpace type " + Inches);
    Shell("xdotool key Tab");
    ASSERT_TRUE(WaitUntil([&] { return Control("edPDFPageMarginLeft").Text == Shown; }))
        << Control("edPDFPageMarginLeft").Text;
  };
  choosePaper("Up Up Up");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WaitUntil([&] { return Control("edPDFPageWidth").Text == "8.50"; })) << Control("edPDFPageWidth").Text;
  typeMargin("7", "7.00");
  ASSERT_FALSE(HasFatalFailure());
  choosePaper("Down Down Down Down");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WaitUntil([&] { return Control("MessageBox").Visible; })) << "A5 was taken without a word";
  KeepSettledShot("-window root", "export-dialog-PDF-paper-refused.png");
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return !Control("MessageBox").Found; })) << "Return left the message up";
  EXPECT_EQ(Control("edPDFPageWidth").Text, "8.50");
  EXPECT_EQ(Control("cbPDFPageFormat").Text, "Letter");

  typeMargin("2", "2.00");
  ASSERT_FALSE(HasFatalFailure());
  choosePaper("Down Down Down Down");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WaitUntil([&] { return Control("edPDFPageWidth").Text == "5.82"; })) << Control("edPDFPageWidth").Text;
  KeepDialogShot("PDF-page-options-A5");
  StartAndAnswer("", [&](const TControlDump& d) { Click(d.Find("bButton")); });
  ASSERT_FALSE(HasFatalFailure());
  std::string text;
  for (const std::string& line : ReadBack("pdf", pdf)) text += line + "\n";
  EXPECT_NE(text.find("spring clip"), std::string::npos) << text;
  EXPECT_NE(text.find("39.75"), std::string::npos) << text;
}

// A file that cannot be made stops the run with a message: it comes up over the export dialog (on
// top of every window, belonging to the dialog), takes the keyboard, and Return closes it, leaving
// the dialog as it was, ready for another try.
TEST_F(ExportDemoManagedX11Test, AnErrorDuringTheRunIsShownAboveTheDialog) {
  PickType("CSV File");
  // A plain file where the folder should be: nothing can be made under it.
  const std::string notAFolder = FFolder + "/not-a-folder";
  std::ofstream(notAFolder) << "x";
  const std::string file = notAFolder + "/orders.csv";
  Click(Control("edFileName"));
  Shell("xdotool key ctrl+a BackSpace type --delay 20 '" + file + "'");
  ASSERT_TRUE(WaitUntil([&] { return Control("edFileName").Text == file; })) << Control("edFileName").Text;
  Click(Control("bStart"));
  ASSERT_TRUE(WaitUntil([&] { return Control("MessageBox").Visible; }, std::chrono::minutes(1)))
      << "no message came up";

  std::string top;
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<std::string> stack = StackedWindows();
    return !stack.empty() && WindowClass(top = stack.back()) == "MessageBox";
  })) << "the top window is " << WindowClass(top);
  EXPECT_EQ(WindowClass(TransientFor(top)), "QExport4DialogF") << "the message belongs to " << TransientFor(top);
  KeepSettledShot("-window root", "export-dialog-run-error.png");

  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return !Control("MessageBox").Found; })) << "Return left the message up";
  ASSERT_TRUE(WaitUntil([&] { return Control("bStart").Enabled; })) << "the dialog stays disabled";
  EXPECT_TRUE(Control("rgExportType").Visible) << "the dialog closed with the message";
  EXPECT_EQ(Control("edFileName").Text, file);
}

}  // namespace
