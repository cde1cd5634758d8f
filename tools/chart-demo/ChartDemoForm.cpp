/*
 * Builds a form around a live chart, feeds it generated samples from a timer and reports as text
 * what the chart shows. The constructor sets up channels and axes before it starts the timer, so
 * the first tick finds its six channels. A tick adds one point per channel, at a time worked out
 * from the sample counter. After the chart has painted, the paint handler reads axes, points and
 * rectangles back into the status panel and a hidden label. The property editor can remove axes
 * while all this runs, so that handler looks them up anew each time.
 */
#include "tools/chart-demo/ChartDemoForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/DateTime.h"
#include "platform/system/FloatText.h"

namespace {

// A tenth of a second in days.
constexpr double kSampleDays = 0.1 / 86400;
// Each limit is drawn at plus and minus its value. The reading can reach 9 + 1.5 = 10.5 at most,
// so it passes both.
constexpr double kUpperLimit = 8, kLowerLimit = 3;

String Number(double Value) { return FloatToStr(Value); }

}  // namespace

TChartDemoForm::TChartDemoForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"ChartDemoForm");
  SetCaption(u"Chart demo");
  SetBounds(20, 20, 1000, 600);

  FStatus = new TPanel(this);
  FStatus->SetName(u"StatusPanel");
  FStatus->SetParent(this);
  FStatus->SetHeight(24);
  FStatus->SetAlign(alBottom);

  FEditButton = new TButton(this);
  FEditButton->SetName(u"EditButton");
  FEditButton->SetCaption(u"Edit");
  FEditButton->SetParent(FStatus);
  FEditButton->SetWidth(75);
  FEditButton->SetAlign(alRight);
  FEditButton->OnClick = TNotifyEvent(this, &TChartDemoForm::EditClick);

  // Stays invisible: it only carries the text that ChartPainted writes for the test.
  FToolBarProbe = new TLabel(this);
  FToolBarProbe->SetName(u"ToolBarProbe");
  FToolBarProbe->SetParent(this);
  FToolBarProbe->SetVisible(false);

  FChart = new TiPlot(this);
  FChart->SetName(u"Chart");
  FChart->SetParent(this);
  FChart->SetAlign(alClient);
  // Has to come before the timer starts, because PollTimer adds to channels 0 to 5 without
  // checking that they exist.
  SetUpChart();

  FStart = Now();
  FPoll = new TTimer(this);
  // 100 ms matches kSampleDays, and the two must change together. Points are placed by count and
  // not by the clock, so late ticks make the chart lag behind real time.
  FPoll->SetInterval(100);
  FPoll->OnTimer = TNotifyEvent(this, &TChartDemoForm::PollTimer);
  FPoll->SetEnabled(true);
}

void TChartDemoForm::SetUpChart() {
  TiPlot* plot = FChart;
  plot->SetTitleText(u"Force");
  plot->GetDataView(0)->SetGridLineColor(4079166);
  plot->GetDataCursor(0)->SetVisible(false);
  TiPlotToolBar* toolBar = plot->GetToolBar(0);
  toolBar->SetSmallButtons(true);
  toolBar->SetFlatButtons(true);
  toolBar->SetFlatBorder(true);
  plot->GetLegend(0)->Font()->SetColor(clWhite);

  TiPlotXAxis* x = plot->GetXAxis(0);
  x->SetLabelsFormatStyle(iptfDateTime);
  x->SetDateTimeFormat(u"hh:nn:ss");
  // The range set next is one minute long, 1/1440 of a day, and began 55 seconds ago. That leaves
  // 5 seconds, or about 50 samples, before the trace reaches the right edge.
  x->SetTrackingStyle(iptsScrollSmooth);
  // The first points come in near the right edge, so the axis scrolls after a few seconds.
  x->SetMinSpan(Now() - 55.0 / 86400, 1.0 / 1440);
  TiPlotYAxis* y = plot->GetYAxis(0);
  // Starts with -10 to 10; the tracking style chosen next lets the axis follow the data from
  // there.
  y->SetMinSpan(-10, 20);
  y->SetTrackingStyle(iptsScaleMinMax);

  // The order must match the values array in PollTimer: reading, +8, -8, +3, -3, zero. The lines
  // of a pair share title and colour, so only one of each appears in the legend.
  const struct {
    const char16_t* Title;
    TColor Color;
    bool InLegend;
  } channels[] = {{u"data", clLime, true},        {u"up limit", clRed, true},    {u"up limit", clRed, false},
                  {u"low limit", 16744448, false}, {u"low limit", 16744448, true}, {u"zero", clYellow, true}};
  for (std::size_t i = 0; i < std::size(channels); ++i) {
    // The chart already has channel 0, so only five are added.
    if (i > 0) plot->AddChannel();
    TiPlotChannel* channel = plot->GetChannel(static_cast<Integer>(i));
    channel->SetTitleText(channels[i].Title);
    channel->SetColor(channels[i].Color);
    channel->SetVisibleInLegend(channels[i].InLegend);
  }
  plot->GetChannel(0)->SetTraceLineWidth(2);
  plot->OnAfterPaint = TNotifyEvent(this, &TChartDemoForm::ChartPainted);
}

void TChartDemoForm::PollTimer(TObject*) {
  const double x = FStart + FSamples * kSampleDays;
  // A swell with a faster ripple, crossing the limits now and then: its first high and low come
  // within the first quarter of a minute, both in view at once.
  const double t = FSamples * 0.1;
  // The swell repeats about every 19 seconds (6 pi), with its first high near 4.7 and its low near
  // 14.1; the ripple repeats about every 3.7 seconds.
  const double reading = 9 * std::sin(t / 3) + 1.5 * std::sin(t * 1.7);
  const double values[] = {reading, kUpperLimit, -kUpperLimit, kLowerLimit, -kLowerLimit, 0};
  for (Integer i = 0; i < 6; ++i) FChart->GetChannel(i)->AddXY(x, values[i]);
  ++FSamples;
}

void TChartDemoForm::EditClick(TObject*) { FChart->Master()->EditProperties(); }

void TChartDemoForm::ChartPainted(TObject*) {
  // The user may remove the axes in the editor: the line tells what is left.
  TiPlotXAxis* x = FChart->XAxisCount() > 0 ? FChart->GetXAxis(0) : nullptr;
  TiPlotYAxis* y = FChart->YAxisCount() > 0 ? FChart->GetYAxis(0) : nullptr;
  String status = u"samples " + Number(FSamples);
  // The axis counts in days, so a span of 1/1440 times 86400 shows as 60 s.
  status += x != nullptr ? u"  X " + x->GetLegendText(x->Min()) + u" span " + Number(std::round(x->Span() * 86400)) + u" s"
                         : String(u"  no X axis");
  status += y != nullptr ? u"  Y " + Number(y->Min()) + u" span " + Number(y->Span()) : String(u"  no Y axis");
  if (x != nullptr) status += x->TrackingEnabled() ? u"  tracking" : u"  paused";
  FStatus->SetCaption(status);

  // Unlike the status line, this gives the raw axis values in days. The entries of a removed axis
  // are left out, while the counts are always there.
  String probe = u"samples=" + Number(FSamples) + u";xaxes=" + Number(FChart->XAxisCount()) + u";yaxes=" +
                 Number(FChart->YAxisCount()) + u";";
  if (x != nullptr)
    probe += u"xmin=" + Number(x->Min()) + u";xspan=" + Number(x->Span()) + u";tracking=" +
             (x->TrackingEnabled() ? u"1" : u"0") + u";";
  if (y != nullptr) probe += u"ymin=" + Number(y->Min()) + u";yspan=" + Number(y->Span()) + u";";
  if (x != nullptr) {
    // The reading's extremes among the points in view, which the Y axis must show.
    TiPlotChannelCustom* reading = FChart->GetChannel(0);
    // Any real point replaces both start values. With no point in view high stays below low, and
    // the pair is left out.
    double high = -1e300, low = 1e300;
    // Goes back from the newest point and stops at the first one left of the view, which works
    // because PollTimer adds points in rising X. Points beyond the right edge are skipped, not
    // taken as the end, since a paused axis may lie behind the newest data.
    for (Integer i = reading->Count() - 1; i >= 0 && reading->GetDataX(i) >= x->Min(); --i)
      if (reading->GetDataX(i) <= x->Max()) {
        high = std::max(high, reading->GetDataY(i));
        low = std::min(low, reading->GetDataY(i));
      }
    if (high >= low) probe += u"readinghigh=" + Number(high) + u";readinglow=" + Number(low) + u";";
  }
  const TRect view = FChart->GetDataView(0)->DrawRect();
  probe += u"view=" + Number(view.Left) + u"," + Number(view.Top) + u"," + Number(view.Right) + u"," +
           Number(view.Bottom) + u";";
  TiPlotToolBar* toolBar = FChart->GetToolBar(0);
  const struct {
    const char16_t* Name;
    TiPlotToolBarButtonType Type;
  } buttons[] = {{u"Resume", iptbbtResume}, {u"Pause", iptbbtPause}, {u"ZoomIn", iptbbtZoomIn},
                 {u"ZoomOut", iptbbtZoomOut}};
  for (const auto& b : buttons) {
    const TRect r = toolBar->Button(b.Type)->DrawRect();
    probe += String(b.Name) + u"=" + Number(r.Left) + u"," + Number(r.Top) + u"," + Number(r.Right) + u"," +
             Number(r.Bottom) + u";";
  }
  FToolBarProbe->SetCaption(probe);
}
