// An object of any kind deleted from code with `delete` leaves the plot the way Free does: gone
// from its manager and the layout, and a plot that paints, answers the mouse, saves and closes.
// Taken away either way while the pointer hovers over or presses one of its buttons, it leaves no
// button in use; taken away by the program's handler of an event it raised from the mouse, it
// leaves a plot whose mouse handling goes on.

#include <functional>
#include <string>
#include <vector>

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/Bitmap.h"
#include "tests/charting/plot/PlotFilesFixture.h"

namespace {

// The form shows the whole plot, so the pointer reaches every part of it.
class ObjectDelete : public PlotFilesTest {
protected:
  void SetUp() override {
    PlotFilesTest::SetUp();
    Form->SetClientWidth(600);
    Form->SetClientHeight(400);
  }
};

// The pointer crosses every part of the plot, so objects under it are asked about it.
void SweepMouse(TiPlot* Plot) {
  for (Integer y = 0; y < Plot->Height(); y += 16)
    for (Integer x = 0; x < Plot->Width(); x += 16) TTestDriver::MouseMove(Plot, x, y);
}

void Paint(TiPlot* Plot) {
  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
}

// The two ways code takes an object away.
const struct {
  const char* Name;
  void (*Remove)(TiPlotObject*);
} kRemovals[] = {
    {"delete", [](TiPlotObject* o) { delete o; }},
    {"Free", [](TiPlotObject* o) { o->Free(); }},
};

TEST_F(ObjectDelete, DeletingAnObjectOfAnyKindLeavesAPlotThatPaintsSavesAndCloses) {
  const struct {
    const char* Kind;
    std::function<TiPlotObject*(TiPlot*)> Object;
    std::function<Integer(TiPlot*)> Count;
    const char* CountLine;
  } kinds[] = {
      {"channel", [](TiPlot* p) { return p->GetChannel(0); }, [](TiPlot* p) { return p->ChannelCount(); },
       "ChannelCount"},
      {"X axis", [](TiPlot* p) { return p->GetXAxis(0); }, [](TiPlot* p) { return p->XAxisCount(); }, "XAxisCount"},
      {"Y axis", [](TiPlot* p) { return p->GetYAxis(0); }, [](TiPlot* p) { return p->YAxisCount(); }, "YAxisCount"},
      {"legend", [](TiPlot* p) { return p->GetLegend(0); }, [](TiPlot* p) { return p->LegendCount(); },
       "LegendCount"},
      {"table", [](TiPlot* p) { return p->GetTable(0); }, [](TiPlot* p) { return p->TableCount(); }, "TableCount"},
      {"tool bar", [](TiPlot* p) { return p->GetToolBar(0); }, [](TiPlot* p) { return p->ToolBarCount(); },
       "ToolBarCount"},
      {"data view", [](TiPlot* p) { return p->GetDataView(0); }, [](TiPlot* p) { return p->DataViewCount(); },
       "DataViewCount"},
      {"label", [](TiPlot* p) { return p->GetLabel(1); }, [](TiPlot* p) { return p->LabelCount(); }, "LabelCount"},
      {"title label", [](TiPlot* p) { return p->GetLabel(0); }, [](TiPlot* p) { return p->LabelCount(); },
       "LabelCount"},
      {"data cursor", [](TiPlot* p) { return p->GetDataCursor(0); }, [](TiPlot* p) { return p->DataCursorCount(); },
       "DataCursorCount"},
      {"limit", [](TiPlot* p) { return p->GetLimit(0); }, [](TiPlot* p) { return p->LimitCount(); }, "LimitCount"},
      {"annotation", [](TiPlot* p) { return p->GetAnnotation(0); }, [](TiPlot* p) { return p->AnnotationCount(); },
       nullptr},
  };
  Form->Show();
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.Kind);
    TiPlot* plot = NewPlot();
    plot->AddTable();
    plot->AddLabel();
    plot->AddDataCursor();
    plot->AddLimit();
    plot->AddAnnotation();
    for (double x : {1.0, 2.0, 3.0}) plot->GetChannel(0)->AddXY(x, x * x);
    Paint(plot);
    SweepMouse(plot);

    TiPlotObject* object = kind.Object(plot);
    const Integer before = kind.Count(plot);
    const bool placed = dynamic_cast<TiPlotLayoutObject*>(object) != nullptr;
    const Integer laidOut = plot->Master()->LayoutManager()->Count();
    delete object;
    EXPECT_EQ(kind.Count(plot), before - 1);
    EXPECT_EQ(plot->Master()->LayoutManager()->Count(), laidOut - (placed ? 1 : 0));

    Paint(plot);
    SweepMouse(plot);
    // The saved file counts the objects that are left (annotations go to a file of their own).
    plot->SavePropertiesToFile(FileName("plot.ini"));
    if (kind.CountLine != nullptr) {
      const std::string line = std::string(kind.CountLine) + " = " + std::to_string(kind.Count(plot)) + "\r\n";
      EXPECT_NE(Bytes("plot.ini").find(line), std::string::npos) << line;
    }
    delete plot;
    TTestDriver::ProcessMessages();
  }
}

// Buttons belong to their tool bar, legend or table and never reach the plot's managers, yet the
// plot's press, hover and hint can be on one when code takes its container away.
TEST_F(ObjectDelete, TakingAwayAnObjectWithThePointerOnOneOfItsButtonsLeavesNoButtonInUse) {
  const struct {
    const char* Container;
    std::function<TiPlotObject*(TiPlot*)> Object;
    std::function<std::vector<TiPlotButton*>(TiPlot*)> Buttons;
  } containers[] = {
      {"tool bar", [](TiPlot* p) { return p->GetToolBar(0); },
       [](TiPlot* p) {
         std::vector<TiPlotButton*> buttons;
         for (const auto& button : p->GetToolBar(0)->Buttons()) buttons.push_back(button.get());
         return buttons;
       }},
      {"legend", [](TiPlot* p) { return p->GetLegend(0); },
       [](TiPlot* p) {
         return std::vector<TiPlotButton*>{p->GetLegend(0)->UpButton(), p->GetLegend(0)->DownButton()};
       }},
      {"table", [](TiPlot* p) { return p->GetTable(0); },
       [](TiPlot* p) { return std::vector<TiPlotButton*>{p->GetTable(0)->UpButton(), p->GetTable(0)->DownButton()}; }},
  };
  // Every tool-bar button shown, and more legend entries and table rows than fit, so that the
  // scroll buttons show.
  auto plotWithButtons = [this] {
    TiPlot* plot = NewPlot();
    plot->GetToolBar(0)->SetShowSelectButton(true);
    plot->GetToolBar(0)->SetShowPreviewButton(true);
    while (plot->ChannelCount() < 20) plot->AddChannel();
    TiPlotTable* table = plot->GetTable(plot->AddTable());
    table->AddColumn(u"column");
    for (Integer row = 0; row < 10; ++row) table->SetData(0, table->AddRow(), u"cell");
    table->SetRowsMax(3);
    Paint(plot);
    return plot;
  };
  Form->Show();
  TiPlot* model = plotWithButtons();  // how many buttons each container has
  for (const auto& removal : kRemovals)
    for (const bool pressed : {false, true})
      for (const auto& container : containers) {
        for (size_t i = 0; i < container.Buttons(model).size(); ++i) {
          SCOPED_TRACE(std::string(container.Container) + " button " + std::to_string(i) +
                       (pressed ? " pressed" : " hovered") + ", then " + removal.Name);
          TiPlot* plot = plotWithButtons();
          TiPlotButton* button = container.Buttons(plot)[i];
          ASSERT_TRUE(button->Visible());
          const TRect r = button->DrawRect();
          const Integer x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
          TTestDriver::MouseMove(plot, x, y);
          TiPlotMouseData under;
          under.X = x;
          under.Y = y;
          ASSERT_EQ(plot->GetMouseObject(under), button);
          if (pressed) TTestDriver::MouseDown(plot, x, y);

          removal.Remove(container.Object(plot));
          // The next moves, still held when pressed, then the release; AddressSanitizer
          // stops the test at any read of the button that went.
          TTestDriver::MouseMove(plot, x + 1, y);
          TTestDriver::MouseMove(plot, x, y + 1);
          if (pressed) TTestDriver::MouseUp(plot, x, y + 1);
          TTestDriver::MouseMove(plot, x, y);
          Paint(plot);
          delete plot;
          TTestDriver::ProcessMessages();
        }
      }
}

// ---- an object taken away by the program's handler of an event it raised ----------------------

// The per-kind events the plot raises while an object handles the mouse (limits report no focus).
struct TKindEvents {
  TiPlotObjectMouseEvent TiPlotComponent::*MouseDown;
  TiPlotObjectMouseEvent TiPlotComponent::*MouseUp;
  TiPlotObjectEvent TiPlotComponent::*Click;
  TiPlotObjectEvent TiPlotComponent::*DblClick;
  TiPlotObjectMouseMoveEvent TiPlotComponent::*MouseMove;
  TiPlotObjectGetMouseCursorEvent TiPlotComponent::*GetMouseCursor;
  TiPlotPopupMenuEvent TiPlotComponent::*PopupMenu;
  TiPlotObjectEvent TiPlotComponent::*GotFocus;
  TiPlotObjectMouseWheelEvent TiPlotComponent::*MouseWheel;
};
#define KIND_EVENTS(Kind, GotFocus)                                                                            \
  TKindEvents {                                                                                                \
    &TiPlot::OnMouseDown##Kind, &TiPlot::OnMouseUp##Kind, &TiPlot::OnClick##Kind, &TiPlot::OnDblClick##Kind,   \
        &TiPlot::OnMouseMove##Kind, &TiPlot::OnGetMouseCursor##Kind, &TiPlot::OnPopupMenu##Kind, GotFocus,     \
        &TiPlot::OnMouseWheel##Kind                                                                            \
  }

using TGet = std::function<TiPlotObject*(TiPlot*)>;
using TRemove = std::function<void()>;

// What the user aims at: the part under the pointer (Aim), the object the plot's event names
// (Object) and, where the part lies in another object, that one (Container). Tool-bar buttons
// report through their tool bar's events, not through per-kind ones (Events null). Parts that
// move under a drag report it through events of their own (HandleDrag hands them the handler).
struct TTarget {
  std::string Name;
  TGet Aim, Object, Container;
  const TKindEvents* Events;
  TiPlotToolBarButtonType Button;
  void (*HandleDrag)(TiPlot*, TRemove);
  bool IsToolBarButton() const { return Events == nullptr; }
};

const TKindEvents kChannelEvents = KIND_EVENTS(Channel, &TiPlot::OnGotFocusChannel);
const TKindEvents kXAxisEvents = KIND_EVENTS(XAxis, &TiPlot::OnGotFocusXAxis);
const TKindEvents kYAxisEvents = KIND_EVENTS(YAxis, &TiPlot::OnGotFocusYAxis);
const TKindEvents kDataCursorEvents = KIND_EVENTS(DataCursor, &TiPlot::OnGotFocusDataCursor);
const TKindEvents kDataViewEvents = KIND_EVENTS(DataView, &TiPlot::OnGotFocusDataView);
const TKindEvents kLegendEvents = KIND_EVENTS(Legend, &TiPlot::OnGotFocusLegend);
const TKindEvents kLimitEvents = KIND_EVENTS(Limit, nullptr);
const TKindEvents kAnnotationEvents = KIND_EVENTS(Annotation, &TiPlot::OnGotFocusAnnotation);
#undef KIND_EVENTS

std::vector<TTarget> Targets() {
  const TGet channel = [](TiPlot* p) -> TiPlotObject* { return p->GetChannel(0); };
  const TGet legend = [](TiPlot* p) -> TiPlotObject* { return p->GetLegend(0); };
  // A channel takes the mouse on its entry in the legend.
  std::vector<TTarget> targets = {{"channel", channel, channel, legend, &kChannelEvents, iptbbtResume, nullptr}};
  const struct {
    const char* Name;
    TGet Object;
    const TKindEvents* Events;
    void (*HandleDrag)(TiPlot*, TRemove);
  } kinds[] = {
      {"X axis", [](TiPlot* p) -> TiPlotObject* { return p->GetXAxis(0); }, &kXAxisEvents,
       [](TiPlot* p, TRemove r) { p->OnXAxisMinChange = [r](auto&&...) { r(); }; }},
      {"Y axis", [](TiPlot* p) -> TiPlotObject* { return p->GetYAxis(0); }, &kYAxisEvents,
       [](TiPlot* p, TRemove r) { p->OnYAxisMinChange = [r](auto&&...) { r(); }; }},
      {"data cursor", [](TiPlot* p) -> TiPlotObject* { return p->GetDataCursor(0); }, &kDataCursorEvents,
       [](TiPlot* p, TRemove r) { p->OnDataCursorChange = [r](auto&&...) { r(); }; }},
      {"data view", [](TiPlot* p) -> TiPlotObject* { return p->GetDataView(0); }, &kDataViewEvents, nullptr},
      {"legend", legend, &kLegendEvents, nullptr},
      {"limit", [](TiPlot* p) -> TiPlotObject* { return p->GetLimit(0); }, &kLimitEvents,
       [](TiPlot* p, TRemove r) {
         p->OnLimitLine1PositionChange = [r](auto&&...) { r(); };
         p->OnLimitLine2PositionChange = [r](auto&&...) { r(); };
       }},
      {"annotation", [](TiPlot* p) -> TiPlotObject* { return p->GetAnnotation(0); }, &kAnnotationEvents,
       [](TiPlot* p, TRemove r) { p->OnAnnotationMoveUser = [r](auto&&...) { r(); }; }},
  };
  for (const auto& kind : kinds)
    targets.push_back({kind.Name, kind.Object, kind.Object, nullptr, kind.Events, iptbbtResume, kind.HandleDrag});
  // Save, Print and Preview open a dialog that waits for a user.
  const TGet toolBar = [](TiPlot* p) -> TiPlotObject* { return p->GetToolBar(0); };
  for (const TiPlotToolBarButtonType button :
       {iptbbtResume, iptbbtPause, iptbbtScrollAxesMode, iptbbtZoomAxesMode, iptbbtSelect, iptbbtZoomBox,
        iptbbtZoomOut, iptbbtZoomIn, iptbbtCursor, iptbbtEdit, iptbbtCopy}) {
    const TGet aim = [button](TiPlot* p) -> TiPlotObject* { return p->GetToolBar(0)->Button(button); };
    targets.push_back({"tool-bar button " + std::to_string(button), aim, toolBar, nullptr, nullptr, button, nullptr});
  }
  return targets;
}

// An event, the gesture that raises it at a point, whether the target raises it, and how to hand
// it a handler that runs Remove.
struct TEventCase {
  const char* Name;
  void (*Gesture)(TiPlot*, TPoint);
  bool (*Raises)(const TTarget&);
  void (*Handle)(TiPlot*, const TTarget&, TRemove);
};

void PrintTo(const TEventCase& Case, std::ostream* Out) { *Out << Case.Name; }

void Click(TiPlot* Plot, TPoint At) { TTestDriver::Click(Plot, At.X, At.Y); }
void DoubleClick(TiPlot* Plot, TPoint At) { TTestDriver::DoubleClick(Plot, At.X, At.Y); }
void RightClick(TiPlot* Plot, TPoint At) { TTestDriver::Click(Plot, At.X, At.Y, mbRight); }
void Hover(TiPlot* Plot, TPoint At) { TTestDriver::MouseMove(Plot, At.X, At.Y); }
// The wheel goes to the selected objects: a click selects first.
void ClickAndWheel(TiPlot* Plot, TPoint At) {
  Click(Plot, At);
  TTestDriver::Wheel(Plot, 120);
}
void Drag(TiPlot* Plot, TPoint At) { TTestDriver::Drag(Plot, At, TPoint(At.X + 20, At.Y + 20)); }

template <auto Event>
bool KindRaises(const TTarget& Target) {
  return Target.Events != nullptr && Target.Events->*Event != nullptr;
}

// A handler that ignores its arguments.
template <auto Event>
void HandleKindEvent(TiPlot* Plot, const TTarget& Target, TRemove Remove) {
  Plot->*(Target.Events->*Event) = [Remove](auto&&...) { Remove(); };
}

bool ToolBarRaises(const TTarget& Target) { return Target.IsToolBarButton(); }

const TEventCase kEventCases[] = {
    {"MouseDown", Click, KindRaises<&TKindEvents::MouseDown>, HandleKindEvent<&TKindEvents::MouseDown>},
    {"MouseUp", Click, KindRaises<&TKindEvents::MouseUp>, HandleKindEvent<&TKindEvents::MouseUp>},
    {"Click", Click, KindRaises<&TKindEvents::Click>, HandleKindEvent<&TKindEvents::Click>},
    {"DblClick", DoubleClick, KindRaises<&TKindEvents::DblClick>, HandleKindEvent<&TKindEvents::DblClick>},
    {"MouseMove", Hover, KindRaises<&TKindEvents::MouseMove>, HandleKindEvent<&TKindEvents::MouseMove>},
    {"GetMouseCursor", Hover, KindRaises<&TKindEvents::GetMouseCursor>,
     HandleKindEvent<&TKindEvents::GetMouseCursor>},
    {"GotFocus", Click, KindRaises<&TKindEvents::GotFocus>, HandleKindEvent<&TKindEvents::GotFocus>},
    {"MouseWheel", ClickAndWheel, KindRaises<&TKindEvents::MouseWheel>, HandleKindEvent<&TKindEvents::MouseWheel>},
    {"PopupMenu", RightClick, KindRaises<&TKindEvents::PopupMenu>,
     [](TiPlot* p, const TTarget& t, TRemove r) {
       p->*(t.Events->PopupMenu) = [r](Integer, bool& Cancel, Integer, Integer) {
         Cancel = true;  // no modal menu in a test
         r();
       };
     }},
    {"Drag", Drag, [](const TTarget& t) { return t.HandleDrag != nullptr; },
     [](TiPlot* p, const TTarget& t, TRemove r) { t.HandleDrag(p, r); }},
    // Zoom In and Out raise Pause's events inside their own: the first event of any button removes.
    {"BeforeToolBarButtonClick", Click, ToolBarRaises,
     [](TiPlot* p, const TTarget&, TRemove r) {
       p->OnBeforeToolBarButtonClick = [r](Integer, TiPlotToolBarButtonType, bool&) { r(); };
     }},
    {"ToolBarButtonClick", Click,
     [](const TTarget& t) { return t.IsToolBarButton() && t.Button != iptbbtEdit; },  // Edit reports before only
     [](TiPlot* p, const TTarget&, TRemove r) {
       p->OnToolBarButtonClick = [r](Integer, TiPlotToolBarButtonType) { r(); };
     }},
};

// The first point, on a grid, where the plot finds Part under the pointer.
TPoint PointOn(TiPlot* Plot, TiPlotObject* Part) {
  for (Integer y = 0; y < Plot->Height(); y += 2)
    for (Integer x = 0; x < Plot->Width(); x += 2) {
      TiPlotMouseData data;
      data.X = x;
      data.Y = y;
      if (Plot->GetMouseObject(data) == Part) return TPoint(x, y);
    }
  return TPoint(-1, -1);
}

class ObjectRemovedInItsEvent : public ObjectDelete, public ::testing::WithParamInterface<TEventCase> {
protected:
  // Every kind of object shown and taking the mouse outside select mode: points on the channel, a
  // visible data cursor, a limit's lines and an annotation inside the data view, every tool-bar
  // button; the property editor stays on top rather than waiting as a modal form.
  TiPlot* PlotWithEveryKind(const TTarget& Target) {
    TiPlot* plot = NewPlot();
    plot->SetEditorFormStyle(ipfsStayOnTop);
    plot->GetToolBar(0)->SetShowSelectButton(true);
    for (double x : {20.0, 50.0, 80.0}) plot->GetChannel(0)->AddXY(x, x);
    plot->GetDataCursor(0)->SetVisible(true);
    TiPlotLimit* limit = plot->GetLimit(plot->AddLimit());
    limit->SetLine1Position(30);
    limit->SetLine2Position(70);
    limit->SetSelectModeOnlyInteraction(false);
    limit->SetUserCanMove(true);
    TiPlotAnnotation* annotation = plot->GetAnnotation(plot->AddAnnotation());
    annotation->SetText(u"note");
    annotation->SetX(40);
    annotation->SetY(60);
    annotation->SetSelectModeOnlyInteraction(false);
    annotation->SetUserCanMove(true);
    // Resume takes clicks only while an axis is paused.
    if (Target.IsToolBarButton() && Target.Button == iptbbtResume) plot->DisableAllTracking();
    Paint(plot);
    return plot;
  }
};

// The plot's mouse handling goes on with the object it reached after the program's handler
// returns, in the plot and in the object's own code (a tool-bar button's click runs on in its
// tool bar); the handler may take that object, or what holds it, away either way.
// AddressSanitizer stops the test at any use of a freed one.
TEST_P(ObjectRemovedInItsEvent, LeavesAPlotThatGoesOn) {
  const TEventCase& event = GetParam();
  Form->Show();
  for (const TTarget& target : Targets()) {
    if (!event.Raises(target)) continue;
    for (const auto& removal : kRemovals)
      for (const bool container : {false, true}) {
        const TGet& removed = container ? target.Container : target.Object;
        if (removed == nullptr) continue;
        SCOPED_TRACE(target.Name + ", " + (container ? "what holds it" : "the object its event names") + ", by " +
                     removal.Name);
        TiPlot* plot = PlotWithEveryKind(target);
        bool fired = false;
        event.Handle(plot, target, [&] {
          if (fired) return;
          fired = true;
          removal.Remove(removed(plot));
        });
        const TPoint at = PointOn(plot, target.Aim(plot));
        ASSERT_GE(at.X, 0) << "no point shows the part";
        const Integer objects = plot->Master()->ObjectManager()->Count();
        event.Gesture(plot, at);
        EXPECT_TRUE(fired);
        EXPECT_EQ(plot->Master()->ObjectManager()->Count(), objects - 1);
        // The user goes on: over the place, a click there, a paint.
        TTestDriver::MouseMove(plot, at.X + 1, at.Y);
        Click(plot, at);
        Paint(plot);
        delete plot;
        TTestDriver::ProcessMessages();
      }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, ObjectRemovedInItsEvent, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<TEventCase>& info) { return std::string(info.param.Name); });

}  // namespace
