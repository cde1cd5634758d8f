// The layout viewer's picture, written as a PNG file and read back by Debian's Python (PIL):
// pixel probes of the margin, the strips one cell thick, the blocks' colours, the turned names
// and the frame that shows where a drag would drop.

#include <stdio.h>
#include <string.h>

#include <sstream>
#include <string>

#include "platform/system/MathUtils.h"
#include "tests/charting/editor/LayoutViewerFixture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Answers one query per argument about the picture: "x,y" prints the pixel's "r g b";
// "dark:l,t,r,b" prints the bounding box "l t r b" of the dark (text) pixels in that rectangle
// (right and bottom outside) or "none"; "count:l,t,r,b:r,g,b" prints how many pixels there have
// that colour.
const char* const kProbeScript = R"(import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
for query in sys.argv[2:]:
    if query.startswith('dark:'):
        l, t, r, b = map(int, query[5:].split(','))
        dark = [(x, y) for y in range(t, b) for x in range(l, r) if sum(image.getpixel((x, y))) < 200]
        if dark:
            xs = [p[0] for p in dark]; ys = [p[1] for p in dark]
            print(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
        else:
            print('none')
    elif query.startswith('count:'):
        area, colour = query[6:].split(':')
        l, t, r, b = map(int, area.split(','))
        want = tuple(map(int, colour.split(',')))
        print(sum(1 for y in range(t, b) for x in range(l, r) if image.getpixel((x, y)) == want))
    else:
        x, y = map(int, query.split(','))
        print(*image.getpixel((x, y)))
)";

const std::string kBlue = "0 0 255", kWhite = "255 255 255", kSilver = "192 192 192", kYellow = "255 255 0",
                  kBlack = "0 0 0";

class LayoutViewerPaint : public LayoutViewerTest {
protected:
  // The viewer's picture as a PNG file, asked Queries (see kProbeScript); one answer per query.
  std::vector<std::string> Probe(const std::vector<std::string>& Queries) {
    Viewer->SaveImageToPNG(Folder.Name("viewer.png"), 9);
    Folder.Write("probe.py", kProbeScript);
    std::string command =
        "/usr/bin/python3 " + (Folder.Path() / "probe.py").string() + " " + (Folder.Path() / "viewer.png").string();
    for (const std::string& query : Queries) command += " " + query;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> answers;
    char line[256];
    while (pipe != nullptr && fgets(line, sizeof line, pipe) != nullptr)
      answers.emplace_back(line, strcspn(line, "\n"));
    if (pipe != nullptr) pclose(pipe);
    EXPECT_EQ(answers.size(), Queries.size()) << command;
    answers.resize(Queries.size());
    return answers;
  }
  static std::string Point(Integer X, Integer Y) { return std::to_string(X) + "," + std::to_string(Y); }
  static std::string Area(const TRect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom);
  }
  struct TBox {
    Integer Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  static TBox Box(const std::string& Answer) {
    TBox box;
    std::istringstream(Answer) >> box.Left >> box.Top >> box.Right >> box.Bottom;
    return box;
  }
  // One strip's thickness: 1.1 times the height of a line of the viewer's font (Arial, 10).
  static Integer Cell() {
    TBitmap bitmap;
    bitmap.SetWidth(1);
    bitmap.SetHeight(1);
    bitmap.Canvas()->Font()->SetName(u"Arial");
    bitmap.Canvas()->Font()->SetSize(10);
    return static_cast<Integer>(Round(1.1 * bitmap.Canvas()->TextHeight(u"ABC")));
  }

  TTempFolder Folder{"layout-viewer"};
};

TEST_F(LayoutViewerPaint, TwoAxesShowOneColumnOneRowAndTheDataViewInsideABlueMargin) {
  const Integer c = Cell(), w = 300, h = 200;
  ASSERT_GT(c, 10);
  // A plot with nothing but an X axis below and a Y axis left of its data view.
  auto* bare = new TiPlotComponent(Form);
  bare->AddDataView();
  bare->AddXAxis();
  bare->AddYAxis();
  Viewer->SetBounds(420, 20, w, h);
  Viewer->Connect(bare->Master());
  const TRect column(5, 5, 5 + c, h - 5 - c), row(5 + c, h - 5 - c, w - 5, h - 5), view(5 + c, 5, w - 5, h - 5 - c);
  const std::vector<std::string> answers = Probe({
      Point(0, 0), Point(4, 100), Point(w - 5, 100), Point(150, h - 1),  // the margin
      Point(5, h - 6), Point(4 + c, h - 5 - c),                          // the corner between row and column
      Point(4 + c, h - 6 - c), Point(5, 5),                              // the column's ends
      Point(5 + c, h - 6), Point(w - 6, h - 6),                          // the row's ends
      Point(w - 6, 5), Point(5 + c, h - 6 - c),                          // the data view's corners
      "dark:" + Area(column), "dark:" + Area(row), "dark:" + Area(view),
  });
  const std::string expected[] = {kBlue,   kBlue,   kBlue,   kBlue,   kWhite, kWhite,
                                  kSilver, kSilver, kSilver, kSilver, kSilver, kSilver};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(answers[i], expected[i]) << "probe " << i;
  // The names stand in their blocks: the column's turned upright, the row's and the data
  // view's across.
  const TBox yName = Box(answers[12]), xName = Box(answers[13]), viewName = Box(answers[14]);
  EXPECT_NE(answers[12], "none");
  EXPECT_NE(answers[13], "none");
  EXPECT_NE(answers[14], "none");
  EXPECT_GT(yName.Bottom - yName.Top, 2 * (yName.Right - yName.Left)) << answers[12];
  EXPECT_GT(xName.Right - xName.Left, 2 * (xName.Bottom - xName.Top)) << answers[13];
  EXPECT_GT(viewName.Right - viewName.Left, 2 * (viewName.Bottom - viewName.Top)) << answers[14];
  // Centred: the middles lie within a few pixels of the blocks' middles.
  EXPECT_NEAR((yName.Top + yName.Bottom) / 2, (column.Top + column.Bottom) / 2, 3);
  EXPECT_NEAR((xName.Left + xName.Right) / 2, (row.Left + row.Right) / 2, 3);
  Viewer->Connect(nullptr);
}

TEST_F(LayoutViewerPaint, ADraggedBlockIsYellowAHiddenOneHatchedAndTheDropPlaceFramed) {
  Arrange("rows: X-Axis 1 | # | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1");
  Object("Legend 1")->SetVisible(false);
  ShowLayout();
  const Integer c = Cell();
  const TRect title = Object("Title")->LayoutRect(), legend = Object("Legend 1")->LayoutRect();
  const Integer rowTop = Object("X-Axis 1")->LayoutRect().Top;
  // The title dragged onto the lower half of the X axis's row: it would go below the axis, so
  // the frame slides half a cell down from the row.
  const TPoint from = At("Title", 0.5, 0.5), to = At("X-Axis 1", 0.5, 0.8);
  TTestDriver::MouseDown(Viewer, from.X, from.Y);
  TTestDriver::MouseMove(Viewer, to.X, to.Y, {ssLeft});
  const Integer frameTop = rowTop + c / 2;
  const TRect legendEnd(legend.Left, legend.Top, legend.Right, legend.Top + 10);
  const std::vector<std::string> answers = Probe({
      Point(title.Left + 2, title.Top + 2),
      Point(20, frameTop - 2), Point(20, frameTop - 1), Point(20, frameTop), Point(20, frameTop + 1),
      "count:" + Area(legendEnd) + ":192,192,192", "count:" + Area(legendEnd) + ":255,255,255",
  });
  TTestDriver::MouseUp(Viewer, to.X, to.Y);
  EXPECT_EQ(answers[0], kYellow);
  // A black frame two pixels wide, centred on the frame's edge.
  EXPECT_NE(answers[1], kBlack);
  EXPECT_EQ(answers[2], kBlack);
  EXPECT_EQ(answers[3], kBlack);
  EXPECT_NE(answers[4], kBlack);
  // Hatched: silver lines over the white schematic, neither colour alone.
  const Integer area = (legendEnd.Right - legendEnd.Left) * (legendEnd.Bottom - legendEnd.Top);
  const Integer silver = std::stoi(answers[5]), white = std::stoi(answers[6]);
  EXPECT_GT(silver, area / 8);
  EXPECT_GT(white, area / 4);
  EXPECT_EQ(silver + white, area);
}

}  // namespace
