// The XLSX exporter end to end: packages read back by openpyxl, checked by unzip and xmllint, and
// converted by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageExportTest.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the exporter over small tables and compares what other programs read in the resulting
// packages with literal expectations. Export writes a workbook and returns a text dump of its
// cells, while Part pulls one raw XML part out of a finished package for what the dump does not
// show, such as the number of cell formats. The tests work on the fixture's exporter, so a setting
// made before one Export still holds for the next one in the same test. Tests that expect an error
// call Execute themselves and catch the exception.
class XlsxTest : public PackageExportTest<TQExport4Xlsx> {
protected:
  XlsxTest() : PackageExportTest("xlsx") { exporter.Formats()->SetFloatFormat(u"#,##0.00"); }
  std::string Part(const std::string& name, const std::string& part) {
    return RunCommand("unzip -p " + Quote(dir / name) + " '" + part + "'");
  }
};

TEST_F(XlsxTest, GaugeReadingsKeepTheirValuesTypesFormatsAndStyles) {
  // The header takes row 1, the captions row 2, the four records rows 3 to 6 and the footer row 7,
  // which gives the dimension A1:D7.
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  // A caption is given as field=text. Fields without an entry keep their own name, as B2 to D2
  // show.
  exporter.Captions()->Add(u"ID=编号");
  TQExport4XlsxOptions& o = *exporter.XlsxOptions();
  o.HeaderStyle.Font()->SetSize(14);
  o.CaptionRowStyle.Font()->SetStyle(TFontStyles{fsBold});
  o.CaptionRowStyle.UseBackground = true;
  // Colours hold red in the lowest byte, so 0x00FFFF is red plus green and reads back as FFFFFF00,
  // with the opaque alpha in front.
  o.CaptionRowStyle.BackgroundColor = 0x00FFFF;  // yellow
  o.CaptionRowStyle.UseBorder = true;
  o.CaptionRowStyle.Border().Color = 0x0000FF;  // red
  o.CaptionRowStyle.Alignment = caCenter;
  // With ssRow the styles in the list take turns by record, counted from the first data row: rows
  // 3 and 5 get the italic one, rows 4 and 6 the dashed one. Header, captions and footer stay out
  // of the turn.
  o.StripStyleType = ssRow;
  TXlsxCellStyle* odd = o.StripStylesList.Add();
  odd->Font()->SetStyle(TFontStyles{fsItalic});
  TXlsxCellStyle* even = o.StripStylesList.Add();
  // This style never touches Font(), so its cells read back with no font colour (#-), while the
  // italic rows carry #FF000000.
  even->Alignment = caJustify;
  even->UseBorder = true;
  even->Border().Style = xbsDashed;
  // The whole dump is compared, so an extra cell or any changed style fails here. Null values in
  // row 5 still carry the number format and strip style of their column.
  EXPECT_EQ(
      Export("gauge.xlsx"),
      "sheet 'sheet1' sheets 1\n"
      "dimension A1:D7\n"
      "A1 str 'Force test' [General] font=Calibri 14 #FF000000 fill=none border=None/- align=None/None\n"
      "A2 str '编号' [General] font=Calibri 11b #FF000000 fill=FFFFFF00 border=thin/FFFF0000 align=center/None\n"
      "B2 str 'Force' [General] font=Calibri 11b #FF000000 fill=FFFFFF00 border=thin/FFFF0000 align=center/None\n"
      "C2 str 'Taken' [General] font=Calibri 11b #FF000000 fill=FFFFFF00 border=thin/FFFF0000 align=center/None\n"
      "D2 str 'Note' [General] font=Calibri 11b #FF000000 fill=FFFFFF00 border=thin/FFFF0000 align=center/None\n"
      "A3 int 1 [#,###,##0] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "B3 float 12.5 [#,##0.00] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "C3 datetime datetime.datetime(2024, 3, 5, 14, 30, 15) [yyyy/M/d h:mm] font=Calibri 11i #FF000000 fill=none "
      "border=None/- align=None/None\n"
      "D3 str '拉力测试 A&B <ok>' [General] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "A4 int 2 [#,###,##0] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "B4 float -0.25 [#,##0.00] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "C4 datetime datetime.datetime(1999, 12, 31, 23, 59, 59) [yyyy/M/d h:mm] font=Calibri 11 #- fill=none "
      "border=dashed/64 align=justify/None\n"
      "D4 str '  two  blanks' [General] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "A5 int 3 [#,###,##0] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "B5 NoneType None [#,##0.00] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "C5 NoneType None [yyyy/M/d h:mm] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "D5 NoneType None [General] font=Calibri 11i #FF000000 fill=none border=None/- align=None/None\n"
      "A6 int 1000000 [#,###,##0] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "B6 float 1234567.875 [#,##0.00] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "C6 datetime datetime.datetime(2000, 2, 29, 0, 0) [yyyy/M/d h:mm] font=Calibri 11 #- fill=none "
      "border=dashed/64 align=justify/None\n"
      "D6 str 'bellgone' [General] font=Calibri 11 #- fill=none border=dashed/64 align=justify/None\n"
      "A7 str 'End of test' [General] font=Calibri 11 #- fill=none border=None/- align=None/None\n");
  EXPECT_TRUE(temp.Leftovers().empty());
  // The count pins the set of parts: one added or lost shows here even if openpyxl still opens the
  // workbook.
  EXPECT_EQ(ZipEntries(dir / "gauge.xlsx").size(), 9u);
}

TEST_F(XlsxTest, StylesThatFormatAlikeShareOneCellFormatAndOnlyThose) {
  TMemoryDataSet ints(nullptr);
  for (const char16_t* name : {u"A", u"B", u"C"}) ints.AddFieldDef(name, ftInteger);
  ints.AddRow({Variant(1), Variant(2), Variant(3)});
  ints.Open();
  exporter.SetDataSet(&ints);
  Export("ints.xlsx");
  // Five fixed formats and one for the three integer columns.
  EXPECT_THAT(Part("ints.xlsx", "xl/styles.xml"), HasSubstr("<cellXfs count=\"6\">"));
  // The s attribute is a zero-based index into cellXfs: the fixed formats are 0 to 4, so the
  // shared integer format is 5. Row 1 holds the captions, which puts the value 3 in C2.
  EXPECT_THAT(Part("ints.xlsx", "xl/worksheets/sheet1.xml"), HasSubstr("<c r=\"C2\" s=\"5\"><v>3</v>"));

  // Styles that differ only in their alignment, in whether they use their border or their
  // background, each keep their own look.
  TQExport4XlsxOptions& o = *exporter.XlsxOptions();
  // With ssColumn the styles go by column, so A, B and C take the three list entries in order.
  o.StripStyleType = ssColumn;
  o.StripStylesList.Add()->Alignment = caRight;
  o.StripStylesList.Add()->Alignment = caCenter;
  TXlsxCellStyle* bordered = o.StripStylesList.Add();
  bordered->UseBorder = true;
  // Without captions the first record moves up to row 1, hence A1 to C1 below.
  exporter.SetAllowCaptions(false);
  const std::string got = Export("strips.xlsx");
  EXPECT_THAT(got, HasSubstr("A1 int 1 [#,###,##0] font=Calibri 11 #- fill=none border=None/- align=right/None"));
  EXPECT_THAT(got, HasSubstr("B1 int 2 [#,###,##0] font=Calibri 11 #- fill=none border=None/- align=center/None"));
  EXPECT_THAT(got, HasSubstr("C1 int 3 [#,###,##0] font=Calibri 11 #- fill=none border=thin/64 align=None/None"));
  // The three columns share one number format, so only their strip styles tell them apart: five
  // fixed formats plus three make 8.
  EXPECT_THAT(Part("strips.xlsx", "xl/styles.xml"), HasSubstr("<cellXfs count=\"8\">"));
}

TEST_F(XlsxTest, ATextTooLongForACellFailsTheExportUnlessCut) {
  TMemoryDataSet texts(nullptr);
  texts.AddFieldDef(u"Text", ftWideMemo);
  texts.AddRow({Variant(u"short")});
  // One character over the limit of 32767, so the message below names 32768. The row it names is
  // the sheet row: captions in 1, the short text in 2, this one in 3.
  texts.AddRow({Variant(String(XlsxMaxCellText + 1, u'x'))});
  texts.Open();
  exporter.SetDataSet(&texts);
  exporter.SetFileName(U(dir / "long.xlsx"));
  try {
    exporter.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("String too large! The text for row 3, column 1 has 32768 characters"));
  }
  // The rows before it are not the data: no file holds them, and nothing is left behind.
  EXPECT_FALSE(fs::exists(dir / "long.xlsx"));
  EXPECT_TRUE(temp.Leftovers().empty());

  // The same table that just failed now exports, with the long text cut to exactly the limit.
  exporter.SetAutoTruncateValue(true);
  Export("cut.xlsx");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl; print(len(openpyxl.load_workbook('" +
                       (dir / "cut.xlsx").string() + "').active['A3'].value))\""),
            "32767\n");
}

TEST_F(XlsxTest, StylesChosenPerCellGetTheIdsTheirLookDeserves) {
  // The handler is asked for each cell, with columns counted from 1, so 2 is Force. Returning
  // early leaves the style and the flag alone, and those cells keep their normal look, as A2 and
  // C2 show.
  exporter.OnGetDataParams = [](TObject*, Integer col, Integer, TXlsxCellStyle& style, bool& use) {
    if (col != 2) return;
    style.Font()->SetColor(0x0000FF);
    style.Font()->SetStyle(TFontStyles{fsBold});
    use = true;
  };
  const std::string got = Export("custom.xlsx");
  EXPECT_THAT(got, HasSubstr("B2 float 12.5 [#,##0.00] font=Calibri 11b #FFFF0000"));
  EXPECT_THAT(got, HasSubstr("B3 float -0.25 [#,##0.00] font=Calibri 11b #FFFF0000"));
  EXPECT_THAT(got, HasSubstr("A2 int 1 [#,###,##0] font=Calibri 11 #-"));
  EXPECT_THAT(got,
              HasSubstr("C2 datetime datetime.datetime(2024, 3, 5, 14, 30, 15) [yyyy/M/d h:mm] font=Calibri 11 #-"));
  // One new cell format for the four red cells.
  EXPECT_THAT(Part("custom.xlsx", "xl/styles.xml"), HasSubstr("<cellXfs count=\"9\">"));
}

TEST_F(XlsxTest, TheSheetNameIsEscapedAndNeverAPartName) {
  exporter.SetSheetName(u"力 & <1>");
  // Widths appear in the dump only because of this setting; the first test, without it, has no
  // width lines.
  exporter.SetAutoCalcColWidth(true);
  const std::string got = Export("named.xlsx");
  EXPECT_THAT(got, HasSubstr("sheet '力 & <1>' sheets 1"));
  EXPECT_THAT(Part("named.xlsx", "docProps/app.xml"), HasSubstr("<vt:lpstr>力 &amp; &lt;1&gt;</vt:lpstr>"));
  std::vector<std::string> entries = ZipEntries(dir / "named.xlsx");
  EXPECT_THAT(entries, ::testing::Contains("xl/worksheets/sheet1.xml defN"));
  // Widths in characters, from the texts: the notes are the widest column.
  EXPECT_THAT(got, HasSubstr("width A "));
  // Only the first digit is compared, so the exact width of the column is left open.
  EXPECT_THAT(got, HasSubstr("width D 1"));
}

TEST_F(XlsxTest, LibreOfficeReadsTheWorkbooks) {
  exporter.Header()->SetText(u"Force test");
  Export("office.xlsx");
  exporter.SetAllowCaptions(false);
  // The second workbook comes from the same exporter, so the header has to be cleared or it would
  // fill the first row again.
  exporter.Header()->Clear();
  exporter.SetSheetName(u"Second");
  Export("second.xlsx");
  TScratchDir csv;
  const std::string log = ConvertWithOffice({dir / "office.xlsx", dir / "second.xlsx"}, kOfficeCsv, csv.Path);
  // The CSV holds the values as displayed: 12.5 gains a digit, 1234567.875 is rounded to two
  // decimals and the seconds are gone. Numbers with thousands separators are quoted because the
  // comma also separates the fields.
  EXPECT_EQ(ReadFileText(csv / "office.csv"),
            "Force test,,,\n"
            "ID,Force,Taken,Note\n"
            "1,12.50,2024/3/5 14:30,拉力测试 A&B <ok>\n"
            "2,-0.25,1999/12/31 23:59,  two  blanks\n"
            "3,,,\n"
            "\"1,000,000\",\"1,234,567.88\",2000/2/29 0:00,bellgone\n")
      << log;
  EXPECT_THAT(ReadFileText(csv / "second.csv"), ::testing::StartsWith("1,12.50,"));
}

TEST_F(XlsxTest, WithoutItsTemporaryFolderTheExportFailsInsteadOfWritingAnIncompletePackage) {
  // /dev/null is not a folder, so creating a file below it fails for every user, root included,
  // which removing write permission would not achieve.
  setenv("TMPDIR", "/dev/null", 1);
  exporter.SetFileName(U(dir / "nowhere.xlsx"));
  try {
    exporter.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test and the message
    // may go on after it.
    EXPECT_EQ(UTF8Encode(e.Message()).rfind("Cannot create a temporary file in /dev/null/: Not a directory. Make TMPDIR "
                                            "name a writable folder",
                                            0),
              0u)
        << UTF8Encode(e.Message());
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere.xlsx"));
}

TEST_F(XlsxTest, ItsOwnSettingsTravelThroughTheOptionsFileAndRightToLeftTurnsTheSheet) {
  exporter.SetAutoTruncateValue(true);
  exporter.SetAutoCalcColWidth(true);
  exporter.SetRightToLeftExcelMode(true);
  exporter.SavePropertiesToFile(U(dir / "xlsx.cfg"));
  EXPECT_THAT(ReadFileText(dir / "xlsx.cfg"),
              HasSubstr("[XLSX]\r\nAutoTruncateValue=1\r\nAutoCalcColWidth=1\r\nRightToLeft=1\r\n"));
  // A fresh exporter does the loading, so the values checked can only come from the file or its
  // defaults, not from the setters above.
  TQExport4Xlsx loaded(nullptr);
  loaded.LoadPropertiesFromFile(U(dir / "xlsx.cfg"));
  EXPECT_TRUE(loaded.AutoTruncateValue());
  EXPECT_TRUE(loaded.AutoCalcColWidth());
  EXPECT_TRUE(loaded.RightToLeftExcelMode());
  Export("rtl.xlsx");
  EXPECT_THAT(Part("rtl.xlsx", "xl/worksheets/sheet1.xml"), HasSubstr("<sheetView rightToLeft=\"1\""));
}

}  // namespace
}  // namespace QExport4Test
