#pragma once
// TQExport4PDF: the exported rows as a ruled table on PDF pages, with header lines, a caption row,
// one row per record (wrapped over several lines when a text is wider than its column), grid lines
// around every cell and footer lines, each part in its own font, on a page of a chosen paper
// format, orientation and margins. Columns past the right margin continue on the pages that
// follow, row for row: each stretch of rows fills one page per band of columns.

#include <memory>
#include <vector>

#include "export/core/QExport4PDFDocument.h"
#include "export/core/QExport4Common.h"
#include "export/core/QExport4Text.h"

namespace QExport4 {

// Page geometry, kept in whole points and shown in Units.
class TQExportPDFPageOptions : public TPersistent {
  PUBLISHED_CLASS(TQExportPDFPageOptions)
  TQExportPDFPageOptions();
  ~TQExportPDFPageOptions() override;
  void Assign(TPersistent* Source) override;

  TQExportUnits Units() const { return FUnits; }
  void SetUnits(TQExportUnits Value) { FUnits = Value; }
  TQExportPageFormat Format() const { return FFormat; }
  // A paper format other than pfUser sets width and height.
  void SetFormat(TQExportPageFormat Value);
  // Writing either makes the format pfUser.
  double Width() const { return DotsToUnits(FUnits, FWidth); }
  void SetWidth(double Value);
  double Height() const { return DotsToUnits(FUnits, FHeight); }
  void SetHeight(double Value);
  TQExportPageOrientation Orientation() const { return FOrientation; }
  // Swaps width and height and turns the margins with the paper.
  void SetOrientation(TQExportPageOrientation Value);
  double MarginLeft() const { return DotsToUnits(FUnits, FMarginLeft); }
  void SetMarginLeft(double Value) { FMarginLeft = UnitsToDots(FUnits, Value); }
  double MarginRight() const { return DotsToUnits(FUnits, FMarginRight); }
  void SetMarginRight(double Value) { FMarginRight = UnitsToDots(FUnits, Value); }
  double MarginTop() const { return DotsToUnits(FUnits, FMarginTop); }
  void SetMarginTop(double Value) { FMarginTop = UnitsToDots(FUnits, Value); }
  double MarginBottom() const { return DotsToUnits(FUnits, FMarginBottom); }
  void SetMarginBottom(double Value) { FMarginBottom = UnitsToDots(FUnits, Value); }

  // The paper, [0, 0, width, height], and the area inside the margins, in points.
  TPDFBox* MediaBox();
  TPDFBox* TrimBox();

private:
  bool IsUserFormat() const { return FFormat == pfUser; }

  TQExportUnits FUnits = unInch;
  TQExportPageFormat FFormat = pfA4;
  // In points, exact: a paper of the list is rarely whole points.
  double FWidth;
  double FHeight;
  TQExportPageOrientation FOrientation = poPortrait;
  Integer FMarginLeft = 84;
  Integer FMarginRight = 42;
  Integer FMarginTop = 56;
  Integer FMarginBottom = 56;
  std::unique_ptr<TPDFBox> FMediaBox;
  std::unique_ptr<TPDFBox> FTrimBox;
};

class TPDFOptions : public TPersistent {
  PUBLISHED_CLASS(TPDFOptions)
  TPDFOptions();
  ~TPDFOptions() override;
  void Assign(TPersistent* Source) override;

  TPDFFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TPDFFont* Value) { FHeaderFont->Assign(Value); }
  TPDFFont* CaptionFont() const { return FCaptionFont.get(); }
  void SetCaptionFont(TPDFFont* Value) { FCaptionFont->Assign(Value); }
  TPDFFont* DataFont() const { return FDataFont.get(); }
  void SetDataFont(TPDFFont* Value) { FDataFont->Assign(Value); }
  TPDFFont* FooterFont() const { return FFooterFont.get(); }
  void SetFooterFont(TPDFFont* Value) { FFooterFont->Assign(Value); }
  TQExportPDFPageOptions* PageOptions() const { return FPageOptions.get(); }
  void SetPageOptions(TQExportPDFPageOptions* Value) { FPageOptions->Assign(Value); }
  // Extra height of a line, in multiples of the font size.
  double RowSpacing() const { return FRowSpacing; }
  void SetRowSpacing(double Value) { FRowSpacing = Value; }
  // Extra width of a column, in average characters.
  double ColSpacing() const { return FColSpacing; }
  void SetColSpacing(double Value) { FColSpacing = Value; }
  Integer GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(Integer Value) { FGridLineWidth = Value; }
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor Value) { FGridLineColor = Value; }

private:
  bool IsRowSpacingStored() const { return FRowSpacing != 1.0; }
  bool IsColSpacingStored() const { return FColSpacing != 3.0; }

  std::unique_ptr<TPDFFont> FHeaderFont;
  std::unique_ptr<TPDFFont> FCaptionFont;
  std::unique_ptr<TPDFFont> FDataFont;
  std::unique_ptr<TPDFFont> FFooterFont;
  std::unique_ptr<TQExportPDFPageOptions> FPageOptions;
  double FRowSpacing = 1.0;
  double FColSpacing = 3.0;
  Integer FGridLineWidth = 1;
  TColor FGridLineColor = 0;
};

class TQExport4PDF : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4PDF)
  explicit TQExport4PDF(TComponent* AOwner);
  ~TQExport4PDF() override;

  TPDFOptions* Options() const { return FOptions.get(); }
  void SetOptions(TPDFOptions* Value) { FOptions->Assign(Value); }
  // Wrap a text wider than its column over several lines.
  bool AutoBreakString() const { return FAutoBreakString; }
  void SetAutoBreakString(bool Value) { FAutoBreakString = Value; }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQPDFWriter>; }
  void BeginExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;
  TQExportCharSet GetSpecialCharacters() override;
  // Ready for a PDF string literal: "\", "(" and ")" escaped.
  String NormalString(const String& S) override;

private:
  TPDFDocument* Document() const;
  // The metrics of one of the four fonts, in points.
  static Integer AvgWidth(const TPDFFont* Font, double X);
  static Integer TextWidth(const TPDFFont* Font, const String& Text);
  Integer NextTextLine(const TPDFFont* Font, Integer Y) const;
  // The columns' places on the bands of pages, each band as wide as the page allows.
  void LayOutColumns();
  Integer BandCount() const { return static_cast<Integer>(FBandRights.size()); }
  // Header lines (on the first band's pages) or footer lines (after the table, on the last
  // band's page), moved to a new page when they reach the bottom margin.
  void WriteLines(TStrings* Lines, TPDFFont* Font, bool BeforeTable);
  void DrawVerticalLines(Integer Top, Integer Bottom);
  void HorizontalLine(Integer Y);
  void StartNextPage();
  // The texts of the current row's cells as shown, before escaping.
  std::vector<String> RowTexts();
  std::vector<std::vector<String>> PageSizedParts(const std::vector<String>& Texts) const;
  void DrawRow(const std::vector<String>& Cells, const std::vector<String>& Shown);
  bool RowDoesNotFit(Integer Y, Integer MaxLines) const;
  // The text cut into the lines the column holds, each as long as fits, at blanks where there are.
  std::vector<String> CellLines(Integer Index, const String& Text) const;
  Integer LinesNeeded(Integer Index, const String& Text) const;
  Integer MaxLinesInRow(const std::vector<String>& Texts) const;
  Integer CellTextX(const String& Text, Integer Index, TQExportColAlign Align) const;
  void DrawCellBackground(Integer Index, Integer Lines, Integer Y, TColor Color);
  // Lines: the cell as shown, cut into lines before each is escaped.
  void DrawCellText(const std::vector<String>& Lines, Integer Index, Integer& Y, TColor Color, TQExportColAlign Align);
  // Vertical lines, footer and the document's end.
  void FinishDocument();

  std::unique_ptr<TPDFOptions> FOptions;
  // Where a column is drawn: on which band's page, between which x positions.
  struct TColumnPlace {
    Integer Band;
    Integer Left;
    Integer Right;
  };

  Integer CurY = 0;
  Integer TableBeginY = 0;
  std::vector<TColumnPlace> FPlaces;
  std::vector<Integer> FBandRights;
  bool FAutoBreakString = true;
  TPDFBox FTrim;
  bool FFinished = false;
};

}  // namespace QExport4
