#pragma once
// Cell notes (comments): the look of a note's text box and the notes of a sheet at 1-based
// (Col, Row).

#include "export/biff/OfficeArt.h"
#include "export/biff/XLSStyles.h"
#include "export/biff/XLSCustomItem.h"
#include "platform/classes/Collection.h"
#include "platform/system/StringList.h"

namespace QExport4 {

enum TxlsNoteFillType { nftSolid, nftGradient };
enum TxlsOrientation { xrtNoRotation, xlrTopToBottom, xlrCounterClockWise, xlrClockWise };
enum TxlsNoteGradient { ngrHorizontal, ngrVertical, ngrDiagonalUp, ngrDiagonalDown, ngrFromCorner, ngrFromCenter };

// A pale yellow box with bold Tahoma 8, left and top aligned.
class TxlsNoteFormat : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsNoteFormat)
  explicit TxlsNoteFormat(TCollection* Collection = nullptr);
  // Copies take the look only, never a collection.
  TxlsNoteFormat(const TxlsNoteFormat& Source) : TxlsNoteFormat() { *this = Source; }
  TxlsNoteFormat& operator=(const TxlsNoteFormat& Source);
  TxlsItemType ItemType() const override { return itNoteFormat; }
  void Assign(TPersistent* Source) override;

  TxlsAlignment Alignment{halLeft, valTop};
  TColor BackgroundColor = 14811135;
  TColor ForegroundColor = 14811135;
  TxlsNoteFillType FillType = nftSolid;
  TxlsFont Font;
  TxlsPercent Transparency = 0;
  TxlsOrientation Orientation = xrtNoRotation;
  TxlsNoteGradient Gradient = ngrHorizontal;

  // The fill properties of the note's shape.
  void AddFillProperties(TmsoOPT& Table) const;
  // The font and alignment keys of a cell format, then the box's colours (as integers) and
  // fill; missing keys load the box's defaults.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section) const;
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);

private:
  Integer GetTransparency() const { return Transparency; }
  void SetTransparency(Integer Value) { Transparency = Value; }
};

class TxlsNote : public TxlsCustomItem {
  PUBLISHED_CLASS(TxlsNote)
  // Takes the holder's Options.NoteFormat when the holder publishes Options.
  explicit TxlsNote(TCollection* Collection = nullptr);
  TxlsItemType ItemType() const override { return itNote; }
  void Assign(TPersistent* Source) override;

  // In columns 1 to 255 from row 1 on, with some text.
  bool IsValid() const { return Col >= 1 && Col <= 255 && Row >= 1 && !Text().empty(); }
  // The lines as one text, trimmed, line feeds between lines, no carriage returns.
  String Text() const;
  // The box: one column right of the cell, from one row above it (row 3 on), 2 x 5 cells.
  TMSO_Anchor GetAnchor() const;
  // Col, Row and the box's format in the section, the lines as line0, line1, ... in the section
  // Section + "_LINES". Loading takes the lines in the order of their keys in the file.
  void SaveToIniFile(TQIniFile* IniFile, const String& Section);
  void LoadFromIniFile(TQIniFile* IniFile, const String& Section);
  TStringList* Lines() { return &FLines; }
  void SetLines(TStrings* Value) { FLines.Assign(Value); }
  TxlsNoteFormat& Format() { return FFormat; }
  const TxlsNoteFormat& Format() const { return FFormat; }

  Word Col = 0;
  Word Row = 0;

private:
  mutable TStringList FLines;  // its reads are not const
  TxlsNoteFormat FFormat;
};

class TxlsNotes : public TOwnedCollection {
  PUBLISHED_CLASS(TxlsNotes)
  explicit TxlsNotes(TPersistent* Holder) : TOwnedCollection(Holder, TxlsNote::StaticClassInfo()) {}
  TxlsNote* Add() { return static_cast<TxlsNote*>(TCollection::Add()); }
  TxlsNote* Items(Integer Index) const { return static_cast<TxlsNote*>(TCollection::Items(Index)); }
};

}  // namespace QExport4
