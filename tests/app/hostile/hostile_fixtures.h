#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

// Small generated files that hang, exhaust or trip a reader that trusts them; made at run time,
// never stored.
namespace hostile {

struct Fixture {
  const char* name;
  QByteArray bytes;
  // Whether a careful reader still shows it (the ordinary ones in each table).
  bool shown;
};

// A one-page PDF with a line of text.
QByteArray ordinaryPdf();
// A PDF whose page tree lists its one page `references` times.
QByteArray repeatedPagePdf(int references);
// PDFs: an ordinary one, no PDF, a page tree that lists itself, a million page references, and
// a content stream that unpacks to half a gigabyte.
QList<Fixture> pdfs();
// Pictures: an ordinary PNG, a 30000 × 30000 PNG of a few hundred kilobytes, a JPEG whose header
// claims 60000 × 60000, a truncated PNG, bytes that are no picture, and nothing.
QList<Fixture> pictures();
// A black PNG of `side` × `side` pixels, 8 bits a channel, RGB or (with `alpha`) RGBA: about a
// hundred kilobytes for 5700 × 5700, within the decoder's pixel limit but a full-size decode of
// over a hundred megabytes.
QByteArray blackPng(int side, bool alpha);
// A PNG of `side` × `side` pixels of 16 bits a channel, RGBA, its top half `top` and its bottom
// half `bottom`, its rows in order or interlaced (in seven passes): a few hundred kilobytes for
// 6000 × 6000 in order, within the decoder's limits, and 288 MB when read whole at 16 bits.
QByteArray deepPng(int side, QRgb top, QRgb bottom, bool interlaced = false);
// HTML: ordinary short text, a 1 MB and a 5 MB unbroken word, 50,000 nested elements, 1 MB of
// ordinary text and 200,000 empty elements.
QList<Fixture> htmls();

}  // namespace hostile
