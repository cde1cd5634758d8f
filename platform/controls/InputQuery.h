#pragma once
// The input box: a prompt, one line of text (at most 255 characters) and OK and Cancel.

#include "platform/system/Types.h"

// Shows Value for editing; on OK Value takes the text and the result is true; on Cancel (or Esc,
// or closing the box) Value stays as it was and the result is false.
bool InputQuery(const String& Caption, const String& Prompt, String& Value);
// The text entered, or Default when the box is cancelled.
String InputBox(const String& Caption, const String& Prompt, const String& Default);
