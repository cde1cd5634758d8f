#pragma once
// Properties that older forms stored and that the controls no longer publish: readers that
// take one stored value and drop it, so such forms still load (register them with
// DefineProperty and no writer), and the three obsolete frame properties that framed controls
// and the frame controller map onto their current ones.

#include "platform/classes/Filer.h"
#include "widgets/RzTypes.h"

namespace Rz {

struct TRzOldPropReader {
  static void ReadOldBooleanProp(TReader* Reader);
  static void ReadOldEnumProp(TReader* Reader);
  static void ReadOldIdentProp(TReader* Reader);
  static void ReadOldIntegerProp(TReader* Reader);
  static void ReadOldSetProp(TReader* Reader);
  static void ReadOldStringProp(TReader* Reader);
  // Writes nothing: obsolete properties are never written.
  static void WriteOldProp(TWriter* Writer);
};

// A TFrameStyle stored by name; EReadError for a name that is none.
TFrameStyle ReadFrameStyleIdent(TReader* Reader);

// "FrameFlat" (Boolean: FrameHotTrack; True also FrameStyle fsStatus and FrameHotStyle
// fsLowered), "FrameFocusStyle" (the FrameHotStyle by name) and "FrameFlatStyle" (dropped), for
// any class with SetFrameHotTrack, SetFrameStyle and SetFrameHotStyle.
template <class C>
void DefineOldFrameProperties(TFiler* Filer, C* Target) {
  Filer->DefineProperty(
      u"FrameFlat",
      [Target](TReader* Reader) {
        const bool flat = Reader->ReadBoolean();
        Target->SetFrameHotTrack(flat);
        if (flat) {
          Target->SetFrameStyle(fsStatus);
          Target->SetFrameHotStyle(fsLowered);
        }
      },
      nullptr, false);
  Filer->DefineProperty(
      u"FrameFocusStyle", [Target](TReader* Reader) { Target->SetFrameHotStyle(ReadFrameStyleIdent(Reader)); },
      nullptr, false);
  Filer->DefineProperty(u"FrameFlatStyle", TRzOldPropReader::ReadOldIdentProp, nullptr, false);
}

}  // namespace Rz
