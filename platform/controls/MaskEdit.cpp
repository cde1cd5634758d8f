// The mask language and the masked edit built on it.

#include "platform/controls/MaskEdit.h"

#include "platform/classes/Properties.h"
#include "platform/controls/Clipbrd.h"
#include "platform/system/StringUtils.h"

namespace {

bool IsLetter(Char Ch) { return (Ch >= u'a' && Ch <= u'z') || (Ch >= u'A' && Ch <= u'Z') || Ch >= 0xC0; }
bool IsDigit(Char Ch) { return Ch >= u'0' && Ch <= u'9'; }
bool IsInputChar(Char Ch) { return String(u"LlAaCc09#").find(Ch) != String::npos; }

// The mask's fields: the pattern, the literal-saving flag and the blank character.
struct TMaskFields {
  String Pattern;
  bool SaveLiterals = true;
  Char Blank = u'_';
};

// The field separators are the last two ';' not escaped by '\'.
TMaskFields SplitFields(const String& Mask) {
  std::vector<std::size_t> semis;
  for (std::size_t i = 0; i < Mask.size(); ++i) {
    if (Mask[i] == u'\\') {
      ++i;
      continue;
    }
    if (Mask[i] == u';') semis.push_back(i);
  }
  TMaskFields fields;
  if (semis.empty()) {
    fields.Pattern = Mask;
    return fields;
  }
  const std::size_t first = semis.size() >= 2 ? semis[semis.size() - 2] : semis.back();
  fields.Pattern = Mask.substr(0, first);
  const String rest = Mask.substr(first + 1);
  const std::size_t semi = rest.find(u';');
  const String save = rest.substr(0, semi);
  fields.SaveLiterals = save.empty() || save[0] != u'0';
  if (semi != String::npos && semi + 1 < rest.size()) fields.Blank = rest[semi + 1];
  return fields;
}

}  // namespace

// ---- TEditMask -------------------------------------------------------------------------------

TEditMask::TEditMask(const String& Mask) {
  const TMaskFields fields = SplitFields(Mask);
  FSaveLiterals = fields.SaveLiterals;
  FBlank = fields.Blank;
  TCaseRule rule = crNone;
  const String& p = fields.Pattern;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Char ch = p[i];
    if (ch == u'<' && i + 1 < p.size() && p[i + 1] == u'>') {
      rule = crNone;
      ++i;
    } else if (ch == u'>') {
      rule = crUpper;
    } else if (ch == u'<') {
      rule = crLower;
    } else if (ch == u'!') {
      FLeadingBlanks = true;
    } else if (ch == u'\\') {
      if (i + 1 < p.size()) FSlots.push_back({skLiteral, p[++i], crNone});
    } else if (ch == u'_') {
      FSlots.push_back({skLiteral, u' ', crNone});
    } else if (IsInputChar(ch)) {
      FSlots.push_back({skInput, ch, rule});
    } else {
      FSlots.push_back({skLiteral, ch, crNone});
    }
  }
}

bool TEditMask::IsLiteral(Integer Pos) const { return Pos >= 0 && Pos < Count() && FSlots[Pos].Kind == skLiteral; }

bool TEditMask::Required(const TSlot& Slot) const {
  return Slot.Ch == u'L' || Slot.Ch == u'A' || Slot.Ch == u'C' || Slot.Ch == u'0';
}

Char TEditMask::Accept(Integer Pos, Char Ch) const {
  if (Pos < 0 || Pos >= Count() || FSlots[Pos].Kind != skInput) return 0;
  const TSlot& slot = FSlots[Pos];
  bool ok = false;
  switch (slot.Ch) {
    case u'L':
    case u'l':
      ok = IsLetter(Ch);
      break;
    case u'A':
    case u'a':
      ok = IsLetter(Ch) || IsDigit(Ch);
      break;
    case u'C':
    case u'c':
      ok = Ch >= u' ';
      break;
    case u'0':
    case u'9':
      ok = IsDigit(Ch);
      break;
    case u'#':
      ok = IsDigit(Ch) || Ch == u'+' || Ch == u'-';
      break;
    default:
      break;
  }
  if (!ok) return 0;
  if (slot.Case == crUpper) return UpperCase(String(1, Ch))[0];
  if (slot.Case == crLower) return LowerCase(String(1, Ch))[0];
  return Ch;
}

String TEditMask::BlankText() const {
  String text;
  for (const TSlot& slot : FSlots) text += slot.Kind == skLiteral ? slot.Ch : FBlank;
  return text;
}

String TEditMask::FormatText(const String& Text) const {
  String edit = BlankText();
  std::size_t src = 0;
  for (Integer pos = 0; pos < Count() && src < Text.size(); ++pos) {
    if (FSlots[pos].Kind == skLiteral) {
      // Saved literals stand in the text at their own places.
      if (FSaveLiterals) ++src;
      continue;
    }
    const Char ch = Text[src++];
    if (const Char accepted = Accept(pos, ch)) edit[pos] = accepted;
  }
  return edit;
}

String TEditMask::ExtractText(const String& EditText) const {
  String text;
  String pending;  // blanks of input positions not yet known to be followed by input
  for (Integer pos = 0; pos < Count(); ++pos) {
    const Char ch = pos < static_cast<Integer>(EditText.size()) ? EditText[pos] : FBlank;
    if (FSlots[pos].Kind == skLiteral) {
      if (FSaveLiterals) {
        text += pending;
        pending.clear();
        text += FSlots[pos].Ch;
      }
      continue;
    }
    if (ch == FBlank || ch == u' ') {
      pending += u' ';
    } else {
      text += pending;
      pending.clear();
      text += ch;
    }
  }
  // Unfilled optional input at the end is no part of the value; with '!' it stands in front.
  if (FLeadingBlanks) text = pending + text;
  return text;
}

Integer TEditMask::FirstInvalid(const String& EditText) const {
  for (Integer pos = 0; pos < Count(); ++pos) {
    if (FSlots[pos].Kind == skLiteral) continue;
    const Char ch = pos < static_cast<Integer>(EditText.size()) ? EditText[pos] : FBlank;
    const bool blank = ch == FBlank || ch == u' ';
    if (blank ? Required(FSlots[pos]) : Accept(pos, ch) == 0) return pos;
  }
  return -1;
}

Integer TEditMask::NextInput(Integer Pos, bool Forward) const {
  if (Forward) {
    for (Integer pos = std::max<Integer>(Pos, 0); pos < Count(); ++pos)
      if (FSlots[pos].Kind == skInput) return pos;
  } else {
    for (Integer pos = std::min(Pos, Count()) - 1; pos >= 0; --pos)
      if (FSlots[pos].Kind == skInput) return pos;
  }
  return -1;
}

// ---- TCustomMaskEdit -------------------------------------------------------------------------

const TClassInfo& TCustomMaskEdit::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomMaskEdit, TCustomEdit>(u"TCustomMaskEdit").Build();
  return info;
}

const TClassInfo& TMaskEdit::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TMaskEdit, TCustomMaskEdit>(u"TMaskEdit")
                                     .Property(u"EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask)
                                     .Build();
  return info;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& Value) {
  if (FMaskText == Value) return;
  const String value = Text();
  FMaskText = Value;
  FMask = TEditMask(Value);
  SetText(value);
}

// Compared with what the window shows, not with the value: under a new mask another text can
// stand for the same value.
void TCustomMaskEdit::SetEditText(const String& Value) {
  if (EditText() == Value) return;
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

String TCustomMaskEdit::Text() const {
  return IsMasked() ? FMask.ExtractText(EditText()) : EditText();
}

void TCustomMaskEdit::SetText(const String& Value) { SetEditText(IsMasked() ? FMask.FormatText(Value) : Value); }

void TCustomMaskEdit::ValidateError() {
  MessageBeep(0);
  throw EDBEditError(u"Invalid input value.  Use escape key to abandon changes");
}

void TCustomMaskEdit::ValidateEdit() {
  // Text the user left alone is not checked: tabbing through an empty form raises nothing.
  if (!IsMasked() || !Modified()) return;
  const Integer bad = FMask.FirstInvalid(EditText());
  if (bad < 0) return;
  if (CanFocus()) {
    // The error tells the user Esc abandons the changes, so the focus coming back must not make
    // the rejected text the one Esc returns to.
    FReEntering = true;
    try {
      SetFocus();
    } catch (...) {
      FReEntering = false;
      throw;
    }
    FReEntering = false;
  }
  PutCaret(bad);
  ValidateError();
}

void TCustomMaskEdit::Reset() {
  if (!Modified()) return;
  SetEditText(FOldValue);
  SetModified(false);
}

void TCustomMaskEdit::DoEnter() {
  if (IsMasked() && !FReEntering) FOldValue = EditText();
  TCustomEdit::DoEnter();
}

void TCustomMaskEdit::DoExit() {
  // A form being torn down loses focus too; raising then would escape a destructor.
  if (!ComponentState().Contains(csDestroying)) ValidateEdit();
  TCustomEdit::DoExit();
}

void TCustomMaskEdit::PutCaret(Integer Pos) {
  Engine().SetSel(Pos, Pos);
  AfterEdit(false);
}

void TCustomMaskEdit::BlankRange(Integer Start, Integer End) {
  String part = EditText().substr(Start, End - Start);
  for (Integer pos = Start; pos < End; ++pos)
    if (!FMask.IsLiteral(pos)) part[pos - Start] = FMask.BlankChar();
  Engine().SetSel(Start, End);
  Engine().ReplaceSel(part);
}

bool TCustomMaskEdit::TypeChar(Char Ch) {
  const Integer start = SelStart();
  const Integer end = start + SelLength();
  const Integer pos = FMask.NextInput(start, true);
  if (pos < 0) return false;
  const Char accepted = FMask.Accept(pos, Ch);
  if (!accepted) return false;
  const String before = EditText();
  if (end > pos + 1) BlankRange(pos + 1, end);
  Engine().SetSel(pos, pos + 1);
  Engine().ReplaceSel(String(1, accepted));
  // The caret skips the literals after the typed character.
  const Integer next = FMask.NextInput(pos + 1, true);
  const Integer caret = next < 0 ? pos + 1 : next;
  Engine().SetSel(caret, caret);
  return EditText() != before;
}

bool TCustomMaskEdit::EditKeyDown(Word Key, TShiftState Shift) {
  if (IsMasked() && !Shift.Contains(ssShift) && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END)) {
    // The caret lands only before input positions (or at the very end), never on a literal.
    const bool changed = TCustomEdit::EditKeyDown(Key, Shift);
    const Integer caret = SelStart();
    if (SelLength() == 0 && caret < FMask.Count() && FMask.IsLiteral(caret)) {
      const bool forward = Key == VK_RIGHT || Key == VK_END;
      Integer to = FMask.NextInput(caret, forward);
      if (to < 0) to = forward ? FMask.Count() : FMask.NextInput(caret, true);
      if (to >= 0) Engine().SetSel(to, to);
    }
    return changed;
  }
  if (!IsMasked() || ReadOnly() || Key != VK_DELETE || Shift.Contains(ssShift)) return TCustomEdit::EditKeyDown(Key, Shift);
  // Delete blanks instead of closing up, so the literals stay in place.
  const String before = EditText();
  const Integer start = SelStart();
  const Integer end = SelLength() > 0 ? start + SelLength() : std::min(start + 1, FMask.Count());
  BlankRange(start, end);
  Engine().SetSel(start, start);
  return EditText() != before;
}

void TCustomMaskEdit::DefaultHandler(TMessage& Message) {
  if (!IsMasked() || ReadOnly()) {
    TCustomEdit::DefaultHandler(Message);
    return;
  }
  // The clipboard edits keep the shape too: pasted text is typed in, cut and clear blank.
  switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
      // Esc is the edit's own while there are changes to abandon, not the form's Cancel button's.
      Message.Result = Message.WParam == VK_ESCAPE && Modified() ? 1 : 0;
      return;
    case WM_PASTE: {
      const String before = EditText();
      const String pasted = Clipboard()->AsText();
      for (Char ch : pasted) TypeChar(ch);
      AfterEdit(EditText() != before);
      return;
    }
    case WM_CUT:
    case WM_CLEAR: {
      if (SelLength() == 0) return;
      if (Message.Msg == WM_CUT) CopyToClipboard();
      const String before = EditText();
      const Integer start = SelStart();
      BlankRange(start, start + SelLength());
      Engine().SetSel(start, start);
      AfterEdit(EditText() != before);
      return;
    }
    case WM_CHAR:
      break;
    default:
      TCustomEdit::DefaultHandler(Message);
      return;
  }
  const Char ch = static_cast<Char>(Message.WParam);
  bool changed = false;
  if (ch == 8) {
    // Backspace blanks the selection, or the input position before the caret.
    const String before = EditText();
    Integer start = SelStart();
    Integer end = start + SelLength();
    if (end == start) {
      start = FMask.NextInput(start, false);
      end = start + 1;
    }
    if (start >= 0) {
      BlankRange(start, end);
      Engine().SetSel(start, start);
    }
    changed = EditText() != before;
  } else if (ch == 3) {
    TCustomEdit::DefaultHandler(Message);  // Ctrl+C copies as always
    return;
  } else if (ch == 27) {
    Reset();
    Message.Result = 0;
    return;
  } else if (ch >= u' ') {
    changed = TypeChar(ch);
  }
  Message.Result = 0;
  AfterEdit(changed);
}
