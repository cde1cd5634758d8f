#pragma once
// TQExport4DBF: the exported rows as a dBase III table (.dbf), with a memo file (.dbt) of
// 512-byte blocks for BLOB columns when the output is a file. Field names longer than ten bytes
// are shortened by TShortFieldNameGenerator, and made unique. The header names the code page of
// the texts; a text it cannot hold stops the export. Date-times are FoxPro date-time fields.

#include <memory>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"

namespace QExport4 {

class TShortFieldNameGenerator {
public:
  // At most ten characters, unique among the names returned before (case ignored).
  String GetShortFieldName(const String& AFieldName);

private:
  // The names returned so far, each with the count of later requests for it.
  std::vector<std::pair<String, Integer>> FFieldNames;
  std::pair<String, Integer>* Find(const String& Name);
};

#pragma pack(push, 1)
struct TDBFHeader {
  Byte DBType = 0;
  Byte Year = 0, Month = 0, Day = 0;
  Cardinal RecCount = 0;
  Word HeaderSize = 0;
  Cardinal RecordSize = 0;
  Byte FDelayTrans = 0;
  Byte Reserve2[13] = {};
  Byte FlagMDX = 0;
  // The code page of the texts, as readers know it.
  Byte LanguageDriver = 0;
  Byte Reserve3[2] = {};
};
static_assert(sizeof(TDBFHeader) == 32);

struct TDBFFieldDescriptor {
  char FieldName[10] = {};
  Byte FieldEnd = 0;
  char FieldType = 'C';
  Cardinal FieldDisp = 0;
  Byte FieldLen = 0;
  Byte FieldDec = 0;
  Byte A1[13] = {};
  Byte FlagTagMDX = 0;
};
static_assert(sizeof(TDBFFieldDescriptor) == 32);
#pragma pack(pop)

class TQDBFWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;
  ~TQDBFWriter() override;

  void AddFieldDef(const TDBFFieldDescriptor& Descriptor) { FFields.push_back(Descriptor); }
  void SetLanguageDriver(Byte Value) { FLanguageDriver = Value; }
  const std::vector<TDBFFieldDescriptor>& Fields() const { return FFields; }
  // Header, descriptors and 0x0D; the memo file (written through Memo) when given.
  void CreateDBF(const TFileReplacement* Memo);
  // Starts a record: the deletion byte, and the header's record count raised.
  void BeginRecord();
  // One field of the current record, exactly its length in bytes.
  void WriteData(Integer Index, const String& Text, const Variant& Value);
  // The bytes into the memo file; their first block number, -1 without a memo file or for an
  // empty or too large value.
  Integer WriteMemo(const AnsiString& Bytes);
  // Writes the memo file's next free block and closes it.
  void DestroyDBF();

private:
  // The text as the field's bytes in the exporter's charset: cut to the length on a whole
  // character, filled with blanks.
  AnsiString FieldBytes(const String& Text, Integer Length, bool RightAligned) const;

  TDBFHeader FHeader;
  Byte FLanguageDriver = 0;
  std::vector<TDBFFieldDescriptor> FFields;
  Int64 FStart = 0;
  std::unique_ptr<TBufferedFileStream> FMemoStream;
  Integer FNextMemoRecord = 0;
};

class TQExport4DBF : public TQExport4Text {
  PUBLISHED_CLASS(TQExport4DBF)
  explicit TQExport4DBF(TComponent* AOwner);

  Integer DefaultFloatSize() const { return FDefaultFloatSize; }
  void SetDefaultFloatSize(Integer Value) { FDefaultFloatSize = Value; }
  Integer DefaultFloatDecimal() const { return FDefaultFloatDecimal; }
  void SetDefaultFloatDecimal(Integer Value) { FDefaultFloatDecimal = Value; }
  bool ExportTimeAsStr() const { return FExportTimeAsStr; }
  void SetExportTimeAsStr(bool Value) { FExportTimeAsStr = Value; }
  String NullValue() const { return Formats()->NULLString(); }
  void SetNullValue(const String& Value);

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQDBFWriter>; }
  void BeginExport() override;
  void BeforeExport() override;
  void AfterExport() override;
  void EndExport() override;
  void WriteDataRow() override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

private:
  TQDBFWriter* Writer() const { return static_cast<TQDBFWriter*>(GetWriter()); }
  TDBFFieldDescriptor Descriptor(TQExportColumn* Column, TShortFieldNameGenerator& Names);
  // Raises, naming the record and column, when the code page of the file cannot hold Text.
  void RequireCodePageHolds(const String& Text, const TQExportColumn* Column);

  Char FOldDecimalSeparator = u'.';
  Integer FDefaultFloatSize = 15;
  Integer FDefaultFloatDecimal = 4;
  bool FExportTimeAsStr = false;
  // Written to a file stream the caller gave, the memo file is the export's own.
  std::unique_ptr<TFileReplacement> FOwnMemoFile;
  // The memo file of the running export, until it takes its place.
  TFileReplacement* FMemoFile = nullptr;
};

}  // namespace QExport4
