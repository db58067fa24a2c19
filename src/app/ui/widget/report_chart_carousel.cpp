#include "app/ui/widget/report_chart_carousel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

ReportChartCarousel::ReportChartCarousel(const QList<QWidget*>& pages, bool wrapAround, QWidget* parent)
    : QWidget(parent),
      pages_(new QStackedWidget),
      slide_(new QVariantAnimation(this)),
      slideFrame_(new QWidget(this)),
      wrapAround_(wrapAround) {
  setObjectName(QStringLiteral("reportCarousel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Taps reach the card under the charts.
  pages_->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* page : pages) pages_->addWidget(page);
  column->addWidget(pages_, 1);
  slideFrame_->setObjectName(QStringLiteral("carouselSlide"));
  slideFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  slideFrame_->installEventFilter(this);
  slideFrame_->hide();
  slide_->setDuration(kSlideMs);
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(slide_, &QVariantAnimation::valueChanged, slideFrame_, qOverload<>(&QWidget::update));
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    slideFrame_->hide();
    outgoing_ = incoming_ = QPixmap();
  });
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
  if (page < 0 || page >= pages_->count()) return;
  slideTo(page, page > pages_->currentIndex());
}

void ReportChartCarousel::next() {
  const int page = pages_->currentIndex() + 1;
  if (page < pages_->count()) slideTo(page, true);
  else if (wrapAround_) slideTo(0, true);
}

void ReportChartCarousel::slideTo(int page, bool forward) {
  if (page == pages_->currentIndex()) return;
  // Unseen, the page just changes: nothing to grab or animate.
  if (isVisible()) {
    // A turn during a turn starts from the frame on screen.
    const bool sliding = slide_->state() == QAbstractAnimation::Running;
    outgoing_ = sliding ? slideFrame_->grab() : pages_->currentWidget()->grab();
    QWidget* incoming = pages_->widget(page);
    // The stack sizes only its current page.
    incoming->resize(pages_->currentWidget()->size());
    incoming_ = incoming->grab();
    forward_ = forward;
    slideFrame_->setGeometry(pages_->geometry());
    slideFrame_->raise();
    slideFrame_->show();
    slide_->stop();
    slide_->start();
  }
  pages_->setCurrentIndex(page);
  paintDots();
  emit pageChanged(page);
}

void ReportChartCarousel::paintSlide() {
  QPainter painter(slideFrame_);
  painter.fillRect(slideFrame_->rect(), palette().color(QPalette::Window));
  const int width = slideFrame_->width();
  const int shift = qRound(slide_->currentValue().toReal() * width);
  // Forward, the pages move towards the start side: left, or right when right-to-left.
  const int towards = forward_ != isRightToLeft() ? -1 : 1;
  painter.drawPixmap(towards * shift, 0, outgoing_);
  painter.drawPixmap(towards * (shift - width), 0, incoming_);
}

bool ReportChartCarousel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slideFrame_ && event->type() == QEvent::Paint) {
    paintSlide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ReportChartCarousel::resumeAutoPlay() {
  if (autoPlay_ && !pressed_ && !underMouse()) autoPlay_->start();
}

void ReportChartCarousel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (autoPlay_) autoPlay_->stop();
}

void ReportChartCarousel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // A release taken by a dragging parent never reaches us; leaving with the button up ends the press.
  pressed_ = pressed_ && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  if (autoPlay_ && !pressed_) autoPlay_->start();
}

// Presses and releases go on to the card beneath (the base ignores them).
void ReportChartCarousel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    if (autoPlay_) autoPlay_->stop();
  }
  QWidget::mousePressEvent(event);
}

void ReportChartCarousel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = false;
    resumeAutoPlay();
  }
  QWidget::mouseReleaseEvent(event);
}

void ReportChartCarousel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout has placed the pages already; a turn under way goes on over their new box.
  if (slideFrame_->isVisible()) slideFrame_->setGeometry(pages_->geometry());
}

void ReportChartCarousel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Later, not inside the change: a palette change can come from within the application's
  // style sheet update, which must not meet a new widget style sheet half way.
  if (event->type() == QEvent::PaletteChange)
    QMetaObject::invokeMethod(this, &ReportChartCarousel::paintDots, Qt::QueuedConnection);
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
