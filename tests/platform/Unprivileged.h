#pragma once
// Acting as an ordinary user for a while, so that permissions bind in tests CI runs as root: the
// process takes the effective ids of the user "nobody" (root stays its real and saved id, to come
// back to) after handing the test's folders to that user, who then works in them as their owner.

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class TUnprivileged {
public:
  // Nothing changes for a process that is not root. Else WhyNot() is empty once the switch is done.
  explicit TUnprivileged(const std::vector<std::filesystem::path>& Folders) {
    if (geteuid() != 0) return;
    const passwd* user = getpwnam("nobody");
    if (user == nullptr) {
      FWhyNot = "there is no user \"nobody\" to act as";
      return;
    }
    for (const auto& folder : Folders)
      if (!HandOver(folder, user->pw_uid, user->pw_gid)) return;
    FGroup = getegid();
    FGroups.resize(std::max(getgroups(0, nullptr), 0));
    FGroups.resize(std::max(getgroups(int(FGroups.size()), FGroups.data()), 0));
    // Groups first: without root's user id they can no longer be changed.
    if (setgroups(0, nullptr) != 0 || setegid(user->pw_gid) != 0 || seteuid(user->pw_uid) != 0) {
      FWhyNot = std::string("cannot act as \"nobody\": ") + std::strerror(errno);
      Restore();
      return;
    }
    FSwitched = true;
  }
  ~TUnprivileged() {
    if (FSwitched) Restore();
  }
  TUnprivileged(const TUnprivileged&) = delete;
  TUnprivileged& operator=(const TUnprivileged&) = delete;

  // Why the process still acts as root ("" when it does not, or never was root).
  const std::string& WhyNot() const { return FWhyNot; }

private:
  bool HandOver(const std::filesystem::path& Folder, uid_t User, gid_t Group) {
    std::error_code error;
    bool handed = lchown(Folder.c_str(), User, Group) == 0;
    for (std::filesystem::recursive_directory_iterator it(Folder, error), end; handed && !error && it != end;
         it.increment(error))
      handed = lchown(it->path().c_str(), User, Group) == 0;
    if (!handed || error) FWhyNot = "cannot hand " + Folder.string() + " to \"nobody\"";
    return FWhyNot.empty();
  }
  void Restore() {
    // A process left without its own ids would fail every later test for no reason of theirs.
    if (seteuid(0) != 0 || setegid(FGroup) != 0 || setgroups(FGroups.size(), FGroups.data()) != 0) std::abort();
  }

  gid_t FGroup = 0;
  std::vector<gid_t> FGroups;
  std::string FWhyNot;
  bool FSwitched = false;
};
