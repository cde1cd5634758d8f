#pragma once
// The abstract byte stream. Concrete streams (file, memory, string) derive from it.

#include "platform/system/Types.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
  // Read and Write move up to count bytes and return how many moved.
  virtual Integer Read(void* buffer, Integer count) = 0;
  virtual Integer Write(const void* buffer, Integer count) = 0;
  virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 value) { Seek(value, soBeginning); }
  virtual Int64 Size();
  virtual void SetSize(Int64 value);

  // All or nothing: fewer bytes than asked raise EReadError "Stream read error"
  // or EWriteError "Stream write error".
  void ReadBuffer(void* buffer, Integer count);
  void WriteBuffer(const void* buffer, Integer count);

  // Copies count bytes from source's position; a count of 0 copies the whole source from its start.
  Int64 CopyFrom(TStream& source, Int64 count);
};
