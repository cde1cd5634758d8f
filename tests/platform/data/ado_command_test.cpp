// Commands and column types: the Access exporter's sequence (catalog create, table list, create
// table in the Jet type words, prepared parameterised insert per row), parameter markers, the
// mapping between declared types and field types, and values of every type through a table.

#include "ado_test_support.h"
#include "platform/data/AdoCommand.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/AdoTypes.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringList.h"

namespace {

// UTF-16 text goes through here so that it can be compared with narrow literals and shows up
// readable in failure messages.
std::string Utf8(const String& s) { return UTF8Encode(s); }

TEST(AdoCommand, TheAccessExportersSequenceWritesAnSqliteFile) {
  TAdoTempDir dir;
  const std::string file = dir.File("export.mdb");
  const String connectionString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + UTF8ToString(file) + u"\"";
  TADOXCatalog().Create(connectionString);
  // An SQLite 3 file starts with a 16-byte header whose last byte is NUL. The explicit length
  // keeps that NUL, which building the string from the bare literal would drop.
  EXPECT_EQ(ReadFileBytes(file).substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
  // The file exists by now, so a second create has to raise instead of replacing the database.
  EXPECT_THROW(TADOXCatalog().Create(connectionString), EADOError);

  TADOConnection connection(nullptr);
  connection.SetConnectionString(connectionString);
  connection.SetLoginPrompt(false);
  connection.Open();
  TStringList tables;
  connection.GetTableNames(&tables);
  EXPECT_EQ(tables.Count(), 0);
  connection.Close();

  // Neither command is given the connection above; each reaches the file through its own
  // connection string.
  TADOCommand create(nullptr);
  create.SetConnectionString(connectionString);
  create.SetCommandText(u"create table [ExportResult] ([PID] integer,[测试时间] datetime,[测试数据] double,"
                        u"[名称] nvarchar(20),[备注] memo,[金额] currency,[合格] LOGICAL,[数值] decimal(10,2))");
  create.SetExecuteOptions(TExecuteOptions{eoExecuteNoRecords});
  create.Execute();

  TADOCommand insert(nullptr);
  insert.SetConnectionString(connectionString);
  insert.SetCommandText(u"insert into [ExportResult]([PID],[测试时间],[测试数据],[名称],[备注],[金额],[合格],[数值]) "
                        u"values(:PARAM0,:PARAM1,:PARAM2,:PARAM3,:PARAM4,:PARAM5,:PARAM6,:PARAM7)");
  const TFieldType types[] = {ftInteger, ftDateTime, ftFloat, ftWideString, ftMemo, ftCurrency, ftBoolean, ftString};
  // Assigning the text already fills the parameter list, one entry per distinct marker. This is an
  // ASSERT because the loops below index 0 to 7 and must not run on a shorter list.
  ASSERT_EQ(insert.Parameters()->Count(), 8);
  for (Integer i = 0; i < 8; ++i) insert.Parameters()->Items(i)->SetDataType(types[i]);
  insert.SetPrepared(true);
  // The exporter hands every cell over as text, or unassigned for a NULL cell.
  const std::vector<std::vector<Variant>> rows = {
      {Variant(u"1"), Variant::FromDateTime(EncodeDateTime(2026, 12, 12, 10, 30, 0, 0)), Variant(u"12.5"),
       Variant(u"拉力"), Variant(u"0123"), Variant(u"9.99"), Variant(true), Variant(u"12345678.91")},
      {Variant(u"2"), Variant(), Variant(u"-0.001"), Variant(u""), Variant(), Variant(), Variant(false), Variant()},
  };
  for (const auto& row : rows) {
    // All eight values are assigned for each row, since the one prepared command is reused and a
    // skipped parameter would still hold the previous row's value.
    for (Integer i = 0; i < 8; ++i) insert.Parameters()->Items(i)->SetValue(row[i]);
    // Execute returns the number of rows affected, so a single insert gives 1.
    EXPECT_EQ(insert.Execute(), 1);
  }
  // The shell prints NULL as nothing, so typeof shows what 备注 really holds. The zero in 0123
  // survives only if the column has text affinity; under numeric affinity SQLite would store 123.
  EXPECT_EQ(Sqlite3(file, "SELECT PID, 测试时间, 测试数据, 名称, 备注, typeof(备注), 金额, 合格, 数值 FROM ExportResult;"),
            "1|2026-12-12 10:30:00|12.5|拉力|0123|text|9.99|1|12345678.91\n"
            "2||-0.001|||null||0|\n");

  // Read back, each declared type gives its field type.
  connection.Open();
  TADOTable table(nullptr);
  table.SetConnection(&connection);
  table.SetTableName(u"[ExportResult]");
  table.Open();
  // Size means the length for text, 20 for nvarchar(20), but the number of decimals for
  // decimal(10,2), hence 2. The other types report 0.
  struct TCase {
    const char16_t* Field;
    TFieldType Type;
    Integer Size;
  } cases[] = {{u"PID", ftInteger, 0},      {u"测试时间", ftDateTime, 0}, {u"测试数据", ftFloat, 0},
               {u"名称", ftWideString, 20}, {u"备注", ftWideMemo, 0},     {u"金额", ftCurrency, 0},
               {u"合格", ftBoolean, 0},     {u"数值", ftBCD, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Field));
    EXPECT_EQ(table.FieldByName(c.Field)->DataType(), c.Type);
    EXPECT_EQ(table.FieldByName(c.Field)->Size(), c.Size);
  }
  // Open leaves the cursor on the first row, so these values belong to PID 1.
  EXPECT_EQ(table.FieldByName(u"测试时间")->AsDateTime(), EncodeDateTime(2026, 12, 12, 10, 30, 0, 0));
  EXPECT_EQ(Utf8(table.FieldByName(u"备注")->AsString()), "0123");
  EXPECT_TRUE(table.FieldByName(u"合格")->AsBoolean());
  // Currency counts ten-thousandths: 9.99 * 10000 = 99900.
  EXPECT_EQ(table.FieldByName(u"金额")->AsCurrency(), Currency::FromScaled(99900));
}

// One prepared command runs through a good row, three bad ones and another good row. Each failure
// must leave the table unchanged and the command usable, so only rows 1 and 3 are found at the
// end.
TEST(AdoCommand, AFailingRowRaisesAndTheRowsBeforeItStay) {
  TAdoTempDir dir;
  const std::string file = dir.File("t.mdb");
  Sqlite3(file, "CREATE TABLE t(n integer NOT NULL, d datetime);");
  TADOCommand insert(nullptr);
  insert.SetConnectionString(JetConnectionString(file));
  insert.SetCommandText(u"insert into t(n, d) values(:PARAM0, :PARAM1)");
  insert.Parameters()->Items(0)->SetDataType(ftInteger);
  insert.Parameters()->Items(1)->SetDataType(ftDateTime);
  insert.SetPrepared(true);
  insert.Parameters()->Items(0)->SetValue(Variant(1));
  insert.Execute();
  // SQLite by itself would store the text abc in an integer column, so the two mismatches have to
  // come from converting the value to the parameter's declared type. The missing n passes that
  // step as NULL and is refused by the table's NOT NULL constraint.
  struct TCase {
    Variant N, D;
    const char* Reason;
  } cases[] = {
      {Variant(u"abc"), Variant(), "Type mismatch"},
      {Variant(2), Variant(u"not a date"), "Type mismatch"},
      {Variant(), Variant(), "NOT NULL"},
  };
  for (const TCase& c : cases) {
    insert.Parameters()->Items(0)->SetValue(c.N);
    insert.Parameters()->Items(1)->SetValue(c.D);
    try {
      insert.Execute();
      // Reached only when Execute did not raise; the reason names the case that slipped through.
      ADD_FAILURE() << c.Reason;
    } catch (const EADOError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
  }
  insert.Parameters()->Items(0)->SetValue(Variant(3));
  insert.Parameters()->Items(1)->SetValue(Variant(u"2026-02-03 04:05:06"));
  insert.Execute();
  // The first row shows nothing after the bar because its d parameter had no value assigned yet
  // and went in as NULL.
  EXPECT_EQ(Sqlite3(file, "SELECT n, d FROM t;"), "1|\n3|2026-02-03 04:05:06\n");

  // With neither a connection nor a connection string there is nothing to run against, so Execute
  // must raise.
  TADOCommand orphan(nullptr);
  orphan.SetCommandText(u"delete from t");
  EXPECT_THROW(orphan.Execute(), EADOError);
}

// Closing a connection ends the statements prepared on it. The loop closes it after each insert,
// so the second and third Execute start from a closed connection and must reopen it and prepare
// again, while the command stays marked as prepared.
TEST(AdoCommand, APreparedCommandOutlivesItsConnectionBeingReopened) {
  TAdoTempDir dir;
  const std::string file = dir.File("t.mdb");
  Sqlite3(file, "CREATE TABLE t(n integer);");
  TADOConnection connection(nullptr);
  connection.SetConnectionString(JetConnectionString(file));
  TADOCommand insert(nullptr);
  insert.SetConnection(&connection);
  insert.SetCommandText(u"insert into t values(:n)");
  insert.SetPrepared(true);
  for (Integer n = 1; n <= 3; ++n) {
    // The marker is written :n and looked up as N, so parameter names match without regard to
    // case.
    insert.Parameters()->ParamByName(u"N")->SetValue(Variant(n));
    insert.Execute();
    connection.Close();
  }
  EXPECT_EQ(Sqlite3(file, "SELECT group_concat(n) FROM t;"), "1,2,3\n");
}

TEST(AdoParameters, MarkersAreFoundOutsideQuotesNamesAndComments) {
  // Each distinct name gets one number, in order of first appearance: :x and :X both become ?1,
  // then :y becomes ?2. Colons within string literals, bracketed or double-quoted names and both
  // comment styles stay as they are, and so does the double colon in x::int.
  struct TCase {
    const char16_t* SQL;
    const char16_t* Parsed;
    const char* Names;
  } cases[] = {
      {u"values(:PARAM0,:PARAM1)", u"values(?1,?2)", "PARAM0,PARAM1"},
      {u"where a = :x or b = :X and c = :y", u"where a = ?1 or b = ?1 and c = ?2", "x,y"},
      {u"where t = '10:30' and [a:b] = :v -- :no\n", u"where t = '10:30' and [a:b] = ?1 -- :no\n", "v"},
      {u"select x::int, \"q:z\" /* :c */ from t where s=:测试", u"select x::int, \"q:z\" /* :c */ from t where s=?1",
       "测试"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.SQL));
    // A new list for each case keeps names from one text out of the next.
    TParameters parameters(nullptr);
    EXPECT_EQ(Utf8(parameters.ParseSQL(c.SQL, true)), Utf8(c.Parsed));
    String names;
    for (Integer i = 0; i < parameters.Count(); ++i) names += (i ? u"," : u"") + parameters.Items(i)->Name();
    EXPECT_EQ(Utf8(names), c.Names);
  }
  // Rebuilding from a new text keeps what was set on the parameters that remain.
  TParameters parameters(nullptr);
  // The second parse drops a, moves b from index 1 to index 0 and adds c. Since :B matches the
  // earlier b, its type and value move along with it.
  parameters.ParseSQL(u":a, :b", true);
  parameters.ParamByName(u"b")->SetDataType(ftFloat);
  parameters.ParamByName(u"b")->SetValue(Variant(2.5));
  parameters.ParseSQL(u":B, :c", true);
  ASSERT_EQ(parameters.Count(), 2);
  EXPECT_EQ(parameters.Items(0)->DataType(), ftFloat);
  EXPECT_EQ(static_cast<double>(parameters.Items(0)->Value()), 2.5);
  EXPECT_THROW(parameters.ParamByName(u"a"), EADOError);
}

TEST(AdoTypes, DeclaredTypesGiveTheirFieldTypesAndBack) {
  // Size is the length for text and the scale for decimals; precision is filled for decimals only.
  // Without digits, TEXT gets length 255 and NUMERIC gets scale 0 with precision 18. Case and a
  // space before the parenthesis make no difference, and an empty declaration gives ftUnknown.
  struct TCase {
    const char16_t* Declared;
    TFieldType Type;
    Integer Size, Precision;
  } cases[] = {
      {u"INTEGER", ftInteger, 0, 0},        {u"int", ftInteger, 0, 0},
      {u"smallint", ftSmallint, 0, 0},      {u"BIGINT", ftLargeint, 0, 0},
      {u"counter", ftAutoInc, 0, 0},        {u"REAL", ftFloat, 0, 0},
      {u"float", ftFloat, 0, 0},            {u"DOUBLE PRECISION", ftFloat, 0, 0},
      {u"TEXT", ftWideString, 255, 0},      {u"varchar(40)", ftWideString, 40, 0},
      {u"NVARCHAR (12)", ftWideString, 12, 0}, {u"memo", ftWideMemo, 0, 0},
      {u"memo text", ftWideMemo, 0, 0},     {u"DATETIME", ftDateTime, 0, 0},
      {u"BLOB", ftBlob, 0, 0},              {u"BIT", ftBoolean, 0, 0},
      {u"boolean", ftBoolean, 0, 0},        {u"LOGICAL", ftBoolean, 0, 0},
      {u"CURRENCY", ftCurrency, 0, 0},      {u"decimal(10,2)", ftBCD, 2, 10},
      {u"NUMERIC", ftBCD, 0, 18},           {u"", ftUnknown, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Declared));
    const TAdoColumnType type = ColumnTypeOfDeclaredType(c.Declared);
    EXPECT_EQ(type.DataType, c.Type);
    EXPECT_EQ(type.Size, c.Size);
    EXPECT_EQ(type.Precision, c.Precision);
  }
  // Tables the program creates read back with the types they were made from.
  struct TBack {
    // The two differ where several field types share one declared type: ftString reads back as
    // ftWideString, ftDate as ftDateTime and ftMemo as ftWideMemo.
    TFieldType Made, Read;
    Integer Size, Precision;
  } back[] = {
      {ftInteger, ftInteger, 0, 0},   {ftString, ftWideString, 30, 0}, {ftWideString, ftWideString, 255, 0},
      {ftFloat, ftFloat, 0, 0},       {ftCurrency, ftCurrency, 0, 0},  {ftBCD, ftBCD, 4, 18},
      {ftDateTime, ftDateTime, 0, 0}, {ftDate, ftDateTime, 0, 0},      {ftBoolean, ftBoolean, 0, 0},
      {ftMemo, ftWideMemo, 0, 0},     {ftWideMemo, ftWideMemo, 0, 0},  {ftBlob, ftBlob, 0, 0},
      {ftLargeint, ftLargeint, 0, 0}, {ftSmallint, ftSmallint, 0, 0},  {ftAutoInc, ftAutoInc, 0, 0},
  };
  for (const TBack& c : back) {
    // The declared text made from a field type is fed straight back into the reverse mapping, so
    // the two functions have to agree.
    const String declared = DeclaredTypeOfField(c.Made, c.Size, c.Precision);
    SCOPED_TRACE(Utf8(declared));
    const TAdoColumnType type = ColumnTypeOfDeclaredType(declared);
    EXPECT_EQ(type.DataType, c.Read);
    EXPECT_EQ(type.Size, c.Size);
  }
}

TEST(AdoTypes, MemoColumnsGetTextAffinityOnlyWhereATypeStands) {
  // SQLite derives affinity from the words of the declared type. Plain memo gives numeric
  // affinity, which would turn 0123 into 123, while adding text gives text affinity. Only memo in
  // type position is extended: a column called memo, a quoted 'memo', an insert, and a select
  // following the create statement's semicolon all stay unchanged.
  struct TCase {
    const char16_t* In;
    const char16_t* Out;
  } cases[] = {
      {u"create table [T] ([a] memo,[b] nvarchar(5))", u"create table [T] ([a] memo text,[b] nvarchar(5))"},
      {u"CREATE TABLE t (memo MEMO NOT NULL, x integer)", u"CREATE TABLE t (memo MEMO text NOT NULL, x integer)"},
      {u"alter table t add column note memo", u"alter table t add column note memo text"},
      {u"insert into t values ('memo', memo)", u"insert into t values ('memo', memo)"},
      {u"create table t ('memo' integer); select memo, memo from t", u"create table t ('memo' integer); select memo, memo from t"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Utf8(JetSqlToSqlite(c.In)), Utf8(c.Out));
}

// A "]" doubled inside brackets belongs to the name, which SQLite reads in double quotes.
TEST(AdoTypes, BracketedNamesKeepTheirDoubledClosingBracket) {
  // In [a]]b] the doubled bracket stands for one, giving a]b. In the second column ]] does not
  // close the name either, so it runs on to the bracket after y, and the whole of x] integer, [y
  // is one name. The memo after it is still recognised as a type.
  EXPECT_EQ(Utf8(JetSqlToSqlite(u"create table [T] ([a]]b] integer,[x]] integer, [y] memo)")),
            "create table [T] (\"a]b\" integer,\"x] integer, [y\" memo text)");
  // Of the three closing brackets the first two make one literal bracket and the third ends the
  // name. Double quotes inside the name are doubled, because the output is delimited by them.
  EXPECT_EQ(Utf8(JetSqlToSqlite(u"select [say \"hi\"]]] from [T]")), "select \"say \"\"hi\"\"]\" from [T]");
}

TEST(AdoTypes, ValuesOfEveryTypeRoundTripThroughATable) {
  TAdoTempDir dir;
  const std::string file = dir.File("v.mdb");
  Sqlite3(file, "SELECT 1;");
  TADOConnection connection(nullptr);
  connection.SetConnectionString(JetConnectionString(file));
  connection.Execute(u"create table v ([i] integer, [f] double, [c] currency, [d] datetime, [s] nvarchar(10), "
                     u"[m] memo, [b] LOGICAL, [n] decimal(12,4), [x] blob)");
  // The explicit length keeps the leading NUL byte. The literal is split because a, b and c are
  // hex digits and would otherwise be read as part of the \xfe escape.
  const std::string bytes("\x00\x01\xff\xfe" "abc", 7);
  const TDateTime when = EncodeDateTime(1999, 12, 31, 23, 59, 58, 125);
  TADOTable table(nullptr);
  table.SetConnection(&connection);
  table.SetTableName(u"v");
  table.Open();
  table.Append();
  table.FieldByName(u"i")->SetAsInteger(-42);
  table.FieldByName(u"f")->SetAsFloat(0.1);
  // Minus 12345 ten-thousandths is -1.2345, which uses all four decimals of the type.
  table.FieldByName(u"c")->SetAsCurrency(Currency::FromScaled(-12345));
  table.FieldByName(u"d")->SetAsDateTime(when);
  table.FieldByName(u"s")->SetAsString(u"宽字符");
  // The leading zeros would be lost if the memo column had numeric affinity.
  table.FieldByName(u"m")->SetAsString(u"00042");
  table.FieldByName(u"b")->SetAsBoolean(true);
  table.FieldByName(u"n")->SetAsFloat(3.25);
  dynamic_cast<TBlobField*>(table.FieldByName(u"x"))->SetAsBytes(bytes);
  table.Post();
  table.Append();
  table.Post();  // every column NULL

  // Reading through the shell checks the stored form independently of the field classes: the date
  // as text with its milliseconds, the boolean as 1 and the blob as hex.
  EXPECT_EQ(Sqlite3(file, "SELECT i, f, c, d, s, m, typeof(m), b, n, hex(x) FROM v ORDER BY rowid;"),
            "-42|0.1|-1.2345|1999-12-31 23:59:58.125|宽字符|00042|text|1|3.25|0001FFFE616263\n"
            "||||||null|||\n");
  // Reopening makes the checks below use values read from the file, and puts the cursor back on
  // the first row.
  table.Close();
  table.Open();
  EXPECT_EQ(table.FieldByName(u"i")->AsInteger(), -42);
  EXPECT_EQ(table.FieldByName(u"f")->AsFloat(), 0.1);
  EXPECT_EQ(table.FieldByName(u"c")->AsCurrency(), Currency::FromScaled(-12345));
  // Exact equality requires the 125 milliseconds to survive the trip through text.
  EXPECT_EQ(table.FieldByName(u"d")->AsDateTime(), when);
  EXPECT_EQ(Utf8(table.FieldByName(u"s")->AsString()), "宽字符");
  EXPECT_EQ(Utf8(table.FieldByName(u"m")->AsString()), "00042");
  EXPECT_TRUE(table.FieldByName(u"b")->AsBoolean());
  EXPECT_EQ(table.FieldByName(u"n")->AsFloat(), 3.25);
  EXPECT_EQ(dynamic_cast<TBlobField*>(table.FieldByName(u"x"))->AsBytes(), bytes);
  table.Next();
  for (Integer i = 0; i < table.FieldCount(); ++i) EXPECT_TRUE(table.Fields()->Fields(i)->IsNull()) << i;
}

TEST(AdoTypes, DatesReadFromTextInEitherForm) {
  // The time may follow a space or a T, and seconds may be left out. A fraction is a decimal part
  // of a second, so .5 is 500 milliseconds, but a point with no digits after it is refused, as are
  // month 13 and slashes. 1899-12-30 is day zero of TDateTime, hence the value 0.
  struct TCase {
    const char16_t* Text;
    bool Ok;
    TDateTime Value;
  } cases[] = {
      {u"2026-12-12", true, EncodeDate(2026, 12, 12)},
      {u"2026-12-12 10:30", true, EncodeDateTime(2026, 12, 12, 10, 30, 0, 0)},
      {u"2026-12-12T10:30:05.5", true, EncodeDateTime(2026, 12, 12, 10, 30, 5, 500)},
      {u"1899-12-30 00:00:00", true, 0},
      {u"2026-13-01", false, 0},
      {u"12/12/2026", false, 0},
      {u"2026-12-12 10:30:05.", false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Text));
    // Starting from -1 shows that a successful parse really wrote its result, even when that
    // result is 0.
    TDateTime value = -1;
    EXPECT_EQ(SqlTextToDateTime(c.Text, value), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(value, c.Value);
    }
  }
  // With zero milliseconds no fraction is written, unlike the .125 in the round-trip test above.
  EXPECT_EQ(Utf8(DateTimeToSqlText(EncodeDateTime(2026, 1, 2, 3, 4, 5, 0))), "2026-01-02 03:04:05");
}

}  // namespace
