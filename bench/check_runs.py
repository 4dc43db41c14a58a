#!/usr/bin/env python3
"""Times velmora-check on generated parts lists against its floor and against
the Python script an engineer would write instead, measures its memory on
records of very many cells, and writes the figures as a section of
docs/performance.md.

Usage: check_runs.py --program velmora-check --floor velmora_check_floor
                     --work DIR --markdown OUT.md [--runs N] [--rows N ...]

The floor (velmora_check_floor) copies the same file with the same CSV reader
and writer, and computes nothing; bench/check_parts.py computes the same
columns and sentences with Python's csv module (its output is compared with
velmora-check's, cell for cell). All write to a file in DIR. Time is the
median wall-clock time of N alternated runs; peak memory is GNU time's
"Maximum resident set size" (/usr/bin/time -v).
"""

import argparse
import csv
import os
import re
import statistics
import subprocess
import sys
import time

RATIO_TARGET = 2.0
HEATSINK_TARGET = 1.5  # a list with shared heatsinks against the same list without them
FEW_HEATSINKS = 1000  # the same rows on fewer heatsinks: memory follows the heatsinks
PYTHON_TARGET = 5.0  # velmora-check at least this many times faster than the script
SECTION = "## velmora-check"
PYTHON_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_parts.py")


def row_groups(rows):
    """The group of each row in turn, numbered from 1: groups of 2 to 10 rows."""
    group, left = 0, 0
    for _ in range(rows):
        if left == 0:
            group += 1
            left = 2 + group % 9
        left -= 1
        yield group


def generate(path, rows, heatsinks=None, heatsink_count=None):
    """A French parts list: ';', decimal comma, CR LF, a quoted comment every tenth row.
    Unless `heatsinks` is None, its parts lie in groups of 2 to 10 of one ambient each,
    and with `heatsinks` true a "Radiateur commun" column mounts each group on one; with
    `heatsink_count` (a multiple of 40), group g on heatsink g modulo that count, in the
    same ambient: as many rows on fewer, larger heatsinks."""
    packages = ["TO-220", "TO-247", "SOT-223", "D2PAK", "SOIC-8", "QFN-16"]
    heatsink_header = "Radiateur commun;" if heatsinks else ""
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write(f"\ufeffRepère;Boîtier;{heatsink_header}Tamb;Pth;Rthj-air;Rthj-case;Tjmax;"
                  "Commentaire\r\n")
        for i, group in enumerate(row_groups(rows)):
            name = group % heatsink_count if heatsink_count else group
            heatsink = f"R{name};" if heatsinks else ""
            tamb = 20 + (group if heatsinks is not None else i) % 40
            comment = '"Voir note ; rév. B\r\nligne 2"' if i % 10 == 0 else ""
            out.write(f"U{i};{packages[i % 6]};{heatsink}{tamb};{(i % 97) / 10 + 0.1:.2f}".replace(".", ",")
                      + f";{30 + i % 70};{(i % 13) / 4:.2f}".replace(".", ",")
                      + f";{125 + 25 * (i % 3)};{comment}\r\n")


def run(command, statuses=(0, 1)):
    """Wall-clock seconds and peak resident memory in KiB of one run."""
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode not in statuses:
        raise SystemExit(f"{command[0]} failed ({result.returncode}): {result.stderr[-500:]}")
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    return elapsed, peak


def measure(arguments, rows):
    source = os.path.join(arguments.work, f"parts-{rows}.csv")
    if not os.path.exists(source):
        generate(source, rows)
    output = os.path.join(arguments.work, f"checked-{rows}.csv")
    by_python = os.path.join(arguments.work, f"python-{rows}.csv")
    programs = {
        "check": [arguments.program, source, "-o", output],
        "floor": [arguments.floor, ";", source, output],
        "python": [sys.executable, PYTHON_SCRIPT, source, by_python],
    }
    samples = {name: [] for name in programs}
    for index in range(arguments.runs):
        order = list(programs) if index % 2 == 0 else list(reversed(programs))
        for name in order:
            samples[name].append(run(programs[name]))
    run(programs["check"])
    if read_rows(output) != read_rows(by_python):
        raise SystemExit(f"{PYTHON_SCRIPT} and velmora-check disagree on {source}")
    result = {"rows": rows, "bytes": os.path.getsize(source)}
    for name, runs in samples.items():
        result[name] = statistics.median(elapsed for elapsed, _ in runs)
        result[name + "_peak"] = statistics.median(peak for _, peak in runs)
    return result


def measure_shared_heatsinks(arguments, rows):
    """velmora-check on a list whose parts share heatsinks, against the same list
    without the column: time and peak memory."""
    programs = {}
    for name, heatsinks, count in (("shared", True, None), ("alone", False, None),
                                   ("few", True, FEW_HEATSINKS)):
        source = os.path.join(arguments.work, f"heatsinks-{name}-{rows}.csv")
        if not os.path.exists(source):
            generate(source, rows, heatsinks, count)
        programs[name] = [arguments.program, source, "-o",
                          os.path.join(arguments.work, f"checked-heatsinks-{name}.csv")]
    samples = {name: [] for name in programs}
    for index in range(arguments.runs):
        for name in (programs if index % 2 == 0 else reversed(list(programs))):
            samples[name].append(run(programs[name]))
    result = {"rows": rows}
    for name, runs in samples.items():
        result[name] = statistics.median(elapsed for elapsed, _ in runs)
        result[name + "_peak"] = statistics.median(peak for _, peak in runs)
    return result


def heatsink_count(rows):
    """How many groups `generate` makes of that many rows."""
    return max(row_groups(rows), default=0)


def read_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as data:
        return list(csv.reader(data, delimiter=";"))


def measure_long_records(arguments):
    """Peak memory on a row of 10 MB of separators and a header of 5 MB of them."""
    inputs = "Tamb;Pth;Rthj-air;Rthj-case;Tjmax"
    cases = {
        "a row of 10,000,000 empty cells": (inputs + "\n25;2;62;5;150" + ";" * 10_000_000 + "\n",
                                             10_000_000),
        "a header of 5,000,000 empty cells": (";" * 5_000_000 + "\n", 5_000_000),
    }
    results = []
    for name, (text, size) in cases.items():
        source = os.path.join(arguments.work, "long-record.csv")
        with open(source, "w", encoding="ascii", newline="") as out:
            out.write(text)
        output = os.path.join(arguments.work, "long-out.csv")
        peaks = [run([arguments.program, source, "-o", output], statuses=(0, 1, 2))[1]
                 for _ in range(3)]
        results.append((name, size, statistics.median(peaks)))
    return results


def section(results, runs, long_records, heatsinks):
    big = results[-1]
    ratio = big["check"] / big["floor"]
    lines = [
        SECTION,
        "",
        f"`velmora-check FILE -o OUT` on generated French parts lists (`;`, decimal comma,",
        "BOM, CR LF, a quoted two-line comment every tenth row), against",
        "`velmora_check_floor`, which copies the same file with the same CSV reader and",
        "writer and computes nothing, and against `bench/check_parts.py`, what an engineer",
        "would write instead with Python's csv module (same columns and sentences, checked",
        f"cell for cell). Median of {runs} alternated runs each; peak memory is",
        "GNU time's maximum resident set size.",
        "",
        "| rows | file | velmora-check | rows/s | floor | ratio | target | Python csv | Python / check | target | peak memory (check / floor / Python) |",
        "|---:|---:|---:|---:|---:|---:|---|---:|---:|---|---:|",
    ]
    for r in results:
        ratio_r = r["check"] / r["floor"]
        verdict = "meets" if ratio_r <= RATIO_TARGET else "misses"
        speedup = r["python"] / r["check"]
        python_verdict = "meets" if speedup >= PYTHON_TARGET else "misses"
        lines.append(
            f"| {r['rows']:,} | {r['bytes'] / 2**20:.1f} MiB | {r['check']:.3f} s | "
            f"{r['rows'] / r['check']:,.0f} | {r['floor']:.3f} s | "
            f"{ratio_r:.2f} | ≤ {RATIO_TARGET} ({verdict}) | {r['python']:.3f} s | "
            f"{speedup:.1f} | ≥ {PYTHON_TARGET} ({python_verdict}) | "
            f"{r['check_peak'] / 1024:.1f} / {r['floor_peak'] / 1024:.1f} / "
            f"{r['python_peak'] / 1024:.1f} MiB |")
    small = results[0]
    lines += [
        "",
        f"Peak memory does not grow with the file: {small['check_peak'] / 1024:.1f} MiB for "
        f"{small['rows']:,} rows, {big['check_peak'] / 1024:.1f} MiB for {big['rows']:,}. "
        "The program holds one 64 KiB block of input, one record and a 64 KiB output buffer.",
        f"At {big['rows']:,} rows velmora-check takes {ratio:.2f} times the floor and is "
        f"{big['python'] / big['check']:.1f} times faster than the Python script.",
        "",
        "Records of very many cells (a record holds its cells' text in one buffer and four",
        "bytes a cell to find them):",
        "",
        "| record | size | peak memory | peak / size |",
        "|---|---:|---:|---:|",
    ]
    for name, size, peak in long_records:
        lines.append(f"| {name} | {size / 2**20:.1f} MiB | {peak / 1024:.1f} MiB | "
                     f"{peak * 1024 / size:.1f} |")
    lines += [
        "",
        "Where the time above the floor goes: each row writes about twice the bytes it",
        "read (the four added cells, the sentence alone some 45 bytes), and every byte",
        "written passes the writer's quoting check; each of its five cells is checked",
        "for its shape, then read by the core's `readFieldNumber`; `numberToText` runs",
        "two or three times (Tj is in the sentence too), and the sentence is a string of",
        "its own. A file's encoding is found by a first pass over the whole file, which",
        "passes over ASCII 64 bytes at a time, and the decimal mark its numbers show by a",
        "second, which reads its records and looks at the cells that hold a period or a",
        "comma; the floor makes neither.",
        "",
    ]
    ratio = heatsinks["shared"] / heatsinks["alone"]
    groups = heatsink_count(heatsinks["rows"])
    per_heatsink = (heatsinks["shared_peak"] - heatsinks["few_peak"]) * 1024 / (groups - FEW_HEATSINKS)
    lines += [
        "Parts that share heatsinks: a generated list with a `Radiateur commun` column,",
        f"{heatsinks['rows']:,} rows on {groups:,} heatsinks of 2 to 10 parts, against the same",
        f"list without the column, and the same rows on {FEW_HEATSINKS:,} heatsinks of about",
        f"{heatsinks['rows'] // FEW_HEATSINKS:,} parts.",
        "",
        "| list | velmora-check | peak memory | ratio | target |",
        "|---|---:|---:|---:|---|",
        f"| without the column | {heatsinks['alone']:.3f} s | "
        f"{heatsinks['alone_peak'] / 1024:.1f} MiB | | |",
        f"| {groups:,} shared heatsinks | {heatsinks['shared']:.3f} s | "
        f"{heatsinks['shared_peak'] / 1024:.1f} MiB | {ratio:.2f} | ≤ {HEATSINK_TARGET} "
        f"({'meets' if ratio <= HEATSINK_TARGET else 'misses'}) |",
        f"| {FEW_HEATSINKS:,} shared heatsinks | {heatsinks['few']:.3f} s | "
        f"{heatsinks['few_peak'] / 1024:.1f} MiB | {heatsinks['few'] / heatsinks['alone']:.2f} | |",
        "",
        "A heatsink's verdict needs all its rows before its first is written: the pass that",
        "learns the decimal mark also reads each row's five inputs and adds the part to its",
        "heatsink (the core's `SharedHeatsink`, which keeps a few sums, never the rows); a",
        "pass of their own is made only where a cell on a heatsink, such as `1,500`, waits",
        "for that mark. That reading and the part's own calculation are the time added.",
        "The memory is the table of heatsinks, about "
        f"{per_heatsink:.0f} bytes each: it follows the number",
        "of heatsinks, not of rows. The rows of a heatsink mostly follow each other: the",
        "heatsink of the row before is taken again without a search, and its sentence is",
        "written once; a heatsink met for the first time is found in the order the first",
        "pass named them, not by a search in the table, which is the time still spent in",
        "that pass for each heatsink (compare the list of 1,000).",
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
    parser.add_argument("--heatsink-rows", type=int, default=1_000_000)
    arguments = parser.parse_args()
    os.makedirs(arguments.work, exist_ok=True)

    results = [measure(arguments, rows) for rows in sorted(arguments.rows)]
    text = section(results, arguments.runs, measure_long_records(arguments),
                   measure_shared_heatsinks(arguments, arguments.heatsink_rows))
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
