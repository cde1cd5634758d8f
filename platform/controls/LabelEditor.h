#pragma once
// TLabelEditor: the edit box a list shows over an item's label to rename it in place. Enter ends
// the edit keeping the text, Esc ends it dropping the text, and leaving the box keeps the text;
// OnFinish hears how it ended.

#include <functional>

#include "platform/controls/Edit.h"

class TLabelEditor : public TCustomEdit {
public:
  // Made hidden on Host, which takes the focus back when an edit ends.
  explicit TLabelEditor(TWinControl* Host);

  // Shows the editor over Bounds with its whole text selected and the focus.
  void Open(const TRect& Bounds);
  // Hides it (the focus goes back to the host if the editor had it); the text it held.
  String Close();

  std::function<void(bool Cancel)> OnFinish;

protected:
  LRESULT DialogCode() override { return TCustomEdit::DialogCode() | DLGC_WANTALLKEYS; }
  bool EditKeyDown(Word Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DoExit() override;

private:
  TWinControl* FHost;
};
