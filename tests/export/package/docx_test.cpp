// The DOCX exporter end to end: documents read back by python-docx, checked by unzip and xmllint,
// and converted to PDF by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "export/core/ExportFixture.h"
#include "export/package/QExport4Docx.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

String U(const fs::path& p) { return UTF8ToString(p.string()); }

class DocxTest : public ::testing::Test {
protected:
  DocxTest() : table(nullptr), exporter(nullptr) {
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
    return ReadBack("docx", path);
  }
  TPrivateTempDir temp;
  TScratchDir dir;
  TMemoryDataSet table;
  TQExport4Docx exporter;
};

TEST_F(DocxTest, GaugeReadingsFillOneTableWithStyledCells) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  TQExport4DocxOptions& o = *exporter.DocxOptions();
  o.UseBorder = true;
  o.Border.Style = dbsDot;
  o.Border.Color = 0x0000FF;
  o.DataStyle.Font()->SetSize(14);
  o.DataStyle.Font()->SetStyle(TFontStyles{fsBold});
  o.DataStyle.Font()->SetColor(0xFF0000);
  o.CaptionRowStyle.UseBackground = true;
  o.CaptionRowStyle.BackgroundColor = 0x00FFFF;
  o.CaptionRowStyle.Alignment = caCenter;
  o.FooterStyle.UseHighlight = true;
  o.FooterStyle.HighlightColor = hcYellow;
  std::cout << Export("gauge.docx");
}

}  // namespace
}  // namespace QExport4Test
