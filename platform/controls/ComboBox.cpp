/*
 * Implements a combo box drawn and run by its own code, while still speaking the Windows combo
 * messages. Property methods mostly send CB_ messages to the control itself; these reach
 * DefaultHandler and then ComboMessage, which works on the item model FModel. Typing goes through
 * the hidden window's procedure into FEdit, which holds the text, caret and selection. User
 * actions end in Notify, and Dispatch turns the notification codes into events. The list is either
 * a drop-down window made on demand or, in the csSimple style, a child list that lives as long as
 * the style does.
 */
#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/Clipbrd.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TCustomComboBox::StaticClassInfo() {
  // The function-local static is built on the first call and shared by later ones.
  static const TClassInfo info = TClassBuilder<TCustomComboBox, TCustomControl>(u"TCustomComboBox").Build();
  return info;
}

const TClassInfo& TComboBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TComboBox, TCustomComboBox>(u"TComboBox")
          .Property(u"Style", &TComboBox::Style, &TComboBox::SetStyle)
          .Default(csDropDown)
          .Property(u"AutoCloseUp", &TComboBox::AutoCloseUp, &TComboBox::SetAutoCloseUp)
          .Default(false)
          .Property(u"AutoDropDown", &TComboBox::AutoDropDown, &TComboBox::SetAutoDropDown)
          .Default(false)
          .Property(u"CharCase", &TComboBox::CharCase, &TComboBox::SetCharCase)
          .Default(ecNormal)
          .Property(u"DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount)
          .Default(8)
          .Property(u"ItemHeight", &TComboBox::FOwnerItemHeight, &TComboBox::SetItemHeight)
          .Default(16)
          .Property(u"ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
          .Default(-1)
          .Property(u"MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength)
          .Default(0)
          .Property(u"Sorted", &TComboBox::Sorted, &TComboBox::SetSorted)
          .Default(false)
          .Property(u"Text", &TComboBox::Text, &TControl::SetText)
          .Property(u"TextHint", &TComboBox::TextHint, &TComboBox::SetTextHint)
          .Property(u"Items", &TComboBox::Items, &TComboBox::SetItems)
          .Property(u"OnChange", &TComboBox::OnChange)
          .Property(u"OnSelect", &TComboBox::OnSelect)
          .Property(u"OnDropDown", &TComboBox::OnDropDown)
          .Property(u"OnCloseUp", &TComboBox::OnCloseUp)
          .Property(u"OnDrawItem", &TComboBox::OnDrawItem)
          .Property(u"OnMeasureItem", &TComboBox::OnMeasureItem)
          .Build();
  return info;
}

namespace {
// The lambda runs once during static initialisation to register the names; the constant exists
// only to carry that call.
const bool kEnumNames = [] {
  RegisterEnum<TComboBoxStyle>({u"csDropDown", u"csSimple", u"csDropDownList", u"csOwnerDrawFixed",
                                u"csOwnerDrawVariable"});
  RegisterEnum<TEditCharCase>({u"ecNormal", u"ecUpperCase", u"ecLowerCase"});
  return true;
}();

// Painting, hit testing and scrolling of the edit text each take off this margin, so they must
// keep sharing it for the caret to land where the user clicks.
constexpr Integer kTextMargin = 2;
// A drop-down combo is as high as its field's item plus the sunken edge and the field's padding.
constexpr Integer kFieldExtra = 8;

bool IsKeyMessage(UINT Msg) { return Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST; }
bool IsEditMouseMessage(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK || Msg == WM_LBUTTONUP || Msg == WM_MOUSEMOVE;
}
}  // namespace

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListControlStrings>(this, ComboBoxMessageIds)) {
  SetControlStyle(TControlStyle{csDoubleClicks, csFixedHeight});
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // The edit model reaches the clipboard only through these two hooks, so they are set before any
  // cut, copy or paste can arrive.
  FEdit.GetClipboardText = [] { return Clipboard()->AsText(); };
  FEdit.SetClipboardText = [](const String& text) { Clipboard()->SetAsText(text); };
  // This window gives the edit part a handle of its own. Messages sent to it run through
  // EditWndProc, the same path WndProc uses for keys and mouse input.
  FEditHandle = AllocateHWnd([this](TMessage& m) { EditWndProc(m); });
  // The model needs its item height before SetBounds, because FieldHeight is computed from it.
  FModel.SetItemHeight(StandardItemHeight());
  SetBounds(Left(), Top(), 145, FieldHeight());
}

TCustomComboBox::~TCustomComboBox() {
  if (FDropped) {
    // The list is closed directly instead of through HideList, so no notifications go out from a
    // combo being destroyed.
    FDropped = false;
    FDropDown->Close();
  }
  // Both list windows were given a pointer to this combo, so they go before the items and the edit
  // window.
  FDropDown.reset();
  FSimpleList.reset();
  // Each deletion may send a message to the parent, so the items are taken off one by one only
  // when a parent exists and is not itself being destroyed.
  if (Parent() != nullptr && !Parent()->ComponentState().Contains(csDestroying))
    while (FModel.Count() > 0) DeleteItem(FModel.Count() - 1);
  DeallocateHWnd(FEditHandle);
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// ---- properties ---------------------------------------------------------------------------

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FComboStyle == Value) return;
  // An open list is cancelled while the old style still holds, since the code below changes the
  // heights it was laid out with.
  HideList(false);
  FComboStyle = Value;
  // The order matters: the model first learns whether heights vary, then gets the common height,
  // and only then are items measured one by one.
  FModel.SetVariableHeight(Value == csOwnerDrawVariable);
  FModel.SetItemHeight(IsOwnerDraw() ? FOwnerItemHeight : StandardItemHeight());
  if (Value == csOwnerDrawVariable) MeasureAll();
  // A style without an edit part drops the typed text. A style with one takes the selected item's
  // text, or keeps its text if nothing is selected.
  if (!HasEdit()) FEdit.SetText(String());
  else if (FModel.ValidIndex(ItemIndex())) FEdit.SetText(FModel.Item(ItemIndex()).Text);
  if (Value == csSimple) FSimpleList = std::make_unique<TComboSimpleList>(this);
  else FSimpleList.reset();
  // Passing the current bounds again makes SetBounds force the field's height for the new style,
  // or place the simple list just created.
  SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

Integer TCustomComboBox::ItemIndex() { return static_cast<Integer>(Perform(CB_GETCURSEL)); }

void TCustomComboBox::SetItemIndex(Integer Value) {
  // During loading the index is only remembered, and Loaded applies it later. Otherwise an
  // unchanged index sends nothing, so text typed over the selected item survives.
  if (ComponentState().Contains(csLoading)) FLoadedIndex = Value;
  else if (ItemIndex() != Value) Perform(CB_SETCURSEL, static_cast<WPARAM>(Value));
}

void TCustomComboBox::Loaded() {
  TCustomControl::Loaded();
  // Without an edit part, setting text means finding an equal item, which has to wait until
  // loading is over.
  if (!HasEdit() && !FLoadedText.empty()) SetText(FLoadedText);
  // The index comes after the text, so it decides the selection when both were loaded.
  if (FLoadedIndex >= 0) SetItemIndex(FLoadedIndex);
  FLoadedText.clear();
  FLoadedIndex = -1;
}

void TCustomComboBox::SetSorted(bool Value) {
  if (Sorted() == Value) return;
  FModel.SetSorted(Value);
  Invalidate();
}

Integer TCustomComboBox::ItemHeight() {
  return IsOwnerDraw() ? FOwnerItemHeight : FModel.ItemHeight();
}

void TCustomComboBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || Value == FOwnerItemHeight) return;
  // The height is remembered even when the style does not use it yet; SetStyle picks it up on a
  // change to an owner-drawn style.
  FOwnerItemHeight = Value;
  if (!IsOwnerDraw()) return;
  FModel.SetItemHeight(Value);
  // The field's height follows the item height, so the control is resized as well.
  SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

bool TCustomComboBox::DroppedDown() { return Perform(CB_GETDROPPEDSTATE) != 0; }

void TCustomComboBox::SetDroppedDown(bool Value) { Perform(CB_SHOWDROPDOWN, Value ? 1 : 0); }

Integer TCustomComboBox::DroppedWidth() { return static_cast<Integer>(Perform(CB_GETDROPPEDWIDTH)); }

void TCustomComboBox::SetDroppedWidth(Integer Value) { Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Value)); }

void TCustomComboBox::SetMaxLength(Integer Value) { Perform(CB_LIMITTEXT, static_cast<WPARAM>(std::max(Value, 0))); }

void TCustomComboBox::SetTextHint(const String& Value) {
  if (Value == FTextHint) return;
  FTextHint = Value;
  Invalidate();
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (FEdit.SetCharCase(Value)) Invalidate();
}

Integer TCustomComboBox::SelStart() { return LoWord(Perform(CB_GETEDITSEL)); }

// Start and end are packed as two 16-bit halves of one parameter, and equal values place the caret
// without selecting anything.
void TCustomComboBox::SetSelStart(Integer Value) { Perform(CB_SETEDITSEL, 0, MakeLParam(Value, Value)); }

Integer TCustomComboBox::SelLength() {
  LRESULT sel = Perform(CB_GETEDITSEL);
  return HiWord(sel) - LoWord(sel);
}

void TCustomComboBox::SetSelLength(Integer Value) {
  Integer start = SelStart();
  Perform(CB_SETEDITSEL, 0, MakeLParam(start, start + std::max(Value, 0)));
}

// An end of -1 means the end of the text. It survives the packing because ComboMessage
// sign-extends each half.
void TCustomComboBox::SelectAll() { Perform(CB_SETEDITSEL, 0, MakeLParam(0, -1)); }

void TCustomComboBox::Clear() {
  FItems->Clear();
  SetText(String());
}

HWND TCustomComboBox::ListHandle() {
  if (FSimpleList) return FSimpleList->Handle();
  // The list window is created on request, so a caller can have its handle before the list was
  // ever opened.
  if (!FDropDown) FDropDown = std::make_unique<TComboDropDown>(this);
  return FDropDown->Handle();
}

// While DrawItemOn is running, drawing code that asks for the canvas gets the target surface,
// which may belong to the list window.
TCanvas* TCustomComboBox::Canvas() const { return FDrawCanvas ? FDrawCanvas : TCustomControl::Canvas(); }

// ---- geometry -----------------------------------------------------------------------------

Integer TCustomComboBox::StandardItemHeight() { return ListFontHeight(Font()); }

Integer TCustomComboBox::FieldHeight() {
  // With the default owner-draw height of 16 the control is 16 + 8 = 24 pixels high.
  return (IsOwnerDraw() ? FOwnerItemHeight : FModel.ItemHeight()) + kFieldExtra;
}

void TCustomComboBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The caller's height counts only in the simple style, where it sizes the list; the other styles
  // replace it with the field's height.
  if (FComboStyle != csSimple) AHeight = FieldHeight();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!FSimpleList) return;
  const TRect list = SimpleListRect();
  FSimpleList->SetBounds(list.Left, list.Top, list.Width(), list.Height());
  // The model must know the new view height before the scroll bar is updated from it.
  FModel.SetViewHeight(list.Height());
  FSimpleList->UpdateScrollBar();
}

void TCustomComboBox::Invalidate() {
  // The simple list is a separate window, so repainting the combo alone would leave old items on
  // show.
  TCustomControl::Invalidate();
  if (!FSimpleList) return;
  FSimpleList->UpdateScrollBar();
  FSimpleList->Invalidate();
}

// The button stands at the right, at the left under right-to-left alignment.
TRect TCustomComboBox::ButtonRect() {
  TRect client = ClientRect();
  if (FComboStyle == csSimple) return TRect();
  // A control narrower than the button gets a button of its full width, which keeps the field's
  // width from going negative.
  const Integer width = std::min(GetSystemMetrics(SM_CXVSCROLL), client.Right);
  if (UseRightToLeftAlignment()) return TRect(0, 0, width, client.Bottom);
  return TRect(client.Right - width, 0, client.Right, client.Bottom);
}

TRect TCustomComboBox::FieldRect() {
  TRect client = ClientRect();
  // The client area lies inside the sunken edge that FieldHeight includes, so 2 pixels at the top
  // and 2 at the bottom come off: 24 - 4 = 20.
  if (FComboStyle == csSimple) return TRect(0, 0, client.Right, FieldHeight() - 4);
  const TRect button = ButtonRect();
  if (UseRightToLeftAlignment()) return TRect(button.Right, 0, client.Right, client.Bottom);
  return TRect(0, 0, button.Left, client.Bottom);
}

TRect TCustomComboBox::SimpleListRect() {
  TRect client = ClientRect();
  // The one-pixel gap is the row in which Paint draws the separating line.
  return TRect(0, FieldRect().Bottom + 1, client.Right, client.Bottom);
}

// ---- items and selection ------------------------------------------------------------------

void TCustomComboBox::Notify(Word Code) { SendCommandNotification(this, Code); }

void TCustomComboBox::MeasureAll() {
  FModel.MeasureAll(FOwnerItemHeight, [this](Integer Index, Integer& Height) { MeasureItem(Index, Height); });
}

Integer TCustomComboBox::InsertItem(Integer Index, const String& Text, bool Sorted) {
  // When sorting, the model picks the place, so the index it returns is the one to use from here
  // on, not the Index passed in.
  Integer index = Sorted ? FModel.Add(Text) : FModel.Insert(Index, Text);
  if (index < 0) return CB_ERR;
  if (FComboStyle == csOwnerDrawVariable) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.itemID = static_cast<UINT>(index);
    // The height is filled in beforehand, so an item whose handler leaves it alone gets the common
    // owner-draw height. The item is already in the model, so the handler can look it up.
    mis.itemHeight = static_cast<UINT>(FOwnerItemHeight);
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    FModel.SetItemHeight(index, static_cast<Integer>(mis.itemHeight));
  }
  Invalidate();
  return index;
}

void TCustomComboBox::DeleteItem(Integer Index) {
  // The data is read before the deletion, since it can't be fetched afterwards. Index must be
  // valid; callers check it or count down from the end.
  UINT_PTR data = FModel.Item(Index).Data;
  FModel.Delete(Index);
  // The combo hears of it first (a descendant may free the item's object), then its parent.
  if (data != 0) SendDeleteItem(this, ODT_COMBOBOX, HandleAllocated() ? Handle() : nullptr, Index, data);
}

// Replaces the text without any notification, so setting it from code does not look like typing.
void TCustomComboBox::SetEditText(const String& Value) {
  FEdit.SetText(Value);
  FEdit.SelectAll();
  FEditScroll = 0;
  Invalidate();
}

void TCustomComboBox::SetCurSel(Integer Index) {
  FModel.SetCurSel(Index);
  // An index of -1 or one out of range empties the edit part, so text and selection agree after
  // the call.
  if (HasEdit()) SetEditText(FModel.ValidIndex(Index) ? FModel.Item(Index).Text : String());
  if (FComboStyle == csSimple && FModel.ValidIndex(Index)) FModel.MakeVisible(Index);
  Invalidate();
}

void TCustomComboBox::UserSelect(Integer Index) {
  if (!FModel.ValidIndex(Index)) return;
  // Typing leaves the model's selection alone, so the text is compared too. Picking the selected
  // item again after typing over it restores its text and counts as a change.
  bool same = Index == FModel.ItemIndex() && (!HasEdit() || FEdit.Text() == FModel.Item(Index).Text);
  if (same) return;
  SetCurSel(Index);
  // This notification separates a user's pick from SetCurSel, which stays silent.
  Notify(CBN_SELCHANGE);
}

void TCustomComboBox::EditMoved() {
  Integer width = FieldRect().Width() - 2 * kTextMargin;
  const TLineLayout layout = EditLayout();
  // Scrolls the text just enough for the caret to stay within the field after a move, an edit or a
  // drag.
  FEditScroll = KeepCaretVisible(layout.TextWidth(), width, layout.XOf(FEdit.Caret()), FEditScroll);
  Invalidate();
}

void TCustomComboBox::EditChanged() {
  EditMoved();
  Notify(CBN_EDITUPDATE);
  Notify(CBN_EDITCHANGE);
}

// ---- dropping down ------------------------------------------------------------------------

void TCustomComboBox::ShowList(bool ByMousePress) {
  if (FDropped || FComboStyle == csSimple) return;
  // The notification goes out before the list opens, so an OnDropDown handler can still fill or
  // change the items to be shown.
  Notify(CBN_DROPDOWN);
  if (!FDropDown) FDropDown = std::make_unique<TComboDropDown>(this);
  // The flag is set before Open, so code that runs during the opening already sees the list as
  // dropped.
  FDropped = true;
  FDropDown->Open(ByMousePress);
  Invalidate();
}

void TCustomComboBox::HideList(bool Accept) {
  if (!FDropped) return;
  // The highlighted item is read while the list is still open, because it becomes the pick.
  Integer pick = FDropDown->Hot();
  // Clearing the flag first makes a nested call, for instance from a focus change during Close,
  // return at once.
  FDropped = false;
  FDropDown->Close();
  Invalidate();
  if (!Accept) {
    Notify(CBN_SELENDCANCEL);
    Notify(CBN_CLOSEUP);
    return;
  }
  // The pick is the selection by the time the end of the pick is reported, so a handler reads it
  // from ItemIndex.
  bool changed = FModel.ValidIndex(pick) &&
                 (pick != FModel.ItemIndex() || (HasEdit() && FEdit.Text() != FModel.Item(pick).Text));
  if (changed) SetCurSel(pick);
  Notify(CBN_SELENDOK);
  Notify(CBN_CLOSEUP);
  // The change is reported after the close-up, and only if item or text really differ, so
  // accepting the current item raises no OnChange.
  if (changed) Notify(CBN_SELCHANGE);
}

// ---- keyboard -----------------------------------------------------------------------------

bool TCustomComboBox::ComboKeyDown(Word Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  const Integer current = FModel.ItemIndex();
  // With nothing selected, a step in either direction goes to the first item. In an empty list
  // index 0 is invalid and UserSelect ignores it.
  auto step = [&](Integer rows) { return current < 0 ? 0 : FModel.Step(current, rows); };
  switch (Key) {
    case VK_F4:
      if (alt) return false;
      // Under the extended interface F4 is used up but does nothing; the plain Down key opens the
      // list instead.
      if (FExtendedUI) return true;
      if (FDropped) HideList(true);
      else ShowList(false);
      return true;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        if (FDropped) HideList(true);
        else ShowList(false);
      } else if (FDropped) {
        FDropDown->MoveHot(Key == VK_UP ? -1 : 1);
      } else if (FExtendedUI && Key == VK_DOWN) {
        ShowList(false);
      } else {
        UserSelect(step(Key == VK_UP ? -1 : 1));
      }
      return true;
    case VK_PRIOR:
    case VK_NEXT: {
      // A page is one row less than what is visible, so one row stays in sight as a landmark: a
      // count of 8 moves by 7. The lower bound of 1 keeps a one-row list moving.
      Integer page = std::max((FDropped ? FDropDown->VisibleRows() : FDropDownCount) - 1, 1);
      if (Key == VK_PRIOR) page = -page;
      if (FDropped) FDropDown->MoveHot(page);
      else UserSelect(step(page));
      return true;
    }
    case VK_HOME:
    case VK_END: {
      // With the list closed, Home and End belong to the caret in the edit part.
      if (HasEdit() && !FDropped) return false;
      Integer target = Key == VK_HOME ? 0 : FModel.Count() - 1;
      if (FDropped) FDropDown->SetHot(target);
      else UserSelect(target);
      return true;
    }
    case VK_RETURN:
      // With the list closed, Return is left for others to handle.
      if (!FDropped) return false;
      HideList(true);
      return true;
    case VK_ESCAPE:
      if (!FDropped) return false;
      HideList(false);
      return true;
    default:
      return false;
  }
}

bool TCustomComboBox::TypeSelect(Char Key) {
  // Control characters such as Backspace or Return do not search.
  if (Key < u' ') return false;
  // The search starts from the highlighted item of an open list or from the selection of a closed
  // one, and the match is shown in the same place.
  Integer start = FDropped ? FDropDown->Hot() : FModel.ItemIndex();
  Integer found = FModel.FindPrefix(start, String(1, Key));
  if (found < 0) return true;
  if (FDropped) FDropDown->SetHot(found);
  else UserSelect(found);
  return true;
}

// ---- the edit part ------------------------------------------------------------------------

void TCustomComboBox::EditWndProc(TMessage& Message) {
  ComboWndProc(Message, FEditHandle, [this](TMessage& m) { EditDefaultProc(m); });
}

// The key events run before the edit part acts, and a handled key goes no further. DblClick comes
// last, after the edit part has selected the word.
void TCustomComboBox::ComboWndProc(TMessage& Message, HWND ComboWnd, const TWndMethod& ComboProc) {
  (void)ComboWnd;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(Message)) return;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(Message)) return;
      break;
    case WM_CHAR: {
      if (DoKeyPress(Message)) return;
      // The character is read after DoKeyPress, so a replacement written to the message there is
      // the one used.
      auto key = static_cast<Char>(Message.WParam);
      if ((key == VK_RETURN || key == VK_ESCAPE) && FDropped) {
        HideList(false);
        return;
      }
      break;
    }
  }
  ComboProc(Message);
  if (Message.Msg == WM_LBUTTONDBLCLK && FControlStyle.Contains(csDoubleClicks)) DblClick();
}

TLineLayout TCustomComboBox::EditLayout() {
  // Measuring needs only a font, so a one-pixel scratch surface serves and the layout can be
  // computed outside painting.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  TLineLayout layout;
  {
    TCanvas canvas(surface);
    canvas.Font()->Assign(Font());
    layout = MeasureLine(FEdit.DisplayText(), [&](std::u16string_view t) { return canvas.TextWidth(t); });
  }
  cairo_surface_destroy(surface);
  return layout;
}

Integer TCustomComboBox::EditIndexAt(Integer X) {
  TLineLayout layout = EditLayout();
  Integer origin = TextOriginX(layout.TextWidth(), FieldRect().Width() - 2 * kTextMargin, ShownAlignment(taLeftJustify),
                               FEditScroll);
  // Undoes the margin and origin that PaintEdit adds, so X must be relative to the field's left
  // edge. The two calculations have to stay in step.
  return layout.IndexAt(X - kTextMargin - origin);
}

void TCustomComboBox::EditDefaultProc(TMessage& Message) {
  const auto text = [&] { return String(reinterpret_cast<const Char*>(Message.LParam)); };
  // Edits report to the parent, while mere caret moves only scroll and repaint. The flag comes
  // from the edit model, which knows whether the text changed.
  auto edited = [&](bool changed) {
    if (changed) EditChanged();
    else EditMoved();
  };
  Message.Result = 0;
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      auto key = static_cast<Word>(Message.WParam);
      TShiftState shift = KeyDataToShiftState(Message.LParam);
      // The combo's own keys come first, so Up and Down change the item and only what it declines
      // reaches the text.
      if (ComboKeyDown(key, shift)) return;
      if (Message.Msg == WM_SYSKEYDOWN) {
        // Keys pressed with Alt go on to the default handling, so they never edit the text.
        TCustomControl::DefaultHandler(Message);
        return;
      }
      edited(FEdit.KeyDown(TEditKey{key, shift.Contains(ssShift), shift.Contains(ssCtrl)}));
      return;
    }
    case WM_CHAR: {
      auto key = static_cast<Char>(Message.WParam);
      // These characters would otherwise be offered to the text as typed input.
      if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB) return;
      edited(FEdit.KeyPress(key));
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (CanFocus() && !Focused()) SetFocus();
      Integer index = EditIndexAt(GetXLParam(Message.LParam));
      if (Message.Msg == WM_LBUTTONDBLCLK) {
        FEdit.SelectWordAt(index);
      } else {
        FEdit.MouseDown(index, (Message.WParam & MK_SHIFT) != 0);
        FEditTracking = true;
        // The capture goes to the combo's visible window. Together with FEditTracking it lets a
        // selection drag continue beyond the field.
        SetCapture(Handle());
      }
      Invalidate();
      return;
    }
    case WM_MOUSEMOVE:
      if (FEditTracking && (Message.WParam & MK_LBUTTON)) {
        FEdit.MouseDrag(EditIndexAt(GetXLParam(Message.LParam)));
        EditMoved();
      }
      return;
    case WM_LBUTTONUP:
      if (FEditTracking) {
        FEditTracking = false;
        // Another window may have taken the capture meanwhile, and it must not be taken away from
        // that one.
        if (GetCapture() == Handle()) ReleaseCapture();
      }
      return;
    case WM_SETTEXT:
      SetEditText(text());
      Message.Result = 1;
      return;
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT:
      AnswerTextQuery(Message, FEdit.Text());
      return;
    case EM_GETSEL: {
      Integer start = FEdit.SelStart(), end = FEdit.SelStart() + FEdit.SelLength();
      // Either pointer may be null. The result also packs both positions, but only as 16-bit
      // halves, so long texts need the pointers.
      if (Message.WParam) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(start);
      if (Message.LParam) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(end);
      Message.Result = MakeLParam(start, end);
      return;
    }
    case EM_SETSEL:
      // The parameter is cast through a signed type, so a start of -1 arrives as -1 and not as a
      // large number.
      FEdit.SetSel(static_cast<Integer>(static_cast<std::intptr_t>(Message.WParam)), static_cast<Integer>(Message.LParam));
      Invalidate();
      return;
    case EM_SETREADONLY:
      FEdit.SetReadOnly(Message.WParam != 0);
      Message.Result = 1;
      return;
    case EM_LIMITTEXT:
      FEdit.SetMaxLength(static_cast<Integer>(Message.WParam));
      return;
    case EM_REPLACESEL:
      edited(FEdit.ReplaceSel(text(), Message.WParam != 0));
      return;
    case EM_CANUNDO:
      Message.Result = FEdit.CanUndo() ? 1 : 0;
      return;
    case EM_GETMODIFY:
      Message.Result = FEdit.Modified() ? 1 : 0;
      return;
    case EM_SETMODIFY:
      FEdit.SetModified(Message.WParam != 0);
      return;
    case WM_CUT:
      edited(FEdit.CutToClipboard());
      return;
    case WM_COPY:
      FEdit.CopyToClipboard();
      return;
    case WM_PASTE:
      edited(FEdit.PasteFromClipboard());
      return;
    case WM_CLEAR:
      edited(FEdit.ClearSelection());
      return;
    case WM_UNDO:
    case EM_UNDO:
      edited(FEdit.Undo());
      Message.Result = 1;
      return;
    default:
      Message.Result = DefWindowProc(FEditHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
  }
}

// ---- message handling ---------------------------------------------------------------------

void TCustomComboBox::WndProc(TMessage& Message) {
  if (HasEdit()) {
    if (IsKeyMessage(Message.Msg)) {
      // With an edit part, keys do not reach the inherited window procedure; EditWndProc raises
      // the key events itself.
      EditWndProc(Message);
      return;
    }
    if (IsEditMouseMessage(Message.Msg)) {
      TPoint p(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      TRect field = FieldRect();
      // While a drag is being tracked, the edit part gets the mouse even outside its field.
      if (FEditTracking || PtInRect(field, p)) {
        TMessage m = Message;
        // The edit part works relative to its field. With a 17-pixel button on the left, a click
        // at X = 30 arrives as 13. A copy is changed, so the original message keeps its
        // coordinates.
        m.LParam = MakeLParam(p.X - field.Left, p.Y - field.Top);
        EditWndProc(m);
        Message.Result = m.Result;
        return;
      }
    }
  }
  TCustomControl::WndProc(Message);
}

// Answers the CB_ messages. Handled comes back false for anything else, so that DefaultHandler
// goes on with it.
LRESULT TCustomComboBox::ComboMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled) {
  Handled = true;
  auto index = static_cast<Integer>(static_cast<std::intptr_t>(WParam));
  // The text is built only when a case calls for it, since LParam is a string pointer in only some
  // of the messages.
  auto text = [&] { return String(reinterpret_cast<const Char*>(LParam)); };
  switch (Msg) {
    case CB_ADDSTRING:
      return InsertItem(-1, text(), FModel.Sorted());
    case CB_INSERTSTRING:
      // An insert at a given place ignores Sorted; only CB_ADDSTRING follows it.
      return InsertItem(index, text(), false);
    case CB_DELETESTRING:
      if (!FModel.ValidIndex(index)) return CB_ERR;
      DeleteItem(index);
      Invalidate();
      return FModel.Count();
    case CB_RESETCONTENT:
      // The list is closed before its items vanish. They are then deleted from the end, one at a
      // time, so each item's data is reported and the remaining indexes stay valid.
      HideList(false);
      while (FModel.Count() > 0) DeleteItem(FModel.Count() - 1);
      FModel.Clear();
      if (HasEdit()) SetEditText(String());
      Invalidate();
      return 0;
    case CB_GETCOUNT:
      return FModel.Count();
    case CB_GETLBTEXT:
      // The message carries no buffer size, so the caller must provide enough room, which it can
      // learn from CB_GETLBTEXTLEN.
      return FModel.CopyText(index, reinterpret_cast<Char*>(LParam));
    case CB_GETLBTEXTLEN:
      return FModel.ValidIndex(index) ? static_cast<LRESULT>(FModel.Item(index).Text.size()) : CB_ERR;
    case CB_GETITEMDATA:
      return FModel.ValidIndex(index) ? static_cast<LRESULT>(FModel.Item(index).Data) : CB_ERR;
    case CB_SETITEMDATA:
      return FModel.SetData(index, static_cast<UINT_PTR>(LParam)) ? 0 : CB_ERR;
    case CB_GETCURSEL:
      return FModel.ItemIndex();
    case CB_SETCURSEL:
      SetCurSel(index);
      // Clearing the selection with -1 also answers CB_ERR, although the clearing has been done.
      return FModel.ValidIndex(index) ? index : CB_ERR;
    case CB_FINDSTRING:
      return FModel.FindPrefix(index, text());
    case CB_FINDSTRINGEXACT:
      return FModel.FindExact(index, text());
    case CB_SELECTSTRING: {
      Integer found = FModel.FindPrefix(index, text());
      if (found >= 0) SetCurSel(found);
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (WParam) ShowList(false);
      else HideList(false);
      return 1;
    case CB_GETDROPPEDSTATE:
      return FDropped ? 1 : 0;
    case CB_SETDROPPEDWIDTH:
      FDroppedWidth = std::max(index, 0);
      // The wish is stored as given, but the answer is never narrower than the control. A wish of
      // 0 therefore means the control's own width.
      return std::max(FDroppedWidth, Width());
    case CB_GETDROPPEDWIDTH:
      return std::max(FDroppedWidth, Width());
    case CB_GETDROPPEDCONTROLRECT: {
      TRect r;
      GetWindowRect(Handle(), &r);
      r.Right = r.Left + std::max(FDroppedWidth, Width());
      // For a closed list the height is an estimate: 3 items of 16 pixels add 48 + 2 below the
      // control. An empty list counts as one row, and an open list replaces the estimate with its
      // window's real rectangle.
      r.Bottom = r.Top + Height() + std::min(std::max(FModel.Count(), 1), FDropDownCount) * FModel.ItemHeight() + 2;
      if (FDropped) GetWindowRect(FDropDown->Handle(), &r);
      *reinterpret_cast<TRect*>(LParam) = r;
      return 1;
    }
    case CB_SETEXTENDEDUI:
      FExtendedUI = WParam != 0;
      return 0;
    case CB_GETEXTENDEDUI:
      return FExtendedUI ? 1 : 0;
    case CB_LIMITTEXT:
      FEdit.SetMaxLength(index);
      return 1;
    case CB_GETEDITSEL:
      if (!HasEdit()) return CB_ERR;
      return SendMessage(FEditHandle, EM_GETSEL, WParam, LParam);
    case CB_SETEDITSEL:
      if (!HasEdit()) return CB_ERR;
      // Each half is widened as a signed 16-bit value, so 0xFFFF becomes -1 again instead of
      // 65535.
      SendMessage(FEditHandle, EM_SETSEL, static_cast<WPARAM>(static_cast<SmallInt>(LoWord(LParam))),
                  static_cast<SmallInt>(HiWord(LParam)));
      return 1;
    case CB_GETITEMHEIGHT:
      // Index -1 asks for the field's height without its edge and padding, as the Windows message
      // defines it.
      if (index == -1) return FieldHeight() - kFieldExtra;
      return FModel.HeightOf(index);
    case CB_SETITEMHEIGHT:
      // Only variable-height lists have a height per item; otherwise any index sets the common
      // one.
      if (index == -1 || FComboStyle != csOwnerDrawVariable) SetItemHeight(static_cast<Integer>(LParam));
      else if (!FModel.SetItemHeight(index, static_cast<Integer>(LParam))) return CB_ERR;
      return 0;
    case CB_GETTOPINDEX:
      return FModel.TopIndex();
    case CB_SETTOPINDEX:
      FModel.SetTopIndex(index);
      Invalidate();
      return 0;
    default:
      Handled = false;
      return 0;
  }
}

void TCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      switch (HiWord(Message.WParam)) {
        case CBN_DBLCLK: DblClick(); break;
        case CBN_EDITCHANGE: Change(); break;
        case CBN_DROPDOWN: DropDown(); break;
        case CBN_CLOSEUP: CloseUp(); break;
        case CBN_SELCHANGE: {
          Integer index = ItemIndex();
          if (index >= 0) SetText(FItems->Strings(index));
          // A pick raises OnChange, then OnSelect, then the click, after the text has been brought
          // into line with the item.
          Change();
          Select();
          Click();
          break;
        }
      }
      return;
    case CN_DRAWITEM:
    case CN_MEASUREITEM:
      AnswerOwnerDraw(
          Message, Canvas(), Font(), Color(),
          [this](Integer Index, TRect Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); },
          [this](Integer Index, Integer& Height) { MeasureItem(Index, Height); });
      return;
    case WM_KILLFOCUS:
      // Losing the focus closes the list as a cancel, so a merely highlighted item is not taken.
      HideList(false);
      Invalidate();
      break;
    case CM_CANCELMODE:
      // The message names the control that was clicked; a click on the combo itself must not close
      // its list here.
      if (reinterpret_cast<TControl*>(Message.LParam) != this) HideList(false);
      return;
    case CM_ENTER:
      if (HasEdit()) FEdit.SelectAll();
      Invalidate();
      break;
    case CM_EXIT:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case WM_SETFONT:
    case CM_FONTCHANGED:
      // The inherited handling runs first so that the new font is in place when the item height is
      // measured. The bounds come last because they depend on that height.
      TCustomControl::Dispatch(Message);
      if (!IsOwnerDraw()) FModel.SetItemHeight(StandardItemHeight());
      SetBounds(Left(), Top(), Width(), Height());
      return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomComboBox::DefaultHandler(TMessage& Message) {
  bool handled = false;
  // Combo messages are tried first; text, clipboard, mouse and key messages follow, and the rest
  // goes to the base class.
  LRESULT result = ComboMessage(Message.Msg, Message.WParam, Message.LParam, handled);
  if (handled) {
    Message.Result = result;
    return;
  }
  switch (Message.Msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (HasEdit()) {
        EditDefaultProc(Message);
        return;
      }
      if (Message.Msg == WM_SETTEXT) {
        if (ComponentState().Contains(csLoading)) {
          // While loading, the text is put aside for Loaded instead of being looked up among items
          // that may not be there yet.
          FLoadedText = reinterpret_cast<const Char*>(Message.LParam);
          Message.Result = 1;
          return;
        }
        Integer found = FModel.FindExact(-1, String(reinterpret_cast<const Char*>(Message.LParam)));
        if (found >= 0) SetCurSel(found);
        // Text that matches no item is refused with CB_ERR, and the selection stays as it was.
        Message.Result = found >= 0 ? 1 : CB_ERR;
        return;
      }
      AnswerTextQuery(Message, FModel.ValidIndex(ItemIndex()) ? FModel.Item(ItemIndex()).Text : String());
      return;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      // The combo passes the clipboard commands to its edit part, through the edit's hook.
      if (HasEdit()) Message.Result = SendMessage(FEditHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
    case WM_GETDLGCODE:
      // An open list asks for all keys, or a dialog would take Return and Escape for its default
      // and cancel buttons before the list could use them.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDropped ? LRESULT{DLGC_WANTALLKEYS} : LRESULT{0});
      return;
    case WM_DELETEITEM:
      if (Parent() != nullptr) Message.Result = Parent()->Perform(WM_DELETEITEM, Message.WParam, Message.LParam);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (CanFocus() && !Focused()) SetFocus();
      TPoint p(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
      if (FComboStyle == csSimple) return;  // its list is a window of its own
      // With an edit part, only the button opens the list; without one, a click anywhere in the
      // field does.
      if (PtInRect(ButtonRect(), p) || !HasEdit()) ShowList(true);
      return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!ComboKeyDown(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam)) &&
          Message.Msg == WM_SYSKEYDOWN)
        TCustomControl::DefaultHandler(Message);
      return;
    case WM_CHAR:
      TypeSelect(static_cast<Char>(Message.WParam));
      return;
  }
  TCustomControl::DefaultHandler(Message);
}

bool TCustomComboBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A closed list leaves the wheel unhandled, so the selection does not change by accident and the
  // caller can pass the wheel on.
  if (!FDropped && FComboStyle != csSimple) return false;
  ScrollRowsByWheel(FModel, WheelDelta);
  if (FDropped) FDropDown->Invalidate();
  Invalidate();
  return true;
}

// ---- events -------------------------------------------------------------------------------

void TCustomComboBox::Change() {
  TControl::Changed();
  OnChange(this);
}

void TCustomComboBox::Select() { OnSelect(this); }

void TCustomComboBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  // Runs after the inherited handler, so a key it sets to zero opens nothing. The list opens
  // before the character enters the text, because key events come first in ComboWndProc.
  if (FAutoDropDown && Key >= u' ' && !FDropped) ShowList(false);
}

void TCustomComboBox::DropDown() { OnDropDown(this); }

void TCustomComboBox::CloseUp() { OnCloseUp(this); }

void TCustomComboBox::MeasureItem(Integer Index, Integer& Height) { OnMeasureItem(this, Index, Height); }

void TCustomComboBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // An owner-drawn style without a handler falls through to the standard text.
  if (IsOwnerDraw() && OnDrawItem.Assigned()) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas* canvas = Canvas();
  canvas->FillRect(Rect);
  if (State.Contains(odDisabled)) canvas->Font()->SetColor(clGrayText);
  // Index -1, a field with no selection, gets just its background.
  if (FModel.ValidIndex(Index)) {
    canvas->Brush()->SetStyle(bsClear);
    const String& text = FModel.Item(Index).Text;
    const Integer x = UseRightToLeftAlignment() ? Rect.Right - kTextMargin - canvas->TextWidth(text)
                                                : Rect.Left + kTextMargin;
    // The height of a fixed sample, not of the item's own text, centres the line, so texts with
    // and without descenders sit at the same level.
    canvas->TextOut(x, Rect.Top + (Rect.Height() - canvas->TextHeight(u"Wg")) / 2, text);
    canvas->Brush()->SetStyle(bsSolid);
  }
}

// ---- painting -----------------------------------------------------------------------------

void TCustomComboBox::DrawItemOn(TCanvas* Target, Integer Index, const TRect& Rect, UINT State) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = static_cast<UINT>(Index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = State;
  dis.hwndItem = Handle();
  dis.hDC = Target->Handle();
  dis.rcItem = Rect;
  dis.itemData = FModel.ValidIndex(Index) ? FModel.Item(Index).Data : 0;
  FDrawCanvas = Target;
  try {
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  } catch (...) {
    // The redirection is undone on an exception too, or later drawing would use a canvas that may
    // no longer exist.
    FDrawCanvas = nullptr;
    throw;
  }
  FDrawCanvas = nullptr;
}

void TCustomComboBox::Paint() {
  // Names the inherited canvas explicitly, so painting the control goes to its own window even if
  // a redirection is set.
  TCanvas* canvas = TCustomControl::Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(FieldColor());
  canvas->FillRect(ClientRect());
  TRect field = FieldRect();
  if (HasEdit()) PaintEdit(canvas, field);
  else PaintField(canvas, field);
  if (FComboStyle == csSimple) {
    // A line between the edit part and the list window.
    const TRect list = SimpleListRect();
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(list.Left, list.Top - 1);
    canvas->LineTo(list.Right, list.Top - 1);
    return;
  }
  TRect button = ButtonRect();
  UINT state = DFCS_SCROLLCOMBOBOX;
  if (FDropped) state |= DFCS_PUSHED | DFCS_FLAT;
  if (!Enabled()) state |= DFCS_INACTIVE;
  DrawFrameControl(canvas->Handle(), &button, DFC_SCROLL, state);
}

void TCustomComboBox::PaintField(TCanvas* Canvas, const TRect& Field) {
  TRect item(Field.Left + 1, Field.Top + 1, Field.Right - 1, Field.Bottom - 1);
  UINT state = ODS_COMBOBOXEDIT;
  // While the list is open the highlight belongs to the list, so the field is drawn plain.
  if (Focused() && !FDropped) state |= ODS_SELECTED | ODS_FOCUS;
  if (!Enabled()) state |= ODS_DISABLED;
  DrawItemOn(Canvas, FModel.ItemIndex(), item, state);
}

void TCustomComboBox::PaintEdit(TCanvas* Canvas, const TRect& Field) {
  TLineLayout layout = EditLayout();
  Integer width = Field.Width() - 2 * kTextMargin;
  // Must match the origin in EditIndexAt, or clicks would land on the wrong character.
  Integer x =
      Field.Left + kTextMargin + TextOriginX(layout.TextWidth(), width, ShownAlignment(taLeftJustify), FEditScroll);
  Integer y = Field.Top + (Field.Height() - Canvas->TextHeight(u"Wg")) / 2;
  const String& shown = FEdit.DisplayText();
  Canvas->Font()->Assign(Font());
  const bool focused = Focused();
  if (shown.empty() && !focused && !FTextHint.empty()) {
    // An empty edit part out of focus shows the hint instead, greyed.
    Canvas->Font()->SetColor(clGrayText);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(
        Field.Left + kTextMargin + TextOriginX(Canvas->TextWidth(FTextHint), width, ShownAlignment(taLeftJustify), 0), y,
        FTextHint);
    Canvas->Brush()->SetStyle(bsSolid);
    return;
  }
  if (!Enabled()) Canvas->Font()->SetColor(clGrayText);
  Canvas->Brush()->SetStyle(bsClear);
  // The whole text is drawn first in its normal colour; the selected stretch is then painted over
  // it.
  Canvas->TextOut(x, y, shown);
  if (focused && FEdit.SelLength() > 0) {
    Integer from = layout.XOf(FEdit.SelStart()), to = layout.XOf(FEdit.SelStart() + FEdit.SelLength());
    // Offsets from the layout are added to the text's origin: with x = 2 and a selection from 10
    // to 30, the bar covers 12 to 32.
    TRect sel(x + from, Field.Top + 1, x + to, Field.Bottom - 1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->FillRect(sel);
    Canvas->Font()->SetColor(clHighlightText);
    Canvas->Brush()->SetStyle(bsClear);
    // The full text is drawn again from the same origin but clipped to the bar, so the highlighted
    // characters fall exactly on the ones beneath.
    Canvas->TextRect(sel, x, y, shown);
  }
  // The caret is painted here as a plain line, and it disappears while the list is open because
  // the keys then move the list's highlight.
  if (focused && !FDropped) {
    Integer cx = x + layout.XOf(FEdit.Caret());
    Canvas->Pen()->SetColor(clWindowText);
    Canvas->MoveTo(cx, Field.Top + 1);
    Canvas->LineTo(cx, Field.Bottom - 1);
  }
  Canvas->Brush()->SetStyle(bsSolid);
}
