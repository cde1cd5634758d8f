#pragma once
// Masked input: TEditMask is the mask language on its own (no window), TCustomMaskEdit the edit
// that keeps its text in the shape the mask gives.
//
// A mask is up to three fields separated by ';': the pattern, whether literals are kept in Text
// ('0' drops them, anything else or no field keeps them) and the character shown in unfilled
// positions (default '_'). In the pattern: 'L' letter, 'l' optional letter, 'A' letter or digit,
// 'a' optional one, 'C' any character, 'c' optional one, '0' digit, '9' optional digit, '#'
// optional digit or sign; '>' upper-cases the following input, '<' lower-cases it, "<>" ends
// either; '!' puts the blanks of optional input at the front of Text instead of the end; '\'
// makes the next character a literal; '_' shows a space literal; every other character is a
// literal. The edit text always has one character per position: literals where the pattern has
// them, input or the blank character elsewhere.

#include <vector>

#include "platform/controls/Edit.h"
#include "platform/system/Exceptions.h"

// The error ValidateEdit raises when input is missing or wrong.
class EDBEditError : public Exception {
public:
  using Exception::Exception;
};

class TEditMask {
public:
  TEditMask() = default;
  explicit TEditMask(const String& Mask);

  bool Empty() const { return FSlots.empty(); }
  // The number of positions (the length of the edit text).
  Integer Count() const { return static_cast<Integer>(FSlots.size()); }
  bool IsLiteral(Integer Pos) const;
  bool SaveLiterals() const { return FSaveLiterals; }
  Char BlankChar() const { return FBlank; }

  // The character Ch becomes at input position Pos (case applied), or 0 when it is not allowed
  // there (or Pos is a literal or out of range).
  Char Accept(Integer Pos, Char Ch) const;
  // An edit text with every input position blank.
  String BlankText() const;
  // Text (with or without literals, as SaveLiterals says) laid into the edit text.
  String FormatText(const String& Text) const;
  // The value of an edit text: input positions with blanks as spaces, literals only when saved,
  // the blanks of optional input trimmed from the end (from the front with '!').
  String ExtractText(const String& EditText) const;
  // The first position whose content the mask rejects (a required blank or a wrong character),
  // or -1 when the edit text is valid.
  Integer FirstInvalid(const String& EditText) const;
  // The input position at or after Pos (Forward) or before Pos (backward); -1 when none.
  Integer NextInput(Integer Pos, bool Forward) const;

private:
  enum TSlotKind { skLiteral, skInput };
  enum TCaseRule { crNone, crUpper, crLower };
  struct TSlot {
    TSlotKind Kind;
    Char Ch;  // the literal, or the pattern character of an input position
    TCaseRule Case;
  };
  bool Required(const TSlot& Slot) const;
  std::vector<TSlot> FSlots;
  bool FSaveLiterals = true;
  bool FLeadingBlanks = false;
  Char FBlank = u'_';
};

class TCustomMaskEdit : public TCustomEdit {
  PUBLISHED_CLASS(TCustomMaskEdit)
  explicit TCustomMaskEdit(TComponent* AOwner);

  String EditMask() const { return FMaskText; }
  // A new mask re-shapes the current text.
  void SetEditMask(const String& Value);
  bool IsMasked() const { return !FMask.Empty(); }
  // What the window shows: literals and blanks included.
  String EditText() const { return TCustomEdit::Text(); }
  void SetEditText(const String& Value);
  // The value: the edit text less what the mask says to drop.
  String Text() const;
  void SetText(const String& Value);
  // Raises EDBEditError and puts the caret on the first wrong position when the user changed the
  // text and it does not satisfy the mask; a masked edit checks itself when it loses the focus.
  virtual void ValidateEdit();
  // Gives the edit back the text it had when it got the focus, when the user changed it: what
  // Esc does in a masked edit.
  void Reset();

  // Typed characters go through the mask while it is set.
  void DefaultHandler(TMessage& Message) override;

protected:
  // Called by ValidateEdit on failure; the default beeps and raises the edit error.
  virtual void ValidateError();
  bool EditKeyDown(Word Key, TShiftState Shift) override;
  String GetText() override { return Text(); }
  void DoEnter() override;
  void DoExit() override;

private:
  // Puts Ch at the first input position at or after the caret and moves past it.
  bool TypeChar(Char Ch);
  // Blanks the input positions in [Start, End).
  void BlankRange(Integer Start, Integer End);
  void PutCaret(Integer Pos);
  String FMaskText;
  TEditMask FMask;
  String FOldValue;           // the edit text when the edit got the focus
  bool FReEntering = false;  // validation is putting the focus back: the old value stays
};

class TMaskEdit : public TCustomMaskEdit {
  PUBLISHED_CLASS(TMaskEdit)
  explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};
