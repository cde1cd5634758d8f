#pragma once
// The editing model behind every text box: the edit, the memo and the combo box's edit part.
// It holds the text, the caret and the selection, applies typing, deletion, the clipboard keys
// and one-level undo with the rules the framework's edit control follows, and knows nothing of
// windows or painting. Positions count UTF-16 units; the caret and the selection ends never
// stop inside a surrogate pair or between the CR and LF of a line break.
//
// Every editing call returns whether the text changed, so a control fires OnChange only then.
// The engine also keeps a record of which part of the shown text changed, so a control re-measures
// only that part.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/controls/Controls.h"
#include "platform/system/Types.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// How a key reaches the engine: the virtual key and the modifier keys held.
struct TEditKey {
  Word Key = 0;
  bool Shift = false;
  bool Ctrl = false;
};

// Units [Start, OldEnd) of the old text became [Start, NewEnd) of the new; the rest is the same.
struct TTextChange {
  Integer Start = 0;
  Integer OldEnd = 0;
  Integer NewEnd = 0;
  Integer Delta() const { return NewEnd - OldEnd; }
};

// Word classes for Ctrl+arrows, Ctrl+Backspace and double clicks: a word is a run of letters
// and digits, a run of punctuation is a word of its own, and each ideograph or kana stands alone
// because those scripts do not separate words with spaces.
enum TCharClass { ccSpace, ccWord, ccPunct, ccIdeograph, ccBreak };
TCharClass CharClassOf(char32_t c);
// True when a cut between s[at - 1] and s[at] would split a surrogate pair or a CR LF.
bool InsideCluster(std::u16string_view s, std::size_t at);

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
  void SetPasswordChar(Char value);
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
  const String& DisplayText() const { return FPasswordChar == 0 ? FText : FMasked; }
  // The change of the shown text since the last call (nothing when it did not change).
  std::optional<TTextChange> TakeChange();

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
  // Undo keeps what a step (or a run of typing or deleting) replaced rather than the whole text,
  // so a step costs the same however long the text is: units [Start, Start + Inserted) of the
  // text stand where Removed stood.
  struct TUndoStep {
    Integer Start = 0;
    String Removed;
    Integer Inserted = 0;
    Integer Caret = 0;
    Integer Anchor = 0;
  };
  // Records the replacement of count units at from by inserted units for undo: a new step, or
  // part of the step before when it continues the same run of typing or deleting.
  void RecordUndo(Integer from, Integer count, Integer inserted, TUndoRun run);
  // Every change of the text goes through here, so the masked copy and the change record follow.
  void Replace(Integer from, Integer count, const String& value);
  void NoteChange(Integer from, Integer count);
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

  String FMasked;  // the text as shown while PasswordChar is set

  bool FChanged = false;  // the change record: units kept at both ends since the last TakeChange
  Integer FChangeHead = 0;
  Integer FChangeTail = 0;
  Integer FChangeOldLength = 0;

  bool FCanUndo = false;
  TUndoStep FUndo;
  TUndoRun FRun = urNone;
  Integer FRunCaret = -1;  // where the run left the caret; a move elsewhere ends the run

  Char FPendingHigh = 0;  // a high surrogate waiting for its low half
};

// Every line break (CR LF, a lone CR or a lone LF) as CR LF.
String AdjustLineBreaks(const String& text);
