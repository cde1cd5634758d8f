/*
 * Lists the print queues CUPS knows and sends finished PDF files to them. CupsQueues asks for the
 * destinations, reads the default paper and margins of each queue and wraps them with
 * NewCupsQueue. For a job, JobFile comes first and creates an empty temporary file; once that is
 * filled, Submit hands it to CUPS and deletes it.
 */
#include "platform/graphics/CupsQueues.h"

#include <cups/cups.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/Printer.h"

namespace {

class TCupsQueue : public TPrintDestination {
public:
  TCupsQueue(String name, bool isDefault, SmallInt paper, TPaperMargins margins)
      : FName(std::move(name)), FDefault(isDefault), FPaper(paper), FMargins(margins) {}

  String Name() const override { return FName; }
  bool IsDefault() const override { return FDefault; }
  SmallInt DefaultPaper() const override { return FPaper; }
  TPaperMargins Margins() const override { return FMargins; }

  String JobFile(const String&) override {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/fg-print-XXXXXX.pdf";
    // mkstemps replaces the X's inside path itself and creates the file, which reserves the name;
    // 4 is the length of ".pdf". The descriptor is closed at once because the caller gets just the
    // path.
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0) throw EPrinter(u"Cannot create the print file for \"%s\"", {FName});
    close(fd);
    return UTF8ToString(path);
  }

  void Submit(const String& file, const String& title, Integer copies) override {
    const std::string path = UTF8Encode(file);
    cups_option_t* options = nullptr;
    int count = 0;
    // For a single copy the option list stays null with a count of 0, which cupsFreeOptions
    // accepts.
    if (copies > 1) count = cupsAddIntegerOption("copies", copies, count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, UTF8Encode(FName).c_str(), path.c_str(),
                                   UTF8Encode(title).c_str(), count, options);
    cupsFreeOptions(count, options);
    // CUPS has taken the contents by the time the call returns, so the file can go. Deleting it
    // ahead of the check means a failed job leaves no file behind either.
    unlink(path.c_str());
    if (job == 0)
      throw EPrinter(u"Printing \"%s\" on \"%s\" failed: %s", {title, FName, UTF8ToString(cupsLastErrorString())});
  }

private:
  String FName;
  bool FDefault;
  SmallInt FPaper;
  TPaperMargins FMargins;
};

}  // namespace

std::unique_ptr<TPrintDestination> NewCupsQueue(const String& name, bool isDefault, SmallInt paper,
                                                TPaperMargins margins) {
  return std::make_unique<TCupsQueue>(name, isDefault, paper, margins);
}

SmallInt MediaPaperCode(const std::string& media) {
  const std::size_t sizeAt = media.rfind('_');
  double width = 0, height = 0;
  char unit[3] = {};
  if (sizeAt == std::string::npos ||
      std::sscanf(media.c_str() + sizeAt + 1, "%lfx%lf%2s", &width, &height, unit) != 3)
    return DMPAPER_LETTER;
  // Tenths of a millimetre per unit: 210x297mm becomes 2100 by 2970, and 9.5in becomes 2413. An
  // unknown unit makes the size 0 by 0.
  const double tenths = std::strcmp(unit, "in") == 0 ? 254 : std::strcmp(unit, "mm") == 0 ? 10 : 0;
  const TPaperSize* paper =
      FindPaperOfSize(static_cast<Integer>(std::lround(width * tenths)), static_cast<Integer>(std::lround(height * tenths)));
  return paper != nullptr ? paper->Code : SmallInt(DMPAPER_LETTER);
}

TPrintDestinations CupsQueues() {
  TPrintDestinations queues;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    cups_dest_t* dest = &dests[i];
    if (dest->instance) continue;  // instances share their queue's name
    // These values stay in place when the queue's details or its default media cannot be read, so
    // the queue is still listed.
    SmallInt paper = DMPAPER_LETTER;
    TPaperMargins margins;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
      cups_size_t size{};
      if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
        // A margin of 635 divided by 2540 is 0.25 inch.
        paper = MediaPaperCode(size.media);
        // Margins come in hundredths of a millimetre.
        margins = {size.left / 2540.0, size.top / 2540.0, size.right / 2540.0, size.bottom / 2540.0};
      }
      cupsFreeDestInfo(info);
    }
    queues.push_back(NewCupsQueue(UTF8ToString(dest->name), dest->is_default != 0, paper, margins));
  }
  // The queues hold converted copies of the names, so the list can be freed here.
  cupsFreeDests(count, dests);
  return queues;
}
