#include "app/ui/view/alert/my_pdf_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/ui/widget/pdf_check_progress.h"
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

// Opens the checked file on the worker thread that runs this and hands the document to the main
// thread, which owns it from then on (null when it does not open after all).
QPdfDocument* openedOnWorker(const QString& path) {
  auto* document = new QPdfDocument;
  if (document->load(path) != QPdfDocument::Error::None) {
    delete document;
    return nullptr;
  }
  document->moveToThread(QCoreApplication::instance()->thread());
  return document;
}

}  // namespace

MyPDFView::MyPDFView(QString pdfBase64, QWidget* parent)
    : QWidget(parent),
      pdfBase64_(std::move(pdfBase64)),
      stack_(new QStackedWidget),
      view_(new QPdfView),
      failure_(new QLabel) {
  setObjectName(QStringLiteral("myPdfView"));
  auto* busy = new QProgressBar;
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedSize(120, 6);
  auto* busyHolder = new QWidget;
  auto* busyLayout = new QVBoxLayout(busyHolder);
  busyLayout->addWidget(busy, 0, Qt::AlignCenter);
  view_->setObjectName(QStringLiteral("pdfView"));
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  failure_->setObjectName(QStringLiteral("pdfFailed"));
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  stack_->addWidget(busyHolder);
  stack_->addWidget(view_);
  stack_->addWidget(failure_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  // Shown with its progress indicator while a worker writes the file.
  isPreparing_ = true;
  startDetached(preparePDF());
}

void MyPDFView::fail(const QString& text) {
  isPreparing_ = false;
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
  // The check runs in the checker's process, its progress over this view, which may go
  // meanwhile (the outcome is then cancelled); the path is this frame's own.
  const pdf::DocumentCheck::Outcome outcome =
      co_await PdfCheckProgress::checkedFile(this, path, pdf::DocumentCheck::Use::view);
  if (!self) co_return;
  checked(outcome);
}

void MyPDFView::checked(const pdf::DocumentCheck::Outcome& outcome) {
  if (!outcome.passed) {
    fail(outcome.overLimit || outcome.cancelled ? outcome.refusal : AppLocalizations(QLocale().name()).failed());
    return;
  }
  startDetached(open(pFile_));
}

QCoro::Task<> MyPDFView::open(QString path) {
  QPointer<MyPDFView> self(this);
  // Within the checker's limits, yet still too long a wait for the window's thread.
  const QFuture<QPdfDocument*> opening = QtConcurrent::run(openedOnWorker, path);
  QPdfDocument* document = co_await opening;
  if (!self) {
    delete document;
    co_return;
  }
  if (!document) {
    fail(AppLocalizations(QLocale().name()).failed());
    co_return;
  }
  document->setParent(this);
  document_ = document;
  view_->setDocument(document_);
  isPreparing_ = false;
  stack_->setCurrentWidget(view_);
}
