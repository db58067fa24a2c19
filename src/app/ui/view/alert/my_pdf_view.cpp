#include "app/ui/view/alert/my_pdf_view.h"

#include <QLabel>
#include <QLocale>
#include <QPdfDocument>
#include <QPdfView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/user_message.h"
#include "helpers/share_files.h"
#include "l10n/app_localizations.h"

MyPDFView::MyPDFView(QString pdfBase64, QWidget* parent)
    : QWidget(parent), pdfBase64_(std::move(pdfBase64)), stack_(new QStackedWidget), document_(new QPdfDocument(this)),
      view_(new QPdfView), failure_(new QLabel) {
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
  view_->setDocument(document_);
  failure_->setObjectName(QStringLiteral("pdfFailed"));
  failure_->setAlignment(Qt::AlignCenter);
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

void MyPDFView::preparePDF() {
  try {
    pFile_ = createPDF(pdfBase64_);
  } catch (const UserMessage&) {
    isPreparing_ = false;
    failure_->setText(AppLocalizations(QLocale().name()).failed());
    stack_->setCurrentWidget(failure_);
    return;
  }
  isPreparing_ = false;
  if (document_->load(pFile_) != QPdfDocument::Error::None) {
    failure_->setText(AppLocalizations(QLocale().name()).failed());
    stack_->setCurrentWidget(failure_);
    return;
  }
  stack_->setCurrentWidget(view_);
}
