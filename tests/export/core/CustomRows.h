#pragma once
// Rows of texts from a custom source, for the exporter tests: Columns declares the columns, Rows
// gives the first row's texts, the second row's texts... The fixtures bind Source to their exporter.

#include <initializer_list>
#include <utility>
#include <vector>

#include "export/core/QExport4CustomSource.h"

namespace QExport4Test {

class TCustomRows {
protected:
  void Columns(std::initializer_list<std::pair<const char16_t*, QExport4::TQExportColType>> columns) {
    for (auto [name, type] : columns) {
      QExport4::TqeCustomColumn* column = Source.Columns()->Add();
      column->SetColumnName(name);
      column->SetCaption(name);
      column->SetColumnType(type);
    }
  }
  void Rows(std::vector<std::vector<String>> rows) {
    Data = std::move(rows);
    Source.OnGetNextRecord = [this](TObject*, Integer RecNo, bool& Eof) { Eof = RecNo >= Integer(Data.size()); };
    Source.OnGetColumnValue = [this](TObject*, Integer RecNo, QExport4::TqeCustomColumn* Column, Variant& Value) {
      Value = Data[RecNo - 1][Column->Index()];
    };
  }
  std::vector<std::vector<String>> Data;
  QExport4::TqeCustomSource4 Source{nullptr};
};

}  // namespace QExport4Test
