/*
 * Pins down the streams over files, memory and byte strings: positions, short reads, growth, error
 * types with their messages, and sharing between openers. The file tests run in a fixture that
 * makes a fresh folder for each test; they write through the stream under test and check the bytes
 * independently through a standard ifstream. Inner blocks matter here: leaving one destroys its
 * stream, so the file is closed and gathered bytes are handed over before the content is read
 * again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/FileStream.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/OsError.h"
#include "platform/system/StringStream.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, so fixed names such as a.bin cannot collide between tests or
// parallel runs.
class TempFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "streams-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
    // string and Dir is set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override {
    // Owner rights are added back first, because remove_all cannot empty a folder that it may not
    // write to or search.
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(Dir);
  }
  String PathOf(const std::string& name) const { return UTF8ToString((Dir / name).string()); }
  // Sees only what has already reached the file, which is how the buffering tests tell gathered
  // bytes from written ones. A missing file also reads as an empty string.
  std::string Contents(const std::string& name) const {
    std::ifstream in(Dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // Put returns.
    std::ofstream(Dir / name, std::ios::binary) << bytes;
  }

  fs::path Dir;
};

using FileStreamTest = TempFolder;

TEST_F(FileStreamTest, WritesSeeksAndReadsBack) {
  {
    TFileStream out(PathOf("a.bin"), fmCreate);
    out.WriteBuffer("hello world", 11);
    EXPECT_EQ(out.Size(), 11);
    // Five back from the end of 11 bytes is offset 6, so WORLD covers bytes 6 to 10 and the
    // position returns to 11.
    EXPECT_EQ(out.Seek(-5, soEnd), 6);
    out.WriteBuffer("WORLD", 5);
    EXPECT_EQ(out.Position(), 11);
  }
  EXPECT_EQ(Contents("a.bin"), "hello WORLD");

  TFileStream in(PathOf("a.bin"), fmOpenRead);
  // The zero fill ends the text after the short read of 5 bytes, so the buffer can be compared as
  // a C string.
  char buffer[16] = {};
  EXPECT_EQ(in.Seek(6, soBeginning), 6);
  EXPECT_EQ(in.Read(buffer, 16), 5);  // short read at the end, no error
  EXPECT_EQ(std::string(buffer), "WORLD");
  EXPECT_EQ(in.Read(buffer, 16), 0);
  EXPECT_THROW(in.ReadBuffer(buffer, 1), EReadError);
  // Opened for reading only: nothing is written and the all-or-nothing write says so.
  EXPECT_EQ(in.Write("x", 1), 0);
  EXPECT_THROW(in.WriteBuffer("x", 1), EWriteError);
}

TEST_F(FileStreamTest, BufferedWritesReachTheFileInPiecesAndBeforeEveryOtherAccess) {
  {
    // With a buffer of 8, the 3 and 5 bytes below fill it exactly without a write; only the ninth
    // byte forces the first eight out.
    TBufferedFileStream out(PathOf("b.bin"), fmCreate, 8);
    out.WriteBuffer("abc", 3);
    EXPECT_EQ(Contents("b.bin"), "");  // gathered
    out.WriteBuffer("defgh", 5);
    out.WriteBuffer("i", 1);           // the gathered eight go to the file first
    EXPECT_EQ(Contents("b.bin"), "abcdefgh");
    EXPECT_EQ(out.Size(), 9);          // asking for the size hands the rest over
    EXPECT_EQ(out.Seek(0, soBeginning), 0);
    out.WriteBuffer("0123456789", 10);  // as large as the buffer: straight to the file
    EXPECT_EQ(Contents("b.bin"), "0123456789");
    out.WriteBuffer("x", 1);
  }
  EXPECT_EQ(Contents("b.bin"), "0123456789x");  // the destructor hands the last byte over

  TBufferedFileStream in(PathOf("b.bin"), fmOpenRead);
  in.WriteBuffer("y", 1);  // gathered; the file refuses it when it is handed over
  EXPECT_THROW(in.FlushBuffer(), EWriteError);
  in.FlushBuffer();  // refused bytes are not offered again
  char buffer[4] = {};
  // Reading still begins at offset 0, so the refused byte did not move the position.
  EXPECT_EQ(in.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer), "012");
}

TEST_F(FileStreamTest, CreateReplacesButOpenWriteKeepsTheContent) {
  Put("f.txt", "0123456789");
  {
    // Opening for writing starts at offset 0 and does not truncate, so two bytes are replaced and
    // the other eight stay.
    TFileStream s(PathOf("f.txt"), fmOpenWrite);
    s.WriteBuffer("ab", 2);
  }
  EXPECT_EQ(Contents("f.txt"), "ab23456789");
  {
    TFileStream s(PathOf("f.txt"), fmOpenReadWrite | fmShareDenyNone);
    s.Seek(0, soEnd);
    s.WriteBuffer("!", 1);
  }
  EXPECT_EQ(Contents("f.txt"), "ab23456789!");
  {
    TFileStream s(PathOf("f.txt"), fmCreate);
    EXPECT_EQ(s.Size(), 0);
  }
  EXPECT_EQ(Contents("f.txt"), "");
}

TEST_F(FileStreamTest, SetSizeTruncatesOrExtendsAndMovesToTheNewEnd) {
  TFileStream s(PathOf("s.bin"), fmCreate);
  s.WriteBuffer("abcdef", 6);
  s.SetSize(3);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_EQ(s.Position(), 3);
  // Growing from 3 to 5 must add zeros, not bring back the "de" cut off before. The explicit
  // length in the comparison keeps the embedded zeros.
  s.SetSize(5);
  EXPECT_EQ(s.Position(), 5);
  EXPECT_EQ(Contents("s.bin"), std::string("abc\0\0", 5));
}

TEST_F(FileStreamTest, KeepsTheUnicodeNameAndExposesTheHandle) {
  const String name = PathOf("\xE6\x95\xB0\xE6\x8D\xAE.txt");  // 数据.txt
  TFileStream s(name, fmCreate);
  EXPECT_EQ(s.FileName(), name);
  EXPECT_GE(s.Handle(), 0);
  EXPECT_TRUE(fs::exists(Dir / "\xE6\x95\xB0\xE6\x8D\xAE.txt"));
  TStream* stream = &s;
  EXPECT_NE(dynamic_cast<TFileStream*>(stream), nullptr);  // the "is a file stream" test
}

TEST_F(FileStreamTest, FailuresNameTheFullPathAndTheReason) {
  fs::create_directory(Dir / "sub");
  const std::string full = Dir.string();
  // The create flag says which exception type is due, an empty expected text skips the message
  // check, and code is what GetLastError must return. The row with "sub/.." shows that the name is
  // normalised before it is reported.
  struct Case {
    String name;
    Word mode;
    bool create;
    String expected;
    DWORD code;
  };
  const Case cases[] = {
      {PathOf("missing.txt"), fmOpenRead, false,
       u"Cannot open file \"" + UTF8ToString(full) + u"/missing.txt\". No such file or directory",
       ERROR_FILE_NOT_FOUND},
      {PathOf("nofolder/x.txt"), fmCreate, true,
       u"Cannot create file \"" + UTF8ToString(full) + u"/nofolder/x.txt\". No such file or directory",
       ERROR_FILE_NOT_FOUND},
      // A folder opens on Linux; the framework refuses it, and so do we.
      {PathOf("sub"), fmOpenRead, false, u"", ERROR_ACCESS_DENIED},
      {PathOf("sub/../missing.txt"), fmOpenRead, false,
       u"Cannot open file \"" + UTF8ToString(full) + u"/missing.txt\". No such file or directory",
       ERROR_FILE_NOT_FOUND},
      // An embedded zero must not open the shorter name "sub".
      {PathOf("sub") + String(1, u'\0') + u"x", fmOpenRead, false, u"", ERROR_INVALID_NAME},
      {u"", fmCreate, true, u"", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.name));
    try {
      TFileStream s(c.name, c.mode);
      ADD_FAILURE() << "opened";
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(c.create);
      if (!c.expected.empty()) { EXPECT_EQ(e.Message(), c.expected); }
    } catch (const EFOpenError& e) {
      EXPECT_FALSE(c.create);
      if (!c.expected.empty()) { EXPECT_EQ(e.Message(), c.expected); }
    }
    // Read after the handlers have run, so the error code has to outlast the throw and the
    // building of the message.
    EXPECT_EQ(GetLastError(), c.code);
  }
}

TEST_F(FileStreamTest, RelativeNamesAreReportedWithTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is saved here and put back at the end,
  // before TearDown removes Dir.
  const fs::path saved = fs::current_path();
  fs::current_path(Dir);
  try {
    TFileStream s(u"nothing-here.txt", fmOpenRead);
    ADD_FAILURE() << "opened";
  } catch (const EFOpenError& e) {
    // The expected path comes from current_path() and not from Dir, since the two spellings differ
    // when the temp folder is reached through a symbolic link.
    EXPECT_EQ(e.Message(), u"Cannot open file \"" + UTF8ToString(fs::current_path().string()) +
                               u"/nothing-here.txt\". No such file or directory");
  }
  fs::current_path(saved);
}

// The exclusion binds only openers that ask for it: while the exclusive holder is open, a stream
// with fmShareDenyNone still gets in, and so does the plain ifstream behind Contents.
TEST_F(FileStreamTest, SharingFlagsExcludeCooperatingOpeners) {
  Put("shared.txt", "keep me");
  {
    TFileStream holder(PathOf("shared.txt"), fmOpenReadWrite | fmShareExclusive);
    struct Case { Word mode; bool create; };
    const Case refused[] = {
        {fmOpenRead | fmShareExclusive, false},
        {fmOpenRead | fmShareDenyWrite, false},
        {fmCreate | fmShareExclusive, true},
    };
    for (const auto& c : refused) {
      SCOPED_TRACE(c.mode);
      if (c.create) {
        EXPECT_THROW(TFileStream(PathOf("shared.txt"), c.mode), EFCreateError);
      } else {
        EXPECT_THROW(TFileStream(PathOf("shared.txt"), c.mode), EFOpenError);
      }
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
    // A refused fmCreate must not have emptied the file the holder is using.
    EXPECT_EQ(Contents("shared.txt"), "keep me");
    EXPECT_NO_THROW(TFileStream(PathOf("shared.txt"), fmOpenRead | fmShareDenyNone));
  }
  {
    TFileStream reader1(PathOf("shared.txt"), fmOpenRead | fmShareDenyWrite);
    // Each temporary stream is destroyed at the end of its statement, so it leaves no claim behind
    // that could affect the next line.
    EXPECT_NO_THROW(TFileStream(PathOf("shared.txt"), fmOpenRead | fmShareDenyWrite));
    EXPECT_THROW(TFileStream(PathOf("shared.txt"), fmOpenReadWrite | fmShareExclusive), EFOpenError);
  }
  // Both blocks have ended, so this passes only if destroying a stream gives up its claim on the
  // file.
  EXPECT_NO_THROW(TFileStream(PathOf("shared.txt"), fmOpenReadWrite | fmShareExclusive));
}

TEST(MemoryStream, GrowsZeroFillsGapsAndClampsThePosition) {
  TMemoryStream m;
  m.WriteBuffer("abc", 3);
  EXPECT_EQ(m.Seek(5, soBeginning), 5);  // beyond the end is allowed
  EXPECT_EQ(m.Size(), 3);
  // Writing at 5 with a size of 3 fills bytes 3 and 4 with zeros, puts z at 5 and makes the size
  // 6.
  m.WriteBuffer("z", 1);
  ASSERT_EQ(m.Size(), 6);
  EXPECT_EQ(std::memcmp(m.Memory(), "abc\0\0z", 6), 0);

  // The call answers with the requested -1, but the position reads 6 afterwards, the end of the
  // data.
  EXPECT_EQ(m.Seek(-1, soBeginning), -1);
  EXPECT_EQ(m.Position(), 6);

  // Shrinking to 2 pulls the position back from 6. Growing to 4 again must show zeros, not the old
  // "c".
  m.SetSize(2);
  EXPECT_EQ(m.Position(), 2);
  m.SetSize(4);
  EXPECT_EQ(std::memcmp(m.Memory(), "ab\0\0", 4), 0);
  m.SetPosition(1);
  char two[2];
  m.ReadBuffer(two, 2);
  EXPECT_EQ(std::string(two, 2), std::string("b\0", 2));

  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);
  EXPECT_EQ(m.Capacity(), 0);
  EXPECT_EQ(m.Memory(), nullptr);
}

TEST(MemoryStream, CapacityMovesInWholeBlocksAndGrowsGeometrically) {
  TMemoryStream m;
  m.SetCapacity(128);
  // 128 is rounded up to one block of 0x2000 bytes; reserving room leaves the size at 0.
  EXPECT_EQ(m.Capacity(), 0x2000);
  EXPECT_EQ(m.Size(), 0);

  // Appending 1 MiB one byte at a time reallocates a handful of times, not once per block.
  int growths = 0;
  Int64 last = m.Capacity();
  // 1 MiB is 128 blocks of 0x2000, so growing block by block from the first would take 127
  // reallocations. The limit of 20 holds only if each step grows with the capacity.
  for (int i = 0; i < (1 << 20); ++i) {
    Byte b = static_cast<Byte>(i);
    m.WriteBuffer(&b, 1);
    if (m.Capacity() != last) {
      ++growths;
      last = m.Capacity();
      EXPECT_EQ(last % 0x2000, 0);
    }
  }
  EXPECT_LT(growths, 20);
  // Byte 300000 was stored as 300000 mod 256 = 224 and must have survived the later moves of the
  // storage.
  EXPECT_EQ(static_cast<Byte*>(m.Memory())[300000], static_cast<Byte>(300000));
}

TEST(MemoryStream, LoadsAndSavesWholeStreams) {
  TMemoryStream source;
  std::vector<Byte> bytes(100000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<Byte>(i * 7);
  source.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));

  TMemoryStream copy;
  copy.WriteBuffer("old", 3);
  // Writing left the source positioned at its end, so a copy from the current position would bring
  // nothing.
  copy.LoadFromStream(source);  // reads the source from its start, whatever its position
  ASSERT_EQ(copy.Size(), static_cast<Int64>(bytes.size()));
  EXPECT_EQ(std::memcmp(copy.Memory(), bytes.data(), bytes.size()), 0);
  // The 3 left by writing "old" is kept, as it still lies within the new content.
  EXPECT_EQ(copy.Position(), 3);

  TMemoryStream target;
  copy.SaveToStream(target);
  EXPECT_EQ(target.Size(), copy.Size());

  TStringStream text("0123456789");
  // From position 7 only three bytes remain, so the 10 below proves that a count of 0 rewinds the
  // source.
  text.SetPosition(7);
  TMemoryStream all;
  EXPECT_EQ(all.CopyFrom(text, 0), 10);  // count 0: the whole source from its start
  EXPECT_EQ(std::string(static_cast<char*>(all.Memory()), 10), "0123456789");
}

TEST_F(FileStreamTest, MemoryStreamFileRoundTrip) {
  TMemoryStream m;
  // A leading zero byte and a CR LF pair would expose any treatment as C text or any newline
  // translation.
  m.WriteBuffer("\x00\xFF\r\n", 4);
  m.SaveToFile(PathOf("m.bin"));
  EXPECT_EQ(Contents("m.bin"), std::string("\x00\xFF\r\n", 4));

  TMemoryStream back;
  back.LoadFromFile(PathOf("m.bin"));
  EXPECT_EQ(back.Size(), 4);
  EXPECT_THROW(back.LoadFromFile(PathOf("absent.bin")), EFOpenError);
  EXPECT_THROW(m.SaveToFile(PathOf("no/such/folder.bin")), EFCreateError);
}

TEST(StringStream, HoldsBytesAsTheyAre) {
  // The length is given because the data holds a zero byte, at which a plain literal would end.
  const AnsiString data("A\0\xE9\x80z", 5);
  TStringStream s(data);
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(s.DataString(), data);
  EXPECT_EQ(s.ReadString(2), AnsiString("A\0", 2));
  EXPECT_EQ(s.ReadString(100), AnsiString("\xE9\x80z"));
  EXPECT_EQ(s.ReadString(1), "");
  s.SetPosition(1);
  // Four bytes written at position 1 cover bytes 1 to 4, so the length stays 5 and only the "A"
  // remains.
  s.WriteString("xyzw");
  EXPECT_EQ(s.DataString(), "Axyzw");
  EXPECT_EQ(TStringStream().DataString(), "");
}

}  // namespace
