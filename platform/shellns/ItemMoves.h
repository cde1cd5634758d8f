#pragma once
// Moving items in the shell: a move or rename the user did not ask to overwrite never replaces an
// item already at its target, even one that appears there while the move runs.

#include <filesystem>
#include <string>
#include <system_error>

namespace shellns {

// Renames From to To on one file system, refused with EEXIST when To is taken; 0 or the errno.
// Where the file system cannot refuse a taken name itself (NFS, FUSE), a folder, and a file where
// it makes no hard links either, is renamed after a look that To is free: only an item made at To
// in that moment could be replaced, for a folder only an empty folder.
int RenameNoReplace(const std::string& From, const std::string& To);
// Moves From to To: by renaming within a file system; across file systems by copying to a folder
// of its own beside To, placing the copy at To, then removing From. Refused with file_exists when
// To is taken, From left as it was.
std::error_code MoveItem(const std::filesystem::path& From, const std::filesystem::path& To);

}  // namespace shellns
