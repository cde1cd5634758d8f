/*
 * Packs a point's two flags, marker visibility and marker style into one Word beside X and Y. The
 * accessors mask that word once Point has found the record, and the setters change only their own
 * bits. Other attributes fall through to the base defaults.
 */
#include "charting/base/iPlotDataNullList.h"

namespace {
constexpr Word kNullBit = 1;
constexpr Word kEmptyBit = 2;
constexpr Word kMarkerVisibleBit = 4;
constexpr Integer kMarkerStyleShift = 3;
constexpr Word kMarkerStyleBits = 15 << kMarkerStyleShift;

void SetBit(Word& extra, Word bit, bool on) { extra = on ? (extra | bit) : (extra & ~bit); }
}  // namespace

TiPlotDataNullList::TiPlotDataNullList() : TiPlotDataListOf(24, u"Delete size out of Range", false) {}

bool TiPlotDataNullList::GetNull(Integer Index) { return Point(Index).Extra & kNullBit; }
bool TiPlotDataNullList::GetEmpty(Integer Index) { return Point(Index).Extra & kEmptyBit; }
bool TiPlotDataNullList::GetMarkerVisible(Integer Index) { return Point(Index).Extra & kMarkerVisibleBit; }

TiPlotMarkerStyle TiPlotDataNullList::GetMarkerStyle(Integer Index) {
  const Integer style = (Point(Index).Extra & kMarkerStyleBits) >> kMarkerStyleShift;
  // Four bits hold 0 to 15; a value above the last style reads as a circle, so the cast stays
  // within the enumeration.
  return style <= ipmsCharacter ? static_cast<TiPlotMarkerStyle>(style) : ipmsCircle;
}

void TiPlotDataNullList::SetNull(Integer Index, bool Value) { SetBit(Point(Index).Extra, kNullBit, Value); }
void TiPlotDataNullList::SetEmpty(Integer Index, bool Value) { SetBit(Point(Index).Extra, kEmptyBit, Value); }
void TiPlotDataNullList::SetMarkerVisible(Integer Index, bool Value) {
  SetBit(Point(Index).Extra, kMarkerVisibleBit, Value);
}

void TiPlotDataNullList::SetMarkerStyle(Integer Index, TiPlotMarkerStyle Value) {
  Word& extra = Point(Index).Extra;
  // The old style is cleared before the new one is merged in: Extra 5 (Null, marker visible) with
  // style 2 gives 5 | 16 = 21.
  extra = static_cast<Word>((extra & ~kMarkerStyleBits) | ((Value & 15) << kMarkerStyleShift));
}

Integer TiPlotDataNullList::Add(double X, double Y, bool Null, bool Empty) {
  TiPlotDataNull point{X, Y, 0};
  SetBit(point.Extra, kNullBit, Null);
  SetBit(point.Extra, kEmptyBit, Empty);
  // Visibility and style are copied from the channel now, so later changes to those defaults do
  // not reach this point.
  SetBit(point.Extra, kMarkerVisibleBit, StoredMarkerVisible);
  point.Extra |= static_cast<Word>((StoredMarkerStyle & 15) << kMarkerStyleShift);
  return Store(point);
}

void TiPlotDataNullList::GetXYEmptyNull(Integer Index, double& X, double& Y, bool& Empty, bool& Null) {
  const TiPlotDataNull& point = Point(Index);
  X = point.X;
  Y = point.Y;
  Empty = point.Extra & kEmptyBit;
  Null = point.Extra & kNullBit;
}
