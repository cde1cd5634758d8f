// The export form's start, its lists, the type change with the pages each type shows, the Start
// button's enabling, the title and the Tools menu.

#include "export/dialog/QExport4DialogForm.h"

#include <cstdint>
#include <vector>

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "export/core/QExport4PDF.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "export/dialog/QExport4Localize.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "export/package/QExport4Docx.h"
#include "platform/classes/Properties.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The item index chosen in cbTXTEncoding is cast straight to TQExportCharsetType, so these names
// must keep the order of that enum, the first standing for value 0.
constexpr const char16_t* kTXTEncodingNames[] = {u"ANSI", u"OEM", u"MAC", u"UTF-8", u"UTF-16", u"UTF-32"};

// Height of one Tools menu item: the menu opens above the button.
constexpr Integer kToolsMenuItemHeight = 25;

bool OneOf(TAllowedExport T, std::initializer_list<TAllowedExport> Types) {
  for (TAllowedExport type : Types)
    if (T == type) return true;
  return false;
}

// The pages type T allows besides Export Type and Fields.
std::vector<const char16_t*> AllowedPages(TAllowedExport T) {
  // Decides which page may stay open after a type change; which tabs show is settled apart from it
  // in UpdateTabVisibility, so a new type needs attention in both. A type missing here gets the
  // empty list at the end, leaving Export Type and Fields.
  switch (T) {
    case aeXLS: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions", u"tshXLS"};
    case aeWord:
    case aeRTF: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions", u"tshRTF"};
    case aeHTML: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions", u"tshHTML"};
    case aeXML: return {u"tshFormats", u"tshXML"};
    case aeDBF: return {};
    case aePDF: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions", u"tshPDF"};
    case aeTXT:
    case aeCSV: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions", u"tshASCII"};
    case aeDIFF:
    case aeSylk:
    case aeLaTeX:
    case aeClipboard: return {u"tshFormats", u"tshHeaderFooter", u"tshCaptions"};
    case aeSQL: return {u"tshHeaderFooter", u"tshSQL"};
    case aeODS: return {u"tshHeaderFooter", u"tshCaptions", u"tshODS"};
    case aeODT: return {u"tshHeaderFooter", u"tshCaptions", u"tshODT"};
    case aeXlsx: return {u"tshHeaderFooter", u"tshCaptions", u"tshXlsx"};
    case aeDocx: return {u"tshHeaderFooter", u"tshCaptions", u"tshDocx"};
    case aeAccess:
    case aeAccess2007: return {u"tshCaptions", u"tshAccess"};
  }
  return {};
}

// Reads back the column number that FillLists stored in the item's data pointer. It is an index
// into the dialog's Columns, not an address, and moves between the lists carry it along.
Integer ItemColumn(const TListItem* Item) {
  return static_cast<Integer>(reinterpret_cast<std::intptr_t>(Item->Data()));
}

}  // namespace

const TClassInfo& TQExport4DialogF::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TQExport4DialogF, TForm>(u"TQExport4DialogF").Build();
  return info;
}

// The classes are registered before the form's controls are looked up. FormCreate needs those
// controls, so it hangs on OnCreate instead of running in the constructor.
TQExport4DialogF::TQExport4DialogF(TComponent* AOwner) : TForm(AOwner) {
  RegisterExportDialogClasses();
  OnCreate = [this](TObject*) { FormCreate(); };
}

TQExport4DialogF::~TQExport4DialogF() = default;

// The owner is cast without a check, so the form has to be created with a TQExport4Dialog as its
// owner; anything else is undefined behaviour.
TQExport4Dialog* TQExport4DialogF::Dialog() const { return static_cast<TQExport4Dialog*>(Owner()); }

TEdit* TQExport4DialogF::Edit(const char16_t* Name) const { return Control<TEdit>(Name); }
TCheckBox* TQExport4DialogF::Check(const char16_t* Name) const { return Control<TCheckBox>(Name); }
TTabSheet* TQExport4DialogF::Sheet(const char16_t* Name) const { return Control<TTabSheet>(Name); }
TListView* TQExport4DialogF::AvailableList() const { return Control<TListView>(u"lstAvailableFields"); }
TListView* TQExport4DialogF::ExportedList() const { return Control<TListView>(u"lstExportedFields"); }
TStringGrid* TQExport4DialogF::CaptionsGrid() const { return Control<TStringGrid>(u"sgrCaptions"); }

// ---- Start ------------------------------------------------------------------------------------------

void TQExport4DialogF::FormCreate() {
  // Handlers come first, because InitForm's page set-up calls some of them directly, such as the
  // Docx page's OnClick for its border box.
  BindControls();
  new TXLSExtensionsPage(this);  // before InitForm, whose options file may fill its tree
  // The Access defaults come before InitForm too: a saved options file it loads overrides them.
  FAccessExp = new TADO_QExport4Access(this);
  SetAccessTableName(u"ExportTable");
  SetAccessCreateTable(true);
  InitForm();
}

// Copies the component's settings into the form through the setters. The order carries weight:
// lists, file name and types first, then the pages, then a saved options file that may override
// what was set, and last the header and footer events.
void TQExport4DialogF::InitForm() {
  TQExport4Dialog* dialog = Dialog();
  FShowEveryValue = true;
  Control<TPageControl>(u"Pages")->SetActivePage(Sheet(u"tshExportType"));
  Control<TPageControl>(u"pcExportType")->SetActivePage(Sheet(u"tshExportFormats"));
  SetActiveControl(Edit(u"edFileName"));
  Sheet(u"tshExportOptions")->SetTabVisible(dialog->CommonOptions().Contains(coOptions));
  FillLists();
  SetShowDisplayLabel(dialog->ShowDisplayLabel());
  InitFormats();
  Control<TMemo>(u"memHeader")->Lines()->Assign(dialog->Header());
  Control<TMemo>(u"memFooter")->Lines()->Assign(dialog->Footer());
  // Once, before the pages take their values: the rebuilt lists then select the component's.
  TQExportPDFPageOptions* page = dialog->PDFOptions()->PageOptions();
  LocalizeExportForm(this, {dialog->XLSOptions()->StripType(), page->Format(), page->Units(), page->Orientation()});
  SetFileName(dialog->FileName());
  SetShowFile(dialog->ShowFile());
  SetPrintFile(dialog->PrintFile());
  SetOptionsFileName(dialog->OptionsFileName());
  SetGoToFirstRecord(dialog->GoToFirstRecord());
  SetCurrentRecordOnly(dialog->CurrentRecordOnly());
  SetExportEmpty(dialog->ExportEmpty());
  SetExportRecCount(dialog->ExportRecCount());
  SetSkipRecCount(dialog->SkipRecCount());
  FillExportTypes();
  // Called directly because filling the group need not fire its OnClick. The file name has to be
  // set by now, as this step may change its extension and puts it in the title.
  ExportTypeChanged();
  // A count of 0 stands for all records, the value the all-records button sets; a count of 5
  // therefore ticks the other button.
  if (dialog->ExportRecCount() > 0) Control<TRadioButton>(u"rbExportOnly")->SetChecked(true);

  const bool tools = dialog->SaveLoadButtons();
  for (const char16_t* item : {u"miLoadOptions", u"miSaveOptions"}) {
    Control<TMenuItem>(item)->SetEnabled(tools);
    Control<TMenuItem>(item)->SetVisible(tools);
  }
  Control<TButton>(u"bTools")->SetEnabled(tools);
  Control<TButton>(u"bTools")->SetVisible(tools);
  SuggestUserFormats();
  UpdateUserFormatButtons();

  SetAllowCaptions(dialog->AllowCaptions());
  SetCaptionRow(-1);
  SetCaptionRow(dialog->CaptionRow());
  const bool gridSource = dialog->StringGrid() && dialog->ExportSource() == esStringGrid;
  Control<TLabel>(u"laCaptionRow")->SetVisible(gridSource);
  Edit(u"edCaptionRow")->SetVisible(gridSource);
  // Row 0 can be a caption row; a negative value means there is none.
  if (gridSource && FCaptionRow >= 0) CaptionsFromStringGrid();

  SetRTFPageOrientation(dialog->RTFOptions()->PageOrientation());
  SetRTFStripType(dialog->RTFOptions()->StripType());

  TQExportXLSOptions* xls = dialog->XLSOptions();
  SetXLSPageHeader(xls->PageHeader());
  SetXLSPageFooter(xls->PageFooter());
  SetXLSSheetTitle(xls->SheetTitle());
  SetXLSStripType(xls->StripType());
  SetXLSAutoCalcColWidth(xls->AutoCalcColWidth());
  SetXLSAutoAddSheet(xls->AutoAddSheet());
  SetXLSAutoTruncateValue(xls->AutoTruncateValue());
  SetXLSPageBackground(xls->PageBackground());
  SetXLSDefRowHeight(xls->DefRowHeight());
  InitXLSFormats();

  // The Xlsx and ODS sheet names and the ODT table name start from locale texts; the component's
  // options are not asked for them.
  SetXlsxSheetName(LoadLocaleString(34693));
  SetXlsxStripType(dialog->XlsxOptions()->StripStyleType);
  SetXlsxAutoCalcColWidth(dialog->XlsxOptions()->AutoCalcColWidth);

  SetODSSheetName(LoadLocaleString(34610));
  SetODSStripType(dialog->ODSOptions()->StripStyle);
  TQExportODTOptions* odt = dialog->ODTOptions();
  SetODTTableName(LoadLocaleString(34656));
  SetODTStripType(odt->StripStyle);
  // The check box has two states where the option has a border style: solid ticks it, and any
  // other style leaves it clear.
  SetODTUseBorder(odt->Border.BorderStyle == bsODFSolid);
  SetODTBorderWidth(odt->Border.BorderWidth());
  SetODTBorderColor(odt->Border.BorderColor);
  SetDocxStripType(dialog->DocxOptions()->StripStyleType);
  InitXlsxPage();
  InitDocxPage();
  InitODSPage();
  InitODTPage();

  TQExportXMLOptions* xml = dialog->XMLOptions();
  SetXMLStandalone(xml->Standalone());
  SetXMLEncoding(xml->Encoding());
  SetXMLDocumentType(xml->DocumentType());
  SetXMLMSAccessUseSchema(xml->XMLMSAccessUseSchema());
  SetXMLMSAccessConvertImages(xml->XMLMSAccessConvertImages());

  TQExportSQLOptions* sql = dialog->SQLOptions();
  SetSQLTableName(sql->TableName());
  SetSQLCreateTable(sql->CreateTable());
  SetSQLCommitRecCount(sql->CommitRecCount());
  SetSQLCommitAfterScript(sql->CommitAfterScript());
  SetSQLCommitStatement(sql->CommitStatement());
  SetSQLStatementTerm(String(1, sql->StatementTerm()));

  SetTXTAutoCalcColWidth(dialog->TXTOptions()->AutoCalcColWidth());
  SetTXTSpacing(dialog->TXTOptions()->ColSpacing());
  TStrings* encodings = Control<TComboBox>(u"cbTXTEncoding")->Items();
  // The list is rebuilt before the encoding is set, because selecting an entry by its index needs
  // the entries in place.
  encodings->Clear();
  for (const char16_t* name : kTXTEncodingNames) encodings->Add(name);
  SetTXTEncoding(Control<TQExport4ASCII>(u"ASCIIExp")->CharsetType());
  SetCSVQuoteStrings(dialog->CSVOptions()->QuoteStrings());
  SetCSVComma(dialog->CSVOptions()->Comma());
  SetCSVQuote(dialog->CSVOptions()->Quote());
  InitPDFPage();
  InitRTFPage();
  InitHTMLPage();
  FShowEveryValue = false;

  // Loaded after the pages have their values, so what the file says wins over the component. An
  // empty name skips it.
  if (dialog->AutoLoadOptions() && !FOptionsFileName.empty()) LoadOptions(FOptionsFileName);
  // The events come last and get the memo's own lines, so a handler sees the text from the
  // component or the options file and can change it in place.
  if (dialog->OnGetHeader) dialog->OnGetHeader(this, Control<TMemo>(u"memHeader")->Lines());
  if (dialog->OnGetFooter) dialog->OnGetFooter(this, Control<TMemo>(u"memFooter")->Lines());
}

void TQExport4DialogF::InitFormats() {
  TQExportFormats* formats = Dialog()->Formats();
  SetIntegerFmt(formats->IntegerFormat());
  SetFloatFmt(formats->FloatFormat());
  SetDateFmt(formats->DateFormat());
  SetTimeFmt(formats->TimeFormat());
  SetDateTimeFmt(formats->DateTimeFormat());
  SetCurrencyFmt(formats->CurrencyFormat());
  SetBooleanTrue(formats->BooleanTrue());
  SetBooleanFalse(formats->BooleanFalse());
  SetNullString(formats->NULLString());
  SetDecimalSpt(formats->DecimalSeparator());
  SetThousandSpt(formats->ThousandSeparator());
  SetDateSpt(formats->DateSeparator());
  SetTimeSpt(formats->TimeSeparator());
}

// Builds the type group from the allowed types alone. As types left out shift the rest up, an
// item's index says nothing about its type, so the type's number travels in the item's object
// slot: with just types 1 and 4 allowed, items 0 and 1 carry 1 and 4.
void TQExport4DialogF::FillExportTypes() {
  auto* group = Control<TRadioGroup>(u"rgExportType");
  TStrings* items = group->Items();
  items->BeginUpdate();
  items->Clear();
  for (Integer i = 0; i < kAllowedExportCount; ++i) {
    const auto type = static_cast<TAllowedExport>(i);
    if (Dialog()->AllowedExports().Contains(type))
      items->AddObject(ExportTypeName(type), reinterpret_cast<TObject*>(static_cast<std::intptr_t>(type)));
  }
  items->EndUpdate();
  group->SetItemIndex(0);
}

// Fills the field lists, the format fields, the user formats and the captions grid in one walk
// over the columns. Field items refer back to their column by its number, while the other lists
// and the grid hold its name.
void TQExport4DialogF::FillLists() {
  TQExportColumns* columns = Dialog()->Columns();
  TListView* available = AvailableList();
  TListView* exported = ExportedList();
  TStringGrid* grid = CaptionsGrid();
  TStrings* formatFields = Control<TComboBox>(u"cbxFormatFields")->Items();
  TListView* userFormats = Control<TListView>(u"lstUserFormats");
  available->Items()->BeginUpdate();
  exported->Items()->BeginUpdate();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TQExportColumn* column = columns->GetColumn(i);
    TListItem* item = available->Items()->Add();
    item->SetCaption(column->Name());
    item->SubItems()->Add(column->Caption());
    item->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    item->SetImageIndex(0);
    // Every field but a blob starts as exported.
    for (Integer a = 0; a < available->Items()->Count();) {
      TListItem* candidate = available->Items()->Item(a);
      if (columns->GetColumn(ItemColumn(candidate))->IsBlob()) {
        ++a;
        continue;
      }
      // The index a does not advance here: the move deletes the item and the next one slides into
      // its place. With columns A, a blob B and C, A moves on the first round, B stays on the
      // second, and on the third the scan passes B and moves C, leaving A and C exported.
      MoveFieldItem(candidate, exported, -1);
    }
    const TQExportColType type = column->ColType();
    // Relies on the enum's order: every type from ectInteger to ectDateTime counts as formattable,
    // and ectNumeric is added by name. Each entry carries its column type in the object slot.
    if ((type >= ectInteger && type <= ectDateTime) || type == ectNumeric)
      formatFields->AddObject(column->Name(), reinterpret_cast<TObject*>(static_cast<std::intptr_t>(type)));
    if (column->AllowFormat() && !column->IsDefaultFormat()) {
      TListItem* format = userFormats->Items()->Add();
      format->SetCaption(column->Name());
      format->SubItems()->Add(u"=");
      format->SubItems()->Add(column->Format());
      format->SetImageIndex(2);
    }
    // Row 0 is the title row, so column i goes to row i + 1. That row already exists, since the
    // grid grows after each column: three columns take it from 2 rows to 5, and the surplus empty
    // row is then dropped, leaving 4.
    grid->SetCells(0, i + 1, column->Name());
    grid->SetCells(1, i + 1, column->Caption());
    grid->SetRowCount(grid->RowCount() + 1);
  }
  // The form file starts the grid with its title row and one empty row.
  if (grid->RowCount() > 1) grid->SetRowCount(grid->RowCount() - 1);
  available->Items()->EndUpdate();
  exported->Items()->EndUpdate();
  for (TListView* list : {available, exported, userFormats})
    if (list->Items()->Count() > 0) {
      list->Items()->Item(0)->SetFocused(true);
      list->Items()->Item(0)->SetSelected(true);
    }
}

// ---- Fields -----------------------------------------------------------------------------------------

void TQExport4DialogF::MoveFieldItem(TListItem* Item, TListView* Target, Integer Index) {
  // Moves by copying: a new item is made in the target, then the old one is deleted, so Item is
  // dangling once this returns and callers must not touch it again.
  TListItems* targetItems = Target->Items();
  // A negative index, or one past the last item, appends; index 0 on an empty list therefore
  // appends too.
  TListItem* moved = Index < 0 || Index >= targetItems->Count() ? targetItems->Add() : targetItems->Insert(Index);
  moved->SetCaption(Item->Caption());
  moved->SubItems()->Assign(Item->SubItems());
  moved->SetData(Item->Data());
  moved->SetImageIndex(Target == ExportedList() ? 1 : 0);
  TListItems* sourceItems = Item->Owner();
  const Integer oldIndex = Item->Index();
  Item->Delete();
  // Keeps something selected in the source so that repeated clicks go on working: of three items,
  // losing number 0 selects the new number 0, and losing number 2 selects number 1.
  if (sourceItems->Count() > 0)
    sourceItems->Item(oldIndex < sourceItems->Count() ? oldIndex : sourceItems->Count() - 1)->SetSelected(true);
  // The exported list may have become empty or got its first field, which switches the Start
  // button.
  UpdateStartButton();
  MarkXLSExportedFields();
}

// Finds the place that restores column order in the available list: before the first item with a
// higher column number. If the list holds columns 0, 3 and 5, column 4 goes to index 2, while
// column 7 gets -1, which MoveFieldItem takes as append. If the list has been reordered by
// dragging, the first higher number still decides.
Integer TQExport4DialogF::AvailableInsertIndex(const TListItem* Item) const {
  TListItems* items = AvailableList()->Items();
  for (Integer i = 0; i < items->Count(); ++i)
    if (ItemColumn(items->Item(i)) > ItemColumn(Item)) return i;
  return -1;
}

// ---- Type change ------------------------------------------------------------------------------------

TAllowedExport TQExport4DialogF::ExportType() const {
  auto* group = Control<TRadioGroup>(u"rgExportType");
  const Integer index = group->ItemIndex();
  // Nothing is chosen while the group is still empty; FillLists can get here in that state through
  // MoveFieldItem and UpdateStartButton, so a fallback is needed.
  if (index < 0) return aeXLS;
  return static_cast<TAllowedExport>(reinterpret_cast<std::intptr_t>(group->Items()->Objects(index)));
}

// Selects the item that carries Value; a type the component does not allow has no item, and the
// current choice then stays.
void TQExport4DialogF::SetExportType(TAllowedExport Value) {
  auto* group = Control<TRadioGroup>(u"rgExportType");
  TStrings* items = group->Items();
  for (Integer i = 0; i < items->Count(); ++i)
    if (reinterpret_cast<std::intptr_t>(items->Objects(i)) == Value) {
      group->SetItemIndex(i);
      return;
    }
}

void TQExport4DialogF::ExportTypeChanged() {
  const TAllowedExport T = ExportType();
  const bool clipboard = T == aeClipboard;
  if (!clipboard) {
    auto* save = Control<TSaveDialog>(u"sdExportFile");
    save->SetFilter(ExportTypeFilter(T));
    save->SetDefaultExt(ExportTypeExtension(T));
  }
  ChangeFileExtension();
  ShowTitle();
  // Checked before the tabs change, so that a page the new type has no use for is left before its
  // tab goes.
  if (!IsActivePageAllowed()) Control<TPageControl>(u"Pages")->SetActivePage(Sheet(u"tshExportType"));
  for (const char16_t* name : {u"bBrowse", u"laFileName", u"edFileName", u"chShowFile"})
    Control<TControl>(name)->SetEnabled(!clipboard);
  UpdateTabVisibility(T);
  // The separators are greyed for DBF, SQL, LaTeX, ODS, ODT and both Access types; a type not
  // named here gets no separators.
  const bool separators = OneOf(T, {aeXLS, aeWord, aeRTF, aeHTML, aeXML, aePDF, aeTXT, aeCSV, aeDIFF, aeSylk,
                                    aeClipboard, aeXlsx, aeDocx});
  for (const char16_t* name : {u"gbSeparators", u"laDecimalSeparator", u"edDecimalSeparator", u"laThousandSeparator",
                               u"edThousandSeparator", u"laDateSeparator", u"edDateSeparator", u"laTimeSeparator",
                               u"edTimeSeparator"})
    Control<TControl>(name)->SetEnabled(separators);
  UpdateStartButton();
  UpdateCaptionsGrid(T);
}

// The format pages depend on the type alone, while Formats, Fields, Captions and the header and
// footer page are also subject to a flag in the component's common options. DBF, DIFF, Sylk, LaTeX
// and the clipboard have no page of their own.
void TQExport4DialogF::UpdateTabVisibility(TAllowedExport T) {
  const TCommonOptions common = Dialog()->CommonOptions();
  Sheet(u"tshHTML")->SetTabVisible(T == aeHTML);
  Sheet(u"tshXLS")->SetTabVisible(T == aeXLS);
  Sheet(u"tshSQL")->SetTabVisible(T == aeSQL);
  Sheet(u"tshRTF")->SetTabVisible(OneOf(T, {aeWord, aeRTF}));
  Sheet(u"tshXML")->SetTabVisible(T == aeXML);
  Sheet(u"tshODS")->SetTabVisible(T == aeODS);
  Sheet(u"tshODT")->SetTabVisible(T == aeODT);
  Sheet(u"tshXlsx")->SetTabVisible(T == aeXlsx);
  Sheet(u"tshDocx")->SetTabVisible(T == aeDocx);
  Sheet(u"tshASCII")->SetTabVisible(OneOf(T, {aeTXT, aeCSV}));
  Sheet(u"tshPDF")->SetTabVisible(T == aePDF);
  Sheet(u"tshAccess")->SetTabVisible(OneOf(T, {aeAccess, aeAccess2007}));
  Sheet(u"tshFormats")->SetTabVisible(common.Contains(coFormats) && !OneOf(T, {aeDBF, aeSQL, aeAccess, aeAccess2007}));
  Sheet(u"tshFields")->SetTabVisible(common.Contains(coFields));
  Sheet(u"tshCaptions")->SetTabVisible(common.Contains(coCaptions) && !OneOf(T, {aeXML, aeDBF, aeSQL}));
  // coColons is the flag that governs the header and footer page.
  Sheet(u"tshHeaderFooter")
      ->SetTabVisible(common.Contains(coColons) && !OneOf(T, {aeXML, aeDBF, aeAccess, aeAccess2007}));
}

bool TQExport4DialogF::IsActivePageAllowed() const {
  TTabSheet* active = Control<TPageControl>(u"Pages")->ActivePage();
  if (!active) return false;
  if (active == Sheet(u"tshExportType") || active == Sheet(u"tshFields")) return true;
  for (const char16_t* name : AllowedPages(ExportType()))
    if (active == Sheet(name)) return true;
  return false;
}

// Lays the grid out for the type: name and caption in any case, then width for XLS, alignment for
// HTML, or alignment and width for Word, RTF, PDF and TXT. The remaining types keep two columns.
void TQExport4DialogF::UpdateCaptionsGrid(TAllowedExport T) {
  TStringGrid* grid = CaptionsGrid();
  const String caption = LoadLocaleString(34110), width = LoadLocaleString(34111), align = LoadLocaleString(34112);
  std::vector<Integer> widths;
  String tab;
  if (T == aeXLS) {
    widths = {181, 181, 78};
    // The doubled ampersand shows as one; a single one in a caption would mark the next character
    // as a shortcut key.
    tab = caption + u" && " + width;
  } else if (T == aeHTML) {
    widths = {181, 181, 78};
    tab = caption + u" && " + align;
  } else if (OneOf(T, {aeWord, aeRTF, aePDF, aeTXT})) {
    widths = {150, 150, 78, 60};
    tab = caption + u" && " + width + u" && " + align;
  } else {
    widths = {220, 220};
    tab = caption;
  }
  grid->SetColCount(static_cast<Integer>(widths.size()));
  for (Integer c = 0; c < grid->ColCount(); ++c) grid->SetColWidths(c, widths[static_cast<std::size_t>(c)]);
  Sheet(u"tshCaptions")->SetCaption(tab);
  grid->SetCells(0, 0, LoadLocaleString(34109));
  grid->SetCells(1, 0, caption);
  // Column 2 is the width for XLS and the alignment for the other types that have it, where the
  // width moves on to column 3; widthColumn below follows the same rule.
  if (grid->ColCount() > 2) grid->SetCells(2, 0, T == aeXLS ? width : align);
  if (grid->ColCount() > 3) grid->SetCells(3, 0, width);

  const bool aligns = OneOf(T, {aeWord, aeRTF, aeHTML, aePDF, aeTXT});
  const bool widthsShown = OneOf(T, {aeXLS, aeWord, aeRTF, aePDF, aeTXT});
  const Integer widthColumn = T == aeXLS ? 2 : 3;
  TQExportColumns* columns = Dialog()->Columns();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TQExportColumn* column = columns->GetColumn(i);
    // Rows are matched to columns by name, ignoring case, and not by number. Row 0 holds the
    // titles, so the search starts at 1.
    for (Integer r = 1; r < grid->RowCount(); ++r) {
      if (!SameText(grid->Cells(0, r), column->Name())) continue;
      if (aligns) {
        // Indexed by the alignment's value. The ids do not run in that order: value 1 picks 34115
        // for centre and value 2 picks 34114 for right.
        static constexpr Integer kAlignIds[] = {34113, 34115, 34114};  // left, center, right
        grid->SetCells(2, r, LoadLocaleString(kAlignIds[column->ColAlign()]));
      }
      if (widthsShown) grid->SetCells(widthColumn, r, IntToStr(column->Width()));
    }
  }
}

// ---- Start button, title, file extension, Tools ----------------------------------------------------

const TQExport4DialogF::TSettingEdit TQExport4DialogF::kSettingEdits[6] = {
    {u"edDecimalSeparator", u"decimal separator", &TQExport4DialogF::FDecimalSpt, &TQExport4DialogF::SetDecimalSpt},
    {u"edThousandSeparator", u"thousand separator", &TQExport4DialogF::FThousandSpt, &TQExport4DialogF::SetThousandSpt},
    {u"edDateSeparator", u"date separator", &TQExport4DialogF::FDateSpt, &TQExport4DialogF::SetDateSpt},
    {u"edTimeSeparator", u"time separator", &TQExport4DialogF::FTimeSpt, &TQExport4DialogF::SetTimeSpt},
    {u"edCSVComma", u"comma", &TQExport4DialogF::FCSVComma, &TQExport4DialogF::SetCSVComma},
    {u"edCSVQuote", u"quote", &TQExport4DialogF::FCSVQuote, &TQExport4DialogF::SetCSVQuote},
};

// Takes one separator or quote edit into its field. True means that nothing was changed or that a
// valid character was stored; false means the text was refused and the old value put back.
bool TQExport4DialogF::TakeSettingEdit(const TSettingEdit& Setting) {
  TEdit* edit = Edit(Setting.Name);
  const String typed = edit->Text(), held = CharToSettingStr(this->*Setting.Field);
  if (typed == held) return true;
  if (const std::optional<Char> c = SettingStrToChar(typed)) {
    (this->*Setting.Setter)(*c);
    return true;
  }
  // Restored before the message appears: should the edit be taken again, its text equals the held
  // one and no second warning follows. The refused text survives in typed for the message.
  edit->SetText(held);
  MessageBox(Handle(),
             Format(u"The %s \"%s\" is not one character, so it stays \"%s\". %s",
                    {String(Setting.What), typed, held, SettingCharRule()}),
             Caption(), MB_OK | MB_ICONWARNING);
  return false;
}

// Takes the edits of the whole table without waiting for each to be left. It stops at the first
// refusal, so one message shows, the characters taken before it stay, and the later edits are not
// looked at.
bool TQExport4DialogF::TakeSettingEdits() {
  for (const TSettingEdit& setting : kSettingEdits)
    if (!TakeSettingEdit(setting)) return false;
  return true;
}

// Start needs three things: no export running, a destination, and at least one exported field.
// Code that changes one of them has to see that this runs again.
void TQExport4DialogF::UpdateStartButton() {
  const bool destination = !FFileName.empty() || ExportType() == aeClipboard;
  Control<TButton>(u"bStart")->SetEnabled(!FRunning && destination && ExportedList()->Items()->Count() > 0);
}

// The clipboard is no file: the name kept for the other types is not where the export goes.
void TQExport4DialogF::ShowTitle() {
  if (FFileName.empty() || ExportType() == aeClipboard)
    SetCaption(LoadLocaleString(34040));
  else
    SetCaption(Format(LoadLocaleString(34041), {ExtractFileName(FFileName)}));
}

// Fits the file name to the type; given an extension of xlsx, report.txt becomes report.xlsx. An
// empty name is left alone, since it would otherwise turn into a bare extension and count as a
// destination for the Start button.
void TQExport4DialogF::ChangeFileExtension() {
  const TAllowedExport T = ExportType();
  if (!Dialog()->AutoChangeFileExt() || T == aeClipboard || FFileName.empty()) return;
  SetFileName(ChangeFileExt(FFileName, u"." + ExportTypeExtension(T)));
}

void TQExport4DialogF::ShowToolsMenu() {
  auto* tools = Control<TButton>(u"bTools");
  auto* menu = Control<TPopupMenu>(u"pmTools");
  const TPoint corner = tools->ClientToScreen(TPoint(0, 0));
  // Screen coordinates grow downwards, so the menu's full height is taken off the button's top
  // edge: 4 items of 25 put it 100 higher.
  menu->Popup(corner.X, corner.Y - kToolsMenuItemHeight * menu->Items()->Count());
}

void TQExport4DialogF::BindToolsMenu() {
  Control<TMenuItem>(u"miSaveOptions")->OnClick = [this](TObject*) {
    auto* save = Control<TSaveDialog>(u"sdOptions");
    save->SetFileName(FOptionsFileName);
    if (!save->Execute()) return;
    // The name picked here stays as the options file, so the automatic save on close writes to it
    // as well.
    SetOptionsFileName(save->FileName());
    SaveOptions(FOptionsFileName);
  };
  Control<TMenuItem>(u"miLoadOptions")->OnClick = [this](TObject*) {
    auto* open = Control<TOpenDialog>(u"odOptions");
    open->SetFileName(FOptionsFileName);
    if (!open->Execute()) return;
    SetOptionsFileName(open->FileName());
    LoadOptions(FOptionsFileName);
  };
  // Every close saves when the component asks for it, after an export or on Close alike.
  OnClose = [this](TObject*, TCloseAction&) {
    if (Dialog()->AutoSaveOptions() && !FOptionsFileName.empty()) SaveOptions(FOptionsFileName);
  };
}

// ---- Control handlers -------------------------------------------------------------------------------

void TQExport4DialogF::BindControls() {
  Edit(u"edFileName")->OnChange = [this](TObject*) {
    SetFileName(Edit(u"edFileName")->Text());
    UpdateStartButton();
  };
  Control<TButton>(u"bBrowse")->OnClick = [this](TObject*) {
    auto* save = Control<TSaveDialog>(u"sdExportFile");
    save->SetFileName(FFileName);
    if (save->Execute()) SetFileName(save->FileName());
  };
  Control<TButton>(u"bStart")->OnClick = [this](TObject*) { StartExport(); };
  Control<TButton>(u"bTools")->OnClick = [this](TObject*) { ShowToolsMenu(); };
  Control<TRadioGroup>(u"rgExportType")->OnClick = [this](TObject*) { ExportTypeChanged(); };
  BindPDFPage();
  BindRTFPage();
  BindHTMLPage();
  BindFormatsPage();
  BindCaptionsPage();
  BindFieldsDragging();
  BindToolsMenu();
  BindXlsxPage();
  BindDocxPage();
  BindODSPage();
  BindODTPage();
  BindXLSFormatsPage();
  BindXLSStylesPage();
  BindXLSAdvancedPage();
  Check(u"chShowDisplayLabel")->OnClick = [this](TObject*) {
    SetShowDisplayLabel(Check(u"chShowDisplayLabel")->Checked());
    ShowFieldLabels();
  };

  // Check boxes write their property back.
  const std::pair<const char16_t*, void (TQExport4DialogF::*)(bool)> checks[] = {
      {u"chShowFile", &TQExport4DialogF::SetShowFile},
      {u"chPrintFile", &TQExport4DialogF::SetPrintFile},
      {u"chGoToFirstRecord", &TQExport4DialogF::SetGoToFirstRecord},
      {u"chCurrentRecordOnly", &TQExport4DialogF::SetCurrentRecordOnly},
      {u"chExportEmpty", &TQExport4DialogF::SetExportEmpty},
      {u"chXLSAutoCalcColWidth", &TQExport4DialogF::SetXLSAutoCalcColWidth},
      {u"chXLSAutoAddSheet", &TQExport4DialogF::SetXLSAutoAddSheet},
      {u"chXLSAutoTruncateValue", &TQExport4DialogF::SetXLSAutoTruncateValue},
      {u"chXMLStandalone", &TQExport4DialogF::SetXMLStandalone},
      {u"chXMLMSAccessUseSchema", &TQExport4DialogF::SetXMLMSAccessUseSchema},
      {u"chXMLMSAccessConvertImages", &TQExport4DialogF::SetXMLMSAccessConvertImages},
      {u"chSQLCreateTable", &TQExport4DialogF::SetSQLCreateTable},
      {u"chSQLCommitAfterScript", &TQExport4DialogF::SetSQLCommitAfterScript},
      {u"chTXTAutoCalcColWidth", &TQExport4DialogF::SetTXTAutoCalcColWidth},
      {u"chCSVQuoteStrings", &TQExport4DialogF::SetCSVQuoteStrings},
      {u"chAccessCreateTable", &TQExport4DialogF::SetAccessCreateTable},
      {u"chXlsxAutoCalcColWidth", &TQExport4DialogF::SetXlsxAutoCalcColWidth},
      {u"cbODTUseBorder", &TQExport4DialogF::SetODTUseBorder},
  };
  for (const auto& [name, setter] : checks) {
    TCheckBox* box = Check(name);
    // The setter is copied into the handler, because the table it comes from is local and gone
    // when the box is clicked.
    box->OnClick = [this, box, setter = setter](TObject*) { (this->*setter)(box->Checked()); };
  }
  Check(u"chAllowCaptions")->OnClick = [this](TObject*) {
    SetAllowCaptions(Check(u"chAllowCaptions")->Checked());
    CaptionsGrid()->SetEnabled(FAllowCaptions);
  };

  // Text edits write their property on every change.
  const std::pair<const char16_t*, void (TQExport4DialogF::*)(const String&)> texts[] = {
      {u"edIntegerFormat", &TQExport4DialogF::SetIntegerFmt},
      {u"edFloatFormat", &TQExport4DialogF::SetFloatFmt},
      {u"edDateFormat", &TQExport4DialogF::SetDateFmt},
      {u"edTimeFormat", &TQExport4DialogF::SetTimeFmt},
      {u"edDateTimeFormat", &TQExport4DialogF::SetDateTimeFmt},
      {u"edCurrencyFormat", &TQExport4DialogF::SetCurrencyFmt},
      {u"edBooleanTrue", &TQExport4DialogF::SetBooleanTrue},
      {u"edBooleanFalse", &TQExport4DialogF::SetBooleanFalse},
      {u"edNullString", &TQExport4DialogF::SetNullString},
      {u"edSQLNullString", &TQExport4DialogF::SetNullString},
      {u"edXLSPageHeader", &TQExport4DialogF::SetXLSPageHeader},
      {u"edXLSPageFooter", &TQExport4DialogF::SetXLSPageFooter},
      {u"edXLSSheetTitle", &TQExport4DialogF::SetXLSSheetTitle},
      {u"edXLSPageBackground", &TQExport4DialogF::SetXLSPageBackground},
      {u"edXMLEncoding", &TQExport4DialogF::SetXMLEncoding},
      {u"edSQLTableName", &TQExport4DialogF::SetSQLTableName},
      {u"edSQLCommitStatement", &TQExport4DialogF::SetSQLCommitStatement},
      {u"edSQLStatementTerm", &TQExport4DialogF::SetSQLStatementTerm},
      {u"edAccessTableName", &TQExport4DialogF::SetAccessTableName},
      {u"edAccessPassword", &TQExport4DialogF::SetAccessPassword},
      {u"edXlsxSheetName", &TQExport4DialogF::SetXlsxSheetName},
      {u"edODSSheetName", &TQExport4DialogF::SetODSSheetName},
      {u"edODTTableName", &TQExport4DialogF::SetODTTableName},
  };
  for (const auto& [name, setter] : texts) {
    TEdit* edit = Edit(name);
    edit->OnChange = [this, edit, setter = setter](TObject*) { (this->*setter)(edit->Text()); };
  }

  // Number edits take digits and Backspace only; a text that is no integer leaves the value, or
  // for a border width (as on the ODS page) makes it 0.
  const struct {
    const char16_t* Name;
    void (TQExport4DialogF::*Setter)(Integer);
    bool NoNumberIsZero;
  } numbers[] = {
      {u"edSkipRecCount", &TQExport4DialogF::SetSkipRecCount, false},
      {u"edExportRecCount", &TQExport4DialogF::SetExportRecCount, false},
      {u"edSQLCommitRecCount", &TQExport4DialogF::SetSQLCommitRecCount, false},
      {u"edTXTSpacing", &TQExport4DialogF::SetTXTSpacing, false},
      {u"edODTBorderWidth", &TQExport4DialogF::SetODTBorderWidth, true},
  };
  for (const auto& [name, setter, noNumberIsZero] : numbers) {
    TEdit* edit = Edit(name);
    edit->OnChange = [this, edit, setter = setter, noNumberIsZero = noNumberIsZero](TObject*) {
      Integer value = 0;
      // Fails for an empty edit, or for more digits than an Integer holds. Clearing the spacing
      // edit while the value is 4 keeps 4; clearing the border width gives 0.
      if (!TryStrToInt(edit->Text(), value)) {
        if (!noNumberIsZero) return;
        value = 0;
      }
      (this->*setter)(value);
    };
    edit->OnKeyPress = [](TObject*, Char& Key) {
      // Setting Key to 0 swallows the key. This filters typing alone, so the handler above still
      // has to check the text.
      if (!(Key >= u'0' && Key <= u'9') && Key != u'\b') Key = 0;
    };
  }

  // Separator edits take effect when left.
  for (const TSettingEdit& setting : kSettingEdits)
    Edit(setting.Name)->OnExit = [this, &setting](TObject*) { TakeSettingEdit(setting); };

  Control<TRadioButton>(u"rbExportAllRecords")->OnClick = [this](TObject*) {
    Edit(u"edExportRecCount")->SetEnabled(false);
    Control<TLabel>(u"laExportRecCount_02")->SetEnabled(false);
    // Exporting all records is stored as a count of 0, so a number typed earlier is dropped from
    // the property.
    SetExportRecCount(0);
  };
  // Does not touch the count, so ticking this button from InitForm keeps the component's number.
  Control<TRadioButton>(u"rbExportOnly")->OnClick = [this](TObject*) {
    Edit(u"edExportRecCount")->SetEnabled(true);
    Control<TLabel>(u"laExportRecCount_02")->SetEnabled(true);
  };
  // Item indexes are cast to the enum here and in the groups and lists below, so the entries in
  // the form must follow the enum's order from 0 on.
  Control<TRadioGroup>(u"rgRTFPageOrientation")->OnClick = [this](TObject*) {
    SetRTFPageOrientation(static_cast<TQExportPageOrientation>(Control<TRadioGroup>(u"rgRTFPageOrientation")->ItemIndex()));
  };
  Control<TRadioGroup>(u"rgRTFStripType")->OnClick = [this](TObject*) {
    SetRTFStripType(static_cast<TrtfStripType>(Control<TRadioGroup>(u"rgRTFStripType")->ItemIndex()));
  };
  Control<TRadioGroup>(u"rgXLSStripType")->OnClick = [this](TObject*) {
    SetXLSStripType(static_cast<TxlsStripType>(Control<TRadioGroup>(u"rgXLSStripType")->ItemIndex()));
  };
  // On leaving, the edit shows the number held: an empty edit, which counts as 0, gets its digit
  // back, and leading zeros go.
  Edit(u"edODTBorderWidth")->OnExit = [this](TObject*) { Edit(u"edODTBorderWidth")->SetText(IntToStr(FODTBorderWidth)); };
  // The strip type groups of the ODS, ODT, Xlsx and Docx pages write nothing back: the run reads them.
  // The table border belongs to the form's Docx exporter: these controls write straight into it.
  Control<TComboBox>(u"cbDocxBorderStyle")->OnChange = [this](TObject*) {
    Control<TQExport4Docx>(u"DocxExp")->DocxOptions()->Border.Style =
        static_cast<TDocxBorderStyle>(Control<TComboBox>(u"cbDocxBorderStyle")->ItemIndex());
  };
  Control<TComboBox>(u"cbXMLDocumentType")->OnChange = [this](TObject*) {
    SetXMLDocumentType(static_cast<TQExportXMLType>(Control<TComboBox>(u"cbXMLDocumentType")->ItemIndex()));
  };
  Control<TComboBox>(u"cbTXTEncoding")->OnChange = [this](TObject*) {
    SetTXTEncoding(static_cast<TQExportCharsetType>(Control<TComboBox>(u"cbTXTEncoding")->ItemIndex()));
  };

  // The field buttons and double clicks move items between the two lists.
  Control<TButton>(u"bAddOneExportedField")->OnClick = [this](TObject*) {
    if (TListItem* item = AvailableList()->Selected()) MoveFieldItem(item, ExportedList(), -1);
  };
  // Copies the button's handler, so it must come after that handler is set.
  AvailableList()->OnDblClick = Control<TButton>(u"bAddOneExportedField")->OnClick;
  Control<TButton>(u"bAddAllExportedField")->OnClick = [this](TObject*) {
    TListItems* items = AvailableList()->Items();
    // Walking backwards keeps the remaining indexes valid while items are deleted, and inserting
    // at 0 keeps their order. With A and B available and X exported, B goes in first, then A,
    // giving A, B, X. Blobs, which FillLists left out, come along too.
    for (Integer i = items->Count() - 1; i >= 0; --i) MoveFieldItem(items->Item(i), ExportedList(), 0);
  };
  Control<TButton>(u"bDelOneExportedField")->OnClick = [this](TObject*) {
    if (TListItem* item = ExportedList()->Selected()) MoveFieldItem(item, AvailableList(), AvailableInsertIndex(item));
  };
  ExportedList()->OnDblClick = Control<TButton>(u"bDelOneExportedField")->OnClick;
  Control<TButton>(u"bDelAllExportedField")->OnClick = [this](TObject*) {
    TListItems* items = ExportedList()->Items();
    for (Integer i = items->Count() - 1; i >= 0; --i) {
      TListItem* item = items->Item(i);
      // The place is worked out anew for each item because the available list grows with every
      // move; the fields end up in column order however the exported list was sorted, unless
      // dragging has reordered the available list.
      MoveFieldItem(item, AvailableList(), AvailableInsertIndex(item));
    }
  };
}

}  // namespace QExport4
