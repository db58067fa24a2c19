#include "helpers/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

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

// The area average over `to` (no larger) of `from` pixels of 32-bit premultiplied rows, fed in
// order: each destination pixel is the mean of the source area it covers, so edges of transparent
// areas stay clean. Holds two destination rows of sums, never the source.
class AreaShrink {
 public:
  AreaShrink(QSize from, QSize to, QImage::Format format)
      : from_(from),
        to_(to),
        out_(to, format),
        xs_(spans(from.width(), to.width())),
        ys_(spans(from.height(), to.height())),
        scale_(1.0f / (float(from.width()) * float(from.height()))),
        row_(size_t(to.width()) * 4),
        sum_(size_t(to.width()) * 4, 0.0f),
        next_(size_t(to.width()) * 4, 0.0f) {}

  // Null when the result could not be held.
  bool isNull() const { return out_.isNull(); }

  void add(const QRgb* in) {
    std::fill(row_.begin(), row_.end(), 0.0f);
    float* r = row_.data();
    const std::pair<int, int>* xs = xs_.data();
    const int width = from_.width();
    const float whole = float(to_.width());
    // Plain arithmetic on the channels: this runs once per source pixel of pictures of tens of
    // millions of them.
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = in[x];
      const float red = float((pixel >> 16) & 0xff);
      const float green = float((pixel >> 8) & 0xff);
      const float blue = float(pixel & 0xff);
      const float alpha = float(pixel >> 24);
      float* target = r + size_t(xs[x].first) * 4;
      const int spill = xs[x].second;
      const float w = whole - float(spill);
      target[0] += red * w;
      target[1] += green * w;
      target[2] += blue * w;
      target[3] += alpha * w;
      if (spill > 0) {
        target[4] += red * float(spill);
        target[5] += green * float(spill);
        target[6] += blue * float(spill);
        target[7] += alpha * float(spill);
      }
    }
    const auto [first, spill] = ys_[size_t(y_++)];
    if (first != current_) {
      flush();
      sum_.swap(next_);
      std::fill(next_.begin(), next_.end(), 0.0f);
      current_ = first;
    }
    const float w = float(to_.height() - spill);
    for (size_t i = 0; i < row_.size(); ++i) sum_[i] += row_[i] * w;
    if (spill > 0)
      for (size_t i = 0; i < row_.size(); ++i) next_[i] += row_[i] * float(spill);
  }

  QImage finish() {
    flush();
    return out_;
  }

 private:
  void flush() {
    auto* line = reinterpret_cast<QRgb*>(out_.scanLine(current_));
    for (int x = 0; x < to_.width(); ++x) {
      const float* p = sum_.data() + size_t(x) * 4;
      const auto channel = [&](int c) { return qBound(0, int(p[c] * scale_ + 0.5f), 255); };
      line[x] = qRgba(channel(0), channel(1), channel(2), channel(3));
    }
  }

  QSize from_;
  QSize to_;
  QImage out_;
  std::vector<std::pair<int, int>> xs_;
  std::vector<std::pair<int, int>> ys_;
  float scale_;
  std::vector<float> row_;
  // The destination row being summed and the one after it, which a straddling source row feeds.
  std::vector<float> sum_;
  std::vector<float> next_;
  int current_ = 0;
  int y_ = 0;
};

QImage areaAverage(const QImage& source, QSize size) {
  AreaShrink shrink(source.size(), size, source.format());
  if (shrink.isNull()) return {};
  for (int y = 0; y < source.height(); ++y) shrink.add(reinterpret_cast<const QRgb*>(source.constScanLine(y)));
  return shrink.finish();
}

// A PNG read by libpng a row at a time at 8 bits a channel, as 32-bit pixels: Qt reads a 16-bit
// PNG whole at 16 bits, twice the memory of what is shown. libpng reports errors by a long jump,
// so the function that sets the jump point holds nothing with a destructor; this holds it all.
struct PngRead {
  const QByteArray* bytes = nullptr;
  qsizetype offset = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  QString error;
  // The size handed back: the picture's own, or a smaller one it is averaged down to.
  QSize wanted;
  QImage out;
  // Where the rows go when the picture is averaged down; the whole picture of an interlaced one,
  // whose rows come complete only after its last pass.
  std::unique_ptr<AreaShrink> shrink;
  QImage whole;
  std::vector<QRgb> row;

  ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// What a row reader stops with when its pixels cannot be held.
constexpr char kPngTooLarge[] = "too large to hold";

void pngError(png_structp png, png_const_charp message) {
  static_cast<PngRead*>(png_get_error_ptr(png))->error = QString::fromLatin1(message);
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngInput(png_structp png, png_bytep data, size_t length) {
  auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
  if (qsizetype(length) > read->bytes->size() - read->offset) png_error(png, "the picture's data end early");
  std::memcpy(data, read->bytes->constData() + read->offset, length);
  read->offset += qsizetype(length);
}

// A row as the shown image holds it: premultiplied where it is averaged down (a picture
// without alpha is opaque throughout, so already is).
void feed(PngRead& read, QRgb* row, int width, bool alpha) {
  if (alpha)
    for (int x = 0; x < width; ++x) row[x] = qPremultiply(row[x]);
  read.shrink->add(row);
}

// Reads the picture into `read.out`; false with `read.error` set when libpng stops. Only plain
// values live here across the jump point (see PngRead).
bool readPngRows(PngRead* read) {
  if (setjmp(png_jmpbuf(read->png))) return false;
  png_set_read_fn(read->png, read, pngInput);
  png_read_info(read->png, read->info);
  const int width = int(png_get_image_width(read->png, read->info));
  const int height = int(png_get_image_height(read->png, read->info));
  const bool alpha = (png_get_color_type(read->png, read->info) & PNG_COLOR_MASK_ALPHA) ||
                     png_get_valid(read->png, read->info, PNG_INFO_tRNS);
  png_set_expand(read->png);
  png_set_scale_16(read->png);
  png_set_gray_to_rgb(read->png);
  // QRgb's byte order in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(read->png);
  png_set_filler(read->png, 0xff, PNG_FILLER_AFTER);
#else
  png_set_swap_alpha(read->png);
  png_set_filler(read->png, 0xff, PNG_FILLER_BEFORE);
#endif
  const int passes = png_set_interlace_handling(read->png);
  png_read_update_info(read->png, read->info);
  if (png_get_rowbytes(read->png, read->info) != size_t(width) * sizeof(QRgb))
    png_error(read->png, "unexpected row size");
  const bool whole = read->wanted == QSize(width, height);
  if (whole) {
    read->out = QImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (read->out.isNull()) png_error(read->png, kPngTooLarge);
  } else {
    read->shrink = std::make_unique<AreaShrink>(QSize(width, height), read->wanted,
                                                alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (read->shrink->isNull()) png_error(read->png, kPngTooLarge);
  }
  if (passes > 1) {
    // Each pass fills in more of every row: the rows are whole only after the last.
    QImage& target = whole ? read->out : read->whole;
    if (!whole) target = QImage(width, height, QImage::Format_ARGB32);
    if (target.isNull()) png_error(read->png, kPngTooLarge);
    for (int pass = 0; pass < passes; ++pass)
      for (int y = 0; y < height; ++y) png_read_row(read->png, target.scanLine(y), nullptr);
    if (!whole)
      for (int y = 0; y < height; ++y) feed(*read, reinterpret_cast<QRgb*>(target.scanLine(y)), width, alpha);
  } else if (whole) {
    for (int y = 0; y < height; ++y) png_read_row(read->png, read->out.scanLine(y), nullptr);
  } else {
    read->row.resize(size_t(width));
    for (int y = 0; y < height; ++y) {
      png_read_row(read->png, reinterpret_cast<png_bytep>(read->row.data()), nullptr);
      feed(*read, read->row.data(), width, alpha);
    }
  }
  if (!whole) read->out = read->shrink->finish();
  return true;
}

// `bytes` of a PNG at `wanted` (its own size or smaller) at 8 bits a channel; a null image with
// `error` set when it cannot be read.
QImage readPngAt8Bits(const QByteArray& bytes, QSize wanted, QString& error) {
  PngRead read;
  read.bytes = &bytes;
  read.wanted = wanted;
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, pngError, pngWarning);
  if (read.png) read.info = png_create_info_struct(read.png);
  if (!read.info) {
    error = QLatin1String(kPngTooLarge);
    return {};
  }
  if (readPngRows(&read)) return std::move(read.out);
  error = read.error;
  return {};
}

// Whether the PNG header of `bytes` says its rows are interlaced (sent in passes).
bool pngInterlaced(const QByteArray& bytes) { return bytes.size() > 28 && bytes[28] != 0; }

}  // namespace

QString PictureDecoder::tooLargeRefusal(QSize size) {
  return QStringLiteral("The picture is too large to show (%1 × %2 pixels)").arg(size.width()).arg(size.height());
}

QString PictureDecoder::invalidBase64Refusal() { return QStringLiteral("The picture's content is not valid"); }

QString PictureDecoder::notAPictureRefusal() { return QStringLiteral("The file is not a picture"); }

QString PictureDecoder::emptyRefusal() { return QStringLiteral("The picture is empty"); }

QString PictureDecoder::tooManyBytesRefusal() {
  return QStringLiteral("The picture is larger than %1 MB").arg(kMaxBytes / (1024 * 1024));
}

QString PictureDecoder::unreadableRefusal(const QString& reason) {
  return QStringLiteral("The picture cannot be read: %1").arg(reason);
}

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
  if (totalBytes <= 0 || head.isEmpty()) return emptyRefusal();
  if (totalBytes > kMaxBytes) return tooManyBytesRefusal();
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
  const QByteArray kind = reader.format();
  plan.pngAt8Bits = kind == "png" && QImage::toPixelFormat(format).bitsPerPixel() > 32;
  if (plan.pngAt8Bits) {
    // Held at 32 bits a pixel: the wanted picture, and the whole one where its rows come in passes.
    plan.wanted = withinAllocationLimit(shrunkSize(plan.full, box, shrink), QImage::Format_ARGB32);
    plan.read = plan.wanted;
    plan.peakBytes = bytesOf(plan.wanted, 4) + bytesOf(QSize(plan.full.width(), 1), 8);
    if (pngInterlaced(bytes) && plan.wanted != plan.full) plan.peakBytes += bytesOf(plan.full, 4);
    return plan;
  }
  plan.wanted = withinAllocationLimit(shrunkSize(plan.full, box, shrink), format);
  // PNG shrinks row by row while decoding and JPEG by libjpeg's steps; any other picture, and
  // what is left of JPEG's shrinking, is read whole and averaged down after.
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
  if (plan.pngAt8Bits) {
    Result result;
    result.sourceSize = plan.full;
    QString error;
    result.image = readPngAt8Bits(bytes, plan.wanted, error);
    if (result.image.isNull()) {
      result.tooLarge = error == QLatin1String(kPngTooLarge);
      result.refusal = result.tooLarge ? tooLargeRefusal(plan.full) : unreadableRefusal(error);
    }
    return result;
  }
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
    result.refusal = pastAllocationLimit ? tooLargeRefusal(plan.full) : unreadableRefusal(reader.errorString());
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

QImage PictureDecoder::inDisplayFormat(const QImage& image) { return image.isNull() ? image : in32Bits(image); }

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
