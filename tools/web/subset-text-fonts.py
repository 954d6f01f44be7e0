#!/usr/bin/python3
"""Cuts the text faces down to what a page needs to carry.

A page carries DejaVu Sans and Sans Bold, 1.5 MB whole. It keeps the
letters of every shipped text, in every language (another language's
riddles are downloaded later and must draw), and a margin for riddles a
content refresh brings: Basic Latin, Latin-1, Latin Extended-A, general
punctuation and the euro sign. The game hints lightly with the auto-hinter
and lays text out without shaping, so the fonts' own hinting programs and
layout tables stay out.

usage: subset-text-fonts.py ASSETS_DIR OUTPUT_DIR FONT...
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

MARGIN = [*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x2000, 0x2070), 0x20AC, 0xFFFD]


def shipped_code_points(assets):
    wanted = set()
    for path in sorted(assets.rglob("*.json")):
        wanted.update(ord(ch) for ch in path.read_text(encoding="utf-8"))
    return wanted


def main():
    assets, output_dir, fonts = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    wanted = shipped_code_points(assets) | set(MARGIN)
    output_dir.mkdir(parents=True, exist_ok=True)
    for font_path in fonts:
        cmap = TTFont(font_path).getBestCmap()
        options = subset.Options()
        options.hinting = False
        # Text is kerned from the legacy table; the fonts also carry GPOS, which the layout never reads.
        options.legacy_kern = True
        options.layout_features = []
        options.name_IDs = [1, 2, 4, 6]
        options.notdef_outline = True
        options.drop_tables += ["FFTM", "GSUB", "GPOS", "GDEF", "MATH"]
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted & set(cmap)))
        subsetter.subset(font)
        output = output_dir / pathlib.Path(font_path).name
        partial = output.with_suffix(".part")
        subset.save_font(font, str(partial), options)
        partial.replace(output)


if __name__ == "__main__":
    main()
