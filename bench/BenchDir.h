#pragma once
// A temporary folder for a benchmark's files, removed with everything in it at the end.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TBenchDir {
public:
  explicit TBenchDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    FPath = pattern;
  }
  ~TBenchDir() { std::filesystem::remove_all(FPath); }
  TBenchDir(const TBenchDir&) = delete;
  TBenchDir& operator=(const TBenchDir&) = delete;
  std::string File(const char* name) const { return (FPath / name).string(); }

private:
  std::filesystem::path FPath;
};
