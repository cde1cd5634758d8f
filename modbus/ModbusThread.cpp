/*
 * Runs the connection's line traffic on its own thread, in one of three loops chosen by the
 * connection mode. The client loop takes queued transactions, sends each until it is settled or
 * its attempts run out, and posts it to the connection's window. The server loop answers received
 * queries through the main thread, and the monitor loop posts captured frames. The queue is shared
 * under its lock, while the two wire buffers are reused for every frame, so whatever leaves the
 * thread is copied or handed over.
 */
#include "modbus/ModbusThread.h"

#include "modbus/ModbusClient.h"
#include "modbus/ModbusConnection.h"
#include "modbus/ModbusStrings.h"
#include "platform/classes/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/OsError.h"

TTransactionThread::TTransactionThread(TModbusConnection* AConnection)
    : TThread(true), FConnection(AConnection), FInterimBufferSize(AConnection->GetInterimBufferSize()) {
  // An auto-reset event, initially unset: one wait consumes the signal.
  FEvent = CreateEvent(nullptr, false, false, nullptr);
  if (!FEvent) RaiseLastOSError();
  FInputBuffer.resize(static_cast<std::size_t>(FInterimBufferSize));
  FOutputBuffer.resize(static_cast<std::size_t>(FInterimBufferSize));
  SetPriority(AConnection->ThreadPriority());
  // Must come last, because Execute uses the event and both buffers at once.
  Start();
}

TTransactionThread::~TTransactionThread() {
  // The flag is set before the wake-up, so the woken loop sees it and leaves. A client waits on
  // FEvent, the other modes inside a receive that the break event ends.
  Terminate();
  SetEvent(FConnection->ConnectionMode() != cmClient ? FConnection->BreakEvent() : FEvent);
  Sleep(0);
  // The thread must have ended before the event is closed and the queue emptied, as it uses both.
  WaitFor();
  CloseHandle(FEvent);
  DiscardPendingTransactions(nullptr);
}

// ---- The queue -------------------------------------------------------------------------------

void TTransactionThread::Enqueue(TModbusTransaction* Transaction) {
  // The item is added before the signal, so a woken thread finds it.
  FTransactionQueue.Add(Transaction);
  SetEvent(FEvent);
}

std::unique_ptr<TModbusTransaction> TTransactionThread::DequeueTransaction() {
  TList* list = FTransactionQueue.LockList();
  std::unique_ptr<TModbusTransaction> head;
  if (list->Count() > 0) {
    // Ownership passes from the list to the caller while the lock is held.
    head.reset(static_cast<TModbusTransaction*>(list->Items(0)));
    list->Delete(0);
  }
  FTransactionQueue.UnlockList();
  return head;
}

void TTransactionThread::DiscardPendingTransactions(TModbusClient* Client) {
  // Transactions are unlinked under the lock and deleted after it, so no destructor runs while
  // other threads wait for the queue.
  std::vector<TModbusTransaction*> discarded;
  TList* list = FTransactionQueue.LockList();
  if (Client) {
    // Runs backwards so that a deletion does not shift items still to be visited.
    for (Integer i = list->Count() - 1; i >= 0; --i) {
      auto* t = static_cast<TModbusTransaction*>(list->Items(i));
      if (t->Originator == Client) {
        list->Delete(i);
        discarded.push_back(t);
      }
    }
  } else {
    while (list->Count() > 0) {
      discarded.push_back(static_cast<TModbusTransaction*>(list->Items(0)));
      list->Delete(0);
    }
  }
  FTransactionQueue.UnlockList();
  for (TModbusTransaction* t : discarded) delete t;
}

Integer TTransactionThread::CountPendingTransactions(TModbusClient* Client) {
  // A transaction the thread has already dequeued is no longer in the list and is not counted.
  TList* list = FTransactionQueue.LockList();
  Integer count = 0;
  if (!Client) {
    count = list->Count();
  } else {
    for (Integer i = 0; i < list->Count(); ++i)
      if (static_cast<TModbusTransaction*>(list->Items(i))->Info.Address == Client->ServerAddress()) ++count;
  }
  FTransactionQueue.UnlockList();
  return count;
}

// ---- The loops -------------------------------------------------------------------------------

void TTransactionThread::Execute() {
  try {
    switch (FConnection->ConnectionMode()) {
      case cmClient: ClientExecute(); break;
      case cmServer: ServerExecute(); break;
      case cmMonitor: MonitorExecute(); break;
      default: RaiseInternalError();
    }
  } catch (...) {
    // An error that escapes a loop is shown and then ends the thread.
    HandleException();
  }
}

void TTransactionThread::ClientExecute() {
  while (!Terminated()) {
    if (WaitForSingleObject(FEvent, INFINITE) == WAIT_FAILED) RaiseLastOSError();
    // Several additions may leave a single signal, so the queue is drained before waiting again.
    while (!Terminated()) {
      std::unique_ptr<TModbusTransaction> transaction = DequeueTransaction();
      if (!transaction) break;
      try {
        WorkTransaction(std::move(transaction));
      } catch (...) {
        // One failed transaction is reported and the loop goes on with the next.
        HandleException();
      }
    }
  }
}

void TTransactionThread::WorkTransaction(std::unique_ptr<TModbusTransaction> Transaction) {
  TModbusTransaction& t = *Transaction;
  t.Info.Retries = 0;
  // Encoded once, before the attempts: every retry sends the same bytes from the output buffer.
  Integer querySize = FConnection->EncodeFrame(t.QueryBuffer(), FOutputBuffer.data(), FInterimBufferSize);
  // A broadcast gets no reply, unless the transaction is a custom one, which listens even at
  // address 0.
  bool answered = t.Info.Address != 0 || t.Custom;
  for (;;) {
    t.Info.Reply = srNone;
    // Counts attempts, the first included: a maximum of 3 means at most three sends, and 0 still
    // sends once.
    ++t.Info.Retries;
    if (SendOutput(querySize)) {
      if (answered) {
        ReceiveAndClassify(t, querySize);
      } else {
        Cardinal turnaround = FConnection->TurnaroundDelay();
        if (turnaround != 0) Sleep(turnaround);
        // Counts a sent broadcast as done, so it is not repeated.
        t.Info.Reply = srNormalReply;
      }
    }
    Cardinal refetch = FConnection->RefetchDelay();
    if (refetch != 0) Sleep(refetch);
    // Relies on the declaration order of the reply values: those after srUnexpectedReply end the
    // attempts early.
    if (t.Info.Reply > srUnexpectedReply || t.Info.Retries >= FConnection->MaxRetries() || Terminated()) break;
  }
  if (!answered) return;  // a broadcast has no completion: released here
  // The transaction travels with the message, so the thread must not touch it afterwards.
  if (!PostOwnedMessage(FConnection->InternalWindow(), WM_MODBUS_TRANSACTION, 0, std::move(Transaction)))
    RaiseLastOSError();
}

void TTransactionThread::ReceiveAndClassify(TModbusTransaction& t, Integer QuerySize) {
  do {
    Integer received = FConnection->ReceiveFrame(FInputBuffer.data(), FInterimBufferSize, FConnection->ReceiveTimeout());
    const Byte* block = FInputBuffer.data();
    // If the block is just the echo, the reply needs a second receive. Otherwise it follows in the
    // same block: with an 8-byte query and 15 bytes received, the reply is the last 7.
    if (FConnection->EchoQueryBeforeReply() && StartsWithQuery(block, received, FOutputBuffer.data(), QuerySize)) {
      if (received == QuerySize) {
        received = FConnection->ReceiveFrame(FInputBuffer.data(), FInterimBufferSize, FConnection->ReceiveTimeout());
      } else {
        block += QuerySize;
        received -= QuerySize;
      }
    }
    PostFrameData(block, received, false);
    TModbusBuffer& query = *t.QueryBuffer();
    TModbusBuffer& reply = *t.ReplyBuffer();
    if (received <= 0) {
      // The tests run from frame to content, since address and function code mean something only
      // in a frame that decoded.
      t.Info.Reply = srNone;
    } else if (FConnection->LastReceiveOverflowed() || !FConnection->DecodeFrame(block, &reply, received)) {
      t.Info.Reply = srInvalidFrame;
    } else if (!IsReplyAddressValid(query, reply, t.Promiscuous)) {
      t.Info.Reply = srUnexpectedReply;
    } else if (!IsReplyCommandValid(query, reply)) {
      t.Info.Reply = srUnmatchedReply;
    } else if (IsExceptionReply(reply, FConnection->TransmissionMode())) {
      t.Info.Reply = srExceptionReply;
      GetReplyException(reply, t.Info.Exception, t.Info.ExceptionCode);
    } else {
      t.Info.Reply = srNormalReply;
    }
    // Frames for other servers keep the attempt listening, but never past a request to stop.
    if (t.Info.Reply == srUnexpectedReply && Terminated()) t.Info.Reply = srNone;
  } while (t.Info.Reply == srUnexpectedReply);
}

void TTransactionThread::ServerExecute() {
  // One transaction serves every query, which is why the reply is emptied on each round.
  TModbusTransaction transaction(static_cast<Cardinal>(FConnection->GetPDUCapacity()));
  while (!Terminated()) {
    try {
      if (!ReceiveListenedFrame(transaction.QueryBuffer())) continue;
      transaction.Info.Address = GetFrameAddress(*transaction.QueryBuffer());
      transaction.ReplyBuffer()->SetSize(0);
      FRemoteTransaction = &transaction;
      // The server's events run on the main thread while this one waits, so the shared transaction
      // is not used by both at once.
      Synchronize([this] { FConnection->ProcessRemoteTransaction(FRemoteTransaction); });
      FRemoteTransaction = nullptr;
      // A broadcast is carried out but never answered.
      if (transaction.Info.Address != 0)
        SendOutput(FConnection->EncodeFrame(transaction.ReplyBuffer(), FOutputBuffer.data(), FInterimBufferSize));
    } catch (...) {
      FRemoteTransaction = nullptr;
      HandleException();
    }
  }
}

void TTransactionThread::MonitorExecute() {
  TModbusBuffer work(FConnection->GetPDUCapacity());
  Integer checkSize = ErrorCheckSize(FConnection->TransmissionMode());
  while (!Terminated()) {
    try {
      if (!ReceiveListenedFrame(&work)) continue;
      auto args = std::make_unique<TInspectCapturedFrameEventArgs>();
      const Byte* frame = work.StartPtr();
      args->ServerAddress = frame[0];
      args->CommandCode = frame[1];
      // For an 8-byte RTU frame 6 bytes precede the CRC, so the data is the 4 bytes after the
      // function code. Without data the array stays empty.
      if (work.Size() - checkSize > 2) args->CommandData.assign(frame + 2, frame + work.Size() - checkSize);
      if (!PostOwnedMessage(FConnection->InternalWindow(), WM_MODBUS_CAPTURED, 0, std::move(args)))
        RaiseLastOSError();
      FConnection->PurgePort(true, true);
    } catch (...) {
      HandleException();
    }
  }
}

bool TTransactionThread::SendOutput(Integer Size) {
  PostFrameData(FOutputBuffer.data(), Size, true);
  // Purged before the send, so that leftover input is not taken for the reply.
  FConnection->PurgePort(true, true);
  return FConnection->SendFrame(FOutputBuffer.data(), Size, FConnection->SendTimeout());
}

bool TTransactionThread::ReceiveListenedFrame(TModbusBuffer* Buffer) {
  Integer received = FConnection->ReceiveFrame(FInputBuffer.data(), FInterimBufferSize, INFINITE);
  PostFrameData(FInputBuffer.data(), received, false);
  // An overflowed receive is discarded without decoding, as its bytes are not a whole frame.
  if (!FConnection->LastReceiveOverflowed() && FConnection->DecodeFrame(FInputBuffer.data(), Buffer, received))
    return true;
  Synchronize([this] { FConnection->DoInvalidFrameDiscard(); });
  return false;
}

void TTransactionThread::PostFrameData(const Byte* Data, Integer Count, bool Sent) {
  if (Count <= 0) return;
  if (!(Sent ? FConnection->OnFrameSend.Assigned() : FConnection->OnFrameReceive.Assigned())) return;
  // The message is handled later, when the wire buffer may already hold another frame, so it
  // carries its own copy.
  auto copy = std::make_unique<TFrameData>(Data, Data + Count);
  if (!PostOwnedMessage(FConnection->InternalWindow(), WM_MODBUS_FRAME, Sent ? 1 : 0, std::move(copy)))
    RaiseLastOSError();
}

// ---- Exceptions ------------------------------------------------------------------------------

void TTransactionThread::HandleException() {
  // Kept in a field so that the main thread can rethrow it.
  FException = std::current_exception();
  try {
    std::rethrow_exception(FException);
  } catch (const EAbort&) {
    // EAbort is the silent exception: nothing is shown.
    FException = nullptr;
    return;
  } catch (...) {
  }
  try {
    // An error while showing the error is swallowed, so that it cannot end the calling loop.
    Synchronize([this] { ShowThreadException(); });
  } catch (...) {
  }
  FException = nullptr;
}

void TTransactionThread::ShowThreadException() {
  // A drag in progress would keep the mouse from the message box.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  try {
    // Rethrown so that the handlers below run with it as the current exception.
    std::rethrow_exception(FException);
  } catch (...) {
    if (Application)
      Application->HandleException(FConnection);
    else
      HandleLoopException(FConnection);
  }
}
