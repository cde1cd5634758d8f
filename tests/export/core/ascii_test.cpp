// The text exporter's four kinds byte by byte: fixed-width text in each charset with its
// byte-order mark, CSV quoting, the DIF and SYLK records, and trailers after an abort; Chinese
// SYLK and DIF as LibreOffice reads them, written under UTF-8 locales.

#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4CustomSource.h"
#include "tests/export/core/CustomRows.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

namespace {

// Rows of texts from a custom source: first row's texts, second row's texts...
class ExportASCII : public ::testing::Test, protected TCustomRows {
protected:
  void SetUp() override {
    Exporter.SetExportSource(esCustom);
    Exporter.SetCustomSource(&Source);
    UseProgramFormats(Exporter.Formats());
  }
  TQExport4ASCII Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

// The text with "é" as the given bytes.
std::string WithAcute(const std::string& text, const std::string& acute) {
  std::string out;
  for (char c : text) out += c == '~' ? acute : std::string(1, c);
  return out;
}

}  // namespace

TEST_F(ExportASCII, FixedWidthTextInEachCharsetWithItsByteOrderMark) {
  Columns({{u"Name", ectString}, {u"Q", ectString}});
  Rows({{u"abcdefg", u"~"}, {u"x", u"yz"}});
  Exporter.ColumnsWidth()->SetCommaText(u"Name=5,Q=3");
  Exporter.ColumnsAlign()->SetCommaText(u"Q=Right");
  Exporter.SetTXTSpacing(2);
  Exporter.Footer()->Add(u"end");
  // "~" stands for "é" in the source and in the golden text.
  for (auto& row : Data)
    for (String& cell : row)
      if (cell == u"~") cell = u"é";
  const std::string text = "Name     Q\r\nabcde    ~\r\nx       yz\r\nend\r\n";
  auto utf16 = [](const std::string& s, int width) {
    std::string out;
    for (char16_t c : UTF8ToString(s)) {
      out += char(c & 0xFF);
      out += char(c >> 8);
      out.append(width - 2, '\0');
    }
    return out;
  };
  const std::string utf8 = WithAcute(text, "\xC3\xA9");
  struct TCase {
    TQExportCharsetType Charset;
    std::string Bytes;
  };
  const TCase cases[] = {
      {ectLocalANSI, WithAcute(text, "\xE9")},  // 1252
      {ectLocalOEM, WithAcute(text, "\x82")},   // 850
      {ectLocalMAC, WithAcute(text, "\x8E")},   // Mac Roman
      {ectUTF8, "\xEF\xBB\xBF" + utf8},
      {ectUTF16, "\xFF\xFE" + utf16(utf8, 2)},
      {ectUTF32, std::string("\xFF\xFE\0\0", 4) + utf16(utf8, 4)},
  };
  for (const TCase& c : cases) {
    Exporter.SetCharsetType(c.Charset);
    EXPECT_EQ(ExportBytes(&Exporter), c.Bytes) << c.Charset;
  }
}

TEST_F(ExportASCII, CSVQuotesEveryCellThatWouldSplitItsRow) {
  Columns({{u"Name", ectString}, {u"Count", ectInteger}, {u"Note", ectString}});
  Rows({{u"say \"hi\"", u"1234", u"a;b"}, {u"two\nlines", u"-5", u""}});
  Exporter.SetExportType(etCSV);
  Exporter.SetCSVComma(u';');
  Exporter.SetCSVQuoteStrings(true);
  EXPECT_EQ(ExportBytes(&Exporter),
            "\"Name\";\"Count\";\"Note\"\r\n"
            "\"say \"\"hi\"\"\";1,234;\"a;b\"\r\n"
            "\"two\nlines\";-5;\"\"\r\n");
  // A number written with the delimiter is quoted whatever its type or the quoting options.
  Exporter.SetCSVComma(u',');
  Exporter.SetCSVQuoteStrings(false);
  Exporter.SetCSVQuoteCaptions(false);
  EXPECT_EQ(ExportBytes(&Exporter), "Name,Count,Note\r\n\"say \"\"hi\"\"\",\"1,234\",a;b\r\n\"two\nlines\",-5,\r\n");
  Exporter.SetCSVQuote(0);  // no quoting at all
  EXPECT_EQ(ExportBytes(&Exporter), "Name,Count,Note\r\nsay \"hi\",1,234,a;b\r\ntwo\nlines,-5,\r\n");
}

TEST_F(ExportASCII, DIFHeadCountsColumnsAndTuplesAndNumbersAreInvariant) {
  Columns({{u"Name", ectString}, {u"Force", ectFloat}});
  Rows({{u"a", u"1234.5"}, {u"b \"q\"", u"-2"}, {u"c", u"n/a"}});
  Exporter.SetExportType(etDIF);
  Exporter.SetTitle(u"Test");
  Exporter.Formats()->SetThousandSeparator(u'.');
  Exporter.Formats()->SetDecimalSeparator(u',');
  EXPECT_EQ(ExportBytes(&Exporter),
            "TABLE\r\n0,1\r\n\"Test\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,4\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"Name\"\r\n1,0\r\n\"Force\"\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"a\"\r\n0,1234.50\r\nV\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"b \"q\"\"\r\n0,-2.00\r\nV\r\n"
            "-1,0\r\nBOT\r\n1,0\r\n\"c\"\r\n1,0\r\n\"n/a\"\r\n"
            "-1,0\r\nEOD\r\n");
  EXPECT_EQ(Exporter.TotalRows(), 3);
}

TEST_F(ExportASCII, SYLKNumbersRowsFromTheCaptionsAndKeepsRecordsWhole) {
  Columns({{u"Name", ectString}, {u"Force", ectFloat}});
  Rows({{u"a;b", u"1"}, {u"two\r\nlines \"q\"", u"2"}});
  Exporter.SetExportType(etSYLK);
  EXPECT_EQ(ExportBytes(&Exporter),
            "ID;PVASCIIEXPORT\r\n"
            "C;X1;Y1;K\"Name\"\r\nC;X2;Y1;K\"Force\"\r\n"
            "C;X1;Y2;K\"a;;b\"\r\nC;X2;Y2;K\"1.00\"\r\n"
            "C;X1;Y3;K\"two\x1b :lines \"q\"\"\r\nC;X2;Y3;K\"2.00\"\r\n"
            "E\r\n");
  Exporter.SetAllowCaptions(false);
  EXPECT_EQ(ExportBytes(&Exporter).substr(0, 35), "ID;PVASCIIEXPORT\r\nC;X1;Y1;K\"a;;b\"\r\n");
}

TEST_F(ExportASCII, AnAbortedExportEndsWithItsTrailerOnce) {
  Columns({{u"Name", ectString}});
  Rows({{u"a"}, {u"b"}, {u"c"}});
  struct TCase {
    TQExportASCIIType Type;
    std::string Ending;
  };
  const TCase cases[] = {{etDIF, "-1,0\r\nEOD\r\n"}, {etSYLK, "E\r\n"}, {etCSV, "end\r\n"}};
  Exporter.Footer()->Add(u"end");
  for (const TCase& c : cases) {
    Exporter.SetExportType(c.Type);
    for (bool inBeginExport : {true, false}) {
      Exporter.OnBeginExport = [&](TObject*) {
        if (inBeginExport) Exporter.Abort();
      };
      Exporter.OnFetchedRecord = [&](TObject*, Integer) { Exporter.Abort(); };  // the DIF counting pass
      Exporter.OnExportedRecord = [&](TObject*, Integer) { Exporter.Abort(); };
      const std::string bytes = ExportBytes(&Exporter);
      EXPECT_TRUE(bytes.ends_with(c.Ending)) << c.Type << inBeginExport << bytes;
      EXPECT_EQ(bytes.find(c.Ending), bytes.size() - c.Ending.size()) << c.Type << inBeginExport << bytes;
    }
  }
}

// With the default settings, a SYLK and a DIF file of Chinese captions and texts written by a
// Chinese user and by a user of a neutral UTF-8 locale (each with the code pages of that locale)
// read back in LibreOffice: the SYLK file as LibreOffice opens it under that locale, the DIF file,
// which cannot say its character set, when LibreOffice's import is told UTF-8 (the README's
// limits say so).
TEST_F(ExportASCII, LibreOfficeReadsChineseSYLKAndDIFUnderUTF8Locales) {
  REQUIRE_PROGRAM("soffice");
  Columns({{u"名称", ectString}, {u"Force", ectString}});
  Rows({{u"拉力测试", u"1.5"}, {u"中文 and Latin é", u"-2"}});
  TTestFolder folder;
  const std::string expected = "名称,Force\n拉力测试,1.5\n中文 and Latin é,-2\n";
  const char* const locales[] = {"zh_CN.UTF-8", "C.UTF-8"};
  // LibreOffice's CSV of the files into folder/Out.
  const auto convert = [&](const std::string& environment, const std::string& filter, const std::string& files,
                           const std::string& out) {
    return RunTool(environment + " timeout 600 soffice -env:UserInstallation=file://" + (folder / "profile") +
                   " --headless" + filter + " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " +
                   (folder / out) + files);
  };
  std::string difs;
  for (const char* locale : locales) {
    SCOPED_TRACE(locale);
    if (RunTool(std::string("locale -a | grep -qix ") + "'" + StringReplaceAll(locale, "UTF-8", "utf8") + "'").Status != 0) {
      ADD_FAILURE() << locale << " is not installed (scripts/install-deps.sh makes it)";
      continue;
    }
    const std::string name = StringReplaceAll(locale, ".UTF-8", "");
    {
      TUserCodePages user(locale);
      for (TQExportASCIIType type : {etSYLK, etDIF}) {
        Exporter.SetExportType(type);
        Exporter.SetFileName(UTF8ToString(folder / (name + (type == etSYLK ? ".slk" : ".dif"))));
        Exporter.Execute();
      }
    }
    const TToolResult sylk = convert("LC_ALL=" + std::string(locale), "", " " + (folder / (name + ".slk")), "sylk");
    EXPECT_EQ(ReadFile(folder / ("sylk/" + name + ".csv")), expected) << "SYLK\n" << sylk.Output;
    difs += " " + (folder / (name + ".dif"));
  }
  // Both DIF files in one run, each named by the locale it was written under.
  const TToolResult dif = convert("", " --infilter=DIF:76", difs, "dif");
  for (const char* locale : locales)
    EXPECT_EQ(ReadFile(folder / ("dif/" + StringReplaceAll(locale, ".UTF-8", "") + ".csv")), expected)
        << "DIF " << locale << "\n" << dif.Output;
}
