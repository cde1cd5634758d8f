// Global memory blocks, each a record behind its handle, kept in a table of live blocks.

#include "platform/system/GlobalMemory.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/system/OsError.h"

struct HGLOBAL__ {
  std::size_t Size = 0;
  Integer Locks = 0;
  void* Data = nullptr;
};

namespace {

struct TBlocks {
  std::mutex Lock;
  std::unordered_set<HGLOBAL> Live;
};

TBlocks& Blocks() {
  // Never destroyed: blocks freed at exit (the clipboard's) still leave it.
  static auto& blocks = *new TBlocks;
  return blocks;
}

// Runs Action on a live block under the table's lock; a bad handle gives Bad with
// ERROR_INVALID_HANDLE.
template <class R, class F>
R WithBlock(HGLOBAL Block, R Bad, F Action) {
  TBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.Lock);
  if (blocks.Live.count(Block) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return Bad;
  }
  return Action(*Block);
}

}  // namespace

HGLOBAL GlobalAlloc(unsigned, std::size_t Bytes) {
  auto* block = new (std::nothrow) HGLOBAL__;
  // One byte at least, so an empty block still has memory to lock.
  void* data = block != nullptr ? std::calloc(Bytes == 0 ? 1 : Bytes, 1) : nullptr;
  if (data == nullptr) {
    delete block;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->Size = Bytes;
  block->Data = data;
  TBlocks& blocks = Blocks();
  std::lock_guard lock(blocks.Lock);
  blocks.Live.insert(block);
  return block;
}

void* GlobalLock(HGLOBAL Block) {
  return WithBlock(Block, static_cast<void*>(nullptr), [](HGLOBAL__& b) {
    ++b.Locks;
    return b.Data;
  });
}

bool GlobalUnlock(HGLOBAL Block) {
  return WithBlock(Block, false, [](HGLOBAL__& b) {
    if (b.Locks == 0) {
      SetLastError(ERROR_NOT_LOCKED);
      return false;
    }
    if (--b.Locks > 0) return true;
    SetLastError(NO_ERROR);
    return false;
  });
}

std::size_t GlobalSize(HGLOBAL Block) {
  return WithBlock(Block, std::size_t{0}, [](HGLOBAL__& b) { return b.Size; });
}

HGLOBAL GlobalFree(HGLOBAL Block) {
  {
    TBlocks& blocks = Blocks();
    std::lock_guard lock(blocks.Lock);
    if (blocks.Live.erase(Block) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return Block;
    }
  }
  std::free(Block->Data);
  delete Block;
  return nullptr;
}
