/*
 * Checks how TFormatSettings::Create turns a locale name, or the user's environment, into
 * separators, patterns and names. Neutral and unknown names must give the en-US values listed in
 * ExpectEnUs. The LocaleSettings fixture compiles real locales into its own folder and points
 * LOCPATH there, after saving and clearing the variables that could interfere. A test must
 * therefore compile its locale before it creates settings, and it is skipped when that cannot be
 * done.
 */
#include "platform/system/FormatSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// glibc's newlocale keeps a copy of LOCPATH that it never frees; that leak is not ours to report.
TFormatSettings CreateFromLocpath(const String& name) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
  // "<user>" is a marker of these tests, not a locale name: it selects the overload without a
  // name, which takes its categories from the environment.
  return name == u"<user>" ? TFormatSettings::Create() : TFormatSettings::Create(name);
}

void ExpectEnUs(const TFormatSettings& s) {
  EXPECT_EQ(s.CurrencyString, u"$");
  EXPECT_EQ(s.CurrencyFormat, 0);
  EXPECT_EQ(s.NegCurrFormat, 0);
  EXPECT_EQ(s.CurrencyDecimals, 2);
  EXPECT_EQ(s.DecimalSeparator, u'.');
  EXPECT_EQ(s.ThousandSeparator, u',');
  EXPECT_EQ(s.DateSeparator, u'/');
  EXPECT_EQ(s.TimeSeparator, u':');
  EXPECT_EQ(s.ListSeparator, u',');
  EXPECT_EQ(s.ShortDateFormat, u"M/d/yyyy");
  EXPECT_EQ(s.LongDateFormat, u"dddd, MMMM d, yyyy");
  EXPECT_EQ(s.ShortTimeFormat, u"h:mm AMPM");
  EXPECT_EQ(s.LongTimeFormat, u"h:mm:ss AMPM");
  EXPECT_EQ(s.TimeAMString, u"AM");
  EXPECT_EQ(s.TimePMString, u"PM");
  EXPECT_EQ(s.ShortMonthNames[0], u"Jan");
  EXPECT_EQ(s.LongMonthNames[11], u"December");
  EXPECT_EQ(s.ShortDayNames[0], u"Sun");
  EXPECT_EQ(s.LongDayNames[6], u"Saturday");
  EXPECT_EQ(s.TwoDigitYearCenturyWindow, 50);
}

TEST(FormatSettings, NeutralAndUnknownLocalesGiveEnUs) {
  // SCOPED_TRACE adds the name to failures, which otherwise point into ExpectEnUs and would look
  // the same for all four.
  for (const char16_t* name : {u"C", u"POSIX", u"C.UTF-8", u"xx_NO.SUCH"}) {
    SCOPED_TRACE(UTF8Encode(name));
    ExpectEnUs(TFormatSettings::Create(name));
  }
}

// Real locales are compiled into a private folder with localedef, so the test does not depend on
// which locales the machine has. Each test compiles only the locales it reads.
class LocaleSettings : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folder.
    Folder = std::filesystem::temp_directory_path() / ("fg-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Folder); }

  void SetUp() override {
    // LC_ALL would override the single categories and LANG would fill in the unset ones, so both
    // are cleared with the rest. LOCPATH is in the list as well, so it can be set only after the
    // loop.
    for (const char* name : {"LOCPATH", "LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LANG"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, so that
      // TearDown can restore either state.
      Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("LOCPATH", Folder.c_str(), 1);
  }
  void TearDown() override {
    for (auto& [name, value] : Saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

  // Compiles "<source>.<charmap>"; false when localedef or the locale sources are missing.
  static bool Compile(const std::string& source, const std::string& charmap) {
    std::filesystem::path target = Folder / (source + "." + charmap);
    // The folder lives as long as the suite, so a locale compiled by an earlier test is reused.
    if (std::filesystem::exists(target)) return true;
    std::string command = "localedef -i " + source + " -f " + charmap + " " + target.string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 || std::filesystem::exists(target);  // warnings still give a locale
  }

  static inline std::filesystem::path Folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; inside a helper it would leave only the helper.
#define REQUIRE_LOCALE(source, charmap) \
  if (!Compile(source, charmap)) GTEST_SKIP() << "localedef or the locale sources (package locales) are missing"

TEST_F(LocaleSettings, GermanSeparatorsPatternsAndNames) {
  REQUIRE_LOCALE("de_DE", "UTF-8");
  TFormatSettings s = CreateFromLocpath(u"de_DE.UTF-8");
  EXPECT_EQ(s.DecimalSeparator, u',');
  EXPECT_EQ(s.ThousandSeparator, u'.');
  EXPECT_EQ(s.ListSeparator, u';');
  EXPECT_EQ(s.CurrencyString, u"\u20AC");
  EXPECT_EQ(s.CurrencyFormat, 3);  // "1 €"
  EXPECT_EQ(s.NegCurrFormat, 8);   // "-1 €"
  EXPECT_EQ(s.DateSeparator, u'.');
  EXPECT_EQ(s.ShortDateFormat, u"dd/MM/yyyy");  // "/" stands for the date separator
  EXPECT_EQ(s.LongTimeFormat, u"hh:mm:ss");
  EXPECT_EQ(s.ShortTimeFormat, u"hh:mm");
  EXPECT_EQ(s.LongMonthNames[2], u"M\u00E4rz");
  EXPECT_EQ(s.LongDayNames[0], u"Sonntag");
  // The pattern dd/MM/yyyy and the separator "." together give 05.03.2024, and parsing with the
  // same settings must lead back to the same value.
  TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  EXPECT_EQ(DateTimeToStr(value, s), u"05.03.2024 14:07:09");
  EXPECT_EQ(StrToDateTime(u"05.03.2024 14:07:09", s), value);
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, s), u"-1.234,50 \u20AC");
}

TEST_F(LocaleSettings, TextInALegacyCodesetIsDecoded) {
  REQUIRE_LOCALE("de_DE", "ISO-8859-1");
  TFormatSettings s = CreateFromLocpath(u"de_DE.ISO-8859-1");
  EXPECT_EQ(s.LongMonthNames[2], u"M\u00E4rz");  // 0xE4 in the locale's own bytes
  EXPECT_EQ(s.ShortMonthNames[2], u"M\u00E4r");
  EXPECT_EQ(s.DecimalSeparator, u',');
}

TEST_F(LocaleSettings, CreateReadsEachCategoryOfTheUsersSettings) {
  REQUIRE_LOCALE("de_DE", "UTF-8");
  ::setenv("LC_TIME", "de_DE.UTF-8", 1);
  ::setenv("LC_NUMERIC", "C", 1);
  // LC_MONETARY is unset after SetUp, so the currency falls back to "$" although the dates are
  // German.
  TFormatSettings s = CreateFromLocpath(u"<user>");
  EXPECT_EQ(s.ShortDateFormat, u"dd/MM/yyyy");
  EXPECT_EQ(s.DateSeparator, u'.');
  EXPECT_EQ(s.DecimalSeparator, u'.');  // numbers stay with the C locale
  EXPECT_EQ(s.CurrencyString, u"$");
}

}  // namespace
