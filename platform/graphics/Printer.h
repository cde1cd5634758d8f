#pragma once
// TPrinter and the global Printer(): print jobs drawn on a canvas page by page. Pages are PDF
// pages in device units of 600 per inch; the origin of the canvas is the top-left corner of the
// printable area, which lies PHYSICALOFFSETX/Y units in from the paper's edges. A finished job
// goes to the selected destination: a CUPS queue or the "PDF file" printer (the default when
// there is no queue).

#include <cairo.h>

#include <memory>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceCaps.h"
#include "platform/graphics/PaperSizes.h"
#include "platform/graphics/PrintDestinations.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringList.h"

FG_DECLARE_EXCEPTION(EPrinter, Exception);

enum TPrinterOrientation { poPortrait, poLandscape };

enum : SmallInt { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : SmallInt { DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11 };

// The device settings of a printer; changes made through the pointer GetPrinter hands out apply
// to the next job.
struct TDeviceMode {
  String dmDeviceName;
  SmallInt dmOrientation = DMORIENT_PORTRAIT;
  SmallInt dmPaperSize = DMPAPER_LETTER;
  SmallInt dmPrintQuality = 600;
  SmallInt dmCopies = 1;
};
using PDeviceMode = TDeviceMode*;

// Paper size in inches (portrait) of a device-mode paper code, one of PaperSizes(); any other
// code raises EPrinter "Paper code N is unknown" rather than print on another paper.
void PrinterPaperInches(SmallInt paperCode, double& width, double& height);

class TPrinter : public TObject {
public:
  // The CUPS queues of the local server, then the PDF file printer.
  TPrinter();
  // These destinations only (tests; none at all is allowed and gives the printer errors).
  explicit TPrinter(TPrintDestinations destinations);
  ~TPrinter() override;  // a job still running is aborted
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // Destination names, in order.
  TStrings* Printers() { return &FPrinters; }
  // -1 when there is no printer. Setting -1 selects the default printer; another value outside
  // the list raises "Printer index out of range". Not while printing.
  Integer PrinterIndex() const { return FPrinterIndex; }
  void SetPrinterIndex(Integer value);
  TPrintDestination* Destination() const;

  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation value);  // not while printing
  // The copies each job prints, kept in the selected printer's device settings (dmCopies);
  // 1 when there is no printer or the device mode holds less. Set values are held to 1 .. 32767.
  // Not while printing.
  Integer Copies() const;
  void SetCopies(Integer value);
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  Integer PageNumber() const { return FPageNumber; }

  void BeginDoc();
  void NewPage();
  void EndDoc();  // completes the file and delivers it with the title
  void Abort();   // drops the job and its file

  // Size of the printable area in device units.
  Integer PageWidth() const { return Caps(HORZRES); }
  Integer PageHeight() const { return Caps(VERTRES); }
  // The page's canvas while printing; outside a job it measures but draws nowhere.
  TCanvas* Canvas();
  HDC Handle();
  // GetDeviceCaps of this printer's contexts: LOGPIXELSX/Y, PHYSICALWIDTH/HEIGHT,
  // PHYSICALOFFSETX/Y, HORZRES/VERTRES, HORZSIZE/VERTSIZE (millimetres). The page's measures
  // raise EPrinter while the device settings name an unknown paper; so does BeginDoc.
  Integer Caps(Integer index) const;

  // The selected printer's name and device settings; a null device mode when there is no
  // printer. Driver and port are empty.
  void GetPrinter(String& device, String& driver, String& port, PDeviceMode& deviceMode);

private:
  struct TGeometry {
    Integer PhysicalWidth = 0, PhysicalHeight = 0, OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
  };
  TGeometry Geometry() const;
  void CheckPrinting(bool printing) const;
  TPrintDestination* RequireDestination() const;
  void AttachCanvas(cairo_surface_t* surface);
  cairo_status_t FinishJob();  // closes the job's file

  TPrintDestinations FDestinations;
  std::vector<TDeviceMode> FDeviceModes;
  TStringList FPrinters;
  Integer FPrinterIndex = -1;
  String FTitle;
  bool FPrinting = false;
  bool FAborted = false;
  Integer FPageNumber = 0;
  String FJobFile;
  std::unique_ptr<TCanvas> FCanvas;
  HDC FCapsDC = nullptr;
  cairo_surface_t* FJobSurface = nullptr;
};

// The application's printer, made on first use.
TPrinter* Printer();
// Replaces the application's printer and returns the old one (the caller frees it).
TPrinter* SetPrinter(TPrinter* newPrinter);
