// The bitmap button: the standard kinds and when a button stops being one, glyph strips and their
// cells, image lists, and where glyph and caption go by pixels.

#include <map>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/ActnList.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzBitBtn.h"

using namespace Rz;

namespace {

// Indexed by cell number. No two colours are alike, so a colour found on a button tells which cell
// was drawn; a strip can have at most four cells.
const TColor kCellColours[4] = {RGB(255, 0, 255), RGB(0, 200, 0), RGB(0, 0, 255), RGB(255, 128, 0)};

// A strip of Cells solid 16 x 16 cells in the colours above; the olive bottom-left corner pixel
// of each cell is keyed out.
std::unique_ptr<TBitmap> Strip(Integer Cells, Integer Height = 16) {
  // Cells are as wide as they are high, so three cells at the default height make a 48 x 16
  // bitmap.
  auto strip = std::make_unique<TBitmap>(Height * Cells, Height);
  for (Integer i = 0; i < Cells; ++i) {
    strip->Canvas()->Brush()->SetColor(kCellColours[i]);
    strip->Canvas()->FillRect(TRect(i * Height, 0, (i + 1) * Height, Height));
    strip->Canvas()->SetPixels(i * Height, Height - 1, clOlive);
  }
  strip->SetTransparentColor(clOlive);
  return strip;
}

class BitmapButton : public ButtonTest {
protected:
  TRzBitBtn* Button(const TRect& Bounds) {
    auto* b = Add<TRzBitBtn>(Bounds);
    // With an empty caption the glyph stands alone on the face, and no text shifts it.
    b->SetCaption(u"");
    return b;
  }
  // Where a cell colour shows on the button.
  TRect Ink(TRzBitBtn* b, TColor Colour) {
    Snap();
    // The box starts inverted, so the first matching pixel sets all four sides. Right and bottom
    // are exclusive: a 16 pixel glyph starting at 7 gives 7 to 23. The keyed-out corner of a cell
    // doesn't shrink the box, because the rest of its row and column still match.
    TRect box(b->Width(), b->Height(), 0, 0);
    for (Integer y = 0; y < b->Height(); ++y)
      for (Integer x = 0; x < b->Width(); ++x)
        if (At(b, x, y) == Rgb(Colour)) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    // Without a match the box is still inverted; callers get a plain empty rectangle that
    // IsRectEmpty recognises.
    return IsRectEmpty(box) ? TRect() : box;
  }
};

TEST_F(BitmapButton, EachKindSetsItsCaptionResultRolesAndGlyphAndKeepsThemOutOfTheForm) {
  struct {
    TBitBtnKind Kind;
    const char16_t* Caption;
    TModalResult Result;
    bool Default, Cancel;
  } const kinds[] = {
      {bkOK, u"OK", mrOk, true, false},           {bkCancel, u"Cancel", mrCancel, false, true},
      {bkHelp, u"&Help", mrNone, false, false},   {bkYes, u"&Yes", mrYes, true, false},
      {bkNo, u"&No", mrNo, false, true},          {bkClose, u"&Close", mrNone, false, false},
      {bkAbort, u"Abort", mrAbort, false, false}, {bkRetry, u"&Retry", mrRetry, false, false},
      {bkIgnore, u"&Ignore", mrIgnore, false, false}, {bkAll, u"&All", mrAll, false, false},
  };
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Kind);
    // One button goes through all the kinds, so each pass also shows that the roles of the kind
    // before are cleared: Default, set by OK, must be off again for Cancel.
    b->SetKind(k.Kind);
    EXPECT_EQ(b->Kind(), k.Kind);
    EXPECT_EQ(b->Caption(), k.Caption);
    EXPECT_EQ(b->ModalResult(), k.Result);
    EXPECT_EQ(b->Default(), k.Default);
    EXPECT_EQ(b->Cancel(), k.Cancel);
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->Glyph()->Width(), 32);
    EXPECT_EQ(b->Glyph()->Height(), 16);
    const String text = ComponentToText(b);
    EXPECT_NE(text.find(u"Kind = "), String::npos);
    // The kind alone brings these values back on reading, so writing them as well would be
    // redundant. The caption counts as derived only while it is the kind's own.
    for (const char16_t* derived : {u"Caption =", u"ModalResult =", u"Default =", u"Cancel =", u"NumGlyphs =", u"Glyph.Data"})
      EXPECT_EQ(text.find(derived), String::npos) << UTF8Encode(derived);
  }
  // The kinds' glyphs are shared, and they differ by their pixels but for OK and Yes, which share
  // the check mark.
  std::map<std::vector<TColor>, std::vector<TBitBtnKind>> byLook;
  for (const auto& k : kinds) {
    TBitmap* glyph = GetKindGlyph(k.Kind);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph, GetKindGlyph(k.Kind)) << "one glyph for every button of the kind";
    std::vector<TColor> pixels;
    for (Integer y = 0; y < glyph->Height(); ++y)
      for (Integer x = 0; x < glyph->Width(); ++x) pixels.push_back(glyph->Canvas()->Pixels(x, y));
    // Kinds with identical pixels land under one key, in the order of the table.
    byLook[pixels].push_back(k.Kind);
  }
  // Ten kinds give nine looks, since OK and Yes fall together.
  EXPECT_EQ(byLook.size(), std::size(kinds) - 1);
  for (const auto& [look, sharing] : byLook) {
    if (sharing.size() > 1) {
      // The order matters in this comparison: bkOK stands before bkYes in the table, and so in the
      // list.
      EXPECT_EQ(sharing, (std::vector<TBitBtnKind>{bkOK, bkYes}));
    }
  }
  EXPECT_EQ(GetKindGlyph(bkCustom), nullptr);
}

TEST_F(BitmapButton, AButtonStopsBeingItsKindWhenARoleResultOrGlyphChanges) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  // Each change is tried on a button newly set to bkOK, so what an earlier change left behind
  // can't affect it.
  auto reverts = [&](const char* what, auto change) {
    b->SetKind(bkCustom);
    b->SetKind(bkOK);
    change();
    EXPECT_EQ(b->Kind(), bkCustom) << what;
    const String text = ComponentToText(b);
    // A custom button has no kind to take its glyph from, so the strip and its cell count have to
    // be written to the form.
    for (const char16_t* stored : {u"NumGlyphs = 2", u"Glyph.Data"})
      EXPECT_NE(text.find(stored), String::npos) << what << " " << UTF8Encode(stored);
    EXPECT_EQ(text.find(u"Kind ="), String::npos) << what;
  };
  reverts("modal result", [&] { b->SetModalResult(mrYes); });
  reverts("default", [&] { b->SetDefault(false); });
  reverts("cancel", [&] { b->SetCancel(true); });
  // A two-cell strip is 32 x 16, so the stored count is 2 here as it is for the kind's own glyph.
  reverts("glyph", [&] { b->SetGlyph(Strip(2).get()); });
  // A caption of its own keeps the kind, and is stored.
  b->SetKind(bkCancel);
  b->SetCaption(u"Stop");
  EXPECT_EQ(b->Kind(), bkCancel);
  EXPECT_NE(ComponentToText(b).find(u"Caption = 'Stop'"), String::npos);
}

TEST_F(BitmapButton, AKindReadFromAFormKeepsTheStoredCaption) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  b->SetName(u"Bit");
  // Caption stands before Kind in this text, so a kind applied afterwards must not replace 'Fine'
  // with its own "OK".
  ReadComponentText(b, u"object Bit: TRzBitBtn\n  Caption = 'Fine'\n  Kind = bkOK\nend\n");
  EXPECT_EQ(b->Caption(), u"Fine");
  EXPECT_EQ(b->Kind(), bkOK);
  EXPECT_TRUE(b->Default());
  EXPECT_EQ(b->ModalResult(), mrOk);
  auto* fresh = Button(Bounds(100, 10, 75, 25));
  fresh->SetName(u"Fresh");
  // Here no caption is stored, so the kind supplies "&No" in place of the empty one that Button
  // set.
  ReadComponentText(fresh, u"object Fresh: TRzBitBtn\n  Kind = bkNo\nend\n");
  EXPECT_EQ(fresh->Caption(), u"&No");
  EXPECT_TRUE(fresh->Cancel());
}

TEST_F(BitmapButton, TheStripsWidthInHeightsGivesItsCells) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  struct {
    Integer Width;
    TNumGlyphs Cells;
  } const cases[] = {{64, 4}, {48, 3}, {20, 3}, {80, 1}, {32, 2}, {16, 1}};
  // The order of the rows matters. 20 is no multiple of the height 16, and the 3 expected for it
  // is the count that the 48 wide strip before it gave. 80 would make five cells, more than the
  // four allowed, and counts as one.
  for (const auto& c : cases) {
    TBitmap strip(c.Width, 16);
    b->SetGlyph(&strip);
    EXPECT_EQ(b->NumGlyphs(), c.Cells) << c.Width;
  }
  // The last strip left the count at 1, and values outside 1 to 4 must leave it reading 1.
  for (TNumGlyphs wrong : {0, 5, -1}) {
    b->SetNumGlyphs(wrong);
    EXPECT_EQ(b->NumGlyphs(), 1) << wrong;
  }
}

TEST_F(BitmapButton, TheCellShownFollowsTheState) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  // Being in a group lets the button stay down; AllowAllUp lets the only button of the group come
  // up again at the end of each pass.
  b->SetGroupIndex(1);
  b->SetAllowAllUp(true);
  struct {
    Integer Cells;
    // A state without a cell of its own falls back to cell 0: with two cells a pressed button
    // shows cell 0, and with three a button held down does.
    Integer Normal, Disabled, Pressed, Down;  // the cell shown
  } const cases[] = {{1, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 1, 2, 0}, {4, 0, 1, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Cells);
    b->SetGlyph(Strip(c.Cells).get());
    // Returns the first cell whose colour is visible, or -1 if none is. Ink takes a new picture
    // each time, so a state set just before the call is already in it.
    auto shown = [&] {
      for (Integer i = 0; i < 4; ++i)
        if (!IsRectEmpty(Ink(b, kCellColours[i]))) return i;
      return -1;
    };
    EXPECT_EQ(shown(), c.Normal);
    b->SetEnabled(false);
    EXPECT_EQ(shown(), c.Disabled);
    b->SetEnabled(true);
    TTestDriver::MouseDown(b, 5, 5);
    EXPECT_EQ(shown(), c.Pressed);
    // x = 90 lies outside the 75 pixel wide button, so the press ends without a click, which could
    // change Down on a grouped button.
    TTestDriver::MouseUp(b, 90, 5);
    b->SetDown(true);
    EXPECT_EQ(shown(), c.Down);
    b->SetDown(false);
  }
}

TEST_F(BitmapButton, TheGlyphSitsByLayoutAndMargin) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  b->SetGlyph(Strip(1).get());
  // The caption area is the button less 5 pixels; the glyph is centred across the layout.
  struct {
    TButtonLayout Layout;
    Integer Height, Margin;
    // Worked from the 5 pixel inset: on the left at margin 2 the glyph starts at 5 + 2 = 7; on the
    // right it ends at 75 - 5 - 2 = 68 and so starts at 52; at the bottom of a 50 pixel high
    // button it ends at 43. With margin -1 and no caption it touches the edge of the area, as with
    // margin 0.
    TRect Glyph;
  } const cases[] = {
      {blGlyphLeft, 25, 2, TRect(7, 5, 23, 21)},     {blGlyphRight, 25, 2, TRect(52, 5, 68, 21)},
      {blGlyphTop, 50, 2, TRect(30, 7, 46, 23)},     {blGlyphBottom, 50, 2, TRect(30, 27, 46, 43)},
      {blGlyphLeft, 25, 0, TRect(5, 5, 21, 21)},     {blGlyphRight, 25, -1, TRect(54, 5, 70, 21)},
      {blGlyphLeft, 25, -1, TRect(5, 5, 21, 21)},
  };
  for (const auto& c : cases) {
    b->SetHeight(c.Height);
    b->SetLayout(c.Layout);
    b->SetMargin(c.Margin);
    EXPECT_EQ(Ink(b, kCellColours[0]), c.Glyph) << c.Layout << " margin " << c.Margin;
  }
  b->SetMargin(-2);
  EXPECT_EQ(b->Margin(), -1) << "below -1 is ignored";
  // Right-to-left alignment puts a left glyph on the right.
  b->SetHeight(25);
  b->SetLayout(blGlyphLeft);
  b->SetMargin(2);
  b->SetBiDiMode(bdRightToLeft);
  // The same rectangle as blGlyphRight gives at margin 2.
  EXPECT_EQ(Ink(b, kCellColours[0]), TRect(52, 5, 68, 21));
}

TEST_F(BitmapButton, WithMarginMinusOneGlyphAndCaptionAreCentredTogether) {
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 60));
  b->SetGlyph(Strip(1).get());
  b->SetCaption(u"Text");
  b->SetMargin(-1);
  TCanvas* canvas = Picture.Canvas();
  // The text is measured in the button's own font, so the expected positions follow the font
  // instead of assuming a height.
  canvas->Font()->Assign(b->Font());
  // The test never sets the spacing, so the 4 has to agree with the value a new button starts
  // with.
  const Integer th = canvas->TextHeight(u"Text"), gh = 16, spacing = 4;
  // For a text height of 13, free is (60 - 33) / 2 = 13: the glyph covers rows 13 to 28 and the
  // caption's line starts at 5 + 13 + 16 = 34.
  const Integer free = (60 - (th + gh + spacing)) / 2;
  b->SetLayout(blGlyphTop);
  const TRect top = Ink(b, kCellColours[0]);
  EXPECT_EQ(top.Top, free);
  // The search area stops 4 pixels short of the button's sides and bottom, so the border isn't
  // taken for text.
  const TRect caption = InkBounds(b, TRect(4, top.Bottom, 71, 56), clBtnFace);
  EXPECT_GE(caption.Top, 5 + free + gh) << "the caption starts the caption inset below the glyph";
  // Letters needn't reach the top of their line, so the first ink may lie anywhere within one text
  // height.
  EXPECT_LT(caption.Top, 5 + free + gh + th);
  b->SetLayout(blGlyphBottom);
  EXPECT_EQ(Ink(b, kCellColours[0]).Top, 5 + th + free);
}

TEST_F(BitmapButton, APressMovesTheGlyphByLook) {
  struct {
    const char* Look;
    bool HotTrack, Themed;
    TPoint Moved;
  } const cases[] = {{"classic", false, false, TPoint(1, 1)},
                     {"hot-tracked", true, false, TPoint(0, 0)},
                     {"themed", false, true, TPoint(1, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Look);
    // The themed case has to stay last: the services remain in force until TearDown, so any case
    // after it would be drawn themed as well.
    if (c.Themed) Themed();
    TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
    b->SetGlyph(Strip(1).get());
    b->SetHotTrack(c.HotTrack);
    const TRect idle = Ink(b, kCellColours[0]);
    TTestDriver::MouseDown(b, 5, 5);
    const TRect pressed = Ink(b, kCellColours[0]);
    TTestDriver::MouseUp(b, 5, 5);
    // Only the difference between the two pictures counts, so the glyph's resting place may differ
    // from look to look.
    EXPECT_EQ(pressed.Left - idle.Left, c.Moved.X);
    EXPECT_EQ(pressed.Top - idle.Top, c.Moved.Y);
    // The next case puts its button at the same place, where this one would otherwise still lie.
    delete b;
  }
}

TEST_F(BitmapButton, TransparentGlyphPixelsShowTheFaceEvenTheHotTrackedGradient) {
  TRzBitBtn* with = Button(Bounds(10, 10, 75, 25));
  TRzBitBtn* without = Button(Bounds(100, 10, 75, 25));
  // The two buttons differ only in the glyph, which makes the second one the reference for every
  // pixel of the face.
  for (TRzBitBtn* b : {with, without}) {
    b->SetHotTrack(true);
    b->SetColor(RGB(240, 244, 244));
  }
  auto glyph = std::make_unique<TBitmap>(16, 16);
  glyph->Canvas()->Brush()->SetColor(clOlive);
  glyph->Canvas()->FillRect(TRect(0, 0, 16, 16));
  glyph->Canvas()->SetPixels(8, 8, clRed);
  with->SetGlyph(glyph.get());
  Snap();
  // The glyph lies at (7, 5): the caption area's left plus the margin, centred in its height.
  EXPECT_EQ(At(with, 7 + 8, 5 + 8), Rgb(clRed));
  for (Integer y = 5; y < 21; ++y)
    for (Integer x = 7; x < 23; ++x)
      if (x != 15 || y != 13) {
        // Both sides use the button's own coordinates, so a gradient gives the same colour at the
        // same point. The skipped point (15, 13) is the red pixel.
        EXPECT_EQ(At(with, x, y), At(without, x, y)) << x << "," << y;
      }
}

TEST_F(BitmapButton, AnImageListWinsOverTheGlyphOnlyForACustomKind) {
  auto* images = new TImageList(Form);
  images->SetWidth(12);
  images->SetHeight(12);
  for (TColor colour : {RGB(0, 200, 0), RGB(0, 0, 255)}) {
    TBitmap picture(12, 12);
    picture.Canvas()->Brush()->SetColor(colour);
    picture.Canvas()->FillRect(TRect(0, 0, 12, 12));
    // Image 0 is green and image 1 blue. At 12 pixels wide they can't be mistaken for the 16 pixel
    // strip, whose single cell has neither colour.
    images->Add(&picture, nullptr);
  }
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  b->SetGlyph(Strip(1).get());
  b->SetImages(images);
  b->SetImageIndex(0);
  EXPECT_EQ(Ink(b, RGB(0, 200, 0)).Width(), 12);
  EXPECT_TRUE(IsRectEmpty(Ink(b, kCellColours[0])));
  // Disabled without DisabledIndex the list greys the image itself; with one it shows that image.
  b->SetEnabled(false);
  EXPECT_TRUE(IsRectEmpty(Ink(b, RGB(0, 200, 0))));
  b->SetDisabledIndex(1);
  EXPECT_EQ(Ink(b, RGB(0, 0, 255)).Width(), 12);
  b->SetEnabled(true);
  // A standard kind shows its own glyph.
  b->SetKind(bkOK);
  EXPECT_TRUE(IsRectEmpty(Ink(b, RGB(0, 200, 0))));
  // A freed list is forgotten.
  delete images;
  EXPECT_EQ(b->Images(), nullptr);
  // Painting again shows that the button no longer draws from the freed list.
  Snap();
}

TEST_F(BitmapButton, AnActionGivesItsImageIndex) {
  auto* list = new TActionList(Form);
  auto* action = new TAction(Form);
  action->SetActionList(list);
  action->SetCaption(u"Run");
  action->SetImageIndex(3);
  TRzBitBtn* b = Button(Bounds(10, 10, 75, 25));
  b->SetAction(action);
  // Button left the caption empty and never set an image index, so both values come from the
  // action.
  EXPECT_EQ(b->ImageIndex(), 3);
  EXPECT_EQ(b->Caption(), u"Run");
}

}  // namespace
