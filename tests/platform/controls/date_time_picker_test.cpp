#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/CalendarDropDown.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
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
    // No input may raise: what would reach the user as an error box is collected here.
    SetLoopExceptionHandler([this](TObject*) {
      try {
        throw;
      } catch (const Exception& e) {
        Errors.push_back(e.Message());
      }
    });
    DatePicker = Make(dtkDate, 10);
    TimePicker = Make(dtkTime, 50);
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SimpleControlsTest::TearDown();
    SetLoopExceptionHandler(nullptr);
    FormatSettings = Saved;
    EXPECT_EQ(Errors, std::vector<String>{});
  }
  TDateTimePicker* Make(TDateTimeKind Kind, Integer Top) {
    auto* picker = new TDateTimePicker(Form);
    picker->SetParent(Host);
    picker->SetBounds(10, Top, 137, 21);
    picker->SetKind(Kind);
    picker->SetDateTime(kValue);
    picker->OnChange = [this](TObject* Sender) { Changes.push_back(static_cast<TDateTimePicker*>(Sender)->Text()); };
    return picker;
  }
  // Focuses Picker with a click on its first field, then selects the field Index with Right.
  void SelectField(TDateTimePicker* Picker, Integer Index) {
    TTestDriver::Click(Picker, 3, Picker->ClientHeight() / 2);
    for (Integer i = 0; i < Index; ++i) TTestDriver::Key(VK_RIGHT);
  }
  // The calendar that shows (it holds the mouse capture), or nullptr.
  static TCalendarDropDown* Calendar() { return dynamic_cast<TCalendarDropDown*>(FindControl(GetCapture())); }

  TTestClock Clock{TLocalTime{2025, 6, 10, 9, 0, 0, 0}};
  TFormatSettings Saved;
  TDateTimePicker* DatePicker = nullptr;
  TDateTimePicker* TimePicker = nullptr;
  std::vector<String> Changes;
  std::vector<String> Errors;
};

using Texts = std::vector<String>;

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
    // The layout is read when the kind is set.
    DatePicker->SetKind(dtkTime);
    DatePicker->SetKind(dtkDate);
    TimePicker->SetKind(dtkDate);
    TimePicker->SetKind(dtkTime);
    EXPECT_EQ(DatePicker->Text(), String(c.Date));
    EXPECT_EQ(TimePicker->Text(), String(c.Time));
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
  EXPECT_EQ(DatePicker->Text(), u"12/25/2024");
  // Before 30 December 1899 the time still counts forward in the day.
  TimePicker->SetDateTime(-1.25);
  EXPECT_EQ(TimePicker->Text(), u"06:00:00 AM");
  TimePicker->SetTime(0.5);
  EXPECT_EQ(TimePicker->DateTime(), -1.5);
  TimePicker->SetKind(dtkDate);
  EXPECT_EQ(TimePicker->Text(), u"12/29/1899");
  EXPECT_TRUE(Changes.empty());
}

TEST_F(DateTimePickerTest, DigitsFillTheSelectedFieldThenMoveOnAndNeverInventADate) {
  struct Case {
    bool Time;       // on the time picker (h:mm:ss AMPM), else the date picker (M/d/yyyy)
    TDateTime Start;
    Integer Field;   // selected before typing
    const char16_t* Typed;
    const char16_t* Shown;    // after typing, still focused
    const char16_t* Left;     // after the focus has gone
    Texts Reported;           // OnChange, once per field taken
  };
  const TDateTime feb13 = EncodeDate(2024, 2, 13) + 0.75;
  const Case cases[] = {
      // Two digits fill the day, then the year takes what follows; two digits of a year stand
      // for the year in the century window.
      {false, feb13, 1, u"0704", u"02/07/04", u"02/07/2004", {u"02/07/2024", u"02/07/2004"}},
      // A day past the month's end is its last day; nothing spills into the month or the year.
      {false, feb13, 0, u"02312024", u"02/29/2024", u"02/29/2024", {u"02/29/2024"}},
      // A digit that no second digit could follow fills the field at once.
      {false, feb13, 0, u"54", u"05/04/2024", u"05/04/2024", {u"05/13/2024", u"05/04/2024"}},
      // A number past the field's range is its last.
      {false, feb13, 0, u"19", u"12/13/2024", u"12/13/2024", {u"12/13/2024"}},
      // The separator moves on with what was typed; one year digit is a year of this century.
      {false, feb13, 0, u"1/9/5", u"01/09/5", u"01/09/2005", {u"01/13/2024", u"01/09/2024", u"01/09/2005"}},
      {false, feb13, 2, u"99", u"02/13/99", u"02/13/1999", {u"02/13/1999"}},
      {false, feb13, 2, u"1850", u"02/13/1850", u"02/13/1850", {u"02/13/1850"}},
      // A leap day of a year that has none becomes 28 February.
      {false, EncodeDate(2024, 2, 29) + 0.75, 2, u"2023", u"02/28/2023", u"02/28/2023", {u"02/28/2023"}},
      // The time: 7 fills the hour, the minutes and seconds take two digits each, then AM/PM.
      {true, feb13, 0, u"74530a", u"07:45:30 AM", u"07:45:30 AM",
       {u"07:00:00 PM", u"07:45:00 PM", u"07:45:30 PM", u"07:45:30 AM"}},
      {true, feb13, 0, u"1", u"1:00:00 PM", u"01:00:00 PM", {u"01:00:00 PM"}},
      {true, feb13, 1, u"9", u"06:09:00 PM", u"06:09:00 PM", {u"06:09:00 PM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Typed));
    TDateTimePicker* picker = c.Time ? TimePicker : DatePicker;
    picker->SetDateTime(c.Start);
    SelectField(picker, c.Field);
    Changes.clear();
    TTestDriver::TypeText(c.Typed);
    EXPECT_EQ(picker->Text(), String(c.Shown));
    Host->SetFocus();
    EXPECT_EQ(picker->Text(), String(c.Left));
    EXPECT_EQ(Changes, c.Reported);
    EXPECT_EQ(picker->Time(), c.Time ? picker->Time() : 0.75);  // typing the date keeps the time
  }
}

TEST_F(DateTimePickerTest, LeftRightAndClicksSelectTheFieldAndTypingIsTakenBeforeAnyOtherKey) {
  auto* ok = new TButton(Form);
  ok->SetParent(Host);
  ok->SetBounds(250, 10, 75, 25);
  ok->SetCaption(u"OK");
  ok->SetDefault(true);
  String seen;
  ok->OnClick = [&](TObject*) { seen = DatePicker->Text(); };

  SelectField(DatePicker, 0);
  TTestDriver::Key(VK_LEFT);  // round to the year
  TTestDriver::TypeText(u"1");
  TTestDriver::Key(VK_RETURN);  // the default button sees the year taken
  EXPECT_EQ(seen, u"02/13/2001");
  EXPECT_EQ(DatePicker->Text(), u"02/13/2001");
  TTestDriver::Key(VK_RIGHT);  // round to the month
  TTestDriver::TypeText(u"3");
  EXPECT_EQ(DatePicker->Text(), u"03/13/2001");

  // A click selects the field under it (or the last one starting before the point).
  const struct { Integer X; const char16_t* Typed; const char16_t* Shown; } clicks[] = {
      {DatePicker->ClientWidth() - 40, u"7", u"03/13/7"}, {3, u"4", u"04/13/2007"}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.X);
    TTestDriver::Click(DatePicker, click.X, DatePicker->ClientHeight() / 2);
    TTestDriver::TypeText(click.Typed);
    EXPECT_EQ(DatePicker->Text(), String(click.Shown));
  }
  EXPECT_EQ(Changes, (Texts{u"02/13/2001", u"03/13/2001", u"03/13/2007", u"04/13/2007"}));
}

TEST_F(DateTimePickerTest, UpAndDownStepTheSelectedFieldAndComeRoundWithinIt) {
  struct Step {
    bool Time;  // on the time picker
    TDateTime Start;
    Integer Field;
    Word Key;
    const char16_t* Text;
  };
  const TDateTime feb1 = EncodeDate(1900, 2, 1) + 0.75, jan31 = EncodeDate(2023, 1, 31) + 0.75,
                  leap = EncodeDate(2024, 2, 29) + 0.75;
  const Step steps[] = {
      {false, kValue, 0, VK_UP, u"03/13/1900"},
      {false, feb1, 1, VK_DOWN, u"02/28/1900"},   // 1900 is no leap year
      {false, jan31, 0, VK_UP, u"02/28/2023"},    // past the month's end: its last day
      {false, leap, 2, VK_UP, u"02/28/2025"},
      {false, EncodeDate(2024, 12, 5) + 0.75, 0, VK_UP, u"01/05/2024"},  // no carry into the year
      {true, kValue + EncodeTime(5, 48, 0, 0), 0, VK_UP, u"12:48:00 AM"},  // 23 h to 0 h
      {true, kValue + EncodeTime(0, 59, 0, 0), 1, VK_UP, u"06:00:00 PM"},  // no carry
      {true, kValue, 3, VK_DOWN, u"06:00:00 AM"},
  };
  for (const Step& s : steps) {
    TDateTimePicker* picker = s.Time ? TimePicker : DatePicker;
    SCOPED_TRACE(UTF8Encode(s.Text));
    picker->SetDateTime(s.Start);
    SelectField(picker, s.Field);
    Changes.clear();
    TTestDriver::Key(s.Key);
    EXPECT_EQ(picker->Text(), String(s.Text));
    EXPECT_EQ(Changes, (Texts{s.Text}));
  }
  // Stepping the time keeps the date; stepping the date keeps the time.
  EXPECT_EQ(TimePicker->Date(), 45.0);
  EXPECT_EQ(DatePicker->Time(), 0.75);
}

TEST_F(DateTimePickerTest, ALetterInTheHalfOfTheDayPicksAmOrPm) {
  SelectField(TimePicker, 3);
  struct Step { const char16_t* Typed; const char16_t* Text; size_t Changes; };
  const Step steps[] = {
      {u"a", u"06:00:00 AM", 1},
      {u"A", u"06:00:00 AM", 1},  // already
      {u"x7", u"06:00:00 AM", 1},  // nothing else goes into the field
      {u"P", u"06:00:00 PM", 2},
  };
  for (const Step& s : steps) {
    TTestDriver::TypeText(s.Typed);
    EXPECT_EQ(TimePicker->Text(), String(s.Text));
    EXPECT_EQ(Changes.size(), s.Changes);
  }
  EXPECT_EQ(TimePicker->DateTime(), kValue);
}

TEST_F(DateTimePickerTest, TheCalendarPicksADayAndEscapeOrAClickElsewhereLeavesTheDate) {
  DatePicker->SetDateTime(EncodeDate(2024, 2, 13) + 0.75);
  SelectField(DatePicker, 1);
  TTestDriver::Key(VK_F4);
  ASSERT_TRUE(DatePicker->DroppedDown());
  ASSERT_NE(Calendar(), nullptr);
  for (Word key : {VK_RIGHT, VK_DOWN, VK_NEXT}) TTestDriver::Key(key);  // a day, a week, a month on
  EXPECT_EQ(Calendar()->Date(), EncodeDate(2024, 3, 21));
  EXPECT_TRUE(Changes.empty()) << "moving in the calendar changes nothing yet";
  TTestDriver::Key(VK_RETURN);
  EXPECT_FALSE(DatePicker->DroppedDown());
  EXPECT_EQ(Calendar(), nullptr);
  EXPECT_EQ(DatePicker->DateTime(), EncodeDate(2024, 3, 21) + 0.75);  // the time of day stays
  EXPECT_EQ(Changes, (Texts{u"03/21/2024"}));

  // Alt+Down opens it too; Esc closes it unchanged.
  TTestDriver::Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(DatePicker->DroppedDown());
  TTestDriver::Key(VK_LEFT);
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(DatePicker->DroppedDown());
  EXPECT_EQ(DatePicker->Text(), u"03/21/2024");

  // The drop button opens it; a click on a day picks that day, a month turned over included.
  TTestDriver::Click(DatePicker, DatePicker->ClientWidth() - 3, DatePicker->ClientHeight() / 2);
  TCalendarDropDown* calendar = Calendar();
  ASSERT_NE(calendar, nullptr);
  const TRect next = calendar->NextButtonRect();
  TTestDriver::Click(calendar, next.Left + 2, next.Top + 2);
  const TRect day = calendar->DayRect(EncodeDate(2024, 4, 2));
  ASSERT_FALSE(IsRectEmpty(day));
  TTestDriver::Click(calendar, day.Left + 2, day.Top + 2);
  EXPECT_FALSE(DatePicker->DroppedDown());
  EXPECT_EQ(DatePicker->Text(), u"04/02/2024");

  // A click outside the calendar closes it and picks nothing.
  TTestDriver::Key(VK_F4);
  ASSERT_NE(Calendar(), nullptr);
  TTestDriver::Click(Calendar(), -20, -20);
  EXPECT_FALSE(DatePicker->DroppedDown());
  EXPECT_EQ(Changes, (Texts{u"03/21/2024", u"04/02/2024"}));

  // The calendar stops at the last day a date can have.
  DatePicker->SetDateTime(EncodeDate(9999, 12, 30));
  TTestDriver::Key(VK_F4);
  for (Word key : {VK_NEXT, VK_RIGHT, VK_RIGHT}) TTestDriver::Key(key);
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(DatePicker->Text(), u"12/31/9999");
}

TEST_F(DateTimePickerTest, TheUpDownButtonsStepTheSelectedFieldOfATimeOrAnUpDownDate) {
  DatePicker->SetDateMode(dmUpDown);
  for (TDateTimePicker* picker : {TimePicker, DatePicker}) {
    SCOPED_TRACE(picker == TimePicker ? "time" : "date");
    SelectField(picker, 0);
    TTestDriver::Key(VK_F4);
    EXPECT_FALSE(picker->DroppedDown()) << "no calendar";
    TUpDown* buttons = nullptr;
    for (Integer i = 0; i < picker->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TUpDown*>(picker->Controls(i)); b && b->Visible()) buttons = b;
    ASSERT_NE(buttons, nullptr);
    Host->SetFocus();
    Changes.clear();
    TTestDriver::Click(buttons, 2, 2);  // the upper one: up, and the picker takes the focus
    EXPECT_TRUE(picker->Focused());
    TTestDriver::Click(buttons, 2, buttons->ClientHeight() - 2);
    TTestDriver::Click(buttons, 2, buttons->ClientHeight() - 2);
    EXPECT_EQ(Changes.size(), 3u);
  }
  EXPECT_EQ(TimePicker->Text(), u"05:00:00 PM");
  EXPECT_EQ(DatePicker->Text(), u"01/13/1900");
}

TEST_F(DateTimePickerTest, TheSelectedFieldIsHighlightedWhileFocusedAndTheCalendarShowsTheDay) {
  const TRect date = DatePicker->BoundsRect();
  // The highlight's box within the picker, in the host's picture.
  auto highlight = [&] {
    Snap();
    TRect box(date.Right, date.Bottom, date.Left, date.Top);
    for (Integer y = date.Top; y < date.Bottom; ++y)
      for (Integer x = date.Left; x < date.Right; ++x)
        if (Is(x, y, clHighlight)) box = TRect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1));
    return box;
  };
  EXPECT_TRUE(IsRectEmpty(highlight())) << "no highlight without the focus";
  // The drop button: a raised face at the right.
  EXPECT_TRUE(Is(date.Right - 10, date.Top + 4, clBtnFace));
  SelectField(DatePicker, 0);
  const TRect month = highlight();
  TTestDriver::Key(VK_RIGHT);
  const TRect day = highlight();
  EXPECT_FALSE(IsRectEmpty(month));
  EXPECT_GE(day.Left, month.Right) << "the day lies right of the month";
  EXPECT_LT(day.Right, date.Right - GetSystemMetrics(SM_CXVSCROLL)) << "and left of the button";

  TTestDriver::Key(VK_F4);
  TCalendarDropDown* calendar = Calendar();
  ASSERT_NE(calendar, nullptr);
  TBitmap picture;
  const Integer frame = (calendar->Width() - calendar->ClientWidth()) / 2;
  picture.SetSize(calendar->ClientWidth(), calendar->ClientHeight());
  calendar->PaintTo(picture.Canvas(), -frame, -frame);
  const TPoint title(calendar->ClientWidth() / 2, 1);
  EXPECT_EQ(picture.Canvas()->Pixels(title.X, title.Y), ColorToRGB(clActiveCaption));
  const TRect shown = calendar->DayRect(DatePicker->Date());
  EXPECT_EQ(picture.Canvas()->Pixels(shown.Left + 1, shown.Top + 1), ColorToRGB(clHighlight));
  const TRect other = calendar->DayRect(DatePicker->Date() + 1);
  EXPECT_EQ(picture.Canvas()->Pixels(other.Left + 1, other.Top + 1), ColorToRGB(clWindow));
}

}  // namespace
