#pragma once
// The directory-change watcher of a shell tree or list: one thread waiting on up to 63 change
// notification handles, posting the control's change message (WParam = the slot) for each change,
// and once more when the watched folder itself goes.
//
// The caller's thread hands requests over and waits for the answer at most kHandOverMilliseconds.
// Requests carry a sequence number under a lock: an answer that comes after its caller gave up
// is reconciled by the thread (a handle nobody was told about is closed again), never taken for
// a later request.

#include <array>
#include <mutex>

#include "platform/classes/Messages.h"
#include "platform/classes/Thread.h"

enum TRzThreadAction { taNone, taAddNewHandler, taRemoveHandler, taRemoveAllMonitors, taTerminate };

class TRzChangeHandlerThread : public TThread {
public:
  static constexpr int kSlotCount = 63;  // one wait entry is the action event
  static constexpr DWORD kHandOverMilliseconds = 2000;

  TRzChangeHandlerThread(HWND OwnerWnd, UINT ChangeMsgId);
  ~TRzChangeHandlerThread() override;

  // Watches Pathname with the change filter Flags (FILE_NOTIFY_CHANGE_*), its subtree when
  // Recursive; Token receives the slot. False for an empty path, a path that cannot be watched,
  // a thread that did not answer in time or a full slot table.
  bool AddMonitorDir(const String& Pathname, DWORD Flags, Integer& Token, bool Recursive);
  // Stops watching the slot's folder.
  void RemoveMonitor(Integer Token);
  void RemoveAllMonitors();

protected:
  // For a class that wraps the loop: it starts the thread itself once it is fully made.
  TRzChangeHandlerThread(HWND OwnerWnd, UINT ChangeMsgId, bool StartNow);
  void Execute() override;

private:
  // Hands Action over and waits for its answer; false when the thread did not answer in time.
  bool HandOver(TRzThreadAction Action, HANDLE Pending, Integer RemoveIndex, Integer* NewIndex);
  // Carries out the request taken from the caller; the answer under the lock.
  void Serve();
  void CloseSlot(Integer Slot);

  bool FTerminateEx = false;
  HANDLE FDoActionEvent;
  HANDLE FActionProcessedEvent;
  HWND FOwnerWnd;
  UINT FChangeMsgId;
  std::array<HANDLE, kSlotCount> FChangeHandlerList;  // nullptr = free; the thread's own

  // The hand-over, under FLock.
  std::mutex FLock;
  UInt64 FRequestSeq = 0;   // the request last handed over
  UInt64 FAnsweredSeq = 0;  // the request last answered
  UInt64 FAbandonedSeq = 0; // a request whose caller gave up waiting
  TRzThreadAction FThreadAction = taNone;
  HANDLE FPendingChangeHandler = nullptr;
  Integer FPendingRemoveIndex = -1;
  Integer FNewHandlerIndex = -1;
};
