"""Draws the kitchen, food, drinks, dining room, interface and backgrounds of snackbar.

Sheet frames go to STAGE/frames/<sheet>/<name> for the packer, standalone pictures straight to
OUT. Each picture is an SVG drawn by one of the modules beside this file and rendered by
rsvg-convert; variants (picked, pressed, greyed) are made from the rendered picture.
Usage: make.py --stage STAGE --out OUT
"""

import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kit  # noqa: E402
import kitchen  # noqa: E402
import requests  # noqa: E402
import scenes  # noqa: E402
import sheets  # noqa: E402
import ui  # noqa: E402


class Jobs:
    """Every picture to make: (size, drawing, [(target, variant)]) with unique targets."""

    def __init__(self):
        self.items = []
        self.targets = set()

    def add(self, target, width, height, draw, variants=(), variant=None):
        outputs = [(target, variant)] + list(variants)
        fresh = [(t, v) for t, v in outputs if t not in self.targets]
        if not fresh:
            return
        self.targets.update(t for t, _ in fresh)
        self.items.append((width, height, draw, fresh))

    def has(self, target):
        return target in self.targets


def target_path(target, stage, out):
    sheet, name = target
    if sheet:
        return os.path.join(stage, "frames", sheet, name)
    return os.path.join(out, name)


def run(item, stage, out):
    width, height, draw, outputs = item
    svg = kit.Svg(width, height)
    draw(svg)
    image = kit.render(svg)
    for target, variant in outputs:
        kit.save(variant(image) if variant else image, target_path(target, stage, out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stage", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    jobs = Jobs()
    for module in (sheets, kitchen, ui, scenes):
        module.jobs(jobs)
    # Requests come last: a line naming a picture already drawn above changes nothing.
    requests.jobs(jobs, os.path.join(HERE, "..", "requests.txt"))
    with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 2)) as pool:
        for _ in pool.map(lambda item: run(item, args.stage, args.out), jobs.items):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
