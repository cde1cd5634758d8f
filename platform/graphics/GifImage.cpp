/*
 * Supplies ReadGif as the decoder of a stored picture; Assign copies stored state between GIFs and
 * leaves other sources to the base.
 */
#include "platform/graphics/GifImage.h"

#include "platform/graphics/GifCodec.h"

TGIFImage::TGIFImage() : TStoredPixelGraphic(ReadGif, u"GIF images can only be saved as they were read") {}

void TGIFImage::Assign(TPersistent* source) {
  if (auto* gif = dynamic_cast<TGIFImage*>(source)) {
    if (gif != this) AssignStored(*gif);
    return;
  }
  TStoredPixelGraphic::Assign(source);
}
