#pragma once
// Handing files to programs: a program file run with the files as its arguments, a desktop entry
// (".desktop") by its Exec line, as file managers do when files are dropped on them.

#include <optional>
#include <string>
#include <vector>

namespace shellns {

// A program and its arguments.
using TCommand = std::vector<std::string>;

// The command lines that hand Paths to the program at Program: an executable file takes them all
// as its arguments; a desktop entry's Exec line takes them where its field codes say (%F and %U
// all in one run, %f and %u one run a file). Nullopt when Program takes no files: not executable,
// not an application entry, an Exec line without a file field code, or a broken one (an unclosed
// quote, a character such as ; $ or ` outside quotes, a field code inside quotes or joined to
// other text), where a file name would be spliced into text a shell may run. A path reaches the
// program only as a whole argument.
std::optional<std::vector<TCommand>> CommandsForFiles(const std::string& Program, const std::vector<std::string>& Paths);

// Starts the command (its first word looked up on PATH) without waiting for it; it is reaped in
// the background. 0, or the errno of why it could not start.
int StartProgram(const TCommand& Command);

}  // namespace shellns
