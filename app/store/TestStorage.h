#pragma once
// The recorded tests in the program's database: numbering a new test, saving a recorded one,
// selecting a stored test's samples and deleting a stored test. The main window owns the
// connection and the two data sets (测试表 over 测试列表, 数据表2 over 测试数据, both open); these
// routines only work through them, so the grids linked to them follow what is written.
//
// Saving and deleting each run in one transaction: a test is stored whole or not at all, and a
// failure rolls back what was written, leaves both data sets browsing and raises the error again
// for the caller to show.

#include <span>

#include "platform/data/AdoConnection.h"
#include "platform/data/DataSet.h"

// A recorded test as the main window holds it when the operator saves it.
struct TRecordedTest {
  Integer SID = 0;
  String Name;
  String Batch;
  String Description;
  String UnitCaption;        // the unit as the display shows it
  String UpperLimitCaption;  // the limits as the displays show them; read back as numbers
  String LowerLimitCaption;
  String DateTimeText;  // when the test is saved, in the locale's short date and long time
  // Sample i (1-based) is at index i - 1: its nominal time in seconds and its reading exactly as
  // the display showed it. Both hold at least Count entries.
  std::span<const float> Times;
  std::span<const String> Readings;
  Integer Count = 0;
};

// The SID for a new test: the last row's SID plus 1, or 1 for an empty table. Leaves Tests on its
// last row.
Integer NextTestSID(TDataSet& Tests);

// Writes the test's row to Tests and one row per sample to Samples. Every value is worked out
// before anything is written, so a limit caption that is not a number (no answer read yet) raises
// EConvertError with the database untouched.
void SaveRecordedTest(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples, const TRecordedTest& Test);

// A database file that could not be written when the connection opened it stays read-only for
// that connection, even once it may be written again: the connection is opened anew (with Tests
// and Samples, Tests back on its row) so that a save can write. Nothing happens when the
// connection can write or was asked to read only.
void OpenAgainForWriting(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples);

// Filters Samples on the SID of the current row of Tests.
void SelectTestSamples(TDataSet& Tests, TDataSet& Samples);

// Deletes the current test of Tests and all its samples; Samples is left filtered on it.
void DeleteSelectedTest(TADOConnection& Connection, TDataSet& Tests, TDataSet& Samples);
