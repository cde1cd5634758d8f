/*
 * Holds the notes of a sheet and the look of their boxes, and turns them into what a drawing
 * needs: the text, the anchor cells and the fill properties. A new note copies its format from the
 * options of the collection's owner and is independent of them afterwards. Both classes publish
 * their properties through class info and can be stored in an INI section, where the note writes
 * its position and lines and then lets its format write to the same section.
 */
#include "export/biff/XLSNotes.h"

#include "export/biff/XLSFormats.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Runs during static initialisation. The names stand in the order of the enumerators, so a value
// added to one of these enums belongs at the same place in its list.
const bool kEnumNames = [] {
  RegisterEnum<TxlsNoteFillType>({u"nftSolid", u"nftGradient"});
  RegisterEnum<TxlsOrientation>({u"xrtNoRotation", u"xlrTopToBottom", u"xlrCounterClockWise", u"xlrClockWise"});
  RegisterEnum<TxlsNoteGradient>(
      {u"ngrHorizontal", u"ngrVertical", u"ngrDiagonalUp", u"ngrDiagonalDown", u"ngrFromCorner", u"ngrFromCenter"});
  return true;
}();

// What a note box's text starts as: bold Tahoma 8, left and top.
const TxlsFont& NoteFont() {
  // Built on first use and kept until the program ends, so the address handed to SetStartValues
  // stays valid.
  static const TxlsFont font = [] {
    TxlsFont f;
    f.Name = u"Tahoma";
    f.Size = 8;
    f.Style.Include(xfsBold);
    return f;
  }();
  return font;
}

const TxlsAlignment& NoteAlignment() {
  static const TxlsAlignment alignment{halLeft, valTop};
  return alignment;
}

}  // namespace

const TClassInfo& TxlsNoteFormat::StaticClassInfo() {
  using C = TxlsNoteFormat;
  // The defaults repeat the member initialisers of the class and have to change together with
  // them. 14811135 is 0x00E1FFFF, in TColor order blue E1, green FF and red FF: the pale yellow.
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsNoteFormat")
      .Property(u"Alignment", &C::Alignment)
      .Property(u"BackgroundColor", &C::BackgroundColor).Default(14811135)
      .Property(u"ForegroundColor", &C::ForegroundColor).Default(14811135)
      .Property(u"FillType", &C::FillType).Default(nftSolid)
      .Property(u"Font", &C::Font)
      .Property(u"Transparency", &C::GetTransparency, &C::SetTransparency).Default(0)
      .Property(u"Orientation", &C::Orientation).Default(xrtNoRotation)
      .Property(u"Gradient", &C::Gradient).Default(ngrHorizontal)
      .Build();
  return info;
}

TxlsNoteFormat::TxlsNoteFormat(TCollection* Collection) : TxlsCustomItem(Collection) {
  // Only the font needs its values assigned here. Alignment already has left and top from its
  // initialiser, the same pair NoteAlignment returns.
  Font.Assign(NoteFont());
  Font.SetStartValues(&NoteFont());
  Alignment.SetStartValues(&NoteAlignment());
}

// The copy constructor, Assign and the note's own copying of its format go through this operator,
// so a new field of the look has to be added here to be copied at all.
TxlsNoteFormat& TxlsNoteFormat::operator=(const TxlsNoteFormat& Source) {
  Alignment = Source.Alignment;
  BackgroundColor = Source.BackgroundColor, ForegroundColor = Source.ForegroundColor;
  FillType = Source.FillType;
  Font.Assign(Source.Font);
  Transparency = Source.Transparency;
  Orientation = Source.Orientation;
  Gradient = Source.Gradient;
  return *this;
}

void TxlsNoteFormat::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsNoteFormat*>(Source);
  // A null source or one of another class fails the cast and is left to the base class.
  if (!s) return TxlsCustomItem::Assign(Source);
  *this = *s;
}

// Adds the entries in ascending order of their ids in both branches. A solid fill needs the
// foreground colour and perhaps an opacity; BackgroundColor is used by gradients alone.
void TxlsNoteFormat::AddFillProperties(TmsoOPT& Table) const {
  auto opacity = [&] {
    // Opacity is a fraction of 65536, the reverse of the transparency percentage: 50 gives 65537 -
    // 50 * 656 = 32737, about one half. At 0 the entry is left out.
    if (Transparency != 0) Table.Add(0x0182, Cardinal(65537 - Transparency * 656));
  };
  if (FillType == nftSolid) {
    Table.Add(0x0181, Cardinal(ForegroundColor));
    opacity();
    return;
  }
  Table.Add(0x0180, Gradient == ngrFromCorner ? 5 : Gradient == ngrFromCenter ? 6 : 7);
  Table.Add(0x0181, Cardinal(ForegroundColor));
  opacity();
  Table.Add(0x0183, Cardinal(BackgroundColor));
  if (Gradient == ngrVertical) Table.Add(0x018B, 0xFFA60000);
  else if (Gradient == ngrDiagonalUp) Table.Add(0x018B, 0xFF790000);
  else if (Gradient != ngrHorizontal) Table.Add(0x018B, 0xFFD30000);
  Table.Add(0x018C, 100);
  if (Gradient == ngrFromCenter)
    for (Word id : {0x018D, 0x018E, 0x018F, 0x0190}) Table.Add(id, 0x8000);
  Table.Add(0x0196, 0x009D0000);
}

void TxlsNoteFormat::SaveToIniFile(TQIniFile* IniFile, const String& Section) const {
  SaveFontKeys(IniFile, Section, Font, Alignment);
  IniFile->WriteInteger(Section, u"BackgroundColor", Integer(BackgroundColor));
  IniFile->WriteInteger(Section, u"ForegroundColor", Integer(ForegroundColor));
  // Enumerations are stored as their numbers, so reordering an enum would change the meaning of
  // existing files.
  IniFile->WriteInteger(Section, u"FillType", FillType);
  IniFile->WriteInteger(Section, u"Transparency", Transparency);
  IniFile->WriteInteger(Section, u"Orientation", Orientation);
  IniFile->WriteInteger(Section, u"Gradient", Gradient);
}

void TxlsNoteFormat::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // A fresh format supplies the fallbacks, so a missing key resets its field to the box's default
  // instead of keeping the value from before the load.
  const TxlsNoteFormat defaults;
  LoadFontKeys(IniFile, Section, Font, Alignment, defaults.Font, defaults.Alignment);
  BackgroundColor = TColor(IniFile->ReadInteger(Section, u"BackgroundColor", Integer(defaults.BackgroundColor)));
  ForegroundColor = TColor(IniFile->ReadInteger(Section, u"ForegroundColor", Integer(defaults.ForegroundColor)));
  // The last argument is the highest enumerator. It has to follow the enum when values are added,
  // here and for the two enumerations below.
  FillType = ReadEnumeration(IniFile, Section, u"FillType", defaults.FillType, nftGradient);
  Transparency = IniFile->ReadInteger(Section, u"Transparency", defaults.Transparency);
  Orientation = ReadEnumeration(IniFile, Section, u"Orientation", defaults.Orientation, xlrClockWise);
  Gradient = ReadEnumeration(IniFile, Section, u"Gradient", defaults.Gradient, ngrFromCenter);
}

const TClassInfo& TxlsNote::StaticClassInfo() {
  using C = TxlsNote;
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsNote")
      .Property(u"Row", &C::Row).Default(0)
      .Property(u"Col", &C::Col).Default(0)
      .Property(u"Lines", &C::Lines, &C::SetLines)
      .Property(u"Format", &C::FFormat)
      .Build();
  return info;
}

// Looks up Options by its published name, so the owner's class need not be known here. Without a
// TxlsNotes collection, an owner or a matching class property, the note keeps the plain box
// defaults.
TxlsNote::TxlsNote(TCollection* Collection) : TxlsCustomItem(Collection) {
  auto* notes = dynamic_cast<TxlsNotes*>(Collection);
  TObject* holder = notes ? notes->Owner() : nullptr;
  if (!holder) return;
  if (const TPropInfo* p = GetPropInfo(holder, u"Options"); p && p->Kind() == tkClass)
    if (auto* options = dynamic_cast<TXLSOptions*>(GetObjectProp(holder, p))) FFormat = *options->NoteFormat();
}

void TxlsNote::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsNote*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  Col = s->Col, Row = s->Row;
  FLines.Assign(&s->FLines);
  FFormat = s->FFormat;
}

String TxlsNote::Text() const {
  String text;
  // Lines are joined first and trimmed as a whole, so blanks at the start and end of the text go
  // while inner ones stay: " a\r" and "b " become "a", a line feed, "b". A note of blanks alone
  // ends up empty, which IsValid rejects.
  for (Integer i = 0; i < FLines.Count(); ++i) {
    if (i > 0) text += u'\n';
    text += FLines.Strings(i);
  }
  text = Trim(text);
  std::erase(text, u'\r');
  return text;
}

// Col and Row are 1-based and the anchor is 0-based, so Col unchanged already means the next
// column. A note at column 3, row 5 gets columns 3 to 5 and rows 3 to 8.
TMSO_Anchor TxlsNote::GetAnchor() const {
  TMSO_Anchor anchor;
  anchor.Col1 = Col;
  // Row 1 has no row above it; without the limit Row - 2 would wrap to 65535 in a Word.
  anchor.Row1 = Row < 3 ? 0 : Word(Row - 2);
  anchor.Col2 = Word(Col + 2);
  anchor.Row2 = Word(anchor.Row1 + 5);
  return anchor;
}

void TxlsNote::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  IniFile->WriteInteger(Section, u"Col", Col);
  IniFile->WriteInteger(Section, u"Row", Row);
  // The lines have a section to themselves, so loading can list its keys without meeting those of
  // the position and format. A note without lines writes nothing there.
  for (Integer i = 0; i < FLines.Count(); ++i)
    IniFile->WriteStringW(Section + u"_LINES", u"line" + IntToStr(i), FLines.Strings(i));
  FFormat.SaveToIniFile(IniFile, Section);
}

void TxlsNote::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  Col = Word(IniFile->ReadInteger(Section, u"Col", 0));
  Row = Word(IniFile->ReadInteger(Section, u"Row", 0));
  // Cleared before the section is looked for, so a note stored without lines loads as empty.
  FLines.Clear();
  const String lines = Section + u"_LINES";
  if (IniSectionExists(IniFile, lines)) {
    // The key names only order the lines: they come back as the file lists them.
    TStringList keys;
    IniFile->ReadSection(lines, &keys);
    for (Integer i = 0; i < keys.Count(); ++i) FLines.Add(IniFile->ReadStringW(lines, keys.Strings(i), u""));
  }
  FFormat.LoadFromIniFile(IniFile, Section);
}

const TClassInfo& TxlsNotes::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsNotes, TOwnedCollection>(u"TxlsNotes").Build();
  return info;
}

}  // namespace QExport4
