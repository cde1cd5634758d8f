#pragma once
// A memory stream whose content is handled as 8-bit text (bytes in some code page).

#include "platform/system/MemoryStream.h"

class TStringStream : public TMemoryStream {
public:
  TStringStream() = default;
  explicit TStringStream(const AnsiString& data);

  // The whole content as bytes, whatever the position.
  AnsiString DataString() const;
  // Up to count bytes from the position.
  AnsiString ReadString(Integer count);
  void WriteString(const AnsiString& data);
};
