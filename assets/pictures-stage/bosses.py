"""Boss pictures of the eight areas and their shots. Heading pictures face right (angle 0)."""
import math

from svg import INK, blob, circle, doc, ellipse, g, linear, path, poly, radial, rect, smooth, star


def eyes(x1, x2, y, r, angry=True, look=(1, 0)):
    out = ""
    for x in (x1, x2):
        out += circle(x, y, r, fill="#ffffff", stroke=INK, sw=r * 0.22)
        out += circle(x + look[0] * r * 0.35, y + look[1] * r * 0.35, r * 0.5, fill=INK, stroke="none", sw=0)
        out += circle(x + look[0] * r * 0.35 - r * 0.18, y - r * 0.2, r * 0.16, fill="#fff", stroke="none", sw=0)
    if angry:
        out += path(f"M{x1 - r * 1.1:.1f},{y - r * 1.5:.1f} L{x1 + r * 0.9:.1f},{y - r * 0.9:.1f}", stroke=INK, sw=r * 0.4)
        out += path(f"M{x2 + r * 1.1:.1f},{y - r * 1.5:.1f} L{x2 - r * 0.9:.1f},{y - r * 0.9:.1f}", stroke=INK, sw=r * 0.4)
    return out


def big_rock():
    pts = blob(100, 102, 92, 0.07, 14, 11)
    body = path(smooth(pts), fill="#9a8a7c", stroke=INK, sw=5)
    body += path(smooth(blob(92, 92, 70, 0.08, 10, 12)), fill="#b0a092", stroke="none", sw=0)
    body += ellipse(70, 62, 22, 12, fill="#cfc2b4", stroke="none", sw=0, transform="rotate(-30 70 62)")
    body += path("M120,40 L110,70 L128,88 L118,110", stroke="#6a5c50", sw=4)
    body += path("M50,130 L74,140 L80,160", stroke="#6a5c50", sw=4)
    body += path("M150,120 L162,140", stroke="#6a5c50", sw=4)
    return doc(200, 200, body)


def small_rock():
    body = path(smooth(blob(14, 14.5, 11.5, 0.1, 8, 5)), fill="#9a8a7c", stroke=INK, sw=2)
    body += ellipse(10, 10, 4, 2.4, fill="#cfc2b4", stroke="none", sw=0)
    return doc(28, 28, body)


def oni():
    """Area 1: a red mountain ogre who watches the rock fall from the middle of the arena."""
    body = poly([(46, 40), (34, 4), (62, 30)], fill="#fff2d0", stroke=INK, sw=3)
    body += poly([(114, 40), (126, 4), (98, 30)], fill="#fff2d0", stroke=INK, sw=3)
    body += path(smooth(blob(80, 88, 64, 0.04, 12, 3)), fill="#ff6a52", stroke=INK, sw=4)
    body += path("M24,64 Q40,22 80,24 Q120,22 136,64 Q118,44 100,52 Q86,38 72,50 Q54,40 24,64 Z", fill="#3a2c48", stroke=INK, sw=3)
    body += eyes(60, 100, 80, 11, look=(0, 0.3))
    body += path("M52,112 Q80,128 108,112 Q80,140 52,112 Z", fill="#8a1e22", stroke=INK, sw=3)
    body += poly([(60, 114), (64, 104), (68, 116)], fill="#fff", stroke=INK, sw=1.6)
    body += poly([(100, 114), (96, 104), (92, 116)], fill="#fff", stroke=INK, sw=1.6)
    body += ellipse(40, 100, 9, 5, fill="#ffb0a0", stroke="none", sw=0) + ellipse(120, 100, 9, 5, fill="#ffb0a0", stroke="none", sw=0)
    return doc(160, 160, body)


def tengu():
    """Area 2: a round crow goblin hanging in the middle of the shaft."""
    body = path("M14,60 Q0,30 20,18 Q26,40 40,46 Z", fill="#2e3448", stroke=INK, sw=3)
    body += path("M96,60 Q110,30 90,18 Q84,40 70,46 Z", fill="#2e3448", stroke=INK, sw=3)
    body += circle(55, 58, 44, fill="#3e4660", stroke=INK, sw=4)
    body += ellipse(55, 78, 28, 20, fill="#e8e2d4", stroke=INK, sw=2)
    body += rect(40, 10, 30, 12, fill="#202030", stroke=INK, sw=2, rx=3)
    body += circle(55, 13, 6, fill="#202030", stroke=INK, sw=2)
    body += eyes(42, 68, 48, 7.5)
    body += poly([(48, 60), (62, 60), (55, 78)], fill="#ffb82a", stroke=INK, sw=2.4)
    body += path("M30,88 L24,96 M80,88 L86,96", stroke="#ffb82a", sw=3)
    return doc(110, 110, body)


def catfish():
    """Area 3: a huge lake catfish racing to the right, whiskers trailing."""
    body = path("M10,80 L-4,50 L-4,112 Z", fill="#4a6a78", stroke=INK, sw=4, transform="translate(12,0)")
    body += path(smooth([(16, 80), (40, 42), (100, 30), (150, 48), (174, 80), (150, 118), (96, 128), (40, 116)]),
                 fill="#5c8294", stroke=INK, sw=5)
    body += path(smooth([(40, 100), (96, 116), (150, 104), (166, 84), (140, 98), (96, 104)], closed=False),
                 fill="#d8e6dc", stroke="none", sw=0)
    body += path("M70,34 Q90,12 110,32", fill="#4a6a78", stroke=INK, sw=3)
    for x, y in ((58, 64), (76, 54), (92, 70), (64, 88)):
        body += circle(x, y, 5, fill="#4a7080", stroke="none", sw=0)
    body += eyes(140, 140, 62, 8, angry=False, look=(1, 0))
    body += path("M126,52 L150,48", stroke=INK, sw=3.5)
    body += path("M144,92 Q160,96 172,88", stroke=INK, sw=3)
    body += path("M162,86 Q150,118 120,140", stroke=INK, sw=3) + path("M150,92 Q130,126 100,150", stroke=INK, sw=3)
    body += path("M160,72 Q150,40 128,18", stroke=INK, sw=2.6)
    return doc(180, 160, body)


def water_bomb():
    body = path("M14,2 Q24,14 24,18 A10,10 0 1,1 4,18 Q4,14 14,2 Z", fill="#6cc8ff", stroke="#1e6ab0", sw=2)
    body += ellipse(10, 16, 2.6, 4, fill="#ffffff", stroke="none", sw=0)
    return doc(28, 28, body)


def lantern():
    """Area 4: a big paper-lantern ghost with one eye, hanging in the cave."""
    body = rect(70, 4, 60, 16, fill="#3a2a2a", stroke=INK, sw=3, rx=4)
    body += rect(70, 180, 60, 16, fill="#3a2a2a", stroke=INK, sw=3, rx=4)
    body += ellipse(100, 100, 90, 84, fill="#ffe9b0", stroke=INK, sw=5)
    for dy in (-60, -36, -12, 12, 36, 60):
        w = 90 * math.sqrt(max(0.0, 1 - (dy / 84) ** 2))
        body += path(f"M{100 - w:.1f},{100 + dy} Q100,{100 + dy + 8} {100 + w:.1f},{100 + dy}", stroke="#d0a060", sw=3)
    body += path("M40,40 Q70,60 88,40 L100,60 L112,40 Q130,60 160,40", stroke="#8a2020", sw=0, fill="none")
    body += circle(100, 84, 30, fill="#ffffff", stroke=INK, sw=4)
    body += circle(100, 92, 15, fill="#5a1a40", stroke="none", sw=0)
    body += circle(94, 86, 5, fill="#ffffff", stroke="none", sw=0)
    body += path("M58,130 Q100,172 142,130 Q100,150 58,130 Z", fill="#8a1e22", stroke=INK, sw=4)
    body += path("M92,148 Q100,190 112,150", fill="#ff7a8a", stroke=INK, sw=3)
    return doc(200, 200, body)


def comet():
    """The deflectable shot of area 4: two flickering frames of a comet heading right."""
    defs = linear("tl", [(0, "#8af0ff", 0), (1, "#8af0ff", 0.9)], x1=0, y1=0, x2=1, y2=0)
    body = ""
    for f in range(2):
        x0 = f * 128
        body += path(f"M{x0 + 8},{32 - 6 - 4 * f} Q{x0 + 40},{26} {x0 + 64},{18} L{x0 + 64},{46} Q{x0 + 40},{38} "
                     f"{x0 + 8},{32 + 6 + 4 * f} Z", fill="url(#tl)", stroke="none", sw=0)
        body += poly(star(x0 + 64, 32, 18 - 3 * f, 9, 6, 0.3 * f), fill="#c8fbff", stroke="#2aa8d8", sw=2)
        body += circle(x0 + 64, 32, 7, fill="#ffffff", stroke="none", sw=0)
    return doc(256, 64, body, defs=defs)


def tanuki():
    """Area 5: a floating forest raccoon dog with a leaf on its head."""
    body = circle(30, 34, 16, fill="#8a6040", stroke=INK, sw=3) + circle(110, 34, 16, fill="#8a6040", stroke=INK, sw=3)
    body += circle(70, 74, 58, fill="#a87850", stroke=INK, sw=4)
    body += path("M24,72 Q40,50 58,66 Q70,58 82,66 Q100,50 116,72 Q104,96 82,86 Q70,94 58,86 Q36,96 24,72 Z", fill="#4a3428", stroke=INK, sw=2)
    body += ellipse(70, 106, 30, 22, fill="#f0dcc0", stroke=INK, sw=2)
    body += eyes(50, 90, 74, 8, angry=False, look=(0, 0.3))
    body += ellipse(70, 96, 7, 5, fill=INK, stroke="none", sw=0)
    body += path("M60,108 Q70,116 80,108", stroke=INK, sw=2.4)
    body += path("M70,20 Q52,4 68,-6 Q96,2 76,22 Z", fill="#6cc050", stroke=INK, sw=3, transform="translate(0,8)")
    body += path("M70,28 L72,8", stroke="#3a8030", sw=2)
    return doc(140, 140, body)


def ninja():
    """Area 6: a round ninja of the bamboo grove, only his eyes show."""
    body = path("M86,34 Q98,24 94,10 M88,38 Q100,44 97,26", stroke="#d03040", sw=5)
    body += circle(50, 52, 44, fill="#3a3a58", stroke=INK, sw=4)
    body += rect(10, 36, 80, 22, fill="#f0d2b0", stroke=INK, sw=2, rx=10)
    body += rect(6, 28, 88, 8, fill="#d03040", stroke=INK, sw=2, rx=3)
    body += eyes(36, 64, 47, 6.5)
    body += poly(star(50, 80, 9, 3.5, 4), fill="#c8d0e0", stroke=INK, sw=1.6)
    return doc(100, 100, body)


def missile():
    body = path("M2,14 L-6,8 L-6,20 Z", fill="#ff9a30", stroke="none", sw=0, transform="translate(6,0)", opacity="0.8")
    body += path("M6,14 Q14,6 26,7 L34,14 L26,21 Q14,22 6,14 Z", fill="#d8dce8", stroke=INK, sw=1.8)
    body += poly([(10, 8), (6, 2), (16, 8)], fill="#d03040", stroke=INK, sw=1.2)
    body += poly([(10, 20), (6, 26), (16, 20)], fill="#d03040", stroke=INK, sw=1.2)
    body += path("M26,7 L38,14 L26,21", fill="#d03040", stroke=INK, sw=1.8)
    body += circle(22, 14, 2.6, fill="#80c8ff", stroke=INK, sw=1)
    return doc(40, 28, body)


def hawk():
    """Area 7: a round hawk that flies like a billiard ball, beak forward."""
    body = path("M30,40 Q0,30 4,6 Q28,18 46,30 Z", fill="#8a5a30", stroke=INK, sw=3)
    body += path("M30,72 Q0,82 4,106 Q28,94 46,82 Z", fill="#8a5a30", stroke=INK, sw=3)
    body += circle(56, 56, 46, fill="#b47a44", stroke=INK, sw=4)
    body += ellipse(52, 70, 28, 24, fill="#f4e4c8", stroke=INK, sw=2)
    for x, y in ((44, 66), (56, 74), (44, 80), (60, 62)):
        body += path(f"M{x - 3},{y} Q{x},{y + 4} {x + 3},{y}", stroke="#a07040", sw=1.8)
    body += eyes(74, 74, 40, 8, look=(1, 0))
    body += path("M92,46 Q112,50 110,62 Q100,58 90,60 Z", fill="#ffc030", stroke=INK, sw=2.4)
    return doc(112, 112, body)


def thunder(calm):
    """Area 8: the thunder lord of the summit. First body with its drum ring, then bare and furious."""
    r = 60 if calm else 58
    size = 144 if calm else 136
    c = size / 2
    body = ""
    if calm:
        for i in range(8):
            a = 2 * math.pi * i / 8
            x, y = c + math.cos(a) * (r + 2), c + math.sin(a) * (r + 2)
            body += circle(x, y, 9, fill="#e8a030", stroke=INK, sw=2.4)
            body += path(f"M{x - 4:.1f},{y:.1f} Q{x:.1f},{y - 5:.1f} {x + 4:.1f},{y:.1f}", stroke=INK, sw=1.6)
    else:
        for i in range(10):
            a = 2 * math.pi * i / 10 + 0.3
            body += poly([(c + math.cos(a - 0.12) * r, c + math.sin(a - 0.12) * r),
                          (c + math.cos(a) * (r + 10), c + math.sin(a) * (r + 10)),
                          (c + math.cos(a + 0.12) * r, c + math.sin(a + 0.12) * r)], fill="#ffe040", stroke=INK, sw=2)
    body += circle(c, c, r - 6, fill="#6ac0e8" if calm else "#3a70c8", stroke=INK, sw=4)
    body += path(f"M{c - 36},{c - 34} Q{c - 20},{c - 58} {c},{c - 40} Q{c + 20},{c - 58} {c + 36},{c - 34} "
                 f"Q{c + 18},{c - 44} {c},{c - 30} Q{c - 18},{c - 44} {c - 36},{c - 34} Z", fill="#f4f4f4", stroke=INK, sw=2.4)
    body += poly([(c - 20, c - 44), (c - 30, c - 66), (c - 10, c - 46)], fill="#ffe9b0", stroke=INK, sw=2.4)
    body += poly([(c + 20, c - 44), (c + 30, c - 66), (c + 10, c - 46)], fill="#ffe9b0", stroke=INK, sw=2.4)
    body += eyes(c - 18, c + 18, c - 8, 10, angry=True, look=(0, 0.2))
    if calm:
        body += path(f"M{c - 16},{c + 22} Q{c},{c + 30} {c + 16},{c + 22}", stroke=INK, sw=3)
    else:
        body += path(f"M{c - 22},{c + 18} Q{c},{c + 46} {c + 22},{c + 18} Z", fill="#8a1e22", stroke=INK, sw=3)
        body += poly([(c - 14, c + 20), (c - 10, c + 28), (c - 6, c + 21)], fill="#fff", stroke=INK, sw=1.4)
        body += poly([(c + 14, c + 20), (c + 10, c + 28), (c + 6, c + 21)], fill="#fff", stroke=INK, sw=1.4)
    return doc(size, size, body)


def charge_wave():
    """The thunder lord's charge: a crackling ring, drawn part transparent by the game."""
    defs = radial("cw", [(0, "#fffbe0", 0.1), (0.6, "#ffe870", 0.35), (0.85, "#ffd020", 0.9), (1, "#ff9a20", 0)])
    body = circle(85, 85, 84, fill="url(#cw)", stroke="none", sw=0)
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        rr = 72 if i % 2 else 80
        pts.append((85 + math.cos(a) * rr, 85 + math.sin(a) * rr))
    body += poly(pts, fill="none", stroke="#ffffff", sw=4)
    body += poly(pts, fill="none", stroke="#ffb020", sw=2)
    return doc(170, 170, body, defs=defs)


def thunder_shot():
    body = circle(16, 16, 12, fill="#fff27a", stroke="#ff9a20", sw=2)
    body += poly([(18, 4), (10, 17), (16, 17), (13, 28), (22, 13), (16, 13)], fill="#ffffff", stroke=INK, sw=1.2)
    return doc(32, 32, body)
