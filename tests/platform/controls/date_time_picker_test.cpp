#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/DateTimePicker.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// 13 February 1900, 18:00.
constexpr TDateTime kValue = 45.75;

class DateTimePickerTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    Saved = FormatSettings;
    FormatSettings = TFormatSettings::Create(u"C");  // M/d/yyyy and h:mm:ss AMPM
    SimpleControlsTest::SetUp();
    DatePicker = Make(dtkDate, 10);
    TimePicker = Make(dtkTime, 50);
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    FormatSettings = Saved;
  }
  TDateTimePicker* Make(TDateTimeKind Kind, Integer Top) {
    auto* picker = new TDateTimePicker(Form);
    picker->SetParent(Host);
    picker->SetBounds(10, Top, 137, picker->Height());
    picker->SetKind(Kind);
    picker->SetDateTime(kValue);
    picker->OnChange = [this](TObject* Sender) {
      auto* p = static_cast<TDateTimePicker*>(Sender);
      Changes.push_back(p->EditText());
    };
    return picker;
  }
  // Focuses Picker by a click and puts the caret at Pos.
  void CaretTo(TDateTimePicker* Picker, Integer Pos) {
    TTestDriver::Click(Picker, 3, Picker->ClientHeight() / 2);
    Picker->SetSelStart(Pos);
  }

  TFormatSettings Saved;
  TDateTimePicker* DatePicker = nullptr;
  TDateTimePicker* TimePicker = nullptr;
  std::vector<String> Changes;
};

TEST_F(DateTimePickerTest, TheFieldsFollowThePatternsOfTheFormatSettings) {
  struct Case {
    const char16_t* ShortDate;
    const char16_t* LongTime;
    Char DateSep, TimeSep;
    const char16_t* Am;
    const char16_t* Date;
    const char16_t* Time;
  };
  const Case cases[] = {
      {u"M/d/yyyy", u"h:mm:ss AMPM", u'/', u':', u"AM", u"02/13/1900", u"06:00:00 PM"},
      {u"dd.MM.yyyy", u"hh:nn:ss", u'.', u':', u"", u"13.02.1900", u"18:00:00"},
      {u"yyyy-MM-dd", u"h.mm am/pm", u'-', u'.', u"am", u"1900-02-13", u"06.00 PM"},
      {u"yyyy'年'M'月'd'日'", u"H:mm:ss", u'/', u':', u"", u"1900年02月13日", u"18:00:00"},
      {u"d/M/yy", u"hh:mm:ss", u'/', u':', u"", u"13/02/1900", u"18:00:00"},  // the year always has four digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.ShortDate));
    FormatSettings.ShortDateFormat = c.ShortDate;
    FormatSettings.LongTimeFormat = c.LongTime;
    FormatSettings.DateSeparator = c.DateSep;
    FormatSettings.TimeSeparator = c.TimeSep;
    FormatSettings.TimeAMString = c.Am;
    DatePicker->SetDateTime(kValue);
    TimePicker->SetDateTime(kValue);
    EXPECT_EQ(DatePicker->EditText(), String(c.Date));
    EXPECT_EQ(TimePicker->EditText(), String(c.Time));
  }
  EXPECT_TRUE(Changes.empty());  // values set in code report nothing
}

TEST_F(DateTimePickerTest, DateAndTimeAreTheTwoPartsOfTheValue) {
  EXPECT_EQ(DatePicker->Date(), 45.0);
  EXPECT_EQ(DatePicker->Time(), 0.75);
  DatePicker->SetDate(EncodeDate(2024, 12, 25));
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(2024, 12, 25) + 0.75);
  DatePicker->SetTime(0.25);
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(2024, 12, 25) + 0.25);
  EXPECT_EQ(DatePicker->EditText(), u"12/25/2024");
  // Before 30 December 1899 the time still counts forward in the day.
  TimePicker->SetDateTime(-1.25);
  EXPECT_EQ(TimePicker->EditText(), u"06:00:00 AM");
  TimePicker->SetTime(0.5);
  EXPECT_EQ(TimePicker->DateTime(), -1.5);
  TimePicker->SetKind(dtkDate);
  EXPECT_EQ(TimePicker->EditText(), u"12/29/1899");
  EXPECT_TRUE(Changes.empty());
}

TEST_F(DateTimePickerTest, TypedDigitsMakeANewValueWhenTheyMakeADate) {
  CaretTo(DatePicker, 0);
  TTestDriver::TypeText(u"11");  // month 12, then 11
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(1900, 11, 13) + 0.75);  // the time of day stays
  EXPECT_EQ(Changes, (std::vector<String>{u"12/13/1900", u"11/13/1900"}));
  Changes.clear();
  TTestDriver::TypeText(u"31");  // the day: 31 November is no date
  EXPECT_EQ(DatePicker->EditText(), u"11/31/1900");
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(1900, 11, 13) + 0.75);
  EXPECT_EQ(Changes, (std::vector<String>{}));
  TTestDriver::TypeText(u"2004");  // the year fixes nothing: still no date
  TTestDriver::Key(VK_LEFT);
  TTestDriver::Key(VK_BACK);  // a blank digit makes no value either
  EXPECT_TRUE(Changes.empty());
  // Leaving the picker shows the value it kept.
  TimePicker->SetFocus();
  EXPECT_EQ(DatePicker->EditText(), u"11/13/1900");
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(1900, 11, 13) + 0.75);

  CaretTo(TimePicker, 3);  // the minutes
  TTestDriver::TypeText(u"45");
  EXPECT_EQ(TimePicker->DateTime(), kValue + EncodeTime(0, 45, 0, 0));  // the date stays
  EXPECT_EQ(Changes.back(), u"06:45:00 PM");
}

TEST_F(DateTimePickerTest, UpAndDownStepTheFieldAtTheCaretAndComeRoundWithinIt) {
  struct Step {
    bool Time;  // on the time picker
    TDateTime Start;
    Integer Caret;
    Word Key;
    const char16_t* Text;
  };
  const TDateTime feb1 = EncodeDate(1900, 2, 1) + 0.75, jan31 = EncodeDate(2023, 1, 31) + 0.75,
                  leap = EncodeDate(2024, 2, 29) + 0.75;
  const Step steps[] = {
      {false, kValue, 0, VK_UP, u"03/13/1900"},
      {false, feb1, 3, VK_DOWN, u"02/28/1900"},   // 1900 is no leap year
      {false, jan31, 1, VK_UP, u"02/28/2023"},    // past the month's end: its last day
      {false, leap, 6, VK_UP, u"02/28/2025"},
      {false, kValue, 2, VK_DOWN, u"01/13/1900"},  // just after the month: still it
      {true , kValue + EncodeTime(5, 48, 0, 0), 0, VK_UP, u"12:48:00 AM"},  // 23 h to 0 h
      {true , kValue + EncodeTime(0, 59, 0, 0), 3, VK_UP, u"06:00:00 PM"},  // no carry
      {true , kValue, 9, VK_DOWN, u"06:00:00 AM"},
  };
  for (const Step& s : steps) {
    TDateTimePicker* picker = s.Time ? TimePicker : DatePicker;
    SCOPED_TRACE(UTF8Encode(s.Text));
    picker->SetDateTime(s.Start);
    CaretTo(picker, s.Caret);
    Changes.clear();
    TTestDriver::Key(s.Key);
    EXPECT_EQ(picker->EditText(), String(s.Text));
    EXPECT_EQ(Changes, (std::vector<String>{s.Text}));
    // The stepped field is selected, so typing replaces it.
    EXPECT_GT(picker->SelLength(), 0);
  }
  // Stepping the time keeps the date; stepping the date keeps the time.
  EXPECT_EQ(TimePicker->Date(), 45.0);
  EXPECT_EQ(DatePicker->Time(), 0.75);
}

TEST_F(DateTimePickerTest, ALetterInTheHalfOfTheDayPicksAmOrPm) {
  CaretTo(TimePicker, 9);
  struct Step { const char16_t* Typed; const char16_t* Text; size_t Changes; };
  const Step steps[] = {
      {u"a", u"06:00:00 AM", 1},
      {u"A", u"06:00:00 AM", 1},  // already
      {u"x7", u"06:00:00 AM", 1},  // nothing else goes into the field
      {u"P", u"06:00:00 PM", 2},
  };
  for (const Step& s : steps) {
    TTestDriver::TypeText(s.Typed);
    EXPECT_EQ(TimePicker->EditText(), String(s.Text));
    EXPECT_EQ(Changes.size(), s.Changes);
  }
  EXPECT_EQ(TimePicker->DateTime(), kValue);
}

}  // namespace
