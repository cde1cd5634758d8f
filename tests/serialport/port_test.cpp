// Opening and closing a port, applying its settings to the driver, and its failures.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "tests/serialport/PortFixture.h"

namespace {

// Asks the driver through the port's handle instead of the port's own properties, so a test sees
// what really arrived there. The port must be open.
DCB StateOf(TComPort& port) {
  DCB dcb;
  EXPECT_TRUE(GetCommState(port.Handle(), &dcb));
  return dcb;
}

TEST_F(PortTest, AMissingDeviceFailsToOpenWithTheSystemsFileNotFoundCode) {
  port->SetPort(u"ttyNoSuchPort");
  try {
    port->Open();
    FAIL() << "opened a missing port";
  } catch (const EComPort& e) {
    EXPECT_EQ(e.Message(), u"Unable to open com port (Error: 2): No such file or directory (ENOENT)");
    // Code is the library's own number for the failure, WinCode the system's; the message carries
    // only the latter.
    EXPECT_EQ(e.Code(), 1);
    EXPECT_EQ(e.WinCode(), 2);
  }
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(port->Handle(), INVALID_HANDLE_VALUE);
}

// The message keeps the library's text and code and says what Linux met: a port in use is busy,
// not a matter of permissions, though both are access denied by their code.
TEST_F(PortTest, AFailedOpenSaysWhatLinuxMet) {
  // This second port keeps the pty's slave open through the whole loop, which is what makes the
  // second case busy.
  TComPort holder(nullptr);
  holder.SetPort(pty.SlaveName());
  holder.SetEvents({});
  holder.Open();
  struct TCase {
    String Port;
    const char16_t* Message;
  } cases[] = {
      {u"ttyNoSuchPort", u"Unable to open com port (Error: 2): No such file or directory (ENOENT)"},
      {pty.SlaveName(), u"Unable to open com port (Error: 5): Device or resource busy (EBUSY)"},
      {u"/dev/null", u"Unable to open com port (Error: 536870937): Inappropriate ioctl for device (ENOTTY)"},
  };
  // The same port object is used again after each failure, so a failed open must leave it fit for
  // another try. /dev/null exists and can be opened, but it is no terminal, so that case fails at
  // a later step than the other two.
  for (const TCase& c : cases) {
    port->SetPort(c.Port);
    EXPECT_EQ(MessageOf<EComPort>([&] { port->Open(); }), c.Message);
    EXPECT_FALSE(port->Connected());
  }
}

TEST_F(PortTest, AnExceptionHandlerTakesTheFailureInsteadOfARaise) {
  struct Report {
    TComExceptions kind;
    String text, winMessage;
    Int64 winError;
  };
  std::vector<Report> reports;
  port->OnException = [&](TObject* sender, TComExceptions kind, const String& text, Int64 winError,
                          const String& winMessage) {
    EXPECT_EQ(sender, port.get());
    // The record's fields are not in the order of the handler's parameters: winMessage comes
    // before winError.
    reports.push_back({kind, text, winMessage, winError});
  };
  bool opened = false;
  port->OnAfterOpen = [&](TObject*) { opened = true; };
  port->SetPort(u"/dev/ttyNoSuchPort");
  // With a handler set, Open returns normally even when it fails, so a caller has to look at
  // Connected to know the outcome.
  EXPECT_NO_THROW(port->Open());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, CE_OpenFailed);
  EXPECT_EQ(reports[0].text, u"Unable to open com port");
  EXPECT_EQ(reports[0].winError, 2);
  EXPECT_EQ(reports[0].winMessage, u"No such file or directory (ENOENT)");
  // Nothing went on with the handle that failed to open.
  EXPECT_FALSE(opened);
  EXPECT_FALSE(port->Connected());

  // A failure of the library's own checks carries no system error.
  port->WriteStr(u"x");
  // The write on the closed port adds one report to the one from Open. Its negative error number
  // marks the absence of a system error, since 0 would read as a system code.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].kind, CEPortNotOpen);
  EXPECT_EQ(reports[1].text, u"Port Not Open");
  EXPECT_LT(reports[1].winError, 0);
  EXPECT_EQ(reports[1].winMessage, u"");
}

TEST_F(PortTest, OpenAndCloseRunTheirNotificationsInOrder) {
  std::vector<std::string> log;
  // The inner function keeps its own copy of the pointer to the text, because the parameter is
  // gone by the time the port calls it; the log is shared by reference, so all handlers write into
  // one sequence.
  auto note = [&log](const char* what) { return [&log, what](TObject*) { log.push_back(what); }; };
  auto signal = [&log](const char* what) {
    return [&log, what](TObject*, bool on) { log.push_back(std::string(what) + (on ? "+" : "-")); };
  };
  port->OnBeforeOpen = note("before open");
  port->OnAfterOpen = note("after open");
  port->OnBeforeClose = note("before close");
  port->OnAfterClose = note("after close");
  port->OnCTSChange = signal("cts");
  port->OnDSRChange = signal("dsr");
  port->OnRLSDChange = signal("rlsd");
  TComLink link;
  // The link hears of the connection and of CTS only, so DSR and RLSD appear in the log once per
  // round, from the port's own handlers. For CTS the link is told before the port's handler.
  link.OnConn = signal("link conn");
  link.OnCTSChange = signal("link cts");
  port->RegisterLink(&link);
  // One opening and one closing give two rounds of signals: the first follows "after open", the
  // second precedes "before close". The link hears of the connection between the before and after
  // notifications, both ways.
  port->Open();
  EXPECT_TRUE(port->Connected());
  port->Open();  // already open: nothing
  port->Close();
  port->Close();  // already closed: nothing
  // A pseudo-terminal has no modem lines: every signal reads off.
  EXPECT_EQ(log, (std::vector<std::string>{"before open", "link conn+", "after open", "link cts-", "cts-", "dsr-",
                                           "rlsd-", "link cts-", "cts-", "dsr-", "rlsd-", "before close",
                                           "link conn-", "after close"}));
  // The link is a local variable while the port belongs to the fixture, so it must be taken off
  // the port before it goes out of scope.
  port->UnRegisterLink(&link);
}

TEST_F(PortTest, SettingsReachTheDriverWhenTheyChangeWhileOpen) {
  OpenQuiet();
  EXPECT_EQ(RateOf(pty), 9600u);
  port->SetBaudRate(br19200);
  EXPECT_EQ(RateOf(pty), 19200u);
  // The custom value is only stored while br19200 is in force; choosing brCustom puts it to use.
  port->SetCustomBaudRate(250000);
  port->SetBaudRate(brCustom);
  EXPECT_EQ(RateOf(pty), 250000u);
  // A pseudo-terminal keeps eight bits without parity whatever it is told; the driver's record
  // shows what was asked, the kernel the parity's kind.
  port->SetDataBits(dbSeven);
  EXPECT_EQ(StateOf(*port).ByteSize, 7);
  port->SetStopBits(sbTwoStopBits);
  EXPECT_TRUE(LineOf(pty).c_cflag & CSTOPB);
  port->Parity()->SetBits(prOdd);
  EXPECT_EQ(StateOf(*port).Parity, ODDPARITY);
  EXPECT_TRUE(LineOf(pty).c_cflag & PARODD);
  port->FlowControl()->SetFlowControl(fcSoftware);
  EXPECT_TRUE(LineOf(pty).c_iflag & IXON);
  port->Timeouts()->SetReadTotalConstant(250);
  COMMTIMEOUTS timeouts;
  ASSERT_TRUE(GetCommTimeouts(port->Handle(), &timeouts));
  // Only the read constant was changed, yet the driver holds a full set: the interval and the
  // write constant come from the port's other time-out settings.
  EXPECT_EQ(timeouts.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 250u);
  EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, 1000u);
}

TEST_F(PortTest, TheDeviceControlBlockIsBuiltFromTheSettings) {
  // The sum is 0x10D, whose low byte 0x0D is the carriage return expected in EvtChar.
  port->SetEventChar(u'\r' + 0x100);  // only the low byte reaches the driver
  port->SetDiscardNull(true);
  port->Buffer()->SetInputSize(4096);
  port->FlowControl()->SetControlDTR(dtrEnable);
  port->FlowControl()->SetXonChar(u'A');
  port->FlowControl()->SetXoffChar(u'B');
  port->Parity()->SetReplace(true);  // without Check: no replacement
  port->Parity()->SetReplaceChar(u'?');
  OpenQuiet();
  DCB dcb = StateOf(*port);
  // Both limits are a quarter of the input size set above: 4096 / 4 = 1024.
  EXPECT_EQ(dcb.XonLim, 1024);
  EXPECT_EQ(dcb.XoffLim, 1024);
  EXPECT_EQ(dcb.EvtChar, '\r');
  EXPECT_EQ(dcb.XonChar, 'A');
  EXPECT_EQ(dcb.XoffChar, 'B');
  EXPECT_TRUE(dcb.fBinary);
  EXPECT_TRUE(dcb.fNull);
  EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_ENABLE);
  EXPECT_FALSE(dcb.fParity);
  EXPECT_FALSE(dcb.fErrorChar);
  // The '?' stays in the port's settings but is not passed on while parity checking is off.
  EXPECT_EQ(dcb.ErrorChar, 0);

  // Turning on Check is enough to rebuild the block on the open port; Replace and its character
  // were remembered from before.
  port->Parity()->SetCheck(true);
  dcb = StateOf(*port);
  EXPECT_TRUE(dcb.fParity);
  EXPECT_TRUE(dcb.fErrorChar);
  EXPECT_EQ(dcb.ErrorChar, '?');
  // With this flag set, the driver would stop all transfers after an error until ClearCommError is
  // called.
  EXPECT_FALSE(dcb.fAbortOnError);
}

TEST_F(PortTest, AnUpdateAppliesItsChangesOnceAtTheEnd) {
  OpenQuiet();
  // Updates nest, so two calls to EndUpdate are needed before anything is applied. Meanwhile a
  // rate, a parity and a time-out wait together.
  port->BeginUpdate();
  port->BeginUpdate();
  port->SetBaudRate(br38400);
  port->Parity()->SetBits(prOdd);
  port->Timeouts()->SetReadTotalConstant(40);
  port->EndUpdate();
  EXPECT_EQ(RateOf(pty), 9600u);  // still inside the outer update
  port->EndUpdate();
  EXPECT_EQ(RateOf(pty), 38400u);
  EXPECT_TRUE(LineOf(pty).c_cflag & PARODD);
  COMMTIMEOUTS timeouts;
  ASSERT_TRUE(GetCommTimeouts(port->Handle(), &timeouts));
  EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 40u);
  port->EndUpdate();  // unbalanced: nothing
  EXPECT_EQ(RateOf(pty), 38400u);
}

TEST_F(PortTest, SettingAValueItAlreadyHasLeavesTheDriverAlone) {
  OpenQuiet();
  // The driver is changed behind the port's back; an unchanged setting does not re-apply.
  DCB dcb = StateOf(*port);
  // 4800 serves as a marker: the port still believes in 9600, so if any of the calls below applied
  // the settings, the rate would jump back.
  dcb.BaudRate = 4800;
  ASSERT_TRUE(SetCommState(port->Handle(), &dcb));
  port->SetBaudRate(br9600);
  port->Parity()->SetBits(prNone);
  port->FlowControl()->SetXonChar(17);
  port->Buffer()->SetInputSize(1025);  // kept even: the same 1024
  EXPECT_EQ(RateOf(pty), 4800u);
  // One real change sends the whole block, so the rate returns to the port's 9600 along with the
  // new data bits.
  port->SetDataBits(dbSeven);
  EXPECT_EQ(RateOf(pty), 9600u);
}

TEST_F(PortTest, ANewPortNameReopensAnOpenPort) {
  OpenQuiet();
  PtyPair other;
  int opens = 0, closes = 0;
  // The handlers are set after OpenQuiet, so the counters see only the reopening: one close of the
  // old device and one open of the new.
  port->OnAfterOpen = [&](TObject*) { ++opens; };
  port->OnAfterClose = [&](TObject*) { ++closes; };
  // This rate reaches the first pty now; finding it on the second shows that the settings are
  // applied anew to the newly opened device.
  port->SetBaudRate(br57600);
  port->SetPort(other.SlaveName());
  EXPECT_TRUE(port->Connected());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(RateOf(other), 57600u);
  // The first pty is free again.
  HANDLE first = CreateFileW(pty.SlaveName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
  // The share mode of 0 asks for sole use, so this succeeds only if the port has closed its old
  // handle.
  EXPECT_NE(first, INVALID_HANDLE_VALUE);
  CloseHandle(first);
  port->SetPort(other.SlaveName());  // the same name: nothing
  EXPECT_EQ(opens, 1);
}

TEST_F(PortTest, SettingsTheDriverRefusesLeaveThePortClosed) {
  port->SetStopBits(sbOne5StopBits);  // 1.5 stop bits go with 5 data bits only
  // The device itself opens here and the failure comes afterwards, when the settings are applied.
  // The port must then close what it has already opened.
  EXPECT_EQ(ErrorCodeOf([&] { port->Open(); }), CError_SetStateFailed);
  EXPECT_FALSE(port->Connected());
  // The device was released: a handler that takes the failure sees the same, and the port opens
  // once the settings are right.
  std::vector<TComExceptions> kinds;
  port->OnException = [&](TObject*, TComExceptions kind, const String&, Int64, const String&) { kinds.push_back(kind); };
  // Failing at the settings again, and not with a busy device, shows that the first attempt gave
  // the device back.
  port->Open();
  EXPECT_EQ(kinds, std::vector<TComExceptions>{CE_SetStateFailed});
  EXPECT_FALSE(port->Connected());
  port->SetDataBits(dbFive);
  port->Open();
  EXPECT_TRUE(port->Connected());
  EXPECT_EQ(StateOf(*port).ByteSize, 5);
}

TEST_F(PortTest, ThreadSettingsCannotChangeWhileOpen) {
  port->SetSyncMethod(smWindowSync);
  port->SetEventThreadPriority(tpLower);
  port->Open();
  EXPECT_EQ(MessageOf<EComPort>([&] { port->SetSyncMethod(smNone); }), u"Cannot set property while connected");
  EXPECT_EQ(ErrorCodeOf([&] { port->SetEventThreadPriority(tpIdle); }), CError_ConnChangeProp);
  // A refused change leaves the old value in place, for the synchronization as well as for the
  // priority.
  EXPECT_EQ(port->SyncMethod(), smWindowSync);
  EXPECT_EQ(port->EventThreadPriority(), tpLower);
  EXPECT_NO_THROW(port->SetSyncMethod(smWindowSync));  // unchanged: no refusal
  port->Close();
  port->SetSyncMethod(smNone);
  EXPECT_EQ(port->SyncMethod(), smNone);
}

TEST_F(PortTest, APortStreamedFromAFormOpensWhenLoadedAndAFailureGoesToTheApplication) {
  TComponent holder(nullptr);
  // Connected is read before the port's name and rate, so opening has to wait until the whole
  // component is loaded. Done at once, it would use neither the name nor the 4800 baud.
  ReadComponentText(&holder, u"object Holder: TComponent\n  object ComPort1: TComPort\n    Connected = True\n"
                             u"    BaudRate = br4800\n    Port = '" + pty.SlaveName() +
                             u"'\n    Events = []\n    FlowControl.XonChar = 'A'\n    Parity.Bits = prMark\n"
                             u"    Timeouts.ReadTotalConstant = 20\n  end\nend\n");
  auto* loaded = dynamic_cast<TComPort*>(holder.FindComponent(u"ComPort1"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Connected());
  EXPECT_EQ(RateOf(pty), 4800u);
  EXPECT_EQ(loaded->FlowControl()->XonChar(), u'A');
  EXPECT_EQ(StateOf(*loaded).Parity, MARKPARITY);
  EXPECT_EQ(loaded->Timeouts()->ReadTotalConstant(), 20);
  delete loaded;  // closes

  std::vector<std::string> reported;
  // The handler is called while the exception is being handled, so a bare throw raises it again
  // and the catch gives access to its text. Without a current exception that throw would end the
  // program.
  SetLoopExceptionHandler([&](TObject*) {
    try {
      throw;
    } catch (const Exception& e) {
      reported.push_back(e.what());
    }
  });
  TComponent other(nullptr);
  ReadComponentText(&other, u"object Holder: TComponent\n  object ComPort2: TComPort\n    Connected = True\n"
                            u"    Port = 'ttyNoSuchPort'\n  end\nend\n");
  // The handler refers to the local vector, so it is removed before the assertions below can leave
  // the test.
  SetLoopExceptionHandler(nullptr);
  auto* failed = dynamic_cast<TComPort*>(other.FindComponent(u"ComPort2"));
  ASSERT_NE(failed, nullptr);
  // The failed opening does not undo the loading: the component exists under its owner, merely
  // closed.
  EXPECT_FALSE(failed->Connected());
  EXPECT_EQ(reported, std::vector<std::string>{"Unable to open com port (Error: 2): No such file or directory (ENOENT)"});
}

TEST_F(PortTest, FreeingAnOpenPortClosesIt) {
  port->Open();
  ASSERT_TRUE(port->Connected());
  // Destroys the port while it is open, with no call to Close; opening the device for sole use
  // then proves that its handle was released.
  port.reset();
  HANDLE again = CreateFileW(pty.SlaveName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  CloseHandle(again);
}

}  // namespace
