// A writer killed at any system call that links, moves, removes or syncs a file, or at writes
// spread over its content (strace's injection), never loses an earlier file: each is whole in its
// folder, at its own name or beside it under that name and ".earlier", unless the write went
// through, and so after the next write into the folder too. In place (a file with a second hard
// link) as well as renamed, and for a table and its memo placed together.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>

#include "tests/export/replacement/UserFileWriters.h"
#include "tests/platform/Waiting.h"

extern char** environ;

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

constexpr Integer kEarlierRows = 2, kNewRows = 3000;
// How many of the writes a writer makes are killed at, spread over them.
constexpr int kWritePoints = 8;
const char* const kKilledAt[] = {"rename", "renameat", "renameat2", "link",  "linkat",    "unlink",
                                 "unlinkat", "fsync", "fdatasync", "ftruncate", "pwrite64"};

// Whether the process is traced.
bool Traced(pid_t Process) {
  std::ifstream status("/proc/" + std::to_string(Process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  return false;
}

// Runs Work in a child that strace traces with Options from its first step (its lines into Log);
// the child's wait status.
int RunTraced(const std::vector<std::string>& Options, const fs::path& Log, const std::function<void()>& Work) {
  int go[2];
  if (pipe(go) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(3);
    Work();
    _exit(0);
  }
  close(go[0]);
  std::vector<std::string> args{"strace", "-f", "-qq", "-o", Log.string(), "-p", std::to_string(child)};
  args.insert(args.end(), Options.begin(), Options.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t tracer = -1;
  const bool started = posix_spawnp(&tracer, "strace", nullptr, nullptr, argv.data(), environ) == 0;
  EXPECT_TRUE(started && WaitUntil([&] { return Traced(child); }, std::chrono::minutes(2))) << "strace did not attach";
  if (write(go[1], "g", 1) != 1) ADD_FAILURE() << "the child is gone";
  close(go[1]);
  int status = 0;
  waitpid(child, &status, 0);
  if (started) waitpid(tracer, nullptr, 0);
  return status;
}

// How often each system call in Calls was made, from an strace log.
std::map<std::string, int> CallsMade(const fs::path& Log) {
  std::map<std::string, int> made;
  std::ifstream in(Log);
  const std::regex call(R"(^(?:\d+ +)?(\w+)\()");
  std::smatch found;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, found, call)) ++made[found[1]];
  return made;
}

struct TKillCase {
  std::string Name;
  TUserFileWriter Writer;
  // The files of one write: the target first, and the files that go with it.
  std::vector<std::string> Files;
  bool InPlace;
};

class ReplaceKillPoints : public ::testing::TestWithParam<TKillCase> {
protected:
  // The earlier files, written afresh; their bytes by name.
  std::map<std::string, std::string> Arrange() {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    GetParam().Writer.Write(AsTarget(Target()), kEarlierRows);
    if (GetParam().InPlace) fs::create_hard_link(Target(), Folder() / "second name");
    std::map<std::string, std::string> earlier;
    for (const std::string& name : GetParam().Files) earlier[name] = ReadFile(Folder() / name);
    return earlier;
  }

  // Whether every earlier file is whole in the folder, or the write went through.
  ::testing::AssertionResult EarlierFilesWhole(const std::map<std::string, std::string>& Earlier) {
    bool wentThrough = false, checked = false;
    for (const auto& [name, bytes] : Earlier) {
      bool found = ReadFile(Folder() / name) == bytes;
      for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path().filename().string().rfind(name + ".earlier", 0) == 0 && ReadFile(entry.path()) == bytes) found = true;
      if (found) continue;
      if (!checked) wentThrough = RowsReadBack(GetParam().Writer, Target()) == kNewRows, checked = true;
      if (!wentThrough) {
        std::string names;
        for (const std::string& n : FolderNames(Folder())) names += " '" + n + "'";
        return ::testing::AssertionFailure() << "the earlier " << name << " is gone; the folder holds" << names;
      }
    }
    return ::testing::AssertionSuccess();
  }

  fs::path Folder() const { return FRoot.Path() / "folder"; }
  fs::path Target() const { return Folder() / GetParam().Files.front(); }

  TTempFolder FRoot{"kill-points"};
};

TEST_P(ReplaceKillPoints, AWriterKilledAtAnyStepLeavesEveryEarlierFileWhole) {
  if (RunTool("command -v strace").Status != 0) GTEST_SKIP() << "strace is not installed";
  const TUserFileWriter& writer = GetParam().Writer;
  ModelSource(kEarlierRows), ModelSource(kNewRows);  // made before the children start
  const TUserFileWriter csv = UserFileWriters().front();
  const fs::path log = FRoot.Path() / "strace.log";
  auto write = [&] { writer.Write(AsTarget(Target()), kNewRows); };

  // The calls a whole write makes.
  Arrange();
  std::string traced = "trace=write";
  for (const char* call : kKilledAt) traced += std::string(",") + call;
  ASSERT_EQ(RunTraced({"-e", traced}, log, write), 0);
  const std::map<std::string, int> made = CallsMade(log);
  std::vector<std::pair<std::string, int>> points;
  for (const char* call : kKilledAt)
    for (int n = 1; made.count(call) && n <= made.at(call); ++n) points.emplace_back(call, n);
  const int writes = made.count("write") ? made.at("write") : 0;
  for (int k = 0; writes > 0 && k < kWritePoints; ++k) points.emplace_back("write", 1 + k * (writes - 1) / (kWritePoints - 1));
  ASSERT_GT(points.size(), std::size_t(kWritePoints)) << "too few calls traced";

  for (const auto& [call, n] : points) {
    SCOPED_TRACE("killed at " + call + " number " + std::to_string(n));
    const std::map<std::string, std::string> earlier = Arrange();
    const int status = RunTraced({"-e", "trace=" + call, "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(n)},
                                 log, write);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed: " << status;
    EXPECT_TRUE(EarlierFilesWhole(earlier));
    // The next write into the folder removes nothing that keeps an earlier file.
    csv.Write(AsTarget(Folder() / "next.csv"), 1);
    EXPECT_TRUE(EarlierFilesWhole(earlier));
  }
}

std::vector<TKillCase> KillCases() {
  std::vector<TKillCase> cases;
  for (const TUserFileWriter& writer : UserFileWriters()) {
    if (writer.Extension == ".csv") cases.push_back({"CsvInPlace", writer, {"report.csv"}, true});
    if (writer.Extension == ".xlsx") cases.push_back({"XlsxInPlace", writer, {"report.xlsx"}, true});
    if (writer.Extension == ".xls") cases.push_back({"ModelSaveInPlace", writer, {"report.xls"}, true});
    if (writer.Extension == ".dbf") cases.push_back({"DbfPair", writer, {"report.dbf", "report.dbt"}, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, ReplaceKillPoints, ::testing::ValuesIn(KillCases()),
                         [](const ::testing::TestParamInfo<TKillCase>& Info) { return Info.param.Name; });

}  // namespace
