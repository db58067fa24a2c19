/*
 * Builds small PDFs in memory and looks into finished ones through command-line tools. Documents
 * come about in two ways: textPdf draws with QPdfWriter and formPdf adds fields to its result,
 * while rawPdf and packedPdf join object bodies by hand and note each offset as they append. In
 * the handwritten ones an object's number follows from its place in the list, so references inside
 * the bodies must agree with that order. For reading back, render and objectsOfType hand the bytes
 * to runPdfTool and turn its output into an image or JSON dictionaries.
 */
#include "pdf_fixtures.h"

#include "pdf/form_field_builder.h"
#include "pdf/loaded_document.h"
#include "pdf_tool.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace pdffix {

QByteArray textPdf(const QStringList& pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // At 72 dots per inch one painter unit is one point, and without margins the origin is the
  // page's corner, so the coordinates below are points from the top left.
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setFont(QFont("DejaVu Sans", 11));
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    int y = 60;
    for (const QString& line : pages[i].split('\n')) {
      painter.drawText(QPointF(50, y), line);
      y += 16;
    }
  }
  // The writer completes the file when painting ends, so this has to come before the bytes are
  // returned.
  painter.end();
  return bytes;
}

// The order of the fields matters to callers: the signature tests fetch the signature field by its
// zero-based index, 6, and count seven fields here before adding their own.
QByteArray formPdf() {
  pdf::LoadedDocument doc(textPdf({"Name\nEmail\nGender\nState\nNewsletter\nTopics\nSignature"}));
  pdf::FormFieldBuilder form(doc);
  form.addText(0, "name", QRectF(150, 45, 200, 20), "Simone");
  form.addText(0, "email", QRectF(150, 65, 200, 20), "simone@example.com");
  form.addRadioGroup(0, "gender", {{"male", QRectF(150, 85, 14, 14)}, {"female", QRectF(200, 85, 14, 14)}}, "female");
  form.addComboBox(0, "state", QRectF(150, 105, 120, 18), {"Alabama", "Alaska", "Arizona"}, "Alaska");
  form.addCheckBox(0, "newsletter", QRectF(150, 125, 14, 14), true);
  form.addListBox(0, "topics", QRectF(150, 145, 120, 50), {"PDF", "Forms", "Signatures"}, {"Forms"}, true);
  form.addSignature(0, "signature", QRectF(150, 200, 150, 40));
  return doc.save();
}

QByteArray rawPdf(const QList<QByteArray>& objects) {
  QByteArray pdf = "%PDF-1.7\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object's header is appended, because a table entry must point
    // at the object's number.
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // Entry 0 is the head of the free list, which is why the count is one more than the number of
  // objects.
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, since readers find entry n by multiplying: ten digits, a
  // space, five digits, a space, the letter, and a two-byte line end made of a space and a
  // newline.
  for (const qsizetype at : offsets) pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// /Length counts the data alone; the newline before endstream is outside it.
QByteArray rawStream(const QByteArray& dictionary, const QByteArray& data) {
  return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The row table doubles as the object counter: a row is 7 bytes, so rows.size() / 7 is the number
// the next object will get. Rows must therefore be added in object order, one for each object.
QByteArray packedPdf(const QList<QByteArray>& plain, const QList<QByteArray>& packed) {
  QByteArray pdf = "%PDF-1.5\n", rows;
  // A row of the cross-reference stream: its type, then fields of 4 and 2 bytes, high byte first.
  auto row = [&rows](int type, qsizetype first, int second) {
    rows += char(type);
    // Four bytes hold offsets below 4 GiB; the widths here must stay in step with the /W [1 4 2]
    // written at the end.
    for (const int shift : {24, 16, 8, 0}) rows += char((first >> shift) & 0xff);
    rows += char((second >> 8) & 0xff);
    rows += char(second & 0xff);
  };
  // Deflated as FlateDecode reads it: qCompress's zlib stream after its own four bytes of length.
  auto flate = [](const QByteArray& data) { return qCompress(data, 9).mid(4); };
  row(0, 0, 65535);
  auto put = [&](const QByteArray& object) {
    row(1, pdf.size(), 0);
    // The object's own row is already in, hence the minus one: after the free entry and one put,
    // 14 / 7 - 1 gives object 1.
    pdf += QByteArray::number(rows.size() / 7 - 1) + " 0 obj\n" + object + "\nendobj\n";
  };
  for (const QByteArray& object : plain) put(object);
  for (const QByteArray& object : packed) {
    // The stream takes the next number and the object inside it the one after. With two plain
    // objects there are three rows, so the stream is object 3 and its content object 4, and the
    // header "4 0 " makes /First 4.
    const QByteArray header = QByteArray::number(rows.size() / 7 + 1) + " 0 ";
    const QByteArray data = flate(header + object);
    const qsizetype stream = rows.size() / 7;
    put("<< /Type /ObjStm /N 1 /First " + QByteArray::number(header.size()) + " /Filter /FlateDecode /Length " +
        QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream");
    // A type 2 row names the containing stream and the index within it, here 0 as each stream
    // holds a single object.
    row(2, stream, 0);
  }
  const qsizetype xref = pdf.size();
  const QByteArray number = QByteArray::number(rows.size() / 7);
  // The cross-reference stream lists itself too, so its row is added before the rows are deflated
  // and after its number is taken.
  row(1, xref, 0);
  const QByteArray data = flate(rows);
  pdf += number + " 0 obj\n<< /Type /XRef /Size " + QByteArray::number(rows.size() / 7) +
         " /W [1 4 2] /Root 1 0 R /Filter /FlateDecode /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
         data + "\nendstream\nendobj\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// The page's five objects stay first in both forms, so its references 1 to 5 hold; nothing on the
// page refers to the arrays or nulls that follow.
QByteArray largelyParsedPdf(bool streams, int nulls) {
  const QList<QByteArray> page{
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      rawStream("", "BT /F1 12 Tf 20 150 Td (Hello) Tj ET"),
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  const QList<QByteArray> more(nulls, "null");
  if (streams) return packedPdf(page + more, QList<QByteArray>(300, "[" + QByteArray("0 ").repeated(5'000) + "]"));
  return packedPdf(page + QList<QByteArray>(24, "[" + QByteArray("0 ").repeated(20'000) + "]") + more, {});
}

namespace {

// Type 1 encryption: eexec with key 55665, a charstring with 4330, each after 4 bytes of its own.
QByteArray fixtureEncrypt(const QByteArray& plain, quint16 key) {
  QByteArray out;
  quint16 r = key;
  // The four leading bytes are encrypted with the rest, and a reader drops them after decrypting.
  // With key 55665 the first output byte is 0 xor 217, or 0xD9, which is no hex digit, so eexec
  // takes the data as binary.
  for (const char p : QByteArray(4, '\0') + plain) {
    const auto c = quint8(quint8(p) ^ (r >> 8));
    // The next key depends on the encrypted byte, which lets a reader follow the same sequence;
    // the cast keeps it modulo 65536.
    r = quint16((c + r) * 52845u + 22719u);
    out += char(c);
  }
  return out;
}

}  // namespace

QByteArray type1Program(const QMap<int, QByteArray>& encoding) {
  QByteArray clear =
      "%!PS-AdobeFont-1.0: Fixture 001\n11 dict begin\n/FontName /Fixture def\n/PaintType 0 def\n"
      "/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
      "/FontBBox {0 0 500 700} readonly def\n/Encoding 256 array\n"
      "0 1 255 {1 index exch /.notdef put} for\n";
  for (auto it = encoding.begin(); it != encoding.end(); ++it)
    clear += "dup " + QByteArray::number(it.key()) + " /" + it.value() + " put\n";
  clear += "readonly def\ncurrentdict end\ncurrentfile eexec\n";
  // "0 500 hsbw endchar": an empty glyph 500 units wide.
  const QByteArray glyph = fixtureEncrypt(QByteArray::fromHex("8bf8880d0e"), 4330);
  QList<QByteArray> names{".notdef"};
  for (const QByteArray& name : encoding) names << name;
  QByteArray priv =
      "dup /Private 8 dict dup begin\n/RD {string currentfile exch readstring pop} executeonly def\n"
      "/ND {noaccess def} executeonly def\n/NP {noaccess put} executeonly def\n"
      "/BlueValues [] ND\n/MinFeature {16 16} ND\n/password 5839 def\n"
      "2 index /CharStrings " +
      QByteArray::number(names.size()) + " dict dup begin\n";
  for (const QByteArray& name : names)
    priv += "/" + name + " " + QByteArray::number(glyph.size()) + " RD " + glyph + " ND\n";
  priv +=
      "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\n"
      "mark currentfile closefile\n";
  QByteArray trailer;
  for (int i = 0; i < 8; ++i) trailer += QByteArray(64, '0') + '\n';
  trailer += "cleartomark\n";
  // The glyphs are encrypted a second time here, as part of the whole private section.
  const QByteArray secret = fixtureEncrypt(priv, 55665);
  return rawStream("/Length1 " + QByteArray::number(clear.size()) + " /Length2 " + QByteArray::number(secret.size()) +
                       " /Length3 " + QByteArray::number(trailer.size()),
                   clear + secret + trailer);
}

QImage render(const QByteArray& pdf, int page, const QString& password) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath("page");
  // pdftoppm counts pages from 1, and -singlefile keeps the page number out of the output name, so
  // the image is found at prefix + ".png".
  QStringList args{"-png", "-r", "72", "-singlefile", "-f", QString::number(page + 1), "-l", QString::number(page + 1)};
  if (!password.isEmpty()) args << "-upw" << password;
  runPdfTool("pdftoppm", args << "{}" << prefix, pdf);
  return QImage(prefix + ".png");
}

int highlightPixels(const QImage& page, QRect area) {
  if (area.isEmpty()) area = page.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // White fails on its blue and black on its red, so neither paper nor text is counted.
      count += c.red() > 200 && c.green() > 180 && c.blue() < 120;
    }
  return count;
}

QList<QJsonObject> objectsOfType(const QByteArray& pdf, const QString& type, const QString& password) {
  QStringList args{"--json=2", "--json-key=qpdf"};
  if (!password.isEmpty()) args << "--password=" + password;
  const QString json = runPdfTool("qpdf", args << "{}", pdf);
  const QJsonArray parts = QJsonDocument::fromJson(json.toUtf8()).object().value("qpdf").toArray();
  QList<QJsonObject> found;
  // In qpdf's version 2 JSON the second element maps object names to objects. If the tool gave no
  // usable output, the lookups yield empty values and the result is an empty list.
  const QJsonObject objects = parts.at(1).toObject();
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    const QJsonObject o = it.value().toObject();
    const QJsonObject dict =
        o.contains("stream") ? o.value("stream").toObject().value("dict").toObject() : o.value("value").toObject();
    if (dict.value("/Type").toString() == type) found << dict;
  }
  return found;
}

}  // namespace pdffix
