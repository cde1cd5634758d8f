#pragma once
// Puts a new value cell into a sheet of the workbook model through its public operations, as a
// caller of the model would: the cell that stood there is freed, its XF kept.

#include <cstring>

#include "export/biff/XLSWorkbookModel.h"

namespace XlsTest {

using namespace QExport4;

// A text becomes a shared-string cell, a Boolean a BOOLERR cell, anything else a NUMBER cell.
inline TbiffCell* PutCell(TxlsWorkSheet& Sheet, Word Row, Word Col, const Variant& Value) {
  Word xf = 15;  // the default cell format every BIFF8 writer provides
  if (Row < Sheet.RowCount()) {
    TxlsRow* row = Sheet.Rows().Items(Row);
    Integer index;
    if (row->Find(Col, index)) xf = row->Items(index)->XFIndex(), row->Delete(index);
  }
  std::vector<Byte> body(6);
  SetWord(body.data(), 0, Row), SetWord(body.data(), 2, Col), SetWord(body.data(), 4, xf);
  TbiffCell* cell;
  if (VarIsStr(Value)) {
    const Integer index = Sheet.Workbook()->Globals().SSTList().AddString(VarToStr(Value));
    body.resize(10);
    SetCardinal(body.data(), 6, Cardinal(index));
    cell = new TbiffLabelSST(&Sheet, biff::LABELSST, std::move(body));
  } else if (VarType(Value) == varBoolean) {
    body.push_back(static_cast<bool>(Value) ? 1 : 0), body.push_back(0);
    cell = new TbiffBoolErr(&Sheet, biff::BOOLERR, std::move(body));
  } else {
    const double number = static_cast<double>(Value);
    body.resize(14);
    std::memcpy(body.data() + 6, &number, 8);
    cell = new TbiffNumber(&Sheet, biff::NUMBER, std::move(body));
  }
  Sheet.AddCell(cell);
  return cell;
}

}  // namespace XlsTest
