#!/usr/bin/env python3
"""Writes the window-mode bar's own button pictures and windowmode_bar.qrc.

Only pictures no other set holds are made here; the bar takes the rest from
the floating bar's, the popups' and the main window's sets. Same look as
those: 40 x 40, white glyph (normal), light blue (hover), white on a blue
plate (pressed), grey (disabled). Run it from any folder.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

NORMAL, HOVER, PRESSED, DISABLED = "#ffffff", "#9fd4ff", "#ffffff", "#7a7a7a"
PLATE = '<rect x="2" y="2" width="36" height="36" rx="7" fill="#1996f5"/>'


def line(d, w=2.6):
    return f'<path d="{d}" fill="none" stroke="{{c}}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


GLYPHS = {
    "FreePenLaserChk": line("M11 29l2-6 13-13 4 4-13 13zM23 13l4 4")
    + '<circle cx="30" cy="29" r="3.5" fill="#ff3030"/>',
    "MouseMode": line("M13 9v20l5-5 4 8 3-1.5-4-8h7z", 2.2),
    "Screen": line("M8 10h24v16H8zM16 31h8M20 26v5"),
    "RecScreenW": line("M7 10h22v15H7z", 2.2) + '<circle cx="29" cy="27" r="5" fill="#f04040"/>',
    "WriteMode": line("M9 12h16v16H9z", 2.2) + line("M21 22l9-9M26 10h4v4", 2.4),
    "FloatingClose": line("M14 14l12 12M26 14l-12 12", 3),
    "TrayMode": line("M8 26h24v5H8zM20 9v12M15 16l5 5 5-5"),
}

# folder: (names, suffixes and states, names that also get a disabled picture)
DIGITS = (("1", "normal"), ("2", "hover"), ("3", "pressed"))
OVER = (("", "normal"), ("_Over", "hover"), ("_Down", "pressed"))
SETS = {
    "Pen": (["FreePenLaserChk"], DIGITS, set(), ""),
    "Window": (["MouseMode", "Screen", "RecScreenW", "WriteMode"], DIGITS, {"Screen", "RecScreenW"}, ""),
    "Env": (["FloatingClose"], OVER, {"FloatingClose"}, "_Disable"),
    "Floating": (["TrayMode"], DIGITS, set(), ""),
}


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">'
            + body + "</svg>\n")


def body(glyph, state):
    if state == "pressed":
        return PLATE + glyph.format(c=PRESSED)
    return glyph.format(c={"normal": NORMAL, "hover": HOVER, "disabled": DISABLED}[state])


files = []


def write(folder, name, content):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name + ".svg"), "w") as f:
        f.write(svg(content))
    files.append((folder, name))


for folder, (names, states, disabled, disabled_suffix) in SETS.items():
    for name in names:
        for suffix, state in states:
            write(folder, name + suffix, body(GLYPHS[name], state))
        if name in disabled:
            write(folder, name + disabled_suffix, body(GLYPHS[name], "disabled"))

with open(os.path.join(HERE, "..", "windowmode_bar.qrc"), "w") as f:
    f.write("<RCC>\n")
    for folder in SETS:
        f.write(f'    <qresource prefix="/{folder}">\n')
        for fo, name in files:
            if fo == folder:
                f.write(f'        <file alias="{name}">images/{folder}/{name}.svg</file>\n')
        f.write("    </qresource>\n")
    f.write("</RCC>\n")
print(len(files), "pictures")
