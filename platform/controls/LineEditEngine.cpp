/*
 * Holds the text, caret, anchor, password mask and single undo step of an edit control, and turns
 * keys and clipboard actions into changes of them. Typing, deleting and pasting run through
 * ReplaceRange, which records undo, calls Replace and places the caret. Replace first reports the
 * range to NoteChange, and the merged range is collected with TakeChange. Positions count UTF-16
 * units, and caret moves are snapped off the middle of a surrogate pair or CR LF. Editing methods
 * return whether the text changed.
 */
#include "platform/controls/LineEditEngine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/ControlMessages.h"
#include "platform/system/StringUtils.h"

// Sorts a code point into the classes that word moves compare. The order of tests matters: 0x3000
// and 0x200B are taken as spaces before the later ranges are tried. What no range claims counts as
// a word character, such as 0xE9 or the fullwidth digit 0xFF10.
TCharClass CharClassOf(char32_t c) {
  if (c == u'\r' || c == u'\n') return ccBreak;
  if (c == u' ' || c == u'\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B)) return ccSpace;
  if (c < 0x80) {
    bool alnum = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    return alnum ? ccWord : ccPunct;
  }
  if ((c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7) return ccPunct;
  if ((c >= 0x2010 && c <= 0x206F) || (c >= 0x3001 && c <= 0x303F)) return ccPunct;
  if ((c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
      (c >= 0xFF5B && c <= 0xFF65))
    return ccPunct;
  // Kana share the class of Han characters, so word moves step over them one at a time rather than
  // by runs.
  if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF))
    return ccIdeograph;
  if (c >= 0x1F000 && c <= 0x1FAFF) return ccPunct;  // pictographs and emoji
  return ccWord;
}

// The position lies between two units. In "a\r\n" position 2 is inside the line break, while 1 and
// 3 are valid stops; the start and end of the text are never inside.
bool InsideCluster(std::u16string_view s, std::size_t at) {
  if (at == 0 || at >= s.size()) return false;
  return (IsHighSurrogate(s[at - 1]) && IsLowSurrogate(s[at])) || (s[at - 1] == u'\r' && s[at] == u'\n');
}

namespace {

bool IsLineBreak(Char c) { return c == u'\r' || c == u'\n'; }

String ApplyCase(const String& s, TEditCharCase charCase) {
  switch (charCase) {
    case ecUpperCase: return AnsiUpperCase(s);
    case ecLowerCase: return AnsiLowerCase(s);
    case ecNormal: break;
  }
  return s;
}

}  // namespace

String AdjustLineBreaks(const String& text) {
  String out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      out += u"\r\n";
      // CR LF counts as one break, but LF CR as two, because only an LF directly after a CR is
      // skipped.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// --- caret stops and words

Integer TLineEditEngine::SnapBack(Integer index) const {
  index = std::clamp<Integer>(index, 0, static_cast<Integer>(FText.size()));
  // A cluster is two units long, so one step leaves it and cannot land inside another.
  return InsideCluster(FText, static_cast<std::size_t>(index)) ? index - 1 : index;
}

Integer TLineEditEngine::SnapForward(Integer index) const {
  index = std::clamp<Integer>(index, 0, static_cast<Integer>(FText.size()));
  return InsideCluster(FText, static_cast<std::size_t>(index)) ? index + 1 : index;
}

Integer TLineEditEngine::NextStop(Integer index) const {
  // The step is made by one unit and then snapped outwards. In "a\r\nb" NextStop(1) tries 2 and
  // gives 3, and PrevStop(3) tries 2 and gives 1. At the end of the text the position stays put.
  return SnapForward(std::min<Integer>(SnapBack(index) + 1, static_cast<Integer>(FText.size())));
}

Integer TLineEditEngine::PrevStop(Integer index) const { return SnapBack(std::max<Integer>(SnapBack(index) - 1, 0)); }

namespace {

// Index must be below the text's length; the callers check this or pass a stop before a position
// above 0.
char32_t CodePointAt(const String& s, Integer index) {
  std::size_t i = static_cast<std::size_t>(index);
  return NextCodePoint(s, i);
}

}  // namespace

Integer TLineEditEngine::NextWord(Integer index) const {
  const Integer end = static_cast<Integer>(FText.size());
  if (FPasswordChar != 0) return end;  // a hidden text must not reveal its word boundaries
  Integer i = SnapBack(index);
  if (i >= end) return end;
  // Skips one run of equal class and then the spaces after it. In "foo, bar" the stops from 0 are
  // 3, before the comma, and then 5, before "bar". Starting on a space skips only spaces.
  TCharClass first = CharClassOf(CodePointAt(FText, i));
  if (first == ccIdeograph || first == ccBreak) {
    i = NextStop(i);
  } else if (first != ccSpace) {
    while (i < end && CharClassOf(CodePointAt(FText, i)) == first) i = NextStop(i);
  }
  while (i < end && CharClassOf(CodePointAt(FText, i)) == ccSpace) i = NextStop(i);
  return i;
}

Integer TLineEditEngine::PrevWord(Integer index) const {
  // For a masked text the jump goes to the start, so Ctrl+Backspace deletes everything left of the
  // caret.
  if (FPasswordChar != 0) return 0;
  Integer i = SnapBack(index);
  while (i > 0 && CharClassOf(CodePointAt(FText, PrevStop(i))) == ccSpace) i = PrevStop(i);
  if (i == 0) return 0;
  // The spaces left of the position are already skipped; now the run before them is crossed. In
  // "foo bar" with two spaces after it, position 9 first falls to 7 and then to 4.
  TCharClass last = CharClassOf(CodePointAt(FText, PrevStop(i)));
  if (last == ccIdeograph || last == ccBreak) return PrevStop(i);
  while (i > 0 && CharClassOf(CodePointAt(FText, PrevStop(i))) == last) i = PrevStop(i);
  return i;
}

void TLineEditEngine::SelectWordAt(Integer index) {
  const Integer end = static_cast<Integer>(FText.size());
  if (end == 0) return;
  if (FPasswordChar != 0) {
    SelectAll();
    return;
  }
  // The character right of the click, or the last one when the click is past the end.
  Integer at = SnapBack(index);
  if (at >= end) at = PrevStop(end);
  TCharClass cls = CharClassOf(CodePointAt(FText, at));
  Integer from = at;
  Integer to = NextStop(at);
  if (cls != ccIdeograph && cls != ccBreak) {
    while (from > 0 && CharClassOf(CodePointAt(FText, PrevStop(from))) == cls) from = PrevStop(from);
    while (to < end && CharClassOf(CodePointAt(FText, to)) == cls) to = NextStop(to);
  }
  // The caret goes to the right end, so a following Shift move adjusts that end. Unlike NextWord,
  // the selection leaves out the spaces after a word.
  FAnchor = from;
  FCaret = to;
  FRun = urNone;
}

// --- text, selection, options

bool TLineEditEngine::SetText(const String& value) {
  const String cased = ApplyCase(value, FCharCase);
  const bool changed = cased != FText;
  // Replace is called directly, without Prepare, so neither the length limit nor the line break
  // rules apply to a text set here. The caret, undo step and modified flag are reset even if the
  // text is the same.
  if (changed) Replace(0, static_cast<Integer>(FText.size()), cased);
  FCaret = FAnchor = 0;
  FPendingHigh = 0;
  ClearUndo();
  FModified = false;
  return changed;
}

bool TLineEditEngine::SetCharCase(TEditCharCase value) {
  FCharCase = value;
  String cased = ApplyCase(FText, value);
  if (cased == FText) return false;
  // Case mapping may change lengths (German sharp s), so keep the selection inside the text.
  Replace(0, static_cast<Integer>(FText.size()), cased);
  FCaret = SnapBack(FCaret);
  FAnchor = SnapBack(FAnchor);
  // The undo step holds positions and text from before the mapping, which no longer match.
  ClearUndo();
  return true;
}

void TLineEditEngine::SetPasswordChar(Char value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  // A value of 0 gives a count of 0 and so empties the mask.
  FMasked.assign(value == 0 ? 0 : FText.size(), value);
  // Every shown unit changed, though the text did not.
  const Integer length = static_cast<Integer>(FText.size());
  NoteChange(0, length);
}

void TLineEditEngine::ClearUndo() {
  FCanUndo = false;
  FUndo = TUndoStep();
  FRun = urNone;
}

String TLineEditEngine::SelText() const {
  return FText.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

void TLineEditEngine::SetSel(Integer start, Integer end) {
  // Ending the run makes the next typed or deleted character start a new undo step.
  FRun = urNone;
  if (start < 0) {
    FAnchor = FCaret;
    return;
  }
  const Integer length = static_cast<Integer>(FText.size());
  // A negative end means the end of the text, so SetSel(0, -1) selects everything. A start beyond
  // the end is kept as a direction: SetSel(5, 2) puts the anchor at 5 and the caret at 2.
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  // Each end moves outwards off a pair or line break, so the selection covers it whole; a
  // caret alone moves back to the start of what it fell into.
  if (start == end) {
    FAnchor = FCaret = SnapBack(start);
  } else if (start < end) {
    FAnchor = SnapBack(start);
    FCaret = SnapForward(end);
  } else {
    FAnchor = SnapForward(start);
    FCaret = SnapBack(end);
  }
}

void TLineEditEngine::MoveCaret(Integer index, bool extend) {
  FRun = urNone;
  FCaret = SnapBack(index);
  if (!extend) FAnchor = FCaret;
}

// --- changes

void TLineEditEngine::NoteChange(Integer from, Integer count) {
  const Integer length = static_cast<Integer>(FText.size());  // before the change
  // The tail is counted from the end of the text, so it stays valid when an edit changes the
  // length. Taking the smaller head and tail below merges several edits into one range covering
  // them all.
  const Integer tail = length - from - count;
  if (!FChanged) {
    FChanged = true;
    FChangeHead = from;
    FChangeTail = tail;
    FChangeOldLength = length;
    return;
  }
  FChangeHead = std::min(FChangeHead, from);
  FChangeTail = std::min(FChangeTail, tail);
}

std::optional<TTextChange> TLineEditEngine::TakeChange() {
  if (!FChanged) return std::nullopt;
  FChanged = false;
  // The result is the start, the old end and the new end. Replacing "b" in "abcdef" by "XY" and
  // then deleting the "f" leaves head 1, tail 0 and old length 6, hence 1, 6, 6: "bcdef" became
  // "XYcde".
  return TTextChange{FChangeHead, FChangeOldLength - FChangeTail, static_cast<Integer>(FText.size()) - FChangeTail};
}

void TLineEditEngine::Replace(Integer from, Integer count, const String& value) {
  // This must precede the change, because NoteChange reads the old length from FText. Caret, undo
  // and the modified flag are left to the caller.
  NoteChange(from, count);
  const auto at = static_cast<std::size_t>(from);
  const auto removed = static_cast<std::size_t>(count);
  FText.replace(at, removed, value);
  // One mask per unit keeps positions in the shown text equal to positions in the text.
  if (FPasswordChar != 0) FMasked.replace(at, removed, value.size(), FPasswordChar);
}

void TLineEditEngine::RecordUndo(Integer from, Integer count, Integer inserted, TUndoRun run) {
  // A step grows only for the same kind of edit, with nothing selected and the caret where the
  // last edit left it. This runs before Replace, since the removed units are copied from FText.
  const bool continuing = FCanUndo && run != urNone && run == FRun && FCaret == FRunCaret && FAnchor == FCaret;
  if (!continuing) {
    FUndo.Start = from;
    FUndo.Removed = FText.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    FUndo.Inserted = inserted;
    FUndo.Caret = FCaret;
    FUndo.Anchor = FAnchor;
    FCanUndo = true;
    return;
  }
  // The step grows to cover this one: units it reaches beyond its ends join Removed as they
  // are now, which is as they were before the run.
  const Integer end = FUndo.Start + FUndo.Inserted;
  if (from < FUndo.Start)
    FUndo.Removed.insert(0, FText, static_cast<std::size_t>(from), static_cast<std::size_t>(FUndo.Start - from));
  if (from + count > end)
    FUndo.Removed.append(FText, static_cast<std::size_t>(end), static_cast<std::size_t>(from + count - end));
  const Integer start = std::min(FUndo.Start, from);
  // The range covered so far, adjusted by what this edit adds and removes. Typing "a" and "b" at 5
  // gives Start 5 and Inserted 2. Two Backspaces at the end of "abc" give Start 1, Inserted 0 and
  // Removed "bc".
  FUndo.Inserted = std::max(end, from + count) - start + inserted - count;
  FUndo.Start = start;
}

bool TLineEditEngine::ReplaceRange(Integer start, Integer end, const String& value, TUndoRun run, bool canUndo) {
  // Replacing a range with equal text only moves the caret behind it; no undo step is recorded and
  // the modified flag stays as it was.
  if (FText.compare(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), value) == 0) {
    FCaret = FAnchor = start + static_cast<Integer>(value.size());
    FRun = urNone;
    return false;
  }
  if (canUndo) {
    RecordUndo(start, end - start, static_cast<Integer>(value.size()), run);
  } else {
    // An edit that is not recorded also drops the older step, whose positions would no longer fit
    // the text.
    ClearUndo();
  }
  Replace(start, end - start, value);
  FCaret = FAnchor = start + static_cast<Integer>(value.size());
  FRun = run;
  FRunCaret = FCaret;
  FModified = true;
  return true;
}

String TLineEditEngine::Prepare(const String& value) const {
  String s = value;
  if (FMultiLine) {
    s = AdjustLineBreaks(s);
  } else {
    // A single-line text takes only what stands before the first line break: "ab\r\ncd" gives
    // "ab".
    auto cut = std::find_if(s.begin(), s.end(), IsLineBreak);
    s.erase(cut, s.end());
  }
  // Case mapping comes before the length check because it may lengthen the text.
  s = ApplyCase(s, FCharCase);
  if (FMaxLength > 0) {
    // Selected units are about to be replaced, so they count as free. With a limit of 10 and 8
    // units of which 3 are selected, the room is 5. A limit of 0 means none.
    const Integer room = FMaxLength - (static_cast<Integer>(FText.size()) - SelLength());
    if (room <= 0) return String();
    if (static_cast<Integer>(s.size()) > room) {
      std::size_t keep = static_cast<std::size_t>(room);
      // A pair or line break that does not fit whole is left out, so a lone CR LF with room for 1
      // gives an empty string.
      if (InsideCluster(s, keep)) --keep;
      s.resize(keep);
    }
  }
  return s;
}

bool TLineEditEngine::ReplaceSel(const String& value, bool canUndo) {
  return ReplaceRange(SelStart(), SelStart() + SelLength(), Prepare(value), urNone, canUndo);
}

bool TLineEditEngine::UserDelete(Integer from, Integer to, TUndoRun run) {
  // The range is empty for Backspace at the start and Delete at the end, where the neighbouring
  // stop is the caret itself.
  if (!Editable() || from >= to) return false;
  return ReplaceRange(from, to, String(), run, true);
}

bool TLineEditEngine::ClearSelection() { return UserDelete(SelStart(), SelStart() + SelLength(), urNone); }

void TLineEditEngine::CopyToClipboard() {
  if (!CopyAllowed() || SelLength() == 0 || !SetClipboardText) return;
  SetClipboardText(SelText());
}

bool TLineEditEngine::CutToClipboard() {
  if (!CopyAllowed() || !Editable() || SelLength() == 0) return false;
  CopyToClipboard();
  return ClearSelection();
}

bool TLineEditEngine::PasteFromClipboard() {
  if (!Editable() || !GetClipboardText) return false;
  String pasted = GetClipboardText();
  if (pasted.empty()) return false;
  String fitting = Prepare(pasted);
  if (fitting.empty()) return false;  // nothing fits: keep the selection rather than lose it
  return ReplaceRange(SelStart(), SelStart() + SelLength(), fitting, urNone, true);
}

bool TLineEditEngine::Undo() {
  if (!FCanUndo || !Editable()) return false;
  // The step turns round, so a second Undo redoes it.
  String inserted = FText.substr(static_cast<std::size_t>(FUndo.Start), static_cast<std::size_t>(FUndo.Inserted));
  const bool changed = inserted != FUndo.Removed;
  if (changed) Replace(FUndo.Start, FUndo.Inserted, FUndo.Removed);
  // After undoing "ab" typed at 5, the step holds Removed "ab" and Inserted 0 at the same Start,
  // so the next call inserts it again. Caret and anchor are exchanged in the same way.
  FUndo.Inserted = static_cast<Integer>(FUndo.Removed.size());
  FUndo.Removed = std::move(inserted);
  std::swap(FCaret, FUndo.Caret);
  std::swap(FAnchor, FUndo.Anchor);
  FRun = urNone;
  if (changed) FModified = true;
  return changed;
}

// --- keys and mouse

bool TLineEditEngine::KeyDown(TEditKey key) {
  const bool selection = SelLength() > 0;
  switch (key.Key) {
    case VK_LEFT:
      // A plain arrow with a selection goes to the selection's edge on that side instead of moving
      // one stop from the caret.
      if (!key.Shift && !key.Ctrl && selection) {
        MoveCaret(SelStart(), false);
      } else {
        MoveCaret(key.Ctrl ? PrevWord(FCaret) : PrevStop(FCaret), key.Shift);
      }
      return false;
    case VK_RIGHT:
      if (!key.Shift && !key.Ctrl && selection) {
        MoveCaret(SelStart() + SelLength(), false);
      } else {
        MoveCaret(key.Ctrl ? NextWord(FCaret) : NextStop(FCaret), key.Shift);
      }
      return false;
    case VK_HOME:
      MoveCaret(0, key.Shift);
      return false;
    case VK_END:
      MoveCaret(static_cast<Integer>(FText.size()), key.Shift);
      return false;
    case VK_DELETE:
      if (key.Shift && !key.Ctrl) return CutToClipboard();
      if (selection) return ClearSelection();
      // Plain deletes join into one undo step, while each Ctrl+Delete is a step of its own.
      return UserDelete(FCaret, key.Ctrl ? NextWord(FCaret) : NextStop(FCaret), key.Ctrl ? urNone : urDelete);
    case VK_INSERT:
      if (key.Ctrl && !key.Shift) CopyToClipboard();
      if (key.Shift && !key.Ctrl) return PasteFromClipboard();
      return false;
    default:
      return false;
  }
}

bool TLineEditEngine::KeyPress(Char c) {
  // Characters outside the basic plane arrive as two calls. The first half waits here, so both are
  // inserted and undone together. If another character follows instead, it is handled normally
  // below.
  if (FPendingHigh != 0) {
    Char high = FPendingHigh;
    FPendingHigh = 0;
    if (IsLowSurrogate(c)) {
      if (!Editable()) return false;
      String pair{high, c};
      String fitting = Prepare(pair);
      if (fitting.empty()) return false;
      return ReplaceRange(SelStart(), SelStart() + SelLength(), fitting, urTyping, true);
    }
    // The pair never completed: its first half is dropped rather than stored alone.
  }
  if (IsHighSurrogate(c)) {
    FPendingHigh = c;
    return false;
  }
  if (IsLowSurrogate(c)) return false;
  switch (c) {
    case 1: SelectAll(); return false;        // Ctrl+A
    case 3: CopyToClipboard(); return false;  // Ctrl+C
    case 22: return PasteFromClipboard();     // Ctrl+V
    case 24: return CutToClipboard();         // Ctrl+X
    case 26: return Undo();                   // Ctrl+Z
    case 8:                                   // Backspace
      if (SelLength() > 0) return ClearSelection();
      // PrevStop makes this remove a whole surrogate pair or CR LF.
      return UserDelete(PrevStop(FCaret), FCaret, urBackspace);
    case 127:  // Ctrl+Backspace
      if (SelLength() > 0) return ClearSelection();
      return UserDelete(PrevWord(FCaret), FCaret, urNone);
    default: break;
  }
  // Other control characters, such as Esc or a bare LF, insert nothing; Enter and Tab do so only
  // in a multi-line text.
  if (c < 32 && !(FMultiLine && (c == u'\r' || c == u'\t'))) return false;
  if (!Editable()) return false;
  String typed = c == u'\r' ? String(u"\r\n") : String(1, c);
  String fitting = Prepare(typed);
  // When nothing fits, the selection stays instead of being replaced by an empty string.
  if (fitting.empty()) return false;
  return ReplaceRange(SelStart(), SelStart() + SelLength(), fitting, urTyping, true);
}

// With Shift the anchor stays, so the selection stretches to the clicked position; without it any
// selection is dropped.
void TLineEditEngine::MouseDown(Integer index, bool shift) { MoveCaret(index, shift); }
