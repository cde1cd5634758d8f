#pragma once
// The ways the program writes a file the user names, for tests that run each case through all
// of them: a CSV export, a DBF export with its memo file, an XLSX export, the workbook model's
// Save and the export options file. Each writes N rows, and an independent reader tells how
// many rows a file holds, so a test sees which version of a file it has.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSWorkbookModel.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4OptionsFileFrame.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/FileNameText.h"
#include "platform/system/NumberText.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"
#include "tests/platform/TempFolder.h"

namespace QExport4Test {

// A test's path as the writers take it: its bytes, whatever they are.
inline String AsTarget(const std::filesystem::path& Path) { return FileNameToString(Path.native()); }

struct TUserFileWriter {
  std::string Name;
  std::string Extension;
  // Writes Rows rows to Target; raises what the writer raises.
  std::function<void(const String& Target, Integer Rows)> Write;
  std::string ReaderKind;  // for user_files_readback.py
};

// Rows 1..Rows: an ID, a name and a memo note ("note <ID>") that a DBF keeps in its memo file.
inline void FillNumberedNotes(TMemoryDataSet& Table, Integer Rows) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddFieldDef(u"Name", ftWideString, 20);
  Table.AddFieldDef(u"Note", ftMemo);
  for (Integer i = 1; i <= Rows; ++i)
    Table.AddRow({Variant(i), Variant(u"gauge " + IntToStr(i)), Variant(u"note " + IntToStr(i))});
  Table.Open();
}

template <class TExporter>
void ExportRows(TExporter& Exporter, const String& Target, Integer Rows) {
  TMemoryDataSet table(nullptr);
  FillNumberedNotes(table, Rows);
  Exporter.SetDataSet(&table);
  Exporter.SetFileName(Target);
  Exporter.Execute();
}

// A workbook of Rows rows for the model to load, made once (by any user) and kept for the run.
inline String ModelSource(Integer Rows) {
  static TTempFolder sources("model-sources");
  chmod(sources.Path().c_str(), 01777);
  const std::string name = std::to_string(Rows) + ".xls";
  if (!std::filesystem::exists(sources.Path() / name)) {
    TQExport4XLS xls(nullptr);
    ExportRows(xls, sources.Name(name), Rows);
  }
  return sources.Name(name);
}

inline std::vector<TUserFileWriter> UserFileWriters() {
  return {
      {"CSV", ".csv",
       [](const String& Target, Integer Rows) {
         TQExport4ASCII csv(nullptr);
         csv.SetExportType(etCSV);
         ExportRows(csv, Target, Rows);
       },
       "csv"},
      {"DBF", ".dbf",
       [](const String& Target, Integer Rows) {
         TQExport4DBF dbf(nullptr);
         ExportRows(dbf, Target, Rows);
       },
       "dbf"},
      {"XLSX", ".xlsx",
       [](const String& Target, Integer Rows) {
         TQExport4Xlsx xlsx(nullptr);
         ExportRows(xlsx, Target, Rows);
       },
       "xlsx"},
      {"the model's Save", ".xls",
       [](const String& Target, Integer Rows) {
         // A workbook of Rows rows, loaded from elsewhere and saved under the target's name.
         QExport4::TxlsFile model;
         model.SetFileName(ModelSource(Rows));
         model.Load();
         model.SetFileName(Target);
         model.Save();
       },
       "xls"},
      {"the options file", ".cfg",
       [](const String& Target, Integer Rows) {
         SaveExportOptionsFile(Target, [Rows](TQIniFile* Ini) {
           for (Integer i = 1; i <= Rows; ++i) Ini->WriteInteger(u"TEST", u"Row" + IntToStr(i), i);
         });
       },
       "ini"},
  };
}

// Writes as Writer.Write does; "" when it went through, else the message of its exception.
inline std::string Written(const TUserFileWriter& Writer, const std::filesystem::path& Target, Integer Rows) {
  try {
    Writer.Write(AsTarget(Target), Rows);
    return std::string();
  } catch (const Exception& e) {
    return UTF8Encode(e.Message());
  }
}

// The names in Folder, as their bytes.
inline std::set<std::string> FolderNames(const std::filesystem::path& Folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.insert(entry.path().filename().native());
  return names;
}

// The rows the file at Path holds, read by an independent reader; -1 when it cannot be read.
inline Integer RowsReadBack(const TUserFileWriter& Writer, const std::string& Path) {
  const TToolResult read = RunTool("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/replacement/user_files_readback.py " +
                                   Writer.ReaderKind + " '" + Path + "'");
  return read.Status == 0 ? std::stoi(read.Output) : -1;
}


}  // namespace QExport4Test
