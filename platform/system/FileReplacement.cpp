#include "platform/system/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/system/Descriptors.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileWriteRefusal.h"
#include "platform/system/FolderLeftovers.h"
#include "platform/system/FolderTurn.h"
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace {

constexpr char16_t kUntouched[] = u"a file there before is left as it was";

// Tries to put the new file in the target's place when another's file keeps taking it (each try
// loses only to another program that acts within a few system calls).
constexpr int kPlaceAttempts = 16;

// The system's own bound on links followed in one name.
constexpr int kMaxLinks = 40;

struct TFolderAndName {
  std::string Folder, Name;
};

TFolderAndName Split(const std::string& Path) {
  const auto at = Path.rfind('/');
  if (at == std::string::npos) return {".", Path};
  return {at == 0 ? "/" : Path.substr(0, at), Path.substr(at + 1)};
}

// Follows the links at Path to the name of the file they lead to, whether or not one is there (a
// dangling link's file is made where it points). 0, or the errno that stopped it.
int FollowLinks(std::string& Path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info{};
    if (lstat(Path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = readlink(Path.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    link.resize(static_cast<std::size_t>(n));
    Path = link.front() == '/' ? link : Split(Path).Folder + "/" + link;
  }
  return ELOOP;
}

// The names of a file's extended attributes; false when they cannot be listed. A file system
// without them lists none.
bool AttributeNames(const std::function<ssize_t(char* Buffer, size_t Size)>& List, std::vector<std::string>& Names) {
  Names.clear();
  const ssize_t size = List(nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::string all(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = size == 0 ? 0 : List(all.data(), all.size());
  if (listed < 0) return false;
  for (std::size_t at = 0; at < static_cast<std::size_t>(listed); at += Names.back().size() + 1)
    Names.emplace_back(all.c_str() + at);
  return true;
}

// The earlier file's extended attributes (its ACLs among them) on the new file, and none that the
// folder gave the new file besides. False when they cannot all be given.
bool CopyAttributes(const std::string& From, int To) {
  std::vector<std::string> names, inherited;
  if (!AttributeNames([&](char* Buffer, size_t Size) { return listxattr(From.c_str(), Buffer, Size); }, names) ||
      !AttributeNames([&](char* Buffer, size_t Size) { return flistxattr(To, Buffer, Size); }, inherited))
    return false;
  for (const std::string& name : inherited)
    if (std::find(names.begin(), names.end(), name) == names.end() && fremovexattr(To, name.c_str()) != 0) return false;
  for (const std::string& name : names) {
    const ssize_t size = getxattr(From.c_str(), name.c_str(), nullptr, 0);
    std::string value(static_cast<std::size_t>(std::max<ssize_t>(size, 0)), '\0');
    if (size < 0 || getxattr(From.c_str(), name.c_str(), value.data(), value.size()) != size ||
        fsetxattr(To, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
  }
  return true;
}

// Owner and group first: giving them clears the set-id bits that the mode then puts back.
bool KeepAttributes(int Handle, const struct stat& Earlier, const std::string& EarlierPath) {
  struct stat now{};
  if (fstat(Handle, &now) != 0) return false;
  if ((now.st_uid != Earlier.st_uid || now.st_gid != Earlier.st_gid) &&
      fchown(Handle, Earlier.st_uid, Earlier.st_gid) != 0)
    return false;
  return fchmod(Handle, Earlier.st_mode & 07777) == 0 && CopyAttributes(EarlierPath, Handle);
}

// A new file in the folder, with no name where the file system allows it.
int MakeUnnamedOrLockedFile(int Folder, mode_t Mode, std::string& Name) {
  const int fd = openat(Folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, Mode);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
  return MakeLockedTempFile(Folder, Mode, Name);
}

bool CopyBytes(int From, int To) {
  std::vector<char> buffer(1 << 16);
  for (off_t at = 0;;) {
    const ssize_t n = pread(From, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = pwrite(To, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
}

}  // namespace

TFileReplacement::TFileReplacement(const String& Target) : FTarget(Target) {
  std::string path = FileNameToBytes(Target);
  if (path.empty() || path.find('\0') != std::string::npos) Fail(ENOENT, false);
  if (const int error = FollowLinks(path)) Fail(error, false);
  const TFolderAndName place = Split(path);
  FName = place.Name;
  if (FName.empty() || FName == "." || FName == "..") Fail(EISDIR, false);
  FFolder = open(place.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (FFolder < 0) Fail(errno, false);
  const long longest = fpathconf(FFolder, _PC_NAME_MAX);
  if (FName.size() > static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX)) Fail(ENAMETOOLONG, false);

  // What is at the target decides how it is replaced: a file with other names is written in place.
  const TFolderTurn look(FFolder, false);
  struct stat earlier{};
  const bool exists = fstatat(FFolder, FName.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) Fail(errno, false);
  if (exists && S_ISDIR(earlier.st_mode)) Fail(EISDIR, false);
  // A device or a pipe has nothing in it to keep, and a rename would put a plain file in its place.
  if (exists && !S_ISREG(earlier.st_mode)) {
    FRegular = false;
    OpenInPlace(earlier, false);
    return;
  }
  if (exists && faccessat(FFolder, FName.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, false);

  RemoveLeftovers(FFolder);
  int error = 0;
  if (exists && earlier.st_nlink > 1) {
    // A new file would part this name from the file's other names.
  } else if (MakeNewFile(exists ? &earlier : nullptr, path, error)) {
    return;
  }
  if (!exists || (error != 0 && error != EACCES && error != EPERM)) Fail(error, true);
  // The earlier file is written in place: a folder that refuses a new file refuses its copy too.
  OpenInPlace(earlier, error == 0);
}

TFileReplacement::~TFileReplacement() {
  Abandon();
  CloseAll();
  CloseHandle(FFolder);
}

bool TFileReplacement::MakeNewFile(const struct stat* Earlier, const std::string& EarlierPath, int& Error) {
  // While it is written, an earlier file's new content is for its owner's eyes only.
  FHandle = MakeUnnamedOrLockedFile(FFolder, Earlier ? 0600 : 0666, FTempName);
  if (FHandle < 0) {
    Error = errno;
    return false;
  }
  if (!Earlier || KeepAttributes(FHandle, *Earlier, EarlierPath)) return true;
  CloseAll();
  Error = 0;
  return false;
}

void TFileReplacement::OpenInPlace(const struct stat& Earlier, bool KeepCopy) {
  FInPlace = true;
  FHandle = openat(FFolder, FName.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (FHandle < 0) Fail(errno, false);
  struct stat opened{};
  // The name must still be the file that was checked.
  if (fstat(FHandle, &opened) != 0 || !SameFile(opened, Earlier))
    Fail(ESTALE, false);
  if (!FRegular) return;
  if (KeepCopy) {
    std::string name;
    FCopy = MakeUnnamedOrLockedFile(FFolder, 0600, name);
    FCopyName = name;
    if (FCopy < 0 || !CopyBytes(FHandle, FCopy)) {
      const int error = errno;
      // Without room for the copy, the file could not be put back: it is not touched.
      if (error != EACCES && error != EPERM) Fail(error, true);
      CloseHandle(FCopy);
      ForgetName(FCopyName);
    }
  }
  if (ftruncate(FHandle, 0) != 0) Fail(errno, false);
}

void TFileReplacement::Finish() {
  if (FFinished) return;
  // A device or a pipe has no disk to reach.
  if (FRegular && fsync(FHandle) != 0)
    throw EWriteError(u"Error writing output file %s: %s; %s", {NameInMessage(FTarget), WriteRefusalText(errno, false), FailureOutcome()});
  FFinished = true;
  // Whole now: the copy of the earlier bytes is no longer needed.
  CloseHandle(FCopy);
  ForgetName(FCopyName);
}

void TFileReplacement::Place() {
  if (FPlaced) return;
  int error = 0;
  for (int attempt = 0; !FInPlace && attempt < kPlaceAttempts && !FPlaced; ++attempt) error = PlaceOnce();
  if (error != 0) {
    ForgetName(FTempName);
    throw EWriteError(u"Error writing output file %s: %s; %s", {NameInMessage(FTarget), WriteRefusalText(error, false), FailureOutcome()});
  }
  FPlaced = true;
  // The new name reaches the disk too.
  const int folder = openat(FFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) fsync(folder), close(folder);
}

// In a folder that others may write to, another user can move a file of theirs (a link to
// somewhere else) under the new file's name before it is renamed. What took the target's place
// is checked, and put back when it is not this file: the target never becomes another's file.
int TFileReplacement::PlaceOnce() {
  if (FTempName.empty() || !NamesOpenFile(FFolder, FTempName, FHandle)) {
    // Unnamed (or no longer under its name): a name of its own first, since a link cannot
    // replace the target. A file that has lost the only name it had can get no other: its
    // content goes into a new unnamed file first.
    FTempName.clear();
    auto link = [this] {
      const std::string self = "/proc/self/fd/" + std::to_string(FHandle);
      FTempName = LinkUnderNewName([&](const std::string& name) {
        return linkat(AT_FDCWD, self.c_str(), FFolder, name.c_str(), AT_SYMLINK_FOLLOW);
      });
      return !FTempName.empty();
    };
    if (!link() && (errno != ENOENT || !MoveToNewFile() || !link())) return errno == ENOENT ? EAGAIN : errno;
  }
  // Exchanged, the earlier file keeps a name until this one is found in its place.
  bool exchanged = renameat2(FFolder, FTempName.c_str(), FFolder, FName.c_str(), RENAME_EXCHANGE) == 0;
  if (!exchanged && errno != ENOENT && errno != EINVAL) return errno;
  if (!exchanged && renameat(FFolder, FTempName.c_str(), FFolder, FName.c_str()) != 0) return errno;
  const bool placed = NamesOpenFile(FFolder, FName, FHandle);
  if (placed && !exchanged) FTempName.clear();
  if (!placed && exchanged) renameat2(FFolder, FTempName.c_str(), FFolder, FName.c_str(), RENAME_EXCHANGE);
  if (!placed && !exchanged) unlinkat(FFolder, FName.c_str(), 0);
  // Under the new file's name now: the earlier file (placed), or the other's file (not placed).
  if (exchanged) ForgetName(FTempName);
  FPlaced = placed;
  return placed ? 0 : EAGAIN;
}

bool TFileReplacement::MoveToNewFile() {
  struct stat written{};
  std::string unused;
  const int fresh = fstat(FHandle, &written) == 0 ? MakeUnnamedOrLockedFile(FFolder, 0600, unused) : -1;
  if (fresh < 0 || !unused.empty()) {
    if (fresh >= 0) close(fresh), unlinkat(FFolder, unused.c_str(), 0);
    errno = EAGAIN;
    return false;
  }
  const bool moved = CopyBytes(FHandle, fresh) && KeepAttributes(fresh, written, "/proc/self/fd/" + std::to_string(FHandle)) &&
                     fsync(fresh) == 0;
  if (!moved) {
    close(fresh);
    errno = EAGAIN;
    return false;
  }
  close(FHandle);
  FHandle = fresh;
  return true;
}

void TFileReplacement::Abandon() {
  if (FPlaced || FAbandoned) return;
  FAbandoned = true;
  if (FInPlace && FRegular && FCopy >= 0) {
    FPutBack = ftruncate(FHandle, 0) == 0 && CopyBytes(FCopy, FHandle) && fsync(FHandle) == 0;
  }
  CloseAll();
}

String TFileReplacement::FailureOutcome() const {
  const bool untouched = !FInPlace || !FRegular || FPutBack || (!FAbandoned && FCopy >= 0);
  return untouched ? String(kUntouched) : String(u"the file there was written in place and may now be incomplete");
}

void TFileReplacement::ForgetName(std::string& Name) {
  if (!Name.empty()) unlinkat(FFolder, Name.c_str(), 0);
  Name.clear();
}

void TFileReplacement::CloseAll() {
  ForgetName(FTempName);
  ForgetName(FCopyName);
  CloseHandle(FHandle);
  CloseHandle(FCopy);
}

void TFileReplacement::Fail(int Error, bool ByFolder) {
  CloseAll();
  CloseHandle(FFolder);
  throw EFCreateError(u"Cannot write %s: %s; %s", {NameInMessage(FTarget), WriteRefusalText(Error, ByFolder), String(kUntouched)});
}

void NameUnwrittenFile(Exception& E, const String& Target, const String& Outcome) {
  const String shown = NameInMessage(Target);
  if (Target.empty() || E.Message().find(shown) != String::npos) return;
  E.SetMessage(Format(u"%s\n%s was not written; %s.", {E.Message(), shown, Outcome}));
}

void NameUnwrittenFile(Exception& E, const String& Target) { NameUnwrittenFile(E, Target, kUntouched); }

void TFileReplacement::NameTarget(Exception& E) {
  Abandon();
  NameUnwrittenFile(E, FTarget, FailureOutcome());
}

void ReplaceFile(const String& Target, const std::function<void(TFileReplacement& File)>& Write) {
  TFileReplacement file(Target);
  try {
    Write(file);
    file.Commit();
  } catch (Exception& e) {
    file.NameTarget(e);
    throw;
  }
}

void ReplaceFileThroughStream(const String& Target, const std::function<void(TStream& File)>& Write) {
  ReplaceFile(Target, [&](TFileReplacement& File) {
    TFileStream stream(File.Handle(), Target);
    Write(stream);
  });
}
