"""The kitchen machines at their four upgrade levels, the grills, the fryer, trays and dishes.

Each level is visibly a better machine: level 1 a plain box with one outlet, then more outlets
(one per cup it fills), chrome trim, a lit sign, and at level 4 a gold-trimmed deluxe model.
Machine pictures use the machine's own units with the cups, animations and bars placed by the
layout data (y up there, y down here: svg y = height - layout y).
"""

from kit import INK, OW, P, darker, lighter, picked

FOOD, DRINK = "foodRes", "drinkRes"
DRINK_W, DRINK_H = 116, 150
OUTLETS = {1: [55], 2: [35, 75], 3: [25, 55, 85], 4: [20, 45, 70, 95]}
TRIM = {1: None, 2: P["steel"], 3: P["steel"], 4: P["gold"]}


def jobs(jobs):
    for kind, colour in (("coffee", "#8a5a3c"), ("soda", P["tomato"]), ("icecream", P["pink"])):
        for level in (1, 2, 3, 4):
            name = f"{kind}machine{level}.png"
            jobs.add((DRINK, name), DRINK_W, DRINK_H, lambda s, k=kind, c=colour, l=level: drink_machine(s, k, c, l))
            if kind == "icecream":
                jobs.add((DRINK, f"icecreammachine{level}_work.png"), DRINK_W, DRINK_H,
                         lambda s, c=colour, l=level: drink_machine(s, "icecream", c, l, working=True))
    for level in (1, 2, 3, 4):
        jobs.add((FOOD, f"chipsMachine{level}.png"), 120, 120, lambda s, l=level: fryer(s, l, False))
        jobs.add((FOOD, f"chipsMachine{level}_work.png"), 120, 120, lambda s, l=level: fryer(s, l, True))
        jobs.add((FOOD, f"baconMachine{level}.png"), 128, 120, lambda s, l=level: griddle(s, l))
    jobs.add((FOOD, "hotdogMachine.png"), 120, 96, sausage_grill)
    jobs.add((FOOD, "tray1.png"), 96, 56, tray, [((FOOD, "tray1_sel.png"), picked)])
    for i, colour in enumerate(("#ffffff", P["sky"], P["mint"], P["mustard"]), 1):
        jobs.add((FOOD, f"dish_0{i}.png"), 76, 44, lambda s, c=colour: dish(s, c),
                 [((FOOD, f"dish_0{i}_sel.png"), picked)])


def stars(s, cx, y, n, size=4.2, colour=None):
    colour = colour or P["gold"]
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * size * 2.4
        s.path(star_d(x, y, size), colour, outline=OW * 0.6)


def star_d(cx, cy, r, inner=0.45, points=5):
    import math
    pts = []
    for i in range(points * 2):
        a = math.radians(-90 + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + math.cos(a) * rr:.2f},{cy + math.sin(a) * rr:.2f}")
    return "M" + " L".join(pts) + " Z"


def drink_machine(s, kind, colour, level, working=False):
    w, h = s.width, s.height
    trim = TRIM[level]
    body = colour if level > 1 else mix_flat(colour)
    radius = 4 + level * 2
    # Feet and shadow.
    s.ellipse(w / 2, h - 3, w / 2 - 4, 3, "#000000", outline=0, flat=True, opacity=0.18)
    for x in (12, w - 18):
        s.rect(x, h - 9, 6, 8, darker(body, 0.4), r=2)
    # Body.
    s.rect(4, 16, w - 8, h - 24, body, r=radius)
    if trim:
        s.rect(4, 16, w - 8, 10, trim, r=radius)
        s.rect(4, h - 20, w - 8, 10, trim, r=4)
    else:
        # The first model: plain panels held by screws.
        for x, y in ((9, 21), (w - 9, 21), (9, h - 14), (w - 9, h - 14)):
            s.circle(x, y, 1.4, darker(body, 0.3), outline=0.5)
    if level >= 3:
        # Chrome side rails and a coloured band across the front.
        for x in (4, w - 10):
            s.rect(x, 26, 6, h - 46, trim, r=3, outline=OW * 0.7)
        s.rect(10, 66, w - 20, 5, lighter(colour, 0.45) if level == 3 else P["mustard"], outline=0, flat=True)
    if level == 4:
        # The deluxe model wears a crown.
        s.path(f"M{w / 2 - 16},16 L{w / 2 - 18},4 L{w / 2 - 8},10 L{w / 2},1 L{w / 2 + 8},10 L{w / 2 + 18},4 "
               f"L{w / 2 + 16},16 Z", P["gold"], OW)
        for x in (w / 2 - 18, w / 2, w / 2 + 18):
            s.circle(x, 3 if x != w / 2 else 1.5, 1.8, P["cherry"], outline=0.6)
    # The head: a sign with the machine's word and its level stars.
    head_y = 24
    sign = {"coffee": "COFFEE", "soda": "SODA", "icecream": "ICE CREAM"}[kind]
    panel = "#fff4de" if level < 3 else ("#3a2a28" if level == 3 else "#2b2040")
    s.rect(14, head_y + 4, w - 28, 22, panel, r=6, outline=OW)
    text_colour = darker(colour, 0.3) if level < 3 else (P["mustard"] if level == 3 else "#ffe680")
    s.text(w / 2, head_y + 19, sign, 9 if len(sign) < 7 else 8, text_colour)
    if level == 4:
        for i in range(9):
            s.circle(18 + i * (w - 36) / 8, head_y + 2, 1.6, "#fff3a0" if i % 2 else "#ffb0c8", outline=0.6)
    stars(s, w / 2, head_y + 34, level, size=3.4)
    # Controls: buttons per outlet on level 2 and up, a gauge on 3 and up.
    if level >= 2:
        for i, x in enumerate(OUTLETS[level]):
            s.circle(x, head_y + 43, 2.6, [P["leaf"], P["sky"], P["mustard"], P["tomato"]][i], outline=OW * 0.7)
    if level >= 3:
        s.circle(w - 16, head_y + 34, 5, "#ffffff", outline=OW * 0.8)
        s.line([(w - 16, head_y + 34), (w - 13, head_y + 31)], INK, width=0.9)
    # The recess where the cups stand.
    recess_top, recess_bottom = 72, 134
    s.rect(10, recess_top, w - 20, recess_bottom - recess_top, "#3b3036", r=6, outline=OW)
    s.rect(12, recess_top + 2, w - 24, 8, "#55484e", r=4, outline=0, flat=True)
    # Outlets over each cup place.
    for x in OUTLETS[level]:
        nozzle = trim or lighter(body, 0.2)
        s.rect(x - 5, recess_top - 2, 10, 6, nozzle, r=2)
        s.rect(x - 2.5, recess_top + 4, 5, 4, darker(nozzle, 0.2), r=1)
        if kind == "icecream" and working:
            s.path(f"M{x - 3},{recess_top + 8} Q{x - 4},{recess_top + 14} {x},{recess_top + 18} "
                   f"Q{x + 4},{recess_top + 14} {x + 3},{recess_top + 8} Z", "#ffd3e2", outline=OW * 0.7)
    # Drip tray with a grille.
    s.rect(8, recess_bottom - 4, w - 16, 8, trim or P["steel_dark"], r=3)
    for x in range(14, w - 12, 6):
        s.line([(x, recess_bottom - 2), (x, recess_bottom + 2)], darker(trim or P["steel_dark"], 0.35), width=0.8)
    if kind == "icecream":
        lamp = "#7dff8a" if working else "#5a6a5c"
        s.circle(14, head_y + 34, 3.2, lamp, outline=OW * 0.7, flat=True)
    s.gloss(9, 30, 3, h - 60, r=1.5, opacity=0.35 if level > 1 else 0.2)


def mix_flat(colour):
    # The first model is the plainest: a duller body.
    return darker(colour, 0.08)


def fryer(s, level, working):
    """The chips fryer. Its picture is centred on the counter at height 40, so the visible
    machine spans x 22..98 and y 20..100 of its 120 x 120 units (svg y down); the smoke rises
    at 50, 70 from the bottom, over the oil."""
    x0, x1, bottom = 22, 98, 100
    w = x1 - x0
    cx = (x0 + x1) / 2
    trim = TRIM[level] or "#9aa0a6"
    body = [None, "#b9c0c8", "#d6dde4", "#e4eaf0", "#f0e6d0"][level]
    s.ellipse(cx, bottom - 2, w / 2, 3, "#000000", outline=0, flat=True, opacity=0.18)
    s.rect(x0, 58, w, bottom - 60, body, r=3 + level)
    s.rect(x0, 58, w, 6, trim, r=3)
    s.rect(x0 + 8, 68, w - 16, 13, "#ffffff" if level < 3 else "#3a2a28", r=4, outline=OW * 0.8)
    s.text(cx, 78, "FRIES", 7.5, P["tomato"] if level < 3 else P["mustard"])
    for i in range(level):
        s.path(star_d(cx + (i - (level - 1) / 2) * 8, 88, 3), P["gold"], outline=OW * 0.5)
    for i in range(min(level + 1, 4)):
        s.circle(x0 + 8 + i * (w - 16) / 3, 94, 2.4, [P["tomato"], P["mustard"], P["leaf"], P["sky"]][i], outline=OW * 0.6)
    # Oil basin.
    s.rect(x0 + 4, 44, w - 8, 16, "#4a3a30", r=5)
    oil = "#f0b040" if working else "#d09a38"
    s.ellipse(cx, 48, w / 2 - 8, 4, oil, outline=OW * 0.7)
    if working:
        for dx, r in ((-20, 2.2), (-6, 1.6), (8, 2.6), (20, 1.5), (0, 1.2)):
            s.circle(cx + dx, 47 + (dx % 3), r, "#ffe08a", outline=0.6)
        for i in range(6):
            s.rect(cx - 19 + i * 7, 36 + (i % 3) * 2, 4, 11, "#ffd23f", r=1, outline=OW * 0.6)
        s.line([(x1 - 10, 44), (x1 + 2, 30), (x1 + 10, 30)], INK, width=3.4)
        s.line([(x1 - 10, 44), (x1 + 2, 30), (x1 + 10, 30)], P["tomato"], width=2.0)
    else:
        s.rect(cx - 22, 22, 44, 14, "none", r=3, outline=OW)
        for x in range(int(cx - 18), int(cx + 22), 6):
            s.line([(x, 24), (x, 34)], P["steel_dark"], width=0.9)
        s.line([(cx + 22, 28), (x1 + 8, 20)], INK, width=3.4)
        s.line([(cx + 22, 28), (x1 + 8, 20)], P["tomato"], width=2.0)
    if level == 4:
        s.rect(x0, 58, w, 2.5, "#fff3a0", r=1.2, outline=0, flat=True, opacity=0.8)
    s.gloss(x0 + 3, 66, 2.5, bottom - 72, r=1.2)


def griddle(s, level):
    """The bacon grill. Its picture is centred on the counter at height 40, so the visible
    machine spans x 26..102 and y 30..100 of its 128 x 120 units (svg y down), with the hot
    plate around 64, 50 from the bottom where the slice lies."""
    x0, x1, bottom = 26, 102, 100
    w = x1 - x0
    cx = (x0 + x1) / 2
    trim = TRIM[level] or "#8e98a3"
    body = [None, "#6b6e74", "#8a5a3c", "#3a3f48", "#2e2a3a"][level]
    s.ellipse(cx, bottom - 2, w / 2, 3, "#000000", outline=0, flat=True, opacity=0.18)
    s.rect(x0 + 2, 80, w - 4, bottom - 82, body, r=4)
    s.rect(x0 + 10, 83, w - 20, 10, "#fff4de" if level < 3 else "#1e1a22", r=3, outline=OW * 0.6)
    s.text(cx, 90.5, "BACON", 6.5, P["bacon"] if level < 3 else P["gold"])
    for i in range(level):
        s.path(star_d(cx + (i - (level - 1) / 2) * 8, 96.5, 2.4), P["gold"], outline=OW * 0.45)
    # The hot plate.
    s.rect(x0 - 2, 56, w + 4, 26, trim, r=5)
    s.rect(x0 + 3, 60, w - 6, 18, "#3a3436", r=4, outline=OW * 0.8)
    for x in range(x0 + 10, x1 - 6, 9):
        s.line([(x, 62), (x, 76)], "#55494c", width=1.3)
    if level >= 2:
        s.rect(x0 - 6, 62, 6, 14, darker(trim, 0.1), r=2)
        s.rect(x1, 62, 6, 14, darker(trim, 0.1), r=2)
    if level >= 3:
        s.rect(x0 + 4, 44, w - 8, 12, body, r=5)
        for i in range(level):
            s.circle(cx + (i - (level - 1) / 2) * 12, 50, 2.6, "#ffd060", outline=OW * 0.7)
    if level == 4:
        s.path(f"M{x0 + 8},44 L{x0 + 16},34 L{x1 - 16},34 L{x1 - 8},44 Z", P["gold"], OW)
        s.text(cx, 42, "DELUXE", 6, INK)
    s.gloss(x0 + 6, 61, w * 0.4, 2.5, opacity=0.25)


def sausage_grill(s):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 3, w / 2 - 6, 3, "#000000", outline=0, flat=True, opacity=0.18)
    s.rect(6, 14, w - 12, h - 20, P["steel_dark"], r=8)
    s.rect(12, 20, w - 24, h - 40, "#3a3436", r=5, outline=OW)
    for x in (29, 49, 69, 89):
        # A groove for each of the four sausages.
        s.rect(x - 7, 24, 14, h - 48, "#4d4346", r=6, outline=OW * 0.6)
        s.line([(x - 7, 36), (x + 7, 36)], "#66595c", width=1.0)
        s.line([(x - 7, 60), (x + 7, 60)], "#66595c", width=1.0)
    s.rect(6, h - 18, w - 12, 10, P["steel"], r=4)
    s.text(w / 2, h - 10, "HOTDOG", 7.5, P["tomato"])
    s.gloss(10, 16, w - 40, 3, opacity=0.4)


def tray(s):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 6, w / 2 - 6, 4, "#000000", outline=0, flat=True, opacity=0.15)
    s.rect(4, 12, w - 8, h - 20, P["wood_dark"], r=10)
    s.rect(4, 8, w - 8, h - 22, P["wood"], r=10)
    s.rect(12, 14, w - 24, h - 34, lighter(P["wood"], 0.2), r=6, outline=OW * 0.7)
    s.gloss(14, 11, w - 50, 3)


def dish(s, rim):
    w, h = s.width, s.height
    s.ellipse(w / 2, h / 2 + 4, w / 2 - 3, h / 2 - 6, "#000000", outline=0, flat=True, opacity=0.15)
    s.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 5, rim)
    s.ellipse(w / 2, h / 2 - 1, w / 2 - 10, h / 2 - 10, "#ffffff", outline=OW * 0.7)
    s.ellipse(w / 2 - 12, h / 2 - 8, 11, 2, "#ffffff", outline=0, flat=True, opacity=0.6)
