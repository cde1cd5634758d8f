#include "platform/shellns/FileUris.h"

#include <unistd.h>

#include <cctype>

namespace shellns {

const char* const kUriListMime = "text/uri-list";
const char* const kCopiedFilesMime = "x-special/gnome-copied-files";

namespace {

bool Unreserved(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' ||
         C == '_' || C == '~' || C == '/';
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// A control byte (a raw NUL above all) has no place in a URI: taken as it is, it would cut the
// path short where the system reads it as a C string, or hide part of the name from the user.
bool ControlByte(unsigned char C) { return C < 0x20 || C == 0x7F; }

std::optional<std::string> PercentDecoded(std::string_view Text) {
  std::string bytes;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (ControlByte(static_cast<unsigned char>(Text[i]))) return std::nullopt;
    if (Text[i] != '%') {
      bytes += Text[i];
      continue;
    }
    if (i + 2 >= Text.size()) return std::nullopt;
    const int high = HexValue(Text[i + 1]), low = HexValue(Text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    bytes += char(high * 16 + low);
    i += 2;
  }
  return bytes;
}

bool IsThisHost(std::string_view Host) {
  if (Host.empty() || Host == "localhost") return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 && Host == name;
}

// The lines of a text, without their line ends (LF or CRLF). The zero bytes that end the text
// are the C string end some programs send along, not part of its last line.
std::vector<std::string_view> Lines(std::string_view Text) {
  std::vector<std::string_view> lines;
  while (!Text.empty() && Text.back() == '\0') Text.remove_suffix(1);
  while (!Text.empty()) {
    const std::size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string FileUri(const std::string& Path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : Path) {
    if (Unreserved(c)) {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> PathOfFileUri(std::string_view Uri) {
  constexpr std::string_view scheme = "file:";
  if (Uri.size() < scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(Uri[i])) != scheme[i]) return std::nullopt;
  Uri.remove_prefix(scheme.size());
  // "file://host/path", or the short "file:/path" some programs write.
  if (Uri.substr(0, 2) == "//") {
    Uri.remove_prefix(2);
    const std::size_t slash = Uri.find('/');
    if (slash == std::string_view::npos || !IsThisHost(Uri.substr(0, slash))) return std::nullopt;
    Uri.remove_prefix(slash);
  }
  if (Uri.empty() || Uri[0] != '/') return std::nullopt;
  return PercentDecoded(Uri);
}

std::string UriList(const std::vector<std::string>& Paths) {
  std::string list;
  for (const std::string& path : Paths) list += FileUri(path) + "\r\n";
  return list;
}

std::vector<std::string> PathsOfUriList(std::string_view List) {
  std::vector<std::string> paths;
  for (std::string_view line : Lines(List)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::optional<std::string> path = PathOfFileUri(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

std::string CopiedFilesText(const TCopiedFiles& Files) {
  std::string text = Files.Cut ? "cut" : "copy";
  for (const std::string& path : Files.Paths) text += "\n" + FileUri(path);
  return text;
}

std::optional<TCopiedFiles> ParseCopiedFiles(std::string_view Text) {
  std::vector<std::string_view> lines = Lines(Text);
  if (lines.empty() || (lines[0] != "copy" && lines[0] != "cut")) return std::nullopt;
  TCopiedFiles files;
  files.Cut = lines[0] == "cut";
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (std::optional<std::string> path = PathOfFileUri(lines[i])) files.Paths.push_back(std::move(*path));
  return files;
}

}  // namespace shellns
