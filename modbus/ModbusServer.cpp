#include "modbus/ModbusServer.h"

#include "modbus/ModbusConnection.h"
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

TModbusServer::~TModbusServer() { SetConnection(nullptr); }

void TModbusServer::SetAddress(Byte Value) {
  if (Value < 1 || Value > 247) RaiseModbusErrorFmt(SValueOutOfRange, {1, 247});
  FAddress = Value;
}

void TModbusServer::SetConnection(TModbusConnection* Value) {
  if (Value == FConnection) return;
  if (FConnection) {
    FConnection->UnregisterServer(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = Value;
  if (FConnection) {
    FConnection->RegisterServer(this);
    FConnection->FreeNotification(this);
  }
}

void TModbusServer::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FConnection) FConnection = nullptr;
}

void TModbusServer::CheckConnected() const {
  if (!FConnection || !FConnection->Active() || FConnection->ComponentState().Contains(csLoading) ||
      FConnection->ComponentState().Contains(csDesigning))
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

class TQueryReader {
public:
  TQueryReader(TModbusBuffer& buffer, TTransmissionMode mode)
      : FBuffer(buffer), FLimit(buffer.Size() - ErrorCheckSize(mode)) {
    if (FLimit < 2) throw EQueryTooShort();
    FBuffer.SetPosition(2);
  }
  // The fields end before the error check: it is never read as data.
  void Require(Integer n) {
    if (FBuffer.Position() + n > FLimit) throw EQueryTooShort();
  }
  Byte ReadByte() {
    Require(1);
    Byte b = FBuffer.GetByte();
    FBuffer.Seek(smNextByte);
    return b;
  }
  Word ReadWord() {
    Require(2);
    Word w = FBuffer.GetWordHiLo();
    FBuffer.Seek(smNextWord);
    return w;
  }

private:
  TModbusBuffer& FBuffer;
  Integer FLimit;
};

// Start and count of a request, with the server's count and range refusals.
bool ReadRange(TQueryReader& reader, Integer maxCount, Word& start, Word& count, Byte& refusal) {
  start = reader.ReadWord();
  count = reader.ReadWord();
  if (count < 1 || count > maxCount) refusal = 3;
  else if (start + count > 65536) refusal = 2;
  else return true;
  return false;
}
}  // namespace

void TModbusServer::AnswerQuery(TModbusTransaction* Transaction, TTransmissionMode Mode) {
  FActiveTransaction = Transaction;
  FMode = Mode;
  try {
    // No function code, nothing to answer (the frame decoder never lets such a frame through).
    if (Transaction->QueryBuffer()->Size() < 2) {
      FActiveTransaction = nullptr;
      return;
    }
    FCommand = GetCommandCode(*Transaction->QueryBuffer());
    bool known = FCommand <= 6 ? FCommand >= 1 : FCommand == 15 || FCommand == 16;
    if (known && DoAcceptCommand(FCommand)) {
      try {
        switch (FCommand) {
          case 1: case 2: ReadBits(FCommand); break;
          case 3: case 4: ReadRegisters(FCommand); break;
          case 5: case 6: WriteSingle(FCommand); break;
          case 15: WriteMultipleCoils(); break;
          case 16: WriteMultipleRegisters(); break;
        }
      } catch (const EQueryTooShort&) {
        if (!Broadcast()) BuildExceptionReply(3);
      }
    } else if (!Broadcast()) {
      BuildExceptionReply(1);
    }
  } catch (...) {
    FActiveTransaction = nullptr;
    throw;
  }
  FActiveTransaction = nullptr;
}

bool TModbusServer::Broadcast() const { return FActiveTransaction->Info.Address == 0; }

bool TModbusServer::ReplyEmpty() const { return FActiveTransaction->ReplyBuffer()->Size() == 0; }

void TModbusServer::EmitErrorCheck() { ::EmitErrorCheck(*FActiveTransaction->ReplyBuffer(), FMode); }

void TModbusServer::BuildExceptionReply(Byte Code) {
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.SetSize(0);
  reply.PutByte(FAddress);
  reply.PutByte(static_cast<Byte>(FCommand | 0x80));
  reply.PutByte(Code);
  EmitErrorCheck();
  DoCommandHandlerException(FCommand, static_cast<TServerException>(Code), Code);
}

void TModbusServer::EmitExceptionReply(TServerException Exception) {
  CheckActiveTransaction();
  BuildExceptionReply(static_cast<Byte>(Exception));
}

void TModbusServer::ReadBits(Byte Command) {
  TQueryReader query(*FActiveTransaction->QueryBuffer(), FMode);
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, 2008, start, count, refusal)) return BuildExceptionReply(refusal);
  for (Integer i = 0; i < count; ++i) {
    Word address = static_cast<Word>(start + i);
    if (!(Command == 1 ? DoCanReadCoil(address) : DoCanReadDiscreteInput(address))) return BuildExceptionReply(2);
  }
  TBitValues bits(count);
  try {
    for (Integer i = 0; i < count; ++i) {
      Word address = static_cast<Word>(start + i);
      bits[i] = Command == 1 ? DoGetCoilValue(address) : DoGetDiscreteInputValue(address);
    }
  } catch (...) {
    if (!Broadcast()) BuildExceptionReply(4);
    return;
  }
  if (!ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(Command);
  reply.PutByte(static_cast<Byte>(CalcBitByteCount(count)));
  PackBits(bits, reply);
  EmitErrorCheck();
}

void TModbusServer::ReadRegisters(Byte Command) {
  TQueryReader query(*FActiveTransaction->QueryBuffer(), FMode);
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, 125, start, count, refusal)) return BuildExceptionReply(refusal);
  for (Integer i = 0; i < count; ++i) {
    Word address = static_cast<Word>(start + i);
    if (!(Command == 3 ? DoCanReadHoldingRegister(address) : DoCanReadInputRegister(address)))
      return BuildExceptionReply(2);
  }
  TRegValues values(count);
  try {
    for (Integer i = 0; i < count; ++i) {
      Word address = static_cast<Word>(start + i);
      values[i] = Command == 3 ? DoGetHoldingRegisterValue(address) : DoGetInputRegisterValue(address);
    }
  } catch (...) {
    if (!Broadcast()) BuildExceptionReply(4);
    return;
  }
  if (!ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(Command);
  reply.PutByte(static_cast<Byte>(2 * count));
  for (Word v : values) reply.PutWordHiLo(v);
  EmitErrorCheck();
}

namespace {
Byte RefusalOf(TItemWriteStatus status) { return status == iwsIllegalAddress ? 2 : 3; }
}  // namespace

void TModbusServer::WriteSingle(Byte Command) {
  TQueryReader query(*FActiveTransaction->QueryBuffer(), FMode);
  Word address = query.ReadWord();
  Word value = query.ReadWord();
  bool broadcast = Broadcast();
  auto refuse = [&](Byte code) {
    if (!broadcast) BuildExceptionReply(code);
  };
  TItemWriteStatus status;
  if (Command == 5) {
    if (value != 0x0000 && value != 0xFF00) return refuse(3);
    status = DoCanWriteCoil(address, value == 0xFF00);
  } else {
    status = DoCanWriteHoldingRegister(address, value);
  }
  if (status != iwsAllowWrite) return refuse(RefusalOf(status));
  try {
    if (Command == 5)
      DoSetCoilValue(address, value == 0xFF00);
    else
      DoSetHoldingRegisterValue(address, value);
  } catch (...) {
    return refuse(4);
  }
  if (broadcast || !ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(Command);
  reply.PutWordHiLo(address);
  reply.PutWordHiLo(value);
  EmitErrorCheck();
}

void TModbusServer::WriteMultipleCoils() {
  TQueryReader query(*FActiveTransaction->QueryBuffer(), FMode);
  bool broadcast = Broadcast();
  auto refuse = [&](Byte code) {
    if (!broadcast) BuildExceptionReply(code);
  };
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, 1976, start, count, refusal)) return refuse(refusal);
  query.ReadByte();  // the byte count is not compared
  query.Require(CalcBitByteCount(count));
  TBitValues bits(count);
  UnpackBits(*FActiveTransaction->QueryBuffer(), bits);
  for (Integer i = 0; i < count; ++i) {
    TItemWriteStatus status = DoCanWriteCoil(static_cast<Word>(start + i), bits[i]);
    if (status != iwsAllowWrite) return refuse(RefusalOf(status));
  }
  try {
    for (Integer i = 0; i < count; ++i) DoSetCoilValue(static_cast<Word>(start + i), bits[i]);
  } catch (...) {
    return refuse(4);
  }
  if (broadcast || !ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(15);
  reply.PutWordHiLo(start);
  reply.PutWordHiLo(count);
  EmitErrorCheck();
}

void TModbusServer::WriteMultipleRegisters() {
  TQueryReader query(*FActiveTransaction->QueryBuffer(), FMode);
  bool broadcast = Broadcast();
  auto refuse = [&](Byte code) {
    if (!broadcast) BuildExceptionReply(code);
  };
  Word start, count;
  Byte refusal = 0;
  if (!ReadRange(query, 123, start, count, refusal)) return refuse(refusal);
  query.ReadByte();  // the byte count is not compared
  TRegValues values(count);
  for (Word& v : values) v = query.ReadWord();
  for (Integer i = 0; i < count; ++i) {
    TItemWriteStatus status = DoCanWriteHoldingRegister(static_cast<Word>(start + i), values[i]);
    if (status != iwsAllowWrite) return refuse(RefusalOf(status));
  }
  try {
    for (Integer i = 0; i < count; ++i) DoSetHoldingRegisterValue(static_cast<Word>(start + i), values[i]);
  } catch (...) {
    return refuse(4);
  }
  if (broadcast || !ReplyEmpty()) return;
  TModbusBuffer& reply = *FActiveTransaction->ReplyBuffer();
  reply.PutByte(FAddress);
  reply.PutByte(16);
  reply.PutWordHiLo(start);
  reply.PutWordHiLo(count);
  EmitErrorCheck();
}

// ---- Event dispatchers -----------------------------------------------------------------------

namespace {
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
  return Ask(this, OnCanWriteCoil, iwsIllegalAddress, BitAddr, BitValue);
}
TItemWriteStatus TModbusServer::DoCanWriteHoldingRegister(Word RegAddr, Word RegValue) {
  return Ask(this, OnCanWriteHoldingRegister, iwsIllegalAddress, RegAddr, RegValue);
}
void TModbusServer::DoCommandHandlerException(Byte Command, TServerException Exception, Byte ExceptionCode) {
  OnCommandHandlerException(this, Command, Exception, ExceptionCode);
}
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
