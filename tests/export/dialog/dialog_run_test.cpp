// Start pressed on the export form: the chosen exporter gets the form's settings and writes the
// file, which an independent reader reads back; the progress window follows the run (begin, one
// step per row, end) and its button aborts after a question that No answers by going on.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include "export/dialog/QExport4Progress.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "export/package/QExport4ODFStyles.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4XlsxStyles.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/Grids.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/Clock.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"
#include "tests/export/dialog/XLSExtensionsTab.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {
namespace {

// Runs an action from the message loop, after whatever is being handled now.
class TPostedAction {
public:
  TPostedAction() : FWindow(AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_USER && FAction) FAction();
    })) {}
  ~TPostedAction() { DeallocateHWnd(FWindow); }
  void Post(std::function<void()> action) {
    FAction = std::move(action);
    PostMessage(FWindow, WM_USER, 0, 0);
  }

private:
  HWND FWindow;
  std::function<void()> FAction;
};

TfmQExport4Progress* ProgressOf(TQExport4DialogF* form) {
  for (Integer i = 0; i < form->ComponentCount(); ++i)
    if (auto* progress = dynamic_cast<TfmQExport4Progress*>(form->Components(i))) return progress;
  return nullptr;
}

void PressProgressButton(TQExport4DialogF* form) {
  TfmQExport4Progress* progress = ProgressOf(form);
  ASSERT_NE(progress, nullptr) << "no progress window";
  auto* button = TTestDriver::Find<TButton>(progress, u"bButton");
  button->Click();
}

// The close button a window manager draws on the window's frame, as the window system reports it.
void CloseFromFrame(TForm* window) {
  static_cast<THeadlessNativeWindow*>(window->NativeWindow())->Deliver(WM_CLOSE, 0, 0);
}

// What the progress window showed at each event of the run.
struct TProgressLog {
  std::vector<TQExportStatus> Statuses;
  std::vector<Integer> Exported;
};

class DialogRunTest : public DialogTest {
protected:
  void SetUp() override {
    rows = 12;
    DialogTest::SetUp();
    char pattern[] = "/tmp/export_dialog_XXXXXX";
    folder = mkdtemp(pattern);
    dialog->SetShowFile(false);
    // The run waits for the progress window's button once the file is written.
    dialog->OnEndExport = [this](TObject*) {
      Log();
      press.Post([this] {
        if (form) PressProgressButton(form);
      });
    };
    dialog->OnBeginExport = [this](TObject*) { Log(); };
    dialog->OnExportedRecord = [this](TObject*, Integer) { Log(); };
  }
  void TearDown() override {
    RunTool("rm -rf '" + folder + "'");
    ResetMessageBoxScript();
  }
  void Log() {
    TfmQExport4Progress* progress = ProgressOf(form);
    ASSERT_NE(progress, nullptr);
    log.Statuses.push_back(progress->Status());
    log.Exported.push_back(progress->ExportedRows());
  }
  // Picks the type, names the file, sets what Prepare sets and presses Start.
  void Export(TAllowedExport type, const std::string& name,
              const std::function<void(TQExport4DialogF*)>& prepare = nullptr) {
    path = folder + "/" + name;
    WithForm([&](TQExport4DialogF* shown) {
      form = shown;
      shown->SetExportType(type);
      shown->SetFileName(UTF8ToString(path));
      if (prepare) prepare(shown);
      auto* start = TTestDriver::Find<TButton>(shown, u"bStart");
      ASSERT_TRUE(start->Enabled());
      start->Click();
      form = nullptr;
    });
  }
  std::string Python(const std::string& script) {
    TToolResult r = RunTool("/usr/bin/python3 -c '" + script + "' '" + path + "'");
    EXPECT_EQ(r.Status, 0) << r.Output;
    return r.Output;
  }

  std::string folder, path;
  TQExport4DialogF* form = nullptr;
  TPostedAction press;
  TProgressLog log;
};

TEST_F(DialogRunTest, CsvIsWrittenWithTheFormsCommaAndFieldsAndReadBackByTheCsvModule) {
  Export(aeCSV, "out.csv", [](TQExport4DialogF* shown) { shown->SetCSVComma(u';'); });
  const std::string rows = Python(
      "import csv,sys\n"
      "for r in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\"), delimiter=\";\"): print(\"|\".join(r))");
  EXPECT_TRUE(InOrder(rows, {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"})) << rows;
  EXPECT_EQ(rows.find("Remark"), std::string::npos);  // the memo is not exported
  EXPECT_EQ(dialog->ExportType(), aeCSV);
}

// The dialog's row and cell handlers are the exporter's own for the run: one leaves a row out,
// the other rewrites a column, as the file read back shows. A run without them gives the exporter
// none, so it makes no call per row or per cell on their account.
TEST_F(DialogRunTest, TheRowAndCellHandlersReachTheExporterOnlyWhenTheDialogHasThem) {
  TObject* exporter = nullptr;
  std::vector<bool> hooks;  // the exporter's row and cell events, as the run set them
  dialog->OnBeginExport = [&](TObject* Sender) {
    Log();
    exporter = Sender;
    auto* running = dynamic_cast<TQExport4*>(Sender);
    ASSERT_NE(running, nullptr);
    hooks = {running->OnBeforeExportRow.Assigned(), running->OnGetExportText.Assigned()};
  };
  Export(aeCSV, "plain.csv");
  EXPECT_EQ(hooks, (std::vector<bool>{false, false}));

  std::set<TObject*> senders;
  dialog->OnBeforeExportRow = [&](TObject* Sender, TQExportRow* Row, bool& Accept) {
    senders.insert(Sender);
    Accept = Row->Get(0)->Value() != u"2";
  };
  dialog->OnGetExportText = [&](TObject* Sender, Integer ColNo, String& Text) {
    senders.insert(Sender);
    if (ColNo == 1) Text = UpperCase(Text);
  };
  Export(aeCSV, "handled.csv");
  EXPECT_EQ(hooks, (std::vector<bool>{true, true}));
  EXPECT_EQ(senders, std::set<TObject*>{exporter});
  const std::string rows = Python(
      "import csv,sys\n"
      "for r in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\")): print(\"|\".join(r))");
  EXPECT_TRUE(InOrder(rows, {"ID|Name|Amount\n", "1|ITEM 1|1.5", "3|ITEM 3|4.5", "12|ITEM 2|18"})) << rows;
  EXPECT_EQ(rows.find("\n2|"), std::string::npos) << rows;
}

// With the clock standing still no timer interval passes: the rows' codes are all handled (the
// counter is exact) but only the status changes repaint the window, not each of the 12 rows.
TEST_F(DialogRunTest, RowsRepaintTheProgressWindowOnlyAtTheTimersPace) {
  TTestClock clock;
  Integer paints = 0;
  dialog->OnBeginExport = [&](TObject*) {
    TfmQExport4Progress* progress = ProgressOf(form);
    auto* surface = new TPaintBox(progress);
    surface->SetParent(progress);
    surface->SetAlign(alClient);
    surface->SendToBack();
    surface->OnPaint = [&](TObject*) { ++paints; };
  };
  Export(aeCSV, "paced.csv");
  ASSERT_FALSE(log.Exported.empty());
  EXPECT_EQ(log.Exported.back(), 12);
  EXPECT_GT(paints, 0);
  EXPECT_LT(paints, 6);
}

// A row's code goes straight to the window; between rows the queue is handled once a few
// milliseconds have passed, so what the user did (a press of the abort button) is seen in the run.
TEST_F(DialogRunTest, BetweenRowsTheQueueIsHandledEveryFewMilliseconds) {
  TTestClock clock;
  TPostedAction third, sixth;
  std::vector<Integer> handledAt;
  dialog->OnExportedRecord = [&](TObject*, Integer RecNo) {
    Log();
    const auto handled = [&] { handledAt.push_back(ProgressOf(form)->ExportedRows()); };
    if (RecNo == 3) third.Post(handled);  // the clock stands still: it waits
    if (RecNo == 6) {
      sixth.Post(handled);
      clock.Advance(10);
    }
  };
  Export(aeCSV, "queue.csv");
  // Both are seen right after the code of the row that moved the clock (records count from 0).
  EXPECT_EQ(handledAt, (std::vector<Integer>{7, 7}));
  EXPECT_EQ(log.Exported.back(), 12);
}

TEST_F(DialogRunTest, TheProgressWindowBeginsStepsOncePerRowAndEnds) {
  Export(aeCSV, "steps.csv");
  ASSERT_EQ(log.Statuses.size(), 1u + 12u + 1u);
  EXPECT_EQ(log.Statuses.front(), estBegin);
  for (std::size_t i = 1; i <= 12; ++i) {
    // Each row's event comes before its step is posted.
    EXPECT_EQ(log.Exported[i], static_cast<Integer>(i - 1));
    EXPECT_EQ(log.Statuses[i], i == 1 ? estBegin : estExporting);
  }
  EXPECT_EQ(log.Statuses.back(), estEnd);
  EXPECT_EQ(log.Exported.back(), 12);
}

TEST_F(DialogRunTest, XlsIsReadBackByXlrdWithTheSheetTitleOfTheForm) {
  dialog->XLSOptions()->SetSheetTitle(u"Results");
  Export(aeXLS, "out.xls");
  const std::string text = Python(
      "import xlrd,sys\n"
      "b=xlrd.open_workbook(sys.argv[1]); s=b.sheet_by_index(0); print(s.name)\n"
      "for r in range(s.nrows): print(\"|\".join(str(c.value) for c in s.row(r)))");
  EXPECT_TRUE(InOrder(text, {"Results\n", "ID|Name|Amount\n", "1.0|item 1|1.5\n", "12.0|item 2|18.0\n"})) << text;
}

// Made on the Excel page: a bold italic red caption format, two strip styles taken by turns row
// by row, the advanced tab's title and row height, and the three relays of the exporter.
TEST_F(DialogRunTest, XlsMadeOnTheExcelPageCarriesItsFormatsStripStylesAndRelays) {
  Integer rowEvents = 0, records = 0;
  TObject* sender = nullptr;
  dialog->OnBeforeExportXLSRow = [&](TObject* Sender, TxlsSheet*, TQExportRow*, bool& Accept) {
    sender = Sender;
    Accept = ++rowEvents != 2;  // the second data row is left out
  };
  dialog->OnExportedRecordXLS = [&](TObject*, TxlsSheet*, Integer) { ++records; };
  dialog->OnGetExportXLSText = [](TObject*, TxlsSheet*, Integer, String& Text) {
    if (Text == u"item 5") Text = u"five";
  };
  TQExport4* xlsExp = nullptr;
  Export(aeXLS, "page.xls", [&](TQExport4DialogF* shown) {
    xlsExp = TTestDriver::Find<TQExport4>(shown, u"XLSExp");
    SelectItems(shown->XLSOptionsList(), {1});
    FindOn<TSpeedButton>(shown, u"btnFontItalic")->Click();
    PickColorWith(FindOn<TSpeedButton>(shown, u"btnFontColor"), clrRed);
    BringIntoView(shown->XLSStylesList());
    for (TxlsColor fill : {clrYellow, clrAqua}) {
      FindOn<TToolButton>(shown, u"tbtAddXLSStyle")->Click();
      PickColorWith(FindOn<TSpeedButton>(shown, u"btnFillBackground"), fill);
    }
    FindOn<TRadioGroup>(shown, u"rgXLSStripType")->SetItemIndex(ssRow);
    BringIntoView(FindOn<TEdit>(shown, u"edXLSSheetTitle"));
    FindOn<TEdit>(shown, u"edXLSSheetTitle")->SetText(u"Striped");
    FindOn<TEdit>(shown, u"edXLSDefRowHeight")->SetText(u"20");
  });
  EXPECT_EQ(sender, xlsExp);
  EXPECT_EQ(records, 12);  // one per record read, the skipped one too
  const std::string text = Python(
      "import xlrd,sys\n"
      "b=xlrd.open_workbook(sys.argv[1], formatting_info=True); s=b.sheet_by_index(0); print(s.name)\n"
      "def look(r, c):\n"
      " xf=b.xf_list[s.cell_xf_index(r, c)]; f=b.font_list[xf.font_index]\n"
      " return \"%s weight=%d italic=%d colour=%s fill=%s\" % (s.cell_value(r, c), f.weight, f.italic, "
      "b.colour_map.get(f.colour_index), b.colour_map.get(xf.background.pattern_colour_index))\n"
      "for r in range(4): print(look(r, 1))\n"
      "print(s.nrows, s.cell_value(4, 1), s.default_row_height)");
  // The styles go by record number: the skipped second record still takes its turn.
  EXPECT_TRUE(InOrder(text, {"Striped\n", "Name weight=700 italic=1 colour=(255, 0, 0)",
                             "item 1 weight=400 italic=0 colour=(0, 0, 0) fill=(255, 255, 0)\n",
                             "item 3 weight=400 italic=0 colour=(0, 0, 0) fill=(255, 255, 0)\n",
                             "item 4 weight=400 italic=0 colour=(0, 0, 0) fill=(51, 204, 204)\n", "12 five 400\n"}))
      << text;

  // LibreOffice reads the same sheet.
  const std::string office = "cd '" + folder + "' && timeout 300 soffice -env:UserInstallation=file://" + folder +
                             "/profile --headless --convert-to csv --outdir '" + folder + "/out' page.xls >/dev/null 2>&1";
  ASSERT_EQ(RunTool(office).Status, 0) << office;
  const TToolResult csv = RunTool("cat '" + folder + "/out/page.csv'");
  EXPECT_TRUE(InOrder(csv.Output, {"ID,Name,Amount\n", "1,item 1,1.5\n", "3,item 3,4.5\n", "5,five,7.5\n"}))
      << csv.Output;
}

TEST_F(DialogRunTest, TheFormsControlsTakeNoInputWhileTheExportRuns) {
  bool enabledDuringRun = true;
  dialog->OnBeginExport = [&](TObject*) {
    Log();
    enabledDuringRun = form->Enabled();
  };
  Export(aeCSV, "busy.csv");
  EXPECT_FALSE(enabledDuringRun);
}

TEST_F(DialogRunTest, AnAbortAnsweredNoGoesOnAndYesStops) {
  struct Case {
    Integer Answer;
    std::size_t Rows;
    TQExportStatus Last;
  };
  for (const Case& c : {Case{IDNO, 12, estEnd}, Case{IDYES, 3, estAbort}}) {
    log = TProgressLog();
    dialog->OnExportedRecord = [this](TObject*, Integer RecNo) {
      Log();
      // The user presses Cancel while the third row is written.
      if (RecNo == 3) PressProgressButton(form);
    };
    QueueMessageBoxAnswer(c.Answer);
    std::vector<TQExportStatus> afterQuestion;
    dialog->OnStopExport = [&](TObject*, bool&) { afterQuestion.push_back(ProgressOf(form)->Status()); };
    Export(aeCSV, "abort.csv");
    ASSERT_EQ(afterQuestion.size(), 1u);
    EXPECT_EQ(afterQuestion[0], estPause);
    EXPECT_EQ(ShownMessageBoxes().back().Text, u"Do you want to abort export?");
    if (c.Answer == IDNO) {
      EXPECT_EQ(log.Statuses.back(), estEnd);
      EXPECT_EQ(log.Exported.back(), 12);
    } else {
      // No end step after an abort.
      EXPECT_EQ(log.Statuses.back(), estAbort);
      EXPECT_LT(log.Exported.back(), 12);
      // The text exporter keeps the rows written before the stop, under the caption row.
      const std::string count = Python("import csv,sys\nprint(len(list(csv.reader(open(sys.argv[1])))))");
      EXPECT_EQ(count, std::to_string(log.Exported.back() + 1) + "\n");
    }
  }
}

// After an abort the progress window stays until its OK, whether or not the file would be shown:
// it says the export was aborted and how many rows the file holds.
TEST_F(DialogRunTest, AnAbortedRunSaysSoWithTheRowsTheFileHolds) {
  for (const bool showFile : {false, true}) {
    dialog->SetShowFile(showFile);
    dialog->OnExportedRecord = [this](TObject*, Integer RecNo) {
      if (RecNo == 4) PressProgressButton(form);
    };
    QueueMessageBoxAnswer(IDYES);
    std::vector<String> shown;
    dialog->OnEndExport = [&](TObject*) {
      press.Post([&] {
        TfmQExport4Progress* progress = ProgressOf(form);
        ASSERT_NE(progress, nullptr) << "the progress window closed at the abort";
        for (const char16_t* label : {u"laStatusValue", u"laExported", u"laExportedValue"})
          shown.push_back(TTestDriver::Find<TLabel>(progress, label)->Caption());
        PressProgressButton(form);
      });
    };
    Export(aeCSV, showFile ? "shown.csv" : "aborted.csv");
    ASSERT_EQ(shown.size(), 3u) << "ShowFile " << showFile;
    EXPECT_EQ(shown[0], u"Aborted");
    EXPECT_EQ(shown[1], u"Exported");
    // The rows under the caption row.
    const std::string count = Python("import csv,sys\nprint(len(list(csv.reader(open(sys.argv[1]))))-1)");
    EXPECT_EQ(UTF8Encode(shown[2]) + "\n", count) << "ShowFile " << showFile;
    EXPECT_NE(count, "12\n");
  }
}

// Every format stops at the abort the same way: the window says so with the rows written, and
// the file the reader opens holds them, under the caption row.
TEST_F(DialogRunTest, AnAbortedRunOfEachFormatSaysSoAndItsFileHoldsTheRowsWritten) {
  const std::pair<TAllowedExport, const char*> cases[] = {{aeDocx, "docx"}, {aeXlsx, "xlsx"}, {aeODS, "ods"},
                                                          {aeODT, "odt"},   {aeXLS, "xls"},   {aeHTML, "html"}};
  for (const auto& [type, kind] : cases) {
    SCOPED_TRACE(kind);
    dialog->OnExportedRecord = [this](TObject*, Integer RecNo) {
      if (RecNo == 4) PressProgressButton(form);
    };
    QueueMessageBoxAnswer(IDYES);
    std::vector<String> shown;
    dialog->OnEndExport = [&](TObject*) {
      press.Post([&] {
        TfmQExport4Progress* progress = form ? ProgressOf(form) : nullptr;
        if (!progress) return;
        for (const char16_t* label : {u"laStatusValue", u"laExportedValue"})
          shown.push_back(TTestDriver::Find<TLabel>(progress, label)->Caption());
        PressProgressButton(form);
      });
    };
    Export(type, std::string("aborted.") + kind);
    ASSERT_EQ(shown.size(), 2u) << "the progress window did not wait at the abort";
    EXPECT_EQ(shown[0], u"Aborted");
    const TToolResult read = RunTool("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' " +
                                     std::string(kind) + " '" + path + "'");
    ASSERT_EQ(read.Status, 0) << read.Output;
    const auto lines = std::count(read.Output.begin(), read.Output.end(), '\n');
    EXPECT_EQ(std::to_string(lines - 1), UTF8Encode(shown[1])) << read.Output;
    EXPECT_LT(lines - 1, 12);
  }
}

// The window's frame is closed (or its button pressed) while the third row is written, and the
// question answered; or the frame is closed once the run has ended. The run waits while the
// window shows how the export ended, never on a hidden window, and the form takes input again.
// A target without a file name would be written as a hidden file (".csv") inside the folder, and
// one that names a folder cannot be written: either is refused before the run, as a save dialog
// refuses it, with a message naming it. Nothing is written and the dialog stays as it was.
TEST_F(DialogRunTest, ATargetThatNamesAFolderIsRefusedBeforeTheRun) {
  RunTool("mkdir -p '" + folder + "/sub' '" + folder + "/taken.csv'");
  const struct {
    const char* Target;
    bool ChangeExtension;
    const char* Named;  // in the message and the edit: the target with its extension
  } cases[] = {{"/", true, "/"},         {"/", false, "/"},         {"/sub/", true, "/sub/"},
               {"/new/", true, "/new/"}, {"/sub", false, "/sub"},   {"/sub/.", true, "/sub/."},
               {"/..", true, "/.."},     {"/taken", true, "/taken.csv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Target) + (c.ChangeExtension ? " with its extension" : ""));
    ResetMessageBoxScript();
    dialog->SetAutoChangeFileExt(c.ChangeExtension);
    const String target = UTF8ToString(folder + c.Target), named = UTF8ToString(folder + c.Named);
    bool progressShown = false;
    dialog->OnBeginExport = [&](TObject*) { progressShown = true; };
    WithForm([&](TQExport4DialogF* shown) {
      shown->SetExportType(aeCSV);
      shown->SetFileName(target);
      TTestDriver::Click(TTestDriver::Find<TButton>(shown, u"bStart"), 4, 4);
      EXPECT_EQ(shown->FileName(), named);
      EXPECT_TRUE(TTestDriver::Find<TButton>(shown, u"bStart")->Enabled());
    });
    EXPECT_FALSE(progressShown) << "the run began";
    ASSERT_EQ(ShownMessageBoxes().size(), 1u) << "refused without a word";
    EXPECT_NE(ShownMessageBoxes().back().Text.find(named + u" names a folder, not a file"), String::npos)
        << UTF8Encode(ShownMessageBoxes().back().Text);
    EXPECT_EQ(RunTool("find '" + folder + "' -type f").Output, "");
  }
}

// Clicks into the edit, replaces its text by typing Text and leaves it with Tab.
void TypeAndTab(TEdit* Edit, const String& Text) {
  TTestDriver::Click(Edit, 4, 4);
  TTestDriver::Key('A', {ssCtrl});
  TTestDriver::Key(VK_DELETE);
  TTestDriver::TypeText(Text);
  TTestDriver::Key(VK_TAB);
}

// The separator and quote edits take one character, or "#" and its code. Any other text, typed
// and left with Tab, is refused with a message naming it, and the edit shows its character again;
// with a text that names no character the separators of the file would all be NULs.
TEST_F(DialogRunTest, ASeparatorEditTakesOneCharacterAndRefusesAnyOtherText) {
  const struct {
    const char16_t* Edit;
    const char16_t* Sheet;
    const char* What;
    Char (TQExport4DialogF::*Held)() const;
  } edits[] = {
      {u"edDecimalSeparator", u"tshFormats", "decimal separator", &TQExport4DialogF::DecimalSpt},
      {u"edThousandSeparator", u"tshFormats", "thousand separator", &TQExport4DialogF::ThousandSpt},
      {u"edDateSeparator", u"tshFormats", "date separator", &TQExport4DialogF::DateSpt},
      {u"edTimeSeparator", u"tshFormats", "time separator", &TQExport4DialogF::TimeSpt},
      {u"edCSVComma", u"tshASCII", "comma", &TQExport4DialogF::CSVComma},
      {u"edCSVQuote", u"tshASCII", "quote", &TQExport4DialogF::CSVQuote},
  };
  WithForm([&](TQExport4DialogF* shown) {
    shown->SetExportType(aeCSV);
    for (const auto& e : edits) {
      SCOPED_TRACE(e.What);
      auto* pages = TTestDriver::Find<TPageControl>(shown, u"Pages");
      pages->SetActivePage(TTestDriver::Find<TTabSheet>(shown, e.Sheet));
      auto* edit = TTestDriver::Find<TEdit>(shown, e.Edit);
      const Char held = (shown->*e.Held)();
      const String heldText = edit->Text();
      for (const char16_t* typed : {u";;", u"ab", u"#0", u"#x", u""}) {
        const std::size_t boxes = ShownMessageBoxes().size();
        TypeAndTab(edit, typed);
        EXPECT_EQ((shown->*e.Held)(), held) << UTF8Encode(typed);
        EXPECT_EQ(edit->Text(), heldText) << UTF8Encode(typed);
        ASSERT_EQ(ShownMessageBoxes().size(), boxes + 1) << UTF8Encode(typed) << " was refused without a word";
        const std::string said = UTF8Encode(ShownMessageBoxes().back().Text);
        EXPECT_NE(said.find("The " + std::string(e.What) + " \"" + UTF8Encode(typed) + "\" is not one character"),
                  std::string::npos) << said;
      }
      TypeAndTab(edit, u"#124");
      EXPECT_EQ((shown->*e.Held)(), u'|');
      TypeAndTab(edit, u"+");
      EXPECT_EQ((shown->*e.Held)(), u'+');
      EXPECT_EQ(edit->Text(), u"+");
    }
  });
}

// ";;" typed into the comma edit, then Start: whether the edit is left with Tab first, or Return
// presses Start from the edit (which is refused and starts nothing), the text is refused with a
// message, and the file Start then writes keeps the comma, without a NUL.
TEST_F(DialogRunTest, ARefusedCommaNeverReachesTheFile) {
  for (const Word leave : {Word(VK_TAB), Word(VK_RETURN)}) {
    SCOPED_TRACE(leave == VK_TAB ? "left with Tab" : "Start pressed from the edit by Return");
    ResetMessageBoxScript();
    std::remove((folder + "/typed.csv").c_str());
    Export(aeCSV, "typed.csv", [&](TQExport4DialogF* shown) {
      TTestDriver::Find<TPageControl>(shown, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tshASCII"));
      auto* comma = TTestDriver::Find<TEdit>(shown, u"edCSVComma");
      TTestDriver::Click(comma, 4, 4);
      TTestDriver::Key('A', {ssCtrl});
      TTestDriver::TypeText(u";;");
      TTestDriver::Key(leave);
      EXPECT_FALSE(FileExists(UTF8ToString(path))) << "a run began with the comma refused";
    });
    ASSERT_FALSE(ShownMessageBoxes().empty()) << "\";;\" was taken without a word";
    EXPECT_NE(ShownMessageBoxes().front().Text.find(u"The comma \";;\" is not one character"), String::npos);
    const TToolResult bytes = RunTool("od -An -c '" + path + "' | head -3");
    EXPECT_EQ(bytes.Output.find("\\0"), std::string::npos) << bytes.Output;
    const std::string rows = Python("import sys; print(open(sys.argv[1], encoding=\"utf-8-sig\").readline())");
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "\"ID\",\"Name\",\"Amount\"");
  }
}

// Closing the window from its frame, and the Escape key, are a press of its one button: while the
// run goes on they ask whether to stop it, once it has ended they are its OK.
TEST_F(DialogRunTest, ClosingTheProgressWindowCountsAsItsButton) {
  enum TWhen { wAtTheEnd, wWhileRunning };
  enum TBy { byFrame, byButton, byEscape };
  struct Case {
    const char* Name;
    TWhen Close;
    TBy By;
    Integer Answer;
    TQExportStatus Shown;  // what the window says once the run has ended
  };
  const Case cases[] = {
      {"frame closed after the end", wAtTheEnd, byFrame, 0, estEnd},
      {"frame closed while running, Yes", wWhileRunning, byFrame, IDYES, estAbort},
      {"frame closed while running, No", wWhileRunning, byFrame, IDNO, estEnd},
      {"Cancel pressed while running, No", wWhileRunning, byButton, IDNO, estEnd},
      {"Escape after the end", wAtTheEnd, byEscape, 0, estEnd},
      {"Escape while running, Yes", wWhileRunning, byEscape, IDYES, estAbort},
      {"Escape while running, No", wWhileRunning, byEscape, IDNO, estEnd},
  };
  const auto answer = [](const Case& c, TQExport4DialogF* Form) {
    if (c.By == byFrame) return CloseFromFrame(ProgressOf(Form));
    if (c.By == byButton) return PressProgressButton(Form);
    TTestDriver::Key(VK_ESCAPE);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Integer questions = 0;
    dialog->OnStopExport = [&](TObject*, bool&) { ++questions; };
    dialog->OnExportedRecord = [&](TObject*, Integer RecNo) {
      if (RecNo == 3 && c.Close == wWhileRunning) answer(c, form);
    };
    if (c.Answer) QueueMessageBoxAnswer(c.Answer);
    // A run that waits on a window nobody sees is noted, and let go so the test goes on.
    bool waited = false, waitedOnHidden = false;
    TQExportStatus shown = estBegin;
    TPostedAction check;
    const auto letGoIfHidden = [&] {
      TfmQExport4Progress* progress = form ? ProgressOf(form) : nullptr;
      if (!progress || progress->Visible()) return false;
      waitedOnHidden = true;
      progress->SetModalResult(mrOk);
      return true;
    };
    // Once the run has ended, what the window shows while the run waits for it; then its frame's
    // close button or its own button ends the wait.
    dialog->OnEndExport = [&](TObject*) {
      press.Post([&] {
        if (letGoIfHidden()) return;
        TfmQExport4Progress* progress = form ? ProgressOf(form) : nullptr;
        if (!progress) return;
        waited = true;
        shown = progress->Status();
        if (c.Close == wAtTheEnd)
          answer(c, form);
        else if (c.Answer == IDYES)
          CloseFromFrame(progress);
        else
          PressProgressButton(form);
        check.Post([&] { letGoIfHidden(); });
      });
    };
    path = folder + "/closed.csv";
    bool usableAfter = false;
    WithForm([&](TQExport4DialogF* shownForm) {
      form = shownForm;
      shownForm->SetExportType(aeCSV);
      shownForm->SetFileName(UTF8ToString(path));
      TTestDriver::Find<TButton>(shownForm, u"bStart")->Click();
      form = nullptr;
      usableAfter = shownForm->Enabled() && ProgressOf(shownForm) == nullptr;
    });
    EXPECT_EQ(questions, c.Close == wWhileRunning ? 1 : 0);
    EXPECT_TRUE(waited) << "the run did not wait for the window's answer";
    EXPECT_FALSE(waitedOnHidden) << "the run waited on a hidden window";
    EXPECT_EQ(shown, c.Shown);
    EXPECT_TRUE(usableAfter);
  }
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

TEST_F(DialogRunTest, EachFormatStartedFromTheFormIsReadBackByItsOwnReader) {
  struct Case {
    TAllowedExport Type;
    const char* Kind;
    std::vector<std::string> Rows;  // found in this order
  };
  const Case cases[] = {
      {aeCSV, "csv", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeXLS, "xls", {"ID|Name|Amount\n", "1.0|item 1|1.5", "12.0|item 2|18.0"}},
      {aeXlsx, "xlsx", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeODS, "ods", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeDocx, "docx", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeDBF, "dbf", {"ID|NAME|AMOUNT\n", "1|item 1|1.5", "12|item 2|18"}},
      // An empty table name: the file's name in upper case.
      {aeSQL, "sql", {"table RESULTS\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeODT, "odt", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeHTML, "html", {"ID|Name|Amount\n", "1|item 1|1.5", "12|item 2|18"}},
      {aeXML, "xml", {"1|item 1|1.5", "12|item 2|18"}},
      {aePDF, "pdf", {"ID", "Name", "Amount", "item 1", "item 2"}},
      {aeTXT, "txt", {"ID", "Name", "Amount", "item 1", "item 2"}},
      {aeAccess, "access", {"table ExportTable\n", "1|item 1|1.5", "12|item 2|18"}},
  };
  dialog->SQLOptions()->SetCreateTable(true);
  for (const Case& c : cases) {
    log = TProgressLog();
    const std::string file = std::string("results.") + UTF8Encode(ExportTypeExtension(c.Type));
    Export(c.Type, file);
    const TToolResult read =
        RunTool("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' " + std::string(c.Kind) +
                " '" + path + "'");
    EXPECT_EQ(read.Status, 0) << c.Kind << "\n" << read.Output;
    EXPECT_TRUE(InOrder(read.Output, c.Rows)) << c.Kind;
    ASSERT_FALSE(log.Statuses.empty()) << c.Kind;
    EXPECT_EQ(log.Statuses.back(), estEnd) << c.Kind;
  }
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

TEST_F(DialogRunTest, AUserFormatAddedOnTheFormsFormatsPageShapesTheField) {
  Export(aeCSV, "formatted.csv", [](TQExport4DialogF* shown) {
    auto* fields = TTestDriver::Find<TComboBox>(shown, u"cbxFormatFields");
    fields->SetItemIndex(fields->Items()->IndexOf(u"Amount"));
    shown->SuggestUserFormats();
    TTestDriver::Find<TComboBox>(shown, u"cbxUserFormats")->SetText(u"0.000");
    shown->AddUserFormat();
  });
  const TToolResult read = RunTool("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' csv '" +
                                   path + "'");
  EXPECT_TRUE(InOrder(read.Output, {"ID|Name|Amount\n", "1|item 1|1.500\n", "12|item 2|18.000\n"})) << read.Output;
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

TEST_F(DialogRunTest, ACaptionTypedInTheCaptionsGridHeadsItsColumn) {
  Export(aeCSV, "captions.csv", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TStringGrid>(shown, u"sgrCaptions")->SetCells(1, 1, u"Identifier");
  });
  const TToolResult read = RunTool("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' csv '" +
                                   path + "'");
  EXPECT_TRUE(InOrder(read.Output, {"Identifier|Name|Amount\n", "1|item 1|1.50"})) << read.Output;
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// Puts a stand-in for the desktop's opener first on PATH: it notes the file it was asked to open.
class TFakeOpener {
public:
  explicit TFakeOpener(const std::string& folder) : FLog(folder + "/opened.txt"), FSavedPath(getenv("PATH")) {
    const std::string bin = folder + "/bin";
    RunTool("mkdir -p '" + bin + "' && printf '#!/bin/sh\\necho \"$1\" >> \"" + FLog + "\"\\n' > '" + bin +
            "/xdg-open' && chmod +x '" + bin + "/xdg-open'");
    setenv("PATH", (bin + ":" + FSavedPath).c_str(), 1);
  }
  ~TFakeOpener() { setenv("PATH", FSavedPath.c_str(), 1); }
  // What was opened, once the opener has run (it runs as its own process).
  std::string Opened() const {
    for (int i = 0; i < 600; ++i) {
      const TToolResult r = RunTool("cat '" + FLog + "'");
      if (r.Status == 0 && !r.Output.empty()) return r.Output;
      usleep(100000);
    }
    return std::string();
  }

private:
  std::string FLog, FSavedPath;
};

TEST_F(DialogRunTest, WithShowFileTheProgressWindowClosesByItselfAndTheFileIsOpened) {
  TFakeOpener opener(folder);
  dialog->SetShowFile(true);
  // Nobody presses the progress window's button: the run must not wait for it.
  dialog->OnEndExport = [this](TObject*) { Log(); };
  Export(aeCSV, "shown.csv");
  EXPECT_EQ(log.Statuses.back(), estEnd);
  EXPECT_EQ(opener.Opened(), path + "\n");
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// The Xlsx page's sheet name, strip type and column width reach the workbook that openpyxl reads.
TEST_F(DialogRunTest, TheXlsxPagesSettingsShapeTheWorkbook) {
  for (TColor color : {clRed, clBlue}) {
    TXlsxCellStyle* strip = dialog->XlsxOptions()->StripStylesList.Add();
    strip->UseBackground = true;
    strip->BackgroundColor = color;
  }
  Export(aeXlsx, "page.xlsx", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TEdit>(shown, u"edXlsxSheetName")->SetText(u"Measured");
    TTestDriver::Find<TRadioGroup>(shown, u"rgXlsxStripType")->SetItemIndex(ssRow);
    TTestDriver::Find<TCheckBox>(shown, u"chXlsxAutoCalcColWidth")->SetChecked(true);
  });
  const std::string text = Python(
      "import openpyxl,sys\n"
      "s=openpyxl.load_workbook(sys.argv[1]).active; print(s.title)\n"
      "for r in (2,3,4): print(s.cell(r,1).fill.fgColor.rgb[-6:])\n"
      "print(s.column_dimensions[\"B\"].customWidth)");
  EXPECT_EQ(text, "Measured\nFF0000\n0000FF\nFF0000\nTrue\n");
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// Strip styles without a strip type chosen on the page leave the rows unfilled.
TEST_F(DialogRunTest, XlsxStripStylesStayOffUntilTheirTypeIsChosen) {
  TXlsxCellStyle* strip = dialog->XlsxOptions()->StripStylesList.Add();
  strip->UseBackground = true;
  strip->BackgroundColor = clRed;
  Export(aeXlsx, "plain.xlsx");
  const std::string text = Python(
      "import openpyxl,sys\n"
      "s=openpyxl.load_workbook(sys.argv[1]).active; print(s.cell(2,1).fill.fill_type)");
  EXPECT_EQ(text, "None\n");
}

// The ODS page's sheet name and strip type reach the spreadsheet that odfpy reads: the sheet's
// name and the background of the strips over the data rows.
TEST_F(DialogRunTest, TheOdsPagesSettingsShapeTheSpreadsheet) {
  for (TColor color : {clRed, clBlue}) {
    TODSStripCellParagraphStyle* strip = dialog->ODSOptions()->StripStylesList.Add();
    strip->AllowBackground = true;
    strip->BackgroundColor = color;
  }
  Export(aeODS, "page.ods", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TEdit>(shown, u"edODSSheetName")->SetText(u"Measured");
    TTestDriver::Find<TRadioGroup>(shown, u"rgODSStripType")->SetItemIndex(sstRow);
  });
  const std::string text = Python(
      "import sys\n"
      "from odf.opendocument import load\n"
      "from odf.table import Table, TableRow, TableCell\n"
      "from odf.style import Style, TableCellProperties\n"
      "d=load(sys.argv[1]); t=d.spreadsheet.getElementsByType(Table)[0]; print(t.getAttribute(\"name\"))\n"
      "fill={}\n"
      "for s in d.automaticstyles.getElementsByType(Style)+d.styles.getElementsByType(Style):\n"
      "  for p in s.getElementsByType(TableCellProperties): fill[s.getAttribute(\"name\")]=p.getAttribute(\"backgroundcolor\")\n"
      "for r in t.getElementsByType(TableRow)[1:4]: print(fill.get(r.getElementsByType(TableCell)[0].getAttribute(\"stylename\")).lower())");
  EXPECT_EQ(text, "Measured\n#ff0000\n#0000ff\n#ff0000\n");
}

// The ODT page's table name and border width and colour reach the document that odfpy reads.
TEST_F(DialogRunTest, TheOdtPagesTableNameAndBorderShapeTheDocument) {
  Export(aeODT, "page.odt", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TEdit>(shown, u"edODTTableName")->SetText(u"Measured");
    TTestDriver::Find<TCheckBox>(shown, u"cbODTUseBorder")->SetChecked(true);
    TTestDriver::Find<TEdit>(shown, u"edODTBorderWidth")->SetText(u"25");
    shown->SetODTBorderColor(clRed);
    // The exporter takes the colour at once, before any run.
    EXPECT_EQ(TTestDriver::Find<TQExport4ODT>(shown, u"ODTExp")->ODTOptions()->Border.BorderColor, clRed);
  });
  const std::string text = Python(
      "import sys\n"
      "from odf.opendocument import load\n"
      "from odf.table import Table, TableRow, TableCell\n"
      "from odf.style import Style, TableCellProperties\n"
      "d=load(sys.argv[1]); t=d.text.getElementsByType(Table)[0]; print(t.getAttribute(\"name\"))\n"
      "border={}\n"
      "for s in d.automaticstyles.getElementsByType(Style)+d.styles.getElementsByType(Style):\n"
      "  for p in s.getElementsByType(TableCellProperties): border[s.getAttribute(\"name\")]=p.getAttribute(\"bordertop\")\n"
      "print(border.get(t.getElementsByType(TableRow)[1].getElementsByType(TableCell)[0].getAttribute(\"stylename\")))");
  // 25 typed, 10 kept; each neighbouring cell draws half of the 0.352 cm line.
  EXPECT_EQ(text, "Measured\n0.176cm solid #FF0000\n");
}

// The Docx page's border switch and style go straight into the form's exporter and reach the
// table that python-docx reads.
TEST_F(DialogRunTest, TheDocxPagesBorderShapesTheTable) {
  Export(aeDocx, "page.docx", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TCheckBox>(shown, u"chkDocxUseBorder")->SetChecked(true);
    // The list drops only from a shown page.
    TTestDriver::Find<TPageControl>(shown, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tshDocx"));
    TTestDriver::Find<TPageControl>(shown, u"pcDocxMainOptions")
        ->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tsDocxBorder"));
    TTestDriver::SelectItem(TTestDriver::Find<TComboBox>(shown, u"cbDocxBorderStyle"), dbsDouble);
  });
  const std::string text = Python(
      "import sys, docx\n"
      "from docx.oxml.ns import qn\n"
      "c=docx.Document(sys.argv[1]).tables[0].cell(1,0)._tc\n"
      "print(c.find(qn(\"w:tcPr\")).find(qn(\"w:tcBorders\")).find(qn(\"w:top\")).get(qn(\"w:val\")))");
  EXPECT_EQ(text, "double\n");
}

// A background picture named with a blank typed after it is the sheet's background all the same:
// the workbook stream, as xlrd's compound-file reader gives it, holds its BITMAP record.
TEST_F(DialogRunTest, ABackgroundNameTypedWithATrailingBlankStillNamesThePicture) {
  ASSERT_EQ(RunTool("convert -size 20x10 xc:red BMP3:" + folder + "/back.bmp").Status, 0);
  Export(aeXLS, "background.xls", [this](TQExport4DialogF* shown) {
    auto* edit = FindOn<TEdit>(shown, u"edXLSPageBackground");
    BringIntoView(edit);
    edit->SetFocus();
    TTestDriver::TypeText(UTF8ToString(folder + "/back.bmp "));
    TTestDriver::FocusNext();
  });
  const std::string text = Python(
      "import struct, sys\n"
      "from xlrd import compdoc\n"
      "stream = compdoc.CompDoc(open(sys.argv[1], \"rb\").read(), logfile=sys.stderr).get_named_stream(\"Workbook\")\n"
      "ids, at = [], 0\n"
      "while at + 4 <= len(stream):\n"
      "    rid, size = struct.unpack_from(\"<HH\", stream, at); ids.append(rid); at += 4 + size\n"
      "print(ids.count(0xE9))");
  EXPECT_EQ(text, "1\n");
}

// A hyperlink, a note and a merged range made on the Extensions tab reach the sheet: xlrd reads
// them with the formatting records, and LibreOffice keeps them when it converts the file.
TEST_F(DialogRunTest, TheExtensionsTabsObjectsReachTheSheet) {
  Export(aeXLS, "extensions.xls", Checked([](TQExport4DialogF* shown) {
    TExtensionsTab tab(shown);
    tab.AddTo(tab.page->HyperlinkNode());
    tab.Enter(u"edXLSHyperlinkCol", u"5");
    tab.Enter(u"edXLSHyperlinkRow", u"2");
    TTestDriver::Find<TEdit>(shown, u"edXLSHyperlinkTitle")->SetText(u"Home page");
    TTestDriver::Find<TEdit>(shown, u"edXLSHyperlinkTarget")->SetText(u"http://example.com/");
    tab.AddTo(tab.page->NoteNode());
    tab.Enter(u"edXLSNoteCol", u"1");
    tab.Enter(u"edXLSNoteRow", u"1");
    TTestDriver::Find<TMemo>(shown, u"mmXLSNoteLines")->SetText(u"Checked by QA");
    tab.AddTo(tab.page->MergedCellNode());
    tab.Enter(u"edXLSMergedCellsFirstCol", u"5");
    tab.Enter(u"edXLSMergedCellsFirstRow", u"4");
    tab.Enter(u"edXLSMergedCellsLastCol", u"6");
    tab.Enter(u"edXLSMergedCellsLastRow", u"5");
  }));
  const std::string text = Python(
      "import sys, xlrd\n"
      "s=xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0)\n"
      "h=s.hyperlink_map[(1,4)]; print(h.url_or_path.rstrip(\"\\0\"), s.cell_value(1,4))\n"
      "print(s.cell_note_map[(0,0)].text)\n"
      "print(s.merged_cells)");
  EXPECT_EQ(text, "http://example.com/ Home page\nChecked by QA\n[(3, 5, 4, 6)]\n");

  const std::string office = "cd " + folder + " && timeout 300 soffice -env:UserInstallation=file://" + folder +
                             "/profile --headless --convert-to xlsx --outdir " + folder + "/out extensions.xls";
  TToolResult converted = RunTool(office);
  ASSERT_EQ(converted.Status, 0) << converted.Output;
  path = folder + "/out/extensions.xlsx";
  const std::string kept = Python(
      "import sys, warnings, openpyxl\n"
      "warnings.simplefilter(\"ignore\")\n"
      "s=openpyxl.load_workbook(sys.argv[1]).active\n"
      "print(s[\"E2\"].hyperlink.target, s[\"E2\"].value)\n"
      "print(s[\"A1\"].comment.text.strip())\n"
      "print([str(r) for r in s.merged_cells.ranges])");
  EXPECT_EQ(kept, "http://example.com/ Home page\nChecked by QA\n['E4:F5']\n");
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// Answers the form's colour dialog with Colour, as a user picking it and pressing OK would, for
// the click on Button.
void PickColor(TQExport4DialogF* shown, TColor Colour, const char16_t* Button) {
  TTestDriver::Find<TColorDialog>(shown, u"ColorDialog")->SetColor(Colour);
  QueueDialogStep([](TForm* dialog) { TTestDriver::Find<TButton>(dialog, u"OKButton")->Click(); });
  TTestDriver::Find<TSpeedButton>(shown, Button)->Click();
}

void ShowTab(TQExport4DialogF* shown, const char16_t* Control, const char16_t* Tab) {
  auto* tabs = TTestDriver::Find<TPageControl>(shown, Control);
  tabs->SetActivePage(TTestDriver::Find<TTabSheet>(shown, Tab));
  tabs->OnChange(tabs);  // a page set in code fires nothing
}

void SelectListItem(TQExport4DialogF* shown, const char16_t* List, Integer Index) {
  TListItem* item = TTestDriver::Find<TListView>(shown, List)->Items()->Item(Index);
  item->SetSelected(true);
  item->SetFocused(true);
}

std::vector<String> Captions(TQExport4DialogF* shown, const char16_t* List) {
  std::vector<String> captions;
  TListItems* items = TTestDriver::Find<TListView>(shown, List)->Items();
  for (Integer i = 0; i < items->Count(); ++i) captions.push_back(items->Item(i)->Caption());
  return captions;
}

// Strip styles added on the Xlsx page, coloured with its background button, moved and removed,
// fill the workbook's rows in their list order; the captions keep their places.
TEST_F(DialogRunTest, XlsxStripStylesMadeOnThePageFillTheRowsInListOrder) {
  Export(aeXlsx, "strips.xlsx", [](TQExport4DialogF* shown) {
    ShowTab(shown, u"pcXlsxMainOptions", u"tsXlsxStripStyles");
    EXPECT_EQ(shown->XlsxSelectedOptions(), nullptr);
    EXPECT_FALSE(TTestDriver::Find<TComboBox>(shown, u"cbXlsxFont")->Enabled());
    for (TColor colour : {clRed, clLime, clBlue}) {
      TTestDriver::Find<TSpeedButton>(shown, u"btnXlsxAddSStyle")->Click();
      TTestDriver::Find<TCheckBox>(shown, u"chkXlsxUseBackground")->SetChecked(true);
      PickColor(shown, colour, u"btnXlsxBackgroundColor");
    }
    EXPECT_FALSE(TTestDriver::Find<TSpeedButton>(shown, u"btnXlsxMoveDown")->Enabled());
    SelectListItem(shown, u"lvXlsxSStyles", 0);
    EXPECT_FALSE(TTestDriver::Find<TSpeedButton>(shown, u"btnXlsxMoveUp")->Enabled());
    TTestDriver::Find<TSpeedButton>(shown, u"btnXlsxMoveDown")->Click();  // lime, red, blue
    EXPECT_EQ(shown->XlsxSelectedOptions()->BackgroundColor, clRed);
    SelectListItem(shown, u"lvXlsxSStyles", 0);
    TTestDriver::Find<TSpeedButton>(shown, u"btnXlsxRemoveSStyle")->Click();  // red, blue
    EXPECT_EQ(Captions(shown, u"lvXlsxSStyles"), (std::vector<String>{u"Strip Style 1", u"Strip Style 2"}));
    TTestDriver::Find<TRadioGroup>(shown, u"rgXlsxStripType")->SetItemIndex(ssRow);
    TTestDriver::Find<TEdit>(shown, u"edXlsxSheetName")->SetText(u"Strips");
  });
  const std::string text = Python(
      "import openpyxl,sys\n"
      "s=openpyxl.load_workbook(sys.argv[1]).active; print(s.title)\n"
      "for r in (2,3,4): print(s.cell(r,1).fill.fgColor.rgb[-6:])");
  EXPECT_EQ(text, "Strips\nFF0000\n0000FF\nFF0000\n");
}

// The Docx table border's colour and style chosen on the page, and a highlight given to the data
// style, reach the document that python-docx reads.
TEST_F(DialogRunTest, TheDocxPagesBorderColourStyleAndHighlightReachTheDocument) {
  Export(aeDocx, "styled.docx", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TPageControl>(shown, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tshDocx"));
    ShowTab(shown, u"pcDocxMainOptions", u"tsDocxBorder");
    EXPECT_EQ(shown->DocxSelectedOptions(), nullptr);
    TTestDriver::Find<TCheckBox>(shown, u"chkDocxUseBorder")->SetChecked(true);
    PickColor(shown, clRed, u"btnDocxBorderColor");
    TTestDriver::SelectItem(TTestDriver::Find<TComboBox>(shown, u"cbDocxBorderStyle"), dbsDouble);
    ShowTab(shown, u"pcDocxMainOptions", u"tsDocxOptions");
    SelectListItem(shown, u"lvDocxOptions", 2);  // Data
    TTestDriver::Find<TCheckBox>(shown, u"chkDocxHighlight")->SetChecked(true);
    TTestDriver::SelectItem(TTestDriver::Find<TComboBox>(shown, u"cbDocxHighlight"), hcYellow);
    const TDocxCellStyle* data = shown->DocxSelectedOptions();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->UseHighlight);
    EXPECT_EQ(data->HighlightColor, hcYellow);
  });
  const std::string text = Python(
      "import sys, docx\n"
      "from docx.oxml.ns import qn\n"
      "cell=docx.Document(sys.argv[1]).tables[0].cell(1,0)\n"
      "top=cell._tc.find(qn(\"w:tcPr\")).find(qn(\"w:tcBorders\")).find(qn(\"w:top\"))\n"
      "print(top.get(qn(\"w:val\")), top.get(qn(\"w:color\")))\n"
      "print(cell._tc.find(\".//\" + qn(\"w:highlight\")).get(qn(\"w:val\")))");
  EXPECT_EQ(text, "double FF0000\nyellow\n");
}

// Strip styles added on the ODS page and given a background with its colour button fill the
// rows that odfpy reads; the strips get no border tab of their own (nor its sheet, when it was
// the one shown), and a part style's border
// width typed past 10 is kept at 10.
TEST_F(DialogRunTest, OdsStripStylesMadeOnThePageFillTheRows) {
  Export(aeODS, "strips.ods", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TPageControl>(shown, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tshODS"));
    TTestDriver::Find<TCheckBox>(shown, u"cbODSUseBorder")->SetChecked(true);
    TTestDriver::Find<TEdit>(shown, u"edODSBorderWidth")->SetText(u"25");
    EXPECT_EQ(shown->SelectedODSStyle()->Border().BorderWidth(), 10);
    ShowTab(shown, u"pcODSDataFormat", u"tsODSBorder");
    ShowTab(shown, u"pcODSMainOptions", u"tsODSStripStyles");
    // The border sheet goes with its tab, even when it was the one shown.
    EXPECT_FALSE(TTestDriver::Find<TTabSheet>(shown, u"tsODSBorder")->TabVisible());
    EXPECT_FALSE(TTestDriver::Find<TTabSheet>(shown, u"tsODSBorder")->Visible());
    EXPECT_EQ(TTestDriver::Find<TPageControl>(shown, u"pcODSDataFormat")->ActivePage()->Name(), u"tsODSFont");
    EXPECT_FALSE(TTestDriver::Find<TComboBox>(shown, u"cbODSFont")->Enabled());
    for (TColor colour : {clRed, clLime, clBlue}) {
      TTestDriver::Find<TSpeedButton>(shown, u"bODSAddSStyle")->Click();
      PickColor(shown, colour, u"bODSBackgroundColor");
    }
    SelectListItem(shown, u"lvODSSStyles", 1);
    TTestDriver::Find<TSpeedButton>(shown, u"bODSRemoveSStyle")->Click();
    EXPECT_EQ(Captions(shown, u"lvODSSStyles"), (std::vector<String>{u"Strip_Style_1", u"Strip_Style_2"}));
    EXPECT_EQ(TTestDriver::Find<TListView>(shown, u"lvODSSStyles")->ItemFocused()->Index(), 1);
    TTestDriver::Find<TRadioGroup>(shown, u"rgODSStripType")->SetItemIndex(sstRow);
  });
  const std::string text = Python(
      "import sys\n"
      "from odf.opendocument import load\n"
      "from odf.table import Table, TableRow, TableCell\n"
      "from odf.style import Style, TableCellProperties\n"
      "d=load(sys.argv[1]); t=d.spreadsheet.getElementsByType(Table)[0]\n"
      "fill={}\n"
      "for s in d.automaticstyles.getElementsByType(Style)+d.styles.getElementsByType(Style):\n"
      "  for p in s.getElementsByType(TableCellProperties): fill[s.getAttribute(\"name\")]=p.getAttribute(\"backgroundcolor\")\n"
      "for r in t.getElementsByType(TableRow)[1:4]: print(fill.get(r.getElementsByType(TableCell)[0].getAttribute(\"stylename\")).lower())");
  EXPECT_EQ(text, "#ff0000\n#0000ff\n#ff0000\n");
}

// The ODT data style made bold and given a background on the page's cell sheet reaches the
// document that odfpy reads; the header shows the text sheet, which has no vertical buttons, and
// the editor has no tabs to reach the sheet the selection does not use.
TEST_F(DialogRunTest, AnOdtDataStyleEditedOnThePageReachesTheDocument) {
  Export(aeODT, "styled.odt", [](TQExport4DialogF* shown) {
    TTestDriver::Find<TPageControl>(shown, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(shown, u"tshODT"));
    EXPECT_NE(shown->SelectedODTParagraphStyle(), nullptr);  // Header
    EXPECT_EQ(TTestDriver::Find<TPageControl>(shown, u"pcODTDataFormat")->ActivePage()->Name(), u"tsODTTextSheet");
    // The page picks the sheet: no tab lets the user open the other one.
    EXPECT_EQ(TTestDriver::Find<TPageControl>(shown, u"pcODTDataFormat")->TabCount(), 0);
    SelectListItem(shown, u"lvODTOptions", 2);  // Data
    EXPECT_EQ(TTestDriver::Find<TPageControl>(shown, u"pcODTDataFormat")->ActivePage()->Name(), u"tsODTCellSheet");
    TTestDriver::Find<TCheckBox>(shown, u"cbODTCellBackground")->SetChecked(true);
    PickColor(shown, clYellow, u"bODTCellBackground");
    TTestDriver::Find<TSpeedButton>(shown, u"bODTCellBold")->Click();
    ShowTab(shown, u"pcODTMainOptions", u"tsODTBorder");
    EXPECT_FALSE(TTestDriver::Find<TComboBox>(shown, u"cbODTCellFont")->Enabled());
  });
  const std::string text = Python(
      "import sys\n"
      "from odf.opendocument import load\n"
      "from odf.table import Table, TableRow, TableCell\n"
      "from odf.text import P\n"
      "from odf.style import Style, TableCellProperties, TextProperties\n"
      "d=load(sys.argv[1]); t=d.text.getElementsByType(Table)[0]\n"
      "styles={s.getAttribute(\"name\"): s for s in d.automaticstyles.getElementsByType(Style)+d.styles.getElementsByType(Style)}\n"
      "cell=t.getElementsByType(TableRow)[1].getElementsByType(TableCell)[0]\n"
      "print(styles[cell.getAttribute(\"stylename\")].getElementsByType(TableCellProperties)[0].getAttribute(\"backgroundcolor\").lower())\n"
      "p=cell.getElementsByType(P)[0]\n"
      "print(styles[p.getAttribute(\"stylename\")].getElementsByType(TextProperties)[0].getAttribute(\"fontweight\"))");
  EXPECT_EQ(text, "#ffff00\nbold\n");
}

}  // namespace
}  // namespace QExport4Test
