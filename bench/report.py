"""Prints bench/run's table from hyperfine's JSON files.

Usage: report.py OUT_DIR WORKLOAD=ITERATIONS ...
OUT_DIR holds status.tsv (workload, tool, status), versions.tsv, load and WORKLOAD.json.
"""

import json
import os
import sys

TOOLS = ["velmora", "packed", "tclsh", "bash", "python3"]
# Timed on the empty script only: the same script packed by velmora-pack.
EMPTY_ONLY = {"packed"}
COUNT_GOAL_FRACTION = 0.5  # velmora's count loop: at most half of tclsh's time per iteration
STARTUP_GOAL_SECONDS = 0.005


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

    print("goals:")
    velmora_count = per_iteration.get(("count", "velmora"))
    tclsh_count = per_iteration.get(("count", "tclsh"))
    if "count" in workloads:
        if velmora_count is None:
            print(f"  count loop <= half of tclsh per iteration: {status.get(('count', 'velmora'), 'not run')}")
        elif tclsh_count is None:
            print("  count loop <= half of tclsh per iteration: no tclsh figure")
        else:
            limit = tclsh_count * COUNT_GOAL_FRACTION
            verdict = "met" if velmora_count <= limit else "not met"
            print(f"  count loop <= half of tclsh per iteration: {velmora_count:.1f} ns vs limit {limit:.1f} ns: {verdict}")
    velmora_startup = startup.get("velmora")
    if velmora_startup is None:
        print(f"  empty script under 5 ms: {status.get(('empty', 'velmora'), 'not run')}")
    else:
        verdict = "met" if velmora_startup < STARTUP_GOAL_SECONDS else "not met"
        print(f"  empty script under 5 ms: {format_time(velmora_startup)}: {verdict}")


if __name__ == "__main__":
    main()
