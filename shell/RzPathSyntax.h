#pragma once
// How one platform writes file names: separators, roots, drives, "." and ".." segments, letter
// case and the path limit. The rules that turn a typed name into a full path are written once
// over this, so the same code serves the POSIX names the dialog runs with and Windows names.

#include "platform/system/Types.h"

// How a typed name relates to the folder it is typed in.
enum TRzNameForm {
  nfEmpty,     // nothing typed
  nfRelative,  // below the folder
  nfRooted,    // below the root of the folder's drive or share ("\x" on Windows)
  nfComplete   // names its place by itself ("C:\x", "\\srv\share\x", "/x")
};

class TRzPathSyntax {
public:
  virtual ~TRzPathSyntax() = default;

  // The separator written between components.
  virtual Char Separator() const = 0;
  // Whether a file's own name starts after C (the separator; on Windows also a drive's colon).
  virtual bool IsNameDelimiter(Char C) const = 0;
  // Longer than the platform lets a path be: such a name is refused, never cut.
  virtual bool ExceedsPathLimit(const String& Path) const = 0;
  // Whether Text may be typed as a file name at all.
  virtual bool IsValidFileName(const String& Text) const = 0;

  virtual TRzNameForm Classify(const String& Name) const = 0;
  // The path a complete name stands for ("D:" is the root "D:\").
  virtual String CompleteName(const String& Name) const = 0;
  // What a rooted name hangs below in Base ("C:" of "C:\a", "\\srv\share" of "\\srv\share\a");
  // "" when Base has no drive or share.
  virtual String RootPrefix(const String& Base) const = 0;
  // Units of Path's root, which ".." never removes ("C:\" 3, "C:" 2, "/" 1); 0 without a root.
  virtual std::size_t RootLength(const String& Path) const = 0;
  // Components a segment of a typed name removes: 0 for ".", 1 for ".."; -1 for a name.
  virtual Integer LevelsUp(const String& Segment) const = 0;
  // Whether an empty segment ("a\\b", a trailing separator) ends the name, or is skipped.
  virtual bool EmptySegmentEndsName() const = 0;
  // Whether two names or paths name the same thing by their letters.
  virtual bool SameName(const String& A, const String& B) const = 0;
  // Whether Path may be a shortcut that stands for another file.
  virtual bool MayBeShortcut(const String& Path) const = 0;
};

// Drive letters and shares, "\" between components, letters in either case, 260 units at most.
const TRzPathSyntax& WindowsPathSyntax();
// "/" between components, exact letters, PATH_MAX bytes of UTF-8 at most; every file may be a
// symbolic link, which stands for a shortcut here.
const TRzPathSyntax& PosixPathSyntax();

// ---- written once over a syntax -------------------------------------------------------------------

// Base (a folder) and Name combined into a full path; "" for an empty name.
String CombinePath(const TRzPathSyntax& Syntax, const String& Base, const String& Name);
// Up to and including the last name delimiter; "" when there is none.
String ExtractFolderPart(const TRzPathSyntax& Syntax, const String& Path);
// After the last name delimiter.
String ExtractNamePart(const TRzPathSyntax& Syntax, const String& Path);
// From the last "." of the name part, with the dot; "" when the name part has none.
String ExtractExtension(const TRzPathSyntax& Syntax, const String& Path);
