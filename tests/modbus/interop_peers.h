#pragma once
// What the interop, timing and gauge tests share: pseudo-terminal links, a libmodbus server on a
// thread, the tool programs (gauge simulator, pacing relay, the pymodbus peer) as child processes,
// and a message pump that waits for the library's events with a generous bound.

#include <modbus/modbus.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/system/Types.h"

extern char** environ;

namespace interop {

using namespace std::chrono_literals;

// Generous bound for anything the tests wait for: the suite runs under sanitizers beside other
// test programs on a machine that may be busy with other work, so only a hang should reach it.
constexpr auto Patience = 30s;

// Runs the GUI thread's messages until done() holds; false when the bound passed first.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::duration_cast<std::chrono::milliseconds>(Patience)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// Keeps the GUI thread's messages flowing for a while (to see that nothing more arrives).
inline void PumpFor(std::chrono::milliseconds span) {
  PumpUntil([] { return false; }, span);
}

// An RTU frame with its CRC appended (computed here, independently of the library).
inline std::vector<Byte> WithCrc(std::vector<Byte> frame) {
  uint16_t crc = 0xFFFF;
  for (Byte b : frame) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
  }
  frame.push_back(Byte(crc & 0xFF));
  frame.push_back(Byte(crc >> 8));
  return frame;
}

// A pseudo-terminal pair in raw mode. The library opens SlavePath; a peer works on Master. The
// slave stays open here too, so the line survives the library closing and reopening it.
struct PtyLink {
  int Master = -1;
  int Slave = -1;
  std::string SlavePath;

  PtyLink() {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&Master, &Slave, name, &raw, nullptr) != 0)
      throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    fcntl(Master, F_SETFD, FD_CLOEXEC);
    fcntl(Slave, F_SETFD, FD_CLOEXEC);
    SlavePath = name;
  }
  ~PtyLink() {
    close(Master);
    close(Slave);
  }
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  String Port() const { return UTF8ToString(SlavePath); }

  void Write(const std::vector<Byte>& bytes) const {
    if (write(Master, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
      throw std::runtime_error("writing the pseudo-terminal failed");
  }
  // Everything that arrives until the line has been quiet for `quiet`.
  std::vector<Byte> ReadUntilQuiet(std::chrono::milliseconds quiet = 100ms,
                                   std::chrono::milliseconds first = std::chrono::duration_cast<std::chrono::milliseconds>(Patience)) const {
    std::vector<Byte> got;
    for (auto wait = first;; wait = quiet) {
      pollfd p{Master, POLLIN, 0};
      if (poll(&p, 1, int(wait.count())) <= 0) return got;
      Byte block[512];
      ssize_t n = read(Master, block, sizeof block);
      if (n <= 0) return got;
      got.insert(got.end(), block, block + n);
    }
  }
};

// A libmodbus RTU server (9600 8N1; the pty ignores the rate) answering on a descriptor from its
// own thread. Its data live in a libmodbus mapping; touch them only inside With().
class LibmodbusServer {
public:
  LibmodbusServer(int fd, int address, int bits = 100, int inputBits = 100, int registers = 200,
                  int inputRegisters = 100)
      : FCtx(modbus_new_rtu("/dev/null", 9600, 'N', 8, 1)),
        FMap(modbus_mapping_new(bits, inputBits, registers, inputRegisters)) {
    if (!FCtx || !FMap) throw std::runtime_error("libmodbus server set-up failed");
    modbus_set_slave(FCtx, address);
    modbus_set_socket(FCtx, fd);
    modbus_set_indication_timeout(FCtx, 0, 50000);
    FThread = std::thread([this] { Serve(); });
  }
  ~LibmodbusServer() {
    FStop = true;
    FThread.join();
    modbus_mapping_free(FMap);
    modbus_free(FCtx);  // the descriptor belongs to the caller
  }
  LibmodbusServer(const LibmodbusServer&) = delete;
  LibmodbusServer& operator=(const LibmodbusServer&) = delete;

  template <class F>
  auto With(F&& f) {
    std::lock_guard lock(FMutex);
    return f(*FMap);
  }
  int Queries() const { return FQueries; }
  // Stops answering (the line stays open), to let the client time out.
  void SetSilent(bool silent) { FSilent = silent; }

private:
  void Serve() {
    uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!FStop) {
      const int length = modbus_receive(FCtx, query);
      if (length <= 0) continue;
      if (!FSilent) {
        std::lock_guard lock(FMutex);
        modbus_reply(FCtx, query, length, FMap);
      }
      ++FQueries;  // once applied: whoever sees the count sees what the query changed
    }
  }

  modbus_t* FCtx;
  modbus_mapping_t* FMap;
  std::mutex FMutex;
  std::atomic<bool> FStop{false}, FSilent{false};
  std::atomic<int> FQueries{0};
  std::thread FThread;
};

// The folder of the tool programs in this build tree (tests/ and tools/ are siblings).
inline std::string ToolPath(const std::string& relative) {
  char self[4096] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string();
  dir = dir.substr(0, dir.rfind('/'));
  std::string path = dir + "/../tools/" + relative;
  if (access(path.c_str(), X_OK) != 0)
    throw std::runtime_error(path + " is missing: build the tools (gauge-sim, pacing-relay) first");
  return path;
}

// A child process whose standard output announces pseudo-terminal paths, one per line, and may
// report more later; it is ended (SIGTERM, then reaped) when this object goes.
class ChildProcess {
public:
  ChildProcess(const std::vector<std::string>& argv, int announcedLines) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawn(&FPid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FOut = out[0];
    if (rc != 0) {
      close(FOut);
      throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (int(Lines().size()) < announcedLines && std::chrono::steady_clock::now() < deadline) ReadOutput(100);
    if (int(Lines().size()) < announcedLines) {
      Stop();
      throw std::runtime_error(argv[0] + " did not announce its pseudo-terminal");
    }
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  const std::string& Line(int i) const {
    FLines = Lines();
    return FLines.at(size_t(i));
  }
  String Port(int i = 0) const { return UTF8ToString(Line(i)); }
  // Stops the child where it is (it answers nothing) or lets it go on.
  void Suspend(bool On) const {
    if (FPid > 0) kill(FPid, On ? SIGSTOP : SIGCONT);
  }

  // Takes in what the child has written so far (waiting at most timeoutMs for something).
  void ReadOutput(int timeoutMs = 0) {
    pollfd p{FOut, POLLIN, 0};
    if (FOut < 0 || poll(&p, 1, timeoutMs) <= 0) return;
    char block[1024];
    ssize_t n = read(FOut, block, sizeof block);
    if (n > 0) FText.append(block, size_t(n));
  }
  // The complete lines written so far.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = FText.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(FText.substr(start, nl - start));
    return lines;
  }

private:
  void Stop() {
    if (FOut >= 0) close(FOut);
    FOut = -1;
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    kill(FPid, SIGCONT);  // a suspended child ends only once it runs again
    waitpid(FPid, nullptr, 0);
    FPid = -1;
  }

  pid_t FPid = -1;
  int FOut = -1;
  std::string FText;
  mutable std::vector<std::string> FLines;
};

}  // namespace interop
