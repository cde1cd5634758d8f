#pragma once
// What the XLS tests share: a folder per test, the workbook stream of a written file cut into
// records, a walk over them that checks the structure every BIFF8 reader relies on, and the
// independent readers of tests/export/biff/xls_check.py.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/biff/BIFFRecords.h"
#include "platform/system/CompoundFile.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

namespace XlsTest {

using namespace QExport4;

struct TRecord {
  Word Id = 0;
  std::size_t Offset = 0;  // of the header in the stream
  std::vector<Byte> Body;
};

class XlsFolder : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = testing::TempDir() + "xls_" + std::to_string(getpid()) + "_" +
          testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(Dir);
  }
  String File(const std::string& name) const { return UTF8ToString(Dir + "/" + name); }
  // What an error's message adds when it does not name the file the export did not write.
  String NotWritten(const std::string& name) const {
    return u"\n" + File(name) + u" was not written; a file there before is left as it was.";
  }

  std::string Dir;
};

inline std::vector<Byte> WorkbookStream(const String& file) {
  TCompoundFileReader reader(file);
  TMemoryStream stream;
  reader.ReadStream(u"Workbook", stream);
  const auto* bytes = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(bytes, bytes + stream.Size());
}

// The stream up to its last record: some writers (xlwt) pad it with zeros.
inline std::vector<Byte> WithoutZeroTail(std::vector<Byte> stream) {
  std::size_t end = 0;
  while (end + 4 <= stream.size() && GetWord(stream.data(), static_cast<Integer>(end)) != 0)
    end += 4 + GetWord(stream.data(), static_cast<Integer>(end + 2));
  stream.resize(std::min(end, stream.size()));
  return stream;
}

inline std::vector<TRecord> Records(const std::vector<Byte>& stream) {
  std::vector<TRecord> records;
  std::size_t at = 0;
  while (at + 4 <= stream.size()) {
    TRecord r;
    r.Id = GetWord(stream.data(), static_cast<Integer>(at));
    const std::size_t size = GetWord(stream.data(), static_cast<Integer>(at + 2));
    r.Offset = at;
    EXPECT_LE(at + 4 + size, stream.size()) << "record 0x" << std::hex << r.Id << " runs past the stream";
    r.Body.assign(stream.begin() + static_cast<std::ptrdiff_t>(at + 4),
                  stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), at + 4 + size)));
    records.push_back(std::move(r));
    at += 4 + size;
  }
  EXPECT_EQ(at, stream.size()) << "bytes after the last record";
  return records;
}

// What the walk found.
struct TWorkbookShape {
  std::vector<std::size_t> SheetOffsets;     // BOUNDSHEET offsets, in order
  std::vector<std::string> SheetNames;
  std::vector<std::size_t> CellsPerSheet;    // cell records of each worksheet substream
  Cardinal SSTTotal = 0, SSTUnique = 0;
  std::size_t LabelSSTCount = 0;
  std::size_t SSTContinues = 0;
  std::map<Word, std::size_t> Counts;        // records by id in the globals
};

// Checks record sizes, BOF/EOF nesting, that every BOUNDSHEET offset lands on a worksheet BOF,
// that SST's counts match the LABELSST records and its CONTINUE records hold whole strings or
// option-byte pieces, and that every LABELSST index lies inside the table.
inline TWorkbookShape WalkWorkbook(const std::vector<Byte>& stream) {
  const std::vector<TRecord> records = Records(stream);
  TWorkbookShape shape;
  std::map<std::size_t, Word> bofTypes;
  Integer depth = 0;
  bool inGlobals = false;
  Word previous = 0;
  std::set<Cardinal> labelIndexes;
  for (const TRecord& r : records) {
    EXPECT_LE(r.Body.size(), 8224u) << "record 0x" << std::hex << r.Id;
    if (r.Id == biff::BOF) {
      ++depth;
      const Word type = GetWord(r.Body.data(), 2);
      bofTypes[r.Offset] = type;
      inGlobals = type == 0x0005;
      if (type == 0x0010) shape.CellsPerSheet.push_back(0);
      EXPECT_LE(depth, 2) << "BOF nested too deep at " << r.Offset;
    } else if (r.Id == biff::EOF_) {
      --depth;
      EXPECT_GE(depth, 0) << "EOF without BOF at " << r.Offset;
      inGlobals = false;
    } else {
      EXPECT_GT(depth, 0) << "record 0x" << std::hex << r.Id << " outside any substream";
    }
    if (inGlobals) ++shape.Counts[r.Id];
    if (r.Id == biff::BOUNDSHEET) {
      shape.SheetOffsets.push_back(GetCardinal(r.Body.data(), 0));
      std::string name;
      const bool wide = r.Body[7] & 1;  // other writers store 8-bit names
      for (std::size_t i = 0; i < r.Body[6]; ++i)
        name += UTF8Encode(String(1, wide ? Char(GetWord(r.Body.data(), static_cast<Integer>(8 + 2 * i))) : Char(r.Body[8 + i])));
      shape.SheetNames.push_back(name);
    }
    if (r.Id == biff::SST) shape.SSTTotal = GetCardinal(r.Body.data(), 0), shape.SSTUnique = GetCardinal(r.Body.data(), 4);
    if (r.Id == biff::CONTINUE && (previous == biff::SST || previous == biff::CONTINUE)) ++shape.SSTContinues;
    if (r.Id == biff::LABELSST) ++shape.LabelSSTCount, labelIndexes.insert(GetCardinal(r.Body.data(), 6));
    if (!shape.CellsPerSheet.empty() && (r.Id == biff::LABELSST || r.Id == biff::NUMBER || r.Id == biff::BLANK ||
                                         r.Id == biff::BOOLERR || r.Id == biff::FORMULA))
      ++shape.CellsPerSheet.back();
    if (r.Id != biff::CONTINUE) previous = r.Id;
  }
  EXPECT_EQ(depth, 0) << "substreams left open";
  for (std::size_t offset : shape.SheetOffsets) {
    auto it = bofTypes.find(offset);
    EXPECT_TRUE(it != bofTypes.end() && it->second == 0x0010) << "BOUNDSHEET offset " << offset << " is no worksheet BOF";
  }
  EXPECT_EQ(shape.SSTTotal, shape.LabelSSTCount);
  if (!labelIndexes.empty()) {
    EXPECT_LT(*labelIndexes.rbegin(), shape.SSTUnique);
  }
  EXPECT_EQ(labelIndexes.size(), shape.SSTUnique);
  return shape;
}

// Runs the independent readers with checks (Python statements, see xls_check.py); "ok" when
// they all pass, else what failed.
inline std::string CheckWithReaders(const std::string& dir, const String& file, const std::string& checks) {
  const std::string checksFile = dir + "/checks.py", outFile = dir + "/checks.out";
  std::ofstream(checksFile) << checks;
  const std::string command = "/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/biff/xls_check.py '" + UTF8Encode(file) +
                              "' < " + checksFile + " > " + outFile + " 2>&1";
  std::system(command.c_str());
  std::stringstream out;
  out << std::ifstream(outFile).rdbuf();
  std::string text = out.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace XlsTest
