// The gauge's front-panel keys pressed from the program, and the chart's print preview.

#include "app/GaugeRegisters.h"
#include "app/MainWindow.h"
#include "charting/plot/iPlot.h"

void T主窗::按钮_设置Click(TObject* Sender) {
  // The key's code is the button's tag; the gauge's reaction shows in the next polls.
  const auto* key = dynamic_cast<TComponent*>(Sender);
  if (key == nullptr) return;
  Part<TModbusClient>(u"Modbus设备")->WriteSingleRegister(kGaugeKeyRegister, Word(key->Tag()));
}

void T主窗::按钮_打印Click(TObject*) { 曲线显示()->PreviewChart(); }
