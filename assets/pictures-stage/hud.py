"""Head-up display bar, pause screen, results panel and the block selection ring."""
import math

from svg import INK, circle, doc, linear, path, poly, radial, rect, star, text

PANEL = "#2c3a6e"


def socket(x0, x1, y0=3, y1=27):
    """A dark inset where the game writes numbers or fills a bar."""
    return rect(x0, y0, x1 - x0, y1 - y0, fill="#141c3c", stroke="#8fa6e8", sw=1.5, rx=5)


def game_frame():
    defs = linear("bar", [(0, "#4a64b8", 1), (0.6, "#34488e", 1), (1, "#26346a", 1)])
    body = rect(0, 0, 800, 40, fill="url(#bar)", stroke="none", sw=0)
    body += rect(0, 36, 800, 4, fill="#ffd86a", stroke="none", sw=0)
    body += rect(0, 35, 800, 1.5, fill=INK, stroke="none", sw=0)
    # Area: a little mountain, then the numeral at x 32.
    body += poly([(5, 26), (14, 9), (19, 17), (23, 12), (30, 26)], fill="#9fd6a0", stroke="#ffffff", sw=1.6)
    body += socket(30, 60)
    # Stage: a little flag, then the numeral at x 85.
    body += path("M68,27 L68,6", stroke="#ffffff", sw=2) + poly([(69, 7), (81, 11), (69, 16)], fill="#ff7a8a", stroke="#ffffff", sw=1.2)
    body += socket(83, 113)
    # Time, right-aligned to x 260: a clock face in front.
    body += circle(138, 16, 10, fill="#fff6e0", stroke="#ffffff", sw=1.6)
    body += path("M138,9 L138,16 L143,19", stroke=INK, sw=1.8)
    body += socket(152, 266)
    # Health bar x 310-461 with a heart, energy bar x 510-661 with a jet flame.
    body += path("M293,25 L284,16 Q280,10 285,7 Q290,5 293,10 Q296,5 301,7 Q306,10 302,16 Z", fill="#ff5a6e", stroke="#ffffff", sw=1.6)
    body += socket(307, 464)
    body += path("M496,5 Q506,14 502,22 Q499,28 494,28 Q488,28 486,22 Q484,15 490,10 Q491,16 494,16 Q492,10 496,5 Z",
                 fill="#ffb02a", stroke="#ffffff", sw=1.5)
    body += socket(507, 664)
    # Score, right-aligned to x 770, after a star.
    body += poly(star(680, 16, 11, 4.6, 5), fill="#ffe04a", stroke="#ffffff", sw=1.4)
    body += socket(694, 778)
    return doc(800, 40, body, defs=defs)


def button(cy, label, col):
    return (rect(290, cy - 30, 220, 60, fill=col, stroke=INK, sw=3, rx=24)
            + rect(298, cy - 25, 204, 18, fill="#ffffff", stroke="none", sw=0, rx=9, opacity="0.35")
            + text(400, cy + 11, label, 30, fill="#ffffff", stroke=INK, sw=5, fit=204))


def pause():
    """Drawn at (0, 40) over the background: the three items centre at screen y 240, 365 and 490."""
    body = rect(0, 0, 800, 560, fill="#101830", stroke="none", sw=0, opacity="0.45")
    body += rect(230, 40, 340, 470, fill="#fff8ea", stroke=INK, sw=4, rx=30)
    body += rect(242, 52, 316, 446, fill="none", stroke="#f0c890", sw=3, rx=22, stroke_dasharray="10 8")
    body += text(400, 118, "ひとやすみ", 40, fill="#ff7a8a", stroke=INK, sw=6, fit=300)
    body += button(200, "つづける", "#6cc870")
    body += button(325, "あきらめる", "#7a86dc")
    body += button(450, "やめる", "#f0a040")
    for x, y in ((262, 80), (538, 80), (262, 480), (538, 480)):
        body += poly(star(x, y, 9, 3.6, 5), fill="#ffd84a", stroke=INK, sw=1.4)
    return doc(800, 560, body)


def pause_select():
    """Highlight around the pause item under the pointer, centred on it."""
    body = rect(8, 8, 224, 64, fill="none", stroke="#ffffff", sw=10, rx=28)
    body += rect(8, 8, 224, 64, fill="none", stroke="#ffd23c", sw=5, rx=28)
    body += poly([(0, 26), (0, 54), (14, 40)], fill="#ffd23c", stroke=INK, sw=2)
    body += poly([(240, 26), (240, 54), (226, 40)], fill="#ffd23c", stroke=INK, sw=2)
    return doc(240, 80, body)


def result():
    """Drawn at (200, 150); the game writes labels at x 250 and numbers ending at x 550 on rows
    y 200, 250, 300 and the total at y 380 (here 50 less and 150 less)."""
    body = rect(4, 4, 392, 292, fill="#fffaf0", stroke=INK, sw=4, rx=24)
    body += rect(14, 14, 372, 272, fill="none", stroke="#f4cf94", sw=2.5, rx=16, stroke_dasharray="8 6")
    body += rect(130, -2, 140, 38, fill="#ff8a9a", stroke=INK, sw=3, rx=14, transform="translate(0,8)")
    body += text(200, 35, "けっか", 26, fill="#ffffff", stroke=INK, sw=4, fit=136)
    for y in (78, 128, 178):
        body += path(f"M46,{y} L354,{y}", stroke="#d8c0a0", sw=2, stroke_dasharray="2 6")
    body += path("M40,212 L360,212 M40,218 L360,218", stroke="#e89a60", sw=2.4)
    body += path("M46,258 L354,258", stroke="#e89a60", sw=3)
    for x, y in ((28, 268), (372, 268), (28, 32), (372, 32)):
        body += poly(star(x, y, 8, 3.2, 5), fill="#ffd84a", stroke=INK, sw=1.2)
    return doc(400, 300, body)


def block_selecting():
    body = circle(32, 32, 26, fill="none", stroke="#ffffff", sw=6, opacity="0.9")
    body += circle(32, 32, 26, fill="none", stroke="#ff6a8a", sw=3, stroke_dasharray="9 6")
    for a in range(4):
        ang = a * math.pi / 2
        x, y = 32 + math.cos(ang) * 26, 32 + math.sin(ang) * 26
        body += circle(x, y, 4, fill="#ffd23c", stroke=INK, sw=1.4)
    return doc(64, 64, body)
