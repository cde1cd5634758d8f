// TiComponentEditorEdit: commit, revert, silent loads and value conversions.

#include "charting/editor/iEditorEdit.h"

#include "platform/controls/ControlMessages.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TiComponentEditorEdit::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorEdit;
    return TClassBuilder<C, TEdit>(u"TiComponentEditorEdit").Property(u"OnUpdate", &C::OnUpdate).Build();
  }();
  return info;
}

TiComponentEditorEdit::TiComponentEditorEdit(TComponent* AOwner) : TEdit(AOwner) {
  SetHeight(21);
  SetCtl3D(true);
}

// The loaded text also becomes the committed one. Without that, leaving the field would make
// CommitText report a value loaded by code as a user's change.
void TiComponentEditorEdit::LoadSilently(const String& Value) {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetText(Value);
  FOriginalText = Value;
}

void TiComponentEditorEdit::SetAsString(const String& Value) { LoadSilently(Value); }

Integer TiComponentEditorEdit::AsInteger() const {
  // Decimal only: the hexadecimal forms the general conversion also takes ("$10", "0x10") are
  // not numbers to a user typing into an editor.
  const String text = Trim(Text());
  // The index of the first digit: 1 for "-12", 0 for "12". A lone sign or an empty text has no
  // digits left and gives 0.
  const std::size_t digits = !text.empty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
  if (digits == text.size()) return 0;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return 0;
  Integer value = 0;
  // Digits alone can still be too large for an Integer; the conversion then fails and the result
  // is 0.
  return TryStrToInt(text, value) ? value : 0;
}

void TiComponentEditorEdit::SetAsInteger(Integer Value) { LoadSilently(IntToStr(Value)); }

double TiComponentEditorEdit::AsFloat() const {
  double value = 0;
  return TryStrToFloat(Trim(Text()), value) ? value : 0;
}

String TiComponentEditorEdit::FloatText(double Value) { return FloatToStr(Value); }

void TiComponentEditorEdit::SetAsFloat(double Value) { LoadSilently(FloatText(Value)); }

// Unlike the number conversions this has no fallback value of its own; a failure in StrToDateTime
// is left to the caller.
TDateTime TiComponentEditorEdit::AsDateTime() const { return StrToDateTime(Trim(Text())); }

void TiComponentEditorEdit::SetAsDateTime(TDateTime Value) { LoadSilently(DateTimeToStr(Value)); }

// The form is told even when Value equals the committed text; CommitText adds OnUpdate and its own
// notice only when it differs.
void TiComponentEditorEdit::SetStringWithEvent(const String& Value) {
  SetText(Value);
  iEditorKit::NotifyUserChange(Owner());
  CommitText();
}

void TiComponentEditorEdit::SetIntegerWithEvent(Integer Value) { SetStringWithEvent(IntToStr(Value)); }

void TiComponentEditorEdit::SetDoubleWithEvent(double Value) { SetStringWithEvent(FloatText(Value)); }

void TiComponentEditorEdit::CommitText() {
  if (Text() == FOriginalText) return;
  // Updated before OnUpdate, so a handler that makes the field lose the focus does not commit the
  // same text twice. Enter followed by leaving the field reports once for the same reason.
  FOriginalText = Text();
  if (OnUpdate) OnUpdate(this);
  if (!FBlockingEvents) iEditorKit::NotifyUserChange(Owner());
}

void TiComponentEditorEdit::Disable() {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetEnabled(false);
  SetText(String());
  // Cleared along with the text, so the emptied field has nothing to commit.
  FOriginalText.clear();
}

void TiComponentEditorEdit::DisableNoClear() {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetEnabled(false);
}

void TiComponentEditorEdit::Enable() { SetEnabled(true); }

void TiComponentEditorEdit::SetEnabled(bool Value) {
  TEdit::SetEnabled(Value);
  // The colour is tied to the state here, so Enable, Disable and DisableNoClear need not set it.
  SetColor(Value ? clWindow : clBtnFace);
}

// ---- keyboard and focus ------------------------------------------------------------------------

void TiComponentEditorEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Key != VK_RETURN) {
    TEdit::KeyDown(Key, Shift);
    return;
  }
  Key = 0;
  CommitText();
  SelectAll();
}

void TiComponentEditorEdit::KeyPress(Char& Key) {
  if (iEditorKit::HandleTabChar(Owner(), Key)) return;
  switch (Key) {
    case u'\r':
      Key = 0;
      // KeyDown has normally committed already when this character arrives; the text then equals
      // the original and no second report follows.
      CommitText();
      SelectAll();
      return;
    case u'\n':
      Key = 0;
      return;
    case 27:
      Key = 0;
      // Escape goes back to the last committed or loaded text, after which there is nothing to
      // commit.
      SetText(FOriginalText);
      SelectAll();
      return;
    default:
      TEdit::KeyPress(Key);
  }
}

void TiComponentEditorEdit::DoExit() {
  TEdit::DoExit();
  CommitText();
}

LRESULT TiComponentEditorEdit::DialogCode() { return TEdit::DialogCode() + DLGC_WANTARROWS + DLGC_WANTTAB; }

void TiComponentEditorEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
      Message.Result = LoWord(Message.WParam) == VK_LEFT || LoWord(Message.WParam) == VK_RIGHT ? 1 : 0;
      return;
    case WM_KILLFOCUS:
      TEdit::Dispatch(Message);
      // The window can lose the focus without DoExit, as when another application comes to the
      // front. If both happen, the second commit finds no difference.
      CommitText();
      return;
    default:
      TEdit::Dispatch(Message);
  }
}
