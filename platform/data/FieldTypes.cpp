/*
 * Turns field types into readable names for messages and gives database errors one way to be
 * raised, prefixed with the component's name if it has one.
 */
#include "platform/data/FieldTypes.h"

#include "platform/classes/Component.h"
#include "platform/system/Format.h"

String FieldTypeName(TFieldType type) {
  // Indexed by ordinal, so the entries must follow the order of TFieldType exactly.
  static const char16_t* const names[] = {
      u"ftUnknown", u"ftString", u"ftSmallint", u"ftInteger", u"ftWord", u"ftBoolean", u"ftFloat",
      u"ftCurrency", u"ftBCD", u"ftDate", u"ftTime", u"ftDateTime", u"ftBytes", u"ftVarBytes",
      u"ftAutoInc", u"ftBlob", u"ftMemo", u"ftGraphic", u"ftFmtMemo", u"ftParadoxOle", u"ftDBaseOle",
      u"ftTypedBinary", u"ftCursor", u"ftFixedChar", u"ftWideString", u"ftLargeint", u"ftADT",
      u"ftArray", u"ftReference", u"ftDataSet", u"ftOraBlob", u"ftOraClob", u"ftVariant",
      u"ftInterface", u"ftIDispatch", u"ftGuid", u"ftTimeStamp", u"ftFMTBcd", u"ftFixedWideChar",
      u"ftWideMemo", u"ftOraTimeStamp", u"ftOraInterval", u"ftLongWord", u"ftShortint", u"ftByte",
      u"ftExtended"};
  // The unsigned index makes a negative value huge, so one comparison covers both ends; ordinal 46
  // gives "TFieldType(46)".
  auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? String(names[index]) : u"TFieldType(" + Format(u"%d", {static_cast<int>(type)}) + u")";
}

void DatabaseError(const String& message, TComponent* component) {
  if (component && !component->Name().empty()) throw EDatabaseError(component->Name() + u": " + message);
  throw EDatabaseError(message);
}

// Formats first, then leaves the prefix and the throw to DatabaseError.
void DatabaseErrorFmt(const String& format, TVarRecs args, TComponent* component) {
  DatabaseError(Format(format, args), component);
}
