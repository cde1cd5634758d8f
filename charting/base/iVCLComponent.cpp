/*
 * Gives TiComponent its Windows side: messages become input hooks and repaint requests, a private
 * window carries a timer, and a transparent control shows a picture of what lies beneath it. A
 * change of bounds, a move or RepaintAll goes through RequestTransparentCapture, which raises a
 * flag and asks for a repaint; the next DrawBackGround takes the picture and draws it. TimerStart
 * arms the timer on the private window, whose messages InternalWndProc turns into OnInternalTimer.
 * The OPC manager calls back into the control, so it is freed while the control can still answer.
 */
#include "charting/base/iVCLComponent.h"

#include "charting/opc/iOPCItem.h"
#include "platform/classes/MessageLoop.h"
#include "platform/graphics/Gdi.h"

namespace {
constexpr UINT_PTR kInternalTimerId = 1;
constexpr Integer kProbeInset = 5;
}  // namespace

const TClassInfo& TiVCLComponent::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiVCLComponent;
    return TClassBuilder<C, TiComponent>(u"TiVCLComponent")
        .Property(u"OnNewOPCData", &C::OnNewOPCData)
        .Property(u"OnBeforeNewOPCData", &C::OnBeforeNewOPCData)
        .Build();
  }();
  return info;
}

const TClassInfo& TiCustomComponent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiCustomComponent, TiVCLComponent>(u"TiCustomComponent").Build();
  return info;
}

TiVCLComponent::TiVCLComponent(TComponent* AOwner)
    : TiComponent(AOwner), FOPCItemManager(std::make_unique<TiOPCItemManager>(this)) {
  // The three callbacks capture this, so the manager must not live longer than the control.
  FOPCItemManager->OnGetDesigning = [this](TObject*, bool& Designing) { Designing = GetDesigning(); };
  FOPCItemManager->OnNewData = [this](TObject* Item) { DoOPCNewData(Item); };
  FOPCItemManager->OnGetType = [this](const String& PropertyName, TTypeKind& Kind) {
    Kind = GetPropertyKind(this, String(), PropertyName);
  };
  FWindowHandle = AllocateHWnd([this](TMessage& Message) { InternalWndProc(Message); });
}

TiVCLComponent::~TiVCLComponent() {
  FTransparentBitmap.reset();
  // The items ask this control whether it is designing while they disconnect.
  FOPCItemManager.reset();
  FThemeCategoryList.clear();
  // KillTimer needs the window the timer belongs to, so the timer stops before the window is
  // freed.
  TimerStop();
  DeallocateHWnd(FWindowHandle);
}

void TiVCLComponent::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  TiComponent::SetBounds(ALeft, ATop, AWidth, AHeight);
  // With a width or height of 0 both bitmaps keep their former size; the next change to a real
  // area resizes them.
  const bool hasArea = Width() > 0 && Height() > 0;
  if (FTransparentBitmap && hasArea) FTransparentBitmap->SetSize(Width(), Height());
  RequestTransparentCapture();
  if (CachedDrawing() && hasArea) GetBackGroundBitmap()->SetSize(Width(), Height());
  RequestFullRepaint();
}

void TiVCLComponent::Lock() {
  // Unlock tests the same state, so a pair stays balanced only while destruction does not begin
  // between the two calls.
  if (!ComponentState().Contains(csDestroying)) FDataCriticalSection.Enter();
}

void TiVCLComponent::Unlock() {
  if (!ComponentState().Contains(csDestroying)) FDataCriticalSection.Leave();
}

void TiVCLComponent::RepaintAll() {
  TiComponent::RepaintAll();
  RequestTransparentCapture();
}

void TiVCLComponent::CreateWnd() {
  TiComponent::CreateWnd();
  SetWindowLong(Handle(), GWL_ID, 0);
}

void TiVCLComponent::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_SYSCOLORCHANGE:
      TiComponent::Dispatch(Message);
      RequestFullRepaint();
      return;
    case CM_COLORCHANGED:
      RequestFullRepaint();
      return;
    case WM_ERASEBKGND:  // the control paints its whole area
      Message.Result = 1;
      return;
    case WM_MOVE:
      TiComponent::Dispatch(Message);
      // A new position puts other content beneath the control, so the old picture no longer fits.
      RequestTransparentCapture();
      return;
    case WM_GETDLGCODE:  // arrow keys reach the control
      TiComponent::Dispatch(Message);
      Message.Result |= DLGC_WANTARROWS;
      return;
    case CM_WANTSPECIALKEY: {
      TiComponent::Dispatch(Message);
      Word key = LoWord(Message.WParam);
      iWantSpecialKey(key, Message.Result);
      return;
    }
    case WM_SETFOCUS:
      iDoSetFocus();
      break;
    case WM_KILLFOCUS:
      // WParam is the window that receives the focus; when it is this control, nothing was lost.
      if (reinterpret_cast<HWND>(Message.WParam) != Handle()) iDoKillFocus();
      break;
    case WM_LBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDOWN:
    case WM_LBUTTONUP: case WM_MBUTTONUP: case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
      // Stops Exception and its descendants only; the return keeps the message from being
      // dispatched again below.
      try {
        TiComponent::Dispatch(Message);
      } catch (const Exception&) {
      }
      return;
    default:
      break;
  }
  TiComponent::Dispatch(Message);
}

bool TiVCLComponent::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  return iMouseWheel(WheelDelta, Shift, MousePos);
}

// ---- internal timer ------------------------------------------------------------------------------

void TiVCLComponent::TimerStart(Integer FirstDelay, Integer Interval) {
  if (FTimerID != 0) return;
  FTimerInterval = Interval;
  if (FirstDelay == 0) {
    if (Interval == 0) return;
    FTimerID = SetTimer(FWindowHandle, kInternalTimerId, static_cast<UINT>(Interval));
  } else {
    // TimerStart(500, 100) arms the timer with 500; its first message re-arms it with 100, so
    // ticks come at about 500, 600 and 700 ms.
    FTimerFirstMessage = true;
    FTimerID = SetTimer(FWindowHandle, kInternalTimerId, static_cast<UINT>(FirstDelay));
  }
}

void TiVCLComponent::TimerStop() {
  if (FTimerID != 0) KillTimer(FWindowHandle, kInternalTimerId);
  FTimerID = 0;
  // Without this, a stop during the first delay would make the next undelayed start look like a
  // delayed one.
  FTimerFirstMessage = false;
}

void TiVCLComponent::InternalWndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kInternalTimerId) {
    if (FTimerFirstMessage) {
      FTimerFirstMessage = false;
      // Setting the same id on the same window replaces the timer. This comes before the event so
      // that a handler calling TimerStop has the last word.
      SetTimer(FWindowHandle, kInternalTimerId, static_cast<UINT>(FTimerInterval));
    }
    if (OnInternalTimer) OnInternalTimer(this);
    return;
  }
  Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
}

// ---- transparency --------------------------------------------------------------------------------

void TiVCLComponent::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  if (Value) {
    SetExStyle(ExStyle() | WS_EX_TRANSPARENT);
    if (!FTransparentBitmap) FTransparentBitmap = std::make_unique<TBitmap>(Width(), Height());
    RequestTransparentCapture();
  } else {
    SetExStyle(ExStyle() & ~static_cast<DWORD>(WS_EX_TRANSPARENT));
    FTransparentBitmap.reset();
  }
  RequestFullRepaint();
}

void TiVCLComponent::RequestTransparentCapture() {
  // A pending capture has already asked for its repaint, so further requests add nothing.
  if (!FTransparent || FNeedsTransparentCapture) return;
  FNeedsTransparentCapture = true;
  RequestFullRepaint();
}

void TiVCLComponent::DrawBackGround(TCanvas* Canvas, TColor Color) {
  // iPaintToDC sets this while it paints, so whatever the DC already holds stays visible.
  if (FPaintDCTransparent) return;
  if (!FTransparent) {
    TiComponent::DrawBackGround(Canvas, Color);
    return;
  }
  CaptureTransparentBackground();
  Canvas->Draw(0, 0, FTransparentBitmap.get());
}

void TiVCLComponent::CaptureTransparentBackground() {
  if (!FNeedsTransparentCapture) return;
  const Integer w = Width(), h = Height();
  TCanvas* target = FTransparentBitmap->Canvas();
  bool visible = false;
  if (HandleAllocated() && Showing()) {
    // What the window shows beneath this control, while its picture is still being made.
    HDC dc = GetDC(Handle());
    // All four points, 5 pixels in from the corners, must lie in the clipping region, or the copy
    // is not made. For 100 by 40 they are (5,5), (95,5), (5,35) and (95,35).
    visible = PtVisible(dc, kProbeInset, kProbeInset) && PtVisible(dc, w - kProbeInset, kProbeInset) &&
              PtVisible(dc, kProbeInset, h - kProbeInset) && PtVisible(dc, w - kProbeInset, h - kProbeInset);
    if (visible) BitBlt(target->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(Handle(), dc);
  }
  if (visible) {
    FNeedsTransparentCapture = false;
    return;
  }
  // No picture could be taken: the plain colour stands in and the flag stays set, so the next
  // DrawBackGround tries again.
  target->Brush()->SetStyle(bsSolid);
  target->Brush()->SetColor(BackGroundColor());
  target->FillRect(TRect(0, 0, w, h));
}

void TiVCLComponent::DefineProperties(TFiler* Filer) {
  TiOPCItemManager* items = FOPCItemManager.get();
  Filer->DefineProperty(
      u"OPCItems", [items](TReader* Reader) { items->ReadFromStream(Reader); },
      [items](TWriter* Writer) { items->WriteToStream(Writer); }, items->DoWriteToStream());
  TiComponent::DefineProperties(Filer);
}
