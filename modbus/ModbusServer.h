#pragma once
// TModbusServer: the slave side. Answers function codes 1 to 6, 15 and 16 for one address; every
// read and write is delegated to the application through permission, get and set events.

#include "modbus/ModbusTransaction.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

class TModbusConnection;
class TFieldReader;

using TAcceptCommandEvent = TMethodEvent<void(TObject* Sender, Byte Command, bool& Accept)>;
using TCanReadDiscreteBitEvent = TMethodEvent<void(TObject* Sender, Word BitAddr, bool& Allow)>;
using TCanReadRegisterEvent = TMethodEvent<void(TObject* Sender, Word RegAddr, bool& Allow)>;
using TCanWriteCoilEvent = TMethodEvent<void(TObject* Sender, Word BitAddr, bool BitValue, TItemWriteStatus& Status)>;
using TCanWriteRegisterEvent =
    TMethodEvent<void(TObject* Sender, Word RegAddr, Word RegValue, TItemWriteStatus& Status)>;
using TCommandHandlerExceptionEvent =
    TMethodEvent<void(TObject* Sender, Byte Command, TServerException Exception, Byte ExceptionCode)>;
using TGetDiscreteBitValueEvent = TMethodEvent<void(TObject* Sender, Word BitAddr, bool& BitValue)>;
using TGetRegisterValueEvent = TMethodEvent<void(TObject* Sender, Word RegAddr, Word& RegValue)>;
using TSetCoilValueEvent = TMethodEvent<void(TObject* Sender, Word BitAddr, bool BitValue)>;
using TSetRegisterValueEvent = TMethodEvent<void(TObject* Sender, Word RegAddr, Word RegValue)>;

class TModbusServer : public TComponent {
  PUBLISHED_CLASS(TModbusServer)

  explicit TModbusServer(TComponent* AOwner);
  ~TModbusServer() override;

  Byte Address() const { return FAddress; }
  void SetAddress(Byte Value);
  TModbusConnection* Connection() const { return FConnection; }
  void SetConnection(TModbusConnection* Value);

  void CheckConnected() const;
  void CheckActiveTransaction() const;
  // Answers one decoded query into the transaction's reply buffer (requires an active connection).
  void ProcessTransaction(TModbusTransaction* Transaction);
  // The same without the connection check, with the error check of the given mode; an entry point
  // for driving the query decoding with arbitrary frames.
  void AnswerQuery(TModbusTransaction* Transaction, TTransmissionMode Mode);
  // Inside the server's events: replaces the reply with an exception reply.
  void EmitExceptionReply(TServerException Exception);

  TAcceptCommandEvent OnAcceptCommand;
  TCanReadDiscreteBitEvent OnCanReadCoil;
  TCanReadDiscreteBitEvent OnCanReadDiscreteInput;
  TCanReadRegisterEvent OnCanReadHoldingRegister;
  TCanReadRegisterEvent OnCanReadInputRegister;
  TCanWriteCoilEvent OnCanWriteCoil;
  TCanWriteRegisterEvent OnCanWriteHoldingRegister;
  TCommandHandlerExceptionEvent OnCommandHandlerException;
  TGetDiscreteBitValueEvent OnGetCoilValue;
  TGetDiscreteBitValueEvent OnGetDiscreteInputValue;
  TGetRegisterValueEvent OnGetHoldingRegisterValue;
  TGetRegisterValueEvent OnGetInputRegisterValue;
  TSetCoilValueEvent OnSetCoilValue;
  TSetRegisterValueEvent OnSetHoldingRegisterValue;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  virtual bool DoAcceptCommand(Byte Command);
  virtual bool DoCanReadCoil(Word BitAddr);
  virtual bool DoCanReadDiscreteInput(Word BitAddr);
  virtual bool DoCanReadHoldingRegister(Word RegAddr);
  virtual bool DoCanReadInputRegister(Word RegAddr);
  virtual TItemWriteStatus DoCanWriteCoil(Word BitAddr, bool BitValue);
  virtual TItemWriteStatus DoCanWriteHoldingRegister(Word RegAddr, Word RegValue);
  virtual void DoCommandHandlerException(Byte Command, TServerException Exception, Byte ExceptionCode);
  virtual bool DoGetCoilValue(Word BitAddr);
  virtual bool DoGetDiscreteInputValue(Word BitAddr);
  virtual Word DoGetHoldingRegisterValue(Word RegAddr);
  virtual Word DoGetInputRegisterValue(Word RegAddr);
  virtual void DoSetCoilValue(Word BitAddr, bool BitValue);
  virtual void DoSetHoldingRegisterValue(Word RegAddr, Word RegValue);

private:
  void BuildExceptionReply(Byte Code);
  // An exception reply unless the query was broadcast.
  void Refuse(Byte Code);
  void EmitEchoReply(Word First, Word Second);
  TFieldReader QueryFields();
  // Functions 1 to 4: a range of bits or registers, each asked for permission, then for its value.
  template <class Value>
  void ReadItems(Integer MaxCount, bool (TModbusServer::*CanRead)(Word), Value (TModbusServer::*Get)(Word));
  void WriteSingle(Byte Command);
  // Functions 15 and 16: every value is allowed first, then all are set.
  template <class Value>
  void WriteItems(Integer MaxCount, TItemWriteStatus (TModbusServer::*CanWrite)(Word, Value),
                  void (TModbusServer::*Set)(Word, Value));
  bool Broadcast() const;
  bool ReplyEmpty() const;
  void EmitErrorCheck();

  TModbusTransaction* FActiveTransaction = nullptr;
  Byte FAddress = 1;
  TModbusConnection* FConnection = nullptr;
  TTransmissionMode FMode = tmRTU;
  Byte FCommand = 0;
};
