/*
 * Maps the handle-based communications calls onto TSerialDevice objects. Port resolves the handle,
 * and the device method does the work and sets the last error on failure. Reads, writes and event
 * waits take the caller's OVERLAPPED record straight to the device; without one, RunToEnd supplies
 * a temporary record and waits for it through GetOverlappedResult.
 */
#include "platform/comm/Comm.h"

#include <atomic>

#include "platform/comm/SerialDevice.h"

namespace {

// The shared pointer keeps the device alive until the calling function returns, even if the handle
// is closed meanwhile. A handle of another kind, such as an event, fails the cast.
std::shared_ptr<TSerialDevice> Port(HANDLE file) {
  auto device = std::dynamic_pointer_cast<TSerialDevice>(HandleObject(file));
  if (!device) SetLastError(ERROR_INVALID_HANDLE);
  return device;
}

// "\\.\ttyUSB0", "ttyUSB0" -> "/dev/ttyUSB0"; a path stays as it is.
std::string DevicePath(const Char* fileName) {
  String name = fileName ? fileName : u"";
  const String prefix = u"\\\\.\\";
  // Only the prefix is removed and no port name is translated: "COM1" becomes "/dev/COM1".
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  std::string path = UTF8Encode(name);
  return path.starts_with('/') ? path : "/dev/" + path;
}

// A call made without an OVERLAPPED record waits for its operation here.
template <typename Start>
bool RunToEnd(HANDLE file, DWORD* transferred, Start start) {
  OVERLAPPED overlapped;
  overlapped.hEvent = CreateEvent(nullptr, true, false, nullptr);
  if (!overlapped.hEvent) return false;
  bool ok = start(&overlapped);
  // Only ERROR_IO_PENDING means the operation goes on; another error is final and is passed to the
  // caller.
  if (!ok && GetLastError() == ERROR_IO_PENDING) ok = GetOverlappedResult(file, &overlapped, transferred, true);
  // Saved because closing the event may change the last error.
  const DWORD error = GetLastError();
  CloseHandle(overlapped.hEvent);
  SetLastError(error);
  return ok;
}

struct TFlagBit {
  bool DCB::*member;
  DWORD bit;
};
// Shared by both conversions, so they stay inverse. The two-bit DTR and RTS fields do not fit a
// bool member and are handled apart.
constexpr TFlagBit dcbBits[] = {
    {&DCB::fBinary, 0x1},          {&DCB::fParity, 0x2},  {&DCB::fOutxCtsFlow, 0x4},
    {&DCB::fOutxDsrFlow, 0x8},     {&DCB::fDsrSensitivity, 0x40}, {&DCB::fTXContinueOnXoff, 0x80},
    {&DCB::fOutX, 0x100},          {&DCB::fInX, 0x200},   {&DCB::fErrorChar, 0x400},
    {&DCB::fNull, 0x800},          {&DCB::fAbortOnError, 0x4000},
};

}  // namespace

DWORD DcbFlags(const DCB& dcb) {
  // Example: fBinary with DTR enabled (1) and RTS handshake (2) gives 0x1 | 0x10 | 0x2000 =
  // 0x2011.
  DWORD flags = ((dcb.fDtrControl & 3) << 4) | ((dcb.fRtsControl & 3) << 12);
  for (const auto& b : dcbBits)
    if (dcb.*b.member) flags |= b.bit;
  return flags;
}

void SetDcbFlags(DCB& dcb, DWORD flags) {
  for (const auto& b : dcbBits) dcb.*b.member = flags & b.bit;
  // Can yield 3, which is no DTR mode; SetState refuses it later.
  dcb.fDtrControl = (flags >> 4) & 3;
  dcb.fRtsControl = (flags >> 12) & 3;
}

DWORD ComStatFlags(const COMSTAT& stat) {
  return (stat.fCtsHold ? 0x1 : 0) | (stat.fDsrHold ? 0x2 : 0) | (stat.fRlsdHold ? 0x4 : 0) |
         (stat.fXoffHold ? 0x8 : 0) | (stat.fXoffSent ? 0x10 : 0) | (stat.fEof ? 0x20 : 0) | (stat.fTxim ? 0x40 : 0);
}

// Only the name counts. The overlapped flag has no effect, since each call chooses by passing a
// record or null.
HANDLE CreateFileW(const Char* fileName, DWORD, DWORD, void*, DWORD, DWORD, HANDLE) {
  auto device = TSerialDevice::Open(DevicePath(fileName));
  if (!device) return INVALID_HANDLE_VALUE;
  return RegisterHandle(std::move(device));
}

bool SetupComm(HANDLE file, DWORD inQueue, DWORD outQueue) {
  auto port = Port(file);
  return port && port->Setup(inQueue, outQueue);
}

bool GetCommState(HANDLE file, DCB* dcb) {
  if (!dcb) return SetLastError(ERROR_INVALID_PARAMETER), false;
  auto port = Port(file);
  return port && port->GetState(*dcb);
}

bool SetCommState(HANDLE file, const DCB* dcb) {
  if (!dcb) return SetLastError(ERROR_INVALID_PARAMETER), false;
  auto port = Port(file);
  return port && port->SetState(*dcb);
}

bool GetCommTimeouts(HANDLE file, COMMTIMEOUTS* timeouts) {
  if (!timeouts) return SetLastError(ERROR_INVALID_PARAMETER), false;
  auto port = Port(file);
  return port && port->GetTimeouts(*timeouts);
}

bool SetCommTimeouts(HANDLE file, const COMMTIMEOUTS* timeouts) {
  if (!timeouts) return SetLastError(ERROR_INVALID_PARAMETER), false;
  auto port = Port(file);
  return port && port->SetTimeouts(*timeouts);
}

bool ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, OVERLAPPED* overlapped) {
  auto port = Port(file);
  if (!port) return false;
  if (overlapped) return port->Read(buffer, toRead, read, overlapped);
  return RunToEnd(file, read, [&](OVERLAPPED* o) { return port->Read(buffer, toRead, read, o); });
}

bool WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, OVERLAPPED* overlapped) {
  auto port = Port(file);
  if (!port) return false;
  if (overlapped) return port->Write(buffer, toWrite, written, overlapped);
  return RunToEnd(file, written, [&](OVERLAPPED* o) { return port->Write(buffer, toWrite, written, o); });
}

bool GetOverlappedResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, bool wait) {
  if (!overlapped) return SetLastError(ERROR_INVALID_PARAMETER), false;
  if (!Port(file)) return false;
  std::atomic_ref<ULONG_PTR> status(overlapped->Internal);
  // The device stores the byte count before it releases the final status, so once this load sees
  // the status change, InternalHigh is valid.
  while (status.load(std::memory_order_acquire) == STATUS_PENDING) {
    if (!wait) return SetLastError(ERROR_IO_INCOMPLETE), false;
    if (WaitForSingleObject(overlapped->hEvent, INFINITE) == WAIT_FAILED) return false;
  }
  // Filled before the status is judged, so a read cancelled after 3 of 10 bytes still reports 3
  // along with its error.
  if (transferred) *transferred = static_cast<DWORD>(overlapped->InternalHigh);
  const DWORD code = static_cast<DWORD>(status.load(std::memory_order_acquire));
  if (code != ERROR_SUCCESS) return SetLastError(code), false;
  return true;
}

// Also ends a running FlushFileBuffers. Characters queued by TransmitCommChar stay; PURGE_TXCLEAR
// drops those.
bool CancelIo(HANDLE file) {
  auto port = Port(file);
  return port && port->Cancel();
}

// Completes a pending event wait successfully with an empty mask and forgets events remembered so
// far.
bool SetCommMask(HANDLE file, DWORD eventMask) {
  auto port = Port(file);
  return port && port->SetMask(eventMask);
}

bool GetCommMask(HANDLE file, DWORD* eventMask) {
  if (!eventMask) return SetLastError(ERROR_INVALID_PARAMETER), false;
  auto port = Port(file);
  if (!port) return false;
  *eventMask = port->Mask();
  return true;
}

bool WaitCommEvent(HANDLE file, DWORD* eventMask, OVERLAPPED* overlapped) {
  auto port = Port(file);
  if (!port) return false;
  if (overlapped) return port->WaitEvent(eventMask, overlapped);
  // No byte count here: the result arrives in eventMask, which is 0 when SetCommMask ended the
  // wait.
  return RunToEnd(file, nullptr, [&](OVERLAPPED* o) { return port->WaitEvent(eventMask, o); });
}

bool PurgeComm(HANDLE file, DWORD flags) {
  auto port = Port(file);
  return port && port->Purge(flags);
}

bool FlushFileBuffers(HANDLE file) {
  auto port = Port(file);
  return port && port->Flush();
}

bool EscapeCommFunction(HANDLE file, DWORD function) {
  auto port = Port(file);
  return port && port->Escape(function);
}

bool SetCommBreak(HANDLE file) { return EscapeCommFunction(file, SETBREAK); }

bool ClearCommBreak(HANDLE file) { return EscapeCommFunction(file, CLRBREAK); }

// True means accepted, not sent: under a DSR or XOFF hold the character waits ahead of the pending
// writes.
bool TransmitCommChar(HANDLE file, char c) {
  auto port = Port(file);
  return port && port->TransmitChar(c);
}

// Either pointer may be null, but the collected errors are cleared even when `errors` is null.
bool ClearCommError(HANDLE file, DWORD* errors, COMSTAT* stat) {
  auto port = Port(file);
  return port && port->ClearError(errors, stat);
}

bool GetCommModemStatus(HANDLE file, DWORD* modemStat) {
  auto port = Port(file);
  return port && port->ModemStatus(modemStat);
}
