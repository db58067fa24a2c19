#!/usr/bin/env python3
"""Word agreement of veltrane-pdf-check --text with pdftotext -raw, and how many three-word
phrases of pdftotext's text --find finds, over a corpus listed by gather_corpus.sh.

  measure.py CORPUS.tsv NEW_CHECKER [OLD_CHECKER] [--max-pages N] [--phrases N] [--out FILE.tsv]

Agreement of a document: 2 * matched words / (words of both), words matched page by page in
order (difflib), after NFKC and without direction marks.

Phrases are taken from pdftotext -raw, which gives a page's words in the order they are drawn. Where
that order is not the page's reading order (columns or blocks drawn interleaved, labels of a figure,
margin notes, text drawn over itself) the phrase is not text a reader should find. The fair set is
the phrases whose words pdftotext's reading-order output (its default mode, which orders the page's
blocks before their lines) also gives together, on the same page, in the same order, a word
hyphenated at a line end taken whole in both. All three figures are printed: every phrase, phrases
of plain words, and the fair set.
"""
import argparse
import difflib
import os
import random
import statistics
import subprocess
import sys
import unicodedata
from concurrent.futures import ThreadPoolExecutor

MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u00ad\ufeff"), None)


def words(text):
    return unicodedata.normalize("NFKC", text).translate(MARKS).split()


def reference(path, mode="-raw"):
    out = subprocess.run(["pdftotext"] + ([mode] if mode else []) + ["-enc", "UTF-8", path, "-"], capture_output=True,
                         timeout=300)
    return out.stdout.decode("utf-8", "replace").split("\f")


def joined_words(text):
    """Words as for agreement, a word hyphenated at a line end (a letter, a hyphen, then a word
    starting with a letter) taken as the one word it is."""
    out = []
    for w in words(text):
        if out and len(out[-1]) > 1 and out[-1][-1] == "-" and out[-1][-2].isalpha() and w[:1].isalpha():
            out[-1] = out[-1][:-1] + w
        else:
            out.append(w)
    return out


def in_reading_order(reading_words, phrase):
    """Whether the words of `phrase` stand together, in its order, in a page's reading-order words; a
    phrase that ends on a line-end hyphen ends on the start of the whole word."""
    p = joined_words(phrase)
    head, last = p[:-1], p[-1]
    cut = len(last) > 1 and last[-1] == "-" and last[-2].isalpha()
    for j in range(len(reading_words) - len(p) + 1):
        word = reading_words[j + len(p) - 1]
        if reading_words[j:j + len(head)] == head and (word == last or cut and word.startswith(last[:-1])):
            return True
    return False


def checker_pages(checker, path):
    out = subprocess.run([checker, "--text", path], input=b"", capture_output=True, timeout=300).stdout
    pages, at = [], 0
    while at < len(out):
        end = out.find(b"\n", at)
        if end < 0:
            break
        head = out[at:end]
        if head.startswith(b"T "):
            size = int(head[2:])
            pages.append(out[end + 1:end + 1 + size].decode("utf-8", "replace"))
            at = end + 2 + size
        else:
            at = end + 1
    return pages


def agreement(ref_pages, pages):
    matched = total = 0
    for i in range(max(len(ref_pages), len(pages))):
        a = words(ref_pages[i]) if i < len(ref_pages) else []
        b = words(pages[i]) if i < len(pages) else []
        total += len(a) + len(b)
        if a and b:
            matched += sum(m.size for m in difflib.SequenceMatcher(None, a, b, autojunk=False).get_matching_blocks())
    return 2 * matched / total if total else 1.0


def finds(checker, path, phrase):
    # Ligatures as their letters, as the reader gives them and a user types them.
    phrase = "".join(unicodedata.normalize("NFKC", c) if 0xFB00 <= ord(c) <= 0xFB4F else c for c in phrase)
    out = subprocess.run([checker, "--find", path], input=b"\0" + phrase.encode(), capture_output=True,
                         timeout=300).stdout
    return any(line.startswith(b"F ") for line in out.splitlines())


def wordlike(phrase):
    """Whether each word of a phrase is letters (with punctuation around them): text that is
    plainly prose, not line numbers, page furniture or formulas, whose order pdftotext may mix."""
    return all(w.strip(".,;:!?()\"'’“”") and w.strip(".,;:!?()\"'’“”").isalpha() for w in phrase.split())


def measure(row, args):
    path, producer = row[0], row[1]
    try:
        ref = reference(path)
        result = {"path": path, "producer": producer, "new": agreement(ref, checker_pages(args.new, path))}
        if args.old:
            result["old"] = agreement(ref, checker_pages(args.old, path))
        rng = random.Random(path)
        candidates, pages_of = [], {}
        for number, page in enumerate(ref):
            # Words as the page reads them; pdftotext gives right-to-left text in the order it is
            # drawn, not read, so phrases of it are left out.
            w = page.translate(MARKS).split()
            taken = [" ".join(w[i:i + 3]) for i in range(0, len(w) - 2)
                     if all(any(c.isalnum() for c in x) for x in w[i:i + 3])
                     and not any(unicodedata.bidirectional(c) in ("R", "AL") for c in "".join(w[i:i + 3]))]
            candidates += taken
            for phrase in taken:
                pages_of.setdefault(phrase, set()).add(number)
        picked = rng.sample(candidates, min(args.phrases, len(candidates)))
        reading = [joined_words(page) for page in reference(path, None)]
        fair = [p for p in picked
                if any(n < len(reading) and in_reading_order(reading[n], p) for n in pages_of[p])]
        result["phrases"] = len(picked)
        found = [p for p in picked if finds(args.new, path, p)]
        result["found"] = len(found)
        result["missed"] = [p for p in picked if p not in found]
        result["wordlike"] = sum(1 for p in picked if wordlike(p))
        result["wordlike_found"] = sum(1 for p in found if wordlike(p))
        result["fair"] = len(fair)
        result["fair_found"] = sum(1 for p in found if p in fair)
        return result
    except subprocess.TimeoutExpired:
        return None


def require_cmaps():
    """pdftotext reads Chinese, Japanese and Korean text through poppler-data's CMaps; without them
    it gives other characters, and every figure of a CJK file against it would be wrong."""
    if not os.path.isdir("/usr/share/poppler/cMap"):
        sys.exit("pdftotext needs poppler-data (/usr/share/poppler/cMap) to read CJK text: apt-get install poppler-data")


def main():
    require_cmaps()
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("new")
    parser.add_argument("old", nargs="?")
    parser.add_argument("--max-pages", type=int, default=60)
    parser.add_argument("--phrases", type=int, default=5)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out")
    args = parser.parse_args()
    rows = [line.rstrip("\n").split("\t") for line in open(args.corpus, encoding="utf-8")]
    rows = [r for r in rows if len(r) < 3 or int(r[2] or 0) <= args.max_pages]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = [r for r in pool.map(lambda r: measure(r, args), rows) if r]
    out = open(args.out, "w", encoding="utf-8") if args.out else None
    for r in results:
        line = "%.4f\t%s\t%d/%d\t%s\t%s" % (r["new"], "%.4f" % r["old"] if "old" in r else "-", r["found"],
                                             r["phrases"], r["producer"], r["path"])
        if out:
            out.write(line + "\t" + " | ".join(r["missed"]) + "\n")
    producers = {r["producer"].split(" ")[0] for r in results}
    print("files %d, producers %d" % (len(results), len(producers)))
    new = [r["new"] for r in results]
    print("new: median %.4f mean %.4f" % (statistics.median(new), statistics.mean(new)))
    if args.old:
        old = [r["old"] for r in results]
        print("old: median %.4f mean %.4f" % (statistics.median(old), statistics.mean(old)))
        worst = min(results, key=lambda r: r["new"] - r["old"])
        print("worst drop of a file: %.4f (%s)" % (worst["old"] - worst["new"], worst["path"]))
        print("worse by more than 0.02: %d" % sum(1 for r in results if r["new"] < r["old"] - 0.02))
        worse = [r for r in results if r["new"] < r["old"] - 0.05]
        print("worse by more than 0.05: %d" % len(worse))
        for r in sorted(worse, key=lambda r: r["new"] - r["old"]):
            print("  %.4f < %.4f %s" % (r["new"], r["old"], r["path"]))
    phrases = sum(r["phrases"] for r in results)
    print("find: %d of %d phrases (%.1f %%)" % (sum(r["found"] for r in results), phrases,
                                                 100 * sum(r["found"] for r in results) / max(phrases, 1)))
    wordlike_all = sum(r["wordlike"] for r in results)
    wordlike_found = sum(r["wordlike_found"] for r in results)
    print("find, phrases of words alone: %d of %d (%.1f %%)" % (wordlike_found, wordlike_all,
                                                                100 * wordlike_found / max(wordlike_all, 1)))
    fair_all = sum(r["fair"] for r in results)
    fair_found = sum(r["fair_found"] for r in results)
    print("find, phrases pdftotext's reading order also gives: %d of %d (%.1f %%)" % (
        fair_found, fair_all, 100 * fair_found / max(fair_all, 1)))


if __name__ == "__main__":
    sys.exit(main())
