#!/usr/bin/env python3
"""Time of the text of a corpus's files: veltrane-pdf-check --text (this build's and an older
one's) against pdftotext -raw, each from a cold process, pinned to one processor, the order of
the three rotated from file to file and round to round; the least of the rounds counts.

  timing.py CORPUS.tsv NEW_CHECKER OLD_CHECKER [--cpu 2] [--rounds 3] [--max-pages N] [--find WORD]
            [--out FILE.tsv]

With --find, each checker finds WORD (--find) and pdftotext's text goes through grep -ci WORD.
Prints the time a page and a file of each, and the files where the new checker is slowest
against the old one and against pdftotext. Run on a quiet machine: the figures are wall time.
"""
import argparse
import statistics
import subprocess
import sys
import threading
import time


def timed(command, stdin, cpu):
    # A blocking wait, the time limit kept by a timer: subprocess's wait with a time-out polls at up
    # to 50 ms steps, which rounds every run of more than 30 ms up to the next step.
    start = time.perf_counter()
    process = subprocess.Popen(["taskset", "-c", str(cpu)] + command, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    killed = threading.Event()
    killer = threading.Timer(300, lambda: (killed.set(), process.kill()))
    killer.start()
    process.communicate(stdin)
    elapsed = time.perf_counter() - start
    killer.cancel()
    if killed.is_set():
        raise subprocess.TimeoutExpired(command, 300)
    return elapsed


def commands(args, path):
    """(name, command, stdin) of each program for one file."""
    if args.find:
        word = args.find.encode()
        return [("new", [args.new, "--find", path], b"\0" + word),
                ("old", [args.old, "--find", path], b"\0" + word),
                ("pdftotext", ["sh", "-c", 'pdftotext "$1" - | grep -ci "$2"', "sh", path, args.find], b"")]
    return [("new", [args.new, "--text", path], b""), ("old", [args.old, "--text", path], b""),
            ("pdftotext", ["pdftotext", "-raw", "-enc", "UTF-8", path, "-"], b"")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("new")
    parser.add_argument("old")
    parser.add_argument("--cpu", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--max-pages", type=int, default=60)
    parser.add_argument("--find")
    parser.add_argument("--out")
    args = parser.parse_args()
    rows = [line.rstrip("\n").split("\t") for line in open(args.corpus, encoding="utf-8")]
    rows = [r for r in rows if len(r) >= 3 and 0 < int(r[2] or 0) <= args.max_pages]
    results = []
    for index, row in enumerate(rows):
        path, pages = row[0], int(row[2])
        runs = commands(args, path)
        best = {name: float("inf") for name, _, _ in runs}
        for round_ in range(args.rounds):
            shift = (index + round_) % len(runs)
            for name, command, stdin in runs[shift:] + runs[:shift]:
                try:
                    best[name] = min(best[name], timed(command, stdin, args.cpu))
                except subprocess.TimeoutExpired:
                    best[name] = min(best[name], 300.0)
        results.append((path, pages, best))
        print("%d/%d %s" % (index + 1, len(rows), path), file=sys.stderr)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as out:
            for path, pages, best in results:
                out.write("%d\t%.1f\t%.1f\t%.1f\t%s\n" % (pages, 1000 * best["new"], 1000 * best["old"],
                                                          1000 * best["pdftotext"], path))
    pages = sum(p for _, p, _ in results)
    print("files %d, pages %d%s" % (len(results), pages, ", find of " + args.find if args.find else ", text"))
    for name in ("new", "old", "pdftotext"):
        total = sum(b[name] for _, _, b in results)
        print("%-9s %8.2f ms a page  %8.1f ms a file (mean)  %8.1f ms a file (median)" % (
            name, 1000 * total / max(pages, 1), 1000 * total / max(len(results), 1),
            1000 * statistics.median(b[name] for _, _, b in results)))
    for other in ("old", "pdftotext"):
        ratios = sorted(((b["new"] / b[other], path, b) for path, _, b in results), reverse=True)
        slower = sum(1 for r, _, _ in ratios if r > 1.10)
        print("new against %s: median ratio %.2f, files more than 10 %% slower %d; worst:" % (
            other, statistics.median(r for r, _, _ in ratios), slower))
        for r, path, b in ratios[:8]:
            print("  %.2fx  %7.1f ms against %7.1f ms  %s" % (r, 1000 * b["new"], 1000 * b[other], path))


if __name__ == "__main__":
    sys.exit(main())
