#!/usr/bin/env python3
"""Checks the pictures of a built data pack against the picture manifests and the game code.

    check_pictures.py --repo REPO --data FOLDER   (FOLDER holds dat/)

- every line of every assets/pictures-*/manifest.tsv names a valid PNG of the stated size, with a cell
  grid that divides it; palette pictures are 8-bit colour type 3 with a colour group of 16 entries per
  variant, a tRNS chunk, and pixels that use only entries 0 to 15;
- no picture is listed twice and the pack holds no picture that no manifest lists;
- every image path written in the code (string literals ending in ".png" under src/) is listed;
- the English overlay (dat/en/Image) holds exactly the pictures its words lists name, each one a
  picture some manifest lists, of the listed size.
"""
import argparse
import glob
import os
import re
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class Result:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL {what}")


def read_manifest(path):
    """[(line number, fields)] and a list of format errors."""
    entries, errors = [], []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 7:
                errors.append(f"line {n}: {len(parts)} fields instead of 7")
                continue
            try:
                numbers = [int(p) for p in parts[1:]]
            except ValueError:
                errors.append(f"line {n}: a size field is not a whole number")
                continue
            if min(numbers[:5]) <= 0 or numbers[5] < 0:
                errors.append(f"line {n}: sizes and cell counts must be positive")
                continue
            entries.append((n, parts[0], *numbers))
    return entries, errors


def _unfilter(raw, width, height, bpp, row_bytes):
    out = bytearray()
    prev = bytearray(row_bytes)
    pos = 0
    for _ in range(height):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + row_bytes])
        pos += 1 + row_bytes
        if ftype == 1:
            for i in range(bpp, row_bytes):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif ftype == 2:
            for i in range(row_bytes):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(row_bytes):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(row_bytes):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif ftype != 0:
            raise ValueError(f"unknown row filter {ftype}")
        out += line
        prev = line
    return out


def parse_png(path, want_pixels=False):
    """Reads a PNG completely: chunk CRCs, header, image data size. Returns a dict or raises ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    pos, chunks, idat = 8, {}, b""
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise ValueError(f"truncated {kind!r} chunk")
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        if kind == b"IDAT":
            idat += body
        else:
            chunks.setdefault(kind, body)
        pos += 12 + length
        if kind == b"IEND":
            break
    if b"IHDR" not in chunks or b"IEND" not in chunks or not idat:
        raise ValueError("IHDR, IDAT or IEND missing")
    width, height, depth, colour, _comp, _filt, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if colour not in CHANNELS or interlace not in (0, 1):
        raise ValueError(f"bad colour type {colour} or interlace {interlace}")
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        raise ValueError(f"image data does not inflate: {e}") from None
    bits = depth * CHANNELS[colour]
    row_bytes = (width * bits + 7) // 8
    if interlace == 0 and len(raw) != height * (row_bytes + 1):
        raise ValueError(f"image data holds {len(raw)} bytes, {height * (row_bytes + 1)} expected")
    info = dict(width=width, height=height, depth=depth, colour=colour, interlace=interlace,
                plte=len(chunks.get(b"PLTE", b"")) // 3, trns=chunks.get(b"tRNS"))
    if colour == 3 and info["plte"] == 0:
        raise ValueError("palette picture without PLTE")
    if want_pixels and interlace == 0 and depth == 8:
        info["pixels"] = _unfilter(raw, width, height, max(1, bits // 8), row_bytes)
    return info


def check_picture(info, width, height, cw, ch, cells, groups):
    """Problems of one decoded picture against its manifest line."""
    problems = []
    if (info["width"], info["height"]) != (width, height):
        problems.append(f"is {info['width']}x{info['height']}, manifest says {width}x{height}")
    if width % cw or height % ch:
        problems.append(f"cells of {cw}x{ch} do not divide {width}x{height}")
    elif not 1 <= cells <= (width // cw) * (height // ch):
        problems.append(f"{cells} cells do not fit a {width // cw}x{height // ch} grid")
    if groups:
        if info["colour"] != 3 or info["depth"] != 8:
            problems.append(f"colour type {info['colour']} depth {info['depth']}, an 8-bit palette is required")
        else:
            if info["plte"] < 16 * groups:
                problems.append(f"{info['plte']} palette entries, {16 * groups} needed for {groups} groups")
            if info["trns"] is None:
                problems.append("no tRNS chunk")
            pixels = info.get("pixels")
            if pixels is not None and pixels and max(pixels) > 15:
                problems.append(f"uses palette entry {max(pixels)}, beyond the first 16")
    elif info["colour"] == 3:
        problems.append("palette picture listed with 0 colour groups")
    return problems


STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_literals(text):
    """String literals of C++ source, comments removed, each with its line number."""
    out, i, n, line = [], 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "'":
            m = re.match(r"'(?:[^'\\\n]|\\.)*'", text[i:])
            i += m.end() if m else 1
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            end = n if end < 0 else end
            out.append((line, text[i + m.end():end]))
            line += text.count("\n", i, end)
            i = end + len(m.group(1)) + 2
        elif c == '"':
            m = STRING.match(text, i)
            if not m:
                i += 1
                continue
            out.append((line, _unescape(m.group(1))))
            i = m.end()
        else:
            i += 1
    return out


def _unescape(s):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)


def literal_pattern(literal):
    """A regex over manifest paths for an image literal of the code, or None when it names no file."""
    path = literal.replace("\\", "/")
    for prefix in ("dat/Image/", "Image/"):
        if path.startswith(prefix):
            path = path[len(prefix):]
            anchored = True
            break
    else:
        anchored = False
    if path.lower() in (".png", "%s.png"):
        return None  # only an extension or a whole name filled in at run time: nothing to look up
    parts = re.split(r"(%d|%i|%s|\{\})", path)
    regex = ""
    for p in parts:
        if p in ("%d", "%i", "{}"):
            regex += r"-?\d+"
        elif p == "%s":
            regex += r"[^/]+"
        else:
            regex += re.escape(p)
    return re.compile(("^" if anchored else r"(^|/)") + regex + "$")


def check_english(data, listed, res):
    """The English pictures: named by the words lists, known to a manifest, of the same size."""
    en_root = os.path.join(data, "dat", "en", "Image")
    named = []
    for words_list in ("words-screens.txt", "words-stage.txt"):
        path = os.path.join(en_root, words_list)
        res.check(os.path.isfile(path), f"the English overlay has no {words_list}")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                named += [line.strip() for line in f if line.strip()]
    res.check(len(named) == len(set(named)), "a picture is named twice by the English words lists")
    for entry in named:
        res.check(entry.startswith("Image\\"), f"English words list entry {entry!r} is not below Image\\")
        relative = entry.split("\\", 1)[-1].replace("\\", "/")
        where = f"English {relative}"
        if relative not in listed:
            res.check(False, f"{where}: in no manifest")
            continue
        try:
            info = parse_png(os.path.join(en_root, relative), want_pixels=False)
            japanese = parse_png(os.path.join(data, "dat", "Image", relative), want_pixels=False)
        except (OSError, ValueError) as e:
            res.check(False, f"{where}: missing or broken: {e}")
            continue
        res.check((info["width"], info["height"]) == (japanese["width"], japanese["height"]),
                  f"{where}: {info['width']}x{info['height']}, the Japanese one "
                  f"{japanese['width']}x{japanese['height']}")
    on_disk = sorted(os.path.relpath(p, en_root).replace(os.sep, "/")
                     for p in glob.glob(os.path.join(en_root, "**", "*.png"), recursive=True))
    stray = [p for p in on_disk if "Image\\" + p.replace("/", "\\") not in named]
    res.check(not stray, "English pictures that no words list names: " + ", ".join(stray[:10]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--repo", required=True)
    ap.add_argument("--data", required=True, help="folder that holds dat/")
    args = ap.parse_args()
    image_root = os.path.join(args.data, "dat", "Image")
    res = Result()

    manifests = sorted(glob.glob(os.path.join(args.repo, "assets", "pictures-*", "manifest.tsv")))
    res.check(bool(manifests), "no assets/pictures-*/manifest.tsv found")
    listed = {}
    for manifest in manifests:
        group = os.path.basename(os.path.dirname(manifest))
        entries, errors = read_manifest(manifest)
        res.check(not errors, f"{group}/manifest.tsv: " + "; ".join(errors))
        for n, path, width, height, cw, ch, cells, groups in entries:
            where = f"{group}:{n} {path}"
            if path in listed:
                res.check(False, f"{where}: also listed by {listed[path]}")
                continue
            listed[path] = where
            try:
                info = parse_png(os.path.join(image_root, path), want_pixels=groups > 0)
            except FileNotFoundError:
                res.check(False, f"{where}: not in the pack")
                continue
            except (OSError, ValueError) as e:
                res.check(False, f"{where}: broken PNG: {e}")
                continue
            problems = check_picture(info, width, height, cw, ch, cells, groups)
            res.check(not problems, f"{where}: " + "; ".join(problems))

    on_disk = sorted(os.path.relpath(p, image_root).replace(os.sep, "/")
                     for p in glob.glob(os.path.join(image_root, "**", "*.png"), recursive=True))
    stray = [p for p in on_disk if p not in listed]
    res.check(not stray, "pictures in the pack that no manifest lists: " + ", ".join(stray[:10]))

    check_english(args.data, listed, res)

    paths = sorted(listed)
    used = 0
    for source in sorted(glob.glob(os.path.join(args.repo, "src", "**", "*.*"), recursive=True)):
        if not source.endswith((".cpp", ".h", ".hpp", ".cc", ".inc")):
            continue
        with open(source, encoding="utf-8", errors="replace") as f:
            literals = code_literals(f.read())
        for line, literal in literals:
            if not literal.lower().endswith(".png"):
                continue
            pattern = literal_pattern(literal)
            if pattern is None:
                continue
            used += 1
            where = f"{os.path.relpath(source, args.repo)}:{line}"
            res.check(any(pattern.search(p) for p in paths), f'{where}: "{literal}" is in no manifest')

    print(f"{len(listed)} pictures listed, {used} image paths in the code")
    print(f"{res.passed} passed, {res.failed} failed")
    return 1 if res.failed else 0


if __name__ == "__main__":
    sys.exit(main())
