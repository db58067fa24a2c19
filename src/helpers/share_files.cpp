#include "helpers/share_files.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>

#include "app/core/user_message.h"
#include "helpers/picture_decoder.h"
#include "platform/folders.h"
#include "platform/share_sheet.h"
#include "reactive/container.h"

namespace {

QByteArray decodedBase64(const QString& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) throw UserMessage(QStringLiteral("The file's content is not valid"));
  return decoded.decoded;
}

QImage readPicture(const QString& path) {
  QFile file(path);
  // One byte past the decoder's limit is enough for it to refuse the file.
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(PictureDecoder::kMaxBytes + 1) : QByteArray();
  const PictureDecoder::Result picture = PictureDecoder::decode(bytes);
  if (picture.image.isNull())
    throw UserMessage(QStringLiteral("Not a picture: %1 (%2)").arg(QFileInfo(path).fileName(), picture.refusal));
  return picture.image;
}

}  // namespace

QString writeShareFile(const QString& name, const QByteArray& bytes) {
  const QString folder = platform::documentsDir();
  if (folder.isEmpty() || !QDir().mkpath(folder)) throw UserMessage(QStringLiteral("No folder to save the file in"));
  const QString path = QDir(folder).absoluteFilePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw UserMessage(QStringLiteral("The file could not be saved: %1").arg(file.errorString()));
  return path;
}

QImage captionImage(const QString& text) {
  QImage image(1080, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QTextDocument document;
  QFont font;
  font.setPixelSize(22);
  font.setBold(true);
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  document.setPlainText(text);
  document.setTextWidth(1080);
  // The layout's own colours, not the application's: a dark theme's light text would vanish on white.
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  context.clip = QRectF(0, 0, 1080, 80);
  QPainter painter(&image);
  document.documentLayout()->draw(&painter, context);
  return image;
}

QString mergeImage(const QString& firstPath, const QString& secondPath) {
  const QImage first = readPicture(firstPath);
  const QImage second = readPicture(secondPath);
  QImage merged(first.width(), first.height() + second.height(), QImage::Format_RGB32);
  merged.fill(Qt::white);
  QPainter painter(&merged);
  painter.drawImage(0, 0, first);
  painter.drawImage(0, first.height(), second);
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!merged.save(&buffer, "JPEG", 100)) throw UserMessage(QStringLiteral("The picture could not be encoded"));
  return writeShareFile(QStringLiteral("quill_image.png"), jpeg);
}

QString prepareCaptionedImage(const QString& base64, const QString& caption) {
  const QString first = writeShareFile(QStringLiteral("quill_image1.png"), decodedBase64(base64));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  captionImage(caption).save(&buffer, "PNG");
  const QString second = writeShareFile(QStringLiteral("quill_image2.png"), png);
  return mergeImage(first, second);
}

QString createPDF(const QString& base64) {
  return writeShareFile(QStringLiteral("quill_pdf.pdf"), decodedBase64(base64));
}

bool shareFile(const QString& path, const QRect& anchor) {
  const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>();
  if (!sheet) return false;
  return sheet->shareFiles({path}, {}, anchor);
}
