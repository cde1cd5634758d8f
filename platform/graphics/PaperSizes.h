#pragma once
// The paper sizes a printer's device settings name by code (dmPaperSize): the standard device
// paper codes 1 to 118 with their names and their sizes in tenths of a millimetre, as the
// print set-up dialog offers them.

#include <span>

#include "platform/system/Types.h"

struct TPaperSize {
  SmallInt Code;
  const char16_t* Name;
  // Tenths of a millimetre, as the paper is fed (a "rotated" paper is wider than tall).
  Integer Width, Height;
};

// Every known paper, in the order of their codes.
std::span<const TPaperSize> PaperSizes();
// The paper of a code; nullptr for a code nobody knows.
const TPaperSize* FindPaperSize(SmallInt code);
// The first paper of that size, within a tenth of a millimetre; nullptr when there is none.
const TPaperSize* FindPaperOfSize(Integer width, Integer height);
