#pragma once
// TRzCustomEdit / TRzEdit: the toolkit's one-line edit. A masked edit whose colour follows its
// state (focused, disabled, read-only), with the toolkit's frame in the non-client area (hot
// while focused or under the mouse), Tab on Enter, a handler that may word the mask error, and,
// for descendants, a drop button in a strip at the right edge, the left one under right-to-left
// alignment (TRzEdit does not publish it).

#include "platform/controls/MaskEdit.h"
#include "widgets/RzFramedControl.h"

namespace Rz {

// ErrorMsg starts empty; a handler that fills it replaces the mask's standard error.
using TRzValidateErrorEvent = TMethodEvent<void(TObject* Sender, String& ErrorMsg)>;

class TRzCustomEdit : public TRzFramedControl<TCustomMaskEdit> {
  PUBLISHED_CLASS(TRzCustomEdit)
  explicit TRzCustomEdit(TComponent* AOwner);

  // Enter moves the focus on as Tab does, and types nothing.
  bool TabOnEnter() const { return FTabOnEnter; }
  void SetTabOnEnter(bool Value) { FTabOnEnter = Value; }
  // Kept for descendants; the edit itself never reads it.
  bool BeepOnInvalidKey() const { return FBeepOnInvalidKey; }
  void SetBeepOnInvalidKey(bool Value) { FBeepOnInvalidKey = Value; }
  bool ReadOnly() const { return TCustomMaskEdit::ReadOnly(); }
  void SetReadOnly(bool Value);
  // The cue banner stays while the edit has the focus.
  bool TextHintVisibleOnFocus() const { return FTextHintVisibleOnFocus; }
  void SetTextHintVisibleOnFocus(bool Value);

  bool IsReadOnly() const override { return ReadOnly(); }
  void UpdateFrame(bool ViaMouse, bool Entering) override;
  void SetFlatButtons(bool Value) override;

  // ---- the drop button --------------------------------------------------------------------
  // Wanted by the program; shown while wanted and the edit is not read-only.
  bool DropButtonVisible() const { return FDropButtonVisible; }
  virtual void SetDropButtonVisible(bool Value);
  bool ShowDropButton() const { return FShowDropButton; }
  // The button is held down (by the mouse or while a drop-down runs).
  bool ButtonDown() const { return FButtonDown; }
  bool DroppedDown() const { return FDroppedDown; }
  // The button's strip in window coordinates (empty while it is not shown).
  TRect DropButtonRect();

  TRzValidateErrorEvent OnValidateError;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void Dispatch(TMessage& Message) override;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void ValidateError() override;
  void DoSetTextHint(const String& Value) override;
  virtual void ReadOnlyChanged();
  virtual void HideDropButton();
  virtual void ShowDropButtonAgain();
  virtual void SetShowDropButton(bool Value);
  virtual void SetButtonDown(bool Value);
  virtual void DrawDropButton(TCanvas* Canvas, const TRect& Rect);
  // Run while the button is held down: a descendant shows its drop-down here.
  virtual void DropDown();
  virtual void CloseUp();

private:
  void RepaintNonClient();
  Integer DropButtonWidth();
  // Presses the button for the length of DropDown and CloseUp.
  void RunDropDown();
  void ReleaseButton();
  // The colour UpdateColors gives for the current state.
  TColor StateColor();
  void PaintDropButton(HDC DC);

  bool FTabOnEnter = false;
  bool FBeepOnInvalidKey = true;
  bool FTextHintVisibleOnFocus = false;
  bool FDropButtonVisible = false;
  bool FShowDropButton = false;
  bool FMouseOverButton = false;  // the last hit test fell on the button
  bool FDroppedDown = false;
  bool FButtonDown = false;
};

class TRzEdit : public TRzCustomEdit {
  PUBLISHED_CLASS(TRzEdit)
  explicit TRzEdit(TComponent* AOwner) : TRzCustomEdit(AOwner) {}
};

}  // namespace Rz
