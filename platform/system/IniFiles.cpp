/*
 * Reads and writes INI data through three layers. TCustomIniFile converts numbers, dates and
 * binary data to and from text, and relies on the derived class for ReadString, WriteString and
 * ReadSection. TIniFile holds no data between calls: each read loads the file again and each write
 * is an edit of the file. TMemIniFile loads once in its constructor and works in memory, so its
 * changes reach the disk only through UpdateFile. Both keep values as encoded bytes in a TIniStore
 * and convert at the edge.
 */
#include "platform/system/IniFiles.h"

#include <filesystem>

#include "platform/system/CodePages.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// The longest value the profile routines hand back (their 2048-unit buffer, less the terminator).
constexpr int MaxProfileValue = 2047;

// One pair of matching outer quotes, single or double, is not part of the value.
AnsiString DropOuterQuotes(AnsiString value) {
  // The size test keeps a lone quote from matching itself. Only one pair goes: ""a"" becomes "a".
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

int HexDigit(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

// ---- TCustomIniFile ----

Integer TCustomIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  // A missing key arrives as empty text, which is no number, so missing and malformed values both
  // give the default.
  return StrToIntDef(ReadString(section, ident, String()), defaultValue);
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  // Any non-zero integer is true; a word such as "yes" is no integer and gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const String& section, const String& ident, double defaultValue) {
  double value;
  // Parsing follows the process-wide FormatSettings, as FloatToStr does when writing: 1.5 stored
  // as "1,5" needs the same decimal separator to be read back. The date and time methods depend on
  // it likewise.
  return TryStrToFloat(ReadString(section, ident, String()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteFloat(const String& section, const String& ident, double value) {
  WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const String& section, const String& ident, TDateTime defaultValue) {
  TDateTime value;
  return TryStrToDate(ReadString(section, ident, String()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDate(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateToStr(value));
}

TDateTime TCustomIniFile::ReadTime(const String& section, const String& ident, TDateTime defaultValue) {
  TDateTime value;
  return TryStrToTime(ReadString(section, ident, String()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, TimeToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(const String& section, const String& ident, TDateTime defaultValue) {
  TDateTime value;
  return TryStrToDateTime(ReadString(section, ident, String()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateTimeToStr(value));
}

Integer TCustomIniFile::ReadBinaryStream(const String& section, const String& ident, TStream& value) {
  String text = ReadString(section, ident, String());
  std::string bytes;
  // Two digits make a byte, high half first: "4A" is 4 * 16 + 10 = 74. An odd last digit is
  // ignored, and the first pair that is not hex ends the data. Through TIniFile the text is cut at
  // 2047 units, so at most 1023 bytes come back.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    int high = HexDigit(text[i]);
    int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) break;
    bytes += static_cast<char>(high * 16 + low);
  }
  value.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return static_cast<Integer>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const String& section, const String& ident, TStream& value) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  String text;
  unsigned char buffer[4096];
  // Starts at the stream's current position, without rewinding, and goes on until Read returns
  // nothing.
  for (Integer n; (n = value.Read(buffer, sizeof buffer)) > 0;) {
    for (Integer i = 0; i < n; ++i) {
      text += digits[buffer[i] >> 4];
      text += digits[buffer[i] & 15];
    }
  }
  WriteString(section, ident, text);
}

void TCustomIniFile::ReadSectionValues(const String& section, TStrings* strings) {
  TStringList keys;
  ReadSection(section, &keys);
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (Integer i = 0; i < keys.Count(); ++i)
      strings->Add(keys.Strings(i) + u"=" + ReadString(section, keys.Strings(i), String()));
  } catch (...) {
    // Each BeginUpdate needs its EndUpdate, even when a read or an Add throws.
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

bool TCustomIniFile::SectionExists(const String& section) {
  TStringList keys;
  ReadSection(section, &keys);
  // A section without keys therefore counts as absent.
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident) {
  TStringList keys;
  ReadSection(section, &keys);
  return keys.IndexOf(ident) >= 0;
}

namespace {

// Callers gather the items before this call, so a failed load leaves the target list as it was.
void FillStrings(TStrings* strings, const std::vector<String>& items) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (const auto& item : items) strings->Add(item);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

}  // namespace

// ---- TIniFile ----

TIniFile::TIniFile(const String& fileName) : TCustomIniFile(fileName), FPath(ExpandFileName(fileName)) {}

// Loading afresh each time picks up changes made by others. FPath was made absolute in the
// constructor, so a later change of working directory does not lead to another file.
TIniStore TIniFile::Load() {
  TIniStore store(CP_ACP);
  store.LoadFromFile(FPath);
  return store;
}

AnsiString TIniFile::ReadAnsiString(const String& section, const String& ident, const AnsiString& defaultValue) {
  auto value = Load().Value(section, ident);
  if (!value) return defaultValue;
  AnsiString result = DropOuterQuotes(*value);
  // The limit applies after the quotes are gone and counts bytes here; ReadString counts UTF-16
  // units after decoding.
  if (result.size() > MaxProfileValue) result.resize(MaxProfileValue);
  return result;
}

String TIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  auto value = Load().Value(section, ident);
  if (!value) return defaultValue;
  return LeftUnits(AnsiToString(DropOuterQuotes(*value)), MaxProfileValue);
}

void TIniFile::WriteAnsiString(const String& section, const String& ident, const AnsiString& value) {
  // The value is handed over as given: no quotes are added, although the read side takes an outer
  // pair off.
  TIniStore::Edit(FPath, CP_ACP, [&](TIniStore& store) {
    store.SetValue(section, ident, value);
    return true;
  });
}

void TIniFile::WriteString(const String& section, const String& ident, const String& value) {
  WriteAnsiString(section, ident, StringToAnsi(value));
}

void TIniFile::ReadSection(const String& section, TStrings* strings) { FillStrings(strings, Load().Keys(section)); }

std::vector<TIniStore::TKeyValue> TIniFile::ReadSectionAnsiValues(const String& section) {
  std::vector<TIniStore::TKeyValue> entries = Load().SectionValues(section);
  for (TIniStore::TKeyValue& entry : entries) {
    entry.Value = DropOuterQuotes(std::move(entry.Value));
    if (entry.Value.size() > MaxProfileValue) entry.Value.resize(MaxProfileValue);
  }
  return entries;
}

// Loads the file once; the inherited version would load it again for each key through ReadString.
void TIniFile::ReadSectionValues(const String& section, TStrings* strings) {
  std::vector<String> lines;
  for (const TIniStore::TKeyValue& entry : Load().SectionValues(section))
    lines.push_back(entry.Name + u"=" + LeftUnits(AnsiToString(DropOuterQuotes(entry.Value)), MaxProfileValue));
  FillStrings(strings, lines);
}

void TIniFile::ReadSections(TStrings* strings) { FillStrings(strings, Load().Sections()); }

void TIniFile::EraseSection(const String& section) {
  TIniStore::Edit(FPath, CP_ACP, [&](TIniStore& store) { return store.EraseSection(section); });
}

void TIniFile::DeleteKey(const String& section, const String& ident) {
  TIniStore::Edit(FPath, CP_ACP, [&](TIniStore& store) { return store.DeleteKey(section, ident); });
}

// ---- TMemIniFile ----

namespace {

bool IsUTF16(Cardinal codePage) { return codePage == CP_UTF16LE || codePage == CP_UTF16BE; }

std::string ReadFileBytes(const String& fileName) {
  // Others may read the file meanwhile but not write to it, so the size taken next stays true for
  // the read.
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  if (!bytes.empty()) file.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return bytes;
}

}  // namespace

TMemIniFile::TMemIniFile(const String& fileName, Cardinal codePage) : TCustomIniFile(fileName), FEncoding(codePage) {
  // Gives a missing file an empty store in the requested encoding, ready for writes.
  ResetStore(codePage);
  std::error_code error;
  // With an error code exists does not throw; a failed check is treated as no file.
  if (!std::filesystem::exists(std::filesystem::path(FileNameToBytes(fileName)), error)) return;
  std::string bytes = ReadFileBytes(fileName);
  // A byte-order mark names the encoding, whatever codePage says.
  struct TMark {
    std::string_view Bytes;
    Cardinal CodePage;
  };
  static constexpr TMark marks[] = {{"\xEF\xBB\xBF", CP_UTF8}, {"\xFF\xFE", CP_UTF16LE}, {"\xFE\xFF", CP_UTF16BE}};
  for (const TMark& mark : marks)
    if (std::string_view(bytes).starts_with(mark.Bytes)) {
      FEncoding = mark.CodePage;
      // Left in place, the mark would become part of the first line.
      bytes.erase(0, mark.Bytes.size());
      break;
    }
  // Repeated because a mark may have changed FEncoding since the first call.
  ResetStore(FEncoding);
  if (IsUTF16(FEncoding))
    FStore.SetText(UTF8Encode(CodePageToString(bytes, FEncoding)));
  else
    FStore.SetText(bytes);
}

void TMemIniFile::ResetStore(Cardinal codePage) {
  // The store works on bytes, so UTF-16 text is held as UTF-8 while FEncoding still names the
  // file's own encoding. FStorePage and the store's page must change together, since each later
  // conversion uses FStorePage. Existing content is dropped.
  FStorePage = IsUTF16(codePage) ? CP_UTF8 : codePage;
  FStore = TIniStore(FStorePage);
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  auto value = FStore.Value(section, ident);
  // Unlike TIniFile, this neither strips outer quotes nor limits the length.
  return value ? CodePageToString(*value, FStorePage) : defaultValue;
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
  FStore.SetValue(section, ident, StringToCodePage(value, FStorePage));
}

void TMemIniFile::ReadSection(const String& section, TStrings* strings) { FillStrings(strings, FStore.Keys(section)); }

void TMemIniFile::ReadSections(TStrings* strings) { FillStrings(strings, FStore.Sections()); }

void TMemIniFile::ReadSectionValues(const String& section, TStrings* strings) {
  std::vector<String> lines;
  for (const TIniStore::TKeyValue& entry : FStore.SectionValues(section))
    lines.push_back(entry.Name + u"=" + CodePageToString(entry.Value, FStorePage));
  FillStrings(strings, lines);
}

void TMemIniFile::EraseSection(const String& section) { FStore.EraseSection(section); }

void TMemIniFile::DeleteKey(const String& section, const String& ident) { FStore.DeleteKey(section, ident); }

void TMemIniFile::GetStrings(TStrings* strings) { strings->SetText(CodePageToString(FStore.Text(), FStorePage)); }

// Replaces the whole content; GetStrings is the reverse, through the same page.
void TMemIniFile::SetStrings(TStrings* strings) { FStore.SetText(StringToCodePage(strings->Text(), FStorePage)); }

void TMemIniFile::UpdateFile() {
  // Held in the encoding it is written in: the bytes go out as they are.
  if (ResolveCodePage(FEncoding) == ResolveCodePage(FStorePage)) {
    // A file opened as CP_UTF8 gets a mark even if it had none. The test is on the unresolved
    // number, so CP_ACP gets no mark even where it resolves to UTF-8.
    TIniStore::WriteFile(FileName(), (FEncoding == CP_UTF8 ? "\xEF\xBB\xBF" : "") + FStore.Text());
    return;
  }
  // Reached for UTF-16: the UTF-8 store is decoded to lines, then encoded into memory, because
  // WriteFile takes finished bytes.
  TStringList lines;
  GetStrings(&lines);
  TMemoryStream bytes;
  lines.SaveToStream(bytes, FEncoding);
  TIniStore::WriteFile(FileName(), std::string(static_cast<const char*>(bytes.Memory()),
                                               static_cast<std::size_t>(bytes.Size())));
}
