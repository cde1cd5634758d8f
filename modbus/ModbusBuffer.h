#pragma once
// The frame buffer every Modbus frame lives in, the two error checks (CRC-16 for RTU, LRC for
// ASCII), coil-bit packing and the library's exception class.
//
// A buffer holds one whole decoded frame: address at offset 0, function code and data from 1,
// the error check at the end. Reads never move the cursor: read the field, then Seek past it.
// Reads are checked against the capacity only, so it is the Seek past Size that fails a frame
// too short for what is read from it.

#include <memory>
#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/Types.h"

FG_DECLARE_EXCEPTION(EModbusError, Exception);

[[noreturn]] void RaiseModbusError(const Char* message);
[[noreturn]] void RaiseModbusErrorFmt(const Char* format, TVarRecs args);
[[noreturn]] void RaiseInternalError();

enum TSeekMode { smBufStart, smBufEnd, smPriorByte, smNextByte, smPriorWord, smNextWord };

class TModbusBuffer : public TObject {
public:
  explicit TModbusBuffer(Integer ACapacity);
  TModbusBuffer(const TModbusBuffer&) = delete;
  TModbusBuffer& operator=(const TModbusBuffer&) = delete;

  Integer Capacity() const { return FCapacity; }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  Byte* StartPtr() { return FBlock.get(); }
  const Byte* StartPtr() const { return FBlock.get(); }

  void PutByte(Byte Data);
  void PutWordHiLo(Word Data);
  void PutWordLoHi(Word Data);
  void PutBlock(const void* Buffer, Integer BlockSize);
  Byte GetByte() const;
  Word GetWordHiLo() const;
  Word GetWordLoHi() const;
  void GetBlock(void* Buffer, Integer BlockSize) const;
  void Seek(TSeekMode Mode);

  // Error checks over the bytes before the cursor.
  Word CRC16() const;
  Byte LRC8() const;

private:
  void CheckSpace(Integer n) const;
  void Advance(Integer n);

  Integer FCapacity;
  Integer FPosition = 0;
  Integer FSize = 0;
  std::unique_ptr<Byte[]> FBlock;
};

// Fills the process-wide CRC table; the library's start-up calls it, and CRC16 fills it on first
// use should a program use the buffer before start-up.
void InitCRC16Table();
Word CalcCRC16(const Byte* data, std::size_t count);
Byte CalcLRC8(const Byte* data, std::size_t count);

Integer CalcBitByteCount(Integer BitCount);
void PackBits(const std::vector<bool>& Bits, TModbusBuffer& Buffer);
// Consumes one byte even for an empty array, CalcBitByteCount(n) bytes for n >= 1.
void UnpackBits(TModbusBuffer& Buffer, std::vector<bool>& Bits);
