/*
 * Ties the stored-graphic base to the icon decoder; another TIcon is copied through AssignStored,
 * other sources through the base class.
 */
#include "platform/graphics/IconImage.h"

#include "platform/graphics/IconCodec.h"

TIcon::TIcon() : TStoredPixelGraphic(ReadIcon, u"Icons can only be saved as they were read") {}

void TIcon::Assign(TPersistent* source) {
  if (auto* icon = dynamic_cast<TIcon*>(source)) {
    if (icon != this) AssignStored(*icon);
    return;
  }
  TStoredPixelGraphic::Assign(source);
}
