// A writer killed while it writes (kill -9) leaves nothing in the target's folder for good: the
// next write there finds only the earlier file and leaves only its own.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "export/package/QExport4ODS.h"
#include "platform/system/FolderLeftovers.h"
#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

constexpr Integer kRows = 400000;

std::set<std::string> FolderNames(const fs::path& Folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename());
  return names;
}

// Whether the process has a file open in Folder (a named one, or one with no name yet).
bool HasFileOpenIn(pid_t Process, const fs::path& Folder) {
  const std::string fds = "/proc/" + std::to_string(Process) + "/fd";
  std::error_code error;
  for (const auto& fd : fs::directory_iterator(fds, error)) {
    const fs::path file = fs::read_symlink(fd.path(), error);
    if (!error && file.parent_path() == Folder) return true;
  }
  return false;
}

// A child that runs Work; killed with SIGKILL once it has a file open in Folder.
void KillWhileWritingIn(const fs::path& Folder, const std::function<void()>& Work) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Work();
    _exit(0);
  }
  // A generous bound: a sanitized build on a busy machine is slow to reach the file.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
  while (!HasFileOpenIn(child, Folder) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool caught = HasFileOpenIn(child, Folder);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(caught) << "the child never opened a file in " << Folder;
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed";
}

}  // namespace

TEST(ReplaceKilled, AWriterKilledWhileWritingLeavesNothingThatTheNextWriteLeaves) {
  std::vector<TUserFileWriter> writers = UserFileWriters();
  writers.push_back({"ODS", ".ods",
                     [](const String& Target, Integer Rows) {
                       TQExport4ODS ods(nullptr);
                       ExportRows(ods, Target, Rows);
                     },
                     ""});
  for (const TUserFileWriter& writer : writers) {
    if (writer.Extension == ".cfg") continue;  // a file of a few lines: no time to be killed in
    SCOPED_TRACE(writer.Name);
    TTempFolder folder("killed");
    const fs::path target = folder.Path() / ("report" + writer.Extension);
    writer.Write(AsTarget(target), 2);
    const std::set<std::string> names = FolderNames(folder.Path());
    if (writer.Extension == ".xls") {
      // The model saves a loaded workbook (made here, before the child starts), again and again.
      ModelSource(kRows / 10);
      KillWhileWritingIn(folder.Path(), [&] {
        for (;;) writer.Write(AsTarget(target), kRows / 10);
      });
    } else {
      KillWhileWritingIn(folder.Path(), [&] { writer.Write(AsTarget(target), kRows); });
    }
    writer.Write(AsTarget(target), 3);
    EXPECT_EQ(FolderNames(folder.Path()), names);
    if (!writer.ReaderKind.empty()) {
      EXPECT_EQ(RowsReadBack(writer, target), 3);
    }
  }
}

// Where the file system cannot make a file without a name, the writer's file has a short name
// of its own while it is written. One whose writer was killed goes with the next write into the
// folder; one whose writer still runs stays.
TEST(ReplaceKilled, TheNextWriteRemovesTheNamedFilesOfKilledWritersOnly) {
  TTempFolder folder("leftovers");
  const fs::path target = folder.Path() / "report.csv";
  const TUserFileWriter csv = UserFileWriters().front();
  csv.Write(AsTarget(target), 2);
  const std::set<std::string> names = FolderNames(folder.Path());
  auto writerMakingItsFile = [&](int Ready) {
    return [&folder, Ready] {
      const int dir = open(folder.Path().c_str(), O_PATH | O_DIRECTORY);
      std::string name;
      if (dir < 0 || MakeLockedTempFile(dir, 0600, name) < 0 || write(Ready, "r", 1) != 1) _exit(1);
      pause();
    };
  };
  // The killed one.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = fork();
  if (killed == 0) writerMakingItsFile(ready[1])();
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);
  // The one still writing.
  const pid_t running = fork();
  if (running == 0) writerMakingItsFile(ready[1])();
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const std::set<std::string> withBoth = FolderNames(folder.Path());
  ASSERT_EQ(withBoth.size(), names.size() + 2);

  csv.Write(AsTarget(target), 3);
  const std::set<std::string> after = FolderNames(folder.Path());
  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  EXPECT_EQ(after.size(), names.size() + 1);
  for (const std::string& name : names) EXPECT_TRUE(after.count(name)) << name;
  EXPECT_EQ(RowsReadBack(csv, target), 3);
  close(ready[0]);
  close(ready[1]);
}
