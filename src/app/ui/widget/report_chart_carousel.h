#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QStackedWidget;
class QTimer;
class QToolButton;
class QVariantAnimation;

// A report's charts as pages shown one at a time. With several pages they turn by themselves
// every 7 seconds (held while the pointer rests or presses on them) and a row of dots, one per
// page, shows the current page and turns to a page on a tap. A turn slides the pages sideways
// over 3 seconds; the current page is the new one from the moment the turn starts.
class ReportChartCarousel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAutoPlayMs = 7000;
  static constexpr int kSlideMs = 3000;

  // `wrapAround`: after the last page comes the first; otherwise the last page stays.
  ReportChartCarousel(const QList<QWidget*>& pages, bool wrapAround, QWidget* parent = nullptr);

  QStackedWidget* pages() const { return pages_; }
  const QList<QToolButton*>& dots() const { return dots_; }
  int currentPage() const;
  bool isAutoPlaying() const;
  // Running while a turn slides; tests drive it with setCurrentTime.
  QVariantAnimation* slide() const { return slide_; }
  void showPage(int page);
  // What the timer does every 7 seconds.
  void next();

 signals:
  void pageChanged(int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // `forward`: the new page comes in from the end side.
  void slideTo(int page, bool forward);
  void paintSlide();
  void resumeAutoPlay();
  void paintDots();

  QStackedWidget* pages_;
  QList<QToolButton*> dots_;
  QTimer* autoPlay_ = nullptr;
  QVariantAnimation* slide_;
  // Covers the pages while they slide, painting the two grabs.
  QWidget* slideFrame_;
  QPixmap outgoing_;
  QPixmap incoming_;
  bool forward_ = true;
  bool pressed_ = false;
  bool wrapAround_;
};
