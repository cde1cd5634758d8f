// The Excel sections of the export options file: section XLS with the page's settings, and one
// section per cell format of the fields, options and strip-style lists.

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/ListView.h"
#include "platform/system/FloatText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

const String kXLS = u"XLS";
// Each prefix is followed by the caption of a list item in upper case, so a field captioned Price
// is kept in XLS_FIELD_PRICE. None of the three prefixes begins another, so the order in which
// they are tested makes no difference.
const String kFieldSection = u"XLS_FIELD_";
const String kOptionSection = u"XLS_OPTION_";
const String kStyleSection = u"XLS_STYLE_";

// Ignores case. The length test turns away names shorter than the prefix, and a name equal to the
// prefix matches with nothing after it.
bool StartsWith(const String& Name, const String& Prefix) {
  return Name.size() >= Prefix.size() && SameText(Name.substr(0, Prefix.size()), Prefix);
}

// The data of every item in List must be a TxlsFormat pointer, as the cast checks nothing. Upper
// case in the section name does no harm on reading, where captions are compared without regard to
// case.
void WriteFormats(TQIniFile& Ini, TListView* List, const String& Prefix) {
  TListItems* items = List->Items();
  for (Integer i = 0; i < items->Count(); ++i)
    static_cast<TxlsFormat*>(items->Item(i)->Data())
        ->SaveToIniFile(&Ini, Prefix + UpperCase(items->Item(i)->Caption()));
}

// Gives the first item whose caption matches, ignoring case, or null if there is none. The format
// still belongs to the list.
TxlsFormat* FormatCaptioned(TListView* List, const String& Caption) {
  TListItems* items = List->Items();
  for (Integer i = 0; i < items->Count(); ++i)
    if (SameText(items->Item(i)->Caption(), Caption)) return static_cast<TxlsFormat*>(items->Item(i)->Data());
  return nullptr;
}

}  // namespace

// Saves the form's own working values and list items, not the options object of Dialog(), so edits
// not yet copied there are in the file too.
void TQExport4DialogF::WriteXLSOptions(TQIniFile& Ini) {
  Ini.WriteString(kXLS, u"PageHeader", FXLSPageHeader);
  Ini.WriteString(kXLS, u"PageFooter", FXLSPageFooter);
  Ini.WriteString(kXLS, u"SheetTitle", FXLSSheetTitle);
  // Saved as the number of the enumeration member, so reordering TxlsStripType would change the
  // meaning of existing files.
  Ini.WriteInteger(kXLS, u"StripType", FXLSStripType);
  Ini.WriteBool(kXLS, u"AutoCalcColWidth", FXLSAutoCalcColWidth);
  Ini.WriteBool(kXLS, u"AutoAddSheet", FXLSAutoAddSheet);
  Ini.WriteBool(kXLS, u"AutoTruncateValue", FXLSAutoTruncateValue);
  Ini.WriteString(kXLS, u"PageBackground", FXLSPageBackground);
  Ini.WriteString(kXLS, u"DefRowHeight", FloatToStr(FXLSDefRowHeight));
  WriteFormats(Ini, XLSFieldsList(), kFieldSection);
  WriteFormats(Ini, XLSOptionsList(), kOptionSection);
  WriteFormats(Ini, XLSStylesList(), kStyleSection);
}

// A key missing from the file takes its value from the options object, not from what the page
// shows at the moment. The formats are reset before the sections are loaded, since a later reset
// would undo the loading.
void TQExport4DialogF::ReadXLSOptions(TQIniFile& Ini) {
  TQExportXLSOptions* xls = Dialog()->XLSOptions();
  SetXLSPageHeader(Ini.ReadString(kXLS, u"PageHeader", xls->PageHeader()));
  SetXLSPageFooter(Ini.ReadString(kXLS, u"PageFooter", xls->PageFooter()));
  SetXLSSheetTitle(Ini.ReadString(kXLS, u"SheetTitle", xls->SheetTitle()));
  SetXLSStripType(ReadEnumeration<TxlsStripType>(&Ini, kXLS, u"StripType", xls->StripType(), ssRow));
  SetXLSAutoCalcColWidth(Ini.ReadBool(kXLS, u"AutoCalcColWidth", xls->AutoCalcColWidth()));
  SetXLSAutoAddSheet(Ini.ReadBool(kXLS, u"AutoAddSheet", xls->AutoAddSheet()));
  SetXLSAutoTruncateValue(Ini.ReadBool(kXLS, u"AutoTruncateValue", xls->AutoTruncateValue()));
  SetXLSPageBackground(Ini.ReadString(kXLS, u"PageBackground", xls->PageBackground()));
  double height = xls->DefRowHeight();
  // A missing key reads as an empty text, which is no number. The height is set again after a
  // failed conversion, so the result doesn't depend on what the attempt left in the variable.
  if (!TryStrToFloat(Ini.ReadString(kXLS, u"DefRowHeight", String()), height)) height = xls->DefRowHeight();
  SetXLSDefRowHeight(height);

  // The file's strip styles take the place of the list's, as a style file's do.
  ResetAllXLSFormats();
  TListView* styles = XLSStylesList();
  // Clearing the list destroys its items, so a current item that belongs to it has to be forgotten
  // first. One from another list stays valid and is kept.
  if (FXLSListItem && FXLSListItem->ListView() == styles) FXLSListItem = nullptr;
  styles->Items()->Clear();
  TStringList sections;
  Ini.ReadSections(&sections);
  // Styles are appended in the order in which ReadSections lists them.
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String section = sections.Strings(i);
    TxlsFormat* format = nullptr;
    String rest;
    // For XLS_FIELD_PRICE the ten characters of the prefix are cut off and the item captioned
    // Price is found by "PRICE".
    if (StartsWith(section, kFieldSection)) {
      rest = section.substr(kFieldSection.size());
      format = FormatCaptioned(XLSFieldsList(), rest);
    } else if (StartsWith(section, kOptionSection)) {
      rest = section.substr(kOptionSection.size());
      format = FormatCaptioned(XLSOptionsList(), rest);
    } else if (StartsWith(section, kStyleSection)) {
      rest = section.substr(kStyleSection.size());
      // A style saved as a field format (one made with Add) comes back as one.
      format = Ini.ValueExists(section, u"Aggregate") ? new TxlsFieldFormat() : new TxlsFormat();
      // The list item receives the format while it is still unread; the load below fills the same
      // object through the pointer.
      AppendXLSStyle(rest, format);
    }
    // Passes over section XLS itself, the sections of other export formats, and fields or options
    // that the lists don't have.
    if (!format) continue;
    format->SetFieldName(rest);
    format->LoadFromIniFile(&Ini, section);
  }
  // An empty list has no first item to select. The buttons are updated last because their state
  // depends on the focus, the selection and the count set here.
  if (styles->Items()->Count() > 0) {
    styles->Items()->Item(0)->SetFocused(true);
    styles->Items()->Item(0)->SetSelected(true);
  }
  UpdateXLSStyleButtons();
}

}  // namespace QExport4
