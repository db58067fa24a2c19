#!/bin/bash
# The corpus measurement in one command: word agreement with pdftotext -raw and Find's share of
# phrases (measure.py, against an older checker), then processor time of the text and of Find,
# pinned and interleaved (timing.py, against an older checker, another one and pdftotext).
# Raw results go to OUT; the summaries are printed and kept beside them.
#   tools/pdf_text_agreement/measure_corpus.sh CORPUS.tsv OUT NEW OLD OTHER_NAME=OTHER [--cpus 2,3]
#     [--rounds N] [--word WORD]
set -euo pipefail
corpus=${1:?usage: measure_corpus.sh CORPUS.tsv OUT NEW OLD NAME=OTHER [--cpus C] [--rounds N] [--word W]}
out=${2:?} new=${3:?} old=${4:?} other=${5:?}
shift 5
cpus=2,3 rounds=1 word=the
while [ $# -gt 0 ]; do
  case $1 in
    --cpus) cpus=$2 ;; --rounds) rounds=$2 ;; --word) word=$2 ;; *) echo "unknown option $1" >&2; exit 4 ;;
  esac
  shift 2
done
here=$(dirname "$0")
mkdir -p "$out"
# Agreement first, on the same processors, so that the timing runs alone.
taskset -c "$cpus" python3 "$here/measure.py" "$corpus" "$new" "$old" --jobs 2 --out "$out/agreement.tsv" \
  > "$out/agreement.txt"
for use in text find; do
  find=()
  [ $use = find ] && find=(--find "$word")
  python3 "$here/timing.py" "$corpus" "$new" "$old" --also "$other" --cpus "$cpus" --rounds "$rounds" \
    "${find[@]}" --out "$out/timing-$use.tsv" > "$out/timing-$use.txt" 2> "$out/timing-$use.log"
done
cat "$out/agreement.txt" "$out/timing-text.txt" "$out/timing-find.txt"
