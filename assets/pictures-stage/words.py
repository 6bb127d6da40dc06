"""The language of the words drawn into the stage pictures, and their English.

Every caption goes through `words`: in Japanese it stands as written; in English it is looked up in
ENGLISH, and a caption with Japanese letters but no English stops the build. A caption given its
room is measured with the font the renderer picks, and one too wide for it stops the build too.
"""
import functools
import subprocess

LANGUAGE = "ja"

ENGLISH = {
    "ひとやすみ": "Paused",
    "つづける": "Continue",
    "あきらめる": "Give up",
    "やめる": "Quit",
    "けっか": "Results",
    "クリア！": "CLEAR!",
    "ゴール": "GOAL",
}


def words(s):
    if LANGUAGE == "ja":
        return s
    if s in ENGLISH:
        return ENGLISH[s]
    if all(ord(c) < 128 for c in s):
        return s
    raise SystemExit(f"no English for the caption {s!r} (add it to words.py)")


@functools.lru_cache(maxsize=None)
def _font(family, size):
    from PIL import ImageFont
    path = subprocess.run(["fc-match", "-f", "%{file}", f"{family}:bold"], capture_output=True, text=True,
                          check=True).stdout
    return ImageFont.truetype(path, size)


def fits(s, size, family, room, stroke=0.0, spacing=0.0):
    """Stops the build when the caption is wider than its room."""
    drawn = _font(family, size).getlength(s) + stroke + spacing * max(0, len(s) - 1)
    if drawn > room:
        raise SystemExit(f"the {LANGUAGE} caption {s!r} is {drawn:.0f} px wide, its place {room:.0f} px")
