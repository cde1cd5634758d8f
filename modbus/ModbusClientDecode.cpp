/*
 * Turns the query and reply bytes of one finished transaction into a TDecodedReply.
 * DecodeClientReply opens a field reader on each buffer and picks a helper by the query's function
 * code. The helper first reads the request's fields from the query, then, if it was given a reply
 * reader, checks the reply against them and takes its values. The order of the reads is the layout
 * of the frame, so they can't be swapped. A failed check raises, which ends decoding in
 * DecodeClientReply's catch block.
 */
#include "modbus/ModbusClientDecode.h"

#include <initializer_list>

#include "modbus/ModbusFieldReader.h"
#include "modbus/ModbusFraming.h"
#include "modbus/ModbusStrings.h"

namespace {

void Expect(bool condition) {
  if (!condition) RaiseInternalError();
}

// The reply repeats these query fields, in order.
void ExpectEcho(TFieldReader& reply, std::initializer_list<Word> fields) {
  for (Word field : fields) Expect(reply.ReadWord() == field);
}

// Compares the sub-function with that of each action in the enum range. The data word matters for
// restart alone: 0xFF00 turns daRestartCommsOption into daRestartCommsOptionAndClearEventLog. A
// sub-function that matches no action raises.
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
  // Sized before the reply is read, as the vector is all that tells ReadValues how many bits to
  // take; without a normal reply, Count false entries remain.
  r.Bits.assign(r.Count, false);
  if (!reply) return;
  Expect(reply->ReadByte() == CalcBitByteCount(r.Count));
  reply->ReadValues(r.Bits);
}

void DecodeRegisters(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  r.Regs.assign(r.Count, 0);
  if (!reply) return;
  // Two bytes per register: a byte count of 6 answers a request for 3.
  Expect(reply->ReadByte() / 2 == r.Count);
  reply->ReadValues(r.Regs);
}

void DecodeEcho(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Address = query.ReadWord();
  r.Value = query.ReadWord();
  r.BitValue = r.Value == 0xFF00;
  if (!reply) return;
  ExpectEcho(*reply, {r.Address, r.Value});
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

// Functions 15 and 16: the written values (bits or registers) follow the byte count.
template <class Values>
void DecodeWriteMultiple(TFieldReader& query, TFieldReader* reply, TDecodedReply& r, Values& values) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  query.ReadByte();
  values.assign(r.Count, typename Values::value_type());
  query.ReadValues(values);
  if (!reply) return;
  ExpectEcho(*reply, {r.Start, r.Count});
}

void DecodeIdentification(TFieldReader* reply, TDecodedReply& r) {
  if (!reply) return;
  Byte count = reply->ReadByte();
  // Checked before the resize, so a reply shorter than its byte count leaves Identification empty.
  reply->Require(count);
  r.Identification.resize(count);
  for (Byte& b : r.Identification) b = reply->ReadByte();
}

// Walks the file-record sub-requests of a query (reference type, file, start, count each); each
// is handed on with the cursor after its header, where a write request's values follow.
template <class Each>
void ReadRecordHeaders(TFieldReader& query, Each each) {
  // The byte count sits at position 2, so the sub-requests end at 3 + byteCount. Two read
  // sub-requests of 7 bytes give 14: the loop runs at positions 3 and 10 and stops at 17.
  Integer byteCount = query.ReadByte();
  while (query.Position() < 3 + byteCount) {
    query.ReadByte();  // reference type
    Word file = query.ReadWord();
    Word start = query.ReadWord();
    Word count = query.ReadWord();
    each(file, start, count);
  }
}

void DecodeReadFileRecords(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  ReadRecordHeaders(query, [&](Word file, Word start, Word count) { r.Records->Add(file, start, count); });
  if (!reply) return;
  // Each record comes back as a length byte, a reference type and two bytes per register. Records
  // of 2 and 3 registers give 6 + 8 = 14 here, and their own length bytes, which don't count
  // themselves, must be 5 and 7.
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
  ReadRecordHeaders(query, [&](Word file, Word start, Word count) {
    // The values must be consumed here, or the walk would take them for the next header.
    TRegValues values(count);
    query.ReadValues(values);
    r.Records->Add(file, start, values);
  });
  if (!reply) return;
  TModbusBuffer& q = *t.QueryBuffer();
  TModbusBuffer& a = *t.ReplyBuffer();
  // The reply must repeat the whole frame, address and error check included. Comparing sizes first
  // keeps std::equal from running past a shorter reply.
  Expect(a.Size() == q.Size() && std::equal(q.StartPtr(), q.StartPtr() + q.Size(), a.StartPtr()));
}

void DecodeMaskWrite(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Address = query.ReadWord();
  r.AndMask = query.ReadWord();
  r.OrMask = query.ReadWord();
  if (!reply) return;
  ExpectEcho(*reply, {r.Address, r.AndMask, r.OrMask});
}

void DecodeReadWrite(TFieldReader& query, TFieldReader* reply, TDecodedReply& r) {
  r.Start = query.ReadWord();
  r.Count = query.ReadWord();
  r.WriteStart = query.ReadWord();
  r.WriteCount = query.ReadWord();
  query.ReadByte();
  r.Regs.assign(r.Count, 0);
  r.WriteRegs.assign(r.WriteCount, 0);
  query.ReadValues(r.WriteRegs);
  if (!reply) return;
  Expect(reply->ReadByte() / 2 == r.Count);
  reply->ReadValues(r.Regs);
}

}  // namespace

TDecodedReply DecodeClientReply(TModbusTransaction& Transaction, TTransmissionMode Mode) {
  TDecodedReply r;
  TModbusBuffer& queryBuffer = *Transaction.QueryBuffer();
  TModbusBuffer& replyBuffer = *Transaction.ReplyBuffer();
  try {
    r.Command = GetCommandCode(queryBuffer);
    // Made before the file-record helpers dereference it; for the other functions Records stays
    // null.
    if (r.Command == 20 || r.Command == 21) r.Records = std::make_unique<TModbusFileRecordList>();
    TFieldReader query(queryBuffer, Mode, 2, RaiseInternalError);
    std::unique_ptr<TFieldReader> replyReader;
    // For any other outcome the reader stays null, and the helpers fill in the request's fields
    // alone.
    if (Transaction.Info.Reply == srNormalReply)
      replyReader = std::make_unique<TFieldReader>(replyBuffer, Mode, 2, RaiseInternalError);
    TFieldReader* reply = replyReader.get();
    switch (r.Command) {
      case 1: case 2: DecodeBits(query, reply, r); break;
      case 3: case 4: DecodeRegisters(query, reply, r); break;
      case 5: case 6: DecodeEcho(query, reply, r); break;
      case 7:
        r.Bits.assign(8, false);
        if (reply) reply->ReadValues(r.Bits);
        break;
      case 8: DecodeDiagnostics(query, reply, r); break;
      case 15: DecodeWriteMultiple(query, reply, r, r.Bits); break;
      case 16: DecodeWriteMultiple(query, reply, r, r.Regs); break;
      case 17: DecodeIdentification(reply, r); break;
      case 20: DecodeReadFileRecords(query, reply, r); break;
      case 21: DecodeWriteFileRecords(Transaction, query, reply, r); break;
      case 22: DecodeMaskWrite(query, reply, r); break;
      case 23: DecodeReadWrite(query, reply, r); break;
      default: break;
    }
  } catch (const EModbusError&) {
    // r is declared outside the try, so the fields decoded before the exception are still
    // returned.
    Transaction.Info.Reply = srUnmatchedReply;
  }
  return r;
}
