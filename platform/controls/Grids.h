#pragma once
// TCustomGrid, TDrawGrid, TStringGrid: a table of cells with fixed (title) rows and columns that
// stay put while the rest scrolls, a current cell and a selected range, keyboard and mouse
// navigation, column sizing with the mouse, window scroll bars counted in rows and columns, and
// an in-place editor for the string grid.
//
// The virtual steps (DrawCell, SelectCell, SizeChanged, TopLeftChanged, ColWidthsChanged,
// RowHeightsChanged, GetEditText, SetEditText, UpdateScrollBars) are where descendants such as a
// data-aware grid hook in. Setting Col or Row in code asks SelectCell (OnSelectCell) just as a
// user move does.

#include <map>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringList.h"

enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking,
};
using TGridOptions = Set<TGridOption>;
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = Set<TGridDrawStateItem>;

struct TGridCoord {
  Integer X = 0, Y = 0;
  bool operator==(const TGridCoord&) const = default;
};
// Left/Right are columns, Top/Bottom rows, all inclusive.
struct TGridRect {
  Integer Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

using TDrawCellEvent = TMethodEvent<void(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = TMethodEvent<void(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect)>;
using TGetEditEvent = TMethodEvent<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TSetEditEvent = TMethodEvent<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;

class TInplaceEdit;

// A grid asked for an impossible shape or an out-of-range cell.
FG_DECLARE_EXCEPTION(EInvalidGridOperation, Exception);

class TCustomGrid : public TCustomControl {
  PUBLISHED_CLASS(TCustomGrid)
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  Integer ColCount() const { return static_cast<Integer>(FColWidths.size()); }
  void SetColCount(Integer Value);
  Integer RowCount() const { return static_cast<Integer>(FRowHeights.size()); }
  void SetRowCount(Integer Value);
  Integer FixedCols() const { return FFixedCols; }
  void SetFixedCols(Integer Value);
  Integer FixedRows() const { return FFixedRows; }
  void SetFixedRows(Integer Value);
  // A new default resets every column width (row height).
  Integer DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(Integer Value);
  Integer DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(Integer Value);
  Integer ColWidths(Integer Index) const { return FColWidths.at(Index); }
  void SetColWidths(Integer Index, Integer Value);
  Integer RowHeights(Integer Index) const { return FRowHeights.at(Index); }
  void SetRowHeights(Integer Index, Integer Value);
  Integer GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(Integer Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }

  Integer Col() const { return FCurrent.X; }
  void SetCol(Integer Value) { FocusCell(Value, FCurrent.Y, true); }
  Integer Row() const { return FCurrent.Y; }
  void SetRow(Integer Value) { FocusCell(FCurrent.X, Value, true); }
  TGridRect Selection() const;
  void SetSelection(TGridRect Value);
  Integer TopRow() const { return FTopLeft.Y; }
  void SetTopRow(Integer Value) { MoveTopLeft(FTopLeft.X, Value); }
  Integer LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(Integer Value) { MoveTopLeft(Value, FTopLeft.Y); }
  // Scrolling rows (columns) shown whole.
  Integer VisibleRowCount();
  Integer VisibleColCount();

  // The cell's rectangle in client coordinates; empty when the cell is not on view.
  TRect CellRect(Integer ACol, Integer ARow);
  // The cell under (X, Y); -1, -1 when there is none.
  void MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow);
  TGridCoord MouseCoord(Integer X, Integer Y);

  bool EditorMode() const;
  void SetEditorMode(bool Value);
  TInplaceEdit* InplaceEditor() const { return FEditor; }
  // Writes the open in-place editor's text into its cell and leaves the editor open: what the
  // grid shows is what a reader of its cells gets.
  void UpdateText();

  void Dispatch(TMessage& Message) override;
  // The default and each column's width and row's height scale with the rest of the form.
  void ChangeScale(Integer M, Integer D) override;

  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

protected:
  virtual void DrawCell(Integer /*ACol*/, Integer /*ARow*/, TRect /*ARect*/, TGridDrawState /*AState*/) {}
  virtual bool SelectCell(Integer ACol, Integer ARow);
  virtual void SizeChanged(Integer /*OldColCount*/, Integer /*OldRowCount*/) {}
  virtual void TopLeftChanged();
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual String GetEditText(Integer ACol, Integer ARow);
  virtual void SetEditText(Integer ACol, Integer ARow, const String& Value);
  virtual bool CanEditShow();
  // The in-place editor, made the first time one shows; a descendant may dress it.
  virtual TInplaceEdit* CreateEditor();
  // Moves the current cell (asking SelectCell); MoveAnchor false extends the selected range.
  void FocusCell(Integer ACol, Integer ARow, bool MoveAnchor);
  void MoveTopLeft(Integer ALeft, Integer ATop);
  // The colour of the lines between fixed cells (Fixed) or between the others.
  virtual TColor GridLineColor(bool Fixed) const { return Fixed ? clBlack : clSilver; }
  // Sets both window scroll bars; a descendant that scrolls by other means replaces one of them.
  virtual void UpdateScrollBars();
  // Sets one bar (SB_HORZ or SB_VERT) from the columns or rows.
  void UpdateGridScrollBar(Integer Bar);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

private:
  friend class TInplaceEdit;
  struct TAxis;
  // A column (Rows false) or row being sized with the mouse; Origin is its start pixel.
  struct TSizing {
    Integer Index = -1;
    bool Rows = false;
    Integer Origin = 0;
  };
  TAxis ColAxis();
  TAxis RowAxis();
  void ClampInView();
  void ScrollMessage(Integer Bar, WPARAM WParam);
  TSizing SizingAt(Integer X, Integer Y);
  static Integer DividerAt(const TAxis& Axis, Integer P);
  void DrawCells();
  void ShowEditor(const String* Initial);
  void HideEditor(bool Commit);
  void UpdateEditorBounds();
  void ChangeSize(Integer NewCols, Integer NewRows);

  std::vector<Integer> FColWidths, FRowHeights;
  Integer FFixedCols = 1, FFixedRows = 1;
  Integer FDefaultColWidth = 64, FDefaultRowHeight = 24;
  Integer FGridLineWidth = 1;
  TGridOptions FOptions;
  TColor FFixedColor = clBtnFace;
  bool FDefaultDrawing = true;
  TGridCoord FCurrent{1, 1}, FAnchor{1, 1}, FTopLeft{1, 1};
  TSizing FSizing;
  bool FSelecting = false;
  bool FHidingEditor = false;
  TInplaceEdit* FEditor = nullptr;
};

// The string grid's editor: a borderless edit over the current cell. Enter commits, Esc puts the
// text back, up/down (and Tab with goTabs) commit and move in the grid.
class TInplaceEdit : public TCustomEdit {
public:
  explicit TInplaceEdit(TCustomGrid* Grid);
  void Dispatch(TMessage& Message) override;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  TCustomGrid* FGrid;
};

class TDrawGrid : public TCustomGrid {
  PUBLISHED_CLASS(TDrawGrid)
  explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
  TDrawCellEvent OnDrawCell;

protected:
  void DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) override;
};

class TStringGrid : public TDrawGrid {
  PUBLISHED_CLASS(TStringGrid)
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;
  String Cells(Integer ACol, Integer ARow) const;
  // Setting the cell an open editor shows puts the text in the editor too.
  void SetCells(Integer ACol, Integer ARow, const String& Value);
  TObject* Objects(Integer ACol, Integer ARow) const;
  void SetObjects(Integer ACol, Integer ARow, TObject* Value);
  // One row (column) as strings with objects: the list has ColCount (RowCount) items, Add fills
  // the first empty cell, Assign sets every cell, Insert and Delete are refused.
  TStrings* Rows(Integer Index);
  void SetRows(Integer Index, TStrings* Value) { Rows(Index)->Assign(Value); }
  TStrings* Cols(Integer Index);
  void SetCols(Integer Index, TStrings* Value) { Cols(Index)->Assign(Value); }

protected:
  void DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) override;
  void SizeChanged(Integer OldColCount, Integer OldRowCount) override;
  String GetEditText(Integer ACol, Integer ARow) override;
  void SetEditText(Integer ACol, Integer ARow, const String& Value) override;

private:
  struct TCell {
    String Text;
    TObject* Object = nullptr;
  };
  const TCell* Find(Integer ACol, Integer ARow) const;
  TCell& At(Integer ACol, Integer ARow);
  std::vector<std::vector<TCell>> FCells;  // [row][col]
  class TLineStrings;
  std::map<std::pair<bool, Integer>, std::unique_ptr<TLineStrings>> FLines;  // (column?, index)
  TStrings* Line(bool Column, Integer Index);
};
