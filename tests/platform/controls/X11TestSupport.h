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
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls/WindowSystem.h"
#include "tests/platform/Waiting.h"

extern char** environ;

inline bool ProgramInstalled(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class TXvfb {
public:
  static bool Installed() { return ProgramInstalled("Xvfb"); }
  static bool WindowManagerInstalled() { return ProgramInstalled("openbox"); }

  // Starts the server with one screen (width x height x depth) of dpi pixels per inch (by default
  // 96, as the forms are designed: Xvfb would say 100), with a window manager (openbox) on it when
  // asked; false (with the reason) when either does not come up.
  bool Start(std::string& whyNot, bool withWindowManager = false, const std::string& screen = "1280x1024x24",
             int dpi = 96) {
    int fds[2];
    if (pipe(fds) != 0) return whyNot = "no pipe", false;
    std::string fd = std::to_string(fds[1]);
    const std::string resolution = std::to_string(dpi);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", resolution.c_str(),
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
    return !withWindowManager || StartWindowManager(whyNot);
  }

  void Stop() {
    if (FWindowManagerPid > 0) {
      kill(FWindowManagerPid, SIGTERM);
      waitpid(FWindowManagerPid, nullptr, 0);
      FWindowManagerPid = 0;
    }
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    FPid = 0;
  }

  const std::string& Display() const { return FDisplay; }

private:
  bool StartWindowManager(std::string& whyNot) {
    // It runs its start-up command once it is in charge of the display, its own start-up done: a
    // window shown earlier may be lost on the way.
    const std::string started = testing::TempDir() + "openbox-started." + std::to_string(getpid());
    std::remove(started.c_str());
    const std::string signal = "touch " + started;
    const char* argv[] = {"openbox", "--sm-disable", "--startup", signal.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&FWindowManagerPid, "openbox", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return whyNot = "openbox did not start", false;
    const bool up = WaitUntil([&] { return access(started.c_str(), F_OK) == 0; });
    std::remove(started.c_str());
    return up || (whyNot = "openbox did not take charge of the display", false);
  }

  pid_t FPid = 0;
  pid_t FWindowManagerPid = 0;
  std::string FDisplay;
};

// Starts the server and makes an X11 window system on it this process's window system: empty when
// both came up, else the reason.
inline std::string StartX11WindowSystem(TXvfb& Server, bool WithWindowManager = false) {
  std::string whyNot;
  if (!Server.Start(whyNot, WithWindowManager)) return whyNot;
  String why;
  std::unique_ptr<TWindowSystem> system = CreateX11WindowSystem(&why);
  if (!system) return UTF8Encode(why);
  SetWindowSystem(std::move(system));
  return {};
}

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

// Runs a command on another thread while this one keeps serving the X connection (the command
// may be talking to this process, as xclip does when it reads our clipboard).
inline std::string CommandOutputWhilePumping(const std::string& command) {
  std::string output;
  std::atomic<bool> finished = false;
  std::thread worker([&] {
    output = CommandOutput(command);
    finished = true;
  });
  // Served until it ends: a command that needs us would otherwise never finish.
  while (!ServeUntil([&] { return finished.load(); })) ADD_FAILURE() << command << " runs on and on";
  worker.join();
  return output;
}

// ---- driving a program through its control dump (FG_CONTROL_DUMP) --------------------------

// One control's line of the dump.
struct TDumpedControl {
  std::string Text;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Enabled = false, Visible = false, Focused = false;
  bool Found = false;
};

inline std::string JsonField(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  std::size_t at = line.find(quoted);
  if (at == std::string::npos) return {};
  at += quoted.size();
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string value;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      const char escaped = line[++at];
      value += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
    } else {
      value += line[at];
    }
  }
  return value;
}

// The dump as it stood at one moment: a program rewrites it whole after each paint pass, so
// everything a test asks of one snapshot belongs together, while two reads of the file may see two
// different moments.
class TControlDump {
public:
  explicit TControlDump(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) FLines.push_back(line);
  }

  // The last line for the control called name (Found false when there is none).
  TDumpedControl Find(const std::string& name) const {
    return FindWhere([&](const std::string& line) { return JsonField(line, "name") == name; });
  }
  // A radio group's item: the dump lists the group's buttons by their text, without names.
  TDumpedControl RadioItem(const std::string& group, const std::string& text) const {
    return FindWhere([&](const std::string& line) { return JsonField(line, "parent") == group && JsonField(line, "text") == text; });
  }
  // The last line that matches (a test of the line's fields; Found false when none does).
  template <class Match>
  TDumpedControl FindWhere(Match matches) const {
    TDumpedControl control;
    for (const std::string& line : FLines)
      if (matches(line)) {
        control.Text = JsonField(line, "text");
        control.Left = std::atoi(JsonField(line, "left").c_str());
        control.Top = std::atoi(JsonField(line, "top").c_str());
        control.Width = std::atoi(JsonField(line, "width").c_str());
        control.Height = std::atoi(JsonField(line, "height").c_str());
        control.Enabled = JsonField(line, "enabled") == "true";
        control.Visible = JsonField(line, "visible") == "true";
        control.Focused = JsonField(line, "focused") == "true";
        control.Found = true;
      }
    return control;
  }

private:
  std::vector<std::string> FLines;
};

// The folder of this test program, where build artefacts go; the demos lie in ../tools.
inline std::string ProgramFolder() {
  char self[4096] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, std::size_t(n)) : std::string();
  return path.substr(0, path.rfind('/'));
}

inline std::string Shell(const std::string& command) { return CommandOutput(command + " 2>/dev/null"); }

// A screenshot taken with import's arguments (the whole screen: "-window root") and kept next to
// the test program as `name`; its size as identify reads it ("W H"). It is taken into a file of
// this process and then moved into place, so copies of a test running side by side never see each
// other's file half written or just removed.
inline std::string KeepScreenshot(const std::string& importArguments, const std::string& name) {
  const std::string kept = ProgramFolder() + "/" + name;
  const std::string own = kept + "." + std::to_string(getpid()) + ".png";
  Shell("import " + importArguments + " " + own);
  const std::string size = Shell("identify -format '%w %h' " + own);
  std::rename(own.c_str(), kept.c_str());
  return size;
}

// Whether a popup (an override-redirect window, such as a combo box's dropped list) is on the
// screen, asked of the X server, so a test clicks into a list only once it is there.
inline bool PopupShown() {
  // One line per top-level window: its state as xwininfo tells it.
  const std::string windows = Shell(
      "xwininfo -root -children | awk '/^ +0x/ {print $1}' | "
      "while read w; do xwininfo -id $w -stats | tr '\\n' ' '; echo; done");
  std::size_t start = 0;
  for (std::size_t end; (end = windows.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string window = windows.substr(start, end - start);
    if (window.find("Map State: IsViewable") != std::string::npos &&
        window.find("Override Redirect State: yes") != std::string::npos)
      return true;
  }
  return false;
}

// A point in the control for xdotool: its centre, or dx/dy from its top left corner.
inline std::string Center(const TDumpedControl& c, int dx = -1, int dy = -1) {
  const int x = dx < 0 ? c.Left + c.Width / 2 : c.Left + dx;
  const int y = dy < 0 ? c.Top + c.Height / 2 : c.Top + dy;
  return std::to_string(x) + " " + std::to_string(y);
}

// A demo program from the build's tools folder on a private Xvfb server, writing its control dump
// for the test, which drives it with xdotool and reads its controls back; stopped at the end.
class DemoOnXvfbTest : public ::testing::Test {
protected:
  // Skips the test when Xvfb or one of the tools (the window manager, when asked for) is not
  // installed.
  void StartDemo(const std::string& demo, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& tools = {"xdotool"}, bool WithWindowManager = false) {
    for (const std::string& tool : tools)
      if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
    if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    if (WithWindowManager && !TXvfb::WindowManagerInstalled()) GTEST_SKIP() << "openbox is not installed";
    std::string whyNot;
    ASSERT_TRUE(FServer.Start(whyNot, WithWindowManager, FScreen, FDpi)) << whyNot;
    FDump = testing::TempDir() + demo + "-dump." + std::to_string(getpid()) + ".jsonl";
    Spawn(demo, arguments, FDump, FDemoPid);
  }

  // Another demo on the same server (after StartDemo), writing a dump of its own, whose path it
  // returns for Dump(path); stopped at the end.
  std::string StartAnotherDemo(const std::string& demo, const std::vector<std::string>& arguments) {
    const std::string dump = testing::TempDir() + demo + "-dump-" + std::to_string(FOthers.size() + 2) + "." +
                             std::to_string(getpid()) + ".jsonl";
    FOthers.push_back({0, dump});
    Spawn(demo, arguments, dump, FOthers.back().Pid);
    return dump;
  }

  void Spawn(const std::string& demo, const std::vector<std::string>& arguments, const std::string& dump, pid_t& pid) {
    const std::string path = ProgramFolder() + "/../tools/" + demo;
    ASSERT_EQ(access(path.c_str(), X_OK), 0) << path << " is missing: build " << demo << " first";
    std::remove(dump.c_str());
    // The demo runs on the X server, whatever the tests' own window system is.
    unsetenv("FG_WINDOW_SYSTEM");
    setenv("FG_CONTROL_DUMP", dump.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    unsetenv("FG_CONTROL_DUMP");
    setenv("FG_WINDOW_SYSTEM", "headless", 1);
    ASSERT_EQ(failed, 0) << path << " did not start";
  }

  void TearDown() override {
    for (TOtherDemo& other : FOthers) {
      if (other.Pid > 0) {
        kill(other.Pid, SIGTERM);
        waitpid(other.Pid, nullptr, 0);
      }
      std::remove(other.Dump.c_str());
    }
    if (FDemoPid > 0) {
      kill(FDemoPid, SIGTERM);
      waitpid(FDemoPid, nullptr, 0);
    }
    FServer.Stop();
    if (!FDump.empty()) std::remove(FDump.c_str());
  }

  // Waits for the demo's first dump, with its control called name: a sanitized program starting
  // on a busy machine (its fonts, its forms) takes far longer than anything it does later.
  bool Started(const std::string& name) const {
    return WaitUntil([&] { return Control(name).Found; }, std::chrono::minutes(2));
  }
  TControlDump Dump() const { return TControlDump(FDump); }
  TDumpedControl Control(const std::string& name) const { return Dump().Find(name); }
  // A control of another demo, by the path of its dump.
  TDumpedControl ControlIn(const std::string& dump, const std::string& name) const {
    return TControlDump(dump).Find(name);
  }
  // Waits until one snapshot of the dump satisfies the whole condition, and leaves the last
  // snapshot looked at in `last` for the test's checks and messages. A wait for many answers of
  // another program (a gauge's polls) takes a longer bound.
  bool DumpShows(const std::function<bool(const TControlDump&)>& condition, TControlDump* last = nullptr,
                 std::chrono::milliseconds bound = kSettleBound) const {
    return WaitUntil(
        [&] {
          TControlDump dump = Dump();
          const bool held = condition(dump);
          if (last) *last = std::move(dump);
          return held;
        },
        bound);
  }

  // Whether the demo has ended; its exit status is then in FExitStatus (128 + the signal when a
  // signal ended it).
  bool DemoEnded() {
    int status = 0;
    if (FDemoPid <= 0) return true;
    if (waitpid(FDemoPid, &status, WNOHANG) != FDemoPid) return false;
    FDemoPid = 0;
    FExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }

  struct TOtherDemo {
    pid_t Pid;
    std::string Dump;
  };

  TXvfb FServer;
  // The screen StartDemo starts the server with: its size and depth, its pixels per inch.
  std::string FScreen = "1280x1024x24";
  int FDpi = 96;
  std::string FDump;
  pid_t FDemoPid = 0;
  std::vector<TOtherDemo> FOthers;
  int FExitStatus = -1;
};
