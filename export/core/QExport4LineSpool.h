#pragma once
// Lines held back to be written later, kept in an unnamed temporary file so that memory stays
// the same however many rows an export has. The file goes when the spool does.

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/system/Types.h"

namespace QExport4 {

class TLineSpool {
public:
  // Raises an exception when the line cannot be stored (no temporary file, a full disk).
  void Add(const String& Line);
  // Every line added, in order; the spool is empty afterwards.
  void Replay(const std::function<void(const String&)>& Write);

private:
  struct TClose {
    void operator()(std::FILE* File) const { std::fclose(File); }
  };
  std::unique_ptr<std::FILE, TClose> FFile;
};

}  // namespace QExport4
