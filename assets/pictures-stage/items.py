"""Stage objects: sweets, shots, bombs, fish, zones, crates, effects."""
import math
import random

from svg import INK, blob, circle, doc, ellipse, g, linear, path, poly, radial, rect, smooth, star, text


def okashi():
    """Two sweets side by side: a wrapped candy and a three-ball dango."""
    c0 = (poly([(7, 10), (1, 5), (2, 16), (1, 27), (7, 22)], fill="#ffd0e6", stroke=INK, sw=1.4)
          + poly([(25, 10), (31, 5), (30, 16), (31, 27), (25, 22)], fill="#ffd0e6", stroke=INK, sw=1.4)
          + circle(16, 16, 10, fill="#ff6fa8", stroke=INK, sw=1.8)
          + path("M9,12 Q16,18 23,12 M9,19 Q16,25 23,19", stroke="#ffffff", sw=2, opacity="0.9")
          + circle(12, 11, 2.2, fill="#fff", stroke="none", sw=0))
    c1 = path("M34,30 L62,2", stroke="#c89858", sw=2.2)
    for i, col in enumerate(("#ffb3c6", "#fff6ea", "#a8d878")):
        x, y = 41 + i * 7, 23 - i * 7
        c1 += circle(x, y, 6.2, fill=col, stroke=INK, sw=1.6) + circle(x - 2, y - 2, 1.5, fill="#fff", stroke="none", sw=0)
    return doc(64, 32, c0 + c1)


def wind():
    """Five frames of air rising through a 64 px square: curls drift upwards frame by frame."""
    body = ""
    for f in range(5):
        x0 = f * 64
        cell = ""
        for k in range(3):
            cx = x0 + 14 + k * 18
            for j in range(3):
                y = 64 - ((f * 13 + j * 22 + k * 9) % 66)
                curl = (f"M{cx - 4:.1f},{y + 9:.1f} Q{cx + 6:.1f},{y + 3:.1f} {cx:.1f},{y - 3:.1f} "
                        f"Q{cx - 6:.1f},{y - 9:.1f} {cx + 3:.1f},{y - 13:.1f}")
                cell += path(curl, stroke="#3a9ad8", sw=5.4, opacity="0.75")
                cell += path(curl, stroke="#ffffff", sw=2.6)
                cell += path(f"M{cx - 1:.1f},{y - 10:.1f} L{cx + 3:.1f},{y - 14:.1f} L{cx + 6:.1f},{y - 9:.1f}",
                             stroke="#ffffff", sw=2)
        body += f'<svg x="{x0}" y="0" width="64" height="64" viewBox="{x0} 0 64 64">' \
                f'{rect(x0 + 1, 1, 62, 62, fill="#bfeaff", stroke="#ffffff", sw=2, rx=14, opacity="0.35")}{cell}</svg>'
    return doc(320, 64, body)


def orb(size, inner, outer, ring, tail=True, spikes=0):
    """A glowing shot heading right, with a short trail to the left."""
    c = size / 2
    defs = radial("o", [(0, "#ffffff", 1), (0.35, inner, 1), (1, outer, 1)], cx="60%", cy="40%")
    body = ""
    if tail:
        body += path(f"M{c - size * 0.45:.1f},{c:.1f} L{c:.1f},{c - size * 0.2:.1f} L{c:.1f},{c + size * 0.2:.1f} Z",
                     fill=inner, stroke="none", sw=0, opacity="0.5")
    if spikes:
        body += poly(star(c, c, size * 0.48, size * 0.32, spikes, 0), fill=ring, stroke=INK, sw=1.2)
    body += circle(c, c, size * 0.33, fill="url(#o)", stroke=ring, sw=size * 0.06)
    return doc(size, size, body, defs=defs)


def bomb():
    body = ""
    for f in range(2):
        x = f * 32
        glow = "#ffe040" if f == 0 else "#ff5030"
        # A pale rim keeps the dark bomb visible against the dark cave.
        body += circle(x + 15, 18, 13, fill="none", stroke="#fff4d0", sw=2.6)
        body += circle(x + 15, 18, 11.5, fill="#3c3c52" if f == 0 else "#5a3444", stroke=INK, sw=1.8)
        body += ellipse(x + 11, 14, 3.4, 2.2, fill="#9aa0c0", stroke="none", sw=0, transform=f"rotate(-30 {x + 11} 14)")
        body += rect(x + 17, 4, 6, 5, fill="#8a8aa0", stroke=INK, sw=1.4, rx=1, transform=f"rotate(35 {x + 20} 6)")
        body += path(f"M{x + 22},5 Q{x + 26},1 {x + 28},4", stroke="#c89858", sw=1.6)
        body += poly(star(x + 28, 4, 4.6 if f == 0 else 3.4, 1.6, 5), fill=glow, stroke="#ff8020", sw=0.8)
    return doc(64, 32, body)


def fish():
    body = path("M6,20 L0,9 L0,31 Z", fill="#4aa0e0", stroke=INK, sw=1.6)
    body += path(smooth([(4, 20), (14, 8), (30, 4), (44, 14), (46, 22), (34, 34), (16, 33)]),
                 fill="#5cb8f0", stroke=INK, sw=2)
    body += path("M18,6 L24,0 L30,5", fill="#ff8a50", stroke=INK, sw=1.4)
    body += path("M20,30 L24,38 L29,32", fill="#ff8a50", stroke=INK, sw=1.4)
    body += path("M16,26 Q28,31 40,24", stroke="#ffffff", sw=2, opacity="0.7")
    body += path("M22,12 Q24,18 22,24 M28,11 Q30,18 28,25", stroke="#3884c0", sw=1.4)
    body += circle(37, 15, 3.6, fill="#fff", stroke=INK, sw=1.2) + circle(38, 15, 1.8, fill=INK, stroke="none", sw=0)
    body += path("M41,25 L46,23", stroke=INK, sw=1.4)
    return doc(48, 40, body)


def crate(breakable):
    body = ""
    if breakable:
        # A cardboard box already cracked: it falls apart on the first touch.
        body += rect(3, 3, 58, 58, fill="#e0b878", stroke=INK, sw=3, rx=4)
        body += rect(3, 3, 58, 14, fill="#d0a460", stroke=INK, sw=2, rx=3)
        body += path("M32,3 L32,17", stroke=INK, sw=2)
        body += path("M20,61 L26,46 L20,38 L30,28 L27,17", stroke=INK, sw=2.4)
        body += path("M61,36 L48,40 L44,52 L36,54", stroke=INK, sw=2.4)
        body += path("M8,24 L14,28", stroke="#b88848", sw=2) + path("M48,24 L54,30", stroke="#b88848", sw=2)
        body += rect(40, 20, 16, 10, fill="#fff6e0", stroke=INK, sw=1.2, rx=2)
        body += path("M43,25 L53,25", stroke="#e06060", sw=1.4)
    else:
        body += rect(3, 3, 58, 58, fill="#c8844a", stroke=INK, sw=3, rx=5)
        body += rect(9, 9, 46, 46, fill="#daa060", stroke=INK, sw=2, rx=2)
        for y in (21, 33, 45):
            body += path(f"M10,{y} L54,{y}", stroke="#b06e38", sw=1.6)
        body += path("M11,11 L53,53 M53,11 L11,53", stroke="#a86430", sw=5)
        body += path("M11,11 L53,53 M53,11 L11,53", stroke="#e0aa68", sw=2.4)
        for x, y in ((8, 8), (56, 8), (8, 56), (56, 56)):
            body += circle(x, y, 2.4, fill="#e8e0d0", stroke=INK, sw=1)
    return doc(64, 64, body)


def break_piece(i):
    """A quarter of the cardboard box: 1 top left, 2 top right, 3 bottom left, 4 bottom right."""
    whole = crate(True)
    x, y = (0 if i in (1, 3) else 32), (0 if i in (1, 2) else 32)
    inner = whole[whole.index("<defs>"):whole.rindex("</svg>")]
    return doc(32, 32, g(inner), view=f"{x} {y} 32 32")


def water(frame):
    """A 640 px square of water, drawn half transparent by the game; two frames of ripples."""
    rnd = random.Random(7 + frame)
    defs = linear("w", [(0, "#7fd8ff", 1), (0.5, "#3aa8e8", 1), (1, "#1f6fc8", 1)])
    body = rect(0, 0, 640, 640, fill="url(#w)", stroke="none", sw=0)
    for row in range(14):
        y = 24 + row * 46 + (frame * 18)
        for k in range(5):
            x = rnd.uniform(-40, 600)
            wl = rnd.uniform(50, 110)
            body += path(f"M{x:.0f},{y:.0f} q{wl / 4:.0f},-8 {wl / 2:.0f},0 t{wl / 2:.0f},0",
                         stroke="#e8fbff", sw=3, opacity=f"{0.35 + 0.25 * rnd.random():.2f}")
    for k in range(26):
        x, y, r = rnd.uniform(10, 630), rnd.uniform(10, 630), rnd.uniform(3, 9)
        body += circle(x, y, r, fill="none", stroke="#ffffff", sw=2, opacity="0.6")
    # Only the surface is lit: the square is tiled side by side, so a light edge on its sides
    # would draw a stripe across the lake every 640 px.
    body += rect(0, 0, 640, 3, fill="#bff0ff", stroke="none", sw=0, opacity="0.6")
    return doc(640, 640, body, defs=defs)


def player_shot():
    """The heroine's own shot in boss stages: a bright bell-shaped star, heading right."""
    body = path("M2,16 L16,10 L16,22 Z", fill="#ffe680", stroke="none", sw=0, opacity="0.6")
    body += poly(star(19, 16, 12, 5.5, 5, 0), fill="#fff27a", stroke="#ff9a2a", sw=1.8)
    body += circle(19, 16, 3.4, fill="#ffffff", stroke="none", sw=0)
    return doc(32, 32, body)


def sparkle():
    body = poly(star(16, 16, 15, 3.6, 4), fill="#fff6b8", stroke="#ffc83c", sw=1.4)
    body += circle(16, 16, 3.4, fill="#ffffff", stroke="none", sw=0)
    return doc(32, 32, body)


def clear_banner():
    defs = linear("cl", [(0, "#fff6a8", 1), (0.55, "#ffc83c", 1), (1, "#ff8a2a", 1)])
    body = ""
    for x, y, s in ((40, 40, 18), (468, 34, 16), (70, 130, 12), (450, 128, 14), (256, 20, 10)):
        body += poly(star(x, y, s, s * 0.42, 5), fill="#fffbd0", stroke="#ffb020", sw=2)
    body += text(256, 118, "クリア！", 96, fill="url(#cl)", stroke=INK, sw=10, letter_spacing="4", fit=500)
    body += text(256, 118, "クリア！", 96, fill="url(#cl)", stroke="#ffffff", sw=3, letter_spacing="4")
    return doc(512, 160, body, defs=defs)


def explosion():
    defs = radial("ex", [(0, "#ffffff", 1), (0.3, "#fff3a0", 1), (0.65, "#ffa030", 1), (1, "#ff5a28", 1)])
    body = ""
    for i, (dx, dy, r) in enumerate(((-60, -50, 40), (62, -44, 36), (-56, 60, 38), (64, 56, 42), (0, -78, 34),
                                     (0, 82, 32), (-84, 4, 32), (86, 0, 34))):
        body += path(smooth(blob(128 + dx, 128 + dy, r, 0.15, 8, 40 + i)), fill="#c8c0c8", stroke="#8a7e8a",
                     sw=3, opacity="0.85")
    body += path(smooth(star(128, 128, 112, 66, 11)[::1], closed=True), fill="#ff7a30", stroke="#d0401e", sw=4)
    body += path(smooth(star(128, 128, 86, 52, 9, -1.2)), fill="url(#ex)", stroke="none", sw=0)
    body += circle(128, 128, 30, fill="#ffffff", stroke="none", sw=0, opacity="0.9")
    return doc(256, 256, body, defs=defs)
