/*
 * Runs the registration calls of six libraries, then stores four form texts, each under a form's
 * class name.
 */
#include "app/ForceGaugeClasses.h"

#include "ForceGaugeMain.dfm.h"
#include "NewTest.dfm.h"
#include "Statistics.dfm.h"
#include "Wait.dfm.h"
#include "charting/ChartingClasses.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "modbus/ModbusClasses.h"
#include "platform/controls/Forms.h"
#include "serialport/SerialPortClasses.h"
#include "shell/ShellClasses.h"
#include "widgets/WidgetClasses.h"

void RegisterForceGaugeClasses() {
  // The lambda is the initializer of a function-local static: concurrent first calls wait for it
  // to finish, and one that throws leaves it to run again on the next call.
  static const bool registered = [] {
    RegisterWidgetClasses();
    RegisterChartingClasses();
    RegisterSerialPortClasses();
    RegisterModbusClasses();
    RegisterShellClasses();
    RegisterExportDialogClasses();
    RegisterFormText(u"T主窗", kForceGaugeMainFormText);
    RegisterFormText(u"TFrm_New", kNewTestFormText);
    RegisterFormText(u"TFrm_TongJi", kStatisticsFormText);
    RegisterFormText(u"TFrm_WAIT", kWaitFormText);
    return true;
  }();
  (void)registered;
}
