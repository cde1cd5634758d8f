#pragma once
// TModbusConnection: the serial link. It holds the line settings, opens and programs the device,
// owns the worker thread while active, keeps the clients and servers bound to it, hands out
// transaction IDs and owns the hidden window through which finished work returns to the main
// thread. Also the framing operations that run on the worker thread and the broadcast writes.

#include <functional>
#include <vector>

#include "modbus/ModbusFraming.h"
#include "modbus/ModbusTransaction.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/MessageLoop.h"
#include "platform/classes/Sync.h"
#include "platform/classes/Thread.h"
#include "platform/comm/Comm.h"

class TModbusClient;
class TModbusServer;
class TTransactionThread;

using TFrameDataEvent = TMethodEvent<void(TObject* Sender, const TFrameData& Data)>;
using TGetHookedPortHandleEvent = TMethodEvent<void(TObject* Sender, HANDLE& HookHandle)>;
using TInspectCapturedFrameEvent =
    TMethodEvent<void(TObject* Sender, Byte ServerAddress, Byte CommandCode, const TFrameData& CommandData)>;
using TPreprocessIncomingFrameEvent =
    TMethodEvent<void(TObject* Sender, void* Buffer, Integer Capacity, Integer& DataSize)>;

// Posted by the worker thread to the connection's window.
constexpr UINT WM_MODBUS_TRANSACTION = WM_USER + 1;
constexpr UINT WM_MODBUS_FRAME = WM_USER + 2;
constexpr UINT WM_MODBUS_CAPTURED = WM_USER + 3;

class TModbusConnection : public TComponent {
  PUBLISHED_CLASS(TModbusConnection)

  explicit TModbusConnection(TComponent* AOwner);
  ~TModbusConnection() override;

  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TBaudRate BaudRate() const { return FBaudRate; }
  void SetBaudRate(TBaudRate Value);
  TConnectionMode ConnectionMode() const { return FConnectionMode; }
  void SetConnectionMode(TConnectionMode Value);
  Cardinal CustomBaudRate() const { return FCustomBaudRate; }
  void SetCustomBaudRate(Cardinal Value);
  TDataBits DataBits() const { return FDataBits; }
  void SetDataBits(TDataBits Value);
  bool DTREnabled() const { return FDTREnabled; }
  void SetDTREnabled(bool Value);
  bool EchoQueryBeforeReply() const;
  void SetEchoQueryBeforeReply(bool Value);
  TFlowControl FlowControl() const { return FFlowControl; }
  void SetFlowControl(TFlowControl Value);
  bool HookExistingPort() const { return FHookExistingPort; }
  void SetHookExistingPort(bool Value);
  Integer InputBufferSize() const { return FInputBufferSize; }
  void SetInputBufferSize(Integer Value);
  TMaxRetries MaxRetries() const;
  void SetMaxRetries(TMaxRetries Value);
  Integer OutputBufferSize() const { return FOutputBufferSize; }
  void SetOutputBufferSize(Integer Value);
  TParityScheme Parity() const { return FParity; }
  void SetParity(TParityScheme Value);
  const TSerialPort& Port() const { return FPort; }
  void SetPort(const TSerialPort& Value);
  Cardinal ReceiveTimeout() const;
  void SetReceiveTimeout(Cardinal Value);
  Cardinal RefetchDelay() const;
  void SetRefetchDelay(Cardinal Value);
  bool RTSEnabled() const { return FRTSEnabled; }
  void SetRTSEnabled(bool Value);
  Cardinal RTSHoldDelay() const;
  void SetRTSHoldDelay(Cardinal Value);
  Cardinal SendTimeout() const;
  void SetSendTimeout(Cardinal Value);
  Cardinal SilentInterval() const { return FSilentInterval; }
  void SetSilentInterval(Cardinal Value);
  TStopBits StopBits() const { return FStopBits; }
  void SetStopBits(TStopBits Value);
  TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority Value);
  TTransmissionMode TransmissionMode() const { return FTransmissionMode; }
  void SetTransmissionMode(TTransmissionMode Value);
  Cardinal TurnaroundDelay() const;
  void SetTurnaroundDelay(Cardinal Value);
  Cardinal RealSilentInterval() const;

  Integer ClientCount() const { return static_cast<Integer>(FClientList.Count()); }
  Integer ServerCount() const { return static_cast<Integer>(FServerList.Count()); }
  TModbusClient* Clients(Integer Index) const { return GetClient(Index); }
  TModbusServer* Servers(Integer Index) const { return GetServer(Index); }
  TModbusClient* GetClient(Integer Index) const;
  TModbusServer* GetServer(Integer Index) const;

  // The open device (INVALID_HANDLE_VALUE while closed) and the hidden window.
  HANDLE DeviceHandle() const { return FDeviceHandle; }
  HWND InternalWindow() const { return FInternalWindow; }

  void ChangeDTR(bool AValue);
  void ChangeRTS(bool AValue);
  Cardinal GetNextUniqueID();
  void RegisterClient(TModbusClient* Client);
  void RegisterServer(TModbusServer* Server);
  void UnregisterClient(TModbusClient* Client);
  void UnregisterServer(TModbusServer* Server);
  Integer CountPendingTransactions(TModbusClient* Client);
  void DiscardPendingTransactions(TModbusClient* Client);
  // CheckActive, then hands the transaction to the worker's queue; the caller keeps it on failure.
  void EnqueueTransaction(TModbusTransaction* Transaction, TModbusClient* AOriginator);
  // Builds a request for the originating client (none for a broadcast to address 0): header, the
  // body from Build, error check; enqueues it and returns its ID.
  Cardinal QueueTransaction(TModbusClient* AOriginator, void* UserData,
                            const std::function<void(TModbusBuffer&)>& Build, bool Custom = false,
                            bool Promiscuous = false);

  void CheckActive() const;
  void CheckInactive() const;
  // Clients and servers treat a connection being loaded or designed as not active.
  bool IsLoadingOrDesigning() const;

  // Broadcast writes (address 0, no originator, no completion event); they return the ID.
  Cardinal WriteSingleCoil(Word BitAddr, bool BitValue, void* UserData = nullptr);
  Cardinal WriteSingleRegister(Word RegAddr, Word RegValue, void* UserData = nullptr);
  Cardinal WriteMultipleCoils(Word StartBit, const TBitValues& BitValues, void* UserData = nullptr);
  Cardinal WriteMultipleRegisters(Word StartReg, const TRegValues& RegValues, void* UserData = nullptr);

  // Framing helpers used by the request builders and the server.
  void EmitHeader(TModbusClient* Client, TModbusBuffer* Buffer);
  void EmitHeader(TModbusServer* Server, TModbusBuffer* Buffer);
  void EmitErrorCheck(TModbusBuffer* Buffer);
  Integer GetPDUCapacity() const { return PDUCapacity(FTransmissionMode); }
  Integer GetInterimBufferSize() const { return InterimBufferSize(FTransmissionMode); }

  // Run on the main thread by the server loop: the addressed server (or every server for a
  // broadcast) answers into the transaction's reply buffer.
  void ProcessRemoteTransaction(TModbusTransaction* Transaction);

  // Worker-thread framing (ModbusConnectionIO.cpp).
  Integer EncodeFrame(TModbusBuffer* Buffer, Byte* Output, Integer OutputSize);
  bool DecodeFrame(const Byte* Input, TModbusBuffer* Buffer, Integer Count);
  void PurgePort(bool RxSide, bool TxSide);
  bool SendFrame(const Byte* Data, Integer Count, Cardinal Timeout);
  // Also reports through LastReceiveOverflowed whether the frame outgrew the buffer (its surplus
  // is drained and the frame must count as invalid).
  Integer ReceiveFrame(Byte* Buffer, Integer Capacity, Cardinal Timeout);
  bool LastReceiveOverflowed() const { return FReceiveOverflow; }
  bool WaitForRxChar(Cardinal Milliseconds);
  Integer ReadPort(Byte* Buffer, Integer Count);
  HANDLE BreakEvent() const { return FBreakEvent; }

  TNotifyEvent OnAfterClose;
  TNotifyEvent OnAfterFrameSendAsync;
  TNotifyEvent OnAfterOpen;
  TNotifyEvent OnBeforeClose;
  TNotifyEvent OnBeforeFrameSendAsync;
  TNotifyEvent OnBeforeOpen;
  TFrameDataEvent OnFrameReceive;
  TFrameDataEvent OnFrameSend;
  TGetHookedPortHandleEvent OnGetHookedPortHandle;
  TInspectCapturedFrameEvent OnInspectCapturedFrame;
  TNotifyEvent OnInvalidFrameDiscard;
  TPreprocessIncomingFrameEvent OnPreprocessIncomingFrame;

  virtual void DoAfterClose();
  virtual void DoAfterFrameSendAsync();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoBeforeFrameSendAsync();
  virtual void DoBeforeOpen();
  virtual void DoInspectCapturedFrame(Byte ServerAddress, Byte CommandCode, const TFrameData& CommandData);
  virtual void DoFrameReceive(const TFrameData& Data);
  virtual void DoFrameSend(const TFrameData& Data);
  virtual HANDLE DoGetHookedPortHandle();
  virtual void DoInvalidFrameDiscard();
  virtual void DoPreprocessIncomingFrame(void* Buffer, Integer Capacity, Integer& DataSize);

protected:
  void Loaded() override;

private:
  bool IsReading() const;
  bool IsPortStored() const;
  void OpenConnection();
  void CloseConnection();
  void UpdateDCB();
  void CalcRealSilentInterval();
  void LineSettingChanged();
  void InternalWindowProc(TMessage& Message);
  TModbusClient* FindOriginator(TModbusTransaction* Transaction);
  Integer ReceiveRTUFrame(Byte* Buffer, Integer Capacity, Cardinal Silence, Cardinal Timeout);
  Integer ReceiveASCIIFrame(Byte* Buffer, Integer Capacity, Cardinal Silence, Cardinal Timeout);
  bool DrainSurplus(Cardinal Silence);
  Integer ReadUntilSilence(Byte* Buffer, Integer Count, Cardinal Silence, Cardinal Within = 0);
  void WriteTiming(Cardinal& Field, Cardinal Value);

  bool FActive = false;
  TBaudRate FBaudRate = br19200;
  HANDLE FBreakEvent = nullptr;
  TList FClientList;
  TConnectionMode FConnectionMode = cmClient;
  Cardinal FCustomBaudRate = 19200;
  TDataBits FDataBits = db8;
  HANDLE FDeviceHandle = INVALID_HANDLE_VALUE;
  bool FDTREnabled = true;
  bool FEchoQueryBeforeReply = false;
  TFlowControl FFlowControl = fcNone;
  bool FHookExistingPort = false;
  Integer FInputBufferSize = 1024;
  HWND FInternalWindow = nullptr;
  mutable TMultiReadExclusiveWriteSynchronizer FLock;
  TMaxRetries FMaxRetries = 1;
  Cardinal FNextUniqueID = 0;
  Integer FOutputBufferSize = 1024;
  HANDLE FOverlappedEvent = nullptr;
  TParityScheme FParity = psEven;
  TSerialPort FPort = u"COM1";
  Cardinal FRealSilentInterval = 16;
  Cardinal FReceiveTimeout = 1000;
  Cardinal FRefetchDelay = 0;
  bool FRTSEnabled = true;
  Cardinal FRTSHoldDelay = 0;
  TList FServerList;
  Cardinal FSilentInterval = 4;
  TStopBits FStopBits = sb1;
  bool FStreamedActive = false;
  TTransactionThread* FThread = nullptr;
  TThreadPriority FThreadPriority = tpNormal;
  TTransmissionMode FTransmissionMode = tmRTU;
  Cardinal FSendTimeout = 1000;
  Cardinal FTurnaroundDelay = 100;
  bool FWaitInProgress = false;
  OVERLAPPED FOverlappedWait;
  HANDLE FOverlappedWaitEvent = nullptr;
  DWORD FOverlappedWaitEventMask = 0;
  bool FReceiveOverflow = false;
};
