#pragma once
// A folder everyone may write to that keeps others from removing files (mode 1777, as /tmp), with
// a folder only root may enter beside it, and links that other users make. While it lives, the
// kernel's own rule for such links is off where the test may turn it off (as it is on machines
// whose protected_symlinks is 0), so that what is checked is the program's rule, not the machine's.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/TempFolder.h"

namespace QExport4Test {

constexpr uid_t kNobody = 65534;

class TSharedFolder {
public:
  TSharedFolder() {
    chmod(FRoot.Path().c_str(), 0755);
    std::filesystem::create_directories(Shared());
    std::filesystem::create_directories(RootOnly());
    chmod(Shared().c_str(), 01777);
    chmod(RootOnly().c_str(), 0700);
    std::ifstream(kSetting) >> FKernelRule;
    std::ofstream(kSetting) << "0";
  }
  ~TSharedFolder() {
    if (!FKernelRule.empty()) std::ofstream(kSetting) << FKernelRule;
  }
  TSharedFolder(const TSharedFolder&) = delete;
  TSharedFolder& operator=(const TSharedFolder&) = delete;

  std::filesystem::path Shared() const { return FRoot.Path() / "shared"; }
  std::filesystem::path RootOnly() const { return FRoot.Path() / "rootonly"; }

  // A link at Link to LeadsTo, made by the user Owner.
  static void Plant(const std::filesystem::path& Link, const std::filesystem::path& LeadsTo, uid_t Owner) {
    std::filesystem::create_symlink(LeadsTo, Link);
    lchown(Link.c_str(), Owner, Owner);
  }

private:
  static constexpr const char* kSetting = "/proc/sys/fs/protected_symlinks";
  TTempFolder FRoot{"shared-folder"};
  std::string FKernelRule;
};

}  // namespace QExport4Test
