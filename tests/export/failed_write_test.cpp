// An export that is refused or fails (a full disk) leaves the file that was there as it was, byte
// for byte, and no new file beside it, in every file format; its message names the file. The
// workbook model's save over the workbook it loaded keeps that workbook whole on a full disk.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSWorkbookModel.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4LaTeX.h"
#include "export/core/QExport4PDF.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/NumberText.h"
#include "tests/export/FileSizeLimit.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/FormatFixture.h"
#include "tests/export/core/ToolRun.h"

using namespace QExport4Test;

namespace {

using TFolderBytes = std::map<std::string, std::string>;

TFolderBytes FolderBytes(const std::string& Folder) {
  TFolderBytes files;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// Rows with a memo column, so that a DBF has its memo file too, and notes that do not pack small
// in a zip. With Chinese, the third row's note is one the DBF's Western code page refuses.
void FillNotes(TMemoryDataSet& Table, Integer Rows, bool Chinese = false) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddFieldDef(u"Name", ftWideString, 20);
  Table.AddFieldDef(u"Note", ftMemo);
  unsigned seed = 1;
  for (Integer i = 1; i <= Rows; ++i) {
    String note;
    for (int k = 0; k < 300; ++k) note += Char(u'a' + (seed = seed * 1103515245 + 12345) % 26);
    Table.AddRow({Variant(i), Variant(u"gauge " + IntToStr(i)), Variant(Chinese && i == 3 ? String(u"拉力测试") : note)});
  }
  Table.Open();
}

struct TFormat {
  const char* File;
  std::function<std::unique_ptr<TQExport4Text>()> Make;
};

template <class T>
TFormat Format(const char* File) {
  return {File, [] { return std::make_unique<T>(nullptr); }};
}

enum TFailure { fRefusedEmptySource, fRefusedValue, fFullDisk };
const char* const kFailureNames[] = {"refused: empty source", "refused: a value", "full disk"};

}  // namespace

TEST(FailedWrite, EveryFormatLeavesTheEarlierFileAndNoNewOneAndNamesTheFile) {
  TUserCodePages western("en_US");
  TTestFolder folder;
  TMemoryDataSet rows(nullptr), empty(nullptr), chinese(nullptr);
  FillNotes(rows, 60);
  FillNotes(empty, 0);
  FillNotes(chinese, 5, true);
  const TFormat formats[] = {Format<TQExport4ASCII>("t.txt"), Format<TQExport4DBF>("t.dbf"),
                             Format<TQExport4XML>("t.xml"),   Format<TQExport4SQL>("t.sql"),
                             Format<TQExport4RTF>("t.rtf"),   Format<TQExport4HTML>("t.html"),
                             Format<TQExport4LaTeX>("t.tex"), Format<TQExport4PDF>("t.pdf"),
                             Format<TQExport4XLS>("t.xls"),   Format<TQExport4Xlsx>("t.xlsx"),
                             Format<TQExport4ODS>("t.ods"),   Format<TQExport4ODT>("t.odt"),
                             Format<TQExport4Docx>("t.docx")};
  for (const TFormat& format : formats) {
    for (TFailure failure : {fRefusedEmptySource, fRefusedValue, fFullDisk}) {
      // Only the DBF's code page refuses a value of these rows.
      if (failure == fRefusedValue && std::string(format.File) != "t.dbf") continue;
      for (bool earlier : {true, false}) {
        SCOPED_TRACE(std::string(format.File) + ", " + kFailureNames[failure] + (earlier ? ", earlier file" : ", none"));
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        const std::string target = folder / format.File;
        std::unique_ptr<TQExport4Text> exporter = format.Make();
        exporter->SetFileName(UTF8ToString(target));
        // The earlier file: two rows, and smaller than the sixty rows that fill the disk.
        exporter->SetDataSet(&rows);
        exporter->SetExportRecCount(2);
        exporter->Execute();
        exporter->SetExportRecCount(0);
        std::uintmax_t earlierSize = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
          earlierSize = std::max(earlierSize, std::filesystem::file_size(entry.path()));
        if (!earlier) std::filesystem::remove_all(folder.Path()), std::filesystem::create_directories(folder.Path());
        const TFolderBytes before = FolderBytes(folder.Path());
        if (failure == fRefusedEmptySource) exporter->SetDataSet(&empty), exporter->SetExportEmpty(false);
        if (failure == fRefusedValue) exporter->SetDataSet(&chinese);
        try {
          if (failure == fFullDisk) {
            TFileSizeLimit full(earlierSize);
            exporter->Execute();
          } else {
            exporter->Execute();
          }
          ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
          EXPECT_NE(e.Message().find(UTF8ToString(target)), String::npos) << e.what();
        }
        const TFolderBytes after = FolderBytes(folder.Path());
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;
      }
    }
  }
}

// Saved over the workbook it loaded, on a disk that fills, the model keeps that workbook as it
// was (xlrd still reads it) and says which file it could not save.
TEST(FailedWrite, AWorkbookSavedOverItsSourceOnAFullDiskStaysWhole) {
  TTestFolder folder;
  const std::string path = folder / "source.xls";
  TMemoryDataSet rows(nullptr);
  FillNotes(rows, 60);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&rows);
  xls.SetFileName(UTF8ToString(path));
  xls.Execute();
  const TFolderBytes before = FolderBytes(folder.Path());

  TxlsFile model;
  model.SetFileName(UTF8ToString(path));
  model.Load();
  model.Workbook().WorkSheets().Items(0)->GetCells(1, 0)->SetAsFloat(20.5);
  try {
    TFileSizeLimit full(before.at("source.xls").size() / 2);
    model.Save();
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_NE(e.Message().find(UTF8ToString(path)), String::npos) << e.what();
  }
  EXPECT_EQ(FolderBytes(folder.Path()), before);
  const TToolResult read = RunTool("/usr/bin/python3 -c 'import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                                   "print(s.nrows, s.cell_value(1, 0))' " + path);
  EXPECT_EQ(read.Output, "61 1.0\n");

  model.Save();
  EXPECT_EQ(RunTool("/usr/bin/python3 -c 'import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(1, 0))' " + path).Output,
            "20.5\n");
}
