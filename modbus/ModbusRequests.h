#pragma once
// Request bodies, function code onward, as a client and a connection's broadcasts queue them,
// and the range limits a request is checked against before it is queued.

#include "modbus/ModbusBuffer.h"
#include "modbus/ModbusTypes.h"

// How many items one request may span, and the messages for a bad count and a bad start.
struct TRangeRule {
  Integer MaxCount;
  const Char* CountInvalid;
  const Char* StartInvalid;
};

extern const TRangeRule ReadBitsRule;       // functions 1, 2
extern const TRangeRule WriteBitsRule;      // function 15
extern const TRangeRule ReadRegsRule;       // functions 3, 4 and 23's read part
extern const TRangeRule WriteRegsRule;      // function 16
extern const TRangeRule ReadWriteRegsRule;  // function 23's write part

// Raises the rule's count message, then its start message when the range passes address 65535.
void CheckRange(Word Start, Integer Count, const TRangeRule& Rule);

// The function code and two words: start and count, or address and value.
void PutStartCount(TModbusBuffer& Query, Byte Command, Word Start, Word Count);
void PutWriteSingleCoil(TModbusBuffer& Query, Word BitAddr, bool BitValue);
void PutWriteMultipleCoils(TModbusBuffer& Query, Word StartBit, const TBitValues& BitValues);
void PutWriteMultipleRegisters(TModbusBuffer& Query, Word StartReg, const TRegValues& RegValues);
