#pragma once
// File names, files and folders with the framework's routine names, on POSIX paths ("/").
// Failures return false (or an error code) and set GetLastError to the Win32 code of the cause,
// so callers compare the numbers they know (2 not found, 5 denied, 183 already exists).

#include "platform/system/Guid.h"
#include "platform/system/Types.h"

constexpr Char PathDelim = u'/';
constexpr Char PathSep = u':';

// ---- File names (text only; the file system is not asked) -------------------------------------

String ExtractFilePath(const String& fileName);   // up to and including the last "/"
String ExtractFileDir(const String& fileName);    // the same without that "/" (but "/" stays)
String ExtractFileName(const String& fileName);   // after the last "/"
String ExtractFileExt(const String& fileName);    // from the last "." of the name, with the dot
String ExtractFileDrive(const String& fileName);  // always "": POSIX paths have no drive
String ChangeFileExt(const String& fileName, const String& extension);
String IncludeTrailingPathDelimiter(const String& path);
String ExcludeTrailingPathDelimiter(const String& path);  // "/" stays "/"
// Whether a name matches a mask of "*" (any run) and "?" (one character), letters in either case,
// as the masks users and callers write expect; "*" and "*.*" match every name.
bool MatchesMask(const String& fileName, const String& mask);
// Absolute form: relative names start at the current directory; "." and ".." segments and
// doubled delimiters are resolved as text (links are not followed). "" stays "".
String ExpandFileName(const String& fileName);

// ---- Files and folders -------------------------------------------------------------------------

// Both follow symbolic links; a dangling link is neither.
bool FileExists(const String& fileName);
bool DirectoryExists(const String& directory);
// Creates dir with every missing parent; true when it exists afterwards. "" gives false.
bool ForceDirectories(const String& dir);
bool CreateDir(const String& dir);   // fails with 183 when it exists, 5 when denied, 3 no parent
bool RemoveDir(const String& dir);   // empty folders only (145 otherwise)
bool DeleteFile(const String& fileName);  // files only; a folder fails with 5
// Fails with 183 when newName exists: a rename never replaces a file silently.
bool RenameFile(const String& oldName, const String& newName);
String GetCurrentDir();
bool SetCurrentDir(const String& dir);

// ---- File times --------------------------------------------------------------------------------
// The DOS packed form: date in the high word ((year-1980) << 9 | month << 5 | day), time in the
// low word (hour << 11 | minute << 5 | second / 2), in local time; -1 where none exists (no file,
// or a time before 1980 or after 2107).

Integer FileAge(const String& fileName);
bool FileAge(const String& fileName, TDateTime& fileDateTime);  // local, to the millisecond
Integer FileGetDate(int handle);
// Sets the last-write time; returns 0 or the Win32 error code.
Integer FileSetDate(const String& fileName, Integer age);
TDateTime FileDateToDateTime(Integer fileDate);
Integer DateTimeToFileDate(TDateTime dateTime);

// ---- Attributes and searching ------------------------------------------------------------------

constexpr Integer faReadOnly = 0x00000001;   // no write permission for the owner
constexpr Integer faHidden = 0x00000002;     // the name starts with "." ("." and ".." excepted)
constexpr Integer faSysFile = 0x00000004;    // devices, pipes, sockets
constexpr Integer faVolumeID = 0x00000008;
constexpr Integer faDirectory = 0x00000010;
constexpr Integer faArchive = 0x00000020;    // every regular file
constexpr Integer faNormal = 0x00000080;
constexpr Integer faTemporary = 0x00000100;
constexpr Integer faSymLink = 0x00000400;    // the entry itself is a symbolic link
constexpr Integer faAnyFile = 0x000001FF;
constexpr Integer faInvalid = -1;

// Attributes of a file or folder (links followed for the kind, faSymLink from the link itself);
// faInvalid when it does not exist.
Integer FileGetAttr(const String& fileName);
// Only faReadOnly has an effect (the owner's write permission); returns 0 or the Win32 code.
Integer FileSetAttr(const String& fileName, Integer attr);

struct TSearchRec {
  Integer Time = 0;      // DOS packed local last-write time
  Int64 Size = 0;
  Integer Attr = 0;
  String Name;
  Integer ExcludeAttr = 0;
  TDateTime TimeStamp = 0;  // local last-write time
  // The open search.
  void* FHandle = nullptr;
  String FFolder;
  String FMask;
};

// Searches path ("dir/*.txt", "dir/*", or an exact name). Ordinary files always match; hidden,
// system and directory entries only when attr includes faHidden, faSysFile, faDirectory. Masks
// use "*" and "?" and ignore case, as the masks callers write expect; "*.*" matches every name.
// Entries come in the file system's order, "." and ".." included for folders.
// Returns 0, ERROR_FILE_NOT_FOUND (nothing matches) or ERROR_PATH_NOT_FOUND (no such folder).
Integer FindFirst(const String& path, Integer attr, TSearchRec& f);
// 0, or ERROR_NO_MORE_FILES at the end.
Integer FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);

// ---- Program, temporary files, identifiers -----------------------------------------------------

// ParamStr(0) is the program's full path; 1..ParamCount() the command-line arguments.
String ParamStr(Integer index);
Integer ParamCount();

// $TMPDIR (or /tmp), with a trailing delimiter.
String GetTempPath();
// Creates a new empty file "<dir>/<prefix>XXXXXX.tmp" and returns its name; "" on failure.
String GetTempFileName(const String& dir, const String& prefix);

// A new random (version 4) identifier; returns 0 (S_OK).
Integer CreateGUID(TGUID& guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
String GUIDToString(const TGUID& guid);

// No 8.3 names here: the path itself when the file exists, else "" (with the error set).
String GetShortPathName(const String& path);
