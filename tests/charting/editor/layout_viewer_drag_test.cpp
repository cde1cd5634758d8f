// The layout viewer driven by scripted mouse drags: moving blocks into other places, merging,
// swapping, turning rows into columns, resizing in 1.25 % steps, and the drags that must change
// nothing. Each result is read back from the plot's layout objects.

#include <cmath>
#include <string>

#include "tests/charting/editor/LayoutViewerFixture.h"

namespace {

const char* const kDefault = "rows: X-Axis 1 | # | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1";

struct DropCase {
  const char* What;
  const char* Before;
  const char* Dragged;
  // Where the drag ends: a point of this object's block, as fractions of its width and height.
  const char* Onto;
  double Fx, Fy;
  const char* After;
};

class LayoutViewerDrag : public LayoutViewerTest {
protected:
  // Arranges the plot as the case says and drags its object from the middle of its block.
  void Drop(const DropCase& c) {
    Arrange(c.Before);
    TTestDriver::Drag(Viewer, At(c.Dragged, 0.5, 0.5), At(c.Onto, c.Fx, c.Fy));
  }
};

TEST_F(LayoutViewerDrag, DropsIntoAnotherPlaceBelowOrAboveWhatIsThere) {
  const DropCase cases[] = {
      {"the title onto the lower half of the X axis's row goes below it", kDefault, "Title", "X-Axis 1", 0.5, 0.8,
       "rows: Title | X-Axis 1 | # | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"},
      {"the title onto the upper half of the X axis's row goes above it", kDefault, "Title", "X-Axis 1", 0.5, 0.2,
       "rows: X-Axis 1 | Title | # | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"},
      {"the X axis onto the data view's top band goes above the data view", kDefault, "X-Axis 1", "#", 0.5, 0.02,
       "rows: # | X-Axis 1 | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"},
      {"the Y axis onto the left half of the legend's column goes below (left of) it", kDefault, "Y-Axis 1", "Legend 1",
       0.2, 0.5, "rows: X-Axis 1 | # | Title | Toolbar 1; columns: # | Y-Axis 1 | Legend 1"},
      {"a half-wide label taken into another place covers the whole side again",
       "rows: X-Axis 1 | # | Title[25-75] | Toolbar 1; columns: Y-Axis 1 | # | Legend 1", "Title", "X-Axis 1", 0.5, 0.8,
       "rows: Title | X-Axis 1 | # | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"},
      {"the legend's column onto the X axis's row turns the legend into a row", kDefault, "Legend 1", "X-Axis 1", 0.5,
       0.8, "rows: Legend 1 | X-Axis 1 | # | Title | Toolbar 1; columns: Y-Axis 1 | #"},
      {"the title onto the legend's right half turns the title into a column right of the legend", kDefault, "Title",
       "Legend 1", 0.8, 0.5, "rows: X-Axis 1 | # | Toolbar 1; columns: Y-Axis 1 | # | Legend 1 | Title"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.What);
    Changes = 0;
    Drop(c);
    EXPECT_EQ(Describe(), c.After);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Viewer->SelectedObject(), nullptr);
  }
}

TEST_F(LayoutViewerDrag, TheMiddleThirdMergesKindsThatShareASide) {
  Plot->GetXAxis(Plot->AddXAxis())->SetName(u"X-Axis 2");
  Plot->GetLabel(Plot->AddLabel())->SetName(u"Note");
  const DropCase cases[] = {
      {"a label onto a row holding a legend",
       "rows: X-Axis 1 | X-Axis 2 | # | Legend 1 | Title | Note | Toolbar 1; "
       "columns: Y-Axis 1 | #",
       "Title", "Legend 1", 0.5, 0.5,
       "rows: X-Axis 1 | X-Axis 2 | # | Legend 1[0-50], Title[50-100] | Note | Toolbar 1; columns: Y-Axis 1 | #"},
      {"an axis onto a row holding an axis",
       "rows: X-Axis 1 | X-Axis 2 | # | Title | Note | Toolbar 1; "
       "columns: Y-Axis 1 | # | Legend 1",
       "X-Axis 2", "X-Axis 1", 0.3, 0.5,
       "rows: X-Axis 1[0-50], X-Axis 2[50-100] | # | Title | Note | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"},
      {"a third label shares the row in thirds, in the plot's order of its objects",
       "rows: X-Axis 1 | X-Axis 2 | # | Legend 1[0-50], Title[50-100] | Note | Toolbar 1; columns: Y-Axis 1 | #",
       "Note", "Title", 0.5, 0.5,
       "rows: X-Axis 1 | X-Axis 2 | # | Legend 1[0-33.3333], Title[33.3333-66.6667], Note[66.6667-100] | "
       "Toolbar 1; columns: Y-Axis 1 | #"},
      {"a legend onto the middle of a column holding a label",
       "rows: X-Axis 1 | X-Axis 2 | # | Toolbar 1; "
       "columns: Y-Axis 1 | # | Legend 1 | Title | Note",
       "Legend 1", "Note", 0.5, 0.5,
       "rows: X-Axis 1 | X-Axis 2 | # | Toolbar 1; columns: Y-Axis 1 | # | Title | Note[0-50], Legend 1[50-100]"},
      {"outside the middle third of the column it goes beside it",
       "rows: X-Axis 1 | X-Axis 2 | # | Toolbar 1; "
       "columns: Y-Axis 1 | # | Legend 1 | Title | Note",
       "Legend 1", "Note", 0.9, 0.5,
       "rows: X-Axis 1 | X-Axis 2 | # | Toolbar 1; columns: Y-Axis 1 | # | Title | Note | Legend 1"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.What);
    Changes = 0;
    Drop(c);
    EXPECT_EQ(Describe(), c.After);
    EXPECT_EQ(Changes, 1);
  }
}

TEST_F(LayoutViewerDrag, TheToolbarRowTakesDropsOnlyInItsLowerPartAndOnlyBelowIt) {
  // A label stands in the topmost row, so a label dragged there is offered merging, which the
  // toolbar row refuses: only its lower third is a target, and it inserts below.
  Plot->DeleteToolBar(0);
  Plot->GetLabel(Plot->AddLabel())->SetName(u"Note");
  const char* before = "rows: X-Axis 1 | Note | # | Title; columns: Y-Axis 1 | # | Legend 1";
  struct Case {
    double Fy;
    const char* After;
  };
  const Case cases[] = {
      {0.25, before},  // upper half: no strip at all
      {0.6, before},   // lower half, above its lower third: merging refused
      {0.9, "rows: X-Axis 1 | # | Note | Title; columns: Y-Axis 1 | # | Legend 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fy);
    Changes = 0;
    Drop({"", before, "Note", "Title", 0.5, c.Fy, ""});
    EXPECT_EQ(Describe(), c.After);
    EXPECT_EQ(Changes, std::string(c.After) == before ? 0 : 1);
  }
}

TEST_F(LayoutViewerDrag, DroppingOnABlockOfTheSameRowSwapsTheirStretches) {
  Plot->GetXAxis(Plot->AddXAxis())->SetName(u"X-Axis 2");
  Arrange("rows: X-Axis 1[0-40], X-Axis 2[40-100] | # | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1");
  TTestDriver::Drag(Viewer, At("X-Axis 1", 0.5, 0.5), At("X-Axis 2", 0.5, 0.5));
  EXPECT_EQ(Describe(),
            "rows: X-Axis 2[0-40], X-Axis 1[40-100] | # | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1");
  EXPECT_EQ(Changes, 1);
}

TEST_F(LayoutViewerDrag, DragsThatChangeNothing) {
  struct Case {
    const char* What;
    const char* From;
    const char* Onto;
    double Fx, Fy;
    TMouseButton Button;
  };
  const Case cases[] = {
      {"an axis onto a strip of the other orientation", "X-Axis 1", "Y-Axis 1", 0.5, 0.5, mbLeft},
      {"a block released over itself", "Title", "Title", 0.6, 0.6, mbLeft},
      {"a right-button drag", "Title", "X-Axis 1", 0.5, 0.8, mbRight},
      {"a drag that starts on the toolbar", "Toolbar 1", "X-Axis 1", 0.5, 0.8, mbLeft},
      {"a drag that starts in the data view", "#", "X-Axis 1", 0.5, 0.8, mbLeft},
      {"a drop in the middle of the data view, over no strip", "Title", "#", 0.5, 0.5, mbLeft},
  };
  // The title covers part of its row only, so that a drop that took it for a move would show.
  const char* before = "rows: X-Axis 1 | # | Title[25-75] | Toolbar 1; columns: Y-Axis 1 | # | Legend 1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Arrange(before);
    Changes = 0;
    TTestDriver::Drag(Viewer, At(c.From, 0.5, 0.5), At(c.Onto, c.Fx, c.Fy), c.Button);
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(Changes, 0);
  }
}

TEST_F(LayoutViewerDrag, DraggingABlocksEndResizesItInStepsOfOnePointTwoFivePercent) {
  struct Case {
    const char* What;
    const char* Object;
    double Start, Stop;
    bool AtStart;    // which end is pressed
    double Moved;    // how far, in percent of the data view (up or right is positive)
    TCursor Cursor;  // shown while hovering over that end
    double NewStart, NewStop;
  };
  const Case cases[] = {
      {"X axis start end 10 % right", "X-Axis 1", 20, 100, true, 10, crSizeWE, 30, 100},
      {"X axis stop end 3.3 % left snaps to 3.75", "X-Axis 1", 0, 100, false, -3.3, crSizeWE, 0, 96.25},
      {"Y axis stop (top) end 6.1 % down snaps to 6.25", "Y-Axis 1", 0, 100, false, -6.1, crSizeNS, 0, 93.75},
      {"Y axis start (bottom) end 20 % up", "Y-Axis 1", 0, 100, true, 20, crSizeNS, 20, 100},
      {"a start end dragged past the left edge stops at 0", "X-Axis 1", 5, 100, true, -9, crSizeWE, 0, 100},
      {"an end dragged near the other pushes it to stay 1 % apart", "Y-Axis 1", 20, 50, false, -45, crSizeNS, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Arrange(kDefault);
    TiPlotLayoutObject* object = Object(c.Object);
    object->SetStartStopPercent(c.Start, c.Stop);
    ShowLayout();
    // The block spans its stretch of the data view; its ends are the edges across the side.
    const TRect r = object->LayoutRect();
    const bool horizontal = object->IsHorz();
    const double span = (horizontal ? r.Right - r.Left : r.Bottom - r.Top) * 100 / (c.Stop - c.Start);
    const Integer pixels = static_cast<Integer>(std::lround(c.Moved * span / 100));
    TPoint from = horizontal ? TPoint(c.AtStart ? r.Left + 2 : r.Right - 3, (r.Top + r.Bottom) / 2)
                             : TPoint((r.Left + r.Right) / 2, c.AtStart ? r.Bottom - 3 : r.Top + 2);
    const TPoint to = horizontal ? TPoint(from.X + pixels, from.Y) : TPoint(from.X, from.Y - pixels);
    TTestDriver::MouseMove(Viewer, from.X, from.Y);
    EXPECT_EQ(Viewer->Cursor(), c.Cursor);
    Changes = 0;
    TTestDriver::Drag(Viewer, from, to);
    EXPECT_DOUBLE_EQ(object->StartPercent(), c.NewStart);
    EXPECT_DOUBLE_EQ(object->StopPercent(), c.NewStop);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Viewer->Cursor(), crDefault);
  }
}

TEST_F(LayoutViewerDrag, AwayFromTheEndsTheCursorStaysAnArrowAndAPressDrags) {
  Arrange(kDefault);
  const TPoint middle = At("X-Axis 1", 0.5, 0.5);
  TTestDriver::MouseMove(Viewer, middle.X, middle.Y);
  EXPECT_EQ(Viewer->Cursor(), crDefault);
  TTestDriver::MouseDown(Viewer, middle.X, middle.Y);
  EXPECT_EQ(Viewer->SelectedObject(), Object("X-Axis 1"));
  const TPoint aside = At("X-Axis 1", 0.1, 0.5);
  TTestDriver::MouseMove(Viewer, aside.X, aside.Y, {ssLeft});
  TTestDriver::MouseUp(Viewer, aside.X, aside.Y);
  // A move along its own row is a drop on its own strip, where nothing else stands.
  EXPECT_EQ(Describe(), kDefault);
  EXPECT_EQ(Changes, 0);
}

}  // namespace
