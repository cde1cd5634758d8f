#pragma once
// TPartFile: one part of a package being written (a TPackageParts file): a buffered, write-only
// stream with the XML writer over it. Parts are written in many small pieces, so
// the bytes gather in the C library's buffer instead of going to the system one by one. A write
// or close that fails raises "Error writing output file": a part is never silently short.

#include <cstdio>

#include "export/core/QXMLWriter.h"
#include "export/package/QExport4PackageParts.h"
#include "platform/system/Stream.h"

namespace QExport4 {

class TPartFile : public TStream {
public:
  // A new empty part Entry of Parts (in place of one of that name), raising as Parts.Create does.
  TPartFile(TPackageParts& Parts, const String& Entry);
  ~TPartFile() override;
  TPartFile(const TPartFile&) = delete;
  TPartFile& operator=(const TPartFile&) = delete;

  Integer Read(void* buffer, Integer count) override;
  Integer Write(const void* buffer, Integer count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;

  TQXMLWriter& Writer() { return FWriter; }
  // <?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
  void WriteOfficeProlog() { FWriter.CreateProcessingInstruction(u"1.0", u"UTF-8", u"yes"); }
  // Appends the whole content of another part, one already closed.
  void AppendPart(const String& Entry);
  // Flushes and closes; raises when the data did not reach the disk.
  void Close();

private:
  std::FILE* FFile;
  TQXMLWriter FWriter;
  const TPackageParts& FParts;
};

[[noreturn]] void RaiseWriteError();

}  // namespace QExport4
