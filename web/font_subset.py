#!/usr/bin/env python3
"""Cuts the game's font down to the characters its texts use, for the web page's download.

  font_subset.py FONT OUT SOURCE_FOLDER DATA_FOLDER

The characters are those of the program's sources (its own captions and messages, UTF-8), those of
the data pack's texts (dat/txt and the English dat/en/txt, Shift_JIS) and every printable ASCII character. A character outside
them would be drawn as the font's empty box.
"""
import pathlib
import sys

from fontTools import subset


def characters(source, data):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for path in pathlib.Path(source).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            found.update(path.read_text(encoding="utf-8", errors="ignore"))
    for path in (pathlib.Path(data) / "dat").rglob("*.txt"):
        if path.is_file():
            found.update(path.read_bytes().decode("cp932", errors="ignore"))
    return "".join(sorted(c for c in found if c.isprintable() or c == "\u3000"))


def main():
    font, out, source, data = sys.argv[1:5]
    text = characters(source, data)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=text)
    cutter.subset(loaded)
    subset.save_font(loaded, out, options)
    print(f"{len(text)} characters")


if __name__ == "__main__":
    main()
