#!/usr/bin/env python3
"""Draws every SVG picture under assets/Resources/.

Run from anywhere: python3 tools/generate_pictures.py
Standard library only; the output is the same on every run.

The game loads SVG through SDL2_image, whose rasteriser understands only basic SVG: paths, circles, ellipses,
rects with rounded corners, lines, polygons, flat colours, linear and radial gradients, opacity and transforms.
So nothing here uses filters, masks, clip paths, <use> or <text>: letters are drawn as stroked paths from the
small rounded stroke font below.
"""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")

MINT = "#57D1A0"
SKY = "#5AA9E6"
ORANGE = "#F4A259"
CORAL = "#E56B6F"
VIOLET = "#9B7EDE"
SUNFLOWER = "#F7C548"
INK = "#2B2D42"
PAPER = "#FFF8EE"
WHITE = "#FFFFFF"


# ---------------------------------------------------------------------------------------------------------------
# Building blocks


def num(v):
    """Short, stable number text."""
    t = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def dark(c, t=0.18):
    return mix(c, INK, t)


def light(c, t=0.75):
    return mix(c, WHITE, t)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(v) if isinstance(v, (int, float)) else v}"')
    return (" " + " ".join(out)) if out else ""


def circle(cx, cy, r, fill, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"{attrs(kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}"{attrs(kw)}/>'


def rect(x, y, w, h, rx, fill, **kw):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rx)}" ry="{num(rx)}" '
            f'fill="{fill}"{attrs(kw)}/>')


def path(d, fill="none", **kw):
    return f'<path d="{d}" fill="{fill}"{attrs(kw)}/>'


def line_path(d, color, width, **kw):
    """A stroked open path with round ends and joins."""
    return path(d, "none", stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round", **kw)


def rounded_fill(d, color, roundness, **kw):
    """A filled shape whose corners are rounded by a stroke of the same colour."""
    return path(d, color, stroke=color, stroke_width=roundness, stroke_linejoin="round", **kw)


def polygon_d(points):
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points) + " Z"


def star_points(cx, cy, outer, inner, n=5, start=-90.0):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill, **kw):
    """Four-pointed twinkle with concave sides."""
    q = r * 0.18
    d = (f"M{num(cx)},{num(cy - r)} Q{num(cx + q)},{num(cy - q)} {num(cx + r)},{num(cy)} "
         f"Q{num(cx + q)},{num(cy + q)} {num(cx)},{num(cy + r)} Q{num(cx - q)},{num(cy + q)} {num(cx - r)},{num(cy)} "
         f"Q{num(cx - q)},{num(cy - q)} {num(cx)},{num(cy - r)} Z")
    return path(d, fill, **kw)


def linear_gradient(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">'
            f"{s}</linearGradient>")


def radial_gradient(gid, cx, cy, r, stops):
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}">{s}</radialGradient>'


def svg(width, height, body, defs=()):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    if defs:
        parts.append("<defs>" + "".join(defs) + "</defs>")
    parts.extend(body)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def ground_shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry if ry is not None else rx * 0.14, INK, opacity=0.12)


# ---------------------------------------------------------------------------------------------------------------
# Rounded stroke font: just the letters the pictures need. Units: baseline at y = 0, capitals 10 high, small
# letters 7 high, y grows downwards. Each glyph is (ink width, [sub-paths], [dots]); a sub-path is a list of
# ("M"|"L", x, y) and ("C", x1, y1, x2, y2, x, y); "Z" closes.

K = 0.5523


def _ellipse_ops(cx, cy, rx, ry):
    return [("M", cx, cy - ry),
            ("C", cx + K * rx, cy - ry, cx + rx, cy - K * ry, cx + rx, cy),
            ("C", cx + rx, cy + K * ry, cx + K * rx, cy + ry, cx, cy + ry),
            ("C", cx - K * rx, cy + ry, cx - rx, cy + K * ry, cx - rx, cy),
            ("C", cx - rx, cy - K * ry, cx - K * rx, cy - ry, cx, cy - ry), ("Z",)]


GLYPHS = {
    "Q": (8.2, [_ellipse_ops(4, -5, 4, 5), [("M", 5.2, -2.3), ("L", 8.2, 0.7)]], []),
    "E": (6.0, [[("M", 6, -10), ("L", 0, -10), ("L", 0, 0), ("L", 6, 0)], [("M", 0, -5), ("L", 5, -5)]], []),
    "F": (6.0, [[("M", 6, -10), ("L", 0, -10), ("L", 0, 0)], [("M", 0, -5), ("L", 5, -5)]], []),
    "N": (7.0, [[("M", 0, 0), ("L", 0, -10), ("L", 7, 0), ("L", 7, -10)]], []),
    "D": (7.4, [[("M", 0, -10), ("L", 2.8, -10), ("C", 6, -10, 7.4, -7.6, 7.4, -5),
                 ("C", 7.4, -2.4, 6, 0, 2.8, 0), ("L", 0, 0), ("Z",)]], []),
    "R": (6.6, [[("M", 0, 0), ("L", 0, -10), ("L", 3.6, -10), ("C", 5.6, -10, 6.6, -8.9, 6.6, -7.5),
                 ("C", 6.6, -6.1, 5.6, -5, 3.6, -5), ("L", 0, -5)], [("M", 3.4, -5), ("L", 6.6, 0)]], []),
    "S": (6.6, [[("M", 6.1, -8.7), ("C", 5.5, -9.6, 4.5, -10, 3.3, -10), ("C", 1.5, -10, 0.3, -9, 0.3, -7.4),
                 ("C", 0.3, -4.6, 6.6, -5.6, 6.6, -2.6), ("C", 6.6, -1, 5.2, 0, 3.3, 0),
                 ("C", 1.8, 0, 0.7, -0.5, 0, -1.5)]], []),
    "u": (5.6, [[("M", 0, -7), ("L", 0, -3), ("C", 0, -1, 1, 0, 2.8, 0), ("C", 4.6, 0, 5.6, -1, 5.6, -3)],
                [("M", 5.6, -7), ("L", 5.6, 0)]], []),
    "i": (0.0, [[("M", 0, -7), ("L", 0, 0)]], [(0, -10.2)]),
    "l": (0.0, [[("M", 0, -11), ("L", 0, 0)]], []),
    "m": (9.0, [[("M", 0, 0), ("L", 0, -7)],
                [("M", 0, -4.5), ("C", 0, -6.3, 1, -7, 2.25, -7), ("C", 3.5, -7, 4.5, -6.3, 4.5, -4.5), ("L", 4.5, 0)],
                [("M", 4.5, -4.5), ("C", 4.5, -6.3, 5.5, -7, 6.75, -7), ("C", 8, -7, 9, -6.3, 9, -4.5), ("L", 9, 0)]],
          []),
    "e": (6.0, [[("M", 0.3, -3.5), ("L", 6, -3.5), ("C", 6, -5.6, 4.8, -7, 3, -7), ("C", 1.2, -7, 0, -5.5, 0, -3.5),
                 ("C", 0, -1.4, 1.3, 0, 3.1, 0), ("C", 4.3, 0, 5.2, -0.45, 5.8, -1.2)]], []),
    "r": (3.9, [[("M", 0, 0), ("L", 0, -7)], [("M", 0, -4.2), ("C", 0.2, -6.1, 1.5, -7, 3.1, -7), ("L", 3.9, -7)]],
          []),
}

STROKE = 2.4  # stroke width in font units: bold and round
GAP = 1.5  # space between the edges of neighbouring strokes


def text_width(text):
    w = sum(GLYPHS[ch][0] for ch in text)
    return w + (len(text) - 1) * (STROKE + GAP)


def stroke_text(text, x, baseline, size, color, dot_color=None, weight=1.0):
    """Letters drawn as round-capped strokes; size is the capital height in pixels, x the left ink edge."""
    s = size / 10.0
    sw = STROKE * s * weight
    x += sw / 2
    d = []
    dots = []
    for ch in text:
        width, subpaths, glyph_dots = GLYPHS[ch]
        for sub in subpaths:
            for op in sub:
                if op[0] == "Z":
                    d.append("Z")
                    continue
                coords = [num(x + op[i] * s) + "," + num(baseline + op[i + 1] * s) for i in range(1, len(op), 2)]
                d.append(op[0] + " ".join(coords))
        for gx, gy in glyph_dots:
            dots.append(circle(x + gx * s, baseline + gy * s, sw * 0.62, dot_color or color))
        x += width * s + (STROKE + GAP) * s
    return [line_path(" ".join(d), color, sw)] + dots


# ---------------------------------------------------------------------------------------------------------------
# Shared pieces

def badge(color, glyph):
    """Round button: a darker rim below a flat disc, the glyph on top in white."""
    return [circle(128, 136, 112, dark(color, 0.22)), circle(128, 126, 112, color)] + glyph


def coin_face(cx, cy, r):
    """Front view of a coin (used by coin and earn_coins)."""
    rim = dark(SUNFLOWER, 0.2)
    return [
        circle(cx, cy + r * 0.09, r, dark(SUNFLOWER, 0.32)),
        circle(cx, cy, r, SUNFLOWER),
        circle(cx, cy, r * 0.76, "none", stroke=rim, stroke_width=r * 0.07),
        rounded_fill(polygon_d(star_points(cx, cy + r * 0.03, r * 0.44, r * 0.2)), rim, r * 0.08),
        line_path(f"M{num(cx - r * 0.62)},{num(cy - r * 0.22)} A{num(r * 0.66)},{num(r * 0.66)} 0 0 1 "
                  f"{num(cx - r * 0.2)},{num(cy - r * 0.63)}", WHITE, r * 0.09, opacity=0.7),
    ]


def coin_stack(cx, bottom, rx, count):
    """Coins lying flat, seen from the side, stacked upwards from bottom."""
    ry = rx * 0.36
    h = rx * 0.28
    side = dark(SUNFLOWER, 0.28)
    out = []
    for i in range(count):
        y = bottom - i * h  # centre of this coin's lower face
        top = y - h
        out.append(path(f"M{num(cx - rx)},{num(top)} L{num(cx - rx)},{num(y)} "
                        f"A{num(rx)},{num(ry)} 0 0 0 {num(cx + rx)},{num(y)} L{num(cx + rx)},{num(top)} Z", side))
        out.append(line_path(f"M{num(cx - rx)},{num(y - h * 0.45)} A{num(rx)},{num(ry)} 0 0 0 "
                             f"{num(cx + rx)},{num(y - h * 0.45)}", dark(SUNFLOWER, 0.4), rx * 0.035, opacity=0.6))
        out.append(ellipse(cx, top, rx, ry, SUNFLOWER))
        out.append(ellipse(cx, top, rx * 0.7, ry * 0.62, "none", stroke=dark(SUNFLOWER, 0.15), stroke_width=rx * 0.05))
    return out


def tile(x, y, size, color, angle=0.0):
    """A blank letter tile: rounded square with a darker lip and a soft highlight."""
    r = size * 0.22
    g = [rect(x, y + size * 0.08, size, size, r, dark(color, 0.25)),
         rect(x, y, size, size, r, color),
         rect(x + size * 0.14, y + size * 0.1, size * 0.42, size * 0.12, size * 0.06, WHITE, opacity=0.45)]
    if angle:
        cx, cy = x + size / 2, y + size / 2
        return [f'<g transform="rotate({num(angle)} {num(cx)} {num(cy)})">'] + g + ["</g>"]
    return g


def backdrop(color):
    """Soft disc behind the hint pictures."""
    return [circle(128, 128, 122, light(color, 0.78))]


def shield_d(cx, cy, s):
    pts = [(0, -78), (24, -62, 48, -56, 68, -56), (68, 0), (68, 42, 38, 68, 0, 84), (-38, 68, -68, 42, -68, 0),
           (-68, -56), (-48, -56, -24, -62, 0, -78)]
    d = [f"M{num(cx + pts[0][0] * s)},{num(cy + pts[0][1] * s)}"]
    for p in pts[1:]:
        if len(p) == 2:
            d.append(f"L{num(cx + p[0] * s)},{num(cy + p[1] * s)}")
        else:
            d.append("C" + " ".join(f"{num(cx + p[i] * s)},{num(cy + p[i + 1] * s)}" for i in (0, 2, 4)))
    return " ".join(d) + " Z"


def speaker():
    return [rounded_fill("M62,104 L92,104 L134,70 L134,182 L92,148 L62,148 Z", WHITE, 14)]


def phone(cx, cy, screen_color):
    return [rect(cx - 34, cy - 64, 68, 128, 16, WHITE),
            rect(cx - 24, cy - 48, 48, 88, 6, screen_color),
            circle(cx, cy + 52, 5, screen_color)]


# ---------------------------------------------------------------------------------------------------------------
# Hints


def solve_puzzle():
    body = backdrop(VIOLET)
    body += [ground_shadow(128, 222, 70, 9)]
    # wand: dark handle, white tip, sparkles around the tip
    body += [line_path("M62,206 L164,104", INK, 26),
             line_path("M150,118 L172,96", WHITE, 26),
             line_path("M78,190 L92,176", VIOLET, 26)]
    body += [sparkle(186, 78, 40, SUNFLOWER), sparkle(110, 70, 20, CORAL), sparkle(206, 146, 18, SKY),
             sparkle(150, 40, 11, MINT), circle(214, 44, 7, VIOLET), circle(86, 118, 6, SUNFLOWER)]
    return svg(256, 256, body)


def remove_letters():
    body = backdrop(CORAL)
    body += [ground_shadow(128, 226, 66, 9)]
    body += tile(66, 20, 62, SKY, -16) + tile(134, 34, 56, SUNFLOWER, 14)
    # bin: lid, body with ribs
    body += [rounded_fill("M70,112 L186,112 L176,214 Q175,222 166,222 L90,222 Q81,222 80,214 Z", CORAL, 10),
             rect(56, 94, 144, 22, 11, dark(CORAL, 0.2)),
             rect(108, 82, 40, 18, 8, dark(CORAL, 0.2)),
             line_path("M104,134 L108,200", WHITE, 10, opacity=0.8),
             line_path("M128,134 L128,200", WHITE, 10, opacity=0.8),
             line_path("M152,134 L148,200", WHITE, 10, opacity=0.8)]
    return svg(256, 256, body)


def reveal_letter():
    body = backdrop(SKY)
    body += [ground_shadow(120, 224, 80, 9)]
    body += tile(44, 62, 128, MINT)
    # magnifier over the tile; the handle starts at the rim so nothing shows through the glass
    body += [line_path("M166,164 L210,208", INK, 28),
             circle(122, 120, 50, light(MINT, 0.55), opacity=0.85),
             circle(122, 120, 50, "none", stroke=INK, stroke_width=18),
             line_path("M96,110 A28,28 0 0 1 116,90", WHITE, 9, opacity=0.9),
             sparkle(202, 62, 22, SUNFLOWER), sparkle(58, 212, 13, CORAL)]
    return svg(256, 256, body)


def earn_coins():
    body = [ground_shadow(120, 230, 100, 10)]
    body += coin_stack(82, 218, 54, 4)
    body += coin_stack(158, 222, 50, 2)
    # play button = watch an advertisement
    body += [circle(184, 84, 58, dark(SKY, 0.22)), circle(184, 78, 58, SKY),
             rounded_fill("M168,52 L210,78 L168,104 Z", WHITE, 12),
             sparkle(104, 72, 18, SUNFLOWER), sparkle(40, 110, 11, CORAL)]
    return svg(256, 256, body)


# ---------------------------------------------------------------------------------------------------------------
# UI


def coin():
    return svg(256, 256, coin_face(128, 120, 110))


def lock():
    body = [ground_shadow(128, 234, 86, 10),
            line_path("M84,120 L84,92 A44,44 0 0 1 172,92 L172,120", INK, 24),
            rect(48, 112, 160, 116, 28, dark(ORANGE, 0.22)),
            rect(48, 104, 160, 116, 28, ORANGE),
            rect(64, 116, 60, 14, 7, WHITE, opacity=0.4),
            circle(128, 152, 17, INK),
            rounded_fill("M122,158 L134,158 L137,188 L119,188 Z", INK, 8)]
    return svg(256, 256, body)


def back():
    return svg(256, 256, badge(SKY, [line_path("M176,126 L84,126 M122,84 L80,126 L122,168", WHITE, 26)]))


def close():
    return svg(256, 256, badge(CORAL, [line_path("M90,88 L166,164 M166,88 L90,164", WHITE, 28)]))


def play():
    return svg(256, 256, badge(MINT, [rounded_fill("M102,80 L180,126 L102,172 Z", WHITE, 18)]))


def check():
    return svg(256, 256, badge(MINT, [line_path("M80,128 L112,160 L176,94", WHITE, 28)]))


def settings():
    cx, cy, n = 128, 126, 8
    ro, ri = 80, 60
    step = 2 * math.pi / n
    pts = []
    for i in range(n):
        a = i * step
        for r, t in ((ri, -0.3), (ro, -0.17), (ro, 0.17), (ri, 0.3)):
            pts.append((cx + r * math.cos(a + t * step), cy + r * math.sin(a + t * step)))
    return svg(256, 256, badge(VIOLET, [rounded_fill(polygon_d(pts), WHITE, 10), circle(cx, cy, 26, VIOLET)]))


def language():
    cx, cy, r = 128, 126, 72
    chord = math.sqrt(r * r - 36 * 36)
    glyph = [circle(cx, cy, r, "none", stroke=WHITE, stroke_width=14),
             ellipse(cx, cy, 30, r, "none", stroke=WHITE, stroke_width=12),
             line_path(f"M{cx - r},{cy} L{cx + r},{cy}", WHITE, 12),
             line_path(f"M{num(cx - chord)},{cy - 36} L{num(cx + chord)},{cy - 36}", WHITE, 10),
             line_path(f"M{num(cx - chord)},{cy + 36} L{num(cx + chord)},{cy + 36}", WHITE, 10)]
    return svg(256, 256, badge(SKY, glyph))


def sound_on():
    glyph = speaker() + [line_path("M156,100 A38,38 0 0 1 156,152", WHITE, 14),
                         line_path("M174,78 A66,66 0 0 1 174,174", WHITE, 14)]
    return svg(256, 256, badge(MINT, glyph))


def sound_off():
    glyph = speaker() + [line_path("M158,104 L198,148 M198,104 L158,148", WHITE, 14)]
    return svg(256, 256, badge(CORAL, glyph))


def vibrate_on():
    glyph = phone(128, 126, ORANGE) + [line_path("M74,100 L74,152 M52,112 L52,140", WHITE, 12),
                                       line_path("M182,100 L182,152 M204,112 L204,140", WHITE, 12)]
    return svg(256, 256, badge(ORANGE, glyph))


def vibrate_off():
    glyph = phone(128, 126, CORAL) + [line_path("M70,70 L186,182", CORAL, 34),
                                      line_path("M70,70 L186,182", WHITE, 16)]
    return svg(256, 256, badge(CORAL, glyph))


def privacy():
    glyph = [rounded_fill(shield_d(128, 122, 0.98), WHITE, 8),
             path(shield_d(128, 122, 0.98).split(" C")[0] + " " + "L128,204 Z", "none"),
             circle(128, 112, 17, VIOLET),
             rounded_fill("M122,118 L134,118 L137,150 L119,150 Z", VIOLET, 8)]
    return svg(256, 256, badge(VIOLET, glyph))


def share():
    a, b, c = (164, 80), (92, 126), (164, 172)
    glyph = [line_path(f"M{a[0]},{a[1]} L{b[0]},{b[1]} L{c[0]},{c[1]}", WHITE, 14),
             circle(*a, 24, WHITE), circle(*b, 24, WHITE), circle(*c, 24, WHITE)]
    return svg(256, 256, badge(ORANGE, glyph))


def star():
    pts = star_points(128, 132, 112, 50)
    pts_shadow = star_points(128, 142, 112, 50)
    body = [ground_shadow(128, 240, 80, 8),
            rounded_fill(polygon_d(pts_shadow), dark(SUNFLOWER, 0.25), 26),
            rounded_fill(polygon_d(pts), SUNFLOWER, 26),
            line_path("M98,110 L112,78", WHITE, 12, opacity=0.7)]
    return svg(256, 256, body)


def clear():
    d = "M92,60 L196,60 Q222,60 222,86 L222,166 Q222,192 196,192 L92,192 L30,126 Z"
    body = [ground_shadow(128, 230, 96, 9),
            rounded_fill(d, dark(CORAL, 0.22), 16, transform="translate(0 10)"),
            rounded_fill(d, CORAL, 16),
            line_path("M124,98 L176,150 M176,98 L124,150", WHITE, 20)]
    return svg(256, 256, body)


def gift():
    ribbon = SUNFLOWER
    body = [ground_shadow(128, 232, 92, 9),
            # bow
            rounded_fill("M128,92 C104,40 56,48 66,78 C72,94 104,96 128,92 Z", dark(ribbon, 0.12), 8),
            rounded_fill("M128,92 C152,40 200,48 190,78 C184,94 152,96 128,92 Z", dark(ribbon, 0.12), 8),
            rect(50, 118, 156, 106, 16, dark(CORAL, 0.12)),
            rect(38, 88, 180, 46, 14, CORAL),
            rect(50, 134, 156, 12, 0, dark(CORAL, 0.3), opacity=0.5),
            rect(114, 88, 28, 136, 4, ribbon),
            circle(128, 92, 14, dark(ribbon, 0.2)),
            rect(54, 98, 40, 10, 5, WHITE, opacity=0.45)]
    return svg(256, 256, body)


# ---------------------------------------------------------------------------------------------------------------
# Logo: a quill over a letter tile, and the word in the rounded stroke font


def quill(cx, cy, scale, angle):
    """Feather pointing up-right from its nib at (0, 0) in local units, placed at (cx, cy)."""
    vane = "M0,0 C10,-40 40,-120 120,-170 C112,-110 84,-48 22,-14 Z"
    vane2 = "M0,0 C10,-40 40,-120 120,-170 C100,-150 60,-100 30,-40 C22,-26 12,-12 0,0 Z"
    return [f'<g transform="translate({num(cx)} {num(cy)}) rotate({num(angle)}) scale({num(scale)})">',
            rounded_fill(vane, VIOLET, 6),
            path(vane2, dark(VIOLET, 0.25)),
            line_path("M34,-58 L54,-50 M54,-94 L74,-88", PAPER, 5),
            line_path("M-6,14 C8,-40 50,-110 118,-166", INK, 6),
            path("M-6,14 L-14,34 L2,18 Z", INK, stroke=INK, stroke_width=4, stroke_linejoin="round"),
            "</g>"]


def logo(ink=INK, drop=None):
    size = 110  # capital height of the word
    word_x = 300
    word_w = text_width("Quillmere") * size / 10 + STROKE * size / 10
    w, h = int(word_x + word_w + 40), 300
    # emblem: letter tile with a Q, the quill writing on its corner
    body = [rect(40, 114, 170, 170, 40, dark(SUNFLOWER, 0.28)),
             rect(40, 100, 170, 170, 40, SUNFLOWER),
             rect(62, 116, 72, 16, 8, WHITE, opacity=0.5)]
    q = 92
    body += stroke_text("Q", 116 - (GLYPHS["Q"][0] + STROKE) * q / 20, 185 + q / 2, q, INK)
    body += quill(190, 246, 1.1, -10)
    # word mark with a soft drop in violet
    base = 220
    body += stroke_text("Quillmere", word_x, base + 9, size, drop or mix(VIOLET, WHITE, 0.35))
    body += stroke_text("Quillmere", word_x, base, size, ink, dot_color=CORAL)
    return svg(w, h, body)


def logo_dark():
    """The word mark in light ink, for dark paper."""
    return logo(ink="#ECEDF3", drop=mix(VIOLET, INK, 0.35))


# ---------------------------------------------------------------------------------------------------------------
# Background


class Lcg:
    """Tiny deterministic generator so the pattern never changes between runs or Python versions."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def paper():
    w, h = 1080, 1920
    rng = Lcg(20240611)
    colors = [MINT, SKY, ORANGE, CORAL, VIOLET, SUNFLOWER]
    defs = [radial_gradient("glow", 0.5, 0.42, 0.75, [(0, WHITE, 0.7), (1, WHITE, 0)])]
    body = [rect(0, 0, w, h, 0, PAPER), rect(0, 0, w, h, 0, "url(#glow)")]
    cell = 135
    for row in range(h // cell + 1):
        for col in range(w // cell):
            jx = (rng.next() - 0.5) * cell * 0.5
            jy = (rng.next() - 0.5) * cell * 0.5
            x = col * cell + cell / 2 + jx + (cell / 2 if row % 2 else 0) % cell
            y = row * cell + cell / 2 + jy
            x = x % w
            kind = int(rng.next() * 4)
            color = colors[int(rng.next() * len(colors))]
            size = 10 + rng.next() * 10
            op = 0.10 + rng.next() * 0.06
            if kind == 0:
                body.append(circle(x, y, size * 0.6, color, opacity=op))
            elif kind == 1:
                body.append(f'<g transform="rotate({num(rng.next() * 40 - 20)} {num(x)} {num(y)})">'
                            + rect(x - size, y - size, size * 2, size * 2, size * 0.45, color, opacity=op) + "</g>")
            elif kind == 2:
                body.append(line_path(f"M{num(x - size)},{num(y)} L{num(x + size)},{num(y)} "
                                      f"M{num(x)},{num(y - size)} L{num(x)},{num(y + size)}", color, size * 0.5,
                                      opacity=op))
            else:
                body.append(circle(x, y, size * 0.7, "none", stroke=color, stroke_width=size * 0.35, opacity=op))
    return svg(w, h, body, defs)


# ---------------------------------------------------------------------------------------------------------------
# Category thumbnails: a rounded card each, one scene per category


def card(color):
    return [rect(8, 16, 240, 236, 52, dark(color, 0.2)), rect(8, 8, 240, 236, 52, color)]


def thumb_kitchen():
    body = card(light(SKY, 0.35))
    body += [ellipse(128, 222, 86, 10, INK, opacity=0.14)]
    # steam
    body += [line_path("M104,70 C92,56 116,46 104,30", WHITE, 10, opacity=0.9),
             line_path("M136,66 C124,52 148,42 136,26", WHITE, 10, opacity=0.9)]
    # kettle: spout, handle, body, lid
    body += [rounded_fill("M172,160 L214,112 L222,120 L190,176 Z", dark(CORAL, 0.1), 10),
             line_path("M78,116 C60,116 52,140 64,164", dark(CORAL, 0.3), 14),
             path("M62,208 C54,160 80,104 128,104 C176,104 202,160 194,208 Q192,218 180,218 L76,218 Q64,218 62,208 Z",
                  CORAL),
             rect(98, 90, 60, 20, 10, dark(CORAL, 0.25)),
             circle(128, 82, 11, SUNFLOWER),
             line_path("M88,150 C92,136 100,126 112,120", WHITE, 10, opacity=0.55),
             rect(70, 184, 116, 12, 6, dark(CORAL, 0.2), opacity=0.6)]
    return svg(256, 256, body)


def thumb_numbers():
    body = card(light(VIOLET, 0.3))
    # abacus: frame, rods, beads
    body += [rect(36, 44, 184, 172, 20, "none", stroke=INK, stroke_width=14),
             line_path("M56,224 L56,236 M200,224 L200,236", INK, 14)]
    rows = [(92, [SUNFLOWER, SUNFLOWER, SUNFLOWER], 0), (130, [MINT, MINT], 1), (168, [CORAL, CORAL, CORAL, CORAL], 2)]
    for y, beads, k in rows:
        body.append(line_path(f"M44,{y} L212,{y}", dark(PAPER, 0.25), 6))
        start = 60 if k != 1 else 150
        for i, c in enumerate(beads):
            bx = start + i * 26 + 12
            body += [ellipse(bx, y + 3, 13, 15, dark(c, 0.25)), ellipse(bx, y, 13, 15, c),
                     ellipse(bx - 4, y - 6, 4, 3, WHITE, opacity=0.6)]
    return svg(256, 256, body)


def thumb_animals():
    body = card(light(MINT, 0.3))
    fur = ORANGE
    body += [ellipse(128, 226, 78, 9, INK, opacity=0.14),
             # ears
             rounded_fill("M58,112 L66,40 L116,78 Z", dark(fur, 0.12), 16),
             rounded_fill("M198,112 L190,40 L140,78 Z", dark(fur, 0.12), 16),
             rounded_fill("M72,96 L76,62 L100,80 Z", CORAL, 8, opacity=0.8),
             rounded_fill("M184,96 L180,62 L156,80 Z", CORAL, 8, opacity=0.8),
             # head and muzzle
             ellipse(128, 146, 88, 76, fur),
             ellipse(128, 176, 46, 32, PAPER),
             # eyes
             ellipse(96, 140, 11, 14, INK), ellipse(160, 140, 11, 14, INK),
             circle(99, 135, 4, WHITE), circle(163, 135, 4, WHITE),
             # nose and mouth
             rounded_fill("M118,164 L138,164 L128,174 Z", CORAL, 8),
             line_path("M128,176 C128,186 116,190 110,184 M128,176 C128,186 140,190 146,184", INK, 5),
             # whiskers and cheeks
             line_path("M70,172 L36,166 M70,184 L38,190", INK, 4, opacity=0.7),
             line_path("M186,172 L220,166 M186,184 L218,190", INK, 4, opacity=0.7),
             ellipse(78, 166, 10, 7, CORAL, opacity=0.45), ellipse(178, 166, 10, 7, CORAL, opacity=0.45),
             # forehead stripes
             line_path("M128,80 L128,98 M110,84 L114,98 M146,84 L142,98", dark(fur, 0.25), 6)]
    return svg(256, 256, body)


def thumb_nature():
    defs = [linear_gradient("natureSky", 0, 0, 0, 1, [(0, light(SKY, 0.15)), (1, light(SKY, 0.6))])]
    body = [rect(8, 16, 240, 236, 52, dark(MINT, 0.25)), rect(8, 8, 240, 236, 52, "url(#natureSky)")]
    body += [circle(186, 70, 28, SUNFLOWER), circle(186, 70, 40, SUNFLOWER, opacity=0.3),
             ellipse(74, 64, 30, 14, WHITE), ellipse(96, 56, 22, 14, WHITE),
             # hills; the lower one reaches the card's rounded bottom
             path("M8,170 C60,130 120,140 160,168 C190,150 224,150 248,160 L248,200 L8,200 Z", dark(MINT, 0.15)),
             path("M8,184 C70,156 170,156 248,186 L248,192 Q248,244 196,244 L60,244 Q8,244 8,192 Z", MINT),
             # tree
             rect(92, 128, 16, 66, 6, dark(ORANGE, 0.4)),
             circle(100, 116, 34, dark(MINT, 0.3)), circle(82, 130, 22, dark(MINT, 0.3)),
             circle(120, 132, 22, dark(MINT, 0.3)), circle(92, 106, 10, mix(MINT, WHITE, 0.2), opacity=0.7),
             # flowers
             circle(160, 206, 7, CORAL), circle(160, 206, 3, SUNFLOWER),
             circle(190, 214, 7, VIOLET), circle(190, 214, 3, SUNFLOWER),
             circle(58, 214, 7, SUNFLOWER), circle(58, 214, 3, WHITE)]
    return svg(256, 256, body, defs)


def thumb_home():
    body = card(light(SUNFLOWER, 0.35))
    body += [ellipse(128, 222, 94, 9, INK, opacity=0.14),
             rect(158, 54, 24, 54, 4, dark(CORAL, 0.3)),
             rect(54, 112, 148, 106, 8, PAPER),
             rect(54, 112, 148, 14, 0, INK, opacity=0.08),
             rounded_fill("M34,122 L128,44 L222,122 Z", CORAL, 18),
             # door and windows
             rect(110, 150, 36, 68, 16, SKY), circle(138, 186, 4, SUNFLOWER),
             rect(70, 140, 30, 30, 6, SUNFLOWER),
             line_path("M85,140 L85,170 M70,155 L100,155", dark(SUNFLOWER, 0.35), 4),
             rect(156, 140, 30, 30, 6, SUNFLOWER),
             line_path("M171,140 L171,170 M156,155 L186,155", dark(SUNFLOWER, 0.35), 4),
             circle(128, 96, 14, SUNFLOWER), circle(128, 96, 7, dark(SUNFLOWER, 0.3)),
             # path to the door
             path("M112,218 L144,218 L156,236 L100,236 Z", dark(PAPER, 0.12))]
    return svg(256, 256, body)


def thumb_space():
    defs = [linear_gradient("spaceSky", 0, 0, 1, 1, [(0, dark(VIOLET, 0.35)), (1, INK)])]
    body = [rect(8, 16, 240, 236, 52, mix(INK, "#000000", 0.3)), rect(8, 8, 240, 236, 52, "url(#spaceSky)")]
    rng = Lcg(7)
    for _ in range(18):
        x, y = 30 + rng.next() * 196, 30 + rng.next() * 196
        body.append(circle(x, y, 1.5 + rng.next() * 2.5, WHITE, opacity=0.5 + rng.next() * 0.4))
    body += [sparkle(60, 58, 14, SUNFLOWER), sparkle(200, 200, 10, WHITE), sparkle(206, 52, 8, MINT)]
    # planet with a tilted ring: back half, planet, front half
    cx, cy, rx, ry, tilt = 124, 134, 98, 26, -18
    a = math.radians(tilt)
    x1, y1 = cx - rx * math.cos(a), cy - rx * math.sin(a)
    x2, y2 = cx + rx * math.cos(a), cy + rx * math.sin(a)
    ring = f"A{rx},{ry} {tilt} 0 1 "
    body += [line_path(f"M{num(x1)},{num(y1)} {ring}{num(x2)},{num(y2)}", SUNFLOWER, 12),
             circle(cx, cy, 58, ORANGE),
             path(f"M{cx - 58},{cy} A58,58 0 0 0 {cx + 58},{cy} A58,40 0 0 1 {cx - 58},{cy} Z", dark(ORANGE, 0.2)),
             circle(cx - 20, cy - 26, 10, dark(ORANGE, 0.15)), circle(cx + 22, cy - 4, 6, dark(ORANGE, 0.15)),
             line_path(f"M{cx - 34},{cy - 40} A44,44 0 0 1 {cx - 4},{cy - 52}", WHITE, 7, opacity=0.6),
             line_path(f"M{num(x2)},{num(y2)} A{rx},{ry} {tilt} 0 1 {num(x1)},{num(y1)}", SUNFLOWER, 12)]
    return svg(256, 256, body, defs)


def cubic_at(p0, p1, p2, p3, t):
    """Point on a cubic Bezier; used where a filling has to follow a curved outline exactly."""
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


def rotated(angle, cx, cy, parts):
    return [f'<g transform="rotate({num(angle)} {num(cx)} {num(cy)})">'] + parts + ["</g>"]


def card_bottom(top_d):
    """Closes a shape that starts at the card's right edge and ends at its left edge along the rounded bottom."""
    return top_d + " L8,192 A52,52 0 0 0 60,244 L196,244 A52,52 0 0 0 248,192 Z"


METAL = mix(INK, WHITE, 0.62)
WOOD = dark(ORANGE, 0.38)
SKIN = mix(ORANGE, PAPER, 0.5)


def thumb_fruit():
    body = card(light(CORAL, 0.4))
    pear = mix(MINT, SUNFLOWER, 0.6)
    outline = ("M128,66 C150,66 156,90 160,108 C166,134 196,146 192,182 C188,212 160,222 128,222 "
               "C96,222 68,212 64,182 C60,146 90,134 96,108 C100,90 106,66 128,66 Z")
    body += [ellipse(128, 224, 70, 9, INK, opacity=0.14),
             path(outline, pear),
             # shade on the right, following the outline
             path("M160,108 C166,134 196,146 192,182 C188,212 160,222 128,222 C164,208 178,184 170,156 "
                  "C164,136 156,126 160,108 Z", dark(pear, 0.14)),
             line_path("M84,170 C84,150 94,138 104,130", WHITE, 10, opacity=0.6),
             circle(88, 190, 5, WHITE, opacity=0.5),
             # speckles
             circle(140, 180, 3, dark(pear, 0.25), opacity=0.6), circle(118, 200, 3, dark(pear, 0.25), opacity=0.6),
             circle(150, 140, 3, dark(pear, 0.25), opacity=0.6),
             # stem and leaf
             line_path("M128,70 C128,58 130,48 138,38", WOOD, 9),
             rounded_fill("M136,52 C148,30 176,26 194,34 C184,54 160,64 136,52 Z", dark(MINT, 0.12), 6),
             line_path("M142,50 C156,44 170,40 184,37", dark(MINT, 0.35), 4, opacity=0.7)]
    return svg(256, 256, body)


def thumb_sports():
    body = card(light(SKY, 0.35))
    cx, cy, r = 128, 120, 84
    seam = dark(ORANGE, 0.5)

    def at(a, k=0.96):
        return num(cx + r * k * math.cos(math.radians(a))) + "," + num(cy + r * k * math.sin(math.radians(a)))

    body += [ellipse(128, 226, 64, 8, INK, opacity=0.14),
             circle(cx, cy, r, ORANGE),
             path(f"M{cx - r},{cy} A{r},{r} 0 0 0 {cx + r},{cy} A{r},{r * 0.72} 0 0 1 {cx - r},{cy} Z",
                  dark(ORANGE, 0.14)),
             line_path(f"M{cx},{cy - r + 3} L{cx},{cy + r - 3} M{cx - r + 3},{cy} L{cx + r - 3},{cy}", seam, 7),
             line_path(f"M{at(-122)} C{cx - r * 0.22},{cy - r * 0.4} {cx - r * 0.22},{cy + r * 0.4} {at(122)}",
                       seam, 7),
             line_path(f"M{at(-58)} C{cx + r * 0.22},{cy - r * 0.4} {cx + r * 0.22},{cy + r * 0.4} {at(58)}",
                       seam, 7),
             line_path(f"M{at(-160, 0.76)} A{r * 0.76},{r * 0.76} 0 0 1 {at(-128, 0.76)}", WHITE, 9, opacity=0.65),
             # it has just bounced
             line_path("M34,200 L52,196 M30,178 L46,178", WHITE, 7, opacity=0.8),
             line_path("M222,200 L204,196 M226,178 L210,178", WHITE, 7, opacity=0.8)]
    return svg(256, 256, body)


def thumb_music():
    body = card(light(SUNFLOWER, 0.35))
    cx, top, bottom, rx, ry = 128, 126, 190, 78, 22
    shell = CORAL
    body += [ellipse(128, 222, 90, 9, INK, opacity=0.14),
             path(f"M{cx - rx},{top} L{cx - rx},{bottom} A{rx},{ry} 0 0 0 {cx + rx},{bottom} L{cx + rx},{top} Z",
                  shell),
             path(f"M{cx + rx * 0.45},{top + ry * 0.9} L{cx + rx * 0.45},{bottom + ry * 0.9} "
                  f"A{rx},{ry} 0 0 0 {cx + rx},{bottom} L{cx + rx},{top} Z", dark(shell, 0.12))]
    # cord zig-zags round the shell, bunching up towards the sides
    pts = []
    for i in range(9):
        a = math.pi * (0.06 + 0.88 * i / 8)
        x = cx - rx * math.cos(a)
        y = (bottom - 8 if i % 2 else top + 12) + ry * math.sin(a)
        pts.append((x, y))
    body += [line_path("M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts), WHITE, 6),
             line_path(f"M{cx - rx},{bottom} A{rx},{ry} 0 0 0 {cx + rx},{bottom}", SUNFLOWER, 12),
             line_path(f"M{cx - rx},{top} A{rx},{ry} 0 0 0 {cx + rx},{top}", SUNFLOWER, 12),
             ellipse(cx, top, rx, ry, PAPER),
             ellipse(cx, top, rx - 6, ry - 5, "none", stroke=dark(PAPER, 0.1), stroke_width=3),
             # sticks, resting on the head
             line_path("M70,54 L114,116", WOOD, 10), circle(116, 118, 9, WOOD),
             line_path("M196,62 L148,114", WOOD, 10), circle(146, 116, 9, WOOD),
             # a note floating up
             line_path("M58,86 L58,46 L78,52", VIOLET, 7), ellipse(50, 88, 11, 8, VIOLET),
             sparkle(208, 38, 12, WHITE)]
    return svg(256, 256, body)


def thumb_body():
    body = card(light(MINT, 0.3))
    shade = dark(SKIN, 0.12)
    body += [ellipse(132, 230, 54, 7, INK, opacity=0.14),
             # sleeve cuff
             rect(92, 196, 84, 34, 12, dark(SKY, 0.1)),
             rect(92, 196, 84, 10, 5, SKY),
             # fingers, palm, thumb
             line_path("M96,128 L92,64", SKIN, 28),
             line_path("M126,124 L126,48", SKIN, 28),
             line_path("M156,126 L160,58", SKIN, 28),
             line_path("M182,138 L190,88", SKIN, 24),
             rect(80, 110, 116, 96, 44, SKIN),
             rect(80, 128, 36, 56, 8, SKIN),
             line_path("M92,178 L52,128", SKIN, 30),
             # creases and nails
             line_path("M110,182 C112,164 120,152 134,146", shade, 5, opacity=0.8),
             line_path("M88,76 L88,66 M122,60 L122,50 M156,70 L157,60 M187,98 L188,92", WHITE, 6, opacity=0.55),
             # waving hello
             line_path("M40,86 C34,72 36,58 46,46", WHITE, 7, opacity=0.85),
             line_path("M214,116 C224,102 224,88 216,74", WHITE, 7, opacity=0.85)]
    return svg(256, 256, body)


def thumb_clothes():
    body = card(light(ORANGE, 0.35))
    shirt = SKY
    outline = ("M98,54 L60,68 L28,110 L60,136 L78,120 L78,214 L178,214 L178,120 L196,136 L228,110 L196,68 "
               "L158,54 C152,70 142,78 128,78 C114,78 104,70 98,54 Z")
    body += [ellipse(128, 230, 70, 8, INK, opacity=0.14),
             rounded_fill(outline, shirt, 16),
             rect(70, 146, 116, 16, 0, WHITE, opacity=0.9),
             rect(70, 180, 116, 16, 0, WHITE, opacity=0.9),
             line_path("M56,130 L42,118 M200,130 L214,118", dark(shirt, 0.2), 6),
             line_path("M98,54 C104,70 114,78 128,78 C142,78 152,70 158,54", dark(shirt, 0.25), 8),
             rect(144, 98, 22, 20, 4, dark(shirt, 0.12)),
             line_path("M70,86 L88,74", WHITE, 8, opacity=0.55)]
    return svg(256, 256, body)


def thumb_jobs():
    body = card(light(VIOLET, 0.3))
    hat = SUNFLOWER
    body += [ellipse(128, 218, 100, 10, INK, opacity=0.14),
             path("M52,182 C52,112 84,78 128,78 C172,78 204,112 204,182 Z", hat),
             path("M160,84 C188,98 204,128 204,182 L176,182 C178,136 172,106 160,84 Z", dark(hat, 0.12)),
             rect(112, 70, 32, 112, 14, light(hat, 0.35)),
             line_path("M86,108 C78,126 76,150 78,176 M170,108 C178,126 180,150 178,176", dark(hat, 0.2), 6),
             # brim, with its underside showing
             ellipse(128, 196, 106, 16, dark(hat, 0.35)),
             rect(22, 176, 212, 22, 11, dark(hat, 0.08)),
             line_path("M70,118 C74,106 82,96 92,90", WHITE, 9, opacity=0.6)]
    return svg(256, 256, body)


def pencil(length, width):
    """Pencil lying along +x from the origin (eraser end), centred on y = 0."""
    w2 = width / 2
    tip = width * 1.05
    wood = light(ORANGE, 0.45)
    return [rect(0, -w2, width * 0.8, width, width * 0.3, CORAL),
            rect(width * 0.6, -w2, width * 0.55, width, 0, METAL),
            line_path(f"M{num(width * 0.8)},{num(-w2 + 3)} L{num(width * 0.8)},{num(w2 - 3)}", dark(METAL, 0.2), 3),
            rect(width * 1.15, -w2, length - width * 1.15 - tip, width, 0, SUNFLOWER),
            rect(width * 1.15, -w2 * 0.34, length - width * 1.15 - tip, width * 0.34, 0, dark(SUNFLOWER, 0.15)),
            rect(width * 1.15, -w2 + 3, length - width * 1.15 - tip, width * 0.16, 0, WHITE, opacity=0.45),
            rounded_fill(f"M{num(length - tip)},{num(-w2)} L{num(length - 2)},0 L{num(length - tip)},{num(w2)} Z",
                         wood, 3),
            rounded_fill(f"M{num(length - tip * 0.36)},{num(-w2 * 0.36)} L{num(length - 2)},0 "
                         f"L{num(length - tip * 0.36)},{num(w2 * 0.36)} Z", INK, 3)]


def book_side(x, y, w, h, cover):
    """A closed book lying flat, spine on the left, pages showing on the right."""
    return [rect(x, y, w, h, 8, cover),
            rect(x + 20, y + 7, w - 20, h - 14, 3, PAPER),
            line_path(f"M{x + 28},{y + h / 2 - 4} L{x + w - 4},{y + h / 2 - 4} "
                      f"M{x + 28},{y + h / 2 + 4} L{x + w - 4},{y + h / 2 + 4}", dark(PAPER, 0.12), 2),
            rect(x + 6, y + 6, 4, h - 12, 2, WHITE, opacity=0.45)]


def thumb_school():
    body = card(light(MINT, 0.35))
    body += [ellipse(128, 222, 96, 9, INK, opacity=0.14)]
    body += book_side(36, 168, 184, 48, SKY)
    body += book_side(52, 126, 156, 42, CORAL)
    body += rotated(-18, 128, 92, ['<g transform="translate(40 92)">'] + pencil(176, 28) + ["</g>"])
    body += [sparkle(206, 46, 13, WHITE), sparkle(50, 64, 9, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_transport():
    body = card(light(CORAL, 0.4))
    bus = SUNFLOWER
    glass = light(SKY, 0.3)
    body += [ellipse(128, 216, 98, 8, INK, opacity=0.14),
             rect(26, 72, 204, 126, 26, bus),
             rect(26, 164, 204, 34, 0, dark(bus, 0.1)),
             path("M26,164 L230,164 L230,172 Q230,198 204,198 L52,198 Q26,198 26,172 Z", dark(bus, 0.1)),
             rect(26, 138, 204, 12, 0, CORAL),
             # windows, door and windscreen
             rect(40, 88, 34, 38, 8, glass), rect(82, 88, 34, 38, 8, glass), rect(124, 88, 34, 38, 8, glass),
             rect(166, 88, 24, 96, 6, glass),
             line_path("M178,92 L178,180", dark(glass, 0.25), 3),
             rect(198, 88, 24, 52, 8, glass),
             line_path("M46,96 L58,96 M88,96 L100,96 M130,96 L142,96", WHITE, 5, opacity=0.8),
             circle(216, 170, 8, WHITE), rect(20, 176, 12, 14, 5, INK), rect(224, 176, 12, 14, 5, INK),
             rect(112, 62, 32, 10, 5, dark(bus, 0.25))]
    for x in (72, 184):
        body += [circle(x, 196, 22, INK), circle(x, 196, 9, METAL)]
    return svg(256, 256, body)


def thumb_ocean():
    defs = [linear_gradient("oceanSea", 0, 0, 0, 1, [(0, SKY), (1, dark(SKY, 0.2))])]
    body = card(light(SKY, 0.55))
    body += [circle(194, 58, 24, SUNFLOWER), circle(194, 58, 34, SUNFLOWER, opacity=0.3),
             ellipse(64, 58, 24, 11, WHITE), ellipse(82, 52, 17, 11, WHITE)]
    # back swell, then the sea with a curling crest on the left
    body += [path(card_bottom("M248,118 C222,104 200,104 180,116 C160,128 140,128 120,116 L8,116"), light(SKY, 0.2)),
             path(card_bottom("M248,132 C226,120 206,122 190,134 C176,144 154,146 140,134 "
                              "C128,92 92,76 62,88 C36,98 30,126 44,138 C52,124 72,120 80,134 L8,140"),
                  "url(#oceanSea)"),
             line_path("M44,138 C30,126 36,98 62,88 C92,76 128,92 140,134", WHITE, 8),
             line_path("M140,134 C154,146 176,144 190,134 C206,122 226,120 248,132", WHITE, 6, opacity=0.6)]
    # fish swimming left
    fish = ORANGE
    body += [rounded_fill("M184,186 L216,166 L214,206 Z", dark(fish, 0.15), 8),
             ellipse(158, 186, 34, 24, fish),
             rounded_fill("M146,166 C150,152 164,148 178,156 L172,168 Z", dark(fish, 0.15), 4),
             line_path("M162,170 C170,178 170,194 162,202", light(fish, 0.5), 6),
             circle(140, 180, 7, WHITE), circle(138, 180, 4, INK),
             line_path("M128,192 C132,196 136,196 140,194", dark(fish, 0.4), 3),
             circle(104, 166, 6, "none", stroke=WHITE, stroke_width=3, opacity=0.8),
             circle(92, 144, 4, "none", stroke=WHITE, stroke_width=3, opacity=0.8),
             line_path("M40,192 L72,192 M62,214 L102,214 M184,226 L206,226", WHITE, 4, opacity=0.3)]
    return svg(256, 256, body, defs)


def thumb_garden():
    body = card(light(VIOLET, 0.35))
    pot = dark(ORANGE, 0.12)
    leaf = dark(MINT, 0.12)
    body += [ellipse(128, 226, 66, 8, INK, opacity=0.14),
             line_path("M128,156 C128,136 124,110 128,84", dark(MINT, 0.3), 8),
             rounded_fill("M126,148 C106,150 88,140 82,120 C104,118 120,128 126,148 Z", leaf, 4),
             rounded_fill("M130,136 C148,140 166,132 174,112 C152,108 136,118 130,136 Z", leaf, 4),
             line_path("M122,144 C110,138 100,130 92,124", dark(leaf, 0.25), 3),
             line_path("M134,132 C146,130 156,124 164,116", dark(leaf, 0.25), 3)]
    for i in range(6):
        a = math.radians(-90 + i * 60)
        body.append(circle(128 + 28 * math.cos(a), 70 + 28 * math.sin(a), 21, CORAL))
    body += [circle(128, 70, 19, SUNFLOWER), circle(122, 64, 6, WHITE, opacity=0.6),
             circle(106, 40, 6, WHITE, opacity=0.45),
             # pot
             path("M82,170 L174,170 L162,222 Q160,228 152,228 L104,228 Q96,228 94,222 Z", pot),
             path("M146,170 L174,170 L162,222 Q160,228 152,228 L140,228 Z", dark(pot, 0.12)),
             rect(70, 150, 116, 26, 10, dark(pot, 0.08)),
             rect(80, 156, 30, 7, 3.5, WHITE, opacity=0.45),
             sparkle(200, 136, 12, WHITE), sparkle(54, 176, 9, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_toys():
    body = card(light(SKY, 0.45))
    top, right, bottom, left = (128, 30), (182, 92), (128, 176), (74, 92)
    mid = (128, 92)

    def tri(a, b, c):
        return polygon_d([a, b, c])

    kite = [rounded_fill(tri(top, right, mid), CORAL, 8),
            rounded_fill(tri(top, mid, left), SUNFLOWER, 8),
            rounded_fill(tri(left, mid, bottom), CORAL, 8),
            rounded_fill(tri(mid, right, bottom), SUNFLOWER, 8),
            line_path(f"M{top[0]},{top[1]} L{bottom[0]},{bottom[1]} M{left[0]},{left[1]} L{right[0]},{right[1]}",
                      WOOD, 5),
            line_path("M100,70 L120,46", WHITE, 6, opacity=0.6)]
    body += [ellipse(196, 160, 28, 12, WHITE), ellipse(214, 152, 20, 12, WHITE),
             ellipse(52, 70, 22, 10, WHITE), ellipse(66, 64, 15, 9, WHITE)]
    # the tail trails down to the left
    body += [line_path("M110,174 C96,196 70,180 58,206 C52,218 56,226 62,232", INK, 3, opacity=0.6)]
    for bx, by, a in ((98, 186, -20), (66, 196, 30)):
        body += rotated(a, bx, by, [rounded_fill(polygon_d([(bx, by), (bx - 12, by - 8), (bx - 12, by + 8)]), MINT, 4),
                                    rounded_fill(polygon_d([(bx, by), (bx + 12, by - 8), (bx + 12, by + 8)]), MINT, 4)])
    body += rotated(14, 128, 100, kite)
    # string down to the hand that flies it
    body += [line_path("M132,104 C170,140 190,190 214,232", INK, 2.5, opacity=0.35)]
    return svg(256, 256, body)


def thumb_tools():
    card_color = light(SUNFLOWER, 0.35)
    body = card(card_color)
    body += [ellipse(128, 228, 92, 9, INK, opacity=0.14)]
    # wrench from bottom-left to top-right; its jaw opens away from the middle
    jx, jy, jr = 184, 72, 24
    gap = 44
    a1, a2 = math.radians(-45 + gap), math.radians(-45 - gap + 360)
    jaw = (f"M{num(jx + jr * math.cos(a1))},{num(jy + jr * math.sin(a1))} "
           f"A{jr},{jr} 0 1 1 {num(jx + jr * math.cos(a2))},{num(jy + jr * math.sin(a2))}")
    body += [line_path("M62,194 L170,86", METAL, 24),
             line_path(jaw, METAL, 22),
             circle(62, 194, 20, METAL), circle(62, 194, 8, card_color),
             line_path("M80,168 L150,98", WHITE, 6, opacity=0.5)]
    # hammer from bottom-right to top-left, on top
    head = [rect(20, 50, 92, 36, 10, dark(METAL, 0.35)),
            rect(20, 50, 22, 36, 8, dark(METAL, 0.5)),
            rect(50, 56, 40, 7, 3.5, WHITE, opacity=0.4)]
    body += [line_path("M196,196 L86,86", WOOD, 22),
             line_path("M196,196 L160,160", CORAL, 26),
             line_path("M150,146 L100,96", WHITE, 5, opacity=0.3)]
    body += rotated(-45, 66, 68, head)
    return svg(256, 256, body)


def thumb_shapes():
    body = card(light(MINT, 0.3))
    body += [ellipse(128, 224, 96, 9, INK, opacity=0.14)]
    # triangle leans on the back, square and circle sit in front
    tri = polygon_d([(128, 36), (186, 136), (70, 136)])
    body += [rounded_fill(tri, dark(VIOLET, 0.22), 18, transform="translate(0 8)"),
             rounded_fill(tri, VIOLET, 18),
             line_path("M116,64 L100,92", WHITE, 8, opacity=0.55)]
    body += rotated(-8, 86, 172, tile(40, 126, 92, SUNFLOWER))
    body += [circle(172, 178, 46, dark(CORAL, 0.22)), circle(172, 170, 46, CORAL),
             line_path("M146,158 A30,30 0 0 1 164,140", WHITE, 8, opacity=0.6)]
    return svg(256, 256, body)


def thumb_celebrations():
    body = card(light(CORAL, 0.4))
    knot = (128, 222)
    balloons = [(80, 96, 34, 42, SUNFLOWER, -8), (176, 92, 34, 42, SKY, 8), (128, 70, 38, 46, VIOLET, 0)]
    for cx, cy, rx, ry, c, tilt in balloons:
        bottom = cy + ry
        body.append(line_path(f"M{cx},{bottom + 8} C{cx},{bottom + 40} {knot[0]},{knot[1] - 50} {knot[0]},{knot[1]}",
                              INK, 2.5, opacity=0.45))
    for cx, cy, rx, ry, c, tilt in balloons:
        bottom = cy + ry
        body += rotated(tilt, cx, cy, [
            rounded_fill(polygon_d([(cx, bottom - 2), (cx + 8, bottom + 10), (cx - 8, bottom + 10)]), dark(c, 0.15), 4),
            ellipse(cx, cy, rx, ry, c),
            path(f"M{cx},{cy - ry} A{rx},{ry} 0 0 1 {cx},{cy + ry} A{rx * 0.55},{ry} 0 0 0 {cx},{cy - ry} Z",
                 dark(c, 0.12)),
            ellipse(cx - rx * 0.4, cy - ry * 0.4, rx * 0.16, ry * 0.26, WHITE, opacity=0.7)])
    body += rotated(-30, 128, 222, [rounded_fill("M128,222 L112,214 L112,230 Z", MINT, 4),
                                    rounded_fill("M128,222 L144,214 L144,230 Z", MINT, 4)])
    body += [circle(128, 222, 4, dark(MINT, 0.2))]
    # confetti
    for x, y, c, a in ((40, 166, MINT, 20), (212, 170, SUNFLOWER, -30), (52, 40, SKY, 40), (208, 36, MINT, -10),
                       (196, 210, VIOLET, 60), (62, 212, SKY, -40)):
        body += rotated(a, x, y, [rect(x - 8, y - 3, 16, 6, 3, c)])
    body += [sparkle(36, 110, 10, WHITE), sparkle(222, 126, 10, WHITE)]
    return svg(256, 256, body)


def thumb_world():
    body = card(light(VIOLET, 0.3))
    cx, cy, r = 128, 112, 70
    land = MINT
    stand = SUNFLOWER
    body += [ellipse(128, 226, 60, 8, INK, opacity=0.14),
             # stand: foot, post, and the half ring holding the axis
             path("M88,222 C88,206 106,200 128,200 C150,200 168,206 168,222 Z", dark(stand, 0.12)),
             rect(120, 178, 16, 26, 4, dark(stand, 0.25)),
             line_path(f"M{cx - 8},{cy - r - 12} A{r + 14},{r + 14} 0 0 0 {cx + 20},{cy + r + 12}", stand, 10),
             circle(cx, cy, r, SKY),
             # invented coastlines, kept well inside the globe
             rounded_fill("M84,78 C96,62 120,64 126,78 C132,92 118,96 114,110 C110,124 96,132 88,120 "
                          "C80,108 74,92 84,78 Z", land, 8),
             rounded_fill("M142,96 C156,86 178,92 182,108 C186,126 176,150 160,160 C148,166 140,152 146,138 "
                          "C150,126 134,108 142,96 Z", land, 8),
             rounded_fill("M100,152 C108,146 122,150 120,160 C118,170 104,172 98,166 C94,162 94,156 100,152 Z",
                          land, 6),
             rounded_fill("M140,56 C148,50 164,54 166,62 C160,68 146,68 140,56 Z", land, 5),
             path(f"M{cx - r},{cy} A{r},{r} 0 0 0 {cx + r},{cy} A{r},{r * 0.7} 0 0 1 {cx - r},{cy} Z",
                  INK, opacity=0.12),
             line_path(f"M{cx - 48},{cy - 28} A{r - 14},{r - 14} 0 0 1 {cx - 18},{cy - 52}", WHITE, 8, opacity=0.6),
             circle(cx - 8, cy - r - 12, 7, dark(stand, 0.2)), circle(cx + 20, cy + r + 12, 7, dark(stand, 0.2)),
             sparkle(210, 48, 12, WHITE), sparkle(44, 186, 9, SUNFLOWER)]
    return svg(256, 256, body)


def house(x, base, w, h, wall, roof, window, door=None, flat=False):
    out = [rect(x, base - h, w, h, 4, wall)]
    if flat:
        out += [rect(x - 6, base - h - 10, w + 12, 16, 6, roof)]
    else:
        out += [rounded_fill(polygon_d([(x - 8, base - h + 4), (x + w / 2, base - h - w * 0.5),
                                        (x + w + 8, base - h + 4)]), roof, 10)]
    y = base - h + 18
    while y + 20 <= base - (42 if door else 10):
        for col in (0, 1):
            wx = x + w * (0.2 if col == 0 else 0.58)
            out.append(rect(wx, y, w * 0.22, 20, 4, window))
        y += 34
    if door:
        out += [rect(x + w / 2 - 11, base - 36, 22, 36, 10, door)]
    return out


def thumb_town():
    body = card(light(SUNFLOWER, 0.35))
    window = light(SUNFLOWER, 0.1)
    base = 208
    body += [ellipse(128, 214, 108, 9, INK, opacity=0.14)]
    body += house(90, base, 76, 150, SKY, dark(SKY, 0.3), window, door=dark(SKY, 0.4), flat=True)
    body += house(30, base, 62, 86, PAPER, CORAL, window, door=dark(CORAL, 0.1))
    body += house(166, base, 58, 80, light(VIOLET, 0.2), dark(VIOLET, 0.2), window, door=dark(VIOLET, 0.35))
    body += [rect(20, base, 216, 8, 4, dark(SUNFLOWER, 0.3), opacity=0.5),
             circle(58, 44, 14, WHITE, opacity=0.6), sparkle(208, 56, 11, WHITE)]
    return svg(256, 256, body)


def thumb_legends():
    body = card(light(CORAL, 0.4))
    skin = MINT
    deep = dark(MINT, 0.2)
    belly = light(SUNFLOWER, 0.3)
    body += [ellipse(128, 226, 78, 9, INK, opacity=0.14),
             # tail curling out to the right, ending in a spade
             line_path("M150,200 C188,210 212,196 208,170", skin, 18),
             rounded_fill("M208,168 L196,150 L210,140 L222,152 Z", deep, 6),
             # wings behind the body
             rounded_fill("M88,142 C60,132 44,108 46,86 C56,96 66,96 72,92 C74,104 84,110 92,110 Z", VIOLET, 8),
             rounded_fill("M168,142 C196,132 212,108 210,86 C200,96 190,96 184,92 C182,104 172,110 164,110 Z",
                          VIOLET, 8),
             # body and belly
             ellipse(128, 176, 54, 48, skin),
             ellipse(128, 186, 32, 32, belly),
             line_path("M108,176 L148,176 M106,192 L150,192 M112,206 L144,206", dark(belly, 0.15), 4),
             # feet
             ellipse(96, 218, 20, 10, deep), ellipse(160, 218, 20, 10, deep),
             # horns and head spikes
             rounded_fill("M94,58 L88,30 L108,50 Z", SUNFLOWER, 6),
             rounded_fill("M162,58 L168,30 L148,50 Z", SUNFLOWER, 6),
             rounded_fill("M116,46 L128,30 L140,46 Z", deep, 6),
             # head and snout
             ellipse(128, 90, 54, 46, skin),
             ellipse(128, 112, 36, 22, light(MINT, 0.35)),
             ellipse(118, 110, 4, 3, deep), ellipse(138, 110, 4, 3, deep),
             line_path("M112,122 C120,128 136,128 144,122", INK, 4),
             ellipse(106, 84, 10, 12, INK), ellipse(150, 84, 10, 12, INK),
             circle(109, 80, 4, WHITE), circle(153, 80, 4, WHITE),
             ellipse(88, 106, 9, 6, CORAL, opacity=0.5), ellipse(168, 106, 9, 6, CORAL, opacity=0.5),
             line_path("M92,64 C98,56 106,52 116,52", WHITE, 6, opacity=0.5),
             # little arms
             line_path("M88,166 L104,178", skin, 14), line_path("M168,166 L152,178", skin, 14),
             # a friendly puff of smoke
             circle(194, 66, 9, WHITE, opacity=0.8), circle(208, 52, 6, WHITE, opacity=0.6),
             circle(218, 40, 4, WHITE, opacity=0.4)]
    return svg(256, 256, body)


def thumb_science():
    body = card(light(SKY, 0.4))
    liquid = VIOLET
    glass = light(SKY, 0.85)
    # flask: straight neck, sides widening to a flat base
    nl, nr, shoulder, base = 108, 148, 104, 212
    bl, br = 50, 206
    outline = polygon_d([(nl, 40), (nr, 40), (nr, shoulder), (br, base), (bl, base), (nl, shoulder)])
    level = 150
    t = (level - shoulder) / (base - shoulder)
    ll, lr = nl + (bl - nl) * t, nr + (br - nr) * t
    surface = polygon_d([(ll, level), (lr, level), (br, base), (bl, base)])
    body += [ellipse(128, 226, 90, 9, INK, opacity=0.14),
             rounded_fill(outline, glass, 24, opacity=0.9),
             rounded_fill(surface, liquid, 12),
             ellipse(128, level, (lr - ll) / 2 + 3, 7, light(liquid, 0.3)),
             rect(100, 30, 56, 18, 9, dark(SKY, 0.1)),
             line_path(f"M{nl + 6},120 L{nl - 14},150", WHITE, 7, opacity=0.8),
             line_path("M156,174 L176,174 M160,192 L184,192", WHITE, 5, opacity=0.7),
             circle(110, 186, 8, light(liquid, 0.4)), circle(138, 170, 5, light(liquid, 0.4)),
             circle(150, 196, 6, light(liquid, 0.4)),
             # bubbles escaping
             circle(170, 28, 9, liquid, opacity=0.8), circle(190, 50, 6, liquid, opacity=0.6),
             circle(78, 44, 7, liquid, opacity=0.6), sparkle(210, 100, 11, WHITE)]
    return svg(256, 256, body)


def thumb_time():
    body = card(light(MINT, 0.35))
    frame = WOOD
    sand = SUNFLOWER
    glass = light(SKY, 0.75)
    top, neck, bottom = 52, 128, 204
    left, nx = 72, 10
    # the left half of the glass, top to neck; the rest is that curve flipped and mirrored
    cl = [(left, top), (left, top + 52), (128 - nx, neck - 18), (128 - nx, neck)]

    def flip(p):
        return (p[0], 2 * neck - p[1])

    def mirror(p):
        return (256 - p[0], p[1])

    def pt(*ps):
        return " ".join(f"{num(x)},{num(y)}" for x, y in ps)

    lo = [flip(p) for p in cl]
    d = (f"M{pt(cl[0])} C{pt(*cl[1:])} C{pt(lo[2], lo[1], lo[0])} L{pt(mirror(lo[0]))} "
         f"C{pt(*[mirror(p) for p in lo[1:]])} C{pt(mirror(cl[2]), mirror(cl[1]), mirror(cl[0]))} Z")
    # sand left up top fills the lower part of the upper bulb, inset from the glass; the pile hugs the lower one
    upper = [cubic_at(*cl, i / 24) for i in range(25)]
    upper_l = [(x + 5, y) for x, y in upper if y >= top + 42]
    upper_r = [(256 - x, y) for x, y in reversed(upper_l)]
    top_sand = polygon_d(upper_l + [(128, neck - 2)] + upper_r)
    lower = [flip(cubic_at(*cl, i / 24)) for i in range(25)]
    pile_l = [(x + 6, y) for x, y in lower if y >= bottom - 34]
    pile_r = [(256 - x, y) for x, y in reversed(pile_l)]
    pile = polygon_d(pile_l + [(128, bottom - 44)] + pile_r)
    body += [ellipse(128, 232, 86, 8, INK, opacity=0.14),
             path(d, glass, opacity=0.9),
             rounded_fill(top_sand, sand, 6),
             rounded_fill(pile, sand, 6),
             line_path(f"M128,{neck} L128,{bottom - 40}", sand, 4),
             path(d, "none", stroke=WHITE, stroke_width=5, stroke_linejoin="round", opacity=0.8),
             line_path(f"M86,{top + 14} C86,{top + 32} 94,{top + 46} 104,{top + 54}", WHITE, 6, opacity=0.7),
             # frame
             line_path(f"M62,{top - 6} L62,{bottom + 6} M194,{top - 6} L194,{bottom + 6}", frame, 10),
             rect(44, top - 20, 168, 20, 10, frame), rect(44, bottom, 168, 20, 10, frame),
             rect(58, top - 15, 50, 6, 3, WHITE, opacity=0.35),
             sparkle(222, 120, 10, WHITE), sparkle(34, 130, 8, SUNFLOWER)]
    return svg(256, 256, body)


def sky_card(gid, top, bottom, rim):
    """A card whose face is a vertical gradient, for the outdoor scenes."""
    defs = [linear_gradient(gid, 0, 0, 0, 1, [(0, top), (1, bottom)])]
    return defs, [rect(8, 16, 240, 236, 52, rim), rect(8, 8, 240, 236, 52, f"url(#{gid})")]


def blossom(cx, cy, r, petal):
    out = [circle(cx + r * 0.62 * math.cos(math.radians(-90 + i * 72)),
                  cy + r * 0.62 * math.sin(math.radians(-90 + i * 72)), r * 0.5, petal) for i in range(5)]
    return out + [circle(cx, cy, r * 0.3, SUNFLOWER)]


def gear_d(cx, cy, r, teeth):
    """Outline of a cog: teeth of r * 1.25 around a rim of radius r."""
    pts = []
    for i in range(teeth):
        a = 360.0 / teeth
        for k, rr in ((-0.3, r), (-0.18, r * 1.25), (0.18, r * 1.25), (0.3, r)):
            t = math.radians((i + k) * a)
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return polygon_d(pts)


def arc_d(cx, cy, r, a0, a1):
    """Clockwise arc from angle a0 to a1 (degrees, a1 > a0)."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    big = 1 if a1 - a0 > 180 else 0
    return f"M{num(p0[0])},{num(p0[1])} A{num(r)},{num(r)} 0 {big} 1 {num(p1[0])},{num(p1[1])}"


def arrow_head(tip_from, tip, size, color, **kw):
    """Rounded triangle at the end of a stroke, pointing from tip_from towards tip."""
    dx, dy = tip[0] - tip_from[0], tip[1] - tip_from[1]
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    point = (tip[0] + dx * size, tip[1] + dy * size)
    return rounded_fill(polygon_d([point, (tip[0] - dy * size * 0.9, tip[1] + dx * size * 0.9),
                                   (tip[0] + dy * size * 0.9, tip[1] - dx * size * 0.9)]), color, size * 0.35, **kw)


def thumb_birds():
    body = card(light(CORAL, 0.4))
    plume = SKY
    deep = dark(SKY, 0.2)
    body += [line_path("M20,196 C80,186 160,200 236,180", WOOD, 12),
             rounded_fill("M196,186 C206,170 224,166 236,170 C228,184 212,190 196,186 Z", MINT, 4),
             rounded_fill("M40,194 C36,178 44,166 56,162 C60,176 54,188 40,194 Z", MINT, 4),
             # tail, then the round body with its head
             rounded_fill("M166,146 L218,120 L210,164 Z", deep, 10),
             ellipse(132, 140, 58, 48, plume),
             circle(96, 104, 36, plume),
             ellipse(118, 156, 38, 28, light(SUNFLOWER, 0.3)),
             line_path("M122,190 L118,198 M142,188 L144,196", ORANGE, 6)]
    body += rotated(-18, 150, 134, [ellipse(150, 134, 38, 22, deep),
                                    line_path("M124,138 L160,146 M128,126 L166,132", dark(deep, 0.2), 4, opacity=0.6)])
    body += [rounded_fill("M64,98 L40,108 L64,118 Z", ORANGE, 8),
             circle(90, 96, 9, INK), circle(93, 92, 3.5, WHITE),
             ellipse(100, 118, 8, 5, CORAL, opacity=0.5),
             line_path("M96,68 C100,58 110,54 118,58", deep, 7),
             line_path("M76,84 C82,76 90,72 98,72", WHITE, 6, opacity=0.55),
             # a song on the way
             line_path("M196,82 L196,46 L214,52", VIOLET, 7), ellipse(188, 84, 10, 7, VIOLET),
             sparkle(56, 48, 11, WHITE)]
    return svg(256, 256, body)


def thumb_dinosaurs():
    body = card(light(ORANGE, 0.4))
    skin = MINT
    deep = dark(MINT, 0.2)
    body += [ellipse(136, 226, 96, 9, INK, opacity=0.14),
             rounded_fill("M176,164 C206,166 226,184 238,210 C212,204 190,198 168,196 Z", skin, 8),
             rect(110, 180, 24, 44, 11, deep), rect(166, 180, 24, 44, 11, deep),
             ellipse(144, 166, 64, 42, skin),
             path("M80,172 C96,202 190,206 208,170 C196,190 110,196 80,172 Z", deep, opacity=0.5),
             rect(92, 184, 26, 40, 11, skin), rect(148, 184, 26, 40, 11, skin),
             line_path("M108,160 C88,132 76,104 80,72", skin, 36),
             ellipse(68, 62, 36, 24, skin),
             circle(140, 146, 9, light(MINT, 0.35)), circle(168, 154, 7, light(MINT, 0.35)),
             circle(118, 152, 6, light(MINT, 0.35)), circle(186, 168, 5, light(MINT, 0.35)),
             circle(76, 54, 8, INK), circle(79, 51, 3, WHITE),
             circle(42, 58, 3, deep),
             line_path("M44,72 C52,78 62,78 70,72", INK, 4),
             ellipse(88, 68, 8, 5, CORAL, opacity=0.5),
             line_path("M66,104 C64,90 66,82 70,76", WHITE, 7, opacity=0.5),
             rounded_fill("M30,222 C28,206 36,196 46,192 C48,206 42,216 30,222 Z", dark(MINT, 0.1), 4),
             sparkle(206, 58, 12, WHITE), sparkle(166, 96, 8, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_technology():
    body = card(light(MINT, 0.3))
    screen = SKY
    body += [ellipse(128, 216, 104, 9, INK, opacity=0.14),
             rect(46, 48, 164, 116, 14, INK),
             rect(58, 60, 140, 92, 6, screen),
             path("M58,124 L118,60 L150,60 L70,152 L58,152 Z", WHITE, opacity=0.12),
             rect(72, 74, 46, 11, 5.5, WHITE, opacity=0.9), rect(126, 74, 26, 11, 5.5, SUNFLOWER),
             rect(86, 94, 62, 11, 5.5, MINT), rect(156, 94, 26, 11, 5.5, WHITE, opacity=0.7),
             rect(86, 114, 34, 11, 5.5, CORAL), rect(128, 114, 40, 11, 5.5, WHITE, opacity=0.9),
             rect(72, 134, 16, 11, 4, SUNFLOWER),
             rounded_fill("M40,166 L216,166 L236,200 L20,200 Z", METAL, 8),
             rect(14, 198, 228, 12, 6, dark(METAL, 0.25))]
    for row, (y, x0, x1) in enumerate(((172, 50, 206), (182, 44, 212))):
        n = 9 + row
        step = (x1 - x0) / n
        keys = " ".join(f"M{num(x0 + i * step + 5)},{y + 3} L{num(x0 + (i + 1) * step - 5)},{y + 3}" for i in range(n))
        body.append(line_path(keys, dark(METAL, 0.15), 6))
    body += [rect(106, 191, 44, 6, 3, dark(METAL, 0.15)),
             sparkle(218, 40, 12, WHITE), sparkle(34, 60, 8, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_landmarks():
    defs, body = sky_card("landSky", light(SKY, 0.15), light(SKY, 0.6), dark(SUNFLOWER, 0.25))
    stone = SUNFLOWER
    body += [circle(62, 60, 20, WHITE, opacity=0.7),
             ellipse(132, 50, 24, 10, WHITE), ellipse(148, 44, 16, 10, WHITE),
             path(card_bottom("M248,186 C200,176 160,180 128,186 C90,192 40,182 8,188"), light(SUNFLOWER, 0.2)),
             # a small far pyramid, then the big one with its shaded face
             path("M64,118 L28,190 L100,190 Z", light(stone, 0.35)),
             path("M64,118 L78,190 L100,190 Z", mix(stone, SKY, 0.3)),
             path("M136,70 L64,194 L160,194 Z", stone),
             path("M136,70 L160,194 L214,194 Z", dark(stone, 0.2)),
             line_path("M104,132 L142,132 M90,156 L146,156 M78,176 L152,176", dark(stone, 0.12), 3),
             ellipse(130, 214, 92, 8, INK, opacity=0.12),
             # the pin marking the place
             path("M196,118 C182,100 172,88 172,72 A24,24 0 0 1 220,72 C220,88 210,100 196,118 Z", CORAL),
             circle(196, 72, 9, WHITE),
             line_path("M180,62 A18,18 0 0 1 190,52", WHITE, 5, opacity=0.6)]
    return svg(256, 256, body, defs)


def thumb_worldmyths():
    body = card(light(SUNFLOWER, 0.35))
    skin = MINT
    feathers = (CORAL, SKY, VIOLET, SUNFLOWER, CORAL)
    coil = "M62,204 C120,226 196,214 190,172 C184,138 98,152 96,118 C94,94 118,82 142,84"
    body += [ellipse(128, 228, 84, 8, INK, opacity=0.14)]
    # tail tuft and the crest behind the head
    for i, c in enumerate((SKY, CORAL, VIOLET)):
        body += rotated(150 + i * 25, 64, 204, [ellipse(88, 204, 24, 9, c)])
    for i, c in enumerate(feathers):
        body += rotated(-170 + i * 32, 140, 82, [ellipse(170, 82, 28, 10, c)])
    body += [line_path(coil, skin, 28),
             line_path(coil, light(SUNFLOWER, 0.35), 8, opacity=0.8)]
    # little wings on the coil
    for i, c in enumerate((CORAL, SUNFLOWER, SKY)):
        body += rotated(-70 + i * 28, 186, 168, [ellipse(210, 168, 22, 8, c)])
    body += [ellipse(156, 82, 28, 22, skin),
             line_path("M184,88 L196,86 L206,80 M196,86 L206,94", CORAL, 4),
             circle(160, 76, 7, INK), circle(163, 73, 3, WHITE),
             line_path("M168,94 C174,96 180,94 184,90", INK, 4),
             ellipse(148, 94, 7, 4, CORAL, opacity=0.5),
             sparkle(48, 56, 11, WHITE), sparkle(214, 42, 9, WHITE)]
    return svg(256, 256, body)


def thumb_inventions():
    body = card(light(SKY, 0.35))
    glass = SUNFLOWER
    bulb = "M102,150 C102,132 72,124 72,96 A56,56 0 0 1 184,96 C184,124 154,132 154,150 Z"
    body += [ellipse(128, 226, 96, 8, INK, opacity=0.14),
             circle(128, 98, 74, WHITE, opacity=0.35)]
    for a in (-165, -125, -55, -15):
        t = math.radians(a)
        body.append(line_path(f"M{num(128 + 84 * math.cos(t))},{num(98 + 84 * math.sin(t))} "
                              f"L{num(128 + 98 * math.cos(t))},{num(98 + 98 * math.sin(t))}", WHITE, 8))
    body += [path(bulb, glass),
             path("M184,96 C184,124 154,132 154,150 L138,150 C140,128 170,118 168,90 C166,66 150,50 134,42 "
                  "C162,44 184,66 184,96 Z", dark(glass, 0.12)),
             line_path("M114,150 L114,122 L121,110 L128,122 L135,110 L142,122 L142,150", dark(glass, 0.4), 5),
             line_path("M88,92 A42,42 0 0 1 112,58", WHITE, 9, opacity=0.65),
             rect(100, 148, 56, 14, 7, METAL), rect(102, 162, 52, 12, 6, dark(METAL, 0.18)),
             rect(100, 172, 56, 12, 6, METAL), rect(116, 184, 24, 14, 7, INK),
             rect(106, 151, 22, 5, 2.5, WHITE, opacity=0.5)]
    # cogs: the working parts of an idea
    for cx, cy, r, c in ((56, 196, 22, VIOLET), (202, 190, 26, CORAL)):
        body += [rounded_fill(gear_d(cx, cy, r, 8), c, 4), circle(cx, cy, r * 0.42, light(SKY, 0.35))]
    return svg(256, 256, body)


def thumb_weather():
    defs, body = sky_card("stormSky", mix(SKY, INK, 0.4), light(SKY, 0.25), dark(SKY, 0.45))
    cloud = mix(METAL, WHITE, 0.25)
    body += [line_path("M74,150 L64,170 M98,164 L88,184 M186,150 L176,170 M170,174 L160,194", light(SKY, 0.4), 7),
             circle(94, 92, 34, cloud), circle(138, 74, 44, cloud), circle(182, 98, 32, cloud),
             rect(56, 92, 160, 44, 22, cloud),
             rect(56, 118, 160, 18, 9, dark(cloud, 0.15)),
             line_path("M108,64 A44,44 0 0 1 150,36", WHITE, 8, opacity=0.7),
             # gusts
             line_path("M26,204 C58,204 76,198 82,188 C86,178 74,172 68,180", WHITE, 6, opacity=0.8),
             line_path("M180,214 L228,214 M196,228 L222,228", WHITE, 6, opacity=0.6)]
    body += [rounded_fill("M138,126 L106,170 L128,170 L112,226 L168,150 L144,150 L156,126 Z", SUNFLOWER, 8),
             line_path("M136,140 L122,164", WHITE, 5, opacity=0.6)]
    return svg(256, 256, body, defs)


def thumb_winter():
    body = card(light(VIOLET, 0.35))
    fir = dark(MINT, 0.2)
    body += [path(card_bottom("M248,198 C200,186 150,192 128,196 C96,202 40,190 8,198"), WHITE),
             ellipse(128, 206, 72, 8, INK, opacity=0.12),
             rect(116, 182, 24, 24, 4, WOOD)]
    for top, half, base in ((54, 40, 104), (80, 56, 146), (112, 72, 190)):
        body.append(rounded_fill(polygon_d([(128, top), (128 - half, base), (128 + half, base)]), fir, 14))
    body += [line_path("M94,128 C114,138 146,136 162,124 M76,172 C104,184 150,184 180,168", SUNFLOWER, 4, opacity=0.8),
             line_path("M116,78 L104,96", WHITE, 6, opacity=0.4)]
    for x, y, c in ((112, 96, CORAL), (146, 112, SKY), (98, 150, SUNFLOWER), (150, 156, CORAL),
                    (120, 170, VIOLET), (172, 184, SUNFLOWER), (82, 186, SKY)):
        body += [circle(x, y, 8, c), circle(x - 2.5, y - 2.5, 2.5, WHITE, opacity=0.7)]
    body += [rounded_fill(polygon_d(star_points(128, 46, 20, 9)), SUNFLOWER, 5),
             # a present waiting under the tree
             rect(180, 190, 42, 34, 6, CORAL), rect(196, 190, 10, 34, 0, SUNFLOWER),
             line_path("M201,190 C192,178 184,184 190,190 M201,190 C210,178 218,184 212,190", SUNFLOWER, 5)]
    for x, y, r in ((44, 56, 9), (212, 64, 11), (58, 124, 7), (206, 124, 7)):
        body.append(sparkle(x, y, r, WHITE))
    return svg(256, 256, body)


def egg_half_width(outline_right, y):
    """Half width of the egg at height y, read off its right outline (a list of cubic segments)."""
    pts = [cubic_at(*seg, i / 16) for seg in outline_right for i in range(17)]
    best = min(pts, key=lambda p: abs(p[1] - y))
    return best[0] - 128


def thumb_spring():
    body = card(light(MINT, 0.35))
    shell = SKY
    right = [((128, 100), (160, 100), (180, 144), (180, 172)), ((180, 172), (180, 204), (156, 224), (128, 224))]
    egg = ("M128,100 C160,100 180,144 180,172 C180,204 156,224 128,224 C100,224 76,204 76,172 "
           "C76,144 96,100 128,100 Z")
    body += [line_path("M20,66 C70,68 110,54 160,42 C184,36 206,36 226,42 M112,56 C130,62 142,74 146,90",
                       WOOD, 7)]
    for cx, cy, r in ((58, 64, 22), (150, 44, 26), (146, 92, 18)):
        body += blossom(cx, cy, r, light(CORAL, 0.5))
    body += [circle(98, 52, 6, CORAL), circle(196, 36, 6, CORAL), circle(218, 40, 5, CORAL),
             ellipse(128, 226, 58, 7, INK, opacity=0.14),
             path(egg, shell),
             path("M128,100 C160,100 180,144 180,172 C180,204 156,224 128,224 C160,212 168,180 164,156 "
                  "C160,128 148,108 128,100 Z", INK, opacity=0.1)]
    # painted bands, kept inside the shell
    y = 150
    w = egg_half_width(right, y - 8) - 10
    zig = [(128 - w + i * (2 * w / 8), y + (-7 if i % 2 else 7)) for i in range(9)]
    body.append(line_path("M" + " L".join(f"{num(x)},{num(yy)}" for x, yy in zig), SUNFLOWER, 7))
    w = egg_half_width(right, 184) - 8
    body.append(line_path(f"M{num(128 - w)},184 L{num(128 + w)},184", CORAL, 11))
    for yy, k in ((124, 3), (208, 3)):
        w = egg_half_width(right, yy) - 14
        body += [circle(128 - w + i * w, yy, 5, VIOLET) for i in range(k)]
    body += [line_path("M92,168 C92,150 98,134 106,124", WHITE, 8, opacity=0.55),
             line_path("M40,230 L46,212 M50,230 L52,214 M206,230 L210,212 M216,230 L222,216", dark(MINT, 0.2), 5),
             sparkle(212, 150, 11, WHITE)]
    return svg(256, 256, body)


def thumb_harvest():
    body = card(light(SKY, 0.4))
    weave = mix(ORANGE, WOOD, 0.35)
    apple = CORAL
    body += [ellipse(128, 228, 90, 8, INK, opacity=0.14),
             line_path("M62,150 C62,70 194,70 194,150", dark(weave, 0.2), 10)]
    # wheat behind, then corn, then apples
    for x0, x1, y1 in ((176, 196, 52), (188, 214, 66)):
        body.append(line_path(f"M{x0},150 L{x1},{y1}", dark(SUNFLOWER, 0.3), 4))
        grains = " ".join(f"M{num(x1 - k * 2.6 + sx * 2)},{y1 + 8 + k * 9} L{num(x1 - k * 2.6 + sx * 7)},{y1 + k * 9}"
                          for k in range(4) for sx in (-1, 1))
        body.append(line_path(grains, dark(SUNFLOWER, 0.1), 7))
    corn = [rounded_fill("M96,150 C82,120 90,90 110,70 C116,100 114,126 108,150 Z", dark(MINT, 0.1), 4),
            ellipse(110, 100, 14, 40, SUNFLOWER),
            line_path("M104,76 L104,124 M116,76 L116,124 M98,92 L122,92 M98,108 L122,108", dark(SUNFLOWER, 0.2), 3),
            rounded_fill("M124,150 C138,124 132,96 116,76 C110,104 112,128 116,150 Z", MINT, 4)]
    body += rotated(-24, 110, 120, corn)
    body += [circle(152, 130, 24, apple), circle(98, 138, 22, dark(apple, 0.08)),
             line_path("M152,108 L156,98", WOOD, 5),
             rounded_fill("M156,104 C164,94 176,94 180,98 C172,106 164,106 156,104 Z", MINT, 3),
             circle(142, 122, 6, WHITE, opacity=0.5), circle(90, 132, 5, WHITE, opacity=0.5),
             # the basket
             path("M52,152 L204,152 L188,214 Q186,224 174,224 L82,224 Q70,224 68,214 Z", weave),
             line_path("M60,174 L196,174 M66,196 L190,196", dark(weave, 0.2), 4),
             line_path("M96,156 L100,220 M128,156 L128,222 M160,156 L156,220", dark(weave, 0.12), 4),
             rect(42, 140, 172, 20, 10, dark(weave, 0.12)),
             rect(56, 145, 40, 6, 3, WHITE, opacity=0.4),
             sparkle(40, 58, 11, WHITE)]
    return svg(256, 256, body)


def thumb_halloween():
    defs, body = sky_card("duskSky", dark(VIOLET, 0.45), mix(VIOLET, CORAL, 0.35), mix(INK, "#000000", 0.2))
    skin = ORANGE
    rib = dark(ORANGE, 0.12)
    body += [circle(196, 62, 24, light(SUNFLOWER, 0.5)), circle(188, 56, 5, light(SUNFLOWER, 0.2)),
             circle(204, 72, 4, light(SUNFLOWER, 0.2)),
             sparkle(52, 54, 9, WHITE), sparkle(92, 36, 6, WHITE, opacity=0.7), sparkle(224, 118, 7, WHITE),
             ellipse(128, 222, 86, 9, INK, opacity=0.25),
             line_path("M128,104 C126,92 130,82 140,76", dark(MINT, 0.35), 12),
             rounded_fill("M136,92 C146,76 164,74 176,80 C168,96 150,100 136,92 Z", MINT, 4),
             line_path("M118,100 C104,94 100,80 110,76", dark(MINT, 0.2), 4),
             ellipse(90, 164, 46, 54, rib), ellipse(166, 164, 46, 54, rib),
             ellipse(128, 162, 48, 58, skin),
             line_path("M104,116 C96,132 94,150 96,168", light(ORANGE, 0.4), 7, opacity=0.7),
             # a happy face: smiling eyes, a grin with one tooth, warm cheeks
             line_path("M92,150 C98,138 110,138 116,150 M140,150 C146,138 158,138 164,150", INK, 7),
             path("M98,172 C112,198 144,198 158,172 C140,180 116,180 98,172 Z", INK),
             rect(120, 177, 12, 10, 3, skin),
             ellipse(84, 170, 10, 6, CORAL, opacity=0.6), ellipse(172, 170, 10, 6, CORAL, opacity=0.6)]
    return svg(256, 256, body, defs)


def thumb_lunarnewyear():
    body = card(light(SUNFLOWER, 0.3))
    red = CORAL
    gold = dark(SUNFLOWER, 0.1)
    body += [line_path("M128,16 L128,60", dark(CORAL, 0.4), 4),
             ellipse(128, 124, 82, 60, red),
             path("M128,64 A82,60 0 0 1 128,184 A50,60 0 0 0 128,64 Z", dark(red, 0.14)),
             ellipse(128, 124, 50, 60, "none", stroke=dark(red, 0.22), stroke_width=4),
             ellipse(128, 124, 18, 60, "none", stroke=dark(red, 0.22), stroke_width=4),
             line_path("M64,102 C72,86 84,78 98,72", WHITE, 8, opacity=0.5),
             circle(128, 124, 22, gold), circle(128, 124, 12, red),
             rect(92, 54, 72, 16, 8, gold), rect(92, 178, 72, 16, 8, gold),
             rect(100, 57, 26, 5, 2.5, WHITE, opacity=0.5),
             circle(128, 202, 7, dark(gold, 0.15)),
             line_path("M120,210 L118,234 M128,210 L128,236 M136,210 L138,234", gold, 5)]
    for x, y in ((40, 60), (214, 84), (46, 196), (212, 200)):
        body += blossom(x, y, 16, light(CORAL, 0.4))
    body += [sparkle(206, 34, 10, WHITE), sparkle(50, 130, 8, WHITE)]
    return svg(256, 256, body)


def thumb_diwali():
    defs, body = sky_card("diwaliSky", dark(VIOLET, 0.5), dark(VIOLET, 0.2), mix(INK, "#000000", 0.2))
    defs.append(radial_gradient("diyaGlow", 0.5, 0.5, 0.5,
                                [(0, SUNFLOWER, 0.6), (0.55, SUNFLOWER, 0.18), (1, SUNFLOWER, 0)]))
    clay = mix(ORANGE, CORAL, 0.35)
    flame = ("M128,{t} C144,{a} 156,{b} 156,128 C156,144 144,154 128,154 C112,154 100,144 100,128 "
             "C100,{b} 112,{a} 128,{t} Z")
    body += [circle(128, 118, 100, "url(#diyaGlow)"),
             path(flame.format(t=52, a=84, b=108), SUNFLOWER),
             '<g transform="translate(128 154) scale(0.62) translate(-128 -154)">',
             path(flame.format(t=52, a=84, b=108), ORANGE), "</g>",
             ellipse(128, 136, 8, 14, WHITE, opacity=0.85),
             # the lamp: a bowl with a pinched lip, oil inside
             rounded_fill("M186,156 L228,138 L204,178 Z", clay, 10),
             path("M40,154 L216,154 C212,192 172,214 128,214 C84,214 44,192 40,154 Z", clay),
             path("M216,154 C212,192 172,214 128,214 C160,200 184,184 190,154 Z", dark(clay, 0.15)),
             ellipse(128, 154, 88, 14, dark(clay, 0.1)),
             ellipse(128, 154, 74, 9, dark(clay, 0.45)),
             line_path("M128,154 L128,144", INK, 4),
             line_path("M64,178 C90,194 166,194 192,178", SUNFLOWER, 5, opacity=0.8)]
    body += [circle(x, 192, 4, SUNFLOWER) for x in (96, 128, 160)]
    for x, y, r in ((40, 60, 10), (214, 54, 12), (58, 116, 7), (206, 112, 7), (30, 212, 6), (226, 214, 6)):
        body.append(sparkle(x, y, r, SUNFLOWER))
    return svg(256, 256, body, defs)


def speech_bubble(x, y, w, h, tail, color):
    """A bubble with a darker lip; tail is the three corners of its pointer."""
    return [rounded_fill(polygon_d([(px, py + 8) for px, py in tail]), dark(color, 0.22), 8),
            rect(x, y + 8, w, h, 30, dark(color, 0.22)),
            rounded_fill(polygon_d(tail), color, 8),
            rect(x, y, w, h, 30, color)]


def sound_bars(cx, cy, color):
    return [line_path(f"M{cx + dx},{cy - hh} L{cx + dx},{cy + hh}", color, 9)
            for dx, hh in ((-32, 6), (-16, 16), (0, 24), (16, 16), (32, 6))]


def thumb_homophones():
    body = card(light(MINT, 0.35))
    body += speech_bubble(22, 40, 128, 92, [(50, 120), (42, 160), (86, 126)], CORAL)
    body += sound_bars(86, 86, WHITE)
    body += speech_bubble(106, 112, 128, 92, [(206, 190), (216, 230), (172, 196)], SKY)
    body += sound_bars(170, 158, WHITE)
    body += [rect(34, 50, 30, 8, 4, WHITE, opacity=0.4), rect(118, 122, 30, 8, 4, WHITE, opacity=0.4),
             sparkle(206, 58, 12, WHITE), sparkle(50, 206, 9, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_compounds():
    body = card(light(VIOLET, 0.3))
    body += [ellipse(128, 204, 104, 9, INK, opacity=0.14),
             rect(24, 88, 208, 104, 24, dark(SUNFLOWER, 0.25))]
    body += tile(24, 80, 104, SUNFLOWER) + tile(128, 80, 104, SKY)
    body += stroke_text("S", 56, 158, 50, INK) + stroke_text("D", 163, 158, 50, INK)
    # the join: a clasp across the seam
    body += [circle(128, 134, 26, dark(CORAL, 0.22)), circle(128, 130, 26, CORAL),
             line_path("M128,118 L128,142 M116,130 L140,130", WHITE, 7),
             sparkle(212, 52, 12, WHITE), sparkle(46, 48, 9, SUNFLOWER)]
    return svg(256, 256, body)


def thumb_idioms():
    body = card(light(SKY, 0.45))
    pig = light(CORAL, 0.45)
    deep = dark(pig, 0.12)
    body += [ellipse(54, 210, 34, 14, WHITE), ellipse(82, 202, 26, 14, WHITE),
             ellipse(196, 212, 36, 14, WHITE), ellipse(220, 204, 20, 12, WHITE),
             ellipse(200, 50, 22, 10, WHITE), ellipse(214, 44, 14, 9, WHITE),
             # when pigs fly: the far wing, legs, body, head
             path("M150,112 C150,72 180,52 206,56 C198,66 204,72 194,80 C202,88 192,96 180,98 "
                  "C182,108 168,114 150,112 Z", light(SKY, 0.7)),
             line_path("M104,168 L100,184 M124,172 L124,188 M160,172 L160,188 M180,166 L184,182", deep, 12),
             line_path("M190,140 C204,132 208,146 198,148 C190,150 194,136 206,132", deep, 4),
             ellipse(140, 140, 56, 40, pig),
             circle(88, 124, 36, pig),
             rounded_fill("M66,96 L62,74 L84,90 Z", deep, 8), rounded_fill("M106,92 L114,72 L118,96 Z", deep, 8),
             ellipse(58, 134, 14, 16, deep), circle(54, 130, 3, dark(pig, 0.4)), circle(55, 140, 3, dark(pig, 0.4)),
             circle(82, 114, 7, INK), circle(84, 111, 2.5, WHITE),
             ellipse(98, 142, 9, 6, CORAL, opacity=0.5),
             line_path("M74,148 C80,154 88,154 92,150", dark(pig, 0.4), 4),
             path("M132,118 C128,78 156,54 184,54 C176,64 182,72 172,80 C180,88 170,96 158,98 "
                  "C162,108 148,118 132,118 Z", WHITE),
             line_path("M146,104 L166,86 M140,90 L162,70", light(SKY, 0.4), 3),
             line_path("M112,164 C128,172 156,172 172,164", WHITE, 6, opacity=0.4),
             sparkle(40, 50, 11, WHITE), sparkle(224, 118, 8, WHITE)]
    return svg(256, 256, body)


def thumb_rhymes():
    body = card(light(SUNFLOWER, 0.35))
    page = [rect(46, 44, 148, 176, 18, dark(PAPER, 0.14)), rect(46, 36, 148, 176, 18, PAPER)]
    # rhyming line ends share a colour
    for i, (w, c) in enumerate(((86, CORAL), (64, CORAL), (92, SKY), (70, SKY))):
        y = 70 + i * 34 + (8 if i > 1 else 0)
        page += [rect(66, y - 5, w, 10, 5, dark(PAPER, 0.3)), circle(66 + w + 16, y, 9, c)]
    body += [ellipse(124, 226, 86, 8, INK, opacity=0.14)]
    body += rotated(-5, 120, 128, page)
    body += quill(178, 204, 0.6, -16)
    body += [sparkle(214, 46, 12, WHITE), sparkle(30, 160, 8, WHITE)]
    return svg(256, 256, body)


def thumb_lateral():
    body = card(light(CORAL, 0.4))
    wall = SKY
    bend = "M92,188 C92,132 112,104 150,100 C178,96 196,84 206,66"
    body += [ellipse(118, 222, 80, 8, INK, opacity=0.14),
             rect(44, 80, 132, 132, 26, dark(wall, 0.22)),
             rect(44, 72, 132, 132, 26, light(wall, 0.55)),
             rect(44, 72, 132, 132, 26, "none", stroke=wall, stroke_width=12),
             # the usual way bumps the lid; one thought turns and gets out
             line_path("M146,188 L146,134", dark(wall, 0.1), 10, opacity=0.5),
             arrow_head((146, 150), (146, 134), 12, dark(wall, 0.1), opacity=0.5),
             line_path(bend, dark(MINT, 0.1), 22),
             arrow_head((196, 84), (206, 66), 22, dark(MINT, 0.1)),
             line_path("M96,170 C96,140 104,124 116,114", WHITE, 5, opacity=0.5),
             sparkle(222, 140, 10, WHITE), sparkle(214, 116, 7, SUNFLOWER), sparkle(40, 48, 9, WHITE)]
    return svg(256, 256, body)


def quote_mark(cx, cy, r, color):
    """An opening quotation mark: a round drop with its tail rising to the right."""
    d = (f"M{num(cx - r)},{num(cy)} C{num(cx - r)},{num(cy - r * 1.6)} {num(cx - r * 0.2)},{num(cy - r * 2.3)} "
         f"{num(cx + r * 0.8)},{num(cy - r * 2.5)} C{num(cx + r * 0.1)},{num(cy - r * 2)} {num(cx - r * 0.2)},"
         f"{num(cy - r * 1.5)} {num(cx)},{num(cy - r)} Z")
    return [rounded_fill(d, color, r * 0.3), circle(cx, cy, r, color)]


def thumb_phrases():
    body = card(light(VIOLET, 0.3))
    body += [ellipse(128, 222, 90, 8, INK, opacity=0.14),
             rect(40, 72, 176, 138, 26, dark(PAPER, 0.14)), rect(40, 64, 176, 138, 26, PAPER)]
    body += [rect(74, y, w, 10, 5, dark(PAPER, 0.3)) for y, w in ((110, 108), (132, 92), (154, 100))]
    body += [rect(74, 176, 56, 10, 5, SKY)]
    for cx in (56, 96):
        body += ['<g transform="translate(0 6)">'] + quote_mark(cx, 80, 17, dark(CORAL, 0.22)) + ["</g>"]
        body += quote_mark(cx, 80, 17, CORAL)
    for cx in (160, 200):
        q = ['<g transform="translate(0 6)">'] + quote_mark(cx, 196, 17, dark(CORAL, 0.22)) + ["</g>"]
        body += q[:1] + rotated(180, cx, 196 - 17 * 0.9, q[1:-1]) + q[-1:]
        body += rotated(180, cx, 196 - 17 * 0.9, quote_mark(cx, 196, 17, CORAL))
    body += [sparkle(214, 42, 12, WHITE)]
    return svg(256, 256, body)


def thumb_worldfood():
    body = card(light(MINT, 0.35))
    bowl = CORAL
    body += [line_path("M100,70 C88,56 112,46 100,30", WHITE, 9, opacity=0.85),
             line_path("M136,66 C124,52 148,42 136,26", WHITE, 9, opacity=0.85),
             ellipse(128, 220, 86, 9, INK, opacity=0.14),
             ellipse(128, 124, 94, 22, light(ORANGE, 0.45)),
             line_path("M58,124 C70,110 82,134 94,118 C106,104 118,132 130,116 C142,102 154,130 166,116 "
                       "C176,106 186,120 196,118", SUNFLOWER, 7),
             line_path("M70,112 C84,104 96,124 110,110 C124,98 136,120 152,108", light(SUNFLOWER, 0.2), 6),
             ellipse(172, 114, 20, 13, WHITE), ellipse(172, 116, 10, 8, ORANGE),
             circle(92, 110, 12, PAPER), path("M92,104 A6,6 0 1 1 86,110", "none", stroke=CORAL, stroke_width=3),
             circle(124, 106, 5, "none", stroke=MINT, stroke_width=4),
             circle(140, 122, 5, "none", stroke=MINT, stroke_width=4),
             circle(110, 124, 5, "none", stroke=MINT, stroke_width=4),
             line_path("M150,118 L228,40", WOOD, 8), line_path("M162,120 L236,58", dark(WOOD, 0.1), 8),
             # the bowl's front half and its foot
             rect(98, 204, 60, 16, 6, dark(bowl, 0.25)),
             path("M34,124 L222,124 C218,180 178,212 128,212 C78,212 38,180 34,124 Z", bowl),
             path("M222,124 C218,180 178,212 128,212 C166,198 190,170 196,124 Z", dark(bowl, 0.14)),
             line_path("M56,154 C68,146 80,162 92,154 C104,146 116,162 128,154 C140,146 152,162 164,154 "
                       "C176,146 188,162 200,154", WHITE, 5, opacity=0.8),
             line_path("M60,136 C64,150 70,160 78,168", WHITE, 7, opacity=0.45)]
    return svg(256, 256, body)


def thumb_insects():
    body = card(light(SKY, 0.4))
    leaf = MINT
    shell = CORAL
    body += [ellipse(128, 228, 84, 8, INK, opacity=0.14),
             path("M36,218 C36,118 110,44 222,38 C222,146 148,218 36,218 Z", leaf),
             path("M36,218 C116,212 184,168 222,38 C222,146 148,218 36,218 Z", dark(leaf, 0.12)),
             line_path("M40,214 C90,170 150,110 216,44", dark(leaf, 0.3), 5),
             ellipse(142, 134, 50, 46, INK, opacity=0.15)]
    bug = [line_path("M122,70 C118,56 108,50 100,52 M134,70 C138,56 148,50 156,52", INK, 4),
           circle(100, 52, 5, INK), circle(156, 52, 5, INK),
           line_path("M84,116 L72,110 M84,142 L70,146 M90,166 L80,178 M172,116 L184,110 M172,142 L186,146 "
                     "M166,166 L176,178", INK, 6),
           circle(128, 88, 24, INK),
           circle(118, 82, 5, WHITE), circle(138, 82, 5, WHITE),
           circle(128, 136, 48, shell),
           path("M128,88 A48,48 0 0 1 128,184 A30,48 0 0 0 128,88 Z", dark(shell, 0.14)),
           line_path("M128,90 L128,182", INK, 5)]
    bug += [circle(x, y, r, INK) for x, y, r in ((104, 116, 9), (152, 116, 9), (100, 150, 8), (156, 150, 8),
                                                (116, 170, 6), (140, 170, 6))]
    bug += [line_path("M96,108 A36,36 0 0 1 112,96", WHITE, 6, opacity=0.6)]
    body += rotated(-24, 128, 130, bug)
    return svg(256, 256, body)


def thumb_mindbenders():
    body = card(light(ORANGE, 0.35))
    cx, cy = 128, 128
    wall = VIOLET
    # rings open at the top, the bottom and the right; spokes close off the wrong ways round
    walls = [arc_d(cx, cy, 80, -70, 250), arc_d(cx, cy, 56, 108, 432), arc_d(cx, cy, 32, 22, 338)]
    for a, r0, r1 in ((0, 56, 80), (45, 56, 80), (180, 32, 56), (-45, 32, 56)):
        t = math.radians(a)
        walls.append(f"M{num(cx + r0 * math.cos(t))},{num(cy + r0 * math.sin(t))} "
                     f"L{num(cx + r1 * math.cos(t))},{num(cy + r1 * math.sin(t))}")
    d = " ".join(walls)
    body += [circle(cx, cy + 8, 100, dark(PAPER, 0.16)), circle(cx, cy, 100, PAPER),
             line_path(d, dark(wall, 0.25), 12, transform="translate(0 4)"),
             line_path(d, wall, 12),
             rounded_fill(polygon_d(star_points(cx, cy + 1, 15, 7)), SUNFLOWER, 4),
             circle(cx, cy - 100 + 12, 9, CORAL),
             sparkle(222, 40, 11, WHITE), sparkle(36, 214, 9, WHITE)]
    return svg(256, 256, body)


# ---------------------------------------------------------------------------------------------------------------
# Menu marks: drawn white so they read on every category colour and on the level cells


def chevron():
    return svg(256, 256, [line_path("M100,64 L164,128 L100,192", WHITE, 34)])


def progress():
    body = [circle(128, 128, 104, WHITE, opacity=0.35),
            circle(128, 128, 84, WHITE),
            line_path("M86,130 L116,160 L172,100", dark(MINT, 0.1), 26)]
    return svg(256, 256, body)


def lock_white():
    body = [line_path("M84,118 L84,92 A44,44 0 0 1 172,92 L172,118", WHITE, 24, opacity=0.9),
            rect(48, 108, 160, 116, 28, WHITE),
            circle(128, 156, 17, dark(CORAL, 0.1)),
            rounded_fill("M122,160 L134,160 L137,190 L119,190 Z", dark(CORAL, 0.1), 8)]
    return svg(256, 256, body)


# ---------------------------------------------------------------------------------------------------------------
# Language buttons: speech bubbles with the language's two letters


def bubble(color, code):
    d = ("M64,40 L192,40 Q232,40 232,80 L232,152 Q232,192 192,192 L104,192 L58,230 L66,192 Q24,190 24,152 L24,80 "
         "Q24,40 64,40 Z")
    size = 84
    width = text_width(code) * size / 10 + STROKE * size / 10
    body = [ground_shadow(128, 242, 80, 7),
            rounded_fill(d, dark(color, 0.22), 10, transform="translate(0 10)"),
            rounded_fill(d, color, 10)]
    body += stroke_text(code, 128 - width / 2, 116 + size / 2, size, WHITE)
    return svg(256, 256, body)


def letter_t(cx, top, height, width):
    return line_path(f"M{num(cx - width / 2)},{num(top)} L{num(cx + width / 2)},{num(top)} "
                     f"M{num(cx)},{num(top)} L{num(cx)},{num(top + height)}", WHITE, max(10, height / 7))


def text_normal():
    return svg(256, 256, badge(SKY, [letter_t(128, 86, 84, 76)]))


def text_large():
    return svg(256, 256, badge(VIOLET, [letter_t(92, 116, 64, 52), letter_t(156, 66, 124, 96)]))


def motion_full():
    glyph = [line_path("M56,150 C84,90 112,90 128,126 C144,162 172,162 200,102", WHITE, 16),
             circle(200, 102, 16, WHITE)]
    return svg(256, 256, badge(ORANGE, glyph))


def motion_reduced():
    glyph = [line_path("M60,126 L196,126", WHITE, 16), circle(196, 126, 16, WHITE)]
    return svg(256, 256, badge(MINT, glyph))


def theme_light():
    rays = " ".join(f"M{num(128 + 58 * math.cos(a))},{num(126 + 58 * math.sin(a))} "
                    f"L{num(128 + 80 * math.cos(a))},{num(126 + 80 * math.sin(a))}"
                    for a in (i * math.pi / 4 for i in range(8)))
    return svg(256, 256, badge(SUNFLOWER, [circle(128, 126, 38, WHITE), line_path(rays, WHITE, 14)]))


def theme_dark():
    moon = "M150,62 A68,68 0 1 0 194,162 A56,56 0 1 1 150,62 Z"
    return svg(256, 256, badge(VIOLET, [path(moon, WHITE)]))


def theme_system():
    half = "M128,60 A66,66 0 0 0 128,192 Z"
    return svg(256, 256, badge(SKY, [circle(128, 126, 66, "none", stroke=WHITE, stroke_width=14), path(half, WHITE)]))


# ---------------------------------------------------------------------------------------------------------------

PICTURES = {
    "Hints/solve_puzzle.svg": solve_puzzle,
    "Hints/remove_letters.svg": remove_letters,
    "Hints/reveal_letter.svg": reveal_letter,
    "earn_coins.svg": earn_coins,
    "UI/coin.svg": coin,
    "UI/lock.svg": lock,
    "UI/back.svg": back,
    "UI/settings.svg": settings,
    "UI/language.svg": language,
    "UI/sound_on.svg": sound_on,
    "UI/sound_off.svg": sound_off,
    "UI/vibrate_on.svg": vibrate_on,
    "UI/vibrate_off.svg": vibrate_off,
    "UI/text_normal.svg": text_normal,
    "UI/text_large.svg": text_large,
    "UI/motion_full.svg": motion_full,
    "UI/motion_reduced.svg": motion_reduced,
    "UI/theme_light.svg": theme_light,
    "UI/theme_dark.svg": theme_dark,
    "UI/theme_system.svg": theme_system,
    "UI/privacy.svg": privacy,
    "UI/share.svg": share,
    "UI/star.svg": star,
    "UI/check.svg": check,
    "UI/clear.svg": clear,
    "UI/gift.svg": gift,
    "UI/play.svg": play,
    "UI/close.svg": close,
    "UI/chevron.svg": chevron,
    "UI/progress.svg": progress,
    "UI/lock_white.svg": lock_white,
    "UI/logo.svg": logo,
    "UI/logo_dark.svg": logo_dark,
    "Backgrounds/paper.svg": paper,
    "Thumbnail/kitchen.svg": thumb_kitchen,
    "Thumbnail/numbers.svg": thumb_numbers,
    "Thumbnail/animals.svg": thumb_animals,
    "Thumbnail/nature.svg": thumb_nature,
    "Thumbnail/home.svg": thumb_home,
    "Thumbnail/space.svg": thumb_space,
    "Thumbnail/fruit.svg": thumb_fruit,
    "Thumbnail/sports.svg": thumb_sports,
    "Thumbnail/music.svg": thumb_music,
    "Thumbnail/body.svg": thumb_body,
    "Thumbnail/clothes.svg": thumb_clothes,
    "Thumbnail/jobs.svg": thumb_jobs,
    "Thumbnail/school.svg": thumb_school,
    "Thumbnail/transport.svg": thumb_transport,
    "Thumbnail/ocean.svg": thumb_ocean,
    "Thumbnail/garden.svg": thumb_garden,
    "Thumbnail/toys.svg": thumb_toys,
    "Thumbnail/tools.svg": thumb_tools,
    "Thumbnail/shapes.svg": thumb_shapes,
    "Thumbnail/celebrations.svg": thumb_celebrations,
    "Thumbnail/world.svg": thumb_world,
    "Thumbnail/town.svg": thumb_town,
    "Thumbnail/legends.svg": thumb_legends,
    "Thumbnail/science.svg": thumb_science,
    "Thumbnail/time.svg": thumb_time,
    "Thumbnail/birds.svg": thumb_birds,
    "Thumbnail/dinosaurs.svg": thumb_dinosaurs,
    "Thumbnail/technology.svg": thumb_technology,
    "Thumbnail/landmarks.svg": thumb_landmarks,
    "Thumbnail/worldmyths.svg": thumb_worldmyths,
    "Thumbnail/inventions.svg": thumb_inventions,
    "Thumbnail/weather.svg": thumb_weather,
    "Thumbnail/winter.svg": thumb_winter,
    "Thumbnail/spring.svg": thumb_spring,
    "Thumbnail/harvest.svg": thumb_harvest,
    "Thumbnail/halloween.svg": thumb_halloween,
    "Thumbnail/lunarnewyear.svg": thumb_lunarnewyear,
    "Thumbnail/diwali.svg": thumb_diwali,
    "Thumbnail/homophones.svg": thumb_homophones,
    "Thumbnail/compounds.svg": thumb_compounds,
    "Thumbnail/idioms.svg": thumb_idioms,
    "Thumbnail/rhymes.svg": thumb_rhymes,
    "Thumbnail/lateral.svg": thumb_lateral,
    "Thumbnail/phrases.svg": thumb_phrases,
    "Thumbnail/worldfood.svg": thumb_worldfood,
    "Thumbnail/insects.svg": thumb_insects,
    "Thumbnail/mindbenders.svg": thumb_mindbenders,
    "Languages/english.svg": lambda: bubble(SKY, "EN"),
    "Languages/deutsch.svg": lambda: bubble(ORANGE, "DE"),
    "Languages/francais.svg": lambda: bubble(VIOLET, "FR"),
    "Languages/espanol.svg": lambda: bubble(CORAL, "ES"),
}


# Other languages name their categories differently but share the drawing of the same theme.
THUMBNAIL_ALIASES = {
    "de-kueche": "kitchen", "de-essen": "fruit", "de-tiere": "animals", "de-natur": "nature", "de-zuhause": "home",
    "de-zahlen": "numbers", "de-weltall": "space", "de-beruf": "jobs", "de-sport": "sports", "de-stadt": "town",
    "fr-cuisine": "kitchen", "fr-animaux": "animals", "fr-nature": "nature", "fr-maison": "home",
    "fr-nombres": "numbers", "fr-espace": "space", "fr-metiers": "jobs", "fr-sport": "sports", "fr-ville": "town",
    "fr-ecole": "school", "fr-vetements": "clothes",
    "es-cocina": "kitchen", "es-animales": "animals", "es-naturaleza": "nature", "es-casa": "home",
    "es-numeros": "numbers", "es-espacio": "space", "es-oficios": "jobs", "es-deporte": "sports",
    "es-ciudad": "town", "es-escuela": "school",
    "de-voegel": "birds", "de-technik": "technology", "de-feste": "celebrations", "de-wahrzeichen": "landmarks",
    "de-gleichklang": "homophones", "de-wortbau": "compounds", "de-redewendungen": "idioms", "de-reime": "rhymes",
    "de-querdenken": "lateral", "de-sprueche": "phrases",
    "fr-oiseaux": "birds", "fr-fetes": "celebrations", "fr-techno": "technology", "fr-monuments": "landmarks",
    "fr-homophones": "homophones", "fr-composes": "compounds", "fr-expressions": "idioms", "fr-rimes": "rhymes",
    "fr-locutions": "phrases",
    "es-aves": "birds", "es-tecnologia": "technology", "es-fiestas": "celebrations", "es-homofonos": "homophones",
    "es-compuestas": "compounds", "es-modismos": "idioms", "es-dichos": "phrases", "es-rimas": "rhymes",
    "es-ingenio": "lateral", "es-leyendas": "worldmyths",
}
PICTURES.update({f"Thumbnail/{name}.svg": PICTURES[f"Thumbnail/{theme}.svg"]
                 for name, theme in THUMBNAIL_ALIASES.items()})


def main():
    for name, draw in PICTURES.items():
        target = os.path.normpath(os.path.join(ROOT, name))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(draw())
        print(os.path.relpath(target, os.path.join(ROOT, "..", "..")))


if __name__ == "__main__":
    main()
