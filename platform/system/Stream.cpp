/*
 * Builds size, exact-length transfers and copying on the Read, Write and Seek that a descendant
 * supplies.
 */
#include "platform/system/Stream.h"

#include <algorithm>
#include <vector>

#include "platform/system/Exceptions.h"

Int64 TStream::Size() {
  // Finding the end moves the position, so it is saved here and put back.
  Int64 pos = Seek(0, soCurrent);
  Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(Int64) {}

void TStream::ReadBuffer(void* buffer, Integer count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, Integer count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(u"Stream write error");
}

Int64 TStream::CopyFrom(TStream& source, Int64 count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr Int64 kMaxBuffer = 0xF000;
  // The buffer holds at least one byte; copying 0x1E001 bytes moves 0xF000, 0xF000 and then 1.
  std::vector<char> buffer(static_cast<std::size_t>(std::clamp<Int64>(count, 1, kMaxBuffer)));
  Int64 copied = 0;
  while (copied < count) {
    auto n = static_cast<Integer>(std::min<Int64>(count - copied, kMaxBuffer));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    copied += n;
  }
  return copied;
}
