/*
 * Turns a decoded query into a reply by asking the application's events for permission and data.
 * AnswerQuery records the transaction, mode and function code in fields, which the handlers and
 * reply helpers share until it returns. A handler reads its fields through QueryFields, asks
 * permission for the whole range, then gets or sets the values and writes the reply. Refusals
 * become exception replies with code 1 for the function, 2 for an address, 3 for a value and 4 for
 * an event that threw. An event may write the reply itself through EmitExceptionReply, and the
 * normal reply is then left out.
 */
#include "modbus/ModbusServer.h"

#include "modbus/ModbusConnection.h"
#include "modbus/ModbusFieldReader.h"
#include "modbus/ModbusFraming.h"
#include "modbus/ModbusStrings.h"
#include "platform/classes/Properties.h"

const TClassInfo& TModbusServer::StaticClassInfo() {
  using C = TModbusServer;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TModbusServer")
      .Property(u"Address", &C::Address, &C::SetAddress).Default(1)
      .Property(u"Connection", &C::Connection, &C::SetConnection)
      .Property(u"OnAcceptCommand", &C::OnAcceptCommand)
      .Property(u"OnCanReadCoil", &C::OnCanReadCoil)
      .Property(u"OnCanReadDiscreteInput", &C::OnCanReadDiscreteInput)
      .Property(u"OnCanReadHoldingRegister", &C::OnCanReadHoldingRegister)
      .Property(u"OnCanReadInputRegister", &C::OnCanReadInputRegister)
      .Property(u"OnCanWriteCoil", &C::OnCanWriteCoil)
      .Property(u"OnCanWriteHoldingRegister", &C::OnCanWriteHoldingRegister)
      .Property(u"OnCommandHandlerException", &C::OnCommandHandlerException)
      .Property(u"OnGetCoilValue", &C::OnGetCoilValue)
      .Property(u"OnGetDiscreteInputValue", &C::OnGetDiscreteInputValue)
      .Property(u"OnGetHoldingRegisterValue", &C::OnGetHoldingRegisterValue)
      .Property(u"OnGetInputRegisterValue", &C::OnGetInputRegisterValue)
      .Property(u"OnSetCoilValue", &C::OnSetCoilValue)
      .Property(u"OnSetHoldingRegisterValue", &C::OnSetHoldingRegisterValue)
      .Build();
  return info;
}

TModbusServer::TModbusServer(TComponent* AOwner) : TComponent(AOwner) {}

// Unregisters from the connection, which would otherwise keep a pointer to a destroyed server.
TModbusServer::~TModbusServer() { SetConnection(nullptr); }

void TModbusServer::SetAddress(Byte Value) {
  // Address 0 is kept out because it marks a broadcast.
  if (Value < 1 || Value > 247) RaiseModbusErrorFmt(SValueOutOfRange, {1, 247});
  FAddress = Value;
}

void TModbusServer::SetConnection(TModbusConnection* Value) {
  // Setting the same connection again must not register the server twice.
  if (Value == FConnection) return;
  if (FConnection) {
    FConnection->UnregisterServer(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = Value;
  if (FConnection) {
    FConnection->RegisterServer(this);
    // Asks to be told when the connection is destroyed, so that Notification can clear the
    // pointer.
    FConnection->FreeNotification(this);
  }
}

void TModbusServer::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The connection is already being destroyed here, so the pointer is only cleared and nothing is
  // unregistered.
  if (Operation == opRemove && AComponent == FConnection) FConnection = nullptr;
}

void TModbusServer::CheckConnected() const {
  // The null test comes first because the other two tests go through the pointer.
  if (!FConnection || !FConnection->Active() || FConnection->IsLoadingOrDesigning())
    RaiseModbusError(SNoActiveConnection);
}

void TModbusServer::CheckActiveTransaction() const {
  if (!FActiveTransaction) RaiseModbusError(SNoActiveTransaction);
}

void TModbusServer::ProcessTransaction(TModbusTransaction* Transaction) {
  CheckConnected();
  AnswerQuery(Transaction, FConnection->TransmissionMode());
}

namespace {
// A query field could not be read: the server answers illegal data value.
struct EQueryTooShort {};

// Handed to the field reader as its failure action. The exception type is private to this file and
// is caught in AnswerQuery, so a short query never reaches the application as an error.
[[noreturn]] void QueryTooShort() { throw EQueryTooShort(); }

// Start and count of a request, with the server's count and range refusals.
bool ReadRange(TFieldReader& reader, Integer maxCount, Word& start, Word& count, Byte& refusal) {
  start = reader.ReadWord();
  count = reader.ReadWord();
  // The count is judged before the range, so a request wrong in both gets code 3. Start 65530 with
  // count 6 ends at 65535 and passes; count 7 gives 65537 and code 2. The refusal is left
  // untouched on success.
  if (count < 1 || count > maxCount) refusal = 3;
  else if (start + count > 65536) refusal = 2;
  else return true;
  return false;
}

// The data of a read reply: byte count, then the packed bits or the registers.
void PutValues(TModbusBuffer& reply, const TBitValues& bits) {
  reply.PutByte(static_cast<Byte>(CalcBitByteCount(static_cast<Integer>(bits.size()))));
  PackBits(bits, reply);
}

void PutValues(TModbusBuffer& reply, const TRegValues& values) {
  // At the limit of 125 registers this is 250, so the count fits its byte.
  reply.PutByte(static_cast<Byte>(2 * values.size()));
  for (Word v : values) reply.PutWordHiLo(v);
}

Byte RefusalOf(TItemWriteStatus status) { return status == iwsIllegalAddress ? 2 : 3; }
}  // namespace

void TModbusServer::AnswerQuery(TModbusTransaction* Transaction, TTransmissionMode Mode) {
  // Set before any event can run, since Broadcast, ReplyEmpty and the reply helpers all go through
  // this pointer.
  FActiveTransaction = Transaction;
  FMode = Mode;
  try {
    // No function code, nothing to answer (the frame decoder never lets such a frame through).
    if (Transaction->QueryBuffer()->Size() < 2) {
      FActiveTransaction = nullptr;
      return;
    }
    FCommand = GetCommandCode(*Transaction->QueryBuffer());
    // Codes 1 to 6, 15 and 16 are known; 7 to 14, 0 and anything above 16 are not.
    bool known = FCommand <= 6 ? FCommand >= 1 : FCommand == 15 || FCommand == 16;
    // An unknown code is refused without raising OnAcceptCommand. With no handler assigned the
    // answer is false, so known codes are refused with code 1 too.
    if (known && DoAcceptCommand(FCommand)) {
      try {
        using C = TModbusServer;
        switch (FCommand) {
          // The limits equal those of the client's range rules; changing one side alone would make
          // the server refuse requests the client lets through.
          case 1: ReadItems(2008, &C::DoCanReadCoil, &C::DoGetCoilValue); break;
          case 2: ReadItems(2008, &C::DoCanReadDiscreteInput, &C::DoGetDiscreteInputValue); break;
          case 3: ReadItems(125, &C::DoCanReadHoldingRegister, &C::DoGetHoldingRegisterValue); break;
          case 4: ReadItems(125, &C::DoCanReadInputRegister, &C::DoGetInputRegisterValue); break;
          case 5: case 6: WriteSingle(FCommand); break;
          case 15: WriteItems(1976, &C::DoCanWriteCoil, &C::DoSetCoilValue); break;
          case 16: WriteItems(123, &C::DoCanWriteHoldingRegister, &C::DoSetHoldingRegisterValue); break;
        }
      } catch (const EQueryTooShort&) {
        // Reached from any depth of a handler once a field cannot be read, whatever the function
        // code.
        Refuse(3);
      }
    } else {
      Refuse(1);
    }
  } catch (...) {
    // Clears the pointer before passing the error on, so that CheckActiveTransaction does not
    // accept a transaction that has ended.
    FActiveTransaction = nullptr;
    throw;
  }
  FActiveTransaction = nullptr;
}

bool TModbusServer::Broadcast() const { return FActiveTransaction->Info.Address == 0; }

bool TModbusServer::ReplyEmpty() const { return FActiveTransaction->ReplyBuffer()->Size() == 0; }

void TModbusServer::EmitErrorCheck() { ::EmitErrorCheck(*FActiveTransaction->ReplyBuffer(), FMode); }

TFieldReader TModbusServer::QueryFields() {
  // Reading starts at offset 2, past the address and the function code.
  TFieldReader query(*FActiveTransaction->QueryBuffer(), FMode, 2, QueryTooShort);
  query.Require(0);  // a query whose error check overlaps its function code
  return query;
}

void TModbusServer::BuildExceptionReply(Byte Code) {
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  // Drops whatever an earlier step or event wrote, so the exception reply stands alone in the
  // buffer.
  reply.SetSize(0);
  reply.PutByte(FAddress);
  // The high bit marks an exception: function 3 is answered as 0x83.
  reply.PutByte(static_cast<Byte>(FCommand | 0x80));
  reply.PutByte(Code);
  EmitErrorCheck();
  // Raised after the reply is complete, with the original function code rather than the marked
  // one.
  DoCommandHandlerException(FCommand, static_cast<TServerException>(Code), Code);
}

void TModbusServer::Refuse(Byte Code) {
  if (!Broadcast()) BuildExceptionReply(Code);
}

void TModbusServer::EmitExceptionReply(TServerException Exception) {
  // Outside an event of a running query there is no reply buffer to write to, so the call raises
  // an error.
  CheckActiveTransaction();
  BuildExceptionReply(static_cast<Byte>(Exception));
}

// Writes answer with the first two fields of their query, unless broadcast or an event already
// replied.
void TModbusServer::EmitEchoReply(Word First, Word Second) {
  // An exception reply already written by a set event must not be followed by a normal one.
  if (Broadcast() || !ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(FCommand);
  reply.PutWordHiLo(First);
  // Functions 5 and 6 return address and value, 15 and 16 return start and count.
  reply.PutWordHiLo(Second);
  EmitErrorCheck();
}

template <class Value>
void TModbusServer::ReadItems(Integer MaxCount, bool (TModbusServer::*CanRead)(Word),
                              Value (TModbusServer::*Get)(Word)) {
  TFieldReader query = QueryFields();
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, MaxCount, start, count, refusal)) return BuildExceptionReply(refusal);
  // Permission for the whole range comes before the first value is fetched, so one forbidden item
  // refuses the request without any get event.
  for (Integer i = 0; i < count; ++i)
    if (!(this->*CanRead)(static_cast<Word>(start + i))) return BuildExceptionReply(2);
  // Values are gathered here before the reply is touched, so a get event that throws halfway
  // leaves no partial reply.
  std::vector<Value> values(count);
  try {
    for (Integer i = 0; i < count; ++i) values[i] = (this->*Get)(static_cast<Word>(start + i));
  } catch (...) {
    return Refuse(4);
  }
  if (!ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(FCommand);
  // The value type picks the overload: packed bits for functions 1 and 2, registers high byte
  // first for 3 and 4.
  PutValues(reply, values);
  EmitErrorCheck();
}

void TModbusServer::WriteSingle(Byte Command) {
  TFieldReader query = QueryFields();
  Word address = query.ReadWord();
  Word value = query.ReadWord();
  TItemWriteStatus status;
  if (Command == 5) {
    // A coil accepts just these two values, so 0x0001 is refused with code 3 before any event.
    // Function 6 takes any word.
    if (value != 0x0000 && value != 0xFF00) return Refuse(3);
    status = DoCanWriteCoil(address, value == 0xFF00);
  } else {
    status = DoCanWriteHoldingRegister(address, value);
  }
  // The permission event's status decides the code: 2 for an illegal address, 3 for the other
  // refusals.
  if (status != iwsAllowWrite) return Refuse(RefusalOf(status));
  try {
    if (Command == 5)
      DoSetCoilValue(address, value == 0xFF00);
    else
      DoSetHoldingRegisterValue(address, value);
  } catch (...) {
    return Refuse(4);
  }
  EmitEchoReply(address, value);
}

template <class Value>
void TModbusServer::WriteItems(Integer MaxCount, TItemWriteStatus (TModbusServer::*CanWrite)(Word, Value),
                               void (TModbusServer::*Set)(Word, Value)) {
  TFieldReader query = QueryFields();
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, MaxCount, start, count, refusal)) return Refuse(refusal);
  query.ReadByte();  // the byte count is not compared
  std::vector<Value> values(count);
  // The data is read in full before the first permission event, so the application is never asked
  // about a query cut short.
  query.ReadValues(values);
  // A refusal at any item returns before the first set event, so nothing has been written.
  for (Integer i = 0; i < count; ++i) {
    TItemWriteStatus status = (this->*CanWrite)(static_cast<Word>(start + i), values[i]);
    if (status != iwsAllowWrite) return Refuse(RefusalOf(status));
  }
  try {
    for (Integer i = 0; i < count; ++i) (this->*Set)(static_cast<Word>(start + i), values[i]);
  } catch (...) {
    // Items set before the event threw keep their new values; the client learns just that the
    // request failed.
    return Refuse(4);
  }
  EmitEchoReply(start, count);
}

// ---- Event dispatchers -----------------------------------------------------------------------

namespace {
// Value is both the default and the variable the handler changes through its reference parameter.
// Without a handler the default comes back, so each dispatcher's default decides what an unhandled
// event means.
template <class E, class V, class... A>
V Ask(TObject* sender, const E& event, V value, A... args) {
  if (event) event(sender, args..., value);
  return value;
}
}  // namespace

bool TModbusServer::DoAcceptCommand(Byte Command) { return Ask(this, OnAcceptCommand, false, Command); }
bool TModbusServer::DoCanReadCoil(Word BitAddr) { return Ask(this, OnCanReadCoil, false, BitAddr); }
bool TModbusServer::DoCanReadDiscreteInput(Word BitAddr) { return Ask(this, OnCanReadDiscreteInput, false, BitAddr); }
bool TModbusServer::DoCanReadHoldingRegister(Word RegAddr) {
  return Ask(this, OnCanReadHoldingRegister, false, RegAddr);
}
bool TModbusServer::DoCanReadInputRegister(Word RegAddr) { return Ask(this, OnCanReadInputRegister, false, RegAddr); }
TItemWriteStatus TModbusServer::DoCanWriteCoil(Word BitAddr, bool BitValue) {
  // Without a handler every coil write is refused with code 2.
  return Ask(this, OnCanWriteCoil, iwsIllegalAddress, BitAddr, BitValue);
}
TItemWriteStatus TModbusServer::DoCanWriteHoldingRegister(Word RegAddr, Word RegValue) {
  return Ask(this, OnCanWriteHoldingRegister, iwsIllegalAddress, RegAddr, RegValue);
}
void TModbusServer::DoCommandHandlerException(Byte Command, TServerException Exception, Byte ExceptionCode) {
  OnCommandHandlerException(this, Command, Exception, ExceptionCode);
}
// A coil that may be read but has no value handler reads as off; registers read as 0.
bool TModbusServer::DoGetCoilValue(Word BitAddr) { return Ask(this, OnGetCoilValue, false, BitAddr); }
bool TModbusServer::DoGetDiscreteInputValue(Word BitAddr) { return Ask(this, OnGetDiscreteInputValue, false, BitAddr); }
Word TModbusServer::DoGetHoldingRegisterValue(Word RegAddr) {
  return Ask(this, OnGetHoldingRegisterValue, Word(0), RegAddr);
}
Word TModbusServer::DoGetInputRegisterValue(Word RegAddr) {
  return Ask(this, OnGetInputRegisterValue, Word(0), RegAddr);
}
void TModbusServer::DoSetCoilValue(Word BitAddr, bool BitValue) { OnSetCoilValue(this, BitAddr, BitValue); }
void TModbusServer::DoSetHoldingRegisterValue(Word RegAddr, Word RegValue) {
  OnSetHoldingRegisterValue(this, RegAddr, RegValue);
}
