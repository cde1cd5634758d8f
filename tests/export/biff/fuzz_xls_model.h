#pragma once
// One fuzz input through the XLS workbook model, shared by the libFuzzer target and the corpus
// replay test. Input: a compound file. The model opens it, reads every cell, changes the first
// cell of each sheet (or adds one) and saves the workbook; a file it cannot use raises.

#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/FuzzSupport.h"

inline int FuzzXlsModel(const uint8_t* Data, std::size_t Size) {
  const String file = WriteFuzzScratch("model.xls", Data, Size);
  QExport4::TxlsFile book;
  book.SetFileName(file);
  try {
    book.Load();
    QExport4::TxlsWorkSheetList& sheets = book.Workbook().WorkSheets();
    for (Integer s = 0; s < sheets.Count(); ++s) {
      QExport4::TxlsWorkSheet* sheet = sheets.Items(s);
      (void)sheet->Name();
      for (Integer row = 0; row < std::min(sheet->RowCount(), 256); ++row)
        for (Integer col = 0; col < std::min(sheet->ColCount(), 256); ++col)
          if (QExport4::TbiffCell* cell = sheet->GetCells(row, col)) {
            (void)VarIsNull(cell->AsVariant());
            (void)cell->AsString();
          }
      if (QExport4::TbiffCell* first = sheet->GetCells(0, 0)) {
        if (first->IsString()) first->SetAsString(u"changed");
      } else {
        std::vector<Byte> body(14);
        sheet->AddCell(new QExport4::TbiffNumber(sheet, QExport4::biff::NUMBER, std::move(body)));
      }
    }
    book.SetFileName(UTF8ToString(FuzzScratchPath("model-saved.xls")));
    book.Save();
  } catch (const Exception&) {
  }
  return 0;
}
