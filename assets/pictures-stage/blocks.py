"""Terrain block sprites: 8-bit palette pictures drawn pixel by pixel.

Every block file holds one shape in palette entries 0-15 and one 16-entry colour group per variant.
The shape carries all details that any variant needs (spike teeth, spring zigzag, cushion dots, wood
grain, pivot hub, slide arrows); a variant hides a detail by giving its entries the colour of what
lies under it. Transparency is shared by all variants (tRNS of entries 0-15).
"""
import math

from pngpal import write_palette_png

# Palette entries of the shape.
CLEAR, OUTLINE, BODY, SHINE, SHADE, ZIGZAG, TOOTH, TOOTH_BIG, GAP, HUB, HUB_RING, MARK, EDGE, DOTS = range(14)
ALPHA = [0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 120, 255, 255, 255]


def _mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def _dark(c, f):
    return tuple(round(x * f) for x in c)


# Bounce families: (normal, damping, springy). Pointer-controlled pieces are glossy candy colours,
# seesaws are wooden planks, fixed terrain is stone of the same three hues.
GLOSSY = {
    "normal": dict(body=(92, 196, 96), shine=(182, 240, 160), shade=(52, 146, 70), outline=(28, 84, 44)),
    "damping": dict(body=(128, 134, 220), shine=(196, 200, 246), shade=(88, 92, 176), outline=(44, 46, 110)),
    "springy": dict(body=(255, 172, 44), shine=(255, 230, 140), shade=(226, 120, 24), outline=(128, 62, 12)),
}
STONE = {
    "normal": dict(body=(128, 168, 112), shine=(178, 206, 158), shade=(92, 128, 84), outline=(50, 72, 46)),
    "damping": dict(body=(118, 126, 182), shine=(168, 174, 216), shade=(86, 92, 146), outline=(46, 48, 92)),
    "springy": dict(body=(222, 148, 78), shine=(246, 198, 140), shade=(180, 108, 50), outline=(104, 56, 22)),
}
WOOD = dict(body=(214, 160, 98), shine=(242, 204, 146), shade=(166, 112, 62), outline=(96, 58, 28))
ZIGZAG_RED = (222, 56, 40)
DOTS_WHITE = (240, 242, 255)
FAMILIES = ("normal", "damping", "springy")


def _group(base, family, *, hub=None, hub_ring=None, mark=None, spikes=0):
    """One 16-entry colour group. spikes: 0 harmless, 1 spiked, 2 heavily spiked."""
    body, shine, shade, outline = base["body"], base["shine"], base["shade"], base["outline"]
    if spikes == 2:
        body, shine, shade = _mix(body, (90, 20, 30), 0.35), _mix(shine, (140, 40, 50), 0.3), _mix(shade, (60, 0, 10), 0.4)
        outline = (24, 0, 4)
    elif spikes == 1:
        outline = (56, 18, 22)
    pal = [outline] * 16
    pal[CLEAR] = (0, 0, 0)
    pal[OUTLINE] = outline
    pal[BODY] = body
    pal[SHINE] = shine
    pal[SHADE] = shade
    pal[ZIGZAG] = ZIGZAG_RED if family == "springy" else body
    pal[DOTS] = DOTS_WHITE if family == "damping" else body
    if spikes == 0:
        pal[TOOTH] = pal[TOOTH_BIG] = pal[GAP] = body
    elif spikes == 1:
        pal[TOOTH] = (226, 230, 240)
        # A bright red between the teeth: it stays red under the half-transparent blue of the water,
        # where a dark red turns grey.
        pal[TOOTH_BIG] = pal[GAP] = (232, 44, 56)
    else:
        pal[TOOTH] = pal[TOOTH_BIG] = (255, 248, 248)
        pal[GAP] = (36, 0, 8)
    pal[HUB] = hub if hub else body
    pal[HUB_RING] = hub_ring if hub_ring else outline
    pal[MARK] = mark if mark else body
    pal[EDGE] = outline
    return pal


def _tri(x):
    f = x - math.floor(x)
    return 1.0 - abs(2.0 * f - 1.0)


def render_shape(half_length, radius, *, band, hub=False, zigzag=True, grain=False,
                 arrows=None, bolts=False, speckle=False):
    """Palette indices of a capsule (a peg when half_length is 0).

    band: depth of the spike band inside the outline; arrows: None, 'across' or 'along'."""
    w, h = int(2 * (half_length + radius)), int(2 * radius)
    cx, cy = w / 2, h / 2
    L, r = half_length, radius
    ring_mid = r - (1.5 + band) / 2
    teeth = max(6, round((4 * L + 2 * math.pi * ring_mid) / 9))
    rows = []
    for py in range(h):
        row = bytearray(w)
        for px in range(w):
            u, v = px + 0.5 - cx, py + 0.5 - cy
            uc = max(-L, min(L, u))
            dx = u - uc
            ds = math.hypot(dx, v)
            e = r - ds
            cover = e + 0.5
            if cover < 0.2:
                continue
            if cover < 0.8:
                row[px] = EDGE
                continue
            if e < 1.5:
                row[px] = OUTLINE
                continue
            if hub and math.hypot(u, v) < 6.6:
                row[px] = HUB if math.hypot(u, v) < 4.2 else HUB_RING
                continue
            inner = 1.5 + band
            if e < inner:
                # Spike band: teeth point outwards, evenly spaced along the whole rim.
                if L > 0:
                    half_turn = math.pi * ring_mid
                    if abs(u) <= L:
                        arc = u + L if v < 0 else 2 * L + half_turn + (L - u)
                    elif u > 0:
                        arc = 2 * L + (math.atan2(v, dx) + math.pi / 2) * ring_mid
                    else:
                        arc = 4 * L + half_turn + (math.atan2(-v, -dx) + math.pi / 2) * ring_mid
                    phase = arc / (4 * L + 2 * half_turn) * teeth
                else:
                    phase = (math.atan2(v, u) / (2 * math.pi)) * teeth
                t = (inner - e) / band
                tri = _tri(phase)
                if t < 0.6 * tri:
                    row[px] = TOOTH
                elif t < tri:
                    row[px] = TOOTH_BIG
                else:
                    row[px] = GAP
                continue
            # Core.
            idx = BODY
            if L == 0:
                hx, hy = u + r * 0.3, v + r * 0.3
                if math.hypot(hx, hy) < r * 0.22:
                    idx = SHINE
                elif math.hypot(u, v) < r * 0.2:
                    idx = HUB
                elif v > r * 0.25 and e < inner + 2:
                    idx = SHADE
            else:
                core = r - inner
                if v < -core + 2.0:
                    idx = SHINE
                elif v > core - 2.0:
                    idx = SHADE
                if zigzag and abs(u) < L - 3:
                    zig = 1.6 * (2 * _tri(u / 12.0) - 1)
                    dot_u = (u / 12.0) - math.floor(u / 12.0 + 0.5)
                    if abs(v - zig) < 0.85:
                        idx = ZIGZAG
                    elif math.hypot(dot_u * 12.0, v - 1.3) < 1.25:
                        idx = DOTS
                    elif grain and idx == BODY and abs(v + 0.2) < 0.5 and _tri(u / 37.0 + 0.2) > 0.35:
                        idx = MARK
                if arrows == "across":
                    for ac in (-L / 2, 0.0, L / 2):
                        du = abs(u - ac)
                        if -core <= v <= -0.6 and du <= (v + core) * 0.9:
                            idx = MARK
                        if 0.6 <= v <= core and du <= (core - v) * 0.9:
                            idx = MARK
                elif arrows == "along":
                    for sign in (1, -1):
                        tip = sign * (L + r * 0.1)
                        d = (tip - u) * sign
                        if 0 <= d <= 8 and abs(v) <= d * 0.6:
                            idx = MARK
                    if abs(v) < 0.9 and abs(u) < L - 2:
                        idx = MARK
                if bolts and math.hypot(abs(u) - L, v) < 2.6:
                    idx = HUB
                if speckle and idx in (BODY, SHINE, SHADE):
                    n = (px * 73856093 ^ py * 19349663) % 97
                    if n < 6:
                        idx = MARK
            row[px] = idx
        rows.append(row)
    return w, h, rows


def _pivot_groups(seesaw):
    groups = [_group(GLOSSY[f], f, hub=(252, 252, 246)) for f in FAMILIES]
    if seesaw:
        for f in FAMILIES:
            groups.append(_group(WOOD, f, hub=GLOSSY[f]["body"], hub_ring=(70, 70, 82), mark=(176, 120, 70)))
    return groups


def _fixed_groups():
    groups = []
    for spikes in (0, 1, 2):
        for f in FAMILIES:
            groups.append(_group(STONE[f], f, hub=(200, 200, 210) if spikes < 2 else (230, 40, 40),
                                 mark=_dark(STONE[f]["body"], 0.86), spikes=spikes))
    return groups


def _slider_groups():
    return [_group(GLOSSY[f], f, hub=(252, 252, 246), mark=(255, 255, 255)) for f in FAMILIES]


# name -> (half length, radius, shape options, groups)
BLOCKS = {
    "Block1.png": (100, 10, dict(band=4.5, hub=True, grain=True), lambda: _pivot_groups(True)),
    "Block4.png": (50, 10, dict(band=4.5, hub=True), lambda: _pivot_groups(False)),
    "Block7.png": (200, 10, dict(band=4.5, hub=True), lambda: _pivot_groups(False)),
    "Block11.png": (100, 10, dict(band=4.5, arrows="across"), _slider_groups),
    "Block14.png": (50, 10, dict(band=4.5, arrows="across"), _slider_groups),
    "Block21.png": (100, 10, dict(band=4.5, arrows="along", zigzag=True), _slider_groups),
    "Block24.png": (50, 10, dict(band=4.5, arrows="along", zigzag=True), _slider_groups),
    "Block-11.png": (100, 10, dict(band=4.5, bolts=True, speckle=True), _fixed_groups),
    "Block-14.png": (50, 10, dict(band=4.5, bolts=True, speckle=True), _fixed_groups),
    "Block-17.png": (200, 10, dict(band=4.5, bolts=True, speckle=True), _fixed_groups),
    "Block-21.png": (0, 10, dict(band=4.5, zigzag=False), _fixed_groups),
    "Block-24.png": (0, 20, dict(band=7.0, zigzag=False, speckle=True), _fixed_groups),
    "Block-27.png": (0, 30, dict(band=10.0, zigzag=False, speckle=True), _fixed_groups),
}


def block_size(name):
    half_length, radius, _opts, groups = BLOCKS[name]
    return int(2 * (half_length + radius)), int(2 * radius), len(groups())


def write_block(name, path):
    half_length, radius, opts, groups = BLOCKS[name]
    w, h, rows = render_shape(half_length, radius, **opts)
    palette = [c for g in groups() for c in g]
    write_palette_png(path, w, h, rows, palette, ALPHA)
