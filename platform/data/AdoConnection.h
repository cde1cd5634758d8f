#pragma once
// TADOConnection: a connection to a database file through a Jet or ACE connection string, served
// by SQLite (see AdoConnectionString.h). Connected streamed true is applied after loading, so a
// file that cannot be opened raises out of the form's creation. LoginPrompt is kept for the form
// files: there is no login. Transactions nest: the first level is an SQLite transaction, the
// levels inside it are savepoints.

#include <memory>
#include <utility>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/data/AdoSqlite.h"
#include "platform/data/DataSet.h"

class TStrings;
class TCustomADODataSet;

enum TConnectMode {
  cmUnknown, cmRead, cmWrite, cmReadWrite, cmShareDenyRead, cmShareDenyWrite, cmShareExclusive,
  cmShareDenyNone
};

class TADOConnection : public TComponent {
  PUBLISHED_CLASS(TADOConnection)

  explicit TADOConnection(TComponent* AOwner);
  ~TADOConnection() override;

  const String& ConnectionString() const { return FConnectionString; }
  // Changing it closes an open connection.
  void SetConnectionString(const String& Value);
  bool Connected() const { return FDatabase != nullptr; }
  void SetConnected(bool Value);
  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool Value) { FLoginPrompt = Value; }
  // cmRead opens the file read-only; the share modes have no meaning for SQLite files.
  TConnectMode Mode() const { return FMode; }
  void SetMode(TConnectMode Value) { FMode = Value; }

  // Raises EADOError for a refused connection string or file (Connected stays false).
  void Open();
  void Close();

  // Returns the new nesting level (1 for the outermost transaction).
  Integer BeginTrans();
  void CommitTrans();
  // Browsing data sets read their rows again. One whose file cannot be read any more (a write
  // that failed on the disk leaves it so until mended) shows the rows it showed when the outermost
  // transaction began; the read error is raised after every set was dealt with.
  void RollbackTrans();
  bool InTransaction() const { return FTransactionLevel > 0; }

  // Runs one statement (the Jet type words are accepted in table definitions) and returns the
  // number of rows it changed. Opens the connection when it is closed.
  Integer Execute(const String& CommandText);
  // Tables and views by name (without regard to case); SQLite's own tables only when asked.
  void GetTableNames(TStrings* List, bool SystemTables = false);
  void GetFieldNames(const String& TableName, TStrings* List);

  // The data sets that use this connection; closing the connection closes them.
  Integer DataSetCount() const { return static_cast<Integer>(FDataSets.size()); }
  TCustomADODataSet* DataSets(Integer Index) const { return FDataSets.at(Index); }

  // The open database (raises EADOError when not connected): for the data sets and commands.
  TSqliteDatabase& Database();

  TNotifyEvent BeforeConnect;
  TNotifyEvent AfterConnect;
  TNotifyEvent BeforeDisconnect;
  TNotifyEvent AfterDisconnect;

protected:
  void Loaded() override;

private:
  friend class TCustomADODataSet;
  void RegisterDataSet(TCustomADODataSet* DataSet);
  void UnRegisterDataSet(TCustomADODataSet* DataSet);

  String FConnectionString;
  bool FStreamedConnected = false;
  bool FLoginPrompt = true;
  TConnectMode FMode = cmUnknown;
  Integer FTransactionLevel = 0;
  std::unique_ptr<TSqliteDatabase> FDatabase;
  std::vector<TCustomADODataSet*> FDataSets;
  // What the browsing data sets showed when the outermost transaction began.
  std::vector<std::pair<TCustomADODataSet*, TDataSet::TView>> FViewsBeforeTransaction;
};

// Runs a script of several statements (a schema file), each as Execute would.
void ExecuteScript(TADOConnection& Connection, const String& Script);

// The catalog automation object's Create: makes the database file that a Jet or ACE connection
// string names, here an empty SQLite database. A file that is already there is left alone and
// raises EADOError "Database already exists"; so does anything that cannot be made.
class TADOXCatalog {
public:
  void Create(const String& ConnectionString);
};
