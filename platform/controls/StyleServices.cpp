/*
 * Translates the framework's element enumerations into theme part and state numbers, and holds the
 * process's single style services object. The GetElementDetails overloads pass their enumeration
 * value to Runs with a table of state counts, so enumerator order and tables must change together.
 * The base class answers every drawing and colour query with false, while TRecordingStyleServices
 * logs the request and answers true. SetStyleServices swaps the object that StyleServices hands
 * out.
 */
#include "platform/controls/StyleServices.h"

namespace {

// Elements whose parts each hold a run of states numbered from 1: `first` is the enumeration
// value of the first state of the first part, `counts` the number of states of each part.
// Values before `first` are the element's "don't care" and root entries (part 0, state 0).
TThemedElementDetails Runs(TThemedElement element, Integer value, Integer first,
                           std::initializer_list<Integer> counts) {
  TThemedElementDetails details{element, 0, 0};
  Integer offset = value - first;
  if (offset < 0) return details;
  Integer part = 1;
  // Walks the parts, taking each one's count off the offset until it fits. For
  // tbCheckBoxCheckedNormal the offset is 17; less 5 push button and 8 radio button states it is
  // 4, which fits in 12, giving part 3, state 5.
  for (Integer count : counts) {
    if (offset < count) {
      details.Part = part;
      details.State = offset + 1;
      return details;
    }
    offset -= count;
    ++part;
  }
  // A value past the last run ends up as part 0, state 0, like the root entries.
  return details;
}

// A function-local static is built on first use, so the services are available even to code
// running during static initialisation.
std::unique_ptr<TCustomStyleServices>& Installed() {
  static std::unique_ptr<TCustomStyleServices> services = std::make_unique<TCustomStyleServices>();
  return services;
}

}  // namespace

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton detail) const {
  // Push button, radio button, check box, group box, user button.
  return Runs(teButton, detail, tbPushButtonNormal, {5, 8, 12, 2, 1});
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedComboBox detail) const {
  return Runs(teComboBox, detail, tcDropDownButtonNormal, {4});
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit detail) const {
  // Edit text (part 1), caret (2); the no-scroll border is part 6 of the theme's edit class.
  if (detail >= teEditBorderNoScrollNormal) return {teEdit, 6, detail - teEditBorderNoScrollNormal + 1};
  return Runs(teEdit, detail, teEditTextNormal, {7, 1});
}

// The single-state entries are backgrounds and heads: tebNormalGroupHead has offset 22 and becomes
// part 8, state 1.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedExplorerBar detail) const {
  return Runs(teExplorerBar, detail, tebHeaderBackgroundNormal, {3, 3, 6, 3, 1, 3, 3, 1, 1, 3, 3, 1});
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHeader detail) const {
  return Runs(teHeader, detail, thHeaderItemNormal, {3, 3, 3, 2});
}

// Five parts of six states each, so ttbSeparatorNormal at offset 24 becomes part 5, state 1.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedToolBar detail) const {
  return Runs(teToolBar, detail, ttbButtonNormal, {6, 6, 6, 6, 6});
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedPanel detail) const {
  return Runs(tePanel, detail, tpPanelBackground, {1, 1});
}

bool TCustomStyleServices::DrawElement(HDC, const TThemedElementDetails&, const TRect&, const TRect*) {
  return false;
}

bool TCustomStyleServices::GetElementSize(HDC, const TThemedElementDetails&, TElementSize, TSize&) {
  return false;
}

bool TCustomStyleServices::GetElementColor(const TThemedElementDetails&, TElementColor, TColor&) {
  return false;
}

bool TCustomStyleServices::GetThemeColor(TThemedElement, Integer, Integer, Integer, TColor&) { return false; }

bool TCustomStyleServices::HasTransparentParts(const TThemedElementDetails&) { return false; }

TCustomStyleServices* StyleServices() { return Installed().get(); }

TCustomStyleServices* ThemeServices() { return StyleServices(); }

// After the swap the parameter holds the previous object, whose ownership passes to the caller.
// Pointers obtained earlier from StyleServices refer to that object and dangle once the caller
// drops it.
std::unique_ptr<TCustomStyleServices> SetStyleServices(std::unique_ptr<TCustomStyleServices> services) {
  if (!services) services = std::make_unique<TCustomStyleServices>();
  std::swap(Installed(), services);
  return services;
}

// The clip rectangle is not recorded. Records grows with each request until its user clears it.
bool TRecordingStyleServices::DrawElement(HDC, const TThemedElementDetails& details, const TRect& rect,
                                          const TRect*) {
  Records.push_back({rcDrawElement, details, rect});
  return true;
}

bool TRecordingStyleServices::GetElementSize(HDC, const TThemedElementDetails& details, TElementSize,
                                             TSize& size) {
  Records.push_back({rcGetElementSize, details, {}});
  size = ElementSize;
  return true;
}

bool TRecordingStyleServices::GetElementColor(const TThemedElementDetails& details, TElementColor,
                                              TColor& color) {
  Records.push_back({rcGetElementColor, details, {}});
  color = ElementColor;
  return true;
}

// The loose element, part and state are packed into Details, so these records compare like those
// of the other calls. The colour is the same ElementColor for every property.
bool TRecordingStyleServices::GetThemeColor(TThemedElement element, Integer part, Integer state, Integer propId,
                                            TColor& color) {
  Records.push_back({rcGetThemeColor, {element, part, state}, {}, propId});
  color = ElementColor;
  return true;
}
