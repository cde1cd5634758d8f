// Windows file names: "C:\dir\file", "\\server\share\file", "\file" below the current drive.

#include "platform/system/StringUtils.h"
#include "shell/RzPathSyntax.h"

namespace {

constexpr std::size_t kMaxPath = 260;

bool IsDriveForm(const String& Text) { return Text.size() >= 2 && Text[1] == u':'; }
// Something must follow the two separators; a bare "\\" is no network path and Classify treats it
// as rooted.
bool IsNetworkForm(const String& Text) { return Text.size() > 2 && Text[0] == u'\\' && Text[1] == u'\\'; }

// Units of "\\server\share" at the start of a network path.
std::size_t ShareEnd(const String& Path) {
  // In "\\srv\share\a" the search starts after the leading pair, finds 5, then 11, so the share is
  // the first 11 units. If either separator is missing the whole path counts as the share.
  const std::size_t server = Path.find(u'\\', 2);
  if (server == String::npos) return Path.size();
  const std::size_t share = Path.find(u'\\', server + 1);
  return share == String::npos ? Path.size() : share;
}

class TWindowsPathSyntax final : public TRzPathSyntax {
public:
  Char Separator() const override { return u'\\'; }
  bool IsNameDelimiter(Char C) const override { return C == u'\\' || C == u':'; }
  bool ExceedsPathLimit(const String& Path) const override { return Path.size() > kMaxPath; }

  // A leading "\\" of a network path is allowed; a doubled separator anywhere else is not.
  bool IsValidFileName(const String& Text) const override {
    if (Text.find_first_of(u"/<>|") != String::npos) return false;
    // The search starts at 1 so that a leading pair passes. Three separators at the start are
    // still refused, because a pair is then found at 1.
    return Text.find(u"\\\\", 1) == String::npos;
  }

  TRzNameForm Classify(const String& Name) const override {
    if (Name.empty()) return nfEmpty;
    // Network names must be tested before the single leading separator, or "\\srv\share" would be
    // taken for a rooted name.
    if (IsDriveForm(Name) || IsNetworkForm(Name)) return nfComplete;
    if (Name[0] == u'\\') return nfRooted;
    return nfRelative;
  }

  String CompleteName(const String& Name) const override {
    // Only a bare drive gains a separator; longer names come back unchanged.
    return IsDriveForm(Name) && Name.size() == 2 ? Name + u'\\' : Name;
  }

  String RootPrefix(const String& Base) const override {
    // The prefix carries no trailing separator, since CombinePath joins it to a name that starts
    // with one.
    if (IsDriveForm(Base)) return Base.substr(0, 2);
    if (IsNetworkForm(Base)) return Base.substr(0, ShareEnd(Base));
    return u"";
  }

  std::size_t RootLength(const String& Path) const override {
    // The separator belongs to the root when present: 3 for "C:\a", but 2 for "C:a".
    if (IsDriveForm(Path)) return Path.size() >= 3 && Path[2] == u'\\' ? 3 : 2;
    if (IsNetworkForm(Path)) return ShareEnd(Path);
    return !Path.empty() && Path[0] == u'\\' ? 1 : 0;
  }

  // Every run of dots climbs: "..." goes up two folders.
  Integer LevelsUp(const String& Segment) const override {
    // One other character makes the segment an ordinary name, so "..a" gives -1 and is appended.
    if (Segment.empty() || Segment.find_first_not_of(u'.') != String::npos) return -1;
    return static_cast<Integer>(Segment.size()) - 1;
  }

  bool EmptySegmentEndsName() const override { return true; }
  bool SameName(const String& A, const String& B) const override { return AnsiSameText(A, B); }
  bool MayBeShortcut(const String& Path) const override {
    // The comparison ignores case, so "x.LNK" counts as well.
    return SameText(ExtractExtension(*this, Path), u".lnk");
  }
};

}  // namespace

const TRzPathSyntax& WindowsPathSyntax() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const TWindowsPathSyntax syntax;
  return syntax;
}
