// The recording of a test: the new-test dialog, start, pause/continue, stop, the sample step and
// saving the test.

#include <cmath>

#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "app/store/TestStorage.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Dialogs.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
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
  清除测试状态();
  复位测试曲线();
}

void T主窗::清除测试状态() {
  F测试已开始 = false;
  F测试单位.clear();
  更新历史按钮();
}

void T主窗::按钮_开始测试Click(TObject*) {
  复位测试曲线();
  测试进行中 = true;
  测试时长 = 0;
  曲线时间 = 0;
  F样本.Clear();
  F测试已开始 = true;
  F测试单位 = F单位标题;
  F单位变化已告知 = false;
  更新历史按钮();
  Part(u"按钮_暂停测试")->SetCaption(kPauseTest);
  设置测试按钮(false, true, true, false);
}

void T主窗::按钮_暂停测试Click(TObject*) {
  TControl* button = Part(u"按钮_暂停测试");
  const bool pausing = button->Caption() == kPauseTest;
  button->SetCaption(pausing ? kContinueTest : kPauseTest);
  测试进行中 = !pausing;
  // Saving is for a paused test only; stop stays usable while recording, as after start.
  Part(u"按钮_保存测试")->SetEnabled(pausing);
}

void T主窗::按钮_结束测试Click(TObject*) {
  Part(u"按钮_新建测试")->SetEnabled(true);
  设置测试按钮(false, false, false, true);
  测试进行中 = false;
  F测试已开始 = false;
  更新历史按钮();
}

void T主窗::记录读数(double Reading) {
  const String unit = Part(u"单位显示0")->Caption();
  // A test started before any answer takes the unit of its first one.
  if (F测试单位.empty()) F测试单位 = unit;
  if (unit != F测试单位) {
    // Samples in two units would make one curve and one set of figures of unlike numbers.
    if (F单位变化已告知) return;
    F单位变化已告知 = true;
    Application->MessageBox(u"The gauge now shows " + (unit.empty() ? String(u"an unknown unit") : unit) +
                                u", but this test records in " + F测试单位 +
                                u". Recording waits until the gauge shows " + F测试单位 +
                                u" again (press the unit key until it does).",
                            u"software", MB_OK | MB_ICONWARNING);
    return;
  }
  F单位变化已告知 = false;
  // A reading that is not a number cannot be drawn nor read back; it is shown, not recorded.
  if (std::isfinite(Reading)) 记录样本();
}

void T主窗::记录样本() {
  const String reading = Part(u"实时读数显示")->Caption();
  添加曲线点(曲线时间, StrToFloat(reading), 上限值, 下限值);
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

void T主窗::按钮_保存测试Click(TObject*) {
  保存到数据库();
  清除测试状态();
  Part(u"按钮_新建测试")->SetCaption(kNewTest);
  Application->MessageBox(u"save data OK!  ", u"software", MB_OK | MB_ICONINFORMATION);
}

void T主窗::保存到数据库() {
  const char16_t* const buttons[] = {u"按钮_开始测试", u"按钮_暂停测试", u"按钮_结束测试", u"按钮_保存测试"};
  bool wasEnabled[std::size(buttons)];
  for (std::size_t i = 0; i < std::size(buttons); ++i) wasEnabled[i] = Part(buttons[i])->Enabled();
  Part(u"按钮_新建测试")->SetEnabled(true);
  设置测试按钮(false, false, false, false);

  TRecordedTest test;
  test.SID = 当前SID;
  test.Name = Frm_New->名称();
  test.Batch = Frm_New->批次();
  test.Description = Frm_New->描述();
  test.UnitCaption = F单位标题;
  test.UpperLimitCaption = F上限标题;
  test.LowerLimitCaption = F下限标题;
  const TDateTime now = Now();
  test.DateTimeText = DateToStr(now) + u" " + TimeToStr(now);
  test.Times = F样本.Times();
  test.Readings = F样本.Readings();
  test.Count = 数据计数();
  // Nothing was written when the save fails: the test can be saved again once the cause is mended.
  auto restoreButtons = [&] {
    for (std::size_t i = 0; i < std::size(buttons); ++i) Part(buttons[i])->SetEnabled(wasEnabled[i]);
  };
  try {
    auto& connection = *Part<TADOConnection>(u"ADOConnection1");
    auto& tests = *Part<TADOTable>(u"测试表");
    auto& samples = *Part<TADOTable>(u"数据表2");
    // The file may have been mended since a save found it read-only.
    OpenAgainForWriting(connection, tests, samples);
    SaveRecordedTest(connection, tests, samples, test);
  } catch (Exception& e) {
    restoreButtons();
    e.SetMessage(u"The test was not saved: " + e.Message() +
                 u". Nothing of it was written; mend the cause and save it again.");
    throw;
  } catch (...) {
    restoreButtons();
    throw;
  }
}
