#pragma once
// TCustomMemo and TMemo: the multi-line text box. It is an edit whose engine keeps line breaks
// (CR LF in Text), laid out in lines by TMemoLayout with optional word wrap, with up/down and
// page keys, vertical and horizontal scrolling through the window scroll bars, and Lines: a
// TStrings view of the text's lines (a line wrapped on screen is still one line of Lines).

#include <algorithm>
#include <memory>

#include "platform/controls/Edit.h"
#include "platform/controls/MemoEngine.h"
#include "platform/system/StringList.h"

class TCustomMemo : public TCustomEdit {
  PUBLISHED_CLASS(TCustomMemo)
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  // Word wrap applies when there is no horizontal scroll bar (a horizontal bar means long lines
  // scroll instead).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // Enter inserts a line break (otherwise it is left to the form: the default button).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  // Tab inserts a tab (otherwise it moves the focus on).
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  // The first line shown (a scrolled memo shows a later line at its top).
  Integer TopLine() const { return FTopLine; }

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

protected:
  bool EditKeyDown(Word Key, TShiftState Shift) override;
  Integer PositionAt(TPoint Point) override;
  TPoint CaretPoint() override;
  void ScrollToCaret() override;
  void PaintText(HDC DC) override;
  LRESULT DialogCode() override;
  void LayoutChanged() override {
    TCustomEdit::LayoutChanged();
    FLayoutValid = false;
  }
  void FollowTextChange(const TTextChange& Change, const TLineLayout& Measured) override;

private:
  friend class TMemoStrings;
  const TMemoLayout& Layout();
  // The width lines wrap at (0: they do not wrap).
  Integer WrapWidth(Integer Width) const { return Wraps() ? std::max<Integer>(Width, 1) : 0; }
  Integer VisibleLines();
  bool Wraps() const { return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth; }
  void UpdateScrollStyle();
  void UpdateScrollBars();
  void ScrollTo(Integer TopLine, Integer ScrollX);
  void ScrollMessage(TMessage& Message);
  // Replaces the text from..to as a program does (EM_REPLACESEL rules), for Lines.
  void ReplaceRange(Integer From, Integer To, const String& Value);

  std::unique_ptr<TStrings> FLines;
  bool FWordWrap = true;
  TScrollStyle FScrollBars = ssNone;
  bool FWantReturns = true;
  bool FWantTabs = false;
  TMemoLayout FLayout;
  bool FLayoutValid = false;
  Integer FLayoutWidth = -1;
  TMemoCaret FCaretGoal;
  Integer FTopLine = 0;
};

class TMemo : public TCustomMemo {
  PUBLISHED_CLASS(TMemo)
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};
