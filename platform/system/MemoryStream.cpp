/*
 * Implements a stream over a memory block with separate size, position and capacity. A write
 * reserves room, zeroes any gap left by seeking past the end, copies, then advances the position.
 * Growing, clearing and loading all reach SetCapacity, which allocates the block and keeps the
 * size within it. Large transfers run in pieces because a single call counts bytes in an Integer.
 */
#include "platform/system/MemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/system/Exceptions.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"

namespace {

constexpr Int64 kMemoryDelta = 0x2000;

// The mask works because the step is a power of two: 1 and 8192 give 8192, 8193 gives 16384.
Int64 RoundToDelta(Int64 value) { return (value + kMemoryDelta - 1) & ~(kMemoryDelta - 1); }

}  // namespace

// ---- TCustomMemoryStream ----

Integer TCustomMemoryStream::Read(void* buffer, Integer count) {
  // The position may lie beyond the size, which would make the remaining count negative.
  if (count <= 0 || FPosition >= FSize) return 0;
  auto n = static_cast<Integer>(std::min<Int64>(count, FSize - FPosition));
  std::memcpy(buffer, FMemory + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Int64 TCustomMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
  Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : FSize;
  Int64 target = base + offset;
  if (target < 0) return -1;
  FPosition = target;
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
  for (Int64 done = 0; done < FSize;) {
    // Pieces of at most 1 GiB fit an Integer; 2.5 GiB goes out as 1, 1 and 0.5.
    auto n = static_cast<Integer>(std::min<Int64>(FSize - done, 0x40000000));
    stream.WriteBuffer(FMemory + done, n);
    done += n;
  }
}

void TCustomMemoryStream::SaveToFile(const String& fileName) {
  ReplaceFileThroughStream(fileName, [this](TStream& file) { SaveToStream(file); });
}

// ---- TMemoryStream ----

TMemoryStream::~TMemoryStream() { std::free(FMemory); }

void TMemoryStream::SetCapacity(Int64 value) {
  Int64 capacity = value <= 0 ? 0 : RoundToDelta(value);
  if (capacity == FCapacity) return;
  if (capacity == 0) {
    std::free(FMemory);
    FMemory = nullptr;
  } else {
    // The result goes into a separate pointer because a failed realloc leaves the old block valid;
    // the stream is then unchanged when the exception leaves.
    void* block = std::realloc(FMemory, static_cast<size_t>(capacity));
    if (!block) throw EOutOfMemory(u"Out of memory while expanding memory stream");
    FMemory = static_cast<Byte*>(block);
  }
  FCapacity = capacity;
  // A capacity below the size cuts off the content.
  FSize = std::min(FSize, FCapacity);
}

void TMemoryStream::Reserve(Int64 needed) {
  // With 8192 allocated and 8193 needed, this asks for 12288, which SetCapacity rounds to 16384.
  if (needed > FCapacity) SetCapacity(std::max(needed, FCapacity + FCapacity / 2));
}

Integer TMemoryStream::Write(const void* buffer, Integer count) {
  if (count <= 0) return 0;
  Int64 end = FPosition + count;
  if (end > FSize) {
    Reserve(end);
    // Must follow Reserve, which may move the block. With size 10 and position 15, bytes 10 to 14
    // are cleared.
    if (FPosition > FSize) std::memset(FMemory + FSize, 0, static_cast<size_t>(FPosition - FSize));
    FSize = end;
  }
  std::memcpy(FMemory + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(Int64 value) {
  if (value < 0) throw EStreamError(u"Invalid stream size %d", {value});
  Int64 oldSize = FSize;
  SetCapacity(value);
  // realloc does not clear new memory, and spare room in the block may hold bytes from an earlier,
  // larger size.
  if (value > oldSize) std::memset(FMemory + oldSize, 0, static_cast<size_t>(value - oldSize));
  FSize = value;
  if (FPosition > value) FPosition = value;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  FSize = 0;
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  Int64 count = stream.Size();
  SetSize(count);
  for (Int64 done = 0; done < count;) {
    auto n = static_cast<Integer>(std::min<Int64>(count - done, 0x40000000));
    stream.ReadBuffer(FMemory + done, n);
    done += n;
  }
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  // Writers are shut out because the size is taken once, before the bytes are read.
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}
