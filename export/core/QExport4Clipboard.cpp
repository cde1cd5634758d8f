/*
 * Runs an export into memory and hands the finished UTF-16 text to the clipboard. Execute drives
 * it: ExportToStream fills a local stream, and the bytes found there become one zero-terminated
 * Unicode block. The derived exporter shapes that text in two steps. Cell pads or terminates each
 * caption and value, and JoinRow then trims the finished row. Both steps depend on the export
 * type, so they have to agree on whether a cell ends in a separator.
 */
#include "export/core/QExport4Clipboard.h"

#include <algorithm>

#include "export/core/QExport4Common.h"
#include "platform/controls/Clipbrd.h"
#include "platform/system/MemoryStream.h"

namespace QExport4 {

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TQClipboardExportType>({u"etSeparated", u"etFixed"});
  return true;
}();
}  // namespace

// ---- TQExport4Memory ---------------------------------------------------------------------------------

const TClassInfo& TQExport4Memory::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TQExport4Memory, TQExport4>(u"TQExport4Memory").Build();
  return info;
}

// The clipboard is emptied before the export starts, so an export that writes nothing leaves it
// empty instead of holding the earlier content.
void TQExport4Memory::Execute() {
  Clipboard()->Clear();
  TMemoryStream stream;
  ExportToStream(&stream);
  if (stream.Size() == 0) return;
  // The text with its terminating zero character.
  String text(static_cast<const Char*>(stream.Memory()), static_cast<std::size_t>(stream.Size() / 2));
  // The size is in bytes: "abc" gives 2 * 3 + 2 = 8, the last two being the zero that c_str
  // guarantees.
  Clipboard()->SetBuffer(CF_UNICODETEXT, text.c_str(), static_cast<Integer>(2 * text.size() + 2));
}

String TQExport4Memory::GetColData(const String& Value, TQExportColumn* Column) {
  String text = TQExport4::GetColData(Value, Column);
  if (FReplaceZeroChars) std::replace(text.begin(), text.end(), u'\0', u' ');
  return text;
}

// ---- TQExport4Clipboard ---------------------------------------------------------------------------

const TClassInfo& TQExport4Clipboard::StaticClassInfo() {
  using C = TQExport4Clipboard;
  // Default values repeat what a new object holds, since streaming omits a property that equals
  // its default. AutoCalcColWidth is not stored because the export type determines it.
  static const TClassInfo info = TClassBuilder<C, TQExport4Memory>(u"TQExport4Clipboard")
      .Property(u"ExportType", &C::ExportType, &C::SetExportType).Default(etSeparated)
      .Property(u"Separator", &C::Separator, &C::SetSeparator)
      .Property(u"Spacing", &C::Spacing, &C::SetSpacing).Default(2)
      .Property(u"ClipboardViewer", &C::ClipboardViewer, &C::SetClipboardViewer)
      .Property(u"Header", &C::Header, &C::SetHeader)
      .Property(u"Footer", &C::Footer, &C::SetFooter)
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Stored(false)
      .Property(u"OnFetchedRecord", &C::OnFetchedRecord)
      .Build();
  return info;
}

TQExport4Clipboard::TQExport4Clipboard(TComponent* AOwner)
    : TQExport4Memory(AOwner), FSeparator(GetLocaleListSeparator()) {
  SetCharsetType(ectUTF16);
}

void TQExport4Clipboard::SetExportType(TQClipboardExportType Value) {
  FExportType = Value;
  SetAutoCalcColWidth(Value == etFixed);
}

void TQExport4Clipboard::BeginExport() {
  TQExport4Memory::BeginExport();
  // Derived again here because AutoCalcColWidth has a setter of its own and may have changed since
  // the export type was set.
  SetAutoCalcColWidth(FExportType == etFixed);
  if (!Title().empty()) GetWriter()->WriteLn(Title());
  if (!Header()->Text().empty()) GetWriter()->WriteLn(Header()->Text());
}

void TQExport4Clipboard::EndExport() {
  if (!Footer()->Text().empty()) GetWriter()->WriteLn(Footer()->Text());
  TQExport4Memory::EndExport();
}

String TQExport4Clipboard::Cell(const String& Text, const TQExportColumn* Column) const {
  if (FExportType == etFixed) return TQExportWriter::PadL(Text, u' ', Column->Width());
  // Quoted as the CSV export quotes a cell that holds the separator, a quote or a line break,
  // or a paste would split it.
  String cell;
  // With ';' as separator, a;b goes out as "a;b" in quotes, while plain ab stays bare.
  if (Text.find_first_of(String{FSeparator, u'"', u'\r', u'\n'}) != String::npos) AppendQuotedText(cell, Text, u'"');
  else cell = Text;
  return cell + FSeparator;
}

String TQExport4Clipboard::JoinRow(String Row) const {
  // Each separated cell brings its own separator, so "a;b;" becomes "a;b". Fixed cells have none
  // to remove, and pop_back must not run on an empty row.
  if (FExportType == etSeparated && !Row.empty()) Row.pop_back();
  return Row;
}

String TQExport4Clipboard::GetCaptionRow() { return JoinRow(TQExport4Memory::GetCaptionRow()); }
String TQExport4Clipboard::GetDataRow() { return JoinRow(TQExport4Memory::GetDataRow()); }

String TQExport4Clipboard::GetColCaption(Integer Index) {
  return Cell(TQExport4Memory::GetColCaption(Index), Columns()->GetColumn(Index));
}

String TQExport4Clipboard::GetColData(const String& Value, TQExportColumn* Column) {
  return Cell(TQExport4Memory::GetColData(Value, Column), Column);
}

}  // namespace QExport4
