/*
 * Keeps an exception's message both as text and as UTF-8, so that what() can return a pointer
 * without converting.
 */
#include "platform/system/Exceptions.h"

#include "platform/system/Format.h"

Exception::Exception(const String& message) : FMessage(message), FWhat(UTF8Encode(message)) {}

Exception::Exception(const String& format, TVarRecs args) : Exception(Format(format, args)) {}

void Exception::SetMessage(const String& message) {
  FMessage = message;
  FWhat = UTF8Encode(message);
}

void Abort() { throw EAbort(u"Operation aborted"); }
