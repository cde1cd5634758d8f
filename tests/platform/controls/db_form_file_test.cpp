// A form file that declares the data components: a connection opened at load, tables and a query
// that become active at load over it, data sources and a data grid that shows the rows; read from
// the text and written back the same.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "platform/classes/Filer.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/AdoError.h"
#include "platform/data/DataSource.h"
#include "platform/system/NumberText.h"
#include "tests/platform/data/ado_test_support.h"

namespace {

// The database file named relative to the working folder, as the program's form names db.mdb.
constexpr char16_t kConnectionString[] = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Security Info=False;";

// Every test runs against its own db.mdb in a temporary folder. The members are built before SetUp
// runs, so the folder already exists when the database is written, and the relative name in the
// connection string can be resolved from there.
class DBFormFileTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite, because the forms and grids built in the tests
  // need a window system to live in.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  // The schema goes in first, since the inserts need its tables. Two samples carry '1' in their
  // first column and one carries '2', so a query for one test can be told from a read of the whole
  // table.
  void SetUp() override {
    Sqlite3(dir.File("db.mdb"), ".read " + SchemaFile());
    Sqlite3(dir.File("db.mdb"),
            "INSERT INTO [测试列表] (SID, [测试名称], [单位]) VALUES (1, 'pull', 'N'), (2, 'push', 'KGF'), (3, 'hold', 'LBF');"
            "INSERT INTO [测试数据] VALUES ('1', '10:00:00', 1, '1.5'), ('1', '10:00:01', 2, '2.5'), ('2', '10:00:02', 3, '9.0');");
  }

  // The texts of column Column that a paint pass of the grid draws, top to bottom.
  static std::vector<String> Painted(TDBGrid* Grid, const String& Column) {
    // Keyed by the cell's top edge, so the map sorts the texts into screen order whatever order
    // the cells are drawn in, and a cell drawn twice still gives one entry.
    std::map<Integer, String> drawn;
    // The field is read inside the handler because it holds the value of the row being drawn only
    // during the paint. After the pass it belongs to the current record again.
    Grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, Integer, TColumn* column, TGridDrawState) {
      if (column->FieldName() == Column) drawn[rect.Top] = column->Field()->AsString();
    };
    // Invalidate only marks the grid for painting. The handler runs when the messages are
    // processed, so both calls must come before the texts are collected.
    Grid->Invalidate();
    TTestDriver::ProcessMessages();
    // The handler captures the local map by reference, so it has to be removed before this
    // function returns.
    Grid->OnDrawColumnCell = nullptr;
    std::vector<String> texts;
    for (const auto& [top, text] : drawn) texts.push_back(text);
    return texts;
  }

  // Must stay declared before folder, whose initializer uses its path. Destruction runs in
  // reverse, so folder ends first.
  TAdoTempDir dir;
  TCurrentDir folder{dir.Path()};
};

// The main window's data part, as the writer puts it: the tests list under one grid, the
// samples of one test (from a query) under another.
constexpr std::u16string_view kMainForm =
    u"object Main: TForm\n"
    u"  Left = 0\n"
    u"  Top = 0\n"
    u"  Width = 600\n"
    u"  Height = 400\n"
    u"  Visible = False\n"
    u"  Color = clBtnFace\n"
    u"  ParentColor = False\n"
    u"  Font.Charset = DEFAULT_CHARSET\n"
    u"  Font.Color = clWindowText\n"
    u"  Font.Height = -11\n"
    u"  Font.Name = 'MS Sans Serif'\n"
    u"  Font.Style = []\n"
    u"  ParentFont = False\n"
    u"  Caption = 'Force gauge'\n"
    u"  ClientHeight = 400\n"
    u"  ClientWidth = 600\n"
    u"  PixelsPerInch = 96\n"
    u"  object RzDBGrid1: TDBGrid\n"
    u"    Left = 8\n"
    u"    Top = 8\n"
    u"    Width = 400\n"
    u"    Height = 150\n"
    u"    Color = clWindow\n"
    u"    ParentColor = False\n"
    u"    TabOrder = 0\n"
    u"    TabStop = True\n"
    u"    Columns = <\n"
    u"      item\n"
    u"        FieldName = 'SID'\n"
    u"        Width = 55\n"
    u"      end\n"
    u"      item\n"
    u"        FieldName = #27979#35797#21517#31216\n"
    u"        Title.Caption = 'test name'\n"
    u"        Width = 55\n"
    u"      end>\n"
    u"    DataSource = DataSource1\n"
    u"    FixedColor = clBtnFace\n"
    u"    ReadOnly = True\n"
    u"    TitleFont.Charset = DEFAULT_CHARSET\n"
    u"    TitleFont.Color = clWindowText\n"
    u"    TitleFont.Height = -11\n"
    u"    TitleFont.Name = 'MS Sans Serif'\n"
    u"    TitleFont.Style = []\n"
    u"  end\n"
    u"  object RzDBGrid2: TDBGrid\n"
    u"    Left = 8\n"
    u"    Top = 170\n"
    u"    Width = 400\n"
    u"    Height = 150\n"
    u"    Color = clWindow\n"
    u"    ParentColor = False\n"
    u"    TabOrder = 1\n"
    u"    TabStop = True\n"
    u"    DataSource = DataSource2\n"
    u"    FixedColor = clBtnFace\n"
    u"    ReadOnly = True\n"
    u"    TitleFont.Charset = DEFAULT_CHARSET\n"
    u"    TitleFont.Color = clWindowText\n"
    u"    TitleFont.Height = -11\n"
    u"    TitleFont.Name = 'MS Sans Serif'\n"
    u"    TitleFont.Style = []\n"
    u"  end\n"
    u"  object ADOConnection1: TADOConnection\n"
    u"    Connected = True\n"
    u"    ConnectionString = \n"
    u"      'Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;Persist Secu' +\n"
    u"      'rity Info=False;'\n"
    u"    LoginPrompt = False\n"
    u"    Mode = cmShareDenyNone\n"
    u"  end\n"
    u"  object 测试表: TADOTable\n"
    u"    Active = True\n"
    u"    Connection = ADOConnection1\n"
    u"    CursorLocation = clUseServer\n"
    u"    TableName = #27979#35797#21015#34920\n"
    u"  end\n"
    u"  object DataSource1: TDataSource\n"
    u"    DataSet = 测试表\n"
    u"  end\n"
    u"  object 数据查询: TADOQuery\n"
    u"    Active = True\n"
    u"    Filter = 'PID>1'\n"
    u"    Connection = ADOConnection1\n"
    u"    SQL.Strings = (\n"
    u"      'SELECT PID, ['#27979#35797#25968#25454'] FROM ['#27979#35797#25968#25454']'\n"
    u"      'WHERE SID = '#39'1'#39)\n"
    u"  end\n"
    u"  object DataSource2: TDataSource\n"
    u"    DataSet = 数据查询\n"
    u"  end\n"
    u"end\n";

// Loads the whole form, checks what was opened, compares the written text and only then shows the
// form to look at the drawn rows.
TEST_F(DBFormFileTest, AFormOpensItsDatabaseAtLoadShowsTheRowsAndWritesBackTheSameText) {
  std::unique_ptr<TForm> form(new TForm(nullptr));
  // The grids stand before their data sources in the text, so reading also has to settle
  // references to components that come later.
  ReadComponentText(form.get(), kMainForm);
  auto* connection = TTestDriver::Find<TADOConnection>(form.get(), u"ADOConnection1");
  auto* tests = TTestDriver::Find<TADOTable>(form.get(), u"测试表");
  auto* samples = TTestDriver::Find<TADOQuery>(form.get(), u"数据查询");
  auto* testsGrid = TTestDriver::Find<TDBGrid>(form.get(), u"RzDBGrid1");
  auto* samplesGrid = TTestDriver::Find<TDBGrid>(form.get(), u"RzDBGrid2");
  // Fatal on purpose: the lines below dereference all five pointers.
  ASSERT_TRUE(connection && tests && samples && testsGrid && samplesGrid);
  EXPECT_TRUE(connection->Connected());
  EXPECT_FALSE(connection->LoginPrompt());
  EXPECT_EQ(connection->Mode(), cmShareDenyNone);
  EXPECT_TRUE(tests->Active());
  EXPECT_EQ(tests->Connection(), connection);
  EXPECT_EQ(tests->CursorLocation(), clUseServer);
  EXPECT_EQ(tests->RecordCount(), 3);
  EXPECT_TRUE(samples->Active());
  // The text gives the query a Filter but does not switch filtering on, so both samples with SID
  // '1' must be counted.
  EXPECT_EQ(samples->RecordCount(), 2) << "the design filter is not in force";
  // The table and the query both count as data sets of the one connection.
  EXPECT_EQ(connection->DataSetCount(), 2);
  EXPECT_EQ(testsGrid->DataSource()->DataSet(), tests);
  // Compared character for character, so property order and line breaks count too. It comes before
  // Show, while Visible is still False as in the text.
  EXPECT_EQ(ComponentToText(form.get()), kMainForm);

  form->Show();
  EXPECT_EQ(Painted(testsGrid, u"测试名称"), (std::vector<String>{u"pull", u"push", u"hold"}));
  EXPECT_EQ(testsGrid->Columns()->Items(1)->Title()->Caption(), u"test name");
  // This grid has no Columns in the text, so its columns come from the query's fields. The 9.0
  // sample belongs to test '2' and must not appear.
  EXPECT_EQ(Painted(samplesGrid, u"测试数据"), (std::vector<String>{u"1.5", u"2.5"}));
}

// The table asks to be active before the connection it names has been read, so opening has to wait
// until the reference can be resolved.
TEST_F(DBFormFileTest, ATableBeforeItsConnectionInTheFileStillOpensAtLoad) {
  std::unique_ptr<TForm> form(new TForm(nullptr));
  // The first literal is wrapped in String so that + joins strings; two plain literals or arrays
  // cannot be added. The connection string holds no quote and can stand between single quotes as
  // it is.
  ReadComponentText(form.get(), String(u"object Main: TForm\n"
                                       u"  object 数据表2: TADOTable\n"
                                       u"    Active = True\n"
                                       u"    Connection = ADOConnection1\n"
                                       u"    TableName = '测试数据'\n"
                                       u"  end\n"
                                       u"  object ADOConnection1: TADOConnection\n"
                                       u"    Connected = True\n"
                                       u"    ConnectionString = '") +
                                    kConnectionString + u"'\n  end\nend\n");
  auto* samples = TTestDriver::Find<TADOTable>(form.get(), u"数据表2");
  ASSERT_NE(samples, nullptr);
  EXPECT_TRUE(samples->Active());
  // A table component reads the whole table, so the samples of both tests count: two for '1' and
  // one for '2'.
  EXPECT_EQ(samples->RecordCount(), 3);
  EXPECT_TRUE(TTestDriver::Find<TADOConnection>(form.get(), u"ADOConnection1")->Connected());
}

// The form is held by a plain pointer so that it outlives the exception and can be inspected, then
// deleted as an explicit step of the test.
TEST_F(DBFormFileTest, ADatabaseThatCannotBeOpenedFailsTheLoadAndLeavesAFormThatCanBeFreed) {
  // Replaces the database made by SetUp with bytes that are no SQLite file, so the file is found
  // but cannot be opened.
  WriteFileBytes(dir.File("db.mdb"), "Standard Jet DB, not SQLite");
  auto* form = new TForm(nullptr);
  try {
    ReadComponentText(form, kMainForm);
    // Reached only when the read does not throw. The failure is not fatal, so the checks below
    // still run.
    ADD_FAILURE() << "read without its database";
  } catch (const EADOError& e) {
    EXPECT_NE(e.Message().find(u"db.mdb"), String::npos) << UTF8Encode(e.Message());
  }
  // The table was created before the load failed and stays in the form. It must be closed and no
  // longer marked as loading, or it would be left half read.
  auto* tests = TTestDriver::Find<TADOTable>(form, u"测试表");
  ASSERT_NE(tests, nullptr);
  EXPECT_FALSE(tests->Active());
  EXPECT_FALSE(tests->ComponentState().Contains(csLoading));
  delete form;
  // The failed open must leave the file's bytes as they were.
  EXPECT_EQ(ReadFileBytes(dir.File("db.mdb")), "Standard Jet DB, not SQLite");
}

}  // namespace
