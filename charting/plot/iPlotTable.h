#pragma once
// TiPlotTable: a grid of text cells placed around the data view, filled by code: columns with
// titles, rows of cell texts. It draws a title row, the rows that fit (at most RowsMax), grid
// lines, and two scroll buttons when not all rows fit. Each row holds its cells as a list, so a
// cell whose text holds a line break stays one cell. Drawing in iPlotTableDraw.cpp.

#include <memory>
#include <vector>

#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotObject.h"
#include "platform/graphics/GraphicsObjects.h"

// A column: its cells are the rows' cells at its position.
class TiPlotTableColumn : public TObject {
public:
  Integer WidthPixels = 0;
  String Title;
  // In widths of "0" in the table's DataFont; an AutoSize column sets it from the last layout.
  double Width = 10.0;
  bool Visible = true;
  TiAlignmentHorizontal TitleAlignment = iahCenter;
  double TitleAlignmentMargin = 1.0;
  TColor TitleFontColor = clAqua;
  TiAlignmentHorizontal DataAlignment = iahCenter;
  double DataAlignmentMargin = 1.0;
  TColor DataFontColor = clWhite;
  bool AutoSize = true;
};

// The table's scroll buttons look like the legend's.
class TiPlotTableButton : public TiPlotLegendButton {
public:
  using TiPlotLegendButton::TiPlotLegendButton;
};

class TiPlotTable : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotTable)
  TiPlotTable(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotTable() override;

  // ---- published ----------------------------------------------------------------------------
  // Margins in widths (left, right) and heights (top, bottom) of "0" in ColumnTitlesFont.
  double MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(double Value) { SetDoubleProperty(Value, FMarginLeft, &TiPlotObject::DoChange); }
  double MarginRight() const { return FMarginRight; }
  void SetMarginRight(double Value) { SetDoubleProperty(Value, FMarginRight, &TiPlotObject::DoChange); }
  double MarginTop() const { return FMarginTop; }
  void SetMarginTop(double Value) { SetDoubleProperty(Value, FMarginTop, &TiPlotObject::DoChange); }
  double MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(double Value) { SetDoubleProperty(Value, FMarginBottom, &TiPlotObject::DoChange); }
  TColor GridBackGroundColor() const { return FGridBackGroundColor; }
  void SetGridBackGroundColor(TColor Value) { SetColorProperty(Value, FGridBackGroundColor, &TiPlotObject::DoChange); }
  bool GridBackGroundTransparent() const { return FGridBackGroundTransparent; }
  void SetGridBackGroundTransparent(bool Value) {
    SetBooleanProperty(Value, FGridBackGroundTransparent, &TiPlotObject::DoChange);
  }
  TColor GridLinesColor() const { return FGridLinesColor; }
  void SetGridLinesColor(TColor Value) { SetColorProperty(Value, FGridLinesColor, &TiPlotObject::DoChange); }
  bool GridLinesShow() const { return FGridLinesShow; }
  void SetGridLinesShow(bool Value) { SetBooleanProperty(Value, FGridLinesShow, &TiPlotObject::DoChange); }
  TFont* DataFont() const { return FDataFont.get(); }
  void SetDataFont(TFont* Value) { FDataFont->Assign(Value); }
  double ColumnSpacing() const { return FColumnSpacing; }
  void SetColumnSpacing(double Value) { SetDoubleProperty(Value, FColumnSpacing, &TiPlotObject::DoChange); }
  double RowSpacing() const { return FRowSpacing; }
  void SetRowSpacing(double Value) { SetDoubleProperty(Value, FRowSpacing, &TiPlotObject::DoChange); }
  // 0: no limit.
  Integer RowsMax() const { return FRowsMax; }
  void SetRowsMax(Integer Value) { SetIntegerProperty(Value, FRowsMax, &TiPlotObject::DoChange); }
  bool ColumnTitlesVisible() const { return FColumnTitlesVisible; }
  void SetColumnTitlesVisible(bool Value) { SetBooleanProperty(Value, FColumnTitlesVisible, &TiPlotObject::DoChange); }
  TFont* ColumnTitlesFont() const { return FColumnTitlesFont.get(); }
  void SetColumnTitlesFont(TFont* Value) { FColumnTitlesFont->Assign(Value); }

  // ---- columns and rows ---------------------------------------------------------------------
  Integer RowCount() const { return static_cast<Integer>(FRowDataList.size()); }
  Integer ColumnCount() const { return static_cast<Integer>(FColumnList.size()); }
  // The first row shown, set directly (no notification; the next layout corrects it).
  Integer RowDisplayStartIndex() const { return FItemViewStartIndex; }
  void SetRowDisplayStartIndex(Integer Value) { FItemViewStartIndex = Value; }
  Integer RowDisplayStopIndex() const { return FItemViewStopIndex; }
  // Column operations leave the rows and notify nobody.
  Integer AddColumn(const String& Title);
  void DeleteColumn(Integer Index);
  void RemoveAllColumns();
  TiPlotTableColumn* GetColumn(Integer Index) const;
  Integer AddRow();
  void DeleteRow(Integer Index);
  void RemoveAllRows();
  // A cell past the row's stored cells (but within the columns) reads empty.
  String GetData(Integer Col, Integer Row) const;
  void SetData(Integer Col, Integer Row, const String& Value);

  TiPlotTableButton* UpButton() const { return FUpButton.get(); }
  TiPlotTableButton* DownButton() const { return FDownButton.get(); }
  Integer RequiredWidthPixels() const { return FRequiredWidth; }
  Integer RequiredHeightPixels() const { return FRequiredHeight; }
  Integer RowHeight() const { return FRowHeight; }
  TRect GridRect() const { return FGridRect; }
  TRect TitleRect() const { return FTitleRect; }

  void CalcLayout(TCanvas* Canvas);

  // ---- plot-object contract -------------------------------------------------------------------
  Integer GetRequiredWidth(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  TiPlotObject* GetMouseOverObject(Integer X, Integer Y) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;
  void NotificationSetFocus(TObject* Sender) override;

private:
  void FontChange(TObject*) { DoChange(); }
  void DoUpButtonClick(TObject*);
  void DoDownButtonClick(TObject*);
  void DoButtonInvalidate(TObject*) { DoInvalidateNow(); }
  // The row's cells, raising the list-index error for a row or column outside its list.
  const std::vector<String>& RowCells(Integer Row) const;
  void CheckColumn(Integer Col, const std::vector<String>& Cells) const;
  void CalcColumnWidths(TCanvas* Canvas, Integer TitleW0, Integer DataW0);
  void DrawGridLines(TCanvas* Canvas, Integer Rows);
  // Text in a cell from Left to Left + Width, one line, vertically centred, by Alignment with
  // Margin "0" widths kept from the aligned edge.
  void DrawCellText(TCanvas* Canvas, const String& Text, Integer Left, Integer Width, Integer Top, Integer Bottom,
                    TiAlignmentHorizontal Alignment, double Margin, Integer W0);

  std::unique_ptr<TiPlotTableButton> FUpButton, FDownButton;
  Integer FRequiredWidth = 0, FRequiredHeight = 0;
  std::vector<std::unique_ptr<TiPlotTableColumn>> FColumnList;
  std::vector<std::vector<String>> FRowDataList;
  Integer FItemViewStartIndex = 0, FItemViewStopIndex = -1;
  Integer FRowHeight = 0;
  double FMarginLeft = 1.0, FMarginRight = 1.0, FMarginBottom = 1.0, FMarginTop = 1.0;
  bool FGridBackGroundTransparent = false;
  TColor FGridBackGroundColor = clGray, FGridLinesColor = clWhite;
  bool FGridLinesShow = true;
  double FColumnSpacing = 2.0, FRowSpacing = 0.5;
  Integer FRowsMax = 0;
  std::unique_ptr<TFont> FDataFont, FColumnTitlesFont;
  TRect FGridRect, FTitleRect;
  bool FColumnTitlesVisible = true;
};
