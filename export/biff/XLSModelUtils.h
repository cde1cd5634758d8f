#pragma once
// What the workbook model's records share: the RK number form, cell names, error names, reading
// bytes and string characters that run on from a record into its CONTINUE records, the byte size
// of a stored string, and the 8-bit and UTF-16 character buffers of the model's strings.

#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

class TbiffRecord;

// The model's 8-bit character buffer: one element (0 to 255) per character.
using TShortData = std::vector<Byte>;

// True with the RK value when the number has an exact RK form.
bool EncodeRK(double Value, Cardinal& RK);
double DecodeRK(Cardinal RK);

// 1 = A, 27 = AA, 702 = ZZ; 0 gives A.
String ColToLetters(Integer Col);
String RowText(Integer Row);
// A1 for row 0, column 0.
String CellName(Integer Row, Integer Col);

// Unknown codes read as "#NULL!"; an unknown name raises "Invalid cell error code: '%s'".
String ErrorCodeToText(Integer Code);
Byte TextToErrorCode(const String& Text);

// Takes Count bytes from the record chain (Dest may be null: the bytes are skipped); running
// past the chain raises "Error reading record".
void ReadMem(TbiffRecord*& Record, Integer& Offset, Integer Count, Byte* Dest);
// Takes the characters Pos..Count-1 of one string from the record chain. A CONTINUE record
// that a string runs into starts with the piece's option byte; a 16-bit piece turns an 8-bit
// string into a 16-bit one.
void ReadChars(TbiffRecord*& Record, Integer& Offset, TShortData& ShortData, Integer Count, Integer& Pos,
               Byte& PieceFlags, Byte& OptionFlags, String& WideData);

// The byte size of the stored string at Pos: count (unless given), option byte, run count and
// far-east size when flagged, characters, runs and far-east data. Size bounds the bytes read.
Integer GetStrLen(bool CountIs16Bit, const Byte* Data, Integer Size, Integer Pos, Integer GivenCount, bool CountGiven);

// True when a number format shows a date or a time: one of y, m, d, h, s (either case) outside
// quoted literals, escaped or padding characters ("\\x", "_x", "*x") and bracketed sections
// ("[Red]", "[$-409]"), or an elapsed time ("[h]", "[mm]").
bool IsDateTimeFormat(const String& Format);

String ShortToWide(const TShortData& Short);
TShortData WideToShort(const String& Wide);

}  // namespace QExport4
