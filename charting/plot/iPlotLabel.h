#pragma once
// TiPlotLabel: a caption or picture placed around the data view; label 0 is the plot's title. It
// shows its own bitmap when it has one, else a picture of one of the plot's image lists when one
// is chosen and valid, else its caption (which may hold line breaks).

#include <memory>

#include "charting/plot/iPlotObject.h"
#include "charting/plot/iPlotPicture.h"
#include "platform/graphics/GraphicsObjects.h"

class TiPlotLabel : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotLabel)
  TiPlotLabel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotLabel() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { SetStringProperty(Value, FCaption, &TiPlotObject::DoLayoutChange); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  // Margins in widths (left, right) and heights (top, bottom) of "0" in Font.
  double MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(double Value) { SetDoubleProperty(Value, FMarginLeft, &TiPlotObject::DoLayoutChange); }
  double MarginRight() const { return FMarginRight; }
  void SetMarginRight(double Value) { SetDoubleProperty(Value, FMarginRight, &TiPlotObject::DoLayoutChange); }
  double MarginTop() const { return FMarginTop; }
  void SetMarginTop(double Value) { SetDoubleProperty(Value, FMarginTop, &TiPlotObject::DoLayoutChange); }
  double MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(double Value) { SetDoubleProperty(Value, FMarginBottom, &TiPlotObject::DoLayoutChange); }
  TiAlignmentHorizontal Alignment() const { return FAlignment; }
  void SetAlignment(TiAlignmentHorizontal Value) { SetEnumProperty(Value, FAlignment, &TiPlotObject::DoChange); }
  // 0, 1, 2 choose one of the plot's image lists; any other value none.
  Integer ImageListIndex() const { return FImageListIndex; }
  void SetImageListIndex(Integer Value) { SetIntegerProperty(Value, FImageListIndex, &TiPlotObject::DoChange); }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { SetIntegerProperty(Value, FImageIndex, &TiPlotObject::DoChange); }
  TBitmap* Image() const { return FImage.Bitmap(); }
  void SetImage(TBitmap* Value);
  void ImageClear();
  void ImageLoadFromFile(const String& FileName);
  // The thickness the last measurement asked for.
  Integer RequiredWidthPixels() const { return FRequiredWidth; }

  Integer GetRequiredWidth(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;

private:
  void FontChange(TObject*) { DoChange(); }
  void CalcSize(TCanvas* Canvas);
  void DrawCaption(TCanvas* Canvas);
  // Left edge of a picture Width wide, by Alignment.
  Integer PictureLeft(Integer Width) const;

  Integer FRequiredWidth = 0;
  Integer FMarginTopPixels = 0, FMarginBottomPixels = 0, FMarginLeftPixels = 0, FMarginRightPixels = 0;
  String FCaption;
  double FMarginLeft = 0, FMarginRight = 0, FMarginBottom = 0, FMarginTop = 0;
  std::unique_ptr<TFont> FFont;
  TiAlignmentHorizontal FAlignment = iahCenter;
  TiPlotPicture FImage;
  Integer FImageListIndex = -1;
  Integer FImageIndex = 0;
};
