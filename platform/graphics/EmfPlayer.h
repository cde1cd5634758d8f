#pragma once
// Plays EMF drawing records (those TEmfRecorder writes) onto a context: the records' pixel frame
// is mapped onto a logical rectangle. Shapes, fonts, wide pens and pictures scale with the
// frame; a thin (cosmetic) pen stays one pixel wide at any scale, as on a printer, so a reduced
// picture keeps every thin line. The context's own state comes back afterwards.

#include <cstddef>

#include "platform/graphics/GdiTypes.h"

// True when data is an EMF file whose every record is one PlayEmf draws.
bool CanPlayEmf(const Byte* data, std::size_t size);
// Plays the records of data (an EMF file, or records alone) with the frame of frameWidth x
// frameHeight pixels stretched onto dest; records it does not know are passed over.
void PlayEmf(HDC dc, const TRect& dest, Integer frameWidth, Integer frameHeight, const Byte* data, std::size_t size);
