#pragma once
// TADOCommand: runs a statement that returns no rows ("create table ...", "insert into
// [T]([a],[b]) values(:PARAM0,:PARAM1)") on a connection: the Connection component, or a
// connection of its own made from ConnectionString. Parameters come from the ":name" markers of
// CommandText. A Prepared command keeps its compiled statement, so Execute once per row costs
// only the binding and the step.

#include <memory>

#include "platform/classes/Component.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoParameters.h"
#include "platform/system/Set.h"

enum TExecuteOption { eoAsyncExecute, eoAsyncFetch, eoAsyncFetchNonBlocking, eoExecuteNoRecords };
using TExecuteOptions = Set<TExecuteOption>;

class TADOCommand : public TComponent {
  PUBLISHED_CLASS(TADOCommand)

  explicit TADOCommand(TComponent* AOwner);
  ~TADOCommand() override;

  TADOConnection* Connection() const { return FConnection; }
  void SetConnection(TADOConnection* Value);
  // A connection string of the command's own (used when Connection is not set).
  const String& ConnectionString() const { return FConnectionString; }
  void SetConnectionString(const String& Value);
  const String& CommandText() const { return FCommandText; }
  // Rebuilds Parameters from the text's markers when ParamCheck is on.
  void SetCommandText(const String& Value);
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Value) { FParamCheck = Value; }
  bool Prepared() const { return FPrepared; }
  void SetPrepared(bool Value);
  TExecuteOptions ExecuteOptions() const { return FExecuteOptions; }
  void SetExecuteOptions(TExecuteOptions Value) { FExecuteOptions = Value; }
  TParameters* Parameters() { return &FParameters; }

  // Runs the command with the parameters' current values (opening the connection when needed)
  // and returns the number of rows it changed. Failures raise EADOError; rows written by earlier
  // executions stay.
  Integer Execute();

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TADOConnection& ActiveConnection();
  TSqliteStatement& Statement(TSqliteDatabase& Database);

  TADOConnection* FConnection = nullptr;
  std::unique_ptr<TADOConnection> FOwnConnection;
  String FCommandText;
  String FSqliteText;  // with "?n" markers and SQLite's type words
  bool FParamCheck = true;
  bool FPrepared = false;
  TExecuteOptions FExecuteOptions;
  TParameters FParameters;
  std::unique_ptr<TSqliteStatement> FStatement;
  UInt64 FStatementDatabase = 0;  // Serial of the database FStatement was prepared on
  String FConnectionString;
};
