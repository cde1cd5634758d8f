// Painting the list view: the items in view with their check boxes or state pictures, pictures
// with overlays (ghosted when cut, tinted when selected), labels and sub-items, the selection
// and the focus.
#include <algorithm>

#include "platform/controls/ListView.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/ImageList.h"

namespace {
constexpr Integer kTextMargin = 2;
constexpr Integer kCheckSize = 13;
}  // namespace

// The selection shows while the control has the focus, or always when it is not hidden.
bool TCustomListView::ShowsSelection() { return Focused() || !FHideSelection; }

void TCustomListView::Paint() {
  if (FItems->FUpdateCount > 0) return;  // the picture waits for EndUpdate
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  canvas->Font()->Assign(Font());
  const Integer count = FItems->Count();
  if (count == 0) return;
  // The items in view, a line more at the end for the one partly shown.
  Integer first = 0, last = count;
  const Integer per = ItemsPerLine();
  switch (FViewStyle) {
    case vsReport:
      first = FScroll.Y;
      last = first + VisibleLines() + 1;
      break;
    case vsList:
      first = FScroll.X * per;
      last = first + (VisibleLines() + 1) * per;
      break;
    default: {
      const Integer cellHeight = CellSize().cy;
      first = FScroll.Y / cellHeight * per;
      last = (FScroll.Y + ClientHeight()) / cellHeight * per + per;
      break;
    }
  }
  for (Integer i = std::max<Integer>(first, 0); i < std::min(last, count); ++i) {
    TItemColors colors{Font()->Color(), clNone};
    if (!CustomDrawColors(canvas, i, colors)) continue;
    if (FViewStyle == vsReport) PaintReportItem(canvas, i, colors);
    else PaintItem(canvas, i, colors);
  }
}

bool TCustomListView::IsCustomDrawn(TCustomDrawTarget Target, TCustomDrawStage Stage) {
  return Target == dtItem && Stage == cdPrePaint && OnCustomDrawItem.Assigned();
}

bool TCustomListView::CustomDrawItem(TListItem* Item, TCustomDrawState State, TCustomDrawStage Stage) {
  bool defaultDraw = true;
  if (Stage == cdPrePaint) OnCustomDrawItem(this, Item, State, defaultDraw);
  return defaultDraw;
}

// The drawer starts from the control's font and colour for each item; what it leaves on the
// canvas is what the item's text is drawn in.
bool TCustomListView::CustomDrawColors(TCanvas* Canvas, Integer Index, TItemColors& Colors) {
  if (!IsCustomDrawn(dtItem, cdPrePaint)) return true;
  TListItem* item = FItems->Item(Index);
  TCustomDrawState state;
  if (item->FSelected && ShowsSelection()) state.Include(cdsSelected);
  if (item->FFocused && Focused()) state.Include(cdsFocused);
  if (FCheckboxes && item->FChecked) state.Include(cdsChecked);
  if (!Enabled()) state.Include(cdsDisabled);
  Canvas->Font()->Assign(Font());
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color());
  if (!CustomDrawItem(item, state, cdPrePaint)) return false;
  Colors = {Canvas->Font()->Color(), Canvas->Brush()->Color()};
  Canvas->Brush()->SetStyle(bsSolid);
  return true;
}

void TCustomListView::PaintPictures(TCanvas* Canvas, Integer Index, const TItemLayout& Layout, bool Highlight) {
  TListItem* item = FItems->Item(Index);
  const TRect& state = Layout.State;
  if (FCheckboxes && state.Width() >= kCheckSize) {
    const Integer top = state.Top + (state.Height() - kCheckSize) / 2;
    TRect box(state.Left + (state.Width() - kCheckSize) / 2, top, state.Left + (state.Width() - kCheckSize) / 2 + kCheckSize,
              top + kCheckSize);
    DrawFrameControl(Canvas->Handle(), &box, DFC_BUTTON, static_cast<Cardinal>(DFCS_BUTTONCHECK) | (item->FChecked ? static_cast<Cardinal>(DFCS_CHECKED) : 0u));
  } else if (!FCheckboxes && FStateImages != nullptr && item->FStateIndex >= 0 && state.Width() > 0) {
    FStateImages->Draw(Canvas, state.Left, state.Top + (state.Height() - FStateImages->Height()) / 2, item->FStateIndex);
  }
  TCustomImageList* images = FViewStyle == vsIcon ? FLargeImages : FSmallImages;
  const TRect& icon = Layout.Icon;
  if (images == nullptr || icon.Width() < images->Width()) return;
  Cardinal style = ILD_TRANSPARENT;
  if (item->FOverlayIndex >= 0) style |= INDEXTOOVERLAYMASK(static_cast<Cardinal>(item->FOverlayIndex + 1));
  COLORREF blend = CLR_DEFAULT;  // the highlight colour
  if (Highlight) {
    style |= ILD_SELECTED;
  } else if (item->FCut) {
    style |= ILD_BLEND50;
    blend = static_cast<COLORREF>(ColorToRGB(Color()));
  }
  ImageList_DrawEx(images->Handle(), DisplayImage(Index), Canvas->Handle(), icon.Left,
                   icon.Top + (icon.Height() - images->Height()) / 2, 0, 0, CLR_NONE, blend, style);
}

// The colour an item is highlighted in: the selection's while the control has the focus (and
// always for a drop target), else the button face.
TColor TCustomListView::HighlightColor(const TListItem* Item) {
  return Focused() || Item->FDropTarget ? clHighlight : clBtnFace;
}

// Fill is what the highlight covers; the text goes in Text with Format.
void TCustomListView::PaintText(TCanvas* Canvas, const TRect& Fill, TRect Text, const String& S, Cardinal Format,
                                TColor Highlight, const TItemColors& Colors) {
  if (Highlight != clNone) {
    Canvas->Brush()->SetColor(Highlight);
    Canvas->FillRect(Fill);
    Canvas->Font()->SetColor(Highlight == clHighlight ? clHighlightText : clBtnText);
  } else {
    if (Colors.Back != clNone) {
      Canvas->Brush()->SetColor(Colors.Back);
      Canvas->FillRect(Fill);
    }
    Canvas->Font()->SetColor(Colors.Text);
  }
  InflateRect(Text, -kTextMargin, 0);
  if (Text.Right > Text.Left) {
    Canvas->Brush()->SetStyle(bsClear);
    DrawText(Canvas->Handle(), S, Text, Format | DT_NOPREFIX | DT_END_ELLIPSIS);
    Canvas->Brush()->SetStyle(bsSolid);
  }
}

void TCustomListView::PaintItem(TCanvas* Canvas, Integer Index, const TItemColors& Colors) {
  TListItem* item = FItems->Item(Index);
  const TItemLayout l = LayoutOf(Index);
  const bool highlight = (item->FSelected && ShowsSelection()) || item->FDropTarget;
  PaintPictures(Canvas, Index, l, highlight);
  const Cardinal format = FViewStyle == vsIcon ? DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL : DT_VCENTER | DT_SINGLELINE;
  PaintText(Canvas, l.Label, l.Label, DisplayText(Index, 0), format, highlight ? HighlightColor(item) : clNone, Colors);
  if (item->FFocused && Focused()) Canvas->DrawFocusRect(l.Label);
}

void TCustomListView::PaintReportItem(TCanvas* Canvas, Integer Index, const TItemColors& Colors) {
  TListItem* item = FItems->Item(Index);
  const TItemLayout l = LayoutOf(Index);
  const bool highlight = (item->FSelected && ShowsSelection()) || item->FDropTarget;
  if (highlight && FRowSelect) {
    Canvas->Brush()->SetColor(HighlightColor(item));
    Canvas->FillRect(l.Bounds);
  }
  PaintPictures(Canvas, Index, l, highlight);
  TRect focus = l.Bounds;
  for (Integer c : ColumnOrder()) {
    TListColumn* column = FColumns->Items(c);
    const Integer left = ColumnLeft(c);
    const TRect cell(left, l.Bounds.Top, left + column->Width(), l.Bounds.Bottom);
    if (cell.Right <= cell.Left) continue;
    const String text = DisplayText(Index, c);
    const TRect textRect = c == 0 ? l.Label : cell;
    // Without RowSelect only the caption is highlighted, as wide as its text.
    TRect fill = textRect;
    if (c == 0 && !FRowSelect) {
      fill.Right = std::min(fill.Right, fill.Left + Canvas->TextWidth(text) + 2 * kTextMargin);
      focus = fill;
    }
    // The caption keeps to the left; sub-items follow their column.
    Cardinal align = DT_LEFT;
    if (c > 0 && column->Alignment() == taRightJustify) align = DT_RIGHT;
    else if (c > 0 && column->Alignment() == taCenter) align = DT_CENTER;
    const bool lit = highlight && (c == 0 || FRowSelect);
    PaintText(Canvas, fill, textRect, text, align | DT_VCENTER | DT_SINGLELINE, lit ? HighlightColor(item) : clNone,
              Colors);
  }
  if (item->FFocused && Focused()) Canvas->DrawFocusRect(focus);
}
