#!/usr/bin/env python3
"""Draws the pictures of the zoom, context, page-kind and handle widgets and
writes popup_menus.qrc. The dark-panel helpers come from the tool popups'
own picture script, so both sets look alike. Run from any folder."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "popup_images", os.path.join(HERE, "..", "..", "images", "make_images.py"))
base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(base)
svg, plate, line, STATES = base.svg, base.plate, base.line, base.STATES


def write(folder, name, text, files):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    rel = "%s/%s.svg" % (folder, name)
    with open(os.path.join(HERE, rel), "w") as f:
        f.write(text)
    files.setdefault(folder, []).append((name, rel))


def icon_set(folder, name, draw, files):
    for st in STATES:
        write(folder, name + st, svg(plate(st) + draw(STATES[st]["fg"])), files)


def lens(c, cx=17, cy=17, r=8):
    return ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="2.5"/>' % (cx, cy, r, c)
            + line(cx + r * 0.7, cy + r * 0.7, 31, 31, c, 3.5))


def zoom_icons(files):
    def level(n):
        def draw(c):
            # About 26 of the 40 units wide, so that the levels side by side
            # read as four labels, not one run of text.
            return ('<text x="20" y="24" font-family="sans-serif" font-size="9" font-weight="bold" '
                    'text-anchor="middle" fill="%s">%d%%</text>' % (c, n))
        return draw

    def zin(c):
        return lens(c) + line(13, 17, 21, 17, c, 2) + line(17, 13, 17, 21, c, 2)

    def zout(c):
        return lens(c) + line(13, 17, 21, 17, c, 2)

    def zrect(c):
        return ('<rect x="7" y="9" width="18" height="14" fill="none" stroke="%s" stroke-width="1.5" '
                'stroke-dasharray="3 2"/>' % c + lens(c, 24, 24, 6))

    for n in (100, 200, 300, 400):
        icon_set("Zoom", "Zoom%d" % n, level(n), files)
    for name, draw in (("ZoomIn", zin), ("ZoomOut", zout), ("ZoomRect", zrect)):
        icon_set("Zoom", name, draw, files)


def right_menu_icons(files):
    def invert(c):
        return ('<circle cx="20" cy="20" r="10" fill="none" stroke="%s" stroke-width="2"/>'
                '<path d="M20 10 A10 10 0 0 1 20 30 Z" fill="%s"/>' % (c, c))

    def cut(c):
        return ('<circle cx="13" cy="27" r="4" fill="none" stroke="%s" stroke-width="2"/>'
                '<circle cx="27" cy="27" r="4" fill="none" stroke="%s" stroke-width="2"/>' % (c, c)
                + line(15, 24, 27, 9, c, 2) + line(25, 24, 13, 9, c, 2))

    def copy(c):
        return ('<rect x="9" y="9" width="15" height="17" rx="2" fill="none" stroke="%s" stroke-width="2"/>'
                '<rect x="16" y="15" width="15" height="17" rx="2" fill="none" stroke="%s" stroke-width="2"/>'
                % (c, c))

    def paste(c):
        return ('<rect x="10" y="11" width="20" height="21" rx="2" fill="none" stroke="%s" stroke-width="2"/>'
                '<rect x="15" y="8" width="10" height="6" rx="1" fill="%s"/>' % (c, c)
                + line(14, 21, 26, 21, c, 1.5) + line(14, 26, 22, 26, c, 1.5))

    def delete(c):
        return ('<rect x="12" y="14" width="16" height="18" rx="2" fill="none" stroke="%s" stroke-width="2"/>'
                % c + line(10, 12, 30, 12, c, 2) + line(17, 9, 23, 9, c, 2)
                + line(17, 18, 17, 28, c, 1.5) + line(23, 18, 23, 28, c, 1.5))

    def select_all(c):
        return ('<rect x="8" y="8" width="24" height="24" fill="none" stroke="%s" stroke-width="1.5" '
                'stroke-dasharray="3 2"/>' % c
                + '<rect x="14" y="14" width="12" height="12" fill="%s"/>' % c)

    def init_shape(c):
        return ('<path d="M29 20 A9 9 0 1 1 26 13" fill="none" stroke="%s" stroke-width="2.5" '
                'stroke-linecap="round"/><path d="M27 7 L27 14 L20 14 Z" fill="%s"/>' % (c, c))

    for name, draw in (("Invert", invert), ("Cut", cut), ("Copy", copy), ("Paste", paste),
                       ("Delete", delete), ("SelectAll", select_all), ("InitShape", init_shape)):
        icon_set("RightMenu", name, draw, files)


# Page kinds: a sheet in the upper part, the kind's name is printed below it by
# the button text (black over the normal picture, white over the hover one).
NOTE_STATES = {
    "1": dict(bg="#f2f2f2", frame="#b4b4b4"),
    "2": dict(bg="#3c78c8", frame="#ffffff"),
    "3": dict(bg="#1e5aa0", frame="#ffffff"),
}


def note_icons(files):
    def sheet(fill, body="", stroke="#8c8c8c"):
        return ('<rect x="18" y="8" width="64" height="52" fill="%s" stroke="%s" stroke-width="1"/>%s'
                % (fill, stroke, body))

    def lines(ys, colour, w=1):
        return "".join(line(22, y, 78, y, colour, w) for y in ys)

    def grid(step, colour):
        xs = "".join(line(x, 10, x, 58, colour, 0.6) for x in range(18 + step, 82, step))
        ys = "".join(line(20, y, 80, y, colour, 0.6) for y in range(8 + step, 60, step))
        return xs + ys

    kinds = {
        "WhiteBoard": sheet("#ffffff"),
        "BlackBoard": sheet("#1e1e1e"),
        "ChalkBoard": sheet("#2f5a3c"),
        "MusicNote": sheet("#ffffff", lines(range(16, 31, 3), "#505050") + lines(range(38, 53, 3), "#505050")),
        "EnglishNote": sheet("#ffffff", lines((18, 30, 42, 54), "#5078c8")
                             + lines((22, 26, 34, 38, 46, 50), "#c8c8c8", 0.6)),
        "ManuScriptH": sheet("#ffffff", grid(8, "#d26e6e")),
        "GraphNote": sheet("#ffffff", grid(4, "#78b48c")),
        "JNote": sheet("#ffffff", '<rect x="23" y="13" width="54" height="42" fill="none" '
                                  'stroke="#505050" stroke-width="2"/>'),
    }
    for name, body in kinds.items():
        for st, look in NOTE_STATES.items():
            text = ('<rect x="1" y="1" width="98" height="88" rx="8" fill="%s" stroke="%s" stroke-width="1.5"/>'
                    % (look["bg"], look["frame"]) + body)
            write("Note", name + st, svg(text, 100, 90), files)


def handle_icons(files):
    def grip(c):
        dots = "".join('<circle cx="%d" cy="%d" r="2" fill="%s"/>' % (x, y, c)
                       for x in (15, 25) for y in (11, 20, 29))
        return dots

    def cross(c):
        return line(13, 13, 27, 27, c, 3) + line(27, 13, 13, 27, c, 3)

    def round_plate(colour):
        return '<rect x="2" y="2" width="36" height="36" rx="8" fill="%s"/>' % colour

    pictures = {
        "FloatingMove1": round_plate("#3a3a3a") + grip("#e6e6e6"),
        "FloatingMove2": round_plate("#5a5a5a") + grip("#ffffff"),
        "PTFloatingClose1": round_plate("#3a3a3a") + cross("#e6e6e6"),
        "PTFloatingClose2": round_plate("#c83c3c") + cross("#ffffff"),
        "Move1": grip("#6e6e6e"),
        "Move2": round_plate("#dcdcdc") + grip("#323232"),
        "MoveClose1": cross("#6e6e6e"),
        "MoveClose2": round_plate("#c83c3c") + cross("#ffffff"),
    }
    for name, body in pictures.items():
        write("Floating", name, svg(body), files)


def main():
    files = {}
    zoom_icons(files)
    right_menu_icons(files)
    note_icons(files)
    handle_icons(files)
    out = ["<RCC>"]
    for folder in sorted(files):
        out.append('    <qresource prefix="/%s">' % folder)
        for name, rel in sorted(files[folder]):
            out.append('        <file alias="%s">images/%s</file>' % (name, rel))
        out.append("    </qresource>")
    out.append("</RCC>")
    with open(os.path.join(HERE, "..", "popup_menus.qrc"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
