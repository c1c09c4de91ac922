"""Draws every line of requests.txt (`path | W x H design units | description`).

A picture already drawn under that name keeps its specific art. Otherwise the name and the
description choose a styled widget of the asked size: a button (pressed look for _sel/_press
names), a round icon button with a symbol, a board or panel, a bar, a star, a lock, a food
icon for a food code, else a soft cream board, so a new line always gets a decent picture.
A path starting with a sheet name (UIRes/, foodRes/, drinkRes/, effectRes/) is a frame there.
"""

import re

import food
import sheets
import ui
from kit import P, greyed, pressed

SHEETS = ("UIRes", "foodRes", "drinkRes", "effectRes")
SYMBOLS = ("pause", "play", "retry", "home", "close", "tick", "gear", "music", "sound", "lock", "star", "coin",
           "cart", "gift", "left", "right", "back", "dustbin")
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
    for word in re.findall(r"[a-z]+", text):
        if word in SYMBOLS:
            return word
        if word in SYMBOL_WORDS:
            return SYMBOL_WORDS[word]
    return None


def choose(name, w, h, description):
    """The drawing for one request, from its file name first and its description second."""
    stem = re.sub(r"\.png$", "", name.split("/")[-1])
    low = stem.lower()
    words = " ".join(re.findall(r"[a-z]+", re.sub(r"([a-z])([A-Z])", r"\1 \2", stem).lower()))
    desc = description.lower()
    both = words + " " + desc
    code = re.sub(r"(_icon|_u|\.icon|\.u)$", "", stem)
    if code in sheets.ORDER_CODES or re.fullmatch(r"(hamburger|hotdog)\d+", code):
        return lambda s: food.draw_food(s, code, w / 2, h / 2, min(w, h) * 0.95)
    if re.search(r"\bbar\b", words) or "progress" in both:
        track = "bkg" in low or "back" in desc or "background" in desc or "track" in desc
        return lambda s: ui.bar(s, colour_of(desc, P["leaf"]), track=track)
    def word(*names):
        return any(re.search(rf"\b{n}s?\b", words) for n in names)

    if word("star") and min(w, h) <= 90:
        empty = "empty" in both or "grey" in desc or "gray" in desc
        return lambda s: ui.star(s, w / 2, h / 2, min(w, h) * 0.45, filled=not empty)
    if word("lock", "locked"):
        return lambda s: (ui.locked_badge(s) if abs(w - h) < 12 else ui.padlock(s, w / 2, h / 2 + 2, min(w, h) * 0.4))
    if word("tick", "check"):
        return lambda s: ui.round_button(s, P["leaf"], "tick")
    if word("mask", "cover", "shade"):
        return lambda s: s.rect(0, 0, w, h, "#000000", r=min(12, h / 4), outline=0, flat=True, opacity=0.45)
    is_button = "btn" in low or "button" in both
    if is_button:
        symbol = symbol_of(words) or (symbol_of(desc) if "symbol" in desc or "icon" in desc else None)
        colour = colour_of(desc, P["leaf"] if "ok" in words or "play" in words else P["orange"])
        if symbol and abs(w - h) < max(w, h) * 0.25:
            return lambda s: ui.round_button(s, colour, symbol)
        return lambda s: ui.button(s, colour)
    if any(k in both for k in ("board", "panel", "banner", "plate", "cell", "bkg", "background", "bubble", "tips", "title")):
        frame = colour_of(desc, P["wood"])
        return lambda s: ui.board(s, "#fffaf0", frame, r=min(18, min(w, h) / 4))
    symbol = symbol_of(words)
    if symbol and abs(w - h) < max(w, h) * 0.3:
        return lambda s: ui.round_button(s, colour_of(desc, P["sky"]), symbol)
    return lambda s: ui.board(s, "#fffaf0", colour_of(desc, P["wood"]), r=min(16, min(w, h) / 4))


def jobs(jobs, path):
    for name, w, h, description in parse(path):
        where = target(name)
        if jobs.has(where):
            continue
        stem = where[1].lower()
        draw = choose(where[1], w, h, description)
        if re.search(r"(_sel|_press(ed)?|_down)\.png$", stem):
            jobs.add(where, w, h, draw, variant=pressed)
        elif re.search(r"(_dis|_disabled|_off)\.png$", stem):
            jobs.add(where, w, h, draw, variant=greyed)
        else:
            jobs.add(where, w, h, draw)
