#pragma once
// What the spreadsheet read-back tests share: the hostile fixture in a scratch folder with its
// values as JSON, formats whose shown dates the readers' texts can be compared with, and
// tests/export/office_readback.py, which compares every cell a reader finds with the JSON.

#include "export/HostileFixture.h"
#include "export/core/QExport4Formats.h"
#include "package/PackageFixture.h"

namespace QExport4Test {

inline String U(const fs::path& p) { return UTF8ToString(p.string()); }

// The name the tests give their sheets, and the one every spreadsheet program accepts for it.
inline const String kHostileSheetName = u"Results: run 1/2 [final] of the week?*\\";
inline const char* const kValidSheetName = "Results_ run 1_2 _final_ of the";
// OpenDocument has no length limit: the whole name, with what LibreOffice refuses replaced.
inline const char* const kValidOpenDocumentSheetName = "Results_ run 1_2 _final_ of the week___";

class OfficeReadBack : public ::testing::Test {
protected:
  OfficeReadBack() : table(nullptr) {
    FillHostile(table);
    table.Open();
    WriteHostileExpectation((dir / "expected.json").string());
  }

  template <class T>
  fs::path Export(T& Exporter, const std::string& Name) {
    Exporter.SetDataSet(&table);
    Exporter.Formats()->SetDateTimeFormat(u"yyyy-mm-dd hh:nn:ss");
    Exporter.Formats()->SetIntegerFormat(u"0");
    Exporter.SetFileName(U(dir / Name));
    Exporter.Execute();
    return dir / Name;
  }

  // "ok\n", or what the reader found different. Cut: the longest text a cell of the file holds
  // (0 for no limit); Sheet: the sheet name the file must carry, when given.
  std::string ReadBackWith(const std::string& Reader, const fs::path& File, int Cut, const char* Sheet) {
    return RunCommand("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/office_readback.py " +
                      Quote(dir / "expected.json") + " " + std::to_string(Cut) + " " + Reader + " " + Quote(File) +
                      (Sheet ? std::string(" '") + Sheet + "'" : std::string()));
  }

  // The files as LibreOffice (one run for all) and gnumeric read them, compared through CSV.
  void ExpectSpreadsheetProgramsReadBack(const std::vector<std::pair<fs::path, int>>& Files) {
    TScratchDir office, gnumeric;
    std::vector<fs::path> files;
    for (const auto& f : Files) files.push_back(f.first);
    const std::string log = ConvertWithOffice(files, kOfficeCsv, office.Path);
    for (const auto& [file, cut] : Files) {
      const std::string csv = file.stem().string() + ".csv";
      // LibreOffice drops the line-break and tab elements inside an ODS cell's paragraph.
      const std::string officeReader = file.extension() == ".ods" ? "csv-flat" : "csv";
      EXPECT_EQ(ReadBackWith(officeReader, office / csv, cut, nullptr), "ok\n")
          << "LibreOffice, " << file << "\n" << log;
      const std::string converted =
          RunCommand("ssconvert --export-type=Gnumeric_stf:stf_csv " + Quote(file) + " " + Quote(gnumeric / csv));
      EXPECT_EQ(ReadBackWith("csv", gnumeric / csv, cut, nullptr), "ok\n") << "gnumeric, " << file << "\n" << converted;
    }
  }

  TScratchDir dir;
  TMemoryDataSet table;
};

// A text whose surrogate pair straddles the cell limit, one whose pair straddles the first
// record of an XLS workbook's shared strings, and what a reader must find for them (Python).
inline void FillCutTexts(TMemoryDataSet& Texts) {
  const String emoji = u"😀";
  Texts.AddFieldDef(u"Text", ftWideMemo);
  Texts.AddRow({Variant(String(32766, u'x') + emoji + u"tail")});
  Texts.AddRow({Variant(String(4109, u'x') + emoji + String(5000, u'y'))});
  Texts.Open();
}
inline const char* const kCutTextsRead =
    "assert t[0] == 'x' * 32766, (len(t[0]), t[0][-3:])\n"
    "assert t[1] == 'x' * 4109 + '\\U0001F600' + 'y' * 5000, t[1][4105:4115]\n"
    "print('ok')\n";

}  // namespace QExport4Test
