#!/usr/bin/env python3
"""Draws the pictures of the record-kind and screen-source
popups
as small SVG files beside this script."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body, w=48, h=48):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def write(name, body, w=48, h=48):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg(body, w, h))


# Popups: normal, hover, pressed and plain (disabled) pictures.
STATES = (("1", "#ffffff"), ("2", "#8fd0ff"), ("3", "#3fa0ff"), ("", "#6a6a6a"))
SHAPES = {
    "Video": '<rect x="6" y="14" width="26" height="20" rx="3" fill="{c}"/>'
             '<path d="M32 20 L42 14 V34 L32 28 Z" fill="{c}"/>',
    "Audio": '<rect x="18" y="6" width="12" height="22" rx="6" fill="{c}"/>'
             '<path d="M12 22 A12 12 0 0 0 36 22 M24 34 V42 M16 42 H32" fill="none" stroke="{c}" '
             'stroke-width="3"/>',
    "Screen": '<rect x="5" y="8" width="38" height="26" rx="2" fill="none" stroke="{c}" stroke-width="3"/>'
              '<circle cx="24" cy="21" r="6" fill="#e02020"/><path d="M16 40 H32" stroke="{c}" '
              'stroke-width="3"/>',
    "ScreenArea": '<rect x="8" y="10" width="32" height="28" fill="none" stroke="{c}" stroke-width="3" '
                  'stroke-dasharray="5 3"/>',
    "Monitor": '<rect x="5" y="8" width="38" height="26" rx="2" fill="none" stroke="{c}" stroke-width="3"/>'
               '<path d="M24 34 V40 M16 40 H32" stroke="{c}" stroke-width="3"/>',
}
for name, body in SHAPES.items():
    for suffix, colour in STATES:
        write(name + suffix, body.format(c=colour))
