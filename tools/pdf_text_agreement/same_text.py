#!/usr/bin/env python3
"""Which files of a corpus two checkers read differently: runs veltrane-pdf-check --text of each on
every file of a corpus listed by gather_corpus.sh and prints one line per file whose text differs:
lines changed, whether the words are the same ones (order or spacing changed alone), and the path.
A file either checker takes longer than --timeout seconds for is listed as such, not compared.

  same_text.py CORPUS.tsv OLD_CHECKER NEW_CHECKER [--jobs N] [--timeout S]
"""
import argparse
import difflib
import subprocess
from concurrent.futures import ThreadPoolExecutor


def text(checker, path, timeout):
    try:
        return subprocess.run([checker, "--text", path], input=b"", capture_output=True, timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return None


def compare(path, args):
    old, new = text(args.old, path, args.timeout), text(args.new, path, args.timeout)
    if old is None or new is None:
        return f"timeout\t-\t{path}"
    if old == new:
        return None
    a, b = old.decode("utf-8", "replace").splitlines(), new.decode("utf-8", "replace").splitlines()
    changed = sum(1 for line in difflib.unified_diff(a, b, n=0, lineterm="")
                  if line.startswith("-") and not line.startswith("---"))
    same_words = sorted(" ".join(a).split()) == sorted(" ".join(b).split())
    return f"{changed}\t{'same words' if same_words else 'words differ'}\t{path}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--timeout", type=int, default=300)
    args = parser.parse_args()
    with open(args.corpus, encoding="utf-8") as f:
        paths = [line.split("\t")[0] for line in f if line.strip()]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda p: compare(p, args), paths))
    differing = [r for r in results if r]
    for r in differing:
        print(r)
    print(f"files {len(paths)}, differing {len(differing)}")


if __name__ == "__main__":
    main()
