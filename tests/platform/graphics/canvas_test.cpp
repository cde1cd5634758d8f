// The GDI pixel rules of the canvas, probed on memory surfaces.

#include <cstdlib>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Graphic.h"
#include "tests/platform/graphics/CanvasFixture.h"

namespace {

// The cases run horizontally and vertically in both directions, then along a diagonal, a steep
// slope and two shallow ones, since the end point to leave out changes side with the direction.
TEST_F(CanvasTest, LinesLeaveOutTheEndPointAndSetOnePixelPerStep) {
  struct TCase {
    TPoint From, To;
  } cases[] = {
      {{5, 10}, {25, 10}}, {{25, 12}, {5, 12}}, {{30, 5}, {30, 20}}, {{32, 20}, {32, 5}},
      {{5, 30}, {20, 45}}, {{40, 30}, {50, 55}}, {{60, 30}, {36, 39}}, {{10, 60}, {50, 52}},
  };
  for (const TCase& c : cases) {
    Clear(clWhite);
    Canvas.MoveTo(c.From.X, c.From.Y);
    Canvas.LineTo(c.To.X, c.To.Y);
    // The longer axis decides the number of pixels. From (60,30) to (36,39) the distances are 24
    // and 9, so 24 pixels are set, the start included and the end not.
    int steps = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
    SCOPED_TRACE(testing::Message() << "(" << c.From.X << "," << c.From.Y << ")-(" << c.To.X << "," << c.To.Y << ")");
    EXPECT_TRUE(Ink(c.From.X, c.From.Y));
    EXPECT_FALSE(Ink(c.To.X, c.To.Y));
    EXPECT_EQ(InkCount(), steps);
    EXPECT_EQ(At(c.From.X, c.From.Y), clBlack);
    // The pen still moves to the unpainted end point, so a following LineTo starts there and
    // paints the joint once.
    EXPECT_EQ(Canvas.PenPos(), c.To);
  }
}

TEST_F(CanvasTest, PolylineDrawsEveryJointOnceAndLeavesOutTheLastPoint) {
  std::vector<TPoint> points{{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 3}};
  // White XOR white gives black on the white ground, and a second hit on the same pixel would turn
  // it white again.
  Canvas.Pen()->SetMode(pmXor);
  Canvas.Pen()->SetColor(clWhite);
  Canvas.Polyline(points);
  // XOR shows any pixel drawn twice: every joint must be black exactly once.
  EXPECT_EQ(Row(2, 0, 14), "..###########.");
  EXPECT_EQ(Column(12, 0, 14), "..###########.");
  // Row 2 is the first joint, row 3 the end point left out, and rows 4 to 12 the last segment
  // coming up from (2,12).
  EXPECT_EQ(Column(2, 0, 14), "..#.#########.");  // (2,3) is the last point
  // The four segments set 10 + 10 + 10 + 9 pixels.
  EXPECT_EQ(InkCount(), 39);
}

TEST_F(CanvasTest, RectangleExcludesRightAndBottomWithTheOnePixelPenInside) {
  Canvas.Brush()->SetColor(clRed);
  // Right and bottom are exclusive, so the frame lies on columns 10 and 19 and rows 10 and 15, and
  // the fill takes columns 11 to 18 and rows 11 to 14.
  Canvas.Rectangle(10, 10, 20, 16);
  EXPECT_EQ(InkBounds(), Rect(10, 10, 20, 16));
  EXPECT_EQ(At(10, 10), clBlack);
  EXPECT_EQ(At(19, 15), clBlack);
  EXPECT_EQ(At(11, 11), clRed);
  EXPECT_EQ(At(18, 14), clRed);
  EXPECT_EQ(At(9, 12), clWhite);
  EXPECT_EQ(At(20, 12), clWhite);
}

TEST_F(CanvasTest, RectangleWithAClearPenFillsOnePixelLess) {
  Canvas.Pen()->SetStyle(psClear);
  Canvas.Brush()->SetColor(clBlue);
  // Without a frame the fill does not grow to the full rectangle: it ends at column 18 and row 14,
  // where it would also end inside a frame.
  Canvas.Rectangle(10, 10, 20, 16);
  EXPECT_EQ(InkBounds(), Rect(10, 10, 19, 15));
}

TEST_F(CanvasTest, InsideFramePenKeepsAWideFrameInsideTheRectangle) {
  Canvas.Pen()->SetStyle(psInsideFrame);
  Canvas.Pen()->SetWidth(3);
  Canvas.Brush()->SetColor(clLime);
  Canvas.Rectangle(10, 10, 30, 30);
  EXPECT_EQ(InkBounds(), Rect(10, 10, 30, 30));
  // The three-pixel frame takes columns 10 to 12 and 27 to 29, so the fill starts at 13 and ends
  // at 26. A pen centred on the edge would spill outside the rectangle.
  for (int x : {10, 12, 27, 29}) EXPECT_EQ(At(x, 20), clBlack) << x;
  for (int x : {13, 26}) EXPECT_EQ(At(x, 20), clLime) << x;
  EXPECT_EQ(At(13, 13), clLime);
}

TEST_F(CanvasTest, FillRectAndEllipseStayInsideRightAndBottom) {
  Canvas.Brush()->SetColor(clNavy);
  Canvas.FillRect(Rect(3, 4, 9, 7));
  EXPECT_EQ(InkBounds(), Rect(3, 4, 9, 7));
  // Columns 3 to 8 and rows 4 to 6 make 6 x 3 pixels, with no frame drawn by FillRect.
  EXPECT_EQ(InkCount(), 18);
  Clear(clWhite);
  Canvas.Brush()->SetColor(clYellow);
  Canvas.Ellipse(10, 20, 40, 36);
  // The black outline touches all four sides of the box, and its last column and row are 39 and
  // 35.
  EXPECT_EQ(InkBounds(), Rect(10, 20, 40, 36));
  EXPECT_EQ(At(25, 28), clYellow);
  EXPECT_EQ(At(10, 28), clBlack);
  EXPECT_EQ(At(25, 20), clBlack);
}

// The quarter from three o'clock counter-clockwise to twelve o'clock of the circle in (10,10)-(50,50):
// (38,22) lies inside the pie but outside the chord, (42,18) inside both.
TEST_F(CanvasTest, ArcsAreLinesWhilePiesAndChordsAreFilled) {
  enum TKind { kArc, kPie, kChord };
  struct TCase {
    TKind Kind;
    TPenStyle Pen;
    // Ink is false just for the arc with a clear pen: an arc has no fill, so nothing is left to
    // draw. Pies and chords keep their fill without an outline.
    bool InPie, InChord, Ink;
  } cases[] = {
      {kArc, psSolid, false, false, true},  {kPie, psSolid, true, true, true},   {kChord, psSolid, false, true, true},
      {kArc, psClear, false, false, false}, {kPie, psClear, true, true, true},   {kChord, psClear, false, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind << (c.Pen == psClear ? ", clear pen" : ", solid pen"));
    Clear(clWhite);
    Canvas.Pen()->SetStyle(c.Pen);
    Canvas.Brush()->SetColor(clRed);
    // The first four numbers are the box of the circle, followed by the start point (50,30) at
    // three o'clock and the end point (30,10) at twelve.
    if (c.Kind == kArc) Canvas.Arc(10, 10, 50, 50, 50, 30, 30, 10);
    if (c.Kind == kPie) Canvas.Pie(10, 10, 50, 50, 50, 30, 30, 10);
    if (c.Kind == kChord) Canvas.Chord(10, 10, 50, 50, 50, 30, 30, 10);
    // The chord runs along x - y = 20. For (38,22) the difference is 16, on the centre's side and
    // so outside the chord; for (42,18) it is 24, beyond the line and still within the radius of
    // 20.
    EXPECT_EQ(At(38, 22), c.InPie ? clRed : clWhite);
    EXPECT_EQ(At(42, 18), c.InChord ? clRed : clWhite);
    EXPECT_EQ(InkCount() > 0, c.Ink);
    if (c.Ink) {
      // The centre is (30,30). The limits 29 and 31 leave one pixel of room for the outline, but
      // would catch an arc drawn the wrong way round, through the other three quarters.
      const TRect ink = InkBounds();
      EXPECT_GE(ink.Left, 29) << "nothing left of the centre";
      EXPECT_LE(ink.Bottom, 31) << "nothing below the centre";
    }
  }
}

TEST_F(CanvasTest, WidePenLinesAreRoundedAndCentred) {
  Canvas.Pen()->SetWidth(5);
  Canvas.MoveTo(10, 20);
  Canvas.LineTo(40, 20);
  // Five pixels centred on row 20 are rows 18 to 22.
  EXPECT_EQ(Column(25, 15, 26), "...#####...");
  EXPECT_TRUE(Ink(40, 20));  // geometric pens draw their end caps
}

// Dash, dash-dot and dash-dot-dot repeat after 24 pixels, dots after 6. The 49 columns compared
// hold two full periods of 24 and the first pixel of the next, which shows that the pattern starts
// over in the right place.
TEST_F(CanvasTest, CosmeticDashPatterns) {
  struct TCase {
    TPenStyle Style;
    const char* Row;
  } cases[] = {
      {psDash, "##################......##################......#"},
      {psDot, "###...###...###...###...###...###...###...###...#"},
      {psDashDot, "#########......###......#########......###......#"},
      {psDashDotDot, "#########...###...###...#########...###...###...#"},
  };
  for (const TCase& c : cases) {
    Clear(clWhite);
    Canvas.Pen()->SetStyle(c.Style);
    // A clear brush leaves the gaps unpainted; with a solid brush they would take its colour.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.MoveTo(0, 5);
    Canvas.LineTo(60, 5);
    EXPECT_EQ(Row(5, 0, 49), c.Row) << c.Style;
  }
}

// Runs drawn in one call look as each run drawn by Polyline: end points left out, dashes
// starting afresh in every run, wide pens rounded where runs cross.
TEST_F(CanvasTest, PolyPolylineDrawsEveryRunAsPolylineDoes) {
  const TPoint points[] = {{5, 5},   {40, 9},  {40, 30}, {8, 50},  {20, 20}, {55, 20},
                           {30, 2},  {31, 60}, {12, 40}, {12, 40}, {50, 45}, {50, 45}};
  // The counts add up to the twelve points. Besides ordinary runs they include a single point, an
  // empty run, and two runs whose two points are the same.
  const DWORD counts[] = {3, 1, 2, 2, 0, 2, 2};
  auto picture = [&] {
    std::vector<TColor> pixels;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  for (TPenStyle style : {psSolid, psDash}) {
    for (Integer width : {0, 1, 4}) {
      Canvas.Pen()->SetStyle(style);
      Canvas.Pen()->SetWidth(width);
      Canvas.Pen()->SetColor(clBlack);
      Clear(clWhite);
      const TPoint* run = points;
      for (DWORD count : counts) {
        // Runs of one point or none are expected to draw nothing, but their points still have to
        // be stepped over below so that the next run starts at the right one.
        if (count >= 2) Canvas.Polyline(run, static_cast<Integer>(count));
        run += count;
      }
      const std::vector<TColor> separate = picture();
      Clear(clWhite);
      ASSERT_TRUE(PolyPolyline(Canvas.Handle(), points, counts, 7));
      EXPECT_EQ(picture(), separate) << style << " width " << width;
      // Two blank pictures would also be equal, so a pixel on the first run makes sure that
      // something was drawn.
      EXPECT_TRUE(Ink(39, 9)) << style << " width " << width;
    }
  }
}

TEST_F(CanvasTest, OpaqueBackgroundFillsTheGapsOfStyledPens) {
  Canvas.Pen()->SetStyle(psDot);
  Canvas.Brush()->SetColor(clRed);  // opaque, background colour red
  Canvas.MoveTo(0, 5);
  // Twelve steps set columns 0 to 11 in groups of three. Column 12 is the end point, which gets
  // neither pen nor background colour.
  Canvas.LineTo(12, 5);
  std::string row;
  for (int x = 0; x < 13; ++x) row += At(x, 5) == clBlack ? 'k' : At(x, 5) == clRed ? 'r' : '.';
  EXPECT_EQ(row, "kkkrrrkkkrrr.");
}

TEST_F(CanvasTest, HatchBrushesOnTheDeviceGrid) {
  struct TCase {
    TBrushStyle Style;
    // Ink is a point on a hatch line and Gap one beside it. Horizontal lines run through row 4 and
    // vertical ones through column 4; the two diagonals follow x = y and x + y = 7 within the 8 x
    // 8 pattern.
    TPoint Ink;
    TPoint Gap;
  } cases[] = {
      {bsHorizontal, {3, 4}, {3, 3}}, {bsVertical, {4, 1}, {3, 1}},  {bsFDiagonal, {2, 2}, {3, 2}},
      {bsBDiagonal, {7, 0}, {0, 0}},  {bsCross, {4, 0}, {0, 0}},     {bsDiagCross, {0, 0}, {1, 0}},
  };
  for (const TCase& c : cases) {
    for (bool opaque : {false, true}) {
      Clear(clWhite);
      Canvas.Brush()->SetColor(clBlue);
      Canvas.Brush()->SetStyle(c.Style);
      // Set on the context after the brush has been chosen, because a hatched canvas brush brings
      // its own transparent background, which would undo the opaque case.
      SetBkColor(Canvas.Handle(), RGB(0, 255, 0));
      SetBkMode(Canvas.Handle(), opaque ? OPAQUE : TRANSPARENT);
      Canvas.FillRect(Rect(0, 0, 32, 32));
      SCOPED_TRACE(testing::Message() << "style " << c.Style << (opaque ? " opaque" : " transparent"));
      EXPECT_EQ(At(c.Ink.X, c.Ink.Y), clBlue);
      EXPECT_EQ(At(c.Ink.X + 8, c.Ink.Y + 16), clBlue);  // repeats every 8 pixels
      EXPECT_EQ(At(c.Gap.X, c.Gap.Y), opaque ? clLime : clWhite);
    }
  }
}

TEST_F(CanvasTest, HatchedCanvasBrushesLeaveTheirGapsTransparent) {
  // A hatched brush makes the canvas's background transparent, whatever the brush colour.
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(clRed);
  Canvas.TextOut(0, 40, u"x");  // selects the solid brush first
  Canvas.Brush()->SetStyle(bsCross);
  Canvas.Rectangle(0, 0, 32, 32);
  // (4,1) lies on the vertical line in column 4 and takes the brush colour. (2,2) lies in a gap
  // and would be red too if the background left by the solid brush were still in force.
  EXPECT_EQ(At(4, 1), clRed);
  EXPECT_EQ(At(2, 2), clWhite);
  EXPECT_EQ(GetBkMode(Canvas.Handle()), TRANSPARENT);
}

TEST(CanvasSurfaces, RecordedDrawingReplaysAsVectorsAtAnyScale) {
  // Null extents make the recording unbounded, so no drawing is cut off at an edge.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  {
    TCanvas canvas(recording);
    canvas.Brush()->SetColor(clBlue);
    canvas.Pen()->SetStyle(psClear);
    canvas.Rectangle(10, 10, 21, 21);  // a clear pen fills (10,10)-(20,20)
    canvas.Pen()->SetStyle(psSolid);
    canvas.MoveTo(0, 30);
    canvas.LineTo(10, 30);
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Twice the size turns the square (10,10)-(20,20) into (20,20)-(40,40), so 20 and 39 are its
  // first and last pixels and 19 and 40 lie outside. Enlarged pixels and redrawn shapes have to
  // agree on these edges.
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, recording, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    // The top byte of an RGB24 pixel is unused, so it is masked off before comparing.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(20, 20), 0x0000FFu);
  EXPECT_EQ(at(39, 39), 0x0000FFu);
  EXPECT_EQ(at(40, 40), 0xFFFFFFu);
  EXPECT_EQ(at(19, 19), 0xFFFFFFu);
  // The one-pixel line in row 30 becomes two pixels thick, rows 60 and 61, and spans columns 0 to
  // 19.
  EXPECT_EQ(at(5, 61), 0x000000u);
  EXPECT_EQ(at(20, 61), 0xFFFFFFu);  // the end point is left out at any scale
  cairo_surface_destroy(image);
  cairo_surface_destroy(recording);
}

TEST(CanvasSurfaces, VectorLinesMatchThePixelsDrawnOnImages) {
  // Lines go straight to the pixels of an image and through paths on vector surfaces; a
  // recording replayed 1:1 must give the same pixels.
  auto draw = [](TCanvas& canvas) {
    // The gaps of the dashed styles are painted yellow, so the two ways of drawing have to agree
    // on the gaps as well as on the dashes.
    canvas.Brush()->SetColor(clYellow);  // opaque gaps
    TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    for (int i = 0; i < 5; ++i) {
      canvas.Pen()->SetStyle(styles[i]);
      canvas.MoveTo(2 + i, 2);
      // Each style gets its own slope, from (2,2)-(60,40) for the first to (6,2)-(48,56) for the
      // last. The second line goes on from the unpainted end of the first, which tests the joint
      // as well.
      canvas.LineTo(60 - 3 * i, 40 + 4 * i);
      canvas.LineTo(5 * i, 63);
    }
    canvas.Pen()->SetStyle(psSolid);
    // A noisy trace whose segments cross each other.
    std::vector<TPoint> trace;
    // The remainders scatter the points but keep them on the 64 x 64 surface: the trace starts
    // (0,0), (23,7), (46,28), (5,63). Being computed, they are the same on both surfaces and in
    // each run.
    for (int i = 0; i < 40; ++i) trace.push_back(TPoint((i * 23) % 64, (i * i * 7) % 64));
    canvas.Polyline(trace);
  };
  auto pixels = [](cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        out.push_back(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                             y * cairo_image_surface_get_stride(surface))[x] & 0xFFFFFF);
    return out;
  };
  cairo_surface_t* direct = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
  {
    TCanvas canvas(direct);
    // A new cairo image is black. The default brush gives it the white ground that the replayed
    // image gets from cairo_paint; otherwise the untouched pixels would differ.
    canvas.FillRect(Rect(0, 0, 64, 64));
    draw(canvas);
  }
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  {
    TCanvas canvas(recording);
    draw(canvas);
  }
  cairo_surface_t* replayed = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
  cairo_t* cr = cairo_create(replayed);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // No scale and no offset, so each recorded unit falls on exactly one pixel.
  cairo_set_source_surface(cr, recording, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<std::uint32_t> a = pixels(direct), b = pixels(replayed);
  int differing = 0;
  // A failure reports how many pixels differ instead of printing two lists of 4096 values.
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(replayed);
  cairo_surface_destroy(recording);
  cairo_surface_destroy(direct);
}

TEST_F(CanvasTest, XorAndInversionsTwiceRestoreThePixels) {
  // A picture with several colours to restore.
  Canvas.Brush()->SetColor(clTeal);
  Canvas.FillRect(Rect(0, 0, 32, 64));
  Canvas.Brush()->SetColor(clMaroon);
  Canvas.Ellipse(5, 5, 50, 50);
  std::vector<TColor> before;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) before.push_back(At(x, y));
  // Compares with the picture taken before the first step. The steps run one after another on the
  // same surface, so each one relies on the step before it having restored the pixels.
  auto same = [&] {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (At(x, y) != before[static_cast<std::size_t>(y * 64 + x)]) return false;
    return true;
  };
  struct TStep {
    const char* Name;
    std::function<void()> Draw;
  } steps[] = {
      {"xor pen", [&] {
         Canvas.Pen()->SetMode(pmXor);
         Canvas.Pen()->SetColor(clYellow);
         Canvas.MoveTo(0, 0);
         Canvas.LineTo(60, 40);
         // The pen is shared by the steps, so the mode goes back to copying; a mode left behind
         // would change what later steps draw.
         Canvas.Pen()->SetMode(pmCopy);
       }},
      {"not pen rectangle", [&] {
         Canvas.Pen()->SetMode(pmNot);
         Canvas.Brush()->SetStyle(bsClear);
         Canvas.Rectangle(3, 3, 40, 30);
         Canvas.Pen()->SetMode(pmCopy);
       }},
      {"focus rectangle", [&] { Canvas.DrawFocusRect(Rect(2, 7, 41, 33)); }},
      {"invert rectangle", [&] { InvertRect(Canvas.Handle(), Rect(10, 10, 50, 20)); }},
      {"pattern invert", [&] {
         // The rectangle step above left the brush clear, and PatBlt needs a pattern to combine
         // with the pixels.
         Canvas.Brush()->SetStyle(bsSolid);
         Canvas.Brush()->SetColor(clSilver);
         PatBlt(Canvas.Handle(), 20, 0, 30, 64, PATINVERT);
       }},
  };
  for (TStep& step : steps) {
    step.Draw();
    // An operation that does nothing would pass the restoring check below, so the first call has
    // to change the picture.
    EXPECT_FALSE(same()) << step.Name << " drew nothing";
    step.Draw();
    EXPECT_TRUE(same()) << step.Name << " twice did not restore";
  }
}

TEST_F(CanvasTest, FocusRectangleIsDottedAroundTheEdge) {
  Canvas.DrawFocusRect(Rect(4, 4, 14, 10));
  // Every second pixel from the corner is set: columns 4, 6, 8, 10 and 12.
  EXPECT_EQ(Row(4, 2, 16), "..#.#.#.#.#...");
  // The top row's last dot is in column 12, so the right bound of 14 comes from dots of the right
  // edge in other rows.
  EXPECT_EQ(InkBounds(), Rect(4, 4, 14, 10));
  EXPECT_FALSE(Ink(8, 7));
}

TEST_F(CanvasTest, ClippingRectanglesRegionsAndSavedStates) {
  HDC dc = Canvas.Handle();
  Canvas.Brush()->SetColor(clBlack);
  Integer saved = SaveDC(dc);
  IntersectClipRect(dc, 10, 10, 30, 30);
  ExcludeClipRect(dc, 15, 15, 20, 20);
  // ClipRect gives the bounding box of the clip region, so the hole cut out by ExcludeClipRect
  // does not show in it.
  EXPECT_EQ(Canvas.ClipRect(), Rect(10, 10, 30, 30));
  Canvas.FillRect(Rect(0, 0, 64, 64));
  EXPECT_EQ(InkBounds(), Rect(10, 10, 30, 30));
  EXPECT_FALSE(Ink(17, 17));
  // The clip is 20 x 20 pixels and the hole in it 5 x 5.
  EXPECT_EQ(InkCount(), 400 - 25);

  // Drops both clip changes made since SaveDC; the regions below would otherwise be tested on a
  // context that is still clipped.
  RestoreDC(dc, saved);
  Clear(clWhite);
  HRGN a = CreateRectRgn(0, 0, 8, 8);
  HRGN b = CreateRectRgn(40, 40, 48, 44);
  // The result is written back into a, which is also a source. Two rectangles that do not touch
  // cannot be described by one, hence a complex region.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  // The context works with a copy of the region, so both handles can be deleted before the clipped
  // drawing.
  SelectClipRgn(dc, a);
  DeleteObject(a);
  DeleteObject(b);
  Canvas.Brush()->SetColor(clBlack);
  Canvas.FillRect(Rect(0, 0, 64, 64));
  // The two parts are 8 x 8 and 8 x 4 pixels; the space between them stays white.
  EXPECT_EQ(InkCount(), 64 + 32);
  // A null region takes the clipping away, so the clip box is the whole surface again.
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(Canvas.ClipRect(), Rect(0, 0, 64, 64));
}

TEST_F(CanvasTest, OriginOffsetMovesDrawingAndClipping) {
  HDC dc = Canvas.Handle();
  SetViewportOrgEx(dc, 20, 10, nullptr);
  IntersectClipRect(dc, 0, 0, 10, 10);  // logical: lands at device (20,10)-(30,20)
  Canvas.Brush()->SetColor(clBlack);
  Canvas.FillRect(Rect(-5, -5, 5, 5));
  // The clip cuts the logical rectangle (-5,-5)-(5,5) down to (0,0)-(5,5), and the origin moves
  // that to device (20,10)-(25,15).
  EXPECT_EQ(InkBounds(), Rect(20, 10, 25, 15));
  EXPECT_EQ(Canvas.ClipRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(Canvas.Pixels(0, 0), clBlack);
  // The window origin is subtracted and the viewport origin added, so 20 - 20 + 20 puts logical x
  // = 20 at device x = 20. The pixel filled as (0,0) is now addressed as (20,10).
  SetWindowOrgEx(dc, 20, 10, nullptr);  // cancels the viewport offset
  EXPECT_EQ(Canvas.Pixels(20, 10), clBlack);
}

TEST_F(CanvasTest, PolygonFillModes) {
  // A pentagram: its centre is inside for winding, outside for alternate.
  std::vector<TPoint> star{{32, 2}, {50, 60}, {2, 22}, {62, 22}, {14, 60}};
  Canvas.Pen()->SetStyle(psClear);
  Canvas.Brush()->SetColor(clBlack);
  Canvas.Polygon(star);
  EXPECT_FALSE(Ink(32, 32));
  // The top point of the star is crossed by the outline once on the way out, so it is filled in
  // either mode.
  EXPECT_TRUE(Ink(32, 10));
  Canvas.SetPolyFillMode(fmWinding);
  Canvas.Polygon(star);
  EXPECT_TRUE(Ink(32, 32));
}

TEST_F(CanvasTest, PixelsReadAndWrite) {
  Canvas.SetPixels(3, 4, clRed);
  EXPECT_EQ(Canvas.Pixels(3, 4), clRed);
  EXPECT_EQ(Canvas.Pixels(4, 4), clWhite);
  EXPECT_EQ(InkCount(), 1);
  Canvas.SetPixels(3, 5, clBtnFace);  // system colours resolve
  EXPECT_EQ(Canvas.Pixels(3, 5), ColorToRGB(clBtnFace));
  // Reading outside the surface gives -1 instead of a colour.
  EXPECT_EQ(Canvas.Pixels(-1, 0), -1);
}

// A second surface with a 2×2 picture to blit from.
class BlitTest : public CanvasTest {
protected:
  BlitTest() : Source(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8)), SourceCanvas(Source) {
    SourceCanvas.Brush()->SetColor(clWhite);
    // Paints over cairo's black start, so that the four pixels below stand on a white ground,
    // which the later tests use as key and background colour.
    SourceCanvas.FillRect(Rect(0, 0, 8, 8));
    SourceCanvas.SetPixels(0, 0, clRed);
    SourceCanvas.SetPixels(1, 0, clLime);
    SourceCanvas.SetPixels(0, 1, clBlue);
    SourceCanvas.SetPixels(1, 1, clBlack);
  }
  ~BlitTest() override { cairo_surface_destroy(Source); }
  // Has to be declared before SourceCanvas: members are built in the order of declaration, and the
  // canvas is built on this surface.
  cairo_surface_t* Source;
  TCanvas SourceCanvas;
};

TEST_F(BlitTest, RasterOperations) {
  struct TCase {
    Cardinal Rop;
    // The operations work bit by bit on the channels: red OR blue is fuchsia, red XOR red is
    // black, and red AND yellow keeps the red they share. DSTINVERT ignores the source and turns
    // the red destination into aqua.
    TColor Dest, Result;  // for the source pixel clRed
  } cases[] = {
      {SRCCOPY, clBlue, clRed},      {SRCAND, clYellow, clRed},   {SRCPAINT, clBlue, clFuchsia},
      {SRCINVERT, clRed, clBlack},   {DSTINVERT, clRed, clAqua},  {NOTSRCCOPY, clWhite, clAqua},
      {BLACKNESS, clRed, clBlack},   {WHITENESS, clRed, clWhite},
  };
  for (const TCase& c : cases) {
    Canvas.SetPixels(5, 5, c.Dest);
    // Copies one pixel, the source's red corner, onto the destination colour set just before.
    BitBlt(Canvas.Handle(), 5, 5, 1, 1, SourceCanvas.Handle(), 0, 0, c.Rop);
    EXPECT_EQ(At(5, 5), c.Result) << std::hex << c.Rop;
  }
}

TEST_F(BlitTest, StretchBltScalesAndMirrors) {
  StretchBlt(Canvas.Handle(), 10, 10, 4, 4, SourceCanvas.Handle(), 0, 0, 2, 2, SRCCOPY);
  // Each source pixel becomes a 2 x 2 block: red in columns and rows 10 and 11, lime from column
  // 12, black from (12,12).
  EXPECT_EQ(At(10, 10), clRed);
  EXPECT_EQ(At(11, 11), clRed);
  EXPECT_EQ(At(12, 10), clLime);
  EXPECT_EQ(At(13, 13), clBlack);
  EXPECT_EQ(InkBounds(), Rect(10, 10, 14, 14));
  // A negative destination width mirrors left and right.
  StretchBlt(Canvas.Handle(), 31, 20, -2, 2, SourceCanvas.Handle(), 0, 0, 2, 2, SRCCOPY);
  // The width of -2 runs left from 31 and covers columns 29 and 30. The source's left column comes
  // out on the right, so red is at 30 and lime at 29.
  EXPECT_EQ(At(29, 20), clLime);
  EXPECT_EQ(At(30, 20), clRed);
  EXPECT_EQ(At(29, 21), clBlack);
  // The same through the pixel path (SRCAND on white keeps the source).
  StretchBlt(Canvas.Handle(), 41, 20, -2, 2, SourceCanvas.Handle(), 0, 0, 2, 2, SRCAND);
  // The same two columns, counted back from 41: lime at 39 and red at 40.
  EXPECT_EQ(At(39, 20), clLime);
  EXPECT_EQ(At(40, 20), clRed);
}

TEST_F(BlitTest, TransparentCopiesLeaveTheKeyColourOut) {
  Canvas.Brush()->SetColor(clGray);
  Canvas.FillRect(Rect(0, 0, 64, 64));
  // White is the key, so of the 8 x 8 source just the four coloured pixels arrive and the grey
  // shows through elsewhere.
  TransparentBlt(Canvas.Handle(), 0, 0, 8, 8, SourceCanvas.Handle(), 0, 0, 8, 8, RGB(255, 255, 255));
  EXPECT_EQ(At(0, 0), clRed);
  EXPECT_EQ(At(5, 5), clGray);
  // With a mask: black mask pixels copy, white ones keep the destination.
  cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  TCanvas mask(maskSurface);
  mask.Brush()->SetColor(clWhite);
  mask.FillRect(Rect(0, 0, 8, 8));
  mask.SetPixels(1, 1, clBlack);
  // The mask is black at (1,1) alone, so a single pixel is copied, the source's black one, to
  // (21,21).
  TransparentStretchBlt(Canvas.Handle(), 20, 20, 2, 2, SourceCanvas.Handle(), 0, 0, 2, 2, mask.Handle(), 0, 0);
  EXPECT_EQ(At(20, 20), clGray);
  EXPECT_EQ(At(21, 21), clBlack);
  cairo_surface_destroy(maskSurface);
}

TEST_F(BlitTest, MonochromeContextsConvertByTheBackgroundAndTextColours) {
  // A mask of the source: its white pixels (the background colour) white, the rest black.
  cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  TCanvas mask(maskSurface);
  // The surface underneath is still an RGB24 one; the flag on the context makes blits treat it as
  // black and white.
  mask.Handle()->SetMonochrome(true);
  // When colour is copied to monochrome, the source's background colour decides: pixels equal to
  // it become white, the others black.
  SetBkColor(SourceCanvas.Handle(), RGB(255, 255, 255));
  BitBlt(mask.Handle(), 0, 0, 8, 8, SourceCanvas.Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(mask.Pixels(0, 0), clBlack);   // red
  EXPECT_EQ(mask.Pixels(1, 1), clBlack);   // black
  EXPECT_EQ(mask.Pixels(5, 5), clWhite);   // the background colour
  SetBkColor(SourceCanvas.Handle(), RGB(255, 0, 0));  // now red is the background
  BitBlt(mask.Handle(), 0, 0, 8, 8, SourceCanvas.Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(mask.Pixels(0, 0), clWhite);
  EXPECT_EQ(mask.Pixels(0, 1), clBlack);   // blue
  EXPECT_EQ(mask.Pixels(5, 5), clBlack);   // white is no longer the background
  // Back to colour: black in the text colour, white in the background colour.
  SetTextColor(Canvas.Handle(), RGB(0, 128, 0));
  SetBkColor(Canvas.Handle(), RGB(255, 255, 0));
  // In this direction the destination's colours count. The mask now has white at (0,0) and black
  // at (0,1), which become yellow at (10,10) and green at (10,11).
  BitBlt(Canvas.Handle(), 10, 10, 2, 2, mask.Handle(), 0, 0, SRCCOPY);
  EXPECT_EQ(At(10, 10), static_cast<TColor>(RGB(255, 255, 0)));  // white mask pixel
  EXPECT_EQ(At(10, 11), static_cast<TColor>(RGB(0, 128, 0)));    // black mask pixel
  cairo_surface_destroy(maskSurface);
}

// A tiny picture: a 2×2 checkerboard of red and blue.
class TChecker : public TGraphic {
public:
  // Together with Height this is the natural size, which gives Draw its 2 x 2 target.
  Integer Width() const override { return 2; }
  Integer Height() const override { return 2; }
  bool Empty() const override { return false; }

protected:
  void Draw(TCanvas* canvas, const TRect& r) override {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        // Maps the target pixel to a cell, 0 or 1. In an 8-wide rectangle, offset 3 gives 3 * 2 /
        // 8 = 0 and offset 4 gives 1. An empty rectangle never gets here, so the width and height
        // are not zero.
        int sx = (x - r.Left) * 2 / r.Width(), sy = (y - r.Top) * 2 / r.Height();
        canvas->SetPixels(x, y, (sx + sy) % 2 == 0 ? clRed : clBlue);
      }
  }
};

TEST_F(CanvasTest, DrawAndStretchDrawPassTheTargetRectangle) {
  TChecker checker;
  Canvas.Draw(5, 6, &checker);
  EXPECT_EQ(InkBounds(), Rect(5, 6, 7, 8));
  Clear(clWhite);
  Canvas.StretchDraw(Rect(10, 10, 18, 14), &checker);
  EXPECT_EQ(InkBounds(), Rect(10, 10, 18, 14));
  // Offset 3 of 8 is still the left cell and offset 4 the right one; row 11 is in the upper cell,
  // so the colours are red and blue.
  EXPECT_EQ(At(13, 11), clRed);
  EXPECT_EQ(At(14, 11), clBlue);
}

TEST_F(CanvasTest, PatternBrushTilesTheBitmapFromTheDeviceOrigin) {
  TChecker checker;
  Canvas.Brush()->SetBitmap(&checker);
  SetViewportOrgEx(Canvas.Handle(), 3, 0, nullptr);
  Canvas.FillRect(Rect(0, 0, 10, 10));
  // Device (3,0) is logical (0,0); the tile still starts at device x = 0.
  EXPECT_EQ(At(3, 0), clBlue);
  // Column 4 is even, the red half of a two-pixel tile. Tiles counted from the moved origin would
  // swap the colours of columns 3 and 4.
  EXPECT_EQ(At(4, 0), clRed);
  // The canvas outlives the checker, which is local to this test, so the brush lets go of the
  // picture first.
  Canvas.Brush()->SetBitmap(nullptr);
}

TEST_F(CanvasTest, DrawEdgeUsesTheClassicColours) {
  auto sys = [](Integer index) { return static_cast<TColor>(GetSysColor(index)); };
  struct TCase {
    Cardinal Edge;
    // The colours go from the upper-left outside to the lower-right outside. Edges one pixel wide
    // have no inner line, so navy, the untouched ground, is expected there.
    TColor OuterTopLeft, InnerTopLeft, InnerBottomRight, OuterBottomRight;
    Integer Width;
  } cases[] = {
      {EDGE_RAISED, sys(COLOR_3DLIGHT), sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW), sys(COLOR_3DDKSHADOW), 2},
      {EDGE_SUNKEN, sys(COLOR_BTNSHADOW), sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT), sys(COLOR_BTNHIGHLIGHT), 2},
      {BDR_SUNKENOUTER, sys(COLOR_BTNSHADOW), clNavy, clNavy, sys(COLOR_BTNHIGHLIGHT), 1},
      {BDR_RAISEDINNER, sys(COLOR_BTNHIGHLIGHT), clNavy, clNavy, sys(COLOR_BTNSHADOW), 1},
  };
  for (const TCase& c : cases) {
    Clear(clNavy);
    TRect r = Rect(10, 10, 30, 30);
    DrawEdge(Canvas.Handle(), &r, c.Edge, BF_RECT | BF_ADJUST);
    SCOPED_TRACE(c.Edge);
    // BF_ADJUST hands back the room left inside the edge: two pixels less on each side for the
    // double edges, one for the single ones.
    EXPECT_EQ(r, Rect(10 + c.Width, 10 + c.Width, 30 - c.Width, 30 - c.Width));
    EXPECT_EQ(At(10, 15), c.OuterTopLeft);
    EXPECT_EQ(At(15, 10), c.OuterTopLeft);
    EXPECT_EQ(At(11, 15), c.InnerTopLeft);
    EXPECT_EQ(At(28, 15), c.InnerBottomRight);
    EXPECT_EQ(At(29, 15), c.OuterBottomRight);
    EXPECT_EQ(At(15, 29), c.OuterBottomRight);
    EXPECT_EQ(At(29, 10), c.OuterBottomRight);  // the lower-right colour takes the far corners
    EXPECT_EQ(At(10, 29), c.OuterBottomRight);
  }
  // Only the chosen sides, and the middle in the button face.
  Clear(clNavy);
  TRect r = Rect(10, 10, 30, 30);
  DrawEdge(Canvas.Handle(), &r, BDR_RAISEDINNER, BF_LEFT | BF_MIDDLE);
  EXPECT_EQ(At(10, 15), sys(COLOR_BTNHIGHLIGHT));
  // With no top edge asked for, the middle reaches up to row 10 and fills it with the button face.
  EXPECT_EQ(At(20, 10), sys(COLOR_BTNFACE));
  EXPECT_EQ(At(29, 29), sys(COLOR_BTNFACE));
  EXPECT_EQ(InkBounds(clNavy), Rect(10, 10, 30, 30));
}

TEST_F(CanvasTest, FrameControlsDrawInsideTheirRectangle) {
  TRect combo = Rect(10, 10, 27, 31);
  DrawFrameControl(Canvas.Handle(), &combo, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  EXPECT_EQ(InkBounds(), combo);
  EXPECT_EQ(At(18, 20), clBlack);  // the arrow
  // On navy, white parts of the control count as ink too, so the bounds cover the whole box.
  Clear(clNavy);
  TRect check = Rect(40, 40, 53, 53);
  DrawFrameControl(Canvas.Handle(), &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(InkBounds(clNavy), check);
  EXPECT_EQ(At(40, 45), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(CanvasTest, GradientFillInterpolatesAcrossTheRectangle) {
  TRIVERTEX v[2];
  v[0].x = 0;
  v[0].y = 0;
  // Channels have 16 bits with the colour in the high byte, so 0xFF00 is full red.
  v[0].Red = 0xFF00;
  v[1].x = 11;
  v[1].y = 4;
  v[1].Blue = 0xFF00;
  // Indexes into v: the first vertex is the upper-left corner and the second the lower-right one,
  // which is itself outside the fill.
  GRADIENT_RECT r{0, 1};
  GradientFill(Canvas.Handle(), v, 2, &r, 1, GRADIENT_FILL_RECT_H);
  EXPECT_EQ(At(0, 0), clRed);
  EXPECT_EQ(At(10, 3), clBlue);
  EXPECT_EQ(InkBounds(), Rect(0, 0, 11, 4));
  // The eleven columns make ten steps from red to blue. Column 5 is halfway, where 127.5 rounds to
  // 128 in both channels.
  EXPECT_EQ(At(5, 0), static_cast<TColor>(RGB(128, 0, 128)));
}

TEST_F(CanvasTest, ToolChangesReachTheNextDrawing) {
  int changes = 0;
  Canvas.OnChange = [&](TObject*) { ++changes; };
  Canvas.Pen()->SetColor(clRed);
  Canvas.MoveTo(0, 0);
  Canvas.LineTo(5, 0);
  Canvas.Pen()->SetColor(clBlue);
  // Goes on from (5,0) in blue; the part already drawn keeps its red.
  Canvas.LineTo(10, 0);
  EXPECT_EQ(At(2, 0), clRed);
  EXPECT_EQ(At(7, 0), clBlue);
  // Just the two LineTo calls notify; changing the pen or moving it does not alter the picture.
  EXPECT_EQ(changes, 2);
}

}  // namespace
