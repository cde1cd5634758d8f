/*
 * A test asks for an empty folder of its own, writes images there, runs command-line tools on them
 * and compares the text or bytes that come back. The fixture makes the folder before each test and
 * deletes it with its contents afterwards. Commands are put together from a tool path and quoted
 * file paths, and the exit status and the captured text come back as one result.
 */
#pragma once
// Helpers for image tests: temporary folders, files as bytes, and running the independent tools
// (ImageMagick, jpeginfo, pngcheck, emf2svg-conv) that check what we write.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/Types.h"

namespace imagetest {

namespace fs = std::filesystem;

inline bool HaveTool(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// GTEST_SKIP returns from the function it stands in, so this goes directly into the test body,
// ahead of the first use of the tool.
#define SKIP_WITHOUT(tool) \
  if (!imagetest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed"

struct TRun {
  int Status = -1;
  std::string Output;  // stdout and stderr together
};

// Runs a shell command line (arguments quoted by the caller).
inline TRun RunTool(const std::string& command) {
  TRun result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  int status = pclose(pipe);
  // -1 means that the command did not exit by itself, for example because a signal ended it; a
  // pipe that cannot be opened gives -1 too.
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string Quote(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

inline std::vector<Byte> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an error.
  return std::vector<Byte>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::vector<Byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class TImageFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "images-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the name of the real folder
    // from here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path PathOf(const std::string& name) const { return Dir / name; }
  String NameOf(const std::string& name) const { return UTF8ToString(PathOf(name).string()); }

  fs::path Dir;
};

constexpr const char* Convert = "/usr/bin/convert";
constexpr const char* Identify = "/usr/bin/identify";

}  // namespace imagetest
