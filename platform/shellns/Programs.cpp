#include "platform/shellns/Programs.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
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

// One argument of an Exec line: its literal text, or a file field code (f, u, F or U) that stands
// as the whole argument.
struct TExecWord {
  std::string Text;
  char FileCode = 0;
};

// The value's escapes (\s \n \t \r \\) undone.
std::string Unescaped(const std::string& Value) {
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
  return text;
}

// Characters a shell gives a meaning to, which an Exec line may hold only inside quotes.
bool Reserved(char C) { return std::string_view("\n\\><~|&;$*?#()`").find(C) != std::string_view::npos; }

// The Exec value's arguments: split at spaces outside quotes. Inside double quotes a backslash
// escapes the next character; single quotes, as entries written for a shell use them
// (sh -c '...' sh %f), keep their text as it stands. "%%" is a percent, a file field code stands
// alone as an argument, the other field codes carry nothing here. Nullopt for a broken line: an
// unclosed quote, a reserved character outside quotes, or a field code inside quotes or joined to
// other text, where a file name would be spliced into text the program may run as shell code
// ("sh -c cat;%f").
std::optional<std::vector<TExecWord>> ExecWords(const std::string& Value) {
  const std::string text = Unescaped(Value);
  std::vector<TExecWord> words;
  TExecWord word;
  bool quotedPart = false;
  char quote = 0;  // the quote a quoted stretch began with
  auto endWord = [&] {
    if (word.FileCode != 0 && (!word.Text.empty() || quotedPart)) return false;
    if (word.FileCode != 0 || !word.Text.empty() || quotedPart) words.push_back(std::move(word));
    word = {};
    quotedPart = false;
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      const char literal = quote == '"' && c == '\\' && i + 1 < text.size() ? text[++i] : c;
      if (literal == '%') {
        if (i + 1 == text.size() || text[++i] != '%') return std::nullopt;
        word.Text += '%';
      } else if (c == quote) {
        quote = 0;
      } else {
        word.Text += literal;
      }
    } else if (c == ' ' || c == '\t') {
      if (!endWord()) return std::nullopt;
    } else if (c == '"' || c == '\'') {
      quote = c;
      quotedPart = true;
    } else if (Reserved(c)) {
      return std::nullopt;
    } else if (c != '%' || i + 1 == text.size()) {
      word.Text += c;
    } else if (const char code = text[++i]; code == '%') {
      word.Text += '%';
    } else if (std::string_view("fuFU").find(code) != std::string_view::npos) {
      if (word.FileCode != 0) return std::nullopt;
      word.FileCode = code;
    }  // %i, %c, %k and the deprecated codes carry nothing here
  }
  if (quote || !endWord()) return std::nullopt;
  return words;
}

// One run of the Exec words: %F and %U expand to every path (or URI), %f and %u to Single's.
TCommand Expand(const std::vector<TExecWord>& Words, const std::vector<std::string>& Paths, const std::string* Single) {
  TCommand command;
  for (const TExecWord& word : Words) {
    const bool uri = word.FileCode == 'u' || word.FileCode == 'U';
    if (word.FileCode == 'F' || word.FileCode == 'U') {
      for (const std::string& path : Paths) command.push_back(uri ? FileUri(path) : path);
    } else if (word.FileCode != 0) {
      if (Single) command.push_back(uri ? FileUri(*Single) : *Single);
    } else {
      command.push_back(word.Text);
    }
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
  for (const TExecWord& word : *words) {
    all = all || word.FileCode == 'F' || word.FileCode == 'U';
    each = each || word.FileCode == 'f' || word.FileCode == 'u';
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
