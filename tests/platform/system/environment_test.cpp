/*
 * Exercises the Windows-style environment, special folder and version calls on Linux. Each test
 * that depends on environment variables changes them through an EnvGuard, which puts the
 * process-wide values back when it is destroyed. The folder tests also point HOME at a fresh
 * temporary folder, so lookups that create folders work inside it. The version tests need no such
 * set-up and compare fixed answers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/system/Environment.h"
#include "platform/system/OsError.h"

namespace fs = std::filesystem;

namespace {

// Sets (or clears) environment variables for one test and restores them afterwards.
class EnvGuard {
public:
  // An empty optional removes the variable. The old value is saved only on the first change of a
  // name; a second Set would otherwise record the test's own value and restore that.
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!FSaved.count(name)) {
      const char* old = std::getenv(name);
      FSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  // Runs on early exits too, such as a failed ASSERT, so later tests in the process see the
  // earlier environment.
  ~EnvGuard() {
    for (auto& [name, value] : FSaved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

private:
  // An empty optional means the variable was not set before, which is different from set to an
  // empty string.
  std::map<std::string, std::optional<std::string>> FSaved;
};

class SpecialFolders : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fg_env_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FHome = pattern;
    FEnv.Set("HOME", FHome);
    // Cleared so that the XDG folders of whoever runs the tests cannot replace the defaults below
    // HOME.
    FEnv.Set("XDG_CONFIG_HOME", std::nullopt);
    FEnv.Set("XDG_DATA_HOME", std::nullopt);
  }
  void TearDown() override { fs::remove_all(FHome); }

  // The argument brings its own leading slash, as in "/.config".
  String Home(const std::string& rel) const { return UTF8ToString(FHome + rel); }

  std::string FHome;
  EnvGuard FEnv;
};

}  // namespace

TEST(Environment, ExpandsKnownVariablesAndLeavesTheRest) {
  EnvGuard env;
  env.Set("FG_UNIT", "gauge");
  env.Set("FG_EMPTY", "");
  env.Set("FG_NOT_THERE", std::nullopt);
  struct Case { String in, out; };
  // The closing "%" of an unknown name can open the next one. In the last case "%FG_NOT_THERE" is
  // kept as text, its second "%" then starts "%FG_UNIT%", and the result is "%FG_NOT_THEREgauge".
  const Case cases[] = {
      {u"%FG_UNIT%/data", u"gauge/data"},
      {u"%fg_unit%", u"gauge"},               // names ignore case, as on Windows
      {u"[%FG_EMPTY%]", u"[]"},
      {u"%FG_NOT_THERE%", u"%FG_NOT_THERE%"},
      {u"100%", u"100%"},
      {u"50% of %FG_UNIT%", u"50% of gauge"},  // unknown " of " keeps its "%"s
      {u"%%", u"%%"},
      {u"%FG_NOT_THERE%FG_UNIT%", u"%FG_NOT_THEREgauge"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandEnvironmentStrings(c.in), c.out) << UTF8Encode(c.in);
  EXPECT_EQ(GetEnvironmentVariable(u"FG_UNIT"), u"gauge");
  // An unset variable reads as empty text here, while expansion leaves its name standing.
  EXPECT_EQ(GetEnvironmentVariable(u"FG_NOT_THERE"), u"");
}

TEST(Environment, BufferFormReportsTheSizeNeeded) {
  EnvGuard env;
  env.Set("FG_UNIT", "gauge");
  const String source = u"%FG_UNIT%!";
  // "gauge!" is 6 characters, and the terminating zero makes 7. A null buffer of size 0 just asks
  // for that number.
  EXPECT_EQ(ExpandEnvironmentStrings(source.c_str(), nullptr, 0), 7u);
  WideChar small[3] = {u'x', u'x', u'x'};
  EXPECT_EQ(ExpandEnvironmentStrings(source.c_str(), small, 3), 7u);
  EXPECT_EQ(small[0], u'x');  // nothing written when it does not fit
  WideChar buffer[16];
  EXPECT_EQ(ExpandEnvironmentStrings(source.c_str(), buffer, 16), 7u);
  EXPECT_EQ(String(buffer), u"gauge!");
}

TEST(Environment, WindowsNamesFallBackToTheirLinuxFolders) {
  EnvGuard env;
  env.Set("HOME", "/home/tester");
  // The Windows names are cleared first because a value set under such a name wins over the Linux
  // folder, as the APPDATA lines at the end show.
  env.Set("USERPROFILE", std::nullopt);
  env.Set("APPDATA", std::nullopt);
  env.Set("XDG_CONFIG_HOME", "/cfg");
  env.Set("TMPDIR", "/scratch");
  env.Set("TEMP", std::nullopt);
  EXPECT_EQ(ExpandEnvironmentStrings(u"%USERPROFILE%/x"), u"/home/tester/x");
  EXPECT_EQ(ExpandEnvironmentStrings(u"%APPDATA%"), u"/cfg");
  EXPECT_EQ(ExpandEnvironmentStrings(u"%TEMP%"), u"/scratch");
  env.Set("APPDATA", "/set/explicitly");
  EXPECT_EQ(ExpandEnvironmentStrings(u"%APPDATA%"), u"/set/explicitly");
}

TEST_F(SpecialFolders, FollowTheXdgFolders) {
  String path;
  // Made beforehand because the lookup that follows passes false and so does not create the
  // folder.
  fs::create_directories(FHome + "/.config");
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_APPDATA, false));
  EXPECT_EQ(path, Home("/.config"));

  EXPECT_FALSE(SHGetSpecialFolderPath(path, CSIDL_LOCAL_APPDATA, false));  // not there yet
  // The create flag travels inside the folder number and has the same effect as passing true at
  // the end.
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, false));
  EXPECT_EQ(path, Home("/.local/share"));
  EXPECT_TRUE(fs::is_directory(FHome + "/.local/share"));

  // The trailing slash is there to be dropped from the result.
  FEnv.Set("XDG_DATA_HOME", FHome + "/data/");
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_LOCAL_APPDATA, true));
  EXPECT_EQ(path, Home("/data"));
  // A relative path is not accepted as an XDG folder, so the answer goes back to .config below
  // HOME.
  FEnv.Set("XDG_CONFIG_HOME", "relative/ignored");
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_APPDATA, false));
  EXPECT_EQ(path, Home("/.config"));

  EXPECT_FALSE(SHGetSpecialFolderPath(path, 7, true));  // a folder number we do not know
}

TEST_F(SpecialFolders, DocumentsComeFromUserDirs) {
  String path;
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_PERSONAL, true));
  EXPECT_EQ(path, Home("/Documents"));

  fs::create_directories(FHome + "/.config");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the lookup reads it.
  std::ofstream(FHome + "/.config/user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  ASSERT_TRUE(SHGetSpecialFolderPath(path, CSIDL_PERSONAL, true));
  EXPECT_EQ(path, Home("/Dokumente"));

  FEnv.Set("HOME", std::nullopt);
  EXPECT_FALSE(SHGetSpecialFolderPath(path, CSIDL_PERSONAL, true));
}

TEST(Version, ReportsWindows10AndVersion6Libraries) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = 276;
  // Five 4-byte numbers and 128 two-byte characters make 20 + 256 = 276 bytes; a four-byte
  // character type would break this layout.
  ASSERT_EQ(sizeof(OSVERSIONINFOW), 276u);
  ASSERT_TRUE(GetVersionEx(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  // The caller states the size of its structure, and one that is too small is refused with an
  // error code.
  info.dwOSVersionInfoSize = 100;
  EXPECT_FALSE(GetVersionEx(&info));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  EXPECT_TRUE(CheckWin32Version(6, 1));
  EXPECT_TRUE(CheckWin32Version(10, 0));
  // The check asks for at least the given version: 10.0 meets 6.1 and 10.0, but not 10.1.
  EXPECT_FALSE(CheckWin32Version(10, 1));

  // Both start at 1 so that the zeros expected below must have been written by the call.
  DWORD ms = 1, ls = 1;
  ASSERT_TRUE(GetSystemFileVersion(u"COMCTL32.DLL", ms, ls));
  // The high 16 bits hold the major version and the low 16 the minor one, so this is 6.0.
  EXPECT_EQ(ms, 0x00060000u);
  EXPECT_EQ(ls, 0u);
  EXPECT_TRUE(GetSystemFileVersion(u"shell32.dll", ms, ls));
  EXPECT_FALSE(GetSystemFileVersion(u"user32.dll", ms, ls));
  EXPECT_EQ(ms, 0u);
}
