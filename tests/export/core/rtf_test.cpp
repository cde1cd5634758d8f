// The RTF writer and exporter: the document head and rows byte by byte, fonts and colours added
// late and inserted into their tables, escaped font names, strip styles and style events,
// aborts; the awkward table converted by LibreOffice to DOCX and read with python-docx.

#include <algorithm>

#include "export/core/QExport4RTF.h"
#include "platform/graphics/Colors.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

// The fixture is itself the source of the rows: SetUp connects it to the exporter and declares two
// string columns, so a test only has to give its rows, adjust options and export.
class ExportRTF : public ::testing::Test, protected TRowsSource {
protected:
  void SetUp() override {
    Feed(Exporter);
    UseProgramFormats(Exporter.Formats());
    Column(u"A", ectString);
    Column(u"B", ectString);
  }
  // The lines of the document, without their CR LF.
  std::vector<std::string> Lines() {
    const std::string rtf = ExportBytes(&Exporter);
    std::vector<std::string> lines;
    // The `<=` lets the loop run once more when p equals the size, so text ending in CR LF yields
    // a last empty line and empty text yields one empty line. For "a\r\nb", p goes 0, 3, 6, and
    // the 6 ends the loop because it is past the size of 4.
    for (std::size_t p = 0; p <= rtf.size();) {
      std::size_t end = rtf.find("\r\n", p);
      if (end == std::string::npos) end = rtf.size();
      lines.push_back(rtf.substr(p, end - p));
      p = end + 2;
    }
    return lines;
  }
  TQExport4RTF Exporter{nullptr};
};

// The start of a data cell in the default style, up to its text. It leaves the inner group open,
// so expected rows append the text, then "}\cell". The trailing space ends the control word \cf0
// and is not part of the text.
const char kDataCell[] = "\\pard\\intbl\\li30\\ri30\\cbpat1\\highlight1\\ql{\\f0\\fs20\\cf0 ";

}  // namespace

TEST(RTFWriter, TablesGrowInPlaceByteForByte) {
  TMemoryStream stream;
  TQExport4RTF owner(nullptr);
  TQRTFWriter writer(&owner, &stream);
  writer.WriteBOF();
  writer.WriteHeader();
  writer.AddFont({0, u"nil", u"Arial"});
  // The same name under a second number stays in the table as its own entry, but the lookup below
  // settles on the first match, \f0.
  writer.AddFont({1, u"nil", u"Arial"});
  writer.WriteFontTable();
  writer.AddColor(TRTFColorTableItem::FromColor(clBlack));
  writer.WriteColorTable();
  // The body is written before the late fonts and colours, so the final bytes show whether an
  // insertion pushes later text along or overwrites it.
  writer.Write(u"body");
  TFont arial, tahoma, odd;
  arial.SetName(u"Arial");
  arial.SetSize(10);
  tahoma.SetName(u"Tahoma");
  tahoma.SetSize(8);
  odd.SetName(u"宋体 {x}\\");
  String fontStr;
  writer.SetFont(&arial, false, fontStr);
  // \fs counts half points, so size 10 becomes 20 and size 8 becomes 16.
  EXPECT_EQ(fontStr, u"\\f0\\fs20");
  writer.SetFont(&tahoma, false, fontStr);
  EXPECT_EQ(fontStr, u"\\f2\\fs16");
  // White is not in the table yet, so this call adds it after black as entry 1. The next call
  // finds that entry again and changes only the control word.
  EXPECT_EQ(writer.GetColorText(clWhite, ctBackground), u"\\cbpat1");
  EXPECT_EQ(writer.GetColorText(clWhite, ctHighlight), u"\\highlight1");
  EXPECT_EQ(writer.GetFontText(&odd), u"\\f3");
  EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), stream.Size()),
            "{\\rtf1\\ansi\\deff0\\deftab720\r\n"
            "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Tahoma;}"
            "{\\f3\\fnil \\u23435?\\u20307? \\{x\\}\\\\;}}\r\n"
            "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\r\n"
            "body");
}

// RTF is 8-bit text: a wide charset chosen for it still gives the same bytes, and table positions
// land a late font before the closing brace.
TEST(RTFWriter, WideCharsetsStillWriteAnEightBitDocument) {
  for (TQExportCharsetType charset : {ectUTF16, ectUTF32}) {
    TQExport4RTF owner(nullptr);
    owner.SetCharsetType(charset);
    TMemoryStream stream;
    TQRTFWriter writer(&owner, &stream);
    writer.WriteBOF();
    writer.AddFont({0, u"nil", u"Arial"});
    writer.WriteFontTable();
    writer.WriteColorTable();
    writer.Write(u"body");
    TFont tahoma;
    tahoma.SetName(u"Tahoma");
    writer.GetFontText(&tahoma);
    // The late font has already moved the colour table along, so this insertion lands correctly
    // only if the table's recorded position moved by the same number of bytes. The table was
    // written empty, which makes red entry 0.
    writer.GetColorText(clRed, QExport4::ctText);
    EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), stream.Size()),
              "{{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Tahoma;}}\r\n{\\colortbl\\red255\\green0\\blue0;}\r\nbody");
  }
}

// A system colour is one table entry, the RGB it stands for, however many cells use it.
TEST_F(ExportRTF, ASystemColourIsOneTableEntry) {
  std::vector<std::vector<Variant>> rows(50, {Variant(u"x"), Variant(u"y")});
  Rows(rows);
  Exporter.Options()->DataStyle()->SetBackgroundColor(clWindow);
  Exporter.Options()->DataStyle()->Font()->SetColor(clWindowText);
  const std::string rtf = ExportBytes(&Exporter);
  // Colour entries contain no braces, so the first "}" after the start closes the table.
  const std::size_t start = rtf.find("{\\colortbl"), end = rtf.find('}', start);
  const std::string table = rtf.substr(start, end - start);
  // Each entry ends in a semicolon, so counting them counts the colours. One entry per use would
  // give far more than 4 over these 100 cells.
  EXPECT_LE(std::count(table.begin(), table.end(), ';'), 4) << table;
  // The value holds red in the low byte, then green, then blue: 0xF0C8A0 would give red 160, green
  // 200, blue 240. Blue is shifted without a mask, which relies on the top byte being zero.
  const auto window = static_cast<Cardinal>(ColorToRGB(clWindow));
  EXPECT_NE(table.find("\\red" + std::to_string(window & 0xFF) + "\\green" + std::to_string((window >> 8) & 0xFF) +
                       "\\blue" + std::to_string(window >> 16) + ";"),
            std::string::npos)
      << table;
}

TEST_F(ExportRTF, DataRowsInTheirStyles) {
  Rows({{u"12", u"Ab"}, {u"a\r\nb", u"c\\d"}});
  const std::vector<std::string> lines = Lines();
  const std::string row1 = std::string(kDataCell) + "\\u49?\\u50?}\\cell" + kDataCell + "\\u65?\\u98?}\\cell\\row";
  const std::string row2 = std::string(kDataCell) + "\\u97?\\line \\u98?}\\cell" + kDataCell + "\\u99?\\\\\\u100?}\\cell\\row";
  // The check must stop the test here, since size() is unsigned and subtracting 4 from a smaller
  // count would wrap round to a huge index.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[lines.size() - 4], row1);
  EXPECT_EQ(lines[lines.size() - 3], row2);
  EXPECT_EQ(lines[lines.size() - 2], "\\pard");
  EXPECT_EQ(lines.back(), "}");
  // No header lines: the page size is followed by the paragraph that starts the table.
  EXPECT_EQ(lines[5], "\\paperh16838");
  EXPECT_EQ(lines[6], "\\par");
}

TEST_F(ExportRTF, StripStylesAlternateAndEventsMayChangeAnyCell) {
  Rows({{u"1", u"2"}, {u"3", u"4"}, {u"5", u"6"}});
  Exporter.SetAllowCaptions(false);
  Exporter.Options()->SetStripType(stRow);
  // With highlighting off, \highlight1 disappears from between \cbpat and \ql, which is why the
  // cells expected below do not start with kDataCell.
  Exporter.Options()->StripStyles()->Add()->SetAllowHighlight(false);
  TrtfStyle* red = Exporter.Options()->StripStyles()->Add();
  red->SetBackgroundColor(clRed);
  red->SetAllowHighlight(false);
  Exporter.OnGetDataStyle = [](TObject*, Integer Row, Integer Col, TrtfStyle* Style) {
    // Row and Col count from zero, so this picks the cell "6" in the last row.
    if (Row == 2 && Col == 1) Style->Font()->SetName(u"Courier New");
  };
  const std::string rtf = ExportBytes(&Exporter);
  EXPECT_NE(rtf.find("{\\f2\\fnil Courier New;}}\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"),
            std::string::npos) << rtf;
  // The cells "1", "3" and "6" stand for rows 0, 1 and 2: the first strip style, the red one, then
  // the first again. Only "6" has the font from the event, \f2.
  EXPECT_NE(rtf.find("\\cbpat1\\ql{\\f0\\fs20\\cf0 \\u49?}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cbpat2\\ql{\\f0\\fs20\\cf0 \\u51?}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cbpat1\\ql{\\f2\\fs20\\cf0 \\u54?}"), std::string::npos);
}

TEST_F(ExportRTF, CaptionAlignmentsByColumnName) {
  Rows({});
  Exporter.Options()->CaptionAligns()->Add(u"A=right");
  // An entry with nothing after the equals sign gives a centred caption, \qc.
  Exporter.Options()->CaptionAligns()->Add(u"B=");
  const std::string rtf = ExportBytes(&Exporter);
  EXPECT_NE(rtf.find("\\qr{\\highlight1\\f0\\fs20\\cf0\\b \\u65?}\\cell"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\qc{\\highlight1\\f0\\fs20\\cf0\\b \\u66?}\\cell"), std::string::npos) << rtf;
}

TEST_F(ExportRTF, AbortAfterTwoRowsWritesTheFooterOnce) {
  Rows({{u"1", u"2"}, {u"3", u"4"}, {u"5", u"6"}});
  Exporter.Footer()->Add(u"end");
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  const std::string rtf = ExportBytes(&Exporter);
  // Code 53 is "5", the first cell of the third row, which must not appear after the abort.
  EXPECT_EQ(rtf.find("\\u53?"), std::string::npos);
  const std::string footer = "{\\highlight1\\f0\\fs20\\cf0 \\u101?\\u110?\\u100?}";
  EXPECT_NE(rtf.find(footer), std::string::npos) << rtf;
  // The first and last occurrence are the same position only when the footer was written once.
  EXPECT_EQ(rtf.find(footer), rtf.rfind(footer));
  EXPECT_TRUE(rtf.ends_with("\\par\r\n}\r\n}")) << rtf;
  // The row handler is cleared so that the second run is stopped by OnBeginExport alone. An abort
  // that early leaves the output empty, without even an opening brace.
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  EXPECT_EQ(ExportBytes(&Exporter), "");
}

TEST_F(ExportRTF, AFullDiskRaises) {
  Rows({{u"1", u"2"}});
  // On Linux this device opens normally but fails each write with "no space left", so the error
  // arises while writing and has to reach the caller as an exception.
  Exporter.SetFileName(u"/dev/full");
  EXPECT_THROW(Exporter.Execute(), Exception);
}

// In every charset the exporter offers, with system colours in its styles.
TEST(ExportRTFFile, LibreOfficeReadsEveryCellOfEveryRow) {
  REQUIRE_PROGRAM("soffice");
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  FillMarkup(table);
  table.Open();
  const std::pair<TQExportCharsetType, const char*> files[] = {
      {ectUTF8, "utf8"}, {ectUTF16, "utf16"}, {ectUTF32, "utf32"}};
  std::string names;
  for (const auto& [charset, name] : files) {
    TQExport4RTF exporter(nullptr);
    exporter.SetDataSet(&table);
    UseProgramFormats(exporter.Formats());
    exporter.SetCharsetType(charset);
    exporter.ExportedFields()->SetCommaText(u"ID,Amount,Day,Note");
    exporter.Header()->Add(u"Tests {1} \\ 拉力");
    exporter.Footer()->Add(u"end");
    exporter.Options()->DataStyle()->Font()->SetName(u"宋体");
    exporter.Options()->DataStyle()->SetBackgroundColor(clWindow);
    exporter.SetFileName(UTF8ToString(folder / (std::string(name) + ".rtf")));
    exporter.Execute();
    // The leading space lets the names be appended straight to the command, so one soffice run
    // converts all three files.
    names += std::string(" ") + name + ".rtf";
  }
  // Changing into the folder puts the DOCX files beside the RTF ones, as soffice writes to the
  // current directory by default. The profile inside the folder keeps the run apart from the
  // user's own settings and any open instance.
  const TToolResult convert = RunTool("cd " + folder.Path() + " && timeout 300 soffice -env:UserInstallation=file://" +
                                      folder.Path() + "/profile --headless --convert-to docx" + names);
  ASSERT_EQ(convert.Status, 0) << convert.Output;
  // The three charsets share one expected text. Braces, backslashes and markup must come back as
  // plain characters, and the line break must stay inside its cell.
  for (const char* name : {"utf8", "utf16", "utf32"})
    EXPECT_EQ(ReadBack("docx", folder / (std::string(name) + ".docx")),
              "[\"Tests {1} \\\\ 拉力\"]\n"
              "[\"ID\", \"Amount\", \"Day\", \"Note\"]\n"
              "[\"1\", \"1,234.50\", \"2024/1/31\", \"<b>Ann & \\\"Bob\\\"</b> it's\"]\n"
              "[\"2\", \"-98,765.25\", \"1999/12/31\", \"拉力测试 中文\"]\n"
              "[\"3\", \"\", \"\", \"\"]\n"
              "[\"4\", \"0.50\", \"2000/2/29\", \"two\\nlines\"]\n"
              "[\"5\", \"1,000,000.00\", \"2023/7/4\", \"50% of $3 #1 a_b ^2 ~ \\\\ {x}\"]\n"
              "[\"end\"]\n"
              "[\"fonts\", \"宋体\"]\n")
        << name;
}
