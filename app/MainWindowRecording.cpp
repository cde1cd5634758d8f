// The recording of a test: the new-test dialog, start, pause/continue, stop and the sample step.

#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Dialogs.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

namespace {
constexpr const char16_t* kNewTest = u"new test";
constexpr const char16_t* kCancelTest = u"cancel test";
constexpr const char16_t* kPauseTest = u"pause test";
constexpr const char16_t* kContinueTest = u"continue test";
// The recording polls twice as fast as the plain display.
constexpr Cardinal kRecordingPoll = 100;
// Each sample moves the live chart one second and the stored time a tenth of a second.
constexpr double kChartStep = 1.0 / 86400;
constexpr double kSampleSeconds = 0.1;
}  // namespace

void T主窗::设置测试按钮(bool Start, bool Pause, bool Stop, bool Save) {
  Part(u"按钮_开始测试")->SetEnabled(Start);
  Part(u"按钮_暂停测试")->SetEnabled(Pause);
  Part(u"按钮_结束测试")->SetEnabled(Stop);
  Part(u"按钮_保存测试")->SetEnabled(Save);
}

void T主窗::按钮_新建测试Click(TObject*) {
  TControl* button = Part(u"按钮_新建测试");
  if (button->Caption() == kNewTest) {
    if (Part(u"按钮_联机")->Enabled()) return;  // offline: there is nothing to record from
    Frm_New->清空输入();
    Frm_New->ShowModal();
    return;
  }
  button->SetCaption(kNewTest);
  button->SetEnabled(true);
  设置测试按钮(false, false, false, false);
  测试进行中 = false;
  复位测试曲线();
}

void T主窗::按钮_开始测试Click(TObject*) {
  复位测试曲线();
  测试进行中 = true;
  测试时长 = 0;
  曲线时间 = 0;
  F样本.Clear();
  Part(u"按钮_暂停测试")->SetCaption(kPauseTest);
  设置测试按钮(false, true, true, false);
}

void T主窗::按钮_暂停测试Click(TObject*) {
  TControl* button = Part(u"按钮_暂停测试");
  const bool pausing = button->Caption() == kPauseTest;
  button->SetCaption(pausing ? kContinueTest : kPauseTest);
  测试进行中 = !pausing;
  Part(u"按钮_保存测试")->SetEnabled(pausing);
  Part(u"按钮_结束测试")->SetEnabled(pausing);
}

void T主窗::按钮_结束测试Click(TObject*) {
  Part(u"按钮_新建测试")->SetEnabled(true);
  设置测试按钮(false, false, false, true);
  测试进行中 = false;
}

void T主窗::记录样本() {
  const String reading = Part(u"实时读数显示")->Caption();
  const double x = 曲线时间;
  const double values[] = {StrToFloat(reading), 上限值, -上限值, 下限值, -下限值, 0};
  TiPlot* chart = 曲线显示();
  for (Integer i = 0; i < Integer(std::size(values)); ++i) chart->GetChannel(i)->AddXY(x, values[i]);
  曲线时间 += kChartStep;
  F样本.Add(static_cast<float>(测试时长), reading);
  Part<TTimer>(u"通讯定时器")->SetInterval(kRecordingPoll);
  测试时长 += kSampleSeconds;
  if (F样本.Full()) 样本已满();
}

void T主窗::样本已满() {
  按钮_结束测试Click(this);
  Application->MessageBox(u"The test has reached " + IntToStr(Integer(F样本.Capacity())) +
                              u" samples, the most one test can hold, and recording has stopped. Save the "
                              u"test or cancel it before recording another.",
                          u"software", MB_OK | MB_ICONWARNING);
}
