#pragma once
// Whether one folder lies within another: what may not be copied or moved into itself, and where
// a tree of folders would lead round in a loop.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace shellns {

// What names a file whatever path leads to it: its device and inode.
struct TFileIdentity {
  dev_t Device;
  ino_t Inode;
  bool operator==(const TFileIdentity&) const = default;
};

// The identity of what Path names, its links followed; nullopt when it cannot be reached.
std::optional<TFileIdentity> IdentityOf(const std::filesystem::path& Path);

// Whether the folder Inner resolves to is Outer or lies below it, by device and inode up Inner's
// resolved chain, so a link (or a second mount) leading into Outer counts as within. Outer
// itself is taken as it is: a link there is copied as a link and holds nothing.
bool IsWithin(const std::filesystem::path& Inner, const std::filesystem::path& Outer);

}  // namespace shellns
