/*
 * Holds the fixed tables of the spreadsheet format: number formats, error codes and texts, colour
 * names and worksheet functions. Position carries the meaning: an entry's index is its format
 * number, its function number or its link to a parallel table, so inserting or removing an entry
 * in the middle renumbers what follows. Functions are listed four to a line, with the number of
 * the first in the trailing comment; their two figures are the fewest and most arguments, as in IF
 * with 2 and 3. The functions here look up a format's text, tell whether a format shows a date or
 * time, and turn a function name into its number.
 */
#include "export/biff/XLSTables.h"

#include <iterator>
#include <utility>

namespace QExport4 {

namespace {

const char16_t* const kBuiltinFormats[] = {
    u"", u"0", u"0.00", u"#,##0", u"#,##0.00", u"_($#,##0_);($#,##0)", u"_($#,##0_);[Red]($#,##0)",
    u"_($#,##0.00_);($#,##0.00)", u"_($#,##0.00_);[Red]($#,##0.00)", u"0%", u"0.00%", u"0.00E+00", u"# ?/?",
    u"# ?\?/??", u"m/d/yy", u"d-mmm-y", u"d-mmm", u"mmmm-yy", u"h:mm AM/PM", u"h:mm:ss AM/PM", u"h:mm",
    u"h:mm:SS", u"m/d/yy h:mm",
    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",  // 23 to 36
    u"(#,##0_);(#,##0)", u"(#,##0_);[Red](#,##0)", u"(#,##0.00_);(#,##0.00)", u"(#,##0.00_);[Red](#,##0.00)",
    u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
    u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)", u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"?\?_);_(@_)",
    u"mm:ss", u"[h]:mm:ss", u"mm:ss.0", u"# #0.0E+0", u"@",
};
// The array takes its size from its entries, so this check catches an entry lost or added. It
// cannot notice two entries that changed places.
static_assert(std::size(kBuiltinFormats) == XlsBuiltinFormatCount, "one text for every built-in format number");

}  // namespace

// Both bounds are tested because the table is a raw array. Index 9 gives 0%, while -1 and
// XlsBuiltinFormatCount both give an empty String, so a caller gets no separate error signal.
String XlsBuiltinFormat(Integer Index) {
  return Index >= 0 && Index < XlsBuiltinFormatCount ? String(kBuiltinFormats[Index]) : String();
}

// Decides from the number alone, without reading the format text, so it also works for numbers the
// table does not hold. Custom formats need their text examined elsewhere, as their numbers say
// nothing about their content.
bool XlsBuiltinFormatIsDateTime(Integer Index) {
  // Both ends of each range count: 14, 22 and 46 are true, 23, 48 and 49 false. The ranges from 50
  // and from 71 lie beyond the text table, so a bounds check against XlsBuiltinFormatCount here
  // would lose them. The first element spells out std::pair because the bare braces after it
  // cannot give the list an element type.
  for (auto [first, last] : {std::pair{14, 22}, {27, 36}, {45, 47}, {50, 58}, {71, 81}})
    if (Index >= first && Index <= last) return true;
  return false;
}

// The byte stored in the file for each error value. The codes are not consecutive, so a code has
// to be searched for here and cannot serve as an index.
const Byte XlsErrorCodes[XlsErrorCount] = {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
// Parallel to XlsErrorCodes: position 1 pairs 0x07 with #DIV/0!, and position 6 pairs 0x2A with
// #N/A. A change to the order must be made in both arrays.
const char16_t* const XlsErrorTexts[XlsErrorCount] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                      u"#NAME?", u"#NUM!",   u"#N/A"};

// The first 40 names run in the same order as the TxlsColor names registered for form files, so
// position 16 is Red in both; the last 16 are numbered entries. The size is fixed at 56: an extra
// name fails to compile, but a missing one would leave a null pointer at the end.
const char16_t* const XlsColorNames[56] = {
    u"Black", u"Brown", u"Olive Green", u"Dark Green", u"Dark Teal", u"Dark Blue", u"Indigo", u"Gray-80%",
    u"Dark Red", u"Orange", u"Dark Yellow", u"Green", u"Teal", u"Blue", u"Blue-Gray", u"Gray-50%", u"Red",
    u"Light Orange", u"Lime", u"Sea Green", u"Aqua", u"Light Blue", u"Violet", u"Gray-40%", u"Pink", u"Gold",
    u"Yellow", u"Bright Green", u"Turquoise", u"Sky Blue", u"Plum", u"Gray-25%", u"Rose", u"Tan",
    u"Light Yellow", u"Liht Green", u"Light Turquoise", u"Pale Blue", u"Lavender", u"White",
    u"Color1", u"Color2", u"Color3", u"Color4", u"Color5", u"Color6", u"Color7", u"Color8",
    u"Color9", u"Color10", u"Color11", u"Color12", u"Color13", u"Color14", u"Color15", u"Color16",
};

// clang-format off
const TXLS_FUNCTION XlsFunctions[XlsFunctionCount] = {
    {1, 99, u"COUNT"}, {2, 3, u"IF"}, {1, 1, u"ISNA"}, {1, 1, u"ISERROR"},  // 0
    {1, 99, u"SUM"}, {1, 99, u"AVERAGE"}, {1, 99, u"MIN"}, {1, 99, u"MAX"},  // 4
    {0, 1, u"ROW"}, {0, 1, u"COLUMN"}, {0, 0, u"NA"}, {2, 99, u"NPV"},  // 8
    {1, 99, u"STDEV"}, {1, 2, u"DOLLAR"}, {2, 3, u"FIXED"}, {1, 1, u"SIN"},  // 12
    {1, 1, u"COS"}, {1, 1, u"TAN"}, {1, 1, u"ATAN"}, {0, 0, u"PI"},  // 16
    {1, 1, u"SQRT"}, {1, 1, u"EXP"}, {1, 1, u"LN"}, {1, 1, u"LOG10"},  // 20
    {1, 1, u"ABS"}, {1, 1, u"INT"}, {1, 1, u"SIGN"}, {2, 2, u"ROUND"},  // 24
    {2, 3, u"LOOKUP"}, {2, 4, u"INDEX"}, {2, 2, u"REPT"}, {3, 3, u"MID"},  // 28
    {1, 1, u"LEN"}, {1, 1, u"VALUE"}, {0, 0, u"TRUE"}, {0, 0, u"FALSE"},  // 32
    {1, 99, u"AND"}, {1, 99, u"OR"}, {1, 1, u"NOT"}, {2, 2, u"MOD"},  // 36
    {3, 3, u"DCOUNT"}, {3, 3, u"DSUM"}, {3, 3, u"DAVERAGE"}, {3, 3, u"DMIN"},  // 40
    {3, 3, u"DMAX"}, {3, 3, u"DSTDEV"}, {1, 99, u"VAR"}, {3, 3, u"DVAR"},  // 44
    {2, 2, u"TEXT"}, {1, 4, u"LINEST"}, {1, 4, u"TREND"}, {1, 4, u"LOGEST"},  // 48
    {1, 4, u"GROWTH"}, {1, 1, u"GOTO"}, {0, 1, u"HALT"}, {0, 1, u"RETURN"},  // 52
    {3, 5, u"PV"}, {3, 5, u"FV"}, {3, 5, u"NPER"}, {3, 5, u"PMT"},  // 56
    {3, 6, u"RATE"}, {3, 3, u"MIRR"}, {1, 2, u"IRR"}, {0, 0, u"RAND"},  // 60
    {2, 3, u"MATCH"}, {3, 3, u"DATE"}, {3, 3, u"TIME"}, {1, 1, u"DAY"},  // 64
    {1, 1, u"MONTH"}, {1, 1, u"YEAR"}, {1, 2, u"WEEKDAY"}, {1, 1, u"HOUR"},  // 68
    {1, 1, u"MINUTE"}, {1, 1, u"SECOND"}, {0, 0, u"NOW"}, {1, 1, u"AREAS"},  // 72
    {1, 1, u"ROWS"}, {1, 1, u"COLUMNS"}, {3, 5, u"OFFSET"}, {2, 2, u"ABSREF"},  // 76
    {2, 2, u"RELREF"}, {0, 3, u"ARGUMENT"}, {2, 3, u"SEARCH"}, {1, 1, u"TRANSPOSE"},  // 80
    {0, 2, u"ERROR"}, {0, 0, u"STEP"}, {1, 1, u"TYPE"}, {0, 1, u"ECHO"},  // 84
    {1, 2, u"SET.NAME"}, {0, 0, u"CALLER"}, {1, 1, u"DEREF"}, {0, 2, u"WINDOWS"},  // 88
    {4, 4, u"SERIESSUM"}, {0, 2, u"DOCUMENTS"}, {0, 0, u"ACTIVE.CELL"}, {0, 0, u"SELECTION"},  // 92
    {0, 1, u"RESULT"}, {2, 2, u"ATAN2"}, {1, 1, u"ASIN"}, {1, 1, u"ACOS"},  // 96
    {2, 99, u"CHOOSE"}, {3, 4, u"HLOOKUP"}, {3, 4, u"VLOOKUP"}, {0, 2, u"LINKS"},  // 100
    {1, 7, u"INPUT"}, {1, 1, u"ISREF"}, {1, 1, u"GET.FORMULA"}, {1, 2, u"GET.NAME"},  // 104
    {2, 2, u"SET.VALUE"}, {1, 2, u"LOG"}, {1, 4, u"EXEC"}, {1, 1, u"CHAR"},  // 108
    {1, 1, u"LOWER"}, {1, 1, u"UPPER"}, {1, 1, u"PROPER"}, {1, 2, u"LEFT"},  // 112
    {1, 2, u"RIGHT"}, {2, 2, u"EXACT"}, {1, 1, u"TRIM"}, {4, 4, u"REPLACE"},  // 116
    {3, 4, u"SUBSTITUTE"}, {1, 1, u"CODE"}, {0, 3, u"NAMES"}, {0, 1, u"DIRECTORY"},  // 120
    {2, 3, u"FIND"}, {1, 2, u"CELL"}, {1, 1, u"ISERR"}, {1, 1, u"ISTEXT"},  // 124
    {1, 1, u"ISNUMBER"}, {1, 1, u"ISBLANK"}, {1, 1, u"T"}, {1, 1, u"N"},  // 128
    {1, 2, u"FOPEN"}, {1, 1, u"FCLOSE"}, {1, 1, u"FSIZE"}, {1, 1, u"FREADLN"},  // 132
    {2, 2, u"FREAD"}, {2, 2, u"FWRITELN"}, {2, 2, u"FWRITE"}, {1, 2, u"FPOS"},  // 136
    {1, 1, u"DATEVALUE"}, {1, 1, u"TIMEVALUE"}, {3, 3, u"SLN"}, {4, 4, u"SYD"},  // 140
    {4, 5, u"DDB"}, {1, 3, u"GET.DEF"}, {1, 2, u"REFTEXT"}, {1, 2, u"TEXTREF"},  // 144
    {1, 2, u"INDIRECT"}, {1, 99, u"REGISTER"}, {1, 99, u"CALL"}, {0, 1, u"ADD.BAR"},  // 148
    {2, 4, u"ADD.MENU"}, {3, 5, u"ADD.COMMAND"}, {4, 5, u"ENABLE.COMMAND"}, {4, 5, u"CHECK.COMMAND"},  // 152
    {4, 5, u"RENAME.COMMAND"}, {0, 1, u"SHOW.BAR"}, {2, 3, u"DELETE.MENU"}, {3, 4, u"DELETE.COMMAND"},  // 156
    {1, 3, u"GET.CHART.ITEM"}, {1, 1, u"DIALOG.BOX"}, {1, 1, u"CLEAN"}, {1, 1, u"MDETERM"},  // 160
    {1, 1, u"MINVERSE"}, {2, 2, u"MMULT"}, {0, 2, u"FILES"}, {4, 6, u"IPMT"},  // 164
    {4, 6, u"PPMT"}, {1, 99, u"COUNTA"}, {0, 2, u"CANCEL.KEY"}, {3, 4, u"FOR"},  // 168
    {1, 1, u"WHILE"}, {0, 0, u"BREAK"}, {0, 0, u"NEXT"}, {2, 2, u"INITIATE"},  // 172
    {2, 2, u"REQUEST"}, {3, 3, u"POKE"}, {2, 2, u"EXECUTE"}, {1, 1, u"TERMINATE"},  // 176
    {0, 1, u"RESTART"}, {0, 1, u"HELP"}, {0, 4, u"GET.BAR"}, {1, 99, u"PRODUCT"},  // 180
    {1, 1, u"FACT"}, {1, 2, u"GET.CELL"}, {1, 1, u"GET.WORKSPACE"}, {1, 2, u"GET.WINDOW"},  // 184
    {1, 2, u"GET.DOCUMENT"}, {3, 3, u"DPRODUCT"}, {1, 1, u"ISNONTEXT"}, {0, 3, u"GET.NOTE"},  // 188
    {0, 4, u"NOTE"}, {1, 99, u"STDEVP"}, {1, 99, u"VARP"}, {3, 3, u"DSTDEVP"},  // 192
    {3, 3, u"DVARP"}, {1, 2, u"TRUNC"}, {1, 1, u"ISLOGICAL"}, {3, 3, u"DCOUNTA"},  // 196
    {1, 1, u"DELETE.BAR"}, {1, 1, u"UNREGISTER"}, {1, 1, u"202"}, {1, 1, u"203"},  // 200
    {1, 2, u"USDOLLAR"}, {2, 3, u"FINDB"}, {2, 3, u"SEARCHB"}, {4, 4, u"REPLACEB"},  // 204
    {1, 2, u"LEFTB"}, {1, 2, u"RIGHTB"}, {3, 3, u"MIDB"}, {1, 1, u"LENB"},  // 208
    {2, 2, u"ROUNDUP"}, {2, 2, u"ROUNDDOWN"}, {1, 1, u"ASC"}, {1, 1, u"DBCS"},  // 212
    {2, 3, u"RANK"}, {1, 1, u"217"}, {1, 1, u"218"}, {2, 5, u"ADDRESS"},  // 216
    {2, 3, u"DAYS360"}, {0, 0, u"TODAY"}, {5, 7, u"VDB"}, {0, 0, u"ELSE"},  // 220
    {1, 1, u"ELSE.IF"}, {0, 0, u"END.IF"}, {1, 3, u"FOR.CELL"}, {1, 99, u"MEDIAN"},  // 224
    {1, 99, u"SUMPRODUCT"}, {1, 1, u"SINH"}, {1, 1, u"COSH"}, {1, 1, u"TANH"},  // 228
    {1, 1, u"ASINH"}, {1, 1, u"ACOSH"}, {1, 1, u"ATANH"}, {3, 3, u"DGET"},  // 232
    {2, 11, u"CREATE.OBJECT"}, {0, 1, u"VOLATILE"}, {0, 0, u"LAST.ERROR"}, {0, 2, u"CUSTOM.UNDO"},  // 236
    {0, 3, u"CUSTOM.REPEAT"}, {2, 5, u"FORMULA.CONVERT"}, {2, 4, u"GET.LINK.INFO"}, {1, 4, u"TEXT.BOX"},  // 240
    {1, 1, u"INFO"}, {0, 0, u"GROUP"}, {1, 5, u"GET.OBJECT"}, {4, 5, u"DB"},  // 244
    {0, 1, u"PAUSE"}, {1, 1, u"249"}, {1, 1, u"250"}, {0, 1, u"RESUME"},  // 248
    {2, 2, u"FREQUENCY"}, {0, 2, u"ADD.TOOLBAR"}, {1, 1, u"DELETE.TOOLBAR"}, {1, 1, u"255"},  // 252
    {1, 1, u"RESET.TOOLBAR"}, {1, 1, u"EVALUATE"}, {1, 2, u"GET.TOOLBAR"}, {1, 3, u"GET.TOOL"},  // 256
    {1, 3, u"SPELLING.CHECK"}, {1, 1, u"ERROR.TYPE"}, {0, 1, u"APP.TITLE"}, {0, 1, u"WINDOW.TITLE"},  // 260
    {0, 2, u"SAVE.TOOLBAR"}, {3, 3, u"ENABLE.TOOL"}, {3, 3, u"PRESS.TOOL"}, {2, 3, u"REGISTER.ID"},  // 264
    {1, 2, u"GET.WORKBOOK"}, {1, 99, u"AVEDEV"}, {3, 5, u"BETADIST"}, {1, 1, u"GAMMALN"},  // 268
    {3, 5, u"BETAINV"}, {4, 4, u"BINOMDIST"}, {2, 2, u"CHIDIST"}, {2, 2, u"CHIINV"},  // 272
    {2, 2, u"COMBIN"}, {3, 3, u"CONFIDENCE"}, {3, 3, u"CRITBINOM"}, {1, 1, u"EVEN"},  // 276
    {3, 3, u"EXPONDIST"}, {3, 3, u"FDIST"}, {3, 3, u"FINV"}, {1, 1, u"FISHER"},  // 280
    {1, 1, u"FISHERINV"}, {2, 2, u"FLOOR"}, {4, 4, u"GAMMADIST"}, {3, 3, u"GAMMAINV"},  // 284
    {2, 2, u"CEILING"}, {4, 4, u"HYPGEOMDIST"}, {3, 3, u"LOGNORMDIST"}, {3, 3, u"LOGINV"},  // 288
    {3, 3, u"NEGBINOMDIST"}, {4, 4, u"NORMDIST"}, {1, 1, u"NORMSDIST"}, {3, 3, u"NORMINV"},  // 292
    {1, 1, u"NORMSINV"}, {3, 3, u"STANDARDIZE"}, {1, 1, u"ODD"}, {2, 2, u"PERMUT"},  // 296
    {3, 3, u"POISSON"}, {3, 3, u"TDIST"}, {4, 4, u"WEIBULL"}, {2, 2, u"SUMXMY2"},  // 300
    {2, 2, u"SUMX2MY2"}, {2, 2, u"SUMX2PY2"}, {2, 2, u"CHITEST"}, {2, 2, u"CORREL"},  // 304
    {2, 2, u"COVAR"}, {3, 3, u"FORECAST"}, {2, 2, u"FTEST"}, {2, 2, u"INTERCEPT"},  // 308
    {2, 2, u"PEARSON"}, {2, 2, u"RSQ"}, {2, 2, u"STEYX"}, {2, 2, u"SLOPE"},  // 312
    {4, 4, u"TTEST"}, {3, 4, u"PROB"}, {1, 99, u"DEVSQ"}, {1, 99, u"GEOMEAN"},  // 316
    {1, 99, u"HARMEAN"}, {1, 99, u"SUMSQ"}, {1, 99, u"KURT"}, {1, 99, u"SKEW"},  // 320
    {2, 3, u"ZTEST"}, {2, 2, u"LARGE"}, {2, 2, u"SMALL"}, {2, 2, u"QUARTILE"},  // 324
    {2, 2, u"PERCENTILE"}, {2, 3, u"PERCENTRANK"}, {1, 99, u"MODE"}, {2, 2, u"TRIMMEAN"},  // 328
    {2, 2, u"TINV"}, {1, 1, u"333"}, {3, 4, u"MOVIE.COMMAND"}, {1, 2, u"GET.MOVIE"},  // 332
    {1, 99, u"CONCATENATE"}, {2, 2, u"POWER"}, {2, 8, u"PIVOT.ADD.DATA"}, {1, 2, u"GET.PIVOT.TABLE"},  // 336
    {1, 3, u"GET.PIVOT.FIELD"}, {1, 4, u"GET.PIVOT.ITEM"}, {1, 1, u"RADIANS"}, {1, 1, u"DEGREES"},  // 340
    {2, 99, u"SUBTOTAL"}, {2, 3, u"SUMIF"}, {2, 2, u"COUNTIF"}, {1, 1, u"COUNTBLANK"},  // 344
    {1, 2, u"SCENARIO.GET"}, {1, 2, u"OPTIONS.LISTS.GET"}, {4, 4, u"ISPMT"}, {3, 3, u"DATEDIF"},  // 348
    {1, 1, u"DATESTRING"}, {2, 2, u"NUMBERSTRING"}, {1, 2, u"ROMAN"}, {0, 4, u"OPEN.DIALOG"},  // 352
    {0, 5, u"SAVE.DIALOG"}, {1, 2, u"VIEW.GET"}, {2, 2, u"GETPIVOTDATA"}, {1, 2, u"HYPERLINK"},  // 356
    {1, 1, u"PHONETIC"}, {1, 99, u"AVERAGEA"}, {1, 99, u"MAXA"}, {1, 99, u"MINA"},  // 360
    {1, 99, u"STDEVPA"}, {1, 99, u"VARPA"}, {1, 99, u"STDEVA"}, {1, 99, u"VARA"},  // 364
};
// clang-format on

Integer XlsFunctionNumber(const String& Name) {
  // A linear search whose index is the function number: COUNT gives 0, SUM 4 and VARA 367. The
  // comparison is with the upper-case names as listed, so a caller should pass the name in that
  // form. Numbers without a function name hold their own number as text, such as 202, which keeps
  // the later entries in place; searching for that text therefore finds the slot.
  for (Integer i = 0; i < XlsFunctionCount; ++i)
    if (Name == XlsFunctions[i].Name) return i;
  // Not found is -1 because 0 is a real function, COUNT. Callers must test for a negative result
  // before using it as an index into XlsFunctions.
  return -1;
}

}  // namespace QExport4
