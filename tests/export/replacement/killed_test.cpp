// A writer killed while it writes (kill -9) leaves nothing in the target's folder for good: the
// next write there finds only the earlier file and leaves only its own. Nor does it leave anything
// in the temporary folder, where the package writers (XLSX, ODS) keep their parts until they zip
// them.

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

// Points TMPDIR at Folder while it lives.
class TTemporaryFolderSetting {
public:
  explicit TTemporaryFolderSetting(const fs::path& Folder) : FOld(getenv("TMPDIR") ? getenv("TMPDIR") : "") {
    setenv("TMPDIR", Folder.c_str(), 1);
  }
  ~TTemporaryFolderSetting() {
    if (FOld.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", FOld.c_str(), 1);
  }
  TTemporaryFolderSetting(const TTemporaryFolderSetting&) = delete;
  TTemporaryFolderSetting& operator=(const TTemporaryFolderSetting&) = delete;

private:
  std::string FOld;
};

}  // namespace

TEST(ReplaceKilled, AWriterKilledWhileWritingLeavesNothingThatTheNextWriteLeaves) {
  std::vector<TUserFileWriter> writers = UserFileWriters();
  writers.push_back({"ODS", ".ods",
                     [](const String& Target, Integer Rows) {
                       TQExport4ODS ods(nullptr);
                       ExportRows(ods, Target, Rows);
                     },
                     ""});
  // The model's workbooks are made (outside the private temporary folder) before the children start.
  ModelSource(2), ModelSource(3), ModelSource(kRows / 10);
  for (const TUserFileWriter& writer : writers) {
    if (writer.Extension == ".cfg") continue;  // a file of a few lines: no time to be killed in
    // A package writer is killed while it makes its parts too, before the target is opened.
    const bool package = writer.Extension == ".xlsx" || writer.Extension == ".ods";
    for (const bool whileMakingParts : package ? std::vector<bool>{true, false} : std::vector<bool>{false}) {
      SCOPED_TRACE(writer.Name + (whileMakingParts ? " (making its parts)" : " (writing the target)"));
      TTempFolder folder("killed");
      TTempFolder temporary("killed-tmp");
      const TTemporaryFolderSetting setting(temporary.Path());
      const fs::path target = folder.Path() / ("report" + writer.Extension);
      writer.Write(AsTarget(target), 2);
      const std::set<std::string> names = FolderNames(folder.Path());
      const fs::path watched = whileMakingParts ? temporary.Path() : folder.Path();
      if (writer.Extension == ".xls") {
        // The model saves a loaded workbook again and again.
        KillWhileWritingIn(watched, [&] {
          for (;;) writer.Write(AsTarget(target), kRows / 10);
        });
      } else {
        KillWhileWritingIn(watched, [&] { writer.Write(AsTarget(target), kRows); });
      }
      // The parts had no names: nothing waits for the next write to be removed.
      EXPECT_EQ(FolderNames(temporary.Path()), std::set<std::string>());
      if (!writer.ReaderKind.empty()) {
        // Whole: the earlier file, or, for the model saving again and again, one of its finished saves.
        const Integer rows = RowsReadBack(writer, target);
        EXPECT_TRUE(rows == 2 || (writer.Extension == ".xls" && rows == kRows / 10)) << rows;
      }
      writer.Write(AsTarget(target), 3);
      EXPECT_EQ(FolderNames(folder.Path()), names);
      EXPECT_EQ(FolderNames(temporary.Path()), std::set<std::string>());
      if (!writer.ReaderKind.empty()) {
        EXPECT_EQ(RowsReadBack(writer, target), 3);
      }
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
