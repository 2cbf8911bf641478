#!/usr/bin/env python3
"""Draws the geometry tool pictures as small SVG files and writes geometry.qrc.

Chooser buttons have four pictures: base + "1" (normal), "2" (hover), "3"
(pressed) and the bare base (disabled). "Menu" is the tools' menu handle.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

STATES = {
    "1": dict(fg="#e6e6e6", bg=None),
    "2": dict(fg="#ffffff", bg="hover"),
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
    if bg == "hover":
        return '<rect x="3" y="3" width="34" height="34" rx="6" fill="#ffffff" fill-opacity="0.18"/>'
    return '<rect x="3" y="3" width="34" height="34" rx="6" fill="%s"/>' % bg


def line(x1, y1, x2, y2, c, w=2.0):
    return ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round"/>' % (x1, y1, x2, y2, c, w))


def ruler(c):
    body = ('<g transform="rotate(-35 20 20)"><rect x="5" y="15" width="30" height="10" rx="1.5" '
            'fill="none" stroke="%s" stroke-width="2"/>' % c)
    for i, x in enumerate(range(9, 34, 4)):
        body += line(x, 15, x, 19 if i % 2 else 21, c, 1.4)
    return body + '</g>'


def compass(c):
    return (line(20, 11, 12, 32, c, 2.2) + line(20, 11, 28, 32, c, 2.2)
            + '<circle cx="20" cy="9" r="2.6" fill="none" stroke="%s" stroke-width="1.8"/>' % c
            + line(14.5, 25, 25.5, 25, c, 1.6))


def protractor(c):
    body = ('<path d="M6 29 A14 14 0 0 1 34 29 Z" fill="none" stroke="%s" stroke-width="2" '
            'stroke-linejoin="round"/>' % c)
    import math
    for a in (30, 60, 90, 120, 150):
        r = math.radians(a)
        body += line(20 + 14 * math.cos(r), 29 - 14 * math.sin(r),
                     20 + 10.5 * math.cos(r), 29 - 10.5 * math.sin(r), c, 1.4)
    return body + '<circle cx="20" cy="29" r="1.6" fill="%s"/>' % c


def menu():
    body = '<circle cx="16" cy="16" r="14" fill="#2b2b2b" fill-opacity="0.85"/>'
    for y in (10.5, 16, 21.5):
        body += line(9.5, y, 22.5, y, "#ffffff", 2.4)
    return svg(body, 32, 32)


def main():
    files = []

    def write(name, text):
        os.makedirs(os.path.join(HERE, "Tool"), exist_ok=True)
        rel = "Tool/%s.svg" % name
        with open(os.path.join(HERE, rel), "w") as f:
            f.write(text)
        files.append((name, "images/" + rel))

    for base, draw in (("Ruler", ruler), ("Compass", compass), ("Protractor", protractor)):
        for st, spec in STATES.items():
            write(base + st, svg(plate(st) + draw(spec["fg"])))
    write("Menu", menu())

    lines = ['<RCC>', '    <qresource prefix="/Tool">']
    lines += ['        <file alias="%s">%s</file>' % (n, p) for n, p in files]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(HERE, "..", "geometry.qrc"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
