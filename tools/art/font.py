"""A blocky stroke alphabet on a 4 x 6 grid (y down) for signs and the title logo: no text elements, only
outlined strokes, so every rasteriser draws the same letters."""
from svgkit import OUT

GLYPHS = {
    'A': [[(0, 6), (2, 0), (4, 6)], [(0.8, 4), (3.2, 4)]],
    'C': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    'D': [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    'E': [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    'F': [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    'G': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.2), (2.2, 3.2)]],
    'H': [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    'I': [[(0, 0), (0, 6)]],
    'K': [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.4, 2.6), (4, 6)]],
    'L': [[(0, 0), (0, 6), (4, 6)]],
    'M': [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    'N': [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    'O': [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    'P': [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    'R': [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    'S': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    'T': [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    'U': [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    'V': [[(0, 0), (2, 6), (4, 0)]],
    'W': [[(0, 0), (1, 6), (2, 2), (3, 6), (4, 0)]],
    'X': [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    'Y': [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    '$': [[(4, 1), (3, 0.4), (1, 0.4), (0, 1.4), (0.4, 2.4), (3.6, 3.6), (4, 4.6), (3, 5.6), (1, 5.6), (0, 5)],
          [(2, -0.6), (2, 6.6)]],
}


def width_of(ch):
    return 0 if ch == 'I' else (2.5 if ch == ' ' else 4)


def text_strokes(text, x, y, size, gap=1.6, slant=0.0):
    """Polylines of `text` with its top-left at (x, y); size = letter height in px."""
    k = size / 6.0
    out = []
    cx = x
    for ch in text:
        for stroke in GLYPHS.get(ch, []):
            out.append([(cx + (px + (6 - py) * slant) * k, y + py * k) for px, py in stroke])
        cx += (width_of(ch) + gap) * k
    return out, cx - gap * k


def text_width(text, size, gap=1.6):
    k = size / 6.0
    return (sum(width_of(c) for c in text) + gap * (len(text) - 1)) * k


def draw_text(s, text, x, y, size, color, weight=None, outline=3.0, gap=1.6, slant=0.0, shadow=None):
    weight = weight or size * 0.17
    strokes, _ = text_strokes(text, x, y, size, gap, slant)
    if shadow:
        for st in strokes:
            s.line([(px + shadow[0], py + shadow[1]) for px, py in st], shadow[2], weight + outline * 2, cap='square')
    for st in strokes:
        s.line(st, OUT, weight + outline * 2, cap='square')
    for st in strokes:
        s.line(st, color, weight, cap='square')
    return strokes


def draw_text_centered(s, text, cx, y, size, color, **kw):
    return draw_text(s, text, cx - text_width(text, size, kw.get('gap', 1.6)) / 2.0, y, size, color, **kw)
