#pragma once
// Streams over a block of memory: TCustomMemoryStream reads a block, TMemoryStream owns a
// growable one.

#include "platform/system/Stream.h"

class TCustomMemoryStream : public TStream {
public:
  Integer Read(void* buffer, Integer count) override;
  // Seeking past the end is allowed (a later write fills the gap with zeros); a negative target
  // leaves the position unchanged and returns -1.
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override { return FSize; }

  void* Memory() const { return FMemory; }

  void SaveToStream(TStream& stream);
  void SaveToFile(const String& fileName);

protected:
  Byte* FMemory = nullptr;
  Int64 FSize = 0;
  Int64 FPosition = 0;
};

class TMemoryStream : public TCustomMemoryStream {
public:
  TMemoryStream() = default;
  ~TMemoryStream() override;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  Integer Write(const void* buffer, Integer count) override;
  // New bytes read as zero; the position moves to the end when it lay beyond the new size.
  void SetSize(Int64 value) override;
  void Clear();

  // Replaces the content with the whole source (read from its start); the position is kept
  // unless it lies beyond the new size.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const String& fileName);

  // The allocated block, kept in whole 8 KiB steps. Appending grows it geometrically so
  // writing a large stream piece by piece does not copy it over and over.
  Int64 Capacity() const { return FCapacity; }
  void SetCapacity(Int64 value);

private:
  void Reserve(Int64 needed);

  Int64 FCapacity = 0;
};
