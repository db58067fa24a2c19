#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <qcoro/qcorotask.h>

// The one way a picture from outside becomes an image. The header's size is read first: a
// picture of more than kMaxPixels, or bytes that are no picture, are refused before any pixel
// is decoded, so a small file that unpacks to gigabytes costs nothing.
class PictureDecoder {
 public:
  static constexpr qint64 kMaxPixels = 40'000'000;
  static constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

  // How a picture larger than the box is shrunk while decoding; a smaller one is never enlarged.
  enum class Shrink { none, fitInside, cover };

  struct Result {
    QImage image;
    // Why there is no image; empty with one.
    QString refusal;
    // The size the header gives, before any shrinking.
    QSize sourceSize;
    // Refused for its size (bytes or pixels past the limits), not for what it holds.
    bool tooLarge = false;
  };

  // Lets Qt's image reader allocate any 8-bit picture within kMaxPixels whole, so the decoder's
  // own limit is the one that governs (a shared picture is written unscaled). Called once at
  // start-up, before any worker decodes.
  static void allowWholePictures();
  // Decodes on the calling thread. A picture within kMaxPixels that Qt would not allocate whole
  // (its own allocation limit) comes shrunk to fit that limit where the format allows it, else
  // is refused as too large.
  static Result decode(const QByteArray& bytes, QSize box = {}, Shrink shrink = Shrink::none);
  // The same for a base64 text; an invalid text is refused.
  static Result decodeBase64(const QString& base64, QSize box = {}, Shrink shrink = Shrink::none);
  // The size the header gives, checked against the limits; the refusal when it fails them.
  static QString checkHeader(const QByteArray& bytes);
  // The limits a picture is held to, as a reader would put them: "40 million pixels", "32 MB".
  static QString limits();
  // Decodes on a worker thread and resumes on the caller's thread. The worker holds its own
  // copy of the bytes, so the caller may be gone when it ends (the caller checks on resuming).
  static QCoro::Task<Result> decodeLater(QByteArray bytes, QSize box = {}, Shrink shrink = Shrink::none);
  static QCoro::Task<Result> decodeBase64Later(QString base64, QSize box = {}, Shrink shrink = Shrink::none);
};
