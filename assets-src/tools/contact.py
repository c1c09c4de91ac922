"""Overview pictures for reviewing the art: one per sprite sheet, skeleton atlas and picture folder.

Every frame is shown at its design size (half its pixels) on a soft background with its name
under it, so the sheets can be looked at side by side.
Usage: contact.py ASSETS_DIR OUT_DIR
"""

import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

CELL_PAD = 8
LABEL_H = 14
MAX_WIDTH = 1600
BACKGROUND = (236, 228, 214, 255)


def font():
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",):
        if os.path.exists(path):
            return ImageFont.truetype(path, 10)
    return ImageFont.load_default()


def sheet_frames(plist_path):
    """(name, picture) for every frame of a format-3 plist written by pack.py."""
    text = open(plist_path, encoding="utf-8").read()
    page = Image.open(re.sub(r"\.plist$", ".png", plist_path)).convert("RGBA")
    frames = []
    body_of_frames = text.split("<key>metadata</key>")[0].split("<key>frames</key>", 1)[-1]
    for name, body in re.findall(r"<key>([^<]+)</key>\s*<dict>(.*?)</dict>", body_of_frames.split("<dict>", 1)[-1], re.S):
        rect = re.search(r"<key>textureRect</key>\s*<string>\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}</string>", body)
        source = re.search(r"<key>spriteSourceSize</key>\s*<string>\{(\d+),(\d+)\}</string>", body)
        offset = re.search(r"<key>spriteOffset</key>\s*<string>\{([-\d.]+),([-\d.]+)\}</string>", body)
        if not (rect and source and offset):
            continue
        x, y, w, h = map(int, rect.groups())
        sw, sh = map(int, source.groups())
        ox, oy = map(float, offset.groups())
        full = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        left = round((sw - w) / 2 + ox)
        top = round((sh - h) / 2 - oy)
        full.paste(page.crop((x, y, x + w, y + h)), (left, top))
        frames.append((name, full))
    return frames


def atlas_frames(atlas_path):
    lines = open(atlas_path, encoding="utf-8").read().splitlines()
    folder = os.path.dirname(atlas_path)
    frames, page, name, fields = [], None, None, {}

    def flush():
        if name and page and "xy" in fields:
            x, y = (int(v) for v in fields["xy"].split(","))
            w, h = (int(v) for v in fields["size"].split(","))
            frames.append((name, page.crop((x, y, x + w, y + h))))

    for line in lines:
        if not line.strip():
            continue
        if ":" in line:
            key, value = (p.strip() for p in line.split(":", 1))
            if line.startswith(" ") or name:
                fields[key] = value
            continue
        flush()
        name, fields = None, {}
        if line.endswith(".png"):
            page = Image.open(os.path.join(folder, line.strip())).convert("RGBA")
        else:
            name = line.strip()
    flush()
    return frames


def sheet(frames, title, out_path):
    if not frames:
        return
    label_font = font()
    cells = []
    for name, image in frames:
        w, h = max(1, image.width // 2), max(1, image.height // 2)
        cells.append((name, image.resize((w, h), Image.LANCZOS)))
    x = y = CELL_PAD
    row_h = 0
    spots = []
    for name, image in cells:
        cw = max(image.width, 60) + CELL_PAD
        if x + cw > MAX_WIDTH and x > CELL_PAD:
            x, y = CELL_PAD, y + row_h + LABEL_H + CELL_PAD
            row_h = 0
        spots.append((x, y, cw))
        x += cw
        row_h = max(row_h, image.height)
    width = min(MAX_WIDTH, max(s[0] + s[2] for s in spots) + CELL_PAD)
    height = y + row_h + LABEL_H + 2 * CELL_PAD + 16
    board = Image.new("RGBA", (width, height), BACKGROUND)
    draw = ImageDraw.Draw(board)
    draw.text((CELL_PAD, 2), title, fill=(74, 47, 39, 255), font=label_font)
    for (name, image), (cx, cy, cw) in zip(cells, spots):
        top = cy + 16
        board.alpha_composite(image, (cx + (cw - CELL_PAD - image.width) // 2, top))
        draw.text((cx, top + image.height + 1), name.replace(".png", "")[:22], fill=(74, 47, 39, 255),
                  font=label_font)
    board.convert("RGB").save(out_path)


def main(argv):
    root, out = argv[1], argv[2]
    os.makedirs(out, exist_ok=True)
    loose = {}
    for here, dirs, files in os.walk(root):
        dirs.sort()
        for entry in sorted(files):
            path = os.path.join(here, entry)
            rel = os.path.relpath(path, root)
            base = rel[:-len(os.path.splitext(rel)[1])].replace(os.sep, "_")
            if entry.endswith(".plist") and os.path.exists(path[:-6] + ".png") and "<key>frames</key>" in open(
                    path, encoding="utf-8", errors="replace").read():
                sheet(sheet_frames(path), rel, os.path.join(out, f"sheet_{base}.png"))
            elif entry.endswith(".atlas"):
                sheet(atlas_frames(path), rel, os.path.join(out, f"atlas_{base}.png"))
            elif entry.endswith(".png") and not os.path.exists(path[:-4] + ".plist") and not os.path.exists(
                    path[:-4] + ".atlas"):
                folder = os.path.dirname(rel) or "."
                loose.setdefault(folder, []).append((rel, Image.open(path).convert("RGBA")))
    for folder, frames in sorted(loose.items()):
        sheet(frames, f"pictures in {'assets' if folder == '.' else folder}/", os.path.join(out, "pictures_" + ("top" if folder == "." else folder.replace(os.sep, "_")) + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
