// The combo's dropped list.

#include <algorithm>

#include "platform/controls/ComboBox.h"

// Runs the popup list of a combo from opening to pick or cancel. Open sizes the window from the
// combo's model, picks the first highlight and takes the mouse capture; Dispatch then turns mouse
// messages into highlight moves or a call to the combo's HideList, with true for a pick and false
// for a cancel. Rows, heights and top index live in the shared model, while FHot belongs to the
// popup, so moving the highlight leaves the model's selection alone.
TComboDropDown::TComboDropDown(TCustomComboBox* Combo) : TComboListWindow(Combo) {
  SetVisible(false);
  SetStyle(WS_POPUP | WS_BORDER);
}

void TComboDropDown::CreateParams(TCreateParams& Params) {
  TComboListWindow::CreateParams(Params);
  Params.Style = Style();
  Params.WndParent = FCombo;
}

Integer TComboDropDown::VisibleRows() { return FCombo->FModel.VisibleCount(); }

void TComboDropDown::Open(bool ByMousePress) {
  TListModel& model = FCombo->FModel;
  const Integer count = model.Count();
  // With a limit of 8, 5 items give 5 rows and 20 give 8; an empty list still gets one row of
  // height.
  const Integer rows = std::clamp(count, 1, FCombo->FDropDownCount);
  Integer height = 0;
  for (Integer i = 0; i < rows; ++i) height += model.HeightOf(i);
  SetStyle(WS_POPUP | WS_BORDER | (count > FCombo->FDropDownCount ? DWORD{WS_VSCROLL} : DWORD{0}));

  PlaceUnderAnchor(this, FCombo, FCombo->DroppedWidth(), height + 2);
  FrameChanged();

  model.SetViewHeight(height);
  FHot = model.ItemIndex();
  // An item equal to the typed text takes the highlight from the selected one; without a match the
  // selection keeps it.
  if (FCombo->HasEdit()) {
    Integer exact = model.FindExact(-1, FCombo->FEdit.Text());
    if (exact >= 0) FHot = exact;
  }
  model.SetTopIndex(0);
  if (FHot >= 0) model.MakeVisible(FHot);
  FPressed = false;
  FOpenedByPress = ByMousePress;
  SetVisible(true);
  UpdateScrollBar();
  SetCapture(Handle());
  Invalidate();
}

void TComboDropDown::Close() {
  FPressed = FOpenedByPress = false;
  // ReleaseCapture sends WM_CAPTURECHANGED here before it returns, and Dispatch ignores that
  // message only if the combo's FDropped is already false.
  if (GetCapture() == Handle()) ReleaseCapture();
  SetVisible(false);
}

void TComboDropDown::SetHot(Integer Index) {
  // An index of -1, as from a press below the last item, leaves the highlight where it was.
  if (!FCombo->FModel.ValidIndex(Index)) return;
  FHot = Index;
  FCombo->FModel.MakeVisible(Index);
  UpdateScrollBar();
  Invalidate();
}

void TComboDropDown::MoveHot(Integer Rows) {
  SetHot(FHot < 0 ? 0 : FCombo->FModel.Step(FHot, Rows));
}

void TComboDropDown::Dispatch(TMessage& Message) {
  const TListModel& model = FCombo->FModel;
  const bool mouse = Message.Msg == WM_MOUSEMOVE || Message.Msg == WM_LBUTTONDOWN ||
                     Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_LBUTTONUP;
  // Under the list's capture the point is in its own client coordinates, whichever window the
  // pointer is over.
  const TPoint p = mouse ? TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)) : TPoint();
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      // The highlight follows the mouse over the items.
      if (PtInRect(ClientRect(), p)) {
        Integer index = model.ItemAtY(p.Y);
        if (index >= 0 && index != FHot) {
          FHot = index;
          Invalidate();
        }
      }
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Tested in screen coordinates against the whole window, so a press on the border or scroll
      // bar doesn't count as outside.
      if (!PtInRect(BoundsRect(), ClientToScreen(p))) {
        FCombo->HideList(false);
        return;
      }
      if (PtInRect(ClientRect(), p)) {
        FPressed = true;
        SetHot(model.ItemAtY(p.Y));
        return;
      }
      // The capture brings presses on the scroll bar here as client ones: hand them to the bar.
      if (const TPoint screen = ClientToScreen(p);
          Perform(WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y)) == HTVSCROLL) {
        FBarTracking = true;
        Perform(WM_NCLBUTTONDOWN, HTVSCROLL, MakeLParam(screen.X, screen.Y));
      }
      return;
    case WM_LBUTTONUP: {
      // FOpenedByPress allows one gesture: press on the combo, drag to an item, release. A release
      // elsewhere clears both flags and leaves the list open.
      const bool pick = (FPressed || FOpenedByPress) && PtInRect(ClientRect(), p) && model.ItemAtY(p.Y) >= 0;
      FPressed = FOpenedByPress = false;
      if (pick) {
        FHot = model.ItemAtY(p.Y);
        FCombo->HideList(true);
        return;
      }
      break;
    }
    case WM_CANCELMODE:
      FCombo->HideList(false);
      return;
    case WM_MOUSEWHEEL:
      // The list holds the pointer while it is dropped; the combo scrolls it.
      Message.Result = FCombo->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
      return;
    case WM_CAPTURECHANGED: {
      // The bar lets the capture go when its drag ends; the list takes it back.
      const auto holder = reinterpret_cast<HWND>(Message.LParam);
      const bool barDone = FBarTracking && holder == nullptr;
      FBarTracking = false;
      TComboListWindow::Dispatch(Message);
      // Once the list is closed, or if it holds the capture itself, there is nothing to do; a
      // capture lost for any reason but the end of a bar drag cancels the list.
      if (!FCombo->FDropped || holder == Handle()) return;
      if (barDone) SetCapture(Handle());
      else FCombo->HideList(false);
      return;
    }
  }
  TComboListWindow::Dispatch(Message);
}

UINT TComboDropDown::ItemState(Integer Index) { return Index == FHot ? (ODS_SELECTED | ODS_FOCUS) : 0; }
