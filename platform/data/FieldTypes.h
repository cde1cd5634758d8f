#pragma once
// The basic vocabulary of data access: field types in the framework's order (tables map "every
// later type" by ordinal, so the order matters), data-set states, the events a data set sends to
// its data sources, and the data-access exception.

#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/Set.h"
#include "platform/system/Types.h"

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate,
  ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo,
  ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT,
  ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid,
  ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord,
  ftShortint, ftByte, ftExtended
};
using TBlobType = TFieldType;  // ftBlob .. ftWideMemo

// "ftInteger" and so on, for messages and tests.
String FieldTypeName(TFieldType type);

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue,
  dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord,
  deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange, deFocusControl,
  deParentScroll, deConnectChange, deReconcileError, deDisabledStateChange
};

// What an OnPostError / OnDeleteError / OnEditError handler decides.
enum TDataAction { daFail, daAbort, daRetry };

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = Set<TLocateOption>;

// An opaque position in a data set; empty means "no bookmark".
using TBookmark = std::vector<Byte>;

// The data-access error: closed or empty data sets, fields that do not exist or do not convert,
// and every failure a storage backend reports.
FG_DECLARE_EXCEPTION(EDatabaseError, Exception);

// Raises EDatabaseError with the message; with a component, "Name: message" as the framework does.
class TComponent;
[[noreturn]] void DatabaseError(const String& message, TComponent* component = nullptr);
[[noreturn]] void DatabaseErrorFmt(const String& format, TVarRecs args, TComponent* component = nullptr);
