"""The language of the captions drawn into the pictures, and their English.

Every caption goes through `words`: in Japanese it stands as written; in English it is looked up
in ENGLISH, and a caption with Japanese letters but no English stops the build, so no picture of
the English set keeps a Japanese word by accident. `fits` measures a caption with the font the
renderer picks, so that an English caption too long for its place stops the build as well.
"""
import functools
import subprocess

LANGUAGE = "ja"

# Captions kept as they are in every language: the kana of the logo are the game's name, the
# arrows of the key caps are signs, and a language's own name is written in that language.
KEEP = {"す", "ず", "く", "も", "日本語", "←", "→", "↓"}

ENGLISH = {
    # loading picture and title
    "よみこみちゅう…": "Just a moment…",
    "ころがって、はずんで、雲のむこうへ": "Roll, bounce, and off beyond the clouds",
    "せってい": "Settings",
    "はじめから": "New Game",
    "つづきから": "Continue",
    "れんしゅう": "Practice",
    "おまけ": "Extras",
    "おわる": "Quit",
    # configuration
    "BGM の おおきさ": "Music volume",
    "効果音 の おおきさ": "Sound effects volume",
    "ブロックの操作": "Bar control",
    "クリックして えらんでね": "Click one to choose",
    "ドラッグ": "Drag",
    "ボタン": "Buttons",
    "つかんで まわす": "grab and turn",
    "左右クリックで まわす": "left or right click",
    "キャンセル": "Cancel",
    "ことば": "Language",
    # practice
    "道": "Road",
    "崖": "Ravine",
    "湖": "Lake",
    "洞窟": "Cave",
    "森": "Forest",
    "竹林": "Bamboo",
    "崖登り": "Cliff",
    "頂上": "Summit",
    "エリア": "Area",
    "ステージ": "Stage",
    "キャラクター": "Character",
    "ボス": "Boss",
    "はじめちゃん": "Hajime",
    "はじめくん": "Hajime-kun",
    "長老": "Elder",
    "ハード": "Hard",
    "スタート": "Start",
    "もどる": "Back",
    "右クリックで もどる": "right click: back",
    # extra menu and music room
    "ハイスコア": "High scores",
    "はじめちゃん ハード": "Hajime, hard",
    "ミュージックルーム": "Music room",
    "？ ？ ？": "? ? ?",
    "オープニング": "Opening",
    "マップ": "Map",
    "エンディング": "Ending",
    # controls card
    "そうさ": "Controls",
    "バーを つかんで かたむける": "Grab a bar and tilt it",
    "むらさきは まわる": "Lavender turns",
    "ジェットが ボールを おす": "Jets push the ball",
    "ひとやすみ": "Pause",
    # story select
    "ものがたりを えらんでね": "Choose a story",
    "はじめちゃん編": "Hajime",
    "長老編": "The Elder",
    "はじめくん編": "Hajime-kun",
    "元気な女の子": "A lively girl",
    "いちばん ふつうの旅": "The standard journey",
    "村の長老さま": "The village elder",
    "エネルギーは回復しない": "Energy never refills",
    "もうひとりの はじめ": "The other Hajime",
    "大ジャンプが とくい": "Good at big jumps",
    "体力が とても少ない": "Very little health",
    "ルート 1": "Route 1",
    "ルート 2": "Route 2",
    "ルート 3": "Route 3",
    "ルート 4": "Route 4",
    "右クリック または 下のすきまを クリックで もどる": "Right click, or click the gap below, to go back",
    # credits
    "つくったひと": "Made by",
    "企画・プログラム・絵・音楽・シナリオ": "Design, program, pictures, music and story",
    "あそんでくれて ありがとう！": "Thank you for playing!",
    "おしまい": "The End",
}


def is_ascii(s):
    return all(ord(c) < 128 for c in s)


def words(s):
    """The caption in the language being built."""
    if LANGUAGE == "ja" or s in KEEP:
        return s
    if s in ENGLISH:
        return ENGLISH[s]
    if is_ascii(s):
        return s
    raise SystemExit(f"no English for the caption {s!r} (add it to words.py)")


@functools.lru_cache(maxsize=None)
def font_file(family):
    """The file of the first face of an SVG font-family list that fontconfig resolves."""
    first = family.split(",")[0].strip().strip("'\"")
    return subprocess.run(["fc-match", "-f", "%{file}", first], capture_output=True, text=True,
                          check=True).stdout


@functools.lru_cache(maxsize=None)
def _font(path, size):
    from PIL import ImageFont
    return ImageFont.truetype(path, size)


def width(s, size, family, stroke=0.0):
    """The drawn width of a caption: its advance plus the stroke around it."""
    font = _font(font_file(family), max(1, round(size)))
    return font.getlength(s) * size / max(1, round(size)) + stroke


def fits(s, size, family, room, stroke=0.0, where=""):
    """Stops the build when the caption is wider than its room."""
    drawn = width(s, size, family, stroke)
    if drawn > room:
        raise SystemExit(f"{where}: the {LANGUAGE} caption {s!r} is {drawn:.0f} px wide, its place {room:.0f} px")
