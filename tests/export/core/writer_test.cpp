// The output writer, the file exporter's file steps and the export messages.

#include <filesystem>
#include <fstream>

#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4Common.h"
#include "export/core/QExport4Locale.h"
#include "platform/classes/SystemServices.h"
#include "platform/system/FileUtils.h"
#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

// Checks three things in turn: the bytes and padded texts the writer produces, the file an export
// leaves behind, and the wording of export messages. The writer takes its charset from its owner
// exporter, so the first test switches the owner between writes into one memory stream. The file
// tests share a two-row table, an exporter and a launcher that only records what would be opened.
// The message test changes the shared locale object, so it clears its handler and ends on a failed
// load that brings the program's texts back.
TEST(ExportWriter, EncodesPadsAndMarks) {
  TQExport4ASCII owner(nullptr);
  TMemoryStream stream;
  TQExportWriter writer(&owner, &stream);
  // Returns what was written since the last call and clears the stream, so each expectation sees
  // only its own bytes.
  auto bytes = [&] {
    std::string out(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
    stream.Clear();
    return out;
  };
  owner.SetCharsetType(ectUTF16);
  writer.WriteLn(u"");
  // The length is given because the text holds NULs; without it the string would end after the
  // carriage return.
  EXPECT_EQ(bytes(), std::string("\r\0\n\0", 4));
  owner.SetCharsetType(ectUTF32);
  writer.Write(u"a\U0001F600");  // a surrogate pair is one code point
  // U+1F600 is 0x0001F600, so its low byte comes first as 00 F6 01 00. With four bytes for the
  // letter that makes 8, not the 12 that two separate surrogates would take.
  EXPECT_EQ(bytes(), std::string("a\0\0\0\x00\xF6\x01\0", 8));
  owner.SetCharsetType(ectLocalANSI);
  writer.WriteSignature();
  EXPECT_EQ(bytes(), "");
  TQExportWriter orphan(nullptr, &stream);  // without an owner nothing is written
  orphan.Write(u"x");
  EXPECT_EQ(bytes(), "");

  // A text longer than the width is cut to its first characters instead of being returned whole.
  EXPECT_EQ(TQExportWriter::PadL(u"abcdef", u' ', 3), u"abc");
  EXPECT_EQ(TQExportWriter::PadL(u"ab", u'.', 4), u"..ab");
  EXPECT_EQ(TQExportWriter::PadR(u"ab", u'.', 4), u"ab..");
  // Three fill characters are needed; the odd one goes to the right, giving one before and two
  // after.
  EXPECT_EQ(TQExportWriter::PadC(u"ab", u'*', 5), u"*ab**");
  EXPECT_EQ(writer.AlignToStr(ecaCenter), u"Center alignment");
}

namespace {

class ExportFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    Dir = testing::TempDir() + "export_file_" + std::to_string(getpid());
    std::filesystem::remove_all(Dir);
    FillSamples(Table, 2);
    Table.Open();
    Exporter.SetDataSet(&Table);
    Exporter.SetExportType(etCSV);
    // The lambda captures the fixture, so TearDown must take it out before the fixture is
    // destroyed.
    SetShellLauncher([this](const std::vector<std::string>& argv, const std::string&) {
      Launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    SetShellLauncher(nullptr);
    FormatSettings = Saved;
    std::filesystem::remove_all(Dir);
  }
  std::string Dir;
  TMemoryDataSet Table{nullptr};
  TQExport4ASCII Exporter{nullptr};
  std::vector<std::vector<std::string>> Launched;
  // Initialised when the fixture is built, before a test body can change the global settings.
  TFormatSettings Saved = FormatSettings;
};

}  // namespace

TEST_F(ExportFile, TheFolderIsMadeTheNameStampedAndTheFileOpened) {
  FormatSettings.ShortDateFormat = u"yyyy/MM/dd";
  FormatSettings.ShortTimeFormat = u"HH:mm";
  FormatSettings.DateSeparator = u'/';
  FormatSettings.TimeSeparator = u':';
  // 9/24 of a day plus 5/1440 is 09:05. The separators of the date and time formats do not reach
  // the name.
  EXPECT_EQ(DateTimeStampedFileName(u"/out/report.txt", EncodeDate(2024, 1, 31) + 9.0 / 24 + 5.0 / 1440),
            u"/out/report_20240131_0905.txt");

  const String name = UTF8ToString(Dir + "/new/sub/data.csv");
  Exporter.SetFileName(name);
  Exporter.SetAppendDateTimeToFileName(true);
  Exporter.SetShowFile(true);
  Exporter.Execute();
  EXPECT_EQ(Exporter.FileName(), name);
  const String written = Exporter.ExportedFileName();
  EXPECT_TRUE(written.starts_with(UTF8ToString(Dir + "/new/sub/data_"))) << UTF8Encode(written);
  EXPECT_TRUE(FileExists(written));
  // Stops the test here on a wrong count, since the next line indexes the first launch.
  ASSERT_EQ(Launched.size(), 1u);
  EXPECT_EQ(Launched[0].back(), UTF8Encode(written));  // opened with the desktop's handler

  Launched.clear();
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  Exporter.Execute();  // an aborted export is not shown
  EXPECT_TRUE(Launched.empty());
}

TEST_F(ExportFile, AFolderThatCannotBeMadeIsReportedAndNothingWritten) {
  std::filesystem::create_directories(Dir);
  std::ofstream(Dir + "/plain") << "a file, not a folder";
  // A regular file stands where a parent folder is needed, so creation fails whatever rights the
  // user has.
  Exporter.SetFileName(UTF8ToString(Dir + "/plain/sub/data.csv"));
  Exporter.SetAppendDateTimeToFileName(true);
  try {
    Exporter.Execute();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    // The folder's message, then the file that was not written.
    const String message = e.Message();
    const String folder = UTF8ToString("Directory \"" + Dir + "/plain/sub\" not found and cannot be created\n");
    EXPECT_EQ(message.substr(0, folder.size()), folder) << UTF8Encode(message);
    EXPECT_NE(message.find(UTF8ToString(Dir + "/plain/sub/data_")), String::npos) << UTF8Encode(message);
    EXPECT_NE(message.find(u"was not written"), String::npos) << UTF8Encode(message);
  }
  EXPECT_EQ(Exporter.FileName(), UTF8ToString(Dir + "/plain/sub/data.csv"));  // restored
}

TEST(ExportMessages, TheCatalogueAHandlerAndAReplacementFile) {
  EXPECT_EQ(LoadLocaleString(34014), u"Export source (%s) is not assigned");
  EXPECT_EQ(LoadLocaleString(34041), u"Export dialog -- Export to [%s]");
  EXPECT_EQ(LoadLocaleString(35001), u"Export is aborted. The number of columns in the Excel sheet cannot exceed 254.");
  EXPECT_EQ(LoadLocaleString(34999), u"");  // outside the table

  TMemoryDataSet empty(nullptr);
  FillSamples(empty, 0);
  empty.Open();
  TQExport4ASCII exporter(nullptr);
  exporter.SetDataSet(&empty);
  exporter.SetExportEmpty(false);
  // The table is empty and empty exports are off, so an empty result here means that the expected
  // error was not raised.
  auto error = [&] {
    try {
      exporter.ExportToStream(nullptr);
    } catch (const Exception& e) {
      return e.Message();
    }
    return String();
  };
  // The handler supplies the pattern, not the finished message: the source's name is still put in
  // for %s afterwards.
  GetExportLocale().OnLocalize = [](Integer id, String& text) {
    if (id == 34017) text = u"Quelle (%s) ist leer";
  };
  EXPECT_EQ(error(), u"Quelle (DataSet) ist leer");
  GetExportLocale().OnLocalize = [](Integer, String&) {};  // leaves the text: the table's
  EXPECT_EQ(error(), u"Export source (DataSet) is empty");
  GetExportLocale().OnLocalize = nullptr;

  const std::string file = testing::TempDir() + "export_messages_" + std::to_string(getpid()) + ".txt";
  std::ofstream(file) << "34017=源 (%s) 为空\n";
  GetExportLocale().LoadDll(UTF8ToString(file));
  EXPECT_EQ(error(), u"源 (DataSet) 为空");
  EXPECT_EQ(LoadLocaleString(34014), u"");  // the replacement has no such text
  GetExportLocale().LoadDll(u"/no/such/catalogue");  // a failed load leaves the program's texts
  EXPECT_FALSE(GetExportLocale().Loaded());
  EXPECT_EQ(error(), u"Export source (DataSet) is empty");
  std::remove(file.c_str());
}
