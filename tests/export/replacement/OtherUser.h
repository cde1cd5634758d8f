#pragma once
// Another user of the machine, as a real process: a child that drops root for "nobody" for good
// (real, effective and saved ids) and then runs a job until the test stops it.

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

class TOtherUser {
public:
  // Job runs as "nobody" in a child; Ready() is true once it has started (it writes one byte to
  // the pipe it is given when it is ready for the test to go on).
  explicit TOtherUser(const std::function<void(int ReadyPipe)>& Job) {
    const passwd* user = getpwnam("nobody");
    int ready[2];
    if (geteuid() != 0 || user == nullptr || pipe(ready) != 0) return;
    FChild = fork();
    if (FChild == 0) {
      close(ready[0]);
      if (setgroups(0, nullptr) != 0 || setresgid(user->pw_gid, user->pw_gid, user->pw_gid) != 0 ||
          setresuid(user->pw_uid, user->pw_uid, user->pw_uid) != 0)
        _exit(2);
      Job(ready[1]);
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    FReady = FChild > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~TOtherUser() {
    if (FChild <= 0) return;
    kill(FChild, SIGKILL);
    waitpid(FChild, nullptr, 0);
  }
  TOtherUser(const TOtherUser&) = delete;
  TOtherUser& operator=(const TOtherUser&) = delete;

  bool Ready() const { return FReady; }

private:
  pid_t FChild = -1;
  bool FReady = false;
};
