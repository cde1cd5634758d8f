/*
 * Keeps lines in a temporary file made at the first Add, and hands them back through Replay. A
 * failure to make, write or flush the file raises one and the same exception.
 */
#include "export/core/QExport4LineSpool.h"

#include <string>

#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

[[noreturn]] void SpoolFailed() {
  throw Exception(u"The export cannot hold its table's later columns in a temporary file: make room in the "
                  u"temporary folder (TMPDIR) and export again");
}

}  // namespace

// Lines are stored as UTF-8, one a line: the lines given never hold a line break.
void TLineSpool::Add(const String& Line) {
  if (!FFile) {
    FFile.reset(std::tmpfile());
    if (!FFile) SpoolFailed();
  }
  const std::string bytes = UTF8Encode(Line) + "\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), FFile.get()) != bytes.size()) SpoolFailed();
}

void TLineSpool::Replay(const std::function<void(const String&)>& Write) {
  if (!FFile) return;
  // Taken out of the spool first, so the file is closed even if Write throws, and a later Add
  // starts a new one.
  std::unique_ptr<std::FILE, TClose> file = std::move(FFile);
  // A full disk may show up only at this flush.
  if (std::fflush(file.get()) != 0) SpoolFailed();
  std::rewind(file.get());
  std::string line;
  for (int c; (c = std::fgetc(file.get())) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    Write(UTF8ToString(line));
    line.clear();
  }
}

}  // namespace QExport4
