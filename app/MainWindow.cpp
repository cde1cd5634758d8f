/*
 * Sets up the main window, lays it out, closes it and prepares its chart. The class information
 * publishes the handlers by name, and the code reaches the form's controls by name through Part,
 * which throws when one is absent. The history buttons follow the stored row count and the
 * recording flag, while the chart resets give recordings and replays a common starting state. The
 * upper limit held in the window scales the chart for a new recording.
 */
#include "app/MainWindow.h"

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotLabel.h"
#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Dialogs.h"
#include "platform/data/AdoDataSet.h"

// ForgetForceGaugeForms sets this back to null after the application object is destroyed.
T主窗* 主窗 = nullptr;

namespace {

// The history commands that draw the stored test into the chart, and those that leave it alone.
constexpr const char16_t* kChartHistoryButtons[] = {u"查看图表按钮", u"重绘图表按钮", u"查看数据按钮"};
constexpr const char16_t* kTableHistoryButtons[] = {u"统计信息按钮", u"导出数据按钮", u"删除数据按钮"};
// Ten minutes of the chart's X axis, in days.
constexpr double kTenMinutes = 1.0 / 144;
// Must match the values listed in 添加曲线点 and the channels the chart holds, as both loops index
// channels 0 to 5.
constexpr Integer kChannelCount = 6;
}  // namespace

const TClassInfo& T主窗::StaticClassInfo() {
  using C = T主窗;
  // Each handler is paired with its name as a string, so renaming the member alone leaves the
  // published name as it was. The static is built on the first call and shared by later ones.
  static const TClassInfo info = TClassBuilder<C, TForm>(u"T主窗")
                                     .Method(u"FormCreate", &C::FormCreate)
                                     .Method(u"FormResize", &C::FormResize)
                                     .Method(u"FormCloseQuery", &C::FormCloseQuery)
                                     .Method(u"RzBitBtn22Click", &C::RzBitBtn22Click)
                                     .Method(u"型号显示Click", &C::型号显示Click)
                                     .Method(u"按钮_颜色设置Click", &C::按钮_颜色设置Click)
                                     .Method(u"Timer1Timer", &C::Timer1Timer)
                                     .Method(u"按钮_联机Click", &C::按钮_联机Click)
                                     .Method(u"按钮_脱机Click", &C::按钮_脱机Click)
                                     .Method(u"通讯定时器Timer", &C::通讯定时器Timer)
                                     .Method(u"Modbus设备HoldingRegistersRead", &C::Modbus设备HoldingRegistersRead)
                                     .Method(u"按钮_新建测试Click", &C::按钮_新建测试Click)
                                     .Method(u"按钮_开始测试Click", &C::按钮_开始测试Click)
                                     .Method(u"按钮_暂停测试Click", &C::按钮_暂停测试Click)
                                     .Method(u"按钮_结束测试Click", &C::按钮_结束测试Click)
                                     .Method(u"按钮_保存测试Click", &C::按钮_保存测试Click)
                                     .Method(u"菜单_查看图表Click", &C::菜单_查看图表Click)
                                     .Method(u"菜单_重绘图表Click", &C::菜单_重绘图表Click)
                                     .Method(u"菜单_查看数据Click", &C::菜单_查看数据Click)
                                     .Method(u"菜单_统计信息Click", &C::菜单_统计信息Click)
                                     .Method(u"菜单_删除数据Click", &C::菜单_删除数据Click)
                                     .Method(u"菜单_导出数据Click", &C::菜单_导出数据Click)
                                     .Method(u"按钮_设置Click", &C::按钮_设置Click)
                                     .Method(u"按钮_打印Click", &C::按钮_打印Click)
                                     .Method(u"按钮_另存为Click", &C::按钮_另存为Click)
                                     .Build();
  return info;
}

T主窗::T主窗(TComponent* AOwner) : TForm(AOwner) {}

T主窗::~T主窗() {
  // The hook is removed only while it still points to this window: left in place it would call a
  // destroyed object, and a handler someone else has set since must stay.
  if (Application && Application->OnException == TExceptionEvent(this, &T主窗::应用程序异常))
    Application->OnException = nullptr;
}

TiPlot* T主窗::曲线显示() const { return Part<TiPlot>(u"曲线显示"); }

void T主窗::FormCreate(TObject*) {
  Application->OnException = TExceptionEvent(this, &T主窗::应用程序异常);
  复位曲线();
  for (const char16_t* name : {u"型号显示", u"单位显示0", u"单位显示1", u"上限显示", u"下限显示", u"比较值显示"})
    Part(name)->SetCaption(u"");
  放置曲线单位();
}

// The side panel starts 189 pixels before the chart panel's right edge: a chart panel 1000 wide
// puts it at 811.
void T主窗::FormResize(TObject*) {
  TControl* sidePanel = Part(u"RzPanel6");
  TControl* chartPanel = Part(u"RzPanel18");
  sidePanel->SetTop(0);
  sidePanel->SetLeft(chartPanel->Width() - 189);
  sidePanel->SetHeight(chartPanel->Height());
}

void T主窗::FormCloseQuery(TObject*, bool& CanClose) {
  // Cancel is the default button, so pressing Enter at once keeps the program open. An answer
  // other than OK returns before the replay, the poll or the connection is touched.
  const Integer answer = Application->MessageBox(u"Are you sure you want to quit?  ", u"pop",
                                                 MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  CanClose = answer == IDOK;
  if (!CanClose) return;
  停止画图 = true;  // a running replay ends rather than drawing into a closing window
  // The poll must not reach for a connection that is going away.
  Part<TTimer>(u"通讯定时器")->SetEnabled(false);
  Part<TModbusConnection>(u"Modbus串口")->Close();
}

// Hiding the side panel can change where the chart lies, so the unit caption is placed again
// afterwards.
void T主窗::RzBitBtn22Click(TObject*) {
  Part(u"RzPanel6")->SetVisible(false);
  放置曲线单位();
}

void T主窗::型号显示Click(TObject*) {}

void T主窗::按钮_颜色设置Click(TObject*) {}

void T主窗::Timer1Timer(TObject*) { 更新历史按钮(); }

// Works the state out afresh from the table and the flag, so repeated calls are harmless. With no
// stored rows all six buttons are disabled.
void T主窗::更新历史按钮() {
  const bool hasTests = Part<TADOTable>(u"测试表")->RecordCount() > 0;
  for (const char16_t* name : kTableHistoryButtons) Part(name)->SetEnabled(hasTests);
  for (const char16_t* name : kChartHistoryButtons) Part(name)->SetEnabled(hasTests && !F测试已开始);
}

// The chart's title (label 0) is blank: its band, below the chart's tool bar and above the plot,
// holds the caption. The band's place follows the chart's layout, computed here as it will be drawn.
void T主窗::放置曲线单位() {
  TiPlot* chart = 曲线显示();
  TControl* caption = Part(u"曲线单位显示");
  caption->SetLeft(chart->Left() + 2);
  // Without a visible title there is no band to centre in: the caption keeps its top and only its
  // left has been set.
  if (chart->LabelCount() == 0 || !chart->TitleVisible()) return;
  chart->ReCalcLayout();
  const TRect band = chart->GetLabel(0)->DrawRect();
  // The band is measured from the chart's top, hence the sum. With the chart at 40, a band from 30
  // that is 24 high and a caption 16 high, the top becomes 40 + 30 + 4 = 74.
  caption->SetTop(chart->Top() + band.Top + (band.Height() - caption->Height()) / 2);
}

// Leaves the Y axis alone: 复位测试曲线 and 准备回放曲线 set it after calling this. The X axis counts in days,
// so ten minutes is 1/144.
void T主窗::复位曲线() {
  TiPlot* chart = 曲线显示();
  for (Integer i = 0; i < kChannelCount; ++i) chart->GetChannel(i)->Clear();
  chart->GetXAxis(0)->SetMin(0);
  chart->GetXAxis(0)->SetSpan(kTenMinutes);
}

void T主窗::添加曲线点(double X, double Reading, double Upper, double Lower) {
  // The position in this list is the channel number. An upper limit of 50 and a lower one of 20
  // send 50, -50, 20, -20 and 0 to channels 1 to 5, after the reading on channel 0.
  const double values[kChannelCount] = {Reading, Upper, -Upper, Lower, -Lower, 0};
  TiPlot* chart = 曲线显示();
  for (Integer i = 0; i < kChannelCount; ++i) chart->GetChannel(i)->AddXY(X, values[i]);
}

void T主窗::复位测试曲线() {
  Part(u"曲线单位显示")->SetCaption(Part(u"单位显示0")->Caption());
  复位曲线();
  TiPlotYAxis* y = 曲线显示()->GetYAxis(0);
  // Zero lies in the middle with a fifth of the limit to spare on either side: a limit of 100
  // gives an axis from -120 to 120. The limit has to be current before this runs, as later changes
  // to it do not move the axis here.
  y->SetMin(-1.2 * 上限值);
  y->SetSpan(2.4 * 上限值);
}
