#pragma once
// A hidden window that holds the mouse capture while a drag runs. The control tree hands a
// capture holder that is no control every mouse message, its point in screen coordinates, and
// every key message (MouseInput.cpp), so the drag follows the pointer over all our windows and
// sees Esc wherever the focus is.

#include "platform/classes/MessageLoop.h"

class TDragTracker {
public:
  // Creates the window with Method as its message procedure and takes the capture.
  explicit TDragTracker(TWndMethod Method);
  ~TDragTracker();
  TDragTracker(const TDragTracker&) = delete;
  TDragTracker& operator=(const TDragTracker&) = delete;

  HWND Handle() const { return FHandle; }
  // Gives the capture up (when still held) and shows the cursor of the window under the pointer.
  void Release();

private:
  HWND FHandle;
};
