#include "modbus/ModbusClientDecode.h"

#include "modbus/ModbusFraming.h"
#include "modbus/ModbusStrings.h"

namespace {

// Reads fields at the cursor and steps past them, refusing to read into the error check.
class TFieldReader {
public:
  TFieldReader(TModbusBuffer& buffer, TTransmissionMode mode, Integer offset)
      : FBuffer(buffer), FLimit(buffer.Size() - ErrorCheckSize(mode)) {
    FBuffer.SetPosition(offset);
  }
  void Require(Integer n) const {
    if (n < 0 || FBuffer.Position() + n > FLimit) RaiseInternalError();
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
  void ReadWords(TRegValues& values) {
    for (Word& v : values) v = ReadWord();
  }
  void ReadBits(TBitValues& bits) {
    Require(bits.empty() ? 1 : CalcBitByteCount(static_cast<Integer>(bits.size())));
    UnpackBits(FBuffer, bits);
  }
  Integer Position() const { return FBuffer.Position(); }

private:
  TModbusBuffer& FBuffer;
  Integer FLimit;
};

void Expect(bool condition) {
  if (!condition) RaiseInternalError();
}

TDiagnosticAction ActionOf(Word subFunction, Word data) {
  for (int a = daReturnQueryData; a <= daClearOverrunCounterAndFlag; ++a) {
    auto action = static_cast<TDiagnosticAction>(a);
    if (DiagnosticSubFunction(action) == subFunction)
      return action == daRestartCommsOption && data == 0xFF00 ? daRestartCommsOptionAndClearEventLog : action;
  }
  RaiseModbusError(SDiagnosticActionUnknown);
}

bool EchoesData(TDiagnosticAction action) {
  return action == daReturnQueryData || action == daRestartCommsOption ||
         action == daRestartCommsOptionAndClearEventLog || action == daClearCountersAndDiagnosticRegister ||
         action == daClearOverrunCounterAndFlag;
}

void DecodeBits(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  r.Bits.assign(r.Count, false);
  if (!reply) return;
  Expect(reply->ReadByte() == CalcBitByteCount(r.Count));
  reply->ReadBits(r.Bits);
}

void DecodeRegisters(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  r.Regs.assign(r.Count, 0);
  if (!reply) return;
  Expect(reply->ReadByte() / 2 == r.Count);
  reply->ReadWords(r.Regs);
}

void DecodeEcho(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Address = query.ReadWord();
  r.Value = query.ReadWord();
  r.BitValue = r.Value == 0xFF00;
  if (!reply) return;
  Expect(reply->ReadWord() == r.Address);
  Expect(reply->ReadWord() == r.Value);
}

void DecodeDiagnostics(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  Word subFunction = query.ReadWord();
  Word data = query.ReadWord();
  r.Action = ActionOf(subFunction, data);
  if (!reply) return;
  Expect(reply->ReadWord() == subFunction);
  Word replyData = reply->ReadWord();
  if (EchoesData(r.Action))
    Expect(replyData == data);
  else
    r.Result = replyData;
}

void DecodeWriteBits(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  query.ReadByte();
  r.Bits.assign(r.Count, false);
  query.ReadBits(r.Bits);
  if (!reply) return;
  Expect(reply->ReadWord() == r.Start);
  Expect(reply->ReadWord() == r.Count);
}

void DecodeWriteRegisters(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  query.ReadByte();
  r.Regs.assign(r.Count, 0);
  query.ReadWords(r.Regs);
  if (!reply) return;
  Expect(reply->ReadWord() == r.Start);
  Expect(reply->ReadWord() == r.Count);
}

void DecodeIdentification(TFieldReader* reply, TDecodedReply& r) {
  if (!reply) return;
  Byte count = reply->ReadByte();
  reply->Require(count);
  r.Identification.resize(count);
  for (Byte& b : r.Identification) b = reply->ReadByte();
}

void DecodeReadFileRecords(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  Integer byteCount = query.ReadByte();
  while (query.Position() < 3 + byteCount) {
    query.ReadByte();  // reference type
    Word file = query.ReadWord();
    Word start = query.ReadWord();
    Word count = query.ReadWord();
    r.Records->Add(file, start, count);
  }
  if (!reply) return;
  Integer expected = 0;
  for (Integer i = 0; i < r.Records->Count(); ++i) expected += 2 * r.Records->Items(i)->RegCount() + 2;
  Expect(reply->ReadByte() == expected);
  for (Integer i = 0; i < r.Records->Count(); ++i) {
    TModbusFileRecord* record = r.Records->Items(i);
    Expect(reply->ReadByte() == 2 * record->RegCount() + 1);
    Expect(reply->ReadByte() == 6);
    for (Integer k = 0; k < record->RegCount(); ++k) record->SetRegValue(k, reply->ReadWord());
  }
}

void DecodeWriteFileRecords(TModbusTransaction& t, TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  Integer byteCount = query.ReadByte();
  while (query.Position() < 3 + byteCount) {
    query.ReadByte();  // reference type
    Word file = query.ReadWord();
    Word start = query.ReadWord();
    Word count = query.ReadWord();
    TRegValues values(count);
    query.ReadWords(values);
    r.Records->Add(file, start, values);
  }
  if (!reply) return;
  TModbusBuffer& q = *t.QueryBuffer();
  TModbusBuffer& a = *t.ReplyBuffer();
  Expect(a.Size() == q.Size() && std::equal(q.StartPtr(), q.StartPtr() + q.Size(), a.StartPtr()));
}

void DecodeMaskWrite(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Address = query.ReadWord();
  r.AndMask = query.ReadWord();
  r.OrMask = query.ReadWord();
  if (!reply) return;
  Expect(reply->ReadWord() == r.Address);
  Expect(reply->ReadWord() == r.AndMask);
  Expect(reply->ReadWord() == r.OrMask);
}

void DecodeReadWrite(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  r.WriteStart = query.ReadWord();
  r.WriteCount = query.ReadWord();
  query.ReadByte();
  r.Regs.assign(r.Count, 0);
  r.WriteRegs.assign(r.WriteCount, 0);
  query.ReadWords(r.WriteRegs);
  if (!reply) return;
  Expect(reply->ReadByte() / 2 == r.Count);
  reply->ReadWords(r.Regs);
}

}  // namespace

TDecodedReply DecodeClientReply(TModbusTransaction& Transaction, TTransmissionMode Mode) {
  TDecodedReply r;
  TModbusBuffer& queryBuffer = *Transaction.QueryBuffer();
  TModbusBuffer& replyBuffer = *Transaction.ReplyBuffer();
  try {
    r.Command = GetCommandCode(queryBuffer);
    if (r.Command == 20 || r.Command == 21) r.Records = std::make_unique<TModbusFileRecordList>();
    TFieldReader query(queryBuffer, Mode, 2);
    std::unique_ptr<TFieldReader> replyReader;
    if (Transaction.Info.Reply == srNormalReply) replyReader = std::make_unique<TFieldReader>(replyBuffer, Mode, 2);
    TFieldReader* reply = replyReader.get();
    switch (r.Command) {
      case 1: case 2: DecodeBits(query, reply, r); break;
      case 3: case 4: DecodeRegisters(query, reply, r); break;
      case 5: case 6: DecodeEcho(query, reply, r); break;
      case 7:
        r.Bits.assign(8, false);
        if (reply) reply->ReadBits(r.Bits);
        break;
      case 8: DecodeDiagnostics(query, reply, r); break;
      case 15: DecodeWriteBits(query, reply, r); break;
      case 16: DecodeWriteRegisters(query, reply, r); break;
      case 17: DecodeIdentification(reply, r); break;
      case 20: DecodeReadFileRecords(query, reply, r); break;
      case 21: DecodeWriteFileRecords(Transaction, query, reply, r); break;
      case 22: DecodeMaskWrite(query, reply, r); break;
      case 23: DecodeReadWrite(query, reply, r); break;
      default: break;
    }
  } catch (const EModbusError&) {
    Transaction.Info.Reply = srUnmatchedReply;
  }
  return r;
}
