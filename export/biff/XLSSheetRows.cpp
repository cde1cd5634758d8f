// The rows of a sheet: header lines, caption row, one row per record, aggregate rows and footer
// lines; for every cell the record and the XF, registering fonts, number formats and XF records
// as they are first needed.

#include "export/biff/QExport4XLS.h"
#include "export/core/QExport4CellValue.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Doubles as the "nothing configured" answer: FindDataXFIndex falls through to strip styles, and
// then to the general data format, only while the index it holds equals this value.
constexpr Integer kDefaultXF = 15;
const String kGeneral = u"General";

// Empty, null and unconvertible values all become 0, so a numeric column still gets a number cell
// when its value cannot be read as a double.
double NumberOf(const Variant& value) {
  Variant number;
  if (VarIsEmpty(value) || VarIsNull(value) || !TryVarAsType(value, varDouble, number)) return 0;
  return static_cast<double>(number);
}

// The c-th tab-separated field of a line ("" past the last).
String LineField(const String& line, Integer c) {
  // Walks past c tabs, then cuts at the next one. For "a", tab, "b": c = 1 moves start to 2 and
  // gives "b", while c = 2 finds no second tab and gives an empty string.
  std::size_t start = 0;
  for (Integer i = 0; i < c; ++i) {
    const std::size_t tab = line.find(u'\t', start);
    if (tab == String::npos) return String();
    start = tab + 1;
  }
  const std::size_t tab = line.find(u'\t', start);
  return line.substr(start, tab == String::npos ? String::npos : tab - start);
}

}  // namespace

// Builds a candidate XF, looks for an equal one in the exporter's list, and registers a new record
// only when there is none. The lists and counters belong to the exporter, so sheets share fonts,
// number formats and XFs. A null Format sets only the number format.
Integer TxlsSheet::GetXFIndex(const String& FormatText, TxlsFormat* Format) {
  if (FormatText == kGeneral && !Format) return kDefaultXF;
  TQExport4XLS* x = FQExportXLS;
  const String text = FormatText.empty() ? kGeneral : FormatText;
  auto textFormat = text != kGeneral ? std::make_unique<TxlsTextFormat>(TxlsTextFormat{0, text}) : nullptr;
  std::unique_ptr<TxlsFont> font;
  TxlsFormat* data = FOptions->DataFormat();
  // The font is left out only when it equals the data format's font and that data format is itself
  // default. Once the data format has been customised, even an equal font is attached explicitly.
  if (Format && !(Format->Font().IsEqual(&data->Font()) && data->IsDefault()))
    font = std::make_unique<TxlsFont>(Format->Font());
  auto xf = std::make_unique<TxlsXFormat>(font.get(), textFormat.get());
  if (Format) {
    xf->Borders = Format->Borders();
    xf->Fill = Format->Fill();
    xf->Alignment = Format->Alignment();
    xf->Wrap = Format->Wrap();
    xf->Rotation = Format->Rotation();
    xf->Indent = Format->Indent();
  }
  // Up to here xf points at the local font and textFormat. On a match all three are simply
  // dropped, and no index is used up.
  if (const Integer found = x->FXFormatList->FormatIndexByFormat(xf.get()); found >= 0) return found;
  if (font) {
    const Integer listed = x->FFontList->ListIndexByFont(font.get());
    if (listed >= 0) {
      // The stored XF must point at the list's font, because the local one is destroyed when this
      // method returns. In the other branch the raw pointer is taken before ownership moves into
      // the list; the text format below follows the same pattern.
      xf->Font = x->FFontList->Get(listed);
    } else {
      font->FontIndex = Word(++x->FLastFont);
      xf->Font = font.get();
      x->FFontList->Add(std::move(font));
    }
  }
  if (textFormat) {
    const Integer listed = x->FTextFormatList->ListIndexByString(text);
    if (listed >= 0) {
      xf->TextFormat = x->FTextFormatList->Get(listed);
    } else {
      textFormat->FormatIndex = Word(++x->FLastTextFormat);
      xf->TextFormat = textFormat.get();
      x->FTextFormatList->Add(std::move(textFormat));
    }
  }
  xf->FormatIndex = Word(++x->FLastFormat);
  // Read before the move, which leaves xf null.
  const Integer index = xf->FormatIndex;
  x->FXFormatList->Add(std::move(xf));
  return index;
}

Integer TxlsSheet::GetDataXFIndex(Integer ColIndex) {
  TQExport4XLS* x = FQExportXLS;
  const Integer strips = FStripType == ssRow && FStripStyles->Count() > 0 ? FStripStyles->Count() : 1;
  // One cache slot per column and strip row. With 3 row strips, column 2 of record 7 uses 2 * 3 +
  // 7 % 3 = 7. InitSheet sizes the cache with the same strip count, so the two calculations must
  // change together.
  const std::size_t key = static_cast<std::size_t>(ColIndex * strips + FRecordCounter % strips);
  // With an OnGetDataParams handler the cache is bypassed both ways, since the handler may answer
  // differently for each cell. A slot of -1 has not been looked up yet.
  if (!x->OnGetDataParams && key < FDataXFCache.size() && FDataXFCache[key] >= 0) return FDataXFCache[key];
  const Integer xf = FindDataXFIndex(ColIndex);
  if (!x->OnGetDataParams && key < FDataXFCache.size()) FDataXFCache[key] = xf;
  return xf;
}

// Picks the format in order: the field's own XF, then the strip style, then the sheet's data
// format. The handler may alter the result before it is turned back into an XF index.
Integer TxlsSheet::FindDataXFIndex(Integer ColIndex) {
  TQExport4XLS* x = FQExportXLS;
  const TQExportColumn* column = FColumns->GetColumn(ColIndex);
  Integer xf = x->FXFormatFieldList->FormatIndexByFieldName(SheetIndex(), column->Name());
  if (xf == kDefaultXF && x->FXFormatColRowList->Count() > 0 && FStripStyles->Count() > 0) {
    if (FStripType == ssCol) xf = x->FXFormatColRowList->XFIndexByNumber(SheetIndex(), ColIndex);
    // The number must match the one InitSheet stored, column + strip * 1000. The operators % and *
    // run left to right, so column 2 of record 7 with 3 strips gives 2 + (7 % 3) * 1000 = 1002.
    if (FStripType == ssRow)
      xf = x->FXFormatColRowList->XFIndexByNumber(SheetIndex(), ColIndex + FRecordCounter % FStripStyles->Count() * 1000);
  }
  TxlsFormat format;
  String formatText;
  if (xf == kDefaultXF) {
    format.Assign(FOptions->DataFormat());
    if (FOptions->DataFormat()->IsDefault()) formatText = kGeneral;
  } else if (const TxlsXFormat* source = x->FXFormatList->FormatByFormatIndex(Word(xf))) {
    // Works on a local copy, so a handler's changes lead to another XF through GetXFIndex instead
    // of altering the record that other cells already use.
    format.AssignXFormat(*source);
    if (source->TextFormat) formatText = source->TextFormat->FormatString;
  }
  if (x->OnGetDataParams) x->OnGetDataParams(this, this, FStartDataCol + ColIndex, FCurrentRow, &format, formatText);
  // An empty text, whether left by the choice above or set by the handler, falls back to the
  // column's own format.
  if (formatText.empty()) formatText = column->Format();
  return GetXFIndex(formatText, &format);
}

// Resets the working state and registers the formats known in advance. It must run before any row
// is written: columns are filled first, because the export row, the cache size and the style
// registrations below all depend on them.
void TxlsSheet::InitSheet() {
  FCurrentRow = 0;
  FRecordCounter = 0;
  FPreviousColumnValue.clear();
  FColumns->Clear();
  FColumns->Fill(true);
  FExportRow->Clear();
  for (Integer i = 0; i < FColumns->Count(); ++i) FExportRow->Add(FColumns->GetColumn(i)->Name(), i);
  FSubAggregates.clear();
  FCustomCellPlaces.clear();
  FRowHeights.clear();
  FNeedCheckRowHeight = false;
  for (Integer i = 0; i < FImages->Count(); ++i) {
    Integer index = -1;
    // Row heights are measured only if at least one image names a picture that exists; otherwise
    // CheckRowHeight returns at once.
    FNeedCheckRowHeight = FNeedCheckRowHeight || FQExportXLS->Pictures()->Find(FImages->Items(i)->PictureName, index);
  }
  // Custom cells are 1-based while the writer counts from 0, hence the - 1. Places of invalid
  // cells are not reserved, so normal output still fills them.
  for (Integer i = 0; i < FCells->Count(); ++i)
    if (FCells->Items(i)->IsValid()) FCustomCellPlaces.insert({FCells->Items(i)->Col - 1, FCells->Items(i)->Row - 1});
  const Integer strips = FStripType == ssRow && FStripStyles->Count() > 0 ? FStripStyles->Count() : 1;
  FDataXFCache.assign(static_cast<std::size_t>(FColumns->Count() * strips), -1);
  TQExport4XLS* x = FQExportXLS;
  // Called for its side effect: each of these number formats gets registered with a plain XF, and
  // the returned index is not needed.
  for (const String& text : {x->Formats()->CurrencyFormat(), x->Formats()->DateTimeFormat(), x->Formats()->FloatFormat(),
                             x->Formats()->IntegerFormat(), x->Formats()->TimeFormat()})
    GetXFIndex(text, nullptr);
  const Integer styles = FStripStyles->Count();
  if (styles > 0 && FStripType == ssCol)
    for (Integer i = 0; i < FColumns->Count(); ++i) {
      // Styles repeat across the columns: with 2 styles, columns 0 to 4 take styles 0, 1, 0, 1, 0.
      const Integer xf = GetXFIndex(FColumns->GetColumn(i)->Format(), FStripStyles->Items(i % styles));
      x->FXFormatColRowList->Add({SheetIndex(), i, x->FXFormatList->FormatByFormatIndex(Word(xf))});
    }
  if (styles > 0 && FStripType == ssRow)
    for (Integer j = 0; j < styles; ++j)
      for (Integer i = 0; i < FColumns->Count(); ++i) {
        const Integer xf = GetXFIndex(FColumns->GetColumn(i)->Format(), FStripStyles->Items(j));
        x->FXFormatColRowList->Add({SheetIndex(), i + j * 1000, x->FXFormatList->FormatByFormatIndex(Word(xf))});
      }
  // Field formats are registered only when no strip styles apply. The lookup before Add keeps a
  // single entry per sheet and field name.
  if (FStripType == ssNone || styles == 0)
    for (Integer i = 0; i < FColumns->Count(); ++i) {
      const TQExportColumn* column = FColumns->GetColumn(i);
      const Integer k = FFieldFormats->IndexByName(column->Name());
      if (k < 0) continue;
      const Integer xf = GetXFIndex(column->Format(), FFieldFormats->Items(k));
      if (x->FXFormatFieldList->ListIndexByFieldName(SheetIndex(), column->Name()) < 0)
        x->FXFormatFieldList->Add({SheetIndex(), column->Name(), x->FXFormatList->FormatByFormatIndex(Word(xf))});
    }
}

// Counts the footer lines, the closing aggregate row and one possible subtotal row. Two footer
// lines with a column aggregate and a control column give 2 + 1 + 1 = 4. Reads FColumns, so the
// columns must be filled first.
Integer TxlsSheet::ExtraRows() const {
  Integer rows = FFooterRows != 0 ? FFooterRows : FFooter->Count();
  bool columnAggregates = false;
  for (Integer k = 0; k < FFieldFormats->Count(); ++k)
    if (FFieldFormats->Items(k)->Aggregate() != aggNone && FColumns->IndexOfName(FFieldFormats->Items(k)->FieldName()) >= 0)
      columnAggregates = true;
  if (columnAggregates) ++rows;
  if (!FSubAggControlColumn.empty()) ++rows;  // a new group's subtotal row
  return rows;
}

void TxlsSheet::CheckCell(Integer Row, Integer Col) { FQExportXLS->FBoundSheetList->CheckCell(SheetIndex(), Row, Col); }

void TxlsSheet::WriteTextLines(TStrings* Lines, Word RowCount, TxlsFormat* Format, const TGetHeaderFooterParamsEvent& Event) {
  // A non-zero RowCount overrides the number of lines. With 5 rows and 2 lines, the last 3 rows
  // start out empty, but the handler can still supply text for them.
  const Integer n = RowCount != 0 ? RowCount : Lines->Count();
  for (Integer k = 0; k < n; ++k) {
    const String line = k < Lines->Count() ? Lines->Strings(k) : String();
    // Visits all 256 columns, not just those the line has fields for, so that the handler can fill
    // any of them. Cells still empty after it are not written.
    for (Integer c = 0; c <= 255; ++c) {
      if (HasCustomCell(c, FCurrentRow)) continue;
      String s = LineField(line, c);
      if (Event) Event(this, this, c, FCurrentRow, Format, s);
      if (s.empty()) continue;
      const Integer xf = GetXFIndex(kGeneral, Format);
      CheckCell(FCurrentRow, c);
      FQExportXLS->WriteLabelSST(FCurrentRow, c, s, xf);
      CheckRowHeight(xf, FCurrentRow);
    }
    // Advances for blank lines too, which keeps the rows below in place.
    ++FCurrentRow;
  }
}

void TxlsSheet::WriteHeader() {
  FQExportXLS->FExportStage = esHeader;
  WriteTextLines(FHeader.get(), FHeaderRows, FOptions->HeaderFormat(), FQExportXLS->OnGetHeaderParams);
}

void TxlsSheet::WriteFooter() {
  FQExportXLS->FExportStage = esFooter;
  WriteTextLines(FFooter.get(), FFooterRows, FOptions->FooterFormat(), FQExportXLS->OnGetFooterParams);
}

void TxlsSheet::WriteBeforeData() {
  if (!FQExportXLS->OnGetBeforeDataParams) return;
  for (Integer c = 0; c < FStartDataCol; ++c) {
    if (HasCustomCell(c, FCurrentRow)) continue;
    TxlsFormat format;
    // Each cell starts from a fresh copy of the data format, so what the handler changes for one
    // cell does not carry over to the next.
    format.Assign(FOptions->DataFormat());
    String s;
    FQExportXLS->OnGetBeforeDataParams(this, this, c, FCurrentRow, &format, s);
    if (s.empty()) continue;
    const Integer xf = GetXFIndex(kGeneral, &format);
    CheckCell(FCurrentRow, c);
    FQExportXLS->WriteLabelSST(FCurrentRow, c, s, xf);
  }
}

void TxlsSheet::WriteCaptions() {
  FQExportXLS->FExportStage = esCaption;
  WriteBeforeData();
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    const Integer c = FStartDataCol + i;
    const TQExportColumn* column = FColumns->GetColumn(i);
    if (HasCustomCell(c, FCurrentRow)) continue;
    TxlsFormat format;
    format.Assign(FOptions->CaptionsFormat());
    String caption = column->Caption();
    if (FQExportXLS->OnGetCaptionParams) FQExportXLS->OnGetCaptionParams(this, this, c, &format, caption);
    if (caption.empty()) continue;
    const Integer xf = format.IsDefault() ? kDefaultXF : GetXFIndex(kGeneral, &format);
    CheckCell(FCurrentRow, c);
    FQExportXLS->WriteLabelSST(FCurrentRow, c, caption, xf);
    // A width given for the column by name wins over measuring. CheckColWidth receives the data
    // column index i, not the sheet column c.
    if (FAutoCalcColWidth && FColumnsWidth->IndexOfName(column->Name()) < 0)
      FQExportXLS->CheckColWidth(caption, xf, i);
  }
  ++FCurrentRow;
}

// Loads the current record into the export row without writing cells. It must run before
// WriteDataRow for the same record, because a change of group moves FCurrentRow down by one to
// leave a subtotal row free.
void TxlsSheet::FillRow() {
  TQExport4XLS* x = FQExportXLS;
  const TQExportSourceRefs source = SourceRefs();
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    const TQExportColumn* column = FColumns->GetColumn(i);
    Variant value;
    String text;
    GetSourceCellValue(source, value, text, FSkipRecCount, FRecordCounter, i, *FFormats, *FColumns);
    if (x->OnCustomFormat && (FExportSource == esDataSet || FExportSource == esDBGrid))
      if (TField* field = FColumns->ColumnField(column)) x->OnCustomFormat(this, field, text);
    if (x->OnGetExportText) x->OnGetExportText(this, i, text);
    // The row holds one cell per column, in column order.
    TQExportCol* entry = FExportRow->Get(i);
    entry->SetValue(text);
    entry->SetData(value);
    // Groups are compared by the final text, after both text handlers have run, so a handler can
    // affect where groups break.
    if (FSubAggControlColumn.empty() || column->Name() != FSubAggControlColumn) continue;
    if (FPreviousColumnValue.empty()) {
      FPreviousColumnValue = text;
      FSubAggStartRow = Word(FCurrentRow);
    } else if (text != FPreviousColumnValue) {
      FPreviousColumnValue = text;
      // If a group began at row 1 and the value changes at row 4, this stores start 1 and subtotal
      // row 4, and the new group begins at row 5. WriteAggregates fills row 4 later.
      FSubAggregates.push_back({FSubAggStartRow, Word(FCurrentRow)});
      ++FCurrentRow;
      FSubAggStartRow = Word(FCurrentRow);
    }
  }
}

void TxlsSheet::WriteDataRow() {
  TQExport4XLS* x = FQExportXLS;
  WriteBeforeData();
  x->FExportStage = esData;
  for (Integer i = 0; i < FExportRow->Count(); ++i) {
    const Integer c = FStartDataCol + i;
    TQExportCol* entry = FExportRow->Get(i);
    // The custom cell takes this place, so the value is neither written nor counted in the
    // column's range.
    if (HasCustomCell(c, FCurrentRow)) continue;
    FColumnList.CheckCell(entry->Name(), FCurrentRow, c);
    const Integer xf = GetDataXFIndex(i);
    WriteCellTextAndValue(c, entry, i, xf);
  }
  ++FCurrentRow;
}

void TxlsSheet::WriteCellTextAndValue(Integer Col, TQExportCol* Entry, Integer ColIndex, Integer XF) {
  TQExport4XLS* x = FQExportXLS;
  const TQExportColumn* column = FColumns->GetColumn(ColIndex);
  String text = Entry->Value();
  if (x->OnAdvancedGetExportText) x->OnAdvancedGetExportText(this, this, ColIndex, text);
  // Without typed data the text itself serves as the value, so numeric and date columns can still
  // try to convert it.
  const Variant raw = VarIsEmpty(Entry->Data()) ? Variant(Entry->Value()) : Entry->Data();
  Variant value = raw;
  if (x->OnAdvancedGetExportData) {
    x->OnAdvancedGetExportData(this, this, ColIndex, value);
    const bool plain = VarIsEmpty(raw) || VarIsNull(raw);
    // The text is rebuilt only if the handler really changed the type or the value; otherwise text
    // set by OnAdvancedGetExportText stays. Values of empty or null type are compared by type
    // alone.
    if (VarType(value) != VarType(raw) || (!plain && !(value == raw)))
      text = VarIsEmpty(value) ? String() : VarIsNull(value) ? FFormats->NULLString() : VarToStr(value);
  }
  CheckCell(FCurrentRow, Col);
  if (text.empty()) {
    // A blank record still carries the XF, so borders and fill show on empty cells.
    x->WriteBlank(FCurrentRow, Col, XF);
  } else if (text == FFormats->NULLString()) {
    // The null text is written as a label whatever the column type, before the switch could turn
    // it into 0 or false.
    x->WriteLabelSST(FCurrentRow, Col, text, XF);
  } else {
    switch (column->ColType()) {
      case ectDate:
      case ectTime:
      case ectDateTime: {
        const double day = NumberOf(value);
        double excelDay = 0;
        // Formats with milliseconds, and days that TryExcelDayNumber cannot convert, are written
        // as formatted text instead of a number. The text variable is replaced too, so the width
        // check below measures what is shown.
        if (column->Format().find(u".zzz") == String::npos && TryExcelDayNumber(day, excelDay)) {
          x->WriteNumber(FCurrentRow, Col, excelDay, XF);
        } else {
          text = FormatDateTime(column->Format(), day);
          x->WriteLabelSST(FCurrentRow, Col, text, XF);
        }
        break;
      }
      case ectBoolean:
        x->WriteBoolErr(FCurrentRow, Col, AnsiCompareText(text, FFormats->BooleanTrue()) == 0, XF);
        break;
      case ectInteger:
      case ectBigint:
      case ectFloat:
      case ectCurrency:
      case ectNumeric:
        x->WriteNumber(FCurrentRow, Col, NumberOf(value), XF);
        break;
      default:
        x->WriteLabelSST(FCurrentRow, Col, text, XF);
        break;
    }
  }
  if (FAutoCalcColWidth && FColumnsWidth->IndexOfName(column->Name()) < 0) x->CheckColWidth(text, XF, ColIndex);
  CheckRowHeight(XF, FCurrentRow);
}

void TxlsSheet::CheckRowHeight(Integer XF, Integer Row) {
  if (!FNeedCheckRowHeight || XF == kDefaultXF) return;
  const TxlsFont* font = FQExportXLS->FontOfXF(XF);
  // Plain Arial 10 adds no entry, and RowHeight then reports 0 for the row unless another cell
  // needs more. Otherwise the tallest font seen in the row wins.
  if (!font || (AnsiCompareText(font->Name, u"arial") == 0 && font->Size == 10 && font->Style.Empty())) return;
  const Integer height = FQExportXLS->FontRowHeight(*font);
  Integer& entry = FRowHeights[Row];
  entry = std::max(entry, height);
}

// With 3 header lines, HeaderRows 2 and captions on, this gives 2 + 1 = 3: rows 0 and 1 hold the
// header, row 2 the captions.
Integer TxlsSheet::GetFirstDataRow() const {
  Integer h = FHeader->Count();
  if (FHeaderRows != 0 && FHeaderRows < h) h = FHeaderRows;
  return FAllowCaptions ? h + 1 : h;
}

// Must run after the last data row and before the footer, since the closing formulas sit at
// FCurrentRow and end at the row above it.
void TxlsSheet::WriteAggregates() {
  TQExport4XLS* x = FQExportXLS;
  FColumns->EmptyTags();
  bool columnAggregates = false;
  for (Integer k = 0; k < FFieldFormats->Count(); ++k) {
    const TxlsFieldFormat* f = FFieldFormats->Items(k);
    const Integer column = FColumns->IndexOfName(f->FieldName());
    if (column < 0 || f->Aggregate() == aggNone) continue;
    // Stores the format's index plus one, so that 0 can mean no aggregate. If two field formats
    // name the same column, the later one wins.
    FColumns->GetColumn(column)->SetTag(k + 1);
    columnAggregates = true;
  }
  for (Integer k = 0; k < FAggregates->Count(); ++k) {
    const TXLSAggregateItem* item = FAggregates->Items(k);
    if (item->Aggregate == aggNone) continue;
    TxlsFormat format;
    format.Assign(FOptions->AggregateFormat());
    String formatText = kGeneral;
    Variant value;
    if (x->OnGetAggregateParams) x->OnGetAggregateParams(this, this, k, &format, formatText, value);
    if (formatText.empty()) formatText = kGeneral;
    const Integer xf = formatText == kGeneral && format.IsDefault() ? kDefaultXF : GetXFIndex(formatText, &format);
    // Explicit items go to their own fixed cells and leave FCurrentRow alone.
    CheckCell(item->Row, item->Col);
    x->WriteFormula(item->Row, item->Col, item->StartRow, item->FinishRow, item->StartCol, item->FinishCol, item->Aggregate, xf);
  }
  if (!columnAggregates) return;
  x->FExportStage = esAggregate;
  bool written = false;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    const TQExportColumn* column = FColumns->GetColumn(i);
    const Integer c = FStartDataCol + i;
    TxlsFormat format;
    format.Assign(FOptions->AggregateFormat());
    String formatText = column->Tag() == 0 || column->Format().empty() ? kGeneral : column->Format();
    Variant value;
    // The index passed here is the column, whereas the loop above passes the item's number; the
    // esAggregate stage is set only for this part.
    if (x->OnGetAggregateParams) x->OnGetAggregateParams(this, this, i, &format, formatText, value);
    if (column->Tag() == 0) {
      // A column without an aggregate shows the handler's value as text.
      const String text = VarIsEmpty(value) || VarIsNull(value) ? String() : VarToStr(value);
      if (text.empty()) continue;
      const Integer xf = GetXFIndex(kGeneral, &format);
      CheckCell(FCurrentRow, c);
      x->WriteLabelSST(FCurrentRow, c, text, xf);
      if (FAutoCalcColWidth && FColumnsWidth->IndexOfName(column->Name()) < 0) x->CheckColWidth(text, xf, i);
      CheckRowHeight(xf, FCurrentRow);
      written = true;
      continue;
    }
    if (formatText.empty()) formatText = kGeneral;
    const Integer xf = formatText == kGeneral && format.IsDefault() ? kDefaultXF : GetXFIndex(formatText, &format);
    const TxlsAggregate aggregate = FFieldFormats->Items(column->Tag() - 1)->Aggregate();
    Integer firstRow = GetFirstDataRow();
    for (const TXlsSubAggregate& group : FSubAggregates) {
      // For a group stored as start 1 and subtotal row 4, the formula in row 4 covers rows 1 to 3
      // and firstRow becomes 5. The closing formula below then covers only the last group, or all
      // data rows when there were no breaks.
      x->WriteFormula(group.FPosRow, c, group.FStartRow, group.FPosRow - 1, c, c, aggregate, xf);
      firstRow = group.FPosRow + 1;
    }
    CheckCell(FCurrentRow, c);
    x->WriteFormula(FCurrentRow, c, firstRow, FCurrentRow - 1, c, c, aggregate, xf);
    CheckRowHeight(xf, FCurrentRow);
    written = true;
  }
  if (written) ++FCurrentRow;
}

}  // namespace QExport4
