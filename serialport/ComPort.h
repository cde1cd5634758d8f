#pragma once
// TCustomComPort / TComPort: one serial port of the machine, opened for overlapped I/O. It applies
// its line settings to the driver (and again whenever one changes while open), runs an event
// thread while open with a non-empty Events set (ComThread.h), reads and writes (ComPortIO.cpp),
// stores and loads its settings (ComStore.cpp) and offers a set-up dialog (CPortSetup.h).
//
// Every failure goes through ReportPortError with a library code (ComErrors.h): to OnException
// when a handler is assigned, else as an EComPort exception. When a handler takes a failure, the
// operation stops where going on would be unsafe: a port that failed to open or to take its
// settings stays closed, a transfer without a record does nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Messages.h"
#include "platform/classes/Thread.h"
#include "platform/comm/Comm.h"
#include "serialport/ComErrors.h"
#include "serialport/ComSettings.h"
#include "serialport/ComTypes.h"

class TCustomIniFile;
class TRegistry;

namespace CPort {

class TComLink;
class TComThread;
class TComSettingsReader;
class TComSettingsWriter;

using TRxCharEvent = TMethodEvent<void(TObject* Sender, Integer Count)>;
using TRxBufEvent = TMethodEvent<void(TObject* Sender, const void* Buffer, Integer Count)>;
using TComErrorEvent = TMethodEvent<void(TObject* Sender, TComErrors Errors)>;
using TComSignalEvent = TMethodEvent<void(TObject* Sender, bool OnOff)>;
using TComExceptionEvent = TMethodEvent<void(TObject* Sender, TComExceptions TComException,
                                             const String& ComportMessage, Int64 WinError, const String& WinMessage)>;

// What the event thread sends to the port's hidden window with smWindowSync: the event's mask
// bit in WParam.
constexpr UINT CM_COMPORTEVENT = WM_USER + 1;

// A transfer record, held by the caller through a pointer from CreateAsyncRecord until
// FreeAsyncRecord. It may serve several transfers in turn, never two at once.
enum TOperationKind { okWrite, okRead };
struct TAsync {
  OVERLAPPED Overlapped;  // its event is a manual-reset event owned by the record
  TOperationKind Kind = okWrite;
  // The bytes of the last write started with this record: what the write sends, so the caller's
  // buffer may go away while it is pending.
  std::vector<Byte> Data;
};
using PAsync = TAsync*;
// A record with its event created (set) and no data.
void CreateAsyncRecord(PAsync& AsyncPtr);
// Closes the event, frees the record and sets the pointer to nullptr.
void FreeAsyncRecord(PAsync& AsyncPtr);

class TCustomComPort : public TComponent {
  PUBLISHED_CLASS(TCustomComPort)

  explicit TCustomComPort(TComponent* AOwner);
  // Closes the port (a failure to close is not raised from here).
  ~TCustomComPort() override;

  // Open does nothing when open; Close nothing when closed.
  void Open();
  void Close();
  void BeginUpdate();
  // On leaving the last update: the buffer sizes, device state and time-outs are applied once.
  void EndUpdate();
  // The six basic settings in a modal dialog; OK applies the choices in one update.
  void ShowSetupDialog();
  void StoreSettings(TStoreType StoreType, const String& StoreTo);
  void LoadSettings(TStoreType StoreType, const String& LoadFrom);
  void RegisterLink(TComLink* AComLink);
  void UnRegisterLink(TComLink* AComLink);

  // ---- transfers (ComPortIO.cpp). Async forms return what was done at once (0 when pending);
  // the synchronous ones wait for the end. Reads take the time-outs as they are set.
  Integer Write(const void* Buffer, Integer Count);
  Integer WriteAsync(const void* Buffer, Integer Count, PAsync AsyncPtr);
  // One byte per UTF-16 unit, its low 8 bits; an empty string sends nothing and returns 0.
  Integer WriteStr(const String& Str);
  Integer WriteStrAsync(const String& Str, PAsync AsyncPtr);
  // The string converted to CodePage (0: the system's ANSI code page).
  Integer WriteUnicodeString(const String& Str);
  Integer Read(void* Buffer, Integer Count);
  Integer ReadAsync(void* Buffer, Integer Count, PAsync AsyncPtr);
  // Str gets exactly the bytes read, one character per byte.
  Integer ReadStr(String& Str, Integer Count);
  // Sizes Str to Count and reads into it; Str must stay as it is until the read is complete.
  Integer ReadStrAsync(AnsiString& Str, Integer Count, PAsync AsyncPtr);
  // Reads up to Count bytes and converts them from CodePage; returns the characters made.
  Integer ReadUnicodeString(String& Str, Integer Count);
  Integer WaitForAsync(PAsync AsyncPtr);
  bool IsAsyncCompleted(PAsync AsyncPtr);
  void AbortAllAsync();

  // ---- line control and status
  Integer InputCount();
  Integer OutputCount();
  TComSignals Signals();
  TComStateFlags StateFlags();
  // The driver's pending line errors (reading clears them); ceRxParity only with Parity.Check.
  TComErrors LastErrors();
  void SetDTR(bool OnOff);
  void SetRTS(bool OnOff);
  // True: as if Xon was received; false: as if Xoff was.
  void SetXonXoff(bool OnOff);
  void SetBreak(bool OnOff);
  void ClearBuffer(bool Input, bool Output);
  void TransmitChar(Char Ch);
  // Waits once, up to Timeout ms, for any of Events or for StopEvent (nullptr: none); Events
  // becomes what occurred (empty after the time-out or the stop event). Refused while the event
  // thread runs.
  void WaitForEvent(TComEvents& Events, HANDLE StopEvent, Integer Timeout);

  // ---- properties
  HANDLE Handle() const { return FHandle; }
  bool Connected() const { return FConnected; }
  void SetConnected(bool Value);
  TBaudRate BaudRate() const { return FBaudRate; }
  void SetBaudRate(TBaudRate Value);
  // Bits per second while BaudRate is brCustom.
  Integer CustomBaudRate() const { return FCustomBaudRate; }
  void SetCustomBaudRate(Integer Value);
  // A device path ("/dev/ttyUSB0") or a name under /dev ("ttyUSB0"). A new name reopens an open port.
  const String& Port() const { return FPort; }
  void SetPort(const String& Value);
  TStopBits StopBits() const { return FStopBits; }
  void SetStopBits(TStopBits Value);
  TDataBits DataBits() const { return FDataBits; }
  void SetDataBits(TDataBits Value);
  bool DiscardNull() const { return FDiscardNull; }
  void SetDiscardNull(bool Value);
  // Its arrival raises evRxFlag.
  Char EventChar() const { return FEventChar; }
  void SetEventChar(Char Value);
  // What the event thread waits for; no events, no thread.
  TComEvents Events() const { return FEvents; }
  void SetEvents(TComEvents Value) { FEvents = Value; }
  TComBuffer* Buffer() const { return FBuffer; }
  void SetBuffer(TComBuffer* Value);
  TComParity* Parity() const { return FParity; }
  void SetParity(TComParity* Value);
  TComTimeouts* Timeouts() const { return FTimeouts; }
  void SetTimeouts(TComTimeouts* Value);
  TComFlowControl* FlowControl() const { return FFlowControl; }
  void SetFlowControl(TComFlowControl* Value);
  // Where the event handlers run: on the GUI thread by Synchronize or through a hidden window,
  // or on the event thread itself. Refused (code 14) while open.
  TSyncMethod SyncMethod() const { return FSyncMethod; }
  void SetSyncMethod(TSyncMethod Value);
  TThreadPriority EventThreadPriority() const { return FEventThreadPriority; }
  void SetEventThreadPriority(TThreadPriority Value);
  // Received bytes fire OnRxChar with their count (true) or are read and handed to OnRxBuf
  // (false). Reads false while a link takes received buffers; changing it then is refused.
  bool TriggersOnRxChar() const { return FTriggersOnRxChar && !FHasLink; }
  void SetTriggersOnRxChar(bool Value);
  // Which groups StoreSettings and LoadSettings take.
  TStoredProps StoredProps() const { return FStoredProps; }
  void SetStoredProps(TStoredProps Value) { FStoredProps = Value; }
  // For WriteUnicodeString and ReadUnicodeString; 0 is the system's ANSI code page.
  Cardinal CodePage() const { return FCodePage; }
  void SetCodePage(Cardinal Value) { FCodePage = Value; }

  // The library's single failure path: OnException when assigned, else EComPort. OsError > 0 is
  // a system error code; 0 (or negative) means none.
  void ReportPortError(Integer Code, Int64 OsError = 0);

  // Apply a group of settings to the open port; each does nothing while the port is closed,
  // inside an update or while loading. False when a failure was reported to OnException.
  virtual bool ApplyDeviceState();
  virtual bool ApplyTimeoutSettings();
  virtual bool ApplyBufferSizes();
  virtual bool ApplyAllSettings();

  TNotifyEvent OnAfterOpen;
  TNotifyEvent OnAfterClose;
  TNotifyEvent OnBeforeOpen;
  TNotifyEvent OnBeforeClose;
  TRxCharEvent OnRxChar;
  TRxBufEvent OnRxBuf;
  TNotifyEvent OnTxEmpty;
  TNotifyEvent OnBreak;
  TNotifyEvent OnRing;
  TComSignalEvent OnCTSChange;
  TComSignalEvent OnDSRChange;
  TComSignalEvent OnRLSDChange;
  TNotifyEvent OnRxFlag;
  TComErrorEvent OnError;
  TNotifyEvent OnRx80Full;
  TComExceptionEvent OnException;

protected:
  void Loaded() override;

  // The settings store's groups (ComStore.cpp), for descendants that keep more.
  virtual void SaveToRegistryKey(TRegistry& Reg);
  virtual void SaveToIniFile(TCustomIniFile& IniFile);
  virtual void ReadFromRegistryKey(TRegistry& Reg);
  virtual void ReadFromIniFile(TCustomIniFile& IniFile);
  // Opens "\\.\" + Port; false when the failure went to OnException.
  virtual bool OpenDeviceHandle();
  virtual void CloseDeviceHandle();

  virtual void DoAfterClose();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoBeforeOpen();
  virtual void DoRxChar(Integer Count);
  virtual void DoRxBuf(const void* Buffer, Integer Count);
  virtual void DoTxEmpty();
  virtual void DoBreak();
  virtual void DoRing();
  virtual void DoRxFlag();
  virtual void DoCTSChange(bool OnOff);
  virtual void DoDSRChange(bool OnOff);
  virtual void DoError(TComErrors Errors);
  virtual void DoRLSDChange(bool OnOff);
  virtual void DoRx80Full();

  bool IsLoadingOrDesigning() const;

  TComThread* FEventThread = nullptr;
  bool FThreadCreated = false;
  HANDLE FHandle = INVALID_HANDLE_VALUE;
  HWND FWindow = nullptr;  // only while open with smWindowSync and events
  Integer FUpdateCount = 0;
  // Each registration is numbered, so that a link registered at the address of one freed
  // during an event is told apart from it.
  struct TRegisteredLink {
    TComLink* Link;
    std::uint64_t Registration;
  };
  std::vector<TRegisteredLink> FLinks;
  std::uint64_t FLinkRegistrations = 0;
  bool FTriggersOnRxChar = true;
  TThreadPriority FEventThreadPriority = tpNormal;
  bool FHasLink = false;
  bool FConnected = false;
  TBaudRate FBaudRate = br9600;
  Integer FCustomBaudRate = 9600;
  String FPort = u"COM1";
  TStopBits FStopBits = sbOneStopBit;
  TDataBits FDataBits = dbEight;
  bool FDiscardNull = false;
  Char FEventChar = 0;
  TComEvents FEvents = AllComEvents;
  TComBuffer* FBuffer;
  TComParity* FParity;
  TComTimeouts* FTimeouts;
  TComFlowControl* FFlowControl;
  TSyncMethod FSyncMethod = smThreadSync;
  TStoredProps FStoredProps{spBasic};
  Cardinal FCodePage = 0;

private:
  friend class TComThread;

  // A received batch's handler for one event (the event thread and the hidden window call it).
  void HandleComEvent(TComEvent Event);
  void CallError();
  void CallRxChar();
  void CallTxEmpty();
  void CallBreak();
  void CallRing();
  void CallCTSChange();
  void CallDSRChange();
  void CallRxFlag();
  void CallRLSDChange();
  void CallRx80Full();
  void WindowMethod(TMessage& Message);
  // Stops the event thread and destroys the hidden window.
  void DestroyEventThread();
  // Stores a changed line setting and applies the device state.
  template <class T>
  void ChangeLineSetting(T& Field, T Value);
  // Any setting that is refused while open (code 14); true when the change may go ahead.
  bool CanChangeWhileOpen();
  void WriteSettings(TComSettingsWriter& Writer);
  void ReadSettings(TComSettingsReader& Reader);
  // Visits the links registered when the call began that are still registered when their turn
  // comes, in registration order.
  void ForEachLink(const std::function<void(TComLink&)>& Visit);
  std::vector<TRegisteredLink>::iterator FindLink(TComLink* AComLink);
  void UpdateHasLink();
  void NotifyLinks(TComSignalEvent TComLink::*Event, bool OnOff);
  void NotifyLinks(TNotifyEvent TComLink::*Event);
  // The synchronous form of a transfer: a record for the call, freed on every path.
  template <class Start>
  Integer RunToCompletion(Start StartTransfer);
  // Start a transfer with the record; false when a failure was reported.
  bool CheckTransfer(PAsync AsyncPtr, TOperationKind Kind);
  bool StartWrite(const void* Buffer, Integer Count, PAsync AsyncPtr, DWORD& Done);
  bool StartRead(void* Buffer, Integer Count, PAsync AsyncPtr, DWORD& Done);
  bool QueueStatus(COMSTAT& Stat, DWORD* Errors);
};

// The port with its properties published.
class TComPort : public TCustomComPort {
  PUBLISHED_CLASS(TComPort)
  explicit TComPort(TComponent* AOwner) : TCustomComPort(AOwner) {}
};

}  // namespace CPort
