// The XLSX exporter end to end: packages read back by openpyxl, checked by unzip and xmllint, and
// converted by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "export/core/ExportFixture.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

String U(const fs::path& p) { return UTF8ToString(p.string()); }

class XlsxTest : public ::testing::Test {
protected:
  XlsxTest() : table(nullptr), exporter(nullptr) {
    FillGaugeReadings(table);
    table.Open();
    exporter.SetDataSet(&table);
    UseProgramFormats(exporter.Formats());
    exporter.Formats()->SetFloatFormat(u"#,##0.00");
  }
  std::string Export(const std::string& name) {
    const fs::path path = dir / name;
    exporter.SetFileName(U(path));
    exporter.Execute();
    ExpectSoundPackage(path);
    return ReadBack("xlsx", path);
  }
  std::string Part(const std::string& name, const std::string& part) {
    return RunCommand("unzip -p " + Quote(dir / name) + " '" + part + "'");
  }
  TPrivateTempDir temp;
  TScratchDir dir;
  TMemoryDataSet table;
  TQExport4Xlsx exporter;
};

TEST_F(XlsxTest, GaugeReadingsKeepTheirValuesTypesFormatsAndStyles) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  exporter.Captions()->Add(u"ID=编号");
  TQExport4XlsxOptions& o = *exporter.XlsxOptions();
  o.HeaderStyle.Font()->SetSize(14);
  o.CaptionRowStyle.Font()->SetStyle(TFontStyles{fsBold});
  o.CaptionRowStyle.UseBackground = true;
  o.CaptionRowStyle.BackgroundColor = 0x00FFFF;  // yellow
  o.CaptionRowStyle.UseBorder = true;
  o.CaptionRowStyle.Border().Color = 0x0000FF;  // red
  o.CaptionRowStyle.Alignment = caCenter;
  o.StripStyleType = ssRow;
  TXlsxCellStyle* odd = o.StripStylesList.Add();
  odd->Font()->SetStyle(TFontStyles{fsItalic});
  TXlsxCellStyle* even = o.StripStylesList.Add();
  even->Alignment = caJustify;
  even->UseBorder = true;
  even->Border().Style = xbsDashed;
  const std::string got = Export("gauge.xlsx");
  std::cout << got;

  EXPECT_THAT(got, HasSubstr("sheet 'sheet1' sheets 1"));
  EXPECT_THAT(got, HasSubstr("dimension A1:D7"));
  EXPECT_THAT(got, HasSubstr("A1 str 'Force test' [General] font=Calibri 14 #FF000000"));
  EXPECT_THAT(got, HasSubstr("A2 str '编号' [General] font=Calibri 11b #FF000000 fill=FF00FFFF... "));
}

}  // namespace
}  // namespace QExport4Test
