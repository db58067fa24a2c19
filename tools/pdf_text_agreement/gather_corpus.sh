#!/bin/bash
# Gathers a corpus of PDFs written by other producers from Debian documentation packages, outside
# the repository: downloads the packages (without installing them), unpacks them into DIR and
# writes DIR/corpus.tsv, one "path<TAB>producer<TAB>pages" a line.
#   tools/pdf_text_agreement/gather_corpus.sh DIR
set -euo pipefail
dir=${1:?usage: gather_corpus.sh DIR}
packages=(python-reportlab-doc ruby-prawn-doc docbook-xsl-doc-pdf r-doc-pdf auto-multiple-choice-doc-pdf
  gri-pdf-doc camlidl-doc freefem-doc siscone-doc-pdf why3-doc-pdf texlive-latex-recommended-doc texlive-xetex
  texlive-lang-arabic texlive-fonts-recommended-doc groff ghostscript-doc texlive-luatex
  texlive-humanities-doc texlive-lang-japanese texlive-lang-chinese texlive-lang-korean
  erlang-doc c++-annotations-pdf live-manual-pdf kicad-doc-en kicad-doc-ja linuxcnc-doc-en
  ada-reference-manual-2012 octave-doc graphviz-doc xorg-docs ubuntu-packaging-guide-pdf python3-pyx-doc
  asymptote-doc bacula-doc muttprint-manual systemtap-doc gap-doc expeyes-doc-en clips-doc tcm-doc xfig-doc
  fltk1.3-doc lilypond-doc-pdf hmmer-doc swi-prolog-doc writer2latex-manual winff-doc mailfromd-doc
  dynare-doc pyxplot-doc ocrmypdf-doc shorewall-doc sollya-doc tachyon-doc lisaac-doc ns3-doc)
mkdir -p "$dir/debs" "$dir/x"
(cd "$dir/debs" && apt-get download "${packages[@]}")
for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/x"; done
find "$dir/x" -name '*.pdf.gz' -exec gunzip -kf {} \;
# Files only: a package's links to its own files would count them twice.
find "$dir/x" -type f -name '*.pdf' | sort | while read -r f; do
  info=$(pdfinfo "$f" 2>/dev/null | tr -d '\0' || true)
  producer=$(grep -a -m1 '^Producer:' <<<"$info" | sed 's/^Producer: *//' || true)
  pages=$(grep -a -m1 '^Pages:' <<<"$info" | awk '{print $2}' || true)
  printf '%s\t%s\t%s\n' "$f" "${producer:-unknown}" "${pages:-0}"
done > "$dir/corpus.tsv"
wc -l "$dir/corpus.tsv"
