"""Small vector toolkit for Nightfall's sprites.

Shapes are shapely geometries in design pixels (y down, 100 px = 1 world unit), drawn around the
part's pivot at (0, 0).  A Sprite collects shapes and writes a plain SVG (paths only, flat fills,
one outline colour) that SDL2_image's nanosvg rasteriser renders without surprises.

Run the generators with the system interpreter (/usr/bin/python3, needs Debian's python3-shapely).
"""
import math
import os

from shapely import affinity
from shapely.geometry import LineString, MultiPolygon, Point, Polygon, box
from shapely.geometry import MultiPoint
from shapely.ops import unary_union

OUT = '#1b1d24'      # outline colour of every shape
SW = 3.0             # outline width at the reference size
LIGHT_DIR = (-0.45, -0.89)   # towards the light: up and a little behind (characters face right)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SPRITES = os.path.join(ROOT, 'assets', 'sprites')


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(r, g, b):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighter(c, t=0.28):
    # warm-ish highlight so lit faces do not go chalky
    return mix(c, '#fff6e0', t)


def darker(c, t=0.32):
    # shadows lean towards the night blue of the outline
    return mix(c, '#161a2a', t)


# ---------------------------------------------------------------- geometry helpers
def circle(cx, cy, r, res=8):
    return Point(cx, cy).buffer(r, resolution=res)


def ellipse(cx, cy, rx, ry, rot=0.0):
    g = affinity.scale(Point(0, 0).buffer(1.0, resolution=10), rx, ry)
    if rot:
        g = affinity.rotate(g, rot, origin=(0, 0))
    return affinity.translate(g, cx, cy)


def capsule(p1, p2, r1, r2=None, res=8):
    """Tapered capsule: the convex hull of two circles."""
    if r2 is None:
        r2 = r1
    return unary_union([circle(p1[0], p1[1], r1, res), circle(p2[0], p2[1], r2, res)]).convex_hull


def poly(pts):
    return Polygon(pts).buffer(0)


def rrect(x, y, w, h, r):
    if r <= 0:
        return box(x, y, x + w, y + h)
    return box(x + r, y + r, x + w - r, y + h - r).buffer(r, resolution=6)


def chaikin(pts, n=2, closed=True):
    """Corner-cutting: turns a rough polygon into an organic outline."""
    for _ in range(n):
        out = []
        m = len(pts)
        rng = range(m) if closed else range(m - 1)
        if not closed:
            out.append(pts[0])
        for i in rng:
            a, b = pts[i], pts[(i + 1) % m]
            out.append((a[0] * 0.75 + b[0] * 0.25, a[1] * 0.75 + b[1] * 0.25))
            out.append((a[0] * 0.25 + b[0] * 0.75, a[1] * 0.25 + b[1] * 0.75))
        if not closed:
            out.append(pts[-1])
        pts = out
    return pts


def smooth(pts, n=2):
    return Polygon(chaikin(pts, n)).buffer(0)


def union(*gs):
    return unary_union([g for g in gs if g is not None and not g.is_empty])


def move(g, dx, dy):
    return affinity.translate(g, dx, dy)


def rot(g, deg, origin=(0, 0)):
    return affinity.rotate(g, deg, origin=origin)


def scale(g, sx, sy=None, origin=(0, 0)):
    return affinity.scale(g, sx, sy if sy is not None else sx, origin=origin)


def flipx(g):
    return affinity.scale(g, -1, 1, origin=(0, 0))


def band(g, x0, x1):
    """The part of g between two vertical lines."""
    b = g.bounds
    return g.intersection(box(x0, b[1] - 1, x1, b[3] + 1))


def hband(g, y0, y1):
    b = g.bounds
    return g.intersection(box(b[0] - 1, y0, b[2] + 1, y1))


def zigzag(x0, x1, y, amp, n, seed=0):
    """Points of a ragged horizontal edge from x0 to x1 (torn cloth)."""
    pts = []
    for i in range(n + 1):
        t = i / n
        k = ((i * 7 + seed * 3) % 5) / 4.0
        dy = amp * (0.35 + 0.65 * k) if i % 2 else -amp * 0.25 * k
        pts.append((x0 + (x1 - x0) * t, y + dy))
    return pts


def hatch(g, spacing, angle=45.0, width=1.2):
    """Thin parallel strips inside g (chain-link, grilles)."""
    b = g.bounds
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    L = max(b[2] - b[0], b[3] - b[1]) * 1.5
    strips = []
    k = -L
    while k <= L:
        strips.append(box(cx - L, cy + k - width / 2, cx + L, cy + k + width / 2))
        k += spacing
    s = rot(unary_union(strips), angle, origin=(cx, cy))
    return s.intersection(g)


# ---------------------------------------------------------------- svg output
def _f(v):
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def _ring(coords, dx, dy):
    pts = list(coords)
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts = pts[:-1]
    out = []
    last = None
    for i, (x, y) in enumerate(pts):
        p = (_f(x + dx), _f(y + dy))
        if p == last:
            continue
        last = p
        out.append(('M' if i == 0 else '') + p[0] + ' ' + p[1])
    return ' '.join(out) + 'Z'


def path_d(g, dx=0.0, dy=0.0, tol=0.3):
    if g.is_empty:
        return ''
    g = g.simplify(tol, preserve_topology=True)
    parts = []
    polys = [g] if isinstance(g, Polygon) else [p for p in getattr(g, 'geoms', []) if isinstance(p, Polygon)]
    for p in polys:
        if p.is_empty or p.area < 0.4:
            continue
        parts.append(_ring(p.exterior.coords, dx, dy))
        for hole in p.interiors:
            parts.append(_ring(hole.coords, dx, dy))
    return ' '.join(parts)


class Sprite:
    def __init__(self, size=None):
        self.items = []          # (kind, geometry or points, attributes)
        self.size = size         # fixed canvas (w, h) with origin at the top left, else auto

    # --- plain fills
    def fill(self, g, color, stroke=OUT, sw=SW, opacity=None):
        if g is None or g.is_empty:
            return self
        self.items.append(('path', g, dict(fill=color, stroke=stroke, sw=sw if stroke else 0, op=opacity)))
        return self

    def flat(self, g, color, opacity=None):
        return self.fill(g, color, stroke=None, opacity=opacity)

    def outline(self, g, sw=SW, color=OUT):
        if g is None or g.is_empty:
            return self
        self.items.append(('path', g, dict(fill='none', stroke=color, sw=sw, op=None)))
        return self

    # --- the house style: base, shadow away from the light, highlight towards it, outline
    def shape(self, g, base, light=None, dark=None, sd=5.0, hd=2.6, sw=SW, ld=LIGHT_DIR, stroke=OUT, extra=None):
        """extra: [(geometry, colour)] flat marks (camo, stains) laid inside the shape under the shading."""
        if g is None or g.is_empty:
            return self
        light = light or lighter(base)
        dark = dark or darker(base)
        self.fill(g, base, stroke=stroke, sw=sw)
        inner = g.buffer(-sw / 2.0, resolution=4)
        for eg, ec in (extra or []):
            if not inner.is_empty:
                self.flat(eg.intersection(inner), ec)
        if not inner.is_empty:
            if sd > 0:
                sh = g.difference(move(g, ld[0] * sd, ld[1] * sd)).intersection(inner)
                self.flat(sh, dark)
            if hd > 0:
                core = g.buffer(-sw / 2.0 - 1.0, resolution=4)
                if not core.is_empty:
                    hi = core.difference(move(core, -ld[0] * hd, -ld[1] * hd))
                    self.flat(hi, light)
        return self

    def line(self, pts, color=OUT, w=2.0, cap='round', opacity=None):
        self.items.append(('line', list(pts), dict(stroke=color, sw=w, cap=cap, op=opacity)))
        return self

    def scaled(self, k, origin=(0, 0)):
        """Scale every shape about origin (outline widths stay as they are)."""
        items = []
        for kind, g, a in self.items:
            if kind == 'path':
                items.append((kind, scale(g, k, k, origin=origin), a))
            else:
                items.append((kind, [(origin[0] + (x - origin[0]) * k, origin[1] + (y - origin[1]) * k) for x, y in g], a))
        self.items = items
        return self

    def geoms(self):
        gs = []
        for kind, g, a in self.items:
            if kind == 'path':
                gs.append(g.buffer(a['sw'] / 2.0) if a['sw'] else g)
            else:
                gs.append(LineString(g).buffer(a['sw'] / 2.0) if len(g) > 1 else Point(g[0]).buffer(a['sw']))
        return unary_union(gs)

    def write(self, rel, pivot=(0.0, 0.0), points=None, margin=2, attrs=None):
        """Write assets/sprites/<rel>.svg.  pivot and points are in design pixels; they are shifted
        with the drawing so that the viewBox starts at 0 0.  Returns (w, h, pivot_px)."""
        points = points or {}
        if self.size:
            w, h = self.size
            dx, dy = 0.0, 0.0
        else:
            # the canvas always holds the pivot, so renderers can treat it as a point inside the image
            b = union(self.geoms(), Point(pivot).buffer(1.0)).bounds
            dx = math.floor(margin - b[0])
            dy = math.floor(margin - b[1])
            w = int(math.ceil(b[2] + dx + margin))
            h = int(math.ceil(b[3] + dy + margin))
        piv = (pivot[0] + dx, pivot[1] + dy)
        head = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"' % (w, h, w, h),
                ' data-pivot="%s %s"' % (_f(piv[0]), _f(piv[1]))]
        for k, p in points.items():
            head.append(' data-%s="%s %s"' % (k, _f(p[0] + dx), _f(p[1] + dy)))
        for k, v in (attrs or {}).items():
            head.append(' %s="%s"' % (k, v))
        lines = [''.join(head) + '>']
        for kind, g, a in self.items:
            if kind == 'path':
                d = path_d(g, dx, dy)
                if not d:
                    continue
                s = '<path d="%s" fill="%s"' % (d, a['fill'])
                if a['fill'] != 'none' and ('Z M' in d or 'ZM' in d):
                    s += ' fill-rule="evenodd"'
                if a['stroke'] and a['sw']:
                    s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (a['stroke'], _f(a['sw']))
            else:
                pts = ' '.join('%s %s' % (_f(x + dx), _f(y + dy)) for x, y in g)
                s = '<path d="M%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"' % (
                    pts, a['stroke'], _f(a['sw']), a['cap'])
            if a.get('op') is not None:
                s += ' opacity="%s"' % a['op']
            lines.append(s + '/>')
        lines.append('</svg>')
        path = os.path.join(SPRITES, rel + '.svg')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as fh:
            fh.write('\n'.join(lines) + '\n')
        return w, h, piv
