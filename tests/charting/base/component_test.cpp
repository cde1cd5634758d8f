// The component base on screen: the buffered paint through iPaintTo, the error picture, the
// bevel border, and the order in which input reaches the hooks and the framework's events.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "charting/opc/iOPCItem.h"
#include "platform/controls/Edit.h"
#include "tests/charting/base/ChartingFixture.h"

namespace {

using Component = ChartingTest;

// At 200 by 100 the ink covers (50,25) to (149,74), so (100,50) is ink, while (5,5) and the last
// pixel (199,99) are background.
TEST_F(Component, ThePaintPutsWhatIPaintToDrewOnTheScreen) {
  Control->SetBackGroundColor(clNavy);
  Control->SetInk(clLime);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(100, 50), Rgb(clLime));
  EXPECT_EQ(Shown(5, 5), Rgb(clNavy));
  EXPECT_EQ(Shown(199, 99), Rgb(clNavy));
}

// No bitmap of its own between the picture and the screen: the paint draws into the window's back
// buffer, which the paint pass shows in one copy.
TEST_F(Component, ThePaintDrawsStraightIntoTheWindowsBackBufferAndFollowsTheControlsSize) {
  Control->SetBackGroundColor(clNavy);
  Control->SetInk(clLime);
  // Each surface painted on stays referenced, so a fresh one could never reuse its address.
  std::vector<cairo_surface_t*> surfaces;
  Control->OnPaint = [&surfaces](TObject*, TCanvas* Canvas) {
    surfaces.push_back(cairo_surface_reference(Canvas->Surface()));
  };
  // RepaintAll alone only requests the paint. Pumping the messages carries it out, so the surface
  // is recorded before the next step.
  auto repaint = [this] {
    Control->RepaintAll();
    TTestDriver::ProcessMessages();
  };
  auto size = [](cairo_surface_t* Surface) {
    return std::make_pair(cairo_image_surface_get_width(Surface), cairo_image_surface_get_height(Surface));
  };
  const TRect window = Form->NativeWindow()->Bounds();
  repaint();
  repaint();
  // Two calls, two paints: the colour changes still pending from above merge into the first one.
  // This is an ASSERT because the lines below index the vector.
  ASSERT_EQ(surfaces.size(), 2u);
  EXPECT_EQ(surfaces[1], surfaces[0]);
  // The surface has the size of the window, not the control's 200 by 100, so it cannot be a bitmap
  // made for the control.
  EXPECT_EQ(size(surfaces[0]), std::make_pair(window.Width(), window.Height()));

  const struct {
    Integer Width, Height;
  } sizes[] = {{300, 150}, {120, 60}};
  // Both a larger and a smaller size are tried. At 300 by 150 integer division puts the ink at
  // (75,37) to (225,112), exclusive at the far edges: (224,111) is still ink and (225,75) is
  // background.
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.Width) + "x" + std::to_string(s.Height));
    Control->SetBounds(10, 10, s.Width, s.Height);
    TTestDriver::ProcessMessages();
    repaint();
    EXPECT_EQ(surfaces.back(), surfaces[0]);
    // The picture is the one for the new size: background at the corners, ink in the middle.
    EXPECT_EQ(Shown(s.Width - 1, s.Height - 1), Rgb(clNavy));
    EXPECT_EQ(Shown(0, 0), Rgb(clNavy));
    EXPECT_EQ(Shown(s.Width / 2, s.Height / 2), Rgb(clLime));
    EXPECT_EQ(Shown(s.Width / 4, s.Height / 4), Rgb(clLime));
    EXPECT_EQ(Shown(s.Width / 4 - 1, s.Height / 2), Rgb(clNavy));
    EXPECT_EQ(Shown(3 * s.Width / 4 - 1, 3 * s.Height / 4 - 1), Rgb(clLime));
    EXPECT_EQ(Shown(3 * s.Width / 4, s.Height / 2), Rgb(clNavy));
  }
  // The handler refers to the local vector, while the control lives on until TearDown, so it has
  // to be detached before the vector goes.
  Control->OnPaint = nullptr;
  // Gives back the reference that the handler took at each paint.
  for (cairo_surface_t* surface : surfaces) cairo_surface_destroy(surface);
}

TEST_F(Component, APaintThatRaisesShowsItsMessageWhiteOnBlackAndStillFiresOnPaint) {
  Integer onPaint = 0;
  Control->OnPaint = [&onPaint](TObject*, TCanvas* Canvas) {
    ++onPaint;
    EXPECT_NE(Canvas, nullptr);
  };
  Control->PaintError = u"Axis span is zero";
  Control->Invalidate();
  TTestDriver::ProcessMessages();
  // OnPaint fires once although iPaintTo raised, and still gets a canvas to draw on.
  EXPECT_EQ(onPaint, 1);
  EXPECT_EQ(Shown(199, 99), Rgb(clBlack));
  EXPECT_EQ(Shown(100, 90), Rgb(clBlack));
  // Rows 0 to 19 lie above the ink square, which starts at y = 25, so red ink could not be
  // mistaken for white text here. A high red value is enough to tell the text from black.
  Integer white = 0;
  for (Integer y = 0; y < 20; ++y)
    for (Integer x = 0; x < 150; ++x) white += GetRValue(Shown(x, y)) > 200;
  EXPECT_GT(white, 20);  // the message, from the top-left corner
  // The control stays usable: once the cause is gone it paints its picture again.
  Control->PaintError.clear();
  // Asks for a new picture, as clearing the plain PaintError field requests no paint by itself.
  Control->RepaintAll();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(100, 50), Rgb(clRed));
}

// The edge has an outer and an inner line: columns 0 and 1 on the left, 199 and 198 on the right,
// with the background from column 2. Lowered puts the dark pair at the left and top; raised moves
// dark to the right.
TEST_F(Component, ALoweredBorderIsASunkenTwoPixelEdgeAlongTheWholeRectangle) {
  Control->SetBorderStyle(ibsLowered);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(0, 50), Rgb(clBtnShadow));
  EXPECT_EQ(Shown(1, 50), Rgb(cl3DDkShadow));
  EXPECT_EQ(Shown(100, 0), Rgb(clBtnShadow));
  EXPECT_EQ(Shown(199, 50), Rgb(clBtnHighlight));
  EXPECT_EQ(Shown(198, 50), Rgb(cl3DLight));
  EXPECT_EQ(Shown(100, 99), Rgb(clBtnHighlight));
  EXPECT_EQ(Shown(2, 50), Rgb(clBtnFace));
  Control->SetBorderStyle(ibsRaised);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(0, 50), Rgb(cl3DLight));
  EXPECT_EQ(Shown(199, 50), Rgb(cl3DDkShadow));
}

// The event handlers write to the control's own Log, which puts hooks and events into one sequence
// whose order can be compared.
TEST_F(Component, MouseHooksRunBeforeTheFrameworksEvents) {
  Control->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    Control->Log.push_back("OnMouseDown");
  };
  Control->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    Control->Log.push_back("OnMouseUp");
  };
  TTestDriver::Click(Control, 30, 40);
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"iMouseDown 30,40", "OnMouseDown", "iMouseUp 30,40", "OnMouseUp"}));
}

TEST_F(Component, KeysReachOnKeyDownFirstThenTheHookWithTheRealShiftState) {
  Control->SetFocus();
  Control->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
    Control->Log.push_back("OnKeyDown " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
  };
  // Drops the iDoSetFocus entry that SetFocus has just logged.
  Control->Log.clear();
  TTestDriver::Key(VK_F10, {ssShift});
  // For keys the event comes first and the hook second, the reverse of the mouse. The release
  // shows only the hook because no OnKeyUp is assigned. 121 is VK_F10.
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"OnKeyDown 121 shift", "iKeyDown 121 shift", "iKeyUp 121 shift"}));
}

TEST_F(Component, ArrowKeysReachTheControlInsteadOfMovingTheFocus) {
  // A second control that can take the focus. Without it the arrow key would have nowhere to move
  // the focus, and the test would pass for the wrong reason.
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(10, 150, 100, 20);
  Control->SetTabStop(true);
  Control->SetFocus();
  Control->Log.clear();
  TTestDriver::Key(VK_RIGHT);
  EXPECT_TRUE(Control->Focused());
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"iKeyDown 39", "iKeyUp 39"}));
}

TEST_F(Component, AnErrorInAKeyHandlerIsSwallowed) {
  Integer reported = 0;
  // Counts exceptions that get as far as the message loop. Zero at the end means the control
  // caught the error itself.
  SetLoopExceptionHandler([&reported](TObject*) { ++reported; });
  Control->SetFocus();
  Control->OnKeyDown = [](TObject*, Word&, TShiftState) { throw Exception(u"handler failed"); };
  TTestDriver::Key('A');
  // The handler refers to a local counter and is set for the whole loop, so it must be removed
  // before the test returns.
  SetLoopExceptionHandler(nullptr);
  EXPECT_EQ(reported, 0);
}

TEST_F(Component, LosingTheFocusEndsADragInProgress) {
  auto* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(10, 150, 100, 20);
  Control->SetFocus();
  EXPECT_TRUE(Control->HasFocus());
  Control->Log.clear();
  other->SetFocus();
  EXPECT_FALSE(Control->HasFocus());
  // No button was pressed here, so the mouse release at 0,0 is sent at each loss of focus,
  // dragging or not. It follows iDoKillFocus because that hook logs before calling the base.
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"iDoKillFocus", "iMouseUp 0,0"}));
}

TEST_F(Component, TheWheelGoesToTheHook) {
  bool event = false;
  Control->OnMouseWheel = [&event](TObject*, TShiftState, Integer, TPoint, bool&) { event = true; };
  Control->SetFocus();
  Control->Log.clear();
  TTestDriver::Wheel(Control, -120);
  // The test control's hook returns true, which ends the handling there, so the assigned
  // OnMouseWheel stays silent.
  EXPECT_EQ(Control->Log, (std::vector<std::string>{"iMouseWheel -120"}));
  EXPECT_FALSE(event);
}

TEST_F(Component, AnOwnerCanAnswerTheDesignTimeQuestion) {
  Control->OnGetDesigning = [](TObject*, bool& Designing) { Designing = true; };
  TiOPCItemManager* items = Control->OPCItemManager();
  // The manager asks through OnGetDesigning at the time of the call and keeps no earlier answer:
  // the same manager says false once the handler is gone.
  EXPECT_TRUE(items->IsDesigning());
  Control->OnGetDesigning = nullptr;
  EXPECT_FALSE(items->IsDesigning());
}

}  // namespace
