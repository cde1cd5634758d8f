// EOleSysError and OleCheck.

#include "platform/classes/ComObj.h"

#include "platform/system/Format.h"

namespace {

// Pairs a failure code with its wording; MessageOf searches the table in order.
struct TCodeText {
  HRESULT Code;
  const char16_t* Text;
};

// The general failures; others are named by their number.
constexpr TCodeText kCodeTexts[] = {
    {E_NOTIMPL, u"Not implemented"},
    {E_NOINTERFACE, u"No such interface supported"},
    {E_FAIL, u"Unspecified error"},
    {E_UNEXPECTED, u"Catastrophic failure"},
    {E_OUTOFMEMORY, u"Not enough memory"},
    {E_INVALIDARG, u"The parameter is incorrect"},
};

// Falls back to the bare number when the table has no entry: E_FAIL gives "Unspecified error (OLE
// error 80004005)". The cast to an unsigned type stops a failure code, negative as an HRESULT,
// from being formatted as a signed number.
String MessageOf(HRESULT Code) {
  for (const TCodeText& c : kCodeTexts)
    if (c.Code == Code) return Format(u"%s (OLE error %.8X)", {String(c.Text), static_cast<std::uint32_t>(Code)});
  return Format(u"OLE error %.8X", {static_cast<std::uint32_t>(Code)});
}

}  // namespace

EOleSysError::EOleSysError(HRESULT Code) : EOleError(MessageOf(Code)), FErrorCode(Code) {}
EOleSysError::EOleSysError(const String& What, HRESULT Code) : EOleError(What), FErrorCode(Code) {}

void OleCheck(HRESULT Result) {
  if (Failed(Result)) throw EOleSysError(Result);
}
