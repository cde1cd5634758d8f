// The connection's device side: opening and programming the port, and the framing operations the
// worker thread runs (send, receive by silence or by ASCII delimiters, the wait for characters).

#include <algorithm>
#include <memory>

#include "modbus/ModbusConnection.h"
#include "modbus/ModbusStrings.h"
#include "modbus/ModbusThread.h"
#include "platform/system/Clock.h"
#include "platform/system/OsError.h"

namespace {
// A busy line must not hold up a worker that was told to stop.
bool StopRequested() {
  TThread* thread = TThread::CurrentThread();
  return thread && thread->Terminated();
}

void CheckOS(bool ok) {
  if (!ok) RaiseLastOSError();
}

// A device call failed: the library's text, then what Linux met ("Could not open serial port:
// Device or resource busy (EBUSY)").
[[noreturn]] void RaiseDeviceError(const Char* message) {
  throw EModbusError(String(message) + u": " + OsErrorCause(GetLastError()));
}
}  // namespace

void TModbusConnection::OpenConnection() {
  if (FHookExistingPort) {
    FDeviceHandle = DoGetHookedPortHandle();
  } else {
    String name = u"\\\\.\\" + FPort;
    FDeviceHandle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
  }
  if (FDeviceHandle == INVALID_HANDLE_VALUE || FDeviceHandle == nullptr) {
    FDeviceHandle = INVALID_HANDLE_VALUE;
    // A hooked port that was not handed over met no system failure to tell of.
    if (FHookExistingPort) RaiseModbusError(SCouldNotOpenPort);
    RaiseDeviceError(SCouldNotOpenPort);
  }
  try {
    if (!SetupComm(FDeviceHandle, static_cast<DWORD>(FInputBufferSize), static_cast<DWORD>(FOutputBufferSize)))
      RaiseDeviceError(SFailedIOBuffers);
    // Reads return at once with what the driver holds; writes have no driver time-out.
    COMMTIMEOUTS timeouts;
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (!SetCommTimeouts(FDeviceHandle, &timeouts)) RaiseDeviceError(SFailedTimeouts);
    if (!SetCommMask(FDeviceHandle, EV_RXCHAR)) RaiseDeviceError(SFailedEventMask);
    UpdateDCB();
    CalcRealSilentInterval();
    // The stale line is discarded here, before the worker exists, and not by the worker: whatever
    // a peer sends once opening has returned must be kept and must complete the worker's first
    // wait for characters.
    PurgePort(true, true);
    FThread = new TTransactionThread(this);
  } catch (...) {
    CloseConnection();
    throw;
  }
}

void TModbusConnection::CloseConnection() {
  std::unique_ptr<TTransactionThread> thread(FThread);
  FThread = nullptr;
  thread.reset();
  if (FDeviceHandle == INVALID_HANDLE_VALUE) return;
  if (FWaitInProgress) {
    CancelIo(FDeviceHandle);
    FWaitInProgress = false;
  }
  // A hooked handle belongs to whoever supplied it: only forgotten here.
  if (!FHookExistingPort) CloseHandle(FDeviceHandle);
  FDeviceHandle = INVALID_HANDLE_VALUE;
}

void TModbusConnection::UpdateDCB() {
  if (FDeviceHandle == INVALID_HANDLE_VALUE) return;
  DCB dcb;
  dcb.BaudRate = FBaudRate == brCustom ? FCustomBaudRate : BaudRateValue(FBaudRate);
  dcb.ByteSize = FDataBits == db7 ? 7 : 8;
  dcb.Parity = FParity == psOdd ? ODDPARITY : FParity == psEven ? EVENPARITY : NOPARITY;
  dcb.StopBits = FStopBits == sb2 ? TWOSTOPBITS : ONESTOPBIT;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.fBinary = true;
  dcb.fParity = FParity != psNone;
  if (FFlowControl == fcRtsCts) {
    dcb.fOutxCtsFlow = true;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  } else if (FFlowControl == fcDtrDsr) {
    dcb.fOutxDsrFlow = true;
    dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  }
  if (FRTSEnabled && (FFlowControl == fcNone || FFlowControl == fcDtrDsr)) dcb.fRtsControl = RTS_CONTROL_ENABLE;
  if (FDTREnabled && FFlowControl != fcDtrDsr) dcb.fDtrControl = DTR_CONTROL_ENABLE;
  if (!SetCommState(FDeviceHandle, &dcb)) RaiseDeviceError(SFailedDCB);
}

void TModbusConnection::ChangeDTR(bool AValue) {
  CheckActive();
  if (FFlowControl == fcDtrDsr) RaiseModbusError(SFlowControlInvalid);
  EscapeCommFunction(FDeviceHandle, AValue ? SETDTR : CLRDTR);
}

void TModbusConnection::ChangeRTS(bool AValue) {
  CheckActive();
  if (FFlowControl != fcNone && FFlowControl != fcDtrDsr) RaiseModbusError(SFlowControlInvalid);
  EscapeCommFunction(FDeviceHandle, AValue ? SETRTS : CLRRTS);
}

// ---- Worker-thread framing -------------------------------------------------------------------

Integer TModbusConnection::EncodeFrame(TModbusBuffer* Buffer, Byte* Output, Integer OutputSize) {
  return ::EncodeFrame(*Buffer, FTransmissionMode, Output, OutputSize);
}

bool TModbusConnection::DecodeFrame(const Byte* Input, TModbusBuffer* Buffer, Integer Count) {
  return ::DecodeFrame(Input, Count, *Buffer, FTransmissionMode, FConnectionMode);
}

void TModbusConnection::PurgePort(bool RxSide, bool TxSide) {
  DWORD flags = (RxSide ? PURGE_RXABORT | PURGE_RXCLEAR : 0) | (TxSide ? PURGE_TXABORT | PURGE_TXCLEAR : 0);
  if (flags != 0) PurgeComm(FDeviceHandle, flags);
}

bool TModbusConnection::SendFrame(const Byte* Data, Integer Count, Cardinal Timeout) {
  OVERLAPPED overlapped;
  overlapped.hEvent = FOverlappedEvent;
  CheckOS(ResetEvent(FOverlappedEvent));
  DoBeforeFrameSendAsync();
  if (FFlowControl == fcRtsToggle) CheckOS(EscapeCommFunction(FDeviceHandle, SETRTS));
  DWORD written = 0;
  if (!WriteFile(FDeviceHandle, Data, static_cast<DWORD>(Count), &written, &overlapped)) {
    if (GetLastError() != ERROR_IO_PENDING) RaiseLastOSError();
    // The send time-out bounds the wait for the driver; an expired write is abandoned and the
    // attempt reports failure, which the retry rule treats like no answer.
    if (WaitForSingleObject(FOverlappedEvent, Timeout == 0 ? INFINITE : Timeout) == WAIT_TIMEOUT) {
      CancelIo(FDeviceHandle);
      FWaitInProgress = false;  // CancelIo ended the pending wait for characters too
      GetOverlappedResult(FDeviceHandle, &overlapped, &written, true);
      if (FFlowControl == fcRtsToggle) CheckOS(EscapeCommFunction(FDeviceHandle, CLRRTS));
      DoAfterFrameSendAsync();
      return false;
    }
    CheckOS(GetOverlappedResult(FDeviceHandle, &overlapped, &written, true));
  }
  bool success = written == static_cast<DWORD>(Count);
  CheckOS(FlushFileBuffers(FDeviceHandle));
  if (FFlowControl == fcRtsToggle) {
    Cardinal hold = RTSHoldDelay();
    if (hold != 0) Sleep(hold);
    CheckOS(EscapeCommFunction(FDeviceHandle, CLRRTS));
  }
  DoAfterFrameSendAsync();
  return success;
}

bool TModbusConnection::WaitForRxChar(Cardinal Milliseconds) {
  if (!FWaitInProgress) {
    FOverlappedWait = OVERLAPPED{};
    FOverlappedWait.hEvent = FOverlappedWaitEvent;
    CheckOS(ResetEvent(FOverlappedWaitEvent));
    FOverlappedWaitEventMask = 0;
    if (WaitCommEvent(FDeviceHandle, &FOverlappedWaitEventMask, &FOverlappedWait))
      return (FOverlappedWaitEventMask & EV_RXCHAR) != 0;
    if (GetLastError() != ERROR_IO_PENDING) RaiseLastOSError();
    FWaitInProgress = true;
  }
  HANDLE handles[2] = {FOverlappedWaitEvent, FBreakEvent};
  switch (WaitForMultipleObjects(2, handles, false, Milliseconds)) {
    case WAIT_OBJECT_0: {
      DWORD transferred = 0;
      if (GetOverlappedResult(FDeviceHandle, &FOverlappedWait, &transferred, false)) {
        FWaitInProgress = false;
        return (FOverlappedWaitEventMask & EV_RXCHAR) != 0;
      }
      if (GetLastError() == ERROR_IO_INCOMPLETE) return false;
      FWaitInProgress = false;
      RaiseLastOSError();
    }
    case WAIT_OBJECT_0 + 1:
    case WAIT_TIMEOUT:
      return false;
    default:
      RaiseLastOSError();
  }
}

Integer TModbusConnection::ReadPort(Byte* Buffer, Integer Count) {
  CheckOS(ResetEvent(FOverlappedEvent));
  OVERLAPPED overlapped;
  overlapped.hEvent = FOverlappedEvent;
  Integer total = 0;
  while (total < Count) {
    DWORD read = 0;
    if (!ReadFile(FDeviceHandle, Buffer + total, static_cast<DWORD>(Count - total), &read, &overlapped)) {
      if (GetLastError() != ERROR_IO_PENDING) RaiseLastOSError();
      CheckOS(GetOverlappedResult(FDeviceHandle, &overlapped, &read, true));
    }
    if (read == 0) break;
    total += static_cast<Integer>(read);
  }
  return total;
}

bool TModbusConnection::DrainSurplus(Cardinal Silence) {
  // The device, not a wait of the worker's own, decides that the line has gone quiet: it takes in
  // what has arrived before it does, where the worker's wait could run out on a busy machine while
  // the bytes sit unread.
  Byte scratch[256];
  bool drained = false;
  while (!StopRequested() && ReadUntilSilence(scratch, sizeof scratch, Silence, Silence) > 0) drained = true;
  return drained;
}

// One read that the device ends at the first gap of Silence after a byte, when Count bytes are in,
// or (unless Within is 0) Within milliseconds after it began: the device sees every byte as it
// comes and times the gap, so the worker sleeps through the frame instead of waking for each
// character. Without Within it is called once characters have been signalled, so the read starts
// with bytes in hand. A request to stop ends it early with what has come.
Integer TModbusConnection::ReadUntilSilence(Byte* Buffer, Integer Count, Cardinal Silence, Cardinal Within) {
  COMMTIMEOUTS timeouts;
  timeouts.ReadIntervalTimeout = std::max<Cardinal>(Silence, 1);
  timeouts.ReadTotalTimeoutConstant = Within;
  CheckOS(SetCommTimeouts(FDeviceHandle, &timeouts));
  CheckOS(ResetEvent(FOverlappedEvent));
  OVERLAPPED overlapped;
  overlapped.hEvent = FOverlappedEvent;
  DWORD read = 0;
  bool ok = ReadFile(FDeviceHandle, Buffer, static_cast<DWORD>(Count), &read, &overlapped);
  if (!ok && GetLastError() == ERROR_IO_PENDING) {
    HANDLE handles[2] = {FOverlappedEvent, FBreakEvent};
    if (WaitForMultipleObjects(2, handles, false, INFINITE) != WAIT_OBJECT_0) {
      CancelIo(FDeviceHandle);
      FWaitInProgress = false;  // CancelIo ends a pending wait for characters too
    }
    ok = GetOverlappedResult(FDeviceHandle, &overlapped, &read, true) || GetLastError() == ERROR_OPERATION_ABORTED;
  }
  const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
  // Back to reads that return at once with what the driver holds.
  timeouts = COMMTIMEOUTS{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  CheckOS(SetCommTimeouts(FDeviceHandle, &timeouts));
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    RaiseLastOSError();
  }
  return static_cast<Integer>(read);
}

Integer TModbusConnection::ReceiveRTUFrame(Byte* Buffer, Integer Capacity, Cardinal Silence, Cardinal Timeout) {
  if (Timeout == 0 || !WaitForRxChar(Timeout)) return 0;
  Integer received = ReadUntilSilence(Buffer, Capacity, Silence);
  if (received == 0) return 0;
  // A full buffer with more bytes behind it is no frame: drain the rest instead of spinning on it.
  if (received == Capacity && DrainSurplus(Silence)) FReceiveOverflow = true;
  return received;
}

Integer TModbusConnection::ReceiveASCIIFrame(Byte* Buffer, Integer Capacity, Cardinal Silence, Cardinal Timeout) {
  if (Timeout == 0) return 0;
  TASCIIFrameScanner scanner;
  while (!scanner.Finished() && !StopRequested()) {
    if (!WaitForRxChar(scanner.FrameStarted() ? Silence : Timeout)) break;
    bool readAny = false;
    Integer n;
    while (!scanner.Finished() && scanner.Kept() < Capacity &&
           (n = ReadPort(Buffer + scanner.Kept(), Capacity - scanner.Kept())) > 0) {
      readAny = true;
      scanner.Scan(Buffer, n);
    }
    if (!scanner.Finished() && scanner.Kept() == Capacity) {
      if (DrainSurplus(Silence)) FReceiveOverflow = true;
      break;
    }
    if (!readAny) break;
  }
  return scanner.Kept();
}

Integer TModbusConnection::ReceiveFrame(Byte* Buffer, Integer Capacity, Cardinal Timeout) {
  FReceiveOverflow = false;
  Cardinal silence = RealSilentInterval();
  Integer count = FTransmissionMode == tmASCII ? ReceiveASCIIFrame(Buffer, Capacity, silence, Timeout)
                                               : ReceiveRTUFrame(Buffer, Capacity, silence, Timeout);
  DoPreprocessIncomingFrame(Buffer, Capacity, count);
  return count;
}
