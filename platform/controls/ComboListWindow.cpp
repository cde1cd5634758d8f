// The windows that show a combo's list: what they share, and a simple combo's list.

#include <algorithm>

#include "platform/controls/ComboBox.h"

// ---- TComboListWindow ------------------------------------------------------------------------

TComboListWindow::TComboListWindow(TCustomComboBox* Combo) : TCustomControl(nullptr), FCombo(Combo) {
  SetControlStyle(TControlStyle{csOpaque});
  SetColor(clWindow);
  SetParentColor(false);
}

void TComboListWindow::UpdateScrollBar() {
  const TListModel& model = FCombo->FModel;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range ends at the last index, not the count: 20 items with 8 visible give 0 to 19 and a
  // page of 8, so the top index can scroll to 12.
  si.nMax = std::max(model.Count() - 1, 0);
  si.nPage = static_cast<UINT>(model.VisibleCount());
  si.nPos = model.TopIndex();
  SetScrollInfo(Handle(), SB_VERT, &si, true);
}

void TComboListWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_VSCROLL) {
    // Bar and rows are refreshed only when ScrollRows returns true.
    if (ScrollRows(FCombo->FModel, Handle(), LoWord(Message.WParam))) {
      UpdateScrollBar();
      Invalidate();
    }
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TComboListWindow::Paint() {
  const TListModel& model = FCombo->FModel;
  TCanvas* canvas = Canvas();
  const TRect client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  // Rows may end above the bottom edge, so the background is filled first.
  canvas->FillRect(client);
  for (Integer i = model.TopIndex(); i < model.Count(); ++i) {
    const Integer top = model.ItemTop(i);
    // A partly visible last row is still drawn: in a client height of 40, rows at 0, 16 and 32 are
    // painted and the one at 48 ends the loop.
    if (top >= client.Bottom) break;
    FCombo->DrawItemOn(canvas, i, TRect(0, top, client.Right, top + model.HeightOf(i)), ItemState(i));
  }
}

// ---- TComboSimpleList ------------------------------------------------------------------------

TComboSimpleList::TComboSimpleList(TCustomComboBox* Combo) : TComboListWindow(Combo) {
  // This replaces the style set by the base constructor, so csOpaque has to be named again.
  SetControlStyle(TControlStyle{csOpaque, csDoubleClicks});
  SetParent(Combo);
}

// The state comes from the model's selection, as this list has no highlight of its own.
UINT TComboSimpleList::ItemState(Integer Index) { return FCombo->FModel.Selected(Index) ? UINT{ODS_SELECTED} : 0; }

void TComboSimpleList::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (FCombo->CanFocus() && !FCombo->Focused()) FCombo->SetFocus();
      FCombo->UserSelect(FCombo->FModel.ItemAtY(GetYLParam(Message.LParam)));
      // The second press of a double click selects like the first, and CBN_DBLCLK follows that
      // selection.
      if (Message.Msg == WM_LBUTTONDBLCLK) FCombo->Notify(CBN_DBLCLK);
      return;
    default:
      TComboListWindow::Dispatch(Message);
  }
}
