// The data grid paging through a test of 100,000 samples read through the ADO table, on the
// headless backend: one page down (the scroll-bar message, the data set's move and the paint
// pass that follows), a full repaint of the page on view, and a jump to a far record (a thumb
// let go somewhere else in the table).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>

#include "bench/BenchDir.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"

namespace {

constexpr int kRows = 100'000;

// The samples table of one test as the program saves it: SID, time, PID, reading.
std::string SamplesDatabase(const TBenchDir& dir) {
  const std::string file = dir.File("samples.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const char* sql =
      "CREATE TABLE [测试数据] ([SID] text, [测试时间] text, [PID] integer, [测试数据] text);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
      "  INSERT INTO [测试数据] SELECT '1', printf('%d.%d', (i - 1) / 10, (i - 1) % 10), i,"
      "  printf('%d.50', i % 1000) FROM n;";
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  sqlite3_close(db);
  return file;
}

// A shown 640 x 480 form whose grid (the three columns of the program's sample grid) fills it.
struct TGridForm {
  explicit TGridForm(const std::string& file) {
    SetWindowSystem(CreateHeadlessWindowSystem());
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 640, 480);
    connection = new TADOConnection(form);
    connection->SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + UTF8ToString(file) + u";");
    connection->SetLoginPrompt(false);
    table = new TADOTable(form);
    table->SetConnection(connection);
    table->SetTableName(u"测试数据");
    source = new TDataSource(form);
    source->SetDataSet(table);
    grid = new TDBGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetReadOnly(true);
    for (const char16_t* name : {u"PID", u"测试时间", u"测试数据"}) {
      TColumn* column = grid->Columns()->Add();
      column->SetFieldName(name);
      column->SetWidth(120);
    }
    grid->SetDataSource(source);
    form->Show();
    table->Open();
    grid->SetFocus();
    form->Update();
  }
  ~TGridForm() { delete form; }

  TForm* form;
  TADOConnection* connection;
  TADOTable* table;
  TDataSource* source;
  TDBGrid* grid;
};

TBenchDir& Dir() {
  static TBenchDir dir("dbgrid_bench");
  return dir;
}

const std::string& Database() {
  static const std::string file = SamplesDatabase(Dir());
  return file;
}

void BM_DBGridPageDown(benchmark::State& state) {
  TGridForm view(Database());
  const Integer page = view.grid->VisibleRowCount();
  for (auto _ : state) {
    if (view.table->RecNo() == kRows) {
      state.PauseTiming();
      view.table->First();
      view.form->Update();
      state.ResumeTiming();
    }
    view.grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    view.form->Update();
  }
  state.counters["rows/page"] = benchmark::Counter(page);
  state.SetItemsProcessed(state.iterations() * page);
}
BENCHMARK(BM_DBGridPageDown)->Unit(benchmark::kMicrosecond);

void BM_DBGridRepaint(benchmark::State& state) {
  TGridForm view(Database());
  view.table->SetRecNo(kRows / 2);
  view.form->Update();
  for (auto _ : state) {
    view.grid->Invalidate();
    view.form->Update();
  }
  state.counters["rows/page"] = benchmark::Counter(view.grid->VisibleRowCount());
}
BENCHMARK(BM_DBGridRepaint)->Unit(benchmark::kMicrosecond);

void BM_DBGridJumpToFarRecord(benchmark::State& state) {
  TGridForm view(Database());
  std::mt19937 random(7);
  std::uniform_int_distribution<Integer> record(1, kRows);
  for (auto _ : state) {
    view.table->SetRecNo(record(random));
    view.form->Update();
  }
}
BENCHMARK(BM_DBGridJumpToFarRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
