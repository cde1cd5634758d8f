#pragma once
// TIniStore: an ini-format document kept as the lines of bytes it was read from, so what the
// program does not touch (comments, blank lines, unusual lines, bytes in any encoding) is written
// back unchanged. Section and key names are text in one code page, compared without regard to
// case; values are bytes, trimmed of blanks. Ini files and the registry files are both kept in
// this form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Types.h"

class TIniStore {
public:
  // namePage: the code page in which section and key names are written.
  explicit TIniStore(Cardinal namePage) : FNamePage(namePage) {}

  // A missing file reads as empty; one that exists but cannot be read (a folder, no permission)
  // raises EIniFileException naming the file and the reason, and leaves the store unchanged.
  void LoadFromFile(const String& fileName);
  // Replaces the file as a whole: written beside it and renamed over it, so a failed write
  // leaves the old file intact. A refusal raises EIniFileException "Unable to write to <file>".
  void SaveToFile(const String& fileName) const { WriteFile(fileName, Text()); }
  // The same replacement for any content.
  static void WriteFile(const String& fileName, const std::string& bytes);
  void SetText(std::string_view bytes);
  // The lines joined with CR LF, each one ended.
  std::string Text() const;
  void Clear() { FSections.clear(); }

  // Sections that have a header, in file order; a name that appears twice is listed once and
  // its parts are read as one section.
  std::vector<String> Sections() const;
  bool HasSection(const String& section) const;
  // Key names in file order, each once; comment lines (";") are not keys, a line without "="
  // is a key with an empty value.
  std::vector<String> Keys(const String& section) const;
  // The first value given to the key, trimmed of blanks; nothing when the key is absent.
  std::optional<AnsiString> Value(const String& section, const String& key) const;
  // Replaces the value in place (the key keeps its spelling) or appends the key to the section,
  // creating the section at the end of the document. A line break anywhere, "=" in the key or
  // "]" in the section would change the document's structure: EIniFileException, nothing stored.
  void SetValue(const String& section, const String& key, const AnsiString& value);
  // Both return whether anything was removed.
  bool DeleteKey(const String& section, const String& key);
  bool EraseSection(const String& section);

private:
  struct TLine {
    std::string Raw;
    bool IsKey = false;
    std::string NameRaw;
    String Name;
  };
  struct TSection {
    bool HasHeader = false;
    std::string HeaderRaw;
    String Name;
    std::vector<TLine> Lines;
  };

  TLine ParseLine(std::string raw) const;
  bool SameName(const String& a, const String& b) const;
  AnsiString EncodeName(const String& name) const;

  Cardinal FNamePage;
  // The first part holds the lines before any section header.
  std::vector<TSection> FSections;
};
