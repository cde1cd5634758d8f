#pragma once
// The hostile fixture exported once per test program into a folder of its own, in the formats a
// test program names, and read back by the independent reader of each format
// (hostile_readback.py). LibreOffice converts the files it reads in as few runs as their import
// options allow.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "export/core/ADO_QExport4Database.h"
#include "export/core/QExport4Text.h"
#include "tests/export/HostileFixture.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace QExport4Test {

inline constexpr char16_t kHostileTextColumns[] = u"ID,Int32,Big,Amount,Stamp,Note,Memo";

// Writes one file of the fixture.
using THostileExport = std::function<void(TMemoryDataSet&, const std::string&)>;

// The program's number formats; date-times to the millisecond, as the fixture's expectation
// writes them; floats in the general format.
inline void UseReadableFormats(TQExportFormats* formats) {
  UseProgramFormats(formats);
  formats->SetFloatFormat(u"");
  formats->SetDateTimeFormat(u"yyyy-mm-dd hh:nn:ss.zzz");
}

// An export of the fields (a comma list) by a TExporter set up by Setup.
template <class TExporter>
THostileExport HostileExport(const char16_t* fields, std::function<void(TExporter&)> setup = nullptr) {
  return [fields, setup](TMemoryDataSet& table, const std::string& file) {
    TExporter exporter(nullptr);
    exporter.SetDataSet(&table);
    UseReadableFormats(exporter.Formats());
    exporter.ExportedFields()->SetCommaText(fields);
    if (setup) setup(exporter);
    if constexpr (std::is_base_of_v<QExport4::TQExport4Database, TExporter>)
      exporter.SetDatabaseName(UTF8ToString(file));
    else
      exporter.SetFileName(UTF8ToString(file));
    exporter.Execute();
  };
}

// Files LibreOffice converts in one run: a target such as "html" or "csv:...", the filter and
// options to read them with ("" for the filter LibreOffice picks), and the file names.
struct TLibreOfficeRun {
  std::string Target, InFilter;
  std::vector<std::string> Files;
};

// UTF-8 CSV of every cell as it is, with its own line breaks.
inline constexpr char kLibreOfficeCsv[] = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false";

class THostileFiles {
public:
  // Writes every file (name -> export) and converts those LibreOffice reads into lo/.
  THostileFiles(const std::map<std::string, THostileExport>& exports, const std::vector<TLibreOfficeRun>& libreOffice) {
    FDir = testing::TempDir() + "hostile_readback_" + std::to_string(getpid());
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directories(FDir + "/lo");
    WriteHostileExpectation(FDir + "/expected.json");
    TMemoryDataSet table(nullptr);
    FillHostile(table);
    table.Open();
    for (const auto& [name, run] : exports) {
      try {
        run(table, File(name));
      } catch (const Exception& e) {
        FErrors[name] = UTF8Encode(e.Message());
      }
    }
    if (!ProgramInstalled("soffice")) return;
    // Under a UTF-8 locale, the charset LibreOffice reads SYLK in.
    for (const TLibreOfficeRun& run : libreOffice) {
      std::string files;
      for (const std::string& name : run.Files) files += " " + File(name);
      RunTool("LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + FDir + "/profile --headless" +
              (run.InFilter.empty() ? "" : " '--infilter=" + run.InFilter + "'") + " --convert-to '" + run.Target +
              "' --outdir " + FDir + "/lo" + files);
    }
  }
  ~THostileFiles() { std::filesystem::remove_all(FDir); }
  THostileFiles(const THostileFiles&) = delete;
  THostileFiles& operator=(const THostileFiles&) = delete;

  std::string File(const std::string& name) const { return FDir + "/" + name; }
  // LibreOffice's conversion of a file, by its extension (".csv", ".html").
  std::string LibreOffice(const std::string& name, const std::string& extension) const {
    return FDir + "/lo/" + std::filesystem::path(name).stem().string() + extension;
  }
  // "ok\n", or the cells of the columns (a comma list) that differ from the fixture's values.
  std::string Check(const std::string& kind, const std::string& file, const std::string& columns) const {
    const std::string name = std::filesystem::path(file).filename();
    if (auto error = FErrors.find(name); error != FErrors.end()) return "export failed: " + error->second;
    return RunTool("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/hostile_readback.py " + kind + " " + file + " " +
                   FDir + "/expected.json " + columns)
        .Output;
  }

private:
  std::string FDir;
  std::map<std::string, std::string> FErrors;
};

}  // namespace QExport4Test
