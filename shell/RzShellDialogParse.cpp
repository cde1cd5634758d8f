// The open/save form's OK: the typed text turned into accepted full names, or the form kept open
// with the reason shown; a typed wildcard filters the list instead.

#include "platform/system/FileUtils.h"
#include "shell/RzShellDialogSteps.h"
#include "shell/RzShellUtils.h"

namespace {

bool SameFolder(const TRzPathSyntax& Syntax, const String& A, const String& B) {
  return Syntax.SameName(IncludeTrailingChar(A, Syntax.Separator()), IncludeTrailingChar(B, Syntax.Separator()));
}

bool HasWildcard(const String& Text) { return Text.find_first_of(u"*?") != String::npos; }

// Path becomes the list item of that name when there is one. False, with the first such item
// selected and the user told, when several items carry the name.
bool MatchListItem(IRzOpenSaveFormSide& Side, String& Path) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  const String name = ExtractNamePart(syntax, Path);
  Integer match = -1;
  for (Integer i = 0; i < Side.ListItemCount(); ++i) {
    if (!syntax.SameName(Side.ListItemCaption(i), name)) continue;
    if (match >= 0) {
      ShowOpenSaveRefusal(Side, omAmbiguous, name);
      Side.FocusListItem(match);
      return false;
    }
    match = i;
  }
  if (match >= 0) {
    const String itemPath = Side.ListItemPath(match);
    if (!itemPath.empty()) Path = itemPath;
  }
  return true;
}

// The one typed name: the list's selection when the user chose there last, else the typed path
// with its default extension, looked up in its own folder.
bool AcceptSingleName(IRzOpenSaveFormSide& Side, const String& Base, String& Path) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  String selected;
  if (Side.LastInputState() == lisList && Side.SelectedListItemPath(selected)) {
    // A folder chosen in the list opens: it is never the file returned.
    if (OpenIfFolder(Side, selected)) return false;
    Path = selected;
  } else {
    if (!Side.DefaultExt().empty()) {
      Path = ApplyDefaultExt(Side, Path);
      // The extension may take the name past what the system holds: the name returned is checked
      // as the typed one was.
      const bool validate = !Side.Options().Contains(osoNoValidate);
      if ((validate && !syntax.IsValidFileName(ExtractNamePart(syntax, Path))) || syntax.ExceedsPathLimit(Path)) {
        ShowOpenSaveRefusal(Side, omTooLong, Path);
        return false;
      }
    }
    const String folder = ExtractFolderPart(syntax, Path);
    if (!SameFolder(syntax, folder, Base)) BrowseToFolder(Side, folder);
    // Only the folder's own items may stand for the name: where the list could not follow,
    // a like-named item elsewhere would be another file.
    if (SameFolder(syntax, folder, Side.ListFolderPath()) && !MatchListItem(Side, Path)) return false;
    // The extension may make the name a folder's ("chart" becomes the folder "chart.jpg"): that
    // folder opens, as typing its whole name does.
    if (OpenIfFolder(Side, Path)) return false;
  }
  return CheckFile(Side, Path);
}

// Accepts the names into Selections one by one; any refusal or stop answers false.
bool ParseNames(IRzOpenSaveFormSide& Side, const String& Text) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  const std::vector<String> names = Text.find(u'"') != String::npos ? SplitTypedNames(Text) : std::vector<String>{Text};
  const bool validate = !Side.Options().Contains(osoNoValidate);
  const String base = Side.ListFolderPath();
  bool result = false;
  for (const String& name : names) {
    // Too long a name is refused whole: cut, it would name another file.
    if (syntax.ExceedsPathLimit(name)) {
      ShowOpenSaveRefusal(Side, omTooLong, Text);
      return false;
    }
    if (validate && !syntax.IsValidFileName(Text)) {
      ShowOpenSaveRefusal(Side, omInvalidName, Text);
      return false;
    }
    String path = CombinePath(syntax, base, name);
    if (path.empty()) continue;
    if (syntax.ExceedsPathLimit(path)) {
      ShowOpenSaveRefusal(Side, omTooLong, path);
      return false;
    }
    if (OpenIfFolder(Side, path)) return false;
    // A name ending in the separator asks for a folder; where there is none, there is no file to
    // make of it either.
    if (name.back() == syntax.Separator()) {
      ShowOpenSaveRefusal(Side, omNotFound, name);
      return false;
    }
    if (!Side.Options().Contains(osoNoDereferenceLinks)) path = ResolveLinkTarget(Side, path);
    result = names.size() == 1 ? AcceptSingleName(Side, base, path) : CheckFile(Side, path);
    if (!result) return false;
    Side.Selections()->Add(path);
  }
  return result;
}

// A typed wildcard: opens the folder typed before it, if any, and filters the list by it.
// Nothing is accepted and nothing is asked.
void ApplyUserFilter(IRzOpenSaveFormSide& Side, const String& Text, const String& Mask) {
  const TRzPathSyntax& syntax = Side.PathSyntax();
  const String folder = ExtractFolderPart(syntax, Text);
  if (!folder.empty()) {
    const String path = CombinePath(syntax, Side.ListFolderPath(), folder);
    if (!path.empty() && !syntax.ExceedsPathLimit(path)) OpenIfFolder(Side, path);
  }
  Side.SetUserFilter(Mask);
  Side.SetEditText(Mask);
  Side.SelectAllEditText();
  Side.Selections()->Clear();
}

}  // namespace

bool ParseInputstring(IRzOpenSaveFormSide& Side, const String& Text) {
  Side.Selections()->Clear();
  const bool accepted = ParseNames(Side, Text);
  if (!accepted) Side.Selections()->Clear();
  return accepted;
}

void FormCloseQuery(IRzOpenSaveFormSide& Side, bool ModalResultOK, bool& CanClose) {
  if (ModalResultOK) {
    const String text = Side.EditText();
    const String mask = ExtractNamePart(Side.PathSyntax(), text);
    if (HasWildcard(mask)) {
      CanClose = false;
      ApplyUserFilter(Side, text, mask);
    } else {
      CanClose = ParseInputstring(Side, text);
    }
  }
  if (CanClose && !Side.Options().Contains(osoNoChangeDir)) {
    const String folder = Side.ListFolderPath();
    // A folder that cannot be entered leaves the current directory as it was.
    if (!folder.empty()) SetCurrentDir(folder);
  }
}
