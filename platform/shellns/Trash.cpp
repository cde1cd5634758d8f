// The freedesktop trash: $XDG_DATA_HOME/Trash for the home mount, $topdir/.Trash-$uid elsewhere.

#include "platform/shellns/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/shellns/ItemMoves.h"
#include "platform/shellns/UserFolders.h"

namespace shellns {

namespace {

namespace fs = std::filesystem;

dev_t DeviceOf(const std::string& Path) {
  struct stat info {};
  return lstat(Path.c_str(), &info) == 0 ? info.st_dev : 0;
}

// The topmost folder above Path on the same mount.
std::string MountTop(const std::string& Path, dev_t Device) {
  fs::path top = fs::path(Path).parent_path();
  while (top.has_parent_path() && top != top.parent_path() && DeviceOf(top.parent_path().string()) == Device)
    top = top.parent_path();
  return top.string();
}

// Paths in the record are percent-encoded, as URLs are, except the characters a path needs.
std::string Escape(const std::string& Path) {
  std::string out;
  for (unsigned char c : Path) {
    if (std::isalnum(c) || std::string_view("/-_.~").find(static_cast<char>(c)) != std::string_view::npos)
      out += static_cast<char>(c);
    else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string NowText() {
  time_t now = time(nullptr);
  tm local {};
  localtime_r(&now, &local);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The name in the trash for the Nth try: the item's own, the number that makes it free before the
// extension, cut short where the record's name ("<name>.trashinfo") would be longer than the
// folder takes. The trash takes any unique name: the record keeps the item's own path.
std::string TrashName(const std::string& Name, int N, std::size_t Longest) {
  const std::string stem = fs::path(Name).stem().string(), extension = fs::path(Name).extension().string();
  std::string suffix = (N == 1 ? "" : "." + std::to_string(N)) + extension;
  if (stem.size() + suffix.size() <= Longest) return stem + suffix;
  if (suffix.size() > Longest / 2) suffix = N == 1 ? "" : "." + std::to_string(N);  // an overlong extension goes
  std::size_t keep = Longest - suffix.size();
  // Cut between UTF-8 characters, never inside one's bytes (at most three follow its first).
  for (int back = 0; back < 3 && keep > 1 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80; ++back) --keep;
  return stem.substr(0, keep) + suffix;
}

// Claims a free name in the trash by creating its info record exclusively, trying from the Nth
// name on; N is left at the one claimed.
int ClaimInfo(const std::string& Trash, const std::string& Name, const std::string& Original, int& N,
              std::string& Claimed) {
  const std::string infoFolder = Trash + "/info/", infoSuffix = ".trashinfo";
  const long longest = pathconf(infoFolder.c_str(), _PC_NAME_MAX);
  const std::size_t room = (longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX) - infoSuffix.size();
  for (; N < 10000; ++N) {
    Claimed = TrashName(Name, N, room);
    std::string info = infoFolder + Claimed + infoSuffix;
    int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    std::string text = "[Trash Info]\nPath=" + Escape(Original) + "\nDeletionDate=" + NowText() + "\n";
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    int error = written ? 0 : errno;
    close(fd);
    if (error != 0) unlink(info.c_str());
    return error;
  }
  return EEXIST;
}

}  // namespace

int MoveToTrash(const std::string& Path) {
  std::error_code error;
  std::string original = fs::absolute(Path, error).lexically_normal().string();
  if (!original.empty() && original.back() == '/') original.pop_back();
  dev_t device = DeviceOf(original);
  if (device == 0) return ENOENT;
  std::string trash = DataHome() + "/Trash";
  fs::create_directories(trash, error);
  if (DeviceOf(trash) != device) trash = MountTop(original, device) + "/.Trash-" + std::to_string(getuid());
  fs::create_directories(trash + "/files", error);
  fs::create_directories(trash + "/info", error);
  if (error) return error.value();
  // A name in files/ may be taken without a record (left by a crash or by another program): the
  // item goes in under the next free name rather than over what is there.
  std::string claimed;
  for (int n = 1;; ++n) {
    if (int failed = ClaimInfo(trash, fs::path(original).filename().string(), original, n, claimed)) return failed;
    const int moved = RenameNoReplace(original, trash + "/files/" + claimed);
    if (moved == 0) return 0;
    unlink((trash + "/info/" + claimed + ".trashinfo").c_str());
    if (moved != EEXIST) return moved;
  }
}

}  // namespace shellns
