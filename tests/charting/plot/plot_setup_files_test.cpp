// The plot's set-up files: the configuration file rebuilds the objects it lists (and only
// those), the annotations file replaces the annotations, the translation file keeps its pairs
// in order; each written, read back and written again to the same bytes. A file that fails to
// load leaves the plot able to paint.

#include "tests/charting/plot/PlotFilesFixture.h"

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/classes/Filer.h"

namespace {

// Each test fills a plot, writes it out, loads the result into a second plot that starts out
// different, and compares the two. Saving the second plot again and comparing bytes or text covers
// properties that have no check of their own. The failing loads fix how far the plot may have
// changed when the error arrives: a refused count or an absent translation file leaves the old
// objects, while a bad value part way leaves what was read before it. MessageOf turns the outcome
// of a call into text, "(no exception)" when nothing was thrown, so success and failure are
// compared alike.
class PlotSetupFiles : public PlotFilesTest {};

// Two channels and an X axis whose range does not read.
const std::string kPartial =
    "File Type = Plot Config\r\nChannelCount = 2\r\nXAxisCount = 1\r\nChannel0.TitleText = Kept\r\n"
    "XAxis0.Min = abc\r\n";

// Both halves matter: an update left open or a layout manager left disabled by an interrupted load
// would each make this false.
bool Painting(TiPlot* Plot) { return !Plot->GetUpdateActive() && Plot->Master()->LayoutManager()->Enabled(); }

TEST_F(PlotSetupFiles, ConfigurationRoundTripsAndReplacesTheObjects) {
  TiPlot* plot = PlotWithChannels(2);
  plot->GetChannel(1)->SetColor(clLime);
  plot->GetXAxis(0)->SetTitle(u"Time");
  plot->GetYAxis(plot->AddYAxis())->SetTitle(u"Force");
  plot->AddLimit();
  // A toolbar setting that differs from the target plot's, so the load has something to change on
  // a toolbar it keeps.
  plot->GetToolBar(0)->SetShowPauseButton(false);
  plot->SetTitleText(u"Test run");
  // Added so that the search for "Annotation0." below can show that the configuration file leaves
  // annotations out.
  plot->AddAnnotation();
  Integer saved = 0;
  plot->OnAfterSaveProperties = TNotifyEvent([&](TObject*) { ++saved; });
  plot->SavePropertiesToFile(FileName("plot.cfg"));
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(plot->LastPropertiesFileName(), FileName("plot.cfg"));
  const std::string bytes = Bytes("plot.cfg");
  // 25 is the 23 characters of the text plus the CR and LF.
  EXPECT_EQ(bytes.substr(0, 25), "File Type = Plot Config\r\n");
  // The second Y axis is the one added above; the first came with the plot.
  EXPECT_NE(bytes.find("ChannelCount = 2\r\nXAxisCount = 1\r\nYAxisCount = 2\r\nToolBarCount = 1\r\n"), std::string::npos);
  // clLime is written as a decimal number: 0x00FF00 is 65280.
  EXPECT_NE(bytes.find("\r\nChannel1.Color = 65280\r\n"), std::string::npos);
  // The leading line break ties each of these searches to the start of a line. "Channel0.Name = "
  // may therefore appear, while the plot's own Name and Width may not.
  EXPECT_EQ(bytes.find("\r\nAnnotation0."), std::string::npos);
  EXPECT_EQ(bytes.find("\r\nName = "), std::string::npos);
  EXPECT_EQ(bytes.find("\r\nWidth = "), std::string::npos);

  // Into a plot with five channels, no limit and a shown pause button.
  TiPlot* loaded = PlotWithChannels(5);
  // The file lists no annotation, yet this one has to be gone after the load.
  loaded->AddAnnotation();
  std::vector<std::string> events;
  loaded->OnBeforeLoadProperties = TNotifyEvent([&](TObject*) { events.push_back("before"); });
  loaded->OnAfterLoadProperties = TNotifyEvent([&](TObject*) { events.push_back("after"); });
  // Both pointers are taken before the load and compared after it: the toolbar and the title label
  // must be updated in place, not deleted and made again, or code holding such a pointer would be
  // left with a dead object.
  TiPlotToolBar* toolBar = loaded->GetToolBar(0);
  TiPlotLabel* title = loaded->GetLabel(0);
  loaded->LoadPropertiesFromFile(FileName("plot.cfg"));
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(loaded->ChannelCount(), 2);
  EXPECT_EQ(loaded->GetChannel(1)->Color(), clLime);
  EXPECT_EQ(loaded->GetChannel(1)->TitleText(), u"B");
  // Two, not three: the axis the plot already had is replaced and not added to.
  EXPECT_EQ(loaded->YAxisCount(), 2);
  EXPECT_EQ(loaded->GetYAxis(1)->Title(), u"Force");
  EXPECT_EQ(loaded->LimitCount(), 1);
  EXPECT_EQ(loaded->AnnotationCount(), 0);
  EXPECT_EQ(loaded->GetToolBar(0), toolBar);
  EXPECT_FALSE(toolBar->ShowPauseButton());
  EXPECT_EQ(loaded->GetLabel(0), title);
  EXPECT_EQ(loaded->TitleText(), u"Test run");
  EXPECT_TRUE(Painting(loaded));
  loaded->SavePropertiesToFile(FileName("again.cfg"));
  EXPECT_EQ(Bytes("again.cfg"), bytes);
}

TEST_F(PlotSetupFiles, ConfigurationFileTypesAndPartialFiles) {
  struct Case {
    const char* Name;
    std::string File;
    String Error;  // empty: loads
  };
  // Error is compared as a prefix, so the last case can leave out the part of the message that
  // depends on the bad value.
  const Case cases[] = {
      {"type in other letter case", "file type = PLOT CONFIG\r\n\r\nChannelCount = 1\r\n", u""},
      {"no counts", "File Type = Plot Config\r\n", u""},
      {"a component's type", "File Type = TiPlot\r\nChannelCount = 1\r\n",
       u"Error Loading Properties - Incompatible Plot Configuration File Type"},
      {"no type", "ChannelCount = 1\r\n", u"Error Loading Properties - Incompatible Plot Configuration File Type"},
      {"a bad value part way", kPartial,
       u"Error Loading Properties - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("case.cfg", c.File);
    TiPlot* plot = PlotWithChannels(3);
    // A new plot with three channels for each case, so nothing carries over from a load that
    // failed before it.
    const String error = MessageOf([&] { plot->LoadPropertiesFromFile(FileName("case.cfg")); });
    if (c.Error.empty()) {
      EXPECT_EQ(error, u"(no exception)");
    } else {
      EXPECT_EQ(error.substr(0, c.Error.size()), c.Error);
    }
    EXPECT_TRUE(Painting(plot)) << "a failed load must not freeze the plot";
  }

  Write("counts.cfg", "File Type = Plot Config\r\n");
  TiPlot* plot = PlotWithChannels(3);
  plot->LoadPropertiesFromFile(FileName("counts.cfg"));
  // Counts cannot be negative, so a sum of zero means each of these kinds is empty. A count
  // missing from the file works as zero and does not keep the old objects.
  EXPECT_EQ(plot->ChannelCount() + plot->XAxisCount() + plot->YAxisCount() + plot->DataViewCount() +
                plot->DataCursorCount() + plot->LegendCount(),
            0);
  // The toolbar and the title label are exceptions: they survive a file that does not mention
  // them.
  EXPECT_EQ(plot->ToolBarCount(), 1);
  EXPECT_EQ(plot->LabelCount(), 1);

  // A channel whose lines name no colour takes 255; lines read before a failure stay.
  Write("partial.cfg", kPartial);
  // The plot was emptied by the load above, so the two channels found next can come from this file
  // alone. They exist although the load fails at XAxis0.Min, and Channel1 exists although no line
  // names it, because objects are made from the counts before their properties are read.
  EXPECT_NE(MessageOf([&] { plot->LoadPropertiesFromFile(FileName("partial.cfg")); }), u"(no exception)");
  ASSERT_EQ(plot->ChannelCount(), 2);
  EXPECT_EQ(plot->GetChannel(0)->TitleText(), u"Kept");
  EXPECT_EQ(plot->GetChannel(0)->Color(), 255);
  EXPECT_EQ(plot->GetChannel(1)->Color(), 255);

  // With no toolbar to take it, a toolbar section is passed over and the sections after it read.
  TiPlot* bare = PlotWithChannels(0);
  // ToolBar0.Visible now has no object to go to. Legend0.Name comes after it in the file, so the
  // name Side proves that reading went on.
  bare->RemoveAllToolBars();
  Write("toolbar.cfg", "File Type = Plot Config\r\nToolBarCount = 1\r\nLegendCount = 1\r\n"
                       "ToolBar0.Visible = 0\r\nLegend0.Name = Side\r\n");
  bare->LoadPropertiesFromFile(FileName("toolbar.cfg"));
  ASSERT_EQ(bare->LegendCount(), 1);
  EXPECT_EQ(bare->GetLegend(0)->Name(), u"Side");
}

// A count no file of that size can hold (each object takes at least its name's line) is refused
// before the plot is touched: no objects are made until memory runs out.
TEST_F(PlotSetupFiles, CountsTheFileCannotHoldAreRefusedAndThePlotStaysAsItWas) {
  struct Case {
    const char* Name;
    std::string File;
    String Error;
  };
  // The message counts all lines, the type line included. Four legends would need four lines at
  // least and the file has three, so even a small count is refused.
  const Case cases[] = {
      {"fifty million channels", "File Type = Plot Config\r\nChannelCount = 50000000\r\nChannel0.TitleText = X\r\n",
       u"Error Loading Properties - ChannelCount = 50000000 cannot be right in a file of 3 lines; the file is damaged"},
      {"more legends than lines", "File Type = Plot Config\r\nLegendCount = 4\r\nLegend0.Visible = 0\r\n",
       u"Error Loading Properties - LegendCount = 4 cannot be right in a file of 3 lines; the file is damaged"},
      {"negative count", "File Type = Plot Config\r\nXAxisCount = -1\r\n",
       u"Error Loading Properties - XAxisCount = -1 cannot be right in a file of 2 lines; the file is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("case.cfg", c.File);
    TiPlot* plot = PlotWithChannels(3);
    // Taken before the load, because each case damages a different count and the kinds it names
    // must keep their objects too.
    const Integer axes = plot->XAxisCount(), legends = plot->LegendCount();
    EXPECT_EQ(MessageOf([&] { plot->LoadPropertiesFromFile(FileName("case.cfg")); }), c.Error);
    ASSERT_EQ(plot->ChannelCount(), 3);
    EXPECT_EQ(plot->GetChannel(2)->TitleText(), u"C");
    EXPECT_EQ(plot->XAxisCount(), axes);
    EXPECT_EQ(plot->LegendCount(), legends);
    EXPECT_TRUE(Painting(plot));
  }

  // The annotations file gets the same check. It has no type line, so its two lines are the count
  // and one text. The old annotation must outlive the refusal, which means the count is checked
  // before anything is deleted.
  TiPlot* plot = NewPlot();
  plot->GetAnnotation(plot->AddAnnotation())->SetText(u"Kept");
  Write("notes.txt", "AnnotationCount = 50000000\r\nAnnotation0.Text = One\r\n");
  EXPECT_EQ(MessageOf([&] { plot->LoadAnnotationsFromFile(FileName("notes.txt")); }),
            u"Error Loading Annotations - AnnotationCount = 50000000 cannot be right in a file of 2 lines; the file is "
            u"damaged");
  ASSERT_EQ(plot->AnnotationCount(), 1);
  EXPECT_EQ(plot->GetAnnotation(0)->Text(), u"Kept");
}

// Many channels through the file: every one comes back in order, with its own name and colour.
TEST_F(PlotSetupFiles, AThousandChannelsRoundTrip) {
  TiPlot* plot = PlotWithChannels(0);
  for (Integer i = 0; i < 1000; ++i) plot->AddChannel();
  plot->GetChannel(500)->SetName(u"Middle");
  plot->SavePropertiesToFile(FileName("many.cfg"));
  TiPlot* loaded = PlotWithChannels(2);
  loaded->LoadPropertiesFromFile(FileName("many.cfg"));
  ASSERT_EQ(loaded->ChannelCount(), 1000);
  // The first and last channel, the renamed one and its neighbour: a shift by one place would show
  // at 499 or 500.
  for (Integer i : {0, 499, 500, 999}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded->GetChannel(i)->Name(), plot->GetChannel(i)->Name());
    EXPECT_EQ(loaded->GetChannel(i)->Color(), plot->GetChannel(i)->Color());
  }
  // The new channel is number 1001 after the thousand loaded, so naming goes on from the loaded
  // channels.
  EXPECT_EQ(loaded->GetChannel(loaded->AddChannel())->Name(), u"Channel 1001");
}

TEST_F(PlotSetupFiles, AnnotationsRoundTripAndReplaceTheOldOnes) {
  TiPlot* plot = NewPlot();
  TiPlotAnnotation* a = plot->GetAnnotation(plot->AddAnnotation());
  a->SetText(u"Peak");
  a->SetX(2.5);
  plot->GetAnnotation(plot->AddAnnotation())->SetText(u"Break");
  plot->SaveAnnotationsToFile(FileName("notes.txt"));
  const std::string bytes = Bytes("notes.txt");
  EXPECT_EQ(bytes.substr(0, 21), "AnnotationCount = 2\r\n");
  EXPECT_NE(bytes.find("Annotation0.Text = Peak\r\n"), std::string::npos);

  TiPlot* loaded = NewPlot();
  // Three old annotations against two in the file: appending would give five, and reusing without
  // deleting would leave three.
  loaded->AddAnnotation();
  loaded->AddAnnotation();
  loaded->AddAnnotation();
  loaded->LoadAnnotationsFromFile(FileName("notes.txt"));
  ASSERT_EQ(loaded->AnnotationCount(), 2);
  // 2.5 has an exact binary form, so the comparison needs no tolerance.
  EXPECT_EQ(loaded->GetAnnotation(0)->X(), 2.5);
  EXPECT_EQ(loaded->GetAnnotation(1)->Text(), u"Break");
  loaded->SaveAnnotationsToFile(FileName("again.txt"));
  EXPECT_EQ(Bytes("again.txt"), bytes);

  // The count is plausible, so the old annotations are replaced before "nine" fails to read as a
  // number. Text One instead of Peak shows that the old ones are not brought back.
  Write("bad.txt", "AnnotationCount = 2\r\nAnnotation0.Text = One\r\nAnnotation1.X = nine\r\n");
  // 28 characters of prefix, then the opening quote and first letter of the rejected value.
  EXPECT_EQ(MessageOf([&] { loaded->LoadAnnotationsFromFile(FileName("bad.txt")); }).substr(0, 30),
            u"Error Loading Annotations - 'n");
  EXPECT_EQ(loaded->AnnotationCount(), 2);
  EXPECT_EQ(loaded->GetAnnotation(0)->Text(), u"One");
  EXPECT_TRUE(Painting(loaded));
  EXPECT_EQ(MessageOf([&] { loaded->LoadAnnotationsFromFile(FileName("absent.txt")); }).substr(0, 28),
            u"Error Loading Annotations - ");
}

TEST_F(PlotSetupFiles, TranslationsKeepTheirOrderThroughTheFile) {
  TiPlot* plot = NewPlot();
  // Each add returns 0 because new pairs go in at the front. A search from the front then meets
  // the newest pair first.
  EXPECT_EQ(plot->AddTranslation(u"Edit...", u"Bearbeiten..."), 0);
  // A tab inside the replacement: the first tab on a line divides the pair, and later ones belong
  // to the replacement.
  EXPECT_EQ(plot->AddTranslation(u"Null", u"Leer\tfeld"), 0);
  EXPECT_EQ(plot->AddTranslation(u"Edit...", u"Ändern..."), 0);
  EXPECT_EQ(plot->TranslateString(u"Edit..."), u"Ändern...") << "the newest pair wins";
  EXPECT_EQ(plot->TranslateString(u"edit..."), u"edit...") << "texts compare case-sensitively";
  EXPECT_EQ(plot->TranslateString(u"None"), u"None");
  plot->SaveTranslationsToFile(FileName("de.txt"));
  // The oldest pair is written first, the reverse of the index order. Loading adds line by line at
  // the front, which turns the order round again, so the newest pair ends at index 0. The letter Ä
  // is the single byte C4, not UTF-8.
  EXPECT_EQ(Bytes("de.txt"), "Edit...\tBearbeiten...\r\nNull\tLeer\tfeld\r\nEdit...\t\xC4ndern...\r\n");

  TiPlot* loaded = NewPlot();
  // This pair must go: three pairs after the load, not four.
  loaded->AddTranslation(u"Old", u"Alt");
  loaded->LoadTranslationsFromFile(FileName("de.txt"));
  ASSERT_EQ(loaded->TranslationCount(), 3);
  EXPECT_EQ(loaded->GetTranslationReplacementString(0), u"Ändern...");
  EXPECT_EQ(loaded->GetTranslationReplacementString(1), u"Leer\tfeld");
  EXPECT_EQ(loaded->TranslateString(u"Edit..."), u"Ändern...");
  loaded->SaveTranslationsToFile(FileName("again.txt"));
  EXPECT_EQ(Bytes("again.txt"), Bytes("de.txt"));

  // Removing the newest pair uncovers the older one for the same text, which had stayed in the
  // table.
  loaded->DeleteTranslation(0);
  EXPECT_EQ(loaded->TranslateString(u"Edit..."), u"Bearbeiten...");
  EXPECT_EQ(MessageOf([&] { loaded->DeleteTranslation(5); }), u"List index out of bounds (5)");
  loaded->RemoveAllTranslations();
  EXPECT_EQ(loaded->TranslationCount(), 0);

  // The empty second line has no tab and stops the load, so A is kept and C is not reached. The
  // table was emptied just before, so the one pair left comes from this file.
  Write("blank.txt", "A\tB\r\n\r\nC\tD\r\n");
  EXPECT_EQ(MessageOf([&] { loaded->LoadTranslationsFromFile(FileName("blank.txt")); }),
            u"Error Loading Data - Invalid Format - Tab Deliminator Missing");
  ASSERT_EQ(loaded->TranslationCount(), 1) << "pairs of earlier lines stay";
  EXPECT_EQ(loaded->GetTranslationOriginalString(0), u"A");
  EXPECT_NE(MessageOf([&] { loaded->LoadTranslationsFromFile(FileName("absent.txt")); }), u"(no exception)");
  EXPECT_EQ(loaded->TranslationCount(), 1) << "a missing file changes nothing";
  EXPECT_EQ(MessageOf([&] { loaded->SaveTranslationsToFile(FileName("no/such/folder.txt")); }).substr(0, 32),
            u"Error Saving Translation Data - ");
}

TEST_F(PlotSetupFiles, TranslationsTravelInTheFormStreamInTheirOrder) {
  // The names are needed because FindComponent looks the plot up by name in the copy.
  Form->SetName(u"Form1");
  TiPlot* plot = NewPlot();
  plot->SetName(u"Plot");
  EXPECT_EQ(ComponentToText(Form).find(u"TranslationManager"), String::npos) << "an empty table is left out";
  plot->AddTranslation(u"Edit...", u"Bearbeiten...");
  plot->AddTranslation(u"Null", u"Leer");
  const String text = ComponentToText(Form);
  EXPECT_NE(text.find(u"TranslationManager = <"), String::npos);

  auto* copy = new TForm(nullptr);
  ReadComponentText(copy, text);
  auto* read = dynamic_cast<TiPlot*>(copy->FindComponent(u"Plot"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->TranslationCount(), 2);
  // Null was added last and so has index 0 in the written plot. A reader that turned the order
  // round would put Edit... there, and the older of two pairs for one text would then win.
  EXPECT_EQ(read->GetTranslationOriginalString(0), u"Null");
  EXPECT_EQ(read->GetTranslationReplacementString(1), u"Bearbeiten...");
  EXPECT_EQ(ComponentToText(copy), text);
  delete copy;
}

}  // namespace
