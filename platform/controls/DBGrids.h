#pragma once
// TCustomDBGrid and TDBGrid: a grid over the records of a data set, one row per record and one
// column per TColumn (made from the fields when none are defined), with an optional title row
// and an indicator column that marks the current record.
//
// The grid never scrolls its own rows. Its data link keeps a window of BufferCount records (as
// many as the client area shows whole); the grid has one row per record in that window and its
// current row is the link's ActiveRecord. Moving (keys, clicks, the wheel, the vertical scroll
// bar) moves the data set's cursor through the link; the data set's notification then slides
// the window (Scroll) or re-lays the grid out (DataChanged). A cell of row r is drawn with the
// link's ActiveRecord set to r, so the fields read that row's record.
//
// The vertical scroll bar stands for the data set, not for the grid's rows (UpdateScrollBar): a
// sequenced data set maps record numbers onto it (range 1..RecordCount + page - 1, position
// RecNo); any other shows five places: 0 at the start, 4 at the end, 2 between.
//
// While the data link is inactive (no data source, a disabled source, a closed data set) the
// grid shows no records: default columns are dropped, defined ones keep their titles.
//
// The grid is for showing records: it does not edit them in place.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/controls/Grids.h"
#include "platform/data/DataSource.h"

class TCustomDBGrid;
class TColumn;

// A column's or title's font: follows a default font until something sets it.
class TColumnFont {
public:
  explicit TColumnFont(std::function<void()> OnSet);
  TFont* Font() const { return FFont.get(); }
  // Copies Default in without it counting as set.
  TFont* Follow(const TFont* Default);

private:
  std::unique_ptr<TFont> FFont;
  bool FFollowing = false;
};

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect,
};
using TDBGridOptions = Set<TDBGridOption>;

// The column values set on the column rather than taken from its field and grid.
enum TColumnValue {
  cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont,
};
using TColumnValues = Set<TColumnValue>;

// csDefault: the columns are made from the data set's fields and are not stored; csCustomized:
// the columns are the ones defined.
enum TDBGridColumnsState { csDefault, csCustomized };

class TColumnTitle : public TPersistent {
  PUBLISHED_CLASS(TColumnTitle)
  explicit TColumnTitle(TColumn* Column);
  ~TColumnTitle() override;
  void Assign(TPersistent* Source) override;

  TColumn* Column() const { return FColumn; }
  // Unset: the field's display label, else the column's field name.
  String Caption() const;
  void SetCaption(const String& Value);
  // Unset: left.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  // Unset: the grid's FixedColor.
  TColor Color() const;
  void SetColor(TColor Value);
  // Unset: follows the grid's TitleFont.
  TFont* Font() const;
  void SetFont(TFont* Value) { Font()->Assign(Value); }

protected:
  TPersistent* GetOwner() override;

private:
  friend class TColumn;
  bool IsCaptionStored() const;
  bool IsAlignmentStored() const;
  bool IsColorStored() const;
  bool IsFontStored() const;
  TColumn* FColumn;
  String FCaption;
  TAlignment FAlignment = taLeftJustify;
  TColor FColor = clBtnFace;
  mutable TColumnFont FFont;
};

class TColumn : public TCollectionItem {
  PUBLISHED_CLASS(TColumn)
  explicit TColumn(TCollection* Collection);
  ~TColumn() override;
  void Assign(TPersistent* Source) override;

  TCustomDBGrid* Grid() const;
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // The field of the grid's data set named FieldName; nullptr while the data set is closed or
  // has no such field.
  TField* Field() const;
  // Takes the field's name as FieldName.
  void SetField(TField* Value);
  TColumnTitle* Title() const { return FTitle.get(); }
  void SetTitle(TColumnTitle* Value) { FTitle->Assign(Value); }
  // Unset: right for numeric fields, else left.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  // Pixels. Unset: DefaultWidth.
  Integer Width() const;
  void SetWidth(Integer Value);
  // A hidden column keeps its place in Columns but gets no grid column.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Unset: the grid's Color.
  TColor Color() const;
  void SetColor(TColor Value);
  // Unset: follows the grid's Font.
  TFont* Font() const;
  void SetFont(TFont* Value) { Font()->Assign(Value); }
  // Unset: the grid's ReadOnly or the field's.
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  TColumnValues AssignedValues() const { return FAssigned; }
  // The field's display width in digits of the column's font, and room for the title when titles
  // show; the grid's DefaultColWidth without a field.
  Integer DefaultWidth() const;

protected:
  String GetDisplayName() override;

private:
  friend class TColumnTitle;
  friend class TDBGridColumns;
  // Marks a value as set and tells the grid.
  void MarkAssigned(TColumnValue Value);
  bool IsAlignmentStored() const { return FAssigned.Contains(cvAlignment); }
  bool IsWidthStored() const { return FAssigned.Contains(cvWidth); }
  bool IsColorStored() const { return FAssigned.Contains(cvColor); }
  bool IsFontStored() const { return FAssigned.Contains(cvFont); }
  bool IsReadOnlyStored() const { return FAssigned.Contains(cvReadOnly); }

  String FFieldName;
  mutable TField* FField = nullptr;  // the field last found by name, checked before each use
  mutable Integer FFieldIndex = -1;
  std::unique_ptr<TColumnTitle> FTitle;
  TColumnValues FAssigned;
  TAlignment FAlignment = taLeftJustify;
  Integer FWidth = 64;
  bool FVisible = true;
  TColor FColor = clWindow;
  mutable TColumnFont FFont;
  bool FReadOnly = false;
  bool FStored = true;  // false for the columns the grid makes from the fields
};

class TDBGridColumns : public TOwnedCollection {
  PUBLISHED_CLASS(TDBGridColumns)
  explicit TDBGridColumns(TCustomDBGrid* Grid);

  TCustomDBGrid* Grid() const { return FGrid; }
  TColumn* Items(Integer Index) const { return static_cast<TColumn*>(TCollection::Items(Index)); }
  // A defined column; the first one added replaces the default columns.
  TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
  TDBGridColumnsState State() const;
  // csDefault drops the defined columns for ones made from the fields; csCustomized keeps the
  // columns there are as defined ones.
  void SetState(TDBGridColumnsState Value);
  // Remakes default columns from the visible fields (none while the grid's data link is
  // inactive); defined columns stay as they are.
  void RebuildColumns();

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  friend class TColumn;
  // The column's constructor is done: it can be looked at now.
  void ColumnAdded(TColumn* Column);
  TCustomDBGrid* FGrid;
  bool FAddingDefaults = false;
  TCollectionItem* FAdding = nullptr;  // an item whose column is still being built
};

// The grid's end of the join to its data source: tells the grid what the data set did.
class TGridDataLink : public TDataLink {
public:
  explicit TGridDataLink(TCustomDBGrid* Grid) : FGrid(Grid) {}
  TCustomDBGrid* Grid() const { return FGrid; }

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer Distance) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void EditingChanged() override;

private:
  TCustomDBGrid* FGrid;
};

using TDrawColumnCellEvent =
    TMethodEvent<void(TObject* Sender, const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State)>;

class TCustomDBGrid : public TCustomGrid {
  PUBLISHED_CLASS(TCustomDBGrid)
  explicit TCustomDBGrid(TComponent* AOwner);
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  TDBGridColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TDBGridColumns* Value) { FColumns->Assign(Value); }
  TDBGridOptions Options() const { return FOptions; }
  void SetOptions(TDBGridOptions Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TFont* TitleFont() const { return FTitleFont.get(); }
  void SetTitleFont(TFont* Value) { FTitleFont->Assign(Value); }

  // The column's field text in the column's alignment, over the cell filled with the canvas brush.
  void DefaultDrawColumnCell(const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State);

  void Dispatch(TMessage& Message) override;
  // Widths set on the columns and fonts set apart from the grid's scale with the grid.
  void ChangeScale(Integer M, Integer D) override;

  // Called for every data cell after the default drawing (when DefaultDrawing is on), with the
  // canvas brush and font of the cell and the cell's record active.
  TDrawColumnCellEvent OnDrawColumnCell;

protected:
  friend class TGridDataLink;
  friend class TDBGridColumns;

  TGridDataLink* DataLink() const { return FDataLink.get(); }
  // Rows above the records (1 with titles) and columns left of the fields (1 with the indicator).
  Integer TitleOffset() const { return FOptions.Contains(dgTitles) ? 1 : 0; }
  Integer IndicatorOffset() const { return FOptions.Contains(dgIndicator) ? 1 : 0; }

  // Whether a data cell shows as selected: the current cell (its row with row select) while the
  // grid has the focus or always shows its selection.
  virtual bool HighlightCell(Integer DataCol, Integer DataRow, const String& Value, TGridDrawState AState);
  // The highlight colours on the canvas.
  virtual void DrawCellHighlight(const TRect& ARect, TGridDrawState AState, Integer ACol, Integer ARow);
  virtual void DrawColumnCell(const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State);
  // The record window moved by Distance records: the current row follows the active record.
  virtual void Scroll(Integer Distance);
  virtual void UpdateScrollBar();
  // Takes the focus for a scroll-bar action; false when the grid cannot have it.
  bool AcquireFocus();

  virtual void LinkActive(bool Value);
  virtual void DataChanged();
  // Re-lays the grid out from its columns, fonts and options.
  virtual void LayoutChanged();
  virtual void RecordChanged(TField* Field);

  void DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) override;
  bool SelectCell(Integer ACol, Integer ARow) override;
  void ColWidthsChanged() override;
  void UpdateScrollBars() override;
  void Paint() override;
  void Resize() override;
  void Loaded() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

private:
  bool DataActive() const;
  // The column shown in grid column ACol; nullptr for the indicator and past the columns.
  TColumn* ColumnAt(Integer ACol) const;
  // Records whose rows fit the client area whole.
  Integer RecordsThatFit();
  void UpdateRowCount();
  void SyncRow();
  void InvalidateCurrentRow();
  void DrawTitleCell(TColumn* Column, const TRect& ARect);
  void DrawIndicatorCell(Integer ARow, const TRect& ARect);
  void DrawDataCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  void ScrollData(Word Code, Integer Pos);
  void MoveByKey(Word Key, TShiftState Shift);
  // A column leaves the collection: its grid column shows nothing until the next layout.
  void ColumnGoing(TCollectionItem* Column);

  std::unique_ptr<TGridDataLink> FDataLink;
  std::unique_ptr<TDBGridColumns> FColumns;
  std::unique_ptr<TFont> FTitleFont;
  TDBGridOptions FOptions;
  bool FReadOnly = false;
  std::vector<TCollectionItem*> FShown;  // the visible columns, in grid column order
  Integer FLayoutLock = 0;
  Integer FSyncing = 0;
  bool FUpdatingRows = false;
  bool FRowsPending = false;
};

class TDBGrid : public TCustomDBGrid {
  PUBLISHED_CLASS(TDBGrid)
  explicit TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}

private:
  bool IsColumnsStored() const { return Columns()->State() == csCustomized; }
};
