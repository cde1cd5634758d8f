/*
 * Turns message buffers into the bytes that travel on the line and back, in binary RTU or hex-text
 * ASCII form, and judges whether a received reply belongs to a query. Outgoing messages get their
 * error check appended before EncodeFrame; DecodeFrame undoes the encoding and verifies that check
 * itself. The ASCII scanner works earlier, cutting one delimited frame out of the raw characters
 * as they arrive. The reply tests move the cursor of the buffers they inspect, so a caller must
 * reposition before reading fields.
 */
#include "modbus/ModbusFraming.h"

#include <cmath>
#include <cstring>

#include "modbus/ModbusStrings.h"

Integer ErrorCheckSize(TTransmissionMode mode) { return mode == tmASCII ? 1 : 2; }
// An ASCII frame of 255 bytes takes 2 * 255 + 3 = 513 characters; RTU bytes travel unchanged, so
// both capacities are 256.
Integer InterimBufferSize(TTransmissionMode mode) { return mode == tmASCII ? 513 : 256; }
Integer PDUCapacity(TTransmissionMode mode) { return mode == tmASCII ? 255 : 256; }
Integer SmallestRequestSize(TTransmissionMode mode) { return 2 + ErrorCheckSize(mode); }
// Address, command and one more byte before the check: 5 bytes in RTU, 4 in ASCII.
// IsExceptionReply relies on this exact length.
Integer SmallestReplySize(TTransmissionMode mode) { return 3 + ErrorCheckSize(mode); }

Integer SmallestRawFrame(TTransmissionMode mode, TConnectionMode connectionMode) {
  Integer size = connectionMode == cmClient ? SmallestReplySize(mode) : SmallestRequestSize(mode);
  return mode == tmASCII ? size + 3 : size;
}

void EmitErrorCheck(TModbusBuffer& buffer, TTransmissionMode mode) {
  if (mode == tmASCII)
    buffer.PutByte(buffer.LRC8());
  else
    buffer.PutWordLoHi(buffer.CRC16());
}

bool VerifyErrorCheck(TModbusBuffer& buffer, TTransmissionMode mode) {
  Integer checkSize = ErrorCheckSize(mode);
  // Keeps the cursor position below from going negative.
  if (buffer.Size() < checkSize) return false;
  buffer.SetPosition(buffer.Size() - checkSize);
  if (mode == tmASCII) return buffer.LRC8() == buffer.GetByte();
  return buffer.CRC16() == buffer.GetWordLoHi();
}

namespace {
Char HexDigit(unsigned nibble) { return static_cast<Char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10); }
Byte HexValue(Byte c) { return static_cast<Byte>(c >= 'A' ? c - 55 : c - 48); }
}  // namespace

Integer EncodeFrame(TModbusBuffer& buffer, TTransmissionMode mode, Byte* out, Integer outSize) {
  Integer size = buffer.Size();
  if (size == 0) return 0;
  const Byte* data = buffer.StartPtr();
  if (mode == tmRTU) {
    if (outSize < size) RaiseModbusError(SFailedEncode);
    std::memcpy(out, data, static_cast<std::size_t>(size));
    return size;
  }
  // Two hex digits per byte plus the colon, CR and LF: 6 bytes become 15 characters.
  Integer needed = 2 * size + 3;
  if (outSize < needed) RaiseModbusError(SFailedEncode);
  Byte* p = out;
  *p++ = ':';
  for (Integer i = 0; i < size; ++i) {
    *p++ = static_cast<Byte>(HexDigit(data[i] >> 4));
    *p++ = static_cast<Byte>(HexDigit(data[i] & 0x0F));
  }
  *p++ = '\r';
  *p = '\n';
  return needed;
}

bool DecodeFrame(const Byte* raw, Integer count, TModbusBuffer& buffer, TTransmissionMode mode,
                 TConnectionMode connectionMode) {
  // A frame rejected for its shape leaves the buffer empty; one that only fails the error check
  // stays in it.
  buffer.SetSize(0);
  if (count < SmallestRawFrame(mode, connectionMode)) return false;
  Integer size;
  if (mode == tmRTU) {
    if (count > buffer.Capacity()) RaiseModbusError(SFailedDecode);
    std::memcpy(buffer.StartPtr(), raw, static_cast<std::size_t>(count));
    size = count;
  } else {
    // A colon, digit pairs and CR LF always add up to an odd count.
    if (count % 2 == 0 || raw[0] != ':' || raw[count - 2] != '\r' || raw[count - 1] != '\n') return false;
    size = (count - 3) / 2;
    if (size > buffer.Capacity()) RaiseModbusError(SFailedDecode);
    Byte* data = buffer.StartPtr();
    for (Integer i = 0; i < size; ++i)
      data[i] = static_cast<Byte>(HexValue(raw[1 + 2 * i]) * 16 + HexValue(raw[2 + 2 * i]));
  }
  // The bytes were written past the buffer's own bookkeeping, and VerifyErrorCheck finds the check
  // from Size().
  buffer.SetSize(size);
  return VerifyErrorCheck(buffer, mode);
}

Byte GetCommandCode(TModbusBuffer& buffer) {
  buffer.SetPosition(1);
  return buffer.GetByte();
}

Byte GetFrameAddress(TModbusBuffer& buffer) {
  buffer.Seek(smBufStart);
  return buffer.GetByte();
}

bool IsReplyAddressValid(TModbusBuffer& query, TModbusBuffer& reply, bool promiscuous) {
  return promiscuous || GetFrameAddress(query) == GetFrameAddress(reply);
}

bool IsReplyCommandValid(TModbusBuffer& query, TModbusBuffer& reply) {
  // An exception reply carries the query's code with the top bit set: 0x83 masks to 0x03 and still
  // matches.
  return (GetCommandCode(reply) & 0x7F) == GetCommandCode(query);
}

bool IsExceptionReply(TModbusBuffer& reply, TTransmissionMode mode) {
  return reply.Size() == SmallestReplySize(mode) && GetCommandCode(reply) > 128;
}

// Call only once IsExceptionReply holds: the length is not tested again here.
void GetReplyException(TModbusBuffer& reply, TServerException& exception, Byte& code) {
  reply.SetPosition(2);
  code = reply.GetByte();
  exception = ServerExceptionFromCode(code);
}

bool StartsWithQuery(const Byte* received, Integer receivedCount, const Byte* query, Integer queryCount) {
  return queryCount > 0 && receivedCount >= queryCount &&
         std::memcmp(received, query, static_cast<std::size_t>(queryCount)) == 0;
}

Cardinal CalcRealSilentInterval(TTransmissionMode mode, TBaudRate baudRate, Cardinal customBaudRate,
                                TDataBits dataBits, TParityScheme parity, TStopBits stopBits,
                                Cardinal silentInterval) {
  Cardinal interval = silentInterval;
  if (mode == tmRTU) {
    Cardinal bits = (parity != psNone ? 1 : 0) + (dataBits == db7 ? 7 : 8) + (stopBits == sb2 ? 2 : 1);
    Cardinal rate = baudRate == brCustom ? customBaudRate : BaudRateValue(baudRate);
    // A custom rate of 0 has no character time; the floor below then stands.
    interval = rate == 0 ? 0 : static_cast<Cardinal>(std::ceil(static_cast<double>(bits * silentInterval * 1000u) / rate));
  }
  // The floor covers ASCII too, where the setting is used unscaled: 4 gives 16.
  return interval < 16 ? 16 : interval;
}

// The new characters must already lie directly behind the kept ones, at buffer + Kept(). Given
// "xx:01" on an empty scanner, the noise is dropped, the colon moves to index 0 and three
// characters are kept.
void TASCIIFrameScanner::Scan(Byte* buffer, Integer count) {
  Integer end = FKept + count;
  // Characters are compacted towards the front; the write index never passes the read index.
  for (Integer i = FKept; i < end && !Finished(); ++i) {
    Byte c = buffer[i];
    // A colon restarts the frame in whatever state, so a truncated frame is dropped in favour of
    // the next one.
    if (c == ':') {
      buffer[0] = c;
      FKept = 1;
      FState = InFrame;
      FStarted = true;
      continue;
    }
    switch (FState) {
      case Idle: break;
      case InFrame:
        buffer[FKept++] = c;
        if (c == '\r') FState = AfterCR;
        break;
      case AfterCR:
        if (c == '\n') {
          buffer[FKept++] = c;
          FState = Complete;
        } else {
          // CR without LF voids the frame; what follows is skipped until another colon.
          FKept = 0;
          FState = Idle;
        }
        break;
      case Complete: break;
    }
  }
}
