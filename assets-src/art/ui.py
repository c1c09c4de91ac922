"""Interface pictures: buttons (with pressed twins), boards, stars, bars, locks, level badges, the
order bubble, the tutorial finger and box, shop icons; Chinese-language variants where a name
says _cn. The widget drawers here also draw the free-named pictures of requests.txt.
"""

import math

import food
import kitchen
import sheets
from kit import INK, OW, P, darker, lighter, pressed

UI = "UIRes"

BUTTON_COLOURS = {
    "green": P["leaf"], "red": P["tomato"], "blue": P["sky"], "yellow": P["mustard"], "orange": P["orange"],
    "pink": P["pink"], "purple": P["lilac"], "grey": P["grey"], "gray": P["grey"], "brown": P["wood"],
    "gold": P["gold"], "mint": P["mint"], "white": "#ffffff",
}


# Widgets --------------------------------------------------------------------------------------

def button(s, colour, label=None, size=None, r=None):
    w, h = s.width, s.height
    r = min(h / 2 - 2, 14) if r is None else r
    s.rect(2, 4, w - 4, h - 6, darker(colour, 0.35), r=r)
    s.rect(2, 2, w - 4, h - 7, colour, r=r)
    s.gloss(2 + r * 0.6, 4, w - 4 - r * 1.6, max(2, (h - 7) * 0.22), opacity=0.4)
    if label:
        size = size or min(h * 0.45, w / max(2, len(label)) * 1.5)
        s.text(w / 2, (h - 5) / 2 + 2 + size * 0.36, label, size, "#ffffff", outline=size * 0.22)


def round_button(s, colour, glyph_name):
    w, h = s.width, s.height
    r = min(w, h) / 2 - 2
    s.circle(w / 2, h / 2 + 1.5, r, darker(colour, 0.35))
    s.circle(w / 2, h / 2, r, colour)
    s.ellipse(w / 2 - r * 0.25, h / 2 - r * 0.55, r * 0.5, r * 0.2, "#ffffff", outline=0, flat=True, opacity=0.45)
    glyph(s, glyph_name, w / 2, h / 2, r * 0.55)


def board(s, colour="#fff4de", frame=None, r=14, title_band=None):
    w, h = s.width, s.height
    frame = frame or P["wood"]
    s.rect(2, 4, w - 4, h - 5, darker(frame, 0.3), r=r)
    s.rect(2, 2, w - 4, h - 6, frame, r=r)
    s.rect(9, 9, w - 18, h - 20, colour, r=max(4, r - 6), outline=OW * 0.8)
    for x, y in ((9 + 5, 9 + 5), (w - 14, 9 + 5), (14, h - 16), (w - 14, h - 16)):
        s.circle(x, y, 2, darker(frame, 0.2), outline=0.6)
    if title_band:
        s.rect(w * 0.22, -1 + 0, w * 0.56, 18, title_band, r=8)
    s.gloss(12, 4, w * 0.5, 2.5, opacity=0.35)


def bar(s, colour, track=False):
    w, h = s.width, s.height
    if track:
        s.rect(0.8, 0.8, w - 1.6, h - 1.6, "#4a3a36", r=(h - 1.6) / 2, outline=OW * 0.6)
    else:
        s.rect(0.8, 0.8, w - 1.6, h - 1.6, colour, r=(h - 1.6) / 2, outline=0)
        s.gloss(2, 1.4, w - 4, (h - 1.6) * 0.3, opacity=0.45)


def star(s, cx, cy, r, filled=True):
    if filled:
        s.path(kitchen.star_d(cx, cy + r * 0.06, r * 1.02, 0.48), darker(P["gold"], 0.3), outline=OW)
        s.path(kitchen.star_d(cx, cy, r, 0.48), P["gold"], outline=OW)
        s.path(kitchen.star_d(cx - r * 0.1, cy - r * 0.1, r * 0.45, 0.5), "#fff3b0", outline=0, flat=True, opacity=0.7)
    else:
        s.path(kitchen.star_d(cx, cy, r, 0.48), "#b9aa98", outline=OW)
        s.path(kitchen.star_d(cx, cy + r * 0.05, r * 0.62, 0.48), "#9c8c7a", outline=0, flat=True)


def padlock(s, cx, cy, r):
    s.path(f"M{cx - r * 0.55},{cy - r * 0.1} L{cx - r * 0.55},{cy - r * 0.55} A{r * 0.55},{r * 0.55} 0 0 1 "
           f"{cx + r * 0.55},{cy - r * 0.55} L{cx + r * 0.55},{cy - r * 0.1}", "none", OW * 2.2)
    s.path(f"M{cx - r * 0.55},{cy - r * 0.1} L{cx - r * 0.55},{cy - r * 0.55} A{r * 0.55},{r * 0.55} 0 0 1 "
           f"{cx + r * 0.55},{cy - r * 0.55} L{cx + r * 0.55},{cy - r * 0.1}", "none", OW * 1.1, ink=P["steel"])
    s.rect(cx - r * 0.85, cy - r * 0.15, r * 1.7, r * 1.15, P["gold"], r=r * 0.2)
    s.circle(cx, cy + r * 0.28, r * 0.16, INK, outline=0, flat=True)
    s.rect(cx - r * 0.06, cy + r * 0.3, r * 0.12, r * 0.3, INK, outline=0, flat=True)


def glyph(s, name, cx, cy, r, colour="#ffffff"):
    """White symbols drawn on buttons and badges."""
    thick = max(1.6, r * 0.32)
    if name == "pause":
        for dx in (-0.38, 0.38):
            s.rect(cx + dx * r - r * 0.2, cy - r * 0.7, r * 0.4, r * 1.4, colour, r=r * 0.12, outline=OW * 0.8)
    elif name == "play":
        s.poly([(cx - r * 0.5, cy - r * 0.75), (cx + r * 0.8, cy), (cx - r * 0.5, cy + r * 0.75)], colour, outline=OW * 0.8)
    elif name in ("left", "right", "back"):
        k = -1 if name != "right" else 1
        s.poly([(cx + k * r * 0.8, cy), (cx - k * r * 0.1, cy - r * 0.8), (cx - k * r * 0.1, cy - r * 0.35),
                (cx - k * r * 0.8, cy - r * 0.35), (cx - k * r * 0.8, cy + r * 0.35), (cx - k * r * 0.1, cy + r * 0.35),
                (cx - k * r * 0.1, cy + r * 0.8)], colour, outline=OW * 0.8)
    elif name == "gear":
        teeth = []
        for i in range(16):
            a = math.radians(i * 22.5)
            rr = r * (0.95 if i % 2 == 0 else 0.72)
            teeth.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        s.poly(teeth, colour, outline=OW * 0.8)
        s.circle(cx, cy, r * 0.3, "#8e98a3", outline=OW * 0.8, flat=True)
    elif name in ("music", "music_off"):
        s.line([(cx - r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy - r * 0.75), (cx + r * 0.6, cy - r * 0.9),
                (cx + r * 0.6, cy + r * 0.35)], INK, width=thick + 1.6)
        s.line([(cx - r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy - r * 0.75), (cx + r * 0.6, cy - r * 0.9),
                (cx + r * 0.6, cy + r * 0.35)], colour, width=thick)
        s.ellipse(cx - r * 0.42, cy + r * 0.58, r * 0.3, r * 0.24, colour, outline=OW * 0.8)
        s.ellipse(cx + r * 0.38, cy + r * 0.4, r * 0.3, r * 0.24, colour, outline=OW * 0.8)
    elif name in ("sound", "sound_off"):
        s.poly([(cx - r * 0.85, cy - r * 0.3), (cx - r * 0.45, cy - r * 0.3), (cx, cy - r * 0.75), (cx, cy + r * 0.75),
                (cx - r * 0.45, cy + r * 0.3), (cx - r * 0.85, cy + r * 0.3)], colour, outline=OW * 0.8)
        if name == "sound":
            for k in (0.4, 0.7):
                s.curve(f"M{cx + r * k * 0.5},{cy - r * k} Q{cx + r * k * 1.3},{cy} {cx + r * k * 0.5},{cy + r * k}",
                        colour, width=thick * 0.7)
    elif name == "tick":
        s.line([(cx - r * 0.6, cy), (cx - r * 0.15, cy + r * 0.5), (cx + r * 0.7, cy - r * 0.55)], INK, width=thick + 1.6)
        s.line([(cx - r * 0.6, cy), (cx - r * 0.15, cy + r * 0.5), (cx + r * 0.7, cy - r * 0.55)], colour, width=thick)
    elif name == "close":
        for a, b in (((-0.55, -0.55), (0.55, 0.55)), ((-0.55, 0.55), (0.55, -0.55))):
            s.line([(cx + a[0] * r, cy + a[1] * r), (cx + b[0] * r, cy + b[1] * r)], INK, width=thick + 1.6)
        for a, b in (((-0.55, -0.55), (0.55, 0.55)), ((-0.55, 0.55), (0.55, -0.55))):
            s.line([(cx + a[0] * r, cy + a[1] * r), (cx + b[0] * r, cy + b[1] * r)], colour, width=thick)
    elif name == "retry":
        s.curve(f"M{cx + r * 0.65},{cy} A{r * 0.65},{r * 0.65} 0 1 1 {cx + r * 0.2},{cy - r * 0.62}", INK, width=thick + 1.6)
        s.curve(f"M{cx + r * 0.65},{cy} A{r * 0.65},{r * 0.65} 0 1 1 {cx + r * 0.2},{cy - r * 0.62}", colour, width=thick)
        s.poly([(cx + r * 0.05, cy - r * 0.95), (cx + r * 0.6, cy - r * 0.62), (cx + r * 0.05, cy - r * 0.3)], colour,
               outline=OW * 0.7)
    elif name == "home":
        s.poly([(cx, cy - r * 0.85), (cx + r * 0.85, cy - r * 0.05), (cx + r * 0.55, cy - r * 0.05), (cx + r * 0.55, cy + r * 0.75),
                (cx - r * 0.55, cy + r * 0.75), (cx - r * 0.55, cy - r * 0.05), (cx - r * 0.85, cy - r * 0.05)], colour,
               outline=OW * 0.8)
    elif name == "grid":
        side = r * 0.62
        for dx in (-1, 1):
            for dy in (-1, 1):
                s.rect(cx + dx * r * 0.4 - side / 2, cy + dy * r * 0.4 - side / 2, side, side, colour, r=r * 0.12,
                       outline=OW * 0.8)
    elif name == "star":
        star(s, cx, cy, r)
    elif name == "lock":
        padlock(s, cx, cy, r)
    elif name == "coin":
        s.circle(cx, cy, r * 0.8, P["gold"], outline=OW * 0.8)
        s.text(cx, cy + r * 0.36, "$", r, P["gold_dark"])
    elif name == "cart":
        s.line([(cx - r * 0.9, cy - r * 0.7), (cx - r * 0.6, cy - r * 0.7), (cx - r * 0.35, cy + r * 0.35),
                (cx + r * 0.6, cy + r * 0.35), (cx + r * 0.8, cy - r * 0.4), (cx - r * 0.5, cy - r * 0.4)], INK, width=thick + 1.2)
        s.line([(cx - r * 0.9, cy - r * 0.7), (cx - r * 0.6, cy - r * 0.7), (cx - r * 0.35, cy + r * 0.35),
                (cx + r * 0.6, cy + r * 0.35), (cx + r * 0.8, cy - r * 0.4), (cx - r * 0.5, cy - r * 0.4)], colour, width=thick * 0.7)
        for x in (-0.25, 0.5):
            s.circle(cx + x * r, cy + r * 0.7, r * 0.16, colour, outline=OW * 0.7)
    elif name == "gift":
        s.rect(cx - r * 0.75, cy - r * 0.3, r * 1.5, r * 1.1, P["tomato"], r=r * 0.1, outline=OW * 0.8)
        s.rect(cx - r * 0.85, cy - r * 0.55, r * 1.7, r * 0.35, P["cherry"], r=r * 0.1, outline=OW * 0.8)
        s.rect(cx - r * 0.15, cy - r * 0.55, r * 0.3, r * 1.35, P["gold"], outline=OW * 0.6)
    elif name == "dustbin":
        s.rect(cx - r * 0.6, cy - r * 0.45, r * 1.2, r * 1.3, P["steel"], r=r * 0.15, outline=OW * 0.8)
        s.rect(cx - r * 0.75, cy - r * 0.7, r * 1.5, r * 0.3, P["steel_dark"], r=r * 0.1, outline=OW * 0.8)
        for dx in (-0.3, 0, 0.3):
            s.line([(cx + dx * r, cy - r * 0.25), (cx + dx * r, cy + r * 0.65)], P["steel_dark"], width=r * 0.1)


# Jobs -----------------------------------------------------------------------------------------

def badge_button(jobs, name, w, h, draw, sel_name=None):
    """A button frame with its pressed twin."""
    variants = [((UI, sel_name), pressed)] if sel_name else []
    jobs.add((UI, name), w, h, draw, variants)


def jobs(jobs):
    badge_button(jobs, "uiPauseBtn.png", 44, 44, lambda s: round_button(s, P["orange"], "pause"), "uiPauseBtn_sel.png")
    badge_button(jobs, "uiStartBtn.png", 44, 44, lambda s: round_button(s, P["leaf"], "play"), "uiStartBtn_sel.png")
    badge_button(jobs, "pause_btn.png", 44, 44, lambda s: round_button(s, P["orange"], "pause"), "pause_btn_sel.png")
    badge_button(jobs, "set_btn.png", 50, 50, lambda s: round_button(s, P["sky"], "gear"), "set_btn_sel.png")
    for name, colour, g in (("music_on", P["leaf"], "music"), ("sound_on", P["leaf"], "sound")):
        badge_button(jobs, f"{name}.png", 50, 50, lambda s, c=colour, g=g: round_button(s, c, g), f"{name}_sel.png")
    for name, g in (("music_off", "music_off"), ("sound_off", "sound_off")):
        badge_button(jobs, f"{name}.png", 50, 50, lambda s, g=g: off_button(s, g), f"{name}_sel.png")
    jobs.add((UI, "star_big.png"), 64, 62, lambda s: star(s, 32, 33, 28))
    jobs.add((UI, "star_empty.png"), 64, 62, lambda s: star(s, 32, 33, 28, filled=False))
    jobs.add((UI, "star_small.png"), 18, 18, lambda s: star(s, 9, 9.5, 8))
    jobs.add((UI, "star_small_empty.png"), 18, 18, lambda s: star(s, 9, 9.5, 8, filled=False))
    jobs.add((UI, "finger.png"), 110, 140, finger)
    jobs.add((UI, "box.png"), 148, 118, tutorial_box)
    jobs.add((UI, "select_level.png"), 76, 80, level_badge)
    jobs.add((UI, "select_lock.png"), 76, 80, locked_badge)
    for name, label, colour in (("select_back", "BACK", P["sky"]), ("select_back_cn", "返回", P["sky"]),
                                ("select_play", "PLAY", P["leaf"]), ("select_play_cn", "开始", P["leaf"])):
        badge_button(jobs, f"{name}.png", 120, 50, lambda s, l=label, c=colour: button(s, c, l, size=20), f"{name}_sel.png")
    jobs.add((UI, "victory_starBoard.png"), 340, 130, lambda s: star_board(s, P["gold"]))
    jobs.add((UI, "fail_starBoard.png"), 340, 130, lambda s: star_board(s, P["grey"]))
    jobs.add((UI, "victory_numBoard.png"), 300, 120, lambda s: board(s, "#fff8e6", P["orange"]))
    jobs.add((UI, "fail_numBoard.png"), 300, 120, lambda s: board(s, "#f2eee8", P["steel_dark"]))
    jobs.add((UI, "arm_left.png"), 300, 70, lambda s: arm(s, left=True))
    jobs.add((UI, "arm_right.png"), 300, 70, lambda s: arm(s, left=False))
    jobs.add((UI, "messageBoard.png"), 414, 214, lambda s: board(s, "#fffaf0", P["wood"], r=18))
    jobs.add((UI, "bar_bkg.png"), 60, 10, lambda s: bar(s, None, track=True))
    jobs.add((UI, "bar_content.png"), 60, 10, lambda s: bar(s, P["leaf"]))
    jobs.add((UI, "dialog.png"), 120, 70, order_bubble)
    shop_icons(jobs)
    hud_jobs(jobs)


def hud_jobs(jobs):
    """The game screen's own buttons and plates (scene file gameui.csb)."""
    jobs.add((None, "gameui/btn_food.png"), 48, 48, lambda s: food_button(s, P["orange"], "hamburger1234"))
    jobs.add((None, "gameui/btn_drink.png"), 48, 48, lambda s: food_button(s, P["sky"], "soda"))
    jobs.add((None, "gameui/btn_rubbish.png"), 56, 56, rubbish_bin)
    jobs.add((None, "gameui/delete_cover.png"), 60, 16, bin_lid)
    jobs.add((None, "gameui/level_plate.png"), 100, 36, dark_plate)
    jobs.add((None, "gameScene/update_menu.png"), 340, 190, chalk_board)


def food_button(s, colour, code):
    w, h = s.width, s.height
    r = min(w, h) / 2 - 2
    s.circle(w / 2, h / 2 + 1.5, r, darker(colour, 0.35))
    s.circle(w / 2, h / 2, r, colour)
    s.circle(w / 2, h / 2, r - 4, lighter(colour, 0.6), outline=OW * 0.6)
    food.draw_food(s, code, w / 2, h / 2 + 1, r * 1.25)
    s.ellipse(w / 2 - r * 0.3, h / 2 - r * 0.62, r * 0.4, r * 0.14, "#ffffff", outline=0, flat=True, opacity=0.5)


def rubbish_bin(s):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 3, w / 2 - 6, 3, "#000000", outline=0, flat=True, opacity=0.18)
    s.path(f"M6,4 L{w - 6},4 L{w - 11},{h - 4} L11,{h - 4} Z", P["steel"])
    for x in (17, 28, 39):
        s.line([(x, 10), (x + (x - 28) * 0.1, h - 10)], P["steel_dark"], width=2.2)
    s.rect(4, 2, w - 8, 6, P["steel_dark"], r=3)
    s.gloss(10, 10, 3, h - 22, r=1.5)


def bin_lid(s):
    w, h = s.width, s.height
    s.rect(w / 2 - 9, 1, 18, 6, P["steel_dark"], r=3)
    s.path(f"M2,{h - 2} Q2,5 {w / 2},5 Q{w - 2},5 {w - 2},{h - 2} Z", P["steel"])
    s.gloss(8, 7, w * 0.4, 2)


def dark_plate(s):
    w, h = s.width, s.height
    s.rect(2, 3, w - 4, h - 4, "#1e1a22", r=h / 2 - 2)
    s.rect(2, 2, w - 4, h - 5, "#3a3040", r=h / 2 - 2)
    s.rect(5, 5, w - 10, h - 11, "none", r=h / 2 - 5, outline=1.0, ink=P["gold"])
    s.gloss(12, 4, w * 0.5, 2.5, opacity=0.3)


def chalk_board(s):
    w, h = s.width, s.height
    s.rect(2, 4, w - 4, h - 5, P["wood_dark"], r=12)
    s.rect(2, 2, w - 4, h - 6, P["wood"], r=12)
    s.rect(12, 12, w - 24, h - 26, "#2f3a2e", r=6, outline=OW)
    s.rect(w * 0.2, 0, w * 0.6, 26, P["tomato"], r=8)
    s.gloss(w * 0.22, 3, w * 0.5, 3)
    for x, y in ((24, h - 22), (w - 30, h - 24)):
        s.line([(x, y), (x + 10, y - 3)], "#f0f0e8", width=2.4, opacity=0.8)


def off_button(s, g):
    round_button(s, P["grey"], g)
    w, h = s.width, s.height
    s.line([(w * 0.28, h * 0.72), (w * 0.72, h * 0.28)], INK, width=5.5)
    s.line([(w * 0.28, h * 0.72), (w * 0.72, h * 0.28)], P["tomato"], width=3.2)


def finger(s):
    skin, cuff = "#ffd9b8", P["sky"]
    # A pointing hand, the fingertip at the top left.
    s.rect(58, 96, 44, 40, cuff, r=8)
    s.path("M40,70 C40,58 66,56 70,66 L92,66 C104,66 106,80 96,84 C104,88 102,100 92,100 L60,104 "
           "C46,104 38,92 40,70 Z", skin)
    s.path("M44,72 L14,22 C10,14 20,8 26,14 L60,62 Z", skin)
    s.curve("M70,66 C80,70 80,80 70,84", INK, width=OW * 0.8)
    s.curve("M72,84 C82,88 82,96 72,100", INK, width=OW * 0.8)
    s.ellipse(19, 16, 4, 3, "#ffffff", outline=0, flat=True, opacity=0.6)


def tutorial_box(s):
    """The tutorial's note: the game writes the hint in a 120 x 60 box centred on it, so the
    middle stays plain paper and the chef's hat sits in the band above the text."""
    w, h = s.width, s.height
    s.rect(2, 4, w - 4, h - 5, darker("#fff4de", 0.3), r=14)
    s.rect(2, 2, w - 4, h - 6, "#fffaf0", r=14)
    s.rect(8, 7, w - 16, 18, P["mint"], r=8, outline=OW * 0.8)
    # A little chef hat marks the tips.
    s.path("M16,20 C10,20 10,12 17,13 C17,6 31,6 31,13 C38,12 38,20 32,20 Z", "#ffffff", outline=OW * 0.7)
    s.rect(18, 20, 12, 5, "#ffffff", r=1.5, outline=OW * 0.7)
    for x in range(44, int(w) - 14, 14):
        s.circle(x, 16, 2.2, "#ffffff", outline=0, flat=True, opacity=0.8)
    s.gloss(16, 4, w * 0.5, 2.5)


def level_badge(s):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 6, 28, 5, "#000000", outline=0, flat=True, opacity=0.15)
    s.circle(w / 2, h / 2 + 1, 32, darker(P["orange"], 0.35))
    s.circle(w / 2, h / 2 - 1, 32, P["orange"])
    s.circle(w / 2, h / 2 - 1, 25, "#fff4de", outline=OW * 0.8)
    s.ellipse(w / 2 - 10, h / 2 - 24, 12, 4, "#ffffff", outline=0, flat=True, opacity=0.5)


def locked_badge(s):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 6, 28, 5, "#000000", outline=0, flat=True, opacity=0.15)
    s.circle(w / 2, h / 2 + 1, 32, "#7a7f86")
    s.circle(w / 2, h / 2 - 1, 32, "#b3b8bf")
    s.circle(w / 2, h / 2 - 1, 25, "#dfe2e6", outline=OW * 0.8)
    padlock(s, w / 2, h / 2 + 1, 16)


def star_board(s, colour):
    w, h = s.width, s.height
    board(s, "#fff8e6", colour, r=20)
    for i, (x, y) in enumerate(((w / 2 - 90, h / 2 + 8), (w / 2, h / 2 - 4), (w / 2 + 90, h / 2 + 8))):
        star(s, x, y, 30 if i == 1 else 26, filled=False)


def arm(s, left):
    w = s.width
    sleeve = P["tomato"]
    skin = "#ffd9b8"

    def build(s):
        s.rect(-10, 18, 230, 34, sleeve, r=14)
        for x in (40, 110, 180):
            s.line([(x, 20), (x, 50)], darker(sleeve, 0.2), width=1.2)
        s.rect(214, 14, 16, 42, "#ffffff", r=5)
        s.path("M228,18 C250,10 282,16 286,30 C296,30 298,44 288,46 C292,56 276,60 262,56 L230,54 Z", skin)
        s.curve("M262,34 C272,32 280,34 286,30", INK, width=OW * 0.8)
        s.curve("M262,44 C272,42 280,44 288,46", INK, width=OW * 0.8)
    if left:
        s.group(f"translate({w} 0) scale(-1 1)", build)
    else:
        build(s)


def order_bubble(s):
    w, h = s.width, s.height
    d = (f"M14,2 L{w - 14},2 Q{w - 2},2 {w - 2},14 L{w - 2},{h - 22} Q{w - 2},{h - 10} {w - 14},{h - 10} "
         f"L{w / 2 + 8},{h - 10} L{w / 2},{h - 1} L{w / 2 - 8},{h - 10} L14,{h - 10} Q2,{h - 10} 2,{h - 22} L2,14 Q2,2 14,2 Z")
    s.path(d, "#ffffff", flat=True)
    s.gloss(10, 5, w * 0.5, 3, opacity=0.0)
    s.rect(8, h - 19, w - 16, 1.2, "#efe6d8", outline=0, flat=True)


def icon_base(s, colour):
    w, h = s.width, s.height
    s.rect(3, 5, w - 6, h - 7, darker(colour, 0.3), r=16)
    s.rect(3, 3, w - 6, h - 8, colour, r=16)
    s.rect(8, 8, w - 16, h - 18, lighter(colour, 0.55), r=12, outline=OW * 0.7)


def level_tag(s, text):
    w, h = s.width, s.height
    s.circle(w - 16, h - 18, 11, P["tomato"])
    s.text(w - 16, h - 13.5, text, 12, "#ffffff", outline=2.0)


def placed(s, x, y, scale, draw):
    s.add(f'<g transform="translate({x} {y}) scale({scale})">')
    draw(s)
    s.add("</g>")


def shop_icons(jobs):
    icons = {
        "dish.icon": ("shop_dish.png", lambda s: (icon_base(s, P["mint"]),
                                                   placed(s, 10, 22, 0.6, lambda s: kitchen.dish(Area(s, 100, 54), P["sky"])),
                                                   placed(s, 18, 36, 0.6, lambda s: kitchen.dish(Area(s, 100, 54), "#ffffff")),
                                                   level_tag(s, "+"))),
        "table2.icon": ("shop_table2.png", lambda s: (icon_base(s, P["mint"]),
                                                       placed(s, 10, 12, 0.5, lambda s: sheets.table(Area(s, 120, 80), "#e9eef2", "#8e98a3", 2)),
                                                       level_tag(s, "2"))),
        "tablecloth2.icon": ("shop_tablecloth2.png", lambda s: (icon_base(s, P["pink"]),
                                                                 placed(s, 9, 20, 0.55, lambda s: sheets.tablecloth(Area(s, 112, 44), 2)),
                                                                 level_tag(s, "2"))),
    }
    for key, (name, draw) in icons.items():
        jobs.add((UI, name), 80, 80, draw)
        ICON_KEYS[key] = name
    for kind in ("coffee", "icecream", "soda"):
        for level in (2, 4):
            name = f"shop_{kind}{level}.png"
            colour = {"coffee": "#8a5a3c", "soda": P["tomato"], "icecream": P["pink"]}[kind]
            jobs.add((UI, name), 80, 80, lambda s, k=kind, l=level, c=colour: (
                icon_base(s, P["sky"]),
                placed(s, 40 - 58 * 0.42, 6, 0.42, lambda s: kitchen.drink_machine(Area(s, 116, 150), k, c, l)),
                level_tag(s, str(l))))
            ICON_KEYS[f"{kind}{level}.icon"] = name
    for kind in ("bacon", "chips"):
        for level in (2, 4):
            name = f"shop_{kind}{level}.png"
            if kind == "bacon":
                drawer = lambda s, l=level: kitchen.griddle(Area(s, 128, 120), l)
            else:
                drawer = lambda s, l=level: kitchen.fryer(Area(s, 120, 120), l, False)
            jobs.add((UI, name), 80, 80, lambda s, d=drawer, l=level: (
                icon_base(s, P["orange"]), placed(s, -6, -10, 0.72, d), level_tag(s, str(l))))
            ICON_KEYS[f"{kind}{level}.icon"] = name


ICON_KEYS = {}


class Area:
    """The same drawing surface with another width and height, for drawers that read them."""

    def __init__(self, s, width, height):
        self._s = s
        self.width, self.height = width, height

    def __getattr__(self, name):
        return getattr(self._s, name)
