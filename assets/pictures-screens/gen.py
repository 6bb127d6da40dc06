"""Writes the SVG sources of the menu and story pictures and renders them.

    gen.py OUT WORK

OUT is the data pack's dat folder; the PNG files go to OUT/Image/... .
Every picture whose English differs (it carries words) is also rendered in
English to OUT/en/Image/..., and OUT/en/Image/words-screens.txt lists them
(one path below dat\ a line), so the game can name a missing one.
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

import words  # noqa: E402
from screens import PICTURES  # noqa: E402

WORDS_LIST = "words-screens.txt"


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


def write_source(name, source, svg_folder, png_folder):
    src = os.path.join(svg_folder, name[:-4] + ".svg")
    dst = os.path.join(png_folder, name)
    os.makedirs(os.path.dirname(src), exist_ok=True)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with open(src, "w", encoding="utf-8") as f:
        f.write(source)
    return name, src, dst


def remove_listed(en_out):
    """Removes the English pictures of the last build, so that none outlives its words."""
    listed = os.path.join(en_out, WORDS_LIST)
    if not os.path.exists(listed):
        return
    with open(listed, encoding="utf-8") as f:
        for line in f:
            path = os.path.join(en_out, line.strip().split("\\", 1)[-1].replace("\\", "/"))
            if line.strip() and os.path.exists(path):
                os.remove(path)


def main():
    out, work = sys.argv[1], sys.argv[2]
    manifest = read_manifest(os.path.join(HERE, "manifest.tsv"))
    missing = sorted(set(manifest) ^ set(PICTURES))
    if missing:
        raise SystemExit("manifest and pictures differ: " + ", ".join(missing))

    jobs = []
    japanese = {}
    for name, make in sorted(PICTURES.items()):
        japanese[name] = make()
        jobs.append(write_source(name, japanese[name], os.path.join(work, "svg"), os.path.join(out, "Image")))

    # The English overlay: only the pictures that change.
    en_out = os.path.join(out, "en", "Image")
    remove_listed(en_out)
    words.LANGUAGE = "en"
    with_words = []
    for name, make in sorted(PICTURES.items()):
        english = make()
        if english != japanese[name]:
            with_words.append(name)
            jobs.append(write_source(name, english, os.path.join(work, "svg-en"), en_out))
    os.makedirs(en_out, exist_ok=True)
    with open(os.path.join(en_out, WORDS_LIST), "w", encoding="utf-8", newline="") as f:
        f.write("".join("Image\\" + name.replace("/", "\\") + "\n" for name in with_words))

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
