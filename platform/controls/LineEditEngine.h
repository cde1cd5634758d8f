#pragma once
// The editing model behind every text box: the edit, the memo and the combo box's edit part.
// It holds the text, the caret and the selection, applies typing, deletion, the clipboard keys
// and one-level undo with the rules the framework's edit control follows, and knows nothing of
// windows or painting. Positions count UTF-16 units; the caret and the selection ends never
// stop inside a surrogate pair or between the CR and LF of a line break.
//
// Every editing call returns whether the text changed, so a control fires OnChange only then.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/system/Types.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// How a key reaches the engine: the virtual key and the modifier keys held.
struct TEditKey {
  Word Key = 0;
  bool Shift = false;
  bool Ctrl = false;
};

class TLineEditEngine {
public:
  TLineEditEngine() = default;

  // The clipboard as the control reaches it; unset hooks make copy and paste do nothing.
  std::function<String()> GetClipboardText;
  std::function<void(const String&)> SetClipboardText;

  // A multi-line engine keeps pasted line breaks (as CR LF) and takes Enter and Tab as text;
  // a one-line engine cuts pasted text at its first line break.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value) { FMultiLine = value; }

  const String& Text() const { return FText; }
  // Replaces the whole text (case applied, MaxLength not applied, as a program may set any
  // text); the caret goes to the start, undo is emptied and Modified cleared.
  bool SetText(const String& value);

  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer value) { FMaxLength = value < 0 ? 0 : value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  // 0 shows the text itself; another character hides it and refuses copy and cut.
  Char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(Char value) { FPasswordChar = value; }
  TEditCharCase CharCase() const { return FCharCase; }
  // Converts the present text as well.
  bool SetCharCase(TEditCharCase value);

  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  bool CanUndo() const { return FCanUndo; }
  void ClearUndo();

  // Selection: the anchor stays where it began, the caret is the end that moves.
  Integer Caret() const { return FCaret; }
  Integer Anchor() const { return FAnchor; }
  Integer SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
  Integer SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
  String SelText() const;
  // EM_SETSEL: anchor at start, caret at end; -1 as start removes the selection (the caret
  // stays), -1 as end means the end of the text.
  void SetSel(Integer start, Integer end);
  void SetSelStart(Integer value) { SetSel(value, value); }
  void SetSelLength(Integer value) { SetSel(SelStart(), SelStart() + (value < 0 ? 0 : value)); }
  void SelectAll() { SetSel(0, -1); }
  // Moves the caret; with extend the anchor stays, so the selection grows or shrinks.
  void MoveCaret(Integer index, bool extend);

  // Replaces the selection as the program asks (EM_REPLACESEL, SelText): MaxLength cuts what
  // does not fit, read-only does not refuse it. canUndo keeps the step undoable.
  bool ReplaceSel(const String& value, bool canUndo = true);

  // The user's commands (refused while read-only, except copy).
  bool CutToClipboard();
  void CopyToClipboard();
  bool PasteFromClipboard();
  bool ClearSelection();
  // Swaps the text and selection with those before the last change; a second Undo redoes.
  bool Undo();

  // WM_KEYDOWN: caret keys, Delete, Shift+Delete, Ctrl+Insert, Shift+Insert.
  bool KeyDown(TEditKey key);
  // WM_CHAR, one UTF-16 unit: printable characters, Backspace, Ctrl+A/C/V/X/Z, Ctrl+Backspace
  // (#127), and for a multi-line engine Enter and Tab. A high surrogate waits for its low one.
  bool KeyPress(Char c);

  // Mouse selection, with the character index the control found under the pointer.
  void MouseDown(Integer index, bool shift);
  void MouseDrag(Integer index) { MoveCaret(index, true); }
  void SelectWordAt(Integer index);

  // The text as painted: every unit replaced by PasswordChar when one is set.
  String DisplayText() const;

  // Caret stops: the boundary at or before / after index, and the next and previous stop.
  Integer SnapBack(Integer index) const;
  Integer SnapForward(Integer index) const;
  Integer NextStop(Integer index) const;
  Integer PrevStop(Integer index) const;
  // Ctrl+Right and Ctrl+Left targets.
  Integer NextWord(Integer index) const;
  Integer PrevWord(Integer index) const;

private:
  enum TUndoRun { urNone, urTyping, urBackspace, urDelete };
  // Snapshot for undo, unless this step continues the same run of typing or deleting.
  void BeginChange(TUndoRun run);
  bool ReplaceRange(Integer start, Integer end, const String& value, TUndoRun run, bool canUndo);
  // Inserted text after case, line-break and length rules; the part that fits at the selection.
  String Prepare(const String& value) const;
  bool UserDelete(Integer from, Integer to, TUndoRun run);
  bool Editable() const { return !FReadOnly; }
  bool CopyAllowed() const { return FPasswordChar == 0; }

  String FText;
  Integer FCaret = 0;
  Integer FAnchor = 0;
  Integer FMaxLength = 0;
  bool FReadOnly = false;
  bool FMultiLine = false;
  Char FPasswordChar = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FModified = false;

  bool FCanUndo = false;
  String FUndoText;
  Integer FUndoCaret = 0;
  Integer FUndoAnchor = 0;
  TUndoRun FRun = urNone;
  Integer FRunCaret = -1;  // where the run left the caret; a move elsewhere ends the run

  Char FPendingHigh = 0;  // a high surrogate waiting for its low half
};

// Every line break (CR LF, a lone CR or a lone LF) as CR LF.
String AdjustLineBreaks(const String& text);

// Layout of one line of text for painting and hit-testing. Widths[i] is the pixel width of the
// first i units of the shown text (i = 0 .. length); a unit inside a surrogate pair repeats the
// width before it.
struct TLineLayout {
  std::vector<Integer> Widths;
  std::vector<Integer> Stops;  // the caret stops, ascending, from 0 to the length
  Integer TextWidth() const { return Widths.empty() ? 0 : Widths.back(); }
  Integer XOf(Integer index) const;
  // The caret stop nearest to x (x measured from the start of the text).
  Integer IndexAt(Integer x) const;
};

// Measures every prefix of text with measure (the width of a string in the control's font).
TLineLayout MeasureLine(std::u16string_view text, const std::function<Integer(std::u16string_view)>& measure);

// Where the text starts in a box clientWidth wide: aligned when it fits, otherwise scrolled
// left by scrollX. KeepCaretVisible returns the scroll that shows caretX with a jump of a third
// of the box, and never scrolls past the end of the text.
Integer TextOriginX(const TLineLayout& layout, Integer clientWidth, TAlignment alignment, Integer scrollX);
Integer KeepCaretVisible(const TLineLayout& layout, Integer clientWidth, Integer caretIndex, Integer scrollX);
