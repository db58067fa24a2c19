#include "helpers/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <qcoro/qcorofuture.h>

namespace {

QByteArray pictureBytesOfBase64(const QString& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? decoded.decoded : QByteArray();
}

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

QString tooLargeRefusal(QSize size) {
  return QStringLiteral("The picture is too large to show (%1 × %2 pixels)").arg(size.width()).arg(size.height());
}

// The header's verdict: a refusal (empty when the picture may be decoded), with the size it gives.
PictureDecoder::Result inspectHeader(const QByteArray& bytes) {
  PictureDecoder::Result verdict;
  if (bytes.isEmpty()) {
    verdict.refusal = QStringLiteral("The picture is empty");
  } else if (bytes.size() > PictureDecoder::kMaxBytes) {
    verdict.refusal = QStringLiteral("The picture is larger than %1 MB").arg(PictureDecoder::kMaxBytes / (1024 * 1024));
    verdict.tooLarge = true;
  } else {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    verdict.sourceSize = reader.size();
    if (!verdict.sourceSize.isValid() || verdict.sourceSize.isEmpty()) {
      verdict.refusal = QStringLiteral("The file is not a picture");
    } else if (qint64(verdict.sourceSize.width()) * verdict.sourceSize.height() > PictureDecoder::kMaxPixels) {
      verdict.refusal = tooLargeRefusal(verdict.sourceSize);
      verdict.tooLarge = true;
    }
  }
  return verdict;
}

}  // namespace

void PictureDecoder::allowWholePictures() {
  constexpr qint64 bytesPerPixel = 4;
  const int neededMb = int((kMaxPixels * bytesPerPixel + 1024 * 1024 - 1) / (1024 * 1024)) + 1;
  if (QImageReader::allocationLimit() < neededMb) QImageReader::setAllocationLimit(neededMb);
}

QString PictureDecoder::checkHeader(const QByteArray& bytes) { return inspectHeader(bytes).refusal; }

QString PictureDecoder::limits() {
  return QStringLiteral("%1 million pixels and %2 MB").arg(kMaxPixels / 1'000'000).arg(kMaxBytes / (1024 * 1024));
}

PictureDecoder::Result PictureDecoder::decode(const QByteArray& bytes, QSize box, Shrink shrink) {
  if (Result verdict = inspectHeader(bytes); !verdict.refusal.isEmpty()) return verdict;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize full = reader.size();
  // Formats that can shrink while decoding (JPEG, PNG) do, row by row; others are read whole
  // and scaled after.
  const QSize wanted = withinAllocationLimit(shrunkSize(full, box, shrink), reader.imageFormat());
  if (wanted != full) reader.setScaledSize(wanted);
  Result result;
  result.sourceSize = full;
  result.image = reader.read();
  if (result.image.isNull()) {
    // Read whole past Qt's allocation limit: the format could not shrink while decoding.
    const bool pastAllocationLimit = withinAllocationLimit(full, reader.imageFormat()) != full;
    result.refusal = pastAllocationLimit ? tooLargeRefusal(full)
                                         : QStringLiteral("The picture cannot be read: %1").arg(reader.errorString());
    result.tooLarge = pastAllocationLimit;
  }
  return result;
}

PictureDecoder::Result PictureDecoder::decodeBase64(const QString& base64, QSize box, Shrink shrink) {
  const QByteArray bytes = pictureBytesOfBase64(base64);
  if (bytes.isEmpty()) return {QImage(), QStringLiteral("The picture's content is not valid"), {}};
  return decode(bytes, box, shrink);
}

QCoro::Task<PictureDecoder::Result> PictureDecoder::decodeLater(QByteArray bytes, QSize box, Shrink shrink) {
  // A named future: the worker's lambda owns its copy of the bytes until it ends.
  const QFuture<Result> decoding = QtConcurrent::run([bytes, box, shrink] { return decode(bytes, box, shrink); });
  Result result = co_await decoding;
  co_return result;
}

QCoro::Task<PictureDecoder::Result> PictureDecoder::decodeBase64Later(QString base64, QSize box, Shrink shrink) {
  const QFuture<Result> decoding =
      QtConcurrent::run([base64, box, shrink] { return decodeBase64(base64, box, shrink); });
  Result result = co_await decoding;
  co_return result;
}
