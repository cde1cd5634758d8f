// A write follows the links at its target's name the way the kernel does where links in shared
// folders are protected, whatever the machine's setting: in a folder everyone may write to that
// keeps others from removing files (as /tmp), a link is followed only when it is the writer's own
// or the folder owner's. Another user's link, live or dangling, is refused, naming it, and root's
// file where it leads is neither written nor made.

#include "tests/export/replacement/SharedFolder.h"
#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

TEST(ReplaceLinks, InASharedFolderOnlyTheWritersAndTheFolderOwnersLinksAreFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to make links of other users";
  struct TCase {
    const char* What;
    uid_t LinkOwner;
    uid_t FolderOwner;
    bool Dangling;
    bool Followed;
    bool ThroughOwnLink = false;  // the target is the writer's own link to the link
  };
  const TCase cases[] = {
      {"another user's link to root's file", kNobody, 0, false, false},
      {"another user's dangling link into root's folder", kNobody, 0, true, false},
      {"the writer's own link", 0, 0, false, true},
      {"the writer's own dangling link", 0, 0, true, true},
      {"the folder owner's link", kNobody, kNobody, false, true},
      {"the writer's own link to another user's link", kNobody, 0, false, false, true},
  };
  for (const TUserFileWriter& writer : UserFileWriters()) {
    for (const TCase& test : cases) {
      SCOPED_TRACE(writer.Name + ", " + test.What);
      TSharedFolder folders;
      chown(folders.Shared().c_str(), test.FolderOwner, test.FolderOwner);
      const fs::path real = folders.RootOnly() / ("live" + writer.Extension);
      if (!test.Dangling) {
        writer.Write(AsTarget(real), 2);
        chmod(real.c_str(), 0600);
      }
      const std::string before = test.Dangling ? std::string() : ReadFile(real);
      const std::set<std::string> names = FolderNames(folders.RootOnly());
      const fs::path link = folders.Shared() / ("report" + writer.Extension);
      const fs::path theirs = test.ThroughOwnLink ? folders.Shared() / ("theirs" + writer.Extension) : link;
      TSharedFolder::Plant(theirs, real, test.LinkOwner);
      if (test.ThroughOwnLink) TSharedFolder::Plant(link, theirs, 0);

      const std::string error = Written(writer, link, 3);

      EXPECT_TRUE(fs::is_symlink(link));
      if (test.Followed) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(RowsReadBack(writer, real), 3);
      } else {
        const std::string refused = test.ThroughOwnLink ? ": it leads through " + theirs.string() + ", a link"
                                                        : ": it is a link";
        EXPECT_NE(error.find(link.string() + refused + " that another user made"), std::string::npos)
            << error;
        EXPECT_NE(error.find("left as it was"), std::string::npos) << error;
        EXPECT_EQ(fs::exists(real), !test.Dangling);
        if (!test.Dangling) {
          EXPECT_EQ(ReadFile(real), before);
        }
        EXPECT_EQ(FolderNames(folders.RootOnly()), names);
      }
    }
  }
}
