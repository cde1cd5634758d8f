#pragma once
// TQIniFile: the exporters' options file. An ini file with a format version (section IniVersion,
// key Number); from version 400 on, wide-string values are stored as their UTF-8 bytes, one
// character of the file per byte, so any text survives whatever the ANSI code page.

#include <type_traits>

#include "platform/system/IniFiles.h"

namespace QExport4 {

// The version this program writes.
constexpr Integer QExportIniVersion = 400;

class TQIniFile : public TIniFile {
public:
  // Version 0 until ReadVersionSection.
  explicit TQIniFile(const String& FileName) : TIniFile(FileName) {}
  // CreateWritingVersion: the file with its version set and written.
  TQIniFile(const String& FileName, Integer NumVersion);

  Integer Version() const { return FVersion; }
  // The integer of IniVersion/Number; 0 when missing or no number.
  void ReadVersionSection();
  void WriteVersionSection();
  void WriteStringW(const String& Section, const String& Ident, const String& Value);
  // The default when the key is missing; "" for a value that is no UTF-8 (from version 400).
  String ReadStringW(const String& Section, const String& Ident, const String& Default);
  // Appends every "Name=Value" line of the section, decoded as a whole.
  void ReadSectionValuesW(const String& Section, TStrings* Strings);
  // The value's first character; Default when the key is missing or empty.
  Char TryReadChar(const String& Section, const String& Ident, Char Default);

private:
  String DecodeStored(const AnsiString& Bytes) const;

  Integer FVersion = 0;
};

// An enumeration stored as its ordinal. A value outside the enumeration (a damaged or
// hand-edited file) keeps Default: the rest of the file still loads, and no value the type
// cannot hold is made.
template <class E>
E ReadEnumeration(TCustomIniFile* IniFile, const String& Section, const String& Ident, std::type_identity_t<E> Default,
                  E Last) {
  const Integer value = IniFile->ReadInteger(Section, Ident, static_cast<Integer>(Default));
  return value >= 0 && value <= static_cast<Integer>(Last) ? static_cast<E>(value) : Default;
}

void EraseAllIniSections(TQIniFile* IniFile);
// The section holds at least one key.
bool IniSectionExists(TQIniFile* IniFile, const String& Section);
// The section lists the key (without regard to case).
bool IniValueExists(TQIniFile* IniFile, const String& Section, const String& Ident);
// The character itself for codes 33 to 127, else "#" and the decimal code (a tab is "#9").
String CharToSettingStr(Char C);
// "" gives #0, one character itself, "#" and a number that code (#0 when it is no number),
// anything else #0.
Char SettingStrToChar(const String& S);

}  // namespace QExport4
