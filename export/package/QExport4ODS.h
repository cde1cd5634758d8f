#pragma once
// TQExport4ODS: the rows of an export source as one sheet of an OpenDocument spreadsheet. The
// sheet body and the style declarations are written as fragments through a TBaseODFFile, which
// merges and zips them. Numbers, dates and times carry their values in the ISO forms of the
// format beside the formatted text; a user's per-field format is shown by a number style, or is
// written as the text it gives where no style shows it alike.

#include <memory>
#include <utility>
#include <vector>

#include "export/core/QExport4Text.h"
#include "export/package/QExport4BaseODFClass.h"
#include "export/package/QExport4ODFStyles.h"

namespace QExport4 {

// "#RRGGBB"; system colours are resolved first.
String ColorToODFColor(TColor Color);
// A border width 0..10 as centimetres ("0cm", "0.035cm", ...); Factor is what one unit measures.
String BorderWidthToODF(Integer Width, double Factor = 0.0352);
// "<width> solid <colour>", or "none" without a solid border.
String ODFBorderText(const TODFBorder* Border, double Factor);
// The text properties of a style: font name, size, colour and the set style flags.
void AddODFTextProperties(const TODSParagraphStyle& Style, TXMLNames& Names, TXMLNames& Values);
// "start", "end", "center" or "justify".
String ODFTextAlign(TODFTextAlignment A);
String ODFVerticalAlign(TODFTextVerticalAligment A);
// One style:font-face per font name not yet declared in this pass, then the close of the list.
void WriteODFFontFaces(TBaseODFFile& File, TODFFontList& Fonts, const std::vector<const TODSParagraphStyle*>& Styles);
// The strip number (1..n) of a column or a row; 0 when there are no strips.
Integer ODFStripNumber(TODFStripStyleType Type, Integer StripCount, Integer Column, Integer Row);

class TQExport4ODS : public TQExport4AdvancedText {
  PUBLISHED_CLASS(TQExport4ODS)
  explicit TQExport4ODS(TComponent* AOwner);
  ~TQExport4ODS() override;

  void Execute() override;
  const String& SheetName() const { return FSheetName; }
  void SetSheetName(const String& Value) { FSheetName = Value; }
  TQExportODSOptions* ODSOptions() const { return FODSOptions.get(); }
  void SetODSOptions(TQExportODSOptions* Value) { FODSOptions->Assign(*Value); }
  TBaseODFFile* ODSFile() const { return FODSFile.get(); }

  void BeginExport() override;
  void EndExport() override;
  void WriteCaptionRow() override;
  void WriteDataRow() override;

private:
  void WriteLinesRow(TStrings* Lines, const String& Style);
  void WriteCellText(const String& Text);
  void WriteStyleFragments();
  void WriteCellStyle(const String& Name, const TODSCellParagraphStyle& Style, const TODFBorder* Border,
                      const String& NumberStyle = String());
  void PlanUserFormats();
  void WriteUserNumberStyles();
  std::vector<std::pair<String, const TODSCellParagraphStyle*>> StyleSequence() const;

  String FSheetName;
  std::unique_ptr<TQExportODSOptions> FODSOptions;
  std::unique_ptr<TBaseODFFile> FODSFile;
  Integer FRowCounter = 0;
  // A user's picture as a data style: a number style, or a date or time style of its parts.
  struct TUserStyle {
    String Picture;
    TQExportColType Kind;  // ectFloat, ectDate or ectTime
    TODFNumberPicture Number;
    std::vector<TDateTimePart> Parts;
  };
  // Per column, how its user format reaches the sheet: 0 there is none, k > 0 the data style
  // "UserFormat<k>" (FUserStyles[k - 1]) beside the value, kUserFormatAsText the formatted text.
  std::vector<Integer> FUserFormatStyle;
  std::vector<TUserStyle> FUserStyles;
};

}  // namespace QExport4
