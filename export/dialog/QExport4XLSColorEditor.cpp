/*
 * Shows the palette as a grid of swatches and returns the index the user picks. RunXLSColorEditor
 * creates the form on the current colour and runs it modally; presses and pointer moves turn a
 * position into an index through XLSColorIndexAt, while painting goes the other way through
 * CellRect, so both must use the same cell size and column count. FColorIndex holds the choice and
 * FColorIndex1 the swatch last named in the hint.
 */
#include "export/dialog/QExport4XLSColorEditor.h"

#include "export/biff/XLSTables.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "platform/classes/Application.h"
#include "platform/classes/Properties.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Gdi.h"

namespace QExport4 {

namespace {

constexpr Integer kNamedColors = kXLSColorColumns * kXLSColorRows;
constexpr Integer kSwatchInset = 3;
constexpr Integer kSwatchSize = 16;

// Cells run row by row: index 10 is column 2 of row 1, giving left 44, top 22, right 66, bottom
// 44.
TRect CellRect(Integer Index) {
  const Integer left = Index % kXLSColorColumns * kXLSColorCellSize;
  const Integer top = Index / kXLSColorColumns * kXLSColorCellSize;
  return TRect(left, top, left + kXLSColorCellSize, top + kXLSColorCellSize);
}

void DrawSwatch(TCanvas* Canvas, Integer Index) {
  const TRect cell = CellRect(Index);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Brush()->SetColor(XlsPaletteColor(Index));
  // The inset of 3 and size of 16 leave 3 of the cell's 22 pixels on the far side, room for the
  // selection frame.
  Canvas->Rectangle(cell.Left + kSwatchInset, cell.Top + kSwatchInset, cell.Left + kSwatchInset + kSwatchSize,
                    cell.Top + kSwatchInset + kSwatchSize);
}

// A sunken frame: the inner shadow on the left and top, the outer one on the right and bottom.
void DrawSelectionFrame(TCanvas* Canvas, Integer Index) {
  TRect cell = CellRect(Index);
  DrawEdge(Canvas->Handle(), &cell, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
  cell = CellRect(Index);
  DrawEdge(Canvas->Handle(), &cell, BDR_SUNKENOUTER, BF_RIGHT | BF_BOTTOM);
}

}  // namespace

Integer XLSColorIndexAt(Integer X, Integer Y) {
  // Tested before dividing, because integer division rounds toward zero: -5 / 22 is 0 and would
  // hit the first column.
  if (X < 0 || Y < 0) return -1;
  const Integer column = X / kXLSColorCellSize;
  const Integer row = Y / kXLSColorCellSize;
  if (column >= kXLSColorColumns || row >= kXLSColorRows) return -1;
  return column + kXLSColorColumns * row;
}

const TClassInfo& TfmQExport4XLSColorEditor::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TfmQExport4XLSColorEditor, TForm>(u"TfmQExport4XLSColorEditor").Build();
  return info;
}

TfmQExport4XLSColorEditor::TfmQExport4XLSColorEditor(TComponent* AOwner) : TForm(AOwner) {
  RegisterExportDialogClasses();
}

TfmQExport4XLSColorEditor* TfmQExport4XLSColorEditor::CreateEditor(TComponent* AOwner, TxlsColor Index) {
  auto* form = TCustomForm::Create<TfmQExport4XLSColorEditor>(AOwner);
  form->FColorIndex = Index;
  TPaintBox* colors = form->Colors();
  // Matches the initial FColorIndex1 of 0: a first move onto swatch 0 returns early and relies on
  // this hint being set already.
  colors->SetHint(XlsColorNames[0]);
  colors->OnPaint = [form](TObject*) { form->ColorsPaint(); };
  colors->OnMouseDown = [form](TObject*, TMouseButton, TShiftState Shift, Integer X, Integer Y) {
    form->ColorsMouseDown(Shift, X, Y);
  };
  colors->OnMouseMove = [form](TObject*, TShiftState, Integer X, Integer Y) { form->ColorsMouseMove(X, Y); };
  return form;
}

TPaintBox* TfmQExport4XLSColorEditor::Colors() const { return static_cast<TPaintBox*>(FindComponent(u"pbColors")); }

void TfmQExport4XLSColorEditor::ColorsPaint() {
  TCanvas* canvas = Colors()->Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(Colors()->ClientRect());
  for (Integer i = 0; i < kNamedColors; ++i) DrawSwatch(canvas, i);
  DrawSelectionFrame(canvas, FColorIndex);
}

void TfmQExport4XLSColorEditor::ColorsMouseDown(TShiftState Shift, Integer X, Integer Y) {
  const Integer index = XLSColorIndexAt(X, Y);
  if (index < 0) return;
  FColorIndex = static_cast<TxlsColor>(index);
  Colors()->Invalidate();
  // The press has already stored the index, so a double click closes the form with the colour
  // under it.
  if (Shift.Contains(ssDouble)) SetModalResult(mrOk);
}

void TfmQExport4XLSColorEditor::ColorsMouseMove(Integer X, Integer Y) {
  const Integer index = XLSColorIndexAt(X, Y);
  // Moves within one swatch stop here, so the hint is not cancelled again at each pixel.
  if (index < 0 || index == FColorIndex1) return;
  FColorIndex1 = index;
  Colors()->SetHint(XlsColorNames[index]);
  // The new name shows at once, not after the old hint times out.
  if (Application) Application->CancelHint();
}

TxlsColor RunXLSColorEditor(TxlsColor Index) {
  std::unique_ptr<TfmQExport4XLSColorEditor> editor(TfmQExport4XLSColorEditor::CreateEditor(Application, Index));
  // A press changes the form's index at once, so a cancelled dialog must give back Index and not
  // ColorIndex().
  return editor->ShowModal() == mrOk ? editor->ColorIndex() : Index;
}

}  // namespace QExport4
