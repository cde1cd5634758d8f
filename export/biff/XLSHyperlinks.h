#pragma once
// Hyperlinks of a sheet: a cell at 1-based (Col, Row) showing Title and linking to a URL or a
// local file, with an optional screen tip.

#include "export/biff/BIFFRecords.h"
#include "export/biff/XLSFormats.h"

namespace QExport4 {

enum TxlsHyperlinkStyle { hlsURL, hlsLocalFile };

class TxlsHyperlink : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsHyperlink)
  // Takes the holder's Options.HyperlinkFormat as its format when the holder publishes Options.
  explicit TxlsHyperlink(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itHyperlink; }
  void Assign(TPersistent* Source) override;
  String GetDisplayName() override { return Title.empty() ? TCollectionItem::GetDisplayName() : Title; }

  // In the sheet, titled and targeted, and short enough for one HLINK record. (A tip longer
  // than one HLINKTOOLTIP record holds is cut to what it holds.)
  bool IsValid() const;
  // The 8.3 form of Target's path; empty when the file does not exist.
  String ShortTarget() const;
  // The length of the HLINK body.
  Integer Size() const;
  // The HLINK body.
  TBiffBody HLinkBody() const;
  // The HLINKTOOLTIP body, for a ScreenTip that is not empty: the tip cut, on a whole character,
  // to what the record holds.
  TBiffBody TipBody() const;
  // Col, Row, Style, the texts and then the format's keys, all in the section.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
  TxlsFormat* Format() { return &FFormat; }

  Word Col = 0;
  Word Row = 0;
  TxlsHyperlinkStyle Style = hlsURL;
  String Target;
  String Title;
  String ScreenTip;

private:
  TxlsFormat FFormat;
};

class TxlsHyperlinks : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsHyperlinks)
  explicit TxlsHyperlinks(TPersistent* Holder) : TOwnedCollection(Holder, TxlsHyperlink::StaticClassInfo()) {}
  TxlsHyperlink* Add() { return static_cast<TxlsHyperlink*>(TCollection::Add()); }
  TxlsHyperlink* Items(Integer Index) const { return static_cast<TxlsHyperlink*>(TCollection::Items(Index)); }
};

}  // namespace QExport4
