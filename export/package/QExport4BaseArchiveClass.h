#pragma once
// TBaseArchiveClass: the last step of every package format. The writer makes the package's parts
// (TPackageParts: temporary files without names); Compress zips them into FileName (deflate at
// level 6, in the order they were made) and forgets them, also when the zipping fails.

#include "export/package/QExport4PackageParts.h"
#include "platform/system/Types.h"

namespace QExport4 {

class TBaseArchiveClass {
public:
  TBaseArchiveClass() = default;
  virtual ~TBaseArchiveClass() = default;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) {
    if (Value != FFileName) FFileName = Value;
  }
  TPackageParts& Parts() { return FParts; }
  const TPackageParts& Parts() const { return FParts; }
  // A part that goes into the zip first and uncompressed, where readers look for it without
  // inflating (an OpenDocument package's "mimetype"); none when empty.
  const String& LeadingStoredEntry() const { return FLeadingStoredEntry; }
  void SetLeadingStoredEntry(const String& Value) { FLeadingStoredEntry = Value; }

  // Zips the parts into FileName, then forgets them. A target folder that cannot be made raises
  // message 34025 before anything is written (the parts are left to the caller); a part that
  // cannot be stored raises "Error writing output file" once the parts and the unfinished
  // FileName are gone.
  void Compress();

private:
  String FFileName;
  TPackageParts FParts;
  String FLeadingStoredEntry;
};

}  // namespace QExport4
