#!/usr/bin/env python3
"""Checks that the source folders include one another in one direction only.

The folders are floors: a file may include files of its own folder and of the folders below it,
never of a folder above. The screens (frontend), the stage and the story share a floor, ordered
among themselves so that no two of them include each other.
"""
import argparse
import pathlib
import re
import sys

# Each folder and the folders its files may include (besides its own).
ALLOWED = {
    "platform": set(),
    "shell": {"platform"},
    "story": {"platform", "shell"},
    "stage": {"platform", "shell", "story"},
    "frontend": {"platform", "shell", "story", "stage"},
    "content": {"platform", "shell", "stage"},
    "game": {"platform", "shell", "story", "stage", "frontend", "content"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--repo", required=True)
    src = pathlib.Path(parser.parse_args().repo) / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in ALLOWED:
            faults.append(f"{path.relative_to(src)}: folder {folder} has no place among the floors")
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            other = target.split("/")[0]
            if other != folder and other not in ALLOWED[folder]:
                faults.append(f"{path.relative_to(src)} includes {target}, which {folder}/ may not")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("every include points down")


if __name__ == "__main__":
    main()
