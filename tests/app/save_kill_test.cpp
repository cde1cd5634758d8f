// A save killed with SIGKILL leaves the database whole: the test it was writing is there entirely
// or not at all, and SQLite finds the file sound. A child process does the save and says on a pipe
// how far it got; it waits there to be killed, so "in the middle" is decided by what it wrote, not
// by when the kill comes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "StoreFixture.h"

namespace {

constexpr Integer kSamples = 100'000;

void Say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) < 0) _exit(3);
}

// The child: saves test 2 of kSamples samples into file, telling `fd` "posted <n>" after every
// 10,000th sample and "saved" at the end. It stops to be killed after holdAfter samples (when
// above zero) or once saved.
[[noreturn]] void SaveInChild(const std::string& file, int fd, Integer holdAfter) {
  try {
    TADOConnection connection(nullptr);
    TADOTable tests(nullptr), samples(nullptr);
    OpenTestTables(connection, tests, samples, file);
    Integer posted = 0;
    samples.AfterPost = [&](TDataSet*) {
      if (++posted % 10'000 == 0) Say(fd, "posted " + std::to_string(posted));
      if (posted == holdAfter) pause();
    };
    TRecording recording(2, CyclingReadings(kSamples));
    SaveRecordedTest(connection, tests, samples, recording.Test);
    Say(fd, "saved");
  } catch (const Exception& e) {
    Say(fd, "failed: " + UTF8Encode(e.Message()));
    _exit(1);
  } catch (...) {
    Say(fd, "failed");
    _exit(1);
  }
  for (;;) pause();
}

// Reads the child's lines until one equals `wanted`; the child's end of the pipe closing (it
// failed or died) ends the wait too. Returns the last line read.
std::string ReadUntil(FILE* lines, const std::string& wanted) {
  std::string line;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, lines)) {
    line.assign(buffer, strcspn(buffer, "\n"));
    if (line == wanted) break;
  }
  return line;
}

struct TKillPoint {
  const char* What;
  Integer HoldAfter;     // samples posted when the child stops (0: it runs on)
  const char* KillWhen;  // the child's line after which it is killed
  const char* Stored;    // the test's rows afterwards: "tests|samples"; empty: whole or none
};

TEST(SaveKillTest, AKilledSaveLeavesTheTestWholeOrNotAtAll) {
  const TKillPoint points[] = {
      {"stopped half way through the samples", 50'000, "posted 50000", "0|0\n"},
      {"running on past the first samples", 0, "posted 10000", ""},
      {"stopped after the commit", 0, "saved", "1|100000\n"},
  };
  for (const TKillPoint& point : points) {
    SCOPED_TRACE(point.What);
    TAdoTempDir dir;
    const std::string file = dir.File("db.mdb");
    Sqlite3(file, ".read " + SchemaFile());
    Sqlite3(file, "INSERT INTO 测试列表(SID, 测试名称) VALUES(1, 'earlier');"
                  "INSERT INTO 测试数据 VALUES('1', '0.0', 1, '5.00'), ('1', '0.1', 2, '6.00');");

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveInChild(file, pipeFds[1], point.HoldAfter);
    }
    close(pipeFds[1]);
    FILE* lines = fdopen(pipeFds[0], "r");
    const std::string last = ReadUntil(lines, point.KillWhen);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    fclose(lines);
    ASSERT_EQ(last, point.KillWhen) << "the child did not get that far";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
    const std::string stored =
        Sqlite3(file, "SELECT (SELECT count(*) FROM 测试列表 WHERE SID = 2), "
                      "(SELECT count(DISTINCT PID) FROM 测试数据 WHERE SID = '2');");
    if (*point.Stored) EXPECT_EQ(stored, point.Stored);
    else EXPECT_TRUE(stored == "0|0\n" || stored == "1|100000\n") << stored;
    EXPECT_EQ(Sqlite3(file, "SELECT (SELECT group_concat(测试名称) FROM 测试列表 WHERE SID = 1), "
                            "(SELECT group_concat(测试数据) FROM 测试数据 WHERE SID = '1');"),
              "earlier|5.00,6.00\n");
  }
}

}  // namespace
