/*
 * Exports rows as a DBF table, with blob contents in a separate memo file. BeginExport turns the
 * columns into field descriptors, and only then can CreateDBF write the header, whose sizes come
 * from those fields. Each row starts with BeginRecord and then writes every field at its exact
 * length, since readers find fields by offset alone. Blob cells go through WriteMemo, and the
 * field stores the returned block number. EndExport adds the end mark and completes the memo file
 * before it is committed. Between BeforeExport and AfterExport the process-wide decimal separator
 * is a dot.
 */
#include "export/core/QExport4DBF.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4IniLists.h"
#include "export/core/QExport4RawValues.h"
#include "platform/system/CodePages.h"
#include "platform/system/DateTime.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Memo fields hold block numbers, not byte offsets, so each memo has to start on a multiple of
// this size.
constexpr Integer kMemoBlock = 512;
constexpr Integer kMemoLimit = 65536;

bool IsNumberColumn(TQExportColType type) { return type == ectFloat || type == ectCurrency || type == ectNumeric; }

// The number of bytes of Bytes that hold whole characters and no more than Limit bytes.
std::size_t WholeCharacterCut(const AnsiString& Bytes, std::size_t Limit, TQExportCharsetType Charset) {
  if (Bytes.size() <= Limit) return Bytes.size();
  if (Charset == ectUTF8) {
    // Bytes[cut] is the first byte left out. While it is a continuation byte the cut would split a
    // character, so it moves back: 61 C3 A9 with a limit of 2 is cut to 1 byte, dropping the whole
    // two-byte letter.
    std::size_t cut = Limit;
    while (cut > 0 && (static_cast<Byte>(Bytes[cut]) & 0xC0) == 0x80) --cut;
    return cut;
  }
  const Cardinal codePage = Charset == ectLocalOEM ? GetOEMCP() : GetACP();
  std::size_t i = 0;
  // Double-byte text has to be walked from its start, because a trail byte can have the same value
  // as a lead byte. A pair that straddles the limit is left out: two such pairs with a limit of 3
  // give 2.
  while (i < Limit) {
    const std::size_t width = IsDBCSLeadByteEx(codePage, static_cast<Byte>(Bytes[i])) ? 2 : 1;
    if (i + width > Limit) break;
    i += width;
  }
  return i;
}

// The longest field a DBF header's one-byte length can describe and readers take.
constexpr Integer kMaxFieldLen = 254;

// A number field's length and decimals, refused when a byte of the header cannot hold them or
// the decimals leave no room for a digit and the point: a wrapped length would lose the column.
void CheckNumberField(Integer Length, Integer Decimals) {
  if (Length < 1 || Length > kMaxFieldLen)
    throw Exception(u"A DBF number field of %d characters cannot be written: set DefaultFloatSize to 1 to %d.",
                    {Length, kMaxFieldLen});
  // A length of 15 allows up to 13 decimals, which leaves one digit and the point. No extra place
  // is kept for a minus sign; a value that then grows too wide is handled in WriteData.
  if (Decimals < 0 || (Decimals > 0 && Decimals > Length - 2))
    throw Exception(u"%d decimals do not fit a DBF number field of %d characters: set DefaultFloatDecimal to 0 "
                    u"to %d, or DefaultFloatSize higher.",
                    {Decimals, Length, std::max<Integer>(Length - 2, 0)});
}

// The user's code page a charset writes in (0, 1, 2: ANSI, OEM, Macintosh, as WideToCodePage
// takes them), and its number; -1 and 0 for UTF-8, which holds every text.
Integer CharsetPage(TQExportCharsetType Charset) {
  return Charset == ectLocalANSI ? 0 : Charset == ectLocalOEM ? 1 : Charset == ectLocalMAC ? 2 : -1;
}
// WideToCodePage accepts the short codes 0 to 2, but the header byte and the error messages need
// the actual page number.
Cardinal CharsetCodePage(TQExportCharsetType Charset) {
  switch (CharsetPage(Charset)) {
    case 0: return GetACP();
    case 1: return GetOEMCP();
    case 2: return GetMACCP();
    default: return 0;
  }
}

// The byte a DBF header names its code page with, as readers know it; 0 for none.
Byte LanguageDriver(Cardinal CodePage) {
  static const std::pair<Cardinal, Byte> kDrivers[] = {
      {437, 0x01},  {850, 0x02},  {1252, 0x03}, {10000, 0x04}, {852, 0x64},   {866, 0x65},   {865, 0x66},  {861, 0x67},
      {737, 0x6A},  {857, 0x6B},  {950, 0x78},  {949, 0x79},   {936, 0x7A},   {932, 0x7B},   {874, 0x7C},  {1255, 0x7D},
      {1256, 0x7E}, {1250, 0xC8}, {1251, 0xC9}, {1254, 0xCA},  {1253, 0xCB},  {10007, 0x96}, {10029, 0x97}, {10006, 0x98}};
  for (const auto& [page, driver] : kDrivers)
    if (page == CodePage) return driver;
  // UTF-8 arrives as page 0, matches no row and ends here, like any page the table does not list.
  return 0;
}

// A FoxPro date-time field: the Julian day number and the milliseconds since midnight, each a
// little-endian 32-bit number.
AnsiString DateTimeFieldBytes(TDateTime Value) {
  Word year, month, day, hour, minute, second, millisecond;
  DecodeDateTime(Value, year, month, day, hour, minute, second, millisecond);
  constexpr int32_t kJulianDayOf18991230 = 2415019;
  // The date is encoded again from its parts so that the time of day is gone before the cast.
  // 2000-01-01 is day 36526 and becomes Julian day 2451545.
  const int32_t julian = static_cast<int32_t>(EncodeDate(year, month, day)) + kJulianDayOf18991230;
  // 12:30 gives 45000000; the largest value, just before midnight, is 86399999 and fits 32 bits.
  const int32_t milliseconds = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  AnsiString bytes(8, '\0');
  // Shifting writes the lowest byte first whatever the machine's own byte order: 2451545 becomes
  // 59 68 25 00.
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((julian >> (8 * i)) & 0xFF);
    bytes[4 + i] = static_cast<char>((milliseconds >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// Field widths are counted in bytes of the target charset, so the text is encoded in memory first
// and measured afterwards.
AnsiString EncodedBytes(const String& Text, TQExportCharsetType Charset) {
  TMemoryStream stream;
  WriteEncodedText(&stream, Text, Charset);
  return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// A field name no earlier field has (readers key records by name): a taken one ends in "~2",
// "~3"... instead, cut on a whole character to fit the ten bytes.
void MakeNameUnique(TDBFFieldDescriptor& Field, const std::vector<TDBFFieldDescriptor>& Earlier,
                    TQExportCharsetType Charset) {
  // strnlen stops at the end of the array, so a name that fills it needs no terminating zero.
  const AnsiString name(Field.FieldName, strnlen(Field.FieldName, sizeof Field.FieldName));
  const auto taken = [&](const AnsiString& Candidate) {
    return std::any_of(Earlier.begin(), Earlier.end(), [&](const TDBFFieldDescriptor& e) {
      return AnsiString(e.FieldName, strnlen(e.FieldName, sizeof e.FieldName)) == Candidate;
    });
  };
  AnsiString unique = name;
  // Each try cuts the original name afresh, so suffixes do not pile up: three columns named AMOUNT
  // become AMOUNT, AMOUNT~2 and AMOUNT~3. The number differs on each pass and the earlier fields
  // are finite, so a free name is reached.
  for (Integer n = 2; taken(unique); ++n) {
    const AnsiString suffix = "~" + std::to_string(n);
    unique = name.substr(0, WholeCharacterCut(name, sizeof Field.FieldName - suffix.size(), Charset)) + suffix;
  }
  // Cleared first because the new name can be shorter than the old one, whose last bytes would
  // otherwise remain.
  std::memset(Field.FieldName, 0, sizeof Field.FieldName);
  std::memcpy(Field.FieldName, unique.data(), unique.size());
}

}  // namespace

// ---- TShortFieldNameGenerator ------------------------------------------------------------------

std::pair<String, Integer>* TShortFieldNameGenerator::Find(const String& Name) {
  for (auto& entry : FFieldNames)
    if (SameText(entry.first, Name)) return &entry;
  return nullptr;
}

// Shortens a name to ten characters and numbers repeats. "CustomerName" gives "CustomerNa", then
// "CustomerNation" meets the same ten characters and gives "Customer~1". Each name handed out is
// remembered with its own repeat counter, so one generator must serve all columns of a table.
String TShortFieldNameGenerator::GetShortFieldName(const String& AFieldName) {
  const String name = AFieldName.substr(0, 10);
  auto* known = Find(name);
  if (!known) {
    FFieldNames.emplace_back(name, 0);
    return name;
  }
  String suffix = u"~";
  // The counter is raised before anything is appended to the list, since appending may move the
  // entries and leave this pointer dangling.
  suffix += IntToStr(++known->second);
  String result = name.substr(0, 10 - suffix.size()) + suffix;
  // Different names can share their first eight characters, so the numbered result may be taken
  // already. Its number is then raised once; a clash that still remains is settled on the final
  // bytes by MakeNameUnique.
  if (Find(result)) {
    const std::size_t tilde = result.find(u'~');
    Integer n;
    if (TryStrToInt(result.substr(tilde + 1), n)) {
      String next = u"~";
      next += IntToStr(n + 1);
      // A longer number takes its room from the name: "ABCDEFGH~9" becomes "ABCDEFG~10", still ten
      // characters.
      result = result.substr(0, std::min(tilde, 10 - next.size())) + next;
    }
  }
  FFieldNames.emplace_back(result, 0);
  return result;
}

// ---- TQDBFWriter -------------------------------------------------------------------------------

TQDBFWriter::~TQDBFWriter() = default;

void TQDBFWriter::CreateDBF(const TFileReplacement* Memo) {
  FHeader = TDBFHeader();
  FHeader.LanguageDriver = FLanguageDriver;
  Word year, month, day;
  DecodeDate(Date(), year, month, day);
  if (Memo) {
    FHeader.DBType = 0x83;
    FMemoStream = std::make_unique<TBufferedFileStream>(Memo->Handle(), Memo->Target());
    // Block 0 is reserved and filled with zeros now; DestroyDBF later puts the next free block
    // number into its first four bytes. Memos therefore start at block 1.
    const std::string block(kMemoBlock, '\0');
    FMemoStream->WriteBuffer(block.data(), kMemoBlock);
    FNextMemoRecord = 1;
  } else {
    FHeader.DBType = 0x03;
  }
  // Years count from 1900, as every reader of the format takes them.
  FHeader.Year = static_cast<Byte>(year - 1900);
  FHeader.Month = static_cast<Byte>(month);
  FHeader.Day = static_cast<Byte>(day);
  // 32 bytes for the header, 32 for each field and one for the closing 0x0D: three fields give
  // 129.
  FHeader.HeaderSize = static_cast<Word>(32 * (FFields.size() + 1) + 1);
  // The record starts at one byte for the deletion mark that BeginRecord writes before the fields.
  FHeader.RecordSize = 1;
  for (const TDBFFieldDescriptor& field : FFields) FHeader.RecordSize += field.FieldLen;
  // The table need not begin at position 0 of the stream, so BeginRecord finds the record count
  // relative to this start.
  FStart = Stream()->Position();
  // The header and the descriptors are written as they lie in memory, so their structures must
  // match the 32-byte layout of the file exactly.
  Stream()->WriteBuffer(&FHeader, sizeof FHeader);
  for (const TDBFFieldDescriptor& field : FFields) Stream()->WriteBuffer(&field, sizeof field);
  Stream()->WriteBuffer("\x0D", 1);
}

void TQDBFWriter::BeginRecord() {
  // A blank marks the record as not deleted.
  Stream()->WriteBuffer(" ", 1);
  ++FHeader.RecCount;
  const Int64 end = Stream()->Position();
  // The count, four bytes into the header, is updated with every record, which requires a stream
  // that can seek. The position must return to the end before the fields are written.
  Stream()->SetPosition(FStart + 4);
  Stream()->WriteBuffer(&FHeader.RecCount, 4);
  Stream()->SetPosition(end);
}

AnsiString TQDBFWriter::FieldBytes(const String& Text, Integer Length, bool RightAligned) const {
  const TQExportCharsetType charset = Owner()->CharsetType();
  AnsiString bytes = EncodedBytes(Text, charset);
  // After the cut the bytes are no longer than Length, so the fill size below cannot go negative
  // and the result has exactly Length bytes.
  bytes.resize(WholeCharacterCut(bytes, static_cast<std::size_t>(Length), charset));
  const AnsiString fill(static_cast<std::size_t>(Length) - bytes.size(), ' ');
  return RightAligned ? fill + bytes : bytes + fill;
}

void TQDBFWriter::WriteData(Integer Index, const String& Text, const Variant& Value) {
  const TDBFFieldDescriptor& field = FFields[Index];
  const Integer length = field.FieldLen;
  // A string column of length 0 has such a field; it adds nothing to the record size and so must
  // write nothing.
  if (length == 0) return;
  // An empty date-time field is day 0, which readers show as empty: its blanks would read as
  // a day in some year 29162.
  AnsiString bytes(static_cast<std::size_t>(length), field.FieldType == 'T' ? '\0' : ' ');
  if (!Text.empty()) {
    switch (field.FieldType) {
      case 'N':
        // A number wider than its field would read as another number: the field says so instead.
        bytes = static_cast<Integer>(Text.size()) > length ? AnsiString(length, '*') : FieldBytes(Text, length, true);
        break;
      case 'D':
      case 'T': {
        // A date value is used directly, avoiding a detour through its display text; anything else
        // is parsed from the text and raises if it is no date.
        const TDateTime date = (VarType(Value) & varTypeMask) == varDate ? VarToDateTime(Value) : StrToDateTime(Text);
        bytes = field.FieldType == 'T' ? DateTimeFieldBytes(date) : FieldBytes(FormatDateTime(u"yyyymmdd", date), length, false);
        break;
      }
      case 'L': {
        const String upper = AnsiUpperCase(Text);
        // The word may stand anywhere in the text and in any case. A text with neither word leaves
        // the field blank.
        bytes[0] = upper.find(u"TRUE") != String::npos ? 'T' : upper.find(u"FALSE") != String::npos ? 'F' : ' ';
        break;
      }
      default: bytes = FieldBytes(Text, length, false); break;
    }
  }
  // Every branch above leaves exactly length bytes, which keeps all later fields and records at
  // their expected offsets.
  Stream()->WriteBuffer(bytes.data(), length);
}

Integer TQDBFWriter::WriteMemo(const AnsiString& Bytes) {
  // -1 tells WriteDataRow to leave the field blank: there is no memo file, nothing to store, or
  // more bytes than the limit.
  if (!FMemoStream || Bytes.empty() || Bytes.size() > static_cast<std::size_t>(kMemoLimit)) return -1;
  AnsiString memo = Bytes + "\x1A\x1A";
  const Integer first = FNextMemoRecord;
  // Rounded up to whole blocks with the two end marks included: 510 bytes fill one block, 511 need
  // two.
  memo.resize((memo.size() + kMemoBlock - 1) / kMemoBlock * kMemoBlock, '\0');
  FMemoStream->WriteBuffer(memo.data(), static_cast<Integer>(memo.size()));
  FNextMemoRecord += static_cast<Integer>(memo.size()) / kMemoBlock;
  return first;
}

void TQDBFWriter::DestroyDBF() {
  if (!FMemoStream) return;
  FMemoStream->SetPosition(0);
  const Cardinal next = static_cast<Cardinal>(FNextMemoRecord);
  // Written last because only now is the next free block known.
  FMemoStream->WriteBuffer(&next, 4);
  // A write the disk refuses is seen here, not lost in the stream's closing.
  FMemoStream->FlushBuffer();
  // Closing the stream here lets EndExport commit the file afterwards, and makes a second call do
  // nothing.
  FMemoStream.reset();
}

// ---- TQExport4DBF ------------------------------------------------------------------------------

const TClassInfo& TQExport4DBF::StaticClassInfo() {
  using C = TQExport4DBF;
  static const TClassInfo info = TClassBuilder<C, TQExport4Text>(u"TQExport4DBF")
      .Property(u"DefaultFloatSize", &C::DefaultFloatSize, &C::SetDefaultFloatSize).Default(15)
      .Property(u"DefaultFloatDecimal", &C::DefaultFloatDecimal, &C::SetDefaultFloatDecimal).Default(4)
      .Property(u"ExportTimeAsStr", &C::ExportTimeAsStr, &C::SetExportTimeAsStr).Default(false)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"ColumnsLength", &C::ColumnsLength, &C::SetColumnsLength)
      .Property(u"NullValue", &C::NullValue, &C::SetNullValue)
      .Build();
  return info;
}

TQExport4DBF::TQExport4DBF(TComponent* AOwner) : TQExport4Text(AOwner) {
  Formats()->SetNULLString(u"null");
  // The format does not decide what integer fields contain: WriteDataRow replaces their text with
  // the plain digits.
  Formats()->SetIntegerFormat(u"#");
  SetCharsetType(ectLocalANSI);
}

void TQExport4DBF::SetNullValue(const String& Value) {
  if (Value != Formats()->NULLString()) Formats()->SetNULLString(Value);
}

TDBFFieldDescriptor TQExport4DBF::Descriptor(TQExportColumn* Column, TShortFieldNameGenerator& Names) {
  TDBFFieldDescriptor d;
  const TQExportCharsetType charset = CharsetType();
  String name = GetColCaption(Column->Index());
  // Numbered from 1, so the first column without a caption is FIELD1.
  if (name.empty()) name = u"FIELD" + IntToStr(Column->Index() + 1);
  if (CharsetPage(charset) >= 0 && !CodePageHolds(name, CharsetPage(charset)))
    throw Exception(u"The field name \"%s\" has characters code page %d of the DBF file cannot hold. Give the column "
                    u"a caption it holds, or choose a character set that holds it.",
                    {name, static_cast<Integer>(CharsetCodePage(charset))});
  // The limit is measured in encoded bytes: six two-byte letters in UTF-8 already exceed it. The
  // generator counts characters, so its result can still be too long and is cut by bytes below.
  if (EncodedBytes(name, charset).size() > 10) name = Names.GetShortFieldName(name);
  AnsiString bytes = UpperCaseAsciiAnsi(EncodedBytes(name, charset));
  bytes.resize(WholeCharacterCut(bytes, 10, charset));
  std::memcpy(d.FieldName, bytes.data(), bytes.size());
  // Length and decimals are narrowed to one byte here, so callers must pass values already limited
  // to that range.
  auto set = [&d](char type, Integer length, Integer decimals) {
    d.FieldType = type;
    d.FieldLen = static_cast<Byte>(length);
    d.FieldDec = static_cast<Byte>(decimals);
  };
  switch (Column->ColType()) {
    // The widths here fit the longest values with their sign: -2147483648 has 11 characters, and
    // the smallest 64-bit integer has 20.
    case ectInteger: set('N', 11, 0); break;
    case ectBigint: set('N', 20, 0); break;
    case ectFloat:
    case ectCurrency:
    // A known precision gets two extra places, for sign and point: precision 10 with a size of 2
    // gives a field of 12 with 2 decimals.
    case ectNumeric:
      if (Column->ColType() == ectNumeric && Column->NumPrecision() > 0) {
        // A source's precision beyond a DBF field is kept to the widest field, its decimals inside it.
        const Integer length = std::min(Column->NumPrecision() + 2, kMaxFieldLen);
        set('N', length, std::clamp(Column->NumSize(), 0, length - 2));
      } else {
        // The defaults are checked only when a column uses them, and before CreateDBF writes
        // anything.
        CheckNumberField(FDefaultFloatSize, FDefaultFloatDecimal);
        set('N', FDefaultFloatSize, FDefaultFloatDecimal);
      }
      break;
    case ectDate: set('D', 8, 0); break;
    // A date field would drop the time of day.
    case ectTime:
    case ectDateTime:
      if (FExportTimeAsStr) {
        set('C', 25, 0);
        // The column itself changes type, so later code that asks for it sees a text column as
        // well.
        Column->SetColType(ectString);
      } else {
        set('T', 8, 0);
      }
      break;
    case ectString: set('C', std::min<Integer>(Column->Length(), 254), 0); break;
    case ectBoolean: set('L', 1, 0); break;
    default: set('C', 50, 0); break;
  }
  // This must follow the switch, since it replaces whatever type was chosen there. The ten
  // characters hold the memo's block number.
  if (Column->IsBlob()) set('M', 10, 0);
  return d;
}

void TQExport4DBF::BeginExport() {
  TQExport4Text::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  if (CharsetType() == ectUTF16 || CharsetType() == ectUTF32)
    throw Exception(u"A DBF file holds 8-bit text: choose an ANSI, OEM, Macintosh or UTF-8 character set for it.");
  TShortFieldNameGenerator names;
  Cardinal offset = 0;
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    TDBFFieldDescriptor d = Descriptor(Columns()->GetColumn(i), names);
    // Compared with the fields already added, so it has to run before this one joins them.
    MakeNameUnique(d, Writer()->Fields(), CharsetType());
    // The displacement is the sum of the lengths before it: fields of 11, 8 and 20 get 0, 11 and
    // 19.
    d.FieldDisp = offset;
    offset += d.FieldLen;
    Writer()->AddFieldDef(d);
  }
  Writer()->SetLanguageDriver(LanguageDriver(CharsetCodePage(CharsetType())));
  // Memos need a file beside the table. For any other stream FMemoFile stays null, the table is
  // created without memos and blob fields are blank.
  const bool toFile = dynamic_cast<TFileStream*>(Writer()->Stream()) != nullptr;
  FOwnMemoFile.reset();
  FMemoFile = nullptr;
  if (toFile && Columns()->ContainsBLOB()) {
    const String memo = CompanionFileName(u".dbt");
    // Written with the table, the memo takes its place only together with it.
    FMemoFile = AddCompanionFile(memo);
    // Without a companion file from the base class, this object keeps its own replacement and has
    // to commit it in EndExport.
    if (!FMemoFile) {
      FOwnMemoFile = std::make_unique<TFileReplacement>(memo);
      FMemoFile = FOwnMemoFile.get();
    }
  }
  Writer()->CreateDBF(FMemoFile);
}

void TQExport4DBF::BeforeExport() {
  TQExport4Text::BeforeExport();
  FOldDecimalSeparator = FormatSettings.DecimalSeparator;
  // The setting is shared by the whole process, so AfterExport must run to restore it. In between,
  // StrToFloat in WriteDataRow expects a dot.
  FormatSettings.DecimalSeparator = u'.';
}

void TQExport4DBF::AfterExport() {
  FormatSettings.DecimalSeparator = FOldDecimalSeparator;
  TQExport4Text::AfterExport();
}

void TQExport4DBF::WriteDataRow() {
  Writer()->BeginRecord();
  // Fields are looked up by the cell's place in the row, so the cells must stand in the order in
  // which the columns were turned into fields.
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    TQExportColumn* column = Columns()->GetColumn(cell->ColumnIndex());
    String text = GetExportedValue(cell);
    // Only a real null is an empty field: the text "NULL" is a value like any other. A number
    // field has no form for NaN and the infinities that reads as no number but blanks.
    if (VarIsNull(cell->Data()) || (IsNumberColumn(column->ColType()) && CellIsNonFinite(cell))) text.clear();
    if (column->IsBlob()) {
      // The field holds the memo's first block, or blanks (also when memos have no file).
      Integer block = -1;
      TField* field = Columns()->ColumnField(column);
      if (field && field->IsBlob() && !VarIsNull(cell->Data())) {
        const bool memoText = field->DataType() == ftMemo || field->DataType() == ftWideMemo;
        if (memoText) RequireCodePageHolds(field->AsString(), column);
        // Text memos are encoded in the charset of the table after a check that it can hold them;
        // other blobs are stored as raw bytes.
        block = Writer()->WriteMemo(memoText ? EncodedBytes(field->AsString(), CharsetType()) : CellBytes(cell));
      }
      const AnsiString number = block < 0 ? AnsiString(10, ' ') : StringToAnsi(IntToStr(block));
      // Right-aligned in the ten characters, so block 3 is nine blanks and a 3. The field is
      // written directly, bypassing WriteData.
      Writer()->Stream()->WriteBuffer((AnsiString(10 - std::min<std::size_t>(number.size(), 10), ' ') + number).data(), 10);
      continue;
    }
    // An integer is its own digits, whatever the display format makes of it ("#" shows 0 as "").
    if ((column->ColType() == ectInteger || column->ColType() == ectBigint) && !CellIsNull(cell))
      text = InvariantNumberText(cell, *Formats());
    // Empty text is skipped so that nulls and non-finite values stay blank instead of becoming a
    // number.
    if (IsNumberColumn(column->ColType()) && !text.empty()) {
      const Integer size = Writer()->Fields()[i].FieldLen, decimals = Writer()->Fields()[i].FieldDec;
      const double value = VarIsNumeric(cell->Data()) ? static_cast<double>(cell->Data())
                                                      : StrToFloat(InvariantNumberText(cell, *Formats()));
      char buffer[400];
      // Padded to the field's width: 3.14159 with 4 decimals ends in 3.1416. A number that needs
      // more room comes out longer, and WriteData then fills the field with asterisks. Even a text
      // cut off by the buffer is longer than the widest field and ends the same way.
      std::snprintf(buffer, sizeof buffer, "%*.*f", size, decimals, value);
      // The C library writes the decimal separator of the process's numeric locale.
      if (char* comma = std::strchr(buffer, ',')) *comma = '.';
      text = UTF8ToString(buffer);
    }
    // Only character fields can hold arbitrary text; the others are built from digits, dates or
    // single letters.
    if (Writer()->Fields()[i].FieldType == 'C') RequireCodePageHolds(text, column);
    Writer()->WriteData(i, text, cell->Data());
  }
}

void TQExport4DBF::RequireCodePageHolds(const String& Text, const TQExportColumn* Column) {
  const Integer page = CharsetPage(CharsetType());
  // UTF-8 has no page to check. Otherwise the whole text is tested, including any part that
  // FieldBytes would cut off.
  if (page < 0 || CodePageHolds(Text, page)) return;
  throw Exception(u"Record %d, column \"%s\": \"%s\" has characters code page %d of the DBF file cannot hold. "
                  u"Choose a character set that holds them.",
                  {RecordCounter() + 1, GetColCaption(Column->Index()), Text,
                   static_cast<Integer>(CharsetCodePage(CharsetType()))});
}

void TQExport4DBF::EndExport() {
  if (GetWriter()) {
    // Byte 26 marks the end of the table and must follow the last record.
    Writer()->Write(String(1, Char(26)));
    Writer()->DestroyDBF();
  }
  // Committed only after DestroyDBF has flushed and closed the memo stream, and only if no row
  // failed.
  if (FOwnMemoFile && !RowsFailed()) FOwnMemoFile->Commit();
  FOwnMemoFile.reset();
  FMemoFile = nullptr;
  TQExport4Text::EndExport();
}

void TQExport4DBF::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4Text::SavePropertiesToIni(IniFile);
  // Erased first so that a longer list saved earlier leaves no extra lines behind.
  IniFile->EraseSection(u"LENGTH");
  for (Integer i = 0; i < ColumnsLength()->Count(); ++i)
    IniFile->WriteString(u"LENGTH", u"line" + IntToStr(i), ColumnsLength()->Strings(i));
}

void TQExport4DBF::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4Text::LoadPropertiesFromIni(IniFile);
  ColumnsLength()->Clear();
  IniFile->ReadSectionValues(u"LENGTH", ColumnsLength());
  // The section is read as "line0=..." entries, so the key part must be removed to get back the
  // strings that were saved.
  StripIniLinePrefixes(ColumnsLength());
}

}  // namespace QExport4
