// TControl: properties, geometry through SetBounds, the message procedure and the mouse and
// notification messages every control handles.

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/ControlTree.h"
#include "platform/system/Exceptions.h"
#include "platform/controls/Menus.h"

namespace {

// The constant exists so that its initializer runs at program start, before any property of these
// types is looked up by name from main. The lists carry no values: a name's position is all that
// ties it to an enumerator, so they must follow the order of each enum's declaration.
const bool gEnumsRegistered = [] {
  RegisterEnum<TAlign>({u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient", u"alCustom"});
  RegisterEnum<TAnchorKind>({u"akLeft", u"akTop", u"akRight", u"akBottom"});
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TVerticalAlignment>({u"taAlignTop", u"taAlignBottom", u"taVerticalCenter"});
  RegisterEnum<TTextLayout>({u"tlTop", u"tlCenter", u"tlBottom"});
  RegisterEnum<TBorderStyle>({u"bsNone", u"bsSingle"});
  RegisterEnum<TBevelCut>({u"bvNone", u"bvLowered", u"bvRaised", u"bvSpace"});
  RegisterEnum<TBevelKind>({u"bkNone", u"bkTile", u"bkSoft", u"bkFlat"});
  RegisterEnum<TBevelEdge>({u"beLeft", u"beTop", u"beRight", u"beBottom"});
  RegisterEnum<TBiDiMode>({u"bdLeftToRight", u"bdRightToLeft", u"bdRightToLeftNoAlign", u"bdRightToLeftReadingOnly"});
  RegisterEnum<TScrollStyle>({u"ssNone", u"ssHorizontal", u"ssVertical", u"ssBoth"});
  RegisterEnum<TScrollBarKind>({u"sbHorizontal", u"sbVertical"});
  RegisterEnum<TShiftStateItem>({u"ssShift", u"ssAlt", u"ssCtrl", u"ssLeft", u"ssRight", u"ssMiddle", u"ssDouble"});
  RegisterEnum<TMouseButton>({u"mbLeft", u"mbRight", u"mbMiddle"});
  RegisterEnum<TDragMode>({u"dmManual", u"dmAutomatic"});
  RegisterEnum<TDragKind>({u"dkDrag", u"dkDock"});
  return true;
}();

// One table serves both directions, value to name and name to value, so a cursor added here is
// readable and writable at once.
struct TCursorName {
  TCursor Value;
  const char16_t* Name;
};
constexpr TCursorName kCursorNames[] = {
    {crDefault, u"crDefault"}, {crNone, u"crNone"}, {crArrow, u"crArrow"}, {crCross, u"crCross"},
    {crIBeam, u"crIBeam"}, {crSizeNESW, u"crSizeNESW"}, {crSizeNS, u"crSizeNS"}, {crSizeNWSE, u"crSizeNWSE"},
    {crSizeWE, u"crSizeWE"}, {crUpArrow, u"crUpArrow"}, {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
    {crNoDrop, u"crNoDrop"}, {crHSplit, u"crHSplit"}, {crVSplit, u"crVSplit"}, {crMultiDrag, u"crMultiDrag"},
    {crSQLWait, u"crSQLWait"}, {crNo, u"crNo"}, {crAppStart, u"crAppStart"}, {crHelp, u"crHelp"},
    {crHandPoint, u"crHandPoint"}, {crSizeAll, u"crSizeAll"},
};

// Ident is written only on a match. A value outside the table returns false, which leaves the
// caller to treat it as a plain number.
bool CursorToIdent(Int64 Value, String& Ident) {
  for (const auto& c : kCursorNames)
    if (c.Value == Value) {
      Ident = c.Name;
      return true;
    }
  return false;
}

// Value stays untouched when no name fits, so the caller must test the result before using it.
bool IdentToCursor(const String& Ident, Int64& Value) {
  for (const auto& c : kCursorNames)
    if (SameIdent(Ident, c.Name)) {
      Value = c.Value;
      return true;
    }
  return false;
}

// The coordinates are those of the message: client ones for button and move messages, screen ones
// for WM_MOUSEWHEEL and WM_CONTEXTMENU. For messages that pack no point in LParam the result is
// meaningless.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
}

}  // namespace

// Answers the two text queries for any control that keeps its text itself. The return value says
// whether the message was such a query; the answer is in Message.Result.
bool AnswerTextQuery(TMessage& Message, const String& Text) {
  if (Message.Msg == WM_GETTEXTLENGTH) {
    Message.Result = static_cast<LRESULT>(Text.size());
    return true;
  }
  if (Message.Msg != WM_GETTEXT) return false;
  auto* buffer = reinterpret_cast<Char*>(Message.LParam);
  // A size of 0 must be caught here, because WParam is unsigned and WParam - 1 would wrap to a
  // huge count.
  if (buffer == nullptr || Message.WParam == 0) {
    Message.Result = 0;
    return true;
  }
  // WParam counts the terminating NUL too. With WParam 4 and a text of 6 characters, 3 are copied
  // and the NUL goes into buffer[3].
  const std::size_t n = std::min<std::size_t>(Text.size(), Message.WParam - 1);
  std::copy_n(Text.data(), n, buffer);
  buffer[n] = u'\0';
  // The count leaves out the NUL, which is what GetText relies on when it trims its buffer.
  Message.Result = static_cast<LRESULT>(n);
  return true;
}

// For keyboard messages: Alt comes from the message's own key data, so it tells the state when the
// key was struck. GetKeyState is negative while a key is down, as its top bit is set.
TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState result;
  if (GetKeyState(VK_SHIFT) < 0) result.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) result.Include(ssCtrl);
  if ((KeyData & KF_ALTDOWN_BIT) != 0) result.Include(ssAlt);
  return result;
}

// For callers with no message at hand: everything, the mouse buttons included, is asked from the
// key state.
TShiftState KeyboardStateToShiftState() {
  TShiftState result;
  if (GetKeyState(VK_SHIFT) < 0) result.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) result.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) result.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) result.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) result.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) result.Include(ssMiddle);
  return result;
}

TShiftState MouseFlagsToShiftState(WPARAM Keys) {
  TShiftState result;
  if (Keys & MK_SHIFT) result.Include(ssShift);
  if (Keys & MK_CONTROL) result.Include(ssCtrl);
  if (Keys & MK_LBUTTON) result.Include(ssLeft);
  if (Keys & MK_RBUTTON) result.Include(ssRight);
  if (Keys & MK_MBUTTON) result.Include(ssMiddle);
  // The MK_ flags of a mouse message have no bit for Alt, so it has to come from the keyboard
  // state.
  if (GetKeyState(VK_MENU) < 0) result.Include(ssAlt);
  return result;
}

TControlHooks& ControlHooks() {
  // Never destroyed: controls freed at exit still call the hooks.
  static auto& hooks = *new TControlHooks;
  return hooks;
}

// ---- TSizeConstraints ------------------------------------------------------------------------

const TClassInfo& TSizeConstraints::StaticClassInfo() {
  // A limit of 0 means no limit, which is why it is the default of all four.
  static const TClassInfo info = TClassBuilder<TSizeConstraints, TPersistent>(u"TSizeConstraints")
                                     .Property(u"MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
                                     .Default(0)
                                     .Property(u"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
                                     .Default(0)
                                     .Property(u"MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
                                     .Default(0)
                                     .Property(u"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
                                     .Default(0)
                                     .Build();
  return info;
}

TSizeConstraints::TSizeConstraints(TControl* Control) : FControl(Control) {}

// Copies the fields directly and not through the setters, so the pairs are never adjusted against
// half-copied values and the control is resized once. A null or foreign Source goes to the base
// class.
void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TSizeConstraints*>(Source)) {
    FMinHeight = other->FMinHeight;
    FMaxHeight = other->FMaxHeight;
    FMinWidth = other->FMinWidth;
    FMaxWidth = other->FMaxWidth;
    Change();
    return;
  }
  TPersistent::Assign(Source);
}

// A maximum below the minimum pulls the minimum down (and the other way round), so the pair
// always describes a size that exists.
void TSizeConstraints::SetMaxHeight(Integer Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = std::max(Value, 0);
  // A maximum of 0 is no limit and must not pull the minimum down. With a minimum of 50, setting
  // the maximum to 30 makes both 30.
  if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = std::max(Value, 0);
  if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer Value) {
  if (Value == FMinHeight) return;
  FMinHeight = std::max(Value, 0);
  // The reverse case: with a maximum of 40, setting the minimum to 60 raises the maximum to 60. An
  // unlimited maximum stays 0.
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
  Change();
}

void TSizeConstraints::SetMinWidth(Integer Value) {
  if (Value == FMinWidth) return;
  FMinWidth = std::max(Value, 0);
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
  Change();
}

// While the control is loading its bounds are left alone, but OnChange is called either way.
void TSizeConstraints::Change() {
  // The control re-applies its bounds, which clamps them to the new limits.
  if (FControl != nullptr && !FControl->ComponentState().Contains(csLoading))
    FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
  OnChange(this);
}

// ---- TControl --------------------------------------------------------------------------------

const TClassInfo& TControl::StaticClassInfo() {
  // Built on the first call and shared from then on. Default, Stored and Idents qualify the
  // Property just before them, so a new property goes in after a complete group, not inside one.
  static const TClassInfo info =
      TClassBuilder<TControl, TComponent>(u"TControl")
          .Property(u"Left", &TControl::Left, &TControl::SetLeft)
          .Property(u"Top", &TControl::Top, &TControl::SetTop)
          .Property(u"Width", &TControl::Width, &TControl::SetWidth)
          .Property(u"Height", &TControl::Height, &TControl::SetHeight)
          .Property(u"Action", &TControl::Action, &TControl::SetAction)
          .Property(u"Cursor", &TControl::Cursor, &TControl::SetCursor)
          .Default(crDefault)
          .Idents(CursorToIdent, IdentToCursor)
          .Property(u"Hint", &TControl::Hint, &TControl::SetHint)
          .Property(u"Align", &TControl::Align, &TControl::SetAlign)
          .Default(alNone)
          .Property(u"Anchors", &TControl::Anchors, &TControl::SetAnchors)
          .Default(TAnchors{akLeft, akTop})
          .Property(u"Constraints", &TControl::Constraints, &TControl::SetConstraints)
          .Property(u"Enabled", &TControl::Enabled, &TControl::SetEnabled)
          .Default(true)
          .Property(u"Visible", &TControl::Visible, &TControl::SetVisible)
          .Default(true)
          .Property(u"Color", &TControl::Color, &TControl::SetColor)
          .Idents(ColorToIdent, IdentToColor)
          .Stored(&TControl::IsColorStored)
          .Property(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
          .Default(true)
          .Property(u"Font", &TControl::Font, &TControl::SetFont)
          .Stored(&TControl::IsFontStored)
          .Property(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
          .Default(true)
          .Property(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
          .Stored(&TControl::IsShowHintStored)
          .Property(u"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
          .Default(true)
          .Property(u"PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
          .Property(u"BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
          .Stored(&TControl::IsBiDiModeStored)
          .Property(u"ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
          .Default(true)
          .Property(u"OnClick", &TControl::OnClick)
          .Property(u"OnDblClick", &TControl::OnDblClick)
          .Property(u"OnMouseDown", &TControl::OnMouseDown)
          .Property(u"OnMouseMove", &TControl::OnMouseMove)
          .Property(u"OnMouseUp", &TControl::OnMouseUp)
          .Property(u"OnMouseEnter", &TControl::OnMouseEnter)
          .Property(u"OnMouseLeave", &TControl::OnMouseLeave)
          .Property(u"OnMouseWheel", &TControl::OnMouseWheel)
          .Property(u"OnMouseWheelDown", &TControl::OnMouseWheelDown)
          .Property(u"OnMouseWheelUp", &TControl::OnMouseWheelUp)
          .Property(u"OnResize", &TControl::OnResize)
          .Property(u"OnContextPopup", &TControl::OnContextPopup)
          .Property(u"OnCanResize", &TControl::OnCanResize)
          .Property(u"OnConstrainedResize", &TControl::OnConstrainedResize)
          .Property(u"DragMode", &TControl::DragMode, &TControl::SetDragMode)
          .Default(dmManual)
          .Property(u"DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
          .Default(crDrag)
          .Idents(CursorToIdent, IdentToCursor)
          .Property(u"OnDragDrop", &TControl::OnDragDrop)
          .Property(u"OnDragOver", &TControl::OnDragOver)
          .Property(u"OnStartDrag", &TControl::OnStartDrag)
          .Property(u"OnEndDrag", &TControl::OnEndDrag)
          .Property(u"DragKind", &TControl::DragKind, &TControl::SetDragKind)
          .Default(dkDrag)
          .Property(u"OnStartDock", &TControl::OnStartDock)
          .Property(u"OnEndDock", &TControl::OnEndDock)
          .Build();
  return info;
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>(this)), FFont(std::make_unique<TFont>()) {
  // Perform sends through WindowProc and not straight to WndProc, so code that replaces this
  // function sees the control's messages first and can pass them on to the old one.
  WindowProc = [this](TMessage& Message) { WndProc(Message); };
  // Hooked up only after the font is built. FontChanged clears FParentFont, so the font's own
  // construction must not reach it.
  FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

TControl::~TControl() {
  // The parts of derived classes are gone: messages to this control have nobody to answer them.
  WindowProc = [](TMessage&) {};
  // The drag code and the control tree are told while FParent is still set; the parent lets go of
  // the control only after them.
  Destroying();
  DragControlGoing();
  TControlTree::ControlGoing(this);
  if (FParent != nullptr) FParent->RemoveControl(this);
  // FFont is freed after this body, and its handler captures this control, so the link is cut
  // first.
  FFont->OnChange = nullptr;
}

// All checks come before the first change: a refused parent throws and leaves the control where it
// was. A null AParent just takes the control out of its parent.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
  // Walks up from the new parent. Meeting this control on the way would close a loop in the tree,
  // and every walk up the parents would then run forever.
  for (TWinControl* p = AParent; p != nullptr; p = p->FParent)
    if (p == this) throw EInvalidOperation(u"Control '%s' cannot be placed inside its own child", {Name()});
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) {
    AParent->InsertControl(this);
    // The anchor reference belongs to the parent's client size, so a new parent needs a new one.
    UpdateAnchorRules();
  }
}

// Each of the four changes one value and hands on the other three, so limits, repainting and
// alignment are handled in SetBounds alone.
void TControl::SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }



// The single path for every move and resize. The order matters: limits first, then the old area is
// damaged, the fields change, the new area is damaged, and only then are messages, alignment and
// Resize run, so that they see the final bounds.
void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The size is passed by reference and may come back changed; false means the resize was vetoed,
  // and then the position does not change either.
  if (!TControlTree::CheckNewSize(this, AWidth, AHeight)) return;
  // Compared after the limits are applied, so asking for 300 where the maximum and the current
  // width are 200 does nothing. This also ends the repeated calls that alignment could otherwise
  // cause.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (FVisible && FParent != nullptr) TControlTree::Damage(FParent, BoundsRect());
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // A direct move becomes the new anchor reference; UpdateAnchorRules itself ignores the moves
  // made under FAnchorMove.
  UpdateAnchorRules();
  if (FVisible && FParent != nullptr) TControlTree::Damage(FParent, BoundsRect());
  Perform(WM_WINDOWPOSCHANGED, 0, 0);
  RequestAlign();
  // Runs after a pure move as well, since only a change of any of the four values is tested.
  // During loading it is held back.
  if (!ComponentState().Contains(csLoading)) Resize();
}

// Turns a wished size into the allowed one, in this order: the veto of CanResize, the automatic
// size, the constraints, the floor of 0. Later steps win, so constraints also bound an automatic
// size.
bool TControlTree::CheckNewSize(TControl* Control, Integer& NewWidth, Integer& NewHeight) {
  if (!Control->CanResize(NewWidth, NewHeight)) return false;
  if (Control->FAutoSize) {
    // CanAutoSize works on copies because its answer is taken for each axis separately.
    Integer w = NewWidth, h = NewHeight;
    if (Control->CanAutoSize(w, h)) {
      // An aligned control sizes itself only along the axis the parent does not stretch: with
      // alTop the height is automatic and the width stays as asked. With alClient neither axis is
      // taken.
      const TAlign align = Control->FAlign;
      if (align == alNone || align == alLeft || align == alRight) NewWidth = w;
      if (align == alNone || align == alTop || align == alBottom) NewHeight = h;
    }
  }
  TSizeConstraints* c = Control->FConstraints.get();
  // The limits are copied so that ConstrainedResize can change them for this one call without
  // touching the stored constraints.
  Integer minW = c->MinWidth(), minH = c->MinHeight(), maxW = c->MaxWidth(), maxH = c->MaxHeight();
  Control->ConstrainedResize(minW, minH, maxW, maxH);
  // A limit of 0 is skipped. With a minimum of 50 and a maximum of 200, a width of 30 becomes 50
  // and 250 becomes 200.
  if (minW > 0 && NewWidth < minW) NewWidth = minW;
  else if (maxW > 0 && NewWidth > maxW) NewWidth = maxW;
  if (minH > 0 && NewHeight < minH) NewHeight = minH;
  else if (maxH > 0 && NewHeight > maxH) NewHeight = maxH;
  // A window cannot be smaller than nothing; a negative size would break every rectangle.
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  return true;
}

// A plain control has no border here, so its client area is its whole size, counted from its own
// corner.
TRect TControl::ClientRect() { return TRect(0, 0, FWidth, FHeight); }

// Keeps the part of the width outside the client area. With a width of 100 and a client width of
// 96, asking for 50 gives a width of 54.
void TControl::SetClientWidth(Integer Value) { SetBounds(FLeft, FTop, FWidth - ClientWidth() + Value, FHeight); }
void TControl::SetClientHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, FHeight - ClientHeight() + Value); }

// Recurses up the parents, adding one offset at each level. With the parent's client area at
// screen (100, 50) and this control at (10, 20), the result is (110, 70). Without a parent there
// is no screen position, so it throws.
TPoint TControl::ClientOrigin() {
  if (FParent == nullptr) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
  TPoint p = FParent->ClientOrigin();
  return TPoint(p.X + FLeft, p.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint Point) {
  TPoint o = ClientOrigin();
  return TPoint(Point.X + o.X, Point.Y + o.Y);
}

TPoint TControl::ScreenToClient(TPoint Point) {
  TPoint o = ClientOrigin();
  return TPoint(Point.X - o.X, Point.Y - o.Y);
}

namespace {
// Null stands for the direct parent. The search starts above the control, so the control itself is
// not accepted as its own ancestor, and the two errors tell a missing parent from a wrong one.
TWinControl* RequireAncestor(TControl* Control, TWinControl* AParent) {
  if (AParent == nullptr) AParent = Control->Parent();
  if (AParent == nullptr) throw EInvalidOperation(u"Control '%s' has no parent window", {Control->Name()});
  for (TWinControl* p = Control->Parent(); p != nullptr; p = p->Parent())
    if (p == AParent) return AParent;
  throw EInvalidOperation(u"'%s' is not a parent of '%s'", {AParent->Name(), Control->Name()});
}
}  // namespace

// The point travels through screen coordinates, which makes it correct over any number of levels
// between the control and AParent.
TPoint TControl::ClientToParent(TPoint Point, TWinControl* AParent) {
  AParent = RequireAncestor(this, AParent);
  return AParent->ScreenToClient(ClientToScreen(Point));
}

TPoint TControl::ParentToClient(TPoint Point, TWinControl* AParent) {
  AParent = RequireAncestor(this, AParent);
  return ScreenToClient(AParent->ClientToScreen(Point));
}

namespace {
// The anchors that match what each alignment does: the edges it holds against the parent are the
// anchored ones, so alTop has left and right and therefore follows the parent's width.
TAnchors AnchorAlign(TAlign Align) {
  switch (Align) {
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
    default: return {akLeft, akTop};
  }
}
bool Horizontal(TAlign a) { return a == alLeft || a == alRight; }
bool Vertical(TAlign a) { return a == alTop || a == alBottom; }
}  // namespace

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  const TAlign old = FAlign;
  FAlign = Value;
  // While loading, the anchors and the size are left as read. Otherwise a bar 300 wide and 25 high
  // going from alTop to alLeft asks for 25 by 300, and the parent's alignment then fits its
  // height.
  if (!ComponentState().Contains(csLoading)) {
    FAnchors = AnchorAlign(Value);
    // Turning a top/bottom bar into a left/right one keeps its thickness.
    if ((Vertical(old) && Horizontal(Value)) || (Horizontal(old) && Vertical(Value)))
      SetBounds(FLeft, FTop, FHeight, FWidth);
    else
      AdjustSize();
  }
  // The siblings may gain or lose room even when this control's own bounds did not change.
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  UpdateAnchorRules();
}

// Records the reference from which the control is placed later when its parent changes size: the
// parent's client size now, and one number for each axis.
void TControl::UpdateAnchorRules() {
  // While FAnchorMove is set the reference stays as it is, so bounds set during that time do not
  // replace it.
  if (FAnchorMove || ComponentState().Contains(csLoading) || FParent == nullptr) return;
  const TRect client = FParent->ClientRect();
  FOriginalParentSize = TPoint(client.Width(), client.Height());
  // Picks the number an axis needs: the size when both sides are anchored, the position when one
  // is, the centre when none is. For position 10 and size 40 that gives 40, 10 and 30.
  auto rule = [](bool nearSide, bool farSide, Integer pos, Integer size) {
    if (farSide) return nearSide ? size : pos;
    return nearSide ? pos : pos + size / 2;
  };
  FAnchorOrigin = TPoint(rule(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FLeft, FWidth),
                         rule(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FTop, FHeight));
  FAnchorRulesValid = true;
}

// Switching it off keeps the current size; switching it on applies the automatic size at once.
void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

// Passing the current bounds is not idle: CheckNewSize runs on them and may put the automatic size
// or a limit in their place, and if it changes nothing SetBounds returns early.
void TControl::AdjustSize() {
  if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::RequestAlign() {
  if (FParent != nullptr) FParent->AlignControl(this);
}

// The handler can veto through result or change the size through the references. Without a handler
// result stays true and any size is allowed.
bool TControl::CanResize(Integer& NewWidth, Integer& NewHeight) {
  bool result = true;
  OnCanResize(this, NewWidth, NewHeight, result);
  return result;
}

// The base accepts the proposed size unchanged. An override writes the size its content needs; a
// false makes CheckNewSize ignore the values.
bool TControl::CanAutoSize(Integer&, Integer&) { return true; }

void TControl::ConstrainedResize(Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight) {
  OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

void TControl::Resize() { OnResize(this); }

// ---- state and appearance --------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
  if (FVisible != Value) {
    // VisibleChanging runs while FVisible still has its old value, the message after it has the
    // new one.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value, 0);
    // Hiding frees room for aligned siblings and showing takes it back.
    RequestAlign();
  } else if (auto* win = dynamic_cast<TWinControl*>(this); win != nullptr && FParent == nullptr) {
    // A parentless window is shown or hidden by asking, even when Visible already says so.
    TControlTree::ShowingChanged(win);
  }
}

void TControl::Show() {
  if (FParent != nullptr) FParent->ShowControl(this);
  SetVisible(true);
}
void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // A colour set directly ends the link to the parent. The CM_PARENTCOLORCHANGED handler uses this
  // setter too and therefore restores the flag afterwards. The early return above leaves the link
  // alone when the colour is the same.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

// Turning it on fetches the parent's colour through a message; turning it off keeps the colour
// shown now. While the control is being read nothing is sent, and Loaded catches up.
void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// Called for every change to the control's font object, including the Assign that copies the
// parent's font, so that code has to set FParentFont again.
void TControl::FontChanged(TObject*) {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
  if (GetText() == Value) return;
  // The pointer is valid only during the call, so a handler must copy the text, as DefaultHandler
  // does. CM_TEXTCHANGED follows once the new text is in place.
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

// Asks through messages and does not read FText, so a control that keeps its text elsewhere
// answers for itself.
String TControl::GetText() {
  const auto length = static_cast<std::size_t>(std::max<LRESULT>(Perform(WM_GETTEXTLENGTH, 0, 0), 0));
  // One more for the NUL that WM_GETTEXT writes. For the text "Save" the length is 4, the buffer
  // 5, the count copied 4, and the final resize cuts the NUL off.
  String buffer(length + 1, u'\0');
  const auto copied = Perform(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  // The count comes from whoever answered the message, so it is held between 0 and the length
  // first reported; the text may have become shorter between the two calls.
  buffer.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, static_cast<LRESULT>(length))));
  return buffer;
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint != Value) {
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
  // Cleared even when the value did not change: setting ShowHint to what the parent has still ends
  // the link, unlike SetColor.
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// A window knows its own state. A control without a window shows only through its parent, so both
// its own flag and the parent's state count.
bool TControl::IsShowing() {
  if (auto* win = dynamic_cast<TWinControl*>(this)) return win->Showing();
  return FVisible && FParent != nullptr && FParent->Showing();
}

// Despite the name, visibility counts too: one hidden or disabled control anywhere from here up to
// the top gives false.
bool TControl::IsEnabledInTree() {
  for (TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FEnabled || !c->FVisible) return false;
  return true;
}

TWinControl* TControl::TopLevelControl() { return TControlTree::TopLevel(this); }

// Only the top-level control's native window is used, so every control in the tree gets the same
// one, or null when there is no top level.
TNativeWindow* TControl::NativeWindow() {
  TWinControl* top = TControlTree::TopLevel(this);
  return top != nullptr ? top->FNativeWindow.get() : nullptr;
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// Anything that is not a TWinControl is ignored, null included, so this cannot be used to remove
// the parent.
void TControl::SetParentComponent(TComponent* Value) {
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

// ---- actions ---------------------------------------------------------------------------------

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
  if (Value == nullptr) {
    // The handler taken from the action stays the control's own, without the link's stand-in.
    if (FActionLink && FActionLink->Action() != nullptr && FActionLink->IsOnExecuteLinked())
      OnClick = FActionLink->Action()->OnExecute;
    // The link goes only after the handler has been taken over above, as the action is reached
    // through it.
    FActionLink.reset();
    FControlStyle.Exclude(csActionClient);
    return;
  }
  FControlStyle.Include(csActionClient);
  // The link is made on first use and kept when one action replaces another, so a derived class's
  // CreateActionLink is asked once for each link.
  if (!FActionLink) FActionLink.reset(CreateActionLink());
  FActionLink->SetAction(Value);
  // The sender is compared with the current action, so a late notice from an action already
  // replaced changes nothing.
  FActionLink->OnChange = [this](TObject* Sender) {
    if (Sender == Action()) ActionChange(Sender, false);
  };
  // An action still loading may not have its final values, so the control then takes only what it
  // has not set itself.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  // Asks to be told when the action is freed; Notification then drops the link, which would
  // otherwise point to a dead action.
  Value->FreeNotification(this);
}

// The caller takes ownership; SetAction puts the result into FActionLink.
TControlActionLink* TControl::CreateActionLink() { return new TControlActionLink(this); }

// Copies the action's values to the control. With CheckDefaults, what the control has set itself
// wins: a caption "Save now" stays, while an empty caption, or one equal to the control's name, is
// replaced. Likewise a control already disabled or hidden stays so.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || FVisible) SetVisible(action->Visible());
  if (!CheckDefaults || !OnClick.Assigned()) OnClick = FActionLink->ClickFor(action->OnExecute);
}

void TControl::Loaded() {
  TComponent::Loaded();
  // With CheckDefaults, so that values read for the control itself are not overwritten by the
  // action.
  if (TBasicAction* action = Action()) ActionChange(action, true);
  if (FParent != nullptr) {
    // The setters sent nothing during reading, when the parent's values might not have been final,
    // so everything that follows the parent is fetched here.
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  }
  // Calls made during loading recorded nothing, so the anchor reference is taken now, from the
  // loaded bounds.
  UpdateAnchorRules();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FPopupMenu != nullptr && AComponent == FPopupMenu) FPopupMenu = nullptr;
  // Action() is null without a link, so the null test keeps a null AComponent from matching it.
  if (AComponent != nullptr && AComponent == Action()) SetAction(nullptr);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  // The request made to the old menu is withdrawn before the new one is made, so that only the
  // current menu reports its end to this control.
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

// Three outcomes: a handler of the control's own wins over the action; a handler that came from
// the action is run through the link's Execute; with no link, OnClick is called directly.
void TControl::Click() {
  TBasicAction* action = Action();
  auto* custom = dynamic_cast<TCustomAction*>(action);
  // FActionLink can be used here without a test of its own, because action is taken from it and is
  // not null at that point.
  if (OnClick.Assigned() && action != nullptr && (custom == nullptr || !FActionLink->IsOnExecuteLinked()))
    OnClick(this);
  else if (FActionLink)
    FActionLink->Execute(this);
  else
    OnClick(this);
}

void TControl::DblClick() { OnDblClick(this); }

// ---- messages --------------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The handlers run inside this call, with no queue between, so the result is ready on return. It
  // starts at 0, the answer when nobody sets another.
  TMessage message{Msg, WParam, LParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
    // A control that does not take double clicks sees the second press as a plain one.
    if (!FControlStyle.Contains(csDoubleClicks)) {
      // The message itself is rewritten, so the hook, the button state and Dispatch below all see
      // a plain press.
      if (Message.Msg == WM_LBUTTONDBLCLK) Message.Msg = WM_LBUTTONDOWN;
      else if (Message.Msg == WM_RBUTTONDBLCLK) Message.Msg = WM_RBUTTONDOWN;
      else if (Message.Msg == WM_MBUTTONDBLCLK) Message.Msg = WM_MBUTTONDOWN;
    }
    if (ControlHooks().MouseMessage) ControlHooks().MouseMessage(this, Message);
    // Remembers the button for WM_CANCELMODE, which has to make up the missing release.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) FControlState.Include(csLButtonDown);
    else if (Message.Msg == WM_LBUTTONUP) FControlState.Exclude(csLButtonDown);
  }
  // Worked out before Dispatch, because the handlers it runs may change the message or the drag
  // mode.
  const bool autoDrag = (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && FDragMode == dmAutomatic;
  Dispatch(Message);
  // The site a control is docked in shows its caption and gives its room to others while hidden.
  if (FHostDockSite != nullptr && (Message.Msg == CM_VISIBLECHANGED || Message.Msg == CM_TEXTCHANGED))
    NotifyHostDockSite(Message);
  // An automatic drag starts once the control has taken the press (a list selects the item under
  // it), so a press that never moves far stays a click. It is measured from where the press
  // happened: a program that falls behind its input may find the pointer already far away, and
  // the moves queued since (merged into one) would never seem to pass the threshold.
  if (autoDrag && !Dragging()) TControlTree::BeginDragFrom(this, ClientToScreen(MessagePoint(Message)), false, -1);
}

// Shift brings in only ssDouble or nothing; the keys and buttons are added from the message. With
// csNoStdEvents the program's mouse events stay silent.
void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  const TPoint p = MessagePoint(Message);
  MouseDown(Button, MouseFlagsToShiftState(Message.WParam) + Shift, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  const TPoint p = MessagePoint(Message);
  MouseUp(Button, MouseFlagsToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseUp(this, Button, Shift, X, Y);
}

// OnMouseWheel is asked first, and only when it leaves the turn unhandled does the event for the
// direction run. A delta of -120 goes to DoMouseWheelDown; a delta of 0 has no direction and goes
// to neither.
bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool handled = false;
  OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (!handled && WheelDelta != 0)
    handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) { OnContextPopup(this, MousePos, Handled); }

// The first control to answer anything but maDefault decides, starting here and going up. The
// point is converted at each step, so every parent gets it in its own client coordinates.
TMouseActivate TControl::MouseActivate(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, Integer HitTest) {
  TMouseActivate result = maDefault;
  OnMouseActivate(this, Button, Shift, X, Y, HitTest, result);
  if (result != maDefault || FParent == nullptr) return result;
  const TPoint inParent = FParent->ScreenToClient(ClientToScreen(TPoint(X, Y)));
  return FParent->MouseActivate(Button, Shift, inParent.X, inParent.Y, HitTest);
}

void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

void TControl::SendCancelMode(TControl* Sender) {
  // A drop-down or a drag elsewhere ends when the user starts something new.
  if (TWinControl* focused = FindControl(GetFocus()); focused != nullptr && focused != Sender)
    focused->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
  HWND capture = GetCapture();
  // A null Sender cancels whatever capture there is; a Sender that holds the capture itself keeps
  // it.
  if (capture != nullptr && (Sender == nullptr || GetCaptureControl() != Sender))
    SendMessage(capture, WM_CANCELMODE, 0, 0);
}

// Windows gives the capture to a window, so a control without one borrows its parent's, and
// CaptureControl records for whom. When the parent holds it on behalf of a child, the child
// answers true and the parent false.
bool TControl::MouseCapture() {
  TWinControl* holder = FindControl(GetCapture());
  TControl* captured = holder;
  if (holder != nullptr && TControlTree::CaptureControl() != nullptr && TControlTree::CaptureControl()->FParent == holder)
    captured = TControlTree::CaptureControl();
  return captured == this;
}

void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  // The old capture and the old borrower are both cleared before a new one is set; a leftover
  // CaptureControl would send the mouse to the wrong child.
  ReleaseCapture();
  TControlTree::CaptureControl() = nullptr;
  if (!Value) return;
  TControl* window = this;
  if (dynamic_cast<TWinControl*>(this) == nullptr) {
    // With neither a window of its own nor a parent there is nothing that could hold the capture.
    if (FParent == nullptr) return;
    TControlTree::CaptureControl() = this;
    window = FParent;
  }
  SetCapture(static_cast<TWinControl*>(window)->Handle());
}

// The handlers share one order: DefaultHandler first, then the program's events, so an event sees
// the control after its own reaction to the message.
void TControl::Dispatch(TMessage& Message) {
  const TPoint pos = MessagePoint(Message);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool dbl = Message.Msg == WM_LBUTTONDBLCLK;
      // Comes before the capture is taken below, so a drop-down or a drag of another control has
      // ended by then.
      SendCancelMode(this);
      DefaultHandler(Message);
      // With the capture the release arrives here even when the pointer has left the control,
      // which the click test at WM_LBUTTONUP needs.
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (dbl) {
        if (FControlStyle.Contains(csClickEvents)) DblClick();
      } else if (FControlStyle.Contains(csClickEvents)) {
        // Marks a press that may become a click. A double click does not set it, so the release
        // after one raises no further Click.
        FControlState.Include(csClicked);
      }
      DoMouseDown(Message, mbLeft, dbl ? TShiftState{ssDouble} : TShiftState{});
      return;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      DefaultHandler(Message);
      DoMouseDown(Message, mbRight, Message.Msg == WM_RBUTTONDBLCLK ? TShiftState{ssDouble} : TShiftState{});
      return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      DefaultHandler(Message);
      DoMouseDown(Message, mbMiddle, Message.Msg == WM_MBUTTONDBLCLK ? TShiftState{ssDouble} : TShiftState{});
      return;
    case WM_LBUTTONUP:
      DefaultHandler(Message);
      // Let go before Click, so that a handler opening a dialog does not leave the mouse captured.
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
      if (FControlState.Contains(csClicked)) {
        // Cleared before the handler runs, which may process further messages. A release outside
        // the client area drops the click but still raises MouseUp.
        FControlState.Exclude(csClicked);
        if (PtInRect(ClientRect(), pos)) Click();
      }
      DoMouseUp(Message, mbLeft);
      return;
    case WM_RBUTTONUP:
      DefaultHandler(Message);
      DoMouseUp(Message, mbRight);
      return;
    case WM_MBUTTONUP:
      DefaultHandler(Message);
      DoMouseUp(Message, mbMiddle);
      return;
    case WM_MOUSEMOVE:
      DefaultHandler(Message);
      if (!FControlStyle.Contains(csNoStdEvents)) MouseMove(MouseFlagsToShiftState(Message.WParam), pos.X, pos.Y);
      return;
    case WM_MOUSEWHEEL:
      // Result 0 means that neither this control nor a parent took the turn.
      Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
      if (Message.Result == 0) DefaultHandler(Message);
      return;
    case CM_MOUSEWHEEL: {
      // The turn is in the high word and signed: 0xFF88 must be read as -120, not 65416. The low
      // word holds the key flags.
      const auto delta = static_cast<SmallInt>(HiWord(Message.WParam));
      Message.Result = 0;
      // An unhandled turn climbs to the parent. The position is in screen coordinates and so needs
      // no conversion on the way.
      if (DoMouseWheel(MouseFlagsToShiftState(LoWord(Message.WParam)), delta, pos))
        Message.Result = 1;
      else if (FParent != nullptr)
        Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
      return;
    }
    case WM_CONTEXTMENU: {
      // A result already set means the request has been answered elsewhere.
      if (Message.Result != 0) return;
      // The menu key sends -1 in place of a point. Both halves are tested as well, because an
      // LParam of 0xFFFFFFFF that was not sign-extended to 64 bits is not equal to -1.
      const bool keyboard = Message.LParam == -1 || (pos.X == -1 && pos.Y == -1);
      TPoint local(-1, -1);
      if (!keyboard) {
        local = ScreenToClient(pos);
        // A click outside the client area, such as on a border, brings up neither the event nor
        // the control's menu.
        if (!PtInRect(ClientRect(), local)) {
          DefaultHandler(Message);
          return;
        }
      }
      bool handled = false;
      DoContextPopup(local, handled);
      Message.Result = handled ? 1 : 0;
      if (handled) return;
      if (FPopupMenu != nullptr && ControlHooks().PopupMenu) {
        // With no pointer position to go by, the menu opens at the top left corner of the client
        // area.
        const TPoint screen = keyboard ? ClientToScreen(TPoint(0, 0)) : pos;
        // A null sender ends any capture or drop-down, including this control's own, before the
        // menu takes over.
        SendCancelMode(nullptr);
        if (ControlHooks().PopupMenu(this, FPopupMenu, screen)) Message.Result = 1;
      }
      // Called only when nobody answered, since DefaultHandler would reset Result to 0.
      if (Message.Result == 0) DefaultHandler(Message);
      return;
    }
    case WM_CANCELMODE:
      DefaultHandler(Message);
      if (MouseCapture()) {
        SetMouseCapture(false);
        // Stands in for the release that will not come. The LParam of -1 is the point (-1, -1),
        // outside the client area, so csClicked is cleared without a Click while MouseUp still
        // runs.
        if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, -1);
      } else {
        FControlState.Exclude(csLButtonDown);
      }
      return;
    case CM_VISIBLECHANGED:
      // Invalidate would do nothing after hiding, as it tests FVisible, so the area is damaged
      // directly and the parent paints what was covered.
      if (FParent != nullptr) TControlTree::Damage(FParent, BoundsRect());
      return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_BIDIMODECHANGED:
      Invalidate();
      return;
    case CM_PARENTBIDIMODECHANGED:
      if (FParentBiDiMode && FParent != nullptr) {
        // The setter clears FParentBiDiMode, so the flag is set again after it.
        SetBiDiMode(FParent->BiDiMode());
        FParentBiDiMode = true;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor) {
        // A nonzero WParam means LParam carries the colour. With 0 the parent is asked, so a
        // sender using 0 must make sure there is one, as SetParentColor and Loaded do.
        SetColor(Message.WParam != 0 ? static_cast<TColor>(Message.LParam) : FParent->Color());
        FParentColor = true;
      }
      return;
    case CM_PARENTFONTCHANGED:
      if (FParentFont) {
        // Assigning the font runs FontChanged, which clears the flag restored below. As with the
        // colour, WParam 0 requires a parent.
        FFont->Assign(Message.WParam != 0 ? reinterpret_cast<TFont*>(Message.LParam) : FParent->Font());
        FParentFont = true;
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FParent != nullptr) {
        SetShowHint(FParent->ShowHint());
        FParentShowHint = true;
      }
      return;
    case CM_MOUSEENTER:
      // LParam names the control entered, with 0 standing for this one; a notice about another
      // control raises no event here.
      if (Message.LParam == 0 || Message.LParam == reinterpret_cast<LPARAM>(this)) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      if (Message.LParam == 0 || Message.LParam == reinterpret_cast<LPARAM>(this)) OnMouseLeave(this);
      return;
    case CM_HITTEST:
      // The whole rectangle counts as hit. An override can answer otherwise to let the mouse
      // through.
      Message.Result = HTCLIENT;
      return;
    case CM_DRAG:
      DragMessage(Message);
      return;
    case CM_CURSORCHANGED:
      // The shown cursor changes at once only if the pointer is over this control. A control
      // without a window has its parent's window set it.
      if (TControlTree::MouseControl() == this) {
        TWinControl* window = dynamic_cast<TWinControl*>(this);
        if (window == nullptr) window = FParent;
        if (window != nullptr) TControlTree::SetCursorFor(window, HTCLIENT, WM_MOUSEMOVE);
      }
      return;
    default:
      DefaultHandler(Message);
  }
}

// The end of the line for a message: it keeps the text of controls that store it themselves and
// answers 0 to everything unknown. As this overwrites Result, a handler sets its own answer after
// calling it.
void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const Char*>(Message.LParam);
      // Copies the text, since the sender's pointer is not valid later; null clears it.
      FText = text != nullptr ? String(text) : String();
      Message.Result = 1;
      return;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      AnswerTextQuery(Message, FText);
      return;
    default:
      Message.Result = 0;
  }
}

// ---- painting and z-order --------------------------------------------------------------------

void TControl::Invalidate() {
  // Only the parent can paint this area for a control without a window, and a hidden control has
  // nothing to repaint.
  if (FVisible && FParent != nullptr) TControlTree::Damage(FParent, BoundsRect());
}

void TControl::Update() {
  if (FParent != nullptr) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

namespace {
// Builds the complete new order and hands it over in one step. The last child is the front one:
// bringing A to the front of A, B, C gives B, C, A.
void MoveInZOrder(TControl* Control, bool ToFront) {
  TWinControl* parent = Control->Parent();
  if (parent == nullptr) return;
  std::vector<TControl*> order;
  for (Integer i = 0; i < parent->ControlCount(); ++i) order.push_back(parent->Controls(i));
  std::erase(order, Control);
  if (ToFront) order.push_back(Control);
  else order.insert(order.begin(), Control);
  TControlTree::Reorder(parent, order);
}
}  // namespace

void TControl::BringToFront() {
  // Without a parent there are no siblings to pass, so the window itself is activated.
  if (FParent == nullptr) {
    if (TNativeWindow* native = NativeWindow()) native->Activate();
    return;
  }
  MoveInZOrder(this, true);
}

// Does nothing for a control without a parent, as MoveInZOrder returns early.
void TControl::SendToBack() { MoveInZOrder(this, false); }
