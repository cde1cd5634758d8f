#pragma once
// The data-grid fixtures of the platform (a grid on a shown form over a memory table, or over a
// 1,000-row SQLite table) with the toolkit's grid in place of the plain one, and probes of its
// picture: a cell's background and its text ink, and pixels of the window frame.

#include <algorithm>
#include <cstdlib>

#include "tests/platform/controls/DBGridAdoFixture.h"
#include "widgets/RzDBGrid.h"

template <class Base>
class RzGridTest : public Base {
protected:
  TDBGrid* NewGrid(TComponent* Owner) override { return new Rz::TRzDBGrid(Owner); }
  Rz::TRzDBGrid* Rz() const { return static_cast<Rz::TRzDBGrid*>(this->grid); }

  // Paints the grid's window (frame and client area) into Picture.
  void Snap() {
    Picture.SetSize(this->grid->Width(), this->grid->Height());
    this->grid->PaintTo(Picture.Canvas(), 0, 0);
  }
  // A pixel of the last picture at window coordinates.
  TColor WindowAt(Integer X, Integer Y) { return Picture.Canvas()->Pixels(X, Y); }
  // The last picture's part that shows grid cell (Col, Row) (a wide cell is cut off by the
  // client area), in picture coordinates.
  TRect CellInPicture(Integer Col, Integer Row) {
    TRect r = this->grid->CellRect(Col, Row);
    r.Right = std::min(r.Right, this->grid->ClientWidth());
    const TPoint window = this->grid->Parent()->ClientToScreen(TPoint(this->grid->Left(), this->grid->Top()));
    const TPoint client = this->grid->ClientOrigin();
    OffsetRect(r, client.X - window.X, client.Y - window.Y);
    return r;
  }
  // The background of a data row: the right end of its second field's cell, clear of the text.
  TColor Back(Integer Row) {
    const TRect r = CellInPicture(2, Row);
    return WindowAt(r.Right - 3, (r.Top + r.Bottom) / 2);
  }
  // Pixels within 48 of Color on every channel in the second field's cell of a row (text is
  // blended with its background at the edges).
  Integer Ink(Integer Row, TColor Color) {
    const TRect r = CellInPicture(2, Row);
    const COLORREF want = ColorToRGB(Color);
    Integer n = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) {
        const COLORREF got = ColorToRGB(WindowAt(x, y));
        n += std::abs(GetRValue(got) - GetRValue(want)) <= 48 && std::abs(GetGValue(got) - GetGValue(want)) <= 48 &&
             std::abs(GetBValue(got) - GetBValue(want)) <= 48;
      }
    return n;
  }

  TBitmap Picture;
};
