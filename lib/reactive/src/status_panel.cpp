/*
 * Stacks a loading, an error, an empty and a content page and shows one at a time, starting with
 * loading. A status change picks the page; the content can be replaced under any status. Pages are
 * found by pointer, so their order does not matter.
 */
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

  empty_ = new QLabel(this);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setTextFormat(Qt::PlainText);
  content_ = new QWidget(this);
  for (QWidget* page : {loading_, static_cast<QWidget*>(error_), static_cast<QWidget*>(empty_), content_})
    addWidget(page);
  setCurrentWidget(loading_);
}

void StatusPanel::setContent(QWidget* content) {
  // Read before the removal, because taking the current page out makes the stack switch to another
  // one.
  const bool shown = currentWidget() == content_;
  removeWidget(content_);
  delete content_;
  // Null gives a blank page, so showStatus still has a content page to switch to.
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
      error_->setText(errorPrefix_ + message);
      setCurrentWidget(error_);
      break;
  }
}

// The label keeps its last text after the status moves on, so kind_ decides whether that text,
// prefix included, still counts.
QString StatusPanel::errorText() const { return kind_ == StatusKind::Error ? error_->text() : QString(); }

void StatusPanel::setEmptyText(const QString& text) { empty_->setText(text); }

QString StatusPanel::emptyText() const { return empty_->text(); }

}  // namespace reactive
