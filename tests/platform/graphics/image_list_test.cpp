/*
 * Draws image lists onto a small in-memory canvas and checks the resulting pixels, then covers
 * adding and removing pictures, change notification, handle sharing and the saved forms. The usual
 * picture is a coloured square on teal, and passing teal as the key colour turns the surround into
 * mask. The canvas starts out yellow, so a pixel that is still yellow shows that nothing was drawn
 * there. The saved forms are read back into a second list and compared, then cut or altered to see
 * them refused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/RasterSurface.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/MemoryStream.h"

namespace {

// TColor keeps red in the lowest byte, unlike the ARGB pixels that TImageList::Pixels returns:
// blue is 0xFF0000 here and 0xFF0000FF there.
constexpr TColor kRed = 0x0000FF, kYellow = 0x00FFFF, kLime = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

// A 16x16 picture: teal, with a red square from (4,4) to (12,12).
std::unique_ptr<TBitmap> RedSquare(TColor square = kRed) {
  auto bmp = std::make_unique<TBitmap>(16, 16);
  bmp->Canvas()->Brush()->SetColor(clTeal);
  bmp->Canvas()->FillRect(Rect(0, 0, 16, 16));
  bmp->Canvas()->Brush()->SetColor(square);
  // The right and bottom edges are not filled, so the square covers 4 to 11 and (12, 12) is still
  // teal.
  bmp->Canvas()->FillRect(Rect(4, 4, 12, 12));
  return bmp;
}

// A yellow 40x20 canvas to draw lists on.
struct TTarget {
  TTarget() : Surface(NewImageSurface(40, 20, CAIRO_FORMAT_RGB24)), Canvas(Surface.get()) {
    Canvas.Brush()->SetColor(kYellow);
    Canvas.FillRect(Rect(0, 0, 40, 20));
  }
  TColor At(Integer x, Integer y) { return Canvas.Pixels(x, y); }
  // Surface has to stay declared before Canvas: members are initialised in this order, and Canvas
  // is built from the surface pointer.
  TSurfacePtr Surface;
  TCanvas Canvas;
};

struct TCountingLink : TChangeLink {
  TCountingLink() {
    OnChange = [this](TObject*) { ++Count; };
  }
  int Count = 0;
};

}  // namespace

TEST(ImageList, DrawingStylesTreatTheMaskedPixels) {
  struct Case {
    const char* what;
    TDrawingStyle style;
    TImageType type;
    TColor bk, blend;
    // Expected colours inside the square and in the masked surround. The selected row mixes red
    // and blue half and half, so each 255 becomes 127 and the result is 0x7F007F.
    TColor ink, outside;
  };
  const TColor keep = -1;  // the canvas stays as it was (yellow)
  const Case cases[] = {
      {"normal, no background", dsNormal, itImage, clNone, clNone, kRed, keep},
      {"normal, lime background", dsNormal, itImage, kLime, clNone, kRed, kLime},
      {"transparent ignores the background", dsTransparent, itImage, kLime, clNone, kRed, keep},
      {"mask", dsNormal, itMask, clNone, clNone, clBlack, kWhite},
      {"selected blends half with blue", dsSelected, itImage, clNone, kBlue, 0x7F007F, keep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TImageList list(nullptr);
    // The bitmap is a temporary that is gone after this statement, so the list has to hold its own
    // pixels by the time it draws.
    ASSERT_EQ(list.AddMasked(RedSquare().get(), clTeal), 0);
    list.SetBkColor(c.bk);
    list.SetBlendColor(c.blend);
    list.SetDrawingStyle(c.style);
    list.SetImageType(c.type);
    TTarget t;
    // The 16x16 cell covers columns 10 to 25 and rows 2 to 17, so columns 9 and 26 are its nearest
    // neighbours outside.
    list.Draw(&t.Canvas, 10, 2, 0);
    EXPECT_EQ(t.At(10 + 4, 2 + 4), c.ink);
    EXPECT_EQ(t.At(10 + 11, 2 + 11), c.ink);
    EXPECT_EQ(t.At(10 + 12, 2 + 12), c.outside == keep ? kYellow : c.outside);
    EXPECT_EQ(t.At(10, 2), c.outside == keep ? kYellow : c.outside);
    EXPECT_EQ(t.At(9, 2), kYellow);   // nothing outside the cell
    EXPECT_EQ(t.At(26, 2), kYellow);
  }
}

TEST(ImageList, DisabledPicturesAreGreyedWithAHighlight) {
  TImageList list(nullptr);
  list.AddMasked(RedSquare().get(), clTeal);
  TTarget t;
  // The shape is drawn in shadow colour at 4 to 11 and in highlight colour one pixel further right
  // and down, at 5 to 12. The shadow covers the overlap, so the highlight shows just in column 12
  // and row 12.
  list.Draw(&t.Canvas, 0, 0, 0, false);
  EXPECT_EQ(t.At(4, 4), ColorToRGB(clBtnShadow));
  EXPECT_EQ(t.At(11, 11), ColorToRGB(clBtnShadow));
  EXPECT_EQ(t.At(12, 12), ColorToRGB(clBtnHighlight));  // the highlight copy shows below right
  EXPECT_EQ(t.At(12, 5), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(t.At(3, 3), kYellow);
  EXPECT_EQ(t.At(13, 13), kYellow);
}

TEST(ImageList, MasksOverlaysAndUnmaskedLists) {
  // An explicit mask: its white pixels are transparent.
  auto mask = std::make_unique<TBitmap>(16, 16);
  mask->Canvas()->Brush()->SetColor(kWhite);
  mask->Canvas()->FillRect(Rect(0, 0, 16, 16));
  mask->Canvas()->Brush()->SetColor(clBlack);
  mask->Canvas()->FillRect(Rect(0, 0, 8, 16));
  TImageList list(nullptr);
  list.Add(RedSquare().get(), mask.get());
  // Overlay: a blue dot in the corner drawn over picture 0.
  auto dot = std::make_unique<TBitmap>(16, 16);
  dot->Canvas()->Brush()->SetColor(clTeal);
  dot->Canvas()->FillRect(Rect(0, 0, 16, 16));
  dot->Canvas()->Brush()->SetColor(kBlue);
  dot->Canvas()->FillRect(Rect(0, 0, 3, 3));
  ASSERT_EQ(list.AddMasked(dot.get(), clTeal), 1);
  // Picture 1 becomes overlay 0. The two refusals are a picture that a list of two does not have
  // and an overlay number out of range.
  ASSERT_TRUE(list.Overlay(1, 0));
  EXPECT_FALSE(list.Overlay(7, 0));
  EXPECT_FALSE(list.Overlay(1, 15));

  TTarget t;
  list.DrawOverlay(&t.Canvas, 0, 0, 0, 0);
  EXPECT_EQ(t.At(1, 1), kBlue);       // overlay ink
  EXPECT_EQ(t.At(1, 5), clTeal);      // picture, mask black here
  EXPECT_EQ(t.At(5, 5), kRed);
  EXPECT_EQ(t.At(9, 5), kYellow);     // mask white: transparent
  EXPECT_EQ(t.At(9, 1), kYellow);

  // Without masks every pixel is drawn.
  TImageList plain(nullptr);
  plain.SetMasked(false);
  plain.AddMasked(RedSquare().get(), clTeal);
  TTarget u;
  plain.Draw(&u.Canvas, 0, 0, 0);
  EXPECT_EQ(u.At(0, 0), clBlack);  // masked add turned the key black
  EXPECT_EQ(u.At(5, 5), kRed);
}

TEST(ImageList, ContentOperationsAndIndexErrors) {
  TImageList list(nullptr);
  // The 32x16 glyph strip gives two 16x16 pictures.
  auto strip = std::make_unique<TBitmap>();
  LoadResourceBitmap(strip.get(), u"RZCOMMON_OK");
  // The strip is cut by the list's width, 32 / 16 = 2, and the result is the index of the first
  // new picture.
  EXPECT_EQ(list.AddMasked(strip.get(), clOlive), 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.AddMasked(RedSquare().get(), clTeal), 2);
  // The later pictures move down, so the square added at index 2 is now at 1.
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  list.ReplaceMasked(0, RedSquare(kBlue).get(), clTeal);
  EXPECT_EQ(list.Pixels(0).At(5, 5), 0xFF0000FFu);
  EXPECT_EQ(AlphaOf(list.Pixels(0).At(0, 0)), 0);
  // With two pictures left, 2 is the first index past the end.
  for (Integer bad : {-1, 2}) {
    EXPECT_THROW(list.Delete(bad), EInvalidOperation);
    EXPECT_THROW(list.Replace(bad, RedSquare().get(), nullptr), EInvalidOperation);
  }
  try {
    list.Delete(5);
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"Invalid ImageList Index");
  }
  TTarget t;
  list.Draw(&t.Canvas, 0, 0, 9);  // nothing, no error
  EXPECT_EQ(t.At(5, 5), kYellow);
  // A new size empties the list; the toolbar switches between 24 and 16 this way.
  list.SetWidth(24);
  list.SetHeight(24);
  EXPECT_EQ(list.Count(), 0);
  list.AddMasked(RedSquare().get(), clTeal);
  EXPECT_EQ(list.Pixels(0).Width, 24);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // A size the handle refuses raises and leaves the old one.
  try {
    list.SetHeight(0);
    ADD_FAILURE() << "a zero height was taken";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"Invalid image size 24 x 0");
  }
  EXPECT_EQ(list.Width(), 24);
  EXPECT_EQ(list.Height(), 24);
}

TEST(ImageList, ChangeLinksAreToldAndForgottenOnBothSides) {
  auto list = std::make_unique<TImageList>(nullptr);
  int changes = 0;
  list->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, list.get());
    ++changes;
  };
  TCountingLink link;
  list->RegisterChanges(&link);
  EXPECT_EQ(link.Sender(), list.get());
  list->AddMasked(RedSquare().get(), clTeal);
  list->SetBkColor(kLime);
  list->Delete(0);
  EXPECT_EQ(link.Count, 3);
  EXPECT_EQ(changes, 3);
  // Changes inside the update block are held back: two additions cause a single notice at
  // EndUpdate, taking the count from 3 to 4.
  list->BeginUpdate();
  list->AddMasked(RedSquare().get(), clTeal);
  list->AddMasked(RedSquare().get(), clTeal);
  EXPECT_EQ(link.Count, 3);
  list->EndUpdate();
  EXPECT_EQ(link.Count, 4);
  {
    TCountingLink shortLived;
    list->RegisterChanges(&shortLived);
  }  // unregisters itself
  // If the link destroyed above were still registered, this notice would reach a dead object.
  list->Clear();
  EXPECT_EQ(link.Count, 5);
  // The list goes first here, so it must clear the link's sender; otherwise the link would be left
  // pointing at a destroyed list.
  list.reset();
  EXPECT_EQ(link.Sender(), nullptr);
}

TEST(ImageList, SharedHandlesAreNotFreedByTheSharingList) {
  auto owner = std::make_unique<TImageList>(nullptr);
  owner->AddMasked(RedSquare().get(), clTeal);
  {
    TImageList shared(nullptr);
    // Both lists hold the same handle from the next line on. If this one destroyed it at the end
    // of the block, the owner would draw from a dead handle below.
    shared.SetShareImages(true);
    shared.SetHandle(owner->Handle());
    EXPECT_EQ(shared.Count(), 1);
    EXPECT_EQ(shared.Width(), 16);
  }
  TTarget t;
  owner->Draw(&t.Canvas, 0, 0, 0);  // the handle still lives
  EXPECT_EQ(t.At(5, 5), kRed);
}

TEST(ImageList, StreamFormRoundTripsAndRefusesDamage) {
  TImageList list(nullptr);
  list.SetWidth(24);
  list.SetHeight(24);
  list.SetBkColor(kLime);
  for (const char16_t* name : {u"AUTO", u"PAUSE", u"SAVE", u"PRINTER", u"CURSOR"}) {
    TBitmap bmp;
    LoadResourceBitmap(&bmp, name);
    list.AddMasked(&bmp, clTeal);
  }
  // Picture 4 becomes overlay 1 before writing, so the overlay assignment has to travel in the
  // stream too; the DrawOverlay comparison below depends on it.
  list.Overlay(4, 1);
  TMemoryStream stream;
  ASSERT_TRUE(ImageList_Write(list.Handle(), stream));
  const std::vector<Byte> bytes(static_cast<const Byte*>(stream.Memory()),
                                static_cast<const Byte*>(stream.Memory()) + stream.Size());
  ASSERT_GT(bytes.size(), 28u);
  EXPECT_EQ(bytes[0], 'I');
  EXPECT_EQ(bytes[1], 'L');

  stream.SetPosition(0);
  HIMAGELIST read = ImageList_Read(stream);
  ASSERT_NE(read, nullptr);
  // The reader has to consume exactly what was written, so that data following it in a stream
  // could still be read.
  EXPECT_EQ(stream.Position(), stream.Size());
  TImageList copy(nullptr);
  copy.SetHandle(read);
  EXPECT_EQ(copy.Count(), 5);
  EXPECT_EQ(copy.Width(), 24);
  EXPECT_EQ(copy.BkColor(), kLime);
  for (Integer i = 0; i < 5; ++i) EXPECT_EQ(copy.Pixels(i).Pixels, list.Pixels(i).Pixels) << i;
  TTarget a, b;
  list.DrawOverlay(&a.Canvas, 0, 0, 0, 1);
  copy.DrawOverlay(&b.Canvas, 0, 0, 0, 1);
  for (Integer y = 0; y < 20; ++y)
    for (Integer x = 0; x < 40; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;

  // Cut anywhere, or with a wrong signature or size: no list, no crash.
  for (std::size_t cut : {std::size_t(0), std::size_t(10), std::size_t(28), std::size_t(60), bytes.size() / 2,
                          bytes.size() - 1}) {
    TMemoryStream damaged;
    damaged.WriteBuffer(bytes.data(), static_cast<Integer>(cut));
    // Writing leaves the position at the end; without going back, the reader would see an empty
    // stream whatever the bytes were.
    damaged.SetPosition(0);
    EXPECT_EQ(ImageList_Read(damaged), nullptr) << "cut at " << cut;
  }
  for (std::size_t at : {std::size_t(0), std::size_t(10), std::size_t(30)}) {
    std::vector<Byte> bad = bytes;
    // Flipping all eight bits guarantees that the byte differs from the original.
    bad[at] ^= 0xFF;
    TMemoryStream damaged;
    damaged.WriteBuffer(bad.data(), static_cast<Integer>(bad.size()));
    damaged.SetPosition(0);
    HIMAGELIST h = ImageList_Read(damaged);
    EXPECT_EQ(h, nullptr) << "byte " << at;
    // Frees a list that was read against expectation, so the failing case does not leak it.
    ImageList_Destroy(h);
  }
}

TEST(ImageList, FormFilesCarryThePicturesAsBinaryData) {
  TImageList list(nullptr);
  list.SetName(u"ToolImages");
  list.SetBkColor(kLime);
  list.AddMasked(RedSquare().get(), clTeal);
  list.AddMasked(RedSquare(kBlue).get(), clTeal);
  const String text = ComponentToText(&list);
  EXPECT_NE(text.find(u"Bitmap = {"), String::npos);

  TImageList read(nullptr);
  ReadComponentText(&read, text);
  EXPECT_EQ(read.Count(), 2);
  EXPECT_EQ(read.BkColor(), kLime);
  EXPECT_EQ(read.Pixels(1).Pixels, list.Pixels(1).Pixels);

  // An empty list writes no picture data; damaged data is refused with the framework's message.
  TImageList empty(nullptr);
  empty.SetName(u"Empty");
  EXPECT_EQ(ComponentToText(&empty).find(u"Bitmap"), String::npos);
  String damaged = text;
  // The search text is ten characters long, so this overwrites the four characters right after the
  // brace and leaves the length of the text unchanged.
  damaged.replace(damaged.find(u"Bitmap = {") + 10, 4, u"0000");
  TImageList target(nullptr);
  try {
    ReadComponentText(&target, damaged);
    FAIL() << "damaged data read";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find(u"Failed to read ImageList data from stream"), String::npos);
  }
}
