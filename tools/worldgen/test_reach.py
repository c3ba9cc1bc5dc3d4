#!/usr/bin/env python3
"""The reach walk on small drawn tiles: pits a hero falls into and cannot climb out of, low ceilings that
box him in, and traps that only a neighbour's ledge leads into."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reach  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYERS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "CHARACTERS", "Players"))
HERO = reach.Hero(PLAYERS)
ROWS = 34


def tile(picture):
    """A tile from its lowest rows drawn as text ('#' solid, '=' one-way, '.' air); air above, solid below."""
    lines = picture.strip("\n").split("\n")
    w = len(lines[0])
    drawn = [[{"#": reach.SOLID, "=": reach.ONEWAY}.get(ch, 0) for ch in line] for line in lines]
    rows = [[0] * w for _ in range(ROWS - len(drawn))] + drawn
    return reach.Grid(rows)


def alone(grid):
    return reach.tile_result(HERO, ("Test", "tile"), grid, [], reach.borders_of("tile", "inner", grid.w))


# Rows 16 to 33 of a tile: the surface at row 26, as at every seam.
def pit(width, depth, rim=0):
    """A flat tile with a pit of the given width and depth (in tiles) in its middle, its rim raised."""
    lines = []
    for r in range(16, ROWS):
        line = ""
        for c in range(30):
            inside = 12 <= c < 12 + width
            beside = c in (11, 12 + width)
            top = 26 + depth if inside else 26 - rim if beside else 26
            line += "#" if r >= top else "."
        lines.append(line)
    return tile("\n".join(lines))


class TrapTest(unittest.TestCase):
    def test_pits(self):
        # (width, depth, rim, trapped): the lowest jump rises 140 px, four tiles and a bit
        for width, depth, rim, trapped in ((3, 3, 0, False), (2, 4, 0, False), (3, 5, 0, True), (2, 6, 0, True),
                                           (1, 8, 0, False), (4, 2, 3, True)):
            with self.subTest(width=width, depth=depth, rim=rim):
                problems = alone(pit(width, depth, rim))["problems"]
                self.assertEqual(any("cannot get back out" in p for p in problems), trapped, problems)

    def test_landing_boxed_in_under_low_capitals(self):
        # a landing jumped onto from below through its one-way floor, with capitals two tiles over its ends:
        # the body is too tall to walk off it, and every jump ends on a capital or back on it
        grid = tile("""
##############################
........##..........##........
........##..........##........
........##..........##........
........##..........##........
........##..........##........
.......####........####.......
..............................
..............................
...........========...........
..............................
..............................
.............====.............
..............................
..............................
..............................
##############################
##############################
##############################
##############################
##############################
##############################
##############################
##############################
""")
        problems = alone(grid)["problems"]
        self.assertTrue(any("cannot get back out" in p and "column 11 row 19 to column 18 row 19" in p
                            for p in problems), problems)

    def test_trap_only_the_shorter_heroes_fit_into(self):
        # a passage three tiles high (96 px) under a roof the tallest hero walks over, with a pit in it
        grid = tile("""
....................................
..........################..........
..........################..........
...###....................####......
...###....................####......
...###....................####......
################...#################
################...#################
################...#################
################...#################
################...#################
################...#################
################...#################
####################################
""")
        self.assertEqual(alone(grid)["problems"], [])
        short = reach.Hero(PLAYERS, 92)
        problems = reach.tile_result(short, ("Test", "tile"), grid, [], reach.borders_of("tile", "inner", grid.w))[
            "problems"]
        self.assertTrue(any("cannot get back out" in p and "column 16 row 33" in p for p in problems), problems)

    def test_trap_only_a_neighbours_ledge_leads_into(self):
        # the left tile has a ledge a hero climbs near its right seam; from it he jumps over the seam into
        # a cup hanging over the right tile's floor, whose rim is too high to reach from that tile alone
        left = tile("""
...........#####....
...........#####....
...........#####....
...........#####....
........#########...
........#########...
........#########...
........#########...
####################
####################
####################
####################
####################
####################
####################
####################
""")
        right = tile("""
...#...#............
...#...#............
...#...#............
...#...#............
...#...#............
...#####............
....................
....................
....................
....................
####################
####################
####################
####################
####################
####################
####################
####################
""")
        a, b = alone(left), alone(right)
        self.assertEqual(a["problems"], [])
        self.assertEqual(b["problems"], [])
        _, problems = reach.pair_reach((a, b, PLAYERS))
        self.assertTrue(any("cannot get back out" in p and "tile column 4 row 21" in p for p in problems),
                        problems)
        _, problems = reach.pair_reach((b, a, PLAYERS))
        self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
