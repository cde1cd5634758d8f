#pragma once
// The program's chart, fed like the program feeds it: six channels (the reading, the upper and
// lower limit lines at plus and minus their values, and the zero line) at ten points a second on
// a date-time X axis that scrolls smoothly, a Y axis that follows the reading's minimum and
// maximum, the legend and the toolbar. A status line below the chart tells the axes' ranges and
// whether they track. The "Edit" button beside it opens the chart's property editor.

#include "charting/plot/iPlot.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TChartDemoForm : public TForm {
public:
  explicit TChartDemoForm(TComponent* AOwner);

private:
  void SetUpChart();
  void PollTimer(TObject* Sender);
  void ChartPainted(TObject* Sender);
  void EditClick(TObject* Sender);

  TiPlot* FChart = nullptr;
  TPanel* FStatus = nullptr;
  TButton* FEditButton = nullptr;
  // For the end-to-end test: the toolbar buttons' and the data view's rectangles in the chart,
  // "Type=l,t,r,b;...".
  TLabel* FToolBarProbe = nullptr;
  TTimer* FPoll = nullptr;
  Integer FSamples = 0;
  double FStart = 0;
};
