/*
 * Turns paper codes into inches, for a given code or for the current printer.
 * GetPrinterPaperSizeInches takes the code from the printer's device mode, lets GetPaperSizeInches
 * look it up and convert millimetres, and then applies the orientation. The table is constant, and
 * its order is what links a code to its size.
 */
#include "charting/base/iPaperSizes.h"

#include <utility>

#include "platform/graphics/Printer.h"

namespace {

struct TPaper {
  double Width;
  double Height;
  bool Metric;  // the two sizes in millimetres
};

// The documented sizes of the paper codes 1 to 68, in order.
constexpr TPaper kPapers[] = {
    {8.5, 11, false},     {8.5, 11, false},    {11, 17, false},      {17, 11, false},     {8.5, 14, false},
    {5.5, 8.5, false},    {7.25, 10.5, false}, {297, 420, true},     {210, 297, true},    {210, 297, true},
    {148, 210, true},     {250, 354, true},    {182, 257, true},     {8.5, 13, false},    {215, 275, true},
    {10, 14, false},      {11, 17, false},     {8.5, 11, false},     {3.875, 8.875, false}, {4.125, 9.5, false},
    {4.5, 10.375, false}, {4.75, 11, false},   {5, 11.5, false},     {17, 22, false},     {22, 34, false},
    {34, 44, false},      {110, 220, true},    {162, 229, true},     {324, 458, true},    {229, 324, true},
    {114, 162, true},     {114, 229, true},    {250, 353, true},     {176, 250, true},    {176, 125, true},
    {110, 230, true},     {3.875, 7.5, false}, {3.625, 6.5, false},  {14.875, 11, false}, {8.5, 12, false},
    {8.5, 13, false},     {250, 353, true},    {100, 148, true},     {9, 11, false},      {10, 11, false},
    {15, 11, false},      {220, 220, true},    {8.5, 11, false},     {8.5, 11, false},    {9.5, 12, false},
    {9.5, 15, false},     {11.69, 18, false},  {9.27, 12.69, false}, {8.5, 11, false},    {210, 297, true},
    {9.5, 12, false},     {227, 356, true},    {305, 487, true},     {8.5, 12.69, false}, {210, 330, true},
    {148, 210, true},     {182, 257, true},    {322, 445, true},     {174, 235, true},    {201, 276, true},
    {420, 594, true},     {297, 420, true},    {322, 445, true},
};
// A code is used as index code - 1, so a lost or added row would shift the sizes after it or let
// code 68 read past the end.
static_assert(sizeof(kPapers) / sizeof(kPapers[0]) == 68);

// These two codes have filler rows in the table, which keep the later codes at their places; the
// lookup returns before reaching them.
constexpr Integer kReserved1 = 48;
constexpr Integer kReserved2 = 49;

}  // namespace

// Through centimetres: 210 mm is 21 cm, or about 8.27 inches.
double MillimetersToInches(double Value) { return Value / 10 / 2.54; }

void GetPaperSizeInches(Integer PaperCode, double& Width, double& Height) {
  if (PaperCode < 1 || PaperCode > 68 || PaperCode == kReserved1 || PaperCode == kReserved2) {
    Width = 8.5;
    Height = 11;
    return;
  }
  const TPaper& paper = kPapers[PaperCode - 1];
  Width = paper.Metric ? MillimetersToInches(paper.Width) : paper.Width;
  Height = paper.Metric ? MillimetersToInches(paper.Height) : paper.Height;
}

void GetPrinterPaperSizeInches(double& Width, double& Height) {
  String device, driver, port;
  PDeviceMode mode = nullptr;
  Printer()->GetPrinter(device, driver, port, mode);
  if (mode == nullptr) {
    // Selecting the current printer again gives it a second chance to supply its settings before
    // the failure is raised.
    Printer()->SetPrinterIndex(Printer()->PrinterIndex());
    Printer()->GetPrinter(device, driver, port, mode);
  }
  if (mode == nullptr) throw Exception(u"Could not initialize printer DeviceMode Structure");
  // Only the code is used, not the width and length fields of the device mode, so a custom paper
  // with a code above 68 counts as Letter.
  GetPaperSizeInches(mode->dmPaperSize, Width, Height);
  // The table knows nothing of orientation: Letter in landscape becomes 11 by 8.5.
  if (mode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(Width, Height);
}
