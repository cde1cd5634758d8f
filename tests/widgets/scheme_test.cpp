// The desktop colour scheme from the registry and the colour sets of the gradient looks.

#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/StyleServices.h"
#include "platform/system/Registry.h"
#include "tests/widgets/RegistryFixture.h"
#include "widgets/RzColors.h"
#include "widgets/RzScheme.h"

using namespace Rz;

namespace {

// The tests choose a scheme by writing the registry value and choose themes by installing style
// services; the two are independent, so either can be set first.
class Scheme : public RegistryFolderTest {
protected:
  // The style services and the colour-depth flag are not members of the fixture and would carry
  // over into later tests.
  void TearDown() override {
    SetStyleServices(nullptr);
    RzDetail::SetMoreThan256Colors(true);
    UpdateXPColorScheme();
    RegistryFolderTest::TearDown();
  }
  // Only writes the value, making the key if needed. The scheme held by XPColorScheme() does not
  // follow until UpdateXPColorScheme() is called.
  void SetColorName(const String& name) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", true));
    registry.WriteString(u"ColorName", name);
  }
  void ThemesOn() { SetStyleServices(std::make_unique<TRecordingStyleServices>()); }
};

TEST_F(Scheme, TheColourNameSelectsTheSchemeWhateverItsCase) {
  EXPECT_EQ(GetXPColorScheme(), 0) << "no value: blue";
  struct TCase {
    const char16_t* Name;
    Byte Scheme;
  } cases[] = {{u"NormalColor", 0}, {u"HomeStead", 1}, {u"metallic", 2}, {u"METALLIC", 2}, {u"MeTaLlIc", 2}, {u"", 0}};
  for (const TCase& c : cases) {
    SetColorName(c.Name);
    // The names are plain ASCII, so copying them unit by unit into a narrow string gives a
    // readable message.
    EXPECT_EQ(GetXPColorScheme(), c.Scheme) << std::string(c.Name, c.Name + std::char_traits<char16_t>::length(c.Name));
  }
  UpdateXPColorScheme();
  EXPECT_EQ(XPColorScheme(), 0);
  SetColorName(u"HomeStead");
  // GetXPColorScheme() looks at the registry on each call, while XPColorScheme() returns what the
  // last update found.
  UpdateXPColorScheme();
  EXPECT_EQ(XPColorScheme(), 1);
}

TEST_F(Scheme, TheOfficeLookFollowsTheDesktopSchemeOnlyUnderThemes) {
  SetColorName(u"Metallic");
  // The scheme is already metallic before the themes come on, so the system colours below are due
  // to the missing themes alone.
  UpdateXPColorScheme();
  TColor start, stop, frame;
  GetSchemeGradientColors(gcsMSOffice, start, stop);
  EXPECT_EQ(start, clWindow) << "themes off: system colours";
  ThemesOn();
  GetSchemeGradientColors(gcsMSOffice, start, stop);
  // Colours hold blue in the high byte and red in the low one: 0xD0BCBD below is red BD, green BC,
  // blue D0.
  EXPECT_EQ(start, 0xFFF9F9);
  EXPECT_EQ(stop, 0xD0BCBD);
  EXPECT_EQ(GetSchemeFlatColor(gcsMSOffice), 0xB19F9F);
  GetSchemeBarColors(gcsMSOffice, start, stop);
  EXPECT_EQ(start, 0xD4C8C4);
  EXPECT_EQ(stop, 0xC8B3B1);
  GetSchemeSelectionColors(gcsMSOffice, frame, start, stop);
  EXPECT_EQ(frame, 0x6F4B4B);
  EXPECT_EQ(start, 0xC2EEFF);
  EXPECT_EQ(stop, 0xA0D9FF);
  // gcsSystem ignores the desktop scheme even under themes.
  GetSchemeGradientColors(gcsSystem, start, stop);
  EXPECT_EQ(start, clWindow);
  EXPECT_EQ(stop, DarkerColor(clBtnFace, 10));
  EXPECT_EQ(GetSchemeFlatColor(gcsSystem), LighterColor(clBtnShadow, 30));
}

TEST_F(Scheme, SystemColoursMakeTheOtherSetsAndFewColoursFlattenTheSelection) {
  TColor start, stop, frame;
  GetSchemeSelectionColors(gcsSystem, frame, start, stop);
  EXPECT_EQ(frame, clHighlight);
  // The end colour is mixed first and the start colour is then lightened from it, so a change to
  // the mix moves both.
  EXPECT_EQ(stop, BlendColors(clHighlight, clWindow, 77));
  EXPECT_EQ(start, LighterColor(stop, 20));
  GetSchemeBarColors(gcsCustom, start, stop);
  EXPECT_EQ(start, BlendColors(clBlack, clBtnFace, 30));
  EXPECT_EQ(stop, BlendColors(clBlack, clBtnFace, 60));
  RzDetail::SetMoreThan256Colors(false);
  GetSchemeSelectionColors(gcsSystem, frame, start, stop);
  // With few colours both ends are the same, which turns the gradient into a plain fill.
  EXPECT_EQ(start, stop);
  // The flag is still off here, so the flattening also holds for the themed colour set.
  ThemesOn();
  GetSchemeSelectionColors(gcsMSOffice, frame, start, stop);
  EXPECT_EQ(start, stop);
}

}  // namespace
