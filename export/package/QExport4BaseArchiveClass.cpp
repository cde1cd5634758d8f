#include "export/package/QExport4BaseArchiveClass.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4Locale.h"
#include "export/package/QExport4ZipMcpt.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Guid.h"

namespace QExport4 {

namespace {

// Calls Visit(path, attributes) for every entry of Folder (a folder that must exist) in the
// folder's own order, "." and ".." aside; false when one of the calls was.
template <class F>
bool VisitEntries(const String& Folder, F&& Visit) {
  const String dir = IncludeTrailingPathDelimiter(Folder);
  bool ok = true;
  TSearchRec f;
  if (FindFirst(dir + u"*", faAnyFile, f) == 0) {
    do {
      if (f.Name == u"." || f.Name == u"..") continue;
      ok = Visit(dir + f.Name, f.Attr) && ok;
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  return ok;
}

// Adds every file below Folder but Skip, depth first in the folder's own order; false when one
// of them could not be stored.
bool AddFolderToZip(TMiniZip& zip, const String& Base, const String& Folder, const String& Skip) {
  if (!DirectoryExists(Folder)) return true;
  const String base = IncludeTrailingPathDelimiter(Base);
  return VisitEntries(Folder, [&](const String& path, Integer attr) {
    if (attr & faDirectory) return AddFolderToZip(zip, Base, path, Skip);
    const String entry = path.substr(base.size());
    return entry == Skip || zip.AddToZipFile(path, entry) == 0;
  });
}

bool DeleteFolderTree(const String& Folder) {
  if (!DirectoryExists(Folder)) return false;
  const bool ok = VisitEntries(Folder, [](const String& path, Integer attr) {
    FileSetAttr(path, faArchive);
    return (attr & faDirectory) && !(attr & faSymLink) ? DeleteFolderTree(path) : DeleteFile(path);
  });
  return ok && RemoveDir(Folder);
}

}  // namespace

String NewTempFolderName() {
  TGUID guid;
  CreateGUID(guid);
  return GetTempPath() + GUIDToString(guid);
}

TBaseArchiveClass::TBaseArchiveClass() : FTempDir(NewTempFolderName()) {}

void TBaseArchiveClass::Compress() {
  String folder = ExtractFileDir(FFileName);
  if (folder.empty()) folder = ExtractFileDir(ParamStr(0));
  if (!DirectoryExists(folder)) {
    ForceDirectories(folder);
    if (!DirectoryExists(folder)) throw Exception(WideStrFormat(LoadLocaleString(34025), {folder}));
  }
  try {
    ReplaceFile(FFileName, [this](TFileReplacement& File) {
      TMiniZip zip;
      zip.SetZipHandle(File.Handle(), FFileName);
      bool ok = FLeadingStoredEntry.empty() ||
                zip.AddToZipFile(IncludeTrailingPathDelimiter(FTempDir) + FLeadingStoredEntry, FLeadingStoredEntry, true) == 0;
      ok = AddFolderToZip(zip, FTempDir, FTempDir, FLeadingStoredEntry) && ok;
      ok = zip.CloseZip() && ok;
      // A package with a part missing must not pass for a finished file.
      if (!ok)
        throw EWriteError(u"Error writing output file %s: make room on its disk, or choose another folder, and export "
                          u"again; %s",
                          {FFileName, File.FailureOutcome()});
    });
  } catch (...) {
    DeleteTempFolder();
    throw;
  }
  DeleteTempFolder();
}

bool TBaseArchiveClass::DeleteTempFolder() { return DeleteFolderTree(FTempDir); }

}  // namespace QExport4
