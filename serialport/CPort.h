#pragma once
// The serial-port library: the port component with its settings, events, links and transfers,
// the port lists and the set-up dialog.

#include "serialport/CPortCtl.h"
#include "serialport/CPortSetup.h"
#include "serialport/ComErrors.h"
#include "serialport/ComPort.h"
#include "serialport/ComSettings.h"
#include "serialport/ComThread.h"
#include "serialport/ComTypes.h"
