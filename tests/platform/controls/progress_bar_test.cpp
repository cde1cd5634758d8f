// The progress bar: the range rules, StepIt starting over past the end, StepBy stopping there,
// and the filled share of the bar.

#include "platform/controls/ProgressBar.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class ProgressBarTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Bar = new TProgressBar(Form);
    Bar->SetParent(Host);
    Bar->SetBounds(0, 0, 104, 16);  // 100 px inside the frame
  }
  TProgressBar* Bar = nullptr;
};

TEST_F(ProgressBarTest, StepsAndPositions) {
  struct Step {
    const char* what;
    std::function<void()> change;
    Integer position;
  };
  const Step steps[] = {
      {"position clamps", [&] { Bar->SetPosition(150); }, 100},
      {"step by stops at min", [&] { Bar->StepBy(-500); }, 0},
      {"step it", [&] { Bar->StepIt(); }, 10},
      {"step it to the end", [&] { Bar->SetPosition(90); Bar->StepIt(); }, 100},
      {"step it past the end starts over", [&] { Bar->StepIt(); }, 0},
      {"negative step below min starts at the top", [&] { Bar->SetStep(-20); Bar->StepIt(); }, 100},
      {"lower max pulls the position in", [&] { Bar->SetMax(50); }, 50},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(Bar->Position(), s.position) << s.what;
  }
}

TEST_F(ProgressBarTest, SmoothBarFillsItsShare) {
  Bar->SetSmooth(true);
  Bar->SetPosition(30);
  Snap();
  // The interior starts at x = 2: 30 of 100 pixels are filled.
  EXPECT_TRUE(Is(2, 8, clHighlight));
  EXPECT_TRUE(Is(31, 8, clHighlight));
  EXPECT_FALSE(Is(32, 8, clHighlight));
  EXPECT_FALSE(Is(90, 8, clHighlight));
}

}  // namespace
