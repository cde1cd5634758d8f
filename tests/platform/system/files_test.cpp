/*
 * Exercises file name handling, file and folder operations, DOS dates, masked searches, temporary
 * names and program arguments against the real file system. Tests that touch the disk use a
 * fixture that gives each of them its own folder and a fixed time zone, and puts the process-wide
 * state back afterwards. Many failing calls are followed at once by GetLastError, since the code
 * belongs to the latest failure and another call in between could change it. Tests that only take
 * names or arguments apart run without the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/system/FileUtils.h"
#include "platform/system/OsError.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, with TZ fixed to a zone that has an offset
// (so local-time conversions are really tested) and the current directory restored afterwards.
class Files : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/fg_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FRoot = pattern;
    // Kept because a test may change the current directory, which the whole process shares.
    FOldCwd = fs::current_path();
    // Copied into a string before setenv runs, since the pointer from getenv may no longer be
    // valid after the variable changes. The flag tells an unset TZ from an empty one.
    if (const char* tz = std::getenv("TZ")) FOldTz = tz, FHadTz = true;
    // In a TZ string the sign is reversed: -1 means one hour ahead of UTC.
    setenv("TZ", "CET-1", 1);  // UTC+1, no daylight saving
    tzset();
  }
  void TearDown() override {
    // Comes first because the current directory may lie inside the folder about to be removed.
    fs::current_path(FOldCwd);
    for (auto& e : fs::recursive_directory_iterator(FRoot))  // read-only entries would block removal
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, errno_code);
    fs::remove_all(FRoot);
    if (FHadTz) setenv("TZ", FOldTz.c_str(), 1);
    else unsetenv("TZ");
    // The C library keeps the zone it last read, so it has to be told after TZ changes back.
    tzset();
  }

  // Path("") gives the root with a trailing slash, a form several tests rely on when they append a
  // mask or compare a folder.
  String Path(const std::string& rel) const { return UTF8ToString(FRoot + "/" + rel); }
  // Creates the file or replaces its content. The stream is a temporary, so the file is closed
  // when the statement ends.
  void Touch(const std::string& rel, const std::string& content = "x") const {
    std::ofstream(FRoot + "/" + rel) << content;
  }

  std::string FRoot;
  fs::path FOldCwd;
  std::string FOldTz;
  bool FHadTz = false;
  // Passing this selects the overload of permissions that does not throw, so a dangling link does
  // not stop the clean-up. The value itself is not looked at.
  std::error_code errno_code;
};

// Collects matches in a set because the order in which a folder lists its entries is not fixed. A
// search that fails to start gives an empty set and is not closed; one that did start is closed
// once FindNext runs out.
std::set<String> Names(const String& path, Integer attr) {
  std::set<String> names;
  TSearchRec f;
  if (FindFirst(path, attr, f) == 0) {
    do names.insert(f.Name);
    while (FindNext(f) == 0);
    FindClose(f);
  }
  return names;
}

}  // namespace

TEST(FileNames, SplitAndChange) {
  struct Case { String name, path, dir, file, ext; };
  // A dot in a folder name does not begin an extension, only the last dot of the file name does,
  // and a name that starts with its only dot is all extension. The folder form drops the trailing
  // slash except for the root itself.
  const Case cases[] = {
      {u"/data/run.1/log.txt", u"/data/run.1/", u"/data/run.1", u"log.txt", u".txt"},
      {u"/data/run.1/log", u"/data/run.1/", u"/data/run.1", u"log", u""},
      {u"log.tar.gz", u"", u"", u"log.tar.gz", u".gz"},
      {u"/etc/", u"/etc/", u"/etc", u"", u""},
      {u"/top", u"/", u"/", u"top", u""},
      {u".bashrc", u"", u"", u".bashrc", u".bashrc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << UTF8Encode(c.name);
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << UTF8Encode(c.name);
    EXPECT_EQ(ExtractFileName(c.name), c.file) << UTF8Encode(c.name);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << UTF8Encode(c.name);
  }
  EXPECT_EQ(ChangeFileExt(u"/a.b/report.csv", u".ini"), u"/a.b/report.ini");
  EXPECT_EQ(ChangeFileExt(u"/a.b/report", u".ini"), u"/a.b/report.ini");
  EXPECT_EQ(ChangeFileExt(u"report.csv", u""), u"report");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/tmp"), u"/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/tmp/"), u"/tmp/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/tmp/"), u"/tmp");
  // The slash of the root stays, since removing it would leave an empty path.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/"), u"/");
}

TEST_F(Files, ExpandFileNameResolvesDotsAgainstTheCurrentDirectory) {
  ASSERT_TRUE(SetCurrentDir(Path("")));
  // Read back instead of using Path(""), whose trailing slash would double the one in the expected
  // text.
  String cwd = GetCurrentDir();
  EXPECT_EQ(ExpandFileName(u"a/./b/../c.txt"), cwd + u"/a/c.txt");
  // Going up stops at the root: /x/y becomes /x, then /, and the third ".." changes nothing.
  EXPECT_EQ(ExpandFileName(u"/x//y/../../.."), u"/");
  EXPECT_EQ(ExpandFileName(u"/x/y/"), u"/x/y/");
  EXPECT_EQ(ExpandFileName(u"/x/y/.."), u"/x");
  EXPECT_EQ(ExpandFileName(u""), u"");
}

TEST_F(Files, ExistenceFollowsLinks) {
  Touch("file");
  fs::create_directory(FRoot + "/dir");
  fs::create_symlink(FRoot + "/file", FRoot + "/file_link");
  fs::create_symlink(FRoot + "/dir", FRoot + "/dir_link");
  fs::create_symlink(FRoot + "/nowhere", FRoot + "/dangling");
  EXPECT_TRUE(FileExists(Path("file")));
  EXPECT_TRUE(FileExists(Path("file_link")));
  EXPECT_FALSE(FileExists(Path("dir")));
  EXPECT_TRUE(DirectoryExists(Path("dir_link")));
  EXPECT_FALSE(DirectoryExists(Path("file")));
  EXPECT_FALSE(FileExists(Path("dangling")));
  EXPECT_FALSE(FileExists(u""));
  // There are no short names to look up, so an existing path comes back as it is and a missing one
  // gives empty text.
  EXPECT_EQ(GetShortPathName(Path("file")), Path("file"));
  EXPECT_EQ(GetShortPathName(Path("missing")), u"");
}

TEST_F(Files, FolderOperationsReportWin32Codes) {
  EXPECT_TRUE(CreateDir(Path("new")));
  EXPECT_FALSE(CreateDir(Path("new")));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDir(Path("no/parent")));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  if (geteuid() != 0) {  // root may write anywhere
    // Reading and entering stay allowed, so that it is the missing write right that makes
    // CreateDir fail. The rights are given back afterwards.
    fs::permissions(FRoot + "/new", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CreateDir(Path("new/denied")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    fs::permissions(FRoot + "/new", fs::perms::owner_all);
  }
  EXPECT_TRUE(ForceDirectories(Path("a/b/c/")));
  EXPECT_TRUE(DirectoryExists(Path("a/b/c")));
  EXPECT_TRUE(ForceDirectories(Path("a/b")));  // already there
  EXPECT_FALSE(ForceDirectories(u""));
  Touch("a/plain");
  EXPECT_FALSE(ForceDirectories(Path("a/plain/sub")));  // a file is in the way

  EXPECT_FALSE(RemoveDir(Path("a")));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // DeleteFile is for files; a folder is refused with access denied, not with "not found".
  EXPECT_FALSE(DeleteFile(Path("a/b")));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFile(Path("a/plain")));
  EXPECT_FALSE(DeleteFile(Path("a/plain")));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDir(Path("a/b/c")));
}

// The plain POSIX rename would silently replace the target. Here an existing target makes the call
// fail, and reading "two" back shows that its content survived.
TEST_F(Files, RenameNeverReplaces) {
  Touch("one", "1");
  Touch("two", "2");
  EXPECT_FALSE(RenameFile(Path("one"), Path("two")));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  std::ifstream in(FRoot + "/two");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "2");
  EXPECT_TRUE(RenameFile(Path("one"), Path("three")));
  EXPECT_FALSE(FileExists(Path("one")));
  EXPECT_TRUE(FileExists(Path("three")));
  EXPECT_FALSE(RenameFile(Path("one"), Path("four")));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, DosDatesAreLocalTime) {
  Touch("f");
  // 2024-03-15 12:34:56 local (UTC+1) = 11:34:56 UTC.
  const Integer age = ((2024 - 1980) << 25) | (3 << 21) | (15 << 16) | (12 << 11) | (34 << 5) | (56 / 2);
  // The date packs the year since 1980, month and day above the hour, minute and half seconds.
  // Seconds are stored in steps of two, so an even 56 survives the round trip exactly.
  ASSERT_EQ(FileSetDate(Path("f"), age), 0);
  struct stat st{};
  ASSERT_EQ(stat((FRoot + "/f").c_str(), &st), 0);
  std::tm utc{};
  time_t mtime = st.st_mtime;
  // Reads the stamp in UTC, so the one-hour shift is seen without relying on the local-time
  // conversion under test.
  gmtime_r(&mtime, &utc);
  EXPECT_EQ(utc.tm_hour, 11);
  EXPECT_EQ(FileAge(Path("f")), age);

  TDateTime when = 0;
  ASSERT_TRUE(FileAge(Path("f"), when));
  // The whole part counts days and the fraction is the time of day: 45296 of 86400 seconds, about
  // 0.524.
  EXPECT_NEAR(when, 45366.0 + (12 * 3600 + 34 * 60 + 56) / 86400.0, 1e-9);  // 45366 = 2024-03-15
  EXPECT_NEAR(FileDateToDateTime(age), when, 1e-9);
  EXPECT_EQ(DateTimeToFileDate(when), age);
  // Half a day after day zero is noon on 30 December 1899, and DOS dates begin in 1980.
  EXPECT_EQ(DateTimeToFileDate(0.5), -1);  // 1899 has no DOS form

  EXPECT_EQ(FileAge(Path("missing")), -1);
  // A failed FileSetDate returns the error code itself, while FileAge answers -1.
  EXPECT_EQ(FileSetDate(Path("missing"), age), static_cast<Integer>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, FindFirstHonoursMasksAndAttributes) {
  Touch("a.txt", "12345");
  Touch("B.TXT");
  Touch("c.csv");
  Touch(".hidden.txt");
  fs::create_directory(FRoot + "/sub.txt");
  String dir = Path("");

  // Without attribute bits only plain files come back, so the folder and the dot file are left
  // out. Letter case does not matter to the mask.
  EXPECT_EQ(Names(dir + u"*.txt", 0), (std::set<String>{u"a.txt", u"B.TXT"}));
  EXPECT_EQ(Names(dir + u"*.txt", faAnyFile),
            (std::set<String>{u"a.txt", u"B.TXT", u".hidden.txt", u"sub.txt"}));
  EXPECT_EQ(Names(dir + u"?.*", 0), (std::set<String>{u"a.txt", u"B.TXT", u"c.csv"}));
  // The attribute adds folders to the plain files instead of selecting folders alone. The hidden
  // file stays out, but "." and ".." are listed.
  EXPECT_EQ(Names(dir + u"*.*", faDirectory),
            (std::set<String>{u"a.txt", u"B.TXT", u"c.csv", u"sub.txt", u".", u".."}));

  TSearchRec f;
  ASSERT_EQ(FindFirst(dir + u"a.txt", faAnyFile, f), 0);  // exact name
  EXPECT_EQ(f.Size, 5);
  // Masked to the bits of interest so that other attributes the file may have do not upset the
  // comparison.
  EXPECT_EQ(f.Attr & (faArchive | faDirectory | faHidden), faArchive);
  // Running out after a match has its own code. A search that matches nothing from the start, or
  // whose folder is missing, reports a different one.
  EXPECT_EQ(FindNext(f), static_cast<Integer>(ERROR_NO_MORE_FILES));
  FindClose(f);

  EXPECT_EQ(FindFirst(dir + u"*.doc", faAnyFile, f), static_cast<Integer>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirst(dir + u"missing/*", faAnyFile, f), static_cast<Integer>(ERROR_PATH_NOT_FOUND));

  EXPECT_EQ(FileGetAttr(Path(".hidden.txt")) & faHidden, faHidden);
  EXPECT_EQ(FileGetAttr(Path("sub.txt/")) & faDirectory, faDirectory);
  EXPECT_EQ(FileGetAttr(Path("missing")), faInvalid);
  ASSERT_EQ(FileSetAttr(Path("a.txt"), faReadOnly), 0);
  EXPECT_EQ(FileGetAttr(Path("a.txt")) & faReadOnly, faReadOnly);
  // Setting attributes without the read-only bit makes the file writable again.
  ASSERT_EQ(FileSetAttr(Path("a.txt"), faArchive), 0);
  EXPECT_EQ(FileGetAttr(Path("a.txt")) & faReadOnly, 0);
}

TEST_F(Files, SymbolicLinksCarryTheirTargetsKind) {
  fs::create_directory(FRoot + "/real");
  fs::create_directory_symlink(FRoot + "/real", FRoot + "/alias");
  // The link reports its own bit together with the folder bit of its target.
  Integer attr = FileGetAttr(Path("alias"));
  EXPECT_EQ(attr & (faDirectory | faSymLink), faDirectory | faSymLink);
}

TEST_F(Files, TemporaryFilesAndIdentifiers) {
  setenv("TMPDIR", FRoot.c_str(), 1);
  // FRoot has no trailing slash, so the one in the expected path is added by the call.
  EXPECT_EQ(GetTempPath(), Path(""));
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPath(), u"/tmp/");

  // Each call leaves an empty place taken on disk by a real file, so the second call with the same
  // prefix has to find another name.
  String a = GetTempFileName(Path(""), u"exp"), b = GetTempFileName(Path(""), u"exp");
  EXPECT_NE(a, b);
  EXPECT_TRUE(FileExists(a));
  EXPECT_EQ(ExtractFileExt(a), u".tmp");
  EXPECT_EQ(GetTempFileName(Path("missing"), u"x"), u"");

  TGUID fixed{0x1234ABCD, 0x00EF, 0x4A01, {0x80, 0x02, 0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01}};
  // The last eight bytes are split two and six by a dash, and leading zeros as in 00EF are kept.
  EXPECT_EQ(GUIDToString(fixed), u"{1234ABCD-00EF-4A01-8002-DEADBEEF0001}");
  TGUID g1, g2;
  EXPECT_EQ(CreateGUID(g1), 0);
  CreateGUID(g2);
  EXPECT_FALSE(g1 == g2);
  String text = GUIDToString(g1);
  // 32 hex digits, four dashes and two braces.
  EXPECT_EQ(text.size(), 38u);
  // Index 0 is the brace and the dashes are at 9 and 14, so 15 is the first digit of the third
  // group.
  EXPECT_EQ(text[15], u'4');  // version 4
}

TEST(Program, PathAndArguments) {
  String self = ParamStr(0);
  EXPECT_EQ(self.front(), u'/');
  EXPECT_TRUE(FileExists(self));
  EXPECT_GE(ParamCount(), 0);
  // An index past the last argument gives empty text and no error.
  EXPECT_EQ(ParamStr(ParamCount() + 1), u"");
}
