#pragma once
// Files as other programs exchange them: file:// URIs (every byte of the path outside the
// unreserved characters and '/' percent-encoded, so names that are not UTF-8 travel whole), URI
// lists (text/uri-list: one URI a line, CRLF, '#' lines are comments) and the copied-files text of
// the desktop's file managers ("copy" or "cut", then one URI a line).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shellns {

// The MIME types of the two lists on the clipboard and in drags.
extern const char* const kUriListMime;
extern const char* const kCopiedFilesMime;

std::string FileUri(const std::string& Path);
// The local path a URI names: "file:///p", "file://localhost/p", "file://<this host>/p" or "file:/p".
// Nullopt for another scheme or host, a broken escape, an escaped zero byte, a raw control byte
// (a NUL, a tab, a CR inside a line...) or a relative path.
std::optional<std::string> PathOfFileUri(std::string_view Uri);

std::string UriList(const std::vector<std::string>& Paths);
// The local paths of a URI list; entries that name no local file are passed over.
std::vector<std::string> PathsOfUriList(std::string_view List);

struct TCopiedFiles {
  std::vector<std::string> Paths;
  bool Cut = false;
};
std::string CopiedFilesText(const TCopiedFiles& Files);
// Nullopt when the text does not start with "copy" or "cut".
std::optional<TCopiedFiles> ParseCopiedFiles(std::string_view Text);

}  // namespace shellns
