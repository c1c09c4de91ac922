"""The nine particle effects: emitter files in the XML property-list format particle editors
write, each with the small picture its particles are drawn with, beside it.

Pictures are white or softly shaded so the emitter's colours tint them; the coin keeps its own
gold. Sizes and speeds are in design units (800 x 480 screen), times in seconds.
"""

import argparse
import math
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import style  # noqa: E402

FOLDER = "paricleEffect"
SUPER = 4  # supersampling for smooth edges


def hex_rgb(value):
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))


def canvas(size):
    return Image.new("RGBA", (size * SUPER, size * SUPER), (0, 0, 0, 0))


def finish(image, size):
    return image.resize((size, size), Image.LANCZOS)


def soft_disc(size, softness):
    """A white disc fading to its edge: smoke, steam, glow."""
    img = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(img)
    r = size / 2
    for k in range(int(r), 0, -1):
        t = k / r
        alpha = 255 * max(0.0, 1 - t) ** softness if softness > 0 else 255
        d.ellipse([r - k, r - k, r + k, r + k], fill=int(round(min(255, alpha * 1.6))))
    out = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    out.putalpha(img)
    return out


def smoke(size=64):
    """A cloudy puff: three overlapping soft discs, so the round shape does not show."""
    base = Image.new("L", (size * SUPER, size * SUPER), 0)
    d = ImageDraw.Draw(base)
    s = size * SUPER
    for cx, cy, r in ((0.42, 0.55, 0.26), (0.6, 0.45, 0.24), (0.5, 0.38, 0.2)):
        d.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=235)
    base = base.filter(ImageFilter.GaussianBlur(s * 0.06))
    out = Image.new("RGBA", base.size, (255, 255, 255, 0))
    out.putalpha(base)
    return finish(out, size)


def spark(size=64):
    """A four-pointed twinkle with a glowing core."""
    s = size * SUPER
    glow = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(glow)
    d.ellipse([s * 0.3, s * 0.3, s * 0.7, s * 0.7], fill=120)
    glow = glow.filter(ImageFilter.GaussianBlur(s * 0.08))
    star = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(star)
    c = s / 2
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        tip = (c + math.cos(a) * s * 0.48, c + math.sin(a) * s * 0.48)
        side1 = (c + math.cos(a + math.pi / 2) * s * 0.07, c + math.sin(a + math.pi / 2) * s * 0.07)
        side2 = (c + math.cos(a - math.pi / 2) * s * 0.07, c + math.sin(a - math.pi / 2) * s * 0.07)
        d.polygon([tip, side1, (c, c), side2], fill=255)
    d.ellipse([c - s * 0.1, c - s * 0.1, c + s * 0.1, c + s * 0.1], fill=255)
    combined = Image.composite(star, glow, star)
    out = Image.new("RGBA", (s, s), (255, 255, 255, 0))
    out.putalpha(combined)
    return finish(out, size)


def star(size=64):
    """A plump five-pointed star with a soft inner shade (tinted by the emitter)."""
    s = size * SUPER
    img = canvas(size)
    d = ImageDraw.Draw(img)
    c = s / 2
    points = []
    for k in range(10):
        r = s * (0.46 if k % 2 == 0 else 0.22)
        a = math.radians(-90 + 36 * k)
        points.append((c + r * math.cos(a), c + s * 0.03 + r * math.sin(a)))
    d.polygon(points, fill=(150, 150, 150, 255))
    inner = [(c + (x - c) * 0.84, c + s * 0.03 + (y - c - s * 0.03) * 0.84) for x, y in points]
    d.polygon(inner, fill=(255, 255, 255, 255))
    # A highlight from the top left.
    hl = Image.new("L", (s, s), 0)
    ImageDraw.Draw(hl).ellipse([s * 0.28, s * 0.22, s * 0.5, s * 0.42], fill=255)
    hl = hl.filter(ImageFilter.GaussianBlur(s * 0.04))
    shade = Image.new("RGBA", (s, s), (230, 230, 230, 255))
    mask = img.getchannel("A")
    img = Image.composite(img, shade, hl)
    img.putalpha(mask)
    return finish(img, size)


def coin(size=64):
    """A gold coin, outlined like the rest of the art, lit from the top left."""
    s = size * SUPER
    img = canvas(size)
    d = ImageDraw.Draw(img)
    ow = style.OUTLINE_WIDTH * SUPER * (size / 64)
    ink = hex_rgb(style.OUTLINE)
    gold = hex_rgb(style.PALETTE["gold"])
    dark = hex_rgb(style.PALETTE["gold_dark"])
    m = s * 0.06
    d.ellipse([m, m, s - m, s - m], fill=ink)
    d.ellipse([m + ow, m + ow, s - m - ow, s - m - ow], fill=dark)
    d.ellipse([m + ow, m + ow, s - m - ow * 2.2, s - m - ow * 2.2], fill=gold)
    inner = s * 0.27
    d.ellipse([inner, inner, s - inner, s - inner], outline=dark, width=int(ow * 0.8))
    # The coin's mark: a bold star.
    c = s / 2
    pts = []
    for k in range(10):
        r = s * (0.14 if k % 2 == 0 else 0.065)
        a = math.radians(-90 + 36 * k)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, fill=dark)
    d.ellipse([s * 0.22, s * 0.18, s * 0.38, s * 0.3], fill=(255, 246, 200, 230))
    return finish(img, size)


def droplet(size=32):
    """A hot fat droplet: a small bright dot with a soft rim."""
    s = size * SUPER
    img = Image.new("L", (s, s), 0)
    ImageDraw.Draw(img).ellipse([s * 0.28, s * 0.28, s * 0.72, s * 0.72], fill=255)
    img = img.filter(ImageFilter.GaussianBlur(s * 0.06))
    out = Image.new("RGBA", (s, s), (255, 255, 255, 0))
    out.putalpha(img)
    return finish(out, size)


def confetti(size=32):
    """A paper strip, shaded on one half so its spin reads as a flip."""
    s = size * SUPER
    img = canvas(size)
    d = ImageDraw.Draw(img)
    w, h = s * 0.34, s * 0.62
    x0, y0 = (s - w) / 2, (s - h) / 2
    d.rounded_rectangle([x0, y0, x0 + w, y0 + h], radius=s * 0.04, fill=(255, 255, 255, 255))
    d.rectangle([x0 + w / 2, y0, x0 + w, y0 + h], fill=(225, 225, 225, 255))
    d.rounded_rectangle([x0, y0, x0 + w, y0 + h], radius=s * 0.04, outline=(200, 200, 200, 255),
                        width=SUPER)
    return finish(img, size)


PICTURES = {
    "coin.png": coin,
    "spark.png": spark,
    "star.png": star,
    "smoke.png": smoke,
    "droplet.png": droplet,
    "confetti.png": confetti,
}


def rgba(r, g, b, a):
    return {"Red": r, "Green": g, "Blue": b, "Alpha": a}


def emitter(texture, **keys):
    """Every key the format knows, with quiet defaults, then this effect's values."""
    base = {
        "configName": "",
        "emitterType": 0,
        "maxParticles": 100,
        "duration": -1.0,
        "emissionRate": 0.0,
        "particleLifespan": 1.0,
        "particleLifespanVariance": 0.0,
        "angle": 90.0,
        "angleVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0,
        "sourcePositionVariancey": 0.0,
        "speed": 0.0,
        "speedVariance": 0.0,
        "gravityx": 0.0,
        "gravityy": 0.0,
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "rotationIsDir": False,
        "maxRadius": 0.0,
        "maxRadiusVariance": 0.0,
        "minRadius": 0.0,
        "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
        "startParticleSize": 16.0,
        "startParticleSizeVariance": 0.0,
        "finishParticleSize": -1.0,
        "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 0.0,
        "rotationEnd": 0.0,
        "rotationEndVariance": 0.0,
        "start": rgba(1, 1, 1, 1),
        "startVariance": rgba(0, 0, 0, 0),
        "finish": rgba(1, 1, 1, 0),
        "finishVariance": rgba(0, 0, 0, 0),
        "blendFuncSource": 770,
        "blendFuncDestination": 771,
        "textureFileName": texture,
    }
    for key, value in keys.items():
        if key not in base:
            raise KeyError(f"unknown emitter key {key}")
        base[key] = value
    return base


ADD = {"blendFuncSource": 770, "blendFuncDestination": 1}

EFFECTS = {
    # Coins spray out and trail behind the burst as it flies to the money counter.
    "moneyEffect.plist": emitter(
        "coin.png", maxParticles=40, duration=0.45, emissionRate=70,
        particleLifespan=0.45, particleLifespanVariance=0.15, angle=90, angleVariance=180,
        speed=90, speedVariance=40, gravityy=-260, sourcePositionVariancex=6,
        sourcePositionVariancey=6, startParticleSize=20, startParticleSizeVariance=4,
        finishParticleSize=12, rotationStart=0, rotationStartVariance=30, rotationEnd=0,
        rotationEndVariance=180, start=rgba(1, 1, 1, 1), finish=rgba(1, 1, 1, 0.2)),
    # A small golden twinkle trail that runs round the level number for as long as it shows.
    "levelEffect.plist": emitter(
        "spark.png", maxParticles=60, duration=-1, emissionRate=40,
        particleLifespan=0.7, particleLifespanVariance=0.25, angle=90, angleVariance=180,
        speed=12, speedVariance=8, sourcePositionVariancex=3, sourcePositionVariancey=3,
        startParticleSize=14, startParticleSizeVariance=5, finishParticleSize=2,
        rotationStart=0, rotationStartVariance=45, rotationEnd=90, rotationEndVariance=45,
        start=rgba(1, 0.9, 0.35, 1), startVariance=rgba(0, 0.08, 0.2, 0),
        finish=rgba(1, 0.7, 0.2, 0)),
    # Grey-white smoke rising from the grill and drifting apart as the grill heats up.
    "sausageEffect.plist": emitter(
        "smoke.png", maxParticles=50, duration=3.0, emissionRate=14,
        particleLifespan=2.0, particleLifespanVariance=0.5, angle=90, angleVariance=14,
        speed=32, speedVariance=10, gravityx=4, gravityy=6, sourcePositionVariancex=26,
        sourcePositionVariancey=3, tangentialAccelVariance=6, startParticleSize=20,
        startParticleSizeVariance=6, finishParticleSize=54, finishParticleSizeVariance=10,
        rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=90,
        start=rgba(0.92, 0.92, 0.92, 0.55), startVariance=rgba(0.05, 0.05, 0.05, 0.1),
        finish=rgba(0.85, 0.85, 0.88, 0)),
    # Bacon sizzling on the level-1 grill: thin steam and hot specks jumping off the pan.
    "baconEffect.plist": emitter(
        "smoke.png", maxParticles=40, duration=10.5, emissionRate=16,
        particleLifespan=1.3, particleLifespanVariance=0.4, angle=90, angleVariance=20,
        speed=28, speedVariance=10, gravityy=8, sourcePositionVariancex=22,
        sourcePositionVariancey=3, startParticleSize=12, startParticleSizeVariance=4,
        finishParticleSize=34, finishParticleSizeVariance=8, rotationStartVariance=180,
        rotationEndVariance=90, start=rgba(1, 0.96, 0.9, 0.5),
        startVariance=rgba(0, 0.03, 0.05, 0.1), finish=rgba(0.95, 0.95, 0.95, 0)),
    # The faster grills: one short, busy puff of sizzle just before the bacon is done.
    "baconEffectEx.plist": emitter(
        "droplet.png", maxParticles=60, duration=1.0, emissionRate=55,
        particleLifespan=0.55, particleLifespanVariance=0.2, angle=90, angleVariance=40,
        speed=70, speedVariance=30, gravityy=-180, sourcePositionVariancex=24,
        sourcePositionVariancey=2, startParticleSize=7, startParticleSizeVariance=3,
        finishParticleSize=3, start=rgba(1, 0.85, 0.45, 1),
        startVariance=rgba(0, 0.1, 0.15, 0), finish=rgba(1, 0.6, 0.25, 0), **ADD),
    # Steam bursting off the fryer when the chips come out of the oil.
    "chipsEffect.plist": emitter(
        "smoke.png", maxParticles=50, duration=1.0, emissionRate=40,
        particleLifespan=1.1, particleLifespanVariance=0.3, angle=90, angleVariance=18,
        speed=55, speedVariance=18, gravityy=-10, sourcePositionVariancex=18,
        sourcePositionVariancey=2, startParticleSize=16, startParticleSizeVariance=5,
        finishParticleSize=46, finishParticleSizeVariance=10, rotationStartVariance=180,
        rotationEndVariance=120, start=rgba(1, 1, 1, 0.65), finish=rgba(1, 1, 1, 0)),
    # A ring of golden stars bursting out around a newly bought or upgraded item.
    "updateEffect.plist": emitter(
        "star.png", maxParticles=60, duration=0.25, emissionRate=220,
        particleLifespan=0.9, particleLifespanVariance=0.25, angle=90, angleVariance=180,
        speed=150, speedVariance=40, radialAcceleration=-120, sourcePositionVariancex=10,
        sourcePositionVariancey=10, startParticleSize=22, startParticleSizeVariance=6,
        finishParticleSize=6, rotationStartVariance=90, rotationEnd=0, rotationEndVariance=270,
        start=rgba(1, 0.82, 0.2, 1), startVariance=rgba(0, 0.1, 0.15, 0),
        finish=rgba(1, 0.95, 0.55, 0)),
    # Confetti raining over the whole screen from just above its top edge.
    "victoryEffect.plist": emitter(
        "confetti.png", maxParticles=260, duration=3.5, emissionRate=70,
        particleLifespan=5.5, particleLifespanVariance=1.0, angle=270, angleVariance=15,
        speed=70, speedVariance=30, gravityy=-35, sourcePositionVariancex=420,
        sourcePositionVariancey=8, tangentialAccelVariance=30, startParticleSize=13,
        startParticleSizeVariance=4, finishParticleSize=11, rotationStart=0,
        rotationStartVariance=180, rotationEnd=0, rotationEndVariance=900,
        start=rgba(0.65, 0.6, 0.6, 1), startVariance=rgba(0.35, 0.4, 0.4, 0),
        finish=rgba(0.65, 0.6, 0.6, 0.85), finishVariance=rgba(0.35, 0.4, 0.4, 0)),
    # A quick spiral of twinkles bursting from a button to draw the eye to it.
    "btnEffect.plist": emitter(
        "spark.png", maxParticles=40, duration=0.2, emissionRate=160, emitterType=1,
        particleLifespan=0.7, particleLifespanVariance=0.15, angle=90, angleVariance=180,
        maxRadius=8, maxRadiusVariance=4, minRadius=62, minRadiusVariance=10,
        rotatePerSecond=120, rotatePerSecondVariance=30, startParticleSize=18,
        startParticleSizeVariance=6, finishParticleSize=3, rotationStartVariance=45,
        rotationEnd=180, rotationEndVariance=45, start=rgba(1, 0.92, 0.45, 1),
        startVariance=rgba(0, 0.05, 0.2, 0), finish=rgba(1, 0.8, 0.3, 0)),
}


def plist_value(value, indent):
    pad = "\t" * indent
    if isinstance(value, bool):
        return f"{pad}<{'true' if value else 'false'}/>"
    if isinstance(value, int):
        return f"{pad}<integer>{value}</integer>"
    if isinstance(value, float):
        text = f"{value:.6f}".rstrip("0").rstrip(".")
        return f"{pad}<real>{text if text not in ('', '-0') else '0'}</real>"
    return f"{pad}<string>{value}</string>"


def plist_text(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    flat = {}
    for key, value in keys.items():
        if isinstance(value, dict):
            prefix = {"start": "startColor", "startVariance": "startColorVariance",
                      "finish": "finishColor", "finishVariance": "finishColorVariance"}[key]
            for channel, v in value.items():
                flat[prefix + channel] = float(v)
        else:
            flat[key] = float(value) if isinstance(value, int) and not isinstance(value, bool) and key not in (
                "emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination") else value
    for key in sorted(flat):
        lines.append(f"\t<key>{key}</key>")
        lines.append(plist_value(flat[key], 1))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage", default=None)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = pathlib.Path(args.out) / FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    used = {keys["textureFileName"] for keys in EFFECTS.values()}
    for name in sorted(used):
        PICTURES[name]().save(folder / name, optimize=True)
    for name, keys in sorted(EFFECTS.items()):
        (folder / name).write_text(plist_text(keys), encoding="utf-8")
    print(f"particles: {len(EFFECTS)} emitters, {len(used)} pictures")


if __name__ == "__main__":
    main()
