#include "helpers/share_files.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>
#include <QtConcurrent/QtConcurrentRun>
#include <new>
#include <qcoro/qcorofuture.h>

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
  if (picture.image.isNull() && picture.tooLarge) {
    // A picture refused for its size is still a picture: say so, and what would have been allowed.
    const QString size =
        picture.sourceSize.isValid()
            ? QStringLiteral("%1 × %2 pixels; ").arg(picture.sourceSize.width()).arg(picture.sourceSize.height())
            : QString();
    throw UserMessage(QStringLiteral("The picture is too large to share (%1a shared picture may have at most %2)")
                          .arg(size, PictureDecoder::limits()));
  }
  if (picture.image.isNull())
    throw UserMessage(QStringLiteral("Not a picture: %1 (%2)").arg(QFileInfo(path).fileName(), picture.refusal));
  return picture.image;
}

QString shareFolder() {
  const QString folder = platform::documentsDir();
  if (folder.isEmpty() || !QDir().mkpath(folder))
    throw UserMessage(folder.isEmpty()
                          ? QStringLiteral("No folder to save the file in")
                          : QStringLiteral("The folder %1 could not be made").arg(QDir::toNativeSeparators(folder)));
  return folder;
}

QString writeShareFileIn(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).absoluteFilePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw UserMessage(
        QStringLiteral("%1 could not be saved: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  return path;
}

QString mergeImageIn(const QString& folder, const QString& firstPath, const QString& secondPath) {
  const QImage first = readPicture(firstPath);
  const QImage second = readPicture(secondPath);
  QImage merged(first.width(), first.height() + second.height(), QImage::Format_RGB32);
  if (merged.isNull()) throw UserMessage(QStringLiteral("The picture is too large to share"));
  merged.fill(Qt::white);
  QPainter painter(&merged);
  painter.drawImage(0, 0, first);
  painter.drawImage(0, first.height(), second);
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!merged.save(&buffer, "JPEG", 100)) throw UserMessage(QStringLiteral("The picture could not be encoded"));
  return writeShareFileIn(folder, QStringLiteral("quill_image.png"), jpeg);
}

QString captionedImageIn(const QString& folder, const QString& base64, const QString& caption) {
  const QString first = writeShareFileIn(folder, QStringLiteral("quill_image1.png"), decodedBase64(base64));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  captionImage(caption).save(&buffer, "PNG");
  const QString second = writeShareFileIn(folder, QStringLiteral("quill_image2.png"), png);
  return mergeImageIn(folder, first, second);
}

// What the worker hands back: a path, or why there is none.
struct CaptionedShareFile {
  QString path;
  QString failure;
};

}  // namespace

QString writeShareFile(const QString& name, const QByteArray& bytes) {
  return writeShareFileIn(shareFolder(), name, bytes);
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
  return mergeImageIn(shareFolder(), firstPath, secondPath);
}

QString prepareCaptionedImage(const QString& base64, const QString& caption) {
  return captionedImageIn(shareFolder(), base64, caption);
}

QCoro::Task<QString> prepareCaptionedImageLater(QString base64, QString caption) {
  // The folder is read here: its setting belongs to this thread.
  const QString folder = shareFolder();
  // A named future: the worker's lambda owns its copies of the texts until it ends.
  const QFuture<CaptionedShareFile> making = QtConcurrent::run([folder, base64, caption] {
    try {
      return CaptionedShareFile{captionedImageIn(folder, base64, caption), {}};
    } catch (const UserMessage& failure) {
      return CaptionedShareFile{{}, failure.message()};
    } catch (const std::bad_alloc&) {
      // Qt's containers throw when a picture's bytes cannot be held: a refusal like any other.
      return CaptionedShareFile{{}, QStringLiteral("The picture is too large to share")};
    }
  });
  const CaptionedShareFile made = co_await making;
  if (made.path.isEmpty()) throw UserMessage(made.failure);
  co_return made.path;
}

QString createPDF(const QString& base64) {
  return writeShareFile(QStringLiteral("quill_pdf.pdf"), decodedBase64(base64));
}

bool shareFile(const QString& path, const QRect& anchor) {
  const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>();
  if (!sheet) return false;
  return sheet->shareFiles({path}, {}, anchor);
}
