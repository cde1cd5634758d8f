// The stored tests' commands on the test grid's selected row: view graph, the animated redraw,
// view data with the side panel, statistics and delete, and the replay they share.

#include "app/MainWindow.h"
#include "app/StatisticsForm.h"
#include "app/store/HeldControls.h"
#include "app/store/TestStatistics.h"
#include "app/store/TestStorage.h"
#include "app/store/TestTables.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "platform/classes/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/Clock.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

namespace {
// A stored test replays at its recorded pace of a tenth of a second per sample, in days.
constexpr double kSampleDays = 0.1 / 86400;
// The animated redraw draws one point every 20 ms.
constexpr Word kRedrawDelay = 20;

// A stored text read as a number; one that is not a number counts as 0.
double NumberOrZero(const String& Text) {
  double value = 0;
  return TryStrToFloat(Text, value) ? value : 0;
}

// The test grid keeps its selection while a replay runs through its test, whatever ends it. A
// replay started during another's wait leaves the grid as it found it: held, until the outer one
// ends too.
class TGridHeld {
public:
  explicit TGridHeld(TControl* Grid) : FGrid(Grid), FWasEnabled(Grid->Enabled()) { FGrid->SetEnabled(false); }
  ~TGridHeld() { FGrid->SetEnabled(FWasEnabled); }
  TGridHeld(const TGridHeld&) = delete;
  TGridHeld& operator=(const TGridHeld&) = delete;

private:
  TControl* FGrid;
  bool FWasEnabled;
};
}  // namespace

void T主窗::选择样本() { SelectTestSamples(*Part<TADOTable>(u"测试表"), *Part<TADOTable>(u"数据表2")); }

void T主窗::准备回放曲线() {
  TDataSet& tests = *Part<TADOTable>(u"测试表");
  复位曲线();
  // The axis follows the limit's whole-number value; the limit lines its exact one.
  const Integer upper = tests.FieldByName(test_columns::UpperLimit)->AsInteger();
  TiPlotYAxis* y = 曲线显示()->GetYAxis(0);
  y->SetSpan(2.4 * upper);
  y->SetMin(-1.2 * upper);
  曲线显示()->GetXAxis(0)->SetSpan(Part<TADOTable>(u"数据表2")->RecordCount() * kSampleDays);
  Part(u"曲线单位显示")->SetCaption(tests.FieldByName(test_columns::Unit)->AsString());
}

void T主窗::显示记录信息() {
  Part(u"RzEdit2")->SetText(IntToStr(Part<TADOTable>(u"数据表2")->RecordCount()));
  Part(u"记录单位显示")->SetText(Part<TADOTable>(u"测试表")->FieldByName(test_columns::Unit)->AsString());
}

void T主窗::显示整个测试() {
  选择样本();
  显示记录信息();
  准备回放曲线();
  Hua_Tu(0);
  // An animated replay that this one interrupted ends when its wait returns.
  停止画图 = true;
}

void T主窗::菜单_查看图表Click(TObject*) { 显示整个测试(); }

void T主窗::菜单_重绘图表Click(TObject*) {
  选择样本();
  准备回放曲线();
  TGridHeld heldGrid(Part(u"RzDBGrid1"));
  停止画图 = false;
  Hua_Tu(kRedrawDelay);
}

void T主窗::菜单_查看数据Click(TObject*) {
  Part(u"RzPanel6")->SetVisible(true);
  放置曲线单位();
  显示整个测试();
}

void T主窗::菜单_统计信息Click(TObject*) {
  选择样本();
  数据统计();
  Frm_TongJi->ShowModal();
}

void T主窗::菜单_删除数据Click(TObject*) {
  if (Application->MessageBox(u"Are you sure you want to delete it?", u"", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) !=
      IDOK)
    return;
  DeleteSelectedTest(*Part<TADOConnection>(u"ADOConnection1"), *Part<TADOTable>(u"测试表"),
                     *Part<TADOTable>(u"数据表2"));
}

void T主窗::数据统计() {
  const TTestStatistics figures = ComputeTestStatistics(*Part<TADOTable>(u"测试表"), *Part<TADOTable>(u"数据表2"));
  auto show = [](const char16_t* Name, const String& Text) {
    dynamic_cast<TControl*>(Frm_TongJi->FindComponent(Name))->SetText(Text);
  };
  show(u"RzEdit17", figures.Counter);
  show(u"RzEdit1", figures.Unit);
  show(u"RzEdit2", figures.UpLimit);
  show(u"RzEdit3", figures.LowLimit);
  show(u"RzEdit4", figures.Max);
  show(u"RzEdit5", figures.Min);
  show(u"RzEdit6", figures.Average);
  show(u"RzEdit7", figures.AboveUpLimit);
  show(u"RzEdit8", figures.BelowLowLimit);
}

void T主窗::Hua_Tu(Word Delay) {
  TDataSet& tests = *Part<TADOTable>(u"测试表");
  TDataSet& samples = *Part<TADOTable>(u"数据表2");
  THeldControls heldSamples(samples);
  const double upper = NumberOrZero(tests.FieldByName(test_columns::UpperLimit)->AsString());
  const double lower = NumberOrZero(tests.FieldByName(test_columns::LowerLimit)->AsString());
  const TField* reading = samples.FieldByName(sample_columns::Reading);
  samples.First();
  const Integer count = samples.RecordCount();
  // A replay started during one of this one's waits has drawn the chart anew: this one ends.
  const unsigned replay = ++F回放序号;
  // A command run during a wait may delete the rows under the replay: it ends with them.
  for (Integer i = 1; i <= count && !samples.Eof(); ++i) {
    添加曲线点(i * kSampleDays, NumberOrZero(reading->AsString()), upper, lower);
    samples.Next();
    if (Delay == 0) continue;
    Delay_ms(Delay);
    if (停止画图 || replay != F回放序号 || Application->Terminated()) break;
  }
  samples.First();
}

void T主窗::Delay_ms(int Ms) {
  const Cardinal start = GetTickCount();
  for (;;) {
    Application->ProcessMessages();
    // Unsigned difference: right across the tick count's wrap.
    if (GetTickCount() - start >= Cardinal(Ms) || Application->Terminated()) return;
    // A short sleep between rounds keeps the wait from spinning a core.
    Sleep(1);
  }
}
