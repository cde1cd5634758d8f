#include "app/store/TestStorage.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "app/store/HeldControls.h"
#include "app/store/TestTables.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

namespace {

// Runs Work in one transaction. On failure the data sets drop a row they were still editing, the
// transaction is rolled back (which re-reads the browsing data sets) and the first error is raised
// again: a failing rollback must not hide why the work failed.
template <typename TWork>
void InOneTransaction(TADOConnection& Connection, std::initializer_list<TDataSet*> DataSets, TWork Work) {
  Connection.BeginTrans();
  try {
    Work();
    Connection.CommitTrans();
  } catch (...) {
    for (TDataSet* dataSet : DataSets) dataSet->Cancel();
    try {
      Connection.RollbackTrans();
    } catch (...) {
    }
    throw;
  }
}

struct TTestRowValues {
  double UpperLimit = 0;
  double LowerLimit = 0;
  // A test without samples has no extremes: its row leaves them empty.
  std::optional<double> Largest;
  std::optional<double> Smallest;
};

TTestRowValues WorkOutTestRow(const TRecordedTest& Test) {
  if (Test.Count < 0 || static_cast<size_t>(Test.Count) > Test.Times.size() ||
      static_cast<size_t>(Test.Count) > Test.Readings.size())
    throw EInvalidOperation(u"Cannot save test %d: it claims %d samples but holds %d times and %d readings",
                            {Test.SID, Test.Count, static_cast<Integer>(Test.Times.size()),
                             static_cast<Integer>(Test.Readings.size())});
  TTestRowValues values;
  values.UpperLimit = StrToFloat(Test.UpperLimitCaption);
  values.LowerLimit = StrToFloat(Test.LowerLimitCaption);
  // The chart took each reading as the displayed text read back as a number.
  for (Integer i = 0; i < Test.Count; ++i) {
    const double reading = StrToFloat(Test.Readings[i]);
    values.Largest = values.Largest ? std::max(*values.Largest, reading) : reading;
    values.Smallest = values.Smallest ? std::min(*values.Smallest, reading) : reading;
  }
  return values;
}

void SetOptionalFloat(TField& Field, const std::optional<double>& Value) {
  if (Value) Field.SetAsFloat(*Value);
  else Field.Clear();
}

void AppendTestRow(TDataSet& Tests, const TRecordedTest& Test, const TTestRowValues& Values) {
  Tests.Append();
  Tests.FieldByName(test_columns::SID)->SetAsInteger(Test.SID);
  Tests.FieldByName(test_columns::Name)->SetAsString(Test.Name);
  Tests.FieldByName(test_columns::Batch)->SetAsString(Test.Batch);
  Tests.FieldByName(test_columns::Time)->SetAsString(Test.DateTimeText);
  Tests.FieldByName(test_columns::Unit)->SetAsString(Test.UnitCaption);
  Tests.FieldByName(test_columns::UpperLimit)->SetAsFloat(Values.UpperLimit);
  Tests.FieldByName(test_columns::LowerLimit)->SetAsFloat(Values.LowerLimit);
  Tests.FieldByName(test_columns::Description)->SetAsString(Test.Description);
  SetOptionalFloat(*Tests.FieldByName(test_columns::Largest), Values.Largest);
  SetOptionalFloat(*Tests.FieldByName(test_columns::Smallest), Values.Smallest);
  Tests.Post();
}

void AppendSampleRows(TDataSet& Samples, const TRecordedTest& Test) {
  TField* sid = Samples.FieldByName(sample_columns::SID);
  TField* time = Samples.FieldByName(sample_columns::Time);
  TField* pid = Samples.FieldByName(sample_columns::PID);
  TField* reading = Samples.FieldByName(sample_columns::Reading);
  const String sidText = IntToStr(Test.SID);
  for (Integer i = 1; i <= Test.Count; ++i) {
    Samples.Append();
    sid->SetAsString(sidText);
    time->SetAsString(FormatFloat(u"0.0", Test.Times[i - 1]));
    pid->SetAsInteger(i);
    reading->SetAsString(Test.Readings[i - 1]);
    Samples.Post();
  }
}

}  // namespace

Integer NextTestSID(TDataSet& Tests) {
  if (Tests.IsEmpty()) return 1;
  Tests.Last();
  return Tests.FieldByName(test_columns::SID)->AsInteger() + 1;
}

void SaveRecordedTest(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples, const TRecordedTest& Test) {
  const TTestRowValues values = WorkOutTestRow(Test);
  Tests.Open();
  Samples.Open();
  THeldControls heldSamples(Samples);
  InOneTransaction(Connection, {&Tests, &Samples}, [&] {
    AppendTestRow(Tests, Test, values);
    AppendSampleRows(Samples, Test);
  });
}

void OpenAgainForWriting(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples) {
  if (Connection.Mode() == cmRead || !Connection.Connected() || !Connection.Database().ReadOnly()) return;
  const bool onTest = Tests.Active() && !Tests.IsEmpty();
  const Integer sid = onTest ? Tests.FieldByName(test_columns::SID)->AsInteger() : 0;
  Connection.Close();
  Connection.Open();
  Tests.Open();
  Samples.Open();
  if (onTest) Tests.Locate(test_columns::SID, Variant(sid), {});
}

void SelectTestSamples(TDataSet& Tests, TDataSet& Samples) {
  Samples.SetFiltered(false);
  Samples.SetFilter(u"SID=" + Tests.FieldByName(test_columns::SID)->AsString());
  Samples.SetFiltered(true);
}

void DeleteSelectedTest(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples) {
  SelectTestSamples(Tests, Samples);
  THeldControls heldSamples(Samples);
  InOneTransaction(Connection, {&Tests, &Samples}, [&] {
    // From the last sample backwards: each delete then only shortens the data set's row list at
    // its end, so a long test costs in proportion to its samples.
    Samples.Last();
    while (!Samples.IsEmpty()) Samples.Delete();
    Tests.Delete();
  });
}
