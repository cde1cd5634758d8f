/*
 * Runs one SQL statement through a linked connection component or through a private connection
 * built from a connection string. Setting the text translates it and fills the parameter list;
 * Execute then opens the connection, finds or compiles the statement, binds the current values and
 * steps it. The compiled statement is tied to one text and one open database, so changing the text
 * or the connection discards it.
 */
#include "platform/data/AdoCommand.h"

#include "platform/classes/Properties.h"
#include "platform/data/AdoTypes.h"

const TClassInfo& TADOCommand::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TADOCommand, TComponent>(u"TADOCommand")
          .Property(u"Connection", &TADOCommand::Connection, &TADOCommand::SetConnection)
          .Property(u"ConnectionString", &TADOCommand::ConnectionString, &TADOCommand::SetConnectionString)
          .Property(u"CommandText", &TADOCommand::CommandText, &TADOCommand::SetCommandText)
          .Property(u"ParamCheck", &TADOCommand::ParamCheck, &TADOCommand::SetParamCheck)
          .Default(true)
          .Property(u"Prepared", &TADOCommand::Prepared, &TADOCommand::SetPrepared)
          .Default(false)
          .Build();
  return info;
}

TADOCommand::TADOCommand(TComponent* AOwner) : TComponent(AOwner), FParameters(this) {}

TADOCommand::~TADOCommand() {
  FStatement.reset();
  SetConnection(nullptr);
}

void TADOCommand::SetConnection(TADOConnection* Value) {
  if (Value == FConnection) return;
  // The statement was compiled on the old connection's database, so it goes before the switch.
  FStatement.reset();
  if (FConnection) FConnection->RemoveFreeNotification(this);
  FConnection = Value;
  // A null Value leaves the private connection alone; SetConnectionString relies on this to unlink
  // the component.
  if (FConnection) {
    FConnection->FreeNotification(this);
    FOwnConnection.reset();
    FConnectionString.clear();
  }
}

void TADOCommand::SetConnectionString(const String& Value) {
  FStatement.reset();
  SetConnection(nullptr);
  FConnectionString = Value;
  FOwnConnection.reset();
  if (!Value.empty()) {
    FOwnConnection = std::make_unique<TADOConnection>(nullptr);
    FOwnConnection->SetLoginPrompt(false);
    FOwnConnection->SetConnectionString(Value);
  }
}

void TADOCommand::SetCommandText(const String& Value) {
  FStatement.reset();
  FCommandText = Value;
  // ParamCheck is read here only, so switching it later has no effect until the text is set again.
  FSqliteText = JetSqlToSqlite(FParameters.ParseSQL(Value, FParamCheck));
}

void TADOCommand::SetPrepared(bool Value) {
  FPrepared = Value;
  if (!Value) FStatement.reset();
}

void TADOCommand::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FConnection) {
    FStatement.reset();
    FConnection = nullptr;
  }
}

TADOConnection& TADOCommand::ActiveConnection() {
  TADOConnection* connection = FConnection ? FConnection : FOwnConnection.get();
  if (!connection) throw EADOError(u"%s: Missing Connection or ConnectionString", {Name()});
  connection->Open();
  return *connection;
}

TSqliteStatement& TADOCommand::Statement(TSqliteDatabase& Database) {
  // Each reopening makes a new database object, so even a prepared statement is compiled again
  // when the serial differs.
  if (!FStatement || FStatementDatabase != Database.Serial()) {
    FStatement.reset();
    if (FSqliteText.empty()) throw EADOError(u"%s: CommandText is empty", {Name()});
    FStatement = std::make_unique<TSqliteStatement>(Database, FSqliteText);
    FStatementDatabase = Database.Serial();
  }
  return *FStatement;
}

Integer TADOCommand::Execute() {
  TSqliteDatabase& database = ActiveConnection().Database();
  TSqliteStatement& statement = Statement(database);
  // The destructor also runs when binding or stepping throws, so an unprepared command keeps no
  // statement after Execute.
  struct TForget {
    TADOCommand* Command;
    ~TForget() {
      if (!Command->FPrepared) Command->FStatement.reset();
    }
  } forget{this};
  // A prepared statement still holds the values of the previous run.
  statement.ClearBindings();
  FParameters.Bind(statement);
  statement.Execute();
  // SQLite's change count survives statements that only read: after an update of 5 rows, a SELECT
  // would otherwise report 5.
  return statement.ReadOnly() ? 0 : static_cast<Integer>(database.Changes());
}
