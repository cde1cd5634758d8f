/*
 * Opens the SQLite file that a connection string names, and keeps the registered data sets in step
 * with it: closing the connection closes them, and a rollback makes the browsing ones read again.
 * FDatabase alone tells whether the connection is open, and FTransactionLevel counts the nested
 * transactions, each BeginTrans being paired with one CommitTrans or RollbackTrans. Data sets
 * enter and leave the list through their own SetConnection, so loops that call into them walk a
 * copy. The catalog at the end creates a new database file without using a connection.
 */
#include "platform/data/AdoConnection.h"

#include <algorithm>
#include <exception>

#include "platform/classes/Properties.h"
#include "platform/data/AdoConnectionString.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/AdoTypes.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace {

// Level 2 gives "ado_level_2"; level 1 is the plain BEGIN and has no savepoint. Begin, commit and
// rollback find the same savepoint only because they all build its name from the level.
String SavepointName(Integer level) { return u"ado_level_" + UTF8ToString(std::to_string(level)); }

}  // namespace

const TClassInfo& TADOConnection::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The names stand in the order in which TConnectMode declares its values.
    RegisterEnum<TConnectMode>({u"cmUnknown", u"cmRead", u"cmWrite", u"cmReadWrite", u"cmShareDenyRead",
                                u"cmShareDenyWrite", u"cmShareExclusive", u"cmShareDenyNone"});
    return TClassBuilder<TADOConnection, TComponent>(u"TADOConnection")
          .Property(u"Connected", &TADOConnection::Connected, &TADOConnection::SetConnected)
          .Default(false)
          .Property(u"ConnectionString", &TADOConnection::ConnectionString, &TADOConnection::SetConnectionString)
          .Property(u"LoginPrompt", &TADOConnection::LoginPrompt, &TADOConnection::SetLoginPrompt)
          .Default(true)
          .Property(u"Mode", &TADOConnection::Mode, &TADOConnection::SetMode)
          .Default(cmUnknown)
          .Property(u"BeforeConnect", &TADOConnection::BeforeConnect)
          .Property(u"AfterConnect", &TADOConnection::AfterConnect)
          .Property(u"BeforeDisconnect", &TADOConnection::BeforeDisconnect)
          .Property(u"AfterDisconnect", &TADOConnection::AfterDisconnect)
          .Build();
  }();
  return info;
}

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

TADOConnection::~TADOConnection() {
  Close();
  // SetConnection(nullptr) calls UnRegisterDataSet, which erases from FDataSets, so the loop needs
  // a copy.
  for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(FDataSets)) dataSet->SetConnection(nullptr);
}

void TADOConnection::SetConnectionString(const String& Value) {
  if (Value == FConnectionString) return;
  Close();
  FConnectionString = Value;
}

void TADOConnection::SetConnected(bool Value) {
  // While a form is being read, ConnectionString may not have arrived yet, so the wish is only
  // noted and Loaded acts on it.
  if (ComponentState().Contains(csReading)) {
    FStreamedConnected = Value;
    return;
  }
  if (Value) Open();
  else Close();
}

void TADOConnection::Loaded() {
  TComponent::Loaded();
  // A failure here ends the loading of the form that holds the connection, as it must: the
  // program cannot work without its database.
  if (FStreamedConnected) Open();
}

void TADOConnection::Open() {
  if (Connected()) return;
  BeforeConnect(this);
  // Parsed after BeforeConnect, so a handler may still set the connection string. A refused string
  // throws before FDatabase is assigned, which leaves the connection closed.
  const TJetConnectionInfo info = ParseJetConnectionString(FConnectionString);
  // Only cmRead opens read-only; the other modes, cmUnknown included, open for reading and
  // writing.
  FDatabase = std::make_unique<TSqliteDatabase>(info.FileName, FMode == cmRead ? somReadOnly : somReadWrite);
  FTransactionLevel = 0;
  AfterConnect(this);
}

void TADOConnection::Close() {
  if (!Connected()) return;
  BeforeDisconnect(this);
  // The data sets close while the database still exists, because their rows are read from it.
  for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(FDataSets)) dataSet->Close();
  // Closing with a transaction open rolls it back, as the provider does.
  FDatabase.reset();
  FTransactionLevel = 0;
  FViewsBeforeTransaction.clear();
  AfterDisconnect(this);
}

TSqliteDatabase& TADOConnection::Database() {
  if (!FDatabase) throw EADOError(u"Operation is not allowed when the connection is closed");
  return *FDatabase;
}

Integer TADOConnection::BeginTrans() {
  TSqliteDatabase& db = Database();
  if (FTransactionLevel == 0) {
    FViewsBeforeTransaction.clear();
    for (TCustomADODataSet* dataSet : FDataSets)
      if (dataSet->State() == dsBrowse) FViewsBeforeTransaction.emplace_back(dataSet, dataSet->SaveView());
  }
  // The first call runs BEGIN and returns 1, the second runs SAVEPOINT ado_level_2 and returns 2.
  // The level rises only after Exec succeeds, so a failed start leaves the count as it was.
  db.Exec(FTransactionLevel == 0 ? String(u"BEGIN") : u"SAVEPOINT " + SavepointName(FTransactionLevel + 1));
  return ++FTransactionLevel;
}

void TADOConnection::CommitTrans() {
  TSqliteDatabase& db = Database();
  if (FTransactionLevel == 0) throw EADOError(u"No transaction is active");
  if (FTransactionLevel == 1) {
    if (db.InTransaction()) db.Exec(u"COMMIT");
    FViewsBeforeTransaction.clear();
  } else {
    // Releasing a savepoint merges its changes into the level around it; they reach the file only
    // with the outermost COMMIT, and an outer rollback still undoes them.
    db.Exec(u"RELEASE " + SavepointName(FTransactionLevel));
  }
  --FTransactionLevel;
}

void TADOConnection::RollbackTrans() {
  TSqliteDatabase& db = Database();
  if (FTransactionLevel == 0) throw EADOError(u"No transaction is active");
  if (FTransactionLevel == 1) {
    // SQLite may already have rolled back by itself after a failure such as a full disk.
    if (db.InTransaction()) db.Exec(u"ROLLBACK");
  } else {
    const String name = SavepointName(FTransactionLevel);
    // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; RELEASE takes it
    // off, so that the next BeginTrans at this level starts afresh.
    db.Exec(u"ROLLBACK TO " + name + u"; RELEASE " + name);
  }
  // Lowered before the data sets refresh, so a read error raised below leaves the level correct.
  --FTransactionLevel;
  auto views = FTransactionLevel == 0 ? std::move(FViewsBeforeTransaction) : decltype(FViewsBeforeTransaction){};
  FViewsBeforeTransaction.clear();
  // Rows read before the rollback may be gone or changed. A data set still editing keeps its
  // buffer (refreshing would post it again); rows it cannot find any more read as gone.
  std::exception_ptr readError;
  for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(FDataSets)) {
    if (dataSet->State() != dsBrowse) continue;
    try {
      dataSet->Refresh();
    } catch (...) {
      // Only the first error is kept for raising; the loop goes on so that the other data sets are
      // refreshed too.
      if (!readError) readError = std::current_exception();
      // A data set that was not browsing when the views were taken has no entry here and gets
      // nothing restored.
      auto kept = std::find_if(views.begin(), views.end(), [&](const auto& view) { return view.first == dataSet; });
      if (kept != views.end()) dataSet->RestoreView(std::move(kept->second));
    }
  }
  if (readError) std::rethrow_exception(readError);
}

Integer TADOConnection::Execute(const String& CommandText) {
  Open();
  TSqliteDatabase& db = Database();
  TSqliteStatement statement(db, JetSqlToSqlite(CommandText));
  statement.Execute();
  return statement.ReadOnly() ? 0 : static_cast<Integer>(db.Changes());
}

void TADOConnection::GetTableNames(TStrings* List, bool SystemTables) {
  Open();
  List->BeginUpdate();
  try {
    List->Clear();
    TSqliteStatement statement(Database(), u"SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                           u"ORDER BY name COLLATE NOCASE");
    while (statement.Step()) {
      const String name = statement.ColumnText(0);
      // SQLite reserves the "sqlite_" prefix for its own tables. A name shorter than seven
      // characters is compared whole, as substr stops at the end.
      if (!SystemTables && CompareText(name.substr(0, 7), u"sqlite_") == 0) continue;
      List->Add(name);
    }
  } catch (...) {
    // Each BeginUpdate needs its EndUpdate on the failing path too, or the list would stay in its
    // updating state.
    List->EndUpdate();
    throw;
  }
  List->EndUpdate();
}

void TADOConnection::GetFieldNames(const String& TableName, TStrings* List) {
  Open();
  List->BeginUpdate();
  try {
    List->Clear();
    TSqliteStatement statement(Database(), u"SELECT name FROM pragma_table_info(?1)");
    statement.BindText(1, TableName);
    while (statement.Step()) List->Add(statement.ColumnText(0));
  } catch (...) {
    List->EndUpdate();
    throw;
  }
  List->EndUpdate();
}

void TADOConnection::RegisterDataSet(TCustomADODataSet* DataSet) {
  if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
}

void TADOConnection::UnRegisterDataSet(TCustomADODataSet* DataSet) {
  std::erase(FDataSets, DataSet);
  // The saved view goes with its data set; otherwise a later data set at the same address could be
  // matched with it.
  std::erase_if(FViewsBeforeTransaction, [&](const auto& view) { return view.first == DataSet; });
}

void ExecuteScript(TADOConnection& Connection, const String& Script) {
  Connection.Open();
  Connection.Database().Exec(JetSqlToSqlite(Script));
}

void TADOXCatalog::Create(const String& ConnectionString) {
  const TJetConnectionInfo info = ParseJetConnectionString(ConnectionString);
  // Tested before SQLite opens the path, so an existing file is not touched; a directory of that
  // name is refused as well.
  if (FileExists(info.FileName) || DirectoryExists(info.FileName))
    throw EADOError(u"Database already exists: %s", {info.FileName});
  // This handle closes when the function returns; using the new file takes a connection of its
  // own.
  TSqliteDatabase database(info.FileName, somCreate);
  // SQLite writes nothing until asked; a database file must exist once the catalog is made.
  database.Exec(u"PRAGMA user_version = 0");
}
