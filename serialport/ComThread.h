#pragma once
// The event thread and links.
//
// TComThread runs while a port is open with a non-empty Events set: it waits for the driver's
// communication events and hands each batch to the port, whose handlers fire the port's events
// and notify its links. SyncMethod says where the handlers run: on the GUI thread through
// Synchronize (smThreadSync) or a blocking message to the port's hidden window (smWindowSync), or
// on the event thread itself (smNone). Handlers run in this order, each for an event in the batch:
// error, received characters, transmitter empty, break, ring, CTS, DSR, event character, carrier,
// receive buffer 80 % full.
//
// TComLink lets another component follow a port (status lamps, terminals) without taking its
// events: the port calls the link's assigned events, links in registration order.

#include <atomic>

#include "platform/classes/Thread.h"
#include "serialport/ComPort.h"

namespace CPort {

class TComLink {
public:
  TComSignalEvent OnConn;       // the port opened (true) or closed (false)
  TRxBufEvent OnRxBuf;          // bytes received and read by the port; the port is the sender
  TRxBufEvent OnTxBuf;          // bytes the port has sent
  TNotifyEvent OnTxEmpty;
  TNotifyEvent OnRxFlag;
  TComSignalEvent OnCTSChange;
  TComSignalEvent OnDSRChange;
  TComSignalEvent OnRLSDChange;
  TNotifyEvent OnRing;
  TComSignalEvent OnTx;  // transmission started (true) or the transmitter ran empty (false)
  TComSignalEvent OnRx;  // bytes are waiting (true) or a read left none (false)
};

class TComThread : public TThread {
public:
  // Sets the driver's event mask from the port's Events and starts.
  explicit TComThread(TCustomComPort* AComPort);
  // Stops the thread and waits for it (serving its Synchronize calls and window messages).
  ~TComThread() override;

  // True on the thread that runs this thread's current batch: the event thread itself, or the
  // GUI thread while it runs a batch the event thread is waiting for. Such a thread cannot wait
  // for the event thread to end.
  bool InsideDispatch() const;
  // Stops the thread without waiting for it; it frees itself once the running batch returns and
  // touches neither the port nor its handle's other users after that.
  void Abandon();

protected:
  void Execute() override;

private:
  void DispatchBatch();
  void RunHandlers();

  TCustomComPort* FComPort;
  const HANDLE FHandle;
  const TSyncMethod FSyncMethod;
  const HWND FWindow;
  TEvent FStopEvent{nullptr, true, false, String()};
  std::atomic<bool> FStopping{false};
  TComEvents FEvents;
  bool FDispatchingOnGui = false;  // GUI thread only
};

}  // namespace CPort
