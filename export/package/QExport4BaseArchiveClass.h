#pragma once
// TBaseArchiveClass: the last step of every package format. The writer lays the package's parts
// out as files in a private temporary folder; Compress zips the whole folder into FileName (files
// only, names relative to the folder, deflate at level 6) and removes the folder, also when the
// zipping fails.

#include "platform/system/Types.h"

namespace QExport4 {

// The user's temporary folder followed by a new GUID: a folder no other writer shares.
String NewTempFolderName();

class TBaseArchiveClass {
public:
  TBaseArchiveClass();
  virtual ~TBaseArchiveClass() = default;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) {
    if (Value != FFileName) FFileName = Value;
  }
  const String& TempDir() const { return FTempDir; }
  void SetTempDir(const String& Value) { FTempDir = Value; }
  // A file directly in TempDir that goes into the zip first and uncompressed, where readers look
  // for it without inflating (an OpenDocument package's "mimetype"); none when empty.
  const String& LeadingStoredEntry() const { return FLeadingStoredEntry; }
  void SetLeadingStoredEntry(const String& Value) { FLeadingStoredEntry = Value; }

  // Zips TempDir into FileName, then removes TempDir. A target folder that cannot be made raises
  // message 34025 before anything is written (the folder is left to the caller); a part that
  // cannot be stored raises "Error writing output file" once the folder and the unfinished
  // FileName are gone.
  void Compress();
  // Removes TempDir and everything below it, read-only files included; false when it was not
  // there or something stayed.
  bool DeleteTempFolder();

private:
  String FFileName;
  String FTempDir;
  String FLeadingStoredEntry;
};

}  // namespace QExport4
