#pragma once
// TSpeedButton: a windowless button for tool strips. With a GroupIndex it stays down once
// clicked, and at most one button of a group on the same parent is down; AllowAllUp lets a
// click on the down button raise it again (otherwise the group always keeps one down). Setting
// Down in code follows the same group rules but fires no OnClick.
//
// The face shows Glyph and Caption placed by Layout. A glyph bitmap holds NumGlyphs images side
// by side: up, disabled, pressed, down (missing ones fall back to the up image); its bottom-left
// pixel is the transparent colour. A Flat button shows its frame only under the mouse or down.

#include <memory>

#include "platform/controls/PressButton.h"
#include "platform/graphics/Bitmap.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TPressButton {
  PUBLISHED_CLASS(TSpeedButton)
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // Shared by the whole group: setting it on one button sets it on all.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  Integer NumGlyphs() const { return FNumGlyphs; }
  // 1 to 4; other values are ignored.
  void SetNumGlyphs(Integer Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels between the glyph and the caption.
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  void Click() override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  // The other buttons of this button's group on the same parent.
  template <class F>
  void ForEachInGroup(F&& Action);
  // The glyph image shown in the current state (index into the strip).
  Integer GlyphIndex() const;
  String CaptionValue() const { return const_cast<TSpeedButton*>(this)->Caption(); }

  Integer FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FFlat = false;
  std::unique_ptr<TBitmap> FGlyph;
  Integer FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FSpacing = 4;
};
