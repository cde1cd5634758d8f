// The ODT exporter end to end: packages read back by odfpy, checked by unzip and xmllint, and
// converted by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "export/core/ExportFixture.h"
#include "export/package/QExport4ODT.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

String U(const fs::path& p) { return UTF8ToString(p.string()); }

class ODTTest : public ::testing::Test {
protected:
  ODTTest() : table(nullptr), exporter(nullptr) {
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
    return ReadBack("odt", path);
  }
  TPrivateTempDir temp;
  TScratchDir dir;
  TMemoryDataSet table;
  TQExport4ODT exporter;
};

TEST_F(ODTTest, GaugeReadings) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  std::cout << Export("gauge.odt");
}

}  // namespace
}  // namespace QExport4Test
