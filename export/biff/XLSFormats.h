#pragma once
// The user-facing cell format (font, borders, fill, alignment), its collections (strip styles,
// field formats) and the exporter's options: page texts, sheet title and the standard formats.

#include "export/biff/XLSNotes.h"
#include "export/biff/XLSStyles.h"
#include "export/biff/XLSCustomItem.h"
#include "platform/classes/Collection.h"

namespace QExport4 {

enum TxlsAggregate { aggNone, aggSum, aggAvg, aggMin, aggMax, aggCount };

class TQIniFile;

class TxlsFormat : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsFormat)
  explicit TxlsFormat(TCollection* Collection = nullptr) : TxlsCustomItem(Collection) {}
  TxlsItemType ItemType() const override { return itFormat; }
  void Assign(TPersistent* Source) override;
  // "StripStyle_<index>" in an exporter's strip styles.
  String GetDisplayName() override;
  // Font, borders, fill and alignment to their defaults, Wrap off, Indent 0.
  virtual void SetDefault();
  bool IsEqual(const TxlsFormat* Other) const;
  // Needs no XF of its own: arial 10 black, no borders, white on white, general alignment.
  bool IsDefault() const;
  // Takes over what an XF source holds (its font only when it has one).
  void AssignXFormat(const TxlsXFormat& XF);
  // Font, alignment, borders (not the diagonals) and fill as keys of the section; wrap,
  // rotation, indent, script and charset are not kept.
  virtual void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  virtual void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

  TxlsFont& Font() { return FFont; }
  const TxlsFont& Font() const { return FFont; }
  TxlsBorders& Borders() { return FBorders; }
  const TxlsBorders& Borders() const { return FBorders; }
  TxlsFill& Fill() { return FFill; }
  const TxlsFill& Fill() const { return FFill; }
  TxlsAlignment& Alignment() { return FAlignment; }
  const TxlsAlignment& Alignment() const { return FAlignment; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  Byte Rotation() const { return FRotation; }
  void SetRotation(Byte Value) { FRotation = Value; }
  Byte Indent() const { return FIndent; }
  void SetIndent(Byte Value) { FIndent = Value; }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value) { FFieldName = Value; }
  // Start's font, borders, fill and alignment become what a form file keeps differences from.
  // Start outlives this format (a constant, or the holder's format of an item's collection).
  void SetStartValues(const TxlsFormat& Start);

private:
  TxlsFont FFont;
  TxlsBorders FBorders;
  TxlsFill FFill;
  TxlsAlignment FAlignment;
  bool FWrap = false;
  Byte FRotation = 0;
  Byte FIndent = 0;
  String FFieldName;
};

class TxlsFieldFormat : public TxlsFormat {
  PUBLISHED_CLASS(TxlsFieldFormat)
  explicit TxlsFieldFormat(TCollection* Collection = nullptr) : TxlsFormat(Collection) {}
  TxlsItemType ItemType() const override { return itFieldFormat; }
  void Assign(TPersistent* Source) override;
  // The field's name, when it has one.
  String GetDisplayName() override;
  void SetDefault() override;
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) override;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section) override;
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  TxlsAggregate Aggregate() const { return FAggregate; }
  void SetAggregate(TxlsAggregate Value) { FAggregate = Value; }

private:
  Integer FWidth = 0;
  TxlsAggregate FAggregate = aggNone;
};

// What the captions format starts as (bold) and the hyperlink format (blue, single underline).
const TxlsFormat& XlsCaptionsFormatStart();
const TxlsFormat& XlsHyperlinkFormatStart();
// Format takes Start's values, and keeps in form files what differs from them.
void StartFormatAs(TxlsFormat& Format, const TxlsFormat& Start);

class TxlsFormats : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsFormats)
  explicit TxlsFormats(TPersistent* Holder) : TOwnedCollection(Holder, TxlsFormat::StaticClassInfo()) {}
  TxlsFormat* Add() { return static_cast<TxlsFormat*>(TCollection::Add()); }
  TxlsFormat* Items(Integer Index) const { return static_cast<TxlsFormat*>(TCollection::Items(Index)); }
  // As many formats, equal in pairs by TxlsFormat.IsEqual.
  bool IsEqual(const TxlsFormats* Other) const;
  // Item i in the section Prefix + i.
  void SaveToIniFile(TQIniFile* IniFile, const String& Prefix);
  // One item per section whose name starts with Prefix (case ignored), in file order.
  void LoadFromIniFile(TQIniFile* IniFile, const String& Prefix);
};

class TxlsFieldFormats : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsFieldFormats)
  explicit TxlsFieldFormats(TPersistent* Holder) : TOwnedCollection(Holder, TxlsFieldFormat::StaticClassInfo()) {}
  TxlsFieldFormat* Add() { return static_cast<TxlsFieldFormat*>(TCollection::Add()); }
  TxlsFieldFormat* Items(Integer Index) const { return static_cast<TxlsFieldFormat*>(TCollection::Items(Index)); }
  // Without regard to case; -1 when none.
  Integer IndexByName(const String& Name) const;
  // From a string list: one default format per name, in order, replacing the items.
  void Assign(TPersistent* Source) override;
};

class TXLSOptions : public TPersistent {
  PUBLISHED_CLASS(TXLSOptions)
  TXLSOptions();
  void Assign(TPersistent* Source) override;

  const String& PageHeader() const { return FPageHeader; }
  void SetPageHeader(const String& Value) { FPageHeader = Value; }
  const String& PageFooter() const { return FPageFooter; }
  void SetPageFooter(const String& Value) { FPageFooter = Value; }
  const String& SheetTitle() const { return FSheetTitle; }
  // An empty title becomes "Sheet1".
  void SetSheetTitle(const String& Value) { FSheetTitle = Value.empty() ? String(u"Sheet1") : Value; }
  TxlsFormat* HeaderFormat() { return &FHeaderFormat; }
  TxlsFormat* CaptionsFormat() { return &FCaptionsFormat; }
  TxlsFormat* DataFormat() { return &FDataFormat; }
  TxlsFormat* AggregateFormat() { return &FAggregateFormat; }
  TxlsFormat* FooterFormat() { return &FFooterFormat; }
  TxlsFormat* HyperlinkFormat() { return &FHyperlinkFormat; }
  TxlsNoteFormat* NoteFormat() { return &FNoteFormat; }

private:
  String FPageHeader;
  String FPageFooter = u"Page &P of &N";
  String FSheetTitle = u"Sheet 1";
  TxlsFormat FHeaderFormat, FCaptionsFormat, FDataFormat, FAggregateFormat, FFooterFormat, FHyperlinkFormat;
  TxlsNoteFormat FNoteFormat;
};

}  // namespace QExport4
