"""The guests: seven kinds of customer (two of them pairs), each a sheet of animation frames.

Standing frames (waiting at the door) face the room on the left; seated frames sit on a chair
with the table on their left; the game mirrors them for the other seat. Frames go to
STAGE/frames/guest/<sheet>/<sheet>_<anim>_<i>.png for the packer; every standing frame shares
one canvas with the feet at its bottom centre, every seated frame another, so the anchor holds.
"""

import argparse
import math
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import people  # noqa: E402
import style  # noqa: E402
from people import Svg, along, darker, ellipse_d, f, lighter  # noqa: E402

P_ = style.PALETTE
SKIN, HAIR = style.SKIN, style.HAIR

GROW = 1.12                  # the figures are drawn in body units, this many design units each
# A standing guest waits at the door, where the game shows it at 0.8; drawn this much larger it
# looks as big there as it does seated at a table.
STAND_GROW = GROW / 0.8
STAND_W, STAND_H = 90, 162   # canvas of standing frames (design units), feet on the bottom edge
SIT_W, SIT_H = 90, 108       # canvas of seated frames (design units), feet on the bottom edge
SEAT_X = 6                   # seated hips sit this far right of the canvas centre
SEAT_H = 21                  # seated hips (the chair's seat) this far above the floor


# Accessories drawn on top of a head: (svg, head centre x, y, radius, look).

def cap(colour):
    def draw(s, cx, cy, r, look):
        s.shape(f"M{f(cx - r * 1.04)},{f(cy - r * 0.42)} C{f(cx - r)},{f(cy - r * 1.3)} {f(cx + r)},{f(cy - r * 1.3)} "
                f"{f(cx + r * 1.04)},{f(cy - r * 0.42)} Q{f(cx)},{f(cy - r * 0.62)} {f(cx - r * 1.04)},{f(cy - r * 0.42)} Z",
                colour, light=0.3)
        s.shape(f"M{f(cx - r * 0.3)},{f(cy - r * 0.56)} L{f(cx - r * 1.35 + look * 0.4)},{f(cy - r * 0.5)} "
                f"Q{f(cx - r * 1.5 + look * 0.4)},{f(cy - r * 0.36)} {f(cx - r * 1.2)},{f(cy - r * 0.32)} "
                f"L{f(cx - r * 0.3)},{f(cy - r * 0.4)} Z", darker(colour, 0.2), shade=0)
        s.flat(ellipse_d(cx, cy - r * 1.08, 1.6, 1.0), darker(colour, 0.3))
    return draw


def bow(colour, dx=0.55, dy=-0.85):
    def draw(s, cx, cy, r, look):
        bx, by = cx + r * dx + look * 0.3, cy + r * dy
        s.shape(f"M{f(bx)},{f(by)} L{f(bx - 5)},{f(by - 3.5)} Q{f(bx - 6.5)},{f(by)} {f(bx - 5)},{f(by + 3.5)} Z",
                colour, outline=1.1)
        s.shape(f"M{f(bx)},{f(by)} L{f(bx + 5)},{f(by - 3.5)} Q{f(bx + 6.5)},{f(by)} {f(bx + 5)},{f(by + 3.5)} Z",
                colour, outline=1.1)
        s.circle(bx, by, 1.8, lighter(colour, 0.2), outline=1.0)
    return draw


def flower(colour):
    def draw(s, cx, cy, r, look):
        fx, fy = cx + r * 0.72 + look * 0.3, cy - r * 0.62
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(fx + math.cos(a) * 2.6, fy + math.sin(a) * 2.6, 2.2, colour, outline=0.9, shade=0)
        s.circle(fx, fy, 1.6, P_["mustard"], outline=0.8, shade=0)
    return draw


def bobbles(colour):
    def draw(s, cx, cy, r, look):
        for side in (-1, 1):
            s.circle(cx + look * 0.35 + side * r * 0.92, cy - r * 0.32, 2.4, colour, outline=1.0, shade=0)
    return draw


def shades_on_head(s, cx, cy, r, look):
    y = cy - r * 0.78
    for side in (-1, 1):
        x = cx + look * 0.3 + side * r * 0.36
        s.shape(f"M{f(x - 4.6)},{f(y - 1.6)} L{f(x + 4.6)},{f(y - 1.6)} Q{f(x + 4.4)},{f(y + 3)} {f(x)},{f(y + 3)} "
                f"Q{f(x - 4.4)},{f(y + 3)} {f(x - 4.6)},{f(y - 1.6)} Z", "#2b2b35", shade=0, outline=1.0)
        s.line([(x - 2.8, y - 0.4), (x - 1.2, y - 0.4)], "#ffffff", 0.8)
    s.line([(cx + look * 0.3 - r * 0.36 + 4.6, y - 1.2), (cx + look * 0.3 + r * 0.36 - 4.6, y - 1.2)], "#2b2b35", 1.2)


def earrings(colour):
    def draw(s, cx, cy, r, look):
        for side in (-1, 1):
            if look < -2 and side < 0:
                continue
            s.circle(cx + side * r * 0.98 + look * 0.2, cy + r * 0.5, 1.5, colour, outline=0.8, shade=0)
    return draw


def freckles(s, cx, cy, r, look):
    for side in (-1, 1):
        for i, (dx, dy) in enumerate(((-1.6, 0), (0, 1.0), (1.6, 0))):
            s.flat(ellipse_d(cx + look + side * r * 0.6 + dx, cy + r * 0.34 + dy, 0.55, 0.55), "#b06a44", opacity=0.8)


def chain(*draws):
    def draw(s, cx, cy, r, look):
        for d in draws:
            d(s, cx, cy, r, look)
    return draw


# The cast. size: body scale (children are smaller); width: build; r: head radius.

GUESTS = {
    # A greying man in his fifties: glasses, moustache, grey suit and a red tie.
    "matureman": dict(skin=SKIN[1], hair="#9a8f86", hair_style="receding", glasses=True, moustache=True,
                      size=1.04, width=1.0, r=15.5, top="#7d8794", top_style="suit", tie=P_["cherry"],
                      bottom="#4e5560", bottom_style="trousers", shoes="#3b2a22", adult=True),
    # A teenager: spiky black hair, green hoodie, jeans and trainers.
    "boy": dict(skin=SKIN[0], hair="#2b2b35", hair_style="spiky", size=0.96, width=0.92, r=16,
                top="#5fb04a", top_style="hoodie", bottom="#4a6fa5", bottom_style="trousers", shoes="#f4f4f4",
                adult=False),
    # A young woman: brown ponytail with a bow, sky-blue top and a denim skirt.
    "girl": dict(skin=SKIN[0], hair=HAIR[1], hair_style="ponytail", female=True, size=0.95, width=0.88, r=16,
                 top=P_["sky"], top_style="blouse", bottom="#3f5f95", bottom_style="skirt", shoes=P_["cherry"],
                 head_extra=bow(P_["pink"], 0.75, -0.7), adult=False),
    # The date: slicked quiff, navy blazer over a white shirt, bow tie and a rose.
    "loverboy": dict(skin=SKIN[2], hair=HAIR[0], hair_style="quiff", size=1.0, width=0.96, r=15.5,
                     top="#2f3f6e", top_style="blazer", tie=P_["cherry"], rose=True, bottom="#3a3a44",
                     bottom_style="trousers", shoes="#2b1a14", adult=True),
    # His date: long wavy auburn hair with a flower, a pink dress and heels.
    "lovergirl": dict(skin=SKIN[1], hair=HAIR[5], hair_style="wavy", female=True, size=0.97, width=0.88, r=15.5,
                      top=P_["pink"], top_style="dress", bottom=P_["pink"], bottom_style="dress", shoes=P_["cherry"],
                      head_extra=chain(flower("#fff0f6"), earrings(P_["gold"])), face=dict(lipstick=True),
                      adult=True),
    # A little boy: red cap, orange T-shirt with a star, shorts and freckles.
    "juniorboy": dict(skin=SKIN[1], hair=HAIR[2], hair_style="buzz", size=0.74, width=0.9, r=14.5,
                      top=P_["orange"], top_style="tshirt", print="star", bottom="#4a6fa5", bottom_style="shorts",
                      shoes="#e8503a", head_extra=chain(cap(P_["tomato"]), freckles), adult=False, kid=True),
    # A little girl: blonde bunches with bobbles and a yellow dress with a collar.
    "juniorgirl": dict(skin=SKIN[0], hair=HAIR[3], hair_style="pigtails", female=True, size=0.72, width=0.88,
                       r=14.5, top=P_["mustard"], top_style="dress", collar=True, bottom=P_["mustard"],
                       bottom_style="dress", shoes="#e86aa0", head_extra=bobbles(P_["tomato"]), adult=False,
                       kid=True),
    # A big, cheerful eater: buzz cut, stubble, red-striped shirt and braces.
    "fatty": dict(skin=SKIN[2], hair=HAIR[1], hair_style="buzz", stubble=True, size=1.0, width=1.55, r=17.5,
                  top="#f6f1e6", top_style="striped", stripe=P_["tomato"], braces="#3a5f9a", bottom="#6b5a4a",
                  bottom_style="trousers", shoes="#3b2a22", adult=True),
    # The stylish one: long blonde hair, sunglasses up, lipstick, purple top, black skirt, heels.
    "hotgirl": dict(skin=SKIN[1], hair="#f0cf73", hair_style="long", female=True, size=1.02, width=0.86, r=15.5,
                    top="#9b59d0", top_style="halter", belt=P_["gold"], bottom="#2b2b35", bottom_style="miniskirt",
                    shoes="#2b2b35", heels=True, head_extra=chain(shades_on_head, earrings(P_["gold"])),
                    face=dict(lipstick=True), adult=True),
}

WAVES = {"lovergirl": False, "juniorgirl": False}  # second persons of a pair never wave


# Body.

class Body:
    """Where the parts of one guest go, for a standing or seated pose."""

    def __init__(self, P, seated, dy=0.0, dx=0.0):
        k = P["size"]
        w = P["width"]
        self.P, self.seated = P, seated
        self.r = P["r"]
        self.leg_len = 31 * k if not P.get("kid") else 27 * k
        self.torso_len = 26 * k * (1.05 if w > 1.2 else 1.0)
        self.sw = 11.5 * k * (w ** 0.6) + (1.5 if w > 1.2 else 0)
        self.hw = 9.0 * k * w
        self.belly = 11.0 * (w - 1) if w > 1 else 0.5
        self.arm_u = 12 * k
        self.arm_f = 11 * k
        self.arm_w = 6.2 * (w ** 0.4) * (0.9 if P.get("kid") else 1)
        self.leg_w = 7.6 * (w ** 0.55) * (0.9 if P.get("kid") else 1)
        if seated:
            # One chair for everybody: the seat is at the same height, children's feet dangle.
            self.hx = SEAT_X + dx
            self.hip_y = -SEAT_H + dy
            self.knee_y = self.hip_y + 1.0
            self.ankle_y = min(-3.2, self.knee_y + self.leg_len * 0.55)
        else:
            self.hx = dx
            self.hip_y = -(self.leg_len + 3) + dy
        self.sh_y = self.hip_y - self.torso_len
        self.head_cy = self.sh_y - 1.5 - self.r * 0.86
        self.look = -4.0 if seated else -1.5

    def shoulder(self, side):
        return (self.hx + side * (self.sw - 2.6), self.sh_y + 3.2)

    def mouth(self):
        return (self.hx + self.look * 1.15, self.head_cy + self.r * 0.52)


def ik(shoulder, target, l1, l2, bend):
    """Elbow of a two-part limb reaching from shoulder toward target; bend = +1 or -1 picks the side."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    d = max(1e-3, min(math.hypot(dx, dy), (l1 + l2) * 0.995))
    base = math.atan2(dy, dx)
    c = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    a = math.acos(max(-1.0, min(1.0, c)))
    ang = base + bend * a
    elbow = (shoulder[0] + math.cos(ang) * l1, shoulder[1] + math.sin(ang) * l1)
    ex, ey = target[0] - elbow[0], target[1] - elbow[1]
    m = math.hypot(ex, ey) or 1
    hand = (elbow[0] + ex / m * l2, elbow[1] + ey / m * l2)
    return elbow, hand


def draw_item(s, hand, item, angle):
    """A held thing pointing in `angle` (degrees, 0 = down) from the hand."""
    if not item:
        return
    if item in ("fork", "forkfood", "knife", "spoon"):
        tip = along(hand, angle, 10)
        base = along(hand, angle + 180, 3.5)
        s.line([base, tip], people.OUT, 2.8)
        s.line([base, tip], P_["steel"], 1.4)
        if item in ("fork", "forkfood"):
            for off in (-1.4, 0, 1.4):
                a = math.radians(angle + 90)
                ox, oy = math.sin(a) * off, math.cos(a) * off
                s.line([(tip[0] + ox, tip[1] + oy), along((tip[0] + ox, tip[1] + oy), angle, 3)], people.OUT, 0.8)
            if item == "forkfood":
                food = along(tip, angle, 2.4)
                s.circle(food[0], food[1], 2.6, P_["bun"], outline=1.0)
                s.flat(ellipse_d(food[0], food[1] + 0.8, 2.2, 0.9), P_["leaf"])
        elif item == "knife":
            blade = along(tip, angle, 3)
            s.line([tip, blade], people.OUT, 3.2)
            s.line([tip, blade], "#eef2f5", 1.8)
        elif item == "spoon":
            bowl = along(tip, angle, 1.5)
            s.circle(bowl[0], bowl[1], 2.2, P_["steel"], outline=1.0, shade=0)


def arm(s, b, side, target, bend, sleeve, item=None, item_angle=180, far=False):
    P = b.P
    sh = b.shoulder(side)
    elbow, hand = ik(sh, target, b.arm_u, b.arm_f, bend)
    skin = P["skin"]
    if far:
        skin, sleeve = darker(skin, 0.12), darker(sleeve, 0.12)
    short = P["top_style"] in ("tshirt", "halter", "dress", "blouse", "striped")
    if short:
        s.limb([sh, elbow, hand], b.arm_w * 0.88, skin)
        cut = (sh[0] + (elbow[0] - sh[0]) * 0.6, sh[1] + (elbow[1] - sh[1]) * 0.6)
        if P["top_style"] != "halter":
            s.limb([sh, cut], b.arm_w * 1.05, sleeve, shade=False)
    else:
        s.limb([sh, elbow, hand], b.arm_w, sleeve)
        cuff = (hand[0] + (elbow[0] - hand[0]) * 0.28, hand[1] + (elbow[1] - hand[1]) * 0.28)
        if P["top_style"] in ("suit", "blazer"):
            s.line([cuff, (cuff[0] + (hand[0] - cuff[0]) * 0.3, cuff[1] + (hand[1] - cuff[1]) * 0.3)], "#ffffff",
                   b.arm_w * 0.7)
    draw_item(s, hand, item, item_angle)
    s.circle(hand[0], hand[1], b.arm_w * 0.55 + 0.3, skin, outline=people.OW * 0.9)
    return hand


def torso_d(b, lean=0.0):
    hx, sy, hy = b.hx, b.sh_y, b.hip_y + 2
    sw, hw, bl = b.sw, b.hw, b.belly
    # Seated, a belly shows in front (toward the table on the left) rather than on both sides.
    bl_left, bl_right = (bl * 1.6, bl * 0.5) if b.seated else (bl, bl)
    mid = (sy + hy) / 2 + 2
    t = lean
    return (f"M{f(hx - sw + 3 + t)},{f(sy)} L{f(hx + sw - 3 + t)},{f(sy)} Q{f(hx + sw + 1 + t)},{f(sy)} "
            f"{f(hx + sw + t)},{f(sy + 4)} C{f(hx + sw + bl_right)},{f(mid)} {f(hx + hw + bl_right)},{f(hy - 3)} {f(hx + hw)},{f(hy)} "
            f"L{f(hx - hw)},{f(hy)} C{f(hx - hw - bl_left)},{f(hy - 3)} {f(hx - sw - bl_left)},{f(mid)} {f(hx - sw + t)},{f(sy + 4)} "
            f"Q{f(hx - sw - 1 + t)},{f(sy)} {f(hx - sw + 3 + t)},{f(sy)} Z")


def draw_torso(s, b):
    P = b.P
    top = P["top"]
    d = torso_d(b)
    s.shape(d, top, light=0.15)
    hx, sy, hy = b.hx, b.sh_y, b.hip_y
    st = P["top_style"]
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
    s.add(f'<g clip-path="url(#{cid})">')
    if st == "striped":
        y = sy + 2
        while y < hy + 4:
            s.flat(f"M{f(hx - 30)},{f(y)} L{f(hx + 30)},{f(y)} L{f(hx + 30)},{f(y + 2.2)} L{f(hx - 30)},{f(y + 2.2)} Z",
                   P["stripe"], opacity=0.85)
            y += 5
    if st in ("suit", "blazer"):
        # Open front: shirt, then lapels.
        s.flat(f"M{f(hx - 4.5)},{f(sy - 1)} L{f(hx + 4.5)},{f(sy - 1)} L{f(hx + 2)},{f(hy - 2)} L{f(hx - 2)},{f(hy - 2)} Z",
               "#ffffff")
        for side in (-1, 1):
            s.flat(f"M{f(hx + side * 4.5)},{f(sy - 1)} L{f(hx + side * 1.2)},{f(sy + 11)} L{f(hx + side * 6)},{f(sy + 5)} Z",
                   darker(top, 0.15), outline=0.9)
        s.line([(hx + 2.6, sy + 13), (hx + 2, hy - 2)], darker(top, 0.35), 0.9)
        for yy in (sy + 15, sy + 20):
            s.circle(hx + 3.8, yy, 0.9, darker(top, 0.35), outline=0, shade=0)
    if st == "hoodie":
        s.flat(f"M{f(hx - 7)},{f(hy - 9)} L{f(hx + 7)},{f(hy - 9)} L{f(hx + 9)},{f(hy - 1)} L{f(hx - 9)},{f(hy - 1)} Z",
               darker(top, 0.12), outline=0.9)
        for side in (-1, 1):
            s.line([(hx + side * 2.5, sy + 1), (hx + side * 3, sy + 9)], "#ffffff", 1.0)
    if st == "blouse":
        s.line([(hx, sy + 3), (hx, hy - 1)], darker(top, 0.2), 0.8)
        for yy in (sy + 7, sy + 12, sy + 17):
            s.circle(hx, yy, 0.8, "#ffffff", outline=0.5, shade=0)
    if st == "tshirt" and P.get("print") == "star":
        cx, cy = hx, sy + b.torso_len * 0.45
        pts = []
        for i in range(10):
            rr = 4.2 if i % 2 == 0 else 1.8
            a = math.radians(i * 36 - 90)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        s.flat("M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z", P_["cream"], outline=0.8)
    if st == "halter":
        s.flat(f"M{f(hx - 30)},{f(sy - 10)} L{f(hx + 30)},{f(sy - 10)} L{f(hx + 30)},{f(sy + 3.5)} "
               f"L{f(hx + 4)},{f(sy + 3.5)} L{f(hx)},{f(sy + 8)} L{f(hx - 4)},{f(sy + 3.5)} L{f(hx - 30)},{f(sy + 3.5)} Z",
               P["skin"])
        s.line([(hx - 30, sy + 3.5), (hx - 4, sy + 3.5), (hx, sy + 8), (hx + 4, sy + 3.5), (hx + 30, sy + 3.5)],
               people.OUT, 1.0)
    if P.get("braces"):
        for side in (-1, 1):
            s.line([(hx + side * (b.sw - 5), sy - 1), (hx + side * (b.hw - 4), hy + 2)], P["braces"], 2.4)
    s.add("</g>")
    # Things over the clothes.
    if P.get("tie") and st == "suit":
        s.shape(f"M{f(hx - 1.6)},{f(sy)} L{f(hx + 1.6)},{f(sy)} L{f(hx + 1)},{f(sy + 2.4)} L{f(hx + 2.4)},{f(sy + 13)} "
                f"L{f(hx)},{f(sy + 15.5)} L{f(hx - 2.4)},{f(sy + 13)} L{f(hx - 1)},{f(sy + 2.4)} Z", P["tie"], outline=1.0)
    if P.get("tie") and st == "blazer":
        for side in (-1, 1):
            s.shape(f"M{f(hx)},{f(sy + 1.5)} L{f(hx + side * 4)},{f(sy - 0.6)} L{f(hx + side * 4)},{f(sy + 3.6)} Z",
                    P["tie"], outline=1.0, shade=0)
        s.circle(hx, sy + 1.5, 1.2, P["tie"], outline=0.9, shade=0)
    if P.get("rose"):
        rx, ry = hx - b.sw + 6, sy + 8
        s.line([(rx + 1, ry + 2), (rx + 2.4, ry + 6)], P_["leaf_dark"], 1.4)
        s.circle(rx, ry, 2.6, P_["cherry"], outline=1.0)
        s.curve(f"M{f(rx - 1.2)},{f(ry)} Q{f(rx)},{f(ry - 1.4)} {f(rx + 1.2)},{f(ry)}", darker(P_["cherry"], 0.3), 0.7)
    if st in ("hoodie",):
        s.shape(f"M{f(hx - b.sw + 2)},{f(sy + 1)} Q{f(hx)},{f(sy + 7)} {f(hx + b.sw - 2)},{f(sy + 1)} "
                f"Q{f(hx)},{f(sy - 3)} {f(hx - b.sw + 2)},{f(sy + 1)} Z", darker(top, 0.08), shade=0, outline=1.0)
    if P.get("collar"):
        for side in (-1, 1):
            s.shape(f"M{f(hx)},{f(sy + 0.5)} Q{f(hx + side * 6)},{f(sy - 0.5)} {f(hx + side * 7)},{f(sy + 2)} "
                    f"Q{f(hx + side * 4)},{f(sy + 5)} {f(hx)},{f(sy + 0.5)} Z", "#ffffff", outline=1.0, shade=0)
    if P.get("belt"):
        s.line([(hx - b.hw - 0.6, hy - 0.5), (hx + b.hw + 0.6, hy - 0.5)], people.OUT, 3.4)
        s.line([(hx - b.hw, hy - 0.5), (hx + b.hw, hy - 0.5)], P["belt"], 1.8)


def skirt_d(b, flare, length, wave=True):
    hx, hy = b.hx, b.hip_y
    top, bottom = hy - 4, hy + length
    hw = b.hw + 0.5
    if not b.seated:
        pts = f"M{f(hx - hw)},{f(top)} L{f(hx + hw)},{f(top)} L{f(hx + hw + flare)},{f(bottom)} "
        if wave:
            n = 4
            span = 2 * (hw + flare) / n
            x = hx + hw + flare
            for i in range(n):
                pts += f"Q{f(x - span / 2)},{f(bottom + 2.2)} {f(x - span)},{f(bottom)} "
                x -= span
        pts += f"L{f(hx - hw - flare)},{f(bottom)} Z"
        return pts
    knee_x = hx - b.leg_len * 0.5
    reach = min(1.0, length / 12.0)
    kx = hx + (knee_x - hx) * (0.55 + 0.45 * reach)
    return (f"M{f(hx - hw)},{f(top)} L{f(hx + hw)},{f(top)} Q{f(hx + hw + 2)},{f(hy + 3)} {f(hx + hw)},{f(hy + 4.2)} "
            f"L{f(kx - 1)},{f(hy + 4.4)} Q{f(kx - 4)},{f(hy + 1)} {f(kx)},{f(hy - 3.4)} Z")


def draw_legs(s, b, lift=(0.0, 0.0)):
    P = b.P
    st = P["bottom_style"]
    legs_cloth = st in ("trousers",)
    skin = P["skin"]
    cloth = P["bottom"]
    shoe = P["shoes"]
    order = (1, -1) if b.seated else (-1, 1)
    for side in order:
        far = b.seated and side > 0
        c_skin = darker(skin, 0.12) if far else skin
        c_cloth = darker(cloth, 0.12) if far else cloth
        c_shoe = darker(shoe, 0.12) if far else shoe
        if b.seated:
            ox = 2.8 if far else 0.0
            oy = -0.8 if far else 0.0
            hip = (b.hx + ox, b.hip_y + oy)
            knee = (b.hx - b.leg_len * 0.5 + ox, b.hip_y + 1 + oy)
            ankle = (knee[0] - 1.0, b.ankle_y + oy * 0.3)
        else:
            lf = lift[0 if side < 0 else 1]
            hip = (b.hx + side * b.hw * 0.5, b.hip_y)
            ankle = (side * (b.hw * 0.5 + 0.6), -3.2 - lf)
            knee = ((hip[0] + ankle[0]) / 2 + side * lf * 0.35, (hip[1] + ankle[1]) / 2 - lf * 0.2)
        pts = [hip, knee, ankle]
        if legs_cloth:
            s.limb(pts, b.leg_w, c_cloth)
        else:
            s.limb(pts, b.leg_w * 0.78, c_skin)
            if st == "shorts":
                cut = (hip[0] + (knee[0] - hip[0]) * 0.85, hip[1] + (knee[1] - hip[1]) * 0.85)
                s.limb([hip, cut], b.leg_w * 1.08, c_cloth)
        # Shoe: pointing at the viewer when standing, to the left when seated.
        if b.seated:
            sx, sy = ankle[0] - 2.4, ankle[1] + 0.6
            s.shape(ellipse_d(sx, sy, 5.2 if not P.get("kid") else 4.4, 2.7), c_shoe, light=0.3)
            if P.get("heels"):
                s.line([(ankle[0] + 1.8, sy), (ankle[0] + 2.2, 0)], people.OUT, 1.6)
        else:
            sx, sy = ankle[0] + side * 0.8, -2.7 - lift[0 if side < 0 else 1]
            if P.get("heels"):
                s.shape(f"M{f(sx - 3.4)},{f(sy - 1.5)} Q{f(sx)},{f(sy - 3.2)} {f(sx + 3.4)},{f(sy - 1.5)} "
                        f"L{f(sx + 2.6)},{f(sy + 2)} L{f(sx - 2.6)},{f(sy + 2)} Z", c_shoe, outline=1.2)
            else:
                s.shape(ellipse_d(sx, sy, 4.6 if not P.get("kid") else 4.0, 2.8), c_shoe, light=0.3)
    # Skirts and dresses cover the top of the legs.
    if st in ("skirt", "miniskirt", "dress"):
        length = {"skirt": 13, "miniskirt": 8, "dress": 15}[st]
        flare = {"skirt": 4, "miniskirt": 2.5, "dress": 5}[st]
        if P.get("kid"):
            length *= 0.8
        s.shape(skirt_d(b, flare, length, wave=st == "dress"), cloth, light=0.15)


def guest_frame(name, P, pose):
    """One frame: pose is a dict (seated, dy, dx, lift, face, arms=[(side, target, bend, item, angle)], crossed)."""
    seated = pose.get("seated", False)
    w, h = (SIT_W, SIT_H) if seated else (STAND_W, STAND_H)
    s = Svg(w, h, origin=(w / 2, h - 1))
    s.group(f"scale({GROW if seated else STAND_GROW})")
    b = Body(P, seated, pose.get("dy", 0.0), pose.get("dx", 0.0))
    if "look" in pose:
        b.look = pose["look"]
    face = dict(P.get("face", {}))
    face.update(pose.get("face", {}))
    # Floor shadow.
    s.flat(ellipse_d(b.hx - (6 if seated else 0), -1, 15 * P["width"] ** 0.5 * P["size"], 2.6), "#000",
           opacity=0.12)
    arms = pose.get("arms") or default_arms(b)
    sleeve = P["top"]
    # The far arm (seated) goes behind the body.
    if seated:
        for a in arms:
            if a[0] < 0:
                arm(s, b, a[0], a[1](b), a[2], sleeve, *a[3:], far=True)
    draw_legs(s, b, pose.get("lift", (0.0, 0.0)))
    draw_torso(s, b)
    for a in arms:
        if not seated or a[0] > 0:
            arm(s, b, a[0], a[1](b), a[2], sleeve, *a[3:])
    head_cx = b.hx + (-1.0 if seated else 0.0)
    people.draw_head(s, head_cx, b.head_cy, b.r, P, face, look=b.look, tilt=pose.get("tilt", 0.0))
    if pose.get("front_arms"):
        for a in pose["front_arms"]:
            arm(s, b, a[0], a[1](b), a[2], sleeve, *a[3:])
    s.end()
    return s.text()


# Hand targets are functions of the body, so one pose table fits every build.
def at(fx, fy):
    """A point relative to the body: fx in shoulder half-widths from the hips, fy along the torso."""
    return lambda b: (b.hx + fx * b.sw, b.sh_y + fy * b.torso_len)


def default_arms(b):
    if b.seated:
        return [(-1, at(-0.9, 1.0), -1), (1, at(-0.2, 1.05), -1)]
    return [(-1, at(-1.35, 1.2), 1), (1, at(1.35, 1.2), -1)]


def crossed(b):
    return [(-1, at(0.55, 0.42), -1), (1, at(-0.6, 0.48), 1)]


def mouth_target(b):
    mx, my = b.mouth()
    return (mx + 1.5, my + 3.5)


# Animations: name -> list of poses.

def animations(waves):
    anims = {}
    anims["stand"] = [dict(dy=dy, tilt=t, arms=arms) for dy, t, arms in (
        (0.0, 0.0, None), (-0.5, -0.6, None), (-0.9, -1.0, None), (-0.5, -0.6, None))]
    # Impatient: arms crossed, a scowl, tapping one foot (frames 2 and 4 lift it).
    anims["angry"] = [dict(arms=None, front_arms=None, crossed=True, lift=lift, dx=dx, dy=dy, tilt=t,
                           face=dict(eyes="angry", brows="angry", mouth=m, red=True))
                      for lift, dx, dy, t, m in (((0, 0), -0.5, 0, -2, "frown"), ((0, 4.5), 0.3, -0.8, 1.5, "frown"),
                                                 ((0, 0), -0.5, 0, -2, "shout"), ((0, 3.5), 0.6, -0.6, 2.5, "flat"))]
    sit = dict(seated=True)
    anims["sit"] = [dict(sit, dy=0.0), dict(sit, dy=-0.6, look=-4.6, tilt=-1.0, face=dict(eyes="open"))]
    if waves:
        up = [at(1.15, -1.0), at(1.6, -0.7), at(1.1, -1.05), at(1.6, -0.7)]
        anims["wave"] = [dict(sit, look=-1.5, tilt=2.0 if i % 2 else 0.0,
                              arms=[(-1, at(-0.8, 1.0), -1), (1, up[i], 1)],
                              face=dict(mouth="grin" if i % 2 == 0 else "open", eyes="open", brows="up"))
                         for i in range(4)]
    table = at(-2.0, 0.62)
    table2 = at(-1.75, 0.55)
    anims["ready"] = [
        dict(sit, arms=[(-1, at(-1.9, 0.95), -1), (1, at(-1.2, 0.95), -1)], face=dict(eyes="wide", mouth="o")),
        dict(sit, dy=-0.4, arms=[(-1, at(-1.6, 0.8), -1, "knife", 200), (1, at(-0.9, 0.78), -1, "fork", 200)],
             face=dict(eyes="wide", mouth="smile", brows="up")),
        dict(sit, dy=-0.8, tilt=-1.5,
             arms=[(-1, at(-1.3, 0.15), -1, "knife", 175), (1, at(0.5, 0.05), -1, "fork", 170)],
             face=dict(eyes="happy", mouth="grin", brows="up")),
    ]
    anims["eat"] = [
        dict(sit, arms=[(-1, table, -1, "knife", 315), (1, table2, -1, "forkfood", 320)],
             face=dict(eyes="open", mouth="smile")),
        dict(sit, dy=-0.3, arms=[(-1, table, -1, "knife", 315), (1, at(-0.9, 0.3), -1, "forkfood", 200)],
             face=dict(eyes="wide", mouth="o")),
        dict(sit, dy=-0.5, tilt=-2.0, arms=[(-1, table, -1, "knife", 315), (1, mouth_target, -1, "fork", 210)],
             face=dict(eyes="happy", mouth="open")),
        dict(sit, dy=-0.2, tilt=1.0, arms=[(-1, table, -1, "knife", 315), (1, at(-0.7, 0.55), -1, "fork", 200)],
             face=dict(eyes="happy", mouth="chew", cheeks_full=True)),
    ]
    anims["anger"] = [dict(sit, crossed=True, look=-2.5, tilt=-3,
                           face=dict(eyes="angry", brows="angry", mouth="shout", red=True))]
    return anims


def frames_for(name, P):
    anims = animations(WAVES.get(name, True))
    out = []
    for anim, poses in anims.items():
        for i, pose in enumerate(poses, 1):
            pose = dict(pose)
            if pose.pop("crossed", False):
                b = Body(P, pose.get("seated", False), pose.get("dy", 0.0), pose.get("dx", 0.0))
                under, over = crossed(b)
                if pose.get("seated"):
                    # Seated and turned, both crossed arms come from the near shoulder's side.
                    pose["arms"] = [(1, under[1], -1)]
                    pose["front_arms"] = [(1, over[1], 1)]
                else:
                    pose["arms"] = [under]
                    pose["front_arms"] = [over]
            file = f"{name}_anger.png" if anim == "anger" else f"{name}_{anim}_{i}.png"
            out.append((file, guest_frame(name, P, pose)))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--stage", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", help="comma-separated sheets to draw (for quick looks)")
    ap.add_argument("--cast", metavar="PNG", help="also write every kind of guest side by side, one row each")
    args = ap.parse_args()
    start = time.time()
    jobs = []
    names = args.only.split(",") if args.only else sorted(GUESTS)
    for name in names:
        folder = os.path.join(args.stage, "frames", "guest", name)
        for file, svg in frames_for(name, GUESTS[name]):
            jobs.append((svg, os.path.join(folder, file)))
    people.render(jobs)
    if args.cast:
        write_cast(args.cast, [(name, os.path.join(args.stage, "frames", "guest", name)) for name in names])
    print(f"guests: {len(jobs)} frames in {time.time() - start:.1f} s")


def write_cast(path, sheets):
    """One row per kind of guest, the same frame of every animation in each column, for review."""
    from PIL import Image
    columns = ["stand_1", "stand_3", "angry_1", "angry_2", "sit_1", "wave_1", "wave_2", "ready_1", "ready_3",
               "eat_1", "eat_3", "eat_4", "anger"]
    cell_w, cell_h = STAND_W * style.SCALE + 8, STAND_H * style.SCALE + 8
    sheet = Image.new("RGBA", (cell_w * len(columns), cell_h * len(sheets)), (250, 236, 210, 255))
    for row, (name, folder) in enumerate(sheets):
        for col, frame in enumerate(columns):
            file = os.path.join(folder, f"{name}_{frame}.png" if frame != "anger" else f"{name}_anger.png")
            if os.path.exists(file):
                im = Image.open(file).convert("RGBA")
                sheet.alpha_composite(im, (col * cell_w + (cell_w - im.width) // 2, (row + 1) * cell_h - 4 - im.height))
    sheet.save(path)


if __name__ == "__main__":
    main()
