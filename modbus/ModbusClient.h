/*
 * Declares the client component, its event types and the state behind them. A program sets
 * Connection and ServerAddress, calls request methods while the connection is active and receives
 * results in its On handlers. Between the two stand the virtual Do methods: DoneTransaction
 * reaches each event through one of them, so a descendant can act before or instead of the
 * handler. Apart from the link to the connection, the only state kept between transactions is the
 * address and the timeout count with its limit.
 */
#pragma once
// TModbusClient: the Modbus master. Each request method builds the whole query on the calling
// (main) thread, queues it on the connection and returns the transaction ID; the answer comes
// back later as one event per function code, fired whatever the outcome (read Info.Reply).

#include <functional>

#include "modbus/ModbusClientDecode.h"
#include "modbus/ModbusTransaction.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

// Declared only, since pointers are enough here; the source includes the full class.
class TModbusConnection;

using TModbusClientNotifyEvent = TNotifyEvent;
using TMultipleBitsAccessEvent = TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Word StartBit,
                                                   Word BitCount, const TBitValues& BitValues)>;
using TCustomTransactionCompleteEvent =
    TMethodEvent<void(TObject* Sender, TModbusTransaction* Transaction, Byte Command)>;
using TDiagnosticsEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, TDiagnosticAction Action, Word Result)>;
using TExceptionStatusReadEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, const TExceptionStatusValues& StatusValues)>;
using TFileRecordAccessEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, TModbusFileRecordList* FileRecList)>;
using TMultipleRegistersAccessEvent = TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Word StartReg,
                                                        Word RegCount, const TRegValues& RegValues)>;
using TMultipleRegistersReadWriteEvent = TMethodEvent<void(
    TObject* Sender, const TTransactionInfo& Info, Word StartRegToRead, Word RegCountToRead,
    const TRegValues& RegValuesToRead, Word StartRegToWrite, Word RegCountToWrite, const TRegValues& RegValuesToWrite)>;
using TServerIdentificationReportEvent = TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info,
                                                           Integer Count, const TServerIdentificationData& Data)>;
using TSingleCoilWriteEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Word BitAddr, bool BitValue)>;
using TSingleRegisterMaskWriteEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Word RegAddr, Word AndMask, Word OrMask)>;
using TSingleRegisterWriteEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Word RegAddr, Word RegValue)>;
using TTransactionProcessedEvent =
    TMethodEvent<void(TObject* Sender, const TTransactionInfo& Info, Byte Command, bool Custom)>;
using TTranslateExceptionCodeEvent = TMethodEvent<void(TObject* Sender, Byte ExceptionCode, String& Description)>;

// The client refers to its connection without owning it, and either may be destroyed first: the
// destructor unregisters the client, and Notification clears the pointer when the connection goes.
class TModbusClient : public TComponent {
  PUBLISHED_CLASS(TModbusClient)

  explicit TModbusClient(TComponent* AOwner);
  ~TModbusClient() override;

  TModbusConnection* Connection() const { return FConnection; }
  // Null detaches the client. Requests made after that raise until another active connection is
  // set.
  void SetConnection(TModbusConnection* Value);
  Integer MaxConsecutiveTimeouts() const { return FMaxConsecutiveTimeouts; }
  // -1 switches the limit off and 0 reports the first counted timeout. A changed value restarts
  // the count.
  void SetMaxConsecutiveTimeouts(Integer Value);
  Byte ServerAddress() const { return FServerAddress; }
  // Discards this client's pending transactions when the address really changes, so set it before
  // queuing requests for another server.
  void SetServerAddress(Byte Value);
  // Grows by the Retries of each unanswered transaction, not by one, and only while a limit is
  // set. A reply, a changed limit or a fired limit event sets it back to 0.
  Cardinal ConsecutiveTimeoutCount() const { return FConsecutiveTimeoutCount; }
  void ClearConsecutiveTimeoutCounter() { FConsecutiveTimeoutCount = 0; }

  // Both checks raise EModbusError when the state is wrong and return nothing otherwise.
  void CheckConnected() const;
  void CheckDisconnected() const;

  // These four raise at once, with nothing queued, when the client is not connected or the range
  // is refused. UserData is passed on to the connection and never read here.
  Cardinal ReadCoils(Word StartBit, Word BitCount, void* UserData = nullptr);
  Cardinal ReadDiscreteInputs(Word StartBit, Word BitCount, void* UserData = nullptr);
  Cardinal ReadHoldingRegisters(Word StartReg, Word RegCount, void* UserData = nullptr);
  Cardinal ReadInputRegisters(Word StartReg, Word RegCount, void* UserData = nullptr);
  Cardinal WriteSingleCoil(Word BitAddr, bool BitValue, void* UserData = nullptr);
  // RegValue is not checked, since every Word is a valid register value.
  Cardinal WriteSingleRegister(Word RegAddr, Word RegValue, void* UserData = nullptr);
  Cardinal ReadExceptionStatus(void* UserData = nullptr);
  // Action selects both the sub-function and the data word, so the caller cannot supply data of
  // its own.
  Cardinal Diagnostics(TDiagnosticAction Action, void* UserData = nullptr);
  // The number of coils or registers is the size of the vector, which also decides whether the
  // range is accepted.
  Cardinal WriteMultipleCoils(Word StartBit, const TBitValues& BitValues, void* UserData = nullptr);
  Cardinal WriteMultipleRegisters(Word StartReg, const TRegValues& RegValues, void* UserData = nullptr);
  Cardinal ReportServerID(void* UserData = nullptr);
  // Raises for a null or empty list and when the query or the expected answer would exceed one
  // frame. The list stays the caller's.
  Cardinal ReadFileRecord(TModbusFileRecordList* FileRecList, void* UserData = nullptr);
  // The values count towards the frame here, so one record can hold up to 122 registers, fewer
  // when several share the request.
  Cardinal WriteFileRecord(TModbusFileRecordList* FileRecList, void* UserData = nullptr);
  // In Modbus the server computes (current AND AndMask) OR (OrMask AND NOT AndMask): 0x12 with
  // masks 0xF2 and 0x25 becomes 0x17.
  Cardinal MaskWriteSingleRegister(Word RegAddr, Word AndMask, Word OrMask, void* UserData = nullptr);
  // Both ranges must be acceptable or nothing is queued.
  Cardinal ReadWriteMultipleRegisters(Word StartRegToRead, Word RegCountToRead, Word StartRegToWrite,
                                      const TRegValues& RegValuesToWrite, void* UserData = nullptr);
  // For function codes without a method here. Data is what follows the code, at most 252 bytes;
  // the result comes through OnCustomTransactionComplete undecoded. Promiscuous also reports the
  // address found in the reply.
  Cardinal InitCustomTransaction(Byte Command, const std::vector<Byte>& Data, bool Promiscuous,
                                 void* UserData = nullptr);

  // The completion entry, called by the connection's window on the main thread.
  void DoneTransaction(TModbusTransaction* Transaction);
  // Not a plain lookup: it fires OnTranslateExceptionCode, so a handler of that event must not
  // call it again for the same code without a stop.
  String ExceptionCodeToStr(Byte ExceptionCode);

  TMultipleBitsAccessEvent OnCoilsRead;
  // Fires when the count passes the limit, not when it reaches it, and after the other events of
  // that transaction.
  TModbusClientNotifyEvent OnConsecutiveTimeoutLimitExceed;
  // Custom transactions arrive here whatever their function code, even one that has its own event.
  TCustomTransactionCompleteEvent OnCustomTransactionComplete;
  TDiagnosticsEvent OnDiagnostics;
  TMultipleBitsAccessEvent OnDiscreteInputsRead;
  TExceptionStatusReadEvent OnExceptionStatusRead;
  TFileRecordAccessEvent OnFileRecordRead;
  TFileRecordAccessEvent OnFileRecordWrite;
  TMultipleRegistersAccessEvent OnHoldingRegistersRead;
  TMultipleRegistersAccessEvent OnInputRegistersRead;
  TMultipleBitsAccessEvent OnMultipleCoilsWrite;
  TMultipleRegistersReadWriteEvent OnMultipleRegistersReadWrite;
  TMultipleRegistersAccessEvent OnMultipleRegistersWrite;
  TServerIdentificationReportEvent OnServerIdentificationReport;
  TSingleCoilWriteEvent OnSingleCoilWrite;
  TSingleRegisterMaskWriteEvent OnSingleRegisterMaskWrite;
  TSingleRegisterWriteEvent OnSingleRegisterWrite;
  // Follows the specific event of each transaction, which makes it the place for common logging or
  // statistics.
  TTransactionProcessedEvent OnTransactionProcessed;
  // Description comes in with the built-in text and goes out as the result.
  TTranslateExceptionCodeEvent OnTranslateExceptionCode;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The default versions only fire the matching event, so an override that does not call the
  // inherited method silences the handler.
  virtual void DoCoilsRead(const TTransactionInfo& Info, Word StartBit, Word BitCount, const TBitValues& BitValues);
  virtual void DoConsecutiveTimeoutLimitExceed();
  virtual void DoCustomTransactionComplete(TModbusTransaction* Transaction, Byte Command);
  virtual void DoDiagnostics(const TTransactionInfo& Info, TDiagnosticAction Action, Word Result);
  virtual void DoDiscreteInputsRead(const TTransactionInfo& Info, Word StartBit, Word BitCount,
                                    const TBitValues& BitValues);
  virtual void DoExceptionStatusRead(const TTransactionInfo& Info, const TExceptionStatusValues& StatusValues);
  virtual void DoFileRecordRead(const TTransactionInfo& Info, TModbusFileRecordList* FileRecList);
  virtual void DoFileRecordWrite(const TTransactionInfo& Info, TModbusFileRecordList* FileRecList);
  virtual void DoHoldingRegistersRead(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                      const TRegValues& RegValues);
  virtual void DoInputRegistersRead(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                    const TRegValues& RegValues);
  virtual void DoMultipleCoilsWrite(const TTransactionInfo& Info, Word StartBit, Word BitCount,
                                    const TBitValues& BitValues);
  virtual void DoMultipleRegistersReadWrite(const TTransactionInfo& Info, Word StartRegToRead, Word RegCountToRead,
                                            const TRegValues& RegValuesToRead, Word StartRegToWrite,
                                            Word RegCountToWrite, const TRegValues& RegValuesToWrite);
  virtual void DoMultipleRegistersWrite(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                        const TRegValues& RegValues);
  virtual void DoServerIdentificationReport(const TTransactionInfo& Info, Integer Count,
                                            const TServerIdentificationData& Data);
  virtual void DoSingleCoilWrite(const TTransactionInfo& Info, Word BitAddr, bool BitValue);
  virtual void DoSingleRegisterMaskWrite(const TTransactionInfo& Info, Word RegAddr, Word AndMask, Word OrMask);
  virtual void DoSingleRegisterWrite(const TTransactionInfo& Info, Word RegAddr, Word RegValue);
  virtual void DoTransactionProcessed(const TTransactionInfo& Info, Byte Command, bool Custom);
  virtual void DoTranslateExceptionCode(Byte ExceptionCode, String& Description);

private:
  // Callers must have passed CheckConnected, since the connection is used without a test. The
  // defaults are for standard requests; only InitCustomTransaction sets the two flags.
  Cardinal QueueRequest(const std::function<void(TModbusBuffer&)>& Build, void* UserData, bool Custom = false,
                        bool Promiscuous = false);
  // Serves functions 1 to 4 only, as it picks the limit by testing whether Command is at most 2.
  Cardinal QueueRead(Byte Command, Word Start, Word Count, void* UserData);
  void ProcessReply(TModbusTransaction& Transaction, Byte Command);
  void UpdateConsecutiveTimeouts(const TTransactionInfo& Info);

  TModbusConnection* FConnection = nullptr;
  // Unsigned, so the limit is cast before the comparison and a negative limit has to be ruled out
  // first.
  Cardinal FConsecutiveTimeoutCount = 0;
  // Never below -1, as the setter folds lower values into it.
  Integer FMaxConsecutiveTimeouts = -1;
  Byte FServerAddress = 1;
};
