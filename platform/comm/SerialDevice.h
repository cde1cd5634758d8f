#pragma once
// One open serial device: its descriptor, settings, receive buffer, the overlapped operations in
// progress and the service thread that finishes them. The Comm.h calls find it through the handle
// table and forward to it.
//
// The service thread polls the descriptor and a wake-up eventfd, so every arriving byte is taken
// into the receive buffer at once, completes what it can (reads, writes, the comm-event wait) and
// sets the records' events. The calls themselves complete an operation inside the call when they
// can. Nothing here ever blocks on the line: the descriptor is non-blocking and closing discards
// unsent output instead of waiting for it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/comm/Comm.h"
#include "platform/comm/TtyControl.h"

// The modem control lines: DTR and RTS (TTtyLine bits) to drive, CTS, DSR, ring and RLSD (MS_*_ON
// bits) to read. Each call returns 0 or an errno value. A device drives its own tty's lines unless
// it is handed others, such as a test's stand-in for a line a pseudo-terminal does not have.
class TModemLines {
public:
  virtual ~TModemLines() = default;
  virtual int Status(DWORD& status) = 0;
  virtual int Set(int lines, bool on) = 0;
};

class TSerialDevice : public TWaitableObject {
public:
  // Opens the device at `path` for exclusive use; null with the last error set on failure.
  static std::shared_ptr<TSerialDevice> Open(const std::string& path, std::unique_ptr<TModemLines> lines = nullptr);
  TSerialDevice(int fd, int wakeFd, std::unique_ptr<TModemLines> lines);
  ~TSerialDevice() override;
  TSerialDevice(const TSerialDevice&) = delete;
  TSerialDevice& operator=(const TSerialDevice&) = delete;

  // A port handle is signalled while the descriptor is readable. (Only the descriptor is looked at:
  // this runs under the handle table's signal lock, which the device takes after its own lock.)
  int WaitFd() const override { return FFd; }
  bool Signaled() override;

  bool Setup(DWORD inQueue, DWORD outQueue);
  bool GetState(DCB& dcb);
  bool SetState(const DCB& dcb);
  bool GetTimeouts(COMMTIMEOUTS& timeouts);
  bool SetTimeouts(const COMMTIMEOUTS& timeouts);
  bool Read(void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped);
  bool Write(const void* buffer, DWORD count, DWORD* written, OVERLAPPED* overlapped);
  bool WaitEvent(DWORD* eventMask, OVERLAPPED* overlapped);
  bool SetMask(DWORD eventMask);
  DWORD Mask();
  bool Cancel();
  bool Purge(DWORD flags);
  bool Flush();
  bool Escape(DWORD function);
  bool TransmitChar(char c);
  bool ClearError(DWORD* errors, COMSTAT* stat);
  bool ModemStatus(DWORD* status);

private:
  using Clock = std::chrono::steady_clock;

  struct TTransfer {
    OVERLAPPED* overlapped;
    Byte* data;
    DWORD length;
    DWORD done = 0;
    Clock::time_point deadline = Clock::time_point::max();
    // Reads: the longest gap after a byte (0 = none), and whether any byte ends the read.
    Clock::duration interval{};
    Clock::time_point lastByte{};
    bool endsAtOnce = false;
    bool endsAtFirstByte = false;
  };

  void Run();
  void Wake();
  void Service();
  bool Pump();  // true when bytes came in
  void Fill(TTransfer& read, Clock::time_point now);
  void Receive(const Byte* bytes, size_t count);
  void CheckCounts();
  void CheckLines(Clock::time_point now);
  void Raise(DWORD events);
  void ProgressReads(Clock::time_point now);
  void ProgressWrites(Clock::time_point now);
  size_t Send(const Byte* data, size_t count, DWORD& code);
  DWORD SendUrgent();
  bool OutputIdle() const { return FWrites.empty() && FUrgent.empty(); }
  // Nothing can be handed to the kernel: DSR is low, or an Xoff holds the characters sent ahead,
  // behind which the writes wait.
  bool OutputHeld() const { return FDsrHold || (FXoffHold && !FUrgent.empty()); }
  void Take(TTransfer& read, Clock::time_point now);
  bool ReadDone(const TTransfer& read, Clock::time_point now) const;
  int NextTimeout(Clock::time_point now) const;
  void FailAll(DWORD code);
  // True once the line is gone: everything pending has failed and the last error says why.
  bool LineLost();
  void FailTransfers(std::deque<TTransfer>& transfers, DWORD code);
  void EndWait(DWORD events, DWORD code);
  void SetLineLevel(int lines, bool on);
  bool DsrLow();
  void DriveDtr();
  void WatchTransmitter();
  Clock::duration QueueTime(DWORD characters) const;

  const int FFd;
  const int FWakeFd;
  const std::unique_ptr<TModemLines> FLines;
  std::mutex FLock;
  std::condition_variable FWritesIdle;
  int FTxAborts = 0;  // counts cancels and transmit purges, which end a flush in progress
  std::thread FThread;
  bool FStopping = false;
  bool FHungUp = false;
  int FBroken = 0;  // errno once the line is gone; every operation then fails

  DCB FDcb;
  COMMTIMEOUTS FTimeouts;
  DWORD FInQueue = 4096;
  DWORD FOutQueue = 4096;

  std::deque<Byte> FRx;
  bool FKernelBacklog = true;  // the last pump stopped before a short read: the kernel may hold more
  int FMarkState = 0;  // position inside a 0xFF 0x00 X error mark split across reads
  bool FRx80Raised = false;
  std::deque<TTransfer> FReads;
  std::deque<TTransfer> FWrites;
  std::vector<Byte> FUrgent;  // characters sent ahead of what the pending writes have not handed over yet

  DWORD FMask = 0;
  DWORD FHistory = 0;  // events that came while no wait was pending
  OVERLAPPED* FWaitOverlapped = nullptr;
  DWORD* FWaitMask = nullptr;

  DWORD FErrors = 0;
  bool FHasCounts = false;
  TTtyCounts FCounts;
  bool FHasModemLines = false;
  bool FPseudoTerminal = false;
  DWORD FModemLast = 0;
  Clock::time_point FModemPollAt{};
  bool FXoffHold = false;
  bool FDsrHold = false;  // DSR output flow: output waits for DSR (what the kernel holds still leaves)
  bool FDtrOn = false;    // where DTR handshake last left the line

  bool FTxWatch = false;  // output sent; waiting for the driver's queue to empty
  Clock::time_point FTxPollAt{};
  bool FDriverToggle = false;  // the driver switches RTS around transmissions
  bool FSoftToggle = false;    // we do: RTS up while sending, down once the queue is empty
};
