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

  // What a decode of given bytes for a box reads and holds, known from the header alone.
  struct Plan {
    // Why the bytes are not decoded; empty when they may be.
    QString refusal;
    // The size the header gives.
    QSize full;
    // Refused for its size (bytes or pixels past the limits), not for what it holds.
    bool tooLarge = false;
    // The size the reader decodes at: smaller than `full` only where the format reads shrunk.
    QSize read;
    // The size handed back.
    QSize wanted;
    // The most bytes of pixels the decode holds at once.
    qint64 peakBytes = 0;
    // A PNG of 16 bits a channel, read a row at a time at 8 bits a channel and averaged down as
    // it comes: Qt would read it whole at 16 bits, twice what is shown.
    bool pngAt8Bits = false;
  };

  struct Result {
    QImage image;
    // Why there is no image; empty with one.
    QString refusal;
    // The size the header gives, before any shrinking.
    QSize sourceSize;
    // Refused for its size (bytes or pixels past the limits), not for what it holds.
    bool tooLarge = false;
  };

  // What Qt's image reader may allocate for one picture once whole pictures are allowed.
  static int wholePictureMb();
  // The refusals of a picture past the limits, of base64 that is not valid and of other bytes,
  // of no bytes and of more than kMaxBytes; a picture Qt cannot read gives unreadableRefusal's
  // text followed by Qt's reason.
  static QString tooLargeRefusal(QSize size);
  static QString invalidBase64Refusal();
  static QString notAPictureRefusal();
  static QString emptyRefusal();
  static QString tooManyBytesRefusal();
  static QString unreadableRefusal(const QString& reason);
  // The limits a picture is held to, as a reader would put them: "40 million pixels and 32 MB".
  static QString limits();
  // Lets Qt's image reader allocate any 8-bit picture within kMaxPixels whole, so the decoder's
  // own limit is the one that governs (a shared picture is written unscaled). Called once at
  // start-up, before any worker decodes.
  static void allowWholePictures();
  // The plan for decoding `bytes` into `box`; reads the header only.
  static Plan plan(const QByteArray& bytes, QSize box = {}, Shrink shrink = Shrink::none);
  // Decodes on the calling thread as `plan` (made of the same bytes) says.
  static Result decode(const QByteArray& bytes, const Plan& plan);
  // Decodes on the calling thread. A picture within kMaxPixels that Qt would not allocate whole
  // (its own allocation limit) comes shrunk to fit that limit where the format allows it, else
  // is refused as too large.
  static Result decode(const QByteArray& bytes, QSize box = {}, Shrink shrink = Shrink::none);
  // The same for a base64 text; an invalid text is refused.
  static Result decodeBase64(const QString& base64, QSize box = {}, Shrink shrink = Shrink::none);
  // The bytes of a base64 text; empty when the text is not valid base64.
  static QByteArray bytesOfBase64(const QString& base64);
  // The size the header gives, checked against the limits; the refusal when it fails them.
  static QString checkHeader(const QByteArray& bytes);
  // The same for the first bytes of a picture of `totalBytes`.
  static QString checkHeader(const QByteArray& head, qint64 totalBytes);
  // The same for a base64 text, decoding no more of it than the header needs where it can: cheap
  // enough for the window's thread. Bytes past the header that turn out unreadable are refused
  // by the decode.
  static QString checkBase64Header(const QString& base64);
  // `image` averaged down to `size` (never enlarged), as 32-bit pixels. Done on the calling thread
  // in strips too small for Qt to spread over its global pool, which the window's painter needs.
  static QImage shrunk(const QImage& image, QSize size);
  // `image` in the format the display's pixmaps hold (premultiplied 32-bit, or 32-bit without
  // alpha), converted in strips as `shrunk` does: for a worker, so the window's thread only wraps it.
  static QImage inDisplayFormat(const QImage& image);
  // Decodes on the program's picture pool (PicturePool) and resumes on the caller's thread. The
  // worker holds its own copy of the bytes, so the caller may be gone when it ends (the caller
  // checks on resuming).
  static QCoro::Task<Result> decodeLater(QByteArray bytes, QSize box = {}, Shrink shrink = Shrink::none);
  static QCoro::Task<Result> decodeBase64Later(QString base64, QSize box = {}, Shrink shrink = Shrink::none);
};
