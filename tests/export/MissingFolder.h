#pragma once
// Exports into a folder that does not exist yet: every file format creates it and writes the file.

#include <filesystem>
#include <string>
#include <type_traits>

#include "export/core/ADO_QExport4Database.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4Text.h"
#include "tests/export/core/ExportFixture.h"

namespace QExport4Test {

// Exports three samples with a TExporter into folder/new/<file>/<file>; a failure names the
// file and the error.
template <class TExporter>
void ExpectMissingFolderCreated(const std::string& folder, const std::string& file) {
  TMemoryDataSet table(nullptr);
  FillSamples(table, 3);
  table.Open();
  TExporter exporter(nullptr);
  exporter.SetDataSet(&table);
  // The samples' Chinese field names need a character set that holds them.
  if constexpr (std::is_base_of_v<QExport4::TQExport4DBF, TExporter>) exporter.SetCharsetType(QExport4::ectUTF8);
  const std::string path = folder + "/new/" + file + "/" + file;
  if constexpr (std::is_base_of_v<QExport4::TQExport4Database, TExporter>)
    exporter.SetDatabaseName(UTF8ToString(path));
  else
    exporter.SetFileName(UTF8ToString(path));
  try {
    exporter.Execute();
  } catch (const Exception& e) {
    ADD_FAILURE() << file << ": " << UTF8Encode(e.Message());
  }
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace QExport4Test
