#!/usr/bin/env python3
"""Clear rates of the general player (tools/human_player) over seeds, as docs/human-player-table.md.

    tools/human_table.py [--seeds N] [--stages 1-1,2-4,...] [--characters 2,3,4] [--others-only]
                         [--keep DIR] [--jobs N] [--out FILE] [--player build/tools/human_player]

Every stage is played with character 1; the boss stages (A-4) also with the characters given
(2, 3 and 4 by default; with --others-only those alone). Each row: how many of the seeds cleared, the median stage time and
health left of the clears, and the median CPU seconds of one run. With --keep the first clearing
run of each stage and character is recorded as DIR/areaA-stageS[-characterC].log, the names of
tests/replays. Runs one player at a time, or --jobs of them; the table is the same either way. The
rows are printed as they come; with --out the whole table is also written to FILE with a heading
that says how it was made (docs/human-player-table.md is that file).
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


HEADING = """# How the human player fares

Written by `tools/human_table.py --seeds {seeds} --out docs/human-player-table.md`: the general
player (`tools/human_player`, see [replays.md](replays.md)) on every stage with the heroine, and on
the boss stages with the other characters, over seeds 1 to {seeds}. Each row: how many of the seeds
cleared, the median stage time and health left of the clears, and the median CPU seconds of one run
(measured on a machine shared with other work). What holds the low rows down is in replays.md.

"""


def log_name(stage, character):
    area, number = stage.split("-")
    suffix = "" if character == 1 else f"-character{character}"
    return f"area{area}-stage{number}{suffix}.log"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--stages", default=",".join(f"{a}-{s}" for a in range(1, 9) for s in range(1, 5)))
    parser.add_argument("--characters", default="2,3,4", help="besides 1, for the boss stages")
    parser.add_argument("--others-only", action="store_true", help="the boss stages with those characters only")
    parser.add_argument("--keep", help="folder for the first clearing log of each stage and character")
    parser.add_argument("--jobs", type=int, default=1, help="players run at a time")
    parser.add_argument("--out", help="also write the table, with its heading, to this Markdown file")
    parser.add_argument("--player", default=os.path.join(os.path.dirname(__file__), "..", "build", "tools", "human_player"))
    args = parser.parse_args()

    rows = []
    for stage in args.stages.split(","):
        characters = [] if args.others_only else [1]
        if stage.endswith("-4"):
            characters += [int(c) for c in args.characters.split(",") if c]
        for character in characters:
            rows.append((stage, character))

    table = ["| stage | character | cleared | rate | median time (s) | median hp | CPU s per run |",
             "| --- | --- | --- | --- | --- | --- | --- |"]
    print("\n".join(table), flush=True)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="human-table-")

    def play(row, seed):
        stage, character = row
        command = [args.player, "--stage", stage, "--character", str(character), "--seed", str(seed)]
        record = os.path.join(scratch, f"{log_name(stage, character)}.{seed}")
        if args.keep:
            command += ["--record", record]
        line = subprocess.run(command, capture_output=True, text=True, check=True).stdout.strip()
        outcome = json.loads(line)
        if args.keep and outcome["result"] != 1:
            os.remove(record)
        return outcome

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            # Every run is queued row by row; a row is printed once it and every row above it are done.
            runs = [[pool.submit(play, row, seed) for seed in range(1, args.seeds + 1)] for row in rows]
            for (stage, character), futures in zip(rows, runs):
                outcomes = [future.result() for future in futures]
                clears = [(seed, o) for seed, o in zip(range(1, args.seeds + 1), outcomes) if o["result"] == 1]
                if args.keep and clears:
                    first = os.path.join(scratch, f"{log_name(stage, character)}.{clears[0][0]}")
                    shutil.copyfile(first, os.path.join(args.keep, log_name(stage, character)))
                cpu = [o["cpu"] for o in outcomes]
                rate = 100 * len(clears) // args.seeds
                time = f"{statistics.median(o['time'] for _, o in clears) / 600:.1f}" if clears else "-"
                hp = f"{statistics.median(o['hp'] for _, o in clears):.0f}" if clears else "-"
                table.append(f"| {stage} | {character} | {len(clears)}/{args.seeds} | {rate} % | {time} | {hp} | "
                             f"{statistics.median(cpu):.1f} |")
                print(table[-1], flush=True)
    finally:
        shutil.rmtree(scratch)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write(HEADING.format(seeds=args.seeds) + "\n".join(table) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
