/*
 * Builds request bodies in the caller's buffer and holds the limits that keep them within one
 * frame. PutStartCount writes the five bytes every builder begins with, and the multiple writes
 * add a byte count and the data. The builders check nothing themselves, so CheckRange has to come
 * first.
 */
#include "modbus/ModbusRequests.h"

#include "modbus/ModbusStrings.h"

// 2008 bits pack into 251 bytes, which with address, function code, byte count and CRC make 256.
const TRangeRule ReadBitsRule{2008, SDiscreteCountInvalid, SStartDiscreteInvalid};
const TRangeRule WriteBitsRule{1976, SDiscreteCountInvalid, SStartDiscreteInvalid};
const TRangeRule ReadRegsRule{125, SRegCountInvalid, SStartRegInvalid};
const TRangeRule WriteRegsRule{123, SRegCountInvalid, SStartRegInvalid};
const TRangeRule ReadWriteRegsRule{121, SRegCountInvalid, SStartRegInvalid};

void CheckRange(Word Start, Integer Count, const TRangeRule& Rule) {
  if (Count < 1 || Count > Rule.MaxCount) RaiseModbusErrorFmt(Rule.CountInvalid, {Rule.MaxCount});
  // Start 65535 with Count 1 passes; Count 2 would end at 65536 and is refused.
  if (Start + Count - 1 > 65535) RaiseModbusErrorFmt(Rule.StartInvalid, {Start});
}

void PutStartCount(TModbusBuffer& Query, Byte Command, Word Start, Word Count) {
  Query.PutByte(Command);
  Query.PutWordHiLo(Start);
  Query.PutWordHiLo(Count);
}

void PutWriteSingleCoil(TModbusBuffer& Query, Word BitAddr, bool BitValue) {
  PutStartCount(Query, 5, BitAddr, BitValue ? 0xFF00 : 0x0000);
}

void PutWriteMultipleCoils(TModbusBuffer& Query, Word StartBit, const TBitValues& BitValues) {
  Integer count = static_cast<Integer>(BitValues.size());
  PutStartCount(Query, 15, StartBit, static_cast<Word>(count));
  Query.PutByte(static_cast<Byte>(CalcBitByteCount(count)));
  PackBits(BitValues, Query);
}

void PutWriteMultipleRegisters(TModbusBuffer& Query, Word StartReg, const TRegValues& RegValues) {
  Integer count = static_cast<Integer>(RegValues.size());
  PutStartCount(Query, 16, StartReg, static_cast<Word>(count));
  Query.PutByte(static_cast<Byte>(2 * count));
  for (Word v : RegValues) Query.PutWordHiLo(v);
}
