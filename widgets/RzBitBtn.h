#pragma once
// TRzBitBtn: the push button with a picture beside its caption: a glyph strip of one to four
// equally wide cells (normal, disabled, pressed, down), an image from an image list, or the
// built-in glyph of a standard kind (OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All),
// which also sets the caption, the modal result and the default and cancel roles.

#include <memory>

#include "platform/controls/SpeedButton.h"
#include "platform/graphics/ImageList.h"
#include "widgets/RzButton.h"

namespace Rz {

enum TBitBtnKind : Byte { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
// The number of cells in a glyph strip: 1 to 4.
using TNumGlyphs = Integer;

// The shared glyph of a kind (a 32 x 16 strip: normal and disabled cell); nullptr for bkCustom.
TBitmap* GetKindGlyph(TBitBtnKind Kind);

class TRzBitBtn : public TRzButton {
  PUBLISHED_CLASS(TRzBitBtn)
  explicit TRzBitBtn(TComponent* AOwner);
  ~TRzBitBtn() override;

  TBitmap* Glyph() const { return FGlyph.get(); }
  // Copies the picture; its width in multiples of its height sets NumGlyphs.
  void SetGlyph(TBitmap* Value);
  // A standard kind holds while Default, Cancel, ModalResult and the glyph are still the
  // kind's; otherwise the button has become bkCustom.
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // The glyph's distance from the caption area's edge; -1 centres glyph and caption together.
  // Values below -1 are ignored.
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Values outside 1 to 4 are ignored.
  void SetNumGlyphs(TNumGlyphs Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  // An image of Images shows instead of the glyph (while Kind is bkCustom).
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // The image shown while disabled; -1 lets the list grey ImageIndex itself.
  Integer DisabledIndex() const { return FDisabledIndex; }
  void SetDisabledIndex(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

protected:
  virtual void GetGlyphSize(TSize& Size);
  virtual void GetGlyphRect(TRect& Rect);
  virtual void DrawImage(const TRect& Rect);
  virtual void DrawGlyph(const TRect& Rect);
  void GetCaptionRect(TRect& Rect) override;
  void DrawContent() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  // Margin and Spacing scale with the button (a margin of -1 stays centred).
  void ChangeScale(Integer M, Integer D) override;

private:
  void GlyphChanged(TObject* Sender);
  // The layout as shown: a left glyph goes right under right-to-left alignment.
  TButtonLayout EffectiveLayout() const;
  // The caption's height in Rect, measured as the caption is drawn.
  Integer CaptionHeight(const TRect& Rect);
  bool HasImage() const { return FImages != nullptr && FImageIndex != -1; }
  bool IsCustomKind() const { return Kind() == bkCustom; }
  bool IsCaptionStored() const;

  std::unique_ptr<TBitmap> FGlyph;
  mutable TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = 2;
  TNumGlyphs FNumGlyphs = 1;
  Integer FSpacing = 4;
  bool FModifiedGlyph = false;
  Integer FImageIndex = -1;
  Integer FDisabledIndex = -1;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImagesChangeLink;
};

}  // namespace Rz
