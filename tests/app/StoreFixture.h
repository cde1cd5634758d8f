#pragma once
// The program's database as its storage tests need it: db.mdb made from the schema file by the
// sqlite3 command, the connection and the two tables open as the main window holds them, and
// recorded tests made the way the recorder fills its buffers.

#include <string>
#include <vector>

#include "app/store/TestStorage.h"
#include "app/store/TestTables.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/ado_test_support.h"
#include "platform/system/NumberText.h"

// A recorded test as the recorder leaves it: times from a running double total of 0.1 s steps,
// kept as single-precision numbers, and the readings as the display showed them.
struct TRecording {
  explicit TRecording(Integer Sid, std::vector<String> ShownReadings = {}) : Readings(std::move(ShownReadings)) {
    double elapsed = 0;
    for (size_t i = 0; i < Readings.size(); ++i, elapsed += 0.1) Times.push_back(static_cast<float>(elapsed));
    Test.SID = Sid;
    Test.Name = u"拉力测试 " + IntToStr(Sid);
    Test.Batch = u"B-7";
    Test.Description = u"spring 3";
    Test.UnitCaption = u"N";
    Test.UpperLimitCaption = u"2.5";
    Test.LowerLimitCaption = u"1.5";
    Test.DateTimeText = u"12/13/2026 10:15:00 AM";
    Bind();
  }
  // Points the test at the buffers again after they were changed.
  void Bind() {
    Test.Times = Times;
    Test.Readings = Readings;
    Test.Count = static_cast<Integer>(Readings.size());
  }

  std::vector<float> Times;
  std::vector<String> Readings;
  TRecordedTest Test;
};

// n readings "k.50" cycling through 0..999 with every other one negative (a pushing gauge).
inline std::vector<String> CyclingReadings(Integer n) {
  std::vector<String> readings;
  readings.reserve(n);
  for (Integer i = 1; i <= n; ++i) {
    String reading = i % 2 ? u"" : u"-";
    reading += IntToStr(i % 1000) + u".50";
    readings.push_back(reading);
  }
  return readings;
}

class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFile = FDir.File("db.mdb");
    Sqlite3(FFile, ".read " + SchemaFile());
    Connect();
  }

  void Connect() { OpenTestTables(FConnection, FTests, FSamples, FFile); }

  void Save(const TRecording& Recording) { SaveRecordedTest(FConnection, FTests, FSamples, Recording.Test); }

  // What the sqlite3 command reads from the file.
  std::string Read(const std::string& Sql) { return Sqlite3(FFile, Sql); }

  void SelectTest(Integer Sid) {
    ASSERT_TRUE(FTests.Locate(u"SID", Variant(Sid), {}));
    SelectTestSamples(FTests, FSamples);
  }

  TAdoTempDir FDir;
  std::string FFile;
  TADOConnection FConnection{nullptr};
  TADOTable FTests{nullptr};
  TADOTable FSamples{nullptr};
};
