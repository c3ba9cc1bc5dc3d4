"""Writes a type-1 Standard MIDI File from (tick, channel, message) events."""
import struct

PPQ = 480


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _track(events):
    data, last = b"", 0
    for tick, msg in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += _varlen(tick - last) + bytes(msg)
        last = tick
    data += _varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def write(path, bpm, tracks, end_tick):
    """tracks: lists of (tick, message bytes); the first track gets the tempo."""
    tempo = int(round(60_000_000 / bpm))
    head = [(0, [0xFF, 0x51, 0x03, tempo >> 16 & 0xFF, tempo >> 8 & 0xFF, tempo & 0xFF]),
            (end_tick, [0xFF, 0x01, 0x03, ord("e"), ord("n"), ord("d")])]
    chunks = [_track(head)] + [_track(t) for t in tracks]
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ) + b"".join(chunks))
