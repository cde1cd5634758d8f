#pragma once
// The statistics dialog's figures for a stored test: computed over the samples Samples shows
// (filtered on the test, see SelectTestSamples) and the current row of Tests. Readings and limits
// are compared by their absolute values, so a pulling and a pushing test read alike.

#include "platform/data/DataSet.h"

struct TTestStatistics {
  String Counter;       // number of samples
  String Unit;
  String UpLimit;       // the stored limits as text
  String LowLimit;
  // The largest, smallest and mean |reading| ("0.###"); all empty without samples.
  String Max;
  String Min;
  String Average;
  String AboveUpLimit;  // samples with |reading| > |upper limit|
  String BelowLowLimit; // samples with |reading| < |lower limit|
};

// Walks Samples from the first row to the last (the cursor ends on the last) with the linked
// controls held still.
TTestStatistics ComputeTestStatistics(TDataSet& Tests, TDataSet& Samples);
