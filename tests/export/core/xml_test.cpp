// The XML exporter: both dialects byte by byte on small sources, XML names made of awkward
// column names, and the awkward table read back by xmllint (against the written schema for
// Access documents) and by Python's XML parser; aborts and failed writes.

#include "export/core/QExport4XML.h"
#include "platform/system/FormatSettings.h"
#include "tests/export/HostileFixture.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

// Checks exported XML both as exact text and through outside parsers. The first fixture is fed
// small columns and rows by the test, which mostly compares the exported bytes; the second exports
// a memory table into files of a test folder, where xmllint and Python read them back. Both set
// the exporter's formats before the test adds its data. The tests switch between the data packet,
// which keeps a row's cells in attributes, and the Access document, which keeps them in child
// elements.
class ExportXML : public ::testing::Test, protected TRowsSource {
protected:
  void SetUp() override {
    Feed(Exporter);
    UseProgramFormats(Exporter.Formats());
  }
  TQExport4XML Exporter{nullptr};
};

// The awkward table exported to a file of the folder.
class ExportXMLFile : public ::testing::Test {
protected:
  // The table is attached while it still has no fields; each test has to fill and open it before
  // calling Export.
  void SetUp() override {
    Exporter.SetDataSet(&Table);
    UseProgramFormats(Exporter.Formats());
  }
  // The type and the name are set on each call, so one exporter can write several documents in a
  // test. Its other options, such as charset and field list, carry over from the call before.
  void Export(TQExportXMLType type, const std::string& name) {
    Exporter.Options()->SetDocumentType(type);
    Exporter.SetFileName(UTF8ToString(Folder / name));
    Exporter.Execute();
  }
  TTestFolder Folder;
  TMemoryDataSet Table{nullptr};
  TQExport4XML Exporter{nullptr};
};

}  // namespace

TEST_F(ExportXML, DataPacketLineByLine) {
  Column(u"ID", ectInteger);
  Column(u"Name", ectString, u"Full Name");
  Rows({{u"1", u"Ann & Bob"}});
  // The caption "Full Name" is corrected to Full_Name for DisplayLabel, while the row's attribute
  // uses the column name. A column without a caption shows its name as the label.
  EXPECT_EQ(ExportBytes(&Exporter),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<DATAPACKET Version=\"2.0\">\r\n"
            "<METADATA>\r\n<FIELDS>\r\n"
            "<FIELD FieldName=\"ID\" DisplayLabel=\"ID\" FieldType=\"Integer\" FieldClass=\"TField\"/>\r\n"
            "<FIELD FieldName=\"Name\" DisplayLabel=\"Full_Name\" FieldType=\"String\" FieldClass=\"TField\"/>\r\n"
            "</FIELDS>\r\n</METADATA>\r\n"
            "<ROWDATA>\r\n"
            "<ROW ID=\"1\" Name=\"Ann &amp; Bob\"/>\r\n"
            "</ROWDATA>\r\n</DATAPACKET>\r\n");
}

TEST_F(ExportXML, AccessDocumentNamesItsRecordsAfterTheFileAndLeavesEmptyCellsOut) {
  Column(u"ID", ectInteger);
  Column(u"Name", ectString);
  Column(u"Amount", ectFloat);
  Rows({{u"1", u"Ann & Bob", u"1234.5"}, {u"2", u"", u""}});
  Exporter.Options()->SetDocumentType(xtAccess);
  Exporter.Options()->SetEncoding(u"UTF-8");
  Exporter.Options()->SetStandAlone(false);
  // Only the base name matters here: "people" becomes the element around each record.
  Exporter.SetFileName(u"/nowhere/people.xml");
  EXPECT_EQ(ExportBytes(&Exporter),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
            "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\">\r\n"
            "<people><ID>1</ID><Name>Ann &amp; Bob</Name><Amount>1234.5</Amount></people>\r\n"
            "<people><ID>2</ID></people>\r\n"
            "</dataroot>\r\n");
  // A file name that is no XML name gives its corrected form.
  Exporter.SetFileName(u"/nowhere/2024 data.xml");
  // The space turns into an underscore, and another is put in front because an XML name cannot
  // start with a digit.
  EXPECT_NE(ExportBytes(&Exporter).find("<_2024_data><ID>2</ID></_2024_data>"), std::string::npos);
}

TEST_F(ExportXML, ColumnNamesBecomeDistinctXMLNames) {
  struct TCase {
    std::vector<String> Names;
    std::vector<String> Corrected;
  };
  // A name that is already valid keeps its spelling even when it comes later: "A B" would become
  // A_B, which the second column owns, so the first takes A_B1. A run of spaces gives a single
  // underscore. Names with nothing usable become FIELD_ and a number that counts such names, not
  // column positions: the sixth column of the schema test below also gets FIELD_1.
  const TCase cases[] = {
      {{u"A B", u"A_B"}, {u"A_B1", u"A_B"}},
      {{u"A  B", u" lead", u"x?"}, {u"A_B", u"_lead", u"x_"}},
      {{u"??", u"!"}, {u"FIELD_1", u"FIELD_2"}},
      {{u"1st", u"a.b-c:d"}, {u"_1st", u"a.b-c_d"}},
      {{u"测试时间"}, {u"FIELD_1"}},
      // A prefix-like name meeting the name it is corrected to.
      {{u"a:b", u"a_b"}, {u"a_b1", u"a_b"}},
  };
  for (const TCase& c : cases) {
    TqeCustomSource4 source(nullptr);
    TQExport4XML exporter(nullptr);
    for (const String& name : c.Names) source.Columns()->Add()->SetColumnName(name);
    // The source ends at once, since the names are corrected even when there are no rows.
    source.OnGetNextRecord = [](TObject*, Integer, bool& Eof) { Eof = true; };
    exporter.SetExportSource(esCustom);
    exporter.SetCustomSource(&source);
    // The bytes are ignored; the export is run because it fills CorrectNames.
    ExportBytes(&exporter);
    std::vector<String> corrected;
    for (Integer i = 0; i < exporter.CorrectNames()->Count(); ++i) corrected.push_back(exporter.CorrectNames()->Strings(i));
    EXPECT_EQ(corrected, c.Corrected) << UTF8Encode(c.Names[0]);
  }
}

TEST_F(ExportXML, AbortAfterTwoRowsStillClosesTheDocument) {
  Column(u"ID", ectInteger);
  Rows({{u"1"}, {u"2"}, {u"3"}, {u"4"}});
  // The record number counts from zero, so 1 is the second row. That row is kept, the third is not
  // written, and the closing tags still follow.
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  const std::string xml = ExportBytes(&Exporter);
  EXPECT_NE(xml.find("<ROW ID=\"2\"/>\r\n</ROWDATA>\r\n</DATAPACKET>\r\n"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("ID=\"3\""), std::string::npos);
}

TEST_F(ExportXML, AbortFromOnBeginExportWritesNothing) {
  Column(u"ID", ectInteger);
  Rows({{u"1"}});
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  // Neither dialect may leave so much as its XML declaration behind.
  for (TQExportXMLType type : {xtDatapacket2, xtAccess}) {
    Exporter.Options()->SetDocumentType(type);
    EXPECT_EQ(ExportBytes(&Exporter), "");
  }
}

TEST_F(ExportXML, AFullDiskRaises) {
  Column(u"ID", ectInteger);
  Rows({{u"1"}});
  // On Linux this device can be opened but refuses writes for lack of space, so the error comes
  // from writing and not from opening.
  Exporter.SetFileName(u"/dev/full");
  EXPECT_THROW(Exporter.Execute(), Exception);
}

TEST_F(ExportXMLFile, DataPacketReadsBackCellForCell) {
  REQUIRE_PROGRAM("xmllint");
  FillMarkup(Table);
  Table.Open();
  Export(xtDatapacket2, "fixture.xml");
  const TToolResult lint = RunTool("xmllint --noout " + (Folder / "fixture.xml"));
  EXPECT_EQ(lint.Status, 0) << lint.Output;
  // The packet carries formatted text, hence "1,234.50" and "2024/1/31", and empty cells read back
  // as empty strings. A parser turns a literal line break inside an attribute into a space, so
  // "two\r\nlines" survives only when the break is written as character references.
  EXPECT_EQ(ReadBack("xml-datapacket", Folder / "fixture.xml"),
            "[\"ID\", \"Amount\", \"Day\", \"Note\", \"Data\"]\n"
            "[\"1\", \"1,234.50\", \"2024/1/31\", \"<b>Ann & \\\"Bob\\\"</b> it's\", \"AP88JiciXIB6\"]\n"
            "[\"2\", \"-98,765.25\", \"1999/12/31\", \"拉力测试 中文\", \"\"]\n"
            "[\"3\", \"\", \"\", \"\", \"\"]\n"
            "[\"4\", \"0.50\", \"2000/2/29\", \"two\\r\\nlines\", \"cGxhaW4gYnl0ZXM=\"]\n"
            "[\"5\", \"1,000,000.00\", \"2023/7/4\", \"50% of $3 #1 a_b ^2 ~ \\\\ {x}\", \"\"]\n");
}

TEST_F(ExportXMLFile, AccessDocumentIsValidAgainstItsSchema) {
  REQUIRE_PROGRAM("xmllint");
  FillMarkup(Table);
  Table.AddFieldDef(u"测试 时间", ftWideString, 10);  // a name that must be corrected
  Table.Open();
  Exporter.Options()->SetExportXSDSchema(true);
  Export(xtAccess, "fixture.xml");
  // Changing to the folder lets both files be given by bare name. The schema takes the document's
  // base name with the extension xsd.
  const TToolResult lint = RunTool("cd " + Folder.Path() + " && xmllint --noout --schema fixture.xsd fixture.xml");
  EXPECT_EQ(lint.Status, 0) << lint.Output;
  // Unlike the packet, this document holds unformatted numbers and ISO date-times. Empty cells
  // give null rather than an empty string because their elements are left out. The arguments after
  // the file are the columns to read and the record element, which is named after the file.
  EXPECT_EQ(ReadBack("xml-access", Folder / "fixture.xml" + " ID,Amount,Day,Note fixture"),
            "[\"1\", \"1234.5\", \"2024-01-31T00:00:00\", \"<b>Ann & \\\"Bob\\\"</b> it's\"]\n"
            "[\"2\", \"-98765.25\", \"1999-12-31T00:00:00\", \"拉力测试 中文\"]\n"
            "[\"3\", null, null, null]\n"
            "[\"4\", \"0.5\", \"2000-02-29T00:00:00\", \"two\\r\\nlines\"]\n"
            "[\"5\", \"1000000\", \"2023-07-04T00:00:00\", \"50% of $3 #1 a_b ^2 ~ \\\\ {x}\"]\n");
  EXPECT_NE(ReadFile(Folder / "fixture.xsd").find("name=\"FIELD_1\""), std::string::npos);
}

// A BMP picture in an Access document is an OLE Paintbrush object: its header, the picture's
// size plus 26, the picture and the trailer, in base64.
TEST_F(ExportXMLFile, AccessWrapsBitmapsAsOLEObjects) {
  Table.AddFieldDef(u"Pic", ftBlob);
  // Five bytes that merely begin like a bitmap are enough to get the wrapping; no real picture is
  // needed.
  Table.AddRow({ByteArray("BMxyz")});
  Table.Open();
  Export(xtAccess, "pictures.xml");
  const std::string bytes = CommandOutput(
      "/usr/bin/python3 -c \"import base64, sys, xml.etree.ElementTree as ET; "
      "print(base64.b64decode(ET.parse(sys.argv[1]).getroot().find('pictures/Pic').text).hex())\" " +
      (Folder / "pictures.xml"));
  // The picture has 5 bytes, and 5 plus 26 is 31, written low byte first as 1f000000. The bytes of
  // "BMxyz" follow unchanged as 424d78797a. The 48 zeros are hex digits, so they stand for 24
  // bytes, and the last line break comes from Python's print.
  EXPECT_EQ(bytes,
            "151c3300020000001100" "0e0014002500"
            "20202020426974" "6d617020496d61676520202020" "00" "5061696e742e50696374757265"
            "00010500000200000007000000" "504272757368000000000000000000"
            "1f000000" "424d78797a" + std::string(48, '0') + "00000105000000000000003f3f\n");
}

// The hostile table, and a table whose names and values hold what XML 1.0 cannot: control
// characters, NUL, U+FFFE, U+FFFF and lone surrogates. Every document must parse, with U+FFFD where
// such a character stood in a value.
TEST_F(ExportXMLFile, EveryParserReadsTheHostileTables) {
  REQUIRE_PROGRAM("xmllint");
  FillHostile(Table);
  Table.Open();
  static constexpr char16_t kUnheld[] = u"nul\0 bell\a esc\x1B ff\xFFFE\xFFFF high\xD800 low\xDC00 end";
  // The explicit length keeps the text whole past its embedded NUL; the subtracted one is the
  // literal's own terminator.
  const String unheld(kUnheld, std::size(kUnheld) - 1);
  TMemoryDataSet unheldTable(nullptr);
  unheldTable.AddFieldDef(u"Ctl\x01Name\x1F", ftWideString, 60);
  unheldTable.AddFieldDef(u"\xD800", ftWideString, 60);
  unheldTable.AddFieldDef(String(u"N\0", 2), ftWideString, 60);
  // A colon in an XML name marks a namespace prefix. The Access root declares od but not a, so
  // neither name may pass as it stands without being checked by a parser that knows namespaces.
  unheldTable.AddFieldDef(u"a:b", ftInteger);
  unheldTable.AddFieldDef(u"od:x", ftInteger);
  unheldTable.AddRow({Variant(unheld), Variant(u"pair 😀 kept"), Variant(unheld), Variant(1), Variant(2)});
  unheldTable.Open();
  // xmllint's exit code stays 0 on namespace errors; Python's parser refuses an unbound prefix
  // and a repeated attribute.
  const auto parse = [this](const std::string& name) {
    const TToolResult lint = RunTool("xmllint --noout " + (Folder / name));
    EXPECT_EQ(lint.Status, 0) << lint.Output;
    EXPECT_EQ(lint.Output, "");
    const TToolResult python =
        RunTool("/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' " + (Folder / name));
    EXPECT_EQ(python.Status, 0) << python.Output;
  };
  for (TQExportXMLType type : {xtDatapacket2, xtAccess}) {
    SCOPED_TRACE(type);
    Exporter.SetDataSet(&Table);
    // A repeated attribute makes a document malformed, so the second ID must get a name of its
    // own, ID1. The check below is for the packet alone, as child elements may repeat.
    Exporter.ExportedFields()->SetCommaText(u"ID,Note,Stamp,ID,Note");  // fields exported twice
    Export(type, "hostile.xml");
    parse("hostile.xml");
    if (type == xtDatapacket2) {
      EXPECT_NE(ReadFile(Folder / "hostile.xml").find(" ID1=\""), std::string::npos);
    }

    Exporter.SetDataSet(&unheldTable);
    // Drops the list made for the first table, so that all columns of this one are exported.
    Exporter.ExportedFields()->Clear();
    Export(type, "unheld.xml");
    parse("unheld.xml");
    const std::string xml = ReadFile(Folder / "unheld.xml");
    // Seven characters cannot be held, and each gives exactly one U+FFFD, also where two stand
    // side by side. The proper surrogate pair in the next column must stay intact.
    EXPECT_NE(xml.find(UTF8Encode(u"nul\xFFFD bell\xFFFD esc\xFFFD ff\xFFFD\xFFFD high\xFFFD low\xFFFD end")),
              std::string::npos) << xml;
    EXPECT_NE(xml.find("pair 😀 kept"), std::string::npos) << xml;
  }
}

// Whatever the charset, the document names its encoding and both xmllint and Python's parser
// read its Chinese names and values; Access date-times keep ISO separators under a locale that
// separates times with a dot.
TEST_F(ExportXMLFile, EveryCharsetIsDeclaredAndReadByBothParsers) {
  REQUIRE_PROGRAM("xmllint");
  TUserCodePages chineseUser("zh_CN");
  // Saved is initialised before the constructor's body changes the separator, and the destructor
  // restores it however the test ends.
  struct TDotTimes {
    Char Saved = FormatSettings.TimeSeparator;
    TDotTimes() { FormatSettings.TimeSeparator = u'.'; }
    ~TDotTimes() { FormatSettings.TimeSeparator = Saved; }
  } dotTimes;
  Table.AddFieldDef(u"名称", ftWideString, 10);
  Table.AddFieldDef(u"Stamp", ftDateTime);
  Table.AddRow({Variant(u"拉力测试"), Variant::FromDateTime(EncodeDateTime(2020, 1, 5, 13, 4, 5, 0))});
  Table.Open();
  for (TQExportCharsetType charset : {ectLocalANSI, ectLocalOEM, ectUTF8, ectUTF16, ectUTF32}) {
    SCOPED_TRACE(charset);
    Exporter.SetCharsetType(charset);
    Export(xtAccess, "access.xml");
    Export(xtDatapacket2, "packet.xml");
    for (const char* name : {"access.xml", "packet.xml"}) {
      // Recoding the output to UTF-8 lets the same search text serve for each charset.
      const TToolResult lint = RunTool("xmllint --encode UTF-8 " + (Folder / name));
      EXPECT_EQ(lint.Status, 0) << lint.Output;
      EXPECT_NE(lint.Output.find("拉力测试"), std::string::npos) << name << "\n" << lint.Output;
    }
    EXPECT_EQ(ReadBack("xml-access", Folder / "access.xml" + " 名称,Stamp access"),
              "[\"拉力测试\", \"2020-01-05T13:04:05\"]\n");
    // Only the start is compared because the packet's stamp is formatted text, which may follow
    // the changed time separator.
    const std::string packet = ReadBack("xml-datapacket", Folder / "packet.xml");
    EXPECT_TRUE(packet.starts_with("[\"名称\", \"Stamp\"]\n[\"拉力测试\", ")) << packet;
  }
}
