// Any name a folder takes can be written, by every writer: names whose bytes are not UTF-8 (a
// folder and a file, as the save dialog hands them on) and names of the longest length, ASCII and
// Chinese. Written over, the file keeps its mode, and nothing else is left in its folder.

#include <sys/stat.h>

#include <set>

#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

// The longest name a folder takes (255 bytes) ending in Extension: Filler repeated, then ASCII.
std::string LongestName(const std::string& Filler, const std::string& Extension) {
  std::string name;
  while (name.size() + Filler.size() + Extension.size() <= 255) name += Filler;
  return name + std::string(255 - name.size() - Extension.size(), 'a') + Extension;
}

}  // namespace

TEST(ReplaceNames, AnyNameTheFolderTakesIsWrittenAndReplacedByEveryWriter) {
  struct TCase {
    const char* What;
    std::string Folder;  // below the test's folder
    std::function<std::string(const std::string& Extension)> Name;
  };
  const TCase cases[] = {
      {"a folder whose name is not UTF-8", "dir\xC3(", [](const std::string& e) { return "saved" + e; }},
      {"a file whose name is not UTF-8", "plain", [](const std::string& e) { return "bad\xFF\xFE" + e; }},
      {"255 bytes of ASCII", "plain", [](const std::string& e) { return LongestName("a", e); }},
      {"a Chinese name of 255 bytes", "plain", [](const std::string& e) { return LongestName("测", e); }},
  };
  // One case's failure stops that case only.
  auto check = [](const TUserFileWriter& Writer, const TCase& Test) {
    TTempFolder root("names");
    const fs::path folder = root.Path() / Test.Folder;
    fs::create_directories(folder);
    const std::string name = Test.Name(Writer.Extension);
    const fs::path target = folder / name;
    ASSERT_EQ(Written(Writer, target, 2), "");
    ASSERT_EQ(RowsReadBack(Writer, target), 2);
    chmod(target.c_str(), 0600);
    ASSERT_EQ(Written(Writer, target, 3), "");
    EXPECT_EQ(RowsReadBack(Writer, target), 3);
    struct stat info{};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    std::set<std::string> expected{name};
    if (Writer.Extension == ".dbf") expected.insert(fs::path(name).replace_extension(".dbt").native());
    EXPECT_EQ(FolderNames(folder), expected);
  };
  for (const TUserFileWriter& writer : UserFileWriters()) {
    for (const TCase& test : cases) {
      SCOPED_TRACE(writer.Name + ", " + test.What);
      check(writer, test);
    }
  }
}
