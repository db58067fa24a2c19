#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <qcoro/qcorotask.h>

// The files that leave the app through the share sheet, all in the documents folder under fixed
// names; each write replaces the file whole or throws UserMessage and leaves the old one.

// Writes `bytes` to `name` in the documents folder; its absolute path.
QString writeShareFile(const QString& name, const QByteArray& bytes);
// A caption: `text` in bold 22-pixel black on an opaque white 1080 × 80 band, wrapped at 1080
// pixels and cut at the band's foot (JPEG has no transparency to keep).
QImage captionImage(const QString& text);
// "quill_image.png": the first file's picture with the second's below it, unscaled, as JPEG at
// quality 100 (the name keeps its ending). Throws when a file is no decodable picture.
QString mergeImage(const QString& firstPath, const QString& secondPath);
// The picture of a base64 text as it came ("quill_image1.png"), its caption ("quill_image2.png")
// and the two merged; the merged file's path.
QString prepareCaptionedImage(const QString& base64, const QString& caption);
// The same on a worker thread (base64 decoding, caption, merge, encoding and writes), resuming on
// the caller's thread with the merged file's path or throwing UserMessage there. The worker owns
// its copies of the texts, so the caller may be gone when it ends.
QCoro::Task<QString> prepareCaptionedImageLater(QString base64, QString caption);
// "quill_pdf.pdf" with the decoded bytes of a base64 PDF; throws on an invalid text.
QString createPDF(const QString& base64);
// Hands one file to the registered share sheet, anchored at `anchor`; false when it could not.
bool shareFile(const QString& path, const QRect& anchor);
