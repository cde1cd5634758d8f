#pragma once
// TPackageParts: the parts of a zip package while it is written, each in a temporary file of its
// own that has no name, so that a writer killed midway leaves nothing behind, and a part of
// hundreds of megabytes costs disk, not memory. A part is known by its entry name in the package
// ('/' between folders); the parts go into the zip in the order they were first made.

#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

class TPackageParts {
public:
  TPackageParts() = default;
  // The parts' files go with their descriptors.
  ~TPackageParts() { Clear(); }
  TPackageParts(const TPackageParts&) = delete;
  TPackageParts& operator=(const TPackageParts&) = delete;

  // A new empty part under Entry, in place of one of that name. Its descriptor stays the parts';
  // EFCreateError naming the temporary folder when no file can be made there.
  int Create(const String& Entry);
  // The part's descriptor; -1 when there is none.
  int Find(const String& Entry) const;
  // The part's size in bytes; -1 when there is none.
  Int64 Size(const String& Entry) const;
  // Forgets the part; false when there was none.
  bool Remove(const String& Entry);
  void Clear();
  bool Empty() const { return FParts.empty(); }

  struct TPart {
    String Entry;
    int Handle;
  };
  const std::vector<TPart>& All() const { return FParts; }

private:
  std::vector<TPart> FParts;
};

}  // namespace QExport4
