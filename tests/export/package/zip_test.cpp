// The zip step of every package format, its unzip side and the text escaping of Office parts,
// checked with unzip and zipinfo.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "PackageFixture.h"
#include "export/package/QExport4BaseArchiveClass.h"
#include "export/package/QExport4MSOfficeCommon.h"
#include "export/package/QExport4PartFile.h"
#include "export/package/QExport4ZipMcpt.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;

// Checks the zip code on real files, mostly with outside programs as the judge. On the packing
// side, TPartFile writes parts into a TPackageParts, and TBaseArchiveClass::Compress turns them
// into the target file and empties the list. On the unpacking side, TMiniZip lists and extracts
// archives that it made itself or, for hostile entry names, that Python made. The last tests call
// the path and text helpers directly and touch almost no files. Where a test watches the temporary
// folder, TPrivateTempDir comes first, before any part is made.
String U(const fs::path& p) { return UTF8ToString(p.string()); }

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before the caller reads it.
  std::ofstream(path, std::ios::binary) << text;
}

void WritePart(TPackageParts& Parts, const String& Entry, const std::string& Text) {
  TPartFile part(Parts, Entry);
  part.Write(Text.data(), static_cast<Integer>(Text.size()));
  // Closed here so that whoever zips or measures the part next finds it complete.
  part.Close();
}

// The parts as a writer makes them: in subfolders, a dot-name, one made twice (the second
// content counts) and an empty one.
void MakeParts(TPackageParts& Parts) {
  WritePart(Parts, u"a.xml", "<a/>");
  WritePart(Parts, u"sub/b.xml", std::string(20000, 'b'));
  WritePart(Parts, u".hidden", "dot");
  // The repeated part keeps its first place in the order but takes the new content. Its 8 bytes
  // against the 4 of "<a/>" let a size check tell which one counts.
  WritePart(Parts, u"a.xml", "<again/>");
  WritePart(Parts, u"empty.xml", "");
}

TEST(ZipPackage, ZipsEveryPartAtNormalDeflateInTheOrderMadeAndForgetsThem) {
  TPrivateTempDir temp;
  TScratchDir out;
  TBaseArchiveClass archive;
  MakeParts(archive.Parts());
  // Written last on purpose: the leading entry has to move to the front and be stored
  // uncompressed, whatever its place among the parts.
  WritePart(archive.Parts(), u"mimetype", "application/x-test");
  archive.SetLeadingStoredEntry(u"mimetype");
  archive.SetFileName(U(out / "package.zip"));
  archive.Compress();

  EXPECT_TRUE(archive.Parts().Empty());
  // With -qq, unzip -t prints nothing unless it finds a problem, so empty output means that every
  // entry passed its checksum.
  EXPECT_EQ(RunCommand("unzip -t -qq " + Quote(out / "package.zip")), "");
  EXPECT_EQ(ZipEntries(out / "package.zip"), (std::vector<std::string>{"mimetype stor", "a.xml defN", "sub/b.xml defN",
                                                                       ".hidden defN", "empty.xml defN"}));
  EXPECT_EQ(RunCommand("unzip -p " + Quote(out / "package.zip") + " sub/b.xml"), std::string(20000, 'b'));
  EXPECT_EQ(RunCommand("unzip -p " + Quote(out / "package.zip") + " a.xml"), "<again/>");
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(ZipPackage, NoPartsGiveAnEmptyTargetAndASecondRunFindsNothing) {
  TScratchDir out;
  TBaseArchiveClass archive;
  archive.SetFileName(U(out / "empty.zip"));
  archive.Compress();
  // Without parts the target is still created, but with no bytes at all, not even the end record
  // of an empty zip.
  EXPECT_EQ(fs::file_size(out / "empty.zip"), 0u);
  archive.Compress();
  EXPECT_EQ(fs::file_size(out / "empty.zip"), 0u);
}

TEST(ZipPackage, APartThatCannotBeStoredFailsThePackageAfterCleanup) {
  TPrivateTempDir temp;
  TScratchDir out;
  TBaseArchiveClass archive;
  MakeParts(archive.Parts());
  // The leading part was never made.
  archive.SetLeadingStoredEntry(u"mimetype");
  archive.SetFileName(U(out / "broken.zip"));
  try {
    archive.Compress();
    FAIL() << "a package with a part missing passed";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(u"Error writing output file " + U(out / "broken.zip")), String::npos) << e.what();
  }
  // A failed run drops the parts too, so a retry would have to write them again.
  EXPECT_TRUE(archive.Parts().Empty());
  EXPECT_FALSE(fs::exists(out / "broken.zip"));  // no unfinished package under the name
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST(ZipPackage, ATargetFolderThatCannotBeMadeIsReportedBeforeAnythingIsWritten) {
  TBaseArchiveClass archive;
  MakeParts(archive.Parts());
  // No folder can be created under /proc, even by root.
  archive.SetFileName(u"/proc/no-such-folder/x.xlsx");
  try {
    archive.Compress();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Directory \"/proc/no-such-folder\" not found and cannot be created");
  }
  // The folder is checked before the parts are used up, so they are all still there, unlike after
  // a failure while zipping. The 8 bytes are those of "<again/>".
  EXPECT_EQ(archive.Parts().Size(u"a.xml"), 8);
}

// A part's file has no name from the start: nothing in the temporary folder shows it, and a
// process killed while it writes leaves nothing there.
TEST(ZipPackage, PartsLeaveNothingNamedInTheTemporaryFolder) {
  TPrivateTempDir temp;
  TPackageParts parts;
  MakeParts(parts);
  // Checked while the parts are still held, not after their release.
  EXPECT_TRUE(temp.Leftovers().empty());
  EXPECT_EQ(parts.Size(u"sub/b.xml"), 20000);
  // Remove reports whether the entry was there, so a second call gives false, and Find answers -1
  // from then on.
  EXPECT_TRUE(parts.Remove(u"sub/b.xml"));
  EXPECT_FALSE(parts.Remove(u"sub/b.xml"));
  EXPECT_EQ(parts.Find(u"sub/b.xml"), -1);
}

// ---- Unzip side ------------------------------------------------------------------------------------

class UnzipTest : public ::testing::Test {
protected:
  // Builds in.zip with two entries for the tests of this class. The two refused additions, a
  // missing source file and an empty entry name, must leave the archive intact: the tests then
  // find only a.txt and Sub/B.txt in it.
  void SetUp() override {
    WriteText(src / "a.txt", "alpha");
    WriteText(src / "Sub" / "B.txt", std::string(30000, 'z'));
    TMiniZip zip;
    zip.SetZipfile(U(dir / "in.zip"));
    ASSERT_EQ(zip.AddToZipFile(U(src / "a.txt"), u"a.txt"), 0);
    ASSERT_EQ(zip.AddToZipFile(U(src / "Sub" / "B.txt"), u"Sub/B.txt"), 0);
    EXPECT_EQ(zip.AddToZipFile(U(src / "missing"), u"missing"), ZIP_ADD_FAILED);
    EXPECT_EQ(zip.AddToZipFile(U(src / "a.txt"), u""), ZIP_ADD_FAILED);
  }
  // Must stay declared before src, whose initializer uses it; members are initialized in the order
  // of declaration.
  TScratchDir dir;
  fs::path src = dir / "src";
};

TEST_F(UnzipTest, ExtractsListsAndFindsEntriesWithoutRegardToCase) {
  EXPECT_EQ(RunCommand("unzip -t -qq " + Quote(dir / "in.zip")), "");
  TMiniZip unzip;
  unzip.SetUnZipfile(U(dir / "in.zip"));
  std::vector<std::string> listed;
  unzip.OnListFile = [&](TObject*, TDateTime, const String& name, Integer ratio, Integer size, Integer) {
    // Records whether the ratio is below 100 instead of its value, which depends on the
    // compressor. Five bytes do not shrink, so a.txt gives 0; 30000 equal letters do, so B.txt
    // gives 1.
    listed.push_back(UTF8Encode(name) + " " + std::to_string(size) + " " + std::to_string(ratio < 100));
  };
  EXPECT_TRUE(unzip.ListUnzFiles());
  EXPECT_EQ(listed, (std::vector<std::string>{"a.txt 5 0", "Sub/B.txt 30000 1"}));
  EXPECT_EQ(unzip.UnzAllUnComprSize(), 30005);

  ASSERT_TRUE(unzip.UnzExtractFileToMemStream(u"sub/b.TXT"));
  EXPECT_EQ(unzip.MemStream()->Size(), 30000);
  // An unknown name gives false, not an exception.
  EXPECT_FALSE(unzip.UnzExtractFileToMemStream(u"none.txt"));

  ASSERT_TRUE(unzip.UnzipAllTo(U(dir / "out")));
  EXPECT_EQ(ReadFileText(dir / "out" / "a.txt"), "alpha");
  EXPECT_EQ(ReadFileText(dir / "out" / "Sub" / "B.txt"), std::string(30000, 'z'));

  // Drops the folder part of the entry, so the file lands directly in flat. Its name keeps the
  // archive's spelling, B.txt, not the one asked for.
  unzip.SetUzWithoutPath(true);
  ASSERT_TRUE(unzip.UnzExtractFileTo(u"SUB/b.txt", U(dir / "flat")));
  EXPECT_TRUE(fs::exists(dir / "flat" / "B.txt"));
}

TEST_F(UnzipTest, KeepsAnExistingFileWhenOverwritingIsRefused) {
  WriteText(dir / "out" / "a.txt", "mine");
  TMiniZip unzip;
  unzip.SetUnZipfile(U(dir / "in.zip"));
  unzip.SetUzOverwrite(false);
  // Refusing to overwrite counts as a failed extraction, so the caller gets false and the old
  // content stays.
  EXPECT_FALSE(unzip.UnzExtractFileTo(u"a.txt", U(dir / "out")));
  EXPECT_EQ(ReadFileText(dir / "out" / "a.txt"), "mine");
}

TEST(Unzip, RefusesEntriesThatWouldLeaveTheDestinationAndSaysSo) {
  TScratchDir dir;
  for (const char* name : {"../escaped.txt", "/abs-escaped.txt", "ok/../../escaped2.txt"}) {
    const fs::path zip = dir / "evil.zip";
    fs::remove(zip);
    // The script runs inside double quotes in the shell, so it uses only single quotes itself. The
    // harmless ok.txt goes in ahead of the bad entry.
    const std::string py = "import zipfile; z = zipfile.ZipFile('" + zip.string() +
                           "', 'w'); z.writestr('ok.txt', 'ok'); "
                           "z.writestr('" +
                           name + "', 'bad'); z.close()";
    ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"" + py + "\""), "");
    TMiniZip unzip;
    unzip.SetUnZipfile(U(zip));
    // One refused entry makes the whole call return false, but the entry extracted before it stays
    // on disk. The nested target gives "../escaped.txt" a place inside the scratch folder, dest,
    // where it would show up.
    EXPECT_FALSE(unzip.UnzipAllTo(U(dir / "dest" / "inner"))) << name;
    EXPECT_TRUE(fs::exists(dir / "dest" / "inner" / "ok.txt"));
    EXPECT_FALSE(fs::exists(dir / "dest" / "escaped.txt")) << name;
    EXPECT_FALSE(fs::exists(dir / "escaped2.txt")) << name;
    EXPECT_FALSE(fs::exists("/abs-escaped.txt")) << name;
  }
}

TEST(ZipHelpers, PathAndTextFunctions) {
  EXPECT_EQ(ReplaceTextPairs(u"a/b/c", {u"/", u"\\"}), u"a\\b\\c");
  // Inserted text is not searched again; otherwise replacing a by aa would never end.
  EXPECT_EQ(ReplaceTextPairs(u"aaa", {u"a", u"aa"}), u"aaaaaa");
  // Positions count from 1: starting at 3 skips the dash at 2 and replaces the one at 4. A start
  // of 0 changes nothing.
  EXPECT_EQ(ReplaceTextAt(u"x-y-z", u"-", u"+", 3), u"x-y+z");
  EXPECT_EQ(ReplaceTextAt(u"x-y-z", u"-", u"+", 0), u"x-y-z");
  EXPECT_EQ(FindTextFrom(u"abcabc", u"bc", 3), 5);
  // 0 means not found, and it is also the answer for a start past the end or an empty search text.
  EXPECT_EQ(FindTextFrom(u"abc", u"c", 4), 0);
  EXPECT_EQ(FindTextFrom(u"abc", u"", 1), 0);
  EXPECT_FALSE(ForceFolders(u"C:"));
  EXPECT_EQ(ParentFolder(u"/tmp/a/b"), u"/tmp/a");
  EXPECT_EQ(ParentFolder(u"ab"), u"");
  // An empty path stays empty; a separator added to it would turn it into the root folder.
  EXPECT_EQ(AppendBackslash(u""), u"");
  EXPECT_EQ(AppendBackslash(u"/x"), u"/x/");
  EXPECT_EQ(StripTrailingBackslash(u"/x/"), u"/x");
  EXPECT_FALSE(FolderExists(u".config"));
  // Two dots matter only as a whole path segment, so a name that merely begins with them is
  // accepted.
  EXPECT_TRUE(IsSafeEntryName(u"a/..b/c"));
  EXPECT_FALSE(IsSafeEntryName(u"a/../../c"));
}

// ---- Office XML text -------------------------------------------------------------------------------

TEST(OfficeXmlText, EscapesTheFiveCharactersAndDropsWhatXmlForbids) {
  // Input and expected output. Text that is already escaped gets escaped again, so callers must
  // pass raw text, and only once. Of the control characters 1, 9 and 31 only the tab survives;
  // surrogates are kept as a pair and dropped when alone.
  const struct {
    String in, out;
  } cases[] = {
      {u"\"&'<>", u"&quot;&amp;&#39;&lt;&gt;"},
      {u"&amp;", u"&amp;amp;"},
      {String{1, 9, 31, 65}, String{9, 65}},
      {u"", u""},
      {String{u'a', 0xFFFE, u'b', 0xFFFF}, u"ab"},
      {String{u'x', 0xD800, u'y', 0xDC00}, u"xy"},
      {String{0xD83D, 0xDE00}, String{0xD83D, 0xDE00}},
      {u"拉力\r\n", u"拉力\r\n"},
      {String{127, 200}, String{127, 200}},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeOfficeXmlText(c.in), c.out) << UTF8Encode(c.in);
  EXPECT_EQ(HorizontalAlignmentName(caJustify), u"");
  EXPECT_EQ(HighlightColorName(hcNone), u"");
  EXPECT_EQ(HighlightColorName(hcDarkMagenta), u"darkMagenta");
  EXPECT_EQ(XlsxBorderStyleName(xbsMediumDashDotDot), u"mediumDashDotDot");
  EXPECT_EQ(DocxBorderStyleName(dbsEngrave3D), u"engrave3D");
  // The lowest byte is red and is written first, so 0x0000FF becomes FF0000.
  EXPECT_EQ(ColorToHexRGB(0x0000FF), u"FF0000");
}

}  // namespace
}  // namespace QExport4Test
