// Files replaced together change together: when one of them cannot take its place, those placed
// before it are put back (or removed, where no file was there), and nothing else is left in the
// folder; when all can, each holds its new content and nothing else is left either.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/system/FileReplacementGroup.h"
#include "platform/system/FileStream.h"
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

// While a group places its files, an earlier file it replaces has a second name for a moment, its
// kept copy's name (and keeps it, when the group's writer is killed then). A writer that looks at
// its target meanwhile must not take that name for a link of the file's own and write into the
// earlier file in place: that would overwrite the copy the group keeps, and the group's file
// taking the name would lose the writer's content while its write reports success.
TEST(FileReplacementGroup, AWriterDoesNotTakeTheNameAGroupKeepsTheEarlierFileUnderForALinkOfItsOwn) {
  TTempFolder folder("group-kept");
  folder.Write("t.dbf", "earlier table");
  ASSERT_EQ(link((folder.Path() / "t.dbf").c_str(), (folder.Path() / "t.dbf.earlier").c_str()), 0);

  ReplaceFile(folder.Name("t.dbf"), [](TFileReplacement& File) { WriteMember(File, "writer's table"); });

  const std::map<std::string, std::string> expected{{"t.dbf", "writer's table"}, {"t.dbf.earlier", "earlier table"}};
  EXPECT_EQ(FolderBytes(folder), expected);
}
