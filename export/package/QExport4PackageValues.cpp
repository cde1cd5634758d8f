/*
 * Turns variants into locale-independent text for the package formats. A value that cannot be
 * converted gives false instead of an exception, and Text is then left as it was, so the caller
 * picks the fallback.
 */
#include "export/package/QExport4PackageValues.h"

#include "export/core/QExport4RawValues.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

template <class T>
bool TryConvert(const Variant& V, T& Out) {
  try {
    Out = static_cast<T>(V);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

String Digits(Word V, int Width) {
  // Pads with zeros on the left and never cuts: 7 at width 2 gives "07".
  String s = IntToStr(static_cast<Integer>(V));
  while (static_cast<int>(s.size()) < Width) s.insert(s.begin(), u'0');
  return s;
}

}  // namespace

bool IsNullCell(const TQExportCol* Cell) {
  // An empty variant with text beside it is not null, since the text is then the value.
  return VarIsNull(Cell->Data()) || (VarIsEmpty(Cell->Data()) && Cell->Value().empty());
}

bool TryInvariantNumberText(TQExportColType Type, const Variant& V, String& Text) {
  // Integers avoid double, which is exact only up to 2^53.
  if (Type == ectInteger || Type == ectBigint) {
    Int64 i = 0;
    if (!TryConvert(V, i)) return false;
    Text = IntToStr(i);
    return true;
  }
  double d = 0;
  if (!TryConvert(V, d)) return false;
  Text = InvariantFloatText(d);
  return true;
}

bool TryIsoDateTimeText(TQExportColType Type, const Variant& V, String& Text) {
  TDateTime t = 0;
  try {
    t = VarToDateTime(V);
  } catch (const Exception&) {
    return false;
  }
  Word y, m, d, h, n, s, ms;
  DecodeDate(t, y, m, d);
  DecodeTime(t, h, n, s, ms);
  const String seconds = Digits(s, 2) + (ms != 0 ? u"." + Digits(ms, 3) : String());
  const String time = Digits(h, 2) + u":" + Digits(n, 2) + u":" + seconds;
  // For 01:02:03 and 45 ms, seconds is "03.045" and a time becomes PT01H02M03.045S.
  if (Type == ectTime)
    Text = u"PT" + Digits(h, 2) + u"H" + Digits(n, 2) + u"M" + seconds + u"S";
  else
    Text = Digits(y, 4) + u"-" + Digits(m, 2) + u"-" + Digits(d, 2) + (Type == ectDate ? String() : u"T" + time);
  return true;
}

}  // namespace QExport4
