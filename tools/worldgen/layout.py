"""A tiny layout language for terrain tiles, plus the rules that derive the Tiled map from a layout:
autotiling, decoration, spawn paths (walkable stretches) and navigation points (rises and drops)."""
import zlib
from collections import deque

import tileset as ts

T = 32
H = 34
SEAM = 26               # surface row of every tile at its two ends
EMPTY, EARTH, FEAT, PLAT = 0, 1, 2, 3
NODE_HEADROOM = 4       # empty rows above a spawn path
NODE_MIN_LEN = 4        # tiles
JUMP_UP = 4             # tiles a walker (and the hero without double jump) climbs per step
JUMP_ACROSS = 5         # columns a gap-crossing jump covers


class Layout:
    """A tile being authored.  Heights h count tiles above the seam surface (row = 26 - h)."""

    def __init__(self, name, width, cls="WorldTile"):
        self.name, self.w, self.cls = name, width, cls
        self.cells = [[EMPTY] * width for _ in range(H)]
        self.props = []
        self.extra = []          # extra objects: (type, x, y, polyline or None, properties)
        self.seed = zlib.crc32(name.encode())
        self.back = set()        # cells that show the back wall: caves and halls

    # -- authoring -------------------------------------------------------------------------------
    def profile(self, steps):
        """steps: [(x, h), ...]; from column x onwards the ground surface stands h tiles above the seam."""
        steps = sorted(steps)
        for i, (x, h) in enumerate(steps):
            x1 = steps[i + 1][0] if i + 1 < len(steps) else self.w
            for c in range(x, x1):
                for r in range(SEAM - h, H):
                    self.cells[r][c] = EARTH
        return self

    def _rect(self, x0, x1, top, bot, v):
        for r in range(SEAM - top, SEAM - bot + 1):
            for c in range(x0, x1 + 1):
                if 0 <= r < H and 0 <= c < self.w:
                    self.cells[r][c] = v
        return self

    def feat(self, x0, x1, top, bot):
        """Feature material (rock, brick, ice, bark) in columns x0..x1, heights top down to bot."""
        return self._rect(x0, x1, top, bot, FEAT)

    def earth(self, x0, x1, top, bot):
        return self._rect(x0, x1, top, bot, EARTH)

    def carve(self, x0, x1, top, bot):
        """Clears a cave; its air shows the biome's back wall."""
        self.hall(x0, x1, top, bot)
        return self._rect(x0, x1, top, bot, EMPTY)

    def hall(self, x0, x1, top, bot):
        """Marks the air of columns x0..x1, heights top down to bot, as an interior (back wall behind)."""
        for r in range(max(0, SEAM - top), min(H, SEAM - bot + 1)):
            for c in range(x0, x1 + 1):
                self.back.add((r, c))
        return self

    def plat(self, x, h, n):
        """One-way platform of n tiles at height h, starting at column x."""
        for c in range(x, x + n):
            self.cells[SEAM - h][c] = PLAT
        return self

    def spikes(self, x0, x1, h, step=2, depth=2):
        """Jagged teeth of feature rock rising from a surface at height h."""
        for c in range(x0, x1 + 1, step):
            self.feat(c, c, h + depth, h + 1)
        return self

    # -- queries --------------------------------------------------------------------------------
    def at(self, r, c):
        if r < 0 or c < 0 or c >= self.w:
            return EMPTY
        if r >= H:
            return EARTH
        return self.cells[r][c]

    def solid(self, r, c):
        return self.at(r, c) in (EARTH, FEAT)

    def collide(self, r, c):
        return self.at(r, c) != EMPTY

    def standable(self, r, c, clear=2):
        if not (0 <= c < self.w and 0 < r < H) or not self.collide(r, c):
            return False
        if self.collide(r - 1, c):
            return False
        return all(not self.solid(r - k, c) for k in range(2, clear + 1))

    def headroom(self, r, c):
        k = 0
        while r - k - 1 >= 0 and not self.collide(r - k - 1, c):
            k += 1
        return k if r - k - 1 >= 0 else 99

    # -- reachability ---------------------------------------------------------------------------
    def _clear_col(self, c, r_top, r_bot):
        return all(not self.solid(r, c) for r in range(r_top, r_bot + 1))

    def _clear_row(self, r, c0, c1):
        lo, hi = min(c0, c1), max(c0, c1)
        return all(not self.solid(r, c) for c in range(lo, hi + 1))

    def reachable(self):
        """Standing cells the hero reaches from either seam by walking, falling and single jumps."""
        start = [(SEAM, c) for c in (0, 1, 2, self.w - 3, self.w - 2, self.w - 1) if self.standable(SEAM, c)]
        seen = set(start)
        q = deque(start)
        stands = [(r, c) for r in range(1, H) for c in range(self.w) if self.standable(r, c)]
        while q:
            r, c = q.popleft()
            nxt = []
            for dc in (-1, 1):
                c2 = c + dc
                if not (0 <= c2 < self.w) or self.solid(r - 1, c2) or self.solid(r - 2, c2):
                    continue
                if self.standable(r, c2):
                    nxt.append((r, c2))
                elif not self.collide(r, c2):
                    r3 = r
                    while r3 < H and not self.collide(r3, c2):
                        r3 += 1
                    if self.standable(r3, c2):
                        nxt.append((r3, c2))
            for r2, c2 in stands:
                if (r2, c2) in seen:
                    continue
                dy, dc = r - r2, c2 - c
                if dy > JUMP_UP or abs(dc) > JUMP_ACROSS or (dy > 0 and abs(dc) > JUMP_UP):
                    continue
                top = min(r, r2) - 2
                if dy > 0:
                    ok = self._clear_col(c, top, r - 1) and self._clear_row(r2 - 1, c, c2) \
                        and self._clear_row(r2 - 2, c, c2)
                else:
                    ok = self._clear_row(r - 1, c, c2) and self._clear_row(r - 2, c, c2) \
                        and self._clear_col(c2, r - 2, r2 - 1)
                if ok:
                    nxt.append((r2, c2))
            for p in nxt:
                if p not in seen:
                    seen.add(p)
                    q.append(p)
        return seen

    # -- derived content ------------------------------------------------------------------------
    def runs(self, clear):
        """Maximal horizontal stretches of standing cells with `clear` free rows above: (row, c0, c1)."""
        out = []
        for r in range(1, H):
            c = 0
            while c < self.w:
                if self.standable(r, c) and self.headroom(r, c) >= clear:
                    c0 = c
                    while c + 1 < self.w and self.standable(r, c + 1) and self.headroom(r, c + 1) >= clear:
                        c += 1
                    out.append((r, c0, c))
                c += 1
        return out

    def spawn_paths(self, reach, limit=5):
        cands = [run for run in self.runs(NODE_HEADROOM)
                 if run[2] - run[1] + 1 >= NODE_MIN_LEN and (run[0], run[1]) in reach]
        cands.sort(key=lambda run: (-(run[2] - run[1]), run[0], run[1]))
        long_ = [r for r in cands if r[2] - r[1] + 1 >= 6]
        pick = long_[:limit] if len(long_) >= 2 else cands[:max(2, len(long_))]
        pick.sort(key=lambda run: (run[1], run[0]))
        return pick

    def nav_points(self, reach):
        pts = {}

        def add(r, c, kind):
            key = (r, c)
            old = pts.get(key)
            pts[key] = kind if old in (None, kind) else "both"

        for r, c0, c1 in self.runs(2):
            if (r, c0) not in reach:
                continue
            for end, n in ((c1, c1 + 1), (c0, c0 - 1)):
                if not (0 <= n < self.w):
                    continue
                if self.solid(r - 1, n):
                    top = r - 1
                    while top - 1 >= 0 and self.solid(top - 1, n):
                        top -= 1
                    rise = r - top
                    if 2 <= rise <= JUMP_UP + 1 and self.standable(top, n):
                        add(r, end, "up")
                elif not self.collide(r, n):
                    d = r
                    while d < H and not self.collide(d, n):
                        d += 1
                    if d - r >= 2:
                        add(r, end, "down")
            if self.at(r, c0) == PLAT:
                for c in (c0, c1):
                    d = r + 1
                    while d < H and not self.collide(d, c):
                        d += 1
                    if 2 <= d - r <= JUMP_UP + 1 and self.standable(d, c) and (d, c) in reach:
                        add(d, c, "up")
        # neighbouring points of different kinds read as one "both" point
        keys = sorted(pts)
        for (r, c) in keys:
            for dc in (1,):
                k2 = (r, c + dc)
                if k2 in pts and (r, c) in pts and pts[k2] != pts[(r, c)]:
                    pts[(r, c)] = "both"
                    del pts[k2]
        return sorted(pts.items(), key=lambda kv: (kv[0][1], kv[0][0]))

    # -- Tiled output ---------------------------------------------------------------------------
    def exposure(self, r, c, kind):
        m = 0
        for bit, (dr, dc) in ((ts.UP, (-1, 0)), (ts.RIGHT, (0, 1)), (ts.DOWN, (1, 0)), (ts.LEFT, (0, -1))):
            rr, cc = r + dr, c + dc
            if rr < 0 or rr >= H or cc < 0 or cc >= self.w:
                continue
            if not self.solid(rr, cc):
                m |= bit
        return m

    def terrain_gids(self):
        data = []
        for r in range(H):
            for c in range(self.w):
                v = self.cells[r][c]
                tid = None
                if v == EARTH:
                    m = self.exposure(r, c, v)
                    tid = ts.GROUND + m
                    if m == 0:
                        if r > 0 and not self.solid(r - 1, c - 1) and self.solid(r, c - 1) and c > 0:
                            tid = ts.INNER_TL
                        elif r > 0 and c + 1 < self.w and not self.solid(r - 1, c + 1) and self.solid(r, c + 1):
                            tid = ts.INNER_TR
                        else:
                            depth = 0
                            while depth < 8 and self.solid(r - depth - 1, c) and r - depth - 1 >= 0:
                                depth += 1
                            k = ts.rng(c, r, self.seed)
                            if depth >= 5:
                                tid = ts.GROUND_DEEP
                            else:
                                tid = ts.GROUND if k < 0.6 else ts.GROUND_ALT + int((k - 0.6) / 0.2)
                elif v == FEAT:
                    tid = ts.FEATURE + self.exposure(r, c, v)
                elif v == PLAT:
                    left = self.at(r, c - 1) == PLAT
                    right = self.at(r, c + 1) == PLAT
                    tid = {(False, False): ts.PLAT_S, (False, True): ts.PLAT_L,
                           (True, True): ts.PLAT_M, (True, False): ts.PLAT_R}[(left, right)]
                data.append(0 if tid is None else tid + 1)
        return data

    def decor_gids(self, density=0.22):
        data = [0] * (H * self.w)
        last = -3
        for c in range(self.w):
            for r in range(1, H):
                if r >= 3 and self.solid(r, c) and self.standable(r, c) and c - last > 1 \
                        and ts.rng(c, r, self.seed + 1) < density:
                    k = ts.rng(c, r, self.seed + 2)
                    kind = min(7, int(k * k * 8))    # the first kinds of the list are the common ones
                    data[(r - 1) * self.w + c] = ts.DECOR + kind + 1
                    last = c
        for r, c in self.back:
            if data[r * self.w + c] == 0 and not self.collide(r, c):
                data[r * self.w + c] = ts.BACKWALL + 1
        return data


def build_map(lay, tileset_source="../Terrain.tsj", nodes=True, nav=True, decor=True, props=None):
    """The Tiled map of a layout, with its derived objects."""
    objects = []

    def obj(kind, x, y, polyline=None, properties=None, name=""):
        o = {"id": len(objects) + 1, "name": name, "type": kind, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if polyline is None:
            o["point"] = True
        else:
            o["polyline"] = [{"x": px, "y": py} for px, py in polyline]
        if properties:
            o["properties"] = properties
        objects.append(o)

    reach = lay.reachable()
    if nodes:
        for r, c0, c1 in lay.spawn_paths(reach):
            x0, x1 = c0 * T + 16, (c1 + 1) * T - 16
            obj("WorldNode", x0, r * T, [(0, 0), (x1 - x0, 0)])
    if nav:
        for (r, c), kind in lay.nav_points(reach):
            obj("NavigationPoint", c * T + 16, r * T, None,
                [{"name": "type", "type": "string", "value": kind}])
    for kind, x, y, poly, pr in lay.extra:
        obj(kind, x, y, poly, pr)
    layers = [{"id": 1, "name": "Terrain", "type": "tilelayer", "x": 0, "y": 0, "width": lay.w, "height": H,
               "opacity": 1, "visible": True, "data": lay.terrain_gids()}]
    if decor:
        layers.append({"id": 2, "name": "Decor", "type": "tilelayer", "x": 0, "y": 0, "width": lay.w,
                       "height": H, "opacity": 1, "visible": True, "data": lay.decor_gids()})
    layers.append({"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "objects": objects})
    m = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "class": lay.cls,
         "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
         "width": lay.w, "height": H, "tilewidth": T, "tileheight": T,
         "nextlayerid": 4, "nextobjectid": len(objects) + 1,
         "tilesets": [{"firstgid": 1, "source": tileset_source}], "layers": layers}
    if props:
        m["properties"] = props
    return m
