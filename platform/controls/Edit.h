#pragma once
// TCustomEdit and TEdit: the one-line text box. The text, caret, selection and undo live in a
// TLineEditEngine; this class is the window around it: the framework's key pipeline hands it
// WM_KEYDOWN and WM_CHAR (after OnKeyDown and OnKeyPress, which can stop a key), it answers
// the edit messages (EM_*, WM_CUT/COPY/PASTE/CLEAR/UNDO, WM_SETTEXT/GETTEXT), selects with the
// mouse, paints its text, selection, caret and cue banner, and tells the input method where the
// caret is. The border is the window's frame (WS_EX_CLIENTEDGE with Ctl3D, else WS_BORDER).
//
// OnChange fires whenever the text really changed: by typing, by the clipboard, by undo and by
// a program setting Text or SelText to something different.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/LineEditEngine.h"
#include "platform/controls/LineLayout.h"

class TCustomEdit : public TWinControl {
  PUBLISHED_CLASS(TCustomEdit)
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // The text, readable through the property table (TControl::SetText sets it).
  String Text() const { return FEngine.Text(); }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  // A new value re-computes the height from the font.
  void SetAutoSize(bool Value) override;
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TEditCharCase CharCase() const { return FEngine.CharCase(); }
  void SetCharCase(TEditCharCase Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  Integer MaxLength() const { return FEngine.MaxLength(); }
  void SetMaxLength(Integer Value) { FEngine.SetMaxLength(Value); }
  bool Modified() const { return FEngine.Modified(); }
  void SetModified(bool Value) { FEngine.SetModified(Value); }
  Char PasswordChar() const { return FEngine.PasswordChar(); }
  void SetPasswordChar(Char Value);
  bool ReadOnly() const { return FEngine.ReadOnly(); }
  void SetReadOnly(bool Value) { FEngine.SetReadOnly(Value); }
  Integer SelStart() const { return FEngine.SelStart(); }
  void SetSelStart(Integer Value);
  Integer SelLength() const { return FEngine.SelLength(); }
  void SetSelLength(Integer Value);
  String SelText() const { return FEngine.SelText(); }
  void SetSelText(const String& Value);
  // The cue banner: grey text shown while the edit is empty (and unfocused, unless the
  // EM_SETCUEBANNER that set it asked to keep it while focused).
  String TextHint() const { return FTextHint; }
  void SetTextHint(const String& Value);
  bool CanUndo() const { return FEngine.CanUndo(); }

  void Clear();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  void ClearUndo() { FEngine.ClearUndo(); }
  void SelectAll();

  TNotifyEvent OnChange;

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

protected:
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  String GetText() override { return FEngine.Text(); }
  void Loaded() override;

  // The parts a multi-line edit replaces.
  // Key handling after the key pipeline let a key through (WM_KEYDOWN); true when the text changed.
  virtual bool EditKeyDown(Word Key, TShiftState Shift);
  // The text position under a client point.
  virtual Integer PositionAt(TPoint Point);
  // Where the caret is drawn: the client point of its top.
  virtual TPoint CaretPoint();
  // Scrolls so the caret is visible.
  virtual void ScrollToCaret();
  // The text inside the background, font and clip PaintWindow set up.
  virtual void PaintText(HDC DC);
  virtual LRESULT DialogCode();
  // Hands TextHint to the window as its cue banner (EM_SETCUEBANNER, hidden while focused).
  virtual void DoSetTextHint(const String& Value);
  // A change of how the text measures (the font): cached layouts are dropped.
  virtual void LayoutChanged() { FLineLayoutValid = false; }
  // The measured shown text, brought up to date with the text: only the words an edit touched
  // are measured again.
  const TLineLayout& LineLayout();
  // Called by LineLayout when it followed a change of the text; Change is the part it measured
  // again.
  virtual void FollowTextChange(const TTextChange& /*Change*/, const TLineLayout& /*Measured*/) {}

  TLineEditEngine& Engine() { return FEngine; }
  const TLineEditEngine& Engine() const { return FEngine; }
  // Text measuring in the control's font, for layout outside painting.
  Integer MeasureText(std::u16string_view Text);
  Integer LineHeight();
  // The rectangle text is drawn in: the client area less the margins.
  TRect TextRect();
  // Whether the selection is painted highlighted now.
  bool ShowsSelection();
  // After an edit or a caret move: report a text change, keep the caret visible, repaint and
  // move the input method's spot.
  void AfterEdit(bool Changed);
  // Paints one shown line, the units From..To with From at (X, Y): the part in view, the selected
  // part highlighted when the selection shows.
  void PaintLine(HDC DC, Integer From, Integer To, Integer X, Integer Y, Integer Height);
  TColor TextColor();

  Integer FScrollX = 0;

private:
  void UpdateBorder();
  void AdjustHeight();
  void SetFocusedCaretSpot();
  void MouseSelect(TMessage& Message);
  bool EditMessage(TMessage& Message);

  TLineEditEngine FEngine;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSelect = true;
  TBorderStyle FBorderStyle = bsSingle;
  bool FHideSelection = true;
  String FTextHint;
  String FCueBanner;  // what the window shows (EM_SETCUEBANNER)
  bool FCueBannerOnFocus = false;
  bool FSelecting = false;  // the left button is down and drags a selection
  TLineLayout FLineLayout;
  bool FLineLayoutValid = false;
  std::unique_ptr<TCanvas> FMeasureCanvas;
  cairo_surface_t* FMeasureSurface = nullptr;
};

class TEdit : public TCustomEdit {
  PUBLISHED_CLASS(TEdit)
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};
