// A write that cannot be made says why, and its advice follows the cause: a read-only file, a
// folder that takes no new file, a full disk, a missing folder, a name too long, a read-only or
// protected file system object. Only a full disk is told to make room.

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "tests/export/FileSizeLimit.h"
#include "tests/export/replacement/UserFileWriters.h"
#include "tests/platform/Unprivileged.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return std::tolower(c); });
  return Text;
}

// Sets or clears the file's "immutable" flag; false where the file system has none.
bool SetImmutable(const fs::path& File, bool On) {
  const int fd = open(File.c_str(), O_RDONLY | O_NONBLOCK);
  int flags = 0;
  bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = On ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) close(fd);
  return done;
}

struct TCause {
  const char* What;
  const char* Advice;  // what the message must say, in lower case
  // Makes the case in Folder for Target (the folder holds the earlier file, written by root);
  // returns the name to write to, or nothing with the reason the case cannot be made here.
  std::function<std::optional<fs::path>(const fs::path& Folder, const fs::path& Target, std::string& WhyNot)> Arrange;
  bool AsNobody = false;
  rlim_t Limit = RLIM_INFINITY;
  // Undoes what Arrange did that the test's folder would otherwise keep.
  std::function<void(const fs::path& Target)> Undo = [](const fs::path&) {};
};

}  // namespace

TEST(ReplaceAdvice, EachCauseGetsItsOwnAdvice) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user and protect files";
  const TCause causes[] = {
      {"a read-only file", "the file is read-only",
       [](const fs::path&, const fs::path& Target, std::string&) -> std::optional<fs::path> {
         for (const auto& file : fs::directory_iterator(Target.parent_path())) chmod(file.path().c_str(), 0444);
         return Target;
       },
       true},
      {"a folder that takes no new file", "does not let you make files",
       [](const fs::path& Folder, const fs::path& Target, std::string&) -> std::optional<fs::path> {
         chmod(Folder.c_str(), 0555);
         return Folder / ("new" + Target.extension().native());
       },
       true},
      {"a full disk", "make room",
       [](const fs::path&, const fs::path& Target, std::string&) -> std::optional<fs::path> { return Target; },
       false, 100},
      {"a name too long", "too long",
       [](const fs::path& Folder, const fs::path& Target, std::string&) -> std::optional<fs::path> {
         return Folder / (std::string(256 - Target.extension().native().size(), 'n') + Target.extension().native());
       }},
      {"a protected (immutable) file", "protected from changes",
       [](const fs::path&, const fs::path& Target, std::string& WhyNot) -> std::optional<fs::path> {
         if (SetImmutable(Target, true)) return Target;
         WhyNot = "no immutable files on this disk";
         return std::nullopt;
       },
       false, RLIM_INFINITY, [](const fs::path& Target) { SetImmutable(Target, false); }},
      {"a read-only disk", "disk is read-only",
       [](const fs::path& Folder, const fs::path& Target, std::string& WhyNot) -> std::optional<fs::path> {
         // Mounted read-only over the folder, in this test's own mount namespace.
         if (mount(Folder.c_str(), Folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             mount(nullptr, Folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
           WhyNot = std::string("cannot mount read-only here: ") + std::strerror(errno);
           return std::nullopt;
         }
         return Target;
       },
       false, RLIM_INFINITY, [](const fs::path& Target) { umount(Target.parent_path().c_str()); }},
  };
  ModelSource(300);  // made before any disk fills
  // A mount namespace of this process's own, so the machine's mount table never changes.
  const bool ownMounts = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  for (const TUserFileWriter& writer : UserFileWriters()) {
    for (const TCause& cause : causes) {
      SCOPED_TRACE(writer.Name + ", " + cause.What);
      TTempFolder root("advice");
      chmod(root.Path().c_str(), 0755);
      const fs::path folder = root.Path() / "folder", target = folder / ("report" + writer.Extension);
      fs::create_directories(folder);
      writer.Write(AsTarget(target), 2);
      if (cause.AsNobody) {
        chown(folder.c_str(), 65534, 65534);
        for (const auto& file : fs::directory_iterator(folder)) chown(file.path().c_str(), 65534, 65534);
      }
      std::string whyNot = std::string(cause.What) == "a read-only disk" && !ownMounts ? "no mount namespace here" : "";
      const std::optional<fs::path> name = whyNot.empty() ? cause.Arrange(folder, target, whyNot) : std::nullopt;
      if (!name) {
        std::cout << "skipped " << writer.Name << ", " << cause.What << ": " << whyNot << "\n";
        continue;
      }
      std::string message;
      {
        std::optional<TUnprivileged> nobody;
        if (cause.AsNobody) nobody.emplace(std::vector<fs::path>{});
        try {
          TFileSizeLimit full(cause.Limit);
          writer.Write(AsTarget(*name), 300);
          ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
          message = Lower(UTF8Encode(e.Message()));
        }
      }
      cause.Undo(target);
      EXPECT_NE(message.find(cause.Advice), std::string::npos) << message;
      if (std::string(cause.Advice) != "make room") {
        EXPECT_EQ(message.find("make room"), std::string::npos) << message;
      }
      EXPECT_NE(message.find(Lower(name->native())), std::string::npos) << message;
    }
  }
}

// A picture file of an image in a workbook that turns out to be a folder is called a folder.
TEST(ReplaceAdvice, APictureFileThatIsAFolderIsCalledAFolder) {
  TTempFolder folder("picture");
  fs::create_directories(folder.Path() / "shots.png");
  TMemoryDataSet table(nullptr);
  FillNumberedNotes(table, 2);
  TQExport4XLS xls(nullptr);
  xls.SetDataSet(&table);
  xls.Pictures()->Add()->SetFileName(folder.Name("shots.png"));
  TxlsImage* image = xls.Images()->Add();
  image->PictureName = u"Picture_0", image->Col = 2, image->Row = 2;
  xls.SetFileName(folder.Name("image.xls"));
  try {
    xls.Execute();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    const std::string message = UTF8Encode(e.Message());
    EXPECT_NE(message.find("shots.png\" of the image \"Image_0\" is a folder"), std::string::npos) << message;
  }
}
