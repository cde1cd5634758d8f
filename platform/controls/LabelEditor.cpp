#include "platform/controls/LabelEditor.h"

bool TLabelEditor::EditKeyDown(Word Key, TShiftState Shift) {
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    if (OnFinish) OnFinish(Key == VK_ESCAPE);
    return false;
  }
  return TCustomEdit::EditKeyDown(Key, Shift);
}

void TLabelEditor::KeyPress(Char& Key) {
  if (Key == u'\r' || Key == 27) Key = 0;  // the keys that ended the edit type nothing
  TCustomEdit::KeyPress(Key);
}

void TLabelEditor::DoExit() {
  TCustomEdit::DoExit();
  if (OnFinish) OnFinish(false);
}
