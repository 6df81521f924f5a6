#!/usr/bin/env python3
"""Sixty creatures left alone in the camp for an hour of game time.

Drives `torv-drive` on its virtual clock: the camp with the lessons skipped, sixty creatures (their
introduction cards tapped away, so that the world runs), then a look at the state and the
process's resident memory after every step of game time. Prints one `name value` pair a line, like
`torv-bench`, and a line per sample with `--samples`. Fails (exit 1) on a fault, a creature lost, a
creature stuck (awake, yet on the same tile in the same state for `--stuck-minutes`), or memory that
grows by more than `--growth-mb` from the first sample taken after the first ten minutes to the last.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

CREATURES = [("2001", "2,34", 30), ("2002", "3,35", 30)]
RESTING_STATES = {"sleeping", "resting"}


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


class Drive:
    def __init__(self, program, data_dir, seed):
        self.process = subprocess.Popen(
            [program, "--data-dir", data_dir, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"the driver ended at: {command}")
        answer = json.loads(line)
        if answer.get("ok") is False:
            raise RuntimeError(f"{command}: {answer}")
        return answer

    def close(self):
        try:
            self.process.stdin.close()
            self.process.wait(timeout=120)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
        return self.process.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--drive", default=os.path.join(os.path.dirname(sys.argv[0]), "..", "build", "release",
                                                        "bin", "torv-drive"))
    parser.add_argument("--seconds", type=float, default=3600, help="game time (default an hour)")
    parser.add_argument("--step", type=float, default=60, help="game seconds between samples")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--stuck-minutes", type=float, default=10)
    parser.add_argument("--growth-mb", type=float, default=20)
    parser.add_argument("--samples", action="store_true", help="print every sample")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="torv-creatures-") as data_dir:
        drive = Drive(os.path.abspath(args.drive), data_dir, args.seed)
        started = time.monotonic()
        drive.send("until world == Map_0000 within 30")
        drive.send("setup guide skip")
        drive.send("wait 5")
        for npc, tile, count in CREATURES:
            drive.send(f"setup npc add {npc} {tile} {count}")
        # The first of each kind is introduced on a card that holds the world until it is tapped.
        for _ in CREATURES:
            drive.send("until screens has NewNpcShowUI within 5")
            drive.send("wait 2")
            drive.send("tap Content/Mask")
            drive.send("wait 3")
        drive.send("until screens lacks NewNpcShowUI && pause.world == false within 5")
        samples = []  # (game seconds, rss MB, state)
        elapsed = 0.0
        while elapsed < args.seconds:
            drive.send(f"wait {args.step}")
            elapsed += args.step
            state = drive.send("state")
            samples.append((elapsed, rss_mb(drive.process.pid), state))
            if args.samples:
                npcs = state.get("npcs", [])
                states = {}
                for npc in npcs:
                    states[npc["state"]] = states.get(npc["state"], 0) + 1
                print(f"sample {elapsed:.0f}s rss {samples[-1][1]:.1f} MB npcs {len(npcs)} faults "
                      f"{state.get('faults')} world paused {state.get('pause', {}).get('world')} "
                      f"{json.dumps(states, sort_keys=True)}", flush=True)
        wall = time.monotonic() - started
        code = drive.close()

    # A creature is stuck when it stays awake on one tile in one state for the whole window.
    window = max(1, int(round(args.stuck_minutes * 60 / args.step)))
    last_change = {}  # uid -> (tile, state, sample index of the last change)
    stuck = set()
    for index, (_, _, state) in enumerate(samples):
        for npc in state.get("npcs", []):
            key = (tuple(npc["tile"]), npc["state"])
            seen = last_change.get(npc["uid"])
            if seen is None or seen[0] != key:
                last_change[npc["uid"]] = (key, index)
            elif npc["state"] not in RESTING_STATES and index - seen[1] >= window:
                stuck.add(npc["uid"])
    counts = [len(s.get("npcs", [])) for _, _, s in samples]
    faults = samples[-1][2].get("faults", -1) if samples else -1
    settled = [rss for seconds, rss, _ in samples if seconds >= 600] or [rss for _, rss, _ in samples]
    growth = settled[-1] - settled[0] if settled else 0
    tiles = {}
    for _, _, state in samples:
        for npc in state.get("npcs", []):
            tiles.setdefault(npc["uid"], set()).add(tuple(npc["tile"]))

    print(f"creature_hour_game_s {samples[-1][0] if samples else 0:.0f}")
    print(f"creature_hour_wall_s {wall:.1f}")
    print(f"creature_hour_creatures_min {min(counts) if counts else 0}")
    print(f"creature_hour_creatures_end {counts[-1] if counts else 0}")
    print(f"creature_hour_faults {faults}")
    print(f"creature_hour_stuck {len(stuck)}")
    print(f"creature_hour_tiles_visited_min {min((len(t) for t in tiles.values()), default=0)}")
    print(f"creature_hour_rss_first_mb {samples[0][1] if samples else 0:.1f}")
    print(f"creature_hour_rss_after_10min_mb {settled[0] if settled else 0:.1f}")
    print(f"creature_hour_rss_last_mb {samples[-1][1] if samples else 0:.1f}")
    print(f"creature_hour_rss_peak_mb {max((s[1] for s in samples), default=0):.1f}")
    print(f"creature_hour_rss_growth_mb {growth:.1f}")
    print(f"creature_hour_exit {code}")
    failed = (code != 0 or faults != 0 or not counts or min(counts) != sum(c for _, _, c in CREATURES) or stuck
              or growth > args.growth_mb)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
