// Typed names turned into full paths, and paths cut into folder, name and extension, over any
// platform's path syntax.

#include "shell/RzPathSyntax.h"

namespace {

// Drops the last component of Path; the root stays, and a path without a root empties.
void RemoveLastComponent(const TRzPathSyntax& Syntax, String& Path) {
  // For "C:\a" the root is 3 long and the last separator lies inside it, at 2, so the path is cut
  // to "C:\". "C:\a\b" is cut at 4, leaving "C:\a".
  const std::size_t root = Syntax.RootLength(Path);
  if (Path.size() <= root) return;
  const std::size_t separator = Path.find_last_of(Syntax.Separator());
  if (separator == String::npos || separator < root) Path.resize(root);
  else Path.resize(separator);
}

void AppendComponent(const TRzPathSyntax& Syntax, String& Path, const String& Segment) {
  // No separator is added after a root that already ends in one, nor to an empty path, which would
  // otherwise turn a relative result into a rooted one.
  if (!Path.empty() && Path.back() != Syntax.Separator()) Path += Syntax.Separator();
  Path += Segment;
}

// Walks the segments of a relative name from Base.
String WalkRelative(const TRzPathSyntax& Syntax, String Path, const String& Name) {
  std::size_t start = 0;
  while (start <= Name.size()) {
    std::size_t end = Name.find(Syntax.Separator(), start);
    if (end == String::npos) end = Name.size();
    const String segment = Name.substr(start, end - start);
    // After the last segment this passes Name.size() and ends the loop. A trailing separator
    // yields one more, empty segment.
    start = end + 1;
    if (segment.empty()) {
      // For "a\\b" the Windows rules stop after "a", while for "a//b" the POSIX rules go on to
      // "b".
      if (Syntax.EmptySegmentEndsName()) break;
      continue;
    }
    const Integer levels = Syntax.LevelsUp(segment);
    // Zero levels, as for ".", neither appends nor removes.
    if (levels < 0) AppendComponent(Syntax, Path, segment);
    for (Integer i = 0; i < levels; ++i) RemoveLastComponent(Syntax, Path);
  }
  return Path;
}

std::size_t NameStart(const TRzPathSyntax& Syntax, const String& Path) {
  // The result is the position just after the last delimiter: 3 for "/a/b.txt", which splits into
  // "/a/" and "b.txt".
  for (std::size_t i = Path.size(); i > 0; --i)
    if (Syntax.IsNameDelimiter(Path[i - 1])) return i;
  return 0;
}

}  // namespace

String CombinePath(const TRzPathSyntax& Syntax, const String& Base, const String& Name) {
  String base = Base;
  // Short bases such as "/" keep their separator, as it is the whole root. "C:\" becomes "C:", and
  // AppendComponent puts the separator back before a name.
  if (base.size() > 2 && base.back() == Syntax.Separator()) base.pop_back();
  switch (Syntax.Classify(Name)) {
    case nfEmpty: return u"";
    case nfComplete: return Syntax.CompleteName(Name);
    // The name brings its own leading separator: "\x" typed in "C:\a" gives "C:" plus "\x".
    case nfRooted: return Syntax.RootPrefix(base) + Name;
    case nfRelative: break;
  }
  return WalkRelative(Syntax, base, Name);
}

String ExtractFolderPart(const TRzPathSyntax& Syntax, const String& Path) {
  return Path.substr(0, NameStart(Syntax, Path));
}

String ExtractNamePart(const TRzPathSyntax& Syntax, const String& Path) {
  return Path.substr(NameStart(Syntax, Path));
}

// Searching only the name part keeps a dot in a folder from counting: "/a.b/c" has no extension.
// "x.tar.gz" gives ".gz".
String ExtractExtension(const TRzPathSyntax& Syntax, const String& Path) {
  const String name = ExtractNamePart(Syntax, Path);
  const std::size_t dot = name.find_last_of(u'.');
  return dot == String::npos ? String() : name.substr(dot);
}
