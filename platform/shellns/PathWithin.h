#pragma once
// Whether one path lies within another: what may not be copied or moved into itself.

#include <filesystem>

namespace shellns {

// Whether Inner is Outer or lies below it, compared part by part as written (no link followed).
inline bool IsWithin(const std::filesystem::path& Inner, const std::filesystem::path& Outer) {
  auto inner = Inner.begin();
  for (auto part = Outer.begin(); part != Outer.end(); ++part, ++inner)
    if (inner == Inner.end() || *inner != *part) return false;
  return true;
}

}  // namespace shellns
