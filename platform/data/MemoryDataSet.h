#pragma once
// TMemoryDataSet: a data set over rows held in memory, for tests and tools.

#include <memory>
#include <vector>

#include "platform/data/DataSet.h"

// An in-memory table for tests and tools: define the columns, then Open. Rows live as long as
// the component (closing keeps them), keyed by an ever-growing row number.
class TMemoryDataSet : public TDataSet {
public:
  explicit TMemoryDataSet(TComponent* AOwner);
  ~TMemoryDataSet() override;
  // Only while closed.
  void AddFieldDef(const String& Name, TFieldType DataType, Integer Size = 0, Integer Precision = 0);
  // Adds a row directly (values in column order), as another writer of the table would.
  void AddRow(std::vector<Variant> values);
  Integer StoredRowCount() const;
  // When set, every InsertRow/UpdateRow/DeleteRow raises EDatabaseError with this text.
  void SetFailWrites(const String& message) { FFailWrites = message; }

protected:
  std::unique_ptr<TRowProvider> CreateRowProvider() override;

private:
  struct TStore;
  friend class TMemoryRowProvider;
  std::unique_ptr<TStore> FStore;
  String FFailWrites;
};
