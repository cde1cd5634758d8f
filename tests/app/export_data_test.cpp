// "export data" on a stored test: the main window's export dialog writes the selected test's
// samples in each format, which an independent reader reads back with the program's number
// formats, the test's batch as the header line and its name as the XLS sheet title.

#include "tests/app/AppFixture.h"

#include <algorithm>
#include <sstream>

#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4Progress.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/data/AdoDataSet.h"
#include "tests/export/core/ToolRun.h"
#include "tests/platform/data/ado_test_support.h"

namespace apptest {
namespace {

using namespace QExport4;
using QExport4Test::RunTool;

constexpr int kSamples = 1500;

// The sample texts as the recorder stores them, worked out from the sample number i the same way
// in SQL (to store them) and here (to expect them): times in tenths of a second, readings in
// quarters with two decimals.
const char* const kTimeSql = "((i - 1) / 10) || '.' || ((i - 1) % 10)";
const char* const kReadingSql = "printf('%.2f', ((i % 400) - 200) * 0.25)";
std::string TimeText(int i) { return std::to_string((i - 1) / 10) + "." + std::to_string((i - 1) % 10); }
std::string ReadingText(int i) {
  char text[32];
  snprintf(text, sizeof text, "%.2f", ((i % 400) - 200) * 0.25);
  return text;
}
// The program's integer format "#,###,##0".
std::string GroupedText(int i) {
  char text[32];
  if (i >= 1000)
    snprintf(text, sizeof text, "%d,%03d", i / 1000, i % 1000);
  else
    snprintf(text, sizeof text, "%d", i);
  return text;
}

// The lines of one file's section in the reader's output ("== KIND" up to the next one).
std::vector<std::string> Section(const std::string& Output, const std::string& Kind) {
  std::vector<std::string> lines;
  std::istringstream in(Output);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0) {
      inside = line == "== " + Kind;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// Each expected line appears as a whole line, in order (pages may put other lines between).
::testing::AssertionResult HasLinesInOrder(const std::vector<std::string>& Lines, const std::vector<std::string>& Expected) {
  std::size_t at = 0;
  for (const std::string& want : Expected) {
    while (at < Lines.size() && Lines[at] != want) ++at;
    if (at == Lines.size()) {
      std::string shown;
      for (std::size_t i = 0; i < Lines.size() && i < 40; ++i) shown += Lines[i] + "\n";
      return ::testing::AssertionFailure() << "line \"" << want << "\" missing or out of order; the file begins:\n" << shown;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

class ExportData : public ProgramTest {
protected:
  void StoreTest(int Sid, const std::string& Name, const std::string& Batch) const {
    const std::string n = std::to_string(kSamples), sid = std::to_string(Sid);
    Sqlite3((Folder.Path() / "db.mdb").string(),
            "INSERT INTO 测试列表 (SID, 测试名称, 测试批次, 测试时间, 单位, 上限, 下限, 描述) VALUES (" + sid + ", '" + Name +
                "', '" + Batch + "', '12/13/2026 9:00:00 AM', 'N', 100, 10, 'd');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                ") INSERT INTO 测试数据 SELECT '" + sid + "', " + kTimeSql + ", i, " + kReadingSql + " FROM n;");
  }
  TQExport4Dialog* Dialog() const { return Main().Part<TQExport4Dialog>(u"QExport4Dialog1"); }

  // "export data" clicked; on the dialog, as a user does it, the type is picked, "open file after
  // export" cleared, the file's name typed and Start pressed; the progress window's button closes
  // it once the file is written, and Close closes the dialog. No message box may come up: one
  // that refused the export is named, rather than left for the read-back to puzzle over.
  void Export(TAllowedExport Type, const std::string& Path) {
    ResetMessageBoxScript();
    Dialog()->OnEndExport = [](TObject*) {
      TTestDriver::Schedule([] {
        auto* progress = dynamic_cast<TfmQExport4Progress*>(Screen->ActiveForm());
        ASSERT_NE(progress, nullptr) << "no progress window";
        ClickMiddle(TTestDriver::Find<TButton>(progress, u"bButton"));
      });
    };
    ClickIntoModal(u"导出数据按钮", [=] {
      auto* form = dynamic_cast<TQExport4DialogF*>(Screen->ActiveForm());
      ASSERT_NE(form, nullptr) << "the export dialog is not showing";
      PickType(form, Type);
      auto* showFile = TTestDriver::Find<TCheckBox>(form, u"chShowFile");
      if (showFile->Checked()) ClickMiddle(showFile);
      auto* name = TTestDriver::Find<TEdit>(form, u"edFileName");
      ClickMiddle(name);
      TTestDriver::Key(VK_HOME);
      TTestDriver::Key(VK_END, {ssShift});
      TTestDriver::TypeText(UTF8ToString(Path));
      EXPECT_EQ(UTF8Encode(name->Text()), Path);
      ClickMiddle(TTestDriver::Find<TButton>(form, u"bStart"));
      if (form->ModalResult() == mrNone) ClickMiddle(TTestDriver::Find<TButton>(form, u"bCancel"));
    });
    for (const TShownMessageBox& box : ShownMessageBoxes())
      ADD_FAILURE() << "a message box came up: " << UTF8Encode(box.Text);
  }
  static void ClickMiddle(TControl* Control) {
    ASSERT_NE(Control, nullptr);
    TTestDriver::Click(Control, Control->Width() / 2, Control->Height() / 2);
  }
  // Clicks the type's button in the "Export to" group.
  static void PickType(TQExport4DialogF* Form, TAllowedExport Type) {
    auto* group = TTestDriver::Find<TRadioGroup>(Form, u"rgExportType");
    for (Integer i = 0; i < group->Items()->Count(); ++i)
      if (reinterpret_cast<std::intptr_t>(group->Items()->Objects(i)) == Type) {
        ClickMiddle(group->Buttons(i));
        ASSERT_EQ(Form->ExportType(), Type);
        return;
      }
    FAIL() << "the dialog offers no button for the type " << Type;
  }
  std::string File(const std::string& Name) const { return (Folder.Path() / Name).string(); }
  // One interpreter start for all the files: KIND FILE pairs.
  static std::string ReadBack(const std::vector<std::pair<std::string, std::string>>& Files) {
    std::string command = "/usr/bin/python3 '" FG_SOURCE_DIR "/tests/app/export_readback.py'";
    for (const auto& [kind, file] : Files) command += " " + kind + " '" + file + "'";
    const QExport4Test::TToolResult r = RunTool(command);
    EXPECT_EQ(r.Status, 0) << r.Output.substr(0, 4000);
    return r.Output;
  }
};

// PID is an integer field: the formats that show text carry "1,000"; the spreadsheets keep the
// number and show it with the program's format.
TEST_F(ExportData, EveryFormatReadsBackEverySampleWithTheHeaderLineAndTheSheetTitle) {
  StoreTest(3, "other", "other");
  StoreTest(7, "拉力测试", "批次甲-7");
  CreateProgram();
  ASSERT_TRUE(Main().Part<TADOTable>(u"测试表")->Locate(u"SID", Variant(7), {}));

  struct Case {
    TAllowedExport Type;
    std::string Kind, File;
    bool GroupedPID;    // the PID as text with its thousands separator
    bool HasHeader;     // the header line is part of what the reader sees
    bool Captions;      // the field names head the rows
  };
  const std::vector<Case> cases = {
      {aeCSV, "csv", "samples.csv", true, true, true},      {aeXLS, "xls", "samples.xls", false, true, true},
      {aeXlsx, "xlsx", "samples.xlsx", false, true, true},  {aeODS, "ods", "samples.ods", true, true, true},
      {aeDocx, "docx", "samples.docx", true, true, true},   {aePDF, "pdf", "samples.pdf", true, true, true},
      {aeAccess, "access", "samples.mdb", false, false, false}};
  std::vector<std::pair<std::string, std::string>> files;
  for (const Case& c : cases) {
    Export(c.Type, File(c.File));
    files.emplace_back(c.Kind, File(c.File));
  }
  const std::string output = ReadBack(files);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    std::vector<std::string> expected;
    if (c.Kind == "xls") expected.push_back("sheet 拉力测试");
    // The dialog's Access page starts with its own table name, whatever the component holds.
    if (c.Kind == "access") expected.push_back("table ExportTable");
    if (c.HasHeader) expected.push_back("批次甲-7");
    if (c.Captions) expected.push_back("PID|测试时间|测试数据");
    for (int i = 1; i <= kSamples; ++i) {
      const std::string pid = c.GroupedPID ? GroupedText(i) : std::to_string(i);
      expected.push_back(pid + "|" + TimeText(i) + "|" + ReadingText(i));
    }
    const std::vector<std::string> lines = Section(output, c.Kind);
    EXPECT_TRUE(HasLinesInOrder(lines, expected));
    // Only the selected test's samples: the other test's are the same numbers.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected.back()), 1);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "other") == lines.end());
    if (c.Kind == "xls" || c.Kind == "xlsx") {
      EXPECT_TRUE(HasLinesInOrder(lines, {"format #,###,##0"}));
    }
  }
  // The PDF's rows read across its pages as a person reads them: each sample's PID, time and
  // reading on one line, on few pages.
  std::istringstream layout(RunTool("pdftotext -layout '" + File("samples.pdf") + "' -").Output);
  std::vector<std::string> rows;
  for (std::string line; std::getline(layout, line);) {
    std::istringstream words(line);
    std::string row;
    for (std::string word; words >> word;) row += (row.empty() ? "" : " ") + word;
    rows.push_back(row);
  }
  std::vector<std::string> samples{"PID 测试时间 测试数据"};
  for (int i = 1; i <= kSamples; ++i) samples.push_back(GroupedText(i) + " " + TimeText(i) + " " + ReadingText(i));
  EXPECT_TRUE(HasLinesInOrder(rows, samples));
  const std::string info = RunTool("pdfinfo '" + File("samples.pdf") + "'").Output;
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_LE(std::atoi(info.c_str() + pages + 6), kSamples / 30) << info;  // some 36 rows a page

  // The grouped PID holds the comma that separates the cells: it is quoted, so every row keeps
  // its three columns.
  const std::string csv = QExport4Test::ReadFile(File("samples.csv"));
  EXPECT_NE(csv.find("\n\"1,000\",\"99.9\","), std::string::npos) << csv.substr(0, 200);
}

// The header is one line even when the batch is empty; an empty name gives the sheet title
// "Sheet1".
TEST_F(ExportData, AnEmptyBatchGivesOneEmptyHeaderLineAndAnEmptyNameTheSheetSheet1) {
  StoreTest(2, "", "");
  CreateProgram();
  Export(aeCSV, File("empty.csv"));
  Export(aeXLS, File("empty.xls"));
  const std::string output = ReadBack({{"csv", File("empty.csv")}, {"xls", File("empty.xls")}});
  const std::vector<std::string> csv = Section(output, "csv");
  ASSERT_GE(csv.size(), 3u);
  EXPECT_EQ(csv[0], "");
  EXPECT_EQ(csv[1], "PID|测试时间|测试数据");
  EXPECT_EQ(csv[2], "1|0.0|" + ReadingText(1));
  const std::vector<std::string> xls = Section(output, "xls");
  ASSERT_FALSE(xls.empty());
  EXPECT_EQ(xls[0], "sheet Sheet1");
  EXPECT_TRUE(HasLinesInOrder(xls, {"PID|测试时间|测试数据", "1|0.0|" + ReadingText(1)}));
}

}  // namespace
}  // namespace apptest
