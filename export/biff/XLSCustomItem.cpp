/*
 * Publishes the Tag property, default 0, in class information built once on first use and then
 * shared.
 */
#include "export/biff/XLSCustomItem.h"

#include "platform/classes/Properties.h"

namespace QExport4 {

const TClassInfo& TxlsCustomItem::StaticClassInfo() {
  using C = TxlsCustomItem;
  static const TClassInfo info =
      TClassBuilder<C, TCollectionItem>(u"TxlsCustomItem").Property(u"Tag", &C::Tag).Default(0).Build();
  return info;
}

}  // namespace QExport4
