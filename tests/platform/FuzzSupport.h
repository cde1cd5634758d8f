#pragma once
// What the fuzz targets share with the tests that replay their corpora: a scratch file of the
// process for readers that take a file name, the inputs of a corpus folder, and the seed files.
//
// A target's seeds are files the library itself writes (as the tests write them); a fuzz program
// run with FG_FUZZ_WRITE_SEEDS=<folder> writes them there and ends (see tools/fuzz/README.md).

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/Types.h"

// A file of this process for inputs that a reader takes by name; Name tells the targets apart.
inline std::string FuzzScratchPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("fg_fuzz_" + std::to_string(getpid()) + "_" + Name)).string();
}

inline String WriteFuzzScratch(const std::string& Name, const uint8_t* Data, std::size_t Size) {
  const std::string path = FuzzScratchPath(Name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  return UTF8ToString(path);
}

inline std::string ReadFuzzFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The regular files of a corpus folder, by name.
inline std::vector<std::filesystem::path> FuzzCorpusFiles(const std::filesystem::path& Folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// One seed: Selector (a byte that picks the reader, when the target has several) and the bytes.
inline void WriteFuzzSeed(const std::filesystem::path& Folder, const std::string& Name, const std::string& Bytes,
                          int Selector = -1) {
  std::filesystem::create_directories(Folder);
  std::ofstream out(Folder / Name, std::ios::binary);
  if (Selector >= 0) out.put(static_cast<char>(Selector));
  out << Bytes;
}

// The folder FG_FUZZ_WRITE_SEEDS names, or "" when the program is to fuzz.
inline std::string FuzzSeedFolder() {
  const char* folder = std::getenv("FG_FUZZ_WRITE_SEEDS");
  return folder != nullptr ? folder : "";
}
