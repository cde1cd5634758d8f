/*
 * Writes and reads zip archives through minizip, and adds the path and text helpers this needs.
 * The writing and reading sides have separate handles, each opened by the first call that needs it
 * and closed when another archive is set or the object is destroyed. An archive being written is
 * complete only after CloseZip, which writes its directory. Both sides share FBuffer and the
 * reading side has one current entry, so calls on one object must not overlap, not even from its
 * callbacks.
 */
#include "export/package/QExport4ZipMcpt.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/system/DateTime.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"

namespace QExport4 {

namespace {

// The size of one read or write step: a 20000-byte file is normally handled as 8192, 8192 and 3616
// bytes.
constexpr std::size_t kBufferSize = 8192;
// The name arrays have one byte more and start zeroed. minizip adds no end mark when a name fills
// the whole buffer, so the spare byte ends the text.
constexpr int kNameBufferSize = 256;
// General purpose flag 11: the entry name is UTF-8 (our file names are).
constexpr uLong kUtf8NameFlag = 1 << 11;

zipFile Zip(void* h) { return static_cast<zipFile>(h); }
unzFile Unz(void* h) { return static_cast<unzFile>(h); }

bool HasNonAscii(const std::string& s) {
  // The bytes must be unsigned: with a signed char, values from 0x80 up would be negative and the
  // test would never hold.
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

// The file's last-write time in local time, broken down for the entry header.
bool FileTimeOf(int Handle, tm_zip& out) {
  struct stat st{};
  if (fstat(Handle, &st) != 0) return false;
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  out.tm_sec = local.tm_sec;
  out.tm_min = local.tm_min;
  out.tm_hour = local.tm_hour;
  out.tm_mday = local.tm_mday;
  out.tm_mon = local.tm_mon;
  // tm counts years from 1900 while the entry header takes the full year, so 124 becomes 2024.
  // Months run from 0 to 11 in both.
  out.tm_year = local.tm_year + 1900;
  return true;
}

// minizip counts months from 0 and the encoder from 1, hence the + 1. A TDateTime holds days with
// the time as a fraction, so the parts can be added: 12:00 adds 0.5.
TDateTime EntryTime(const tm_unz& t) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(static_cast<Word>(t.tm_year), static_cast<Word>(t.tm_mon + 1), static_cast<Word>(t.tm_mday), date);
  TryEncodeTime(static_cast<Word>(t.tm_hour), static_cast<Word>(t.tm_min), static_cast<Word>(t.tm_sec), 0, time);
  return date + time;
}

// minizip's open, for an archive written into a file already open: a stream over a copy of the
// descriptor that Opaque points at.
voidpf ZCALLBACK OpenCopyOfDescriptor(voidpf Opaque, const void*, int) {
  // minizip closes its stream at the end, which closes only this copy and leaves the caller's
  // descriptor open.
  const int copy = fcntl(*static_cast<const int*>(Opaque), F_DUPFD_CLOEXEC, 0);
  std::FILE* file = copy < 0 ? nullptr : fdopen(copy, "w+b");
  // A failed fdopen does not take over the descriptor, so it has to be closed here.
  if (!file && copy >= 0) close(copy);
  return file;
}

}  // namespace

TMiniZip::TMiniZip() : FBuffer(kBufferSize) {}

// The result of CloseZip is lost here. A caller that must know whether the archive was completed
// calls CloseZip itself first.
TMiniZip::~TMiniZip() {
  CloseZip();
  CloseUnzip();
}

void TMiniZip::SetZipfile(const String& Value) {
  // Setting the same path again keeps the open archive, so further files go into it. After
  // SetZipHandle the same name still switches back to opening by path.
  if (Value == FZipfile && FZipDescriptor < 0) return;
  CloseZip();
  FZipfile = Value;
  FZipDescriptor = -1;
}

// Name must not be empty, since EnsureZipOpen refuses to open without one, though the file is not
// opened by it. The descriptor stays the caller's and must remain open until the archive has been
// opened, which happens at the first add.
void TMiniZip::SetZipHandle(int Handle, const String& Name) {
  CloseZip();
  FZipfile = Name;
  FZipDescriptor = Handle;
}

void TMiniZip::SetUnZipfile(const String& Value) {
  if (Value == FUnZipfile) return;
  CloseUnzip();
  FUnZipfile = Value;
  // The cached total belongs to the previous archive; -1 makes UnzAllUnComprSize count again.
  FUnzAllUnComprSize = -1;
}

// Having nothing open counts as success. The handle is cleared even when zipClose fails, so it
// cannot be closed twice.
bool TMiniZip::CloseZip() {
  if (!FZipHandle) return true;
  const int rc = zipClose(Zip(FZipHandle), nullptr);
  FZipHandle = nullptr;
  return rc == ZIP_OK;
}

void TMiniZip::CloseUnzip() {
  if (!FUnzipHandle) return;
  unzClose(Unz(FUnzipHandle));
  FUnzipHandle = nullptr;
}

// AppendMode matters only when this call does the opening; an archive that is already open goes on
// in the mode it was opened with.
bool TMiniZip::EnsureZipOpen(int AppendMode) {
  if (FZipHandle || FZipfile.empty()) return FZipHandle != nullptr;
  if (FZipDescriptor < 0) {
    FZipHandle = zipOpen64(FileNameToBytes(FZipfile).c_str(), AppendMode);
  } else {
    zlib_filefunc64_def files;
    // Fills in the standard stdio functions, of which only the opening one is then replaced. That
    // one ignores the path and finds the descriptor through opaque.
    fill_fopen64_filefunc(&files);
    files.zopen64_file = OpenCopyOfDescriptor;
    files.opaque = &FZipDescriptor;
    FZipHandle = zipOpen2_64("", AppendMode, nullptr, &files);
  }
  return FZipHandle != nullptr;
}

// Starts a new archive behind the existing bytes of the file instead of replacing them. It has to
// come before the first add, which would otherwise open the archive in create mode.
void TMiniZip::OpenAppendZipfile() {
  CloseZip();
  EnsureZipOpen(APPEND_STATUS_CREATEAFTER);
}

Integer TMiniZip::AddToZipFile(const String& FileName, const String& FileName_InZip, bool Stored) {
  if (!FileExists(FileName)) return ZIP_ADD_FAILED;
  const int in = open(FileNameToBytes(FileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return ZIP_ADD_FAILED;
  const Integer rc = AddHandleToZip(in, FileName, FileName_InZip, Stored);
  close(in);
  return rc;
}

// Returns ZIP_OK, ZIP_ADD_FAILED or a minizip error. Name is used only for progress reports, and
// Handle is left open for the caller, as AddToZipFile relies on.
Integer TMiniZip::AddHandleToZip(int Handle, const String& Name, const String& FileName_InZip, bool Stored) {
  const bool open = EnsureZipOpen(APPEND_STATUS_CREATE);
  const std::string entry = UTF8Encode(FileName_InZip);
  zip_fileinfo info{};
  if (entry.empty() || !open || !FileTimeOf(Handle, info.tmz_date)) return ZIP_ADD_FAILED;
  // Stored entries use method 0 and level 0, the others deflate. The negative window size asks for
  // raw deflate data without a zlib header, as zip entries hold it.
  const int rc = zipOpenNewFileInZip4_64(Zip(FZipHandle), entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         Stored ? 0 : Z_DEFLATED, Stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                         DEF_MEM_LEVEL,
                                         Z_DEFAULT_STRATEGY, nullptr, 0, 0, HasNonAscii(entry) ? kUtf8NameFlag : 0,
                                         0);
  if (rc != ZIP_OK) return rc;
  if (OnProgress.Assigned()) OnProgress(nullptr, ptZipStart, Name, 0);
  bool failed = false;
  // Read from the start, whatever the descriptor's position.
  for (off_t at = 0;;) {
    const ssize_t n = pread(Handle, FBuffer.data(), FBuffer.size(), at);
    // An interrupted read is repeated at the same offset, so nothing is skipped.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    at += n;
    // Reports the size of this step and not a running total, so a listener has to add the steps
    // up.
    if (OnProgress.Assigned()) OnProgress(nullptr, ptZipping, Name, static_cast<Integer>(n));
    if (zipWriteInFileInZip(Zip(FZipHandle), FBuffer.data(), static_cast<unsigned>(n)) < 0) {
      failed = true;
      break;
    }
  }
  // Done after a failure too, so that the archive is not left with an entry open.
  const int closed = zipCloseFileInZip(Zip(FZipHandle));
  if (failed) return ZIP_ADD_FAILED;
  return closed;
}

// ---- Unzip side -----------------------------------------------------------------------------------

bool TMiniZip::EnsureUnzipOpen() {
  if (!FUnzipHandle && FileExists(FUnZipfile)) FUnzipHandle = unzOpen64(FileNameToBytes(FUnZipfile).c_str());
  return FUnzipHandle != nullptr;
}

// Walks through all entries and adds up their unpacked sizes. Without CountOnly it also calls
// OnListFile, which must be assigned; ListUnzFiles checks that first. A false result can leave a
// partial total behind.
bool TMiniZip::ListEntries(bool CountOnly) {
  unz_global_info64 global{};
  if (!EnsureUnzipOpen() || unzGetGlobalInfo64(Unz(FUnzipHandle), &global) != UNZ_OK) return false;
  if (unzGoToFirstFile(Unz(FUnzipHandle)) != UNZ_OK) return false;
  FUnzAllUnComprSize = 0;
  for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
    unz_file_info64 info{};
    char name[kNameBufferSize + 1] = {};
    if (unzGetCurrentFileInfo64(Unz(FUnzipHandle), &info, name, kNameBufferSize, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    const Integer uncompressed = static_cast<Integer>(info.uncompressed_size);
    const Integer compressed = static_cast<Integer>(info.compressed_size);
    // The packed size as a percentage of the unpacked size: 250 of 1000 bytes gives 25. An empty
    // entry gives 0, which avoids a division by zero.
    const Integer ratio =
        uncompressed > 0 ? static_cast<Integer>(info.compressed_size * 100 / info.uncompressed_size) : 0;
    if (!CountOnly) OnListFile(nullptr, EntryTime(info.tmu_date), UTF8ToString(name), ratio, uncompressed, compressed);
    FUnzAllUnComprSize += uncompressed;
    // Moves on only if another entry follows, because minizip reports an error code when asked to
    // go past the last one.
    if (i + 1 < global.number_entry && unzGoToNextFile(Unz(FUnzipHandle)) != UNZ_OK) return false;
  }
  return true;
}

bool TMiniZip::ListUnzFiles() { return OnListFile.Assigned() && ListEntries(false); }

Integer TMiniZip::UnzAllUnComprSize() {
  if (FUnzAllUnComprSize >= 0) return FUnzAllUnComprSize;
  // Discards a partial total, so the caller gets -1 and the next call counts again.
  if (!ListEntries(true)) FUnzAllUnComprSize = -1;
  return FUnzAllUnComprSize;
}

bool TMiniZip::UnzExtractFileToMemStream(const String& FileNameInZip) {
  if (!EnsureUnzipOpen()) return false;
  // The 2 makes minizip ignore case when it compares names.
  if (unzLocateFile(Unz(FUnzipHandle), UTF8Encode(FileNameInZip).c_str(), 2) != UNZ_OK) return false;
  if (!FMemStream) FMemStream = std::make_unique<TMemoryStream>();
  // The one stream is reused, so each extraction replaces the previous contents.
  FMemStream->Clear();
  const bool ok = ExtractCurrentEntry(String(), true) == 0;
  // Writing leaves the position at the end; a reader expects to begin at the first byte.
  FMemStream->SetPosition(0);
  return ok;
}

bool TMiniZip::UnzExtractFileTo(const String& FileNameInZip, const String& DestDir) {
  if (!EnsureUnzipOpen()) return false;
  if (unzLocateFile(Unz(FUnzipHandle), UTF8Encode(FileNameInZip).c_str(), 2) != UNZ_OK) return false;
  return ExtractCurrentEntry(AppendBackslash(DestDir), false) == 0;
}

bool TMiniZip::UnzipAllTo(const String& DestDir) {
  unz_global_info64 global{};
  if (!EnsureUnzipOpen() || unzGetGlobalInfo64(Unz(FUnzipHandle), &global) != UNZ_OK) return false;
  const String dest = AppendBackslash(DestDir);
  // An empty archive is a success, and it is tested here because there is no first entry to go to.
  if (global.number_entry == 0) return true;
  if (unzGoToFirstFile(Unz(FUnzipHandle)) != UNZ_OK) return false;
  for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
    // A failed entry is a failure of the whole extraction, not a quiet stop.
    if (ExtractCurrentEntry(dest, false) != 0) return false;
    if (i + 1 < global.number_entry && unzGoToNextFile(Unz(FUnzipHandle)) != UNZ_OK) return false;
  }
  return true;
}

// Extracts the entry that minizip currently points at, so the caller must have located it. Dest is
// empty or ends in a slash, as the name is simply joined to it. Returns 0 on success, 1 when an
// existing file was kept, and otherwise -1 or a minizip error. UnzipAllTo stops at any result but
// 0, and entries already written stay on disk.
int TMiniZip::ExtractCurrentEntry(const String& Dest, bool ToMemory) {
  unz_file_info64 info{};
  char rawName[kNameBufferSize + 1] = {};
  int rc = unzGetCurrentFileInfo64(Unz(FUnzipHandle), &info, rawName, kNameBufferSize, nullptr, 0, nullptr, 0);
  if (rc != UNZ_OK) return rc;
  String name = UTF8ToString(rawName);
  if (FUzWithoutPath) {
    // Looks for all three separators, as backslashes are converted only later: "docs\a/b.txt"
    // becomes "b.txt".
    const auto cut = name.find_last_of(u"\\:/");
    if (cut != String::npos) name = name.substr(cut + 1);
  }
  // Has to come before the name check, which splits at "/" only and would see "..\x" as one
  // harmless-looking step.
  name = ReplaceTextPairs(name, {u"\\", u"/"});
  if (!ToMemory && !IsSafeEntryName(name)) return -1;
  const String target = Dest + name;
  std::FILE* out = nullptr;
  if (!ToMemory) {
    // A folder entry only makes its folder.
    if (!name.empty() && name.back() == u'/') return ForceFolders(target) || DirectoryExists(target) ? 0 : -1;
    // An archive need not list a folder before the files in it. The result is not tested, because
    // a folder that could not be made shows up when fopen fails.
    ForceFolders(ExtractFileDir(target));
    // A copy for this entry, so whatever the listener does with it cannot change FUzOverwrite for
    // the next one.
    bool canOverwrite = FUzOverwrite;
    if (OnUnzipFile.Assigned())
      OnUnzipFile(nullptr, EntryTime(info.tmu_date), static_cast<Integer>(info.uncompressed_size),
                  static_cast<Integer>(info.compressed_size), target, canOverwrite);
    // Must come before fopen, whose "wb" mode would empty the existing file.
    if (!canOverwrite && FileExists(target)) return 1;
    out = std::fopen(FileNameToBytes(target).c_str(), "wb");
    if (!out) return -1;
  }
  rc = unzOpenCurrentFile(Unz(FUnzipHandle));
  if (rc != UNZ_OK) {
    if (out) std::fclose(out);
    return rc;
  }
  for (;;) {
    const int n = unzReadCurrentFile(Unz(FUnzipHandle), FBuffer.data(), static_cast<unsigned>(FBuffer.size()));
    // Called before n is checked, so a listener also receives the final 0, or a negative error
    // code.
    if (OnProgress.Assigned()) OnProgress(nullptr, ptUnzip, target, n);
    if (n < 0) {
      rc = n;
      break;
    }
    if (n == 0) break;
    if (ToMemory) {
      FMemStream->Write(FBuffer.data(), n);
    } else if (std::fwrite(FBuffer.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
      rc = -1;
      break;
    }
  }
  // fclose writes out what is still buffered, so a full disk may show only here. An earlier error
  // is kept.
  if (out && std::fclose(out) != 0 && rc == 0) rc = -1;
  // The CRC check happens here: a damaged entry reports its error.
  const int closed = unzCloseCurrentFile(Unz(FUnzipHandle));
  if (rc == 0) rc = closed;
  // Set after the file is closed, since a late write would replace the date with the current time.
  if (rc == 0 && !ToMemory) FileSetDate(target, DateTimeToFileDate(EntryTime(info.tmu_date)));
  return rc;
}

// ---- Path and text helpers ---------------------------------------------------------------------

String AppendBackslash(const String& Path) {
  if (Path.empty() || Path.back() == u'/') return Path;
  return Path + u'/';
}

String StripTrailingBackslash(const String& Path) {
  if (!Path.empty() && Path.back() == u'/') return Path.substr(0, Path.size() - 1);
  return Path;
}

bool FolderExists(const String& Path) {
  if (Path.empty()) return false;
  // A lone "/" is kept as it is, since stripping it would leave nothing to look for.
  const String p = Path.size() > 1 ? StripTrailingBackslash(Path) : Path;
  if (p.empty() || p.back() == u'.') return false;
  return DirectoryExists(p);
}

// The result has no trailing slash: "/home/user" gives "/home". For "/home" it is empty, as the
// only slash is the first character.
String ParentFolder(const String& Path) {
  if (Path.size() <= 2) return String();
  const auto cut = Path.find_last_of(u'/');
  if (cut == String::npos) return String();
  return Path.substr(0, cut);
}

bool ForceFolders(const String& Path) {
  // Paths under four characters give false even if the folder exists, as with "/ab". That is why
  // the folder entry case in ExtractCurrentEntry asks DirectoryExists as well.
  if (Path.size() < 4) return false;
  const String p = StripTrailingBackslash(Path);
  return DirectoryExists(p) || ForceDirectories(p);
}

// Positions count from 1 and 0 means not found. Looking for "bc" in "abcabc" from 3 starts at
// index 2, finds index 4 and returns 5.
Integer FindTextFrom(const String& S, const String& SubStr, Integer From) {
  if (S.empty() || SubStr.empty()) return 0;
  if (From < 1) From = 1;
  if (static_cast<std::size_t>(From) > S.size()) return 0;
  const auto at = S.find(SubStr, static_cast<std::size_t>(From - 1));
  return at == String::npos ? 0 : static_cast<Integer>(at + 1);
}

// Replaces just the first match at or after From. A From of 0 changes nothing, so a "not found"
// result of FindTextFrom can be passed straight in.
String ReplaceTextAt(const String& S, const String& Old, const String& New, Integer From) {
  if (From == 0) return S;
  const Integer at = FindTextFrom(S, Old, From);
  if (at == 0) return S;
  String result = S;
  result.replace(static_cast<std::size_t>(at - 1), Old.size(), New);
  return result;
}

// Pairs are applied in order, each to the result of the one before: "a" to "b" and then "b" to "c"
// turns "a" into "c". A last item without a partner is ignored.
String ReplaceTextPairs(const String& S, const std::vector<String>& Pairs) {
  String result = S;
  for (std::size_t i = 0; i + 1 < Pairs.size(); i += 2) {
    const String& from = Pairs[i];
    const String& to = Pairs[i + 1];
    // An empty search text matches at every position, so the loop could go on inserting without
    // end.
    if (from.empty()) continue;
    std::size_t at = result.find(from);
    while (at != String::npos) {
      result.replace(at, from.size(), to);
      // Continues behind the inserted text, so replacing "a" with "aa" does not find its own
      // output again.
      at = result.find(from, at + (to.empty() ? 1 : to.size()));
    }
  }
  return result;
}

// Expects "/" as the only separator. Only a whole step of ".." is refused: "a/../b" fails, while
// "a..b/c" passes. A folder name such as "a/" passes too, its last step being empty.
bool IsSafeEntryName(const String& Name) {
  if (Name.empty() || Name.front() == u'/' || Name.find(u':') != String::npos) return false;
  std::size_t start = 0;
  while (start <= Name.size()) {
    const auto end = Name.find(u'/', start);
    const String step = Name.substr(start, end == String::npos ? String::npos : end - start);
    if (step == u"..") return false;
    if (end == String::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace QExport4
