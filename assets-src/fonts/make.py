"""The game's two fonts, cut down to the characters its texts use.

A rounded Latin display face (from Quicksand Bold) and a Chinese face (from Noto Sans CJK SC
Bold, turned from cubic to quadratic outlines so both ship as TrueType). Both are OFL fonts
from Debian packages; a subset is a modified version, so each gets a family name of its own.
`--collect` rewrites charset.txt from the texts in assets/ (layout files and scene files).
"""

import argparse
import json
import os
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CHARSET = HERE / "charset.txt"

LATIN_SOURCE = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
CJK_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE = 2  # the collection's Simplified Chinese face

# (file, family) of each output; the engine registers them by file.
LATIN_OUT = ("fonts/SnackbarRound.ttf", "Snackbar Round")
CJK_OUT = ("fonts/SnackbarHei.ttf", "Snackbar Hei")
# The licence travels with the fonts, as the OFL asks.
LICENCES = ["OFL-Quicksand.txt", "OFL-NotoSansCJK.txt"]

# Typography a label may use in either language, beyond printable ASCII.
PUNCTUATION = (
    "\u00a0©®°±·×÷¥€£¢–—‘’‚“”„…‰′″‹›→←↑↓★☆♥♪✓✔✕✖"
    "、。，．：；？！（）［］｛｝「」『』【】《》〈〉〔〕～·￥％＋－＝／＠＃＆＊"
)

# Fixed timestamps keep the files byte-for-byte the same on every run.
FIXED_TIME = 0


def fail(message):
    sys.exit(f"fonts/make.py: {message}")


def text_files():
    assets = ROOT / "assets"
    files = sorted((assets / "layout").glob("*.ini"))
    if (assets / "layout.ini").is_file():
        files.insert(0, assets / "layout.ini")
    files += sorted(assets.rglob("*.csb"))
    return files


def strings_of(node, out):
    if isinstance(node, str):
        out.append(node)
    elif isinstance(node, dict):
        for key in sorted(node):
            strings_of(node[key], out)
    elif isinstance(node, list):
        for item in node:
            strings_of(item, out)


def collect_texts():
    """Every character in the layout values and the scene files' strings."""
    chars = set()
    for path in text_files():
        text = path.read_text(encoding="utf-8", errors="replace")
        if path.suffix == ".csb":
            try:
                found = []
                strings_of(json.loads(text), found)
                text = "\n".join(found)
            except ValueError:
                pass  # the scene reader reports broken files; take the raw text here
        else:
            text = "\n".join(line.split("=", 1)[1] for line in text.splitlines()
                             if "=" in line and not line.lstrip().startswith(("#", ";")))
        chars.update(c for c in text if c.isprintable() and c != "\ufffd")
    return chars


def read_charset():
    if not CHARSET.is_file():
        return set()
    lines = CHARSET.read_text(encoding="utf-8").splitlines()
    return {c for line in lines if not line.startswith("#") for c in line if c.isprintable()}


def write_charset(chars):
    extra = sorted(c for c in chars if ord(c) > 0x7E)
    rows = ["".join(extra[i:i + 40]) for i in range(0, len(extra), 40)]
    header = ["# Characters of the game's texts beyond printable ASCII, collected from the layout",
              "# and scene files by `make.py --collect`; the fonts keep these glyphs."]
    CHARSET.write_text("\n".join(header + rows) + "\n", encoding="utf-8")


def cubic_to_quadratic(font):
    """Replaces the CFF outlines by TrueType ones (quadratic splines within one font unit)."""
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import newTable

    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        glyphs[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements", "maxPoints", "maxContours",
                  "maxCompositePoints", "maxCompositeContours", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def rename(font, family):
    """Gives the subset its own name (the source's reserved names stay with the source)."""
    name = font["name"]
    style = "Bold"
    plain = family.replace(" ", "")
    values = {1: family, 2: style, 3: f"{plain}-{style};subset", 4: f"{family} {style}",
              6: f"{plain}-{style}", 16: family, 17: style}
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22) or record.nameID >= 256:
            name.removeNames(nameID=record.nameID)
    for name_id, value in values.items():
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)
    # Keep only the English records of what is left (copyright, licence, designer, ...).
    name.names = [r for r in name.names if r.langID in (0x409, 0)]


def subset(source, face, chars, out_path, family, quadratic):
    from fontTools import subset as fts
    from fontTools.ttLib import TTFont

    if not os.path.isfile(source):
        fail(f"{source} is missing (scripts/deps --assets installs it)")
    font = TTFont(source, fontNumber=face, recalcTimestamp=False, lazy=False)
    options = fts.Options()
    options.layout_features = ["kern", "liga", "locl"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = not quadratic  # Quicksand's own hints help at 10-16 px
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.drop_tables += ["BASE", "vhea", "vmtx", "VORG", "DSIG"]
    sub = fts.Subsetter(options)
    cmap = font.getBestCmap()
    wanted = sorted(ord(c) for c in chars if ord(c) in cmap)
    sub.populate(unicodes=wanted)
    sub.subset(font)
    if quadratic:
        cubic_to_quadratic(font)
    rename(font, family)
    head = font["head"]
    head.created = FIXED_TIME
    head.modified = FIXED_TIME
    out_path.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out_path), reorderTables=True)
    missing = sorted(c for c in chars if ord(c) not in cmap)
    return len(wanted), missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage", default=None)
    parser.add_argument("--out", default=str(ROOT / "assets"))
    parser.add_argument("--collect", action="store_true",
                        help="rewrite charset.txt from the texts in assets/ and stop")
    args = parser.parse_args()

    if args.collect:
        write_charset(read_charset() | collect_texts())
        print(f"fonts: wrote {CHARSET.relative_to(ROOT)}")
        return

    texts = read_charset() | collect_texts()
    uncommitted = sorted(c for c in collect_texts() - read_charset() if ord(c) > 0x7E)
    if uncommitted:
        print(f"fonts: {len(uncommitted)} text characters are not in charset.txt yet "
              f"(run assets-src/fonts/make.py --collect): {''.join(uncommitted[:40])}")
    ascii_set = {chr(c) for c in range(0x20, 0x7F)}
    base = ascii_set | set(PUNCTUATION)

    out = pathlib.Path(args.out)
    latin_chars = base | {c for c in texts if ord(c) < 0x2E80}
    count, _ = subset(LATIN_SOURCE, 0, latin_chars, out / LATIN_OUT[0], LATIN_OUT[1], False)
    print(f"fonts: {LATIN_OUT[0]} {count} characters")

    cjk_chars = base | texts
    count, missing = subset(CJK_SOURCE, CJK_FACE, cjk_chars, out / CJK_OUT[0], CJK_OUT[1], True)
    print(f"fonts: {CJK_OUT[0]} {count} characters")
    for name in LICENCES:
        (out / "fonts" / name).write_bytes((HERE.parent / "LICENSES" / name).read_bytes())
    real_missing = [c for c in missing if c in texts and ord(c) > 0x7E]
    if real_missing:
        print(f"fonts: no glyph in either source for {''.join(real_missing)}")


if __name__ == "__main__":
    main()
