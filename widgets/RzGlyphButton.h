#pragma once
// TRzCustomGlyphButton: the base of controls that show a small state glyph (13 x 13 by default)
// at one side and their caption beside it. It sizes itself to its caption, can be transparent
// over its parent, can take its glyph pictures from a bitmap strip or an image list, and
// follows a frame controller through IRzCustomFramingNotification. The press, hot tracking,
// text styles and vertical placement are the button base's.

#include <memory>

#include "platform/graphics/ImageList.h"
#include "widgets/RzButton.h"
#include "widgets/RzFrameController.h"

namespace Rz {

class TRzCustomGlyphButton : public TRzCustomButton, public IRzCustomFramingNotification {
  PUBLISHED_CLASS(TRzCustomGlyphButton)
  explicit TRzCustomGlyphButton(TComponent* AOwner);
  ~TRzCustomGlyphButton() override;

  // taRightJustify puts the glyph left and the caption right; taLeftJustify the other way.
  TAlignment Alignment() const { return FAlignment; }
  virtual void SetAlignment(TAlignment Value);
  void SetAutoSize(bool Value) override;
  bool WordWrap() const { return FWordWrap; }
  virtual void SetWordWrap(bool Value);
  // The flat box's frame, interior, interior while focused and while disabled.
  TColor FrameColor() const { return FFrameColor; }
  virtual void SetFrameColor(TColor Value);
  TColor FillColor() const { return FFillColor; }
  virtual void SetFillColor(TColor Value);
  TColor FocusColor() const { return FFocusColor; }
  virtual void SetFocusColor(TColor Value);
  TColor DisabledColor() const { return FDisabledColor; }
  virtual void SetDisabledColor(TColor Value);
  bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  TColor ReadOnlyColor() const { return FReadOnlyColor; }
  virtual void SetReadOnlyColor(TColor Value);
  bool ReadOnlyColorOnFocus() const { return FReadOnlyColorOnFocus; }
  void SetReadOnlyColorOnFocus(bool Value);
  // The cells of the CustomGlyphs strip.
  Integer NumGlyphs() const { return FNumGlyphs; }
  TBitmap* CustomGlyphs() const { return FCustomGlyphs.get(); }
  virtual void SetCustomGlyphs(TBitmap* Value);
  TCustomImageList* CustomGlyphImages() const { return FCustomGlyphImages; }
  virtual void SetCustomGlyphImages(TCustomImageList* Value);
  // Glyphs from the image list or the strip instead of the drawn box; set by giving either.
  bool UseCustomGlyphs() const { return FUseCustomGlyphs; }
  virtual void SetUseCustomGlyphs(bool Value);
  // Keyed out of glyph pictures.
  TColor TransparentColor() const { return FTransparentColor; }
  virtual void SetTransparentColor(TColor Value);
  // Custom glyph pixels of this colour show the window colour.
  TColor WinMaskColor() const { return FWinMaskColor; }
  virtual void SetWinMaskColor(TColor Value);
  // Enter moves on to the next control.
  bool TabOnEnter() const { return FTabOnEnter; }
  void SetTabOnEnter(bool Value) { FTabOnEnter = Value; }
  TRzButtonHotTrackStyle HotTrackStyle() const { return FHotTrackStyle; }
  void SetHotTrackStyle(TRzButtonHotTrackStyle Value);
  TRzFrameController* FrameController() const { return FFrameController; }
  virtual void SetFrameController(TRzFrameController* Value);
  TRzFrameControllerNotifications FrameControllerNotifications() const { return FFrameControllerNotifications; }
  void SetFrameControllerNotifications(TRzFrameControllerNotifications Value) {
    FFrameControllerNotifications = Value;
  }
  Integer GlyphWidth() const { return FGlyphWidth; }
  Integer GlyphHeight() const { return FGlyphHeight; }

  // The side the caption takes, as text alignment.
  TAlignment GetControlsAlignment();
  // The frame controller's settings mapped onto the flat box.
  void CustomFramingChanged() override;

  HRESULT QueryInterface(const TGUID& iid, void** obj) override { return TComponent::QueryInterface(iid, obj); }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void Dispatch(TMessage& Message) override;

protected:
  // Where the glyph goes: left or right, placed by AlignmentVertical.
  virtual void GetGlyphPosition(Integer& X, Integer& Y);
  virtual void UpdateGlyphSize() = 0;
  // The glyph of the current state into Bitmap (glyph-sized).
  virtual void DrawStateGlyph(TBitmap* Bitmap) = 0;
  // A transparent control's drawn glyph before it is shown.
  virtual void AdjustTransparentGlyph(TBitmap*) {}
  virtual void PaintGlyph(TCanvas* Canvas);
  // Cell Index of the strip, glyph-sized, into Bitmap.
  virtual void ExtractGlyph(Integer Index, TBitmap* Bitmap, TBitmap* Strip);
  virtual bool Checked() { return false; }
  virtual void SetChecked(bool) {}
  // Sizes the control to its caption and glyph (with AutoSize).
  virtual void AutoSizeBounds();
  // The glyph sits at the right edge.
  bool GlyphOnRight();

  void Paint() override;
  // A themed glyph scales with the control, one pixel smaller than M/D makes it, as the theme's
  // own sizes step.
  void ChangeScale(Integer M, Integer D) override;
  void UpdateDisplay() override { Repaint(); }
  void UpdateFocusDisplay() override { Repaint(); }
  TRect GetHotTrackRect() override;
  void CreateWnd() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyPress(Char& Key) override;
  bool GetInterface(const TGUID& iid, void** obj) override;
  void DefineProperties(TFiler* Filer) override;

  bool FClicksDisabled = false;
  bool FUsingMouse = false;

private:
  void CustomGlyphsChanged();
  void EraseBackground(TMessage& Message);
  TColor StyleColor(TColor Color) const;

  TAlignment FAlignment = taRightJustify;
  bool FWordWrap = false;
  TColor FFrameColor = clBtnShadow;
  std::unique_ptr<TBitmap> FCustomGlyphs;
  TCustomImageList* FCustomGlyphImages = nullptr;
  std::unique_ptr<TChangeLink> FCustomGlyphImagesChangeLink;
  bool FUseCustomGlyphs = false;
  TColor FTransparentColor = clOlive;
  TColor FWinMaskColor = clLime;
  TColor FFillColor = clWindow;
  TColor FFocusColor = clWindow;
  TColor FDisabledColor = clBtnFace;
  bool FReadOnly = false;
  bool FReadOnlyColorOnFocus = false;
  TColor FReadOnlyColor = clInfoBk;

protected:
  Integer FNumGlyphs = 2;
  Integer FGlyphWidth = 13, FGlyphHeight = 13;
  Integer FThemedGlyphWidth = 13, FThemedGlyphHeight = 13;

private:
  bool FTabOnEnter = false;
  TRzButtonHotTrackStyle FHotTrackStyle = htsInterior;
  TRzFrameController* FFrameController = nullptr;
  TRzFrameControllerNotifications FFrameControllerNotifications = AllFrameControllerNotifications;
  std::unique_ptr<TBitmap> FBackgroundBmp;
};

}  // namespace Rz
