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

// A name that reaches the file open as Handle itself, whatever has its name since.
std::string Reopener(int Handle) { return "/proc/self/fd/" + std::to_string(Handle); }

// The kernel's rule for links in shared folders, kept here whatever the machine's setting: in a
// sticky folder everyone may write to, a link is followed only when it belongs to the follower or
// to the folder's owner. Anyone else's could lead the write to any file of the writer's.
bool MayFollowLink(const struct stat& Folder, const struct stat& Link) {
  const bool shared = (Folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || Link.st_uid == geteuid() || Link.st_uid == Folder.st_uid;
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

// The extended attributes (its ACLs among them) of the file open as From on the file open as To,
// and none that the folder gave To besides. False when they cannot all be given. From may be open
// only as a path: its attributes are read through the name that reaches it.
bool CopyAttributes(int From, int To) {
  const std::string from = Reopener(From);
  std::vector<std::string> names, inherited;
  if (!AttributeNames([&](char* Buffer, size_t Size) { return listxattr(from.c_str(), Buffer, Size); }, names) ||
      !AttributeNames([&](char* Buffer, size_t Size) { return flistxattr(To, Buffer, Size); }, inherited))
    return false;
  for (const std::string& name : inherited)
    if (std::find(names.begin(), names.end(), name) == names.end() && fremovexattr(To, name.c_str()) != 0) return false;
  for (const std::string& name : names) {
    const ssize_t size = getxattr(from.c_str(), name.c_str(), nullptr, 0);
    std::string value(static_cast<std::size_t>(std::max<ssize_t>(size, 0)), '\0');
    if (size < 0 || getxattr(from.c_str(), name.c_str(), value.data(), value.size()) != size ||
        fsetxattr(To, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
  }
  return true;
}

// The mode, owner and group of Earlier (the file open as From) on the file open as Handle. Owner
// and group first: giving them clears the set-id bits that the mode then puts back.
bool KeepAttributes(int Handle, const struct stat& Earlier, int From) {
  struct stat now{};
  if (fstat(Handle, &now) != 0) return false;
  if ((now.st_uid != Earlier.st_uid || now.st_gid != Earlier.st_gid) &&
      fchown(Handle, Earlier.st_uid, Earlier.st_gid) != 0)
    return false;
  return fchmod(Handle, Earlier.st_mode & 07777) == 0 && CopyAttributes(From, Handle);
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

std::size_t LongestName(int Folder) {
  const long longest = fpathconf(Folder, _PC_NAME_MAX);
  return static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX);
}

}  // namespace

TFileReplacement::TFileReplacement(const String& Target) : FTarget(Target) {
  std::string path = FileNameToBytes(Target);
  if (path.empty() || path.find('\0') != std::string::npos) Fail(ENOENT, false);
  if (const int error = FollowLinks(path)) Fail(error, false);
  if (FName.size() > LongestName(FFolder)) Fail(ENAMETOOLONG, false);

  RemoveLeftovers(FFolder);
  // What is at the target decides how it is replaced: a file with other names is written in place.
  // Another writer may give the name to a file of its own meanwhile: it is then looked at again.
  for (int attempt = 1;; ++attempt) {
    struct stat earlier{};
    const bool exists = LookAtEarlier(earlier);
    if (exists && S_ISDIR(earlier.st_mode)) Fail(EISDIR, false);
    // Links were followed above: one here now was put in the name's place since.
    if (exists && S_ISLNK(earlier.st_mode)) Fail(EAGAIN, false);
    // A pipe or a device would hand the content to someone else, or hang the writer.
    if (exists && !S_ISREG(earlier.st_mode)) Refuse(NotAFileRefusalText(earlier.st_mode));
    if (exists && faccessat(AT_FDCWD, Reopener(FEarlier).c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, false);

    int error = 0;
    // A new file would part the name from the file's other names.
    if (!exists || OwnLinks(earlier) <= 1) {
      if (MakeNewFile(exists ? &earlier : nullptr, error)) return;
      if (!exists || (error != 0 && error != EACCES && error != EPERM)) Fail(error, true);
    }
    // The earlier file is written in place: a folder that refuses a new file refuses its copy too.
    if (OpenInPlace(earlier, error == 0)) return;
    if (attempt == kPlaceAttempts) Fail(EAGAIN, false);
  }
}

TFileReplacement::~TFileReplacement() {
  Abandon();
  CloseAll();
  CloseHandle(FEarlier);
  CloseHandle(FFolder);
}

int TFileReplacement::FollowLinks(std::string Path) {
  TFolderAndName place = Split(Path);
  // The kernel follows the links among the folders, under its own rules.
  FFolder = open(place.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int links = 0;; ++links) {
    if (FFolder < 0) return errno;
    FName = place.Name;
    if (FName.empty() || FName == "." || FName == "..") return EISDIR;
    struct stat link{}, folder{};
    if (!LookAtEarlier(link) || !S_ISLNK(link.st_mode)) return 0;
    if (links == kMaxLinks) return ELOOP;
    if (fstat(FFolder, &folder) != 0) return errno;
    if (!MayFollowLink(folder, link)) Refuse(ForeignLinkRefusalText(links == 0 ? String() : NameInMessage(FileNameToString(Path))));
    std::string leadsTo(PATH_MAX, '\0');
    const ssize_t n = readlinkat(FEarlier, "", leadsTo.data(), leadsTo.size());
    if (n < 0) return errno;
    leadsTo.resize(static_cast<std::size_t>(n));
    // A link's own path, for a message that names one further on.
    Path = leadsTo.front() == '/' ? leadsTo : Split(Path).Folder + "/" + leadsTo;
    place = Split(leadsTo);
    const int next = openat(FFolder, place.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    CloseHandle(FFolder);
    FFolder = next;
  }
}

bool TFileReplacement::LookAtEarlier(struct stat& Earlier) {
  CloseHandle(FEarlier);
  FEarlier = openat(FFolder, FName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (FEarlier < 0) {
    if (errno != ENOENT) Fail(errno, false);
    return false;
  }
  if (fstat(FEarlier, &Earlier) != 0) Fail(errno, false);
  return true;
}

// A group placing its files gives each earlier file a second name for a while, its kept copy's
// name: that is no link of the file's own, which a write in place would have to keep.
nlink_t TFileReplacement::OwnLinks(const struct stat& Earlier) const {
  nlink_t links = Earlier.st_nlink;
  const std::size_t longest = LongestName(FFolder);
  for (int attempt = 1; attempt <= kKeptCopyAttempts && links > 1; ++attempt) {
    struct stat kept{};
    const std::string name = KeptCopyName(FName, attempt, longest);
    if (fstatat(FFolder, name.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(kept, Earlier)) --links;
  }
  return links;
}

bool TFileReplacement::MakeNewFile(const struct stat* Earlier, int& Error) {
  // While it is written, an earlier file's new content is for its owner's eyes only.
  FHandle = MakeUnnamedOrLockedFile(FFolder, Earlier ? 0600 : 0666, FTempName);
  if (FHandle < 0) {
    Error = errno;
    return false;
  }
  if (!Earlier || KeepAttributes(FHandle, *Earlier, FEarlier)) return true;
  CloseAll();
  Error = 0;
  return false;
}

bool TFileReplacement::OpenInPlace(const struct stat& Earlier, bool WithCopy) {
  // The very file that was looked at, whatever has taken its name since.
  FHandle = open(Reopener(FEarlier).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (FHandle < 0) Fail(errno, false);
  // The name must still be that file, or the write would go to a file no longer there.
  if (!NamesOpenFile(FFolder, FName, FHandle)) {
    CloseHandle(FHandle);
    return false;
  }
  FInPlace = true;
  if (WithCopy) {
    const int error = KeepCopy(Earlier);
    // Without room for the copy, the file could not be put back: it is not touched.
    if (error != 0 && error != EACCES && error != EPERM) Fail(error, true);
  }
  if (ftruncate(FHandle, 0) != 0) {
    const int error = errno;
    RemoveCopy();
    Fail(error, false);
  }
  return true;
}

int TFileReplacement::KeepCopy(const struct stat& Earlier) {
  std::string unnamed;
  FCopy = MakeUnnamedOrLockedFile(FFolder, 0600, unnamed);
  // The copy is named only once it is whole on the disk: a named copy is always the earlier file.
  // It is the earlier owner's, where this user may give it, so that it is theirs to put back.
  bool whole = FCopy >= 0 && CopyBytes(FHandle, FCopy) && fsync(FCopy) == 0;
  int error = errno;
  if (whole) {
    KeepAttributes(FCopy, Earlier, FEarlier);
    FCopyName = LinkUnderKeptName(FName, LongestName(FFolder), [&](const std::string& Name) {
      return unnamed.empty() ? linkat(AT_FDCWD, Reopener(FCopy).c_str(), FFolder, Name.c_str(), AT_SYMLINK_FOLLOW)
                             : renameat2(FFolder, unnamed.c_str(), FFolder, Name.c_str(), RENAME_NOREPLACE);
    });
    error = errno;
    whole = !FCopyName.empty();
    if (whole && !unnamed.empty()) unnamed.clear();
  }
  ForgetName(unnamed);
  if (whole) return 0;
  CloseHandle(FCopy);
  return error;
}

void TFileReplacement::RemoveCopy() {
  ForgetNameOf(FCopyName, FCopy);
  CloseHandle(FCopy);
}

void TFileReplacement::Finish() {
  if (FFinished) return;
  if (fsync(FHandle) != 0)
    throw EWriteError(u"Error writing output file %s: %s; %s", {NameInMessage(FTarget), WriteRefusalText(errno, false), FailureOutcome()});
  FFinished = true;
  // Whole now: the copy of the earlier bytes is no longer needed.
  RemoveCopy();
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
      const std::string self = Reopener(FHandle);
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
  const bool moved = CopyBytes(FHandle, fresh) && KeepAttributes(fresh, written, FHandle) && fsync(fresh) == 0;
  if (!moved) {
    close(fresh);
    errno = EAGAIN;
    return false;
  }
  close(FHandle);
  FHandle = fresh;
  return true;
}

void TFileReplacement::KeepEarlier() {
  if (FInPlace || FEarlier < 0) return;
  const std::string self = Reopener(FEarlier);
  FKeptName = LinkUnderKeptName(FName, LongestName(FFolder), [&](const std::string& Name) {
    return linkat(AT_FDCWD, self.c_str(), FFolder, Name.c_str(), AT_SYMLINK_FOLLOW);
  });
}

// Unless another writer's file has taken the name since. An earlier file that could not be given
// a second name has no way back.
void TFileReplacement::PutEarlierBack() {
  if (FPlaced && !FInPlace && NamesOpenFile(FFolder, FName, FHandle)) {
    if (FEarlier < 0)
      unlinkat(FFolder, FName.c_str(), 0);
    else if (!FKeptName.empty() && NamesOpenFile(FFolder, FKeptName, FEarlier) &&
             renameat(FFolder, FKeptName.c_str(), FFolder, FName.c_str()) == 0)
      FKeptName.clear();
  }
  ForgetEarlier();
}

void TFileReplacement::ForgetEarlier() { ForgetNameOf(FKeptName, FEarlier); }

String TFileReplacement::WrittenName() const {
  std::string folder(PATH_MAX, '\0');
  const ssize_t n = readlink(Reopener(FFolder).c_str(), folder.data(), folder.size());
  if (n <= 0) return FTarget;
  folder.resize(static_cast<std::size_t>(n));
  return FileNameToString((folder == "/" ? "" : folder) + "/" + FName);
}

void TFileReplacement::Abandon() {
  if (FPlaced || FAbandoned) return;
  FAbandoned = true;
  if (FInPlace && FCopy >= 0) {
    FPutBack = ftruncate(FHandle, 0) == 0 && CopyBytes(FCopy, FHandle) && fsync(FHandle) == 0;
    // Not put back, the copy stays for the user.
    if (FPutBack) RemoveCopy();
  }
  CloseAll();
}

String TFileReplacement::FailureOutcome() const {
  if (!FInPlace || FPutBack || (!FAbandoned && FCopy >= 0)) return kUntouched;
  if (!FCopyName.empty())
    return Format(u"the file there was written in place and may now be incomplete; its earlier content is kept beside it as %s",
                  {NameInMessage(FileNameToString(FCopyName))});
  return u"the file there was written in place and may now be incomplete";
}

void TFileReplacement::ForgetName(std::string& Name) {
  if (!Name.empty()) unlinkat(FFolder, Name.c_str(), 0);
  Name.clear();
}

void TFileReplacement::ForgetNameOf(std::string& Name, int Handle) {
  if (!Name.empty() && Handle >= 0 && NamesOpenFile(FFolder, Name, Handle)) unlinkat(FFolder, Name.c_str(), 0);
  Name.clear();
}

void TFileReplacement::CloseAll() {
  ForgetName(FTempName);
  CloseHandle(FHandle);
  CloseHandle(FCopy);
}

void TFileReplacement::Fail(int Error, bool ByFolder) { Refuse(WriteRefusalText(Error, ByFolder)); }

void TFileReplacement::Refuse(const String& Why) {
  CloseAll();
  CloseHandle(FEarlier);
  CloseHandle(FFolder);
  throw EFCreateError(u"Cannot write %s: %s; %s", {NameInMessage(FTarget), Why, String(kUntouched)});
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
