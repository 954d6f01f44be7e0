#!/usr/bin/python3
"""Cuts the colour emoji font down to what a page needs to carry.

The whole font is 11 MB; a page carries the emoji the game's own texts
use, found in the shipped JSON files, some 20 KB. Another emoji that a
downloaded text holds draws as the regular font's box until the page is
built again with it.

usage: subset-emoji.py FONT OUTPUT ASSETS_DIR
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def is_emoji_candidate(code_point):
    # Pictographs, dingbats and the odd symbol; the font itself decides below.
    return code_point >= 0x1F000 or 0x2190 <= code_point < 0x2C00 or code_point in (0x00A9, 0x00AE, 0x203C, 0x2049)


def main():
    font_path, output, assets = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    wanted = set()
    for path in sorted(assets.rglob("*.json")):
        wanted.update(ord(ch) for ch in path.read_text(encoding="utf-8") if is_emoji_candidate(ord(ch)))
    cmap = TTFont(font_path).getBestCmap()
    wanted &= set(cmap)
    # Joiners and the emoji presentation selector keep sequences together.
    wanted |= {0x200D, 0xFE0F} & set(cmap)

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    output.parent.mkdir(parents=True, exist_ok=True)
    partial = output.with_suffix(".part")
    subset.save_font(font, str(partial), options)
    partial.replace(output)


if __name__ == "__main__":
    main()
