#pragma once
// The fields of a date or time as the date and time picker edits them: laid out from a date-time
// pattern (day, month and year; hour, minute, second and the half of the day, with the literal
// text between them), one of them selected, and the user's editing of the selected one.
//
// Digits typed into a numeric field collect there until the field is full (two digits, four for
// the year) or no further digit could keep it in range (a 4 in the day, a 2 in the month); the
// field then takes the number and the next field is selected. Leaving the field earlier (another
// field selected, a step, Finish) takes what was typed: a year of one or two digits stands for
// the year in the century window, as in typed dates (ExpandTwoDigitYear). A number outside the field's range
// becomes its nearest end, and a day past the end of its month the month's last day, so the
// value is always a valid date and time and no field spills into another. Up and down steps come
// round within the field's range (the year stops at 1 and 9999).

#include <vector>

#include "platform/system/Types.h"

class TDateTimeFields {
public:
  enum TKind { fkDay, fkMonth, fkYear, fkHour, fkMinute, fkSecond, fkAmPm };
  // A piece of the shown text: a field (Field >= 0, its index) or literal text (Field -1).
  struct TPiece {
    String Text;
    Integer Field;
  };

  // Reads a pattern of the date-time formatting (d, m, y, h, n, s, AMPM, am/pm or a/p, '/' and
  // ':' for the format settings' separators, quoted literals; day names and milliseconds make no
  // field) with the current format settings; the first field is selected.
  void LayOut(const String& Pattern);
  Integer Count() const { return static_cast<Integer>(FFields.size()); }

  // The text Value shows as, piece by piece; the selected field shows what is being typed into it.
  std::vector<TPiece> Pieces(TDateTime Value) const;
  String Text(TDateTime Value) const;

  Integer Selected() const { return FSelected; }
  // Selects a field (counting round from either end); what was typed into the old one is
  // taken first, which may change Value.
  void Select(Integer Field, TDateTime& Value);
  // A typed character: a digit into a numeric field, the first letter of AM or PM into the half
  // of the day, a character of the text after the field to move on to the next one; anything
  // else is ignored.
  void Type(Char Ch, TDateTime& Value);
  // Up (+1) or down (-1) in the selected field.
  void Step(Integer Delta, TDateTime& Value);
  // Takes what was typed into the selected field.
  void Finish(TDateTime& Value);

private:
  struct TField {
    TKind Kind;
    size_t Piece;  // its place in FPieces
  };
  struct TRange {
    Integer Low, High;
  };
  TRange RangeOf(TKind Kind) const;
  Integer WidthOf(TKind Kind) const;
  // The field's number in Value (the hour in twelve-hour form when there is a half of the day).
  Integer NumberOf(TKind Kind, TDateTime Value) const;
  // Value with the field set to Number, brought into range.
  TDateTime WithNumber(TKind Kind, Integer Number, TDateTime Value) const;
  Integer TypedNumber() const;
  void AddLiteral(Char Ch);

  std::vector<TPiece> FPieces;  // the literal pieces' text; a field's is made when asked
  std::vector<TField> FFields;
  Integer FSelected = 0;
  String FTyped;  // digits typed into the selected field, not yet taken
  bool FTwelveHour = false;
  String FAm, FPm;
};
