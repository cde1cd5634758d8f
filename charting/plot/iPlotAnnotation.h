/*
 * Declares an annotation that turns its stored coordinates into pixels when drawn and turns mouse
 * pixels back into coordinates when dragged. Draw is the link between the two halves: it leaves
 * behind the whole rectangle, the clickable rectangle, the corner handles and a flag that says
 * something is on screen, all in plot pixels. The hit test, cursor and press handlers work from
 * those leftovers, so they answer for the last picture drawn. A press stores the starting state,
 * each move computes new coordinates from that state, and the release ends the drag and reports
 * it.
 */
#pragma once
// TiPlotAnnotation: a free drawing on the data area (text, lines, boxes, ellipses, a polygon, an
// image). Each coordinate is in percent of the data view or in the units of a channel's axes,
// chosen separately for the position and the size in each direction. With the plot's select mode
// on (or SelectModeOnlyInteraction off) the user can click it, drag it (UserCanMove) and resize
// box styles by their corner handles (UserCanSize). Drawing in iPlotAnnotationDraw.cpp, the
// mouse in iPlotAnnotationInput.cpp. Annotations are listed but never named.

#include <memory>
#include <vector>

#include "charting/plot/iPlotObject.h"
#include "charting/plot/iPlotPicture.h"
#include "platform/graphics/GraphicsObjects.h"

class TiPlotChannelCustom;
class TiPlotDataView;

// The style decides which coordinates shape the drawing. ipasRectangle, ipasTextRectangle and
// ipasEllipse2 are centred on X, Y and use Width and Height; ipasRectangle2 and ipasEllipse span
// the corners X, Y and X2, Y2. The digit therefore means opposite things for rectangles and
// ellipses. Text, text boxes and images are placed from X, Y alone, and a polygon uses its own
// point list.
enum TiPlotAnnotationStyle {
  ipasText, ipasLine, ipasRectangle, ipasLineX, ipasLineY, ipasImage, ipasTextRectangle, ipasEllipse, ipasTextBox,
  ipasEllipse2, ipasPolygon, ipasRectangle2
};
// What the current drag does. DoMouseLeft picks the value and DoMouseUp puts it back to ipassNone,
// which is also the value during a press that may neither move nor size.
enum TiPlotAnnotationSelectStyle {
  ipassNone, ipassMove, ipassSizeTopLeft, ipassSizeTopRight, ipassSizeBottomLeft, ipassSizeBottomRight
};

// One polygon corner, held as position values and not as pixels: Draw converts it in the same way
// as X and Y, so the shape follows the view or the axes.
struct TiPlotAnnotationPoint {
  double X = 0, Y = 0;
};

class TiPlotAnnotation : public TiPlotObject {
  PUBLISHED_CLASS(TiPlotAnnotation)
  TiPlotAnnotation(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                   const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotAnnotation() override;

  // ---- published ----------------------------------------------------------------------------
  TiPlotAnnotationStyle Style() const { return FStyle; }
  // Changing the style converts no coordinates. Going from ipasRectangle to ipasRectangle2 turns
  // X, Y from the centre into a corner and brings X2, Y2 into use in place of Width and Height.
  void SetStyle(TiPlotAnnotationStyle Value) { SetEnumProperty(Value, FStyle, &TiPlotObject::DoChange); }
  TBrushStyle BrushStyle() const { return FBrushStyle; }
  void SetBrushStyle(TBrushStyle Value) { SetEnumProperty(Value, FBrushStyle, &TiPlotObject::DoChange); }
  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor Value) { SetColorProperty(Value, FBrushColor, &TiPlotObject::DoChange); }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value) { SetEnumProperty(Value, FPenStyle, &TiPlotObject::DoChange); }
  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor Value) { SetColorProperty(Value, FPenColor, &TiPlotObject::DoChange); }
  Integer PenWidth() const { return FPenWidth; }
  void SetPenWidth(Integer Value) { SetIntegerProperty(Value, FPenWidth, &TiPlotObject::DoChange); }
  TiPlotReferenceType Reference() const { return FReference; }
  // The reference also matters for clipping: with iprtChannel the plot's ClipAnnotationsToAxes is
  // enough to clip this annotation, even when its own ClipToAxes is off.
  void SetReference(TiPlotReferenceType Value) { SetEnumProperty(Value, FReference, &TiPlotObject::DoChange); }
  TiPlotReferenceIndividual ReferencePositionX() const { return FReferencePositionX; }
  void SetReferencePositionX(TiPlotReferenceIndividual Value) {
    SetEnumProperty(Value, FReferencePositionX, &TiPlotObject::DoChange);
  }
  TiPlotReferenceIndividual ReferencePositionY() const { return FReferencePositionY; }
  void SetReferencePositionY(TiPlotReferenceIndividual Value) {
    SetEnumProperty(Value, FReferencePositionY, &TiPlotObject::DoChange);
  }
  TiPlotReferenceIndividual ReferenceSizeX() const { return FReferenceSizeX; }
  void SetReferenceSizeX(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferenceSizeX, &TiPlotObject::DoChange); }
  TiPlotReferenceIndividual ReferenceSizeY() const { return FReferenceSizeY; }
  void SetReferenceSizeY(TiPlotReferenceIndividual Value) { SetEnumProperty(Value, FReferenceSizeY, &TiPlotObject::DoChange); }
  // A change of a coordinate also fires OnAnnotationCoordinatesChange.
  double X() const { return FX; }
  void SetX(double Value) { SetCoordinate(Value, FX); }
  double Y() const { return FY; }
  void SetY(double Value) { SetCoordinate(Value, FY); }
  double X2() const { return FX2; }
  void SetX2(double Value) { SetCoordinate(Value, FX2); }
  double Y2() const { return FY2; }
  void SetY2(double Value) { SetCoordinate(Value, FY2); }
  double Width() const { return FWidth; }
  // The full extent, not half of it. Draw converts FWidth / 2 and lays it off on both sides of X,
  // so a Width of 20 becomes two halves of 10.
  void SetWidth(double Value) { SetCoordinate(Value, FWidth); }
  double Height() const { return FHeight; }
  void SetHeight(double Value) { SetCoordinate(Value, FHeight); }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { SetStringProperty(Value, FText, &TiPlotObject::DoChange); }
  TiRotationAngle TextRotation() const { return FTextRotation; }
  void SetTextRotation(TiRotationAngle Value) { SetEnumProperty(Value, FTextRotation, &TiPlotObject::DoChange); }
  TiAlignmentHorizontal TextHorzAlignment() const { return FTextHorzAlignment; }
  void SetTextHorzAlignment(TiAlignmentHorizontal Value) {
    SetEnumProperty(Value, FTextHorzAlignment, &TiPlotObject::DoChange);
  }
  TiAlignmentVertical TextVertAlignment() const { return FTextVertAlignment; }
  void SetTextVertAlignment(TiAlignmentVertical Value) {
    SetEnumProperty(Value, FTextVertAlignment, &TiPlotObject::DoChange);
  }
  TiAlignmentHorizontal TextLineAlignment() const { return FTextLineAlignment; }
  void SetTextLineAlignment(TiAlignmentHorizontal Value) {
    SetEnumProperty(Value, FTextLineAlignment, &TiPlotObject::DoChange);
  }
  double TextHorzMargin() const { return FTextHorzMargin; }
  // Counted in character widths of the annotation's font, not in pixels: 1.5 with a character 8
  // pixels wide gives 12 pixels. Centred text ignores it.
  void SetTextHorzMargin(double Value) { SetDoubleProperty(Value, FTextHorzMargin, &TiPlotObject::DoChange); }
  double TextVertMargin() const { return FTextVertMargin; }
  // The vertical counterpart, in heights of the letter A; it has no effect with iavCenter.
  void SetTextVertMargin(double Value) { SetDoubleProperty(Value, FTextVertMargin, &TiPlotObject::DoChange); }
  TFont* Font() const { return FFont.get(); }
  // Copies the settings into the font this object owns; the caller's font object is not kept.
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  Integer OuterMargin() const { return FOuterMargin; }
  // Pixels between the text and the frame of an ipasTextBox, on each of the four sides. Other
  // styles do not read it.
  void SetOuterMargin(Integer Value) { SetIntegerProperty(Value, FOuterMargin, &TiPlotObject::DoChange); }
  Integer ImageListIndex() const { return FImageListIndex; }
  void SetImageListIndex(Integer Value) { SetIntegerProperty(Value, FImageListIndex, &TiPlotObject::DoChange); }
  Integer ImageIndex() const { return FImageIndex; }
  // Used by ipasImage only while no bitmap of its own is loaded. An index outside the list draws
  // nothing and leaves nothing to click.
  void SetImageIndex(Integer Value) { SetIntegerProperty(Value, FImageIndex, &TiPlotObject::DoChange); }
  const String& ChannelName() const { return FChannelName; }
  void SetChannelName(const String& Value);
  bool UserCanMove() const { return FUserCanMove; }
  // No redraw is requested, since this affects only the mouse. The flag is read at the press, so
  // turning it off during a drag does not stop that drag.
  void SetUserCanMove(bool Value) { FUserCanMove = Value; }
  bool UserCanSize() const { return FUserCanSize; }
  void SetUserCanSize(bool Value) { FUserCanSize = Value; }
  bool SelectModeOnlyInteraction() const { return FSelectModeOnlyInteraction; }
  void SetSelectModeOnlyInteraction(bool Value) { FSelectModeOnlyInteraction = Value; }
  bool ClipToAxes() const { return FClipToAxes; }
  void SetClipToAxes(bool Value) { SetBooleanProperty(Value, FClipToAxes, &TiPlotObject::DoChange); }
  bool ShowFocusRect() const { return FShowFocusRect; }
  // Hides the corner handles from view only; their rectangles are still computed and still react
  // to the mouse.
  void SetShowFocusRect(bool Value) { SetBooleanProperty(Value, FShowFocusRect, &TiPlotObject::DoChange); }

  // ---- public -------------------------------------------------------------------------------
  TiPlotDataView* DataView() const { return FDataView; }
  // Only the pointer is stored, and no redraw is requested. Null is allowed as long as all four
  // frames lie on the channel's axes; otherwise Draw shows nothing.
  void SetDataView(TiPlotDataView* Value) { FDataView = Value; }
  Integer PolyPointsCount() const { return static_cast<Integer>(FPolyPoints.size()); }
  // Polygon points change without notification.
  Integer PolyPointAdd(double X, double Y);
  // Returns a copy, so a point can be altered only through the two setters below.
  TiPlotAnnotationPoint GetPolyPoint(Integer Index) const;
  double GetPolyPointX(Integer Index) const { return GetPolyPoint(Index).X; }
  double GetPolyPointY(Integer Index) const { return GetPolyPoint(Index).Y; }
  void SetPolyPointX(Integer Index, double Value);
  void SetPolyPointY(Integer Index, double Value);
  void PolyPointsClear() { FPolyPoints.clear(); }
  // The area that answers the mouse, as the last Draw left it. Box styles and polygons have it cut
  // to the data view.
  TRect ClickRect() const { return FClickRect; }
  TRect DrawRectangle() const { return FDrawRect; }
  bool Showing() const { return FShowing; }
  TiPlotAnnotationSelectStyle SelectStyle() const { return FSelectStyle; }
  TBitmap* Image() const { return FImage.Bitmap(); }
  void SetImage(TBitmap* Value);
  void ImageClear();
  void ImageLoadFromFile(const String& FileName);

  // Coordinate conversions between values in the annotation's frames and plot pixels.
  Integer PositionXToPixels(double Value);
  // The result is a pixel along the axis that carries the value, which is not always the screen
  // direction the name suggests. With the axes reversed, X comes out as a vertical pixel and Y as
  // a horizontal one, and the caller has to swap them.
  Integer PositionYToPixels(double Value);
  // Expects the pixel that carries X: the horizontal one normally, the vertical one with the axes
  // reversed.
  double PixelsToPositionX(Integer Value);
  double PixelsToPositionY(Integer Value);
  Integer SizeXToPixels(double Value);
  Integer SizeYToPixels(double Value);
  // SetFromPixelRect converts both edges and takes the difference, instead of converting a pixel
  // length in one call.
  double PixelsToSizeX(Integer Value);
  double PixelsToSizeY(Integer Value);

  // ---- plot-object contract -------------------------------------------------------------------
  void NotificationRemove(TObject* Sender) override;
  void NotificationRename(TObject* Sender) override;
  void NotificationSetFocus(TObject* Sender) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  bool iHitTest(const TiPlotMouseData& MouseData) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void DoMouseLeft(const TiPlotMouseData& MouseData) override;
  void DoMouseMove(const TiPlotMouseData& MouseData) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;

private:
  void FontChange(TObject*) { DoChange(); }
  void SetCoordinate(double Value, double& Field);
  void DoCoordinatesChange();
  // Which frame each coordinate uses.
  bool XInChannel(TiPlotReferenceIndividual Individual) const;
  // Draw asks this for the position frame and the size frame of its direction, to find out whether
  // it needs the data view, the channel or both.
  bool YInChannel(TiPlotReferenceIndividual Individual) const;
  bool InChannel(bool XDirection, TiPlotReferenceIndividual Individual) const;
  // The conversions of one direction in the frame Individual picks.
  Integer ToPixels(bool XDirection, TiPlotReferenceIndividual Individual, double Value);
  double FromPixels(bool XDirection, TiPlotReferenceIndividual Individual, Integer Value);
  Integer SizeToPixels(bool XDirection, TiPlotReferenceIndividual Individual, double Value);
  TiPlotChannelCustom* Channel();
  // The channel and both its axes exist.
  bool ChannelReady();
  bool IsSizeableStyle() const;
  bool ClipsToAxes() const;

  // Drawing steps (iPlotAnnotationDraw.cpp).
  TRect TextRect(TCanvas* Canvas, Integer X, Integer Y, Integer Grow);
  void DrawTextIn(TCanvas* Canvas, const TRect& Rect);
  void DrawImage(TCanvas* Canvas, Integer X, Integer Y);
  void UpdateSizeHandles(const TRect& Box);
  void DrawHandles(TCanvas* Canvas);
  void SetFromPixelRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);

  TiPlotAnnotationStyle FStyle = ipasText;
  TiPlotReferenceType FReference = iprtDataView;
  TiPlotReferenceIndividual FReferencePositionX = ipriAuto, FReferencePositionY = ipriAuto,
                            FReferenceSizeX = ipriAuto, FReferenceSizeY = ipriAuto;
  // Fixed at the press for the whole drag, so crossing another handle does not change what is
  // being dragged.
  TiPlotAnnotationSelectStyle FSelectStyle = ipassNone;
  // Squares of up to 6 by 6 pixels around the corners, cut to the view and refreshed by
  // UpdateSizeHandles. One that lies outside the view is empty and cannot be hit.
  TRect FSizeTopLeftRect, FSizeTopRightRect, FSizeBottomLeftRect, FSizeBottomRightRect;
  std::vector<TiPlotAnnotationPoint> FPolyPoints;
  double FX = 0, FY = 0, FY2 = 0, FX2 = 0, FWidth = 0, FHeight = 0;
  TColor FPenColor = clWhite;
  Integer FPenWidth = 0;
  TPenStyle FPenStyle = psSolid;
  TColor FBrushColor = clWhite;
  TBrushStyle FBrushStyle = bsSolid;
  String FText;
  // Owned here. The drawing steps copy it to the canvas font before they measure or draw text.
  std::unique_ptr<TFont> FFont;
  String FChannelName;
  TiPlotDataView* FDataView = nullptr;
  TiPlotChannelCustom* FChannel = nullptr;
  TiRotationAngle FTextRotation = ira000;
  // Cleared at the start of each Draw and set again only once something inside the view was drawn.
  // iHitTest and DoMouseLeft refuse to act without it.
  bool FShowing = false;
  // For a box FDrawRect is the full rectangle and FClickRect the part inside the view. A box from
  // 100 to 300 in a view that ends at 250 is clickable up to 250, yet resizing starts from 300.
  TRect FDrawRect, FClickRect;
  // Cleared at the press and set by a move or a resize, so the release can tell a drag that
  // changed coordinates from a plain click.
  bool FRectChange = false;
  bool FUserCanMove = false, FUserCanSize = false, FSelectModeOnlyInteraction = true, FClipToAxes = false;
  bool FDragging = false;
  // The press point. Moves are measured from here and not from the previous move, so rounding to
  // whole pixels does not add up over a long drag.
  Integer FMouseDownX = 0, FMouseDownY = 0;
  double FMouseDownWidth = 0, FMouseDownHeight = 0;
  // The screen position of X, Y at the press, already swapped for reversed axes: the first is
  // horizontal and the second vertical in both cases.
  Integer FMouseDownPositionPixelsX = 0, FMouseDownPositionPixelsY = 0;
  TRect FMouseDownRect;
  TiPlotPicture FImage;
  Integer FImageListIndex = 0, FImageIndex = 0;
  TiAlignmentHorizontal FTextHorzAlignment = iahCenter, FTextLineAlignment = iahCenter;
  TiAlignmentVertical FTextVertAlignment = iavCenter;
  double FTextHorzMargin = 1.0, FTextVertMargin = 1.0;
  bool FShowFocusRect = true;
  // Coordinates at the press, in their own units. Their differences keep the span between the two
  // corners constant while a corner style is moved.
  double FMouseDownXValue = 0, FMouseDownYValue = 0, FMouseDownX2Value = 0, FMouseDownY2Value = 0;
  Integer FOuterMargin = 0;
};
