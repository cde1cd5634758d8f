#pragma once
// What the package tests share: a private scratch folder, commands of the independent checkers
// (unzip, zipinfo, xmllint, Debian's Python with openpyxl, python-docx and odfpy, LibreOffice),
// and a gauge-like table: integers, readings, date-times, texts (Chinese too) and nulls.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/MemoryDataSet.h"
#include "platform/system/DateTime.h"

namespace QExport4Test {

namespace fs = std::filesystem;

// The command's standard output; its exit status in *status when asked.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  return out;
}

inline std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// A scratch folder, removed with everything in it.
class TScratchDir {
public:
  TScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "fg-package-XXXXXX").string();
    Path = mkdtemp(pattern.data());
  }
  ~TScratchDir() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  fs::path operator/(const std::string& name) const { return Path / name; }
  fs::path Path;
};

// Points the user's temporary folder ($TMPDIR) at a private one while it lives, so that a test
// sees every folder a package writer leaves behind.
class TPrivateTempDir {
public:
  TPrivateTempDir() : FOld(getenv("TMPDIR") ? getenv("TMPDIR") : "") {
    fs::create_directories(FDir.Path / "tmp");
    setenv("TMPDIR", (FDir.Path / "tmp").c_str(), 1);
  }
  ~TPrivateTempDir() {
    if (FOld.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", FOld.c_str(), 1);
  }
  TPrivateTempDir(const TPrivateTempDir&) = delete;
  TPrivateTempDir& operator=(const TPrivateTempDir&) = delete;
  // What is left in it, besides the tests' own scratch folders.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir.Path / "tmp"))
      if (entry.path().filename().string().rfind("fg-package-", 0) != 0)
        names.push_back(entry.path().filename().string());
    return names;
  }

private:
  TScratchDir FDir;
  std::string FOld;
};

// unzip -t succeeds, and every XML part of the package passes xmllint.
inline void ExpectSoundPackage(const fs::path& package) {
  int status = -1;
  const std::string test = RunCommand("unzip -t " + Quote(package), &status);
  EXPECT_EQ(status, 0) << test;
  TScratchDir unpacked;
  RunCommand("unzip -q -o " + Quote(package) + " -d " + Quote(unpacked.Path), &status);
  ASSERT_EQ(status, 0);
  int parts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(unpacked.Path)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".xml" && ext != ".rels") || fs::file_size(entry.path()) == 0) continue;
    ++parts;
    const std::string lint = RunCommand("xmllint --noout " + Quote(entry.path()), &status);
    EXPECT_EQ(status, 0) << entry.path() << "\n" << lint;
  }
  EXPECT_GT(parts, 3);
}

// zipinfo's lines of the entries: "name method" with the method as zipinfo names it
// ("defN" is deflate at the normal level, "defX" at maximum).
inline std::vector<std::string> ZipEntries(const fs::path& package) {
  std::vector<std::string> entries;
  std::istringstream lines(RunCommand("zipinfo -l " + Quote(package)));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 10 || (line[0] != '-' && line[0] != 'd')) continue;
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string word;
    while (fields >> word) f.push_back(word);
    // perms version os size type csize method date time name
    if (f.size() >= 10) entries.push_back(f.back() + " " + f[6]);
  }
  return entries;
}

// Debian's Python reading a file back through tests/export/package/readback.py.
inline std::string ReadBack(const std::string& mode, const fs::path& file) {
  return RunCommand("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/package/readback.py " + mode + " " + Quote(file));
}

// CSV in UTF-8 with the cells as shown, for LibreOffice's spreadsheet conversions.
constexpr const char* kOfficeCsv = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true";

// One LibreOffice run converting every file to Format into OutDir; its own profile, so that it
// neither meets a running office nor another test's.
inline std::string ConvertWithOffice(const std::vector<fs::path>& files, const std::string& format,
                                     const fs::path& outDir) {
  TScratchDir profile;
  std::string command = "LC_ALL=C.UTF-8 HOME=" + Quote(profile.Path) +
                        " timeout 300 soffice -env:UserInstallation=file://" + profile.Path.string() +
                        " --headless --norestore --convert-to '" + format + "' --outdir " + Quote(outDir);
  for (const fs::path& f : files) command += " " + Quote(f);
  return RunCommand(command);
}

// The gauge's readings: ID, force in newtons, the time of the reading, the operator's note.
inline void FillGaugeReadings(TMemoryDataSet& table) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddFieldDef(u"Taken", ftDateTime);
  table.AddFieldDef(u"Note", ftWideString, 60);
  table.AddRow({Variant(1), Variant(12.5), Variant::FromDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 15, 0)),
                Variant(u"拉力测试 A&B <ok>")});
  table.AddRow({Variant(2), Variant(-0.25), Variant::FromDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0)),
                Variant(u"  two  blanks")});
  table.AddRow({Variant(3), Null(), Null(), Null()});
  table.AddRow({Variant(1000000), Variant(1234567.875), Variant::FromDateTime(EncodeDate(2000, 2, 29)),
                Variant(u"bell\x07gone")});
}

}  // namespace QExport4Test
