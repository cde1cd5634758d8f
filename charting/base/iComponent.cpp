/*
 * Decides when a charting control repaints and runs the paint itself. A setter that changes
 * something requests a repaint, which goes out at once, waits for EndUpdate, or, under
 * AutoFrameRate, waits until the frame period has passed; FNeedsRepaint remembers one that was
 * held back. Invalidating leads to Paint, which resets the canvas tools, has iPaintTo draw the
 * picture and then calls OnPaint. Construction enters the control in the shared update object and
 * destruction must take it out again.
 */
#include "charting/base/iComponent.h"

#include "charting/base/iDrawing.h"
#include "charting/base/iPropertyText.h"
#include "platform/graphics/Gdi.h"

const TClassInfo& TiComponent::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterChartingTypes();
    using C = TiComponent;
    // Of the control's properties the charting controls publish this short list; descendants
    // add what else they offer.
    return TClassBuilder<C, TCustomControl>(u"TiComponent")
        .Inherit({u"Name", u"Tag", u"Left", u"Top", u"Width", u"Height", u"Cursor", u"Hint", u"Visible", u"Enabled",
                  u"ShowHint", u"PopupMenu", u"Anchors", u"Constraints", u"OnClick", u"OnDblClick", u"OnDragDrop",
                  u"OnDragOver", u"OnStartDrag", u"OnEndDrag", u"OnMouseDown", u"OnMouseMove", u"OnMouseUp",
                  u"OnKeyDown", u"OnKeyPress", u"OnKeyUp", u"OnEnter", u"OnExit"})
        .Property(u"OptionSaveAllProperties", &C::OptionSaveAllProperties, &C::SetOptionSaveAllProperties)
        .Default(false)
        .Property(u"AutoFrameRate", &C::AutoFrameRate, &C::SetAutoFrameRate)
        .Default(false)
        .Property(u"UpdateFrameRate", &C::UpdateFrameRate, &C::SetUpdateFrameRate)
        .Default(60)
        .Build();
  }();
  return info;
}

TiComponent::TiComponent(TComponent* AOwner) : TCustomControl(AOwner), FLastUpdate(iFrameClock()) {
  // The control paints its whole area itself.
  FControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable};
  iUpdateObject()->AddUpdateControl(this);
}

TiComponent::~TiComponent() {
  FBackGroundBitmap.reset();
  // Before the window goes, so the scheduler never polls a control being freed.
  iUpdateObject()->RemoveUpdateControl(this);
}

// ---- properties ------------------------------------------------------------------------------

void TiComponent::SetAutoFrameRate(bool Value) {
  if (Value == FAutoFrameRate) return;
  FAutoFrameRate = Value;
  // Switching off goes through EndUpdate, which sends out a held repaint at once because the field
  // is already false; it also closes an open BeginUpdate.
  if (Value)
    RequestFullRepaint();
  else
    EndUpdate();
}

void TiComponent::SetBorderStyle(TiBevelStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RequestFullRepaint();
}

void TiComponent::SetBackGroundColor(TColor Value) { SetColorProperty(Value, FBackGroundColor, 1); }

void TiComponent::SetCachedDrawing(bool Value) {
  if (Value == FCachedDrawing) return;
  FCachedDrawing = Value;
  RequestFullRepaint();
  // GetBackGroundBitmap makes a new bitmap when one is next asked for.
  if (!Value) FBackGroundBitmap.reset();
}

void TiComponent::SetEnabled(bool Value) {
  TCustomControl::SetEnabled(Value);
  RequestFullRepaint();
}

void TiComponent::SetBooleanProperty(bool Value, bool& Field, Integer Kind) {
  if (Value == Field) return;
  Field = Value;
  PropertyChanged(Kind);
}

void TiComponent::SetIntegerProperty(Integer Value, Integer& Field, Integer Kind) {
  if (Value == Field) return;
  Field = Value;
  PropertyChanged(Kind);
}

void TiComponent::SetColorProperty(TColor Value, TColor& Field, Integer Kind) {
  if (Value == Field) return;
  Field = Value;
  PropertyChanged(Kind);
}

// Kind 0 repaints, 1 also marks the background as changed, and another value stores the property
// without repainting.
void TiComponent::PropertyChanged(Integer Kind) {
  if (Kind == 0)
    RequestRepaint();
  else if (Kind == 1)
    RequestFullRepaint();
}

bool TiComponent::GetDesigning() {
  bool designing = ComponentState().Contains(csDesigning);
  // The handler receives the component's own state and may overrule it.
  if (OnGetDesigning) OnGetDesigning(this, designing);
  return designing;
}

TTypeKind TiComponent::GetPropertyKind(TObject* Instance, const String& Prefix, const String& Name) {
  return FindPropertyKind(Instance, Prefix, Name);
}

bool TiComponent::OPCPropertyChange(const String&, const Variant&) { return false; }

// ---- repaint requests ------------------------------------------------------------------------

void TiComponent::RequestFullRepaint() {
  // The mark stays up until DrawBackGround lowers it.
  FBackGroundChanged = true;
  RequestRepaint();
}

void TiComponent::RequestRepaint() {
  // An open BeginUpdate outranks the frame rate: the request is only noted, however long ago the
  // last repaint was.
  if (FUpdateActive) {
    FNeedsRepaint = true;
  } else if (FAutoFrameRate) {
    FNeedsRepaint = true;
    RepaintWhenDue();
  } else {
    RepaintNow();
  }
}

void TiComponent::RepaintWhenDue() {
  // Too early, it returns with FNeedsRepaint still set, so a later call can do the repaint. A rate
  // of 0 lifts the limit.
  if (FAutoFrameRate && FUpdateFrameRate != 0 && !iFramePeriodPassed(FLastUpdate, FUpdateFrameRate)) return;
  RepaintNow();
}

void TiComponent::RepaintNow() {
  FNeedsRepaint = false;
  // Restarted by forced repaints as well, so the next rate-limited one counts its period from
  // here.
  FLastUpdate = iFrameClock();
  Invalidate();
}

void TiComponent::ForceRepaintEvent(TObject*) { RepaintNow(); }

void TiComponent::RepaintAll() { RequestFullRepaint(); }

// A flag, not a counter: with nested calls the first EndUpdate already ends the hold.
void TiComponent::BeginUpdate() { FUpdateActive = true; }

void TiComponent::EndUpdate() {
  FUpdateActive = false;
  // Ten changes between BeginUpdate and EndUpdate cost one repaint, and none at all if nothing
  // asked for it.
  if (FNeedsRepaint) RepaintWhenDue();
}

TPoint TiComponent::GetCenterPoint() { return TPoint(Width() / 2, Height() / 2); }

// ---- painting --------------------------------------------------------------------------------

void TiComponent::Paint() { PaintBuffered(); }

void TiComponent::PaintBuffered() {
  try {
    // Taken outside the inner try, so a Lock that throws is not followed by an Unlock.
    Lock();
    try {
      // The window's back buffer is the off-screen picture: nothing shows until the paint pass
      // presents it, in one copy to the screen.
      TCanvas* canvas = Canvas();
      ResetCanvasTools(canvas);
      try {
        iPaintTo(canvas);
      } catch (const Exception& e) {
        // The control shows what went wrong instead of its picture, and stays usable.
        TRect client(0, 0, Width(), Height());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBlack);
        canvas->FillRect(client);
        canvas->Font()->SetColor(clWhite);
        iDrawText(canvas, e.Message(), client, clBlack, true, itfWordBreak);
      }
      // Runs after the control's picture or its error text, so what a handler draws lies on top.
      // An Exception it throws is swallowed by the outer catch once the canvas is unlocked.
      if (OnPaint) OnPaint(this, canvas);
    } catch (...) {
      Unlock();
      throw;
    }
    Unlock();
  } catch (const Exception&) {
  }
}

void TiComponent::ResetCanvasTools(TCanvas* Canvas) {
  // The last paint's tools, and those of a hint measured meanwhile, must not leak into this one.
  static TFont stockFont;
  static TPen stockPen;
  static TBrush stockBrush;
  // The stock tools are built once and only copied from, so each paint starts from the same
  // defaults.
  Canvas->Font()->Assign(&stockFont);
  Canvas->Pen()->Assign(&stockPen);
  Canvas->Brush()->Assign(&stockBrush);
  Canvas->SetCopyMode(SRCCOPY);
  Canvas->SetPolyFillMode(fmAlternate);
  Canvas->SetTextFlags(0);
  Canvas->MoveTo(0, 0);
}

// Draws the control without its window. Unlike PaintBuffered it doesn't call OnPaint, and a
// failure in iPaintTo reaches the caller, with the canvas unlocked first.
std::unique_ptr<TBitmap> TiComponent::PaintToBitmap() {
  auto bitmap = std::make_unique<TBitmap>(Width(), Height());
  TCanvas* canvas = bitmap->Canvas();
  canvas->Lock();
  try {
    iPaintTo(canvas);
  } catch (...) {
    canvas->Unlock();
    throw;
  }
  canvas->Unlock();
  return bitmap;
}

TBitmap* TiComponent::GetBackGroundBitmap() {
  if (!FBackGroundBitmap) FBackGroundBitmap = std::make_unique<TBitmap>(Width(), Height());
  // The control keeps ownership; the pointer is good until caching is switched off or the control
  // is destroyed.
  return FBackGroundBitmap.get();
}

void TiComponent::DrawBackGround(TCanvas* Canvas, TColor Color) {
  FBackGroundChanged = false;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(TRect(0, 0, Width(), Height()));
  // Comes after the fill, which would otherwise cover the border.
  DrawBevelBorder(Canvas);
}

void TiComponent::DrawBevelBorder(TCanvas* Canvas) {
  if (FBorderStyle == ibsNone) return;
  // Styles other than ibsRaised and ibsNone use 0, the same bevel the check box draws around its
  // box.
  iDrawBevel(Canvas, TRect(0, 0, Width(), Height()), FBorderStyle == ibsRaised ? 1 : 0);
}
