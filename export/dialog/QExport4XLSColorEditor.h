#pragma once
// TfmQExport4XLSColorEditor: the small modal window (form file QExport4XLSColorEditor.dfm) where
// the XLS pages pick a spreadsheet palette colour: the 40 named colours as an 8 x 5 grid of
// swatches, the chosen one framed, the name of the one under the pointer in the hint.

#include "export/biff/XLSPalette.h"
#include "platform/controls/Forms.h"

class TPaintBox;

namespace QExport4 {

constexpr Integer kXLSColorCellSize = 22;
constexpr Integer kXLSColorColumns = 8;
constexpr Integer kXLSColorRows = 5;

// The palette index of the swatch cell under (X, Y) of the colour grid; -1 outside the 40 cells,
// so the paint box's spare pixel column right of the grid picks nothing.
Integer XLSColorIndexAt(Integer X, Integer Y);

// Shows the editor on Index; the picked colour after OK (or a double click), else Index.
TxlsColor RunXLSColorEditor(TxlsColor Index);

class TfmQExport4XLSColorEditor : public TForm {
  PUBLISHED_CLASS(TfmQExport4XLSColorEditor)
  explicit TfmQExport4XLSColorEditor(TComponent* AOwner);
  // Reads the form text and binds the grid.
  static TfmQExport4XLSColorEditor* CreateEditor(TComponent* AOwner, TxlsColor Index);

  TxlsColor ColorIndex() const { return FColorIndex; }
  // What the pointer and a press at (X, Y) of the grid do.
  void ColorsMouseDown(TShiftState Shift, Integer X, Integer Y);
  void ColorsMouseMove(Integer X, Integer Y);

private:
  TPaintBox* Colors() const;
  void ColorsPaint();

  TxlsColor FColorIndex = clrBlack;
  Integer FColorIndex1 = 0;  // the colour the hint names
};

}  // namespace QExport4
