#pragma once
// The places bar of the open/save form: the five places the user's policy names under the
// current user's root, or the usual five when there is no policy.

#include <memory>
#include <vector>

#include "shell/RzShellTypes.h"

// One place on the bar: a special folder (CSIDL set, Path empty) or a folder given by path
// (CSIDL csidlNone).
struct TRzPlaceData {
  TCSIDL CSIDL = csidlNone;
  String Caption;
  String Path;
  Integer ImageIndex = 0;

  static std::unique_ptr<TRzPlaceData> ForSpecialFolder(TCSIDL Csidl);
  static std::unique_ptr<TRzPlaceData> ForPath(const String& Text);
};

using TRzPlacesList = std::vector<std::unique_ptr<TRzPlaceData>>;

// Where the policy values live, under HKEY_CURRENT_USER.
inline constexpr const char16_t* kPlacesBarKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Comdlg32\\Placesbar";

// Text with its environment-variable references expanded (kept apart from the namespace headers,
// whose folder ids clash with the environment's).
String ExpandPlaceText(const String& Text);

// The places in the order their values were found; the five defaults when the key is missing.
TRzPlacesList ReadPlacesBar();
