#include "export/core/QExport4IniFiles.h"

#include "platform/system/CodePages.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
constexpr char16_t kVersionSection[] = u"IniVersion";
constexpr char16_t kVersionKey[] = u"Number";

// The UTF-8 text of bytes; "" when they are not UTF-8.
String StrictUTF8(const AnsiString& bytes) {
  if (bytes.empty()) return String();
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (units <= 0) return String();
  String text(static_cast<std::size_t>(units), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), units);
  return text;
}
}  // namespace

TQIniFile::TQIniFile(const String& FileName, Integer NumVersion) : TIniFile(FileName), FVersion(NumVersion) {
  WriteVersionSection();
}

void TQIniFile::ReadVersionSection() { FVersion = ReadInteger(kVersionSection, kVersionKey, 0); }

void TQIniFile::WriteVersionSection() { WriteInteger(kVersionSection, kVersionKey, FVersion); }

void TQIniFile::WriteStringW(const String& Section, const String& Ident, const String& Value) {
  if (FVersion < QExportIniVersion)
    WriteString(Section, Ident, Value);
  else
    WriteAnsiString(Section, Ident, UTF8Encode(Value));
}

String TQIniFile::DecodeStored(const AnsiString& Bytes) const {
  return FVersion < QExportIniVersion ? AnsiToString(Bytes) : StrictUTF8(Bytes);
}

String TQIniFile::ReadStringW(const String& Section, const String& Ident, const String& Default) {
  if (!ValueExists(Section, Ident)) return Default;
  return DecodeStored(ReadAnsiString(Section, Ident, AnsiString()));
}

void TQIniFile::ReadSectionValuesW(const String& Section, TStrings* Strings) {
  for (const TIniStore::TKeyValue& entry : ReadSectionAnsiValues(Section))
    Strings->Add(DecodeStored(entry.NameRaw + "=" + entry.Value));
}

Char TQIniFile::TryReadChar(const String& Section, const String& Ident, Char Default) {
  const String value = ReadString(Section, Ident, String());
  return value.empty() ? Default : value[0];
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
