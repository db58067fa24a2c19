#include "app/ui/widget/report_chart_carousel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ReportChartCarousel::ReportChartCarousel(const QList<QWidget*>& pages, bool wrapAround, QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget), wrapAround_(wrapAround) {
  setObjectName(QStringLiteral("reportCarousel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Taps reach the card under the charts.
  pages_->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* page : pages) pages_->addWidget(page);
  column->addWidget(pages_, 1);
  if (pages.size() > 1) {
    auto* dotRow = new QHBoxLayout;
    dotRow->addStretch();
    for (int j = 0; j < int(pages.size()); ++j) {
      auto* dot = new QToolButton;
      dot->setObjectName(QStringLiteral("carouselDot"));
      // A 5 by 5 dot with 4 pixels beside it and 1 above and below.
      dot->setFixedSize(13, 7);
      dot->setAutoRaise(true);
      connect(dot, &QToolButton::clicked, this, [this, j] { showPage(j); });
      dots_.append(dot);
      dotRow->addWidget(dot);
    }
    dotRow->addStretch();
    column->addLayout(dotRow);
    autoPlay_ = new QTimer(this);
    autoPlay_->setInterval(kAutoPlayMs);
    connect(autoPlay_, &QTimer::timeout, this, &ReportChartCarousel::next);
    autoPlay_->start();
  }
  paintDots();
}

int ReportChartCarousel::currentPage() const { return pages_->currentIndex(); }

bool ReportChartCarousel::isAutoPlaying() const { return autoPlay_ && autoPlay_->isActive(); }

void ReportChartCarousel::showPage(int page) {
  if (page < 0 || page >= pages_->count() || page == pages_->currentIndex()) return;
  pages_->setCurrentIndex(page);
  paintDots();
  emit pageChanged(page);
}

void ReportChartCarousel::next() {
  const int page = pages_->currentIndex() + 1;
  if (page < pages_->count()) showPage(page);
  else if (wrapAround_) showPage(0);
}

void ReportChartCarousel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (autoPlay_) autoPlay_->stop();
}

void ReportChartCarousel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (autoPlay_) autoPlay_->start();
}

void ReportChartCarousel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) paintDots();
}

void ReportChartCarousel::paintDots() {
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  for (int j = 0; j < dots_.size(); ++j) {
    QColor colour = dark ? Qt::white : Qt::black;
    colour.setAlphaF(j == pages_->currentIndex() ? 0.9f : 0.4f);
    dots_[j]->setStyleSheet(
        QStringLiteral("QToolButton { border: none; margin: 1px 4px; border-radius: 2px; background: %1; }")
            .arg(colour.name(QColor::HexArgb)));
  }
}
