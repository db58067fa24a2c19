#include "reactive/status_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace reactive {

StatusPanel::StatusPanel(QWidget* parent) : QStackedWidget(parent) {
  loading_ = new QWidget(this);
  auto* spinner = new QProgressBar(loading_);
  spinner->setRange(0, 0);  // busy indicator
  spinner->setTextVisible(false);
  spinner->setFixedWidth(120);
  auto* loadingLayout = new QHBoxLayout(loading_);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

  error_ = new QLabel(this);
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  error_->setTextFormat(Qt::PlainText);  // server texts are never markup

  empty_ = new QWidget(this);
  content_ = new QWidget(this);
  for (QWidget* page : {loading_, static_cast<QWidget*>(error_), empty_, content_}) addWidget(page);
  setCurrentWidget(loading_);
}

void StatusPanel::setContent(QWidget* content) {
  const bool shown = currentWidget() == content_;
  removeWidget(content_);
  delete content_;
  content_ = content ? content : new QWidget;
  addWidget(content_);
  if (shown) setCurrentWidget(content_);
}

void StatusPanel::showStatus(StatusKind kind, const QString& message) {
  kind_ = kind;
  switch (kind) {
    case StatusKind::Loading: setCurrentWidget(loading_); break;
    case StatusKind::Success: setCurrentWidget(content_); break;
    case StatusKind::Empty: setCurrentWidget(empty_); break;
    case StatusKind::Error:
      error_->setText(QStringLiteral("A error occurred: ") + message);
      setCurrentWidget(error_);
      break;
  }
}

QString StatusPanel::errorText() const { return kind_ == StatusKind::Error ? error_->text() : QString(); }

}  // namespace reactive
