#include "platform/shellns/Programs.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <utility>

#include "platform/shellns/FileUris.h"

extern char** environ;

namespace shellns {
namespace {

// The value of the Exec key of the entry's [Desktop Entry] group, when it is an application's.
std::optional<std::string> ExecLine(const std::string& Entry) {
  std::ifstream file(Entry);
  std::string line, exec;
  bool inGroup = false, application = false;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with('[')) {
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    if (line.starts_with("Exec=")) exec = line.substr(5);
    if (line == "Type=Application") application = true;
  }
  if (!application || exec.empty()) return std::nullopt;
  return exec;
}

// The value's escapes (\s \n \t \r \\) undone, then its words split at spaces outside double
// quotes, inside which a backslash escapes the next character. Nullopt for a broken line: an
// unclosed quote, or a field code inside quotes (only "%%" may be there), where a file name would
// be spliced into a string the program may run as shell code ("sh -c \"cat %f\"").
std::optional<std::vector<std::string>> ExecWords(const std::string& Value) {
  std::string text;
  for (std::size_t i = 0; i < Value.size(); ++i) {
    if (Value[i] != '\\' || i + 1 == Value.size()) {
      text += Value[i];
      continue;
    }
    switch (const char next = Value[++i]) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      default:
        text += '\\';
        text += next;
    }
  }
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      const char literal = c == '\\' && i + 1 < text.size() ? text[++i] : c;
      if (literal == '%' && (i + 1 == text.size() || text[++i] != '%')) return std::nullopt;
      if (literal == '%') word += "%%";
      else if (c == '"') quoted = false;
      else word += literal;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      inWord = true;
      if (c == '"') quoted = true;
      else word += c;
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

// One run of the Exec words: %F and %U expand to every path (or URI), %f and %u to Single's, %%
// to a percent; the other field codes go.
TCommand Expand(const std::vector<std::string>& Words, const std::vector<std::string>& Paths, const std::string* Single) {
  TCommand command;
  for (const std::string& word : Words) {
    if (word == "%F" || word == "%U") {
      for (const std::string& path : Paths) command.push_back(word == "%U" ? FileUri(path) : path);
      continue;
    }
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        out += word[i];
        continue;
      }
      switch (word[++i]) {
        case '%': out += '%'; break;
        case 'f': if (Single) out += *Single; break;
        case 'u': if (Single) out += FileUri(*Single); break;
        default: break;  // %i, %c, %k and the deprecated codes carry nothing here
      }
    }
    if (!out.empty() || word.empty()) command.push_back(std::move(out));
  }
  return command;
}

}  // namespace

std::optional<std::vector<TCommand>> CommandsForFiles(const std::string& Program, const std::vector<std::string>& Paths) {
  struct stat info;
  if (Paths.empty() || stat(Program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (!Program.ends_with(".desktop")) {
    if (access(Program.c_str(), X_OK) != 0) return std::nullopt;
    TCommand command{Program};
    command.insert(command.end(), Paths.begin(), Paths.end());
    return std::vector<TCommand>{command};
  }
  const auto exec = ExecLine(Program);
  const auto words = exec ? ExecWords(*exec) : std::nullopt;
  if (!words || words->empty()) return std::nullopt;
  bool all = false, each = false;
  for (const std::string& word : *words) {
    all = all || word == "%F" || word == "%U";
    each = each || word.find("%f") != std::string::npos || word.find("%u") != std::string::npos;
  }
  if (all) return std::vector<TCommand>{Expand(*words, Paths, nullptr)};
  if (!each) return std::nullopt;
  std::vector<TCommand> commands;
  for (const std::string& path : Paths) commands.push_back(Expand(*words, Paths, &path));
  return commands;
}

int StartProgram(const TCommand& Command) {
  if (Command.empty()) return ENOENT;
  std::vector<char*> argv;
  for (const std::string& word : Command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (failed != 0) return failed;
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return 0;
}

}  // namespace shellns
