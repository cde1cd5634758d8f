#pragma once
// TCustomImageList / TImageList: the component around an image-list handle (ImageListHandle.h).
// Pictures come from any graphic (a bitmap, an icon); drawing honours the drawing style, the
// image type, the background and blend colours, overlays and the greyed disabled look. Change
// links tell controls showing the list's pictures to repaint; a shared list (ShareImages) never
// frees its handle. In form files the pictures are the binary property "Bitmap".

#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ImageListHandle.h"

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
using TOverlay = Integer;  // 0 to 15

class TCustomImageList;

class TChangeLink : public TObject {
public:
  ~TChangeLink() override;  // unregisters from its list
  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* value) { FSender = value; }
  virtual void Change();  // runs OnChange with the list as sender

  TNotifyEvent OnChange;

private:
  TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
  PUBLISHED_CLASS(TCustomImageList)
public:
  explicit TCustomImageList(TComponent* owner);
  // The framework's CreateSize: a list of width x height pictures without owner.
  TCustomImageList(Integer width, Integer height);
  ~TCustomImageList() override;

  // Each adds the pictures cut from image in cells of Width from the left and returns the index
  // of the first, or -1. With a mask, white mask pixels are transparent.
  Integer Add(TGraphic* image, TGraphic* mask);
  // Pixels of maskColor become transparent.
  Integer AddMasked(TGraphic* image, TColor maskColor);
  // The icon's transparent pixels stay transparent.
  Integer AddIcon(TGraphic* icon);
  void AddImages(TCustomImageList* source);
  void Replace(Integer index, TGraphic* image, TGraphic* mask);
  void ReplaceMasked(Integer index, TGraphic* image, TColor maskColor);
  // An index outside the list raises EInvalidOperation "Invalid ImageList Index".
  void Delete(Integer index);
  void Clear();
  Integer Count() const { return ImageList_GetImageCount(FHandle); }

  // Draws picture index at (x, y) with the list's DrawingStyle and ImageType; disabled pictures
  // are drawn greyed (their shape in the button shadow colour over a highlight copy one pixel
  // down and right). An index outside the list draws nothing.
  void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled = true);
  void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, TDrawingStyle style, TImageType type,
            bool enabled = true);
  // The same with overlay number overlay (set up by Overlay) on top.
  void DrawOverlay(TCanvas* canvas, Integer x, Integer y, Integer index, TOverlay overlay, bool enabled = true);
  // Picture index becomes overlay number overlay (0 to 15; drawn as overlay + 1 at handle level).
  bool Overlay(Integer index, TOverlay overlay);
  // The picture as pixels (alpha 0 where it is masked).
  TPixelBuffer Pixels(Integer index) const { return ImageList_GetPixels(FHandle, index); }

  HIMAGELIST Handle() const { return FHandle; }
  // Adopts another handle (freeing the old one unless shared); size and background follow it.
  void SetHandle(HIMAGELIST value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  Integer Width() const { return FWidth; }
  void SetWidth(Integer value);  // a new size removes every picture
  Integer Height() const { return FHeight; }
  void SetHeight(Integer value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool value);  // removes every picture
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor value) { FBlendColor = value; }
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType value);
  // A list that shares never frees a handle given to it by SetHandle; the handles it makes itself
  // (at creation, on a size or mask change, from a stream) are always its own.
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool value);
  Integer AllocBy() const { return FAllocBy; }
  void SetAllocBy(Integer value) { FAllocBy = value; }

  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);
  // Changes inside an update bracket are told once, at its end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  void Assign(TPersistent* source) override;

  TNotifyEvent OnChange;

protected:
  void DefineProperties(TFiler* filer) override;
  virtual void Change();

private:
  void Recreate();  // a fresh, empty handle with the current size and mask setting
  // The new picture size; a handle that refuses it raises EInvalidOperation and keeps the old one.
  void Resize(Integer width, Integer height);
  void FreeHandle();
  Integer AddPixels(const TPixelBuffer& pixels);
  void DoDraw(TCanvas* canvas, Integer x, Integer y, Integer index, Cardinal style, bool enabled);
  void CheckIndex(Integer index) const;

  HIMAGELIST FHandle = nullptr;
  Integer FWidth = 16, FHeight = 16, FAllocBy = 4, FUpdateCount = 0;
  bool FMasked = true, FShareImages = false, FChanged = false;
  bool FOwnsHandle = false, FAdopted = false;
  TColor FBkColor = clNone, FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  std::vector<TChangeLink*> FClients;
};

class TImageList : public TCustomImageList {
  PUBLISHED_CLASS(TImageList)
public:
  using TCustomImageList::TCustomImageList;
};

// Pixels of a graphic as it draws itself, opaque (its Transparent setting aside) unless
// keepAlpha, in which case what it leaves undrawn stays transparent.
TPixelBuffer GraphicPixels(TGraphic* graphic, bool keepAlpha);
