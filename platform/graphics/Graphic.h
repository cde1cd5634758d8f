#pragma once
// The abstract picture the canvas draws (Draw, StretchDraw, pattern brushes). The images module
// owns this header from here on and extends the class (loading, saving, palettes...); the canvas
// relies only on what is declared here.

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/GdiTypes.h"

class TCanvas;

class TGraphic : public TPersistent {
public:
  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  virtual bool Empty() const = 0;
  // A transparent picture leaves its transparent pixels out when it is drawn.
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value) { FTransparent = value; }

  TNotifyEvent OnChange;

protected:
  friend class TCanvas;
  // Paints the whole picture stretched into rect of the canvas (TCanvas::Draw and StretchDraw).
  virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;

  bool FTransparent = false;
};
