// The record factory: one record read from the workbook stream becomes the object of its kind,
// with the CONTINUE records that follow it chained behind it.

#include "export/biff/XLSWorkbookModel.h"

namespace QExport4 {

namespace {

constexpr Word STRING = 0x0207, SHRFMLA = 0x04BC, ARRAY = 0x0221, TABLE = 0x0236;

// A formula's text result follows the formula, or the shared, array or table formula that
// follows it.
bool MayPrecedeString(const TbiffRecord& Record) {
  const Word id = Record.ID();
  return dynamic_cast<const TbiffFormula*>(&Record) || id == SHRFMLA || id == ARRAY || id == TABLE;
}

// A SUPBOOK that refers to the workbook itself; one naming another file keeps its own layout.
bool IsInternalSupbook(const std::vector<Byte>& Body) {
  return Body.size() == 4 && GetWord(Body.data(), 2) == TbiffSupbookInternal::Marker;
}

TbiffRecord* Make(TxlsSection* Section, Word ID, std::vector<Byte> Body) {
  switch (ID) {
    case 0x0006: return new TbiffFormula(Section, ID, std::move(Body));
    case 0x000A: return new TbiffEOF(Section, ID, std::move(Body));
    case 0x0017: return new TbiffExternSheet(Section, ID, std::move(Body));
    case 0x0018: return new TbiffName(Section, ID, std::move(Body));
    case 0x0031: return new TbiffFont(Section, ID, std::move(Body));
    case 0x003C: return new TbiffContinue(Section, ID, std::move(Body));
    case 0x003D: return new TbiffWindow1(Section, ID, std::move(Body));
    case 0x0055: return new TbiffDefColWidth(Section, ID, std::move(Body));
    case 0x007D: return new TbiffColInfo(Section, ID, std::move(Body));
    case 0x0085: return new TbiffBoundSheet(Section, ID, std::move(Body));
    case 0x008C: return new TbiffCountry(Section, ID, std::move(Body));
    case 0x00BD: return new TbiffMulRK(Section, ID, std::move(Body));
    case 0x00BE: return new TbiffMulBlank(Section, ID, std::move(Body));
    case 0x00E0: return new TbiffXF(Section, ID, std::move(Body));
    case 0x00EB: return new TbiffMSODrawingGroup(Section, ID, std::move(Body));
    case 0x00FC: return new TbiffSST(Section, ID, std::move(Body));
    case 0x00FD: return new TbiffLabelSST(Section, ID, std::move(Body));
    case 0x01AE:
      if (IsInternalSupbook(Body)) return new TbiffSupbookInternal(Section, ID, std::move(Body));
      return new TbiffRecord(Section, ID, std::move(Body));
    case 0x0200: return new TbiffDimensions(Section, ID, std::move(Body));
    case 0x0201: return new TbiffBlank(Section, ID, std::move(Body));
    case 0x0203: return new TbiffNumber(Section, ID, std::move(Body));
    case 0x0205: return new TbiffBoolErr(Section, ID, std::move(Body));
    case 0x0207: return new TbiffString(Section, ID, std::move(Body));
    case 0x0225: return new TbiffDefRowHeight(Section, ID, std::move(Body));
    case 0x023E: return new TbiffWindow2(Section, ID, std::move(Body));
    case 0x027E: return new TbiffRK(Section, ID, std::move(Body));
    case 0x0293: return new TbiffStyle(Section, ID, std::move(Body));
    case 0x041E: return new TbiffFormat(Section, ID, std::move(Body));
    case 0x04BC: return new TbiffShrFmla(Section, ID, std::move(Body));
    case 0x0809: return new TbiffBOF(Section, ID, std::move(Body));
    default: return new TbiffRecord(Section, ID, std::move(Body));
  }
}

[[noreturn]] void Invalid() { throw ExlsFileError(u"Error reading Excel records. File invalid"); }

}  // namespace

TbiffRecord* LoadRecord(TxlsSection* Section, TStream& Stream, const Byte* Header) {
  // A CONTINUE chain is read in a loop, not by recursion: a stream of thousands of CONTINUE
  // records must not exhaust the stack.
  const auto readOne = [&](const Byte* header) -> TbiffRecord* {
    const Word size = GetWord(header, 2);
    std::vector<Byte> body(size);
    if (Stream.Read(body.data(), size) != size) throw Exception(u"Error reading Excel records. File invalid");
    return Make(Section, GetWord(header, 0), std::move(body));
  };
  std::unique_ptr<TbiffRecord> record(readOne(Header));
  TbiffRecord* tail = record.get();
  Byte next[4];
  while (true) {
    const Integer got = Stream.Read(next, 4);
    if (got < 4) {
      Stream.Seek(-got, soCurrent);
      break;
    }
    const Word id = GetWord(next, 0);
    if (id == biff::CONTINUE) {
      auto* piece = static_cast<TbiffContinue*>(readOne(next));
      tail->AddContinue(piece);
      tail = piece;
      continue;
    }
    if (id == STRING && !MayPrecedeString(*record)) Invalid();
    Stream.Seek(-4, soCurrent);
    break;
  }
  return record.release();
}

}  // namespace QExport4
