// TiValueConverterEditForm: filling the three pages from the value and the value from each page.

#include "charting/editor/iValueConverterEdit.h"

#include <cmath>

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iUpDown.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/system/DateTime.h"
#include "platform/system/FloatText.h"
#include "platform/system/MathUtils.h"

namespace {

// Values this large carry no time of day worth showing as an interval or a date.
constexpr double kLargestDateValue = 1e14;
// Both steps are powers of two, which a double holds exactly, so dividing by them adds no rounding
// error. Eight 256ths make one 32nd.
constexpr double kOne32nd = 0.03125;
constexpr double kOne256th = 0.00390625;

// Day, week and price counts go past the 32-bit range long before a value does: they are shown
// and read as whole floating-point numbers.
void SetWholeNumber(TiComponentEditorEdit* Edit, double Value) { Edit->SetAsString(FormatFloat(u"0", Value)); }
// Cuts toward zero rather than rounding, so 3.7 is read as 3.
double WholeNumber(const TiComponentEditorEdit* Edit) { return Int(Edit->AsFloat()); }

}  // namespace

const TClassInfo& TiValueConverterEditForm::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiValueConverterEditForm;
    return TClassBuilder<C, TiCustomEditorForm>(u"TiValueConverterEditForm")
        .Method(u"FormCreate", &C::FormCreate)
        .Method(u"TimeChange", &C::TimeChange)
        .Method(u"WeeksChange", &C::WeeksChange)
        .Method(u"Price32Change", &C::Price32Change)
        .Method(u"DateTimePickerChange", &C::DateTimePickerChange)
        .Method(u"SetNowButtonClick", &C::SetNowButtonClick)
        .Method(u"iComponentEditorButton1Click", &C::iComponentEditorButton1Click)
        .Build();
  }();
  return info;
}

// Gives null when the name is missing or belongs to another kind of component. The callers use the
// result directly, so the form text must hold an edit under each name used here.
TiComponentEditorEdit* TiValueConverterEditForm::Edit(const String& Name) const {
  return dynamic_cast<TiComponentEditorEdit*>(FindComponent(Name));
}

// Builds the two pickers in code, beside their labels. It must run before SetValue, which writes
// to both of them. The form owns them, so it frees them.
void TiValueConverterEditForm::FormCreate(TObject*) {
  auto* page = dynamic_cast<TWinControl*>(FindComponent(u"DateTimeTabSheet"));
  auto makePicker = [&](const String& LabelName, TDateTimeKind Kind) {
    auto* label = dynamic_cast<TControl*>(FindComponent(LabelName));
    auto* picker = new TDateTimePicker(this);
    picker->SetParent(page);
    picker->SetKind(Kind);
    picker->SetBounds(label->Left() + label->Width() + 5, label->Top() - 3, 137, picker->Height());
    picker->OnChange = TNotifyEvent(this, &TiValueConverterEditForm::DateTimePickerChange);
    return picker;
  };
  FDatePicker = makePicker(u"DateLabel", dtkDate);
  FTimePicker = makePicker(u"TimeLabel", dtkTime);
}

double TiValueConverterEditForm::Value() const { return Edit(u"ValueEdit")->AsFloat(); }

void TiValueConverterEditForm::SetValue(double V) {
  // Days, time of day and both pickers come from t, while the value edit and the price page use V
  // itself. For 1e14 + 0.5, t is 0.5: zero days and 12:00.
  const double t = V <= kLargestDateValue ? V : Frac(V);
  Edit(u"ValueEdit")->SetAsFloat(V);
  FDatePicker->SetDateTime(Int(t));
  FTimePicker->SetDateTime(t - Int(t));
  const double days = Int(t);
  SetWholeNumber(Edit(u"DaysEdit"), days);
  // Weeks restate the day count and are not added to it: 17.25 shows 17 days, 2 weeks and 6 hours.
  SetWholeNumber(Edit(u"WeeksEdit"), Int(days / 7));
  // The time of day from the fraction alone: the whole value in milliseconds may not fit.
  Word hour, minute, second, millisecond;
  DecodeTime(Frac(t), hour, minute, second, millisecond);
  Edit(u"HoursEdit")->SetAsInteger(hour);
  Edit(u"MinutesEdit")->SetAsInteger(minute);
  Edit(u"SecondsEdit")->SetAsInteger(second);
  Edit(u"MilliSecondsEdit")->SetAsInteger(millisecond);
  const double fraction = Frac(V);
  // For a fraction of 0.640625, 20.5 is cut to 20 32nds; the remaining 0.015625 is 4 256ths.
  // Anything smaller than a 256th is not shown. A negative value gives negative parts, which still
  // add up to it.
  const Int64 n32 = Trunc(fraction / kOne32nd);
  SetWholeNumber(Edit(u"PriceIntegerEdit"), Int(V));
  Edit(u"Price32ndsEdit")->SetAsInteger(static_cast<Integer>(n32));
  Edit(u"Price256thsEdit")->SetAsInteger(static_cast<Integer>(Trunc((fraction - n32 / 32.0) / kOne256th)));
}

TDateTime TiValueConverterEditForm::IntervalTimeOfDay() const {
  return EncodeTime(static_cast<Word>(Edit(u"HoursEdit")->AsInteger()), static_cast<Word>(Edit(u"MinutesEdit")->AsInteger()),
                    static_cast<Word>(Edit(u"SecondsEdit")->AsInteger()),
                    static_cast<Word>(Edit(u"MilliSecondsEdit")->AsInteger()));
}

// Rebuilds the value from days and time of day, ignoring the weeks edit, which SetValue then fills
// again to match.
void TiValueConverterEditForm::TimeChange(TObject*) { SetValue(WholeNumber(Edit(u"DaysEdit")) + IntervalTimeOfDay()); }

void TiValueConverterEditForm::WeeksChange(TObject*) {
  // Whole weeks replace the day count: entering 2 weeks while 17 days are shown gives 14 days,
  // with the time of day kept.
  SetValue(WholeNumber(Edit(u"WeeksEdit")) * 7 + IntervalTimeOfDay());
}

void TiValueConverterEditForm::DateTimePickerChange(TObject*) {
  // Each picker holds a full date and time, so only the day part of one and the fraction of the
  // other are used.
  const double time = FTimePicker->DateTime();
  SetValue(Int(FDatePicker->DateTime()) + time - Int(time));
}

void TiValueConverterEditForm::SetNowButtonClick(TObject*) { SetValue(Now()); }

void TiValueConverterEditForm::iComponentEditorButton1Click(TObject*) { SetValue(0); }

// Writes the value edit directly instead of calling SetValue, so nothing here rewrites the price
// parts. They may exceed their usual range: 1 and 40 32nds give 1 + 1.25 = 2.25.
void TiValueConverterEditForm::Price32Change(TObject*) {
  Edit(u"ValueEdit")->SetAsFloat(WholeNumber(Edit(u"PriceIntegerEdit")) + Edit(u"Price32ndsEdit")->AsInteger() / 32.0 +
                                 Edit(u"Price256thsEdit")->AsInteger() / 256.0);
}
