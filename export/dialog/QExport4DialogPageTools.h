#pragma once
// What the export form's format pages share: the form's colour dialog opened on a colour, the
// key filter of the number edits, and a sheet's tab shown only while it applies.

#include "platform/controls/ColorDialog.h"
#include "platform/controls/PageControl.h"

namespace QExport4 {

// True when the user confirmed a colour, which Color then holds; a colour of -1 counts as black.
inline bool PickColor(TColorDialog* Dialog, TColor& Color) {
  Dialog->SetColor(Color);
  if (!Dialog->Execute()) return false;
  Color = Dialog->Color() == TColor(-1) ? TColor(0) : Dialog->Color();
  return true;
}

// A number edit takes the digits and Backspace only; anything else (a decimal separator too)
// reaches it by pasting only.
inline void NumberKeyPress(TObject*, Char& Key) {
  if (!(Key >= u'0' && Key <= u'9') && Key != u'\b') Key = 0;
}

// Shows or hides a sheet's tab. A sheet that loses its tab while it is the one shown gives way to
// the next sheet with a tab: its controls must not stay in reach under another sheet's tab.
inline void ShowSheetTabWhen(TTabSheet* Sheet, bool Visible) {
  Sheet->SetTabVisible(Visible);
  TPageControl* pages = Sheet->PageControl();
  if (Visible || !pages || pages->ActivePage() != Sheet) return;
  // With no other tab left the sheet stays shown rather than leave the control empty.
  if (TTabSheet* next = pages->FindNextPage(Sheet, true, true); next && next != Sheet) pages->SetActivePage(next);
}

}  // namespace QExport4
