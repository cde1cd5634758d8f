#pragma once
// TLabelEditor: the edit box a list shows over an item's label to rename it in place. Enter ends
// the edit keeping the text, Esc ends it dropping the text, and leaving the box keeps the text;
// OnFinish hears how it ended.

#include <functional>

#include "platform/controls/Edit.h"

class TLabelEditor : public TCustomEdit {
public:
  explicit TLabelEditor(TWinControl* AOwner) : TCustomEdit(AOwner) {}

  std::function<void(bool Cancel)> OnFinish;

protected:
  LRESULT DialogCode() override { return TCustomEdit::DialogCode() | DLGC_WANTALLKEYS; }
  bool EditKeyDown(Word Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DoExit() override;
};
