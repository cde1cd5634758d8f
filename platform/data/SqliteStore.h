#pragma once
// The SQLite backends of the ADO data sets.
//
// TSqliteTableStore serves a table: rows are named by their rowid and shown in rowid order (so
// the last row is the last inserted); only the rowids are read when the data set opens, and the
// values are read a page at a time when shown. A filter is turned into an SQL WHERE clause with
// the literals bound as parameters, so the comparison follows SQLite's rules for the column's
// affinity ("SID=3" on a text column matches the text "3"). Posts and deletes are INSERT, UPDATE
// and DELETE statements by rowid, prepared once per set of columns.
//
// TSqliteQueryStore serves the rows of a SELECT: they are read once when the data set opens and
// cannot be changed.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/data/AdoSqlite.h"
#include "platform/data/DataSet.h"

class TSqliteTableStore : public TRowProvider {
public:
  // tableName as SQLite knows it (without brackets).
  TSqliteTableStore(TSqliteDatabase& Database, const String& TableName);
  ~TSqliteTableStore() override;

  void OpenRows(std::vector<TFieldDefData>& defs) override;
  void CloseRows() override;
  void ReadKeys(const TFilterNode* filter, TRowKeys& keys, bool& filterApplied) override;
  void ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) override;
  Int64 InsertRow(const std::vector<Variant>& values, const std::vector<bool>& assigned) override;
  void UpdateRow(Int64 key, const std::vector<Variant>& values, const std::vector<bool>& changed) override;
  void DeleteRow(Int64 key) override;

private:
  TSqliteStatement& Prepared(std::map<std::vector<bool>, std::unique_ptr<TSqliteStatement>>& cache,
                             const std::vector<bool>& mask, bool insert);
  void ReadRow(TSqliteStatement& statement, int firstColumn, std::vector<Variant>& row) const;

  TSqliteDatabase& FDatabase;
  String FTableName;
  String FQuotedTable;
  std::vector<TFieldDefData> FDefs;
  String FColumnList;  // "a","b",...
  std::unique_ptr<TSqliteStatement> FSelectSet;  // rows by a set of rowids
  std::unique_ptr<TSqliteStatement> FSelectRange;
  std::unique_ptr<TSqliteStatement> FDelete;
  std::map<std::vector<bool>, std::unique_ptr<TSqliteStatement>> FInserts;
  std::map<std::vector<bool>, std::unique_ptr<TSqliteStatement>> FUpdates;
};

class TSqliteQueryStore : public TRowProvider {
public:
  using TBinder = std::function<void(TSqliteStatement&)>;
  // Bind sets the statement's parameters before it runs.
  TSqliteQueryStore(TSqliteDatabase& Database, const String& SQL, TBinder Bind);

  void OpenRows(std::vector<TFieldDefData>& defs) override;
  void CloseRows() override;
  void ReadKeys(const TFilterNode* filter, TRowKeys& keys, bool& filterApplied) override;
  void ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) override;
  Int64 InsertRow(const std::vector<Variant>& values, const std::vector<bool>& assigned) override;
  void UpdateRow(Int64 key, const std::vector<Variant>& values, const std::vector<bool>& changed) override;
  void DeleteRow(Int64 key) override;

private:
  [[noreturn]] void ReadOnlyError() const;

  TSqliteDatabase& FDatabase;
  String FSQL;
  TBinder FBind;
  std::vector<std::vector<Variant>> FRows;
};

// name between open and close, each close inside doubled: an identifier in any SQL dialect's
// quotes ("...", [...], `...`) that the name cannot end early.
String QuoteSqlName(const String& name, Char open, Char close);
// "name" with inner quotes doubled: an SQL identifier for any table or column name.
String QuoteSqlName(const String& name);
// The WHERE condition for a bound filter, with "?n" markers; the literals are appended to
// `arguments` in marker order, as text or numbers by the column's affinity.
String FilterToSql(const TFilterNode& node, const std::vector<TFieldDefData>& defs, std::vector<Variant>& arguments);
