// The main window as the program creates it: its state at start, the quit question (and the
// connection it closes), the side panel's place, the inert controls, the print preview, and a
// db.mdb that cannot be opened: damaged, not a database, missing, another program's, locked.

#include "tests/app/AppFixture.h"

#include "app/ForceGaugeProgram.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/data/AdoSqlite.h"
#include "tests/platform/data/ado_test_support.h"

namespace apptest {
namespace {

using MainWindow = ProgramTest;

TEST_F(MainWindow, StartsOfflineWithTheRecordingAndKeysDisabled) {
  CreateProgram();
  EXPECT_EQ(Application->MainForm(), &Main());
  EXPECT_EQ(Main().Caption(), u"Force gauge software v6.0");
  EXPECT_EQ(Main().ClientWidth(), 1072);
  EXPECT_EQ(Main().ClientHeight(), 566);
  for (const char16_t* on : {u"按钮_联机", u"按钮_新建测试", u"按钮_打印", u"按钮_另存为"})
    EXPECT_TRUE(Enabled(on)) << UTF8Encode(on);
  for (const char16_t* off : {u"按钮_脱机", u"按钮_设置", u"按钮_置零", u"按钮_开始测试", u"按钮_暂停测试",
                              u"按钮_结束测试", u"按钮_保存测试"})
    EXPECT_FALSE(Enabled(off)) << UTF8Encode(off);
  for (const char16_t* empty : {u"型号显示", u"单位显示0", u"单位显示1", u"上限显示", u"下限显示", u"比较值显示"})
    EXPECT_EQ(CaptionOf(empty), u"") << UTF8Encode(empty);
  EXPECT_EQ(CaptionOf(u"实时读数显示"), u"0");
  EXPECT_FALSE(Control(u"RzPanel6")->Visible());
  EXPECT_FALSE(Main().Part<TModbusConnection>(u"Modbus串口")->Active());
  EXPECT_FALSE(Main().Part<TTimer>(u"通讯定时器")->Enabled());
  // The chart as streamed, reset for a stored test: six empty channels, ten minutes of X axis.
  TiPlot* chart = Main().曲线显示();
  ASSERT_EQ(chart->ChannelCount(), 6);
  const char16_t* const channels[] = {u"力值", u"上限正", u"上限负", u"下限正", u"下限负", u"零刻度"};
  for (Integer i = 0; i < 6; ++i) {
    EXPECT_EQ(chart->GetChannel(i)->Name(), channels[i]);
    EXPECT_EQ(chart->GetChannel(i)->Count(), 0);
  }
  EXPECT_EQ(chart->GetXAxis(0)->Min(), 0);
  EXPECT_DOUBLE_EQ(chart->GetXAxis(0)->Span(), 1.0 / 144);
  EXPECT_EQ(Control(u"曲线单位显示")->Left(), chart->Left() + 2);
  // The history buttons follow the test table: empty, so they are off.
  TTestDriver::ProcessMessages();
  ASSERT_TRUE(PumpUntil([&] { return !Enabled(u"查看图表按钮"); }));
  EXPECT_FALSE(Enabled(u"删除数据按钮"));
}

TEST_F(MainWindow, TheHistoryButtonsComeOnOnceTheTestTableHasRows) {
  {
    TADOConnection db(nullptr);
    db.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;");
    db.Execute(u"INSERT INTO [测试列表] ([SID], [测试名称]) VALUES (1, 'old')");
  }
  CreateProgram();
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"查看图表按钮"); }));
  for (const char16_t* name : {u"重绘图表按钮", u"查看数据按钮", u"统计信息按钮", u"导出数据按钮", u"删除数据按钮"})
    EXPECT_TRUE(Enabled(name)) << UTF8Encode(name);
}

TEST_F(MainWindow, QuittingAsksFirstAndClosesTheConnectionOnlyOnOK) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  // Cancel is the default answer.
  Main().Close();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"Are you sure you want to quit?  ");
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, u"pop");
  EXPECT_EQ(ShownMessageBoxes()[0].Buttons, (std::vector<String>{u"OK", u"Cancel"}));
  EXPECT_TRUE(Main().Visible());
  EXPECT_TRUE(Main().Part<TModbusConnection>(u"Modbus串口")->Active());
  EXPECT_TRUE(Main().Part<TTimer>(u"通讯定时器")->Enabled());

  QueueMessageBoxAnswer(IDOK);
  Main().Close();
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_FALSE(Main().Part<TModbusConnection>(u"Modbus串口")->Active());
  EXPECT_FALSE(Main().Part<TTimer>(u"通讯定时器")->Enabled());
}

TEST_F(MainWindow, TheSidePanelSitsAtTheChartPanelsRightAndItsCloseButtonHidesIt) {
  CreateProgram();
  Main().SetBounds(0, 0, 1300, 800);
  TControl* chartPanel = Control(u"RzPanel18");
  TControl* side = Control(u"RzPanel6");
  EXPECT_EQ(side->Top(), 0);
  EXPECT_EQ(side->Left(), chartPanel->Width() - 189);
  EXPECT_EQ(side->Height(), chartPanel->Height());
  side->SetVisible(true);
  Click(u"RzBitBtn22");
  EXPECT_FALSE(side->Visible());
  EXPECT_EQ(Control(u"曲线单位显示")->Left(), Main().曲线显示()->Left() + 2);
}

TEST_F(MainWindow, PrintShowsTheChartsPreview) {
  CreateProgram();
  String caption;
  ClickIntoModal(u"按钮_打印", [&] {
    TForm* preview = Screen->ActiveForm();
    ASSERT_NE(preview, nullptr);
    caption = preview->Caption();
    preview->Close();
  });
  EXPECT_EQ(caption, u"Untitled (Preview)");
}

// Every kind of unusable db.mdb gets the same message at start: the file named, that it is
// damaged, the two ways on; and the file stays as it was.
TEST_F(MainWindow, AnUnusableDatabaseIsRefusedWithWhatToDoAndLeftAlone) {
  const fs::path file = Folder.Path() / "db.mdb";
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 4096u) << "the schema's tables lie beyond the first page";
  std::string badPage = good;
  badPage[100] = '\xFF';  // the schema page's kind: no page SQLite knows
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"empty", ""},
      {"not SQLite", "Standard Jet DB\nnot a database this program can read\n"},
      {"garbage over the header", std::string(64, '\x5A') + good.substr(64)},
      {"bad schema page", badPage},
      {"truncated", good.substr(0, 4096)},
  };
  const String said[] = {u"'" + UTF8ToString(file.string()) + u"' is damaged", u"restore it from a copy",
                         u"or move it aside to start with a new one", u"left it unchanged"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMessageBoxScript();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
    EXPECT_EQ(RunForceGauge(), 1);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const String text = ShownMessageBoxes()[0].Text;
    for (const String& part : said) EXPECT_NE(text.find(part), String::npos) << UTF8Encode(text);
    EXPECT_EQ(text.find(u"sqlite_master"), String::npos) << UTF8Encode(text);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents);
    EXPECT_EQ(主窗, nullptr);
  }
}

// Every other way db.mdb cannot be opened at start: not there, a folder in its place, another
// program's SQLite database, a file another program holds locked. One message names the file by its full path and says what to do; the program ends
// without a window and leaves the file as it was.
TEST_F(MainWindow, ADatabaseThatCannotBeOpenedIsNamedWithWhatToDo) {
  const fs::path file = Folder.Path() / "db.mdb";
  const std::string path = file.string();
  const String quoted = u"'" + UTF8ToString(path) + u"'";
  const String putItThere = u"Move it aside to start with a new database, or put the program's db.mdb in its place.";
  std::unique_ptr<TSqliteDatabase> locker;
  const struct {
    const char* Name;
    std::function<void()> Make;
    std::vector<String> Said;
  } cases[] = {
      {"not there", [&] { fs::remove(file); },
       {quoted + u" does not exist. Start the program in the folder that holds its db.mdb, or restore the file"}},
      {"a folder", [&] { fs::create_directory(file); }, {quoted + u" is a folder, not the program's database file.", putItThere}},
      {"another program's database", [&] { Sqlite3(path, "CREATE TABLE notes (note text);"); },
       {quoted + u" is not this program's database: it has no table 测试列表.", putItThere, u"left it unchanged"}},
      {"locked by another program",
       [&] {
         Folder.MakeDatabase();
         locker = std::make_unique<TSqliteDatabase>(UTF8ToString(path), somReadWrite);
         locker->Exec(u"BEGIN EXCLUSIVE");
       },
       {u"The database file " + quoted + u" could not be opened (", u"locked",
        u"no other program is writing to it, then start the program again."}},
  };
  // A start that wrongly succeeds ends at once rather than waiting for a user.
  TApplication::RunHook = [](TApplication* App) { App->Terminate(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetMessageBoxScript();
    fs::remove_all(file);
    c.Make();
    const bool folder = fs::is_directory(file);
    const std::string before = fs::exists(file) && !folder ? ReadFileBytes(path) : "";
    EXPECT_EQ(RunForceGauge(), 1);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const String text = ShownMessageBoxes()[0].Text;
    for (const String& part : c.Said) EXPECT_NE(text.find(part), String::npos) << UTF8Encode(text);
    EXPECT_EQ(text.find(u"sqlite_master"), String::npos) << UTF8Encode(text);
    EXPECT_EQ(fs::is_directory(file), folder);
    if (!before.empty()) {
      EXPECT_EQ(ReadFileBytes(path), before);
    }
    EXPECT_EQ(主窗, nullptr);
    locker.reset();
  }
  TApplication::RunHook = nullptr;
}

}  // namespace
}  // namespace apptest
