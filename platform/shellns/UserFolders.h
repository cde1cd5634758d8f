#pragma once
// The user's folders: home, the XDG base folders and the user folders of user-dirs.dirs, read
// from the environment and the file at each call, so a changed HOME is seen at once.

#include <optional>
#include <string>

namespace shellns {

std::string HomeFolder();
// $XDG_CONFIG_HOME or ~/.config; $XDG_DATA_HOME or ~/.local/share.
std::string ConfigHome();
std::string DataHome();
// A user folder of user-dirs.dirs by its key ("DESKTOP", "DOCUMENTS", "MUSIC", ...); home when
// the file or the key is missing or its value is not a path.
std::string UserDir(const std::string& Key);
// The file-system folder of a special folder number; nullopt for the virtual ones (desktop,
// computer, network, trash) and for numbers without a folder here.
std::optional<std::string> SpecialFolderPath(int Csidl);

}  // namespace shellns
