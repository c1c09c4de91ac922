"""Backgrounds and large pictures: the restaurant, stove and cashier desk, the store front by
day and by night and its shutter, the title, level map, shop and results screens, the pause
and story boards and the level target banner.
"""

import math
import random

from kit import INK, OW, P, darker, lighter
import ui

W, H = 800, 480


def jobs(jobs):
    jobs.add((None, "gameScene/bkg.png"), W, H, restaurant)
    jobs.add((None, "gameScene/stove.png"), 300, 120, stove)
    jobs.add((None, "gameScene/cashierDesk.png"), 150, 110, cashier_desk)
    jobs.add((None, "cutScene/gate.png"), W, H, gate)
    jobs.add((None, "cutScene/store_open.png"), W, H, lambda s: store_front(s, night=False))
    jobs.add((None, "cutScene/store_close.png"), W, H, lambda s: store_front(s, night=True))
    jobs.add((None, "selectLevel/select_bkg.png"), W, H, level_map)
    jobs.add((None, "turnover/turnover_bkg.png"), 440, 170, target_banner)
    jobs.add((None, "pause/pauseBoard.png"), 380, 320, lambda s: ui.board(s, "#fffaf0", P["wood"], r=22))
    jobs.add((None, "balance_bkg.png"), W, H, results_background)
    jobs.add((None, "shop/shop_bkg.png"), W, H, shop_room)
    jobs.add((None, "gameStart/start_bkg.png"), W, H, title_screen)
    jobs.add((None, "gameStart/state_board.png"), 600, 230, lambda s: ui.board(s, "#fffaf0", P["wood"], r=20))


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
    # The wall with a wainscot, windows and the entrance door on the left.
    s.rect(0, 0, W, 250, "#f7e3c3", outline=0, flat=True)
    for x in range(0, W, 40):
        s.rect(x, 0, 20, 200, "#f2d9b2", outline=0, flat=True)
    s.rect(0, 196, W, 8, P["wood"], outline=OW * 0.8)
    s.rect(0, 204, W, 50, "#d9a46a", outline=0, flat=True)
    for x in range(0, W, 26):
        s.line([(x, 206), (x, 252)], "#c48e58", width=1.2)
    # Door.
    s.rect(24, 40, 96, 214, P["wood_dark"], r=4)
    s.rect(32, 48, 80, 206, P["wood"], r=3)
    s.rect(44, 62, 56, 70, "#bfe6f5", r=3, outline=OW * 0.8)
    s.line([(52, 70), (64, 82)], "#ffffff", width=3, opacity=0.7)
    s.circle(100, 160, 4, P["gold"], outline=OW * 0.7)
    s.rect(20, 30, 104, 12, P["tomato"], r=3)
    # Windows with a view out.
    for x in (200, 420):
        s.rect(x, 36, 150, 110, "#ffffff", r=6)
        s.rect(x + 8, 44, 134, 94, s.shade("#9fdcf6", 0.3, 0.0, vertical=True), r=3, outline=OW * 0.8)
        s.ellipse(x + 40, 128, 30, 9, "#9ad07a", outline=0, flat=True)
        s.ellipse(x + 102, 126, 38, 11, "#8cc46c", outline=0, flat=True)
        s.line([(x + 75, 44), (x + 75, 138)], "#ffffff", width=4)
        s.rect(x - 6, 30, 162, 12, P["tomato"], r=4)
        for i in range(8):
            s.path(f"M{x - 6 + i * 20.25},{42} q10.1,10 20.25,0 Z", P["tomato"] if i % 2 else "#ffffff", OW * 0.6)
    # A menu board and a clock.
    s.rect(620, 40, 150, 110, "#3f4a3c", r=6)
    s.rect(626, 46, 138, 98, "#2f3a2e", r=4, outline=0, flat=True)
    s.text(695, 72, "MENU", 18, "#fff6c8")
    for i in range(3):
        s.line([(640, 90 + i * 16), (720, 90 + i * 16)], "#e6e0c8", width=2, opacity=0.7)
        s.text(748, 95 + i * 16, "$", 12, P["mustard"])
    s.circle(570, 66, 22, "#ffffff")
    s.line([(570, 66), (570, 52)], INK, width=2.2)
    s.line([(570, 66), (580, 70)], INK, width=2.2)
    # The dining-room floor: warm checker tiles.
    s.rect(0, 254, W, 226, "#e8c99a", outline=0, flat=True)
    for row in range(8):
        for col in range(21):
            if (row + col) % 2 == 0:
                x = col * 40 - (row * 10) % 40
                s.rect(x, 254 + row * 30, 40, 30, "#dcb682", outline=0, flat=True)
    s.rect(0, 254, W, 4, "#c9a06c", outline=0, flat=True)
    # A doormat at the entrance.
    s.rect(20, 258, 110, 20, P["cherry"], r=4, outline=OW * 0.8)
    s.rect(26, 262, 98, 12, "none", r=3, outline=1.0, ink="#f5b4a0")


def stove(s):
    w, h = s.width, s.height
    s.rect(0, 20, w, h - 20, P["steel"], r=6)
    s.rect(0, 20, w, 14, lighter(P["steel"], 0.3), r=6)
    s.rect(8, 40, w - 16, h - 48, "#b3bac2", r=5, outline=OW * 0.8)
    for x in range(20, w - 20, 28):
        s.line([(x, 46), (x, h - 14)], "#a2a9b1", width=1.2)
    # Back splash with tiles.
    s.rect(6, 0, w - 12, 22, "#ffffff", r=4)
    for x in range(6, w - 12, 24):
        s.line([(x, 2), (x, 20)], "#dbe4ea", width=1.0)
    for x in (30, w - 30):
        s.circle(x, h - 16, 6, P["tomato"], outline=OW * 0.8)
    s.gloss(10, 23, w * 0.6, 3)


def cashier_desk(s):
    w, h = s.width, s.height
    s.rect(6, 44, w - 12, h - 48, P["wood"], r=6)
    s.rect(2, 40, w - 4, 12, P["wood_dark"], r=5)
    for x in (20, 70, 120):
        s.rect(x, 58, 28, h - 70, lighter(P["wood"], 0.15), r=4, outline=OW * 0.7)
    # The till.
    s.rect(40, 8, 70, 34, "#6bb5c9", r=6)
    s.rect(48, 2, 40, 14, "#3a4a52", r=3)
    s.text(68, 13, "$ 0.00", 7, "#7dff8a", weight="normal")
    for i in range(3):
        for j in range(2):
            s.rect(52 + i * 14, 22 + j * 9, 10, 6, "#ffffff", r=2, outline=OW * 0.5)
    s.gloss(8, 42, w * 0.5, 3)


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


def store_front(s, night):
    sky(s, 0, 300, night)
    ground(s, 400, "#6a9a50" if night else "#8fcf6a")
    s.rect(0, 380, W, 30, "#b9b1a6" if not night else "#6e6a70", outline=0, flat=True)
    wall = "#f2d2a8" if not night else "#8c7a86"
    s.rect(110, 90, 580, 300, wall)
    s.rect(110, 80, 580, 30, "#a84a3a" if not night else "#6a3a40", r=6)
    # The sign.
    s.rect(240, 28, 320, 64, P["tomato"] if not night else "#7a3438", r=16)
    s.text(400, 72, "SNACK BAR", 34, "#ffffff" if not night else "#d8c8c8", outline=4)
    # Awning stripes.
    for i in range(12):
        colour = (P["tomato"] if i % 2 else "#ffffff") if not night else ("#7a3438" if i % 2 else "#b8aeb0")
        x = 120 + i * 47
        s.path(f"M{x},118 L{x + 47},118 L{x + 47},150 q-23.5,14 -47,0 Z", colour, OW)
    # Windows and door.
    glass = "#bfe6f5" if not night else "#3a4470"
    for x in (140, 520):
        s.rect(x, 170, 140, 150, "#ffffff" if not night else "#b8aeb0", r=6)
        s.rect(x + 8, 178, 124, 134, glass, r=3, outline=OW * 0.8)
        if not night:
            s.line([(x + 20, 190), (x + 50, 220)], "#ffffff", width=5, opacity=0.7)
    s.rect(330, 180, 140, 210, P["wood_dark"], r=5)
    s.rect(340, 190, 120, 200, P["wood"] if not night else "#6a5040", r=4)
    s.rect(352, 204, 96, 80, glass, r=3, outline=OW * 0.8)
    s.circle(448, 310, 5, P["gold"], outline=OW * 0.7)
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
    w, h = s.width, s.height
    # Ribbon ends.
    for left in (True, False):
        x = 6 if left else w - 66
        pts = [(x, 70), (x + 60, 70), (x + 60, 130), (x, 130), (x + 18, 100)] if left else \
              [(x, 70), (x + 60, 70), (x + 42, 100), (x + 60, 130), (x, 130)]
        s.poly(pts, P["cherry"])
    s.rect(40, 20, w - 80, 120, P["tomato"], r=16)
    s.rect(52, 32, w - 104, 96, "#fff6e0", r=10, outline=OW * 0.8)
    for x in (70, w - 70):
        ui.star(s, x, 34, 12)
    s.gloss(60, 24, w * 0.5, 3)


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
    store_front(s, night=False)
    s.rect(0, 0, W, H, "#ffffff", outline=0, flat=True, opacity=0.12)
    # The title on a ribbon board across the top.
    s.rect(170, 96, 460, 120, P["tomato"], r=28)
    s.rect(182, 108, 436, 96, "none", r=22, outline=2.5, ink="#ffffff")
    s.text(400, 166, "SNACK BAR", 58, "#ffffff", outline=7)
    s.text(400, 196, "小吃店", 22, P["mustard"], outline=4)
    for x in (200, 600):
        ui.star(s, x, 100, 18)
