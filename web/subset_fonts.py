#!/usr/bin/python3
"""The fonts of the web build, cut down to the characters the game can show.

The browser has no fonts for the game, so its faces download with the first menu. The Chinese,
Japanese and Korean face (WenQuanYi Micro Hei, 5 MB) and DejaVu Sans (the symbols' face) are
cut down to every character of the game's texts (the localisation files, the name lists, the
shipped database) and a few whole ranges (ASCII, Latin, Cyrillic, punctuation, kana, full-width
forms); Liberation Sans, the face of the Latin and Cyrillic texts, ships whole.

Runs with Debian's python3 (python3-fonttools):

  subset_fonts.py --out DIR --texts ASSETS_DIR FONT...
"""
import argparse
import os
import shutil
import sqlite3

from fontTools import subset

# Whole ranges: what a number, a short amount (35.7AB) or a typed name may hold beyond the texts.
RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F),
          (0x20A0, 0x20BF), (0x2100, 0x21FF), (0x2460, 0x24FF), (0x25A0, 0x25FF), (0x2600, 0x26FF),
          (0x2700, 0x27BF), (0x3000, 0x303F), (0x3040, 0x30FF), (0x3130, 0x318F), (0xFF00, 0xFFEF)]
# The faces that are cut down; the others are copied whole.
CUT = {'wqy-microhei.ttc': 'wqy-microhei.ttf', 'DejaVuSans.ttf': 'DejaVuSans.ttf',
       'DejaVuSans-Bold.ttf': 'DejaVuSans-Bold.ttf'}


def text_characters(assets):
    chars = set()
    for folder, _, names in os.walk(assets):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(('.txt', '.json')):
                with open(path, encoding='utf-8', errors='ignore') as f:
                    chars.update(f.read())
            elif name.endswith('.db'):
                db = sqlite3.connect('file:%s?mode=ro' % path, uri=True)
                tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")]
                for table in tables:
                    for row in db.execute('SELECT * FROM "%s"' % table.replace('"', '""')):
                        for value in row:
                            if isinstance(value, str):
                                chars.update(value)
                db.close()
    return {ord(c) for c in chars if ord(c) >= 0x20}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--texts', required=True, help="the generated assets folder")
    ap.add_argument('fonts', nargs='+')
    args = ap.parse_args()
    # The folder holds this run's faces only (the packager takes all it finds).
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    codes = text_characters(args.texts)
    for low, high in RANGES:
        codes.update(range(low, high + 1))
    for font_path in args.fonts:
        name = os.path.basename(font_path)
        if name not in CUT:
            shutil.copyfile(font_path, os.path.join(args.out, name))
            continue
        options = subset.Options()
        options.font_number = 0
        options.layout_features = ['*']
        options.name_IDs = ['*']
        options.name_languages = ['*']
        options.notdef_outline = True
        font = subset.load_font(font_path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(codes))
        subsetter.subset(font)
        subset.save_font(font, os.path.join(args.out, CUT[name]), options)
        font.close()
    print('subset_fonts: %d characters kept' % len(codes))


if __name__ == '__main__':
    main()
