"""The one look of snackbar's art: palette, outline, light and the SVG helpers every drawing uses.

Every generator imports this module so pictures from different scripts sit together on screen:
the same dark warm outline, light from the top left, soft flat shading with one highlight.
Pictures are drawn at twice their design size (content scale 2).
"""

SCALE = 2  # pixels per design unit

# Outline: one warm dark brown, 1.5 design units wide (3 px), round joins everywhere.
OUTLINE = "#4a2f27"
OUTLINE_WIDTH = 1.5 * SCALE

# Light comes from the top left: highlights sit up-left, shades down-right.
HIGHLIGHT_OPACITY = 0.35
SHADE_OPACITY = 0.18

PALETTE = {
    "cream": "#fff4de",
    "paper": "#fffaf0",
    "white": "#ffffff",
    "tomato": "#e8503a",
    "cherry": "#c93a3a",
    "mustard": "#f5b82e",
    "orange": "#f28c28",
    "bun": "#e9a552",
    "bun_dark": "#c67d36",
    "leaf": "#6cbf4b",
    "leaf_dark": "#4a9a36",
    "cuke": "#9bd06a",
    "onion": "#e9d2ef",
    "cheese": "#ffd23f",
    "meat": "#9c4a2f",
    "bacon": "#d9674e",
    "sausage": "#c8553d",
    "sky": "#5bb8e8",
    "sky_dark": "#3a8fc4",
    "mint": "#8fdcc2",
    "pink": "#f49ac1",
    "lilac": "#a58bd6",
    "wood": "#c98a4b",
    "wood_dark": "#8a5a33",
    "floor": "#e8c99a",
    "wall": "#f7e3c3",
    "steel": "#cfd4da",
    "steel_dark": "#8e98a3",
    "coffee": "#6f4a2f",
    "soda": "#e0463c",
    "gold": "#ffc83d",
    "gold_dark": "#d89a1c",
    "grey": "#9aa0a6",
    "ink": "#4a2f27",
    "shadow": "#000000",
}

SKIN = ["#ffd9b8", "#f2c29b", "#d9a177", "#a8704a", "#7d4f33"]
HAIR = ["#3b2a22", "#6b4226", "#c9873a", "#e8c46a", "#2b2b35", "#a33c2c", "#d8d8d8"]

# Fonts drawn into pictures (titles baked into art); on-screen text uses the shipped fonts.
FONT_FAMILY = "sans-serif"


def px(design_units):
    """Design units to pixels."""
    return design_units * SCALE


def svg_open(width, height):
    """Start an SVG document of the given design size (rendered at SCALE)."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{px(width)}" height="{px(height)}" '
            f'viewBox="0 0 {width} {height}">')


def stroke(width=1.5):
    """Outline attributes, width in design units."""
    return (f'stroke="{OUTLINE}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round"')
