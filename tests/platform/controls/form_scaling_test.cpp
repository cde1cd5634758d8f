// A form designed at 96 pixels per inch read on a screen of 144: its client size, font,
// constraints and controls scale by 3/2 (each edge rounded, so touching controls still touch),
// its place on the screen does not, and it then says 144. A form that does not ask to be scaled,
// or whose text names no resolution, and any form on a screen of its own resolution, stay as
// designed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/Application.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/StdCtrls.h"

namespace {

// The form text as a designer at 96 pixels per inch writes it; the marker is replaced per case.
const std::u16string kDesigned = uR"(object DesignedForm: TForm
  Left = 40
  Top = 30
  ClientHeight = 200
  ClientWidth = 300
  Constraints.MinWidth = 200
  Font.Height = -11
  Font.Name = 'Tahoma'
  @
  object Panel1: TPanel
    Left = 11
    Top = 20
    Width = 101
    Height = 50
    Font.Height = -13
    ParentFont = False
    object Inner: TPanel
      Left = 3
      Top = 3
      Width = 40
      Height = 20
    end
  end
  object Panel2: TPanel
    Left = 112
    Top = 20
    Width = 101
    Height = 50
  end
end
)";

class FormScaling : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    SetWindowSystem(CreateHeadlessWindowSystem());
    RegisterClasses<TPanel>();
  }
  void SetUp() override {
    if (!Application) FApplication = std::make_unique<TApplication>(nullptr);
  }
  void TearDown() override { HeadlessWindowSystem()->SetPixelsPerInch(96); }
  // The form read from the designed text with Extra in place of the marker, on a screen of Screen
  // pixels per inch.
  std::unique_ptr<TForm> Read(Integer Screen, const std::u16string& Extra) {
    HeadlessWindowSystem()->SetPixelsPerInch(Screen);
    std::u16string text = kDesigned;
    text.replace(text.find(u'@'), 1, Extra);
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentText(form.get(), text);
    return form;
  }
  static TControl* Part(TForm& Form, const String& Name) { return static_cast<TControl*>(Form.FindComponent(Name)); }

  std::unique_ptr<TApplication> FApplication;
};

TEST_F(FormScaling, AFormDesignedAt96ShownAt144ScalesByThreeHalves) {
  const auto form = Read(144, u"PixelsPerInch = 96");
  EXPECT_EQ(Screen->PixelsPerInch(), 144);
  EXPECT_EQ(form->PixelsPerInch(), 144);
  EXPECT_EQ(TPoint(form->Left(), form->Top()), TPoint(40, 30)) << "it keeps its place";
  EXPECT_EQ(form->ClientWidth(), 450);
  EXPECT_EQ(form->ClientHeight(), 300);
  EXPECT_EQ(form->Constraints()->MinWidth(), 300);
  EXPECT_EQ(form->Font()->Height(), -17);
  // 11..112 and 112..213 become 17..168 and 168..320: still side by side.
  EXPECT_EQ(Part(*form, u"Panel1")->BoundsRect(), TRect(17, 30, 168, 105));
  EXPECT_EQ(Part(*form, u"Panel2")->BoundsRect(), TRect(168, 30, 320, 105));
  EXPECT_EQ(Part(*form, u"Inner")->BoundsRect(), TRect(5, 5, 65, 35)) << "children of children too";
  EXPECT_EQ(Part(*form, u"Panel1")->Font()->Height(), -20) << "a font of its own";
  EXPECT_EQ(Part(*form, u"Panel2")->Font()->Height(), -17) << "the form's, as it takes its parent's";
  // Written again, it says what it now is.
  const String text = ComponentToText(form.get());
  EXPECT_NE(text.find(u"PixelsPerInch = 144"), String::npos);
  EXPECT_NE(text.find(u"ClientWidth = 450"), String::npos);
}

TEST_F(FormScaling, FormsThatDoNotAskOrNeedItStayAsDesigned) {
  struct TCase {
    const char* What;
    Integer Screen;
    const char16_t* Extra;
  } const cases[] = {
      {"the screen it was designed for", 96, u"PixelsPerInch = 96"},
      {"not scaled", 144, u"PixelsPerInch = 96\n  Scaled = False"},
      {"no resolution given", 144, u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const auto form = Read(c.Screen, c.Extra);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Font()->Height(), -11);
    EXPECT_EQ(Part(*form, u"Panel2")->BoundsRect(), TRect(112, 20, 213, 70));
  }
}

}  // namespace
