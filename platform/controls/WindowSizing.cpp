// Sizing a top-level window by a press on a sizing border or a size grip (the hit-test answers
// HTLEFT .. HTBOTTOMRIGHT), as the window's default handling does: a hidden window holds the
// mouse until the release, and every move sets the window's bounds from where the press was, on
// every backend alike, within the tracking sizes the window answers WM_GETMINMAXINFO with.

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/controls/ControlTree.h"
#include "platform/controls/DragTracker.h"

namespace {

class TWindowSizing {
public:
  TWindowSizing(TWinControl* Window, LRESULT HitTest, TPoint From)
      : FWindow(Window->Handle()), FStart(Window->BoundsRect()), FFrom(From), FLimits(TrackingLimits(Window)),
        FLeft(HitTest == HTLEFT || HitTest == HTTOPLEFT || HitTest == HTBOTTOMLEFT),
        FRight(HitTest == HTRIGHT || HitTest == HTTOPRIGHT || HitTest == HTBOTTOMRIGHT),
        FTop(HitTest == HTTOP || HitTest == HTTOPLEFT || HitTest == HTTOPRIGHT),
        FBottom(HitTest == HTBOTTOM || HitTest == HTBOTTOMLEFT || HitTest == HTBOTTOMRIGHT) {}

  // The smallest and largest sizes the window may be dragged to: at least the smallest a window
  // has, and what the window itself answers.
  static MINMAXINFO TrackingLimits(TWinControl* Window) {
    MINMAXINFO info;
    info.ptMinTrackSize = TPoint(GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN));
    info.ptMaxTrackSize = TPoint(std::numeric_limits<Integer>::max(), std::numeric_limits<Integer>::max());
    Window->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
  }

  static std::unique_ptr<TWindowSizing>& Current() {
    static std::unique_ptr<TWindowSizing> current;
    return current;
  }

  void Start() { FTracker = std::make_unique<TDragTracker>([this](TMessage& Message) { TrackerMessage(Message); }); }

private:
  // Mouse points arrive in screen coordinates (the tracker is no control).
  void TrackerMessage(TMessage& Message) {
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        Follow(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
        return;
      case WM_LBUTTONUP:
        Follow(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
        Finish();
        return;
      case WM_CAPTURECHANGED:
      case WM_CANCELMODE:
        Finish();
        return;
      default:
        return;
    }
  }

  // The dragged edges follow the pointer, within the tracking limits.
  void Follow(TPoint To) {
    TWinControl* window = FindControl(FWindow);
    if (window == nullptr) {  // freed meanwhile
      Finish();
      return;
    }
    const Integer width = FStart.Width() + (FLeft ? FFrom.X - To.X : FRight ? To.X - FFrom.X : 0);
    const Integer height = FStart.Height() + (FTop ? FFrom.Y - To.Y : FBottom ? To.Y - FFrom.Y : 0);
    const Integer w = std::clamp(width, FLimits.ptMinTrackSize.X, std::max(FLimits.ptMinTrackSize.X, FLimits.ptMaxTrackSize.X));
    const Integer h = std::clamp(height, FLimits.ptMinTrackSize.Y, std::max(FLimits.ptMinTrackSize.Y, FLimits.ptMaxTrackSize.Y));
    // A dragged left or top edge moves; the opposite one stays where it was.
    window->SetBounds(FLeft ? FStart.Right - w : FStart.Left, FTop ? FStart.Bottom - h : FStart.Top, w, h);
  }

  void Finish() {
    FTracker->Release();
    Current().reset();  // the tracker's window outlives the message it is handling
  }

  HWND FWindow;
  TRect FStart;
  TPoint FFrom;
  MINMAXINFO FLimits;
  bool FLeft, FRight, FTop, FBottom;
  std::unique_ptr<TDragTracker> FTracker;
};

}  // namespace

void TControlTree::BeginSizing(TWinControl* Window, LRESULT HitTest, TPoint Screen) {
  if (TWindowSizing::Current() != nullptr || HitTest < HTLEFT || HitTest > HTBOTTOMRIGHT) return;
  TWindowSizing::Current() = std::make_unique<TWindowSizing>(Window, HitTest, Screen);
  TWindowSizing::Current()->Start();
}
