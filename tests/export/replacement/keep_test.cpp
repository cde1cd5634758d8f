// Written over, a file stays what it was to its users: its owner, group, mode, extended
// attributes (an ACL among them) and hard links, whoever writes it. Where a new file could not
// keep them (an owner the writer may not give, other links, a folder that takes no new file) the
// file is written in place; a write that fails then puts the earlier bytes back from a copy, or,
// where the folder takes no copy either, says that the file may be incomplete.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "tests/export/FileSizeLimit.h"
#include "tests/export/replacement/UserFileWriters.h"
#include "tests/platform/Unprivileged.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

using TAttributes = std::map<std::string, std::string>;

TAttributes Attributes(const fs::path& File) {
  TAttributes all;
  std::string names(4096, '\0');
  const ssize_t size = listxattr(File.c_str(), names.data(), names.size());
  for (ssize_t at = 0; size > 0 && at < size; at += static_cast<ssize_t>(std::strlen(names.data() + at)) + 1) {
    const char* name = names.data() + at;
    std::string value(4096, '\0');
    const ssize_t n = getxattr(File.c_str(), name, value.data(), value.size());
    all[name] = value.substr(0, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  }
  return all;
}

// What its users see of a file besides its content.
struct TFileLooks {
  uid_t Owner;
  gid_t Group;
  mode_t Mode;
  nlink_t Links;
  TAttributes Attributes;
  bool operator==(const TFileLooks&) const = default;
};

TFileLooks Looks(const fs::path& File) {
  struct stat info{};
  EXPECT_EQ(stat(File.c_str(), &info), 0) << File;
  return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink, Attributes(File)};
}

std::ostream& operator<<(std::ostream& Out, const TFileLooks& L) {
  Out << "owner " << L.Owner << ", group " << L.Group << ", mode " << std::oct << L.Mode << std::dec << ", links "
      << L.Links << ", attributes";
  for (const auto& [name, value] : L.Attributes) Out << " " << name;
  return Out;
}

// An access ACL that also lets "nobody" read and write, in the kernel's extended-attribute form.
std::string AclAlsoForNobody() {
  std::string blob;
  auto put = [&blob](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) blob += char(value >> (8 * i) & 0xFF);
  };
  put(2, 4);  // version
  const std::uint32_t undefined = 0xFFFFFFFF;
  const std::uint32_t entries[][3] = {{0x01, 6, undefined}, {0x02, 6, 65534}, {0x04, 4, undefined},
                                      {0x10, 6, undefined}, {0x20, 0, undefined}};
  for (const auto& entry : entries) put(entry[0], 2), put(entry[1], 2), put(entry[2], 4);
  return blob;
}

gid_t GroupId(const char* Name) {
  const group* found = getgrnam(Name);
  return found ? found->gr_gid : 100;
}

enum TWrittenAs { waRoot, waNobody };

struct TCase {
  const char* What;
  TWrittenAs As;
  // Makes the earlier file at Target (written by root) into the case; "" or why it cannot here.
  std::function<std::string(const fs::path& Folder, const fs::path& Target)> Arrange;
  // What a failed write says of the earlier file when it was changed.
  const char* FailureSays = "left as it was";
};

const TCase kCases[] = {
    {"another user's file", waRoot,
     [](const fs::path&, const fs::path& Target) {
       chown(Target.c_str(), 65534, 65534);
       chmod(Target.c_str(), 0660);
       return std::string();
     }},
    {"a file of another group in a shared setgid folder", waRoot,
     [](const fs::path& Folder, const fs::path& Target) {
       chown(Folder.c_str(), 0, GroupId("users"));
       chmod(Folder.c_str(), 02775);
       chown(Target.c_str(), 0, 65534);
       return std::string();
     }},
    {"a file with a second hard link", waRoot,
     [](const fs::path& Folder, const fs::path& Target) {
       fs::create_hard_link(Target, Folder / "second name");
       return std::string();
     }},
    {"a user attribute", waRoot,
     [](const fs::path&, const fs::path& Target) {
       return setxattr(Target.c_str(), "user.origin", "gauge lab", 9, 0) == 0 ? std::string()
                                                                             : "no user attributes on this disk";
     }},
    {"an ACL", waRoot,
     [](const fs::path&, const fs::path& Target) {
       const std::string acl = AclAlsoForNobody();
       return setxattr(Target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0
                  ? std::string()
                  : "no ACLs on this disk";
     }},
    {"root's file, written by nobody in nobody's folder", waNobody,
     [](const fs::path& Folder, const fs::path&) {
       chown(Folder.c_str(), 65534, 65534);
       for (const auto& file : fs::directory_iterator(Folder)) chmod(file.path().c_str(), 0666);
       return std::string();
     }},
    {"nobody's file in a folder nobody may not add to", waNobody,
     [](const fs::path& Folder, const fs::path&) {
       chmod(Folder.c_str(), 0755);
       for (const auto& file : fs::directory_iterator(Folder)) chown(file.path().c_str(), 65534, 65534);
       return std::string();
     },
     "may now be incomplete"},
};

class ReplaceKeeps : public ::testing::Test {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
    chmod(Root.Path().c_str(), 0755);
  }

  // Writes Rows over the earlier file of the case as its user; the message of a failure, if any.
  std::optional<std::string> WriteAs(const TCase& Case, const TUserFileWriter& Writer, const fs::path& Target,
                                     Integer Rows, rlim_t Limit = RLIM_INFINITY) {
    std::optional<TUnprivileged> nobody;
    if (Case.As == waNobody) nobody.emplace(std::vector<fs::path>{});
    if (nobody && !nobody->WhyNot().empty()) ADD_FAILURE() << nobody->WhyNot();
    try {
      TFileSizeLimit full(Limit);
      Writer.Write(AsTarget(Target), Rows);
      return std::nullopt;
    } catch (const Exception& e) {
      return UTF8Encode(e.Message());
    }
  }

  TTempFolder Root{"keep"};
};

}  // namespace

TEST_F(ReplaceKeeps, AWriteOverAFileKeepsWhatItWasToItsUsersAndAFailedOneLeavesIt) {
  ModelSource(4000);  // made before any disk fills
  for (const TUserFileWriter& writer : UserFileWriters()) {
    for (const TCase& test : kCases) {
      SCOPED_TRACE(writer.Name + ", " + test.What);
      const fs::path folder = Root.Path() / "folder";
      fs::remove_all(folder);
      fs::create_directories(folder);
      const fs::path target = folder / ("report" + writer.Extension);
      writer.Write(AsTarget(target), 2);
      if (const std::string whyNot = test.Arrange(folder, target); !whyNot.empty()) {
        std::cout << "skipped " << writer.Name << ", " << test.What << ": " << whyNot << "\n";
        continue;
      }
      const TFileLooks before = Looks(target);
      const std::set<std::string> names = FolderNames(folder);

      // A write that fails on a full disk half way.
      const std::string earlier = ReadFile(target);
      const std::optional<std::string> failed = WriteAs(test, writer, target, 4000, earlier.size() + 100);
      ASSERT_TRUE(failed.has_value()) << "the write did not fail";
      // Never "left as it was" when it was not; a file that may not be put back was not.
      if (failed->find("left as it was") != std::string::npos) {
        EXPECT_EQ(ReadFile(target), earlier) << *failed;
      } else {
        EXPECT_NE(failed->find(test.FailureSays), std::string::npos) << *failed;
      }
      if (ReadFile(target) != earlier) {
        EXPECT_NE(failed->find("may now be incomplete"), std::string::npos) << *failed;
      }
      EXPECT_EQ(Looks(target), before);

      // A write that succeeds.
      const std::optional<std::string> error = WriteAs(test, writer, target, 3);
      ASSERT_FALSE(error.has_value()) << *error;
      EXPECT_EQ(RowsReadBack(writer, target), 3);
      EXPECT_EQ(Looks(target), before);
      if (fs::exists(folder / "second name")) {
        EXPECT_EQ(ReadFile(folder / "second name"), ReadFile(target));
      }
      EXPECT_EQ(FolderNames(folder), names);
    }
  }
}

// A link whose file is not there yet gets its file made where it points (and the files that go
// with it beside that), and stays a link.
TEST_F(ReplaceKeeps, ADanglingLinkGetsItsFileWhereItPoints) {
  for (const TUserFileWriter& writer : UserFileWriters()) {
    SCOPED_TRACE(writer.Name);
    const fs::path folder = Root.Path() / "folder", real = folder / "real" / ("report" + writer.Extension);
    fs::remove_all(folder);
    fs::create_directories(real.parent_path());
    const fs::path link = folder / ("report" + writer.Extension);
    fs::create_symlink("real/report" + writer.Extension, link);
    {
      TUnprivileged nobody({folder});
      ASSERT_EQ(nobody.WhyNot(), "");
      writer.Write(AsTarget(link), 3);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
    // Read where it is: a DBF's memo is beside the table itself, not beside the link.
    EXPECT_EQ(RowsReadBack(writer, real), 3);
  }
}
