// The glyph button: properties, sizing to the caption, custom glyphs, the frame controller's
// settings, and the picture: background, glyph and caption painted off screen and copied.

#include "widgets/RzGlyphButton.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/MathUtils.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzControlHelpers.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzUtils.h"

namespace Rz {

// The table is built by the lambda the first time this runs and kept in a function-local static,
// so later calls return the same object. RegisterRzTypes goes first, ahead of the properties that
// use those types.
const TClassInfo& TRzCustomGlyphButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterRzTypes();
    using C = TRzCustomGlyphButton;
    return TClassBuilder<C, TRzCustomButton>(u"TRzCustomGlyphButton")
        .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
        .Default(taRightJustify)
        .Property(u"AutoSize", &C::AutoSize, &C::SetAutoSize)
        .Default(true)
        .Property(u"CustomGlyphs", &C::CustomGlyphs, &C::SetCustomGlyphs)
        .Property(u"CustomGlyphImages", &C::CustomGlyphImages, &C::SetCustomGlyphImages)
        .Property(u"DisabledColor", &C::DisabledColor, &C::SetDisabledColor)
        .Default(clBtnFace)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"FillColor", &C::FillColor, &C::SetFillColor)
        .Default(clWindow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"FocusColor", &C::FocusColor, &C::SetFocusColor)
        .Default(clWindow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"FrameColor", &C::FrameColor, &C::SetFrameColor)
        .Default(clBtnShadow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"FrameController", &C::FrameController, &C::SetFrameController)
        .Property(u"FrameControllerNotifications", &C::FrameControllerNotifications,
                  &C::SetFrameControllerNotifications)
        .Default(AllFrameControllerNotifications)
        .Property(u"HotTrackStyle", &C::HotTrackStyle, &C::SetHotTrackStyle)
        .Default(htsInterior)
        .Property(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .Default(false)
        .Property(u"ReadOnlyColor", &C::ReadOnlyColor, &C::SetReadOnlyColor)
        .Default(clInfoBk)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"ReadOnlyColorOnFocus", &C::ReadOnlyColorOnFocus, &C::SetReadOnlyColorOnFocus)
        .Default(false)
        .Property(u"TabOnEnter", &C::TabOnEnter, &C::SetTabOnEnter)
        .Default(false)
        .Property(u"Transparent", &C::Transparent, &C::SetTransparent)
        .Default(false)
        .Property(u"TransparentColor", &C::TransparentColor, &C::SetTransparentColor)
        .Default(clOlive)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"UseCustomGlyphs", &C::UseCustomGlyphs, &C::SetUseCustomGlyphs)
        .Default(false)
        .Property(u"WinMaskColor", &C::WinMaskColor, &C::SetWinMaskColor)
        .Default(clLime)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"WordWrap", &C::WordWrap, &C::SetWordWrap)
        .Default(false)
        .Build();
  }();
  return info;
}

TRzCustomGlyphButton::TRzCustomGlyphButton(TComponent* AOwner)
    : TRzCustomButton(AOwner),
      FCustomGlyphs(std::make_unique<TBitmap>()),
      FCustomGlyphImagesChangeLink(std::make_unique<TChangeLink>()),
      FBackgroundBmp(std::make_unique<TBitmap>()) {
  FControlStyle = FControlStyle + TControlStyle{csSetCaption, csReplicatable};
  // The base version is named explicitly, so the flag is set without going through this class's
  // own SetAutoSize, which also measures. Its value has to agree with the default of true declared
  // for AutoSize in the class table.
  TRzCustomButton::SetAutoSize(true);
  // Both glyph sources report to the same handler, so a bitmap edited in place is picked up just
  // like one assigned through the property. Capturing this is sound because the control owns both
  // the bitmap and the link.
  FCustomGlyphs->OnChange = [this](TObject*) { CustomGlyphsChanged(); };
  FCustomGlyphImagesChangeLink->OnChange = [this](TObject*) { CustomGlyphsChanged(); };
}

TRzCustomGlyphButton::~TRzCustomGlyphButton() {
  // The controller lists its controls as plain pointers, so the button must leave the list before
  // it goes away.
  if (FFrameController != nullptr) FFrameController->RemoveControl(this);
}

// ---- properties ------------------------------------------------------------------------------

void TRzCustomGlyphButton::SetAlignment(TAlignment Value) {
  // A repaint is enough here: the width and height AutoSizeBounds works out do not depend on which
  // side the glyph is on.
  if (StoreChanged(FAlignment, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetFrameColor(TColor Value) {
  if (StoreChanged(FFrameColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetFillColor(TColor Value) {
  if (StoreChanged(FFillColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetFocusColor(TColor Value) {
  if (StoreChanged(FFocusColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetDisabledColor(TColor Value) {
  if (StoreChanged(FDisabledColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetReadOnly(bool Value) {
  if (StoreChanged(FReadOnly, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetReadOnlyColor(TColor Value) {
  if (StoreChanged(FReadOnlyColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetReadOnlyColorOnFocus(bool Value) {
  if (StoreChanged(FReadOnlyColorOnFocus, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetTransparentColor(TColor Value) {
  if (StoreChanged(FTransparentColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetWinMaskColor(TColor Value) {
  if (StoreChanged(FWinMaskColor, Value)) Invalidate();
}
void TRzCustomGlyphButton::SetHotTrackStyle(TRzButtonHotTrackStyle Value) {
  if (StoreChanged(FHotTrackStyle, Value)) Invalidate();
}

// AutoSizeBounds does nothing while AutoSize is off, so only switching it on can resize the
// control. SetUseCustomGlyphs relies on this call to force a new measurement.
void TRzCustomGlyphButton::SetAutoSize(bool Value) {
  TRzCustomButton::SetAutoSize(Value);
  AutoSizeBounds();
}

void TRzCustomGlyphButton::SetWordWrap(bool Value) {
  if (StoreChanged(FWordWrap, Value)) AutoSizeBounds();
}

// Assigns into the control's own bitmap instead of replacing the object, which keeps the OnChange
// handler from the constructor attached.
void TRzCustomGlyphButton::SetCustomGlyphs(TBitmap* Value) { FCustomGlyphs->Assign(Value); }

// The choice of glyph source is made again here, also for a null Value, when it falls back to the
// CustomGlyphs bitmap.
void TRzCustomGlyphButton::SetCustomGlyphImages(TCustomImageList* Value) {
  RelinkImageList(FCustomGlyphImages, Value, FCustomGlyphImagesChangeLink.get(), this);
  CustomGlyphsChanged();
}

// Picks the glyph source whenever either one changes: an image list with a non-zero size and at
// least one image turns custom glyphs on, otherwise a non-empty bitmap does. This overwrites
// whatever UseCustomGlyphs was set to before.
void TRzCustomGlyphButton::CustomGlyphsChanged() {
  TCustomImageList* list = FCustomGlyphImages;
  if (list != nullptr && list->Width() > 0 && list->Height() > 0 && list->Count() > 0)
    SetUseCustomGlyphs(true);
  else
    SetUseCustomGlyphs(!FCustomGlyphs->Empty());
  Invalidate();
}

// Sets the glyph size that layout and painting work from. An attached image list gives its own
// image size; a bitmap is a strip of FNumGlyphs glyphs side by side, so 78 pixels holding 6 glyphs
// give a width of 13. Built-in glyphs take the themed size, or 13 by 13 without themes.
void TRzCustomGlyphButton::SetUseCustomGlyphs(bool Value) {
  FUseCustomGlyphs = Value;
  if (Value && FCustomGlyphImages != nullptr) {
    FGlyphWidth = FCustomGlyphImages->Width();
    FGlyphHeight = FCustomGlyphImages->Height();
  } else if (Value) {
    FGlyphWidth = FCustomGlyphs->Width() / FNumGlyphs;
    FGlyphHeight = FCustomGlyphs->Height();
  } else if (UseThemes()) {
    FGlyphWidth = FThemedGlyphWidth;
    FGlyphHeight = FThemedGlyphHeight;
  } else {
    FGlyphWidth = FGlyphHeight = 13;
  }
  // During loading the adjustment is skipped; Loaded measures once the properties are in.
  if (!ComponentState().Contains(csLoading)) {
    // Twice: one size adjustment whatever AutoSize is.
    SetAutoSize(!AutoSize());
    // With AutoSize on, the first call turns it off and measures nothing, and this one turns it on
    // and measures. With AutoSize off, the first call measures and this one restores the flag.
    // Either way the glyph's new size is taken into account once and AutoSize ends as it began.
    SetAutoSize(!AutoSize());
  }
  Invalidate();
}

void TRzCustomGlyphButton::ChangeScale(Integer M, Integer D) {
  TRzCustomButton::ChangeScale(M, D);
  // Without themes the glyph keeps its fixed or custom size. D must be positive because it is the
  // divisor below.
  if (M == D || D <= 0 || !UseThemes()) return;
  // The scaled size is also kept as the themed size, so SetUseCustomGlyphs returns to it when
  // custom glyphs are switched off. Doubling a width of 13 gives 26 - 1 = 25; the lower limit of 1
  // keeps a strong reduction from making the glyph vanish.
  FGlyphWidth = FThemedGlyphWidth = std::max(1, MulDiv(FGlyphWidth, M, D) - 1);
  FGlyphHeight = FThemedGlyphHeight = std::max(1, MulDiv(FGlyphHeight, M, D) - 1);
  Invalidate();
}

void TRzCustomGlyphButton::SetFrameController(TRzFrameController* Value) {
  if (FFrameController == Value) return;
  if (FFrameController != nullptr) FFrameController->RemoveControl(this);
  // The field must be set before AddControl: registering pushes the settings at once, and
  // CustomFramingChanged reads them through FFrameController. With the old value still there it
  // would return early or read the wrong controller.
  FFrameController = Value;
  if (Value != nullptr) {
    Value->AddControl(this);
    // Asks Value to announce its destruction, which Notification answers by clearing the field.
    Value->FreeNotification(this);
  }
}

// Maps the controller's settings onto the button's own properties, each only if
// FrameControllerNotifications contains it. While the controller's FrameVisible is false nothing
// is taken over and the button keeps what it has.
void TRzCustomGlyphButton::CustomFramingChanged() {
  TRzFrameController* fc = FFrameController;
  if (fc == nullptr || !fc->FrameVisible()) return;
  SetHotTrack(true);
  const TRzFrameControllerNotifications n = FFrameControllerNotifications;
  // The controller's Color becomes FillColor, not the button's own Color, which Paint uses for the
  // background.
  if (n.Contains(fcpColor)) SetFillColor(fc->Color());
  if (n.Contains(fcpFrameColor)) SetFrameColor(fc->FrameColor());
  if (n.Contains(fcpFocusColor)) SetFocusColor(fc->FocusColor());
  if (n.Contains(fcpDisabledColor)) SetDisabledColor(fc->DisabledColor());
  if (n.Contains(fcpReadOnlyColor)) SetReadOnlyColor(fc->ReadOnlyColor());
  if (n.Contains(fcpReadOnlyColorOnFocus)) SetReadOnlyColorOnFocus(fc->ReadOnlyColorOnFocus());
  // The style is settled before the hot colour, since the next line tests it: the colour is taken
  // over only for htsFrame. If the controller does not govern FrameHotTrack, the button's existing
  // style decides.
  if (n.Contains(fcpFrameHotTrack)) SetHotTrackStyle(fc->FrameHotTrack() ? htsFrame : htsInterior);
  if (n.Contains(fcpFrameHotColor) && FHotTrackStyle == htsFrame) SetHotTrackColor(fc->FrameHotColor());
  Invalidate();
}

bool TRzCustomGlyphButton::GetInterface(const TGUID& iid, void** obj) {
  // The cast moves the pointer to the interface part of the object. Storing plain this through a
  // void pointer would give callers the wrong address for the interface's methods.
  if (iid == IRzCustomFramingNotification::IID) {
    *obj = static_cast<IRzCustomFramingNotification*>(this);
    return true;
  }
  return TRzCustomButton::GetInterface(iid, obj);
}

void TRzCustomGlyphButton::Notification(TComponent* AComponent, TOperation Operation) {
  TRzCustomButton::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Cleared so that neither the destructor nor a later SetFrameController calls RemoveControl on a
  // controller that is gone.
  if (AComponent == FFrameController) FFrameController = nullptr;
  // The list is past its own destructor here and has already let go of the link.
  if (AComponent == FCustomGlyphImages) {
    // The field is cleared before CustomGlyphsChanged, which would otherwise ask the dying list
    // for its size. A button that is itself being destroyed skips the new choice.
    FCustomGlyphImages = nullptr;
    if (!ComponentState().Contains(csDestroying)) CustomGlyphsChanged();
  }
}

void TRzCustomGlyphButton::DefineProperties(TFiler* Filer) {
  // Flat can be read but is not written back: it has no writer, and the last argument says there
  // is no data to store.
  TRzCustomButton::DefineProperties(Filer);
  // Older forms stored the hot-tracked look as Flat.
  Filer->DefineProperty(
      u"Flat", [this](TReader* Reader) { SetHotTrack(Reader->ReadBoolean()); }, nullptr, false);
}

// ---- layout ----------------------------------------------------------------------------------

TAlignment TRzCustomGlyphButton::GetControlsAlignment() {
  // Gives taLeftJustify only for taRightJustify in a right-to-left layout; every other combination
  // gives taRightJustify.
  return UseRightToLeftAlignment() && FAlignment == taRightJustify ? taLeftJustify : taRightJustify;
}

// Alignment names the caption's side, so taLeftJustify puts the glyph on the right, and a
// right-to-left layout mirrors this. With taCenter the glyph is on the left in both directions.
bool TRzCustomGlyphButton::GlyphOnRight() {
  const bool rtl = UseRightToLeftAlignment();
  return (FAlignment == taLeftJustify && !rtl) || (FAlignment == taRightJustify && rtl);
}

// X puts the glyph flush against its edge. Top and bottom leave a margin of 2 pixels; centred, a
// glyph 13 high in a control 17 high starts at (17 - 13) / 2 = 2.
void TRzCustomGlyphButton::GetGlyphPosition(Integer& X, Integer& Y) {
  X = GlyphOnRight() ? Width() - FGlyphWidth : 0;
  switch (FAlignmentVertical) {
    case avTop: Y = 2; break;
    case avCenter: Y = (Height() - FGlyphHeight) / 2; break;
    case avBottom: Y = Height() - FGlyphHeight - 2; break;
  }
}

// Covers the glyph alone, without the caption, at the very position PaintGlyph draws it.
TRect TRzCustomGlyphButton::GetHotTrackRect() {
  Integer x = 0, y = 0;
  GetGlyphPosition(x, y);
  return Bounds(x, y, FGlyphWidth, FGlyphHeight);
}

// Fits the control to its caption and glyph. It needs a window handle, and while properties are
// still being read it waits, as caption, font and glyph may yet change; CreateWnd and Loaded each
// call it again for those cases.
void TRzCustomGlyphButton::AutoSizeBounds() {
  if (!HandleAllocated() || ComponentState().Contains(csReading) || !AutoSize()) return;
  TRect r = ClientRect();
  InflateRect(r, -1, -1);
  // The width left for the caption, which matters when it wraps: a control 120 wide with a glyph
  // of 13 gives 119 - 17 = 102 as the right edge. The limit keeps the rectangle 2 pixels wide when
  // the control is narrower than its glyph.
  r.Right = std::max(r.Right - (FGlyphWidth + 4), r.Left + 2);
  // Measured as the screen shows the caption.
  HDC dc = GetDC(nullptr);
  TCanvas canvas;
  try {
    BindCanvasToDC(&canvas, dc);
    canvas.Font()->Assign(Font());
    // DT_CALCRECT only measures: r comes back with the caption's extent and nothing is drawn.
    // DT_WORDBREAK lets it grow downwards within the given width.
    Cardinal flags = DT_CALCRECT | DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    DrawString(&canvas, Caption(), r, flags);
  } catch (...) {
    ReleaseDC(nullptr, dc);
    throw;
  }
  // The canvas outlives the device context by a few lines, so it has to let go of it before the
  // release.
  canvas.SetSurface(nullptr);
  ReleaseDC(nullptr, dc);
  const Integer height = std::max(FGlyphHeight + 2, r.Height() + 2);
  // The 6 is a pixel at each edge and the gap of 4 that Paint leaves beside the glyph. A caption
  // 50 wide with a glyph of 13 gives 69, and Paint then has 18 to 68, exactly 50, for the text.
  const Integer width = r.Width() + FGlyphWidth + 6;
  // A glyph on the right keeps the right edge where it was.
  const Integer left = GlyphOnRight() ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

void TRzCustomGlyphButton::CreateWnd() {
  TRzCustomButton::CreateWnd();
  // The first point at which AutoSizeBounds has the handle it needs, so calls made before the
  // window existed are made good here.
  AutoSizeBounds();
}

void TRzCustomGlyphButton::Loaded() {
  TRzCustomButton::Loaded();
  AutoSizeBounds();
}

// ---- input -----------------------------------------------------------------------------------

void TRzCustomGlyphButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Set only while the inherited handler and whatever it calls are running, and reset on an
  // exception too, so that the flag cannot stay on after the click.
  FUsingMouse = true;
  try {
    TRzCustomButton::MouseDown(Button, Shift, X, Y);
  } catch (...) {
    FUsingMouse = false;
    throw;
  }
  FUsingMouse = false;
}

void TRzCustomGlyphButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FUsingMouse = true;
  try {
    TRzCustomButton::MouseUp(Button, Shift, X, Y);
  } catch (...) {
    FUsingMouse = false;
    throw;
  }
  FUsingMouse = false;
}

void TRzCustomGlyphButton::KeyPress(Char& Key) {
  // Zeroing Key and returning before the inherited handler uses up the Enter, so it is not acted
  // on as a key press as well.
  if (FTabOnEnter && Key == u'\r') {
    // Enter moves on as Tab does, once this key has been handled.
    Key = 0;
    PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    return;
  }
  TRzCustomButton::KeyPress(Key);
}

void TRzCustomGlyphButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // The inherited handling comes first so that the measurement sees the new caption or font.
      TRzCustomButton::Dispatch(Message);
      AutoSizeBounds();
      return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
      TRzCustomButton::Dispatch(Message);
      // These changes affect colours, not size, so a repaint is enough.
      Invalidate();
      return;
    case WM_ERASEBKGND:
      EraseBackground(Message);
      return;
    default:
      TRzCustomButton::Dispatch(Message);
  }
}

// ---- painting --------------------------------------------------------------------------------

TColor TRzCustomGlyphButton::StyleColor(TColor Color) const { return ActiveStyleSystemColor(Color); }

// Fills the background with what the parent shows there and keeps a copy in FBackgroundBmp. A
// transparent Paint uses that copy when the control is double buffered; otherwise Paint makes a
// new one itself.
void TRzCustomGlyphButton::EraseBackground(TMessage& Message) {
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  if (Parent() != nullptr && Parent()->DoubleBuffered()) TRzCustomButton::Dispatch(Message);
  PaintParentBackground(this, dc, true);
  // What the parent shows behind the control, kept for the paints that follow.
  FBackgroundBmp->SetSize(Width(), Height());
  BitBlt(FBackgroundBmp->Canvas()->Handle(), 0, 0, Width(), Height(), dc, 0, 0, SRCCOPY);
  // Tells Windows that the background has been erased.
  Message.Result = 1;
}

// Copies one glyph out of a horizontal strip, counting from 0: with a width of 13, index 2 takes
// the columns from 26 up to, but not including, 39.
void TRzCustomGlyphButton::ExtractGlyph(Integer Index, TBitmap* Bitmap, TBitmap* Strip) {
  Bitmap->SetSize(FGlyphWidth, FGlyphHeight);
  Bitmap->Canvas()->CopyRect(TRect(0, 0, FGlyphWidth, FGlyphHeight), Strip->Canvas(),
                             TRect(Index * FGlyphWidth, 0, (Index + 1) * FGlyphWidth, FGlyphHeight));
}

void TRzCustomGlyphButton::PaintGlyph(TCanvas* Canvas) {
  // Runs before the size is read, because every rectangle and bitmap below is made from it.
  UpdateGlyphSize();
  const Integer w = FGlyphWidth, h = FGlyphHeight;
  if (w <= 0 || h <= 0) return;
  Integer x = 0, y = 0;
  GetGlyphPosition(x, y);
  const TRect glyph(0, 0, w, h), under = Bounds(x, y, w, h);
  // The glyph passes through three bitmaps: b1 holds it as drawn for the current state, b2 has it
  // combined with its background, and b3 is the finished picture.
  TBitmap b1(w, h), b2(w, h), b3(w, h);
  const bool themed = UseThemes();
  if (FTransparent || themed) {
    if (FUseCustomGlyphs || !themed) {
      // The background already on Canvas goes in first, and the glyph is then laid over it,
      // leaving out the pixels in FTransparentColor.
      b2.Canvas()->CopyRect(glyph, Canvas, under);
      DrawStateGlyph(&b1);
      StretchTransparentBitmap(b2.Canvas(), &b1, glyph, glyph, FTransparentColor);
    } else {
      // A built-in themed glyph is drawn straight onto a copy of the background, so its edges can
      // blend in without a key colour.
      b1.Canvas()->CopyRect(glyph, Canvas, under);
      DrawStateGlyph(&b1);
      b2.Canvas()->Draw(0, 0, &b1);
    }
  } else {
    DrawStateGlyph(&b1);
    b2.Canvas()->Brush()->SetColor(StyleColor(Color()));
    // Opaque case: BrushCopy replaces the pixels in FTransparentColor with the brush colour, here
    // the button's own Color.
    b2.Canvas()->BrushCopy(glyph, &b1, glyph, FTransparentColor);
  }
  if (FUseCustomGlyphs) {
    b3.Canvas()->Brush()->SetColor(StyleColor(clWindow));
    // In custom glyphs the pixels in FWinMaskColor are replaced by the window colour of the active
    // style, so the inside of a box can follow the user's colours.
    b3.Canvas()->BrushCopy(glyph, &b2, glyph, FWinMaskColor);
  } else {
    b3.Canvas()->Draw(0, 0, &b2);
    if (FTransparent && !themed) AdjustTransparentGlyph(&b3);
  }
  Canvas->Draw(x, y, &b3);
}

void TRzCustomGlyphButton::Paint() {
  if (ComponentState().Contains(csDestroying)) return;
  const Integer w = Width(), h = Height();
  // Everything is composed in this bitmap and reaches the screen in one copy at the end, which
  // avoids flicker.
  TBitmap off(w, h);
  TCanvas* canvas = off.Canvas();
  canvas->Font()->Assign(Font());
  if (FTransparent) {
    if (!DoubleBuffered()) {
      FBackgroundBmp->SetSize(w, h);
      PaintParentBackgroundCanvas(this, FBackgroundBmp->Canvas(), false);
    }
    canvas->Draw(0, 0, FBackgroundBmp.get());
  } else {
    canvas->Brush()->SetColor(StyleColor(Color()));
    canvas->FillRect(TRect(0, 0, w, h));
  }
  // Has to follow the background, since PaintGlyph may copy the pixels beneath the glyph from this
  // canvas.
  PaintGlyph(canvas);

  TRect r = ClientRect();
  InflateRect(r, -1, -1);
  if (GlyphOnRight())
    r.Right -= FGlyphWidth;
  else
    r.Left += FGlyphWidth + 4;
  // Tab and wrap flags match those AutoSizeBounds measures with; if they differed, the caption
  // would no longer fit the size worked out for it.
  Cardinal flags = DT_EXPANDTABS;
  if (UseRightToLeftAlignment()) flags |= DT_RIGHT;
  if (FWordWrap) flags |= DT_WORDBREAK;
  DrawCaption(canvas, r, flags);

  // The focus rectangle lies one pixel outside the caption, using the margin taken off above. An
  // empty caption gets none.
  InflateRect(r, 1, 1);
  if (ShowFocusCues() && Focused() && !Caption().empty()) {
    if (UsingSystemStyle())
      canvas->DrawFocusRect(r);
    else
      DrawDottedBorder(canvas, r, ActiveStyleSystemColor(clWindowText));
  }
  Canvas()->Draw(0, 0, &off);
}

}  // namespace Rz
