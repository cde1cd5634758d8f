/*
 * Runs print jobs by drawing a canvas onto a cairo PDF surface and handing the finished file to
 * the selected destination. BeginDoc reserves the file and attaches the canvas to it, NewPage ends
 * a page, and EndDoc or Abort closes the job through FinishJob. Between jobs the canvas sits on a
 * scratch surface, so text can still be measured. FPrinting guards the order of calls: the
 * printer, its orientation and the copies can be set only while no job runs. Measures are in dots
 * of 1/600 inch.
 */
#include "platform/graphics/Printer.h"

#include <filesystem>
#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/CupsQueues.h"
#include "platform/system/FileUtils.h"

namespace {

constexpr Integer kDotsPerInch = 600;
constexpr double kPointsPerDot = 72.0 / kDotsPerInch;

Integer Dots(double inches) { return static_cast<Integer>(std::lround(inches * kDotsPerInch)); }

// Only a print file the job wrote is removed: a destination may name a device or a pipe.
void RemoveJobFile(const String& file) {
  // With an error code the query does not throw, and a file that is missing or cannot be examined
  // counts as not regular, so it is left alone.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(UTF8Encode(file), ignored)) DeleteFile(file);
}

}  // namespace

void PrinterPaperInches(SmallInt paperCode, double& width, double& height) {
  const TPaperSize* paper = FindPaperSize(paperCode);
  if (paper == nullptr)
    throw EPrinter(u"Paper code %d is unknown; choose a paper size the printer set-up dialog offers", {Integer(paperCode)});
  // Paper sizes are held in tenths of a millimetre, 254 to the inch: a width of 2540 gives 10
  // inches.
  width = paper->Width / 254.0;
  height = paper->Height / 254.0;
}

// The PDF file printer is added last, so it becomes the initial choice only when there are no CUPS
// queues.
TPrinter::TPrinter() : TPrinter([] {
  TPrintDestinations all = CupsQueues();
  all.push_back(std::make_unique<TPdfFilePrinter>());
  return all;
}()) {}

TPrinter::TPrinter(TPrintDestinations destinations) : FDestinations(std::move(destinations)) {
  // FDeviceModes and FPrinters are filled in the same order as FDestinations, because
  // FPrinterIndex selects from them all.
  for (const auto& destination : FDestinations) {
    TDeviceMode mode;
    mode.dmDeviceName = destination->Name();
    mode.dmPaperSize = destination->DefaultPaper();
    FDeviceModes.push_back(mode);
    FPrinters.Add(destination->Name());
  }
  SetPrinterIndex(-1);
}

TPrinter::~TPrinter() {
  // Abort raises an error when no job runs, hence the test. The caps provider is removed
  // afterwards, because Abort attaches a scratch surface and installs it again, and it holds a
  // pointer to this object.
  if (FPrinting) Abort();
  if (FCapsDC) SetDeviceCapsProvider(FCapsDC, nullptr);
}

void TPrinter::CheckPrinting(bool printing) const {
  if (FPrinting != printing)
    throw EPrinter(printing ? u"Printer is not currently printing" : u"Printing in progress");
}

TPrintDestination* TPrinter::Destination() const {
  return FPrinterIndex >= 0 ? FDestinations[FPrinterIndex].get() : nullptr;
}

TPrintDestination* TPrinter::RequireDestination() const {
  if (!Destination()) throw EPrinter(u"Printer selected is not valid");
  return Destination();
}

void TPrinter::SetPrinterIndex(Integer value) {
  CheckPrinting(false);
  const Integer count = static_cast<Integer>(FDestinations.size());
  // -1 asks for the default printer: the first destination that calls itself default, else the
  // first of all. With no destinations the index stays -1, which the other methods treat as no
  // printer.
  if (value == -1) {
    value = count > 0 ? 0 : -1;
    for (Integer i = 0; i < count; ++i)
      if (FDestinations[i]->IsDefault()) {
        value = i;
        break;
      }
  } else if (value < 0 || value >= count) {
    throw EPrinter(u"Printer index out of range");
  }
  FPrinterIndex = value;
}

TPrinterOrientation TPrinter::Orientation() const {
  if (FPrinterIndex < 0) return poPortrait;
  return FDeviceModes[FPrinterIndex].dmOrientation == DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
  CheckPrinting(false);
  // Without a printer there are no device settings to change; the caller learns of it when it
  // asks for them or starts a job.
  if (FPrinterIndex >= 0)
    FDeviceModes[FPrinterIndex].dmOrientation = value == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

Integer TPrinter::Copies() const {
  // A device mode filled in by hand may hold no copies at all: that prints one.
  return FPrinterIndex >= 0 ? std::max<Integer>(FDeviceModes[FPrinterIndex].dmCopies, 1) : 1;
}

void TPrinter::SetCopies(Integer value) {
  CheckPrinting(false);
  // dmCopies is a SmallInt, so the value is clamped before the cast: 0 becomes 1 and 40000 becomes
  // 32767.
  if (FPrinterIndex >= 0) FDeviceModes[FPrinterIndex].dmCopies = static_cast<SmallInt>(std::clamp<Integer>(value, 1, 32767));
}

void TPrinter::GetPrinter(String& device, String& driver, String& port, PDeviceMode& deviceMode) {
  driver.clear();
  port.clear();
  if (FPrinterIndex < 0) {
    device.clear();
    deviceMode = nullptr;
    return;
  }
  device = FDestinations[FPrinterIndex]->Name();
  // Points at the stored settings themselves, so what the caller writes there is used by the next
  // Geometry or Copies call, without the checks of the setters.
  deviceMode = &FDeviceModes[FPrinterIndex];
}

TPrinter::TGeometry TPrinter::Geometry() const {
  TGeometry g;
  const TPrintDestination* destination = Destination();
  if (!destination) return g;
  const TDeviceMode& mode = FDeviceModes[FPrinterIndex];
  double width, height;
  PrinterPaperInches(mode.dmPaperSize, width, height);
  TPaperMargins m = destination->Margins();
  if (mode.dmOrientation == DMORIENT_LANDSCAPE) {
    std::swap(width, height);
    m = {m.Top, m.Left, m.Bottom, m.Right};
  }
  // Letter paper with quarter-inch margins gives 5100 x 6600 physical dots, offsets of 150 and a
  // printable area of 4800 x 6300.
  g.PhysicalWidth = Dots(width);
  g.PhysicalHeight = Dots(height);
  g.OffsetX = Dots(m.Left);
  g.OffsetY = Dots(m.Top);
  g.Width = g.PhysicalWidth - g.OffsetX - Dots(m.Right);
  g.Height = g.PhysicalHeight - g.OffsetY - Dots(m.Bottom);
  return g;
}

Integer TPrinter::Caps(Integer index) const {
  if (!Destination()) return 0;
  // Answers what does not depend on the paper first, because Geometry raises EPrinter for an
  // unknown paper code and resolution queries should still work then.
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kDotsPerInch;
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
    case HORZRES:
    case VERTRES:
    case HORZSIZE:
    case VERTSIZE:
      break;
    default:
      return 0;
  }
  // Only the page's measures need to know the paper.
  const TGeometry g = Geometry();
  switch (index) {
    case PHYSICALWIDTH:
      return g.PhysicalWidth;
    case PHYSICALHEIGHT:
      return g.PhysicalHeight;
    case PHYSICALOFFSETX:
      return g.OffsetX;
    case PHYSICALOFFSETY:
      return g.OffsetY;
    case HORZRES:
      return g.Width;
    case VERTRES:
      return g.Height;
    case HORZSIZE:
      // Converts dots to whole millimetres: 5100 dots are 215.9 mm, reported as 216.
      return static_cast<Integer>(std::lround(g.Width * 25.4 / kDotsPerInch));
    case VERTSIZE:
      return static_cast<Integer>(std::lround(g.Height * 25.4 / kDotsPerInch));
    default:
      return 0;
  }
}

// The caps provider belongs to a device handle, so it is taken off the old handle before the
// surface changes and put on the handle read afterwards. Callers may drop their own reference to
// the surface once this returns, as Canvas does with its scratch surface.
void TPrinter::AttachCanvas(cairo_surface_t* surface) {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  if (FCapsDC) SetDeviceCapsProvider(FCapsDC, nullptr);
  FCanvas->SetSurface(surface);
  FCapsDC = FCanvas->Handle();
  SetDeviceCapsProvider(FCapsDC, [this](Integer index) { return Caps(index); });
  FCanvas->Font()->SetPixelsPerInch(kDotsPerInch);
}

TCanvas* TPrinter::Canvas() {
  RequireDestination();
  if (!FCanvas) {
    // Outside a job the canvas measures text at the printer's resolution on a scratch surface.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    AttachCanvas(scratch);
    cairo_surface_destroy(scratch);
  }
  return FCanvas.get();
}

HDC TPrinter::Handle() { return Canvas()->Handle(); }

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  TPrintDestination* destination = RequireDestination();
  // Worked out before JobFile, so an unknown paper code fails before any file has been created.
  const TGeometry g = Geometry();
  const String file = destination->JobFile(FTitle);
  cairo_surface_t* surface = cairo_pdf_surface_create(UTF8Encode(file).c_str(), g.PhysicalWidth * kPointsPerDot,
                                                      g.PhysicalHeight * kPointsPerDot);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    const String reason = UTF8ToString(cairo_status_to_string(cairo_surface_status(surface)));
    cairo_surface_destroy(surface);
    RemoveJobFile(file);  // the name the destination kept for the job
    throw EPrinter(u"Cannot write the print file \"%s\": %s", {file, reason});
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, UTF8Encode(FTitle).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "forcegauge");
  // Device units of 1/600 inch on a page measured in points; the canvas origin is the corner of
  // the printable area.
  cairo_surface_set_device_scale(surface, kPointsPerDot, kPointsPerDot);
  // The offset is given in points and is not affected by the scale: 150 dots x 0.12 is 18 points,
  // a quarter inch.
  cairo_surface_set_device_offset(surface, g.OffsetX * kPointsPerDot, g.OffsetY * kPointsPerDot);
  Canvas();
  AttachCanvas(surface);
  FJobSurface = surface;
  FJobFile = file;
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  cairo_surface_show_page(FJobSurface);
  ++FPageNumber;
  FCanvas->Refresh();
}

cairo_status_t TPrinter::FinishJob() {
  // Detach the canvas first so its context lets go of the job's surface.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  AttachCanvas(scratch);
  cairo_surface_destroy(scratch);
  // Finishing writes out the rest of the PDF, so the status is read after it, to catch late write
  // errors, and before the reference is dropped.
  cairo_surface_finish(FJobSurface);
  const cairo_status_t status = cairo_surface_status(FJobSurface);
  cairo_surface_destroy(FJobSurface);
  FJobSurface = nullptr;
  FPrinting = false;
  return status;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  const cairo_status_t status = FinishJob();
  const String file = FJobFile;
  if (status != CAIRO_STATUS_SUCCESS) {
    RemoveJobFile(file);
    throw EPrinter(u"Print file \"%s\" not written: %s", {file, UTF8ToString(cairo_status_to_string(status))});
  }
  // FinishJob has already cleared FPrinting, so if Submit raises an error the printer is idle and
  // can start another job.
  Destination()->Submit(file, FTitle, Copies());
}

void TPrinter::Abort() {
  CheckPrinting(true);
  FinishJob();
  // The surface is closed by now, so nothing writes to the file after its removal.
  RemoveJobFile(FJobFile);
  FAborted = true;
}

namespace {
std::unique_ptr<TPrinter>& GlobalPrinter() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}
}  // namespace

TPrinter* Printer() {
  auto& printer = GlobalPrinter();
  if (!printer) printer = std::make_unique<TPrinter>();
  return printer.get();
}

// The old printer is released, not deleted, and passes to the caller, while the new one is owned
// here from now on. After nullptr, the next Printer() call creates a fresh one.
TPrinter* SetPrinter(TPrinter* newPrinter) {
  TPrinter* old = GlobalPrinter().release();
  GlobalPrinter().reset(newPrinter);
  return old;
}
