// The awkward fixture (thousands, negatives, dates, quotes, ";", line breaks, Chinese text,
// nulls) exported as CSV, DIF and SYLK in the ANSI code page of a Chinese user (936) and read by
// LibreOffice and Gnumeric: each cell comes back as written.
//
// What the readers cannot do is left out of their checks: LibreOffice takes the import charset
// of CSV and DIF from filter options and that of SYLK from the locale; Gnumeric reads DIF and
// SYLK as Latin-1 bytes (the check decodes those bytes) and reads no line break in either.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/core/QExport4ASCII.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

using namespace QExport4Test;

namespace {

const char kExpected[] = R"([
  ["ID", "Amount", "Day", "Note"],
  ["1", "1,234.50", "2024/1/31", "plain"],
  ["2", "-98,765.25", "1999/12/31", "He said \"hi\"; then left"],
  ["3", "0.50", "", "two\r\nlines, one cell"],
  ["4", "", "2000/2/29", "拉力测试 中文"],
  ["5,000,000", "1,000,000.00", "2023/7/4", ""]
])";
const char kLineBreakCell[] = "3,3";
// LibreOffice's number for the GBK encoding in filter options (it knows the encoding by no name).
#define kLibreOfficeGBK "85"

class ExportReadBack : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = testing::TempDir() + "export_readback_" + std::to_string(getpid()) + "_" +
          testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir + "/out");
    std::ofstream(Dir + "/expected.json") << kExpected;
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // The fixture in the format, as a file of the test's folder.
  // singleLine: line breaks as blanks, for a reader that cannot read them.
  std::string Export(TQExportASCIIType type, const char* name, bool singleLine = false) {
    TMemoryDataSet table(nullptr);
    FillAwkward(table);
    table.Open();
    TQExport4ASCII exporter(nullptr);
    exporter.SetDataSet(&table);
    UseProgramFormats(exporter.Formats());
    exporter.SetExportType(type);
    exporter.SetCSVComma(u',');
    exporter.SetCharsetType(ectLocalANSI);
    exporter.SetFileName(UTF8ToString(Dir + "/" + name));
    if (singleLine)
      exporter.OnGetExportText = [](TObject*, Integer, String& Text) { Text = StringReplace(Text, u"\r\n", u" ", TReplaceFlags{rfReplaceAll}); };
    TUserCodePages chineseUser("zh_CN");
    exporter.Execute();
    return Dir + "/" + name;
  }

  // LibreOffice converts the file to a UTF-8 CSV file in out/ (one call, its own profile).
  std::string LibreOffice(const std::string& file, const std::string& infilter, const std::string& environment = "") {
    const std::string command = environment + " timeout 300 soffice -env:UserInstallation=file://" + Dir +
                                "/profile --headless" + (infilter.empty() ? "" : " --infilter=\"" + infilter + "\"") +
                                " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false'"
                                " --outdir " + Dir + "/out " + file + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Dir + "/out/" + std::filesystem::path(file).stem().string() + ".csv";
  }

  std::string Gnumeric(const std::string& file, const std::string& options = "") {
    const std::string converted = Dir + "/out/" + std::filesystem::path(file).stem().string() + ".csv";
    const std::string command = "ssconvert " + options + " " + file + " " + converted + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return converted;
  }

  std::string Check(const std::string& converted, const std::string& options = "") {
    return CommandOutput("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/core/readback.py " + options + " " +
                         converted + " " + Dir + "/expected.json");
  }

  // A Chinese locale with the GBK charset, made for the test (no root needed).
  std::string GBKLocale() {
    const std::string command = "localedef -i zh_CN -f GBK " + Dir + "/locale/zh_CN.GBK >/dev/null 2>&1";
    std::filesystem::create_directories(Dir + "/locale");
    std::system(command.c_str());
    return "LOCPATH=" + Dir + "/locale LC_ALL=zh_CN.GBK";
  }

  std::string Dir;
};

#define REQUIRE_PROGRAM(name) \
  if (!ProgramInstalled(name)) GTEST_SKIP() << name " is not installed"

}  // namespace

TEST_F(ExportReadBack, LibreOfficeReadsTheCSVFile) {
  REQUIRE_PROGRAM("soffice");
  const std::string file = Export(etCSV, "fixture.csv");
  EXPECT_EQ(Check(LibreOffice(file, "Text - txt - csv (StarCalc):44,34," kLibreOfficeGBK ",1,,1033,false,false")), "ok\n");
}

TEST_F(ExportReadBack, LibreOfficeReadsTheDIFFile) {
  REQUIRE_PROGRAM("soffice");
  const std::string file = Export(etDIF, "fixture.dif");
  EXPECT_EQ(Check(LibreOffice(file, "DIF:" kLibreOfficeGBK)), "ok\n");
}

TEST_F(ExportReadBack, LibreOfficeReadsTheSYLKFile) {
  REQUIRE_PROGRAM("soffice");
  REQUIRE_PROGRAM("localedef");
  const std::string file = Export(etSYLK, "fixture.slk");
  EXPECT_EQ(Check(LibreOffice(file, "", GBKLocale())), "ok\n");
}

TEST_F(ExportReadBack, GnumericReadsTheCSVFile) {
  REQUIRE_PROGRAM("ssconvert");
  EXPECT_EQ(Check(Gnumeric(Export(etCSV, "fixture.csv"), "--import-encoding=GBK -I Gnumeric_stf:stf_csvtab")), "ok\n");
}

TEST_F(ExportReadBack, GnumericReadsTheDIFAndSYLKFiles) {
  REQUIRE_PROGRAM("ssconvert");
  const std::string options = std::string("--latin1-bytes gbk --skip ") + kLineBreakCell;
  EXPECT_EQ(Check(Gnumeric(Export(etDIF, "fixture.dif", true)), options), "ok\n");
  EXPECT_EQ(Check(Gnumeric(Export(etSYLK, "fixture.slk", true)), options), "ok\n");
}
