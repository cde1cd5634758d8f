#!/usr/bin/python3
"""Writes the starting inputs of the Modbus decoder fuzz corpus (tests/modbus/corpus/seed-*):
sound and spoiled replies to each query of FuzzQueries, server queries, monitor frames, in RTU and
ASCII framing. Layout of an input: see tests/modbus/fuzz_decoders.h."""
import os, sys

def crc(data):
    c = 0xFFFF
    for b in data:
        c ^= b
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    return bytes([c & 0xFF, c >> 8])

def lrc(data):
    return bytes([(-sum(data)) & 0xFF])

def rtu(frame):
    return frame + crc(frame)

def ascii_(frame):
    return b":" + (frame + lrc(frame)).hex().upper().encode() + b"\r\n"

H = bytes.fromhex
replies = {  # query index -> sound replies (without check)
    0: [H("01 01 02 55 01")],
    1: [H("01 02 03 AA 55 07")],
    2: [H("01 03 1A") + bytes(range(26)), H("01 83 02"), H("01 03 1A") + bytes(24), H("01 03 12") + bytes(18)],
    3: [H("01 04 04 12 34 56 78")],
    4: [H("01 05 00 07 FF 00")],
    5: [H("01 06 00 64 00 08"), H("01 86 04")],
    6: [H("01 07 55")],
    7: [H("01 08 00 00 A5 37")],
    8: [H("01 08 00 0B 00 05")],
    9: [H("01 0F 00 00 00 0A")],
    10: [H("01 10 00 00 00 02")],
    11: [H("01 11 05 01 FF 41 42 43")],
    12: [H("01 14 0A 05 06 00 01 00 02 03 06 00 03")],
    13: [H("01 15 0B 06 00 04 00 01 00 02 AA AA BB BB")],
    14: [H("01 16 00 04 FF F2 00 25")],
    15: [H("01 17 06 00 01 00 02 00 03")],
}
queries = [H(q) for q in (
    "01 01 00 00 00 0A", "01 02 00 00 00 0A", "01 03 00 00 00 0D", "01 04 00 00 00 02",
    "01 05 00 01 FF 00", "01 06 00 64 00 08", "01 0F 00 00 00 0A 02 FF 03",
    "01 10 00 00 00 02 04 00 01 00 02", "00 06 00 64 00 07", "01 03 FF FF 00 02",
    "01 10 00 00 00 03 02 00 01", "01 11", "01 2B 0E 01 00")]

def main(folder):
    os.makedirs(folder, exist_ok=True)
    inputs = []
    for index, frames in replies.items():
        for f in frames:
            inputs.append(bytes([0, index]) + rtu(f))
            inputs.append(bytes([1, index]) + ascii_(f))
    for q in queries:
        inputs.append(bytes([2, 0]) + rtu(q))
        inputs.append(bytes([3, 0]) + ascii_(q))
        inputs.append(bytes([4, 0]) + rtu(q))
        inputs.append(bytes([5, 0]) + ascii_(q))
    for n, data in enumerate(inputs):
        with open(os.path.join(folder, "seed-%03d" % n), "wb") as out:
            out.write(data)
    print(len(inputs), "seeds in", folder)

main(sys.argv[1] if len(sys.argv) > 1 else
     os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/modbus/corpus"))
