#pragma once
// The simple standard controls: label, group box, check box, radio button and scroll bar.
//
// Which programmatic changes fire events: a check box's Checked/State and a radio button's
// Checked fire OnClick when the value really changes (a radio button only when it becomes
// checked); a scroll bar's Position, Min, Max and SetParams fire OnChange when the position
// moves. OnScroll fires only for user scrolling (mouse and keys).

#include "platform/controls/Controls.h"
#include "platform/controls/ScrollBarArt.h"

// ---- Label ---------------------------------------------------------------------------------------

// A windowless caption. With AutoSize it fits its text (the right edge stays put when right
// aligned; with WordWrap only the height follows the text). Its accelerator ("&x") focuses
// FocusControl.
class TCustomLabel : public TGraphicControl {
  PUBLISHED_CLASS(TCustomLabel)
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // A transparent label paints only its text over what lies beneath.
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  void SetAutoSize(bool Value) override;
  void Dispatch(TMessage& Message) override;

protected:
  // Fits the bounds to the text (AutoSize only, not while the form is being read).
  virtual void AdjustBounds();
  // The text drawn; an empty caption measures as one blank so an auto-sized label keeps a line.
  virtual String GetLabelText();
  // Draws (or with DT_CALCRECT measures) the caption into Rect on the label's canvas.
  virtual void DoDrawText(TRect& Rect, Cardinal Flags);
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  Cardinal TextFlags() const;
  TAlignment FAlignment = taLeftJustify;
  TWinControl* FFocusControl = nullptr;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
  PUBLISHED_CLASS(TLabel)
  using TCustomLabel::TCustomLabel;
};

// ---- Group box ---------------------------------------------------------------------------------

// An etched frame with the caption on its top line; children lie below the caption.
class TCustomGroupBox : public TCustomControl {
  PUBLISHED_CLASS(TCustomGroupBox)
  explicit TCustomGroupBox(TComponent* AOwner);
  void AdjustClientRect(TRect& Rect) override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  // The caption's line height in the control's font.
  Integer CaptionHeight();
};

class TGroupBox : public TCustomGroupBox {
  PUBLISHED_CLASS(TGroupBox)
  using TCustomGroupBox::TCustomGroupBox;
};

// ---- Check box and radio button -------------------------------------------------------------------

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// What check boxes and radio buttons share: the box or circle beside the caption (Alignment
// taRightJustify puts the caption right of it), the pressed look while the mouse or Space holds
// it, the focus rectangle around the caption, and the user's toggle on release.
class TCustomCheckControl : public TCustomControl {
public:
  explicit TCustomCheckControl(TComponent* AOwner);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool Value) = 0;
  void Dispatch(TMessage& Message) override;

protected:
  // The user completed a press (mouse released over it, Space released, its accelerator).
  virtual void Toggle() = 0;
  // Draws the glyph into Box in its current state.
  virtual void DrawGlyph(TCanvas* Canvas, const TRect& Box) = 0;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoExit() override;
  bool Pushed() const { return FPushed; }
  void SetPushed(bool Value);
  // Programmatic state changes click unless this is set (action links, BM_SETCHECK).
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }

private:
  TAlignment FAlignment = taRightJustify;
  bool FWordWrap = false;
  bool FPushed = false;
  bool FMousePressed = false;
  bool FSpacePressed = false;
  bool FClicksDisabled = false;
};

class TCustomCheckBox : public TCustomCheckControl {
  PUBLISHED_CLASS(TCustomCheckBox)
  explicit TCustomCheckBox(TComponent* AOwner);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TCheckBoxState State() const { return FState; }
  // A real change repaints and clicks (OnClick).
  void SetState(TCheckBoxState Value);
  bool Checked() const override { return FState == cbChecked; }
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }
  void Dispatch(TMessage& Message) override;

protected:
  // Unchecked → grayed (with AllowGrayed) or checked; checked → unchecked; grayed → checked.
  void Toggle() override;
  void DrawGlyph(TCanvas* Canvas, const TRect& Box) override;

private:
  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
  PUBLISHED_CLASS(TCheckBox)
  using TCustomCheckBox::TCustomCheckBox;
};

// Checking one unchecks the other radio buttons of the same parent. The arrow keys move the
// focus (and the check) round that group; Tab stops only at the checked one.
class TRadioButton : public TCustomCheckControl {
  PUBLISHED_CLASS(TRadioButton)
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const override { return FChecked; }
  // Becoming checked unchecks the siblings and clicks; becoming unchecked does not click.
  void SetChecked(bool Value) override;
  void Dispatch(TMessage& Message) override;

protected:
  void Toggle() override;
  void DrawGlyph(TCanvas* Canvas, const TRect& Box) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  bool FChecked = false;
};

// ---- Scroll bar -------------------------------------------------------------------------------------

enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = TMethodEvent<void(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;

// A scroll bar control; with the SBS_SIZEGRIP style (SetStyle) a size grip instead, whose drag
// resizes the form it lies on.
class TScrollBar : public TWinControl {
  PUBLISHED_CLASS(TScrollBar)
  explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  // Switching the kind swaps width and height.
  void SetKind(TScrollBarKind Value);
  Integer Min() const { return FMin; }
  void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
  Integer PageSize() const { return FPageSize; }
  // Ignored when it would exceed the range (Max - Min + 1).
  void SetPageSize(Integer Value);
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value) { FSmallChange = Value; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value) { FLargeChange = Value; }
  // EInvalidOperation "Scrollbar property out of range" when AMax < AMin or AMax < PageSize;
  // the position is clamped to the range. OnChange when the position moved.
  void SetParams(Integer APosition, Integer AMin, Integer AMax);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  void Dispatch(TMessage& Message) override;

protected:
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, Integer& ScrollPos);
  void PaintWindow(HDC DC) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;

private:
  bool IsSizeGrip() const { return (Style() & SBS_SIZEGRIP) != 0; }
  TScrollBarState ArtState();
  // A scroll request from the mouse or the keys: OnScroll, then the new position.
  void DoScroll(Word Code, Integer TrackPos);
  void Apply(const TScrollRequests& Requests);
  void StopRepeat();
  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FPageSize = 0;
  Integer FSmallChange = 1;
  Integer FLargeChange = 1;
  TScrollBarTracker FTracker;
  bool FRepeating = false;
  bool FKeyScrolled = false;
};
