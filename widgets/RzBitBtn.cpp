// The bitmap button: kinds with their captions, results, roles and shared glyphs; the glyph
// strip and image list; the glyph's place around the caption and its cell by state.

#include "widgets/RzBitBtn.h"

#include <array>

#include "platform/controls/ActnList.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/MathUtils.h"
#include "widgets/RzControlHelpers.h"
#include "widgets/RzGrafx.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {

// One row per button kind. Glyph names a bitmap resource and is nullptr for a kind without a
// picture.
struct TKindInfo {
  const char16_t* Caption;
  TModalResult Result;
  const char16_t* Glyph;
};

const TKindInfo& KindInfo(TBitBtnKind Kind) {
  // The enum value is the index, so the rows must keep the order of TBitBtnKind: bkRetry is 8 and
  // reads the ninth row. A new kind needs its row at the same position.
  static const TKindInfo kinds[] = {
      {u"", mrNone, nullptr},
      {u"OK", mrOk, u"RZCOMMON_OK"},
      {u"Cancel", mrCancel, u"RZCOMMON_CANCEL"},
      {u"&Help", mrNone, u"RZCOMMON_HELP"},
      {u"&Yes", mrYes, u"RZCOMMON_YES"},
      {u"&No", mrNo, u"RZCOMMON_NO"},
      {u"&Close", mrNone, u"RZCOMMON_CLOSE"},
      {u"Abort", mrAbort, u"RZCOMMON_ABORT"},
      {u"&Retry", mrRetry, u"RZCOMMON_RETRY"},
      {u"&Ignore", mrIgnore, u"RZCOMMON_IGNORE"},
      {u"&All", mrAll, u"RZCOMMON_ALL"},
  };
  return kinds[Kind];
}

bool KindIsDefault(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }
bool KindIsCancel(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

}  // namespace

TBitmap* GetKindGlyph(TBitBtnKind Kind) {
  // One slot per kind, 11 in all, filled at the first request. The cache owns the bitmaps, so
  // callers borrow the pointer; SetKind copies the picture into the button's own FGlyph.
  static std::array<std::unique_ptr<TBitmap>, bkAll + 1> cache;
  const char16_t* name = KindInfo(Kind).Glyph;
  if (name == nullptr) return nullptr;
  std::unique_ptr<TBitmap>& slot = cache[Kind];
  if (!slot) {
    auto glyph = std::make_unique<TBitmap>();
    LoadResourceBitmap(glyph.get(), name);
    // The slot is filled only after loading has returned, so a load that throws leaves it empty
    // and the next call tries again.
    slot = std::move(glyph);
  }
  return slot.get();
}

const TClassInfo& TRzBitBtn::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TBitBtnKind>({u"bkCustom", u"bkOK", u"bkCancel", u"bkHelp", u"bkYes", u"bkNo", u"bkClose",
                               u"bkAbort", u"bkRetry", u"bkIgnore", u"bkAll"});
    RegisterEnum<TButtonLayout>({u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"});
    using C = TRzBitBtn;
    // A standard kind needs only Kind in the form file, because SetKind restores Cancel, Default,
    // ModalResult, Glyph and NumGlyphs. IsCustomKind therefore has those five stored for custom
    // buttons only.
    return TClassBuilder<C, TRzButton>(u"TRzBitBtn")
        .Redeclare(u"Cancel")
        .Stored(&C::IsCustomKind)
        .Redeclare(u"Caption")
        .Stored(&C::IsCaptionStored)
        .Redeclare(u"Default")
        .Stored(&C::IsCustomKind)
        .Property(u"DisabledIndex", &C::DisabledIndex, &C::SetDisabledIndex)
        .Default(-1)
        .Property(u"Glyph", &C::Glyph, &C::SetGlyph)
        .Stored(&C::IsCustomKind)
        .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Default(-1)
        .Property(u"Images", &C::Images, &C::SetImages)
        .Property(u"Kind", &C::Kind, &C::SetKind)
        .Default(bkCustom)
        .Property(u"Layout", &C::Layout, &C::SetLayout)
        .Default(blGlyphLeft)
        .Property(u"Margin", &C::Margin, &C::SetMargin)
        .Default(2)
        .Redeclare(u"ModalResult")
        .Stored(&C::IsCustomKind)
        .Property(u"NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
        .Default(1)
        .Stored(&C::IsCustomKind)
        .Property(u"Spacing", &C::Spacing, &C::SetSpacing)
        .Default(4)
        .Build();
  }();
  return info;
}

TRzBitBtn::TRzBitBtn(TComponent* AOwner)
    : TRzButton(AOwner), FGlyph(std::make_unique<TBitmap>()), FImagesChangeLink(std::make_unique<TChangeLink>()) {
  FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
  FImagesChangeLink->OnChange = [this](TObject*) { Invalidate(); };
}

TRzBitBtn::~TRzBitBtn() = default;

// ---- properties ------------------------------------------------------------------------------

void TRzBitBtn::SetGlyph(TBitmap* Value) {
  // Assign fires OnChange, so GlyphChanged has already settled the cell count here. The flag then
  // makes the next call of Kind() turn a standard kind into bkCustom.
  FGlyph->Assign(Value);
  FModifiedGlyph = true;
}

void TRzBitBtn::GlyphChanged(TObject*) {
  const Integer w = FGlyph->Width(), h = FGlyph->Height();
  // Cells are taken to be square: a 64 x 16 strip gives 4, while 80 x 16 gives 5, which is out of
  // range and becomes 1. A width such as 40 is no multiple of 16 and leaves the count alone, as
  // does a height of 0, which must not reach the division.
  if (h != 0 && w % h == 0) {
    const Integer cells = w / h;
    FNumGlyphs = cells >= 1 && cells <= 4 ? cells : 1;
  }
  Invalidate();
}

// The kind is checked when it is read, not when a property changes, which is why FKind is mutable.
// The fall to bkCustom is lasting: a bkOK button read while its ModalResult is mrNone stays custom
// even if mrOk is set again later.
TBitBtnKind TRzBitBtn::Kind() const {
  if (FKind != bkCustom &&
      (FDefault != KindIsDefault(FKind) || FCancel != KindIsCancel(FKind) ||
       FModalResult != KindInfo(FKind).Result || FModifiedGlyph))
    FKind = bkCustom;
  return FKind;
}

void TRzBitBtn::SetKind(TBitBtnKind Value) {
  // Comparing with Kind() rather than FKind lets a button that has drifted from its kind be given
  // the same kind again, which restores all its values. Setting bkCustom leaves caption, roles and
  // glyph as they are.
  if (Value == Kind()) return;
  if (Value != bkCustom) {
    SetDefault(KindIsDefault(Value));
    SetCancel(KindIsCancel(Value));
    const String caption = KindInfo(Value).Caption;
    // During loading, a caption that is already there wins over the kind's own.
    if (!caption.empty() && (!ComponentState().Contains(csLoading) || Caption().empty())) SetCaption(caption);
    SetModalResult(KindInfo(Value).Result);
    FGlyph->Assign(GetKindGlyph(Value));
    // This must follow Assign, whose change event makes GlyphChanged work out a count of its own.
    FNumGlyphs = 2;
    FModifiedGlyph = false;
  }
  // FKind is set last. Were it set first, a call of Kind() from one of the setters above would
  // find the values half changed and reset it to bkCustom.
  FKind = Value;
  Invalidate();
}

bool TRzBitBtn::IsCaptionStored() const {
  // The caption is stored only where it differs from its kind's: a bkOK button still reading "OK"
  // writes none. The cast is there because Caption() is not const.
  return const_cast<TRzBitBtn*>(this)->Caption() != KindInfo(Kind()).Caption;
}

void TRzBitBtn::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TRzBitBtn::SetMargin(Integer Value) {
  if (Value < -1 || Value == FMargin) return;
  FMargin = Value;
  Invalidate();
}

void TRzBitBtn::SetNumGlyphs(TNumGlyphs Value) {
  // GetGlyphSize divides by this count, so zero must not get in.
  if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TRzBitBtn::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TRzBitBtn::ChangeScale(Integer M, Integer D) {
  TRzButton::ChangeScale(M, D);
  // The guard on D keeps a zero divisor out. Scaling by 3 to 2 turns the default margin of 2 into
  // 3 and the spacing of 4 into 6.
  if (M == D || D <= 0) return;
  // The negative values ask for a centred layout: they are not distances to scale.
  if (FMargin > 0) FMargin = MulDiv(FMargin, M, D);
  if (FSpacing > 0) FSpacing = MulDiv(FSpacing, M, D);
  Invalidate();
}

void TRzBitBtn::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

void TRzBitBtn::SetDisabledIndex(Integer Value) {
  if (FDisabledIndex == Value) return;
  FDisabledIndex = Value;
  Invalidate();
}

void TRzBitBtn::SetImages(TCustomImageList* Value) {
  RelinkImageList(FImages, Value, FImagesChangeLink.get(), this);
  Invalidate();
}

void TRzBitBtn::Notification(TComponent* AComponent, TOperation Operation) {
  TRzButton::Notification(AComponent, Operation);
  // The list is past its own destructor here and has already let go of the link.
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    Invalidate();
  }
}

void TRzBitBtn::ActionChange(TObject* Sender, bool CheckDefaults) {
  TRzButton::ActionChange(Sender, CheckDefaults);
  // With CheckDefaults set, the action's image index is taken only while the button has none of
  // its own (-1); otherwise it replaces whatever is there.
  if (auto* action = dynamic_cast<TCustomAction*>(Sender); action && (!CheckDefaults || FImageIndex == -1))
    SetImageIndex(action->ImageIndex());
}

// ---- layout ----------------------------------------------------------------------------------

TButtonLayout TRzBitBtn::EffectiveLayout() const {
  return UseRightToLeftAlignment() && FLayout == blGlyphLeft ? blGlyphRight : FLayout;
}

void TRzBitBtn::GetGlyphSize(TSize& Size) {
  if (HasImage())
    Size = TSize(FImages->Width(), FImages->Height());
  else
    Size = TSize(FGlyph->Width() / FNumGlyphs, FGlyph->Height());
}

Integer TRzBitBtn::CaptionHeight(const TRect& Rect) {
  // Measuring uses the canvas font, so the control's font has to be put there first.
  Canvas()->Font()->Assign(Font());
  // DT_CALCRECT writes the measured size into the rectangle, so a copy is passed.
  TRect r = Rect;
  return DrawString(Canvas(), Caption(), r, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
}

void TRzBitBtn::GetCaptionRect(TRect& Rect) {
  TRzButton::GetCaptionRect(Rect);
  if (!HasImage() && FGlyph->Empty()) return;
  TSize glyph;
  GetGlyphSize(glyph);
  const Integer gw = glyph.cx, gh = glyph.cy;
  const TButtonLayout layout = EffectiveLayout();
  if (FMargin < 0 && (layout == blGlyphTop || layout == blGlyphBottom)) {
    // Glyph and caption centred together in the button's height.
    const Integer th = CaptionHeight(Rect);
    const Integer free = (Height() - (th + gh + FSpacing)) / 2;
    Rect.Top += layout == blGlyphTop ? free + gh : free;
    Rect.Bottom = Rect.Top + th;
    return;
  }
  // The glyph's share comes off one side only: with margin 2, a 16-pixel cell and spacing 4, a
  // left glyph moves the caption's left edge in by 22.
  switch (layout) {
    case blGlyphLeft: Rect.Left += FMargin + gw + FSpacing; break;
    case blGlyphRight: Rect.Right -= FMargin + gw + FSpacing; break;
    case blGlyphTop: Rect.Top += FMargin + gh + FSpacing; break;
    case blGlyphBottom: Rect.Bottom -= FMargin + gh + FSpacing; break;
  }
}

void TRzBitBtn::GetGlyphRect(TRect& Rect) {
  TSize glyph;
  GetGlyphSize(glyph);
  const Integer gw = glyph.cx, gh = glyph.cy;
  // The base class's rectangle is wanted here; this class's own override has already taken the
  // glyph's share off.
  TRzButton::GetCaptionRect(Rect);
  if (FShowDownVersion) OffsetRect(Rect, -1, UseThemes() ? 0 : -1);
  const TButtonLayout layout = EffectiveLayout();
  if (FMargin >= 0) {
    switch (layout) {
      case blGlyphLeft: Rect.Left += FMargin; break;
      case blGlyphRight: Rect.Left = Rect.Right - FMargin - gw; break;
      case blGlyphTop: Rect.Top += FMargin; break;
      case blGlyphBottom: Rect.Top = Rect.Bottom - FMargin - gh; break;
    }
  } else {
    // Only the stacked layouts share the height with the caption, so the others skip the
    // measuring.
    const Integer th = layout == blGlyphTop || layout == blGlyphBottom ? CaptionHeight(Rect) : 0;
    const Integer free = (Height() - (th + gh + FSpacing)) / 2;
    switch (layout) {
      case blGlyphLeft: break;
      case blGlyphRight: Rect.Left = Rect.Right - gw; break;
      case blGlyphTop: Rect.Top = free; break;
      case blGlyphBottom: Rect.Top += th + free; break;
    }
  }
  // Centres the glyph across the other axis, an odd remainder going before it: 16 pixels in a
  // height of 21 give (21 - 16 + 1) / 2 = 3 above and 2 below.
  if (layout == blGlyphLeft || layout == blGlyphRight)
    Rect.Top += (Rect.Bottom - Rect.Top - gh + 1) / 2;
  else
    Rect.Left += (Rect.Right - Rect.Left - gw + 1) / 2;
  // The rectangle ends up exactly one cell in size; DrawGlyph relies on this, taking its cell
  // width from it.
  Rect.Right = Rect.Left + gw;
  Rect.Bottom = Rect.Top + gh;
  if (FShowDownVersion) OffsetRect(Rect, UseThemes() ? 2 : 1, UseThemes() ? 0 : 1);
}

// ---- painting --------------------------------------------------------------------------------

void TRzBitBtn::DrawContent() {
  TRzButton::DrawContent();
  TRect r;
  GetGlyphRect(r);
  // Kind() is asked rather than FKind, so a standard kind whose values have changed is already
  // treated as custom in this paint.
  if (Kind() == bkCustom && HasImage())
    DrawImage(r);
  else if (!FGlyph->Empty())
    DrawGlyph(r);
}

void TRzBitBtn::DrawImage(const TRect& Rect) {
  if (FImages == nullptr) return;
  if (FDisabledIndex == -1) {
    if (FImageIndex != -1) FImages->Draw(Canvas(), Rect.Left, Rect.Top, FImageIndex, Enabled());
  } else if (Enabled()) {
    if (FImageIndex != -1) FImages->Draw(Canvas(), Rect.Left, Rect.Top, FImageIndex, true);
  } else {
    // Passing true draws the disabled image in its own colours instead of greying it as well.
    FImages->Draw(Canvas(), Rect.Left, Rect.Top, FDisabledIndex, true);
  }
}

void TRzBitBtn::DrawGlyph(const TRect& Rect) {
  const Integer w = Rect.Width(), h = Rect.Height();
  // The first matching test wins, and a strip lacking the cell for a state falls through: a
  // pressed, enabled button with a two-cell strip keeps showing cell 0.
  Integer cell = 0;
  if (FNumGlyphs == 4 && FState == bsExclusive)
    cell = 3;
  else if (FNumGlyphs >= 3 && (FState == bsDown || FShowDownVersion))
    cell = 2;
  else if (FNumGlyphs >= 2 && !Enabled())
    cell = 1;
  // The cell goes onto a copy of what lies under it, its transparent colour keyed out.
  TBitmap under(w, h);
  under.Canvas()->Brush()->SetColor(Color());
  under.Canvas()->CopyRect(TRect(0, 0, w, h), Canvas(), Rect);
  // The source rectangle picks the cell out of the strip: cell 2 of 16-pixel cells spans 32 to 48.
  StretchTransparentBitmap(under.Canvas(), FGlyph.get(), TRect(0, 0, w, h), TRect(cell * w, 0, (cell + 1) * w, h),
                           FGlyph->TransparentColor());
  Canvas()->Draw(Rect.Left, Rect.Top, &under);
}

}  // namespace Rz
