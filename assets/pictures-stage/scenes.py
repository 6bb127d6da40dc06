"""The eight area backgrounds, 800 x 600, soft and light so that the stage reads on top of them."""
import math
import random

from svg import INK, circle, doc, ellipse, g, linear, path, poly, radial, rect, smooth

W, H = 800, 600


def sky(top, bottom, id_="sky"):
    return linear(id_, [(0, top, 1), (1, bottom, 1)]), rect(0, 0, W, H, fill=f"url(#{id_})", stroke="none", sw=0)


def ridge(seed, base, amp, fill, step=80, stroke="none", sw=0, opacity=None):
    """A hill or mountain line across the picture, closed to the bottom edge."""
    rnd = random.Random(seed)
    pts = [(x, base - rnd.uniform(0, amp)) for x in range(-step, W + 2 * step, step)]
    d = smooth(pts, closed=False) + f" L{W + 2 * step},{H + 10} L{-step},{H + 10} Z"
    return path(d, fill=fill, stroke=stroke, sw=sw, opacity=opacity)


def cloud(x, y, s, fill="#ffffff", opacity="0.9"):
    parts = "".join(circle(x + dx * s, y + dy * s, r * s, fill=fill, stroke="none", sw=0)
                    for dx, dy, r in ((0, 0, 22), (22, -10, 26), (46, 0, 20), (24, 8, 20), (-18, 6, 14), (64, 6, 12)))
    return g(parts, opacity=opacity)


def clouds(seed, n, y0, y1, s0=0.8, s1=1.6, **kw):
    rnd = random.Random(seed)
    return "".join(cloud(rnd.uniform(-40, W), rnd.uniform(y0, y1), rnd.uniform(s0, s1), **kw) for _ in range(n))


def tree(x, y, s, leaf="#5cb860", leaf2="#7ad07a", trunk="#8a5a3a"):
    out = rect(x - 5 * s, y - 30 * s, 10 * s, 32 * s, fill=trunk, stroke="none", sw=0)
    out += circle(x, y - 46 * s, 26 * s, fill=leaf, stroke="none", sw=0)
    out += circle(x - 16 * s, y - 34 * s, 18 * s, fill=leaf, stroke="none", sw=0)
    out += circle(x + 16 * s, y - 34 * s, 18 * s, fill=leaf, stroke="none", sw=0)
    out += circle(x - 8 * s, y - 54 * s, 10 * s, fill=leaf2, stroke="none", sw=0)
    return out


def road():
    defs, body = sky("#8ed2ff", "#e6f7ff")
    body += circle(680, 90, 46, fill="#fff6b0", stroke="none", sw=0, opacity="0.9")
    body += clouds(1, 7, 40, 230)
    body += ridge(2, 360, 70, "#b8dcc0")
    body += ridge(3, 420, 60, "#98d08c")
    rnd = random.Random(4)
    for _ in range(9):
        body += tree(rnd.uniform(0, W), rnd.uniform(420, 450), rnd.uniform(0.6, 0.9), leaf="#6cc070", leaf2="#94dc8a")
    body += ridge(5, 490, 30, "#7cc46a")
    body += path("M330,600 Q380,520 470,500 Q560,480 820,470 L820,510 Q600,520 520,540 Q440,560 430,600 Z",
                 fill="#e8cfa0", stroke="none", sw=0)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(500, 595)
        col = rnd.choice(("#ffffff", "#ffd6e6", "#fff08a"))
        body += circle(x, y, 3, fill=col, stroke="none", sw=0)
    return doc(W, H, body, defs=defs)


def strata(x0, x1, seed, cols):
    rnd = random.Random(seed)
    out = ""
    y = -20
    while y < H + 20:
        h = rnd.uniform(40, 90)
        col = cols[int(rnd.random() * len(cols))]
        out += rect(x0, y, x1 - x0, h + 2, fill=col, stroke="none", sw=0)
        y += h
    return out


def cliff():
    defs, body = sky("#9ad4f4", "#d8eefa")
    body += clouds(10, 6, 80, 560, 0.8, 1.4, opacity="0.7")
    body += ridge(11, 520, 80, "#b6cbd8")
    # Two rock walls frame the shaft; the edges are bumpy, the layers warm.
    left = [(0, -10)] + [(120 + 40 * math.sin(i * 1.3) + 20 * math.sin(i * 3.1), i * 60 - 10) for i in range(12)] + [(0, 650)]
    right = [(800, -10)] + [(680 - 40 * math.sin(i * 1.1 + 1) - 20 * math.sin(i * 2.7), i * 60 - 10) for i in range(12)] + [(800, 650)]
    for pts, seed in ((left, 12), (right, 13)):
        clip = f'<clipPath id="c{seed}"><path d="{smooth(pts)}"/></clipPath>'
        defs += clip
        body += f'<g clip-path="url(#c{seed})">{strata(0, W, seed, ("#c89a72", "#b88a64", "#d6aa80", "#a87a58"))}</g>'
        body += path(smooth(pts), fill="none", stroke="#8a6248", sw=5)
    rnd = random.Random(14)
    for _ in range(8):
        x = rnd.choice((rnd.uniform(40, 140), rnd.uniform(660, 760)))
        y = rnd.uniform(20, 560)
        body += path(f"M{x},{y} q6,30 -2,60 q-6,24 4,40", stroke="#6cb060", sw=4)
        body += ellipse(x + 2, y + 40, 6, 3, fill="#8ad070", stroke="none", sw=0)
    return doc(W, H, body, defs=defs)


def lake():
    defs, body = sky("#a6dcff", "#f0faff")
    body += clouds(20, 6, 40, 200)
    body += ridge(21, 300, 120, "#9cb8d8", step=110)
    body += ridge(22, 330, 60, "#86b890")
    defs += linear("lk", [(0, "#7cc8f0", 1), (1, "#3a8ad0", 1)])
    body += rect(0, 340, W, 260, fill="url(#lk)", stroke="none", sw=0)
    rnd = random.Random(23)
    for _ in range(40):
        x, y = rnd.uniform(-20, W), rnd.uniform(350, 595)
        wl = rnd.uniform(30, 80)
        body += path(f"M{x:.0f},{y:.0f} q{wl / 4:.0f},-5 {wl / 2:.0f},0 t{wl / 2:.0f},0", stroke="#e8fbff", sw=2.5,
                     opacity="0.6")
    for x in list(range(10, 120, 14)) + list(range(690, 800, 14)):
        h = rnd.uniform(60, 120)
        body += path(f"M{x},600 Q{x + 4},{600 - h / 2} {x + rnd.uniform(-8, 8):.0f},{600 - h:.0f}", stroke="#5a9a50", sw=4)
        if rnd.random() < 0.4:
            body += ellipse(x, 600 - h + 8, 4, 12, fill="#8a5a3a", stroke="none", sw=0)
    return doc(W, H, body, defs=defs)


def cave():
    defs = radial("cv", [(0, "#5a4a78", 1), (0.7, "#3a2e52", 1), (1, "#241c36", 1)], cy="55%", r="70%")
    body = rect(0, 0, W, H, fill="url(#cv)", stroke="none", sw=0)
    rnd = random.Random(30)
    for _ in range(18):
        x, w, h = rnd.uniform(-20, W), rnd.uniform(30, 70), rnd.uniform(50, 150)
        body += poly([(x, -2), (x + w, -2), (x + w / 2 + rnd.uniform(-6, 6), h)], fill="#4a3c62", stroke="#2e2444", sw=3)
    for _ in range(12):
        x, w, h = rnd.uniform(-20, W), rnd.uniform(40, 90), rnd.uniform(40, 110)
        body += poly([(x, 602), (x + w, 602), (x + w / 2 + rnd.uniform(-8, 8), 600 - h)], fill="#44385a", stroke="#2e2444", sw=3)
    # Crystal veins grown into the rock at the roof and the floor: dull and without a halo, so that
    # they read as part of the cave, not as something to pick up.
    for _ in range(14):
        x = rnd.uniform(20, 780)
        y = rnd.choice((rnd.uniform(14, 60), rnd.uniform(560, 592)))
        col = rnd.choice(("#6a8ea0", "#7e6aa0", "#9a6a8e"))
        body += poly([(x, y - 12), (x + 6, y), (x, y + 10), (x - 6, y)], fill=col, stroke="#2e2444", sw=1.5, opacity="0.55")
    for _ in range(30):
        body += circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1, 2.4), fill="#fff6c0", stroke="none", sw=0,
                       opacity="0.6")
    return doc(W, H, body, defs=defs)


def forest():
    defs, body = sky("#bfe8b0", "#e8f8d8")
    rnd = random.Random(40)
    for layer, (col, s) in enumerate((("#a8d89a", 0.9), ("#86c478", 1.1), ("#66ac5c", 1.4))):
        for _ in range(7 - layer):
            x = rnd.uniform(-40, W + 40)
            body += rect(x - 14 * s, 0, 28 * s, H, fill={0: "#b8a080", 1: "#9c8060", 2: "#7c6046"}[layer], stroke="none", sw=0)
            body += circle(x, rnd.uniform(40, 160), 90 * s, fill=col, stroke="none", sw=0)
            body += circle(x + 60 * s, rnd.uniform(60, 200), 60 * s, fill=col, stroke="none", sw=0)
    for i in range(5):
        x = 120 + i * 150
        body += poly([(x, 0), (x + 50, 0), (x + 160, 600), (x + 90, 600)], fill="#fffbe0", stroke="none", sw=0, opacity="0.18")
    body += ridge(41, 560, 20, "#5a9a4c")
    for _ in range(16):
        x = rnd.uniform(0, W)
        body += path(f"M{x},600 q-10,-30 -30,-40 M{x},600 q10,-34 30,-44 M{x},600 q0,-30 -4,-56", stroke="#4a8a40", sw=4)
    for _ in range(10):
        x, y = rnd.uniform(0, W), rnd.uniform(560, 596)
        body += ellipse(x, y, 7, 4, fill="#ff6a6a", stroke="none", sw=0) + circle(x - 2, y - 1, 1.4, fill="#fff", stroke="none", sw=0)
    return doc(W, H, body, defs=defs)


def bamboo():
    defs, body = sky("#d8f4d0", "#f4fff0")
    rnd = random.Random(50)
    for layer, (col, node, wd) in enumerate((("#b8e0a8", "#a0cc90", 16), ("#8ccc7a", "#70b060", 22), ("#5eae52", "#468a3e", 30))):
        for _ in range(10 - 2 * layer):
            x = rnd.uniform(-20, W + 20)
            lean = rnd.uniform(-20, 20)
            body += path(f"M{x},{H + 10} L{x + lean},-10", stroke=col, sw=wd, stroke_linecap="butt")
            for y in range(40 + int(rnd.uniform(0, 80)), H, 110):
                xx = x + lean * (1 - y / H)
                body += path(f"M{xx - wd / 2},{y} L{xx + wd / 2},{y}", stroke=node, sw=4)
                if rnd.random() < 0.35:
                    side = rnd.choice((-1, 1))
                    body += path(f"M{xx},{y} q{side * 30},-14 {side * 60},-6 q{-side * 30},6 {-side * 60},6 Z", fill=col, stroke="none", sw=0)
    body += rect(0, 0, W, H, fill="#ffffff", stroke="none", sw=0, opacity="0.18")
    return doc(W, H, body, defs=defs)


def cliff_climb():
    defs, body = sky("#6ab8f4", "#cfeaff")
    body += clouds(60, 5, 20, 180, opacity="0.85")
    # A tall rock face rising on the right, a sea of clouds far below on the left.
    body += ridge(61, 540, 40, "#dbe8f4", step=60)
    body += clouds(62, 10, 470, 590, 1.2, 2.0, opacity="0.95")
    face = [(820, -10), (560, -10), (600, 80), (540, 180), (590, 280), (520, 400), (570, 500), (500, 610), (820, 610)]
    defs += f'<clipPath id="cf"><path d="{smooth(face)}"/></clipPath>'
    body += f'<g clip-path="url(#cf)">{strata(0, W, 63, ("#b49a86", "#a68a76", "#c2aa94"))}</g>'
    body += path(smooth(face), fill="none", stroke="#7a6050", sw=5)
    rnd = random.Random(64)
    for _ in range(10):
        x, y = rnd.uniform(600, 780), rnd.uniform(20, 580)
        body += path(f"M{x},{y} l-14,8 l16,4", stroke="#7a6050", sw=3)
    for _ in range(5):
        x, y = rnd.uniform(40, 400), rnd.uniform(60, 300)
        body += path(f"M{x},{y} q6,-6 12,0 q6,-6 12,0", stroke="#3a4a6a", sw=2.4)
    return doc(W, H, body, defs=defs)


def summit():
    defs, body = sky("#5a7ad8", "#ffc8a0")
    body += circle(600, 380, 90, fill="#fff2b0", stroke="none", sw=0, opacity="0.5")
    body += circle(600, 380, 56, fill="#fff6d0", stroke="none", sw=0)
    rnd = random.Random(70)
    for _ in range(40):
        body += circle(rnd.uniform(0, W), rnd.uniform(0, 200), rnd.uniform(0.8, 2), fill="#ffffff", stroke="none", sw=0,
                       opacity="0.8")
    body += clouds(71, 12, 400, 520, 1.4, 2.4, fill="#ffe6f0", opacity="0.95")
    body += path("M0,600 L0,470 Q80,440 140,480 L220,430 L300,470 L400,420 L470,460 L560,440 L640,480 L720,450 "
                 "L800,470 L800,600 Z", fill="#8a7a8e", stroke="#5a4a62", sw=4)
    body += path("M0,600 L0,520 Q120,500 240,530 Q400,510 560,530 Q700,510 800,530 L800,600 Z", fill="#a8a0b0", stroke="none", sw=0)
    body += path("M190,470 L190,420", stroke="#5a4a62", sw=4) + poly([(192, 422), (222, 432), (192, 442)], fill="#ff6a6a", stroke="#5a4a62", sw=2)
    return doc(W, H, body, defs=defs)


BACKGROUNDS = {
    "1_道.png": road,
    "2_崖.png": cliff,
    "3_湖.png": lake,
    "4_洞窟.png": cave,
    "5_森.png": forest,
    "6_竹林.png": bamboo,
    "7_崖登り.png": cliff_climb,
    "8_頂上.png": summit,
}
