"""Food and drink: ingredient buttons, sandwich layers, hotdogs per content code, cups, desserts,
and the order icons and new-item cards built from the same pieces.

Every piece is a function drawing onto an Svg around a centre, so a hotdog on the tray, its
order icon and its new-item card are the same drawing at different sizes.
"""

import math

from kit import INK, OW, P, darker, f

BUN, BUN_DARK = P["bun"], P["bun_dark"]
SESAME = "#fff3d6"


# Sandwich layers (side view), each about w wide, centred on (cx, cy) -----------------------------

def bun_bottom(s, cx, cy, w, o=OW):
    h = w * 0.3
    s.path(f"M{f(cx - w / 2)},{f(cy - h / 2)} L{f(cx + w / 2)},{f(cy - h / 2)} "
           f"Q{f(cx + w / 2)},{f(cy + h / 2)} {f(cx + w * 0.36)},{f(cy + h / 2)} L{f(cx - w * 0.36)},{f(cy + h / 2)} "
           f"Q{f(cx - w / 2)},{f(cy + h / 2)} {f(cx - w / 2)},{f(cy - h / 2)} Z", BUN, o)
    s.rect(cx - w / 2 + o, cy - h / 2, w - 2 * o, h * 0.22, "#f6d29a", outline=0, flat=True)


def bun_top(s, cx, cy, w, o=OW, seeds=True):
    h = w * 0.5
    top, bottom = cy - h / 2, cy + h / 2
    s.path(f"M{f(cx - w / 2)},{f(bottom)} C{f(cx - w / 2)},{f(top - h * 0.1)} {f(cx + w / 2)},{f(top - h * 0.1)} "
           f"{f(cx + w / 2)},{f(bottom)} Z", BUN, o)
    s.path(f"M{f(cx - w * 0.3)},{f(top + h * 0.3)} Q{f(cx - w * 0.1)},{f(top + h * 0.08)} {f(cx + w * 0.08)},{f(top + h * 0.12)}",
           "none", 0)
    s.curve(f"M{f(cx - w * 0.32)},{f(top + h * 0.38)} Q{f(cx - w * 0.18)},{f(top + h * 0.14)} {f(cx + w * 0.02)},{f(top + h * 0.14)}",
            "#ffffff", width=w * 0.05, opacity=0.5)
    if seeds:
        for i, (dx, dy) in enumerate(((-0.22, 0.42), (-0.05, 0.3), (0.14, 0.36), (0.3, 0.55), (0.02, 0.58),
                                      (-0.32, 0.66), (0.2, 0.72))):
            s.ellipse(cx + dx * w, top + dy * h, w * 0.028, w * 0.016, SESAME, outline=0, flat=True)


def bacon_layer(s, cx, cy, w, o=OW):
    h = w * 0.27
    d = []
    n = 6
    for i in range(n + 1):
        x = cx - w / 2 + w * i / n
        y = cy - h / 2 + (h * 0.25 if i % 2 else -h * 0.05)
        d.append((x, y))
    lower = [(x, y + h * 0.95) for x, y in reversed(d)]
    s.poly(d + lower, P["bacon"], o)
    s.line([(x, y + h * 0.45) for x, y in d], "#f3c9a8", width=h * 0.2)


def leaf_layer(s, cx, cy, w, o=OW):
    h = w * 0.26
    pts = []
    n = 9
    for i in range(n + 1):
        x = cx - w * 0.55 + w * 1.1 * i / n
        pts.append((x, cy + (h * 0.55 if i % 2 else h * 0.15)))
    top = [(cx + w * 0.5, cy - h * 0.3), (cx, cy - h * 0.45), (cx - w * 0.5, cy - h * 0.3)]
    s.poly(pts + top, P["leaf"], o)
    s.line([(cx - w * 0.4, cy + h * 0.05), (cx + w * 0.4, cy + h * 0.05)], P["leaf_dark"], width=w * 0.02)


def cheese_layer(s, cx, cy, w, o=OW):
    h = w * 0.17
    top, bottom = cy - h / 2, cy + h / 2
    pts = [(cx - w * 0.52, top), (cx + w * 0.52, top), (cx + w * 0.52, bottom), (cx + w * 0.3, bottom),
           (cx + w * 0.24, bottom + h * 1.3), (cx + w * 0.16, bottom), (cx - w * 0.12, bottom),
           (cx - w * 0.2, bottom + h * 1.1), (cx - w * 0.28, bottom), (cx - w * 0.52, bottom)]
    s.poly(pts, P["cheese"], o)
    s.circle(cx - w * 0.3, cy, h * 0.22, "#e8b820", outline=0, flat=True)
    s.circle(cx + w * 0.1, cy - h * 0.1, h * 0.18, "#e8b820", outline=0, flat=True)


def slices_layer(s, cx, cy, w, kind, o=OW):
    """A row of slices seen edge-on and a little from above: tomato, cucumber or onion."""
    colour, rim, inner = {
        "tomato": (P["tomato"], P["cherry"], "#ff8a70"),
        "cuke": (P["cuke"], "#3f8a2c", "#d8f0b0"),
        "onion": ("#f6ecf8", "#b48ac4", "#ffffff"),
    }[kind]
    h = w * 0.3
    n = 3
    for i in range(n):
        x = cx - w * 0.34 + w * 0.34 * i
        s.ellipse(x, cy, w * 0.2, h * 0.54, rim, o)
        s.ellipse(x, cy - h * 0.06, w * 0.16, h * 0.38, colour if kind != "onion" else inner, 0)
        if kind == "tomato":
            for dx in (-0.07, 0.0, 0.07):
                s.ellipse(x + dx * w, cy - h * 0.05, w * 0.018, h * 0.12, "#ffd7a8", outline=0, flat=True)
        elif kind == "cuke":
            for dx in (-0.06, 0.06):
                s.ellipse(x + dx * w, cy - h * 0.05, w * 0.015, h * 0.1, "#f0fff0", outline=0, flat=True)
        else:
            s.ellipse(x, cy - h * 0.06, w * 0.1, h * 0.22, "none", outline=w * 0.015, ink=rim)


LAYERS = {
    "2": bacon_layer,
    "3": leaf_layer,
    "4": cheese_layer,
    "5": lambda s, cx, cy, w, o=OW: slices_layer(s, cx, cy, w, "tomato", o),
    "6": lambda s, cx, cy, w, o=OW: slices_layer(s, cx, cy, w, "cuke", o),
    "7": lambda s, cx, cy, w, o=OW: slices_layer(s, cx, cy, w, "onion", o),
}


def hamburger(s, cx, bottom, w, code, o=OW):
    """A whole burger for its content code, standing on `bottom`."""
    step = w * 0.17
    y = bottom - w * 0.15
    if "1" in code:
        bun_bottom(s, cx, y, w, o)
    y -= step * 0.9
    for digit in sorted(code.replace("1", ""), reverse=False):
        LAYERS[digit](s, cx, y, w * 1.04, o)
        y -= step
    if "1" in code:
        bun_top(s, cx, y - w * 0.08, w, o)


# Hotdogs ----------------------------------------------------------------------------------------

def hotdog(s, cx, cy, w, code, o=OW):
    """A hotdog seen from the front and a little above. Digits: 1 roll, 2 sausage, 3 lettuce,
    4 salad sauce, 5 ketchup, 6 tomato slices. Every topping has its own shape and colour, so
    they stay apart when small: frilly green edge, white zigzag, red zigzag, round red slices."""
    h = w * 0.42
    top = cy - h / 2
    if "1" in code:
        # Back half of the roll.
        s.path(f"M{f(cx - w * 0.43)},{f(cy)} Q{f(cx - w * 0.45)},{f(top)} {f(cx - w * 0.28)},{f(top)} "
               f"L{f(cx + w * 0.28)},{f(top)} Q{f(cx + w * 0.45)},{f(top)} {f(cx + w * 0.43)},{f(cy)} Z",
               darker(BUN, 0.08), o)
    if "3" in code:
        pts = []
        n = 12
        # The leaf's frilly edge stands above the sausage so it shows under any topping.
        n = 8
        left, right = cx - w * 0.42, cx + w * 0.42
        step = (right - left) / n
        d = f"M{f(left)},{f(cy + h * 0.1)} L{f(left)},{f(cy - h * 0.36)}"
        for i in range(n):
            x = left + step * i
            d += f" Q{f(x + step / 2)},{f(cy - h * 0.78)} {f(x + step)},{f(cy - h * 0.36)}"
        d += f" L{f(right)},{f(cy + h * 0.1)} Z"
        s.path(d, "#5cc43a", o * 0.8)
        s.line([(cx - w * 0.36, cy - h * 0.32), (cx + w * 0.36, cy - h * 0.32)], P["leaf_dark"], width=w * 0.012)
    if "2" in code:
        sy = cy - h * 0.12
        s.rect(cx - w * 0.53, sy - h * 0.19, w * 1.06, h * 0.38, "#a8502e", r=h * 0.19, outline=o)
        s.gloss(cx - w * 0.45, sy - h * 0.14, w * 0.6, h * 0.08, opacity=0.4)
        for dx in (-0.3, -0.1, 0.1, 0.3):
            s.line([(cx + dx * w - w * 0.03, sy + h * 0.08), (cx + dx * w + w * 0.03, sy - h * 0.08)],
                   darker("#a8502e", 0.35), width=w * 0.012)
    if "6" in code:
        for dx in (-0.26, 0.0, 0.26):
            x, y = cx + dx * w, cy - h * 0.3
            s.circle(x, y, w * 0.1, P["cherry"], o * 0.8)
            s.circle(x, y, w * 0.07, "#ff6e55", 0)
            for a in (0, 120, 240):
                s.ellipse(x + math.cos(math.radians(a)) * w * 0.035, y + math.sin(math.radians(a)) * w * 0.035,
                          w * 0.015, w * 0.015, "#ffd7a8", outline=0, flat=True)
    for digit, colour, ink in (("4", "#fff8e0", "#c8b07a"), ("5", "#ff2a1a", "#8a1a12")):
        if digit in code:
            pts = []
            n = 9
            for i in range(n + 1):
                pts.append((cx - w * 0.4 + w * 0.8 * i / n, cy - h * (0.36 if i % 2 else 0.08)))
            s.line(pts, ink, width=w * 0.075)
            s.line(pts, colour, width=w * 0.05)
            s.line([(x - w * 0.01, y - w * 0.01) for x, y in pts[:4]], "#ffffff", width=w * 0.012, opacity=0.6)
    if "1" in code:
        # Front half of the roll.
        s.path(f"M{f(cx - w * 0.44)},{f(cy - h * 0.05)} Q{f(cx - w * 0.47)},{f(cy + h / 2)} {f(cx - w * 0.28)},{f(cy + h / 2)} "
               f"L{f(cx + w * 0.28)},{f(cy + h / 2)} Q{f(cx + w * 0.47)},{f(cy + h / 2)} {f(cx + w * 0.44)},{f(cy - h * 0.05)} "
               f"Q{f(cx)},{f(cy + h * 0.15)} {f(cx - w * 0.44)},{f(cy - h * 0.05)} Z", BUN, o)
        s.curve(f"M{f(cx - w * 0.36)},{f(cy + h * 0.18)} Q{f(cx - w * 0.1)},{f(cy + h * 0.3)} {f(cx + w * 0.1)},{f(cy + h * 0.28)}",
                "#ffffff", width=w * 0.02, opacity=0.45)


# Loose ingredients and sides --------------------------------------------------------------------

def tomato_whole(s, cx, cy, r):
    s.circle(cx, cy, r, P["tomato"])
    s.path(f"M{f(cx)},{f(cy - r * 0.7)} L{f(cx - r * 0.45)},{f(cy - r * 0.95)} L{f(cx - r * 0.1)},{f(cy - r * 0.7)} "
           f"L{f(cx)},{f(cy - r * 1.1)} L{f(cx + r * 0.1)},{f(cy - r * 0.7)} L{f(cx + r * 0.45)},{f(cy - r * 0.95)} Z",
           P["leaf"], OW * 0.8)
    s.ellipse(cx - r * 0.4, cy - r * 0.25, r * 0.22, r * 0.14, "#ffffff", outline=0, flat=True, opacity=0.55)


def cuke_whole(s, cx, cy, w):
    h = w * 0.32
    s.rect(cx - w / 2, cy - h / 2, w, h, "#5aa83c", r=h / 2)
    for i in range(5):
        s.circle(cx - w * 0.32 + i * w * 0.16, cy - h * 0.05 + (i % 2) * h * 0.15, w * 0.015, "#c9eaa0", outline=0, flat=True)
    s.ellipse(cx + w * 0.42, cy, h * 0.22, h * 0.4, "#d8f0b0", OW * 0.8)
    s.gloss(cx - w * 0.38, cy - h * 0.34, w * 0.5, h * 0.16)


def onion_whole(s, cx, cy, r):
    s.path(f"M{f(cx)},{f(cy - r * 1.25)} C{f(cx + r * 0.2)},{f(cy - r * 0.8)} {f(cx + r * 1.15)},{f(cy - r * 0.6)} "
           f"{f(cx + r)},{f(cy + r * 0.3)} C{f(cx + r * 0.85)},{f(cy + r * 1.05)} {f(cx - r * 0.85)},{f(cy + r * 1.05)} "
           f"{f(cx - r)},{f(cy + r * 0.3)} C{f(cx - r * 1.15)},{f(cy - r * 0.6)} {f(cx - r * 0.2)},{f(cy - r * 0.8)} Z",
           "#c58ad6")
    for dx in (-0.4, 0, 0.4):
        s.curve(f"M{f(cx + dx * r * 0.3)},{f(cy - r * 0.9)} Q{f(cx + dx * r * 1.6)},{f(cy)} {f(cx + dx * r * 0.7)},{f(cy + r * 0.8)}",
                "#f0d8f6", width=r * 0.08)
    s.ellipse(cx - r * 0.45, cy - r * 0.2, r * 0.2, r * 0.14, "#ffffff", outline=0, flat=True, opacity=0.5)


def bottle(s, cx, bottom, w, colour, label, cap):
    h = w * 2.1
    top = bottom - h
    s.rect(cx - w * 0.16, top, w * 0.32, h * 0.18, cap, r=w * 0.06)
    s.path(f"M{f(cx - w * 0.2)},{f(top + h * 0.16)} L{f(cx + w * 0.2)},{f(top + h * 0.16)} "
           f"Q{f(cx + w * 0.5)},{f(top + h * 0.3)} {f(cx + w * 0.5)},{f(top + h * 0.45)} L{f(cx + w * 0.5)},{f(bottom - w * 0.1)} "
           f"Q{f(cx + w * 0.5)},{f(bottom)} {f(cx + w * 0.4)},{f(bottom)} L{f(cx - w * 0.4)},{f(bottom)} "
           f"Q{f(cx - w * 0.5)},{f(bottom)} {f(cx - w * 0.5)},{f(bottom - w * 0.1)} L{f(cx - w * 0.5)},{f(top + h * 0.45)} "
           f"Q{f(cx - w * 0.5)},{f(top + h * 0.3)} {f(cx - w * 0.2)},{f(top + h * 0.16)} Z", colour)
    s.rect(cx - w * 0.5 + OW / 2, top + h * 0.5, w - OW, h * 0.26, label, outline=0, flat=True)
    s.gloss(cx - w * 0.38, top + h * 0.32, w * 0.12, h * 0.5, r=w * 0.06)


def sausage_side(s, cx, cy, w, colour="#c0502f", marks=0, vertical=False):
    h = w * 0.3
    if vertical:
        s.rect(cx - h / 2, cy - w / 2, h, w, colour, r=h / 2)
        s.gloss(cx - h * 0.3, cy - w * 0.4, h * 0.2, w * 0.55, r=h * 0.1)
        for i in range(marks):
            y = cy - w * 0.28 + i * w * 0.19
            s.line([(cx - h * 0.3, y + h * 0.15), (cx + h * 0.3, y - h * 0.15)], darker(colour, 0.45), width=h * 0.13)
    else:
        s.rect(cx - w / 2, cy - h / 2, w, h, colour, r=h / 2)
        s.gloss(cx - w * 0.4, cy - h * 0.32, w * 0.55, h * 0.2, r=h * 0.1)
        for i in range(marks):
            x = cx - w * 0.28 + i * w * 0.19
            s.line([(x - h * 0.15, cy + h * 0.3), (x + h * 0.15, cy - h * 0.3)], darker(colour, 0.45), width=h * 0.13)


def chips_box(s, cx, bottom, w, count=9, box=True):
    h = w * 1.05
    top = bottom - h
    for i in range(count):
        x = cx - w * 0.34 + w * 0.68 * i / max(1, count - 1)
        lift = (i * 37 % 5) * w * 0.04
        tilt = (i % 3 - 1) * w * 0.05
        s.poly([(x - w * 0.05, top + h * 0.5), (x + tilt - w * 0.05, top + lift), (x + tilt + w * 0.05, top + lift),
                (x + w * 0.05, top + h * 0.5)], "#ffd23f", OW * 0.8)
    if box:
        s.path(f"M{f(cx - w * 0.46)},{f(top + h * 0.38)} L{f(cx + w * 0.46)},{f(top + h * 0.38)} "
               f"L{f(cx + w * 0.36)},{f(bottom)} L{f(cx - w * 0.36)},{f(bottom)} Z", P["tomato"])
        s.path(f"M{f(cx - w * 0.46)},{f(top + h * 0.38)} Q{f(cx)},{f(top + h * 0.56)} {f(cx + w * 0.46)},{f(top + h * 0.38)}",
               "none", OW)
        s.circle(cx, top + h * 0.72, w * 0.13, P["mustard"], OW * 0.7)
        s.gloss(cx - w * 0.36, top + h * 0.5, w * 0.08, h * 0.36, r=w * 0.04, opacity=0.35)


def dessert(s, cx, cy, w, which):
    if which == 1:  # strawberry cake slice
        s.poly([(cx - w * 0.45, cy + w * 0.3), (cx + w * 0.45, cy + w * 0.3), (cx + w * 0.45, cy - w * 0.05),
                (cx - w * 0.15, cy - w * 0.3), (cx - w * 0.45, cy - w * 0.05)], "#fff1d6")
        s.rect(cx - w * 0.45 + 1, cy + w * 0.08, w * 0.9 - 2, w * 0.06, P["pink"], outline=0, flat=True)
        s.poly([(cx - w * 0.45, cy - w * 0.05), (cx - w * 0.15, cy - w * 0.3), (cx + w * 0.45, cy - w * 0.05),
                (cx + w * 0.45, cy + w * 0.02), (cx - w * 0.45, cy + w * 0.02)], "#ffffff", OW * 0.9)
        s.path(f"M{f(cx - w * 0.05)},{f(cy - w * 0.22)} C{f(cx - w * 0.22)},{f(cy - w * 0.4)} {f(cx - w * 0.12)},{f(cy - w * 0.55)} "
               f"{f(cx - w * 0.02)},{f(cy - w * 0.48)} C{f(cx + w * 0.1)},{f(cy - w * 0.56)} {f(cx + w * 0.16)},{f(cy - w * 0.38)} "
               f"{f(cx - w * 0.05)},{f(cy - w * 0.22)} Z", P["cherry"], OW * 0.9)
        s.path(f"M{f(cx - w * 0.04)},{f(cy - w * 0.5)} l{f(-w * 0.06)},{f(-w * 0.06)} l{f(w * 0.1)},{f(w * 0.02)} Z",
               P["leaf"], OW * 0.6)
    elif which == 2:  # caramel pudding
        s.ellipse(cx, cy + w * 0.33, w * 0.5, w * 0.1, "#ffffff")
        s.path(f"M{f(cx - w * 0.34)},{f(cy + w * 0.3)} L{f(cx - w * 0.24)},{f(cy - w * 0.2)} "
               f"Q{f(cx)},{f(cy - w * 0.3)} {f(cx + w * 0.24)},{f(cy - w * 0.2)} L{f(cx + w * 0.34)},{f(cy + w * 0.3)} Z",
               "#ffd77a")
        s.path(f"M{f(cx - w * 0.25)},{f(cy - w * 0.18)} Q{f(cx)},{f(cy - w * 0.32)} {f(cx + w * 0.25)},{f(cy - w * 0.18)} "
               f"L{f(cx + w * 0.27)},{f(cy - w * 0.05)} Q{f(cx + w * 0.18)},{f(cy + w * 0.05)} {f(cx + w * 0.12)},{f(cy - w * 0.04)} "
               f"Q{f(cx)},{f(cy + w * 0.02)} {f(cx - w * 0.1)},{f(cy - w * 0.04)} Q{f(cx - w * 0.2)},{f(cy + w * 0.06)} "
               f"{f(cx - w * 0.27)},{f(cy - w * 0.05)} Z", "#8a4a1c", OW * 0.9)
        s.gloss(cx - w * 0.2, cy + w * 0.02, w * 0.06, w * 0.22, r=w * 0.03)
    else:  # pink donut
        s.circle(cx, cy, w * 0.44, "#e0a060")
        s.path(f"M{f(cx - w * 0.42)},{f(cy - w * 0.05)} C{f(cx - w * 0.42)},{f(cy - w * 0.5)} {f(cx + w * 0.42)},{f(cy - w * 0.5)} "
               f"{f(cx + w * 0.42)},{f(cy - w * 0.05)} Q{f(cx + w * 0.3)},{f(cy + w * 0.2)} {f(cx + w * 0.18)},{f(cy + w * 0.06)} "
               f"Q{f(cx)},{f(cy + w * 0.28)} {f(cx - w * 0.16)},{f(cy + w * 0.08)} Q{f(cx - w * 0.3)},{f(cy + w * 0.22)} "
               f"{f(cx - w * 0.42)},{f(cy - w * 0.05)} Z", P["pink"], OW * 0.9)
        s.circle(cx, cy - w * 0.04, w * 0.13, "#fff4de", OW * 0.9, flat=True)
        for i, colour in enumerate(("#ffffff", P["sky"], P["mustard"], P["mint"], "#ffffff", P["lilac"])):
            a = math.radians(200 + i * 28)
            x, y = cx + math.cos(a) * w * 0.28, cy - w * 0.04 + math.sin(a) * w * 0.24
            s.line([(x - w * 0.025, y), (x + w * 0.025, y + w * 0.01)], colour, width=w * 0.03)


# Cups -------------------------------------------------------------------------------------------

def coffee_cup(s, cx, bottom, w, fill):
    """fill 0 empty, 1 full with steam."""
    h = w * 0.8
    top = bottom - h
    s.ellipse(cx, bottom - w * 0.02, w * 0.55, w * 0.1, "#ffffff")
    s.path(f"M{f(cx + w * 0.32)},{f(top + h * 0.3)} C{f(cx + w * 0.62)},{f(top + h * 0.25)} {f(cx + w * 0.62)},{f(top + h * 0.75)} "
           f"{f(cx + w * 0.28)},{f(top + h * 0.7)}", "none", OW * 1.8)
    s.curve(f"M{f(cx + w * 0.32)},{f(top + h * 0.3)} C{f(cx + w * 0.62)},{f(top + h * 0.25)} {f(cx + w * 0.62)},{f(top + h * 0.75)} "
            f"{f(cx + w * 0.28)},{f(top + h * 0.7)}", "#ffffff", width=OW * 0.8)
    s.path(f"M{f(cx - w * 0.4)},{f(top + h * 0.12)} L{f(cx + w * 0.4)},{f(top + h * 0.12)} L{f(cx + w * 0.32)},{f(bottom - h * 0.08)} "
           f"Q{f(cx)},{f(bottom + h * 0.02)} {f(cx - w * 0.32)},{f(bottom - h * 0.08)} Z", "#ffffff")
    s.rect(cx - w * 0.36, top + h * 0.42, w * 0.72, h * 0.12, P["tomato"], outline=0, flat=True)
    s.ellipse(cx, top + h * 0.12, w * 0.4, w * 0.09, P["coffee"] if fill else "#e8e4dc", OW * 0.9, flat=True)
    if fill:
        s.ellipse(cx - w * 0.08, top + h * 0.1, w * 0.16, w * 0.035, "#b07a4e", outline=0, flat=True)
        for dx in (-0.15, 0.12):
            s.curve(f"M{f(cx + dx * w)},{f(top - h * 0.02)} q{f(-w * 0.08)},{f(-h * 0.15)} 0,{f(-h * 0.28)} "
                    f"q{f(w * 0.08)},{f(-h * 0.12)} 0,{f(-h * 0.26)}", "#ffffff", width=w * 0.05, opacity=0.8)


def soda_cup(s, cx, bottom, w, level):
    """level 1 empty, 2 a third, 3 two thirds, 4 full with lid and straw."""
    h = w * 1.55
    top = bottom - h
    if level == 4:
        s.line([(cx + w * 0.08, top + h * 0.1), (cx + w * 0.2, top - h * 0.16), (cx + w * 0.34, top - h * 0.16)],
               INK, width=w * 0.16)
        s.line([(cx + w * 0.08, top + h * 0.1), (cx + w * 0.2, top - h * 0.16), (cx + w * 0.34, top - h * 0.16)],
               P["sky"], width=w * 0.1)
    body = (f"M{f(cx - w * 0.46)},{f(top + h * 0.06)} L{f(cx + w * 0.46)},{f(top + h * 0.06)} "
            f"L{f(cx + w * 0.36)},{f(bottom)} L{f(cx - w * 0.36)},{f(bottom)} Z")
    s.path(body, "#ffffff")
    if level > 1:
        frac = {2: 0.36, 3: 0.68, 4: 0.9}[level]
        y = bottom - (h * 0.94) * frac
        k = (y - top - h * 0.06) / (h * 0.94)
        half = w * (0.46 - 0.1 * k)
        s.poly([(cx - half + 0.5, y), (cx + half - 0.5, y), (cx + w * 0.36 - 0.6, bottom - 0.6),
                (cx - w * 0.36 + 0.6, bottom - 0.6)], P["soda"], outline=0)
        for i in range(3):
            s.circle(cx - w * 0.15 + i * w * 0.14, y + (bottom - y) * (0.3 + 0.2 * (i % 2)), w * 0.04, "#ff9a8a",
                     outline=0, flat=True)
    for i in range(2):
        s.rect(cx - w * 0.42 + 0.6, top + h * (0.3 + i * 0.3), w * 0.84 - 1.2, h * 0.07, P["tomato"] if level == 1 else "#ffffff",
               outline=0, flat=True, opacity=0.8 if level == 1 else 0.55)
    s.path(body, "none")
    if level == 4:
        s.rect(cx - w * 0.52, top, w * 1.04, h * 0.09, "#ffffff", r=w * 0.04)
    s.gloss(cx - w * 0.36, top + h * 0.15, w * 0.1, h * 0.65, r=w * 0.05, opacity=0.4)


def icecream_cone(s, cx, bottom, w, stage):
    """stage 1 an empty cone, 2 one swirl, 3 two swirls, 4 the full swirl with a cherry."""
    h = w * 1.7
    cone_top = bottom - h * 0.55
    s.poly([(cx - w * 0.42, cone_top), (cx + w * 0.42, cone_top), (cx, bottom)], "#e6a65a")
    for i in range(3):
        t = 0.25 + i * 0.25
        s.line([(cx - w * 0.42 * (1 - t) , cone_top + (bottom - cone_top) * t),
                (cx + w * 0.42 * (1 - t + 0.1), cone_top + (bottom - cone_top) * (t - 0.25))], "#b8742e", width=w * 0.04)
        s.line([(cx + w * 0.42 * (1 - t), cone_top + (bottom - cone_top) * t),
                (cx - w * 0.42 * (1 - t + 0.1), cone_top + (bottom - cone_top) * (t - 0.25))], "#b8742e", width=w * 0.04)
    scoops = [(0.5, 0.2), (0.38, 0.16), (0.24, 0.13)]
    y = cone_top
    for i in range(stage - 1):
        rx, ry = scoops[i]
        s.ellipse(cx, y - ry * w * 0.6, rx * w, ry * w * 1.2, "#ffd3e2")
        s.curve(f"M{f(cx - rx * w * 0.7)},{f(y - ry * w * 0.5)} Q{f(cx)},{f(y - ry * w * 0.1)} {f(cx + rx * w * 0.7)},{f(y - ry * w * 0.6)}",
                "#f49ac1", width=w * 0.04)
        y -= ry * w * 1.5
    if stage == 4:
        s.circle(cx + w * 0.02, y - w * 0.02, w * 0.1, P["cherry"], OW * 0.8)
        s.curve(f"M{f(cx + w * 0.04)},{f(y - w * 0.1)} q{f(w * 0.04)},{f(-w * 0.12)} {f(w * 0.14)},{f(-w * 0.16)}", INK, width=OW * 0.7)
    if stage > 1:
        s.gloss(cx - w * 0.3, cone_top - w * 0.22, w * 0.16, w * 0.06, opacity=0.6)


# Icons and cards --------------------------------------------------------------------------------

def draw_food(s, code, cx, cy, size):
    """Any food code drawn to fit a box of `size` centred on (cx, cy)."""
    if code.startswith("hamburger"):
        hamburger(s, cx, cy + size * 0.44, size * 0.84, code[9:], o=OW * size / 40)
    elif code.startswith("hotdog"):
        hotdog(s, cx, cy, size * 0.98, code[6:], o=OW * size / 40)
    elif code == "chips":
        chips_box(s, cx, cy + size * 0.45, size * 0.7)
    elif code == "soda":
        soda_cup(s, cx, cy + size * 0.45, size * 0.46, 4)
    elif code == "coffee":
        coffee_cup(s, cx - size * 0.05, cy + size * 0.38, size * 0.68, 1)
    elif code == "icecream":
        icecream_cone(s, cx, cy + size * 0.46, size * 0.5, 4)
    elif code.startswith("dessert"):
        dessert(s, cx, cy + size * 0.05, size * 0.82, int(code[7:]))
