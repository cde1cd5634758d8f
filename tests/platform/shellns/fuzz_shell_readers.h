#pragma once
// One fuzz input through the readers of what other programs hand the shell, shared by the
// libFuzzer target and the corpus replay test. Input: a byte that picks the reader, then its
// text: 0 a dropped or pasted URI list, 1 the copied-files text of the clipboard, 2 a desktop
// entry that dropped files are handed to. A path read must hold no NUL (the system would cut it
// there) and go out and back in unchanged; a violation throws, as a fault of the reader.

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
      // Names a shell would take for code, and a second file for the one-run-a-file codes.
      const std::vector<std::string> paths = {"/tmp/x;touch pwned", "/tmp/$(id) \"q\".txt"};
      WriteFuzzScratch("entry.desktop", Data + 1, Size - 1);
      if (const auto commands = shellns::CommandsForFiles(FuzzScratchPath("entry.desktop"), paths))
        if (commands->size() != 1 && commands->size() != paths.size())
          throw std::logic_error("a desktop entry ran neither once nor once a file");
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
                "[Desktop Entry]\r\nType=Application\nName=View\nExec=view %i --t=%%%f %c \"say \\\\\"hi\\\\\"\" %k\n",
                kFuzzDesktopEntry);
  WriteFuzzSeed(Folder, "entry-all.desktop",
                "[Desktop Entry]\nType=Application\nExec=\"/opt/my tool/run\" --x run\\sthis %F %U\n"
                "[Desktop Action New]\nExec=view %f\n",
                kFuzzDesktopEntry);
  WriteFuzzSeed(Folder, "entry-shell.desktop",
                "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \\\\\"$1\\\\\" # 100%%\" sh %u\n",
                kFuzzDesktopEntry);
}
