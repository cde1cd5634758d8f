// Typed names as text: several names split out of quotes, and extensions from the file type.

#include "platform/shellns/MimeTypes.h"
#include "platform/system/StringUtils.h"
#include "shell/RzShellDialogSteps.h"
#include "shell/RzShellUtils.h"

namespace {

void AddTrimmed(std::vector<String>& Names, const String& Name) {
  String trimmed = DBCSTrimRight(Name);
  if (!trimmed.empty()) Names.push_back(std::move(trimmed));
}

// An extension is known when the system's type database has a type for it.
bool IsRegisteredExtension(const String& Extension) {
  if (Extension.size() < 2) return false;
  return !shellns::MimeTypeOfName(UTF8Encode(u"name" + Extension)).empty();
}

bool HasWildcard(const String& Text) { return Text.find_first_of(u"*?") != String::npos; }

}  // namespace

// Quotes, blanks and tabs are single units, never half of a pair, so walking unit by unit keeps
// every pair whole.
std::vector<String> SplitTypedNames(const String& Text) {
  enum { between, unquoted, quoted } state = between;
  std::vector<String> names;
  String name;
  for (Char c : Text) {
    switch (state) {
      case between:
        if (c == u'"') {
          name.clear();
          state = quoted;
        } else if (c != u' ' && c != u'\t') {
          name.assign(1, c);
          state = unquoted;
        }
        break;
      case unquoted:
        if (c == u'"') {
          AddTrimmed(names, name);
          name.clear();
          state = quoted;
        } else {
          name += c;
        }
        break;
      case quoted:
        if (c == u'"') {
          AddTrimmed(names, name);
          name.clear();
          state = between;
        } else {
          name += c;
        }
        break;
    }
  }
  AddTrimmed(names, name);
  return names;
}

String TypeExtension(const String& Mask) {
  const std::size_t dot = Mask.find_last_of(u'.');
  if (dot == String::npos) return u"";
  String extension = Mask.substr(dot);
  // "*.*" and "*.jp?" name no one extension: the default one applies instead.
  return HasWildcard(extension) ? String() : extension;
}

String ApplyDefaultExt(IRzOpenSaveFormSide& Side, const String& Path) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  const String extension = ExtractExtension(syntax, Path);
  TRzOpenSaveOptions options = Side.Options();
  String result = Path;
  if (IsRegisteredExtension(extension)) {
    options.Include(osoExtensionDifferent);
  } else {
    const String typeExtension = TypeExtension(Side.SelectedTypeMask());
    if (typeExtension.empty()) {
      result = IncludeTrailingChar(Path, u'.') + Side.DefaultExt();
      options.Exclude(osoExtensionDifferent);
    } else if (!AnsiSameText(extension, typeExtension)) {
      result = IncludeTrailingChar(Path, u'.') + typeExtension.substr(1);
      if (AnsiSameText(typeExtension, u"." + Side.DefaultExt())) options.Exclude(osoExtensionDifferent);
      else options.Include(osoExtensionDifferent);
    }
  }
  Side.SetOptions(options);
  return result;
}
