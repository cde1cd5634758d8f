/*
 * Keeps 8-bit text in a memory stream, where reads and writes share the inherited position and
 * DataString ignores it.
 */
#include "platform/system/StringStream.h"

#include <algorithm>

TStringStream::TStringStream(const AnsiString& data) {
  WriteString(data);
  FPosition = 0;
}

AnsiString TStringStream::DataString() const {
  if (FSize == 0) return AnsiString();
  return AnsiString(reinterpret_cast<const char*>(FMemory), static_cast<size_t>(FSize));
}

AnsiString TStringStream::ReadString(Integer count) {
  // A negative count or a position past the end gives 0, not a huge size_t.
  Int64 available = std::max<Int64>(0, std::min<Int64>(count, FSize - FPosition));
  AnsiString result(static_cast<size_t>(available), '\0');
  Read(result.data(), static_cast<Integer>(available));
  return result;
}

void TStringStream::WriteString(const AnsiString& data) {
  WriteBuffer(data.data(), static_cast<Integer>(data.size()));
}
