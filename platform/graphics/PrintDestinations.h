#pragma once
// Where a printer's pages go. TPrinter writes each job as a PDF file and hands it over; a
// destination names the file, says which paper it prints on and which edges it cannot reach, and
// delivers the finished file (a CUPS queue prints it, the PDF file printer just keeps it).

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/Types.h"

// Unprintable margins in inches, for the paper in portrait.
struct TPaperMargins {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TPrintDestination {
public:
  virtual ~TPrintDestination() = default;
  virtual String Name() const = 0;
  virtual bool IsDefault() const { return false; }
  // Device-mode paper code of the paper loaded by default (DMPAPER_LETTER ...).
  virtual SmallInt DefaultPaper() const = 0;
  virtual TPaperMargins Margins() const = 0;
  // The file a job with this title is written to.
  virtual String JobFile(const String& title) = 0;
  // Delivers a completed job file to be printed copies times; a failure raises EPrinter.
  virtual void Submit(const String& file, const String& title, Integer copies) = 0;
};

using TPrintDestinations = std::vector<std::unique_ptr<TPrintDestination>>;

// The "PDF file" printer: Letter paper, no margins, one file whatever the copies. The job goes to
// FileName when set; otherwise to the file named by the environment variable FG_PRINT_PDF_FILE;
// otherwise to "TITLE.pdf" in the user's documents folder ("Untitled.pdf" for a blank title;
// characters a file name cannot hold become "_"). It never writes over anything: when that name is
// taken, the job goes to the first free "NAME (2).pdf", "NAME (3).pdf" ... (a pipe or a device
// takes the job as it is). Once the file is complete it says where it is, through PrintNotice.
class TPdfFilePrinter : public TPrintDestination {
public:
  String Name() const override { return u"PDF file"; }
  SmallInt DefaultPaper() const override;
  TPaperMargins Margins() const override { return {}; }
  // The free file for the job, made empty so that no other job takes the name meanwhile.
  String JobFile(const String& title) override;
  void Submit(const String& file, const String& title, Integer copies) override;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }

private:
  String FFileName;
};

// Tells the user something a printer has to say (where a job went). Goes to stderr until the visual
// layer installs its message box; nullptr restores that.
void SetPrintNotice(std::function<void(const String& Message)> notice);
void PrintNotice(const String& Message);
