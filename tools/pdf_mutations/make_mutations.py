#!/usr/bin/env python3
"""Writes one-page PDFs that a hostile or broken writer could make, for the checker's text reader:
deep nesting (arrays, dictionaries, strings), huge arrays, broken fonts and ToUnicode maps, forms
that call forms (cycles, fan-out, depth, streams that will not decode), and random byte damage to
a page's content. Each file is made from its seed alone, so a report names the seed to make again.

    make_mutations.py OUT_DIR [COUNT] [FIRST_SEED]
    make_mutations.py --extremes OUT_DIR   also writes pages placed at the extremes of numbers
                                           (Tm, cm, a form's /Matrix, /Rotate, /MediaBox: NaN,
                                           +-1e308, zero scale) and runs of a million glyphs
    run_mutations.py CHECKER OUT_DIR   then runs --text and --find over them.
"""
import random
import sys
import zlib
from pathlib import Path


def raw_pdf(objects):
    out = b"%PDF-1.7\n"
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for at in offsets:
        out += b"%010d 00000 n \n" % at
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def stream(dictionary, data, deflate=False):
    if deflate:
        data = zlib.compress(data)
        dictionary += b" /Filter /FlateDecode"
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


# Objects 1-5 are fixed: catalog, pages, page, content, Helvetica. The rest are named here.
FONT2, FONT3, TOUNICODE, DESCENDANT, FORM_FIRST = 6, 7, 8, 9, 10
FORMS = 12


def text_line(font, y, text):
    return b"BT /%s 12 Tf 20 %d Td (%s) Tj ET\n" % (font, y, text)


def nesting(rng):
    depth = rng.choice([33, 100, 1000, 10_000, 50_000, 200_000])
    kind = rng.randrange(5)
    if kind == 0:
        return b"BT /F1 12 Tf 20 100 Td [(In) " + b"[" * depth + b"]" * rng.choice([0, depth, depth // 2]) + b"] TJ ET"
    if kind == 1:
        return b"/Span " + b"<< /A " * depth + b"1" + b" >>" * depth + b" BDC (x) Tj EMC"
    if kind == 2:
        return b"BT /F1 12 Tf 20 100 Td (" + b"(" * depth + b"deep" + b")" * depth + b") Tj ET"
    if kind == 3:
        return b"[" * depth  # never closed
    return b"BT /F1 12 Tf 20 100 Td <" + b"<<" * depth + b"> Tj ET"


def huge_array(rng):
    items = rng.choice([262_145, 300_000])
    item = rng.choice([b"0 ", b"(a)", b"-5(b)", b"/N ", b"[] "])
    return b"BT /F1 12 Tf 20 100 Td [" + item * items + b"] TJ ET"


def broken_font(rng):
    first = rng.choice([b"-1", b"0", b"4294967295", b"99999999999", b"(x)", b"1e308"])
    last = rng.choice([b"-5", b"255", b"4294967296", b"1e308", b"/Name"])
    widths = rng.choice([b"[1 2 (x) /N [3]]", b"[" + b"500 " * 70_000 + b"]", b"7 0 R", b"null", b"[1e400]"])
    differences = rng.choice([
        b"[0 /a /b 300 /c -1 /d 4294967295 /e]", b"[/a /b]", b"[" + b"1 /uni0041 " * 5000 + b"]",
        b"[32 /" + b"x" * 100_000 + b"]", b"[65 /f_f_i /a.sc /uni00410042 /u1F600 /g123 /Cdots]"])
    subtype = rng.choice([b"/Type1", b"/TrueType", b"/Type3", b"/Type0", b"/MMType1", b"/Bogus"])
    extra = b""
    if subtype == b"/Type3":
        extra = rng.choice([b" /FontMatrix [0 0 0 0 0 0] /CharProcs << /a 8 0 R >> /FontBBox [0 0 0 0]",
                            b" /FontMatrix [1e300 0 0 1e300 0 0]", b" /FontMatrix (x)"])
    if subtype == b"/Type0":
        extra = rng.choice([b" /DescendantFonts [9 0 R] /Encoding /Identity-H",
                            b" /DescendantFonts 9 0 R /Encoding /Identity-V", b" /DescendantFonts [7 0 R]",
                            b" /DescendantFonts [6 0 R] /Encoding 8 0 R"])
    font = (b"<< /Type /Font /Subtype " + subtype + b" /BaseFont /Broken /FirstChar " + first + b" /LastChar " +
            last + b" /Widths " + widths + b" /Encoding << /BaseEncoding /" +
            rng.choice([b"WinAnsiEncoding", b"Nonsense", b"MacRomanEncoding"]) + b" /Differences " + differences +
            b" >> /ToUnicode 8 0 R /FontDescriptor << /Ascent 1e300 /Descent -1e300 /Flags (x) >>" + extra + b" >>")
    descendant = (b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Broken /W " +
                  rng.choice([b"[0 [500 600] 10 4294967295 5 1 65535 [1]]", b"[0 99999999 1]",
                              b"[" + b"1 [2 3] " * 20_000 + b"]", b"[(x) (y)]", b"[0 65535 1000]"]) +
                  b" /DW " + rng.choice([b"1e308", b"-1", b"(x)"]) + b" /CIDToGIDMap /Identity >>")
    text = rng.choice([b"BT /F2 12 Tf 20 100 Td (Hello \\000\\001\\377) Tj ET",
                       b"BT /F2 12 Tf 20 100 Td <" + bytes(rng.randrange(256) for _ in range(4000)).hex().encode() +
                       b"> Tj ET",
                       b"BT /F2 1e300 Tf 1e300 0 0 1e300 0 0 Tm (AB) Tj ET",
                       b"BT /F2 12 Tf 0 0 0 0 0 0 Tm (nan) Tj ET"])
    return text, font, descendant


def broken_cmap(rng):
    kind = rng.randrange(7)
    if kind == 0:
        body = b"1 beginbfrange\n<00000000> <FFFFFFFF> <0041>\nendbfrange"
    elif kind == 1:
        body = b"1 beginbfrange\n<0000> <FFFF> [" + b"<0041> " * 70_000 + b"]\nendbfrange"
    elif kind == 2:
        body = b"2 beginbfchar\n<41> <" + b"0041" * 50_000 + b">\n<42>"  # cut short
    elif kind == 3:
        body = b"/Other usecmap\n" * 1000 + b"1 begincodespacerange <00> <FF> endcodespacerange"
    elif kind == 4:
        body = b"100 beginbfchar\n" + b"<41> <D800>\n" * 100 + b"endbfchar"  # lone surrogates
    elif kind == 5:
        body = b"begincmap " * 10_000 + b"1 beginbfrange <FF> <00> <0041> endbfrange"
    else:
        body = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 20_000)))
    return stream(b"", b"/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n" + body +
                  b"\nendcmap CMapName currentdict /CMap defineresource pop end end", deflate=rng.random() < 0.5)


def forms(rng):
    """The first form is object 10; each form draws some others, by name /Fk for object 10+k."""
    names = b" ".join(b"/F%d %d 0 R" % (k, FORM_FIRST + k) for k in range(FORMS))
    made = []
    for k in range(FORMS):
        draws = b" ".join(b"/F%d Do" % rng.randrange(FORMS) for _ in range(rng.choice([1, 2, 3, 8])))
        data = b"q " + text_line(b"F1", 150 - 10 * k, b"Form%d" % k) + draws + b" Q"
        dictionary = (b"/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Matrix " +
                      rng.choice([b"[1 0 0 1 0 0]", b"[0 0 0 0 0 0]", b"[1e308 0 0 1e308 1e308 1e308]", b"(x)",
                                  b"[1 2]"]) +
                      b" /Resources << /Font << /F1 5 0 R >> /XObject << " + names + b" >> >>")
        broken = rng.random() < 0.2
        if broken:
            made.append(b"<< " + dictionary + b" /Filter " + rng.choice([b"/FlateDecode", b"/Nonsense",
                        b"[/ASCIIHexDecode /FlateDecode]", b"/LZWDecode"]) +
                        b" /Length 12 >>\nstream\nnot a stream\nendstream")
        else:
            made.append(stream(dictionary, data, deflate=rng.random() < 0.5))
    return b"/F0 Do", names, made


def damaged(rng, content):
    data = bytearray(content)
    for _ in range(rng.choice([1, 5, 50, 500])):
        if not data:
            break
        at = rng.randrange(len(data))
        kind = rng.randrange(4)
        if kind == 0:
            data[at] = rng.randrange(256)
        elif kind == 1:
            del data[at:at + rng.randrange(1, 20)]
        elif kind == 2:
            data[at:at] = rng.choice([b"[", b"]", b"(", b")", b"<<", b">>", b"<", b"BI", b"ID", b"EI", b"Do",
                                      b"BDC", b"EMC", b"q", b"Q", b"Tf", b"TJ", b"1e999", b"-", b"\\", b"%"])
        else:
            data[at:at] = data[at:at + rng.randrange(1, 200)]
    return bytes(data)


def mutation(seed):
    rng = random.Random(seed)
    kind = seed % 6
    xobjects = b""
    fonts = b"/F1 5 0 R /F2 6 0 R"
    objects = {FONT2: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", FONT3: b"null",
               TOUNICODE: b"null", DESCENDANT: b"null"}
    for k in range(FORMS):
        objects[FORM_FIRST + k] = b"null"
    middle = b""
    if kind == 0:
        middle = nesting(rng)
    elif kind == 1:
        middle = huge_array(rng)
    elif kind == 2:
        middle, objects[FONT2], objects[DESCENDANT] = broken_font(rng)
        objects[TOUNICODE] = broken_cmap(rng)
        objects[FONT3] = objects[FONT2]
    elif kind == 3:
        middle = b"BT /F2 12 Tf 20 100 Td (Mapped text) Tj ET"
        objects[FONT2] = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 8 0 R /Encoding " +
                          rng.choice([b"/WinAnsiEncoding", b"/Identity-H", b"8 0 R"]) + b" >>")
        objects[TOUNICODE] = broken_cmap(rng)
    elif kind == 4:
        middle, xobjects, made = forms(rng)
        for k, body in enumerate(made):
            objects[FORM_FIRST + k] = body
    else:
        middle, xobjects, made = forms(rng)
        for k, body in enumerate(made):
            objects[FORM_FIRST + k] = body
        middle = damaged(rng, nesting(rng)[:2000] + b"\n" + middle + b"\n" + huge_array(rng)[:3000])
    content = text_line(b"F1", 180, b"Before") + middle + b"\n" + text_line(b"F1", 20, b"After")
    if kind == 5 or rng.random() < 0.1:
        content = damaged(rng, content)
    # Nesting in the objects themselves, for the parser that reads them.
    nested = b""
    if kind == 0 and rng.random() < 0.3:
        depth = rng.choice([100, 499, 501, 50_000])
        nested = b" /Nested " + b"[" * depth + b"]" * depth + b" /Deep " + b"<< /A " * depth + b"1" + b" >>" * depth
    page = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R" + nested +
            b" /Resources << /Font << " + fonts + b" >> /XObject << " + xobjects + b" >> >> >>")
    listed = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
              stream(b"", content, deflate=rng.random() < 0.5),
              b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    listed += [objects[number] for number in range(FONT2, FORM_FIRST + FORMS)]
    return raw_pdf(listed)


# 1e308 and more as a PDF writes a real (qpdf reads no exponents; the content lexer does).
HUGE = b"1" + b"0" * 308 + b".0"
PAST = b"1" + b"0" * 400 + b".0"
EXTREME_NUMBERS = [b"-1e308", b"1e308", b"1e309", b"-nan", b"nan", b"inf", b"0", b"1e-308", b"4294967296"]
OBJECT_NUMBERS = [HUGE, b"-" + HUGE, PAST, b"0", b"0.0000000001", b"99999999999999999999", b"(x)", b"/NaN"]


def extreme_page(content, page_extra=b"", form=None):
    """A page that draws "Before", `content`, then "After"; `form` is object 6, the form /X1."""
    content = text_line(b"F1", 180, b"Before") + content + b"\n" + text_line(b"F1", 20, b"After")
    listed = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
              b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R" + page_extra +
              b" /Resources << /Font << /F1 5 0 R >> /XObject << /X1 6 0 R >> >> >>",
              stream(b"", content),
              b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
              form or b"null"]
    return raw_pdf(listed)


def extremes():
    """Named pages at the extremes of numbers, and runs of a million glyphs."""
    made = {}
    for i, a in enumerate(EXTREME_NUMBERS):
        for j, b in enumerate(EXTREME_NUMBERS):
            made["tm-%d-%d" % (i, j)] = extreme_page(b"BT /F1 12 Tf %s 0 0 %s 1 1 Tm (Placed) Tj ET" % (a, b))
            made["cm-%d-%d" % (i, j)] = extreme_page(
                b"q %s %s %s %s 0 0 cm %s 1 1 %s 5 5 cm BT /F1 12 Tf 20 100 Td (Placed) Tj ET Q" % (a, b, b, a, b, a))
        for op in (b"Tf", b"Tz", b"TL", b"Ts", b"Tc", b"Tw"):
            operand = b"/F1 " + a if op == b"Tf" else a
            made["state-%s-%d" % (op.decode(), i)] = extreme_page(
                b"BT /F1 12 Tf %s %s 20 100 Td (Placed) Tj T* (Next) Tj ET" % (operand, op))
        made["tj-%d" % i] = extreme_page(b"BT /F1 12 Tf 20 100 Td [(Pl) %s (aced) %s] TJ ET" % (a, a))
    for i, v in enumerate(OBJECT_NUMBERS):
        draw = b"BT /F1 12 Tf 20 120 Td (Formed) Tj ET"
        for k, matrix in enumerate([b"[%s 0 0 %s %s %s]" % (v, v, v, v), b"[%s %s %s %s 0 0]" % (v, v, v, v),
                                    b"[1 0 0 1 %s 0]" % v]):
            form = stream(b"/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Matrix " + matrix +
                          b" /Resources << /Font << /F1 5 0 R >> >>", draw)
            made["matrix-%d-%d" % (i, k)] = extreme_page(b"/X1 Do", form=form)
        made["rotate-%d" % i] = extreme_page(b"", b" /Rotate " + v)
        made["mediabox-%d" % i] = extreme_page(b"", b" /MediaBox [0 0 %s %s]" % (v, v))
        made["bbox-%d" % i] = extreme_page(b"/X1 Do", form=stream(
            b"/Type /XObject /Subtype /Form /BBox [0 0 %s %s] /Resources << /Font << /F1 5 0 R >> >>" % (v, v),
            b"BT /F1 12 Tf 20 120 Td (Formed) Tj ET"))
    for k, rotate in enumerate([b"90", b"180", b"270", b"45", b"-90", b"360000000"]):
        made["rotate-angle-%d" % k] = extreme_page(b"BT /F1 12 Tf 0 1 -1 0 150 50 Tm (Turned) Tj ET",
                                                   b" /Rotate " + rotate)
    # A million glyphs in one run, each standing apart, spaced by gaps, drawn without width, as a hex
    # string, split over many strings, and in a form drawn twice.
    letters = b"ab " * 333_333 + b"a"
    million = {
        "string": b"BT /F1 1 Tf 20 10 Td (" + letters + b") Tj ET",
        "hex": b"BT /F1 1 Tf 20 10 Td <" + letters.hex().encode() + b"> Tj ET",
        "gaps": b"BT /F1 1 Tf 5 Tc 20 10 Td (" + b"a" * 1_000_000 + b") Tj ET",
        "no-width": b"BT /F1 1 Tf 0 Tz 20 10 Td (" + b"a" * 1_000_001 + b") Tj ET",
        "many-strings": b"BT /F1 1 Tf 20 10 Td " + b"(abcdefghij) Tj " * 100_001 + b"ET",
        "lines": b"BT /F1 1 Tf 1 TL 20 190 Td " + b"(abcdefghij) ' " * 100_001 + b"ET",
    }
    for name, content in million.items():
        made["million-" + name] = extreme_page(content)
    made["million-form"] = extreme_page(b"/X1 Do /X1 Do", form=stream(
        b"/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> >>",
        b"BT /F1 1 Tf 20 10 Td (" + b"ab " * 200_000 + b") Tj ET"))
    return made


def main():
    if sys.argv[1] == "--extremes":
        out = Path(sys.argv[2])
        out.mkdir(parents=True, exist_ok=True)
        for name, data in extremes().items():
            (out / ("extreme-%s.pdf" % name)).write_bytes(data)
        return
    out = Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    first = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    out.mkdir(parents=True, exist_ok=True)
    for seed in range(first, first + count):
        (out / ("mutation-%05d.pdf" % seed)).write_bytes(mutation(seed))


if __name__ == "__main__":
    main()
