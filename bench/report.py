"""Prints bench/run's table from hyperfine's JSON files.

Usage: report.py OUT_DIR WORKLOAD=ITERATIONS ...
OUT_DIR holds status.tsv (workload, tool, status), versions.tsv, load and WORKLOAD.json,
and may hold memory.tsv (workload, peak KB) and instructions.tsv (workload, count).
"""

import json
import os
import sys

TOOLS = ["velmora", "packed", "noop", "tclsh", "bash", "python3", "perl", "gawk"]
# Timed on the empty script only: the same script packed by velmora-pack, and a C++
# program that does nothing.
EMPTY_ONLY = {"packed", "noop"}

# Goals on time per iteration: (workload, other tool, largest velmora / other ratio).
ITERATION_GOALS = [
    ("count", "tclsh", 0.25),
    ("count", "python3", 2.0),
    ("gosub", "tclsh", 0.25),
    ("append", "gawk", 1.0),
    ("functions", "python3", 1.0),
]
# Goals on instructions per iteration, each loop against the same loop cut to one pass:
# (workload, the same loop without a dialog, largest ratio).
DIALOG_LINE_GOALS = [
    ("countdialog", "count", 1.1),
    ("copyprogress", "copy", 1.1),
]
# Goals on velmora's instructions per iteration (callgrind, the empty script taken off):
# the counting loop at gawk's cost, the others in step with it.
INSTRUCTION_GOALS = {
    "count": 380,
    "gosub": 700,
    "append": 400,
}
STARTUP_GOAL_RATIO = 1.1  # the empty script against the C++ no-op
EMPTY_MEMORY_GOAL_KB = 4096
# The append workload's growth over the empty script, against the text it builds.
APPEND_TEXT_BYTES = 200000
APPEND_MEMORY_GOAL_FACTOR = 3


def read_tsv(path):
    with open(path, encoding="utf-8") as handle:
        return [line.rstrip("\n").split("\t") for line in handle if line.strip()]


def load_medians(out, workload):
    path = os.path.join(out, workload + ".json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as handle:
        results = json.load(handle)["results"]
    return {result["command"]: result for result in results}


def read_counts(out, name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return {}
    return {workload: int(value) for workload, value in read_tsv(path)}


def verdict(met):
    return "met" if met else "not met"


def format_time(seconds):
    if seconds >= 1:
        return f"{seconds:.3f} s"
    return f"{seconds * 1000:.2f} ms"


def main():
    out = sys.argv[1]
    iterations = {}
    for argument in sys.argv[2:]:
        name, count = argument.split("=")
        iterations[name] = int(count)
    workloads = list(iterations)

    status = {(w, t): s for w, t, s in read_tsv(os.path.join(out, "status.tsv"))}
    results = {w: load_medians(out, w) for w in workloads}
    startup = {tool: r["median"] for tool, r in results.get("empty", {}).items()}

    print("tools:")
    for tool, version in read_tsv(os.path.join(out, "versions.tsv")):
        print(f"  {tool:<8} {version}")
    machine = f"machine: {os.cpu_count()} cores"
    load_path = os.path.join(out, "load")
    if os.path.exists(load_path):
        with open(load_path, encoding="utf-8") as handle:
            load = handle.read().strip()
        if load:
            machine += f", load average {load} before timing (above 0.5: expect noise)"
    print(machine)
    print()

    header = ("workload", "tool", "median", "stddev", "ns/iter", "vs velmora")
    rows = []  # (workload, tool, cells or None, status)
    per_iteration = {}
    for workload in workloads:
        velmora = results[workload].get("velmora")
        for tool in TOOLS:
            state = status.get((workload, tool), "not run")
            if tool in EMPTY_ONLY and workload != "empty":
                continue
            if state != "ok" or tool not in results[workload]:
                rows.append((workload, tool, None, state))
                continue
            result = results[workload][tool]
            median = result["median"]
            ns = ""
            count = iterations[workload]
            if count:
                # The tool's own startup is taken off, so the figure is the loop's alone.
                loop_seconds = max(median - startup.get(tool, 0.0), 0.0)
                per_iteration[(workload, tool)] = loop_seconds / count * 1e9
                ns = f"{per_iteration[(workload, tool)]:.1f}"
            ratio = ""
            if tool == "velmora":
                ratio = "1.00"
            elif velmora:
                ratio = f"{median / velmora['median']:.2f}"
            cells = (format_time(median), format_time(result["stddev"] or 0.0), ns, ratio)
            rows.append((workload, tool, cells, None))

    widths = [len(title) for title in header]
    for workload, tool, cells, _ in rows:
        widths[0] = max(widths[0], len(workload))
        widths[1] = max(widths[1], len(tool))
        for index, cell in enumerate(cells or ()):
            widths[index + 2] = max(widths[index + 2], len(cell))

    def line(first, second, rest):
        text = f"{first:<{widths[0]}}  {second:<{widths[1]}}"
        for cell, width in zip(rest, widths[2:]):
            text += f"  {cell:>{width}}"
        return text

    print(line(header[0], header[1], header[2:]))
    previous = None
    for workload, tool, cells, state in rows:
        shown = workload if workload != previous else ""
        previous = workload
        if cells is None:
            # A skipped or failed tool: its status runs across the number columns.
            print(f"{shown:<{widths[0]}}  {tool:<{widths[1]}}  {state}")
        else:
            print(line(shown, tool, cells))
    print()
    print("ns/iter: (median - that tool's empty-script median) / iterations")
    print("vs velmora: tool median / velmora median; above 1 means velmora is faster")
    print()

    instructions = read_counts(out, "instructions.tsv")
    if instructions:
        print("velmora instructions (callgrind; loops: per iteration, empty script taken off):")
        base = instructions.get("empty", 0)
        for workload in workloads:
            if workload not in instructions:
                continue
            count = iterations[workload]
            if count:
                print(f"  {workload:<10} {(instructions[workload] - base) / count:,.0f}")
            else:
                print(f"  {workload:<10} {instructions[workload]:,} in all")
        print()

    def per_pass(workload):
        once = instructions.get(workload + "-once")
        if workload not in instructions or once is None or iterations[workload] < 2:
            return None
        return (instructions[workload] - once) / (iterations[workload] - 1)

    print("goals:")
    for workload, other, ratio in ITERATION_GOALS:
        if workload not in workloads:
            continue
        title = f"{workload} per iteration <= {ratio:g} x {other}"
        mine = per_iteration.get((workload, "velmora"))
        theirs = per_iteration.get((workload, other))
        if mine is None or not theirs:
            print(f"  {title}: no figure")
            continue
        print(f"  {title}: {mine:.1f} ns vs {theirs:.1f} ns ({mine / theirs:.2f} x): {verdict(mine <= theirs * ratio)}")
    for workload, plain, ratio in DIALOG_LINE_GOALS:
        if workload not in workloads or plain not in workloads:
            continue
        title = f"{workload} per iteration <= {ratio:g} x {plain} (instructions, each loop's first pass taken off)"
        mine = per_pass(workload) if instructions else None
        theirs = per_pass(plain) if instructions else None
        if mine is None or not theirs:
            print(f"  {title}: no figure")
            continue
        print(f"  {title}: {mine:,.0f} vs {theirs:,.0f} ({mine / theirs:.2f} x): {verdict(mine <= theirs * ratio)}")
    if instructions:
        base = instructions.get("empty", 0)
        for workload, limit in INSTRUCTION_GOALS.items():
            if workload not in workloads or workload not in instructions or not iterations[workload]:
                continue
            mine = (instructions[workload] - base) / iterations[workload]
            print(f"  {workload} instructions per iteration <= {limit}: {mine:,.0f}: {verdict(mine <= limit)}")
    velmora_startup = startup.get("velmora")
    noop_startup = startup.get("noop")
    if velmora_startup is None or noop_startup is None:
        print("  empty script start <= 1.1 x a C++ no-op: no figure")
    else:
        ratio = velmora_startup / noop_startup
        print(f"  empty script start <= {STARTUP_GOAL_RATIO:g} x a C++ no-op: {format_time(velmora_startup)} vs {format_time(noop_startup)} "
              f"({ratio:.2f} x): {verdict(ratio <= STARTUP_GOAL_RATIO)}")
    memory = read_counts(out, "memory.tsv")
    if "empty" in memory:
        print(f"  empty script peak memory <= {EMPTY_MEMORY_GOAL_KB} KB: {memory['empty']} KB: {verdict(memory['empty'] <= EMPTY_MEMORY_GOAL_KB)}")
    if "append" in memory and "append-short" in memory:
        growth = memory["append"] - memory["append-short"]
        limit = APPEND_MEMORY_GOAL_FACTOR * APPEND_TEXT_BYTES // 1024
        print(f"  append peak memory over the same loop cut to 1,000 passes <= {APPEND_MEMORY_GOAL_FACTOR} x its text: {growth} KB vs {limit} KB: {verdict(growth <= limit)}")

if __name__ == "__main__":
    main()
