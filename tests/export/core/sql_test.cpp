// The SQL script exporter: whole scripts byte by byte, identifier quoting, literals of every
// kind by dialect, transactions and commits, aborts and failed writes. Loading the scripts into
// real databases is in sql_load_test.cpp.

#include "export/core/QExport4SQL.h"
#include "tests/export/core/FormatFixture.h"
#include "tests/platform/TestSupport.h"

using namespace QExport4Test;

namespace {

// Exports small tables as SQL and compares the resulting text, dialect by dialect. The fixture is
// itself the row source: SetUp feeds it to the exporter, a test declares its data with Column and
// Rows, and each call of Script() runs a new export and returns its bytes. Options stay set
// between those runs, so a test changes one setting and exports again. Tests that need typed data
// set fields build their own table and exporter, which do not get the fixture's settings. The
// quoting tests mostly call the quoting methods directly, without an export.
class ExportSQL : public ::testing::Test, protected TRowsSource {
protected:
  void SetUp() override {
    Feed(Exporter);
    UseProgramFormats(Exporter.Formats());
    Exporter.SetCharsetType(ectLocalANSI);  // no byte-order mark in the golden texts
    Exporter.SetTableName(u"T");
  }
  std::string Script() { return ExportBytes(&Exporter); }
  TQExport4SQL Exporter{nullptr};
  TUserCodePages WesternUser{"en_US"};
};

}  // namespace

TEST_F(ExportSQL, WholeAnsiScript) {
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Name", ftWideString, 20);
  table.AddRow({Variant(1), Variant(u"Ann")});
  table.AddRow({Variant(2), Null()});
  table.Open();
  TQExport4SQL exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.Loaded();  // the formats of an exporter loaded from a form
  exporter.SetTableName(u"T");
  exporter.SetCreateTable(true);
  // The byte-order mark stands in a literal of its own because a hexadecimal escape takes in every
  // hex digit that follows: joined to CREATE, the C would become part of \xBF.
  EXPECT_EQ(ExportBytes(&exporter),
            "\xEF\xBB\xBF"
            "CREATE TABLE \"T\"(\r\n  \"ID\"  INTEGER,\r\n  \"Name\"  VARCHAR(20));\r\n\r\n\r\n"
            "INSERT INTO \"T\"\r\n  (\"ID\",\"Name\")\r\nVALUES(1,'Ann');\r\n\r\n"
            "INSERT INTO \"T\"\r\n  (\"ID\",\"Name\")\r\nVALUES(2,null);\r\n\r\n");

  exporter.SetCharsetType(ectLocalANSI);
  exporter.SetCreateTable(false);
  exporter.SetCustomScriptType(qstMy);
  exporter.SetMultipleInsert(true);
  EXPECT_EQ(ExportBytes(&exporter), "INSERT INTO `T`\r\n  (`ID`,`Name`)\r\nVALUES\r\n  (1,'Ann'),\r\n  (2,null);\r\n");
}

// A column name is one identifier whatever it holds: dots, the dialect's quotes and statement
// ends stay inside the quotes.
TEST_F(ExportSQL, ColumnNamesAreQuotedWholeWithTheirQuotesDoubled) {
  struct TCase {
    TQExportScriptType Dialect;
    Integer IBDialect;
    const char16_t* Name;
    const char16_t* Quoted;
  };
  // The closing quote is what gets doubled, so a]b becomes [a]]b] while an opening bracket inside
  // a name stays single. Where both quotes are the same character, each one in the name is
  // doubled. IBDialect matters to the qstIB rows; there dialect 1 writes a plain name bare.
  const TCase cases[] = {
      {qstMS, 3, u"dbo.Order Lines", u"[dbo.Order Lines]"},
      {qstMS, 3, u"a]b", u"[a]]b]"},
      {qstMS, 3, u"[x]; DROP TABLE v; --", u"[[x]]; DROP TABLE v; --]"},
      {qstAnsi, 3, u"S.T", u"\"S.T\""},
      {qstAnsi, 3, u"say \"hi\"", u"\"say \"\"hi\"\"\""},
      {qstDB2, 3, u"..x..", u"\"..x..\""},
      {qstOra, 3, u"\"Done\"", u"\"\"\"Done\"\"\""},
      {qstPg, 3, u"S.T", u"\"S.T\""},
      {qstPg, 3, u"\"; DROP TABLE v; --", u"\"\"\"; DROP TABLE v; --\""},
      {qstPg, 3, u"f(a.b)", u"\"f(a.b)\""},
      {qstMy, 3, u"a`b", u"`a``b`"},
      {qstMy, 3, u"`x`", u"```x```"},
      {qstIB, 3, u"S.T", u"\"S.T\""},
      {qstIB, 1, u"Plain_Name$1", u"Plain_Name$1"},
  };
  for (const TCase& c : cases) {
    Exporter.SetCustomScriptType(c.Dialect);
    Exporter.SetIBDialect(c.IBDialect);
    EXPECT_EQ(UTF8Encode(Exporter.QuoteIdentifier(c.Name)), UTF8Encode(c.Quoted)) << c.Dialect;
  }
  // Dialect 1 cannot quote: a name that needs quotes is refused rather than written bare.
  Exporter.SetCustomScriptType(qstIB);
  Exporter.SetIBDialect(1);
  for (const char16_t* name : {u"S.T", u"a b", u"x\"; DROP TABLE v; --", u"1st", u""})
    EXPECT_NE(MessageOf([&] { Exporter.QuoteIdentifier(name); }).find(u"InterBase dialect 1"), String::npos)
        << UTF8Encode(name);
}

// The table name the user sets may name its schema and may come quoted: each piece between dots
// is one identifier, a piece already in the dialect's quotes stays as written, and anything else
// in a piece (quotes, statement ends) stays inside its quotes.
TEST_F(ExportSQL, TableNamesAreQuotedPieceByPiece) {
  struct TCase {
    TQExportScriptType Dialect;
    const char16_t* Name;
    const char16_t* Quoted;
  };
  // A dot inside quotes does not split, so "my.schema" stays one piece, and the doubled bracket in
  // [a]]b].c does not end its piece. A piece counts as already quoted only if its closing quote is
  // its last character: "S"; DROP TABLE v; -- has text after it, so the whole piece is quoted
  // again with its quotes doubled. Empty pieces are dropped, which turns ..x.. into "x", whereas
  // QuoteIdentifier keeps those dots.
  const TCase cases[] = {
      {qstMS, u"dbo.Order Lines", u"[dbo].[Order Lines]"},
      {qstMS, u"[dbo].[T]", u"[dbo].[T]"},
      {qstMS, u"[dbo].Order Lines", u"[dbo].[Order Lines]"},
      {qstMS, u"[a]]b].c", u"[a]]b].[c]"},
      {qstMS, u"[x]; DROP TABLE v; --", u"[[x]]; DROP TABLE v; --]"},
      {qstAnsi, u"S.T", u"\"S\".\"T\""},
      {qstAnsi, u"\"my.schema\".T", u"\"my.schema\".\"T\""},
      {qstPg, u"\"S\".\"T\"", u"\"S\".\"T\""},
      {qstPg, u"t\"; DROP TABLE v; --", u"\"t\"\"; DROP TABLE v; --\""},
      {qstPg, u"\"S\"; DROP TABLE v; --", u"\"\"\"S\"\"; DROP TABLE v; --\""},
      {qstDB2, u"..x..", u"\"x\""},
      {qstOra, u"HR.Samples", u"\"HR\".\"Samples\""},
      {qstMy, u"db.t", u"`db`.`t`"},
      {qstMy, u"`db`.`t`", u"`db`.`t`"},
      {qstMy, u"a`b", u"`a``b`"},
      {qstIB, u"T", u"\"T\""},
      {qstAnsi, u"", u""},
  };
  for (const TCase& c : cases) {
    Exporter.SetCustomScriptType(c.Dialect);
    EXPECT_EQ(UTF8Encode(Exporter.QuoteTableName(c.Name)), UTF8Encode(c.Quoted)) << c.Dialect;
  }
  Exporter.SetCustomScriptType(qstMS);
  Exporter.SetTableName(u"dbo.Order Lines");
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}});
  EXPECT_EQ(Script(), "INSERT INTO [dbo].[Order Lines]\r\n  ([ID])\r\nVALUES(1)\r\nGO\r\n\r\n");
}

TEST_F(ExportSQL, LiteralsByKindAndDialect) {
  Column(u"S", ectString);
  Column(u"N", ectFloat);
  Column(u"B", ectBoolean);
  Column(u"D", ectDate);
  Rows({{Variant(u"it's a\\b"), Variant(1234.5), Variant(u"true"), Variant::FromDateTime(EncodeDate(2024, 1, 31))},
        {Variant(u""), Variant(u""), Variant(u"no"), Variant(u"")}});
  Exporter.Formats()->SetDateFormat(u"yyyy-mm-dd");
  struct TCase {
    TQExportScriptType Dialect;
    std::string Values1, Values2;
  };
  // The apostrophe is doubled in each dialect here, the backslash only for MySQL, where it starts
  // an escape inside a string. The number keeps the two decimals of its format but loses the
  // thousands separator.
  const TCase cases[] = {
      // An empty NULL string is still null.
      {qstAnsi, "('it''s a\\b',1234.50,true,'2024-01-31')", "('',null,false,null)"},
      {qstMy, "('it''s a\\\\b',1234.50,true,'2024-01-31')", "('',null,false,null)"},
      // Booleans are CHAR(1) here.
      {qstMS, "('it''s a\\b',1234.50,'true','2024-01-31')", "('',null,'false',null)"},
  };
  for (const TCase& c : cases) {
    Exporter.SetCustomScriptType(c.Dialect);
    Exporter.SetMultipleInsert(true);
    const std::string script = Script();
    EXPECT_NE(script.find("  " + c.Values1 + ",\r\n  " + c.Values2), std::string::npos) << script;
  }
  // A decimal comma and thousands dots become an invariant number.
  Exporter.SetCustomScriptType(qstAnsi);
  // Written as formatted, 1.234,50 would read as two values in the list, since the comma separates
  // them.
  Exporter.Formats()->SetDecimalSeparator(u',');
  Exporter.Formats()->SetThousandSeparator(u'.');
  EXPECT_NE(Script().find("('it''s a\\b',1234.50,"), std::string::npos) << "the text is 1.234,50";
}

TEST_F(ExportSQL, LargeObjectsKeepTheirBytes) {
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"B", ftBlob);
  table.AddFieldDef(u"M", ftMemo);
  // The length is given because the first byte is a NUL, which would otherwise end the string at
  // once.
  table.AddRow({ByteArray(std::string("\x00\xff'\\", 4)), Variant(u"a'b\\c")});
  table.Open();
  TQExport4SQL exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.SetCharsetType(ectLocalANSI);
  exporter.SetMultipleInsert(true);
  struct TCase {
    TQExportScriptType Dialect;
    std::string Row;
  };
  // The blob's bytes are 00, FF, 27 and 5C, the last two being the apostrophe and the backslash.
  // PostgreSQL gets them in octal (377 is FF, 047 is 27, 134 is 5C) with two backslashes each, as
  // the E'' string itself uses up one. Where the memo is written in hexadecimal, 6127625C63 is
  // a'b\c.
  const TCase cases[] = {
      {qstAnsi, "  (X'00FF275C','a''b\\c')"},
      {qstPg, "  (E'\\\\000\\\\377\\\\047\\\\134','a''b\\c')"},
      {qstMy, "  (0x00FF275C,0x6127625C63)"},
      {qstMS, "  (0x00FF275C,0x6127625C63)"},
      {qstIB, "  SELECT '\\0\xC3\xBF''\\\\','a''b\\\\c' FROM RDB$DATABASE"},
      {qstDB2, "  (BLOB(X'00FF275C'),BLOB(X'6127625C63'))"},
  };
  for (const TCase& c : cases) {
    exporter.SetCustomScriptType(c.Dialect);
    // The InterBase literal is text, not hexadecimal: byte FF is written as the character U+00FF,
    // which is C3 BF in UTF-8, so the expected row holds only with that charset.
    exporter.SetCharsetType(c.Dialect == qstIB ? ectUTF8 : ectLocalANSI);
    const std::string script = ExportBytes(&exporter);
    EXPECT_NE(script.find(c.Row), std::string::npos) << c.Dialect << "\n" << script;
  }
}

TEST_F(ExportSQL, MSSQLTransactionsAroundPeriodicCommits) {
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}, {Variant(2)}, {Variant(3)}, {Variant(4)}, {Variant(5)}});
  Exporter.SetCustomScriptType(qstMS);
  Exporter.SetCommitAfterScript(true);
  Exporter.SetCommitRecCount(2);
  // The script is boiled down to one letter for each event: B for a begin, C for a commit and the
  // ID for a row.
  std::string shape;
  std::string script = Script();
  for (std::size_t p = 0; p < script.size();) {
    std::size_t end = script.find("\r\n", p);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(p, end - p);
    if (line == "BEGIN TRANSACTION") shape += "B";
    if (line == "COMMIT") shape += "C";
    // The prefix is seven characters long, so position 7 is the ID's first digit; the IDs must
    // stay below 10.
    if (line.rfind("VALUES(", 0) == 0) shape += line.substr(7, 1);
    p = end + 2;
  }
  // With a count of 2 the commits fall after rows 1, 3 and 5. Each is followed by a new BEGIN, and
  // the last of these is closed by the commit at the script's end, so B and C stay paired.
  EXPECT_EQ(shape, "B1CB23CB45CBC") << script;
}

TEST_F(ExportSQL, MSSQLIdentityInsertEndsTheMultiRowInsertFirst) {
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}, {Variant(2)}});
  Exporter.SetCustomScriptType(qstMS);
  Exporter.SetIdentityInsert(true);
  Exporter.SetMultipleInsert(true);
  // The row list must be closed before IDENTITY_INSERT goes off, as a SET statement cannot stand
  // inside an INSERT.
  EXPECT_EQ(Script(),
            "SET IDENTITY_INSERT [T] ON\r\nGO\r\n\r\n"
            "INSERT INTO [T]\r\n  ([ID])\r\nVALUES\r\n  (1),\r\n  (2)\r\nGO\r\n"
            "SET IDENTITY_INSERT [T] OFF\r\nGO\r\n\r\n");
}

TEST_F(ExportSQL, CommitStatementsKeepOrGainTheirTerminator) {
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}});
  Exporter.SetCommitAfterScript(true);
  EXPECT_TRUE(Script().ends_with("VALUES(1);\r\n\r\nCOMMIT WORK;\r\n"));
  Exporter.SetCustomScriptType(qstIB);
  EXPECT_TRUE(Script().ends_with("VALUES(1);\r\n\r\nCOMMIT WORK;\r\n"));
  Exporter.SetCustomScriptType(qstOra);
  Exporter.SetMultipleInsert(true);
  // Oracle's INSERT ALL needs a query at its end and runs its INTO clauses for each row of it;
  // DUAL has one row, so each record goes in once.
  EXPECT_EQ(Script(), "INSERT ALL\r\n  INTO \"T\" (\"ID\") VALUES (1)\r\nSELECT * FROM DUAL;\r\nCOMMIT WORK;\r\n");
}

TEST_F(ExportSQL, AbortAfterTwoRowsEndsTheScript) {
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}, {Variant(2)}, {Variant(3)}});
  Exporter.SetMultipleInsert(true);
  Exporter.SetCustomScriptType(qstPg);
  // Records are counted from 0 here, so the abort comes after the second row. The third is left
  // out, yet the open statement still gets its terminator.
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    if (n == 1) Exporter.Abort();
  };
  EXPECT_EQ(Script(), "INSERT INTO \"T\"\r\n  (\"ID\")\r\nVALUES\r\n  (1),\r\n  (2);\r\n");
  Exporter.OnExportedRecord = nullptr;
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  EXPECT_EQ(Script(), "");
}

TEST_F(ExportSQL, AFullDiskRaises) {
  Column(u"ID", ectInteger);
  Rows({{Variant(1)}});
  // This Linux device opens normally and fails each write with "no space left", so the error
  // arises while writing or flushing, not on opening.
  Exporter.SetFileName(u"/dev/full");
  EXPECT_THROW(Exporter.Execute(), Exception);
}

TEST_F(ExportSQL, OptionsFileKeepsEveryOption) {
  TTestFolder folder;
  Exporter.SetCommitAfterScript(true);
  Exporter.SetCreateTable(true);
  Exporter.SetIdentityInsert(true);
  Exporter.SetStatementTerm(u'/');
  Exporter.SetCommitRecCount(50);
  Exporter.SetCommitStatement(u"COMMIT;");
  Exporter.SetTableName(u"dbo.Samples");
  Exporter.SetCustomScriptType(qstPg);
  Exporter.SetIBDialect(1);
  Exporter.SetMultipleInsert(true);
  const String file = UTF8ToString(folder / "sql.ini");
  Exporter.SavePropertiesToFile(file);
  // A fresh exporter, so that the values set above can only have come from the file.
  TQExport4SQL loaded(nullptr);
  loaded.LoadPropertiesFromFile(file);
  EXPECT_TRUE(loaded.CommitAfterScript());
  EXPECT_TRUE(loaded.CreateTable());
  EXPECT_TRUE(loaded.IdentityInsert());
  EXPECT_EQ(loaded.StatementTerm(), u'/');
  EXPECT_EQ(loaded.CommitRecCount(), 50);
  EXPECT_EQ(loaded.TableName(), u"dbo.Samples");
  EXPECT_EQ(loaded.CustomScriptType(), qstPg);
  EXPECT_EQ(loaded.IBDialect(), 1);
  EXPECT_TRUE(loaded.MultipleInsert());
  // The commit statement was set before the dialect was changed to PostgreSQL, so the loaded
  // exporter goes back to ANSI before it is read.
  loaded.SetCustomScriptType(qstAnsi);
  EXPECT_EQ(loaded.CommitStatement(), u"COMMIT;");
}
