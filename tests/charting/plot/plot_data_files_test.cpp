// The plot's data files: all channels in delimited text and in the compact layout, read back by
// Debian's Python and by the plot, and saved again to the same bytes; the readers' cell rules;
// a file written with a "," decimal separator read where "." is in use.

#include "tests/charting/plot/PlotFilesFixture.h"

#include <cstring>

namespace {

// The four raw bytes of a value in this machine's order. The expected files are built from them,
// and the Python check reads the same bytes as little-endian floats.
std::string Float32(float Value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &Value, 4);
  return bytes;
}

// Two channels of different lengths with a Null and an Empty point.
void FillTwoChannels(TiPlot* Plot) {
  TiPlotChannel* a = Plot->GetChannel(0);
  TiPlotChannel* b = Plot->GetChannel(1);
  // Channel a gets three points and b only two, so the third row of a text file has nothing to
  // show for b.
  a->AddXY(0, 1.5);
  a->AddXNull(1);
  a->AddXY(2, -0.25);
  b->AddXY(0, 10);
  b->AddXEmpty(0.5);
}

class PlotDataFiles : public PlotFilesTest {};

TEST_F(PlotDataFiles, TextFileHoldsEveryChannelPaddedAndReadsBackToTheSameBytes) {
  TiPlot* plot = PlotWithChannels(2);
  FillTwoChannels(plot);
  Integer saved = 0;
  // Counts the notifications, to show that one save raises the event once.
  plot->OnAfterSaveData = TNotifyEvent([&](TObject*) { ++saved; });
  plot->SaveDataToFile(FileName("data.txt"));
  // The header names an X and a Y column for each channel. In the last row b has run out of
  // points, so its two cells stay blank but their separators are written, which keeps four columns
  // in each row.
  EXPECT_EQ(Bytes("data.txt"),
            "A(X)\tA(Y)\tB(X)\tB(Y)\r\n"
            "0\t1.5\t0\t10\r\n"
            "1\tNull\t0.5\tEmpty\r\n"
            "2\t-0.25\t\t\r\n");
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(plot->LastDataFileName(), FileName("data.txt"));
  // A reader that shares no code with the plot must see the same table, including the two blank
  // cells as empty strings.
  EXPECT_EQ(Python("import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline=''), delimiter='\\t'): print(r)\n",
                   "data.txt"),
            "['A(X)', 'A(Y)', 'B(X)', 'B(Y)']\n['0', '1.5', '0', '10']\n['1', 'Null', '0.5', 'Empty']\n"
            "['2', '-0.25', '', '']\n");

  TiPlot* loaded = PlotWithChannels(2);
  loaded->LoadDataFromFile(FileName("data.txt"));
  // The third member is the point's flag: a space for an ordinary value, 'n' for Null and 'e' for
  // Empty. Marked points keep their X and compare with a Y of 0.
  EXPECT_EQ(Points(loaded->GetChannel(0)),
            (std::vector<TPoint3>{{0, 1.5, ' '}, {1, 0, 'n'}, {2, -0.25, ' '}}));
  EXPECT_EQ(Points(loaded->GetChannel(1)), (std::vector<TPoint3>{{0, 10, ' '}, {0.5, 0, 'e'}}));
  loaded->SaveDataToFile(FileName("again.txt"));
  // Comparing the bytes of a second save also catches losses the point lists can't show, such as a
  // changed header, number form or line end.
  EXPECT_EQ(Bytes("again.txt"), Bytes("data.txt"));
}

TEST_F(PlotDataFiles, CompactFileStoresXInTwoRowsAndMarksMissingValues) {
  TiPlot* plot = PlotWithChannels(2);
  plot->GetChannel(0)->AddXY(0, 1);
  plot->GetChannel(0)->AddXY(0.5, 2);
  plot->GetChannel(0)->AddXY(1, 3);
  plot->GetChannel(1)->AddXY(0, -4);
  plot->SetDataFileFormat(ipdffCompactInterval);
  plot->SaveDataToFile(FileName("data.bin"));
  // The value that fills the place of a point a channel doesn't have.
  const std::string missing = Float32(1e38f);
  // The first two rows hold X and Y for each channel: 0 1 and 0 -4, then 0.5 2 and two missing
  // values for the shorter channel. From the third row on only Y is stored, here 3 and one missing
  // value. The last four bytes are the end marker, which Python prints as 2e+38 below.
  EXPECT_EQ(Bytes("data.bin"), "Compact Interval\r\n2\r\n" + Float32(0) + Float32(1) + Float32(0) + Float32(-4) +
                                   Float32(0.5) + Float32(2) + missing + missing + Float32(3) + missing +
                                   std::string("\x99\x76\x16\x7F", 4));
  // The first line takes 16 characters and a line end, so the search from offset 18 finds the line
  // end after the channel count. That puts h at 21, and the remaining 44 bytes unpack to eleven
  // floats.
  EXPECT_EQ(Python("import struct,sys\nb=open(sys.argv[1],'rb').read()\nh=b.index(b'\\r\\n',18)+2\n"
                   "v=struct.unpack('<%df' % ((len(b)-h)//4), b[h:])\nprint(b[:h], ' '.join('%g' % x for x in v))\n",
                   "data.bin"),
            "b'Compact Interval\\r\\n2\\r\\n' 0 1 0 -4 0.5 2 1e+38 1e+38 3 1e+38 2e+38\n");

  TiPlot* loaded = PlotWithChannels(2);
  loaded->GetChannel(0)->SetDataStyle(ipdsCompactInterval);
  // No file format is set before loading: the reader tells the layout from the file itself. The
  // format is set further down just for the second save.
  loaded->LoadDataFromFile(FileName("data.bin"));
  // The third X isn't in the file. It follows from the interval of the first two rows: 0.5 - 0 =
  // 0.5, so the next X is 0.5 + 0.5 = 1.
  EXPECT_EQ(Points(loaded->GetChannel(0)), (std::vector<TPoint3>{{0, 1, ' '}, {0.5, 2, ' '}, {1, 3, ' '}}));
  EXPECT_EQ(Points(loaded->GetChannel(1)), (std::vector<TPoint3>{{0, -4, ' '}}));
  loaded->SetDataFileFormat(ipdffCompactInterval);
  loaded->SaveDataToFile(FileName("again.bin"));
  EXPECT_EQ(Bytes("again.bin"), Bytes("data.bin"));
}

TEST_F(PlotDataFiles, SmallestFiles) {
  TiPlot* empty = PlotWithChannels(0);
  // Without channels the text file still has its header line, which is then empty. The compact
  // file has its two text lines and the end marker, with no rows between.
  empty->SaveDataToFile(FileName("empty.txt"));
  EXPECT_EQ(Bytes("empty.txt"), "\r\n");
  empty->SetDataFileFormat(ipdffCompactInterval);
  empty->SaveDataToFile(FileName("empty.bin"));
  EXPECT_EQ(Bytes("empty.bin"), "Compact Interval\r\n0\r\n" + Float32(2e38f));

  TiPlot* one = PlotWithChannels(2);
  one->GetChannel(0)->AddXY(3, 4);
  one->GetChannel(1)->AddXY(5, 6);
  one->SetDataFileFormat(ipdffCompactInterval);
  one->SaveDataToFile(FileName("one.bin"));
  // The two text lines take 21 bytes, the single row holds four floats (X and Y for two channels),
  // and the end marker takes four more: 41 in all.
  EXPECT_EQ(Bytes("one.bin").size(), 21u + 4 * 4 + 4);
  TiPlot* loaded = PlotWithChannels(2);
  // With one row there is no second X to take an interval from, yet both points must come back.
  loaded->LoadDataFromFile(FileName("one.bin"));
  EXPECT_EQ(Points(loaded->GetChannel(0)), (std::vector<TPoint3>{{3, 4, ' '}}));
  EXPECT_EQ(Points(loaded->GetChannel(1)), (std::vector<TPoint3>{{5, 6, ' '}}));
}

// The readers' rules, each on a one-channel or two-channel plot that starts empty.
TEST_F(PlotDataFiles, TextReaderCellRules) {
  struct Case {
    const char* Name;
    std::string File;
    std::vector<TPoint3> First, Second;
  };
  // In the blank cell case, row "1, blank, 5, 6" gives the first channel nothing and the second
  // (5, 6); the next row has a Y of 7 but no X, so it is dropped. In the shared X case the header
  // starts with "(x)" and one X serves both channels: the row without X adds nothing to either,
  // and the row "4, blank, 5" adds a point to the second channel only.
  const Case cases[] = {
      {"pairs, comma separated", "a(X),a(Y)\r\n1,2\r\n3,4\r\n", {{1, 2, ' '}, {3, 4, ' '}}, {}},
      {"null and empty in any case", "h\th\r\n1\tnULL\r\n2\tEmPtY\r\n", {{1, 0, 'n'}, {2, 0, 'e'}}, {}},
      {"blank Y or X adds nothing", "h\th\th\th\r\n1\t \t5\t6\r\n \t7\r\n", {}, {{5, 6, ' '}}},
      {"a trailing separator adds no cell", "h\th\r\n1\t2\t\r\n", {{1, 2, ' '}}, {}},
      {"cells of a third channel are dropped", "h\th\r\n1\t2\t3\t4\t5\t6\r\n", {{1, 2, ' '}}, {{3, 4, ' '}}},
      {"shared X column", "(x)\tA(Y)\tB(Y)\r\n1\t2\tnull\r\n\t9\t9\r\n4\t\t5\r\n",
       {{1, 2, ' '}}, {{1, 0, 'n'}, {4, 5, ' '}}},
      {"either decimal separator", "h\th\r\n1,5\t2.25\r\n", {{1.5, 2.25, ' '}}, {}},
      {"shared X cells take either decimal separator too", "(X)\tA(Y)\r\n0,5\t1,25\r\n", {{0.5, 1.25, ' '}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("rules.txt", c.File);
    // Loading appends, so each case needs a plot of its own; otherwise the points of earlier cases
    // would be compared too.
    TiPlot* plot = PlotWithChannels(2);
    plot->LoadDataFromFile(FileName("rules.txt"));
    EXPECT_EQ(Points(plot->GetChannel(0)), c.First);
    EXPECT_EQ(Points(plot->GetChannel(1)), c.Second);
  }
}

TEST_F(PlotDataFiles, LoadAppendsAndFailuresAreWrapped) {
  TiPlot* plot = PlotWithChannels(1);
  plot->GetChannel(0)->AddXY(-1, -1);
  Write("ok.txt", "h\th\r\n1\t2\r\n");
  plot->LoadDataFromFile(FileName("ok.txt"));
  // The point that was there stays in front, and the file's point follows it.
  EXPECT_EQ(Points(plot->GetChannel(0)), (std::vector<TPoint3>{{-1, -1, ' '}, {1, 2, ' '}}));

  Integer loaded = 0;
  plot->OnAfterLoadData = TNotifyEvent([&](TObject*) { ++loaded; });
  // The row 3, 4 is valid and comes before the one that fails. It must not stay in the channel, so
  // a reader that adds points as it goes has to take them back.
  Write("bad.txt", "h\th\r\n3\t4\r\nx\t5\r\n");
  EXPECT_EQ(MessageOf([&] { plot->LoadDataFromFile(FileName("bad.txt")); }),
            u"Error Loading Data - 'x' is not a valid floating point value");
  EXPECT_EQ(Points(plot->GetChannel(0)), (std::vector<TPoint3>{{-1, -1, ' '}, {1, 2, ' '}}))
      << "a file that fails part way leaves the plot as it was";
  EXPECT_EQ(loaded, 0);
  // The name changes only with a load that succeeds, so it still gives the earlier file.
  EXPECT_EQ(plot->LastDataFileName(), FileName("ok.txt"));
  // The update begun for loading must be ended on the failing path as well, or the plot would stay
  // in its update state.
  EXPECT_FALSE(plot->GetUpdateActive());

  // One channel's first row is complete (X 1, Y 2). The second row has its X but then only two
  // bytes, less than a float, and no end marker follows.
  Write("short.bin", "Compact Interval\r\n1\r\n" + Float32(1) + Float32(2) + Float32(3) + "\x01\x02");
  EXPECT_EQ(MessageOf([&] { plot->LoadDataFromFile(FileName("short.bin")); }), u"Error Loading Data - Invalid Data");
  EXPECT_EQ(plot->GetChannel(0)->Count(), 2);
  // Only the first 20 characters, the wrapper's own text, are compared; what follows the dash is
  // the reason given for the missing folder.
  EXPECT_EQ(MessageOf([&] { plot->SaveDataToFile(FileName("missing/folder.txt")); }).substr(0, 20),
            u"Error Saving Data - ");
}

// The channel count of a compact file: none (what a plot without channels saves) reads nothing
// and ends however many bytes follow; a negative count is refused and the plot stays as it was.
TEST_F(PlotDataFiles, CompactFilesOfNoChannelsEndAndNegativeCountsAreRefused) {
  struct Case {
    const char* Name;
    std::string File;
    String Error;  // empty: loads
  };
  // Four floats that would make two full rows for one channel, so a reader that ignored the count
  // would add points.
  const std::string rows = Float32(1) + Float32(2) + Float32(3) + Float32(4);
  const Case cases[] = {
      {"no channels, end marker", "Compact Interval\r\n0\r\n" + Float32(2e38f), u""},
      {"no channels, rows without an end", "Compact Interval\r\n0\r\n" + rows, u""},
      {"negative count", "Compact Interval\r\n-1\r\n" + rows,
       u"Error Loading Data - The file gives -1 channels; a compact interval file holds 0 or more"},
      {"count that is no number", "Compact Interval\r\nmany\r\n" + rows,
       u"Error Loading Data - 'many' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("count.bin", c.File);
    TiPlot* plot = PlotWithChannels(1);
    plot->GetChannel(0)->AddXY(5, 6);
    const String error = MessageOf([&] { plot->LoadDataFromFile(FileName("count.bin")); });
    // MessageOf gives "(no exception)" when the call returns normally, which is what an empty
    // Error stands for.
    EXPECT_EQ(error, c.Error.empty() ? String(u"(no exception)") : c.Error);
    // The same check fits loads and refusals alike, since none of these files may add a point or
    // remove the one already there.
    EXPECT_EQ(Points(plot->GetChannel(0)), (std::vector<TPoint3>{{5, 6, ' '}}));
    EXPECT_FALSE(plot->GetUpdateActive());
  }
}

TEST_F(PlotDataFiles, FileWrittenWithDecimalCommaLoadsWithDecimalPoint) {
  TiPlot* plot = PlotWithChannels(2);
  plot->GetChannel(0)->AddXY(0.5, 1.25);
  plot->GetChannel(1)->AddXY(-2.75, 1e-5);
  // This setting is global, not the plot's own, so it governs the numbers of each save that
  // follows until it is set back below.
  FormatSettings.DecimalSeparator = u',';
  plot->SaveDataToFile(FileName("comma-locale.txt"));
  // The value 1E-5 has no fraction, so it looks the same under both separators.
  EXPECT_EQ(Bytes("comma-locale.txt"), "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0,5\t1,25\t-2,75\t1E-5\r\n");
  // With a comma between columns the numbers keep a decimal point, or they could not be read.
  plot->SetDataFileColumnSeparator(ipdfcsComma);
  plot->SaveDataToFile(FileName("comma-columns.txt"));
  EXPECT_EQ(Bytes("comma-columns.txt"), "A(X),A(Y),B(X),B(Y)\r\n0.5,1.25,-2.75,1E-5\r\n");

  FormatSettings.DecimalSeparator = u'.';
  // The first file has decimal commas and tabs between columns, the second decimal points and
  // commas between columns. The loading plot is told neither; it must work out both from the file.
  for (const char* file : {"comma-locale.txt", "comma-columns.txt"}) {
    SCOPED_TRACE(file);
    TiPlot* loaded = PlotWithChannels(2);
    loaded->LoadDataFromFile(FileName(file));
    EXPECT_EQ(Points(loaded->GetChannel(0)), (std::vector<TPoint3>{{0.5, 1.25, ' '}}));
    EXPECT_EQ(Points(loaded->GetChannel(1)), (std::vector<TPoint3>{{-2.75, 1e-5, ' '}}));
  }
}

}  // namespace
