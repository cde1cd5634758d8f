#include "export/core/QExport4IniFiles.h"

#include "platform/system/CodePages.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
constexpr char16_t kVersionSection[] = u"IniVersion";
constexpr char16_t kVersionKey[] = u"Number";

// The longest value the profile routines hand back (their 2048-unit buffer, less the terminator).
constexpr std::size_t kMaxProfileValue = 2047;

// One pair of matching outer quotes, single or double, is not part of the value.
AnsiString DropOuterQuotes(AnsiString Value) {
  if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
    return Value.substr(1, Value.size() - 2);
  return Value;
}

// The UTF-8 text of bytes; nothing when they are not UTF-8.
std::optional<String> StrictUTF8(const AnsiString& Bytes) {
  if (Bytes.empty()) return String();
  const int length = static_cast<int>(Bytes.size());
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Bytes.data(), length, nullptr, 0);
  if (units <= 0) return std::nullopt;
  String text(static_cast<std::size_t>(units), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Bytes.data(), length, text.data(), units);
  return text;
}

void FillStrings(TStrings* Strings, const std::vector<String>& Items) {
  Strings->BeginUpdate();
  try {
    Strings->Clear();
    for (const String& item : Items) Strings->Add(item);
  } catch (...) {
    Strings->EndUpdate();
    throw;
  }
  Strings->EndUpdate();
}
}  // namespace

TQIniFile::TQIniFile(const String& FileName) : TCustomIniFile(FileName), FPath(ExpandFileName(FileName)) {}

TQIniFile::TQIniFile(const String& FileName, Integer NumVersion) : TQIniFile(FileName) {
  FVersion = NumVersion;
  WriteVersionSection();
}

Cardinal TQIniFile::Page() const { return FVersion >= QExportIniVersion ? CP_UTF8 : CP_ACP; }

const TIniStore& TQIniFile::Store() {
  if (!FStore) {
    TIniStore store(Page());
    store.LoadFromFile(FPath);
    FStore = std::move(store);
  }
  return *FStore;
}

void TQIniFile::Edit(const std::function<bool(TIniStore&)>& Change) {
  FStore.reset();
  TIniStore::Edit(FPath, Page(), Change);
}

String TQIniFile::Decode(const AnsiString& Bytes) const {
  if (Page() == CP_UTF8)
    if (std::optional<String> text = StrictUTF8(Bytes)) return *text;
  return AnsiToString(Bytes);
}

void TQIniFile::ReadVersionSection() {
  FVersion = ReadInteger(kVersionSection, kVersionKey, 0);
  // The names are read again in the file's own code page.
  FStore.reset();
}

void TQIniFile::WriteVersionSection() { WriteInteger(kVersionSection, kVersionKey, FVersion); }

String TQIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  const std::optional<AnsiString> value = Store().Value(Section, Ident);
  if (!value) return Default;
  String text = Decode(DropOuterQuotes(*value));
  if (text.size() > kMaxProfileValue) text.resize(kMaxProfileValue);
  return text;
}

void TQIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  const AnsiString bytes = StringToCodePage(Value, Page());
  Edit([&](TIniStore& store) {
    store.SetValue(Section, Ident, bytes);
    return true;
  });
}

void TQIniFile::ReadSectionValuesW(const String& Section, TStrings* Strings) {
  for (const TIniStore::TKeyValue& entry : Store().SectionValues(Section))
    Strings->Add(entry.Name + u"=" + Decode(DropOuterQuotes(entry.Value)));
}

Char TQIniFile::TryReadChar(const String& Section, const String& Ident, Char Default) {
  const String value = ReadString(Section, Ident, String());
  return value.empty() ? Default : value[0];
}

void TQIniFile::ReadSection(const String& Section, TStrings* Strings) { FillStrings(Strings, Store().Keys(Section)); }

void TQIniFile::ReadSections(TStrings* Strings) { FillStrings(Strings, Store().Sections()); }

void TQIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  std::vector<String> lines;
  for (const TIniStore::TKeyValue& entry : Store().SectionValues(Section)) {
    String value = Decode(DropOuterQuotes(entry.Value));
    if (value.size() > kMaxProfileValue) value.resize(kMaxProfileValue);
    lines.push_back(entry.Name + u"=" + value);
  }
  FillStrings(Strings, lines);
}

bool TQIniFile::ValueExists(const String& Section, const String& Ident) {
  return Store().Value(Section, Ident).has_value();
}

void TQIniFile::EraseSection(const String& Section) {
  Edit([&](TIniStore& store) { return store.EraseSection(Section); });
}

void TQIniFile::DeleteKey(const String& Section, const String& Ident) {
  Edit([&](TIniStore& store) { return store.DeleteKey(Section, Ident); });
}

void EraseAllIniSections(TQIniFile* IniFile) {
  TStringList sections;
  IniFile->ReadSections(&sections);
  for (Integer i = 0; i < sections.Count(); ++i) IniFile->EraseSection(sections.Strings(i));
}

bool IniSectionExists(TQIniFile* IniFile, const String& Section) { return IniFile->SectionExists(Section); }

bool IniValueExists(TQIniFile* IniFile, const String& Section, const String& Ident) {
  TStringList keys;
  IniFile->ReadSection(Section, &keys);
  for (Integer i = 0; i < keys.Count(); ++i)
    if (SameText(keys.Strings(i), Ident)) return true;
  return false;
}

String CharToSettingStr(Char C) {
  if (C >= 33 && C <= 127) return String(1, C);
  String text = u"#";
  text += IntToStr(static_cast<Integer>(C));
  return text;
}

Char SettingStrToChar(const String& S) {
  if (S.size() == 1) return S[0];
  Integer code = 0;
  if (S.size() > 1 && S[0] == u'#' && TryStrToInt(S.substr(1), code) && code >= 0 && code <= 0xFFFF)
    return static_cast<Char>(code);
  return 0;
}

}  // namespace QExport4
