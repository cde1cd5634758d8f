#pragma once
// Two hundred rows of the values that independent readers of export files stumble on: 32- and
// 64-bit integer extremes, floats with many digits, date-times with milliseconds (before and after
// 1900-03-01), nulls, quotes, separators, line breaks, markup, formula-like texts, Chinese, emoji,
// a 40,000-character text and binary data with every byte value.
//
// The values come from the row number alone, so a test can say what any cell must read back as,
// and WriteHostileExpectation writes them as JSON for the Python readers to compare against.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/MemoryDataSet.h"
#include "platform/system/DateTime.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "platform/system/Variant.h"

namespace QExport4Test {

inline constexpr int kHostileRows = 200;
// The row (1-based) whose memo holds the long text.
inline constexpr int kHostileLongTextRow = 100;
inline constexpr int kHostileLongTextLength = 40000;

inline const std::vector<int32_t>& HostileInt32s() {
  static const std::vector<int32_t> values{INT32_MIN, INT32_MAX, 0, -1, 42, 1000000};
  return values;
}

inline const std::vector<int64_t>& HostileInt64s() {
  static const std::vector<int64_t> values{9007199254740993LL, INT64_MAX, INT64_MIN, 0,
                                           -9007199254740993LL, 1234567890123LL, -1};
  return values;
}

inline const std::vector<double>& HostileFloats() {
  static const std::vector<double> values{0.1 + 0.2, 1e-5, 123456789.123456789, -2.5, 3.141592653589793,
                                          6.02214076e23, -1234.5678, 0.0, 1e15 + 0.3, -7.0 / 3};
  return values;
}

struct THostileStamp {
  int Year, Month, Day, Hour, Minute, Second, Millisecond;
};

inline const std::vector<THostileStamp>& HostileStamps() {
  static const std::vector<THostileStamp> values{
      {2024, 2, 29, 13, 45, 56, 789}, {1900, 1, 1, 0, 0, 0, 1},     {1899, 12, 30, 12, 0, 0, 500},
      {1900, 2, 28, 23, 59, 59, 999}, {1900, 3, 1, 0, 0, 0, 0},     {2000, 1, 1, 0, 0, 0, 0},
      {1999, 12, 31, 23, 59, 59, 998}, {2026, 12, 13, 8, 5, 3, 40}, {1970, 1, 1, 0, 0, 0, 0}};
  return values;
}

inline const std::vector<String>& HostileTexts() {
  static const std::vector<String> values{
      u"plain",
      u"He said \"hi\"; then 'left'",
      u"a,b;c\td|e",
      u"two\r\nlines",
      u"line\nfeed only",
      u"<b>Ann &amp; \"Bob\"</b> it's",
      u"=1+1",
      u"@SUM(A1)",
      u"+cmd|' /C calc'!A0",
      u"-2+3",
      u"拉力测试 中文",
      u"emoji 😀 ok",
      u"",
      u"NULL",
      u"null",
      u"  padded  ",
      u"back\\slash \\n",
      u"100% of $3 #1 ^2 ~4 _5 &6 {x}",
      u"]]> --> <!-- ?>",
      u"整数 123 with Latin",
  };
  return values;
}

// Every seventh row has nulls in its nullable fields.
inline bool HostileRowIsNull(int row) { return row % 7 == 0; }

inline int32_t HostileInt32(int row) { return HostileInt32s()[(row - 1) % HostileInt32s().size()]; }
inline int64_t HostileInt64(int row) { return HostileInt64s()[(row - 1) % HostileInt64s().size()]; }
inline double HostileFloat(int row) { return HostileFloats()[(row - 1) % HostileFloats().size()]; }
inline const THostileStamp& HostileStamp(int row) { return HostileStamps()[(row - 1) % HostileStamps().size()]; }
inline const String& HostileText(int row) { return HostileTexts()[(row - 1) % HostileTexts().size()]; }

inline TDateTime HostileDateTime(int row) {
  const THostileStamp& s = HostileStamp(row);
  const TDateTime date = EncodeDate(s.Year, s.Month, s.Day);
  const TDateTime time = EncodeTime(s.Hour, s.Minute, s.Second, s.Millisecond);
  // Before 30 December 1899 the time of day counts away from zero, as the day number does.
  return date < 0 ? date - time : date + time;
}

// The memo: the long text in its row, a short text with a line break elsewhere.
inline String HostileMemo(int row) {
  if (row != kHostileLongTextRow) return u"memo " + IntToStr(row) + u"\r\nsecond line";
  String text;
  text.reserve(kHostileLongTextLength);
  const String pattern = u"0123456789abcdefghij力值";
  while (text.size() < static_cast<std::size_t>(kHostileLongTextLength)) text += pattern;
  text.resize(kHostileLongTextLength);
  return text;
}

// The blob: every byte value in row 1, an empty blob in row 2, a few bytes from the row otherwise.
inline std::string HostileBlob(int row) {
  if (row == 1) {
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    return all;
  }
  if (row == 2) return std::string();
  return std::string("\x00\xff<&'\"\\\x80", 8) + std::to_string(row);
}

inline Variant HostileByteArray(const std::string& bytes) {
  if (bytes.empty()) return VarArrayCreate({0, -1}, varByte);
  Variant value = VarArrayCreate({0, static_cast<Integer>(bytes.size()) - 1}, varByte);
  std::memcpy(VarArrayLock(value), bytes.data(), bytes.size());
  VarArrayUnlock(value);
  return value;
}

// ID, Int32, Big, Amount, Stamp, Note, Memo, Data: ID is never null; every seventh row has the
// other fields null.
inline void FillHostile(TMemoryDataSet& table) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Int32", ftInteger);
  table.AddFieldDef(u"Big", ftLargeint);
  table.AddFieldDef(u"Amount", ftFloat);
  table.AddFieldDef(u"Stamp", ftDateTime);
  table.AddFieldDef(u"Note", ftWideString, 100);
  table.AddFieldDef(u"Memo", ftWideMemo);
  table.AddFieldDef(u"Data", ftBlob);
  for (int row = 1; row <= kHostileRows; ++row) {
    if (HostileRowIsNull(row)) {
      table.AddRow({Variant(row), Null(), Null(), Null(), Null(), Null(), Null(), Null()});
      continue;
    }
    table.AddRow({Variant(row), Variant(HostileInt32(row)), Variant(static_cast<long long>(HostileInt64(row))),
                  Variant(HostileFloat(row)), Variant::FromDateTime(HostileDateTime(row)),
                  Variant(HostileText(row)), Variant(HostileMemo(row)), HostileByteArray(HostileBlob(row))});
  }
}

// The fixture's values as JSON: a list of rows, each an object of the field names with their
// values (null for a null): integers as JSON integers (exact, 64-bit), floats as the shortest
// text that reads back as the same double, date-times as "YYYY-MM-DD hh:mm:ss.mmm", texts as
// strings, blobs as hexadecimal strings.
inline void WriteHostileExpectation(const std::string& path) {
  auto json_string = [](const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out += escaped;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + "\"";
  };
  auto shortest = [](double value) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, value);
      if (std::strtod(text, nullptr) == value) break;
    }
    return std::string(text);
  };
  std::ofstream out(path, std::ios::binary);
  out << "[\n";
  for (int row = 1; row <= kHostileRows; ++row) {
    out << "{\"ID\": " << row;
    if (HostileRowIsNull(row)) {
      out << ", \"Int32\": null, \"Big\": null, \"Amount\": null, \"Stamp\": null, \"Note\": null, \"Memo\": null, "
             "\"Data\": null}";
    } else {
      const THostileStamp& s = HostileStamp(row);
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", s.Year, s.Month, s.Day, s.Hour, s.Minute,
                    s.Second, s.Millisecond);
      std::string hex;
      for (unsigned char c : HostileBlob(row)) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
      }
      out << ", \"Int32\": " << HostileInt32(row) << ", \"Big\": " << HostileInt64(row)
          << ", \"Amount\": " << shortest(HostileFloat(row)) << ", \"Stamp\": \"" << stamp
          << "\", \"Note\": " << json_string(UTF8Encode(HostileText(row)))
          << ", \"Memo\": " << json_string(UTF8Encode(HostileMemo(row))) << ", \"Data\": \"" << hex << "\"}";
    }
    out << (row < kHostileRows ? ",\n" : "\n");
  }
  out << "]\n";
}

}  // namespace QExport4Test
