// Online/offline, the poll and the decoding of the gauge's answer into the live display.

#include "app/GaugeRegisters.h"
#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "platform/classes/Application.h"
#include "platform/classes/MessageLoop.h"
#include "platform/classes/Timer.h"
#include "platform/system/FloatText.h"
#include "platform/system/OsError.h"
#include "serialport/CPortCtl.h"

namespace {
constexpr const char16_t* kKeyButtons[] = {u"按钮_设置", u"按钮_翻转", u"按钮_关机", u"按钮_单位",
                                           u"按钮_存储", u"按钮_查看", u"按钮_峰值", u"按钮_置零"};
constexpr const char16_t* kGaugeCaptions[] = {u"型号显示", u"单位显示0", u"单位显示1",
                                              u"上限显示", u"下限显示", u"比较值显示"};
constexpr Cardinal kDisplayPoll = 200;
// An answer whose range or unit the tables do not know is shown with every decimal the gauge has.
constexpr Byte kUnknownDecimals = 4;
// The LED while the gauge gives no sound answer: the last reading would pass for the current force.
constexpr const char16_t* kNoReading = u"----";
// Posted to the window by the report of a failed line: the worker that reports it waits for the
// report to end, so the connection can only be closed once it has.
constexpr UINT WM_LINE_FAILED = WM_APP + 1;

// Whatever kept the port shut (not there, held by another program, not the user's to use, not a
// serial port, no port picked), the operator's way on is the same.
String PortNotOpenedMessage(const String& Port, const String& Cause) {
  if (Port.empty())
    return u"No port is picked in the port list. Pick the gauge's serial port there, then click \"online\".";
  return u"The program could not go online on " + Port + u" (" + Cause +
         u"). Check that the gauge's cable is plugged in, that no other program uses the port and that you may "
         u"use it, then pick the gauge's port in the list and click \"online\" again.";
}
}  // namespace

void T主窗::显示联机状态(bool Online) {
  Part(u"按钮_联机")->SetEnabled(!Online);
  Part(u"按钮_脱机")->SetEnabled(Online);
  for (const char16_t* key : kKeyButtons) Part(key)->SetEnabled(Online);
}

void T主窗::按钮_联机Click(TObject*) {
  显示联机状态(true);
  auto* connection = Part<TModbusConnection>(u"Modbus串口");
  const String port = Part<CPort::TComComboBox>(u"ComComboBox1")->Text();
  try {
    connection->SetPort(port);
    connection->SetActive(true);
  } catch (Exception& e) {
    // The port did not open: the buttons go back to offline and the error is reported with the
    // port it met and what to do.
    显示联机状态(false);
    e.SetMessage(PortNotOpenedMessage(port, e.Message()));
    throw;
  } catch (...) {
    显示联机状态(false);
    throw;
  }
  F轮询等待中 = false;
  auto* timer = Part<TTimer>(u"通讯定时器");
  timer->SetInterval(kDisplayPoll);
  timer->SetEnabled(true);
}

void T主窗::按钮_脱机Click(TObject*) {
  显示联机状态(false);
  for (const char16_t* name : kGaugeCaptions) Part(name)->SetCaption(u"");
  // The timer stops first, so no tick reaches for the connection while it closes.
  Part<TTimer>(u"通讯定时器")->SetEnabled(false);
  Part<TModbusConnection>(u"Modbus串口")->SetActive(false);
  F轮询等待中 = false;
}

void T主窗::通讯定时器Timer(TObject*) {
  // A silent gauge keeps a read out for the library's whole time-out and retries; asking again
  // meanwhile would only queue requests whose answers arrive late and stale.
  if (F轮询等待中) return;
  Part<TModbusClient>(u"Modbus设备")->ReadHoldingRegisters(kGaugeFirstRegister, kGaugeRegisterCount);
  F轮询等待中 = true;
}

void T主窗::应用程序异常(TObject* Sender, Exception* E) {
  // Not Part: an error met while the window is taken apart must still be shown, not replaced.
  auto* connection = dynamic_cast<TModbusConnection*>(FindComponent(u"Modbus串口"));
  if (connection == nullptr || Sender != connection || !connection->Active()) {
    Application->ShowException(E);
    return;
  }
  // The worker drops the transaction it failed on, so the poll's read never completes; the gauge's
  // last reading must not pass for the current force. Later failures of the same line are the same
  // failure and get no message of their own.
  if (!F线路故障.empty()) return;
  const auto* os = dynamic_cast<EOSError*>(E);
  F线路故障 = os ? SysErrorMessage(os->ErrorCode) : E->Message();
  if (F线路故障.empty()) F线路故障 = u"no reason given";
  Part(u"实时读数显示")->SetCaption(kNoReading);
  Part<TTimer>(u"通讯定时器")->SetEnabled(false);
  PostMessage(Handle(), WM_LINE_FAILED, 0, 0);
}

void T主窗::WndProc(TMessage& Message) {
  if (Message.Msg == WM_LINE_FAILED)
    线路已中断();
  else
    TForm::WndProc(Message);
}

void T主窗::线路已中断() {
  if (F线路故障.empty()) return;
  // A test cannot be prepared offline. The dialog's loop ends first and the failure is told after
  // it, so the message is the only box on the screen.
  if (Frm_New->FormState().Contains(fsModal) && !F新建测试已关闭) {
    Frm_New->Close();
    F新建测试已关闭 = true;
    PostMessage(Handle(), WM_LINE_FAILED, 0, 0);
    return;
  }
  const String port = Part<TModbusConnection>(u"Modbus串口")->Port();
  const String cause = F线路故障;
  按钮_脱机Click(this);
  F线路故障.clear();
  String message = u"The line to the gauge on " + port + u" failed (" + cause + u"), so the program went offline.";
  if (F新建测试已关闭) message += u" The new test was not prepared.";
  F新建测试已关闭 = false;
  String whatToDo = u" Check the gauge's cable and that the gauge is on, then click \"online\" again";
  // The outage must not pass unseen inside the recording: it is paused, as "pause test" pauses it.
  if (测试进行中) {
    按钮_暂停测试Click(this);
    message += u" The test being recorded is paused.";
    whatToDo += u", and \"continue test\" to record on or \"stop\" to end the test";
  }
  Application->MessageBox(message + whatToDo + u".", u"software", MB_OK | MB_ICONERROR);
}

void T主窗::Modbus设备HoldingRegistersRead(TObject*, const TTransactionInfo& Info, Word, Word,
                                          const TRegValues& RegValues) {
  F轮询等待中 = false;
  if (!F线路故障.empty()) return;
  if (Info.Reply != srNormalReply || RegValues.size() < kGaugeRegisterCount) {
    Part(u"实时读数显示")->SetCaption(kNoReading);
    return;
  }
  显示型号(RegValues[grRange]);
  显示单位(RegValues[grUnit]);
  小数位数 = 根据量程和单位计算小数位数(RegValues[grRange], RegValues[grUnit]).value_or(kUnknownDecimals);
  const double reading = GaugeFloat(RegValues[grReadingHigh], RegValues[grReadingLow]);
  显示读数(reading);
  显示上限(GaugeFloat(RegValues[grUpperHigh], RegValues[grUpperLow]));
  显示下限(GaugeFloat(RegValues[grLowerHigh], RegValues[grLowerLow]));
  显示比较值(GaugeFloat(RegValues[grCompareHigh], RegValues[grCompareLow]));
  const String unit = Part(u"单位显示0")->Caption();
  if (F测试单位.empty() || unit == F测试单位) {
    F单位标题 = unit;
    F上限标题 = Part(u"上限显示")->Caption();
    F下限标题 = Part(u"下限显示")->Caption();
  }
  if (测试进行中) 记录读数(reading);
}

void T主窗::显示型号(int Range) { Part(u"型号显示")->SetCaption(u"QZ-" + RangeName(Range).value_or(u"")); }

void T主窗::显示单位(int Unit) {
  const String name = UnitName(Unit).value_or(u"");
  Part(u"单位显示0")->SetCaption(name);
  Part(u"单位显示1")->SetCaption(name);
}

std::optional<Byte> T主窗::根据量程和单位计算小数位数(int Range, int Unit) const { return DecimalsFor(Range, Unit); }

void T主窗::设置数值标题(const String& Name, double Value) {
  Part(Name)->SetCaption(FormatFloat(DecimalsPicture(小数位数), Value));
}

void T主窗::显示读数(double Value) { 设置数值标题(u"实时读数显示", Value); }

void T主窗::显示上限(double Value) {
  设置数值标题(u"上限显示", Value);
  上限值 = Value;
}

void T主窗::显示下限(double Value) {
  设置数值标题(u"下限显示", Value);
  下限值 = Value;
}

void T主窗::显示比较值(double Value) { 设置数值标题(u"比较值显示", Value); }
