/*
 * Runs an in-place edit in a box that starts hidden: Open places, shows and focuses it, Enter, Esc
 * or leaving it calls OnFinish, and Close hides it and returns the text.
 */
#include "platform/controls/LabelEditor.h"

TLabelEditor::TLabelEditor(TWinControl* Host) : TCustomEdit(Host), FHost(Host) {
  SetVisible(false);
  SetParent(Host);
}

void TLabelEditor::Open(const TRect& Bounds) {
  SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  SetVisible(true);
  if (CanFocus()) SetFocus();
  SelectAll();
}

String TLabelEditor::Close() {
  // Asked before hiding, since a hidden control may no longer count as focused.
  const bool hadFocus = Focused();
  SetVisible(false);
  if (hadFocus && FHost->CanFocus()) FHost->SetFocus();
  return Text();
}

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
