// Bulk entry of one row or a block of rows, and the plot log it feeds: written in blocks of
// LogBufferSize rows, readable as a data file in both layouts, also when started late.

#include "tests/charting/plot/PlotFilesFixture.h"

#include "charting/plot/iXYPlotChannel.h"
#include "platform/system/Variant.h"

namespace {

class PlotLog : public PlotFilesTest {};

// Builds a one-dimensional array of doubles running from Low to Low + count - 1. Row({2, 3, 4}, 5)
// therefore has the indexes 5, 6 and 7, which lets a test show that channels are matched by
// position, not by index.
Variant Row(std::initializer_list<double> Values, Integer Low = 0) {
  Variant row = VarArrayCreate({Low, Low + static_cast<Integer>(Values.size()) - 1}, varDouble);
  Integer i = Low;
  for (double v : Values) row.PutElement({i++}, v);
  return row;
}

TEST_F(PlotLog, OneDimensionalRowAddsOnePointPerChannelWithNullAndEmptyMarkers) {
  TiPlot* plot = PlotWithChannels(3);
  // One X, 7, serves the whole row. The value 1.5e-301 makes a Null point and 1.5e-302 an Empty
  // one, so a row of plain doubles can carry both markers. Bounds starting at 5 must still begin
  // with channel 0.
  plot->AddDataArray(Row({1, 1.5e-301, 1.5e-302}, 5), 7);
  plot->AddDataArray(Row({2, 3, 4}, 5), 8);
  EXPECT_EQ(Points(plot->GetChannel(0)), (std::vector<TPoint3>{{7, 1, ' '}, {8, 2, ' '}}));
  EXPECT_EQ(Points(plot->GetChannel(1)), (std::vector<TPoint3>{{7, 0, 'n'}, {8, 3, ' '}}));
  EXPECT_EQ(Points(plot->GetChannel(2)), (std::vector<TPoint3>{{7, 0, 'e'}, {8, 4, ' '}}));

  // A row longer than the channels adds what it can and then fails.
  EXPECT_NE(MessageOf([&] { plot->AddDataArray(Row({5, 6, 7, 8}), 9); }), u"(no exception)");
  // The three values that have a channel were added before the fourth failed, so this channel went
  // from two points to three.
  EXPECT_EQ(plot->GetChannel(2)->Count(), 3);
  // Three pairs of bounds make a three-dimensional array. The plain number below, which is no
  // array at all, gets the same message.
  EXPECT_EQ(MessageOf([&] { plot->AddDataArray(VarArrayCreate({0, 1, 0, 1, 0, 1}, varDouble), 0); }),
            u"Data Array must be 1 or 2 Dimensions");
  EXPECT_EQ(MessageOf([&] { plot->AddDataArray(Variant(1.0), 0); }), u"Data Array must be 1 or 2 Dimensions");
}

TEST_F(PlotLog, XYChannelsTakeTheMarkersAsGaps) {
  TiPlot* plot = PlotWithChannels(0);
  // The class must be set before the channels are added, which is why the plot starts with none.
  plot->Master()->SetChannelClass(&PlotObjectClass<TiXYPlotChannel>);
  plot->AddChannel();
  plot->AddChannel();
  plot->AddDataArray(Row({1.5e-301, 1.5e-302}), 3);
  TiPlotComponent* component = plot;
  EXPECT_EQ(Points(component->GetChannel(0)).at(0).Flag, 'n');
  EXPECT_EQ(Points(component->GetChannel(1)).at(0).Flag, 'e');
}

TEST_F(PlotLog, TwoDimensionalBlockAdvancesXFromEachChannelsLastPoint) {
  TiPlot* plot = PlotWithChannels(3);
  // Gives the second channel a last X of 10 while its neighbours are empty, so that the block has
  // to advance each channel on its own.
  plot->GetChannel(1)->AddXY(10, 0);
  // The first dimension picks the channel and the second the row. Each value shows its origin: 203
  // is row 3 for the second channel.
  Variant block = VarArrayCreate({1, 3, 0, 3}, varDouble);
  for (Integer c = 1; c <= 3; ++c)
    for (Integer r = 0; r <= 3; ++r) block.PutElement({c, r}, c * 100 + r);
  plot->SetLogFileName(FileName("block.txt"));
  plot->SetLogBufferSize(5);
  plot->LogActivate(false);
  // For a block the second argument is the X step, not an X. Empty channels start at 0 and go 0.5,
  // 1, 1.5.
  plot->AddDataArray(block, 0.5);
  EXPECT_EQ(Points(plot->GetChannel(0)),
            (std::vector<TPoint3>{{0, 100, ' '}, {0.5, 101, ' '}, {1, 102, ' '}, {1.5, 103, ' '}}));
  EXPECT_EQ(plot->GetChannel(1)->Count(), 5);
  // The second channel goes on from 10 with 10.5, 11, 11.5 and 12, so its fifth point lies at 12.
  EXPECT_EQ(plot->GetChannel(1)->GetDataX(4), 12);
  EXPECT_EQ(Bytes("block.txt"), "(X)\tA(Y)\tB(Y)\tC(Y)\r\n") << "four rows are fewer than five";
  plot->AddDataArray(Row({1, 2, 3}), 2);
  // The fifth row fills the buffer and all five are written. Index 0 of the second channel is the
  // point entered before the block, so its column reads 0, 200, 201, 202, 203, one row behind the
  // others, and the X column comes from channel 0.
  EXPECT_EQ(Bytes("block.txt"),
            "(X)\tA(Y)\tB(Y)\tC(Y)\r\n0\t100\t0\t300\r\n0.5\t101\t200\t301\r\n1\t102\t201\t302\r\n"
            "1.5\t103\t202\t303\r\n2\t1\t203\t3\r\n")
      << "rows are taken at channel 0's newest point indexes";
}

TEST_F(PlotLog, LogWritesInBlocksAndTheRestOnDeactivate) {
  // With a buffer of 0 each row reaches the file at once; with 10 the rows wait until ten are
  // together. Both passes use the same file name, and LogActivate(false) starts the file afresh.
  for (const Integer bufferSize : {0, 10}) {
    SCOPED_TRACE(bufferSize);
    TiPlot* plot = PlotWithChannels(2);
    plot->SetLogFileName(FileName("log.txt"));
    plot->SetLogBufferSize(bufferSize);
    plot->LogActivate(false);
    EXPECT_TRUE(plot->LoggingActive());
    const std::string header = "(X)\tA(Y)\tB(Y)\r\n";
    std::string expected = header;
    for (Integer i = 0; i < 12; ++i) {
      plot->AddDataArray(Row({double(i), i == 3 ? 1.5e-301 : 2.0 * i}), i);
      expected += std::to_string(i) + "\t" + std::to_string(i) + "\t" + (i == 3 ? "Null" : std::to_string(2 * i)) + "\r\n";
      if (bufferSize == 0) { EXPECT_EQ(Bytes("log.txt"), expected); }
      // Nine rows have been added by now, one short of a block, so the file still holds the header
      // alone.
      if (bufferSize == 10 && i == 8) { EXPECT_EQ(Bytes("log.txt"), header); }
    }
    // Of the twelve rows the first ten went out as a block. The rows for 10 and 11 are still
    // waiting, so the file is shorter by exactly their length until the log is deactivated.
    if (bufferSize == 10) { EXPECT_EQ(Bytes("log.txt").size(), expected.size() - std::string("10\t10\t20\r\n11\t11\t22\r\n").size()); }
    plot->LogDeactivate();
    EXPECT_EQ(Bytes("log.txt"), expected);
    EXPECT_FALSE(plot->LoggingActive());

    // The log reads back as a data file with one shared X column.
    TiPlot* loaded = PlotWithChannels(2);
    loaded->LoadDataFromFile(FileName("log.txt"));
    // Row 3 was entered with the marker value and logged as the word Null; it must come back as a
    // Null point, not as a number.
    EXPECT_EQ(Points(loaded->GetChannel(1)).at(3), (TPoint3{3, 0, 'n'}));
    EXPECT_EQ(Points(loaded->GetChannel(0)), Points(plot->GetChannel(0)));
  }
}

// A compact log started after points were added still carries X in its first two rows, so it
// can be read back; appending goes on without X.
TEST_F(PlotLog, CompactLogStartedLateIsReadable) {
  TiPlot* plot = PlotWithChannels(2);
  plot->GetChannel(0)->SetDataStyle(ipdsCompactInterval);
  plot->GetChannel(1)->SetDataStyle(ipdsCompactInterval);
  // These five points come before the log is started and must not appear in it.
  for (Integer i = 0; i < 5; ++i) plot->AddDataArray(Row({double(i), 10.0 * i}), i * 0.25);
  plot->SetDataFileFormat(ipdffCompactInterval);
  plot->SetLogFileName(FileName("late.bin"));
  plot->LogActivate(false);
  plot->AddDataArray(Row({5, 50}), 1.25);
  plot->LogDeactivate();
  // True appends to the existing file, where false began a new one. The first session left a
  // single row, so the next one must still carry X or the interval would be lost.
  plot->LogActivate(true);
  plot->AddDataArray(Row({6, 60}), 1.5);
  plot->AddDataArray(Row({7, 70}), 1.75);
  plot->LogDeactivate();
  // 21 bytes of text lines, two rows of 16 bytes with X and Y for two channels, and one row of 8
  // bytes with Y only. That leaves no room for an end marker, so the reader must also accept a
  // file that stops after a whole row.
  EXPECT_EQ(Bytes("late.bin").size(), 21u + 2 * 16 + 8);

  TiPlot* loaded = PlotWithChannels(2);
  loaded->GetChannel(0)->SetDataStyle(ipdsCompactInterval);
  loaded->GetChannel(1)->SetDataStyle(ipdsCompactInterval);
  loaded->LoadDataFromFile(FileName("late.bin"));
  EXPECT_EQ(Points(loaded->GetChannel(0)), (std::vector<TPoint3>{{1.25, 5, ' '}, {1.5, 6, ' '}, {1.75, 7, ' '}}));
  // The last X isn't stored: 1.5 - 1.25 gives the interval 0.25, and so 1.75.
  EXPECT_EQ(Points(loaded->GetChannel(1)), (std::vector<TPoint3>{{1.25, 50, ' '}, {1.5, 60, ' '}, {1.75, 70, ' '}}));
}

TEST_F(PlotLog, MisuseIsRefused) {
  TiPlot* plot = PlotWithChannels(1);
  EXPECT_EQ(MessageOf([&] { plot->LogActivate(false); }), u"Log File Name not Defined");
  EXPECT_EQ(MessageOf([&] { plot->LogDeactivate(); }), u"Logging not Active");
  plot->SetLogFileName(FileName("absent.txt"));
  // Appending needs a file that exists. The failure must leave logging off, or the
  // LogActivate(false) below would be refused.
  EXPECT_NE(MessageOf([&] { plot->LogActivate(true); }), u"(no exception)");
  EXPECT_FALSE(plot->LoggingActive());

  plot->LogActivate(false);
  EXPECT_EQ(MessageOf([&] { plot->LogActivate(false); }), u"Logging Already Active");
  EXPECT_EQ(MessageOf([&] { plot->SetDataFileColumnSeparator(ipdfcsComma); }),
            u"Data File Column Seperator can not be changed while logging active");
  // Setting the separator already in use is no change and passes. The same holds for the file name
  // below, whereas the file format is refused even for the text layout this log is written in.
  EXPECT_EQ(MessageOf([&] { plot->SetDataFileColumnSeparator(ipdfcsTab); }), u"(no exception)");
  EXPECT_EQ(MessageOf([&] { plot->SetDataFileFormat(ipdffText); }),
            u"Data File Format can not be changed while logging active");
  EXPECT_EQ(MessageOf([&] { plot->SetLogFileName(FileName("other.txt")); }),
            u"Log File Name can not be changed while logging is active.");
  EXPECT_EQ(MessageOf([&] { plot->SetLogFileName(FileName("absent.txt")); }), u"(no exception)");

  // Clearing the data stops the log after writing what was pending.
  plot->SetLogBufferSize(100);
  plot->AddDataArray(Row({4}), 3);
  plot->ClearAllData();
  EXPECT_FALSE(plot->LoggingActive());
  EXPECT_EQ(Bytes("absent.txt"), "(X)\tA(Y)\r\n3\t4\r\n");
}

}  // namespace
