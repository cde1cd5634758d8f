/*
 * Pairs the query and reply buffers of a transaction with its result record, and keeps file
 * records as blocks of registers in an owning list. A record's register count is the size of its
 * value vector, not a separate field, so the two can't disagree. Pointers returned by the list
 * stay the list's property and end with the entry or the list.
 */
#pragma once
// One request and its answer, and the file-record containers of function codes 20 and 21.

#include <memory>

#include "modbus/ModbusBuffer.h"
#include "modbus/ModbusTypes.h"
#include "platform/system/Lists.h"

class TModbusClient;

class TModbusTransaction : public TObject {
public:
  explicit TModbusTransaction(Cardinal BufCapacity);

  TModbusBuffer* QueryBuffer() { return &FQueryBuffer; }
  TModbusBuffer* ReplyBuffer() { return &FReplyBuffer; }

  bool Custom = false;
  TTransactionInfo Info;
  TModbusClient* Originator = nullptr;  // not owned; nil for the connection's own broadcasts
  bool Promiscuous = false;

private:
  TModbusBuffer FQueryBuffer;
  TModbusBuffer FReplyBuffer;
};

class TModbusFileRecord : public TObject {
public:
  TModbusFileRecord(Word AFileID, Word AStartReg, Integer ARegCount);

  Word FileID() const { return FFileID; }
  void SetFileID(Word Value) { FFileID = Value; }
  Word StartReg() const { return FStartReg; }
  void SetStartReg(Word Value);
  Integer RegCount() const { return static_cast<Integer>(FRegValues.size()); }
  void SetRegCount(Integer Value);
  Word RegValues(Integer Index) const { return GetRegValue(Index); }
  void SetRegValues(Integer Index, Word Value) { SetRegValue(Index, Value); }
  // A live reference: later register writes show through it, and a resize may invalidate iterators
  // taken from it.
  const TRegValues& Values() const { return FRegValues; }

  // The last register (start + count - 1) must not pass 9999.
  void AdjustRange(Word AStartReg, Integer ARegCount);
  Word GetRegValue(Integer Index) const;
  void SetRegValue(Integer Index, Word Value);

private:
  // Guards GetRegValue and SetRegValue, since the vector's operator[] does no checking itself.
  void CheckIndex(Integer Index) const;

  Word FFileID;
  TRegValues FRegValues;
  Word FStartReg = 0;
};

class TModbusFileRecordList : public TObject {
public:
  TModbusFileRecordList() = default;
  ~TModbusFileRecordList() override;
  // A copy would hold the same raw pointers and free each record twice.
  TModbusFileRecordList(const TModbusFileRecordList&) = delete;
  TModbusFileRecordList& operator=(const TModbusFileRecordList&) = delete;

  TModbusFileRecord* Add(Word AFileID, Word AStartReg, Integer ARegCount);
  TModbusFileRecord* Add(Word AFileID, Word AStartReg, const TRegValues& RegValues);
  Integer Count() const { return FList.Count(); }
  TModbusFileRecord* Items(Integer Index) { return GetItem(Index); }
  TModbusFileRecord* GetItem(Integer Index);
  void Delete(Integer Index);
  // Frees the record too, so FileRecord dangles afterwards; returns its former index, or a
  // negative value when it isn't in the list.
  Integer Remove(TModbusFileRecord* FileRecord);
  void Clear();

private:
  TList FList;
};
