#pragma once
// Files a writer makes beside the file it replaces, under short names of their own: they are
// locked for as long as their writer holds them open, so that one a killed writer left behind is
// told from one being written, and removed by the next writer of the same user into that folder.
// They only ever hold new content: a copy of an earlier file is kept under a name of another kind,
// which says what it is and which no writer but its own removes.

#include <sys/types.h>

#include <cerrno>
#include <string>

// A new empty file in the folder open as Folder, under a new short name (set in Name), locked;
// -1 with errno when the folder takes none.
int MakeLockedTempFile(int Folder, mode_t Mode, std::string& Name);
// Removes from the folder open as Folder the files named as those above that this user made and
// no writer holds.
void RemoveLeftovers(int Folder);

// The name a copy of the earlier file Name is kept under beside it: Name then ".earlier" (for
// later attempts ".earlier-2", ...), Name's bytes cut so that the whole fits in Longest bytes.
std::string KeptCopyName(const std::string& Name, int Attempt, std::size_t Longest);

// A new short name of that pattern.
std::string NewTempName();

// Makes a file under a new short name: Link(name) makes it and returns 0, or -1 with errno. The
// name used; "" with errno when Link refuses other than for a name already taken.
template <class TLink>
std::string LinkUnderNewName(TLink Link) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = NewTempName();
    if (Link(name) == 0) return name;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

// How many kept copies of one file there may be at once.
constexpr int kKeptCopyAttempts = 100;

// The same for a kept copy of the earlier file Name.
template <class TLink>
std::string LinkUnderKeptName(const std::string& Name, std::size_t Longest, TLink Link) {
  for (int attempt = 1; attempt <= kKeptCopyAttempts; ++attempt) {
    std::string name = KeptCopyName(Name, attempt, Longest);
    if (Link(name) == 0) return name;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}
