/*
 * Draws a picture scaled or centred inside a control, and offers a bare paint surface whose
 * drawing is left to a handler. The image's option setters and the picture's own change callback
 * all end in PictureChanged, which adjusts the size, passes the transparency on, works out whether
 * the control is opaque and asks for a repaint. Paint and that opacity test share DestRect, so the
 * flag matches the area drawn.
 */
#include "platform/classes/Properties.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"

const TClassInfo& TImage::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TImage, TGraphicControl>(u"TImage")
                                     .Property(u"AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                                     .Default(false)
                                     .Property(u"Center", &TImage::Center, &TImage::SetCenter)
                                     .Default(false)
                                     .Property(u"Picture", &TImage::Picture, &TImage::SetPicture)
                                     .Property(u"Proportional", &TImage::Proportional, &TImage::SetProportional)
                                     .Default(false)
                                     .Property(u"Stretch", &TImage::Stretch, &TImage::SetStretch)
                                     .Default(false)
                                     .Property(u"Transparent", &TImage::Transparent, &TImage::SetTransparent)
                                     .Default(false)
                                     .Build();
  return info;
}

const TClassInfo& TPaintBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TPaintBox, TGraphicControl>(u"TPaintBox").Property(u"OnPaint", &TPaintBox::OnPaint).Build();
  return info;
}

// ---- TImage ---------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FControlStyle = FControlStyle + TControlStyle{csReplicatable};
  FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
  SetBounds(Left(), Top(), 105, 105);
}

// The callback captures this, and FPicture is destroyed only after this body, so it is detached
// first; a change reported during teardown then cannot reach a half-destroyed image.
TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  PictureChanged(this);
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  PictureChanged(this);
}

void TImage::SetProportional(bool Value) {
  if (FProportional == Value) return;
  FProportional = Value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  PictureChanged(this);
}

// Drawing on an empty image first gives it a bitmap of the control's current size; a graphic of
// another kind raises EInvalidOperation.
TCanvas* TImage::Canvas() {
  if (FPicture->Graphic() == nullptr) {
    TBitmap bitmap;
    bitmap.SetSize(Width(), Height());
    FPicture->SetGraphic(&bitmap);
  }
  // Asked of the picture again, since the local bitmap above is already gone.
  auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
  if (bitmap == nullptr) throw EInvalidOperation(u"Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

TRect TImage::DestRect() {
  Integer w = FPicture->Width(), h = FPicture->Height();
  TRect client = ClientRect();
  Integer cw = client.Width(), ch = client.Height();
  // Proportional alone only shrinks a picture that is too large; with Stretch it enlarges too. A
  // 200x100 picture in a 105x105 client area has aspect 2, giving 105x52 after truncation, and
  // Center then moves it down by 26.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      // Fit the longer side first, then the other if it still overflows.
      double aspect = static_cast<double>(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<Integer>(cw / aspect);
        // Stretching 200x100 into 300x100 first gives 300x150, too high, so it becomes 200x100.
        if (h > ch) {
          h = ch;
          w = static_cast<Integer>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<Integer>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<Integer>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect result(0, 0, w, h);
  // The offsets go negative for an unscaled picture larger than the control, cropping both sides
  // evenly.
  if (FCenter) OffsetRect(result, (cw - w) / 2, (ch - h) / 2);
  return result;
}

void TImage::Paint() {
  if (FPicture->Graphic() == nullptr) return;
  // While this is set, PictureChanged skips Invalidate, so a change reported during drawing does
  // not request another paint. It must be cleared on an exception too, or later changes would
  // never repaint.
  FDrawing = true;
  try {
    TGraphicControl::Canvas()->StretchDraw(DestRect(), FPicture->Graphic());
  } catch (...) {
    FDrawing = false;
    throw;
  }
  FDrawing = false;
}

bool TImage::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
  NewWidth = FPicture->Width();
  NewHeight = FPicture->Height();
  return true;
}

void TImage::PictureChanged(TObject*) {
  // Sizing comes first because DestRect and the opacity test below read the control's size.
  if (AutoSize()) AdjustSize();
  TGraphic* graphic = FPicture->Graphic();
  bool opaque = false;
  if (graphic != nullptr) {
    graphic->SetTransparent(FTransparent);
    // Only a picture that covers the whole control hides what lies beneath it.
    TRect dest = DestRect();
    opaque = !graphic->Transparent() && dest.Left <= 0 && dest.Top <= 0 && dest.Right >= Width() &&
             dest.Bottom >= Height();
  }
  if (opaque) FControlStyle = FControlStyle + TControlStyle{csOpaque};
  else FControlStyle = FControlStyle - TControlStyle{csOpaque};
  if (!FDrawing) Invalidate();
}

// ---- TPaintBox ------------------------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = FControlStyle + TControlStyle{csReplicatable};
  SetBounds(Left(), Top(), 105, 105);
}

void TPaintBox::Paint() {
  TCanvas* canvas = Canvas();
  // Every paint hands the handler the control's own font and colour, whatever the last one left on
  // the canvas.
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  OnPaint(this);
}
