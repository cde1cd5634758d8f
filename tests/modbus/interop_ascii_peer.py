#!/usr/bin/python3
"""Modbus ASCII peer for the interop tests, built on pymodbus's framer, message classes and data
store, talking over a pseudo-terminal (no serial library needed).

  interop_ascii_peer.py server PATH   answer as server 1: holding register i holds 7 * i,
                                      coil i is on for odd i; prints "ready" once listening
  interop_ascii_peer.py client PATH   send a fixed set of requests to server 1, print one line
                                      per answer, then "done"
"""
import os, select, sys, termios, tty

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.factory import ClientDecoder, ServerDecoder
from pymodbus.framer.ascii_framer import ModbusAsciiFramer
from pymodbus.bit_read_message import ReadCoilsRequest
from pymodbus.bit_write_message import WriteMultipleCoilsRequest
from pymodbus.register_read_message import ReadHoldingRegistersRequest
from pymodbus.register_write_message import WriteMultipleRegistersRequest, WriteSingleRegisterRequest


def open_line(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    return fd


def serve(fd):
    store = ModbusSlaveContext(
        di=ModbusSequentialDataBlock(0, [0] * 100),
        co=ModbusSequentialDataBlock(0, [i % 2 for i in range(100)]),
        hr=ModbusSequentialDataBlock(0, [7 * i for i in range(100)]),
        ir=ModbusSequentialDataBlock(0, [0] * 100),
        zero_mode=True)
    context = ModbusServerContext(slaves={1: store}, single=False)
    framer = ModbusAsciiFramer(ServerDecoder())

    def answer(request):
        response = request.execute(context[request.unit_id])
        response.unit_id = request.unit_id
        response.transaction_id = request.transaction_id
        os.write(fd, framer.buildPacket(response))

    print("ready", flush=True)
    while True:
        data = os.read(fd, 512)
        if not data:
            return
        framer.processIncomingPacket(data, answer, unit=[1], single=False)


def request(fd, framer, message):
    message.unit_id = 1
    os.write(fd, framer.buildPacket(message))
    replies = []
    while not replies:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:
            return None
        framer.processIncomingPacket(os.read(fd, 512), replies.append, unit=[1], single=False)
    return replies[0]


def client(fd):
    framer = ModbusAsciiFramer(ClientDecoder())
    r = request(fd, framer, ReadHoldingRegistersRequest(0, 13))
    print("read_holding", *(r.registers if r and hasattr(r, "registers") else ["failed"]))
    r = request(fd, framer, WriteSingleRegisterRequest(50, 8))
    print("write_single", *( [r.address, r.value] if r and hasattr(r, "value") else ["failed"]))
    r = request(fd, framer, WriteMultipleRegistersRequest(10, [0xAAAA, 0x5555, 1]))
    print("write_multiple", *([r.address, r.count] if r and hasattr(r, "count") else ["failed"]))
    r = request(fd, framer, WriteMultipleCoilsRequest(3, [True, False, True]))
    print("write_coils", *([r.address, r.count] if r and hasattr(r, "count") else ["failed"]))
    r = request(fd, framer, ReadCoilsRequest(0, 10))
    print("read_coils", *([int(b) for b in r.bits[:10]] if r and hasattr(r, "bits") else ["failed"]))
    r = request(fd, framer, ReadHoldingRegistersRequest(95, 10))
    print("read_outside", getattr(r, "exception_code", "failed"))
    print("done", flush=True)


if __name__ == "__main__":
    role, path = sys.argv[1], sys.argv[2]
    line = open_line(path)
    serve(line) if role == "server" else client(line)
