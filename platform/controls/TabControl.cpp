#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TCustomTabControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomTabControl, TCustomControl>(u"TCustomTabControl").Build();
  return info;
}

const TClassInfo& TTabControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TTabControl, TCustomTabControl>(u"TTabControl")
                                     .Property(u"TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex)
                                     .Default(-1)
                                     .Property(u"TabOrder", &TTabControl::TabOrder, &TTabControl::SetTabOrder)
                                     .Property(u"TabStop", &TTabControl::TabStop, &TTabControl::SetTabStop)
                                     .Default(true)
                                     .Property(u"OnChange", &TTabControl::OnChange)
                                     .Property(u"OnChanging", &TTabControl::OnChanging)
                                     .Build();
  return info;
}

namespace {

// Space around a tab's caption, and how far the selected tab stands out of the row.
constexpr Integer kTabPadding = 6;
constexpr Integer kSelectedMargin = 2;
// The row starts this far from the left edge and top, so the selected tab's margin fits.
constexpr Integer kRowInset = 2;
// The body's raised frame and the gap inside it.
constexpr Integer kBodyInset = 4;

void Line(TCanvas* Canvas, TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// A tab's classic edges: highlight outside on the left and top, a light line inside them, dark
// shadow outside on the right with shadow inside; the bottom stays open onto the body.
void DrawTabEdges(TCanvas* Canvas, const TRect& Tab) {
  Canvas->Pen()->SetWidth(1);
  Line(Canvas, clBtnHighlight, Tab.Left, Tab.Bottom, Tab.Left, Tab.Top);
  Line(Canvas, clBtnHighlight, Tab.Left, Tab.Top, Tab.Right - 1, Tab.Top);
  Line(Canvas, cl3DLight, Tab.Left + 1, Tab.Bottom, Tab.Left + 1, Tab.Top + 1);
  Line(Canvas, cl3DLight, Tab.Left + 1, Tab.Top + 1, Tab.Right - 2, Tab.Top + 1);
  Line(Canvas, cl3DDkShadow, Tab.Right - 1, Tab.Top + 1, Tab.Right - 1, Tab.Bottom);
  Line(Canvas, clBtnShadow, Tab.Right - 2, Tab.Top + 2, Tab.Right - 2, Tab.Bottom);
}

// The body's raised frame: highlight and light on the left and top, dark shadow and shadow on
// the right and bottom.
void DrawBodyFrame(TCanvas* Canvas, TRect Body) {
  Frame3D(Canvas, Body, clBtnHighlight, cl3DDkShadow, 1);
  Frame3D(Canvas, Body, cl3DLight, clBtnShadow, 1);
}
}  // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), 289, 193);
  FTabs->OnChange = [this](TObject* Sender) { TabsChanged(Sender); };
}

TCustomTabControl::~TCustomTabControl() { FTabs->OnChange = nullptr; }

void TCustomTabControl::TabsChanged(TObject*) {
  // A tab that went away cannot stay selected.
  if (FTabIndex >= TabCount()) FTabIndex = TabCount() - 1;
  ScrollTabs(FFirstTab);
  Realign();
  Invalidate();
}

void TCustomTabControl::Resize() {
  ScrollTabs(FFirstTab);
  TCustomControl::Resize();
}

void TCustomTabControl::SetTabIndex(Integer Value) {
  if (Value < -1 || Value >= TabCount() || Value == FTabIndex) return;
  FTabIndex = Value;
  ScrollTabIntoView(Value);
  Invalidate();
}

Integer TCustomTabControl::TabsHeight() {
  if (TabCount() == 0) return 0;
  return MeasureFont(Font()).tmHeight + kTabPadding + kRowInset;
}

// Measured without the canvas: layout is asked before the control is on screen.
Integer TCustomTabControl::TabWidth(Integer Index) {
  return MeasureText(Font(), FTabs->Strings(Index), TRect(), DT_SINGLELINE).Width() + 2 * kTabPadding;
}

bool TCustomTabControl::RowOverflows() {
  Integer x = kRowInset;
  for (Integer i = 0; i < TabCount(); ++i) x += TabWidth(i);
  return x + kSelectedMargin > Width();
}

TRect TCustomTabControl::ScrollArrowRect(bool Right) {
  if (TabCount() == 0 || !RowOverflows()) return TRect();
  // Two square buttons side by side, as high as a tab, at the right end of the row.
  const Integer size = TabsHeight() - kRowInset - kSelectedMargin;
  const Integer left = Width() - 2 * size + (Right ? size : 0);
  return TRect(left, kRowInset, left + size, kRowInset + size);
}

Integer TCustomTabControl::RowEnd() {
  const TRect arrows = ScrollArrowRect(false);
  return IsRectEmpty(arrows) ? Width() : arrows.Left - kSelectedMargin;
}

Integer TCustomTabControl::LastFirstTab() {
  if (!RowOverflows()) return 0;
  const Integer room = RowEnd() - kRowInset;
  Integer used = 0, first = TabCount();
  while (first > 0 && used + TabWidth(first - 1) <= room) used += TabWidth(--first);
  return std::min(first, TabCount() - 1);
}

void TCustomTabControl::ScrollTabs(Integer First) {
  First = std::clamp<Integer>(First, 0, std::max<Integer>(LastFirstTab(), 0));
  if (First == FFirstTab) return;
  FFirstTab = First;
  Invalidate();
}

void TCustomTabControl::ScrollTabIntoView(Integer Index) {
  if (Index < 0) return;
  if (Index < FFirstTab) ScrollTabs(Index);
  while (FFirstTab < Index && TabRect(Index).Right > RowEnd()) ScrollTabs(FFirstTab + 1);
}

TRect TCustomTabControl::TabRect(Integer Index) {
  if (Index < 0 || Index >= TabCount()) return TRect();
  // Tabs scrolled out lie left of the row, at negative positions.
  Integer x = kRowInset;
  for (Integer i = FFirstTab; i < Index; ++i) x += TabWidth(i);
  for (Integer i = Index; i < FFirstTab; ++i) x -= TabWidth(i);
  TRect r(x, kRowInset, x + TabWidth(Index), TabsHeight());
  if (Index == FTabIndex) {
    r.Left -= kSelectedMargin;
    r.Right += kSelectedMargin;
    r.Top -= kSelectedMargin;
  }
  return r;
}

Integer TCustomTabControl::IndexOfTabAt(Integer X, Integer Y) {
  const TPoint p = Point(X, Y);
  if (X < 0 || X >= RowEnd()) return -1;
  // The selected tab stands over its neighbours' edges, so it is asked first.
  if (PtInRect(TabRect(FTabIndex), p)) return FTabIndex;
  for (Integer i = FFirstTab; i < TabCount(); ++i)
    if (PtInRect(TabRect(i), p)) return i;
  return -1;
}

TRect TCustomTabControl::DisplayRect() {
  TRect r(0, TabsHeight(), Width(), Height());
  InflateRect(r, -kBodyInset, -kBodyInset);
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void TCustomTabControl::AdjustClientRect(TRect& Rect) { Rect = DisplayRect(); }

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

void TCustomTabControl::UserSelect(Integer Index) {
  if (Index < 0 || Index >= TabCount() || Index == FTabIndex) return;
  if (!CanChange()) return;
  SetTabIndex(Index);
  Change();
}

bool TCustomTabControl::SelectNextTab(bool GoForward) {
  if (TabCount() == 0) return false;
  Integer n = TabCount();
  Integer from = FTabIndex < 0 ? (GoForward ? -1 : 0) : FTabIndex;
  UserSelect(((from + (GoForward ? 1 : -1)) % n + n) % n);
  return true;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // The arrows scroll the row and leave the selection alone.
    for (bool right : {false, true})
      if (PtInRect(ScrollArrowRect(right), Point(X, Y))) ScrollTabs(FFirstTab + (right ? 1 : -1));
    Integer index = IndexOfTabAt(X, Y);
    if (index >= 0) {
      if (CanFocus()) SetFocus();
      UserSelect(index);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Arrows walk the row without wrapping, as on the focused tabs of the native control.
  if (Key == VK_LEFT || Key == VK_UP) {
    if (FTabIndex > 0) UserSelect(FTabIndex - 1);
  } else if (Key == VK_RIGHT || Key == VK_DOWN) {
    if (FTabIndex < TabCount() - 1) UserSelect(FTabIndex + 1);
  }
}

void TCustomTabControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      return;
    case CM_DIALOGKEY:
      if (LoWord(Message.WParam) == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        // An inner tab control holding the focus takes the key before this one.
        TCustomControl::Dispatch(Message);
        if (Message.Result != 0) return;
        HWND focus = GetFocus();
        TWinControl* focused = FindControl(focus);
        if (focused && (focused == this || ContainsControl(focused)) && SelectNextTab(GetKeyState(VK_SHIFT) >= 0))
          Message.Result = 1;
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      TCustomControl::Dispatch(Message);
      if (Message.Msg == CM_FONTCHANGED) Realign();
      Invalidate();
      return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomTabControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  // The body: a raised frame below the row.
  DrawBodyFrame(canvas, TRect(0, TabsHeight(), Width(), Height()));
  for (Integer i = 0; i < TabCount(); ++i) {
    if (i == FTabIndex) continue;
    TRect tab = TabRect(i);
    tab.Bottom = TabsHeight() - 1;
    DrawTabEdges(canvas, tab);
  }
  for (Integer i = 0; i < TabCount(); ++i) {
    if (i == FTabIndex) continue;
    TRect text = TabRect(i);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    DrawText(canvas->Handle(), FTabs->Strings(i), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | AccelTextFlags(this));
  }
  if (FTabIndex >= 0) {
    // The selected tab joins the body: its face covers the body's top line beneath it.
    TRect tab = TabRect(FTabIndex);
    tab.Bottom = TabsHeight() + 1;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    TRect face = tab;
    InflateRect(face, -2, 0);
    face.Top += 2;
    canvas->FillRect(face);
    DrawTabEdges(canvas, tab);
    TRect text = TabRect(FTabIndex);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    DrawText(canvas->Handle(), FTabs->Strings(FTabIndex), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | AccelTextFlags(this));
    if (Focused()) {
      TRect focus = TabRect(FTabIndex);
      InflateRect(focus, -3, -3);
      canvas->Brush()->SetStyle(bsSolid);
      canvas->DrawFocusRect(focus);
    }
  }
  PaintScrollArrows();
}

// Over the tabs running under them; an arrow with nowhere to go is drawn inactive.
void TCustomTabControl::PaintScrollArrows() {
  if (IsRectEmpty(ScrollArrowRect(false))) return;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(TRect(RowEnd(), 0, Width(), TabsHeight()));
  for (bool right : {false, true}) {
    TRect r = ScrollArrowRect(right);
    Cardinal state = right ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT;
    if (!Enabled() || (right ? FFirstTab >= LastFirstTab() : FFirstTab == 0)) state |= DFCS_INACTIVE;
    DrawFrameControl(canvas->Handle(), &r, DFC_SCROLL, state);
  }
}
