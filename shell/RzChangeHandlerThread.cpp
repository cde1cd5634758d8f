// The watcher thread's loop and the hand-over of requests from the caller's thread.

#include "shell/RzChangeHandlerThread.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/shellns/ChangeNotify.h"

// Keeps folders under watch on a thread of its own and passes requests to it from the caller's
// thread. A request is written into the shared fields under FLock, FDoActionEvent wakes the loop
// in Execute, Serve carries the request out, and FActionProcessedEvent wakes the waiting caller.
// The slot array belongs to the running thread and is read there without the lock; the destructor
// touches it only after the thread has ended.
TRzChangeHandlerThread::TRzChangeHandlerThread(HWND OwnerWnd, UINT ChangeMsgId)
    : TRzChangeHandlerThread(OwnerWnd, ChangeMsgId, true) {}

TRzChangeHandlerThread::TRzChangeHandlerThread(HWND OwnerWnd, UINT ChangeMsgId, bool StartNow)
    : TThread(true),
      FDoActionEvent(CreateEvent(nullptr, false, false, nullptr)),
      FActionProcessedEvent(CreateEvent(nullptr, false, false, nullptr)),
      FOwnerWnd(OwnerWnd),
      FChangeMsgId(ChangeMsgId) {
  // The array's pointers start out unset, and Execute reads them as soon as the thread runs, so
  // they are cleared before Start.
  FChangeHandlerList.fill(nullptr);
  if (StartNow) Start();
}

TRzChangeHandlerThread::~TRzChangeHandlerThread() {
  {
    std::lock_guard guard(FLock);
    // If Serve is just about to run, it meets taTerminate in its default branch; the signal below
    // then wakes Execute once more to see it and return.
    FThreadAction = taTerminate;
    ++FRequestSeq;
  }
  SetEvent(FDoActionEvent);
  // The slots are read only once the thread is gone.
  WaitFor();
  std::vector<HANDLE> handles;
  for (HANDLE handle : FChangeHandlerList)
    if (handle != nullptr) handles.push_back(handle);
  if (FPendingChangeHandler != nullptr) handles.push_back(FPendingChangeHandler);
  CloseHandle(FDoActionEvent);
  CloseHandle(FActionProcessedEvent);
  for (HANDLE handle : handles) FindCloseChangeNotification(handle);
}

bool TRzChangeHandlerThread::AddMonitorDir(const String& Pathname, DWORD Flags, Integer& Token, bool Recursive) {
  if (Pathname.empty()) return false;
  HANDLE handle = FindFirstChangeNotificationW(Pathname.c_str(), Recursive, Flags);
  if (handle == INVALID_HANDLE_VALUE) return false;
  Integer index = -1;
  // A handle the thread never took is closed by the next hand-over or the destructor.
  if (!HandOver(taAddNewHandler, handle, -1, &index)) return false;
  Token = index;
  return Token != -1;
}

void TRzChangeHandlerThread::RemoveMonitor(Integer Token) {
  // Serve indexes the slot array with this number unchecked, so the range is tested here.
  if (Token >= 0 && Token < kSlotCount) HandOver(taRemoveHandler, nullptr, Token, nullptr);
}

void TRzChangeHandlerThread::RemoveAllMonitors() { HandOver(taRemoveAllMonitors, nullptr, -1, nullptr); }

bool TRzChangeHandlerThread::HandOver(TRzThreadAction Action, HANDLE Pending, Integer RemoveIndex,
                                      Integer* NewIndex) {
  UInt64 seq;
  {
    std::lock_guard guard(FLock);
    // An earlier request the thread never took gives up its handle here.
    if (FAnsweredSeq < FRequestSeq && FPendingChangeHandler != nullptr) FindCloseChangeNotification(FPendingChangeHandler);
    seq = ++FRequestSeq;
    FThreadAction = Action;
    FPendingChangeHandler = Pending;
    FPendingRemoveIndex = RemoveIndex;
  }
  SetEvent(FDoActionEvent);
  // Fixed once, so a leftover signal that sends the loop round again does not lengthen the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverMilliseconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Past the deadline left is negative; cast to DWORD it would become a huge wait, hence the
    // floor of 0.
    const DWORD waited = WaitForSingleObject(FActionProcessedEvent, static_cast<DWORD>(std::max<long>(0, left.count())));
    // Request 6 may wake on the late signal for 5: it sees 5 < 6 and waits again. The test also
    // runs after a timeout, so an answer that has just come in still counts.
    std::lock_guard guard(FLock);
    // The processed event may be left over from an answer that came late: only the number counts.
    if (FAnsweredSeq >= seq) {
      if (NewIndex != nullptr) *NewIndex = FNewHandlerIndex;
      return true;
    }
    if (waited != WAIT_OBJECT_0) {
      // Written under the same lock as the test above, so Serve cannot answer in between and fill
      // a slot nobody knows of.
      FAbandonedSeq = seq;
      return false;
    }
  }
}

void TRzChangeHandlerThread::CloseSlot(Integer Slot) {
  FindCloseChangeNotification(FChangeHandlerList[Slot]);
  FChangeHandlerList[Slot] = nullptr;
}

void TRzChangeHandlerThread::Serve() {
  {
    std::lock_guard guard(FLock);
    // Two requests can be signalled separately yet served as one, the later; the second wake-up
    // then finds nothing to do.
    if (FAnsweredSeq == FRequestSeq) return;
    const bool abandoned = FAbandonedSeq == FRequestSeq;
    switch (FThreadAction) {
      case taAddNewHandler: {
        FNewHandlerIndex = -1;
        for (Integer slot = 0; slot < kSlotCount && !abandoned; ++slot)
          if (FChangeHandlerList[slot] == nullptr) {
            FChangeHandlerList[slot] = FPendingChangeHandler;
            FNewHandlerIndex = slot;
            break;
          }
        // Not placed (no free slot, or its caller no longer waits): nobody will ever use it.
        if (FNewHandlerIndex == -1) FindCloseChangeNotification(FPendingChangeHandler);
        // Cleared so that neither the next hand-over nor the destructor closes it again.
        FPendingChangeHandler = nullptr;
        break;
      }
      case taRemoveHandler:
        if (FChangeHandlerList[FPendingRemoveIndex] != nullptr) CloseSlot(FPendingRemoveIndex);
        break;
      case taRemoveAllMonitors:
        for (Integer slot = 0; slot < kSlotCount; ++slot)
          if (FChangeHandlerList[slot] != nullptr) CloseSlot(slot);
        break;
      default:
        break;
    }
    FAnsweredSeq = FRequestSeq;
  }
  SetEvent(FActionProcessedEvent);
}

void TRzChangeHandlerThread::Execute() {
  std::vector<HANDLE> waitSet;
  std::vector<Integer> slotOf;
  for (;;) {
    // Rebuilt each round because slots come and go. With slots 0 and 2 in use the set is action,
    // 0, 2 and slotOf is -1, 0, 2, so result 2 means slot 2.
    waitSet.assign(1, FDoActionEvent);
    slotOf.assign(1, -1);
    for (Integer slot = 0; slot < kSlotCount; ++slot)
      if (FChangeHandlerList[slot] != nullptr) {
        waitSet.push_back(FChangeHandlerList[slot]);
        slotOf.push_back(slot);
      }
    const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(waitSet.size()), waitSet.data(), false, INFINITE);
    if (FTerminateEx) return;
    if (result == WAIT_OBJECT_0) {
      {
        std::lock_guard guard(FLock);
        if (FThreadAction == taTerminate) return;
      }
      Serve();
    } else if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + waitSet.size()) {
      const Integer slot = slotOf[result - WAIT_OBJECT_0];
      if (FOwnerWnd != nullptr) PostMessage(FOwnerWnd, FChangeMsgId, static_cast<WPARAM>(slot), 0);
      // Re-arms the handle for the next change; if that fails the slot is freed.
      if (!FindNextChangeNotification(FChangeHandlerList[slot])) CloseSlot(slot);
    } else if (result > WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + waitSet.size()) {
      // The watched folder itself went (removed or moved away): its owner hears of it once.
      const Integer slot = slotOf[result - WAIT_ABANDONED_0];
      if (FOwnerWnd != nullptr) PostMessage(FOwnerWnd, FChangeMsgId, static_cast<WPARAM>(slot), 0);
      CloseSlot(slot);
    }
  }
}
