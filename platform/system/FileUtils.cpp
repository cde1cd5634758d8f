/*
 * Turns the framework's file routines into POSIX calls: a String name becomes bytes through
 * Native, a system call runs, and a failure's errno becomes the Win32 last error. Names are taken
 * apart as plain text, without asking the disk. File times pass through LocalDateTime or PackDos,
 * both built on local calendar fields. A search keeps its state in the caller's TSearchRec:
 * FindFirst sets it up, FindNext reads on, and FindClose must end it to release the directory
 * handle. Describe fills the record both for searches and for FileGetAttr.
 */
#include "platform/system/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/FileNameText.h"
#include "platform/system/OsError.h"
#include "platform/system/StringUtils.h"

namespace {

std::string Native(const String& name) { return FileNameToBytes(name); }

// Sets the last error from errno and returns false, for the one-line failure paths.
bool FailWithErrno() {
  // Has to run straight after the failing call, because another library call could overwrite
  // errno.
  SetLastErrorFromErrno(errno);
  return false;
}

std::size_t LastDelimiter(const String& name) { return name.rfind(PathDelim); }

// ---- Calendar arithmetic for TDateTime (days since 1899-12-30) ---------------------------------

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March, so the leap day falls at its end and month lengths follow one
  // formula. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 gives 0.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first to land in the era below;
  // this keeps yoe within 0..399.
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10,
// hence day 1, month 1, and the year goes up by one because January belongs to the March-based
// year before.
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Holds -25569, the day number of 1899-12-30 counted from 1970. Subtracting it turns a day count
// from 1970 into a TDateTime day, and adding it goes back.
const long long unixEpochDays = DaysFromCivil(1899, 12, 30);  // negative: 1899 is before 1970

TDateTime LocalDateTime(const timespec& t) {
  std::tm tm{};
  time_t seconds = t.tv_sec;
  localtime_r(&seconds, &tm);
  long long days = DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                 static_cast<unsigned>(tm.tm_mday)) - unixEpochDays;
  // The time of day becomes a fraction of 86400 seconds, so 18:00 gives 0.75; the nanoseconds keep
  // the part below a second.
  double secondOfDay = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + t.tv_nsec / 1e9;
  return static_cast<double>(days) + secondOfDay / 86400.0;
}

Integer PackDos(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  // The year has seven bits, 0 to 127 after 1980, so other years have no packed form. From 2044 on
  // the top bit is set and a valid result is negative: test for -1, not for below zero.
  if (year < 1980 || year > 2107) return -1;
  // For 2024-05-17 13:45:31 the date word is 44 << 9 | 5 << 5 | 17 = 0x58B1 and the time word 13
  // << 11 | 45 << 5 | 15 = 0x6DAF. Odd seconds round down, here to 30.
  auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return static_cast<Integer>((date << 16) | time);
}

Integer DosFromTime(time_t seconds) {
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return PackDos(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday),
                 tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// ---- Searching -----------------------------------------------------------------------------------

bool HasWildcards(const String& mask) { return mask.find_first_of(u"*?") != String::npos; }

// Fills the record for folder + name; false when the entry vanished.
bool Describe(const String& folder, const String& name, TSearchRec& f) {
  // The folder must be empty or end with its delimiter, since the two parts are simply joined.
  // When lstat fails the record is left untouched and errno still tells the cause, which
  // FileGetAttr reads.
  std::string path = Native(folder + name);
  struct stat link{}, target{};
  if (lstat(path.c_str(), &link) != 0) return false;
  bool isLink = S_ISLNK(link.st_mode);
  // A link is described by its target; a dangling one falls back to the link's own data and so
  // counts as faArchive with faSymLink.
  const struct stat& st = isLink && stat(path.c_str(), &target) == 0 ? target : link;
  Integer attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= faDirectory;
  else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) attr |= faArchive;
  else attr |= faSysFile;
  if (isLink) attr |= faSymLink;
  if (!(st.st_mode & S_IWUSR)) attr |= faReadOnly;
  if (!name.empty() && name[0] == u'.' && name != u"." && name != u"..") attr |= faHidden;
  f.Name = name;
  f.Attr = attr;
  f.Size = S_ISDIR(st.st_mode) ? 0 : static_cast<Int64>(st.st_size);
  f.Time = DosFromTime(st.st_mtim.tv_sec);
  f.TimeStamp = LocalDateTime(st.st_mtim);
  return true;
}

// ExcludeAttr holds the kinds the caller did not ask for, so one shared bit rejects the entry.
// Read-only, archive and link bits are not among them and do not hide an entry.
bool Wanted(const TSearchRec& f) { return (f.Attr & f.ExcludeAttr) == 0; }

std::vector<std::string> CommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  // Every argument ends in a zero byte, so empty arguments survive: "prog\0-x\0\0" gives "prog",
  // "-x" and "".
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == '\0') {
      args.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  return args;
}

}  // namespace

bool MatchesMask(const String& name, const String& mask) {
  // The walk below would insist on a dot for "*.*" and turn down a name such as "README".
  if (mask == u"*" || mask == u"*.*") return true;
  const String n = AnsiUpperCase(name), m = AnsiUpperCase(mask);
  std::size_t i = 0, j = 0, star = String::npos, resume = 0;
  while (i < n.size()) {
    if (j < m.size() && (m[j] == u'?' || m[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < m.size() && m[j] == u'*') {
      // Remembers the latest star and lets it match nothing at first. On a later mismatch the star
      // takes one more character and the mask restarts behind it: "abab" against "*ab" uses up the
      // mask at the first "ab", retries from 1, then matches from 2.
      star = j++;
      resume = i;
    } else if (star != String::npos) {
      j = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (j < m.size() && m[j] == u'*') ++j;
  // Stars left over may match nothing; any other mask character left over means the name was too
  // short.
  return j == m.size();
}

// ---- File names ------------------------------------------------------------------------------------

String ExtractFilePath(const String& fileName) {
  auto at = LastDelimiter(fileName);
  return at == String::npos ? String() : fileName.substr(0, at + 1);
}

String ExtractFileDir(const String& fileName) {
  auto at = LastDelimiter(fileName);
  if (at == String::npos) return String();
  // A file directly under the root has the root as its folder: "/etc" gives "/", not "".
  return at == 0 ? String(1, PathDelim) : fileName.substr(0, at);
}

String ExtractFileName(const String& fileName) {
  auto at = LastDelimiter(fileName);
  return at == String::npos ? fileName : fileName.substr(at + 1);
}

String ExtractFileExt(const String& fileName) {
  // Looking for either character stops a dot in a folder name from counting: "/v1.2/readme" has no
  // extension. A name like ".profile" is all extension.
  auto at = fileName.find_last_of(u"./");
  return at == String::npos || fileName[at] != u'.' ? String() : fileName.substr(at);
}

String ExtractFileDrive(const String&) { return String(); }

// The extension must bring its own dot: "a.txt" with ".bak" gives "a.bak", and with "" gives "a".
String ChangeFileExt(const String& fileName, const String& extension) {
  auto at = fileName.find_last_of(u"./");
  if (at == String::npos || fileName[at] != u'.') return fileName + extension;
  return fileName.substr(0, at) + extension;
}

// An empty path becomes "/".
String IncludeTrailingPathDelimiter(const String& path) {
  return !path.empty() && path.back() == PathDelim ? path : path + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& path) {
  return path.size() > 1 && path.back() == PathDelim ? path.substr(0, path.size() - 1) : path;
}

String ExpandFileName(const String& fileName) {
  if (fileName.empty()) return String();
  String full = fileName[0] == PathDelim ? fileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + fileName;
  std::vector<String> parts;
  std::size_t start = 0;
  // The bound includes full.size() so that a last segment ending there is still taken.
  // "/a/./b//../c/" leaves the parts a and c and gives "/a/c/"; a ".." at the root is dropped.
  while (start <= full.size()) {
    auto end = full.find(PathDelim, start);
    if (end == String::npos) end = full.size();
    String part = full.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  String out;
  for (const auto& p : parts) out += PathDelim + p;
  if (out.empty()) return String(1, PathDelim);
  if (fileName.back() == PathDelim) out += PathDelim;
  return out;
}

// ---- Files and folders -------------------------------------------------------------------------------

bool FileExists(const String& fileName) {
  struct stat st{};
  // Whatever is not a folder counts, devices and pipes included.
  return !fileName.empty() && stat(Native(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& directory) {
  struct stat st{};
  return !directory.empty() && stat(Native(directory).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const String& dir) {
  String d = ExcludeTrailingPathDelimiter(dir);
  if (d.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (DirectoryExists(d)) return true;
  String parent = ExtractFileDir(d);
  // Parents are made first, by recursion. It stops at an existing folder, at a relative name
  // without a parent (""), or at the root, which is its own parent.
  if (!parent.empty() && parent != d && !ForceDirectories(parent)) return false;
  // The second test accepts a folder that someone else created between the check above and mkdir.
  return CreateDir(d) || DirectoryExists(d);
}

bool CreateDir(const String& dir) {
  if (mkdir(Native(dir).c_str(), 0777) == 0) return true;
  // A missing parent is a missing path, not a missing file.
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
  return false;
}

bool RemoveDir(const String& dir) { return rmdir(Native(dir).c_str()) == 0 || FailWithErrno(); }

// For a symbolic link this removes the link and leaves its target alone.
bool DeleteFile(const String& fileName) { return unlink(Native(fileName).c_str()) == 0 || FailWithErrno(); }

bool RenameFile(const String& oldName, const String& newName) {
  std::string from = Native(oldName), to = Native(newName);
  // The flag makes the test for an existing target and the rename a single step in the kernel.
  // Only EINVAL and ENOSYS, which can mean the flag is not supported, lead on to the fallback.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return FailWithErrno();
  // The file system cannot refuse to replace by itself: check first.
  struct stat st{};
  // lstat rather than stat, so a dangling link also counts as a name already taken.
  if (lstat(to.c_str(), &st) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0 || FailWithErrno();
}

String GetCurrentDir() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE only means the buffer is too small, so it doubles and asks again; other errors end
    // with "".
    if (errno != ERANGE) {
      SetLastErrorFromErrno(errno);
      return String();
    }
    buffer.resize(buffer.size() * 2);
  }
  return FileNameToString(buffer.data());
}

// The current folder belongs to the whole process, so this changes what relative names mean in
// every thread.
bool SetCurrentDir(const String& dir) { return chdir(Native(dir).c_str()) == 0 || FailWithErrno(); }

// ---- File times ----------------------------------------------------------------------------------------

Integer FileAge(const String& fileName) {
  struct stat st{};
  if (stat(Native(fileName).c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return -1;
  }
  // -1 can also come from here, for a year that PackDos cannot hold; the last error is not set in
  // that case.
  return DosFromTime(st.st_mtim.tv_sec);
}

bool FileAge(const String& fileName, TDateTime& fileDateTime) {
  struct stat st{};
  // On failure fileDateTime keeps its old value.
  if (stat(Native(fileName).c_str(), &st) != 0) return FailWithErrno();
  fileDateTime = LocalDateTime(st.st_mtim);
  return true;
}

Integer FileGetDate(int handle) {
  struct stat st{};
  if (fstat(handle, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return -1;
  }
  return DosFromTime(st.st_mtim.tv_sec);
}

Integer FileSetDate(const String& fileName, Integer age) {
  auto packed = static_cast<std::uint32_t>(age);
  std::tm tm{};
  // Undoes PackDos; tm_year counts from 1900, hence 80 for 1980.
  tm.tm_year = static_cast<int>(packed >> 25) + 80;
  tm.tm_mon = static_cast<int>((packed >> 21) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>((packed >> 16) & 0x1F);
  tm.tm_hour = static_cast<int>((packed >> 11) & 0x1F);
  tm.tm_min = static_cast<int>((packed >> 5) & 0x3F);
  tm.tm_sec = static_cast<int>(packed & 0x1F) * 2;
  // Lets mktime work out whether daylight saving applied at that local time.
  tm.tm_isdst = -1;
  // Also turns away -1, the "no date" result of FileAge, because its month field reads 15.
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
    return static_cast<Integer>(ERROR_INVALID_PARAMETER);
  timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = mktime(&tm);
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, Native(fileName).c_str(), times, 0) != 0) {
    SetLastErrorFromErrno(errno);
    return static_cast<Integer>(GetLastError());
  }
  return 0;
}

TDateTime FileDateToDateTime(Integer fileDate) {
  auto packed = static_cast<std::uint32_t>(fileDate);
  int year = static_cast<int>(packed >> 25) + 1980;
  unsigned month = (packed >> 21) & 0x0F, day = (packed >> 16) & 0x1F;
  unsigned hour = (packed >> 11) & 0x1F, minute = (packed >> 5) & 0x3F, second = (packed & 0x1F) * 2;
  // No time zone is applied, as both forms are local time. The fields are not checked, so pass
  // only a valid packed date, not -1.
  double days = static_cast<double>(DaysFromCivil(year, month, day) - unixEpochDays);
  return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

Integer DateTimeToFileDate(TDateTime dateTime) {
  double whole = std::trunc(dateTime);
  // Rounding to milliseconds absorbs floating-point error: a time stored a hair under 13:45:30
  // would otherwise be cut to second 29 and packed as 28.
  auto msOfDay = static_cast<long long>(std::llround(std::fabs(dateTime - whole) * 86400000.0));
  // Rounding up at the very end of a day would give hour 24, so it stays at 23:59:59.
  if (msOfDay >= 86400000) msOfDay = 86399999;
  int year;
  unsigned month, day;
  CivilFromDays(static_cast<long long>(whole) + unixEpochDays, year, month, day);
  long long seconds = msOfDay / 1000;
  return PackDos(year, month, day, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                 static_cast<int>(seconds % 60));
}

// ---- Attributes and searching --------------------------------------------------------------------------

Integer FileGetAttr(const String& fileName) {
  TSearchRec f;
  String folder = ExtractFilePath(fileName);
  String name = ExtractFileName(fileName);
  if (name.empty()) {  // "dir/": describe the folder itself
    // Without the delimiter, lstat sees a link to a folder as a link, and the name is there for
    // the hidden test. For "/" the name stays empty and the folder "/" alone is described.
    String dir = ExcludeTrailingPathDelimiter(fileName);
    folder = ExtractFilePath(dir);
    name = ExtractFileName(dir);
  }
  if (!Describe(folder, name, f)) {
    SetLastErrorFromErrno(errno);
    return faInvalid;
  }
  return f.Attr;
}

Integer FileSetAttr(const String& fileName, Integer attr) {
  std::string path = Native(fileName);
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return static_cast<Integer>(GetLastError());
  }
  mode_t mode = st.st_mode & 07777;
  // Read-only takes the write bit from everyone, but clearing it gives it back to the owner alone:
  // 0664 becomes 0444, then 0644.
  mode = (attr & faReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  if (chmod(path.c_str(), mode) != 0) {
    SetLastErrorFromErrno(errno);
    return static_cast<Integer>(GetLastError());
  }
  return 0;
}

Integer FindFirst(const String& path, Integer attr, TSearchRec& f) {
  // The reset drops any handle in the record, so an earlier search must go through FindClose
  // first.
  f = TSearchRec();
  // Collects the special kinds missing from attr: asking for faDirectory alone leaves hidden,
  // system and volume entries excluded.
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  f.FFolder = ExtractFilePath(path);
  f.FMask = ExtractFileName(path);
  // No directory is opened here, so a following FindNext reports the end at once. Letter case is
  // left to the file system, unlike with masks.
  if (!HasWildcards(f.FMask)) {
    // An exact name: one entry or none.
    if (!f.FMask.empty() && Describe(f.FFolder, f.FMask, f) && Wanted(f)) return 0;
    bool folderThere = f.FFolder.empty() || DirectoryExists(f.FFolder);
    DWORD code = folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    SetLastError(code);
    return static_cast<Integer>(code);
  }
  DIR* dir = opendir(f.FFolder.empty() ? "." : Native(f.FFolder).c_str());
  if (!dir) {
    DWORD code = errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno);
    SetLastError(code);
    return static_cast<Integer>(code);
  }
  f.FHandle = dir;
  Integer result = FindNext(f);
  // With no match at all the handle is closed here and the code becomes "not found"; after a 0 the
  // caller has to call FindClose.
  if (result == static_cast<Integer>(ERROR_NO_MORE_FILES)) {
    FindClose(f);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return static_cast<Integer>(ERROR_FILE_NOT_FOUND);
  }
  return result;
}

Integer FindNext(TSearchRec& f) {
  auto* dir = static_cast<DIR*>(f.FHandle);
  if (!dir) {
    SetLastError(ERROR_NO_MORE_FILES);
    return static_cast<Integer>(ERROR_NO_MORE_FILES);
  }
  while (dirent* entry = readdir(dir)) {
    String name = FileNameToString(entry->d_name);
    // The mask is tested first to spare a file lookup for other names. An entry deleted since
    // readdir fails in Describe and is skipped.
    if (MatchesMask(name, f.FMask) && Describe(f.FFolder, name, f) && Wanted(f)) return 0;
  }
  SetLastError(ERROR_NO_MORE_FILES);
  return static_cast<Integer>(ERROR_NO_MORE_FILES);
}

void FindClose(TSearchRec& f) {
  if (f.FHandle) closedir(static_cast<DIR*>(f.FHandle));
  // Clearing the handle makes a second FindClose do nothing and a later FindNext report the end.
  f.FHandle = nullptr;
}

// ---- Program, temporary files, identifiers --------------------------------------------------------------

String ParamStr(Integer index) {
  if (index == 0) {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink adds no closing zero, so the length has to come from n.
    return n > 0 ? FileNameToString(std::string_view(buffer.data(), static_cast<std::size_t>(n))) : String();
  }
  auto args = CommandLine();
  return index > 0 && static_cast<std::size_t>(index) < args.size() ? UTF8ToString(args[static_cast<std::size_t>(index)]) : String();
}

Integer ParamCount() {
  auto n = CommandLine().size();
  // The first entry is the program itself; an unreadable list gives 0 instead of wrapping below
  // zero.
  return n > 0 ? static_cast<Integer>(n - 1) : 0;
}

String GetTempPath() {
  const char* dir = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  return IncludeTrailingPathDelimiter(FileNameToString(dir && *dir ? dir : "/tmp"));
}

String GetTempFileName(const String& dir, const String& prefix) {
  std::string pattern = Native(IncludeTrailingPathDelimiter(dir) + prefix) + "XXXXXX.tmp";
  // Replaces the six X's inside pattern itself; 4 is the length of ".tmp", which stays behind
  // them.
  int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return String();
  }
  // Only the descriptor goes; the empty file stays to hold the name, and the caller has to delete
  // it.
  close(fd);
  return FileNameToString(pattern);
}

Integer CreateGUID(TGUID& guid) {
  std::uint8_t bytes[16];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    // A call may deliver fewer bytes than asked or be interrupted, so the loop goes on until all
    // 16 are there.
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  guid.D1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
            static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  guid.D2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.D3 = static_cast<std::uint16_t>(((bytes[6] << 8) | bytes[7]) & 0x0FFF) | 0x4000;  // version 4
  for (int i = 0; i < 8; ++i) guid.D4[i] = bytes[8 + i];
  guid.D4[0] = static_cast<std::uint8_t>((guid.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return 0;
}

String GUIDToString(const TGUID& g) {
  // The text takes 38 characters and a closing zero.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.D1, g.D2, g.D3,
                g.D4[0], g.D4[1], g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
  return UTF8ToString(text);
}

String GetShortPathName(const String& path) {
  struct stat st{};
  if (path.empty() || stat(Native(path).c_str(), &st) != 0) {
    // stat was not called for an empty path, so errno would be stale; ENOENT stands in.
    SetLastErrorFromErrno(path.empty() ? ENOENT : errno);
    return String();
  }
  return path;
}
