/*
 * Publishes the Excel options under fixed property names, creates the objects behind them and
 * copies one options object into another. The constructor makes each owned format and collection
 * once. After that Assign copies contents into those same objects, so pointers lent by the getters
 * stay usable for the life of the options. The property table, the field initialisers in the class
 * and the list in Assign describe the same settings and have to be changed together.
 */
#include "export/dialog/QExport4DialogXLSOptions.h"

#include "platform/classes/Properties.h"

namespace QExport4 {

// The table is a function-local static, built on the first call and shared by later ones. The
// values given to Default (false, true, false, ssNone) equal the field initialisers, and the two
// Stored predicates compare with the initial title and row height. NoteFormat is registered by its
// field, as it has no setter.
const TClassInfo& TQExportXLSOptions::StaticClassInfo() {
  using C = TQExportXLSOptions;
  static const TClassInfo info = TClassBuilder<C, TQExportOptions>(u"TQExportXLSOptions")
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Default(false)
      .Property(u"AutoAddSheet", &C::AutoAddSheet, &C::SetAutoAddSheet).Default(true)
      .Property(u"AutoTruncateValue", &C::AutoTruncateValue, &C::SetAutoTruncateValue).Default(false)
      .Property(u"PageHeader", &C::PageHeader, &C::SetPageHeader)
      .Property(u"PageFooter", &C::PageFooter, &C::SetPageFooter)
      .Property(u"SheetTitle", &C::SheetTitle, &C::SetSheetTitle).Stored(&C::IsSheetTitleStored)
      .Property(u"PageBackground", &C::PageBackground, &C::SetPageBackground)
      .Property(u"HeaderFormat", &C::HeaderFormat, &C::SetHeaderFormat)
      .Property(u"CaptionFormat", &C::CaptionFormat, &C::SetCaptionFormat)
      .Property(u"DataFormat", &C::DataFormat, &C::SetDataFormat)
      .Property(u"AggregateFormat", &C::AggregateFormat, &C::SetAggregateFormat)
      .Property(u"FooterFormat", &C::FooterFormat, &C::SetFooterFormat)
      .Property(u"HyperlinkFormat", &C::HyperlinkFormat, &C::SetHyperlinkFormat)
      .Property(u"NoteFormat", &C::FNoteFormat)
      .Property(u"FieldFormats", &C::FieldFormats, &C::SetFieldFormats)
      .Property(u"StripStyles", &C::StripStyles, &C::SetStripStyles)
      .Property(u"StripType", &C::StripType, &C::SetStripType).Default(ssNone)
      .Property(u"Hyperlinks", &C::Hyperlinks, &C::SetHyperlinks)
      .Property(u"Notes", &C::Notes, &C::SetNotes)
      .Property(u"Charts", &C::Charts, &C::SetCharts)
      .Property(u"Pictures", &C::Pictures, &C::SetPictures)
      .Property(u"Images", &C::Images, &C::SetImages)
      .Property(u"Cells", &C::Cells, &C::SetCells)
      .Property(u"MergedCells", &C::MergedCells, &C::SetMergedCells)
      .Property(u"DefRowHeight", &C::DefRowHeight, &C::SetDefRowHeight).Stored(&C::IsDefRowHeightStored)
      .Build();
  return info;
}

// Members are built in the order of their declaration, not of this list. When the collections
// receive this, the base, the texts and the six formats already exist, but the collections
// declared after them do not.
TQExportXLSOptions::TQExportXLSOptions(TPersistent* Holder)
    : TQExportOptions(Holder),
      FHeaderFormat(std::make_unique<TxlsFormat>()),
      FCaptionFormat(std::make_unique<TxlsFormat>()),
      FDataFormat(std::make_unique<TxlsFormat>()),
      FAggregateFormat(std::make_unique<TxlsFormat>()),
      FFooterFormat(std::make_unique<TxlsFormat>()),
      FHyperlinkFormat(std::make_unique<TxlsFormat>()),
      FFieldFormats(std::make_unique<TxlsFieldFormats>(this)),
      FStripStyles(std::make_unique<TxlsFormats>(this)),
      FHyperlinks(std::make_unique<TxlsHyperlinks>(this)),
      FNotes(std::make_unique<TxlsNotes>(this)),
      FCharts(std::make_unique<TxlsCharts>(this)),
      FPictures(std::make_unique<TxlsPictures>(this)),
      FImages(std::make_unique<TxlsImages>(this)),
      FCells(std::make_unique<TxlsCells>(this)),
      FMergedCells(std::make_unique<TxlsMergedCellList>(this)) {
  // Captions and hyperlinks begin with a look of their own; the other four formats stay as
  // TxlsFormat's constructor leaves them.
  StartFormatAs(*FCaptionFormat, XlsCaptionsFormatStart());
  StartFormatAs(*FHyperlinkFormat, XlsHyperlinkFormatStart());
}

// Destruction runs against the declaration order, so the collections go before the six formats.
TQExportXLSOptions::~TQExportXLSOptions() = default;

// The title is never left empty: "" becomes "Sheet1". That text differs from the initial "Sheet
// 1", so a cleared title counts as stored.
void TQExportXLSOptions::SetSheetTitle(const String& Value) {
  if (Value == FSheetTitle) return;
  FSheetTitle = Value.empty() ? String(u"Sheet1") : Value;
}

// A null source or one of another class fails the cast and is left to the base class. A matching
// source is copied here field by field, so a new setting needs its own line.
void TQExportXLSOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TQExportXLSOptions*>(Source);
  if (!source) return TQExportOptions::Assign(Source);
  FAutoCalcColWidth = source->FAutoCalcColWidth;
  FAutoAddSheet = source->FAutoAddSheet;
  FAutoTruncateValue = source->FAutoTruncateValue;
  FPageHeader = source->FPageHeader;
  FPageFooter = source->FPageFooter;
  SetSheetTitle(source->FSheetTitle);
  FPageBackground = source->FPageBackground;
  // Owned formats are copied by content. Moving or swapping the pointers instead would leave
  // callers of HeaderFormat and its siblings with a stale object.
  FHeaderFormat->Assign(source->FHeaderFormat.get());
  FCaptionFormat->Assign(source->FCaptionFormat.get());
  FDataFormat->Assign(source->FDataFormat.get());
  FAggregateFormat->Assign(source->FAggregateFormat.get());
  FFooterFormat->Assign(source->FFooterFormat.get());
  FHyperlinkFormat->Assign(source->FHyperlinkFormat.get());
  FNoteFormat = source->FNoteFormat;
  FFieldFormats->Assign(source->FFieldFormats.get());
  FStripStyles->Assign(source->FStripStyles.get());
  FStripType = source->FStripType;
  FHyperlinks->Assign(source->FHyperlinks.get());
  FNotes->Assign(source->FNotes.get());
  FCharts->Assign(source->FCharts.get());
  FPictures->Assign(source->FPictures.get());
  FImages->Assign(source->FImages.get());
  FCells->Assign(source->FCells.get());
  FMergedCells->Assign(source->FMergedCells.get());
  FDefRowHeight = source->FDefRowHeight;
}

}  // namespace QExport4
