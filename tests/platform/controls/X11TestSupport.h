#pragma once
// A private X server for tests that need a real display: Xvfb picks a free display number itself
// (-displayfd), the test process points DISPLAY at it, and it is stopped when the suite ends.
// Also: running the X command-line tools the tests drive it with.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/classes/MessageLoop.h"

extern char** environ;

inline bool ProgramInstalled(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class TXvfb {
public:
  static bool Installed() { return ProgramInstalled("Xvfb"); }

  // Starts the server; false (with the reason) when it does not come up.
  bool Start(std::string& whyNot) {
    int fds[2];
    if (pipe(fds) != 0) return whyNot = "no pipe", false;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&FPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed) {
      close(fds[0]);
      return whyNot = "Xvfb did not start", false;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return whyNot = "Xvfb gave no display number", false;
    FDisplay = ":" + number;
    setenv("DISPLAY", FDisplay.c_str(), 1);
    return true;
  }

  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    FPid = 0;
  }

  const std::string& Display() const { return FDisplay; }

private:
  pid_t FPid = 0;
  std::string FDisplay;
};

// Runs a shell command and returns its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Keeps the message loop (and so the X connection) served until the condition holds or the time
// is up; true when it held.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Runs a command on another thread while this one keeps serving the X connection (the command
// may be talking to this process, as xclip does when it reads our clipboard).
inline std::string CommandOutputWhilePumping(const std::string& command) {
  std::string output;
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    output = CommandOutput(command);
    finished = true;
  });
  PumpUntil([&] { return finished.load(); }, std::chrono::seconds(10));
  worker.join();
  return output;
}
