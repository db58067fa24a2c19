#include "app/ui/view/alert/my_pdf_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPdfDocument>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSizeF>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "app/ui/widget/pdf_pages_view.h"
#include "helpers/share_files.h"
#include "l10n/app_localizations.h"
#include "pdf/document_check.h"

namespace {

// Decodes the text and writes "quill_pdf.pdf" on the worker thread that runs this: a 6 MB
// attachment takes longer than the window's thread may wait. The path, or "" when the text is no
// valid base64 or the file could not be written.
QString writtenOnWorker(const QString& base64) {
  try {
    return createPDF(base64);
  } catch (const UserMessage&) {
    return QString();
  }
}

// The pages whose sizes are read with the document; the rest are read after it shows: the
// renderer reads a page's size in about 0.1 ms, so 20,000 of them held the first page for seconds.
constexpr int kSizesRead = 16;
// The sizes read at a time on a worker: between them, a worker drawing a page takes its turn at the
// renderer's lock.
constexpr int kSizesAtATime = 512;

// A document opened on a worker, with its first pages' sizes read there too: the window's thread
// never asks the document anything while a worker may be drawing one of its pages.
struct OpenedDocument {
  std::shared_ptr<QPdfDocument> document;
  // Each page's size; past the first ones read, the last size read, until the rest are.
  QList<QSizeF> pointSizes;
  int sizesRead = 0;
};

// Opens the checked file on the worker thread that runs this and hands the document to the main
// thread, where it is deleted once the view and the workers drawing its pages are done with it
// (null when it does not open after all).
OpenedDocument openedOnWorker(const QString& path) {
  auto* document = new QPdfDocument;
  if (document->load(path) != QPdfDocument::Error::None) {
    delete document;
    return {};
  }
  OpenedDocument opened;
  const int pages = document->pageCount();
  opened.sizesRead = std::min(pages, kSizesRead);
  opened.pointSizes.reserve(pages);
  for (int page = 0; page < opened.sizesRead; ++page) opened.pointSizes << document->pagePointSize(page);
  opened.pointSizes.resize(pages, opened.pointSizes.isEmpty() ? QSizeF() : opened.pointSizes.last());
  document->moveToThread(QCoreApplication::instance()->thread());
  opened.document.reset(document, [](QPdfDocument* gone) { gone->deleteLater(); });
  return opened;
}

// Past any page count the checker lets through: a report beyond it is no checker's.
constexpr int kMostPages = 1'000'000;

}  // namespace

MyPDFView::MyPDFView(QString pdfBase64, QWidget* parent)
    : QWidget(parent),
      pdfBase64_(std::move(pdfBase64)),
      stack_(new QStackedWidget),
      view_(new PdfPagesView),
      failure_(new QLabel),
      checkingRow_(new QWidget),
      checkingText_(new QLabel),
      checkingCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("myPdfView"));
  auto* busy = new QProgressBar;
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedSize(120, 6);
  auto* busyHolder = new QWidget;
  auto* busyLayout = new QVBoxLayout(busyHolder);
  busyLayout->addWidget(busy, 0, Qt::AlignCenter);
  view_->setObjectName(QStringLiteral("pdfView"));
  checkingText_->setObjectName(QStringLiteral("pdfPagesChecking"));
  checkingCancel_->setObjectName(QStringLiteral("pdfPagesCancel"));
  auto* row = new QHBoxLayout(checkingRow_);
  row->setContentsMargins(8, 4, 8, 4);
  row->addWidget(checkingText_, 1);
  row->addWidget(checkingCancel_);
  checkingRow_->hide();
  auto* pages = new QWidget;
  auto* pagesLayout = new QVBoxLayout(pages);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  pagesLayout->setSpacing(0);
  pagesLayout->addWidget(view_, 1);
  pagesLayout->addWidget(checkingRow_);
  failure_->setObjectName(QStringLiteral("pdfFailed"));
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  stack_->addWidget(busyHolder);
  stack_->addWidget(pages);
  stack_->addWidget(failure_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  // Shown with its progress indicator while a worker writes the file.
  isPreparing_ = true;
  startDetached(preparePDF());
}

QPdfDocument* MyPDFView::document() const { return document_.get(); }

void MyPDFView::fail(const QString& text) {
  isPreparing_ = false;
  failed_ = true;
  failure_->setText(text);
  stack_->setCurrentWidget(failure_);
}

QCoro::Task<> MyPDFView::preparePDF() {
  QPointer<MyPDFView> self(this);
  // The worker holds its own copy of the text and nothing of the view; the file it writes belongs
  // to the documents folder. This frame resumes on the window's thread, where the view may be gone.
  const QFuture<QString> writing = QtConcurrent::run(writtenOnWorker, pdfBase64_);
  const QString path = co_await writing;
  if (!self) co_return;
  if (path.isEmpty()) {
    fail(AppLocalizations(QLocale().name()).failed());
    co_return;
  }
  pFile_ = path;
  startCheck(path);
}

void MyPDFView::startCheck(const QString& path) {
  const PdfCheckSettings settings = PdfCheckProgress::settings();
  check_ = new pdf::DocumentCheck(this);
  check_->setHelperProgram(settings.program);
  connect(check_, &pdf::DocumentCheck::opened, this, [this](int pages) {
    if (opening_ || document_) return;
    checked_.resize(std::clamp(pages, 0, kMostPages));
    // The renderer opened it within the limits: it opens here beside the check of its pages.
    opening_ = true;
    startDetached(open(pFile_));
  });
  connect(check_, &pdf::DocumentCheck::pageChecked, this, &MyPDFView::pageChecked);
  connect(check_, &pdf::DocumentCheck::finished, this, &MyPDFView::checkEnded);
  connect(view_, &PdfPagesView::wanted, check_, &pdf::DocumentCheck::askForPage);
  connect(checkingCancel_, &QPushButton::clicked, check_, &pdf::DocumentCheck::cancel);
  // Over this view until the first page shows; it cancels the check meanwhile.
  progress_ = new PdfCheckProgress(this, check_, settings);
  check_->start(path, pdf::DocumentCheck::Use::view);
}

void MyPDFView::pageChecked(int page) {
  if (page < 0 || page >= checked_.size() || checked_.testBit(page)) return;
  checked_.setBit(page);
  ++checkedCount_;
  if (!view_->document()) return;
  view_->setChecked(page);
  showPages();
  showProgress();
}

void MyPDFView::checkEnded(const pdf::DocumentCheck::Outcome& outcome) {
  if (failed_) return;
  ended_ = outcome;
  if (outcome.passed) {
    // Every page drawn, whatever it reported on the way.
    checked_.fill(true);
    checkedCount_ = int(checked_.size());
    if (!document_ && !opening_) {
      opening_ = true;
      startDetached(open(pFile_));
      return;
    }
  } else if (!shown_ && !(checked_.size() > 0 && checked_.testBit(0))) {
    // Nothing to show: the document is refused as a whole.
    const AppLocalizations texts(QLocale().name());
    if (!outcome.missingRenderer.isEmpty())
      fail(texts.pdfRendererMissing().arg(QFileInfo(outcome.missingRenderer).fileName()));
    else fail(outcome.overLimit || outcome.cancelled ? outcome.refusal : texts.failed());
    return;
  }
  applyEnd();
  showPages();
  showProgress();
}

QCoro::Task<> MyPDFView::open(QString path) {
  QPointer<MyPDFView> self(this);
  // Within the checker's limits, yet still too long a wait for the window's thread. The worker
  // owns what it opens until it hands it back; a view gone meanwhile lets it go with this frame.
  const QFuture<OpenedDocument> opening = QtConcurrent::run(openedOnWorker, path);
  OpenedDocument opened = co_await opening;
  if (!self) co_return;
  opening_ = false;
  if (failed_) co_return;
  if (!opened.document) {
    fail(AppLocalizations(QLocale().name()).failed());
    // Nothing is left to check for.
    if (!ended_) check_->cancel();
    co_return;
  }
  // A passed check without a report of its pages drew them all as well.
  if (checked_.size() != opened.pointSizes.size() && ended_ && ended_->passed)
    checked_ = QBitArray(opened.pointSizes.size(), true);
  document_ = std::move(opened.document);
  QList<QSizeF> sizes = opened.pointSizes;
  view_->setDocument(document_, std::move(opened.pointSizes));
  for (int page = 0; page < checked_.size(); ++page)
    if (checked_.testBit(page)) view_->setChecked(page);
  applyEnd();
  showPages();
  showProgress();
  if (opened.sizesRead < sizes.size()) startDetached(readPageSizes(std::move(sizes), opened.sizesRead));
}

QCoro::Task<> MyPDFView::readPageSizes(QList<QSizeF> sizes, int from) {
  QPointer<MyPDFView> self(this);
  const std::shared_ptr<QPdfDocument> document = document_;
  while (from < sizes.size()) {
    const int to = int(std::min<qsizetype>(from + kSizesAtATime, sizes.size()));
    // The worker shares the document, which lives until it is done even if this view goes; the
    // sizes it hands back are this frame's.
    const QFuture<QList<QSizeF>> reading = QtConcurrent::run([document, from, to] {
      QList<QSizeF> read;
      read.reserve(to - from);
      for (int page = from; page < to; ++page) read << document->pagePointSize(page);
      return read;
    });
    const QList<QSizeF> read = co_await reading;
    if (!self || document_ != document) co_return;
    std::copy(read.cbegin(), read.cend(), sizes.begin() + from);
    from = to;
  }
  view_->setPointSizes(std::move(sizes));
}

void MyPDFView::showPages() {
  if (shown_ || failed_ || !view_->document()) return;
  if (!view_->isChecked(0) && !(ended_ && ended_->passed)) return;
  shown_ = true;
  isPreparing_ = false;
  stack_->setCurrentWidget(view_->parentWidget());
  // The first pages show: the rest is checked below them.
  if (progress_) progress_->dismiss();
}

void MyPDFView::applyEnd() {
  if (!ended_ || !view_->document()) return;
  if (ended_->passed) {
    for (int page = 0; page < view_->pageCount(); ++page) view_->setChecked(page);
    return;
  }
  const pdf::DocumentCheck::Outcome& outcome = *ended_;
  const QString why = outcome.pageRefusal.isEmpty() ? outcome.refusal : outcome.pageRefusal;
  view_->refuse(outcome.failedPage, why);
  if (outcome.cancelled || outcome.failedPage < 0) {
    view_->refuseUnchecked(why);
  } else {
    view_->refuseUnchecked(
        QStringLiteral("This page was not shown: the check stopped at page %1.").arg(outcome.failedPage + 1));
  }
}

void MyPDFView::showProgress() {
  const bool checking = shown_ && !ended_;
  checkingRow_->setVisible(checking);
  if (!checking) return;
  const QLocale locale;
  checkingText_->setText(QStringLiteral("Checking the pages: %1 of %2")
                             .arg(locale.toString(checkedCount_), locale.toString(view_->pageCount())));
}
