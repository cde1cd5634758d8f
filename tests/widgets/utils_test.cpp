// The shared utility routines: the Windows version table, strings with delimiters and
// accelerators, fonts, and special folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/Environment.h"
#include "widgets/RzUtils.h"

using namespace Rz;

namespace {

TEST(Utils, TheVersionTableTellsExactAndMinimumVersions) {
  // Version numbers alone do not decide: 4.0 is Windows 95 on one platform and NT 4 on the other,
  // so the table also has rows where only the platform is wrong.
  constexpr Integer nt = VER_PLATFORM_WIN32_NT, w9x = VER_PLATFORM_WIN32_WINDOWS;
  struct TCase {
    // A code from the version table, not the Windows number: 8 stands for Windows 7, which is 6.1,
    // and 9 for Windows 8.
    Byte Version;
    bool Exactly;
    Integer Platform, Major, Minor;
    bool Expected;
  } cases[] = {
      {8, false, nt, 10, 0, true},   // 7 or later on 10
      {9, true, nt, 6, 3, true},     // 8.1 counts as 8
      {9, true, nt, 6, 1, false},
      {8, true, nt, 6, 1, true},
      {10, true, nt, 10, 0, true},
      {10, false, nt, 6, 3, false},
      {5, false, nt, 5, 1, true},
      {5, false, nt, 5, 0, false},
      {4, true, nt, 5, 1, false},
      {0, true, w9x, 4, 0, true},    // 95
      {2, true, w9x, 4, 10, true},   // 98
      {2, false, w9x, 4, 90, true},  // Me is 98 or later
      {3, true, nt, 4, 90, false},
      {1, true, nt, 4, 0, true},
      {1, false, w9x, 4, 10, false},
      {11, false, nt, 10, 0, false},  // no such version
  };
  // For instance, code 9 exactly accepts 6.3 but not 6.1, while code 8 without Exactly also
  // accepts 10.0.
  for (const TCase& c : cases)
    EXPECT_EQ(RzDetail::WindowsVersionMatches(c.Version, c.Exactly, c.Platform, c.Major, c.Minor), c.Expected)
        << int(c.Version) << (c.Exactly ? " exactly on " : " at least on ") << c.Major << "." << c.Minor;
  // This platform reports Windows 10.
  EXPECT_TRUE(RunningAtLeast(7));
  // The argument is again a table code; 10 happens to be Windows 10 as well.
  EXPECT_TRUE(RunningAtLeast(10));
  EXPECT_TRUE(RunningOn(10));
  EXPECT_FALSE(RunningOn(9));
}

TEST(Utils, StringsAreCountedCutAndStrippedOfAccelerators) {
  EXPECT_EQ(LastChar(u"abc"), u'c');
  // An empty string has no last character and gives the null character.
  EXPECT_EQ(LastChar(u""), u'\0');
  EXPECT_EQ(CountChar(u'\\', u"a\\b\\c"), 2);
  EXPECT_EQ(CountChar(u'x', u""), 0);
  // Start counts from 1. In "a\b\c" the second backslash is the fourth character, so N = 2 copies
  // four. With fewer than N delimiters, or a Start past the end, the whole string comes back.
  struct TCopy {
    const char16_t* S;
    Integer Start, N;
    const char16_t* Expected;
  } copies[] = {
      {u"a\\b\\c", 1, 2, u"a\\b\\"}, {u"a\\b\\c", 1, 1, u"a\\"}, {u"a\\b\\c", 1, 3, u"a\\b\\c"},
      {u"a\\b", 5, 1, u"a\\b"},      {u"", 1, 1, u""},
  };
  for (const TCopy& c : copies) EXPECT_EQ(CopyThroughNthChar(c.S, c.Start, u'\\', c.N), c.Expected) << c.N;
  // A doubled ampersand leaves one to be shown, and one at the very end stays because no character
  // follows it.
  struct TStrip {
    const char16_t* S;
    const char16_t* Expected;
  } strips[] = {
      {u"E&xit", u"Exit"}, {u"Fish && Chips", u"Fish & Chips"}, {u"a&b", u"ab"}, {u"Save&", u"Save&"},
      {u"&", u"&"},        {u"", u""},                            {u"a&&&b", u"a&&b"},
  };
  for (const TStrip& c : strips) EXPECT_EQ(StripAccelerators(c.S), c.Expected);
}

TEST(Utils, EnvironmentVariablesExpand) {
  setenv("RZ_UTILS_TEST", "value", 1);
  // A variable that is not set keeps its name and percent signs instead of becoming empty.
  EXPECT_EQ(ExpandEnvironmentVariables(u"[%RZ_UTILS_TEST%] %NOT_SET_ANYWHERE%"), u"[value] %NOT_SET_ANYWHERE%");
  unsetenv("RZ_UTILS_TEST");
}

TEST(Utils, RotatedFontsKeepTheFontAndTurnByTenthsOfADegree) {
  TFont font;
  font.SetName(u"Arial");
  // A negative height gives the character height without internal leading, and it must reach the
  // rotated font with its sign.
  font.SetHeight(-15);
  font.SetStyle({fsBold, fsItalic});
  HFONT rotated = CreateRotatedFont(&font, 90);
  LOGFONT lf;
  // An ASSERT, because lf is not initialised and the checks below would read garbage if GetObject
  // failed.
  ASSERT_GT(GetObject(rotated, sizeof(lf), &lf), 0);
  // The angle is passed in degrees, but the field holds tenths: 90 becomes 900.
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(LogFontFaceName(lf), u"Arial");
  // The caller owns the rotated font's handle and has to delete it.
  DeleteObject(rotated);
  EXPECT_TRUE(IsTrueTypeFont(&font));
  // A line also includes the leading, so it is taller than the 15 pixels of the characters.
  EXPECT_GE(GetFontLineHeight(&font), 17);
}

TEST(Utils, SpecialFolderDirectoriesAreCreatedWithATrailingDelimiter) {
  // The process id keeps test runs at the same time out of each other's directories.
  const auto dir = std::filesystem::temp_directory_path() / ("rz_utils_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "share");
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate what getenv returned. After that, saved only
  // tells whether the variable was set.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA), UTF8ToString((dir / "share").string()) + u"/");
  // Neither Sub nor Deeper exists yet, so both levels have to be created.
  const String made = SpecialFolderDirectory(sfUserAppDataLocal, u"Sub/Deeper");
  EXPECT_EQ(made, UTF8ToString((dir / "share" / "Sub" / "Deeper").string()) + u"/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "share" / "Sub" / "Deeper"));
  EXPECT_EQ(SpecialFolderDirectory(sfNone, u"Sub"), u"");
  // A new account: the special folder itself does not exist yet.
  setenv("XDG_DATA_HOME", (dir / "fresh" / "share").c_str(), 1);
  // Must come before the next call, which creates the missing folder and would make this answer
  // non-empty.
  EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA), u"") << "asked without making it";
  EXPECT_EQ(SpecialFolderDirectory(sfUserAppDataLocal, u"Gauge"),
            UTF8ToString((dir / "fresh" / "share" / "Gauge").string()) + u"/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "fresh" / "share" / "Gauge"));
  EXPECT_EQ(GetSpecialFolderPath(12345), u"");
  // A variable that was not set is removed again, since leaving it empty would not be the same
  // state.
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

}  // namespace
