// Files handed to programs: the command lines a program file and desktop entries make of two
// files (quoting, field codes, one run a file), what takes no files, and a program that cannot
// start.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/shellns/FileUris.h"
#include "platform/shellns/Programs.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace shellns;
using TCommands = std::optional<std::vector<TCommand>>;

// Each row becomes a real file in the temporary folder, and CommandsForFiles is asked about that
// path with both files at once. A desktop entry is judged by the Exec line in its text, while the
// program file is judged by its execute bit, so every desktop row is written without that bit.
TEST(Programs, CommandsForFilesFollowTheProgramOrTheEntrysExecLine) {
  TTempFolder folder("programs");
  // The second name is shell code when spliced into a command's text.
  const std::string a = "/d/a b.txt", b = "/d/x;touch pwned", one = FileUri(a), two = FileUri(b);
  const struct {
    const char* Name;
    const char* File;
    const char* Text;
    // Picks the mode given to the file, 0755 or 0644. The two "#!/bin/sh" rows share their text
    // and differ only in this bit.
    bool Executable;
    // The outer vector has one element a run, and each inner one holds the program followed by its
    // arguments. nullopt means the file takes no files at all.
    TCommands Expected;
  } cases[] = {
      {"a program file takes them all", "tool", "#!/bin/sh\n", true, std::vector<TCommand>{{"", a, b}}},
      {"a file that is not executable takes none", "notes", "#!/bin/sh\n", false, std::nullopt},
      {"%F: all in one run, a quoted program with a space", "all.desktop",
       "[Desktop Entry]\nType=Application\nExec=\"/opt/my tool/run\" --x %F\n", false,
       std::vector<TCommand>{{"/opt/my tool/run", "--x", a, b}}},
      {"%f: one run a file", "each.desktop", "[Desktop Entry]\nType=Application\nExec=view %f\n", false,
       std::vector<TCommand>{{"view", a}, {"view", b}}},
      {"%U: URIs", "uris.desktop", "[Desktop Entry]\nType=Application\nExec=view %U\n", false,
       std::vector<TCommand>{{"view", one, two}}},
      {"%% is a percent, %%f the text %f; %i, %c and %k go; escapes inside quotes", "codes.desktop",
       "[Desktop Entry]\nType=Application\nExec=view %i --t=%%f %c \"say \\\\\"hi\\\\\"\" %k %f\n", false,
       std::vector<TCommand>{{"view", "--t=%f", "say \"hi\"", a}, {"view", "--t=%f", "say \"hi\"", b}}},
      {"\\s is a space before the words are split", "space.desktop",
       "[Desktop Entry]\nType=Application\nExec=run\\sthis %F\r\n", false, std::vector<TCommand>{{"run", "this", a, b}}},
      {"no file field code takes none", "plain.desktop", "[Desktop Entry]\nType=Application\nExec=view\n", false,
       std::nullopt},
      {"a link entry takes none", "link.desktop", "[Desktop Entry]\nType=Link\nExec=view %F\nURL=http://x\n", false,
       std::nullopt},
      {"an unclosed quote takes none", "broken.desktop", "[Desktop Entry]\nType=Application\nExec=\"view %F\n", false,
       std::nullopt},
      {"a field code inside quotes takes none: never spliced into the shell's text", "shell.desktop",
       "[Desktop Entry]\nType=Application\nExec=sh -c \"cat %f\"\n", false, std::nullopt},
      {"%F inside quotes takes none", "quoted.desktop", "[Desktop Entry]\nType=Application\nExec=view \"%F\"\n", false,
       std::nullopt},
      {"an escaped percent inside quotes is still a field code", "escaped.desktop",
       "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \\\\%f\" %F\n", false, std::nullopt},
      {"the file as the shell's own argument, %% inside quotes", "argument.desktop",
       "[Desktop Entry]\nType=Application\nExec=sh -c \"cat \\\\\"$1\\\\\" # 100%%\" sh %f\n", false,
       std::vector<TCommand>{{"sh", "-c", "cat \"$1\" # 100%", "sh", a}, {"sh", "-c", "cat \"$1\" # 100%", "sh", b}}},
      {"an action's Exec is not the entry's", "action.desktop",
       "[Desktop Entry]\nType=Application\n[Desktop Action New]\nExec=view %F\n", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = (folder.Path() / c.File).string();
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before chmod and CommandsForFiles see it.
    std::ofstream(path) << c.Text;
    chmod(path.c_str(), c.Executable ? 0755 : 0644);
    TCommands expected = c.Expected;
    // The temporary folder's path is known only at run time, so the table leaves the program's
    // word empty: {"", a, b} becomes {path, a, b}. Testing expected first keeps a nullopt row from
    // being dereferenced.
    if (expected && c.Executable) (*expected)[0][0] = path;
    EXPECT_EQ(CommandsForFiles(path, {a, b}), expected);
  }
  // "tool" still exists from the first row with its execute bit set, so only the empty list can be
  // the cause of nullopt here.
  EXPECT_EQ(CommandsForFiles((folder.Path() / "tool").string(), {}), std::nullopt) << "no files, nothing to run";
  EXPECT_EQ(CommandsForFiles((folder.Path() / "gone").string(), {a}), std::nullopt);
}

TEST(Programs, AProgramThatCannotStartSaysWhy) {
  // The result is an errno value, with 0 for a program that was started.
  EXPECT_EQ(StartProgram({"/nonexistent/tool", "x"}), ENOENT);
  // An empty command has no program word to look at; it must be reported like a missing program,
  // not read out of bounds.
  EXPECT_EQ(StartProgram({}), ENOENT);
  // A bare name without a slash has to be found as well, not only a full path.
  EXPECT_EQ(StartProgram({"true"}), 0);
}

}  // namespace
