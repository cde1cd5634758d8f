#pragma once
// TiPlotPicture: the own bitmap a label or an annotation may show in place of its text. It is a
// copy of what it was given, drawn with its bottom-left pixel's colour as the transparent one.

#include <memory>

#include "platform/graphics/Bitmap.h"

class TiPlotPicture {
public:
  TiPlotPicture();
  ~TiPlotPicture();

  TBitmap* Bitmap() const { return FBitmap.get(); }
  bool Empty() const { return FBitmap == nullptr; }
  // A copy of Value, or no picture for nullptr.
  void Assign(TBitmap* Value);
  // False when there was no picture to drop.
  bool Clear();
  // Reads the file into a new bitmap first, so a file that cannot be read leaves the picture
  // as it was (and raises).
  void LoadFromFile(const String& FileName);
  void Draw(TCanvas* Canvas, Integer X, Integer Y) const;

private:
  std::unique_ptr<TBitmap> FBitmap;
};
