#pragma once
// A stream over an operating-system file, opened with the framework's mode flags.

#include <string>

#include "platform/system/Stream.h"

// Access: the low two bits. fmCreate replaces or creates the file and opens it for reading and
// writing; it may be combined with a share flag.
constexpr Word fmCreate = 0xFF00;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;

// Sharing, enforced between cooperating openers with advisory locks (flock):
// fmShareExclusive takes an exclusive lock, fmShareDenyWrite a shared one, so an exclusive
// opener and a deny-write opener exclude each other. fmShareCompat, fmShareDenyRead and
// fmShareDenyNone take no lock. Programs that do not lock are not kept out.
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
public:
  // Failures raise EFCreateError 'Cannot create file "<full path>". <reason>' (fmCreate) or
  // EFOpenError 'Cannot open file "<full path>". <reason>'; GetLastError holds the Win32 code.
  // A folder is refused like any file that cannot be opened.
  TFileStream(const String& fileName, Word mode);
  // A stream over a file already open (a copy of its descriptor, which stays the caller's), for a
  // file that must not be reopened by its name; fileName names it in messages.
  TFileStream(int handle, const String& fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  Integer Read(void* buffer, Integer count) override;
  Integer Write(const void* buffer, Integer count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override;
  // Truncates or extends the file and leaves the position at the new size, as the framework
  // does; a refusal raises EOSError.
  void SetSize(Int64 value) override;

  const String& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

private:
  String FFileName;
  int FHandle = -1;
};

// A file stream that gathers small writes in memory and hands them to the file in large pieces:
// for writers that produce a file piece by piece (exporters write a row at a time). Reading,
// seeking and asking for the size hand the gathered bytes over first. A write the file refuses
// raises EWriteError when the bytes are handed over: call FlushBuffer before the end to see it
// (the destructor hands over what is left but cannot report a failure).
class TBufferedFileStream : public TFileStream {
public:
  TBufferedFileStream(const String& fileName, Word mode, Integer bufferSize = 65536);
  TBufferedFileStream(int handle, const String& fileName, Integer bufferSize = 65536);
  ~TBufferedFileStream() override;

  Integer Read(void* buffer, Integer count) override;
  Integer Write(const void* buffer, Integer count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override;
  void SetSize(Int64 value) override;
  void FlushBuffer();

private:
  std::string FBuffer;
  std::size_t FBufferSize;
};

