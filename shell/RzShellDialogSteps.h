#pragma once
// The steps the open/save name rules are made of, shared by the parser and the close query.

#include <vector>

#include "shell/RzShellDialogParse.h"

// The names of a text holding double-quoted names ("a b.txt" c.txt), in order, none empty.
std::vector<String> SplitTypedNames(const String& Text);

// The extension a file-type mask gives a name ("*.jpg;*.jpeg" gives ".jpeg"); "" when the mask
// has none, or only a wildcard one ("*.*"), which gives no name an extension.
String TypeExtension(const String& Mask);

// Path with the form's default extension applied as the selected file type asks; sets or clears
// osoExtensionDifferent. Only called with a DefaultExt.
String ApplyDefaultExt(IRzOpenSaveFormSide& Side, const String& Path);

// When Path names a folder, moves the look-in combo there, selects the edit's text and answers
// true. A folder that cannot be bound raises EOleSysError.
bool OpenIfFolder(IRzOpenSaveFormSide& Side, const String& Path);
// Moves the look-in combo to Folder when the shell knows it; false when it does not.
bool BrowseToFolder(IRzOpenSaveFormSide& Side, const String& Folder);

// The target of a shortcut (a symbolic link here); Path itself when it is none or is broken.
String ResolveLinkTarget(IRzOpenSaveFormSide& Side, const String& Path);

// Whether Path may be returned under the options: asks or refuses with a message as they say.
bool CheckFile(IRzOpenSaveFormSide& Side, const String& Path);

enum TRzOpenSaveMessage { omInvalidName, omReadOnly, omReplace, omNotFound, omCreate, omAmbiguous, omTooLong };
// Shows the message with Insert in place of its "%s"; returns the box's mr result.
Integer ShowOpenSaveRefusal(IRzOpenSaveFormSide& Side, TRzOpenSaveMessage Message, const String& Insert);
