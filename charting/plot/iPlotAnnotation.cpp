#include "charting/plot/iPlotAnnotation.h"

#include "charting/plot/iPlotDataView.h"

const TClassInfo& TiPlotAnnotation::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterPlotTypes();
    using C = TiPlotAnnotation;
    return TClassBuilder<C, TiPlotObject>(u"TiPlotAnnotation")
        .Property(u"BrushStyle", &C::BrushStyle, &C::SetBrushStyle)
        .Property(u"BrushColor", &C::BrushColor, &C::SetBrushColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"PenStyle", &C::PenStyle, &C::SetPenStyle)
        .Property(u"PenColor", &C::PenColor, &C::SetPenColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"PenWidth", &C::PenWidth, &C::SetPenWidth)
        .Property(u"Reference", &C::Reference, &C::SetReference)
        .Property(u"ReferencePositionX", &C::ReferencePositionX, &C::SetReferencePositionX)
        .Property(u"ReferencePositionY", &C::ReferencePositionY, &C::SetReferencePositionY)
        .Property(u"ReferenceSizeX", &C::ReferenceSizeX, &C::SetReferenceSizeX)
        .Property(u"ReferenceSizeY", &C::ReferenceSizeY, &C::SetReferenceSizeY)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Build();
  }();
  return info;
}

TiPlotAnnotation::TiPlotAnnotation(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                   const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                   const TNotifyEvent& AOnRename)
    : TiPlotObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename), FFont(std::make_unique<TFont>()) {}

void TiPlotAnnotation::SetBrushStyle(TBrushStyle Value) { SetEnumProperty(Value, FBrushStyle, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetPenStyle(TPenStyle Value) { SetEnumProperty(Value, FPenStyle, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetReference(TiPlotReferenceType Value) { SetEnumProperty(Value, FReference, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetReferencePositionX(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferencePositionX, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetReferencePositionY(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferencePositionY, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetReferenceSizeX(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferenceSizeX, &TiPlotObject::DoChange); }
void TiPlotAnnotation::SetReferenceSizeY(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferenceSizeY, &TiPlotObject::DoChange); }

void TiPlotAnnotation::NotificationRemove(TObject* Sender) {
  if (Sender == FDataView) FDataView = nullptr;
}
