#!/usr/bin/env python3
"""Draws the popup button pictures as small SVG files and writes popups.qrc.

Each button has four pictures: base + "1" (normal), "2" (hover), "3" (pressed
or checked) and the bare base (disabled). Run from any folder; files land
beside this script.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

STATES = {
    "1": dict(fg="#e6e6e6", bg=None),
    "2": dict(fg="#ffffff", bg="rgba(255,255,255,0.18)"),
    "3": dict(fg="#ffffff", bg="#1996f5"),
    "": dict(fg="#6e6e6e", bg=None),
}


def svg(body, w=40, h=40):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def plate(state):
    bg = STATES[state]["bg"]
    if not bg:
        return ""
    if bg.startswith("rgba"):
        return '<rect x="3" y="3" width="34" height="34" rx="6" fill="#ffffff" fill-opacity="0.18"/>'
    return '<rect x="3" y="3" width="34" height="34" rx="6" fill="%s"/>' % bg


def write(folder, name, text, files):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    rel = "%s/%s.svg" % (folder, name)
    with open(os.path.join(HERE, rel), "w") as f:
        f.write(text)
    files.setdefault(folder, []).append((name, rel))


def icon_set(folder, base, draw, files):
    for st in STATES:
        fg = STATES[st]["fg"]
        write(folder, base + st, svg(plate(st) + draw(fg)), files)


def line(x1, y1, x2, y2, c, w=2.5, extra=""):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round"%s/>' % (x1, y1, x2, y2, c, w, extra))


def pen_icons(files):
    def free(c):
        return ('<path d="M11 29 L26 14 L29 17 L14 32 L10 33 Z" fill="none" stroke="%s" '
                'stroke-width="2" stroke-linejoin="round"/>' % c + line(24, 16, 27, 19, c, 2))

    def brush(c):
        return ('<path d="M28 9 L31 12 L20 23 L17 20 Z" fill="%s"/>'
                '<path d="M16 21 C11 22 12 28 8 31 C14 31 19 29 19 24 Z" fill="%s"/>' % (c, c))

    def trans(c):
        return ('<path d="M22 10 L30 18 L19 29 L11 21 Z" fill="none" stroke="%s" stroke-width="2"/>'
                '<path d="M11 21 L19 29 L15 32 L8 32 L8 25 Z" fill="#ffe14d"/>' % c)

    def laser(c):
        return ('<circle cx="14" cy="26" r="5" fill="#ff3b30"/>' + line(18, 22, 30, 10, c, 2.5)
                + line(26, 9, 31, 9, c, 1.5) + line(31, 9, 31, 14, c, 1.5))

    def plus(c):
        return line(20, 11, 20, 29, c, 4) + line(11, 20, 29, 20, c, 4)

    def minus(c):
        return line(11, 20, 29, 20, c, 4)

    for base, draw in (("FreePen", free), ("BrushPen", brush), ("TransPen", trans),
                       ("FreePenLaser", laser), ("PenWidthP", plus), ("PenWidthM", minus)):
        icon_set("Pen", base, draw, files)

    # Width pictures: one stroke across the width mark, as thick as the width.
    for n in range(1, 11):
        path = "M14 19 C40 5 60 27 82 15 S124 8 142 16"
        write("Pen", "FreeW%d" % n, svg(
            '<path d="%s" fill="none" stroke="#1e1e1e" stroke-width="%d" '
            'stroke-linecap="round"/>' % (path, n), 156, 31), files)
        write("Pen", "BrushW%d" % n, svg(
            '<path d="%s" fill="none" stroke="#1e1e1e" stroke-width="%d" '
            'stroke-linecap="butt" stroke-linejoin="bevel"/>' % (path, n + 1), 156, 31), files)
        write("Pen", "TransW%d" % n, svg(
            '<path d="%s" fill="none" stroke="#f5c400" stroke-opacity="0.6" stroke-width="%d" '
            'stroke-linecap="square"/>' % (path, 2 * n), 156, 31), files)
    write("Pen", "PenWidthHandle", svg(
        '<circle cx="15" cy="15" r="11" fill="#ffffff" stroke="#1996f5" stroke-width="3"/>',
        30, 30), files)


COLOURS = [("ColorW", "#ffffff"), ("ColorWY", "#eefbcf"), ("ColorGn", "#97db3f"),
           ("ColorS", "#bbdeff"), ("ColorP", "#8a8afc"), ("ColorGy", "#828282"),
           ("ColorOr", "#ff7f27"), ("ColorY", "#ffff00"), ("ColorBl", "#0081ff"),
           ("ColorNa", "#00559e"), ("ColorBk", "#000000"), ("ColorBr", "#e24c4c"),
           ("ColorR", "#ff0000"), ("ColorDB", "#0000ff"), ("ColorDP", "#32015f")]


def colour_icons(files):
    for key, rgb in COLOURS:
        dot = '<circle cx="20" cy="20" r="12" fill="%s" stroke="#c8c8c8" stroke-width="1"/>' % rgb
        write("Color", key + "1", svg(dot), files)
        write("Color", key + "2", svg(
            '<circle cx="20" cy="20" r="16" fill="none" stroke="#c8c8c8" stroke-width="2"/>' + dot), files)
        write("Color", key + "3", svg(
            '<circle cx="20" cy="20" r="17" fill="none" stroke="#1996f5" stroke-width="3"/>' + dot), files)
        write("Color", key, svg(
            '<circle cx="20" cy="20" r="12" fill="%s" fill-opacity="0.35" stroke="#c8c8c8"/>' % rgb), files)


def figure_icons(files):
    def arrow_head(x, y, dx, dy, c):
        # filled head at (x, y) pointing along (dx, dy)
        px, py = -dy, dx
        return '<path d="M%g %g L%g %g L%g %g Z" fill="%s"/>' % (
            x, y, x - 7 * dx + 4 * px, y - 7 * dy + 4 * py, x - 7 * dx - 4 * px, y - 7 * dy - 4 * py, c)

    d = 0.7071
    shapes = {
        "FigureLine": lambda c: line(10, 30, 30, 10, c),
        "FigureDotLine": lambda c: line(10, 30, 30, 10, c, 2.5, ' stroke-dasharray="1 5"'),
        "FigureEArrow": lambda c: line(10, 30, 27, 13, c) + arrow_head(31, 9, d, -d, c),
        "FigureBArrow": lambda c: line(13, 27, 27, 13, c) + arrow_head(31, 9, d, -d, c)
        + arrow_head(9, 31, -d, d, c),
        "FigureRect": lambda c: '<rect x="9" y="12" width="22" height="16" fill="none" stroke="%s" stroke-width="2.5"/>' % c,
        "FigureFillRect": lambda c: '<rect x="9" y="12" width="22" height="16" fill="%s"/>' % c,
        "FigureEllipse": lambda c: '<ellipse cx="20" cy="20" rx="12" ry="9" fill="none" stroke="%s" stroke-width="2.5"/>' % c,
        "FigureFillEllipse": lambda c: '<ellipse cx="20" cy="20" rx="12" ry="9" fill="%s"/>' % c,
        "FigureTriangle": lambda c: '<path d="M20 9 L31 30 L9 30 Z" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % c,
        "FigureFillTriangle": lambda c: '<path d="M20 9 L31 30 L9 30 Z" fill="%s"/>' % c,
        "FigureRightTriangle": lambda c: '<path d="M10 9 L31 30 L10 30 Z" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % c,
        "FigureFillRightTriangle": lambda c: '<path d="M10 9 L31 30 L10 30 Z" fill="%s"/>' % c,
        "FigureSmart": lambda c: ('<path d="M9 27 C12 12 20 8 24 15 S30 30 32 14" fill="none" stroke="%s" '
                                  'stroke-width="2.5" stroke-linecap="round"/>' % c
                                  + '<path d="M30 5 L31.5 8.5 L35 10 L31.5 11.5 L30 15 L28.5 11.5 L25 10 '
                                    'L28.5 8.5 Z" fill="#ffd23f"/>'),
    }
    for base, draw in shapes.items():
        icon_set("Figure", base, draw, files)


def eraser_icons(files):
    def body(c):
        return ('<path d="M9 25 L21 13 L31 23 L23 31 L15 31 Z" fill="none" stroke="%s" '
                'stroke-width="2" stroke-linejoin="round"/>' % c)

    def area(c):
        return body(c) + ('<rect x="6" y="6" width="14" height="11" fill="none" stroke="%s" '
                          'stroke-width="1.5" stroke-dasharray="2 2"/>' % c)

    def free(c):
        return body(c) + '<path d="M15 31 L23 31 L27 27 L19 19 L13 25 Z" fill="%s"/>' % c

    def everything(c):
        return ('<rect x="10" y="13" width="20" height="19" rx="2" fill="none" stroke="%s" stroke-width="2"/>'
                % c + line(8, 11, 32, 11, c, 2) + line(16, 8, 24, 8, c, 2)
                + line(16, 18, 16, 27, c, 2) + line(20, 18, 20, 27, c, 2) + line(24, 18, 24, 27, c, 2))

    for base, draw in (("EraserAll", everything), ("AreaEraser", area), ("FreeEraser", free)):
        icon_set("Eraser", base, draw, files)


def main():
    files = {}
    pen_icons(files)
    colour_icons(files)
    figure_icons(files)
    eraser_icons(files)
    out = ["<RCC>"]
    for folder in sorted(files):
        out.append('    <qresource prefix="/%s">' % folder)
        for name, rel in sorted(files[folder]):
            out.append('        <file alias="%s">images/%s</file>' % (name, rel))
        out.append("    </qresource>")
    out.append("</RCC>")
    with open(os.path.join(HERE, "..", "popups.qrc"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
