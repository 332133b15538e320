#!/usr/bin/env python3
"""The strength table of korvo_gtp: every level against GNU Go level 1 and
against Korvo level 6, on 9 x 9, with scripts/match.py. Prints the table in
Markdown; the games' SGF files and summaries go under --out.

  scripts/strength.py --games 40 --jobs 4 --out build/strength
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GNUGO = "/usr/games/gnugo --mode gtp --level 1"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--engine", default=os.path.join(HERE, "..", "build", "bin", "korvo_gtp"))
    p.add_argument("--games", type=int, default=40)
    p.add_argument("--opening", type=int, default=2)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--levels", default="1,2,3,4,5,6")
    p.add_argument("--out", default="strength")
    args = p.parse_args()

    opponents = [("GNU Go level 1", GNUGO), ("Korvo level 6", f"{args.engine} --level 6 --seed {{seed}}7")]
    rows = []
    failed = False
    for level in [int(x) for x in args.levels.split(",")]:
        row = [f"Korvo level {level}"]
        for name, command in opponents:
            tag = f"level{level}-vs-{name.split()[0].lower()}"
            out = os.path.join(args.out, tag)
            os.makedirs(out, exist_ok=True)
            summary = os.path.join(out, "summary.json")
            cmd = [sys.executable, os.path.join(HERE, "match.py"),
                   "--a", f"{args.engine} --level {level} --seed {{seed}}", "--name-a", f"Korvo level {level}",
                   "--b", command, "--name-b", name, "--games", str(args.games), "--size", "9",
                   "--opening", str(args.opening), "--seed", str(args.seed), "--jobs", str(args.jobs),
                   "--sgf-dir", out, "--json", summary]
            done = subprocess.run(cmd, stdout=subprocess.PIPE, text=True)
            with open(os.path.join(out, "games.txt"), "w", encoding="utf-8") as f:
                f.write(done.stdout)
            failed |= done.returncode != 0
            with open(summary, encoding="utf-8") as f:
                s = json.load(f)["summary"]
            row.append(f"{s['a_wins']}-{s['b_wins']}" + (f"-{s['draws']}" if s["draws"] else "") +
                       f" ({100 * s['a_win_rate']:.0f}% ± {100 * s['standard_error']:.0f}),"
                       f" {s['a_mean_margin']:+.1f}")
            print(f"{row[0]} vs {name}: {row[-1]}, illegal {s['illegal']}, errors {s['errors']}, "
                  f"move limit {s['move_limit']}, {s['average_moves']:.0f} moves on average", file=sys.stderr)
        rows.append(row)
    print(f"| Korvo, {args.games} games per cell | vs " + " | vs ".join(n for n, _ in opponents) + " |")
    print("|---|" + "---|" * len(opponents))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
