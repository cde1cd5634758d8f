#pragma once
// The enumerations the export framework and its formats share.

#include <bitset>

#include "platform/system/Types.h"

namespace QExport4 {

// Where an exporter reads its rows from.
enum TQExportSource { esDataSet, esListView, esDBGrid, esStringGrid, esCustom };

// The value type of an exported column.
enum TQExportColType {
  ectInteger, ectBigint, ectFloat, ectCurrency, ectDate, ectTime, ectDateTime, ectString, ectBoolean, ectUnknown,
  ectNumeric
};

// A date, a time or both.
inline bool IsDateTimeColType(TQExportColType T) { return T == ectDate || T == ectTime || T == ectDateTime; }

enum TQExportColAlign { ecaLeft, ecaCenter, ecaRight };

// The byte encoding of text output: the user's ANSI, OEM or Macintosh code page, or Unicode.
enum TQExportCharsetType { ectLocalANSI, ectLocalOEM, ectLocalMAC, ectUTF8, ectUTF16, ectUTF32 };

// Picture kinds, in the order a stream of unknown kind is tried.
enum TQEImagePartType { iptBmp, iptGif, iptPng, iptWmf, iptEmf, iptIcon, iptPcx, iptJpeg, iptTiff, iptUnknown };

// Page units: 1 dot = 1/72 inch.
enum TQExportUnits { unInch, unMillimeter, unDot };
enum TQExportPageFormat { pfLetter, pfLegal, pfA3, pfA4, pfA5, pfB5_JIS, pfUS_Std_Fanfold, pfFanfold, pfUser };
enum TQExportPageOrientation { poPortrait, poLandscape };

// Whether data cells take turns through a list of strip styles, by column or by row; option files
// store the ordinal. The XLS writer names the column case ssCol, the Office writers ssColumn.
enum TMSStripStyleType { ssNone, ssColumn, ssRow };
using TxlsStripType = TMSStripStyleType;
inline constexpr TxlsStripType ssCol = ssColumn;

// The characters (codes below 256) a format escapes.
using TQExportCharSet = std::bitset<256>;

}  // namespace QExport4
