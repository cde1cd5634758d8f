/*
 * Opens and closes the serial device, holds its settings and writes them to the driver. Open gets
 * the handle, applies the settings, starts the event thread if events are wanted and then reports
 * the state of the lines; Close undoes this in reverse. Setters store a value and call an Apply
 * method, which does nothing while the port is closed, loading, being designed or inside
 * BeginUpdate and EndUpdate. Failures pass through ReportPortError, which either calls OnException
 * and returns or throws EComPort, so callers must handle both a false result and an exception.
 */
#include "serialport/ComPort.h"

#include "platform/classes/MessageLoop.h"
#include "platform/classes/Properties.h"
#include "platform/system/OsError.h"
#include "serialport/ComThread.h"

namespace CPort {

namespace {

// Runs during static initialisation. Names are matched to values by position, so each list must
// follow the order of its enum.
const bool kEnumNames = [] {
  RegisterEnum<TBaudRate>({u"brCustom", u"br110", u"br300", u"br600", u"br1200", u"br2400", u"br4800", u"br9600",
                           u"br14400", u"br19200", u"br38400", u"br56000", u"br57600", u"br115200", u"br128000",
                           u"br256000"});
  RegisterEnum<TStopBits>({u"sbOneStopBit", u"sbOne5StopBits", u"sbTwoStopBits"});
  RegisterEnum<TDataBits>({u"dbFive", u"dbSix", u"dbSeven", u"dbEight"});
  RegisterEnum<TParityBits>({u"prNone", u"prOdd", u"prEven", u"prMark", u"prSpace"});
  RegisterEnum<TDTRFlowControl>({u"dtrDisable", u"dtrEnable", u"dtrHandshake"});
  RegisterEnum<TRTSFlowControl>({u"rtsDisable", u"rtsEnable", u"rtsHandshake", u"rtsToggle"});
  RegisterEnum<TComEvent>({u"evRxChar", u"evTxEmpty", u"evRxFlag", u"evRing", u"evBreak", u"evCTS", u"evDSR",
                           u"evError", u"evRLSD", u"evRx80Full"});
  RegisterEnum<TSyncMethod>({u"smThreadSync", u"smWindowSync", u"smNone"});
  RegisterEnum<TStoredProp>({u"spBasic", u"spFlowControl", u"spBuffer", u"spTimeouts", u"spParity", u"spOthers"});
  return true;
}();

// The driver's rate for each TBaudRate after brCustom.
constexpr DWORD kBaudRates[] = {CBR_110,   CBR_300,   CBR_600,   CBR_1200,   CBR_2400,   CBR_4800,
                                CBR_9600,  CBR_14400, CBR_19200, CBR_38400,  CBR_56000,  CBR_57600,
                                CBR_115200, CBR_128000, CBR_256000};
// The DTR control field of the DCB flags, bits 4 and 5, indexed by TDTRFlowControl.
constexpr DWORD kDTRBits[] = {0, 0x10, 0x20};
// The RTS control field of the same flags, bits 12 and 13, indexed by TRTSFlowControl.
constexpr DWORD kRTSBits[] = {0, 0x1000, 0x2000, 0x3000};

}  // namespace

const TClassInfo& TCustomComPort::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomComPort, TComponent>(u"TCustomComPort").Build();
  return info;
}

const TClassInfo& TComPort::StaticClassInfo() {
  using C = TComPort;
  static const TClassInfo info =
      TClassBuilder<C, TCustomComPort>(u"TComPort")
          .Property(u"Connected", &C::Connected, &C::SetConnected).Default(false)
          .Property(u"BaudRate", &C::BaudRate, &C::SetBaudRate).Default(br9600)
          .Property(u"Port", &C::Port, &C::SetPort)
          .Property(u"Parity", &C::Parity, &C::SetParity)
          .Property(u"StopBits", &C::StopBits, &C::SetStopBits).Default(sbOneStopBit)
          .Property(u"DataBits", &C::DataBits, &C::SetDataBits).Default(dbEight)
          .Property(u"DiscardNull", &C::DiscardNull, &C::SetDiscardNull).Default(false)
          .Property(u"EventChar", &C::EventChar, &C::SetEventChar).Default(0)
          .Property(u"Events", &C::Events, &C::SetEvents).Default(AllComEvents)
          .Property(u"Buffer", &C::Buffer, &C::SetBuffer)
          .Property(u"FlowControl", &C::FlowControl, &C::SetFlowControl)
          .Property(u"Timeouts", &C::Timeouts, &C::SetTimeouts)
          .Property(u"StoredProps", &C::StoredProps, &C::SetStoredProps).Default(TStoredProps{spBasic})
          .Property(u"TriggersOnRxChar", &C::TriggersOnRxChar, &C::SetTriggersOnRxChar).Default(true)
          .Property(u"SyncMethod", &C::SyncMethod, &C::SetSyncMethod).Default(smThreadSync)
          .Property(u"CodePage", &C::CodePage, &C::SetCodePage).Default(0)
          .Property(u"OnAfterOpen", &C::OnAfterOpen)
          .Property(u"OnAfterClose", &C::OnAfterClose)
          .Property(u"OnBeforeOpen", &C::OnBeforeOpen)
          .Property(u"OnBeforeClose", &C::OnBeforeClose)
          .Property(u"OnRxChar", &C::OnRxChar)
          .Property(u"OnRxBuf", &C::OnRxBuf)
          .Property(u"OnTxEmpty", &C::OnTxEmpty)
          .Property(u"OnBreak", &C::OnBreak)
          .Property(u"OnRing", &C::OnRing)
          .Property(u"OnCTSChange", &C::OnCTSChange)
          .Property(u"OnDSRChange", &C::OnDSRChange)
          .Property(u"OnRLSDChange", &C::OnRLSDChange)
          .Property(u"OnRxFlag", &C::OnRxFlag)
          .Property(u"OnError", &C::OnError)
          .Property(u"OnRx80Full", &C::OnRx80Full)
          .Property(u"OnException", &C::OnException)
          .Build();
  return info;
}

TCustomComPort::TCustomComPort(TComponent* AOwner)
    : TComponent(AOwner),
      FBuffer(new TComBuffer),
      FParity(new TComParity),
      FTimeouts(new TComTimeouts),
      FFlowControl(new TComFlowControl) {
  // Each setting object is told which port it belongs to; the port owns all four and deletes them
  // in its destructor.
  FBuffer->SetComPort(this);
  FParity->SetComPort(this);
  FTimeouts->SetComPort(this);
  FFlowControl->SetComPort(this);
}

TCustomComPort::~TCustomComPort() {
  // Close can throw, and an exception leaving a destructor would end the program. It runs before
  // the deletes because handlers called by it may still read the setting objects.
  try {
    Close();
  } catch (...) {
  }
  delete FBuffer;
  delete FParity;
  delete FTimeouts;
  delete FFlowControl;
}

bool TCustomComPort::IsLoadingOrDesigning() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning);
}

// ---- opening and closing ---------------------------------------------------------------------

void TCustomComPort::Open() {
  if (FConnected || ComponentState().Contains(csDesigning)) return;
  DoBeforeOpen();
  // False comes back here only when an OnException handler took the failure; otherwise the
  // exception has already left Open.
  if (!OpenDeviceHandle()) return;
  // Set before the settings are applied, because the Apply methods skip a port that is not
  // connected and would report success without writing anything.
  FConnected = true;
  bool applied = false;
  try {
    applied = ApplyAllSettings();
  } catch (...) {
    CloseDeviceHandle();
    FConnected = false;
    throw;
  }
  // Same clean-up as for an exception, for the case where a handler took the failure and the Apply
  // method returned false.
  if (!applied) {
    CloseDeviceHandle();
    FConnected = false;
    return;
  }
  if (!FEvents.Empty()) {
    // The window must exist before the thread starts, since the thread's events are delivered to
    // it with smWindowSync.
    if (FSyncMethod == smWindowSync) FWindow = AllocateHWnd([this](TMessage& m) { WindowMethod(m); });
    FEventThread = new TComThread(this);
    FThreadCreated = true;
  } else {
    FThreadCreated = false;
  }
  NotifyLinks(&TComLink::OnConn, true);
  DoAfterOpen();
  // Handlers and links learn the present state of the three lines here; later calls come from
  // change events.
  CallCTSChange();
  CallDSRChange();
  CallRLSDChange();
}

void TCustomComPort::Close() {
  if (!FConnected || ComponentState().Contains(csDesigning)) return;
  // Lines are reported as off while the port still counts as connected, so that links do not go on
  // showing a signal from a closed port.
  NotifyLinks(&TComLink::OnCTSChange, false);
  NotifyLinks(&TComLink::OnDSRChange, false);
  NotifyLinks(&TComLink::OnRLSDChange, false);
  DoCTSChange(false);
  DoDSRChange(false);
  DoRLSDChange(false);
  DoBeforeClose();
  // A port whose device has gone may refuse the abort: it is closed all the same, then the
  // failure is reported.
  const bool aborted = PurgeComm(FHandle, PURGE_TXABORT | PURGE_RXABORT);
  // Read straight after PurgeComm, before the calls below can overwrite it.
  const DWORD abortError = GetLastError();
  // The event thread is dealt with while the device handle is still open.
  DestroyEventThread();
  CloseDeviceHandle();
  FConnected = false;
  NotifyLinks(&TComLink::OnConn, false);
  DoAfterClose();
  // Comes last, so that even when this throws the port is already closed and OnAfterClose has run.
  if (!aborted) ReportPortError(CError_PurgeFailed, abortError);
}

void TCustomComPort::DestroyEventThread() {
  if (!FThreadCreated) return;
  TComThread* thread = FEventThread;
  // The fields are cleared before the thread is deleted or abandoned, so a nested call returns at
  // the first check.
  FEventThread = nullptr;
  FThreadCreated = false;
  // Closing from inside one of the thread's own batches: waiting for the thread would wait for
  // this very call.
  if (thread->InsideDispatch())
    thread->Abandon();
  else
    delete thread;
  // Freed after the thread, which may still be sending messages to the window until then.
  if (FWindow) {
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
  }
}

bool TCustomComPort::OpenDeviceHandle() {
  // The prefix is the Win32 device form needed for ports above COM9: COM12 is opened as \\.\COM12.
  // A share mode of 0 asks for exclusive use, and the overlapped flag lets transfers run while an
  // event wait is pending.
  FHandle = CreateFileW((u"\\\\.\\" + FPort).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OVERLAPPED, nullptr);
  if (FHandle != INVALID_HANDLE_VALUE) return true;
  ReportPortError(CError_OpenFailed, GetLastError());
  return false;
}

void TCustomComPort::CloseDeviceHandle() {
  // The handle is forgotten only once it has really been closed; a call without a valid handle
  // does nothing.
  if (FHandle != INVALID_HANDLE_VALUE && CloseHandle(FHandle)) FHandle = INVALID_HANDLE_VALUE;
}

void TCustomComPort::SetConnected(bool Value) {
  // While loading, the value is just recorded, since the port name and other settings may not have
  // been read yet. FConnected can therefore be true without an open device, which is why the Apply
  // methods also test for loading.
  if (IsLoadingOrDesigning()) {
    FConnected = Value;
  } else if (Value != FConnected) {
    if (Value)
      Open();
    else
      Close();
  }
}

void TCustomComPort::Loaded() {
  TComponent::Loaded();
  if (!FConnected || ComponentState().Contains(csDesigning)) return;
  // Until now the flag was only a wish from the stored form; left true, it would make Open return
  // at once.
  FConnected = false;
  try {
    Open();
  } catch (...) {
    // A port that cannot be opened is reported here and does not break off the loading of its
    // owner.
    HandleLoopException(this);
  }
}

// ---- settings ----------------------------------------------------------------------------------

void TCustomComPort::BeginUpdate() { ++FUpdateCount; }

// Updates nest: after two BeginUpdate calls the first EndUpdate goes from 2 to 1 and writes
// nothing, the second reaches 0 and applies everything. A surplus call is ignored, so the count
// does not go below 0.
void TCustomComPort::EndUpdate() {
  if (FUpdateCount < 1) return;
  if (--FUpdateCount == 0) ApplyAllSettings();
}

// Stops at the first step that returns false, so a failure taken by a handler is reported once and
// the later steps are skipped.
bool TCustomComPort::ApplyAllSettings() { return ApplyBufferSizes() && ApplyDeviceState() && ApplyTimeoutSettings(); }

bool TCustomComPort::ApplyBufferSizes() {
  // A write that is held back counts as success; Open relies on this when it is called inside an
  // update.
  if (!FConnected || FUpdateCount > 0 || IsLoadingOrDesigning()) return true;
  if (SetupComm(FHandle, static_cast<DWORD>(FBuffer->InputSize()), static_cast<DWORD>(FBuffer->OutputSize())))
    return true;
  ReportPortError(CError_SetupComFailed, GetLastError());
  return false;
}

bool TCustomComPort::ApplyTimeoutSettings() {
  if (!FConnected || FUpdateCount > 0 || IsLoadingOrDesigning()) return true;
  COMMTIMEOUTS timeouts;
  // Stored values are signed: -1 becomes the largest DWORD, which in Win32, with both read totals
  // at 0, makes a read return at once with the bytes already received.
  timeouts.ReadIntervalTimeout = static_cast<DWORD>(FTimeouts->ReadInterval());
  timeouts.ReadTotalTimeoutMultiplier = static_cast<DWORD>(FTimeouts->ReadTotalMultiplier());
  timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(FTimeouts->ReadTotalConstant());
  timeouts.WriteTotalTimeoutMultiplier = static_cast<DWORD>(FTimeouts->WriteTotalMultiplier());
  timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(FTimeouts->WriteTotalConstant());
  if (SetCommTimeouts(FHandle, &timeouts)) return true;
  ReportPortError(CError_TimeoutsFailed, GetLastError());
  return false;
}

// Builds the whole device state from the stored settings without reading the driver's current one,
// so every field that matters must be set here.
bool TCustomComPort::ApplyDeviceState() {
  if (!FConnected || FUpdateCount > 0 || IsLoadingOrDesigning()) return true;
  DCB dcb;
  // A quarter of the input buffer serves as both limits: with 1024 bytes, the sender is stopped
  // when fewer than 256 are free and released when fewer than 256 are waiting. The result fits a
  // Word for sizes up to 262143.
  dcb.XonLim = static_cast<Word>(FBuffer->InputSize() / 4);
  dcb.XoffLim = dcb.XonLim;
  // Only the low byte of the wide character is used, here and for the other special characters:
  // U+0141 would become 0x41.
  dcb.EvtChar = static_cast<char>(FEventChar & 0xFF);
  dcb.XonChar = static_cast<char>(FFlowControl->XonChar() & 0xFF);
  dcb.XoffChar = static_cast<char>(FFlowControl->XoffChar() & 0xFF);
  DWORD flags = 0x1;  // binary transfer
  if (FDiscardNull) flags |= 0x800;
  if (FFlowControl->OutCTSFlow()) flags |= 0x4;
  if (FFlowControl->OutDSRFlow()) flags |= 0x8;
  // The two fields do not overlap: DTR handshake with RTS enabled gives 0x20 | 0x1000 = 0x1020.
  flags |= kDTRBits[FFlowControl->ControlDTR()] | kRTSBits[FFlowControl->ControlRTS()];
  if (FFlowControl->XonXoffOut()) flags |= 0x100;
  if (FFlowControl->XonXoffIn()) flags |= 0x200;
  if (FFlowControl->DSRSensitivity()) flags |= 0x40;
  if (FFlowControl->TxContinueOnXoff()) flags |= 0x80;
  // Replacing bad characters takes effect only together with parity checking; otherwise Replace is
  // ignored.
  if (FParity->Check()) {
    flags |= 0x2;
    if (FParity->Replace()) {
      flags |= 0x400;
      dcb.ErrorChar = static_cast<char>(FParity->ReplaceChar() & 0xFF);
    }
  }
  SetDcbFlags(dcb, flags);
  // Parity and stop bits are passed as ordinals, so the order of both enums must stay that of the
  // Win32 constants, where 1 means odd parity and 1.5 stop bits.
  dcb.Parity = static_cast<Byte>(FParity->Bits());
  dcb.StopBits = static_cast<Byte>(FStopBits);
  // The table starts at br110, hence the subtraction: br9600 gives index 6, CBR_9600. brCustom has
  // no entry and must be caught first.
  dcb.BaudRate = FBaudRate == brCustom ? static_cast<DWORD>(FCustomBaudRate) : kBaudRates[FBaudRate - br110];
  // dbFive has ordinal 0, so dbEight, ordinal 3, gives 8.
  dcb.ByteSize = static_cast<Byte>(5 + FDataBits);
  if (SetCommState(FHandle, &dcb)) return true;
  ReportPortError(CError_SetStateFailed, GetLastError());
  return false;
}

// Shared by the plain line settings. An equal value causes no device write; a new one is stored
// first, because ApplyDeviceState reads the fields and takes no argument.
template <class T>
void TCustomComPort::ChangeLineSetting(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  ApplyDeviceState();
}

void TCustomComPort::SetBaudRate(TBaudRate Value) { ChangeLineSetting(FBaudRate, Value); }
// The stored rate reaches the driver only while BaudRate is brCustom.
void TCustomComPort::SetCustomBaudRate(Integer Value) { ChangeLineSetting(FCustomBaudRate, Value); }
void TCustomComPort::SetDataBits(TDataBits Value) { ChangeLineSetting(FDataBits, Value); }
void TCustomComPort::SetStopBits(TStopBits Value) { ChangeLineSetting(FStopBits, Value); }
void TCustomComPort::SetDiscardNull(bool Value) { ChangeLineSetting(FDiscardNull, Value); }
void TCustomComPort::SetEventChar(Char Value) { ChangeLineSetting(FEventChar, Value); }

void TCustomComPort::SetParity(TComParity* Value) {
  // Copies the values into the port's own object, so the caller keeps ownership of Value.
  FParity->Assign(Value);
  ApplyDeviceState();
}

void TCustomComPort::SetFlowControl(TComFlowControl* Value) {
  FFlowControl->Assign(Value);
  ApplyDeviceState();
}

void TCustomComPort::SetTimeouts(TComTimeouts* Value) {
  FTimeouts->Assign(Value);
  ApplyTimeoutSettings();
}

void TCustomComPort::SetBuffer(TComBuffer* Value) {
  FBuffer->Assign(Value);
  ApplyBufferSizes();
}

void TCustomComPort::SetPort(const String& Value) {
  if (Value == FPort) return;
  FPort = Value;
  // The open handle belongs to the old device, so a connected port is closed and opened again
  // under the new name. If Close throws, Open is not reached and the port stays closed with the
  // new name stored.
  if (FConnected && !IsLoadingOrDesigning()) {
    Close();
    Open();
  }
}

// For settings that are used when the port opens. A refusal throws, or returns false when an
// OnException handler took it.
bool TCustomComPort::CanChangeWhileOpen() {
  if (!FConnected || IsLoadingOrDesigning()) return true;
  ReportPortError(CError_ConnChangeProp);
  return false;
}

void TCustomComPort::SetSyncMethod(TSyncMethod Value) {
  // Open decides from this value whether the hidden window is created, so it must not change until
  // the port is closed.
  if (Value != FSyncMethod && CanChangeWhileOpen()) FSyncMethod = Value;
}

void TCustomComPort::SetEventThreadPriority(TThreadPriority Value) {
  if (Value != FEventThreadPriority && CanChangeWhileOpen()) FEventThreadPriority = Value;
}

void TCustomComPort::SetTriggersOnRxChar(bool Value) {
  // A handler that takes the refusal lets the value through.
  if (FHasLink) ReportPortError(CError_HasLink);
  FTriggersOnRxChar = Value;
}

// ---- failures ----------------------------------------------------------------------------------

void TCustomComPort::ReportPortError(Integer Code, Int64 OsError) {
  // With a handler assigned nothing is thrown unless the handler itself throws, and the caller
  // carries on after the report.
  if (OnException) {
    const String winMessage = OsError > 0 ? OsErrorCause(static_cast<DWORD>(OsError)) : String();
    // Kinds count from 0 and codes from 1: code 14 becomes CE_ConnChangeProp, ordinal 13.
    OnException(this, static_cast<TComExceptions>(Code - 1), ComErrorText(Code), OsError, winMessage);
    return;
  }
  // An OsError of 0 or below means there is no system cause, so the plain text is thrown with
  // WinCode -1.
  if (OsError > 0) throw EComPort(Code, static_cast<Integer>(OsError));
  throw EComPort(Code);
}

// ---- events ------------------------------------------------------------------------------------

void TCustomComPort::DoAfterClose() { OnAfterClose(this); }
void TCustomComPort::DoAfterOpen() { OnAfterOpen(this); }
void TCustomComPort::DoBeforeClose() { OnBeforeClose(this); }
void TCustomComPort::DoBeforeOpen() { OnBeforeOpen(this); }
void TCustomComPort::DoRxChar(Integer Count) { OnRxChar(this, Count); }
// CallRxChar passes a buffer that lives only for that call, so a handler must copy the bytes it
// wants to keep.
void TCustomComPort::DoRxBuf(const void* Buffer, Integer Count) { OnRxBuf(this, Buffer, Count); }
void TCustomComPort::DoTxEmpty() { OnTxEmpty(this); }
void TCustomComPort::DoBreak() { OnBreak(this); }
void TCustomComPort::DoRing() { OnRing(this); }
void TCustomComPort::DoRxFlag() { OnRxFlag(this); }
void TCustomComPort::DoCTSChange(bool OnOff) { OnCTSChange(this, OnOff); }
void TCustomComPort::DoDSRChange(bool OnOff) { OnDSRChange(this, OnOff); }
// CallError calls this only with a set that is not empty.
void TCustomComPort::DoError(TComErrors Errors) { OnError(this, Errors); }
void TCustomComPort::DoRLSDChange(bool OnOff) { OnRLSDChange(this, OnOff); }
void TCustomComPort::DoRx80Full() { OnRx80Full(this); }

}  // namespace CPort
