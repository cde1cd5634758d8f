/*
 * Links data sets to a connection and supplies the row providers that read a table or a query from
 * SQLite. The base class keeps the link on both sides: the connection lists the data set so that
 * it can close or refresh it, and a free notification reports the connection's removal. Opening
 * goes through CreateRowProvider, which checks the name or text and then has OpenDatabase open the
 * connection if needed. A query translates its SQL whenever the text changes, so opening and
 * ExecSQL work from the finished text.
 */
#include "platform/data/AdoDataSet.h"

#include "platform/classes/Properties.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/SqliteStore.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TCustomADODataSet::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TCursorLocation>({u"clUseServer", u"clUseClient"});
    return TClassBuilder<TCustomADODataSet, TDataSet>(u"TCustomADODataSet")
        .Property(u"Connection", &TCustomADODataSet::Connection, &TCustomADODataSet::SetConnection)
        .Property(u"CursorLocation", &TCustomADODataSet::CursorLocation, &TCustomADODataSet::SetCursorLocation)
        .Default(clUseClient)
        .Build();
  }();
  return info;
}

const TClassInfo& TADOTable::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TADOTable, TCustomADODataSet>(u"TADOTable")
                                     .Property(u"TableName", &TADOTable::TableName, &TADOTable::SetTableName)
                                     .Build();
  return info;
}

const TClassInfo& TADOQuery::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TADOQuery, TCustomADODataSet>(u"TADOQuery")
                                     .Property(u"ParamCheck", &TADOQuery::ParamCheck, &TADOQuery::SetParamCheck)
                                     .Default(true)
                                     .Property(u"SQL", &TADOQuery::SQL, &TADOQuery::SetSQL)
                                     .Build();
  return info;
}

// ---- TCustomADODataSet -------------------------------------------------------------------------

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TCustomADODataSet::~TCustomADODataSet() {
  Close();
  SetConnection(nullptr);
}

void TCustomADODataSet::SetConnection(TADOConnection* Value) {
  if (Value == FConnection) return;
  if (Active()) Close();  // (while loading, Close would forget a streamed Active)
  if (FConnection) {
    // Both links are undone together: the first stops the old connection from closing or
    // refreshing this data set, the second stops its removal notice.
    FConnection->UnRegisterDataSet(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = Value;
  if (FConnection) {
    FConnection->RegisterDataSet(this);
    FConnection->FreeNotification(this);
  }
}

void TCustomADODataSet::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FConnection) {
    // Closed first, while FConnection is still set, so that no rows stay open on a connection that
    // is going away.
    Close();
    FConnection = nullptr;
  }
}

TSqliteDatabase& TCustomADODataSet::OpenDatabase() {
  if (!FConnection) throw EADOError(u"%s: Missing Connection or ConnectionString", {Name()});
  FConnection->Open();
  return FConnection->Database();
}

// ---- TADOTable ---------------------------------------------------------------------------------

TADOTable::TADOTable(TComponent* AOwner) : TCustomADODataSet(AOwner) {}

void TADOTable::SetTableName(const String& Value) {
  CheckInactive();
  // The first "]" must be the last character: "[My Table]" becomes My Table, while "[a]b]" stays
  // as written. "[]" gives an empty name, which CreateRowProvider refuses.
  const bool bracketed = Value.size() >= 2 && Value.front() == u'[' && Value.find(u']') == Value.size() - 1;
  FTableName = bracketed ? Value.substr(1, Value.size() - 2) : Value;
}

std::unique_ptr<TRowProvider> TADOTable::CreateRowProvider() {
  // Checked before OpenDatabase, so a table without a name does not open the connection.
  if (FTableName.empty()) throw EADOError(u"%s: Missing TableName", {Name()});
  return std::make_unique<TSqliteTableStore>(OpenDatabase(), FTableName);
}

// ---- TADOQuery ---------------------------------------------------------------------------------

TADOQuery::TADOQuery(TComponent* AOwner)
    : TCustomADODataSet(AOwner), FSQL(std::make_unique<TStringList>()), FParameters(this) {
  // Fires on each change to the list, so filling it line by line translates the text again for
  // each line.
  FSQL->OnChange = [this](TObject*) { SQLChanged(); };
}

TADOQuery::~TADOQuery() {
  // The row provider's callback uses FParameters, which is gone by the time the base destructor
  // calls Close, so the query has to close here.
  Close();
  FSQL->OnChange = nullptr;
}

TStrings* TADOQuery::SQL() const { return FSQL.get(); }

// Assign copies the lines into the query's own list, so Value stays with the caller; OnChange then
// leads to SQLChanged.
void TADOQuery::SetSQL(TStrings* Value) { FSQL->Assign(Value); }

void TADOQuery::SQLChanged() {
  if (Active()) Close();  // (while loading, Close would forget a streamed Active)
  // Parsed even while ParamCheck is off, since the result is also the text that SQLite runs.
  FSqliteText = JetSqlToSqlite(FParameters.ParseSQL(FSQL->Text(), FParamCheck));
}

std::unique_ptr<TRowProvider> TADOQuery::CreateRowProvider() {
  // Trimmed because a list holding only blank lines still yields line breaks as its text.
  if (Trim(FSqliteText).empty()) throw EADOError(u"%s: CommandText is empty", {Name()});
  // The store receives a callback instead of values, so whenever it binds, it takes the parameters
  // as they are at that moment.
  return std::make_unique<TSqliteQueryStore>(OpenDatabase(), FSqliteText,
                                             [this](TSqliteStatement& statement) { FParameters.Bind(statement); });
}

Integer TADOQuery::ExecSQL() {
  TSqliteDatabase& database = OpenDatabase();
  if (Trim(FSqliteText).empty()) throw EADOError(u"%s: CommandText is empty", {Name()});
  // Compiled for this call alone, unlike a prepared TADOCommand, which suits many repeated runs
  // better.
  TSqliteStatement statement(database, FSqliteText);
  FParameters.Bind(statement);
  statement.Execute();
  // Reached only on success: after a failure RowsAffected keeps its earlier value, which is -1
  // before the first run.
  FRowsAffected = statement.ReadOnly() ? 0 : static_cast<Integer>(database.Changes());
  return FRowsAffected;
}
