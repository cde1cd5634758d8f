// The XLS colour editor: which swatch a point of its grid hits, and picking with the mouse.

#include "export/biff/XLSTables.h"
#include "export/dialog/QExport4XLSColorEditor.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// Cells are 22 pixels square in 8 columns and 5 rows, so the grid ends at x 175 and y 109. The
// points sit on both sides of the cell borders: 21 is still column 0 and 22 is column 1, while (5,
// 49) falls in column 0, row 2, as 49 / 22 is 2.
TEST(XLSColorEditor, APointHitsTheSwatchCellItLiesInAndNothingPastTheGrid) {
  const struct {
    Integer X, Y, Index;
  } cases[] = {
      {0, 0, clrBlack},        {21, 21, clrBlack},    {22, 0, clrBrown},  {175, 0, clrGray80Percent},
      {0, 22, clrDarkRed},     {5, 49, clrRed},       {175, 109, clrWhite}, {154, 88, clrWhite},
      // The paint box is a pixel wider and taller than the grid: its spare edge picks nothing.
      {176, 0, -1},            {176, 88, -1},         {176, 109, -1},     {0, 110, -1},
      {-1, 5, -1},             {5, -1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(XLSColorIndexAt(c.X, c.Y), c.Index) << c.X << "," << c.Y;
}

class XLSColorEditorTest : public ::testing::Test {
protected:
  // Runs the editor on Start with Steps done inside it; returns the pick.
  TxlsColor Run(TxlsColor start, std::function<void(TfmQExport4XLSColorEditor*, TPaintBox*)> steps) {
    // The steps must be queued before the editor opens, because RunXLSColorEditor returns only
    // once the editor has closed; they run while it is showing.
    TTestDriver::Schedule([steps] {
      auto* editor = dynamic_cast<TfmQExport4XLSColorEditor*>(Screen->ActiveForm());
      ASSERT_NE(editor, nullptr) << "the colour editor is not showing";
      auto* colors = TTestDriver::Find<TPaintBox>(editor, u"pbColors");
      steps(editor, colors);
      // Steps that leave the editor open would keep Run from returning, so it is cancelled here. A
      // result the steps have already set stays.
      if (editor->ModalResult() == mrNone) editor->SetModalResult(mrCancel);
    });
    return RunXLSColorEditor(start);
  }
  static TButton* ButtonOf(TfmQExport4XLSColorEditor* editor, const char16_t* name) {
    return TTestDriver::Find<TButton>(editor, name);
  }
};

TEST_F(XLSColorEditorTest, ADoubleClickPicksTheSwatchAndCloses) {
  bool closedByClick = false;
  const TxlsColor picked = Run(clrWhite, [&](TfmQExport4XLSColorEditor* editor, TPaintBox* colors) {
    TTestDriver::DoubleClick(colors, 5, 49);
    // Read inside the step, before Run's own cancel could set a result and hide that the double
    // click closed nothing.
    closedByClick = editor->ModalResult() == mrOk;
  });
  EXPECT_TRUE(closedByClick);
  EXPECT_EQ(picked, clrRed);
}

TEST_F(XLSColorEditorTest, OkReturnsTheClickedSwatchAndCancelTheGivenColour) {
  EXPECT_EQ(Run(clrBlack,
                [](TfmQExport4XLSColorEditor* editor, TPaintBox* colors) {
                  // 50 / 22 is column 2 and 80 / 22 is row 3, the yellow swatch.
                  TTestDriver::Click(colors, 50, 80);
                  ButtonOf(editor, u"bOk")->Click();
                }),
            clrYellow);
  EXPECT_EQ(Run(clrBlue,
                [](TfmQExport4XLSColorEditor* editor, TPaintBox* colors) {
                  // The same click as above, so yellow is chosen when Cancel has to bring back the
                  // starting blue.
                  TTestDriver::Click(colors, 50, 80);
                  ButtonOf(editor, u"bCancel")->Click();
                }),
            clrBlue);
}

TEST_F(XLSColorEditorTest, AClickRightOfTheGridKeepsTheChosenColour) {
  EXPECT_EQ(Run(clrTeal,
                [](TfmQExport4XLSColorEditor* editor, TPaintBox* colors) {
                  // 176 is 8 * 22, the first x past the last column; both clicks hit no swatch,
                  // and OK must still return the starting teal.
                  TTestDriver::Click(colors, 176, 5);
                  TTestDriver::Click(colors, 176, 100);
                  ButtonOf(editor, u"bOk")->Click();
                }),
            clrTeal);
}

// The chosen swatch's cell has a sunken frame; the others show the window face around them.
TEST_F(XLSColorEditorTest, TheChosenColourIsFramed) {
  std::vector<TColor> edges;
  Run(clrWhite, [&](TfmQExport4XLSColorEditor* editor, TPaintBox* colors) {
    TTestDriver::ProcessMessages();
    TBitmap shot;
    shot.SetSize(editor->ClientWidth(), editor->ClientHeight());
    // The whole client area is painted into the bitmap, so the x of a cell needs the paint box's
    // Left added.
    editor->PaintTo(shot.Canvas(), 0, 0);
    // The left edges of the cells of Lavender and White, beside their swatches.
    for (Integer x : {6 * kXLSColorCellSize, 7 * kXLSColorCellSize})
      edges.push_back(shot.Canvas()->Pixels(colors->Left() + x, 100));
  });
  // Stops here if the steps never ran, since indexing an empty vector below would be undefined.
  ASSERT_EQ(edges.size(), 2u);
  // clBtnFace is a system colour constant, so it is resolved to RGB before being compared with a
  // pixel.
  EXPECT_EQ(edges[0], ColorToRGB(clBtnFace));
  EXPECT_NE(edges[1], ColorToRGB(clBtnFace));
}

TEST_F(XLSColorEditorTest, TheHintNamesTheSwatchUnderThePointer) {
  std::vector<String> hints;
  Run(clrBlack, [&](TfmQExport4XLSColorEditor*, TPaintBox* colors) {
    // Before any mouse move the hint already names the starting colour.
    hints.push_back(colors->Hint());
    TTestDriver::MouseMove(colors, 160, 92);
    hints.push_back(colors->Hint());
    TTestDriver::MouseMove(colors, 5, 49);
    hints.push_back(colors->Hint());
    // Past the grid there is no swatch to name, so the hint stays at Red.
    TTestDriver::MouseMove(colors, 176, 5);
    hints.push_back(colors->Hint());
  });
  EXPECT_EQ(hints, (std::vector<String>{u"Black", u"White", u"Red", u"Red"}));
}

}  // namespace
}  // namespace QExport4Test
