/*
 * Makes the port component, its combo box and the set-up form's text known by name, after the
 * platform classes.
 */
#include "serialport/SerialPortClasses.h"

#include "CPortSetup.dfm.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PlatformClasses.h"
#include "serialport/CPortCtl.h"
#include "serialport/ComPort.h"

using namespace CPort;

void RegisterSerialPortClasses() {
  // A local static is initialised once, so later calls register nothing again.
  static const bool registered = [] {
    RegisterPlatformClasses();
    RegisterClasses<TComPort, TComComboBox>();
    RegisterFormText(u"TComSetupFrm", kCPortSetupFormText);
    return true;
  }();
  (void)registered;
}
