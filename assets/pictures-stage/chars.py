"""The three playable characters, their pointers and their goal pictures.

Sprites face right (the game mirrors them when moving left). Drawn on a 72-unit grid: the body
circle of radius 29 plus its outline fills a 36 px sprite to the 16 px collision radius."""
import math

from svg import INK, circle, doc, ellipse, g, path, poly, radial, rect, star, text

HEROES = {
    # skin, hair, hair shade, accent (ribbon / band), blush
    "Suzu": dict(skin="#ffe6cf", hair="#6b3e2e", hair2="#8d5640", accent="#ff5a6e", blush="#ffa3a8", size=36),
    "SuzuMale": dict(skin="#ffe2c6", hair="#2f3f73", hair2="#48609e", accent="#3a8ee8", blush="#ffb0a0", size=36),
    "Choro": dict(skin="#f3d2b0", hair="#f4f4f0", hair2="#d8d8d2", accent="#5aa85a", blush="#f0a090", size=30),
}


def bell(x, y, s):
    """A little golden bell (suzu)."""
    return (circle(x, y, 4.2 * s, fill="#ffd23c", stroke=INK, sw=1.4 * s)
            + path(f"M{x - 3 * s:.1f},{y + 0.6 * s:.1f} L{x + 3 * s:.1f},{y + 0.6 * s:.1f}", stroke=INK, sw=1.1 * s)
            + circle(x, y + 2.2 * s, 0.9 * s, fill=INK, stroke="none", sw=0)
            + circle(x - 1.5 * s, y - 1.6 * s, 1.0 * s, fill="#fff6c0", stroke="none", sw=0))


def nozzles(mood):
    """Three small jets: left, bottom and right of the ball. Flames while jetting."""
    out = ""
    for ang in (math.pi, math.pi / 2, 0.0):
        x, y = 36 + math.cos(ang) * 30, 38 + math.sin(ang) * 30
        if mood == "tech":
            fx, fy = 36 + math.cos(ang) * 35, 38 + math.sin(ang) * 35
            out += ellipse(fx, fy, 4.5 if ang != math.pi / 2 else 3.4, 3.4 if ang != math.pi / 2 else 4.5,
                           fill="#ffb030", stroke="#ff6a20", sw=1.2)
            out += circle(fx, fy, 1.8, fill="#fff6b0", stroke="none", sw=0)
        out += circle(x, y, 3.4, fill="#b8c2d0", stroke=INK, sw=1.6)
        out += circle(x, y, 1.4, fill="#5a6270", stroke="none", sw=0)
    return out


def face(c, mood, who):
    out = ""
    # Eyes look right, the way the ball faces.
    if mood == "std":
        for ex in (40, 52):
            out += ellipse(ex, 38, 3.2, 4.6, fill=INK, stroke="none", sw=0)
            out += circle(ex + 1, 36.2, 1.3, fill="#fff", stroke="none", sw=0)
        out += path("M42,47 Q47,51 52,47", stroke=INK, sw=2)
    else:
        out += path("M37,35 L43,38 L37,41", stroke=INK, sw=2.4, fill="none")
        out += path("M55,35 L49,38 L55,41", stroke=INK, sw=2.4, fill="none")
        out += ellipse(47, 48, 3.2, 3.6, fill="#b3404a", stroke=INK, sw=1.6)
    out += ellipse(34, 45, 4, 2.4, fill=c["blush"], stroke="none", sw=0, opacity="0.8")
    out += ellipse(58, 45, 3.2, 2.2, fill=c["blush"], stroke="none", sw=0, opacity="0.8")
    if who == "Choro":
        # Bushy white eyebrows and a moustache with a little beard.
        out += path("M36,31 Q41,27 45,31", stroke="#fff", sw=3.4) + path("M48,31 Q53,27 57,31", stroke="#fff", sw=3.4)
        out += path("M36,31 Q41,27 45,31", stroke=INK, sw=0.8) + path("M48,31 Q53,27 57,31", stroke=INK, sw=0.8)
        out += path("M36,50 Q41,45 46,48 Q51,45 57,50 Q52,60 46,62 Q40,60 36,50 Z", fill="#ffffff", stroke=INK, sw=1.6)
    if who == "SuzuMale":
        out += path("M37,31 L45,32.5", stroke=INK, sw=2.4) + path("M49,32.5 L57,31", stroke=INK, sw=2.4)
    return out


def hair(c, who):
    if who == "Suzu":
        back = path("M10,42 Q6,14 34,9 Q62,8 66,34 Q58,22 48,25 Q44,18 38,24 Q30,17 24,26 Q16,26 12,44 Z",
                    fill=c["hair"], stroke=INK, sw=2)
        shine = path("M22,16 Q32,11 42,13", stroke=c["hair2"], sw=2.6)
        ribbon = (poly([(20, 12), (12, 4), (10, 16)], fill=c["accent"], stroke=INK, sw=1.6)
                  + poly([(20, 12), (28, 3), (31, 14)], fill=c["accent"], stroke=INK, sw=1.6)
                  + circle(20, 12, 3, fill=c["accent"], stroke=INK, sw=1.6) + bell(20, 19, 1.0))
        return back + shine + ribbon
    if who == "SuzuMale":
        spikes = path("M8,40 L8,28 L3,24 L11,19 L10,11 L19,13 L24,5 L31,11 L39,4 L43,11 L52,7 L53,15 L62,15 "
                      "L60,22 L67,28 Q56,22 46,26 Q40,20 32,25 Q22,21 14,30 Z",
                      fill=c["hair"], stroke=INK, sw=2)
        band = path("M9,30 Q36,16 66,28", stroke=INK, sw=6.4) + path("M9,30 Q36,16 66,28", stroke=c["accent"], sw=4.2)
        return spikes + band + bell(10, 31, 0.95)
    # Choro: a white tuft on a bald crown, and a little green cap.
    tuft = path("M18,24 Q14,12 24,14 Q26,6 34,11 Q40,5 44,13 Q52,10 52,20", fill=c["hair"], stroke=INK, sw=1.8)
    cap = path("M22,16 Q36,2 50,14 Q36,11 22,16 Z", fill=c["accent"], stroke=INK, sw=1.8)
    side = path("M9,40 Q7,30 13,26", stroke="#fff", sw=4) + path("M9,40 Q7,30 13,26", stroke=INK, sw=0.8)
    return tuft + cap + side


def character(who, mood):
    c = HEROES[who]
    s = c["size"]
    body = ""
    if mood == "dead":
        # Shrunk and flattened, with crossed eyes: the jets are dark.
        body += ellipse(36, 40, 26, 22, fill=c["skin"], stroke=INK, sw=3)
        body += path("M25,33 L33,41 M33,33 L25,41 M41,33 L49,41 M49,33 L41,41", stroke=INK, sw=3)
        body += path("M28,52 Q32,48 36,52 Q40,56 44,52", stroke=INK, sw=2.4)
        body += path("M14,26 Q36,8 58,26", stroke=c["hair"], sw=7)
        body += circle(58, 14, 5, fill="none", stroke="#8aa0c0", sw=2)
        body += path("M58,14 m-2,0 a2,2 0 1,1 4,0", stroke="#8aa0c0", sw=1.6)
        view = "0 0 72 72"
        return doc(24 if who != "Choro" else 20, 24 if who != "Choro" else 20, body, view=view)
    defs = radial("skin", [(0, "#ffffff", 0.9), (0.35, c["skin"], 1), (1, c["skin"], 1)], cx="40%", cy="35%", r="60%")
    body += nozzles(mood)
    body += circle(36, 38, 29, fill="url(#skin)", stroke=INK, sw=3)
    body += hair(c, who)
    body += face(c, mood, who)
    return doc(s, s, body, view="0 0 72 72", defs=defs)


def pointer(who):
    """A ring with four ticks, in the character's colour; the hot spot is the centre."""
    col = HEROES[who]["accent"]
    body = circle(32, 32, 20, fill="none", stroke="#fff", sw=12)
    body += circle(32, 32, 20, fill="none", stroke=INK, sw=8)
    body += circle(32, 32, 20, fill="none", stroke=col, sw=4.6)
    for a in range(4):
        ang = a * math.pi / 2 + math.pi / 4
        x1, y1 = 32 + math.cos(ang) * 9, 32 + math.sin(ang) * 9
        x2, y2 = 32 + math.cos(ang) * 29, 32 + math.sin(ang) * 29
        body += path(f"M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}", stroke="#fff", sw=8)
        body += path(f"M{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}", stroke=INK, sw=4)
    body += circle(32, 32, 3.2, fill=INK, stroke="#fff", sw=2)
    if who == "Suzu":
        body += bell(50, 13, 1.4)
    return doc(32, 32, body, view="0 0 64 64")


def goal(who):
    """A ring of cloud around a shining bell, tinted for the character who is to reach it."""
    col = HEROES[who]["accent"]
    defs = radial("glow", [(0, "#fffbe0", 1), (0.55, "#fff3a0", 0.9), (1, col, 0.15)])
    body = circle(50, 50, 40, fill="url(#glow)", stroke="none", sw=0)
    for i in range(10):
        a = 2 * math.pi * i / 10
        body += circle(50 + math.cos(a) * 39, 50 + math.sin(a) * 39, 11, fill="#ffffff", stroke=INK, sw=2.4)
    for i in range(10):
        a = 2 * math.pi * i / 10
        body += circle(50 + math.cos(a) * 39, 50 + math.sin(a) * 39, 9.6, fill="#ffffff", stroke="none", sw=0)
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        body += path(f"M{50 + math.cos(a) * 16:.1f},{50 + math.sin(a) * 16:.1f} "
                     f"L{50 + math.cos(a) * 26:.1f},{50 + math.sin(a) * 26:.1f}", stroke=col, sw=3, opacity="0.8")
    body += g(bell(0, 0, 2.6), transform="translate(50,52)")
    body += rect(30, 78, 40, 16, fill=col, stroke=INK, sw=2, rx=6)
    body += text(50, 91, "ゴール", 12, fill="#fff", stroke=INK, sw=0, fit=40)
    return doc(100, 100, body, defs=defs)
