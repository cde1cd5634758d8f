// The namespace tool's watch: started as a reader starts it, it reports each change of a watched
// temporary folder, stops after the notifications asked for or when interrupted, and refuses what
// it cannot watch.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ShellnsPath() {
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string exe(self, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/../tools/shellns";
}

// The tool running with its standard output and error on one pipe; ended when this goes.
class TToolRun {
public:
  explicit TToolRun(std::vector<std::string> Arguments) {
    Arguments.insert(Arguments.begin(), ShellnsPath());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    FPid = fork();
    if (FPid == 0) {
      dup2(pipeEnds[1], 1);
      dup2(pipeEnds[1], 2);
      close(pipeEnds[0]);
      std::vector<char*> argv;
      for (std::string& a : Arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    FOut = pipeEnds[0];
  }
  ~TToolRun() {
    if (FPid > 0 && !FReaped) {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
    close(FOut);
  }
  // The next line printed; "" once the tool closed its output (or after a minute of silence).
  std::string Line() {
    for (;;) {
      const auto end = FPending.find('\n');
      if (end != std::string::npos) {
        std::string line = FPending.substr(0, end);
        FPending.erase(0, end + 1);
        return line;
      }
      pollfd ready{FOut, POLLIN, 0};
      if (poll(&ready, 1, 60000) <= 0) return "";
      char buffer[512];
      const ssize_t n = read(FOut, buffer, sizeof buffer);
      if (n <= 0) return "";
      FPending.append(buffer, static_cast<std::size_t>(n));
    }
  }
  void Signal(int Number) { kill(FPid, Number); }
  // The exit status once the tool ended.
  int ExitStatus() {
    int status = 0;
    waitpid(FPid, &status, 0);
    FReaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

private:
  pid_t FPid = -1;
  int FOut = -1;
  bool FReaped = false;
  std::string FPending;
};

class ShellnsWatch : public ::testing::Test {
protected:
  std::string Folder() const { return FFolder.Path().string(); }
  void Write(const std::string& Relative) { std::ofstream(FFolder.Path() / Relative) << "x"; }
  TTempFolder FFolder{"shellns-watch"};
};

TEST_F(ShellnsWatch, ReportsEachChangeAndStopsAfterTheCountAskedFor) {
  TToolRun run({"-w", "-n", "2", Folder()});
  ASSERT_EQ(run.Line(), "watching " + Folder());
  // A new folder is one event, so each makes one notification.
  fs::create_directory(FFolder.Path() / "a");
  EXPECT_EQ(run.Line(), "change 1");
  fs::create_directory(FFolder.Path() / "b");
  EXPECT_EQ(run.Line(), "change 2");
  EXPECT_EQ(run.Line(), "stopped after 2 changes");
  EXPECT_EQ(run.ExitStatus(), 0);
}

TEST_F(ShellnsWatch, AnInterruptEndsTheWatchCleanly) {
  TToolRun run({"-w", Folder()});
  ASSERT_EQ(run.Line(), "watching " + Folder());
  Write("a.txt");
  EXPECT_EQ(run.Line(), "change 1");
  run.Signal(SIGINT);
  // Writing the file may have been noticed more than once before the interrupt arrived.
  std::string line = run.Line();
  while (line.rfind("change ", 0) == 0) line = run.Line();
  EXPECT_EQ(line.rfind("stopped after ", 0), 0u) << line;
  EXPECT_EQ(run.ExitStatus(), 0);
}

TEST_F(ShellnsWatch, ASubtreeWatchSeesChangesInSubfolders) {
  fs::create_directories(FFolder.Path() / "one/two");
  TToolRun run({"-w", "-r", "-n", "1", Folder()});
  ASSERT_EQ(run.Line(), "watching " + Folder() + " and its subfolders");
  Write("one/two/deep.txt");
  EXPECT_EQ(run.Line(), "change 1");
  EXPECT_EQ(run.ExitStatus(), 0);
}

TEST_F(ShellnsWatch, RefusesWhatItCannotWatchAndBrokenWatches) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Says;
  } cases[] = {
      {{"-w", Folder() + "/missing"}, "cannot watch"},
      {{"-w", "-n", "0", Folder()}, "-n"},
      {{"-r", Folder()}, "-r and -n go with -w"},
  };
  for (const Case& c : cases) {
    TToolRun run(c.Arguments);
    const std::string line = run.Line();
    EXPECT_NE(line.find(c.Says), std::string::npos) << line;
    EXPECT_EQ(run.ExitStatus(), 2) << line;
  }

  // The watched folder itself going away ends the watch with an error.
  fs::create_directories(FFolder.Path() / "gone");
  TToolRun run({"-w", Folder() + "/gone"});
  ASSERT_EQ(run.Line(), "watching " + Folder() + "/gone");
  fs::remove(FFolder.Path() / "gone");
  std::string line = run.Line();
  while (line.rfind("change", 0) == 0) line = run.Line();
  EXPECT_NE(line.find("deleted or moved away"), std::string::npos) << line;
  EXPECT_EQ(run.ExitStatus(), 2);
}

}  // namespace
