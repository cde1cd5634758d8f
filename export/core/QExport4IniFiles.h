#pragma once
// TQIniFile: the exporters' options file. An ini file with a format version (section IniVersion,
// key Number), under the profile rules of TIniFile. From version 400 on the whole file is UTF-8
// (section and key names and every value), so any text survives whatever the locale; an older
// file, or one without a version, is in the ANSI code page. A value of a version-400 file that is
// no UTF-8 (an earlier release wrote some values or key names in the ANSI code page) is read in
// that page. The file is read once, when first asked, and kept for the reads that follow (a style
// file of many sections loads in one pass); every write reaches the file at once, as with
// TIniFile, except in a file made with qwOnUpdate.

#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/system/IniFiles.h"

namespace QExport4 {

// The version this program writes.
constexpr Integer QExportIniVersion = 400;

// When writes reach the file: each at once, or all together at UpdateFile. A file of thousands of
// keys (a style file, an options file) is built in memory and written once: writing it key by key
// would read and rewrite the whole file for every key.
enum TQIniWrites { qwAtOnce, qwOnUpdate };

class TQIniFile : public TCustomIniFile {
public:
  // Version 0 until ReadVersionSection.
  explicit TQIniFile(const String& FileName);
  // CreateWritingVersion: the file with its version set and written. With qwOnUpdate the file is
  // a new one, empty but for its version, whose writes reach it at UpdateFile.
  TQIniFile(const String& FileName, Integer NumVersion, TQIniWrites Writes = qwAtOnce);

  Integer Version() const { return FVersion; }
  // The integer of IniVersion/Number; 0 when missing or no number.
  void ReadVersionSection();
  void WriteVersionSection();

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  // The same as ReadString and WriteString: every text of the file is in its one encoding.
  String ReadStringW(const String& Section, const String& Ident, const String& Default) {
    return ReadString(Section, Ident, Default);
  }
  void WriteStringW(const String& Section, const String& Ident, const String& Value) {
    WriteString(Section, Ident, Value);
  }
  // Appends every "Name=Value" line of the section.
  void ReadSectionValuesW(const String& Section, TStrings* Strings);
  // A separator or quote character, written as SettingStrToChar reads it. A missing or empty
  // value gives Current; so does any other text that names no one character, and that refusal
  // is kept for RefusedSettings: one wrong value would otherwise put a wrong character (or a NUL)
  // into every line of the exported file.
  Char ReadSettingChar(const String& Section, const String& Ident, Char Current);
  // What ReadSettingChar refused, as a message that names the file, each value and the
  // character kept, and says what to write; empty when nothing was refused.
  String RefusedSettings() const;

  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Writes what qwOnUpdate held back, replacing the file whole; otherwise every write has already
  // reached the file.
  void UpdateFile() override;

private:
  // A section's keys in file order, each once with its first value, and where each name is.
  struct TSectionEntries {
    std::vector<TIniStore::TKeyValue> Entries;
    std::unordered_map<String, std::size_t> Places;  // by the name in capitals
    void Index();
  };

  // The code page of the file's names and values.
  Cardinal Page() const;
  const TIniStore& Store();
  // Every section of the copy kept, read from the file when first asked.
  std::unordered_map<String, TSectionEntries>& Sections();
  // The file's section names in file order, and by their capitals the name each one stands for.
  void ReadSectionNames();
  // The entries of the file's section of that name, read when first asked: reading the version
  // alone does not decode every key of the file.
  TSectionEntries& Entries(const String& Key, const String& Name);
  // The section's entries found in one step; nothing for a section the file lacks.
  const TSectionEntries* Section(const String& Name);
  // A key's name as the file's text: in a version-400 file, a name that is no UTF-8 is in the
  // ANSI page, as values are.
  void DecodeNames(TSectionEntries& Entries) const;
  std::optional<AnsiString> Value(const String& Section, const String& Ident);
  String Decode(const AnsiString& Bytes) const;
  // Applies Change to the file and drops the copy kept.
  void Edit(const std::function<bool(TIniStore&)>& Change);
  void Forget();
  // qwOnUpdate's edits, made on the copy kept.
  void HoldValue(const String& Section, const String& Ident, const AnsiString& Bytes);
  void HoldErase(const String& Section);
  void HoldDelete(const String& Section, const String& Ident);

  String FPath;
  // "[Section] Ident=text: the earlier c is kept", for each value ReadSettingChar refused.
  std::vector<String> FRefusedSettings;
  Integer FVersion = 0;
  TQIniWrites FWrites = qwAtOnce;
  bool FChanged = false;
  std::optional<TIniStore> FStore;
  // The sections of the copy kept read so far, by name in capitals: a lookup does not walk the
  // file. FAllSections once every section of the file is among them.
  std::unordered_map<String, TSectionEntries> FSections;
  bool FAllSections = false;
  // The file's section names in file order, and by their capitals the last name with those.
  std::optional<std::vector<String>> FSectionOrder;
  std::unordered_map<String, String> FSectionNames;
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
// The character a setting's text names: one character itself, or "#" and its decimal code from 1
// to 65535. Nothing for any other text (empty, longer, "#0", "#x").
std::optional<Char> SettingStrToChar(const String& S);
// What a separator's text may be, said to the user who gave another.
String SettingCharRule();

}  // namespace QExport4
