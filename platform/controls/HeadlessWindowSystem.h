#pragma once
// The headless window system: native windows are records in memory and the "screen" of each one
// is a cairo image surface that Present copies into, so tests can read the pixels a user would
// see. Nothing arrives by itself: input is injected through the window's sink (the test driver
// does that), and activation follows the program's own Activate/Show calls, synchronously, the
// way SetActiveWindow behaves on the original platform.

#include <cairo.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/controls/WindowSystem.h"

class THeadlessWindowSystem;
struct THeadlessDesktop;

class THeadlessNativeWindow : public TNativeWindow {
public:
  THeadlessNativeWindow(std::shared_ptr<THeadlessDesktop> desktop, const TNativeWindowParams& params,
                        TNativeWindowSink* sink, std::uintptr_t id);
  ~THeadlessNativeWindow() override;
  THeadlessNativeWindow(const THeadlessNativeWindow&) = delete;
  THeadlessNativeWindow& operator=(const THeadlessNativeWindow&) = delete;

  void SetBounds(const TRect& screenRect) override;
  TRect Bounds() const override { return FBounds; }
  TPoint FrameOffset() const override { return FFrameOffset; }
  TNativeWindow* Owner() const override { return FParams.Owner; }
  void SetOwner(TNativeWindow* owner) override { FParams.Owner = owner; }
  void SetTitle(const String& title) override { FTitle = title; }
  void Show(bool visible) override;
  bool Showing() const override { return FShowing; }
  void Activate() override;
  void SetState(TNativeWindowState state) override;
  TNativeWindowState State() const override { return FState; }
  void Present(cairo_surface_t* backBuffer, const TRect& damage) override;
  void SetCursor(TCursor cursor) override;
  void SetTextInputSpot(TPoint caret) override { FTextInputSpot = caret; }
  std::uintptr_t NativeId() const override { return FId; }

  // What tests and the test driver look at.
  TNativeWindowKind Kind() const { return FParams.Kind; }
  TNativeBorder Border() const { return FParams.Border; }
  bool StayOnTop() const { return FParams.StayOnTop; }
  const String& Name() const { return FParams.Name; }
  const String& Title() const { return FTitle; }
  TCursor Cursor() const { return FCursor; }
  TPoint TextInputSpot() const { return FTextInputSpot; }
  // The pixels shown for the client area: ARGB32, the window's size, white until presented.
  cairo_surface_t* Screen() const { return FScreen; }
  int PresentCount() const { return FPresentCount; }
  TRect LastDamage() const { return FLastDamage; }
  TNativeWindowSink* Sink() const { return FSink; }
  // Hands an input message to the window's sink, as the window system would.
  void Deliver(UINT msg, WPARAM wParam, LPARAM lParam);

private:
  friend struct THeadlessDesktop;
  void ResizeScreen(Integer width, Integer height);
  // Takes the state's rectangle and tells the sink.
  void ApplyState(TNativeWindowState state);

  std::shared_ptr<THeadlessDesktop> FDesktop;
  TNativeWindowParams FParams;
  TNativeWindowSink* FSink;
  std::uintptr_t FId;
  TRect FBounds;
  TPoint FFrameOffset;
  String FTitle;
  bool FShowing = false;
  TNativeWindowState FState = nwsNormal;
  TRect FRestored;  // the rectangle it goes back to from maximised
  TCursor FCursor = crDefault;
  TPoint FTextInputSpot;
  cairo_surface_t* FScreen = nullptr;
  int FPresentCount = 0;
  TRect FLastDamage;
};

struct THeadlessCursorImage {
  Integer Width = 0;
  Integer Height = 0;
  TPoint Hotspot;
};

class THeadlessWindowSystem : public TWindowSystem {
public:
  THeadlessWindowSystem();
  ~THeadlessWindowSystem() override;

  bool Headless() const override { return true; }
  std::unique_ptr<TNativeWindow> CreateNativeWindow(const TNativeWindowParams& params,
                                                    TNativeWindowSink* sink) override;
  TRect ScreenRect() const override;
  TRect WorkArea() const override;
  Integer PixelsPerInch() const override { return FPixelsPerInch; }
  TPoint CursorPos() const override;
  void SetCursorPos(TPoint screen) override;
  void SetClipboard(std::vector<TClipboardItem> items) override;
  std::vector<std::string> ClipboardFormats() override;
  std::string ClipboardData(const std::string& mimeType) override;
  void Beep() override { ++FBeepCount; }
  void RegisterCursor(TCursor number, cairo_surface_t* image, TPoint hotspot) override;
  void Flush() override {}

  // 1280x1024 unless a test sets another size; the work area is the whole screen.
  void SetScreenSize(Integer width, Integer height);
  // The screen less what panels and docks take.
  void SetWorkArea(const TRect& area);
  void SetPixelsPerInch(Integer pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }
  // Frames the windows made from now on as a window manager would (popups excepted): each one's
  // own area lies this far inside a frame whose top-left goes where the window was asked to go.
  void SetFrameOffset(TPoint offset);
  int BeepCount() const { return FBeepCount; }
  // The cursor last set on any window (the one the user would see).
  TCursor CurrentCursor() const;
  // Registered cursor images by number (size and hotspot; the pixels are not kept).
  const std::map<TCursor, THeadlessCursorImage>& RegisteredCursors() const { return FCursors; }
  // Existing windows, bottom of the stacking order first.
  std::vector<THeadlessNativeWindow*> Windows() const;
  // The shown window on top at a screen point (minimised ones are not on the screen) (where a click there would land), or nullptr.
  THeadlessNativeWindow* WindowAt(TPoint screen) const;
  // The window holding the keyboard focus (never a popup), or nullptr.
  THeadlessNativeWindow* ActiveWindow() const;

private:
  std::shared_ptr<THeadlessDesktop> FDesktop;
  std::vector<TClipboardItem> FClipboard;
  std::map<TCursor, THeadlessCursorImage> FCursors;
  int FBeepCount = 0;
  Integer FPixelsPerInch = 96;
};

// The installed window system when it is the headless one, else nullptr.
THeadlessWindowSystem* HeadlessWindowSystem();
// The shown pixels of a headless native window; nullptr for any other window.
cairo_surface_t* HeadlessScreen(TNativeWindow* window);
