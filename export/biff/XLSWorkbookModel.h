#pragma once
// TxlsFile: opens an existing BIFF8 workbook (the "Workbook" stream of a compound file) into
// memory, lets its cells be read and changed, and writes it back. Records it does not interpret
// are kept as they are and written back in their order; the shared strings are rebuilt from the
// text cells, with the rich-text runs of the texts not changed (their far-east data is dropped);
// INDEX, DBCELL and EXTSST, which hold stream offsets that a save changes, are dropped.

#include <map>
#include <memory>
#include <vector>

#include "platform/system/Variant.h"

namespace QExport4 {

// A record as read: id, body and the CONTINUE records that follow it.
struct TbiffRawRecord {
  Word ID = 0;
  std::vector<Byte> Data;
  std::vector<std::vector<Byte>> Continues;
};

// One cell: its value, XF and, for kinds the model does not rewrite (formulas, old labels), the
// records as read.
struct TxlsModelCell {
  Word XF = 15;
  Variant Value;                          // a number, a text, a Boolean, or empty for a blank
  std::vector<Byte> Runs;                 // a text's rich-text runs as read, 4 bytes each
  std::vector<TbiffRawRecord> Raw;        // a formula and its STRING record; empty when rewritten
};

// The workbook's FORMAT records by id; ids without one fall back to the built-in formats.
class TbiffFormatList {
public:
  void Add(Word ID, const String& Text) { FFormats[ID] = Text; }
  String GetFormat(Word ID) const;
  void Clear() { FFormats.clear(); }

private:
  std::map<Word, String> FFormats;
};

class TxlsWorkSheet {
public:
  const String& Name() const { return FName; }
  // Null when the cell does not exist; raises "Invalid Row (%d)" / "Invalid Column (%d)".
  const TxlsModelCell* GetCells(Integer Row, Integer Col) const;
  // Sets a number, text or Boolean (any other variant is written as its text); a new text is
  // plain.
  void SetCell(Integer Row, Integer Col, const Variant& Value);
  Integer CellCount() const { return static_cast<Integer>(FCells.size()); }

private:
  friend class TxlsFile;
  String FName;
  std::vector<TbiffRawRecord> FOthers1;  // before the cells
  std::vector<TbiffRawRecord> FOthers2;  // after them
  std::map<std::pair<Integer, Integer>, TxlsModelCell> FCells;  // (row, column)
};

class TxlsFile {
public:
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  bool Loaded() const { return FLoaded; }
  // "File name is not defined", "File %s does not exist", "File %s is not an Excel Workbook",
  // "Error reading Excel records. File invalid" (ExlsFileError) or the container's own error.
  void Load();
  // A new compound file with the workbook; "A section of the workbook is not loaded" without one.
  void Save();
  void Clear();
  Integer SheetCount() const { return static_cast<Integer>(FSheets.size()); }
  TxlsWorkSheet* Sheet(Integer Index) const { return FSheets.at(static_cast<std::size_t>(Index)).get(); }
  const TbiffFormatList& FormatList() const { return FFormatList; }

private:
  void LoadStream(const std::vector<Byte>& Stream);
  std::vector<Byte> SaveStream() const;

  String FFileName;
  bool FLoaded = false;
  std::vector<TbiffRawRecord> FGlobals;       // BOF to EOF, SST and BOUNDSHEET included
  struct TSharedText {
    String Text;
    std::vector<Byte> Runs;
  };
  std::vector<TSharedText> FSST;               // the shared strings as read
  TbiffFormatList FFormatList;                 // read from the FORMAT records, which stay in FGlobals
  std::vector<std::unique_ptr<TxlsWorkSheet>> FSheets;
};

}  // namespace QExport4
