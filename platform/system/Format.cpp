// Placeholder until the full Format lands: substitutes %s and %d in order.
#include "platform/system/Format.h"

String Format(const String& format, TVarRecs args) {
  String out;
  auto it = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && it != args.end()) {
      ++i;
      if (format[i] == u'%') { out += u'%'; continue; }
      out += it->VType == TVarRec::vtUnicodeString ? it->VString : UTF8ToString(std::to_string(it->VInt));
      ++it;
    } else {
      out += format[i];
    }
  }
  return out;
}
