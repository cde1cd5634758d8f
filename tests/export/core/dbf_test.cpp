// The DBF exporter: header, descriptors and records byte by byte, numbers that do not fit,
// nulls, short field names cut on whole characters, memo blocks, refused charsets, aborts; the
// awkward table with Chinese text and binary memos read back by dbfread.

#include <cstring>
#include <ctime>

#include "export/core/QExport4DBF.h"
#include "tests/export/core/FormatFixture.h"
#include "tests/platform/TestSupport.h"

using namespace QExport4Test;

namespace {

class ExportDBF : public ::testing::Test {
protected:
  void SetUp() override { Exporter.SetDataSet(&Table); }
  std::string Export() { return ExportBytes(&Exporter); }
  TMemoryDataSet Table{nullptr};
  TQExport4DBF Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

Cardinal LE32(const std::string& bytes, std::size_t at) {
  Cardinal value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace

TEST_F(ExportDBF, RecordsByteByByte) {
  Table.AddFieldDef(u"Name", ftWideString, 6);
  Table.AddFieldDef(u"Qty", ftFloat);
  Table.AddFieldDef(u"Ok", ftBoolean);
  Table.AddFieldDef(u"Day", ftDate);
  Table.AddRow({Variant(u"Ann"), Variant(1234.5), Variant(true), Variant::FromDateTime(EncodeDate(2024, 1, 31))});
  Table.AddRow({Null(), Null(), Variant(false), Null()});
  Table.AddRow({Variant(u"Bartholomew"), Variant(1e20), Null(), Null()});
  Table.Open();
  const auto yearSince1900 = [] {
    const std::time_t now = std::time(nullptr);
    return std::localtime(&now)->tm_year;
  };
  const int yearBefore = yearSince1900();
  const std::string dbf = Export();
  const std::size_t headerSize = 32 * 5 + 1, recordSize = 1 + 6 + 15 + 1 + 8;
  ASSERT_EQ(dbf.size(), headerSize + 3 * recordSize + 1);
  EXPECT_EQ(dbf[0], '\x03');
  // The date of the last update counts its year from 1900, as readers take it.
  EXPECT_TRUE(dbf[1] == yearBefore || dbf[1] == yearSince1900()) << int(dbf[1]);
  EXPECT_EQ(LE32(dbf, 4), 3u);
  EXPECT_EQ(dbf.substr(8, 2), std::string("\xA1\x00", 2));
  EXPECT_EQ(LE32(dbf, 10), recordSize);
  // Name, type, offset, length and decimals of the second field.
  EXPECT_EQ(dbf.substr(64, 11), std::string("QTY\0\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(dbf[64 + 11], 'N');
  EXPECT_EQ(LE32(dbf, 64 + 12), 6u);
  EXPECT_EQ(dbf[64 + 16], 15);
  EXPECT_EQ(dbf[64 + 17], 4);
  EXPECT_EQ(dbf[headerSize - 1], '\x0D');
  EXPECT_EQ(dbf.substr(headerSize),
            " Ann         1234.5000T20240131"
            "                      F        "
            " Bartho***************         "
            "\x1A");
}

TEST_F(ExportDBF, ShortFieldNamesStayDistinctAndWholeCharacters) {
  TShortFieldNameGenerator names;
  EXPECT_EQ(names.GetShortFieldName(u"Customer name"), u"Customer n");
  EXPECT_EQ(names.GetShortFieldName(u"Customer number"), u"Customer~1");
  EXPECT_EQ(names.GetShortFieldName(u"Customer note"), u"Customer~2");

  TUserCodePages chineseUser("zh_CN");
  Table.AddFieldDef(u"Description1", ftInteger);
  Table.AddFieldDef(u"Description2", ftInteger);
  Table.AddFieldDef(u"测试数据测试数据", ftInteger);  // 16 bytes in code page 936
  Table.Open();
  const std::string dbf = Export();
  EXPECT_EQ(dbf.substr(32, 10), std::string("DESCRIPTIO", 10));
  EXPECT_EQ(dbf.substr(64, 10), std::string("DESCRIPT~1", 10));
  EXPECT_EQ(dbf.substr(96, 10), std::string("\xB2\xE2\xCA\xD4\xCA\xFD\xBE\xDD\xB2\xE2", 10));
}

TEST_F(ExportDBF, MemosFillWholeBlocks) {
  TTestFolder folder;
  Table.AddFieldDef(u"M", ftBlob);
  Table.AddRow({ByteArray(std::string(600, 'a'))});
  Table.AddRow({ByteArray("b")});
  Table.AddRow({Null()});
  Table.Open();
  Exporter.SetFileName(UTF8ToString(folder / "memo.dbf"));
  Exporter.Execute();
  const std::string dbf = ReadFile(folder / "memo.dbf"), dbt = ReadFile(folder / "memo.dbt");
  EXPECT_EQ(dbf[0], '\x83');
  EXPECT_EQ(dbf.substr(65), "          1          3           \x1A");
  ASSERT_EQ(dbt.size(), 4u * 512);
  EXPECT_EQ(LE32(dbt, 0), 4u);
  EXPECT_EQ(dbt.substr(512 + 598, 5), std::string("aa\x1A\x1A\0", 5));
  EXPECT_EQ(dbt.substr(3 * 512, 4), std::string("b\x1A\x1A\0", 4));

  // Without a file for memos the memo fields are blanks of their width.
  const std::string inMemory = Export();
  EXPECT_EQ(inMemory[0], '\x03');
  EXPECT_EQ(inMemory.substr(65), "                                 \x1A");
}

TEST_F(ExportDBF, WideCharsetsAreRefusedBeforeAnythingIsWritten) {
  Table.AddFieldDef(u"A", ftInteger);
  Table.Open();
  for (TQExportCharsetType charset : {ectUTF16, ectUTF32}) {
    Exporter.SetCharsetType(charset);
    TMemoryStream stream;
    EXPECT_THROW(Exporter.ExportToStream(&stream), Exception);
    EXPECT_EQ(stream.Size(), 0);
  }
}

TEST_F(ExportDBF, AbortAfterTwoRowsLeavesAWholeTable) {
  Table.AddFieldDef(u"A", ftInteger);
  for (int i = 1; i <= 4; ++i) Table.AddRow({Variant(i)});
  Table.Open();
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  const std::string dbf = Export();
  EXPECT_EQ(LE32(dbf, 4), 2u);
  EXPECT_EQ(dbf.substr(65), "           1           2\x1A");
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  EXPECT_EQ(Export(), "");
}

TEST_F(ExportDBF, AFullDiskRaises) {
  Table.AddFieldDef(u"A", ftInteger);
  Table.AddRow({Variant(1)});
  Table.Open();
  Exporter.SetFileName(u"/dev/full");
  EXPECT_THROW(Exporter.Execute(), Exception);
}

TEST(ExportDBFFile, DbfreadReadsTheAwkwardTableWithItsMemos) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TTestFolder folder;
  TUserCodePages chineseUser("zh_CN");
  TMemoryDataSet table(nullptr);
  FillMarkup(table);
  table.Open();
  TQExport4DBF exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.SetFileName(UTF8ToString(folder / "fixture.dbf"));
  exporter.Execute();
  EXPECT_EQ(ReadBack("dbf", (folder / "fixture.dbf") + " gbk"),
            "[\"ID:N11.0\", \"AMOUNT:N15.4\", \"DAY:D8.0\", \"NOTE:C60.0\", \"DATA:M10.0\"]\n"
            "[\"1\", \"1234.5\", \"2024-01-31\", \"<b>Ann & \\\"Bob\\\"</b> it's\", \"00FF3C2627225C807A\"]\n"
            "[\"2\", \"-98765.25\", \"1999-12-31\", \"拉力测试 中文\", null]\n"
            "[\"3\", null, null, \"\", null]\n"
            "[\"4\", \"0.5\", \"2000-02-29\", \"two\\r\\nlines\", \"706C61696E206279746573\"]\n"
            "[\"5\", \"1000000.0\", \"2023-07-04\", \"50% of $3 #1 a_b ^2 ~ \\\\ {x}\", null]\n");
}

// The text "NULL" in any case is a value; only a real null is an empty field. Integers keep
// every digit, zero included (the exporter's integer format "#" shows zero as nothing).
TEST(ExportDBFFile, OnlyARealNullIsEmptyAndIntegersKeepEveryDigit) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TTestFolder folder;
  TUserCodePages westernUser("en_US");
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Big", ftLargeint);
  table.AddFieldDef(u"Note", ftWideString, 10);
  table.AddRow({Variant(0), Variant(9007199254740993LL), Variant(u"NULL")});
  table.AddRow({Variant(-1), Variant(INT64_MIN), Variant(u"null")});
  table.AddRow({Variant(2), Null(), Null()});
  table.Open();
  TQExport4DBF exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.SetFileName(UTF8ToString(folder / "nulls.dbf"));
  exporter.Execute();
  EXPECT_EQ(ReadBack("dbf", (folder / "nulls.dbf") + " cp1252"),
            "[\"ID:N11.0\", \"BIG:N20.0\", \"NOTE:C10.0\"]\n"
            "[\"0\", \"9007199254740993\", \"NULL\"]\n"
            "[\"-1\", \"-9223372036854775808\", \"null\"]\n"
            "[\"2\", null, \"\"]\n");
}

// A number field is no wider than a DBF header's length byte describes: wider settings, or
// decimals leaving no room for a digit and the point, are refused naming the setting to change;
// a source's wider precision is kept to the widest field.
TEST(ExportDBFFile, NumberFieldsFitTheirHeader) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TTestFolder folder;
  TUserCodePages westernUser("en_US");
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"X", ftFloat);
  table.AddFieldDef(u"P", ftFMTBcd, 2, 300);
  table.AddRow({Variant(1.25), Variant(3.5)});
  table.Open();
  struct TCase {
    Integer Size, Decimals;
    const char16_t* Refusal;  // the setting the message names, or none
  };
  const TCase cases[] = {{254, 4, nullptr},
                         {256, 4, u"DefaultFloatSize"},
                         {300, 0, u"DefaultFloatSize"},
                         {0, 0, u"DefaultFloatSize"},
                         {10, 9, u"DefaultFloatDecimal"},
                         {10, 12, u"DefaultFloatDecimal"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size);
    TQExport4DBF exporter(nullptr);
    exporter.SetDataSet(&table);
    exporter.SetDefaultFloatSize(c.Size);
    exporter.SetDefaultFloatDecimal(c.Decimals);
    exporter.SetFileName(UTF8ToString(folder / "numbers.dbf"));
    if (c.Refusal) {
      EXPECT_NE(MessageOf([&] { exporter.Execute(); }).find(c.Refusal), String::npos);
      continue;
    }
    exporter.Execute();
    EXPECT_EQ(ReadBack("dbf", (folder / "numbers.dbf") + " cp1252"),
              "[\"X:N254.4\", \"P:N254.2\"]\n[\"1.25\", \"3.5\"]\n");
  }
}

// Chinese texts and field names, names alike once cut or but for case, and date-times to the
// millisecond. Under a Chinese user's code page dbfread (which takes the code page from the
// header) and LibreOffice (which takes it from its import dialog: 85 is its number for code page
// 936) read every field back under a name of its own; under a Western one the first text the
// page cannot hold stops the export, named.
TEST(ExportDBFFile, TextsNamesAndDateTimesReadBackOrWhatThePageCannotHoldIsNamed) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"id", ftInteger);
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Note", ftWideString, 20);
  table.AddFieldDef(u"测试数据测试数据一", ftWideString, 20);
  table.AddFieldDef(u"测试数据测试数据二", ftWideString, 20);
  table.AddFieldDef(u"Stamp", ftDateTime);
  table.AddRow({Variant(1), Variant(10), Variant(u"拉力测试"), Variant(u"中文"), Variant(u"一"),
                Variant::FromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 56, 789))});
  table.AddRow({Variant(2), Variant(20), Variant(u"plain"), Variant(u""), Variant(u"二"),
                Variant::FromDateTime(EncodeDate(1899, 12, 30) + EncodeTime(0, 0, 0, 1))});
  table.AddRow({Variant(3), Variant(30), Null(), Null(), Null(), Null()});
  table.Open();
  TQExport4DBF exporter(nullptr);
  exporter.SetDataSet(&table);
  const auto exportAs = [&](const char* locale, const char* name) {
    TUserCodePages user(locale);
    exporter.SetFileName(UTF8ToString(folder / name));
    try {
      exporter.Execute();
      return std::string("ok");
    } catch (const Exception& e) {
      return UTF8Encode(e.Message());
    }
  };

  ASSERT_EQ(exportAs("zh_CN", "chinese.dbf"), "ok");
  std::ofstream(folder / "read.py") << "import dbfread, sys\n"
                                      "t = dbfread.DBF(sys.argv[1])\n"
                                      "print(t.encoding, [f.name for f in t.fields])\n"
                                      "for r in t: print([str(v) for v in r.values()])\n";
  EXPECT_EQ(RunTool("/usr/bin/python3 " + (folder / "read.py") + " " + (folder / "chinese.dbf")).Output,
            "cp936 ['ID', 'ID~2', 'NOTE', '测试数据测', '测试数据~2', 'STAMP']\n"
            "['1', '10', '拉力测试', '中文', '一', '2024-02-29 13:45:56.789000']\n"
            "['2', '20', 'plain', '', '二', '1899-12-30 00:00:00.001000']\n"
            "['3', '30', '', '', '', 'None']\n");
  if (ProgramInstalled("soffice")) {
    RunTool("LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + (folder / "profile") +
            " --headless --infilter=dBase:85 --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " +
            (folder / "lo") + " " + (folder / "chinese.dbf"));
    std::ofstream(folder / "lo.py") << "import csv, sys\n"
                                       "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8')))\n"
                                       "print([c.split(',')[0] for c in rows[0]])\n"
                                       "for r in rows[1:]: print(r)\n";
    // Every row: the null date-time is an empty cell as well.
    EXPECT_EQ(RunTool("/usr/bin/python3 " + (folder / "lo.py") + " " + (folder / "lo/chinese.csv")).Output,
              "['ID', 'ID~2', 'NOTE', '测试数据测', '测试数据~2', 'STAMP']\n"
              "['1', '10', '拉力测试', '中文', '一', '02/29/24 01:45 PM']\n"
              "['2', '20', 'plain', '', '二', '12/30/99 12:00 AM']\n"
              "['3', '30', '', '', '', '']\n");
  }

  const std::string notWritten = "\n" + (folder / "western.dbf") + " was not written; a file there before is left as it was.";
  EXPECT_EQ(exportAs("en_US", "western.dbf"),
            "The field name \"测试数据测试数据一\" has characters code page 1252 of the DBF file cannot hold. Give the "
            "column a caption it holds, or choose a character set that holds it." + notWritten);
  exporter.ExportedFields()->SetCommaText(u"ID,Note,Stamp");
  EXPECT_EQ(exportAs("en_US", "western.dbf"),
            "Record 1, column \"Note\": \"拉力测试\" has characters code page 1252 of the DBF file cannot hold. "
            "Choose a character set that holds them." + notWritten);
}

// No language byte names UTF-8, so a UTF-8 table carries none (0): dbfread and LibreOffice read it
// whole once told its character set (LibreOffice ignores the byte anyway; 76 is its UTF-8).
TEST(ExportDBFFile, AUtf8TableReadsWholeWhenItsCharacterSetIsChosen) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TTestFolder folder;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"名称", ftWideString, 20);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddRow({Variant(u"拉力测试"), Variant(12.5)});
  table.AddRow({Variant(u"Größe é"), Variant(-3.0)});
  table.Open();
  TQExport4DBF exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.SetCharsetType(ectUTF8);
  exporter.SetFileName(UTF8ToString(folder / "utf8.dbf"));
  exporter.Execute();
  EXPECT_EQ(ReadFile(folder / "utf8.dbf")[29], '\0');
  std::ofstream(folder / "read.py") << "import dbfread, sys\n"
                                      "for r in dbfread.DBF(sys.argv[1], encoding='utf-8'): print(list(r.items()))\n";
  EXPECT_EQ(RunTool("/usr/bin/python3 " + (folder / "read.py") + " " + (folder / "utf8.dbf")).Output,
            "[('名称', '拉力测试'), ('FORCE', 12.5)]\n"
            "[('名称', 'Größe é'), ('FORCE', -3.0)]\n");
  REQUIRE_PROGRAM("soffice");
  RunTool("LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + (folder / "profile") +
          " --headless --infilter=dBase:76 --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " +
          (folder / "lo") + " " + (folder / "utf8.dbf"));
  EXPECT_EQ(ReadFile(folder / "lo/utf8.csv"), "\"名称,C,20\",\"FORCE,N,15,4\"\n拉力测试,12.5000\nGröße é,-3.0000\n");
}
