#include "helpers/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <cstring>
#include <vector>

#include "helpers/picture_pool.h"

namespace {

// What `full` becomes in `box`, never larger than it was.
QSize shrunkSize(QSize full, QSize box, PictureDecoder::Shrink shrink) {
  if (shrink == PictureDecoder::Shrink::none || !box.isValid() || box.isEmpty()) return full;
  const QSize wanted =
      full.scaled(box, shrink == PictureDecoder::Shrink::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  if (wanted.width() >= full.width() || wanted.height() >= full.height()) return full;
  return wanted.expandedTo(QSize(1, 1));
}

// The largest size of `wanted`'s proportions that Qt's image reader will allocate, counting four
// bytes a pixel at least (eight for 16-bit channels).
QSize withinAllocationLimit(QSize wanted, QImage::Format format) {
  const int limitMb = QImageReader::allocationLimit();
  if (limitMb <= 0 || wanted.isEmpty()) return wanted;
  const int bytesPerPixel = qMax(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
  // Rows are padded to whole words: a little room for that.
  const double limit = double(limitMb) * 1024 * 1024 * 0.99;
  const double needed = double(wanted.width()) * wanted.height() * bytesPerPixel;
  if (needed <= limit) return wanted;
  const double factor = std::sqrt(limit / needed);
  return QSize(qMax(1, int(wanted.width() * factor)), qMax(1, int(wanted.height() * factor)));
}

qint64 bytesOf(QSize size, int bytesPerPixel) { return qint64(size.width()) * size.height() * bytesPerPixel; }

// The smallest size libjpeg decodes at directly (an eighth, a quarter or a half) that still
// covers `wanted`: no scaling left for Qt, which would spread it over its global pool.
QSize jpegReadSize(QSize full, QSize wanted) {
  for (const int d : {8, 4, 2}) {
    const QSize read((full.width() + d - 1) / d, (full.height() + d - 1) / d);
    if (read.width() >= wanted.width() && read.height() >= wanted.height()) return read;
  }
  return full;
}

// Qt converts an image on its global pool once it has two segments of 65,536 pixels.
constexpr int kStripPixels = 65536;

// `image` as RGB32, or premultiplied ARGB32 when it has alpha, converted a strip at a time.
QImage in32Bits(const QImage& image) {
  const QImage::Format to = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (image.format() == to) return image;
  QImage out(image.size(), to);
  if (out.isNull()) return {};
  const int width = image.width();
  const int rows = qMax(1, kStripPixels / qMax(1, width));
  for (int y = 0; y < image.height(); y += rows) {
    const int count = qMin(rows, image.height() - y);
    QImage strip(image.constScanLine(y), width, count, image.bytesPerLine(), image.format());
    if (!image.colorTable().isEmpty()) strip.setColorTable(image.colorTable());
    const QImage converted = strip.convertToFormat(to);
    for (int r = 0; r < count; ++r)
      std::memcpy(out.scanLine(y + r), converted.constScanLine(r), size_t(width) * sizeof(QRgb));
  }
  return out;
}

// Where each of `from` source pixels along a side falls among `to` destination pixels (to <=
// from): the first destination pixel it covers and how much of it spills into the next, in
// units of which a source pixel spans `to` and a destination pixel `from`.
std::vector<std::pair<int, int>> spans(int from, int to) {
  std::vector<std::pair<int, int>> out(size_t(from), {0, 0});
  for (int i = 0; i < from; ++i) {
    const qint64 begin = qint64(i) * to;
    const int first = int(begin / from);
    const qint64 edge = qint64(first + 1) * from;
    out[size_t(i)] = {first, begin + to > edge ? int(begin + to - edge) : 0};
  }
  return out;
}

// The area average of a 32-bit image over `size` (no larger than it): each destination pixel is
// the mean of the source area it covers, premultiplied, so edges of transparent areas stay clean.
QImage areaAverage(const QImage& source, QSize size) {
  const int sw = source.width();
  const int sh = source.height();
  const int dw = size.width();
  const int dh = size.height();
  QImage out(size, source.format());
  if (out.isNull()) return {};
  const auto xs = spans(sw, dw);
  const auto ys = spans(sh, dh);
  const float scale = 1.0f / (float(sw) * float(sh));
  std::vector<float> row(size_t(dw) * 4);
  // The destination row being summed and the one after it, which a straddling source row feeds.
  std::vector<float> sum(size_t(dw) * 4, 0.0f);
  std::vector<float> next(size_t(dw) * 4, 0.0f);
  int current = 0;
  const auto flush = [&](int y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < dw; ++x) {
      const float* p = sum.data() + size_t(x) * 4;
      const auto channel = [&](int c) { return qBound(0, int(p[c] * scale + 0.5f), 255); };
      line[x] = qRgba(channel(0), channel(1), channel(2), channel(3));
    }
  };
  for (int y = 0; y < sh; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    float* r = row.data();
    for (int x = 0; x < sw; ++x) {
      const QRgb pixel = in[x];
      const float values[4] = {float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel)), float(qAlpha(pixel))};
      const auto [first, spill] = xs[size_t(x)];
      float* target = r + size_t(first) * 4;
      const float w = float(dw - spill);
      for (int c = 0; c < 4; ++c) target[c] += values[c] * w;
      if (spill > 0)
        for (int c = 0; c < 4; ++c) target[4 + c] += values[c] * float(spill);
    }
    const auto [first, spill] = ys[size_t(y)];
    if (first != current) {
      flush(current);
      sum.swap(next);
      std::fill(next.begin(), next.end(), 0.0f);
      current = first;
    }
    const float w = float(dh - spill);
    for (size_t i = 0; i < row.size(); ++i) sum[i] += row[i] * w;
    if (spill > 0)
      for (size_t i = 0; i < row.size(); ++i) next[i] += row[i] * float(spill);
  }
  flush(current);
  return out;
}

}  // namespace

QString PictureDecoder::tooLargeRefusal(QSize size) {
  return QStringLiteral("The picture is too large to show (%1 × %2 pixels)").arg(size.width()).arg(size.height());
}

QString PictureDecoder::invalidBase64Refusal() { return QStringLiteral("The picture's content is not valid"); }

QString PictureDecoder::notAPictureRefusal() { return QStringLiteral("The file is not a picture"); }

QString PictureDecoder::limits() {
  return QStringLiteral("%1 million pixels and %2 MB").arg(kMaxPixels / 1'000'000).arg(kMaxBytes / (1024 * 1024));
}

int PictureDecoder::wholePictureMb() {
  constexpr qint64 bytesPerPixel = 4;
  return int((kMaxPixels * bytesPerPixel + 1024 * 1024 - 1) / (1024 * 1024)) + 1;
}

void PictureDecoder::allowWholePictures() {
  if (QImageReader::allocationLimit() < wholePictureMb()) QImageReader::setAllocationLimit(wholePictureMb());
}

QByteArray PictureDecoder::bytesOfBase64(const QString& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? decoded.decoded : QByteArray();
}

QString PictureDecoder::checkHeader(const QByteArray& bytes) { return checkHeader(bytes, bytes.size()); }

QString PictureDecoder::checkHeader(const QByteArray& head, qint64 totalBytes) {
  if (totalBytes <= 0 || head.isEmpty()) return QStringLiteral("The picture is empty");
  if (totalBytes > kMaxBytes) return QStringLiteral("The picture is larger than %1 MB").arg(kMaxBytes / (1024 * 1024));
  QBuffer buffer;
  buffer.setData(head);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return notAPictureRefusal();
  if (qint64(size.width()) * size.height() > kMaxPixels) return tooLargeRefusal(size);
  return {};
}

QString PictureDecoder::checkBase64Header(const QString& base64) {
  // Only the start is decoded: a header sits there, and the caller's thread is the window's.
  constexpr qsizetype kHeadChars = 64 * 1024;
  if (base64.size() > kHeadChars) {
    const QByteArray head = bytesOfBase64(base64.left(kHeadChars));
    if (head.isEmpty()) return invalidBase64Refusal();
    const qsizetype padding = base64.endsWith(QLatin1String("==")) ? 2 : base64.endsWith(u'=') ? 1 : 0;
    const QString refusal = checkHeader(head, qint64(base64.size()) / 4 * 3 - padding);
    // A header further on (a JPEG after long metadata) is read from the whole.
    if (refusal != notAPictureRefusal()) return refusal;
  }
  const QByteArray bytes = bytesOfBase64(base64);
  if (bytes.isEmpty()) return base64.isEmpty() ? checkHeader(bytes) : invalidBase64Refusal();
  return checkHeader(bytes);
}

PictureDecoder::Plan PictureDecoder::plan(const QByteArray& bytes, QSize box, Shrink shrink) {
  Plan plan;
  plan.refusal = checkHeader(bytes);
  if (!plan.refusal.isEmpty()) {
    // Refused for its size, the header's size kept for the message: a picture all the same.
    if (bytes.size() <= kMaxBytes) {
      QBuffer buffer;
      buffer.setData(bytes);
      buffer.open(QIODevice::ReadOnly);
      plan.full = QImageReader(&buffer).size();
    }
    plan.tooLarge = bytes.size() > kMaxBytes ||
                    (plan.full.isValid() && qint64(plan.full.width()) * plan.full.height() > kMaxPixels);
    return plan;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  plan.full = reader.size();
  const QImage::Format format = reader.imageFormat();
  plan.wanted = withinAllocationLimit(shrunkSize(plan.full, box, shrink), format);
  // PNG shrinks row by row while decoding and JPEG by libjpeg's steps; any other picture, and
  // what is left of JPEG's shrinking, is read whole and averaged down after.
  const QByteArray kind = reader.format();
  // Qt reads only 8-bit RGB and RGBA PNGs shrunk by itself; others it would scale on its pool.
  const bool pngRows = kind == "png" && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32);
  plan.read = pngRows ? plan.wanted : kind == "jpeg" ? jpegReadSize(plan.full, plan.wanted) : plan.full;
  const int bytesPerPixel = qMax(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
  plan.peakBytes = bytesOf(plan.read, bytesPerPixel);
  // Averaging down holds the read picture, its 32-bit copy and the result at once.
  if (plan.read != plan.wanted) plan.peakBytes += bytesOf(plan.read, 4) + bytesOf(plan.wanted, 4);
  return plan;
}

PictureDecoder::Result PictureDecoder::decode(const QByteArray& bytes, QSize box, Shrink shrink) {
  return decode(bytes, plan(bytes, box, shrink));
}

PictureDecoder::Result PictureDecoder::decode(const QByteArray& bytes, const Plan& plan) {
  if (!plan.refusal.isEmpty()) return {QImage(), plan.refusal, plan.full, plan.tooLarge};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (plan.read != plan.full) reader.setScaledSize(plan.read);
  Result result;
  result.sourceSize = plan.full;
  const QImage read = reader.read();
  if (read.isNull()) {
    // Read whole past Qt's allocation limit: the format could not shrink while decoding.
    const bool pastAllocationLimit = withinAllocationLimit(plan.full, reader.imageFormat()) != plan.full;
    result.tooLarge = pastAllocationLimit;
    result.refusal = pastAllocationLimit ? tooLargeRefusal(plan.full)
                                         : QStringLiteral("The picture cannot be read: %1").arg(reader.errorString());
    return result;
  }
  result.image = read.size() == plan.wanted ? read : shrunk(read, plan.wanted);
  if (result.image.isNull()) {
    result.refusal = tooLargeRefusal(plan.full);
    result.tooLarge = true;
  }
  return result;
}

QImage PictureDecoder::shrunk(const QImage& image, QSize size) {
  const QSize bounded = size.boundedTo(image.size()).expandedTo(QSize(1, 1));
  if (image.isNull() || bounded == image.size()) return image;
  const QImage source = in32Bits(image);
  return source.isNull() ? QImage() : areaAverage(source, bounded);
}

PictureDecoder::Result PictureDecoder::decodeBase64(const QString& base64, QSize box, Shrink shrink) {
  const QByteArray bytes = bytesOfBase64(base64);
  if (bytes.isEmpty()) return {QImage(), invalidBase64Refusal(), {}};
  return decode(bytes, box, shrink);
}

QCoro::Task<PictureDecoder::Result> PictureDecoder::decodeLater(QByteArray bytes, QSize box, Shrink shrink) {
  return PicturePool::instance()->decode(std::move(bytes), box, shrink);
}

QCoro::Task<PictureDecoder::Result> PictureDecoder::decodeBase64Later(QString base64, QSize box, Shrink shrink) {
  return PicturePool::instance()->decodeBase64(std::move(base64), box, shrink);
}
