#pragma once
// Puts the serial-port library's components (the port, its combo box) and its set-up form, with the
// platform's classes, in the class registry; later calls do nothing (see RegisterPlatformClasses).
void RegisterSerialPortClasses();
