"""The food sheet (ingredients, sandwich parts, hotdogs, icons, new-item cards), the drink sheet's
cups and streams, and the dining-room props.
"""

import itertools
import math

import food
from kit import INK, OW, P, darker, lighter, picked

FOOD, DRINK, UI = "foodRes", "drinkRes", "UIRes"

# Every food code a guest can order; the icon and the new-item card exist for each.
ORDER_CODES = (["hamburger" + c for c in ("12", "122", "123", "1223", "124", "1234", "125", "1235", "1256",
                                          "12357", "12467")]
               + ["hotdog" + c for c in ("12", "123", "124", "1234", "125", "1235", "126", "1236", "1246", "1256",
                                         "12346", "12356")]
               + ["chips", "soda", "coffee", "icecream", "dessert1", "dessert2", "dessert3"])


def hotdog_codes():
    """Every content code the trays allow: the roll first, each topping once, never both sauces."""
    codes = []
    for n in range(0, 6):
        for extra in itertools.combinations("23456", n):
            if "4" in extra and "5" in extra:
                continue
            codes.append("1" + "".join(extra))
    return codes


def button(jobs, sheet, name, w, h, draw, grounded=True):
    """A frame with its picked twin NAME_sel.png; a grounded one casts a soft shadow on the
    counter (the burger layers do not: they also stack inside a burger)."""
    base = name[:-4]
    if grounded:
        draw = (lambda d: lambda s: (s.ellipse(s.width / 2, s.height - 2.2, s.width * 0.36, 1.8, "#000000", outline=0,
                                               flat=True, opacity=0.16), d(s)))(draw)
    jobs.add((sheet, name), w, h, draw, [((sheet, base + "_sel.png"), picked)])


def jobs(jobs):
    food_jobs(jobs)
    drink_jobs(jobs)
    dining_jobs(jobs)


def food_jobs(jobs):
    # Counter buttons sit on a 48 x 40 grid; bacon, leaf and cheese double as burger layers.
    button(jobs, FOOD, "hamburger_bread.png", 46, 38, lambda s: (
        food.bun_bottom(s, 23, 29, 38), food.bun_top(s, 23, 17, 38)))
    button(jobs, FOOD, "hotdog_bread.png", 46, 28, lambda s: food.hotdog(s, 23, 14, 40, "1"))
    button(jobs, FOOD, "bacon_slice.png", 48, 20, grounded=False, draw=lambda s: food.bacon_layer(s, 24, 9, 42))
    button(jobs, FOOD, "vege.png", 48, 20, grounded=False, draw=lambda s: food.leaf_layer(s, 24, 9.2, 40))
    button(jobs, FOOD, "cheese.png", 48, 20, grounded=False, draw=lambda s: food.cheese_layer(s, 24, 7, 40))
    button(jobs, FOOD, "tomato.png", 40, 38, lambda s: food.tomato_whole(s, 20, 21, 14))
    button(jobs, FOOD, "cuke.png", 46, 26, lambda s: food.cuke_whole(s, 23, 13, 40))
    button(jobs, FOOD, "onion.png", 38, 38, lambda s: food.onion_whole(s, 19, 21, 13))
    button(jobs, FOOD, "sausage.png", 46, 28, lambda s: (
        s.ellipse(23, 20, 21, 6, "#ffffff"), food.sausage_side(s, 21, 15, 36, "#e58a7a", 0),
        food.sausage_side(s, 25, 10, 36, "#e58a7a", 0)))
    button(jobs, FOOD, "salad.png", 24, 40, lambda s: food.bottle(s, 12, 38, 17, "#fff8e0", P["leaf"], P["leaf_dark"]))
    button(jobs, FOOD, "ketchup.png", 24, 40, lambda s: food.bottle(s, 12, 38, 17, P["tomato"], "#ffffff", P["cherry"]))
    button(jobs, FOOD, "chips.png", 44, 48, lambda s: food.chips_box(s, 22, 45, 38))
    for i in (1, 2, 3):
        button(jobs, FOOD, f"dessert{i}.png", 50, 50, lambda s, i=i: food.dessert(s, 25, 26, 42, i))

    jobs.add((FOOD, "hamburg_under.png"), 50, 18, lambda s: food.bun_bottom(s, 25, 9, 46))
    jobs.add((FOOD, "hamburg_upper.png"), 50, 28, lambda s: food.bun_top(s, 25, 15, 46))
    for kind in ("tomato", "cuke", "onion"):
        jobs.add((FOOD, f"{kind}_slice.png"), 48, 18, lambda s, k=kind: food.slices_layer(s, 24, 9, 42, k))
    jobs.add((FOOD, "tomato_sprite.png"), 26, 26, lambda s: (
        s.circle(13, 13, 11, P["cherry"]), s.circle(13, 13, 8, "#ff6e55", outline=0),
        [s.ellipse(13 + 4 * math.cos(a), 13 + 4 * math.sin(a), 1.6, 1.6, "#ffd7a8", outline=0, flat=True)
         for a in (0.3, 2.4, 4.5)]))
    jobs.add((FOOD, "chips_little.png"), 30, 30, lambda s: food.chips_box(s, 15, 28, 24, count=6))
    jobs.add((FOOD, "bacon_raw.png"), 58, 18, lambda s: raw_bacon(s, "#f08e88", "#ffd9d0"))
    jobs.add((FOOD, "bacon_ripe.png"), 58, 18, lambda s: raw_bacon(s, "#b8502e", "#f0b070"))

    # Sausages stand lengthwise on the grill, four side by side.
    for phase, colour, marks in (("raw", "#eea0a0", 0), ("cook", "#d8705a", 2), ("done", "#b0482a", 4)):
        for i in (1, 2):
            jobs.add((FOOD, f"sausage_{phase}_{i}.png"), 18, 50,
                     lambda s, c=colour, k=marks, i=i: grill_sausage(s, c, k, i))
    jobs.add((FOOD, "sausage_anim3_1.png"), 18, 50, lambda s: grill_sausage(s, "#b0482a", 4, 1))
    jobs.add((FOOD, "sausage_select.png"), 26, 58, lambda s: grill_sausage(s, "#c65a34", 4, 1, glow=True))
    for i in (1, 2):
        jobs.add((FOOD, f"bacon_idle_{i}.png"), 70, 30, lambda s, i=i: heat_waves(s, 70, 30, i))
    for i in (1, 2, 3, 4):
        jobs.add((FOOD, f"food_eat_{i}.png"), 50, 30, lambda s, i=i: eaten_meal(s, i))

    for code in hotdog_codes():
        jobs.add((FOOD, f"hotdog_{code}.png"), 84, 40, lambda s, c=code: food.hotdog(s, 42, 21, 78, c))
    for code in ORDER_CODES:
        jobs.add((FOOD, f"{code}_icon.png"), 36, 36, lambda s, c=code: food.draw_food(s, c, 18, 18, 34))
        jobs.add((FOOD, f"{code}_u.png"), 76, 76, lambda s, c=code: new_item_card(s, c))


def raw_bacon(s, colour, fat):
    pts = [(2 + i * 9, 5 + (3 if i % 2 else 0)) for i in range(7)]
    s.poly(pts + [(x, y + 9) for x, y in reversed(pts)], colour)
    s.line([(x, y + 4.5) for x, y in pts], fat, width=2.4)


def grill_sausage(s, colour, marks, frame, glow=False):
    cx = s.width / 2
    if glow:
        s.rect(cx - 11, 2, 22, s.height - 4, "#ffe070", r=11, outline=0, flat=True, opacity=0.7)
    food.sausage_side(s, cx, s.height / 2 + (0.6 if frame == 2 else 0), 44, colour, marks, vertical=True)
    if marks:
        # Fat spitting on the hot plate: the two frames alternate the drops.
        for k, (dx, dy) in enumerate(((-7, 8), (6, 16), (-6, 30), (7, 40))):
            if (k + frame) % 2 == 0:
                s.circle(cx + dx, dy, 1.2, "#fff4c0", outline=0, flat=True, opacity=0.9)


def heat_waves(s, w, h, frame):
    for i in range(4):
        x = 10 + i * 16 + (3 if frame == 2 else 0)
        s.curve(f"M{x},{h - 4} q-4,-5 0,-10 q4,-5 0,-10", "#ffffff", width=1.6, opacity=0.55)


def eaten_meal(s, stage):
    s.ellipse(25, 18, 23, 9, "#ffffff")
    s.ellipse(25, 17, 16, 5.5, "#f1ece4", outline=0, flat=True)
    if stage == 1:
        food.hamburger(s, 18, 20, 18, "1234")
        food.hotdog(s, 35, 12, 20, "126")
    elif stage == 2:
        food.hamburger(s, 18, 20, 18, "1234")
        s.ellipse(36, 15, 6, 2.5, P["bun"], OW * 0.7)
    elif stage == 3:
        s.path("M10,18 Q18,6 26,18 Z", P["bun"], OW * 0.8)
        s.ellipse(36, 15, 4, 2, P["bun"], OW * 0.6)
    for i in range(6 - stage):
        s.circle(14 + i * 5, 18 + (i % 2) * 2, 0.9, P["bun_dark"], outline=0, flat=True)


def new_item_card(s, code):
    """The picture that introduces a new menu item: a sunburst, the food big, a NEW tag."""
    w, h = s.width, s.height
    s.circle(w / 2, h / 2 + 2, 34, "#fff2c4", outline=0, flat=True)
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 14)
        s.poly([(w / 2, h / 2 + 2), (w / 2 + math.cos(a) * 36, h / 2 + 2 + math.sin(a) * 36),
                (w / 2 + math.cos(b) * 36, h / 2 + 2 + math.sin(b) * 36)], "#ffd77a", outline=0, flat=True, opacity=0.8)
    s.ellipse(w / 2, h - 12, 26, 4, "#000000", outline=0, flat=True, opacity=0.12)
    food.draw_food(s, code, w / 2, h / 2 + 4, 56)
    s.path(f"M{w - 40},4 L{w - 3},4 L{w - 3},20 L{w - 40},20 L{w - 34},12 Z", P["tomato"], OW * 0.8)
    s.text(w - 20, 16, "NEW", 9, "#ffffff", outline=1.8)


def drink_jobs(jobs):
    jobs.add((DRINK, "coffee_empty.png"), 26, 26, lambda s: food.coffee_cup(s, 12, 24, 19, 0))
    jobs.add((DRINK, "coffee.png"), 26, 26, lambda s: food.coffee_cup(s, 12, 24, 19, 1),
             [((DRINK, "coffee_sel.png"), picked)])
    for level in (1, 2, 3, 4):
        variants = [((DRINK, "soda_sel.png"), picked)] if level == 4 else []
        jobs.add((DRINK, f"soda_{level}.png"), 24, 40, lambda s, l=level: food.soda_cup(s, 12, 38, 19, l), variants)
        variants = [((DRINK, "icecream_sel.png"), picked)] if level == 4 else []
        jobs.add((DRINK, f"icecream_{level}.png"), 24, 44, lambda s, l=level: food.icecream_cone(s, 12, 42, 20, l),
                 variants)
    for i in (1, 2, 3, 4):
        jobs.add((DRINK, f"coffee_work_{i}.png"), 12, 30, lambda s, i=i: stream(s, P["coffee"], i, bubbles=False))
        jobs.add((DRINK, f"soda_work_{i}.png"), 12, 30, lambda s, i=i: stream(s, P["soda"], i, bubbles=True))


def stream(s, colour, frame, bubbles):
    """A pouring stream from the nozzle (top) into the cup (bottom); four frames ripple it."""
    w, h = s.width, s.height
    wobble = [0, 0.6, 0, -0.6][frame - 1]
    s.path(f"M{w / 2 - 2},0 L{w / 2 + 2},0 Q{w / 2 + 2 + wobble},{h / 2} {w / 2 + 1.6},{h} L{w / 2 - 1.6},{h} "
           f"Q{w / 2 - 2 + wobble},{h / 2} {w / 2 - 2},0 Z", colour, outline=0.8)
    s.line([(w / 2 - 0.8, 2), (w / 2 - 0.8 + wobble / 2, h - 2)], "#ffffff", width=0.6, opacity=0.5)
    for k in range(3):
        y = (k * 10 + frame * 3) % h
        if bubbles:
            s.circle(w / 2 + (2.8 if k % 2 else -2.8), y, 0.9, "#ffd0c8", outline=0, flat=True)
        else:
            s.circle(w / 2 + (3 if k % 2 else -3), h - 1 - (k + frame) % 3, 0.8, lighter(colour, 0.3), outline=0, flat=True)


def dining_jobs(jobs):
    for style_no, top, leg in ((1, P["wood"], P["wood_dark"]), (2, "#e9eef2", "#8e98a3")):
        jobs.add((UI, f"table_0{style_no}.png"), 120, 80, lambda s, t=top, l=leg, n=style_no: table(s, t, l, n))
        jobs.add((UI, f"tablecloth_0{style_no}.png"), 112, 44,
                 lambda s, n=style_no: tablecloth(s, n))
        jobs.add((UI, f"chair_0{style_no}.png"), 42, 62, lambda s, n=style_no: chair(s, n))
    jobs.add((UI, "cutlery.png"), 30, 22, cutlery)
    jobs.add((UI, "plate.png"), 44, 18, lambda s: (s.ellipse(22, 9, 20, 7.5, "#ffffff"),
                                                   s.ellipse(22, 8.5, 13, 4.5, "#f1ece4", outline=OW * 0.6)))
    jobs.add((UI, "menu.png"), 26, 32, menu_card)
    jobs.add((UI, "gold_more.png"), 40, 28, lambda s: coins(s, 6))
    jobs.add((UI, "gold_few.png"), 30, 22, lambda s: coins(s, 2))
    jobs.add((UI, "tip_more.png"), 40, 28, lambda s: notes(s, 3))
    jobs.add((UI, "tip_few.png"), 30, 22, lambda s: notes(s, 1))
    jobs.add((UI, "open.png"), 64, 30, lambda s: hanging_sign(s, "OPEN", P["leaf_dark"]))
    jobs.add((UI, "close.png"), 64, 30, lambda s: hanging_sign(s, "CLOSED", P["cherry"]))


def table(s, top, leg, style_no):
    w, h = s.width, s.height
    s.ellipse(w / 2, h - 5, w * 0.4, 4, "#000000", outline=0, flat=True, opacity=0.15)
    s.rect(w / 2 - 5, 30, 10, h - 36, leg, r=2)
    s.rect(w / 2 - 24, h - 10, 48, 6, darker(leg, 0.1), r=3)
    s.ellipse(w / 2, 26, w / 2 - 3, 20, darker(top, 0.25))
    s.ellipse(w / 2, 22, w / 2 - 3, 19, top)
    if style_no == 2:
        s.ellipse(w / 2, 22, w / 2 - 10, 14, "none", outline=1.0, ink="#b8c2cc")
    else:
        for dx in (-28, 0, 26):
            s.curve(f"M{w / 2 + dx - 12},{16 + abs(dx) / 8} q10,-3 22,0", darker(top, 0.2), width=0.8, opacity=0.6)
    s.gloss(w / 2 - 40, 9, 40, 5, opacity=0.35)


def tablecloth(s, style_no):
    w, h = s.width, s.height
    colour = P["tomato"] if style_no == 1 else P["sky"]
    s.path(f"M6,{h * 0.42} Q{w / 2},{-h * 0.05} {w - 6},{h * 0.42} L{w - 2},{h - 8} "
           f"Q{w * 0.85},{h - 2} {w * 0.72},{h - 6} Q{w * 0.58},{h} {w / 2},{h - 6} Q{w * 0.42},{h} {w * 0.28},{h - 6} "
           f"Q{w * 0.15},{h - 2} 2,{h - 8} Z", "#ffffff")
    for i in range(7):
        x = 14 + i * 14
        s.line([(x, 8 + abs(i - 3) * 1.2), (x, h - 8)], colour, width=3.2, opacity=0.75)
    s.path(f"M6,{h * 0.42} Q{w / 2},{-h * 0.05} {w - 6},{h * 0.42} L{w - 2},{h - 8} "
           f"Q{w * 0.85},{h - 2} {w * 0.72},{h - 6} Q{w * 0.58},{h} {w / 2},{h - 6} Q{w * 0.42},{h} {w * 0.28},{h - 6} "
           f"Q{w * 0.15},{h - 2} 2,{h - 8} Z", "none")


def chair(s, style_no):
    w, h = s.width, s.height
    wood = P["wood"] if style_no == 1 else P["tomato"]
    s.rect(8, 2, w - 16, 30, wood, r=8)
    s.rect(13, 8, w - 26, 18, lighter(wood, 0.25), r=5, outline=OW * 0.7)
    s.rect(9, 30, 4, h - 32, darker(wood, 0.2), r=2)
    s.rect(w - 13, 30, 4, h - 32, darker(wood, 0.2), r=2)
    s.rect(4, 32, w - 8, 9, wood, r=4)
    s.gloss(12, 4, w - 30, 3)


def cutlery(s):
    s.line([(8, 3), (8, 19)], INK, width=3.4)
    s.line([(8, 3), (8, 19)], P["steel"], width=1.8)
    for dx in (-2, 0, 2):
        s.line([(8 + dx, 2), (8 + dx, 7)], P["steel_dark"], width=0.8)
    s.path("M20,2 Q26,6 22,12 L22,19 L20,19 Z", P["steel"], OW * 0.8)


def menu_card(s):
    s.rect(2, 2, 22, 28, P["tomato"], r=3)
    s.rect(5, 6, 16, 20, "#fff6e0", r=2, outline=OW * 0.6)
    for i in range(4):
        s.line([(8, 10 + i * 4), (18, 10 + i * 4)], P["wood_dark"], width=1.0, opacity=0.7)


def coins(s, n):
    w, h = s.width, s.height
    for i in range(n):
        x = 8 + (i * 9) % (w - 14)
        y = h - 8 - (i // 3) * 6
        s.ellipse(x, y, 7, 4.5, P["gold_dark"])
        s.ellipse(x, y - 1.2, 7, 4.5, P["gold"], outline=OW * 0.7)
        s.text(x, y + 0.6, "$", 5, P["gold_dark"])


def notes(s, n):
    w, h = s.width, s.height
    for i in range(n):
        s.group(f"rotate({-8 + i * 9} {w / 2} {h / 2})", lambda s, i=i: (
            s.rect(5 + i * 3, 6 + i * 2, w - 14, h - 12, "#8fd08a", r=2, outline=OW * 0.7),
            s.circle(w / 2 + i * 3 - 2, h / 2 + i * 2, 4, "#c9f0c0", outline=OW * 0.5)))


def hanging_sign(s, word, colour):
    w, h = s.width, s.height
    s.line([(14, 8), (w / 2, 1.5), (w - 14, 8)], INK, width=1.0)
    s.circle(w / 2, 2, 1.5, P["gold"], outline=0.7)
    s.rect(2, 7, w - 4, h - 8, "#fff6e0", r=5)
    s.rect(5, 10, w - 10, h - 14, colour, r=3, outline=OW * 0.6)
    s.text(w / 2, h / 2 + 7, word, 10 if len(word) < 5 else 8.5, "#ffffff", outline=1.8)
