#pragma once
// TIniStore: an ini-format document kept as the lines of bytes it was read from, so what the
// program does not touch (comments, blank lines, unusual lines, bytes in any encoding) is written
// back unchanged. Section and key names are text in one code page, compared without regard to
// case; values are bytes, trimmed of blanks. Ini files and the registry files are both kept in
// this form.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Reads the file, lets change edit it and writes it back when change returns true. Edits run
  // one at a time in this process, so edits from several threads are not lost.
  static void Edit(const String& fileName, Cardinal namePage, const std::function<bool(TIniStore& store)>& change);
  void SetText(std::string_view bytes);
  // The lines joined with CR LF, each one ended.
  std::string Text() const;
  void Clear() {
    FSections.clear();
    FPartsByName.clear();
  }

  // Sections that have a header, in file order; a name that appears twice is listed once and
  // its parts are read as one section.
  std::vector<String> Sections() const;
  bool HasSection(const String& section) const;
  // Key names in file order, each once; comment lines (";") are not keys, a line without "="
  // is a key with an empty value.
  std::vector<String> Keys(const String& section) const;
  // A key of a section with its first value, as Keys and Value give them; NameRaw is the name's
  // bytes in the file.
  struct TKeyValue {
    String Name;
    std::string NameRaw;
    AnsiString Value;
  };
  // Every key of the section once, in file order, with its value: one pass over the section.
  std::vector<TKeyValue> SectionValues(const String& section) const;
  // The first value given to the key, trimmed of blanks; nothing when the key is absent.
  std::optional<AnsiString> Value(const String& section, const String& key) const;
  // Replaces the value in place (the key keeps its spelling) or appends the key to the section,
  // creating the section at the end of the document. A line break anywhere, "=" in the key or a
  // key starting with ";" or "[" would change the document's lines: EIniFileException, nothing
  // stored.
  void SetValue(const String& section, const String& key, const AnsiString& value);
  // Both return whether anything was removed.
  bool DeleteKey(const String& section, const String& key);
  bool EraseSection(const String& section);
  // An empty section at the end of the document, unless the section is there already.
  void AddSection(const String& section);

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
  // The value of a key line, trimmed of blanks.
  static AnsiString LineValue(const TLine& line);
  bool SameName(const String& a, const String& b) const;
  AnsiString EncodeName(const String& name) const;
  // The places in FSections of the parts that carry the section's name, in file order.
  const std::vector<std::size_t>& PartsOf(const String& section) const;
  void IndexSections();

  Cardinal FNamePage;
  // The first part holds the lines before any section header.
  std::vector<TSection> FSections;
  // Each section name's parts, by the name's AnsiTextKey: a lookup is one step rather than a walk
  // through the sections, so reading every key of a file of many sections stays linear.
  std::unordered_map<std::u32string, std::vector<std::size_t>> FPartsByName;
};

// ---- The registry kept in ini-format files ----
//
// The current user's keys live in $XDG_CONFIG_HOME/forcegauge/registry.ini (~/.config when the
// variable is unset), every other root in the machine file named by FG_MACHINE_REGISTRY
// (/etc/forcegauge/registry.ini by default). A key is a section named by its full path
// ("HKEY_CURRENT_USER\Software\X"); a key exists when its section or any key below it does.
// A value is a line "name=type:data": "sz:" and "expand_sz:" text, "dword:" eight hexadecimal
// digits, "hex:" the bytes of a binary value and "hex(N):" those of any other type N; a blank at
// either end, "%", "=", a line break or another control character in a name or text is written
// as "%" and two hexadecimal digits (and "]" in a key name), so any name and text survive.
//
// HKEY_LOCAL_MACHINE\HARDWARE is made up on every read and cannot be written:
// HARDWARE\DEVICEMAP\SERIALCOMM holds "\Device\<name>" = <device path> for each tty device
// with hardware behind it (/sys/class/tty/<name>/device; a legacy UART that the kernel found
// no chip for is left out) and for each path listed in FG_SERIAL_PORTS (colon-separated).

using HKEY = NativeUInt;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
constexpr HKEY HKEY_DYN_DATA = 0x80000006;

// Win32 value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// A value as Win32 holds it: text types as UTF-16LE with the terminating null, DWORD as four
// little-endian bytes.
struct TRegValue {
  DWORD Type = REG_NONE;
  std::string Data;

  static TRegValue FromString(DWORD type, const String& text);
  static TRegValue FromDword(DWORD value);
  // The text up to its first null (text types).
  String AsString() const;
};

class TRegistryStore {
public:
  // The store file of a root; throws ERegistryException for a handle that is not a root.
  static String FileOf(HKEY root);
  // Paths are relative to the root, components separated by "\" (no leading one).
  static bool KeyExists(HKEY root, const String& path);
  // True when the key may not be changed (the made-up hardware tree).
  static bool IsReadOnly(HKEY root, const String& path);
  // Writing operations raise ERegistryException when the store file cannot be read or written;
  // the message names the file and the reason.
  static void CreateKey(HKEY root, const String& path);
  // The key and everything below it; false when there was nothing.
  static bool DeleteKey(HKEY root, const String& path);
  // Direct subkeys and value names, in store order.
  static std::vector<String> SubKeys(HKEY root, const String& path);
  static std::vector<String> ValueNames(HKEY root, const String& path);
  static std::optional<TRegValue> Value(HKEY root, const String& path, const String& name);
  static void SetValue(HKEY root, const String& path, const String& name, const TRegValue& value);
  static bool DeleteValue(HKEY root, const String& path, const String& name);
};
