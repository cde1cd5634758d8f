// Options files: an exporter's options written, read back into a new exporter, and read by
// Python's configparser with the sections and keys in their order.

#include <fstream>

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4IniFiles.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

using namespace QExport4Test;

namespace {

class ExportOptions : public ::testing::Test {
protected:
  void SetUp() override { std::remove(File.c_str()); }
  void TearDown() override { std::remove(File.c_str()); }
  const std::string File = testing::TempDir() + "export_options_" + std::to_string(getpid()) + ".ini";
  // The program's field names are Chinese: a Chinese user's ANSI page holds them.
  TUserCodePages ChineseUser{"zh_CN"};
};

}  // namespace

TEST_F(ExportOptions, WrittenAndReadBackByANewExporterAndByConfigParser) {
  TQExport4ASCII saved(nullptr);
  UseProgramFormats(saved.Formats());
  saved.SetExportType(etCSV);
  saved.SetCSVComma(u'\t');
  saved.SetSkipRecCount(3);
  saved.SetCaptionRow(2);
  saved.ExportedFields()->SetCommaText(u"PID,测试数据");
  saved.Header()->Add(u"批次 A-17");
  saved.Header()->Add(u"second line");
  saved.Footer()->Add(u"end");
  saved.Captions()->Add(u"PID=Sample");
  saved.UserFormats()->Add(u"Price=#,##0.00");
  saved.ColumnsWidth()->Add(u"PID=8");
  saved.Formats()->SetThousandSeparator(u' ');  // a blank survives the file's trimming
  saved.SetFileName(u"/tmp/out.csv");
  saved.SetCharsetType(ectUTF16);
  saved.SavePropertiesToFile(UTF8ToString(File));

  TQExport4ASCII loaded(nullptr);
  loaded.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(loaded.ExportType(), etCSV);
  EXPECT_EQ(loaded.CSVComma(), u'\t');
  EXPECT_EQ(loaded.SkipRecCount(), 3);
  EXPECT_EQ(loaded.CaptionRow(), 2);
  EXPECT_EQ(loaded.ExportedFields()->CommaText(), u"PID,测试数据");
  EXPECT_EQ(loaded.Header()->Strings(0), u"批次 A-17");
  EXPECT_EQ(loaded.Header()->Count(), 2);
  EXPECT_EQ(loaded.Footer()->Text(), u"end\r\n");
  EXPECT_EQ(loaded.Captions()->Strings(0), u"PID=Sample");
  EXPECT_EQ(loaded.UserFormats()->Strings(0), u"Price=#,##0.00");
  EXPECT_EQ(loaded.ColumnsWidth()->Strings(0), u"PID=8");
  EXPECT_EQ(loaded.Formats()->ThousandSeparator(), u' ');
  EXPECT_EQ(loaded.Formats()->IntegerFormat(), u"# ### ##0");
  EXPECT_EQ(loaded.Formats()->DateFormat(), u"yyyy/M/d");
  EXPECT_EQ(loaded.FileName(), u"/tmp/out.csv");
  EXPECT_EQ(loaded.CharsetType(), ectUTF16);

  // configparser sees the sections and keys in the order the exporter classes write them; the
  // whole file is UTF-8, whatever the ANSI code page (936 here).
  const std::string script =
      "import configparser\n"
      "c = configparser.RawConfigParser()\n"
      "c.optionxform = str\n"
      "c.read(r'" + File + "', encoding='utf-8')\n"
      "for s in c.sections(): print(s + ': ' + ' '.join(c[s].keys()))\n"
      "print(c['HEADER']['line0'])\n"
      "print(c['FIELDS']['field1'])\n"
      "print(c['USER_FORMATS']['line0'], c['ASCII']['Comma'], c['IniVersion']['Number'])\n";
  std::ofstream(File + ".py") << script;
  EXPECT_EQ(CommandOutput("/usr/bin/python3 " + File + ".py"),
            "IniVersion: Number\n"
            "GENERAL: GoToFirstRecord ExportEmpty CurrentRecordOnly ExportRecCount SkipRecCount OnlyVisibleFields "
            "AutocalcStrType CaptionRow FileName ShowFile PrintFile AppendDateTimeToFileName AllowCaptions\n"
            "FIELDS: field0 field1\n"
            "HEADER: line0 line1\n"
            "FOOTER: line0\n"
            "CAPTIONS: line0\n"
            "FORMATS: Integer Float Date Time DateTime Currency BooleanTrue BooleanFalse NullString DecimalSeparator "
            "ThousandSeparator DateSeparator TimeSeparator KeepOriginalFormat\n"
            "USER_FORMATS: line0\n"
            "ASCII: ExportType Comma Quote QuoteStrings QuoteCaptions Spacing Encoding AutoCalcColWidth "
            "TrimCaptionsToDataLength\n"
            "WIDTH: line0\n"
            "批次 A-17\n"
            "测试数据\n"
            "Price=#,##0.00 #9 400\n");
  std::remove((File + ".py").c_str());
}

TEST_F(ExportOptions, AFileWithoutVersionIsPlainTextAndSettingTextsRoundTrip) {
  std::ofstream(File) << "[HEADER]\nline0=\xC5\xFA\xB4\xCE\n[FORMATS]\nDecimalSeparator=\n";
  TQExport4ASCII loaded(nullptr);
  loaded.Formats()->SetDecimalSeparator(u',');
  loaded.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(loaded.Header()->Strings(0), u"批次");  // version 0: the ANSI text as it stands
  EXPECT_EQ(loaded.Formats()->DecimalSeparator(), u',');  // an empty value keeps the separator

  EXPECT_EQ(CharToSettingStr(u'\t'), u"#9");
  EXPECT_EQ(CharToSettingStr(u' '), u"#32");
  EXPECT_EQ(CharToSettingStr(u';'), u";");
  EXPECT_EQ(SettingStrToChar(u"#59"), u';');
  EXPECT_EQ(SettingStrToChar(u"#"), u'#');
  for (const char16_t* refused : {u"ab", u";;", u"#x", u"#0", u"#65536", u"#-5", u"#+5", u""})
    EXPECT_EQ(SettingStrToChar(refused), std::nullopt) << UTF8Encode(refused);
}

// A separator that names no one character (";;", "#0") would put a NUL or a wrong character into
// every line: it keeps the exporter's character, the rest of the file loads, and the load then
// says which values it refused.
TEST_F(ExportOptions, ASeparatorOfMoreThanOneCharacterKeepsItsCharacterAndTheLoadSaysSo) {
  std::ofstream(File) << "[IniVersion]\nNumber=400\n"
                         "[FORMATS]\nDecimalSeparator=;;\nThousandSeparator=#39\n"
                         "[ASCII]\nComma=;;\nQuote=#0\nSpacing=7\n";
  TQExport4ASCII ascii(nullptr);
  ascii.SetCSVComma(u',');
  ascii.SetCSVQuote(u'"');
  ascii.Formats()->SetDecimalSeparator(u'.');
  try {
    ascii.LoadPropertiesFromFile(UTF8ToString(File));
    ADD_FAILURE() << "the refused values were not mentioned";
  } catch (const Exception& e) {
    for (const char* part : {"[FORMATS] DecimalSeparator=;;: the earlier \".\" is kept",
                             "[ASCII] Comma=;;: the earlier \",\" is kept", "[ASCII] Quote=#0: the earlier"})
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << part << " in " << e.what();
  }
  EXPECT_EQ(ascii.CSVComma(), u',');
  EXPECT_EQ(ascii.CSVQuote(), u'"');
  EXPECT_EQ(ascii.Formats()->DecimalSeparator(), u'.');
  EXPECT_EQ(ascii.Formats()->ThousandSeparator(), u'\'');
  EXPECT_EQ(ascii.TXTSpacing(), 7);
}

// Enumerations are stored as ordinals; one out of range (a damaged or hand-edited file) keeps the
// exporter's own value, and the rest of the file still loads.
TEST_F(ExportOptions, EnumerationsOutOfRangeKeepTheirValueAndTheFileLoads) {
  std::ofstream(File) << "[IniVersion]\nNumber=400\n"
                         "[ASCII]\nExportType=4\nEncoding=-1\nSpacing=7\n"
                         "[SQL]\nCustomScriptType=7\nTableName=kept\n"
                         "[ACCESS]\nVersion=2\n";
  TQExport4ASCII ascii(nullptr);
  ascii.SetExportType(etCSV);
  ascii.SetCharsetType(ectUTF16);
  ascii.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(ascii.ExportType(), etCSV);
  EXPECT_EQ(ascii.CharsetType(), ectUTF16);
  EXPECT_EQ(ascii.TXTSpacing(), 7);

  TQExport4SQL sql(nullptr);
  sql.SetCustomScriptType(qstMy);
  sql.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(sql.CustomScriptType(), qstMy);
  EXPECT_EQ(sql.TableName(), u"kept");

  TADO_QExport4Access access(nullptr);
  access.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(access.FileVersion(), afvAccess2003);

  // The last value of each enumeration still loads.
  std::ofstream(File) << "[IniVersion]\nNumber=400\n[ASCII]\nExportType=3\nEncoding=5\n[SQL]\nCustomScriptType=6\n"
                         "[ACCESS]\nVersion=1\n";
  ascii.LoadPropertiesFromFile(UTF8ToString(File));
  sql.LoadPropertiesFromFile(UTF8ToString(File));
  access.LoadPropertiesFromFile(UTF8ToString(File));
  EXPECT_EQ(ascii.ExportType(), etSYLK);
  EXPECT_EQ(ascii.CharsetType(), ectUTF32);
  EXPECT_EQ(sql.CustomScriptType(), qstPg);
  EXPECT_EQ(access.FileVersion(), afvAccess2007);
}
