/*
 * Turns the parts collected for a package into one zip at FileName. The target folder is checked
 * and made first, outside the try block; the zip is then filled through the handle that
 * ReplaceFile passes in. Once that step has begun the parts are dropped whether it succeeds or
 * fails, so a retry has to make them anew.
 */
#include "export/package/QExport4BaseArchiveClass.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4Locale.h"
#include "export/package/QExport4ZipMcpt.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"

namespace QExport4 {

void TBaseArchiveClass::Compress() {
  String folder = ExtractFileDir(FFileName);
  if (folder.empty()) folder = ExtractFileDir(ParamStr(0));
  if (!DirectoryExists(folder)) {
    ForceDirectories(folder);
    if (!DirectoryExists(folder)) throw Exception(WideStrFormat(LoadLocaleString(34025), {NameInMessage(folder)}));
  }
  try {
    ReplaceFile(FFileName, [this](TFileReplacement& File) {
      TMiniZip zip;
      zip.SetZipHandle(File.Handle(), FFileName);
      const int leading = FParts.Find(FLeadingStoredEntry);
      // A leading entry that is named but has no part counts as a failure.
      bool ok = FLeadingStoredEntry.empty() ||
                (leading >= 0 && zip.AddHandleToZip(leading, FLeadingStoredEntry, FLeadingStoredEntry, true) == 0);
      // The call stands before ok, so a failed part does not stop the later ones from being tried.
      for (const TPackageParts::TPart& part : FParts.All())
        ok = (part.Entry == FLeadingStoredEntry || zip.AddHandleToZip(part.Handle, part.Entry, part.Entry) == 0) && ok;
      ok = zip.CloseZip() && ok;
      // A package with a part missing must not pass for a finished file.
      if (!ok)
        throw EWriteError(u"Error writing output file %s: make room on its disk, or choose another folder, and export "
                          u"again; %s",
                          {NameInMessage(FFileName), File.FailureOutcome()});
    });
  } catch (...) {
    FParts.Clear();
    throw;
  }
  FParts.Clear();
}

}  // namespace QExport4
