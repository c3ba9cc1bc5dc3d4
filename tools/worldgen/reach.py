"""Can the hero get everywhere a stage needs him, and back?  A walk over the written terrain tiles with
the game's own motion rules: the hero with the lowest jump (and, to be safe, the largest body and the
slowest run of all heroes), no items, walking, one jump, falling, one-way platforms and launch pads.

A standing place is a cell whose top the hero's feet can rest on with the body clear above it.  Moves
between standing places: a step to the next cell of the same floor, or a flight (walking off a lip,
a jump or a launch) simulated step by step as the game moves a character (gravity, air control that
pulls 7 % of the way toward the run speed, sweeps through the tiles that stop at walls, floors and
ceilings, one-way tiles holding only from above).  A flight that leaves the tile, or lasts too long,
does not count alone; beside a neighbour, a flight over the seam is flown again over both tiles.

Two things are asked of the moves: the places a stage needs (both seams, spawn paths, altar spots,
props) are reachable from each other, and every place the hero can get into from them leads back to
them: no pit, hollow or boxed-in landing traps him.
"""
import glob
import json
import math
import os
from collections import deque

T = 32
K_TOUCH = 0.01
K_SAME_TIME = 1e-6
FLIGHT_SECONDS = 3.0
# The default frame cap, which is the physics rate; at the highest cap (240) a jump rises 4 px less, which
# changes no outcome on a 32 px grid (the lowest jump clears four tiles by 13 px at any rate).
PHYSICS_RATE = 60
SOLID, ONEWAY = 1, 2


class Hero:
    """The worst of every hero (or of those no taller than `tallest`): the lowest jump, the slowest run, the
    widest and tallest body."""

    def __init__(self, players_dir, tallest=None):
        apex, self.name = None, ""
        self.speed, self.half, self.height, self.gravity, self.jumpspeed = 1e9, 0, 0, 1200.0, 0
        for path in sorted(glob.glob(os.path.join(players_dir, "*Main.json"))):
            with open(path) as f:
                d = json.load(f)
            body = d.get("body", [-20, -80, 40, 80])
            if tallest is not None and -body[1] > tallest:
                continue
            fields = d.get("fields", {})
            js, g = float(fields.get("basejumpspeed", 400)), float(fields.get("gravity", 1200))
            if apex is None or js * js / (2 * g) < apex:
                apex, self.jumpspeed, self.gravity = js * js / (2 * g), js, g
                self.name = os.path.basename(path)[:-len("Main.json")]
            self.speed = min(self.speed, float(fields.get("basemovementspeed", 200)))
            self.half = max(self.half, max(-body[0], body[0] + body[2]))
            self.height = max(self.height, -body[1])
        self.apex = apex or 0


def shorter_heights(players_dir):
    """The body heights of the heroes, but the tallest: each shorter hero fits where the tallest does not."""
    heights = set()
    for path in glob.glob(os.path.join(players_dir, "*Main.json")):
        with open(path) as f:
            heights.add(-json.load(f).get("body", [-20, -80, 40, 80])[1])
    return sorted(heights)[:-1]


class Grid:
    """One tile's terrain: rows × columns of 0 (empty), SOLID or ONEWAY; solid below the bottom row."""

    def __init__(self, rows):
        self.rows = rows
        self.h, self.w = len(rows), len(rows[0])
        self.full = (1 << self.w) - 1
        # each row's colliding cells as bits of a number, bit c for column c
        self.rowbits = [sum(1 << c for c, v in enumerate(row) if v) for row in rows]

    def at(self, r, c):
        if r >= self.h:
            return SOLID
        if r < 0 or c < 0 or c >= self.w:
            return 0
        return self.rows[r][c]


def axis_times(b0, b1, t0, t1, d):
    if b1 - t0 > K_TOUCH and t1 - b0 > K_TOUCH:
        exit_ = (t1 - b0 - K_TOUCH) / d if d > 0 else (b1 - t0 - K_TOUCH) / -d if d < 0 else math.inf
        return -math.inf, exit_
    if d > 0 and b1 <= t0 + K_TOUCH:
        return max(0.0, (t0 - b1) / d), (t1 - b0) / d
    if d < 0 and b0 >= t1 - K_TOUCH:
        return max(0.0, (b0 - t1) / -d), (b1 - t0) / -d
    return None


def sweep(grid, box, dx, dy, oneway_bottom):
    """The first tile contact of a box (l, t, r, b) moving by (dx, dy): (time, normal x, normal y) or None.
    The cells are tried row by row, left to right, as the game tries them."""
    l, t, r, b = box
    x0 = max(0, int(math.floor((min(l, l + dx) - 1) / T)))
    x1 = min(grid.w - 1, int(math.floor((max(r, r + dx) + 1) / T)))
    y0 = max(0, int(math.floor((min(t, t + dy) - 1) / T)))
    y1 = int(math.floor((max(b, b + dy) + 1) / T))
    span = ((1 << (x1 - x0 + 1)) - 1) << x0
    h, rows, rowbits = grid.h, grid.rows, grid.rowbits
    best, best_t = None, math.inf
    across = {}
    for cy in range(y0, y1 + 1):
        cells = (grid.full if cy >= h else rowbits[cy]) & span
        if not cells:
            continue
        tt = cy * T
        ay = axis_times(t, b, tt, tt + T, dy)
        if ay is None:
            continue
        oneway_holds = oneway_bottom is not None and dy > 0 and oneway_bottom <= tt + K_TOUCH
        while cells:
            low = cells & -cells
            cells ^= low
            cx = low.bit_length() - 1
            kind = SOLID if cy >= h else rows[cy][cx]
            if kind == ONEWAY and not oneway_holds:
                continue
            ax = across.get(cx)
            if ax is None:
                ax = across[cx] = axis_times(l, r, cx * T, cx * T + T, dx) or ()
            if not ax:
                continue
            enter, exit_ = max(ax[0], ay[0]), min(ax[1], ay[1])
            if enter == -math.inf or enter >= exit_ or enter > 1:
                continue
            vertical = ay[0] >= ax[0]
            if kind == ONEWAY and not vertical:
                continue
            sooner = enter < best_t - K_SAME_TIME
            floor_tie = (not sooner and enter <= best_t + K_SAME_TIME and vertical and best is not None
                         and best[2] == 0)
            if sooner or floor_tie:
                best_t = enter
                best = (enter, 0, -1 if dy > 0 else 1) if vertical else (enter, -1 if dx > 0 else 1, 0)
    return best


class Body:
    """The hero's body moving as the game moves a walking character."""

    def __init__(self, hero, grid, x, y):
        self.hero, self.grid = hero, grid
        self.x, self.y, self.vx, self.vy = x, y, 0.0, 25.0
        self.on_floor, self.on_ceiling, self.jumping = True, False, False

    def box(self, x=None, y=None):
        x = self.x if x is None else x
        y = self.y if y is None else y
        return (x - self.hero.half, y - self.hero.height, x + self.hero.half, y)

    def move_and_slide(self, dt):
        self.on_floor = self.on_ceiling = False
        mx, my = self.vx * dt, self.vy * dt
        oneway = self.y
        moved_x = moved_y = 0.0
        for _ in range(4):
            if mx == 0 and my == 0:
                break
            hit = sweep(self.grid, self.box(self.x + moved_x, self.y + moved_y), mx, my, oneway)
            if hit is None:
                moved_x += mx
                moved_y += my
                break
            t, nx, ny = hit
            moved_x += mx * t
            moved_y += my * t
            mx, my = mx * (1 - t), my * (1 - t)
            if ny != 0:
                if ny < 0:
                    self.on_floor = True
                else:
                    self.on_ceiling = True
                my = 0.0
                self.vy = 0.0
            else:
                mx = 0.0
                self.vx = 0.0
        if not self.on_floor and self.vy >= 0:
            hit = sweep(self.grid, self.box(self.x + moved_x, self.y + moved_y), 0, 1.0, oneway)
            if hit and hit[2] < 0:
                moved_y += hit[0]
                self.on_floor = True
        self.x += moved_x
        self.y += moved_y

    def step(self, d, dt):
        """One physics step with input d (-1, 0, 1); the speed the game keeps is what it set, not what moved."""
        full = self.hero.speed
        if not self.on_floor:
            self.vy += self.hero.gravity * dt
            self.vx += (full * d - self.vx) * 0.07
            if abs(self.vx) > 2 * full:
                self.vx *= 0.9
        else:
            self.vx = d * full
            if not self.jumping:
                self.vy = 25.0
        if self.on_ceiling:
            self.vy = 5.0
        vx, vy = self.vx, self.vy
        self.move_and_slide(dt)
        self.vx, self.vy = vx, vy
        if self.jumping and self.on_floor and self.vy > 0:
            self.jumping = False


def fits(grid, hero, x, y):
    """The body stands at (x, y) without overlapping a solid tile."""
    l, t, r, b = x - hero.half, y - hero.height, x + hero.half, y
    for cy in range(int(math.floor((t + K_TOUCH) / T)), int(math.floor((b - K_TOUCH) / T)) + 1):
        for cx in range(int(math.floor((l + K_TOUCH) / T)), int(math.floor((r - K_TOUCH) / T)) + 1):
            if grid.at(cy, cx) == SOLID:
                return False
    return True


def stand_x(grid, hero, r, c):
    """Where in cell c the hero can stand on row r's top (the middle, or pressed to either side), or None."""
    if not (0 <= c < grid.w and 0 <= r <= grid.h) or grid.at(r, c) == 0 or grid.at(r - 1, c) == SOLID:
        return None
    for x in (c * T + T / 2, c * T + hero.half, (c + 1) * T - hero.half):
        if c * T <= x < (c + 1) * T and fits(grid, hero, x, r * T) and inside(grid, hero, x):
            return x
    return None


def standable(grid, hero, r, c):
    return stand_x(grid, hero, r, c) is not None


def inside(grid, hero, x):
    return x - hero.half >= 0 and x + hero.half <= grid.w * T


PROGRAMS = [[(0, 0)]]
for _d in (-1, 1):
    PROGRAMS.append([(0, _d)])
    for _k in (8, 16, 24):
        PROGRAMS.append([(0, 0), (_k, _d)])
    for _k in (8, 16, 24, 32, 48):
        PROGRAMS.append([(0, _d), (_k, 0)])
    for _k in (12, 24):
        PROGRAMS.append([(0, _d), (_k, -_d)])


def program_input(program, frame60):
    d = 0
    for start, value in program:
        if frame60 >= start:
            d = value
    return d


def landing(grid, hero, body):
    """The standing place a landed body ends on, or None."""
    r = int(round(body.y / T))
    c = int(math.floor(body.x / T))
    for cc in sorted(range(int((body.x - hero.half) // T), int((body.x + hero.half) // T) + 1),
                     key=lambda k: abs(k - c)):
        if standable(grid, hero, r, cc):
            return (r, cc)
    return None


# Steps a landed body stays on a floor that holds no standing place before it counts as stuck there.
REST_STEPS = 6


def flight(grid, hero, x, y, program, launch=None, walk_off=False):
    """Simulates one flight of a hero standing at (x, y): ("land", place) on a standing place, ("out", side)
    when the body leaves the grid at its left or right side, ("stuck", (x, y)) when it comes to rest where no
    standing place is (wedged), or None (fell out of the bottom, never left the floor, or flew too long).
    A body that touches a floor only with a corner and slides on is still flying.  One held against a wall
    rests on it where its feet meet the edge between two of the wall's cells; letting go, it slides down."""
    dt = 1.0 / PHYSICS_RATE
    body = Body(hero, grid, x, y)
    steps = int(FLIGHT_SECONDS * PHYSICS_RATE)
    airborne = False
    resting = 0
    let_go = False
    for i in range(steps):
        d = 0 if let_go else program_input(program, i * 60 // PHYSICS_RATE)
        if i == 0 and not walk_off:
            body.vy = -(launch if launch is not None else hero.jumpspeed)
            body.jumping = True
        body.step(d, dt)
        if body.x - hero.half < 0:
            return ("out", "left")
        if body.x + hero.half > grid.w * T:
            return ("out", "right")
        if body.y > grid.h * T:
            return None
        if not body.on_floor:
            airborne = True
            resting = 0
        elif airborne and not body.jumping:
            place = landing(grid, hero, body)
            if place is not None:
                return ("land", place)
            resting += 1
            if resting >= REST_STEPS:
                if let_go:
                    return ("stuck", (body.x, body.y))
                let_go, resting = True, 0
        elif walk_off and i > PHYSICS_RATE:
            return None  # walked along the floor and never left it
    return None


def tile_grid(world, folder, name):
    """The Grid of a written tile, its objects and the tileset's flags."""
    with open(os.path.join(world, folder, "Terrain.tsj")) as f:
        ts = json.load(f)
    flags = {}
    for t in ts.get("tiles", []):
        p = {q["name"]: q["value"] for q in t.get("properties", [])}
        flags[t["id"] + 1] = SOLID if p.get("solid") else ONEWAY if p.get("oneway") else 0
    with open(os.path.join(world, folder, "PreBuilts", name + ".tmj")) as f:
        m = json.load(f)
    data = next(l for l in m["layers"] if l["name"] == "Terrain")["data"]
    w, h = m["width"], m["height"]
    rows = [[flags.get(data[r * w + c], 0) for c in range(w)] for r in range(h)]
    objs = [o for l in m["layers"] if l.get("type") == "objectgroup" for o in l.get("objects", [])]
    return Grid(rows), objs


class TileReach:
    """Standing places and moves of one tile, and the places it must connect."""

    def __init__(self, hero, grid, objs, borders):
        self.hero, self.grid = hero, grid
        self.targets = {}           # place -> what stands there
        self.problems = []
        pads = []
        for o in objs:
            props = {p["name"]: p["value"] for p in o.get("properties", [])}
            if o["type"] == "Prop" and props.get("prefab", "").endswith("/LaunchPad"):
                pads.append((o["x"], o["y"], float(props.get("launchspeed", 1000))))
        self.pads = pads
        self.places = [(r, c) for r in range(grid.h + 1) for c in range(grid.w) if standable(grid, hero, r, c)]
        self.edges = {}             # place -> places one move leads to, for the places explored
        self.exits = {}             # place -> flights that leave the tile: (side, start x, program, launch, walk off)
        self.stuck = {}             # place -> where a flight from it wedges the body
        for side, c in borders:
            self.want((26, c), side + " border")
        for o in objs:
            kind = o["type"]
            if kind in ("WorldNode", "FinalBossSpawnNode"):
                pts = [(o["x"] + q["x"], o["y"] + q["y"]) for q in o.get("polyline", [])]
                xs = [x for x, _ in pts]
                y = pts[0][1]
                for x in (min(xs), (min(xs) + max(xs)) / 2, max(xs)):
                    what = "%s %d" % (kind, o["id"]) if x != (min(xs) + max(xs)) / 2 else \
                        "altar spot on %s %d" % (kind, o["id"])
                    self.want_point(x, y, what)
            elif kind == "BossAltarLocation":
                self.want_point(o["x"], o["y"], "BossAltarLocation")
            elif kind == "Prop":
                props = {p["name"]: p["value"] for p in o.get("properties", [])}
                self.want_point(o["x"], o["y"], "Prop %s" % props.get("prefab", "?").split("/")[-1])

    def explore(self, starts):
        """Works out the moves of every place reachable from starts (and of those only)."""
        here = set(self.places)
        todo = [p for p in starts if p not in self.edges]
        while todo:
            p = todo.pop()
            if p in self.edges:
                continue
            self.edges[p] = set()
            for outcome, how in self.moves(*p, flights=p in self.launch_places()):
                if outcome[0] == "land" and outcome[1] in here and outcome[1] != p:
                    self.edges[p].add(outcome[1])
                    if outcome[1] not in self.edges:
                        todo.append(outcome[1])
                elif outcome[0] == "out":
                    self.exits.setdefault(p, []).append((outcome[1],) + how)
                elif outcome[0] == "stuck":
                    self.stuck.setdefault(p, outcome[1])

    def want_point(self, x, y, what):
        self.want((int(round(y / T)), int(min(max(x, 0), self.grid.w * T - 1) // T)), what)

    def want(self, place, what):
        if place not in self.places:
            # a spot under a low ceiling or beside a wall: the nearest standing place of its floor counts
            r, c = place
            near = [p for p in self.places if p[0] == r and abs(p[1] - c) <= 2]
            if not near:
                self.problems.append("%s at column %d row %d has no room for the hero" % (what, c, r))
                return
            place = min(near, key=lambda p: abs(p[1] - c))
        self.targets.setdefault(place, what)

    def launch_places(self):
        """Where flights are tried: both ends of every floor and every third place between; walking links the rest."""
        if getattr(self, "_launch", None) is None:
            here = set(self.places)
            self._launch = set()
            for r, c in self.places:
                run_start = (r, c - 1) not in here
                if run_start:
                    e = c
                    while (r, e + 1) in here:
                        e += 1
                    for k in range(c, e + 1):
                        if k - c < 2 or e - k < 2 or (k - c) % 3 == 0:
                            self._launch.add((r, k))
        return self._launch

    def moves(self, r, c, flights=True):
        """The outcomes of every move from standing place (r, c), each with how it was flown."""
        g, hero = self.grid, self.hero
        x = stand_x(g, hero, r, c)
        tries = []
        out = []
        for d in (-1, 1):
            c2 = c + d
            if standable(g, hero, r, c2):
                out.append((("land", (r, c2)), None))
            elif 0 <= c2 < g.w and g.at(r, c2) == 0:
                tries += [(program, None, True) for program in ([(0, d)], [(0, d), (8, 0)], [(0, d), (8, -d)])]
        if flights:
            tries += [(program, None, False) for program in PROGRAMS]
        for px, py, speed in self.pads:
            if abs(py - r * T) < 1 and abs(px - x) < 48 + hero.half:
                tries += [(program, speed, False) for program in PROGRAMS]
        for program, launch, walk_off in tries:
            outcome = flight(g, hero, x, r * T, program, launch, walk_off)
            if outcome is not None:
                out.append((outcome, (x, program, launch, walk_off)))
        return out


def closure(edges, start, backward=False):
    """The places reachable from start (or, backward, those start is reachable from)."""
    if backward:
        back = {}
        for p, ns in edges.items():
            for n in ns:
                back.setdefault(n, set()).add(p)
        edges = back
    seen = {start}
    q = deque([start])
    while q:
        p = q.popleft()
        for n in edges.get(p, ()):
            if n not in seen:
                seen.add(n)
                q.append(n)
    return seen


def unreached(graph_edges, targets):
    """The targets not in one strongly connected part with the first, and the traps: places the hero can
    get to from there but not back from."""
    if not targets:
        return [], []
    start = next(iter(targets))
    fwd = closure(graph_edges, start)
    bwd = closure(graph_edges, start, backward=True)
    lost = [(p, what) for p, what in targets.items() if p not in fwd or p not in bwd]
    return lost, sorted(fwd - bwd)


def describe(start_what, lost):
    return "; ".join("%s (column %d row %d) and %s are not reachable from each other" % (what, p[1], p[0],
                                                                                         start_what)
                     for p, what in lost)


def describe_traps(edges, traps, name=lambda p: "column %d row %d" % (p[1], p[0])):
    """The trapped places as floors (row, columns), each with a place it is entered from."""
    trapped = set(traps)
    entry = {}
    for p, ns in edges.items():
        if p not in trapped:
            for n in ns:
                if n in trapped:
                    entry.setdefault(n, p)
    out = []
    run = []
    for p in sorted(trapped) + [None]:
        if run and (p is None or not same_floor(run[-1], p)):
            first, last = run[0], run[-1]
            src = next((entry[q] for q in run if q in entry), None)
            text = name(first) if first == last else "%s to %s" % (name(first), name(last))
            out.append(text + (" (got into from %s)" % name(src) if src is not None else ""))
            run = []
        if p is not None:
            run.append(p)
    return "; ".join(out)


def same_floor(p, q):
    """q is the place right of p on the same floor (places are (row, column) or (tag, (row, column)))."""
    if isinstance(p[-1], tuple):
        return p[0] == q[0] and same_floor(p[1], q[1])
    return p[0] == q[0] and q[1] == p[1] + 1


def borders_of(name, kind, w):
    """The seams a tile meets its neighbours at: (side, standing column)."""
    if kind == "inner":
        return [("left", 1), ("right", w - 2)]
    return [("right", w - 2)] if name.startswith("Left") else [("left", 1)]


def tile_reach(args):
    """One tile of the written world alone (see tile_result)."""
    world, folder, name, kind, players = args
    grid, objs = tile_grid(world, folder, name)
    return tile_result(Hero(players), (folder, name), grid, objs, borders_of(name, kind, grid.w))


def short_tile_problems(args):
    """The problems of one tile for the heroes no taller than a height, where they stand in places the
    tallest has no room in (low passages): those may lead them where he never gets."""
    world, folder, name, kind, players, tallest = args
    grid, objs = tile_grid(world, folder, name)
    hero, short = Hero(players), Hero(players, tallest)
    if all(standable(grid, hero, r, c) for r in range(grid.h + 1) for c in range(grid.w)
           if standable(grid, short, r, c)):
        return (folder, name), []
    return (folder, name), tile_result(short, (folder, name), grid, objs, borders_of(name, kind, grid.w))["problems"]


def tile_result(hero, tile, grid, objs, borders):
    """One tile alone: its problems, and what its neighbours need to be checked beside it."""
    tr = TileReach(hero, grid, objs, borders)
    tr.explore(tr.targets)
    lost, traps = unreached(tr.edges, tr.targets)
    start = next(iter(tr.targets.values()), "")
    problems = list(tr.problems)
    if lost:
        problems.append("the %s without items: %s" % (hero.name, describe(start, lost)))
    if traps:
        problems.append("the %s without items gets into places he cannot get back out of: %s"
                        % (hero.name, describe_traps(tr.edges, traps)))
    for p, (x, y) in sorted(tr.stuck.items()):
        problems.append("the %s wedges at (%d, %d), where his feet find no floor, jumping from column %d row %d"
                        % (hero.name, x, y, p[1], p[0]))
    return {"tile": tile, "problems": problems, "edges": tr.edges, "targets": tr.targets,
            "rows": grid.rows, "objs": objs, "borders": borders, "exits": tr.exits,
            "unexplored": [p for p in tr.places if p not in tr.edges],
            "left": [p for p, what in tr.targets.items() if what == "left border"],
            "right": [p for p, what in tr.targets.items() if what == "right border"]}


def may_land(hero, r0, x0, launch, walk_off, r, x):
    """Whether a flight from feet (x0, row r0) can come down on row r near x at all: no higher than the
    jump rises, no farther than the hero runs in the time it takes."""
    rise = 0.0 if walk_off else (launch or hero.jumpspeed) ** 2 / (2 * hero.gravity)
    if r * T < r0 * T - rise - T:
        return False
    fall = max(0.0, r * T - (r0 * T - rise)) + T
    seconds = (0.0 if walk_off else (launch or hero.jumpspeed) / hero.gravity) + \
        math.sqrt(2 * fall / hero.gravity) + 2 * REST_STEPS / PHYSICS_RATE
    return abs(x - x0) <= hero.speed * min(seconds, FLIGHT_SECONDS) + 2 * T


def pair_reach(args):
    """Two neighbours side by side: no trap across their seam.  Each tile alone has all its places
    joined and no trap, and walking across the seam joins the two; what is new beside a neighbour are the
    flights from one tile into the other.  Those that can come down on a place neither tile's own moves
    reach are flown again over both tiles, and if one lands there, the hero must get back from it."""
    a, b, players = args
    hero = Hero(players)
    tiles = (a, b)
    names = (a["tile"][1], b["tile"][1])
    wa = len(a["rows"][0])
    offset = (0, wa * T)
    toward = ("right", "left")     # the side each tile meets the other at
    aside = [(0, p) for p in a["unexplored"]] + [(1, p) for p in b["unexplored"]]
    if not aside:
        return names, []
    both = Grid([ra + rb for ra, rb in zip(a["rows"], b["rows"])])
    edges = {}
    for tag, t in enumerate(tiles):
        for p, ns in t["edges"].items():
            edges[(tag, p)] = {(tag, n) for n in ns}
    for x in a["right"]:
        for y in b["left"]:
            edges[(0, x)].add((1, y))
            edges[(1, y)].add((0, x))
    pending = []
    for tag, t in enumerate(tiles):
        for p, flights in t["exits"].items():
            for side, x, program, launch, walk_off in flights:
                x += offset[tag]
                if side == toward[tag] and any(may_land(hero, p[0], x, launch, walk_off, q[1][0],
                                                        offset[q[0]] + q[1][1] * T + T / 2) for q in aside):
                    pending.append(((tag, p), x, program, launch, walk_off))
    reaches = [None, None]
    stuck = []
    found_new = False
    while pending:
        src, x, program, launch, walk_off = pending.pop()
        outcome = flight(both, hero, x, src[1][0] * T, program, launch, walk_off)
        if outcome is None or outcome[0] == "out":
            continue
        if outcome[0] == "stuck":
            stuck.append((src, outcome[1]))
            continue
        r, c = outcome[1]
        q = (0, (r, c)) if c < wa else (1, (r, c - wa))
        if q == src:
            continue
        edges[src].add(q)
        if q in edges:
            continue
        # the hero gets where his moves in that tile alone never take him: every move from there
        found_new = True
        tag = q[0]
        if reaches[tag] is None:
            t = tiles[tag]
            reaches[tag] = TileReach(hero, Grid(t["rows"]), t["objs"], t["borders"])
            reaches[tag].edges = {p: set(ns) for p, ns in tiles[tag]["edges"].items()}
        tr = reaches[tag]
        known = set(tr.edges)
        tr.explore([q[1]])
        for p in set(tr.edges) - known:
            edges[(tag, p)] = {(tag, n) for n in tr.edges[p]}
            for side, x, program, launch, walk_off in tr.exits.get(p, ()):
                if side == toward[tag]:
                    pending.append(((tag, p), x + offset[tag], program, launch, walk_off))

    def name(q):
        return "%s column %d row %d" % (names[q[0]], q[1][1], q[1][0])
    problems = ["the %s wedges at (%d, %d) jumping from %s" % (hero.name, x, y, name(q)) for q, (x, y) in stuck]
    if found_new:
        _, traps = unreached(edges, {(0, p): w for p, w in a["targets"].items()})
        if traps:
            problems.append("the %s gets into places he cannot get back out of: %s"
                            % (hero.name, describe_traps(edges, traps, name)))
    return names, problems
