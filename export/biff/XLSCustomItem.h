#pragma once
// What every item of the XLS exporter's collections shares: a tag for the caller and the kind
// of item it is, and the bounded numbers items keep.

#include <algorithm>

#include "platform/classes/Collection.h"

namespace QExport4 {

enum TxlsItemType {
  itFormat, itFieldFormat, itNoteFormat, itHyperlink, itNote, itChart, itSeries, itPicture, itImage, itGraphic,
  itCell, itMergedCells
};

class TxlsCustomItem : public TCollectionItem {
  PUBLISHED_CLASS(TxlsCustomItem)
  explicit TxlsCustomItem(TCollection* Collection) : TCollectionItem(Collection) {}
  virtual TxlsItemType ItemType() const = 0;

  Integer Tag = 0;
};

// A whole number kept within Low..High: a value outside comes to the nearer end, so what the
// writer computes from it (an opacity, a picture's size) stays in range.
template <Integer Low, Integer High>
class TxlsBounded {
public:
  TxlsBounded(Integer Value = Low) : FValue(std::clamp(Value, Low, High)) {}
  operator Integer() const { return FValue; }

private:
  Integer FValue;
};

// A percentage, 0 to 100.
using TxlsPercent = TxlsBounded<0, 100>;
// A picture's zoom in per cent, 0 to 1000.
using TxlsZoom = TxlsBounded<0, 1000>;

}  // namespace QExport4
