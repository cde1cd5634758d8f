#pragma once
// Compound files (OLE structured storage, version 3: 512-byte sectors): a writer that creates a
// root storage holding one stream, and a reader that tests, opens and enumerates such files and
// reads their streams.

#include <memory>
#include <vector>

#include "platform/system/FileStream.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/TemporaryFileStream.h"

// Creates fileName (an existing file is replaced) as a compound file with one stream. The stream
// is written, read, sought and patched freely through Stream(); it is held in a temporary file,
// not in memory, until the file receives it when the writer is committed or destroyed, so an
// interrupted run still leaves a readable file with what was written so far.
class TCompoundFileWriter {
public:
  // The file is created and locked exclusively at once: failure raises EFCreateError before
  // anything is written. An empty stream name or one longer than 31 characters raises
  // EOleError, and no file is touched.
  TCompoundFileWriter(const String& fileName, const String& streamName);
  // Into a file already open (a copy of its descriptor, which stays the caller's), never
  // reopened by its name; fileName names it in messages.
  TCompoundFileWriter(int handle, const String& fileName, const String& streamName);
  // Commits when Commit has not run; failures there cannot be reported and are dropped.
  ~TCompoundFileWriter();
  TCompoundFileWriter(const TCompoundFileWriter&) = delete;
  TCompoundFileWriter& operator=(const TCompoundFileWriter&) = delete;

  TStream& Stream() { return FContent; }

  // Writes the whole compound file; later changes to the stream are not written.
  // A failed write raises EWriteError.
  void Commit();

private:
  std::unique_ptr<TFileStream> FFile;
  String FStreamName;
  TTemporaryFileStream FContent;
  bool FCommitted = false;
};

enum TCompoundElementType { cetStorage = 1, cetStream = 2 };

struct TCompoundElement {
  String Name;
  TCompoundElementType Type;
  Int64 Size;  // bytes of a stream; 0 for a storage
};

// True when the file exists and starts with the compound-file signature.
bool IsCompoundFile(const String& fileName);

class TCompoundFileReader {
public:
  // Opens for reading, denying writers. EFOpenError when the file cannot be opened; EOleError
  // naming the file and the fault when it is not a well-formed compound file.
  explicit TCompoundFileReader(const String& fileName);

  // The elements directly below the root storage, in the file's (sorted tree) order.
  const std::vector<TCompoundElement>& Elements() const { return FElements; }

  // Appends the whole stream to dest. A missing name (exact, case-sensitive match) or a damaged
  // sector chain raises EOleError.
  void ReadStream(const String& name, TStream& dest) const;

private:
  struct Entry {
    String Name;
    Byte Type;
    DWORD Left, Right, Child, Start;
    Int64 Size;
  };

  // The bytes of a sector chain: size bytes, or the whole chain when size is negative.
  // Sector n of the source starts at (n + skip) * unit.
  std::vector<Byte> Chain(const std::vector<DWORD>& table, DWORD start, Int64 size,
                          const std::vector<Byte>& source, Integer unit, Integer skip) const;
  [[noreturn]] void Corrupt(const char16_t* what) const;

  String FFileName;
  std::vector<Byte> FData;       // the whole file
  Integer FSectorSize = 512;
  DWORD FMiniCutoff = 4096;
  std::vector<DWORD> FFat;
  std::vector<DWORD> FMiniFat;
  std::vector<Entry> FEntries;
  std::vector<Byte> FMiniStream;
  std::vector<TCompoundElement> FElements;
};
