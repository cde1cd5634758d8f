#pragma once
// Deliberately broken answers of the gauge simulator. The simulator builds these frames itself
// (libmodbus only sends sound ones); the normal answer is built first and then spoiled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum FaultMode {
  fmNone,
  fmSilent,        // no answer at all
  fmException,     // exception reply, code 4 (server failure)
  fmWrongAddress,  // the answer comes from address 2
  fmBadCrc,        // the answer's CRC is wrong
  fmShortFrame,    // the answer lacks its last two data bytes; the byte count still claims them
                   // and the CRC is recomputed over what is sent, so only the length betrays it
  fmEcho           // the query comes back first, then the answer, in one block
};

std::optional<FaultMode> FaultModeFromName(const std::string& name);

uint16_t Crc16(const uint8_t* data, size_t size);
void AppendCrc(std::vector<uint8_t>& frame);

// The RTU frame to send for an RTU query (address, function, data, CRC) under the fault mode;
// empty for no answer. Reads of holding and input registers (3, 4) take their values from
// `registers` (`count` of them from register 0), writes (6, 16) are echoed as the normal answer
// would; other functions are answered with exception 1.
std::vector<uint8_t> BuildFaultyReply(FaultMode mode, const uint8_t* query, int length,
                                      const uint16_t* registers, int count);
