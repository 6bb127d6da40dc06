"""Writes 8-bit palette PNGs with an exact PLTE and tRNS, and reads PNG headers back."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_palette_png(path, width, height, rows, palette, alpha):
    """rows: list of bytes-like rows of palette indices; palette: list of (r, g, b);
    alpha: per-index transparency for the first len(alpha) entries."""
    assert len(rows) == height and all(len(r) == width for r in rows)
    assert 1 <= len(palette) <= 256 and len(alpha) <= len(palette)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    data += _chunk(b"PLTE", b"".join(bytes((r, g, b)) for r, g, b in palette))
    data += _chunk(b"tRNS", bytes(alpha))
    data += _chunk(b"IDAT", zlib.compress(raw, 9))
    data += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def read_header(path):
    """(width, height, colour type) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG file")
    width, height, _depth, colour = struct.unpack(">IIBB", head[16:26])
    return width, height, colour
