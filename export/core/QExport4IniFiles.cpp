/*
 * Reads an ini file through a kept copy filled in steps: the raw store, the section names, then
 * each section's decoded entries when asked for. Lookups go by capitals first and fall back to the
 * store's own comparison. A write either goes through Edit, which drops the copy and changes the
 * file, or is made on the copy by the Hold methods and waits for UpdateFile. FVersion selects the
 * code page in both directions, so it must be set before names and values are decoded or encoded.
 */
#include "export/core/QExport4IniFiles.h"

#include "platform/system/CodePages.h"
#include "platform/system/Format.h"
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
  // Both ends must be the same mark: 'a' gives a, while a lone quote or a mixed pair stays as it
  // is.
  if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
    return Value.substr(1, Value.size() - 2);
  return Value;
}

// The UTF-8 text of bytes; nothing when they are not UTF-8.
std::optional<String> StrictUTF8(const AnsiString& Bytes) {
  // MultiByteToWideChar fails on a length of 0, which would pass for invalid text.
  if (Bytes.empty()) return String();
  const int length = static_cast<int>(Bytes.size());
  // This call only measures. MB_ERR_INVALID_CHARS makes a bad sequence fail here instead of being
  // replaced.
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

TQIniFile::TQIniFile(const String& FileName, Integer NumVersion, TQIniWrites Writes) : TQIniFile(FileName) {
  // Both fields come before the first write: Page depends on FVersion, and FWrites decides whether
  // that write is held.
  FVersion = NumVersion;
  FWrites = Writes;
  // A new file: whatever is at the name now is not read, and is replaced whole by UpdateFile.
  if (Writes == qwOnUpdate) FStore.emplace(Page());
  WriteVersionSection();
}

Cardinal TQIniFile::Page() const { return FVersion >= QExportIniVersion ? CP_UTF8 : CP_ACP; }

const TIniStore& TQIniFile::Store() {
  // Loaded into a local first, so a load that throws leaves FStore empty and the next call tries
  // again.
  if (!FStore) {
    TIniStore store(Page());
    store.LoadFromFile(FPath);
    FStore = std::move(store);
  }
  return *FStore;
}

void TQIniFile::ReadSectionNames() {
  if (FSectionOrder) return;
  FSectionOrder = Store().Sections();
  for (const String& section : *FSectionOrder) FSectionNames[AnsiUpperCase(section)] = section;
}

TQIniFile::TSectionEntries& TQIniFile::Entries(const String& Key, const String& Name) {
  // Key is the name in capitals, Name the file's own spelling. Adding sections does not move the
  // others in an unordered_map, so a reference handed out lasts until Forget, or until HoldErase
  // removes its section.
  const auto [place, added] = FSections.try_emplace(Key);
  if (added) {
    place->second.Entries = Store().SectionValues(Name);
    DecodeNames(place->second);
  }
  return place->second;
}

std::unordered_map<String, TQIniFile::TSectionEntries>& TQIniFile::Sections() {
  if (!FAllSections) {
    ReadSectionNames();
    for (const auto& [key, name] : FSectionNames) Entries(key, name);
    FAllSections = true;
  }
  return FSections;
}

void TQIniFile::DecodeNames(TSectionEntries& Entries) const {
  for (TIniStore::TKeyValue& entry : Entries.Entries) entry.Name = Decode(entry.NameRaw);
  Entries.Index();
}

void TQIniFile::TSectionEntries::Index() {
  Places.clear();
  // emplace keeps an existing entry, so of two names equal in capitals the first one is found.
  for (std::size_t i = 0; i < Entries.size(); ++i) Places.emplace(AnsiUpperCase(Entries[i].Name), i);
}

const TQIniFile::TSectionEntries* TQIniFile::Section(const String& Name) {
  const String key = AnsiUpperCase(Name);
  if (const auto found = FSections.find(key); found != FSections.end()) return &found->second;
  ReadSectionNames();
  if (const auto named = FSectionNames.find(key); named != FSectionNames.end()) return &Entries(key, named->second);
  // A name the capitals do not find may still match by the store's own comparison.
  TSectionEntries entries;
  entries.Entries = Store().SectionValues(Name);
  if (entries.Entries.empty()) return nullptr;
  DecodeNames(entries);
  return &FSections.emplace(key, std::move(entries)).first->second;
}

// A name the capitals do not find is looked for by the store's own comparison.
std::optional<AnsiString> TQIniFile::Value(const String& Section, const String& Ident) {
  if (const TSectionEntries* entries = this->Section(Section)) {
    const auto place = entries->Places.find(AnsiUpperCase(Ident));
    if (place != entries->Places.end()) return entries->Entries[place->second].Value;
  }
  return Store().Value(Section, Ident);
}

// These members are cleared together because they depend on each other: FAllSections promises that
// FSectionOrder is set and that FSections is full.
void TQIniFile::Forget() {
  FSections.clear();
  FAllSections = false;
  FSectionOrder.reset();
  FSectionNames.clear();
  FStore.reset();
}

void TQIniFile::Edit(const std::function<bool(TIniStore&)>& Change) {
  // Dropping the copy first means that a change that throws part way cannot leave stale values for
  // later reads.
  Forget();
  TIniStore::Edit(FPath, Page(), Change);
}

String TQIniFile::Decode(const AnsiString& Bytes) const {
  // Tried text by text, so one file may mix both encodings: the bytes C3 A9 give é, while E9 alone
  // is not UTF-8 and goes to the ANSI page.
  if (Page() == CP_UTF8)
    if (std::optional<String> text = StrictUTF8(Bytes)) return *text;
  return AnsiToString(Bytes);
}

void TQIniFile::ReadVersionSection() {
  FVersion = ReadInteger(kVersionSection, kVersionKey, 0);
  // The names are read again in the file's own code page.
  Forget();
}

void TQIniFile::WriteVersionSection() { WriteInteger(kVersionSection, kVersionKey, FVersion); }

String TQIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  const std::optional<AnsiString> value = Value(Section, Ident);
  // A key that is there but empty gives empty text, not Default.
  if (!value) return Default;
  String text = Decode(DropOuterQuotes(*value));
  // Counted after decoding, in UTF-16 units and not bytes: a text of 3000 units comes back as its
  // first 2047.
  if (text.size() > kMaxProfileValue) text.resize(kMaxProfileValue);
  return text;
}

void TQIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  const AnsiString bytes = StringToCodePage(Value, Page());
  if (FWrites == qwOnUpdate) return HoldValue(Section, Ident, bytes);
  Edit([&](TIniStore& store) {
    store.SetValue(Section, Ident, bytes);
    return true;
  });
}

void TQIniFile::ReadSectionValuesW(const String& Section, TStrings* Strings) {
  const TSectionEntries* entries = this->Section(Section);
  if (!entries) return;
  // Unlike ReadSectionValues, this neither clears Strings nor cuts long values.
  for (const TIniStore::TKeyValue& entry : entries->Entries)
    Strings->Add(entry.Name + u"=" + Decode(DropOuterQuotes(entry.Value)));
}

Char TQIniFile::ReadSettingChar(const String& Section, const String& Ident, Char Current) {
  // The empty default makes a missing key and an empty value look alike, and both keep Current.
  const String value = ReadString(Section, Ident, String());
  if (value.empty()) return Current;
  if (const std::optional<Char> c = SettingStrToChar(value)) return *c;
  FRefusedSettings.push_back(Format(u"[%s] %s=%s: the earlier \"%s\" is kept",
                                    {Section, Ident, value, CharToSettingStr(Current)}));
  return Current;
}

String TQIniFile::RefusedSettings() const {
  if (FRefusedSettings.empty()) return String();
  String message = Format(u"The options file %s gives separators that are not one character:", {FileName()});
  for (const String& refused : FRefusedSettings) message += u"\n" + refused;
  return message + u"\n" + SettingCharRule();
}

void TQIniFile::ReadSection(const String& Section, TStrings* Strings) {
  std::vector<String> names;
  if (const TSectionEntries* entries = this->Section(Section))
    for (const TIniStore::TKeyValue& entry : entries->Entries) names.push_back(entry.Name);
  // Runs for a missing section too, and so empties Strings. A read that throws above leaves the
  // list as it was.
  FillStrings(Strings, names);
}

void TQIniFile::ReadSections(TStrings* Strings) {
  ReadSectionNames();
  FillStrings(Strings, *FSectionOrder);
}

void TQIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  std::vector<String> lines;
  const TSectionEntries* entries = this->Section(Section);
  for (const TIniStore::TKeyValue& entry : entries ? entries->Entries : std::vector<TIniStore::TKeyValue>()) {
    String value = Decode(DropOuterQuotes(entry.Value));
    if (value.size() > kMaxProfileValue) value.resize(kMaxProfileValue);
    lines.push_back(entry.Name + u"=" + value);
  }
  FillStrings(Strings, lines);
}

bool TQIniFile::ValueExists(const String& Section, const String& Ident) { return Value(Section, Ident).has_value(); }

void TQIniFile::EraseSection(const String& Section) {
  if (FWrites == qwOnUpdate) return HoldErase(Section);
  Edit([&](TIniStore& store) { return store.EraseSection(Section); });
}

void TQIniFile::DeleteKey(const String& Section, const String& Ident) {
  if (FWrites == qwOnUpdate) return HoldDelete(Section, Ident);
  Edit([&](TIniStore& store) { return store.DeleteKey(Section, Ident); });
}

void TQIniFile::HoldValue(const String& Section, const String& Ident, const AnsiString& Bytes) {
  // The store's own refusal of a name or value that would change the file's lines.
  TIniStore(Page()).SetValue(Section, Ident, Bytes);
  const String key = AnsiUpperCase(Section);
  // Sections reads every section first, which also sets FSectionOrder; the lines below rely on
  // that when they dereference it.
  const auto [section, added] = Sections().try_emplace(key);
  if (added) {
    FSectionOrder->push_back(Section);
    FSectionNames.emplace(key, Section);
  }
  TSectionEntries& entries = section->second;
  // The place offered is the index push_back will fill: with two entries held, a new key gets 2. A
  // known key keeps its place and spelling.
  const auto [place, isNew] = entries.Places.try_emplace(AnsiUpperCase(Ident), entries.Entries.size());
  if (isNew)
    entries.Entries.push_back({Ident, StringToCodePage(Ident, Page()), Bytes});
  else
    entries.Entries[place->second].Value = Bytes;
  FChanged = true;
}

void TQIniFile::HoldErase(const String& Section) {
  const String key = AnsiUpperCase(Section);
  if (Sections().erase(key) == 0) return;
  std::erase_if(*FSectionOrder, [&](const String& name) { return AnsiUpperCase(name) == key; });
  FSectionNames.erase(key);
  FChanged = true;
}

void TQIniFile::HoldDelete(const String& Section, const String& Ident) {
  const auto section = Sections().find(AnsiUpperCase(Section));
  if (section == Sections().end()) return;
  TSectionEntries& entries = section->second;
  const auto place = entries.Places.find(AnsiUpperCase(Ident));
  if (place == entries.Places.end()) return;
  entries.Entries.erase(entries.Entries.begin() + static_cast<std::ptrdiff_t>(place->second));
  // Later entries have moved down by one: without b, the c of a, b, c goes from 2 to 1. A section
  // left without keys keeps its header line in the file.
  entries.Index();
  FChanged = true;
}

// The lines as the ini store writes them, so a file reads and compares the same however it was made.
void TQIniFile::UpdateFile() {
  if (FWrites != qwOnUpdate || !FChanged) return;
  std::string text;
  // Called before the loop because it sets FSectionOrder, which gives the file order that the
  // unordered map lacks.
  auto& sections = Sections();
  for (const String& name : *FSectionOrder) {
    text += "[" + StringToCodePage(name, Page()) + "]\r\n";
    for (const TIniStore::TKeyValue& entry : sections[AnsiUpperCase(name)].Entries)
      text += entry.NameRaw + "=" + entry.Value + "\r\n";
  }
  TIniStore::WriteFile(FPath, text);
  // Cleared only after the write, so a write that throws can be repeated by another UpdateFile.
  FChanged = false;
}

void EraseAllIniSections(TQIniFile* IniFile) {
  TStringList sections;
  // The names are copied out first, because erasing changes the order list they come from.
  // IniVersion is erased with the rest; FVersion still holds the number.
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
  // A comma stays a comma, a space (32) becomes #32 and é (233) becomes #233. SettingStrToChar
  // reads back all but NUL, whose #0 it refuses.
  if (C >= 33 && C <= 127) return String(1, C);
  String text = u"#";
  text += IntToStr(static_cast<Integer>(C));
  return text;
}

std::optional<Char> SettingStrToChar(const String& S) {
  // Comes first so that a lone # means itself, not an unfinished code.
  if (S.size() == 1 && S[0] != 0) return S[0];
  Integer code = 0;
  // Only digits may follow the first character, so #-5 never reaches TryStrToInt. #44 gives a
  // comma; #65536 is out of range and gives nothing.
  const bool digits = S.size() > 1 && S.find_first_not_of(u"0123456789", 1) == String::npos;
  if (S.size() > 1 && S[0] == u'#' && digits && TryStrToInt(S.substr(1), code) && code >= 1 && code <= 0xFFFF)
    return static_cast<Char>(code);
  return std::nullopt;
}

String SettingCharRule() { return u"Give one character, or # and its code (#9 for a tab)."; }

}  // namespace QExport4
