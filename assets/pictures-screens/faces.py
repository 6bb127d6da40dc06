"""Character busts: the heroine, her male double, the elder and the enemy ninja.

Every bust is drawn in a 210 x 200 box (the talk portrait). Expressions are
built from parts (eyes, brows, mouth, marks) so that all faces of one
character share the same head and hair.
"""
import math

from draw import INK, smooth_closed, smooth_open, stroke_line, blob, wobble_rect, dots_pattern, sparkle

SKIN = "#ffe4cf"
SKIN_SHADE = "#f6c9aa"
BLUSH = "#ff8fa3"
MOUTH = "#c8484f"

HEAD_CX, HEAD_CY = 105, 96


def face_outline():
    pts = [(55, 92), (58, 118), (72, 138), (92, 150), (105, 153), (118, 150), (138, 138),
           (152, 118), (155, 92), (149, 64), (131, 46), (105, 40), (79, 46), (61, 64)]
    return smooth_closed(pts)


# ---------------------------------------------------------------- eye parts

def eye(cx, cy, kind, side, iris="#b5652b", skin=SKIN):
    """One eye; side is -1 for the left one on screen, 1 for the right one."""
    inner = -side          # direction towards the nose
    o = []
    if kind in ("normal", "angry", "flat", "worried"):
        o.append(f'<ellipse cx="{cx}" cy="{cy}" rx="9" ry="12" fill="{iris}" stroke="{INK}" stroke-width="1.6"/>')
        o.append(f'<ellipse cx="{cx}" cy="{cy - 6}" rx="8.4" ry="5.5" fill="{INK}" opacity="0.35"/>')
        o.append(f'<ellipse cx="{cx + inner * 0.5}" cy="{cy + 1.5}" rx="4.2" ry="6" fill="#3a2219"/>')
        o.append(f'<circle cx="{cx - 3}" cy="{cy - 4.5}" r="3.3" fill="#ffffff"/>')
        o.append(f'<circle cx="{cx + 3.2}" cy="{cy + 5}" r="1.6" fill="#ffffff"/>')
        if kind == "normal":
            o.append(stroke_line([(cx - 12, cy - 7), (cx - 4, cy - 13.5), (cx + 5, cy - 13.5),
                                  (cx + 12, cy - 8)], amp=0, width=3.6))
            o.append(stroke_line([(cx + side * 11, cy - 9), (cx + side * 15, cy - 12)], amp=0, width=2.6))
        elif kind == "worried":
            o.append(stroke_line([(cx - 12, cy - 7), (cx - 3, cy - 13), (cx + 6, cy - 12),
                                  (cx + 12, cy - 6)], amp=0, width=3.4))
            o.append(f'<path d="M{cx - 6},{cy + 12} Q{cx},{cy + 14} {cx + 6},{cy + 12}" fill="none" '
                     f'stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>')
        elif kind == "angry":
            # upper lid slants down towards the nose
            a = (cx + inner * 13, cy - 3)
            b = (cx - inner * 13, cy - 12)
            o.append(f'<path d="M{a[0]},{a[1]} L{b[0]},{b[1]} L{b[0]},{cy - 20} L{a[0]},{cy - 20}Z" '
                     f'fill="{skin}"/>')
            o.append(stroke_line([a, b], amp=0, width=3.8))
        else:  # flat: half shut, looking bored
            o.append(f'<rect x="{cx - 13}" y="{cy - 20}" width="26" height="19" fill="{skin}"/>')
            o.append(stroke_line([(cx - 12, cy - 1), (cx + 12, cy - 1.5)], amp=0, width=3.6))
            o.append(f'<path d="M{cx - 7},{cy + 12.5} Q{cx},{cy + 14} {cx + 7},{cy + 12.5}" fill="none" '
                     f'stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>')
    elif kind == "wide":
        o.append(f'<ellipse cx="{cx}" cy="{cy}" rx="10" ry="13" fill="#ffffff" stroke="{INK}" stroke-width="2.2"/>')
        o.append(f'<circle cx="{cx}" cy="{cy + 1}" r="4.2" fill="{iris}" stroke="{INK}" stroke-width="1.2"/>')
        o.append(f'<circle cx="{cx}" cy="{cy + 1}" r="2" fill="#3a2219"/>')
    elif kind == "happy":
        o.append(stroke_line([(cx - 10, cy + 3), (cx, cy - 7), (cx + 10, cy + 3)], amp=0, width=3.6))
    elif kind == "closed":
        o.append(stroke_line([(cx - 10, cy - 1), (cx, cy + 5), (cx + 10, cy - 1)], amp=0, width=3.4))
    elif kind == "heart":
        o.append(heart(cx, cy + 1, 12, fill="#ff4f7a"))
        o.append(f'<circle cx="{cx - 4}" cy="{cy - 3}" r="2.2" fill="#ffffff"/>')
    elif kind == "swirl":
        pts = []
        for k in range(40):
            a = k * 0.45
            r = 1.5 + k * 0.27
            pts.append((cx + r * math.cos(a * side), cy + r * math.sin(a * side)))
        o.append(f'<path d="{smooth_open(pts)}" fill="none" stroke="{INK}" stroke-width="2.4" '
                 f'stroke-linecap="round"/>')
    elif kind == "sharp":
        # narrow, watchful eye of the ninja
        top = [(cx - 12, cy + 1), (cx - 3, cy - 7 + inner * 2), (cx + 12, cy - 3 - inner * 3)]
        o.append(f'<path d="M{cx - 12},{cy + 1} Q{cx},{cy - 9} {cx + 12},{cy - 2} Q{cx},{cy + 8} {cx - 12},{cy + 1}Z" '
                 f'fill="#ffffff" stroke="{INK}" stroke-width="1.6"/>')
        o.append(f'<circle cx="{cx + inner * 1.5}" cy="{cy}" r="5" fill="{iris}"/>')
        o.append(f'<circle cx="{cx + inner * 1.5}" cy="{cy}" r="2.4" fill="#1d1a2a"/>')
        o.append(f'<circle cx="{cx + inner * 1.5 - 2}" cy="{cy - 2}" r="1.4" fill="#ffffff"/>')
        o.append(stroke_line(top, amp=0, width=3.6))
    elif kind == "dot":
        o.append(f'<ellipse cx="{cx}" cy="{cy}" rx="3.6" ry="4.6" fill="{INK}"/>')
    return "".join(o)


def brow(cx, cy, kind, side, colour=INK, width=3.2):
    inner = -side
    if kind == "normal":
        pts = [(cx - 10, cy + 1), (cx, cy - 2), (cx + 10, cy + 1)]
    elif kind == "angry":
        pts = [(cx + inner * 11, cy + 6), (cx, cy + 1), (cx - inner * 11, cy - 4)]
    elif kind == "worried":
        pts = [(cx + inner * 11, cy - 5), (cx, cy - 1), (cx - inner * 11, cy + 3)]
    elif kind == "raised":
        pts = [(cx - 10, cy - 3), (cx, cy - 8), (cx + 10, cy - 3)]
    elif kind == "flat":
        pts = [(cx - 10, cy + 2), (cx + 10, cy + 1)]
    else:
        return ""
    return stroke_line(pts, amp=0, width=width, colour=colour)


def mouth(mx, my, kind):
    if kind == "smile":
        return (f'<path d="M{mx - 9},{my - 3} Q{mx},{my + 11} {mx + 9},{my - 3} Q{mx},{my + 1} {mx - 9},{my - 3}Z" '
                f'fill="{MOUTH}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                f'<path d="M{mx - 4},{my + 4} Q{mx},{my + 1} {mx + 4},{my + 4} Q{mx},{my + 6.5} {mx - 4},{my + 4}Z" '
                f'fill="#ff9aa2"/>')
    if kind == "soft":
        return stroke_line([(mx - 6, my - 1), (mx, my + 3), (mx + 6, my - 1)], amp=0, width=2.4)
    if kind == "pout":
        return (f'<path d="M{mx - 8},{my + 3} Q{mx},{my - 6} {mx + 8},{my + 3} Q{mx},{my + 1} {mx - 8},{my + 3}Z" '
                f'fill="{MOUTH}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    if kind == "flat":
        return stroke_line([(mx - 8, my + 1), (mx - 2, my), (mx + 3, my + 1), (mx + 8, my)], amp=0, width=2.6)
    if kind == "o":
        return (f'<ellipse cx="{mx}" cy="{my + 2}" rx="6" ry="8" fill="{MOUTH}" stroke="{INK}" stroke-width="2"/>'
                f'<ellipse cx="{mx}" cy="{my + 6}" rx="3.5" ry="2.5" fill="#ff9aa2"/>')
    if kind == "shout":
        return (f'<path d="M{mx - 13},{my - 5} L{mx + 13},{my - 5} Q{mx + 11},{my + 15} {mx},{my + 15} '
                f'Q{mx - 11},{my + 15} {mx - 13},{my - 5}Z" fill="{MOUTH}" stroke="{INK}" stroke-width="2.2" '
                f'stroke-linejoin="round"/>'
                f'<path d="M{mx - 6},{my + 9} Q{mx},{my + 5} {mx + 6},{my + 9} Q{mx},{my + 14} {mx - 6},{my + 9}Z" '
                f'fill="#ff9aa2"/>'
                f'<rect x="{mx - 10}" y="{my - 5}" width="20" height="3.5" fill="#ffffff"/>')
    if kind == "wavy":
        pts = [(mx - 11 + k * 3.6, my + (2.5 if k % 2 else -1.5)) for k in range(7)]
        return stroke_line(pts, amp=0, width=2.4)
    if kind == "cat":
        return stroke_line([(mx - 9, my - 2), (mx - 4.5, my + 3), (mx, my - 1), (mx + 4.5, my + 3),
                            (mx + 9, my - 2)], amp=0, width=2.4)
    return ""


# ---------------------------------------------------------------- marks

def heart(cx, cy, s, fill="#ff6b8b", line=INK, width=1.6):
    d = (f"M{cx},{cy + s * 0.75} C{cx - s * 1.3},{cy - s * 0.1} {cx - s * 0.6},{cy - s * 0.95} {cx},{cy - s * 0.35} "
         f"C{cx + s * 0.6},{cy - s * 0.95} {cx + s * 1.3},{cy - s * 0.1} {cx},{cy + s * 0.75}Z")
    return f'<path d="{d}" fill="{fill}" stroke="{line}" stroke-width="{width}" stroke-linejoin="round"/>'


def anger_mark(cx, cy, s=1.0, colour="#e8343d"):
    o = []
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux
        p0 = (cx + ux * 4 * s + px * 7 * s, cy + uy * 4 * s + py * 7 * s)
        p1 = (cx + ux * 9 * s, cy + uy * 9 * s)
        p2 = (cx + ux * 4 * s - px * 7 * s, cy + uy * 4 * s - py * 7 * s)
        o.append(f'<path d="M{p0[0]:.1f},{p0[1]:.1f} Q{p1[0]:.1f},{p1[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}" '
                 f'fill="none" stroke="{colour}" stroke-width="{3.6 * s}" stroke-linecap="round"/>')
    return "".join(o)


def sweat(cx, cy, s=1.0):
    d = (f"M{cx},{cy - 12 * s} Q{cx + 8 * s},{cy + 2 * s} {cx + 6 * s},{cy + 6 * s} "
         f"Q{cx},{cy + 12 * s} {cx - 6 * s},{cy + 6 * s} Q{cx - 8 * s},{cy + 2 * s} {cx},{cy - 12 * s}Z")
    return (f'<path d="{d}" fill="#8fd6ff" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx - 2.5 * s}" cy="{cy + 3 * s}" rx="{1.8 * s}" ry="{3 * s}" fill="#ffffff"/>')


def gloom_lines(x0, y0, count=5, length=22, colour="#6d7fd6"):
    return "".join(f'<path d="M{x0 + k * 8},{y0} L{x0 + k * 8},{y0 + length - (k % 2) * 6}" '
                   f'stroke="{colour}" stroke-width="2.4" stroke-linecap="round" opacity="0.8"/>'
                   for k in range(count))


def shock_lines(cx, cy, r0=18, r1=32, angles=(-70, -40, -10), colour=INK):
    o = []
    for a in angles:
        t = math.radians(a)
        o.append(f'<path d="M{cx + r0 * math.cos(t):.1f},{cy + r0 * math.sin(t):.1f} '
                 f'L{cx + r1 * math.cos(t):.1f},{cy + r1 * math.sin(t):.1f}" stroke="{colour}" '
                 f'stroke-width="3.4" stroke-linecap="round"/>')
    return "".join(o)


def exclaim(cx, cy, s=1.0, colour="#e8343d"):
    return (f'<path d="M{cx - 3.5 * s},{cy - 16 * s} L{cx + 3.5 * s},{cy - 16 * s} L{cx + 1.8 * s},{cy + 4 * s} '
            f'L{cx - 1.8 * s},{cy + 4 * s}Z" fill="{colour}" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>'
            f'<circle cx="{cx}" cy="{cy + 11 * s}" r="{3.4 * s}" fill="{colour}" stroke="{INK}" stroke-width="1.6"/>')


def blush(cx, cy, strong=False):
    if strong:
        o = [f'<ellipse cx="{cx}" cy="{cy}" rx="13" ry="7" fill="{BLUSH}" opacity="0.75"/>']
        for k in range(3):
            o.append(f'<path d="M{cx - 8 + k * 6},{cy + 3} L{cx - 4 + k * 6},{cy - 4}" stroke="#e0506e" '
                     f'stroke-width="1.8" stroke-linecap="round"/>')
        return "".join(o)
    return f'<ellipse cx="{cx}" cy="{cy}" rx="11" ry="6" fill="{BLUSH}" opacity="0.5"/>'


def dizzy_stars(cx, cy):
    from draw import star
    return (star(cx - 38, cy, 8, rot=10) + star(cx + 2, cy - 16, 7, rot=-12) + star(cx + 40, cy - 2, 8, rot=20)
            + f'<ellipse cx="{cx}" cy="{cy - 4}" rx="50" ry="12" fill="none" stroke="#ffd23f" '
              f'stroke-width="2" stroke-dasharray="6 5"/>')


# ---------------------------------------------------------------- parts shared by the busts

def card(fill, dots, body, pid):
    """The portrait card: a rounded panel that clips the bust."""
    defs = (dots_pattern(pid, dots, spacing=20, r=2.6, opacity=0.45)
            + f'<clipPath id="{pid}c"><rect x="4" y="4" width="202" height="192" rx="18"/></clipPath>')
    bg = (wobble_rect(4, 4, 202, 192, 18, seed=3, amp=0.7, fill=fill)
          + f'<rect x="4" y="4" width="202" height="192" rx="18" fill="url(#{pid})"/>')
    frame = wobble_rect(4, 4, 202, 192, 18, seed=5, amp=0.7, fill="none", stroke=INK, stroke_width=3.5)
    return defs, bg + f'<g clip-path="url(#{pid}c)">{body}</g>' + frame


def neck_and_body(cloth, collar, accent):
    o = [f'<path d="M92,138 L92,166 L118,166 L118,138Z" fill="{SKIN_SHADE}" stroke="{INK}" stroke-width="2"/>']
    o.append(blob([(22, 205), (30, 178), (58, 162), (92, 156), (118, 156), (152, 162), (180, 178), (188, 205)],
                  seed=11, amp=0.5, fill=cloth, stroke=INK, stroke_width=3))
    o.append(blob([(78, 158), (105, 190), (132, 158), (118, 155), (105, 170), (92, 155)],
                  seed=12, amp=0.3, fill=collar, stroke=INK, stroke_width=2.4))
    if accent:
        o.append(f'<path d="M95,176 L105,170 L115,176 L111,186 L105,180 L99,186Z" fill="{accent}" '
                 f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    return "".join(o)


def face_base():
    return (f'<path d="{face_outline()}" fill="{SKIN}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M62,118 Q66,132 78,140" fill="none" stroke="{SKIN_SHADE}" stroke-width="4" '
            f'stroke-linecap="round"/>'
            f'<path d="M101,124 Q104,126 107,124" fill="none" stroke="{INK}" stroke-width="1.6" '
            f'stroke-linecap="round"/>')


def features(eyes, brows, mouth_kind, iris, brow_colour=INK, skin=SKIN, eye_y=104, brow_y=82,
             mouth_y=135, blush_kind="soft"):
    o = []
    if blush_kind:
        o.append(blush(73, 124, strong=(blush_kind == "strong")))
        o.append(blush(137, 124, strong=(blush_kind == "strong")))
    o.append(eye(84, eye_y, eyes, -1, iris=iris, skin=skin))
    o.append(eye(126, eye_y, eyes, 1, iris=iris, skin=skin))
    o.append(brow(84, brow_y, brows, -1, colour=brow_colour))
    o.append(brow(126, brow_y, brows, 1, colour=brow_colour))
    o.append(mouth(105, mouth_y, mouth_kind))
    return "".join(o)


# ---------------------------------------------------------------- heroine and her double

HAIR = "#9a5530"
HAIR_DARK = "#6e3a1f"
HAIR_LIGHT = "#c47a4a"
BOY_HAIR = "#34437e"
BOY_HAIR_DARK = "#243060"
BOY_HAIR_LIGHT = "#5d6fb8"
RIBBON = "#ff6f91"


def girl_hair_back():
    return blob([(50, 80), (44, 120), (40, 165), (34, 205), (176, 205), (170, 165), (166, 120),
                 (160, 80), (150, 50), (128, 32), (105, 28), (82, 32), (60, 50)],
                seed=21, amp=0.6, fill=HAIR_DARK, stroke=INK, stroke_width=3)


def girl_hair_front():
    # bangs with pointed strands, plus the locks beside the cheeks
    top = [(48, 100), (47, 72), (58, 48), (80, 32), (105, 27), (130, 32), (152, 48), (163, 72), (162, 100)]
    fringe = [(156, 98), (150, 80), (142, 88), (134, 66), (124, 84), (112, 62), (104, 82), (92, 60),
              (86, 84), (74, 64), (68, 88), (60, 78), (54, 98)]
    d = smooth_open(top) + "L" + " L".join(f"{x},{y}" for x, y in fringe) + "Z"
    locks = (blob([(50, 84), (58, 96), (62, 130), (58, 160), (50, 172), (42, 150), (42, 110)],
                  seed=22, amp=0.4, fill=HAIR, stroke=INK, stroke_width=2.6)
             + blob([(160, 84), (152, 96), (148, 130), (152, 160), (160, 172), (168, 150), (168, 110)],
                    seed=23, amp=0.4, fill=HAIR, stroke=INK, stroke_width=2.6))
    shine = (f'<path d="M70,46 Q92,34 116,36" fill="none" stroke="{HAIR_LIGHT}" stroke-width="5" '
             f'stroke-linecap="round" opacity="0.9"/>')
    return (locks + f'<path d="{d}" fill="{HAIR}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + shine)


def boy_hair_front(hair=BOY_HAIR, light=BOY_HAIR_LIGHT):
    top = [(52, 104), (48, 74), (58, 48), (80, 32), (105, 26), (130, 32), (152, 48), (162, 74), (158, 104)]
    fringe = [(154, 100), (150, 78), (140, 86), (136, 62), (122, 80), (114, 58), (102, 80), (92, 58),
              (84, 80), (72, 62), (68, 86), (58, 80), (56, 104)]
    d = smooth_open(top) + "L" + " L".join(f"{x},{y}" for x, y in fringe) + "Z"
    spikes = (f'<path d="M70,40 L62,18 L84,32 L92,8 L106,28 L120,6 L128,30 L148,18 L142,42Z" fill="{hair}" '
              f'stroke="{INK}" stroke-width="2.6" stroke-linejoin="round"/>')
    shine = (f'<path d="M118,40 Q132,42 144,52" fill="none" stroke="{light}" stroke-width="5" '
             f'stroke-linecap="round" opacity="0.9"/>')
    band = (f'<path d="M50,64 Q105,26 160,64" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M50,64 Q105,26 160,64" fill="none" stroke="#4f9bff" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M70,50 Q105,34 140,50" fill="none" stroke="#bfe0ff" stroke-width="2.4" stroke-linecap="round"/>')
    return (spikes + f'<path d="{d}" fill="{hair}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + shine + band)


def hair_bell(cx, cy):
    from draw import bell
    return (f'<path d="M{cx - 12},{cy - 10} Q{cx - 20},{cy - 20} {cx - 8},{cy - 20} Q{cx},{cy - 14} {cx - 12},{cy - 10}Z" '
            f'fill="{RIBBON}" stroke="{INK}" stroke-width="1.8"/>'
            f'<path d="M{cx + 12},{cy - 10} Q{cx + 20},{cy - 20} {cx + 8},{cy - 20} Q{cx},{cy - 14} {cx + 12},{cy - 10}Z" '
            f'fill="{RIBBON}" stroke="{INK}" stroke-width="1.8"/>'
            + bell(cx, cy, 0.75))


def bell_pin(cx, cy):
    from draw import bell
    return bell(cx, cy, 0.7)


GIRL_EXPRESSIONS = {
    # name: eyes, brows, mouth, blush, extra marks
    "A": ("normal", "normal", "smile", "soft", ""),
    "B": ("angry", "angry", "pout", "soft", "anger"),
    "C": ("flat", "flat", "flat", "", "sweat"),
    "D": ("wide", "raised", "o", "soft", "shock"),
}


def marks(kind, side_x=168):
    if kind == "anger":
        return anger_mark(40, 44, 1.1)
    if kind == "sweat":
        return sweat(side_x - 4, 62, 1.0) + gloom_lines(70, 46, 5, 20)
    if kind == "shock":
        return exclaim(178, 36, 1.0) + shock_lines(150, 42, angles=(-100, -60, -20))
    return ""


def heroine(expr):
    eyes, brows, mouth_kind, blush_kind, extra = GIRL_EXPRESSIONS[expr]
    body = (girl_hair_back()
            + neck_and_body("#ff7b7b", "#ffffff", "#ffcf33")
            + face_base()
            + features(eyes, brows, mouth_kind, "#b5652b", brow_colour=HAIR_DARK, blush_kind=blush_kind)
            + girl_hair_front()
            + hair_bell(150, 50)
            + marks(extra))
    return card("#ffe3ec", "#ff9ab5", body, f"hg{expr}")


BOY_EXPRESSIONS = {
    "A": ("normal", "normal", "soft", "soft", ""),
    "B": ("flat", "flat", "flat", "", "sweat"),
}


def double(expr):
    eyes, brows, mouth_kind, blush_kind, extra = BOY_EXPRESSIONS[expr]
    hair_back = blob([(52, 90), (50, 130), (60, 150), (150, 150), (160, 130), (158, 90), (150, 52),
                      (128, 34), (105, 30), (82, 34), (60, 52)],
                     seed=31, amp=0.5, fill=BOY_HAIR_DARK, stroke=INK, stroke_width=3)
    body = (hair_back
            + neck_and_body("#5b8def", "#ffffff", "#ffcf33")
            + face_base()
            + features(eyes, brows, mouth_kind, "#b5652b", brow_colour=BOY_HAIR_DARK, blush_kind=blush_kind)
            + boy_hair_front()
            + bell_pin(56, 66)
            + marks(extra, side_x=170))
    return card("#dfeeff", "#8fb8ff", body, f"hb{expr}")


# ---------------------------------------------------------------- the elder

ELDER_EXPRESSIONS = {
    "A": "calm",
    "B": "assert",
    "C": "fluster",
}


def elder(expr):
    mood = ELDER_EXPRESSIONS[expr]
    white = "#fbfbf7"
    grey = "#d9dbe3"
    o = []
    # robe and a straw-coloured collar
    o.append(f'<path d="M92,138 L92,166 L118,166 L118,138Z" fill="{SKIN_SHADE}" stroke="{INK}" stroke-width="2"/>')
    o.append(blob([(18, 205), (28, 176), (60, 160), (150, 160), (182, 176), (192, 205)],
                  seed=41, amp=0.5, fill="#7fb069", stroke=INK, stroke_width=3))
    o.append(blob([(70, 160), (105, 205), (140, 160), (126, 158), (105, 186), (84, 158)],
                  seed=42, amp=0.3, fill="#f1d38a", stroke=INK, stroke_width=2.4))
    # bald head with a rounder, older face
    head = smooth_closed([(54, 96), (58, 124), (74, 144), (105, 154), (136, 144), (152, 124), (156, 96),
                          (150, 60), (130, 36), (105, 30), (80, 36), (60, 60)])
    o.append(f'<path d="{head}" fill="{SKIN}" stroke="{INK}" stroke-width="3"/>')
    o.append('<ellipse cx="88" cy="48" rx="14" ry="7" fill="#ffffff" opacity="0.7" transform="rotate(-20 88 48)"/>')
    o.append(f'<path d="M80,62 Q105,56 130,62" fill="none" stroke="{SKIN_SHADE}" stroke-width="2.4" stroke-linecap="round"/>')
    # side tufts and ears
    o.append(f'<ellipse cx="52" cy="104" rx="8" ry="12" fill="{SKIN}" stroke="{INK}" stroke-width="2.4"/>')
    o.append(f'<ellipse cx="158" cy="104" rx="8" ry="12" fill="{SKIN}" stroke="{INK}" stroke-width="2.4"/>')
    o.append(blob([(56, 72), (40, 80), (36, 98), (46, 92), (44, 110), (58, 100)], seed=43, amp=0.5,
                  fill=white, stroke=INK, stroke_width=2.4))
    o.append(blob([(154, 72), (170, 80), (174, 98), (164, 92), (166, 110), (152, 100)], seed=44, amp=0.5,
                  fill=white, stroke=INK, stroke_width=2.4))
    # eyes under big brows
    if mood == "calm":
        eyes = eye(84, 100, "closed", -1) + eye(126, 100, "closed", 1)
        brows = (blob([(64, 90), (72, 78), (92, 76), (100, 86), (86, 88)], seed=45, fill=white, stroke=INK, stroke_width=2.4)
                 + blob([(146, 90), (138, 78), (118, 76), (110, 86), (124, 88)], seed=46, fill=white, stroke=INK, stroke_width=2.4))
    elif mood == "assert":
        eyes = (f'<circle cx="84" cy="100" r="6" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                f'<circle cx="84" cy="100" r="3" fill="{INK}"/>'
                f'<circle cx="126" cy="100" r="6" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
                f'<circle cx="126" cy="100" r="3" fill="{INK}"/>')
        brows = (blob([(62, 78), (70, 70), (92, 82), (100, 92), (84, 90)], seed=45, fill=white, stroke=INK, stroke_width=2.4)
                 + blob([(148, 78), (140, 70), (118, 82), (110, 92), (126, 90)], seed=46, fill=white, stroke=INK, stroke_width=2.4))
    else:
        eyes = eye(84, 101, "dot", -1) + eye(126, 101, "dot", 1)
        brows = (blob([(64, 82), (74, 74), (96, 70), (100, 78), (84, 84)], seed=45, fill=white, stroke=INK, stroke_width=2.4)
                 + blob([(146, 82), (136, 74), (114, 70), (110, 78), (126, 84)], seed=46, fill=white, stroke=INK, stroke_width=2.4))
    o.append(eyes)
    o.append(blush(72, 120))
    o.append(blush(138, 120))
    # nose
    o.append(f'<ellipse cx="105" cy="114" rx="8" ry="6.5" fill="{SKIN_SHADE}" stroke="{INK}" stroke-width="2"/>')
    # beard and moustache
    o.append(blob([(64, 118), (68, 150), (84, 178), (105, 206), (126, 178), (142, 150), (146, 118),
                   (128, 130), (105, 136), (82, 130)], seed=47, amp=0.8, fill=white, stroke=INK, stroke_width=2.6))
    o.append(f'<path d="M92,160 Q100,176 104,196 M116,158 Q112,176 108,194 M80,142 Q86,160 92,172" fill="none" '
             f'stroke="{grey}" stroke-width="2.4" stroke-linecap="round"/>')
    if mood == "calm":
        o.append(mouth(105, 134, "soft"))
    elif mood == "assert":
        o.append(mouth(105, 136, "shout"))
    else:
        o.append(mouth(105, 136, "wavy"))
    o.append(blob([(105, 124), (88, 120), (72, 128), (80, 132), (96, 130), (105, 128), (114, 130),
                   (130, 132), (138, 128), (122, 120)], seed=48, amp=0.4, fill=white, stroke=INK, stroke_width=2.4))
    o.append(brows)
    if mood == "assert":
        o.append(shock_lines(105, 60, 56, 76, angles=(-150, -120, -60, -30), colour="#e8343d"))
        o.append(exclaim(182, 40, 1.0))
    elif mood == "fluster":
        o.append(sweat(166, 62, 1.1) + sweat(42, 70, 0.8) + sweat(150, 36, 0.7))
    return card("#e7f5dc", "#9fd08a", "".join(o), f"el{expr}")


# ---------------------------------------------------------------- the enemy ninja

NINJA_EXPRESSIONS = {
    "A": "stern",
    "B": "smitten",
    "C": "knocked",
}


def ninja(expr):
    mood = NINJA_EXPRESSIONS[expr]
    navy = "#3c3f6e"
    navy_dark = "#2a2c52"
    o = []
    o.append(blob([(18, 205), (28, 176), (60, 160), (150, 160), (182, 176), (192, 205)],
                  seed=51, amp=0.5, fill=navy_dark, stroke=INK, stroke_width=3))
    o.append(f'<path d="M80,162 L105,200 L130,162" fill="none" stroke="#5d619c" stroke-width="4"/>')
    tilt = ' transform="rotate(-8 105 100)"' if mood == "knocked" else ""
    o.append(f"<g{tilt}>")
    # hood
    o.append(blob([(48, 100), (50, 130), (66, 152), (105, 164), (144, 152), (160, 130), (162, 100), (156, 62),
                   (134, 36), (105, 28), (76, 36), (54, 62)], seed=52, amp=0.6, fill=navy, stroke=INK,
                  stroke_width=3))
    # opening for the eyes
    o.append(blob([(62, 92), (80, 86), (105, 85), (130, 86), (148, 92), (148, 116), (130, 120), (105, 121),
                   (80, 120), (62, 116)], seed=53, amp=0.4, fill=SKIN, stroke=INK, stroke_width=2.4))
    # headband with a metal plate
    o.append(blob([(50, 70), (105, 62), (160, 70), (160, 84), (105, 76), (50, 84)], seed=54, amp=0.3,
                  fill="#e8343d", stroke=INK, stroke_width=2.4))
    o.append(wobble_rect(88, 62, 34, 18, 4, seed=55, amp=0.3, fill="#c9d1dc", stroke=INK, stroke_width=2))
    o.append(f'<path d="M97,71 L113,71 M105,66 L105,76" stroke="{INK}" stroke-width="1.6" opacity="0.5"/>')
    if mood == "stern":
        o.append(eye(84, 104, "sharp", -1, iris="#7a4bd1") + eye(126, 104, "sharp", 1, iris="#7a4bd1"))
        o.append(brow(84, 92, "angry", -1) + brow(126, 92, "angry", 1))
    elif mood == "smitten":
        o.append(eye(84, 104, "heart", -1) + eye(126, 104, "heart", 1))
        o.append(blush(68, 116, strong=True) + blush(142, 116, strong=True))
        o.append(heart(176, 44, 12) + heart(150, 22, 8) + heart(34, 40, 9))
    else:
        o.append(eye(84, 104, "swirl", -1) + eye(126, 104, "swirl", 1))
    # lower mask fold
    o.append(f'<path d="M66,132 Q105,146 144,132" fill="none" stroke="{navy_dark}" stroke-width="3" stroke-linecap="round"/>')
    if mood == "knocked":
        # a fresh lump on top of the hood
        o.append(f'<path d="M112,34 Q114,14 128,14 Q142,14 142,36Z" fill="{navy}" stroke="{INK}" '
                 f'stroke-width="2.6" stroke-linejoin="round"/>')
        o.append('<ellipse cx="124" cy="22" rx="4" ry="2.6" fill="#8e93d6"/>')
    o.append("</g>")
    # headband tails flutter at the side
    o.append(blob([(158, 74), (186, 60), (200, 66), (178, 78), (196, 92), (162, 84)], seed=56, amp=0.4,
                  fill="#e8343d", stroke=INK, stroke_width=2.2))
    if mood == "knocked":
        o.append(dizzy_stars(105, 22))
        o.append(sweat(46, 70, 0.8))
    return card("#e6e2f7", "#a79be0", "".join(o), f"nj{expr}")


PORTRAITS = {
    "Story/はじめちゃんA.png": lambda: heroine("A"),
    "Story/はじめちゃんB.png": lambda: heroine("B"),
    "Story/はじめちゃんC.png": lambda: heroine("C"),
    "Story/はじめちゃんD.png": lambda: heroine("D"),
    "Story/はじめA.png": lambda: double("A"),
    "Story/はじめB.png": lambda: double("B"),
    "Story/爺A.png": lambda: elder("A"),
    "Story/爺B.png": lambda: elder("B"),
    "Story/爺C.png": lambda: elder("C"),
    "Story/NINJAA.png": lambda: ninja("A"),
    "Story/NINJAB.png": lambda: ninja("B"),
    "Story/NINJAC.png": lambda: ninja("C"),
}
