#pragma once
// RTU and ASCII framing as pure functions over byte buffers, so they can be tested and fuzzed
// without a line: wire bytes to frame buffers and back, the frame checks, the reply checks the
// client applies, the RTU silence and the ASCII receive scanner.
//
// Entry points for driving the decoders with arbitrary bytes (a fuzz target, say):
//   DecodeFrame(raw, count, buffer, mode, connectionMode)   wire bytes -> checked frame buffer
//   DecodeClientReply(transaction, mode)  (ModbusClientDecode.h)  a decoded reply against its query
//   TModbusServer::AnswerQuery(transaction) (ModbusServer.h)       a decoded query -> reply buffer

#include "modbus/ModbusBuffer.h"
#include "modbus/ModbusTypes.h"

// Sizes by transmission mode.
Integer ErrorCheckSize(TTransmissionMode mode);       // 2 (CRC) / 1 (LRC)
Integer InterimBufferSize(TTransmissionMode mode);    // raw wire buffer: 256 / 513
Integer PDUCapacity(TTransmissionMode mode);          // decoded frame buffer: 256 / 255
Integer SmallestRequestSize(TTransmissionMode mode);  // 4 / 3
Integer SmallestReplySize(TTransmissionMode mode);    // 5 / 4, the size of an exception reply
// The smallest raw frame DecodeFrame accepts in a connection mode (colon, CR, LF counted in ASCII).
Integer SmallestRawFrame(TTransmissionMode mode, TConnectionMode connectionMode);

// Appends the check over everything before the cursor: the LRC byte, or the CRC low byte first.
void EmitErrorCheck(TModbusBuffer& buffer, TTransmissionMode mode);
bool VerifyErrorCheck(TModbusBuffer& buffer, TTransmissionMode mode);

// Writes the wire bytes of the buffer's Size bytes into out; returns their count (0 for an empty
// buffer). "Failed to encode frame" when out is too small.
Integer EncodeFrame(TModbusBuffer& buffer, TTransmissionMode mode, Byte* out, Integer outSize);
// Empties the buffer, then fills it from the wire bytes. False for every framing fault, a short
// frame or a bad check; "Failed to decode frame" only when the buffer cannot hold the frame.
bool DecodeFrame(const Byte* raw, Integer count, TModbusBuffer& buffer, TTransmissionMode mode,
                 TConnectionMode connectionMode);

Byte GetCommandCode(TModbusBuffer& buffer);
Byte GetFrameAddress(TModbusBuffer& buffer);
bool IsReplyAddressValid(TModbusBuffer& query, TModbusBuffer& reply, bool promiscuous);
bool IsReplyCommandValid(TModbusBuffer& query, TModbusBuffer& reply);
bool IsExceptionReply(TModbusBuffer& reply, TTransmissionMode mode);
void GetReplyException(TModbusBuffer& reply, TServerException& exception, Byte& code);

// A two-wire line returns the master's own query first: does the received block start with it?
bool StartsWithQuery(const Byte* received, Integer receivedCount, const Byte* query, Integer queryCount);

// The RTU frame-end silence in milliseconds (never below 16); ASCII takes silentInterval as it is.
Cardinal CalcRealSilentInterval(TTransmissionMode mode, TBaudRate baudRate, Cardinal customBaudRate,
                                TDataBits dataBits, TParityScheme parity, TStopBits stopBits,
                                Cardinal silentInterval);

// The ASCII receiver's scan over blocks read into one buffer: a colon starts a frame (moved to the
// front), CR then LF completes it, anything else after CR drops it, characters outside a frame
// are dropped. Kept() characters are at the front of the buffer.
class TASCIIFrameScanner {
public:
  enum TState { Idle, InFrame, AfterCR, Complete };

  // Scans count new characters that were read into buffer at offset Kept().
  void Scan(Byte* buffer, Integer count);
  TState State() const { return FState; }
  bool FrameStarted() const { return FStarted; }
  Integer Kept() const { return FKept; }
  // The receive ends once the frame is complete or a started frame fell back to idle.
  bool Finished() const { return FState == Complete || (FStarted && FState == Idle); }

private:
  TState FState = Idle;
  bool FStarted = false;
  Integer FKept = 0;
};
