// The clipboard exporter on a real X display: another program (xclip) reads the exported text,
// and Python's csv reader and LibreOffice's import of it find the table's cells.

#include "export/core/QExport4Clipboard.h"
#include "platform/controls/WindowSystem.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/FormatFixture.h"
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

// A cell holding the separator, a quote or a line break is quoted, so a paste gives the table
// back: with "," as the separator and as the decimal separator too.
TEST(ExportClipboardX11, CellsHoldingTheSeparatorQuotesOrLineBreaksPasteBackWhole) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
  TXvfb server;
  ASSERT_EQ(StartX11WindowSystem(server), "");

  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Name, full", ftWideString, 30);
  table.AddFieldDef(u"Force", ftFloat);
  table.AddRow({Variant(u"a, b and c"), Variant(1.25)});
  table.AddRow({Variant(u"say \"hi\""), Variant(-2.5)});
  table.AddRow({Variant(u"two\r\nlines"), Variant(1234.5)});
  table.Open();
  TQExport4Clipboard exporter(nullptr);
  exporter.SetDataSet(&table);
  UseProgramFormats(exporter.Formats());
  exporter.Formats()->SetDecimalSeparator(u',');
  exporter.Formats()->SetThousandSeparator(u'.');
  exporter.SetSeparator(u',');
  exporter.Execute();
  TTestFolder folder;
  std::ofstream(folder / "paste.csv", std::ios::binary) << CommandOutputWhilePumping("xclip -o -selection clipboard");
  SetWindowSystem(CreateHeadlessWindowSystem());
  server.Stop();

  std::ofstream(folder / "cells.py") << "import csv, sys\n"
                                       "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                       "    print([[c.replace('\\r\\n', '\\n') for c in row] for row in csv.reader(f)])\n";
  const std::string cells =
      "[['Name, full', 'Force'], ['a, b and c', '1,25'], ['say \"hi\"', '-2,50'], ['two\\nlines', '1.234,50']]\n";
  EXPECT_EQ(RunTool("/usr/bin/python3 " + (folder / "cells.py") + " " + (folder / "paste.csv")).Output, cells);
  if (!ProgramInstalled("soffice")) return;
  // LibreOffice reads the pasted text as its text import does: "," between cells, '"' around them.
  RunTool("LC_ALL=C.UTF-8 timeout 600 soffice -env:UserInstallation=file://" + (folder / "profile") +
          " --headless '--infilter=Text - txt - csv (StarCalc):44,34,76,1,1/2/2/2' --convert-to "
          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false' --outdir " +
          (folder / "lo") + " " + (folder / "paste.csv"));
  EXPECT_EQ(RunTool("/usr/bin/python3 " + (folder / "cells.py") + " " + (folder / "lo/paste.csv")).Output, cells);
}
