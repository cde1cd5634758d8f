/*
 * Builds the raw reply frames for the simulator, sound or spoiled in one chosen way.
 * BuildFaultyReply first makes an answer without a CRC, then applies the fault before or after
 * AppendCrc, depending on whether the CRC should cover the damage. An empty frame means that
 * nothing is sent.
 */
#include "tools/gauge-sim/ReplyFaults.h"

namespace {

std::vector<uint8_t> ExceptionReply(uint8_t address, uint8_t function, uint8_t code) {
  // The high bit of the function code marks an exception, so a refused function 3 comes back as
  // 0x83.
  return {address, uint8_t(function | 0x80), code};
}

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// The answer without its CRC.
std::vector<uint8_t> NormalReply(const uint8_t* query, int length, const uint16_t* registers,
                                 int count) {
  const uint8_t address = query[0], function = query[1];
  switch (function) {
    case 3:
    case 4: {
      // Eight bytes are the address, the function, two 16-bit fields and the CRC; anything shorter
      // would be read past its end.
      if (length < 8) return ExceptionReply(address, function, 3);
      const int start = Word(query + 2), n = Word(query + 4);
      // At most 125 registers make 250 data bytes, which still fits the one-byte count in the
      // reply.
      if (n < 1 || n > 125) return ExceptionReply(address, function, 3);
      // The sum is taken in int, so it cannot wrap. With 101 registers, 10 from 95 would end at
      // 105 and is refused with code 2.
      if (start + n > count) return ExceptionReply(address, function, 2);
      std::vector<uint8_t> reply{address, function, uint8_t(2 * n)};
      for (int i = start; i < start + n; ++i) {
        reply.push_back(uint8_t(registers[i] >> 8));
        reply.push_back(uint8_t(registers[i]));
      }
      return reply;
    }
    case 6:
    case 16:
      if (length < 8) return ExceptionReply(address, function, 3);
      // A write is confirmed by its first six bytes: for function 6 the register and its value,
      // for 16 the start and the count.
      return std::vector<uint8_t>(query, query + 6);
    default:
      return ExceptionReply(address, function, 1);
  }
}

}  // namespace

std::optional<FaultMode> FaultModeFromName(const std::string& name) {
  static const std::pair<const char*, FaultMode> names[] = {
      {"none", fmNone},           {"silent", fmSilent},     {"exception", fmException},
      {"wrong-address", fmWrongAddress}, {"bad-crc", fmBadCrc}, {"short", fmShortFrame},
      {"echo", fmEcho}};
  for (auto& [text, mode] : names)
    if (name == text) return mode;
  return std::nullopt;
}

// The Modbus CRC: starts at 0xFFFF and works from the low bit up with the reflected polynomial
// 0xA001.
uint16_t Crc16(const uint8_t* data, size_t size) {
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
  }
  return crc;
}

void AppendCrc(std::vector<uint8_t>& frame) {
  // The CRC goes out low byte first, unlike the registers, which are sent high byte first.
  const uint16_t crc = Crc16(frame.data(), frame.size());
  frame.push_back(uint8_t(crc & 0xFF));
  frame.push_back(uint8_t(crc >> 8));
}

std::vector<uint8_t> BuildFaultyReply(FaultMode mode, const uint8_t* query, int length,
                                      const uint16_t* registers, int count) {
  // Four bytes are the least a query can have: address, function and CRC. The lines below read the
  // first two unchecked.
  if (mode == fmSilent || length < 4) return {};
  std::vector<uint8_t> reply = mode == fmException ? ExceptionReply(query[0], query[1], 4)
                                                   : NormalReply(query, length, registers, count);
  switch (mode) {
    case fmWrongAddress:
      // Address 2 would be the right one for a query sent to 2, so that case answers from 3.
      reply[0] = query[0] == 2 ? 3 : 2;
      AppendCrc(reply);
      break;
    case fmBadCrc:
      AppendCrc(reply);
      // XOR with a nonzero value changes the byte whatever it was, so the CRC can never match by
      // chance.
      reply.back() ^= 0x5A;
      break;
    case fmShortFrame:
      // A 13-register answer shrinks from 29 to 27 bytes before its CRC. Three-byte exception
      // replies keep their length.
      reply.resize(reply.size() > 4 ? reply.size() - 2 : reply.size());
      AppendCrc(reply);
      break;
    case fmEcho:
      AppendCrc(reply);
      // The query goes in after the CRC is computed, so the answer behind it is still a sound
      // frame. It brings its own CRC along.
      reply.insert(reply.begin(), query, query + length);
      break;
    default:
      AppendCrc(reply);
      break;
  }
  return reply;
}
