/*
 * Keeps the four bounds of each merged range as plain words, copies them between items and carries
 * them to and from an ini section, leaving it to IsValid to tell a complete range from one with a
 * bound still at zero.
 */
#include "export/biff/XLSMergedCells.h"

#include "export/core/QExport4IniFiles.h"
#include "platform/classes/Properties.h"
#include "platform/system/Format.h"

namespace QExport4 {

const TClassInfo& TxlsMergedCells::StaticClassInfo() {
  using C = TxlsMergedCells;
  static const TClassInfo info = TClassBuilder<C, TxlsCustomItem>(u"TxlsMergedCells")
      .Property(u"FirstCol", &C::FirstCol).Default(0)
      .Property(u"FirstRow", &C::FirstRow).Default(0)
      .Property(u"LastCol", &C::LastCol).Default(0)
      .Property(u"LastRow", &C::LastRow).Default(0)
      .Build();
  return info;
}

void TxlsMergedCells::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TxlsMergedCells*>(Source);
  // Any source that is not a merged range, null included, is left to the base class.
  if (!source) return TCollectionItem::Assign(Source);
  FirstCol = source->FirstCol, FirstRow = source->FirstRow, LastCol = source->LastCol, LastRow = source->LastRow;
}

String TxlsMergedCells::GetDisplayName() {
  // The order is column before row for both corners: columns 1 to 3 of row 2 show as (1, 2, 3, 2).
  return Format(u"Merged Cells (%d, %d, %d, %d)",
                {Integer(FirstCol), Integer(FirstRow), Integer(LastCol), Integer(LastRow)});
}

void TxlsMergedCells::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  IniFile->WriteInteger(Section, u"FirstCol", FirstCol);
  IniFile->WriteInteger(Section, u"FirstRow", FirstRow);
  IniFile->WriteInteger(Section, u"LastCol", LastCol);
  IniFile->WriteInteger(Section, u"LastRow", LastRow);
}

void TxlsMergedCells::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  // The current value serves as the default, so a partial section changes just the bounds it
  // names. The cast keeps the low 16 bits: 65536 becomes 0, and the range no longer passes
  // IsValid.
  FirstCol = Word(IniFile->ReadInteger(Section, u"FirstCol", FirstCol));
  FirstRow = Word(IniFile->ReadInteger(Section, u"FirstRow", FirstRow));
  LastCol = Word(IniFile->ReadInteger(Section, u"LastCol", LastCol));
  LastRow = Word(IniFile->ReadInteger(Section, u"LastRow", LastRow));
}

const TClassInfo& TxlsMergedCellList::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TxlsMergedCellList, TOwnedCollection>(u"TxlsMergedCellList").Build();
  return info;
}

}  // namespace QExport4
