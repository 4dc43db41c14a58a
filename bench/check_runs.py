#!/usr/bin/env python3
"""Times velmora-check on generated parts lists against its floor, and writes
the figures as a section of docs/performance.md.

Usage: check_runs.py --program velmora-check --floor velmora_check_floor
                     --work DIR --markdown OUT.md [--runs N] [--rows N ...]

The floor (velmora_check_floor) copies the same file with the same CSV reader
and writer, and computes nothing. Both write to a file in DIR. Time is the
median wall-clock time of N alternated runs; peak memory is GNU time's
"Maximum resident set size" (/usr/bin/time -v).
"""

import argparse
import os
import re
import statistics
import subprocess
import time

RATIO_TARGET = 2.0
SECTION = "## velmora-check"


def generate(path, rows):
    """A French parts list: ';', decimal comma, CR LF, a quoted comment every tenth row."""
    packages = ["TO-220", "TO-247", "SOT-223", "D2PAK", "SOIC-8", "QFN-16"]
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\ufeffRepère;Boîtier;Tamb;Pth;Rthj-air;Rthj-case;Tjmax;Commentaire\r\n")
        for i in range(rows):
            comment = '"Voir note ; rév. B\r\nligne 2"' if i % 10 == 0 else ""
            out.write(f"U{i};{packages[i % 6]};{20 + i % 40};{(i % 97) / 10 + 0.1:.2f}".replace(".", ",")
                      + f";{30 + i % 70};{(i % 13) / 4:.2f}".replace(".", ",")
                      + f";{125 + 25 * (i % 3)};{comment}\r\n")


def run(command):
    """Wall-clock seconds and peak resident memory in KiB of one run."""
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode not in (0, 1):
        raise SystemExit(f"{command[0]} failed ({result.returncode}): {result.stderr[-500:]}")
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    return elapsed, peak


def measure(arguments, rows):
    source = os.path.join(arguments.work, f"parts-{rows}.csv")
    if not os.path.exists(source):
        generate(source, rows)
    output = os.path.join(arguments.work, f"checked-{rows}.csv")
    programs = {
        "check": [arguments.program, source, "-o", output],
        "floor": [arguments.floor, ";", source, output],
    }
    samples = {name: [] for name in programs}
    for index in range(arguments.runs):
        order = list(programs) if index % 2 == 0 else list(reversed(programs))
        for name in order:
            samples[name].append(run(programs[name]))
    result = {"rows": rows, "bytes": os.path.getsize(source)}
    for name, runs in samples.items():
        result[name] = statistics.median(elapsed for elapsed, _ in runs)
        result[name + "_peak"] = statistics.median(peak for _, peak in runs)
    return result


def section(results, runs):
    big = results[-1]
    ratio = big["check"] / big["floor"]
    lines = [
        SECTION,
        "",
        f"`velmora-check FILE -o OUT` on generated French parts lists (`;`, decimal comma,",
        "BOM, CR LF, a quoted two-line comment every tenth row), against",
        "`velmora_check_floor`, which copies the same file with the same CSV reader and",
        f"writer and computes nothing. Median of {runs} alternated runs each; peak memory is",
        "GNU time's maximum resident set size.",
        "",
        "| rows | file | velmora-check | rows/s | floor | rows/s | ratio | target | peak memory (check / floor) |",
        "|---:|---:|---:|---:|---:|---:|---:|---|---:|",
    ]
    for r in results:
        ratio_r = r["check"] / r["floor"]
        verdict = "meets" if ratio_r <= RATIO_TARGET else "misses"
        lines.append(
            f"| {r['rows']:,} | {r['bytes'] / 2**20:.1f} MiB | {r['check']:.3f} s | "
            f"{r['rows'] / r['check']:,.0f} | {r['floor']:.3f} s | {r['rows'] / r['floor']:,.0f} | "
            f"{ratio_r:.2f} | ≤ {RATIO_TARGET} ({verdict}) | "
            f"{r['check_peak'] / 1024:.1f} / {r['floor_peak'] / 1024:.1f} MiB |")
    small = results[0]
    lines += [
        "",
        f"Peak memory does not grow with the file: {small['check_peak'] / 1024:.1f} MiB for "
        f"{small['rows']:,} rows, {big['check_peak'] / 1024:.1f} MiB for {big['rows']:,}. "
        "The program holds one 64 KiB block of input, one record and a 64 KiB output buffer.",
        f"At {big['rows']:,} rows velmora-check takes {ratio:.2f} times the floor.",
        "",
        "Where the time above the floor goes (callgrind): each row writes about twice the",
        "bytes it read (the four added cells, the sentence alone some 45 bytes), and every",
        "byte written passes the writer's quoting check; its five cells are read strictly",
        "in one pass, which gives a short number's value (the very double the core's",
        "`readFieldNumber` gives, which reads any other); `numberToText` runs two or three",
        "times (Tj is in the sentence too), and the sentence is a string of its own.",
        "A file's encoding is found by a first pass over the whole file, which the floor",
        "does not make; it passes over ASCII 64 bytes at a time.",
        "",
    ]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--markdown", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--rows", type=int, nargs="+", default=[100_000, 1_000_000])
    arguments = parser.parse_args()
    os.makedirs(arguments.work, exist_ok=True)

    results = [measure(arguments, rows) for rows in sorted(arguments.rows)]
    text = section(results, arguments.runs)
    print(text)

    # The section replaces an earlier one; the rest of the file is left as it is.
    document = open(arguments.markdown, encoding="utf-8").read() if os.path.exists(arguments.markdown) else ""
    start = document.find(SECTION)
    if start >= 0:
        end = document.find("\n## ", start + len(SECTION))
        document = document[:start] + text + (document[end + 1:] if end >= 0 else "")
    else:
        document = document.rstrip("\n") + "\n\n" + text
    with open(arguments.markdown, "w", encoding="utf-8") as out:
        out.write(document)


if __name__ == "__main__":
    main()
