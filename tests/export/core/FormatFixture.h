#pragma once
// What the tests of the document formats share: a table of values that trip up markup and
// script formats (markup characters, quotes, every LaTeX special, line breaks, Chinese text,
// nulls, binary data), a folder of the test's own, and the independent readers they run.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/core/QExport4CustomSource.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace QExport4Test {

inline Variant ByteArray(const std::string& bytes) {
  Variant value = VarArrayCreate({0, static_cast<Integer>(bytes.size()) - 1}, varByte);
  if (!bytes.empty()) {
    std::memcpy(VarArrayLock(value), bytes.data(), bytes.size());
    VarArrayUnlock(value);
  }
  return value;
}

// The bytes of the binary cell of row 1 (a zero byte, a high byte, markup characters).
inline const std::string kBlobBytes("\x00\xff<&'\"\\\x80z", 9);

// ID, Amount, Day, Note, Data (a blob): five rows, the third all null but its ID.
inline void FillMarkup(TMemoryDataSet& table) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Amount", ftFloat);
  table.AddFieldDef(u"Day", ftDate);
  table.AddFieldDef(u"Note", ftWideString, 60);
  table.AddFieldDef(u"Data", ftBlob);
  table.AddRow({Variant(1), Variant(1234.5), Variant::FromDateTime(EncodeDate(2024, 1, 31)),
                Variant(u"<b>Ann & \"Bob\"</b> it's"), ByteArray(kBlobBytes)});
  table.AddRow({Variant(2), Variant(-98765.25), Variant::FromDateTime(EncodeDate(1999, 12, 31)),
                Variant(u"拉力测试 中文"), Null()});
  table.AddRow({Variant(3), Null(), Null(), Null(), Null()});
  table.AddRow({Variant(4), Variant(0.5), Variant::FromDateTime(EncodeDate(2000, 2, 29)),
                Variant(u"two\r\nlines"), ByteArray("plain bytes")});
  table.AddRow({Variant(5), Variant(1e6), Variant::FromDateTime(EncodeDate(2023, 7, 4)),
                Variant(u"50% of $3 #1 a_b ^2 ~ \\ {x}"), Null()});
}

// A custom source of the rows a test gives, one vector of values (texts, numbers) a row.
class TRowsSource {
public:
  TRowsSource() {
    Source.OnGetNextRecord = [this](TObject*, Integer RecNo, bool& Eof) { Eof = RecNo >= Integer(Data.size()); };
    Source.OnGetColumnValue = [this](TObject*, Integer RecNo, TqeCustomColumn* Column, Variant& Value) {
      if (RecNo >= 1 && RecNo <= Integer(Data.size())) Value = Data[RecNo - 1][Column->Index()];
    };
  }
  void Feed(TQExport4& exporter) {
    exporter.SetExportSource(esCustom);
    exporter.SetCustomSource(&Source);
  }
  TqeCustomColumn* Column(const char16_t* name, TQExportColType type, const char16_t* caption = nullptr) {
    TqeCustomColumn* column = Source.Columns()->Add();
    column->SetColumnName(name);
    column->SetCaption(caption ? caption : name);
    column->SetColumnType(type);
    return column;
  }
  void Rows(std::vector<std::vector<Variant>> rows) { Data = std::move(rows); }

  TqeCustomSource4 Source{nullptr};
  std::vector<std::vector<Variant>> Data;
};

// A folder of the running test's own, removed afterwards.
class TTestFolder {
public:
  TTestFolder() {
    FPath = testing::TempDir() + "fmt_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTestFolder() { std::filesystem::remove_all(FPath); }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;
  std::string operator/(const std::string& name) const { return FPath + "/" + name; }
  const std::string& Path() const { return FPath; }

private:
  std::string FPath;
};

inline std::string StringReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size()) text.replace(p, from.size(), to);
  return text;
}

// The reader script: rows of a file as JSON, read by Debian's Python packages.
inline std::string ReadBack(const std::string& kind, const std::string& args) {
  return CommandOutput("/usr/bin/python3 " FG_SOURCE_DIR "/tests/export/core/formats_readback.py " + kind + " " + args +
                       " 2>&1");
}

#define REQUIRE_PROGRAM(name) \
  if (!ProgramInstalled(name)) GTEST_SKIP() << name " is not installed"

}  // namespace QExport4Test
