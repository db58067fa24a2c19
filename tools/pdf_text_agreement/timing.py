#!/usr/bin/env python3
"""Processor time of the text of a corpus's files: veltrane-pdf-check --text (this build's and older
ones') against pdftotext -raw, each from a cold process pinned to one processor; the order of the
programs rotated from file to file and round to round; the least of the rounds counts.

  timing.py CORPUS.tsv NEW_CHECKER OLD_CHECKER [--also NAME=CHECKER ...] [--cpus 2,3] [--rounds 3]
            [--max-pages N] [--find WORD] [--out FILE.tsv]

Every file of the corpus is timed, long ones included, unless --max-pages says otherwise. The figure
is the processor time of the process and of what it waited for (user + system, from wait4), which a
busy machine inflates far less than wall time. Each processor of --cpus times one file at a time,
each on its own processor.

With --find, each checker finds WORD (--find) and pdftotext's text goes through grep -ci WORD.
The new checker runs in the environment the program starts it with (DocumentCheck::helperEnvironment);
--plain-environment runs it in this one, as the others.
Prints the time a page and a file of each, and the files where the new checker is more than 10 %
slower than each of the others.
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

from measure import require_cmaps

LIMIT = 300
# What DocumentCheck::helperEnvironment adds to the checker's environment.
HELPER_TUNABLES = "glibc.malloc.tcache_count=1000:glibc.malloc.hugetlb=1"


def timed(command, stdin, cpu, environment=None):
    """(processor seconds, wall seconds) of one run. The child is reaped with wait4, whose usage
    counts the child and the children it waited for (pdftotext and grep under sh)."""
    start = time.perf_counter()
    process = subprocess.Popen(["taskset", "-c", str(cpu)] + command, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    killed = threading.Event()
    killer = threading.Timer(LIMIT, lambda: (killed.set(), process.kill()))
    killer.start()
    try:
        process.stdin.write(stdin)
        process.stdin.close()
    except BrokenPipeError:
        pass
    _, status, usage = os.wait4(process.pid, 0)
    killer.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    elapsed = time.perf_counter() - start
    if killed.is_set():
        return float(LIMIT), float(LIMIT)
    return usage.ru_utime + usage.ru_stime, elapsed


def helper_environment():
    """This environment with what the program adds for its checker; the user's own settings win."""
    environment = dict(os.environ)
    own = environment.get("GLIBC_TUNABLES")
    environment["GLIBC_TUNABLES"] = HELPER_TUNABLES + (":" + own if own else "")
    return environment


def commands(args, path):
    """(name, command, stdin, environment) of each program for one file."""
    def environment(name):
        return args.helper_environment if name == "new" else None
    if args.find:
        word = args.find.encode()
        return [(name, [checker, "--find", path], b"\0" + word, environment(name))
                for name, checker in args.checkers] + [
            ("pdftotext", ["sh", "-c", 'pdftotext "$1" - | grep -ci "$2"', "sh", path, args.find], b"", None)]
    return [(name, [checker, "--text", path], b"", environment(name)) for name, checker in args.checkers] + [
        ("pdftotext", ["pdftotext", "-raw", "-enc", "UTF-8", path, "-"], b"", None)]


def time_file(args, index, row, cpu):
    path, pages = row[0], int(row[2])
    runs = commands(args, path)
    best = {name: (float("inf"), float("inf")) for name, _, _, _ in runs}
    for round_ in range(args.rounds):
        shift = (index + round_) % len(runs)
        for name, command, stdin, environment in runs[shift:] + runs[:shift]:
            best[name] = min(best[name], timed(command, stdin, cpu, environment))
    return path, pages, best


def main():
    require_cmaps()
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("new")
    parser.add_argument("old")
    parser.add_argument("--also", action="append", default=[], help="NAME=CHECKER, another checker to time")
    parser.add_argument("--cpus", default="2")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--max-pages", type=int, default=0, help="leave out longer files (0: none left out)")
    parser.add_argument("--find")
    parser.add_argument("--out")
    parser.add_argument("--plain-environment", action="store_true",
                        help="run the new checker in this environment rather than the program's for it")
    args = parser.parse_args()
    args.helper_environment = None if args.plain_environment else helper_environment()
    args.checkers = [("new", args.new), ("old", args.old)] + [tuple(a.split("=", 1)) for a in args.also]
    names = [name for name, _ in args.checkers] + ["pdftotext"]
    rows = [line.rstrip("\n").split("\t") for line in open(args.corpus, encoding="utf-8")]
    rows = [r for r in rows if len(r) >= 3 and 0 < int(r[2] or 0) and (not args.max_pages or
                                                                        int(r[2]) <= args.max_pages)]
    # Longest first, so that the processors end together.
    rows.sort(key=lambda r: -int(r[2]))
    cpus = [int(c) for c in args.cpus.split(",")]
    queue, lock, done = iter(enumerate(rows)), threading.Lock(), []

    def worker(cpu):
        while True:
            with lock:
                item = next(queue, None)
            if item is None:
                return
            result = time_file(args, item[0], item[1], cpu)
            with lock:
                done.append(result)
                print("%d/%d %s" % (len(done), len(rows), result[0]), file=sys.stderr)

    with ThreadPoolExecutor(len(cpus)) as pool:
        list(pool.map(worker, cpus))
    results = sorted(done, key=lambda r: r[0])
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write("pages\t" + "\t".join("%s_cpu_ms\t%s_wall_ms" % (n, n) for n in names) + "\tpath\n")
            for path, pages, best in results:
                out.write("%d\t%s\t%s\n" % (pages, "\t".join("%.1f\t%.1f" % (1000 * best[n][0], 1000 * best[n][1])
                                                               for n in names), path))
    pages = sum(p for _, p, _ in results)
    print("files %d, pages %d, %s; processor time (user + system), pinned to %s" % (
        len(results), pages, "find of " + args.find if args.find else "text", args.cpus))
    for name in names:
        total = sum(b[name][0] for _, _, b in results)
        print("%-9s %8.2f ms a page  %8.1f ms a file (mean)  %8.1f ms a file (median)" % (
            name, 1000 * total / max(pages, 1), 1000 * total / max(len(results), 1),
            1000 * statistics.median(b[name][0] for _, _, b in results)))
    for other in names[1:]:
        ratios = sorted(((b["new"][0] / max(b[other][0], 1e-9), path, pages_, b) for path, pages_, b in results),
                        reverse=True)
        slower = [r for r in ratios if r[0] > 1.10]
        print("new against %s: median ratio %.2f, files more than 10 %% slower %d; worst:" % (
            other, statistics.median(r for r, _, _, _ in ratios), len(slower)))
        for r, path, pages_, b in ratios[:max(8, min(len(slower), 40))]:
            print("  %.2fx  %8.1f ms against %8.1f ms  %5d pages  %s" % (r, 1000 * b["new"][0], 1000 * b[other][0],
                                                                       pages_, path))


if __name__ == "__main__":
    sys.exit(main())
