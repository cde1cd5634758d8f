/*
 * Converts graphics to pixel buffers, keeps them in an image-list handle and draws them from
 * there. Adding and replacing go through GraphicPixels, with a mask or key colour turned into
 * alpha 0 before the handle sees the pixels; the drawing methods meet in DoDraw. FOwnsHandle says
 * whether FreeHandle may destroy the current handle, and FAdopted whether ShareImages has a say in
 * that. Edits that alter the pictures or their look end in Change, which tells the registered
 * links and OnChange, or waits for the outermost EndUpdate.
 */
#include "platform/graphics/ImageList.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/RasterSurface.h"

namespace {

// The two special colours are tested first because they are markers for the handle functions, not
// colours that ColorToRGB could resolve.
COLORREF RGBColorOf(TColor color) {
  if (color == clNone) return CLR_NONE;
  if (color == clDefault) return CLR_DEFAULT;
  return static_cast<COLORREF>(ColorToRGB(color));
}

// A COLORREF holds red in its low byte, so 0x00FF8000 unpacks to red 0, green 0x80 and blue 0xFF.
// The result is fully opaque, which Keyed relies on when it compares.
std::uint32_t PixelOf(TColor color) {
  const COLORREF c = static_cast<COLORREF>(ColorToRGB(color));
  return PackArgb(255, Byte(c), Byte(c >> 8), Byte(c >> 16));
}

Cardinal StyleFlags(TDrawingStyle style, TImageType type) {
  // Indexed by TDrawingStyle, so the entries must stay in the enum's order: dsNormal is 2 and
  // picks ILD_NORMAL.
  static const Cardinal styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  return styles[style] | (type == itMask ? Cardinal(ILD_MASK) : 0u);
}

}  // namespace

// Draws the graphic onto a fresh ARGB surface and reads the surface back, so any graphic that can
// draw itself will do. A null or empty graphic gives an empty buffer.
TPixelBuffer GraphicPixels(TGraphic* graphic, bool keepAlpha) {
  if (!graphic || graphic->Empty()) return {};
  TSurfacePtr surface = NewImageSurface(graphic->Width(), graphic->Height(), CAIRO_FORMAT_ARGB32);
  {
    // The inner block ends the canvas's life before the surface is flushed and read.
    TCanvas canvas(surface.get());
    const bool transparent = graphic->Transparent();
    // Transparency is switched off on the caller's own graphic, hence the saved setting that is
    // put back after drawing.
    if (!keepAlpha) graphic->SetTransparent(false);
    canvas.Draw(0, 0, graphic);
    graphic->SetTransparent(transparent);
  }
  cairo_surface_flush(surface.get());
  TPixelBuffer pixels = PixelsFromSurface(surface.get());
  // Reduces soft edges to a yes-or-no mask: alpha 127 becomes transparent black, while 128 is kept
  // as it is.
  if (keepAlpha)
    for (std::uint32_t& p : pixels.Pixels)
      if (AlphaOf(p) < 128) p = 0;
  return pixels;
}

// ---- TChangeLink --------------------------------------------------------------------------

TChangeLink::~TChangeLink() {
  // The list holds bare pointers to its links, so a dying link must take itself out. FSender is
  // null when the list went first.
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (OnChange) OnChange(FSender);
}

// ---- TCustomImageList ---------------------------------------------------------------------

const TClassInfo& TCustomImageList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomImageList, TComponent>(u"TCustomImageList").Build();
  return info;
}

const TClassInfo& TImageList::StaticClassInfo() {
  // The lambda runs once, on first use. Enum names are given in declaration order, and the
  // defaults repeat the field initialisers in the header, so a change to one needs the same change
  // in the other.
  static const TClassInfo info = [] {
    RegisterEnum<TDrawingStyle>({u"dsFocus", u"dsSelected", u"dsNormal", u"dsTransparent"});
    RegisterEnum<TImageType>({u"itImage", u"itMask"});
    return TClassBuilder<TImageList, TCustomImageList>(u"TImageList")
        .Property(u"AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy)
        .Default(4)
        .Property(u"BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor)
        .Default(clNone)
        .Property(u"BkColor", &TImageList::BkColor, &TImageList::SetBkColor)
        .Default(clNone)
        .Property(u"DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle)
        .Default(dsNormal)
        .Property(u"Height", &TImageList::Height, &TImageList::SetHeight)
        .Default(16)
        .Property(u"ImageType", &TImageList::ImageType, &TImageList::SetImageType)
        .Default(itImage)
        .Property(u"Masked", &TImageList::Masked, &TImageList::SetMasked)
        .Default(true)
        .Property(u"ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages)
        .Default(false)
        .Property(u"Width", &TImageList::Width, &TImageList::SetWidth)
        .Default(16)
        .Property(u"OnChange", &TImageList::OnChange)
        .Build();
  }();
  return info;
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) { Recreate(); }

TCustomImageList::TCustomImageList(Integer width, Integer height) : TComponent(nullptr) {
  // The size must be set before Recreate, which builds the handle from these fields.
  FWidth = width;
  FHeight = height;
  Recreate();
}

TCustomImageList::~TCustomImageList() {
  // Links may outlive the list; clearing their sender keeps their destructors from calling back
  // into it.
  for (TChangeLink* link : FClients) link->SetSender(nullptr);
  FClients.clear();
  FreeHandle();
}

void TCustomImageList::FreeHandle() {
  if (FHandle && FOwnsHandle) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

void TCustomImageList::SetShareImages(bool value) {
  FShareImages = value;
  // Only a handle given through SetHandle changes owner here; one the list made itself stays its
  // own whatever the setting.
  if (FAdopted) FOwnsHandle = !value;
}

// Pictures are not carried over: the old handle is released first and the new one starts empty. A
// refused size raises EInvalidOperation and leaves no handle.
void TCustomImageList::Recreate() {
  FreeHandle();
  FHandle = ImageList_Create(FWidth, FHeight, (FMasked ? Cardinal(ILC_MASK) : 0u) | ILC_COLOR24, FAllocBy, FAllocBy);
  if (!FHandle) throw EInvalidOperation(u"Invalid image size %d x %d", {FWidth, FHeight});
  FOwnsHandle = true;
  FAdopted = false;
  // The background colour lives in the handle too, so each new handle must be given the stored
  // one.
  ImageList_SetBkColor(FHandle, RGBColorOf(FBkColor));
}

void TCustomImageList::SetHandle(HIMAGELIST value) {
  if (value == FHandle) return;
  // Must come before the flags are rewritten, since FreeHandle judges the old handle by the old
  // FOwnsHandle.
  FreeHandle();
  FHandle = value;
  FAdopted = true;
  FOwnsHandle = !FShareImages;
  if (FHandle) {
    ImageList_GetIconSize(FHandle, &FWidth, &FHeight);
    FMasked = (ImageList_GetFlags(FHandle) & ILC_MASK) != 0;
    const COLORREF bk = ImageList_GetBkColor(FHandle);
    FBkColor = bk == CLR_NONE ? clNone : static_cast<TColor>(bk);
  }
  Change();
}

void TCustomImageList::Resize(Integer width, Integer height) {
  if (width == FWidth && height == FHeight) return;
  // The handle is asked first and the fields follow only on success, so a refused size leaves
  // Width and Height unchanged. Without a handle the size is just stored for the next Recreate.
  if (FHandle && !ImageList_SetIconSize(FHandle, width, height))
    throw EInvalidOperation(u"Invalid image size %d x %d", {width, height});
  FWidth = width;
  FHeight = height;
  Change();
}

void TCustomImageList::SetWidth(Integer value) { Resize(value, FHeight); }
void TCustomImageList::SetHeight(Integer value) { Resize(FWidth, value); }

void TCustomImageList::SetMasked(bool value) {
  if (value == FMasked) return;
  FMasked = value;
  Recreate();
  Change();
}

void TCustomImageList::SetBkColor(TColor value) {
  FBkColor = value;
  ImageList_SetBkColor(FHandle, RGBColorOf(value));
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle value) {
  if (value == FDrawingStyle) return;
  FDrawingStyle = value;
  Change();
}

void TCustomImageList::SetImageType(TImageType value) {
  if (value == FImageType) return;
  FImageType = value;
  Change();
}

void TCustomImageList::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) throw EInvalidOperation(u"Invalid ImageList Index");
}

Integer TCustomImageList::AddPixels(const TPixelBuffer& pixels) {
  // SetHandle(nullptr) leaves the list without a handle; the first add then makes one from the
  // current settings.
  if (!FHandle) Recreate();
  const Integer index = ImageList_AddPixels(FHandle, pixels);
  if (index >= 0) Change();
  return index;
}

namespace {
// Image pixels with the mask applied: white (bright) mask pixels are transparent.
TPixelBuffer MaskedPixels(TGraphic* image, TGraphic* mask) {
  TPixelBuffer pixels = GraphicPixels(image, false);
  if (!mask) return pixels;
  const TPixelBuffer m = GraphicPixels(mask, false);
  for (Integer y = 0; y < std::min(pixels.Height, m.Height); ++y)
    for (Integer x = 0; x < std::min(pixels.Width, m.Width); ++x) {
      const std::uint32_t p = m.At(x, y);
      // Weighted brightness from 0 to 255: grey 128 gives 128 and clears the pixel, grey 127 keeps
      // it; pure green gives 150 and clears, pure red gives 76 and stays. Only alpha is cleared,
      // and image pixels beyond a smaller mask are left alone.
      if ((RedOf(p) * 30 + GreenOf(p) * 59 + BlueOf(p) * 11) / 100 > 127) pixels.At(x, y) &= 0x00FFFFFFu;
    }
  return pixels;
}

// Pixels of colour key become transparent black, as a masked add leaves them.
TPixelBuffer Keyed(TGraphic* image, TColor key) {
  TPixelBuffer pixels = GraphicPixels(image, false);
  const std::uint32_t k = PixelOf(key);
  for (std::uint32_t& p : pixels.Pixels)
    if ((p | 0xFF000000u) == k) p = 0;
  return pixels;
}
}  // namespace

Integer TCustomImageList::Add(TGraphic* image, TGraphic* mask) { return AddPixels(MaskedPixels(image, mask)); }

Integer TCustomImageList::AddMasked(TGraphic* image, TColor maskColor) { return AddPixels(Keyed(image, maskColor)); }

Integer TCustomImageList::AddIcon(TGraphic* icon) { return AddPixels(GraphicPixels(icon, true)); }

void TCustomImageList::AddImages(TCustomImageList* source) {
  if (!source) return;
  // Each AddPixels calls Change; the bracket merges these into one notification.
  BeginUpdate();
  for (Integer i = 0; i < source->Count(); ++i) AddPixels(source->Pixels(i));
  EndUpdate();
}

void TCustomImageList::Replace(Integer index, TGraphic* image, TGraphic* mask) {
  CheckIndex(index);
  if (ImageList_ReplacePixels(FHandle, index, MaskedPixels(image, mask))) Change();
}

void TCustomImageList::ReplaceMasked(Integer index, TGraphic* image, TColor maskColor) {
  CheckIndex(index);
  if (ImageList_ReplacePixels(FHandle, index, Keyed(image, maskColor))) Change();
}

void TCustomImageList::Delete(Integer index) {
  CheckIndex(index);
  ImageList_Remove(FHandle, index);
  Change();
}

void TCustomImageList::Clear() {
  // Index -1 stands for all pictures.
  ImageList_Remove(FHandle, -1);
  Change();
}

bool TCustomImageList::Overlay(Integer index, TOverlay overlay) {
  // Overlays count from 0 here and from 1 in the handle, where 0 means no overlay: 0 is stored as
  // 1, and 14 as 15.
  return overlay >= 0 && overlay <= 14 && ImageList_SetOverlayImage(FHandle, index, overlay + 1);
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled) {
  Draw(canvas, x, y, index, FDrawingStyle, FImageType, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, TDrawingStyle style,
                            TImageType type, bool enabled) {
  DoDraw(canvas, x, y, index, StyleFlags(style, type), enabled);
}

void TCustomImageList::DrawOverlay(TCanvas* canvas, Integer x, Integer y, Integer index, TOverlay overlay,
                                   bool enabled) {
  if (overlay < 0 || overlay > 14) return;
  DoDraw(canvas, x, y, index, StyleFlags(FDrawingStyle, FImageType) | INDEXTOOVERLAYMASK(overlay + 1), enabled);
}

void TCustomImageList::DoDraw(TCanvas* canvas, Integer x, Integer y, Integer index, Cardinal style, bool enabled) {
  if (!canvas || index < 0 || index >= Count()) return;
  HDC dc = canvas->Handle();
  if (enabled) {
    // A width and height of 0 draw the picture at its full size.
    ImageList_DrawEx(FHandle, index, dc, x, y, 0, 0, RGBColorOf(FBkColor), RGBColorOf(FBlendColor), style);
    return;
  }
  // The greyed look: every visible pixel that is not white makes the shape.
  const TPixelBuffer image = ImageList_Compose(FHandle, index, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
  // Both buffers start fully transparent, so only the pixels set in the loop are painted.
  TPixelBuffer highlight(image.Width, image.Height, 0), shadow(image.Width, image.Height, 0);
  highlight.HasAlpha = shadow.HasAlpha = true;
  const std::uint32_t light = PixelOf(clBtnHighlight), dark = PixelOf(clBtnShadow);
  for (Integer py = 0; py < image.Height; ++py)
    for (Integer px = 0; px < image.Width; ++px) {
      const std::uint32_t p = image.At(px, py);
      if (AlphaOf(p) == 0 || (p & 0xFFFFFFu) == 0xFFFFFFu) continue;
      highlight.At(px, py) = light;
      shadow.At(px, py) = dark;
    }
  // The highlight goes first, so the shadow covers it except for a one-pixel edge at the lower
  // right.
  PaintPixels(dc, x + 1, y + 1, highlight);
  PaintPixels(dc, x, y, shadow);
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  // Registering a link twice has no effect, so it is told once per change.
  if (!link || std::find(FClients.begin(), FClients.end(), link) != FClients.end()) return;
  link->SetSender(this);
  FClients.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  const auto it = std::find(FClients.begin(), FClients.end(), link);
  if (it == FClients.end()) return;
  (*it)->SetSender(nullptr);
  FClients.erase(it);
}

void TCustomImageList::EndUpdate() {
  // Only the outermost EndUpdate notifies, and only if something changed. A call without its
  // BeginUpdate is ignored, so the count cannot go negative.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::Change() {
  FChanged = true;
  if (FUpdateCount > 0) return;
  // Cleared before anyone is told, so a change made by a handler is recorded afresh.
  FChanged = false;
  // A client may unregister itself while it is told.
  const std::vector<TChangeLink*> clients = FClients;
  // Walks the copy but checks the live list each time: a link removed, or destroyed, by an earlier
  // handler is skipped before its pointer is used.
  for (TChangeLink* link : clients)
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
  if (OnChange) OnChange(this);
}

void TCustomImageList::Assign(TPersistent* source) {
  auto* list = dynamic_cast<TCustomImageList*>(source);
  if (!list) {
    TComponent::Assign(source);
    return;
  }
  BeginUpdate();
  FWidth = list->FWidth;
  FHeight = list->FHeight;
  FMasked = list->FMasked;
  FBkColor = list->FBkColor;
  FBlendColor = list->FBlendColor;
  FDrawingStyle = list->FDrawingStyle;
  FImageType = list->FImageType;
  FAllocBy = list->FAllocBy;
  // Needs the copied size, mask and background fields, and must come before AddImages, which fills
  // the new handle. ShareImages is not copied.
  Recreate();
  AddImages(list);
  // Marks the list as changed even when the source has no pictures; EndUpdate then sends a single
  // notice.
  Change();
  EndUpdate();
}

void TCustomImageList::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  filer->DefineBinaryProperty(
      u"Bitmap",
      [this](TStream* stream) {
        HIMAGELIST read = ImageList_Read(*stream);
        if (!read) throw EReadError(u"Failed to read ImageList data from stream");
        SetHandle(read);
        FAdopted = false;  // made here, so freed here even in a list that shares
        FOwnsHandle = true;
      },
      [this](TStream* stream) {
        if (!ImageList_Write(FHandle, *stream)) throw EWriteError(u"Failed to write ImageList data to stream");
      },
      Count() > 0);
}
