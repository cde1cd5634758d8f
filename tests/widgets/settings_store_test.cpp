// The settings store: where its ini file or registry key lies, values written and read back
// (checked with crudini), write-back timing, a final write that fails, and the registry's
// section listing.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/classes/Application.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileUtils.h"
#include "platform/system/MemoryStream.h"
#include "tests/widgets/RegistryFixture.h"
#include "widgets/RzRegIniFile.h"

using namespace Rz;

namespace {

std::string Utf8(const String& s) { return UTF8Encode(s); }

// Binary mode keeps the byte-order mark and line ends as they are on disk. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What crudini reads from an ini file: the value, or "(missing)". crudini does not skip a UTF-8
// byte-order mark, so it reads a copy without one.
std::string Crudini(const std::filesystem::path& file, const std::string& section, const std::string& key) {
  std::filesystem::path read = file;
  const std::string content = ReadFile(file);
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
    // The copy lies beside the original and stays there, so a test that counts files in a folder
    // has to do so before calling this.
    read += ".nobom";
    // The stream is a temporary that closes at the end of the statement, so the copy is complete
    // before crudini opens it.
    std::ofstream(read, std::ios::binary) << content.substr(3);
  }
  // Quoted so that spaces in a path or name stay in one argument. Error text is thrown away, as
  // the exit status already tells of a failure.
  const std::string command = "crudini --get '" + read.string() + "' '" + section + "' '" + key + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // A pipe that did not open counts as a failure too. A missing file, section or key all end in a
  // non-zero status and so in "(missing)".
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  if (status != 0) return "(missing)";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

using SettingsStore = RegistryFolderTest;

TEST_F(SettingsStore, TheIniFileLiesWhereThePathAndSpecialFolderSay) {
  const String exe = ParamStr(0);
  // The extension becomes .ini for relative paths, an empty path takes the program's name, and an
  // absolute path is kept as given, extension included.
  struct TCase {
    String Path;
    TRzSpecialFolder Folder;
    String Expected;
  } cases[] = {
      {u"", sfNone, ChangeFileExt(exe, u".ini")},
      {u"settings", sfNone, ExtractFilePath(exe) + u"settings.ini"},
      {u"settings.cfg", sfNone, ExtractFilePath(exe) + u"settings.ini"},
      {u"/data/my.cfg", sfNone, u"/data/my.cfg"},
      {u"Sub/tool.dat", sfUserAppDataLocal, UTF8ToString((Dir / "share").string()) + u"/Sub/tool.ini"},
      {u"", sfUserAppDataLocal, UTF8ToString((Dir / "share").string()) + u"/" + ChangeFileExt(ExtractFileName(exe), u".ini")},
  };
  for (const TCase& c : cases) {
    TRzRegIniFile store(nullptr);
    store.SetPath(c.Path);
    store.SetSpecialFolder(c.Folder);
    EXPECT_EQ(store.Path(), c.Path) << "nothing is resolved before the first operation";
    // The value read does not matter; any first operation makes the store work out its full path.
    store.ReadString(u"S", u"V", u"");
    EXPECT_EQ(Utf8(store.Path()), Utf8(c.Expected));
  }
  EXPECT_TRUE(std::filesystem::is_directory(Dir / "share" / "Sub")) << "the subfolder is made";
}

TEST_F(SettingsStore, ValuesAreWrittenAtOnceAndReadBackByTypeWithDefaults) {
  const auto file = Dir / "store.ini";
  {
    TRzRegIniFile store(nullptr);
    store.SetPath(UTF8ToString(file.string()));
    store.WriteString(u"Frame", u"Name", u"groove");
    store.WriteInteger(u"Frame", u"Width", -42);
    store.WriteBool(u"Frame", u"Visible", true);
    store.WriteFloat(u"Other", u"Ratio", 2.5);
    // The store is still open here, so crudini finds the value only if the write has already
    // reached the disk.
    EXPECT_EQ(Crudini(file, "Frame", "Name"), "groove");
    EXPECT_EQ(Crudini(file, "Frame", "Width"), "-42");
    EXPECT_EQ(Crudini(file, "Frame", "Visible"), "1");
    EXPECT_EQ(store.ReadInteger(u"Frame", u"Width", 0), -42);
    EXPECT_EQ(store.ReadInteger(u"Frame", u"Missing", 7), 7);
    EXPECT_TRUE(store.ReadBool(u"Frame", u"Visible", false));
    EXPECT_DOUBLE_EQ(store.ReadFloat(u"Other", u"Ratio", 0), 2.5);
    EXPECT_TRUE(store.SectionExists(u"Other"));
    EXPECT_TRUE(store.ValueExists(u"Frame", u"Name"));
    store.DeleteKey(u"Frame", u"Name");
    EXPECT_EQ(Crudini(file, "Frame", "Name"), "(missing)");
    store.EraseSection(u"Other");
    EXPECT_EQ(Crudini(file, "Other", "Ratio"), "(missing)");
    TMemoryStream bytes;
    const Byte data[] = {1, 0xAB, 0};
    bytes.Write(data, 3);
    // Writing left the position at 3; rewinding hands the stream over at its first byte.
    bytes.SetPosition(0);
    store.WriteBinaryStream(u"Frame", u"Data", bytes);
    // Each byte becomes two hex digits with nothing between them, and the zero byte at the end is
    // kept.
    EXPECT_EQ(Crudini(file, "Frame", "Data"), "01AB00");
  }
  // A second store has nothing in memory, so the value must come from the file.
  TRzRegIniFile again(nullptr);
  again.SetPath(UTF8ToString(file.string()));
  EXPECT_EQ(again.ReadInteger(u"Frame", u"Width", 0), -42);
}

TEST_F(SettingsStore, WithoutAutoUpdateChangesWaitForUpdateIniFileOrTheEnd) {
  const auto file = Dir / "later.ini";
  {
    TRzRegIniFile store(nullptr);
    store.SetAutoUpdateIniFile(false);
    store.SetFileEncoding(feUTF8);
    store.SetPath(UTF8ToString(file.string()));
    store.WriteString(u"A", u"Text", u"первый");
    // The write stays in memory, and not even an empty file is made for it.
    EXPECT_FALSE(std::filesystem::exists(file));
    store.UpdateIniFile();
    EXPECT_EQ(Crudini(file, "A", "Text"), "первый");
    EXPECT_EQ(ReadFile(file).substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with its byte-order mark";
    store.WriteString(u"A", u"Text", u"second");
    // The second value is still pending, so the disk holds the one saved by UpdateIniFile().
    // Leaving the block frees the store, which writes the rest.
    EXPECT_EQ(Crudini(file, "A", "Text"), "первый");
  }
  EXPECT_EQ(Crudini(file, "A", "Text"), "second") << "written when the store goes";
}

TEST_F(SettingsStore, ChangingTheLocationMovesTheStore) {
  TRzRegIniFile store(nullptr);
  store.SetPath(UTF8ToString((Dir / "one.ini").string()));
  store.WriteInteger(u"S", u"V", 1);
  store.SetPath(UTF8ToString((Dir / "two.ini").string()));
  // The values of the first file are not carried along: the new place has none yet, so the default
  // comes back.
  EXPECT_EQ(store.ReadInteger(u"S", u"V", 0), 0);
  store.WriteInteger(u"S", u"V", 2);
  EXPECT_EQ(Crudini(Dir / "one.ini", "S", "V"), "1");
  EXPECT_EQ(Crudini(Dir / "two.ini", "S", "V"), "2");
}

TEST_F(SettingsStore, TheRegistryKeyDefaultsToTheProgramUnderSoftwareTemp) {
  TRzRegIniFile store(nullptr);
  store.SetPathType(ptRegistry);
  store.WriteInteger(u"Frame", u"Style", 3);
  // The key is named after the program without its extension, and each section is a subkey below
  // it.
  const String name = ChangeFileExt(ExtractFileName(ParamStr(0)), u"");
  EXPECT_EQ(store.Path(), u"\\Software\\Temp\\" + name);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\Software\\Temp\\" + name + u"\\Frame"));
  // Read with the registry's own integer call, so the value must have been stored as a number and
  // not as text.
  EXPECT_EQ(registry.ReadInteger(u"Style"), 3);
  EXPECT_EQ(store.ReadInteger(u"Frame", u"Style", 0), 3);
}

TEST_F(SettingsStore, RegistrySectionValuesAreListedByNameWithTheirTypes) {
  TRzRegIniFile store(nullptr);
  store.SetPathType(ptRegistry);
  store.SetRegKey(hkeyLocalMachine);
  store.SetPath(u"\\Software\\Tool\\");
  store.WriteString(u"S", u"Name", u"x");  // makes the key
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // Opened without permission to create, so this also shows that the store made its key under the
  // local machine.
  ASSERT_TRUE(registry.OpenKey(u"\\Software\\Tool\\S", false));
  const Byte bytes[] = {0x01, 0xAB};
  registry.WriteBinaryData(u"Bin", bytes, 2);
  registry.WriteInteger(u"Count", 12);
  registry.WriteString(u"", u"unnamed");
  TStringList lines;
  store.ReadSectionValues(u"S", &lines);
  // The unnamed value is listed as Default and comes first; the others follow by name, not in the
  // order written. Binary data appears as hex pairs, each with a space after it, hence the space
  // before the line end.
  EXPECT_EQ(Utf8(lines.Text()), "Default=unnamed\r\nBin=01 AB \r\nCount=12\r\nName=x\r\n");
  EXPECT_FALSE(TRegistry().KeyExists(u"\\Software\\Tool")) << "nothing is made under the current user";
  // The list still holds the four lines from above, so a section that does not exist must clear
  // it.
  store.ReadSectionValues(u"Missing", &lines);
  EXPECT_EQ(lines.Count(), 0);
}

}  // namespace

// Without AutoUpdateIniFile, values written before the location changes are saved to the file
// they were written for, whichever location property changes.
TEST_F(SettingsStore, UnsavedChangesReachTheirFileWhenTheLocationChanges) {
  const auto one = Dir / "one.ini";
  const String onePath = UTF8ToString(one.string());
  struct TCase {
    const char* Name;
    // Plain function pointers are enough because the lambdas capture nothing; only the Path case
    // uses the second argument.
    void (*Move)(TRzRegIniFile& store, const String& other);
  } cases[] = {
      {"Path", [](TRzRegIniFile& store, const String& other) { store.SetPath(other); }},
      {"FileEncoding", [](TRzRegIniFile& store, const String&) { store.SetFileEncoding(feUnicode); }},
      {"SpecialFolder", [](TRzRegIniFile& store, const String&) { store.SetSpecialFolder(sfUserDocuments); }},
      {"PathType", [](TRzRegIniFile& store, const String&) { store.SetPathType(ptRegistry); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removed before each case, so that the value found below cannot be left over from the case
    // before.
    std::filesystem::remove(one);
    TRzRegIniFile store(nullptr);
    store.SetAutoUpdateIniFile(false);
    store.SetPath(onePath);
    store.WriteString(u"S", u"V", u"kept");
    c.Move(store, UTF8ToString((Dir / "two.ini").string()));
    // This first operation after the move makes the store settle the old place. The check comes
    // while the store is alive, so the save cannot be left to its destructor.
    store.ReadString(u"S", u"V", u"");
    EXPECT_EQ(Crudini(one, "S", "V"), "kept");
  }
}

TEST_F(SettingsStore, AStoreMovedAwaySavesItsChangesAndMakesNoFileAtTheNewPlace) {
  const auto one = Dir / "one.ini";
  const auto two = Dir / "two.ini";
  {
    TRzRegIniFile store(nullptr);
    store.SetAutoUpdateIniFile(false);
    store.SetPath(UTF8ToString(one.string()));
    store.WriteInteger(u"S", u"V", 5);
    // No operation follows the move, so saving to the old file is left to the destructor. Nothing
    // was written for the new place, and so no file appears there.
    store.SetPath(UTF8ToString(two.string()));
  }
  EXPECT_EQ(Crudini(one, "S", "V"), "5");
  EXPECT_FALSE(std::filesystem::exists(two));
}

TEST_F(SettingsStore, AFileOnlyReadIsNotWrittenWhenTheStoreMoves) {
  const auto one = Dir / "one.ini";
  TRzRegIniFile store(nullptr);
  store.SetAutoUpdateIniFile(false);
  store.SetPath(UTF8ToString(one.string()));
  // Opens the store on the first file without changing anything, so there is nothing to save when
  // the next read moves it on.
  store.ReadString(u"S", u"V", u"");
  store.SetPath(UTF8ToString((Dir / "two.ini").string()));
  store.ReadString(u"S", u"V", u"");
  EXPECT_FALSE(std::filesystem::exists(one));
}

TEST_F(SettingsStore, AnUnwritableOldFileIsReportedOnceAndTheStoreStillMoves) {
  TRzRegIniFile store(nullptr);
  store.SetAutoUpdateIniFile(false);
  // The folder does not exist, so the file cannot be created.
  store.SetPath(UTF8ToString((Dir / "missing" / "one.ini").string()));
  store.WriteInteger(u"S", u"V", 5);
  store.SetPath(UTF8ToString((Dir / "two.ini").string()));
  // SetPath() itself stays quiet; the failed save comes out at the next operation. The exception
  // also ends the matter, so the write after it goes to the new file without a second report.
  EXPECT_THROW(store.ReadInteger(u"S", u"V", 0), EIniFileException);
  store.WriteInteger(u"S", u"V", 6);
  store.UpdateIniFile();
  EXPECT_EQ(Crudini(Dir / "two.ini", "S", "V"), "6");
}

// Without AutoUpdateIniFile, a store freed while its file cannot be written tells the
// application and keeps the unsaved settings in a new file in the temporary folder that the
// report names; when even that cannot be written the report says they are lost.
TEST_F(SettingsStore, AFinalWriteThatFailsIsReportedAndTheChangesKept) {
  TApplication app(nullptr);
  std::vector<String> reports;
  // An error in a destructor cannot be thrown to the caller, so it arrives here. The cast works
  // only while the sender is still a whole TRzRegIniFile, so the report has to come from that
  // class's own destructor, not from a base class's.
  app.OnException = [&](TObject* Sender, Exception* E) {
    EXPECT_NE(dynamic_cast<TRzRegIniFile*>(Sender), nullptr);
    reports.push_back(E->Message());
  };
  const String unwritable = UTF8ToString((Dir / "missing" / "one.ini").string());
  struct TCase {
    const char* Name;
    bool MovedAway;      // the location changed after the write
    bool TempWritable;   // the temporary folder can take the copy
  } cases[] = {{"freed", false, true}, {"freed after a move", true, true}, {"nowhere to keep", false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    reports.clear();
    // The folder no-tmp is never made, so the copy has nowhere to go in that case.
    const auto temp = c.TempWritable ? Dir / "tmp" : Dir / "no-tmp";
    // Emptied for each case, because the test expects exactly one file in it afterwards.
    std::filesystem::remove_all(Dir / "tmp");
    std::filesystem::create_directories(Dir / "tmp");
    setenv("TMPDIR", temp.c_str(), 1);
    {
      TRzRegIniFile store(nullptr);
      store.SetAutoUpdateIniFile(false);
      store.SetFileEncoding(feUTF8);
      store.SetPath(unwritable);
      store.WriteString(u"S", u"Name", u"ключ");
      // The new place could be written, but the change belongs to the old one and must be reported
      // and kept under the old name.
      if (c.MovedAway) store.SetPath(UTF8ToString((Dir / "two.ini").string()));
    }
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Utf8(reports[0]);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(report.rfind("Unable to write to " + Utf8(unwritable), 0), 0u) << report;
    if (!c.TempWritable) {
      EXPECT_NE(report.find("could not be kept elsewhere either and are lost"), std::string::npos) << report;
      continue;
    }
    std::vector<std::filesystem::path> kept;
    // The files are listed before crudini is called, since that leaves a second copy without the
    // byte-order mark in the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(temp)) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(report.find("kept in " + kept[0].string()), std::string::npos) << report;
    // The copy keeps the old file's name and adds a suffix, so it can be recognised.
    EXPECT_EQ(kept[0].filename().string().rfind("one.ini.unsaved-", 0), 0u) << kept[0];
    EXPECT_EQ(Crudini(kept[0], "S", "Name"), "ключ");
    EXPECT_EQ(ReadFile(kept[0]).substr(0, 3), "\xEF\xBB\xBF") << "in the store's encoding";
  }
  // Holds after the case with the move as well: the unsaved change was not redirected to the new
  // location.
  EXPECT_FALSE(std::filesystem::exists(Dir / "two.ini"));
}
