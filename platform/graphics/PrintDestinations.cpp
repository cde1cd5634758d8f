#include "platform/graphics/PrintDestinations.h"

#include "platform/graphics/Printer.h"
#include "platform/system/Environment.h"

SmallInt TPdfFilePrinter::DefaultPaper() const { return DMPAPER_LETTER; }

String TPdfFilePrinter::JobFile(const String& title) {
  if (!FFileName.empty()) return FFileName;
  const String fromEnvironment = GetEnvironmentVariable(u"FG_PRINT_PDF_FILE");
  if (!fromEnvironment.empty()) return fromEnvironment;
  String folder;
  if (!SHGetSpecialFolderPath(folder, CSIDL_PERSONAL, true))
    throw EPrinter(u"No folder for the PDF file of \"%s\": the documents folder is not available", {title});
  String name = title.empty() ? String(u"Untitled") : title;
  for (Char& c : name)
    if (c == u'/' || c == u'\\' || c < 32) c = u'_';
  return folder + u"/" + name + u".pdf";
}
