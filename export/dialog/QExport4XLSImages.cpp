#include "export/dialog/QExport4XLSImages.h"

#include <functional>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ImageList.h"

namespace QExport4 {

namespace {

constexpr Integer kSize = 16;
// Never drawn: the list masks it out.
constexpr TColor kClear = clFuchsia;
constexpr TColor kNotePaper = 0xC0FFFF;

using TPainter = std::function<void(TCanvas*)>;

void Box(TCanvas* C, TColor Pen, TColor Fill, Integer L, Integer T, Integer R, Integer B) {
  C->Pen()->SetColor(Pen);
  C->Brush()->SetColor(Fill);
  C->Rectangle(L, T, R, B);
}

void Line(TCanvas* C, TColor Pen, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  C->Pen()->SetColor(Pen);
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

void Shape(TCanvas* C, TColor Pen, TColor Fill, const std::vector<TPoint>& Points) {
  C->Pen()->SetColor(Pen);
  C->Brush()->SetColor(Fill);
  C->Polygon(Points);
}

// A sheet's column: a heading and three cells.
void Column(TCanvas* C, TColor Heading) {
  Box(C, clGray, clWhite, 4, 1, 12, 15);
  C->Brush()->SetColor(Heading);
  C->FillRect(TRect(5, 2, 11, 5));
  for (Integer y : {8, 11}) Line(C, clSilver, 5, y, 11, y);
}

// A grid of 3 x 3 cells over the whole picture.
void Grid(TCanvas* C) {
  Box(C, clGray, clWhite, 1, 1, 16, 16);
  for (Integer at : {6, 11}) {
    Line(C, clGray, at, 1, at, 15);
    Line(C, clGray, 1, at, 15, at);
  }
}

// In the order of the list's indexes.
const TPainter kPainters[kXLSImageCount] = {
    // 0: a field left out of the export.
    [](TCanvas* C) { Column(C, clSilver); },
    // 1: an exported field.
    [](TCanvas* C) { Column(C, clGreen); },
    // 2: a strip style: rows in turn.
    [](TCanvas* C) {
      Box(C, clGray, clWhite, 1, 2, 15, 14);
      C->Brush()->SetColor(clSkyBlue);
      for (Integer y : {3, 8}) C->FillRect(TRect(2, y, 14, y + 3));
    },
    // 3: an option row: a heading over a cell.
    [](TCanvas* C) {
      Box(C, clGray, clWhite, 1, 3, 15, 13);
      C->Brush()->SetColor(clNavy);
      C->FillRect(TRect(2, 4, 14, 8));
    },
    // 4: add.
    [](TCanvas* C) {
      Shape(C, clGreen, clLime,
            {{6, 2}, {9, 2}, {9, 6}, {13, 6}, {13, 9}, {9, 9}, {9, 13}, {6, 13}, {6, 9}, {2, 9}, {2, 6}, {6, 6}});
    },
    // 5: delete.
    [](TCanvas* C) {
      C->Pen()->SetWidth(2);
      Line(C, clRed, 4, 4, 12, 12);
      Line(C, clRed, 11, 4, 3, 12);
      C->Pen()->SetWidth(1);
    },
    // 6: a hyperlink: a globe.
    [](TCanvas* C) {
      C->Pen()->SetColor(clNavy);
      C->Brush()->SetColor(clAqua);
      C->Ellipse(1, 1, 15, 15);
      C->Brush()->SetStyle(bsClear);
      C->Ellipse(5, 1, 11, 15);
      C->Brush()->SetStyle(bsSolid);
      Line(C, clNavy, 1, 8, 15, 8);
    },
    // 7: a note with a turned-down corner.
    [](TCanvas* C) {
      Shape(C, clOlive, kNotePaper, {{2, 1}, {10, 1}, {14, 5}, {14, 15}, {2, 15}});
      Line(C, clOlive, 10, 1, 10, 5);
      Line(C, clOlive, 10, 5, 14, 5);
      for (Integer y : {8, 11}) Line(C, clGray, 4, y, 12, y);
    },
    // 8: a column chart.
    [](TCanvas* C) {
      Line(C, clBlack, 1, 15, 15, 15);
      Box(C, clNavy, clBlue, 2, 8, 6, 15);
      Box(C, clMaroon, clRed, 6, 3, 10, 15);
      Box(C, clGreen, clLime, 10, 6, 14, 15);
    },
    // 9: a series: a line through its points.
    [](TCanvas* C) {
      Line(C, clBlack, 1, 15, 15, 15);
      C->Pen()->SetWidth(2);
      C->Pen()->SetColor(clBlue);
      C->Polyline(std::vector<TPoint>{{2, 12}, {6, 6}, {10, 9}, {14, 3}});
      C->Pen()->SetWidth(1);
    },
    // 10: a cell of a sheet, the middle one marked.
    [](TCanvas* C) {
      Grid(C);
      Box(C, clBlack, clYellow, 6, 6, 12, 12);
    },
    // 11: merged cells, the top row made one.
    [](TCanvas* C) {
      Grid(C);
      Box(C, clBlack, clYellow, 1, 1, 16, 7);
    },
    // 12: move up.
    [](TCanvas* C) { Shape(C, clNavy, clBlue, {{8, 3}, {14, 11}, {2, 11}}); },
    // 13: move down.
    [](TCanvas* C) { Shape(C, clNavy, clBlue, {{2, 4}, {14, 4}, {8, 12}}); },
    // 14: load: an open folder.
    [](TCanvas* C) {
      Shape(C, clOlive, clYellow, {{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}});
      Shape(C, clOlive, clCream, {{3, 8}, {15, 8}, {13, 13}, {1, 13}});
    },
    // 15: save: a disk with its label.
    [](TCanvas* C) {
      Box(C, clNavy, clBlue, 1, 1, 15, 15);
      Box(C, clGray, clWhite, 4, 2, 12, 8);
      Box(C, clNavy, clSilver, 5, 10, 11, 15);
    },
};

}  // namespace

void DrawXLSImages(TCustomImageList* Images) {
  Images->BeginUpdate();
  Images->Clear();
  for (const TPainter& paint : kPainters) {
    TBitmap picture;
    picture.SetSize(kSize, kSize);
    TCanvas* canvas = picture.Canvas();
    canvas->Brush()->SetColor(kClear);
    canvas->FillRect(TRect(0, 0, kSize, kSize));
    paint(canvas);
    Images->AddMasked(&picture, kClear);
  }
  Images->EndUpdate();
}

}  // namespace QExport4
