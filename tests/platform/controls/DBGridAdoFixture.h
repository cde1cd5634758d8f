#pragma once
// The data grid fixture over a 1,000-row SQLite table (ID 1..1000, Reading "0.1".."100.0" as
// text) read through the ADO components.

#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "tests/platform/controls/DBGridFixture.h"
#include "tests/platform/data/ado_test_support.h"

class DBGridAdoTest : public DBGridTest {
protected:
  void SetUp() override {
    DBGridTest::SetUp();
    const std::string file = dir.File("samples.mdb");
    Sqlite3(file,
            "CREATE TABLE samples (ID INTEGER, Reading TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
            "  INSERT INTO samples SELECT i, printf('%.1f', i / 10.0) FROM n;");
    connection = new TADOConnection(form);
    connection->SetConnectionString(JetConnectionString(file));
    connection->SetLoginPrompt(false);
    samples = new TADOTable(form);
    samples->SetConnection(connection);
    samples->SetTableName(u"samples");
    Show(samples);
    page = grid->VisibleRowCount();
  }

  // The vertical bar stands for the 1,000 record numbers, a page of them at a time.
  void ExpectBarOverTheRecordsAt(Integer Pos) {
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 1);
    EXPECT_EQ(si.nMax, 1000 + page - 1);
    EXPECT_EQ(static_cast<Integer>(si.nPage), page);
    EXPECT_EQ(si.nPos, Pos);
  }

  // The rows of the window that ends on the current record (where paging forwards leaves it).
  std::vector<Integer> WindowEndingHere() { return Ids(RecNo() - page + 1, RecNo()); }

  TAdoTempDir dir;
  TADOConnection* connection = nullptr;
  TADOTable* samples = nullptr;
  Integer page = 0;
};
