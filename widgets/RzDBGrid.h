#pragma once
// TRzDBGrid: the data grid as a framed control. It adds shading of alternate rows (fixed to the
// screen rows, or by record number), a quick-compare rule that colours the rows whose field
// meets a condition, its own grid-line colours, a flat frame (or the theme's edit border) in
// the non-client area, and a vertical scroll bar without a scroll box while every record shows.
//
// The grid draws its cells itself: the underlying grid's DefaultDrawing is off, and this
// grid's DefaultDrawing decides between the default cell and OnDrawColumnCell.

#include <memory>

#include "platform/controls/DBGrids.h"
#include "widgets/RzFramedControl.h"

namespace Rz {

enum TRzQuickCompareOperation : Byte {
  qcoEqual, qcoLessThan, qcoLessThanOrEqual, qcoGreaterThan, qcoGreaterThanOrEqual, qcoNotEqual
};

class TRzDBGrid;

// The rule: while Active, the rows whose field FieldName compares to FieldValue by Operation
// are drawn in Color with FontColor. Every change repaints the grid.
class TRzDBGridQuickCompare : public TPersistent {
  PUBLISHED_CLASS(TRzDBGridQuickCompare)
  explicit TRzDBGridQuickCompare(TRzDBGrid* Grid);
  void Assign(TPersistent* Source) override;

  TRzDBGrid* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool Value) { Change(FActive, Value); }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  const Variant& FieldValue() const { return FFieldValue; }
  void SetFieldValue(const Variant& Value);
  TRzQuickCompareOperation Operation() const { return FOperation; }
  void SetOperation(TRzQuickCompareOperation Value) { Change(FOperation, Value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { Change(FColor, Value); }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value) { Change(FFontColor, Value); }

  // Whether the record DataSet reads now meets the rule (never while it is off or names no
  // field). A field the data set lacks is reported once, with the data set's own error, through
  // the loop's exception handler; it is reported again after FieldName changes or once the field
  // has been found. The grid asks on every repaint, so raising each time would flood the user.
  bool Matches(TDataSet* DataSet);

protected:
  TPersistent* GetOwner() override;

private:
  template <class T>
  void Change(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
  void Changed();
  bool IsFieldValueStored() const;

  TRzDBGrid* FGrid;
  bool FActive = false;
  String FFieldName;
  Variant FFieldValue = Variant(1);
  TRzQuickCompareOperation FOperation = qcoEqual;
  TColor FColor = 0x996666;
  TColor FFontColor = clWhite;
  bool FMissingReported = false;
};

class TRzDBGrid : public TRzFramedControl<TDBGrid> {
  PUBLISHED_CLASS(TRzDBGrid)
  explicit TRzDBGrid(TComponent* AOwner);
  ~TRzDBGrid() override;

  // The lines between fixed cells and between the others.
  TColor FixedLineColor() const { return FFixedLineColor; }
  virtual void SetFixedLineColor(TColor Value) { Change(FFixedLineColor, Value); }
  TColor LineColor() const { return FLineColor; }
  virtual void SetLineColor(TColor Value) { Change(FLineColor, Value); }
  TRzDBGridQuickCompare* QuickCompare() const { return FQuickCompare.get(); }
  // Copies the rule.
  virtual void SetQuickCompare(TRzDBGridQuickCompare* Value) { FQuickCompare->Assign(Value); }
  // Shading of every other row: with AltRowShadingFixed the first, third, ... row on screen,
  // whatever records they show; without it the records with odd record numbers.
  bool AltRowShading() const { return FAltRowShading; }
  void SetAltRowShading(bool Value) { Change(FAltRowShading, Value); }
  TColor AltRowShadingColor() const { return FAltRowShadingColor; }
  void SetAltRowShadingColor(TColor Value) { Change(FAltRowShadingColor, Value); }
  bool AltRowShadingFixed() const { return FAltRowShadingFixed; }
  void SetAltRowShadingFixed(bool Value) { Change(FAltRowShadingFixed, Value); }
  // On: cells are drawn the default way and OnDrawColumnCell is not called. Off: only an
  // assigned OnDrawColumnCell draws them (without one, the default way still).
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }

  void Dispatch(TMessage& Message) override;

protected:
  void DrawColumnCell(const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State) override;
  void UpdateScrollBar() override;
  TColor GridLineColor(bool Fixed) const override { return Fixed ? FFixedLineColor : FLineColor; }
  // The in-place editor takes the grid's Color, and follows it when the colour changes.
  TInplaceEdit* CreateEditor() override;
  void PaintFrame(HDC DC) override;
  bool InPlaceEditorFocused() override;
  // The grid, or its in-place editor, holds the focus now.
  bool HasFocus() override;

private:
  template <class T>
  void Change(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
  }
  // Whether the row being drawn (the data link's active record) is one of the shaded ones.
  bool IsShadedRow();
  // The records the grid's height has rows for: inside the two-pixel border, below the title
  // row and above a horizontal scroll bar.
  Integer RowsThatFit();
  // Over the window: a two-pixel band (FixedColor upper left, Color lower right) and on its outer
  // edge the frame in Style.
  void PaintBorder(HDC DC, TFrameStyle Style, TColor FrameColor, TSides Sides);

  TColor FFixedLineColor = clBtnShadow;
  TColor FLineColor = clBtnFace;
  std::unique_ptr<TRzDBGridQuickCompare> FQuickCompare;
  bool FAltRowShading = false;
  TColor FAltRowShadingColor = 0xEBF5EB;
  bool FAltRowShadingFixed = true;
  bool FDefaultDrawing = true;
};

}  // namespace Rz
