#!/usr/bin/env python3
"""The arithmetic of the benchmarks that run in short rounds beside cat.

  rounds.py round ROUND.json    one line for hyperfine's export of a round:
                                per command median/user/system in ms and its
                                ratio to the first command (cat), then the load
  rounds.py summary ROUNDS.txt  the median of the rounds' ratios per command,
                                and of a second build's time over the first's
"""
import json
import statistics
import sys

NAMES = ["cat", "merge", "other merge"]


def one_round(path):
    results = json.load(open(path))["results"]
    cat = results[0]["median"]
    print(" ".join("%.1f/%.1f/%.1f %.3f" % (r["median"] * 1e3, r["user"] * 1e3,
                                             r["system"] * 1e3, r["median"] / cat)
                   for r in results),
          open("/proc/loadavg").read().split()[0])


def summary(path):
    rows = [line.split() for line in open(path)]
    for column in range(1, (len(rows[0]) - 1) // 2):
        ratios = [float(row[2 * column + 1]) for row in rows]
        print("%s: median of the rounds' ratios %.3f x cat (rounds %.3f to %.3f)"
              % (NAMES[column], statistics.median(ratios), min(ratios), max(ratios)))
    if len(rows[0]) > 5:
        ratios = [float(row[5]) / float(row[3]) for row in rows]
        print("other merge / merge: median %.3f (rounds %.3f to %.3f)"
              % (statistics.median(ratios), min(ratios), max(ratios)))


if __name__ == "__main__":
    {"round": one_round, "summary": summary}[sys.argv[1]](sys.argv[2])
