/*
 * Draws the tool-bar pictures in code and appends them to the caller's image list. Each drawing
 * routine in the table gets a fresh bitmap filled with the mask colour, and whatever it leaves
 * unpainted becomes transparent. The table's order is the order of the images, so moving an entry
 * changes which picture an index shows.
 */
#include "shell/RzShellToolbarImages.h"

#include <array>
#include <functional>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

namespace {

// No drawing may use this colour, or those pixels would turn transparent too.
constexpr TColor kTransparent = clFuchsia;
constexpr TColor kFolder = TColor(0x4CC8F0);  // yellow (BGR)
constexpr TColor kInk = clBlack;

void Folder(TCanvas* C) {
  C->Pen()->SetColor(TColor(0x1E6E9A));
  C->Brush()->SetColor(kFolder);
  C->Polygon({TPoint(1, 4), TPoint(6, 4), TPoint(7, 6), TPoint(14, 6), TPoint(14, 14), TPoint(1, 14)});
}

void Rows(TCanvas* C, bool Columns) {
  C->Brush()->SetColor(kInk);
  // Rows start at 3, 6, 9 and 12; FillRect leaves out the bottom edge, so the last bullet ends at
  // 13.
  for (Integer y = 3; y <= 12; y += 3) {
    C->FillRect(TRect(2, y, 4, y + 2));
    C->FillRect(TRect(5, y, Columns ? 9 : 13, y + 1));
    if (Columns) C->FillRect(TRect(10, y, 14, y + 1));
  }
}

const std::function<void(TCanvas*)> kPictures[] = {
    // up one level: a folder with an arrow pointing up
    [](TCanvas* C) {
      Folder(C);
      C->Pen()->SetColor(kInk);
      C->Brush()->SetColor(kInk);
      C->Polygon({TPoint(10, 1), TPoint(14, 5), TPoint(6, 5)});
      C->FillRect(TRect(9, 5, 11, 11));
    },
    // desktop: a screen on its stand
    [](TCanvas* C) {
      C->Pen()->SetColor(kInk);
      C->Brush()->SetColor(TColor(0xA06030));
      C->Rectangle(1, 2, 15, 12);
      C->Brush()->SetColor(kInk);
      C->FillRect(TRect(6, 12, 10, 13));
      C->FillRect(TRect(4, 13, 12, 14));
    },
    // new folder: a folder with a spark
    [](TCanvas* C) {
      Folder(C);
      C->Pen()->SetColor(TColor(0x00A0FF));
      // LineTo leaves out its end point: 12,0 to 12,5 paints y 0 to 4, so the strokes cross at
      // 12,2.
      for (auto [x1, y1, x2, y2] : {std::array{12, 0, 12, 5}, std::array{10, 2, 15, 2}, std::array{10, 0, 15, 5}})
        C->MoveTo(x1, y1), C->LineTo(x2, y2);
    },
    // tree: a trunk with three branches
    [](TCanvas* C) {
      C->Pen()->SetColor(kInk);
      C->MoveTo(3, 2), C->LineTo(3, 13);
      C->Brush()->SetColor(kFolder);
      for (Integer y : {2, 7, 12}) {
        C->MoveTo(3, y), C->LineTo(7, y);
        // The boxes fill rows 0 to 3, 5 to 8 and 10 to 13, one clear row between them.
        C->Rectangle(7, y - 2, 14, y + 2);
      }
    },
    [](TCanvas* C) { Rows(C, false); },  // list
    [](TCanvas* C) { Rows(C, true); },   // details
};

}  // namespace

void AddOpenSaveToolbarImages(TCustomImageList* Images) {
  for (const auto& draw : kPictures) {
    TBitmap picture;
    picture.SetSize(16, 16);
    picture.Canvas()->Brush()->SetColor(kTransparent);
    picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
    draw(picture.Canvas());
    Images->AddMasked(&picture, kTransparent);
  }
}
