#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Small documents made here, so each test shows the file it reads.
namespace pdffix {

// A4 pages, each with its text drawn in lines from the top.
QByteArray textPdf(const QStringList& pages);
// One A4 page with the form the samples use: name, email, gender radios (male, female),
// state combo, newsletter check box, a multi-select topics list and a signature field.
QByteArray formPdf();
// A document written by hand from its objects (the first the catalog), with a cross-reference
// table that points at each.
QByteArray rawPdf(const QList<QByteArray>& objects);
// A stream object with `dictionary`'s entries and `data`.
QByteArray rawStream(const QByteArray& dictionary, const QByteArray& data);
// A document of PDF 1.5 whose cross-reference is a stream: `plain` objects first (the first the
// catalog), written as rawPdf writes them, then each of `packed` alone in an object stream of its
// own, compressed, so that a few bytes of the file can stand for many parsed.
QByteArray packedPdf(const QList<QByteArray>& plain, const QList<QByteArray>& packed);
// A page of "Hello" in a file of a few hundred kilobytes whose objects parse to a hundred megabytes
// and more: 300 object streams each holding an array of 5,000 zeros, or (`streams` false) 24
// arrays of 20,000 zeros written plainly; with `nulls` objects of nothing more.
QByteArray largelyParsedPdf(bool streams, int nulls = 0);
// A Type 1 font program (its clear and its encrypted part, as a FontFile stream holds them) whose
// own encoding gives each code in `encoding` the glyph name beside it; every glyph an empty box
// 500 units wide.
QByteArray type1Program(const QMap<int, QByteArray>& encoding);
// Page `page` drawn at 72 dpi by poppler (annotations included).
QImage render(const QByteArray& pdf, int page = 0, const QString& password = {});
// The pixels of `area` (the whole page when empty) yellow enough to be a highlight over the white
// page or black text.
int highlightPixels(const QImage& page, QRect area = {});
// The dictionaries of every object whose /Type is `type` (such as "/Annot"), as `qpdf --json`
// shows them: names as "/Name", strings as "u:text".
QList<QJsonObject> objectsOfType(const QByteArray& pdf, const QString& type, const QString& password = {});

}  // namespace pdffix
