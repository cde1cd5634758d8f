#include "platform/system/RegistryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/system/CodePages.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"
#include "platform/system/StringUtils.h"

namespace {

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0'; }

std::string_view TrimBytes(std::string_view s) {
  while (!s.empty() && IsBlankByte(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
  return s;
}

String ErrnoText(int err) { return SysErrorMessage(Win32ErrorFromErrno(err)); }

[[noreturn]] void ReadFailed(const String& fileName, int err) {
  throw EIniFileException(u"Unable to read %s: %s", {fileName, ErrnoText(err)});
}

[[noreturn]] void WriteFailed(const String& fileName) {
  throw EIniFileException(u"Unable to write to %s", {fileName});
}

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
  std::string path = UTF8Encode(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      Clear();
      return;
    }
    ReadFailed(fileName, errno);
  }
  std::string bytes;
  struct stat info {};
  int err = 0;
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
  if (err != 0) ReadFailed(fileName, err);
  SetText(bytes);
}

void TIniStore::WriteFile(const String& fileName, const std::string& bytes) {
  std::string path = UTF8Encode(fileName);
  // A link stays a link: the file it points to is the one replaced.
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) path = resolved;
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && (S_ISDIR(info.st_mode) || ::access(path.c_str(), W_OK) != 0)) WriteFailed(fileName);

  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) WriteFailed(fileName);
  mode_t mode;
  if (exists) {
    mode = info.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    WriteFailed(fileName);
  }
}

TIniStore::TLine TIniStore::ParseLine(std::string raw) const {
  TLine line;
  std::string_view text = TrimBytes(raw);
  if (!text.empty() && text.front() != ';') {
    line.IsKey = true;
    line.NameRaw = std::string(TrimBytes(text.substr(0, text.find('='))));
    line.Name = CodePageToString(line.NameRaw, FNamePage);
  }
  line.Raw = std::move(raw);
  return line;
}

void TIniStore::SetText(std::string_view bytes) {
  std::vector<TSection> sections(1);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string raw(bytes.substr(pos, end - pos));
    pos = end;
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;

    std::string_view text = TrimBytes(raw);
    if (!text.empty() && text.front() == '[') {
      TSection section;
      section.HasHeader = true;
      std::string_view name = text.substr(1);
      name = TrimBytes(name.substr(0, name.rfind(']')));
      section.Name = CodePageToString(name, FNamePage);
      section.HeaderRaw = std::move(raw);
      sections.push_back(std::move(section));
    } else {
      sections.back().Lines.push_back(ParseLine(std::move(raw)));
    }
  }
  FSections = std::move(sections);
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

std::vector<String> TIniStore::Sections() const {
  std::vector<String> result;
  for (const auto& section : FSections) {
    if (!section.HasHeader) continue;
    if (std::none_of(result.begin(), result.end(), [&](const String& s) { return SameName(s, section.Name); }))
      result.push_back(section.Name);
  }
  return result;
}

bool TIniStore::HasSection(const String& section) const {
  return std::any_of(FSections.begin(), FSections.end(),
                     [&](const TSection& s) { return s.HasHeader && SameName(s.Name, section); });
}

std::vector<String> TIniStore::Keys(const String& section) const {
  std::vector<String> result;
  for (const auto& s : FSections) {
    if (!s.HasHeader || !SameName(s.Name, section)) continue;
    for (const auto& line : s.Lines) {
      if (!line.IsKey) continue;
      if (std::none_of(result.begin(), result.end(), [&](const String& k) { return SameName(k, line.Name); }))
        result.push_back(line.Name);
    }
  }
  return result;
}

std::optional<AnsiString> TIniStore::Value(const String& section, const String& key) const {
  for (const auto& s : FSections) {
    if (!s.HasHeader || !SameName(s.Name, section)) continue;
    for (const auto& line : s.Lines) {
      if (!line.IsKey || !SameName(line.Name, key)) continue;
      std::string_view text = TrimBytes(line.Raw);
      std::size_t eq = text.find('=');
      return eq == std::string_view::npos ? AnsiString() : AnsiString(TrimBytes(text.substr(eq + 1)));
    }
  }
  return std::nullopt;
}

void TIniStore::SetValue(const String& section, const String& key, const AnsiString& value) {
  auto breaks = [](std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; };
  if (breaks(section) || breaks(key) || value.find_first_of("\r\n") != std::string::npos ||
      key.find(u'=') != String::npos || section.find(u']') != String::npos)
    throw EIniFileException(u"Cannot store [%s] %s: a line break, \"=\" in a key or \"]\" in a section would split the line",
                            {section, key});
  TSection* target = nullptr;
  for (auto& s : FSections) {
    if (!s.HasHeader || !SameName(s.Name, section)) continue;
    if (target == nullptr) target = &s;
    for (auto& line : s.Lines) {
      if (line.IsKey && SameName(line.Name, key)) {
        line.Raw = line.NameRaw + "=" + value;
        return;
      }
    }
  }
  if (target == nullptr) {
    TSection created;
    created.HasHeader = true;
    created.HeaderRaw = "[" + EncodeName(section) + "]";
    created.Name = section;
    FSections.push_back(std::move(created));
    target = &FSections.back();
  }
  // After the section's last non-blank line, so blank lines that set sections apart stay between them.
  auto lastUsed = std::find_if(target->Lines.rbegin(), target->Lines.rend(),
                               [](const TLine& line) { return !TrimBytes(line.Raw).empty(); });
  target->Lines.insert(lastUsed.base(), ParseLine(EncodeName(key) + "=" + value));
}

bool TIniStore::DeleteKey(const String& section, const String& key) {
  bool removed = false;
  for (auto& s : FSections) {
    if (!s.HasHeader || !SameName(s.Name, section)) continue;
    removed |= std::erase_if(s.Lines, [&](const TLine& line) { return line.IsKey && SameName(line.Name, key); }) > 0;
  }
  return removed;
}

bool TIniStore::EraseSection(const String& section) {
  return std::erase_if(FSections, [&](const TSection& s) { return s.HasHeader && SameName(s.Name, section); }) > 0;
}
