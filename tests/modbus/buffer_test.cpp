/*
 * Checks the byte buffer that Modbus frames are built and read in, its two checksums and its bit
 * packing. A put writes at the cursor and moves it on, while a get leaves it in place, so a reader
 * has to seek between fields. Room for a put is measured against the capacity, but the cursor may
 * not be set beyond the size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modbus/ModbusBuffer.h"
#include "error_of.h"

namespace {

std::vector<Byte> Bytes(const TModbusBuffer& b) { return {b.StartPtr(), b.StartPtr() + b.Size()}; }

TEST(ModbusBuffer, FillsToCapacityThenRefusesWithoutChange) {
  TModbusBuffer b(256);
  EXPECT_EQ(b.Position(), 0);
  EXPECT_EQ(b.Size(), 0);
  // Byte i holds the value i, so a partly written word at position 255 would show as a changed
  // last byte.
  for (int i = 0; i < 256; ++i) b.PutByte(static_cast<Byte>(i));
  EXPECT_EQ(ErrorOf([&] { b.PutByte(0); }),
            u"There is not enough space in the buffer to perform the requested action");
  EXPECT_EQ(b.Size(), 256);
  // A word that does not fit is refused before anything is written.
  b.SetPosition(255);
  EXPECT_EQ(ErrorOf([&] { b.PutWordHiLo(0xABCD); }),
            u"There is not enough space in the buffer to perform the requested action");
  EXPECT_EQ(b.StartPtr()[255], 255);
  EXPECT_EQ(b.Position(), 255);
}

TEST(ModbusBuffer, WordOrderAndNonAdvancingReads) {
  TModbusBuffer hi(8), lo(8);
  hi.PutWordHiLo(0x0102);
  lo.PutWordLoHi(0x0102);
  EXPECT_EQ(Bytes(hi), (std::vector<Byte>{1, 2}));
  EXPECT_EQ(Bytes(lo), (std::vector<Byte>{2, 1}));
  EXPECT_EQ(lo.Position(), 2);
  EXPECT_EQ(lo.Size(), 2);

  // Reading starts with a rewind, since the puts left the cursor at 2, behind the data.
  hi.Seek(smBufStart);
  EXPECT_EQ(hi.GetByte(), 1);
  EXPECT_EQ(hi.GetByte(), 1);
  EXPECT_EQ(hi.GetWordHiLo(), 0x0102);
  EXPECT_EQ(hi.GetWordLoHi(), 0x0201);
  hi.Seek(smNextByte);
  EXPECT_EQ(hi.GetByte(), 2);
}

TEST(ModbusBuffer, ShortFrameFailsAtTheSeekPastSize) {
  TModbusBuffer b(16);
  b.PutBlock("\x01\x02\x03\x04\x05", 5);
  b.SetPosition(4);
  EXPECT_NO_THROW(b.GetWordHiLo());  // measured against the capacity
  // From position 4 a word step leads to 6, past the size of 5. This is where a truncated frame
  // shows up, as the read before it succeeded.
  EXPECT_EQ(ErrorOf([&] { b.Seek(smNextWord); }), u"Buffer position is invalid (6)");
  EXPECT_EQ(b.Position(), 4);
  b.Seek(smBufStart);
  EXPECT_EQ(ErrorOf([&] { b.Seek(smPriorByte); }), u"Buffer position is invalid (-1)");
  b.Seek(smBufEnd);
  EXPECT_EQ(b.Position(), 5);
}

TEST(ModbusBuffer, SizeAndPositionWrites) {
  TModbusBuffer b(8);
  b.PutBlock("\x01\x02\x03\x04\x05", 5);
  b.SetPosition(4);
  b.SetSize(2);
  EXPECT_EQ(b.Position(), 2);  // pulled back to the new peak
  EXPECT_EQ(ErrorOf([&] { b.SetSize(9); }), u"Buffer size is invalid (9)");
  EXPECT_EQ(ErrorOf([&] { b.SetSize(-1); }), u"Buffer size is invalid (-1)");
  EXPECT_EQ(ErrorOf([&] { b.SetPosition(3); }), u"Buffer position is invalid (3)");
  b.SetSize(0);
  EXPECT_EQ(b.Position(), 0);
  // Emptying keeps the block: bytes beyond Size stay.
  EXPECT_EQ(b.StartPtr()[0], 1);
  b.PutBlock("x", 0);
  EXPECT_EQ(b.Size(), 0);
}

TEST(ModbusBuffer, CrcAndLrcOfThePollQuery) {
  TModbusBuffer b(16);
  b.PutBlock("\x01\x03\x00\x00\x00\x0D", 6);
  // The bytes sum to 0x11, and the LRC is the two's complement of that, 0xEF.
  EXPECT_EQ(b.CRC16(), 0x0F84);
  EXPECT_EQ(b.LRC8(), 0xEF);
  // The CRC is computed over the six bytes before the put adds to them, and goes out low byte
  // first.
  b.PutWordLoHi(b.CRC16());
  EXPECT_EQ(Bytes(b), (std::vector<Byte>{1, 3, 0, 0, 0, 0x0D, 0x84, 0x0F}));
  // Only the bytes before the cursor count.
  b.SetPosition(6);
  EXPECT_EQ(b.CRC16(), 0x0F84);
  const Byte digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // 0x4B37 is the standard check value of the Modbus CRC for the digits 1 to 9.
  EXPECT_EQ(CalcCRC16(digits, 9), 0x4B37);
  EXPECT_EQ(CalcLRC8(nullptr, 0), 0);
}

// Bit i lands in byte i / 8 at place i % 8, lowest place first: bit 9 of ten becomes 0x02 in the
// second byte.
TEST(ModbusBits, PackAndUnpack) {
  struct Case {
    int count;
    std::vector<int> set;
    std::vector<Byte> bytes;
  };
  const Case cases[] = {
      {10, {0, 9}, {0x01, 0x02}},
      {8, {0, 7}, {0x81}},
      {9, {8}, {0x00, 0x01}},
      {3, {0, 1, 2}, {0x07}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<bool> bits(c.count);
    for (int i : c.set) bits[i] = true;
    TModbusBuffer b(8);
    PackBits(bits, b);
    EXPECT_EQ(Bytes(b), c.bytes) << c.count;
    EXPECT_EQ(CalcBitByteCount(c.count), static_cast<Integer>(c.bytes.size()));
    // Unpacking no bits still moves the cursor by one, so the position check below would not hold
    // for a count of 0.
    if (c.count == 0) continue;
    b.Seek(smBufStart);
    std::vector<bool> back(c.count);
    UnpackBits(b, back);
    EXPECT_EQ(back, bits);
    EXPECT_EQ(b.Position(), CalcBitByteCount(c.count));
  }
}

TEST(ModbusBits, UnpackIntoAnEmptyArrayConsumesOneByte) {
  TModbusBuffer b(4);
  b.PutBlock("\xFF\xFF", 2);
  b.Seek(smBufStart);
  std::vector<bool> none;
  UnpackBits(b, none);
  EXPECT_EQ(b.Position(), 1);
}

}  // namespace
