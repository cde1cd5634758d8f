/*
 * Shows a row of sections, lets the mouse press them or drag their dividers, and reports both to
 * the parent. The collection owns the sections, while FDisplay holds the same items in the order
 * they appear; positions, hit tests and painting walk FDisplay, but notifications and the pressed,
 * tracked and hot states use collection indexes. Mouse messages reach MouseAt through
 * DefaultHandler, which sends notifications with NotifyParent; when the parent reflects them,
 * Dispatch fires the events. A drag runs from begin track through TrackTo to EndTracking, and the
 * parent's answers can refuse it or a single width.
 */
#include "platform/controls/HeaderControl.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/ImageList.h"

const TClassInfo& THeaderSection::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<THeaderSection, TCollectionItem>(u"THeaderSection")
                                     .Property(u"Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment)
                                     .Default(taLeftJustify)
                                     .Property(u"ImageIndex", &THeaderSection::ImageIndex, &THeaderSection::SetImageIndex)
                                     .Default(-1)
                                     .Property(u"Style", &THeaderSection::Style, &THeaderSection::SetStyle)
                                     .Default(hsText)
                                     .Property(u"Text", &THeaderSection::Text, &THeaderSection::SetText)
                                     .Property(u"Width", &THeaderSection::Width, &THeaderSection::SetWidth)
                                     .Build();
  return info;
}

const TClassInfo& THeaderSections::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<THeaderSections, TOwnedCollection>(u"THeaderSections").Build();
  return info;
}

const TClassInfo& THeaderControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<THeaderControl, TCustomControl>(u"THeaderControl")
                                     .Property(u"HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack)
                                     .Default(false)
                                     .Property(u"Images", &THeaderControl::Images, &THeaderControl::SetImages)
                                     .Property(u"Sections", &THeaderControl::Sections, &THeaderControl::SetSections)
                                     .Property(u"OnDrawSection", &THeaderControl::OnDrawSection)
                                     .Property(u"OnSectionClick", &THeaderControl::OnSectionClick)
                                     .Property(u"OnSectionResize", &THeaderControl::OnSectionResize)
                                     .Property(u"OnSectionTrack", &THeaderControl::OnSectionTrack)
                                     .Build();
  return info;
}

namespace {
// The constant exists for its initialiser, which registers the names during static initialisation.
// The names stand in the order of the enumerators and must be kept so when one is added.
const bool kEnumNames = [] {
  RegisterEnum<THeaderSectionStyle>({u"hsText", u"hsOwnerDraw"});
  RegisterEnum<TSectionTrackState>({u"tsTrackBegin", u"tsTrackMove", u"tsTrackEnd"});
  return true;
}();

constexpr Integer kTextMargin = 4;
constexpr Integer kImageGap = 2;
// How far either side of a divider the pointer grabs it.
constexpr Integer kDividerGrip = 4;

// An empty header section: a raised button face, sunk when pressed.
void DrawFace(TCanvas* Canvas, const TRect& Rect, bool Pressed) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(Rect);
  // DrawEdge takes a pointer to a rectangle it may change, so it gets a copy.
  TRect edge = Rect;
  DrawEdge(Canvas->Handle(), &edge, Pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
}
}  // namespace

// ---- sections ------------------------------------------------------------------------------

THeaderControl* THeaderSection::HeaderControl() const {
  // A section outside a collection has no header, and callers must expect nullptr.
  auto* sections = static_cast<THeaderSections*>(Collection());
  return sections != nullptr ? sections->HeaderControl() : nullptr;
}

void THeaderSection::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void THeaderSection::SetWidth(Integer Value) {
  // Clamping comes before the comparison, so setting -5 on a zero-width section counts as no
  // change. Left, DividerAt and Paint rely on widths that are not negative.
  Value = std::max<Integer>(Value, 0);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(true);
}

void THeaderSection::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Changed(false);
}

void THeaderSection::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void THeaderSection::SetStyle(THeaderSectionStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed(false);
}

// Adds up the widths of the sections displayed before this one, so the result changes when an
// earlier section is sized or the order is rearranged. With widths 50, 30 and 20 in display order,
// the third starts at 80. The walk is linear, which is why loops over the sections keep a running
// sum instead of calling this.
Integer THeaderSection::Left() const {
  THeaderControl* header = HeaderControl();
  if (header == nullptr) return 0;
  Integer x = 0;
  for (size_t p = 0; p < header->FDisplay.size() && header->FDisplay[p] != this; ++p) x += header->Displayed(p)->FWidth;
  return x;
}

void THeaderSection::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<THeaderSection*>(Source);
  if (other == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The fields are copied directly rather than through the setters, so the header hears of one
  // change instead of five. The width needs no clamping because the source's setter has done it.
  FText = other->FText;
  FWidth = other->FWidth;
  FAlignment = other->FAlignment;
  FImageIndex = other->FImageIndex;
  FStyle = other->FStyle;
  Changed(true);
}

THeaderSections::THeaderSections(THeaderControl* AOwner)
    : TOwnedCollection(AOwner, THeaderSection::StaticClassInfo()) {}

THeaderControl* THeaderSections::HeaderControl() const { return static_cast<THeaderControl*>(Owner()); }

// The item is ignored: a new width moves the sections after it, so the whole header is repainted.
void THeaderSections::Update(TCollectionItem*) { HeaderControl()->Invalidate(); }

// A new section shows last; a removed one leaves the display order.
void THeaderSections::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  // FDisplay must hold the same items as the collection, and this is where they are kept in step.
  // A new item arrives before its THeaderSection part is constructed, so it is stored as a
  // TCollectionItem pointer and cast later, in Displayed.
  auto& display = HeaderControl()->FDisplay;
  if (Action == cnAdded) display.push_back(Item);
  else if (Action == cnExtracting) std::erase(display, Item);
  TOwnedCollection::Notify(Item, Action);
}

// ---- the control ---------------------------------------------------------------------------

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(std::make_unique<THeaderSections>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
  SetBounds(Left(), Top(), 200, 17);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The old list must stop reporting its destruction here before the pointer is replaced; the new
  // one is asked to report it so that Notification can clear FImages.
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
}

void THeaderControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void THeaderControl::SetHotTrack(bool Value) {
  FHotTrack = Value;
  // Mouse moves no longer update FHot once tracking is off, so a stale index would light up a
  // section when it is turned on again.
  if (!Value) FHot = -1;
  Invalidate();
}

std::vector<Integer> THeaderControl::OrderArray() const {
  std::vector<Integer> order;
  for (TCollectionItem* s : FDisplay) order.push_back(s->Index());
  return order;
}

// Checks the whole arrangement before touching FDisplay, so a refused one leaves the order as it
// was. With the right length, no index out of range and none repeated, each section must occur
// exactly once: for three sections {2, 0, 1} passes, while {0, 0, 1} fails at the second 0.
bool THeaderControl::SetOrderArray(const std::vector<Integer>& Order) {
  const Integer count = FSections->Count();
  if (static_cast<Integer>(Order.size()) != count) return false;
  std::vector<bool> seen(static_cast<size_t>(count), false);
  for (Integer i : Order) {
    if (i < 0 || i >= count || seen[static_cast<size_t>(i)]) return false;
    seen[static_cast<size_t>(i)] = true;
  }
  for (size_t p = 0; p < Order.size(); ++p) FDisplay[p] = FSections->Items(Order[p]);
  Invalidate();
  return true;
}

TRect THeaderControl::SectionRect(Integer Index) const {
  THeaderSection* s = FSections->Items(Index);
  const Integer left = s->Left();
  return TRect(left, 0, left + s->Width(), Height());
}

THeaderSection* THeaderControl::SectionAt(Integer X) const {
  if (X < 0) return nullptr;
  Integer left = 0;
  for (size_t p = 0; p < FDisplay.size(); ++p) {
    THeaderSection* s = Displayed(p);
    // The right edge belongs to the next section, and a zero-width section is passed over. With
    // widths 50, 0 and 30, X = 50 gives the third.
    if (X < left + s->Width()) return s;
    left += s->Width();
  }
  return nullptr;
}

// A divider at 50 is grabbed from 46 to 53. With widths 50 and 0 both dividers lie at 50: X = 48
// gives the first section, X = 51 the second, which can then be pulled open.
Integer THeaderControl::DividerAt(Integer X) const {
  Integer right = 0, found = -1;
  for (size_t p = 0; p < FDisplay.size(); ++p) {
    THeaderSection* s = Displayed(p);
    right += s->Width();
    // Dividers further on lie at the same place or more to the right, so none of them can match
    // either.
    if (X < right - kDividerGrip) break;
    if (X >= right + kDividerGrip) continue;
    // Several dividers may lie on one spot: left of it the first one wins, right of it the last.
    if (found < 0 || X >= right) found = s->Index();
  }
  return found;
}

// ---- notifications -------------------------------------------------------------------------

LRESULT THeaderControl::NotifyParent(UINT Code, Integer Item, HDITEM* ItemData) {
  // Without a parent the answer is 0, which callers read as consent, so dragging still works.
  if (Parent() == nullptr) return 0;
  NMHEADER nm;
  nm.hdr.hwndFrom = Handle();
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(Handle(), GWL_ID));
  nm.hdr.code = Code;
  nm.iItem = Item;
  nm.pitem = ItemData;
  // Perform returns after the parent has handled the message, so nm and the caller's item may live
  // on the stack.
  return Parent()->Perform(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// The notifications reflected back from the parent become the events.
void THeaderControl::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMHEADER*>(Message.LParam);
    // An index outside the collection yields no section, and the notification is then dropped
    // without an event.
    THeaderSection* section = nm->iItem >= 0 && nm->iItem < FSections->Count() ? FSections->Items(nm->iItem) : nullptr;
    // A click carries no item, so its width reads as 0.
    const Integer width = nm->pitem != nullptr ? nm->pitem->cxy : 0;
    if (section == nullptr) return;
    switch (nm->hdr.code) {
      case HDN_ITEMCLICK: OnSectionClick(this, section); break;
      case HDN_BEGINTRACK: OnSectionTrack(this, section, width, tsTrackBegin); break;
      case HDN_TRACK: OnSectionTrack(this, section, width, tsTrackMove); break;
      case HDN_ENDTRACK:
        OnSectionTrack(this, section, width, tsTrackEnd);
        // The resize event comes once, after the end of the drag, whereas tsTrackMove comes with
        // the steps in between.
        OnSectionResize(this, section);
        break;
      default: break;
    }
    return;
  }
  if (Message.Msg == CM_MOUSELEAVE) SetHot(-1);
  if (Message.Msg == WM_CANCELMODE || Message.Msg == WM_CAPTURECHANGED) {
    // Losing the capture ends a drag at the width reached so far, without going back to the old
    // one. A held section is let go without a click.
    EndTracking();
    if (FPressed >= 0) {
      FPressed = -1;
      Invalidate();
    }
  }
  TCustomControl::Dispatch(Message);
}

// ---- mouse ---------------------------------------------------------------------------------

void THeaderControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      MouseAt(Message.Msg, GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      return;
    default: TCustomControl::DefaultHandler(Message);
  }
}

// Turns one mouse message into a step of a press, a drag or a hover. A divider takes precedence
// over the section beneath it. FTracking and FPressed are set by the button going down and decide
// what later moves and the release mean.
void THeaderControl::MouseAt(UINT Msg, Integer X, Integer Y) {
  const Integer divider = DividerAt(X);
  THeaderSection* under = Y >= 0 && Y < Height() ? SectionAt(X) : nullptr;
  switch (Msg) {
    case WM_LBUTTONDBLCLK:
      if (divider >= 0) {
        NotifyParent(HDN_DIVIDERDBLCLICK, divider);
        return;
      }
      [[fallthrough]];  // a second press on a section is another press
    case WM_LBUTTONDOWN:
      if (divider >= 0) {
        HDITEM item{HDI_WIDTH, FSections->Items(divider)->Width()};
        // The parent is asked before FTracking is set, so a refusal leaves no drag to undo.
        if (NotifyParent(HDN_BEGINTRACK, divider, &item) != 0) return;
        FTracking = divider;
        // Keeps the divider from jumping to the pointer: grabbed at 52 with the edge at 50, the
        // offset is 2, and moving to 72 puts the edge at 70.
        FTrackOffset = X - FSections->Items(divider)->Right();
      } else if (under != nullptr) {
        FPressed = under->Index();
        FPressedOver = true;
        Invalidate();
      }
      return;
    case WM_MOUSEMOVE:
      if (FTracking >= 0) {
        TrackTo(X);
      } else if (FPressed >= 0) {
        const bool over = under != nullptr && under->Index() == FPressed;
        if (over != FPressedOver) {
          FPressedOver = over;
          Invalidate();
        }
      } else if (FHotTrack) {
        SetHot(under != nullptr ? under->Index() : -1);
      }
      // During a drag the split cursor stays even where the pointer has left the divider, as it
      // does at the zero-width limit.
      SetCursorShape(FTracking >= 0 || divider >= 0 ? TCursor(crHSplit) : Cursor());
      return;
    case WM_LBUTTONUP:
      if (FTracking >= 0) {
        TrackTo(X);
        EndTracking();
      } else if (FPressed >= 0) {
        // The press is cleared before the parent hears of the click, so its handler finds the
        // header at rest.
        const Integer pressed = FPressed;
        FPressed = -1;
        Invalidate();
        // A click counts only when released over the section it started on.
        if (under != nullptr && under->Index() == pressed) NotifyParent(HDN_ITEMCLICK, pressed);
      }
      return;
    default: return;
  }
}

// Sizes the tracked section to follow the pointer. With the section's left edge at 50 and an
// offset of 2, X = 112 asks for a width of 60; a pointer left of the section asks for 0. An
// unchanged width sends nothing.
void THeaderControl::TrackTo(Integer X) {
  THeaderSection* s = FSections->Items(FTracking);
  HDITEM item{HDI_WIDTH, std::max<Integer>(X - FTrackOffset - s->Left(), 0)};
  if (item.cxy == s->Width()) return;
  NotifyParent(HDN_TRACK, FTracking, &item);
  // The parent's handling of the track notification may end the drag, for instance through
  // WM_CANCELMODE, so FTracking is tested again.
  if (FTracking < 0 || NotifyParent(HDN_ITEMCHANGING, FTracking, &item) != 0) return;
  // The parent had the item by pointer, so a width it wrote there is the one applied.
  s->SetWidth(item.cxy);
  NotifyParent(HDN_ITEMCHANGED, s->Index(), &item);
}

void THeaderControl::EndTracking() {
  if (FTracking < 0) return;
  const Integer tracked = FTracking;
  // Cleared before notifying, so a cancel or capture message arriving during the parent's handling
  // does not end the drag twice.
  FTracking = -1;
  HDITEM item{HDI_WIDTH, FSections->Items(tracked)->Width()};
  NotifyParent(HDN_ENDTRACK, tracked, &item);
}

void THeaderControl::SetHot(Integer Index) {
  // Mouse moves within one section arrive here repeatedly; without this test they would all
  // repaint.
  if (FHot == Index) return;
  FHot = Index;
  Invalidate();
}

// ---- painting ------------------------------------------------------------------------------

void THeaderControl::DrawSection(TCanvas* Canvas, THeaderSection* Section, const TRect& Rect) {
  if (Rect.Right <= Rect.Left) return;  // a zero-width section leaves no trace
  const bool pressed = Section->Index() == FPressed && FPressedOver;
  DrawFace(Canvas, Rect, pressed);
  if (Section->Style() == hsOwnerDraw) {
    Canvas->Font()->Assign(Font());
    OnDrawSection(this, Section, Rect, pressed);
    return;
  }
  TRect text(Rect.Left + kTextMargin, Rect.Top + 1, Rect.Right - kTextMargin, Rect.Bottom - 1);
  if (pressed) OffsetRect(text, 1, 1);
  // The picture needs its full width between the margins. A 24-pixel section leaves 16, enough for
  // a 16-pixel picture, but then the text starts beyond its right limit and is left out.
  if (FImages != nullptr && Section->ImageIndex() >= 0 && text.Right - text.Left >= FImages->Width()) {
    FImages->Draw(Canvas, text.Left, text.Top + (text.Height() - FImages->Height()) / 2, Section->ImageIndex());
    text.Left += FImages->Width() + kImageGap;
  }
  if (text.Right <= text.Left) return;
  const Cardinal align = Section->Alignment() == taRightJustify ? DT_RIGHT
                         : Section->Alignment() == taCenter     ? DT_CENTER
                                                                : DT_LEFT;
  // Assigning the font afresh drops the colour a previously drawn section left on the canvas.
  Canvas->Font()->Assign(Font());
  Canvas->Font()->SetColor(FHotTrack && Section->Index() == FHot ? clHotLight : clBtnText);
  // A clear brush lets the button face show behind the letters; it is made solid again below for
  // later drawing.
  Canvas->Brush()->SetStyle(bsClear);
  DrawText(Canvas->Handle(), Section->Text(), text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  Canvas->Brush()->SetStyle(bsSolid);
}

// Covers the whole client width, as csOpaque promises: the sections side by side, then the
// remainder.
void THeaderControl::Paint() {
  TCanvas* canvas = Canvas();
  const Integer height = ClientHeight();
  Integer left = 0;
  for (size_t p = 0; p < FDisplay.size(); ++p) {
    THeaderSection* s = Displayed(p);
    DrawSection(canvas, s, TRect(left, 0, left + s->Width(), height));
    left += s->Width();
  }
  // The space after the last section is an empty face.
  if (left < ClientWidth()) DrawFace(canvas, TRect(left, 0, ClientWidth(), height), false);
}
