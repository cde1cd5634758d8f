// The data view's properties, percent conversions, background and grid.

#include "charting/plot/iPlotDataView.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "charting/base/iDrawing.h"
#include "charting/base/iGeometry.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/Colors.h"
#include "platform/system/StringUtils.h"

namespace {

// Publishes the data view's properties, converts between its pixels and percentages, and paints
// its background, grid, selection marks and zoom box. Draw runs DrawAxisGrid once for the X axes
// and once for the Y axes, then lays the frame lines over the result. A grid axis is looked up by
// name when first drawn and kept in FXAxis or FYAxis, which the name setters clear.
bool IsAll(const String& Name) { return SameText(Name, u"<ALL>"); }

}  // namespace

// Kind is pasted into both the property names and the accessors, so XMajor gives
// GridLineXMajorCustom and so on. It begins with a dot and uses the alias C, so it works only
// inside the builder chain below.
#define I_PLOT_GRID_LINE_PROPERTIES(Kind)                                                                   \
  .Property(u"GridLine" #Kind "Custom", &C::GridLine##Kind##Custom, &C::SetGridLine##Kind##Custom)          \
      .Property(u"GridLine" #Kind "Color", &C::GridLine##Kind##Color, &C::SetGridLine##Kind##Color)         \
      .Idents(&ColorToIdent, &IdentToColor)                                                                 \
      .Property(u"GridLine" #Kind "Width", &C::GridLine##Kind##Width, &C::SetGridLine##Kind##Width)         \
      .Property(u"GridLine" #Kind "Style", &C::GridLine##Kind##Style, &C::SetGridLine##Kind##Style)

// The table is built once, on the first call, and the same object is returned from then on.
const TClassInfo& TiPlotDataView::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The names stand in the order of the enumerators, so a new enumerator needs its name at the
    // same place.
    RegisterEnum<TiPlotAxesControlStyle>({u"ipacsXAxis", u"ipacsYAxis", u"ipacsBoth", u"ipacsNone"});
    using C = TiPlotDataView;
    // The defaults given here repeat the member initialisers in the class; change both together.
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotDataView")
        .Property(u"Title", &C::Title, &C::SetTitle)
        .Property(u"BackgroundTransparent", &C::BackgroundTransparent, &C::SetBackgroundTransparent)
        .Default(true)
        .Property(u"BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clTeal)
        .Property(u"GridXAxisName", &C::GridXAxisName, &C::SetGridXAxisName)
        .Property(u"GridYAxisName", &C::GridYAxisName, &C::SetGridYAxisName)
        .Property(u"GridShow", &C::GridShow, &C::SetGridShow)
        .Default(true)
        .Property(u"GridLineColor", &C::GridLineColor, &C::SetGridLineColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clGreen)
        .Property(u"GridLineShowLeft", &C::GridLineShowLeft, &C::SetGridLineShowLeft)
        .Default(true)
        .Property(u"GridLineShowTop", &C::GridLineShowTop, &C::SetGridLineShowTop)
        .Default(true)
        .Property(u"GridLineShowRight", &C::GridLineShowRight, &C::SetGridLineShowRight)
        .Default(true)
        .Property(u"GridLineShowBottom", &C::GridLineShowBottom, &C::SetGridLineShowBottom)
        .Default(true)
        .Property(u"GridLineShowXMajors", &C::GridLineShowXMajors, &C::SetGridLineShowXMajors)
        .Default(true)
        .Property(u"GridLineShowYMajors", &C::GridLineShowYMajors, &C::SetGridLineShowYMajors)
        .Default(true)
        .Property(u"GridLineShowXMinors", &C::GridLineShowXMinors, &C::SetGridLineShowXMinors)
        .Default(false)
        .Property(u"GridLineShowYMinors", &C::GridLineShowYMinors, &C::SetGridLineShowYMinors)
        .Default(false)
        .Property(u"GridLineMajorStyle", &C::GridLineMajorStyle, &C::SetGridLineMajorStyle)
        .Property(u"GridLineMinorStyle", &C::GridLineMinorStyle, &C::SetGridLineMinorStyle)
        // clang-format off
        I_PLOT_GRID_LINE_PROPERTIES(XMajor) I_PLOT_GRID_LINE_PROPERTIES(XMinor)
        I_PLOT_GRID_LINE_PROPERTIES(YMajor) I_PLOT_GRID_LINE_PROPERTIES(YMinor)
        // clang-format on
        .Property(u"AxesControlEnabled", &C::AxesControlEnabled, &C::SetAxesControlEnabled)
        .Property(u"AxesControlMouseStyle", &C::AxesControlMouseStyle, &C::SetAxesControlMouseStyle)
        .Property(u"AxesControlWheelStyle", &C::AxesControlWheelStyle, &C::SetAxesControlWheelStyle)
        .Property(u"AxesControlAllowInSelectMode", &C::AxesControlAllowInSelectMode,
                  &C::SetAxesControlAllowInSelectMode)
        .Default(false)
        .Build();
  }();
  return info;
}

#undef I_PLOT_GRID_LINE_PROPERTIES

TiPlotDataView::TiPlotDataView(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                               const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

// Called here rather than left to a base destructor, while this class's members and overrides are
// still in place.
TiPlotDataView::~TiPlotDataView() { LeavePlot(); }

void TiPlotDataView::SetGridXAxisName(const String& Value) {
  // Drops the axis found under the old name before the change is announced, so the next drawing
  // looks up the new one.
  FXAxis = nullptr;
  SetStringProperty(Value, FGridXAxisName, &TiPlotObject::DoChange);
}

void TiPlotDataView::SetGridYAxisName(const String& Value) {
  // Cleared first for the same reason as the X axis above.
  FYAxis = nullptr;
  SetStringProperty(Value, FGridYAxisName, &TiPlotObject::DoChange);
}

// ---- percentages ------------------------------------------------------------------------------

double TiPlotDataView::PixelsXToPositionPercent(Integer Value) const {
  if (Width() == 0) return 0;
  // With Left 50 and Width 200, pixel 100 gives 25 %. Pixels outside the view give values below 0
  // or above 100, so callers that need the range must clamp.
  return static_cast<double>(Value - Left()) / Width() * 100;
}

double TiPlotDataView::PixelsYToPositionPercent(Integer Value) const {
  if (Height() == 0) return 0;
  // Pixels grow downwards and percentages upwards, hence the 1 - : with Top 20 and Height 100,
  // pixel 45 gives 75 %.
  return (1 - static_cast<double>(Value - Top()) / Height()) * 100;
}

Integer TiPlotDataView::PositionPercentToPixelsX(double Value) const {
  // The reverse of the conversion above: 25 % of 200 plus 50 gives pixel 100. The clamp keeps
  // extreme percentages within what a 32-bit integer can hold, as the cast would otherwise be
  // undefined.
  return static_cast<Integer>(std::nearbyint(std::clamp(Width() * Value / 100 + Left(), -2e9, 2e9)));
}

Integer TiPlotDataView::PositionPercentToPixelsY(double Value) const {
  // Measured from the top, so 75 % of a height of 100 with Top 20 gives 25 + 20 = 45.
  return static_cast<Integer>(std::nearbyint(std::clamp(Height() * (100 - Value) / 100 + Top(), -2e9, 2e9)));
}

// ---- drawing ---------------------------------------------------------------------------------

void TiPlotDataView::DrawBackground(TCanvas* Canvas) {
  if (FBackgroundTransparent) return;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FBackgroundColor);
  // FillRect leaves out the right and bottom edges, so 1 is added to cover the pixels at Right()
  // and Bottom().
  Canvas->FillRect(TRect(Left(), Top(), Right() + 1, Bottom() + 1));
}

// Axis only selects the kind of axis; the work is done through the common base TiPlotAxis.
template <class Axis>
void TiPlotDataView::DrawAxisGrid(TCanvas* Canvas, const String& Name, TiPlotAxis*& Cached, const TGridLine& Major,
                                  const TGridLine& Minor, bool ShowMinors, bool ShowMajors) {
  const TGridLine common{false, FGridLineColor, 0, FGridLineMajorStyle};
  // A custom line replaces the common one as a whole: with Custom on, its own colour is used even
  // if only its width was changed.
  const TGridLine& major = Major.Custom ? Major : common;
  const TGridLine minorCommon{false, FGridLineColor, 0, FGridLineMinorStyle};
  const TGridLine& minor = Minor.Custom ? Minor : minorCommon;
  auto draw = [&](TiPlotAxis* axis) {
    axis->DrawGridLines(Canvas, DrawRect(), minor.Width, major.Width, minor.Color, major.Color, minor.Style,
                        major.Style, ShowMinors, ShowMajors);
  };
  // Tested at run time, so both branches compile for either kind; the casts to TiPlotAxis* give
  // the conditional expressions one common type.
  const bool isX = std::is_same_v<Axis, TiPlotXAxis>;
  TiPlotComponent* plot = Owner();
  // Nothing is cached here, so axes added or removed later are picked up at the next drawing.
  if (IsAll(Name)) {
    const Integer count = isX ? plot->XAxisCount() : plot->YAxisCount();
    for (Integer i = 0; i < count; ++i)
      draw(isX ? static_cast<TiPlotAxis*>(plot->GetXAxis(i)) : static_cast<TiPlotAxis*>(plot->GetYAxis(i)));
    return;
  }
  // A name that matches no axis leaves the pointer null: no lines are drawn, and the lookup is
  // tried again next time.
  if (Cached == nullptr)
    Cached = isX ? static_cast<TiPlotAxis*>(plot->GetXAxisByName(Name))
                 : static_cast<TiPlotAxis*>(plot->GetYAxisByName(Name));
  if (Cached != nullptr) draw(Cached);
}

void TiPlotDataView::Draw(TCanvas* Canvas, TColor BackGroundColor) {
  if (FGridShow) {
    Canvas->Brush()->SetColor(BackGroundColor);
    DrawAxisGrid<TiPlotXAxis>(Canvas, FGridXAxisName, FXAxis, FXMajor, FXMinor, FGridLineShowXMinors,
                              FGridLineShowXMajors);
    DrawAxisGrid<TiPlotYAxis>(Canvas, FGridYAxisName, FYAxis, FYMajor, FYMinor, FGridLineShowYMinors,
                              FGridLineShowYMajors);
    // The pen is set up anew because the axes have just drawn with their own colours, widths and
    // styles.
    Canvas->Pen()->SetColor(FGridLineColor);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(0);
    auto line = [Canvas](Integer X1, Integer Y1, Integer X2, Integer Y2) {
      Canvas->MoveTo(X1, Y1);
      Canvas->LineTo(X2, Y2);
    };
    if (FGridLineShowLeft) line(Left(), Top(), Left(), Bottom());
    if (FGridLineShowRight) line(Right(), Top(), Right(), Bottom());
    if (FGridLineShowTop) line(Left(), Top(), Right(), Top());
    // LineTo does not paint its end pixel. The extra 1 fills the bottom right corner, which the
    // right-hand line also stops short of.
    if (FGridLineShowBottom) line(Left(), Bottom(), Right() + 1, Bottom());
  }
  // Stands outside the grid test, so a selected view is marked even with its grid hidden.
  if (UserSelected()) {
    Canvas->Pen()->SetColor(BackGroundColor);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(0);
    // The path returns to its start, so each segment begins on the end pixel the previous one left
    // out and the outline closes.
    Canvas->MoveTo(Left(), Bottom());
    Canvas->LineTo(Left(), Top());
    Canvas->LineTo(Right(), Top());
    Canvas->LineTo(Right(), Bottom());
    Canvas->LineTo(Left(), Bottom());
    Canvas->Font()->SetColor(clWhite);
    DrawFocusRectangle(Canvas, TRect(Left(), Top(), Right() + 1, Bottom() + 1));
  }
}

void TiPlotDataView::DrawZoomBox(TCanvas* Canvas) {
  if (!FZoomBoxActive) return;
  Canvas->Font()->SetColor(clWhite);
  // The drag may run left or up from the press point, so the two corners can come in any order.
  DrawFocusRectangle(Canvas, OrderedRect(FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY));
}
