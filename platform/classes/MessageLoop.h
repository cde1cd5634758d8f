#pragma once
// The GUI thread's message queue, in the Win32 model the component libraries were written for.
//
// The GUI thread is the thread that loaded the program (the one that runs static initialisation);
// only it reads the queue and runs window methods. Any thread may post or send.
//
// Order of delivery, as GetMessage/PeekMessage pick the next message:
//   1. calls from other threads: cross-thread SendMessage and TThread::Synchronize/Queue, served
//      whenever the GUI thread looks at its queue or waits in a loop or in TThread::WaitFor;
//   2. posted messages, first in first out (so in order per sender);
//   3. WM_QUIT once PostQuitMessage was called and no posted message is left;
//   4. WM_TIMER for a due timer. A timer that is late fires once, then again an interval later.
//
// Owned payloads. PostMessage with a TPayloadFree hands the LPARAM over with the message:
//   - delivered: the window method receives it and owns it from then on;
//   - never delivered (target destroyed while the message is queued, target invalid when posted,
//     queue torn down at exit): the queue calls free(lParam).
// So a worker may post a heap object to a component's hidden window and never leak it, whatever
// happens to the window. PostOwnedMessage below wraps this for a std::unique_ptr.
//
// Exceptions escaping a window method, a timer or a wait-source callback never leave the loop:
// they go to the installed exception handler (TApplication installs HandleException) and the loop
// goes on.
//
// The window-system backend plugs in with AddWaitSource (its connection's fd, pumped by a callback
// whenever readable) and SetDispatchHook (to deliver messages for its windows itself).

#include <functional>
#include <memory>
#include <thread>

#include "platform/classes/Messages.h"

using TWndMethod = std::function<void(TMessage& Message)>;

// The GUI thread.
std::thread::id MainThreadID();
bool IsMainThread();

// Windowless message targets (a component's hidden window).
HWND AllocateHWnd(TWndMethod method);
// Destroys the window: its timers are killed, its queued messages discarded (owned payloads
// freed), and threads still waiting in SendMessage to it get 0. Safe while its own method runs.
void DeallocateHWnd(HWND wnd);
bool IsWindow(HWND wnd);
// The default answer to a message a window method does not handle.
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Mouse capture: the window that receives the mouse while a drag lasts. Changing or releasing it
// sends WM_CAPTURECHANGED to the window that held it; destroying that window releases it.
HWND GetCapture();
HWND SetCapture(HWND wnd);  // returns the previous holder
bool ReleaseCapture();

// Queues a message for the window; false when the window does not exist. From any thread.
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The same with an owned payload in lParam; on failure the payload has already been freed.
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, TPayloadFree payloadFree);

template <class T>
bool PostOwnedMessage(HWND wnd, UINT msg, WPARAM wParam, std::unique_ptr<T> payload) {
  return PostMessage(wnd, msg, wParam, reinterpret_cast<LPARAM>(payload.release()),
                     [](LPARAM p) { delete reinterpret_cast<T*>(p); });
}

// On the GUI thread calls the window method directly; from another thread queues the call and
// blocks until the GUI thread has handled it (or replied). 0 when the window does not exist.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Inside a message sent from another thread: releases the sender now with this result. False
// when there is no such sender or it was already released.
bool ReplyMessage(LRESULT result);
// True while the current window method handles a message sent from another thread.
bool InSendMessage();

// Queue reading, GUI thread only (elsewhere they find nothing). A filter of (nullptr, 0, 0)
// accepts everything; otherwise only messages for that window and/or in [min, max].
bool PeekMessage(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; false when it is WM_QUIT.
bool GetMessage(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax);
// Delivers to the window's method (or the dispatch hook) and returns its result.
LRESULT DispatchMessage(const MSG& msg);
// Blocks until something arrives (a message, a due timer, a cross-thread call, a ready source).
// Returns at once when the last PeekMessage served cross-thread calls but found no message.
void WaitMessage();
// Whether the last PeekMessage served cross-thread calls or wait sources but found no message. A
// window system hands over one input event a look, so that a modal loop an event ends looks
// before the next: a caller that handles everything pending looks again while this holds.
bool PeekServedWithoutMessage();
void PostQuitMessage(int exitCode);

// Handles everything pending, due timers and a window system's input included, without waiting.
// False when it met WM_QUIT (which it stops at).
bool ProcessMessages();
// Handles one message if there is one; otherwise waits until something arrives (serving
// cross-thread calls meanwhile) and returns, so a caller's loop can test its own condition.
// False when the message was WM_QUIT.
bool HandleMessage();

// Timers deliver WM_TIMER (wParam = id) to the window. Setting an existing id restarts it with
// the new interval. Returns the id, or 0 when the window does not exist.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs, std::nullptr_t timerProc = nullptr);
bool KillTimer(HWND wnd, UINT_PTR id);

// Calls to run on the GUI thread (the mechanism behind TThread::Synchronize and Queue).
// Wait = true blocks the calling thread until the call has run; an exception it raised is
// re-raised in the caller. Owner tags the call so that RemoveMainThreadCalls can drop queued ones.
void RunOnMainThread(std::function<void()> call, bool wait, const void* owner = nullptr);
void RemoveMainThreadCalls(const void* owner);
// Runs the queued cross-thread calls and sent messages now (GUI thread); true if any ran.
bool ServeMainThreadCalls();
// For waits on the GUI thread that must keep serving cross-thread calls (MsgWaitForMultipleObjects):
// an fd that becomes readable when such a call arrives, the pending test, and the reset.
int MainThreadCallFd();
bool MainThreadCallsPending();
void ClearMainThreadCallFd();

// Where exceptions from window methods, timers and queued calls go. Called inside a catch block
// with the sender if known; nullptr restores the default (the message on stderr).
void SetLoopExceptionHandler(std::function<void(TObject* Sender)> handler);
void HandleLoopException(TObject* Sender);

// File descriptors the GUI thread waits on besides its queue: when fd is ready for `events`
// (poll flags) the callback runs on the GUI thread with the returned events. Returns an id.
int AddWaitSource(int fd, short events, std::function<void(short revents)> callback);
void RemoveWaitSource(int id);

// Painting of invalidated windows, run by PeekMessage (and so GetMessage, ProcessMessages and
// every modal loop) when no posted message is waiting and the filter takes WM_PAINT: after posted
// messages, before due timers, the priority WM_PAINT has. The visual layer installs it; nullptr
// removes it. It is not re-entered while it runs.
void SetIdlePaintHook(std::function<void()> hook);

// Consulted by DispatchMessage first: returns true when it delivered the message itself and set
// the result. For the window-system backend; nullptr removes it.
void SetDispatchHook(std::function<bool(const MSG& msg, LRESULT& result)> hook);
