#pragma once
// A temporary folder for a test's files, removed with everything in it when the folder object
// goes; file names as the library takes them, and the files' bytes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/system/Types.h"

class TTempFolder {
public:
  explicit TTempFolder(const std::string& Prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    FPath = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  String Name(const std::string& File) const { return UTF8ToString((FPath / File).string()); }
  std::string Bytes(const std::string& File) const {
    std::ifstream in(FPath / File, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& File, const std::string& Bytes) const {
    std::ofstream(FPath / File, std::ios::binary) << Bytes;
  }

private:
  std::filesystem::path FPath;
};
