#!/usr/bin/env python3
"""Runs the checker's --text and --find over every PDF in DIR and sums up how each ended. Meant
for a checker built with -fsanitize=address,undefined: a sanitizer's report, a crash, or a
refusal or a page read in part that does not name its limit is listed by file and use.

    run_mutations.py CHECKER DIR [JOBS]   runs what DIR/results.jsonl lacks, then sums it up
    run_mutations.py --sum DIR            sums up what has run so far

Each run's processor time is set against the limit the program gives the checker (5 s, 1 s a
megabyte of file, 30 ms a page and 50 ms a megabyte decoded, from its "W" line): past it the run
is listed as slow. SLOWDOWN=N allows N times as much, for a sanitizer's build; USES=--render,...
picks the uses (--text and --find by default).
"""
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import threading
from pathlib import Path

NAMED_PART = re.compile(r"[0-9],[0-9]{3}|[0-9]+ levels|could not be decoded|could not be read")
# 0 read, 2 no readable PDF, 5 past a limit of the file's structure, 6 out of memory.
STATUSES = {0, 2, 5, 6}
USES = tuple(os.environ.get("USES", "--text,--find").split(","))
SLOWDOWN = float(os.environ.get("SLOWDOWN", "1"))


def limit_seconds(path, out):
    """The processor time the program allows the checker on this file, from its "W" line."""
    limit = 5 + path.stat().st_size / 2 ** 20
    work = [line.split() for line in out.splitlines() if line.startswith("W ")]
    if work and len(work[-1]) == 4:
        limit += 0.03 * int(work[-1][1]) + 0.05 * int(work[-1][3]) / 2 ** 20
    return limit


def run(checker, path, use):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:allocator_may_return_null=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    timing = Path(str(path) + use + ".time")
    done = subprocess.run(["/usr/bin/time", "-q", "-f", "%U %S", "-o", str(timing), checker, use, str(path)],
                          input=b"\0after", capture_output=True, env=env, timeout=1200)
    out = done.stdout.decode("utf-8", "replace")
    err = done.stderr.decode("utf-8", "replace")
    try:
        seconds = sum(map(float, timing.read_text().split()[-2:]))
        timing.unlink()
    except (OSError, ValueError):
        seconds = 0.0
    limit = limit_seconds(path, out)
    parts = [line[2:].split(" ", 1)[1] for line in out.splitlines() if line.startswith("C ") and " " in line[2:]]
    limit_line = [line[2:] for line in out.splitlines() if line.startswith("L ")]
    if re.search(r"AddressSanitizer|runtime error:|LeakSanitizer", err):
        verdict = "sanitizer"
    elif done.returncode not in STATUSES:
        verdict = "crash"
    elif done.returncode == 5 and not limit_line:
        verdict = "unnamed-limit"
    elif any(not NAMED_PART.search(p) for p in parts):
        verdict = "unnamed-part"
    elif seconds > limit * SLOWDOWN:
        verdict = "slow"
    else:
        verdict = "ok"
    if verdict != "ok":
        Path(str(path) + use + ".err").write_text(err)
    return {"verdict": verdict, "status": done.returncode, "use": use, "file": path.name, "parts": parts,
            "limit": limit_line, "seconds": round(seconds, 3), "allowed": round(limit, 3)}


def summary(folder):
    results = [json.loads(line) for line in (folder / "results.jsonl").read_text().splitlines() if line]
    print("%d files, %d runs" % (len({r["file"] for r in results}), len(results)))
    print("use and exit status:")
    for (use, code), n in sorted(collections.Counter((r["use"], r["status"]) for r in results).items()):
        print("  %6d  %s %d" % (n, use, code))
    print("why a page was read in part, or a file refused:")
    reasons = collections.Counter(p for r in results for p in r["parts"])
    reasons.update("L " + l for r in results for l in r["limit"])
    for reason, n in reasons.most_common():
        print("  %6d  %s" % (n, reason))
    timed = [r for r in results if "seconds" in r]
    if timed:
        worst = max(timed, key=lambda r: r["seconds"] / r["allowed"])
        print("most processor time against the limit: %.2f s of %.2f s allowed (%s %s)" %
              (worst["seconds"], worst["allowed"], worst["use"], worst["file"]))
    bad = [r for r in results if r["verdict"] != "ok"]
    print("reports: %d" % len(bad))
    for r in bad:
        print("  %s status %d %s %s" % (r["verdict"], r["status"], r["use"], r["file"]))
    return 1 if bad else 0


def main():
    if sys.argv[1] == "--sum":
        return summary(Path(sys.argv[2]))
    checker, folder = sys.argv[1], Path(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    record = folder / "results.jsonl"
    done = set()
    if record.exists():
        done = {(r["file"], r["use"]) for r in map(json.loads, record.read_text().splitlines()) if r}
    todo = [(f, u) for f in sorted(folder.glob("*.pdf")) for u in USES if (f.name, u) not in done]
    lock = threading.Lock()
    with open(record, "a") as out, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        def one(job):
            result = run(checker, *job)
            with lock:
                out.write(json.dumps(result) + "\n")
                out.flush()
        list(pool.map(one, todo))
    return summary(folder)


if __name__ == "__main__":
    sys.exit(main())
