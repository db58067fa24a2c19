// The PDF view shows the first pages of a long document as soon as the checker has drawn them,
// while it checks the rest; a page shows its picture only once it is checked.
#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "app/ui/widget/pdf_pages_view.h"
#include "checker_script.h"
#include "log_capture.h"
#include "painted_texts.h"
#include "pdf/document_check.h"
#include "reactive/container.h"
#include "wait_until.h"

namespace {

// `pages` small pages, each with its number in large black type.
QByteArray numberedPages(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(200, 150), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 60));
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.drawText(QRectF(0, 0, 200, 150), Qt::AlignCenter, QString::number(page + 1));
    }
  }
  return bytes;
}

// Stands in for the checker: reports the file opened and its first `drawn` pages drawn, then
// either holds until released and runs the real checker on the file (which reports every page
// again), or begins the next page and ends there as the real one does on a page past its limits
// (`ending`: "crash" is killed, "memory" exits with its out-of-memory status; "crash early" begins
// the page as one drawn before the structure is walked).
class StagedChecker {
 public:
  StagedChecker(int pages, int drawn, const QString& ending) {
    QString script = QStringLiteral("#!/bin/sh\necho $$ > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(pidPath());
    // The work as the real checker reports it, which sets a time limit that cannot end a held check.
    script += QStringLiteral("printf 'W %1 0 0\\nO %1\\n'\n").arg(pages);
    for (int page = 0; page < drawn; ++page) script += QStringLiteral("printf 'D %1\\nR %1\\n'\n").arg(page);
    if (ending == QLatin1String("hold")) {
      script +=
          QStringLiteral("read go < '%1'\nexec '%2' \"$@\"\n").arg(holdPath(), pdf::DocumentCheck::helperProgram());
    } else {
      const bool early = ending.endsWith(QLatin1String("early"));
      script += QStringLiteral("printf 'D %1%2\\n'\n").arg(drawn).arg(early ? QStringLiteral(" 4096") : QString());
      script +=
          ending.startsWith(QLatin1String("crash")) ? QStringLiteral("kill -KILL $$\n") : QStringLiteral("exit 6\n");
    }
    EXPECT_EQ(mkfifo(QFile::encodeName(holdPath()).constData(), 0600), 0);
    useCheckerScript(dir_.filePath(QStringLiteral("staged-check")), script.toUtf8(), -1);
  }
  ~StagedChecker() {
    release();
    reactive::Container::instance().remove<PdfCheckSettings>(true);
  }

  // The checker's process id, once it has started; 0 when it never does.
  qint64 started() {
    if (!waitUntil([&] { return QFile::exists(pidPath()); })) return 0;
    QFile file(pidPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
  }
  // Lets a held checker go on; nothing when none waits (it never blocks the test).
  void release() {
    const int hold = ::open(QFile::encodeName(holdPath()).constData(), O_WRONLY | O_NONBLOCK);
    if (hold < 0) return;
    EXPECT_EQ(::write(hold, "go\n", 3), 3);
    ::close(hold);
  }

 private:
  QString pidPath() const { return dir_.filePath(QStringLiteral("pid")); }
  QString holdPath() const { return dir_.filePath(QStringLiteral("hold")); }
  QTemporaryDir dir_;
};

// Whether a process is gone (or only waits to be reaped).
bool checkerGone(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The black pixels (the pages' own type; the notes are grey) the window last painted in `page`.
int blackInPage(const MyPDFView& view, int page) {
  const QWidget* window = view.window();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
  const QWidget* viewport = view.pdfView()->viewport();
  const QRect place = view.pdfView()->pageRect(page).intersected(viewport->rect());
  const QRect area(viewport->mapTo(window, place.topLeft()) * shown.devicePixelRatio(),
                   place.size() * shown.devicePixelRatio());
  int black = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) black += qGray(shown.pixel(x, y)) < 40;
  return black;
}

// What a widget's painting writes, its lines joined as a wrapped note reads.
QString paintedNotes(QWidget& widget) { return PaintedTexts(widget).texts().join(' '); }

// Waits as long as a check of `bytes` with `pages` pages may take, twice over, and no longer.
int checkBoundMs(const QByteArray& bytes, int pages) {
  return 2 * pdf::DocumentCheck::workTimeLimitMs(bytes.size(), pages, 0) * pdf::DocumentCheck::kWallTimeFactor;
}

TEST(PdfViewPages, TheFirstPageShowsWhileTheCheckOfTheRestIsHeld) {
  constexpr int kPages = 1000;
  const QByteArray pdf = numberedPages(kPages);
  StagedChecker checker(kPages, 1, QStringLiteral("hold"));
  MyPDFView view(QString::fromLatin1(pdf.toBase64()));
  view.resize(500, 700);
  view.show();
  const qint64 pid = checker.started();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }));
  ASSERT_NE(view.document(), nullptr) << view.failure()->text().toStdString();
  PdfPagesView* pages = view.pdfView();
  ASSERT_TRUE(pages->isVisible());
  ASSERT_EQ(pages->pageCount(), kPages);
  ASSERT_TRUE(waitUntil([&] { return pages->showsPicture(0); }));
  EXPECT_FALSE(checkerGone(pid)) << "the rest is still being checked";

  // The first page shows its picture; the next, in sight below it, says it is being checked.
  ASSERT_LT(pages->pageRect(1).top(), pages->viewport()->height());
  EXPECT_FALSE(pages->isChecked(1));
  EXPECT_FALSE(pages->showsPicture(1));
  EXPECT_EQ(pages->note(1), "Checking this page…");
  EXPECT_TRUE(paintedNotes(*pages).contains("Checking this page…"));
  EXPECT_TRUE(waitUntil([&] { return blackInPage(view, 0) > 200; })) << "the page's number shows";
  EXPECT_EQ(blackInPage(view, 1), 0) << "nothing of an unchecked page is drawn";
  EXPECT_TRUE(view.checkingRow()->isVisible());
  EXPECT_EQ(view.checkingText()->text(), QStringLiteral("Checking the pages: 1 of %1").arg(QLocale().toString(kPages)));
  PdfCheckProgress* progress = view.findChild<PdfCheckProgress*>();
  EXPECT_TRUE(progress == nullptr || !progress->isVisible()) << "the pages show, not the progress";

  // A page far ahead of the check is asked for next.
  QSignalSpy wanted(pages, &PdfPagesView::wanted);
  pages->scrollToPage(700);
  EXPECT_EQ(pages->currentPage(), 700);
  ASSERT_FALSE(wanted.isEmpty());
  EXPECT_EQ(wanted.first().first().toInt(), 700);
  EXPECT_EQ(pages->note(700), "Checking this page…");

  checker.release();
  const int bound = checkBoundMs(pdf, kPages);
  EXPECT_TRUE(waitUntil([&] { return pages->showsPicture(700); }, bound));
  ASSERT_TRUE(waitUntil([&] { return !view.checkingRow()->isVisible(); }, bound));
  for (int page = 0; page < kPages; ++page) ASSERT_TRUE(pages->isChecked(page)) << page;
  EXPECT_TRUE(pages->note(1).isEmpty());
  EXPECT_TRUE(waitUntil([&] { return blackInPage(view, 700) > 200; }));
  EXPECT_TRUE(waitUntil([&] { return checkerGone(pid); }));
}

TEST(PdfViewPages, CancelAndClosingEndTheCheckOfTheRest) {
  const QByteArray pdf = numberedPages(40);
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing the view" : "Cancel below the pages");
    StagedChecker checker(40, 2, QStringLiteral("hold"));
    auto view = std::make_unique<MyPDFView>(QString::fromLatin1(pdf.toBase64()));
    view->resize(500, 700);
    view->show();
    const qint64 pid = checker.started();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntil([&] { return !view->isPreparing() && view->checkingRow()->isVisible(); }));
    PdfPagesView* pages = view->pdfView();
    ASSERT_TRUE(waitUntil([&] { return pages->showsPicture(0); }));
    if (closing) {
      // Gone while a picture may be drawn on a worker and the check still runs.
      pages->scrollToPage(1);
      view.reset();
      EXPECT_TRUE(waitUntil([&] { return checkerGone(pid); }));
      // Whatever was under way ends without the view.
      for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      continue;
    }
    auto* cancel = view->checkingRow()->findChild<QPushButton*>(QStringLiteral("pdfPagesCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_TRUE(waitUntil([&] { return checkerGone(pid); }));
    EXPECT_FALSE(view->checkingRow()->isVisible());
    EXPECT_TRUE(pages->showsPicture(0)) << "a checked page stays";
    EXPECT_EQ(pages->note(1), "");
    EXPECT_EQ(pages->note(2), "This page was not shown: its check was cancelled.");
    pages->scrollToPage(2);
    EXPECT_TRUE(paintedNotes(*pages).contains("This page was not shown: its check was cancelled."));
    EXPECT_FALSE(pages->showsPicture(2));
  }
}

TEST(PdfViewPages, ALaterPageThatFailsItsCheckIsRefusedInItsPlace) {
  const QByteArray pdf = numberedPages(20);
  const struct {
    const char* ending;
    const char* refusal;
  } cases[] = {{"crash", "This page was not shown: the check of it failed."},
               {"crash early", "This page was not shown: the check of it failed."},
               {"memory", "This page was not shown: it needs more than 300 MB of memory to read."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    StagedChecker checker(20, 3, QString::fromLatin1(c.ending));
    MyPDFView view(QString::fromLatin1(pdf.toBase64()));
    view.resize(500, 700);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }));
    ASSERT_NE(view.document(), nullptr) << view.failure()->text().toStdString();
    PdfPagesView* pages = view.pdfView();
    ASSERT_TRUE(waitUntil([&] { return pages->note(3) == QLatin1String(c.refusal); })) << pages->note(3).toStdString();
    EXPECT_FALSE(view.checkingRow()->isVisible());
    EXPECT_EQ(pages->note(4), "This page was not shown: the check stopped at page 4.");
    EXPECT_EQ(pages->note(19), "This page was not shown: the check stopped at page 4.");

    // The last checked page shows beside the refused one, whose picture is never drawn.
    pages->scrollToPage(2);
    ASSERT_LT(pages->pageRect(3).top(), pages->viewport()->height());
    ASSERT_TRUE(waitUntil([&] { return pages->showsPicture(2); }));
    EXPECT_FALSE(pages->showsPicture(3));
    EXPECT_TRUE(paintedNotes(*pages).contains(QLatin1String(c.refusal)));
    // Both from one finished paint: a grab between the scroll and its repaint can show page 2's
    // pixels where page 3 now stands. A picture of page 3, once drawn, would stay and fail this.
    EXPECT_TRUE(waitUntil([&] { return blackInPage(view, 2) > 200 && blackInPage(view, 3) == 0; }))
        << blackInPage(view, 3) << " black pixels in the refused page";
  }
}

// Pages past the first ones whose sizes are read with the document: laid out by a guess first,
// then by their own sizes once read, the page in sight kept in its place.
TEST(PdfViewPages, PagesWhoseSizesAreReadLaterAreLaidOutByTheirOwnSizes) {
  constexpr int kPages = 60;
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 150), QPageSize::Point));
    QPainter painter(&writer);
    for (int page = 0; page < kPages; ++page) {
      // The last pages are upright, twice as tall as wide.
      if (page > 0) {
        writer.setPageSize(QPageSize(page >= 50 ? QSizeF(100, 200) : QSizeF(200, 150), QPageSize::Point));
        writer.newPage();
      }
      painter.drawText(QPointF(20, 40), QString::number(page + 1));
    }
  }
  MyPDFView view(QString::fromLatin1(pdf.toBase64()));
  view.resize(500, 700);
  view.show();
  ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }, checkBoundMs(pdf, kPages)));
  ASSERT_NE(view.document(), nullptr) << view.failure()->text().toStdString();
  PdfPagesView* pages = view.pdfView();
  pages->scrollToPage(20);
  const auto ratio = [&](int page) { return double(pages->pageRect(page).height()) / pages->pageRect(page).width(); };
  ASSERT_TRUE(waitUntil([&] { return ratio(55) > 1.9; })) << ratio(55);
  EXPECT_NEAR(ratio(55), 2.0, 0.02);
  EXPECT_NEAR(ratio(49), 0.75, 0.02);
  EXPECT_NEAR(ratio(0), 0.75, 0.02);
  EXPECT_EQ(pages->currentPage(), 20) << "the page in sight stays";
  EXPECT_EQ(pages->pageRect(20).top(), PdfPagesView::kMargin);
}

// An install without the renderer beside its checker: the view names the missing file in the
// user's language, and the log says where the checker looked for it.
TEST(PdfViewPages, AMissingRendererIsNamedOnThePageAndWhereItWasLookedForInTheLog) {
  QTemporaryDir install;
  QFile checker(pdf::DocumentCheck::helperProgram());
  ASSERT_TRUE(checker.open(QIODevice::ReadOnly));
  const CheckerScriptInUse copy(install.filePath(QStringLiteral("veltrane-pdf-check")), checker.readAll(), -1);
  const QLocale before;
  QLocale::setDefault(QLocale(QStringLiteral("ar")));
  const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
  LogCapture log;
  const QByteArray pdf = numberedPages(1);
  MyPDFView view(QString::fromLatin1(pdf.toBase64()));
  view.resize(400, 500);
  view.show();
  ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }, checkBoundMs(pdf, 1)));
  EXPECT_EQ(view.document(), nullptr);
  ASSERT_TRUE(view.failure()->isVisible());
  const QString shown = view.failure()->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("veltrane-pdf-render.so"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("PDF")));
  EXPECT_TRUE(shown.contains(QChar(0x0644))) << "in Arabic: " << shown.toStdString();
  EXPECT_TRUE(log.all().contains(install.filePath(QStringLiteral("veltrane-pdf-render.so"))))
      << log.all().toStdString();
}

}  // namespace
