/*
 * Stores ini documents as raw lines grouped into sections, and builds a file-backed emulation of
 * the Win32 registry on top of them. Ini text enters through SetText, which also indexes section
 * names; lookups go through that index, and Text joins the lines again for a whole-file
 * replacement. The registry layer turns a root and path into an escaped section name and a typed
 * value into a tagged string. It holds no document between calls: a read loads the root's file
 * afresh, and a change goes through TIniStore::Edit. Paths below HARDWARE on the machine root are
 * answered from the system's serial ports before any file is considered.
 */
#include "platform/system/RegistryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/system/CodePages.h"
#include "platform/system/Environment.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FileWriteRefusal.h"
#include "platform/system/OsError.h"
#include "platform/system/StringUtils.h"
#include "platform/system/TextKey.h"

namespace {

// Line breaks are left out because callers trim single lines. A null byte counts as blank, so
// padding at the end of a line disappears from names and values.
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0'; }

// The result is a view into the argument's bytes, so it must be copied before the underlying
// string is moved or destroyed.
std::string_view TrimBytes(std::string_view s) {
  while (!s.empty() && IsBlankByte(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
  return s;
}

// A section name ends at the line's last "]", so only line breaks would change the document.
bool SafeSection(std::u16string_view name) { return name.find_first_of(u"\r\n") == std::u16string_view::npos; }

// A key line ends its name at the first "=" and would read as a comment or a section header
// when it started with ";" or "[".
bool SafeKey(std::u16string_view name) {
  // Leading blanks are skipped because ParseLine and SetText trim them before looking at the first
  // character: a key " ;x" would come back as a comment. An empty name passes, and its line starts
  // with "=".
  std::size_t first = name.find_first_not_of(u" \t");
  bool badStart = first != std::u16string_view::npos && (name[first] == u';' || name[first] == u'[');
  return !badStart && name.find_first_of(u"\r\n=") == std::u16string_view::npos;
}

String ErrnoText(int err) { return SysErrorMessage(Win32ErrorFromErrno(err)); }

// Throws on every call, which is why LoadFromFile can go on after the failed open without a
// return: a negative descriptor never reaches fstat.
[[noreturn]] void ReadFailed(const String& fileName, int err) {
  throw EIniFileException(u"Unable to read %s: %s", {fileName, ErrnoText(err)});
}

// A write may accept only part of the bytes, so the loop resumes at the count done so far and
// repeats a call interrupted by a signal. A result of 0 counts as failure, otherwise the loop
// could spin without progress.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void TIniStore::LoadFromFile(const String& fileName) {
  std::string path = FileNameToBytes(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that a component of the path is not a folder, so the file cannot exist either
    // and the store becomes empty just as for ENOENT.
    if (errno == ENOENT || errno == ENOTDIR) {
      Clear();
      return;
    }
    ReadFailed(fileName, errno);
  }
  std::string bytes;
  struct stat info {};
  int err = 0;
  // Opening a folder read-only succeeds, so the folder is recognised here and reported as EISDIR.
  if (::fstat(fd, &info) != 0)
    err = errno;
  else if (S_ISDIR(info.st_mode))
    err = EISDIR;
  char buffer[65536];
  while (err == 0) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // The error was kept in err because close may overwrite errno. SetText runs only after the last
  // read succeeded, so a failure halfway leaves the previous sections and index in place.
  if (err != 0) ReadFailed(fileName, err);
  SetText(bytes);
}

void TIniStore::WriteFile(const String& fileName, const std::string& bytes) {
  try {
    // The callback only fills the replacement file. Its exception passes through ReplaceFile to
    // the catch below, where it is reworded and becomes an EIniFileException like any other
    // failure of the replacement.
    ReplaceFile(fileName, [&](TFileReplacement& file) {
      if (!WriteAll(file.Handle(), bytes))
        throw EWriteError(u"Cannot write %s: %s; %s", {NameInMessage(fileName), WriteRefusalText(errno, false), file.FailureOutcome()});
    });
  } catch (const Exception& e) {
    // An ini file's refusal reads "Unable to write to <file>", as its callers and their users know it;
    // the replacement's cause and advice follow.
    const String shown = NameInMessage(fileName), replacements = u"Cannot write " + shown;
    const String message = e.Message();
    // Only a message that starts with this exact file's prefix is cut: "Cannot write a.ini:
    // reason" becomes "Unable to write to a.ini: reason". Any other message is appended whole
    // after a colon.
    if (message.rfind(replacements, 0) == 0)
      throw EIniFileException(u"Unable to write to " + shown + message.substr(replacements.size()));
    throw EIniFileException(u"Unable to write to " + shown + u": " + message);
  }
}

// Load, change and save happen under one lock, so a second edit sees the first one's result. The
// mutex is shared by all files and is not recursive: change must not call Edit again, or the
// thread would block on itself. If change throws, nothing is saved.
void TIniStore::Edit(const String& fileName, Cardinal namePage, const std::function<bool(TIniStore& store)>& change) {
  static std::mutex editing;
  std::lock_guard lock(editing);
  TIniStore store(namePage);
  store.LoadFromFile(fileName);
  if (change(store)) store.SaveToFile(fileName);
}

// Blank lines and ";" lines keep only their raw bytes. For " Port = 3 " NameRaw is "Port"; without
// an "=" find gives npos and the whole trimmed line is the name. The value is not stored
// separately, LineValue takes it from Raw on demand.
TIniStore::TLine TIniStore::ParseLine(std::string raw) const {
  TLine line;
  std::string_view text = TrimBytes(raw);
  if (!text.empty() && text.front() != ';') {
    line.IsKey = true;
    line.NameRaw = std::string(TrimBytes(text.substr(0, text.find('='))));
    line.Name = CodePageToString(line.NameRaw, FNamePage);
  }
  // Moved last, since text is a view into raw and NameRaw had to be copied out of it first.
  line.Raw = std::move(raw);
  return line;
}

void TIniStore::SetText(std::string_view bytes) {
  // Starts with one part without a header, so a line before the first "[" has a place to go and
  // sections.back() is valid from the first line on.
  std::vector<TSection> sections(1);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string raw(bytes.substr(pos, end - pos));
    pos = end;
    // CR LF is consumed as one break, and a lone CR or a lone LF also ends a line. Testing for CR
    // first is what keeps CR LF from producing an extra empty line.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;

    std::string_view text = TrimBytes(raw);
    if (!text.empty() && text.front() == '[') {
      TSection section;
      section.HasHeader = true;
      std::string_view name = text.substr(1);
      // Cutting at the last "]" allows one inside the name: "[a]b] x" gives "a]b". When there is
      // no "]" at all, rfind returns npos and the rest of the line is the name.
      name = TrimBytes(name.substr(0, name.rfind(']')));
      section.Name = CodePageToString(name, FNamePage);
      // The name must be decoded before this move, because it is a view into raw.
      section.HeaderRaw = std::move(raw);
      sections.push_back(std::move(section));
    } else {
      sections.back().Lines.push_back(ParseLine(std::move(raw)));
    }
  }
  // The new document replaces the old one only once it is fully parsed. The index holds positions
  // in FSections, so it has to be rebuilt straight after.
  FSections = std::move(sections);
  IndexSections();
}

// Parts without a header are not entered, so the lines before the first header are written back
// but cannot be reached by a section name, not even an empty one.
void TIniStore::IndexSections() {
  FPartsByName.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i)
    if (FSections[i].HasHeader) FPartsByName[AnsiTextKey(FSections[i].Name)].push_back(i);
}

// The empty static vector lets an unknown name return a reference too. The reference points into
// the index, so it must not be used after SetText, Clear, EraseSection or AddSection has changed
// that index.
const std::vector<std::size_t>& TIniStore::PartsOf(const String& section) const {
  static const std::vector<std::size_t> none;
  const auto found = FPartsByName.find(AnsiTextKey(section));
  return found == FPartsByName.end() ? none : found->second;
}

std::string TIniStore::Text() const {
  std::string result;
  for (const auto& section : FSections) {
    if (section.HasHeader) result += section.HeaderRaw + "\r\n";
    for (const auto& line : section.Lines) result += line.Raw + "\r\n";
  }
  return result;
}

bool TIniStore::SameName(const String& a, const String& b) const { return AnsiSameText(a, b); }

AnsiString TIniStore::EncodeName(const String& name) const { return StringToCodePage(name, FNamePage); }

namespace {

// Names met so far, compared as the store compares them: a lookup is one step, so listing n
// names stays linear.
class TNamesSeen {
public:
  // Whether Name is new; it is remembered.
  bool Add(const String& Name) { return FNames.insert(AnsiTextKey(Name)).second; }

private:
  std::unordered_set<std::u32string> FNames;
};

}  // namespace

// The first spelling met is the one listed when later headers differ only in case.
std::vector<String> TIniStore::Sections() const {
  std::vector<String> result;
  TNamesSeen seen;
  for (const auto& section : FSections)
    if (section.HasHeader && seen.Add(section.Name)) result.push_back(section.Name);
  return result;
}

bool TIniStore::HasSection(const String& section) const { return !PartsOf(section).empty(); }

std::vector<String> TIniStore::Keys(const String& section) const {
  std::vector<String> result;
  for (TKeyValue& entry : SectionValues(section)) result.push_back(std::move(entry.Name));
  return result;
}

// The set of seen names spans all parts of the section, so a key repeated in a later "[x]" block
// is dropped in favour of the first one, the same choice Value makes.
std::vector<TIniStore::TKeyValue> TIniStore::SectionValues(const String& section) const {
  std::vector<TKeyValue> result;
  TNamesSeen seen;
  for (std::size_t part : PartsOf(section))
    for (const auto& line : FSections[part].Lines)
      if (line.IsKey && seen.Add(line.Name)) result.push_back({line.Name, line.NameRaw, LineValue(line)});
  return result;
}

// Splits at the first "=", so "a=b=c" has the value "b=c". The returned string is a copy and does
// not depend on the line.
AnsiString TIniStore::LineValue(const TLine& line) {
  std::string_view text = TrimBytes(line.Raw);
  std::size_t eq = text.find('=');
  return eq == std::string_view::npos ? AnsiString() : AnsiString(TrimBytes(text.substr(eq + 1)));
}

std::optional<AnsiString> TIniStore::Value(const String& section, const String& key) const {
  for (std::size_t part : PartsOf(section))
    for (const auto& line : FSections[part].Lines)
      if (line.IsKey && SameName(line.Name, key)) return LineValue(line);
  return std::nullopt;
}

void TIniStore::SetValue(const String& section, const String& key, const AnsiString& value) {
  // All checks come before the first change, so a refused call leaves the document as it was. The
  // value may contain "=", since reading splits only at the first one.
  if (!SafeSection(section) || !SafeKey(key) || value.find_first_of("\r\n") != std::string::npos)
    throw EIniFileException(u"Cannot store [%s] %s: a line break, an \"=\" in the key or a key starting with \";\" or \"[\" would change the file's lines",
                            {section, key});
  TSection* target = nullptr;
  for (std::size_t part : PartsOf(section)) {
    TSection& s = FSections[part];
    // A new key goes into the first part of a repeated section, but the loop still visits the
    // later parts, because the key may already stand there and must then be replaced instead of
    // added again.
    if (target == nullptr) target = &s;
    for (auto& line : s.Lines) {
      if (line.IsKey && SameName(line.Name, key)) {
        // Only Raw changes: NameRaw and Name still describe the line, and LineValue reads the new
        // value out of Raw. Blanks around the "=" are not kept. Later duplicates stay, but reading
        // ignores them.
        line.Raw = line.NameRaw + "=" + value;
        return;
      }
    }
  }
  if (target == nullptr) {
    AddSection(section);
    // Taken after AddSection, whose push_back can move the whole vector and which puts the new
    // section last.
    target = &FSections.back();
  }
  // After the section's last non-blank line, so blank lines that set sections apart stay between them.
  auto lastUsed = std::find_if(target->Lines.rbegin(), target->Lines.rend(),
                               [](const TLine& line) { return !TrimBytes(line.Raw).empty(); });
  // base() of the reverse iterator is the position just behind the line found: with "a=1" and two
  // blank lines it is index 1. If all lines are blank, or there are none, it is the beginning,
  // right below the header.
  target->Lines.insert(lastUsed.base(), ParseLine(EncodeName(key) + "=" + value));
}

// Removes the key from every part and every duplicate of it. Deleting only the first would bring
// the next one to light as the key's value.
bool TIniStore::DeleteKey(const String& section, const String& key) {
  bool removed = false;
  for (std::size_t part : PartsOf(section))
    removed |= std::erase_if(FSections[part].Lines,
                             [&](const TLine& line) { return line.IsKey && SameName(line.Name, key); }) > 0;
  return removed;
}

bool TIniStore::EraseSection(const String& section) {
  if (PartsOf(section).empty()) return false;
  std::erase_if(FSections, [&](const TSection& s) { return s.HasHeader && SameName(s.Name, section); });
  // Erasing shifts the positions of the sections behind, so the whole index is rebuilt, not just
  // this name's entry dropped.
  IndexSections();
  return true;
}

// The new position is added to the index directly, which spares a rebuild since an append moves no
// other section's index. HeaderRaw holds the encoded name for the file, Name the text for lookups.
void TIniStore::AddSection(const String& section) {
  if (!SafeSection(section)) throw EIniFileException(u"Cannot store the section [%s]: a line break would split it", {section});
  if (HasSection(section)) return;
  TSection created;
  created.HasHeader = true;
  created.HeaderRaw = "[" + EncodeName(section) + "]";
  created.Name = section;
  FSections.push_back(std::move(created));
  FPartsByName[AnsiTextKey(section)].push_back(FSections.size() - 1);
}

// ---- TRegValue ----

TRegValue TRegValue::FromString(DWORD type, const String& text) {
  TRegValue value;
  value.Type = type;
  // Low byte first, then the two null bytes at the end: "A" (0x41) becomes 41 00 00 00. An empty
  // text still has two bytes.
  for (Char c : text) {
    value.Data += static_cast<char>(c & 0xFF);
    value.Data += static_cast<char>(c >> 8);
  }
  value.Data.append(2, '\0');
  return value;
}

TRegValue TRegValue::FromDword(DWORD number) {
  TRegValue value;
  value.Type = REG_DWORD;
  // Lowest byte first whatever the machine's own byte order: 258 (0x102) becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) value.Data += static_cast<char>((number >> (8 * i)) & 0xFF);
  return value;
}

// The terminating null may be absent, the end of Data stops the loop as well, and an odd last byte
// is ignored. The casts to unsigned char keep a byte of 0x80 or above from being sign-extended
// into the other half of the character.
String TRegValue::AsString() const {
  String text;
  for (std::size_t i = 0; i + 1 < Data.size(); i += 2) {
    Char c = static_cast<Char>(static_cast<unsigned char>(Data[i]) | (static_cast<unsigned char>(Data[i + 1]) << 8));
    if (c == 0) break;
    text += c;
  }
  return text;
}

// ---- TRegistryStore ----

namespace {

const char16_t HexDigits[] = u"0123456789ABCDEF";

// Returns -1 for anything but a hexadecimal digit; callers test for it to find where the digits
// end.
int HexValue(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// "%" and two hexadecimal digits for every character the file's line structure would alter:
// control characters, "%", the characters in `special`, blanks at either end, and the characters
// in `leading` at the start.
String Escape(const String& text, std::u16string_view special, std::u16string_view leading) {
  String result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char c = text[i];
    bool edgeBlank = c == u' ' && (i == 0 || i + 1 == text.size());
    // Two digits hold only eight bits, so special and leading may name only characters below
    // 0x100. "%" itself is escaped so that Unescape can reverse the result: " a%" becomes
    // "%20a%25", and without it a literal "%41" would come back as "A".
    if (c < 0x20 || c == 0x7F || c == u'%' || special.find(c) != std::u16string_view::npos || edgeBlank ||
        (i == 0 && leading.find(c) != std::u16string_view::npos)) {
      result += u'%';
      result += HexDigits[(c >> 4) & 15];
      result += HexDigits[c & 15];
    } else {
      result += c;
    }
  }
  return result;
}

// A "%" without two hexadecimal digits behind it is kept as it stands, so hand-written text such
// as "100%" survives, while "%5D" becomes "]".
String Unescape(const String& text) {
  String result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      result += static_cast<Char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

String EscapeKeyName(const String& name) { return Escape(name, u"]\\", u"["); }
// These sets cover what SafeKey refuses; line breaks and tabs are already escaped as control
// characters. An escaped name is therefore accepted by TIniStore::SetValue. The empty name stays
// empty and gives a line such as "=sz:text".
String EscapeValueName(const String& name) { return Escape(name, u"=", u";["); }
String EscapeText(const String& text) { return Escape(text, u"", u""); }

// Empty components are dropped, so a leading, trailing or doubled "\" makes no difference, and an
// empty path gives no parts, which stands for the root itself.
std::vector<String> SplitPath(const String& path) {
  std::vector<String> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == String::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

String RootName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return u"HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return u"HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return u"HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return u"HKEY_USERS";
    case HKEY_PERFORMANCE_DATA: return u"HKEY_PERFORMANCE_DATA";
    case HKEY_CURRENT_CONFIG: return u"HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA: return u"HKEY_DYN_DATA";
    default: throw ERegistryException(u"Invalid registry root key %s", {UTF8ToString(std::to_string(root))});
  }
}

String SectionOf(HKEY root, const String& path) {
  String section = RootName(root);
  for (const auto& part : SplitPath(path)) section += u"\\" + EscapeKeyName(part);
  return section;
}

// The key path components of a section, unescaped, the root name first.
std::vector<String> SectionParts(const String& section) {
  // Split first and unescape afterwards: a "%5C" inside a component turns into a "\" that must not
  // act as a separator.
  std::vector<String> parts = SplitPath(section);
  for (auto& part : parts) part = Unescape(part);
  return parts;
}

// Compares whole components, so "Software\App" is not a prefix of "Software\Apple" as it would be
// in a plain string comparison. Equal paths match too, which lets callers treat a key and
// everything below it alike.
bool StartsWithParts(const std::vector<String>& parts, const std::vector<String>& prefix) {
  if (parts.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (!AnsiSameText(parts[i], prefix[i])) return false;
  return true;
}

std::vector<String> RootAndPath(HKEY root, const String& path) {
  std::vector<String> parts = SplitPath(path);
  parts.insert(parts.begin(), RootName(root));
  return parts;
}

const std::vector<String>& SerialCommPath() {
  static const std::vector<String> path{u"HKEY_LOCAL_MACHINE", u"HARDWARE", u"DEVICEMAP", u"SERIALCOMM"};
  return path;
}

bool IsHardwarePath(HKEY root, const String& path) {
  std::vector<String> parts = SplitPath(path);
  return root == HKEY_LOCAL_MACHINE && !parts.empty() && AnsiSameText(parts[0], u"HARDWARE");
}

// One read of at most 64 bytes, meant for short attribute files. An absent or unreadable file
// gives an empty string.
std::string ReadSmallFile(const std::string& path) {
  std::string text;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[64];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// The SERIALCOMM values: (value name, device path).
std::vector<std::pair<String, String>> SerialPorts() {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir("/sys/class/tty")) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string base = "/sys/class/tty/" + name;
      struct stat info {};
      if (::stat((base + "/device").c_str(), &info) != 0) continue;
      // A legacy UART slot with no chip behind it reports type 0.
      std::string type = ReadSmallFile(base + "/type");
      // The file's content can end in a line break, at which stoi stops: "4\n" is parsed as "04\n"
      // and gives 4. The added "0" ensures there is a digit to parse, since stoi throws without
      // one. A device without a type file is kept.
      if (!type.empty() && std::stoi("0" + type) == 0) continue;
      names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir promises no order, so sorting keeps the list stable between reads. The order is by
  // bytes: ttyS10 comes before ttyS2.
  std::sort(names.begin(), names.end());
  std::vector<std::pair<String, String>> ports;
  // The device path decides what is a duplicate, so a port found in the system is not listed again
  // when FG_SERIAL_PORTS names it too. "/dev/ttyS0" gets the value name "\Device\ttyS0"; a path
  // outside /dev/ is appended whole.
  auto add = [&ports](const String& devicePath) {
    if (devicePath.empty()) return;
    for (const auto& port : ports)
      if (port.second == devicePath) return;
    String name = devicePath.starts_with(u"/dev/") ? devicePath.substr(5) : devicePath;
    ports.emplace_back(u"\\Device\\" + name, devicePath);
  };
  for (const auto& name : names) add(u"/dev/" + UTF8ToString(name));
  String extra = GetEnvironmentVariable(u"FG_SERIAL_PORTS");
  std::size_t start = 0;
  while (start <= extra.size()) {
    std::size_t end = extra.find(u':', start);
    // With the variable unset the loop still runs once on an empty piece, which add ignores, as it
    // does the gap in "a::b".
    if (end == String::npos) end = extra.size();
    add(extra.substr(start, end - start));
    start = end + 1;
  }
  return ports;
}

// Equal length together with the prefix test means the paths are equal, regardless of case.
bool IsSerialComm(HKEY root, const String& path) {
  return RootAndPath(root, path).size() == SerialCommPath().size() && StartsWithParts(RootAndPath(root, path), SerialCommPath());
}

// Reads the file on every call, so changes made by another process show up at the next lookup. A
// missing file gives an empty store, not an error.
TIniStore LoadStore(HKEY root) {
  TIniStore store(CP_UTF8);
  try {
    store.LoadFromFile(TRegistryStore::FileOf(root));
  } catch (const EIniFileException& e) {
    throw ERegistryException(e.Message());
  }
  return store;
}

// A change to the store of root; errors of the file become registry errors.
void EditStore(HKEY root, const std::function<bool(TIniStore& store)>& change) {
  String file = TRegistryStore::FileOf(root);
  // The replacement is written beside the target, so its folder must exist before the first save.
  // This happens before change is asked, so the folder can appear even when nothing is written.
  ForceDirectories(ExtractFileDir(file));
  try {
    TIniStore::Edit(file, CP_UTF8, change);
  } catch (const EIniFileException& e) {
    throw ERegistryException(e.Message());
  }
}

// A key can exist without a section of its own: "HKEY_USERS\A\B" in the file makes "HKEY_USERS\A"
// exist as well.
bool HasKey(const TIniStore& store, const std::vector<String>& key) {
  for (const auto& section : store.Sections())
    if (StartsWithParts(SectionParts(section), key)) return true;
  return false;
}

AnsiString EncodeValue(const TRegValue& value) {
  String text;
  if (value.Type == REG_SZ || value.Type == REG_EXPAND_SZ) {
    // AsString drops the terminating null here and FromString puts it back in DecodeValue, so the
    // file holds only the text.
    text = (value.Type == REG_SZ ? u"sz:" : u"expand_sz:") + EscapeText(value.AsString());
  } else if (value.Type == REG_DWORD && value.Data.size() == 4) {
    DWORD number = 0;
    // Goes from the last byte to the first because Data is little-endian: 02 01 00 00 gives 0x102,
    // written as "dword:00000102". A REG_DWORD whose length is not four bytes takes the branch
    // below and is kept as "hex(4):".
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.Data[static_cast<std::size_t>(i)]);
    text = u"dword:";
    for (int shift = 28; shift >= 0; shift -= 4) text += HexDigits[(number >> shift) & 15];
  } else {
    text = value.Type == REG_BINARY ? String(u"hex:") : u"hex(" + UTF8ToString(std::to_string(value.Type)) + u"):";
    for (char byte : value.Data) {
      text += HexDigits[static_cast<unsigned char>(byte) >> 4];
      text += HexDigits[static_cast<unsigned char>(byte) & 15];
    }
  }
  return UTF8Encode(text);
}

// Stops at the first pair that is not hexadecimal and ignores a single digit left over: "0A1F3"
// gives the two bytes 0A 1F.
std::string HexBytes(std::u16string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    int high = HexValue(hex[i]);
    int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) break;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// A line edited by hand without a type reads as text.
TRegValue DecodeValue(const AnsiString& stored) {
  String text = UTF8ToString(stored);
  std::size_t colon = text.find(u':');
  String tag = colon == String::npos ? String() : text.substr(0, colon);
  // A view into text, which therefore has to stay unchanged until the value has been decoded.
  std::u16string_view data = colon == String::npos ? std::u16string_view() : std::u16string_view(text).substr(colon + 1);
  if (tag == u"sz") return TRegValue::FromString(REG_SZ, Unescape(String(data)));
  if (tag == u"expand_sz") return TRegValue::FromString(REG_EXPAND_SZ, Unescape(String(data)));
  if (tag == u"dword") {
    DWORD number = 0;
    // At most eight digits are read, which is what 32 bits can hold, and fewer are accepted:
    // "dword:1F" gives 31.
    for (Char c : data.substr(0, 8)) {
      if (HexValue(c) < 0) break;
      number = number * 16 + static_cast<DWORD>(HexValue(c));
    }
    return TRegValue::FromDword(number);
  }
  if (tag == u"hex") return TRegValue{REG_BINARY, HexBytes(data)};
  if (tag.starts_with(u"hex(") && tag.ends_with(u")")) {
    DWORD type = 0;
    // Takes what stands between the parentheses: "hex(7)" has six characters, so one is read from
    // position 4. The type is decimal, as EncodeValue writes it.
    for (Char c : std::u16string_view(tag).substr(4, tag.size() - 5)) {
      if (c < u'0' || c > u'9') break;
      type = type * 10 + static_cast<DWORD>(c - u'0');
    }
    return TRegValue{type, HexBytes(data)};
  }
  // An unknown tag is part of the text, so all of it is used, not just data: a hand-written
  // "C:\Temp" keeps its "C:". Tags are compared with regard to case.
  return TRegValue::FromString(REG_SZ, Unescape(text));
}

}  // namespace

String TRegistryStore::FileOf(HKEY root) {
  // Called only for its exception: an invalid handle is refused here and does not fall through to
  // the machine file.
  RootName(root);
  if (root == HKEY_CURRENT_USER) {
    String config;
    if (!SHGetSpecialFolderPath(config, CSIDL_APPDATA, true))
      throw ERegistryException(u"No folder for the user's settings: set HOME or XDG_CONFIG_HOME");
    return IncludeTrailingPathDelimiter(config) + u"forcegauge/registry.ini";
  }
  String machine = GetEnvironmentVariable(u"FG_MACHINE_REGISTRY");
  return machine.empty() ? String(u"/etc/forcegauge/registry.ini") : machine;
}

// The order matters: a root exists even without a file, the levels down to SERIALCOMM exist
// without being stored, and any other HARDWARE path is absent whatever the machine file contains.
bool TRegistryStore::KeyExists(HKEY root, const String& path) {
  std::vector<String> key = RootAndPath(root, path);
  if (key.size() == 1) return true;
  if (StartsWithParts(SerialCommPath(), key)) return true;
  if (IsHardwarePath(root, path)) return false;
  return HasKey(LoadStore(root), key);
}

bool TRegistryStore::IsReadOnly(HKEY root, const String& path) { return IsHardwarePath(root, path); }

void TRegistryStore::CreateKey(HKEY root, const String& path) {
  // Creating a key that is part of the made-up tree succeeds without effect, so this test has to
  // come before the read-only check, which would throw.
  if (RootAndPath(root, path).size() == 1 || StartsWithParts(SerialCommPath(), RootAndPath(root, path))) return;
  if (IsReadOnly(root, path))
    throw ERegistryException(u"The registry key %s cannot be changed", {SectionOf(root, path)});
  EditStore(root, [&](TIniStore& store) {
    // Returning false spares the rewrite of the file. A key that exists only through a section
    // below it counts as present and gets no section of its own.
    if (HasKey(store, RootAndPath(root, path))) return false;
    store.AddSection(SectionOf(root, path));
    return true;
  });
}

bool TRegistryStore::DeleteKey(HKEY root, const String& path) {
  std::vector<String> key = RootAndPath(root, path);
  if (key.size() == 1 || IsReadOnly(root, path)) return false;
  bool removed = false;
  EditStore(root, [&](TIniStore& store) {
    // Sections returns a list of its own, so erasing from the store inside the loop does not
    // disturb the iteration. When nothing matched, removed is false and the file is not rewritten.
    for (const auto& section : store.Sections())
      if (StartsWithParts(SectionParts(section), key)) removed |= store.EraseSection(section);
    return removed;
  });
  return removed;
}

std::vector<String> TRegistryStore::SubKeys(HKEY root, const String& path) {
  std::vector<String> key = RootAndPath(root, path);
  std::vector<String> names;
  auto add = [&names](const String& name) {
    if (std::none_of(names.begin(), names.end(), [&](const String& n) { return AnsiSameText(n, name); }))
      names.push_back(name);
  };
  // key.size() is the index of the component just below the key: for the bare machine root it is
  // 1, which gives "HARDWARE". These names come before those from the file.
  if (key.size() < SerialCommPath().size() && StartsWithParts(SerialCommPath(), key)) add(SerialCommPath()[key.size()]);
  if (IsHardwarePath(root, path)) return names;
  TIniStore store = LoadStore(root);
  for (const auto& section : store.Sections()) {
    std::vector<String> parts = SectionParts(section);
    // Deeper sections contribute only their next component, so "Software\A" and "Software\B" both
    // yield "Software" under the root, and add keeps it once.
    if (parts.size() > key.size() && StartsWithParts(parts, key)) add(parts[key.size()]);
  }
  return names;
}

std::vector<String> TRegistryStore::ValueNames(HKEY root, const String& path) {
  std::vector<String> names;
  if (IsSerialComm(root, path)) {
    for (const auto& port : SerialPorts()) names.push_back(port.first);
    return names;
  }
  if (IsHardwarePath(root, path)) return names;
  // Keys returns a vector of its own, so the names outlive the temporary store. They are unescaped
  // here because the file holds them in escaped form.
  for (const auto& name : LoadStore(root).Keys(SectionOf(root, path))) names.push_back(Unescape(name));
  return names;
}

std::optional<TRegValue> TRegistryStore::Value(HKEY root, const String& path, const String& name) {
  if (IsSerialComm(root, path)) {
    for (const auto& port : SerialPorts())
      if (AnsiSameText(port.first, name)) return TRegValue::FromString(REG_SZ, port.second);
    return std::nullopt;
  }
  if (IsHardwarePath(root, path)) return std::nullopt;
  // The name is escaped before the lookup because the store compares it with the names as they
  // stand in the file.
  auto stored = LoadStore(root).Value(SectionOf(root, path), EscapeValueName(name));
  if (!stored) return std::nullopt;
  return DecodeValue(*stored);
}

void TRegistryStore::SetValue(HKEY root, const String& path, const String& name, const TRegValue& value) {
  if (IsReadOnly(root, path))
    throw ERegistryException(u"The registry key %s cannot be changed", {SectionOf(root, path)});
  EditStore(root, [&](TIniStore& store) {
    // No CreateKey is needed first, since the store adds a missing section itself.
    // EIniFileException from inside the callback reaches the caller as ERegistryException.
    store.SetValue(SectionOf(root, path), EscapeValueName(name), EncodeValue(value));
    return true;
  });
}

bool TRegistryStore::DeleteValue(HKEY root, const String& path, const String& name) {
  if (IsReadOnly(root, path)) return false;
  bool removed = false;
  // The assignment does two jobs: its result tells Edit whether to save, and removed carries it
  // out to the caller. The section stays even when its last value goes, so the key continues to
  // exist.
  EditStore(root, [&](TIniStore& store) { return removed = store.DeleteKey(SectionOf(root, path), EscapeValueName(name)); });
  return removed;
}
