// The data cursor under the user's hands: dragging pointers and hint, snapping to data points,
// the keys and the popup menu.

#include <algorithm>
#include <cmath>
#include <limits>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/system/StringUtils.h"

namespace {

// Turns mouse, key and menu input into positions of the data cursor's two pointers and its hint,
// each kept as a percentage of the data view. A press picks the item and notes where it stands in
// pixels, moves shift it with the mouse, and the release snaps a pointer. Snapping runs in two
// steps that share FSnapToIndexChannel and FSnapToIndexData: SnapPointer finds the nearest point
// and stores it there, then MovePointerToPoint places the pointer on it. The key handler repeats
// that search before each step, and the menu handlers snap again when the channel or the snap
// option changes.
bool PtIn(const TRect& Rect, Integer X, Integer Y) {
  return X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom;
}

// Accepts null so that the result of a failed dynamic_cast can be passed straight in; callers then
// need to test only the axis.
TiPlotAxis* XAxisOf(TiPlotComponent* Plot, TiPlotChannelCustom* Channel) {
  return Channel == nullptr ? nullptr : Plot->GetXAxisByName(Channel->XAxisName());
}

}  // namespace

// ---- hit test and dragging -----------------------------------------------------------------------

bool TiPlotDataCursor::iHitTest(const TiPlotMouseData& MouseData) {
  if (FDataView == nullptr) return false;
  // The show flags come first, so the rectangle of a hidden pointer or hint takes no hits.
  return (FPointer1Show && PtIn(FPointer1Rect, MouseData.X, MouseData.Y)) ||
         (FPointer2Show && PtIn(FPointer2Rect, MouseData.X, MouseData.Y)) ||
         (FHintShowing && PtIn(FHintRect, MouseData.X, MouseData.Y));
}

// Returns a reference, so the press reads and the move writes the same field. With diNone it would
// yield the hint's position, so callers make sure first that an item is held.
double& TiPlotDataCursor::DraggedPosition() {
  switch (FDragItem) {
    case diPointer1: return FPointer1Position;
    case diPointer2: return FPointer2Position;
    default: return FHintPosition;
  }
}

void TiPlotDataCursor::DoMouseLeft(const TiPlotMouseData& MouseData) {
  if (FDataView == nullptr) return;
  FMouseDownX = MouseData.X;
  FMouseDownY = MouseData.Y;
  // The hint lies over the pointer, so it takes the press first.
  if (FHintShowing && PtIn(FHintRect, MouseData.X, MouseData.Y))
    FDragItem = diHint;
  else if (FPointer1Show && PtIn(FPointer1Rect, MouseData.X, MouseData.Y))
    FDragItem = diPointer1;
  else if (FPointer2Show && PtIn(FPointer2Rect, MouseData.X, MouseData.Y))
    FDragItem = diPointer2;
  else
    return;
  const double position = DraggedPosition();
  // Kept with the press point so that DoMouseMove can preserve the distance between mouse and
  // item; without it the item would jump to the mouse on the first move.
  FMouseDownXPixels = FDataView->PositionPercentToPixelsX(position);
  FMouseDownYPixels = FDataView->PositionPercentToPixelsY(position);
  DoInvalidateNow();
  UpdateValues();
}

void TiPlotDataCursor::DoMouseMove(const TiPlotMouseData& MouseData) {
  if (FDragItem == diNone || FDataView == nullptr) return;
  bool alongX;
  switch (FDragItem) {
    // A vertical pointer travels along X, but a vertical hint travels along Y, hence the opposite
    // comparison for the hint.
    case diPointer1: alongX = FPointer1Orientation == ioVertical; break;
    case diPointer2: alongX = FPointer2Orientation == ioVertical; break;
    default: alongX = FHintOrientation == ioHorizontal; break;
  }
  // The item keeps its offset from the mouse: a pointer at pixel 205 pressed at 210 goes to 260 +
  // 205 - 210 = 255 when the mouse reaches 260.
  const double position = alongX
                              ? FDataView->PixelsXToPositionPercent(MouseData.X + FMouseDownXPixels - FMouseDownX)
                              : FDataView->PixelsYToPositionPercent(MouseData.Y + FMouseDownYPixels - FMouseDownY);
  // The mouse may leave the view during a drag; the item then stays at the edge.
  DraggedPosition() = std::clamp(position, 0.0, 100.0);
  UpdateValues();
  DoInvalidateNow();
}

void TiPlotDataCursor::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (FDragItem == diNone) return;
  // Must run before FDragItem is reset, since that tells which pointer to snap. The hint stays
  // where it was dropped.
  if (FDragItem != diHint) SnapPointer(FDragItem == diPointer1);
  FDragItem = diNone;
  DoInvalidateNow();
  if (MouseDown() && iHitTest(MouseData)) Owner()->DoObjectClick(this);
}

// ---- snapping --------------------------------------------------------------------------------

void TiPlotDataCursor::DoSnapToDataPoint() {
  // Each call overwrites the stored channel and index, so after a snap of both they belong to
  // pointer 2.
  SnapPointer(true);
  SnapPointer(false);
}

// Returns the index of the point whose X is closest, or -1 with Distance left at 1e300 when there
// is none. The end tests rely on the points being in ascending order of X.
Integer TiPlotDataCursor::NearestPoint(TiPlotChannel* Channel, double X, double& Distance) const {
  Distance = 1e300;
  const Integer count = Channel->Count();
  if (count == 0) return -1;
  Integer index;
  if (X >= Channel->GetDataX(count - 1)) {
    index = count - 1;
  } else if (X <= Channel->GetDataX(0)) {
    index = 0;
  } else {
    // Both neighbours are checked because the nearest point may lie on either side of the index
    // found. With points at 10 and 20 and X = 16, index 0 is 6 away and index 1 only 4, so 1 wins;
    // at X = 15 the index found stays. The two candidates are fixed before the loop, so a change
    // of index does not shift them.
    index = Channel->CalcIndex(X);
    if (index < 0) return -1;
    // A neighbour wins only when it is strictly nearer.
    for (Integer neighbour : {index - 1, index + 1})
      if (neighbour >= 0 && neighbour < count &&
          std::fabs(X - Channel->GetDataX(neighbour)) < std::fabs(X - Channel->GetDataX(index)))
        index = neighbour;
  }
  Distance = std::fabs(X - Channel->GetDataX(index));
  return index;
}

void TiPlotDataCursor::SnapPointer(bool Pointer1) {
  // Leaving here keeps the pointer and the stored channel and index as they are.
  if (!FSnapToDataPoint || dynamic_cast<TiPlot*>(Owner()) == nullptr || FStyle == ipcsDeltaY) return;
  TiPlotComponent* plot = Owner();
  // The axis conversions work with fractions from 0 to 1, the pointers with 0 to 100.
  const double percent = (Pointer1 ? FPointer1Position : FPointer2Position) / 100;
  // Cleared first, so that when no channel qualifies MovePointerToPoint gets -1 and leaves the
  // pointer alone.
  FSnapToIndexChannel = -1;
  FSnapToIndexData = -1;
  double best = 1e300;
  for (Integer i = 0; i < plot->ChannelCount(); ++i) {
    TiPlotChannelCustom* candidate = plot->GetChannel(i);
    if (!IsAllChannels() && candidate != Channel()) continue;
    auto* channel = dynamic_cast<TiPlotChannel*>(candidate);
    // A channel of another class casts to null, gets no axis and is skipped below.
    TiPlotAxis* axis = XAxisOf(plot, channel);
    if (axis == nullptr) continue;
    double distance;
    // The same percentage is converted on each channel's own X axis, so it can stand for a
    // different X value per channel.
    const Integer index = NearestPoint(channel, axis->PercentToPosition(percent), distance);
    // The first channel keeps a tie; a named channel is taken even without a point.
    if (!IsAllChannels() || (index >= 0 && distance < best)) {
      best = distance;
      FSnapToIndexChannel = i;
      FSnapToIndexData = index;
    }
  }
  MovePointerToPoint(FSnapToIndexChannel, FSnapToIndexData, 0, Pointer1);
}

// Puts a pointer on point Index + Step of a channel, scrolling its X axis if needed. Step is
// negated on a reversed scale, so that a step keeps its direction on screen. The sum is formed in
// Int64 so it cannot overflow, then clamped: index 3 with step 5 among 6 points gives 8, held at
// 5.
void TiPlotDataCursor::MovePointerToPoint(Integer ChannelIndex, Integer Index, Integer Step, bool Pointer1) {
  TiPlotComponent* plot = Owner();
  if (ChannelIndex < 0 || ChannelIndex >= plot->ChannelCount()) return;
  auto* channel = dynamic_cast<TiPlotChannel*>(plot->GetChannel(ChannelIndex));
  TiPlotAxis* axis = XAxisOf(plot, channel);
  // A negative index means no point was found; it is refused before the step is added, as clamping
  // would turn it into point 0.
  if (axis == nullptr || channel->Count() == 0 || Index < 0) return;
  // Index is held within the points (End asks for the largest index there is).
  Index = static_cast<Integer>(
      std::clamp<Int64>(static_cast<Int64>(Index) + (axis->ReverseScale() ? -Step : Step), 0, channel->Count() - 1));
  const double x = channel->GetDataX(Index);
  // A point beyond the axis scrolls it into view, 1/40 of the span inside the edge.
  if (x > axis->Max())
    axis->SetMin(x - axis->Span() + axis->Span() / 40);
  else if (x < axis->Min())
    axis->SetMin(x - axis->Span() / 40);
  // Taken after any scroll, because SetMin changes the range the percentage refers to. For an axis
  // from 0 to 100 and x = 120, the new minimum is 120 - 100 + 2.5 = 22.5.
  const double position = axis->PositionToPercent(x) * 100;
  if (Pointer1)
    SetPointer1Position(position);
  else
    SetPointer2Position(position);
}

// ---- keys ----------------------------------------------------------------------------------------

void TiPlotDataCursor::iKeyDown(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) {
  TiPlotManagerObject::iKeyDown(CharCode, Shift, PopupMenu);
  if (FDataView == nullptr) return;
  // Ctrl moves pointer 2.
  const bool pointer1 = !Shift.Contains(ssCtrl);
  if (!pointer1 && !FPointer2Show) return;
  // One pixel as a percentage, 0.25 for a view 400 pixels wide; a view without size gives 0
  // instead of a division by zero.
  const double px = FDataView->Width() != 0 ? 100.0 / FDataView->Width() : 0;
  const double py = FDataView->Height() != 0 ? 100.0 / FDataView->Height() : 0;
  const double hintPixel = FHintOrientation == ioVertical ? py : px;
  auto nudgeHint = [&](double Sign) { FHintPosition = std::clamp(FHintPosition + Sign * hintPixel, 0.0, 100.0); };

  if (FSnapToDataPoint) {
    const Word key = CharCode;
    // Other keys leave before SnapPointer, which would otherwise move the pointer on any key
    // press.
    if (key != VK_PRIOR && key != VK_NEXT && key != VK_END && key != VK_HOME && key != VK_LEFT && key != VK_RIGHT &&
        key != VK_UP && key != VK_DOWN)
      return;
    // Finds the current point afresh from the pointer's position: the stored index may belong to
    // the other pointer, and MovePointerToPoint does not update it after a step.
    SnapPointer(pointer1);
    auto move = [&](Integer Step) { MovePointerToPoint(FSnapToIndexChannel, FSnapToIndexData, Step, pointer1); };
    // With the axes exchanged the arrows along the X axis are Up and Down.
    const bool reversed = XYAxesReversed();
    switch (key) {
      case VK_PRIOR: move(5); break;
      case VK_NEXT: move(-5); break;
      // End and Home pass a fixed index with step 0, so a reversed scale does not swap them.
      case VK_END: MovePointerToPoint(FSnapToIndexChannel, std::numeric_limits<Integer>::max(), 0, pointer1); break;
      case VK_HOME: MovePointerToPoint(FSnapToIndexChannel, 0, 0, pointer1); break;
      // Arrows across the X axis cannot step through points, so they shift the hint by one pixel
      // instead.
      case VK_LEFT: reversed ? nudgeHint(-1) : move(-1); break;
      case VK_RIGHT: reversed ? nudgeHint(1) : move(1); break;
      case VK_UP: reversed ? move(1) : nudgeHint(1); break;
      case VK_DOWN: reversed ? move(-1) : nudgeHint(-1); break;
      default: break;
    }
    DoInvalidateNow();
    return;
  }

  // A reference to the field itself, so the switch may push it out of range and the clamp after it
  // puts that right.
  double& position = pointer1 ? FPointer1Position : FPointer2Position;
  const TiOrientation orientation = pointer1 ? FPointer1Orientation : FPointer2Orientation;
  const double along = orientation == ioVertical ? px : py;
  // Only pointer 1 takes the hint along. The hint follows its own orientation, so an arrow may
  // move the hint, the pointer, both or neither.
  const bool hint = pointer1 && FHintShow;
  switch (CharCode) {
    case VK_PRIOR: position += 5 * along; break;
    case VK_NEXT: position -= 5 * along; break;
    case VK_END: position = 100; break;
    case VK_HOME: position = 0; break;
    case VK_LEFT:
    case VK_RIGHT: {
      const double sign = CharCode == VK_RIGHT ? 1 : -1;
      if (hint && FHintOrientation == ioHorizontal) FHintPosition += sign * px;
      if (orientation == ioVertical) position += sign * px;
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      const double sign = CharCode == VK_UP ? 1 : -1;
      if (hint && FHintOrientation == ioVertical) FHintPosition += sign * py;
      if (orientation == ioHorizontal) position += sign * py;
      break;
    }
    default: return;
  }
  position = std::clamp(position, 0.0, 100.0);
  FHintPosition = std::clamp(FHintPosition, 0.0, 100.0);
  DoInvalidateNow();
}

// ---- popup menu ----------------------------------------------------------------------------------

namespace {

// A null OnClick makes a plain heading for a submenu; such an item is then passed as Parent for
// its entries.
TiMenuItem* AddItem(TMenuItem* Parent, TPopupMenu* Menu, const String& Caption, const TNotifyEvent& OnClick) {
  auto* item = new TiMenuItem(Menu);
  item->SetCaption(Caption);
  item->OnClick = OnClick;
  Parent->Add(item);
  return item;
}

}  // namespace

void TiPlotDataCursor::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotManagerObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
  TMenuItem* items = PopupMenu->Items();
  TiPlotComponent* plot = Owner();

  TiMenuItem* channels = AddItem(items, PopupMenu, TranslateString(u"Channel"), nullptr);
  const TNotifyEvent channelClick(this, &TiPlotDataCursor::MenuChannelClick);
  if (FChannelAllowAll) {
    TiMenuItem* all = AddItem(channels, PopupMenu, TranslateString(u"<All>"), channelClick);
    // Carries the untranslated name to MenuChannelClick, so the choice does not depend on the
    // caption's language.
    all->AString = u"<All>";
    all->SetChecked(IsAllChannels());
  }
  for (Integer i = 0; i < plot->ChannelCount(); ++i) {
    TiPlotChannelCustom* channel = plot->GetChannel(i);
    if (!channel->Visible()) continue;
    // Titles may span several lines; the breaks are dropped from the caption, while AString below
    // holds the name used for the lookup.
    TiMenuItem* item =
        AddItem(channels, PopupMenu, StringReplace(channel->TitleText(), u"\r\n", u"", {rfReplaceAll}), channelClick);
    item->AString = channel->Name();
    item->SetChecked(!IsAllChannels() && channel == Channel());
  }

  TiMenuItem* styles = AddItem(items, PopupMenu, TranslateString(u"Style"), nullptr);
  // The loop value indexes FMenuItem and goes into Tag, from which MenuStyleClick casts it back,
  // so the style enumerators must stay contiguous and match the table's order.
  for (Integer style = ipcsValueXY; style <= ipcsInverseDeltaX; ++style) {
    TiMenuItem* item = AddItem(styles, PopupMenu, TranslateString(FMenuItem[style].Caption),
                               TNotifyEvent(this, &TiPlotDataCursor::MenuStyleClick));
    item->SetTag(style);
    item->SetVisible(FMenuItem[style].Visible);
    item->SetChecked(style == FStyle);
  }

  if (FMenuUserCanChangeOptions) {
    TiMenuItem* options = AddItem(items, PopupMenu, TranslateString(u"Options"), nullptr);
    AddItem(options, PopupMenu, TranslateString(u"Use Channel Color"),
            TNotifyEvent(this, &TiPlotDataCursor::MenuUseChannelColorClick))
        ->SetChecked(FUseChannelColor);
    AddItem(options, PopupMenu, TranslateString(u"Hide Hint On Release"),
            TNotifyEvent(this, &TiPlotDataCursor::MenuHideHintOnReleaseClick))
        ->SetChecked(FHintHideOnRelease);
    AddItem(options, PopupMenu, TranslateString(u"Flip Alignment"),
            TNotifyEvent(this, &TiPlotDataCursor::MenuFlipAlignmentClick))
        ->SetEnabled(!IsDeltaStyle() && !IsAllChannels());
  }
  AddItem(items, PopupMenu, TranslateString(u"Snap to Data-Point"), TNotifyEvent(this, &TiPlotDataCursor::MenuSnapClick))
      ->SetChecked(FSnapToDataPoint);
}

// The name is set first because IsAllChannels and Channel are asked afterwards about the new
// choice. Choosing all channels clears their selection and leaves the pointers where they are; a
// single channel is selected and the pointers snap to it.
void TiPlotDataCursor::MenuChannelClick(TObject* Sender) {
  auto* item = dynamic_cast<TiMenuItem*>(Sender);
  if (item == nullptr) return;
  SetChannelName(item->AString);
  TiPlotComponent* plot = Owner();
  if (IsAllChannels()) {
    for (Integer i = 0; i < plot->ChannelCount(); ++i) plot->GetChannel(i)->SetUserSelected(false);
    return;
  }
  if (TiPlotChannelCustom* channel = Channel()) channel->SetUserSelected(true);
  DoSnapToDataPoint();
}

void TiPlotDataCursor::MenuStyleClick(TObject* Sender) {
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) SetStyle(static_cast<TiPlotDataCursorStyle>(item->Tag()));
}

void TiPlotDataCursor::MenuUseChannelColorClick(TObject*) {
  SetUseChannelColor(!FUseChannelColor);
  DoInvalidateNow();
}

void TiPlotDataCursor::MenuHideHintOnReleaseClick(TObject*) {
  SetHintHideOnRelease(!FHintHideOnRelease);
  DoInvalidateNow();
}

void TiPlotDataCursor::MenuFlipAlignmentClick(TObject*) {
  SetHintOrientationSide(FHintOrientationSide == iosBottomRight ? iosTopLeft : iosBottomRight);
  DoInvalidateNow();
}

void TiPlotDataCursor::MenuSnapClick(TObject*) {
  // Flipped before snapping, since SnapPointer does nothing while the flag is off. Switching it
  // off leaves the pointers in place.
  FSnapToDataPoint = !FSnapToDataPoint;
  if (FSnapToDataPoint) DoSnapToDataPoint();
  DoInvalidateNow();
}
