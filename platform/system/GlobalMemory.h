#pragma once
// Global memory blocks: the handles data objects hand data over in (a medium over HGLOBAL).
// Blocks are always zero-filled. Every handle is checked: a handle that was never allocated or
// was already freed is refused with ERROR_INVALID_HANDLE instead of touching memory. Any thread.

#include <cstddef>

#include "platform/system/Types.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

// Movable and fixed blocks behave alike here; the flags are accepted as the callers pass them.
enum : unsigned { GMEM_FIXED = 0x0, GMEM_MOVEABLE = 0x2, GMEM_ZEROINIT = 0x40, GHND = 0x42, GPTR = 0x40 };

// nullptr with ERROR_NOT_ENOUGH_MEMORY when the memory cannot be had.
HGLOBAL GlobalAlloc(unsigned Flags, std::size_t Bytes);
// The block's memory, counting one more lock; nullptr for a bad handle.
void* GlobalLock(HGLOBAL Block);
// Counts a lock off. True while locks remain; false once unlocked (GetLastError NO_ERROR), for a
// block that was not locked (ERROR_NOT_LOCKED) and for a bad handle.
bool GlobalUnlock(HGLOBAL Block);
// The size asked for at allocation; 0 for a bad handle.
std::size_t GlobalSize(HGLOBAL Block);
// nullptr when freed; the handle itself when it was bad.
HGLOBAL GlobalFree(HGLOBAL Block);
