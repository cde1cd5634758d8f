#pragma once
// TiPlotPreviewForm: the plot's print preview. It draws one page (paper outline with a shadow,
// the plot scaled into the margins) and offers Print, Settings and Close. The paper size chosen in
// the settings shapes the preview only; margins, orientation and document name go to the plot.

#include "charting/ChartingClasses.h"
#include "charting/editor/iEditorPickers.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Printer.h"

class TiPlotComponent;

class TiPlotPreviewForm : public TForm {
  PUBLISHED_CLASS(TiPlotPreviewForm)
  // Registers what its form text names, before the text is read.
  explicit TiPlotPreviewForm(TComponent* AOwner) : TForm(AOwner) { RegisterChartingClasses(); }

  TPanel* Panel2() const;
  TButton* CloseButton() const;
  TSpeedButton* PrintButton() const;
  TiPaintBox* Preview() const;
  TButton* SettingsButton() const;

  void PreviewPaint(TObject* Sender);
  void PrintButtonClick(TObject* Sender);
  void SettingsButtonClick(TObject* Sender);
  void CloseButtonClick(TObject* Sender);
  // The form's texts through the plot's translation table.
  void DoTranslation();

  TiPlotComponent* iComponent = nullptr;
  double PrintMarginLeft = 0, PrintMarginTop = 0, PrintMarginRight = 0, PrintMarginBottom = 0;
  TPrinterOrientation PrintOrientation = poPortrait;
  String PrintDocumentName;
  // 0 Letter, 1 Legal, 2 A3, 3 A4, 4 A5.
  Integer PrintSize = 0;

protected:
  void Loaded() override;

private:
  // The page with the plot on it, on Bitmap (the paint box's size).
  void DrawPreviewPage(TBitmap* Bitmap);
  template <class T>
  T* Control(const String& Name) const;
};
