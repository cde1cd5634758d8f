// The plot on paper: print jobs that walk X axis 0's range page by page, the paper helpers, and
// the print preview.

#include <algorithm>
#include <cmath>
#include <memory>

#include "charting/base/iPaperSizes.h"
#include "charting/base/iUpdateBracket.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotPreview.h"
#include "charting/plot/iPlotToolBarsHidden.h"
#include "platform/classes/Application.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/system/MathUtils.h"
#include "platform/system/StringUtils.h"

namespace {

// What a print job changes on the plot: X axis 0's range, the size, the outer margins and the
// toolbars. Restore puts them back, toolbars first.
class TPrintedPlotState {
public:
  explicit TPrintedPlotState(TiPlotComponent* Plot)
      : FPlot(Plot),
        FAxis(Plot->GetXAxis(0)),
        FMin(FAxis->Min()),
        FSpan(FAxis->Span()),
        FWidth(Plot->Width()),
        FHeight(Plot->Height()),
        FMarginLeft(Plot->OuterMarginLeft()),
        FMarginRight(Plot->OuterMarginRight()),
        FMarginTop(Plot->OuterMarginTop()),
        FMarginBottom(Plot->OuterMarginBottom()) {}

  void HideToolBars() { FToolBarsHidden = std::make_unique<TiPlotToolBarsHidden>(FPlot); }

  void Restore() {
    FToolBarsHidden.reset();
    FAxis->SetMin(FMin);
    FAxis->SetSpan(FSpan);
    FPlot->SetWidth(FWidth);
    FPlot->SetHeight(FHeight);
    FPlot->SetOuterMarginLeft(FMarginLeft);
    FPlot->SetOuterMarginRight(FMarginRight);
    FPlot->SetOuterMarginTop(FMarginTop);
    FPlot->SetOuterMarginBottom(FMarginBottom);
  }

private:
  TiPlotComponent* FPlot;
  TiPlotXAxis* FAxis;
  double FMin, FSpan;
  Integer FWidth, FHeight;
  Integer FMarginLeft, FMarginRight, FMarginTop, FMarginBottom;
  std::unique_ptr<TiPlotToolBarsHidden> FToolBarsHidden;
};

// The axis keeps a span of 0 or below as this smallest span; at X = 0 it would still advance,
// one page per 1e-300, without end.
constexpr double kZeroSpan = 1e-300;

Integer RoundToInteger(double Value) { return static_cast<Integer>(Round(Value)); }

// Selects the printer of that name when the system has one (any case); otherwise the current
// printer stays.
void SelectPrinterNamed(const String& Name) {
  if (Trim(Name).empty()) return;
  TStrings* printers = Printer()->Printers();
  for (Integer i = 0; i < printers->Count(); ++i)
    if (SameText(printers->Strings(i), Name)) {
      Printer()->SetPrinterIndex(i);
      return;
    }
}

}  // namespace

void TiPlotComponent::PrintChart() {
  try {
    TPrinter* printer = Printer();
    if (printer->Printing()) printer->EndDoc();
    printer->SetOrientation(FPrintOrientation);
    printer->SetTitle(FPrintDocumentName);
    if (FPrintShowDialog) {
      TPrintDialog dialog(this);
      if (!dialog.Execute()) return;
    }
    TiUpdateBracket update(this);
    TiPlotXAxis* axis = GetXAxis(0);
    FPrintXStart = axis->Min();
    FPrintXStop = axis->Min() + axis->Span();
    PrintPages();
  } catch (const Exception& e) {
    throw Exception(u"Error Printing : " + e.Message());
  }
}

void TiPlotComponent::PrintPages() {
  TPrinter* printer = Printer();
  SelectPrinterNamed(FPrinterName);
  // The printer chosen keeps its own device settings; the job is still in the plot's orientation.
  printer->SetOrientation(FPrintOrientation);
  GetPrinterPaperSizeInches(FPrinterPaperWidthInches, FPrinterPaperHeightInches);
  const double dpiX = printer->Caps(LOGPIXELSX), dpiY = printer->Caps(LOGPIXELSY);
  const double offsetX = printer->Caps(PHYSICALOFFSETX), offsetY = printer->Caps(PHYSICALOFFSETY);
  FPrinterPaperWidthPixels = RoundToInteger(dpiX * FPrinterPaperWidthInches);
  FPrinterPaperHeightPixels = RoundToInteger(dpiY * FPrinterPaperHeightInches);

  printer->BeginDoc();
  bool pageDrawn = false;
  std::unique_ptr<TPrintedPlotState> state;
  try {
    state = std::make_unique<TPrintedPlotState>(this);
    DeSelectAll();
    state->HideToolBars();
    if (OnBeforePrint) OnBeforePrint(this);

    TiPlotXAxis* axis = GetXAxis(0);
    Integer page = 1;
    axis->SetMin(FPrintXStart);
    while (axis->Min() < FPrintXStop) {
      if (OnBeforePrintPage) OnBeforePrintPage(page, axis->Min() + axis->Span() >= FPrintXStop);
      const double printableWidth = FPrinterPaperWidthPixels - (FPrintMarginLeft + FPrintMarginRight) * dpiX;
      const double printableHeight = FPrinterPaperHeightPixels - (FPrintMarginTop + FPrintMarginBottom) * dpiY;
      const double scale = std::min(printableWidth / Width(), printableHeight / Height());
      const double left = dpiX * FPrintMarginLeft - offsetX, top = dpiY * FPrintMarginTop - offsetY;
      const TRect target(RoundToInteger(left), RoundToInteger(top), RoundToInteger(left + Width() * scale),
                         RoundToInteger(top + Height() * scale));
      ReCalcLayout();
      PrintPage(target);
      pageDrawn = true;
      const double next = axis->Min() + axis->Span();
      if (axis->Span() <= kZeroSpan || next <= axis->Min() || next >= FPrintXStop) break;
      printer->NewPage();
      ++page;
      axis->SetMin(next);
    }
  } catch (...) {
    // A failed job is dropped rather than printed half done.
    printer->Abort();
    if (state) state->Restore();
    throw;
  }
  try {
    state->Restore();
  } catch (...) {
    printer->Abort();
    throw;
  }
  // A job without a page would come out as a blank sheet.
  if (pageDrawn)
    printer->EndDoc();
  else
    printer->Abort();
  if (OnAfterPrint) OnAfterPrint(this);
}

void TiPlotComponent::PrintPage(const TRect& Target) {
  TMetafile metafile;
  RecordPicture(&metafile, u"");
  Printer()->Canvas()->StretchDraw(Target, &metafile);
}

void TiPlotComponent::PrintSizeToFillPage() {
  SetHeight(static_cast<Integer>(Trunc(Width() * FPrinterPaperHeightInches / FPrinterPaperWidthInches)));
  ReCalcLayout();
}

void TiPlotComponent::PrintAdjustXSpanToMinutesPerMillimeter(double MinutesPerMillimeter) {
  ReCalcLayout();
  TiPlotXAxis* axis = GetXAxis(0);
  // Inches per plot pixel on paper: the plot is scaled by the smaller of the two ratios to fit
  // between the margins, whichever side limits it.
  const double printableWidth = FPrinterPaperWidthInches - FPrintMarginLeft - FPrintMarginRight;
  const double printableHeight = FPrinterPaperHeightInches - FPrintMarginTop - FPrintMarginBottom;
  const double inchesPerPixel = std::min(printableWidth / Width(), printableHeight / Height());
  const double axisInches = std::abs(axis->MaxPixels() - axis->MinPixels()) * inchesPerPixel;
  axis->SetSpan(axisInches * 25.4 * MinutesPerMillimeter / 1440);
}

void TiPlotComponent::PreviewChart() {
  std::unique_ptr<TiPlotPreviewForm> form(TCustomForm::Create<TiPlotPreviewForm>(Application));
  form->iComponent = this;
  form->PrintMarginLeft = FPrintMarginLeft;
  form->PrintMarginTop = FPrintMarginTop;
  form->PrintMarginRight = FPrintMarginRight;
  form->PrintMarginBottom = FPrintMarginBottom;
  form->PrintOrientation = FPrintOrientation;
  form->PrintDocumentName = FPrintDocumentName;
  form->SetCaption(FPrintDocumentName + u" (Preview)");
  form->DoTranslation();
  form->ShowModal();
}
