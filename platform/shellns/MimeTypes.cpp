// The shared MIME database, read once per process (the globs and generic icons) or per type (the
// comment, cached).

#include "platform/shellns/MimeTypes.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/shellns/UserFolders.h"

namespace shellns {

namespace {

// One globs2 line. LoadDatabase fills Pattern, lowered unless CaseSensitive, and then Classify
// derives Form and Suffix from it, so a later change to Pattern would leave those two stale.
struct TGlob {
  int Weight = 50;
  std::string Type;
  std::string Pattern;  // "*.txt" or a whole name
  bool CaseSensitive = false;
  // What the pattern is, worked out once at load: a folder of thousands of files asks per name.
  enum TForm { gfLiteral, gfSuffix, gfOther } Form = gfOther;
  std::string Suffix;  // of a "*suffix" pattern
};

// Needs a non-empty Pattern, which LoadDatabase ensures by skipping lines without one. "*.tar.gz"
// becomes gfSuffix with ".tar.gz", while "*a*" and patterns holding ? or [ stay gfOther and match
// no name.
void Classify(TGlob& Glob) {
  if (Glob.Pattern.find_first_of("?[") != std::string::npos) return;
  if (Glob.Pattern[0] != '*') {
    Glob.Form = TGlob::gfLiteral;
    return;
  }
  Glob.Suffix = Glob.Pattern.substr(1);
  if (Glob.Suffix.find('*') == std::string::npos) Glob.Form = TGlob::gfSuffix;
}

std::string Lower(std::string Text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII names can be where char is signed.
  std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return std::tolower(c); });
  return Text;
}

// The data folders in the order their entries win: the user's first, then $XDG_DATA_DIRS.
std::vector<std::string> MimeFolders() {
  std::vector<std::string> folders{DataHome() + "/mime"};
  const char* dirs = getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset and gives the two default folders.
  std::stringstream list(dirs != nullptr && *dirs != 0 ? dirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) folders.push_back(dir + "/mime");
  return folders;
}

// Globs and GenericIcons are complete after LoadDatabase; Comments starts empty and grows as
// MimeTypeComment is asked.
struct TDatabase {
  std::vector<TGlob> Globs;
  std::map<std::string, std::string> GenericIcons;
  std::map<std::string, std::string> Comments;
};

TDatabase LoadDatabase() {
  TDatabase db;
  for (const std::string& folder : MimeFolders()) {
    std::ifstream globs(folder + "/globs2");
    for (std::string line; std::getline(globs, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::stringstream fields(line);
      std::string weight, type, pattern, flags;
      // Fields are weight:type:pattern:flags, the last taking the rest of the line.
      // "50:text/plain:*.txt" leaves flags empty, which makes the glob case-insensitive.
      std::getline(fields, weight, ':');
      std::getline(fields, type, ':');
      std::getline(fields, pattern, ':');
      std::getline(fields, flags);
      if (type.empty() || pattern.empty()) continue;
      TGlob glob{std::atoi(weight.c_str()), type, pattern, flags.find("cs") != std::string::npos, TGlob::gfOther, {}};
      // Lowering comes before Classify because Suffix is cut from the pattern and is later
      // compared with the lowered name.
      if (!glob.CaseSensitive) glob.Pattern = Lower(glob.Pattern);
      Classify(glob);
      db.Globs.push_back(glob);
    }
    std::ifstream icons(folder + "/generic-icons");
    for (std::string line; std::getline(icons, line);) {
      auto colon = line.find(':');
      // emplace keeps an icon already present, so the user's folder, read first, wins over the
      // system ones.
      if (colon != std::string::npos) db.GenericIcons.emplace(line.substr(0, colon), line.substr(colon + 1));
    }
  }
  return db;
}

// Held by the three public functions for their whole run, since MimeTypeComment inserts into the
// shared database.
std::mutex& DatabaseLock() {
  static std::mutex lock;
  return lock;
}

// Loaded on the first call and kept, so later edits to globs2 or generic-icons go unseen by this
// process.
TDatabase& Database() {
  static TDatabase db = LoadDatabase();
  return db;
}

// Only the two glob forms the database uses for file kinds: "*suffix" and a literal name.
bool Matches(const TGlob& Glob, const std::string& Name, const std::string& LowerName) {
  const std::string& name = Glob.CaseSensitive ? Name : LowerName;
  switch (Glob.Form) {
    case TGlob::gfLiteral: return name == Glob.Pattern;
    case TGlob::gfSuffix:
      // The name must be longer than the suffix: a file called just ".txt" does not match "*.txt".
      return name.size() > Glob.Suffix.size() &&
             name.compare(name.size() - Glob.Suffix.size(), Glob.Suffix.size(), Glob.Suffix) == 0;
    case TGlob::gfOther: return false;
  }
  return false;
}

// "&amp;" comes last so that "&amp;lt;" ends as "&lt;" and is not decoded twice. Searching on from
// at + 1 steps past the character just written.
std::string Unescape(std::string Text) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (auto [entity, text] : entities)
    for (std::size_t at = Text.find(entity); at != std::string::npos; at = Text.find(entity, at + 1))
      Text.replace(at, std::char_traits<char>::length(entity), text);
  return Text;
}

// Folders are tried in order of precedence; one whose file is missing or has no complete plain
// comment element passes the question on to the next.
std::string ReadComment(const std::string& MimeType) {
  for (const std::string& folder : MimeFolders()) {
    std::ifstream in(folder + "/" + MimeType + ".xml");
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    // The untranslated comment is the one without an xml:lang attribute.
    const std::string open = "<comment>";
    std::string xml = text.str();
    auto start = xml.find(open);
    if (start == std::string::npos) continue;
    start += open.size();
    auto end = xml.find("</comment>", start);
    if (end != std::string::npos) return Unescape(xml.substr(start, end - start));
  }
  return "";
}

}  // namespace

// The highest weight wins, then the longer pattern: at equal weight "*.tar.gz" beats "*.gz" for
// "a.tar.gz". On a full tie the glob loaded first stays, which favours the user's folder.
std::string MimeTypeOfName(const std::string& Name) {
  std::lock_guard<std::mutex> guard(DatabaseLock());
  std::string lower = Lower(Name);
  const TGlob* best = nullptr;
  for (const TGlob& glob : Database().Globs) {
    if (!Matches(glob, Name, lower)) continue;
    if (best == nullptr || glob.Weight > best->Weight ||
        (glob.Weight == best->Weight && glob.Pattern.size() > best->Pattern.size()))
      best = &glob;
  }
  return best != nullptr ? best->Type : "";
}

std::string MimeTypeComment(const std::string& MimeType) {
  // The type becomes part of a file path in ReadComment, where ".." could lead out of the mime
  // folder.
  if (MimeType.empty() || MimeType.find("..") != std::string::npos) return "";
  std::lock_guard<std::mutex> guard(DatabaseLock());
  auto& comments = Database().Comments;
  auto found = comments.find(MimeType);
  // An empty result is cached too, so a type without a comment costs one search of the folders.
  if (found == comments.end()) found = comments.emplace(MimeType, ReadComment(MimeType)).first;
  return found->second;
}

std::string MimeGenericIcon(const std::string& MimeType) {
  std::lock_guard<std::mutex> guard(DatabaseLock());
  auto& icons = Database().GenericIcons;
  auto found = icons.find(MimeType);
  if (found != icons.end()) return found->second;
  // "image/png" gives "image-x-generic"; without a slash the whole text is used as the prefix.
  return MimeType.substr(0, MimeType.find('/')) + "-x-generic";
}

}  // namespace shellns
