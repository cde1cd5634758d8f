/*
 * Turns method calls into Modbus queries and finished transactions into events. A request method
 * checks the connection, then any limits on its arguments, and passes a builder for the function
 * code and data to QueueRequest, which gives it to the connection. When the transaction ends,
 * DoneTransaction decodes the reply or hands a custom one over raw, fires the events and then
 * updates the run of timeouts. The connection pointer is shared by both halves and is kept valid
 * by SetConnection and Notification.
 */
#include "modbus/ModbusClient.h"

#include "modbus/ModbusConnection.h"
#include "modbus/ModbusRequests.h"
#include "modbus/ModbusStrings.h"
#include "platform/classes/Properties.h"

// The table is built on the first call and shared by all instances. The strings are the published
// names, so renaming a C++ member does not change them, and changing a string breaks whatever
// looks the property up by name.
const TClassInfo& TModbusClient::StaticClassInfo() {
  using C = TModbusClient;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TModbusClient")
      .Property(u"Connection", &C::Connection, &C::SetConnection)
      .Property(u"MaxConsecutiveTimeouts", &C::MaxConsecutiveTimeouts, &C::SetMaxConsecutiveTimeouts).Default(-1)
      .Property(u"ServerAddress", &C::ServerAddress, &C::SetServerAddress).Default(1)
      .Property(u"OnCoilsRead", &C::OnCoilsRead)
      .Property(u"OnConsecutiveTimeoutLimitExceed", &C::OnConsecutiveTimeoutLimitExceed)
      .Property(u"OnCustomTransactionComplete", &C::OnCustomTransactionComplete)
      .Property(u"OnDiagnostics", &C::OnDiagnostics)
      .Property(u"OnDiscreteInputsRead", &C::OnDiscreteInputsRead)
      .Property(u"OnExceptionStatusRead", &C::OnExceptionStatusRead)
      .Property(u"OnFileRecordRead", &C::OnFileRecordRead)
      .Property(u"OnFileRecordWrite", &C::OnFileRecordWrite)
      .Property(u"OnHoldingRegistersRead", &C::OnHoldingRegistersRead)
      .Property(u"OnInputRegistersRead", &C::OnInputRegistersRead)
      .Property(u"OnMultipleCoilsWrite", &C::OnMultipleCoilsWrite)
      .Property(u"OnMultipleRegistersReadWrite", &C::OnMultipleRegistersReadWrite)
      .Property(u"OnMultipleRegistersWrite", &C::OnMultipleRegistersWrite)
      .Property(u"OnServerIdentificationReport", &C::OnServerIdentificationReport)
      .Property(u"OnSingleCoilWrite", &C::OnSingleCoilWrite)
      .Property(u"OnSingleRegisterMaskWrite", &C::OnSingleRegisterMaskWrite)
      .Property(u"OnSingleRegisterWrite", &C::OnSingleRegisterWrite)
      .Property(u"OnTransactionProcessed", &C::OnTransactionProcessed)
      .Property(u"OnTranslateExceptionCode", &C::OnTranslateExceptionCode)
      .Build();
  return info;
}

TModbusClient::TModbusClient(TComponent* AOwner) : TComponent(AOwner) {}

// Going through the setter takes this client off the connection's list, so the connection is not
// left with a pointer to a destroyed object.
TModbusClient::~TModbusClient() { SetConnection(nullptr); }

// Leaves the old connection completely before joining the new one, so the client is registered
// with one connection at most. Setting the same connection again returns early and does not
// register twice.
void TModbusClient::SetConnection(TModbusConnection* Value) {
  if (Value == FConnection) return;
  if (FConnection) {
    FConnection->UnregisterClient(this);
    FConnection->RemoveFreeNotification(this);
  }
  FConnection = Value;
  if (FConnection) {
    FConnection->RegisterClient(this);
    // Asks to be told when the connection is destroyed; Notification relies on this to clear the
    // pointer.
    FConnection->FreeNotification(this);
  }
}

void TModbusClient::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The connection is going away by itself, so the pointer is only dropped. Going through
  // SetConnection here would call back into an object under destruction.
  if (Operation == opRemove && AComponent == FConnection) FConnection = nullptr;
}

void TModbusClient::SetMaxConsecutiveTimeouts(Integer Value) {
  // Every negative value means no limit and is stored as -1, so setting -5 while the limit is
  // already -1 changes nothing.
  if (Value < -1) Value = -1;
  if (Value == FMaxConsecutiveTimeouts) return;
  FMaxConsecutiveTimeouts = Value;
  // Timeouts counted under the old limit do not count towards the new one.
  FConsecutiveTimeoutCount = 0;
}

void TModbusClient::SetServerAddress(Byte Value) {
  if (Value == FServerAddress) return;
  // Pending queries were made for the old server, so they are discarded before the address
  // changes. Setting the same address returns earlier and keeps the queue.
  if (FConnection) FConnection->DiscardPendingTransactions(this);
  FServerAddress = Value;
}

// Guards every request and the completion. A connection that is still loading or in the designer
// counts as not connected even when its Active property is set.
void TModbusClient::CheckConnected() const {
  if (!FConnection || !FConnection->Active() || FConnection->IsLoadingOrDesigning())
    RaiseModbusError(SNoActiveConnection);
}

// The exact opposite of CheckConnected: in any state one of the two raises and the other returns.
void TModbusClient::CheckDisconnected() const {
  if (FConnection && FConnection->Active() && !FConnection->IsLoadingOrDesigning())
    RaiseModbusError(SClientMustBeDisconnected);
}

// ---- Requests --------------------------------------------------------------------------------

Cardinal TModbusClient::QueueRequest(const std::function<void(TModbusBuffer&)>& Build, void* UserData, bool Custom,
                                     bool Promiscuous) {
  // FConnection is used without a test, so each caller runs CheckConnected first. Most builders
  // capture the caller's locals by reference and therefore have to be run before this call
  // returns, not stored for later.
  return FConnection->QueueTransaction(this, UserData, Build, Custom, Promiscuous);
}

namespace {
auto StartCount(Byte command, Word start, Word count) {
  // Captures by value because the returned builder outlives the parameters of this function.
  return [=](TModbusBuffer& q) { PutStartCount(q, command, start, count); };
}

// Functions 20 and 21: the byte count, then per record reference type 6, file, start and count;
// a write carries each record's values after its header.
void PutFileRecords(TModbusBuffer& q, Byte command, Integer byteCount, TModbusFileRecordList& records) {
  q.PutByte(command);
  // The count has to match what the loop writes: 7 bytes for each record, plus two per register
  // for function 21. Records of 3 and 1 registers written together give 13 + 9 = 22.
  q.PutByte(static_cast<Byte>(byteCount));
  for (Integer i = 0; i < records.Count(); ++i) {
    TModbusFileRecord* record = records.Items(i);
    q.PutByte(6);
    q.PutWordHiLo(record->FileID());
    q.PutWordHiLo(record->StartReg());
    q.PutWordHiLo(static_cast<Word>(record->RegCount()));
    // The header announces RegCount() registers while the loop sends what Values() holds, so the
    // two must agree for the frame to be consistent.
    if (command == 21)
      for (Word v : record->Values()) q.PutWordHiLo(v);
  }
}
}  // namespace

// Functions 1 to 4: start and count, nothing more.
Cardinal TModbusClient::QueueRead(Byte Command, Word Start, Word Count, void* UserData) {
  CheckConnected();
  // Functions 1 and 2 address bits and 3 and 4 address registers; the two kinds have different
  // limits on how many one request may ask for.
  CheckRange(Start, Count, Command <= 2 ? ReadBitsRule : ReadRegsRule);
  return QueueRequest(StartCount(Command, Start, Count), UserData);
}

Cardinal TModbusClient::ReadCoils(Word StartBit, Word BitCount, void* UserData) {
  return QueueRead(1, StartBit, BitCount, UserData);
}

Cardinal TModbusClient::ReadDiscreteInputs(Word StartBit, Word BitCount, void* UserData) {
  return QueueRead(2, StartBit, BitCount, UserData);
}

Cardinal TModbusClient::ReadHoldingRegisters(Word StartReg, Word RegCount, void* UserData) {
  return QueueRead(3, StartReg, RegCount, UserData);
}

Cardinal TModbusClient::ReadInputRegisters(Word StartReg, Word RegCount, void* UserData) {
  return QueueRead(4, StartReg, RegCount, UserData);
}

Cardinal TModbusClient::WriteSingleCoil(Word BitAddr, bool BitValue, void* UserData) {
  CheckConnected();
  // No range check is needed, since a single item has no count and any Word is a possible address.
  return QueueRequest([&](TModbusBuffer& q) { PutWriteSingleCoil(q, BitAddr, BitValue); }, UserData);
}

Cardinal TModbusClient::WriteSingleRegister(Word RegAddr, Word RegValue, void* UserData) {
  CheckConnected();
  // A single write has the same layout as a read, a command and two words, so the value travels in
  // the place of the count.
  return QueueRequest(StartCount(6, RegAddr, RegValue), UserData);
}

Cardinal TModbusClient::ReadExceptionStatus(void* UserData) {
  CheckConnected();
  // The query is the function code alone.
  return QueueRequest([](TModbusBuffer& q) { q.PutByte(7); }, UserData);
}

Cardinal TModbusClient::Diagnostics(TDiagnosticAction Action, void* UserData) {
  CheckConnected();
  // Only two actions send a non-zero data word. 0xFF00 is what tells the server to clear its event
  // log as well when it restarts communications; the word sent with daReturnQueryData is one the
  // server is expected to echo.
  Word data = Action == daReturnQueryData ? 0xA537 : Action == daRestartCommsOptionAndClearEventLog ? 0xFF00 : 0;
  // The sub-function and the data word take the places of start and count.
  return QueueRequest(StartCount(8, DiagnosticSubFunction(Action), data), UserData);
}

Cardinal TModbusClient::WriteMultipleCoils(Word StartBit, const TBitValues& BitValues, void* UserData) {
  CheckConnected();
  // The number of coils comes from the vector, so the check also covers an argument too long for
  // the Word count in the frame.
  CheckRange(StartBit, static_cast<Integer>(BitValues.size()), WriteBitsRule);
  return QueueRequest([&](TModbusBuffer& q) { PutWriteMultipleCoils(q, StartBit, BitValues); }, UserData);
}

Cardinal TModbusClient::WriteMultipleRegisters(Word StartReg, const TRegValues& RegValues, void* UserData) {
  CheckConnected();
  CheckRange(StartReg, static_cast<Integer>(RegValues.size()), WriteRegsRule);
  return QueueRequest([&](TModbusBuffer& q) { PutWriteMultipleRegisters(q, StartReg, RegValues); }, UserData);
}

Cardinal TModbusClient::ReportServerID(void* UserData) {
  CheckConnected();
  return QueueRequest([](TModbusBuffer& q) { q.PutByte(17); }, UserData);
}

Cardinal TModbusClient::ReadFileRecord(TModbusFileRecordList* FileRecList, void* UserData) {
  CheckConnected();
  // A null list counts as empty and is refused below with the same error as an empty one.
  Integer records = FileRecList ? FileRecList->Count() : 0;
  // Predicts the size of the answer: function code and byte count, then for each record two bytes
  // of header and two per register.
  Integer answer = 2;
  for (Integer i = 0; i < records; ++i) answer += 2 * FileRecList->Items(i)->RegCount() + 2;
  // Query and answer must each fit the 253 bytes that a Modbus frame leaves for function code and
  // data. 35 records make a query of 247 bytes and 36 would make 254; a single record of 124
  // registers gives an answer of 252, one of 125 gives 254 and is refused.
  if (records < 1 || 2 + 7 * records > 253 || answer > 253) RaiseModbusError(SFileRecordListInvalid);
  return QueueRequest([&](TModbusBuffer& q) { PutFileRecords(q, 20, 7 * records, *FileRecList); }, UserData);
}

Cardinal TModbusClient::WriteFileRecord(TModbusFileRecordList* FileRecList, void* UserData) {
  CheckConnected();
  Integer records = FileRecList ? FileRecList->Count() : 0;
  Integer byteCount = 0;
  // Values travel in the query here, so each record costs its 7-byte header plus two bytes per
  // register.
  for (Integer i = 0; i < records; ++i) byteCount += 7 + 2 * FileRecList->Items(i)->RegCount();
  // The 2 stands for function code and byte count. One record of 122 registers gives 251 + 2 = 253
  // and just fits. The limit also keeps byteCount within the single byte that PutFileRecords
  // writes.
  if (records < 1 || byteCount + 2 > 253) RaiseModbusError(SFileRecordListInvalid);
  return QueueRequest([&](TModbusBuffer& q) { PutFileRecords(q, 21, byteCount, *FileRecList); }, UserData);
}

Cardinal TModbusClient::MaskWriteSingleRegister(Word RegAddr, Word AndMask, Word OrMask, void* UserData) {
  CheckConnected();
  return QueueRequest([&](TModbusBuffer& q) {
    // The shared builder writes command, address and AND mask; the OR mask must follow directly,
    // as the server reads the fields by position.
    StartCount(22, RegAddr, AndMask)(q);
    q.PutWordHiLo(OrMask);
  }, UserData);
}

Cardinal TModbusClient::ReadWriteMultipleRegisters(Word StartRegToRead, Word RegCountToRead, Word StartRegToWrite,
                                                   const TRegValues& RegValuesToWrite, void* UserData) {
  CheckConnected();
  Integer writeCount = static_cast<Integer>(RegValuesToWrite.size());
  // The two ranges are checked separately: the read part by the rule for plain register reads, the
  // write part by a rule of its own, because its values share the query with the read range.
  CheckRange(StartRegToRead, RegCountToRead, ReadRegsRule);
  CheckRange(StartRegToWrite, writeCount, ReadWriteRegsRule);
  return QueueRequest([&](TModbusBuffer& q) {
    StartCount(23, StartRegToRead, RegCountToRead)(q);
    q.PutWordHiLo(StartRegToWrite);
    q.PutWordHiLo(static_cast<Word>(writeCount));
    // Bytes, not registers: three values give 6.
    q.PutByte(static_cast<Byte>(2 * writeCount));
    for (Word v : RegValuesToWrite) q.PutWordHiLo(v);
  }, UserData);
}

Cardinal TModbusClient::InitCustomTransaction(Byte Command, const std::vector<Byte>& Data, bool Promiscuous,
                                              void* UserData) {
  CheckConnected();
  Integer size = static_cast<Integer>(Data.size());
  // With the function code in front, 252 data bytes fill the 253 available.
  if (size > 252) RaiseModbusErrorFmt(SRequestDataSizeInvalid, {size});
  return QueueRequest([&](TModbusBuffer& q) {
    q.PutByte(Command);
    // PutBlock ignores a size of 0, so empty Data sends the function code alone.
    q.PutBlock(Data.data(), size);
  }, UserData, true, Promiscuous);
}

// ---- Completion ------------------------------------------------------------------------------

void TModbusClient::DoneTransaction(TModbusTransaction* Transaction) {
  // Raises if the connection is no longer active, and then no event is fired for this transaction.
  CheckConnected();
  // The code is taken from the query, which exists even when no reply arrived.
  Byte command = GetCommandCode(*Transaction->QueryBuffer());
  if (Transaction->Custom) {
    // A promiscuous transaction may be answered by another server, so the address in Info is
    // replaced by the one in the reply. The comparison relies on the order of the enumeration:
    // outcomes from srUnmatchedReply on have a reply frame to read.
    if (Transaction->Promiscuous && Transaction->Info.Reply >= srUnmatchedReply)
      Transaction->Info.Address = GetFrameAddress(*Transaction->ReplyBuffer());
    DoCustomTransactionComplete(Transaction, command);
  } else {
    ProcessReply(*Transaction, command);
  }
  // Fires after the specific event, for standard and custom transactions alike. The timeout count
  // is updated last, so handlers of both events still see the count from before this transaction.
  DoTransactionProcessed(Transaction->Info, command, Transaction->Custom);
  UpdateConsecutiveTimeouts(Transaction->Info);
}

// Decodes once into r and passes on the fields that belong to the command. The values live in r
// and are gone when this method returns, so a handler copies what it wants to keep.
void TModbusClient::ProcessReply(TModbusTransaction& Transaction, Byte Command) {
  TDecodedReply r = DecodeClientReply(Transaction, FConnection->TransmissionMode());
  const TTransactionInfo& info = Transaction.Info;
  switch (Command) {
    case 1: DoCoilsRead(info, r.Start, r.Count, r.Bits); break;
    case 2: DoDiscreteInputsRead(info, r.Start, r.Count, r.Bits); break;
    case 3: DoHoldingRegistersRead(info, r.Start, r.Count, r.Regs); break;
    case 4: DoInputRegistersRead(info, r.Start, r.Count, r.Regs); break;
    case 5: DoSingleCoilWrite(info, r.Address, r.BitValue); break;
    case 6: DoSingleRegisterWrite(info, r.Address, r.Value); break;
    case 7: DoExceptionStatusRead(info, r.Bits); break;
    case 8: DoDiagnostics(info, r.Action, r.Result); break;
    case 15: DoMultipleCoilsWrite(info, r.Start, r.Count, r.Bits); break;
    case 16: DoMultipleRegistersWrite(info, r.Start, r.Count, r.Regs); break;
    case 17:
      // The count is derived from the decoded data, so the two arguments always agree.
      DoServerIdentificationReport(info, static_cast<Integer>(r.Identification.size()), r.Identification);
      break;
    case 20: DoFileRecordRead(info, r.Records.get()); break;
    case 21: DoFileRecordWrite(info, r.Records.get()); break;
    case 22: DoSingleRegisterMaskWrite(info, r.Address, r.AndMask, r.OrMask); break;
    case 23:
      DoMultipleRegistersReadWrite(info, r.Start, r.Count, r.Regs, r.WriteStart, r.WriteCount, r.WriteRegs);
      break;
    // A code with no event of its own still reaches OnTransactionProcessed through the caller.
    default: break;
  }
}

void TModbusClient::UpdateConsecutiveTimeouts(const TTransactionInfo& Info) {
  if (FMaxConsecutiveTimeouts < 0) return;
  // Outcomes ordered before srUnmatchedReply count as unanswered; any reply, even an unmatched
  // one, ends the run.
  if (Info.Reply < srUnmatchedReply) {
    FConsecutiveTimeoutCount += Info.Retries;
    // The limit itself is still allowed. With a limit of 3 and Retries of 2, the first failure
    // gives 2, the second gives 4 and fires. The cast cannot meet a negative limit because of the
    // early return.
    if (FConsecutiveTimeoutCount > static_cast<Cardinal>(FMaxConsecutiveTimeouts)) {
      // Cleared before the event, so the handler sees 0 and the event comes again only after a new
      // run of timeouts.
      FConsecutiveTimeoutCount = 0;
      DoConsecutiveTimeoutLimitExceed();
    }
  } else {
    FConsecutiveTimeoutCount = 0;
  }
}

String TModbusClient::ExceptionCodeToStr(Byte ExceptionCode) {
  static constexpr const Char* texts[] = {SUnknownExceptionCode, SIllegalCommand,      SIllegalDataAddress,
                                          SIllegalDataValue,     SServerFailure,       SAcknowledge,
                                          SServerBusy,           SNegativeAcknowledge, SMemoryParityError};
  // The table is indexed by the code: 1 to 8 have their own text, while 0 and anything from 9 up
  // share the unknown text. Adding a text means raising the 9 as well.
  String description = texts[ExceptionCode < 9 ? ExceptionCode : 0];
  // The handler receives the built-in text and may replace it.
  DoTranslateExceptionCode(ExceptionCode, description);
  return description;
}

// ---- Event dispatchers -----------------------------------------------------------------------

void TModbusClient::DoCoilsRead(const TTransactionInfo& Info, Word StartBit, Word BitCount, const TBitValues& BitValues) {
  OnCoilsRead(this, Info, StartBit, BitCount, BitValues);
}
void TModbusClient::DoConsecutiveTimeoutLimitExceed() { OnConsecutiveTimeoutLimitExceed(this); }
// The handler gets the transaction itself instead of decoded values, since the layout of a custom
// reply is known only to the application.
void TModbusClient::DoCustomTransactionComplete(TModbusTransaction* Transaction, Byte Command) {
  OnCustomTransactionComplete(this, Transaction, Command);
}
void TModbusClient::DoDiagnostics(const TTransactionInfo& Info, TDiagnosticAction Action, Word Result) {
  OnDiagnostics(this, Info, Action, Result);
}
void TModbusClient::DoDiscreteInputsRead(const TTransactionInfo& Info, Word StartBit, Word BitCount,
                                         const TBitValues& BitValues) {
  OnDiscreteInputsRead(this, Info, StartBit, BitCount, BitValues);
}
void TModbusClient::DoExceptionStatusRead(const TTransactionInfo& Info, const TExceptionStatusValues& StatusValues) {
  OnExceptionStatusRead(this, Info, StatusValues);
}
// FileRecList belongs to the decoded reply and must not be kept or freed by the handler.
void TModbusClient::DoFileRecordRead(const TTransactionInfo& Info, TModbusFileRecordList* FileRecList) {
  OnFileRecordRead(this, Info, FileRecList);
}
void TModbusClient::DoFileRecordWrite(const TTransactionInfo& Info, TModbusFileRecordList* FileRecList) {
  OnFileRecordWrite(this, Info, FileRecList);
}
void TModbusClient::DoHoldingRegistersRead(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                           const TRegValues& RegValues) {
  OnHoldingRegistersRead(this, Info, StartReg, RegCount, RegValues);
}
void TModbusClient::DoInputRegistersRead(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                         const TRegValues& RegValues) {
  OnInputRegistersRead(this, Info, StartReg, RegCount, RegValues);
}
void TModbusClient::DoMultipleCoilsWrite(const TTransactionInfo& Info, Word StartBit, Word BitCount,
                                         const TBitValues& BitValues) {
  OnMultipleCoilsWrite(this, Info, StartBit, BitCount, BitValues);
}
// One transaction reports both halves: the registers read and the range that was written.
void TModbusClient::DoMultipleRegistersReadWrite(const TTransactionInfo& Info, Word StartRegToRead,
                                                 Word RegCountToRead, const TRegValues& RegValuesToRead,
                                                 Word StartRegToWrite, Word RegCountToWrite,
                                                 const TRegValues& RegValuesToWrite) {
  OnMultipleRegistersReadWrite(this, Info, StartRegToRead, RegCountToRead, RegValuesToRead, StartRegToWrite,
                               RegCountToWrite, RegValuesToWrite);
}
void TModbusClient::DoMultipleRegistersWrite(const TTransactionInfo& Info, Word StartReg, Word RegCount,
                                             const TRegValues& RegValues) {
  OnMultipleRegistersWrite(this, Info, StartReg, RegCount, RegValues);
}
void TModbusClient::DoServerIdentificationReport(const TTransactionInfo& Info, Integer Count,
                                                 const TServerIdentificationData& Data) {
  OnServerIdentificationReport(this, Info, Count, Data);
}
void TModbusClient::DoSingleCoilWrite(const TTransactionInfo& Info, Word BitAddr, bool BitValue) {
  OnSingleCoilWrite(this, Info, BitAddr, BitValue);
}
void TModbusClient::DoSingleRegisterMaskWrite(const TTransactionInfo& Info, Word RegAddr, Word AndMask, Word OrMask) {
  OnSingleRegisterMaskWrite(this, Info, RegAddr, AndMask, OrMask);
}
void TModbusClient::DoSingleRegisterWrite(const TTransactionInfo& Info, Word RegAddr, Word RegValue) {
  OnSingleRegisterWrite(this, Info, RegAddr, RegValue);
}
void TModbusClient::DoTransactionProcessed(const TTransactionInfo& Info, Byte Command, bool Custom) {
  OnTransactionProcessed(this, Info, Command, Custom);
}
void TModbusClient::DoTranslateExceptionCode(Byte ExceptionCode, String& Description) {
  // Without a handler the built-in description stands.
  if (OnTranslateExceptionCode) OnTranslateExceptionCode(this, ExceptionCode, Description);
}
