#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Turns the benchmark program's JSON output into the tables of docs/performance.md.
"""Markdown tables of one benchmark run (the JSON that --benchmark_out wrote):
the medians of the repetitions, each library job beside its floor."""

import json
import sys


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]

    # run_name "writeXML/floor/1998" -> (job, size)
    rows = {}
    sizes = []
    jobs = []
    processes = []
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run["run_name"].startswith("process/"):
            processes.append(run)
            continue
        name, size = run["run_name"].rsplit("/", 1)
        size = int(size)
        rows[(name, size)] = run
        if size not in sizes:
            sizes.append(size)
        if name not in jobs:
            jobs.append(name)
    sizes.sort()
    sizes = sizes or [0]  # only process rows
    small, large = sizes[0], sizes[-1]
    library = [j for j in jobs if not j.endswith("/floor")]

    def us(run):
        factor = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
        return run["real_time"] * factor

    def time(name, size):
        run = rows.get((name, size))
        if run is None:
            return ""
        t = us(run)
        return f"{t:,.0f}" if t >= 100 else f"{t:.3g}"

    def ratio(name, size):
        run = rows.get((name, size))
        if run is None:
            return ""
        if "ratio" in run:
            return f"{run['ratio']:.2f}"
        if "of_writeXML" in run:
            return f"{100 * run['of_writeXML']:.2g} % of writeXML"
        return ""

    # Times of each row on its own; the ratio from the runs made side by side.
    print(f"| job | floor, {small} (µs) | library, {small} (µs) | ratio, {small} "
          f"| floor, {large} (µs) | library, {large} (µs) | ratio, {large} |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for job in library:
        floor = job + "/floor"
        print(f"| {job} | {time(floor, small)} | {time(job, small)} | {ratio(job, small)} "
              f"| {time(floor, large)} | {time(job, large)} | {ratio(job, large)} |")

    # Growth: nanoseconds per business, the library and (in parentheses) its
    # floor measured beside it.
    print()
    print("| ns per business: library (floor) | " + " | ".join(str(s) for s in sizes) + " |")
    print("|---|" + "---:|" * len(sizes))
    for job in library:
        cells = []
        for s in sizes:
            run = rows.get((job, s))
            if run is None:
                cells.append("")
            elif "floor_ns_per_business" in run:
                cells.append(f"{run['ns_per_business']:,.0f} ({run['floor_ns_per_business']:,.0f})")
            else:
                cells.append(f"{run['ns_per_business']:,.3g}")
        print(f"| {job} | " + " | ".join(cells) + " |")

    # e34a as whole processes (the largest return; the batch: 1000 returns of
    # 20 businesses), each beside its floor.
    if processes:
        print()
        print("| process | time (ms) | beside its floor |")
        print("|---|---:|---:|")
        for run in processes:
            name = run["run_name"].split("/1998")[0]
            if "speedup" in run:
                side = f"{run['speedup']:.2f} × as fast as -j 1"
            elif "ratio" in run:
                side = f"{run['ratio']:.2f}"
            else:
                side = ""
            print(f"| {name} | {us(run) / 1000:,.1f} | {side} |")


if __name__ == "__main__":
    main(sys.argv[1])
