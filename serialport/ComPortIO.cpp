// The port's transfers and line control.

#include <memory>

#include "platform/system/CodePages.h"
#include "platform/system/OsError.h"
#include "serialport/ComThread.h"

namespace CPort {

// The event starts set, so a wait on a record that has carried no transfer does not block.
void CreateAsyncRecord(PAsync& AsyncPtr) {
  AsyncPtr = new TAsync;
  AsyncPtr->Overlapped.hEvent = CreateEvent(nullptr, true, true, nullptr);
}

// The record has to be idle: a pending transfer still uses its OVERLAPPED and, for a write, its
// Data.
void FreeAsyncRecord(PAsync& AsyncPtr) {
  if (!AsyncPtr) return;
  if (AsyncPtr->Overlapped.hEvent) CloseHandle(AsyncPtr->Overlapped.hEvent);
  delete AsyncPtr;
  AsyncPtr = nullptr;
}

// Write and Read pass their Start method in a lambda. The count it puts in done is not used, since
// WaitForAsync gets the final count from the record whether the transfer ended at once or later.
template <class Start>
Integer TCustomComPort::RunToCompletion(Start StartTransfer) {
  PAsync record = nullptr;
  CreateAsyncRecord(record);
  // The guard frees the record when ReportPortError throws EComPort as well as on normal returns.
  const std::unique_ptr<TAsync, void (*)(TAsync*)> guard(record, [](TAsync* r) { FreeAsyncRecord(r); });
  DWORD done = 0;
  if (!StartTransfer(record, done)) return 0;
  return WaitForAsync(record);
}

bool TCustomComPort::CheckTransfer(PAsync AsyncPtr, TOperationKind Kind) {
  if (!AsyncPtr) {
    ReportPortError(CError_InvalidAsync);
    return false;
  }
  AsyncPtr->Kind = Kind;
  if (FHandle != INVALID_HANDLE_VALUE) return true;
  // The negated library code counts as no system error in ReportPortError, which takes only values
  // above 0 for one.
  ReportPortError(CError_PortNotOpen, -CError_PortNotOpen);
  return false;
}

// ---- writing -----------------------------------------------------------------------------------

bool TCustomComPort::StartWrite(const void* Buffer, Integer Count, PAsync AsyncPtr, DWORD& Done) {
  if (!CheckTransfer(AsyncPtr, okWrite)) return false;
  // The write sends the record's copy, so the caller's buffer may go while it is pending.
  const auto* bytes = static_cast<const Byte*>(Buffer);
  // A negative Count becomes an empty write. Data must not be assigned again until the transfer
  // ends, as that would change or move the bytes being sent.
  AsyncPtr->Data.assign(bytes, bytes + (Count > 0 ? Count : 0));
  // False with ERROR_IO_PENDING means the write was accepted and sets the record's event when it
  // ends; other errors are reported at once.
  if (!WriteFile(FHandle, AsyncPtr->Data.data(), static_cast<DWORD>(AsyncPtr->Data.size()), &Done,
                 &AsyncPtr->Overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    ReportPortError(CError_WriteFailed, GetLastError());
    return false;
  }
  NotifyLinks(&TComLink::OnTx, true);
  return true;
}

Integer TCustomComPort::WriteAsync(const void* Buffer, Integer Count, PAsync AsyncPtr) {
  DWORD done = 0;
  return StartWrite(Buffer, Count, AsyncPtr, done) ? static_cast<Integer>(done) : 0;
}

Integer TCustomComPort::Write(const void* Buffer, Integer Count) {
  return RunToCompletion([&](PAsync record, DWORD& done) { return StartWrite(Buffer, Count, record, done); });
}

namespace {
// One byte per UTF-16 unit: its low 8 bits.
AnsiString LowBytes(const String& Str) {
  AnsiString bytes(Str.size(), '\0');
  // U+0041 is sent as 0x41, while U+20AC loses its high byte and is sent as 0xAC.
  for (std::size_t i = 0; i < Str.size(); ++i) bytes[i] = static_cast<char>(Str[i] & 0xFF);
  return bytes;
}
}  // namespace

// An empty string returns before the record and the port are checked, so it reports no error. The
// local bytes may go at the return because StartWrite copies them.
Integer TCustomComPort::WriteStrAsync(const String& Str, PAsync AsyncPtr) {
  if (Str.empty()) return 0;
  const AnsiString bytes = LowBytes(Str);
  return WriteAsync(bytes.data(), static_cast<Integer>(bytes.size()), AsyncPtr);
}

Integer TCustomComPort::WriteStr(const String& Str) {
  if (Str.empty()) return 0;
  const AnsiString bytes = LowBytes(Str);
  return Write(bytes.data(), static_cast<Integer>(bytes.size()));
}

// The result counts bytes, not characters: with CodePage 65001 (UTF-8) the one character U+00E9 is
// written as two bytes and gives 2.
Integer TCustomComPort::WriteUnicodeString(const String& Str) {
  const AnsiString bytes = StringToCodePage(Str, FCodePage == 0 ? CP_ACP : FCodePage);
  return Write(bytes.data(), static_cast<Integer>(bytes.size()));
}

// ---- reading -----------------------------------------------------------------------------------

bool TCustomComPort::StartRead(void* Buffer, Integer Count, PAsync AsyncPtr, DWORD& Done) {
  if (!CheckTransfer(AsyncPtr, okRead)) return false;
  // Unlike a write, the read goes straight into the caller's Buffer, which has to stay valid until
  // the transfer is complete.
  if (!ReadFile(FHandle, Buffer, static_cast<DWORD>(Count > 0 ? Count : 0), &Done, &AsyncPtr->Overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    ReportPortError(CError_ReadFailed, GetLastError());
    return false;
  }
  return true;
}

Integer TCustomComPort::ReadAsync(void* Buffer, Integer Count, PAsync AsyncPtr) {
  DWORD done = 0;
  return StartRead(Buffer, Count, AsyncPtr, done) ? static_cast<Integer>(done) : 0;
}

Integer TCustomComPort::Read(void* Buffer, Integer Count) {
  return RunToCompletion([&](PAsync record, DWORD& done) { return StartRead(Buffer, Count, record, done); });
}

Integer TCustomComPort::ReadStrAsync(AnsiString& Str, Integer Count, PAsync AsyncPtr) {
  Str.assign(static_cast<std::size_t>(Count > 0 ? Count : 0), '\0');
  return ReadAsync(Str.data(), Count, AsyncPtr);
}

Integer TCustomComPort::ReadStr(String& Str, Integer Count) {
  AnsiString bytes(static_cast<std::size_t>(Count > 0 ? Count : 0), '\0');
  bytes.resize(static_cast<std::size_t>(Read(bytes.data(), Count)));
  Str.resize(bytes.size());
  // The cast to Byte prevents sign extension where char is signed: byte 0xE9 becomes U+00E9
  // instead of U+FFE9.
  for (std::size_t i = 0; i < bytes.size(); ++i) Str[i] = static_cast<Byte>(bytes[i]);
  return static_cast<Integer>(bytes.size());
}

Integer TCustomComPort::ReadUnicodeString(String& Str, Integer Count) {
  AnsiString bytes(static_cast<std::size_t>(Count > 0 ? Count : 0), '\0');
  bytes.resize(static_cast<std::size_t>(Read(bytes.data(), Count)));
  Str = CodePageToString(bytes, FCodePage == 0 ? CP_ACP : FCodePage);
  return static_cast<Integer>(Str.size());
}

// ---- completion ----------------------------------------------------------------------------------

Integer TCustomComPort::WaitForAsync(PAsync AsyncPtr) {
  if (!AsyncPtr) {
    ReportPortError(CError_InvalidAsync);
    return 0;
  }
  // The wait has no limit of its own; the end of the transfer sets the event. The result is then
  // ready, so GetOverlappedResult is told not to wait.
  WaitForSingleObject(AsyncPtr->Overlapped.hEvent, INFINITE);
  DWORD transferred = 0;
  if (!GetOverlappedResult(FHandle, &AsyncPtr->Overlapped, &transferred, false)) {
    ReportPortError(AsyncPtr->Kind == okWrite ? CError_WriteFailed : CError_ReadFailed, GetLastError());
    return 0;
  }
  // Links see what was sent (a write of nothing sent nothing); a read that emptied the input
  // queue ends reception for them.
  if (AsyncPtr->Kind == okWrite) {
    if (!AsyncPtr->Data.empty())
      ForEachLink([&](TComLink& link) {
        link.OnTxBuf(this, AsyncPtr->Data.data(), static_cast<Integer>(AsyncPtr->Data.size()));
      });
  } else if (!FLinks.empty() && InputCount() == 0) {
    NotifyLinks(&TComLink::OnRx, false);
  }
  return static_cast<Integer>(transferred);
}

// False stands for a transfer still running and also for one that failed; just the second is
// reported, with the check's own code rather than the read or write code that WaitForAsync uses.
bool TCustomComPort::IsAsyncCompleted(PAsync AsyncPtr) {
  if (!AsyncPtr) {
    ReportPortError(CError_InvalidAsync);
    return false;
  }
  DWORD transferred = 0;
  if (GetOverlappedResult(FHandle, &AsyncPtr->Overlapped, &transferred, false)) return true;
  const DWORD error = GetLastError();
  if (error != ERROR_IO_PENDING && error != ERROR_IO_INCOMPLETE) ReportPortError(CError_AsyncCheck, error);
  return false;
}

void TCustomComPort::AbortAllAsync() {
  if (!PurgeComm(FHandle, PURGE_TXABORT | PURGE_RXABORT)) ReportPortError(CError_PurgeFailed, GetLastError());
}

// ---- line control and status -------------------------------------------------------------------

bool TCustomComPort::QueueStatus(COMSTAT& Stat, DWORD* Errors) {
  // ClearCommError fetches the line errors and resets them in the driver in the same call. A
  // caller that passes nullptr, such as InputCount, therefore discards errors that LastErrors
  // would have returned.
  DWORD errors = 0;
  if (ClearCommError(FHandle, &errors, &Stat)) {
    if (Errors) *Errors = errors;
    return true;
  }
  ReportPortError(CError_ClearComFailed, GetLastError());
  return false;
}

Integer TCustomComPort::InputCount() {
  COMSTAT stat;
  return QueueStatus(stat, nullptr) ? static_cast<Integer>(stat.cbInQue) : 0;
}

Integer TCustomComPort::OutputCount() {
  COMSTAT stat;
  return QueueStatus(stat, nullptr) ? static_cast<Integer>(stat.cbOutQue) : 0;
}

TComStateFlags TCustomComPort::StateFlags() {
  COMSTAT stat;
  if (!QueueStatus(stat, nullptr)) return {};
  return TComStateFlags::FromBits(ComStatFlags(stat) & 0x7F);
}

TComErrors TCustomComPort::LastErrors() {
  COMSTAT stat;
  DWORD flags = 0;
  if (!QueueStatus(stat, &flags)) return {};
  struct {
    DWORD Flag;
    TComError Error;
  } constexpr kErrors[] = {{CE_FRAME, ceFrame},   {CE_RXPARITY, ceRxParity}, {CE_OVERRUN, ceOverrun},
                           {CE_BREAK, ceBreak},   {CE_IOE, ceIO},            {CE_MODE, ceMode},
                           {CE_RXOVER, ceRxOver}, {CE_TXFULL, ceTxFull}};
  TComErrors errors;
  // A parity error with Parity.Check off is left out but is already cleared in the driver:
  // CE_FRAME with CE_RXPARITY then gives ceFrame alone.
  for (const auto& e : kErrors)
    if ((flags & e.Flag) && (e.Error != ceRxParity || FParity->Check())) errors.Include(e.Error);
  return errors;
}

TComSignals TCustomComPort::Signals() {
  DWORD status = 0;
  if (!GetCommModemStatus(FHandle, &status)) {
    ReportPortError(CError_ModemStatFailed, GetLastError());
    return {};
  }
  // The modem status bits are 0x10 CTS, 0x20 DSR, 0x40 ring and 0x80 RLSD; the shift moves them to
  // bits 0 to 3. A status of 0x30 becomes 3, CTS and DSR on.
  return TComSignals::FromBits((status >> 4) & 0xF);
}

namespace {
bool Escape(HANDLE Handle, bool OnOff, DWORD On, DWORD Off) { return EscapeCommFunction(Handle, OnOff ? On : Off); }
}  // namespace

void TCustomComPort::SetDTR(bool OnOff) {
  if (!Escape(FHandle, OnOff, SETDTR, CLRDTR)) ReportPortError(CError_EscapeComFailed, GetLastError());
}

void TCustomComPort::SetRTS(bool OnOff) {
  if (!Escape(FHandle, OnOff, SETRTS, CLRRTS)) ReportPortError(CError_EscapeComFailed, GetLastError());
}

void TCustomComPort::SetXonXoff(bool OnOff) {
  if (!Escape(FHandle, OnOff, SETXON, SETXOFF)) ReportPortError(CError_EscapeComFailed, GetLastError());
}

void TCustomComPort::SetBreak(bool OnOff) {
  if (!Escape(FHandle, OnOff, SETBREAK, CLRBREAK)) ReportPortError(CError_EscapeComFailed, GetLastError());
}

void TCustomComPort::ClearBuffer(bool Input, bool Output) {
  // These flags drop queued bytes, whereas AbortAllAsync uses the two that end pending transfers.
  // Input alone gives PURGE_RXCLEAR and leaves the output queue untouched.
  const DWORD flags = (Input ? PURGE_RXCLEAR : 0) | (Output ? PURGE_TXCLEAR : 0);
  if (!PurgeComm(FHandle, flags)) ReportPortError(CError_PurgeFailed, GetLastError());
}

void TCustomComPort::TransmitChar(Char Ch) {
  if (!TransmitCommChar(FHandle, static_cast<char>(Ch & 0xFF))) ReportPortError(CError_TransmitFailed, GetLastError());
}

void TCustomComPort::WaitForEvent(TComEvents& Events, HANDLE StopEvent, Integer Timeout) {
  // SetCommMask below would replace the mask that the event thread is waiting with.
  if (FThreadCreated) {
    ReportPortError(CError_ThreadCreated);
    return;
  }
  OVERLAPPED overlapped;
  overlapped.hEvent = CreateEvent(nullptr, true, false, nullptr);
  const std::unique_ptr<void, bool (*)(HANDLE)> eventGuard(overlapped.hEvent, CloseHandle);
  // The port's event comes first so that it wins when both are set: WaitForMultipleObjects returns
  // the lowest index, and WAIT_OBJECT_0 then means an event occurred.
  const HANDLE handles[] = {overlapped.hEvent, StopEvent};
  DWORD mask = 0;
  SetCommMask(FHandle, EventsToMask(Events));
  if (!WaitCommEvent(FHandle, &mask, &overlapped) && GetLastError() != ERROR_IO_PENDING) {
    ReportPortError(CError_WaitFailed, GetLastError());
    return;
  }
  // A Timeout of -1 converts to INFINITE. With no StopEvent just the first handle is waited for,
  // so the null entry is not used.
  const DWORD result = WaitForMultipleObjects(StopEvent ? 2 : 1, handles, false, static_cast<DWORD>(Timeout));
  // Clearing the mask ends a wait still pending, so nothing writes to this frame afterwards.
  SetCommMask(FHandle, 0);
  if (result == WAIT_FAILED) {
    ReportPortError(CError_WaitFailed, GetLastError());
    return;
  }
  Events = result == WAIT_OBJECT_0 ? MaskToEvents(mask) : TComEvents();
}

}  // namespace CPort
