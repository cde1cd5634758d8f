// POSIX file names: "/dir/file", one root, exact letters, limits counted in UTF-8 bytes.

#include <climits>

#include "platform/system/FileNameText.h"
#include "shell/RzPathSyntax.h"

namespace {

class TPosixPathSyntax final : public TRzPathSyntax {
public:
  Char Separator() const override { return u'/'; }
  bool IsNameDelimiter(Char C) const override { return C == u'/'; }
  // PATH_MAX counts the terminating zero.
  bool ExceedsPathLimit(const String& Path) const override { return FileNameToBytes(Path).size() >= PATH_MAX; }

  // Any character but the zero may stand in a name; no component may pass NAME_MAX bytes.
  bool IsValidFileName(const String& Text) const override {
    if (Text.find(u'\0') != String::npos) return false;
    std::size_t start = 0;
    while (start <= Text.size()) {
      std::size_t end = Text.find(u'/', start);
      if (end == String::npos) end = Text.size();
      if (FileNameToBytes(std::u16string_view(Text).substr(start, end - start)).size() > NAME_MAX) return false;
      start = end + 1;
    }
    return true;
  }

  TRzNameForm Classify(const String& Name) const override {
    if (Name.empty()) return nfEmpty;
    return Name[0] == u'/' ? nfComplete : nfRelative;
  }
  String CompleteName(const String& Name) const override { return Name; }
  String RootPrefix(const String&) const override { return u""; }
  std::size_t RootLength(const String& Path) const override { return !Path.empty() && Path[0] == u'/' ? 1 : 0; }

  // Only "." and ".." are special; "..." is an ordinary name here.
  Integer LevelsUp(const String& Segment) const override {
    if (Segment == u".") return 0;
    if (Segment == u"..") return 1;
    return -1;
  }

  // "a//b" is "a/b" to the system, so a doubled separator must not cut the name short.
  bool EmptySegmentEndsName() const override { return false; }
  bool SameName(const String& A, const String& B) const override { return A == B; }
  // Any file may be a symbolic link; resolving tells.
  bool MayBeShortcut(const String&) const override { return true; }
};

}  // namespace

const TRzPathSyntax& PosixPathSyntax() {
  static const TPosixPathSyntax syntax;
  return syntax;
}
