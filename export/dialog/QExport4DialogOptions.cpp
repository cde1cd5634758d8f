/*
 * Gives the option classes their property tables, their non-trivial constructors and their Assign
 * methods. A StaticClassInfo builds its table on the first call and names TQExportOptions as
 * parent, which itself sits on TPersistent; the table joins a property name to the getter and
 * setter declared in the header, so a value read from a form file takes the same path as one set
 * by code. Constructors create the nested objects before anything can reach them through a getter.
 * Assign then copies field by field between two objects of one class and hands other sources to
 * the base. Defaults stand both here and in the header and have to agree.
 */
#include "export/dialog/QExport4DialogOptions.h"

#include "export/core/QExport4Common.h"
#include "platform/classes/Properties.h"

namespace QExport4 {

// ---- TQExportOptions -------------------------------------------------------------------------------

const TClassInfo& TQExportOptions::StaticClassInfo() {
  // A function-local static is built once, when the function is first called, so no table depends
  // on the start-up order of other translation units. The object lives until the program ends,
  // which is what makes it valid to return a reference. The base registers no properties of its
  // own; it is the link between the derived tables and TPersistent.
  static const TClassInfo info = TClassBuilder<TQExportOptions, TPersistent>(u"TQExportOptions").Build();
  return info;
}

// ---- TQExportRTFOptions ----------------------------------------------------------------------------

const TClassInfo& TQExportRTFOptions::StaticClassInfo() {
  using C = TQExportRTFOptions;
  // The values given to Default repeat the member initialisers in the header. A property equal to
  // its default can be left out of a form file and is then restored by the constructor alone, so
  // changing one side without the other would alter forms on loading. Example: PageOrientation
  // starts as poPortrait and its default is poPortrait, so only another orientation has to be
  // written. The lists and styles carry no Default, since their contents are objects with state of
  // their own.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportRTFOptions")
      .Property(u"CaptionAligns", &C::CaptionAligns, &C::SetCaptionAligns)
      .Property(u"CaptionStyle", &C::CaptionStyle, &C::SetCaptionStyle)
      .Property(u"DataStyle", &C::DataStyle, &C::SetDataStyle)
      .Property(u"FooterStyle", &C::FooterStyle, &C::SetFooterStyle)
      .Property(u"HeaderStyle", &C::HeaderStyle, &C::SetHeaderStyle)
      .Property(u"PageOrientation", &C::PageOrientation, &C::SetPageOrientation).Default(poPortrait)
      .Property(u"StripStyles", &C::StripStyles, &C::SetStripStyles)
      .Property(u"StripType", &C::StripType, &C::SetStripType).Default(stNone)
      .Build();
  // The reference points to the static above, so callers can keep it and must not free it.
  return info;
}

// Creates the nested objects at once, because the getters return these pointers unchecked and the
// setters call Assign through them. The strip styles get this object as their constructor
// argument, while the four single styles get null. The initialisers follow the declaration order
// in the header, which is the order C++ runs them in whatever is written here.
TQExportRTFOptions::TQExportRTFOptions(TPersistent* Holder)
    : TQExportOptions(Holder),
      FCaptionAligns(std::make_unique<TStringList>()),
      FCaptionStyle(std::make_unique<TrtfStyle>(nullptr)),
      FDataStyle(std::make_unique<TrtfStyle>(nullptr)),
      FFooterStyle(std::make_unique<TrtfStyle>(nullptr)),
      FHeaderStyle(std::make_unique<TrtfStyle>(nullptr)),
      FStripStyles(std::make_unique<TrtfStyles>(this)) {
  // Only the caption departs from what the TrtfStyle constructor sets up: bold and centred. The
  // style is a whole set, so this replaces any font style already there instead of adding to it.
  // Values from a form file or from Assign come later and override both settings.
  FCaptionStyle->Font()->SetStyle(TFontStyles({fsBold}));
  FCaptionStyle->SetAlignment(talCenter);
}

// Copies into the nested objects this instance already owns and never swaps the pointers, so a
// pointer obtained earlier from a getter stays valid. A field added to the class needs a line here
// as well, or copies will silently keep the target's old value.
void TQExportRTFOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportRTFOptions*>(Source);
  // The cast gives null both for a null source and for an object of another class; either way the
  // base decides what happens, and no field here has been touched yet. An instance of a derived
  // class passes the cast and is copied as a TQExportRTFOptions.
  if (!source) return TQExportOptions::Assign(Source);
  FCaptionAligns->Assign(source->FCaptionAligns.get());
  FCaptionStyle->Assign(source->FCaptionStyle.get());
  FDataStyle->Assign(source->FDataStyle.get());
  FFooterStyle->Assign(source->FFooterStyle.get());
  FHeaderStyle->Assign(source->FHeaderStyle.get());
  FPageOrientation = source->FPageOrientation;
  // The collection stays the one created with this object as its argument; taking over the
  // source's pointer would tie it to the source and leave two owners.
  FStripStyles->Assign(source->FStripStyles.get());
  FStripType = source->FStripType;
}

// ---- TQExportXMLOptions ----------------------------------------------------------------------------

const TClassInfo& TQExportXMLOptions::StaticClassInfo() {
  using C = TQExportXMLOptions;
  // The four Default values match the header's initialisers: true, xtDatapacket2, true and false.
  // Encoding has no Default, so nothing here declares a value at which it may be left out.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportXMLOptions")
      .Property(u"Standalone", &C::Standalone, &C::SetStandalone).Default(true)
      .Property(u"Encoding", &C::Encoding, &C::SetEncoding)
      .Property(u"DocumentType", &C::DocumentType, &C::SetDocumentType).Default(xtDatapacket2)
      .Property(u"XMLMSAccessUseSchema", &C::XMLMSAccessUseSchema, &C::SetXMLMSAccessUseSchema).Default(true)
      .Property(u"XMLMSAccessConvertImages", &C::XMLMSAccessConvertImages, &C::SetXMLMSAccessConvertImages)
      .Default(false)
      .Build();
  return info;
}

void TQExportXMLOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportXMLOptions*>(Source);
  // A null or foreign source leaves through the base before a field changes.
  if (!source) return TQExportOptions::Assign(Source);
  FStandalone = source->FStandalone;
  FEncoding = source->FEncoding;
}

// ---- TQExportSQLOptions ----------------------------------------------------------------------------

const TClassInfo& TQExportSQLOptions::StaticClassInfo() {
  using C = TQExportSQLOptions;
  // CommitStatement decides through a predicate whether it is stored, since its starting text is
  // not empty: while it still reads COMMIT WORK; the predicate is false and the constructor
  // supplies the text again. The predicate is private, yet its address can be taken here because
  // StaticClassInfo is a member of the same class.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportSQLOptions")
      .Property(u"TableName", &C::TableName, &C::SetTableName)
      .Property(u"CreateTable", &C::CreateTable, &C::SetCreateTable).Default(false)
      .Property(u"CommitRecCount", &C::CommitRecCount, &C::SetCommitRecCount).Default(0)
      .Property(u"CommitAfterScript", &C::CommitAfterScript, &C::SetCommitAfterScript).Default(false)
      .Property(u"CommitStatement", &C::CommitStatement, &C::SetCommitStatement).Stored(&C::IsCommitStatementStored)
      .Property(u"StatementTerm", &C::StatementTerm, &C::SetStatementTerm).Default(u';')
      .Build();
  return info;
}

// All six fields are plain values, so member assignment is enough and the two objects share
// nothing afterwards.
void TQExportSQLOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportSQLOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FTableName = source->FTableName;
  FCreateTable = source->FCreateTable;
  FCommitRecCount = source->FCommitRecCount;
  FCommitAfterScript = source->FCommitAfterScript;
  FCommitStatement = source->FCommitStatement;
  FStatementTerm = source->FStatementTerm;
}

// ---- TQExportHTMLTableOptions ----------------------------------------------------------------------

const TClassInfo& TQExportHTMLTableOptions::StaticClassInfo() {
  using C = TQExportHTMLTableOptions;
  // Ten numeric values depend on agreement with the header, CellPadding for example with 4 in both
  // places. AdvancedAttributes and BackgroundFileName declare no default.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportHTMLTableOptions")
      .Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(1)
      .Property(u"CellPadding", &C::CellPadding, &C::SetCellPadding).Default(4)
      .Property(u"CellSpacing", &C::CellSpacing, &C::SetCellSpacing).Default(1)
      .Property(u"AdvancedAttributes", &C::AdvancedAttributes, &C::SetAdvancedAttributes)
      .Property(u"HeadersRowBgColor", &C::HeadersRowBgColor, &C::SetHeadersRowBgColor).Default(255)
      .Property(u"HeadersRowFontColor", &C::HeadersRowFontColor, &C::SetHeadersRowFontColor).Default(16777215)
      .Property(u"TableBgColor", &C::TableBgColor, &C::SetTableBgColor).Default(15497728)
      .Property(u"TableFontColor", &C::TableFontColor, &C::SetTableFontColor).Default(16777215)
      .Property(u"OddRowBgColor", &C::OddRowBgColor, &C::SetOddRowBgColor).Default(13527808)
      .Property(u"BorderColor", &C::BorderColor, &C::SetBorderColor).Default(16777215)
      .Property(u"BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName)
      .Build();
  return info;
}

// The attribute list is the only member that needs creating; the numbers and colours come from the
// initialisers in the header.
TQExportHTMLTableOptions::TQExportHTMLTableOptions(TPersistent* Holder)
    : TQExportOptions(Holder), FAdvancedAttributes(std::make_unique<TStringList>()) {}

void TQExportHTMLTableOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportHTMLTableOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FBorderWidth = source->FBorderWidth;
  FCellPadding = source->FCellPadding;
  FCellSpacing = source->FCellSpacing;
  // Goes through the list's own Assign, because a unique_ptr cannot be copied and each options
  // object has to keep its own list.
  FAdvancedAttributes->Assign(source->FAdvancedAttributes.get());
  FHeadersRowBgColor = source->FHeadersRowBgColor;
  FHeadersRowFontColor = source->FHeadersRowFontColor;
  FTableBgColor = source->FTableBgColor;
  FTableFontColor = source->FTableFontColor;
  FOddRowBgColor = source->FOddRowBgColor;
  FBorderColor = source->FBorderColor;
  FBackgroundFileName = source->FBackgroundFileName;
}

// ---- TQExportHTMLPageOptions -----------------------------------------------------------------------

const TClassInfo& TQExportHTMLPageOptions::StaticClassInfo() {
  using C = TQExportHTMLPageOptions;
  // DefaultOptions is a set, so its default is a whole set holding just doFontSize: adding a
  // second flag, or removing this one, makes the value differ from the default. The font declares
  // no default although the constructor changes it.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportHTMLPageOptions")
      .Property(u"Title", &C::Title, &C::SetTitle)
      .Property(u"BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor).Default(10040115)
      .Property(u"TextFont", &C::TextFont, &C::SetTextFont)
      .Property(u"DefaultOptions", &C::DefaultOptions, &C::SetDefaultOptions).Default(TDefaultOptions{doFontSize})
      .Property(u"LinkColor", &C::LinkColor, &C::SetLinkColor).Default(8253289)
      .Property(u"VLinkColor", &C::VLinkColor, &C::SetVLinkColor).Default(16711935)
      .Property(u"ALinkColor", &C::ALinkColor, &C::SetALinkColor).Default(65280)
      .Property(u"BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName)
      .Property(u"AdvancedAttributes", &C::AdvancedAttributes, &C::SetAdvancedAttributes)
      .Property(u"UsingCSS", &C::UsingCSS, &C::SetUsingCSS).Default(usInternal)
      .Property(u"CSSFileName", &C::CSSFileName, &C::SetCSSFileName)
      .Property(u"OverwriteCSSFile", &C::OverwriteCSSFile, &C::SetOverwriteCSSFile).Default(true)
      .Property(u"BoolAsCheckBox", &C::BoolAsCheckBox, &C::SetBoolAsCheckBox).Default(false)
      .Build();
  return info;
}

TQExportHTMLPageOptions::TQExportHTMLPageOptions(TPersistent* Holder)
    : TQExportOptions(Holder),
      FTextFont(std::make_unique<TFont>()),
      FAdvancedAttributes(std::make_unique<TStringList>()) {
  // Name and colour are set after the font object exists and before a form file can be read, so
  // stored values win over these two. The remaining font attributes stay as the TFont constructor
  // leaves them.
  FTextFont->SetName(u"Arial");
  FTextFont->SetColor(clWhite);
}

// Two members are objects and are copied through their own Assign, the text font and the attribute
// list; the other eleven are copied by value.
void TQExportHTMLPageOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportHTMLPageOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FTitle = source->FTitle;
  FBackgroundColor = source->FBackgroundColor;
  FTextFont->Assign(source->FTextFont.get());
  FDefaultOptions = source->FDefaultOptions;
  FLinkColor = source->FLinkColor;
  FVLinkColor = source->FVLinkColor;
  FALinkColor = source->FALinkColor;
  FBackgroundFileName = source->FBackgroundFileName;
  FAdvancedAttributes->Assign(source->FAdvancedAttributes.get());
  FUsingCSS = source->FUsingCSS;
  FCSSFileName = source->FCSSFileName;
  FOverwriteCSSFile = source->FOverwriteCSSFile;
  FBoolAsCheckBox = source->FBoolAsCheckBox;
}

// ---- TQExportHTMLMultiFileOptions ------------------------------------------------------------------

const TClassInfo& TQExportHTMLMultiFileOptions::StaticClassInfo() {
  using C = TQExportHTMLMultiFileOptions;
  // The five link titles each have a predicate of their own, comparing with the starting text in
  // the header. Changing only NextLinkTitle therefore causes that title to be stored while the
  // other four stay out. IndexLinkTemplate has neither a predicate nor a Default.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportHTMLMultiFileOptions")
      .Property(u"FileRecCount", &C::FileRecCount, &C::SetFileRecCount).Default(0)
      .Property(u"GenerateIndex", &C::GenerateIndex, &C::SetGenerateIndex).Default(false)
      .Property(u"IndexLinkTemplate", &C::IndexLinkTemplate, &C::SetIndexLinkTemplate)
      .Property(u"NavigationOnTop", &C::NavigationOnTop, &C::SetNavigationOnTop).Default(true)
      .Property(u"NavigationOnBottom", &C::NavigationOnBottom, &C::SetNavigationOnBottom).Default(true)
      .Property(u"IndexLinkTitle", &C::IndexLinkTitle, &C::SetIndexLinkTitle).Stored(&C::IsIndexLinkTitleStored)
      .Property(u"FirstLinkTitle", &C::FirstLinkTitle, &C::SetFirstLinkTitle).Stored(&C::IsFirstLinkTitleStored)
      .Property(u"PriorLinkTitle", &C::PriorLinkTitle, &C::SetPriorLinkTitle).Stored(&C::IsPriorLinkTitleStored)
      .Property(u"NextLinkTitle", &C::NextLinkTitle, &C::SetNextLinkTitle).Stored(&C::IsNextLinkTitleStored)
      .Property(u"LastLinkTitle", &C::LastLinkTitle, &C::SetLastLinkTitle).Stored(&C::IsLastLinkTitleStored)
      .Build();
  return info;
}

// Copies the ten values directly; the class holds no nested objects, so the order of the lines
// does not matter.
void TQExportHTMLMultiFileOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportHTMLMultiFileOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FFileRecCount = source->FFileRecCount;
  FGenerateIndex = source->FGenerateIndex;
  FIndexLinkTemplate = source->FIndexLinkTemplate;
  FNavigationOnTop = source->FNavigationOnTop;
  FNavigationOnBottom = source->FNavigationOnBottom;
  FIndexLinkTitle = source->FIndexLinkTitle;
  FFirstLinkTitle = source->FFirstLinkTitle;
  FPriorLinkTitle = source->FPriorLinkTitle;
  FNextLinkTitle = source->FNextLinkTitle;
  FLastLinkTitle = source->FLastLinkTitle;
}

// ---- TQExportTXTOptions, TQExportCSVOptions --------------------------------------------------------

const TClassInfo& TQExportTXTOptions::StaticClassInfo() {
  using C = TQExportTXTOptions;
  // Both defaults repeat the header: automatic width on and a spacing of 1.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportTXTOptions")
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Default(true)
      .Property(u"ColSpacing", &C::ColSpacing, &C::SetColSpacing).Default(1)
      .Build();
  return info;
}

// The holder is left out here, as in the other Assign methods: copying options must not move the
// target to the source's owner.
void TQExportTXTOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportTXTOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FAutoCalcColWidth = source->FAutoCalcColWidth;
  FColSpacing = source->FColSpacing;
}

const TClassInfo& TQExportCSVOptions::StaticClassInfo() {
  using C = TQExportCSVOptions;
  // The comma's default follows the locale, so a form file always keeps it.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportCSVOptions")
      .Property(u"Comma", &C::Comma, &C::SetComma).Stored(true)
      .Property(u"Quote", &C::Quote, &C::SetQuote).Default(u'"')
      .Property(u"QuoteStrings", &C::QuoteStrings, &C::SetQuoteStrings).Default(true)
      .Build();
  // The table is shared by all instances, whereas the separator is read by each constructor; a
  // fixed Default here could not follow it.
  return info;
}

// Asks for the separator once per object. A locale change afterwards does not reach objects that
// already exist, and a value loaded from a form file replaces the one set here.
TQExportCSVOptions::TQExportCSVOptions(TPersistent* Holder)
    : TQExportOptions(Holder), FComma(GetLocaleListSeparator()) {}

void TQExportCSVOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportCSVOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  // Takes the source's separator as it stands, without asking the locale again.
  FComma = source->FComma;
  FQuote = source->FQuote;
  FQuoteStrings = source->FQuoteStrings;
}

// ---- TQExportPDFOptions ----------------------------------------------------------------------------

const TClassInfo& TQExportPDFOptions::StaticClassInfo() {
  using C = TQExportPDFOptions;
  // The two spacings are doubles and use predicates, whereas the integer GridLineWidth uses
  // Default. Page options and fonts are objects, which are written through setters that call
  // Assign.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportPDFOptions")
      .Property(u"PageOptions", &C::PageOptions, &C::SetPageOptions)
      .Property(u"HeaderFont", &C::HeaderFont, &C::SetHeaderFont)
      .Property(u"CaptionFont", &C::CaptionFont, &C::SetCaptionFont)
      .Property(u"DataFont", &C::DataFont, &C::SetDataFont)
      .Property(u"FooterFont", &C::FooterFont, &C::SetFooterFont)
      .Property(u"RowSpacing", &C::RowSpacing, &C::SetRowSpacing).Stored(&C::IsRowSpacingStored)
      .Property(u"ColSpacing", &C::ColSpacing, &C::SetColSpacing).Stored(&C::IsColSpacingStored)
      .Property(u"GridLineWidth", &C::GridLineWidth, &C::SetGridLineWidth).Default(1)
      .Build();
  return info;
}

// Builds the page options and four separate fonts, so changing one font through its getter leaves
// the other three alone.
TQExportPDFOptions::TQExportPDFOptions(TPersistent* Holder)
    : TQExportOptions(Holder),
      FPageOptions(std::make_unique<TQExportPDFPageOptions>()),
      FHeaderFont(std::make_unique<TPDFFont>()),
      FCaptionFont(std::make_unique<TPDFFont>()),
      FDataFont(std::make_unique<TPDFFont>()),
      FFooterFont(std::make_unique<TPDFFont>()) {
  // Each font gets a name of its own, after the part of the document it serves. The names are set
  // on fresh objects, before any Assign or form file can touch them.
  FHeaderFont->SetFontName(u"HeaderFont");
  FCaptionFont->SetFontName(u"CaptionFont");
  FDataFont->SetFontName(u"DataFont");
  FFooterFont->SetFontName(u"FooterFont");
}

// The five nested objects are filled in place, then the three numbers are copied. Both sides have
// these objects from construction on, so no null test is needed before get().
void TQExportPDFOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportPDFOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FPageOptions->Assign(source->FPageOptions.get());
  FHeaderFont->Assign(source->FHeaderFont.get());
  FCaptionFont->Assign(source->FCaptionFont.get());
  FDataFont->Assign(source->FDataFont.get());
  FFooterFont->Assign(source->FFooterFont.get());
  FRowSpacing = source->FRowSpacing;
  FColSpacing = source->FColSpacing;
  FGridLineWidth = source->FGridLineWidth;
}

// ---- TQExportAccessOptions -------------------------------------------------------------------------

const TClassInfo& TQExportAccessOptions::StaticClassInfo() {
  using C = TQExportAccessOptions;
  // Only CreateTable declares a default, true as in the header. TableName starts with a text but
  // has no predicate here, unlike the titles of the multi-file options.
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportAccessOptions")
      .Property(u"Password", &C::Password, &C::SetPassword)
      .Property(u"TableName", &C::TableName, &C::SetTableName)
      .Property(u"CreateTable", &C::CreateTable, &C::SetCreateTable).Default(true)
      .Build();
  return info;
}

// The target keeps whatever password it had before the call, so a caller that needs the source's
// password has to set it separately.
void TQExportAccessOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportAccessOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FTableName = source->FTableName;
  FCreateTable = source->FCreateTable;
}

}  // namespace QExport4
