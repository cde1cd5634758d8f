// The label's measurement and picture: its own bitmap, an image-list picture or its caption,
// across or along its side of the data view.

#include "charting/plot/iPlotLabel.h"

#include "charting/base/iDrawing.h"
#include "charting/base/iMath.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/Colors.h"

const TClassInfo& TiPlotLabel::StaticClassInfo() {
  static const TClassInfo info = [] {
    // Inside the initialiser, so it runs once from here and ahead of the properties with charting
    // types, such as Alignment.
    RegisterChartingTypes();
    using C = TiPlotLabel;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotLabel")
        .Property(u"MarginLeft", &C::MarginLeft, &C::SetMarginLeft)
        .Property(u"MarginRight", &C::MarginRight, &C::SetMarginRight)
        .Property(u"MarginTop", &C::MarginTop, &C::SetMarginTop)
        .Property(u"MarginBottom", &C::MarginBottom, &C::SetMarginBottom)
        .Property(u"Caption", &C::Caption, &C::SetCaption)
        .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
        .Default(iahCenter)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Property(u"ImageListIndex", &C::ImageListIndex, &C::SetImageListIndex)
        .Default(-1)
        .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Default(0)
        .Build();
  }();
  return info;
}

TiPlotLabel::TiPlotLabel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FFont(std::make_unique<TFont>()) {
  SetHorizontal(true);
  FFont->SetName(u"Arial");
  FFont->SetSize(14);
  FFont->SetStyle(TFontStyles{fsBold});
  FFont->SetColor(clWhite);
  // Hooked up last, so the default settings above do not call DoChange on a label still under
  // construction.
  FFont->OnChange = TNotifyEvent(this, &TiPlotLabel::FontChange);
}

// Called here, while the object is still a complete TiPlotLabel; in a base destructor its members
// would already be gone.
TiPlotLabel::~TiPlotLabel() { LeavePlot(); }

// A plain change is enough, without a new layout, because CalcSize measures the caption and not
// the picture.
void TiPlotLabel::SetImage(TBitmap* Value) {
  FImage.Assign(Value);
  DoChange();
}

void TiPlotLabel::ImageClear() {
  if (FImage.Clear()) DoChange();
}

void TiPlotLabel::ImageLoadFromFile(const String& FileName) {
  FImage.LoadFromFile(FileName);
  DoChange();
}

// Margins are multiples of the size of "0", so the font has to be on the canvas first. With "0" 20
// pixels high, margins of 0.5 and 0.25 and a caption 40 high, the thickness is 40 + 10 + 5 = 55.
// The left and right margins run along the side and do not count.
void TiPlotLabel::CalcSize(TCanvas* Canvas) {
  Canvas->Font()->Assign(FFont.get());
  const Integer w0 = MultiLineTextWidth(Canvas, u"0");
  const Integer h0 = MultiLineTextHeight(Canvas, u"0");
  FMarginTopPixels = iRound(h0 * FMarginTop);
  FMarginBottomPixels = iRound(h0 * FMarginBottom);
  FMarginLeftPixels = iRound(w0 * FMarginLeft);
  FMarginRightPixels = iRound(w0 * FMarginRight);
  FRequiredWidth = MultiLineTextHeight(Canvas, FCaption) + FMarginTopPixels + FMarginBottomPixels;
}

Integer TiPlotLabel::GetRequiredWidth(TCanvas* Canvas) {
  CalcSize(Canvas);
  return FRequiredWidth;
}

// Centring ignores the margins: from 100 to 301, a picture 50 wide starts at 200 - 25 = 175.
// Right-aligned with a margin of 10 it starts at 241.
Integer TiPlotLabel::PictureLeft(Integer Width) const {
  switch (FAlignment) {
    case iahLeft: return Left() + FMarginLeftPixels;
    case iahRight: return Right() - FMarginRightPixels - Width;
    default: return (Left() + Right()) / 2 - Width / 2;
  }
}

void TiPlotLabel::Draw(TCanvas* Canvas, TColor) {
  if (!Visible()) return;
  // Measures again so the pixel margins suit this canvas and the current properties.
  CalcSize(Canvas);
  const Integer top = Top() + FMarginTopPixels;
  if (!FImage.Empty()) {
    FImage.Draw(Canvas, PictureLeft(FImage.Bitmap()->Width()), top);
    return;
  }
  if (FImageListIndex >= 0 && FImageListIndex <= 2) {
    TCustomImageList* list = Owner()->GetImageList(FImageListIndex);
    if (FImageIndex >= 0 && FImageIndex < list->Count()) {
      list->Draw(Canvas, PictureLeft(list->Width()), top, FImageIndex, Enabled());
      return;
    }
  }
  DrawCaption(Canvas);
}

void TiPlotLabel::DrawCaption(TCanvas* Canvas) {
  Canvas->Font()->Assign(FFont.get());
  Canvas->Brush()->SetStyle(bsClear);
  if (Horizontal()) {
    // Indexed by FAlignment, so the entries must keep the order of the enum's values.
    static const Integer kFlags[] = {itfTop | itfCenter, itfTop | itfLeft, itfTop | itfRight};
    TRect rect(Left() + FMarginLeftPixels, Top() + FMarginTopPixels, Right() - FMarginRightPixels,
               Bottom() - FMarginBottomPixels);
    iDrawText(Canvas, FCaption, rect, clNone, true, kFlags[FAlignment]);
    return;
  }
  // Read upward: across the side between the two margins, along it by the alignment.
  const Integer w = MultiLineTextWidth(Canvas, FCaption);
  Integer centre = (Top() + Bottom()) / 2;
  // The text starts at the bottom, so left alignment means the lower end. With Bottom 400, a width
  // of 100 and a margin of 5, the centre is 345 and the text runs from 395 up to 295.
  if (FAlignment == iahLeft) centre = Bottom() - w / 2 - FMarginLeftPixels;
  if (FAlignment == iahRight) centre = Top() + w / 2 + FMarginRightPixels;
  // Turned this way, the caption's top faces left, so the top margin is taken from the left edge
  // and the bottom margin from the right.
  const Integer across = (Left() + FMarginTopPixels + Right() - FMarginBottomPixels) / 2;
  const TRect rect(across - 1, centre - 1, across + 1, centre + 1);
  TRect drawn;
  DrawRotatedText(Canvas, FCaption, rect, drawn, clNone, true, iahCenter, ira090);
}
