#pragma once
// The Win32 communications calls the serial libraries make, over a Linux tty.
//
// A port handle lives in the process-wide handle table of Sync.h, so CloseHandle closes it and a
// wait on it is possible like on any handle. Overlapped operations are carried by a service thread
// per open port that polls the descriptor together with a wake-up descriptor: a read, write or
// comm-event wait either completes inside the call or returns ERROR_IO_PENDING, and the service
// thread later fills the OVERLAPPED record and sets its event. Time-outs are measured in real time.
//
// Port names: "\\.\X" and "X" name the same port; X is a device path when it starts with "/", else
// a name under /dev ("ttyUSB0").

#include <cstdint>

#include "platform/classes/Sync.h"
#include "platform/system/OsError.h"
#include "platform/system/Types.h"

using ULONG_PTR = std::uintptr_t;

constexpr DWORD MAXDWORD = 0xFFFFFFFF;

// CreateFile
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000;

// Status of an OVERLAPPED record (its Internal field) while the operation is in progress.
constexpr ULONG_PTR STATUS_PENDING = 0x103;

// Baud rates
constexpr DWORD CBR_110 = 110;
constexpr DWORD CBR_300 = 300;
constexpr DWORD CBR_600 = 600;
constexpr DWORD CBR_1200 = 1200;
constexpr DWORD CBR_2400 = 2400;
constexpr DWORD CBR_4800 = 4800;
constexpr DWORD CBR_9600 = 9600;
constexpr DWORD CBR_14400 = 14400;
constexpr DWORD CBR_19200 = 19200;
constexpr DWORD CBR_38400 = 38400;
constexpr DWORD CBR_56000 = 56000;
constexpr DWORD CBR_57600 = 57600;
constexpr DWORD CBR_115200 = 115200;
constexpr DWORD CBR_128000 = 128000;
constexpr DWORD CBR_256000 = 256000;

// DCB values
constexpr DWORD DTR_CONTROL_DISABLE = 0;
constexpr DWORD DTR_CONTROL_ENABLE = 1;
constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_DISABLE = 0;
constexpr DWORD RTS_CONTROL_ENABLE = 1;
constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_TOGGLE = 3;
constexpr Byte NOPARITY = 0;
constexpr Byte ODDPARITY = 1;
constexpr Byte EVENPARITY = 2;
constexpr Byte MARKPARITY = 3;
constexpr Byte SPACEPARITY = 4;
constexpr Byte ONESTOPBIT = 0;
constexpr Byte ONE5STOPBITS = 1;
constexpr Byte TWOSTOPBITS = 2;

// The device control block. The flag bits of the Win32 record are separate members here;
// DcbFlags/SetDcbFlags convert from and to the packed flag word for code that builds it as a number.
struct DCB {
  DWORD DCBlength = sizeof(DCB);
  DWORD BaudRate = 0;
  bool fBinary = false;
  bool fParity = false;
  bool fOutxCtsFlow = false;
  bool fOutxDsrFlow = false;
  DWORD fDtrControl = DTR_CONTROL_DISABLE;
  bool fDsrSensitivity = false;
  bool fTXContinueOnXoff = false;
  bool fOutX = false;
  bool fInX = false;
  bool fErrorChar = false;
  bool fNull = false;
  DWORD fRtsControl = RTS_CONTROL_DISABLE;
  bool fAbortOnError = false;
  Word wReserved = 0;
  Word XonLim = 0;
  Word XoffLim = 0;
  Byte ByteSize = 0;
  Byte Parity = NOPARITY;
  Byte StopBits = ONESTOPBIT;
  char XonChar = 0;
  char XoffChar = 0;
  char ErrorChar = 0;
  char EofChar = 0;
  char EvtChar = 0;
  Word wReserved1 = 0;
};

// The Win32 flag word: fBinary 0x1, fParity 0x2, fOutxCtsFlow 0x4, fOutxDsrFlow 0x8, fDtrControl
// bits 4-5, fDsrSensitivity 0x40, fTXContinueOnXoff 0x80, fOutX 0x100, fInX 0x200,
// fErrorChar 0x400, fNull 0x800, fRtsControl bits 12-13, fAbortOnError 0x4000.
DWORD DcbFlags(const DCB& dcb);
void SetDcbFlags(DCB& dcb, DWORD flags);

struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout = 0;
  DWORD ReadTotalTimeoutMultiplier = 0;
  DWORD ReadTotalTimeoutConstant = 0;
  DWORD WriteTotalTimeoutMultiplier = 0;
  DWORD WriteTotalTimeoutConstant = 0;
};

struct COMSTAT {
  bool fCtsHold = false;
  bool fDsrHold = false;
  bool fRlsdHold = false;
  bool fXoffHold = false;
  bool fXoffSent = false;
  bool fEof = false;
  bool fTxim = false;
  DWORD cbInQue = 0;
  DWORD cbOutQue = 0;
};

// The Win32 status flag word in the record's order: fCtsHold 0x1, fDsrHold 0x2, fRlsdHold 0x4,
// fXoffHold 0x8, fXoffSent 0x10, fEof 0x20, fTxim 0x40.
DWORD ComStatFlags(const COMSTAT& stat);

// Internal holds the status (STATUS_PENDING while in progress, 0 when done, else the Win32 error
// code), InternalHigh the bytes transferred. hEvent is a manual-reset event from CreateEvent, set
// when the operation completes; it is reset when the operation starts.
struct OVERLAPPED {
  ULONG_PTR Internal = 0;
  ULONG_PTR InternalHigh = 0;
  DWORD Offset = 0;
  DWORD OffsetHigh = 0;
  HANDLE hEvent = nullptr;
};

// Comm events (SetCommMask, WaitCommEvent)
constexpr DWORD EV_RXCHAR = 0x0001;
constexpr DWORD EV_RXFLAG = 0x0002;
constexpr DWORD EV_TXEMPTY = 0x0004;
constexpr DWORD EV_CTS = 0x0008;
constexpr DWORD EV_DSR = 0x0010;
constexpr DWORD EV_RLSD = 0x0020;
constexpr DWORD EV_BREAK = 0x0040;
constexpr DWORD EV_ERR = 0x0080;
constexpr DWORD EV_RING = 0x0100;
constexpr DWORD EV_RX80FULL = 0x0400;

// PurgeComm
constexpr DWORD PURGE_TXABORT = 0x0001;
constexpr DWORD PURGE_RXABORT = 0x0002;
constexpr DWORD PURGE_TXCLEAR = 0x0004;
constexpr DWORD PURGE_RXCLEAR = 0x0008;

// ClearCommError
constexpr DWORD CE_RXOVER = 0x0001;
constexpr DWORD CE_OVERRUN = 0x0002;
constexpr DWORD CE_RXPARITY = 0x0004;
constexpr DWORD CE_FRAME = 0x0008;
constexpr DWORD CE_BREAK = 0x0010;
constexpr DWORD CE_TXFULL = 0x0100;
constexpr DWORD CE_IOE = 0x0400;
constexpr DWORD CE_MODE = 0x8000;

// GetCommModemStatus
constexpr DWORD MS_CTS_ON = 0x0010;
constexpr DWORD MS_DSR_ON = 0x0020;
constexpr DWORD MS_RING_ON = 0x0040;
constexpr DWORD MS_RLSD_ON = 0x0080;

// EscapeCommFunction
constexpr DWORD SETXOFF = 1;
constexpr DWORD SETXON = 2;
constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;
constexpr DWORD SETBREAK = 8;
constexpr DWORD CLRBREAK = 9;

// Every call below sets GetLastError when it fails (a handle that is no port: ERROR_INVALID_HANDLE).

// Opens a serial device for exclusive use; INVALID_HANDLE_VALUE on failure (a missing device:
// ERROR_FILE_NOT_FOUND; a port already open: ERROR_ACCESS_DENIED).
HANDLE CreateFileW(const Char* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
inline HANDLE CreateFile(const Char* fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                         DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  return CreateFileW(fileName, desiredAccess, shareMode, securityAttributes, creationDisposition, flagsAndAttributes,
                     templateFile);
}

bool SetupComm(HANDLE file, DWORD inQueue, DWORD outQueue);
bool GetCommState(HANDLE file, DCB* dcb);
bool SetCommState(HANDLE file, const DCB* dcb);
bool GetCommTimeouts(HANDLE file, COMMTIMEOUTS* timeouts);
bool SetCommTimeouts(HANDLE file, const COMMTIMEOUTS* timeouts);

// With an OVERLAPPED record: true when done at once (the byte count in *transferred and in the
// record), else false with ERROR_IO_PENDING while the operation goes on. Without one the call
// waits for the operation to end.
bool ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, OVERLAPPED* overlapped);
bool WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, OVERLAPPED* overlapped);
// The result of an overlapped operation; without waiting, ERROR_IO_INCOMPLETE while it goes on.
bool GetOverlappedResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, bool wait);
// Ends the port's pending reads, writes and event waits with ERROR_OPERATION_ABORTED.
bool CancelIo(HANDLE file);

bool SetCommMask(HANDLE file, DWORD eventMask);
bool GetCommMask(HANDLE file, DWORD* eventMask);
// One wait per port at a time; a second while one is pending fails with ERROR_INVALID_PARAMETER.
bool WaitCommEvent(HANDLE file, DWORD* eventMask, OVERLAPPED* overlapped);

// PURGE_*ABORT end pending reads or writes (ERROR_OPERATION_ABORTED); PURGE_*CLEAR empty the queues.
bool PurgeComm(HANDLE file, DWORD flags);
// Returns once the pending writes are done and the driver has sent everything. On a line held by
// flow control that may be never: CancelIo or a transmit purge from another thread ends it with
// ERROR_OPERATION_ABORTED.
bool FlushFileBuffers(HANDLE file);
// On a device without modem lines (a pseudo-terminal) the RTS and DTR functions succeed and change
// nothing, and GetCommModemStatus reports no line on; DSR output flow and DSR sensitivity then hold
// and drop nothing.
bool EscapeCommFunction(HANDLE file, DWORD function);
bool SetCommBreak(HANDLE file);
bool ClearCommBreak(HANDLE file);
bool TransmitCommChar(HANDLE file, char c);
// Error flags collected since the last call (and cleared by this one) and the queue status.
bool ClearCommError(HANDLE file, DWORD* errors, COMSTAT* stat);
bool GetCommModemStatus(HANDLE file, DWORD* modemStat);
