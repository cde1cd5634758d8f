// A target that is there but is no regular file (a named pipe, with or without a program reading
// it, a link to a device, a socket) is refused before anything is written, saying what it is: a
// pipe would hand the content to whoever reads it, or hang the writer, and a device would take it.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "tests/export/replacement/OtherUser.h"
#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

// Another user reading the named pipe at Pipe until Stop() (a byte on Control), who then tells
// how many bytes came through.
class TPipeReader {
public:
  explicit TPipeReader(const fs::path& Pipe) {
    if (pipe(FControl) != 0 || pipe(FResult) != 0) return;
    FUser = std::make_unique<TOtherUser>([this, Pipe](int Ready) {
      const int fd = open(Pipe.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0 || write(Ready, "r", 1) != 1) _exit(1);
      long total = 0;
      char buffer[65536];
      for (pollfd control{FControl[0], POLLIN, 0};;) {
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) total += n;
        if (poll(&control, 1, 1) > 0) break;
      }
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) total += n;
      if (write(FResult[1], &total, sizeof total) != sizeof total) _exit(1);
    });
  }
  ~TPipeReader() {
    for (int fd : {FControl[0], FControl[1], FResult[0], FResult[1]}) close(fd);
  }

  bool Ready() const { return FUser && FUser->Ready(); }
  long Stop() {
    long total = -1;
    if (write(FControl[1], "s", 1) != 1 || read(FResult[0], &total, sizeof total) != sizeof total) return -1;
    return total;
  }

private:
  int FControl[2] = {-1, -1}, FResult[2] = {-1, -1};
  std::unique_ptr<TOtherUser> FUser;
};

}  // namespace

TEST(ReplaceNotAFile, ATargetThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
  struct TCase {
    const char* What;
    const char* Says;
    bool Reader;  // another user reads the pipe
    std::function<void(const fs::path& Target)> Make;
  };
  const TCase cases[] = {
      {"a named pipe", "named pipe (FIFO)", false, [](const fs::path& Target) { ASSERT_EQ(mkfifo(Target.c_str(), 0600), 0); }},
      {"a named pipe another user reads", "named pipe (FIFO)", true,
       [](const fs::path& Target) {
         ASSERT_EQ(mkfifo(Target.c_str(), 0600), 0);
         chmod(Target.c_str(), 0666);
       }},
      {"a link to a device", "device", false, [](const fs::path& Target) { fs::create_symlink("/dev/null", Target); }},
      {"a socket", "socket", false,
       [](const fs::path& Target) {
         const int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, Target.c_str(), sizeof address.sun_path - 1);
         ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         close(s);
       }},
  };
  for (const TUserFileWriter& writer : UserFileWriters()) {
    for (const TCase& test : cases) {
      SCOPED_TRACE(writer.Name + ", " + test.What);
      if (test.Reader && geteuid() != 0) continue;  // another user needs root to be
      TTempFolder folder("not-a-file");
      chmod(folder.Path().c_str(), 0755);
      const fs::path target = folder.Path() / ("report" + writer.Extension);
      test.Make(target);
      const auto names = FolderNames(folder.Path());
      const fs::file_type type = fs::symlink_status(target).type();
      std::unique_ptr<TPipeReader> reader;
      if (test.Reader) {
        reader = std::make_unique<TPipeReader>(target);
        ASSERT_TRUE(reader->Ready());
      }

      const std::string error = Written(writer, target, 3);

      EXPECT_NE(error.find(target.string() + ": it is a " + test.Says), std::string::npos) << error;
      if (reader) {
        EXPECT_EQ(reader->Stop(), 0);
      }
      EXPECT_EQ(FolderNames(folder.Path()), names);
      EXPECT_EQ(fs::symlink_status(target).type(), type);
    }
  }
}
