#!/usr/bin/env python3
"""Plays two GTP engines against each other and counts the results.

Each game starts fresh engine processes. Colours alternate: engine A takes
black in the even games. An optional number of random opening moves (legal
for the referee, drawn from --seed) is played into both engines first. A game
ends after two passes in a row, a resignation, an illegal or failed move
(the mover loses), or the move limit. GNU Go referees: it receives every
move as the game goes and gives the result with final_score. One SGF per
game goes to --sgf-dir; the summary gives the wins, A's win rate and its
standard error (a jigo counts half a win for each side).

Example:
  scripts/match.py --a "build/bin/korvo_gtp --level 6 --seed {seed}" \\
      --b "/usr/games/gnugo --mode gtp --level 1" --games 20 --size 9
"""

import argparse
import concurrent.futures
import datetime
import json
import math
import os
import queue
import random
import shlex
import subprocess
import sys
import threading
import time

REFEREE = "/usr/games/gnugo --mode gtp --level 1 --never-resign"
COLUMNS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"
REPLY_SECONDS = 120.0


class EngineError(Exception):
    pass


class Engine:
    """One GTP engine process; commands are sent and answered one by one."""

    def __init__(self, command, name):
        self.name = name
        self.proc = subprocess.Popen(
            shlex.split(command), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def send(self, command):
        """Returns (ok, text) for one command."""
        try:
            self.proc.stdin.write(command + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise EngineError(f"{self.name}: engine closed its input")
        reply = None
        text = []
        while True:
            try:
                line = self.lines.get(timeout=REPLY_SECONDS)
            except queue.Empty:
                raise EngineError(f"{self.name}: no reply to '{command}'")
            if line is None:
                raise EngineError(f"{self.name}: engine ended during '{command}'")
            line = line.replace("\r", "").replace("\t", " ").rstrip("\n")
            if reply is None:
                if not line or line[0] not in "=?":
                    continue  # junk before a reply
                reply = line[0] == "="
                rest = line[1:].lstrip("0123456789").strip()
                text.append(rest)
            elif not line.strip():
                return reply, "\n".join(text).strip()
            else:
                text.append(line.rstrip())

    def close(self):
        try:
            self.send("quit")
        except EngineError:
            pass
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def sgf_point(vertex, size):
    if vertex.lower() == "pass":
        return ""
    x = COLUMNS.index(vertex[0].upper())
    y = size - int(vertex[1:])
    return chr(ord("a") + x) + chr(ord("a") + y)


def sgf_text(text):
    return text.replace("\\", "\\\\").replace("]", "\\]")


def write_sgf(path, size, komi, black, white, moves, result):
    date = datetime.date.today().isoformat()
    black, white, result = sgf_text(black), sgf_text(white), sgf_text(result)
    head = (f"(;FF[4]GM[1]SZ[{size}]CA[UTF-8]AP[match.py:1]KM[{komi}]"
            f"PB[{black}]PW[{white}]DT[{date}]RE[{result}]")
    body = "".join(f";{c}[{sgf_point(v, size)}]" for c, v in moves)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + "\n" + body + ")\n")


def dead_points(engine):
    ok, text = engine.send("final_status_list dead")
    if not ok:
        raise EngineError(f"{engine.name}: final_status_list dead failed: {text}")
    return {v.upper() for v in text.split()}


def compare_dead(a, referee, size):
    """A's dead stones against the referee's after two passes: the points
    both call dead, the points only one of them does, and the stones on the
    board (every point either judges)."""
    ok, black = referee.send("list_stones black")
    ok2, white = referee.send("list_stones white")
    stones = len(black.split()) + len(white.split()) if ok and ok2 else 0
    mine, theirs = dead_points(a), dead_points(referee)
    return {"both": len(mine & theirs), "only_a": len(mine - theirs), "only_referee": len(theirs - mine),
            "stones": stones}


def setup(engine, size, komi):
    for command in (f"boardsize {size}", "clear_board", f"komi {komi}"):
        ok, text = engine.send(command)
        if not ok:
            raise EngineError(f"{engine.name}: '{command}' failed: {text}")


def play_game(args, index):
    """Plays game `index`; returns a dict with the result."""
    seed = args.seed * 1000 + index
    a_black = index % 2 == 0
    names = {"A": args.name_a, "B": args.name_b}
    commands = {"A": args.a.format(seed=seed), "B": args.b.format(seed=seed)}
    by_colour = {"b": "A" if a_black else "B", "w": "B" if a_black else "A"}
    engines = {}
    result = {"game": index, "black": names[by_colour["b"]], "white": names[by_colour["w"]],
              "illegal": None, "error": None, "moves": 0}
    moves = []
    try:
        for key in ("A", "B"):
            engines[key] = Engine(commands[key], names[key])
        referee = Engine(args.referee, "referee")
        engines["referee"] = referee
        for e in engines.values():
            setup(e, args.size, args.komi)

        rng = random.Random(seed)
        colour = "b"
        for _ in range(args.opening):
            points = [COLUMNS[x] + str(y + 1) for x in range(args.size) for y in range(args.size)]
            rng.shuffle(points)
            for v in points:
                ok, legal = referee.send(f"is_legal {colour} {v}")
                if ok and legal == "1":
                    break
            for e in engines.values():
                ok, text = e.send(f"play {colour} {v}")
                if not ok:
                    raise EngineError(f"{e.name}: opening move {colour} {v} refused: {text}")
            moves.append((colour.upper(), v))
            colour = "w" if colour == "b" else "b"

        passes = 0
        winner = None
        while passes < 2 and len(moves) < args.max_moves:
            mover = by_colour[colour]
            other = by_colour["w" if colour == "b" else "b"]
            started = time.monotonic()
            ok, vertex = engines[mover].send(f"genmove {colour}")
            if mover == "A":
                result["a_seconds"] = result.get("a_seconds", 0.0) + time.monotonic() - started
                result["a_moves"] = result.get("a_moves", 0) + 1
            if not ok:
                result["error"] = f"{names[mover]}: genmove failed: {vertex}"
                winner = other
                break
            vertex = vertex.split()[0] if vertex else ""
            if vertex.lower() == "resign":
                winner = other
                result["resigned"] = names[mover]
                break
            ok, text = referee.send(f"play {colour} {vertex}")
            if not ok:
                result["illegal"] = f"{names[mover]} played {colour} {vertex}: {text}"
                winner = other
                break
            ok, text = engines[other].send(f"play {colour} {vertex}")
            if not ok:
                result["error"] = f"{names[other]} refused {colour} {vertex}: {text}"
                winner = mover
                break
            moves.append((colour.upper(), vertex))
            passes = passes + 1 if vertex.lower() == "pass" else 0
            colour = "w" if colour == "b" else "b"

        if winner is not None:
            colour_of = {v: k for k, v in by_colour.items()}
            sgf_result = colour_of[winner].upper() + "+" + ("R" if "resigned" in result else "F")
        else:
            ok, sgf_result = referee.send("final_score")
            if not ok:
                raise EngineError(f"referee: final_score failed: {sgf_result}")
            result["limit"] = passes < 2
            if args.dead_status and passes >= 2:
                result["dead"] = compare_dead(engines["A"], referee, args.size)
            if sgf_result.startswith(("B+", "W+")):
                winner = by_colour[sgf_result[0].lower()]
        result["result"] = sgf_result
        result["winner"] = names[winner] if winner else None
    except EngineError as e:
        result["error"] = str(e)
        result["result"] = "Void"
        result["winner"] = None
    finally:
        for e in engines.values():
            e.close()
    result["moves"] = len(moves)
    if args.sgf_dir:
        os.makedirs(args.sgf_dir, exist_ok=True)
        write_sgf(os.path.join(args.sgf_dir, f"game-{index:03d}.sgf"), args.size, args.komi,
                  result["black"], result["white"], moves, result["result"])
    return result


def summarise(args, results):
    played = [r for r in results if r["result"] != "Void"]
    a_wins = sum(1 for r in played if r["winner"] == args.name_a)
    b_wins = sum(1 for r in played if r["winner"] == args.name_b)
    draws = len(played) - a_wins - b_wins
    n = len(played)
    # A's score margin over the games the referee counted.
    margins = []
    for r in played:
        text = r["result"]
        if text == "0":
            margins.append(0.0)
        elif text[:2] in ("B+", "W+") and text[2:].replace(".", "", 1).isdigit():
            side = r["black"] if text[0] == "B" else r["white"]
            margins.append(float(text[2:]) * (1 if side == args.name_a else -1))
    a_moves = sum(r.get("a_moves", 0) for r in results)
    a_seconds = sum(r.get("a_seconds", 0.0) for r in results)
    dead = [r["dead"] for r in results if r.get("dead")]
    rate = (a_wins + 0.5 * draws) / n if n else 0.0
    error = math.sqrt(rate * (1 - rate) / n) if n else 0.0
    return {
        "a": args.name_a, "b": args.name_b, "size": args.size, "komi": args.komi,
        "games": n, "void": len(results) - n, "a_wins": a_wins, "b_wins": b_wins, "draws": draws,
        "a_win_rate": rate, "standard_error": error,
        "a_mean_margin": sum(margins) / len(margins) if margins else None, "counted": len(margins),
        "illegal": sum(1 for r in results if r["illegal"]),
        "errors": sum(1 for r in results if r["error"]),
        "move_limit": sum(1 for r in results if r.get("limit")),
        "average_moves": sum(r["moves"] for r in results) / len(results) if results else 0,
        "a_seconds_per_move": a_seconds / a_moves if a_moves else 0.0,
        "dead_games": len(dead),
        "dead_stones": sum(d["stones"] for d in dead),
        "dead_disagree": sum(d["only_a"] + d["only_referee"] for d in dead),
        "dead_games_agreeing": sum(1 for d in dead if d["only_a"] + d["only_referee"] == 0),
    }


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--a", required=True, help="command of engine A ({seed} is replaced per game)")
    p.add_argument("--b", required=True, help="command of engine B")
    p.add_argument("--name-a", default="A")
    p.add_argument("--name-b", default="B")
    p.add_argument("--games", type=int, default=2)
    p.add_argument("--size", type=int, default=9)
    p.add_argument("--komi", type=float, default=6.5)
    p.add_argument("--opening", type=int, default=0, help="random opening moves per game")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--max-moves", type=int, default=0, help="move limit (default 3 x points)")
    p.add_argument("--referee", default=REFEREE)
    p.add_argument("--sgf-dir", default="")
    p.add_argument("--jobs", type=int, default=1, help="games played at once")
    p.add_argument("--json", default="", help="write the summary and the games here")
    p.add_argument("--dead-status", action="store_true",
                   help="after two passes, compare A's final_status_list dead with the referee's")
    args = p.parse_args()
    if args.max_moves <= 0:
        args.max_moves = 3 * args.size * args.size
    if args.name_a == args.name_b:
        args.name_b += " (B)"

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda i: play_game(args, i), range(args.games)))
    for r in results:
        line = f"game {r['game']:3d}: {r['black']} (B) vs {r['white']} (W): {r['result']}, {r['moves']} moves"
        for key in ("illegal", "error"):
            if r[key]:
                line += f" [{key}: {r[key]}]"
        if r.get("limit"):
            line += " [move limit]"
        print(line)
    s = summarise(args, results)
    print(f"{s['a']} vs {s['b']} on {s['size']}x{s['size']}, komi {s['komi']}: {s['games']} games, "
          f"{s['a']} {s['a_wins']} wins, {s['b']} {s['b_wins']} wins, {s['draws']} draws; "
          f"{s['a']} win rate {100 * s['a_win_rate']:.1f}% +- {100 * s['standard_error']:.1f}%, "
          f"mean margin {s['a_mean_margin'] if s['a_mean_margin'] is None else round(s['a_mean_margin'], 1)}; "
          f"illegal moves {s['illegal']}, errors {s['errors']}, move limit {s['move_limit']}")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"summary": s, "games": results}, f, indent=1)
    return 1 if s["illegal"] or s["errors"] else 0


if __name__ == "__main__":
    sys.exit(main())
