#pragma once
// TMiniZip: zip archives through minizip over zlib. The zip side adds disk files one entry at a
// time (deflate at zlib's default level 6, which office writers use: level 9 costs twice the time
// for a few per cent less; the file's last-write time); the archive is finished when the zip file
// name changes, when an append is started or when the object goes. The unzip side lists an
// archive and extracts entries into memory or below a folder, refusing entry names that would
// land outside it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/Types.h"

namespace QExport4 {

enum PrgsType { ptZip, ptUnzip, ptZipStart, ptZipping };

using TPrgsEvent = TMethodEvent<void(TObject* Sender, PrgsType ProgrType, const String& Filename,
                                     Integer uncompressed_size)>;
using TListFileEvent = TMethodEvent<void(TObject* Sender, TDateTime LastWriteTime, const String& Filename,
                                         Integer Ratio, Integer uncompressed_size, Integer compressed_size)>;
using TUnzipFileEvent = TMethodEvent<void(TObject* Sender, TDateTime LastWriteTime, Integer uncompressed_size,
                                          Integer compressed_size, const String& DestFilename, bool& CanOverwrite)>;

// What AddToZipFile returns when there is nothing it can add or the data could not be moved.
constexpr Integer ZIP_ADD_FAILED = -1;

class TMiniZip {
public:
  TMiniZip();
  ~TMiniZip();
  TMiniZip(const TMiniZip&) = delete;
  TMiniZip& operator=(const TMiniZip&) = delete;

  // ---- Zip side
  const String& Zipfile() const { return FZipfile; }
  // A different name finishes the archive that is open.
  void SetZipfile(const String& Value);
  // The archive is written into a file already open (a copy of Handle, which stays the caller's),
  // never reopened by its name; Name names it.
  void SetZipHandle(int Handle, const String& Name);
  // 0 on success; ZIP_ADD_FAILED for a missing file, an empty entry name, no archive, or a read
  // or write that failed; minizip's own negative codes otherwise. Stored: the entry is kept
  // uncompressed instead of deflated.
  Integer AddToZipFile(const String& FileName, const String& FileName_InZip, bool Stored = false);
  // The same for a file already open (read from its start; the descriptor stays the caller's);
  // Name names it to OnProgress.
  Integer AddHandleToZip(int Handle, const String& Name, const String& FileName_InZip, bool Stored = false);
  // Finishes an open archive, then writes a new one after the bytes Zipfile already holds.
  void OpenAppendZipfile();
  // Finishes the open archive; false when its central directory could not be written.
  bool CloseZip();

  // ---- Unzip side
  const String& UnZipfile() const { return FUnZipfile; }
  void SetUnZipfile(const String& Value);
  bool UzWithoutPath() const { return FUzWithoutPath; }
  void SetUzWithoutPath(bool Value) { FUzWithoutPath = Value; }
  bool UzOverwrite() const { return FUzOverwrite; }
  void SetUzOverwrite(bool Value) { FUzOverwrite = Value; }
  // Calls OnListFile for every entry; false when there is no handler, no archive or a bad entry.
  bool ListUnzFiles();
  // The sum of the entries' uncompressed sizes; -1 when the archive cannot be listed.
  Integer UnzAllUnComprSize();
  // The entry (name compared without regard to case) into MemStream, rewound.
  bool UnzExtractFileToMemStream(const String& FileNameInZip);
  bool UnzExtractFileTo(const String& FileNameInZip, const String& DestDir);
  // Every entry below DestDir; false at the first entry that cannot be extracted.
  bool UnzipAllTo(const String& DestDir);
  TMemoryStream* MemStream() const { return FMemStream.get(); }

  TPrgsEvent OnProgress;
  TListFileEvent OnListFile;
  TUnzipFileEvent OnUnzipFile;

private:
  bool EnsureZipOpen(int AppendMode);
  bool EnsureUnzipOpen();
  void CloseUnzip();
  bool ListEntries(bool CountOnly);
  // 0 on success; minizip's code, 1 for a skipped file, -1 for a refused name or a failed write.
  int ExtractCurrentEntry(const String& Dest, bool ToMemory);

  void* FZipHandle = nullptr;
  void* FUnzipHandle = nullptr;
  String FZipfile;
  int FZipDescriptor = -1;
  String FUnZipfile;
  bool FUzWithoutPath = false;
  bool FUzOverwrite = true;
  std::vector<std::uint8_t> FBuffer;
  Integer FUnzAllUnComprSize = -1;
  std::unique_ptr<TMemoryStream> FMemStream;
};

// ---- Path and text helpers of the unzip side ('/' is the delimiter here) ----------------------

String AppendBackslash(const String& Path);
String StripTrailingBackslash(const String& Path);
bool FolderExists(const String& Path);
String ParentFolder(const String& Path);
// Creates the folder with its missing parents; paths shorter than 4 characters give false.
bool ForceFolders(const String& Path);
// 1-based; 0 when either text is empty, From lies past the end or there is no match.
Integer FindTextFrom(const String& S, const String& SubStr, Integer From);
String ReplaceTextAt(const String& S, const String& Old, const String& New, Integer From);
// Pairs: old1, new1, old2, new2, ...; inserted text is never searched again.
String ReplaceTextPairs(const String& S, const std::vector<String>& Pairs);
// An entry name that stays below the folder it is extracted to: relative, no ".." step.
bool IsSafeEntryName(const String& Name);

}  // namespace QExport4
