// The enumerator a folder hands out: a snapshot of its children taken when it was asked.

#include "platform/shellns/ShellFolder.h"

namespace shellns {

namespace {

// Hands out a folder's children as item lists, one batch per call. Records are held by value, so
// later changes in the folder don't show. Next, Skip and Reset share FPosition, which stays
// between 0 and the record count.
class TItemEnumerator final : public TRefCounted, public IEnumIDList {
public:
  explicit TItemEnumerator(std::vector<TItemRecord> Records, std::size_t Position = 0)
      : FRecords(std::move(Records)), FPosition(Position) {}

  HRESULT QueryInterface(const TGUID& iid, void** obj) override {
    if (obj == nullptr) return E_INVALIDARG;
    if (iid != IUnknown::IID && iid != IEnumIDList::IID) {
      *obj = nullptr;
      return E_NOINTERFACE;
    }
    *obj = static_cast<IEnumIDList*>(this);
    AddReference();
    return S_OK;
  }
  SHELLNS_REFCOUNTED_UNKNOWN()

  HRESULT Next(Cardinal Count, PItemIDList* Items, Cardinal* Fetched) override {
    if (Items == nullptr || (Count > 1 && Fetched == nullptr)) return E_INVALIDARG;
    Cardinal given = 0;
    while (given < Count && FPosition < FRecords.size()) {
      Items[given] = MakeItemList(FRecords[FPosition]);
      // The position has not moved yet, so a record whose list could not be made is tried again by
      // the following call.
      if (Items[given] == nullptr) break;
      ++given;
      ++FPosition;
    }
    if (Fetched != nullptr) *Fetched = given;
    return given == Count ? S_OK : S_FALSE;
  }
  HRESULT Skip(Cardinal Count) override {
    std::size_t left = FRecords.size() - FPosition;
    // Clamped so the subtraction above can't wrap: with 10 records at position 8, Skip(5) stops at
    // 10 and returns S_FALSE.
    FPosition += std::min<std::size_t>(Count, left);
    return Count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    FPosition = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumIDList** Enum) override {
    if (Enum == nullptr) return E_INVALIDARG;
    *Enum = new TItemEnumerator(FRecords, FPosition);
    return S_OK;
  }

private:
  ~TItemEnumerator() override = default;
  std::vector<TItemRecord> FRecords;
  std::size_t FPosition;
};

}  // namespace

IEnumIDList* CreateItemEnumerator(std::vector<TItemRecord> Records) { return new TItemEnumerator(std::move(Records)); }

}  // namespace shellns
