// In a folder every user may write to (no sticky bit), another user watches for each new file
// root makes there and renames a link to a file of root's elsewhere over it. Root's exports and
// saves into that folder never reach the other file, and each leaves its own file at the target.

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstring>

#include "tests/export/replacement/OtherUser.h"
#include "tests/export/replacement/SharedFolder.h"
#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

constexpr int kExportsPerWriter = 200;

// The other user's loop: a link to Victim over every entry that appears in Folder but the files
// named Stem followed by an extension (what the user asked to write: a table and its memo file).
void SwapLinksOverNewFiles(const char* Folder, const char* Stem, const char* Victim, int Ready) {
  const int watch = inotify_init1(0);
  if (watch < 0 || inotify_add_watch(watch, Folder, IN_CREATE | IN_MOVED_TO) < 0) _exit(3);
  if (write(Ready, "r", 1) != 1) _exit(4);
  alignas(inotify_event) char events[8192];
  for (unsigned serial = 0;;) {
    const ssize_t n = read(watch, events, sizeof events);
    for (ssize_t at = 0; n > 0 && at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // Its own links, and the targets themselves, are not what it is after.
      const std::size_t stem = std::strlen(Stem);
      if (event->len == 0 || std::strncmp(event->name, ".swap", 5) == 0 ||
          (std::strncmp(event->name, Stem, stem) == 0 && std::strchr(event->name + stem, '.') == nullptr))
        continue;
      char link[4096], over[4096];
      std::snprintf(link, sizeof link, "%s/.swap%u", Folder, serial++);
      std::snprintf(over, sizeof over, "%s/%s", Folder, event->name);
      if (symlink(Victim, link) == 0 && rename(link, over) != 0) unlink(link);
    }
  }
}

}  // namespace

TEST(ReplaceSwap, AnotherUserRenamingLinksOverNewFilesNeverReachesAnotherFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the other user";
  TTempFolder root("swap");
  const fs::path shared = root.Path() / "shared", own = root.Path() / "own";
  fs::create_directories(shared);
  fs::create_directories(own);
  chmod(root.Path().c_str(), 0755);
  chmod(shared.c_str(), 0777);
  chmod(own.c_str(), 0700);
  const std::string victim = own / "precious.txt", kept = "root's own data\n";
  WriteFile(victim, kept);
  chmod(victim.c_str(), 0600);

  for (const TUserFileWriter& writer : UserFileWriters()) {
    SCOPED_TRACE(writer.Name);
    const std::string name = "report" + writer.Extension;
    TOtherUser other([&](int Ready) { SwapLinksOverNewFiles(shared.c_str(), "report.", victim.c_str(), Ready); });
    ASSERT_TRUE(other.Ready());
    for (int i = 1; i <= kExportsPerWriter; ++i) writer.Write(AsTarget(shared / name), 1 + i % 3);
    // The other file is as it was, and the target is the writer's own plain file.
    struct stat info{};
    ASSERT_EQ(stat(victim.c_str(), &info), 0);
    EXPECT_EQ(ReadFile(victim), kept);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat((shared / name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(RowsReadBack(writer, shared / name), 1 + kExportsPerWriter % 3);
  }
}

// In a shared folder (as /tmp), another user exchanges their file at the target with their link
// to a file of root's, again and again. What root's writes copy onto the new file (owner, mode,
// attributes) comes from the file they looked at, never from what the name leads to a moment
// later: root's file keeps its content, and no file of the other user's gets its attributes.
TEST(ReplaceSwap, AnotherUserExchangingTheTargetWithALinkNeverGetsAnotherFilesAttributes) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the other user";
  TSharedFolder folders;
  const fs::path shared = folders.Shared();
  const std::string secret = folders.RootOnly() / "secret.csv", kept = "root's own data\n";
  WriteFile(secret, kept);
  chmod(secret.c_str(), 0600);
  if (setxattr(secret.c_str(), "user.secret", "root only", 9, 0) != 0) GTEST_SKIP() << "no user attributes on this disk";

  const TUserFileWriter csv = UserFileWriters().front();
  const std::string target = shared / "report.csv", bait = shared / "bait";
  TOtherUser other([&](int Ready) {
    WriteFile(target, "their own\n");
    if (write(Ready, "r", 1) != 1) _exit(1);
    for (;;) {
      // A new link whenever a write has put its file where the link was.
      struct stat info{};
      if (lstat(bait.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) unlink(bait.c_str()), symlink(secret.c_str(), bait.c_str());
      renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, bait.c_str(), RENAME_EXCHANGE);
    }
  });
  ASSERT_TRUE(other.Ready());
  int written = 0;
  for (int i = 0; i < 150; ++i) written += Written(csv, target, 1 + i % 3).empty();
  RecordProperty("written", written);

  EXPECT_EQ(ReadFile(secret), kept);
  for (const auto& entry : fs::directory_iterator(shared)) {
    char value[64];
    EXPECT_LT(lgetxattr(entry.path().c_str(), "user.secret", value, sizeof value), 0) << entry.path();
  }
}
