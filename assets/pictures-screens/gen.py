"""Writes the SVG sources of the menu and story pictures and renders them.

    gen.py OUT WORK

OUT is the data pack's dat folder; the PNG files go to OUT/Image/... .
WORK keeps the generated SVG files. Every picture must be listed in
manifest.tsv with its size; a picture missing from either side, or a
rendered file of another size, fails the build.
"""
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from screens import PICTURES  # noqa: E402


def read_manifest(path):
    entries = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 7:
                raise SystemExit(f"manifest: bad line {line!r}")
            name = fields[0]
            width, height, cw, ch, cells, palettes = map(int, fields[1:])
            entries[name] = (width, height)
    return entries


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def main():
    out, work = sys.argv[1], sys.argv[2]
    manifest = read_manifest(os.path.join(HERE, "manifest.tsv"))
    missing = sorted(set(manifest) ^ set(PICTURES))
    if missing:
        raise SystemExit("manifest and pictures differ: " + ", ".join(missing))

    jobs = []
    for name, make in sorted(PICTURES.items()):
        src = os.path.join(work, "svg", name[:-4] + ".svg")
        dst = os.path.join(out, "Image", name)
        os.makedirs(os.path.dirname(src), exist_ok=True)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        with open(src, "w", encoding="utf-8") as f:
            f.write(make())
        jobs.append((name, src, dst))

    def render(job):
        name, src, dst = job
        result = subprocess.run(["rsvg-convert", "-f", "png", "-o", dst, src],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return f"{name}: rsvg-convert failed: {result.stderr.strip()}"
        size = png_size(dst)
        if size != manifest[name]:
            return f"{name}: rendered {size[0]}x{size[1]}, manifest says {manifest[name][0]}x{manifest[name][1]}"
        return None

    with ThreadPoolExecutor(max_workers=2) as pool:
        errors = [e for e in pool.map(render, jobs) if e]
    if errors:
        raise SystemExit("\n".join(errors))


if __name__ == "__main__":
    main()
