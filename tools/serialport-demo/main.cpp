// The serial-port library on a real display, for a look at its set-up dialog and for the
// end-to-end test, which drives it under Xvfb with xdotool and reads its controls from the dump
// (FG_CONTROL_DUMP=<file>).
//
//   serialport-demo DEVICE    opens DEVICE (a path or a name under /dev) with events off, shows
//                             the machine's port list, a "Setup..." button and the port's settings
//                             as one line (SettingsLabel: port, baud rate, data bits, stop bits, parity,
//                             flow control); closing the window ends the program

#include <cstdio>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/Exceptions.h"
#include "serialport/CPort.h"
#include "tools/common/CommandLine.h"

namespace {

String gDevice;

template <class T>
T* Place(TForm* form, const char16_t* name, Integer left, Integer top, Integer width, Integer height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, width, height);
  return control;
}

class TPortDemoForm : public TForm {
public:
  explicit TPortDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetName(u"PortDemoForm");
    SetCaption(u"Serial port demo");
    SetBounds(40, 40, 420, 150);
    FPort = new CPort::TComPort(this);
    FPort->SetName(u"ComPort1");
    FPort->SetEvents({});
    FPort->SetPort(gDevice);
    FPort->Open();

    auto* ports = Place<CPort::TComComboBox>(this, u"PortList", 12, 12, 240, 21);
    ports->SetComProperty(CPort::cpPort);
    ports->SetComPort(FPort);
    auto* setup = Place<TButton>(this, u"SetupButton", 270, 10, 120, 25);
    setup->SetCaption(u"&Setup...");
    setup->OnClick = [this](TObject*) {
      FPort->ShowSetupDialog();
      ShowSettings();
    };
    FSettings = Place<TLabel>(this, u"SettingsLabel", 12, 60, 390, 17);
    ShowSettings();
  }

private:
  void ShowSettings() {
    using namespace CPort;
    FSettings->SetCaption(FPort->Port() + u" " + BaudRateToStr(FPort->BaudRate()) + u" " +
                          DataBitsToStr(FPort->DataBits()) + u" " + StopBitsToStr(FPort->StopBits()) + u" " +
                          ParityToStr(FPort->Parity()->Bits()) + u" " +
                          FlowControlToStr(FPort->FlowControl()->FlowControl()));
  }

  CPort::TComPort* FPort;
  TLabel* FSettings;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) FailCommand("serialport-demo", "usage: serialport-demo DEVICE");
  gDevice = UTF8ToString(argv[1]);
  try {
    TApplication application(nullptr);
    Application->Initialize();
    TPortDemoForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
  } catch (const Exception& e) {
    std::fprintf(stderr, "serialport-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
