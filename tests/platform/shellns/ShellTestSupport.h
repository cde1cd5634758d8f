#pragma once
// What the namespace tests share: a fixture that fails a test which leaves a task-allocator block
// or a namespace object behind, a fixture HOME in a temporary folder, and small list builders.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/shellns/ShlObj.h"

class TShellLeakCheck : public ::testing::Test {
protected:
  void SetUp() override {
    FBlocks = ShellAllocatedBlocks();
    FObjects = ShellObjectsAlive();
  }
  void TearDown() override {
    EXPECT_EQ(ShellAllocatedBlocks(), FBlocks) << "a list or name from the task allocator was not freed";
    EXPECT_EQ(ShellObjectsAlive(), FObjects) << "a folder or enumerator reference was not released";
  }

private:
  Integer FBlocks = 0;
  Integer FObjects = 0;
};

// HOME (and the XDG variables derived from it) pointed at a temporary folder for one test.
class TFixtureHome {
public:
  TFixtureHome() : FFolder("shellns-home") {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = getenv(name);
      FSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("HOME", FFolder.Path().c_str(), 1);
  }
  ~TFixtureHome() {
    for (auto& [name, value] : FSaved)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }
  std::string Path() const { return FFolder.Path().string(); }
  void MakeFolder(const std::string& Relative) const { std::filesystem::create_directories(FFolder.Path() / Relative); }
  void WriteUserDirs(const std::string& Text) const {
    MakeFolder(".config");
    std::ofstream(FFolder.Path() / ".config/user-dirs.dirs") << Text;
  }

private:
  TTempFolder FFolder;
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// A list of items whose data bytes are given (each item gets its 16-bit length in front), from
// the task allocator.
inline PItemIDList MakeRawList(const std::vector<std::vector<Byte>>& Items) {
  std::size_t size = 2;
  for (const auto& item : Items) size += item.size() + 2;
  auto* block = static_cast<Byte*>(CoTaskMemAlloc(size));
  Byte* at = block;
  for (const auto& item : Items) {
    std::size_t cb = item.size() + 2;
    *at++ = static_cast<Byte>(cb);
    *at++ = static_cast<Byte>(cb >> 8);
    for (Byte b : item) *at++ = b;
  }
  at[0] = at[1] = 0;
  return reinterpret_cast<PItemIDList>(block);
}

inline std::vector<Byte> BytesOfList(PCItemIDList List, std::size_t Size) {
  auto* at = reinterpret_cast<const Byte*>(List);
  return std::vector<Byte>(at, at + Size);
}
