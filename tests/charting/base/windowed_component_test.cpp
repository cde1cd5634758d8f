// The windowed component: its internal timer on the replaced clock, image exports checked by
// independent tools, transparency, and themes read from scheme files found through the registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/system/Clock.h"
#include "platform/system/Registry.h"
#include "tests/charting/base/ChartingFixture.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/graphics/ImageTools.h"
#include "tests/widgets/RegistryFixture.h"

namespace {

namespace fs = std::filesystem;
using imagetest::Quote;
using imagetest::RunTool;

// ---- internal timer ---------------------------------------------------------------------------

class InternalTimer : public ChartingTest {
protected:
  // The clock is replaced before the base class creates the control, so the control's timer runs
  // on it from the start.
  void SetUp() override {
    Clock = std::make_unique<TTestClock>();
    ChartingTest::SetUp();
    // Ticks are recorded as milliseconds counted by Run, not as clock readings, so the expected
    // lists can start from zero.
    Control->OnInternalTimer = [this](TObject*) { Ticks.push_back(Elapsed); };
  }
  // The control goes first, while the clock its timer uses still exists.
  void TearDown() override {
    ChartingTest::TearDown();
    Clock.reset();
  }
  // Moves the clock one millisecond at a time, handling what becomes due.
  void Run(Int64 Milliseconds) {
    // Single steps give each tick its own time. In one large jump, all ticks would be handled
    // after Elapsed had reached its final value.
    for (Int64 i = 0; i < Milliseconds; ++i) {
      Clock->Advance(1);
      ++Elapsed;
      TTestDriver::ProcessMessages();
    }
  }

  std::unique_ptr<TTestClock> Clock;
  Int64 Elapsed = 0;
  std::vector<Int64> Ticks;
};

// With no first delay, the first tick comes after a full interval: 500 and 1000 within 1200 ms.
// With a first delay of 50, the ticks fall at 50, 50 + 500 = 550 and 1050 within 1100 ms.
TEST_F(InternalTimer, TicksEveryIntervalOrFirstAfterItsFirstDelay) {
  Control->TimerStart(0, 500);
  EXPECT_TRUE(Control->GetTimerActive());
  Run(1200);
  EXPECT_EQ(Ticks, (std::vector<Int64>{500, 1000}));
  Control->TimerStop();
  EXPECT_FALSE(Control->GetTimerActive());
  Ticks.clear();
  // Elapsed is reset together with the recorded ticks so that the second list is measured from the
  // second start.
  Elapsed = 0;
  Control->TimerStart(50, 500);
  Control->TimerStart(10, 10);  // ignored while running
  Run(1100);
  EXPECT_EQ(Ticks, (std::vector<Int64>{50, 550, 1050}));
}

TEST_F(InternalTimer, NoIntervalAndNoFirstDelayStartsNothing) {
  Control->TimerStart(0, 0);
  EXPECT_FALSE(Control->GetTimerActive());
  Run(100);
  EXPECT_TRUE(Ticks.empty());
}

// ---- image export -------------------------------------------------------------------------------

class ImageExport : public ChartingTest {
protected:
  // The two colours make the picture easy to probe: a point near the corner shows the navy
  // background, and the middle shows the yellow ink.
  void SetUp() override {
    ChartingTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "charting-images-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    Control->SetBackGroundColor(clNavy);
    Control->SetInk(clYellow);
  }
  void TearDown() override {
    fs::remove_all(Dir);
    ChartingTest::TearDown();
  }
  String NameOf(const std::string& name) const { return UTF8ToString((Dir / name).string()); }
  // ImageMagick's reading of a pixel, as "r g b" (0-255).
  std::string ColourOf(const std::string& name, Integer x, Integer y) {
    // ImageMagick gives a channel as a fraction from 0 to 1, so each is multiplied by 255 and
    // rounded.
    const std::string p = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
    return RunTool(std::string(imagetest::Identify) + " -format '%[fx:round(255*" + p + ".r)] %[fx:round(255*" + p +
                   ".g)] %[fx:round(255*" + p + ".b)]' " + Quote(Dir / name))
        .Output;
  }
  // Allows each channel to be off by 8, since JPEG does not keep colours exactly. Output that does
  // not hold three numbers, such as a tool's error message, counts as a mismatch.
  static bool Near(const std::string& colour, int r, int g, int b) {
    int cr = -1, cg = -1, cb = -1;
    if (std::sscanf(colour.c_str(), "%d %d %d", &cr, &cg, &cb) != 3) return false;
    return std::abs(cr - r) <= 8 && std::abs(cg - g) <= 8 && std::abs(cb - b) <= 8;
  }

  fs::path Dir;
};

// Each file is read by outside tools, so an error made alike in this program's writing and reading
// code cannot hide. One missing tool skips the whole test.
TEST_F(ImageExport, EveryFormatPassesItsCheckerAndShowsThePicture) {
  SKIP_WITHOUT(imagetest::Identify);
  SKIP_WITHOUT("/usr/bin/jpeginfo");
  SKIP_WITHOUT("/usr/bin/pngcheck");
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  Control->SaveImageToBitmap(NameOf("chart.bmp"));
  Control->SaveImageToJPEG(NameOf("chart.jpg"), 100, true);
  Control->SaveImageToPNG(NameOf("chart.png"), 9);
  Control->SaveImageToMetaFile(NameOf("chart.emf"));

  struct TFile {
    const char* Name;
    const char* Format;
  } files[] = {{"chart.bmp", "BMP3"}, {"chart.jpg", "JPEG"}, {"chart.png", "PNG"}};
  for (const TFile& f : files) {
    // Format and size are compared in one string, so a file of the right size written in another
    // format fails too.
    EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%m %w %h' " + Quote(Dir / f.Name)).Output,
              std::string(f.Format) + " 200 100");
    EXPECT_TRUE(Near(ColourOf(f.Name, 2, 2), 0, 0, 128)) << f.Name << " " << ColourOf(f.Name, 2, 2);
    EXPECT_TRUE(Near(ColourOf(f.Name, 100, 50), 255, 255, 0)) << f.Name << " " << ColourOf(f.Name, 100, 50);
  }
  EXPECT_EQ(ColourOf("chart.png", 100, 50), "255 255 0");  // exact where nothing is lossy
  EXPECT_EQ(ColourOf("chart.bmp", 2, 2), "0 0 128");
  EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%Q %[interlace]' " + Quote(Dir / "chart.jpg")).Output,
            "100 JPEG");  // quality 100, progressive

  {
    const auto run = RunTool("/usr/bin/jpeginfo -c " + Quote(Dir / "chart.jpg"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    // The P in jpeginfo's line marks a progressive file, as asked for when saving.
    EXPECT_NE(run.Output.find(" P JFIF"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(" OK"), std::string::npos) << run.Output;
  }
  {
    const auto run = RunTool("/usr/bin/pngcheck " + Quote(Dir / "chart.png"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("OK: "), std::string::npos) << run.Output;
    // Plain 24-bit RGB means that the file has neither a palette nor an alpha channel.
    EXPECT_NE(run.Output.find("(200x100, 24-bit RGB"), std::string::npos) << run.Output;
  }
  {
    const auto run =
        RunTool("/usr/bin/emf2svg-conv -i " + Quote(Dir / "chart.emf") + " -o " + Quote(Dir / "chart.svg"));
    EXPECT_EQ(run.Status, 0) << run.Output;
    const std::vector<Byte> svg = imagetest::ReadFile(Dir / "chart.svg");
    const std::string text(svg.begin(), svg.end());
    // The metafile holds the drawing itself, not a picture of it.
    EXPECT_EQ(text.find("<image"), std::string::npos) << text.substr(0, 400);
    // The converter turns a drawn rectangle into a rect element, while an embedded bitmap would
    // appear as an image element.
    EXPECT_NE(text.find("<rect"), std::string::npos) << text.substr(0, 400);
  }
  // The header's description names the program that made the picture (UTF-16, then two NULs
  // before the empty description).
  const std::vector<Byte> emf = imagetest::ReadFile(Dir / "chart.emf");
  // The length is given because the text contains NUL bytes, at which the constructor would
  // otherwise stop. Six letters of two bytes and two NUL characters of two bytes make 12 + 4 = 16.
  const std::string creator("R\0o\0r\0o\0v\0e\0\0\0\0\0", 16);
  EXPECT_NE(std::string(emf.begin(), emf.end()).find(creator), std::string::npos);
}

// The values lie just outside each end of the range: 0 and 101 for JPEG, -1 and 10 for PNG. The
// range has to be checked before the file is created, or an empty file would remain.
TEST_F(ImageExport, CompressionOutsideItsRangeIsRefusedAndWritesNothing) {
  struct TCase {
    std::function<void()> Save;
    const char* File;
    const char16_t* Message;
  } cases[] = {
      {[&] { Control->SaveImageToJPEG(NameOf("a.jpg"), 0, false); }, "a.jpg", u"Compression must be in the range of 1-100"},
      {[&] { Control->SaveImageToJPEG(NameOf("b.jpg"), 101, false); }, "b.jpg", u"Compression must be in the range of 1-100"},
      {[&] { Control->SaveImageToPNG(NameOf("c.png"), 10); }, "c.png", u"Compression must be in the range of 0-9"},
      {[&] { Control->SaveImageToPNG(NameOf("d.png"), -1); }, "d.png", u"Compression must be in the range of 0-9"},
      {[&] { Control->GetBytesJPEG(0, true); }, "", u"Compression must be in the range of 1-100"},
      {[&] { Control->GetBytesPNG(10); }, "", u"Compression must be in the range of 0-9"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(MessageOf(c.Save), c.Message);
    // The cases that return bytes have no file name and are checked by their message alone.
    if (*c.File) {
      EXPECT_FALSE(fs::exists(Dir / c.File)) << c.File;
    }
  }
  // Zero is the lowest valid PNG level, although the same number is refused for JPEG.
  Control->SaveImageToPNG(NameOf("e.png"), 0);
  EXPECT_TRUE(fs::exists(Dir / "e.png"));
}

TEST_F(ImageExport, BytesHoldTheCompleteFile) {
  Variant png = Control->GetBytesPNG(6);
  ASSERT_EQ(VarArrayLowBound(png, 1), 0);
  // The array starts at 0, so its size is the highest index plus one.
  const Integer size = VarArrayHighBound(png, 1) + 1;
  // The array is locked twice here, once for each end of the range, and so it is unlocked twice
  // below. The vector has its own copy of the bytes by then.
  std::vector<Byte> bytes(static_cast<Byte*>(VarArrayLock(png)), static_cast<Byte*>(VarArrayLock(png)) + size);
  VarArrayUnlock(png);
  VarArrayUnlock(png);
  imagetest::WriteFile(Dir / "bytes.png", bytes);
  EXPECT_EQ(ColourOf("bytes.png", 100, 50), "255 255 0");

  Variant jpeg = Control->GetBytesJPEG(90, false);
  // 0xFF 0xD8 is the marker that starts every JPEG file.
  EXPECT_EQ(static_cast<int>(jpeg.GetElement({0})), 0xFF);
  EXPECT_EQ(static_cast<int>(jpeg.GetElement({1})), 0xD8);
  std::unique_ptr<TJPEGImage> image = Control->CreateJPEGImage(90, true);
  EXPECT_EQ(image->Width(), 200);
  EXPECT_TRUE(image->ProgressiveEncoding());
}

// The control is 200 by 100 pixels, so at (50, 20) it covers x from 50 to 249 and y from 20 to
// 119. The probes at 49 and 250 are the first columns outside it.
TEST_F(ImageExport, PaintingIntoAForeignContextPlacesAndClipsThePicture) {
  TBitmap page(300, 200);
  page.Canvas()->Brush()->SetColor(clWhite);
  page.Canvas()->FillRect(TRect(0, 0, 300, 200));
  HDC dc = page.Canvas()->Handle();
  const TRect clipBefore = page.Canvas()->ClipRect();
  Control->iPaintToDC(50, 20, false, dc);
  EXPECT_EQ(page.Canvas()->Pixels(150, 70), clYellow);  // the middle, moved by (50, 20)
  EXPECT_EQ(page.Canvas()->Pixels(52, 22), clNavy);
  EXPECT_EQ(page.Canvas()->Pixels(49, 70), clWhite);  // nothing outside the control's rectangle
  EXPECT_EQ(page.Canvas()->Pixels(250, 70), clWhite);
  EXPECT_EQ(page.Canvas()->ClipRect(), clipBefore);  // the context's state is given back
  // Cached drawing must still be on after painting into a context that is not the control's own.
  EXPECT_TRUE(Control->CachedDrawing());

  // Wipes out the first picture, so a white corner afterwards shows that no background was
  // painted.
  page.Canvas()->FillRect(TRect(0, 0, 300, 200));
  Control->iPaintToDC(0, 0, true, dc);  // transparent: no background
  EXPECT_EQ(page.Canvas()->Pixels(2, 2), clWhite);
  EXPECT_EQ(page.Canvas()->Pixels(100, 50), clYellow);
}

// ---- transparency ---------------------------------------------------------------------------------

TEST_F(ChartingTest, ATransparentControlShowsWhatLiesBeneathItAsItsBackground) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clGreen);
  panel->SetBounds(0, 120, 300, 120);
  auto* control = new TTestChartControl(Form);
  control->SetParent(panel);
  control->SetBounds(20, 10, 100, 60);
  control->SetBackGroundColor(clMaroon);
  // Painting happens when messages are handled, so this has to run after each change and before a
  // pixel is read.
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(control, 5, 5), Rgb(clMaroon));
  control->SetTransparent(true);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(control, 5, 5), Rgb(clGreen));
  // (50, 30) is the middle of the 100 by 60 control, where its own drawing covers the panel's
  // green.
  EXPECT_EQ(Shown(control, 50, 30), Rgb(clRed));  // the control's own picture on top
  control->SetTransparent(false);
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Shown(control, 5, 5), Rgb(clMaroon));
}

// ---- themes -------------------------------------------------------------------------------------

class Themes : public RegistryFolderTest {
protected:
  // The window system has to be in place before SetUp creates the first control.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    RegistryFolderTest::SetUp();
    // Without an owner, the control belongs to this pointer alone.
    Control = std::make_unique<TTestChartControl>(nullptr);
  }
  // The control is destroyed before the base class takes down the registry folder it was set up
  // with.
  void TearDown() override {
    Control.reset();
    RegistryFolderTest::TearDown();
  }
  // The key is created if it does not exist. ASSERT_TRUE leaves only this helper when it fails, so
  // the test that called it goes on.
  static void SetPaths(HKEY Root, const String& Vendor, const String& User) {
    TRegistry registry;
    registry.SetRootKey(Root);
    ASSERT_TRUE(registry.OpenKey(u"SOFTWARE\\Rorove\\Themes", true));
    registry.WriteString(u"Rorove Defined Theme Path", Vendor);
    registry.WriteString(u"User Defined Theme Path", User);
  }
  // Binary mode writes the line breaks exactly as given in the text.
  static void Write(const fs::path& File, const std::string& Text) {
    fs::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary) << Text;
  }

  std::unique_ptr<TTestChartControl> Control;
};

// Element names inside Properties are property names, dotted ones included, and the values are the
// text handed to the by-name setter. The Plain scheme holds an empty value on purpose, to show
// that it clears a property.
const char* kVendorSchemes =
    "<?xml version=\"1.0\"?>\r\n"
    "<SchemeTypes>\r\n"
    "<SchemeType>\r\n<Name>Colors</Name>\r\n"
    "<Scheme>\r\n<Name>Dark</Name>\r\n<Properties>\r\n"
    "<BackGroundColor>0</BackGroundColor>\r\n<Ink>65535</Ink>\r\n<Enabled>False</Enabled>\r\n"
    "<BorderStyle>2</BorderStyle>\r\n<Font.Color>255</Font.Color>\r\n"
    "</Properties>\r\n</Scheme>\r\n"
    "<Scheme>\r\n<Name>Plain</Name>\r\n<Properties>\r\n<Note></Note>\r\n</Properties>\r\n</Scheme>\r\n"
    "</SchemeType>\r\n"
    "</SchemeTypes>\r\n";

// The category is written in lower case to check that it joins the "Colors" of the other file, and
// Fonts has no schemes at all.
const char* kUserSchemes =
    "<SchemeTypes>\r\n<SchemeType>\r\n<Name>colors</Name>\r\n"
    "<Scheme>\r\n<Name>Mine</Name>\r\n<Properties>\r\n<Note> spaced out </Note>\r\n</Properties>\r\n</Scheme>\r\n"
    "</SchemeType>\r\n<SchemeType>\r\n<Name>Fonts</Name>\r\n</SchemeType>\r\n</SchemeTypes>\r\n";

// Each of the two paths is settled separately. The user's blank vendor path counts as not set, so
// the machine's is used, while the user's own theme path replaces the machine's after its blanks
// are trimmed.
TEST_F(Themes, TheUsersPathWinsAndEveryPathEndsInADelimiter) {
  SetPaths(HKEY_LOCAL_MACHINE, u"/opt/themes", u"/srv/machine-user");
  SetPaths(HKEY_CURRENT_USER, u"  ", u" /home/me/themes ");
  String vendor, user;
  TiVCLComponent::GetThemePaths(vendor, user);
  EXPECT_EQ(vendor, u"/opt/themes/");
  EXPECT_EQ(user, u"/home/me/themes/");
}

TEST_F(Themes, SchemesAreReadFromBothFilesAndApplyByName) {
  const fs::path vendor = Dir / "vendor", user = Dir / "user";
  // The file name is the control's class name, with "User" added for the file in the user's
  // directory.
  Write(vendor / "TTestChartControl.xml", kVendorSchemes);
  Write(user / "TTestChartControlUser.xml", kUserSchemes);
  SetPaths(HKEY_LOCAL_MACHINE, UTF8ToString(vendor.string()), UTF8ToString(user.string()));
  Control->LoadThemes();
  ASSERT_EQ(Control->GetThemeCategoryCount(), 2);
  EXPECT_EQ(Control->GetThemeCategoryName(0), u"Colors");  // "colors" of the user's file joined it
  EXPECT_EQ(Control->GetThemeCategoryName(1), u"Fonts");
  ASSERT_EQ(Control->GetThemeCategorySchemeCount(0), 3);
  // The first file's schemes come first, Dark at 0 and Plain at 1, so the user's scheme that joins
  // them gets index 2.
  EXPECT_EQ(Control->GetThemeCategorySchemeName(0, 2), u"Mine");
  EXPECT_FALSE(Control->GetThemeCategorySchemeIsUser(0, 0));
  EXPECT_TRUE(Control->GetThemeCategorySchemeIsUser(0, 2));
  EXPECT_EQ(Control->GetThemeCategorySchemeCount(1), 0);

  Control->ApplyScheme(0, 0);
  EXPECT_EQ(Control->BackGroundColor(), clBlack);
  // Colours hold red in the lowest byte: 65535 is 0x00FFFF, full red and green, which is yellow,
  // and 255 is pure red.
  EXPECT_EQ(Control->Ink(), clYellow);
  EXPECT_FALSE(Control->Enabled());
  EXPECT_EQ(Control->BorderStyle(), ibsLowered);
  EXPECT_EQ(Control->Font()->Color(), clRed);
  Control->ApplyScheme(0, 2);
  EXPECT_EQ(Control->Note(), u" spaced out ");  // values are taken as they stand
  // Puts text in the note first, so that the empty value of the next scheme has something to
  // clear.
  Control->SetNote(u"x");
  Control->ApplyScheme(0, 1);
  EXPECT_EQ(Control->Note(), u"");

  Control->LoadThemes();  // a new load replaces what was there
  EXPECT_EQ(Control->GetThemeCategorySchemeCount(0), 3);
}

// The SchemeType tag closes while its Scheme is still open. The category and the scheme were
// stored as they were read, so the error does not take them away.
TEST_F(Themes, AMisplacedEndTagIsReportedAndWhatWasReadStays) {
  const std::string text =
      "<SchemeTypes>\r\n<SchemeType>\r\n<Name>A</Name>\r\n"
      "<Scheme>\r\n<Name>One</Name>\r\n<Properties>\r\n<Ink>1</Ink>\r\n</Properties>\r\n</SchemeType>\r\n";
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  // The stream still stands at its end after the writing, so the loader has to go back to the
  // beginning itself.
  EXPECT_EQ(MessageOf([&] { Control->LoadSchemeXML(stream, false); }), u"Error Loading Scheme. XML File Malformed");
  ASSERT_EQ(Control->GetThemeCategoryCount(), 1);
  EXPECT_EQ(Control->GetThemeCategorySchemeName(0, 0), u"One");

  // This text breaks off inside a name, so the reader runs out of input and reports EOF instead of
  // a malformed file.
  const std::string truncated = "<SchemeTypes>\r\n<SchemeType>\r\n<Name>B</Name>\r\n<Scheme>\r\n<Name>Two";
  TMemoryStream short_;
  short_.WriteBuffer(truncated.data(), static_cast<Integer>(truncated.size()));
  EXPECT_EQ(MessageOf([&] { Control->LoadSchemeXML(short_, false); }), u"EOF");
}

// Only the first equals sign splits, and only one character after it is skipped. In "Note =  two =
// three" the second blank and the second sign therefore stay in the value, unlike in property
// files, where all leading blanks are lost.
TEST(SchemeLines, SplitAtTheFirstEqualsSignSkippingTheSeparator) {
  struct TCase {
    const char16_t* Line;
    const char16_t* Name;
    const char16_t* Value;
  } cases[] = {
      {u"Font.Color = 255", u"Font.Color", u"255"},
      {u"Note =  two = three", u"Note", u" two = three"},
      {u"no separator", u"", u""},
      {u"Empty =", u"Empty", u""},
  };
  for (const TCase& c : cases) {
    String name, value;
    TiVCLComponent::SplitSchemeLine(c.Line, name, value);
    EXPECT_EQ(name, c.Name) << UTF8Encode(c.Line);
    EXPECT_EQ(value, c.Value) << UTF8Encode(c.Line);
  }
}

}  // namespace
