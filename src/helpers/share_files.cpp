#include "helpers/share_files.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include "app/core/user_message.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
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

// Copies `picture` onto white at row `top` of `merged` (RGB32), as far as it is wide. Row by row on
// the calling thread: a painter would spread a large picture over Qt's global pool.
void copyOnWhite(QImage& merged, const QImage& picture, int top) {
  const QImage::Format format = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  // Converted a few rows at a time, for the same reason.
  const int rows = qMax(1, 65536 / qMax(1, picture.width()));
  const int width = qMin(picture.width(), merged.width());
  for (int y = 0; y < picture.height() && top + y < merged.height(); y += rows) {
    const QImage strip = picture.copy(0, y, picture.width(), qMin(rows, picture.height() - y)).convertToFormat(format);
    for (int r = 0; r < strip.height() && top + y + r < merged.height(); ++r) {
      const auto* in = reinterpret_cast<const QRgb*>(strip.constScanLine(r));
      auto* out = reinterpret_cast<QRgb*>(merged.scanLine(top + y + r));
      if (format == QImage::Format_RGB32) {
        std::memcpy(out, in, size_t(width) * sizeof(QRgb));
        continue;
      }
      for (int x = 0; x < width; ++x) {
        // Premultiplied over white: what is not covered is white.
        const int cover = 255 - qAlpha(in[x]);
        out[x] = qRgb(qRed(in[x]) + cover, qGreen(in[x]) + cover, qBlue(in[x]) + cover);
      }
    }
  }
}

QString mergeImageIn(const QString& folder, const QString& firstPath, const QString& secondPath) {
  const QImage first = readPicture(firstPath);
  const QImage second = readPicture(secondPath);
  QImage merged(first.width(), first.height() + second.height(), QImage::Format_RGB32);
  if (merged.isNull()) throw UserMessage(QStringLiteral("The picture is too large to share"));
  merged.fill(Qt::white);
  copyOnWhite(merged, first, 0);
  copyOnWhite(merged, second, first.height());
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
  auto made = std::make_shared<CaptionedShareFile>();
  // On the picture pool, alone: it holds a whole picture and its merged copy. The worker's lambda
  // owns its copies of the texts and writes `made` before the run ends; this frame reads it after.
  // Named, not a temporary of the co_await: g++ 12 releases such a temporary's captures twice.
  std::function<void()> work = [folder, base64, caption, made] {
    try {
      *made = CaptionedShareFile{captionedImageIn(folder, base64, caption), {}};
    } catch (const UserMessage& failure) {
      *made = CaptionedShareFile{{}, failure.message()};
    } catch (const std::bad_alloc&) {
      // Qt's containers throw when a picture's bytes cannot be held: a refusal like any other.
      *made = CaptionedShareFile{{}, QStringLiteral("The picture is too large to share")};
    }
  };
  co_await PicturePool::instance()->run(std::numeric_limits<qint64>::max(), std::move(work));
  if (made->path.isEmpty()) throw UserMessage(made->failure);
  co_return made->path;
}

QString createPDF(const QString& base64) {
  return writeShareFile(QStringLiteral("quill_pdf.pdf"), decodedBase64(base64));
}

bool shareFile(const QString& path, const QRect& anchor) {
  const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>();
  if (!sheet) return false;
  return sheet->shareFiles({path}, {}, anchor);
}
