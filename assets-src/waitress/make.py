"""The waitress: five skeletons (front, side, back, welcome, greet) with their animations.

Each skeleton is a rig of bones with region attachments, written as skeleton JSON (format 3.8)
with a text atlas and one atlas page: OUT/waitress/<name>.json, .atlas and .png. The body parts
are drawn here as SVG in rig units (y up, feet at 0, about 48 units tall) and rendered at the
pixel density the game shows each skeleton at, so she stays sharp at content scale 2.
"""

import argparse
import json
import math
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import people  # noqa: E402
import style  # noqa: E402
from people import Svg, darker, ellipse_d, f, lighter  # noqa: E402
from PIL import Image  # noqa: E402

PAL = style.PALETTE
SKIN = style.SKIN[0]
HAIR = "#6b4226"
DRESS = "#d9485a"
DRESS_DARK = darker(DRESS, 0.25)
APRON = "#ffffff"
SOCK = "#ffffff"
SHOE = "#8a2a3a"
TRAY = "#cfd4da"

# Rig geometry in units, y up, feet at 0 (the setup pose, every bone unrotated).
HIP_Y = 14.5
KNEE_Y = 8.2
ANKLE_Y = 2.4
WAIST_Y = 20.0
SH_Y = 25.4
NECK_Y = 26.6
HEAD_CY = 35.2
HEAD_R = 9.2
LEG_X = 2.3
ARM_X = 5.7
UPPER = 5.6
FORE = 5.4

# How each skeleton is shown: the game's scale for it (design units per rig unit on screen),
# its size factor (rig units -> skeleton units) and so the pixels per rig unit of its pictures.
SKELETONS = {
    "waitress_front": dict(view="front", factor=1.0, shown=2.5),
    "waitress_side": dict(view="side", factor=1.0, shown=2.5),
    "waitress_back": dict(view="back", factor=1.0, shown=2.5),
    # Her waving arm passes in front of her hair.
    "waitress_welcome": dict(view="front", factor=4.8, shown=1.0, on_top=("armR", "foreR")),
    "waitress_greet": dict(view="front", factor=4.2, shown=0.8),
}


# Parts. Each part is drawn in world rig coordinates of the setup pose; `Part` renders the box
# it covers and remembers which bone carries it.

class Part:
    """box = (x0, y0, x1, y1), y up, in world units of the setup pose, or around its bone if local."""

    def __init__(self, name, bone, box, draw, local=False):
        self.name, self.bone, self.box, self.draw, self.local = name, bone, box, draw, local

    def svg(self, density):
        x0, y0, x1, y1 = self.box
        s = Svg(x1 - x0, y1 - y0, origin=(-x0, y1))
        s.pixel_scale = density / style.SCALE
        self.draw(s)
        return s.text()


def Y(y):
    """World y (up) to SVG y (down)."""
    return -y


def pt(x, y):
    return f"{f(x)},{f(Y(y))}"


def head_group(s, cx, cy, body):
    """Draws with the guests' head code at its natural size, scaled into the rig."""
    k = HEAD_R / 16.0
    s.group(f"translate({f(cx)},{f(Y(cy))}) scale({f(k)})")
    saved = people.OW
    people.OW = saved / k
    body(s)
    people.OW = saved
    s.end()


def frill_d(cx, cy, r, start, end, n=8, inner=0.8, outer=1.0, bump=0.14):
    """A frilled band along a circle (angles in degrees, SVG y down): scallops on its outer edge."""
    def at(angle, radius):
        a = math.radians(angle)
        return f"{f(cx + math.cos(a) * radius * r)},{f(cy + math.sin(a) * radius * r)}"
    d = f"M{at(start, inner)} L{at(start, outer)} "
    step = (end - start) / n
    for i in range(n):
        a0 = start + i * step
        d += f"Q{at(a0 + step / 2, outer + bump * 2)} {at(a0 + step, outer)} "
    d += f"L{at(end, inner)} "
    for i in range(n, 0, -1):
        a0 = start + i * step
        d += f"L{at(a0 - step / 2, inner - 0.02)} "
    return d + "Z"


def headband(s, cx, cy, r, look):
    # A frilled white maid's band across the crown, a pink tie on each bun.
    s.shape(frill_d(cx + look * 0.3, cy + r * 0.12, r, 205, 335, n=7, inner=0.78, outer=0.98, bump=0.1), "#ffffff",
            shade=0.12, shift=(1.2, 1.4))
    # A pink tie where each bun meets the head; turned to the left, the near one is out of sight.
    for side in (-1, 1):
        if look < -2 and side < 0:
            continue
        s.circle(cx + look * 0.35 + side * r * 0.9, cy - r * 0.42, 2.2, PAL["pink"], shade=0.1)


WAITRESS = dict(skin=SKIN, hair=HAIR, hair_style="bob", buns=True, female=True, adult=False,
                head_extra=headband)


def back_bow(s, cx, cy, r):
    s.curve(f"M{f(cx - r * 0.98)},{f(cy - r * 0.3)} Q{f(cx)},{f(cy - r * 1.35)} {f(cx + r * 0.98)},{f(cy - r * 0.3)}",
            people.OUT, 6.4)
    s.curve(f"M{f(cx - r * 0.98)},{f(cy - r * 0.3)} Q{f(cx)},{f(cy - r * 1.35)} {f(cx + r * 0.98)},{f(cy - r * 0.3)}",
            "#ffffff", 4.2)
    for side in (-1, 1):
        s.circle(cx + side * r * 1.0, cy - r * 0.25, 2.0, PAL["pink"], shade=0.1)
    # The hair's parting and a few strands, so the back of the head is not a blank ball.
    s.curve(f"M{f(cx)},{f(cy - r * 0.7)} Q{f(cx + 1)},{f(cy)} {f(cx - 0.5)},{f(cy + r * 0.8)}", darker(HAIR, 0.3), 1.2)
    s.curve(f"M{f(cx - r * 0.5)},{f(cy - r * 0.4)} Q{f(cx - r * 0.55)},{f(cy + 0.2 * r)} {f(cx - r * 0.4)},{f(cy + r * 0.8)}",
            darker(HAIR, 0.3), 1.0)
    s.curve(f"M{f(cx + r * 0.5)},{f(cy - r * 0.4)} Q{f(cx + r * 0.55)},{f(cy + 0.2 * r)} {f(cx + r * 0.4)},{f(cy + r * 0.8)}",
            darker(HAIR, 0.3), 1.0)


def draw_head_front(look):
    def draw(s):
        head_group(s, 0, HEAD_CY, lambda s: people.draw_head(s, 0, 0, 16, WAITRESS, dict(eyes="none", mouth="none"),
                                                             look=look))
    return draw


def draw_head_back(s):
    P = dict(WAITRESS, back_extra=back_bow)
    head_group(s, 0, HEAD_CY, lambda s: people.draw_head(s, 0, 0, 16, P, {}, back_view=True))


def draw_eyes(kind, look):
    def draw(s):
        head_group(s, 0, HEAD_CY, lambda s: people.draw_eyes(s, 0, 0, 16, look, kind, lashes=True))
    return draw


def draw_mouth(kind, look):
    def draw(s):
        head_group(s, 0, HEAD_CY, lambda s: people.draw_mouth(s, 0, 0, 16, look, kind))
    return draw


def capsule(s, x, y_top, y_bottom, width, colour):
    s.limb([(x, Y(y_top)), (x, Y(y_bottom))], width, colour)


def draw_thigh(shade=0.0):
    def draw(s):
        capsule(s, 0, HIP_Y + 0.5, KNEE_Y, 2.9, darker(SKIN, shade))
    return draw


def draw_shin(view, shade=0.0):
    def draw(s):
        capsule(s, 0, KNEE_Y + 0.4, ANKLE_Y + 0.6, 2.6, darker(SKIN, shade))
        # Short white socks with a pink band.
        capsule(s, 0, KNEE_Y - 2.6, ANKLE_Y + 0.3, 2.8, darker(SOCK, shade * 0.6 + 0.04))
        s.line([(-1.3, Y(KNEE_Y - 3.0)), (1.3, Y(KNEE_Y - 3.0))], PAL["pink"], 0.45)
        shoe = darker(SHOE, shade)
        if view == "side":
            s.shape(ellipse_d(-0.9, Y(1.15), 2.3, 1.25), shoe, light=0.3, shift=(0.5, 0.4))
        elif view == "back":
            s.shape(ellipse_d(0, Y(1.4), 1.8, 1.35), shoe, light=0.2, shift=(0.5, 0.4))
        else:
            s.shape(ellipse_d(0, Y(1.15), 1.9, 1.3), shoe, light=0.35, shift=(0.5, 0.4))
            s.line([(-1.3, Y(2.1)), (1.3, Y(2.1))], people.OUT, 0.5)
    return draw


def draw_upper_arm(shade=0.0):
    def draw(s):
        capsule(s, 0, SH_Y - 1.0, SH_Y - UPPER, 2.3, darker(SKIN, shade))
        # Puffed short sleeve.
        s.shape(f"M{pt(-1.9, SH_Y + 0.6)} C{pt(-3.1, SH_Y - 0.4)} {pt(-2.6, SH_Y - 3.2)} {pt(-1.5, SH_Y - 3.3)} "
                f"L{pt(1.5, SH_Y - 3.3)} C{pt(2.6, SH_Y - 3.2)} {pt(3.1, SH_Y - 0.4)} {pt(1.9, SH_Y + 0.6)} "
                f"C{pt(1.0, SH_Y + 1.4)} {pt(-1.0, SH_Y + 1.4)} {pt(-1.9, SH_Y + 0.6)} Z", darker(DRESS, shade),
                light=0.3, shift=(0.7, 0.5))
        s.line([(-1.7, Y(SH_Y - 3.3)), (1.7, Y(SH_Y - 3.3))], "#ffffff", 0.7)
    return draw


def draw_forearm(shade=0.0):
    def draw(s):
        top = SH_Y - UPPER
        capsule(s, 0, top + 0.3, top - FORE + 0.6, 2.1, darker(SKIN, shade))
        s.circle(0, Y(top - FORE), 1.45, darker(SKIN, shade), shade=0.12)
    return draw


def draw_torso_front(s):
    d = (f"M{pt(-4.0, WAIST_Y - 0.6)} C{pt(-4.3, WAIST_Y + 2)} {pt(-5.6, SH_Y - 1.6)} {pt(-5.2, SH_Y + 0.4)} "
         f"Q{pt(-4.8, NECK_Y + 0.4)} {pt(-3.0, NECK_Y + 0.2)} L{pt(3.0, NECK_Y + 0.2)} Q{pt(4.8, NECK_Y + 0.4)} "
         f"{pt(5.2, SH_Y + 0.4)} C{pt(5.6, SH_Y - 1.6)} {pt(4.3, WAIST_Y + 2)} {pt(4.0, WAIST_Y - 0.6)} Z")
    s.shape(d, DRESS, light=0.2, shift=(0.9, 0.6))
    # Apron bib with straps, a white collar and a little bow.
    s.shape(f"M{pt(-2.8, WAIST_Y - 0.4)} L{pt(-3.0, SH_Y - 0.6)} L{pt(3.0, SH_Y - 0.6)} L{pt(2.8, WAIST_Y - 0.4)} Z",
            APRON, shade=0.1, shift=(0.5, 0.4))
    for side in (-1, 1):
        s.line([(side * 3.0, Y(SH_Y - 0.6)), (side * 3.6, Y(NECK_Y))], people.OUT, 1.4)
        s.line([(side * 3.0, Y(SH_Y - 0.6)), (side * 3.6, Y(NECK_Y))], APRON, 0.7)
    s.shape(f"M{pt(-3.0, NECK_Y + 0.3)} Q{pt(-1.5, NECK_Y - 1.8)} {pt(0, NECK_Y - 0.6)} Q{pt(1.5, NECK_Y - 1.8)} "
            f"{pt(3.0, NECK_Y + 0.3)} Z", APRON, shade=0.05)
    for side in (-1, 1):
        s.shape(f"M{pt(0, NECK_Y - 0.9)} L{pt(side * 1.6, NECK_Y - 0.1)} L{pt(side * 1.6, NECK_Y - 1.9)} Z",
                DRESS, shade=0, outline=0.45)
    s.circle(0, Y(NECK_Y - 0.9), 0.55, DRESS, outline=0.4, shade=0)
    for y in (WAIST_Y + 1.6, WAIST_Y + 3.2):
        s.circle(0, Y(y), 0.35, PAL["pink"], outline=0, shade=0)


def draw_torso_back(s):
    d = (f"M{pt(-4.0, WAIST_Y - 0.6)} C{pt(-4.3, WAIST_Y + 2)} {pt(-5.6, SH_Y - 1.6)} {pt(-5.2, SH_Y + 0.4)} "
         f"Q{pt(-4.8, NECK_Y + 0.4)} {pt(-3.0, NECK_Y + 0.2)} L{pt(3.0, NECK_Y + 0.2)} Q{pt(4.8, NECK_Y + 0.4)} "
         f"{pt(5.2, SH_Y + 0.4)} C{pt(5.6, SH_Y - 1.6)} {pt(4.3, WAIST_Y + 2)} {pt(4.0, WAIST_Y - 0.6)} Z")
    s.shape(d, DRESS, light=0.2, shift=(0.9, 0.6))
    # Apron straps crossing on the back.
    for side in (-1, 1):
        a, b = (side * 3.4, Y(NECK_Y - 0.2)), (-side * 2.8, Y(WAIST_Y))
        s.line([a, b], people.OUT, 1.6)
        s.line([a, b], APRON, 0.9)
    s.line([(-2.2, Y(NECK_Y + 0.1)), (2.2, Y(NECK_Y + 0.1))], APRON, 0.8)


def skirt_path(width_top, width_hem, top, hem, scallops=6):
    d = f"M{pt(-width_top, top)} L{pt(width_top, top)} C{pt(width_top + 2.2, top - 2.2)} {pt(width_hem + 0.4, hem + 3)} {pt(width_hem, hem)} "
    step = 2 * width_hem / scallops
    x = width_hem
    for _ in range(scallops):
        d += f"Q{pt(x - step / 2, hem - 1.0)} {pt(x - step, hem)} "
        x -= step
    d += f"C{pt(-width_hem - 0.4, hem + 3)} {pt(-width_top - 2.2, top - 2.2)} {pt(-width_top, top)} Z"
    return d


def draw_skirt_front(s):
    s.shape(skirt_path(4.2, 8.2, WAIST_Y + 0.4, 11.6, 7), DRESS, light=0.2, shift=(1.0, 0.6))
    # Pleats.
    for x in (-4.6, -1.6, 1.6, 4.6):
        s.line([(x * 0.55, Y(WAIST_Y - 1)), (x, Y(12.6))], DRESS_DARK, 0.45)
    # The apron, with a lace edge.
    s.shape(skirt_path(3.0, 5.2, WAIST_Y - 0.2, 12.6, 5), APRON, shade=0.1, shift=(0.6, 0.4))
    s.curve(f"M{pt(-4.5, 13.6)} Q{pt(0, 13.0)} {pt(4.5, 13.6)}", "#f7c6d5", 0.6)
    s.line([(-4.3, Y(WAIST_Y)), (4.3, Y(WAIST_Y))], people.OUT, 1.5)
    s.line([(-4.3, Y(WAIST_Y)), (4.3, Y(WAIST_Y))], APRON, 0.8)


def draw_skirt_back(s):
    s.shape(skirt_path(4.2, 8.2, WAIST_Y + 0.4, 11.6, 7), DRESS, light=0.2, shift=(1.0, 0.6))
    for x in (-4.6, -1.6, 1.6, 4.6):
        s.line([(x * 0.55, Y(WAIST_Y - 1)), (x, Y(12.6))], DRESS_DARK, 0.45)
    # The apron's bow at the small of the back, tails hanging down.
    s.line([(-4.3, Y(WAIST_Y)), (4.3, Y(WAIST_Y))], people.OUT, 1.5)
    s.line([(-4.3, Y(WAIST_Y)), (4.3, Y(WAIST_Y))], APRON, 0.8)
    for side in (-1, 1):
        s.shape(f"M{pt(0, WAIST_Y)} C{pt(side * 1.5, WAIST_Y + 2.8)} {pt(side * 4.0, WAIST_Y + 2.2)} {pt(side * 3.4, WAIST_Y)} "
                f"C{pt(side * 4.0, WAIST_Y - 2.2)} {pt(side * 1.5, WAIST_Y - 2.0)} {pt(0, WAIST_Y)} Z", APRON,
                shade=0.12, shift=(0.4, 0.3))
        s.shape(f"M{pt(side * 0.3, WAIST_Y - 0.4)} L{pt(side * 1.8, WAIST_Y - 5.4)} L{pt(side * 0.4, WAIST_Y - 4.8)} "
                f"L{pt(-side * 0.2, WAIST_Y - 0.6)} Z", APRON, shade=0.1, shift=(0.3, 0.3))
    s.circle(0, Y(WAIST_Y), 0.8, APRON, shade=0.1)


def draw_torso_side(s):
    # Facing left: the bib shows on the front (left) half.
    d = (f"M{pt(-2.8, WAIST_Y - 0.6)} C{pt(-3.6, WAIST_Y + 2)} {pt(-4.0, SH_Y - 1.8)} {pt(-3.2, SH_Y + 0.6)} "
         f"Q{pt(-2.6, NECK_Y + 0.4)} {pt(-1.4, NECK_Y + 0.2)} L{pt(1.6, NECK_Y + 0.2)} Q{pt(3.0, NECK_Y + 0.2)} "
         f"{pt(3.2, SH_Y)} C{pt(3.6, SH_Y - 2.0)} {pt(3.0, WAIST_Y + 2)} {pt(2.8, WAIST_Y - 0.6)} Z")
    s.shape(d, DRESS, light=0.2, shift=(0.9, 0.6))
    s.shape(f"M{pt(-2.9, WAIST_Y - 0.4)} C{pt(-3.5, WAIST_Y + 2)} {pt(-3.6, SH_Y - 2)} {pt(-3.0, SH_Y - 0.4)} "
            f"L{pt(-0.2, SH_Y - 0.4)} L{pt(0.2, WAIST_Y - 0.4)} Z", APRON, shade=0.1, shift=(0.4, 0.3))
    s.line([(-0.2, Y(SH_Y - 0.4)), (0.6, Y(NECK_Y))], people.OUT, 1.4)
    s.line([(-0.2, Y(SH_Y - 0.4)), (0.6, Y(NECK_Y))], APRON, 0.7)
    s.shape(f"M{pt(-1.6, NECK_Y + 0.3)} Q{pt(-2.0, NECK_Y - 1.5)} {pt(-0.2, NECK_Y - 0.8)} L{pt(1.4, NECK_Y + 0.3)} Z",
            APRON, shade=0.05)
    s.shape(f"M{pt(-1.6, NECK_Y - 0.9)} L{pt(-0.4, NECK_Y - 0.2)} L{pt(-0.4, NECK_Y - 1.8)} Z", DRESS, shade=0,
            outline=0.45)


def draw_skirt_side(s):
    d = (f"M{pt(-3.0, WAIST_Y + 0.4)} L{pt(3.0, WAIST_Y + 0.4)} C{pt(5.4, WAIST_Y - 2.4)} {pt(7.0, 14)} {pt(6.6, 11.6)} "
         f"Q{pt(5.2, 10.6)} {pt(3.6, 11.6)} Q{pt(2.2, 10.6)} {pt(0.6, 11.6)} Q{pt(-1.0, 10.6)} {pt(-2.6, 11.6)} "
         f"Q{pt(-4.2, 10.6)} {pt(-6.2, 11.6)} C{pt(-6.8, 14)} {pt(-5.0, WAIST_Y - 2.4)} {pt(-3.0, WAIST_Y + 0.4)} Z")
    s.shape(d, DRESS, light=0.2, shift=(1.0, 0.6))
    for x in (-3.2, 0.4, 3.8):
        s.line([(x * 0.5, Y(WAIST_Y - 1)), (x, Y(12.4))], DRESS_DARK, 0.45)
    # The apron hangs on the front (left) side.
    s.shape(f"M{pt(-3.0, WAIST_Y - 0.2)} L{pt(0.2, WAIST_Y - 0.2)} L{pt(-0.6, 12.6)} Q{pt(-2.6, 12.0)} {pt(-5.4, 12.8)} "
            f"C{pt(-5.6, 15)} {pt(-4.4, WAIST_Y - 2.4)} {pt(-3.0, WAIST_Y - 0.2)} Z", APRON, shade=0.1, shift=(0.5, 0.3))
    s.line([(-3.0, Y(WAIST_Y)), (3.0, Y(WAIST_Y))], people.OUT, 1.5)
    s.line([(-3.0, Y(WAIST_Y)), (3.0, Y(WAIST_Y))], APRON, 0.8)
    # The bow's tail at the back (right).
    s.shape(f"M{pt(2.8, WAIST_Y)} L{pt(4.6, WAIST_Y - 4.4)} L{pt(3.4, WAIST_Y - 4.6)} L{pt(2.4, WAIST_Y - 0.4)} Z",
            APRON, shade=0.1, shift=(0.3, 0.3))
    s.shape(ellipse_d(3.6, Y(WAIST_Y + 0.2), 1.4, 1.0), APRON, shade=0.1, shift=(0.3, 0.3))


def draw_tray(s):
    # A round silver tray seen from a little above, resting on the hand below its middle.
    c = Y(1.4)
    s.shape(ellipse_d(-0.5, c, 5.4, 1.6), TRAY, light=0.4, shift=(0.6, 0.5))
    s.flat(ellipse_d(-0.9, c - 0.25, 4.2, 0.95), lighter(TRAY, 0.35))
    s.line([(-3.6, c - 0.5), (-2.0, c - 0.85)], "#ffffff", 0.5)


# Rigs.

def bone(name, parent, x, y, length=0.0):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    b.update(length=length, x=x, y=y)
    return b


def front_rig(view, on_top=()):
    """Bones, parts (in draw order) for the front or back view; `on_top` parts go over the head."""
    bones = [
        bone("root", None, 0, 0),
        bone("hip", "root", 0, HIP_Y, 2),
        bone("torso", "hip", 0, 0, SH_Y - HIP_Y),
        bone("head", "torso", 0, NECK_Y - HIP_Y, 2 * HEAD_R),
    ]
    for side, tag in ((-1, "L"), (1, "R")):
        bones += [
            bone(f"thigh{tag}", "hip", side * LEG_X, 0, HIP_Y - KNEE_Y),
            bone(f"shin{tag}", f"thigh{tag}", 0, KNEE_Y - HIP_Y, KNEE_Y - ANKLE_Y),
            bone(f"arm{tag}", "torso", side * ARM_X, SH_Y - HIP_Y, UPPER),
            bone(f"fore{tag}", f"arm{tag}", 0, -UPPER, FORE),
        ]
    bones.append(bone("mouth", "head", 0, 0))
    parts = []
    back = view == "back"
    parts.append(Part("hair_back", "head", (-14, HEAD_CY - 12, 14, HEAD_CY + 12),
                      lambda s: head_group(s, 0, HEAD_CY, lambda s: hair_back_only(s)) if not back else None))
    if back:
        parts.pop()
    legs = []
    for side, tag in ((-1, "L"), (1, "R")):
        legs.append(Part(f"thigh{tag}", f"thigh{tag}", (side * LEG_X - 2.6, KNEE_Y - 1.2, side * LEG_X + 2.6, HIP_Y + 2),
                         shift_draw(draw_thigh(), side * LEG_X)))
        legs.append(Part(f"shin{tag}", f"shin{tag}", (side * LEG_X - 3.2, -0.6, side * LEG_X + 3.2, KNEE_Y + 2),
                         shift_draw(draw_shin(view), side * LEG_X)))
    parts += legs
    arms = []
    for side, tag in ((-1, "L"), (1, "R")):
        arms.append(Part(f"arm{tag}", f"arm{tag}", (side * ARM_X - 3.8, SH_Y - UPPER - 1.6, side * ARM_X + 3.8, SH_Y + 2.2),
                         shift_draw(draw_upper_arm(), side * ARM_X)))
        arms.append(Part(f"fore{tag}", f"fore{tag}",
                         (side * ARM_X - 2.6, SH_Y - UPPER - FORE - 2.2, side * ARM_X + 2.6, SH_Y - UPPER + 1.6),
                         shift_draw(draw_forearm(), side * ARM_X)))
    if back:
        parts += arms
    parts.append(Part("skirt", "hip", (-10, 9.6, 10, WAIST_Y + 2.2), draw_skirt_back if back else draw_skirt_front))
    parts.append(Part("torso", "torso", (-7, WAIST_Y - 2, 7, NECK_Y + 1.6), draw_torso_back if back else draw_torso_front))
    if not back:
        parts += arms
    if back:
        parts.append(Part("head", "head", (-15, HEAD_CY - 13, 15, HEAD_CY + 14), draw_head_back))
    else:
        parts.append(Part("head", "head", (-15, HEAD_CY - 13, 15, HEAD_CY + 14), draw_head_front(0.0)))
        parts.append(Part("eyes", "head", (-6, HEAD_CY - 3, 6, HEAD_CY + 3.4), draw_eyes("open", 0.0)))
        parts.append(Part("eyes_closed", "head", (-6, HEAD_CY - 3, 6, HEAD_CY + 3.4), draw_eyes("closed", 0.0)))
        parts.append(Part("eyes_happy", "head", (-6, HEAD_CY - 3, 6, HEAD_CY + 3.4), draw_eyes("happy", 0.0)))
        parts.append(Part("mouth", "mouth", (-3.4, HEAD_CY - 7.5, 3.4, HEAD_CY - 2.2), draw_mouth("smile", 0.0)))
        parts.append(Part("mouth_open", "mouth", (-3.4, HEAD_CY - 7.5, 3.4, HEAD_CY - 2.2), draw_mouth("grin", 0.0)))
    parts = [p for p in parts if p.name not in on_top] + [p for p in parts if p.name in on_top]
    slots = slot_list(parts, view)
    return bones, parts, slots


def hair_back_only(s):
    back, _ = people.HAIR_STYLES["bob"]
    for d in back:
        s.shape(people.mapd(d, 0, 0, 16), HAIR)
    for side in (-1, 1):
        s.circle(side * 16 * 1.02, -16 * 0.25, 16 * 0.36, HAIR)


def shift_draw(draw, dx):
    """Draws a part made around x = 0 at x = dx."""
    def shifted(s):
        s.group(f"translate({f(dx)},0)")
        draw(s)
        s.end()
    return shifted


def side_rig(with_tray):
    """The side view, facing left: far limbs behind the body, a touch darker."""
    bones = [
        bone("root", None, 0, 0),
        bone("hip", "root", 0, HIP_Y, 2),
        bone("torso", "hip", 0, 0, SH_Y - HIP_Y),
        bone("head", "torso", -0.4, NECK_Y - HIP_Y, 2 * HEAD_R),
    ]
    for tag, dx in (("F", 0.8), ("N", -0.4)):  # far, near
        bones += [
            bone(f"thigh{tag}", "hip", dx, 0, HIP_Y - KNEE_Y),
            bone(f"shin{tag}", f"thigh{tag}", 0, KNEE_Y - HIP_Y, KNEE_Y - ANKLE_Y),
            bone(f"arm{tag}", "torso", dx * 1.2, SH_Y - HIP_Y - 0.4, UPPER),
            bone(f"fore{tag}", f"arm{tag}", 0, -UPPER, FORE),
        ]
    bones.append(bone("tray", "foreN", 0, -FORE - 0.2))
    bones.append(bone("mouth", "head", 0, 0))
    look = -5.5
    parts = [
        Part("armF", "armF", (0.8 - 3.8, SH_Y - UPPER - 2, 0.8 + 3.8, SH_Y + 2), shift_draw(draw_upper_arm(0.14), 0.96)),
        Part("foreF", "foreF", (0.96 - 2.6, SH_Y - UPPER - FORE - 2.2, 0.96 + 2.6, SH_Y - UPPER + 1.6),
             shift_draw(draw_forearm(0.14), 0.96)),
        Part("hair_back", "head", (-15, HEAD_CY - 12, 15, HEAD_CY + 12),
             lambda s: head_group(s, -0.4, HEAD_CY, lambda s: hair_back_side(s, look))),
        Part("thighF", "thighF", (0.8 - 2.6, KNEE_Y - 1.2, 0.8 + 2.6, HIP_Y + 2), shift_draw(draw_thigh(0.14), 0.8)),
        Part("shinF", "shinF", (0.8 - 3.6, -0.6, 0.8 + 3.2, KNEE_Y + 2), shift_draw(draw_shin("side", 0.14), 0.8)),
        Part("thighN", "thighN", (-0.4 - 2.6, KNEE_Y - 1.2, -0.4 + 2.6, HIP_Y + 2), shift_draw(draw_thigh(), -0.4)),
        Part("shinN", "shinN", (-0.4 - 3.6, -0.6, -0.4 + 3.2, KNEE_Y + 2), shift_draw(draw_shin("side"), -0.4)),
        Part("skirt", "hip", (-8.5, 9.6, 8.5, WAIST_Y + 2.2), draw_skirt_side),
        Part("torso", "torso", (-5.5, WAIST_Y - 2, 5.5, NECK_Y + 1.6), draw_torso_side),
        Part("head", "head", (-15.4, HEAD_CY - 13, 14.6, HEAD_CY + 14),
             lambda s: head_group(s, -0.4, HEAD_CY, lambda s: people.draw_head(
                 s, 0, 0, 16, dict(WAITRESS), dict(eyes="none", mouth="none"), look=look))),
        Part("eyes", "head", (-8.4, HEAD_CY - 3, 3.6, HEAD_CY + 3.4),
             lambda s: head_group(s, -0.4, HEAD_CY, lambda s: people.draw_eyes(s, 0, 0, 16, look, "open", lashes=True))),
        Part("eyes_closed", "head", (-8.4, HEAD_CY - 3, 3.6, HEAD_CY + 3.4),
             lambda s: head_group(s, -0.4, HEAD_CY, lambda s: people.draw_eyes(s, 0, 0, 16, look, "closed"))),
        Part("mouth", "mouth", (-6.4, HEAD_CY - 7.5, 0.4, HEAD_CY - 2.2),
             lambda s: head_group(s, -0.4, HEAD_CY, lambda s: people.draw_mouth(s, 0, 0, 16, look, "smile"))),
        Part("tray", "tray", (-6.5, -1.2, 5.5, 3.6), draw_tray, local=True),
        Part("armN", "armN", (-0.48 - 3.8, SH_Y - UPPER - 2, -0.48 + 3.8, SH_Y + 2), shift_draw(draw_upper_arm(), -0.48)),
        Part("foreN", "foreN", (-0.48 - 2.6, SH_Y - UPPER - FORE - 2.2, -0.48 + 2.6, SH_Y - UPPER + 1.6),
             shift_draw(draw_forearm(), -0.48)),
    ]
    # The near arm holds the tray from below, so the tray goes under the near hand.
    slots = slot_list(parts, "side")
    return bones, parts, slots


def hair_back_side(s, look):
    back, _ = people.HAIR_STYLES["bob"]
    for d in back:
        s.shape(people.mapd(d, look * 0.35, 0, 16), HAIR)
    s.circle(look * 0.35 + 16 * 0.95, -16 * 0.2, 16 * 0.4, HAIR)


SETUP_HIDDEN = {"eyes_closed", "eyes_happy", "mouth_open", "tray"}
ATTACHMENT_SLOT = {"eyes_closed": "eyes", "eyes_happy": "eyes", "mouth_open": "mouth"}


def slot_list(parts, view):
    slots, seen = [], set()
    for p in parts:
        slot = ATTACHMENT_SLOT.get(p.name, p.name)
        if slot in seen:
            continue
        seen.add(slot)
        entry = {"name": slot, "bone": p.bone, "attachment": None if p.name in SETUP_HIDDEN else p.name}
        slots.append(entry)
    return slots


# Animations. Keys: (time, value); rotate values in degrees (counter-clockwise), translate and
# scale as (x, y). Every loop ends with its first pose, so playback wraps without a jump.

EASE = [0.25, 0.0, 0.75, 1.0]


def rot(keys):
    return {"rotate": [dict(time=round(t, 4), angle=round(a, 3), curve=EASE) for t, a in keys]}


def move(keys):
    return {"translate": [dict(time=round(t, 4), x=round(x, 3), y=round(y, 3), curve=EASE) for t, x, y in keys]}


def scale(keys):
    return {"scale": [dict(time=round(t, 4), x=round(x, 4), y=round(y, 4), curve=EASE) for t, x, y in keys]}


def merge(*timelines):
    out = {}
    for bone_name, tl in timelines:
        out.setdefault(bone_name, {}).update(tl)
    return out


def cycle(period, values, phase=0.0):
    """Keys of a looping curve through `values` spread evenly over the period, ending where it began."""
    n = len(values)
    keys = []
    for i in range(n + 1):
        keys.append((period * i / n, values[(i + int(round(phase * n))) % n]))
    return keys


def blink(times, duration, closed="eyes_closed", open_name="eyes"):
    keys = [dict(time=0, name=open_name)]
    for t in times:
        keys += [dict(time=round(t, 4), name=closed), dict(time=round(t + 0.12, 4), name=open_name)]
    keys.append(dict(time=duration, name=open_name))
    return {"eyes": {"attachment": keys}}


def walk_front(period=0.5, tray=False):
    """Walking toward (front) or away (back) from the viewer: feet take turns lifting, arms swing."""
    q = period / 4
    bones = merge(
        ("hip", move([(0, 0, 0), (q, 0, 0.55), (2 * q, 0, 0), (3 * q, 0, 0.55), (4 * q, 0, 0)])),
        ("hip", rot([(0, 2.5), (q, 0), (2 * q, -2.5), (3 * q, 0), (4 * q, 2.5)])),
        ("torso", rot([(0, -1.5), (q, 0), (2 * q, 1.5), (3 * q, 0), (4 * q, -1.5)])),
        ("head", rot([(0, -1.0), (q, 0.5), (2 * q, 1.0), (3 * q, -0.5), (4 * q, -1.0)])),
        # Left foot forward at 0 (lower on screen, a little larger), lifted at q, back at 2q.
        ("thighL", scale([(0, 1, 1.04), (q, 1, 0.8), (2 * q, 1, 0.96), (3 * q, 1, 1.0), (4 * q, 1, 1.04)])),
        ("thighR", scale([(0, 1, 0.96), (q, 1, 1.0), (2 * q, 1, 1.04), (3 * q, 1, 0.8), (4 * q, 1, 0.96)])),
        ("shinL", move([(0, 0, -0.35), (q, 0, 0.9), (2 * q, 0, 0.25), (3 * q, 0, 0), (4 * q, 0, -0.35)])),
        ("shinR", move([(0, 0, 0.25), (q, 0, 0), (2 * q, 0, -0.35), (3 * q, 0, 0.9), (4 * q, 0, 0.25)])),
        ("shinL", scale([(0, 1.06, 1.06), (q, 1.0, 0.9), (2 * q, 0.95, 0.95), (3 * q, 1, 1), (4 * q, 1.06, 1.06)])),
        ("shinR", scale([(0, 0.95, 0.95), (q, 1, 1), (2 * q, 1.06, 1.06), (3 * q, 1.0, 0.9), (4 * q, 0.95, 0.95)])),
    )
    if not tray:
        # Arms swing against the legs: the arm coming forward bends and shortens.
        bones = merge(*bones.items(),
                      ("armL", rot([(0, 4), (2 * q, -9), (4 * q, 4)])),
                      ("armR", rot([(0, 9), (2 * q, -4), (4 * q, 9)])),
                      ("foreL", rot([(0, 0), (2 * q, -22), (4 * q, 0)])),
                      ("foreR", rot([(0, 22), (2 * q, 0), (4 * q, 22)])),
                      ("foreL", scale([(0, 1, 1), (2 * q, 1, 0.85), (4 * q, 1, 1)])),
                      ("foreR", scale([(0, 1, 0.85), (2 * q, 1, 1), (4 * q, 1, 0.85)])))
    return {"bones": bones}


def walk_side(period=0.5, tray=False):
    """Walking left in profile: legs scissor, the knee bends on the passing leg, arms swing.

    The routes move her at 200 design units a second, about 130 rig units at her walking scale:
    a quick half-second stride keeps her feet from visibly skating.
    """
    q = period / 4
    near_thigh = [(0, -30), (q, 0), (2 * q, 28), (3 * q, -8), (4 * q, -30)]
    near_shin = [(0, -4), (q, 2), (2 * q, 18), (3 * q, 48), (4 * q, -4)]
    far_thigh = [(0, 28), (q, -8), (2 * q, -30), (3 * q, 0), (4 * q, 28)]
    far_shin = [(0, 18), (q, 48), (2 * q, -4), (3 * q, 2), (4 * q, 18)]
    bones = merge(
        ("hip", move([(0, 0, -1.2), (q, 0, 0.2), (2 * q, 0, -1.2), (3 * q, 0, 0.2), (4 * q, 0, -1.2)])),
        ("torso", rot([(0, 4), (q, 2.5), (2 * q, 4), (3 * q, 2.5), (4 * q, 4)])),
        ("head", rot([(0, -2), (q, -0.5), (2 * q, -2), (3 * q, -0.5), (4 * q, -2)])),
        ("thighN", rot(near_thigh)), ("shinN", rot(near_shin)),
        ("thighF", rot(far_thigh)), ("shinF", rot(far_shin)),
    )
    if tray:
        # Both hands forward under the tray, held level and steady.
        bones = merge(*bones.items(),
                      ("armN", rot([(0, -44), (q, -46), (2 * q, -44), (3 * q, -46), (4 * q, -44)])),
                      ("foreN", rot([(0, -48), (q, -46), (2 * q, -48), (3 * q, -46), (4 * q, -48)])),
                      ("armF", rot([(0, -38), (q, -40), (2 * q, -38), (3 * q, -40), (4 * q, -38)])),
                      ("foreF", rot([(0, -60), (q, -58), (2 * q, -60), (3 * q, -58), (4 * q, -60)])))
    else:
        bones = merge(*bones.items(),
                      ("armN", rot([(0, 24), (2 * q, -26), (4 * q, 24)])),
                      ("foreN", rot([(0, -6), (2 * q, -30), (4 * q, -6)])),
                      ("armF", rot([(0, -26), (2 * q, 24), (4 * q, -26)])),
                      ("foreF", rot([(0, -30), (2 * q, -6), (4 * q, -30)])))
    anim = {"bones": bones}
    if tray:
        anim["slots"] = {"tray": {"attachment": [dict(time=0, name="tray"), dict(time=period, name="tray")]}}
        # The arm angles add up to -92 at every key, so turning the tray back by as much keeps it level.
        bones["tray"] = rot([(0, 92), (period, 92)])
    return anim


def idle1():
    """Breathing, a slow sway and a blink."""
    d = 2.4
    return {"bones": merge(
        ("torso", scale([(0, 1, 1), (d / 2, 1.015, 1.03), (d, 1, 1)])),
        ("hip", rot([(0, 0), (d / 4, 1.0), (3 * d / 4, -1.0), (d, 0)])),
        ("head", rot([(0, 0), (d / 4, -2.0), (3 * d / 4, 2.0), (d, 0)])),
        ("armL", rot([(0, -2), (d / 2, -4), (d, -2)])),
        ("armR", rot([(0, 2), (d / 2, 4), (d, 2)])),
    ), "slots": blink([1.5], d)}


def idle2():
    """Looking around the room, one way then the other, tapping a foot while she waits."""
    d = 3.0
    return {"bones": merge(
        ("head", rot([(0, 0), (0.5, 8), (1.2, 8), (1.7, -8), (2.4, -8), (d, 0)])),
        ("head", move([(0, 0, 0), (0.5, -0.5, 0), (1.2, -0.5, 0), (1.7, 0.5, 0), (2.4, 0.5, 0), (d, 0, 0)])),
        ("torso", rot([(0, 0), (0.5, 2), (1.2, 2), (1.7, -2), (2.4, -2), (d, 0)])),
        ("armL", rot([(0, -3), (0.5, -6), (1.7, -1), (d, -3)])),
        ("armR", rot([(0, 3), (0.5, 1), (1.7, 6), (d, 3)])),
        ("foreL", rot([(0, 0), (0.5, -8), (1.7, 0), (d, 0)])),
        ("foreR", rot([(0, 0), (0.5, 0), (1.7, 8), (d, 0)])),
        ("shinR", move([(0, 0, 0), (1.8, 0, 0), (1.95, 0, 0.8), (2.1, 0, 0), (2.25, 0, 0.8), (2.4, 0, 0), (d, 0, 0)])),
    ), "slots": blink([0.9, 2.0], d)}


def idle3():
    """Cheerful: hands clasped in front, a little bounce on her toes."""
    d = 1.6
    q = d / 4
    return {"bones": merge(
        ("hip", move([(0, 0, 0), (q, 0, 0.7), (2 * q, 0, 0), (3 * q, 0, 0.7), (d, 0, 0)])),
        ("hip", rot([(0, 0), (q, 2), (2 * q, 0), (3 * q, -2), (d, 0)])),
        ("head", rot([(0, 0), (q, -4), (2 * q, 0), (3 * q, 4), (d, 0)])),
        ("armL", rot([(0, 22), (d, 22)])), ("foreL", rot([(0, 42), (d, 42)])),
        ("armR", rot([(0, -22), (d, -22)])), ("foreR", rot([(0, -42), (d, -42)])),
        ("shinL", move([(0, 0, 0), (q, 0, -0.7), (2 * q, 0, 0), (3 * q, 0, -0.7), (d, 0, 0)])),
        ("shinR", move([(0, 0, 0), (q, 0, -0.7), (2 * q, 0, 0), (3 * q, 0, -0.7), (d, 0, 0)])),
    ), "slots": {
        "eyes": {"attachment": [dict(time=0, name="eyes_happy"), dict(time=d, name="eyes_happy")]},
        "mouth": {"attachment": [dict(time=0, name="mouth_open"), dict(time=d, name="mouth_open")]},
    }}


def serve():
    """From behind: lifts her arms forward over the table (elbows out, forearms pointing away from
    us and so foreshortened), bends a little to set the dish down, and straightens up."""
    return {"bones": merge(
        ("armL", rot([(0, 0), (0.3, -62), (0.65, -55), (1.0, 0)])),
        ("armR", rot([(0, 0), (0.3, 62), (0.65, 55), (1.0, 0)])),
        ("armL", scale([(0, 1, 1), (0.3, 1, 0.75), (0.65, 1, 0.8), (1.0, 1, 1)])),
        ("armR", scale([(0, 1, 1), (0.3, 1, 0.75), (0.65, 1, 0.8), (1.0, 1, 1)])),
        ("foreL", rot([(0, 0), (0.3, 105), (0.65, 95), (1.0, 0)])),
        ("foreR", rot([(0, 0), (0.3, -105), (0.65, -95), (1.0, 0)])),
        ("foreL", scale([(0, 1, 1), (0.3, 1, 0.55), (0.65, 1, 0.6), (1.0, 1, 1)])),
        ("foreR", scale([(0, 1, 1), (0.3, 1, 0.55), (0.65, 1, 0.6), (1.0, 1, 1)])),
        ("torso", scale([(0, 1, 1), (0.3, 1, 0.97), (0.65, 1, 0.93), (1.0, 1, 1)])),
        ("head", move([(0, 0, 0), (0.3, 0, -0.6), (0.65, 0, -1.4), (1.0, 0, 0)])),
        ("hip", move([(0, 0, 0), (0.3, 0, -0.2), (0.65, 0, -0.4), (1.0, 0, 0)])),
    )}


def welcome():
    """Title screen: waving hello with the right arm, swaying, smiling, now and then a blink."""
    d = 2.4
    n = 4
    wave = []
    for i in range(n + 1):
        wave.append((d * i / n, 62 if i % 2 == 0 else 22))
    return {"bones": merge(
        ("armR", rot([(0, 112), (d / 2, 108), (d, 112)])),
        ("foreR", rot(wave)),
        ("armL", rot([(0, -10), (d / 2, -14), (d, -10)])),
        ("foreL", rot([(0, -10), (d / 2, -16), (d, -10)])),
        ("hip", rot([(0, 1.5), (d / 2, -1.5), (d, 1.5)])),
        ("torso", rot([(0, -1.5), (d / 2, 1.5), (d, -1.5)])),
        ("head", rot([(0, 4), (d / 2, -2), (d, 4)])),
        ("hip", move([(0, 0, 0), (d / 4, 0, 0.4), (d / 2, 0, 0), (3 * d / 4, 0, 0.4), (d, 0, 0)])),
    ), "slots": {
        "eyes": {"attachment": [dict(time=0, name="eyes"), dict(time=1.9, name="eyes_closed"),
                                dict(time=2.02, name="eyes"), dict(time=d, name="eyes")]},
        "mouth": {"attachment": [dict(time=0, name="mouth_open"), dict(time=d, name="mouth_open")]},
    }}


def greet():
    """The upgrade menu: a little bow, then presents the new thing with an open left hand."""
    d = 2.4
    return {"bones": merge(
        ("armL", rot([(0, -20), (0.5, -62), (1.6, -62), (2.0, -20), (d, -20)])),
        ("foreL", rot([(0, -10), (0.5, -40), (1.6, -44), (2.0, -10), (d, -10)])),
        ("armR", rot([(0, 10), (d, 10)])), ("foreR", rot([(0, -80), (d, -80)])),
        ("head", rot([(0, 0), (0.5, 6), (1.0, 2), (1.6, 6), (2.0, 0), (d, 0)])),
        ("head", move([(0, 0, 0), (0.5, 0, -0.6), (1.0, 0, 0), (d, 0, 0)])),
        ("torso", rot([(0, 0), (0.5, 2.5), (1.6, 2.5), (2.0, 0), (d, 0)])),
        ("torso", scale([(0, 1, 1), (0.5, 1, 0.97), (1.0, 1, 1), (d, 1, 1)])),
    ), "slots": {
        "eyes": {"attachment": [dict(time=0, name="eyes"), dict(time=0.5, name="eyes_happy"),
                                dict(time=1.6, name="eyes"), dict(time=2.1, name="eyes_closed"),
                                dict(time=2.22, name="eyes"), dict(time=d, name="eyes")]},
        "mouth": {"attachment": [dict(time=0, name="mouth"), dict(time=0.5, name="mouth_open"),
                                 dict(time=1.6, name="mouth"), dict(time=d, name="mouth")]},
    }}


def animations_for(name):
    if name == "waitress_front":
        return {"walk": walk_front(), "idle1": idle1(), "idle2": idle2(), "idle3": idle3()}
    if name == "waitress_side":
        return {"walkNP": walk_side(), "walkP": walk_side(tray=True)}
    if name == "waitress_back":
        return {"walk": walk_front(), "serve": serve()}
    if name == "waitress_welcome":
        return {"welcome": welcome()}
    return {"greet": greet()}


# Atlas and JSON.

def pack(images, pad=2):
    """Shelf packing, tallest first; returns (width, height, {name: (x, y)})."""
    order = sorted(images, key=lambda n: (-images[n].height, n))
    width = 256
    total = sum((im.width + pad) * (im.height + pad) for im in images.values())
    while width * width < total * 1.3:
        width *= 2
    while True:
        x = y = shelf = 0
        spots = {}
        for n in order:
            im = images[n]
            if x + im.width + pad > width:
                x, y, shelf = 0, y + shelf, 0
            spots[n] = (x + pad, y + pad)
            x += im.width + pad
            shelf = max(shelf, im.height + pad)
        height = y + shelf + pad
        if height <= width * 2:
            return width, height, spots
        width *= 2


def bleed(im):
    """Gives transparent pixels the colour of a neighbour so filtering shows no dark seams."""
    import numpy as np
    a = np.array(im)
    alpha = a[:, :, 3] > 0
    rgb = a[:, :, :3].copy()
    filled = alpha.copy()
    for _ in range(2):
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            src = np.roll(np.roll(filled, dy, 0), dx, 1)
            src_rgb = np.roll(np.roll(rgb, dy, 0), dx, 1)
            take = src & ~filled
            rgb[take] = src_rgb[take]
            filled = filled | take
    a[:, :, :3] = rgb
    return Image.fromarray(a, "RGBA")


def build(name, rig_setup, out_dir, scratch):
    view = rig_setup["view"]
    factor = rig_setup["factor"]
    density = rig_setup["shown"] * factor * style.SCALE  # pixels per rig unit
    people.OW = 1.5 / (rig_setup["shown"] * factor) * 1.0  # 1.5 design units on screen
    people.OW = max(people.OW, 0.3)
    if view == "side":
        bones, parts, slots = side_rig(True)
    else:
        bones, parts, slots = front_rig(view, rig_setup.get("on_top", ()))
    jobs = [(p.svg(density), os.path.join(scratch, name, p.name + ".png")) for p in parts]
    people.render(jobs)
    images = {p.name: Image.open(os.path.join(scratch, name, p.name + ".png")).convert("RGBA") for p in parts}
    width, height, spots = pack(images)
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n, im in images.items():
        page.paste(im, spots[n])
    page = bleed(page)
    os.makedirs(out_dir, exist_ok=True)
    page.save(os.path.join(out_dir, name + ".png"), optimize=True)
    lines = ["", f"{name}.png", f"size: {width},{height}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for p in sorted(parts, key=lambda p: p.name):
        im = images[p.name]
        x, y = spots[p.name]
        lines += [p.name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {im.width}, {im.height}",
                  f"  orig: {im.width}, {im.height}", "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(out_dir, name + ".atlas"), "w") as fh:
        fh.write("\n".join(lines) + "\n")
    # Bone world positions in the setup pose (no bone is rotated in setup).
    world = {}
    for b in bones:
        px, py = world.get(b.get("parent"), (0.0, 0.0))
        world[b["name"]] = (px + b["x"], py + b["y"])
    attachments = {}
    for p in parts:
        x0, y0, x1, y1 = p.box
        bx, by = (0.0, 0.0) if p.local else world[p.bone]
        slot = ATTACHMENT_SLOT.get(p.name, p.name)
        attachments.setdefault(slot, {})[p.name] = {
            "x": round(((x0 + x1) / 2 - bx) * factor, 3), "y": round(((y0 + y1) / 2 - by) * factor, 3),
            "width": round((x1 - x0) * factor, 3), "height": round((y1 - y0) * factor, 3)}
    scaled_bones = []
    for b in bones:
        b = dict(b)
        for k in ("x", "y", "length"):
            b[k] = round(b[k] * factor, 3)
        scaled_bones.append(b)
    anims = animations_for(name)
    for anim in anims.values():
        for tl in anim.get("bones", {}).values():
            for key in tl.get("translate", []):
                key["x"] = round(key["x"] * factor, 3)
                key["y"] = round(key["y"] * factor, 3)
    doc = {
        "skeleton": {"hash": name, "spine": "3.8.99", "x": round(-12 * factor, 2), "y": 0,
                     "width": round(24 * factor, 2), "height": round(50 * factor, 2), "images": "./parts/",
                     "audio": ""},
        "bones": scaled_bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": anims,
    }
    with open(os.path.join(out_dir, name + ".json"), "w") as fh:
        json.dump(doc, fh, indent=1, sort_keys=False)
        fh.write("\n")
    return len(parts)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--stage", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    start = time.time()
    scratch = os.path.join(args.stage, "waitress-parts")
    shutil.rmtree(scratch, ignore_errors=True)
    count = 0
    for name, rig_setup in SKELETONS.items():
        count += build(name, rig_setup, os.path.join(args.out, "waitress"), scratch)
    print(f"waitress: {len(SKELETONS)} skeletons, {count} parts in {time.time() - start:.1f} s")


if __name__ == "__main__":
    main()
