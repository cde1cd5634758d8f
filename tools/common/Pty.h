#pragma once
// Pseudo-terminal pairs for the tools: the tool keeps the master and a raw-mode slave open, so the
// line stays usable while no peer has the slave open (no hang-up, no echo of early bytes).

#include <string>

struct PtyPair {
  int Master = -1;
  int Slave = -1;
  std::string SlavePath;
};

// Opens a pair with the slave in raw mode and both ends close-on-exec; throws std::runtime_error.
PtyPair OpenRawPty();
void ClosePty(PtyPair& pair);
