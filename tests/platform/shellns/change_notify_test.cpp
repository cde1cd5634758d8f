// Change notification handles over inotify: what each filter sees, subtree watches, the bound on
// watched folders, and the end of a watched folder. inotify queues an event before the call that
// caused it returns, so a zero-time wait right after it decides.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempFolder.h"
#include "platform/shellns/ChangeNotify.h"

namespace {

namespace fs = std::filesystem;

// Owns one notification handle for the length of a test. Opening may fail, so tests look at Handle
// before relying on Poll.
class TWatch {
public:
  TWatch(const fs::path& Folder, bool Subtree, DWORD Filter)
      : FHandle(FindFirstChangeNotificationW(UTF8ToString(Folder.string()).c_str(), Subtree, Filter)) {}
  ~TWatch() {
    if (FHandle != INVALID_HANDLE_VALUE) FindCloseChangeNotification(FHandle);
  }
  HANDLE Handle() const { return FHandle; }
  // Returns at once and does not re-arm, so asking twice gives the same answer until
  // FindNextChangeNotification is called.
  DWORD Poll() const { return WaitForSingleObject(FHandle, 0); }

private:
  HANDLE FHandle;
};

TEST(ChangeNotify, EachFilterSeesOnlyItsKindOfChange) {
  TTempFolder folder("watch");
  TWatch files(folder.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
  TWatch folders(folder.Path(), false, FILE_NOTIFY_CHANGE_DIR_NAME);
  ASSERT_NE(files.Handle(), INVALID_HANDLE_VALUE);
  ASSERT_NE(folders.Handle(), INVALID_HANDLE_VALUE);
  // Quiet before the write, so the signal that follows comes from the new file.
  EXPECT_EQ(files.Poll(), WAIT_TIMEOUT);

  folder.Write("new.txt", "x");
  EXPECT_EQ(files.Poll(), WAIT_OBJECT_0);
  EXPECT_EQ(files.Poll(), WAIT_OBJECT_0) << "a change stays signalled until the handle is re-armed";
  EXPECT_EQ(folders.Poll(), WAIT_TIMEOUT) << "a folder-names watch ignores a new file";

  // Re-arming drops the change already reported; the timeout on the next line shows that nothing
  // is left over from it.
  ASSERT_TRUE(FindNextChangeNotification(files.Handle()));
  EXPECT_EQ(files.Poll(), WAIT_TIMEOUT);
  fs::create_directory(folder.Path() / "sub");
  EXPECT_EQ(folders.Poll(), WAIT_OBJECT_0);
  EXPECT_EQ(files.Poll(), WAIT_TIMEOUT) << "a file-names watch ignores a new folder";
}

TEST(ChangeNotify, SubtreeWatchSeesDeepChangesAndFoldersMadeLater) {
  TTempFolder folder("watch");
  fs::create_directories(folder.Path() / "a/b/c");
  TWatch flat(folder.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
  TWatch tree(folder.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME);
  // Four folders: the temporary one, a, a/b and a/b/c.
  EXPECT_EQ(WatchedFolderCount(tree.Handle()), 4);

  folder.Write("a/b/c/deep.txt", "x");
  EXPECT_EQ(tree.Poll(), WAIT_OBJECT_0);
  // The file lies three levels down, and a watch without the subtree covers direct entries only.
  EXPECT_EQ(flat.Poll(), WAIT_TIMEOUT);

  // Folders made after the watch began join it once the handle has seen them.
  ASSERT_TRUE(FindNextChangeNotification(tree.Handle()));
  // All three folders exist before the handle is polled again, so finding x alone is not enough: y
  // and z inside it must be picked up too.
  fs::create_directories(folder.Path() / "x/y/z");
  // This poll also lets the handle take in the new folders, so it has to come before the count and
  // before the write into z.
  EXPECT_EQ(tree.Poll(), WAIT_TIMEOUT) << "new folders are no file-name change";
  // The four from before plus x, x/y and x/y/z.
  EXPECT_EQ(WatchedFolderCount(tree.Handle()), 7);
  folder.Write("x/y/z/later.txt", "x");
  EXPECT_EQ(tree.Poll(), WAIT_OBJECT_0);
}

TEST(ChangeNotify, SubtreeWatchIsBoundedAndFollowsNoLinks) {
  TTempFolder folder("watch");
  // The watched folder counts as well, so there are kMaxWatchedFolders + 11 candidates and 11 stay
  // unwatched.
  for (int i = 0; i < kMaxWatchedFolders + 10; ++i) fs::create_directory(folder.Path() / std::to_string(i));
  // Following this link would lead the walk out of the temporary folder and over the whole file
  // system.
  fs::create_directory_symlink("/", folder.Path() / "0/root");
  TWatch tree(folder.Path(), true, FILE_NOTIFY_CHANGE_DIR_NAME);
  EXPECT_EQ(WatchedFolderCount(tree.Handle()), kMaxWatchedFolders);
}

TEST(ChangeNotify, RefusesWhatItCannotWatchAndIsAbandonedWithItsFolder) {
  TTempFolder folder("watch");
  folder.Write("file", "x");
  // Each call is refused for a different reason: an empty path, a missing folder, a path that is a
  // file, and last a filter of zero. The filters before the last are non-zero, so there the path
  // alone decides.
  EXPECT_EQ(FindFirstChangeNotificationW(u"", false, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstChangeNotificationW(folder.Name("missing").c_str(), false, 1), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstChangeNotificationW(folder.Name("file").c_str(), false, 1), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstChangeNotificationW(folder.Name("").c_str(), false, 0), INVALID_HANDLE_VALUE);

  fs::create_directory(folder.Path() / "gone");
  TWatch watch(folder.Path() / "gone", false, FILE_NOTIFY_CHANGE_FILE_NAME);
  fs::remove(folder.Path() / "gone");
  // Removing the folder ends its inotify watch. The handle reports this as abandoned, not as a
  // change or a timeout, and cannot be re-armed, though TWatch still closes it.
  EXPECT_EQ(watch.Poll(), WAIT_ABANDONED_0);
  EXPECT_FALSE(FindNextChangeNotification(watch.Handle()));
}

}  // namespace
