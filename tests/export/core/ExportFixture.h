#pragma once
// What the export tests share: data sets of samples and of awkward values, an exporter that
// records the driver's steps, and running an export into memory.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/MemoryStream.h"

namespace QExport4Test {

using namespace QExport4;

// The program's sample table: PID, 测试时间 (seconds, "0.0"), 测试数据 (the reading as shown).
inline void FillSamples(TMemoryDataSet& table, Integer rows, Integer sid = 1) {
  if (table.FieldCount() == 0 && !table.Active()) {
    table.AddFieldDef(u"SID", ftWideString, 10);
    table.AddFieldDef(u"测试时间", ftWideString, 20);
    table.AddFieldDef(u"PID", ftInteger);
    table.AddFieldDef(u"测试数据", ftWideString, 20);
  }
  for (Integer i = 1; i <= rows; ++i)
    table.AddRow({Variant(String(1, u'0' + sid)), Variant(String(u"0.") + String(1, u'0' + i % 10)), Variant(i),
                  Variant(String(u"12.5") + String(1, u'0' + i % 10))});
}

// Values that trip up text formats: thousands, negatives, dates, quotes, delimiters, line breaks,
// Chinese text and nulls.
inline void FillAwkward(TMemoryDataSet& table) {
  table.AddFieldDef(u"ID", ftInteger);
  table.AddFieldDef(u"Amount", ftFloat);
  table.AddFieldDef(u"Day", ftDate);
  table.AddFieldDef(u"Note", ftWideString, 60);
  table.AddRow({Variant(1), Variant(1234.5), Variant::FromDateTime(EncodeDate(2024, 1, 31)), Variant(u"plain")});
  table.AddRow({Variant(2), Variant(-98765.25), Variant::FromDateTime(EncodeDate(1999, 12, 31)),
                Variant(u"He said \"hi\"; then left")});
  table.AddRow({Variant(3), Variant(0.5), Null(), Variant(u"two\r\nlines, one cell")});
  table.AddRow({Variant(4), Null(), Variant::FromDateTime(EncodeDate(2000, 2, 29)), Variant(u"拉力测试 中文")});
  table.AddRow({Variant(5000000), Variant(1e6), Variant::FromDateTime(EncodeDate(2023, 7, 4)), Null()});
}

// Formats with the program's settings, independent of the machine's locale.
inline void UseProgramFormats(TQExportFormats* formats) {
  formats->SetDecimalSeparator(u'.');
  formats->SetThousandSeparator(u',');
  formats->SetDateSeparator(u'/');
  formats->SetTimeSeparator(u':');
  formats->SetIntegerFormat(u"#,###,##0");
  formats->SetFloatFormat(u"#,###,##0.00");
  formats->SetDateFormat(u"yyyy/M/d");
  formats->SetTimeFormat(u"h:mm");
  formats->SetDateTimeFormat(u"yyyy/M/d h:mm");
  formats->SetNULLString(u"");
}

// The code pages of a user of that locale while the test runs ("zh_CN": ANSI and OEM 936;
// "en_US": ANSI 1252, OEM 850).
class TUserCodePages {
public:
  explicit TUserCodePages(const char* locale) { setenv("FG_CODEPAGE_LOCALE", locale, 1); }
  ~TUserCodePages() { unsetenv("FG_CODEPAGE_LOCALE"); }
  TUserCodePages(const TUserCodePages&) = delete;
  TUserCodePages& operator=(const TUserCodePages&) = delete;
};

// The bytes an exporter writes into memory.
inline std::string ExportBytes(TQExport4* exporter) {
  TMemoryStream stream;
  exporter->ExportToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// Writes each step and each row as a line, so a test sees the order of events and the text.
class TStepExporter : public TQExport4FormatText {
public:
  explicit TStepExporter(TComponent* AOwner) : TQExport4FormatText(AOwner) {
    OnBeginExport = [this](TObject*) { Log.push_back("OnBeginExport"); };
    OnEndExport = [this](TObject*) { Log.push_back("OnEndExport"); };
    OnSkippedRecord = [this](TObject*, Integer n) { Log.push_back("OnSkippedRecord " + std::to_string(n)); };
    OnExportedRecord = [this](TObject*, Integer n) { Log.push_back("OnExportedRecord " + std::to_string(n)); };
  }
  std::vector<std::string> Log;

  void BeginExport() override { Log.push_back("BeginExport"), TQExport4FormatText::BeginExport(); }
  void BeforeExport() override { Log.push_back("BeforeExport"); }
  void AfterExport() override { Log.push_back("AfterExport"), TQExport4FormatText::AfterExport(); }
  void EndExport() override { Log.push_back("EndExport"), TQExport4FormatText::EndExport(); }
  void WriteCaptionRow() override { Log.push_back("caption " + Row(GetCaptionRow())); }
  void WriteDataRow() override { Log.push_back("row " + Row(GetDataRow())); }
  String GetColCaption(Integer Index) override { return TQExport4FormatText::GetColCaption(Index) + u"|"; }
  String GetColData(const String& Value, TQExportColumn* Column) override {
    return TQExport4FormatText::GetColData(Value, Column) + u"|";
  }

  // The steps and rows of the log only (no events).
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const std::string& line : Log)
      if (line.rfind("row ", 0) == 0) rows.push_back(line.substr(4));
    return rows;
  }

private:
  static std::string Row(const String& text) { return UTF8Encode(text); }
};

}  // namespace QExport4Test
