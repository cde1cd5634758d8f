/*
 * Consumes values stored under property names the controls have dropped: each reader takes exactly
 * one value off the stream, so that the next property starts at the right place, and
 * ReadFrameStyleIdent turns a stored name into a style for callers that still map it.
 */
#include "widgets/RzOldProps.h"

#include "platform/classes/Identifiers.h"
#include "platform/classes/Properties.h"

namespace Rz {

void TRzOldPropReader::ReadOldBooleanProp(TReader* Reader) { Reader->ReadBoolean(); }
void TRzOldPropReader::ReadOldEnumProp(TReader* Reader) { Reader->ReadIdent(); }
void TRzOldPropReader::ReadOldIdentProp(TReader* Reader) { Reader->ReadIdent(); }
void TRzOldPropReader::ReadOldIntegerProp(TReader* Reader) { Reader->ReadInteger(); }
void TRzOldPropReader::ReadOldStringProp(TReader* Reader) { Reader->ReadString(); }
void TRzOldPropReader::WriteOldProp(TWriter*) {}

void TRzOldPropReader::ReadOldSetProp(TReader* Reader) {
  if (Reader->NextValue() != vaSet) Reader->Error(u"Invalid property value");
  Reader->SkipValue();
}

TFrameStyle ReadFrameStyleIdent(TReader* Reader) {
  RegisterRzTypes();
  const String name = Reader->ReadIdent();
  const Integer value = GetEnumValue(EnumTypeInfo<TFrameStyle>(), name);
  // The range is checked before the cast, so an unknown name raises an error instead of becoming a
  // style outside the enumeration.
  if (value < fsNone || value > fsFlatBold) Reader->Error(u"Invalid property value " + name);
  return static_cast<TFrameStyle>(value);
}

}  // namespace Rz
