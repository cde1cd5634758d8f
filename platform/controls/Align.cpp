// Alignment and anchors: the children of a windowed control are laid out top, bottom, left,
// right, then client (each group by position), inside the client rectangle less BorderWidth;
// controls without alignment follow their anchors when the parent's client size changes.

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/ControlDock.h"
#include "platform/controls/ControlTree.h"

namespace {

// Whether C1 comes before C2 among controls of one alignment (the framework's order: the moved
// control first, then by position; later bottom/right controls go nearer the edge).
bool InsertBefore(TControl* C1, TControl* C2, TAlign Align) {
  // On a tie, top and left answer false but bottom and right answer true, so of two bottom
  // controls with the same lower edge the one inserted later goes first and lands nearer the edge.
  switch (Align) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default: return false;
  }
}

}  // namespace

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  // Only the outermost EnableAlign lays out, and only when a request was put off meanwhile; ten
  // requests between the two calls cost one pass.
  if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* AControl) {
  if (ComponentState().Contains(csDestroying)) return;
  // A request that cannot run now is only remembered in csAlignmentNeeded; AControl itself is
  // forgotten, since the later Realign passes nullptr.
  if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  // Held during the pass, so that a request coming in while a child is being moved sets the flag
  // and does not start a pass inside this one.
  DisableAlign();
  try {
    TRect rect = ClientRect();
    AlignControls(AControl, rect);
    if (FDockManager != nullptr) FDockManager->ResetBounds(false);
  } catch (...) {
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
    throw;
  }
  // The flag goes before EnableAlign, which would otherwise take a request raised by this pass for
  // a new one and lay out again.
  FControlState.Exclude(csAlignmentNeeded);
  EnableAlign();
}

void TWinControl::AdjustClientRect(TRect& Rect) { InflateRect(Rect, -FBorderWidth, -FBorderWidth); }

void TWinControl::ShowControl(TControl*) {
  if (Parent() != nullptr) Parent()->ShowControl(this);
}

const TClassInfo& TPadding::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPadding, TPersistent>(u"TPadding")
                                     .Property(u"Left", &TPadding::Left, &TPadding::SetLeft)
                                     .Default(0)
                                     .Property(u"Top", &TPadding::Top, &TPadding::SetTop)
                                     .Default(0)
                                     .Property(u"Right", &TPadding::Right, &TPadding::SetRight)
                                     .Default(0)
                                     .Property(u"Bottom", &TPadding::Bottom, &TPadding::SetBottom)
                                     .Default(0)
                                     .Build();
  return info;
}

void TPadding::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TPadding*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Writes the fields directly, so that four new values cost one Realign at the end.
  FLeft = other->FLeft;
  FTop = other->FTop;
  FRight = other->FRight;
  FBottom = other->FBottom;
  if (FControl != nullptr) FControl->Realign();
}

void TPadding::Change(Integer& Field, Integer Value) {
  if (Field == Value) return;
  Field = Value;
  if (FControl != nullptr) FControl->Realign();
}

void TWinControl::SetBorderWidth(Integer Value) {
  if (FBorderWidth == Value) return;
  FBorderWidth = std::max(Value, 0);
  Realign();
  Invalidate();
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  Rect.Left += FPadding->Left();
  Rect.Top += FPadding->Top();
  Rect.Right -= FPadding->Right();
  Rect.Bottom -= FPadding->Bottom();
  // Rect is the space still free, and each placed control cuts its strip off it. In 200 x 100 a
  // top control of height 20 and a left one of width 50 leave the client control 150 x 80 at (50,
  // 20).
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    if (AControl != nullptr && AControl->FAlign == align && AControl->FVisible) list.push_back(AControl);
    for (TControl* c : FControls) {
      if (c == AControl || c->FAlign != align || !c->FVisible) continue;
      auto at = list.begin();
      while (at != list.end() && !InsertBefore(c, *at, align)) ++at;
      list.insert(at, c);
    }
    for (TControl* c : list) {
      const Integer w = std::max(0, Rect.Width()), h = std::max(0, Rect.Height());
      switch (align) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, w, c->FHeight);
          Rect.Top += c->FHeight;
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - c->FHeight, w, c->FHeight);
          Rect.Bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, c->FWidth, h);
          Rect.Left += c->FWidth;
          break;
        case alRight:
          c->SetBounds(Rect.Right - c->FWidth, Rect.Top, c->FWidth, h);
          Rect.Right -= c->FWidth;
          break;
        default:
          // Rect is not reduced here, so several client controls lie over one another.
          c->SetBounds(Rect.Left, Rect.Top, w, h);
      }
    }
  }
  // Controls without alignment keep their anchored distances to the client edges.
  const TRect client = ClientRect();
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (c->FAlign != alNone || !c->FAnchorRulesValid || c->FAnchors == TAnchors{akLeft, akTop}) continue;
    Integer left = c->FLeft, top = c->FTop, width = c->FWidth, height = c->FHeight;
    // The meaning of rule depends on the anchors: the size when both sides are anchored, the
    // position for the far side alone, the centre for neither. With the parent grown from 200 to
    // 260, a size of 80 becomes 140, a position of 120 becomes 180 and a centre of 100 moves to
    // 130. An original of 0 leaves the control alone and avoids the division.
    auto place = [](bool nearSide, bool farSide, Integer rule, Integer original, Integer now, Integer& pos, Integer& size) {
      if (original == 0) return;
      if (farSide) {
        if (nearSide) size = now - (original - rule);
        else pos = now - (original - rule);
      } else if (!nearSide) {
        pos = static_cast<Integer>(static_cast<Int64>(rule) * now / original) - size / 2;
      }
    };
    place(c->FAnchors.Contains(akLeft), c->FAnchors.Contains(akRight), c->FAnchorOrigin.X, c->FOriginalParentSize.X,
          client.Width(), left, width);
    place(c->FAnchors.Contains(akTop), c->FAnchors.Contains(akBottom), c->FAnchorOrigin.Y, c->FOriginalParentSize.Y,
          client.Height(), top, height);
    // Marks the SetBounds below as an anchor move; the mark must come off on the exception path
    // too, or later moves would carry it.
    c->FAnchorMove = true;
    try {
      c->SetBounds(left, top, width, height);
    } catch (...) {
      c->FAnchorMove = false;
      throw;
    }
    c->FAnchorMove = false;
  }
  ControlsAligned();
  if (FAutoSize && Showing()) AdjustSize();
}

bool TWinControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  Integer right = 0, bottom = 0;
  bool any = false;
  for (TControl* c : FControls) {
    if (!c->FVisible) continue;
    any = true;
    // Aligned children follow the parent's size; only their thickness counts.
    right = std::max(right, c->FAlign == alTop || c->FAlign == alBottom || c->FAlign == alClient ? 0 : c->FLeft + c->FWidth);
    bottom = std::max(bottom, c->FAlign == alLeft || c->FAlign == alRight || c->FAlign == alClient ? 0 : c->FTop + c->FHeight);
  }
  // With no visible child the sizes stay as the caller passed them.
  if (!any) return false;
  const TRect client = ClientRect();
  // Children are measured from the client origin, so the border is added on the far side only,
  // then the frame around the client area. A right edge of 120, a border of 5 and a width of 210
  // around a client width of 200 give 135.
  NewWidth = right + FBorderWidth + (FWidth - client.Width());
  NewHeight = bottom + FBorderWidth + (FHeight - client.Height());
  return true;
}
