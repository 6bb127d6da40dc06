"""Menu screens, story screens and their button pictures.

Each function returns the SVG text of one picture. Button positions follow
the hit boxes the game tests with the pointer, so every caption sits where a
click on it lands, and every "...On" picture is exactly the size of the button
it lights.
"""
import math
import random

import words
from draw import (INK, PAPER, FONT, FONT_MINCHO, svg, text, wobble_rect, wobble_ellipse, cloud, star,
                  sparkle, bell, gradient, dots_pattern, sky, button, highlight_ring, blob, stroke_line,
                  smooth_closed, smooth_open)
import faces

W, H = 800, 600


# ---------------------------------------------------------------- shared scenery

def sky_with_clouds(seed, top="#8fd3ff", bottom="#e9f8ff", clouds=6, area=(0, 0, 800, 300), gid="sky"):
    defs, bg = sky(W, H, gid, top, bottom)
    rnd = random.Random(seed)
    out = [bg]
    x0, y0, x1, y1 = area
    for k in range(clouds):
        cx = x0 + (x1 - x0) * (k + 0.5) / clouds + rnd.uniform(-40, 40)
        cy = rnd.uniform(y0 + 40, y1 - 30)
        out.append(cloud(cx, cy, rnd.uniform(0.55, 1.0), seed=seed * 31 + k, line="#ffffff", width=0,
                         opacity=0.85))
    return defs, "".join(out)


def hills(y, colours=("#a8e07a", "#86cf5f"), seed=0):
    rnd = random.Random(seed)
    out = []
    for i, colour in enumerate(colours):
        base = y + i * 40
        pts = [(-20, 620)]
        for k in range(9):
            pts.append((-20 + k * 105, base + rnd.uniform(-28, 28)))
        pts.append((820, 620))
        d = smooth_open(pts) + "Z"
        out.append(f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return "".join(out)


def heading(x, y, s, size=40, fill="#ffffff", outline=INK, anchor="middle"):
    return text(x, y, s, size=size, fill=fill, anchor=anchor, outline=outline, outline_width=size * 0.3,
                bold=size * 0.06)


def paper_panel(x, y, w, h, seed=0, fill=PAPER, r=22, opacity=None):
    out = [wobble_rect(x + 4, y + 5, w, h, r, seed=seed + 1, amp=1.0, fill="#000000", opacity="0.12")]
    style = dict(fill=fill, stroke=INK, stroke_width=3)
    if opacity is not None:
        style["fill_opacity"] = opacity
    out.append(wobble_rect(x, y, w, h, r, seed=seed, amp=1.2, **style))
    return "".join(out)


def ball_hero(cx, cy, r=26):
    """The rolling heroine as she appears on stage: a round face with her hair, bow and bell."""
    k = r / 26
    hair = (f'M{cx - r * 0.98},{cy + r * 0.1} Q{cx - r},{cy - r * 1.02} {cx},{cy - r} '
            f'Q{cx + r},{cy - r * 1.02} {cx + r * 0.98},{cy + r * 0.1} '
            f'Q{cx + r * 0.7},{cy - r * 0.45} {cx + r * 0.3},{cy - r * 0.35} Q{cx},{cy - r * 0.5} '
            f'{cx - r * 0.3},{cy - r * 0.35} Q{cx - r * 0.7},{cy - r * 0.45} {cx - r * 0.98},{cy + r * 0.1}Z')
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{faces.SKIN}" stroke="{INK}" stroke-width="{3 * k:.1f}"/>'
            f'<path d="{hair}" fill="{faces.HAIR}" stroke="{INK}" stroke-width="{2.4 * k:.1f}" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx - r * 0.3}" cy="{cy + r * 0.05}" rx="{r * 0.1}" ry="{r * 0.15}" fill="{INK}"/>'
            f'<ellipse cx="{cx + r * 0.3}" cy="{cy + r * 0.05}" rx="{r * 0.1}" ry="{r * 0.15}" fill="{INK}"/>'
            f'<ellipse cx="{cx - r * 0.55}" cy="{cy + r * 0.32}" rx="{r * 0.16}" ry="{r * 0.09}" fill="#ff7d96" opacity="0.6"/>'
            f'<ellipse cx="{cx + r * 0.55}" cy="{cy + r * 0.32}" rx="{r * 0.16}" ry="{r * 0.09}" fill="#ff7d96" opacity="0.6"/>'
            f'<path d="M{cx - r * 0.15},{cy + r * 0.34} Q{cx},{cy + r * 0.5} {cx + r * 0.15},{cy + r * 0.34}" '
            f'fill="none" stroke="{INK}" stroke-width="{2 * k:.1f}" stroke-linecap="round"/>'
            f'<path d="M{cx - r * 0.62},{cy - r * 0.95} L{cx - r * 0.95},{cy - r * 1.2} L{cx - r * 0.9},{cy - r * 0.7}Z '
            f'M{cx - r * 0.62},{cy - r * 0.95} L{cx - r * 0.3},{cy - r * 1.22} L{cx - r * 0.32},{cy - r * 0.72}Z" '
            f'fill="{faces.RIBBON}" stroke="{INK}" stroke-width="{2 * k:.1f}" stroke-linejoin="round"/>'
            + bell(cx + r * 0.92, cy + r * 0.2, r / 44))


def bar(x1, y1, x2, y2, width=14, fill="#c98b4f"):
    return (f'<path d="M{x1},{y1} L{x2},{y2}" stroke="{INK}" stroke-width="{width + 6}" stroke-linecap="round"/>'
            f'<path d="M{x1},{y1} L{x2},{y2}" stroke="{fill}" stroke-width="{width}" stroke-linecap="round"/>'
            f'<circle cx="{(x1 + x2) / 2}" cy="{(y1 + y2) / 2}" r="4" fill="{INK}"/>')


def bust(name, x, y, scale):
    """A talk portrait placed as a picture inside a bigger screen."""
    defs, body = faces.PORTRAITS[name]()
    return defs, f'<g transform="translate({x} {y}) scale({scale})">{body}</g>'


def veil_shadow(x, y, w, h, r=16):
    return f'<rect x="{x + 3}" y="{y + 4}" width="{w}" height="{h}" rx="{r}" fill="#000000" opacity="0.12"/>'


# ---------------------------------------------------------------- loading picture and logo splash

def now_loading():
    defs, bg = sky_with_clouds(3, clouds=7, area=(0, 0, 800, 420))
    out = [bg, hills(470, seed=3)]
    out.append(heading(400, 250, "Now Loading", size=64, fill="#ffffff"))
    out.append(text(400, 320, "よみこみちゅう…", size=28, fill=INK, bold=0.5))
    for k in range(5):
        out.append(f'<circle cx="{310 + k * 45}" cy="{380 - (12 if k % 2 else 0)}" r="9" '
                   f'fill="{["#ff8fa3", "#ffcf33", "#8fd3ff", "#a8e07a", "#c9a7ff"][k]}" stroke="{INK}" stroke-width="2.5"/>')
    out.append(ball_hero(640, 505, 30))
    out.append(bar(560, 548, 720, 532))
    return svg(W, H, "".join(out), defs)


def orvane():
    out = [f'<rect width="{W}" height="{H}" fill="#fffaf0"/>']
    defs = dots_pattern("ov", "#ffc7d4", spacing=26, r=3, opacity=0.5)
    out.append(f'<rect width="{W}" height="{H}" fill="url(#ov)"/>')
    out.append(wobble_ellipse(400, 250, 110, 110, seed=2, amp=1.5, fill="#8fd3ff", stroke=INK, stroke_width=4))
    out.append(cloud(385, 275, 1.15, seed=4, line=INK, width=3.5))
    out.append(bell(440, 200, 2.0))
    out.append(sparkle(320, 190, 14) + sparkle(485, 300, 10))
    out.append(text(400, 430, "Orvane", size=72, fill=INK, bold=2.0, spacing=4))
    out.append(text(400, 490, "presents", size=22, fill="#b08a78"))
    return svg(W, H, "".join(out), defs)


# ---------------------------------------------------------------- title

TITLE_BUTTONS = [
    # centre x, centre y, caption, colour (hit box 140 x 70 around the centre)
    (185, 501, "せってい", "#c9f0a8"),
    (384, 400, "はじめから", "#ffd1dc"),
    (628, 400, "つづきから", "#ffe9a8"),
    (146, 400, "れんしゅう", "#bfe6ff"),
    (423, 501, "おまけ", "#e3d4ff"),
    (668, 501, "おわる", "#f0e0d0"),
]


def logo(cx, cy, size=118):
    colours = ["#ff8fa3", "#ffb347", "#6cc3ff", "#7fd67a"]
    out = []
    chars = "すずくも"
    step = size * 0.98
    x0 = cx - step * 1.5
    for k, ch in enumerate(chars):
        x = x0 + k * step
        y = cy + (-10 if k % 2 else 8)
        rot = [-8, 5, -4, 7][k]
        out.append(f'<g transform="rotate({rot} {x} {y})">')
        out.append(text(x + 5, y + 6, ch, size=size, fill="#000000", outline="#000000", outline_width=20,
                        opacity=0.15))
        out.append(text(x, y, ch, size=size, fill=INK, outline=INK, outline_width=size * 0.2))
        out.append(text(x, y, ch, size=size, fill=colours[k], outline="#ffffff", outline_width=size * 0.1,
                        bold=size * 0.015))
        out.append("</g>")
    return "".join(out)


def flower(cx, cy, s=1.0, petal="#ffffff", heart="#ffcf33"):
    out = []
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        out.append(f'<circle cx="{cx + 6 * s * math.cos(a):.1f}" cy="{cy + 6 * s * math.sin(a):.1f}" r="{4.6 * s:.1f}" '
                   f'fill="{petal}" stroke="{INK}" stroke-width="1.6"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{3.6 * s:.1f}" fill="{heart}" stroke="{INK}" stroke-width="1.4"/>')
    return "".join(out)


def title():
    defs, bg = sky_with_clouds(1, clouds=5, area=(0, 0, 800, 330))
    out = [bg]
    out.append('<circle cx="700" cy="70" r="44" fill="#fff3a8" opacity="0.9"/>')
    out.append(hills(330, colours=("#b9e98f", "#93d46b"), seed=5))
    # a bank of soft clouds the logo sits on
    out.append(cloud(250, 222, 1.35, seed=8, line=INK, width=3))
    out.append(cloud(555, 218, 1.45, seed=9, line=INK, width=3))
    out.append(cloud(400, 238, 1.3, seed=10, line=INK, width=3))
    out.append(logo(400, 150))
    out.append(bell(140, 95, 2.2))
    out.append(sparkle(96, 150, 12) + sparkle(660, 230, 14) + sparkle(730, 150, 9))
    out.append(ball_hero(700, 300, 24))
    out.append(bar(630, 338, 770, 322, width=12))
    out.append(text(400, 300, "ころがって、はずんで、雲のむこうへ", size=20, fill=INK, outline="#ffffff",
                    outline_width=7, bold=0.3, fit=560))
    for k, (fx, fy, fs, petal) in enumerate(((36, 560, 1.1, "#ffffff"), (290, 575, 1.0, "#ffd1dc"),
                                              (540, 578, 1.2, "#ffffff"), (772, 566, 1.0, "#ffe9a8"),
                                              (262, 452, 0.9, "#ffffff"), (506, 452, 1.0, "#ffd1dc"),
                                              (30, 440, 0.8, "#e3d4ff"), (772, 420, 0.9, "#ffffff"))):
        out.append(flower(fx, fy, fs, petal))
    for i, (cx, cy, caption, colour) in enumerate(TITLE_BUTTONS):
        out.append(button(cx, cy, 128, 60, caption, colour, size=23, seed=100 + i, r=26))
    return svg(W, H, "".join(out), defs)


def title_button_on():
    return highlight_ring(140, 70, r=32, seed=7)


# ---------------------------------------------------------------- configuration

SLIDER_LEFT, SLIDER_RIGHT = 144, 654


def speaker(cx, cy, loud):
    out = [f'<path d="M{cx - 12},{cy - 6} L{cx - 5},{cy - 6} L{cx + 4},{cy - 14} L{cx + 4},{cy + 14} '
           f'L{cx - 5},{cy + 6} L{cx - 12},{cy + 6}Z" fill="#ffffff" stroke="{INK}" stroke-width="2.6" '
           f'stroke-linejoin="round"/>']
    waves = 3 if loud else 1
    for k in range(waves):
        r = 8 + k * 6
        out.append(f'<path d="M{cx + 4 + r * 0.5},{cy - r * 0.8} Q{cx + 4 + r * 1.2},{cy} {cx + 4 + r * 0.5},{cy + r * 0.8}" '
                   f'fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>')
    return "".join(out)


def slider_track(y, caption, colour, seed):
    out = [text(SLIDER_LEFT - 6, y - 48, caption, size=26, fill=INK, anchor="start", bold=0.6, fit=500)]
    out.append(wobble_rect(SLIDER_LEFT - 12, y - 9, SLIDER_RIGHT - SLIDER_LEFT + 24, 18, 9, seed=seed,
                           amp=0.6, fill="#f3e6d4", stroke=INK, stroke_width=3))
    out.append(f'<rect x="{SLIDER_LEFT - 6}" y="{y - 4}" width="{SLIDER_RIGHT - SLIDER_LEFT + 12}" height="5" '
               f'rx="2.5" fill="{colour}" opacity="0.8"/>')
    for k in range(5):
        x = SLIDER_LEFT + (SLIDER_RIGHT - SLIDER_LEFT) * k / 4
        out.append(f'<path d="M{x},{y + 14} L{x},{y + 24}" stroke="{INK}" stroke-width="2.4" stroke-linecap="round"/>')
    out.append(speaker(SLIDER_LEFT - 52, y, False))
    out.append(speaker(SLIDER_RIGHT + 36, y, True))
    return "".join(out)


def config():
    defs, bg = sky_with_clouds(11, top="#b6e3ff", bottom="#f2fbff", clouds=5, area=(0, 0, 800, 600))
    out = [bg]
    out.append(paper_panel(24, 84, 752, 502, seed=21, opacity=0.93))
    out.append(heading(400, 46, "せってい", size=44, fill="#ffffff"))
    out.append(bell(272, 44, 1.2) + bell(528, 44, 1.2))
    out.append(slider_track(175, "BGM の おおきさ", "#8fd3ff", 1))
    out.append(slider_track(325, "効果音 の おおきさ", "#ffb3c6", 2))
    # control style: two choices at (525, 390) and (525, 450), 140 x 56 each
    out.append(text(SLIDER_LEFT - 6, 390, "ブロックの操作", size=26, fill=INK, anchor="start", bold=0.6, fit=300))
    out.append(text(SLIDER_LEFT - 6, 426, "クリックして えらんでね", size=16, fill="#8a6a5a", anchor="start", fit=300))
    for k, (caption, hint) in enumerate((("ドラッグ", "つかんで まわす"), ("ボタン", "左右クリックで まわす"))):
        cy = 390 + 60 * k
        out.append(wobble_rect(455 + 2, cy - 28 + 2, 136, 52, 14, seed=30 + k, amp=0.8,
                               fill=["#dff3ff", "#ffeef3"][k], stroke=INK, stroke_width=2.6))
        out.append(text(533, cy + 1, caption, size=22, fill=INK, bold=0.5, fit=110))
        out.append(text(606, cy + 1, hint, size=15, fill="#8a6a5a", anchor="start", fit=165))
    out.append(button(210, 532, 122, 52, "OK", "#c9f0a8", size=26, seed=40, r=22))
    out.append(button(575, 532, 122, 52, "キャンセル", "#ffd1dc", size=21, seed=41, r=22))
    out.append(language_choice())
    return svg(W, H, "".join(out), defs)


# The language choice at the top right: each language named in its own words, the same in every
# language's picture; the game marks the chosen one.
LANGUAGE_BUTTONS = [(622, "日本語"), (722, "English")]
LANGUAGE_BUTTON_Y, LANGUAGE_BUTTON_W, LANGUAGE_BUTTON_H = 52, 92, 40


def language_choice():
    out = [text(672, 18, "ことば", size=15, fill=INK, outline="#ffffff", outline_width=5, fit=190)]
    for k, (cx, name) in enumerate(LANGUAGE_BUTTONS):
        out.append(wobble_rect(cx - LANGUAGE_BUTTON_W / 2, LANGUAGE_BUTTON_Y - LANGUAGE_BUTTON_H / 2,
                               LANGUAGE_BUTTON_W, LANGUAGE_BUTTON_H, 14, seed=45 + k, amp=0.7,
                               fill=["#fff3c4", "#dff3ff"][k], stroke=INK, stroke_width=2.6))
        out.append(text(cx, LANGUAGE_BUTTON_Y + 1, name, size=18, fill=INK, bold=0.4, fit=LANGUAGE_BUTTON_W - 10))
    return "".join(out)


def lever():
    # 24 x 44 knob, its centre on the volume's position on the track
    out = [wobble_rect(3, 3, 18, 38, 8, seed=2, amp=0.4, fill="#ffcf33", stroke=INK, stroke_width=2.6),
           '<rect x="7" y="7" width="4" height="22" rx="2" fill="#ffffff" opacity="0.7"/>']
    for k in range(3):
        out.append(f'<path d="M8,{16 + k * 6} L16,{16 + k * 6}" stroke="{INK}" stroke-width="1.8" '
                   f'stroke-linecap="round" opacity="0.7"/>')
    return svg(24, 44, "".join(out))


def config_button_on():
    return highlight_ring(130, 60, r=26, seed=9)


def config_button_pressed():
    # the clicked button sinks in: a warm veil with a deeper rim
    out = [wobble_rect(5, 5, 120, 50, 22, seed=4, amp=0.6, fill="#ff9e5e", fill_opacity=0.35,
                       stroke="#ff7a2e", stroke_width=5),
           wobble_rect(9, 9, 112, 10, 6, seed=5, amp=0.3, fill="#5b3b2e", opacity="0.18")]
    return svg(130, 60, "".join(out))


def config_type_mark():
    out = [wobble_rect(3, 3, 134, 50, 14, seed=6, amp=0.6, fill="#fff36b", fill_opacity=0.25,
                       stroke="#ff6f91", stroke_width=5),
           f'<circle cx="15" cy="28" r="10" fill="#ff6f91" stroke="{INK}" stroke-width="2"/>',
           '<path d="M10,28 L14,32.5 L20.5,23.5" fill="none" stroke="#ffffff" stroke-width="3" '
           'stroke-linecap="round" stroke-linejoin="round"/>']
    return svg(140, 56, "".join(out))


# ---------------------------------------------------------------- practice

AREA_NAMES = ["道", "崖", "湖", "洞窟", "森", "竹林", "崖登り", "頂上"]
AREA_COLOURS = ["#c9f0a8", "#f0d9b5", "#bfe6ff", "#d6d0e6", "#a8e0a0", "#d8f0b0", "#f5c9a8", "#ffffff"]
CHARACTERS = [("はじめちゃん", None, "Story/はじめちゃんA.png"),
              ("はじめくん", None, "Story/はじめA.png"),
              ("長老", None, "Story/爺A.png"),
              ("はじめちゃん", "ハード", "Story/はじめちゃんB.png")]


def practice():
    defs, bg = sky_with_clouds(21, top="#ffe0ec", bottom="#fff8e8", clouds=4, area=(0, 0, 800, 600), gid="psky")
    out = [bg]
    defs += dots_pattern("pdots", "#ffb3c6", spacing=30, r=2.5, opacity=0.35)
    out.append(f'<rect width="{W}" height="{H}" fill="url(#pdots)"/>')
    out.append(heading(470, 46, "れんしゅう", size=44, fill="#ffffff"))
    out.append(bell(330, 44, 1.2) + bell(610, 44, 1.2))
    # column panels
    out.append(paper_panel(12, 64, 106, 530, seed=1, opacity=0.9))
    out.append(paper_panel(248, 140, 114, 290, seed=2, opacity=0.9))
    out.append(paper_panel(478, 140, 204, 290, seed=3, opacity=0.9))
    out.append(text(65, 83, "エリア", size=18, fill=INK, bold=0.4))
    out.append(text(305, 160, "ステージ", size=18, fill=INK, bold=0.4))
    out.append(text(580, 160, "キャラクター", size=18, fill=INK, bold=0.4))
    for i in range(1, 9):
        cy = 63 * i + 61
        name = AREA_NAMES[i - 1]
        out.append(wobble_rect(27, cy - 23, 76, 46, 14, seed=10 + i, amp=0.7, fill=AREA_COLOURS[i - 1],
                               stroke=INK, stroke_width=2.6))
        out.append(text(65, cy - 9, f"{i}", size=15, fill="#8a6a5a"))
        out.append(text(65, cy + 9, name, size=19 if len(name) < 3 else 17, fill=INK, bold=0.4, fit=70))
    for i in range(1, 5):
        cy = 63 * i + 141
        out.append(wobble_rect(267, cy - 23, 76, 46, 14, seed=20 + i, amp=0.7,
                               fill="#ffe9a8" if i < 4 else "#ffc2c2", stroke=INK, stroke_width=2.6))
        out.append(text(305, cy + 1, f"{i}" if i < 4 else "ボス", size=24 if i < 4 else 21, fill=INK, bold=0.5))
    for i, (name, tag, portrait) in enumerate(CHARACTERS, start=1):
        cy = 63 * i + 141
        out.append(wobble_rect(497, cy - 23, 166, 46, 14, seed=30 + i, amp=0.7,
                               fill=["#ffe3ec", "#dfeeff", "#e7f5dc", "#ffd9d9"][i - 1], stroke=INK, stroke_width=2.6))
        d, b = bust(portrait, 503, cy - 19, 0.19)
        defs += d
        out.append(b)
        if tag:
            out.append(text(595, cy - 8, name, size=16, fill=INK, bold=0.4, fit=128))
            out.append(text(595, cy + 11, tag, size=14, fill="#d0364a", bold=0.3, fit=128))
        else:
            out.append(text(595, cy + 1, name, size=17 if len(name) > 3 else 20, fill=INK, bold=0.4, fit=128))
    out.append(button(450, 540, 188, 86, "スタート", "#ffb3c6", size=32, seed=50, r=34))
    out.append(button(685, 540, 188, 86, "もどる", "#bfe6ff", size=30, seed=51, r=34))
    # a little scene in the free space on the right
    out.append(cloud(735, 210, 0.7, seed=5, line=INK, width=2.5))
    out.append(ball_hero(738, 300, 22))
    out.append(bar(700, 345, 780, 330, width=10))
    out.append(text(150, 470, "右クリックで もどる", size=14, fill="#8a6a5a", anchor="start", fit=200))
    return svg(W, H, "".join(out), defs)


def practice_area_on():
    return highlight_ring(80, 50, r=16, seed=11, sparkles=False)


def selected_mark(w, h, seed):
    out = [wobble_rect(3, 3, w - 6, h - 6, 14, seed=seed, amp=0.5, fill="none", stroke="#ff6f91",
                       stroke_width=5),
           star(w - 10, 10, 9, fill="#ffcf33", width=1.8)]
    return svg(w, h, "".join(out))


def practice_area_selected():
    return selected_mark(80, 50, 12)


def practice_character_on():
    return highlight_ring(170, 50, r=16, seed=13, sparkles=False)


def practice_character_selected():
    return selected_mark(170, 50, 14)


def practice_big_on():
    return highlight_ring(200, 100, r=40, seed=15)


# ---------------------------------------------------------------- extra menu and music room

TRACKS = [("オープニング", "#ffd1dc", "Opening"), ("マップ", "#c9f0a8", "Map"),
          ("ステージ", "#bfe6ff", "Stage"), ("ボス", "#ffc2a8", "Boss"),
          ("エンディング", "#e3d4ff", "Ending")]
ROUTES = ["はじめちゃん", "はじめくん", "長老", "はじめちゃん ハード"]


def note_glyph(cx, cy, s=1.0, fill=INK):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{7 * s}" ry="{5.2 * s}" fill="{fill}" '
            f'transform="rotate(-20 {cx} {cy})"/>'
            f'<path d="M{cx + 6 * s},{cy - 2 * s} L{cx + 6 * s},{cy - 26 * s} Q{cx + 14 * s},{cy - 20 * s} '
            f'{cx + 16 * s},{cy - 12 * s}" fill="none" stroke="{fill}" stroke-width="{2.6 * s}" stroke-linecap="round"/>')


def extra():
    defs, bg = sky_with_clouds(31, top="#c9b8ff", bottom="#fff0f6", clouds=5, area=(0, 0, 800, 600), gid="esky")
    out = [bg]
    defs += dots_pattern("edots", "#ffffff", spacing=28, r=2.5, opacity=0.5)
    out.append(f'<rect width="{W}" height="{H}" fill="url(#edots)"/>')
    out.append(heading(400, 44, "おまけ", size=44, fill="#ffffff"))
    # records on the left: route k's score ends at x = 370 + 40k, its top at y = 195 + 100k
    out.append(paper_panel(30, 110, 490, 460, seed=3, opacity=0.9))
    out.append(text(60, 150, "ハイスコア", size=28, fill=INK, anchor="start", bold=0.6))
    out.append(star(230, 150, 12, rot=8))
    for k, name in enumerate(ROUTES):
        top = 195 + 100 * k
        right = 370 + 40 * k
        mid = top + 14
        out.append(text(right - 270, mid, name, size=19 if k < 3 else 16, fill=INK, anchor="start", bold=0.4,
                        fit=116))
        out.append(f'<path d="M{right - 150},{mid + 18} L{right + 14},{mid + 18}" stroke="#c8a890" '
                   f'stroke-width="2.4" stroke-dasharray="3 6" stroke-linecap="round"/>')
    # music room
    out.append(text(655, 100, "ミュージックルーム", size=23, fill=INK, outline="#ffffff", outline_width=7, bold=0.5,
                    fit=250))
    for i in range(5):
        cy = 80 * i + 155
        out.append(wobble_rect(532, cy - 28, 246, 56, 20, seed=60 + i, amp=0.7, fill="#ffffff",
                               fill_opacity=0.5, stroke="#a08fd0", stroke_width=2.4, stroke_dasharray="7 6"))
        out.append(text(655, cy + 1, "？ ？ ？", size=20, fill="#a08fd0"))
    out.append(button(690, 550, 150, 52, "もどる", "#bfe6ff", size=26, seed=70, r=24))
    out.append(note_glyph(580, 560, 1.0, "#a08fd0") + note_glyph(780, 520, 0.8, "#ff8fa3"))
    return svg(W, H, "".join(out), defs)


def music_button(i):
    caption, colour, _ = TRACKS[i]
    out = [wobble_rect(2, 2, 246, 56, 20, seed=80 + i, amp=0.6, fill=colour, stroke=INK, stroke_width=3),
           wobble_rect(12, 6, 226, 14, 8, seed=85 + i, amp=0.4, fill="#ffffff", opacity="0.45"),
           f'<circle cx="30" cy="30" r="15" fill="#ffffff" stroke="{INK}" stroke-width="2.4"/>',
           note_glyph(27, 37, 0.62),
           text(140, 31, caption, size=24, fill=INK, bold=0.6, fit=180)]
    return svg(250, 60, "".join(out))


def music_button_on():
    return highlight_ring(250, 60, r=22, seed=17, sparkles=False)


def music_button_playing():
    # a pink rim and a "now playing" play mark over the note of the row
    out = [wobble_rect(3, 3, 244, 54, 20, seed=18, amp=0.5, fill="none", stroke="#ff4f7a", stroke_width=5),
           f'<circle cx="30" cy="30" r="16" fill="#ff4f7a" stroke="{INK}" stroke-width="2.4"/>',
           '<path d="M25,21 L39,30 L25,39Z" fill="#ffffff"/>',
           sparkle(236, 12, 8), sparkle(222, 50, 5)]
    return svg(250, 60, "".join(out))


def back_button_on():
    return highlight_ring(160, 60, r=26, seed=19)


def notes_back():
    # a round sheet of score paper behind the track pictures
    size = 460
    c = size / 2
    out = [wobble_ellipse(c, c, 222, 222, seed=3, amp=2, fill="#fffaf0", stroke=INK, stroke_width=4)]
    for k in range(5):
        y = c - 60 + k * 30
        half = math.sqrt(max(0, 200 ** 2 - (y - c) ** 2))
        out.append(f'<path d="M{c - half + 10},{y} L{c + half - 10},{y}" stroke="#e8d8c8" stroke-width="2.4"/>')
    for k in range(12):
        a = 2 * math.pi * k / 12
        out.append(note_glyph(c + 196 * math.cos(a) - 6, c + 196 * math.sin(a) + 8, 0.5, "#e0c4b0"))
    return svg(size, size, "".join(out))


def note_picture(i):
    """The picture of a track, shown while it plays."""
    caption, colour, _ = TRACKS[i]
    size = 400
    c = size / 2
    defs = ""
    ring = wobble_ellipse(c, c, 170, 170, seed=40 + i, amp=2, fill="none", stroke=INK, stroke_width=4)
    defs += f'<clipPath id="nc{i}"><circle cx="{c}" cy="{c}" r="169"/></clipPath>'
    out = [f'<circle cx="{c}" cy="{c}" r="170" fill="{colour}"/>', f'<g clip-path="url(#nc{i})">']
    if i == 0:      # opening: the title clouds and the bell
        out.append(cloud(c - 30, c + 20, 1.6, seed=1, line=INK, width=3))
        out.append(bell(c + 60, c - 40, 2.6))
        out.append(sparkle(c - 90, c - 70, 16) + sparkle(c + 100, c + 60, 12))
    elif i == 1:    # map: a winding road to the mountain
        out.append(f'<path d="M{c - 140},{c + 40} L{c - 40},{c - 110} L{c + 10},{c - 50} L{c + 60},{c - 120} '
                   f'L{c + 150},{c + 40}Z" fill="#b7a6d8" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
        out.append(f'<path d="M{c - 64},{c - 76} L{c - 40},{c - 110} L{c - 18},{c - 78}Z" fill="#ffffff"/>')
        out.append(f'<path d="M{c - 200},{c + 40} Q{c},{c + 10} {c + 200},{c + 40} L{c + 200},{c + 200} L{c - 200},{c + 200}Z" '
                   f'fill="#93d46b" stroke="{INK}" stroke-width="3.5"/>')
        out.append(stroke_line([(c - 90, c + 140), (c - 20, c + 100), (c - 70, c + 70), (c + 20, c + 50),
                                (c + 60, c + 30)], amp=0, width=10, colour="#f3d9a4"))
        out.append(f'<path d="M{c + 60},{c - 120} L{c + 60},{c - 160} L{c + 90},{c - 150} L{c + 60},{c - 140}" '
                   f'fill="#ff6f91" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    elif i == 2:    # stage: the ball bouncing over bars
        out.append(bar(c - 130, c + 70, c + 10, c + 110, width=16))
        out.append(bar(c + 20, c + 20, c + 140, c - 20, width=16))
        out.append(ball_hero(c - 40, c - 30, 48))
        out.append(f'<path d="M{c - 110},{c - 100} Q{c - 80},{c - 40} {c - 95},{c + 20}" fill="none" stroke="{INK}" '
                   f'stroke-width="3" stroke-dasharray="4 10" stroke-linecap="round"/>')
        out.append(star(c + 90, c - 90, 18) + star(c + 120, c + 80, 12, rot=15))
    elif i == 3:    # boss: a big rock with angry eyes
        out.append(blob([(c - 120, c + 60), (c - 110, c - 40), (c - 50, c - 110), (c + 40, c - 115),
                         (c + 115, c - 50), (c + 125, c + 60), (c + 40, c + 110), (c - 60, c + 110)],
                        seed=9, amp=4, fill="#a89e94", stroke=INK, stroke_width=4))
        out.append(f'<path d="M{c - 70},{c - 30} L{c - 20},{c - 10} M{c + 70},{c - 30} L{c + 20},{c - 10}" '
                   f'stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
        out.append(f'<circle cx="{c - 42}" cy="{c + 8}" r="10" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
                   f'<circle cx="{c + 42}" cy="{c + 8}" r="10" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
                   f'<circle cx="{c - 40}" cy="{c + 10}" r="4" fill="{INK}"/><circle cx="{c + 40}" cy="{c + 10}" r="4" fill="{INK}"/>')
        out.append(f'<path d="M{c - 40},{c + 62} Q{c},{c + 40} {c + 40},{c + 62}" fill="none" stroke="{INK}" '
                   f'stroke-width="5" stroke-linecap="round"/>')
        out.append(faces.anger_mark(c + 100, c - 110, 1.8))
    else:           # ending: the cast under the evening sky
        out.append(f'<circle cx="{c}" cy="{c + 40}" r="70" fill="#ffcf6b" stroke="{INK}" stroke-width="3"/>')
        out.append(f'<path d="M{c - 200},{c + 60} L{c + 200},{c + 60} L{c + 200},{c + 200} L{c - 200},{c + 200}Z" '
                   f'fill="#93d46b" stroke="{INK}" stroke-width="3"/>')
        out.append(ball_hero(c, c + 20, 40))
        out.append(cloud(c - 80, c - 80, 0.9, seed=3, line=INK, width=3))
        out.append(cloud(c + 90, c - 100, 0.7, seed=4, line=INK, width=3))
        out.append(faces.heart(c + 70, c - 20, 16) + faces.heart(c - 80, c, 12))
    out.append("</g>")
    out.append(ring)
    out.append(text(c, c + 145, caption, size=30, fill="#ffffff", outline=INK, outline_width=8, bold=0.8, fit=300))
    return svg(size, size, "".join(out), defs)


# ---------------------------------------------------------------- story: talk frame, map, select, credits

def talk_frame():
    """Talk window over the scene: name tab centred on x 90 around y 372, text panel from x 212."""
    out = []
    # name tab (the name is written at y 360..384, centred on x 90)
    out.append(wobble_rect(12, 352, 160, 44, 20, seed=1, amp=0.4, fill="#000000", opacity="0.15"))
    out.append(wobble_rect(8, 348, 164, 44, 20, seed=2, amp=0.7, fill="#fff3c4", stroke=INK, stroke_width=3))
    out.append(bell(160, 352, 0.7))
    # text panel: four lines from y 430 to 574, starting at x 223
    out.append(wobble_rect(216, 414, 578, 184, 22, seed=3, amp=0.5, fill="#000000", opacity="0.18"))
    out.append(wobble_rect(212, 408, 580, 186, 22, seed=4, amp=1.0, fill=PAPER, fill_opacity=0.96,
                           stroke=INK, stroke_width=3.5))
    out.append(wobble_rect(219, 415, 566, 172, 17, seed=5, amp=0.6, fill="none", stroke="#f0c9a8",
                           stroke_width=2, stroke_dasharray="8 6"))
    out.append(cloud(770, 412, 0.42, seed=6, line=INK, width=2.4))
    out.append(star(226, 410, 9, rot=10, width=1.8))
    return svg(W, H, "".join(out))


MAP_SPOTS = [
    # area, name, sign position
    (1, "道", 70, 292),
    (2, "崖", 180, 200),
    (3, "湖", 300, 300),
    (4, "洞窟", 410, 142),
    (5, "森", 520, 290),
    (6, "竹林", 605, 195),
    (7, "崖登り", 680, 120),
    (8, "頂上", 748, 42),
]


def tree(x, y, s=1.0, colour="#5fb85a"):
    return (f'<path d="M{x},{y} L{x},{y + 18 * s}" stroke="{INK}" stroke-width="{6 * s}" stroke-linecap="round"/>'
            + wobble_ellipse(x, y - 8 * s, 18 * s, 20 * s, seed=int(x * 7 + y), amp=1.0, fill=colour,
                             stroke=INK, stroke_width=2.6))


def bamboo(x, y, h):
    out = [f'<rect x="{x - 4}" y="{y - h}" width="8" height="{h}" rx="3" fill="#8fd16f" stroke="{INK}" stroke-width="2"/>']
    for k in range(1, int(h // 22) + 1):
        out.append(f'<path d="M{x - 4},{y - k * 22} L{x + 4},{y - k * 22}" stroke="{INK}" stroke-width="2"/>')
    out.append(f'<path d="M{x},{y - h + 10} Q{x + 14},{y - h + 4} {x + 20},{y - h + 12}" fill="none" '
               f'stroke="#5fb85a" stroke-width="4" stroke-linecap="round"/>')
    return "".join(out)


def world_map():
    defs, bg = sky_with_clouds(41, top="#9ad9ff", bottom="#f2fbff", clouds=4, area=(0, 0, 520, 160), gid="msky")
    out = [bg]
    # the great mountain on the right, the summit at its top
    out.append(blob([(470, 620), (560, 260), (640, 160), (700, 90), (745, 40), (790, 70), (830, 200), (830, 620)],
                    seed=2, amp=2, fill="#b7a6d8", stroke=INK, stroke_width=3.5))
    out.append(blob([(716, 70), (745, 40), (775, 58), (760, 80), (740, 72), (728, 86)], seed=3, amp=0.5,
                    fill="#ffffff", stroke=INK, stroke_width=2.4))
    # cliff face of the climb
    out.append(blob([(650, 250), (660, 150), (700, 100), (720, 160), (705, 260)], seed=4, amp=1.5,
                    fill="#c9a48a", stroke=INK, stroke_width=3))
    # land
    out.append(blob([(-20, 620), (-20, 250), (120, 235), (160, 160), (240, 170), (260, 250), (360, 240),
                     (380, 180), (460, 175), (470, 250), (560, 250), (600, 620)], seed=5, amp=2,
                    fill="#a8e07a", stroke=INK, stroke_width=3.5))
    out.append(blob([(0, 620), (0, 330), (200, 320), (420, 335), (620, 320), (820, 340), (820, 620)], seed=6, amp=2,
                    fill="#93d46b", stroke=INK, stroke_width=3))
    # cliff (area 2)
    out.append(blob([(150, 245), (160, 165), (240, 172), (250, 250)], seed=7, amp=1.5, fill="#d8b89a",
                    stroke=INK, stroke_width=3))
    # lake (area 3)
    out.append(wobble_ellipse(300, 300, 70, 26, seed=8, amp=1.2, fill="#7cc8f2", stroke=INK, stroke_width=3))
    out.append('<path d="M270,296 Q285,290 300,296 M310,306 Q322,300 334,306" fill="none" stroke="#ffffff" '
               'stroke-width="2.4" stroke-linecap="round"/>')
    # cave (area 4)
    out.append(blob([(360, 250), (372, 190), (410, 170), (452, 188), (462, 250)], seed=9, amp=1.5,
                    fill="#a89e94", stroke=INK, stroke_width=3))
    out.append(f'<path d="M392,250 Q392,214 412,212 Q432,214 432,250Z" fill="#3b3340" stroke="{INK}" stroke-width="2.6"/>')
    # forest (area 5)
    for k, (x, y) in enumerate([(480, 280), (500, 262), (528, 272), (552, 258), (560, 286), (505, 300)]):
        out.append(tree(x, y, 0.95, ["#5fb85a", "#4fa84f", "#6cc46a"][k % 3]))
    # bamboo grove (area 6)
    for k, x in enumerate([580, 596, 612, 628, 644]):
        out.append(bamboo(x, 250, 70 + (k % 3) * 14))
    # the road (area 1) and the trail linking every place
    trail = [(MAP_SPOTS[k][2], MAP_SPOTS[k][3] + 24) for k in range(8)]
    trail[0] = (40, 316)
    out.append(f'<path d="{smooth_open(trail)}" fill="none" stroke="#ffffff" stroke-width="9" '
               f'stroke-linecap="round" opacity="0.85"/>')
    out.append(f'<path d="{smooth_open(trail)}" fill="none" stroke="#e0a96d" stroke-width="4" '
               f'stroke-dasharray="10 9" stroke-linecap="round"/>')
    # flag on the summit
    out.append(f'<path d="M748,42 L748,6 L776,14 L748,22" fill="#ff6f91" stroke="{INK}" stroke-width="2.5" '
               f'stroke-linejoin="round"/>')
    # signs
    for area, name, x, y in MAP_SPOTS:
        w = 34 + 18 * len(name)
        if words.LANGUAGE != "ja":  # a sign as wide as its English name
            w = 40 + round(words.width(words.words(name), 17, FONT, 0.4))
        sx = min(max(x - w / 2, 6), 794 - w)
        out.append(wobble_rect(sx, y + 10, w, 28, 10, seed=area, amp=0.5, fill="#fff3c4", stroke=INK,
                               stroke_width=2.4))
        out.append(f'<circle cx="{sx + 14}" cy="{y + 24}" r="10" fill="#ff8fa3" stroke="{INK}" stroke-width="2"/>')
        out.append(text(sx + 14, y + 25, str(area), size=14, fill="#ffffff", bold=0.5))
        out.append(text(sx + 26 + (w - 34) // 2, y + 25, name, size=17, fill=INK, bold=0.4))
    out.append(ball_hero(32, 262, 17))
    # birds in the free sky
    for bx, by, bs in ((430, 70, 1.0), (462, 52, 0.8), (490, 84, 0.7)):
        out.append(f'<path d="M{bx - 10 * bs},{by - 4 * bs} Q{bx - 5 * bs},{by - 8 * bs} {bx},{by} '
                   f'Q{bx + 5 * bs},{by - 8 * bs} {bx + 10 * bs},{by - 4 * bs}" fill="none" stroke="{INK}" '
                   f'stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(W, H, "".join(out), defs)


STORY_PANELS = [
    # panel index, route, title, portrait, tagline, colour
    (0, 0, "はじめちゃん編", "Story/はじめちゃんA.png", ["元気な女の子", "いちばん ふつうの旅"], "#ffe3ec"),
    (1, 2, "長老編", "Story/爺A.png", ["村の長老さま", "エネルギーは回復しない"], "#e7f5dc"),
    (2, 1, "はじめくん編", "Story/はじめA.png", ["もうひとりの はじめ", "大ジャンプが とくい"], "#dfeeff"),
    (3, 3, "はじめちゃん編", "Story/はじめちゃんB.png", ["ハード", "体力が とても少ない"], "#ffd9d9"),
]


def story_select():
    defs, bg = sky_with_clouds(51, top="#ffd6a8", bottom="#fff6e6", clouds=5, area=(0, 0, 800, 600), gid="ssky")
    out = [bg]
    out.append(text(400, 20, "ものがたりを えらんでね", size=24, fill=INK, outline="#ffffff", outline_width=7, bold=0.5))
    for index, route, caption, portrait, lines, colour in STORY_PANELS:
        col, row = index % 2, index // 2
        x0, y0 = 400 * col + 10, 300 * row + 40
        out.append(veil_shadow(x0, y0, 380, 220, 18))
        out.append(wobble_rect(x0, y0, 380, 220, 18, seed=index, amp=0.8, fill=colour, stroke=INK, stroke_width=3.5))
        # picture area: the 190 px left of x 400c + 200
        d, b = bust(portrait, x0 + 4, y0 + 14, 0.9)
        defs += d
        out.append(b)
        tx = x0 + 290
        out.append(text(tx, y0 + 52, caption, size=24 if len(caption) < 6 else 22, fill=INK, bold=0.6, fit=176))
        if route == 3:
            out.append(wobble_rect(tx - 44, y0 + 78, 88, 30, 12, seed=9, amp=0.4, fill="#e8343d", stroke=INK,
                                   stroke_width=2.4))
            out.append(text(tx, y0 + 93, lines[0], size=18, fill="#ffffff", bold=0.5, fit=84))
        else:
            out.append(text(tx, y0 + 93, lines[0], size=16, fill="#8a6a5a", fit=176))
        out.append(text(tx, y0 + 130, lines[1], size=15 if len(lines[1]) > 10 else 16, fill=INK, fit=176))
        out.append(f'<path d="M{tx - 70},{y0 + 160} L{tx + 70},{y0 + 160}" stroke="#c8a890" stroke-width="2" '
                   f'stroke-dasharray="3 6" stroke-linecap="round"/>')
        out.append(text(tx, y0 + 190, f"ルート {route + 1}", size=16, fill="#8a6a5a", fit=176))
    out.append(text(400, 300, "右クリック または 下のすきまを クリックで もどる", size=16, fill="#8a6a5a",
                    outline="#ffffff", outline_width=5, fit=700))
    out.append(bell(30, 300, 1.0) + bell(770, 300, 1.0))
    return svg(W, H, "".join(out), defs)


def credits():
    defs, bg = sky(W, H, "csky", "#5b6fc9", "#ffc9a8")
    out = [bg]
    rnd = random.Random(61)
    for k in range(40):
        out.append(sparkle(rnd.uniform(10, 790), rnd.uniform(10, 260), rnd.uniform(3, 7), opacity=0.8))
    out.append('<circle cx="650" cy="470" r="90" fill="#ffcf6b" opacity="0.9"/>')
    out.append(hills(470, colours=("#7fbf6a", "#5fa85a"), seed=61))
    out.append(logo(400, 80, size=72))
    out.append(paper_panel(170, 140, 460, 290, seed=62, opacity=0.9))
    out.append(text(400, 182, "つくったひと", size=20, fill="#8a6a5a"))
    out.append(text(400, 240, "Orvane", size=54, fill=INK, bold=1.6, spacing=3))
    out.append(bell(270, 236, 1.0) + bell(530, 236, 1.0))
    out.append(text(400, 300, "企画・プログラム・絵・音楽・シナリオ", size=17, fill="#8a6a5a", fit=440))
    out.append(f'<path d="M250,340 L550,340" stroke="#c8a890" stroke-width="2" stroke-dasharray="3 7" '
               f'stroke-linecap="round"/>')
    out.append(text(400, 395, "あそんでくれて ありがとう！", size=26, fill="#e8436a", bold=0.6, fit=440))
    names = ["Story/はじめちゃんA.png", "Story/はじめA.png", "Story/爺A.png", "Story/NINJAB.png"]
    for k, name in enumerate(names):
        d, b = bust(name, 118 + k * 150, 458, 0.6)
        defs += d
        out.append(b)
    out.append(text(745, 580, "おしまい", size=18, fill="#ffffff", outline=INK, outline_width=5))
    return svg(W, H, "".join(out), defs)


def portrait(name):
    defs, body = faces.PORTRAITS[name]()
    return svg(210, 200, body, defs)



# ---------------------------------------------------------------- controls card

def key_cap(cx, cy, label, w=34, seed=0):
    return (wobble_rect(cx - w / 2, cy - 17, w, 34, 7, seed=seed, amp=0.4, fill="#ffffff", stroke=INK,
                        stroke_width=2.4)
            + text(cx, cy, label, size=17 if len(label) < 3 else 14, fill=INK, bold=0.5))


def push_arrow(cx, cy, dx, dy, colour="#ff6f91"):
    """A small ball with the way a jet pushes it."""
    x2, y2 = cx + dx * 22, cy + dy * 22
    head = (f'<path d="M{x2},{y2} L{x2 - dx * 8 - dy * 6},{y2 - dy * 8 - dx * 6} '
            f'L{x2 - dx * 8 + dy * 6},{y2 - dy * 8 + dx * 6} Z" fill="{colour}" stroke="{INK}" stroke-width="1.5"/>')
    return (f'<circle cx="{cx}" cy="{cy}" r="9" fill="#ffe3ec" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{cx + dx * 10},{cy + dy * 10} L{x2 - dx * 6},{y2 - dy * 6}" stroke="{colour}" '
            f'stroke-width="4" stroke-linecap="round"/>' + head)


def controls(arrows_push):
    """The controls card, 220 x 330: the mouse tilts a bar, three keys fire the jets (each shown
    with the way it pushes the ball), Esc pauses. Drawn beside the pause panel and over a stage's
    first talk."""
    out = [wobble_rect(4, 4, 212, 322, 18, seed=61, amp=0.6, fill=PAPER, stroke=INK, stroke_width=3),
           text(110, 26, "そうさ", size=24, fill="#ff6f91", bold=0.6)]
    # The mouse: grab a bar and tilt it.
    out.append(wobble_rect(16, 46, 30, 42, 14, seed=62, amp=0.4, fill="#ffffff", stroke=INK, stroke_width=2.2))
    out.append(f'<path d="M31,47 L31,62 M17,62 L45,62" stroke="{INK}" stroke-width="1.8"/>')
    out.append('<path d="M17,62 L17,56 Q17,47 31,47 L31,62 Z" fill="#ff6f91" opacity="0.7"/>')
    out.append(bar(70, 82, 150, 60, width=10, fill="#7ccf6a"))
    out.append('<path d="M160,48 A 30 30 0 0 1 170,78" fill="none" stroke="#ff6f91" stroke-width="3" '
               'stroke-linecap="round"/><path d="M170,78 L163,70 L175,71 Z" fill="#ff6f91"/>')
    out.append(text(110, 104, "バーを つかんで かたむける", size=13, fill=INK))
    # Lavender bars turn by themselves.
    out.append(bar(40, 128, 96, 128, width=8, fill="#b9a8e8"))
    out.append('<path d="M104,118 A 14 14 0 1 1 104,138" fill="none" stroke="#8a6fd0" stroke-width="2.5"/>')
    out.append(text(160, 128, "むらさきは まわる", size=12, fill=INK))
    out.append(f'<path d="M18,146 L202,146" stroke="#e0c8a8" stroke-width="2" stroke-dasharray="4 5"/>')
    # The three jets: the key, its arrow key, the way the ball is pushed.
    left_arrow, right_arrow = ("→", "←") if arrows_push else ("←", "→")
    rows = (("A", left_arrow, 1, 0), ("S", "↓", 0, -1), ("D", right_arrow, -1, 0))
    for k, (letter, arrow, dx, dy) in enumerate(rows):
        cy = 172 + 40 * k
        out.append(key_cap(30, cy, letter, seed=70 + k))
        out.append(text(56, cy, "/", size=16, fill="#8a6a5a"))
        out.append(key_cap(82, cy, arrow, seed=80 + k))
        out.append(f'<path d="M108,{cy} L126,{cy}" stroke="#8a6a5a" stroke-width="2" stroke-dasharray="3 3"/>')
        out.append(push_arrow(160, cy, dx, dy))
    out.append(text(110, 282, "ジェットが ボールを おす", size=13, fill=INK))
    # Esc pauses.
    out.append(key_cap(52, 306, "Esc", w=44, seed=90))
    out.append(text(140, 306, "ひとやすみ", size=16, fill=INK, bold=0.3))
    return svg(220, 330, "".join(out))

PICTURES = {
    "NowLoading.png": now_loading,
    "Title/Orvane.png": orvane,
    "Title/Title.png": title,
    "Title/titleButtonOn.png": title_button_on,
    "Config/Config.png": config,
    "Config/Lever.png": lever,
    "Config/ConfigButtonOn.png": config_button_on,
    "Config/ConfigButtonOk.png": config_button_pressed,
    "Config/ConfigButtonHTypeOK.png": config_type_mark,
    "Practice/Practice.png": practice,
    "Practice/ButtonOnCS.png": practice_area_on,
    "Practice/ButtonSelectedCS.png": practice_area_selected,
    "Practice/ButtonOnCha.png": practice_character_on,
    "Practice/ButtonSelectedCha.png": practice_character_selected,
    "Practice/ButtonOnSB.png": practice_big_on,
    "Extra/Extra.png": extra,
    "Extra/MusicButton1OP.png": lambda: music_button(0),
    "Extra/MusicButton2Talk.png": lambda: music_button(1),
    "Extra/MusicButton3NML.png": lambda: music_button(2),
    "Extra/MusicButton4BOSS.png": lambda: music_button(3),
    "Extra/MusicButton5END.png": lambda: music_button(4),
    "Extra/MusicButtonOn.png": music_button_on,
    "Extra/MusicButtonPlaying.png": music_button_playing,
    "Extra/BackButtonOn.png": back_button_on,
    "Extra/nots.png": notes_back,
    "Extra/Note1OP.png": lambda: note_picture(0),
    "Extra/Note2Talk.png": lambda: note_picture(1),
    "Extra/Notes3NML.png": lambda: note_picture(2),
    "Extra/Note4Boss.png": lambda: note_picture(3),
    "Extra/Notes5END.png": lambda: note_picture(4),
    "Story/TalkFrame.png": talk_frame,
    "Help/Controls.png": lambda: controls(False),
    "Help/ControlsArrowsPush.png": lambda: controls(True),
    "Story/0_全体マップ.png": world_map,
    "Story/StorySelect.png": story_select,
    "Story/Credit.png": credits,
}
for _name in faces.PORTRAITS:
    PICTURES[_name] = (lambda n: lambda: portrait(n))(_name)
