"""Small SVG drawing kit for the menu and story pictures.

Shapes get a slightly wobbly outline so that everything looks drawn by hand;
the wobble comes from a seeded generator, so every build gives the same files.
"""
import math
import random

import words

FONT = "MotoyaLMaru, 'IPAPGothic', 'IPAGothic', sans-serif"
FONT_MINCHO = "'IPAPMincho', 'IPAMincho', serif"

INK = "#5b3b2e"        # outline colour of every drawn shape
PAPER = "#fffaf0"      # light panel colour
SKY_TOP = "#8fd3ff"
SKY_BOTTOM = "#e6f7ff"


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{value}"')
    return " ".join(out)


def smooth_closed(points):
    """Closed Catmull-Rom spline through the points, as an SVG path."""
    n = len(points)
    d = [f"M{points[0][0]:.1f},{points[0][1]:.1f}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return "".join(d) + "Z"


def smooth_open(points):
    d = [f"M{points[0][0]:.1f},{points[0][1]:.1f}"]
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return "".join(d)


def rounded_rect_points(x, y, w, h, r, step=16):
    """Points spaced evenly around a rounded rectangle, clockwise from the top edge."""
    r = min(r, w / 2, h / 2)
    straight_w, straight_h = w - 2 * r, h - 2 * r
    quarter = math.pi * r / 2
    segments = [("line", straight_w, (x + r, y), (1, 0)),
                ("arc", quarter, (x + w - r, y + r), -90),
                ("line", straight_h, (x + w, y + r), (0, 1)),
                ("arc", quarter, (x + w - r, y + h - r), 0),
                ("line", straight_w, (x + w - r, y + h), (-1, 0)),
                ("arc", quarter, (x + r, y + h - r), 90),
                ("line", straight_h, (x, y + h - r), (0, -1)),
                ("arc", quarter, (x + r, y + r), 180)]
    total = sum(s[1] for s in segments)
    count = max(12, int(total / step))
    spacing = total / count
    pts = []
    for k in range(count):
        d = k * spacing
        for kind, length, origin, param in segments:
            if d <= length or (kind, length, origin, param) == segments[-1]:
                if kind == "line":
                    pts.append((origin[0] + param[0] * d, origin[1] + param[1] * d))
                else:
                    a = math.radians(param) + (d / r if r else 0)
                    pts.append((origin[0] + r * math.cos(a), origin[1] + r * math.sin(a)))
                break
            d -= length
    return pts


def jitter(points, amp, seed):
    rnd = random.Random(seed)
    return [(px + rnd.uniform(-amp, amp), py + rnd.uniform(-amp, amp)) for px, py in points]


def wobble_rect(x, y, w, h, r=12, seed=0, amp=1.2, **style):
    # big shapes get fewer, wider waves so that long edges stay calm
    step = min(max(16, (w + h) / 22), r + 6)
    d = smooth_closed(jitter(rounded_rect_points(x, y, w, h, r, step), amp, seed))
    return f'<path d="{d}" {attrs(**style)}/>'


def wobble_ellipse(cx, cy, rx, ry, seed=0, amp=1.0, count=24, **style):
    pts = [(cx + rx * math.cos(2 * math.pi * k / count), cy + ry * math.sin(2 * math.pi * k / count))
           for k in range(count)]
    d = smooth_closed(jitter(pts, amp, seed))
    return f'<path d="{d}" {attrs(**style)}/>'


def blob(points, seed=0, amp=0.8, **style):
    d = smooth_closed(jitter(points, amp, seed))
    return f'<path d="{d}" {attrs(**style)}/>'


def stroke_line(points, seed=0, amp=0.6, width=3, colour=INK, **style):
    d = smooth_open(jitter(points, amp, seed))
    extra = attrs(**style)
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def text(x, y, s, size=24, fill=INK, anchor="middle", outline=None, outline_width=0,
         family=FONT, bold=0.0, spacing=None, opacity=None, fit=None):
    """Text whose letters are centred vertically on y, in the language being built.

    `bold` thickens the single-weight font by a stroke of the fill colour;
    `outline` adds a coloured border painted under the letters. `fit` is the width of the
    caption's place: an English caption wider than that stops the build.
    """
    s = words.words(s)
    if fit is not None and words.LANGUAGE != "ja":
        words.fits(s, size, family, fit, stroke=max(outline_width if outline else 0, bold), where=f"text at {x},{y}")
    parts = []
    # the letters' middle lies about 0.37 em above the alphabetic baseline in both fonts
    baseline = y + 0.37 * size
    common = (f'x="{x}" y="{baseline:.1f}" font-family="{family}" font-size="{size}" '
              f'text-anchor="{anchor}"')
    if spacing is not None:
        common += f' letter-spacing="{spacing}"'
    if opacity is not None:
        common += f' opacity="{opacity}"'
    if outline:
        parts.append(f'<text {common} fill="{outline}" stroke="{outline}" '
                     f'stroke-width="{outline_width}" stroke-linejoin="round">{esc(s)}</text>')
    if bold:
        parts.append(f'<text {common} fill="{fill}" stroke="{fill}" stroke-width="{bold}" '
                     f'stroke-linejoin="round">{esc(s)}</text>')
    else:
        parts.append(f'<text {common} fill="{fill}">{esc(s)}</text>')
    return "".join(parts)


def cloud(cx, cy, scale=1.0, fill="#ffffff", line=INK, width=3, seed=0, opacity=1.0):
    """A puffy cloud: a row of circles outlined as one shape."""
    rnd = random.Random(seed)
    bumps = [(-48, 6, 22), (-22, -10, 28), (10, -16, 30), (40, -4, 24), (58, 10, 16),
             (-60, 14, 14), (0, 12, 26), (30, 14, 22), (-30, 14, 20)]
    circles = []
    for dx, dy, r in bumps:
        r2 = r * (1 + rnd.uniform(-0.08, 0.08))
        circles.append((cx + dx * scale, cy + dy * scale, r2 * scale))
    out = [f'<g opacity="{opacity}">']
    if line:
        for x, y, r in circles:
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r + width / 2:.1f}" fill="{line}"/>')
    for x, y, r in circles:
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r - width / 2:.1f}" fill="{fill}"/>')
    out.append("</g>")
    return "".join(out)


def star(cx, cy, r, fill="#ffe066", line=INK, width=2, rot=0.0, seed=0):
    pts = []
    for k in range(10):
        a = math.radians(-90 + rot + 36 * k)
        rr = r if k % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in pts) + "Z"
    return (f'<path d="{d}" fill="{fill}" stroke="{line}" stroke-width="{width}" '
            f'stroke-linejoin="round"/>')


def sparkle(cx, cy, r, fill="#ffffff", opacity=1.0):
    """Four-pointed twinkle."""
    k = r * 0.22
    d = (f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
         f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r}Z")
    return f'<path d="{d}" fill="{fill}" opacity="{opacity}"/>'


def bell(cx, cy, s=1.0, fill="#ffcf33", line=INK, width=2.5):
    """A small round bell (suzu) with its slit and ribbon loop."""
    r = 14 * s
    return (f'<g>'
            f'<circle cx="{cx}" cy="{cy - r * 0.95}" r="{r * 0.32}" fill="none" stroke="{line}" '
            f'stroke-width="{width}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{line}" stroke-width="{width}"/>'
            f'<path d="M{cx - r * 0.75},{cy - r * 0.1} Q{cx},{cy + r * 0.15} {cx + r * 0.75},{cy - r * 0.1}" '
            f'fill="none" stroke="{line}" stroke-width="{width * 0.8}" stroke-linecap="round"/>'
            f'<circle cx="{cx}" cy="{cy + r * 0.45}" r="{r * 0.16}" fill="{line}"/>'
            f'<path d="M{cx},{cy + r * 0.45} L{cx},{cy + r * 0.9}" stroke="{line}" '
            f'stroke-width="{width * 0.8}" stroke-linecap="round"/>'
            f'<ellipse cx="{cx - r * 0.4}" cy="{cy - r * 0.45}" rx="{r * 0.22}" ry="{r * 0.14}" '
            f'fill="#ffffff" opacity="0.8"/>'
            f'</g>')


def gradient(gid, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def dots_pattern(pid, colour, spacing=18, r=2.2, opacity=0.35):
    return (f'<pattern id="{pid}" width="{spacing}" height="{spacing}" patternUnits="userSpaceOnUse">'
            f'<circle cx="{spacing / 4}" cy="{spacing / 4}" r="{r}" fill="{colour}" opacity="{opacity}"/>'
            f'<circle cx="{spacing * 3 / 4}" cy="{spacing * 3 / 4}" r="{r}" fill="{colour}" '
            f'opacity="{opacity}"/></pattern>')


def sky(width, height, gid="sky", top=SKY_TOP, bottom=SKY_BOTTOM):
    return (gradient(gid, [(0, top), (1, bottom)]),
            f'<rect width="{width}" height="{height}" fill="url(#{gid})"/>')


def button(cx, cy, w, h, label, fill, size=24, seed=0, label_fill=INK, r=18, sub=None,
           sub_size=13, shadow=True):
    """A hand-drawn pill button centred on (cx, cy) with a caption."""
    x, y = cx - w / 2, cy - h / 2
    out = []
    if shadow:
        out.append(wobble_rect(x + 3, y + 4, w, h, r, seed=seed + 7, amp=1.0,
                               fill="#000000", opacity="0.13"))
    out.append(wobble_rect(x, y, w, h, r, seed=seed, amp=1.1, fill=fill, stroke=INK,
                           stroke_width=3, stroke_linejoin="round"))
    # a soft shine along the top edge
    out.append(wobble_rect(x + 8, y + 5, w - 16, h * 0.28, r * 0.6, seed=seed + 3, amp=0.6,
                           fill="#ffffff", opacity="0.45"))
    room = w - 14
    if sub:
        out.append(text(cx, cy - h * 0.16, label, size=size, fill=label_fill, bold=0.6, fit=room))
        out.append(text(cx, cy + h * 0.26, sub, size=sub_size, fill=label_fill, fit=room))
    else:
        out.append(text(cx, cy + 1, label, size=size, fill=label_fill, bold=0.6, fit=room))
    return "".join(out)


def highlight_ring(w, h, colour="#ffc21a", r=20, seed=0, fill_opacity=0.22, width=6,
                   sparkles=True):
    """Picture that lights a button of exactly w x h pixels: a golden rim with a light veil."""
    inset = width / 2 + 1
    out = [wobble_rect(inset, inset, w - 2 * inset, h - 2 * inset, r, seed=seed, amp=0.5,
                       fill="#fff7b0", fill_opacity=fill_opacity, stroke=colour,
                       stroke_width=width, stroke_linejoin="round"),
           wobble_rect(inset, inset, w - 2 * inset, h - 2 * inset, r, seed=seed, amp=0.5,
                       fill="none", stroke="#fff3a0", stroke_width=width * 0.35, stroke_linejoin="round")]
    if sparkles:
        out.append(sparkle(w - 12, 11, 10, fill="#ffffff"))
        out.append(sparkle(w - 12, 11, 5, fill="#ffc21a"))
        out.append(sparkle(11, h - 11, 7, fill="#ffffff"))
    return svg(w, h, "".join(out))
