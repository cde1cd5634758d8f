#pragma once
// A pseudo-terminal pair whose far end is a small scripted Modbus peer on its own thread: it
// collects each frame the library sends and answers with what the test's responder returns. Frames
// are told apart by their content, as a length-aware master or server does, never by silence: a
// peer starved by a busy machine must not run two frames into one. Plus a message pump for waiting
// on the library's events.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "modbus/ModbusFraming.h"
#include "platform/classes/MessageLoop.h"

namespace peer {

using Frame = std::vector<Byte>;
using Responder = std::function<Frame(const Frame& query)>;

// Appends the CRC (low byte first) to an RTU frame.
inline Frame WithCrc(Frame f) {
  Word crc = CalcCRC16(f.data(), f.size());
  f.push_back(static_cast<Byte>(crc));
  f.push_back(static_cast<Byte>(crc >> 8));
  return f;
}

// Generous bound for anything a test waits for: only a hang should ever reach it, however busy the
// machine is.
constexpr int PatienceMs = 30000;

// Handles the GUI thread's messages until done() holds; false after the bound.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = PatienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

// Which frames the peer hears: a client's queries, or a server's replies.
enum class Heard { Queries, Replies };

// The length of the RTU frame at the front of bytes as its function code tells it, CRC included;
// 0 while too few bytes are in to tell, -1 for a function code whose frames have no known length.
inline long RtuFrameLength(const Frame& b, Heard heard) {
  if (b.size() < 2) return 0;
  // A length given by a count byte at index `at`, plus the fixed part of the frame.
  auto counted = [&](size_t at, long fixed) -> long { return b.size() > at ? fixed + b[at] : 0; };
  const Byte function = b[1];
  if (heard == Heard::Replies) {
    if (function & 0x80) return 5;
    switch (function) {
      case 1: case 2: case 3: case 4: case 12: case 17: case 20: case 21: case 23: return counted(2, 5);
      case 5: case 6: case 8: case 11: case 15: case 16: return 8;
      case 7: return 5;
      case 22: return 10;
      default: return -1;
    }
  }
  switch (function) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: return 8;
    case 7: case 11: case 12: case 17: return 4;
    case 15: case 16: return counted(6, 9);
    case 20: case 21: return counted(2, 5);
    case 22: return 10;
    case 23: return counted(10, 13);
    default: return -1;
  }
}

// The length of the complete frame at the front of bytes, or 0 while it is still arriving: an
// ASCII frame ends with its line feed; an RTU frame has the length its function code gives, or,
// for other codes, is the shortest run whose CRC checks.
inline size_t CompleteFrameLength(const Frame& b, Heard heard) {
  if (b.empty()) return 0;
  if (b[0] == ':') {
    auto lf = std::find(b.begin(), b.end(), Byte('\n'));
    return lf == b.end() ? 0 : size_t(lf - b.begin()) + 1;
  }
  const long known = RtuFrameLength(b, heard);
  if (known > 0) return b.size() >= size_t(known) ? size_t(known) : 0;
  if (known == 0) return 0;
  for (size_t n = 4; n <= b.size(); ++n)
    if (CalcCRC16(b.data(), n) == 0) return n;
  return 0;
}

class ScriptedPeer {
public:
  explicit ScriptedPeer(Heard heard = Heard::Queries) : FHeard(heard) {
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0) ADD_FAILURE() << "no pseudo-terminal";
    FSlavePath = ptsname(FMaster);
    // Keeping the slave open here too keeps the line up while the library closes and reopens it.
    FSlaveKeep = open(FSlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    FThread = std::thread([this] { Run(); });
  }
  ~ScriptedPeer() {
    FStop = true;
    FThread.join();
    close(FSlaveKeep);
    close(FMaster);
  }
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  String Port() const { return String(FSlavePath.begin(), FSlavePath.end()); }
  void SetResponder(Responder r) {
    std::lock_guard<std::mutex> lock(FLock);
    FResponder = std::move(r);
  }
  // Every frame the library sent so far.
  std::vector<Frame> Received() {
    std::lock_guard<std::mutex> lock(FLock);
    return FReceived;
  }
  size_t ReceivedCount() {
    std::lock_guard<std::mutex> lock(FLock);
    return FReceived.size();
  }
  void Send(const Frame& bytes) { WriteAll(bytes); }

private:
  void WriteAll(const Frame& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(FMaster, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else {
        pollfd p{FMaster, POLLOUT, 0};
        poll(&p, 1, 10);
      }
    }
  }

  void Run() {
    Frame pending;
    while (!FStop) {
      pollfd p{FMaster, POLLIN, 0};
      if (poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
        Byte buffer[512];
        ssize_t n = read(FMaster, buffer, sizeof buffer);
        if (n > 0) pending.insert(pending.end(), buffer, buffer + n);
      }
      while (size_t length = CompleteFrameLength(pending, FHeard)) {
        const Frame frame(pending.begin(), pending.begin() + long(length));
        pending.erase(pending.begin(), pending.begin() + long(length));
        Frame reply;
        {
          std::lock_guard<std::mutex> lock(FLock);
          FReceived.push_back(frame);
          if (FResponder) reply = FResponder(frame);
        }
        if (!reply.empty()) WriteAll(reply);
      }
    }
  }

  const Heard FHeard;
  int FMaster = -1;
  int FSlaveKeep = -1;
  std::string FSlavePath;
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  Responder FResponder;
  std::vector<Frame> FReceived;
  std::thread FThread;
};

}  // namespace peer
