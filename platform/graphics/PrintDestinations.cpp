/*
 * Picks and reserves the file a PDF job is written to, and reports where the finished job went.
 * JobFile runs before any page is drawn and leaves an empty file behind as the reservation; Submit
 * only announces that file, since it is already where it belongs. The notice function is shared by
 * the whole process and guarded by a lock.
 */
#include "platform/graphics/PrintDestinations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>

#include "platform/graphics/Printer.h"
#include "platform/system/Environment.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"

namespace {

std::mutex gNoticeLock;
std::function<void(const String&)> gNotice;

// A pipe or a device is fed the job; nothing there is written over.
bool IsStream(const String& file) {
  struct stat info;
  return stat(UTF8Encode(file).c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
}

// "NAME.pdf", then "NAME (2).pdf", "NAME (3).pdf" ...
String Numbered(const String& file, Integer number) {
  if (number == 1) return file;
  const String extension = ExtractFileExt(file);
  return file.substr(0, file.size() - extension.size()) + u" (" + IntToStr(number) + u")" + extension;
}

constexpr Integer kMostNumbers = 9999;

}  // namespace

SmallInt TPdfFilePrinter::DefaultPaper() const { return DMPAPER_LETTER; }

String TPdfFilePrinter::JobFile(const String& title) {
  String wanted = FFileName;
  if (wanted.empty()) wanted = GetEnvironmentVariable(u"FG_PRINT_PDF_FILE");
  if (wanted.empty()) {
    String folder;
    if (!SHGetSpecialFolderPath(folder, CSIDL_PERSONAL, true))
      throw EPrinter(u"No folder for the PDF file of \"%s\": the documents folder is not available", {title});
    String name = title.empty() ? String(u"Untitled") : title;
    // Only a name made from the title is cleaned, so "a/b" gives "a_b.pdf"; a configured name may
    // be a path and keeps its slashes.
    for (Char& c : name)
      if (c == u'/' || c == u'\\' || c < 32) c = u'_';
    wanted = folder + u"/" + name + u".pdf";
  }
  // Must precede the loop: O_EXCL fails on an existing pipe or device, which would send the job to
  // a numbered file instead.
  if (IsStream(wanted)) return wanted;
  // Made with O_EXCL: a name is ours only once the file is, whoever else prints at the same time.
  for (Integer number = 1; number <= kMostNumbers; ++number) {
    const String file = Numbered(wanted, number);
    const int fd = open(UTF8Encode(file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return file;
    }
    // Only a taken name is worth another number; a missing folder or denied access would fail for
    // each of them.
    if (errno != EEXIST)
      throw EPrinter(u"Cannot write the print file \"%s\": %s", {file, UTF8ToString(std::strerror(errno))});
  }
  throw EPrinter(u"No free name for the print file \"%s\": %d files of that name exist; move some elsewhere",
                 {wanted, kMostNumbers});
}

void TPdfFilePrinter::Submit(const String& file, const String& title, Integer) {
  PrintNotice(u"\"" + (title.empty() ? String(u"Untitled") : title) + u"\" was printed to the PDF file\n" + file);
}

void SetPrintNotice(std::function<void(const String&)> notice) {
  std::lock_guard guard(gNoticeLock);
  gNotice = std::move(notice);
}

void PrintNotice(const String& Message) {
  // The function is copied under the lock and called after its release, so a notice that itself
  // calls SetPrintNotice or PrintNotice does not deadlock.
  std::function<void(const String&)> notice;
  {
    std::lock_guard guard(gNoticeLock);
    notice = gNotice;
  }
  if (notice)
    notice(Message);
  else
    std::cerr << UTF8Encode(Message) << std::endl;
}
