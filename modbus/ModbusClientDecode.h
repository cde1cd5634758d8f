#pragma once
// Decoding a finished client transaction: the request's fields are read back from the query, the
// reply is checked against them and its values decoded. Works on the transaction alone, so it can
// be driven with any bytes (see the entry points in ModbusFraming.h).
//
// Only a normal reply is looked at. A reply that contradicts the query, or that is shorter than
// what it claims (the error check is never read as data), turns Info.Reply into srUnmatchedReply;
// values decoded before that stay.

#include <memory>

#include "modbus/ModbusTransaction.h"

struct TDecodedReply {
  Byte Command = 0;
  // Functions 1-4, 15, 16 (start and count); 23 uses them for the read part.
  Word Start = 0;
  Word Count = 0;
  TBitValues Bits;
  TRegValues Regs;
  // Function 23's write part.
  Word WriteStart = 0;
  Word WriteCount = 0;
  TRegValues WriteRegs;
  // Functions 5, 6, 22.
  Word Address = 0;
  Word Value = 0;
  bool BitValue = false;
  Word AndMask = 0;
  Word OrMask = 0;
  // Function 8.
  TDiagnosticAction Action = daReturnQueryData;
  Word Result = 0;
  // Function 17.
  TServerIdentificationData Identification;
  // Functions 20, 21.
  std::unique_ptr<TModbusFileRecordList> Records;
};

// Decodes by the query's function code; codes the library does not request decode nothing.
// Exceptions other than the library's own pass through.
TDecodedReply DecodeClientReply(TModbusTransaction& Transaction, TTransmissionMode Mode);
