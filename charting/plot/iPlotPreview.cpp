// TiPlotPreviewForm: drawing the preview page, and the Print, Settings and Close buttons.

#include "charting/plot/iPlotPreview.h"

#include <memory>
#include <utility>

#include "charting/base/iPaperSizes.h"
#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotPreviewSettings.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/classes/Application.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/MathUtils.h"

namespace {

// The paper codes of the settings' sizes: Letter, Legal, A3, A4, A5.
constexpr Integer kPaperCodes[] = {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_A3, DMPAPER_A4, DMPAPER_A5};

// Maps a PrintSize to its paper code by position in kPaperCodes. A negative or too large number
// gives Letter instead of reading outside the table: 3 gives DMPAPER_A4, 5 gives DMPAPER_LETTER.
Integer PaperCode(Integer PrintSize) {
  return PrintSize >= 0 && PrintSize < static_cast<Integer>(std::size(kPaperCodes)) ? kPaperCodes[PrintSize]
                                                                                     : DMPAPER_LETTER;
}

// Hides toolbar 0 for its lifetime and gives it its own Visible back, also when drawing fails.
class TToolBarZeroHidden {
public:
  // FVisible is initialized from FToolBar, so FToolBar must stay declared first. With no toolbar
  // in the plot both steps do nothing.
  explicit TToolBarZeroHidden(TiPlotComponent* Plot)
      : FToolBar(Plot->ToolBarCount() > 0 ? Plot->GetToolBar(0) : nullptr),
        FVisible(FToolBar != nullptr && FToolBar->Visible()) {
    if (FToolBar != nullptr) FToolBar->SetVisible(false);
  }
  ~TToolBarZeroHidden() {
    if (FToolBar != nullptr) FToolBar->SetVisible(FVisible);
  }
  // A copy would set the Visible state a second time when it is destroyed.
  TToolBarZeroHidden(const TToolBarZeroHidden&) = delete;
  TToolBarZeroHidden& operator=(const TToolBarZeroHidden&) = delete;

private:
  TiPlotToolBar* FToolBar;
  bool FVisible;
};

// Looks a control up by name and type. A missing control and one of another class both raise the
// exception, so callers use the result without a null test.
template <class T>
T* Find(TComponent* Form, const String& Name) {
  auto* found = dynamic_cast<T*>(Form->FindComponent(Name));
  if (found == nullptr) throw Exception(u"The form " + Form->Name() + u" has no control " + Name);
  return found;
}

}  // namespace

const TClassInfo& TiPlotPreviewForm::StaticClassInfo() {
  // The lambda runs once, on the first call; later calls return the same object.
  static const TClassInfo info = [] {
    using C = TiPlotPreviewForm;
    return TClassBuilder<C, TForm>(u"TiPlotPreviewForm")
        .Method(u"PreviewPaint", &C::PreviewPaint)
        .Method(u"PrintButtonClick", &C::PrintButtonClick)
        .Method(u"SettingsButtonClick", &C::SettingsButtonClick)
        .Method(u"CloseButtonClick", &C::CloseButtonClick)
        .Build();
  }();
  return info;
}

template <class T>
T* TiPlotPreviewForm::Control(const String& Name) const {
  // Find needs a mutable form, while the accessors below are const.
  return Find<T>(const_cast<TiPlotPreviewForm*>(this), Name);
}

// These accessors search by name on each call and keep no pointer; they raise Find's exception
// when the control is absent.
TPanel* TiPlotPreviewForm::Panel2() const { return Control<TPanel>(u"Panel2"); }
TButton* TiPlotPreviewForm::CloseButton() const { return Control<TButton>(u"CloseButton"); }
TSpeedButton* TiPlotPreviewForm::PrintButton() const { return Control<TSpeedButton>(u"PrintButton"); }
TiPaintBox* TiPlotPreviewForm::Preview() const { return Control<TiPaintBox>(u"Preview"); }
TButton* TiPlotPreviewForm::SettingsButton() const { return Control<TButton>(u"SettingsButton"); }

// Uses FindComponent rather than PrintButton(), which would raise: a form without that button
// still loads, just without the glyph.
void TiPlotPreviewForm::Loaded() {
  TForm::Loaded();
  // The printer of the plot toolbar's small images.
  if (auto* button = dynamic_cast<TSpeedButton*>(FindComponent(u"PrintButton"))) {
    TBitmap glyph;
    LoadResourceBitmap(&glyph, u"SMALLPRINTER");
    button->SetGlyph(&glyph);
  }
}

void TiPlotPreviewForm::DoTranslation() {
  if (iComponent != nullptr) iComponent->Master()->TranslateForm(this);
}

// Composes the page off screen and copies it in one step, so the half-drawn stages don't show. A
// repaint takes a new snapshot and fires the plot's print events again.
void TiPlotPreviewForm::PreviewPaint(TObject*) {
  TiPaintBox* box = Preview();
  TBitmap bitmap(box->Width(), box->Height());
  DrawPreviewPage(&bitmap);
  box->Canvas()->Draw(0, 0, &bitmap);
}

void TiPlotPreviewForm::DrawPreviewPage(TBitmap* Bitmap) {
  TCanvas* canvas = Bitmap->Canvas();
  const Integer width = Bitmap->Width(), height = Bitmap->Height();
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(TRect(0, 0, width, height));
  // Without a plot the box shows just the background.
  if (iComponent == nullptr) return;

  TiPlotComponent* plot = iComponent;
  // Must stand before the snapshot, so the picture is taken without the toolbar. It gets its old
  // state back when this method is left, after OnAfterPrint.
  TToolBarZeroHidden toolBarHidden(plot);
  if (plot->OnBeforePrint) plot->OnBeforePrint(this);

  double paperWidth = 0, paperHeight = 0;
  // Paper size and orientation come from this form's fields, the margins further down from the
  // plot. Landscape swaps the sides: Letter, 8.5 x 11, becomes 11 x 8.5.
  GetPaperSizeInches(PaperCode(PrintSize), paperWidth, paperHeight);
  if (PrintOrientation == poLandscape) std::swap(paperWidth, paperHeight);

  // The page as large as the box allows, 10 pixels free on each side.
  const double available = width - 20, availableHeight = height - 20;
  // The side with fewer pixels per inch fills its space and the other follows in proportion. For
  // portrait Letter in a 520 x 420 box, 400 / 11 = 36.4 is less than 500 / 8.5 = 58.8, so the page
  // is 400 high and 309 wide.
  Integer pageWidth, pageHeight;
  if (availableHeight / paperHeight > available / paperWidth) {
    pageWidth = static_cast<Integer>(available);
    pageHeight = static_cast<Integer>(Round(available / paperWidth * paperHeight));
  } else {
    pageHeight = static_cast<Integer>(availableHeight);
    pageWidth = static_cast<Integer>(Round(availableHeight / paperHeight * paperWidth));
  }
  // The preview's scale, which turns the margins from inches into pixels: 309 / 8.5 rounds to 36.
  // With margins of 1 on each side the chart may take 309 - 72 = 237 by 400 - 72 = 328 pixels.
  const Integer pixelsPerInch = static_cast<Integer>(Round(pageWidth / paperWidth));
  const Integer chartWidth =
      pageWidth - static_cast<Integer>(Round((plot->PrintMarginLeft() + plot->PrintMarginRight()) * pixelsPerInch));
  const Integer chartHeight =
      pageHeight - static_cast<Integer>(Round((plot->PrintMarginTop() + plot->PrintMarginBottom()) * pixelsPerInch));

  canvas->FillRect(TRect(0, 0, width, height));
  // Centred, then moved 5 pixels left and up to leave room for the shadow.
  const TRect page(width / 2 - pageWidth / 2 - 5, height / 2 - pageHeight / 2 - 5,
                   width / 2 + pageWidth / 2 - 5, height / 2 + pageHeight / 2 - 5);
  // The shadow goes first, 7 pixels right and down; the white page then covers all but a strip at
  // the right and bottom.
  canvas->Brush()->SetColor(clBlack);
  canvas->Rectangle(page.Left + 7, page.Top + 7, page.Right + 7, page.Bottom + 7);
  canvas->Brush()->SetColor(clWhite);
  canvas->Rectangle(page);

  TGraphic* picture = plot->GetSnapShotPicture()->Graphic();
  // Both sizes are read before either is set, since the scaling below needs the original
  // proportions.
  const double pictureWidth = picture->Width(), pictureHeight = picture->Height();
  // Fits the picture into the margins without distortion. An 800 x 600 picture in 237 x 328 is
  // limited by width (0.30 against 0.55), so it becomes 237 x 178.
  if (chartWidth / pictureWidth >= chartHeight / pictureHeight) {
    picture->SetWidth(static_cast<Integer>(Round(pictureWidth * chartHeight / pictureHeight)));
    picture->SetHeight(chartHeight);
  } else {
    picture->SetHeight(static_cast<Integer>(Round(pictureHeight * chartWidth / pictureWidth)));
    picture->SetWidth(chartWidth);
  }
  // The picture starts at the top left corner inside the margins; space left over stays at the
  // right or bottom.
  canvas->Draw(page.Left + static_cast<Integer>(Round(pixelsPerInch * plot->PrintMarginLeft())),
               page.Top + static_cast<Integer>(Round(pixelsPerInch * plot->PrintMarginTop())), picture);
  if (plot->OnAfterPrint) plot->OnAfterPrint(this);
}

// The repaint is requested with or without a plot.
void TiPlotPreviewForm::PrintButtonClick(TObject*) {
  if (iComponent != nullptr) iComponent->PrintChart();
  Preview()->Invalidate();
}

void TiPlotPreviewForm::CloseButtonClick(TObject*) { SetModalResult(mrOk); }

void TiPlotPreviewForm::SettingsButtonClick(TObject*) {
  // The unique_ptr destroys the dialog on each way out, including Cancel and an exception.
  std::unique_ptr<TiPlotPreviewSettingsForm> settings(TCustomForm::Create<TiPlotPreviewSettingsForm>(Application));
  TiPlotPreviewSettingsForm* form = settings.get();
  // The controls are all looked up before the dialog is shown, so a missing one raises before a
  // setting has changed.
  auto* top = Find<TiComponentEditorEdit>(form, u"PrintMarginTopEdit");
  auto* left = Find<TiComponentEditorEdit>(form, u"PrintMarginLeftEdit");
  auto* right = Find<TiComponentEditorEdit>(form, u"PrintMarginRightEdit");
  auto* bottom = Find<TiComponentEditorEdit>(form, u"PrintMarginBottomEdit");
  auto* orientation = Find<TiComponentEditorRadioGroup>(form, u"PrintOrientationRadioGroup");
  auto* documentName = Find<TiComponentEditorEdit>(form, u"PrintDocumentNameEdit");
  auto* paperSize = Find<TiComponentEditorComboBox>(form, u"PrintPaperSizeComboBox");

  top->SetAsFloat(PrintMarginTop);
  left->SetAsFloat(PrintMarginLeft);
  right->SetAsFloat(PrintMarginRight);
  bottom->SetAsFloat(PrintMarginBottom);
  // The choice is passed as the enum's number and cast back after OK, so the order of the radio
  // items must match TPrinterOrientation.
  orientation->SetAsInteger(PrintOrientation);
  documentName->SetAsString(PrintDocumentName);
  // The item's position is the index PaperCode uses, so the list must keep the order of
  // kPaperCodes.
  paperSize->SetAsInteger(PrintSize);
  if (iComponent != nullptr) iComponent->Master()->TranslateForm(form);
  // Leaving without OK changes neither this form's fields nor the plot.
  if (form->ShowModal() != mrOk) return;

  PrintMarginTop = top->AsFloat();
  PrintMarginLeft = left->AsFloat();
  PrintMarginRight = right->AsFloat();
  PrintMarginBottom = bottom->AsFloat();
  PrintOrientation = static_cast<TPrinterOrientation>(orientation->AsInteger());
  PrintDocumentName = documentName->AsString();
  PrintSize = paperSize->AsInteger();
  // DrawPreviewPage reads the margins from the plot, so they must be handed over for the preview
  // to show them.
  if (iComponent != nullptr) {
    iComponent->SetPrintMarginLeft(PrintMarginLeft);
    iComponent->SetPrintMarginTop(PrintMarginTop);
    iComponent->SetPrintMarginRight(PrintMarginRight);
    iComponent->SetPrintMarginBottom(PrintMarginBottom);
    iComponent->SetPrintOrientation(PrintOrientation);
    iComponent->SetPrintDocumentName(PrintDocumentName);
  }
  SetCaption(PrintDocumentName + u" (Preview)");
  Preview()->Invalidate();
}
