// Hostile files from outside, through every path that opens, decodes or lays them out: each is
// shown or refused, and each ends within a bound, however it is made.
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPdfDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "app/core/user_message.h"
#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/widget/pdf_pages_view.h"
#include "app/ui/view/tickets/ticket_gallery_item.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/report_picture.h"
#include "app/ui/widget/safe_html_document.h"
#include "helpers/picture_decoder.h"
#include "helpers/share_files.h"
#include "hostile_fixtures.h"
#include "pdf/document_check.h"
#include "pdf/loaded_document.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "platform/folders.h"
#include "samples/pdf/find_text.h"
#include "processor_clock.h"
#include "task_outcome.h"

namespace {

// Every case ends well within this, refused or shown, whatever the load: the checker's own limits
// for a file of `pages` (each fixture has a page or none unless it says), twice over. The budgets
// themselves are measured by hostile_bench.
int caseBoundMs(const QByteArray& bytes, int pages = 1) {
  return 2 * pdf::DocumentCheck::workTimeLimitMs(bytes.size(), pages, 0) * pdf::DocumentCheck::kWallTimeFactor + 10'000;
}

// The highlight annotations of a file qpdf wrote (no object streams).
qsizetype docHostileHighlights(const QByteArray& bytes) { return bytes.count("/Subtype /Highlight"); }

TEST(HostilePdf, TheAttachmentViewShowsOrRefusesEachFileWithinTheLimits) {
  for (const hostile::Fixture& f : hostile::pdfs()) {
    SCOPED_TRACE(f.name);
    QElapsedTimer clock;
    clock.start();
    MyPDFView view(QString::fromLatin1(f.bytes.toBase64()));
    view.resize(400, 500);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }, caseBoundMs(f.bytes)));
    EXPECT_LT(clock.elapsed(), caseBoundMs(f.bytes));
    if (f.shown) {
      ASSERT_NE(view.document(), nullptr);
      EXPECT_EQ(view.document()->pageCount(), 1);
      EXPECT_TRUE(view.pdfView()->isVisible());
    } else {
      EXPECT_EQ(view.document(), nullptr);
      EXPECT_TRUE(view.failure()->isVisible());
      EXPECT_FALSE(view.failure()->text().isEmpty());
    }
  }
}

QByteArray pdfNamed(const char* name) {
  for (const hostile::Fixture& f : hostile::pdfs())
    if (QByteArray(f.name) == name) return f.bytes;
  return {};
}

// Keeps the shared worker pool busy, so work handed to it waits until release(). Nothing may
// paint meanwhile: the raster engine fills on the same pool and would wait for it.
class HeldWorkers {
 public:
  HeldWorkers() : pool_(QThreadPool::globalInstance()), previous_(pool_->maxThreadCount()) {
    pool_->setMaxThreadCount(1);
    pool_->start([this] { gate_.acquire(); });
  }
  ~HeldWorkers() {
    release();
    pool_->waitForDone();
    pool_->setMaxThreadCount(previous_);
  }
  void release() {
    if (!std::exchange(released_, true)) gate_.release();
  }

 private:
  QThreadPool* pool_;
  int previous_;
  QSemaphore gate_;
  bool released_ = false;
};

TEST(HostilePdf, TheAttachmentIsDecodedAndWrittenOffTheWindowsThread) {
  const QByteArray pdf = pdfNamed("ordinary");
  ASSERT_FALSE(pdf.isEmpty());
  HeldWorkers workers;
  MyPDFView view(QString::fromLatin1(pdf.toBase64()));
  // The window's thread turns while the worker is held: nothing is written there meanwhile.
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(view.isPreparing());
  EXPECT_TRUE(view.pFile().isEmpty());

  workers.release();
  ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }, caseBoundMs(pdf)));
  ASSERT_NE(view.document(), nullptr);
  EXPECT_EQ(view.document()->pageCount(), 1);
  QFile written(view.pFile());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), pdf);
}

TEST(HostilePdf, AViewGoneBeforeItsWorkerEndsLeavesTheFileAndNothingElse) {
  const QByteArray pdf = pdfNamed("ordinary");
  const QString path = QDir(platform::documentsDir()).absoluteFilePath("quill_pdf.pdf");
  QFile::remove(path);
  {
    HeldWorkers workers;
    auto view = std::make_unique<MyPDFView>(QString::fromLatin1(pdf.toBase64()));
    view.reset();
    workers.release();
  }
  // The worker's end reaches a frame whose view is gone.
  QCoreApplication::processEvents();
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), pdf);
}

TEST(HostilePdf, AFilePastTheLimitsIsRefusedWithWhyForEveryUse) {
  const QString unreadable = QStringLiteral("Cannot read the PDF document");
  const QString pages = QStringLiteral("The PDF document was not opened: it has more pages than a document may.");
  const QString unpacks =
      QStringLiteral("The PDF document was not opened: its contents unpack to more than a document may hold.");
  struct Case {
    QByteArray bytes;
    QString refusal;
  };
  QMap<QByteArray, Case> cases;
  for (const hostile::Fixture& f : hostile::pdfs()) cases[f.name] = {f.bytes, {}};
  cases["not a pdf"].refusal = unreadable;
  cases["page tree that lists itself"].refusal = unreadable;
  cases["a million page references"].refusal = pages;
  cases["flate bomb"].refusal = unpacks;
  // One past the page limit: counted without reading a page, however cheap each one is.
  cases["50,001 references to one page"] = {hostile::repeatedPagePdf(50'001), pages};
  for (const auto use : {pdf::DocumentCheck::Use::view, pdf::DocumentCheck::Use::text, pdf::DocumentCheck::Use::edit,
                         pdf::DocumentCheck::Use::find}) {
    for (auto c = cases.cbegin(); c != cases.cend(); ++c) {
      if (c->refusal.isEmpty()) continue;
      SCOPED_TRACE(c.key().constData());
      SCOPED_TRACE(int(use));
      const auto outcome = pdf::DocumentCheck::checkBytes(c->bytes, use, {}, QStringLiteral("readings"));
      EXPECT_FALSE(outcome.passed);
      EXPECT_EQ(outcome.refusal, c->refusal);
      EXPECT_EQ(outcome.overLimit, c->refusal != unreadable);
    }
  }
  // A checker that is not there refuses too: nothing is opened unchecked.
  EXPECT_FALSE(pdf::DocumentCheck::helperProgram().isEmpty());
}

// The running checker helpers this program started, from /proc.
QList<qint64> runningHelpers() {
  QList<qint64> pids;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
    if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly)) continue;
    const QByteArray fields = stat.readAll();
    const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    if (after.size() > 1 && after[1].toLongLong() == getpid() &&
        command.readAll().split('\0').first().endsWith("veltrane-pdf-check"))
      pids << entry.toLongLong();
  }
  return pids;
}

TEST(HostilePdf, ACheckGoneWhileTheHelperWorksNeverWaitsForIt) {
  // A pipe for a file holds the helper at its first read for as long as the test needs.
  QTemporaryDir folder;
  const QString path = folder.filePath("held.pdf");
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  auto check = std::make_unique<pdf::DocumentCheck>();
  QSignalSpy finished(check.get(), &pdf::DocumentCheck::finished);
  check->start(path, pdf::DocumentCheck::Use::view);
  const QList<qint64> helpers = runningHelpers();
  ASSERT_EQ(helpers.size(), 1);
  const QString helper = QStringLiteral("/proc/%1").arg(helpers.first());
  QCoreApplication::processEvents();
  ASSERT_EQ(finished.count(), 0) << "the helper is still at the file";

  QElapsedTimer clock;
  clock.start();
  check.reset();
  // Waiting for the helper would take its time limit; a busy machine only adds some.
  EXPECT_LT(clock.elapsed(), pdf::DocumentCheck::kTimeLimitMs);
  // Ended but not yet reaped: nobody waited for it to go.
  EXPECT_TRUE(QFileInfo::exists(helper));
  // The event loop reaps it; no zombie is left behind.
  EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(helper); }));
}

TEST(HostilePdf, ACheckerThatCrashesSaysTheCheckFailedNotWhy) {
  // A pipe for a file holds the checker at its first read until the test ends it.
  QTemporaryDir folder;
  const QString path = folder.filePath("held.pdf");
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  pdf::DocumentCheck check;
  std::optional<pdf::DocumentCheck::Outcome> outcome;
  QObject::connect(&check, &pdf::DocumentCheck::finished, [&](const auto& o) { outcome = o; });
  check.start(path, pdf::DocumentCheck::Use::view);
  const QList<qint64> helpers = runningHelpers();
  ASSERT_EQ(helpers.size(), 1);
  // Ended from outside, as a crash ends it (and without leaving a core behind).
  ASSERT_EQ(kill(pid_t(helpers.first()), SIGKILL), 0);
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(outcome->passed);
  // Neither memory nor time was the reason: the user is told nothing they would act on wrongly.
  EXPECT_EQ(outcome->refusal, "The PDF document was not opened: the check of it failed.");
  EXPECT_FALSE(outcome->overLimit);
}

TEST(HostilePdf, TextExtractionAndFindReadOrRefuseEachFileWithinTheLimits) {
  for (const hostile::Fixture& f : hostile::pdfs()) {
    SCOPED_TRACE(f.name);
    QElapsedTimer clock;
    clock.start();
    if (f.shown) {
      const pdf::TextExtractor extractor(f.bytes);
      EXPECT_TRUE(extractor.text().contains("Meter readings"));
      EXPECT_EQ(pdf::TextFinder(extractor).find("readings").size(), 1);
    } else {
      EXPECT_THROW(pdf::TextExtractor{f.bytes}, std::runtime_error);
    }
    EXPECT_LT(clock.elapsed(), caseBoundMs(f.bytes));
  }
}

// The editing readers open `f` or refuse it, and Find highlights its matches or refuses it, each
// within the processor time the checker allows a file of `pages` pages, twice over (the readers
// run here, the checker of Find in its own process).
void openForEditingAndFind(const hostile::Fixture& f, int pages) {
  SCOPED_TRACE(f.name);
  const int bound = 2 * pdf::DocumentCheck::workTimeLimitMs(f.bytes.size(), pages, 0);
  ProcessorClock clock;
  try {
    // The check unpacks every stream as a save would, and refuses the flate bomb at its limit.
    const pdf::LoadedDocument document(f.bytes);
    EXPECT_NE(QByteArray(f.name), "not a pdf");
    if (f.shown) {
      EXPECT_EQ(document.pageCount(), 1);
    }
  } catch (const std::runtime_error& e) {
    EXPECT_FALSE(f.shown) << e.what();
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("PDF document")) << e.what();
  }
  EXPECT_LT(clock.elapsed(), bound);
  clock.restart();
  try {
    const FoundTextPdf found = makeFindTextPdf(f.bytes, QStringLiteral("readings"));
    EXPECT_GE(found.matches, 1);
    EXPECT_EQ(docHostileHighlights(found.bytes), found.matches);
  } catch (const std::runtime_error& e) {
    EXPECT_FALSE(f.shown) << e.what();
  }
  EXPECT_LT(clock.elapsed(), bound);
}

TEST(HostilePdf, TheEditingReadersAndFindOpenOrRefuseEachFileWithinTheLimits) {
  for (const hostile::Fixture& f : hostile::pdfs()) openForEditingAndFind(f, 1);
}

// Passes the viewer's reading quickly, then made qpdf copy the page 20,000 times and the
// highlights look the page list up for every page. A test of its own: with the files above it
// took over a third of the time limit on a busy machine.
TEST(HostilePdf, TheEditingReadersAndFindReadTwentyThousandReferencesToOnePageWithinTheLimits) {
  constexpr int kReferences = 20000;
  openForEditingAndFind({"20,000 references to one page", hostile::repeatedPagePdf(kReferences), false}, kReferences);
}

// One picture through every decoding path: the shared decoder at once and on a worker, a
// gallery cell, a report picture (history, report and on-demand cards) and the share files'
// merge.
TEST(HostilePicture, EveryDecodePathShowsOrRefusesEachPicture) {
  QTemporaryDir folder;
  const QString caption = folder.filePath("caption.png");
  ASSERT_TRUE(captionImage("Caption").save(caption));
  for (const hostile::Fixture& f : hostile::pictures()) {
    SCOPED_TRACE(f.name);
    QElapsedTimer clock;
    clock.start();
    const QString base64 = QString::fromLatin1(f.bytes.toBase64());

    const PictureDecoder::Result now = PictureDecoder::decode(f.bytes);
    EXPECT_EQ(now.image.isNull(), !f.shown);
    EXPECT_EQ(now.refusal.isEmpty(), f.shown) << qPrintable(now.refusal);
    const auto later =
        run(PictureDecoder::decodeBase64Later(base64, QSize(100, 100), PictureDecoder::Shrink::fitInside));
    ASSERT_TRUE(later.value);
    EXPECT_EQ(later.value->image.isNull(), !f.shown);
    if (f.shown) {
      EXPECT_EQ(later.value->image.size(), QSize(100, 75)) << "shrunk while decoding";
    }

    TicketGalleryItem cell(1, base64);
    QSignalSpy decoded(&cell, &TicketGalleryItem::decoded);
    cell.decode(100);
    if (cell.state() == TicketGalleryItem::State::pending) {
      EXPECT_TRUE(decoded.wait(caseBoundMs(f.bytes)));
    }
    // An entry without a picture says "No Image" rather than "Failed".
    EXPECT_EQ(cell.state(), f.shown             ? TicketGalleryItem::State::shown
                            : f.bytes.isEmpty() ? TicketGalleryItem::State::noImage
                                                : TicketGalleryItem::State::failed);

    // The cards refuse from the header alone; what passes it is decoded on a worker.
    if (ReportPicture::refusalOf(base64).isEmpty()) {
      ReportPicture picture(base64, 50, ReportPicture::Scale::fit);
      QSignalSpy done(&picture, &ReportPicture::decoded);
      // A worker that was quicker than the constructor leaves nothing to wait for.
      if (picture.isDecoding()) {
        EXPECT_TRUE(done.wait(caseBoundMs(f.bytes)));
      }
      EXPECT_FALSE(picture.isDecoding());
      EXPECT_EQ(picture.image().isNull(), !f.shown);
      if (f.shown) {
        EXPECT_EQ(picture.image().height(), 50);
      }
    } else {
      EXPECT_FALSE(f.shown);
    }

    const QString path = folder.filePath("picture");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(f.bytes);
    file.close();
    if (f.shown) {
      EXPECT_NO_THROW(mergeImage(path, caption));
    } else {
      EXPECT_THROW(mergeImage(path, caption), UserMessage);
    }
    EXPECT_LT(clock.elapsed(), caseBoundMs(f.bytes));
  }
}

TEST(HostilePicture, TheRefusalSaysWhy) {
  const auto pictures = hostile::pictures();
  const auto refusalOf = [&](const char* name) {
    for (const auto& f : pictures)
      if (QByteArray(f.name) == name) return PictureDecoder::decode(f.bytes).refusal;
    return QString();
  };
  EXPECT_EQ(refusalOf("30000 x 30000"), "The picture is too large to show (30000 × 30000 pixels)");
  EXPECT_EQ(refusalOf("jpeg header of 60000 x 60000"), "The picture is too large to show (60000 × 60000 pixels)");
  EXPECT_EQ(refusalOf("not a picture"), "The file is not a picture");
  EXPECT_EQ(refusalOf("empty"), "The picture is empty");
  EXPECT_EQ(PictureDecoder::decodeBase64("not*base64").refusal, "The picture's content is not valid");
}

TEST(HostilePicture, ACardReadsALargePicturesHeaderFromItsStartAndTheDecodeRefusesWhatFollows) {
  // Noise, so its base64 is far longer than the start that holds the header.
  QImage noise(900, 900, QImage::Format_RGB32);
  quint32 seed = 7;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
  QByteArray png;
  QBuffer pngBuffer(&png);
  pngBuffer.open(QIODevice::WriteOnly);
  noise.save(&pngBuffer, "PNG");
  const QString large = QString::fromLatin1(png.toBase64());
  ASSERT_GT(large.size(), 1'000'000);
  QString badTail = large;
  badTail[badTail.size() - 100] = u'*';
  // A JPEG's size can come after its metadata: here 120 KB of comments.
  const auto behindComments = [](QByteArray jpeg) {
    for (int i = 0; i < 2; ++i) jpeg.insert(2, QByteArray("\xFF\xFE\xEA\x62") + QByteArray(60000, 'c'));
    return QString::fromLatin1(jpeg.toBase64());
  };
  QImage small(64, 48, QImage::Format_RGB32);
  small.fill(Qt::gray);
  QByteArray jpeg;
  QBuffer jpegBuffer(&jpeg);
  jpegBuffer.open(QIODevice::WriteOnly);
  small.save(&jpegBuffer, "JPEG");
  QByteArray claiming;
  for (const hostile::Fixture& f : hostile::pictures())
    if (QByteArray(f.name) == "jpeg header of 60000 x 60000") claiming = f.bytes;

  const struct Case {
    const char* name;
    QString base64;
    const char* refusal;
    const char* decodeRefusal;
  } cases[] = {
      {"large picture", large, "", ""},
      {"large picture, base64 broken past its start", badTail, "", "The picture's content is not valid"},
      {"jpeg behind 120 KB of comments", behindComments(jpeg), "", ""},
      {"60000 x 60000 behind 120 KB of comments", behindComments(claiming),
       "The picture is too large to show (60000 × 60000 pixels)", nullptr},
      {"over 32 MB", QString(44'739'248, u'A'), "The picture is larger than 32 MB", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReportPicture::refusalOf(c.base64), QString::fromUtf8(c.refusal));
    if (!c.decodeRefusal) continue;
    const PictureDecoder::Result decoded = PictureDecoder::decodeBase64(c.base64);
    EXPECT_EQ(decoded.refusal, QString::fromUtf8(c.decodeRefusal));
    EXPECT_EQ(decoded.image.isNull(), !decoded.refusal.isEmpty());
  }
}

TEST(HostileHtml, EachPayloadIsLaidOutWithinItsBoundsAndACutSaysSo) {
  for (const hostile::Fixture& f : hostile::htmls()) {
    SCOPED_TRACE(f.name);
    QElapsedTimer clock;
    clock.start();
    DemoUsageModel model;
    model.title = QStringLiteral("T");
    model.basicWidgetGroupId = BasicWidgetGroupId::group1;
    model.htmlGroup1 = QString::fromLatin1(f.bytes);
    HtmlChartView view(model, false);
    view.resize(400, 600);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_LT(clock.elapsed(), caseBoundMs(f.bytes));
    const QString text = view.contentText();
    EXPECT_EQ(text.endsWith(SafeHtmlDocument::cutNote()), !f.shown) << qPrintable(text.right(80));
    EXPECT_LE(text.size(), SafeHtmlDocument::kMaxTextChars * 11 / 10 + 100);
    // No line is wider than the view: a long word breaks.
    const QTextEdit* content = view.findChild<QTextEdit*>();
    EXPECT_LE(content->document()->idealWidth(), content->width() + 1);
  }
}

TEST(HostileHtml, DeepNestingKeepsItsTextAndLongWordsBreakInvisibly) {
  QString nested;
  for (int i = 0; i < 100; ++i) nested += QStringLiteral("<div>");
  nested += QStringLiteral("deep text");
  for (int i = 0; i < 100; ++i) nested += QStringLiteral("</div>");
  const QString bounded = SafeHtmlDocument::bounded(nested);
  EXPECT_EQ(bounded.count(QStringLiteral("<div>")), SafeHtmlDocument::kMaxDepth);
  EXPECT_EQ(bounded.count(QStringLiteral("</div>")), SafeHtmlDocument::kMaxDepth);
  EXPECT_TRUE(bounded.contains("deep text"));
  EXPECT_FALSE(bounded.contains(SafeHtmlDocument::cutNote()));

  const QString word(150, u'x');
  const QString broken = SafeHtmlDocument::bounded(QStringLiteral("<p>%1 &amp; short</p>").arg(word));
  EXPECT_EQ(broken.count(QChar(0x200B)), 2);
  EXPECT_TRUE(broken.contains("&amp; short"));
  QString plain = broken;
  plain.remove(QChar(0x200B));
  EXPECT_EQ(plain, QStringLiteral("<p>%1 &amp; short</p>").arg(word));
}

}  // namespace
