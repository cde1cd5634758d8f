// The combo box's state, its search and completion, and its messages. Painting is in
// RzComboBoxPaint.cpp, the values of TRzComboBox in RzComboBoxValues.cpp.

#include "widgets/RzComboBox.h"

#include "platform/classes/MessageLoop.h"
#include "widgets/RzDropButton.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {

// Sets a flag for a scope, whatever way the scope ends.
class TFlagScope {
public:
  // The old value is kept, not assumed false, so an inner scope that ends inside an outer one
  // leaves the flag set.
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FSaved(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = FSaved; }
  // A copy would restore the flag a second time, at the end of its own life.
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};

bool IsNavigationKey(Word Key) { return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN; }

}  // namespace

const TClassInfo& TRzCustomComboBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomComboBox, TCustomComboBox>(u"TRzCustomComboBox").Build();
  return info;
}

TRzCustomComboBox::TRzCustomComboBox(TComponent* AOwner)
    : TRzFramedControl(AOwner), FTimer(std::make_unique<TTimer>(nullptr)) {
  // Without csSetCaption the control's text does not follow its component name.
  TControlStyle style = ControlStyle();
  style.Exclude(csSetCaption);
  SetControlStyle(style);
  // The qualified call goes past this class's own setter and its RepaintFrame.
  TRzFramedControl::SetFlatButtons(false);
  // The timer stays off until ListKey handles a search character.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(static_cast<Cardinal>(SearchResetDelay));
  FTimer->OnTimer = [this](TObject* Sender) { SearchTimerFired(Sender); };
}

TRzCustomComboBox::~TRzCustomComboBox() = default;

// ---- properties -----------------------------------------------------------------------------

void TRzCustomComboBox::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  // Only the edit styles have an edit window to tell; the list styles refuse keys in ListKey,
  // which tests FReadOnly itself.
  if (HasEditPart()) SendMessage(EditHandle(), EM_SETREADONLY, Value ? 1 : 0, 0);
  UpdateColors();
  RepaintFrame();
}

void TRzCustomComboBox::SetFrameVisible(bool Value) {
  if (Value == FrameVisible()) return;
  TRzFramedControl::SetFrameVisible(Value);
  // The toolkit's frame replaces the 3-D look.
  SetParentCtl3D(!Value);
  SetCtl3D(!Value);
  RepaintFrame();
}

void TRzCustomComboBox::SetFlatButtons(bool Value) {
  if (Value == FlatButtons()) return;
  TRzFramedControl::SetFlatButtons(Value);
  RepaintFrame();
}

void TRzCustomComboBox::SetFlatButtonColor(TColor Value) {
  if (Value == FlatButtonColor()) return;
  TRzFramedControl::SetFlatButtonColor(Value);
  RepaintFrame();
}

void TRzCustomComboBox::UpdateFrame(bool ViaMouse, bool Entering) {
  (ViaMouse ? FOverControl : FInControl) = Entering;
  // With style services on and RunningAtLeast(7) true, flat buttons alone call for no repaint as
  // the mouse or focus comes and goes; FrameHotTrack still does. An open list holds the repaint
  // back, but the colours are updated in either case.
  const bool flatLook = FlatButtons() && !(RunningAtLeast(7) && StyleServicesEnabled());
  if ((flatLook || FrameHotTrack()) && !DroppedDown()) RepaintFrame();
  UpdateColors();
}

// ---- the items ------------------------------------------------------------------------------

bool TRzCustomComboBox::FindItem(const String& S) {
  const Integer index = Items()->IndexOf(S);
  if (index >= 0) SetItemIndex(index);
  return index >= 0;
}

bool TRzCustomComboBox::FindClosestItem(const String& S) {
  const Integer index = FindPrefix(S);
  if (index >= 0) SetItemIndex(index);
  return index >= 0;
}

void TRzCustomComboBox::ForceText(const String& Value) {
  if (Text() == Value) return;
  // SetText can lead to CM_TEXTCHANGED and so to ProgramTextChanged, which does nothing while
  // FAutoComplete is false. TFlagScope can only raise a flag, so the old value is put back by hand
  // on both ways out.
  const bool autoComplete = FAutoComplete;
  FAutoComplete = false;
  try {
    SetText(Value);
  } catch (...) {
    FAutoComplete = autoComplete;
    throw;
  }
  FAutoComplete = autoComplete;
}

Integer TRzCustomComboBox::FindPrefix(const String& Text) {
  // A start of -1 makes the search begin at the first item; CB_FINDSTRING answers -1 (CB_ERR) when
  // nothing matches.
  return static_cast<Integer>(Perform(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Text.c_str())));
}

// ---- events ---------------------------------------------------------------------------------

void TRzCustomComboBox::InvalidKeyBeep() {
  if (FBeepOnInvalidKey) MessageBeep(0);
}

void TRzCustomComboBox::DoDeleteItem(void* Item) { OnDeleteItem(this, Item); }
void TRzCustomComboBox::Match() { OnMatch(this); }
void TRzCustomComboBox::NotInList() { OnNotInList(this); }
void TRzCustomComboBox::SelEndCancel() { OnSelEndCancel(this); }
void TRzCustomComboBox::SelEndOk() { OnSelEndOk(this); }

// Posted rather than sent, so the key now being handled is finished before the Tab arrives.
void TRzCustomComboBox::PostTab() { PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0); }

void TRzCustomComboBox::KeyPress(Char& Key) {
  // An Enter that went down on an open list only picks the item. By the time its character arrives
  // the list may be closed, so DroppedDown alone cannot tell and FEnterPressed is tested too.
  if (FTabOnEnter && Key == u'\r' && !DroppedDown() && !FEnterPressed) {
    Key = 0;
    PostTab();
    return;
  }
  // A full text refuses printable characters only while nothing is selected, since a selection
  // would be replaced. Backspace and other control characters lie below the space and pass.
  if (Style() == csDropDown && MaxLength() > 0 && Key >= u' ' && Text().size() >= static_cast<size_t>(MaxLength()) &&
      SelLength() == 0) {
    InvalidKeyBeep();
    Key = 0;
  }
  TRzFramedControl::KeyPress(Key);
}

// ---- completion -----------------------------------------------------------------------------

// The edit part shows Value without the combo's completion of program text.
void TRzCustomComboBox::SetEditText(const String& Value) {
  SendMessage(EditHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

bool TRzCustomComboBox::CompleteText(const String& Text) {
  // Taken before the selection is cleared below, so that Match fires only when the item really
  // differs from the one selected before.
  const Integer previous = ItemIndex();
  const Integer found = FindPrefix(Text);
  if (found < 0) return false;
  const String item = Items()->Strings(found);
  // The typed letters are kept and only the item's tail is added: "ap" with the item "Apple" shows
  // "apple", while the other branch shows "Apple". This needs FTyping, so callers raise it before
  // they call.
  if (FKeepSearchCase && FTyping) {
    SetEditText(Text + item.substr(std::min(Text.size(), item.size())));
  } else {
    SetItemIndex(-1);  // the item's text is shown anew even when it was selected already
    SetItemIndex(found);
  }
  // Called directly, so both handlers run on each completion, even when the same item is found
  // again.
  Click();
  Change();
  const auto start = static_cast<Integer>(Text.size());
  // Selects the offered part, characters 2 to 5 for "ap" in "Apple", so the next typed character
  // replaces it.
  Perform(CB_SETEDITSEL, 0, MakeLParam(start, static_cast<Integer>(this->Text().size())));
  if (ItemIndex() != previous) Match();
  return true;
}

void TRzCustomComboBox::SelectMatch(const String& Text, Char Key) {
  const Integer found = FindPrefix(Text);
  if (found < 0) {
    // The search string is left as it was, so a letter that matches nothing is dropped and the
    // next one is tried after the old prefix.
    InvalidKeyBeep();
    return;
  }
  SetItemIndex(found);
  FSearchString = Text;
  Click();
  Change();
  // ListKey consumes the character, so the event is raised here. Key is a copy: what a handler
  // stores in it has no effect.
  OnKeyPress(this, Key);
}

void TRzCustomComboBox::SearchTimerFired(TObject*) {
  // ListKey is still inside a key, perhaps in a handler that runs a message loop. The timer stays
  // on and tries again at its next tick.
  if (FKeyCount != 0) return;
  FTimer->SetEnabled(false);
  FSearchString.clear();
}

void TRzCustomComboBox::ProgramTextChanged() {
  // A change made by the user's key or pick is not matched again, and ends that mark.
  const bool typing = FTyping;
  // The mark is used up by one text change, whether or not the tests below let the text be
  // completed.
  FTyping = false;
  if (!FAutoComplete || typing || DroppedDown() || Style() != csDropDown) return;
  const String text = Text();
  // Text cleared by the program stays clear; typing starts afresh.
  if (text.empty()) {
    FSearchString.clear();
    FEnterPressed = false;
    return;
  }
  // Right after an Enter that closed the list, what the user typed stays the search.
  if (FEnterPressed)
    FEnterPressed = false;
  else
    FSearchString = text;
  const Integer found = FindPrefix(text);
  if (found < 0) return;
  SetItemIndex(found);
  // Read after SetItemIndex, so Text() is the whole item. If the program sets "ap" and "Apple" is
  // found, characters 2 to 5 are selected. The min covers a search kept from before that is longer
  // than the new text.
  const auto start = static_cast<Integer>(std::min(FSearchString.size(), Text().size()));
  Perform(CB_SETEDITSEL, 0, MakeLParam(start, static_cast<Integer>(Text().size())));
}

// ---- the edit part --------------------------------------------------------------------------

bool TRzCustomComboBox::EditKeyDown(TMessage& Message) {
  // Tells EditChar that the last key down came without Alt; WM_SYSKEYDOWN sets the flag again.
  FSysKeyDown = false;
  const auto key = static_cast<Word>(Message.WParam);
  const TShiftState shift = KeyDataToShiftState(Message.LParam);
  if (IsNavigationKey(key)) {
    // Moving through the items drops the typed prefix. Read-only boxes consume the key so that the
    // selection stays.
    FSearchString.clear();
    return FReadOnly;
  }
  switch (key) {
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
      // Moving the caret accepts the text shown, offered tail included, as the base for further
      // typing.
      FSearchString = Text();
      return false;
    case VK_INSERT:
      // Shift+Insert pastes, which could bring in text that is no item.
      return shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !FAllowEdit;
    case VK_DELETE: {
      if (FReadOnly) return true;
      const String text = Text();
      const Integer start = SelStart();
      // With nothing selected, Delete removes the character after the caret, or none at the end:
      // "Apple" with the caret at 2 leaves "Aple" as the search. This is worked out now because
      // the edit part has not yet acted on the key.
      const Integer length = std::max(SelLength(), start < static_cast<Integer>(text.size()) ? 1 : 0);
      FSearchString = String(text).erase(static_cast<size_t>(start), static_cast<size_t>(length));
      // Without AllowEdit only the whole text may be deleted: an empty box is allowed, a piece of
      // an item is not.
      return !FAllowEdit && SelLength() < static_cast<Integer>(text.size());
    }
    case VK_F4:
      return FReadOnly;
    default:
      return false;
  }
}

bool TRzCustomComboBox::EditBackspace(TMessage& Message, const TWndMethod& ComboProc) {
  if (DoKeyPress(Message)) return true;
  // Read again after the key pipeline: a handler may have turned the Backspace into another
  // character, which then goes straight to the edit part.
  if (Message.WParam != 8) {
    ComboProc(Message);
    return true;
  }
  if (FSearchString.empty()) {
    InvalidKeyBeep();
    // Without AllowEdit the text stays an item's.
    if (FAllowEdit) ComboProc(Message);
    return true;
  }
  String search = FSearchString;
  const auto caret = static_cast<size_t>(SelStart());
  const auto selection = static_cast<size_t>(SelLength());
  // At or past the end of the search only the offered tail follows the caret, so the last typed
  // character goes: "app" with "le" offered becomes "ap" and is completed anew. Inside the typed
  // part, the selection or the character before the caret goes, but only with AllowEdit; otherwise
  // the search stays whole and is matched again.
  if (caret >= search.size())
    search.pop_back();
  else if (selection > 0 && FAllowEdit)
    search.erase(caret, selection);
  else if (FAllowEdit && caret > 0)
    search.erase(caret - 1, 1);
  // Nothing typed is left, so the item and the text are cleared together instead of completing an
  // empty prefix.
  if (search.empty()) {
    SetItemIndex(-1);
    SetEditText(String());
    FSearchString.clear();
    Click();
    Change();
    return true;
  }
  FSearchString = search;
  // Keeps ProgramTextChanged from completing the text a second time, and lets CompleteText keep
  // the typed case.
  const TFlagScope typing(FTyping);
  if (CompleteText(search)) return true;
  // No item starts with the shorter text, so the edit part carries out the Backspace itself.
  ComboProc(Message);
  return true;
}

bool TRzCustomComboBox::EditPrintable(TMessage& Message, const TWndMethod& ComboProc) {
  // The key pipeline first: KeyPress may change or drop the character.
  if (DoKeyPress(Message)) return true;
  const auto key = static_cast<Char>(Message.WParam);
  if (key < u' ') {
    ComboProc(Message);
    return true;
  }
  // The character replaces the selected part of what was typed.
  const String before = FSearchString;
  const auto caret = static_cast<size_t>(SelStart());
  String typed = before;
  // A caret at the end of the typed part means that only the offered tail is selected, and that
  // tail is not in the search: with "ap" typed and "ple" offered, typing p gives "app".
  if (caret < typed.size()) typed.erase(caret, static_cast<size_t>(SelLength()));
  const size_t at = std::min(caret, typed.size());
  String search = typed;
  search.insert(at, 1, key);
  FSearchString = search;
  const TFlagScope typing(FTyping);
  if (CompleteText(search)) return true;
  if (!FAllowEdit) {
    InvalidKeyBeep();
    // The refused character must not stay in the search, or later keys would go on failing to
    // match.
    FSearchString = before;
    return true;
  }
  // No item starts so: the text becomes what was typed, without the offered completion.
  SetItemIndex(-1);
  // The new character is left out here because ComboProc inserts it at the caret: x after "ap"
  // first puts back "ap", then the edit part makes it "apx". FSearchString already holds "apx".
  SetEditText(typed);
  Perform(CB_SETEDITSEL, 0, MakeLParam(static_cast<Integer>(at), static_cast<Integer>(at)));
  ComboProc(Message);
  return true;
}

bool TRzCustomComboBox::EditChar(TMessage& Message, const TWndMethod& ComboProc) {
  const auto key = static_cast<Char>(Message.WParam);
  if (FReadOnly) {
    // The character is consumed here and does not reach KeyPress, so Enter's move to the next
    // control is made here as well.
    if (key == u'\r' && FTabOnEnter && !DroppedDown() && !FEnterPressed) PostTab();
    return key != 3;  // Ctrl+C copies
  }
  if (!FAutoComplete) return false;
  switch (key) {
    case 8:
      return EditBackspace(Message, ComboProc);
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
      // Consumed without AllowEdit; otherwise the edit part cuts or pastes, and ComboWndProc
      // completes the result afterwards.
      return !FAllowEdit;
    case 27:
      FSearchString.clear();
      // Escape goes on only while the list is open, where the platform closes it.
      return !DroppedDown();
    default:
      break;
  }
  // Other control characters, Enter among them, go on to the inherited handling.
  if (key < u' ') return false;
  // Alt+keypad characters of the OEM control range pass untouched.
  if (FSysKeyDown && (key == 0x263B || key == 0x25D8)) return false;
  return EditPrintable(Message, ComboProc);
}

void TRzCustomComboBox::ComboWndProc(TMessage& Message, HWND ComboWnd, const TWndMethod& ComboProc) {
  // The message and key are copied before the base class handles them, because the paste test
  // below runs after that call.
  const UINT msg = Message.Msg;
  const Word key = static_cast<Word>(Message.WParam);
  switch (msg) {
    case WM_KEYDOWN:
      if (EditKeyDown(Message)) return;
      if (IsNavigationKey(key)) {
        // The item the key moves to is the user's choice: its text is not completed again.
        const TFlagScope typing(FTyping);
        TRzFramedControl::ComboWndProc(Message, ComboWnd, ComboProc);
        return;
      }
      break;
    case WM_SYSKEYDOWN:
      FSysKeyDown = true;
      // Alt+F4 must still close the window of a read-only box; other Alt keys, such as the
      // Alt+Down that opens the list, stop here.
      if (FReadOnly && key != VK_F4) return;
      break;
    case WM_LBUTTONDOWN:
      // A click moves the caret, so the text shown becomes the search, as with the cursor keys.
      if (Style() == csDropDown) FSearchString = Text();
      break;
    case WM_CHAR:
      if (EditChar(Message, ComboProc)) return;
      break;
    case WM_CUT:
    case WM_PASTE:
      // Catches cuts and pastes that come as messages, for instance from the edit part's context
      // menu, and not as keys.
      if (!FAllowEdit) return;
      break;
    default:
      break;
  }
  TRzFramedControl::ComboWndProc(Message, ComboWnd, ComboProc);
  // After a paste or a cut the text completes like typed text.
  const bool pasteOrCut = msg == WM_CUT || msg == WM_PASTE || (msg == WM_CHAR && (key == 22 || key == 24)) ||
                          (msg == WM_KEYDOWN && (key == VK_INSERT || key == VK_DELETE) &&
                           KeyDataToShiftState(Message.LParam).Contains(ssShift));
  if (pasteOrCut && FAutoComplete && FAllowEdit && !FReadOnly) {
    FSearchString = Text();
    const TFlagScope typing(FTyping);
    CompleteText(FSearchString);
  }
}

// ---- the list styles ------------------------------------------------------------------------

bool TRzCustomComboBox::ListKey(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
      // The key range from VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the four
      // arrows: each can move the selection away from the typed prefix.
      if (Message.WParam == VK_ESCAPE || (Message.WParam >= VK_PRIOR && Message.WParam <= VK_DOWN))
        FSearchString.clear();
      return FReadOnly;
    case WM_SYSKEYDOWN:
      return FReadOnly;
    case WM_CHAR:
      break;
    default:
      return false;
  }
  const auto key = static_cast<Char>(Message.WParam);
  if (FReadOnly) {
    // Typed letters would select too: only Enter's move on gets through.
    if (key == u'\r' && FTabOnEnter && !DroppedDown() && !FEnterPressed) PostTab();
    return true;
  }
  if (!FAutoComplete) return false;
  if (key == 8) {
    if (FSearchString.empty()) {
      InvalidKeyBeep();
      SelectMatch(String(), key);
    } else {
      FSearchString.pop_back();
      if (!FSearchString.empty()) {
        SelectMatch(FSearchString, key);
      } else {
        // With the last typed character gone the selection returns to the first item. SelectMatch
        // is not used here, so its Click, Change and key event are repeated by hand.
        SetItemIndex(0);
        Click();
        Change();
        Char pressed = key;
        OnKeyPress(this, pressed);
      }
    }
    return true;
  }
  // Control characters and those above 0xFF are left to the platform's own list search.
  if (key < u' ' || key > 0xFF) return false;
  // Holds off SearchTimerFired while the handlers called by SelectMatch run; otherwise the search
  // could be emptied halfway through a key.
  FKeyCount = 1;
  SelectMatch(FSearchString + key, key);
  // Switching the timer off and on starts the pause again from this key. The interval is set anew
  // because SearchResetDelay is a variable the program may change.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(static_cast<Cardinal>(SearchResetDelay));
  FTimer->SetEnabled(true);
  FKeyCount = 0;
  return true;
}

// ---- messages -------------------------------------------------------------------------------

void TRzCustomComboBox::WndProc(TMessage& Message) {
  // Recorded as the key goes down, while an Enter still finds the list open. Any other key down
  // clears it.
  if (Message.Msg == WM_KEYDOWN) FEnterPressed = Message.WParam == VK_RETURN && DroppedDown();
  // The edit styles get their keys through ComboWndProc instead.
  if (!HasEditPart() && ListKey(Message)) return;
  TRzFramedControl::WndProc(Message);
}

void TRzCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HiWord(Message.WParam) == CBN_SELENDOK) {
        // A pick is the user's choice: the text it brings is not completed again.
        FTyping = true;
        SelEndOk();
      }
      if (HiWord(Message.WParam) == CBN_SELENDCANCEL) SelEndCancel();
      TRzFramedControl::Dispatch(Message);
      if (HiWord(Message.WParam) == CBN_SELCHANGE) {
        // A picked item's text is what further typing starts from.
        if (HasEditPart()) FSearchString = Text();
        // The platform's combo shows the new item before it reports the change, so no text
        // change follows to end the mark: the change ends it.
        FTyping = false;
      }
      return;
    case CN_DRAWITEM:
      DrawOwnerItem(Message);
      return;
    case WM_DELETEITEM: {
      auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(Message.LParam);
      // Items without data raise no event. The data is zeroed once it is reported, so the
      // inherited handling that follows finds none.
      if (item != nullptr && item->itemData != 0) {
        DoDeleteItem(reinterpret_cast<void*>(item->itemData));
        item->itemData = 0;
      }
      break;
    }
    case CM_TEXTCHANGED:
      // The base class goes first, so its own handling of the change is done before
      // ProgramTextChanged may replace the text.
      TRzFramedControl::Dispatch(Message);
      ProgramTextChanged();
      return;
    case CM_EXIT:
      TRzFramedControl::Dispatch(Message);
      // Only whole items count here: "App" is reported even if "Apple" is in the list. Empty text
      // is not reported.
      if (Style() == csDropDown && !Text().empty() && Items()->IndexOf(Text()) < 0) NotInList();
      return;
    case WM_KILLFOCUS:
      // Typing after the focus returns starts a new search.
      FSearchString.clear();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Swallowed so that a click cannot open the list of a read-only box.
      if (FReadOnly) return;
      break;
    case WM_PAINT:
      // The platform paints first because the overlay lies on top; the other order would wipe it
      // out.
      TRzFramedControl::Dispatch(Message);
      PaintOverlayOn(reinterpret_cast<HDC>(Message.WParam), ClientOriginInWindow(this));
      return;
    case WM_NCPAINT:
      // Past the frame's own non-client painting: the combo paints its frame with the button.
      TCustomComboBox::Dispatch(Message);
      PaintOverlayOn(reinterpret_cast<HDC>(Message.WParam), TPoint());
      Message.Result = 0;
      return;
    default:
      break;
  }
  TRzFramedControl::Dispatch(Message);
}

}  // namespace Rz
