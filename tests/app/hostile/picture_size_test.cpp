// Pictures from outside are decoded at the size they are shown at, and scaled and encoded, on a
// worker: the window's thread only takes the finished image.
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWindow>
#include <gtest/gtest.h>

#include "png_bytes.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
#include "helpers/share_files.h"
#include "hostile_fixtures.h"
#include "platform/folders.h"
#include "task_outcome.h"
#include "wait_until.h"

namespace {

// Long enough for a loaded machine; the checks end as soon as the worker does.
constexpr int kWorkerBoundMs = 60'000;

// What the window last painted at `point` of `widget`.
QColor paintedAt(QWidget* widget, QPoint point) {
  QCoreApplication::processEvents();
  QWidget* window = widget->window();
  const QImage painted = window->screen()->grabWindow(window->winId()).toImage();
  return painted.pixelColor(widget->mapTo(window, point) * painted.devicePixelRatio());
}

TEST(PictureSize, APictureQtWouldNotAllocateWholeIsDecodedShrunkRatherThanCalledUnreadable) {
  // 36 M pixels is within the decoder's limit; as RGBA it is past Qt's own allocation limit.
  const QByteArray bytes = hostile::blackPng(6000, true);
  const PictureDecoder::Result whole = PictureDecoder::decode(bytes);
  EXPECT_TRUE(whole.refusal.isEmpty()) << qPrintable(whole.refusal);
  ASSERT_FALSE(whole.image.isNull());
  EXPECT_EQ(whole.sourceSize, QSize(6000, 6000));
  EXPECT_LE(whole.image.sizeInBytes(), qint64(QImageReader::allocationLimit()) * 1024 * 1024);
  EXPECT_GT(whole.image.width(), 5000) << "shrunk no more than the limit needs";
  EXPECT_EQ(whole.image.width(), whole.image.height());

  const PictureDecoder::Result boxed = PictureDecoder::decode(bytes, QSize(120, 80), PictureDecoder::Shrink::cover);
  EXPECT_EQ(boxed.image.size(), QSize(120, 120));
  EXPECT_EQ(boxed.sourceSize, QSize(6000, 6000));
}

TEST(PictureSize, AReportCardPictureIsDecodedForItsBoxAndAgainWhenTheBoxOutgrowsIt) {
  ReportPicture picture(stripedBase64Png(QSize(1200, 900), Qt::darkGreen), 0, ReportPicture::Scale::cover, 10);
  QSignalSpy decoded(&picture, &ReportPicture::decoded);
  picture.resize(300, 200);
  EXPECT_TRUE(picture.isDecoding()) << "nothing is decoded before the box is shown";
  picture.show();
  ASSERT_TRUE(waitUntil([&] { return !picture.isDecoding(); }, kWorkerBoundMs));
  const qreal ratio = picture.devicePixelRatioF();
  EXPECT_EQ(picture.image().size(), (QSizeF(300, 225) * ratio).toSize()) << "covering its box, not 1200 × 900";
  picture.fade()->setCurrentTime(ReportPicture::kFadeMs);
  EXPECT_EQ(paintedAt(&picture, QPoint(150, 100)), QColor(Qt::darkGreen));

  picture.resize(600, 400);
  ASSERT_TRUE(waitUntil([&] { return picture.image().width() >= qRound(600 * ratio); }, kWorkerBoundMs));
  EXPECT_EQ(picture.image().size(), (QSizeF(600, 450) * ratio).toSize());
  // Smaller again: the picture it has serves.
  picture.resize(200, 100);
  ASSERT_TRUE(waitUntil([] { return PicturePool::instance()->working() == 0; }, kWorkerBoundMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(picture.image().size(), (QSizeF(600, 450) * ratio).toSize());
  EXPECT_EQ(decoded.size(), 1);
}

TEST(PictureSize, ASharedPictureIsMadeOnAWorkerAndARefusalComesBackAsTheMessage) {
  const auto made =
      run(prepareCaptionedImageLater(stripedBase64Png(QSize(300, 200), Qt::red), QStringLiteral("Lobby")));
  ASSERT_TRUE(made.value) << (made.message ? qPrintable(*made.message) : "");
  EXPECT_EQ(QFileInfo(*made.value).fileName(), "quill_image.png");
  QImageReader merged(*made.value);
  EXPECT_EQ(merged.format(), "jpeg");
  EXPECT_EQ(merged.size(), QSize(300, 280));

  struct Case {
    const char* name;
    QString base64;
    const char* message;
  };
  const Case cases[] = {
      {"not base64", QStringLiteral("!!not base64!!"), "The file's content is not valid"},
      {"30000 x 30000", QString::fromLatin1(hostile::pictures().at(1).bytes.toBase64()),
       "The picture is too large to share (30000 × 30000 pixels; a shared picture may have at most 40 million pixels "
       "and 32 MB)"},
      {"not a picture", QString::fromLatin1(QByteArray("plain text, no picture").toBase64()),
       "Not a picture: quill_image1.png (The file is not a picture)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = run(prepareCaptionedImageLater(c.base64, QStringLiteral("Lobby")));
    EXPECT_FALSE(refused.value);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(*refused.message, QString::fromUtf8(c.message));
  }
}

TEST(PictureSize, ABlockedWriteNamesTheFileItCouldNotWrite) {
  // The first file of a shared picture cannot be written: a folder stands where it would go.
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const platform::FoldersOverride folders(root.path());
  const QString blocked = QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("quill_image1.png"));
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  const auto refused =
      run(prepareCaptionedImageLater(stripedBase64Png(QSize(30, 20), Qt::red), QStringLiteral("Lobby")));
  EXPECT_FALSE(refused.value);
  ASSERT_TRUE(refused.message);
  EXPECT_TRUE(refused.message->startsWith(QDir::toNativeSeparators(blocked) + QStringLiteral(" could not be saved")))
      << refused.message->toStdString();
}

TEST(PictureSize, ASharedPictureWithinThePixelLimitIsWrittenWholeOnceTheProgramHasStarted) {
  const int previous = QImageReader::allocationLimit();
  const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
  PictureDecoder::allowWholePictures();
  // 36 M pixels of RGBA: past Qt's default allocation limit, within the decoder's.
  const auto made = run(prepareCaptionedImageLater(QString::fromLatin1(hostile::blackPng(6000, true).toBase64()),
                                                   QStringLiteral("Lobby")));
  ASSERT_TRUE(made.value) << (made.message ? qPrintable(*made.message) : "");
  EXPECT_EQ(QImageReader(*made.value).size(), QSize(6000, 6080)) << "the picture unscaled over its caption";
}

}  // namespace
