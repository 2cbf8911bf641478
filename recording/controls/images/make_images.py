#!/usr/bin/env python3
"""Draws the pictures of the recording controls (area frame buttons, the
finished dialog, the pause overlay)
as small SVG files beside this script."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body, w=48, h=48):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def write(name, body, w=48, h=48):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg(body, w, h))


# Area frame: move cross, record dot, cancel cross, full-screen corners.
write("Rec_Area_Move", '<circle cx="24" cy="24" r="22" fill="#000000" fill-opacity="0.45"/>'
      '<path d="M24 6 L30 14 H26 V22 H34 V18 L42 24 L34 30 V26 H26 V34 H30 L24 42 L18 34 H22 V26 H14 '
      'V30 L6 24 L14 18 V22 H22 V14 H18 Z" fill="#ffffff"/>')
write("Rec_Area_Start", '<circle cx="24" cy="24" r="22" fill="#ffffff"/>'
      '<circle cx="24" cy="24" r="12" fill="#e02020"/>')
write("Rec_Area_Cancel", '<circle cx="24" cy="24" r="22" fill="#ffffff"/>'
      '<path d="M15 15 L33 33 M33 15 L15 33" stroke="#333333" stroke-width="5"/>')
write("Rec_Area_Fullscreen", '<circle cx="24" cy="24" r="22" fill="#ffffff"/>'
      '<path d="M12 20 V12 H20 M28 12 H36 V20 M36 28 V36 H28 M20 36 H12 V28" fill="none" '
      'stroke="#333333" stroke-width="4"/>')

# Finished dialog.
write("rec_end_close", '<path d="M6 6 L18 18 M18 6 L6 18" stroke="#ffffff" stroke-width="3"/>', 24, 24)
write("rec_end_logo", '<circle cx="20" cy="19.5" r="18" fill="none" stroke="#ffffff" stroke-width="3"/>'
      '<circle cx="20" cy="19.5" r="10" fill="#e02020"/>', 40, 39)
write("rec_end_play", '<path d="M4 1 L15 7 L4 13 Z" fill="#ffffff"/>', 17, 14)
write("rec_end_folder", '<path d="M1 2 H6 L8 4 H16 V13 H1 Z" fill="#ffd54a"/>', 17, 14)
write("rec_end_upload", '<path d="M8.5 1 L14 7 H10.5 V13 H6.5 V7 H3 Z" fill="#ffffff"/>', 17, 14)

# Pause overlay's resume button: normal, hover, pressed and plain pictures.
STATES = (("1", "#ffffff"), ("2", "#8fd0ff"), ("3", "#3fa0ff"), ("", "#6a6a6a"))
RESUME = ('<circle cx="24" cy="24" r="22" fill="#000000" fill-opacity="0.5"/>'
          '<path d="M18 13 L35 24 L18 35 Z" fill="{c}"/>')
for suffix, colour in STATES:
    write("Resume" + suffix, RESUME.format(c=colour))
