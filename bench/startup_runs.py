#!/usr/bin/env python3
"""Times the start-up of several programs, alternated, on the current X display.

Usage: startup_runs.py --probe PROBE --runs N [--warmup W] [--out FILE.json]
                       NAME=PROGRAM [NAME=PROGRAM...]

Each round starts every program once through the probe (velmora_startup_probe),
which reports the time to the first drawing in its window and its peak memory.
The order turns round from one round to the next (A B, B A, ...), so that a slow
drift of the machine weighs on every program alike. The first W rounds warm the
file cache and are not counted. Each probe runs under /usr/bin/time -v as well,
whose "Maximum resident set size" (the larger of the probe and the program) is
kept beside the probe's own wait4() figure for the program, as a cross-check.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

GNU_TIME = "/usr/bin/time"


def run_once(probe, program):
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        command = [probe, program]
        if os.path.exists(GNU_TIME):
            command = [GNU_TIME, "-v", "-o", report.name] + command
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True, check=False)
        if done.returncode != 0:
            sys.stderr.write(done.stderr)
            raise SystemExit(f"the probe failed on {program}")
        result = json.loads(done.stdout.strip().splitlines()[-1])
        found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", report.read())
        result["time_v_max_rss_kib"] = int(found.group(1)) if found else None
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=3)
    parser.add_argument("--pause", type=float, default=0.05,
                        help="seconds of rest between two starts")
    parser.add_argument("--out")
    parser.add_argument("programs", nargs="+", metavar="NAME=PROGRAM")
    arguments = parser.parse_args()

    programs = [entry.split("=", 1) for entry in arguments.programs]
    samples = {name: [] for name, _ in programs}
    for round_index in range(arguments.warmup + arguments.runs):
        order = programs if round_index % 2 == 0 else list(reversed(programs))
        for name, program in order:
            result = run_once(arguments.probe, program)
            if round_index >= arguments.warmup:
                samples[name].append(result)
            time.sleep(arguments.pause)

    summary = {}
    for name, runs in samples.items():
        def median(key, runs=runs):
            values = [run[key] for run in runs if run.get(key) is not None]
            return statistics.median(values) if values else None
        summary[name] = {
            "runs": len(runs),
            "painted_ms": median("painted_ms"),
            "mapped_ms": median("mapped_ms"),
            "cpu_ms": median("cpu_ms"),
            "peak_rss_kib": median("peak_rss_kib"),
            "hwm_at_paint_kib": median("hwm_at_paint_kib"),
            "time_v_max_rss_kib": median("time_v_max_rss_kib"),
            "painted_ms_all": [run["painted_ms"] for run in runs],
        }
        print(f"{name:>14}: painted {summary[name]['painted_ms']:7.2f} ms (median of "
              f"{len(runs)}), mapped {summary[name]['mapped_ms']:7.2f} ms, CPU "
              f"{summary[name]['cpu_ms']:7.2f} ms, peak RSS "
              f"{summary[name]['peak_rss_kib'] / 1024:6.2f} MiB", file=sys.stderr)
    if arguments.out:
        with open(arguments.out, "w", encoding="utf-8") as out:
            json.dump({"warmup": arguments.warmup, "programs": summary}, out, indent=2)


if __name__ == "__main__":
    main()
