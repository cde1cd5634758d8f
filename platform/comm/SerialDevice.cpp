#include "platform/comm/SerialDevice.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/Scheduling.h"

namespace {

using namespace std::chrono_literals;

constexpr DWORD kModemEvents = EV_CTS | EV_DSR | EV_RLSD | EV_RING;
// Modem lines are sampled while someone waits for their changes: a thread parked in the kernel's
// modem-wait call could not be woken for closing.
constexpr auto kModemPollPeriod = 10ms;

// Devices without modem control lines (a pseudo-terminal) refuse the line calls this way.
bool NoModemLines(int err) { return err == ENOTTY || err == EINVAL; }

bool Fail(DWORD code) {
  SetLastError(code);
  return false;
}

bool FailErrno(int err) {
  SetLastErrorFromErrno(err);
  return false;
}

void Finish(OVERLAPPED* overlapped, DWORD code, DWORD bytes) {
  overlapped->InternalHigh = bytes;
  std::atomic_ref<ULONG_PTR>(overlapped->Internal).store(code, std::memory_order_release);
  SetEvent(overlapped->hEvent);
}

// Marks the record as in progress and clears its event; false for a record without a usable event.
bool Begin(OVERLAPPED* overlapped) {
  if (!overlapped->hEvent) return Fail(ERROR_INVALID_PARAMETER);
  if (!ResetEvent(overlapped->hEvent)) return false;
  overlapped->InternalHigh = 0;
  std::atomic_ref<ULONG_PTR>(overlapped->Internal).store(STATUS_PENDING, std::memory_order_release);
  return true;
}

bool Pending(DWORD* transferred) {
  if (transferred) *transferred = 0;
  return Fail(ERROR_IO_PENDING);
}

// The driver's bits per character on the line, for how long the output queue takes to leave.
DWORD BitsPerCharacter(const DCB& dcb) {
  return 1 + dcb.ByteSize + (dcb.Parity != NOPARITY ? 1 : 0) + (dcb.StopBits == ONESTOPBIT ? 1 : 2);
}

class TTtyModemLines : public TModemLines {
public:
  explicit TTtyModemLines(int fd) : FFd(fd) {}
  int Status(DWORD& status) override { return TtyModemStatus(FFd, status); }
  int Set(int lines, bool on) override { return TtySetLines(FFd, lines, on); }

private:
  int FFd;
};

}  // namespace

std::shared_ptr<TSerialDevice> TSerialDevice::Open(const std::string& path, std::unique_ptr<TModemLines> lines) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  int err = 0;
  if (!isatty(fd))
    err = ENOTTY;
  else if (flock(fd, LOCK_EX | LOCK_NB) < 0)
    // The tty's own exclusive mode does not hold against root, the lock does; a port in use
    // reports access denied.
    err = errno == EWOULDBLOCK ? EBUSY : errno;
  else if (!(err = TtyExclusive(fd, true)))
    err = TtyMakeRaw(fd);
  const int wakeFd = err ? -1 : eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (!err && wakeFd < 0) err = errno;
  if (err) {
    close(fd);
    SetLastErrorFromErrno(err);
    return nullptr;
  }
  try {
    if (!lines) lines = std::make_unique<TTtyModemLines>(fd);
    return std::make_shared<TSerialDevice>(fd, wakeFd, std::move(lines));
  } catch (const std::system_error& e) {  // no thread to serve the port
    close(fd);
    close(wakeFd);
    SetLastErrorFromErrno(e.code().value());
    return nullptr;
  }
}

TSerialDevice::TSerialDevice(int fd, int wakeFd, std::unique_ptr<TModemLines> lines)
    : FFd(fd), FWakeFd(wakeFd), FLines(std::move(lines)) {
  TtyReadLine(FFd, FDcb);
  FDcb.fBinary = true;
  DWORD status = 0;
  FHasModemLines = FLines->Status(status) == 0;
  FPseudoTerminal = TtyIsPseudoTerminal(FFd);
  FModemLast = status;
  FHasCounts = TtyCounts(FFd, FCounts) == 0;
  FThread = std::thread([this] { Run(); });
}

TSerialDevice::~TSerialDevice() {
  {
    std::lock_guard guard(FLock);
    FStopping = true;
  }
  Wake();
  FThread.join();
  FailAll(ERROR_OPERATION_ABORTED);
  if (FDriverToggle) TtyRs485Toggle(FFd, false);
  // Unsent output is dropped so that closing never waits for a stopped or slow line.
  TtyFlush(FFd, false, true);
  TtyExclusive(FFd, false);  // else a pseudo-terminal stays closed to its next user
  close(FFd);
  close(FWakeFd);
}

bool TSerialDevice::Signaled() {
  pollfd p{FFd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void TSerialDevice::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] auto n = write(FWakeFd, &one, sizeof one);
}

// ---- service thread ----

void TSerialDevice::Run() {
  // This thread is the driver: a driver that runs late lets a waiter's time-out pass while bytes
  // are already on the line, and the waiter takes that for silence.
  SchedulePromptly();
  std::unique_lock lock(FLock);
  while (!FStopping) {
    Service();
    pollfd fds[2] = {{FWakeFd, POLLIN, 0}, {FFd, 0, 0}};
    nfds_t count = 1;
    if (!FBroken && !FHungUp) {
      // With the receive buffer full the bytes wait in the kernel, where flow control holds them.
      if (FRx.size() < FInQueue) fds[1].events |= POLLIN;
      if (!OutputIdle() && !OutputHeld()) fds[1].events |= POLLOUT;
      count = 2;  // hang-ups are reported even when no event is asked for
    }
    const int timeout = NextTimeout(Clock::now());
    lock.unlock();
    const int ready = poll(fds, count, timeout);
    lock.lock();
    if (ready <= 0) continue;
    if (fds[0].revents) {
      std::uint64_t value;
      [[maybe_unused]] auto n = read(FWakeFd, &value, sizeof value);
    }
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) FHungUp = true;
  }
}

void TSerialDevice::Service() {
  Pump();
  const auto now = Clock::now();
  ProgressWrites(now);
  ProgressReads(now);
  CheckLines(now);
  LineLost();
}

int TSerialDevice::NextTimeout(Clock::time_point now) const {
  if (FBroken) return -1;  // everything has failed; only closing is left
  auto next = Clock::time_point::max();
  if (!FReads.empty()) {
    const TTransfer& r = FReads.front();
    next = std::min(next, r.deadline);
    if (r.done > 0 && r.interval > Clock::duration::zero()) next = std::min(next, r.lastByte + r.interval);
  }
  if (!FWrites.empty()) next = std::min(next, FWrites.front().deadline);
  if (FTxWatch && OutputIdle()) next = std::min(next, FTxPollAt);
  if (FHasModemLines && (FMask & kModemEvents)) next = std::min(next, FModemPollAt);
  if (FDsrHold) next = std::min(next, now + kModemPollPeriod);  // DSR is looked at until it rises
  if (next == Clock::time_point::max()) return -1;
  if (next <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
  return static_cast<int>(std::min<decltype(ms)>(ms, 24 * 3600 * 1000));
}

bool TSerialDevice::Pump() {
  if (FBroken) return false;
  Byte chunk[512];
  bool got = false;
  FKernelBacklog = true;  // until a read comes back short
  while (FRx.size() < FInQueue) {
    const size_t want = std::min<size_t>(sizeof chunk, FInQueue - FRx.size());
    const ssize_t n = read(FFd, chunk, want);
    if (n > 0) {
      got = true;
      Receive(chunk, static_cast<size_t>(n));
      if (static_cast<size_t>(n) < want) {
        FKernelBacklog = false;
        break;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    FKernelBacklog = false;
    // With VMIN = 0 an empty queue reads as 0 bytes; only a reported hang-up makes it the end.
    if (n < 0 && errno != EAGAIN) {
      FBroken = errno;
    } else if (FHungUp) {
      FBroken = EIO;
    }
    break;
  }
  if (FBroken) return false;
  if (got && FHasCounts) CheckCounts();
  return got;
}

void TSerialDevice::Receive(const Byte* bytes, size_t count) {
  if (FDcb.fDsrSensitivity && DsrLow()) return;
  const bool marked = FDcb.fParity;
  const Byte evtChar = static_cast<Byte>(FDcb.EvtChar);
  size_t added = 0;
  bool flag = false;
  for (size_t i = 0; i < count; ++i) {
    Byte b = bytes[i];
    if (marked) {
      // 0xFF 0xFF is a received 0xFF; 0xFF 0x00 X is X received with a parity or framing error.
      if (FMarkState == 0 && b == 0xFF) {
        FMarkState = 1;
        continue;
      }
      if (FMarkState == 1) {
        if (b == 0x00) {
          FMarkState = 2;
          continue;
        }
        FMarkState = 0;  // 0xFF 0xFF
      } else if (FMarkState == 2) {
        FMarkState = 0;
        if (FDcb.fErrorChar) b = static_cast<Byte>(FDcb.ErrorChar);
      }
    }
    if (FDcb.fNull && b == 0) continue;
    FRx.push_back(b);
    ++added;
    if (b == evtChar) flag = true;
  }
  if (added == 0) return;
  DriveDtr();
  DWORD events = EV_RXCHAR;
  if (flag) events |= EV_RXFLAG;
  const bool nearlyFull = FRx.size() * 5 >= static_cast<size_t>(FInQueue) * 4;
  if (nearlyFull && !FRx80Raised) events |= EV_RX80FULL;
  FRx80Raised = nearlyFull;
  Raise(events);
}

void TSerialDevice::CheckCounts() {
  TTtyCounts now;
  if (TtyCounts(FFd, now) != 0) return;
  DWORD events = 0;
  if (now.breaks != FCounts.breaks) {
    FErrors |= CE_BREAK;
    events |= EV_BREAK;
  }
  if (now.frame != FCounts.frame) FErrors |= CE_FRAME;
  if (now.parity != FCounts.parity) FErrors |= CE_RXPARITY;
  if (now.overrun != FCounts.overrun) FErrors |= CE_OVERRUN;
  if (now.bufferOverrun != FCounts.bufferOverrun) FErrors |= CE_RXOVER;
  if (now.frame != FCounts.frame || now.parity != FCounts.parity || now.overrun != FCounts.overrun) events |= EV_ERR;
  FCounts = now;
  Raise(events);
}

void TSerialDevice::CheckLines(Clock::time_point now) {
  if (FTxWatch && OutputIdle() && now >= FTxPollAt && !FBroken) {
    DWORD in = 0, out = 0;
    if (TtyQueues(FFd, in, out) != 0) out = 0;
    if (out == 0) {
      FTxWatch = false;
      if (FSoftToggle) {
        TtyDrain(FFd);  // the last characters leave the UART within a few character times
        SetLineLevel(tlRts, false);
      }
      Raise(EV_TXEMPTY);
    } else {
      FTxPollAt = now + QueueTime(out);
    }
  }
  if (FHasModemLines && (FMask & kModemEvents) && now >= FModemPollAt && !FBroken) {
    FModemPollAt = now + kModemPollPeriod;
    DWORD status = 0;
    if (FLines->Status(status) == 0) {
      const DWORD changed = status ^ FModemLast;
      FModemLast = status;
      DWORD events = 0;
      if (changed & MS_CTS_ON) events |= EV_CTS;
      if (changed & MS_DSR_ON) events |= EV_DSR;
      if (changed & MS_RLSD_ON) events |= EV_RLSD;
      // A ring is one event, when the indication ends.
      if ((changed & MS_RING_ON) && !(status & MS_RING_ON)) events |= EV_RING;
      Raise(events);
    }
    if (FHasCounts) CheckCounts();
  }
}

void TSerialDevice::Raise(DWORD events) {
  events &= FMask;
  if (!events) return;
  if (FWaitOverlapped)
    EndWait(events, ERROR_SUCCESS);
  else
    FHistory |= events;
}

void TSerialDevice::EndWait(DWORD events, DWORD code) {
  if (!FWaitOverlapped) return;
  if (FWaitMask) *FWaitMask = events;
  Finish(FWaitOverlapped, code, 0);
  FWaitOverlapped = nullptr;
  FWaitMask = nullptr;
}

void TSerialDevice::Take(TTransfer& read, Clock::time_point now) {
  const size_t n = std::min<size_t>(FRx.size(), read.length - read.done);
  if (n == 0) return;
  std::copy_n(FRx.begin(), n, read.data + read.done);
  FRx.erase(FRx.begin(), FRx.begin() + static_cast<std::ptrdiff_t>(n));
  read.done += static_cast<DWORD>(n);
  read.lastByte = now;
  // A received-character event means unread bytes came in: once a read has taken them all, a
  // remembered one would only send the next waiter to read nothing.
  if (FRx.empty()) FHistory &= ~EV_RXCHAR;
  if (FRx.size() * 5 < static_cast<size_t>(FInQueue) * 4) FRx80Raised = false;
  DriveDtr();
}

// Takes what the read can use, refilling the receive buffer from the kernel while it wants more.
// The kernel is only asked again when the last pump stopped with bytes possibly left behind: the
// service thread has just emptied it for every byte that woke it.
void TSerialDevice::Fill(TTransfer& read, Clock::time_point now) {
  do {
    Take(read, now);
  } while (read.done < read.length && FKernelBacklog && Pump());
}

bool TSerialDevice::ReadDone(const TTransfer& read, Clock::time_point now) const {
  if (read.done == read.length || read.endsAtOnce) return true;
  if (read.endsAtFirstByte && read.done > 0) return true;
  if (now >= read.deadline) return true;
  return read.done > 0 && read.interval > Clock::duration::zero() && now - read.lastByte >= read.interval;
}

void TSerialDevice::ProgressReads(Clock::time_point now) {
  while (!FReads.empty()) {
    TTransfer& read = FReads.front();
    Fill(read, now);
    if (FBroken || !ReadDone(read, now)) return;
    Finish(read.overlapped, ERROR_SUCCESS, read.done);
    FReads.pop_front();
  }
}

// Hands the kernel what it takes of `count` bytes and returns how many it took; a full kernel buffer
// stops it, and so does a failure, which `code` then tells.
size_t TSerialDevice::Send(const Byte* data, size_t count, DWORD& code) {
  size_t sent = 0;
  while (sent < count) {
    const ssize_t n = write(FFd, data + sent, count - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n < 0 && errno != EAGAIN) code = Win32ErrorFromErrno(errno);
      break;
    }
  }
  if (sent) WatchTransmitter();
  return sent;
}

// Sends what the kernel takes of the characters that go ahead of the writes; the line's refusal
// drops them all.
DWORD TSerialDevice::SendUrgent() {
  DWORD code = ERROR_SUCCESS;
  const size_t sent = Send(FUrgent.data(), FUrgent.size(), code);
  FUrgent.erase(FUrgent.begin(), FUrgent.begin() + static_cast<std::ptrdiff_t>(sent));
  if (code != ERROR_SUCCESS) FUrgent.clear();
  return code;
}

void TSerialDevice::ProgressWrites(Clock::time_point now) {
  FDsrHold = !OutputIdle() && FDcb.fOutxDsrFlow && DsrLow();
  if (!FDsrHold && !FXoffHold && !FUrgent.empty() && !FBroken) SendUrgent();  // a refusal reaches the writes as well
  // Until the characters sent ahead have gone, the writes only run out of time.
  const bool held = FDsrHold || !FUrgent.empty();
  while (!FWrites.empty() && !FBroken) {
    TTransfer& w = FWrites.front();
    DWORD code = ERROR_SUCCESS;
    if (!held) w.done += static_cast<DWORD>(Send(w.data + w.done, w.length - w.done, code));
    // A write that runs out of time completes with what the driver took, as a time-out does.
    if (code == ERROR_SUCCESS && w.done < w.length && now < w.deadline) break;
    Finish(w.overlapped, code, w.done);
    FWrites.pop_front();
  }
  if (OutputIdle()) FWritesIdle.notify_all();
}

void TSerialDevice::WatchTransmitter() {
  if (!(FMask & EV_TXEMPTY) && !FSoftToggle) return;
  FTxWatch = true;
  FTxPollAt = Clock::now();
  Wake();  // the service thread may be asleep with no deadline
}

// About when `characters` queued now will have left at the line's rate: when to look again.
TSerialDevice::Clock::duration TSerialDevice::QueueTime(DWORD characters) const {
  const auto perChar = std::chrono::microseconds(1000000ull * BitsPerCharacter(FDcb) / std::max<DWORD>(FDcb.BaudRate, 1));
  return std::clamp<Clock::duration>(perChar * characters, 1ms, 100ms);
}

void TSerialDevice::FailTransfers(std::deque<TTransfer>& transfers, DWORD code) {
  for (auto& t : transfers) Finish(t.overlapped, code, t.done);
  transfers.clear();
}

void TSerialDevice::FailAll(DWORD code) {
  FailTransfers(FReads, code);
  FailTransfers(FWrites, code);
  ++FTxAborts;
  FWritesIdle.notify_all();
  EndWait(0, code);
}

bool TSerialDevice::LineLost() {
  if (!FBroken) return false;
  FailAll(Win32ErrorFromErrno(FBroken));
  SetLastErrorFromErrno(FBroken);
  return true;
}

void TSerialDevice::SetLineLevel(int lines, bool on) {
  const int err = FLines->Set(lines, on);
  (void)err;  // best effort inside the transmit and receive paths; the settings calls report failures
}

// Only a device that has the line can have it low.
bool TSerialDevice::DsrLow() {
  DWORD status = 0;
  return FHasModemLines && FLines->Status(status) == 0 && !(status & MS_DSR_ON);
}

// Under DTR handshake DTR drops once fewer than XoffLim bytes of the receive buffer are free, and
// rises again once no more than XonLim are in use.
void TSerialDevice::DriveDtr() {
  if (FDcb.fDtrControl != DTR_CONTROL_HANDSHAKE) return;
  const size_t used = FRx.size();
  const bool on = FDtrOn ? used + FDcb.XoffLim <= FInQueue : used <= FDcb.XonLim;
  if (on == FDtrOn) return;
  SetLineLevel(tlDtr, on);
  FDtrOn = on;
}

// ---- calls ----

bool TSerialDevice::Setup(DWORD inQueue, DWORD outQueue) {
  std::lock_guard guard(FLock);
  // The receive buffer of the device follows the requested input size; the kernel keeps its own
  // queues, so the output size is only recorded.
  if (inQueue) FInQueue = inQueue;
  if (outQueue) FOutQueue = outQueue;
  Wake();
  return true;
}

bool TSerialDevice::GetState(DCB& dcb) {
  std::lock_guard guard(FLock);
  dcb = FDcb;
  return true;
}

bool TSerialDevice::SetState(const DCB& dcb) {
  const bool badSize = dcb.ByteSize < 5 || dcb.ByteSize > 8;
  const bool badStop = dcb.StopBits > TWOSTOPBITS || (dcb.ByteSize == 5 && dcb.StopBits == TWOSTOPBITS) ||
                       (dcb.ByteSize != 5 && dcb.StopBits == ONE5STOPBITS);
  const bool badXonXoff = (dcb.fOutX || dcb.fInX) && dcb.XonChar == dcb.XoffChar;
  if (dcb.BaudRate == 0 || badSize || badStop || dcb.Parity > SPACEPARITY || badXonXoff ||
      dcb.fDtrControl > DTR_CONTROL_HANDSHAKE || dcb.fRtsControl > RTS_CONTROL_TOGGLE)
    return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  if (int err = TtyApplyLine(FFd, dcb, dcb.fParity)) return FailErrno(err);
  if (dcb.fParity != FDcb.fParity) FMarkState = 0;
  // Transmit-continue-on-XOFF and the XON/XOFF limits of the kernel's own flow control have no
  // counterpart there: they are kept as given and read back. DSR flow, DSR sensitivity and DTR
  // handshake are ours.
  int err = FLines->Set(tlDtr, dcb.fDtrControl != DTR_CONTROL_DISABLE);
  const bool wantToggle = dcb.fRtsControl == RTS_CONTROL_TOGGLE;
  if (FDriverToggle && !wantToggle) {
    TtyRs485Toggle(FFd, false);
    FDriverToggle = false;
  }
  if (wantToggle && !FDriverToggle) FDriverToggle = TtyRs485Toggle(FFd, true) == 0;
  FSoftToggle = wantToggle && !FDriverToggle;
  if (!err && dcb.fRtsControl != RTS_CONTROL_HANDSHAKE && !FDriverToggle)
    err = FLines->Set(tlRts, dcb.fRtsControl == RTS_CONTROL_ENABLE);
  // A pseudo-terminal has no modem lines; its settings still apply.
  if (err && !NoModemLines(err)) return FailErrno(err);
  FDcb = dcb;
  FDtrOn = dcb.fDtrControl != DTR_CONTROL_DISABLE;
  DriveDtr();
  Wake();  // held output may go now, or must wait for DSR
  return true;
}

bool TSerialDevice::GetTimeouts(COMMTIMEOUTS& timeouts) {
  std::lock_guard guard(FLock);
  timeouts = FTimeouts;
  return true;
}

bool TSerialDevice::SetTimeouts(const COMMTIMEOUTS& timeouts) {
  if (timeouts.ReadIntervalTimeout == MAXDWORD && timeouts.ReadTotalTimeoutMultiplier == MAXDWORD &&
      timeouts.ReadTotalTimeoutConstant == MAXDWORD)
    return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  FTimeouts = timeouts;
  return true;
}

bool TSerialDevice::Read(void* buffer, DWORD count, DWORD* read, OVERLAPPED* overlapped) {
  if (!overlapped || (!buffer && count)) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  Pump();
  if (LineLost()) return false;
  if (!Begin(overlapped)) return false;
  const auto now = Clock::now();
  TTransfer r{overlapped, static_cast<Byte*>(buffer), count};
  const COMMTIMEOUTS& t = FTimeouts;
  if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0) {
    r.endsAtOnce = true;
  } else if (t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD) {
    r.endsAtFirstByte = true;
    r.deadline = now + std::chrono::milliseconds(t.ReadTotalTimeoutConstant);
  } else {
    const UInt64 total = UInt64{t.ReadTotalTimeoutMultiplier} * count + t.ReadTotalTimeoutConstant;
    if (total) r.deadline = now + std::chrono::milliseconds(total);
    r.interval = std::chrono::milliseconds(t.ReadIntervalTimeout);
  }
  if (FReads.empty()) {
    Fill(r, now);
    if (LineLost()) {
      const DWORD code = GetLastError();
      Finish(overlapped, code, r.done);
      return Fail(code);
    }
    if (ReadDone(r, now)) {
      Finish(overlapped, ERROR_SUCCESS, r.done);
      if (read) *read = r.done;
      return true;
    }
  }
  FReads.push_back(r);
  Wake();
  return Pending(read);
}

bool TSerialDevice::Write(const void* buffer, DWORD count, DWORD* written, OVERLAPPED* overlapped) {
  if (!overlapped || (!buffer && count)) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  if (FBroken) return FailErrno(FBroken);
  if (!Begin(overlapped)) return false;
  const auto now = Clock::now();
  TTransfer w{overlapped, static_cast<Byte*>(const_cast<void*>(buffer)), count};
  const UInt64 total = UInt64{FTimeouts.WriteTotalTimeoutMultiplier} * count + FTimeouts.WriteTotalTimeoutConstant;
  if (total) w.deadline = now + std::chrono::milliseconds(total);
  if (FSoftToggle && count) SetLineLevel(tlRts, true);
  const bool first = FWrites.empty();
  FWrites.push_back(w);
  if (first) {
    ProgressWrites(now);
    if (FWrites.empty()) {
      // Finished (or failed) inside the call.
      const ULONG_PTR code = overlapped->Internal;
      if (written) *written = static_cast<DWORD>(overlapped->InternalHigh);
      if (code != ERROR_SUCCESS) return Fail(static_cast<DWORD>(code));
      return true;
    }
  }
  Wake();
  return Pending(written);
}

bool TSerialDevice::WaitEvent(DWORD* eventMask, OVERLAPPED* overlapped) {
  if (!overlapped || !eventMask) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  if (FWaitOverlapped) return Fail(ERROR_INVALID_PARAMETER);  // one wait at a time
  if (FMask == 0) return Fail(ERROR_INVALID_PARAMETER);
  Pump();
  if (LineLost()) return false;
  if (!Begin(overlapped)) return false;
  if (FHistory) {
    *eventMask = FHistory;
    FHistory = 0;
    Finish(overlapped, ERROR_SUCCESS, 0);
    return true;
  }
  // No wake-up for the service thread: it watches for input all the time, and what it samples
  // for the other events follows the mask, not the wait.
  FWaitOverlapped = overlapped;
  FWaitMask = eventMask;
  return Pending(nullptr);
}

bool TSerialDevice::SetMask(DWORD eventMask) {
  std::lock_guard guard(FLock);
  // A pending wait ends with an empty mask, as it does when the mask changes under it.
  EndWait(0, ERROR_SUCCESS);
  FMask = eventMask;
  FHistory = 0;
  if (FHasModemLines) FLines->Status(FModemLast);
  FModemPollAt = Clock::now() + kModemPollPeriod;
  Wake();
  return true;
}

DWORD TSerialDevice::Mask() {
  std::lock_guard guard(FLock);
  return FMask;
}

bool TSerialDevice::Cancel() {
  std::lock_guard guard(FLock);
  FailAll(ERROR_OPERATION_ABORTED);
  return true;
}

bool TSerialDevice::Purge(DWORD flags) {
  if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  if (flags & PURGE_TXABORT) FailTransfers(FWrites, ERROR_OPERATION_ABORTED);
  if (flags & PURGE_TXCLEAR) FUrgent.clear();
  if (flags & (PURGE_TXABORT | PURGE_TXCLEAR)) {
    ++FTxAborts;  // what a flush waits for is gone
    FWritesIdle.notify_all();
  }
  if (flags & PURGE_RXABORT) FailTransfers(FReads, ERROR_OPERATION_ABORTED);
  if (flags & PURGE_RXCLEAR) {
    FRx.clear();
    DriveDtr();
    FMarkState = 0;
    FRx80Raised = false;
    FHistory &= ~EV_RXCHAR;
  }
  // What a pseudo-terminal's kernel still holds of our output is already the other end's input,
  // on its way to a reader a busy machine has not run yet: there is no line left to clear, and a
  // flush would drop characters that were sent.
  const bool clearOutput = (flags & PURGE_TXCLEAR) && !FPseudoTerminal;
  if (int err = TtyFlush(FFd, flags & PURGE_RXCLEAR, clearOutput); err && !FBroken) return FailErrno(err);
  return true;
}

bool TSerialDevice::Flush() {
  // The driver's queue is watched rather than drained in one blocking call, so that a line held by
  // flow control cannot hold the caller for ever: CancelIo or a transmit purge from another thread
  // ends the flush.
  std::unique_lock lock(FLock);
  const int aborts = FTxAborts;
  for (;;) {
    if (FTxAborts != aborts) return Fail(ERROR_OPERATION_ABORTED);
    if (FBroken) return FailErrno(FBroken);
    DWORD in = 0, out = 0;
    if (OutputIdle()) {
      if (int err = TtyQueues(FFd, in, out)) return FailErrno(err);
      if (out == 0) break;
    }
    FWritesIdle.wait_for(lock, OutputIdle() ? QueueTime(out) : 100ms);
  }
  lock.unlock();
  // What is left sits in the UART itself and leaves within a few character times.
  if (int err = TtyDrain(FFd)) return FailErrno(err);
  return true;
}

bool TSerialDevice::Escape(DWORD function) {
  std::lock_guard guard(FLock);
  int err = 0;
  switch (function) {
    case SETXOFF:
    case SETXON:
      err = TtyOutputFlow(FFd, function == SETXON);
      if (!err) FXoffHold = function == SETXOFF;
      if (!err && !FXoffHold && !FUrgent.empty()) Wake();  // the characters held back may go now
      break;
    case SETRTS:
    case CLRRTS:
      err = FLines->Set(tlRts, function == SETRTS);
      break;
    case SETDTR:
    case CLRDTR:
      err = FLines->Set(tlDtr, function == SETDTR);
      if (!err) FDtrOn = function == SETDTR;
      break;
    case SETBREAK:
    case CLRBREAK:
      err = TtyBreak(FFd, function == SETBREAK);
      break;
    default:
      return Fail(ERROR_INVALID_PARAMETER);
  }
  if (err && !(NoModemLines(err) && function >= SETRTS && function <= CLRDTR)) return FailErrno(err);
  return true;
}

bool TSerialDevice::TransmitChar(char c) {
  std::lock_guard guard(FLock);
  if (FBroken) return FailErrno(FBroken);
  if (FSoftToggle) SetLineLevel(tlRts, true);
  // With the kernel's buffer full, or output held for DSR or by an Xoff, the character waits here
  // ahead of the rest of the pending writes, where the state flags can tell of it.
  FUrgent.push_back(static_cast<Byte>(c));
  FDsrHold = FDcb.fOutxDsrFlow && DsrLow();
  if (FDsrHold) {
    Wake();
    return true;
  }
  if (FXoffHold) return true;
  if (const DWORD code = SendUrgent(); code != ERROR_SUCCESS) return Fail(code);
  if (!FUrgent.empty()) Wake();
  return true;
}

bool TSerialDevice::ClearError(DWORD* errors, COMSTAT* stat) {
  std::lock_guard guard(FLock);
  Pump();
  LineLost();
  if (FHasCounts && !FBroken) CheckCounts();
  if (errors) *errors = FErrors;
  FErrors = 0;
  if (!stat) return true;
  *stat = COMSTAT{};
  DWORD in = 0, out = 0;
  if (!FBroken) TtyQueues(FFd, in, out);
  stat->cbInQue = static_cast<DWORD>(FRx.size()) + in;
  stat->cbOutQue = out + static_cast<DWORD>(FUrgent.size());
  for (const auto& w : FWrites) stat->cbOutQue += w.length - w.done;
  DWORD lines = 0;
  if (FHasModemLines && FLines->Status(lines) == 0) {
    const bool ctsFlow = FDcb.fOutxCtsFlow || FDcb.fRtsControl == RTS_CONTROL_HANDSHAKE;
    stat->fCtsHold = ctsFlow && !(lines & MS_CTS_ON) && stat->cbOutQue > 0;
    stat->fDsrHold = FDcb.fOutxDsrFlow && !(lines & MS_DSR_ON) && stat->cbOutQue > 0;
  }
  stat->fXoffHold = FXoffHold;
  stat->fTxim = !FUrgent.empty();
  return true;
}

bool TSerialDevice::ModemStatus(DWORD* status) {
  if (!status) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard guard(FLock);
  *status = 0;
  // A device without modem lines (a pseudo-terminal) reports none of them on.
  if (int err = FLines->Status(*status); err && !NoModemLines(err)) return FailErrno(err);
  return true;
}
