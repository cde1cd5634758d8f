// Anyone who may read a folder can lock it. Another user holding such a lock, exclusive or
// shared, on the folder of a write keeps no export waiting: each goes through, to a new name and
// over an earlier file, while the lock is still held.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

#include "tests/export/replacement/OtherUser.h"
#include "tests/export/replacement/UserFileWriters.h"
#include "tests/platform/Waiting.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

TEST(ReplaceFolderLock, AnotherUsersLockOnTheFolderKeepsNoWriteWaiting) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the other user";
  for (const int kind : {LOCK_EX, LOCK_SH}) {
    SCOPED_TRACE(kind == LOCK_EX ? "an exclusive lock" : "a shared lock");
    TTempFolder folder("folder-lock");
    chmod(folder.Path().c_str(), 0755);
    for (const TUserFileWriter& writer : UserFileWriters()) writer.Write(AsTarget(folder.Path() / ("earlier" + writer.Extension)), 2);
    const fs::path path = folder.Path();
    TOtherUser other([&path, kind](int Ready) {
      const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || flock(fd, kind) != 0 || write(Ready, "r", 1) != 1) _exit(1);
      pause();
    });
    ASSERT_TRUE(other.Ready());

    // The writes run in a child, so that one waiting for ever is seen, with a generous bound.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int failures = 0;
      for (const TUserFileWriter& writer : UserFileWriters()) {
        for (const char* name : {"new", "earlier"}) {
          const fs::path target = path / (name + writer.Extension);
          const std::string error = Written(writer, target, 3);
          if (!error.empty() || RowsReadBack(writer, target) != 3) {
            std::fprintf(stderr, "%s: %s\n", target.c_str(), error.c_str());
            ++failures;
          }
        }
      }
      _exit(failures);
    }
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::minutes(5));
    if (!ended) kill(child, SIGKILL), waitpid(child, &status, 0);
    EXPECT_TRUE(ended) << "the writes were still waiting";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Still held: the writes went on beside it, not after it.
    const int mine = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(flock(mine, LOCK_EX | LOCK_NB), 0);
    close(mine);
  }
}
