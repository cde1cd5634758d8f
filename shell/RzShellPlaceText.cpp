/*
 * Passes place text through the platform's expansion of environment variables.
 */
#include "platform/system/Environment.h"
#include "shell/RzShellPlaces.h"

String ExpandPlaceText(const String& Text) { return ExpandEnvironmentStrings(Text); }
