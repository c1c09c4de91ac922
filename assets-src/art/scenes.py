"""Backgrounds and large pictures: the restaurant, stove and cashier desk, the store front by
day and by night and its shutter, the title, level map, shop and results screens, the pause
and story boards and the level target banner.
"""

import math
import random

from kit import INK, OW, P, darker, lighter
import kitchen
import ui

W, H = 800, 480


def jobs(jobs):
    jobs.add((None, "gameScene/bkg.png"), W, H, restaurant)
    jobs.add((None, "gameScene/stove.png"), W, 136, stove)
    jobs.add((None, "gameScene/cashierDesk.png"), 130, 124, cashier_desk)
    jobs.add((None, "cutScene/gate.png"), W, H, gate)
    jobs.add((None, "cutScene/store_open.png"), W, H, lambda s: store_front(s, night=False))
    jobs.add((None, "cutScene/store_close.png"), W, H, lambda s: store_front(s, night=True))
    jobs.add((None, "selectLevel/select_bkg.png"), W, H, level_map)
    jobs.add((None, "turnover/turnover_bkg.png"), 440, 170, target_banner)
    jobs.add((None, "pause/pauseBoard.png"), 380, 320, lambda s: ui.board(s, "#fffaf0", P["wood"], r=22))
    jobs.add((None, "balance_bkg.png"), W, H, results_background)
    jobs.add((None, "shop/shop_bkg.png"), W, H, shop_room)
    jobs.add((None, "gameStart/start_bkg.png"), W, H, title_screen)
    # The story's text box is 360 x 170, its centre 110 above the board's bottom edge; 210 high,
    # the board waits wholly below the screen (its centre at -105) before it rises.
    jobs.add((None, "gameStart/state_board.png"), 400, 210, lambda s: ui.board(s, "#fffaf0", P["wood"], r=20))
    jobs.add((None, "gameStart/menu_stand.png"), 110, 150, menu_stand)


def sky(s, top, bottom, night=False):
    if night:
        s.rect(0, 0, W, bottom, "#2c3566", outline=0, flat=True)
        rng = random.Random(7)
        for _ in range(40):
            s.circle(rng.uniform(0, W), rng.uniform(0, bottom * 0.8), rng.uniform(0.6, 1.6), "#fff6c8", outline=0,
                     flat=True, opacity=0.8)
        s.circle(680, 70, 26, "#fff6c8", outline=0, flat=True)
        s.circle(692, 62, 24, "#2c3566", outline=0, flat=True)
    else:
        s.rect(0, 0, W, bottom, s.shade("#8fd3f2", light=0.3, dark=0.0, vertical=True), outline=0)
        for x, y, k in ((120, 70, 1.0), (520, 50, 1.3), (700, 110, 0.8)):
            cloud(s, x, y, k)


def cloud(s, x, y, k):
    for dx, dy, r in ((0, 0, 22), (24, -10, 26), (52, 0, 20), (26, 8, 20)):
        s.circle(x + dx * k, y + dy * k, r * k, "#ffffff", outline=0, flat=True, opacity=0.95)


def ground(s, top, colour="#8fcf6a"):
    s.rect(0, top, W, H - top, colour, outline=0, flat=True)
    s.rect(0, top, W, 6, darker(colour, 0.15), outline=0, flat=True)


def restaurant(s):
    """The dining room seen from the front: a strip of back wall at the top with windows and the
    entrance on the right (guests walk in from the right at floor height 250), the tiled floor,
    and at the bottom the pass where the loaded dishes wait above the kitchen counter."""
    wall_bottom = 96
    s.rect(0, 0, W, wall_bottom, "#f7e3c3", outline=0, flat=True)
    for x in range(0, W, 36):
        s.rect(x, 0, 18, wall_bottom, "#f2d9b2", outline=0, flat=True)
    # Windows with a sunny street outside.
    for x in (60, 250, 440):
        s.rect(x, 10, 130, 62, "#ffffff", r=5)
        s.rect(x + 6, 16, 118, 50, s.shade("#9fdcf6", 0.3, 0.0, vertical=True), r=3, outline=OW * 0.8)
        s.ellipse(x + 36, 62, 28, 7, "#9ad07a", outline=0, flat=True)
        s.ellipse(x + 92, 61, 32, 8, "#8cc46c", outline=0, flat=True)
        s.line([(x + 65, 16), (x + 65, 66)], "#ffffff", width=3)
        s.line([(x + 16, 24), (x + 30, 38)], "#ffffff", width=3, opacity=0.7)
        s.rect(x - 6, 4, 142, 9, P["tomato"], r=3)
        for i in range(7):
            s.path(f"M{x - 6 + i * 20.3},13 q10.15,8 20.3,0 Z", P["tomato"] if i % 2 else "#ffffff", OW * 0.6)
    # A clock between the first two windows.
    s.circle(220, 38, 18, "#ffffff")
    s.line([(220, 38), (220, 26)], INK, width=2.0)
    s.line([(220, 38), (229, 42)], INK, width=2.0)
    # The entrance: a glass door on the right of the back wall.
    s.rect(672, 0, 118, wall_bottom + 4, P["wood_dark"], r=3)
    s.rect(680, 6, 102, wall_bottom - 2, "#bfe6f5", r=3, outline=OW * 0.8)
    s.line([(731, 6), (731, wall_bottom + 4)], P["wood_dark"], width=4)
    s.line([(690, 16), (708, 34)], "#ffffff", width=4, opacity=0.7)
    s.line([(742, 16), (760, 34)], "#ffffff", width=4, opacity=0.7)
    # Baseboard.
    s.rect(0, wall_bottom - 4, W, 10, P["wood"], outline=OW * 0.8)
    # The floor: warm checker tiles in rows.
    top = wall_bottom + 6
    s.rect(0, top, W, H - top, "#e8c99a", outline=0, flat=True)
    for row in range(10):
        for col in range(21):
            if (row + col) % 2 == 0:
                s.rect(col * 40, top + row * 32, 40, 32, "#dfbc88", outline=0, flat=True)
    s.rect(0, top, W, 5, "#000000", outline=0, flat=True, opacity=0.08)
    # The doormat where a new guest waits (feet at 218, see guest.pos in layout/dining.ini).
    s.rect(682, 204, 106, 22, P["cherry"], r=5, outline=OW * 0.8)
    s.rect(688, 208, 94, 14, "none", r=3, outline=1.0, ink="#f5b4a0")
    # A board on the wall left of the door, clear of the guest waiting on the doormat; the number
    # of guests still to come is written on it (gameScene/dataNode.csb "customer").
    s.rect(592, 34, 64, 32, P["wood_dark"], r=6)
    s.rect(596, 38, 56, 24, "#2f3a2e", r=4, outline=OW * 0.7)
    person(s, 602, 50, 6)
    # The pass: the shelf the loaded dishes wait on above the counter.
    s.rect(250, 326, 400, 20, P["steel"], r=5)
    s.rect(250, 338, 400, 8, P["steel_dark"], r=3)
    s.rect(250, 346, 400, 6, "#000000", outline=0, flat=True, opacity=0.12)


def person(s, cx, cy, r):
    """A small white guest symbol: head and shoulders."""
    s.circle(cx, cy - r * 0.55, r * 0.45, "#ffffff", outline=0, flat=True)
    s.path(f"M{cx - r * 0.8},{cy + r * 0.9} Q{cx - r * 0.8},{cy} {cx},{cy} Q{cx + r * 0.8},{cy} {cx + r * 0.8},{cy + r * 0.9} Z",
           "#ffffff", outline=0, flat=True)


def stove(s):
    """The kitchen counter across the bottom of the screen, seen from above: the worktop the
    ingredients, trays and machines stand on, a steel back edge and a wooden front."""
    w, h = s.width, s.height
    s.rect(0, 0, w, 12, P["steel"], outline=OW)
    s.rect(0, 10, w, h - 22, "#f3ece0", outline=OW)
    rng = random.Random(5)
    for _ in range(26):
        x, y = rng.uniform(10, w - 10), rng.uniform(16, h - 20)
        s.curve(f"M{x:.1f},{y:.1f} q{rng.uniform(8, 20):.1f},{rng.uniform(-4, 4):.1f} {rng.uniform(20, 40):.1f},0",
                "#e2d8c8", width=1.0, opacity=0.8)
    # The hot zone under the grills and fryer is steel.
    s.rect(430, 14, 290, h - 30, "#cfd4da", r=4, outline=OW * 0.8)
    for x in range(440, 716, 16):
        s.line([(x, 18), (x, h - 20)], "#bfc5cc", width=1.0)
    s.rect(0, h - 14, w, 14, P["wood"], outline=OW)
    s.rect(0, h - 14, w, 3, lighter(P["wood"], 0.3), outline=0, flat=True)
    s.gloss(6, 2, w * 0.6, 3, opacity=0.4)


def cashier_desk(s):
    """The till corner; the takings are written on the till's display (41, 43 from the top)."""
    w, h = s.width, s.height
    s.rect(4, 58, w - 8, h - 60, P["wood"], r=6)
    s.rect(0, 54, w, 12, P["wood_dark"], r=5)
    for x in (12, 52, 92):
        s.rect(x, 72, 30, h - 82, lighter(P["wood"], 0.15), r=4, outline=OW * 0.7)
    # The till.
    s.rect(8, 26, 80, 32, "#6bb5c9", r=6)
    s.rect(11, 31, 60, 24, "#2a3540", r=4, outline=OW * 0.8)
    s.rect(74, 32, 10, 8, P["tomato"], r=2, outline=OW * 0.6)
    s.rect(74, 44, 10, 8, P["leaf"], r=2, outline=OW * 0.6)
    s.rect(20, 14, 40, 14, "#8fd0e0", r=4)
    for i in range(4):
        s.rect(24 + i * 8, 17, 6, 5, "#ffffff", r=1.5, outline=OW * 0.4)
    s.gloss(12, 28, 50, 2.5)
    # A jar of tips and a little plant.
    s.rect(96, 34, 20, 22, "#d8f0f8", r=4, opacity=0.9)
    for i in range(3):
        s.ellipse(106, 52 - i * 4, 6, 2, P["gold"], outline=OW * 0.5)


def gate(s):
    s.rect(0, 0, W, H, "#aab2ba", outline=0, flat=True)
    for y in range(0, H, 24):
        s.rect(0, y, W, 22, s.shade("#c7ced5", 0.3, 0.15, vertical=True), outline=0)
        s.line([(0, y + 22), (W, y + 22)], "#7d858e", width=2)
    s.rect(0, H - 30, W, 30, "#6d757e", outline=OW)
    s.rect(360, H - 24, 80, 12, "#3f454c", r=5)
    s.rect(250, 170, 300, 100, P["tomato"], r=18)
    s.rect(258, 178, 284, 84, "none", r=14, outline=2, ink="#ffffff")
    s.text(400, 218, "SNACK BAR", 40, "#ffffff", outline=5)
    s.text(400, 252, "小吃店", 22, P["mustard"], outline=4)


def store_front(s, night, sign=True, dusk=False, open_sign=True):
    if dusk:
        s.defs.append('<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a3d7a"/>'
                      '<stop offset="0.6" stop-color="#c0708a"/><stop offset="1" stop-color="#f6b070"/></linearGradient>')
        s.rect(0, 0, W, 300, "url(#dusk)", outline=0)
        s.circle(650, 270, 50, "#ffd27a", outline=0, flat=True, opacity=0.85)
    else:
        sky(s, 0, 300, night)
    ground(s, 400, "#6a9a50" if night else "#8fcf6a")
    s.rect(0, 380, W, 30, "#b9b1a6" if not night else "#6e6a70", outline=0, flat=True)
    wall = "#f2d2a8" if not night else "#8c7a86"
    s.rect(110, 90, 580, 300, wall)
    s.rect(110, 80, 580, 30, "#a84a3a" if not night else "#6a3a40", r=6)
    if sign:
        s.rect(240, 28, 320, 64, P["tomato"] if not night else "#7a3438", r=16)
        s.text(400, 72, "SNACK BAR", 34, "#ffffff" if not night else "#d8c8c8", outline=4)
    # Awning stripes.
    for i in range(12):
        colour = (P["tomato"] if i % 2 else "#ffffff") if not night else ("#7a3438" if i % 2 else "#b8aeb0")
        x = 120 + i * 47
        s.path(f"M{x},118 L{x + 47},118 L{x + 47},150 q-23.5,14 -47,0 Z", colour, OW)
    # Windows and door.
    glass = "#ffe29a" if dusk else ("#bfe6f5" if not night else "#3a4470")
    for x in (140, 520):
        s.rect(x, 170, 140, 150, "#ffffff" if not night else "#b8aeb0", r=6)
        s.rect(x + 8, 178, 124, 134, glass, r=3, outline=OW * 0.8)
        if not night:
            s.line([(x + 20, 190), (x + 50, 220)], "#ffffff", width=5, opacity=0.7)
    s.rect(330, 180, 140, 210, P["wood_dark"], r=5)
    s.rect(340, 190, 120, 200, P["wood"] if not night else "#6a5040", r=4)
    s.rect(352, 204, 96, 80, glass, r=3, outline=OW * 0.8)
    s.circle(448, 310, 5, P["gold"], outline=OW * 0.7)
    if open_sign:
        sign = ("OPEN", P["leaf_dark"]) if not night else ("CLOSED", P["cherry"])
        s.rect(355, 290, 90, 32, "#fff6e0", r=6)
        s.text(400, 313, sign[0], 16, sign[1])
    # Potted plants either side.
    for x in (90, 710):
        s.rect(x - 18, 340, 36, 44, P["orange"] if not night else "#8a5a3c", r=5)
        s.circle(x, 326, 26, P["leaf"] if not night else "#3e6a3a")
        s.circle(x - 14, 312, 14, P["leaf_dark"] if not night else "#335a30", outline=0, flat=True)
    if night:
        s.rect(0, 0, W, H, "#101040", outline=0, flat=True, opacity=0.18)
    if dusk:
        s.rect(0, 0, W, H, "#3a2050", outline=0, flat=True, opacity=0.15)
        s.rect(0, 320, W, 160, "#1a1020", outline=0, flat=True, opacity=0.4)


def backdrop(s, description=""):
    """A full-screen backdrop for a requested picture: the store front (by day, at dusk or at
    night, as the words say) or a warm striped wall with a soft vignette."""
    d = description.lower()
    if any(k in d for k in ("front", "store", "snack bar", "shop")):
        store_front(s, night="night" in d, sign=True, dusk=any(k in d for k in ("dusk", "evening", "sunset")))
        return
    w, h = s.width, s.height
    s.rect(0, 0, w, h, "#f7e3c3", outline=0, flat=True)
    for x in range(0, int(w), 40):
        s.rect(x, 0, 20, h, "#f2d9b2", outline=0, flat=True)
    s.rect(0, h * 0.7, w, h * 0.3, "#e8c99a", outline=0, flat=True)
    s.rect(0, h * 0.7 - 4, w, 8, P["wood"], outline=OW * 0.8)
    if any(k in d for k in ("dark", "dim", "night")):
        s.rect(0, 0, w, h, "#1a1020", outline=0, flat=True, opacity=0.4)


def level_map(s):
    sky(s, 0, 260)
    for cx, r, colour in ((120, 220, "#9ad67a"), (420, 260, "#8cc96c"), (720, 230, "#a2da80")):
        s.circle(cx, 420 + r * 0.3, r, colour, outline=0, flat=True)
    ground(s, 330, "#7fc25c")
    s.path("M-10,470 C160,380 280,460 420,400 C560,340 640,420 820,360", "none", 26, ink="#f0dca8")
    s.path("M-10,470 C160,380 280,460 420,400 C560,340 640,420 820,360", "none", 2, ink="#d8be84")
    rng = random.Random(3)
    for _ in range(14):
        x, y = rng.uniform(20, 780), rng.uniform(300, 470)
        s.circle(x, y, rng.uniform(3, 5), rng.choice([P["pink"], "#ffffff", P["mustard"]]), outline=OW * 0.5)
    # A little shop on the hill.
    s.rect(640, 230, 110, 80, "#f2d2a8")
    s.path("M630,234 L695,190 L760,234 Z", P["tomato"])
    s.rect(680, 260, 30, 50, P["wood"], r=3)
    s.rect(0, 0, W, 60, "#ffffff", outline=0, flat=True, opacity=0.0)


def target_banner(s):
    """The level's target at its start: the scene writes white and yellow text in two rows, 40
    and 110 from the top, so the panel is a deep red reaching from 18 to 152."""
    w = s.width
    # Ribbon ends.
    for left in (True, False):
        x = 6 if left else w - 66
        pts = [(x, 60), (x + 60, 60), (x + 60, 124), (x, 124), (x + 18, 92)] if left else \
              [(x, 60), (x + 60, 60), (x + 42, 92), (x + 60, 124), (x, 124)]
        s.poly(pts, P["cherry"])
    s.rect(40, 6, w - 80, 158, P["tomato"], r=18)
    s.rect(52, 18, w - 104, 134, "#7a3328", r=12, outline=OW * 0.8)
    s.rect(58, 24, w - 116, 122, "none", r=9, outline=1.2, ink="#b8645a")
    s.line([(72, 75), (w - 72, 75)], "#b8645a", width=1.2, opacity=0.8)
    for x in (64, w - 64):
        ui.star(s, x, 14, 12)
    s.gloss(60, 9, w * 0.5, 3)


def results_background(s):
    s.rect(0, 0, W, H, "#ffcf6a", outline=0, flat=True)
    for i in range(24):
        a = math.radians(i * 15)
        b = math.radians(i * 15 + 7.5)
        s.poly([(400, 240), (400 + math.cos(a) * 900, 240 + math.sin(a) * 900),
                (400 + math.cos(b) * 900, 240 + math.sin(b) * 900)], "#ffe09a", outline=0, flat=True)
    s.circle(400, 240, 140, "#fff2c4", outline=0, flat=True, opacity=0.6)
    rng = random.Random(11)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        s.rect(x, y, 6, 3, rng.choice([P["tomato"], P["sky"], P["leaf"], P["pink"], "#ffffff"]), r=1, outline=0,
               flat=True, opacity=0.9)


def shop_room(s):
    s.rect(0, 0, W, H, "#f4dcb8", outline=0, flat=True)
    for x in range(0, W, 50):
        s.rect(x, 0, 25, H, "#efd3aa", outline=0, flat=True)
    # Shelves of goods behind the counter.
    for y in (90, 190):
        s.rect(40, y, 720, 12, P["wood"], r=3)
        s.rect(40, y + 12, 720, 6, P["wood_dark"], r=2)
        rng = random.Random(y)
        x = 60
        while x < 720:
            wbox = rng.uniform(30, 60)
            hbox = rng.uniform(30, 60)
            s.rect(x, y - hbox, wbox, hbox, rng.choice([P["sky"], P["pink"], P["mint"], P["mustard"], P["lilac"]]),
                   r=4, opacity=0.85)
            x += wbox + rng.uniform(10, 30)
    s.rect(0, 330, W, 150, P["wood"], outline=0, flat=True)
    s.rect(0, 330, W, 14, P["wood_dark"], outline=0, flat=True)
    for x in range(0, W, 80):
        s.line([(x, 344), (x, 480)], darker(P["wood"], 0.15), width=2)
    s.rect(280, 10, 240, 54, P["tomato"], r=14)
    s.text(400, 47, "SHOP  商店", 26, "#ffffff", outline=3.5)


def title_screen(s):
    """The store front with the title board across the top. The waitress stands in the doorway
    with her feet at 325 and her hair from about 100 down, so the board ends above her and the
    door gets steps up to where she stands."""
    store_front(s, night=False, sign=False, open_sign=False)
    # Steps up to the doorway, the top one level with the waitress's feet.
    for i, (y, w) in enumerate(((318, 150), (342, 170), (366, 190))):
        s.rect(400 - w / 2, y, w, 26, lighter("#c9b9a4", 0.1 * (2 - i)), r=3)
        s.rect(400 - w / 2, y, w, 5, lighter("#c9b9a4", 0.35), outline=0, flat=True)
    # The OPEN sign hangs in the left window instead of on the door.
    s.rect(165, 186, 90, 30, "#fff6e0", r=6)
    s.text(210, 207, "OPEN", 16, P["leaf_dark"])
    s.rect(0, 0, W, H, "#ffffff", outline=0, flat=True, opacity=0.12)
    # The title on a ribbon board across the top.
    s.rect(170, 6, 460, 98, P["tomato"], r=26)
    s.rect(181, 16, 438, 78, "none", r=20, outline=2.5, ink="#ffffff")
    s.text(400, 62, "SNACK BAR", 48, "#ffffff", outline=6)
    s.text(400, 88, "小吃店", 19, P["mustard"], outline=4)
    for x in (198, 602):
        ui.star(s, x, 18, 15)


def menu_stand(s):
    """A sidewalk A-frame chalkboard with chalk doodles of a burger, a soda cup and a star."""
    w, h = s.width, s.height
    wood, chalk = P["wood"], "#f4f1e6"
    # The back legs, then the front frame and its slate.
    s.line([(22, 30), (10, h - 4)], P["wood_dark"], width=6)
    s.line([(w - 22, 30), (w - 10, h - 4)], P["wood_dark"], width=6)
    s.rect(14, 6, w - 28, h - 34, darker(wood, 0.3), r=8)
    s.rect(14, 4, w - 28, h - 36, wood, r=8)
    s.rect(22, 12, w - 44, h - 52, "#2f3a2e", r=4, outline=OW * 0.8)
    s.line([(20, h - 30), (14, h - 4)], wood, width=6)
    s.line([(w - 20, h - 30), (w - 14, h - 4)], wood, width=6)
    # Chalk: a burger at the top, a soda cup and a star below.
    cx = w / 2
    s.curve(f"M{cx - 20},40 Q{cx},18 {cx + 20},40 Z", chalk, width=2.2, opacity=0.9)
    s.curve(f"M{cx - 22},46 q5.5,-4 11,0 t11,0 t11,0 t11,0", "#a8d88a", width=2.2, opacity=0.9)
    s.curve(f"M{cx - 20},52 L{cx + 20},52 Q{cx + 20},60 {cx + 12},60 L{cx - 12},60 Q{cx - 20},60 {cx - 20},52 Z",
            chalk, width=2.2, opacity=0.9)
    s.curve(f"M{cx - 30},76 L{cx - 8},76 L{cx - 12},104 L{cx - 26},104 Z", "#f4b6b0", width=2.2, opacity=0.9)
    s.curve(f"M{cx - 17},76 L{cx - 12},64", chalk, width=2.2, opacity=0.9)
    s.curve(kitchen.star_d(cx + 18, 90, 13, 0.48), "#f6e08a", width=2.2, opacity=0.9)
    s.line([(28, h - 44), (w - 30, h - 46)], chalk, width=1.6, opacity=0.5)
