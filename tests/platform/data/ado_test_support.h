#pragma once
// Shared by the ADO tests: a temporary folder that is removed afterwards, the sqlite3 command as
// an independent reader and writer of the database files, and the application's schema file.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/Types.h"

class TAdoTempDir {
public:
  TAdoTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ado_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
  }
  ~TAdoTempDir() {
    std::error_code ignored;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(FPath, ignored);
  }
  std::string File(const std::string& name) const { return (FPath / name).string(); }
  String FileW(const std::string& name) const { return UTF8ToString(File(name)); }
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

// Moves the current directory to `dir` for its lifetime (a connection string names a file relative to it).
class TCurrentDir {
public:
  explicit TCurrentDir(const std::filesystem::path& dir) : FSaved(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~TCurrentDir() { std::filesystem::current_path(FSaved); }

private:
  std::filesystem::path FSaved;
};

inline std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// Runs sql through the sqlite3 command on the file and returns what it prints (list mode, "|"
// between columns, one line per row). A failure of the command fails the test.
inline std::string Sqlite3(const std::string& file, const std::string& sql) {
  const std::string command = "sqlite3 -batch -bail " + ShellQuote(file) + " " + ShellQuote(sql) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run sqlite3";
    return {};
  }
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << "sqlite3 failed on: " << sql << "\n" << out;
  return out;
}

// The file made immutable (chattr +i) until mended: not even root may write it any more, as a
// failing disk refuses writes. Made() is false where the file system or the process's
// capabilities do not allow it; the destructor mends the file so its folder can be removed.
class TImmutableFile {
public:
  explicit TImmutableFile(std::string file) : FFile(std::move(file)) {
    FMade = std::system(("chattr +i " + ShellQuote(FFile) + " 2>/dev/null").c_str()) == 0;
  }
  ~TImmutableFile() { Mend(); }
  TImmutableFile(const TImmutableFile&) = delete;
  TImmutableFile& operator=(const TImmutableFile&) = delete;
  bool Made() const { return FMade; }
  void Mend() {
    if (FMade && std::system(("chattr -i " + ShellQuote(FFile)).c_str()) != 0) ADD_FAILURE() << "cannot mend " << FFile;
    FMade = false;
  }

private:
  std::string FFile;
  bool FMade = false;
};

inline std::string ReadFileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFileBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string SchemaFile() {
  return FG_SOURCE_DIR "/resources/db/schema.sql";
}

inline String JetConnectionString(const std::string& file) {
  return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + UTF8ToString(file) + u";Persist Security Info=False;";
}
