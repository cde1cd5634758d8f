#pragma once
// One fuzz input through the library's decoders, shared by the libFuzzer target and the corpus
// replay test. Input layout:
//   byte 0  bit 0: ASCII framing (else RTU); bits 1-2: 0 client reply, 1 server query, 2 monitor
//   byte 1  client side: which of the library's queries the reply answers (FuzzQueries)
//   rest    the wire bytes received
// The client side classifies the reply as the worker thread does and decodes it against the
// query; the server side answers the decoded query through a server that allows everything.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modbus/ModbusClientDecode.h"
#include "modbus/ModbusFraming.h"
#include "modbus/ModbusServer.h"

// Queries as the client's request methods build them (address 1, without the error check), one
// or two per function code the client decodes.
inline const std::vector<std::vector<Byte>>& FuzzQueries() {
  static const std::vector<std::vector<Byte>> queries = {
      {1, 0x01, 0x00, 0x00, 0x00, 0x0A},
      {1, 0x02, 0x00, 0x05, 0x00, 0x13},
      {1, 0x03, 0x00, 0x00, 0x00, 0x0D},
      {1, 0x04, 0x00, 0x10, 0x00, 0x02},
      {1, 0x05, 0x00, 0x07, 0xFF, 0x00},
      {1, 0x06, 0x00, 0x64, 0x00, 0x08},
      {1, 0x07},
      {1, 0x08, 0x00, 0x00, 0xA5, 0x37},
      {1, 0x08, 0x00, 0x0B, 0x00, 0x00},
      {1, 0x0F, 0x00, 0x00, 0x00, 0x0A, 0x02, 0xFF, 0x03},
      {1, 0x10, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x02},
      {1, 0x11},
      {1, 0x14, 0x0E, 0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x06, 0x00, 0x02, 0x00, 0x05, 0x00, 0x01},
      {1, 0x15, 0x0B, 0x06, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02, 0xAA, 0xAA, 0xBB, 0xBB},
      {1, 0x16, 0x00, 0x04, 0xFF, 0xF2, 0x00, 0x25},
      {1, 0x17, 0x00, 0x00, 0x00, 0x03, 0x00, 0x10, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x02},
  };
  return queries;
}

inline void FuzzClientReply(const std::vector<Byte>& queryBytes, const Byte* raw, Integer count,
                            TTransmissionMode mode) {
  TModbusTransaction t(PDUCapacity(mode));
  TModbusBuffer& query = *t.QueryBuffer();
  query.PutBlock(queryBytes.data(), Integer(queryBytes.size()));
  EmitErrorCheck(query, mode);
  t.Info.Address = queryBytes[0];
  TModbusBuffer& reply = *t.ReplyBuffer();
  if (!DecodeFrame(raw, count, reply, mode, cmClient)) {
    t.Info.Reply = srInvalidFrame;
  } else if (!IsReplyAddressValid(query, reply, false)) {
    t.Info.Reply = srUnexpectedReply;
  } else if (!IsReplyCommandValid(query, reply)) {
    t.Info.Reply = srUnmatchedReply;
  } else if (IsExceptionReply(reply, mode)) {
    t.Info.Reply = srExceptionReply;
    GetReplyException(reply, t.Info.Exception, t.Info.ExceptionCode);
  } else {
    t.Info.Reply = srNormalReply;
  }
  DecodeClientReply(t, mode);
}

// A server at address 1 that accepts every command, allows every item but the last address, and
// answers reads with the address as the value.
inline TModbusServer& FuzzServer() {
  static TModbusServer* server = [] {
    auto* s = new TModbusServer(nullptr);
    s->OnAcceptCommand = [](TObject*, Byte, bool& accept) { accept = true; };
    auto allow = [](TObject*, Word a, bool& ok) { ok = a != 0xFFFF; };
    s->OnCanReadCoil = s->OnCanReadDiscreteInput = allow;
    s->OnCanReadHoldingRegister = s->OnCanReadInputRegister = allow;
    s->OnCanWriteCoil = [](TObject*, Word a, bool, TItemWriteStatus& st) {
      st = a == 0xFFFF ? iwsIllegalAddress : iwsAllowWrite;
    };
    s->OnCanWriteHoldingRegister = [](TObject*, Word a, Word v, TItemWriteStatus& st) {
      st = a == 0xFFFF ? iwsIllegalAddress : v == 0xFFFF ? iwsIllegalValue : iwsAllowWrite;
    };
    s->OnGetCoilValue = s->OnGetDiscreteInputValue = [](TObject*, Word a, bool& v) { v = a & 1; };
    s->OnGetHoldingRegisterValue = s->OnGetInputRegisterValue = [](TObject*, Word a, Word& v) { v = a; };
    return s;
  }();
  return *server;
}

inline void FuzzServerQuery(const Byte* raw, Integer count, TTransmissionMode mode) {
  TModbusTransaction t(PDUCapacity(mode));
  if (!DecodeFrame(raw, count, *t.QueryBuffer(), mode, cmServer)) return;
  t.Info.Address = GetFrameAddress(*t.QueryBuffer());
  FuzzServer().AnswerQuery(&t, mode);
  // What the server loop would send must encode.
  Byte out[513];
  EncodeFrame(*t.ReplyBuffer(), mode, out, InterimBufferSize(mode));
}

inline int FuzzModbusDecoders(const uint8_t* data, size_t size) {
  if (size < 2 || size > 600) return 0;
  const TTransmissionMode mode = (data[0] & 1) ? tmASCII : tmRTU;
  const int side = (data[0] >> 1) & 3;
  const Byte* raw = data + 2;
  const Integer count = Integer(size - 2);
  if (count > InterimBufferSize(mode)) return 0;  // the receiver never hands over more
  switch (side) {
    case 0: {
      const auto& queries = FuzzQueries();
      FuzzClientReply(queries[data[1] % queries.size()], raw, count, mode);
      break;
    }
    case 1:
      FuzzServerQuery(raw, count, mode);
      break;
    default: {
      TModbusBuffer frame(PDUCapacity(mode));
      DecodeFrame(raw, count, frame, mode, cmMonitor);
      break;
    }
  }
  return 0;
}
