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
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "helpers/share_files.h"
#include "l10n/app_localizations.h"
#include "pdf/document_check.h"

namespace {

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
    : QWidget(parent), pdfBase64_(std::move(pdfBase64)), stack_(new QStackedWidget), view_(new QPdfView),
      failure_(new QLabel), check_(new pdf::DocumentCheck(this)) {
  setObjectName(QStringLiteral("myPdfView"));
  connect(check_, &pdf::DocumentCheck::finished, this, &MyPDFView::checked);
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
  // Shown first with its progress indicator; the file is written on the next turn.
  isPreparing_ = true;
  QTimer::singleShot(0, this, &MyPDFView::preparePDF);
}

void MyPDFView::fail(const QString& text) {
  isPreparing_ = false;
  failure_->setText(text);
  stack_->setCurrentWidget(failure_);
}

void MyPDFView::preparePDF() {
  try {
    pFile_ = createPDF(pdfBase64_);
  } catch (const UserMessage&) {
    fail(AppLocalizations(QLocale().name()).failed());
    return;
  }
  check_->start(pFile_, pdf::DocumentCheck::Use::view);
}

void MyPDFView::checked(const pdf::DocumentCheck::Outcome& outcome) {
  if (!outcome.passed) {
    fail(outcome.overLimit ? outcome.refusal : AppLocalizations(QLocale().name()).failed());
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
