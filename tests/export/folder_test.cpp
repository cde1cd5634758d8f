// Every file format exports into a folder that does not exist yet: the folder is created and the
// file written.

#include <filesystem>
#include <functional>

#include "export/biff/QExport4XLS.h"
#include "export/core/ADO_QExport4Access.h"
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
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

// Runs one small table through each listed exporter, with a target two folders deep where neither
// folder exists. Case turns an exporter class into a file name and a function, so a single loop
// can treat unrelated classes alike. The table is shared by the cases, while each call makes its
// own exporter.
struct TFolderCase {
  const char* File;
  std::function<void(TMemoryDataSet&, const String&)> Export;
};

template <class TExporter>
TFolderCase Case(const char* file) {
  return {file, [](TMemoryDataSet& table, const String& name) {
            TExporter exporter(nullptr);
            exporter.SetDataSet(&table);
            // Database exporters take their target as a database name, the others as a file name.
            // The choice is made at compile time, so a class needs only the setter of its own
            // branch.
            if constexpr (std::is_base_of_v<TQExport4Database, TExporter>)
              exporter.SetDatabaseName(name);
            else
              exporter.SetFileName(name);
            exporter.Execute();
          }};
}

}  // namespace

TEST(ExportFolder, EveryFormatCreatesAMissingFolder) {
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  FillSamples(table, 3);
  table.Open();
  const TFolderCase cases[] = {
      Case<TQExport4ASCII>("samples.txt"), Case<TQExport4DBF>("samples.dbf"),   Case<TQExport4XML>("samples.xml"),
      Case<TQExport4SQL>("samples.sql"),   Case<TQExport4RTF>("samples.rtf"),   Case<TQExport4HTML>("samples.html"),
      Case<TQExport4LaTeX>("samples.tex"), Case<TQExport4PDF>("samples.pdf"),   Case<TQExport4XLS>("samples.xls"),
      Case<TQExport4Xlsx>("samples.xlsx"), Case<TQExport4Docx>("samples.docx"), Case<TQExport4ODS>("samples.ods"),
      Case<TQExport4ODT>("samples.odt"),   Case<TADO_QExport4Access>("samples.mdb"),
  };
  for (const TFolderCase& c : cases) {
    // For samples.txt this gives new_samples.txt/folder/samples.txt. The first part differs per
    // format, so no exporter can profit from a folder an earlier one created.
    const std::string file = folder / (std::string("new_") + c.File + "/folder/" + c.File);
    try {
      c.Export(table, UTF8ToString(file));
    } catch (const Exception& e) {
      // Recorded without leaving the loop, so one failing format does not hide the results of
      // those after it.
      ADD_FAILURE() << c.File << ": " << UTF8Encode(e.Message());
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
}
