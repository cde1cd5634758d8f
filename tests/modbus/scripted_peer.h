#pragma once
// A pseudo-terminal pair whose far end is a small scripted Modbus peer on its own thread: it
// collects each frame the library sends (ending at a short silence) and answers with what the
// test's responder returns. Plus a message pump for waiting on the library's events.

#include <gtest/gtest.h>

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

// Handles the GUI thread's messages until done() holds; false after the bound.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  for (;;) {
    ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

class ScriptedPeer {
public:
  ScriptedPeer() {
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
      int ready = poll(&p, 1, 5);
      if (ready > 0 && (p.revents & POLLIN)) {
        Byte buffer[512];
        ssize_t n = read(FMaster, buffer, sizeof buffer);
        if (n > 0) pending.insert(pending.end(), buffer, buffer + n);
        continue;
      }
      if (pending.empty()) continue;
      Frame reply;
      {
        std::lock_guard<std::mutex> lock(FLock);
        FReceived.push_back(pending);
        if (FResponder) reply = FResponder(pending);
      }
      pending.clear();
      if (!reply.empty()) WriteAll(reply);
    }
  }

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
