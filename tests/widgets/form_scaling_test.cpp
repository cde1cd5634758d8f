// The toolkit's buttons in a form designed at 96 pixels per inch and read on a screen of 144: a
// bitmap button's Margin and Spacing scale with it (a centring margin stays centring), and a
// themed check box asks for its glyph one pixel smaller than 3/2 of the theme's 13.

#include <memory>

#include "platform/classes/Filer.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzCheckBox.h"

using namespace Rz;

namespace {

class FormScaling : public ButtonTest {
protected:
  void TearDown() override {
    HeadlessWindowSystem()->SetPixelsPerInch(96);
    ButtonTest::TearDown();
  }
  // The form read on a screen of Screen pixels per inch.
  std::unique_ptr<TForm> Read(Integer Screen) {
    HeadlessWindowSystem()->SetPixelsPerInch(Screen);
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentText(form.get(), u"object ScaledForm: TForm\n"
                                  u"  ClientHeight = 120\n  ClientWidth = 200\n  PixelsPerInch = 96\n"
                                  u"  object Bit: TRzBitBtn\n    Left = 8\n    Top = 8\n    Width = 90\n"
                                  u"    Height = 25\n    Margin = 4\n    Spacing = 6\n  end\n"
                                  u"  object Centred: TRzBitBtn\n    Left = 100\n    Top = 8\n    Width = 90\n"
                                  u"    Height = 25\n    Margin = -1\n  end\n"
                                  u"  object Box: TRzCheckBox\n    Left = 8\n    Top = 40\n    Width = 90\n"
                                  u"    Height = 17\n    Caption = 'Box'\n  end\n"
                                  u"end\n");
    return form;
  }
  // The size of the check-box element the box asks the theme to draw.
  static TSize DrawnGlyph(TRecordingStyleServices* Theme, TWinControl* Box) {
    Theme->Records.clear();
    TBitmap picture(Box->Width(), Box->Height());
    Box->PaintTo(picture.Canvas(), 0, 0);
    for (const auto& r : Theme->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement) return TSize{r.Rect.Width(), r.Rect.Height()};
    return TSize{0, 0};
  }
};

TEST_F(FormScaling, ButtonsScaleTheirDistancesAndAThemedBoxItsGlyph) {
  TRecordingStyleServices* theme = Themed();
  for (const Integer screen : {96, 144}) {
    SCOPED_TRACE(screen);
    const auto form = Read(screen);
    auto* bit = static_cast<TRzBitBtn*>(form->FindComponent(u"Bit"));
    auto* centred = static_cast<TRzBitBtn*>(form->FindComponent(u"Centred"));
    auto* box = static_cast<TWinControl*>(form->FindComponent(u"Box"));
    EXPECT_EQ(bit->Margin(), screen == 96 ? 4 : 6);
    EXPECT_EQ(bit->Spacing(), screen == 96 ? 6 : 9);
    EXPECT_EQ(bit->Height(), screen == 96 ? 25 : 38);
    EXPECT_EQ(centred->Margin(), -1);
    const TSize glyph = DrawnGlyph(theme, box);
    EXPECT_EQ(glyph.cx, screen == 96 ? 13 : 19);
    EXPECT_EQ(glyph.cy, screen == 96 ? 13 : 19);
  }
}

}  // namespace
