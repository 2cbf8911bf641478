#!/usr/bin/env python3
"""Writes the clip-art pictures of the project (SVG, 400 x 400) into the
folders beside this script. Run it again after a change; the SVG files are
kept in the repository."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">\n'
            + body + '\n</svg>\n')


def star(points=5, outer=170, inner=70, fill="#f5c518"):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points - math.pi / 2
        pts.append("%.1f,%.1f" % (200 + r * math.cos(a), 210 + r * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="#8a6d00" stroke-width="6" stroke-linejoin="round"/>' % (
        " ".join(pts), fill)


def sun():
    rays = "".join('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#f29d00" stroke-width="14" '
                   'stroke-linecap="round"/>' % (200 + 110 * math.cos(a), 200 + 110 * math.sin(a),
                                                 200 + 175 * math.cos(a), 200 + 175 * math.sin(a))
                   for a in [i * math.pi / 6 for i in range(12)])
    return rays + '<circle cx="200" cy="200" r="90" fill="#ffd23f" stroke="#f29d00" stroke-width="8"/>'


PICTURES = {
    "Shapes/Star.svg": star(),
    "Shapes/Heart.svg": '<path d="M200 345 C60 250 30 170 70 110 C110 55 180 70 200 125 C220 70 290 55 330 110 '
                        'C370 170 340 250 200 345 Z" fill="#e63946" stroke="#8d1b24" stroke-width="8"/>',
    "Shapes/Arrow.svg": '<path d="M40 160 H230 V90 L360 200 L230 310 V240 H40 Z" fill="#2a9d8f" '
                        'stroke="#1b5e57" stroke-width="8" stroke-linejoin="round"/>',
    "Shapes/Check.svg": '<circle cx="200" cy="200" r="170" fill="#43aa8b"/>'
                        '<path d="M110 205 L175 270 L295 140" fill="none" stroke="white" stroke-width="34" '
                        'stroke-linecap="round" stroke-linejoin="round"/>',
    "Shapes/Cross.svg": '<circle cx="200" cy="200" r="170" fill="#d62828"/>'
                        '<path d="M130 130 L270 270 M270 130 L130 270" stroke="white" stroke-width="34" '
                        'stroke-linecap="round"/>',
    "Nature/Sun.svg": sun(),
    "Nature/Tree.svg": '<rect x="175" y="250" width="50" height="120" fill="#7f5539"/>'
                       '<circle cx="200" cy="170" r="110" fill="#55a630"/>'
                       '<circle cx="130" cy="215" r="70" fill="#2b9348"/><circle cx="270" cy="215" r="70" '
                       'fill="#2b9348"/>',
    "Nature/Flower.svg": "".join('<ellipse cx="200" cy="120" rx="45" ry="80" fill="#ff8fab" '
                                 'transform="rotate(%d 200 200)"/>' % a for a in range(0, 360, 60))
                         + '<circle cx="200" cy="200" r="50" fill="#ffd23f" stroke="#f29d00" stroke-width="6"/>',
    "School/Pencil.svg": '<g transform="rotate(-40 200 200)"><rect x="70" y="165" width="210" height="70" '
                         'fill="#ffb703" stroke="#8a5a00" stroke-width="6"/><rect x="40" y="165" width="40" '
                         'height="70" fill="#ef476f" stroke="#8a5a00" stroke-width="6"/><path d="M280 165 L350 200 '
                         'L280 235 Z" fill="#f4d9b0" stroke="#8a5a00" stroke-width="6" stroke-linejoin="round"/>'
                         '<path d="M328 189 L350 200 L328 211 Z" fill="#333"/></g>',
    "School/Book.svg": '<path d="M200 110 C150 80 90 80 40 95 V320 C90 305 150 305 200 335 Z" fill="#4361ee" '
                       'stroke="#1d2d7a" stroke-width="8" stroke-linejoin="round"/>'
                       '<path d="M200 110 C250 80 310 80 360 95 V320 C310 305 250 305 200 335 Z" fill="#4895ef" '
                       'stroke="#1d2d7a" stroke-width="8" stroke-linejoin="round"/>',
    "School/Apple.svg": '<path d="M200 120 C140 80 60 110 70 200 C80 300 150 360 200 330 C250 360 320 300 330 '
                        '200 C340 110 260 80 200 120 Z" fill="#d62828" stroke="#7a1212" stroke-width="8"/>'
                        '<path d="M200 120 C195 90 205 65 220 45" fill="none" stroke="#6b4226" stroke-width="12" '
                        'stroke-linecap="round"/><ellipse cx="250" cy="75" rx="40" ry="18" fill="#55a630" '
                        'transform="rotate(-25 250 75)"/>',
    "Science/Atom.svg": "".join('<ellipse cx="200" cy="200" rx="170" ry="60" fill="none" stroke="#3a86ff" '
                                'stroke-width="12" transform="rotate(%d 200 200)"/>' % a for a in (0, 60, 120))
                        + '<circle cx="200" cy="200" r="30" fill="#ff006e"/>',
    "Science/Magnifier.svg": '<circle cx="165" cy="165" r="105" fill="#caf0f8" stroke="#333" stroke-width="22"/>'
                             '<line x1="245" y1="245" x2="360" y2="360" stroke="#333" stroke-width="38" '
                             'stroke-linecap="round"/>',
}


def main():
    for name, body in PICTURES.items():
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(svg(body))


if __name__ == "__main__":
    main()
