#pragma once
// Reads the fields of a decoded frame at the cursor and steps past them. The fields end before the
// error check: it is never read as data. Running out of fields calls the caller's failure, which
// must not return (the client treats it as an unmatched reply, the server as a bad query).

#include "modbus/ModbusBuffer.h"
#include "modbus/ModbusFraming.h"
#include "modbus/ModbusTypes.h"

class TFieldReader {
public:
  using TFailure = void (*)();

  TFieldReader(TModbusBuffer& buffer, TTransmissionMode mode, Integer offset, TFailure fail)
      : FBuffer(buffer), FLimit(buffer.Size() - ErrorCheckSize(mode)), FFail(fail) {
    FBuffer.SetPosition(offset);
  }
  // Fails unless n more bytes are left before the error check.
  void Require(Integer n) const {
    if (n < 0 || FBuffer.Position() + n > FLimit) FFail();
  }
  Byte ReadByte() {
    Require(1);
    Byte b = FBuffer.GetByte();
    FBuffer.Seek(smNextByte);
    return b;
  }
  Word ReadWord() {
    Require(2);
    Word w = FBuffer.GetWordHiLo();
    FBuffer.Seek(smNextWord);
    return w;
  }
  void ReadValues(TRegValues& values) {
    for (Word& v : values) v = ReadWord();
  }
  // Packed bits; an empty array still takes one byte.
  void ReadValues(TBitValues& bits) {
    Require(bits.empty() ? 1 : CalcBitByteCount(static_cast<Integer>(bits.size())));
    UnpackBits(FBuffer, bits);
  }
  Integer Position() const { return FBuffer.Position(); }

private:
  TModbusBuffer& FBuffer;
  Integer FLimit;
  TFailure FFail;
};
