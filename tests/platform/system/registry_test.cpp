/*
 * Exercises the registry replacement, which keeps keys and values in ini-style text files, one for
 * the user and one for the machine. The fixture redirects the environment variables that locate
 * those files to a temporary folder, then restores them. Tests usually write through one object
 * and read through a second, or look at the raw file, so that results don't depend on state held
 * by the writer. Serial ports form a read-only branch computed from the system and an environment
 * variable. The last tests cover the two ini-like layers, where a section is a subkey of the key
 * that is open.
 */
#include "platform/system/Registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/system/Exceptions.h"
#include "platform/system/MemoryStream.h"
#include "platform/TestSupport.h"

namespace {

// Copies the list into a vector so that order, content and count are compared in one assertion.
std::vector<String> Items(TStrings& list) {
  std::vector<String> result;
  for (Integer i = 0; i < list.Count(); ++i) result.push_back(list.Strings(i));
  return result;
}

// Points both store files and the extra serial ports at a temporary folder.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "FG_MACHINE_REGISTRY", "FG_SERIAL_PORTS"}) {
      const char* value = std::getenv(name);
      // An empty optional records that the variable was not set, which differs from being set to
      // an empty string and is restored differently.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The process id and test name keep tests that run at the same time out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("registry_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creates only the top folder. The config and machine folders below it don't exist yet, so the
    // store has to make them on its first write.
    std::filesystem::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    setenv("FG_MACHINE_REGISTRY", (dir_ / "machine" / "registry.ini").c_str(), 1);
    unsetenv("FG_SERIAL_PORTS");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::string ReadRaw(const std::filesystem::path& path) {
    // Binary mode keeps the line ends as stored, which the checks for \r\n rely on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Must match the path the store builds under XDG_CONFIG_HOME; the tests read this file, or block
  // it, behind the store's back.
  std::filesystem::path UserFile() { return dir_ / "config" / "forcegauge" / "registry.ini"; }
  std::filesystem::path MachineFile() { return dir_ / "machine" / "registry.ini"; }

  // Gives the text of the ERegistryException the call raises, so a check covers the exception type
  // and the message together.
  template <typename Call>
  String ErrorOf(Call call) {
    return MessageOf<ERegistryException>(call);
  }

  std::filesystem::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(RegistryTest, ValuesKeepTheirTypes) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Test", true));
    reg.WriteString(u"Text", u"abc");
    reg.WriteExpandString(u"Path", u"%HOME%\\x");
    reg.WriteInteger(u"Number", -2);
    const unsigned char bytes[] = {0x01, 0xAB};
    reg.WriteBinaryData(u"Bytes", bytes, sizeof bytes);
    reg.WriteString(u"", u"default value");
    reg.WriteFloat(u"Float", 2.5);
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Test", false));
  struct Case { const char16_t* name; TRegDataType type; Integer size; };
  // Text sizes count UTF-16 bytes including the terminator: "abc" is (3 + 1) * 2 = 8, and the
  // eight characters of the path give 18. A float is stored as the 8 raw bytes of a double, and a
  // missing value has size -1.
  const Case cases[] = {
      {u"Text", rdString, 8}, {u"Path", rdExpandString, 18}, {u"Number", rdInteger, 4},
      {u"Bytes", rdBinary, 2}, {u"", rdString, 28}, {u"Float", rdBinary, 8}, {u"Missing", rdUnknown, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reg.GetDataType(c.name), c.type) << UTF8Encode(c.name);
    EXPECT_EQ(reg.GetDataSize(c.name), c.size) << UTF8Encode(c.name);
  }
  EXPECT_EQ(reg.ReadString(u"Text"), u"abc");
  // The variable reference comes back as written, since reading does not expand it.
  EXPECT_EQ(reg.ReadString(u"Path"), u"%HOME%\\x");
  EXPECT_EQ(reg.ReadString(u""), u"default value");
  // A missing string reads as empty and missing binary data as 0 bytes, but a missing integer
  // raises, as checked further down.
  EXPECT_EQ(reg.ReadString(u"Missing"), u"");
  EXPECT_EQ(reg.ReadInteger(u"Number"), -2);
  EXPECT_EQ(reg.ReadFloat(u"Float"), 2.5);
  unsigned char buffer[8] = {};
  EXPECT_EQ(reg.ReadBinaryData(u"Bytes", buffer, sizeof buffer), 2);
  EXPECT_EQ(buffer[1], 0xAB);
  EXPECT_EQ(reg.ReadBinaryData(u"Missing", buffer, sizeof buffer), 0);

  EXPECT_EQ(ErrorOf([&] { reg.ReadInteger(u"Missing"); }), u"Failed to get data for 'Missing'");
  EXPECT_EQ(ErrorOf([&] { reg.ReadInteger(u"Text"); }), u"Invalid data type for 'Text'");
  EXPECT_EQ(ErrorOf([&] { reg.ReadString(u"Number"); }), u"Invalid data type for 'Number'");
  EXPECT_EQ(ErrorOf([&] { reg.ReadBinaryData(u"Text", buffer, sizeof buffer); }), u"Invalid data type for 'Text'");
  // The stored double needs 8 bytes, so a 4-byte buffer is refused rather than filled in part. The
  // next check is the reverse: 2 stored bytes can't form a double.
  EXPECT_EQ(ErrorOf([&] { reg.ReadBinaryData(u"Float", buffer, 4); }), u"Invalid data type for 'Float'");
  EXPECT_EQ(ErrorOf([&] { reg.ReadFloat(u"Bytes"); }), u"Invalid data type for 'Bytes'");

  TStringList names;
  reg.GetValueNames(&names);
  // Names are listed in the order they were written, not sorted.
  EXPECT_EQ(Items(names), (std::vector<String>{u"Text", u"Path", u"Number", u"Bytes", u"", u"Float"}));
  EXPECT_TRUE(reg.DeleteValue(u"Path"));
  EXPECT_FALSE(reg.DeleteValue(u"Path"));
  EXPECT_FALSE(reg.ValueExists(u"Path"));

  std::string file = ReadRaw(UserFile());
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Test]\r\n"), std::string::npos) << file;
  // -2 is stored as its unsigned 32-bit pattern, FFFFFFFE.
  EXPECT_NE(file.find("Number=dword:FFFFFFFE\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Bytes=hex:01AB\r\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, NoUserFolderIsAnErrorNotAFileAtTheRoot) {
  // Both variables have to go, because either one is enough to locate the user folder. TearDown
  // puts them back.
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  TRegistry reg;
  EXPECT_EQ(ErrorOf([&] { reg.OpenKey(u"\\Software\\Test", true); }),
            u"No folder for the user's settings: set HOME or XDG_CONFIG_HOME");
}

TEST_F(RegistryTest, AnyNameAndTextSurviveTheFile) {
  // Each text contains something with a meaning in an ini file, such as a separator, comment sign,
  // bracket, line break or outer space, or is outside ASCII. It is used both as a value and, with
  // # appended, as a name, so both sides of the line need escaping.
  const String awkward[] = {u"a=b", u" lead", u"trail ", u";semi", u"[bracket", u"50%", u"two\r\nlines", u"tab\there\x01",
                            u"\u4e2d\u6587 \U0001F600", u""};
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"Software\\odd]key\\ spaced ", true));
    for (const auto& text : awkward) reg.WriteString(text + u"#", text);
  }
  TRegistry reg;
  // Opens with other letter case, while the outer spaces of the last part must still match.
  ASSERT_TRUE(reg.OpenKey(u"Software\\ODD]KEY\\ spaced ", false));
  for (const auto& text : awkward) EXPECT_EQ(reg.ReadString(text + u"#"), text) << UTF8Encode(text);
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey(u"Software", false));
  TStringList keys;
  reg.GetKeyNames(&keys);
  // The listing keeps the case used at creation and shows direct children only, so the spaced key
  // below it does not appear.
  EXPECT_EQ(Items(keys), (std::vector<String>{u"odd]key"}));
}

TEST_F(RegistryTest, KeyPathsAndTheKeyTree) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey(u"Software\\Missing", false));
  EXPECT_FALSE(reg.KeyExists(u"Software"));
  // Creating a key doesn't open it. The next path is therefore still resolved from the root, and
  // all missing parents are made on the way.
  ASSERT_TRUE(reg.CreateKey(u"Software\\Vendor\\App\\Deep"));
  ASSERT_TRUE(reg.CreateKey(u"Software\\Vendor\\Other"));
  EXPECT_TRUE(reg.KeyExists(u"\\SOFTWARE\\vendor"));  // parents exist, any case

  ASSERT_TRUE(reg.OpenKey(u"Software\\Vendor", false));
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Vendor");
  TStringList keys;
  reg.GetKeyNames(&keys);
  EXPECT_EQ(Items(keys), (std::vector<String>{u"App", u"Other"}));
  EXPECT_TRUE(reg.HasSubKeys());

  ASSERT_TRUE(reg.OpenKey(u"App", false));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Vendor\\App");
  // A trailing backslash is accepted and does not show up in CurrentPath.
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Vendor\\Other\\", false));  // absolute
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Vendor\\Other");

  // The leading backslash is needed because Other is open, and a plain path would be looked up
  // below it.
  EXPECT_TRUE(reg.DeleteKey(u"\\Software\\Vendor\\App"));  // with everything below it
  EXPECT_FALSE(reg.KeyExists(u"\\Software\\Vendor\\App\\Deep"));
  EXPECT_FALSE(reg.DeleteKey(u"\\Software\\Vendor\\App"));
  EXPECT_TRUE(reg.KeyExists(u"\\Software\\Vendor\\Other"));
  reg.CloseKey();
  EXPECT_EQ(reg.CurrentKey(), 0u);
}

TEST_F(RegistryTest, AccessIsHonoured) {
  {
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(u"Software\\Locked", true));
    writer.WriteString(u"v", u"1");
  }
  TRegistry reader(KEY_READ);
  // Refusal takes two forms: opening with creation returns false, whereas CreateKey raises.
  // Neither may leave the key behind.
  EXPECT_FALSE(reader.OpenKey(u"Software\\New", true));
  EXPECT_FALSE(reader.KeyExists(u"Software\\New"));
  EXPECT_THROW(reader.CreateKey(u"Software\\New"), ERegistryException);
  ASSERT_TRUE(reader.OpenKey(u"Software\\Locked", false));
  EXPECT_EQ(reader.ReadString(u"v"), u"1");
  EXPECT_EQ(ErrorOf([&] { reader.WriteString(u"v", u"2"); }), u"Failed to set data for 'v'");
  // Deleting without write access reports false, unlike writing, which raises.
  EXPECT_FALSE(reader.DeleteValue(u"v"));
  EXPECT_FALSE(reader.DeleteKey(u"\\Software\\Locked"));

  TRegistry full;
  ASSERT_TRUE(full.OpenKeyReadOnly(u"Software\\Locked"));
  // The read-only restriction belongs to this one opening, even though the object itself has full
  // access.
  EXPECT_THROW(full.WriteInteger(u"v", 2), ERegistryException);
  ASSERT_TRUE(full.OpenKey(u"\\Software\\Locked", false));  // the object's own access again
  full.WriteInteger(u"v", 2);
  EXPECT_EQ(full.ReadInteger(u"v"), 2);
}

TEST_F(RegistryTest, EachRootHasItsFile) {
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\Rorove\\Themes", true));
  reg.WriteString(u"User Defined Theme Path", u"/machine/");
  reg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_EQ(reg.CurrentKey(), 0u);  // changing the root closed the key
  ASSERT_TRUE(reg.OpenKey(u"SOFTWARE\\Rorove\\Themes", true));
  reg.WriteString(u"User Defined Theme Path", u"/user/");

  EXPECT_NE(ReadRaw(MachineFile()).find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rorove\\Themes]"), std::string::npos);
  EXPECT_NE(ReadRaw(UserFile()).find("[HKEY_CURRENT_USER\\SOFTWARE\\Rorove\\Themes]"), std::string::npos);
  // The search is case-sensitive, so it looks for the "/machine/" value written under the other
  // root and finds nothing.
  EXPECT_EQ(ReadRaw(UserFile()).find("machine"), std::string::npos);

  reg.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(reg.KeyExists(u".png"));

  // A machine file that cannot be written: the error names it.
  setenv("FG_MACHINE_REGISTRY", (dir_ / "blocker" / "registry.ini").c_str(), 1);
  // A regular file now stands where the folder should be, so creating the path fails whatever
  // permissions the user running the test has.
  std::ofstream(dir_ / "blocker") << "a file, not a folder";
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  // Setting the root leaves no key open, so this write addresses the root itself. The message must
  // start with the usual text and also contain the file path.
  String error = ErrorOf([&] { reg.WriteString(u"x", u"y"); });
  EXPECT_TRUE(error.starts_with(u"Failed to set data for 'x'")) << UTF8Encode(error);
  EXPECT_NE(error.find(UTF8ToString((dir_ / "blocker" / "registry.ini").string())), String::npos) << UTF8Encode(error);
}

TEST_F(RegistryTest, AnUnreadableStoreIsAnError) {
  // Makes a folder at the path of the file, so the store exists but can't be read. That must
  // raise, not pass for an empty registry.
  std::filesystem::create_directories(UserFile());
  TRegistry reg;
  String error = ErrorOf([&] { reg.OpenKey(u"Software", false); });
  EXPECT_NE(error.find(UTF8ToString(UserFile().string())), String::npos) << UTF8Encode(error);
}

TEST_F(RegistryTest, SerialPortsAreListedAndReadOnly) {
  // The list is separated by colons. The empty entry is skipped and the second /dev/pts/7 is
  // dropped, leaving two ports.
  setenv("FG_SERIAL_PORTS", "/dev/pts/7::/tmp/sim/ttyGauge:/dev/pts/7", 1);
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly(u"HARDWARE\\DEVICEMAP\\SERIALCOMM"));
  TStringList names;
  reg.GetValueNames(&names);
  // Only a lower bound, since the machine running the test may have serial ports of its own ahead
  // of these two.
  ASSERT_GE(names.Count(), 2);
  // The extra ports come after the hardware ones, in their order, each once.
  EXPECT_EQ(names.Strings(names.Count() - 2), u"\\Device\\pts/7");
  EXPECT_EQ(names.Strings(names.Count() - 1), u"\\Device\\/tmp/sim/ttyGauge");
  EXPECT_EQ(reg.ReadString(u"\\Device\\pts/7"), u"/dev/pts/7");
  EXPECT_EQ(reg.GetDataType(u"\\Device\\/tmp/sim/ttyGauge"), rdString);
  for (Integer i = 0; i < names.Count(); ++i) EXPECT_TRUE(reg.ReadString(names.Strings(i)).starts_with(u"/")) << i;

  TRegistry writer;
  writer.SetRootKey(HKEY_LOCAL_MACHINE);
  // Opening succeeds even with the default access, so the refusals below come from the branch
  // itself and not from how it was opened.
  ASSERT_TRUE(writer.OpenKey(u"HARDWARE\\DEVICEMAP\\SERIALCOMM", false));
  EXPECT_THROW(writer.WriteString(u"\\Device\\fake", u"/dev/fake"), ERegistryException);
  EXPECT_FALSE(writer.DeleteValue(u"\\Device\\pts/7"));
  EXPECT_FALSE(writer.OpenKey(u"\\HARDWARE\\Other", true));
  EXPECT_FALSE(writer.DeleteKey(u"\\HARDWARE"));
  writer.CloseKey();
  TStringList keys;
  ASSERT_TRUE(writer.OpenKey(u"HARDWARE", false));
  writer.GetKeyNames(&keys);
  EXPECT_EQ(Items(keys), (std::vector<String>{u"DEVICEMAP"}));
  // Neither the refused changes nor the computed keys may have created a machine file.
  EXPECT_FALSE(std::filesystem::exists(MachineFile()));
}

TEST_F(RegistryTest, RegIniFileIsAProfileOverAKey) {
  {
    TRegIniFile ini(u"\\Software\\Temp\\App");
    EXPECT_EQ(ini.CurrentPath(), u"Software\\Temp\\App");
    // The section becomes the subkey Window below the open key, and the identifier becomes a value
    // in it.
    ini.WriteString(u"Window", u"Caption", u"Main");
    ini.WriteInteger(u"Window", u"Left", 12);
    ini.WriteBool(u"Window", u"Visible", true);
    ini.WriteString(u"", u"Top level", u"yes");
    ini.WriteString(u"Other", u"x", u"1");
  }
  TRegIniFile ini(u"Software\\Temp\\App");
  // Section and value names are found regardless of case.
  EXPECT_EQ(ini.ReadString(u"window", u"caption", u"?"), u"Main");
  EXPECT_EQ(ini.GetDataType(u"Top level"), rdString);
  EXPECT_EQ(ini.ReadString(u"", u"Top level", u"?"), u"yes");
  EXPECT_EQ(ini.ReadInteger(u"Window", u"Left", 0), 12);
  EXPECT_TRUE(ini.ReadBool(u"Window", u"Visible", false));
  EXPECT_EQ(ini.ReadString(u"Nowhere", u"x", u"fallback"), u"fallback");
  EXPECT_FALSE(ini.KeyExists(u"Nowhere"));  // reading did not create the section

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Temp\\App\\Window", false));
  EXPECT_EQ(reg.GetDataType(u"Left"), rdString);  // integers are kept as text
  reg.WriteInteger(u"Width", 640);
  // The second object has just written this value, so the first one must see changes made through
  // another.
  EXPECT_EQ(ini.ReadInteger(u"Window", u"Width", 0), 640);  // DWORD values read too

  TStringList list;
  ini.ReadSections(&list);
  // "Top level" is a value of the base key and not a subkey, so it is not among the sections.
  EXPECT_EQ(Items(list), (std::vector<String>{u"Window", u"Other"}));
  // The list still holds the sections from the previous call. Reading replaces its contents
  // instead of adding to them.
  ini.ReadSection(u"Window", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"Caption", u"Left", u"Visible", u"Width"}));
  ini.ReadSectionValues(u"Window", &list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"Caption=Main", u"Left=12", u"Visible=1", u"Width=640"}));

  // With two arguments this removes a single value from a section, not a subkey. The default of -1
  // then shows that it is gone.
  ini.DeleteKey(u"Window", u"Left");
  EXPECT_EQ(ini.ReadInteger(u"Window", u"Left", -1), -1);
  ini.EraseSection(u"Other");
  ini.ReadSections(&list);
  EXPECT_EQ(Items(list), (std::vector<String>{u"Window"}));
  EXPECT_EQ(ini.CurrentPath(), u"Software\\Temp\\App");  // sections never move the open key
}

TEST_F(RegistryTest, RegistryIniFileStoresTypedValues) {
  TRegistryIniFile ini(u"\\Software\\Temp\\Typed");
  ini.WriteInteger(u"S", u"Count", 7);
  ini.WriteString(u"S", u"Text", u"5");
  // The stored type decides the form: Count is a number already, but Text was written as a string,
  // so 6 is kept as text and can still be read as an integer.
  ini.WriteInteger(u"S", u"Text", 6);  // an existing text value stays text
  ini.WriteFloat(u"S", u"Ratio", 0.25);
  ini.WriteDateTime(u"S", u"When", 45000.5);
  TMemoryStream bytes;
  const unsigned char data[] = {9, 8, 7};
  bytes.WriteBuffer(data, sizeof data);
  // Writing left the position behind the third byte, so the stream is rewound for the data to be
  // read from its start.
  bytes.SetPosition(0);
  ini.WriteBinaryStream(u"S", u"Blob", bytes);

  // This is the inner object that ini itself works through, so moving its open key changes where
  // sections are looked up.
  TRegIniFile& reg = ini.RegIniFile();
  ASSERT_TRUE(reg.OpenKey(u"S", false));
  EXPECT_EQ(reg.GetDataType(u"Count"), rdInteger);
  EXPECT_EQ(reg.GetDataType(u"Text"), rdString);
  EXPECT_EQ(reg.GetDataType(u"Ratio"), rdBinary);
  reg.CloseKey();
  // Returns to the base key. Otherwise the section S below would be sought from the wrong place.
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Temp\\Typed", false));

  EXPECT_EQ(ini.ReadInteger(u"S", u"Count", 0), 7);
  EXPECT_EQ(ini.ReadInteger(u"S", u"Text", 0), 6);
  EXPECT_EQ(ini.ReadFloat(u"S", u"Ratio", 0), 0.25);
  EXPECT_EQ(ini.ReadDateTime(u"S", u"When", 0), 45000.5);
  // A missing value returns the default passed in, here 3.
  EXPECT_EQ(ini.ReadDate(u"S", u"Missing", 3), 3);
  TMemoryStream back;
  EXPECT_EQ(ini.ReadBinaryStream(u"S", u"Blob", back), 3);
  EXPECT_EQ(static_cast<const unsigned char*>(back.Memory())[2], 7);
  EXPECT_EQ(ini.ReadBinaryStream(u"S", u"Missing", back), 0);
  EXPECT_TRUE(ini.SectionExists(u"S"));
  EXPECT_TRUE(ini.ValueExists(u"S", u"blob"));
  // Count holds a typed integer, and reading it as a string raises instead of converting it or
  // returning the default.
  EXPECT_THROW(ini.ReadString(u"S", u"Count", u""), ERegistryException);
}
