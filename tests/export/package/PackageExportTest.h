#pragma once
// The fixture the exporter tests of every package format share: the gauge readings bound to one
// exporter with the program's formats, and an export into a scratch folder that must leave a
// sound package and no temporary folder behind, read back by the format's independent reader.

#include <string>

#include "PackageFixture.h"
#include "export/core/ExportFixture.h"

namespace QExport4Test {

inline String U(const fs::path& p) { return UTF8ToString(p.string()); }

template <class TExporter>
class PackageExportTest : public ::testing::Test {
protected:
  // ReadMode: the mode readback.py reads the package with ("docx", "ods", ...).
  explicit PackageExportTest(std::string ReadMode) : readMode(std::move(ReadMode)), table(nullptr), exporter(nullptr) {
    FillGaugeReadings(table);
    table.Open();
    exporter.SetDataSet(&table);
    UseProgramFormats(exporter.Formats());
  }
  std::string Export(const std::string& name) {
    const fs::path path = dir / name;
    exporter.SetFileName(U(path));
    exporter.Execute();
    ExpectSoundPackage(path);
    EXPECT_TRUE(temp.Leftovers().empty());
    return ReadBack(readMode, path);
  }
  std::string readMode;
  TPrivateTempDir temp;
  TScratchDir dir;
  TMemoryDataSet table;
  TExporter exporter;
};

}  // namespace QExport4Test
