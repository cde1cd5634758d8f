#pragma once
// TiPlotLabel: a caption placed around the data view; label 0 is the plot's title. What the plot
// core needs: the caption, its font and the margin below it. Its drawing extends this class.

#include <memory>

#include "charting/plot/iPlotObject.h"
#include "platform/graphics/GraphicsObjects.h"

class TiPlotLabel : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotLabel)
  TiPlotLabel(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
              const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { SetStringProperty(Value, FCaption, &TiPlotObject::DoLayoutChange); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  // In character units.
  double MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(double Value) { SetDoubleProperty(Value, FMarginBottom, &TiPlotObject::DoLayoutChange); }

private:
  void FontChange(TObject*) { DoChange(); }

  String FCaption;
  std::unique_ptr<TFont> FFont;
  double FMarginBottom = 0;
};
