#pragma once
// One fuzz input through the readers of what other programs hand the shell, shared by the
// libFuzzer target and the corpus replay test. Input: a byte that picks the reader, then its
// text: 0 a dropped or pasted URI list, 1 the copied-files text of the clipboard, 2 a desktop
// entry that dropped files are handed to. A path read must hold no NUL (the system would cut it
// there) and go out and back in unchanged, and a file handed to a program must reach it only as a
// whole argument; a violation throws, as a fault of the reader.

#include <stdexcept>

#include "platform/shellns/FileUris.h"
#include "platform/shellns/Programs.h"
#include "tests/platform/FuzzSupport.h"

enum : uint8_t { kFuzzUriList, kFuzzCopiedFiles, kFuzzDesktopEntry, kFuzzShellReaders };

inline void CheckFuzzPaths(const std::vector<std::string>& Paths) {
  for (const std::string& path : Paths)
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
      throw std::logic_error("a path read from a URI is not a whole absolute path");
  if (shellns::PathsOfUriList(shellns::UriList(Paths)) != Paths)
    throw std::logic_error("the paths read do not come back from their own URI list");
}

// The entry's commands for two sets of files whose names a shell would take for code: they must
// differ only in whole arguments that are one file's path or URI in each, so a name never becomes
// part of another argument, whatever text the entry holds.
inline void CheckFuzzEntryCommands(const std::string& Entry) {
  const std::vector<std::string> one = {"/tmp/x;touch pwned", "/tmp/$(id) \"q\".txt"},
                                 two = {"/d/`id`|", "/d/'a'&b"};
  const auto first = shellns::CommandsForFiles(Entry, one), second = shellns::CommandsForFiles(Entry, two);
  if (first.has_value() != second.has_value()) throw std::logic_error("the entry takes some names and not others");
  if (!first) return;
  if (first->size() != 1 && first->size() != one.size())
    throw std::logic_error("a desktop entry ran neither once nor once a file");
  auto wholeFile = [](const std::string& Argument, const std::string& Other, const std::vector<std::string>& Paths,
                      const std::vector<std::string>& OtherPaths) {
    for (std::size_t i = 0; i < Paths.size(); ++i)
      if ((Argument == Paths[i] && Other == OtherPaths[i]) ||
          (Argument == shellns::FileUri(Paths[i]) && Other == shellns::FileUri(OtherPaths[i])))
        return true;
    return false;
  };
  if (first->size() != second->size()) throw std::logic_error("the runs depend on the names");
  for (std::size_t run = 0; run < first->size(); ++run) {
    const shellns::TCommand &a = (*first)[run], &b = (*second)[run];
    if (a.size() != b.size()) throw std::logic_error("the arguments' count depends on the names");
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && !wholeFile(a[i], b[i], one, two))
        throw std::logic_error("a file name reached the command inside another argument");
  }
}

inline int FuzzShellReaders(const uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  switch (Data[0] % kFuzzShellReaders) {
    case kFuzzUriList:
      CheckFuzzPaths(shellns::PathsOfUriList(text));
      break;
    case kFuzzCopiedFiles:
      if (const auto files = shellns::ParseCopiedFiles(text)) {
        CheckFuzzPaths(files->Paths);
        if (shellns::ParseCopiedFiles(shellns::CopiedFilesText(*files))->Paths != files->Paths)
          throw std::logic_error("the copied files do not come back from their own text");
      }
      break;
    case kFuzzDesktopEntry: {
      WriteFuzzScratch("entry.desktop", Data + 1, Size - 1);
      CheckFuzzEntryCommands(FuzzScratchPath("entry.desktop"));
      break;
    }
  }
  return 0;
}

// What the shell itself writes and what other programs' drags, clipboards and launchers hold.
inline void WriteShellReaderSeeds(const std::string& Folder) {
  const std::vector<std::string> paths = {"/tmp/plain.txt", "/home/\xE6\xB5\x8B/a b.csv", "/tmp/50%#1?x=y&z;.txt",
                                          "/tmp/tab\tnew\nline.txt"};
  WriteFuzzSeed(Folder, "uri-list", shellns::UriList(paths), kFuzzUriList);
  WriteFuzzSeed(Folder, "uri-list-foreign",
                std::string("# from a browser\r\nhttps://example.com/x\nfile://localhost/a%2fb\r\nfile:/short\r\n"
                            "\r\nfile:///two\0", 91),
                kFuzzUriList);
  WriteFuzzSeed(Folder, "copied-files", shellns::CopiedFilesText({paths, true}), kFuzzCopiedFiles);
  WriteFuzzSeed(Folder, "copied-files-copy", "copy\r\nfile:///x\r\nfile:///a%00b\r\n", kFuzzCopiedFiles);
  WriteFuzzSeed(Folder, "entry-each.desktop",
                "[Desktop Entry]\r\nType=Application\nName=View\nExec=view %i --t=%%f %c \"say \\\\\"hi\\\\\"\" %k %f\n",
                kFuzzDesktopEntry);
  WriteFuzzSeed(Folder, "entry-all.desktop",
                "[Desktop Entry]\nType=Application\nExec=\"/opt/my tool/run\" --x run\\sthis %F %U\n"
                "[Desktop Action New]\nExec=view %f\n",
                kFuzzDesktopEntry);
  WriteFuzzSeed(Folder, "entry-glued.desktop",
                "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \"%f --file=%u cat;%F $(cat%f) `cat%U`\n",
                kFuzzDesktopEntry);
  WriteFuzzSeed(Folder, "entry-shell.desktop",
                "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \\\\\"$1\\\\\" # 100%%\" sh %u\n",
                kFuzzDesktopEntry);
}
