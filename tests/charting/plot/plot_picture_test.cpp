// The plot as a picture: the clipboard copy in its three formats (toolbars out, each toolbar's own
// visibility back afterwards, even when painting fails), the snapshot picture, and Save with the
// file checked by ImageMagick, jpeginfo and emf2svg-conv (with librsvg drawing what it reads).

#include <cmath>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialogs.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/system/MemoryStream.h"
#include "tests/charting/plot/PlotFixture.h"
#include "tests/platform/graphics/ImageTools.h"
#include "tests/platform/graphics/SvgRaster.h"

using imagetest::Quote;
using imagetest::RunTool;

namespace {

// A colour nothing else in the plot is drawn in.
constexpr TColor ToolBarInk = static_cast<TColor>(0x123456);
// Like the real toolbar, it draws nothing while hidden.
class TInkedToolBar : public TTestKind<TiPlotToolBar, ToolBarInk, 30> {
public:
  using TTestKind::TTestKind;
  // The base class would fill the rectangle whatever the visibility. With this check, finding no
  // ink in a picture shows that the bar was hidden while it was painted.
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override {
    if (Visible()) TTestKind::Draw(Canvas, BackGroundColor);
  }
};

// Pixels of the toolbar's colour in Graphic drawn at its size.
Integer ToolBarPixels(TGraphic* Graphic) {
  // Drawing onto a bitmap first lets a metafile, which has no pixels of its own, be counted in the
  // same way as a bitmap.
  TBitmap bitmap(Graphic->Width(), Graphic->Height());
  bitmap.Canvas()->Draw(0, 0, Graphic);
  Integer count = 0;
  for (Integer y = 0; y < bitmap.Height(); ++y)
    for (Integer x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Canvas()->Pixels(x, y) == ToolBarInk) ++count;
  return count;
}

std::string BytesOf(TGraphic* Graphic) {
  TMemoryStream stream;
  Graphic->SaveToStream(stream);
  // The size is passed along because the data holds zero bytes, and the string is a copy because
  // the memory goes with the stream.
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// Follows each ASCII character with a zero byte, which is its little-endian UTF-16 form, so that
// text can be searched for in a file's raw bytes.
std::string Utf16(const std::string& Ascii) {
  std::string wide;
  for (char c : Ascii) wide += std::string{c, '\0'};
  return wide;
}

// The share of 10 x 10 pixel blocks whose mean colours agree between the plot as painted here
// and Shown, the picture another program drew from its file; text and edges may differ a little.
double AlikeShare(TiPlot* Plot, const TPixelBuffer& Shown) {
  // The plot is painted afresh here, so it must still be in the state in which the file was saved.
  // It must also measure at least 10 by 10, since the share is divided by the number of blocks.
  TBitmap ours(Plot->Width(), Plot->Height());
  Plot->iPaintTo(ours.Canvas());
  Integer blocks = 0, alike = 0;
  // Only whole blocks count; a strip narrower than 10 pixels at the right or bottom is left out. A
  // plot of 400 by 250 gives 40 x 25 = 1000 blocks.
  for (Integer by = 0; by + 10 <= ours.Height(); by += 10)
    for (Integer bx = 0; bx + 10 <= ours.Width(); bx += 10) {
      double a[3] = {}, b[3] = {};
      for (Integer y = by; y < by + 10; ++y)
        for (Integer x = bx; x < bx + 10; ++x) {
          const TColor mine = ours.Canvas()->Pixels(x, y);
          const std::uint32_t theirs = Shown.At(x, y);
          a[0] += GetRValue(mine), a[1] += GetGValue(mine), a[2] += GetBValue(mine);
          b[0] += RedOf(theirs), b[1] += GreenOf(theirs), b[2] += BlueOf(theirs);
        }
      double worst = 0;
      // The sums cover 100 pixels, so dividing by 100 gives the difference of the means, and the
      // worst of the three colours decides. Red sums of 20000 and 15000 differ by 50 on average,
      // which is over the limit of 40, so that block isn't alike.
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]) / 100);
      ++blocks;
      alike += worst <= 40;
    }
  return static_cast<double>(alike) / blocks;
}

class PlotPicture : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    // The class is put in place before NewPlot, because a plot makes its first tool bar when it is
    // built.
    PlotObjectClasses().ToolBar = &PlotObjectClass<TInkedToolBar>;
    Plot = NewPlot(300, 160);
    Clipboard()->Clear();
    // Dialog answers are kept outside the fixture, so they are cleared before and after each test;
    // one left over would answer the wrong dialog.
    ResetDialogScript();
    std::string pattern = (imagetest::fs::temp_directory_path() / "plot-picture-XXXXXX").string();
    // An ASSERT in SetUp keeps the test body from running without its folder. The call writes the
    // final name into pattern, from which Dir is then taken.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    Plot->SetDefaultSaveImageDirectory(UTF8ToString(Dir.string() + "/"));
  }
  void TearDown() override {
    ResetDialogScript();
    imagetest::fs::remove_all(Dir);
    PlotTest::TearDown();
  }

  // Save, answering its dialog with Typed.
  void SaveAs(const String& Typed) {
    // The answer must be queued first: Save runs its dialog to the end before it returns.
    QueueFileDialogInput(Typed);
    Plot->Save();
  }

  // The SVG that emf2svg-conv makes of the metafile Emf, written beside it under the same name.
  static std::string SvgOf(const imagetest::fs::path& Emf) {
    // Callers that rasterize the result build this same path themselves, so the name must stay the
    // metafile's with just the extension changed.
    const auto svg = imagetest::fs::path(Emf).replace_extension(".svg");
    const auto run = RunTool("/usr/bin/emf2svg-conv -i " + Quote(Emf) + " -o " + Quote(svg));
    // An EXPECT, since a fatal ASSERT can't be used in a function that returns a value. After a
    // failure the caller still gets whatever text could be read.
    EXPECT_EQ(run.Status, 0) << run.Output;
    const std::vector<Byte> bytes = imagetest::ReadFile(svg);
    return std::string(bytes.begin(), bytes.end());
  }

  TiPlot* Plot = nullptr;
  imagetest::fs::path Dir;
};

TEST_F(PlotPicture, CopyPutsThePlotWithoutToolBarsOnTheClipboardInEachFormat) {
  // Shows first that the tool bar's colour can be found in a picture at all. Without this, the
  // counts of 0 below would also pass for a bar that is never painted.
  ASSERT_GT(ToolBarPixels(Plot->GetSnapShotPicture()->Graphic()), 0) << "the stand-in toolbar is not drawn";

  Plot->SetCopyToClipBoardFormat(ipefBitmap);
  Plot->CopyToClipBoard();
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  TBitmap bitmap;
  bitmap.Assign(Clipboard());
  EXPECT_EQ(bitmap.Width(), 300);
  EXPECT_EQ(bitmap.Height(), 160);
  EXPECT_EQ(ToolBarPixels(&bitmap), 0);

  Plot->SetCopyToClipBoardFormat(ipefMetaFile);
  Plot->CopyToClipBoard();
  EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
  // Each copy replaces the clipboard's content, so the bitmap of the copy before must be gone.
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  TMetafile metafile;
  metafile.Assign(Clipboard());
  EXPECT_EQ(metafile.Width(), 300);
  EXPECT_EQ(metafile.Height(), 160);
  EXPECT_EQ(ToolBarPixels(&metafile), 0);
  // A metafile's description is UTF-16 text made of two names with a null character between them.
  // The two zero bytes in the search are that character, so both names must be there, in this
  // order.
  EXPECT_NE(BytesOf(&metafile).find(Utf16("Rorove") + std::string(2, '\0') + Utf16("Strip Chart")),
            std::string::npos);

  Plot->SetCopyToClipBoardFormat(ipefJPEG);
  Plot->CopyToClipBoard();
  EXPECT_TRUE(Clipboard()->HasFormat(87));
  TPicture picture;
  picture.Assign(Clipboard());
  // Assign chooses the graphic's class from what the clipboard offers. The assertion is fatal
  // because the checks below need the JPEG object.
  ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 300);
  EXPECT_EQ(picture.Height(), 160);
  // Only the opening bytes and the size are checked. JPEG compression shifts colours, so counting
  // pixels of one exact tool bar colour, as done for the other two formats, would prove nothing.
  EXPECT_EQ(BytesOf(picture.Graphic()).substr(0, 3), "\xFF\xD8\xFF");

  // The tool bar was left out of all three pictures, yet it must be showing again and the update
  // ended.
  EXPECT_TRUE(Plot->GetToolBar(0)->Visible());
  EXPECT_FALSE(Plot->GetUpdateActive());
}

TEST_F(PlotPicture, CopyGivesEachToolBarItsOwnVisibilityBackAndClearsTheSelection) {
  // With two bars set differently, a copy that simply showed all bars afterwards, or gave them all
  // the same state, fails in at least one of the cases.
  Plot->AddToolBar();
  struct TCase {
    bool First, Second;
  } cases[] = {{true, false}, {false, true}, {false, false}};
  for (const TCase& c : cases) {
    Plot->GetToolBar(0)->SetVisible(c.First);
    Plot->GetToolBar(1)->SetVisible(c.Second);
    // Selected again in each round, because the copy before has cleared it.
    Plot->GetLegend(0)->SetUserSelected(true);
    Plot->SetCopyToClipBoardFormat(ipefBitmap);
    Plot->CopyToClipBoard();
    EXPECT_EQ(Plot->GetToolBar(0)->Visible(), c.First);
    EXPECT_EQ(Plot->GetToolBar(1)->Visible(), c.Second);
    EXPECT_FALSE(Plot->GetLegend(0)->UserSelected());
  }
}

TEST_F(PlotPicture, ACopyThatFailsStillRestoresTheToolBarsAndEndsTheUpdate) {
  Plot->AddToolBar();
  // One bar shown and one hidden: after the failure each must have its own state back, not a
  // common one.
  Plot->GetToolBar(1)->SetVisible(false);
  // The handler runs as part of painting, so the exception leaves CopyToClipBoard at a point where
  // the tool bars are hidden and the update is open.
  Plot->OnAfterPaint = [](TObject*) { throw Exception(u"paint failed"); };
  for (TiPlotExportFormat format : {ipefMetaFile, ipefBitmap, ipefJPEG}) {
    Plot->SetCopyToClipBoardFormat(format);
    // The exception must reach the caller as well as leave the plot restored. It is tried for each
    // format, and the same plot is used again, so a state left over from one round would show in
    // the next.
    EXPECT_THROW(Plot->CopyToClipBoard(), Exception) << format;
    EXPECT_TRUE(Plot->GetToolBar(0)->Visible()) << format;
    EXPECT_FALSE(Plot->GetToolBar(1)->Visible()) << format;
    EXPECT_FALSE(Plot->GetUpdateActive()) << format;
  }
}

TEST_F(PlotPicture, TheSnapShotIsOnePictureShowingThePlotAsItIsAtEachCall) {
  Plot->GetLegend(0)->SetUserSelected(true);
  // The plot keeps this picture and gives out the same object each time. A later call changes what
  // it shows, so the count for the visible tool bar is taken before the second call.
  TPicture* first = Plot->GetSnapShotPicture();
  auto* metafile = dynamic_cast<TMetafile*>(first->Graphic());
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(metafile->Description(), u"iPlot");
  EXPECT_EQ(metafile->Width(), 300);
  const Integer withToolBar = ToolBarPixels(metafile);
  EXPECT_GT(withToolBar, 0);
  // Unlike the clipboard copy, the snapshot leaves both the selection and the tool bars alone.
  EXPECT_TRUE(Plot->GetLegend(0)->UserSelected());  // drawn as it is

  Plot->GetToolBar(0)->SetVisible(false);
  TPicture* second = Plot->GetSnapShotPicture();
  EXPECT_EQ(second, first);
  // The bar was hidden between the calls; finding no ink shows that the picture was drawn again
  // and not just handed back.
  EXPECT_EQ(ToolBarPixels(second->Graphic()), 0);
}

TEST_F(PlotPicture, SaveWritesTheFormatItsExtensionNamesInAnyCase) {
  SKIP_WITHOUT(imagetest::Identify);
  SKIP_WITHOUT("/usr/bin/jpeginfo");
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  // The picker gives a name the chosen type's extension unless it has it already (in any case).
  struct TCase {
    const char* Typed;
    TiPlotImageFormatStyle Type;
    const char* Written;
    const char* Identified;
  } cases[] = {
      {"a.bmp", ipifBitmap, "a.bmp", "BMP3 300 160"},
      {"b.BMP", ipifBitmap, "b.BMP", "BMP3 300 160"},
      {"c.emf", ipifEnhancedMetaFile, "c.emf", "EMF 300 160"},
      {"d.Jpg", ipifJPEG, "d.Jpg", "JPEG 300 160"},
      {"e.png", ipifPNG, "e.png", "PNG 300 160"},
      {"f.jpeg", ipifJPEG, "f.jpeg.jpg", "JPEG 300 160"},
      {"g.png", ipifBitmap, "g.png.bmp", "BMP3 300 160"},
      {"h", ipifPNG, "h.png", "PNG 300 160"},
  };
  // "f.jpeg" gets a second extension because the JPEG type's own is jpg, and "g.png" becomes
  // "g.png.bmp" because the bitmap type was chosen. The names "b.BMP" and "d.Jpg" already fit
  // their type and keep their letter case.
  for (const TCase& c : cases) {
    Plot->SetDefaultSaveImageFormat(c.Type);
    // Typed with its folder: only the picker's first run opens in the default folder.
    SaveAs(UTF8ToString((Dir / c.Typed).string()));
    const auto path = Dir / c.Written;
    ASSERT_TRUE(imagetest::fs::exists(path)) << c.Typed;
    // Metafiles are checked by the converter and by reading their header instead of by
    // ImageMagick, so for them the Identified text only picks this branch.
    if (std::string(c.Identified).starts_with("EMF")) {
      const auto run = RunTool("/usr/bin/emf2svg-conv -i " + Quote(path) + " -o " + Quote(Dir / "c.svg"));
      EXPECT_EQ(run.Status, 0) << run.Output;
      const std::vector<Byte> svg = imagetest::ReadFile(Dir / "c.svg");
      // The plot's drawing, not a picture of pixels.
      EXPECT_EQ(std::string(svg.begin(), svg.end()).find("<image"), std::string::npos);
      const std::vector<Byte> emf = imagetest::ReadFile(path);
      // The size is read back from the file's own bytes, not from the plot that wrote it.
      const TMetafileInfo info = ReadMetafile(emf.data(), emf.size());
      EXPECT_EQ(info.Width, 300);
      EXPECT_EQ(info.Height, 160);
      continue;
    }
    EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%m %w %h' " + Quote(path)).Output, c.Identified)
        << c.Typed;
  }
  const auto jpeg = RunTool("/usr/bin/jpeginfo -c " + Quote(Dir / "d.Jpg"));
  EXPECT_EQ(jpeg.Status, 0) << jpeg.Output;
  EXPECT_NE(jpeg.Output.find(" P JFIF"), std::string::npos) << jpeg.Output;  // progressive
  // ImageMagick's %Q is the JPEG quality it estimates from the file.
  EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%Q' " + Quote(Dir / "d.Jpg")).Output, "100");
  // Nothing else was written: every name has one of the four extensions.
  EXPECT_EQ(std::distance(imagetest::fs::directory_iterator(Dir), {}), std::size(cases) + 1);  // and c.svg
}

TEST_F(PlotPicture, ASavedMetafileIsTheChartsDrawingAndLooksLikeIt) {
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  // The library's own axes and legend: lines, fills and text.
  PlotObjectClasses().XAxis = &PlotObjectClass<TiPlotXAxis>;
  PlotObjectClasses().YAxis = &PlotObjectClass<TiPlotYAxis>;
  PlotObjectClasses().Legend = &PlotObjectClass<TiPlotLegend>;
  TiPlot* plot = NewPlot(400, 250);
  plot->GetToolBar(0)->SetVisible(false);
  for (Integer i = 0; i <= 200; ++i) plot->GetChannel(0)->AddXY(i, 40 * std::sin(i / 15.0));
  // The svg path is the one SvgOf writes to when it is given this metafile.
  const auto emf = Dir / "chart.emf", svg = Dir / "chart.svg";
  plot->SaveImageToMetaFile(UTF8ToString(emf.string()));
  const std::string text = SvgOf(emf);
  // The converter turns a stored bitmap into an image element, while lines and fills become paths
  // and texts stay text. No image together with some of both means that the chart was kept as
  // drawing.
  EXPECT_EQ(text.find("<image"), std::string::npos) << "a picture of pixels";
  EXPECT_NE(text.find("<path"), std::string::npos);
  EXPECT_NE(text.find("<text"), std::string::npos);

  const std::optional<TPixelBuffer> shown = imagetest::RasterizeSvg(svg, 400, 250);
  // The checks on the records have already run, so a machine without librsvg misses only the
  // comparison of the looks.
  if (!shown) GTEST_SKIP() << "librsvg is not installed";
  const double share = AlikeShare(plot, *shown);
  // With 1000 blocks, up to 50 may differ, which leaves room for another program's fonts and
  // edges.
  EXPECT_GE(share, 0.95) << share * 100 << "% of the blocks alike";
}

// A background gradient of any direction, striped or grown from a corner or the centre, is kept
// as drawing records: the metafile holds the plot's lines and texts, not one picture of pixels.
TEST_F(PlotPicture, AMetafileOfAPlotWithAGradientBackgroundIsDrawingInEveryDirection) {
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  PlotObjectClasses().XAxis = &PlotObjectClass<TiPlotXAxis>;
  PlotObjectClasses().YAxis = &PlotObjectClass<TiPlotYAxis>;
  PlotObjectClasses().Legend = &PlotObjectClass<TiPlotLegend>;
  const struct {
    TiFillDirection Direction;
    const char* Name;
  } directions[] = {
      {ifdTopBottom, "top to bottom"},
      {ifdBottomTop, "bottom to top"},
      {ifdLeftRight, "left to right"},
      {ifdRightLeft, "right to left"},
      {ifdTopLeftBottomRight, "from the top left"},
      {ifdBottomRightTopLeft, "from the bottom right"},
      {ifdBottomLeftTopRight, "from the bottom left"},
      {ifdTopRightBottomLeft, "from the top right"},
      {ifdRectangleOut, "rectangle out"},
      {ifdRectangleIn, "rectangle in"},
      {ifdCircleOut, "circle out"},
      {ifdCircleIn, "circle in"},
  };
  TiPlot* plot = NewPlot(400, 250);
  plot->GetToolBar(0)->SetVisible(false);
  // A sawtooth from 0 to 6, enough to give the channel a line to draw over the gradient.
  for (Integer i = 0; i <= 50; ++i) plot->GetChannel(0)->AddXY(i, i % 7);
  plot->SetBackGroundGradientEnabled(true);
  // The two colours differ, so there is a real gradient to store; with equal ones a single fill
  // would do for all directions.
  plot->SetBackGroundGradientStartColor(clNavy);
  plot->SetBackGroundGradientStopColor(clSilver);
  for (const auto& d : directions) {
    SCOPED_TRACE(d.Name);
    plot->SetBackGroundGradientDirection(d.Direction);
    // Each pass writes over the metafile and SVG of the one before, so the text examined belongs
    // to the direction named in the trace.
    const auto emf = Dir / "gradient.emf";
    plot->SaveImageToMetaFile(UTF8ToString(emf.string()));
    const std::string text = SvgOf(emf);
    EXPECT_EQ(text.find("<image"), std::string::npos) << "a picture of pixels";
    EXPECT_NE(text.find("<path"), std::string::npos);
    EXPECT_NE(text.find("<text"), std::string::npos);
  }
}

// The library's own plot with its tool bar, legend, title and one channel, saved through the tool
// bar's save button: every part of it is drawn by records, none falls back to pixels, and it looks
// like the plot.
TEST_F(PlotPicture, AMetafileSavedByTheSaveButtonHoldsTheWholePlotAsRecords) {
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  // A reference to the shared table, not a copy, so the assignments take effect for the plot made
  // afterwards.
  TiPlotObjectClasses& classes = PlotObjectClasses();
  classes.ToolBar = &PlotObjectClass<TiPlotToolBar>;
  classes.Legend = &PlotObjectClass<TiPlotLegend>;
  classes.XAxis = &PlotObjectClass<TiPlotXAxis>;
  classes.YAxis = &PlotObjectClass<TiPlotYAxis>;
  classes.Label = &PlotObjectClass<TiPlotLabel>;
  TiPlot* plot = NewPlot(640, 360);
  // This is a new plot, so it needs the folder that SetUp gave to the fixture's own. The name
  // typed below has no folder and relies on it.
  plot->SetDefaultSaveImageDirectory(UTF8ToString(Dir.string() + "/"));
  for (Integer i = 0; i <= 100; ++i) plot->GetChannel(0)->AddXY(i, 10 * std::sin(i / 10.0));
  plot->SetDefaultSaveImageFormat(ipifEnhancedMetaFile);
  QueueFileDialogInput(u"plot.emf");
  plot->GetToolBar(0)->DoButtonClickSave();
  const auto emf = Dir / "plot.emf", svg = Dir / "plot.svg";
  ASSERT_TRUE(imagetest::fs::exists(emf));
  const std::string text = SvgOf(emf);
  // Looks for an image that starts at the origin and covers all 640 by 360 pixels, where the tests
  // above look for an image of any size.
  EXPECT_EQ(text.find("width=\"640\" height=\"360\" x=\"0\" y=\"0\""), std::string::npos) << "one picture of pixels";
  EXPECT_NE(text.find("<path"), std::string::npos);
  EXPECT_NE(text.find("<text"), std::string::npos);
  // At three bytes a pixel, a bitmap of 640 by 360 takes 691200 bytes, more than twice the limit
  // of 307200, so a metafile wrapping one would be caught here too.
  EXPECT_LT(imagetest::fs::file_size(emf), 300u * 1024) << "the size of a bitmap of the plot";
  const std::optional<TPixelBuffer> shown = imagetest::RasterizeSvg(svg, 640, 360);
  if (!shown) GTEST_SKIP() << "librsvg is not installed";
  const double share = AlikeShare(plot, *shown);
  EXPECT_GE(share, 0.95) << share * 100 << "% of the blocks alike";
}

TEST_F(PlotPicture, SaveOffersTheFourTypesWithTheDefaultPreselectedAndACancelWritesNothing) {
  const TiPlotImageFormatStyle formats[] = {ipifBitmap, ipifEnhancedMetaFile, ipifJPEG, ipifPNG};
  for (TiPlotImageFormatStyle format : formats) {
    Plot->SetDefaultSaveImageFormat(format);
    // The step runs while Save has its dialog open. It can refer to format directly, since Save
    // returns before the loop moves on.
    QueueDialogStep([&](TForm* Dialog) {
      auto* types = TTestDriver::Find<TComboBox>(Dialog, u"FilterCombo");
      ASSERT_NE(types, nullptr);
      ASSERT_EQ(types->Items()->Count(), 4);
      EXPECT_EQ(types->Items()->Strings(1), u"Enhanced Metafile (*.emf)");
      // The position in the type list is compared with the enum's value, so the list and the enum
      // must keep the same order.
      EXPECT_EQ(types->ItemIndex(), static_cast<Integer>(format));
      EXPECT_EQ(TTestDriver::Find<TEdit>(Dialog, u"FileNameEdit")->Text(), u"Untitled");
      Dialog->SetModalResult(mrCancel);
    });
    Plot->Save();
  }
  // SetUp cleared the record, so it holds just the four dialogs of the loop, one for each format.
  EXPECT_EQ(ShownDialogs().size(), 4u);
  for (const TShownDialog& shown : ShownDialogs()) {
    EXPECT_EQ(shown.Kind, dkSave);
    EXPECT_EQ(shown.Result, mrCancel);
  }
  // Each of the four dialogs was cancelled, so not even an empty file may have been made.
  EXPECT_TRUE(imagetest::fs::is_empty(Dir));
}

TEST_F(PlotPicture, TheToolBarsCopyAndSaveButtonsCopyAndSave) {
  Plot->SetCopyToClipBoardFormat(ipefBitmap);
  Plot->GetToolBar(0)->DoButtonClickCopy();
  // SetUp emptied the clipboard, so the bitmap can only come from the button.
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));

  Plot->SetDefaultSaveImageFormat(ipifPNG);
  // Typed without a folder, so the file lands in Dir only if the dialog opens in the plot's
  // default folder.
  QueueFileDialogInput(u"chart.png");
  Plot->GetToolBar(0)->DoButtonClickSave();
  EXPECT_TRUE(imagetest::fs::exists(Dir / "chart.png"));
}

}  // namespace
