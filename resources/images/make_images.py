#!/usr/bin/env python3
"""Writes the main window's pictures and images.qrc.

Buttons are 40 x 40 SVG line glyphs in the bars' four states: white on a
transparent ground (normal, name + "1"), light blue (hover, "2"), white on a
blue plate (pressed, "3") and grey (disabled, the bare name). A dark halo
under the glyph keeps it readable on the light older bar as on the dark
floating one. Run it from any folder; it writes beside itself.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

NORMAL, HOVER, PRESSED, DISABLED = "#ffffff", "#9fd4ff", "#ffffff", "#7a7a7a"
BLUE, RED, INK = "#1996f5", "#f04040", "#3a3a3a"
PLATE = '<rect x="2" y="2" width="36" height="36" rx="7" fill="%s"/>' % BLUE
HALO = "#000000"


def line(d, w=2.6):
    return ('<path d="%s" fill="none" stroke="{c}" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, w))


def fill(d):
    return '<path d="%s" fill="{c}"/>' % d


def circle(cx, cy, r, w=2.6):
    return '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="{c}" stroke-width="%s"/>' % (cx, cy, r, w)


def dot(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s" fill="{c}"/>' % (cx, cy, r)


def svg(body, w=40, h=40):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (w, h, w, h) + body + "</svg>\n")


def halo(glyph):
    # The glyph's coloured parts once more under it, dark and 2 px wider.
    under = "".join(re.findall(r"<[^<>]*\{c\}[^<>]*/>", glyph))
    under = re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%g"' % (float(m.group(1)) + 2), under)
    under = under.replace('stroke="{c}"', 'stroke="{c}" stroke-opacity="0.35"')
    under = under.replace('fill="{c}"', 'fill="{c}" fill-opacity="0.35" stroke="{c}" stroke-opacity="0.35" '
                          'stroke-width="2"')
    return under.format(c=HALO)


def state_body(glyph, state):
    if state == "pressed":
        return PLATE + glyph.format(c=PRESSED)
    colour = {"normal": NORMAL, "hover": HOVER, "disabled": DISABLED}[state]
    return (halo(glyph) if state != "disabled" else "") + glyph.format(c=colour)


EYE = line("M7 20c4-6 8.5-9 13-9s9 3 13 9c-4 6-8.5 9-13 9s-9-3-13-9z") + circle(20, 20, 4)
PEN = line("M11 25l2-6 12-12 4 4-12 12zM22 10l4 4")
BRUSH = line("M27 7l4 4-9 9-4-4z") + fill("M17 18l3 3c0 4-4 6-8 5 2-2 1-5 5-8z")
HIGHLIGHTER = line("M16 21l-3 4h6l1-1M16 21l10-12 4 4-10 11z")
MONITOR = line("M8 10h24v16H8zM20 26v5M15 31h10")

GLYPHS = {
    "Menu": line("M11 13h18M11 20h18M11 27h18"),
    "Select": line("M14 9v20l5-5 3.5 7 3-1.5-3.5-7h7z"),
    "Image": line("M9 11h22v18H9z") + line("M12 26l6-7 4 4 3-3 4 6", 2.4) + dot(25, 16, 2.2),
    "ClipArt": line("M20 8l3.5 7.2 7.9 1.1-5.7 5.6 1.4 7.9L20 26.1l-7.1 3.7 1.4-7.9-5.7-5.6 7.9-1.1z"),
    "Color1": circle(20, 20, 11, 2) + dot(20, 20, 7),
    "Color2": circle(20, 20, 11, 2) + dot(20, 20, 7),
    "Color3": circle(20, 20, 11, 2) + dot(20, 20, 7),
    "Undo": line("M15 14h9a7 7 0 0 1 0 14h-9M19 9l-5 5 5 5"),
    "Redo": line("M25 14h-9a7 7 0 0 0 0 14h9M21 9l5 5-5 5"),
    "Tool": line("M9 31V10l21 21zM9 16h4M9 21h3M9 26h4M14 25h5v-5"),
    "Zoom": circle(18, 18, 8) + line("M24 24l7 7", 3.2) + line("M14 18h8M18 14v8", 2),
    "MoveAll": line("M20 7v26M7 20h26M16 11l4-4 4 4M16 29l4 4 4-4M11 16l-4 4 4 4M29 16l4 4-4 4"),
    "Blind": line("M8 9h24M10 9v17h20V9M10 14h20M10 19h20M20 26v5") + dot(20, 32, 1.8),
    "Spot": line("M7 10h26v20H7z", 2) + dot(20, 20, 6),
    "Capture": line("M9 15V9h6M25 9h6v6M31 25v6h-6M15 31H9v-6") + circle(20, 20, 4.5),
    "Record": '<circle cx="20" cy="20" r="8" fill="%s"/>' % RED + circle(20, 20, 12, 2),
    "RecordStop": '<rect x="12" y="12" width="16" height="16" rx="3" fill="%s"/>' % RED,
    "PreviewHide": EYE + line("M10 31L30 9"),
    "PreviewShow": EYE,
    "MenuHide": line("M12 23l8-8 8 8", 3),
    "MenuShow": line("M12 17l8 8 8-8", 3),
    "BtnsShow": dot(11, 20, 2.6) + dot(20, 20, 2.6) + dot(29, 20, 2.6),
    "PrevPage": line("M23 11l-9 9 9 9", 3),
    "NextPage": line("M17 11l9 9-9 9", 3),
    "QuickAddPage": line("M20 11v18M11 20h18", 3),
    "AddPage": line("M12 8h11l5 5v19H12zM20 16v10M15 21h10"),
    "PageList": line("M10 10h8v8h-8zM22 10h8v8h-8zM10 22h8v8h-8zM22 22h8v8h-8z", 2.2),
    "Close": line("M12 12l16 16M28 12L12 28", 3),
    "RecordPause": fill("M13 11h5v18h-5zM22 11h5v18h-5z"),
    "Mac": line("M10 11h20v14H10zM6 29h28") + line("M17 22l2-5 6-6 2 2-6 6z", 1.6),
    "Window": MONITOR + line("M16 21l1.5-4 6-6 2.5 2.5-6 6z", 1.6),
    "PTMode": line("M8 9h24v16H8zM20 25v6M14 32l6-7 6 7") + fill("M17 13v8l7-4z"),
    # The main window's older bar: pens and figures in five widths.
    "AreaEraserMain": '<path d="M8 8h24v24H8z" fill="none" stroke="{c}" stroke-width="1.6" '
                      'stroke-dasharray="3 2"/>' + line("M13 25l8-8 6 6-8 8h-4z"),
    "FreeEraserMain": line("M10 26l11-11 8 8-8 8h-7zM17 19l8 8M20 31h11"),
    "FigureFillRectMain": fill("M10 12h20v16H10z"),
    "FigureFillEllipseMain": '<ellipse cx="20" cy="20" rx="11" ry="8" fill="{c}"/>',
    "PauseWidget": fill("M13 11h5v18h-5zM22 11h5v18h-5z"),
    "ScreenBox_Move": line("M20 8v24M8 20h24M16 12l4-4 4 4M16 28l4 4 4-4M12 16l-4 4 4 4M28 16l4 4-4 4"),
    "ScreenBox_Close": line("M12 12l16 16M28 12L12 28", 3),
}


def width_glyph(kind, width):
    # A stroke of the width the button stands for under the tool's glyph.
    w = 1.2 + width * 0.45
    if kind == "FreePen":
        return PEN + line("M9 33h22", w)
    if kind == "BrushPen":
        return BRUSH + line("M9 33c5-3 9 3 13 0s6-2 9-1", w)
    if kind == "TransPen":
        return HIGHLIGHTER + ('<path d="M8 33h24" stroke="#f5e050" stroke-width="%s" stroke-linecap="round" '
                              'opacity="0.85"/>' % (w + 1.5))
    if kind == "FigureLine":
        return line("M9 31L31 9", w)
    if kind == "FigureRect":
        return line("M9 12h22v16H9z", w)
    if kind == "FigureEllipse":
        return ('<ellipse cx="20" cy="20" rx="12" ry="8.5" fill="none" stroke="{c}" stroke-width="%s"/>' % w)
    if kind == "FigureEArrow":
        return line("M9 31L30 10", w) + line("M21 10h9v9")
    if kind == "FigureBArrow":
        return line("M10 30L30 10", w) + line("M21 10h9v9M19 30h-9v-9")
    raise KeyError(kind)


# Page templates: a page outline with the template's ruling.
def page(ruling, ground="#ffffff"):
    return ('<rect x="9" y="6" width="22" height="28" rx="2" fill="%s" stroke="{c}" stroke-width="2"/>' % ground
            + ruling)


NOTES = {
    "New": page(""),
    "black": page('<path d="M13 14h10M13 19h14" stroke="#ffffff" stroke-width="1.6"/>', "#262626"),
    "music": page('<path d="M12 12h16M12 14.5h16M12 17h16M12 19.5h16M12 22h16" stroke="%s" stroke-width="0.9"/>'
                  % INK + '<circle cx="17" cy="21" r="1.8" fill="%s"/>' % INK),
    "english": page('<path d="M12 13h16M12 19h16M12 25h16" stroke="%s" stroke-width="0.9"/>'
                    '<path d="M12 16h16M12 22h16M12 28h16" stroke="#e24c4c" stroke-width="0.7" '
                    'stroke-dasharray="1.5 1.5"/>' % INK),
    "manu": page('<path d="M13 10h14v20H13zM13 15h14M13 20h14M13 25h14M17.7 10v20M22.3 10v20" fill="none" '
                 'stroke="#5aa05a" stroke-width="0.8"/>'),
    "graph": page('<path d="M12 10h16M12 14h16M12 18h16M12 22h16M12 26h16M12 30h16M14 9v22M18 9v22M22 9v22'
                  'M26 9v22" stroke="#7aa7d8" stroke-width="0.6"/>'),
}

files = []


def write(folder, name, body, w=40, h=40):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, name + ".svg"), "w") as f:
        f.write(svg(body, w, h))
    files.append((folder, name))


DIGITS = (("1", "normal"), ("2", "hover"), ("3", "pressed"))


def button(folder, name, glyph, disabled=True):
    for suffix, state in DIGITS:
        write(folder, name + suffix, state_body(glyph, state))
    if disabled:
        write(folder, name, state_body(glyph, "disabled"))


MAIN = ["Menu", "Select", "Image", "ClipArt", "Color1", "Color2", "Color3", "Undo", "Redo", "Tool", "Zoom",
        "MoveAll", "Blind", "Spot", "Capture", "Record", "RecordStop", "PreviewHide", "PreviewShow", "MenuHide",
        "MenuShow", "BtnsShow", "PrevPage", "NextPage", "QuickAddPage", "AddPage", "PageList", "Close",
        "RecordPause", "Mac", "Window", "PTMode"]
for name in MAIN:
    button("MainBtn", name, GLYPHS[name])
# The ring around the chosen colour button of the older bar.
write("MainBtn", "ColorSelectExt", '<circle cx="20" cy="20" r="17" fill="none" stroke="%s" stroke-width="3"/>'
      '<circle cx="20" cy="20" r="19" fill="none" stroke="#ffffff" stroke-width="1"/>' % BLUE)

for kind in ("FreePen", "BrushPen", "TransPen"):
    for width in (1, 3, 5, 7, 9):
        button("Pen", "%s%d" % (kind, width), width_glyph(kind, width), disabled=False)
for kind in ("FigureLine", "FigureRect", "FigureEllipse", "FigureBArrow", "FigureEArrow"):
    for width in (1, 3, 5, 7, 9):
        button("Figure", "%s%d" % (kind, width), width_glyph(kind, width), disabled=False)
for name in ("FigureFillRectMain", "FigureFillEllipseMain"):
    button("Figure", name, GLYPHS[name], disabled=False)
for name in ("AreaEraserMain", "FreeEraserMain"):
    button("Eraser", name, GLYPHS[name], disabled=False)
button("Record", "PauseWidget", GLYPHS["PauseWidget"], disabled=False)
for name in ("ScreenBox_Move", "ScreenBox_Close"):
    button("Window", name, GLYPHS[name], disabled=False)
for name, body in NOTES.items():
    button("Note", name, body, disabled=False)

# Cursors, 32 x 32; the hot spots are set where the cursor is made.
write("Cursor", "pen", '<path d="M5 4l3 9 15 15 5-5L13 8z" fill="#ffffff" stroke="#202020" stroke-width="1.5" '
      'stroke-linejoin="round"/><path d="M5 4l4 1.5-2.5 2.5z" fill="#202020"/>'
      '<path d="M20 25l5-5" stroke="#202020" stroke-width="1.2"/>', 32, 32)
write("Cursor", "Lasso", '<ellipse cx="17" cy="12" rx="12" ry="7" fill="none" stroke="#ffffff" stroke-width="3.5"/>'
      '<ellipse cx="17" cy="12" rx="12" ry="7" fill="none" stroke="#202020" stroke-width="1.6" '
      'stroke-dasharray="3 2"/><path d="M1 3l6 2-2 2 5 9" fill="none" stroke="#202020" stroke-width="1.6" '
      'stroke-linecap="round"/>', 32, 32)
write("Cursor", "ZoomRect", '<path d="M13 13v14M6 20h14" stroke="#ffffff" stroke-width="3.5"/>'
      '<path d="M13 13v14M6 20h14" stroke="#202020" stroke-width="1.4"/>'
      '<circle cx="24" cy="9" r="5" fill="#ffffff" fill-opacity="0.6" stroke="#202020" stroke-width="1.6"/>'
      '<path d="M27.5 12.5l3.5 3.5" stroke="#202020" stroke-width="2" stroke-linecap="round"/>', 32, 32)

# The object selection's handles, drawn on a white disc that reads on any page.
HANDLE = '<circle cx="13" cy="13" r="11.5" fill="#ffffff" stroke="%s" stroke-width="1.5"/>' % BLUE


def handle(name, body):
    write("Etc", "Object_Guide_" + name, HANDLE + body.format(c=BLUE), 26, 26)


handle("Delete", line("M9 9l8 8M17 9l-8 8", 2.2))
handle("Menu", dot(8, 13, 1.7) + dot(13, 13, 1.7) + dot(18, 13, 1.7))
handle("Rotate", line("M18 9.5a6 6 0 1 0 1 5.5M18 5.5v4h-4", 2))
handle("Right", line("M9 17l8-8M12 9h5v5M9 12v5h5", 2))

# The screen recording's frame buttons and panels' small pictures.
DISC = '<circle cx="20" cy="20" r="17" fill="%s"/>'
write("Etc", "close_btn", DISC % "#404040" + line("M14 14l12 12M26 14L14 26", 3).format(c="#ffffff"))
write("Etc", "masking_size", DISC % "#404040" + line("M12 28l16-16M19 12h9v9M12 19v9h9", 2.4).format(c="#ffffff"))
write("Etc", "masking_shape", DISC % "#404040" + line("M11 13h10v10H11z", 2.2).format(c="#ffffff")
      + circle(24, 24, 5.5, 2.2).format(c="#ffffff"))
MIC = line("M16 8h8v14h-8zM12 18c0 5 3.5 8 8 8s8-3 8-8M20 26v6M15 32h10", 2.4)
write("Etc", "Mic2", MIC.format(c="#1996f5"))
write("Etc", "Mic2_Disable", MIC.format(c="#b0b0b0"))
write("Etc", "notelist_check_disable", '<rect x="6" y="6" width="28" height="28" rx="6" fill="#d8d8d8"/>'
      + line("M12 20l6 6 10-12", 3.2).format(c="#9a9a9a"))

# The camera picture's capture and cancel buttons: normal, pressed, hover.
for n, ground in (("1", "#ffffff"), ("2", "#d0e8ff"), ("3", "#eaf5ff")):
    plate = '<circle cx="20" cy="20" r="18" fill="%s" stroke="%s" stroke-width="2"/>' % (ground, BLUE)
    write("LoadImage", "Capture" + n, plate + line("M11 15h4l2-3h6l2 3h4v13H11z", 2.2).format(c=BLUE)
          + circle(20, 21, 4, 2.2).format(c=BLUE))
    write("LoadImage", "Cancel" + n, plate + line("M14 14l12 12M26 14L14 26", 3).format(c=BLUE))

write("MainMenu", "DropDown", line("M12 16l8 8 8-8", 3).format(c="#6a6a6a"))

# The login form: the edition's name, generic sign-in buttons, notices.
MARK = ('<rect x="2" y="4" width="49" height="49" rx="10" fill="%s"/>'
        '<path d="M14 17l12.5 23L39 17" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
        'stroke-linejoin="round"/>' % BLUE)
write("Login", "login_logo", MARK + '<text x="64" y="43" font-family="DejaVu Sans, sans-serif" font-size="38" '
      'font-weight="bold" fill="#1f2a36">Vistrel</text>', 317, 57)
SOCIAL = {
    # A speech bubble, a globe and a person: sign-in services without their marks.
    "kakao": line("M9 12h22v13H19l-6 5v-5H9z", 2.4),
    "naver": circle(20, 20, 11, 2.4) + line("M9 20h22M20 9c-5 6-5 16 0 22M20 9c5 6 5 16 0 22", 2),
    "google": circle(20, 15, 5, 2.4) + line("M10 31c1-6 5-9 10-9s9 3 10 9", 2.4),
}
for key, glyph in SOCIAL.items():
    write("Login", "login_%s_btn" % key, '<g transform="translate(135 5)">' + glyph.format(c=BLUE) + '</g>',
          310, 50)
for key in ("Naver", "Kakao", "Facebook", "Google"):
    for n, (ground, edge) in (("1", ("#ffffff", "#c9d3de")), ("2", ("#eef6ff", BLUE)), ("3", ("#d6eaff", BLUE))):
        write("Login", key + n, '<rect x="1" y="1" width="308" height="48" rx="24" fill="%s" stroke="%s" '
              'stroke-width="2"/>' % (ground, edge), 310, 50)
write("Login", "Close", line("M12 12l16 16M28 12L12 28", 3).format(c="#5a5a5a"))
# A sent letter with a tick: the mail has gone.
write("Login", "Success", '<rect x="8" y="10" width="66" height="42" rx="4" fill="#ffffff" stroke="#5bb85b" '
      'stroke-width="3"/><path d="M9 12 L41 36 L73 12" fill="none" stroke="#5bb85b" stroke-width="3" '
      'stroke-linejoin="round"/><circle cx="78" cy="43" r="15" fill="#5bb85b"/><path d="M70 43 L76 49 L86 37" '
      'fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>', 100, 60)


# Splash screens and the logo's own file.
def splash(name, w, h):
    s = h / 270.0
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1996f5"/>'
            '<stop offset="1" stop-color="#0a468c"/></linearGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#g)"/>' % (w, h)
            + '<g transform="translate(%g %g) scale(%g)">' % (w / 2 - 150 * s, h / 2 - 40 * s, s)
            + '<rect x="0" y="0" width="80" height="80" rx="16" fill="#ffffff"/>'
            '<path d="M20 22l20 38 20-38" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % BLUE
            + '<text x="100" y="62" font-family="DejaVu Sans, sans-serif" font-size="58" font-weight="bold" '
            'fill="#ffffff">Vistrel</text></g>')
    write("Etc", name, body, w, h)


splash("splash1", 480, 270)
splash("splash2", 600, 338)
splash("splash3", 900, 506)

ORDER = ["MainBtn", "Pen", "Eraser", "Figure", "Record", "Window", "Note", "Cursor", "Etc", "LoadImage",
         "MainMenu", "Login"]
with open(os.path.join(HERE, "images.qrc"), "w") as f:
    f.write("<RCC>\n")
    for folder in ORDER:
        f.write('    <qresource prefix="/%s">\n' % folder)
        for fo, name in files:
            if fo == folder:
                f.write('        <file alias="%s">%s/%s.svg</file>\n' % (name, folder, name))
        f.write("    </qresource>\n")
    f.write('    <qresource prefix="/Logo">\n        <file alias="Logo256">Logo/Logo.svg</file>\n'
            "    </qresource>\n")
    f.write("</RCC>\n")
print(len(files), "pictures")
