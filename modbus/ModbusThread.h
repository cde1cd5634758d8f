#pragma once
// TTransactionThread: all line traffic of an active connection. Client mode works a FIFO queue of
// transactions (send, receive, check, retry, post back); server mode receives queries and lets the
// main thread answer them; monitor mode only listens and reports every frame.

#include <memory>
#include <vector>

#include "modbus/ModbusTransaction.h"
#include "platform/classes/Thread.h"

class TModbusConnection;

// The payload of a frame captured in monitor mode.
class TInspectCapturedFrameEventArgs : public TObject {
public:
  Byte CommandCode = 0;
  TFrameData CommandData;
  Byte ServerAddress = 0;
};

class TTransactionThread : public TThread {
public:
  // Starts running at once.
  explicit TTransactionThread(TModbusConnection* AConnection);
  // Stops the loop (waking it), waits for it and releases every queued transaction unsent.
  ~TTransactionThread() override;

  // Takes ownership.
  void Enqueue(TModbusTransaction* Transaction);
  std::unique_ptr<TModbusTransaction> DequeueTransaction();
  // The client's queued transactions (all for nil) are released unsent.
  void DiscardPendingTransactions(TModbusClient* Client);
  // The queued transactions for the client's server address (all for nil).
  Integer CountPendingTransactions(TModbusClient* Client);

protected:
  void Execute() override;
  virtual void HandleException();

private:
  void ClientExecute();
  void ServerExecute();
  void MonitorExecute();
  void WorkTransaction(std::unique_ptr<TModbusTransaction> Transaction);
  void ReceiveAndClassify(TModbusTransaction& Transaction, Integer QuerySize);
  void PostFrameData(const Byte* Data, Integer Count, bool Sent);
  // Sends Size bytes of the output buffer on a purged line; false when the send failed.
  bool SendOutput(Integer Size);
  // Server and monitor: waits for the next frame and decodes it into Buffer; an overflowing or
  // undecodable frame is reported as discarded and false returned.
  bool ReceiveListenedFrame(TModbusBuffer* Buffer);
  void ShowThreadException();

  TModbusConnection* FConnection;
  HANDLE FEvent = nullptr;
  std::exception_ptr FException;
  std::vector<Byte> FInputBuffer;
  std::vector<Byte> FOutputBuffer;
  Integer FInterimBufferSize;
  TModbusTransaction* FRemoteTransaction = nullptr;
  TThreadList FTransactionQueue;
};
