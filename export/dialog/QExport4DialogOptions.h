/*
 * Option classes share one pattern: private fields with their starting values, a getter and setter
 * for each property, and an Assign for the whole object. TQExportOptions keeps a plain pointer to
 * the holder and returns it as the owner; derived classes with nested objects write their own
 * constructor, while several with plain values inherit the base one. Nested objects belong to the
 * options object for its whole life, and their setters copy into them instead of replacing them.
 * Predicates named Is...Stored compare a field with its starting value, so the two must be changed
 * together.
 */
#pragma once
// The export dialog's option objects, one per format family (the XLS one has a unit of its own):
// nested published properties of the dialog component, so that a form file stores them. They
// hold values only: defaults, Assign from their own class, and which values a form file keeps.

#include <memory>

#include "export/core/QExport4HTML.h"
#include "export/core/QExport4PDF.h"
#include "export/core/QExport4PDFDocument.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4XML.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringList.h"

namespace QExport4 {

// Reports its holder (the dialog component) as its owner, so that paths in a form file name it.
class TQExportOptions : public TPersistent {
  // The macro stands in for the declaration of StaticClassInfo, which the class does not otherwise
  // declare and the .cpp file defines.
  PUBLISHED_CLASS(TQExportOptions)
  explicit TQExportOptions(TPersistent* Holder) : FHolder(Holder) {}
  // Can be null: the XML options pass null to this constructor.
  TPersistent* Holder() const { return FHolder; }

protected:
  // Overrides the TPersistent hook with the stored pointer, so derived classes get their owner
  // without code of their own.
  TPersistent* GetOwner() override { return FHolder; }

private:
  // Not owned and never deleted here. It is fixed at construction, since there is no setter, and
  // the holder must outlive any use of this pointer.
  TPersistent* FHolder;
};

// Needs a constructor of its own for six nested objects; page orientation and strip type are plain
// values with initialisers below.
class TQExportRTFOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportRTFOptions)
  explicit TQExportRTFOptions(TPersistent* Holder);
  void Assign(TPersistent* Source) override;

  // The pointer still belongs to this object. Changes made through it take effect directly,
  // without a call to the setter.
  TStrings* CaptionAligns() const { return FCaptionAligns.get(); }
  // Passes Value to the list's Assign and does not keep the pointer, so ownership does not move.
  // The style setters below work the same way.
  void SetCaptionAligns(TStrings* Value) { FCaptionAligns->Assign(Value); }
  TrtfStyle* CaptionStyle() const { return FCaptionStyle.get(); }
  void SetCaptionStyle(TrtfStyle* Value) { FCaptionStyle->Assign(Value); }
  TrtfStyle* DataStyle() const { return FDataStyle.get(); }
  void SetDataStyle(TrtfStyle* Value) { FDataStyle->Assign(Value); }
  TrtfStyle* FooterStyle() const { return FFooterStyle.get(); }
  void SetFooterStyle(TrtfStyle* Value) { FFooterStyle->Assign(Value); }
  TrtfStyle* HeaderStyle() const { return FHeaderStyle.get(); }
  void SetHeaderStyle(TrtfStyle* Value) { FHeaderStyle->Assign(Value); }
  TQExportPageOrientation PageOrientation() const { return FPageOrientation; }
  void SetPageOrientation(TQExportPageOrientation Value) { FPageOrientation = Value; }
  TrtfStyles* StripStyles() const { return FStripStyles.get(); }
  // Fills the existing collection, which was created with this object as its argument, and so
  // keeps that link intact.
  void SetStripStyles(TrtfStyles* Value) { FStripStyles->Assign(Value); }
  TrtfStripType StripType() const { return FStripType; }
  void SetStripType(TrtfStripType Value) { FStripType = Value; }

private:
  std::unique_ptr<TStringList> FCaptionAligns;
  // Four separate styles, created in the constructor and never reset, so their getters do not
  // return null on a constructed object.
  std::unique_ptr<TrtfStyle> FCaptionStyle, FDataStyle, FFooterStyle, FHeaderStyle;
  TQExportPageOrientation FPageOrientation = poPortrait;
  // Declared after the single styles and therefore created after them and destroyed before them.
  std::unique_ptr<TrtfStyles> FStripStyles;
  TrtfStripType FStripType = stNone;
};

// Keeps no holder. Assign copies Standalone and Encoding only.
class TQExportXMLOptions : public TQExportOptions {
  // The default constructor passes null to the base, so both Holder and GetOwner return null here,
  // unlike in classes built with a holder.
  PUBLISHED_CLASS(TQExportXMLOptions)
  TQExportXMLOptions() : TQExportOptions(nullptr) {}
  void Assign(TPersistent* Source) override;

  bool Standalone() const { return FStandalone; }
  void SetStandalone(bool Value) { FStandalone = Value; }
  const String& Encoding() const { return FEncoding; }
  void SetEncoding(const String& Value) { FEncoding = Value; }
  TQExportXMLType DocumentType() const { return FDocumentType; }
  void SetDocumentType(TQExportXMLType Value) { FDocumentType = Value; }
  bool XMLMSAccessUseSchema() const { return FXMLMSAccessUseSchema; }
  void SetXMLMSAccessUseSchema(bool Value) { FXMLMSAccessUseSchema = Value; }
  bool XMLMSAccessConvertImages() const { return FXMLMSAccessConvertImages; }
  void SetXMLMSAccessConvertImages(bool Value) { FXMLMSAccessConvertImages = Value; }

private:
  bool FStandalone = true;
  String FEncoding;
  // The starting type is repeated as the Default in the .cpp file; a change belongs in both
  // places.
  TQExportXMLType FDocumentType = xtDatapacket2;
  bool FXMLMSAccessUseSchema = true;
  bool FXMLMSAccessConvertImages = false;
};

// Inherits the base constructor, because the initialisers below already give the fields their
// starting values and nothing has to be allocated.
class TQExportSQLOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportSQLOptions)
  using TQExportOptions::TQExportOptions;
  void Assign(TPersistent* Source) override;

  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  bool CreateTable() const { return FCreateTable; }
  void SetCreateTable(bool Value) { FCreateTable = Value; }
  Integer CommitRecCount() const { return FCommitRecCount; }
  // Stores the number as given; the starting value 0 is also the declared default.
  void SetCommitRecCount(Integer Value) { FCommitRecCount = Value; }
  bool CommitAfterScript() const { return FCommitAfterScript; }
  void SetCommitAfterScript(bool Value) { FCommitAfterScript = Value; }
  const String& CommitStatement() const { return FCommitStatement; }
  void SetCommitStatement(const String& Value) { FCommitStatement = Value; }
  Char StatementTerm() const { return FStatementTerm; }
  void SetStatementTerm(Char Value) { FStatementTerm = Value; }

private:
  // True once the text differs from the starting one, compared character by character. COMMIT;
  // gives true and is kept in the form file, while an untouched COMMIT WORK; gives false. The
  // literal must stay equal to the initialiser of FCommitStatement, otherwise an untouched value
  // would be stored or a changed one lost.
  bool IsCommitStatementStored() const { return FCommitStatement != u"COMMIT WORK;"; }

  String FTableName;
  bool FCreateTable = false;
  Integer FCommitRecCount = 0;
  bool FCommitAfterScript = false;
  String FCommitStatement = u"COMMIT WORK;";
  // A single character, so a terminator of two or more characters does not fit in this property.
  Char FStatementTerm = u';';
};

// Layout numbers and colours are plain values; the attribute list is the one nested object and the
// reason for the explicit constructor.
class TQExportHTMLTableOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportHTMLTableOptions)
  explicit TQExportHTMLTableOptions(TPersistent* Holder);
  void Assign(TPersistent* Source) override;

  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value) { FBorderWidth = Value; }
  Integer CellPadding() const { return FCellPadding; }
  void SetCellPadding(Integer Value) { FCellPadding = Value; }
  Integer CellSpacing() const { return FCellSpacing; }
  void SetCellSpacing(Integer Value) { FCellSpacing = Value; }
  TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
  // Copies into the owned list, so a pointer returned earlier by AdvancedAttributes then shows the
  // new contents.
  void SetAdvancedAttributes(TStrings* Value) { FAdvancedAttributes->Assign(Value); }
  TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
  void SetHeadersRowBgColor(TColor Value) { FHeadersRowBgColor = Value; }
  TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
  void SetHeadersRowFontColor(TColor Value) { FHeadersRowFontColor = Value; }
  TColor TableBgColor() const { return FTableBgColor; }
  void SetTableBgColor(TColor Value) { FTableBgColor = Value; }
  TColor TableFontColor() const { return FTableFontColor; }
  void SetTableFontColor(TColor Value) { FTableFontColor = Value; }
  TColor OddRowBgColor() const { return FOddRowBgColor; }
  void SetOddRowBgColor(TColor Value) { FOddRowBgColor = Value; }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  const String& BackgroundFileName() const { return FBackgroundFileName; }
  void SetBackgroundFileName(const String& Value) { FBackgroundFileName = Value; }

private:
  Integer FBorderWidth = 1;
  Integer FCellPadding = 4;
  Integer FCellSpacing = 1;
  // Has no initialiser here, so the constructor must create it before the getter or setter is
  // used.
  std::unique_ptr<TStringList> FAdvancedAttributes;
  // These colour values appear again as Default values in the .cpp file and have to be changed
  // there too.
  TColor FHeadersRowBgColor = 255;
  TColor FHeadersRowFontColor = 16777215;
  TColor FTableBgColor = 15497728;
  TColor FTableFontColor = 16777215;
  TColor FOddRowBgColor = 13527808;
  TColor FBorderColor = 16777215;
  String FBackgroundFileName;
};

// Combines plain values with two owned objects, the text font and the attribute list, which the
// constructor creates.
class TQExportHTMLPageOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportHTMLPageOptions)
  explicit TQExportHTMLPageOptions(TPersistent* Holder);
  void Assign(TPersistent* Source) override;

  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }
  TFont* TextFont() const { return FTextFont.get(); }
  // Assigns to the owned font and leaves the caller's font with the caller. Passing the font
  // straight into the field would give it two owners.
  void SetTextFont(TFont* Value) { FTextFont->Assign(Value); }
  // Returns the set by value, so changing the result does nothing to the options; build a new set
  // and pass it to SetDefaultOptions.
  TDefaultOptions DefaultOptions() const { return FDefaultOptions; }
  void SetDefaultOptions(TDefaultOptions Value) { FDefaultOptions = Value; }
  TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(TColor Value) { FLinkColor = Value; }
  TColor VLinkColor() const { return FVLinkColor; }
  void SetVLinkColor(TColor Value) { FVLinkColor = Value; }
  TColor ALinkColor() const { return FALinkColor; }
  void SetALinkColor(TColor Value) { FALinkColor = Value; }
  const String& BackgroundFileName() const { return FBackgroundFileName; }
  void SetBackgroundFileName(const String& Value) { FBackgroundFileName = Value; }
  TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
  void SetAdvancedAttributes(TStrings* Value) { FAdvancedAttributes->Assign(Value); }
  TUsingCSS UsingCSS() const { return FUsingCSS; }
  void SetUsingCSS(TUsingCSS Value) { FUsingCSS = Value; }
  const String& CSSFileName() const { return FCSSFileName; }
  void SetCSSFileName(const String& Value) { FCSSFileName = Value; }
  bool OverwriteCSSFile() const { return FOverwriteCSSFile; }
  void SetOverwriteCSSFile(bool Value) { FOverwriteCSSFile = Value; }
  bool BoolAsCheckBox() const { return FBoolAsCheckBox; }
  void SetBoolAsCheckBox(bool Value) { FBoolAsCheckBox = Value; }

private:
  String FTitle;
  TColor FBackgroundColor = 10040115;
  std::unique_ptr<TFont> FTextFont;
  // Starts with one flag in the set, matching the set given as Default in the .cpp file.
  TDefaultOptions FDefaultOptions{doFontSize};
  TColor FLinkColor = 8253289;
  TColor FVLinkColor = 16711935;
  TColor FALinkColor = 65280;
  String FBackgroundFileName;
  std::unique_ptr<TStringList> FAdvancedAttributes;
  TUsingCSS FUsingCSS = usInternal;
  String FCSSFileName;
  bool FOverwriteCSSFile = true;
  bool FBoolAsCheckBox = false;
};

// Plain values only, so the base constructor is inherited and the holder is the single argument.
class TQExportHTMLMultiFileOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportHTMLMultiFileOptions)
  using TQExportOptions::TQExportOptions;
  void Assign(TPersistent* Source) override;

  // 0: one file.
  Integer FileRecCount() const { return FFileRecCount; }
  // Any other number is stored unchanged, since no range is applied here.
  void SetFileRecCount(Integer Value) { FFileRecCount = Value; }
  bool GenerateIndex() const { return FGenerateIndex; }
  void SetGenerateIndex(bool Value) { FGenerateIndex = Value; }
  const String& IndexLinkTemplate() const { return FIndexLinkTemplate; }
  void SetIndexLinkTemplate(const String& Value) { FIndexLinkTemplate = Value; }
  bool NavigationOnTop() const { return FNavigationOnTop; }
  void SetNavigationOnTop(bool Value) { FNavigationOnTop = Value; }
  bool NavigationOnBottom() const { return FNavigationOnBottom; }
  void SetNavigationOnBottom(bool Value) { FNavigationOnBottom = Value; }
  const String& IndexLinkTitle() const { return FIndexLinkTitle; }
  void SetIndexLinkTitle(const String& Value) { FIndexLinkTitle = Value; }
  const String& FirstLinkTitle() const { return FFirstLinkTitle; }
  void SetFirstLinkTitle(const String& Value) { FFirstLinkTitle = Value; }
  const String& PriorLinkTitle() const { return FPriorLinkTitle; }
  void SetPriorLinkTitle(const String& Value) { FPriorLinkTitle = Value; }
  const String& NextLinkTitle() const { return FNextLinkTitle; }
  void SetNextLinkTitle(const String& Value) { FNextLinkTitle = Value; }
  const String& LastLinkTitle() const { return FLastLinkTitle; }
  void SetLastLinkTitle(const String& Value) { FLastLinkTitle = Value; }

private:
  // The five predicates compare with the literals used as initialisers further down. Example: a
  // title changed from Index to Contents makes the first one true and is stored; set back to
  // Index, it is left out again. The comparison is case-sensitive, so INDEX counts as a change.
  bool IsIndexLinkTitleStored() const { return FIndexLinkTitle != u"Index"; }
  bool IsFirstLinkTitleStored() const { return FFirstLinkTitle != u"First"; }
  bool IsPriorLinkTitleStored() const { return FPriorLinkTitle != u"Prior"; }
  bool IsNextLinkTitleStored() const { return FNextLinkTitle != u"Next"; }
  bool IsLastLinkTitleStored() const { return FLastLinkTitle != u"Last"; }

  Integer FFileRecCount = 0;
  bool FGenerateIndex = false;
  String FIndexLinkTemplate;
  bool FNavigationOnTop = true;
  bool FNavigationOnBottom = true;
  // If a starting title is translated or reworded, its predicate needs the same text. Otherwise
  // the untouched title would count as changed, and a title set to the old text would be left out
  // and come back as the new one.
  String FIndexLinkTitle = u"Index";
  String FFirstLinkTitle = u"First";
  String FPriorLinkTitle = u"Prior";
  String FNextLinkTitle = u"Next";
  String FLastLinkTitle = u"Last";
};

// Two plain values with an inherited constructor. The setters do not affect each other: switching
// the automatic width off leaves the spacing as it was.
class TQExportTXTOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportTXTOptions)
  using TQExportOptions::TQExportOptions;
  void Assign(TPersistent* Source) override;

  bool AutoCalcColWidth() const { return FAutoCalcColWidth; }
  void SetAutoCalcColWidth(bool Value) { FAutoCalcColWidth = Value; }
  Integer ColSpacing() const { return FColSpacing; }
  void SetColSpacing(Integer Value) { FColSpacing = Value; }

private:
  bool FAutoCalcColWidth = true;
  Integer FColSpacing = 1;
};

class TQExportCSVOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportCSVOptions)
  // Comma starts as the list separator of the user's locale.
  explicit TQExportCSVOptions(TPersistent* Holder);
  void Assign(TPersistent* Source) override;

  Char Comma() const { return FComma; }
  // Overrides the locale's separator for this object alone.
  void SetComma(Char Value) { FComma = Value; }
  Char Quote() const { return FQuote; }
  void SetQuote(Char Value) { FQuote = Value; }
  bool QuoteStrings() const { return FQuoteStrings; }
  void SetQuoteStrings(bool Value) { FQuoteStrings = Value; }

private:
  // The only field of this class without an initialiser, as its value is known only at run time. A
  // further constructor would have to set it too, or it would be read uninitialised.
  Char FComma;
  Char FQuote = u'"';
  bool FQuoteStrings = true;
};

// Owns its page options and four fonts, all created in the constructor; the spacings and the line
// width are plain numbers.
class TQExportPDFOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportPDFOptions)
  explicit TQExportPDFOptions(TPersistent* Holder);
  void Assign(TPersistent* Source) override;

  TQExportPDFPageOptions* PageOptions() const { return FPageOptions.get(); }
  // Copies into the existing page options, so a pointer from PageOptions remains good afterwards.
  void SetPageOptions(TQExportPDFPageOptions* Value) { FPageOptions->Assign(Value); }
  TPDFFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TPDFFont* Value) { FHeaderFont->Assign(Value); }
  TPDFFont* CaptionFont() const { return FCaptionFont.get(); }
  void SetCaptionFont(TPDFFont* Value) { FCaptionFont->Assign(Value); }
  TPDFFont* DataFont() const { return FDataFont.get(); }
  void SetDataFont(TPDFFont* Value) { FDataFont->Assign(Value); }
  TPDFFont* FooterFont() const { return FFooterFont.get(); }
  void SetFooterFont(TPDFFont* Value) { FFooterFont->Assign(Value); }
  double RowSpacing() const { return FRowSpacing; }
  void SetRowSpacing(double Value) { FRowSpacing = Value; }
  double ColSpacing() const { return FColSpacing; }
  void SetColSpacing(double Value) { FColSpacing = Value; }
  Integer GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(Integer Value) { FGridLineWidth = Value; }

private:
  // An exact comparison works because 1.0 is held exactly in a double and an untouched field still
  // has that very value. Any other number, such as 1.25, is stored.
  bool IsRowSpacingStored() const { return FRowSpacing != 1.0; }
  // Same test with 3.0, the starting value of the column spacing, which differs from the row
  // spacing's 1.0.
  bool IsColSpacingStored() const { return FColSpacing != 3.0; }

  std::unique_ptr<TQExportPDFPageOptions> FPageOptions;
  // Separate objects even while their settings agree, so that each part of the document can be
  // given its own font.
  std::unique_ptr<TPDFFont> FHeaderFont, FCaptionFont, FDataFont, FFooterFont;
  double FRowSpacing = 1.0;
  double FColSpacing = 3.0;
  Integer FGridLineWidth = 1;
};

// Assign copies TableName and CreateTable, never the password.
class TQExportAccessOptions : public TQExportOptions {
  PUBLISHED_CLASS(TQExportAccessOptions)
  using TQExportOptions::TQExportOptions;
  // Handles only sources of this class itself and leaves the rest to the base.
  void Assign(TPersistent* Source) override;

  const String& Password() const { return FPassword; }
  void SetPassword(const String& Value) { FPassword = Value; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& Value) { FTableName = Value; }
  bool CreateTable() const { return FCreateTable; }
  void SetCreateTable(bool Value) { FCreateTable = Value; }

private:
  String FPassword;
  // Objects start with this table name until code, Assign or a form file sets another.
  String FTableName = u"EXPORT_TABLE";
  bool FCreateTable = true;
};

}  // namespace QExport4
