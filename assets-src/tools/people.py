"""Drawing people: an SVG builder with the house shading, limbs, heads, hair and faces.

The guests and the waitress are drawn from the same pieces so they look like one cast: round
chibi heads, outlined limbs drawn as thick strokes, a soft shade on the side away from the light
(top left). Coordinates are design units, y pointing down; `rsvg-convert` renders at style.SCALE.
"""

import math
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import style  # noqa: E402

OUT = style.OUTLINE
OW = style.OUTLINE_WIDTH / style.SCALE  # outline width in design units


def f(v):
    """A number as short, stable SVG text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def outline_width():
    """The outline width now in force (the waitress parts set their own through `OW`)."""
    return OW


def mix(a, b, t):
    """Blend two #rrggbb colours; t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(c, t=0.25):
    return mix(c, "#2a1a14", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def ellipse_d(cx, cy, rx, ry):
    """An ellipse as a path of four cubic arcs (only M/C/Z, so points can be mapped)."""
    k = 0.5523
    return (f"M{f(cx - rx)},{f(cy)} C{f(cx - rx)},{f(cy - ry * k)} {f(cx - rx * k)},{f(cy - ry)} {f(cx)},{f(cy - ry)} "
            f"C{f(cx + rx * k)},{f(cy - ry)} {f(cx + rx)},{f(cy - ry * k)} {f(cx + rx)},{f(cy)} "
            f"C{f(cx + rx)},{f(cy + ry * k)} {f(cx + rx * k)},{f(cy + ry)} {f(cx)},{f(cy + ry)} "
            f"C{f(cx - rx * k)},{f(cy + ry)} {f(cx - rx)},{f(cy + ry * k)} {f(cx - rx)},{f(cy)} Z")


_PAIR = re.compile(r"(-?\d+(?:\.\d+)?)[ ,](-?\d+(?:\.\d+)?)")


def mapd(d, cx, cy, sx, sy=None):
    """Maps a path written around (0, 0) in unit size (M/L/C/Q/Z only) to centre (cx, cy), size s."""
    sy = sx if sy is None else sy
    return _PAIR.sub(lambda m: f"{f(cx + float(m.group(1)) * sx)},{f(cy + float(m.group(2)) * sy)}", d)


def along(p, angle, length):
    """The point `length` away from p in direction `angle` (degrees, 0 = down, 90 = +x, 180 = up)."""
    a = math.radians(angle)
    return (p[0] + math.sin(a) * length, p[1] + math.cos(a) * length)


class Svg:
    """Collects defs and elements; `text()` gives the document."""

    def __init__(self, width, height, origin=(0, 0)):
        self.width, self.height = width, height
        self.origin = origin
        self.defs, self.body = [], []
        self.count = 0

    def uid(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    def add(self, element):
        self.body.append(element)

    def group(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    def shape(self, d, fill, shade=style.SHADE_OPACITY, light=0.0, outline=None, shift=(2.2, 1.6), opacity=1.0):
        """A filled outline with the shade crescent down-right and an optional rim light up-left."""
        outline = OW if outline is None else outline
        pid = self.uid("p")
        self.defs.append(f'<path id="{pid}" d="{d}"/>')
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<g{op}><use href="#{pid}" fill="{fill}"/>')
        if shade > 0:
            mid = self.uid("m")
            self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="2000" '
                             f'height="2000"><rect x="-1000" y="-1000" width="2000" height="2000" fill="#fff"/>'
                             f'<use href="#{pid}" fill="#000" transform="translate({f(-shift[0])},{f(-shift[1])})"/>'
                             f'</mask>')
            self.add(f'<use href="#{pid}" fill="#000" fill-opacity="{f(shade)}" mask="url(#{mid})"/>')
        if light > 0:
            mid = self.uid("m")
            self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="2000" '
                             f'height="2000"><rect x="-1000" y="-1000" width="2000" height="2000" fill="#fff"/>'
                             f'<use href="#{pid}" fill="#000" transform="translate(1.4,1.4)"/></mask>')
            self.add(f'<use href="#{pid}" fill="#fff" fill-opacity="{f(light)}" mask="url(#{mid})"/>')
        if outline > 0:
            self.add(f'<use href="#{pid}" fill="none" stroke="{OUT}" stroke-width="{f(outline)}" '
                     f'stroke-linejoin="round" stroke-linecap="round"/>')
        self.add("</g>")

    def flat(self, d, fill, opacity=1.0, outline=0.0):
        stroke = (f' stroke="{OUT}" stroke-width="{f(outline)}" stroke-linejoin="round" stroke-linecap="round"'
                  if outline > 0 else "")
        op = f' fill-opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="{fill}"{op}{stroke}/>')

    def line(self, points, colour=OUT, width=None, opacity=1.0):
        width = OW if width is None else width
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
        op = f' stroke-opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def curve(self, d, colour=OUT, width=None):
        width = OW if width is None else width
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>')

    def limb(self, points, width, fill, shade=True):
        """A thick outlined stroke through the points (an arm, a leg)."""
        self.line(points, OUT, width + 2 * outline_width())
        self.line(points, fill, width)
        if shade and len(points) > 1:
            # A thin darker band on the lower right edge keeps limbs from looking flat.
            off = [(x + width * 0.22, y + width * 0.1) for x, y in points]
            self.line(off, "#000", width * 0.35, opacity=style.SHADE_OPACITY)

    def circle(self, cx, cy, r, fill, outline=None, shade=style.SHADE_OPACITY):
        self.shape(ellipse_d(cx, cy, r, r), fill, shade=shade, outline=outline, shift=(r * 0.35, r * 0.3))

    def text(self):
        w, h = self.width, self.height
        ox, oy = self.origin
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{f(w * style.SCALE * self.pixel_scale)}" height="{f(h * style.SCALE * self.pixel_scale)}" '
                f'viewBox="0 0 {f(w)} {f(h)}"><defs>{"".join(self.defs)}</defs>'
                f'<g transform="translate({f(ox)},{f(oy)})">{"".join(self.body)}</g></svg>')

    pixel_scale = 1.0


def render(jobs, workers=None):
    """Renders [(svg text, png path)] with rsvg-convert, several at a time."""
    def one(job):
        svg, path = job
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", path], input=svg.encode(), check=True)
    workers = workers or min(8, (os.cpu_count() or 2))
    with ThreadPoolExecutor(workers) as pool:
        list(pool.map(one, jobs))


# Faces and hair. A head is drawn around its centre (cx, cy) with radius r; `look` shifts the
# features sideways (negative = looking to the viewer's left).

def draw_eyes(s, cx, cy, r, look, kind, lashes=False, eye_colour="#3b2418"):
    ey = cy + r * 0.12
    gap = r * 0.36
    if kind == "none":
        return
    for side in (-1, 1):
        ex = cx + look + side * gap
        if kind == "closed":
            s.curve(f"M{f(ex - 2.4)},{f(ey)} Q{f(ex)},{f(ey + 1.6)} {f(ex + 2.4)},{f(ey)}", OUT, 1.1)
        elif kind == "happy":
            s.curve(f"M{f(ex - 2.4)},{f(ey + 0.8)} Q{f(ex)},{f(ey - 2.2)} {f(ex + 2.4)},{f(ey + 0.8)}", OUT, 1.2)
        else:
            ry = 2.9 if kind != "wide" else 3.3
            rx = 2.2 if kind != "wide" else 2.5
            s.flat(ellipse_d(ex, ey, rx, ry), eye_colour)
            s.flat(ellipse_d(ex - 0.7, ey - 1.1, 0.85, 0.95), "#ffffff")
            if kind == "angry":
                # Lids pulled down toward the nose.
                s.flat(f"M{f(ex - 3)},{f(ey - 3.6)} L{f(ex + 3)},{f(ey - 3.6)} "
                       f"L{f(ex + 3 * -side)},{f(ey - 1.2)} Z", mix("#ffd9b8", "#e8a080", 0.2))
            if lashes:
                lx = ex + side * 2.0
                s.line([(lx, ey - 1.6), (lx + side * 1.4, ey - 2.8)], OUT, 0.9)
                s.line([(ex + side * 1.0, ey - 2.6), (ex + side * 1.7, ey - 3.9)], OUT, 0.9)


def draw_brows(s, cx, cy, r, look, kind, colour):
    by = cy - r * 0.2
    gap = r * 0.36
    for side in (-1, 1):
        bx = cx + look + side * gap
        if kind == "angry":
            pts = [(bx + side * 2.8, by - 2.2), (bx - side * 2.4, by + 0.6)]
        elif kind == "up":
            pts = [(bx - 2.6, by - 1.2), (bx, by - 2.4), (bx + 2.6, by - 1.2)]
        elif kind == "worried":
            pts = [(bx + side * 2.6, by - 0.8), (bx - side * 2.4, by - 2.6)]
        else:
            pts = [(bx - 2.6, by - 0.8), (bx, by - 1.6), (bx + 2.6, by - 0.8)]
        s.line(pts, darker(colour, 0.2), 1.3)


def draw_mouth(s, cx, cy, r, look, kind, lip="#b5413a"):
    mx = cx + look * 1.15
    my = cy + r * 0.52
    if kind == "smile":
        s.curve(f"M{f(mx - 3.2)},{f(my - 0.6)} Q{f(mx)},{f(my + 2.6)} {f(mx + 3.2)},{f(my - 0.6)}", lip, 1.2)
    elif kind == "grin":
        s.shape(f"M{f(mx - 4)},{f(my - 1)} Q{f(mx)},{f(my - 0.2)} {f(mx + 4)},{f(my - 1)} "
                f"Q{f(mx + 3.4)},{f(my + 4.6)} {f(mx)},{f(my + 4.6)} Q{f(mx - 3.4)},{f(my + 4.6)} {f(mx - 4)},{f(my - 1)} Z",
                "#8a2a24", shade=0, outline=1.0)
        s.flat(ellipse_d(mx, my + 3.3, 2.2, 1.2), "#e86a6a")
    elif kind == "open":
        s.shape(ellipse_d(mx, my + 1.2, 2.6, 2.8), "#8a2a24", shade=0, outline=1.0)
        s.flat(ellipse_d(mx, my + 2.4, 1.6, 1.0), "#e86a6a")
    elif kind == "chew":
        s.curve(f"M{f(mx - 3)},{f(my + 0.6)} Q{f(mx - 1.5)},{f(my - 0.8)} {f(mx)},{f(my + 0.6)} "
                f"Q{f(mx + 1.5)},{f(my + 1.8)} {f(mx + 3)},{f(my + 0.2)}", lip, 1.2)
    elif kind == "frown":
        s.curve(f"M{f(mx - 3)},{f(my + 1.6)} Q{f(mx)},{f(my - 1.4)} {f(mx + 3)},{f(my + 1.6)}", lip, 1.3)
    elif kind == "shout":
        s.shape(f"M{f(mx - 3.6)},{f(my + 2.6)} Q{f(mx)},{f(my - 2.6)} {f(mx + 3.6)},{f(my + 2.6)} Z",
                "#8a2a24", shade=0, outline=1.0)
    elif kind == "o":
        s.shape(ellipse_d(mx, my + 0.8, 1.5, 1.8), "#8a2a24", shade=0, outline=1.0)
    elif kind == "flat":
        s.line([(mx - 2.6, my + 0.6), (mx + 2.6, my + 0.2)], lip, 1.2)


def draw_face(s, cx, cy, r, look, face, skin, hair_colour, female=False, adult=True):
    """Eyes, brows, nose, mouth and cheeks on an already drawn head."""
    if face.get("blush", True):
        for side in (-1, 1):
            s.flat(ellipse_d(cx + look + side * r * 0.62, cy + r * 0.42, 2.6, 1.6),
                   "#f08a8a", opacity=0.45 if not face.get("red") else 0.8)
    if face.get("red"):
        s.flat(ellipse_d(cx + look, cy - r * 0.35, r * 0.55, r * 0.22), "#e04a3a", opacity=0.22)
    draw_eyes(s, cx, cy, r, look, face.get("eyes", "open"), lashes=female)
    draw_brows(s, cx, cy, r, look, face.get("brows", "normal"), hair_colour)
    if adult:
        nx = cx + look * 1.3
        s.curve(f"M{f(nx - 0.6)},{f(cy + r * 0.28)} Q{f(nx + 1.0)},{f(cy + r * 0.34)} {f(nx + 0.4)},{f(cy + r * 0.2)}",
                darker(skin, 0.35), 0.9)
    draw_mouth(s, cx, cy, r, look, face.get("mouth", "smile"), "#c0392b" if face.get("lipstick") else "#a5453a")
    if face.get("cheeks_full"):
        s.flat(ellipse_d(cx + look - r * 0.55, cy + r * 0.45, 3.2, 2.6), skin)
        s.curve(f"M{f(cx + look - r * 0.8)},{f(cy + r * 0.55)} Q{f(cx + look - r * 0.55)},{f(cy + r * 0.75)} "
                f"{f(cx + look - r * 0.3)},{f(cy + r * 0.55)}", darker(skin, 0.3), 0.8)


# Hair pieces in unit head space (head centre 0,0, radius 1). Each style: (back, front) path lists.
HAIR_STYLES = {
    # Short and greying with a high forehead, neat sides.
    "receding": (
        ["M-1.02,0.1 C-1.12,-0.5 -0.85,-0.95 -0.3,-1.06 C0.2,-1.14 0.9,-0.92 1.04,-0.4 C1.12,-0.1 1.1,0.15 1.02,0.3 "
         "L0.86,0.3 C0.86,-0.2 0.6,-0.62 0.1,-0.7 C-0.4,-0.74 -0.8,-0.5 -0.86,0.3 Z"],
        ["M-0.9,-0.2 C-0.86,-0.62 -0.5,-0.96 0.0,-0.98 C0.5,-1.0 0.95,-0.7 0.98,-0.25 C0.7,-0.58 0.3,-0.72 -0.05,-0.66 "
         "C-0.4,-0.6 -0.7,-0.42 -0.9,-0.2 Z"]),
    # Spiky teenage crop.
    "spiky": (
        [],
        ["M-1.04,0.1 C-1.1,-0.3 -1.0,-0.6 -0.9,-0.75 L-1.1,-1.0 L-0.62,-1.0 L-0.7,-1.3 L-0.25,-1.08 L-0.1,-1.42 "
         "L0.2,-1.1 L0.5,-1.35 L0.58,-1.0 L1.0,-1.12 L0.9,-0.72 L1.15,-0.5 L1.02,-0.3 C1.06,-0.1 1.05,0.05 1.02,0.12 "
         "L0.9,-0.25 L0.6,-0.45 L0.45,-0.3 L0.2,-0.52 L-0.05,-0.32 L-0.3,-0.55 L-0.5,-0.3 L-0.75,-0.45 L-0.92,-0.2 Z"]),
    # Fringe and a ponytail swinging on the right.
    "ponytail": (
        ["M0.55,-0.8 C1.2,-0.9 1.5,-0.3 1.45,0.4 C1.42,0.9 1.2,1.3 1.05,1.5 C1.1,1.0 1.0,0.5 0.8,0.1 Z",
         "M-1.05,0.2 C-1.15,-0.55 -0.7,-1.1 0.0,-1.12 C0.7,-1.12 1.15,-0.6 1.06,0.2 L0.9,0.3 L-0.9,0.3 Z"],
        ["M-1.0,0.0 C-1.0,-0.62 -0.55,-1.04 0.05,-1.04 C0.62,-1.04 1.02,-0.66 1.0,-0.05 C0.82,-0.4 0.55,-0.56 0.25,-0.6 "
         "C0.1,-0.42 -0.1,-0.36 -0.3,-0.4 C-0.5,-0.44 -0.72,-0.3 -1.0,0.0 Z"]),
    # Swept, glossy quiff with a side part.
    "quiff": (
        ["M-1.02,0.15 C-1.1,-0.5 -0.8,-0.95 -0.2,-1.06 C0.5,-1.15 1.06,-0.75 1.04,0.15 L0.9,0.2 L-0.9,0.2 Z"],
        ["M-0.98,-0.05 C-1.05,-0.7 -0.6,-1.22 0.1,-1.26 C0.75,-1.28 1.2,-0.9 1.02,-0.2 C0.9,-0.52 0.72,-0.62 0.5,-0.62 "
         "C0.1,-0.62 -0.3,-0.72 -0.55,-0.55 C-0.75,-0.42 -0.85,-0.25 -0.98,-0.05 Z"]),
    # Long wavy hair falling past the shoulders.
    "wavy": (
        ["M-1.08,-0.2 C-1.2,-0.9 -0.6,-1.18 0.0,-1.16 C0.65,-1.16 1.22,-0.85 1.1,-0.15 C1.3,0.3 1.1,0.6 1.3,1.0 "
         "C1.4,1.35 1.1,1.6 0.85,1.55 C0.9,1.2 0.7,1.0 0.78,0.6 L-0.78,0.6 C-0.7,1.0 -0.9,1.2 -0.85,1.55 "
         "C-1.1,1.6 -1.4,1.35 -1.3,1.0 C-1.1,0.6 -1.3,0.3 -1.08,-0.2 Z"],
        ["M-1.02,0.2 C-1.05,-0.6 -0.62,-1.06 0.02,-1.06 C0.65,-1.06 1.05,-0.62 1.02,0.1 C0.85,-0.3 0.6,-0.55 0.3,-0.62 "
         "C0.2,-0.4 -0.1,-0.3 -0.4,-0.42 C-0.6,-0.2 -0.85,0.0 -1.02,0.2 Z"]),
    # Two bunches with bobbles (a little girl).
    "pigtails": (
        ["M-0.9,-0.3 C-1.5,-0.4 -1.75,0.1 -1.6,0.55 C-1.5,0.85 -1.2,0.9 -1.05,0.75 C-1.2,0.4 -1.0,0.0 -0.85,-0.1 Z",
         "M0.9,-0.3 C1.5,-0.4 1.75,0.1 1.6,0.55 C1.5,0.85 1.2,0.9 1.05,0.75 C1.2,0.4 1.0,0.0 0.85,-0.1 Z",
         "M-1.04,0.15 C-1.1,-0.55 -0.7,-1.08 0.0,-1.1 C0.7,-1.1 1.1,-0.6 1.04,0.15 L0.9,0.2 L-0.9,0.2 Z"],
        ["M-1.0,-0.05 C-0.98,-0.62 -0.55,-1.02 0.0,-1.02 C0.55,-1.02 0.98,-0.62 1.0,-0.05 C0.8,-0.3 0.6,-0.42 0.4,-0.44 "
         "L0.3,-0.3 L0.1,-0.45 L-0.1,-0.3 L-0.3,-0.45 L-0.45,-0.32 C-0.65,-0.36 -0.85,-0.24 -1.0,-0.05 Z"]),
    # Close crop.
    "buzz": (
        [],
        ["M-1.02,0.0 C-1.06,-0.62 -0.6,-1.04 0.0,-1.05 C0.6,-1.05 1.06,-0.62 1.02,0.0 C0.9,-0.35 0.6,-0.5 0.0,-0.52 "
         "C-0.6,-0.5 -0.9,-0.35 -1.02,0.0 Z"]),
    # Long straight hair with a side sweep.
    "long": (
        ["M-1.1,-0.1 C-1.2,-0.9 -0.6,-1.18 0.05,-1.16 C0.7,-1.14 1.2,-0.8 1.1,-0.1 L1.2,1.5 C0.9,1.62 0.7,1.6 0.6,1.5 "
         "L0.7,0.6 L-0.7,0.6 L-0.6,1.5 C-0.7,1.6 -0.9,1.62 -1.2,1.5 Z"],
        ["M-1.02,0.35 C-1.06,-0.55 -0.55,-1.06 0.1,-1.06 C0.7,-1.06 1.06,-0.64 1.02,0.05 C0.7,-0.2 0.2,-0.45 -0.1,-0.72 "
         "C-0.35,-0.35 -0.7,-0.05 -1.02,0.35 Z"]),
    # The waitress: bob with a side bun on each side.
    "bob": (
        ["M-1.1,0.0 C-1.2,-0.8 -0.6,-1.16 0.0,-1.16 C0.6,-1.16 1.2,-0.8 1.1,0.0 C1.12,0.4 1.05,0.6 0.9,0.72 "
         "L-0.9,0.72 C-1.05,0.6 -1.12,0.4 -1.1,0.0 Z"],
        ["M-1.04,0.2 C-1.06,-0.62 -0.6,-1.06 0.0,-1.06 C0.6,-1.06 1.06,-0.62 1.04,0.2 C0.9,-0.2 0.7,-0.45 0.45,-0.5 "
         "C0.35,-0.38 0.2,-0.36 0.05,-0.48 C-0.1,-0.36 -0.3,-0.36 -0.42,-0.5 C-0.7,-0.45 -0.92,-0.2 -1.04,0.2 Z"]),
}


def draw_head(s, cx, cy, r, P, face, look=0.0, back_view=False, tilt=0.0):
    """A whole head: back hair, ears, face, features, front hair and head accessories."""
    skin, hair = P["skin"], P["hair"]
    style_name = P["hair_style"]
    back, front = HAIR_STYLES[style_name]
    if tilt:
        s.group(f"rotate({f(tilt)} {f(cx)} {f(cy + r)})")
    hx = cx + look * 0.35  # hair follows the turn a little
    for d in back:
        s.shape(mapd(d, hx, cy, r), hair, light=0.0)
    if P.get("buns"):
        for side in (-1, 1):
            s.circle(hx + side * r * 1.02, cy - r * 0.25, r * 0.36, hair)
    if back_view:
        s.shape(ellipse_d(cx, cy, r * 1.02, r * 0.98), hair, light=0.25)
        if P.get("back_extra"):
            P["back_extra"](s, cx, cy, r)
        if tilt:
            s.end()
        return
    # Ears: both when facing front, only the far one when turned.
    for side in (-1, 1):
        if look < -2 and side < 0:
            continue
        if look > 2 and side > 0:
            continue
        ex = cx + side * r * 0.98 + look * 0.2
        s.shape(ellipse_d(ex, cy + r * 0.15, r * 0.2, r * 0.26), skin, shade=0.1)
    s.shape(ellipse_d(cx + look * 0.12, cy, r, r * 0.96), skin, shade=0.12, shift=(r * 0.25, r * 0.2))
    if P.get("stubble"):
        s.flat(f"M{f(cx - r * 0.8)},{f(cy + r * 0.35)} Q{f(cx)},{f(cy + r * 1.25)} {f(cx + r * 0.8)},{f(cy + r * 0.35)} "
               f"Q{f(cx)},{f(cy + r * 0.8)} {f(cx - r * 0.8)},{f(cy + r * 0.35)} Z", "#6b4a3a", opacity=0.18)
    draw_face(s, cx, cy, r, look, face, skin, hair, female=P.get("female", False), adult=P.get("adult", True))
    if P.get("moustache"):
        mx, my = cx + look * 1.2, cy + r * 0.4
        s.shape(f"M{f(mx)},{f(my - 0.4)} C{f(mx + 2)},{f(my - 1.6)} {f(mx + 5)},{f(my - 0.8)} {f(mx + 5.4)},{f(my + 1.4)} "
                f"C{f(mx + 3.4)},{f(my + 0.4)} {f(mx + 1.6)},{f(my + 0.8)} {f(mx)},{f(my + 0.6)} "
                f"C{f(mx - 1.6)},{f(my + 0.8)} {f(mx - 3.4)},{f(my + 0.4)} {f(mx - 5.4)},{f(my + 1.4)} "
                f"C{f(mx - 5)},{f(my - 0.8)} {f(mx - 2)},{f(my - 1.6)} {f(mx)},{f(my - 0.4)} Z",
                darker(hair, 0.1), shade=0, outline=0.9)
    for d in front:
        s.shape(mapd(d, hx, cy, r), hair, light=0.3, shade=0.1)
    # A gloss stripe on the hair, toward the light.
    if style_name not in ("buzz",):
        s.curve(f"M{f(hx - r * 0.55)},{f(cy - r * 0.62)} Q{f(hx - r * 0.25)},{f(cy - r * 0.9)} {f(hx + r * 0.1)},{f(cy - r * 0.9)}",
                "#ffffff", 1.4 if r > 12 else 1.0)
    if P.get("glasses"):
        ey = cy + r * 0.12
        for side in (-1, 1):
            ex = cx + look + side * r * 0.36
            s.add(f'<path d="{ellipse_d(ex, ey, 4.2, 3.8)}" fill="#dff1ff" fill-opacity="0.35" stroke="#3a2a22" '
                  f'stroke-width="1.0"/>')
        s.line([(cx + look - r * 0.36 + 4.2, ey - 0.5), (cx + look + r * 0.36 - 4.2, ey - 0.5)], "#3a2a22", 1.0)
    if P.get("head_extra"):
        P["head_extra"](s, cx, cy, r, look)
    if tilt:
        s.end()
