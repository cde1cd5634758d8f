// The toolbar: the row of buttons and spacers, the tracking buttons' states, the click protocol
// with its before- and after-events, the groups, the zoom and cursor actions, and a click on a
// drawn button through the plot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/editor/iPlotEditor.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/NumberText.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class ToolBarTest : public AxisTest {
protected:
  TiPlotToolBar* T() const { return Plot->GetToolBar(0); }
  TiPlotToolBarButton* B(TiPlotToolBarButtonType Type) const { return T()->Button(Type); }
  void DrawAt(const TRect& Rect) {
    T()->SetDrawRect(Rect);
    T()->Draw(Canvas(), clBlack);
  }
  // The visible entries left to right: a button's type number or "-" for a spacer, with its left.
  std::vector<std::string> Row() const {
    std::vector<std::string> row;
    for (const auto& entry : T()->Buttons()) {
      if (!entry->Visible()) continue;
      std::string name = "-";
      for (Integer type = 0; type <= iptbbtPreview; ++type)
        if (T()->Button(static_cast<TiPlotToolBarButtonType>(type)) == entry.get()) name = std::to_string(type);
      row.push_back(name + "@" + std::to_string(entry->Left()));
    }
    return row;
  }
  // Logs "before N" and "after N" of every toolbar event; Cancel is set for CancelType.
  void LogEvents(Integer CancelType = -1) {
    Plot->OnBeforeToolBarButtonClick = [this, CancelType](Integer, TiPlotToolBarButtonType Type, bool& Cancel) {
      Log.push_back("before " + std::to_string(Type));
      Cancel = Type == CancelType;
    };
    Plot->OnToolBarButtonClick = [this](Integer, TiPlotToolBarButtonType Type) {
      Log.push_back("after " + std::to_string(Type));
    };
  }
  std::vector<std::string> Log;
};

TEST_F(ToolBarTest, ANewToolBarShowsItsButtonsAndSpacersInOrder) {
  DrawAt(TRect(0, 0, 600, 36));
  // Buttons 30 wide, spacers 10, from 3 pixels in; Select and Preview hidden.
  EXPECT_EQ(Row(), (std::vector<std::string>{"0@3", "1@33", "-@63", "2@73", "3@103", "-@133", "6@143", "7@173",
                                             "-@203", "5@213", "8@243", "-@273", "9@283", "-@313", "10@323",
                                             "11@353", "12@383"}));
  EXPECT_TRUE(B(iptbbtScrollAxesMode)->Down());
  EXPECT_EQ(B(iptbbtZoomIn)->DrawRect(), TRect(173, 3, 203, 33));
  EXPECT_EQ(T()->GetRequiredWidth(Canvas()), 36);

  // Hiding Zoom Box and Cursor hides the spacer after them, even with Select shown.
  T()->SetShowSelectButton(true);
  T()->SetShowZoomBoxButton(false);
  T()->SetShowCursorButton(false);
  T()->SetShowResumeButton(false);
  T()->SetShowPauseButton(false);
  DrawAt(TRect(0, 0, 600, 36));
  EXPECT_EQ(Row(), (std::vector<std::string>{"2@3", "3@33", "-@63", "6@73", "7@103", "-@133", "4@143", "9@173",
                                             "-@203", "10@213", "11@243", "12@273"}));

  // Small buttons: 22 pixels, a bar 28 thick, 16-pixel images loaded again at the next draw.
  T()->SetSmallButtons(true);
  EXPECT_EQ(T()->ImageList()->Width(), 16);
  EXPECT_EQ(B(iptbbtZoomIn)->ImageIndex(), -1);
  DrawAt(TRect(0, 0, 600, 28));
  EXPECT_EQ(B(iptbbtScrollAxesMode)->DrawRect(), TRect(3, 3, 25, 25));
  EXPECT_NE(B(iptbbtZoomIn)->ImageIndex(), -1);
  EXPECT_EQ(T()->GetRequiredWidth(Canvas()), 28);
}

TEST_F(ToolBarTest, ResumeAndPauseAreEnabledByWhichAxesTrack) {
  DrawAt(TRect(0, 0, 600, 36));
  EXPECT_FALSE(B(iptbbtResume)->Enabled());
  EXPECT_TRUE(B(iptbbtPause)->Enabled());
  T()->DoButtonClickPause();
  DrawAt(TRect(0, 0, 600, 36));
  EXPECT_TRUE(B(iptbbtResume)->Enabled());
  EXPECT_FALSE(B(iptbbtPause)->Enabled());
  X()->SetTrackingEnabled(true);
  DrawAt(TRect(0, 0, 600, 36));
  EXPECT_TRUE(B(iptbbtResume)->Enabled());
  EXPECT_TRUE(B(iptbbtPause)->Enabled());
}

TEST_F(ToolBarTest, EveryActionRunsBetweenItsEventsAndCancelStopsIt) {
  X()->SetMinSpan(0, 10);
  LogEvents();
  // Zoom In pauses first, with the Pause button's own events inside its own.
  T()->DoButtonClickZoomIn();
  EXPECT_EQ(Log, (std::vector<std::string>{"before 7", "before 1", "after 1", "after 7"}));
  EXPECT_DOUBLE_EQ(X()->Span(), 5);
  EXPECT_FALSE(X()->TrackingEnabled());

  Log.clear();
  Plot->SetEditorFormStyle(ipfsStayOnTop);  // a modal editor would wait for a user
  T()->DoButtonClickEdit();
  EXPECT_EQ(Log, std::vector<std::string>{"before 9"});
  ASSERT_NE(Plot->Master()->EditorForm(), nullptr) << "the Edit button opens the property editor";
  EXPECT_TRUE(Plot->Master()->EditorForm()->Visible());

  Log.clear();
  X()->SetTrackingEnabled(true);  // the axis takes back the range it had when paused
  const double span = X()->Span();
  LogEvents(iptbbtZoomOut);
  T()->DoButtonClickZoomOut();
  EXPECT_EQ(Log, std::vector<std::string>{"before 6"});
  EXPECT_DOUBLE_EQ(X()->Span(), span);
  EXPECT_TRUE(X()->TrackingEnabled());

  // A factor below 1 is stored as 1: zooming then leaves a linear span as it was.
  Plot->OnBeforeToolBarButtonClick = nullptr;
  T()->SetZoomInOutFactor(0.5);
  EXPECT_EQ(T()->ZoomInOutFactor(), 1);
  T()->DoButtonClickZoomIn();
  EXPECT_DOUBLE_EQ(X()->Span(), span);
}

TEST_F(ToolBarTest, GroupsKeepOneAxisModeAndSelectAndZoomBoxApart) {
  T()->DoButtonClickZoomAxesMode();
  EXPECT_TRUE(B(iptbbtZoomAxesMode)->Down());
  EXPECT_FALSE(B(iptbbtScrollAxesMode)->Down());
  EXPECT_EQ(X()->Mode(), ipamZoom);
  EXPECT_EQ(Y()->Mode(), ipamZoom);
  T()->DoButtonClickScrollAxesMode();
  EXPECT_EQ(Y()->Mode(), ipamScroll);
  EXPECT_FALSE(B(iptbbtZoomAxesMode)->Down());

  T()->DoButtonClickSelect();
  EXPECT_TRUE(T()->SelectActive());
  EXPECT_TRUE(Plot->IsSelectActive());
  EXPECT_FALSE(X()->TrackingEnabled());  // selecting stops tracking
  T()->DoButtonClickZoomBox();
  EXPECT_FALSE(T()->SelectActive());
  EXPECT_TRUE(T()->ZoomBoxActive());
  T()->DoButtonClickZoomBox();
  EXPECT_FALSE(T()->ZoomBoxActive());

  // Resume clears Select and Cursor and tracks again.
  T()->DoButtonClickSelect();
  T()->DoButtonClickCursor();
  T()->DoButtonClickResume();
  EXPECT_FALSE(T()->SelectActive());
  EXPECT_FALSE(T()->CursorActive());
  EXPECT_TRUE(X()->TrackingEnabled());
}

TEST_F(ToolBarTest, TheCursorButtonShowsAndHidesEveryDataCursor) {
  Plot->AddDataCursor();
  for (Integer i = 0; i < Plot->DataCursorCount(); ++i) Plot->GetDataCursor(i)->SetVisible(false);
  T()->DoButtonClickCursor();
  EXPECT_TRUE(Plot->GetDataCursor(0)->Visible());
  EXPECT_TRUE(Plot->GetDataCursor(1)->Visible());
  EXPECT_TRUE(Plot->GetDataCursor(0)->UserSelected());
  EXPECT_FALSE(Y()->TrackingEnabled());
  T()->TurnOffCursor();
  EXPECT_FALSE(Plot->GetDataCursor(0)->Visible());
  EXPECT_FALSE(Plot->GetDataCursor(1)->Visible());

  // With no data cursors only tracking stops.
  Plot->RemoveAllDataCursors();
  Y()->SetTrackingEnabled(true);
  T()->DoButtonClickCursor();
  EXPECT_TRUE(T()->CursorActive());
  EXPECT_FALSE(Y()->TrackingEnabled());
}

TEST_F(ToolBarTest, AClickOnADrawnButtonRunsItsAction) {
  Form->Show();
  LogEvents();
  std::unique_ptr<TBitmap> picture = Picture();
  const TRect pause = B(iptbbtPause)->DrawRect();
  ASSERT_GT(pause.Width(), 0);
  TTestDriver::Click(Plot, pause.Left + 5, pause.Top + 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"before 1", "after 1"}));
  EXPECT_FALSE(X()->TrackingEnabled());
  // A click on a spacer does nothing.
  Log.clear();
  const TRect spacer = T()->Buttons()[2]->DrawRect();
  TTestDriver::Click(Plot, spacer.Left + 5, spacer.Top + 5);
  EXPECT_TRUE(Log.empty());
}

TEST_F(ToolBarTest, AButtonsHintSitsBelowItAndTheCustomizeEventMayChangeItsText) {
  DrawAt(TRect(0, 0, 600, 36));
  TiPlotToolBarButton* zoomIn = B(iptbbtZoomIn);
  TiHintData hint;
  zoomIn->DoMouseHint(TiPlotMouseData(), hint);
  EXPECT_EQ(hint.Text, u"Zoom In All Axes");
  EXPECT_EQ(hint.Left, zoomIn->Left());
  EXPECT_EQ(hint.Top, zoomIn->Bottom() + 3);
  const Integer width = hint.Width;
  EXPECT_GT(width, 4);
  Plot->OnToolBarCustomizeHint = [](Integer Index, String& AText) { AText = u"#" + IntToStr(Index); };
  zoomIn->DoMouseHint(TiPlotMouseData(), hint);
  EXPECT_EQ(hint.Text, u"#0");
  EXPECT_EQ(hint.Width, width);  // measured before the event
}

}  // namespace
