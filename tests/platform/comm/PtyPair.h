#pragma once
// A pseudo-terminal pair for the serial device tests: the port opens the slave by its path, the
// test plays the far end through the master.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "platform/comm/Comm.h"
#include "tests/platform/Waiting.h"

// kSettleBound as the Win32 waits take it.
inline constexpr DWORD kSettleMs = static_cast<DWORD>(kSettleBound.count());

class PtyPair {
public:
  PtyPair() {
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0) ADD_FAILURE() << "no pseudo-terminal";
    FSlave = FMaster >= 0 ? ptsname(FMaster) : "";
  }
  ~PtyPair() { CloseMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& SlavePath() const { return FSlave; }
  String SlaveName() const { return UTF8ToString(FSlave); }
  int Master() const { return FMaster; }
  void CloseMaster() {
    if (FMaster >= 0) close(FMaster);
    FMaster = -1;
  }

  // The far end sends.
  void Send(const std::string& bytes) const {
    ASSERT_EQ(write(FMaster, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the port sent, read until done() holds for it; shorter only when the bound ran out first.
  std::string ReceiveUntil(const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds bound = kSettleBound) const {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done(got) && std::chrono::steady_clock::now() < end) {
      pollfd p{FMaster, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(FMaster, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  // `count` bytes the port sent (fewer only when they never came), or whatever it sent within a
  // quiet period given as the bound.
  std::string Receive(size_t count, std::chrono::milliseconds bound = kSettleBound) const {
    return ReceiveUntil([count](const std::string& got) { return got.size() >= count; }, bound);
  }

private:
  int FMaster = -1;
  std::string FSlave;
};

// A port opened on the slave and closed at the end, plus an overlapped record with its event.
struct OpenPort {
  explicit OpenPort(const PtyPair& pty)
      : handle(CreateFileW(pty.SlaveName().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr)) {
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
  }
  ~OpenPort() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  OpenPort(const OpenPort&) = delete;
  OpenPort& operator=(const OpenPort&) = delete;
  HANDLE handle;
};

struct Overlapped {
  Overlapped() { record.hEvent = CreateEvent(nullptr, true, false, nullptr); }
  ~Overlapped() { CloseHandle(record.hEvent); }
  Overlapped(const Overlapped&) = delete;
  Overlapped& operator=(const Overlapped&) = delete;
  bool Done(DWORD ms) const { return WaitForSingleObject(record.hEvent, ms) == WAIT_OBJECT_0; }
  OVERLAPPED record;
};
