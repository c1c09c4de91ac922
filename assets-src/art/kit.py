"""The drawing kit of the kitchen, food, dining-room and interface art: an SVG builder with the
house shading (a soft gradient lit from the top left, one outline colour) and the renderer.

Coordinates are design units with y pointing down; pictures render at style.SCALE.
"""

import io
import os
import subprocess
import sys

from PIL import Image, ImageChops, ImageFilter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import style  # noqa: E402

P = style.PALETTE
INK = style.OUTLINE
OW = style.OUTLINE_WIDTH / style.SCALE


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def darker(c, t=0.25):
    return mix(c, "#2a1a14", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body = [], []
        self.grads = {}

    # Fills ---------------------------------------------------------------------------------

    def shade(self, colour, light=0.32, dark=0.14, vertical=False):
        """A fill lit from the top left: lighter at the top-left, a little darker at the bottom-right."""
        key = (colour, light, dark, vertical)
        if key not in self.grads:
            gid = f"g{len(self.grads)}"
            x2, y2 = ("0", "1") if vertical else ("0.6", "1")
            self.defs.append(
                f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
                f'<stop offset="0" stop-color="{lighter(colour, light)}"/>'
                f'<stop offset="0.55" stop-color="{colour}"/>'
                f'<stop offset="1" stop-color="{darker(colour, dark)}"/></linearGradient>')
            self.grads[key] = f"url(#{gid})"
        return self.grads[key]

    def fill_of(self, colour, flat):
        if colour is None or colour == "none":
            return "none"
        if colour.startswith("url(") or flat:
            return colour
        return self.shade(colour)

    def stroke_of(self, outline, colour=INK):
        if not outline:
            return 'stroke="none"'
        return f'stroke="{colour}" stroke-width="{f(outline)}" stroke-linejoin="round" stroke-linecap="round"'

    # Shapes --------------------------------------------------------------------------------

    def add(self, element):
        self.body.append(element)

    def rect(self, x, y, w, h, colour, r=0, outline=OW, flat=False, opacity=1.0, ink=INK):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
                 f'fill="{self.fill_of(colour, flat)}" {self.stroke_of(outline, ink)}{op}/>')

    def ellipse(self, cx, cy, rx, ry, colour, outline=OW, flat=False, opacity=1.0, ink=INK):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
                 f'fill="{self.fill_of(colour, flat)}" {self.stroke_of(outline, ink)}{op}/>')

    def circle(self, cx, cy, r, colour, outline=OW, flat=False, opacity=1.0, ink=INK):
        self.ellipse(cx, cy, r, r, colour, outline, flat, opacity, ink)

    def path(self, d, colour, outline=OW, flat=False, opacity=1.0, ink=INK):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="{self.fill_of(colour, flat)}" {self.stroke_of(outline, ink)}{op}/>')

    def poly(self, points, colour, outline=OW, flat=False, opacity=1.0, ink=INK):
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points) + " Z"
        self.path(d, colour, outline, flat, opacity, ink)

    def line(self, points, colour=INK, width=OW, opacity=1.0):
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
                 f'stroke-linejoin="round" stroke-linecap="round"{op}/>')

    def curve(self, d, colour=INK, width=OW, opacity=1.0):
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
                 f'stroke-linejoin="round" stroke-linecap="round"{op}/>')

    def gloss(self, x, y, w, h, r=None, opacity=0.45):
        """The one highlight: a soft white streak near the top-left of a shape's box."""
        r = h / 2 if r is None else r
        self.rect(x, y, w, h, "#ffffff", r=r, outline=0, flat=True, opacity=opacity)

    def text(self, x, y, s, size, colour="#ffffff", weight="bold", anchor="middle", outline=0.0,
             ink=INK, family=None, opacity=1.0):
        fam = family or "DejaVu Sans, WenQuanYi Micro Hei, sans-serif"
        common = (f'x="{f(x)}" y="{f(y)}" font-family="{fam}" font-size="{f(size)}" font-weight="{weight}" '
                  f'text-anchor="{anchor}"')
        if outline:
            self.add(f'<text {common} fill="{ink}" stroke="{ink}" stroke-width="{f(outline)}" '
                     f'stroke-linejoin="round">{esc(s)}</text>')
        op = f' opacity="{f(opacity)}"' if opacity < 1 else ""
        self.add(f'<text {common} fill="{colour}"{op}>{esc(s)}</text>')

    def group(self, transform, build):
        """Draws `build(self)` inside a transformed group."""
        self.add(f'<g transform="{transform}">')
        build(self)
        self.add("</g>")

    def document(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.width * style.SCALE)}" '
                f'height="{f(self.height * style.SCALE)}" viewBox="0 0 {f(self.width)} {f(self.height)}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')


def render(svg):
    """SVG document text to a Pillow picture (RGBA) through rsvg-convert."""
    done = subprocess.run(["rsvg-convert", "--format", "png"], input=svg.document().encode("utf-8"),
                          capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.decode("utf-8", "replace"))
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA")


def picked(image, colour=(255, 214, 64)):
    """The pressed / picked look: a warm glow around the shape and a little more light."""
    alpha = image.getchannel("A")
    halo = alpha.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(3))
    halo = halo.point(lambda a: min(255, a * 2))
    glow = Image.new("RGBA", image.size, colour + (0,))
    glow.putalpha(halo)
    bright = ImageChops.add(image.convert("RGB"), Image.new("RGB", image.size, (28, 24, 12)))
    bright = bright.convert("RGBA")
    bright.putalpha(alpha)
    return Image.alpha_composite(glow, bright)


def pressed(image):
    """A button held down: a shade darker and sunk by two pixels."""
    dark = ImageChops.multiply(image.convert("RGB"), Image.new("RGB", image.size, (205, 200, 195)))
    dark = dark.convert("RGBA")
    dark.putalpha(image.getchannel("A"))
    out = Image.new("RGBA", image.size, (0, 0, 0, 0))
    out.paste(dark, (0, 2))
    return out


def greyed(image):
    grey = image.convert("LA").convert("RGBA")
    grey.putalpha(image.getchannel("A"))
    return grey


def save(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, "PNG", optimize=True)
