#include "export/biff/XLSCustomItem.h"

#include "platform/classes/Properties.h"

namespace QExport4 {

const TClassInfo& TxlsCustomItem::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCustomItem, TCollectionItem>(u"TxlsCustomItem").Build();
  return info;
}

}  // namespace QExport4
