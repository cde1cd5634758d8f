/*
 * Holds the settings of a serial Modbus link, opens and closes it, and passes work between the
 * main thread and the worker thread. Requests are built here as complete frames and handed to the
 * thread's queue; finished transactions and frame notices come back as messages to a hidden
 * window, whose procedure owns what they carry and raises the events. Settings fall into three
 * groups: some may change only while the link is closed, the line settings are applied to an open
 * port at once, and the timing values are shared with the worker through FLock.
 */
#include "modbus/ModbusConnection.h"

#include <memory>

#include "modbus/ModbusClient.h"
#include "modbus/ModbusRequests.h"
#include "modbus/ModbusStartup.h"
#include "modbus/ModbusServer.h"
#include "modbus/ModbusStrings.h"
#include "modbus/ModbusThread.h"
#include "platform/classes/Properties.h"
#include "platform/system/OsError.h"

namespace {
void RegisterConnectionEnums() {
  RegisterEnum<TBaudRate>({u"br110", u"br300", u"br600", u"br1200", u"br2400", u"br4800", u"br9600", u"br14400",
                           u"br19200", u"br38400", u"br56000", u"br57600", u"br115200", u"br128000", u"br256000",
                           u"brCustom"});
  RegisterEnum<TConnectionMode>({u"cmClient", u"cmServer", u"cmMonitor"});
  RegisterEnum<TDataBits>({u"db7", u"db8"});
  RegisterEnum<TFlowControl>({u"fcNone", u"fcRtsToggle", u"fcRtsCts", u"fcDtrDsr"});
  RegisterEnum<TParityScheme>({u"psNone", u"psOdd", u"psEven"});
  RegisterEnum<TStopBits>({u"sb1", u"sb2"});
  RegisterEnum<TThreadPriority>({u"tpIdle", u"tpLowest", u"tpLower", u"tpNormal", u"tpHigher", u"tpHighest",
                                 u"tpTimeCritical"});
  RegisterEnum<TTransmissionMode>({u"tmRTU", u"tmASCII"});
}

// Creates an unnamed, initially unsignalled event and raises the system error instead of returning
// null, so callers can store the handle unchecked.
HANDLE CreateEventOrRaise(bool manualReset) {
  HANDLE event = CreateEvent(nullptr, manualReset, false, nullptr);
  if (!event) RaiseLastOSError();
  return event;
}
}  // namespace

const TClassInfo& TModbusConnection::StaticClassInfo() {
  using C = TModbusConnection;
  // The comma operator registers the enum names before the first enum property is declared, and
  // the static local makes both happen once. Port has no fixed default; IsPortStored decides
  // whether it is written.
  static const TClassInfo info = (RegisterConnectionEnums(), TClassBuilder<C, TComponent>(u"TModbusConnection"))
      .Property(u"Active", &C::Active, &C::SetActive).Default(false)
      .Property(u"BaudRate", &C::BaudRate, &C::SetBaudRate).Default(br19200)
      .Property(u"ConnectionMode", &C::ConnectionMode, &C::SetConnectionMode).Default(cmClient)
      .Property(u"CustomBaudRate", &C::CustomBaudRate, &C::SetCustomBaudRate).Default(19200)
      .Property(u"DataBits", &C::DataBits, &C::SetDataBits).Default(db8)
      .Property(u"DTREnabled", &C::DTREnabled, &C::SetDTREnabled).Default(true)
      .Property(u"EchoQueryBeforeReply", &C::EchoQueryBeforeReply, &C::SetEchoQueryBeforeReply).Default(false)
      .Property(u"FlowControl", &C::FlowControl, &C::SetFlowControl).Default(fcNone)
      .Property(u"HookExistingPort", &C::HookExistingPort, &C::SetHookExistingPort).Default(false)
      .Property(u"InputBufferSize", &C::InputBufferSize, &C::SetInputBufferSize).Default(1024)
      .Property(u"MaxRetries", &C::MaxRetries, &C::SetMaxRetries).Default(1)
      .Property(u"OutputBufferSize", &C::OutputBufferSize, &C::SetOutputBufferSize).Default(1024)
      .Property(u"Parity", &C::Parity, &C::SetParity).Default(psEven)
      .Property(u"Port", &C::Port, &C::SetPort).Stored(&C::IsPortStored)
      .Property(u"ReceiveTimeout", &C::ReceiveTimeout, &C::SetReceiveTimeout).Default(1000)
      .Property(u"RefetchDelay", &C::RefetchDelay, &C::SetRefetchDelay).Default(0)
      .Property(u"RTSEnabled", &C::RTSEnabled, &C::SetRTSEnabled).Default(true)
      .Property(u"RTSHoldDelay", &C::RTSHoldDelay, &C::SetRTSHoldDelay).Default(0)
      .Property(u"SendTimeout", &C::SendTimeout, &C::SetSendTimeout).Default(1000)
      .Property(u"SilentInterval", &C::SilentInterval, &C::SetSilentInterval).Default(4)
      .Property(u"StopBits", &C::StopBits, &C::SetStopBits).Default(sb1)
      .Property(u"ThreadPriority", &C::ThreadPriority, &C::SetThreadPriority).Default(tpNormal)
      .Property(u"TransmissionMode", &C::TransmissionMode, &C::SetTransmissionMode).Default(tmRTU)
      .Property(u"TurnaroundDelay", &C::TurnaroundDelay, &C::SetTurnaroundDelay).Default(100)
      .Property(u"OnAfterClose", &C::OnAfterClose)
      .Property(u"OnAfterFrameSendAsync", &C::OnAfterFrameSendAsync)
      .Property(u"OnAfterOpen", &C::OnAfterOpen)
      .Property(u"OnBeforeClose", &C::OnBeforeClose)
      .Property(u"OnBeforeFrameSendAsync", &C::OnBeforeFrameSendAsync)
      .Property(u"OnBeforeOpen", &C::OnBeforeOpen)
      .Property(u"OnFrameReceive", &C::OnFrameReceive)
      .Property(u"OnFrameSend", &C::OnFrameSend)
      .Property(u"OnGetHookedPortHandle", &C::OnGetHookedPortHandle)
      .Property(u"OnInspectCapturedFrame", &C::OnInspectCapturedFrame)
      .Property(u"OnInvalidFrameDiscard", &C::OnInvalidFrameDiscard)
      .Property(u"OnPreprocessIncomingFrame", &C::OnPreprocessIncomingFrame)
      .Build();
  return info;
}

TModbusConnection::TModbusConnection(TComponent* AOwner) : TComponent(AOwner) {
  LinkModbusStartup();
  FInternalWindow = AllocateHWnd([this](TMessage& Message) { InternalWindowProc(Message); });
  try {
    FBreakEvent = CreateEventOrRaise(false);
    // The two events for overlapped I/O are manual-reset, so they stay signalled until reset
    // explicitly; the break event resets itself when a wait is released by it.
    FOverlappedEvent = CreateEventOrRaise(true);
    FOverlappedWaitEvent = CreateEventOrRaise(true);
  } catch (...) {
    // The destructor doesn't run for an object whose constructor threw, so what was acquired so
    // far is released here. FOverlappedWaitEvent is created last: if the constructor fails, that
    // handle was never obtained.
    if (FBreakEvent) CloseHandle(FBreakEvent);
    if (FOverlappedEvent) CloseHandle(FOverlappedEvent);
    DeallocateHWnd(FInternalWindow);
    throw;
  }
}

TModbusConnection::~TModbusConnection() {
  Destroying();
  // The link is closed first, while the events and the window still exist.
  Close();
  CloseHandle(FOverlappedWaitEvent);
  CloseHandle(FOverlappedEvent);
  CloseHandle(FBreakEvent);
  DeallocateHWnd(FInternalWindow);
}

bool TModbusConnection::IsLoadingOrDesigning() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning);
}

bool TModbusConnection::IsReading() const {
  return ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
}

// Makes COM1 act as the default: only another port name is stored.
bool TModbusConnection::IsPortStored() const { return FPort != u"COM1"; }

void TModbusConnection::CheckActive() const {
  // At design time FActive is just a stored flag with no open port behind it, so it doesn't count
  // as active here. CheckInactive makes the same exception the other way round and lets settings
  // change.
  if (!FActive || IsLoadingOrDesigning()) RaiseModbusError(SConnectionMustBeActive);
}

void TModbusConnection::CheckInactive() const {
  if (FActive && !IsLoadingOrDesigning()) RaiseModbusError(SConnectionMustNotBeActive);
}

// ---- Active and the life cycle ---------------------------------------------------------------

void TModbusConnection::SetActive(bool Value) {
  // While properties are being streamed in, the others may not have arrived yet, so the value is
  // only remembered; Loaded applies it.
  if (IsReading()) {
    FStreamedActive = Value;
    return;
  }
  if (Value == FActive) return;
  // In the designer the flag changes without opening a port or raising events.
  if (ComponentState().Contains(csDesigning)) {
    FActive = Value;
    return;
  }
  if (Value) {
    // FActive changes last, so the handlers called here still see the old state, and a failed open
    // leaves it false.
    DoBeforeOpen();
    OpenConnection();
    DoAfterOpen();
    FActive = true;
  } else {
    DoBeforeClose();
    CloseConnection();
    DoAfterClose();
    FActive = false;
  }
}

void TModbusConnection::Loaded() {
  // Must come first: as long as csLoading is set, SetActive would just store the value again.
  TComponent::Loaded();
  try {
    SetActive(FStreamedActive);
  } catch (...) {
    // A port that can't be opened is reported here instead of letting the exception break off the
    // loading.
    HandleLoopException(this);
  }
}

// ---- Property groups -------------------------------------------------------------------------

#define FG_INACTIVE_SETTER(Name, Type, Field) \
  void TModbusConnection::Set##Name(Type Value) { \
    if (Value == Field) return;                   \
    CheckInactive();                              \
    Field = Value;                                \
  }
// These settings are fixed while the link is open: a different value then raises, while assigning
// the current one is accepted silently because the comparison comes before the check.
FG_INACTIVE_SETTER(ConnectionMode, TConnectionMode, FConnectionMode)
FG_INACTIVE_SETTER(DTREnabled, bool, FDTREnabled)
FG_INACTIVE_SETTER(FlowControl, TFlowControl, FFlowControl)
FG_INACTIVE_SETTER(HookExistingPort, bool, FHookExistingPort)
FG_INACTIVE_SETTER(InputBufferSize, Integer, FInputBufferSize)
FG_INACTIVE_SETTER(OutputBufferSize, Integer, FOutputBufferSize)
FG_INACTIVE_SETTER(Port, const TSerialPort&, FPort)
FG_INACTIVE_SETTER(RTSEnabled, bool, FRTSEnabled)
FG_INACTIVE_SETTER(TransmissionMode, TTransmissionMode, FTransmissionMode)
#undef FG_INACTIVE_SETTER

void TModbusConnection::LineSettingChanged() {
  // Puts a changed line setting into effect on an open port. The silent interval is recalculated
  // as well, since it depends on the baud rate and on the number of bits in a character. With the
  // link closed, or while loading or designing, the new field value is all that changes.
  if (!FActive || IsReading() || ComponentState().Contains(csDesigning)) return;
  UpdateDCB();
  CalcRealSilentInterval();
}

void TModbusConnection::SetBaudRate(TBaudRate Value) {
  if (Value == FBaudRate) return;
  FBaudRate = Value;
  LineSettingChanged();
}

void TModbusConnection::SetCustomBaudRate(Cardinal Value) {
  if (Value == FCustomBaudRate) return;
  FCustomBaudRate = Value;
  // A new custom rate also selects brCustom, replacing the rate chosen through BaudRate.
  FBaudRate = brCustom;
  LineSettingChanged();
}

void TModbusConnection::SetDataBits(TDataBits Value) {
  if (Value == FDataBits) return;
  FDataBits = Value;
  LineSettingChanged();
}

void TModbusConnection::SetParity(TParityScheme Value) {
  if (Value == FParity) return;
  FParity = Value;
  LineSettingChanged();
}

void TModbusConnection::SetStopBits(TStopBits Value) {
  if (Value == FStopBits) return;
  FStopBits = Value;
  LineSettingChanged();
}

void TModbusConnection::SetSilentInterval(Cardinal Value) {
  if (Value == FSilentInterval) return;
  FSilentInterval = Value;
  // This value isn't part of the port's own settings, so the derived interval is recalculated
  // without UpdateDCB.
  if (FActive && !IsReading()) CalcRealSilentInterval();
}

void TModbusConnection::SetThreadPriority(TThreadPriority Value) {
  if (Value == FThreadPriority) return;
  FThreadPriority = Value;
  // Without a thread the value is just kept in the field.
  if (FThread) FThread->SetPriority(Value);
}

void TModbusConnection::CalcRealSilentInterval() {
  // The result is stored under the write lock because RealSilentInterval reads it under the read
  // lock. The leading :: calls the free function of the same name; without it the method would be
  // looked up instead.
  FLock.BeginWrite();
  FRealSilentInterval = ::CalcRealSilentInterval(FTransmissionMode, FBaudRate, FCustomBaudRate, FDataBits, FParity,
                                                 FStopBits, FSilentInterval);
  FLock.EndWrite();
}

// The values the worker thread reads go through the lock.
namespace {
template <class T>
T ReadLocked(TMultiReadExclusiveWriteSynchronizer& lock, const T& field) {
  // Copies the field while holding the lock and returns the copy, so the caller never works on a
  // value that is being changed.
  lock.BeginRead();
  T value = field;
  lock.EndRead();
  return value;
}
}  // namespace

void TModbusConnection::WriteTiming(Cardinal& Field, Cardinal Value) {
  // The setters built on this work at any time, even on an open link: a new value is seen by the
  // next locked read.
  FLock.BeginWrite();
  Field = Value;
  FLock.EndWrite();
}

bool TModbusConnection::EchoQueryBeforeReply() const { return ReadLocked(FLock, FEchoQueryBeforeReply); }
void TModbusConnection::SetEchoQueryBeforeReply(bool Value) {
  FLock.BeginWrite();
  FEchoQueryBeforeReply = Value;
  FLock.EndWrite();
}
TMaxRetries TModbusConnection::MaxRetries() const { return ReadLocked(FLock, FMaxRetries); }
void TModbusConnection::SetMaxRetries(TMaxRetries Value) {
  // 0 is the one value refused; 4294967295 is the largest a Cardinal can hold. The check comes
  // before the lock is taken, so raising leaves nothing locked.
  if (Value == 0) RaiseModbusErrorFmt(SValueOutOfRange, {1, 4294967295u});
  WriteTiming(FMaxRetries, Value);
}
Cardinal TModbusConnection::ReceiveTimeout() const { return ReadLocked(FLock, FReceiveTimeout); }
void TModbusConnection::SetReceiveTimeout(Cardinal Value) { WriteTiming(FReceiveTimeout, Value); }
Cardinal TModbusConnection::RefetchDelay() const { return ReadLocked(FLock, FRefetchDelay); }
void TModbusConnection::SetRefetchDelay(Cardinal Value) { WriteTiming(FRefetchDelay, Value); }
Cardinal TModbusConnection::RTSHoldDelay() const { return ReadLocked(FLock, FRTSHoldDelay); }
void TModbusConnection::SetRTSHoldDelay(Cardinal Value) { WriteTiming(FRTSHoldDelay, Value); }
Cardinal TModbusConnection::SendTimeout() const { return ReadLocked(FLock, FSendTimeout); }
void TModbusConnection::SetSendTimeout(Cardinal Value) { WriteTiming(FSendTimeout, Value); }
Cardinal TModbusConnection::TurnaroundDelay() const { return ReadLocked(FLock, FTurnaroundDelay); }
void TModbusConnection::SetTurnaroundDelay(Cardinal Value) { WriteTiming(FTurnaroundDelay, Value); }
Cardinal TModbusConnection::RealSilentInterval() const { return ReadLocked(FLock, FRealSilentInterval); }

// ---- Clients, servers, IDs and the queue -----------------------------------------------------

TModbusClient* TModbusConnection::GetClient(Integer Index) const {
  // The list holds untyped pointers; the cast back is right because RegisterClient adds nothing
  // but TModbusClient pointers. The const_cast lets a const method call Items.
  return static_cast<TModbusClient*>(const_cast<TList&>(FClientList).Items(Index));
}

TModbusServer* TModbusConnection::GetServer(Integer Index) const {
  return static_cast<TModbusServer*>(const_cast<TList&>(FServerList).Items(Index));
}

void TModbusConnection::RegisterClient(TModbusClient* Client) {
  // Null and repeated registrations are ignored, so a client is listed once and a single Remove is
  // enough to take it out.
  if (Client && FClientList.IndexOf(Client) < 0) FClientList.Add(Client);
}

void TModbusConnection::RegisterServer(TModbusServer* Server) {
  if (Server && FServerList.IndexOf(Server) < 0) FServerList.Add(Server);
}

void TModbusConnection::UnregisterClient(TModbusClient* Client) {
  if (Client) FClientList.Remove(Client);
}

void TModbusConnection::UnregisterServer(TModbusServer* Server) {
  if (Server) FServerList.Remove(Server);
}

// Returns the current number, then advances it. The count wraps to 0 after 4294967295, so IDs are
// unique up to that many requests.
Cardinal TModbusConnection::GetNextUniqueID() { return FNextUniqueID++; }

Integer TModbusConnection::CountPendingTransactions(TModbusClient* Client) {
  // A closed link has no queue, so the answer is 0 rather than an error.
  if (!FActive || IsLoadingOrDesigning() || !FThread) return 0;
  return FThread->CountPendingTransactions(Client);
}

void TModbusConnection::DiscardPendingTransactions(TModbusClient* Client) {
  if (!FActive || IsLoadingOrDesigning() || FConnectionMode != cmClient || !FThread) return;
  FThread->DiscardPendingTransactions(Client);
}

void TModbusConnection::EnqueueTransaction(TModbusTransaction* Transaction, TModbusClient* AOriginator) {
  // Raises before the transaction is touched, so on an inactive link it still belongs to the
  // caller. The originator has to be set before Enqueue, since the worker may take up the
  // transaction immediately afterwards.
  CheckActive();
  Transaction->Originator = AOriginator;
  FThread->Enqueue(Transaction);
}

// ---- Frames built on the main thread ---------------------------------------------------------

void TModbusConnection::EmitHeader(TModbusClient* Client, TModbusBuffer* Buffer) {
  // No client means address 0, the Modbus broadcast address.
  Buffer->PutByte(Client ? Client->ServerAddress() : 0);
}

void TModbusConnection::EmitHeader(TModbusServer* Server, TModbusBuffer* Buffer) { Buffer->PutByte(Server->Address()); }

void TModbusConnection::EmitErrorCheck(TModbusBuffer* Buffer) { ::EmitErrorCheck(*Buffer, FTransmissionMode); }

void TModbusConnection::ProcessRemoteTransaction(TModbusTransaction* Transaction) {
  Byte address = Transaction->Info.Address;
  // A copy: an event handler may register or unregister servers meanwhile.
  std::vector<TModbusServer*> servers;
  for (Integer i = 0; i < ServerCount(); ++i) servers.push_back(GetServer(i));
  for (TModbusServer* server : servers) {
    // A broadcast goes to every registered server. Any other address goes to the first server that
    // has it, and the search stops there; if none has it, nothing happens.
    if (address == 0) {
      server->ProcessTransaction(Transaction);
    } else if (server->Address() == address) {
      server->ProcessTransaction(Transaction);
      return;
    }
  }
}

Cardinal TModbusConnection::QueueTransaction(TModbusClient* AOriginator, void* UserData,
                                             const std::function<void(TModbusBuffer&)>& Build, bool Custom,
                                             bool Promiscuous) {
  // Owned here until the queue has accepted it: if Build or EnqueueTransaction raises, the
  // transaction is freed on the way out.
  auto transaction = std::make_unique<TModbusTransaction>(GetPDUCapacity());
  transaction->Custom = Custom;
  transaction->Promiscuous = Promiscuous;
  // Kept in a local variable because the transaction may no longer be touched once it is queued.
  Cardinal id = GetNextUniqueID();
  transaction->Info = TTransactionInfo{};
  transaction->Info.ID = id;
  transaction->Info.Address = AOriginator ? AOriginator->ServerAddress() : 0;
  transaction->Info.UserData = UserData;
  TModbusBuffer* query = transaction->QueryBuffer();
  // The frame is put together in its final order: address, then function code and data from Build,
  // then the error check, which must come last because it covers all bytes before it.
  EmitHeader(AOriginator, query);
  Build(*query);
  EmitErrorCheck(query);
  EnqueueTransaction(transaction.get(), AOriginator);
  // The queue has it now; letting go any earlier would leak it if queuing raised.
  transaction.release();
  return id;
}

Cardinal TModbusConnection::WriteSingleCoil(Word BitAddr, bool BitValue, void* UserData) {
  // The four write methods from here on are broadcasts: without an originator the frame goes to
  // address 0, and no client is told when it is done. Checking first avoids building a frame and
  // using up an ID on an inactive link.
  CheckActive();
  return QueueTransaction(nullptr, UserData, [&](TModbusBuffer& q) { PutWriteSingleCoil(q, BitAddr, BitValue); });
}

Cardinal TModbusConnection::WriteSingleRegister(Word RegAddr, Word RegValue, void* UserData) {
  CheckActive();
  // Function 6 has the same shape as a start and count request, two words after the function code.
  // Register 10 with value 300 gives 06 00 0A 01 2C.
  return QueueTransaction(nullptr, UserData, [&](TModbusBuffer& q) { PutStartCount(q, 6, RegAddr, RegValue); });
}

Cardinal TModbusConnection::WriteMultipleCoils(Word StartBit, const TBitValues& BitValues, void* UserData) {
  CheckActive();
  // Start and number of coils are checked together before a transaction is created or an ID is
  // taken.
  CheckRange(StartBit, static_cast<Integer>(BitValues.size()), WriteBitsRule);
  return QueueTransaction(nullptr, UserData, [&](TModbusBuffer& q) { PutWriteMultipleCoils(q, StartBit, BitValues); });
}

Cardinal TModbusConnection::WriteMultipleRegisters(Word StartReg, const TRegValues& RegValues, void* UserData) {
  CheckActive();
  CheckRange(StartReg, static_cast<Integer>(RegValues.size()), WriteRegsRule);
  return QueueTransaction(nullptr, UserData,
                          [&](TModbusBuffer& q) { PutWriteMultipleRegisters(q, StartReg, RegValues); });
}

// ---- The hidden window -----------------------------------------------------------------------

TModbusClient* TModbusConnection::FindOriginator(TModbusTransaction* Transaction) {
  TModbusClient* client = Transaction->Originator;
  // The client may have been unregistered or destroyed while the transaction was under way, so the
  // pointer is looked up in the list before it is dereferenced. The address must match too: a
  // client whose ServerAddress has changed since then doesn't get the old result.
  if (client && FClientList.IndexOf(client) >= 0 && client->ServerAddress() == Transaction->Info.Address)
    return client;
  return nullptr;
}

void TModbusConnection::InternalWindowProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MODBUS_TRANSACTION: {
      // Each of the library's messages carries a heap object in LParam, and the receiver owns it.
      // Wrapping it at once frees it on every path, also when no event is raised.
      std::unique_ptr<TModbusTransaction> transaction(reinterpret_cast<TModbusTransaction*>(Message.LParam));
      try {
        TModbusClient* client = FindOriginator(transaction.get());
        // A result that arrives after the link was closed, or while either component is being
        // destroyed, is dropped without an event.
        if (client && FActive && !ComponentState().Contains(csDestroying) &&
            !client->ComponentState().Contains(csDestroying))
          client->DoneTransaction(transaction.get());
      } catch (...) {
        // Exceptions from event handlers are dealt with here so that they don't pass through the
        // window procedure into the system's message dispatch. The object is freed before the
        // handler runs.
        transaction.reset();
        HandleLoopException(this);
      }
      break;
    }
    case WM_MODBUS_FRAME: {
      std::unique_ptr<TFrameData> data(reinterpret_cast<TFrameData*>(Message.LParam));
      try {
        // WParam tells the direction: nonzero for a frame that was sent, 0 for one that was
        // received.
        if (Message.WParam != 0)
          DoFrameSend(*data);
        else
          DoFrameReceive(*data);
      } catch (...) {
        data.reset();
        HandleLoopException(this);
      }
      break;
    }
    case WM_MODBUS_CAPTURED: {
      std::unique_ptr<TInspectCapturedFrameEventArgs> args(
          reinterpret_cast<TInspectCapturedFrameEventArgs*>(Message.LParam));
      try {
        DoInspectCapturedFrame(args->ServerAddress, args->CommandCode, args->CommandData);
      } catch (...) {
        args.reset();
        HandleLoopException(this);
      }
      break;
    }
    default:
      // The remaining messages get the system's default handling, and its result is passed back to
      // the sender.
      Message.Result = DefWindowProc(FInternalWindow, Message.Msg, Message.WParam, Message.LParam);
  }
}

// ---- Event dispatchers -----------------------------------------------------------------------

void TModbusConnection::DoAfterClose() { OnAfterClose(this); }
void TModbusConnection::DoAfterFrameSendAsync() { OnAfterFrameSendAsync(this); }
void TModbusConnection::DoAfterOpen() { OnAfterOpen(this); }
void TModbusConnection::DoBeforeClose() { OnBeforeClose(this); }
void TModbusConnection::DoBeforeFrameSendAsync() { OnBeforeFrameSendAsync(this); }
void TModbusConnection::DoBeforeOpen() { OnBeforeOpen(this); }
void TModbusConnection::DoInspectCapturedFrame(Byte ServerAddress, Byte CommandCode, const TFrameData& CommandData) {
  OnInspectCapturedFrame(this, ServerAddress, CommandCode, CommandData);
}
void TModbusConnection::DoFrameReceive(const TFrameData& Data) { OnFrameReceive(this, Data); }
void TModbusConnection::DoFrameSend(const TFrameData& Data) { OnFrameSend(this, Data); }
HANDLE TModbusConnection::DoGetHookedPortHandle() {
  // Stays invalid unless a handler supplies a handle, so the caller can tell that no port was
  // provided.
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (OnGetHookedPortHandle) OnGetHookedPortHandle(this, handle);
  return handle;
}
void TModbusConnection::DoInvalidFrameDiscard() { OnInvalidFrameDiscard(this); }
void TModbusConnection::DoPreprocessIncomingFrame(void* Buffer, Integer Capacity, Integer& DataSize) {
  // The handler works on the buffer in place and may change DataSize through the reference;
  // Capacity tells it how much room there is. Without a handler the frame passes unchanged.
  if (OnPreprocessIncomingFrame) OnPreprocessIncomingFrame(this, Buffer, Capacity, DataSize);
}
