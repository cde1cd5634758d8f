#pragma once
// Holds a data set's linked controls still while a routine walks or fills many rows (a grid would
// otherwise follow every row), and lets them go however the routine ends.

#include "platform/data/DataSet.h"

class THeldControls {
public:
  explicit THeldControls(TDataSet& DataSet) : FDataSet(DataSet) { FDataSet.DisableControls(); }
  ~THeldControls() { FDataSet.EnableControls(); }
  THeldControls(const THeldControls&) = delete;
  THeldControls& operator=(const THeldControls&) = delete;

private:
  TDataSet& FDataSet;
};
