/*
 * Holds the hyperlinks of a sheet and turns each into the bytes of its HLINK record and, for a
 * screen tip, of its HLINKTOOLTIP record. A link starts from its holder's link format and is then
 * filled through its fields, Assign or an ini section. IsValid has to hold before a body is built,
 * because the builders subtract one from Row and Col unchecked. Size adds up the layout HLinkBody
 * writes, so a change to one needs the same change in the other.
 */
#include "export/biff/XLSHyperlinks.h"

#include <algorithm>

#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/CodePages.h"
#include "platform/system/FileUtils.h"

namespace QExport4 {

namespace {

// The standard link, URL moniker and file moniker class identifiers as stored.
const Byte kStdLink[16] = {0xD0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
const Byte kUrlMoniker[16] = {0xE0, 0xC9, 0xEA, 0x79, 0xF9, 0xBA, 0xCE, 0x11, 0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B};
const Byte kFileMoniker[16] = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

// The lambda runs while static objects are initialised; the names stand in the order of the enum's
// values.
const bool kEnumNames = [] {
  RegisterEnum<TxlsHyperlinkStyle>({u"hlsURL", u"hlsLocalFile"});
  return true;
}();

}  // namespace

const TClassInfo& TxlsHyperlink::StaticClassInfo() {
  using C = TxlsHyperlink;
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsHyperlink")
      .Property(u"Col", &C::Col).Default(0)
      .Property(u"Format", &C::FFormat)
      .Property(u"Row", &C::Row).Default(0)
      .Property(u"Style", &C::Style).Default(hlsURL)
      .Property(u"Target", &C::Target)
      .Property(u"Title", &C::Title)
      .Property(u"ScreenTip", &C::ScreenTip)
      .Build();
  return info;
}

// Options is looked for first, and HyperlinkFormat only when the holder has no class property of
// that name. An Options that is not a TXLSOptions ends the search, and the link keeps its format
// as built, as it does without a collection or holder.
TxlsHyperlink::TxlsHyperlink(TCollection* Collection) : TxlsCustomItem(Collection) {
  auto* links = dynamic_cast<TxlsHyperlinks*>(Collection);
  TObject* holder = links ? links->Owner() : nullptr;
  if (!holder) return;
  const TxlsFormat* format = nullptr;
  if (const TPropInfo* p = GetPropInfo(holder, u"Options"); p && p->Kind() == tkClass) {
    if (auto* options = dynamic_cast<TXLSOptions*>(GetObjectProp(holder, p))) format = options->HyperlinkFormat();
  } else if (const TPropInfo* f = GetPropInfo(holder, u"HyperlinkFormat"); f && f->Kind() == tkClass) {
    format = dynamic_cast<TxlsFormat*>(GetObjectProp(holder, f));
  }
  // A form file keeps what differs from the holder's link format: read back, the link starts
  // from that format again. The holder's format outlives the holder's collections.
  if (format) StartFormatAs(FFormat, *format);
}

void TxlsHyperlink::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsHyperlink*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  Row = s->Row, Col = s->Col, Style = s->Style, Title = s->Title, Target = s->Target, ScreenTip = s->ScreenTip;
  FFormat.Assign(&s->FFormat);
}

String TxlsHyperlink::ShortTarget() const { return FileExists(Target) ? GetShortPathName(Target) : String(); }

// A URL link with a title of 4 characters and a target of 20 takes 60 + 8 + 40 = 108 bytes. The
// fixed 60 and 95 cover the cells, identifiers, counts and nulls; the short path counts one byte a
// character, the other texts two.
Integer TxlsHyperlink::Size() const {
  const Integer title = static_cast<Integer>(Title.size()), target = static_cast<Integer>(Target.size());
  if (Style == hlsURL) return 60 + 2 * title + 2 * target;
  return 95 + 2 * title + static_cast<Integer>(ShortTarget().size()) + 2 * target;
}

bool TxlsHyperlink::IsValid() const {
  // Size stands last because for a local file it goes to the file system, which an incomplete link
  // is spared.
  return Col >= 1 && Col <= 256 && Row >= 1 && !Title.empty() && !Target.empty() && Size() <= biff::MaxRecordBody;
}

TBiffBody TxlsHyperlink::HLinkBody() const {
  TBiffBody body;
  // First and last row, then first and last column, stored from zero. A Row of 0 would wrap to
  // 65535 here.
  body.U16(Word(Row - 1)).U16(Word(Row - 1)).U16(Word(Col - 1)).U16(Word(Col - 1));
  body.Bytes(kStdLink, 16).U32(2).U32(0x17);
  // This count is in characters with the null, the URL's below in bytes with the null: a text of 5
  // characters gives 6 here and 12 there.
  body.U32(Cardinal(Title.size() + 1)).Chars(Title).U16(0);
  if (Style == hlsURL) {
    body.Bytes(kUrlMoniker, 16).U32(Cardinal(2 * Target.size() + 2)).Chars(Target).U16(0);
    return body;
  }
  const AnsiString shortPath = StringToAnsi(ShortTarget());
  body.Bytes(kFileMoniker, 16).U16(0).U32(Cardinal(shortPath.size() + 1)).Bytes(shortPath.data(), shortPath.size()).U8(0);
  body.U16(0xFFFF).U16(0xDEAD).Zeros(20);
  // The outer size is 6 more than the path's bytes, for the inner size (4) and the word after it
  // (2). This path has no closing null.
  body.U32(Cardinal(2 * Target.size() + 6)).U32(Cardinal(2 * Target.size())).U16(3).Chars(Target);
  return body;
}

TBiffBody TxlsHyperlink::TipBody() const {
  TBiffBody tip;
  tip.U16(biff::HLINKTOOLTIP).U16(Word(Row - 1)).U16(Word(Row - 1)).U16(Word(Col - 1)).U16(Word(Col - 1));
  // After the ten bytes of its cells and before the closing null, two bytes a unit.
  std::size_t units = std::min<std::size_t>(ScreenTip.size(), (biff::MaxRecordBody - 12) / 2);
  // A cut between the halves of a surrogate pair would leave half a character, so the first half
  // goes too.
  if (units < ScreenTip.size() && units > 0 && IsHighSurrogate(ScreenTip[units - 1])) --units;
  tip.Chars(ScreenTip.substr(0, units)).U16(0);
  return tip;
}

void TxlsHyperlink::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  IniFile->WriteInteger(Section, u"Col", Col);
  IniFile->WriteInteger(Section, u"Row", Row);
  IniFile->WriteInteger(Section, u"Style", Style);
  IniFile->WriteStringW(Section, u"Title", Title);
  IniFile->WriteStringW(Section, u"Target", Target);
  IniFile->WriteStringW(Section, u"ScreenTip", ScreenTip);
  FFormat.SaveToIniFile(IniFile, Section);
}

// Missing keys do not keep the current values: without Col, Row, Title or Target the link ends up
// with 0 or an empty text there, which IsValid rejects.
void TxlsHyperlink::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  Col = Word(IniFile->ReadInteger(Section, u"Col", 0));
  Row = Word(IniFile->ReadInteger(Section, u"Row", 0));
  Style = ReadEnumeration(IniFile, Section, u"Style", hlsURL, hlsLocalFile);
  Title = IniFile->ReadStringW(Section, u"Title", u"");
  Target = IniFile->ReadStringW(Section, u"Target", u"");
  ScreenTip = IniFile->ReadStringW(Section, u"ScreenTip", u"");
  FFormat.LoadFromIniFile(IniFile, Section);
}

const TClassInfo& TxlsHyperlinks::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsHyperlinks, TOwnedCollection>(u"TxlsHyperlinks").Build();
  return info;
}

}  // namespace QExport4
