#!/usr/bin/env python3
"""The strength tables of korvo_gtp, played with scripts/match.py; each
prints in Markdown, and the games' SGF files and summaries go under --out.

--table levels (the default): levels 1 to 6 against GNU Go level 1 and
against Korvo level 6, on 9 x 9.

--table search: the search's levels 7 to 10 against GNU Go level 1 and
level 10, on 9 x 9 and 19 x 19, with Korvo's seconds per move and, over
the games that ended with two passes, how far Korvo's final_status_list
dead agrees with GNU Go's. Cells are played in batches, round robin, so a
run stopped early still leaves every cell some games; --report prints the
table of the batches played so far without playing more.

  scripts/strength.py --games 40 --jobs 4 --out build/strength
  scripts/strength.py --table search --games 100 --games-19 20 --jobs 5 --threads 3 --out build/strength
"""

import argparse
import glob
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import match  # noqa: E402

GNUGO = "/usr/games/gnugo --mode gtp --level {level}"


def cell_text(s, seconds=False):
    text = (f"{s['a_wins']}-{s['b_wins']}" + (f"-{s['draws']}" if s["draws"] else "") +
            f" ({100 * s['a_win_rate']:.0f}% ± {100 * s['standard_error']:.0f}), "
            + (f"{s['a_mean_margin']:+.1f}" if s["a_mean_margin"] is not None else "no count"))
    if seconds:
        text += f", {s['a_seconds_per_move']:.2f} s"
    return text


def run_match(args, a, name_a, b, name_b, games, size, seed, out, summary, extra=()):
    os.makedirs(out, exist_ok=True)
    cmd = [sys.executable, os.path.join(HERE, "match.py"), "--a", a, "--name-a", name_a, "--b", b,
           "--name-b", name_b, "--games", str(games), "--size", str(size), "--opening", str(args.opening),
           "--seed", str(seed), "--jobs", str(args.jobs), "--sgf-dir", out, "--json", summary, *extra]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, text=True)
    with open(summary.replace(".json", ".txt"), "w", encoding="utf-8") as f:
        f.write(done.stdout)
    return done.returncode == 0


def levels_table(args):
    opponents = [("GNU Go level 1", GNUGO.format(level=1)),
                 ("Korvo level 6", f"{args.engine} --level 6 --seed {{seed}}7")]
    rows = []
    failed = False
    for level in [int(x) for x in args.levels.split(",")]:
        row = [f"Korvo level {level}"]
        for name, command in opponents:
            out = os.path.join(args.out, f"level{level}-vs-{name.split()[0].lower()}")
            summary = os.path.join(out, "summary.json")
            failed |= not run_match(args, f"{args.engine} --level {level} --seed {{seed}}", f"Korvo level {level}",
                                    command, name, args.games, 9, args.seed, out, summary)
            with open(summary, encoding="utf-8") as f:
                s = json.load(f)["summary"]
            row.append(cell_text(s))
            print(f"{row[0]} vs {name}: {row[-1]}, illegal {s['illegal']}, errors {s['errors']}, "
                  f"move limit {s['move_limit']}, {s['average_moves']:.0f} moves on average", file=sys.stderr)
        rows.append(row)
    print(f"| Korvo, {args.games} games per cell | vs " + " | vs ".join(n for n, _ in opponents) + " |")
    print("|---|" + "---|" * len(opponents))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 1 if failed else 0


def search_cells(args):
    cells = []
    for size in [int(x) for x in args.sizes.split(",")]:
        for level in [int(x) for x in args.levels.split(",")]:
            for gnugo in [int(x) for x in args.gnugo.split(",")]:
                cells.append((size, level, gnugo))
    # The cells the goal is measured on come first.
    cells.sort(key=lambda c: (c[2] != 10 or c[1] != 10, c[0], -c[1], c[2]))
    return cells


def cell_dir(args, cell):
    size, level, gnugo = cell
    return os.path.join(args.out, f"search-{size}x{size}-level{level}-vs-gnugo{gnugo}")


def cell_summary(args, cell):
    """The games of every batch of a cell, counted as one match."""
    size, level, gnugo = cell
    results = []
    for path in sorted(glob.glob(os.path.join(cell_dir(args, cell), "batch-*.json"))):
        with open(path, encoding="utf-8") as f:
            results += json.load(f)["games"]
    if not results:
        return None
    names = argparse.Namespace(name_a=f"Korvo level {level}", name_b=f"GNU Go level {gnugo}", size=size,
                               komi=args.komi)
    return match.summarise(names, results)


def search_table(args):
    cells = search_cells(args)
    goal = {9: args.games, 19: args.games_19}
    failed = False
    if not args.report:
        batch = 0
        while True:
            pending = [c for c in cells if len(glob.glob(os.path.join(cell_dir(args, c), "batch-*.json"))) * args.batch
                       < goal[c[0]]]
            if not pending:
                break
            for cell in pending:
                size, level, gnugo = cell
                out = cell_dir(args, cell)
                done = len(glob.glob(os.path.join(out, "batch-*.json")))
                if done * args.batch >= goal[size]:
                    continue
                korvo = f"{args.engine} --level {level} --seed {{seed}} --threads {args.threads}"
                summary = os.path.join(out, f"batch-{done:03d}.json")
                failed |= not run_match(args, korvo, f"Korvo level {level}", GNUGO.format(level=gnugo),
                                        f"GNU Go level {gnugo}", min(args.batch, goal[size] - done * args.batch), size,
                                        args.seed * 100 + done, os.path.join(out, f"games-{done:03d}"), summary,
                                        ["--dead-status"])
                s = cell_summary(args, cell)
                print(f"{size}x{size} level {level} vs GNU Go {gnugo}: {s['games']} games, {cell_text(s, True)}",
                      file=sys.stderr)
            batch += 1
    for size in [int(x) for x in args.sizes.split(",")]:
        print(f"\n| Korvo on {size} x {size} | vs GNU Go level 1 | vs GNU Go level 10 |")
        print("|---|---|---|")
        for level in sorted({c[1] for c in cells}):
            row = [f"Korvo level {level}"]
            for gnugo in (1, 10):
                s = cell_summary(args, (size, level, gnugo))
                row.append(f"{cell_text(s, True)} ({s['games']} games)" if s else "not played")
            print("| " + " | ".join(row) + " |")
    dead = [cell_summary(args, c) for c in cells]
    dead = [s for s in dead if s]
    games = sum(s["dead_games"] for s in dead)
    agreeing = sum(s["dead_games_agreeing"] for s in dead)
    stones = sum(s["dead_stones"] for s in dead)
    disagree = sum(s["dead_disagree"] for s in dead)
    print(f"\nfinal_status_list dead against GNU Go's after two passes: {agreeing} of {games} games agree on "
          f"every stone; {disagree} of {stones} stones judged differently")
    return 1 if failed else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--engine", default=os.path.join(HERE, "..", "build", "bin", "korvo_gtp"))
    p.add_argument("--table", choices=("levels", "search"), default="levels")
    p.add_argument("--games", type=int, default=40, help="games per cell (on 9 x 9 for the search table)")
    p.add_argument("--games-19", type=int, default=20, help="games per 19 x 19 cell of the search table")
    p.add_argument("--opening", type=int, default=2)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--threads", type=int, default=1, help="search threads of each Korvo (search table)")
    p.add_argument("--levels", default="")
    p.add_argument("--sizes", default="9,19")
    p.add_argument("--gnugo", default="1,10", help="search table: GNU Go's levels to play")
    p.add_argument("--komi", type=float, default=6.5)
    p.add_argument("--batch", type=int, default=10, help="search table: games per batch of a cell")
    p.add_argument("--report", action="store_true", help="search table: only print what has been played")
    p.add_argument("--out", default="strength")
    args = p.parse_args()
    if args.table == "levels":
        args.levels = args.levels or "1,2,3,4,5,6"
        return levels_table(args)
    args.levels = args.levels or "7,8,9,10"
    return search_table(args)


if __name__ == "__main__":
    sys.exit(main())
