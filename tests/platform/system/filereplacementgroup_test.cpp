// Files replaced together change together: when one of them cannot take its place, those placed
// before it are put back (or removed, where no file was there), and nothing else is left in the
// folder; when all can, each holds its new content and nothing else is left either.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/system/FileReplacementGroup.h"
#include "platform/system/FileStream.h"
#include "platform/system/FolderTurn.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> FolderBytes(const TTempFolder& Folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(Folder.Path()))
    files[entry.path().filename().string()] = Folder.Bytes(entry.path().filename().string());
  return files;
}

bool SetImmutable(const fs::path& Path, bool On) {
  return std::system(((On ? "chattr +i '" : "chattr -i '") + Path.string() + "' 2>/dev/null").c_str()) == 0;
}

void WriteMember(TFileReplacement& File, const std::string& Bytes) {
  TFileStream stream(File.Handle(), File.Target());
  stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

// Whether this process waits for a lock on the file with that inode, as /proc/locks lists it.
bool WaitsForLockOn(ino_t Inode) {
  std::ifstream locks("/proc/locks");
  const std::string pid = " " + std::to_string(getpid()) + " ", inode = ":" + std::to_string(Inode) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos && line.find(inode) != std::string::npos)
      return true;
  return false;
}

}  // namespace

TEST(FileReplacementGroup, ALaterFileThatCannotTakeItsPlacePutsTheEarlierOnesBack) {
  if (geteuid() != 0) GTEST_SKIP() << "making a file immutable needs root";
  struct TCase {
    const char* What;
    bool EarlierFirst;  // whether the first file was there before
  };
  for (const TCase& test : {TCase{"an earlier first file", true}, TCase{"no earlier first file", false}}) {
    SCOPED_TRACE(test.What);
    TTempFolder folder("group");
    if (test.EarlierFirst) folder.Write("t.dbf", "old table");
    folder.Write("t.dbt", "old memo");
    const auto before = FolderBytes(folder);
    try {
      ReplaceFiles([&](TFileReplacementGroup& Files) {
        WriteMember(Files.Add(folder.Name("t.dbf")), "new table");
        WriteMember(Files.Add(folder.Name("t.dbt")), "new memo");
        // The memo's earlier file can no longer be replaced, once both are written.
        if (!SetImmutable(folder.Path() / "t.dbt", true)) throw Exception(u"no immutable files here");
      });
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      if (e.Message().find(u"no immutable files here") == 0) GTEST_SKIP() << "the file system has no immutable files";
      EXPECT_NE(e.Message().find(folder.Name("t.dbt")), String::npos) << e.what();
    }
    SetImmutable(folder.Path() / "t.dbt", false);
    EXPECT_EQ(FolderBytes(folder), before);
  }
}

TEST(FileReplacementGroup, AllTakeTheirPlacesAndLeaveNothingElse) {
  TTempFolder folder("group");
  folder.Write("t.xml", "old document");
  ReplaceFiles([&](TFileReplacementGroup& Files) {
    WriteMember(Files.Add(folder.Name("t.xml")), "new document");
    WriteMember(Files.Add(folder.Name("t.xsd")), "new schema");
  });
  const std::map<std::string, std::string> expected{{"t.xml", "new document"}, {"t.xsd", "new schema"}};
  EXPECT_EQ(FolderBytes(folder), expected);
}

// While a group places its files, an earlier file it replaces has a second name for a moment. A
// writer that looks at its target then must not take that name for a link of the file's own and
// write into the earlier file in place: the group's file takes the name, and the writer's content
// would be lost while its write reports success (or it is refused, when the name changed between
// its look and its open).
TEST(FileReplacementGroup, AWriterWaitsForAGroupPlacingIntoItsFolderAndReplacesWhatTheGroupPlaced) {
  TTempFolder folder("group-turn");
  folder.Write("t.dbf", "earlier table");
  const int dir = open(folder.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  struct stat dirInfo{};
  ASSERT_EQ(fstat(dir, &dirInfo), 0);

  // The state a group holds while it places: its turn on the folder, the earlier file kept.
  auto turn = std::make_unique<TFolderTurn>(dir, true);
  ASSERT_EQ(linkat(dir, "t.dbf", dir, "kept", 0), 0);
  std::atomic<bool> written{false};
  std::string failure;
  std::thread writer([&] {
    try {
      ReplaceFile(folder.Name("t.dbf"), [](TFileReplacement& File) { WriteMember(File, "writer's table"); });
    } catch (const Exception& e) {
      failure = e.what();
    }
    written = true;
  });
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!written && !WaitsForLockOn(dirInfo.st_ino) && std::chrono::steady_clock::now() < bound)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The group's file takes the name, its kept name goes, and its turn ends.
  folder.Write("group", "group's table");
  ASSERT_EQ(renameat(dir, "group", dir, "t.dbf"), 0);
  ASSERT_EQ(unlinkat(dir, "kept", 0), 0);
  turn.reset();
  writer.join();
  close(dir);

  EXPECT_EQ(failure, "");
  const std::map<std::string, std::string> expected{{"t.dbf", "writer's table"}};
  EXPECT_EQ(FolderBytes(folder), expected);
}
