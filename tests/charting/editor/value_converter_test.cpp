// The value converter form: one value shown as an interval, a date and time and a 32nds price,
// and each page written back.

#include <cmath>

#include "charting/editor/iEditorPickers.h"
#include "charting/editor/iValueConverterEdit.h"
#include "platform/controls/PageControl.h"
#include "platform/system/DateTime.h"
#include "tests/charting/editor/EditorKitFixture.h"

namespace {

// Drives the converter form through its named boxes, as a user would. SetUp makes a fresh form for
// each test, and Edit and Shown look boxes up by component name, so renaming a control in the form
// breaks these tests. The checks run two ways: SetValue puts a number in and the boxes are read,
// or SetIntegerWithEvent fills one box with its event and Value is read back. The last test leaves
// that form alone and works through the picker, which makes a form of its own.
class ValueConverterTest : public EditorKitTest {
protected:
  void SetUp() override {
    EditorKitTest::SetUp();
    Converter = TCustomForm::Create<TiValueConverterEditForm>(Form);
  }
  TiComponentEditorEdit* Edit(const String& Name) { return TTestDriver::Find<TiComponentEditorEdit>(Converter, Name); }
  Integer Shown(const String& Name) { return Edit(Name)->AsInteger(); }

  TiValueConverterEditForm* Converter = nullptr;
};

TEST_F(ValueConverterTest, TheFormIsBuiltAsDesigned) {
  EXPECT_EQ(u"Value Converter", Converter->Caption());
  auto* pages = TTestDriver::Find<TPageControl>(Converter, u"PageControl");
  ASSERT_NE(nullptr, pages);
  EXPECT_EQ(u"DateTimeTabSheet", pages->ActivePage()->Name());
  ASSERT_NE(nullptr, Converter->DatePicker());
  EXPECT_EQ(dtkDate, Converter->DatePicker()->Kind());
  EXPECT_EQ(dtkTime, Converter->TimePicker()->Kind());
  EXPECT_EQ(137, Converter->DatePicker()->Width());
  for (const char16_t* name : {u"WeeksEdit", u"DaysEdit", u"HoursEdit", u"MinutesEdit", u"SecondsEdit",
                               u"MilliSecondsEdit", u"PriceIntegerEdit", u"Price32ndsEdit", u"Price256thsEdit",
                               u"ValueEdit"})
    EXPECT_NE(nullptr, Edit(name)) << UTF8Encode(String(name));
}

TEST_F(ValueConverterTest, AValueShowsOnEveryPage) {
  struct Case {
    double value;
    Integer weeks, days, hours, minutes, seconds, ms;
    Integer price, n32, n256;
  };
  // Days and weeks are both totals: 45.75 gives 45 days and 45 / 7 = 6 weeks, not 6 weeks and 3
  // days. Fractions are cut, not rounded: 0.1 * 32 = 3.2 gives 3, and the remaining 0.2 * 8 = 1.6
  // gives 1.
  const Case cases[] = {
      {45.75, 6, 45, 18, 0, 0, 0, 45, 24, 0},
      {0.1, 0, 0, 2, 24, 0, 0, 0, 3, 1},
      {1e15 + 0.5, 0, 0, 12, 0, 0, 0, 0, 16, 0},  // only the fraction on the interval page
  };
  for (const Case& c : cases) {
    Converter->SetValue(c.value);
    EXPECT_EQ(c.weeks, Shown(u"WeeksEdit")) << c.value;
    EXPECT_EQ(c.days, Shown(u"DaysEdit")) << c.value;
    EXPECT_EQ(c.hours, Shown(u"HoursEdit")) << c.value;
    EXPECT_EQ(c.minutes, Shown(u"MinutesEdit")) << c.value;
    EXPECT_EQ(c.seconds, Shown(u"SecondsEdit")) << c.value;
    EXPECT_EQ(c.ms, Shown(u"MilliSecondsEdit")) << c.value;
    // The price of the 1e15 row does not fit an Integer, so its 0 is never compared; the text
    // check after the loop covers it.
    if (c.value < 1e9) {
      EXPECT_EQ(c.price, Shown(u"PriceIntegerEdit")) << c.value;
      EXPECT_EQ(c.value, Converter->Value());
    }
    EXPECT_EQ(c.n32, Shown(u"Price32ndsEdit")) << c.value;
    EXPECT_EQ(c.n256, Shown(u"Price256thsEdit")) << c.value;
  }
  EXPECT_EQ(u"1000000000000000", Edit(u"PriceIntegerEdit")->Text());  // the price takes the whole value
  Converter->SetValue(45.75);
  // Day 0 is 30 December 1899, so day 45 falls on 13 February 1900.
  EXPECT_EQ(EncodeDate(1900, 2, 13), Converter->DatePicker()->Date());
  EXPECT_NEAR(0.75, Converter->TimePicker()->Time(), 1e-9);
  EXPECT_EQ(0, Form->UserChanges);
}

TEST_F(ValueConverterTest, EachPageWritesTheValueBack) {
  Converter->SetValue(45.75);
  // The weeks replace the whole days, 7 * 7 = 49, and the fraction 0.75 stays. The days box on the
  // same page follows.
  Edit(u"WeeksEdit")->SetIntegerWithEvent(7);
  EXPECT_EQ(49.75, Converter->Value());
  EXPECT_EQ(49, Shown(u"DaysEdit"));

  // The fraction is rebuilt from the time boxes: 6 / 24 = 0.25.
  Edit(u"HoursEdit")->SetIntegerWithEvent(6);
  EXPECT_EQ(49.25, Converter->Value());

  // An hour out of range raises and leaves the value.
  EXPECT_THROW(Edit(u"HoursEdit")->SetIntegerWithEvent(24), EConvertError);
  EXPECT_EQ(49.25, Converter->Value());

  Converter->SetValue(49.25);  // the edit still shows the refused hour
  Edit(u"Price32ndsEdit")->SetIntegerWithEvent(8);
  EXPECT_EQ(49.25, Converter->Value());  // 49 + 8/32 + 0/256
  // The price is the sum of its three boxes: 49 + 8/32 + 4/256 = 49.265625.
  Edit(u"Price256thsEdit")->SetIntegerWithEvent(4);
  EXPECT_EQ(49.265625, Converter->Value());
  // The new value is 6 hours, 22 minutes and 30 seconds past day 49, so a refreshed minutes box
  // would show 22.
  EXPECT_EQ(0, Shown(u"MinutesEdit")) << "the price page refreshes no other page";

  Converter->iComponentEditorButton1Click(nullptr);
  EXPECT_EQ(0.0, Converter->Value());
}

TEST_F(ValueConverterTest, ValuesPastTheIntegerRangeShowAndWriteBackWhole) {
  struct TCase {
    double Value;
    const char16_t *Days, *Weeks, *Price;
  } cases[] = {
      {3e9, u"3000000000", u"428571428", u"3000000000"},
      {2e11 + 0.5, u"200000000000", u"28571428571", u"200000000000"},
      {5e13, u"50000000000000", u"7142857142857", u"50000000000000"},
  };
  // The boxes are compared as text because these numbers exceed the largest Integer, 2147483647.
  // Weeks are cut here too: 3000000000 / 7 = 428571428.57 shows 428571428.
  for (const TCase& c : cases) {
    ASSERT_NO_THROW(Converter->SetValue(c.Value)) << c.Value;
    EXPECT_EQ(Edit(u"DaysEdit")->Text(), c.Days);
    EXPECT_EQ(Edit(u"WeeksEdit")->Text(), c.Weeks);
    EXPECT_EQ(Edit(u"PriceIntegerEdit")->Text(), c.Price);
  }
  Converter->SetValue(2e11 + 0.5);
  EXPECT_EQ(Shown(u"HoursEdit"), 12);
  Edit(u"HoursEdit")->SetIntegerWithEvent(6);
  EXPECT_EQ(Converter->Value(), 2e11 + 0.25);  // the days edit is read whole

  // The price box must also be read whole when a neighbour changes: 3000000000 + 16/32.
  Converter->SetValue(3000000000.25);
  Edit(u"Price32ndsEdit")->SetIntegerWithEvent(16);
  EXPECT_EQ(Converter->Value(), 3000000000.5);
}

TEST_F(ValueConverterTest, ThePickerOpensOnItsPageAndHandsTheValueToItsEdit) {
  auto* edit = Place<TiComponentEditorEdit>(10, 10, 80, 21);
  auto* picker = Place<TiComponentEditorValueConverterPicker>(0, 0, 21, 21);
  picker->SetAssociate(edit);
  // The picker moves to the right edge of its edit, 10 + 80.
  EXPECT_EQ(90, picker->Left());
  picker->SetDefaultPage(ivcptPrice32nd);
  // 2.5 opens as 2 and 16/32; the scheduled step changes that to 24/32, which gives 2.75.
  edit->SetAsFloat(2.5);
  Integer updates = 0, changes = 0;
  edit->OnUpdate = [&](TObject*) { ++updates; };
  picker->OnChange = [&](TObject*) { ++changes; };
  String page;
  TTestDriver::MouseDown(picker, 5, 5);
  // Runs inside the form's modal loop, which the release below opens.
  TTestDriver::Schedule([&] {
    // The form the picker made for this run, owned by the picker.
    auto* shown = picker->ComponentCount() > 0 ? dynamic_cast<TiValueConverterEditForm*>(picker->Components(0)) : nullptr;
    if (shown == nullptr) throw Exception(u"The picker showed no value converter");
    page = TTestDriver::Find<TPageControl>(shown, u"PageControl")->ActivePage()->Name();
    TTestDriver::Find<TiComponentEditorEdit>(shown, u"Price32ndsEdit")->SetIntegerWithEvent(24);
    TControl* ok = TTestDriver::Find<TControl>(shown, u"OkButton");
    TTestDriver::Click(ok, 10, 10);
  });
  // Returns only once the scheduled click on OK has ended the modal loop, so the step must be
  // scheduled before this call.
  TTestDriver::MouseUp(picker, 5, 5);
  EXPECT_EQ(u"Price32TabSheet", page);
  EXPECT_EQ(2.75, picker->DateTime());
  EXPECT_EQ(2.75, edit->AsFloat());
  EXPECT_EQ(1, updates);
  EXPECT_EQ(1, changes);
  EXPECT_EQ(0, picker->ComponentCount());  // the form is gone
}

}  // namespace
