#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/HeaderControl.h"
#include "platform/graphics/Bitmap.h"
#include "tests/platform/TestSupport.h"

namespace {

class HeaderControlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 320, 240);
    header = new THeaderControl(form);
    header->SetParent(form);
    header->SetBounds(0, 0, 300, 20);
    for (Integer w : {80, 0, 60}) header->Sections()->Add()->SetWidth(w);
    form->Show();
    header->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { clicked.push_back(s->Index()); };
  }
  void TearDown() override { delete form; }

  void Press(Integer downX, Integer upX, Integer upY = 10) {
    header->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(downX, 10));
    header->Perform(WM_LBUTTONUP, 0, MakeLParam(upX, upY));
  }

  TForm* form = nullptr;
  THeaderControl* header = nullptr;
  std::vector<Integer> clicked;
};

TEST_F(HeaderControlTest, SectionsLieSideBySideAndAZeroWidthOneTakesNoRoom) {
  EXPECT_EQ(header->Sections()->Items(2)->Left(), 80);
  EXPECT_EQ(header->SectionAt(79)->Index(), 0);
  EXPECT_EQ(header->SectionAt(80)->Index(), 2);
  EXPECT_EQ(header->SectionAt(140), nullptr);
  EXPECT_EQ(header->SectionAt(-1), nullptr);
  header->Sections()->Items(0)->SetWidth(-5);
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 0);
}

TEST_F(HeaderControlTest, AClickCountsOnlyWhenReleasedOnTheSectionItStartedOn) {
  Press(10, 20);
  Press(10, 100);   // dragged onto another section
  Press(100, 100, 40);  // released below the header
  Press(200, 200);  // past the last section
  Press(90, 90);
  EXPECT_EQ(clicked, (std::vector<Integer>{0, 2}));
}

TEST_F(HeaderControlTest, DeletingRenumbersAndBadIndexesRaise) {
  header->Sections()->Delete(0);
  EXPECT_EQ(header->Sections()->Count(), 2);
  EXPECT_EQ(header->Sections()->Items(1)->Index(), 1);
  EXPECT_EQ(MessageOf([&] { header->Sections()->Items(2); }), u"List index out of bounds (2)");
  EXPECT_EQ(MessageOf([&] { header->Sections()->Delete(-1); }), u"List index out of bounds (-1)");
}

TEST_F(HeaderControlTest, SectionsPaintAsRaisedFaces) {
  TBitmap bitmap;
  bitmap.SetSize(300, 20);
  header->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_EQ(bitmap.Canvas()->Pixels(40, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 10), ColorToRGB(clBtnHighlight));  // the raised edge's inner light side
  EXPECT_EQ(bitmap.Canvas()->Pixels(79, 10), ColorToRGB(cl3DDkShadow));   // and its dark side
}

}  // namespace
