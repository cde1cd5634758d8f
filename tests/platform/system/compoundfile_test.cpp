/*
 * Writes compound files with TCompoundFileWriter and reads them back with TCompoundFileReader, and
 * where it is installed with olefile as an independent judge. The writer collects its stream in an
 * unnamed temporary file and puts it into the target on Commit or, failing that, when it is
 * destroyed, so a test must let the writer go out of scope or commit before reading. Other tests
 * damage chosen header and table fields of a good file, or measure the memory used while writing.
 * The fixture gives each test a folder of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/CompoundFile.h"
#include "platform/system/Exceptions.h"

namespace fs = std::filesystem;

namespace {

// The process's resident kilobytes: "VmRSS:" now, "VmHWM:" at the peak since ResetPeak.
long ResidentKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  // Reads word by word, so the number wanted is the one right after the matching key. The "kB"
  // that follows it is left unread.
  for (std::string word; status >> word;)
    if (word == key) {
      long value = 0;
      status >> value;
      return value;
    }
  // Reached when the key is absent or the status file can't be opened.
  return 0;
}

// Writing 5 makes the kernel lower the recorded peak to the present resident size. The unnamed
// stream closes within the statement, so the reset has taken effect on return.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// TMPDIR pointed at a folder of the test's own while it lives.
class TTemporaryFolder {
public:
  explicit TTemporaryFolder(const fs::path& folder) {
    // Copied before setenv, which may invalidate the pointer. The flag tells an empty TMPDIR from
    // one that was not set, which the destructor has to unset again.
    if (const char* old = std::getenv("TMPDIR")) FOld = old, FHadOld = true;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TTemporaryFolder() {
    if (FHadOld) setenv("TMPDIR", FOld.c_str(), 1);
    else unsetenv("TMPDIR");
  }

private:
  std::string FOld;
  bool FHadOld = false;
};

class CompoundFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "compound-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own buffer. On failure the
    // assertion leaves SetUp and gtest skips the test body.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }

  String PathOf(const std::string& name) const { return UTF8ToString((Dir / name).string()); }

  static std::vector<Byte> Pattern(std::size_t size) {
    std::vector<Byte> bytes(size);
    // i * 31 alone would repeat every 256 bytes; adding i / 256 shifts each block, so byte 0 is 0
    // and byte 256 is 1. Neighbouring sectors therefore differ, and swapped or repeated ones show
    // up in a comparison. The whole pattern repeats only after 65536 bytes.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<Byte>((i * 31 + i / 256) & 0xFF);
    return bytes;
  }

  // Writes bytes as the stream "Workbook" of a new compound file.
  void WriteCompound(const std::string& name, const std::vector<Byte>& bytes) const {
    // There is no Commit here: the destructor at the end of this function completes the file, so
    // callers can read it as soon as the call returns.
    TCompoundFileWriter writer(PathOf(name), u"Workbook");
    if (!bytes.empty()) writer.Stream().WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  }

  static std::vector<Byte> ReadBack(const String& fileName, const String& streamName) {
    TCompoundFileReader reader(fileName);
    TMemoryStream out;
    reader.ReadStream(streamName, out);
    const auto* p = static_cast<const Byte*>(out.Memory());
    // Copies the bytes out, since the memory belongs to the stream that ends with this function.
    return std::vector<Byte>(p, p + out.Size());
  }

  std::vector<Byte> FileBytes(const std::string& name) const {
    std::ifstream in(Dir / name, std::ios::binary);
    return std::vector<Byte>(std::istreambuf_iterator<char>(in), {});
  }

  void PutFileBytes(const std::string& name, const std::vector<Byte>& bytes) const {
    std::ofstream out(Dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path Dir;
};

// Reads four bytes, lowest first; the caller must make sure that at + 3 is inside the vector. The
// top byte is widened before its shift, because a value of 0x80 or more shifted by 24 would not
// fit an int.
DWORD Le32(const std::vector<Byte>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

TEST_F(CompoundFileTest, StreamsOfEverySizeRoundTrip) {
  // Around the mini-stream cut-off, sector and mini-sector edges, and one FAT sector's reach.
  for (std::size_t size : {0, 1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 65536, 65537}) {
    SCOPED_TRACE(size);
    const auto bytes = Pattern(size);
    WriteCompound("s.xls", bytes);
    EXPECT_TRUE(IsCompoundFile(PathOf("s.xls")));
    // The file is made of whole 512-byte sectors, the header included, so even an empty stream
    // gives a multiple of 512.
    EXPECT_EQ(FileBytes("s.xls").size() % 512, 0u);
    // This reader is still open when ReadBack opens the same file below, so readers must not shut
    // each other out.
    TCompoundFileReader reader(PathOf("s.xls"));
    ASSERT_EQ(reader.Elements().size(), 1u);
    EXPECT_EQ(reader.Elements()[0].Name, u"Workbook");
    EXPECT_EQ(reader.Elements()[0].Type, cetStream);
    EXPECT_EQ(reader.Elements()[0].Size, static_cast<Int64>(size));
    EXPECT_EQ(ReadBack(PathOf("s.xls"), u"Workbook"), bytes);
  }
}

TEST_F(CompoundFileTest, StreamIsPatchedBeforeItIsWritten) {
  {
    TCompoundFileWriter writer(PathOf("p.xls"), u"Workbook");
    TStream& s = writer.Stream();
    s.WriteBuffer("AAAAxxxxCCCC", 12);
    s.SetPosition(4);
    s.WriteBuffer("BBBB", 4);  // a record patched after the fact
    // Without this the next write would go on at position 8 and overwrite "CC".
    s.Seek(0, soEnd);
    s.WriteBuffer("DD", 2);
    writer.Commit();
    // The stream still accepts bytes after Commit, and the destructor must not write the file a
    // second time with them.
    s.WriteBuffer("late", 4);  // after the commit: not in the file
  }
  const auto back = ReadBack(PathOf("p.xls"), u"Workbook");
  EXPECT_EQ(std::string(back.begin(), back.end()), "AAAABBBBCCCCDD");
}

TEST_F(CompoundFileTest, LargeStreamUsesTheDifat) {
  // This needs 16385 sectors of 512 bytes. One FAT sector maps 128 of them, so at least 129 FAT
  // sectors are required, above the 109 the header has room for.
  const auto bytes = Pattern(8 * 1024 * 1024 + 123);
  WriteCompound("big.xls", bytes);
  const auto file = FileBytes("big.xls");
  EXPECT_GT(Le32(file, 44), 109u);  // more FAT sectors than the header can list
  EXPECT_GE(Le32(file, 72), 1u);    // so DIFAT sectors carry the rest
  EXPECT_EQ(ReadBack(PathOf("big.xls"), u"Workbook"), bytes);
}

TEST_F(CompoundFileTest, IndependentReaderAcceptsOurFiles) {
  if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-olefile is not installed";
  const std::size_t sizes[] = {0, 100, 4095, 4096, 100000, 8 * 1024 * 1024 + 7};
  for (std::size_t size : sizes) {
    const std::string name = "o" + std::to_string(size);
    // The size is part of the file name, so the script can find both files and the expected length
    // from its arguments alone.
    WriteCompound(name + ".xls", Pattern(size));
    const auto raw = Pattern(size);
    PutFileBytes(name + ".raw", raw);
  }
  // raise_defects makes olefile raise an error for damage it would otherwise tolerate. A failed
  // assertion or an exception ends Python with a nonzero status, which the last check catches.
  const std::string script =
      "import olefile, sys\n"
      "for size in sys.argv[2:]:\n"
      "    base = sys.argv[1] + '/o' + size\n"
      "    ole = olefile.OleFileIO(base + '.xls', raise_defects=olefile.DEFECT_INCORRECT)\n"
      "    assert ole.listdir() == [['Workbook']], ole.listdir()\n"
      "    assert ole.get_size('Workbook') == int(size)\n"
      "    assert ole.openstream('Workbook').read() == open(base + '.raw', 'rb').read(), size\n"
      "    ole.close()\n";
  std::ofstream(Dir / "check.py") << script;
  std::string command = "/usr/bin/python3 " + (Dir / "check.py").string() + " " + Dir.string();
  for (std::size_t size : sizes) command += " " + std::to_string(size);
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(CompoundFileTest, CreationFailsFirstAndReplacesExistingFiles) {
  try {
    TCompoundFileWriter writer(PathOf("no/such/folder.xls"), u"Workbook");
    ADD_FAILURE() << "created";
  } catch (const EFCreateError& e) {
    // rfind with position 0 tests for a prefix, so whatever text follows the quoted name is not
    // compared.
    EXPECT_EQ(e.Message().rfind(u"Cannot create file \"" + PathOf("no/such/folder.xls") + u"\".", 0), 0u);
  }
  // A directory entry has room for 31 characters and a terminating zero, so 32 is the first length
  // that is too long.
  EXPECT_THROW(TCompoundFileWriter(PathOf("bad.xls"), String(32, u'x')), EOleError);
  EXPECT_THROW(TCompoundFileWriter(PathOf("bad.xls"), u""), EOleError);
  // Both names must be refused before the target is created, or an empty file would be left
  // behind.
  EXPECT_FALSE(fs::exists(Dir / "bad.xls"));

  WriteCompound("twice.xls", Pattern(100000));
  WriteCompound("twice.xls", Pattern(10));
  EXPECT_EQ(ReadBack(PathOf("twice.xls"), u"Workbook"), Pattern(10));
  // The second, shorter file must not keep the tail of the first.
  EXPECT_LT(FileBytes("twice.xls").size(), 100000u);
}

TEST_F(CompoundFileTest, AnInterruptedRunKeepsWhatWasWritten) {
  try {
    TCompoundFileWriter writer(PathOf("partial.xls"), u"Workbook");
    writer.Stream().WriteBuffer("BOF.", 4);
    // Unwinding destroys the writer without a Commit, and its destructor must still save the four
    // bytes.
    throw std::runtime_error("export failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadBack(PathOf("partial.xls"), u"Workbook"), (std::vector<Byte>{'B', 'O', 'F', '.'}));
}

TEST_F(CompoundFileTest, TheFileIsHeldExclusivelyWhileWritten) {
  TCompoundFileWriter writer(PathOf("held.xls"), u"Workbook");
  // The first writer has written nothing yet, so the target is already taken from its constructor
  // on.
  EXPECT_THROW(TCompoundFileWriter(PathOf("held.xls"), u"Workbook"), EFCreateError);
  EXPECT_THROW(TCompoundFileReader(PathOf("held.xls")), EFOpenError);
}

TEST_F(CompoundFileTest, DamagedOrForeignFilesAreRefused) {
  // 600 bytes is more than a 512-byte header, so this file must be refused for its content and not
  // its length. The next one begins like a real signature but is cut short.
  PutFileBytes("text.xls", std::vector<Byte>(600, 'a'));
  PutFileBytes("short.xls", {0xD0, 0xCF, 0x11, 0xE0});
  EXPECT_FALSE(IsCompoundFile(PathOf("text.xls")));
  EXPECT_FALSE(IsCompoundFile(PathOf("short.xls")));
  EXPECT_FALSE(IsCompoundFile(PathOf("missing.xls")));
  EXPECT_THROW(TCompoundFileReader(PathOf("missing.xls")), EFOpenError);

  // 20000 bytes is above the 4096 cut-off, so the stream lies in ordinary sectors whose chain can
  // be damaged in the FAT.
  WriteCompound("good.xls", Pattern(20000));
  const auto good = FileBytes("good.xls");
  // Stream data fills sectors 0..39 (20000 bytes); the directory follows, then the FAT.
  const DWORD fatSector = Le32(good, 76);
  // The header fills the first 512 bytes, so sector n starts at (n + 1) * 512.
  const std::size_t fatOffset = (fatSector + 1) * 512;
  auto put32 = [](std::vector<Byte>& b, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<Byte>(v >> (8 * i));
  };

  // opens tells where the damage must be noticed: false for the constructor, true for ReadStream,
  // because a broken stream chain does not stop the file from opening.
  struct Case { const char* name; std::vector<Byte> bytes; bool opens; };
  std::vector<Case> cases;
  cases.push_back({"text", FileBytes("text.xls"), false});
  cases.push_back({"short", FileBytes("short.xls"), false});
  // Keeps the header and sectors 0 to 18, which cuts off the directory and the FAT behind the
  // stream data.
  cases.push_back({"truncated", std::vector<Byte>(good.begin(), good.begin() + 512 * 20), false});
  auto loop = good;
  // A FAT entry takes 4 bytes and names the sector after its own, so the chain runs 2, 3, 4, 5, 2
  // and on without end. The reader has to notice this instead of looping or filling memory.
  put32(loop, fatOffset + 4 * 5, 2);  // sector 5 points back to sector 2
  cases.push_back({"loop", loop, true});
  auto wild = good;
  put32(wild, fatOffset + 4 * 5, 0x00FFFFFF);  // sector 5 points far outside the table
  cases.push_back({"wild", wild, true});
  auto huge = good;
  // The count has to be checked before it is used to reserve memory or to read that many sectors.
  put32(huge, 44, 0x7FFFFFFF);  // absurd FAT sector count
  cases.push_back({"huge", huge, false});
  auto version = good;
  version[26] = 5;
  cases.push_back({"version", version, false});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFileBytes("bad.xls", c.bytes);
    if (!c.opens) {
      EXPECT_THROW(TCompoundFileReader(PathOf("bad.xls")), EOleError);
      continue;
    }
    TCompoundFileReader reader(PathOf("bad.xls"));
    TMemoryStream out;
    try {
      reader.ReadStream(u"Workbook", out);
      // Reached only if ReadStream returned normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "read a damaged chain";
    } catch (const EOleError& e) {
      EXPECT_NE(e.Message().find(u"is not a valid compound file"), String::npos);
    }
  }

  TCompoundFileReader reader(PathOf("good.xls"));
  TMemoryStream out;
  EXPECT_THROW(reader.ReadStream(u"workbook", out), EOleError);  // names match exactly
}

// A workbook's stream can grow past what memory should hold: it waits in a temporary file that
// has no name (nothing is left in the temporary folder), is patched there, and the memory the
// writer adds stays small however much is written.
TEST_F(CompoundFileTest, TheStreamWaitsInAnUnnamedTemporaryFileNotInMemory) {
  fs::create_directories(Dir / "tmp");
  const TTemporaryFolder temporary(Dir / "tmp");
  const std::vector<Byte> piece = Pattern(1 << 20);
  // 64 pieces of 1 MiB, four times the 16 MiB that the check below allows memory to grow.
  constexpr int kPieces = 64;
  {
    // Must come before the baseline: earlier tests in the same process may have left a higher
    // peak, which would be counted against this writer.
    ResetPeak();
    const long before = ResidentKilobytes("VmRSS:");
    TCompoundFileWriter writer(PathOf("big.xls"), u"Workbook");
    // Checked while the writer is alive, so the temporary file can't be one that merely gets
    // deleted at the end.
    EXPECT_TRUE(fs::is_empty(Dir / "tmp"));
    for (int i = 0; i < kPieces; ++i) writer.Stream().WriteBuffer(piece.data(), static_cast<Integer>(piece.size()));
    writer.Stream().Seek(8, soBeginning);
    writer.Stream().WriteBuffer("patched", 7);
    // Measured inside the block, before the destructor builds the target file, and so covers the
    // writes and the patch alone.
    EXPECT_LT(ResidentKilobytes("VmHWM:") - before, 16 * 1024);
  }
  EXPECT_TRUE(fs::is_empty(Dir / "tmp"));
  const std::vector<Byte> stream = ReadBack(PathOf("big.xls"), u"Workbook");
  ASSERT_EQ(stream.size(), piece.size() * kPieces);
  EXPECT_EQ(std::memcmp(stream.data() + 8, "patched", 7), 0);
  // The patch covers bytes 8 to 14, so the first piece must be unchanged from byte 15 on. The next
  // line compares the last piece, to show that seeking back didn't cut the stream.
  EXPECT_TRUE(std::equal(piece.begin() + 15, piece.end(), stream.begin() + 15));
  EXPECT_TRUE(std::equal(piece.begin(), piece.end(), stream.end() - piece.size()));
}

// Without a temporary folder to write in, the writer says which folder and touches no file.
TEST_F(CompoundFileTest, AMissingTemporaryFolderIsNamedBeforeAnythingIsWritten) {
  // This folder is never created, so the writer's temporary file can't be opened there.
  const TTemporaryFolder temporary(Dir / "gone");
  try {
    TCompoundFileWriter writer(PathOf("never.xls"), u"Workbook");
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_NE(UTF8Encode(e.Message()).find((Dir / "gone").string()), std::string::npos) << UTF8Encode(e.Message());
  }
  EXPECT_FALSE(fs::exists(Dir / "never.xls"));
}

}  // namespace
