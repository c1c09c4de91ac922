"""Frame effects of the effectRes sheet: the anger mark, the victory sparkle and the vanishing puff.

anger_1..4: a throbbing red vein mark over an impatient guest (shown at 0.3-0.4 scale);
star_1..6: a golden star that bursts open and fades;
dispear_1..5: a cloud puff that swells and breaks up (played on a guest scaled to 0.3).
Frames of one effect share a canvas centred on the effect, so the packer's trim keeps them aligned.
"""

import argparse
import math
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import people  # noqa: E402
import style  # noqa: E402
from people import Svg, ellipse_d, f, lighter  # noqa: E402

PAL = style.PALETTE


def anger(i):
    """Four bowed red pieces around a centre: the vein mark, pulsing."""
    size = 70
    s = Svg(size, size, origin=(size / 2, size / 2))
    people.OW = 3.0  # shown at about a third of its size
    k = [0.86, 1.0, 1.12, 0.96][i]
    spin = [0, 4, -3, 2][i]
    s.group(f"rotate({f(spin)}) scale({f(k)})")
    red = PAL["tomato"]
    for q in range(4):
        s.group(f"rotate({q * 90 + 45})")
        g, r = 5.0, 24.0
        d = f"M{f(g)},{f(r)} Q{f(g + 1)},{f(g + 1)} {f(r)},{f(g)}"
        s.curve(d, people.OUT, 11 + 2 * people.OW)
        s.curve(d, red, 11)
        s.curve(f"M{f(g + 3)},{f(r - 6)} Q{f(g + 3.5)},{f(g + 3.5)} {f(r - 6)},{f(g + 3)}", lighter(red, 0.45), 3)
        s.end()
    s.end()
    return s.text()


def star_points(cx, cy, outer, inner, n=5, turn=0.0):
    pts = []
    for j in range(2 * n):
        a = math.radians(turn - 90 + j * 180 / n)
        r = outer if j % 2 == 0 else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


def sparkle(s, x, y, r, colour, opacity=1.0):
    """A four-pointed twinkle."""
    d = (f"M{f(x)},{f(y - r)} Q{f(x + r * 0.18)},{f(y - r * 0.18)} {f(x + r)},{f(y)} "
         f"Q{f(x + r * 0.18)},{f(y + r * 0.18)} {f(x)},{f(y + r)} Q{f(x - r * 0.18)},{f(y + r * 0.18)} {f(x - r)},{f(y)} "
         f"Q{f(x - r * 0.18)},{f(y - r * 0.18)} {f(x)},{f(y - r)} Z")
    s.flat(d, colour, opacity=opacity)


def star(i):
    """Grows, bursts into rays, spins a little and fades with twinkles flying out."""
    size = 110
    s = Svg(size, size, origin=(size / 2, size / 2))
    people.OW = 2.2
    scale_ = [0.35, 0.75, 1.1, 1.0, 0.9, 0.7][i]
    alpha = [1, 1, 1, 1, 0.75, 0.4][i]
    turn = [0, 8, 16, 22, 28, 34][i]
    ray = [0, 0.6, 1.0, 0.9, 0.6, 0.3][i]
    if ray > 0:
        for j in range(8):
            a = math.radians(j * 45 + turn)
            r0, r1 = 20 * scale_, (30 + 22 * ray) * scale_ + 8
            w = 5 if j % 2 == 0 else 3
            x0, y0 = math.cos(a) * r0, math.sin(a) * r0
            x1, y1 = math.cos(a) * r1, math.sin(a) * r1
            s.add(f'<path d="M{f(x0)},{f(y0)} L{f(x1)},{f(y1)}" stroke="{PAL["cream"]}" stroke-width="{w}" '
                  f'stroke-linecap="round" stroke-opacity="{f(0.8 * alpha * ray)}"/>')
    s.add(f'<circle r="{f(30 * scale_)}" fill="{PAL["gold"]}" fill-opacity="{f(0.25 * alpha)}"/>')
    s.shape(star_points(0, 0, 30 * scale_, 13 * scale_, turn=turn), PAL["gold"], light=0.4, opacity=alpha,
            shift=(2.5 * scale_, 2.5 * scale_))
    s.add(f'<path d="{star_points(-4 * scale_, -5 * scale_, 9 * scale_, 4 * scale_, turn=turn)}" fill="#ffffff" '
          f'fill-opacity="{f(0.55 * alpha)}"/>')
    rng = random.Random(7 + i)
    count = [0, 2, 4, 6, 6, 5][i]
    spread = [0, 30, 38, 44, 48, 52][i]
    for j in range(count):
        a = math.radians(j * 360 / max(count, 1) + 20 + turn * 2)
        d = spread * (0.85 + 0.3 * rng.random())
        sparkle(s, math.cos(a) * d, math.sin(a) * d, 4 + 3 * rng.random(), "#ffffff" if j % 2 else PAL["gold"], alpha)
    return s.text()


def puff(i):
    """A cloud that swells, then breaks into smaller puffs that drift out and fade."""
    size = 260
    s = Svg(size, size, origin=(size / 2, size / 2 + 20))
    people.OW = 5.0  # shown at 0.3
    rng = random.Random(11)
    blobs = [(rng.uniform(0, 360), rng.uniform(0.2, 1.0), rng.uniform(0.7, 1.2)) for _ in range(9)]
    grow = [0.45, 0.8, 1.0, 1.05, 1.1][i]
    spread = [0.2, 0.45, 0.7, 1.1, 1.45][i]
    shrink = [1.0, 1.0, 0.95, 0.7, 0.42][i]
    alpha = [1, 1, 0.95, 0.8, 0.55][i]
    circles = []
    for a, d, r in blobs:
        rad = math.radians(a)
        x = math.cos(rad) * d * 60 * spread
        y = math.sin(rad) * d * 45 * spread - 20 * (spread - 0.2)
        circles.append((x, y, 34 * r * grow * shrink))
    if i < 3:
        # The dense middle, gone once the puff breaks up.
        circles.append((0, 0, 50 * grow))
    # One outline round the whole cloud: every outline first, then every fill over them.
    s.add(f'<g opacity="{f(alpha)}">')
    for x, y, r in circles:
        s.flat(ellipse_d(x, y, r + people.OW / 2, r * 0.92 + people.OW / 2), people.OUT)
    for x, y, r in circles:
        s.flat(ellipse_d(x, y, r - people.OW / 2, r * 0.92 - people.OW / 2), "#f4f6fb")
    for x, y, r in circles:
        s.flat(ellipse_d(x - r * 0.22, y - r * 0.25, r * 0.55, r * 0.45), "#ffffff")
    s.add("</g>")
    for j in range(2 + i):
        a = math.radians(40 + j * 97)
        d = 70 * spread + 20
        sparkle(s, math.cos(a) * d, math.sin(a) * d * 0.8 - 10, 12 - i, PAL["gold"], alpha)
    return s.text()


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--stage", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    start = time.time()
    folder = os.path.join(args.stage, "frames", "effectRes")
    jobs = []
    for i in range(4):
        jobs.append((anger(i), os.path.join(folder, f"anger_{i + 1}.png")))
    for i in range(6):
        jobs.append((star(i), os.path.join(folder, f"star_{i + 1}.png")))
    for i in range(5):
        jobs.append((puff(i), os.path.join(folder, f"dispear_{i + 1}.png")))
    people.render(jobs)
    print(f"effects: {len(jobs)} frames in {time.time() - start:.1f} s")


if __name__ == "__main__":
    main()
