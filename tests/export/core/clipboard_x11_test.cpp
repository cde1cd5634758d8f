// The clipboard exporter on a real X display: another program (xclip) reads the exported text.

#include "export/core/QExport4Clipboard.h"
#include "platform/controls/WindowSystem.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

using namespace QExport4Test;

TEST(ExportClipboardX11, XclipReadsTheExportedLines) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
  TXvfb server;
  ASSERT_EQ(StartX11WindowSystem(server), "");

  TMemoryDataSet table(nullptr);
  FillSamples(table, 2);
  table.Open();
  TQExport4Clipboard exporter(nullptr);
  exporter.SetDataSet(&table);
  exporter.ExportedFields()->SetCommaText(u"PID,测试数据");
  exporter.SetSeparator(u'\t');
  exporter.Execute();
  EXPECT_EQ(CommandOutputWhilePumping("xclip -o -selection clipboard"),
            "PID\t测试数据\r\n1\t12.51\r\n2\t12.52\r\n");

  SetWindowSystem(CreateHeadlessWindowSystem());
  server.Stop();
}
