/*
 * Turns baud rates and diagnostic actions into numbers, and implements file records and the list
 * that owns them. A new start or length for a record goes through AdjustRange, which keeps the
 * range check in one place. The list stores raw pointers and frees a record when it is deleted,
 * removed or cleared.
 */
#include "modbus/ModbusTransaction.h"

#include "modbus/ModbusStrings.h"

Cardinal BaudRateValue(TBaudRate rate) {
  // Indexed by ordinal, so the entries must keep the order of TBaudRate: br9600 is ordinal 6 and
  // picks 9600. brCustom has no entry and gives 0.
  static constexpr Cardinal rates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                       19200, 38400, 56000, 57600, 115200, 128000, 256000};
  return rate < brCustom ? rates[rate] : 0;
}

Word DiagnosticSubFunction(TDiagnosticAction action) {
  // Also in enum order. Both restart actions map to 1, so the code alone can't tell them apart.
  static constexpr Word codes[] = {0, 1, 1, 2, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
  return codes[action];
}

TModbusTransaction::TModbusTransaction(Cardinal BufCapacity)
    : FQueryBuffer(static_cast<Integer>(BufCapacity)), FReplyBuffer(static_cast<Integer>(BufCapacity)) {}

TModbusFileRecord::TModbusFileRecord(Word AFileID, Word AStartReg, Integer ARegCount) : FFileID(AFileID) {
  AdjustRange(AStartReg, ARegCount);
}

void TModbusFileRecord::SetStartReg(Word Value) {
  if (Value != FStartReg) AdjustRange(Value, RegCount());
}

void TModbusFileRecord::SetRegCount(Integer Value) {
  if (Value != RegCount()) AdjustRange(FStartReg, Value);
}

void TModbusFileRecord::AdjustRange(Word AStartReg, Integer ARegCount) {
  // Start 9990 with 10 registers ends at 9999 and passes; 11 raises. Checking first leaves a
  // refused record as it was.
  if (ARegCount < 0 || AStartReg + ARegCount - 1 > 9999) RaiseModbusErrorFmt(SStartRegInvalid, {AStartReg});
  // Values keep their index when the start moves; growth adds zeros and shrinking drops the tail.
  FRegValues.resize(static_cast<std::size_t>(ARegCount), 0);
  FStartReg = AStartReg;
}

void TModbusFileRecord::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= RegCount()) RaiseModbusErrorFmt(SRegIndexInvalid, {Index});
}

Word TModbusFileRecord::GetRegValue(Integer Index) const {
  CheckIndex(Index);
  return FRegValues[static_cast<std::size_t>(Index)];
}

void TModbusFileRecord::SetRegValue(Integer Index, Word Value) {
  CheckIndex(Index);
  FRegValues[static_cast<std::size_t>(Index)] = Value;
}

TModbusFileRecordList::~TModbusFileRecordList() { Clear(); }

TModbusFileRecord* TModbusFileRecordList::Add(Word AFileID, Word AStartReg, Integer ARegCount) {
  auto record = std::make_unique<TModbusFileRecord>(AFileID, AStartReg, ARegCount);
  // The unique_ptr owns the record until the list holds it, so a failing Add leaks nothing.
  FList.Add(record.get());
  return record.release();
}

TModbusFileRecord* TModbusFileRecordList::Add(Word AFileID, Word AStartReg, const TRegValues& RegValues) {
  TModbusFileRecord* record = Add(AFileID, AStartReg, static_cast<Integer>(RegValues.size()));
  for (std::size_t i = 0; i < RegValues.size(); ++i) record->SetRegValue(static_cast<Integer>(i), RegValues[i]);
  return record;
}

TModbusFileRecord* TModbusFileRecordList::GetItem(Integer Index) {
  return static_cast<TModbusFileRecord*>(FList.Items(Index));
}

void TModbusFileRecordList::Delete(Integer Index) {
  TModbusFileRecord* record = GetItem(Index);
  FList.Delete(Index);
  delete record;
}

Integer TModbusFileRecordList::Remove(TModbusFileRecord* FileRecord) {
  Integer index = FList.IndexOf(FileRecord);
  if (index >= 0) Delete(index);
  return index;
}

void TModbusFileRecordList::Clear() {
  while (Count() > 0) Delete(0);
}
