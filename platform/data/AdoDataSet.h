#pragma once
// The ADO data sets over SQLite: TADOTable shows a table in rowid order (see SqliteStore.h),
// TADOQuery the rows of a SELECT with parameters. Both open their connection when they open and
// are closed by it when it closes.

#include <memory>

#include "platform/data/AdoConnection.h"
#include "platform/data/AdoParameters.h"
#include "platform/data/DataSet.h"

class TStringList;

// Where the rows are kept. The SQLite backend always reads them from the file a page at a time,
// so both locations behave alike; the value is kept for form files.
enum TCursorLocation { clUseServer, clUseClient };

class TCustomADODataSet : public TDataSet {
  PUBLISHED_CLASS(TCustomADODataSet)

  explicit TCustomADODataSet(TComponent* AOwner);
  ~TCustomADODataSet() override;

  TADOConnection* Connection() const { return FConnection; }
  // Closes the data set first.
  void SetConnection(TADOConnection* Value);
  TCursorLocation CursorLocation() const { return FCursorLocation; }
  void SetCursorLocation(TCursorLocation Value) { FCursorLocation = Value; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The open database of the connection; EADOError "<name>: Missing Connection" without one.
  TSqliteDatabase& OpenDatabase();

private:
  TADOConnection* FConnection = nullptr;
  TCursorLocation FCursorLocation = clUseClient;
};

class TADOTable : public TCustomADODataSet {
  PUBLISHED_CLASS(TADOTable)

  explicit TADOTable(TComponent* AOwner);

  const String& TableName() const { return FTableName; }
  // Only while closed; a name in square brackets is taken without them.
  void SetTableName(const String& Value);

protected:
  std::unique_ptr<TRowProvider> CreateRowProvider() override;

private:
  String FTableName;
};

class TADOQuery : public TCustomADODataSet {
  PUBLISHED_CLASS(TADOQuery)

  explicit TADOQuery(TComponent* AOwner);
  ~TADOQuery() override;

  // Changing the text closes the query and rebuilds Parameters from its ":name" markers.
  TStrings* SQL() const;
  void SetSQL(TStrings* Value);
  TParameters* Parameters() { return &FParameters; }
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Value) { FParamCheck = Value; }

  // Runs a statement that returns no rows; returns (and keeps in RowsAffected) the rows changed.
  Integer ExecSQL();
  Integer RowsAffected() const { return FRowsAffected; }

protected:
  std::unique_ptr<TRowProvider> CreateRowProvider() override;

private:
  void SQLChanged();

  std::unique_ptr<TStringList> FSQL;
  String FSqliteText;
  TParameters FParameters;
  bool FParamCheck = true;
  Integer FRowsAffected = -1;
};
