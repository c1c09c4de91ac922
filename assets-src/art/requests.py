"""Draws every line of requests.txt (`path | W x H design units | description`).

A picture already drawn under that name keeps its specific art. Otherwise the name and the
description choose a styled widget of the asked size: a button (pressed look for _sel/_press
names), a round icon button with a symbol, a board or panel, a bar, a star, a lock, a food
icon for a food code, else a soft cream board, so a new line always gets a decent picture.
A path starting with a sheet name (UIRes/, foodRes/, drinkRes/, effectRes/) is a frame there.
"""

import re

import food
import scenes
import sheets
import ui
from kit import OW, P, darker, greyed, pressed

SHEETS = ("UIRes", "foodRes", "drinkRes", "effectRes")
SYMBOLS = ("pause", "play", "retry", "home", "close", "tick", "gear", "music", "sound", "lock", "star", "coin",
           "cart", "gift", "left", "right", "back", "dustbin", "grid")
SYMBOL_WORDS = {"resume": "play", "continue": "play", "start": "play", "restart": "retry", "replay": "retry",
                "again": "retry", "menu": "home", "quit": "home", "exit": "close", "ok": "tick", "confirm": "tick",
                "set": "gear", "settings": "gear", "buy": "cart", "shop": "cart", "award": "gift", "next": "right",
                "prev": "left", "return": "back", "rubbish": "dustbin", "trash": "dustbin", "bin": "dustbin",
                "money": "coin", "gold": "coin", "effect": "sound"}


def parse(path):
    lines = []
    try:
        text = open(path, encoding="utf-8").read()
    except FileNotFoundError:
        return lines
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        size = re.match(r"(\d+(?:\.\d+)?)\s*[xX×]\s*(\d+(?:\.\d+)?)", parts[1] if len(parts) > 1 else "")
        if not parts[0].endswith(".png") or not size:
            print(f"requests.txt:{number}: skipped, expected 'path.png | W x H | description'")
            continue
        lines.append((parts[0], float(size.group(1)), float(size.group(2)), " ".join(parts[2:])))
    return lines


def target(path):
    head, _, rest = path.partition("/")
    if head in SHEETS and rest:
        return head, rest
    m = re.match(r"(guest/[^/]+)/(.+)$", path)
    if m:
        return m.group(1), m.group(2)
    return None, path


def colour_of(text, default):
    for word, colour in ui.BUTTON_COLOURS.items():
        if re.search(rf"\b{word}\b", text):
            return colour
    return default


def symbol_of(text):
    """The symbol a name or description asks for; the last word wins ("start_setBtn" is a gear)."""
    found = None
    for word in re.findall(r"[a-z]+", text):
        found = word if word in SYMBOLS else SYMBOL_WORDS.get(word, found)
    return found


def choose(name, w, h, description):
    """The drawing for one request, from its file name first and its description second."""
    stem = re.sub(r"\.png$", "", name.split("/")[-1])
    low = stem.lower()
    words = " ".join(re.findall(r"[a-z]+", re.sub(r"([a-z])([A-Z])", r"\1 \2", stem).lower()))
    desc = description.lower()
    both = words + " " + desc
    code = re.sub(r"(_icon|_u|\.icon|\.u)$", "", stem)

    def word(*names):
        return any(re.search(rf"\b{n}s?\b", words) for n in names)

    if code in sheets.ORDER_CODES or re.fullmatch(r"(hamburger|hotdog)\d+", code):
        return lambda s: food.draw_food(s, code, w / 2, h / 2, min(w, h) * 0.95)
    if w >= 400 and h >= 240 and re.search(r"bkg|backdrop|background|scene", both):
        return lambda s: scenes.backdrop(s, description)
    if re.search(r"bar\b", words) or ("progress" in words):
        if re.search(r"translucent|\bstrip\b", desc):
            return lambda s: s.rect(0.5, 0.5, w - 1, h - 1, "#1e1420", r=(h - 1) / 2, outline=0, flat=True, opacity=0.55)
        track = re.search(r"bkg|back|frame|groove|track", low) or "background" in desc
        return lambda s: ui.bar(s, colour_of(desc, P["orange"] if "orange" in desc else P["leaf"]), track=bool(track))
    if word("star") and min(w, h) <= 90:
        empty = "empty" in both or "grey" in desc or "gray" in desc
        return lambda s: ui.star(s, w / 2, h / 2, min(w, h) * 0.45, filled=not empty)
    if word("lock", "locked"):
        # A small picture is the padlock alone; a badge-sized one is a locked level badge.
        badge = abs(w - h) < 12 and min(w, h) >= 60
        return lambda s: (ui.locked_badge(s) if badge else ui.padlock(s, w / 2, h / 2 + 2, min(w, h) * 0.5))
    if word("tick", "check"):
        return lambda s: ui.round_button(s, P["leaf"], "tick")
    if word("mask", "cover", "shade"):
        return lambda s: s.rect(0, 0, w, h, "#000000", r=min(12, h / 4), outline=0, flat=True, opacity=0.45)
    is_button = "btn" in low or word("button") or ("button" in desc and not re.search(r"board|panel|bkg|cell", low))
    if is_button or (abs(w - h) < 4 and symbol_of(words) in ("music", "sound")):
        # A title the scene writes on the button leaves no room for a symbol.
        titled = "drawn by the scene" in desc
        symbol = None if titled else symbol_of(words)
        colour = colour_of(desc, P["leaf"] if "ok" in words or "play" in words else P["orange"])
        if symbol in ("music", "sound") and re.search(r"_off$|\boff\b", stem):
            return lambda s: ui.off_button(s, symbol + "_off")
        if symbol and abs(w - h) < max(w, h) * 0.25:
            return lambda s: ui.round_button(s, colour, symbol)
        if not symbol and not titled and "title" not in desc:
            symbol = symbol_of(desc)
        if symbol:
            return lambda s: (ui.button(s, colour), ui.glyph(s, symbol, w / 2, (h - 5) / 2 + 2, min(w, h) * 0.3))
        return lambda s: ui.button(s, colour)
    if word("coin"):
        return lambda s: coin(s)
    if "awning" in desc or word("logo"):
        return lambda s: awning_sign(s, food_in(desc), "soda" if "soda" in desc else None)
    if word("ribbon", "banner") or "ribbon" in desc:
        return lambda s: ribbon(s, colour_of(desc, P["tomato"]))
    dish = food_in(desc)
    if dish and not any(k in both for k in ("board", "panel", "plate", "cell")):
        return lambda s: (s.ellipse(w / 2, h * 0.9, w * 0.34, h * 0.05, "#000000", outline=0, flat=True, opacity=0.14),
                          food.draw_food(s, dish, w / 2, h / 2, min(w, h) * 0.9))
    if any(k in both for k in ("board", "panel", "banner", "plate", "cell", "bkg", "background", "bubble", "tips", "title")):
        frame = colour_of(desc, P["wood"])
        return lambda s: ui.board(s, "#fffaf0", frame, r=min(18, min(w, h) / 4))
    symbol = symbol_of(words)
    if symbol and abs(w - h) < max(w, h) * 0.3:
        return lambda s: ui.round_button(s, colour_of(desc, P["sky"]), symbol)
    return lambda s: ui.board(s, "#fffaf0", colour_of(desc, P["wood"]), r=min(16, min(w, h) / 4))


FOOD_WORDS = (("hotdog", "hotdog12356"), ("hot dog", "hotdog12356"), ("hamburger", "hamburger1234"),
              ("burger", "hamburger1234"), ("soda", "soda"), ("coffee", "coffee"), ("ice cream", "icecream"),
              ("chips", "chips"), ("fries", "chips"), ("cake", "dessert1"), ("pudding", "dessert2"),
              ("donut", "dessert3"), ("doughnut", "dessert3"))


def food_in(text):
    for word, code in FOOD_WORDS:
        if word in text:
            return code
    return None


def coin(s):
    w, h = s.width, s.height
    r = min(w, h) / 2 - 2
    s.circle(w / 2, h / 2 + 1.2, r, P["gold_dark"])
    s.circle(w / 2, h / 2, r, P["gold"])
    s.circle(w / 2, h / 2, r * 0.72, "none", outline=OW * 0.7, ink=P["gold_dark"])
    s.text(w / 2, h / 2 + r * 0.42, "$", r * 1.1, P["gold_dark"])
    s.ellipse(w / 2 - r * 0.35, h / 2 - r * 0.5, r * 0.3, r * 0.14, "#ffffff", outline=0, flat=True, opacity=0.6)


def awning_sign(s, left_food, right_food):
    """A shop sign under a striped awning, with a food either side and no letters."""
    w, h = s.width, s.height
    side = min(h * 0.8, w * 0.2)
    s.rect(side * 0.8, h * 0.3, w - side * 1.6, h * 0.62, P["tomato"], r=14)
    s.rect(side * 0.8 + 6, h * 0.3 + 6, w - side * 1.6 - 12, h * 0.62 - 12, "none", r=10, outline=1.5, ink="#ffffff")
    n = 8
    sw = (w - side * 1.4) / n
    for i in range(n):
        x = side * 0.7 + i * sw
        s.path(f"M{x:.1f},{h * 0.06:.1f} L{x + sw:.1f},{h * 0.06:.1f} L{x + sw:.1f},{h * 0.26:.1f} "
               f"q{-sw / 2:.1f},{h * 0.12:.1f} {-sw:.1f},0 Z", P["tomato"] if i % 2 else "#ffffff", OW)
    if left_food:
        food.draw_food(s, left_food, side * 0.55, h * 0.58, side)
    food.draw_food(s, right_food or "soda", w - side * 0.55, h * 0.58, side)


def ribbon(s, colour):
    """A ribbon banner with folded ends."""
    w, h = s.width, s.height
    end = min(w * 0.14, h * 0.9)
    for left in (True, False):
        x = 0 if left else w - end
        pts = ([(x, h * 0.3), (x + end, h * 0.3), (x + end, h - 2), (x, h - 2), (x + end * 0.35, h * 0.65)] if left else
               [(x, h * 0.3), (x + end, h * 0.3), (x + end * 0.65, h * 0.65), (x + end, h - 2), (x, h - 2)])
        s.poly(pts, darker(colour, 0.25))
    s.rect(end * 0.6, 2, w - end * 1.2, h * 0.78, colour, r=min(10, h / 4))
    s.rect(end * 0.6 + 5, 6, w - end * 1.2 - 10, h * 0.78 - 8, "none", r=min(7, h / 5), outline=1.2, ink="#ffffff")
    s.gloss(end * 0.6 + 8, 4, (w - end * 1.2) * 0.5, 2.5)


def jobs(jobs, path):
    lines = parse(path)
    # A pressed or greyed look of a button whose title the scene writes gets no symbol either.
    titled = {name for name, _, _, description in lines if "drawn by the scene" in description}
    for name, w, h, description in lines:
        base = re.sub(r"(_sel|_press(ed)?|_down|_dis|_disabled)\.png$", ".png", name)
        if base != name and base in titled and "drawn by the scene" not in description:
            description += "; its title is drawn by the scene"
        where = target(name)
        if jobs.has(where):
            continue
        stem = where[1].lower()
        draw = choose(where[1], w, h, description)
        if re.search(r"(_sel|_press(ed)?|_down)\.png$", stem):
            jobs.add(where, w, h, draw, variant=pressed)
        elif re.search(r"(_dis|_disabled|_off)\.png$", stem) and not re.search(r"music|sound|effect", stem):
            jobs.add(where, w, h, draw, variant=greyed)
        else:
            jobs.add(where, w, h, draw)
