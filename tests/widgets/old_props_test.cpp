// Properties of older forms: read (and mapped where they still mean something), never written.

#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "widgets/RzOldProps.h"

using namespace Rz;

namespace {

// A component stands in for a control whose older forms carry properties that no longer exist.
// Loading text into it sends each obsolete name through DefineProperties, where the value is
// either read and dropped or turned into the current frame settings, while Width takes the
// ordinary published route. Writing it back then shows what is left: only the published property.
class TOldPropsHolder : public TComponent {
  PUBLISHED_CLASS(TOldPropsHolder)
  explicit TOldPropsHolder(TComponent* Owner) : TComponent(Owner) {}
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  void SetFrameHotTrack(bool Value) { FrameHotTrack = Value; }
  void SetFrameStyle(TFrameStyle Value) { FrameStyle = Value; }
  void SetFrameHotStyle(TFrameStyle Value) { FrameHotStyle = Value; }
  // These starting values differ from what the first load expects (true, fsStatus, fsLowered), so
  // a mapping that did nothing would fail the test.
  bool FrameHotTrack = false;
  TFrameStyle FrameStyle = fsFlat;
  TFrameStyle FrameHotStyle = fsFlatBold;

protected:
  void DefineProperties(TFiler* Filer) override {
    TComponent::DefineProperties(Filer);
    // With no writer there is nothing to save, even though the last argument says data is present.
    Filer->DefineProperty(u"FrameSides", TRzOldPropReader::ReadOldSetProp, nullptr, true);
    Filer->DefineProperty(u"ThemeAware", TRzOldPropReader::ReadOldBooleanProp, nullptr, true);
    Filer->DefineProperty(u"OldCount", TRzOldPropReader::ReadOldIntegerProp, nullptr, true);
    Filer->DefineProperty(u"OldName", TRzOldPropReader::ReadOldStringProp, nullptr, true);
    // The opposite arrangement: a writer is given, but false for the last argument keeps it from
    // being called on saving.
    Filer->DefineProperty(u"OldKind", TRzOldPropReader::ReadOldEnumProp, TRzOldPropReader::WriteOldProp, false);
    DefineOldFrameProperties(Filer, this);
  }

private:
  Integer FWidth = 0;
};

const TClassInfo& TOldPropsHolder::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TOldPropsHolder, TComponent>(u"TOldPropsHolder")
                                     .Property(u"Width", &TOldPropsHolder::Width, &TOldPropsHolder::SetWidth)
                                     .Default(0)
                                     .Build();
  return info;
}

TEST(OldProps, AnOlderFormLoadsAndItsObsoletePropertiesAreNeverWritten) {
  RegisterClasses<TOldPropsHolder>();
  TOldPropsHolder holder(nullptr);
  ReadComponentText(&holder,
                    u"object Holder: TOldPropsHolder\n"
                    u"  FrameSides = [sdLeft, sdTop]\n"
                    u"  ThemeAware = False\n"
                    u"  OldCount = 3\n"
                    u"  OldName = 'gone'\n"
                    u"  OldKind = okSomething\n"
                    u"  FrameFlat = True\n"
                    u"  FrameFlatStyle = fsGroove\n"
                    u"  Width = 40\n"
                    u"end\n");
  // Width comes last in the text on purpose: a reader that consumed too little or too much of an
  // old value would upset it.
  EXPECT_EQ(holder.Width(), 40) << "what follows the old values is read as usual";
  EXPECT_TRUE(holder.FrameHotTrack);
  EXPECT_EQ(holder.FrameStyle, fsStatus);
  EXPECT_EQ(holder.FrameHotStyle, fsLowered);
  EXPECT_EQ(ComponentToText(&holder), u"object Holder: TOldPropsHolder\n  Width = 40\nend\n");

  // The same holder is loaded again, so fsStatus and the true flag from the first load are the
  // starting state here.
  ReadComponentText(&holder,
                    u"object Holder: TOldPropsHolder\n"
                    u"  FrameFlat = False\n"
                    u"  FrameFocusStyle = fsButtonDown\n"
                    u"end\n");
  EXPECT_FALSE(holder.FrameHotTrack);
  EXPECT_EQ(holder.FrameHotStyle, fsButtonDown);
  EXPECT_EQ(holder.FrameStyle, fsStatus) << "FrameFlat False leaves the styles alone";
}

TEST(OldProps, AMistypedOldValueIsAReadError) {
  RegisterClasses<TOldPropsHolder>();
  TOldPropsHolder holder(nullptr);
  EXPECT_THROW(ReadComponentText(&holder, u"object Holder: TOldPropsHolder\n  FrameSides = 3\nend\n"), EReadError);
  // An identifier is the right kind of value here, but fsWavy names no frame style.
  EXPECT_THROW(ReadComponentText(&holder, u"object Holder: TOldPropsHolder\n  FrameFocusStyle = fsWavy\nend\n"),
               EReadError);
}

}  // namespace
