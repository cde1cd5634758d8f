/*
 * Keeps a table's columns and rows in memory and serves them to TDataSet through a row provider.
 * The data set owns the TStore, and the provider works on it by reference, so rows outlast a
 * provider but a provider must not outlast its data set. AddRow and the provider's InsertRow draw
 * keys from one counter that only grows, so the key of a deleted row is not used again.
 */
#include "platform/data/MemoryDataSet.h"

#include <map>

struct TMemoryDataSet::TStore {
  std::vector<TFieldDefData> Defs;
  std::map<Int64, std::vector<Variant>> Rows;  // by key, so keys come out in insertion order
  Int64 NextKey = 1;
};

class TMemoryRowProvider : public TRowProvider {
public:
  explicit TMemoryRowProvider(TMemoryDataSet& owner) : FOwner(owner), FStore(*owner.FStore) {}

  void OpenRows(std::vector<TFieldDefData>& defs) override { defs = FStore.Defs; }
  void CloseRows() override {}

  // Ignores the filter and says so through filterApplied, which leaves the filtering to the
  // caller. Keys are appended in ascending order, so TRowKeys can pack consecutive ones into runs.
  void ReadKeys(const TFilterNode*, TRowKeys& keys, bool& filterApplied) override {
    for (const auto& [key, row] : FStore.Rows) keys.push_back(key);
    filterApplied = false;
  }

  void ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) override {
    rows.resize(count);
    for (Integer i = 0; i < count; ++i) {
      auto it = FStore.Rows.find(keys[i]);
      // A key that is gone yields an empty row instead of an error, which keeps rows aligned with
      // keys.
      if (it != FStore.Rows.end()) rows[i] = it->second;
      else rows[i].clear();
    }
  }

  Int64 InsertRow(const std::vector<Variant>& values, const std::vector<bool>& assigned) override {
    // Checked before anything changes, so a refused insert uses up no key.
    CheckWrites();
    std::vector<Variant> row(FStore.Defs.size(), Null());
    for (std::size_t i = 0; i < row.size() && i < values.size(); ++i)
      if (assigned[i]) row[i] = values[i];
    Int64 key = FStore.NextKey++;
    FStore.Rows.emplace(key, std::move(row));
    return key;
  }

  void UpdateRow(Int64 key, const std::vector<Variant>& values, const std::vector<bool>& changed) override {
    CheckWrites();
    std::vector<Variant>& row = Row(key);
    for (std::size_t i = 0; i < row.size() && i < values.size(); ++i)
      if (changed[i]) row[i] = values[i];
  }

  void DeleteRow(Int64 key) override {
    CheckWrites();
    // Called for its exception, because erase alone would accept a missing key silently.
    Row(key);
    FStore.Rows.erase(key);
  }

private:
  void CheckWrites() const {
    if (!FOwner.FFailWrites.empty()) throw EDatabaseError(FOwner.FFailWrites);
  }
  std::vector<Variant>& Row(Int64 key) {
    auto it = FStore.Rows.find(key);
    if (it == FStore.Rows.end()) throw EDatabaseError(u"Row %d no longer exists", {key});
    return it->second;
  }

  TMemoryDataSet& FOwner;
  TMemoryDataSet::TStore& FStore;
};

TMemoryDataSet::TMemoryDataSet(TComponent* AOwner) : TDataSet(AOwner), FStore(std::make_unique<TStore>()) {}

TMemoryDataSet::~TMemoryDataSet() {
  // The rows go before the base class closes; close first, without events.
  Destroying();
  Close();
}

void TMemoryDataSet::AddFieldDef(const String& Name, TFieldType DataType, Integer Size, Integer Precision) {
  CheckInactive();
  FStore->Defs.push_back(TFieldDefData{Name, DataType, Size, Precision, false});
}

void TMemoryDataSet::AddRow(std::vector<Variant> values) {
  // Short rows are padded with NULL and surplus values are dropped, so define the columns first.
  // This path does not go through CheckWrites, so FFailWrites has no effect on it.
  values.resize(FStore->Defs.size(), Null());
  FStore->Rows.emplace(FStore->NextKey++, std::move(values));
}

Integer TMemoryDataSet::StoredRowCount() const { return static_cast<Integer>(FStore->Rows.size()); }

std::unique_ptr<TRowProvider> TMemoryDataSet::CreateRowProvider() {
  return std::make_unique<TMemoryRowProvider>(*this);
}
