/*
 * Keeps a fixed-capacity byte block with one cursor, and adds the checksums and bit packing that
 * frames need. The rule is 0 <= FPosition <= FSize <= FCapacity: SetPosition and SetSize refuse
 * values that break it, and Advance restores it after each write. Both checksums run from offset 0
 * up to the cursor, so a caller puts the cursor behind the last covered byte first. Failures leave
 * as EModbusError through the Raise functions.
 */
#include "modbus/ModbusBuffer.h"

#include <array>
#include <cstring>
#include <mutex>

#include "modbus/ModbusStrings.h"

void RaiseModbusError(const Char* message) { throw EModbusError(String(message)); }

void RaiseModbusErrorFmt(const Char* format, TVarRecs args) { throw EModbusError(String(format), args); }

void RaiseInternalError() { RaiseModbusError(SInternalError); }

// A negative capacity counts as 0. One zeroed byte is allocated even then, so StartPtr never gives
// null, while CheckSpace refuses every put.
TModbusBuffer::TModbusBuffer(Integer ACapacity)
    : FCapacity(ACapacity < 0 ? 0 : ACapacity), FBlock(new Byte[FCapacity > 0 ? FCapacity : 1]()) {}

void TModbusBuffer::SetPosition(Integer Value) {
  if (Value == FPosition) return;
  // Value may equal FSize, which puts the cursor behind the last byte, ready to append.
  if (Value < 0 || Value > FSize) RaiseModbusErrorFmt(SBufferPositionInvalid, {Value});
  FPosition = Value;
}

void TModbusBuffer::SetSize(Integer Value) {
  if (Value == FSize) return;
  if (Value < 0 || Value > FCapacity) RaiseModbusErrorFmt(SBufferSizeInvalid, {Value});
  FSize = Value;
  // Shrinking pulls the cursor back; otherwise it would stand past the end.
  if (FPosition > FSize) FPosition = FSize;
}

void TModbusBuffer::CheckSpace(Integer n) const {
  if (FCapacity - FPosition < n) RaiseModbusError(SBufferNoSpace);
}

void TModbusBuffer::Advance(Integer n) {
  FPosition += n;
  // Overwriting inside the frame keeps its size: a word put at position 2 of 8 bytes moves the
  // cursor to 4 and FSize stays 8.
  if (FPosition > FSize) FSize = FPosition;
}

void TModbusBuffer::PutByte(Byte Data) {
  CheckSpace(1);
  FBlock[FPosition] = Data;
  Advance(1);
}

void TModbusBuffer::PutWordHiLo(Word Data) {
  CheckSpace(2);
  FBlock[FPosition] = static_cast<Byte>(Data >> 8);
  FBlock[FPosition + 1] = static_cast<Byte>(Data);
  Advance(2);
}

void TModbusBuffer::PutWordLoHi(Word Data) {
  CheckSpace(2);
  FBlock[FPosition] = static_cast<Byte>(Data);
  FBlock[FPosition + 1] = static_cast<Byte>(Data >> 8);
  Advance(2);
}

void TModbusBuffer::PutBlock(const void* Buffer, Integer BlockSize) {
  if (BlockSize <= 0) return;
  CheckSpace(BlockSize);
  std::memcpy(FBlock.get() + FPosition, Buffer, static_cast<std::size_t>(BlockSize));
  Advance(BlockSize);
}

Byte TModbusBuffer::GetByte() const {
  CheckSpace(1);
  return FBlock[FPosition];
}

Word TModbusBuffer::GetWordHiLo() const {
  CheckSpace(2);
  return static_cast<Word>(FBlock[FPosition] << 8 | FBlock[FPosition + 1]);
}

Word TModbusBuffer::GetWordLoHi() const {
  CheckSpace(2);
  return static_cast<Word>(FBlock[FPosition + 1] << 8 | FBlock[FPosition]);
}

void TModbusBuffer::GetBlock(void* Buffer, Integer BlockSize) const {
  if (BlockSize <= 0) return;
  CheckSpace(BlockSize);
  std::memcpy(Buffer, FBlock.get() + FPosition, static_cast<std::size_t>(BlockSize));
}

void TModbusBuffer::Seek(TSeekMode Mode) {
  switch (Mode) {
    case smBufStart: FPosition = 0; break;
    case smBufEnd: FPosition = FSize; break;
    // Relative moves go through SetPosition, so a step outside 0..FSize raises and leaves the
    // cursor where it was.
    case smPriorByte: SetPosition(FPosition - 1); break;
    case smNextByte: SetPosition(FPosition + 1); break;
    case smPriorWord: SetPosition(FPosition - 2); break;
    case smNextWord: SetPosition(FPosition + 2); break;
  }
}

Word TModbusBuffer::CRC16() const { return CalcCRC16(FBlock.get(), static_cast<std::size_t>(FPosition)); }

Byte TModbusBuffer::LRC8() const { return CalcLRC8(FBlock.get(), static_cast<std::size_t>(FPosition)); }

namespace {
std::array<Word, 256> gCRCTable;
std::once_flag gCRCTableOnce;

void FillCRCTable() {
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    // The CRC runs low bit first, hence the right shifts and the reflected polynomial; entry 1
    // ends as 0xC0C1.
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
    gCRCTable[i] = static_cast<Word>(value);
  }
}
}  // namespace

// Threads that arrive during the first fill wait for it, so none reads a half-built table.
void InitCRC16Table() { std::call_once(gCRCTableOnce, FillCRCTable); }

Word CalcCRC16(const Byte* data, std::size_t count) {
  InitCRC16Table();
  unsigned sum = 0xFFFF;
  for (std::size_t i = 0; i < count; ++i) sum = gCRCTable[(sum ^ data[i]) & 0xFF] ^ (sum >> 8);
  return static_cast<Word>(sum);
}

Byte CalcLRC8(const Byte* data, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += data[i];
  // The negated sum makes data plus LRC add up to 0 modulo 256: bytes 01 and 03 give FC.
  return static_cast<Byte>(-sum);
}

Integer CalcBitByteCount(Integer BitCount) { return BitCount / 8 + (BitCount % 8 != 0 ? 1 : 0); }

void PackBits(const std::vector<bool>& Bits, TModbusBuffer& Buffer) {
  Byte current = 0;
  for (std::size_t i = 0; i < Bits.size(); ++i) {
    if (Bits[i]) current |= static_cast<Byte>(1u << (i % 8));
    // A byte goes out when full or at the last bit: ten bits with 0 and 9 set give 01, 02. No bits
    // write nothing.
    if (i % 8 == 7 || i + 1 == Bits.size()) {
      Buffer.PutByte(current);
      current = 0;
    }
  }
}

void UnpackBits(TModbusBuffer& Buffer, std::vector<bool>& Bits) {
  Byte current = Buffer.GetByte();
  Buffer.Seek(smNextByte);
  for (std::size_t i = 0; i < Bits.size(); ++i) {
    // The next byte is fetched only when a bit needs it, so exactly 8 bits take one byte.
    if (i > 0 && i % 8 == 0) {
      current = Buffer.GetByte();
      Buffer.Seek(smNextByte);
    }
    Bits[i] = (current >> (i % 8)) & 1;
  }
}
