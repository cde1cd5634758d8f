#pragma once
// TiPlotAnnotation: a text or shape drawn over the data view, as far as the plot core needs it:
// the defaults the plot copies into a new annotation and the view it is drawn in. Its styles,
// coordinates, dragging and drawing extend this class. Annotations are listed but never named.

#include <memory>

#include "charting/plot/iPlotObject.h"
#include "platform/graphics/GraphicsObjects.h"

class TiPlotDataView;

class TiPlotAnnotation : public TiPlotObject {
  PUBLISHED_CLASS(TiPlotAnnotation)
  TiPlotAnnotation(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                   const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);

  TBrushStyle BrushStyle() const { return FBrushStyle; }
  void SetBrushStyle(TBrushStyle Value);
  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor Value) { SetColorProperty(Value, FBrushColor, &TiPlotObject::DoChange); }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value);
  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor Value) { SetColorProperty(Value, FPenColor, &TiPlotObject::DoChange); }
  Integer PenWidth() const { return FPenWidth; }
  void SetPenWidth(Integer Value) { SetIntegerProperty(Value, FPenWidth, &TiPlotObject::DoChange); }
  TiPlotReferenceType Reference() const { return FReference; }
  void SetReference(TiPlotReferenceType Value);
  TiPlotReferenceIndividual ReferencePositionX() const { return FReferencePositionX; }
  void SetReferencePositionX(TiPlotReferenceIndividual Value);
  TiPlotReferenceIndividual ReferencePositionY() const { return FReferencePositionY; }
  void SetReferencePositionY(TiPlotReferenceIndividual Value);
  TiPlotReferenceIndividual ReferenceSizeX() const { return FReferenceSizeX; }
  void SetReferenceSizeX(TiPlotReferenceIndividual Value);
  TiPlotReferenceIndividual ReferenceSizeY() const { return FReferenceSizeY; }
  void SetReferenceSizeY(TiPlotReferenceIndividual Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TiPlotDataView* DataView() const { return FDataView; }
  void SetDataView(TiPlotDataView* Value) { FDataView = Value; }

  void NotificationRemove(TObject* Sender) override;

private:
  TBrushStyle FBrushStyle = bsSolid;
  TColor FBrushColor = clWhite;
  TPenStyle FPenStyle = psSolid;
  TColor FPenColor = clWhite;
  Integer FPenWidth = 1;
  TiPlotReferenceType FReference = iprtDataView;
  TiPlotReferenceIndividual FReferencePositionX = ipriAuto;
  TiPlotReferenceIndividual FReferencePositionY = ipriAuto;
  TiPlotReferenceIndividual FReferenceSizeX = ipriAuto;
  TiPlotReferenceIndividual FReferenceSizeY = ipriAuto;
  std::unique_ptr<TFont> FFont;
  TiPlotDataView* FDataView = nullptr;
};
