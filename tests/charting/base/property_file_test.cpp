// Property text files: a control's published properties written and read back across decimal
// separators and code pages (checked by iconv), the lines left out, the escapes of line breaks,
// prefixed groups, failures, and the by-name setter that themes and OPC items use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "charting/base/iPropertyText.h"
#include "platform/system/FormatSettings.h"
#include "tests/charting/base/ChartingFixture.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/graphics/ImageTools.h"

namespace {

namespace fs = std::filesystem;

// Round-trips a test control's properties through text files in a scratch directory and compares
// the values, the raw bytes and the error messages. Saving and loading depend on two settings
// shared by the whole process, the global FormatSettings and the FG_CODEPAGE_LOCALE environment
// variable, so the fixture sets them up before each test and resets them afterwards. Tests of
// whole files go through the control's save and load methods, while tests of single lines hand a
// string list straight to the reading and writing functions and look at what is left in it.
class PropertyFile : public ChartingTest {
protected:
  void SetUp() override {
    ChartingTest::SetUp();
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // afterwards holds the name of the directory it made.
    std::string pattern = (fs::temp_directory_path() / "charting-properties-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    SavedSettings = FormatSettings;
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
  }
  // Both settings outlive the test object, so leaving them changed would alter how later tests in
  // the same process write numbers and text.
  void TearDown() override {
    FormatSettings = SavedSettings;
    unsetenv("FG_CODEPAGE_LOCALE");
    fs::remove_all(Dir);
    ChartingTest::TearDown();
  }
  String FileName(const std::string& name) const { return UTF8ToString((Dir / name).string()); }
  // Binary mode keeps the CR LF pairs that the tests search for. A file that cannot be opened
  // reads as an empty string.
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The form owns the control, but a test may delete it earlier, as the loops below do to get a
  // fresh copy for each case.
  TTestChartControl* NewControl() {
    auto* c = new TTestChartControl(Form);
    c->SetParent(Form);
    return c;
  }
  // The caller keeps the list because the readers remove the lines they take, and the tests then
  // check what remains.
  static std::unique_ptr<TStringList> Lines(std::initializer_list<const char16_t*> lines) {
    auto list = std::make_unique<TStringList>();
    for (const char16_t* line : lines) list->Add(line);
    return list;
  }

  fs::path Dir;
  TFormatSettings SavedSettings;
};

// The separator changes between saving and loading, so the reader has to accept a number written
// with the other one: "2,5" must give 2.5 while the current separator is a point.
TEST_F(PropertyFile, ValuesComeBackWhicheverDecimalSeparatorWroteThem) {
  struct TCase {
    Char Written, Read;
    const char* LevelLine;
  } cases[] = {{u',', u'.', "Level = 2,5\r\n"}, {u'.', u',', "Level = 2.5\r\n"}};
  for (const TCase& c : cases) {
    FormatSettings.DecimalSeparator = c.Written;
    Control->SetLevel(2.5);
    Control->SetNote(u"first line\r\nsecond line");
    Control->SetInk(clBtnFace);
    Control->SetShade(tsDeep);
    Control->SetFlag(false);
    Control->SetCount(-7);
    Control->SetAutoFrameRate(true);
    Control->SetUpdateFrameRate(25);
    Control->SavePropertiesToFile(FileName("control.txt"));
    const std::string text = Bytes("control.txt");
    EXPECT_NE(text.find(c.LevelLine), std::string::npos) << text;
    // Colours are written as signed decimal numbers. clBtnFace is 0xFF00000F, which as a signed
    // 32-bit value is -16777216 + 15 = -16777201.
    EXPECT_NE(text.find("Ink = -16777201\r\n"), std::string::npos) << text;
    // Each property takes one line of the file, so a line break inside a value has to be escaped
    // or the rest of the note would read as a line of its own.
    EXPECT_NE(text.find("Note = first line#13#10second line\r\n"), std::string::npos) << text;

    FormatSettings.DecimalSeparator = c.Read;
    // A new control starts from its defaults, so matching values can only have come from the file.
    TTestChartControl* copy = NewControl();
    copy->LoadPropertiesFromFile(FileName("control.txt"));
    EXPECT_EQ(copy->Level(), 2.5);
    EXPECT_EQ(copy->Note(), u"first line\r\nsecond line");
    EXPECT_EQ(copy->Ink(), clBtnFace);
    EXPECT_EQ(copy->Shade(), tsDeep);
    EXPECT_FALSE(copy->Flag());
    EXPECT_EQ(copy->Count(), -7);
    EXPECT_TRUE(copy->AutoFrameRate());
    EXPECT_EQ(copy->UpdateFrameRate(), 25);
    delete copy;
  }
}

// iconv decodes the file independently of the code that wrote it. The later load shows that a
// character the code page lacks is lost when written and comes back as a question mark.
TEST_F(PropertyFile, TextIsWrittenWholeInTheConfiguredCodePage) {
  SKIP_WITHOUT("/usr/bin/iconv");
  struct TCase {
    const char* Locale;
    const char* Charset;
    String Note;
    // The emoji takes two UTF-16 units but becomes a single question mark. CP1252 has the ü and
    // the euro sign and lacks only the Chinese character.
    String ReadBack;  // what the code page can hold of it
  } cases[] = {
      {"zh_CN", "CP936", u"力值 上限正 😀", u"力值 上限正 ?"},
      {"en_US", "CP1252", u"Müller 5 € 力", u"Müller 5 € ?"},
  };
  const String longTail(600, u'x');  // far beyond the 255 characters of older files
  for (const TCase& c : cases) {
    // The variable changes between cases within one process, so the code page has to follow it and
    // not stay at the first one used.
    setenv("FG_CODEPAGE_LOCALE", c.Locale, 1);
    Control->SetNote(c.Note + longTail);
    Control->SavePropertiesToFile(FileName("control.txt"));
    const auto run = imagetest::RunTool("/usr/bin/iconv -f " + std::string(c.Charset) + " -t UTF-8 " +
                                        imagetest::Quote(Dir / "control.txt"));
    // iconv fails on a byte sequence that is invalid in the given charset, so status 0 covers the
    // whole file and not just the note.
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("Note = " + UTF8Encode(c.ReadBack + longTail) + "\r\n"), std::string::npos)
        << c.Locale << ": " << run.Output;
    TTestChartControl* copy = NewControl();
    copy->LoadPropertiesFromFile(FileName("control.txt"));
    EXPECT_EQ(copy->Note(), c.ReadBack + longTail) << c.Locale;
    delete copy;
  }
}

TEST_F(PropertyFile, TheLayoutLinesAndTheNameAreLeftOutUnlessAllAreAskedFor) {
  Control->SetName(u"Curve");
  Control->SetHint(u"the live curve");
  Control->SetParentFont(false);
  Control->SavePropertiesToFile(FileName("control.txt"));
  std::string text = Bytes("control.txt");
  // A search from the end limited to position 0 matches only at the very start, so the type line
  // must come first.
  EXPECT_EQ(text.rfind("File Type = TTestChartControl\r\n", 0), 0u) << text;
  // The leading line break ties each match to the start of a line. Without it, "Name = " would
  // also be found inside "Font.Name = ".
  for (const char* name : {"Name", "Left", "Top", "Width", "Height", "Align", "Cursor", "ShowHint", "Tag", "Visible",
                           "Enabled", "Hint"})
    EXPECT_EQ(text.find("\r\n" + std::string(name) + " = "), std::string::npos) << name;
  EXPECT_NE(text.find("\r\nFont.Name = "), std::string::npos);  // only the top-level Name goes

  Control->SetOptionSaveAllProperties(true);
  Control->SavePropertiesToFile(FileName("control.txt"));
  text = Bytes("control.txt");
  EXPECT_NE(text.find("\r\nLeft = 10\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nHint = the live curve\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\nName = "), std::string::npos);
}

TEST_F(PropertyFile, AChartingControlWritesOnlyWhatItPublishesAndReadsOlderFilesWithMore) {
  Control->SetOptionSaveAllProperties(true);
  Control->SetParentFont(false);
  Control->SavePropertiesToFile(FileName("control.txt"));
  const std::string text = Bytes("control.txt");
  for (const char* name : {"Left", "Hint", "Enabled", "Font.Name"})
    EXPECT_NE(text.find("\r\n" + std::string(name) + " = "), std::string::npos) << name;
  // These lines stay out although saving of all properties is switched on, so the option does not
  // widen the set to what the control leaves unpublished.
  for (const char* name : {"ParentColor", "ParentFont", "DragMode", "TabOrder", "TabStop", "BorderWidth",
                           "DoubleBuffered", "Color", "BiDiMode", "DockSite", "Align"})
    EXPECT_EQ(text.find("\r\n" + std::string(name) + " = "), std::string::npos) << name;
  // A file written when those lines were still there loads; its known lines apply.
  std::ofstream(Dir / "older.txt", std::ios::binary)
      << "File Type = TTestChartControl\r\nParentColor = 0\r\nTabOrder = 3\r\nDoubleBuffered = 1\r\nNote = kept\r\n"
         "DragMode = 1\r\n";
  // Three unknown lines stand before Note, so it is applied only if the reader skips them and goes
  // on.
  Control->LoadPropertiesFromFile(FileName("older.txt"));
  EXPECT_EQ(Control->Note(), u"kept");
}

// With the last argument true, Flag at 1 and Count at 0 are dropped as defaults, while Shade is
// kept because tsDeep (1) differs from its default. With false, the default Flag is written too.
TEST_F(PropertyFile, DifferentialSavingLeavesOutOrdinalValuesAtTheirDefaults) {
  Control->SetShade(tsDeep);
  TStringList lines;
  WritePropertiesToList(Control, u"Plot", &lines, true);
  EXPECT_EQ(lines.IndexOf(u"Plot.Flag = 1"), -1);
  EXPECT_EQ(lines.IndexOf(u"Plot.Count = 0"), -1);
  EXPECT_NE(lines.IndexOf(u"Plot.Shade = 1"), -1);
  EXPECT_NE(lines.IndexOf(u"Plot.Level = 0"), -1);  // floating point is always written
  lines.Clear();
  WritePropertiesToList(Control, u"Plot", &lines, false);
  EXPECT_NE(lines.IndexOf(u"Plot.Flag = 1"), -1);
}

// Groups are read in sequence from one shared list, so the lines of a group must stand together.
// The last line has the right prefix but lies behind a foreign one and is not reached.
TEST_F(PropertyFile, AReaderTakesItsOwnPrefixedLinesFromTheTopAndStopsAtAnother) {
  auto lines = Lines({u"Channel0.Ink = 255", u"Channel0.NoSuchThing = 3", u"channel0.Level = 1.5",
                             u"Channel1.Ink = 0", u"Channel0.Count = 4"});
  ReadPropertiesFromList(Control, u"Channel0", lines.get());
  EXPECT_EQ(Control->Ink(), 255);
  EXPECT_EQ(Control->Level(), 0);  // the prefix differs in case: the reader stops there
  // Ink and the unknown NoSuchThing were both removed, so 5 - 2 = 3 lines remain for the next
  // reader.
  EXPECT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Strings(0), u"channel0.Level = 1.5");
}

// The escape itself cannot be escaped, so the characters #13 typed into a value are
// indistinguishable from a written line break.
TEST_F(PropertyFile, ValuesLoseTheirLeadingBlanksAndALiteralLineBreakCodeReadsAsOne) {
  auto lines = Lines({u"Note =    padded #13 literal"});
  ReadPropertiesFromList(Control, String(), lines.get());
  EXPECT_EQ(Control->Note(), u"padded \r literal");
}

TEST_F(PropertyFile, AFailedLoadReportsTheCauseAndClosesTheUpdateBracket) {
  // The lines apply in order: Level succeeds, Count fails, and Flag is never reached, so it keeps
  // its default of true.
  std::ofstream(Dir / "bad.txt") << "File Type = TTestChartControl\r\nLevel = 3.5\r\nCount = many\r\nFlag = 0\r\n";
  EXPECT_EQ(MessageOf([&] { Control->LoadPropertiesFromFile(FileName("bad.txt")); }),
            u"Error Loading Properties - 'many' is not a valid integer value");
  EXPECT_EQ(Control->Level(), 3.5);  // lines before the failure stay applied
  EXPECT_TRUE(Control->Flag());
  EXPECT_FALSE(Control->GetUpdateActive());
  // Handles any paint still outstanding, so that the count below belongs to the one request.
  PaintsAfterMessages();
  Control->RequestRepaint();
  EXPECT_EQ(PaintsAfterMessages(), 1);
}

// Called directly, the reader gives the bare cause. The "Error Loading Properties - " prefix is
// added when loading from a file.
TEST_F(PropertyFile, DamagedValuesAreRefusedRatherThanStored) {
  struct TCase {
    const char16_t* Line;
    const char16_t* Message;
  } cases[] = {
      {u"Shade = 7", u"'7' is not a valid value for property Shade"},
      {u"PopupMenu.AutoPopup = 1", u"Property PopupMenu holds no object to set PopupMenu.AutoPopup in"},
      {u"Level = two", u"'two' is not a valid floating point value"},
  };
  for (const TCase& c : cases) {
    auto lines = Lines({c.Line});
    EXPECT_EQ(MessageOf([&] { ReadPropertiesFromList(Control, String(), lines.get()); }), c.Message);
  }
  EXPECT_EQ(Control->Shade(), tsPlain);
}

TEST_F(PropertyFile, AMissingFileIsReportedAsALoadError) {
  const String message = MessageOf([&] { Control->LoadPropertiesFromFile(FileName("missing.txt")); });
  EXPECT_EQ(message.rfind(u"Error Loading Properties - ", 0), 0u) << UTF8Encode(message);
  EXPECT_FALSE(Control->GetUpdateActive());
}

// Names match without regard to case, and a line that is found is removed, which takes the list
// from three lines to two.
TEST_F(PropertyFile, HeaderLinesAreFoundAndTakenByName) {
  auto lines = Lines({u"File Type = TiPlot", u"ChannelCount = 6", u"Channel0.Ink = 1"});
  String value;
  EXPECT_TRUE(ExtractNameValue(u"channelcount", value, lines.get()));
  EXPECT_EQ(value, u"6");
  EXPECT_EQ(lines->Count(), 2);
  EXPECT_FALSE(ExtractNameValue(u"DataViewCount", value, lines.get()));
  String name;
  SplitNameValue(u"  a b ;  c ", u";", name, value);
  EXPECT_EQ(name, u"a b");
  EXPECT_EQ(value, u"c");
  // Both strings still hold the results of the previous split, so this also shows that they are
  // cleared when no separator is found.
  SplitNameValue(u"no separator", u"=", name, value);
  EXPECT_TRUE(name.empty() && value.empty());
}

TEST_F(PropertyFile, SettingByNameConvertsTheTextAsThemesAndOPCItemsNeed) {
  FormatSettings.DecimalSeparator = u',';
  SetPropertyValue(Control, String(), Variant(String(u"False")), u"Enabled");
  EXPECT_FALSE(Control->Enabled());
  SetPropertyValue(Control, String(), Variant(String(u"2")), u"BorderStyle");
  EXPECT_EQ(Control->BorderStyle(), ibsLowered);
  // An enumerated property takes its ordinal as text, as "2" above, but not the name of a value.
  EXPECT_THROW(SetPropertyValue(Control, String(), Variant(String(u"ibsRaised")), u"BorderStyle"), EConvertError);
  SetPropertyValue(Control, String(), Variant(String(u"yes")), u"FLAG");  // two-valued: anything but 0 is 1
  EXPECT_TRUE(Control->Flag());
  SetPropertyValue(Control, String(), Variant(String(u"1,25")), u"Level");
  EXPECT_EQ(Control->Level(), 1.25);
  // The dotted name leads through the control's Font object to the property inside it.
  SetPropertyValue(Control, String(), Variant(255), u"Font.Color");
  EXPECT_EQ(Control->Font()->Color(), 255);
  SetPropertyValue(Control, String(), Variant(1), u"NoSuchProperty");  // nothing happens
  EXPECT_EQ(FindPropertyKind(Control, String(), u"font.color"), tkInteger);
  EXPECT_EQ(FindPropertyKind(Control, String(), u"Note"), tkUString);
  // An unknown name gives tkUnknown instead of an exception, so a caller can test for a property
  // before setting it.
  EXPECT_EQ(FindPropertyKind(Control, String(), u"Nothing"), tkUnknown);
}

}  // namespace
