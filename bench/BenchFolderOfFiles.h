#pragma once
// A folder of Count files with a mix of kinds and sizes, so a listing's type column looks names up
// in the MIME database; made once per process in Dir.

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchDir.h"

inline std::string MakeFolderOfFiles(const TBenchDir& Dir, int Count) {
  std::string folder = Dir.File("listed");
  std::filesystem::create_directory(folder);
  const char* extensions[] = {".txt", ".png", ".csv", ".pdf", ".zzq", ""};
  for (int i = 0; i < Count; ++i)
    std::ofstream(folder + "/file" + std::to_string(i) + extensions[i % 6]) << std::string(i % 3000, 'x');
  return folder;
}
