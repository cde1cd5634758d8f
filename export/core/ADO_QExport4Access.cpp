#include "export/core/ADO_QExport4Access.h"

#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QExport4Text.h"
#include "platform/classes/SystemServices.h"
#include "platform/data/AdoError.h"
#include "platform/data/SqliteStore.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

const bool kEnumNames = [] {
  RegisterEnum<TAccessFileVersion>({u"afvAccess2003", u"afvAccess2007"});
  return true;
}();

constexpr Integer SQAccessCreateError = 34903;
constexpr Integer SQAccessNotInstalled = 34024;

// The database cannot be made or opened: the export's message, then what the provider said.
[[noreturn]] void RaiseDatabaseError(const Exception& E) {
  throw EAccessCreateDataBase(LoadLocaleString(SQAccessCreateError) + u" " + E.Message());
}

// The database and its journal are files of its folder: a folder that takes no new file is
// named as the fault, before the provider says only that it cannot open the database. A folder
// still to be made is made writable.
void RequireWritableFolder(const String& DatabaseName) {
  const String folder = ExtractFileDir(ExpandFileName(DatabaseName));
  if (!DirectoryExists(folder)) return;
  const String probe = GetTempFileName(folder, u".export-check-");
  if (probe.empty())
    throw EAccessCreateDataBase(u"The folder \"" + folder +
                                u"\" cannot be written: choose another folder for the database, or allow writing there.");
  DeleteFile(probe);
}

}  // namespace

// The name in brackets, each "]" inside doubled: "A]B" stays one name and a caption cannot close
// its brackets and write columns of its own.
String BracketedName(const String& N) { return QuoteSqlName(N, u'[', u']'); }

String UnbracketName(const String& N) {
  if (!N.empty() && N.front() == u'[' && N.find(u']') == N.size() - 1) return N.substr(1, N.size() - 2);
  return N;
}

String BracketName(const String& N) { return BracketedName(UnbracketName(N)); }

// ---- TQAccessWriter ----------------------------------------------------------------------------

TQAccessWriter::TQAccessWriter(TQExport4* AOwner, TStream* AStream)
    : TQExportWriter(AOwner, AStream),
      FConnection(std::make_unique<TADOConnection>(nullptr)),
      FADOCommandInsert(std::make_unique<TADOCommand>(nullptr)) {
  FConnection->SetLoginPrompt(false);
  FADOCommandInsert->SetExecuteOptions(TExecuteOptions({eoExecuteNoRecords}));
}

// The command goes before the connection it runs on. An export that did not finish takes back
// everything it wrote: no half table is left.
TQAccessWriter::~TQAccessWriter() {
  FADOCommandInsert.reset();
  if (!FConnection->InTransaction()) return;
  try {
    FConnection->RollbackTrans();
  } catch (const Exception&) {
    // The error that stopped the export is the one to report; SQLite drops the transaction when
    // the connection closes anyway.
  }
}

void TQAccessWriter::WriteData(Integer Index, const Variant& Data) {
  TParameter* parameter = FADOCommandInsert->Parameters()->Items(Index);
  const bool empty = VarIsEmpty(Data) || VarIsNull(Data) || (VarIsStr(Data) && VarToStr(Data).empty());
  parameter->SetValue(empty ? Variant() : Data);
}

// ---- TADO_QExport4Access -------------------------------------------------------------------------

const TClassInfo& TADO_QExport4Access::StaticClassInfo() {
  using C = TADO_QExport4Access;
  static const TClassInfo info = TClassBuilder<C, TQExport4Database>(u"TADO_QExport4Access")
      .Property(u"Password", &C::Password, &C::SetPassword)
      .Property(u"TableName", &C::TableName, &C::SetTableName)
      .Property(u"AutoCreateDatabase", &C::AutoCreateDatabase, &C::SetAutoCreateDatabase).Default(true)
      .Property(u"AutoCreateTable", &C::AutoCreateTable, &C::SetAutoCreateTable).Default(true)
      .Property(u"DateTimeAsNvarchar", &C::DateTimeAsNvarchar, &C::SetDateTimeAsNvarchar).Default(false)
      .Property(u"LargeIntAsText", &C::LargeIntAsText, &C::SetLargeIntAsText).Default(true)
      .Property(u"FileVersion", &C::FileVersion, &C::SetFileVersion).Default(afvAccess2003)
      .Property(u"ShowFile", &C::ShowFile, &C::SetShowFile).Default(false)
      .Property(u"PrintFile", &C::PrintFile, &C::SetPrintFile).Default(false)
      .Build();
  return info;
}

TADO_QExport4Access::TADO_QExport4Access(TComponent* AOwner) : TQExport4Database(AOwner) {
  SetTableName(u"ExportResult");
  Formats()->SetKeepOriginalFormat(false);
}

String TADO_QExport4Access::ConnectionString() const {
  String s = FFileVersion == afvAccess2007 ? u"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"" + DatabaseName() + u"\""
                                           : u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + DatabaseName() + u"\"";
  if (!FPassword.empty()) s += u";Jet OLEDB:Database Password=" + FPassword;
  return s;
}

TADO_QExport4Access::TColumnDef TADO_QExport4Access::ColumnDef(Integer Index) {
  TQExportColumn* column = Columns()->GetColumn(Index);
  const String caption = GetColCaption(Index);
  TColumnDef def;
  def.SQLName = caption.empty() ? u"FIELD" + IntToStr(Index) : BracketedName(caption);
  auto set = [&def](const String& type, TFieldType param) {
    def.TypeText = type;
    def.ParamType = param;
  };
  switch (column->ColType()) {
    case ectInteger:
    case ectBigint:
      if (FLargeIntAsText && column->ColType() == ectBigint && column->FieldType() == ftLargeint)
        set(u"nvarchar(19)", ftWideString);
      else
        set(u"integer", ftInteger);
      break;
    // A number column gets its type whatever its source: without one the provider refuses the
    // table.
    case ectFloat: set(u"double", ftFloat); break;
    case ectCurrency: set(u"currency", ftCurrency); break;
    case ectDate:
    case ectTime:
    case ectDateTime:
      if (FDateTimeAsNvarchar)
        set(u"nvarchar(20)", ftWideString);
      else
        set(u"datetime", ftDateTime);
      break;
    case ectString:
      if (!column->IsBlob() && !column->IsMemo() && column->Length() <= 255)
        set(u"nvarchar(" + IntToStr(column->Length()) + u")", ftWideString);
      else
        set(u"memo", ftMemo);
      break;
    case ectBoolean: set(u"LOGICAL", ftBoolean); break;
    case ectNumeric:
      set(column->NumPrecision() != 0
              ? u"decimal(" + IntToStr(column->NumPrecision()) + u"," + IntToStr(column->NumSize()) + u")"
              : String(u"decimal(18,10)"),
          ftString);
      break;
    default:
      // Binary data as bytes: as memo text it would lose every byte the code page lacks.
      if (column->IsBlob() && !column->IsMemo())
        set(u"longbinary", ftBlob);
      else
        set(u"memo", ftMemo);
      break;
  }
  return def;
}

void TADO_QExport4Access::BeginExport() {
  TQExport4Database::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  std::vector<TColumnDef> defs;
  String columnDefs;
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    defs.push_back(ColumnDef(i));
    columnDefs += (i ? u"," : u"") + defs.back().SQLName + u" " + defs.back().TypeText;
  }
  RequireWritableFolder(DatabaseName());
  if (AutoCreateDatabase()) CreateAccessDatabase();
  OpenDatabase();
  // One transaction for the table and all its rows: a commit per row is slow, and a failure
  // leaves nothing behind.
  Writer()->Connection()->BeginTrans();
  if (AutoCreateTable()) CreateAccessTable(columnDefs);
  PrepareInsert(defs);
}

void TADO_QExport4Access::AfterExport() {
  TQExport4Database::AfterExport();
  Writer()->Connection()->CommitTrans();
}

void TADO_QExport4Access::CreateAccessDatabase() {
  if (FileExists(DatabaseName())) return;
  ForceFileFolder(DatabaseName());
  try {
    TADOXCatalog().Create(ConnectionString());
  } catch (const Exception& E) {
    RaiseDatabaseError(E);
  }
}

// A file that is no database of this provider, or a password, is refused here, before anything
// is written.
void TADO_QExport4Access::OpenDatabase() {
  try {
    Writer()->Connection()->SetConnectionString(ConnectionString());
    Writer()->Connection()->Open();
  } catch (const Exception& E) {
    RaiseDatabaseError(E);
  }
}

void TADO_QExport4Access::CreateAccessTable(const String& ColumnDefs) {
  TStringList tables;
  Writer()->Connection()->GetTableNames(&tables, false);
  const String name = UnbracketName(TableName());
  for (Integer i = 0; i < tables.Count(); ++i)
    if (SameText(tables.Strings(i), name)) return;
  FCreateTableText = u"create table " + BracketName(TableName()) + u" (" + ColumnDefs + u")";
  TADOCommand command(nullptr);
  command.SetConnection(Writer()->Connection());
  command.SetCommandText(FCreateTableText);
  command.Execute();
}

void TADO_QExport4Access::PrepareInsert(const std::vector<TColumnDef>& Defs) {
  String names, params;
  FParamTypes.clear();
  for (std::size_t i = 0; i < Defs.size(); ++i) {
    names += (i ? u"," : u"") + Defs[i].SQLName;
    params += (i ? u",:PARAM" : u":PARAM") + IntToStr(static_cast<Integer>(i));
    FParamTypes.push_back(Defs[i].ParamType);
  }
  FInsertText = u"insert into " + BracketName(TableName()) + u"(" + names + u") values(" + params + u")";
  TADOCommand* command = Writer()->ADOCommandInsert();
  command->SetConnection(Writer()->Connection());
  command->SetCommandText(FInsertText);
  for (std::size_t i = 0; i < Defs.size(); ++i) command->Parameters()->Items(static_cast<Integer>(i))->SetDataType(Defs[i].ParamType);
  command->SetPrepared(true);
}

Variant TADO_QExport4Access::CellValue(TQExportCol* Cell, TFieldType ParamType) {
  const String text = GetExportedValue(Cell);
  if (text == Formats()->NULLString() || VarIsNull(Cell->Data())) return Variant();
  const Variant& data = Cell->Data();
  // A column written as text takes the display text; the others the value itself, which reads
  // back as it was whatever the display formats.
  if (ParamType == ftWideString || ParamType == ftString || VarIsEmpty(data)) return Variant(text);
  // NaN and the infinities are no value a database column holds as a number.
  return CellIsNonFinite(Cell) ? Variant() : data;
}

void TADO_QExport4Access::WriteDataRow() {
  for (Integer i = 0; i < ExportRow()->Count(); ++i)
    Writer()->WriteData(i, CellValue(ExportRow()->Get(i), FParamTypes[static_cast<std::size_t>(i)]));
  Writer()->ADOCommandInsert()->Execute();
}

void TADO_QExport4Access::ShowResult() {
  // There is no Access application here to print with.
  if (PrintFile()) throw Exception(LoadLocaleString(SQAccessNotInstalled));
  if (ShowFile()) ShellExecute(0, u"open", DatabaseName().c_str(), u"", u"", SW_SHOWNORMAL);
}

void TADO_QExport4Access::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4Database::SavePropertiesToIni(IniFile);
  IniFile->WriteInteger(u"ACCESS", u"Version", FFileVersion);
}

void TADO_QExport4Access::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4Database::LoadPropertiesFromIni(IniFile);
  FFileVersion = ReadEnumeration(IniFile, u"ACCESS", u"Version", FFileVersion, afvAccess2007);
}

}  // namespace QExport4
