/*
 * Works out a stored test's figures in one walk over its sample rows and returns them as text. The
 * limits are read once, before the walk, while the reading's field pointer is fetched once and
 * gives the value of whichever row the cursor stands on.
 */
#include "app/store/TestStatistics.h"

#include <algorithm>
#include <cmath>

#include "app/store/HeldControls.h"
#include "app/store/TestTables.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

TTestStatistics ComputeTestStatistics(TDataSet& Tests, TDataSet& Samples) {
  THeldControls heldSamples(Samples);
  const TField* upperLimit = Tests.FieldByName(test_columns::UpperLimit);
  const TField* lowerLimit = Tests.FieldByName(test_columns::LowerLimit);
  const double upper = std::fabs(upperLimit->AsFloat());
  const double lower = std::fabs(lowerLimit->AsFloat());
  const TField* reading = Samples.FieldByName(sample_columns::Reading);

  Integer count = 0, above = 0, below = 0;
  double largest = 0, smallest = 0, sum = 0;
  for (Samples.First(); !Samples.Eof(); Samples.Next()) {
    const double x = std::fabs(reading->AsFloat());
    largest = count == 0 ? x : std::max(largest, x);
    // The first sample seeds both extremes; a minimum started from 0 would stay there, since no
    // magnitude is below it.
    smallest = count == 0 ? x : std::min(smallest, x);
    sum += x;
    ++count;
    // A reading equal to a limit counts in neither. Limits 50 and -10 compare as 50 and 10, so -60
    // is above and 5 below.
    if (x > upper) ++above;
    if (x < lower) ++below;
  }

  TTestStatistics statistics;
  statistics.Counter = IntToStr(count);
  statistics.Unit = Tests.FieldByName(test_columns::Unit)->AsString();
  statistics.UpLimit = upperLimit->AsString();
  statistics.LowLimit = lowerLimit->AsString();
  if (count > 0) {
    statistics.Max = FormatFloat(u"0.###", largest);
    statistics.Min = FormatFloat(u"0.###", smallest);
    statistics.Average = FormatFloat(u"0.###", sum / count);
  }
  statistics.AboveUpLimit = IntToStr(above);
  statistics.BelowLowLimit = IntToStr(below);
  return statistics;
}
