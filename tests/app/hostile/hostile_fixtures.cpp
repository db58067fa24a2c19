#include "hostile_fixtures.h"

#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <functional>

#include "png_bytes.h"

namespace hostile {

namespace {

// Deflates what `stream` holds as input into `out`, through `chunk`.
void deflatePiece(z_stream& stream, int flush, QByteArray& chunk, QByteArray& out) {
  do {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = uInt(chunk.size());
    deflate(&stream, flush);
    out.append(chunk.constData(), chunk.size() - stream.avail_out);
  } while (stream.avail_out == 0);
}

// Deflates `total` zero bytes in pieces, so the input never exists whole.
QByteArray deflatedZeros(qint64 total, int level = Z_BEST_COMPRESSION) {
  z_stream stream{};
  deflateInit(&stream, level);
  const QByteArray zeros(1 << 20, '\0');
  QByteArray out;
  QByteArray chunk(1 << 16, '\0');
  qint64 left = total;
  int flush = Z_NO_FLUSH;
  do {
    const qint64 piece = qMin<qint64>(left, zeros.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    stream.avail_in = uInt(piece);
    left -= piece;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    deflatePiece(stream, flush, chunk, out);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  return out;
}

// A PDF of numbered objects (1 is the catalogue) with a correct cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& objects) {
  QByteArray out = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets << out.size();
    out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

QByteArray streamObject(const QByteArray& dictionary, const QByteArray& data) {
  return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

const QByteArray kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const QByteArray kPage =
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
    "/Resources << /Font << /F1 5 0 R >> >> >>";
const QByteArray kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(quint32(data.size()), chunk.data());
  const QByteArray body = QByteArray(type) + data;
  chunk += body;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                        crc.data());
  return chunk + crc;
}

// A PNG of `side` × `side` pixels of zero samples, `channels` samples of `depth` bits a pixel, of
// PNG colour type `colour`.
QByteArray zeroPng(int side, char depth, char colour, int channels, int level) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(side), header.data());
  qToBigEndian<quint32>(quint32(side), header.data() + 4);
  header[8] = depth;
  header[9] = colour;
  // A filter byte, then the pixels.
  const qint64 rowBytes = 1 + (qint64(side) * channels * depth + 7) / 8;
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
         pngChunk("IDAT", deflatedZeros(rowBytes * side, level)) + pngChunk("IEND", {});
}

// Deflates the rows `row` makes, one at a time, so the whole never exists.
QByteArray deflatedRows(int rows, const std::function<QByteArray(int)>& row) {
  z_stream stream{};
  // Its rows repeat: the quickest level packs them about as well as the best.
  deflateInit(&stream, Z_BEST_SPEED);
  QByteArray out;
  QByteArray chunk(1 << 16, '\0');
  for (int r = 0; r < rows; ++r) {
    const QByteArray in = row(r);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = uInt(in.size());
    const int flush = r + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
    deflatePiece(stream, flush, chunk, out);
  }
  deflateEnd(&stream);
  return out;
}

// A one-bit grey PNG of `side` × `side` zeros: a few hundred kilobytes for a gigapixel.
QByteArray hugePng(int side) { return zeroPng(side, 1, 0, 1, Z_BEST_SPEED); }

QImage ordinaryImage() {
  QImage image(400, 300, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  return image;
}

// A JPEG whose frame header claims `side` × `side` pixels over the data of an 8 × 8 one.
QByteArray jpegClaiming(int side) {
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(Qt::gray);
  QByteArray bytes = imageBytes(small, "JPG");
  for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
    if (quint8(bytes[i]) == 0xFF && (quint8(bytes[i + 1]) == 0xC0 || quint8(bytes[i + 1]) == 0xC2)) {
      qToBigEndian<quint16>(quint16(side), bytes.data() + i + 5);
      qToBigEndian<quint16>(quint16(side), bytes.data() + i + 7);
      break;
    }
  }
  return bytes;
}

}  // namespace

QByteArray ordinaryPdf() {
  return pdfOf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage,
                streamObject("", "BT /F1 18 Tf 20 100 Td (Meter readings) Tj ET"), kFont});
}

QByteArray repeatedPagePdf(int references) {
  QByteArray pages = "<< /Type /Pages /Count " + QByteArray::number(references) + " /Kids [";
  pages.reserve(6 * qsizetype(references) + 64);
  for (int i = 0; i < references; ++i) pages += "3 0 R ";
  pages += "] >>";
  return pdfOf({kCatalog, pages, kPage, streamObject("", "BT /F1 18 Tf 20 100 Td (Meter readings) Tj ET"), kFont});
}

QList<Fixture> pdfs() {
  return {
      {"ordinary", ordinaryPdf(), true},
      {"not a pdf", QByteArray("%PDF-1.4 nothing follows"), false},
      {"page tree that lists itself",
       pdfOf({kCatalog, "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>", kPage, streamObject("", "BT ET"), kFont}),
       false},
      {"a million page references", repeatedPagePdf(1000000), false},
      {"flate bomb",
       pdfOf({kCatalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage,
              streamObject("/Filter /FlateDecode", deflatedZeros(512ll * 1024 * 1024)), kFont}),
       false},
  };
}

QByteArray blackPng(int side, bool alpha) {
  return alpha ? zeroPng(side, 8, 6, 4, Z_BEST_COMPRESSION) : zeroPng(side, 8, 2, 3, Z_BEST_COMPRESSION);
}

QByteArray deepPng(int side, QRgb top, QRgb bottom, bool interlaced) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(side), header.data());
  qToBigEndian<quint32>(quint32(side), header.data() + 4);
  header[8] = 16;
  header[9] = 6;
  header[12] = interlaced ? 1 : 0;
  // A row of `width` pixels of `colour`, unfiltered, or as "Sub" (the first pixel, then zeros
  // that repeat it) or "Up" (zeros that repeat the row above).
  enum Filter { none = 0, sub = 1, up = 2 };
  const auto row = [](int width, QRgb colour, Filter filter) {
    QByteArray bytes(1 + qsizetype(width) * 8, '\0');
    bytes[0] = char(filter);
    if (filter == up) return bytes;
    const int samples[4] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
    // An 8-bit value v is v·257 in 16 bits: both bytes v.
    for (int x = 0; x < (filter == sub ? 1 : width); ++x)
      for (int c = 0; c < 4; ++c) bytes[1 + x * 8 + 2 * c] = bytes[2 + x * 8 + 2 * c] = char(samples[c]);
    return bytes;
  };
  const auto colourAt = [&](int y) { return y < side / 2 ? top : bottom; };
  QByteArray data;
  if (!interlaced) {
    data = deflatedRows(side, [&](int y) { return row(side, colourAt(y), y == 0 || y == side / 2 ? sub : up); });
  } else {
    // The seven passes of Adam7, each a smaller picture of every few rows and columns.
    const struct {
      int x0, y0, dx, dy;
    } passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QList<std::pair<int, int>> rows;  // per row: its width in pixels and its y in the picture
    for (const auto& p : passes) {
      const int width = (side - p.x0 + p.dx - 1) / p.dx;
      if (width <= 0) continue;
      for (int y = p.y0; y < side; y += p.dy) rows.append({width, y});
    }
    data = deflatedRows(int(rows.size()), [&](int r) { return row(rows[r].first, colourAt(rows[r].second), none); });
  }
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) + pngChunk("IEND", {});
}

QList<Fixture> pictures() {
  const QByteArray png = imageBytes(ordinaryImage(), "PNG");
  return {
      {"ordinary", png, true},
      {"30000 x 30000", hugePng(30000), false},
      {"jpeg header of 60000 x 60000", jpegClaiming(60000), false},
      {"truncated", png.left(png.size() / 3), false},
      {"not a picture", QByteArray("hello, this is text"), false},
      {"empty", QByteArray(), false},
  };
}

QList<Fixture> htmls() {
  const QByteArray word(1024 * 1024, 'w');
  QByteArray nested;
  for (int i = 0; i < 50000; ++i) nested += "<div>";
  nested += "deep";
  QByteArray text;
  while (text.size() < 1024 * 1024) text += "Usage fell by twelve percent against last week in every building. ";
  QByteArray empty;
  for (int i = 0; i < 200000; ++i) empty += "<b></b>";
  return {
      {"ordinary", "<p>Usage is 12% below last week.</p>", true},
      {"1 MB word", "<p>" + word + "</p>", false},
      {"5 MB word", "<p>" + word.repeated(5) + "</p>", false},
      {"50,000 nested elements", nested, false},
      {"1 MB of text", "<p>" + text + "</p>", false},
      {"200,000 empty elements", empty, false},
  };
}

}  // namespace hostile
