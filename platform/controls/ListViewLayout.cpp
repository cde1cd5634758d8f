// Where the list view shows its items in each style, what lies under a point, the neighbours the
// arrow keys move between, and scrolling with the window's scroll bars.
//
// The report has a row per item under the header, scrolled by whole rows down and by pixels
// across. The list fills columns top to bottom, as wide as the widest item, scrolled by whole
// columns. The icon styles fill rows left to right in cells of one size, scrolled by pixels down.
#include <algorithm>

#include "platform/controls/HeaderControl.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/ImageList.h"

namespace {
// Turns item indexes into client rectangles and points back into indexes, from shared measures:
// the cell size, the items per line and the scroll position FScroll. LayoutOf cuts an item's cell
// into state, picture and label; painting, hit testing and DisplayRect take their rectangles from
// it, so they agree. FScroll changes its unit with the style: rows or columns where whole lines
// scroll, pixels elsewhere. Scroll messages, the wheel and MakeVisible work out a wanted position
// and leave the clamping to ScrollTo. UpdateScrollBars clamps again, because a new size or item
// count can leave the old position out of range.
constexpr Integer kTextMargin = 2;   // inside a label, either side of the text
constexpr Integer kIconGap = 2;      // after a small picture
// Both the width kept for a check box and the least height of a row; the painter centres a smaller
// box in it.
constexpr Integer kCheckBoxSize = 16;
constexpr Integer kCellGap = 8;      // between the cells of the list and small-icon styles
constexpr Integer kIconSpacing = 43;  // a large-icon cell's width beyond its picture
constexpr Integer kReportLine = 16;   // pixels per line when the report scrolls across
// Counts the closing null, so at most 259 characters come through.
constexpr Integer kTextMax = 260;     // the longest text display info asks for
}  // namespace

// ---- what is shown -------------------------------------------------------------------------

String TCustomListView::DisplayText(Integer Index, Integer Column) const {
  Char buffer[kTextMax];
  // Starts empty, so a request nobody answers gives an empty string and not stack garbage.
  buffer[0] = 0;
  NMLVDISPINFO info;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = Index;
  info.item.iSubItem = Column;
  info.item.pszText = buffer;
  info.item.cchTextMax = kTextMax;
  info.item.lParam = reinterpret_cast<LPARAM>(FItems->Item(Index));
  NotifySelf(const_cast<TCustomListView*>(this), LVN_GETDISPINFO, info.hdr);
  // Ends the text even if the handler filled the whole buffer without a null.
  buffer[kTextMax - 1] = 0;
  return String(buffer);
}

Integer TCustomListView::DisplayImage(Integer Index) {
  TListItem* item = FItems->Item(Index);
  NMLVDISPINFO info;
  info.item.mask = LVIF_IMAGE;
  info.item.iItem = Index;
  // Goes out holding the item's own index, which is what comes back when the handler leaves it
  // alone.
  info.item.iImage = item->FImageIndex;
  info.item.lParam = reinterpret_cast<LPARAM>(item);
  NotifySelf(this, LVN_GETDISPINFO, info.hdr);
  return info.item.iImage;
}

Integer TCustomListView::LineHeight() const {
  // Zero means not measured yet. The height is kept after the first call, so a change of font has
  // to put the field back to 0.
  if (FLineHeight == 0) FLineHeight = MeasureFont(Font()).tmHeight;
  return FLineHeight;
}

Integer TCustomListView::RowHeight() const {
  // With a 13 pixel font and no pictures this gives max(16, 16) = 16; pictures 32 high raise it to
  // 32. It is never 0, which the divisions by row height rely on.
  Integer h = std::max<Integer>(LineHeight() + 3, kCheckBoxSize);
  if (FSmallImages != nullptr) h = std::max(h, FSmallImages->Height());
  if (FStateImages != nullptr) h = std::max(h, FStateImages->Height());
  return h;
}

Integer TCustomListView::HeaderHeight() const {
  // Zero without a header lets callers subtract it or compare with it without asking for the style
  // first.
  if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
  return LineHeight() + 4;
}

// The room before a picture: the check box, or the state pictures when there are any.
Integer TCustomListView::StateWidth() const {
  // Check boxes win over state pictures when both are set, as they do in painting.
  if (FCheckboxes) return kCheckBoxSize;
  return FStateImages != nullptr ? FStateImages->Width() : 0;
}

Integer TCustomListView::IconWidth() const { return FSmallImages != nullptr ? FSmallImages->Width() + kIconGap : 0; }

Integer TCustomListView::LabelWidth(Integer Index) const {
  // The margins are added here because the painter takes them off again before it draws the text.
  return MeasureText(Font(), DisplayText(Index, 0), TRect(), DT_SINGLELINE | DT_NOPREFIX).Width() + 2 * kTextMargin;
}

TSize TCustomListView::CellSize() const {
  switch (FViewStyle) {
    case vsIcon: {
      const Integer w = FLargeImages != nullptr ? FLargeImages->Width() : 32;
      const Integer h = FLargeImages != nullptr ? FLargeImages->Height() : 32;
      // With 32 by 32 pictures and a 13 pixel font a cell is 32 + 43 = 75 wide and 32 + 26 + 12 =
      // 70 high. Only the width has a lower limit for small pictures.
      return TSize(std::max<Integer>(w, 32) + kIconSpacing, h + 2 * LineHeight() + 12);
    }
    case vsList:
    case vsSmallIcon: {
      // A negative width means not measured. Measuring asks for the text of every item, so the
      // result is kept; whatever changes a text, the font or the items has to make it negative
      // again.
      if (FLabelWidthMax < 0) {
        FLabelWidthMax = 0;
        for (Integer i = 0; i < FItems->Count(); ++i) FLabelWidthMax = std::max(FLabelWidthMax, LabelWidth(i));
      }
      Integer w = StateWidth() + IconWidth() + FLabelWidthMax + kCellGap;
      // A list column never gets wider than the view; its labels are cut short instead.
      if (FViewStyle == vsList) w = std::min(w, std::max<Integer>(const_cast<TCustomListView*>(this)->ClientWidth(), 1));
      // At least 1 wide, since callers divide by it.
      return TSize(std::max<Integer>(w, 1), RowHeight());
    }
    // The width is 0 without columns; the report's own arithmetic divides by the row height only.
    case vsReport: return TSize(ColumnsWidth(), RowHeight());
  }
  return TSize();
}

Integer TCustomListView::ItemsPerLine() const {
  auto* self = const_cast<TCustomListView*>(this);
  switch (FViewStyle) {
    // Counts whole rows only: 100 pixels at 16 a row hold 6. The lower limit of 1 keeps the
    // divisions by this count valid in a tiny window.
    case vsList: return std::max<Integer>(self->ClientHeight() / RowHeight(), 1);
    case vsIcon:
    case vsSmallIcon: return std::max<Integer>(self->ClientWidth() / CellSize().cx, 1);
    case vsReport: return 1;
  }
  return 1;
}

Integer TCustomListView::LineCount() const {
  const Integer per = ItemsPerLine();
  // Rounds up: 10 items at 4 a line take (10 + 3) / 4 = 3 lines, and no items take none.
  return (FItems->Count() + per - 1) / per;
}

Integer TCustomListView::VisibleLines() const {
  auto* self = const_cast<TCustomListView*>(this);
  switch (FViewStyle) {
    // Lines that fit whole: a client height of 200 less a 17 pixel header gives 183 / 16 = 11
    // rows. The strip left over may show part of one more, which Paint adds itself.
    case vsReport: return std::max<Integer>((self->ClientHeight() - HeaderHeight()) / RowHeight(), 1);
    case vsList: return std::max<Integer>(self->ClientWidth() / CellSize().cx, 1);
    default: return std::max<Integer>(self->ClientHeight() / CellSize().cy, 1);
  }
}

std::vector<Integer> TCustomListView::ColumnOrder() const {
  std::vector<Integer> order = FHeader->OrderArray();
  // An order that doesn't match the columns in number can't be used as indexes into them, so the
  // columns then count in their natural order.
  if (static_cast<Integer>(order.size()) != FColumns->Count()) {
    order.clear();
    for (Integer i = 0; i < FColumns->Count(); ++i) order.push_back(i);
  }
  return order;
}

Integer TCustomListView::ColumnLeft(Integer Column) const {
  // Adds up the columns shown before this one, not those with lower indexes. With widths 50, 80,
  // 30 shown in the order 2, 0, 1 and a scroll of 10, column 1 starts at -10 + 30 + 50 = 70.
  Integer x = -FScroll.X;
  for (Integer c : ColumnOrder()) {
    if (c == Column) break;
    x += FColumns->Items(c)->Width();
  }
  return x;
}

Integer TCustomListView::ColumnsWidth() const {
  Integer w = 0;
  for (Integer i = 0; i < FColumns->Count(); ++i) w += FColumns->Items(i)->Width();
  return w;
}

// The cell's top left; the report's is its row's.
TPoint TCustomListView::CellOrigin(Integer Index) const {
  const TSize cell = CellSize();
  const Integer per = ItemsPerLine();
  switch (FViewStyle) {
    case vsReport: return TPoint(-FScroll.X, HeaderHeight() + (Index - FScroll.Y) * RowHeight());
    // With 6 items a column, cells 86 by 16 and one column scrolled off, item 14 is in column 2 at
    // row 2, so its origin is (86, 32).
    case vsList: return TPoint((Index / per - FScroll.X) * cell.cx, Index % per * cell.cy);
    // With 4 items a row, cells 75 by 70 and a scroll of 30 pixels, item 9 is in row 2 at place 1,
    // so its origin is (75, 110).
    default: return TPoint(Index % per * cell.cx, Index / per * cell.cy - FScroll.Y);
  }
}

TCustomListView::TItemLayout TCustomListView::LayoutOf(Integer Index) const {
  TItemLayout l;
  const TPoint o = CellOrigin(Index);
  const TSize cell = CellSize();
  if (FViewStyle == vsIcon) {
    const Integer iw = FLargeImages != nullptr ? FLargeImages->Width() : 32;
    const Integer ih = FLargeImages != nullptr ? FLargeImages->Height() : 32;
    // The picture is centred across the cell: 32 in 75 leaves 21 pixels on its left.
    l.Icon = TRect(o.X + (cell.cx - iw) / 2, o.Y + 2, o.X + (cell.cx - iw) / 2 + iw, o.Y + 2 + ih);
    // The state picture stands left of the icon with their bottoms level. With neither check boxes
    // nor state pictures the rectangle is empty and no point hits it.
    const Integer sh = FCheckboxes ? kCheckBoxSize : FStateImages != nullptr ? FStateImages->Height() : 0;
    l.State = TRect(l.Icon.Left - StateWidth(), l.Icon.Bottom - sh, l.Icon.Left, l.Icon.Bottom);
    // The label is centred below the picture, on at most two lines.
    const Integer room = cell.cx - 2 - 2 * kTextMargin;
    // Wraps in the same width and with the same break flags as the painter, so the measured lines
    // are the lines drawn.
    TRect text = MeasureText(Font(), DisplayText(Index, 0), TRect(0, 0, room, 0),
                             DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    // An unbreakable word can measure wider than the room, hence the limit.
    const Integer w = std::min<Integer>(text.Width(), room) + 2 * kTextMargin;
    const Integer h = std::min<Integer>(text.Height(), 2 * LineHeight());
    const Integer left = o.X + (cell.cx - w) / 2;
    l.Label = TRect(left, l.Icon.Bottom + 4, left + w, l.Icon.Bottom + 4 + h);
    l.Bounds = TRect(std::min(l.Label.Left, l.State.Left), l.Icon.Top, std::max(l.Label.Right, l.Icon.Right), l.Label.Bottom);
    return l;
  }
  const Integer h = RowHeight();
  // The parts are laid from left to right between these two edges, and none may pass the right
  // one.
  Integer left = o.X, right = o.X + cell.cx;
  if (FViewStyle == vsReport) {
    // The user can move column 0 away from the front, so the caption's parts follow that column
    // and not the start of the row. Without columns they have no width.
    left = FColumns->Count() > 0 ? ColumnLeft(0) : o.X;
    right = FColumns->Count() > 0 ? left + FColumns->Items(0)->Width() : o.X;
  }
  l.State = TRect(left, o.Y, std::min(left + StateWidth(), right), o.Y + h);
  const Integer iconLeft = l.State.Right;
  // In a column 20 wide, a 16 pixel state leaves 4 for the picture, and the painter skips a
  // picture that doesn't fit. The gap after the picture is in neither picture nor label, so a
  // point there hits hpElsewhere.
  const Integer iconRight = FSmallImages != nullptr ? std::min(iconLeft + FSmallImages->Width(), right) : iconLeft;
  l.Icon = TRect(iconLeft, o.Y, iconRight, o.Y + h);
  const Integer labelLeft = std::min(iconLeft + IconWidth(), right);
  // The report's label fills its first column; elsewhere it is as wide as the text.
  const Integer labelRight = FViewStyle == vsReport ? right : std::min(labelLeft + LabelWidth(Index), right - kCellGap / 2);
  // When the column is too narrow for a label, its right edge could fall before its left; this
  // makes the width 0 instead of negative.
  l.Label = TRect(labelLeft, o.Y, std::max(labelLeft, labelRight), o.Y + h);
  // A report item covers its whole row across all columns, elsewhere only as far as its label.
  l.Bounds = FViewStyle == vsReport ? TRect(o.X, o.Y, o.X + ColumnsWidth(), o.Y + h) : TRect(left, o.Y, l.Label.Right, o.Y + h);
  return l;
}

TRect TListItem::DisplayRect(TDisplayCode Code) const {
  TCustomListView* view = ListView();
  // Worked out afresh on each call, so the result follows the current scroll position. The item
  // must belong to a view.
  const TCustomListView::TItemLayout l = view->LayoutOf(Index());
  switch (Code) {
    case drBounds: return l.Bounds;
    case drIcon: return l.Icon;
    case drLabel: return l.Label;
    case drSelectBounds: {
      if (view->FViewStyle == vsReport && view->FRowSelect) return l.Bounds;
      TRect r = l.Label;
      // Covers picture and label but not the state. An empty picture rectangle is ignored by the
      // union, which then is the label alone.
      UnionRect(r, l.Icon, l.Label);
      return r;
    }
  }
  return TRect();
}

TRect TCustomListView::ItemRect(Integer Index) const { return FItems->Item(Index)->DisplayRect(drBounds); }

// ---- hit testing ---------------------------------------------------------------------------

TCustomListView::THit TCustomListView::HitTest(Integer X, Integer Y) const {
  THit hit;
  auto* self = const_cast<TCustomListView*>(this);
  // Negative coordinates must go out here: division rounds toward zero, so X = -3 would otherwise
  // count as the first cell.
  if (X < 0 || Y < HeaderHeight() || X >= self->ClientWidth() || Y >= self->ClientHeight() || FItems->Count() == 0)
    return hit;
  const TSize cell = CellSize();
  const Integer per = ItemsPerLine();
  Integer index = -1;
  switch (FViewStyle) {
    // With 5 rows scrolled off, a 17 pixel header and 16 pixel rows, Y = 60 gives 5 + 43 / 16 = 7.
    case vsReport: index = FScroll.Y + (Y - HeaderHeight()) / RowHeight(); break;
    case vsList:
      // The strip below the last whole row belongs to no item; without this test it would hit the
      // top item of the next column.
      if (Y / cell.cy < per) index = (X / cell.cx + FScroll.X) * per + Y / cell.cy;
      break;
    default:
      // Likewise the strip right of the last whole cell would otherwise hit the first item of the
      // next row.
      if (X / cell.cx < per) index = (Y + FScroll.Y) / cell.cy * per + X / cell.cx;
      break;
  }
  if (index < 0 || index >= FItems->Count()) return hit;
  const TItemLayout l = LayoutOf(index);
  const TPoint p(X, Y);
  // Set for now: a point inside the cell but outside the item's bounds puts it back to -1 below.
  // The bounds are tested last because they contain the other parts.
  hit.Index = index;
  if (PtInRect(l.State, p)) hit.Part = hpStateIcon;
  else if (PtInRect(l.Icon, p)) hit.Part = hpIcon;
  else if (PtInRect(l.Label, p)) hit.Part = hpLabel;
  else if (PtInRect(l.Bounds, p)) hit.Part = hpElsewhere;
  else hit.Index = -1;
  return hit;
}

TListItem* TCustomListView::ItemHit(const THit& Hit) const {
  if (Hit.Index < 0) return nullptr;
  // Off the picture and the label a report row belongs to its item with RowSelect only.
  if (Hit.Part == hpElsewhere && !(FViewStyle == vsReport && FRowSelect)) return nullptr;
  return FItems->Item(Hit.Index);
}

TListItem* TCustomListView::GetItemAt(Integer X, Integer Y) const { return ItemHit(HitTest(X, Y)); }

// The item next to Index in Direction as the view shows them, -1 for none. A step down or right
// into a shorter last line lands on the last item.
Integer TCustomListView::Neighbour(Integer Index, TSearchDirection Direction) const {
  const Integer count = FItems->Count();
  if (Index < 0 || Index >= count) return -1;
  const Integer per = ItemsPerLine();
  const Integer lastLine = (count - 1) / per;
  auto valid = [&](Integer i) { return i >= 0 && i < count ? i : -1; };
  // With 10 items at 4 a line, a step on from item 7 aims at 11, past the end; item 7 isn't on the
  // last line, so it lands on 9. From 9 itself there is nowhere to go and the answer is -1.
  auto across = [&](Integer i) { return i < count ? i : Index / per < lastLine ? count - 1 : -1; };
  switch (FViewStyle) {
    case vsReport:
      if (Direction == sdAbove) return valid(Index - 1);
      if (Direction == sdBelow || Direction == sdAll) return valid(Index + 1);
      return -1;
    case vsList:
      switch (Direction) {
        case sdAbove: return valid(Index - 1);
        case sdBelow:
        case sdAll: return valid(Index + 1);
        case sdLeft: return valid(Index - per);
        case sdRight: return across(Index + per);
      }
      return -1;
    default:
      switch (Direction) {
        // Steps along a row stop at its ends and don't wrap to the next row.
        case sdLeft: return Index % per > 0 ? Index - 1 : -1;
        case sdRight: return Index % per < per - 1 ? valid(Index + 1) : -1;
        case sdAbove: return valid(Index - per);
        case sdBelow: return across(Index + per);
        case sdAll: return valid(Index + 1);
      }
      return -1;
  }
}

// ---- scrolling -----------------------------------------------------------------------------

TPoint TCustomListView::MaxScroll() const {
  auto* self = const_cast<TCustomListView*>(this);
  switch (FViewStyle) {
    case vsReport:
      // The largest position that still fills the view, in FScroll's units: columns 500 wide in a
      // client of 300 give 200 pixels, and 100 rows with 11 visible give row 89.
      return TPoint(std::max<Integer>(ColumnsWidth() - self->ClientWidth(), 0),
                    std::max<Integer>(FItems->Count() - VisibleLines(), 0));
    case vsList: return TPoint(std::max<Integer>(LineCount() - VisibleLines(), 0), 0);
    default: return TPoint(0, std::max<Integer>(LineCount() * CellSize().cy - self->ClientHeight(), 0));
  }
}

void TCustomListView::LayoutChanged() {
  // While an update is open the measures aren't worked out again for each change, and Paint draws
  // nothing either.
  if (FItems->FUpdateCount > 0) return;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListView::UpdateScrollBars() {
  // Showing or hiding a bar resizes the client area, which can lead back here in the middle of a
  // round.
  if (FUpdatingScrollBars) return;
  FUpdatingScrollBars = true;
  // Showing a bar narrows the client area, which may call for the other bar: a few rounds settle it.
  for (Integer round = 0; round < 3 && HandleAllocated(); ++round) {
    const DWORD before = Style() & (WS_HSCROLL | WS_VSCROLL);
    // Measured again each round, since the bars set in the last one may have changed the client
    // size.
    const TPoint max = MaxScroll();
    FScroll = TPoint(std::clamp<Integer>(FScroll.X, 0, max.X), std::clamp<Integer>(FScroll.Y, 0, max.Y));
    SCROLLINFO h, v;
    h.fMask = v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    h.nMin = v.nMin = 0;
    switch (FViewStyle) {
      case vsReport:
        // The range's end is inclusive, hence the - 1. With 11 rows visible, 11 items give an end
        // of 10 and a page of 11, so the bar hides; 12 items show it with one position to scroll.
        h.nMax = ColumnsWidth() - 1;
        h.nPage = static_cast<UINT>(ClientWidth());
        v.nMax = FItems->Count() - 1;
        v.nPage = static_cast<UINT>(VisibleLines());
        break;
      case vsList:
        h.nMax = LineCount() - 1;
        h.nPage = static_cast<UINT>(VisibleLines());
        // One unit with a page of one has nothing to scroll, so Windows hides this bar.
        v.nMax = 0;
        v.nPage = 1;
        break;
      default:
        h.nMax = 0;
        h.nPage = 1;
        v.nMax = LineCount() * CellSize().cy - 1;
        v.nPage = static_cast<UINT>(ClientHeight());
        break;
    }
    h.nPos = FScroll.X;
    v.nPos = FScroll.Y;
    SetScrollInfo(Handle(), SB_HORZ, &h, true);
    SetScrollInfo(Handle(), SB_VERT, &v, true);
    if ((Style() & (WS_HSCROLL | WS_VSCROLL)) == before) break;
  }
  // The last round may have changed the client area again, and without a window handle no round
  // ran at all, so the position is clamped once more.
  const TPoint max = MaxScroll();
  FScroll = TPoint(std::clamp<Integer>(FScroll.X, 0, max.X), std::clamp<Integer>(FScroll.Y, 0, max.Y));
  FUpdatingScrollBars = false;
  PlaceHeader();
}

void TCustomListView::PlaceHeader() {
  const bool shown = FViewStyle == vsReport && FShowColumnHeaders;
  // Moves left with the columns and grows by as much, so its right end stays at the client's edge:
  // scrolled by 40 in 300 it runs from -40 with a width of 340.
  if (shown) FHeader->SetBounds(-FScroll.X, 0, ClientWidth() + FScroll.X, HeaderHeight());
  FHeader->SetVisible(shown);
}

void TCustomListView::ScrollTo(TPoint Position) {
  const TPoint max = MaxScroll();
  // Callers may pass positions beyond either end and rely on this.
  Position = TPoint(std::clamp<Integer>(Position.X, 0, max.X), std::clamp<Integer>(Position.Y, 0, max.Y));
  if (Position == FScroll) return;
  // Edit and tip stand over an item's old place, so they go before the view moves. A call that
  // changes nothing has returned by now and leaves them alone.
  FinishEdit(false);
  HideInfoTip();
  FScroll = Position;
  if (HandleAllocated()) {
    SetScrollPos(Handle(), SB_HORZ, FScroll.X, true);
    SetScrollPos(Handle(), SB_VERT, FScroll.Y, true);
  }
  PlaceHeader();
  Invalidate();
}

void TCustomListView::Scroll(Integer DX, Integer DY) {
  auto rounded = [](Integer pixels, Integer unit) {
    // Rounds to the nearest unit, halves away from zero: with rows of 16, 8 gives 1, 7 gives 0 and
    // -8 gives -1.
    return (pixels >= 0 ? pixels + unit / 2 : pixels - unit / 2) / unit;
  };
  switch (FViewStyle) {
    case vsReport: ScrollTo(TPoint(FScroll.X + DX, FScroll.Y + rounded(DY, RowHeight()))); break;
    case vsList: ScrollTo(TPoint(FScroll.X + rounded(DX, CellSize().cx), 0)); break;
    default: ScrollTo(TPoint(0, FScroll.Y + DY)); break;
  }
}

void TCustomListView::ScrollMessage(Integer Bar, WPARAM WParam) {
  const bool vertical = Bar == SB_VERT;
  TPoint p = FScroll;
  // Refers into the copy, so the cases below move the right axis without touching FScroll until
  // ScrollTo compares the two.
  Integer& pos = vertical ? p.Y : p.X;
  Integer line = 1, page = VisibleLines();
  if (FViewStyle == vsReport && !vertical) {
    line = kReportLine;
    page = ClientWidth();
  } else if (FViewStyle == vsIcon || FViewStyle == vsSmallIcon) {
    line = RowHeight();
    page = ClientHeight();
  }
  switch (LoWord(WParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = vertical ? MaxScroll().Y : MaxScroll().X; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries only 16 bits of the thumb's position, too few for a long view scrolled
      // by pixels, so the full value is asked for.
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(Handle(), Bar, &si)) pos = si.nTrackPos;
      break;
    }
    default: return;
  }
  ScrollTo(p);
}

bool TCustomListView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Stays 3 if the system setting can't be read.
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A count of lines in spite of its name: one notch of 120 at 3 lines gives 3. Turning away from
  // the user is positive and moves toward the start, so it is subtracted.
  const Integer notches = WheelDelta * static_cast<Integer>(lines) / WHEEL_DELTA;
  switch (FViewStyle) {
    case vsReport: ScrollTo(TPoint(FScroll.X, FScroll.Y - notches)); break;
    // The list scrolls across, a column a notch.
    case vsList: ScrollTo(TPoint(FScroll.X - WheelDelta / WHEEL_DELTA, 0)); break;
    default: ScrollTo(TPoint(0, FScroll.Y - notches * RowHeight())); break;
  }
  // Counts as handled even when the view was already at its end and didn't move.
  return true;
}

void TListItem::MakeVisible(bool PartialOK) {
  TCustomListView* view = ListView();
  const Integer index = Index();
  TPoint p = view->FScroll;
  if (view->FViewStyle == vsReport || view->FViewStyle == vsList) {
    // Rows of the report, columns of the list: whole lines.
    const Integer line = view->FViewStyle == vsReport ? index : index / view->ItemsPerLine();
    Integer& first = view->FViewStyle == vsReport ? p.Y : p.X;
    const Integer visible = view->VisibleLines();
    const TRect bounds = DisplayRect(drBounds);
    const TRect client = view->ClientRect();
    const bool partly = view->FViewStyle == vsReport ? bounds.Top < client.Bottom : bounds.Left < client.Right;
    if (line < first) first = line;
    else if (line >= first + visible && !(PartialOK && line == first + visible && partly)) first = line - visible + 1;
  } else {
    const Integer cellHeight = view->CellSize().cy;
    const Integer top = index / view->ItemsPerLine() * cellHeight;
    const Integer height = view->ClientHeight();
    // An item cut off at the top is brought in whole even with PartialOK; that only spares one cut
    // off at the bottom. A cell at 140, 70 high in a view of 180, scrolls from 0 to 30.
    if (top < p.Y) p.Y = top;
    else if (top + cellHeight > p.Y + height && !(PartialOK && top < p.Y + height)) p.Y = top + cellHeight - height;
  }
  view->ScrollTo(p);
}

TListItem* TCustomListView::TopItem() const {
  Integer index = 0;
  switch (FViewStyle) {
    case vsReport: index = FScroll.Y; break;
    case vsList: index = FScroll.X * ItemsPerLine(); break;
    // Rounds down, so a row partly scrolled off still counts as the top one.
    default: index = FScroll.Y / CellSize().cy * ItemsPerLine(); break;
  }
  // An empty list gives null.
  return index < FItems->Count() ? FItems->Item(index) : nullptr;
}

Integer TCustomListView::VisibleRowCount() const {
  switch (FViewStyle) {
    case vsReport: return VisibleLines();
    case vsList: return VisibleLines() * ItemsPerLine();
    // The icon styles answer with all items, in view or not.
    default: return FItems->Count();
  }
}
