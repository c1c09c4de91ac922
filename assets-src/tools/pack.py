"""Packs loose frames into sprite sheets the engine reads: a plist (format 3) or a text atlas.

Each frame is trimmed to its visible pixels, frames with identical pixels are stored once (the
other names become aliases), rectangles are placed with MaxRects (best short side fit), and the
colours at every picture's edge are bled into the transparent pixels around it so linear
filtering never pulls in black fringes. Output is byte-for-byte the same for the same frames.

Usage: pack.py STAGE_FRAMES_DIR OUT_DIR     (packs every sheet folder below, plist format 3)
       pack.py --atlas FRAMES_DIR OUT_BASE  (one folder into OUT_BASE.png + OUT_BASE.atlas)
"""

import hashlib
import os
import sys

import numpy as np
from PIL import Image

MAX_SIZE = 2048
PADDING = 2  # transparent pixels between pictures; the bleed fills them
BLEED_STEPS = 2


class Frame:
    def __init__(self, name, image):
        self.name = name
        self.source_w, self.source_h = image.size
        alpha = np.asarray(image)[:, :, 3]
        rows = np.nonzero(alpha.any(axis=1))[0]
        cols = np.nonzero(alpha.any(axis=0))[0]
        if len(rows) == 0:
            # A fully transparent frame still needs a rectangle: keep one clear pixel.
            self.left, self.top, self.right, self.bottom = 0, 0, 1, 1
        else:
            self.left, self.top = int(cols[0]), int(rows[0])
            self.right, self.bottom = int(cols[-1]) + 1, int(rows[-1]) + 1
        self.image = image.crop((self.left, self.top, self.right, self.bottom))
        self.w, self.h = self.image.size
        self.aliases = []
        self.x = self.y = 0
        digest = hashlib.sha1(self.image.tobytes())
        digest.update(f"{self.w}x{self.h}/{self.source_w}x{self.source_h}/{self.left},{self.top}".encode())
        self.key = digest.hexdigest()

    def offset(self):
        """Centre of the kept part relative to the source's centre, y up (the sheet's convention)."""
        ox = self.left + self.w / 2 - self.source_w / 2
        oy = self.source_h / 2 - (self.top + self.h / 2)
        return ox, oy


def load_frames(folder):
    """Frames of one folder, identical ones merged, plus aliases.txt (`alias = frame` lines)."""
    frames = []
    by_key = {}
    by_name = {}
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".png"):
            continue
        image = Image.open(os.path.join(folder, entry)).convert("RGBA")
        frame = Frame(entry, image)
        twin = by_key.get(frame.key)
        if twin:
            twin.aliases.append(entry)
            by_name[entry] = twin
            continue
        by_key[frame.key] = frame
        by_name[entry] = frame
        frames.append(frame)
    alias_file = os.path.join(folder, "aliases.txt")
    if os.path.exists(alias_file):
        with open(alias_file, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                alias, sep, target = (part.strip() for part in line.partition("="))
                if not sep or target not in by_name:
                    raise SystemExit(f"{alias_file}:{number}: unknown frame in '{line}'")
                if alias not in by_name:
                    by_name[target].aliases.append(alias)
                    by_name[alias] = by_name[target]
    for frame in frames:
        frame.aliases.sort()
    return frames


class MaxRects:
    def __init__(self, width, height):
        self.free = [(0, 0, width, height)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                score = (min(fw - w, fh - h), max(fw - w, fh - h), fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self.split(x, y, w, h)
        return x, y

    def split(self, x, y, w, h):
        untouched, pieces = [], []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                untouched.append((fx, fy, fw, fh))
                continue
            if x > fx:
                pieces.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                pieces.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                pieces.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                pieces.append((fx, y + h, fw, fy + fh - y - h))
        # Untouched rectangles never held one another; only the new pieces need pruning.
        pieces = sorted(set(pieces))
        pieces = [a for i, a in enumerate(pieces)
                  if not any(contains(b, a) for b in untouched)
                  and not any(i != j and contains(b, a) and (b != a) for j, b in enumerate(pieces))]
        untouched = [a for a in untouched if not any(contains(b, a) for b in pieces)]
        self.free = untouched + pieces


def contains(outer, inner):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def place(frames, label):
    """Positions every frame; returns the smallest page size (powers of two) that holds them."""
    order = sorted(frames, key=lambda f: (-max(f.w, f.h), -f.w * f.h, f.name))
    area = sum((f.w + PADDING) * (f.h + PADDING) for f in frames)
    sizes = sorted({(w, h) for w in pow2s() for h in pow2s() if w * h >= area and h <= w * 2 and w <= h * 2},
                   key=lambda s: (s[0] * s[1], s[0]))
    for width, height in sizes:
        packer = MaxRects(width, height)
        ok = True
        for frame in order:
            spot = packer.insert(frame.w + PADDING, frame.h + PADDING)
            if spot is None:
                ok = False
                break
            frame.x, frame.y = spot[0] + PADDING // 2, spot[1] + PADDING // 2
        if ok:
            return width, height
    raise SystemExit(f"{label}: frames do not fit on one {MAX_SIZE} x {MAX_SIZE} sheet")


def pow2s():
    return [1 << i for i in range(4, 12)]  # 16 .. 2048


def compose(frames, width, height):
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for frame in frames:
        page.paste(frame.image, (frame.x, frame.y))
    return bleed(page)


def bleed(page):
    """Copies edge colours into nearby clear pixels (alpha stays 0) a few pixels deep."""
    pixels = np.asarray(page).copy()
    rgb = pixels[:, :, :3].astype(np.uint16)
    solid = pixels[:, :, 3] > 0
    for _ in range(BLEED_STEPS):
        total = np.zeros_like(rgb, dtype=np.uint32)
        count = np.zeros(solid.shape, dtype=np.uint32)
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (-1, 1), (1, -1), (1, 1)):
            shifted_solid = np.roll(np.roll(solid, dy, 0), dx, 1)
            shifted_rgb = np.roll(np.roll(rgb, dy, 0), dx, 1)
            total += shifted_rgb * shifted_solid[:, :, None]
            count += shifted_solid
        grow = (~solid) & (count > 0)
        rgb[grow] = (total[grow] // count[grow][:, None]).astype(np.uint16)
        solid = solid | grow
    pixels[:, :, :3] = rgb.astype(np.uint8)
    return Image.fromarray(pixels, "RGBA")


def number(value):
    return str(int(value)) if float(value).is_integer() else f"{value:g}"


def plist_text(frames, texture_name, width, height):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
             "    <key>frames</key>", "    <dict>"]
    for frame in sorted(frames, key=lambda f: f.name):
        ox, oy = frame.offset()
        lines += [f"        <key>{frame.name}</key>", "        <dict>", "            <key>aliases</key>"]
        if frame.aliases:
            lines.append("            <array>")
            lines += [f"                <string>{alias}</string>" for alias in frame.aliases]
            lines.append("            </array>")
        else:
            lines.append("            <array/>")
        lines += [
            "            <key>spriteOffset</key>",
            f"            <string>{{{number(ox)},{number(oy)}}}</string>",
            "            <key>spriteSize</key>",
            f"            <string>{{{frame.w},{frame.h}}}</string>",
            "            <key>spriteSourceSize</key>",
            f"            <string>{{{frame.source_w},{frame.source_h}}}</string>",
            "            <key>textureRect</key>",
            f"            <string>{{{{{frame.x},{frame.y}}},{{{frame.w},{frame.h}}}}}</string>",
            "            <key>textureRotated</key>",
            "            <false/>",
            "        </dict>",
        ]
    lines += [
        "    </dict>", "    <key>metadata</key>", "    <dict>",
        "        <key>format</key>", "        <integer>3</integer>",
        "        <key>pixelFormat</key>", "        <string>RGBA8888</string>",
        "        <key>premultiplyAlpha</key>", "        <false/>",
        "        <key>realTextureFileName</key>", f"        <string>{texture_name}</string>",
        "        <key>size</key>", f"        <string>{{{width},{height}}}</string>",
        "        <key>textureFileName</key>", f"        <string>{texture_name}</string>",
        "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def atlas_text(frames, texture_name, width, height):
    """The text atlas skeletons use: region names without .png, y of offset from the bottom."""
    lines = ["", texture_name, f"size: {width},{height}", "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    entries = []
    for frame in frames:
        for name in [frame.name] + frame.aliases:
            entries.append((name[:-4] if name.endswith(".png") else name, frame))
    for name, frame in sorted(entries, key=lambda e: e[0]):
        lines += [name, "  rotate: false", f"  xy: {frame.x}, {frame.y}", f"  size: {frame.w}, {frame.h}",
                  f"  orig: {frame.source_w}, {frame.source_h}",
                  f"  offset: {frame.left}, {frame.source_h - frame.bottom}", "  index: -1"]
    return "\n".join(lines) + "\n"


def save_png(image, path):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    image.save(path, "PNG", optimize=True)


def pack_sheet(folder, out_base):
    """Packs one frame folder into OUT_BASE.plist + OUT_BASE.png."""
    frames = load_frames(folder)
    if not frames:
        raise SystemExit(f"{folder}: no frames")
    width, height = place(frames, folder)
    save_png(compose(frames, width, height), out_base + ".png")
    with open(out_base + ".plist", "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(frames, os.path.basename(out_base) + ".png", width, height))


def pack_atlas(folder, out_base):
    """Packs one frame folder into OUT_BASE.png + OUT_BASE.atlas for a skeleton."""
    frames = load_frames(folder)
    if not frames:
        raise SystemExit(f"{folder}: no frames")
    width, height = place(frames, folder)
    save_png(compose(frames, width, height), out_base + ".png")
    with open(out_base + ".atlas", "w", encoding="utf-8", newline="\n") as f:
        f.write(atlas_text(frames, os.path.basename(out_base) + ".png", width, height))


def sheet_folders(root):
    """Every folder below ROOT holding .png frames, as (folder, sheet path relative to ROOT)."""
    found = []
    for here, dirs, files in os.walk(root):
        dirs.sort()
        if any(name.endswith(".png") for name in files):
            found.append((here, os.path.relpath(here, root).replace(os.sep, "/")))
    return sorted(found, key=lambda f: f[1])


def main(argv):
    if len(argv) == 4 and argv[1] == "--atlas":
        pack_atlas(argv[2], argv[3])
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, out = argv[1], argv[2]
    if not os.path.isdir(root):
        return 0
    jobs = sheet_folders(root)
    from concurrent.futures import ProcessPoolExecutor
    with ProcessPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 2, 6) or 1) as pool:
        for _ in pool.map(pack_sheet, [f for f, _ in jobs], [os.path.join(out, s) for _, s in jobs]):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
