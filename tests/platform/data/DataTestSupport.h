#pragma once
// Shared fixtures of the data-access tests: fixed format settings for the run and a small table.

#include <gtest/gtest.h>

#include "platform/data/MemoryDataSet.h"
#include "platform/system/FormatSettings.h"

// Sets en-US format settings for one test and restores the process-wide ones afterwards.
class TFixedFormatSettings {
public:
  TFixedFormatSettings() : FSaved(FormatSettings) { FormatSettings = TFormatSettings::Create(u"C"); }
  ~TFixedFormatSettings() { FormatSettings = FSaved; }

private:
  TFormatSettings FSaved;
};

// The samples table of the application: SID is text, PID an integer, the reading text.
inline void DefineSamples(TMemoryDataSet& table) {
  table.AddFieldDef(u"SID", ftWideString, 255);
  table.AddFieldDef(u"测试时间", ftWideString, 255);
  table.AddFieldDef(u"PID", ftInteger);
  table.AddFieldDef(u"测试数据", ftWideString, 255);
}

// The SID column of every row in view, in order (moves the cursor to the end).
inline std::vector<String> SidsInView(TDataSet& table) {
  std::vector<String> sids;
  for (table.First(); !table.Eof(); table.Next()) sids.push_back(table.FieldByName(u"SID")->AsString());
  return sids;
}
