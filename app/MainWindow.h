#pragma once
// The program's main window, read from ForceGaugeMain.dfm: the live reading and the gauge's
// settings on the left with the port list, online/offline and the gauge's eight remote keys; the
// stored tests' grid and its commands below them; the recording tool bar and the chart on the
// right, with the side panel of a stored test's samples.
//
// Its handlers are grouped by concern: MainWindow.cpp (create, resize, close, the chart resets),
// MainWindowLive.cpp (online/offline, the poll and its decoding), MainWindowRecording.cpp (new
// test, start, pause/continue, stop, the sample step) and MainWindowKeys.cpp (remote keys, print).

#include <optional>

#include "app/SampleBuffers.h"
#include "modbus/ModbusComm.h"
#include "platform/controls/Forms.h"

class TiPlot;

class T主窗 : public TForm {
  PUBLISHED_CLASS(T主窗)
  explicit T主窗(TComponent* AOwner);
  ~T主窗() override;

  // ---- start-up, layout, closing -------------------------------------------------------------
  void FormCreate(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void RzBitBtn22Click(TObject* Sender);
  // Left without an action, as the window was designed.
  void 型号显示Click(TObject* Sender);
  void 按钮_颜色设置Click(TObject* Sender);
  // The history buttons are usable only while the test table has rows; see 更新历史按钮.
  void Timer1Timer(TObject* Sender);

  // ---- live reading ----------------------------------------------------------------------------
  void 按钮_联机Click(TObject* Sender);
  void 按钮_脱机Click(TObject* Sender);
  void 通讯定时器Timer(TObject* Sender);
  void Modbus设备HoldingRegistersRead(TObject* Sender, const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                     const TRegValues& RegValues);
  // The application's errors: the connection's worker reports a failed line here (see 线路已中断);
  // every other error is shown as the application shows it.
  void 应用程序异常(TObject* Sender, Exception* E);
  void 显示型号(int Range);
  void 显示单位(int Unit);
  std::optional<Byte> 根据量程和单位计算小数位数(int Range, int Unit) const;
  void 显示读数(double Value);
  void 显示上限(double Value);
  void 显示下限(double Value);
  void 显示比较值(double Value);

  // ---- recording -----------------------------------------------------------------------------
  void 按钮_新建测试Click(TObject* Sender);
  void 按钮_开始测试Click(TObject* Sender);
  void 按钮_暂停测试Click(TObject* Sender);
  void 按钮_结束测试Click(TObject* Sender);
  void 按钮_保存测试Click(TObject* Sender);
  // Writes the recorded test; on failure nothing is written, the buttons are as they were and the
  // error is raised again.
  void 保存到数据库();

  // ---- stored tests ----------------------------------------------------------------------------
  void 菜单_查看图表Click(TObject* Sender);
  void 菜单_重绘图表Click(TObject* Sender);
  void 菜单_查看数据Click(TObject* Sender);
  void 菜单_统计信息Click(TObject* Sender);
  void 菜单_删除数据Click(TObject* Sender);
  // The selected test's samples through the export dialog, its batch as the header line and its
  // name as the XLS sheet title.
  void 菜单_导出数据Click(TObject* Sender);
  // The selected test's figures into the statistics dialog.
  void 数据统计();
  // Replays the selected test's samples into the chart, waiting Delay ms after each point (0: at
  // once). A replay with a delay ends early when 停止画图 is set meanwhile or the program quits.
  void Hua_Tu(Word Delay);
  // Waits Ms milliseconds while the window keeps handling its messages.
  void Delay_ms(int Ms);

  // ---- remote keys and printing --------------------------------------------------------------
  void 按钮_设置Click(TObject* Sender);
  void 按钮_打印Click(TObject* Sender);
  // Saves the chart, without its tool bar, as a JPEG file the user names; a file that cannot be
  // written is reported.
  void 按钮_另存为Click(TObject* Sender);

  // ---- the chart resets every command uses ---------------------------------------------------
  // For a stored test: channels cleared, X axis from 0 over ten minutes.
  void 复位曲线();
  // For a new recording: the same, the unit caption copied and the Y axis at +-1.2 x 上限值.
  void 复位测试曲线();

  // ---- application state -----------------------------------------------------------------------
  // Live values of the last normal answer.
  Byte 小数位数 = 0;
  double 上限值 = 0;
  double 下限值 = 0;
  // The test being prepared, recorded or saved.
  bool 测试进行中 = false;
  double 测试时长 = 0;  // seconds: the nominal time of the next sample
  double 曲线时间 = 0;  // days: the X position of the next live chart point
  int 当前SID = 0;
  // Asks a running animated replay to stop.
  bool 停止画图 = false;
  // The recorded samples; their count is the test's sample count.
  const TSampleBuffers& 样本() const { return F样本; }
  int 数据计数() const { return static_cast<int>(F样本.Count()); }

  // The form's parts, for the code that acts on them.
  template <class T = TControl>
  T* Part(const String& Name) const {
    T* part = dynamic_cast<T*>(FindComponent(Name));
    if (part == nullptr) throw Exception(u"The main window's form has no " + Name);
    return part;
  }
  TiPlot* 曲线显示() const;

private:
  friend class TFrm_New;

  // Online: "online" disabled, "offline" and the eight keys enabled; offline the reverse.
  void 显示联机状态(bool Online);
  // The line to the gauge failed (F线路故障 says how): offline, the reading dashed, a recording
  // paused, the new-test dialog closed, and the user told once which port failed and what to do.
  void 线路已中断();
  void WndProc(TMessage& Message) override;
  // The unit caption sits at the chart's top left, in the chart's blank title band, wherever the
  // side panel has left the chart.
  void 放置曲线单位();
  // The history buttons: all need a stored test; the three that draw a stored test into the chart
  // also wait for a recording to stop, as its live points would go on into the stored test's frame.
  void 更新历史按钮();
  // The answer just shown, for the test under way: recorded when it is a number in the test's
  // unit. The first answer in another unit tells the operator that the recording waits.
  void 记录读数(double Reading);
  // The test is saved or cancelled: nothing of it holds the window any more.
  void 清除测试状态();
  // One sample of the recording from the answer just shown.
  void 记录样本();
  // One point on each of the six channels: the reading, the limits above and below zero, zero.
  void 添加曲线点(double X, double Reading, double Upper, double Lower);
  // Recording has filled the buffers: it stops as the stop button stops it, and says why.
  void 样本已满();
  // The recording buttons but the new-test one.
  void 设置测试按钮(bool Start, bool Pause, bool Stop, bool Save);
  // The selected stored test's samples, and the chart laid out for them.
  void 选择样本();
  void 准备回放曲线();
  // The side panel's sample count and unit for the selected test.
  void 显示记录信息();
  // View graph: the selected test's samples replayed at once.
  void 显示整个测试();
  void 设置数值标题(const String& Name, double Value);

  TSampleBuffers F样本;
  // The unit and limits as the last answer showed them: a test recorded before going offline is
  // saved with them after the displays were emptied. From start until the test is saved or
  // cancelled the unit is the test's, and only answers in it change the limits.
  String F单位标题, F上限标题, F下限标题;
  // From start to stop of a recording, pauses included.
  bool F测试已开始 = false;
  // The test's unit, from start until it is saved or cancelled (empty otherwise).
  String F测试单位;
  // The operator has been told that the gauge left the test's unit; told again after it came back.
  bool F单位变化已告知 = false;
  // Each replay's number: a replay started during another's wait ends the other.
  unsigned F回放序号 = 0;
  // A read is out: the next tick waits for its answer rather than piling requests on a silent gauge.
  bool F轮询等待中 = false;
  // Why the line failed, from the worker's report until the window has gone offline; empty while
  // the line works. Answers that arrive meanwhile are stale and shown nowhere.
  String F线路故障;
  // The line failed while the new-test dialog was up: the dialog was closed, and the failure's
  // message says so.
  bool F新建测试已关闭 = false;
};

extern T主窗* 主窗;
