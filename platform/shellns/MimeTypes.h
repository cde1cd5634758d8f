#pragma once
// File kinds from the shared MIME database (the globs2, generic-icons and per-type XML files
// under each XDG data folder's "mime"): the type of a file name, its readable name, and the
// generic icon that stands for it.

#include <string>

namespace shellns {

// The MIME type a file name matches by its globs ("text/plain"); "" when none matches.
std::string MimeTypeOfName(const std::string& Name);
// The type's readable name in English ("plain text document"); "" when the database has none.
std::string MimeTypeComment(const std::string& MimeType);
// The type's generic icon name ("text-x-generic"); derived from the media type when the
// database names none.
std::string MimeGenericIcon(const std::string& MimeType);

}  // namespace shellns
