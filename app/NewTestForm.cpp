/*
 * Checks the typed inputs and the gauge's upper limit, then readies the main window: test number,
 * chart scale and buttons. A refusal returns before any of that changes and leaves the dialog
 * open. Recording starts later from the main window, and the typed texts must stay in the dialog
 * because the save reads them from there.
 */
#include "app/NewTestForm.h"

#include <cmath>

#include "app/MainWindow.h"
#include "app/store/TestStorage.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "platform/classes/Application.h"
#include "platform/controls/Dialogs.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/FloatText.h"

TFrm_New* Frm_New = nullptr;

namespace {
constexpr const char16_t* kInputs[] = {u"名称框", u"批次框", u"描述框"};
}  // namespace

const TClassInfo& TFrm_New::StaticClassInfo() {
  using C = TFrm_New;
  static const TClassInfo info = TClassBuilder<C, TForm>(u"TFrm_New")
                                     .Method(u"RzBitBtn1Click", &C::RzBitBtn1Click)
                                     .Method(u"RzBitBtn2Click", &C::RzBitBtn2Click)
                                     .Build();
  return info;
}

String TFrm_New::Input(const String& Name) const {
  auto* edit = dynamic_cast<TControl*>(FindComponent(Name));
  if (edit == nullptr) throw Exception(u"The new-test dialog has no " + Name);
  return edit->Text();
}

void TFrm_New::清空输入() {
  for (const char16_t* name : kInputs) dynamic_cast<TControl*>(FindComponent(name))->SetText(u"");
}

void TFrm_New::RzBitBtn1Click(TObject*) {
  if (名称().empty() || 批次().empty() || 描述().empty()) {
    Application->MessageBox(u"Please confirm that the parameter input is complete  ", u"error",
                            MB_OK | MB_ICONWARNING);
    return;
  }
  T主窗& main = *主窗;
  // The chart is scaled to the gauge's upper limit: without one read, nothing of the test starts.
  double upper = 0;
  // Going offline empties this caption, so an old limit cannot scale the chart.
  if (!TryStrToFloat(main.Part(u"上限显示")->Caption(), upper) || !std::isfinite(upper)) {
    Application->MessageBox(u"The gauge's upper limit has not been read, and the chart is scaled to it. Wait until "
                            u"the gauge's values show in the main window, then click OK again.",
                            u"error", MB_OK | MB_ICONWARNING);
    return;
  }
  // The number is only worked out here; no row is written before the save, so a cancelled test
  // leaves its number free.
  main.当前SID = NextTestSID(*main.Part<TADOTable>(u"测试表"));
  main.复位曲线();
  TiPlotYAxis* y = main.曲线显示()->GetYAxis(0);
  // An upper limit of 50 gives a span of 120 from -60, so zero sits mid-axis.
  y->SetSpan(2.4 * upper);
  y->SetMin(-1.2 * upper);
  main.Part(u"曲线单位显示")->SetCaption(main.Part(u"单位显示0")->Caption());
  TControl* newTest = main.Part(u"按钮_新建测试");
  // The main window's handler goes by this caption: while it is not "new test", a click cancels.
  newTest->SetCaption(u"cancel test");
  main.Part(u"按钮_开始测试")->SetEnabled(true);
  Close();
}

void TFrm_New::RzBitBtn2Click(TObject*) { Frm_New->Close(); }
