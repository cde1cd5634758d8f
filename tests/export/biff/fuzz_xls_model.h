#pragma once
// One fuzz input through the XLS workbook model, shared by the libFuzzer target and the corpus
// replay test. Input: a compound file. The model opens it, reads every cell, changes one and
// saves the workbook; a file it cannot use raises.

#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/FuzzSupport.h"

inline int FuzzXlsModel(const uint8_t* Data, std::size_t Size) {
  const String file = WriteFuzzScratch("model.xls", Data, Size);
  QExport4::TxlsFile book;
  book.SetFileName(file);
  try {
    book.Load();
    for (Integer s = 0; s < book.SheetCount(); ++s) {
      QExport4::TxlsWorkSheet* sheet = book.Sheet(s);
      for (Integer row = 0; row < 64; ++row)
        for (Integer col = 0; col < 16; ++col)
          if (const QExport4::TxlsModelCell* cell = sheet->GetCells(row, col)) (void)VarIsNull(cell->Value);
      sheet->SetCell(0, 0, Variant(u"changed"));
    }
    book.SetFileName(UTF8ToString(FuzzScratchPath("model-saved.xls")));
    book.Save();
  } catch (const Exception&) {
  }
  return 0;
}
