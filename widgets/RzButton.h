#pragma once
// The toolkit's buttons. TRzCustomButton is the windowed, self-painted base: hot tracking, the
// caption's text styles and vertical alignment, theme awareness and the press: a left press
// shows the pressed look while the pointer stays inside, and a release inside completes it.
// TRzButton is the push button: default and cancel roles, modal result, exclusive groups and
// its face in three looks: themed (the platform's push-button element), hot-tracked (a flat
// frame with cut corners over a gradient face, with a coloured ring under the mouse) and
// classic (3-D borders).

#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "widgets/RzTypes.h"

namespace Rz {

enum TRzHotTrackColorType : Byte { htctComplement, htctActual };
// bsDown and bsExclusive both look pressed; bsExclusive is a grouped button resting down.
enum TButtonState : Byte { bsUp, bsDisabled, bsDown, bsExclusive };

// A parent hands it to all its children when a grouped push button goes down: WParam the
// group index, LParam the button.
inline constexpr UINT WM_RZGROUPPRESSED = WM_USER + 0x2021;

class TRzCustomButton : public TCustomControl {
  PUBLISHED_CLASS(TRzCustomButton)
  explicit TRzCustomButton(TComponent* AOwner);

  TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
  void SetAlignmentVertical(TAlignmentVertical Value);
  // The base of the focus ring in the hot-tracked look.
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor Value);
  bool HotTrack() const { return FHotTrack; }
  virtual void SetHotTrack(bool Value);
  // The colour of the ring shown under the mouse, used as it is or through its complement.
  TColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(TColor Value) { FHotTrackColor = Value; }
  TRzHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
  void SetHotTrackColorType(TRzHotTrackColorType Value) { FHotTrackColorType = Value; }
  // Raised and recessed captions draw only one of their two offset copies.
  bool LightTextStyle() const { return FLightTextStyle; }
  void SetLightTextStyle(bool Value);
  TTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TTextStyle Value);
  TColor TextHighlightColor() const { return FTextHighlightColor; }
  void SetTextHighlightColor(TColor Value);
  TColor TextShadowColor() const { return FTextShadowColor; }
  void SetTextShadowColor(TColor Value);
  Integer TextShadowDepth() const { return FTextShadowDepth; }
  void SetTextShadowDepth(Integer Value);
  bool ThemeAware() const { return FThemeAware; }
  void SetThemeAware(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // True between the mouse entering the button and leaving it.
  bool MouseOverButton() const { return FMouseOverButton; }
  // The transient pressed look: the left button held inside, or Space held.
  bool ShowDownVersion() const { return FShowDownVersion; }
  // ThemeAware and the platform's themes on.
  virtual bool UseThemes();
  // The window's cues: accelerators underlined, focus rectangles shown.
  bool ShowAccelerators();
  bool ShowFocusCues();

  void Dispatch(TMessage& Message) override;

protected:
  // Repaints after the press state changed (nothing here).
  virtual void UpdateDisplay() {}
  // Repaints after the focus came or went (at once here).
  virtual void UpdateFocusDisplay() { Repaint(); }
  // What to repaint when the mouse enters or leaves.
  virtual TRect GetHotTrackRect() { return ClientRect(); }
  // The caption colour under a custom style.
  virtual TColor GetStyleFontColor(bool Enabled);
  // The caption in Rect with the DrawText Flags, placed by AlignmentVertical, in its text style.
  virtual void DrawCaption(TCanvas* Canvas, const TRect& Rect, Cardinal Flags);
  // What a completed press does.
  virtual void ToggleAndClick() = 0;

  void CreateWnd() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Caption for the property tables, which read through const getters.
  String CaptionValue() const { return const_cast<TRzCustomButton*>(this)->Caption(); }

  TAlignmentVertical FAlignmentVertical = avCenter;
  TColor FHotTrackColor;
  TRzHotTrackColorType FHotTrackColorType = htctActual;
  TColor FHighlightColor = clHighlight;
  bool FLightTextStyle = false;
  TTextStyle FTextStyle = tsNormal;
  TColor FTextHighlightColor = clBtnHighlight;
  TColor FTextShadowColor = clBtnShadow;
  Integer FTextShadowDepth = 2;
  bool FDragging = false;
  bool FHotTrack = false;
  bool FMouseOverButton = false;
  bool FShowDownVersion = false;
  bool FTransparent = false;
  bool FThemeAware = true;

private:
  bool Inside(Integer X, Integer Y) { return X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight(); }
};

class TRzButton : public TRzCustomButton {
  PUBLISHED_CLASS(TRzButton)
  explicit TRzButton(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Whether the down button of an exclusive group may be raised (shared by the group).
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  // Esc clicks it.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Enter clicks it while no other button has the focus.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  // Off: a click from Enter or Esc runs with KeyWasPressed set.
  bool DropDownOnEnter() const { return FDropDownOnEnter; }
  void SetDropDownOnEnter(bool Value) { FDropDownOnEnter = Value; }
  // Only a grouped button goes down; one down in a group raises the others.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor Value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // A grouped button resting down shows a checkerboard face.
  bool ShowDownPattern() const { return FShowDownPattern; }
  void SetShowDownPattern(bool Value);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool Value);
  // Transparent follows it: the hot-tracked look leaves its corners to the parent.
  void SetHotTrack(bool Value) override;

  // Enter would click it: it has the focus, or it is the default and no button has the focus.
  bool Active() const { return FActive; }
  TButtonState State() const { return FState; }

  void Click() override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  // Where the caption goes: the client area less 5 pixels, one pixel down and right while a
  // classic button looks pressed.
  virtual void GetCaptionRect(TRect& Rect);
  // The caption (and, in descendants, whatever goes beside it).
  virtual void DrawContent();
  // The 8 x 8 checkerboard of a grouped button resting down.
  virtual void BuildDownPattern(TBitmap* Bitmap);
  void UpdateDisplay() override { Invalidate(); }
  void ToggleAndClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void CreateWnd() override;
  void DefineProperties(TFiler* Filer) override;

  // It looks pressed: down in a group, or held by the mouse or Space.
  bool DownLooking() const { return FState == bsDown || FState == bsExclusive || FShowDownVersion; }
  // A click from Enter or Esc is running and DropDownOnEnter is off.
  bool KeyWasPressed() const { return FKeyWasPressed; }

  TAlignment FAlignment = taCenter;
  bool FClicking = false;
  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
  TModalResult FModalResult = mrNone;
  bool FKeyToggle = false;
  bool FAllowAllUp = false;
  bool FDown = false;
  Integer FGroupIndex = 0;
  bool FShowDownPattern = true;
  bool FShowFocusRect = true;
  bool FDropDownOnEnter = true;
  TColor FFrameColor = cl3DDkShadow;
  TButtonState FState = bsUp;
  bool FKeyWasPressed = false;

private:
  void PaintThemedFace(const TRect& Face);
  // The hot-tracked face; returns what is left inside its two rings.
  TRect PaintHotTrackedFace(TRect Face);
  TRect PaintClassicFace(TRect Face);
  void NotifyGroup();
  void GroupPressed(TMessage& Message);
  void FocusChanged(TMessage& Message);
  void EraseTransparentCorners(TMessage& Message);
};

// An 8 x 8 checkerboard: Dots where x and y have equal parity, Background elsewhere.
void BuildCheckerPattern(TBitmap* Bitmap, TColor Background, TColor Dots);

// The colours of the ring a hot-tracked control shows under the mouse: light first, strong second.
void GetHotTrackColors(TColor HotTrackColor, TRzHotTrackColorType Type, TColor& Light, TColor& Strong);

}  // namespace Rz
