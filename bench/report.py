#!/usr/bin/env python3
"""Prints the benchmark table and writes docs/performance.md.

Usage: report.py --decision DECISION.json --startup STARTUP.json --markdown OUT.md
                 [--repetitions N]

DECISION.json is velmora_bench's --benchmark_out (JSON, aggregates of repeated
runs); STARTUP.json is startup_runs.py's --out, with the programs named
"velmora", "empty" and "text".
"""

import argparse
import datetime
import json
import os
import platform
import subprocess

DECIDE_TARGET = 3.0
STARTUP_TARGET = 1.10
MEMORY_TARGET = 1.10


def cpu_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def command_output(command):
    try:
        return subprocess.run(command, capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def package_version(package):
    return command_output(["dpkg-query", "-W", "-f=${Version}", package]) or "unknown"


def plural(count, noun):
    return f"{count} {noun}" + ("" if count == 1 else "s")


def context_cpu(context):
    """The clock Google Benchmark saw, when it could tell."""
    mhz = context.get("mhz_per_cpu")
    return f" at {mhz / 1000:.1f} GHz" if mhz else ""


def decision_rows(document):
    """(name, time ns, floor ns, ratio) for every benchmark that has a floor."""
    times = {}
    registered = {}  # the order the benchmarks were registered in
    for entry in document["benchmarks"]:
        if entry.get("error_occurred"):
            continue
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        times[entry["run_name"]] = entry["cpu_time"]
        registered[entry["run_name"]] = entry.get("family_index", 0)
    rows = []
    for name, time in times.items():
        function, _, case = name.partition("/")
        if function.endswith("_floor"):
            continue
        floor = times.get(f"{function}_floor/{case}")
        if floor:
            rows.append((name, time, floor, time / floor))
    rows.sort(key=lambda row: registered[row[0]])
    return rows


def verdict(ratio, target):
    return "meets" if ratio <= target else "misses"


def build_tables(decision, startup):
    rows = decision_rows(decision)
    programs = startup["programs"]
    velmora, empty, text = programs["velmora"], programs["empty"], programs.get("text")

    lines = ["| benchmark | CPU time | floor | ratio | target |", "|---|---:|---:|---:|---|"]
    for name, time, floor, ratio in rows:
        target = (f"≤ {DECIDE_TARGET} ({verdict(ratio, DECIDE_TARGET)})"
                  if name.startswith("decide/") else "")
        lines.append(f"| `{name}` | {time:.1f} ns | {floor:.1f} ns | {ratio:.2f} | {target} |")
    decision_table = "\n".join(lines)

    def ratio_row(label, key, unit, scale, target):
        ratio = velmora[key] / empty[key]
        cells = [label, f"{velmora[key] * scale:.2f} {unit}", f"{empty[key] * scale:.2f} {unit}",
                 f"{ratio:.2f}"]
        cells.append(f"≤ {target:.2f} ({verdict(ratio, target)})" if target else "")
        if text:
            cells.append(f"{text[key] * scale:.2f} {unit} ({text[key] / empty[key]:.2f})")
        return "| " + " | ".join(cells) + " |"

    header = "| measure | velmora | empty window | ratio | target |"
    rule = "|---|---:|---:|---:|---|"
    if text:
        header += " one-label window (ratio) |"
        rule += "---:|"
    startup_table = "\n".join([
        header, rule,
        ratio_row("start-up, launch to first paint (median)", "painted_ms", "ms", 1,
                  STARTUP_TARGET),
        ratio_row("launch to window mapped (median)", "mapped_ms", "ms", 1, None),
        ratio_row("processor time until ended (median)", "cpu_ms", "ms", 1, None),
        ratio_row("peak resident memory (median)", "peak_rss_kib", "MiB", 1 / 1024,
                  MEMORY_TARGET),
    ])
    return rows, decision_table, startup_table


def plain_table(markdown):
    """The markdown table, aligned for a terminal."""
    rows = [[cell.strip().strip("`") for cell in line.strip("|").split("|")]
            for line in markdown.splitlines() if not line.startswith("|---")]
    widths = [max(len(row[i]) for row in rows if i < len(row)) for i in range(len(rows[0]))]
    return "\n".join("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip()
                     for row in rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--decision", required=True)
    parser.add_argument("--startup", required=True)
    parser.add_argument("--markdown", required=True)
    parser.add_argument("--repetitions", type=int, default=0)
    arguments = parser.parse_args()

    with open(arguments.decision, encoding="utf-8") as source:
        decision = json.load(source)
    with open(arguments.startup, encoding="utf-8") as source:
        startup = json.load(source)
    rows, decision_table, startup_table = build_tables(decision, startup)

    print("Calculation core (median CPU time of repeated runs)")
    print(plain_table(decision_table))
    print()
    print("Start-up under Xvfb (medians, alternated runs)")
    print(plain_table(startup_table))

    programs = startup["programs"]
    velmora, empty, text = programs["velmora"], programs["empty"], programs.get("text")
    runs = velmora["runs"]
    context = decision.get("context", {})
    now = datetime.datetime.now().astimezone()
    decide_ratios = ", ".join(f"{name.split('/')[1]} {ratio:.2f}"
                              for name, _, _, ratio in rows if name.startswith("decide/"))
    startup_ratio = velmora["painted_ms"] / empty["painted_ms"]
    memory_ratio = velmora["peak_rss_kib"] / empty["peak_rss_kib"]

    def mib(kib):
        return f"{kib / 1024:.2f} MiB" if kib else "not measured"
    cross_check = ", ".join(f"{name} {mib(program.get('time_v_max_rss_kib'))}"
                            for name, program in programs.items())

    text_note = ""
    if text:
        text_time = text["painted_ms"] / empty["painted_ms"]
        text_memory = text["peak_rss_kib"] / empty["peak_rss_kib"]
        beyond = [what for what, ratio, target in
                  (("start-up", text_time, STARTUP_TARGET), ("memory", text_memory, MEMORY_TARGET))
                  if ratio > target]
        consequence = (f" On this machine that alone is beyond the target for "
                       f"{' and '.join(beyond)}: no window that shows text can meet it."
                       if beyond else "")
        text_note = (
            f"The one-label window (`velmora_text_window`: the empty window and one "
            f"`QLabel`) is not a target; it measures the first text of any Qt window on "
            f"X11: fontconfig reads its configuration, a typeface is opened and glyphs "
            f"are drawn, none of which the empty window does. It takes "
            f"{text_time:.2f} times the empty window's start-up and {text_memory:.2f} "
            f"times its memory.{consequence} Velmora's own share above it is "
            f"{velmora['painted_ms'] - text['painted_ms']:.1f} ms and "
            f"{(velmora['peak_rss_kib'] - text['peak_rss_kib']) / 1024:.1f} MiB: its 24 "
            f"controls and the code they run, and a second typeface (Liberation Sans "
            f"bold, for the headings, beside the regular one standing in for MS Sans "
            f"Serif).\n")

    markdown = f"""# Performance

Measured by `scripts/bench.sh` on {now:%Y-%m-%d %H:%M %Z}.

Machine: {cpu_model()}, {os.cpu_count()} cores{context_cpu(context)}, Linux {platform.release()};
g++ {command_output(["g++", "-dumpfullversion"]) or "unknown"}, Qt {package_version("qt6-base-dev")},
Google Benchmark {package_version("libbenchmark-dev")}. Release build (`-O3 -DNDEBUG`) in
`build-bench/`.

## Summary

| target | measured | |
|---|---|---|
| `decide` / floor ≤ {DECIDE_TARGET} | {decide_ratios} | {"meets" if all(r <= DECIDE_TARGET for n, _, _, r in rows if n.startswith("decide/")) else "misses"} |
| start-up / empty window ≤ {STARTUP_TARGET:.2f} | {startup_ratio:.2f} (median of {runs} runs each) | {verdict(startup_ratio, STARTUP_TARGET)} |
| peak memory / empty window ≤ {MEMORY_TARGET:.2f} | {memory_ratio:.2f} (median of {runs} runs each) | {verdict(memory_ratio, MEMORY_TARGET)} |

## Calculation core

Median CPU time of {arguments.repetitions or "several"} repetitions of each
benchmark, the repetitions of all of them interleaved at random
(`--benchmark_enable_random_interleaving`), so that other work on the machine
weighs on a benchmark and its floor alike.

{decision_table}

Each floor does the same work with nothing but the standard conversions:

- `decide_floor`: five bare `std::from_chars` reads, the two formulas, and one
  shortest `std::to_chars` of the number the verdict's sentence shows (Tj for
  Good, the heatsink resistance for Bof, Tj for Bad, whose sentence has none).
  `decide` also builds the sentence, a heap-allocated `std::string`.
- `readFieldNumber_floor`: `std::from_chars` on the text with its blanks taken
  out beforehand (it stops at a blank).
- `roundToCents_floor`: `std::to_chars` with two decimals and `std::from_chars` back.
- `numberToText_floor`: `std::to_chars` with 15 significant digits into a buffer.

`decide/Good` goes beyond three times its floor: of its time, the five reads
take about a third, the rounding of Tj to cents, which the floor does not do,
about a fifth ({{fmt}}'s fixed formatting and the read back), writing Tj as much
again, and the sentence and its string the rest; the floor is five bare reads
and one bare write. Only the integer rounding the core gave up for {{fmt}} and
fast_float would take the rounding's share away.

## Start-up

`velmora` against `velmora_empty_window` (a `QApplication` and a `QWidget`
resized to 317 x 256, nothing else), both built here in Release, on Xvfb
(640 x 480 x 24, `-noreset`, no window manager), {runs} counted runs of each after
{plural(startup.get("warmup", 0), "warm-up round")}, alternated (A B, B A, ...).

{startup_table}

{text_note}
How it is measured: `velmora_startup_probe` connects to the X server, watches
the root window (SubstructureNotify) and creates a Damage object on it before
it starts the clock and the program. The clock stops at the first damage inside
the program's first ordinary top-level window once it is mapped: Qt windows
have no background, so that is the program's own first paint. The probe reads
the program's VmHWM at that moment, ends it with SIGTERM and takes its maximum
resident set size from `wait4()`, the figure `/usr/bin/time -v` prints as
"Maximum resident set size". Each probe also runs under `/usr/bin/time -v`,
whose figure (the larger of probe and program) is the cross-check: its medians
here are {cross_check}. Nothing in the program is there for the measurement.
Polling from outside (`xdotool search --sync`, `xwininfo`) was not used: it sees
the window mapped, not painted, and only as often as it polls; hyperfine was not
used either, as it times the whole life of a command, its ending included, and
runs each command's runs in one block rather than alternated.

## Where the time goes

- The core reads numbers with fast_float and writes them with {{fmt}}, and has no
  conversion of its own. It once had three, made only for speed: a reader of
  short numbers, a writer of short decimals and a rounding to cents in integers;
  they made `decide` about 2.5 times faster and were removed, since they gave
  the same results as the libraries, as the fuzz targets check.
- Reading a field: fast_float on the text with its blanks taken out. A field's
  text fits `std::string`'s inline buffer, so the copy allocates nothing. A
  short number (its digits an integer below 2^53, a power of ten up to 22) is
  converted exactly with one multiplication or division (Clinger's fast path).
- Rounding to cents: the value written with two decimals by {{fmt}} and read back
  by fast_float, into an array on the stack. The format strings are compiled
  (`FMT_COMPILE`), which halves {{fmt}}'s time here. This is the largest cost of
  `decide` that its floor does not have: the floor does not round.
- Writing a number: {{fmt}}'s shortest text first, which is the 15-digit
  rounding whenever it has at most 15 digits (the reason is in
  `decision/number_to_text.cpp`); only longer ones ask {{fmt}} for 15 digits,
  which for many values (6.5, 149, 1.5e20) takes its exact multi-precision way
  and costs five to ten times as much as the shortest text.
- The verdict's sentence is a heap-allocated `std::string`, sized once and
  filled: joined with `+` it allocated twice.
- Start-up: the application font is the window's from the start, so no widget
  lays out text in the desktop's default typeface first, which would load a
  third typeface only to drop it.
- Start-up: the XPM drawings are compiled into the program. Read from files or
  resources, each went through `QImageReader`, which loads every image format
  plugin installed to ask whether it reads XPM before it falls back to Qt's own
  reader.

## How to reproduce

```sh
scripts/bench.sh                     # installs what is missing, builds, runs, rewrites this file
BENCH_RUNS=40 scripts/bench.sh       # more start-up runs (default 20)
```

The raw results stay in `build-bench/decision_bench.json` and
`build-bench/startup.json`. Other work on the machine shows in the figures:
run it on a quiet machine.
"""
    with open(arguments.markdown, "w", encoding="utf-8") as out:
        out.write(markdown)
    print(f"\nWritten: {arguments.markdown}")


if __name__ == "__main__":
    main()
