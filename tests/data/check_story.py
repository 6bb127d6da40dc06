#!/usr/bin/env python3
"""Checks the dialogue scripts of a built data pack.

    python3 tests/data/check_story.py --repo REPO --data PACK

PACK is the folder that holds dat/ (for example build/data).  Every script the
game can open must be in PACK/dat/txt and readable by the game's page reader:
Shift-JIS (CP932), CR LF line ends, lines of at most 127 bytes, well formed tag
lines, no more than four text lines to a page, and every text line narrow
enough for the talk window (557 px at 24 px in IPA P Mincho).  The scripts are
also run through a model of the page reader to make sure every page shows text
under the right speaker.  The English scripts in PACK/dat/en/txt get the same
checks, and must be plain ASCII with the pages, portraits and keyword speakers
of the Japanese scripts.  Prints one line per check and a closing
'N passed, M failed'; exits 1 when a check fails.
"""
import argparse
import os
import sys

DEBIAN_PYTHON = "/usr/bin/python3"
FONT_PATH = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"
FONT_SIZE = 24
MAX_LINE_BYTES = 127
MAX_NAME_BYTES = 19
MAX_TEXT_WIDTH = 557
MAX_BLOCK_LINES = 4

# Keyword tags: portrait id and the name shown.
KEYWORDS = {
    "はじめちゃん": (0, "鈴雲一"), "はじめちゃん怒り": (1, "鈴雲一"),
    "はじめちゃん呆れ": (2, "鈴雲一"), "はじめちゃん驚き": (3, "鈴雲一"),
    "はじめくん": (10, "鈴雲一"), "はじめくん呆れ": (11, "鈴雲一"),
    "長老": (20, "長老"), "長老断言": (21, "長老"), "長老焦り": (22, "長老"),
    "敵": (30, "敵忍者"), "敵きゅん": (31, "敵忍者"), "敵ばたんきゅー": (32, "敵忍者"),
    "Empty": (-1, ""),
}
# Which speaker each portrait group belongs to.
GROUP_SPEAKER = {0: "鈴雲一", 1: "鈴雲一", 2: "長老", 3: "敵忍者"}


def ensure_pil():
    """Returns PIL.ImageFont, re-running under Debian's python3 when this one lacks it."""
    try:
        from PIL import ImageFont
        return ImageFont
    except ImportError:
        pass
    if (os.path.exists(DEBIAN_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON)
            and not os.environ.get("CHECK_STORY_REEXEC")):
        os.environ["CHECK_STORY_REEXEC"] = "1"
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    return None


def expected_scripts():
    """Every script name the game can open, with the page range of its kind of talk."""
    names = {}
    for area in range(1, 10):
        routes = (1, 2, 3, 4) if area in (1, 9) else (1, 2, 3)
        for r in routes:
            names["%dMap%d" % (r, area)] = (10, 30)
    for c in (1, 2, 3):
        for area in range(1, 9):
            for stage in range(1, 5):
                names["%dGame%d-%d" % (c, area, stage)] = (2, 6)
            if area <= 7:
                names["%dGame%d-4BossKill" % (c, area)] = (2, 6)
    return names


def split_lines(data):
    """Splits raw bytes at CR LF; returns (lines, problem or None)."""
    if not data:
        return [], "empty file"
    if data.replace(b"\r\n", b"").translate(None, b"\r\n") != data.replace(b"\r\n", b""):
        return None, "line end other than CR LF"
    if not data.endswith(b"\r\n"):
        return None, "last line does not end with CR LF"
    return data[:-2].split(b"\r\n"), None


def read_pages(lines):
    """Model of the game's page reader over decoded lines.

    Returns a list of pages (face, name, [lines]) as the reader shows them.
    """
    face, name = -1, ""
    pages = []
    pending = None
    i = 0
    n = len(lines)

    def apply(tag_line):
        nonlocal face, name
        end = tag_line.find(">")
        if end < 0:
            return
        tag = tag_line[1:end]
        if tag in KEYWORDS:
            face, name = KEYWORDS[tag]
        elif tag:
            name = tag

    while i < n:
        if pending is not None:
            apply(pending)
            pending = None
        slots = []
        while i < n:
            line = lines[i]
            i += 1
            if line.startswith("<"):
                if not slots:
                    apply(line)
                else:
                    pending = line
                    break
            else:
                slots.append(line)
                if len(slots) == 4:
                    break
        pages.append((face, name, slots))
    return pages


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, title, problems, limit=20):
        if problems:
            self.failed += 1
            print("FAIL %s" % title)
            for p in problems[:limit]:
                print("     %s" % p)
            if len(problems) > limit:
                print("     ... and %d more" % (len(problems) - limit))
        else:
            self.passed += 1
            print("ok   %s" % title)


def source_scripts(repo, language=""):
    """Reads the UTF-8 sources of the scripts: {name: [non-blank lines]}."""
    base = os.path.join(repo, "assets", "story", language)
    out = {}
    scenes = os.path.join(base, "scenes")
    if os.path.isdir(scenes):
        for fn in sorted(os.listdir(scenes)):
            if fn.endswith(".txt"):
                with open(os.path.join(scenes, fn), encoding="utf-8") as f:
                    out[fn[:-4]] = [t.rstrip(" \t") for t in f.read().splitlines() if t.strip(" \t")]
    talks = os.path.join(base, "talks")
    if os.path.isdir(talks):
        for fn in sorted(os.listdir(talks)):
            if not fn.endswith(".txt"):
                continue
            name = None
            with open(os.path.join(talks, fn), encoding="utf-8") as f:
                for t in f.read().splitlines():
                    if t.startswith("@@"):
                        name = t[2:].strip()
                        out[name] = []
                    elif name is not None and t.strip(" \t"):
                        out[name].append(t.rstrip(" \t"))
    return out


def check_language(report, image_font, repo, data, language, label):
    """Checks the scripts of one language (PACK/dat/<language>/txt against assets/story/<language>);
    returns {name: decoded lines} of the scripts that could be read."""
    txt_dir = os.path.join(data, "dat", language, "txt")
    wanted = expected_scripts()

    present = {}
    missing = []
    for name in sorted(wanted):
        path = os.path.join(txt_dir, name + ".txt")
        if os.path.isfile(path):
            with open(path, "rb") as f:
                present[name] = f.read()
        else:
            missing.append("%s.txt is missing from %s" % (name, txt_dir))
    report.check(label + "every script the game can open is in the pack (%d scripts)" % len(wanted), missing)

    # Line ends.
    raw_lines = {}
    problems = []
    for name, data in sorted(present.items()):
        parts, why = split_lines(data)
        if why:
            problems.append("%s: %s" % (name, why))
        else:
            raw_lines[name] = parts
    report.check(label + "CR LF line ends only, last line ended", problems)

    # Encoding.
    text = {}
    problems = []
    for name, parts in sorted(raw_lines.items()):
        decoded = []
        for k, b in enumerate(parts):
            try:
                s = b.decode("cp932")
            except UnicodeDecodeError:
                problems.append("%s line %d: not Shift-JIS" % (name, k + 1))
                break
            if s.encode("cp932") != b:
                problems.append("%s line %d: does not re-encode to the same bytes" % (name, k + 1))
                break
            odd = [c for c in s if ord(c) < 0x20 or ord(c) == 0x7F or 0xE000 <= ord(c) <= 0xF8FF]
            if odd:
                problems.append("%s line %d: control or user-defined character %r" % (name, k + 1, odd[0]))
                break
            decoded.append(s)
        else:
            text[name] = decoded
    report.check(label + "decodes as Shift-JIS (CP932), standard characters only", problems)

    problems = []
    for name, parts in sorted(raw_lines.items()):
        for k, b in enumerate(parts):
            if len(b) > MAX_LINE_BYTES:
                problems.append("%s line %d: %d bytes" % (name, k + 1, len(b)))
    report.check(label + "no line over %d bytes" % MAX_LINE_BYTES, problems)

    problems = []
    for name, lines in sorted(text.items()):
        for k, s in enumerate(lines):
            if not s.startswith("<"):
                continue
            if not (s.endswith(">") and s.count(">") == 1 and len(s) > 2):
                problems.append("%s line %d: malformed tag %r" % (name, k + 1, s))
                continue
            tag = s[1:-1]
            if tag not in KEYWORDS and len(tag.encode("cp932")) > MAX_NAME_BYTES:
                problems.append("%s line %d: name %r over %d bytes" % (name, k + 1, tag, MAX_NAME_BYTES))
    report.check(label + "tag lines well formed, names at most %d bytes" % MAX_NAME_BYTES, problems)

    problems = []
    for name, lines in sorted(text.items()):
        run = 0
        for k, s in enumerate(lines):
            run = 0 if s.startswith("<") else run + 1
            if run > MAX_BLOCK_LINES:
                problems.append("%s line %d: text block longer than %d lines" % (name, k + 1, MAX_BLOCK_LINES))
                break
    report.check(label + "no text block over %d lines" % MAX_BLOCK_LINES, problems)

    problems = []
    if image_font is None:
        problems.append("python3-pil is not installed: text width cannot be measured")
    elif not os.path.exists(FONT_PATH):
        problems.append("%s is missing (fonts-ipafont-mincho)" % FONT_PATH)
    else:
        font = image_font.truetype(FONT_PATH, FONT_SIZE)
        for name, lines in sorted(text.items()):
            for k, s in enumerate(lines):
                if s.startswith("<"):
                    continue
                w = font.getlength(s)
                if w > MAX_TEXT_WIDTH:
                    problems.append("%s line %d: %.1f px: %s" % (name, k + 1, w, s))
    report.check(label + "every text line at most %d px wide" % MAX_TEXT_WIDTH, problems)

    # What the reader shows: every page has a speaker tag before it, some text, and no
    # portrait of somebody else under a name from outside the keyword table.
    problems = []
    for name, lines in sorted(text.items()):
        if not lines or not lines[0].startswith("<"):
            problems.append("%s: does not open with a tag (the first page would have no speaker)" % name)
        if lines and lines[-1].startswith("<"):
            problems.append("%s: ends with a tag that is never shown" % name)
        for p, (face, speaker, slots) in enumerate(read_pages(lines)):
            if not any(s.strip() for s in slots):
                problems.append("%s page %d: blank page" % (name, p + 1))
            if face >= 0 and GROUP_SPEAKER[face // 10] != speaker:
                problems.append("%s page %d: %r shown with the portrait of %s"
                                % (name, p + 1, speaker, GROUP_SPEAKER[face // 10]))
    report.check(label + "pages read as written (speaker, portrait, no blank page)", problems)

    problems = []
    for name, lines in sorted(text.items()):
        lo, hi = wanted[name]
        n = len(read_pages(lines))
        if not lo <= n <= hi:
            problems.append("%s: %d pages, expected %d to %d" % (name, n, lo, hi))
    report.check(label + "stage talks 2 to 6 pages, story scenes 10 to 30", problems)

    problems = []
    sources = source_scripts(repo, language)
    for name in sorted(text):
        if name not in sources:
            problems.append("%s: no source under assets/story" % name)
        elif sources[name] != text[name]:
            problems.append("%s: the pack differs from its source (stale pack?)" % name)
    report.check(label + "pack matches the sources in assets/story", problems)

    return text


def check_reader_model(report):
    # The reader model must behave like the game's reader before it is trusted below.
    problems = []
    cases = [
        (["<長老>", "A", "B", "C", "D", "E"], [(20, "長老", ["A", "B", "C", "D"]), (20, "長老", ["E"])]),
        (["A", "<敵>", "B"], [(-1, "", ["A"]), (30, "敵忍者", ["B"])]),
        (["<はじめちゃん>", "<Empty>", "A"], [(-1, "", ["A"])]),
        (["<長老>", "A", "<村人>", "B"], [(20, "長老", ["A"]), (20, "村人", ["B"])]),
        (["<長老", "A", "<>", "B"], [(-1, "", ["A"]), (-1, "", ["B"])]),
        (["<長老>", "", "A", "B", "C", "D"], [(20, "長老", ["", "A", "B", "C"]), (20, "長老", ["D"])]),
        (["<長老>", "A", "<敵>"], [(20, "長老", ["A"])]),
    ]
    for lines, want in cases:
        got = read_pages(lines)
        if got != want:
            problems.append("%r read as %r, expected %r" % (lines, got, want))
    report.check("page reader model agrees with the game's reading rules", problems)


def check_english(report, japanese, english):
    """The English scripts: plain ASCII, and every page under the portrait and keyword speaker of
    the Japanese page it translates (only names outside the keyword table may differ)."""
    problems = []
    for name, lines in sorted(english.items()):
        for k, s in enumerate(lines):
            if s.startswith("<") and s.endswith(">") and s[1:-1] in KEYWORDS:
                continue
            odd = [c for c in s if not " " <= c <= "}" or c == "\\"]
            if odd:
                problems.append("%s line %d: %r" % (name, k + 1, odd[0]))
                break
    report.check("English: plain printable ASCII, no backslash or tilde", problems)

    keyword_names = {n for _, n in KEYWORDS.values()}
    problems = []
    for name, lines in sorted(english.items()):
        if name not in japanese:
            continue
        en_pages, ja_pages = read_pages(lines), read_pages(japanese[name])
        if len(en_pages) != len(ja_pages):
            problems.append("%s: %d pages, the Japanese script %d" % (name, len(en_pages), len(ja_pages)))
            continue
        for p, ((en_face, en_name, _), (ja_face, ja_name, _)) in enumerate(zip(en_pages, ja_pages)):
            same_speaker = en_name == ja_name if ja_name in keyword_names else en_name not in keyword_names
            if en_face != ja_face or not same_speaker:
                problems.append("%s page %d: portrait %d under %r, the Japanese page portrait %d under %r"
                                % (name, p + 1, en_face, en_name, ja_face, ja_name))
                break
    report.check("English: the pages, portraits and speakers of the Japanese scripts", problems)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--repo", required=True, help="the repository (for the script sources)")
    ap.add_argument("--data", required=True, help="the pack folder that holds dat/")
    args = ap.parse_args()
    image_font = ensure_pil()
    report = Report()
    check_reader_model(report)
    japanese = check_language(report, image_font, args.repo, args.data, "", "")
    english = check_language(report, image_font, args.repo, args.data, "en", "English: ")
    check_english(report, japanese, english)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
