"""Small helpers for writing SVG by hand in Python."""
import math
import random

import words

INK = "#4a3028"  # the warm dark brown of every outline


def doc(w, h, body, view=None, defs=""):
    vb = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{v}"')
    return " ".join(out)


def circle(cx, cy, r, fill="none", stroke=INK, sw=2, **kw):
    return f'<circle {attrs(cx=f"{cx:.2f}", cy=f"{cy:.2f}", r=f"{r:.2f}", fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=2, **kw):
    return f'<ellipse {attrs(cx=f"{cx:.2f}", cy=f"{cy:.2f}", rx=f"{rx:.2f}", ry=f"{ry:.2f}", fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def rect(x, y, w, h, fill="none", stroke=INK, sw=2, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def path(d, fill="none", stroke=INK, sw=2, **kw):
    kw.setdefault("stroke_linejoin", "round")
    kw.setdefault("stroke_linecap", "round")
    return f'<path {attrs(d=d, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def poly(points, fill="none", stroke=INK, sw=2, closed=True, **kw):
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, **kw)


def smooth(points, closed=True):
    """Catmull-Rom curve through the points as an SVG path string (hand-drawn looking outlines)."""
    n = len(points)
    pts = points if closed else [points[0]] + points + [points[-1]]
    d = f"M{pts[0 if closed else 1][0]:.2f},{pts[0 if closed else 1][1]:.2f}"
    count = n if closed else n - 1
    for i in range(count):
        j = i if closed else i + 1
        p0, p1, p2, p3 = (pts[(j - 1) % len(pts)], pts[j % len(pts)], pts[(j + 1) % len(pts)],
                          pts[(j + 2) % len(pts)])
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.2f},{c1[1]:.2f} {c2[0]:.2f},{c2[1]:.2f} {p2[0]:.2f},{p2[1]:.2f}"
    return d + (" Z" if closed else "")


def blob(cx, cy, r, wobble, count, seed, start=0.0):
    """Points of a lumpy circle, deterministic by seed."""
    rnd = random.Random(seed)
    return [(cx + math.cos(start + 2 * math.pi * i / count) * r * (1 + rnd.uniform(-wobble, wobble)),
             cy + math.sin(start + 2 * math.pi * i / count) * r * (1 + rnd.uniform(-wobble, wobble)))
            for i in range(count)]


def star(cx, cy, r_out, r_in, points, rot=-math.pi / 2):
    pts = []
    for i in range(2 * points):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def radial(id_, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" {attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}>{s}</radialGradient>'


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')


def text(x, y, s, size, fill="#fff", stroke=INK, sw=0, anchor="middle", weight="bold", family="IPAGothic", fit=None,
         **kw):
    """Text in the language being built; `fit` is the width of its place (checked in English)."""
    s = words.words(s)
    if fit is not None and words.LANGUAGE != "ja":
        words.fits(s, size, family, fit, stroke=sw, spacing=float(kw.get("letter_spacing", 0)))
    return (f'<text {attrs(x=x, y=y, font_size=size, font_family=family, font_weight=weight, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, text_anchor=anchor, paint_order="stroke", stroke_linejoin="round", **kw)}>{s}</text>')


def g(body, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{body}</g>'
