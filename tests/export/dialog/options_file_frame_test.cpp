// The export options file's frame: its common sections written from and read into the settings
// structure, read back by Python's configparser and crudini, and a save that fails on the way.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/dialog/QExport4OptionsFileFrame.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/ToolRun.h"

namespace {

using namespace QExport4;
using QExport4Test::RunTool;

namespace fs = std::filesystem;

// Export types as the numbers that General.ExportType holds. A file that names no type loads as 0,
// so kXLS doubles as that fallback.
constexpr Integer kXLS = 0, kWord = 1, kHTML = 3;

// Gives each test an empty folder of its own and the path of an options file in it. Save and Load
// pass the settings structure straight to the frame's functions, with no form between. Because
// nothing else uses the folder, a test can list it to see whether a save left a second file
// behind.
class OptionsFileFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An array and not a pointer to a literal: mkdtemp writes the final name over the six X
    // characters in place.
    char folder[] = "/tmp/options_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    Folder = folder;
    Path = Folder + "/export.cfg";
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Every setting differs from its default.
  static TExportCommonOptions Full(Integer Type) {
    TExportCommonOptions o;
    // Plain strings go through the ANSI code page, so only the header and footer hold other text.
    o.General = {Type, u"/data/out/weekly.doc", false, true, false, false, true, 250, 3, false, 2};
    // General and Formats are filled by position, so a member moved or inserted in either
    // structure shifts the values here, without a compile error where the types agree.
    o.Formats = {u"#,##0", u"0.000", u"yyyy-mm-dd", u"hh:nn", u"yyyy-mm-dd hh:nn", u"0.00 EUR",
                 u"yes", u"no", u"(null)", u',', u'.', u'-', u'.'};
    // Deliberately not in the order of Fields: the section must keep the order of this list, Force
    // before Time.
    o.UserFormats = {{u"Force", u"0.0 N"}, {u"Time", u"nn:ss"}};
    o.Fields = {u"Time", u"Force", u"Gauge"};
    // The empty middle line has to survive as line1 with no value; dropping it would move the last
    // line up.
    o.Header = {u"拉力测试 weekly report", u"", u"second line"};
    o.Footer = {u"end"};
    o.Captions = {{u"Time", u"Time (s)"}, {u"Force", u"Force (N)"}, {u"Gauge", u"Gauge"}};
    o.Aligns = {{u"Time", u"Left"}, {u"Force", u"Right"}, {u"Gauge", u"Center"}};
    // Widths are kept as text. A save refuses one that is not a number, while a load takes it
    // unchecked.
    o.Widths = {{u"Time", u"12"}, {u"Force", u"8"}, {u"Gauge", u"0"}};
    return o;
  }
  void Save(const TExportCommonOptions& Options) {
    // The sections are written inside the callback, so an exception thrown there passes through
    // SaveExportOptionsFile, which can then leave the old file in place.
    SaveExportOptionsFile(UTF8ToString(Path), [&](TQIniFile* ini) { WriteCommonOptions(ini, Options); });
  }
  // Defaults is a copy that the reader overwrites with what the file holds; whatever the file
  // lacks comes back unchanged. The caller's structure is untouched and can be used for a second
  // load.
  TExportCommonOptions Load(TExportCommonOptions Defaults = {}) {
    TQIniFile ini(UTF8ToString(Path));
    ReadCommonOptions(&ini, Defaults);
    return Defaults;
  }
  std::string Text() {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a Load
  // follows.
  void WriteText(const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
  std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    // Directory order is unspecified, so compare the result directly only when a single name is
    // expected.
    for (const auto& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename().string());
    return names;
  }
  // What configparser reads: one line per section, its keys in order.
  std::string ConfigParserView() {
    // interpolation=None keeps a percent sign in a value from being taken as a reference, and
    // optionxform=str stops configparser from turning the keys into lower case.
    const auto result = RunTool(
        "/usr/bin/python3 -c \"import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "for s in c.sections(): print(s+': '+' '.join(c[s].keys()))\" " +
        Path);
    EXPECT_EQ(result.Status, 0) << result.Output;
    return result.Output;
  }

  std::string Folder, Path;
};

// Compares setting by setting, so a new member is not covered until it is added here. The three
// flags for shown pages are left out: they steer a save and are not settings read back.
void ExpectSame(const TExportCommonOptions& Got, const TExportCommonOptions& Want) {
  const auto& g = Got.General;
  const auto& w = Want.General;
  EXPECT_EQ(g.ExportType, w.ExportType);
  EXPECT_EQ(g.FileName, w.FileName);
  EXPECT_EQ((std::vector<bool>{g.ShowFile, g.PrintFile, g.GoToFirstRecord, g.ExportEmpty, g.CurrentRecordOnly,
                               g.AllowCaptions}),
            (std::vector<bool>{w.ShowFile, w.PrintFile, w.GoToFirstRecord, w.ExportEmpty, w.CurrentRecordOnly,
                               w.AllowCaptions}));
  EXPECT_EQ((std::vector<Integer>{g.ExportRecCount, g.SkipRecCount, g.CaptionRow}),
            (std::vector<Integer>{w.ExportRecCount, w.SkipRecCount, w.CaptionRow}));
  const auto& gf = Got.Formats;
  const auto& wf = Want.Formats;
  EXPECT_EQ((std::vector<String>{gf.IntegerFmt, gf.FloatFmt, gf.DateFmt, gf.TimeFmt, gf.DateTimeFmt, gf.CurrencyFmt,
                                 gf.BooleanTrue, gf.BooleanFalse, gf.NullString}),
            (std::vector<String>{wf.IntegerFmt, wf.FloatFmt, wf.DateFmt, wf.TimeFmt, wf.DateTimeFmt, wf.CurrencyFmt,
                                 wf.BooleanTrue, wf.BooleanFalse, wf.NullString}));
  // Joins the four separators into one string, so a mismatch prints them together; Full gives
  // ",.-.".
  EXPECT_EQ((String{gf.DecimalSpt, gf.ThousandSpt, gf.DateSpt, gf.TimeSpt}),
            (String{wf.DecimalSpt, wf.ThousandSpt, wf.DateSpt, wf.TimeSpt}));
  EXPECT_EQ(Got.UserFormats, Want.UserFormats);
  EXPECT_EQ(Got.Fields, Want.Fields);
  EXPECT_EQ(Got.Header, Want.Header);
  EXPECT_EQ(Got.Footer, Want.Footer);
  EXPECT_EQ(Got.Captions, Want.Captions);
  EXPECT_EQ(Got.Aligns, Want.Aligns);
  EXPECT_EQ(Got.Widths, Want.Widths);
}

TEST_F(OptionsFileFrameTest, WhatIsSavedLoadsBackWholeAndOtherReadersSeeTheSections) {
  // Of the types used here, kWord is the one that writes both ALIGN and WIDTH, so one save covers
  // every section.
  const TExportCommonOptions saved = Full(kWord);
  Save(saved);
  ExpectSame(Load(), saved);
  EXPECT_EQ(ConfigParserView(),
            "IniVersion: Number\n"
            "GENERAL: ExportType FileName ShowFile PrintFile GoToFirstRecord ExportEmpty CurrentRecordOnly "
            "ExportRecCount SkipRecCount AllowCaptions CaptionRow\n"
            "FORMATS: Integer Float Date Time DateTime Currency BooleanTrue BooleanFalse NullString "
            "DecimalSeparator ThousandSeparator DateSeparator TimeSeparator\n"
            "USER_FORMATS: Force Time\n"
            "FIELDS: field0 field1 field2\n"
            "HEADER: line0 line1 line2\n"
            "FOOTER: line0\n"
            "CAPTIONS: Time Force Gauge\n"
            "ALIGN: Time Force Gauge\n"
            "WIDTH: Time Force Gauge\n");
  const auto get = [&](const char* Section, const char* Key) {
    return RunTool(std::string("crudini --get ") + Path + " " + Section + " " + Key).Output;
  };
  EXPECT_EQ(get("IniVersion", "Number"), "400\n");
  EXPECT_EQ(get("GENERAL", "ExportRecCount"), "250\n");
  // Booleans are stored as 1 and 0; PrintFile is true in Full.
  EXPECT_EQ(get("GENERAL", "PrintFile"), "1\n");
  EXPECT_EQ(get("HEADER", "line0"), "拉力测试 weekly report\n");  // the UTF-8 bytes of the line
  EXPECT_EQ(get("WIDTH", "Time"), "12\n");
}

// Which sections a save writes depends on the pages shown and, for ALIGN and WIDTH, on the type;
// a load reads ALIGN and WIDTH only for the type the file names.
TEST_F(OptionsFileFrameTest, HiddenPagesAndTheTypeDecideTheSections) {
  // Formats governs FORMATS and USER_FORMATS, HeaderFooter governs HEADER and FOOTER, and Captions
  // governs CAPTIONS, ALIGN and WIDTH. The type then drops ALIGN for kXLS and WIDTH for kHTML, so
  // a column section needs both its page and its type.
  const struct {
    Integer Type;
    bool Formats, HeaderFooter, Captions;
    const char* Sections;
  } cases[] = {
      {kXLS, true, true, true, "IniVersion GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS WIDTH"},
      {kHTML, true, true, true, "IniVersion GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS ALIGN"},
      {kWord, false, false, false, "IniVersion GENERAL FIELDS"},
      {kWord, false, true, true, "IniVersion GENERAL FIELDS HEADER FOOTER CAPTIONS ALIGN WIDTH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sections);
    // Every list is filled whatever the case, so a section missing from the file is due to a flag
    // or the type and not to a lack of data.
    TExportCommonOptions saved = Full(c.Type);
    saved.FormatsShown = c.Formats;
    saved.HeaderFooterShown = c.HeaderFooter;
    saved.CaptionsShown = c.Captions;
    Save(saved);
    const std::string sections = RunTool("/usr/bin/python3 -c \"import configparser,sys\n"
                                         "c=configparser.ConfigParser(interpolation=None)\n"
                                         "c.read(sys.argv[1],encoding='utf-8')\n"
                                         "print(' '.join(c.sections()))\" " +
                                         Path)
                                     .Output;
    EXPECT_EQ(sections, std::string(c.Sections) + "\n");
    // Loaded over plain defaults, so any list that is not empty came from the file.
    const TExportCommonOptions loaded = Load();
    // For kHTML the right side is true and no widths may load; for kXLS with captions shown it is
    // false and they must. With captions hidden both lists are empty for any type.
    EXPECT_EQ(loaded.Widths.empty(), c.Type == kHTML || !c.Captions);
    EXPECT_EQ(loaded.Aligns.empty(), c.Type == kXLS || !c.Captions);
    // A hidden Formats page leaves the formats at what the component gave.
    EXPECT_EQ(loaded.Formats.DateFmt, c.Formats ? String(u"yyyy-mm-dd") : String());
  }
}

TEST_F(OptionsFileFrameTest, HandWrittenFilesLoadWithTheirOwnKeyOrderAndDefaults) {
  // No version: the header is taken as it stands; lines in key order, whatever their numbers.
  WriteText("[HEADER]\nline5=first\nline1=second\n[FIELDS]\nfield3=Force\nfield0=Time\n"
            "[GENERAL]\nShowFile=0\nExportEmpty=0\n[WIDTH]\nTime=7\nForce=\n");
  TExportCommonOptions defaults;
  // Set to something other than kXLS so that the fallback for a missing type can be told from a
  // default that was kept.
  defaults.General.ExportType = kHTML;
  defaults.General.SkipRecCount = 5;
  const TExportCommonOptions loaded = Load(defaults);
  EXPECT_EQ(loaded.Header, (std::vector<String>{u"first", u"second"}));
  EXPECT_EQ(loaded.Fields, (std::vector<String>{u"Force", u"Time"}));
  // WIDTH is read further down for the same reason: it goes by this type and not by the kHTML
  // default, which has no widths.
  EXPECT_EQ(loaded.General.ExportType, kXLS);  // a missing type is XLS, not the current one
  EXPECT_FALSE(loaded.General.ShowFile);
  EXPECT_FALSE(loaded.General.ExportEmpty);
  EXPECT_EQ(loaded.General.SkipRecCount, 5);
  // "Force=" yields an entry with an empty text, not a missing entry.
  EXPECT_EQ(loaded.Widths, (TOptionsPairs{{u"Time", u"7"}, {u"Force", u""}}));  // the text as it stands

  // A missing file reads like an empty one: no error, empty lists, and the given defaults kept.
  fs::remove(Path);
  const TExportCommonOptions empty = Load(defaults);
  EXPECT_TRUE(empty.Fields.empty() && empty.Header.empty() && empty.Captions.empty() && empty.Widths.empty());
  EXPECT_EQ(empty.General.SkipRecCount, 5);
}

TEST_F(OptionsFileFrameTest, AFailedSaveLeavesTheOldFileByteForByteAndSaysWhy) {
  Save(Full(kWord));
  // Unlike the usual mode of a newly created file, so the check at the end can tell kept
  // permissions from fresh ones.
  chmod(Path.c_str(), 0640);
  const std::string before = Text();
  // The type must be one that writes WIDTH; with kHTML the bad width would never be looked at.
  TExportCommonOptions bad = Full(kXLS);
  bad.Widths[1].second = u"8x";
  try {
    Save(bad);
    FAIL() << "the save went through";
  } catch (const EConvertError& e) {
    const std::string message = UTF8Encode(e.Message());
    // The message has to give the file, the refused text with its field, and the state the file
    // was left in.
    EXPECT_NE(message.find(Path), std::string::npos) << message;
    EXPECT_NE(message.find("\"8x\" of field Force"), std::string::npos) << message;
    EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
  }
  EXPECT_EQ(Text(), before);
  // The folder still holds one name, so the failed save left no partial file beside the old one.
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"export.cfg"});

  // A good save replaces the file and keeps its permissions.
  Save(Full(kXLS));
  struct stat st{};
  ASSERT_EQ(stat(Path.c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_NE(Text(), before);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"export.cfg"});
}

// A write error half way (here the file-size limit of a child process) leaves the old file too.
TEST_F(OptionsFileFrameTest, AWriteErrorHalfWayLeavesTheOldFile) {
  Save(Full(kWord));
  const std::string before = Text();
  TExportCommonOptions big = Full(kWord);
  // 400 lines of 54 characters make more than 21,600 bytes, far beyond the 200 spare bytes the
  // limit leaves.
  big.Header.assign(400, u"a header line long enough to outgrow the limit quickly");
  // The limit is set in a child because it covers the whole process, and a lowered hard limit
  // cannot be raised again without privileges.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the save can report.
    signal(SIGXFSZ, SIG_IGN);
    // The old size plus 200 bytes lets the write begin and then fail on the way.
    const rlimit limit{static_cast<rlim_t>(before.size() + 200), static_cast<rlim_t>(before.size() + 200)};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Save(big);
    } catch (const EIniFileException& e) {
      // _exit leaves without running TearDown or the rest of the tests in the child, so the folder
      // stays for the parent to inspect.
      _exit(e.Message().find(u"left as it was") != String::npos ? 0 : 2);
    } catch (...) {
      _exit(3);
    }
    // Reached only when the save threw nothing.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code below has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved anyway, 2: the message does not say so, 3: another error";
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"export.cfg"});
}

}  // namespace
