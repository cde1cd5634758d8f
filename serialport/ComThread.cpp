#include "serialport/ComThread.h"

#include <exception>

#include "platform/classes/MessageLoop.h"

namespace CPort {

namespace {
constexpr TComEvent kDispatchOrder[] = {evError, evRxChar, evTxEmpty, evBreak, evRing,
                                        evCTS,   evDSR,    evRxFlag,  evRLSD,  evRx80Full};
}  // namespace

TComThread::TComThread(TCustomComPort* AComPort)
    : TThread(true),
      FComPort(AComPort),
      FHandle(AComPort->Handle()),
      FSyncMethod(AComPort->SyncMethod()),
      FWindow(AComPort->FWindow) {
  SetPriority(AComPort->EventThreadPriority());
  SetCommMask(FHandle, EventsToMask(AComPort->Events()));
  Start();
}

TComThread::~TComThread() {
  if (TThread::CurrentThread() == this) return;  // abandoned: ending on its own
  FStopping = true;
  FStopEvent.SetEvent();
  WaitFor();
}

bool TComThread::InsideDispatch() const {
  return TThread::CurrentThread() == this || (IsMainThread() && FDispatchingOnGui);
}

void TComThread::Abandon() {
  FStopping = true;
  SetFreeOnTerminate(true);
  FStopEvent.SetEvent();
}

void TComThread::Execute() {
  OVERLAPPED overlapped;
  overlapped.hEvent = CreateEvent(nullptr, true, true, nullptr);
  const HANDLE handles[] = {FStopEvent.Handle(), overlapped.hEvent};
  DWORD mask = 0;
  while (overlapped.hEvent && !FStopping) {
    // A wait the driver refuses at once (the device has gone) would be refused again and again:
    // the thread ends instead of spinning.
    if (!WaitCommEvent(FHandle, &mask, &overlapped) && GetLastError() != ERROR_IO_PENDING) break;
    if (WaitForMultipleObjects(2, handles, false, INFINITE) != WAIT_OBJECT_0 + 1) break;
    DWORD transferred = 0;
    if (!GetOverlappedResult(FHandle, &overlapped, &transferred, false)) continue;
    FEvents = MaskToEvents(mask);
    if (!FEvents.Empty()) DispatchBatch();
  }
  // Clearing the mask also ends a wait still pending on this frame's record and mask.
  SetCommMask(FHandle, 0);
  PurgeComm(FHandle, PURGE_TXCLEAR | PURGE_RXCLEAR);
  if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
}

void TComThread::DispatchBatch() {
  switch (FSyncMethod) {
    case smThreadSync:
      Synchronize([this] {
        FDispatchingOnGui = true;
        try {
          RunHandlers();
        } catch (...) {
          HandleLoopException(FComPort);
        }
        FDispatchingOnGui = false;
      });
      break;
    case smWindowSync:
      for (TComEvent event : kDispatchOrder)
        if (!FStopping && FEvents.Contains(event)) SendMessage(FWindow, CM_COMPORTEVENT, EventMask(event), 0);
      break;
    case smNone:
      try {
        RunHandlers();
      } catch (...) {
        // Handlers here run on the event thread; their failures are reported on the GUI thread.
        TThread::Queue(nullptr, [failure = std::current_exception()] { std::rethrow_exception(failure); });
      }
      break;
  }
}

void TComThread::RunHandlers() {
  for (TComEvent event : kDispatchOrder)
    if (!FStopping && FEvents.Contains(event)) FComPort->HandleComEvent(event);
}

}  // namespace CPort
